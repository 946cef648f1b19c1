// The king's unit requests: which armies, fleets and air units a plan may take (the value rule,
// transports, rejected and busy units), in which order (distance, the area terms, fronts), how
// a garrison gives up its surplus, and when a request is fulfilled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../country/DiplomacyWorld.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AIPlan.h"
#include "ai/AIRequest.h"
#include "ai/AIRouter.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"

using namespace fx;

namespace {

constexpr int kComputer = 5;

// A plan of a given type that takes every unit it is offered.
class TakingPlan : public CAIMilitaryPlan {
 public:
  TakingPlan(CAIKing& king, CAIPlanType type) : CAIMilitaryPlan(king), type_(type) {}
  CAIPlanType GetPlanType() override { return type_; }
  bool IsFront() override { return front; }
  bool IsGarrison() override { return garrison; }
  CVXUnitList* GetArmyList() override { return &armies; }
  CVXUnitList* GetFleetList() override { return &fleets; }
  CVXUnitList* GetAirList() override { return &air; }
  bool AssignArmy(CVXLandUnit& unit) override { return Take(unit); }
  bool AssignFleet(CVXNavalUnit& unit) override { return Take(unit); }
  bool AssignAir(CVXAirUnit& unit) override { return Take(unit); }
  void DetachArmy(CVXLandUnit& unit) override { armies.Remove(&unit); }
  void DetachFleet(CVXNavalUnit& unit) override { fleets.Remove(&unit); }
  // Ended without its requests being cancelled yet.
  void Deactivate() { m_Active = false; }

  bool front = false;
  bool garrison = false;
  CVXUnitList armies, fleets, air;
  std::vector<CVXUnit*> taken;

 private:
  bool Take(CVXUnit& unit) {
    AcceptUnit(unit);
    taken.push_back(&unit);
    return unit.agent == this;
  }
  CAIPlanType type_;
};

class UnitRequestTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    auto* computer = new CVXAI;
    computer->Create(StaticID(ID_COUNTRY, kComputer));
    computer->m_pDiplomacy->Init();
    delete C(kComputer);
    CVXCountry::_pCountry[kComputer] = computer;
    ai_ = computer;
    // The computer holds A1 and A2 (one area, bordering country 2's B3 and B4) and the island
    // (an area of its own that borders no land).
    for (int p : {A1, A2, ISLAND}) Hold(p, kComputer, kComputer);
    CVXOwnerArea::InitAllOwnerAreas();
    for (int p : {A1, A2, B3, B4, ISLAND, SEA_ATL1, SEA_ATL2, SEA_NORTH})
      P(p).SetPoints(CMapPoint{0, 0}, CMapPoint{0, 0});
  }
  void TearDown() override {
    for (auto& plan : plans_) {
      ai_->GetKing()->CancelMyRequests(*plan);
      plan.reset();
    }
    // The started king's agents subscribed to the router, which outlives the country.
    CAIRouter::TotalShutdown();
    DiplomacyWorld::TearDown();
  }

  CAIKing& King() { return *ai_->GetKing(); }
  TakingPlan& Plan(float value, CAIPlanType type = AI_PLAN_LANDATTACK) {
    plans_.push_back(std::make_unique<TakingPlan>(King(), type));
    TakingPlan& plan = *plans_.back();
    plan.Create(King());
    plan.SetValue(value);
    plan.Start();
    return plan;
  }
  // A unit of the computer in the province, ready to move, in its unit list (it owns the unit),
  // held by the agent (the king when none is named).
  template <class Kind = CVXLandUnit>
  Kind& Own(int province, int divisions = 1, CAIAgent* holder = nullptr) {
    auto* unit = new Kind(ai_);
    unit->Create();
    unit->CVXWorldBase::SetLocation(province);
    for (int i = 0; i < divisions; ++i) AddDivision(*unit).organisation = 30.0f;
    ai_->m_Units.AddTail(unit);
    unit->SetAgent(holder ? holder : &King());
    return *unit;
  }
  static void At(int province, int x, int y) {
    P(province).SetPoints(CMapPoint{x, y}, CMapPoint{x, y});
  }
  // The king's request of the kind for the plan, served now.
  void Serve(TakingPlan& plan, AIResourceType type, float amount, int province,
             int transports = 0) {
    switch (type) {
      case AI_ARMY: King().RequestArmy(plan, amount, P(province), LEADER_GENERAL); break;
      case AI_FLEET:
        King().RequestFleet(plan, amount, transports, P(province), LEADER_ADMIRAL);
        break;
      default: King().RequestAir(plan, amount, P(province), LEADER_AIR); break;
    }
    plan.CurrentRequest(type)->CollectUnits(King());
  }

  CVXAI* ai_ = nullptr;
  std::vector<std::unique_ptr<TakingPlan>> plans_;
};

// A plan worth 3 may take from military plans worth 2 or less, and from the king.
TEST_F(UnitRequestTest, OnlyUnitsOfPlansWorthAtLeastOneLessAreTaken) {
  TakingPlan& low = Plan(2.0f);
  TakingPlan& close = Plan(2.1f);
  CVXLandUnit& fromLow = Own(A1, 1, &low);
  Own(A1, 1, &close);
  CVXLandUnit& fromKing = Own(A1, 1);
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_ARMY, 3.0f, A1);
  EXPECT_EQ(asking.taken, (std::vector<CVXUnit*>{&fromKing, &fromLow}))
      << "the plan's unit scores 10000 more than the king's";
  EXPECT_FALSE(asking.CurrentRequest(AI_ARMY)->IsFullfilled()) << "one division is missing";
}

TEST_F(UnitRequestTest, ATransportPlansArmyIsNeverTaken) {
  TakingPlan& transport = Plan(0.0f, AI_PLAN_TRANSPORT);
  Own(A1, 1, &transport);
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_ARMY, 1.0f, A1);
  EXPECT_TRUE(asking.taken.empty());
}

TEST_F(UnitRequestTest, TheKingsArmyComesBeforeAFrontsAtTheSameSpot) {
  TakingPlan& front = Plan(0.0f);
  front.front = true;
  Own(A2, 1, &front);
  CVXLandUnit& kings = Own(A2, 1);
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_ARMY, 1.0f, A1);
  EXPECT_EQ(asking.taken, std::vector<CVXUnit*>{&kings});
  EXPECT_TRUE(asking.CurrentRequest(AI_ARMY)->IsFullfilled());
}

// The target A1 at (0, 0): an army 600 away in its own area scores 360000; one at the same spot
// in the bordering area 250000; one in the island's area, which borders nothing, 1000000.
TEST_F(UnitRequestTest, AnArmyInAnotherAreaCountsMoreTheLessThatAreaBorders) {
  At(A2, 600, 0);
  CVXLandUnit& own = Own(A2);
  CVXLandUnit& bordering = Own(B3);
  TakingPlan& first = Plan(3.0f);
  Serve(first, AI_ARMY, 1.0f, A1);
  EXPECT_EQ(first.taken, std::vector<CVXUnit*>{&bordering});
  CVXLandUnit& island = Own(ISLAND);
  TakingPlan& second = Plan(3.0f);
  Serve(second, AI_ARMY, 1.0f, A1);
  EXPECT_EQ(second.taken, std::vector<CVXUnit*>{&own});
  (void)island;
}

TEST_F(UnitRequestTest, AnArmyRequestEndsWhenLessThanHalfADivisionIsMissing) {
  At(A2, 100, 0);
  CVXLandUnit& two = Own(A1, 2);
  CVXLandUnit& one = Own(A2, 1);
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_ARMY, 3.0f, A1);
  EXPECT_EQ(asking.taken, (std::vector<CVXUnit*>{&two, &one}));
  EXPECT_TRUE(asking.CurrentRequest(AI_ARMY)->IsFullfilled());
  TakingPlan& more = Plan(3.0f);
  Own(A1, 2);
  Own(A1, 2);
  Serve(more, AI_ARMY, 2.4f, A1);
  EXPECT_EQ(more.taken.size(), 1u) << "0.4 left counts as fulfilled";
}

TEST_F(UnitRequestTest, OnlyTheFirstHundredUnitsAreRanked) {
  // 150 armies at one spot: only the first 100 of the list are looked at.
  std::vector<CVXLandUnit*> armies;
  for (int i = 0; i < 150; ++i) armies.push_back(&Own(A2));
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_ARMY, 1.0f, A1);
  ASSERT_EQ(asking.taken.size(), 1u);
  const auto at = std::find(armies.begin(), armies.end(), asking.taken[0]);
  EXPECT_LT(at - armies.begin(), 100);
}

TEST_F(UnitRequestTest, AUnitNobodyHoldsGoesToTheKingAndWaits) {
  CVXLandUnit& army = Own(A1);
  army.SetAgent(nullptr);
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_ARMY, 1.0f, A1);
  EXPECT_TRUE(asking.taken.empty());
  EXPECT_EQ(army.agent, &King());
}

TEST_F(UnitRequestTest, AnInactivePlansRequestIsOrphaned) {
  Own(A1);
  TakingPlan& asking = Plan(3.0f);
  King().RequestArmy(asking, 1.0f, P(A1), LEADER_GENERAL);
  CAIRequest* request = asking.CurrentRequest(AI_ARMY);
  asking.Deactivate();
  request->CollectUnits(King());
  EXPECT_EQ(request->GetRequestPlan(), nullptr);
  EXPECT_TRUE(asking.taken.empty());
}

// Power 0 and 4 transports: only fleets with transports come, each taking its capacity off.
TEST_F(UnitRequestTest, AFleetRequestForTransportsTakesFleetsThatCarry) {
  auto& destroyers = Own<CVXNavalUnit>(SEA_ATL1, 1);
  auto& two = Own<CVXNavalUnit>(SEA_ATL1, 0);
  for (int i = 0; i < 2; ++i) AddDivision(two, DIV_TRANSPORT);
  auto& three = Own<CVXNavalUnit>(SEA_ATL2, 0);
  for (int i = 0; i < 3; ++i) AddDivision(three, DIV_TRANSPORT);
  At(SEA_ATL2, 100, 0);
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_FLEET, 0.0f, A1, 4);
  EXPECT_EQ(asking.taken, (std::vector<CVXUnit*>{&two, &three}));
  auto* request = static_cast<CAIFleetRequest*>(asking.CurrentRequest(AI_FLEET));
  EXPECT_EQ(request->m_Transports, 0);
  EXPECT_TRUE(request->IsFullfilled());
  (void)destroyers;
}

TEST_F(UnitRequestTest, AFleetWithTroopsAboardIsNeverTaken) {
  auto& fleet = Own<CVXNavalUnit>(SEA_ATL1, 1);
  CVXLandUnit& army = Own(A1);
  fleet.carriedLand.AddTail(&army);
  TakingPlan& asking = Plan(3.0f);
  Serve(asking, AI_FLEET, 1.0f, A1);
  EXPECT_TRUE(asking.taken.empty());
  fleet.carriedLand.RemoveAll();
}

// A unit that changed sides: an active king takes it from the agent it had; without one it is
// left without agent.
TEST_F(UnitRequestTest, AUnitGainedFromAnotherCountryGoesToTheActiveKing) {
  TakingPlan& plan = Plan(1.0f);
  CVXLandUnit& army = Own(A1, 1, &plan);
  plan.armies.AddTail(&army);
  ai_->GainUnit(army);
  EXPECT_EQ(army.agent, nullptr) << "the king has not started";
  EXPECT_FALSE(plan.armies.Contains(&army));
  army.SetAgent(&plan);
  plan.armies.AddTail(&army);
  King().Start();
  ai_->GainUnit(army);
  EXPECT_EQ(army.agent, &King());
  EXPECT_TRUE(King().GetArmyList()->Contains(&army));
  EXPECT_FALSE(plan.armies.Contains(&army));
}

}  // namespace
