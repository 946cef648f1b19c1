// The area database: tags, text keys, neighbour lists and colours; the province slot as made;
// the world position base of units.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "map/WorldBase.h"
#include "session/WorldLinks.h"

using namespace fx;

// Each tag goes through all four lookups, so a row also proves that the other tables do not match:
// "LAKE" is both area 441 and region 94, while "africa" is only continent 6. Only case is ignored:
// "Lake " with its trailing space finds nothing. Zero is the answer for an unknown tag, an empty
// one and the "-" entry alike.
TEST(AreaDB, TagsAreFoundWithoutRegardToCase) {
  struct Case {
    const char* text;
    int area, region, climate, continent;
  } cases[] = {
      {"LAKE", 441, 94, 0, 0},
      {"lake", 441, 94, 0, 0},
      {"-", 0, 0, 0, 0},
      {"nowhere", 0, 0, 0, 0},
      {"North Atlatic", 0, 108, 0, 0},
      {"North Atlantic", 491, 0, 0, 0},
      {"africa", 0, 0, 0, 6},
      {"MEDITERRANEAN", 0, 0, 5, 0},
      {"Adelaide", 1, 0, 0, 0},
      {"East North Sea", 592, 0, 0, 0},
      {"Iberian West Coast", 0, 147, 0, 0},
      {"lAkE", 441, 94, 0, 0},
      {"Lake ", 0, 0, 0, 0},
      {"", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CVXAreaDB::WhichArea(c.text), c.area);
    EXPECT_EQ(CVXAreaDB::WhichRegion(c.text), c.region);
    EXPECT_EQ(CVXAreaDB::WhichClimate(c.text), c.climate);
    EXPECT_EQ(CVXAreaDB::WhichContinent(c.text), c.continent);
  }
  EXPECT_EQ(CVXAreaDB::WhichArea(nullptr), 0);
  EXPECT_EQ(CVXAreaDB::WhichRegion(nullptr), 0);
}

// The comparison is exact, so case and trailing underscores count: region 51 ends in one, and area
// 441 keeps its mixed case. Indices just outside the table, -1 and 593, fall back to the key of
// area 0.
TEST(AreaDB, TextKeysFollowTheirRuleAndItsExceptions) {
  struct Case {
    int index;
    const char* key;
  } areas[] = {{0, "AREA_-"},
               {10, "AREA_ALPES_PROVENCE"},
               {360, "AREA_ST.HELENA"},
               {115, "AREA_GEORGIA"},
               {441, "AREA_Lake"},
               {516, "NORTHERN_SEA_OF_LABRADOR"},
               {523, "SOUTH_CENTRAL_MID_ATLANTIC_RIDGE"},
               {592, "AREA_EAST_NORTH_SEA"},
               {-1, "AREA_-"},
               {593, "AREA_-"}},
    regions[] = {{0, "REG"},
                 {12, "REGION_BALTIC_STATES"},
                 {51, "REGION_KRASNOYARSK_"},
                 {94, "REG_Lake"},
                 {95, "SEAREGION_BLACK_SEA"},
                 {108, "SEAREGION_NORTH_ATLANTIC"},
                 {119, "SEAREGION_CENTRAL_MID_ATLANTIC_RIDGE"}};
  for (const Case& c : areas) EXPECT_STREQ(CVXAreaDB::GetAreaKey(c.index), c.key) << c.index;
  for (const Case& c : regions) EXPECT_STREQ(CVXAreaDB::GetRegionKey(c.index), c.key) << c.index;
  EXPECT_STREQ(CVXAreaDB::szTransContinent[1], "CON_NAmerica");
  // The tag is matched as spelled here, which is why "North Atlantic" finds area 491 but no
  // region.
  EXPECT_STREQ(CVXAreaDB::GetRegionTag(108), "North Atlatic");
}

TEST_F(MapWorld, NeighbourListsAndColours) {
  // Areas 1 and 2 border each other; 3 borders only 1.
  P(B3).SetGeography(2, 2, 3, 3);
  P(ISLAND).SetGeography(3, 3, 3, 3);
  Link(ISLAND, {N(A1)});
  CVXAreaDB::Reset();
  CVXAreaDB::CalculateNeighbors();
  // The size check below runs after this second pass, so an entry added twice would show up there.
  CVXAreaDB::CalculateNeighbors();  // twice changes nothing
  // Area 1 (A1, A2): the sea and area 2; the lake record of A2 is not a usable one.
  EXPECT_EQ(CVXAreaDB::_NeighborAreas[1].GetSize(), 2);
  EXPECT_TRUE(CVXAreaDB::IsNeighbor(1, 491));
  EXPECT_TRUE(CVXAreaDB::IsNeighbor(1, 2));
  EXPECT_TRUE(CVXAreaDB::IsNeighbor(3, 1));
  // The lake borders area 1, but the Lake area gets no list of its own.
  EXPECT_TRUE(CVXAreaDB::_NeighborAreas[AREA_LAKE].IsEmpty());
  EXPECT_FALSE(CVXAreaDB::IsNeighbor(3, 2));
  CVXAreaDB::GenerateColors();
  // Areas 2 and 3 both border area 1, which has colour 3, so they need another. They can share 4
  // because they do not border each other.
  EXPECT_EQ(CVXAreaDB::_AreaColorTable[1], 3u);
  EXPECT_EQ(CVXAreaDB::_AreaColorTable[2], 4u);
  EXPECT_EQ(CVXAreaDB::_AreaColorTable[3], 4u);
  EXPECT_EQ(CVXAreaDB::_AreaColorTable[0], 0u);
  EXPECT_EQ(CVXAreaDB::_AreaColorTable[100], 3u);  // no neighbours
  EXPECT_TRUE(CVXAreaDB::ContainProvinceFor(1, *C(2)) == false);
}

TEST_F(MapWorld, AFreshSlot) {
  CProvince& p = P(2000);
  EXPECT_STREQ(p.GetName(), "d");
  EXPECT_EQ(p.GetLight(), 15);
  EXPECT_EQ(p.GetTerrain(), 0);
  EXPECT_EQ(p.GetWeather(), 0);
  EXPECT_EQ(p.GetOwner(), nullptr);
  EXPECT_EQ(p.GetController(), nullptr);
  // The building object is there for each kind even when nothing is built, so the result is
  // dereferenced without a null check.
  for (int kind = 0; kind < PROJECT_COUNT; ++kind) EXPECT_TRUE(p.GetBuilding(kind)->IsEmpty());
  EXPECT_FALSE(p.AreUnitsInProvince());
  EXPECT_EQ(p.GetNavalIndex(), -1);
  EXPECT_EQ(p.GetNumber(), 2000);
}

TEST(WorldBase, StandsNowhereAndOwnsItsSprite) {
  // The links are global, so they are put back at the end. The checks in between are EXPECTs,
  // which do not stop the test, so a failed one still reaches the restore.
  CWorldLinks saved = gWorldLinks;
  // Static variables can be used in the lambdas without a capture.
  static int made = 0, deleted = 0;
  // Only the address matters: it serves as a non-null sprite handle, and the delete link merely
  // counts.
  static int sprite;
  gWorldLinks.MakeUnitSprite = [] {
    ++made;
    return reinterpret_cast<CUnitSprite*>(&sprite);
  };
  gWorldLinks.DeleteUnitSprite = [](CUnitSprite*) { ++deleted; };
  {
    // The inner scope ends the object's life before the counters are read.
    CVXWorldBase base;
    EXPECT_EQ(base.GetLocation(), 0);
    EXPECT_NE(base.GetSprite(), nullptr);
    base.SetLocation(17);
    EXPECT_EQ(base.GetLocation(), 17);
  }
  EXPECT_EQ(made, 1);
  EXPECT_EQ(deleted, 1);
  {
    CVXWorldBase base;
    // After the release neither this call nor the destructor uses the delete link, so the count
    // stays at 1.
    base.ReleaseSprite();
  }
  EXPECT_EQ(deleted, 1);
  gWorldLinks = saved;
}
