// The world's hourly bookkeeping of the battles: each battle's special event that has run out
// ends on the hour, wherever on the map the battle is.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "combat/Combat.h"
#include "combat/CombatEvent.h"
#include "session/EventClasses.h"
#include "tests/map/MapFixture.h"

namespace {

class GlobalHourTest : public MapWorld {
 protected:
  void SetUp() override {
    std::copy(std::begin(gCountryControl), std::end(gCountryControl), savedControl_);
    MapWorld::SetUp();
    // 1936-03-04 05:00: not an hour of the weather's step.
    now_ = timer_->GetDate();
    now_.hour = 5;
    timer_->SetDate(now_);
  }
  void TearDown() override {
    for (const auto& [slot, battle] : started_) P(slot).DeleteCombat(battle);
    MapWorld::TearDown();
    // The fixture's countries took their control: the world is left as it was found.
    std::copy(std::begin(savedControl_), std::end(savedControl_), gCountryControl);
  }

  // A battle in the slot whose special event ends the given hours from now.
  CVXCombat* Battle(int slot, int endsIn) {
    CVXCombat* battle =
        P(slot).CombatStarted(now_, COMBAT_LAND, CVXDynamicObject::GetUniqueDynamicID());
    CDate end = now_;
    end.AddHours(endsIn);
    battle->AssignCombatEvent(new CCombatEvent(CE_AMBUSH, end));
    started_.push_back({slot, battle});
    return battle;
  }

  static void Hour() {
    CVXTimeEvent hour(_CVXEVT_TIMER_HOUR_, ALLID);
    gGlobal.Update(&hour);
  }

  struct Started {
    int slot;
    CVXCombat* battle;
  };
  std::vector<Started> started_;
  CDate now_;
  int32_t savedControl_[COUNTRY_COUNT] = {};
};

}  // namespace

// Events that ended an hour ago go, in the first slot of a word of the map's battle index, its
// last, the next word's first and the map's last province; one still running stays.
TEST_F(GlobalHourTest, AnEventThatHasRunOutEndsOnTheHourAnywhereOnTheMap) {
  struct Case {
    int slot, endsIn;
    bool ends;
  } cases[] = {
      {1, -1, true},  {63, -1, true},   {64, -1, true},
      {65, 2, false}, {2607, -1, true}, {3, 0, false},
  };
  std::vector<CVXCombat*> battles;
  for (const Case& c : cases) battles.push_back(Battle(c.slot, c.endsIn));
  Hour();
  for (size_t i = 0; i < battles.size(); ++i)
    EXPECT_EQ(battles[i]->GetCombatEvent() == nullptr, cases[i].ends) << "slot " << cases[i].slot;
}

// Two battles of one province both lose their run-out events; a province of a battle without an
// event is passed by.
TEST_F(GlobalHourTest, EveryBattleOfAProvinceIsAsked) {
  CVXCombat* first = Battle(fx::B3, -3);
  CVXCombat* second = Battle(fx::B3, -1);
  CVXCombat* quiet = Battle(fx::B4, 0);
  quiet->AssignCombatEvent(nullptr);
  Hour();
  EXPECT_EQ(first->GetCombatEvent(), nullptr);
  EXPECT_EQ(second->GetCombatEvent(), nullptr);
  EXPECT_EQ(quiet->GetCombatEvent(), nullptr);
  EXPECT_EQ(P(fx::B3).GetCombats()->GetSize(), 2);
}

// The slots past the world's provinces (the map keeps four more) are not the hour's.
TEST_F(GlobalHourTest, SlotsPastTheWorldsProvincesAreLeftAlone) {
  ASSERT_EQ(PROVINCE_SLOTS, 2608);
  CVXCombat* inside = Battle(PROVINCE_SLOTS - 1, -1);
  CVXCombat* outside = Battle(PROVINCE_SLOTS, -1);
  Hour();
  EXPECT_EQ(inside->GetCombatEvent(), nullptr);
  EXPECT_NE(outside->GetCombatEvent(), nullptr);
}
