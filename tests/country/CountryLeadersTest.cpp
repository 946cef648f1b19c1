// Tests of the country's leader handlers over stand-in leaders and units.
#include <map>
#include <vector>

#include "CountryFixture.h"
#include "country/LeaderLinks.h"
#include "military/Leader.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

struct FakeUnit;
// What a leader held when the country deleted it.
struct Gone {
  int lastYear = 0;
};
std::map<uint32_t, Gone> gGone;
// A leader object whose answers come from the stand-in links below; it records its going.
struct FakeLeader : CVXLeader {
  ~FakeLeader() override { gGone[number] = Gone{lastYear}; }
  uint32_t number = 0;
  int loyalty = 2;
  int skill = 3;
  int rank = 3;
  int lastYear = 1940;
  FakeUnit* unit = nullptr;
};
struct FakeUnit {
  FakeLeader* commander = nullptr;
  int battlesDropped = 0;
};

std::map<uint32_t, FakeLeader*> gLeaders;
int gTableRemovals = 0;

FakeLeader* L(const CVXLeader* leader) {
  return static_cast<FakeLeader*>(const_cast<CVXLeader*>(leader));
}
CVXLeader* AsLeader(FakeLeader* leader) { return leader; }
bool Deleted(uint32_t number) { return gGone.count(number) != 0; }
FakeUnit* U(CVXUnit* unit) { return reinterpret_cast<FakeUnit*>(unit); }

class CountryLeadersTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    savedLeaders_ = gLeaderLinks;
    gLeaders.clear();
    gGone.clear();
    gTableRemovals = 0;
    CLeaderLinks& l = gLeaderLinks;
    l.Find = [](const CVXID& id) -> CVXLeader* {
      auto it = gLeaders.find(id.number);
      return it == gLeaders.end() || Deleted(id.number) ? nullptr : AsLeader(it->second);
    };
    l.AsObject = [](CVXLeader* leader) -> CVXObj* { return L(leader); };
    l.Loyalty = [](const CVXLeader* leader) { return L(leader)->loyalty; };
    l.SetLoyalty = [](CVXLeader* leader, int loyalty) { L(leader)->loyalty = loyalty; };
    l.SetSkill = [](CVXLeader* leader, int skill) { L(leader)->skill = skill; };
    l.Promote = [](CVXLeader* leader, bool keep) {
      --L(leader)->rank;
      if (!keep) --L(leader)->skill;
    };
    l.Unit = [](const CVXLeader* leader) { return reinterpret_cast<CVXUnit*>(L(leader)->unit); };
    l.SetLastActiveYear = [](CVXLeader* leader, int year) { L(leader)->lastYear = year; };
    l.ClearCommander = [](CVXUnit* unit) { U(unit)->commander = nullptr; };
    l.DropFromCombats = [](CVXUnit* unit, CVXLeader*) { ++U(unit)->battlesDropped; };
    l.RemoveFromTable = [](CVXLeaderTable*, CVXLeader*) { ++gTableRemovals; };
    gCountryLinks.AsLeader = [](CVXObj* entry) {
      return AsLeader(static_cast<FakeLeader*>(entry));
    };
    gCountryLinks.UnitCommander = [](CVXUnit* unit) -> CVXLeader* {
      return U(unit)->commander ? AsLeader(U(unit)->commander) : nullptr;
    };
    country = &Make(2);
    country->m_pLeaderTable = reinterpret_cast<CVXLeaderTable*>(&gTableRemovals);
  }
  void TearDown() override {
    country->m_pLeaderTable = nullptr;
    country->m_Leaders.RemoveAll();
    country->m_Units.RemoveAll();
    gGlobal.m_Leaders.RemoveAll();
    gLeaderLinks = savedLeaders_;
    for (auto& [number, leader] : gLeaders)
      if (!Deleted(number)) delete leader;
    gLeaders.clear();
    CountryFixture::TearDown();
  }
  FakeLeader& Leader(uint32_t number, int loyalty, FakeUnit* unit = nullptr) {
    FakeLeader& leader = *new FakeLeader;
    leader.number = number;
    leader.loyalty = loyalty;
    leader.unit = unit;
    gLeaders[number] = &leader;
    gGlobal.m_Leaders.AddTail(AsLeader(&leader));
    if (unit) {
      unit->commander = &leader;
      country->m_Units.AddTail(reinterpret_cast<CVXUnit*>(unit));
    } else {
      country->m_Leaders.AddTail(&leader);
    }
    return leader;
  }
  template <class Event>
  int Send(unsigned type, uint32_t leader, int value) {
    Event event(type, country->GetID());
    event.GetBlock()->leader = CVXID(ID_LEADER, leader);
    if constexpr (requires { event.GetBlock()->value; }) event.GetBlock()->value = value;
    if constexpr (requires { event.GetBlock()->flag; })
      event.GetBlock()->flag = static_cast<uint8_t>(value);
    return country->Update(&event);
  }

  CVXCountry* country = nullptr;

 private:
  CLeaderLinks savedLeaders_;
};

TEST_F(CountryLeadersTest, LoyaltySkillAndPromotion) {
  FakeLeader& leader = Leader(1, 2);
  Send<CVXSetLeaderLoyaltyEvent>(_CVXEVT_SET_LEADER_LOYALTY_, 1, 7);
  EXPECT_EQ(leader.loyalty, 9) << "no upper bound";
  Send<CVXSetLeaderLoyaltyEvent>(_CVXEVT_SET_LEADER_LOYALTY_, 1, -20);
  EXPECT_EQ(leader.loyalty, 0);
  Send<CVXSetLeaderSkillEvent>(_CVXEVT_SET_LEADER_SKILL_, 1, 6);
  EXPECT_EQ(leader.skill, 6);
  Send<CVXPromoteLeaderEvent>(_CVXEVT_PROMOTE_LEADER_, 1, 1);
  EXPECT_EQ(leader.rank, 2);
  EXPECT_EQ(leader.skill, 6) << "kept";
  Send<CVXPromoteLeaderEvent>(_CVXEVT_PROMOTE_LEADER_, 1, 0);
  EXPECT_EQ(leader.rank, 1);
  EXPECT_EQ(leader.skill, 5);
  EXPECT_EQ(Send<CVXSetLeaderSkillEvent>(_CVXEVT_SET_LEADER_SKILL_, 99, 6), 3) << "no such leader";
}

TEST_F(CountryLeadersTest, AKilledLeaderLeavesEverything) {
  FakeUnit unit;
  Leader(1, 2, &unit);
  EXPECT_EQ(Send<CVXLeaderEvent>(_CVXEVT_KILL_LEADER_, 1, 0), 0);
  EXPECT_TRUE(Deleted(1));
  EXPECT_EQ(gGone[1].lastYear, 0);
  EXPECT_EQ(unit.commander, nullptr);
  EXPECT_EQ(unit.battlesDropped, 1);
  EXPECT_EQ(gTableRemovals, 1);
  EXPECT_TRUE(gGlobal.m_Leaders.IsEmpty());
}

TEST_F(CountryLeadersTest, APurgeTakesTheLeastLoyalLeadersFirst) {
  FakeUnit first, second;
  Leader(1, 2);           // free
  Leader(2, 1, &first);   // commanding
  Leader(3, 1, &second);  // of equal loyalty
  CVXPurgeEvent purge(_CVXEVT_PURGE_, country->GetID());
  purge.GetBlock()->val2 = 1;
  country->Update(&purge);
  EXPECT_TRUE(Deleted(2)) << "the earliest of loyalty 1";
  EXPECT_FALSE(Deleted(3));
  EXPECT_EQ(first.commander, nullptr);
  purge.GetBlock()->val2 = 5;
  country->Update(&purge);
  EXPECT_TRUE(Deleted(3));
  EXPECT_TRUE(Deleted(1));
  EXPECT_TRUE(country->m_Leaders.IsEmpty());
}

TEST_F(CountryLeadersTest, WithoutTheLeadersNothingChanges) {
  FakeLeader& leader = Leader(1, 2);
  gLeaderLinks = CLeaderLinks{};
  const int before = NotBuiltCallCount();
  Send<CVXSetLeaderLoyaltyEvent>(_CVXEVT_SET_LEADER_LOYALTY_, 1, 3);
  EXPECT_EQ(leader.loyalty, 2);
  EXPECT_EQ(NotBuiltCallCount(), before + 1);
}

}  // namespace
