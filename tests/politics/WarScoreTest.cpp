// The war score over provinces, and a peace offer's provinces: worked by hand on a world of
// provinces that each cost 1 in peace (no industry, not national: a war value of 2.5).
#include "DiplomacyFixture.h"
#include "map/Province.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"

namespace {

class WarScoreTest : public DiplomacyFixture {
 protected:
  void SetUp() override {
    DiplomacyFixture::SetUp();
    CGameMapProvince::AllocateProvinces();
    // ENG (1) owns 1 and 2, its capital 1; FRA (2) owns 3, 4 and 5, its capital 3; HOL (4),
    // FRA's ally, owns 6. ENG attacks FRA and HOL.
    for (int id : {1, 2, 4}) MakeCountry(id);
    for (int p = 1; p <= 6; ++p) {
      CProvince& province = *CProvince::GetProvince(p);
      province.InitData();
      province.Create(ID_PROVINCE, p);
    }
    Hold(1, 1, 1);
    Hold(2, 1, 1);
    for (int p : {3, 4, 5}) Hold(p, 2, 2);
    Hold(6, 4, 4);
    CVXCountry::Get(1)->m_Capital = 1;
    CVXCountry::Get(2)->m_Capital = 3;
    CVXCountry::Get(4)->m_Capital = 0;
    war_ = new CVXWar;
    war_->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
                CVXDynamicObject::GetUniqueDynamicID(), 1, 2, CDate{0, 0, 0, 1939});
    war_->Join(4, false);
    gGlobal.m_Wars.AddTail(war_);
  }
  void TearDown() override {
    Clear();
    CGameMapProvince::FreeProvinces();
    DiplomacyFixture::TearDown();
  }
  static void Hold(int province, int owner, int controller) {
    CProvince& p = *CProvince::GetProvince(province);
    p.SetOwner(CVXCountry::Get(owner));
    p.InitController(CVXCountry::Get(controller));
  }
  CVXWar* war_ = nullptr;
};

TEST_F(WarScoreTest, EachProvinceCostsOne) {
  EXPECT_FLOAT_EQ(CProvince::GetProvince(3)->GetPeaceCost(CVXCountry::Get(2)), 1.0f);
}

TEST_F(WarScoreTest, ScoresWorkedByHand) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> held;  // province, controller
    int us, ours, theirs;
    int score;
  } cases[] = {
      {"nothing held", {}, 1, 0, 0, 0},
      // Their total is 4 (FRA 3, HOL 1): 100 x 1 / 4.
      {"one province of FRA", {{4, 1}}, 1, 0, 0, 25},
      {"from the other side", {{4, 1}}, 2, 0, 0, -25},
      // FRA alone: 100 x 1 / 3 = 33.3, plus 20 for the capital.
      {"the capital alone", {{3, 1}}, 1, 1, 2, 53},
      {"two of three, one the capital", {{3, 1}, {4, 1}}, 1, 1, 2, 87},
      // HOL's province does not count between ENG and FRA.
      {"one country each side", {{6, 1}}, 1, 1, 2, 0},
      {"never beyond 100", {{3, 1}, {4, 1}, {5, 1}}, 1, 1, 2, 100},
      // Both capitals held and each side's share alike: A 100, B 100, capitals even.
      {"even", {{3, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 2}}, 1, 1, 2, 0},
      // Counts outweigh a small share: ENG holds 2 of FRA's, FRA none: max(66.7, 2) = 66.7.
      {"shares and counts", {{4, 1}, {5, 1}}, 1, 1, 2, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [province, controller] : c.held)
      Hold(province, province <= 2 ? 1 : province == 6 ? 4 : 2, controller);
    EXPECT_EQ(war_->GetWarScore(c.us, c.ours, c.theirs, false), c.score);
    Hold(1, 1, 1);
    Hold(2, 1, 1);
    for (int p : {3, 4, 5}) Hold(p, 2, 2);
    Hold(6, 4, 4);
  }
}

TEST_F(WarScoreTest, TheStoredPartsExplainTheScore) {
  AddText("WS_1", "%d/%d=%d");
  AddText("WS_2", "%d/%d=%d");
  AddText("WS_3", "%d:%d");
  AddText("WS_4", "%d:%d");
  AddText("WS_SUM", "sum %d");
  Hold(3, 2, 1);
  Hold(4, 2, 1);
  Hold(5, 2, 1);
  Hold(2, 1, 2);
  EXPECT_EQ(war_->GetWarScore(1, 1, 2, true), 70);
  const SWarScoreParts& p = war_->m_LastParts;
  EXPECT_FLOAT_EQ(p.ourOccupied, 3);
  EXPECT_FLOAT_EQ(p.theirTotal, 3);
  EXPECT_FLOAT_EQ(p.theirOccupied, 1);
  EXPECT_FLOAT_EQ(p.ourTotal, 2);
  EXPECT_EQ(p.ourCount, 3);
  EXPECT_EQ(p.theirHeld, 1);
  EXPECT_EQ(p.ourCapitals, 1);
  EXPECT_EQ(p.theirCapitals, 0);
  // A = 100, B = 50, capitals 20: 70, and the text's sum adds the rounded parts.
  EXPECT_EQ(war_->GetWarScoreDescription(1, 1, 2), "3/3=100\n1/2=50\n1:20\n0:0\nsum 70");
}

TEST_F(WarScoreTest, APeaceOfferNamesOnlyFreeProvincesThatHoldNoCapital) {
  CVXPeaceSide ours;
  ours.m_Country = 1;
  ours.updateSideFromWar(war_);
  CVXPeaceSide theirs;
  theirs.m_Country = 2;
  theirs.updateSideFromWar(war_);
  EXPECT_EQ(ours.m_pAlliance, war_->m_pAttackers);
  EXPECT_EQ(theirs.m_pScores, &war_->m_DefenderScores);
  CVXPeaceOffer* pending = new CVXPeaceOffer;
  pending->AddProvince(5, 1);
  gGlobal.m_PeaceOffers.AddTail(pending);
  CVXPeaceOffer offer;
  CList<int>* eligible = offer.GetEligibleProvinces(ours, theirs, false);
  EXPECT_EQ(eligible->GetSize(), 1);
  EXPECT_TRUE(eligible->Contains(4));
  delete eligible;
  offer.AddProvince(4, 1);
  eligible = offer.GetEligibleProvinces(ours, theirs, false);
  EXPECT_TRUE(eligible->IsEmpty());
  delete eligible;

  offer.m_bDemanding = true;
  offer.m_bAccess = true;
  offer.CalculateScore();
  EXPECT_EQ(offer.m_Score, 21);  // the province's peace cost 1, access 20
}

TEST_F(WarScoreTest, TheNewOwnerOfAProvinceFollowsItsControllerOnTheSide) {
  CVXPeaceSide side;
  side.m_Country = 2;
  side.updateSideFromWar(war_);
  CVXPeaceOffer offer;
  Hold(6, 4, 4);  // held by FRA's ally
  EXPECT_EQ(offer.GetPotentialNewOwner(side, 6), 4);
  side.m_bSeparate = true;  // a separate peace: the ally does not count
  EXPECT_EQ(offer.GetPotentialNewOwner(side, 6), 2);
  side.m_bSeparate = false;
  Hold(4, 2, 1);  // held by the enemy
  EXPECT_EQ(offer.GetPotentialNewOwner(side, 4), 2);
  CProvince::GetProvince(5)->InitController(nullptr);  // held by nobody
  EXPECT_EQ(offer.GetPotentialNewOwner(side, 5), 2);
}

}  // namespace
