// Province buildings: the keywords and names of the kinds, the objects a slot gets, the roll-over
// text, and the air bases' usage, planned use and provinces by distance.
#include <cmath>
#include <cstdint>
#include <string>

#include "PoliticsTestSupport.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "politics/Building.h"
#include "session/WorldLinks.h"

namespace {

class BuildingTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    savedLinks_ = gWorldLinks;
    CGameMapProvince::AllocateProvinces();
  }
  void TearDown() override {
    CGameMapProvince::FreeProvinces();
    gWorldLinks = savedLinks_;
    PoliticsTest::TearDown();
  }
  // Province i stands 5 (i - 1) pixels east of province 1 (less than half the map's width: no
  // wrapping): 100 x distance = 3.3 (i - 1).
  static void LineUpProvincesEastward() {
    for (int id = 1; id <= CAirBase::kProvinces; ++id)
      CProvince::GetProvince(id)->SetPoints(CMapPoint{5 * (id - 1), 0}, CMapPoint{0, 0});
  }

 private:
  CWorldLinks savedLinks_;
};

TEST_F(BuildingTest, KindsKeywordsAndNames) {
  AddTexts({{"VLTPP_COASTAL", "Coastal fort"}, {"VLTPP_RADAR_STATION", "Radar station"}});
  const struct {
    int kind;
    uint32_t keyword;
  } kinds[] = {{1, KW_IC},          {2, KW_COASTALFORT},   {3, KW_LANDFORT},
               {4, KW_ANTI_AIR},    {5, KW_INFRA},         {6, KW_AIR_BASE},
               {7, KW_NAVAL_BASE},  {8, KW_RADAR_STATION}, {9, KW_NUCLEAR_REACTOR},
               {10, KW_ROCKET_TEST}};
  for (const auto& k : kinds) {
    EXPECT_EQ(CBuilding::FindType(k.keyword), k.kind);
    EXPECT_EQ(CBuilding::GetToken(k.kind), k.keyword);
  }
  EXPECT_EQ(CBuilding::FindType(KW_COASTAL_FORT), PROJECT_NONE) << "a production keyword";
  EXPECT_EQ(CBuilding::GetToken(0), static_cast<uint32_t>(KW_NONE));
  EXPECT_EQ(CBuilding::GetToken(11), static_cast<uint32_t>(KW_NONE));
  EXPECT_STREQ(CBuilding::GetName(2), "Coastal fort");
  EXPECT_STREQ(CBuilding::GetName(8), "Radar station");
  EXPECT_STREQ(CBuilding::GetName(0), "");
  EXPECT_STREQ(CBuilding::GetName(11), "");
}

TEST_F(BuildingTest, ASlotGetsABaseOfItsKind) {
  for (int kind = 1; kind < PROJECT_COUNT; ++kind) {
    CBuilding* building = CBuilding::Make(kind, 17);
    EXPECT_EQ(building->GetKind(), kind);
    EXPECT_EQ(building->GetLocation(), 17);
    EXPECT_EQ(building->GetSize(), 0.0f);
    EXPECT_EQ(building->IsAirBase(), kind == PROJECT_AIR_BASE) << kind;
    EXPECT_EQ(building->IsNavalBase(), kind == PROJECT_NAVAL_BASE) << kind;
    EXPECT_EQ(dynamic_cast<CAirBase*>(building) != nullptr, kind == PROJECT_AIR_BASE);
    EXPECT_EQ(dynamic_cast<CNavalBase*>(building) != nullptr, kind == PROJECT_NAVAL_BASE);
    delete building;
  }
}

TEST_F(BuildingTest, TheKeptCurrentSizeIsTheBuildingsOwnAfterEveryChange) {
  // Buildings made, written, asked where they stand or elsewhere and deleted in a fixed random
  // order; the kept answer must be the building's own current size every time.
  constexpr int kSlots = 12;
  constexpr int kLocations[] = {0, 5, 17, 17, 17, 40, 2607, 2608, -3, 5, 40, 17};
  CBuilding* slots[kSlots] = {};
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 4000; ++step) {
    const int s = static_cast<int>(next(kSlots));
    CBuilding*& building = slots[s];
    const int action = static_cast<int>(next(5));
    if (building == nullptr || action == 0) {
      delete building;
      const int kind = 1 + static_cast<int>(next(3));  // industry, coastal and land forts
      building = next(2) == 0 ? CBuilding::Make(kind, kLocations[s])
                              : new CBuilding(static_cast<VLTProvinceProject>(kind), kLocations[s],
                                              static_cast<float>(next(100)));
    } else if (action == 1) {
      building->SetCurrentSize(static_cast<float>(next(1000)) / 10.0f);
    } else {
      // Asked mostly where it was made, sometimes where another building stands.
      const int at = action == 2 ? kLocations[next(kSlots)] : building->GetLocation();
      ASSERT_EQ(CBuilding::CurrentSizeAt(*building, at), building->GetCurrentSize()) << step;
    }
  }
  for (CBuilding* building : slots) delete building;
  // A new building where an asked one was deleted answers for itself.
  CBuilding* first = new CBuilding(PROJECT_LAND_FORT, 17, 3.0f);
  EXPECT_EQ(CBuilding::CurrentSizeAt(*first, 17), 3.0f);
  delete first;
  CBuilding* second = new CBuilding(PROJECT_LAND_FORT, 17, 6.0f);
  EXPECT_EQ(CBuilding::CurrentSizeAt(*second, 17), 6.0f);
  second->SetCurrentSize(1.5f);
  EXPECT_EQ(CBuilding::CurrentSizeAt(*second, 17), 1.5f);
  delete second;
  EXPECT_EQ(CBuilding::CurrentSizeAt(CBuilding::_Empty, 17), 0.0f);
}

TEST_F(BuildingTest, TheRolloverTextShowsTheLevels) {
  AddTexts({{"VLTPP_LAND", "Land fort"}, {"VLTPP_AA", "Anti-air"}, {"AA_POWER", " power %.0f%%"}});
  CBuilding fort(PROJECT_LAND_FORT, 3, 3.0f);
  fort.SetCurrentSize(2.0f);
  EXPECT_STREQ(fort.GetInfo(), "Land fort\n2.00/3.00");

  CVXCountry& controller = Make(5);
  controller.m_AAEfficiency = 0.25f;
  CProvince& province = *CProvince::GetProvince(3);
  province.InitData();
  province.InitController(&controller);
  CBuilding guns(PROJECT_ANTI_AIR, 3, 1.5f);
  EXPECT_STREQ(guns.GetInfo(), "Anti-air\n1.50/1.50 power 25%");
}

TEST_F(BuildingTest, AnAirBaseCountsTheDivisionsOfItsUnitsThatStillExist) {
  CAirBase base(4, 2.0f);
  auto* unit = new CVXLandUnit;
  unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  int fake[3];
  for (int& f : fake) unit->AddTail(reinterpret_cast<CDivision*>(&f));
  base.m_Units.AddTail(unit->GetID());
  base.m_Units.AddTail(CVXDynamicObject::GetUniqueDynamicID());  // a unit gone since
  base.CalcUsage();
  EXPECT_FLOAT_EQ(base.m_Usage, 3.0f);
  unit->RemoveAll();
  delete unit;
  base.CalcUsage();
  EXPECT_FLOAT_EQ(base.m_Usage, 0.0f);
}

TEST_F(BuildingTest, ProvincesInRangeByNineHalvingSteps) {
  LineUpProvincesEastward();
  const struct {
    float range;
    int count;
  } cases[] = {{0.0f, 5}, {1650.0f, 503}, {1e9f, 2603}};
  for (const auto& c : cases) {
    CAirBase base(1, 1.0f);
    int count = 0;
    const int32_t* provinces = base.GetProvincesInRange(c.range, count);
    EXPECT_EQ(count, c.count) << c.range;
    EXPECT_EQ(provinces[0], 1);
    EXPECT_EQ(provinces[CAirBase::kProvinces - 1], CAirBase::kProvinces);
  }
}

TEST_F(BuildingTest, OneBaseAnswersEveryRangeAskedInTurn) {
  // As above: 100 x distance = 3.3 (i - 1). A range's count is where the nine halving steps
  // from 1304 end: 0 counts 5 (every step down), 1e9 counts 2603 (every step up), 1650 counts
  // 503 (as above), 331.5 counts 99 (down to 652, 326, 163, 82; up to 122; down to 102, 92; up
  // to 97, 99). Asked in turn, and again, of one base, each range keeps its own count.
  LineUpProvincesEastward();
  const struct {
    float range;
    int count;
  } cases[] = {{1650.0f, 503}, {0.0f, 5},  {1650.0f, 503}, {1e9f, 2603},
               {331.5f, 99},   {0.0f, 5},  {1e9f, 2603},   {1650.0f, 503},
               {331.5f, 99},   {-0.0f, 5}, {1650.0f, 503}, {1e9f, 2603}};
  CAirBase base(1, 1.0f);
  for (const auto& c : cases) {
    int count = 0;
    const int32_t* provinces = base.GetProvincesInRange(c.range, count);
    EXPECT_EQ(count, c.count) << c.range;
    EXPECT_EQ(provinces[0], 1);
  }
}

TEST_F(BuildingTest, ProvincesAtOneDistanceComeByNumber) {
  // Province i stands 5 ((2607 - i) / 2) pixels east of the map's edge: 2606 and 2607 at the
  // base's place, then 2604 and 2605 one step east, and so on; 1 stands alone farthest. Nearest
  // first, equal distances by number: entry n is 2606 - n when even, 2608 - n when odd, the last
  // one 1.
  for (int id = 1; id <= CAirBase::kProvinces; ++id)
    CProvince::GetProvince(id)->SetPoints(CMapPoint{5 * ((CAirBase::kProvinces - id) / 2), 0},
                                          CMapPoint{0, 0});
  CAirBase base(CAirBase::kProvinces, 1.0f);
  int count = 0;
  const int32_t* provinces = base.GetProvincesInRange(1e9f, count);
  const struct {
    int n;
    int province;
  } cases[] = {{0, 2606},   {1, 2607}, {2, 2604}, {3, 2605}, {100, 2506},
               {101, 2507}, {2604, 2}, {2605, 3}, {2606, 1}};
  for (const auto& c : cases) EXPECT_EQ(provinces[c.n], c.province) << c.n;
  for (int n = 0; n + 1 < CAirBase::kProvinces; ++n)
    EXPECT_EQ(provinces[n], n % 2 == 0 ? 2606 - n : 2608 - n) << n;
  EXPECT_EQ(provinces[CAirBase::kProvinces - 1], 1);
}

TEST_F(BuildingTest, ProvincesByDistanceTheShorterWayRound) {
  // The base, province 1, stands at (0, 0); province i stands i pixels below 4000 straight south,
  // but for a few: 2607 (the table's last) 3 pixels west across the map's edge, so 3 away; 1500,
  // 2000 and 2606 5 away (south, east and west: equal, by number); 4 half the map's width and one
  // pixel east, so 14975 away the other way round, and 3 just half the width away: the farthest
  // two, 4 before 3.
  for (int id = 1; id <= CAirBase::kProvinces; ++id)
    CProvince::GetProvince(id)->SetPoints(CMapPoint{0, 4000 + id}, CMapPoint{0, 0});
  const struct {
    int province;
    CMapPoint at;
  } placed[] = {
      {1, {0, 0}},     {2607, {WORLD_WIDTH - 3, 0}},  {1500, {0, 5}},           {2000, {5, 0}},
      {2606, {-5, 0}}, {4, {WORLD_WIDTH / 2 + 1, 0}}, {3, {WORLD_WIDTH / 2, 0}}};
  for (const auto& p : placed) CProvince::GetProvince(p.province)->SetPoints(p.at, CMapPoint{0, 0});
  CAirBase base(1, 1.0f);
  int count = 0;
  const int32_t* provinces = base.GetProvincesInRange(1e9f, count);
  const struct {
    int n;
    int province;
  } cases[] = {{0, 1},       {1, 2607},    {2, 1500},    {3, 2000},    {4, 2606},
               {5, 2},       {6, 5},       {7, 6},       {1500, 1499}, {1501, 1501},
               {1999, 1999}, {2000, 2001}, {2604, 2605}, {2605, 4},    {2606, 3}};
  for (const auto& c : cases) EXPECT_EQ(provinces[c.n], c.province) << c.n;
  // 100 x distance = 0.66 x pixels: 3 pixels measure 1.98, 5 pixels 3.3; the count is where the
  // nine halving steps end (5 at least).
  EXPECT_EQ(count, 2603);
  EXPECT_EQ(base.GetProvincesInRange(2.0f, count), provinces);
  EXPECT_EQ(count, 5);
}

TEST_F(BuildingTest, ManyProvincesAtOneDistanceComeByNumber) {
  // As lined up eastward, but 1000 to 1049 stand where 1100 stands: 1 to 999 first, then 1050 to
  // 1099, then the 51 at 1100's place by number (1000 to 1049, then 1100), then 1101 onward. The
  // 51 fill a bucket of their own, more than a bucket holds mostly.
  LineUpProvincesEastward();
  for (int id = 1000; id < 1050; ++id)
    CProvince::GetProvince(id)->SetPoints(CMapPoint{5 * 1099, 0}, CMapPoint{0, 0});
  CAirBase base(1, 1.0f);
  int count = 0;
  const int32_t* provinces = base.GetProvincesInRange(1e9f, count);
  const struct {
    int n;
    int province;
  } cases[] = {{0, 1},       {998, 999},   {999, 1050},  {1048, 1099},
               {1049, 1000}, {1098, 1049}, {1099, 1100}, {1100, 1101}};
  for (const auto& c : cases) EXPECT_EQ(provinces[c.n], c.province) << c.n;
  for (int n = 0; n < CAirBase::kProvinces; ++n) {
    const int expected = n < 999 ? n + 1 : n < 1049 ? n + 51 : n < 1099 ? n - 49 : n + 1;
    EXPECT_EQ(provinces[n], expected) << n;
  }
}

TEST_F(BuildingTest, ProvincesByDistanceWithOneFarAway) {
  // As lined up eastward, but province 1000 stands a million pixels south: every other province
  // lies within the first hundredth of the farthest distance. Nearest first, 1000 last.
  LineUpProvincesEastward();
  CProvince::GetProvince(1000)->SetPoints(CMapPoint{0, 1000000}, CMapPoint{0, 0});
  CAirBase base(1, 1.0f);
  int count = 0;
  const int32_t* provinces = base.GetProvincesInRange(1e9f, count);
  for (int n = 0; n + 1 < CAirBase::kProvinces; ++n)
    EXPECT_EQ(provinces[n], n < 999 ? n + 1 : n + 2) << n;
  EXPECT_EQ(provinces[CAirBase::kProvinces - 1], 1000);
  // 1650 reaches province 501 (100 x distance 1650) as before: the count stays 503.
  EXPECT_EQ(base.GetProvincesInRange(1650.0f, count), provinces);
  EXPECT_EQ(count, 503);
}

TEST_F(BuildingTest, TheNearestInRangeStandInPlaceAsInTheWholeOrder) {
  // As lined up eastward: the whole order is 1, 2, 3, ... The halving steps give 99 for 331.5,
  // 503 for 1650 (as above), 5 for 0 and 2603 for a range that is no number (every step up, as
  // nothing lies beyond it). Each asking puts at least its count of entries in place, the later
  // ones going on from those put in place before.
  LineUpProvincesEastward();
  const struct {
    float range;
    int count;
  } cases[] = {{331.5f, 99}, {0.0f, 5}, {1650.0f, 503}, {331.5f, 99}, {std::nanf(""), 2603}};
  CAirBase base(1, 1.0f);
  for (const auto& c : cases) {
    int count = 0;
    const int32_t* provinces = base.GetNearestInRange(c.range, count);
    ASSERT_EQ(count, c.count) << c.range;
    for (int n = 0; n < count; ++n) ASSERT_EQ(provinces[n], n + 1) << c.range << " " << n;
  }
  // The whole order asked afterwards is the same as from a base asked nothing before.
  int count = 0;
  const int32_t* provinces = base.GetProvincesInRange(1650.0f, count);
  EXPECT_EQ(count, 503);
  for (int n = 0; n < CAirBase::kProvinces; ++n) ASSERT_EQ(provinces[n], n + 1) << n;
}

TEST_F(BuildingTest, TheNearestInRangeReachBeyondTheRangeByNumber) {
  // As placed where provinces at one distance come by number: 2606 and 2607 at the base's place,
  // then two more every 5 pixels (100 x distance 3.3 each step), so 8 lie within 10 (0, 3.3,
  // 6.6, 9.9). The steps go down from 1304 to 7 (7 of them within 8), then up 2: 9 entries, the
  // 9th beyond the range, the nearer of the two at 13.2. A larger range then goes on past its
  // equal, 2599.
  for (int id = 1; id <= CAirBase::kProvinces; ++id)
    CProvince::GetProvince(id)->SetPoints(CMapPoint{5 * ((CAirBase::kProvinces - id) / 2), 0},
                                          CMapPoint{0, 0});
  CAirBase base(CAirBase::kProvinces, 1.0f);
  int count = 0;
  const int32_t* provinces = base.GetNearestInRange(10.0f, count);
  ASSERT_EQ(count, 9);
  const int32_t first[] = {2606, 2607, 2604, 2605, 2602, 2603, 2600, 2601, 2598};
  for (int n = 0; n < 9; ++n) EXPECT_EQ(provinces[n], first[n]) << n;
  EXPECT_EQ(base.GetNearestInRange(10.0f, count), provinces);
  EXPECT_EQ(count, 9);
  base.GetNearestInRange(1e9f, count);
  ASSERT_EQ(count, 2603);
  for (int n = 0; n < count; ++n) ASSERT_EQ(provinces[n], n % 2 == 0 ? 2606 - n : 2608 - n) << n;
}

TEST_F(BuildingTest, ABaseMeasuresFromThePointsAsTheyStandWhenItIsFirstAsked) {
  // A base asked with the provinces lined up eastward reaches 1 to 99 within 331.5; with every
  // province then moved to 5 (2607 - i) pixels east, a base at 2607 reaches 2607 down to 2509,
  // while the first keeps what it measured.
  LineUpProvincesEastward();
  CAirBase west(1, 1.0f);
  int count = 0;
  const int32_t* near = west.GetNearestInRange(331.5f, count);
  ASSERT_EQ(count, 99);
  for (int n = 0; n < count; ++n) ASSERT_EQ(near[n], n + 1) << n;
  for (int id = 1; id <= CAirBase::kProvinces; ++id)
    CProvince::GetProvince(id)->SetPoints(CMapPoint{5 * (CAirBase::kProvinces - id), 0},
                                          CMapPoint{0, 0});
  CAirBase east(CAirBase::kProvinces, 1.0f);
  const int32_t* far = east.GetNearestInRange(331.5f, count);
  ASSERT_EQ(count, 99);
  for (int n = 0; n < count; ++n) ASSERT_EQ(far[n], CAirBase::kProvinces - n) << n;
  west.GetNearestInRange(1650.0f, count);
  ASSERT_EQ(count, 503);
  for (int n = 0; n < count; ++n) ASSERT_EQ(near[n], n + 1) << n;
}

}  // namespace
