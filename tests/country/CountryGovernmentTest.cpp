// Tests of the ministers' effects and of the government update.
#include <map>
#include <vector>

#include "CountryFixture.h"
#include "politics/MinisterReplacement.h"
#include "session/timer.h"

namespace {

std::map<uint32_t, SMinisterFacts> gMinisters;
int gIdeology = 4;
int gPolicy = 0;

class CountryGovernmentTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    gMinisters.clear();
    gIdeology = 4;
    gCountryLinks.MinisterFacts = [](const CVXID& id, SMinisterFacts* facts) {
      const auto it = gMinisters.find(id.number);
      if (it == gMinisters.end() || id.type != 4712) return false;
      *facts = it->second;
      return true;
    };
    gCountryLinks.NewDomesticPolicy = [](CVXCountry*) {
      return reinterpret_cast<CVXDomesticPolicy*>(&gPolicy);
    };
    gCountryLinks.DeleteDomesticPolicy = [](CVXDomesticPolicy*) {};
    gCountryLinks.CurrentIdeology = [](const CVXDomesticPolicy*) { return gIdeology; };
    country = &Make(2);
  }

  // A minister of the registry: id 4712/n.
  static DynamicID Minister(uint32_t n, int personality, int category = 4, int position = 0,
                            int startYear = 0, bool cabinet = false) {
    const DynamicID id(4712, n);
    gMinisters[n] = SMinisterFacts{id, personality, category, startYear, position, cabinet};
    return id;
  }
  void Appoint(int position, int personality) {
    country->m_Ministers[position] =
        Minister(100 + static_cast<uint32_t>(position), personality, 4, position);
  }
  void Offer(const DynamicID& id, int position) {
    country->m_MinisterReplacements.AddTail(new CMinisterReplacement{id, position});
  }

  CVXCountry* country = nullptr;
};

TEST_F(CountryGovernmentTest, TheMoneyMultiplierOfTheHeadsOfStateAndGovernment) {
  const struct {
    int head, government;
    float money;
  } cases[] = {{60, 79, 0.45f}, {66, 79, 0.45f}, {67, 80, 1.75f},
               {-1, 72, 0.95f}, {62, -1, 0.9f},  {-1, -1, 1.0f}};
  for (const auto& c : cases) {
    country->m_Ministers[HeadOfState] = NOID;
    country->m_Ministers[HeadOfGovernment] = NOID;
    if (c.head >= 0) Appoint(HeadOfState, c.head);
    if (c.government >= 0) Appoint(HeadOfGovernment, c.government);
    EXPECT_NEAR(country->GetMinisterModifier(RESOURCE_MONEY), c.money, 1e-5f)
        << c.head << " " << c.government;
    EXPECT_FLOAT_EQ(country->GetMinisterModifier(RESOURCE_METAL), 1.0f);
  }
}

TEST_F(CountryGovernmentTest, DivisionMultipliersAreClampedTheOthersAreNot) {
  Appoint(ChiefOfAir, 49);
  EXPECT_NEAR(country->GetMinisterModifier(DIV_STRATEGIC_BOMBER), 1.1f, 1e-5f);
  EXPECT_NEAR(country->GetMinisterModifier(DIV_NAVAL_BOMBER), 0.95f, 1e-5f);
  EXPECT_FLOAT_EQ(country->GetMinisterModifier(DIV_BATTLESHIP), 1.0f);
  // The deepest cut: a head of state 59 and 60 cannot both hold; 60 on infantry with every cut.
  Appoint(HeadOfState, 60);
  Appoint(ChiefOfStaff, 35);
  Appoint(ChiefOfArmy, 39);
  Appoint(HeadOfGovernment, 75);
  EXPECT_NEAR(country->GetMinisterModifier(DIV_INFANTRY), 1.0f - 0.05f - 0.25f - 0.05f - 0.05f,
              1e-5f);
  // A modifier never makes a division free.
  Appoint(ChiefOfStaff, 34);
  Appoint(ChiefOfArmy, 40);
  EXPECT_NEAR(country->GetMinisterModifier(EXTRA_ARTILLERY), 0.9f, 1e-5f);
  Appoint(ArmamentMinister, 9);
  Appoint(MinisterOfIntelligence, 27);
  EXPECT_NEAR(country->GetMinisterModifier(TECH_INDUSTRY), 0.85f, 1e-5f);
  EXPECT_NEAR(country->GetMinisterModifier(TECH_GROUP_5), 0.95f, 1e-5f);
}

TEST_F(CountryGovernmentTest, DissentAndBelligerenceRates) {
  Appoint(HeadOfState, 68);
  Appoint(HeadOfGovernment, 72);
  EXPECT_NEAR(country->GetMinisterDissentModifier(), 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(country->GetWarBelligerenceRate(), -0.25f);
  Appoint(HeadOfState, 57);
  EXPECT_FLOAT_EQ(country->GetWarBelligerenceRate(), 0.2f);
  EXPECT_FLOAT_EQ(country->GetPeaceBelligerenceRate(), -0.5f);
}

TEST_F(CountryGovernmentTest, NoForeignMinisterNoDiplomaticBonus) {
  gCountryLinks.MinisterDiploBonus = [](int personality, int, bool, bool) {
    return static_cast<float>(personality);
  };
  Appoint(HeadOfState, 61);
  Appoint(HeadOfGovernment, 62);
  EXPECT_FLOAT_EQ(country->GetMinisterDiploBonus(DIPLO_INFLUENCE, false, false), 0.0f);
  Appoint(ForeignMinister, 7);
  EXPECT_FLOAT_EQ(country->GetMinisterDiploBonus(DIPLO_INFLUENCE, false, false),
                  7.0f + 61.0f + 62.0f);
  EXPECT_EQ(country->GetMinisterModifier(DIPLO_COUP, 99), 0.0f) << "no country 99";
  Make(3);
  EXPECT_NEAR(country->GetMinisterModifier(DIPLO_COUP, 3), 1.1f, 1e-5f);
  EXPECT_FLOAT_EQ(country->GetMinisterModifier(DIPLO_DECLARE_WAR, 3), 1.0f);
}

TEST_F(CountryGovernmentTest, AVacantPositionTakesARulingCabinetMinisterFirst) {
  gIdeology = 4;
  const DynamicID far = Minister(1, 0, 7, ChiefOfArmy, 0, true);    // distance 3, ruling cabinet
  const DynamicID near = Minister(2, 0, 4, ChiefOfArmy, 0, false);  // distance 0
  Offer(near, ChiefOfArmy);
  Offer(far, ChiefOfArmy);
  country->m_Dissent = 50.0f;
  country->UpdateGovernment(0.0f);
  EXPECT_EQ(country->m_Ministers[ChiefOfArmy], far);
  EXPECT_FLOAT_EQ(country->m_Dissent, 47.5f);
}

TEST_F(CountryGovernmentTest, AnUnfitButValidIncumbentStaysAgainstEqualCandidates) {
  gIdeology = 4;
  // A foreign minister two steps away may not hold the post (at most one step), but is valid.
  const DynamicID incumbent = Minister(1, 0, 6, ForeignMinister);
  const DynamicID equal = Minister(2, 0, 2, ForeignMinister);
  const DynamicID closer = Minister(3, 0, 5, ForeignMinister);
  country->m_Ministers[ForeignMinister] = incumbent;
  Offer(equal, ForeignMinister);
  country->UpdateGovernment(0.0f);
  EXPECT_EQ(country->m_Ministers[ForeignMinister], incumbent);
  Offer(closer, ForeignMinister);
  country->UpdateGovernment(0.0f);
  EXPECT_EQ(country->m_Ministers[ForeignMinister], closer);
  // The one replaced goes into the pool, so that it can come back.
  bool offered = false;
  for (auto it = country->m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next())
    offered = offered || it.Get()->minister == incumbent;
  EXPECT_TRUE(offered);
}

TEST_F(CountryGovernmentTest, WithAFloorTheFirstCandidateWithinItWins) {
  gIdeology = 4;
  const DynamicID first = Minister(1, 0, 7, ChiefOfNavy);
  const DynamicID second = Minister(2, 0, 4, ChiefOfNavy);
  const DynamicID dormant = Minister(3, 0, 4, ChiefOfNavy);
  Offer(dormant, ChiefOfNavy);
  Offer(first, ChiefOfNavy);
  Offer(second, ChiefOfNavy);
  country->m_DormantMinisters.AddTail(dormant);
  country->UpdateGovernment(4.0f);
  EXPECT_EQ(country->m_Ministers[ChiefOfNavy], first);
}

TEST_F(CountryGovernmentTest, WhoMayHoldAPosition) {
  const struct {
    int ideology, category, position;
    bool may;
  } cases[] = {
      {8, 7, HeadOfState, true}, {6, 7, HeadOfState, true},      {5, 7, HeadOfState, false},
      {1, 2, HeadOfState, true}, {3, 2, HeadOfState, true},      {4, 2, HeadOfState, false},
      {4, 6, HeadOfState, true}, {1, 3, HeadOfState, false},     {4, 1, ChiefOfArmy, false},
      {4, 7, ChiefOfArmy, true}, {4, 6, ForeignMinister, false}, {4, 5, ForeignMinister, true},
      {0, 3, ChiefOfAir, true},  {0, 4, ChiefOfAir, false},
  };
  for (const auto& c : cases) {
    gIdeology = c.ideology;
    const SMinisterFacts m{DynamicID(4712, 9), 0, c.category, 0, c.position, false};
    EXPECT_EQ(country->CanHaveMinisterQuick(m, c.position), c.may)
        << "ideology " << c.ideology << " category " << c.category << " position " << c.position;
  }
  // Not yet in office, or dormant.
  gIdeology = 4;
  SMinisterFacts later{DynamicID(4712, 9), 0, 4, 5000, ChiefOfArmy, false};
  EXPECT_FALSE(country->CanHaveMinisterQuick(later, ChiefOfArmy));
  later.startYear = 0;
  country->m_DormantMinisters.AddTail(later.id);
  EXPECT_FALSE(country->CanHaveMinisterQuick(later, ChiefOfArmy));
  country->m_DormantMinisters.RemoveAll();
  EXPECT_FALSE(country->CanHaveMinister(later, ChiefOfArmy)) << "not in the country's pool";
  Offer(later.id, ChiefOfArmy);
  EXPECT_TRUE(country->CanHaveMinister(later, ChiefOfArmy));
}

}  // namespace
