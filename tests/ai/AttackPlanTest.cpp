// Attack plans from the decision to the orders they send: a land attack plan valued for a province
// where enemies stand, asking the king for armies, gathering next to the target and charging into
// it; and the invasion plan's value of a coastal province.
#include <gtest/gtest.h>

#include "LandWarFixture.h"
#include "ai/AIAttackPlan.h"
#include "ai/AIInvasionPlan.h"
#include "ai/AIRequest.h"

namespace {

class AttackPlanTest : public LandWarFixture {
 protected:
  void SetUp() override {
    LandWarFixture::SetUp();
    // Province 7 of country A behind province 1; a sea zone 8 off B's province 5.
    Land(7, 100, 300);
    Link(7, {1});
    Link(1, {2, 3, 7});
    Hold(7, A);
    Sea(8);
    Link(5, {3, 4, 6, 8});
    Link(8, {5});
    BuildAreas();
    C(A).Init();
    SetWar(true);
  }
};

TEST_F(AttackPlanTest, ALandAttackGathersNextToTheTargetThenChargesIntoIt) {
  // An enemy division in our province 2; our army far behind, in province 7.
  Army(B, 2, 1);
  CVXLandUnit& army = Army(A, 7, 3);
  CAIKing& king = King(A);
  auto* plan = new CAILandAttackPlan(king);
  plan->Create(king);
  king.AddAgent(*plan);
  plan->Evaluate(P(4), nullptr);
  EXPECT_FLOAT_EQ(plan->GetValue(), -1.0f) << "an enemy province: no access, nothing to win";
  plan->Evaluate(P(2), nullptr);
  ASSERT_GT(plan->GetValue(), 0.0f) << "enemies stand in our province: worth attacking";
  plan->Start();
  EXPECT_FLOAT_EQ(plan->GetWantedPower(), 2.0f) << "one enemy division, plus one";
  ASSERT_NE(plan->CurrentRequest(AI_ARMY), nullptr) << "it asked the king for armies";
  EXPECT_FLOAT_EQ(plan->CurrentRequest(AI_ARMY)->GetValue(), 2.0f);
  // The gather province: of our provinces next to the target, the one nearest to the army
  // (province 1: 6500 + 1.32 + 0.66 against province 3: 6500 + 1.87 + 0.66).
  ASSERT_TRUE(plan->AssignArmy(army));
  EXPECT_EQ(army.agent, plan);
  EXPECT_EQ(plan->GetGatherProvince(), &P(1));
  EXPECT_TRUE(orders_.RouteOf(army).empty()) << "stopping one province short of 1 leaves no step";
  // Gathering: the charge sends it all the way to the gather province.
  plan->Charge();
  EXPECT_EQ(orders_.RouteOf(army), (std::vector<int>{1}));
  // Arrived, with the power it wants: the plan attacks, and the charge goes into the target.
  orders_.steps.clear();
  P(7).RemoveUnit(&army);
  army.SetLocation(1);
  P(1).AddUnit(&army);
  plan->CalcMyPower();
  plan->CheckForModeChange();
  EXPECT_EQ(plan->GetMode(), 1);
  plan->Charge();
  EXPECT_EQ(orders_.RouteOf(army), (std::vector<int>{2}));
  // A second army beyond what it wants is refused and rejected.
  CVXLandUnit& more = Army(A, 3, 3);
  EXPECT_FALSE(plan->AssignArmy(more));
  EXPECT_TRUE(plan->HasRejectedUnit(more));
}

TEST_F(AttackPlanTest, AnInvasionIsOnlyWorthAnEnemyCoastWithBeaches) {
  CAIKing& king = King(A);
  CAIInvasionPlan plan(king);
  plan.Create(king);
  P(6).SetBeach(true);
  plan.Evaluate(P(6), nullptr);
  EXPECT_FLOAT_EQ(plan.GetValue(), -1.0f) << "inland";
  P(5).SetBeach(false);
  ASSERT_TRUE(P(5).IsCoastal());
  plan.Evaluate(P(5), nullptr);
  EXPECT_FLOAT_EQ(plan.GetValue(), -1.0f) << "no beach";
  P(5).SetBeach(true);
  plan.Evaluate(P(5), nullptr);
  EXPECT_GE(plan.GetValue(), 135.0f);
  EXPECT_EQ(plan.GetTarget(), &P(5));
  P(3).SetBeach(true);
  plan.Evaluate(P(3), nullptr);
  EXPECT_FLOAT_EQ(plan.GetValue(), -1.0f) << "our own province";
}

}  // namespace
