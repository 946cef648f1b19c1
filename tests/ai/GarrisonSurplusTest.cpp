// The garrison minister's choice of the army an area needs least, round after round of its
// surplus: listed and weighed once and weighed again from what was kept, or weighed afresh at
// every round, it picks the same armies and counts the same look-ups of a threatening neighbour;
// an area's need by the holders and roads of its provinces; and each of two land areas' count of
// its own armies while the other's change.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "LandWarFixture.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"
#include "politics/Building.h"

namespace {

// Country A's provinces 1 (the capital), 2 and 3 make one land area; B, at peace, next to 2 and
// 3, is feared with a threat of 30 over three borders: a look-up weighs 2 * 3 + 30 = 36, and
// every third one 2 * 30 = 60.
class GarrisonSurplus : public LandWarFixture {
 protected:
  void SetUp() override {
    LandWarFixture::SetUp();
    BuildAreas();
    garrison_ = std::make_unique<CAIGarrisonMinister>(King(A));
    record_ = new CNeighborInfo{B, 30.0f, 3, 0};
    garrison_->GetNeighborInfos().AddTail(record_);
  }
  void TearDown() override {
    garrison_.reset();
    LandWarFixture::TearDown();
  }
  CVXLandArea* Area() { return P(1).GetOwnerArea()->GetLandArea(); }
  // An army of one infantry division of the strength and of its full organisation.
  CVXLandUnit& Infantry(int province, float strength) {
    CVXLandUnit& army = Army(A, province, 1);
    CDivision& division = *army.Head().Get();
    division.strength = strength;
    division.organisation = division.GetDefaultOrganisation();
    return army;
  }
  // The garrison's armies, in the order of its list: the capital's, province 2's, and in
  // province 3 one at half strength and a whole one.
  struct SArmies {
    CVXLandUnit *capital, *second, *damaged, *whole;
  };
  SArmies HandArmies() {
    const SArmies armies{&Infantry(1, 100.0f), &Infantry(2, 100.0f), &Infantry(3, 50.0f),
                         &Infantry(3, 100.0f)};
    // The garrison lists each new army first.
    for (CVXLandUnit* army : {armies.whole, armies.damaged, armies.second, armies.capital})
      EXPECT_TRUE(garrison_->AssignArmy(*army));
    return armies;
  }
  int LookUps() const { return record_->nLookups; }
  std::unique_ptr<CAIGarrisonMinister> garrison_;
  CNeighborInfo* record_ = nullptr;
};

}  // namespace

// Scores are priority + damage / size - 100 (no war zone, no garrison division). Round 1: the
// capital's army 100 + 0; province 2's 36 (look-up 1) + 0; province 3's damaged one 60 (look-ups
// 2 and 3: 36, 60) + 100; its other one 36 (4, 5) + 0: province 2's wins the tie, being first.
// Round 2: 0; 60 (6, 7) + 100; 60 (8, 9). Round 3: 0; 36 (10, 11) + 100. Round 4: 60 (12, 13).
TEST_F(GarrisonSurplus, KeptWeightsPickTheArmiesAndCountTheLookUpsOfFreshOnes) {
  const auto [capital, second, damaged, whole] = HandArmies();
  const struct {
    CVXUnit* picked;
    int lookUps;
    float third;  // province 3's priority once weighed
  } rounds[] = {{second, 5, 36.0f},
                {whole, 9, 60.0f},
                {capital, 11, 36.0f},
                {damaged, 13, 60.0f},
                {nullptr, 13, 60.0f}};
  for (bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "kept" : "fresh");
    record_->nLookups = 0;
    CAIGarrisonMinister::SArmyWeights weights;
    std::vector<CVXUnit*> taken;
    int round = 0;
    for (const auto& r : rounds) {
      SCOPED_TRACE(++round);
      CVXLandUnit* army = kept ? garrison_->LeastNeededArmy(Area(), taken, &weights)
                               : garrison_->GetLeastNeededArmy(Area(), taken);
      EXPECT_EQ(army, r.picked);
      EXPECT_EQ(LookUps(), r.lookUps);
      EXPECT_FLOAT_EQ(P(3)._GarrisonPrio, r.third);
      if (army != nullptr) taken.push_back(army);
    }
    if (kept) {
      // The second army of province 3 shares the first's weight.
      ASSERT_EQ(weights.count, 4u);
      EXPECT_EQ(weights.entries[3].weight, 2u);
      EXPECT_FLOAT_EQ(weights.entries[2].damage, 100.0f);
    }
  }
}

// What was kept stays until the count is set back to 0: a division made whole between rounds
// counts as damaged until the armies are listed again. Round 1 as above picks province 2's army;
// in round 2 the damaged army, whole now, still scores 60 + 100 - 100 against the capital's 0 and
// the other one's 60 - 100; listed again it scores 36 (look-ups 10, 11) - 100 and wins.
TEST_F(GarrisonSurplus, ArmiesAreWeighedAfreshOnceTheCountIsCleared) {
  const auto [capital, second, damaged, whole] = HandArmies();
  CAIGarrisonMinister::SArmyWeights weights;
  std::vector<CVXUnit*> taken;
  EXPECT_EQ(garrison_->LeastNeededArmy(Area(), taken, &weights), second);
  taken.push_back(second);
  damaged->Head().Get()->strength = 100.0f;
  EXPECT_EQ(garrison_->LeastNeededArmy(Area(), taken, &weights), whole);
  EXPECT_EQ(LookUps(), 9);
  weights.count = 0;
  EXPECT_EQ(garrison_->LeastNeededArmy(Area(), taken, &weights), damaged);
  EXPECT_EQ(LookUps(), 13) << "10, 11 for the damaged army, 12, 13 for the whole one";
  EXPECT_EQ(weights.count, 3u);
  EXPECT_EQ(garrison_->LeastNeededArmy(Area(), {second, damaged, whole}, &weights), capital);
}

// The home area's need at peace, with a home multiplier of 1, is its weighted size: 1 for each
// province the country holds with roads, none for one without, and 2 for one another country
// holds. All three held: 3; province 2 without roads: 1 + 0 + 1 = 2; province 3 held by B as well:
// 1 + 0 + 2 = 3; province 2 with its roads again: 1 + 1 + 2 = 4.
TEST_F(GarrisonSurplus, TheAreasNeedCountsItsProvincesByHolderAndRoads) {
  C(A).m_pPreferences->m_Garrison.m_fHomeMultiplier = 1.0f;
  CBuilding& roads = *P(2).GetBuilding(PROJECT_INFRASTRUCTURE);
  const struct {
    float roads;
    CVXCountry* third;
    int need;
  } cases[] = {{0.5f, &C(A), 3}, {0.0f, &C(A), 2}, {0.0f, &C(B), 3}, {0.5f, &C(B), 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.need);
    roads.SetCurrentSize(c.roads);
    P(3).InitController(c.third);
    garrison_->DeployArmies();
    EXPECT_EQ(Area()->_GarrisonNeed, c.need);
  }
}

// The deployment's kept lists grow with the country's armies without changing a count: the home
// area at peace, all three provinces held with roads and a home multiplier of 1, needs 3 whatever
// its armies, and counts the divisions of the armies standing in it: 1, then 1 + 4 = 5, then
// 5 + 12 = 17, each army of one division.
TEST_F(GarrisonSurplus, AnAreasCountsHoldAsItsArmiesGrowFromDeploymentToDeployment) {
  C(A).m_pPreferences->m_Garrison.m_fHomeMultiplier = 1.0f;
  const struct { int added, divisions; } cases[] = {{1, 1}, {4, 5}, {12, 17}};
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.divisions);
    for (int i = 0; i < c.added; ++i, ++made)
      EXPECT_TRUE(garrison_->AssignArmy(Infantry(1 + made % 3, 100.0f)));
    garrison_->DeployArmies();
    EXPECT_EQ(Area()->_GarrisonDivisions, c.divisions);
    EXPECT_EQ(Area()->_GarrisonNeed, 3);
  }
}

namespace {

// Country A holds province 6 as well, cut off from its home area 1 - 2 - 3 by B's 4 and 5: two
// land areas, each counted from the armies standing in it.
class GarrisonTwoAreas : public LandWarFixture {
 protected:
  void SetUp() override {
    LandWarFixture::SetUp();
    C(B).GetOwnedProvinces().Remove(6);
    C(B).m_Capital = C(B).m_ActingCapital = 5;
    Hold(6, A);
    BuildAreas();
    garrison_ = std::make_unique<CAIGarrisonMinister>(King(A));
  }
  void TearDown() override {
    garrison_.reset();
    LandWarFixture::TearDown();
  }
  CVXLandArea* AreaOf(int province) { return P(province).GetOwnerArea()->GetLandArea(); }
  std::unique_ptr<CAIGarrisonMinister> garrison_;
};

}  // namespace

// The home area at peace with a home multiplier of 1 needs 3 and holds one army of 5 divisions:
// its surplus of 2 is split off, and the army may be spread, whichever area comes first. Each
// deployment still counts 5 divisions at home and the 2 of the army in province 6 there, the
// same as the armies' places read afresh.
TEST_F(GarrisonTwoAreas, EachAreaCountsItsOwnArmiesWhenAnotherAreasArmiesChange) {
  ASSERT_NE(AreaOf(1), AreaOf(6));
  C(A).m_pPreferences->m_Garrison.m_fHomeMultiplier = 1.0f;
  EXPECT_TRUE(garrison_->AssignArmy(Army(A, 1, 5)));
  EXPECT_TRUE(garrison_->AssignArmy(Army(A, 6, 2)));
  for (int deployment = 1; deployment <= 2; ++deployment) {
    SCOPED_TRACE(deployment);
    garrison_->DeployArmies();
    EXPECT_EQ(AreaOf(1)->_GarrisonDivisions, 5);
    EXPECT_EQ(AreaOf(6)->_GarrisonDivisions, 2);
    EXPECT_EQ(AreaOf(1)->_GarrisonNeed, 3);
  }
  // The home area's surplus was split off its army: more armies than the two handed over.
  EXPECT_GT(garrison_->GetArmyList()->GetSize(), 2);
}
