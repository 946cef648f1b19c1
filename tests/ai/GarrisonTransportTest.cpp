// The garrison and transport ministers on a small map: the loading zone of a province, the
// garrison priority of the capital, of an ignored province and of a province whose neighbour is
// a threat looked up again and again, afresh or from a kept weight, the foreign neighbours and
// their borders, counted again when the map or the owned provinces change, the threat of a
// claim, the readiness of a border for war, and the original owner of the armies both make.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"
#include "ai/TransportMinister.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "politics/Building.h"
#include "tests/military/UnitsFixture.h"

namespace {

class GarrisonTransportTest : public UnitsFixture {
 protected:
  static constexpr int kLake = 5, kCoast = 6;

  CVXCountry& MakeOwn() override {
    gCountryControl[1] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(1);
    return *CVXCountry::Get(1);
  }
  void SetUp() override {
    UnitsFixture::SetUp();
    ai_ = dynamic_cast<CVXAI*>(own_);
    ASSERT_NE(ai_, nullptr);
    // Roads everywhere: a province without them is no place for a garrison.
    for (int p : {kHome, kBorder, kEnemy, kCoast}) {
      roads_.push_back(std::make_unique<CBuilding>(PROJECT_INFRASTRUCTURE, p, 1.0f));
      P(p).SetBuilding(PROJECT_INFRASTRUCTURE, roads_.back().get());
    }
    own_->m_Capital = kHome;
    own_->m_ActingCapital = kHome;
  }
  void TearDown() override {
    for (int p : {kHome, kBorder, kEnemy, kCoast})
      P(p).SetBuilding(PROJECT_INFRASTRUCTURE, nullptr);
    UnitsFixture::TearDown();
  }
  // Home and border the country's, the enemy the foe's, the coast and the lake a third
  // country's; home links to the coast, the border to the coast and the lake.
  void ShareTheMap() {
    CVXCountry& third = Make(3);
    P(kHome).SetOwner(own_);
    P(kBorder).SetOwner(own_);
    P(kEnemy).SetOwner(foe_);
    P(kCoast).SetOwner(&third);
    P(kLake).SetOwner(&third);
    Link(kHome, kCoast);
    Link(kBorder, kCoast);
    Link(kBorder, kLake);
  }
  CVXAI* ai_ = nullptr;
  std::vector<std::unique_ptr<CBuilding>> roads_;
};

}  // namespace

TEST_F(GarrisonTransportTest, ALoadingZoneIsTheFirstOceanNeighbourOutsideTheLake) {
  P(kLake).SetTerrain(TERRAIN_OCEAN);
  P(kLake).SetGeography(AREA_LAKE, 0, 0, 0);
  Link(kCoast, kLake);
  EXPECT_EQ(CAITransportMinister::GetLoadZone(kCoast), 0) << "only a lake beside it";
  Link(kCoast, kSea);
  EXPECT_EQ(CAITransportMinister::GetLoadZone(kCoast), kSea);
  EXPECT_EQ(CAITransportMinister::GetLoadZone(kSea), 0) << "a sea province has none";
  EXPECT_EQ(CAITransportMinister::GetLoadZone(0), 0);
  EXPECT_EQ(CAITransportMinister::GetLoadZone(kHome), 0) << "no sea beside it";
}

TEST_F(GarrisonTransportTest, TheCapitalGetsItsPriorityUnlessIgnored) {
  CAIGarrisonMinister garrison(*ai_->GetKing());
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kHome)), 100.0f);
  EXPECT_FLOAT_EQ(P(kHome)._GarrisonPrio, 100.0f);
  own_->m_pPreferences->m_Garrison.m_Ignore.AddTail(kHome);
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kHome)), 0.0f);
  // A province with no passable link keeps what it had.
  P(kCoast)._GarrisonPrio = 7.0f;
  P(kCoast).AddNeighbor(Adjacent{kHome, CROSSING_IMPASSABLE, 0});
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kCoast)), 0.0f);
  EXPECT_FLOAT_EQ(P(kCoast)._GarrisonPrio, 7.0f);
}

TEST_F(GarrisonTransportTest, AThreatOfThirtyOverFourBordersCountsThirtyEightThenSixty) {
  CAIGarrisonMinister garrison(*ai_->GetKing());
  garrison.GetNeighborInfos().AddTail(new CNeighborInfo{2, 30.0f, 4, 0});
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 38.0f);
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 38.0f);
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 60.0f) << "every third look-up";
}

// A kept weight is weighed again with the look-ups counted as a fresh priority counts them: the
// border's threat of 30 over 4 borders weighs 2 * 4 + 30 = 38, and 2 * 30 = 60 at every third
// look-up, whichever way the priority is asked.
TEST_F(GarrisonTransportTest, AKeptWeightCountsEveryLookUpAsAFreshPriority) {
  CAIGarrisonMinister garrison(*ai_->GetKing());
  auto* record = new CNeighborInfo{2, 30.0f, 4, 0};
  garrison.GetNeighborInfos().AddTail(record);
  enum Ask { KEEP, AGAIN, FRESH };
  const struct {
    Ask ask;
    float expected;
  } cases[] = {{KEEP, 38.0f},  {AGAIN, 38.0f}, {AGAIN, 60.0f}, {FRESH, 38.0f},
               {AGAIN, 38.0f}, {FRESH, 60.0f}, {KEEP, 38.0f},  {AGAIN, 38.0f}};
  CAIGarrisonMinister::SProvinceWeight kept;
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(i++);
    P(kBorder)._GarrisonPrio = -1.0f;
    const float got = c.ask == KEEP    ? garrison.WeighProvince(&P(kBorder), &kept)
                      : c.ask == AGAIN ? garrison.WeighProvinceAgain(&P(kBorder), kept)
                                       : garrison.CalcProvincePrio(&P(kBorder));
    EXPECT_FLOAT_EQ(got, c.expected);
    EXPECT_FLOAT_EQ(P(kBorder)._GarrisonPrio, c.expected) << "kept on the province";
    EXPECT_EQ(record->nLookups, i);
  }
  // The kept weight is what the province was when it was kept: an ignored province weighs 0
  // afresh, and the kept weight, taken before, does not know it.
  own_->m_pPreferences->m_Garrison.m_Ignore.AddTail(kBorder);
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 0.0f);
  EXPECT_FLOAT_EQ(garrison.WeighProvinceAgain(&P(kBorder), kept), 38.0f);
  EXPECT_FLOAT_EQ(garrison.WeighProvince(&P(kBorder), &kept), 0.0f);
  EXPECT_FLOAT_EQ(garrison.WeighProvinceAgain(&P(kBorder), kept), 0.0f);
}

// The capital keeps its own worth; a province with no passable link is no weight at all and
// keeps what it had.
TEST_F(GarrisonTransportTest, AKeptWeightKeepsTheProvincesOwnWorth) {
  CAIGarrisonMinister garrison(*ai_->GetKing());
  CAIGarrisonMinister::SProvinceWeight kept;
  EXPECT_FLOAT_EQ(garrison.WeighProvince(&P(kHome), &kept), 100.0f);
  EXPECT_TRUE(kept.valid);
  P(kHome)._GarrisonPrio = 0.0f;
  EXPECT_FLOAT_EQ(garrison.WeighProvinceAgain(&P(kHome), kept), 100.0f);
  EXPECT_FLOAT_EQ(P(kHome)._GarrisonPrio, 100.0f);
  P(kCoast)._GarrisonPrio = 7.0f;
  P(kCoast).AddNeighbor(Adjacent{kHome, CROSSING_IMPASSABLE, 0});
  EXPECT_FLOAT_EQ(garrison.WeighProvince(&P(kCoast), &kept), 0.0f);
  EXPECT_FALSE(kept.valid);
  EXPECT_FLOAT_EQ(garrison.WeighProvinceAgain(&P(kCoast), kept), 0.0f);
  EXPECT_FLOAT_EQ(P(kCoast)._GarrisonPrio, 7.0f);
}

// Every passable border with a foreign owner is counted on that owner's one record, the records
// in the order their owners are first met; a second count starts anew.
TEST_F(GarrisonTransportTest, NeighboursAreListedOnceInTheOrderMetWithTheirBorders) {
  ShareTheMap();
  // Home: border (own), coast (3). Border: home (own), enemy (2), coast (3), lake (3), and an
  // impassable crossing to the enemy that is not counted.
  P(kBorder).AddNeighbor(Adjacent{kEnemy, CROSSING_IMPASSABLE, 0});
  CAIGarrisonMinister garrison(*ai_->GetKing());
  garrison.GetNeighborInfos().AddTail(new CNeighborInfo{2, 30.0f, 9, 0});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    garrison.FindNeighborProvs();
    const struct { int country, borders; } expected[] = {{3, 3}, {2, 1}};
    ASSERT_EQ(garrison.GetNeighborInfos().GetSize(), 2);
    int i = 0;
    for (auto it = garrison.GetNeighborInfos().Head(); !it.IsNone(); it = it.Next(), ++i) {
      EXPECT_EQ(it.Get()->nCountry, expected[i].country);
      EXPECT_EQ(it.Get()->nBorders, expected[i].borders);
      EXPECT_EQ(it.Get()->nLookups, 0);
    }
  }
}

TEST_F(GarrisonTransportTest, ABorderIsReadyForWarWhenThreeQuartersOfItAreHeld) {
  CAIGarrisonMinister garrison(*ai_->GetKing());
  own_->GetControlledProvinces().AddTail(kHome);
  own_->GetControlledProvinces().AddTail(kBorder);
  P(kEnemy).SetOwner(foe_);
  EXPECT_FALSE(garrison.AreWeReadyForWarWith(2)) << "the one border province stands empty";
  Stand<TestArmy>(own_, kBorder);
  EXPECT_TRUE(garrison.AreWeReadyForWarWith(2));
  Make(3);
  EXPECT_TRUE(garrison.AreWeReadyForWarWith(3)) << "no common border";
}

// An army the garrison or transport minister makes for a province of another country's people
// is that country's by origin; one made for the minister's own country, and the armies the
// country had, stay its own.
TEST_F(GarrisonTransportTest, ANewArmyForAnotherCountryTakesItAsOriginalOwner) {
  CVXLandUnit& standing = Stand<CVXLandUnit>(own_, kHome);
  CAIGarrisonMinister garrison(*ai_->GetKing());
  CAITransportMinister transport(*ai_->GetKing());
  const struct {
    const char* who;
    std::function<DynamicID(CVXCountry*)> make;
  } makers[] = {
      {"garrison", [&](CVXCountry* owner) { return garrison.CreateNewArmy(kHome, owner); }},
      {"transport", [&](CVXCountry* owner) { return transport.CreateNewArmy(kHome, owner); }},
  };
  for (const auto& maker : makers) {
    SCOPED_TRACE(maker.who);
    auto* lent = dynamic_cast<CVXLandUnit*>(own_->GetUnit(maker.make(foe_)));
    ASSERT_NE(lent, nullptr);
    ASSERT_NE(lent->GetOriginalOwner(), nullptr);
    EXPECT_EQ(lent->GetOriginalOwner()->GetCountryID(), foe_->GetCountryID());
    auto* kept = dynamic_cast<CVXLandUnit*>(own_->GetUnit(maker.make(own_)));
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->GetOriginalOwner(), foe_);
    EXPECT_EQ(standing.GetOriginalOwner(), own_) << "an army the country had";
  }
}

namespace {

// The records of the garrison's neighbours as (country, borders), in their order.
std::vector<std::pair<int, int>> Borders(CAIGarrisonMinister& garrison) {
  std::vector<std::pair<int, int>> borders;
  for (auto it = garrison.GetNeighborInfos().Head(); !it.IsNone(); it = it.Next())
    borders.emplace_back(it.Get()->nCountry, it.Get()->nBorders);
  return borders;
}

}  // namespace

// The borders counted are kept while no province changes owner or neighbours and the country
// owns the same provinces; the threats are weighed afresh at every count.
TEST_F(GarrisonTransportTest, BordersAreCountedAgainWhenTheOwnersOrTheOwnedProvincesChange) {
  ShareTheMap();
  // Home: border, coast (3). Border: home, enemy (2), coast (3), lake (3).
  CAIGarrisonMinister garrison(*ai_->GetKing());
  using Counts = std::vector<std::pair<int, int>>;
  garrison.FindNeighborProvs();
  EXPECT_EQ(Borders(garrison), (Counts{{3, 3}, {2, 1}}));
  // A wish of the preferences changes the threat, not the map.
  auto* shunned = new VLTCountryValue{2, -1};
  own_->m_pPreferences->m_Garrison.m_CountryPriorities.AddTail(shunned);
  garrison.FindNeighborProvs();
  EXPECT_EQ(Borders(garrison), (Counts{{3, 3}, {2, 1}}));
  EXPECT_FLOAT_EQ(garrison.GetNeighborInfos().Tail().Get()->fThreatLevel, -1.0f);
  shunned->value = 0;
  // The owned list changed by hand, with no owner changed: the border alone, then the border
  // before home.
  own_->GetOwnedProvinces().Remove(kHome);
  garrison.FindNeighborProvs();
  EXPECT_EQ(Borders(garrison), (Counts{{2, 1}, {3, 2}}));
  own_->GetOwnedProvinces().AddTail(kHome);
  garrison.FindNeighborProvs();
  EXPECT_EQ(Borders(garrison), (Counts{{2, 1}, {3, 3}}));
  // The lake goes to the enemy: border: enemy (2), coast (3), lake (2); home: coast (3).
  P(kLake).SetOwner(foe_);
  garrison.FindNeighborProvs();
  EXPECT_EQ(Borders(garrison), (Counts{{2, 2}, {3, 2}}));
}

// A province finds its neighbour's record by the country: a threat of 300 over one border weighs
// 2 * 1 + 300 = 302 at every look-up (every third weighs the threat alone only under 50). Once
// the list is handed out, the first record of the country with a threat counts: 2 * 5 + 40 = 50.
TEST_F(GarrisonTransportTest, AProvinceWeighsTheFirstRecordOfItsNeighboursCountry) {
  P(kHome).SetOwner(own_);
  P(kBorder).SetOwner(own_);
  P(kEnemy).SetOwner(foe_);
  auto* feared = new VLTCountryValue{2, 300};
  own_->m_pPreferences->m_Garrison.m_CountryPriorities.AddTail(feared);
  CAIGarrisonMinister garrison(*ai_->GetKing());
  garrison.FindNeighborProvs();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 302.0f);
  CList<CNeighborInfo*>& records = garrison.GetNeighborInfos();
  ASSERT_EQ(records.GetSize(), 1);
  EXPECT_EQ(records.Head().Get()->nLookups, 3);
  records.AddHead(new CNeighborInfo{2, 0.0f, 5, 0});
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 302.0f) << "no threat: passed over";
  records.AddHead(new CNeighborInfo{2, 40.0f, 5, 0});
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 50.0f);
  // Counted again, the one record of the country weighs as before; a threat under none is none.
  garrison.FindNeighborProvs();
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 302.0f);
  feared->value = -1;
  garrison.FindNeighborProvs();
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 0.0f);
}

// A country without an alliance fears a computer neighbour that owns none of its people's
// provinces not at all, and by the claim's threat of 100 one whose people live in a province it
// owns; a number that is no province is owned by nobody.
TEST_F(GarrisonTransportTest, ANeighbourIsFearedForTheProvincesOfItsPeopleTheCountryOwns) {
  gCountryControl[3] = CONTROL_COMPUTER;
  CVXCountry::ConstructCountry(3);
  CVXCountry* claimant = CVXCountry::Get(3);
  ASSERT_NE(claimant, nullptr);
  ASSERT_TRUE(claimant->IsAI());
  ASSERT_EQ(own_->m_pAlliance, nullptr);
  CAIGarrisonMinister garrison(*ai_->GetKing());
  P(kCoast).SetOwner(own_);
  claimant->GetNationalProvinces().AddTail(MAP_PROVINCE_SLOTS + 5);
  claimant->GetNationalProvinces().AddTail(kLake);
  EXPECT_FLOAT_EQ(garrison.GetThreatLevel(claimant), 0.0f);
  claimant->GetNationalProvinces().AddTail(kCoast);
  EXPECT_FLOAT_EQ(garrison.GetThreatLevel(claimant), 100.0f);
}

// The deployment's rounding takes halves away from zero, as std::lround does.
TEST(GarrisonRound, HalvesGoAwayFromZero) {
  const struct {
    float x;
    int expected;
  } cases[] = {{0.0f, 0},
               {-0.0f, 0},
               {0.5f, 1},
               {-0.5f, -1},
               {1.5f, 2},
               {2.5f, 3},
               {-2.5f, -3},
               {3.7f, 4},
               {-3.7f, -4},
               {0.49999997f, 0},
               {-0.49999997f, 0},
               {1.4999999f, 1},
               {12.5f, 13},
               {7.0f, 7},
               {1e-30f, 0},
               {-1e-30f, 0},
               {123456.5f, 123457},
               {-123456.5f, -123457},
               {16777215.0f, 16777215}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(CAIGarrisonMinister::Round(c.x), c.expected);
    EXPECT_EQ(CAIGarrisonMinister::Round(c.x), static_cast<int>(std::lround(c.x)));
  }
}

// Counted again with nothing changed, the records start their look-ups afresh and take the
// threat as it is now: a threat of 30 over one border weighs 2 * 1 + 30 = 32 and 2 * 30 = 60 at
// every third look-up; one of 40 weighs 42.
TEST_F(GarrisonTransportTest, RecordsCountedAgainStartTheirLookUpsAfreshWithTheThreatOfNow) {
  P(kHome).SetOwner(own_);
  P(kBorder).SetOwner(own_);
  P(kEnemy).SetOwner(foe_);
  CVXGarrisonPrefs& g = own_->m_pPreferences->m_Garrison;
  g.m_nHumanBorder = 0;
  g.m_nUnstableBorder = 0;
  auto* feared = new VLTCountryValue{2, 30};
  g.m_CountryPriorities.AddTail(feared);
  CAIGarrisonMinister garrison(*ai_->GetKing());
  garrison.FindNeighborProvs();
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 32.0f);
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 32.0f);
  garrison.FindNeighborProvs();
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 32.0f) << "the first look-up again";
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 32.0f);
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 60.0f);
  feared->value = 40;
  garrison.FindNeighborProvs();
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(kBorder)), 42.0f);
}
