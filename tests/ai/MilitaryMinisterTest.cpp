// The military minister of a land area: the two best candidate plans kept by value, the plan
// tick that starts them within the plan limit and replaces the worst plan, the invasion cap, and
// the general's base province and threat measure.
#include <gtest/gtest.h>

#include <vector>

#include "LandWarFixture.h"
#include "ai/AIGeneral.h"

namespace {

// A plan with a value of its own, aimed at a province.
class ValuedPlan : public CAIMilitaryPlan {
 public:
  ValuedPlan(CAIKing& king, float value, CAIPlanType type = AI_PLAN_LANDATTACK)
      : CAIMilitaryPlan(king), type_(type) {
    m_Value = value;
  }
  CAIPlanType GetPlanType() override { return type_; }
  void Aim(CProvince& province) { m_pTarget = &province; }

 private:
  CAIPlanType type_;
};

class MilitaryMinisterTest : public LandWarFixture {
 protected:
  void SetUp() override {
    LandWarFixture::SetUp();
    BuildAreas();
    C(A).Init();
    general_ = King(A).GetGeneral(*P(1).GetOwnerArea()->GetLandArea());
    ASSERT_NE(general_, nullptr);
  }
  ValuedPlan* Candidate(float value, int province, CAIPlanType type = AI_PLAN_LANDATTACK) {
    auto* plan = new ValuedPlan(King(A), value, type);
    plan->Create(*general_);
    plan->Aim(P(province));
    return plan;
  }
  std::vector<float> Considered() const {
    std::vector<float> values;
    for (int slot = 0; slot < general_->GetConsideredCount(); ++slot)
      values.push_back(general_->GetConsidered(slot)->GetValue());
    return values;
  }
  CAIGeneral* general_ = nullptr;
};

TEST_F(MilitaryMinisterTest, TheTwoBestCandidatesAreKeptTheOlderFirstOnATie) {
  EXPECT_TRUE(general_->AddConsideration(Candidate(5.0f, 1)));
  EXPECT_TRUE(general_->AddConsideration(Candidate(3.0f, 2)));
  EXPECT_TRUE(general_->AddConsideration(Candidate(4.0f, 3)));
  EXPECT_EQ(Considered(), (std::vector<float>{5.0f, 4.0f})) << "the 3 was pushed out and deleted";
  ValuedPlan* tie = Candidate(4.0f, 2);
  EXPECT_FALSE(general_->AddConsideration(tie)) << "equal to the second: refused";
  EXPECT_EQ(Considered(), (std::vector<float>{5.0f, 4.0f}));
  delete tie;
  // A province with a candidate is not considered again.
  EXPECT_NE(general_->GetPlan(P(1)), nullptr);
  EXPECT_FALSE(general_->ConsiderPlan(AI_CONSIDER_INVASION, P(1)));
}

TEST_F(MilitaryMinisterTest, ThePlanTickReplacesTheWorstRunningPlanAtMostOnce) {
  std::vector<ValuedPlan*> running;
  for (float value : {2.0f, 6.0f}) {
    ValuedPlan* plan = Candidate(value, 2);
    general_->AddAgent(*plan);
    plan->Start();
    running.push_back(plan);
  }
  ASSERT_EQ(general_->GetSubAgents().GetSize(), 2) << "at the plan limit";
  ValuedPlan* three = Candidate(3.0f, 3);
  ValuedPlan* two = Candidate(2.0f, 1);
  general_->AddConsideration(three);
  general_->AddConsideration(two);
  general_->StartConsideredPlans();
  EXPECT_TRUE(three->IsActive()) << "3 beats the worst plan, 2";
  EXPECT_TRUE(running[0]->IsCanceled());
  EXPECT_TRUE(running[1]->IsActive());
  EXPECT_EQ(general_->GetConsideredCount(), 0) << "the candidate 2 was deleted";
  EXPECT_EQ(general_->GetSubAgents().GetSize(), 2);
}

TEST_F(MilitaryMinisterTest, NoMoreThanFourInvasionsRun) {
  for (int i = 0; i < 4; ++i) King(A).AddInvasion();
  ValuedPlan* invasion = Candidate(9.0f, 3, AI_PLAN_INVASION);
  ValuedPlan* attack = Candidate(1.0f, 2);
  general_->AddConsideration(invasion);
  general_->AddConsideration(attack);
  general_->StartConsideredPlans();
  EXPECT_EQ(general_->GetSubAgents().GetSize(), 1) << "the invasion is skipped, the attack runs";
  EXPECT_TRUE(attack->IsActive());
  EXPECT_EQ(general_->GetConsideredCount(), 0);
  for (int i = 0; i < 4; ++i) King(A).RemoveInvasion();
}

TEST_F(MilitaryMinisterTest, TheBaseProvinceAvoidsCoastsAndBordersAndTheThreatWeighsEnemies) {
  // Scores: 2 x fort level, -4 on a coast, -10 on a border with another country.
  P(1).SetLandFortressLevel(1.0f);
  P(1).SetMaxLandFortressLevel(1.0f);
  general_->CalcBase();
  EXPECT_EQ(general_->GetBaseProvince(), &P(1)) << "interior, fort 1: 2 against -10";
  EXPECT_EQ(general_->GetProvinceType(P(1)), 3);
  EXPECT_EQ(general_->GetProvinceType(P(2)), 2) << "it borders country B";
  EXPECT_EQ(general_->GetProvinceType(P(4)), 0) << "not ours";
  // A province the country owns, with 1000 enemy divisions: 0.6 x 0.1 + 0.4 x 1.
  SetWar(true);
  Army(B, 2, 1000);
  EXPECT_FLOAT_EQ(general_->CheckThreat(P(2)), 0.46f);
  EXPECT_FLOAT_EQ(general_->CheckCloseness(P(1)), 1.0f);
}

}  // namespace
