// The map tables of the generated data folder, read by the game's own loaders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/File.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "map/Terrain.h"

namespace {

// Loads the tables once for the whole suite, so the tests share one province array, which is freed
// after the last of them. A failed load is remembered in loaded_, and SetUp then fails each test
// with the loader's message without running its body.
class GeneratedMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetDataPath();
    CGameMapProvince::AllocateProvinces();
    loaded_ = CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl") &&
              CGameMapProvince::InitProvinces() == 1;
  }
  static void TearDownTestSuite() { CGameMapProvince::FreeProvinces(); }
  void SetUp() override { ASSERT_TRUE(loaded_) << CGameMapProvince::LoadError(); }
  static CProvince& P(int id) { return *CProvince::GetProvince(id); }
  static inline bool loaded_ = false;
};

}  // namespace

TEST_F(GeneratedMap, EverySlotIsFilled) {
  int land = 0, sea = 0;
  for (int id = 1; id < PROVINCE_ROWS; ++id) {
    const CProvince& p = P(id);
    EXPECT_EQ(p.GetNumber(), id);
    EXPECT_EQ(p.GetID(), CVXID(ID_PROVINCE, id));
    EXPECT_LE(p.GetUsableNeighborCount(), p.GetNeighborCount());
    // A province with area 0 counts as neither land nor sea and its neighbours are not walked, but
    // its number and ID are still checked.
    if (p.GetArea() == 0) continue;
    (p.IsLand() ? land : sea)++;
    for (int i = 0; i < p.GetUsableNeighborCount(); ++i) {
      const CProvince* n = p.GetNeighbor(i);
      ASSERT_NE(n, nullptr);
      EXPECT_NE(n->GetTerrain(), TERRAIN_RIVER);
    }
  }
  EXPECT_GT(land, 50);
  EXPECT_GT(sea, 10);
  // The distance table is laid out in rows of NAVAL_INDEXES, so a larger count would run one row
  // into the next.
  EXPECT_LE(CProvince::_nNavalCount, NAVAL_INDEXES);
  EXPECT_EQ(P(0).GetArea(), 0);
  // Slot 2611 lies past PROVINCE_ROWS, so the loop above never reaches it.
  EXPECT_EQ(P(2611).GetID(), CVXID(ID_PROVINCE, 2611));
}

TEST_F(GeneratedMap, TheStraitsAndTheirGuardsAreOnTheMap) {
  const int straits[][2] = {{290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};
  for (const auto& s : straits) {
    EXPECT_NE(P(s[0]).GetArea(), 0) << s[0];
    EXPECT_TRUE(P(s[0]).IsWater()) << s[0];
    EXPECT_NE(P(s[1]).GetArea(), 0) << s[1];
  }
}

TEST_F(GeneratedMap, OwnerAreasCoverTheSeas) {
  CVXOwnerArea::InitAllOwnerAreas();
  for (int id = 1; id < PROVINCE_ROWS; ++id)
    if (P(id).GetTerrain() == TERRAIN_OCEAN) {
      EXPECT_NE(P(id).GetOwnerArea(), nullptr) << id;
    }
  CVXOwnerArea::CleanupAllOwnerAreas();
}

// Province 19's time zone is 0, and the day/night line agrees with the same formula worked in
// long double everywhere except where the line falls within a pixel of the province.
TEST_F(GeneratedMap, TimeZoneAndNightOfProvince19) {
  const CProvince& p = P(19);
  EXPECT_EQ(p.GetTimeZone(), 0);
  int nights = 0;
  for (int month = 0; month < 12; ++month)
    for (int day = 0; day < 30; day += 3)
      for (int hour = 0; hour < 24; ++hour) {
        CDate date{};
        date.hour = static_cast<int8_t>(hour);
        date.day = static_cast<int8_t>(day);
        date.month = static_cast<int8_t>(month);
        date.year = 1936;
        const int today = month * 30 + day;
        // n counts the days of a 360-day year from day 19 of month 2, both zero-based, and s folds
        // it into a triangle: 0 at the start, 90 at n = 90, -90 at n = 270. Day 0 of month 0 gives
        // -79, wrapped to 281, and s = -79.
        int n = today - (2 * 30 + 19);
        if (n < 0) n += 360;
        const int s = n <= 90 ? n : (n <= 270 ? 180 - n : n - 360);
        const long double a = 20760.0L - 172.0L * std::abs(s);
        // Hour 0 gives a phase of -pi/2 and hour 12 gives pi/2, so the wave makes one turn a day.
        const long double phase = 2.0L * hour * 3.14159265358979L / 24.0L - 1.57079632679490L;
        const long double wave =
            std::sin(p.GetUnitPoint().x * 2.0L * 3.14159265358979L / 29952.0L + phase);
        const long double line = s >= 0 ? 5760.0L - a * wave : 5760.0L + a * wave;
        const bool night = p.IsNight(date);
        nights += night;
        if (std::fabs(line - p.GetUnitPoint().y) < 1.0L) continue;
        // The sign of s decides which side of the line is dark: the larger y values for s >= 0,
        // the smaller ones otherwise.
        EXPECT_EQ(night, s >= 0 ? line <= p.GetUnitPoint().y : line > p.GetUnitPoint().y)
            << month << "/" << day << " " << hour;
      }
  EXPECT_GT(nights, 0);
}
