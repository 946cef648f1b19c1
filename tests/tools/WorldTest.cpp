// The generated world and its map tables, read back as the game's loaders read them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/ExcelParse.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/AreaTags.h"
#include "tools/datagen/CountryTable.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/World.h"
#include "tools/datagen/WorldTables.h"

namespace fs = std::filesystem;
using datagen::GeneratedWorld;
using datagen::World;
using datagen::WorldProvince;

namespace {

// Checks the generated world in two ways: the map files are decoded again from their bytes and
// compared with the World model, and the model is tested for its own rules on seas, owners, points
// and cells. The suite fixture parses the province table once into rows shared by its tests, while
// the binary tables are read afresh where needed. The last tests use World alone and show that two
// separate builds agree cell by cell and byte by byte.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A table reader over bytes held in memory (a temporary stream).
CExcelParse* Reader(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // The stream stands at its end after the write, so without the rewind the parser would find no
  // data. Repositioning is also required between writing and reading the same stream.
  std::rewind(f);
  return new CExcelParse(f);
}

// Each call takes the next field of the row, so fields must be fetched in column order.
std::string Field(CExcelParse& table) {
  char buffer[256];
  table.parse_string(buffer, sizeof buffer);
  return buffer;
}

// Reads four bytes, lowest first: 10 01 00 00 in hex gives 272, and D8 FF FF FF gives -40. The
// value is gathered unsigned so that no shift touches a sign bit. The caller must see to it that
// offset + 3 lies within the bytes.
int32_t I32(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return static_cast<int32_t>(v);
}

// One data row of "db\province.csv" as the province loader sees it: 35 fields, then the rest of
// the row skipped.
using ProvinceRow = std::vector<std::string>;

// The folder is generated once for the suite.
class GeneratedWorldFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    _root = new fs::path(GeneratedDataFolder());
    _rows = new std::vector<ProvinceRow>;
    std::unique_ptr<CExcelParse> table(Reader(ReadBytes(*_root / "db" / "province.csv")));
    // Skips the header, so that the first row stored is slot 0.
    table->skip_rows(1);
    for (int k = 0; k < datagen::kProvinceRows; ++k) {
      ProvinceRow row;
      for (int column = 0; column < 35; ++column) row.push_back(Field(*table));
      // Leaves the columns after the 35th unread and moves to the next row; without it the next
      // slot would start in the middle of this one.
      table->skip_rows(1);
      _rows->push_back(row);
    }
  }
  static void TearDownTestSuite() {
    delete _root;
    delete _rows;
  }
  static std::string File(const char* relative) { return ReadBytes(*_root / relative); }
  // The id is used as a plain index. That holds because the rows are stored in file order, which
  // ProvinceRowsFillTheirSlotsInOrder checks against the number in the first field.
  static const ProvinceRow& Row(int id) { return (*_rows)[id]; }
  // Terrain of a slot as the loader reads the province table's text.
  static int Terrain(int id) {
    // Index 6 is the seventh column. Two words stand for each kind of water, and a word not listed
    // here gives -1, which matches no terrain the tests ask for.
    const std::string text = Row(id)[6];
    if (text == "sea" || text == "ocean") return datagen::kOcean;
    if (text == "lake" || text == "river") return datagen::kRiver;
    return text == "clear" ? 0 : -1;
  }

  static fs::path* _root;
  static std::vector<ProvinceRow>* _rows;
};
fs::path* GeneratedWorldFiles::_root = nullptr;
std::vector<ProvinceRow>* GeneratedWorldFiles::_rows = nullptr;

}  // namespace

TEST_F(GeneratedWorldFiles, TablesHaveTheirFixedSizes) {
  const struct {
    const char* file;
    size_t bytes;
  } cases[] = {
      {"map/adjacent.tbl", 188756},
      {"map/boundbox.tbl", 41792},
  };
  // The adjacency file is 2609 index entries of 4 bytes and 14860 records of 12: 10436 + 178320 =
  // 188756. The box file is 2612 boxes of 16 bytes: 41792.
  for (const auto& c : cases) EXPECT_EQ(File(c.file).size(), c.bytes) << c.file;
  // Header and 2,608 data rows, each ended by CR LF and nothing else.
  const std::string provinces = File("db/province.csv");
  size_t rows = 0;
  for (size_t i = 0; i < provinces.size(); ++i)
    if (provinces[i] == '\n') {
      ++rows;
      ASSERT_EQ(provinces[i - 1], '\r') << "row " << rows;
    }
  EXPECT_EQ(rows, 2609u);
  EXPECT_EQ(provinces.back(), '\n');
}

TEST_F(GeneratedWorldFiles, ProvinceRowsFillTheirSlotsInOrder) {
  // The 35th field of every row ends with ';', so the loader's row skip never takes a row.
  for (int k = 0; k < datagen::kProvinceRows; ++k)
    ASSERT_EQ(Row(k)[0], std::to_string(k)) << "slot " << k;
  const World& world = GeneratedWorld();
  for (int k = 0; k < datagen::kProvinceRows; ++k) {
    const WorldProvince& p = world.Province(k);
    if (!p.real) {
      // A slot without a province still has its row, with an empty name, "-" for the area and
      // ocean as terrain. Leaving the row out would shift each later province into the wrong slot.
      EXPECT_EQ(Row(k)[1], "") << k;
      EXPECT_EQ(Row(k)[2], "-") << k;
      EXPECT_EQ(Row(k)[6], "ocean") << k;
      continue;
    }
    // The table holds tags and the model holds numbers, so each tag is looked up again; a tag the
    // lookup does not know cannot match.
    EXPECT_EQ(datagen::FindArea(Row(k)[2].c_str()), p.area) << k;
    EXPECT_EQ(datagen::FindRegion(Row(k)[3].c_str()), p.region) << k;
    EXPECT_EQ(datagen::FindContinent(Row(k)[4].c_str()), p.continent) << k;
    EXPECT_EQ(datagen::FindClimate(Row(k)[5].c_str()), p.climate) << k;
    EXPECT_NE(p.area, 0) << k;
    EXPECT_EQ(std::stoi(Row(k)[12]), p.port) << k;
    EXPECT_EQ(std::stoi(Row(k)[13]), p.portSeaZone) << k;
    EXPECT_LE(std::stoi(Row(k)[14]), 100) << k;
    // Indexes are one below the column numbers: the unit point's x is column 23, and the second
    // unit point's y is column 35, the last one stored in a row.
    EXPECT_EQ(std::stoi(Row(k)[22]), p.unit.x) << k;
    EXPECT_EQ(std::stoi(Row(k)[34]), p.unit2.y) << k;
  }
  // The cue point follows in column 46, ended by x = -1.
  const std::string bytes = File("db/province.csv");
  // The line break before and the semicolon after make this match the row numbered exactly 1, not
  // 10 or 21.
  const size_t row1 = bytes.find("\r\n1;");
  ASSERT_NE(row1, std::string::npos);
  const std::string line = bytes.substr(row1 + 2, bytes.find("\r\n", row1 + 2) - row1 - 2);
  std::vector<std::string> fields;
  for (size_t start = 0, end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
    fields.push_back(line.substr(start, end - start));
  // A field is stored when its semicolon is found, so this counts semicolons; text after the last
  // one would not be seen.
  ASSERT_EQ(fields.size(), 48u);
  // Columns are numbered from 1, so columns 36 to 45 are fields[35] to fields[44], and the cue
  // point starts at fields[45].
  for (int column = 36; column <= 45; ++column) EXPECT_EQ(fields[column - 1], "") << column;
  EXPECT_EQ(fields[45], std::to_string(world.Province(1).cue.x));
  EXPECT_EQ(fields[46], std::to_string(world.Province(1).cue.y));
  EXPECT_EQ(fields[47], "-1");
}

TEST_F(GeneratedWorldFiles, AdjacencyIsSymmetricWithTheLakeLastAndThePaddingUnseen) {
  const std::string bytes = File("map/adjacent.tbl");
  ASSERT_EQ(bytes.size(), 188756u);
  std::vector<uint32_t> index(2609);
  // Entry p is the number of the first record of slot p, and the last entry is the total number of
  // records.
  for (int p = 0; p < 2609; ++p) index[p] = static_cast<uint32_t>(I32(bytes, 4 * p));
  ASSERT_EQ(index[2608], 14860u);
  // Lists the neighbour ids of a slot. Records start at byte 10436, behind the index, take 12
  // bytes each and open with the id. If index[p] is 100 and index[p + 1] is 103, records 100 to
  // 102 are read, the first at byte 11636.
  auto records = [&](int p) {
    std::vector<int> ids;
    const uint32_t end = p == 2607 ? index[2608] : index[p + 1];
    for (uint32_t r = index[p]; r < end; ++r) ids.push_back(I32(bytes, 10436 + 12 * r));
    return ids;
  };
  // The index may never fall, because a slot's records end where the next slot's begin. Two equal
  // entries mean a slot with no neighbours.
  for (int p = 1; p < 2607; ++p) ASSERT_LE(index[p], index[p + 1]) << p;
  // The loader's usable count: records before the first terrain-9 neighbour.
  auto usable = [&](int p) {
    // Neighbours of terrain clear, ocean, lake, clear give 2: the count stops at the lake, and the
    // clear one behind it is lost to the loader. This is why lakes must come last.
    const std::vector<int> ids = records(p);
    size_t n = 0;
    while (n < ids.size() && Terrain(ids[n]) != datagen::kRiver) ++n;
    return n;
  };
  const World& world = GeneratedWorld();
  std::set<int> real(world.RealProvinces().begin(), world.RealProvinces().end());
  // Slot 2607 is left out, since its padding would break the rules tested here; it has its own
  // checks at the end.
  for (int p = 1; p < 2607; ++p) {
    const std::vector<int> ids = records(p);
    if (!real.count(p)) {
      EXPECT_TRUE(ids.empty()) << "filler slot " << p << " has neighbours";
      continue;
    }
    EXPECT_FALSE(ids.empty()) << p;
    // Lakes last: nothing usable follows the first lake record.
    for (size_t i = usable(p); i < ids.size(); ++i)
      EXPECT_EQ(Terrain(ids[i]), datagen::kRiver) << p;
    for (int q : ids) {
      ASSERT_TRUE(real.count(q)) << p << " lists " << q;
      const std::vector<int> back = records(q);
      // Exactly one record must point back, so a neighbour listed twice fails just as a missing
      // one does.
      EXPECT_EQ(std::count(back.begin(), back.end(), p), 1)
          << p << " and " << q << " are not mutual";
    }
  }
  // The padding sits behind a lake record in slot 2607 and nowhere else.
  EXPECT_EQ(usable(2607), 0u);
  // The lake in front is what hides the padding. With any other terrain first, the usable count
  // above would no longer be 0.
  EXPECT_EQ(records(2607).front(), datagen::kLakeId);
  EXPECT_GT(records(2607).size(), 10000u);
  EXPECT_EQ(Terrain(datagen::kLakeId), datagen::kRiver);
}

TEST_F(GeneratedWorldFiles, FixedProvincesAreRealProvincesOfTheirKind) {
  enum Kind { kLand, kInland, kPort, kSea, kLake };
  const struct {
    int id;
    Kind kind;
    int owner;  // for land
    // Equal bounds pin the region to one number; a wider pair accepts any region between them,
    // both ends included.
    int regionLow, regionHigh;
    std::vector<int> neighbours;  // required
  } cases[] = {
      {290, kSea, 0, 96, 96, {294}},
      {397, kSea, 0, 95, 95, {409}},
      {2430, kSea, 0, 97, 99, {348}},
      {2453, kSea, 0, 97, 99, {900}},
      {2575, kSea, 0, 95, 147, {889}},
      {251, kSea, 0, 95, 147, {5}},
      {307, kSea, 0, 97, 99, {}},
      {357, kSea, 0, 96, 96, {}},
      {445, kSea, 0, 95, 147, {633}},
      {732, kSea, 0, 95, 147, {}},
      {19, kInland, 3, 34, 34, {}},
      {399, kInland, 7, 72, 72, {}},
      {294, kLand, 3, 34, 34, {290}},
      {409, kLand, 10, 6, 6, {397}},
      {348, kLand, 1, 1, 93, {2430}},
      {900, kLand, 2, 1, 93, {2453}},
      {889, kLand, 11, 47, 47, {2575}},
      {5, kPort, 1, 29, 29, {}},
      {21, kPort, 1, 29, 29, {}},
      {906, kPort, 1, 29, 29, {}},
      {1353, kPort, 1, 29, 29, {}},
      {32, kPort, 2, 33, 33, {}},
      {365, kPort, 2, 33, 33, {}},
      {633, kPort, 49, 1, 93, {}},
      {765, kPort, 49, 1, 93, {}},
      {663, kPort, 49, 1, 93, {}},
      {datagen::kLakeId, kLake, 0, 94, 94, {}},
  };
  const World& world = GeneratedWorld();
  for (const auto& c : cases) {
    const WorldProvince& p = world.Province(c.id);
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(p.real);
    // Area and region come from the written table, not from the model, so the case also covers how
    // the tags were written.
    const int area = datagen::FindArea(Row(c.id)[2].c_str());
    const int region = datagen::FindRegion(Row(c.id)[3].c_str());
    EXPECT_GE(region, c.regionLow);
    EXPECT_LE(region, c.regionHigh);
    switch (c.kind) {
      case kSea:
        EXPECT_EQ(Terrain(c.id), datagen::kOcean);
        EXPECT_GE(area, datagen::kFirstSeaArea);
        break;
      case kLake:
        EXPECT_EQ(Terrain(c.id), datagen::kRiver);
        EXPECT_EQ(area, datagen::kLakeArea);
        // The lake may touch land only; a sea zone or other water beside it fails.
        for (int n : p.UsableNeighbours()) EXPECT_FALSE(world.Province(n).water) << n;
        break;
      // Land, inland and port provinces share these checks; the last two kinds get further ones
      // below. The owner is compared for these kinds only, so the 0 in the sea and lake rows is
      // not used.
      default:
        EXPECT_GE(area, 1);
        EXPECT_LE(area, 440);
        EXPECT_EQ(p.owner, c.owner);
        break;
    }
    if (c.kind == kInland) {
      for (int n : p.UsableNeighbours())
        EXPECT_FALSE(world.Province(n).sea) << "touches sea zone " << n;
    }
    if (c.kind == kPort) {
      EXPECT_EQ(Row(c.id)[12], "1");
      const int zone = std::stoi(Row(c.id)[13]);
      EXPECT_TRUE(world.Province(zone).sea);
      // Naming a sea zone is not enough: the port must border it as well.
      EXPECT_TRUE(p.HasNeighbour(zone));
    }
    for (int n : c.neighbours) EXPECT_TRUE(p.HasNeighbour(n)) << "needs " << n;
  }
}

TEST_F(GeneratedWorldFiles, ClosedSeasOpenOnlyThroughTheirStraits) {
  const World& world = GeneratedWorld();
  // 0 outer sea, 1 inner sea, 2 gulf, 3 middle sea; straits join two of them.
  auto sea = [&](int id) {
    // Maps a region to its sea, so 98 gives 3. Each region not named gives 0, land included, so
    // this may be asked of sea zones only.
    const int r = world.Province(id).region;
    return r == 95 ? 1 : r == 96 ? 2 : (r >= 97 && r <= 99) ? 3 : 0;
  };
  const std::map<int, std::set<int>> straits = {
      {290, {0, 2}}, {397, {1, 3}}, {2430, {0, 3}}, {2453, {0, 3}}};
  for (int id : world.SeaZones()) {
    // Straits are left out of the reached seas, because a strait has the region of just one of its
    // sides. Strait 290 is in region 96, so an outer zone beside it would otherwise seem to open
    // into the gulf.
    std::set<int> reached;
    for (int n : world.Province(id).UsableNeighbours())
      if (world.Province(n).sea && !straits.count(n)) reached.insert(sea(n));
    if (straits.count(id)) {
      // A strait must reach exactly its two seas. If it lost its last plain neighbour on one side,
      // the set would shrink and the test would fail.
      EXPECT_EQ(reached, straits.at(id)) << "strait " << id;
    } else {
      for (int s : reached) EXPECT_EQ(s, sea(id)) << "zone " << id << " opens another sea";
    }
  }
}

TEST_F(GeneratedWorldFiles, EveryLandProvinceHasAnOwnerOfOurCountries) {
  const World& world = GeneratedWorld();
  EXPECT_GE(world.LandProvinces().size(), 90u);
  EXPECT_GE(world.SeaZones().size(), 25u);
  for (int id : world.RealProvinces()) {
    const WorldProvince& p = world.Province(id);
    if (p.water) {
      EXPECT_EQ(p.owner, 0) << id;
      continue;
    }
    // Country gives null for an owner it does not know, so this rejects land left unowned or given
    // to an unlisted country.
    ASSERT_NE(world.Country(p.owner), nullptr) << id;
  }
  for (const datagen::WorldCountry& c : world.Countries()) {
    EXPECT_GE(c.provinces.size(), 8u) << c.tag;
    // The capital must belong to its own country, not merely be a land province.
    EXPECT_EQ(world.Owner(c.capital), c.id) << c.tag;
    int ports = 0;
    for (int id : c.provinces) ports += world.Province(id).port;
    EXPECT_GE(ports, 2) << c.tag;
  }
}

TEST_F(GeneratedWorldFiles, PointsLieInsideTheirProvinceAndItsBox) {
  const World& world = GeneratedWorld();
  const std::string boxes = File("map/boundbox.tbl");
  for (int slot = 0; slot < datagen::kProvinceSlots; ++slot) {
    const WorldProvince& p = world.Province(slot);
    // A box is four 32-bit numbers in the order left, top, right, bottom, so slot 3 starts at byte
    // 48.
    const int box[4] = {I32(boxes, 16 * slot), I32(boxes, 16 * slot + 4), I32(boxes, 16 * slot + 8),
                        I32(boxes, 16 * slot + 12)};
    // The box file has 2612 entries but the province table only 2608 rows. Leaving here for slots
    // without a province keeps Row from being asked for a row that does not exist.
    if (!p.real) {
      for (int v : box) EXPECT_EQ(v, 0) << slot;
      continue;
    }
    EXPECT_EQ(box[0], p.box.left);
    EXPECT_EQ(box[3], p.box.bottom);
    const ProvinceRow& row = Row(slot);
    // Building, unit, port, beach, capital, resource and second unit points (x columns).
    for (int column : {21, 23, 25, 27, 30, 32, 34}) {
      // Columns are numbered from 1, so x is at column - 1 and y, the next field, at column.
      const int x = std::stoi(row[column - 1]), y = std::stoi(row[column]);
      // Left and top belong to the box, right and bottom do not: with left 80 and right 160, x may
      // run from 80 to 159.
      EXPECT_TRUE(x >= box[0] && x < box[2] && y >= box[1] && y < box[3])
          << slot << " column " << column;
      // A box can overlap neighbouring provinces, so the raster must also name this province at
      // the point.
      EXPECT_EQ(world.IdAt(x, y), slot) << slot << " column " << column;
    }
  }
}

TEST(World, TheRasterAnswersByCellAndByPixel) {
  const World& world = GeneratedWorld();
  const int capital = world.Capital(3);
  const datagen::WorldPoint u = world.Province(capital).unit;
  EXPECT_EQ(world.IdAt(u.x, u.y), capital);
  // A cell covers 8 by 8 pixels, so pixel 803 lies in cell 100.
  EXPECT_EQ(world.CellId(u.x / 8, u.y / 8), capital);
  // x wraps round the plane, y is held at its edges.
  EXPECT_EQ(world.IdAt(u.x + World::kWidth, u.y), capital);
  EXPECT_EQ(world.IdAt(u.x - World::kWidth, u.y), capital);
  // A y of -40 is held at 0 and one beyond the height at the last row; x = 5 lies in cell 0 in
  // both cases.
  EXPECT_EQ(world.IdAt(5, -40), world.CellId(0, 0));
  EXPECT_EQ(world.IdAt(5, World::kHeight + 9), world.CellId(0, World::kCellsY - 1));
  // Unlike the pixel lookup, the cell lookup neither wraps nor holds: outside the raster it
  // answers 0, which is no province.
  EXPECT_EQ(world.CellId(-1, 0), 0);
  EXPECT_EQ(world.CellId(0, World::kCellsY), 0);
  // Addresses are compared, so a slot outside the range must give slot 0 itself, and callers get a
  // valid reference for any number.
  EXPECT_EQ(&world.Province(-3), &world.Province(0));
  EXPECT_EQ(&world.Province(2612), &world.Province(0));
  // No cell is left without a province.
  for (int cy = 0; cy < World::kCellsY; cy += 7)
    for (int cx = 0; cx < World::kCellsX; cx += 7)
      ASSERT_NE(world.CellId(cx, cy), 0) << cx << "," << cy;
  EXPECT_EQ(world.Fault(), "");
}

TEST(World, TwoBuildsGiveTheSameWorldAndTheSameBytes) {
  // Two worlds built one after the other in the same process; a build that left something behind
  // for the next one would make them differ.
  const World first, second;
  ASSERT_EQ(first.Fault(), "");
  for (int cy = 0; cy < World::kCellsY; ++cy)
    for (int cx = 0; cx < World::kCellsX; ++cx)
      ASSERT_EQ(first.CellId(cx, cy), second.CellId(cx, cy)) << cx << "," << cy;
  EXPECT_EQ(datagen::ProvinceTableBytes(first), datagen::ProvinceTableBytes(second));
  EXPECT_EQ(datagen::AdjacencyTableBytes(first), datagen::AdjacencyTableBytes(second));
  EXPECT_EQ(datagen::CrossingTableBytes(first), datagen::CrossingTableBytes(second));
  EXPECT_EQ(datagen::BoundBoxTableBytes(first), datagen::BoundBoxTableBytes(second));
  // The shared world must match as well, since the other tests compare the files on disk with it.
  EXPECT_EQ(datagen::ProvinceTableBytes(first), datagen::ProvinceTableBytes(GeneratedWorld()));
}
