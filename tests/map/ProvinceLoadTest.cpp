// Loading the province and map tables from a small data folder written by the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/Debug.h"
#include "map/MapSetUp.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "session/WorldLinks.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/map/MapTables.h"

namespace {

class ProvinceLoad : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    saved_ = gWorldLinks;
    gWorldLinks = CWorldLinks{};
    CGameMapProvince::AllocateProvinces();
    // A small world: 1 and 2 land in Europe, 3 a port of 1's coast, 4 and 5 sea zones, 6 a
    // lake listed first among 7's neighbours, 8 an island reached by a special crossing.
    rows_[1] = Row{"", "Paris", "France", "Europe", "Temperate", "Clear"};
    rows_[1].unit[0] = 100;
    rows_[1].unit[1] = 900;
    rows_[1].ic = 150;
    rows_[1].infrastructure = 80;
    rows_[2] = Row{"", "Normandy", "France", "Europe", "Temperate", "forest"};
    rows_[2].unit[1] = 50;
    rows_[2].port = 1;
    rows_[2].seaZone = 4;
    rows_[3] = Row{"", "Brittany", "France", "Europe", "Temperate", "swamp"};
    rows_[4] = Row{"", "English Channel", "North Sea", "-", "-", "Sea"};
    rows_[5] = Row{"", "Irish Sea", "North Sea", "-", "-", "OCEAN"};
    rows_[6] = Row{"", "Lake", "Lake", "-", "-", "lake"};
    rows_[7] = Row{"", "Loire", "France", "Europe", "Temperate", "hills"};
    rows_[8] = Row{"", "Loire", "France", "Europe", "Temperate", "urban"};
    neighbours_[1] = {{2, 0, 0}, {3, 0, 0}, {6, 0, 0}};
    neighbours_[2] = {{1, 0, 0}, {4, 0, 0}};
    neighbours_[3] = {{1, 0, 0}};
    neighbours_[4] = {{2, 0, 0}, {5, 0, 0}};
    neighbours_[5] = {{4, 0, 0}};
    neighbours_[6] = {{1, 0, 0}, {7, 0, 0}};
    neighbours_[7] = {{6, 0, 0}, {8, 0, 0}};
    neighbours_[8] = {{7, 0, 0}};
    boxes_[1] = {0, 0, 200, 100};
    boxes_[3] = {1000, 2000, 1101, 2201};
    straits_ =
        "from;to;type;guard;\r\n1;2;river;5;\r\n1;8;Sea;0;\r\n0;\r\n3;9999;canal;0;\r\n-1;\r\n";
  }

  void TearDown() override {
    CGameMapProvince::FreeProvinces();
    gWorldLinks = saved_;
    DataFolderTest::TearDown();
  }

  void WriteAll() {
    WriteFile("db/province.csv", ProvinceTable(rows_));
    WriteFile("map/adjacent.tbl", NeighbourTable(neighbours_));
    WriteFile("map/boundbox.tbl", BoundingBoxes(boxes_));
    WriteFile("map/adj-defs.csv", straits_);
    WriteFile("map/terrain types.csv", kTerrain);
  }

  int Load() {
    if (!CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl")) return 0;
    return CGameMapProvince::InitProvinces();
  }

  static CProvince& P(int id) { return *CProvince::GetProvince(id); }

  std::map<int, Row> rows_;
  std::map<int, std::vector<Adjacent>> neighbours_;
  std::map<int, std::vector<int32_t>> boxes_;
  std::string straits_;
  CWorldLinks saved_;
};

}  // namespace

TEST_F(ProvinceLoad, FillsTheSlotsFromTheTables) {
  WriteAll();
  ASSERT_EQ(Load(), 1) << CGameMapProvince::LoadError();
  EXPECT_EQ(P(1).GetArea(), CVXAreaDB::WhichArea("Paris"));
  EXPECT_EQ(P(1).GetRegion(), CVXAreaDB::WhichRegion("France"));
  EXPECT_EQ(P(1).GetContinent(), 3);
  EXPECT_EQ(P(1).GetClimate(), 3);
  EXPECT_TRUE(CVXAreaDB::_Areas[P(1).GetArea()].Contains(&P(1)));
  struct Case {
    int province, terrain;
  } terrains[] = {{1, TERRAIN_PLAINS}, {2, TERRAIN_FOREST}, {3, TERRAIN_PLAINS},
                  {4, TERRAIN_OCEAN},  {5, TERRAIN_OCEAN},  {6, TERRAIN_RIVER},
                  {7, TERRAIN_HILLS},  {8, TERRAIN_URBAN}};
  for (const Case& c : terrains) EXPECT_EQ(P(c.province).GetTerrain(), c.terrain) << c.province;
  EXPECT_EQ(P(1).GetMaximumIC(), 100.0f);
  EXPECT_FLOAT_EQ(P(1).GetInfrastructure(), 0.8f);
  // A point given as 0, 0 is the bounding box centre.
  EXPECT_EQ(P(1).GetBuildingPoint().x, 100);
  EXPECT_EQ(P(1).GetBuildingPoint().y, 50);
  EXPECT_EQ(P(1).GetUnitPoint().x, 100);
  EXPECT_EQ(P(1).GetUnitPoint().y, 900);
  EXPECT_EQ(P(3).GetCapitalPoint().x, 1050);
  EXPECT_EQ(P(3).GetCapitalPoint().y, 2100);
  // The draw order runs by the unit point's y: 3 (its box centre, 2100), then 1 (900).
  EXPECT_EQ(CGameMapProvince::DrawOrder[PROVINCE_ROWS - 1], 3);
  EXPECT_EQ(CGameMapProvince::DrawOrder[PROVINCE_ROWS - 2], 1);
  // The border pseudo-provinces.
  EXPECT_EQ(P(2608).GetTexture(), 24);
  EXPECT_EQ(P(2609).GetTexture(), 25);
  EXPECT_EQ(P(2610).GetTexture(), 56);
  EXPECT_EQ(P(2611).GetTexture(), 57);
  EXPECT_TRUE(P(2608).IsViewable());
  EXPECT_EQ(P(2611).GetID(), CVXID(ID_PROVINCE, 2611));
  EXPECT_FALSE(P(0).IsViewable());
}

// The walks over a country's provinces ask what is kept by province number of the slot they
// take the province from, without reading the province's number.
TEST_F(ProvinceLoad, EverySlotHoldsTheProvinceOfItsNumber) {
  for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot) ASSERT_EQ(P(slot).GetNumber(), slot);
  WriteAll();
  ASSERT_EQ(Load(), 1) << CGameMapProvince::LoadError();
  for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot) EXPECT_EQ(P(slot).GetNumber(), slot);
}

TEST_F(ProvinceLoad, NeighboursCrossingsAndStraits) {
  WriteAll();
  ASSERT_EQ(Load(), 1) << CGameMapProvince::LoadError();
  // 1: its lake record comes after the usable ones, and the special crossings add 8 before it.
  EXPECT_EQ(P(1).GetUsableNeighborCount(), 3);
  EXPECT_EQ(P(1).GetNeighborCount(), 4);
  EXPECT_EQ(P(1).GetNeighborRecord(2).neighbor, 8);
  EXPECT_EQ(P(1).GetNeighborRecord(2).crossing, CROSSING_SEA);
  EXPECT_EQ(P(1).GetNeighborRecord(3).neighbor, 6);
  EXPECT_EQ(P(1).GetAddedNeighbors(), 1);
  EXPECT_TRUE(P(8).IsAdjacent(1));
  // An existing neighbour pair changes on both sides and adds nothing.
  EXPECT_EQ(P(1).GetNeighborRecord(0).crossing, CROSSING_RIVER);
  EXPECT_EQ(P(1).GetNeighborRecord(0).guard, 5);
  EXPECT_EQ(P(2).GetNeighborRecord(0).crossing, CROSSING_RIVER);
  EXPECT_EQ(P(2).GetAddedNeighbors(), 0);
  EXPECT_TRUE(P(1).HasRiverOrSeaCrossing());
  // A lake listed first leaves no usable neighbour.
  EXPECT_EQ(P(7).GetUsableNeighborCount(), 0);
  EXPECT_TRUE(P(2).IsCoastal());
  EXPECT_TRUE(P(4).IsCoastalSea());
  EXPECT_FALSE(P(5).IsCoastalSea());
  // Naval indexes in table order: the port of 2 before the sea zones 4 and 5.
  EXPECT_EQ(P(2).GetNavalIndex(), 0);
  EXPECT_EQ(P(4).GetNavalIndex(), 1);
  EXPECT_EQ(P(5).GetNavalIndex(), 2);
  EXPECT_EQ(P(1).GetNavalIndex(), -1);
  EXPECT_EQ(CProvince::_nNavalCount, 3);
  EXPECT_EQ(P(2).GetPortSeaZone(), 4);
}

TEST_F(ProvinceLoad, AFileThatCannotBeReadStopsTheLoadAndIsNamed) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {{"db/province.csv", "db\\province.csv"},
               {"map/adjacent.tbl", "map\\adjacent.tbl"},
               {"map/adj-defs.csv", "map\\adj-defs.csv"},
               {"map/boundbox.tbl", "map\\boundbox.tbl"}};
  // Missing, or a pipe, a folder or a link to a pipe in its place: all read as missing, and
  // none of them waits.
  const struct {
    const char* what;
    void (*make)(const char* path);
  } kinds[] = {
      {"missing", [](const char*) {}},
      {"pipe", [](const char* path) { ASSERT_EQ(::mkfifo(path, 0644), 0); }},
      {"folder", [](const char* path) { std::filesystem::create_directory(path); }},
      {"link to a pipe",
       [](const char* path) {
         ASSERT_EQ(::mkfifo("pipe", 0644), 0);
         std::filesystem::create_symlink(std::filesystem::absolute("pipe"), path);
       }},
  };
  for (const Case& c : cases) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(c.name) + ": " + kind.what);
      WriteAll();
      std::filesystem::remove(c.path);
      std::filesystem::remove("pipe");
      kind.make(c.path);
      EXPECT_EQ(Load(), 0);
      EXPECT_EQ(std::string(CGameMapProvince::LoadError()),
                std::string(" Error reading file ") + c.name + "!\n");
      std::filesystem::remove_all(c.path);
    }
  }
  // A table that ends early is refused at the first row it lacks.
  WriteAll();
  WriteFile("db/province.csv", ProvinceTable(rows_, 100));
  EXPECT_EQ(Load(), 0);
  EXPECT_STREQ(CGameMapProvince::LoadError(),
               "db\\province.csv: line 102, column 1 is missing: the file ends there");
}

// The province table with one field of one data row given as text (columns from 1).
std::string WithField(const std::string& table, int row, int column, const std::string& text) {
  size_t at = 0;
  for (int line = 0; line < row + 1; ++line) at = table.find("\r\n", at) + 2;
  for (int c = 1; c < column; ++c) at = table.find(';', at) + 1;
  const size_t end = table.find(';', at);
  return table.substr(0, at) + text + table.substr(end);
}

TEST_F(ProvinceLoad, ABrokenProvinceRowIsRefusedWithItsLineAndColumn) {
  // Row 9 is a plain land slot; data row 9 is line 11 of the file.
  const struct {
    const char* what;
    int column;
    const char* text;
    const char* says;
  } cases[] = {
      {"an id that is not its row's slot", 1, "99999", "line 11, column 1 is out of range"},
      {"another row's id", 1, "5", "line 11, column 1 is out of range"},
      {"a word for a number", 16, "lots", "line 11, column 16 is not a number"},
      {"an exponent", 15, "1e999", "line 11, column 15 is not a number"},
      {"a fraction", 17, "2.5", "line 11, column 17 is not a number"},
      {"a number beyond 32 bits", 8, "99999999999", "line 11, column 8 is out of range"},
      {"negative manpower", 16, "-5", "line 11, column 16 is out of range"},
      {"a point off the map", 23, "40000", "line 11, column 23 is out of range"},
      {"a point above the map", 24, "-1", "line 11, column 24 is out of range"},
      {"a sea zone beyond the slots", 14, "9999", "line 11, column 14 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll();
    WriteFile("db/province.csv", WithField(ProvinceTable(rows_), 9, c.column, c.text));
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(std::string(CGameMapProvince::LoadError()),
              std::string("db\\province.csv: ") + c.says);
  }
  // A row cut inside: the columns it lacks are missing.
  WriteAll();
  const std::string table = ProvinceTable(rows_);
  const std::string cut = WithField(table, 9, 20, "7");
  WriteFile("db/province.csv", cut.substr(0, cut.find("7;", cut.find("\r\n9;")) + 2));
  EXPECT_EQ(Load(), 0);
  EXPECT_STREQ(CGameMapProvince::LoadError(),
               "db\\province.csv: line 11, column 21 is missing: the file ends there");
  // Spaces around a number and empty numbers are still numbers.
  WriteAll();
  WriteFile("db/province.csv", WithField(WithField(table, 9, 16, " 12 "), 9, 17, ""));
  EXPECT_EQ(Load(), 1) << CGameMapProvince::LoadError();
  EXPECT_EQ(P(9).GetManpower(), 12);
}

TEST_F(ProvinceLoad, BoundingBoxesOffTheMapAreRefusedAndChangeNothing) {
  WriteAll();
  ASSERT_TRUE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
  const struct {
    const char* what;
    std::vector<int32_t> box;
  } cases[] = {
      {"left of the map", {-1, 0, 10, 10}},
      {"right of the map", {0, 0, WORLD_WIDTH + 1, 10}},
      {"below the map", {0, 0, 10, WORLD_HEIGHT + 1}},
      {"corners swapped", {50, 0, 10, 10}},
      {"upside down", {0, 50, 10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto boxes = boxes_;
    boxes[2607] = c.box;
    WriteFile("map/boundbox.tbl", BoundingBoxes(boxes));
    EXPECT_FALSE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
    const std::string error = CGameMapProvince::LoadError();
    EXPECT_EQ(error.rfind("map\\boundbox.tbl: record 2607 (", 0), 0u) << error;
    EXPECT_NE(error.find("lies outside the map"), std::string::npos) << error;
    // The slots keep the boxes read before.
    EXPECT_EQ(P(3).GetCenter().x, 1050);
  }
  WriteFile("map/boundbox.tbl", BoundingBoxes(boxes_).substr(0, 41791));
  EXPECT_FALSE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
  EXPECT_STREQ(CGameMapProvince::LoadError(), " Error reading file map\\boundbox.tbl!\n");
  EXPECT_EQ(P(3).GetCenter().x, 1050);
}

TEST_F(ProvinceLoad, AMalformedNeighbourTableNeverReachesTheArray) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  neighbours_[3] = {{5000, 0, 0}};
  cases.push_back({"neighbour beyond the slots", NeighbourTable(neighbours_)});
  neighbours_[3] = {{1, 0, -4}};
  cases.push_back({"guard beyond the slots", NeighbourTable(neighbours_)});
  neighbours_[3] = {{1, 0, 0}};
  std::string count = NeighbourTable(neighbours_);
  const uint32_t huge = 20000;
  std::memcpy(count.data() + PROVINCE_ROWS * 4, &huge, 4);
  cases.push_back({"more records than the file holds", count});
  std::string order = NeighbourTable(neighbours_);
  const uint32_t late = 9;
  std::memcpy(order.data() + 2 * 4, &late, 4);
  cases.push_back({"index out of order", order});
  cases.push_back({"short file", NeighbourTable(neighbours_).substr(0, 9000)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll();
    WriteFile("map/adjacent.tbl", c.bytes);
    EXPECT_EQ(Load(), 0);
    EXPECT_STREQ(CGameMapProvince::LoadError(), " Error reading file map\\adjacent.tbl!\n");
  }
}

TEST_F(ProvinceLoad, TheSeaDistanceCacheIsTrustedOnlyWhenItFits) {
  WriteAll();
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(CProvince::_nNavalCount, 3);
  auto cache = [](uint32_t count, float value, size_t cells) {
    std::string bytes(4 + cells * 4, '\0');
    std::memcpy(bytes.data(), &count, 4);
    const size_t at = 4 + (1 * NAVAL_INDEXES + 2) * 4;
    if (at + 4 <= bytes.size()) std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  constexpr size_t kCells = NAVAL_INDEXES * NAVAL_INDEXES;
  // The same distance both ways at indexes 1 and 2.
  auto both = [](std::string bytes, float value) {
    const size_t back = 4 + (2 * NAVAL_INDEXES + 1) * 4;
    std::memcpy(bytes.data() + back, &value, 4);
    return bytes;
  };
  // The right count and length: read as it stands.
  WriteFile(UserFile("map/navaldist.tbl"), both(cache(3, 7.5f, kCells), 7.5f));
  EXPECT_TRUE(CProvince::CalcNavalDistances());
  EXPECT_EQ(P(4).GetNavalDistance(5), 7.5f);
  // One count lower, cut short, a distance one way only, not finite or negative: not trusted;
  // the distances are worked out again and the table is written whole.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const std::string& bad :
       {cache(2, 7.5f, kCells), cache(3, 7.5f, 1000), cache(3, 7.5f, kCells),
        both(cache(3, inf, kCells), inf), both(cache(3, nan, kCells), nan),
        both(cache(3, -7.5f, kCells), -7.5f)}) {
    WriteFile(UserFile("map/navaldist.tbl"), bad);
    EXPECT_TRUE(CProvince::CalcNavalDistances());
    EXPECT_NE(P(4).GetNavalDistance(5), 7.5f);
    const std::string written = ReadFile(UserFile("map/navaldist.tbl"));
    ASSERT_EQ(written.size(), 9000004u);
    uint32_t count;
    std::memcpy(&count, written.data(), 4);
    EXPECT_EQ(count, 3u);
  }
  EXPECT_EQ(P(1).GetNavalDistance(4), 0.0f);  // no naval index
}

TEST_F(ProvinceLoad, ACacheWrittenForAnotherMapGivesWayToTheShippedTable) {
  WriteAll();
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(CProvince::_nNavalCount, 3);
  constexpr size_t kCells = NAVAL_INDEXES * NAVAL_INDEXES;
  // A whole table of the given count, with one distance both ways between indexes 1 and 2.
  auto table = [](uint32_t count, float distance) {
    std::string bytes(4 + kCells * 4, '\0');
    std::memcpy(bytes.data(), &count, 4);
    std::memcpy(bytes.data() + 4 + (1 * NAVAL_INDEXES + 2) * 4, &distance, 4);
    std::memcpy(bytes.data() + 4 + (2 * NAVAL_INDEXES + 1) * 4, &distance, 4);
    return bytes;
  };
  // The user's cache holds a table of a map with 62 sea zones, the data folder ships this one's.
  const std::string other = table(62, 3.25f);
  WriteFile(UserFile("map/navaldist.tbl"), other);
  WriteFile("map/navaldist.tbl", table(3, 7.5f));
  EXPECT_TRUE(CProvince::CalcNavalDistances());
  EXPECT_EQ(P(4).GetNavalDistance(5), 7.5f);
  EXPECT_EQ(ReadFile(UserFile("map/navaldist.tbl")), other) << "the other map's cache is kept";

  // A shipped table that does not fit either: the distances are searched and the cache written.
  WriteFile("map/navaldist.tbl", table(2, 7.5f));
  EXPECT_TRUE(CProvince::CalcNavalDistances());
  EXPECT_NE(P(4).GetNavalDistance(5), 7.5f);
  const std::string written = ReadFile(UserFile("map/navaldist.tbl"));
  ASSERT_EQ(written.size(), 4 + kCells * 4);
  uint32_t count = 0;
  std::memcpy(&count, written.data(), 4);
  EXPECT_EQ(count, 3u);
}

TEST_F(ProvinceLoad, SeaDistancesAddUpTheStepsOfTheSeaPath) {
  // Normandy (2) is a port on the Channel (4), which borders the Irish Sea (5). Unit points:
  // Normandy (0, 50), Channel (300, 450), Irish Sea (300, 1450). A step costs its straight
  // length / 100 x 0.66: Normandy-Channel 500 -> 3.3, Channel-Irish Sea 1000 -> 6.6.
  rows_[4].unit[0] = 300;
  rows_[4].unit[1] = 450;
  rows_[5].unit[0] = 300;
  rows_[5].unit[1] = 1450;
  WriteAll();
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(CProvince::_nNavalCount, 3);
  EXPECT_NEAR(P(2).GetNavalDistance(4), 3.3f, 1e-4f);
  EXPECT_NEAR(P(4).GetNavalDistance(5), 6.6f, 1e-4f);
  EXPECT_NEAR(P(2).GetNavalDistance(5), 9.9f, 1e-4f);
  EXPECT_NEAR(P(5).GetNavalDistance(2), 9.9f, 1e-4f);  // both ways
  EXPECT_EQ(P(4).GetNavalDistance(4), 0.0f);
}

// A sea distance file read once is not read again while it stays the same file with the same
// times; the cases change what the first load read and the second load must see the change.
TEST_F(ProvinceLoad, ASeaDistanceFileReadBeforeIsReadAgainWhenItChanges) {
  // Channel (4) and Irish Sea (5) are naval indexes 1 and 2; the way between them worked out
  // from the map is 1000 / 100 x 0.66 = 6.6 (see the test above).
  rows_[4].unit[0] = 300;
  rows_[4].unit[1] = 450;
  rows_[5].unit[0] = 300;
  rows_[5].unit[1] = 1450;
  auto file = [](uint32_t count, float value, size_t cells) {
    std::string bytes(4 + cells * 4, '\0');
    std::memcpy(bytes.data(), &count, 4);
    for (const size_t cell : {1 * NAVAL_INDEXES + 2, 2 * NAVAL_INDEXES + 1})
      if (4 + cell * 4 + 4 <= bytes.size()) std::memcpy(bytes.data() + 4 + cell * 4, &value, 4);
    return bytes;
  };
  constexpr size_t kCells = NAVAL_INDEXES * NAVAL_INDEXES;
  const std::string sea = UserFile("map/navaldist.tbl");
  struct Case {
    const char* what;
    std::function<void()> change;
    float distance;       // from 4 to 5 after the second load
    uint32_t written;     // the count in the file after it (0: the file as the case left it)
    bool settle = false;  // the changed file left alone long enough to be trusted by its times
  } cases[] = {
      {"unchanged", [] {}, 7.5f, 0},
      {"matrix made again",
       [] {
         CGameMapProvince::FreeProvinces();
         CGameMapProvince::AllocateProvinces();
       },
       7.5f, 0},
      {"rewritten in place", [&] { WriteFile(sea, file(3, 8.25f, kCells)); }, 8.25f, 0, true},
      {"replaced",
       [&] {
         WriteFile(sea + ".new", file(3, 9.5f, kCells));
         std::filesystem::rename(sea + ".new", sea);
       },
       9.5f, 0, true},
      {"removed", [&] { std::filesystem::remove(sea); }, 6.6f, 3},
      {"cut short", [&] { WriteFile(sea, file(3, 7.5f, 1000)); }, 6.6f, 3, true},
      {"one way only",
       [&] {
         std::string bytes = file(3, 7.5f, kCells);
         const float other = 1.0f;
         std::memcpy(bytes.data() + 4 + (2 * NAVAL_INDEXES + 1) * 4, &other, 4);
         WriteFile(sea, bytes);
       },
       6.6f, 3, true},
      // The Irish Sea made land: two naval indexes, so the file's count no longer fits.
      {"fewer sea zones",
       [&] {
         rows_[5].area = "Paris";
         rows_[5].terrain = "clear";
         WriteFile("db/province.csv", ProvinceTable(rows_));
       },
       0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Row irish = rows_[5];
    WriteAll();
    WriteFile(sea, file(3, 7.5f, kCells));
    // Files changed in the last second are never taken as read before.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(Load(), 1) << CGameMapProvince::LoadError();
    ASSERT_EQ(P(4).GetNavalDistance(5), 7.5f);
    c.change();
    if (c.settle) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(Load(), 1) << CGameMapProvince::LoadError();
    EXPECT_NEAR(P(4).GetNavalDistance(5), c.distance, 1e-4f);
    EXPECT_NEAR(P(5).GetNavalDistance(4), c.distance, 1e-4f);
    if (c.written != 0) {
      const std::string written = ReadFile(sea);
      ASSERT_EQ(written.size(), 9000004u);
      uint32_t count;
      std::memcpy(&count, written.data(), 4);
      EXPECT_EQ(count, c.written);
    }
    rows_[5] = irish;
  }
}

// A settled sea distance file that the matrix was filled from is not read into it again: what
// stands in the matrix stays (the game never writes the matrix between loads; the test does).
TEST_F(ProvinceLoad, AnUnchangedSeaDistanceFileIsNotReadAgain) {
  std::string bytes(9000004, '\0');
  const uint32_t count = 3;
  const float distance = 7.5f;
  std::memcpy(bytes.data(), &count, 4);
  for (const size_t cell : {1 * NAVAL_INDEXES + 2, 2 * NAVAL_INDEXES + 1})
    std::memcpy(bytes.data() + 4 + cell * 4, &distance, 4);
  WriteAll();
  WriteFile(UserFile("map/navaldist.tbl"), bytes);
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  ASSERT_EQ(Load(), 1) << CGameMapProvince::LoadError();
  ASSERT_EQ(P(4).GetNavalDistance(5), 7.5f);
  CProvince::_vNavalDistance[1 * NAVAL_INDEXES + 2] = 1.25f;
  ASSERT_EQ(Load(), 1) << CGameMapProvince::LoadError();
  EXPECT_EQ(P(4).GetNavalDistance(5), 1.25f);
  EXPECT_EQ(P(5).GetNavalDistance(4), 7.5f);
}

TEST_F(ProvinceLoad, NavalIndexesStopAtTheMatrixSize) {
  for (int k = 10; k < 1700; ++k)
    rows_[k] = Row{"", "East North Sea", "North Sea", "-", "-", "sea"};
  WriteAll();
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(CProvince::_nNavalCount, NAVAL_INDEXES);
  EXPECT_EQ(P(1506).GetNavalIndex(), NAVAL_INDEXES - 1);  // 2, 4 and 5 took 0 to 2, 10 took 3
  EXPECT_EQ(P(1507).GetNavalIndex(), -1);
  EXPECT_EQ(P(1600).GetNavalIndex(), -1);
  EXPECT_EQ(P(1600).GetNavalDistance(4), 0.0f);
}

TEST_F(ProvinceLoad, TerrainTableGivesTheMovementCosts) {
  WriteAll();
  ASSERT_TRUE(CTerrain::Init());
  EXPECT_EQ(CTerrain::TerrainMoveCost[TERRAIN_JUNGLE], 2.5);
  EXPECT_EQ(CTerrain::TerrainMoveCost[TERRAIN_MOUNTAIN], 3.0);
  WriteFile("map/terrain types.csv", "id;name;cost\r\n0;plains;1\r\n");
  EXPECT_FALSE(CTerrain::Init());
  EXPECT_EQ(CTerrain::TerrainMoveCost[TERRAIN_MOUNTAIN], 3.0);
}

TEST_F(ProvinceLoad, TheGameStartStopsWithTheNameOfAnUnreadableTable) {
  WriteAll();
  std::filesystem::remove("map/adj-defs.csv");
  try {
    MapSetUp::InitProvinces();
    ADD_FAILURE() << "the start went on";
  } catch (const CReleaseAssertion& stop) {
    EXPECT_STREQ(stop.what(), " Error reading file map\\adj-defs.csv!\n");
  }
  WriteAll();
  std::filesystem::remove("map/terrain types.csv");
  EXPECT_THROW(MapSetUp::InitTerrain(), CReleaseAssertion);
  WriteAll();
  ASSERT_TRUE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
  MapSetUp::InitProvinces();
  EXPECT_EQ(MapSetUp::Terrain(4), TERRAIN_OCEAN);
  EXPECT_EQ(MapSetUp::Terrain(2000), -1);  // not on the map
  EXPECT_EQ(MapSetUp::Terrain(-3), -1);
  EXPECT_EQ(MapSetUp::Owner(1), -1);
}
