// The garrison minister's survey of its land areas, kept from one deployment to the next while no
// province changes hands: the provinces it weighs from it have the priorities, and count the
// look-ups of a threatening neighbour, of a fresh weighing; a province taken between deployments
// is seen at once, and so is a war zone that starts or ends without any province changing hands;
// an area without divisions garrisons the first of its provinces with roads, by the roads kept.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "LandWarFixture.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"

namespace {

// Country A's provinces 1 (the capital), 2 and 3 make one land area; A's preferences fear B with
// a threat of 30, and B's provinces 4 and 5 touch it by three links: a look-up weighs
// 2 * 3 + 30 = 36, and every third one 2 * 30 = 60.
class GarrisonSurvey : public LandWarFixture {
 protected:
  void SetUp() override {
    LandWarFixture::SetUp();
    // Each of A's provinces listed once among its owned ones, each link counted once.
    C(A).GetOwnedProvinces().RemoveAll();
    for (int id : {1, 2, 3}) C(A).GetOwnedProvinces().AddTail(id);
    BuildAreas();
    CVXGarrisonPrefs& g = C(A).m_pPreferences->m_Garrison;
    g.m_CountryPriorities.AddTail(new VLTCountryValue{B, 30});
    g.m_fHomeMultiplier = 1.0f;
    garrison_ = std::make_unique<CAIGarrisonMinister>(King(A));
  }
  void TearDown() override {
    garrison_.reset();
    LandWarFixture::TearDown();
  }
  CVXLandArea* Area() { return P(1).GetOwnerArea()->GetLandArea(); }
  // The look-ups of the records the last deployment made, and the records set back to none.
  int TakeLookUps() {
    int total = 0;
    for (auto it = garrison_->GetNeighborInfos().Head(); !it.IsNone(); it = it.Next()) {
      total += it.Get()->nLookups;
      it.Get()->nLookups = 0;
    }
    return total;
  }
  // Deploys, and checks the priorities of A's provinces against the expected ones and against
  // the same provinces weighed afresh in the area's order with the same records.
  void Deploy(const std::vector<float>& expected, int lookUps) {
    garrison_->DeployArmies();
    std::vector<float> deployed;
    for (auto it = Area()->GetProvinces().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetController() == &C(A)) deployed.push_back(it.Get()->_GarrisonPrio);
    EXPECT_EQ(deployed, expected);
    EXPECT_EQ(TakeLookUps(), lookUps);
    std::vector<float> fresh;
    for (auto it = Area()->GetProvinces().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetController() == &C(A))
        fresh.push_back(garrison_->CalcProvincePrio(it.Get()));
    EXPECT_EQ(fresh, deployed);
    EXPECT_EQ(TakeLookUps(), lookUps);
  }
  std::unique_ptr<CAIGarrisonMinister> garrison_;
};

}  // namespace

// Province 1 weighs the capital's 100 and has no foreign neighbour; province 2 looks up B once
// (36), province 3 twice (36, 60). Once B holds province 3 as well, province 1 looks B up once
// (36, under its 100) and province 2 twice (36, 60), and province 3 is not weighed: a survey kept
// from before would have province 1 look up none and province 2 weigh 36. Each state is deployed
// twice, the second time from the kept survey. A's army of 3 divisions keeps every province with
// a priority among those to garrison.
TEST_F(GarrisonSurvey, KeptSurveyWeighsAsAFreshWeighingAndSeesAProvinceChangeHands) {
  ASSERT_EQ(Area()->GetProvinces().GetSize(), 3);
  EXPECT_TRUE(garrison_->AssignArmy(Army(A, 1, 3)));
  for (int deployment = 1; deployment <= 2; ++deployment) {
    SCOPED_TRACE(deployment);
    Deploy({100.0f, 36.0f, 60.0f}, 3);
  }
  P(3).InitController(&C(B));
  for (int deployment = 1; deployment <= 2; ++deployment) {
    SCOPED_TRACE(deployment);
    Deploy({100.0f, 60.0f}, 3);
    EXPECT_EQ(Area()->_GarrisonNeed, 4) << "1 + 1 for A's provinces, 2 for B's";
  }
  P(3).InitController(&C(A));
  Deploy({100.0f, 36.0f, 60.0f}, 3);
}

// The home area needs 3 (its three provinces with roads, a multiplier of 1) and holds no army.
// At peace it lacks 3; at war, B's army of 3 divisions next to it in province 4 makes it a war zone
// lacking 2 * 3 = 6. The war starts and ends with no province changing hands, between deployments
// that keep the survey.
TEST_F(GarrisonSurvey, AWarZoneStartsAndEndsWhileTheSurveyIsKept) {
  Army(B, 4, 3);
  const struct {
    bool war;
    int lack;
  } cases[] = {{false, 3}, {false, 3}, {true, 6}, {true, 6}, {false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.war ? "war" : "peace");
    SetWar(c.war);
    garrison_->DeployArmies();
    EXPECT_EQ(Area()->IsWarZone(), c.war);
    EXPECT_EQ(Area()->_GarrisonLack, c.lack);
  }
}

// With no division in the area none of its provinces is kept to garrison but the first one with
// roads, at 10, whoever holds it: the capital first (its 100 set to 10); once its roads are gone
// with nothing else changed, province 2 (its 36 set to 10); and once B holds the capital again
// with roads, the capital, though B's. Each is deployed twice, the second time from the kept
// survey, and a minister with nothing kept deploys the same priorities.
TEST_F(GarrisonSurvey, AnAreaWithoutDivisionsGarrisonsItsFirstProvinceWithRoadsAsAFreshMinister) {
  auto priorities = [&] {
    std::vector<float> all;
    for (int id : {1, 2, 3}) all.push_back(P(id)._GarrisonPrio);
    return all;
  };
  auto deploy = [&](const std::vector<float>& expected) {
    for (int deployment = 1; deployment <= 2; ++deployment) {
      SCOPED_TRACE(deployment);
      garrison_->DeployArmies();
      EXPECT_EQ(priorities(), expected);
    }
    CAIGarrisonMinister fresh(King(A));
    fresh.DeployArmies();
    EXPECT_EQ(priorities(), expected) << "a fresh minister";
  };
  deploy({10.0f, 36.0f, 60.0f});
  P(1).SetInfrastructure(0.0f);
  deploy({0.0f, 10.0f, 60.0f});
  P(1).SetInfrastructure(0.5f);
  P(1).InitController(&C(B));
  deploy({10.0f, 36.0f, 60.0f});
}
