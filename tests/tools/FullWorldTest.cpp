// The full-size world's data folder ("datagen --world full", generated once by the test run's
// fixture), read back as the small world's checks and the game's loaders read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/File.h"
#include "country/CountryDB.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "session/WorldLinks.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/AreaTags.h"
#include "tools/datagen/World.h"
#include "tools/datagen/WorldTables.h"

namespace fs = std::filesystem;

namespace {

// Checks the full-size world from three sides: the raw bytes of its tables and scenario, the
// game's own province loader, and a world rebuilt in this process. The province number ties the
// files together: row k of province.csv, box k, index entry k of adjacent.tbl and an id k in a
// country's list all mean the same province. The helpers turn those files into rows, kinds and
// owners, and the tests cross-check one against another.
const fs::path kFolder = VELTARA_FULL_WORLD_DIR;

// Binary mode keeps the CR LF pairs and the table offsets exact. A file that cannot be opened
// gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian value from its highest byte down: bytes 04 29 00 00 give 0x2904, or 10500.
// The unsigned steps avoid sign extension, and all four bytes from offset on must exist.
int32_t I32(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return static_cast<int32_t>(v);
}

// Empty fields in the middle are kept, so column numbers hold, but an empty one at the end is
// dropped: "a;;b" gives three fields, "a;b;" only two.
std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, by)) fields.push_back(field);
  return fields;
}

// The province table's rows by slot, split at ';'.
std::vector<std::vector<std::string>> ProvinceRows() {
  const std::string bytes = ReadBytes(kFolder / "db" / "province.csv");
  std::vector<std::vector<std::string>> rows;
  // Skips the heading line, so that rows[0] is slot 0 and rows[k] is province k. A row counts only
  // if it ends in CR LF.
  size_t start = bytes.find("\r\n") + 2;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    rows.push_back(Split(bytes.substr(start, end - start), ';'));
  return rows;
}

// Kind of a slot as the loader reads the terrain text: 'l' land, 's' sea, 'w' lake.
char Kind(const std::vector<std::string>& row) {
  // Column 6 is the terrain text; whatever is not named on the next line counts as land.
  const std::string& t = row[6];
  return t == "sea" || t == "ocean" ? 's' : t == "lake" || t == "river" ? 'w' : 'l';
}

// The countries of the scenario: tag -> owned provinces, in block order.
std::map<std::string, std::vector<int>> OwnedProvinces(const std::string& scenario) {
  std::map<std::string, std::vector<int>> owned;
  std::string current;
  // The leading newline limits the match to blocks that start a line.
  for (size_t at = scenario.find("\ncountry = {"); at != std::string::npos;
       at = scenario.find("\ncountry = {", at + 1)) {
    const size_t tag = scenario.find("tag = ", at) + 6;
    current = scenario.substr(tag, scenario.find('\n', tag) - tag);
    // 18 is the length of the searched text, so the list starts right after its brace; likewise 6
    // for the tag above.
    const size_t list = scenario.find("ownedprovinces = {", at) + 18;
    std::istringstream ids(scenario.substr(list, scenario.find('}', list) - list));
    // A map entry appears only with the first id, so a country without provinces is absent from
    // the result instead of having an empty list.
    for (int id; ids >> id;) owned[current].push_back(id);
  }
  return owned;
}

}  // namespace

TEST(FullWorldFolder, EveryRowIsARealProvinceAndTheTablesKeepTheirSizes) {
  // The index has 2609 four-byte entries (10436 bytes) and is followed by 14860 records of 12
  // bytes (178320), together 188756.
  EXPECT_EQ(fs::file_size(kFolder / "map" / "adjacent.tbl"), 188756u);
  EXPECT_EQ(fs::file_size(kFolder / "map" / "boundbox.tbl"), 41792u);
  EXPECT_EQ(fs::file_size(kFolder / "map" / "navaldist.tbl"), 9000004u);
  const auto rows = ProvinceRows();
  ASSERT_EQ(rows.size(), 2608u);
  const std::string boxes = ReadBytes(kFolder / "map" / "boundbox.tbl");
  int land = 0, sea = 0, lakes = 0;
  // Slot 0 is not a province, which leaves 2607 of the 2608 rows to count.
  for (int k = 1; k < 2608; ++k) {
    SCOPED_TRACE(k);
    const auto& row = rows[k];
    ASSERT_EQ(row[0], std::to_string(k));
    EXPECT_EQ(row[1], "PROV" + std::to_string(k));
    const int area = datagen::FindArea(row[2].c_str());
    const char kind = Kind(row);
    land += kind == 'l', sea += kind == 's', lakes += kind == 'w';
    if (kind == 's') {
      EXPECT_GE(area, datagen::kFirstSeaArea);
    }
    if (kind == 'w') {
      EXPECT_EQ(area, datagen::kLakeArea);
    }
    if (kind == 'l') {
      EXPECT_TRUE(area >= 1 && area <= 440) << area;
    }
    // A box with room, and the unit point inside it.
    const int left = I32(boxes, 16 * k), top = I32(boxes, 16 * k + 4),
              right = I32(boxes, 16 * k + 8), bottom = I32(boxes, 16 * k + 12);
    EXPECT_LT(left, right);
    EXPECT_LT(top, bottom);
    // Columns 22 and 23 hold the unit point. Right and bottom are exclusive: a box from 10 to 12
    // admits x of 10 or 11.
    const int ux = std::stoi(row[22]), uy = std::stoi(row[23]);
    EXPECT_TRUE(ux >= left && ux < right && uy >= top && uy < bottom);
  }
  EXPECT_EQ(land + sea + lakes, 2607);
  EXPECT_GT(sea, 100);
  EXPECT_GT(lakes, 0);
}

TEST(FullWorldFolder, AdjacencyIsSymmetricWithLakesLastAndThePaddingRepeatsALakeRecord) {
  const std::string bytes = ReadBytes(kFolder / "map" / "adjacent.tbl");
  const auto rows = ProvinceRows();
  std::vector<uint32_t> index(2609);
  // Each entry is a record number, not a byte offset. The extra entry 2608 closes the last
  // province's run and so equals the number of records.
  for (int p = 0; p < 2609; ++p) index[p] = static_cast<uint32_t>(I32(bytes, 4 * p));
  ASSERT_EQ(index[2608], 14860u);
  // Lists the neighbours of p, whose records run from index[p] up to the next entry. The neighbour
  // id is the first value of a record: record 2 starts at byte 10436 + 24 = 10460.
  auto records = [&](int p) {
    std::vector<int> ids;
    const uint32_t end = p == 2607 ? index[2608] : index[p + 1];
    for (uint32_t r = index[p]; r < end; ++r) ids.push_back(I32(bytes, 10436 + 12 * r));
    return ids;
  };
  auto lake = [&](int p) { return Kind(rows[p]) == 'w'; };
  for (int p = 1; p <= 2607; ++p) {
    SCOPED_TRACE(p);
    std::vector<int> ids = records(p);
    ASSERT_FALSE(ids.empty());
    if (p == 2607) {
      // The surplus of the fixed table: its last real record, a lake, again and again.
      const int last = ids.back();
      ASSERT_TRUE(lake(last));
      // Keeps the first copy of the repeated lake and cuts the rest: 5, 9, 2600, 2600, 2600
      // becomes 5, 9, 2600.
      ids.erase(std::find(ids.begin(), ids.end(), last) + 1, ids.end());
      EXPECT_GT(records(p).size(), ids.size());
    }
    // Counts the neighbours before the first lake. Everything after that point must be a lake too,
    // and only the part before it has to be in ascending order.
    size_t usable = 0;
    while (usable < ids.size() && !lake(ids[usable])) ++usable;
    for (size_t i = usable; i < ids.size(); ++i) EXPECT_TRUE(lake(ids[i]));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.begin() + usable));
    for (int q : ids) {
      ASSERT_TRUE(q >= 1 && q <= 2607) << q;
      const std::vector<int> back = records(q);
      // At least one rather than exactly one, because records(2607) still includes the padding,
      // which names the same lake many times.
      EXPECT_GE(std::count(back.begin(), back.end(), p), 1) << p << " and " << q;
    }
  }
}

TEST(FullWorldFolder, EveryCountryOfTheTableOwnsLandAndEachLandProvinceHasOneOwner) {
  const std::string scenario = ReadBytes(kFolder / "scenarios" / "1936full.vxg");
  ASSERT_FALSE(scenario.empty());
  const auto owned = OwnedProvinces(scenario);
  std::set<std::string> expected;
  for (int id = 1; id <= 184; ++id)
    if (id != 163 && id != 164) expected.insert(CCountryDB::IDToTag(id));
  std::set<std::string> tags;
  for (const auto& [tag, list] : owned) {
    tags.insert(tag);
    EXPECT_FALSE(list.empty()) << tag;
  }
  // Comparing whole sets catches both a missing country and an unexpected one.
  EXPECT_EQ(tags, expected);
  const auto rows = ProvinceRows();
  std::map<int, int> owners;
  for (const auto& [tag, list] : owned)
    for (int id : list) ++owners[id];
  // Counting over all lists finds a province claimed by two countries as well as one listed twice
  // by the same country. A province in no list reads as 0, which is right for seas and lakes.
  for (int k = 1; k < 2608; ++k) EXPECT_EQ(owners[k], Kind(rows[k]) == 'l' ? 1 : 0) << k;
}

TEST(FullWorldFolder, ProvincesTheGameNamesAreOfTheirKind) {
  const auto rows = ProvinceRows();
  const std::string scenario = ReadBytes(kFolder / "scenarios" / "1936full.vxg");
  std::map<int, std::string> ownerOf;
  for (const auto& [tag, list] : OwnedProvinces(scenario))
    for (int id : list) ownerOf[id] = tag;
  const std::string bytes = ReadBytes(kFolder / "map" / "adjacent.tbl");
  // Looks for b among the records of a only; that the link also exists the other way is the
  // adjacency test's business.
  auto touches = [&](int a, int b) {
    for (uint32_t r = I32(bytes, 4 * a); r < static_cast<uint32_t>(I32(bytes, 4 * a + 4)); ++r)
      if (I32(bytes, 10436 + 12 * r) == b) return true;
    return false;
  };
  const struct {
    int strait, guard;
  } straits[] = {{290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};
  // Each pair is a sea province and the land province that must border it.
  for (const auto& s : straits) {
    EXPECT_EQ(Kind(rows[s.strait]), 's') << s.strait;
    EXPECT_EQ(Kind(rows[s.guard]), 'l') << s.guard;
    EXPECT_TRUE(touches(s.guard, s.strait)) << s.guard;
  }
  for (int id : {251, 307, 357, 445, 732}) EXPECT_EQ(Kind(rows[id]), 's') << id;
  // These two must be land with no sea province next to them.
  for (int id : {19, 399}) {
    EXPECT_EQ(Kind(rows[id]), 'l') << id;
    for (int other = 1; other < 2608; ++other)
      if (Kind(rows[other]) == 's') {
        EXPECT_FALSE(touches(id, other)) << id << " " << other;
      }
  }
  const struct {
    int id;
    const char* owner;
  } ports[] = {{5, "ENG"},   {21, "ENG"},  {906, "ENG"}, {1353, "ENG"}, {32, "FRA"},
               {365, "FRA"}, {633, "USA"}, {765, "USA"}, {663, "USA"}};
  for (const auto& p : ports) {
    // A province without an owner yields an empty string here, so it fails with a readable
    // message.
    EXPECT_EQ(ownerOf[p.id], p.owner) << p.id;
    EXPECT_EQ(rows[p.id][12], "1") << p.id;
    // Column 12 marks a port and column 13 names its sea zone, which has to be a sea that borders
    // the port's province.
    const int zone = std::stoi(rows[p.id][13]);
    EXPECT_EQ(Kind(rows[zone]), 's') << p.id;
    EXPECT_TRUE(touches(p.id, zone)) << p.id;
  }
}

TEST(FullWorldFolder, PeopleAndForcesComeInTheSmallWorldsProportionsPerProvince) {
  const std::string full = ReadBytes(kFolder / "scenarios" / "1936full.vxg");
  const std::string small = ReadBytes(GeneratedDataFolder() / "scenarios" / "1936.vxg");
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  auto landOf = [](const std::string& text) {
    int n = 0;
    for (const auto& [tag, list] : OwnedProvinces(text)) n += static_cast<int>(list.size());
    return n;
  };
  // Held as doubles so that the ratios below are not cut to whole numbers.
  const double fullLand = landOf(full), smallLand = landOf(small);
  ASSERT_GT(smallLand, 0);
  for (const char* what : {"division = {", "leader = ", "minister = ", "tech_team = ",
                           "landunit = {", "airunit = {"}) {
    // Compares densities, not totals: 2400 divisions on 1200 land provinces against 50 on 25 gives
    // 2.0 / 2.0 = 1.0. If the small world had none, the result would be infinite or not a number
    // and fail the bounds.
    const double ratio = (count(full, what) / fullLand) / (count(small, what) / smallLand);
    EXPECT_GT(ratio, 0.6) << what;
    EXPECT_LT(ratio, 1.6) << what;
  }
  // A file of ministers, research teams and leaders for every country that owns land.
  const size_t countries = OwnedProvinces(full).size();
  for (const char* folder : {"db/ministers", "db/tech/teams", "db/leaders"}) {
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(kFolder / folder))
      files += entry.path().extension() == ".csv";
    EXPECT_EQ(files, countries) << folder;
  }
}

// The game's own province loader reads the full world: every slot a real province, each port
// and sea zone with a naval index within the sea-distance matrix, which it takes as it is.
class FullWorldLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working directory and gWorldLinks belong to the whole process, so both are saved here
    // and put back in TearDown for the tests that follow.
    _previous = fs::current_path();
    ASSERT_TRUE(SetDataPath(kFolder.c_str()));
    szModDir[0] = '\0';
    _links = gWorldLinks;
    gWorldLinks = CWorldLinks{};
    CGameMapProvince::AllocateProvinces();
  }
  void TearDown() override {
    CGameMapProvince::FreeProvinces();
    gWorldLinks = _links;
    fs::current_path(_previous);
  }
  CWorldLinks _links;
  fs::path _previous;
};

TEST_F(FullWorldLoad, TheProvinceLoaderTakesEverySlotAndTheSeaDistancesAsWritten) {
  // Taken before the loader runs, so that a rewrite of the table during loading shows up as a
  // changed time.
  const auto before = fs::last_write_time(kFolder / "map" / "navaldist.tbl");
  ASSERT_TRUE(CTerrain::Init());
  ASSERT_TRUE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
  ASSERT_EQ(CGameMapProvince::InitProvinces(), 1) << CGameMapProvince::LoadError();
  const auto rows = ProvinceRows();
  int naval = 0;
  for (int id = 1; id < 2608; ++id) {
    const CProvince& p = *CProvince::GetProvince(id);
    SCOPED_TRACE(id);
    EXPECT_GT(p.GetArea(), 0);
    EXPECT_GT(p.GetUsableNeighborCount(), 0);
    // Expects a naval index for each sea province and for each port that names a sea zone. Lakes
    // get none by their kind.
    naval += Kind(rows[id]) == 's' || (rows[id][12] == "1" && rows[id][13] != "0");
  }
  EXPECT_EQ(CProvince::_nNavalCount, naval);
  // The 9000004 bytes checked for navaldist.tbl equal 1500 x 1500 x 4 + 4, which is where this
  // limit fits.
  EXPECT_LE(naval, 1500);
  // Not rebuilt: the generator wrote the table the game computes.
  EXPECT_EQ(fs::last_write_time(kFolder / "map" / "navaldist.tbl"), before);
}

TEST(FullWorldFolder, TheGeneratorWritesTheWorldItBuildsHere) {
  // The world built in this process gives the very tables the generator wrote.
  const datagen::World& world = datagen::GeneratedWorld(datagen::WorldSize::kFull);
  // Fatal, so the byte comparisons never run on a world that reports a fault.
  ASSERT_EQ(world.Fault(), "");
  EXPECT_EQ(datagen::ProvinceTableBytes(world), ReadBytes(kFolder / "db" / "province.csv"));
  EXPECT_EQ(datagen::AdjacencyTableBytes(world), ReadBytes(kFolder / "map" / "adjacent.tbl"));
  EXPECT_EQ(datagen::BoundBoxTableBytes(world), ReadBytes(kFolder / "map" / "boundbox.tbl"));
  // The small world stays the default.
  EXPECT_EQ(datagen::SelectedWorld(), datagen::WorldSize::kSmall);
  // Asked after the full world was built, to show that building it does not change what a call
  // without a size returns.
  EXPECT_EQ(datagen::GeneratedWorld().Size(), datagen::WorldSize::kSmall);
}
