// The game's own map loaders read the generated world: every slot as the world model says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/File.h"
#include "map/AreaDB.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "session/WorldLinks.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/World.h"

namespace fs = std::filesystem;
using datagen::World;
using datagen::WorldProvince;

namespace {

// Runs the terrain, bounding box and province loaders on the generated folder and compares each
// province slot from 1 upwards with the generator's world model. The fixture starts from empty
// world links and allocates the provinces before the loaders fill them, then frees them and
// restores the links. The provinces are reached through static functions, so a test must not keep
// a reference to one beyond its teardown.
class GeneratedWorldLoad : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    _links = gWorldLinks;
    // Empty links keep entries installed elsewhere in the program from taking part in the load.
    gWorldLinks = CWorldLinks{};
    CGameMapProvince::AllocateProvinces();
  }
  void TearDown() override {
    CGameMapProvince::FreeProvinces();
    gWorldLinks = _links;
    InGeneratedDataFolder::TearDown();
  }
  static CProvince& P(int id) { return *CProvince::GetProvince(id); }

  CWorldLinks _links;
};

}  // namespace

TEST_F(GeneratedWorldLoad, TheProvinceLoaderFillsEverySlotAsTheWorldSays) {
  // The load steps are fatal checks, since comparing slots after a failed load would only bury the
  // cause under thousands of mismatches.
  ASSERT_TRUE(CTerrain::Init());
  EXPECT_DOUBLE_EQ(CTerrain::TerrainMoveCost[TERRAIN_FOREST], 1.5);
  EXPECT_DOUBLE_EQ(CTerrain::TerrainMoveCost[TERRAIN_MOUNTAIN], 3.0);
  ASSERT_TRUE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
  ASSERT_EQ(CGameMapProvince::InitProvinces(), 1) << CGameMapProvince::LoadError();
  const World& world = datagen::GeneratedWorld();
  int naval = 0;
  for (int id = 1; id < datagen::kProvinceRows; ++id) {
    const WorldProvince& w = world.Province(id);
    CProvince& p = P(id);
    SCOPED_TRACE(id);
    // A slot without a province must stay at area 0 and have no neighbours. The padding slot is
    // the exception: its records are counted after the loop.
    if (!w.real) {
      ASSERT_EQ(p.GetArea(), 0);
      if (id != datagen::kPaddingSlot) {
        ASSERT_EQ(p.GetNeighborCount(), 0);
      }
      continue;
    }
    EXPECT_EQ(p.GetArea(), w.area);
    EXPECT_EQ(p.GetRegion(), w.region);
    EXPECT_EQ(p.GetClimate(), w.climate);
    EXPECT_EQ(p.GetContinent(), w.continent);
    EXPECT_EQ(p.GetTerrain(), w.terrain);
    EXPECT_EQ(p.GetUnitPoint().x, w.unit.x);
    EXPECT_EQ(p.GetUnitPoint().y, w.unit.y);
    EXPECT_EQ(p.GetBuildingPoint().y, w.building.y);
    EXPECT_EQ(p.GetPortSeaZone(), w.portSeaZone);
    EXPECT_EQ(p.IsCoastal(), w.coastal);
    // The usable records of the file, then those the special crossings add.
    int added = 0;
    for (const datagen::WorldSpecialCrossing& c : world.SpecialCrossings())
      if (c.added && (c.from == id || c.to == id)) ++added;
    EXPECT_EQ(p.GetUsableNeighborCount(), w.usableCount + added);
    EXPECT_EQ(p.GetNeighborCount(), static_cast<int>(w.neighbours.size()) + added);
    EXPECT_EQ(p.GetAddedNeighbors(), added);
    // Walks the file's usable records only. They must keep their places from index 0, so an added
    // crossing may not be put in front of them.
    for (int i = 0; i < w.usableCount; ++i) {
      EXPECT_EQ(p.GetNeighborRecord(i).neighbor, w.neighbours[i].id);
      EXPECT_EQ(p.GetNeighborRecord(i).crossing, w.neighbours[i].crossing);
    }
    // A port with a sea zone adds one and a sea province adds one; a port whose zone is 0 adds
    // nothing. The sum must equal the loader's own counter below.
    naval += (w.port && w.portSeaZone) + w.sea;
  }
  // The padding is there and unseen; naval indexes stay far below the matrix's 1,500.
  EXPECT_GT(P(datagen::kPaddingSlot).GetNeighborCount(), 10000);
  // The slot's first record is a lake, which ends the usable part at once, so over 10,000 records
  // count as 0 usable ones.
  EXPECT_EQ(P(datagen::kPaddingSlot).GetUsableNeighborCount(), 0);
  EXPECT_EQ(CProvince::_nNavalCount, naval);
  EXPECT_LE(naval, 1500);
  // The strait guards hold their crossings; the lake is its own area and region.
  EXPECT_TRUE(P(294).IsAdjacent(290));
  EXPECT_TRUE(P(409).IsAdjacent(397));
  EXPECT_EQ(P(datagen::kLakeId).GetArea(), 441);
  EXPECT_EQ(P(datagen::kLakeId).GetRegion(), 94);
  // The area is asked for the province by address, so it must refer to the loader's own object and
  // not to a copy.
  EXPECT_TRUE(CVXAreaDB::_Areas[P(19).GetArea()].Contains(&P(19)));
}
