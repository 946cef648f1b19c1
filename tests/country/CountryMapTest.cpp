// Tests of the country on the map: capital and substitute capital, distances, travel times, the
// home area, access and the survey of its provinces, on the map tests' small world.
#include <cmath>
#include <ostream>
#include <vector>

#include "../map/MapFixture.h"
#include "map/SlotOwners.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "politics/Alliance.h"
#include "politics/Building.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"

namespace {

using namespace fx;

class CountryMapTest : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    saved_ = gWorldLinks;
  }
  void TearDown() override {
    gWorldLinks = saved_;
    MapWorld::TearDown();
  }
  static void At(int province, int x, int y) {
    P(province).SetPoints(CMapPoint{x, y}, CMapPoint{x, y});
  }
  CWorldLinks saved_;
};

TEST_F(CountryMapTest, TheMapDistanceWrapsAroundTheWorld) {
  At(A1, 100, 500);
  At(B3, 20100, 500);
  At(B4, 100, 3500);
  EXPECT_NEAR(CVXCountry::GetDistance(A1, B3), 9952.0f / 100.0f * 0.66f, 1e-3f);
  EXPECT_NEAR(CVXCountry::GetDistance(B3, A1), 9952.0f / 100.0f * 0.66f, 1e-3f);
  EXPECT_NEAR(CVXCountry::GetDistance(A1, B4), 3000.0f / 100.0f * 0.66f, 1e-3f);
  EXPECT_EQ(CVXCountry::GetDistance(A1, A1), 0.0f);
  EXPECT_EQ(CVXCountry::GetDistance(A1, 9999), 0.0f) << "no province, no distance";
  // Travel time: 19.8 map units at speed 10 are 1425.6 hours, whole hours kept.
  const CDate time = C(1)->GetMovementTime(A1, B4, 10);
  EXPECT_EQ(time.GetHours(), 1425);
}

TEST_F(CountryMapTest, CapitalsAndTheSubstituteCapital) {
  CVXCountry* three = C(3);
  three->SetCapital();
  EXPECT_EQ(three->m_Capital, 399) << "a country without provinces";
  EXPECT_EQ(three->m_ActingCapital, 399);

  CVXCountry* one = C(1);
  one->m_Capital = A1;
  one->SetCapital();
  EXPECT_EQ(one->m_ActingCapital, A1);
  EXPECT_FALSE(one->UpdateCapital()) << "the capital is held";
  // The capital falls; the acting capital, the best controlled province, takes over.
  At(A1, 0, 0);
  At(A2, 100, 0);
  At(ISLAND, 5000, 0);
  one->m_NationalProvinces.AddTail(ISLAND);
  Hold(A1, 1, 2);
  EXPECT_TRUE(one->UpdateCapital());
  EXPECT_EQ(one->m_ActingCapital, ISLAND) << "a national province scores 100 more";
  EXPECT_EQ(one->GetActingCapital(), ISLAND);
  // While the acting capital is held, nothing changes; when it falls too, a new one is chosen.
  EXPECT_FALSE(one->UpdateCapital());
  Hold(ISLAND, 1, 2);
  EXPECT_TRUE(one->UpdateCapital());
  EXPECT_EQ(one->m_ActingCapital, A2);
  // With the capital back the capital is the acting one.
  Hold(A1, 1, 1);
  EXPECT_EQ(one->GetActingCapital(), A1);
  EXPECT_EQ(one->GetCapitalProvince(), &P(A1));
  // The rebels are no real country: nothing is looked for.
  EXPECT_FALSE(MakeCountry(REBEL_COUNTRY)->UpdateCapital());
}

TEST_F(CountryMapTest, CapitalDistances) {
  At(A1, 0, 0);
  At(B3, 0, 1000);
  C(1)->m_Capital = A1;
  C(2)->m_Capital = B3;
  C(1)->CalculateDistances();
  EXPECT_NEAR(C(1)->m_CapitalDistances[2], 6.6f, 1e-4f);
  EXPECT_EQ(C(1)->m_CapitalDistances[3], 9999.0f) << "no capital";
  EXPECT_EQ(C(1)->m_CapitalDistances[50], 9999.0f) << "no country";
  EXPECT_EQ(C(1)->m_CapitalDistances[1], 0.0f);
}

TEST_F(CountryMapTest, TheNextBombFollowsTheReactor) {
  CVXCountry* one = C(1);
  CDate bomb{};
  bomb.year = 1940;
  one->m_NextNuke = bomb;
  one->m_bABombProduction = true;
  P(A2).SetBuilding(PROJECT_NUCLEAR_REACTOR, new CBuilding(PROJECT_NUCLEAR_REACTOR, A2, 10.0f));
  EXPECT_EQ(one->GetNuclearCapacity(), 10);
  EXPECT_EQ(one->GetNextNuke().GetHours() - bomb.GetHours(), 80 * 24);
  one->m_bDoubleNukeProd = true;
  EXPECT_EQ(one->GetNextNuke().GetHours() - bomb.GetHours(), 40 * 24);
  P(A2).GetBuilding(PROJECT_NUCLEAR_REACTOR)->SetSize(5.0f);
  EXPECT_EQ(one->GetNextNuke().GetHours(), 0);
  EXPECT_EQ(one->GetRocketCapacity(), 0);
}

TEST_F(CountryMapTest, TheSurveyFindsNeighboursBordersAndClaims) {
  CVXCountry* one = C(1);
  CVXCountry* two = C(2);
  one->m_NationalProvinces.AddTail(B4);
  one->m_Claims[3] = true;  // cleared by the survey
  one->RefreshKnowledge();
  EXPECT_TRUE(one->m_Claims[2]) << "country 2 owns one of its national provinces";
  EXPECT_FALSE(one->m_Claims[3]);
  // A2's usable neighbours: A1 (own) and B3 across the river (usable: it comes before the lake).
  EXPECT_TRUE(one->m_Neighbours[2]);
  EXPECT_FLOAT_EQ(one->m_BorderShares[2], 1.0f);
  two->RefreshKnowledge();
  EXPECT_TRUE(two->m_Neighbours[1]);
  EXPECT_FALSE(two->m_Neighbours[0]);
  EXPECT_FLOAT_EQ(two->m_BorderShares[1], 1.0f);
}

// The claims are the owners of the national provinces that others hold, read from the slots'
// table: its own, an unowned province and a number that is no slot claim nothing, and a province
// that changed hands moves the claim to its new owner.
TEST_F(CountryMapTest, TheSurveysClaimsFollowTheNationalProvincesHolders) {
  CVXCountry* one = C(1);
  for (int id : {A1, B4, EMPTY, 99999, -1}) one->m_NationalProvinces.AddTail(id);
  struct Case {
    int b4Owner;  // 0: nobody
    bool claims[4];
  };
  const Case cases[] = {
      {2, {false, false, true, false}},
      {3, {false, false, false, true}},
      {1, {false, false, false, false}},
      {0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    P(B4).SetOwner(c.b4Owner ? C(c.b4Owner) : nullptr);
    one->RefreshKnowledge();
    for (int id = 0; id < 4; ++id)
      EXPECT_EQ(one->m_Claims[id], c.claims[id]) << "B4 owned by " << c.b4Owner << ", claim " << id;
    for (int id = 4; id < COUNTRY_COUNT; ++id) EXPECT_FALSE(one->m_Claims[id]) << id;
  }
}

// The survey reads the neighbours' owners from the slots' compact table: it names every slot's
// owner, also after provinces changed hands, and nobody for a number that is no slot.
TEST_F(CountryMapTest, TheSlotsTableOfOwnersFollowsEveryChangeOfHands) {
  const auto sameAsProvinces = [] {
    for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id)
      if (SlotOwner(id) != P(id).GetOwner()) return false;
    return true;
  };
  EXPECT_TRUE(sameAsProvinces());
  P(B3).SetOwner(C(1));
  P(A1).SetOwner(nullptr);
  EXPECT_TRUE(sameAsProvinces());
  EXPECT_EQ(SlotOwner(B3), C(1));
  EXPECT_EQ(SlotOwner(A1), nullptr);
  // At the start of a game a province without an owner takes its controller for one.
  P(A1).InitController(C(2));
  P(A1).HandleGameStarted();
  EXPECT_EQ(SlotOwner(A1), C(2));
  EXPECT_TRUE(sameAsProvinces());
  // A province's data made new for a new game leaves it without an owner.
  P(ISLAND).InitData();
  EXPECT_EQ(SlotOwner(ISLAND), nullptr);
  EXPECT_TRUE(sameAsProvinces());
  EXPECT_EQ(SlotOwner(-1), nullptr);
  EXPECT_EQ(SlotOwner(MAP_PROVINCE_SLOTS), nullptr);
}

TEST_F(CountryMapTest, HomeProvincesOfFriendsButNotOfEnemies) {
  CVXOwnerArea::InitAllOwnerAreas();
  C(1)->m_Capital = A1;
  C(2)->m_Capital = B3;
  EXPECT_TRUE(C(1)->IsHomeProvince(P(A2)));
  EXPECT_FALSE(C(1)->IsHomeProvince(P(ISLAND))) << "another land area";
  EXPECT_TRUE(C(1)->IsHomeProvince(P(B4))) << "the home area of a country it is not at war with";
  SetWar(1, 2, true);
  EXPECT_FALSE(C(1)->IsHomeProvince(P(B4)));
}

TEST_F(CountryMapTest, AccessToProvinces) {
  EXPECT_TRUE(C(1)->HaveAccess(P(A1), false)) << "its own";
  EXPECT_FALSE(C(1)->HaveAccess(P(B3), false));
  C(1)->m_pDiplomacy->GetRelation(2)->SetAccess(true);
  EXPECT_TRUE(C(1)->HaveAccess(P(B3), false)) << "military access";
  C(1)->m_pDiplomacy->GetRelation(2)->SetAccess(false);
  C(2)->m_pDiplomacy->m_Master = 1;
  EXPECT_TRUE(C(1)->HaveAccess(P(B3), false)) << "its puppet's";
  C(2)->m_pDiplomacy->m_Master = 0;
  EXPECT_TRUE(C(1)->HaveAccess(P(SEA_ATL1), false)) << "open sea";
  EXPECT_TRUE(C(1)->IsControlling(A1));
  EXPECT_FALSE(C(1)->IsControlling(B3));
  EXPECT_TRUE(C(2)->IsOwning(B4));
  EXPECT_FALSE(C(2)->IsOwning(5000));
}

// Country 1 holds A1 (its capital) and EMPTY; country 2 holds A2, B3 and B4 between them, so
// EMPTY is cut off from the capital by country 2's land area.
class CutOffSupplyTest : public CountryMapTest {
 protected:
  void SetUp() override {
    CountryMapTest::SetUp();
    Hold(A2, 2, 2);
    Hold(EMPTY, 1, 1);
    C(1)->m_Capital = A1;
    C(2)->m_Capital = B3;
    C(1)->SetCapital();
    C(2)->SetCapital();
    CVXOwnerArea::InitAllOwnerAreas();
  }
  static int Supplier(int province, CVXCountry* forCountry = nullptr, int callee = 1) {
    CList<CVXLandArea*> visited;
    return C(callee)->CalcSupplierProvince(P(province), visited, forCountry);
  }
};

TEST_F(CutOffSupplyTest, ACutOffAreaIsSuppliedThroughItsNeighbours) {
  struct Case {
    const char* what;
    bool allied, puppet, access;
    float supplies;  // in EMPTY itself
    int supplier;
  };
  // Allied or puppet neighbours pass on their own capital; military access lets the search go on
  // through the neighbour to the own capital's area; with neither the area supplies itself (its
  // supply province, the only province); a local stockpile comes first.
  const Case cases[] = {
      {"allied neighbour", true, false, false, 0.0f, B3},
      {"puppet neighbour", false, true, false, 0.0f, B3},
      {"access through the neighbour", false, false, true, 0.0f, A1},
      {"no way out", false, false, false, 0.0f, EMPTY},
      {"own stockpile first", true, false, false, 5.0f, EMPTY},
  };
  CVXAlliance alliance;
  for (const Case& c : cases) {
    C(1)->m_pAlliance = c.allied ? &alliance : nullptr;
    C(2)->m_pAlliance = c.allied ? &alliance : nullptr;
    C(2)->m_pDiplomacy->m_Master = c.puppet ? 1 : 0;
    C(1)->m_pDiplomacy->GetRelation(2)->SetAccess(c.access);
    P(EMPTY).SetPool(CProvince::POOL_SUPPLIES, c.supplies);
    EXPECT_EQ(Supplier(EMPTY), c.supplier) << c.what;
  }
  C(1)->m_pAlliance = C(2)->m_pAlliance = nullptr;
}

TEST_F(CutOffSupplyTest, TheHomeAreaAndForeignProvinces) {
  EXPECT_EQ(Supplier(A1), A1) << "the home area: the acting capital";
  // A province another country controls: its area's supply province for the callee itself,
  // nothing when asked for someone else.
  const int port = P(B3).GetOwnerArea()->GetPortProvince();
  EXPECT_GT(port, 0);
  EXPECT_EQ(Supplier(B3), port);
  EXPECT_EQ(Supplier(B3, C(3)), 0);
  // An area already searched gives nothing.
  CList<CVXLandArea*> visited;
  visited.AddTail(P(EMPTY).GetOwnerArea()->GetLandArea());
  EXPECT_EQ(C(1)->CalcSupplierProvince(P(EMPTY), visited, nullptr), 0);
  // A province without controller gives nothing.
  EXPECT_EQ(Supplier(SEA_ATL1), 0);
}

TEST_F(CutOffSupplyTest, AreasAreLinkedOverLandTheCountryMayEnter) {
  EXPECT_TRUE(C(1)->HaveAreaPath(A1, A1)) << "one area";
  EXPECT_FALSE(C(1)->HaveAreaPath(A1, EMPTY)) << "country 2's area is closed";
  C(1)->m_pDiplomacy->GetRelation(2)->SetAccess(true);
  EXPECT_TRUE(C(1)->HaveAreaPath(A1, EMPTY)) << "through country 2 with access";
  EXPECT_TRUE(C(1)->HaveAreaPath(EMPTY, A1));
  EXPECT_FALSE(C(1)->HaveAreaPath(A1, ISLAND)) << "no land way to the island";
  EXPECT_FALSE(C(1)->HaveAreaPath(A1, SEA_ATL1)) << "sea provinces lie in no land area";
}

TEST_F(CountryMapTest, RedeploymentWithoutTransportCapacityTakesTwentyTimesTheBaseDays) {
  // An army of two divisions at A1.
  CVXLandUnit army;
  army.SetLocation(A1);
  for (int i = 0; i < 2; ++i) army.AddTail(new CLandDivision);
  At(A1, 0, 0);
  At(B4, 0, 1000);
  CVXCountry* one = C(1);
  CVXUnit* unit = &army;
  const float base = 6.6f * 0.6f + 8.0f;  // 11.96 days
  one->m_TransportCapacity = 0;
  EXPECT_EQ(one->CalcRedepDays(unit, B4), static_cast<int>(std::round(base / 0.05f / 0.5f)));
  one->m_TransportCapacity = 100;
  EXPECT_EQ(one->CalcRedepDays(unit, B4), static_cast<int>(std::round(base / 1.0f / 0.5f)));
  EXPECT_EQ(one->CalcRedepDays(nullptr, B4), 0);
}

// The hourly survey is kept while nothing it reads changes, and made again after each change of
// what it reads. The world of each case: country 1 holds A1 and A2 (one area) and ISLAND (a port
// on SEA_ATL2, continent 5), its capital A1 and its acting capital ISLAND, B4 its national
// province; country 2 holds B3 and B4, country 3 EMPTY. So it borders country 2 only (A2 by
// B3), claims from country 2, counts no port (ISLAND lies in neither the acting capital's area
// nor the capital's continent) and one coastal province of three.
struct KeptSurveyCase {
  const char* what;
  void (*change)();
  bool (*holds)(const CVXCountry& c);
};

void PrintTo(const KeptSurveyCase& c, std::ostream* out) { *out << c.what; }

class CountryKeptSurveyTest : public CountryMapTest,
                              public ::testing::WithParamInterface<KeptSurveyCase> {
 public:
  static std::vector<KeptSurveyCase> Cases() {
    return {
        {"nothing changes: a mark left in the results stays", [] { C(1)->m_Neighbours[3] = true; },
         [](const CVXCountry& c) { return c.m_Neighbours[3] && c.m_Neighbours[2]; }},
        {"a neighbour province changes hands", [] { P(B3).SetOwner(C(3)); },
         [](const CVXCountry& c) {
           return c.m_Neighbours[3] && !c.m_Neighbours[2] && c.m_BorderShares[3] == 1.0f;
         }},
        {"an own province leaves", [] { P(A2).SetOwner(nullptr); },
         [](const CVXCountry& c) { return !c.m_Neighbours[2] && c.m_CoastalShare == 0.5f; }},
        {"an air base is built",
         [] { P(A1).SetBuilding(PROJECT_AIR_BASE, new CBuilding(PROJECT_AIR_BASE, A1, 1.0f)); },
         [](const CVXCountry& c) { return c.m_AirBaseCount == 1 && c.m_NavalBaseCount == 0; }},
        {"a naval base is built",
         [] { P(A1).SetBuilding(PROJECT_NAVAL_BASE, new CBuilding(PROJECT_NAVAL_BASE, A1, 1.0f)); },
         [](const CVXCountry& c) { return c.m_NavalBaseCount == 1 && c.m_AirBaseCount == 0; }},
        {"a national province is added",
         [] {
           CVXProvEvent add(_CVXEVT_ADD_CORE_, CVXID(ID_COUNTRY, 1));
           add.GetBlock()->province = EMPTY;
           C(1)->handleAddCore(&add);
         },
         [](const CVXCountry& c) { return c.m_Claims[3] && c.m_Claims[2]; }},
        {"a national province is removed",
         [] {
           CVXProvEvent remove(_CVXEVT_REMOVE_CORE_, CVXID(ID_COUNTRY, 1));
           remove.GetBlock()->province = B4;
           C(1)->handleRemoveCore(&remove);
         },
         [](const CVXCountry& c) { return !c.m_Claims[2]; }},
        {"the capital moves", [] { C(1)->m_Capital = ISLAND; },
         [](const CVXCountry& c) { return c.m_PortCount == 1; }},
        {"the capital falls: the acting capital takes over", [] { P(A1).InitController(C(2)); },
         [](const CVXCountry& c) { return c.m_PortCount == 1; }},
        {"a province joins the acting capital's area",
         [] { P(ISLAND).SetOwnerArea(P(A1).GetOwnerArea()); },
         [](const CVXCountry& c) { return c.m_PortCount == 1; }},
        {"a province moves to the capital's continent", [] { P(ISLAND).SetGeography(3, 3, 3, 3); },
         [](const CVXCountry& c) { return c.m_PortCount == 1; }},
        {"a port opens", [] { P(A1).SetPortData(true, SEA_ATL1); },
         [](const CVXCountry& c) { return c.m_PortCount == 1 && c.m_CoastalShare == 2.0f / 3.0f; }},
        {"the port's sea zone turns to land", [] { P(SEA_ATL2).SetTerrain(TERRAIN_PLAINS); },
         [](const CVXCountry& c) { return c.m_CoastalShare == 0.0f; }},
        {"a new neighbour record", [] { P(ISLAND).AddNeighbor(N(EMPTY)); },
         [](const CVXCountry& c) {
           return c.m_Neighbours[3] && c.m_BorderShares[3] == 0.5f && c.m_BorderShares[2] == 0.5f;
         }},
    };
  }
};

TEST_P(CountryKeptSurveyTest, IsMadeAgainAfterEachChangeOfWhatItReads) {
  Hold(EMPTY, 3, 3);
  P(ISLAND).SetPortData(true, SEA_ATL2);
  P(ISLAND).SetGeography(3, 3, 5, 3);
  CVXOwnerArea::InitAllOwnerAreas();
  CVXCountry* one = C(1);
  one->m_Capital = A1;
  one->m_ActingCapital = ISLAND;
  one->m_NationalProvinces.AddTail(B4);
  one->RefreshKnowledgeWhenChanged();
  ASSERT_TRUE(one->m_Neighbours[2]);
  ASSERT_FALSE(one->m_Neighbours[3]);
  ASSERT_EQ(one->m_BorderShares[2], 1.0f);
  ASSERT_TRUE(one->m_Claims[2]);
  ASSERT_FALSE(one->m_Claims[3]);
  ASSERT_EQ(one->m_PortCount, 0);
  ASSERT_EQ(one->m_NavalBaseCount, 0);
  ASSERT_EQ(one->m_AirBaseCount, 0);
  ASSERT_EQ(one->m_CoastalShare, 1.0f / 3.0f);
  CVXOwnerArea* islandArea = P(ISLAND).GetOwnerArea();
  GetParam().change();
  one->RefreshKnowledgeWhenChanged();
  EXPECT_TRUE(GetParam().holds(*one)) << GetParam().what;
  // The areas are freed through their own lists of provinces: ISLAND goes back to its own.
  P(ISLAND).SetOwnerArea(islandArea);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountryKeptSurveyTest,
                         ::testing::ValuesIn(CountryKeptSurveyTest::Cases()));

}  // namespace
