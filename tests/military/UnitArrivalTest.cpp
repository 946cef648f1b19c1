// What a unit's arrival in a province sets off beyond its lists: the flak that meets bombers over
// an enemy's anti-aircraft guns, the local player's fog of war for units it commands, and the
// player's unit windows built again for a listed unit that moved.
#include <vector>

#include "core/Random.h"
#include "military/UnitServer.h"
#include "politics/Building.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "tests/military/UnitsFixture.h"

namespace {

int gFlakShown = 0;
int gFlakProvince = 0;
const CVXUnit* gListed = nullptr;
int gRebuilds = 0;

// The local player's country as the arrival sees it: it counts its fog refreshes.
class FogCountingPlayer : public CVXCountry {
 public:
  void RefreshFogOfWar() override { ++refreshes; }
  static inline int refreshes = 0;
};

class UnitArrivalTest : public UnitsFixture {
 protected:
  static constexpr int kGuns = 5;  // five shots at an anti-aircraft efficiency of 1

  void SetUp() override {
    UnitsFixture::SetUp();
    gWorldLinks.ShowFlak = [](int province) {
      ++gFlakShown;
      gFlakProvince = province;
    };
    gFlakShown = gFlakProvince = 0;
    gListed = nullptr;
    gRebuilds = 0;
    FogCountingPlayer::refreshes = 0;
    CVXGame::_inGame = 1;
    P(kEnemy).SetOwner(foe_);
    guns_ = new CBuilding(PROJECT_ANTI_AIR, kEnemy, kGuns);
    P(kEnemy).SetBuilding(PROJECT_ANTI_AIR, guns_);
    foe_->m_AAEfficiency = 1.0f;
    vxsrand(1936);
  }

  void TearDown() override {
    CVXGame::_inGame = 0;
    units_.clear();
    UnitsFixture::TearDown();
  }

  // A bomber unit of the owner standing in (and listed by) the province, its wings registered so
  // that their losses and deaths reach them.
  TestAir& Bombers(CVXCountry* owner, int province, std::vector<float> strengths) {
    TestAir& air = Unit<TestAir>(owner, province);
    air.SetNotUnderDevelopment();
    P(province).AddUnit(&air);
    air.GetMission().type = MISSION_STRATEGIC_BOMBARDMENT;
    for (float strength : strengths) {
      auto& wing = Add<CAirDivision>(air, DIV_STRATEGIC_BOMBER, strength);
      wing.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
      wing.SetCountry(owner);
    }
    return air;
  }

  static void Arrive(CVXUnit& unit, int from, int to) {
    unit.previousProvince = from;
    unit.SetInProvince(to);
  }

  static float Strength(const CVXUnit& unit) {
    float total = 0.0f;
    for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) total += it.Get()->strength;
    return total;
  }

  CBuilding* guns_ = nullptr;
};

// Flak fires only at bombers meeting an enemy's guns. Each of the five shots at wings without
// surface defence takes 1 to 3 strength: 5 to 15 from the 200 of two full wings.
TEST_F(UnitArrivalTest, FlakMeetsBombersOverAnEnemysGuns) {
  struct {
    const char* name;
    float guns;
    bool atWar;
    VLTMissionType mission;
    bool flak;
  } cases[] = {
      {"guns at war, bombing: fired at", kGuns, true, MISSION_STRATEGIC_BOMBARDMENT, true},
      {"a ground attack is a bombardment too", kGuns, true, MISSION_GROUND_ATTACK, true},
      {"no guns", 0.0f, true, MISSION_STRATEGIC_BOMBARDMENT, false},
      {"guns at peace", kGuns, false, MISSION_STRATEGIC_BOMBARDMENT, false},
      {"guns at war, air superiority", kGuns, true, MISSION_AIR_SUPERIORITY, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    guns_->SetCurrentSize(c.guns);
    Relation(2, 1).m_bAtWar = c.atWar;
    gFlakShown = 0;
    TestAir& air = Bombers(own_, kBorder, {100.0f, 100.0f});
    air.GetMission().type = c.mission;
    Arrive(air, kBorder, kEnemy);
    EXPECT_EQ(air.GetLocation(), kEnemy);
    ASSERT_EQ(air.GetSize(), 2);
    const float lost = 200.0f - Strength(air);
    if (c.flak) {
      EXPECT_EQ(gFlakShown, 1);
      EXPECT_EQ(gFlakProvince, kEnemy);
      EXPECT_GE(lost, 5.0f);
      EXPECT_LE(lost, 15.0f);
    } else {
      EXPECT_EQ(gFlakShown, 0);
      EXPECT_EQ(lost, 0.0f);
    }
    for (auto it = air.Head(); !it.IsNone(); it = it.Next()) {
      EXPECT_EQ(it.Get()->m_PendingStrengthLoss, 0.0f);
      EXPECT_EQ(it.Get()->m_PendingOrgLoss, 0.0f);
      EXPECT_EQ(it.Get()->m_DefenceRollsUsed, 0);
    }
    P(kEnemy).RemoveUnit(&air);
  }
  EXPECT_TRUE(gEventScheduler.IsEmpty()) << "no unit was left without wings";
}

// A last wing of 0.5 takes at least 1 from the first shot: it is killed, and the unit left
// without wings is deleted on every machine through its owner.
TEST_F(UnitArrivalTest, ALastWingShotDownTakesTheUnitWithIt) {
  TestAir& air = Bombers(own_, kBorder, {0.5f});
  Arrive(air, kBorder, kEnemy);
  EXPECT_TRUE(air.IsEmpty());
  CVXEvent* request = gEventScheduler.Peek();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->GetType(), static_cast<unsigned>(_CVXEVT_UNITDELETE_));
  EXPECT_EQ(request->GetReceiver(), CVXID(ID_COUNTRY, 1));
  EXPECT_EQ(static_cast<CVXUnitEvent*>(request)->GetBlock()->unit, air.CVXDynamicObject::GetID());
  EXPECT_TRUE(request->sendToNet);
}

// The player of country 3 commands country 1's units: their moves refresh its fog of war. The
// windows listing a unit are built again once it has moved, not when it stays.
TEST_F(UnitArrivalTest, ThePlayersFogAndUnitWindowsFollowTheUnitsItCommands) {
  gWorldLinks.NewPlayer = []() -> CVXCountry* { return new FogCountingPlayer; };
  gCountryControl[3] = CONTROL_LOCAL;
  CVXCountry::ConstructCountry(3);
  gWorldLinks.ShownInUnitWindows = [](const CVXUnit* unit) { return unit == gListed; };
  gWorldLinks.RebuildUnitWindows = [] { ++gRebuilds; };
  TestArmy& listed = Unit<TestArmy>(own_, kHome);
  TestArmy& other = Unit<TestArmy>(own_, kHome);
  gListed = &listed;

  Arrive(other, kHome, kBorder);
  EXPECT_EQ(FogCountingPlayer::refreshes, 0) << "the player does not command country 1";
  EXPECT_EQ(gRebuilds, 0) << "the unit is not in the windows";

  own_->m_MilitaryControl[3] = true;
  Arrive(listed, kHome, kBorder);
  EXPECT_EQ(FogCountingPlayer::refreshes, 1);
  EXPECT_EQ(gRebuilds, 1);

  Arrive(listed, kBorder, kBorder);
  EXPECT_EQ(gRebuilds, 1) << "it stayed where it was";
}

}  // namespace
