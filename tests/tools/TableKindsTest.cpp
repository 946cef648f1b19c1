// The two kinds of ';' table and the generated tables of each kind, read as the game reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/File.h"
#include "country/CountryDB.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/AreaTags.h"
#include "tools/datagen/CountryTable.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/World.h"
#include "tools/datagen/WorldTables.h"

namespace {

// Gives the parser a real stream without a named file on disk. A tmpfile is opened in binary mode,
// so the CR LF pairs under test arrive unchanged. The rewind is needed because writing leaves the
// position at the end. The stream isn't closed here, as the parser still has to read from it.
std::unique_ptr<CExcelParse> Reader(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return std::make_unique<CExcelParse>(f);
}

// Each call moves the table on by one field, so the order of calls is the order of columns.
std::string Field(CExcelParse& table) {
  char buffer[256];
  table.parse_string(buffer, sizeof buffer);
  return buffer;
}

// The special-crossing reader: header, then from, to, type, guard and a skip to the next row,
// until a negative from.
std::vector<std::string> ReadCrossings(const std::string& bytes) {
  auto table = Reader(bytes);
  // The header row holds no data; reading it as a crossing would make std::stoi throw on its text.
  table->skip_rows(1);
  std::vector<std::string> rows;
  // The bound keeps malformed input from looping forever. It also caps the result at 100 rows, so
  // a generated table with more crossings than that would no longer compare equal.
  for (int guard = 0; guard < 100; ++guard) {
    const std::string from = Field(*table);
    // The test for an empty field comes first because std::stoi throws on an empty string.
    if (from.empty() || std::stoi(from) < 0) break;
    std::string row = from;
    for (int i = 0; i < 3; ++i) row += "|" + Field(*table);
    // Drops what is left of the current row. This works only while the reader is still on that
    // row, hence the need for a ';' after the guard.
    table->skip_rows(1);
    rows.push_back(row);
  }
  return rows;
}

// The terrain reader: header, then per terrain a skipped field, the name and the cost.
std::vector<double> ReadCosts(const std::string& bytes, int terrains) {
  auto table = Reader(bytes);
  table->skip_rows(1);
  std::vector<double> costs;
  // There is no row skip in this loop: three fields are taken per terrain and the next terrain
  // starts wherever the third one ended.
  for (int t = 0; t < terrains; ++t) {
    Field(*table);
    Field(*table);
    double cost = 0;
    table->parse_double(&cost);
    costs.push_back(cost);
  }
  return costs;
}

}  // namespace

TEST(TableKinds, ARowSkippingReaderNeedsTheTrailingSemicolon) {
  // Without the closing ';' the guard field takes the row's CR and the skip eats the next row.
  EXPECT_EQ(ReadCrossings("h;\r\n1;2;river;0\r\n3;4;sea;7;\r\n-1;\r\n"),
            std::vector<std::string>{"1|2|river|0"});
  // Here the guard ends at its ';', so the skip consumes just the line end and the second row is
  // read as well.
  EXPECT_EQ(ReadCrossings("h;\r\n1;2;river;0;\r\n3;4;sea;7;\r\n-1;\r\n"),
            (std::vector<std::string>{"1|2|river|0", "3|4|sea|7"}));
}

// In the first table the second terrain starts on the extra empty field, takes "1" as its name and
// then reads its cost from "forest", which gives 0 instead of 1.5.
TEST(TableKinds, AnExactFieldReaderShiftsOnATrailingSemicolon) {
  // With a closing ';' every row holds one empty field more and the costs slide along.
  EXPECT_EQ(ReadCosts("id;name;cost\r\n0;plains;1;\r\n1;forest;1.5;\r\n", 2),
            (std::vector<double>{1, 0}));
  EXPECT_EQ(ReadCosts("id;name;cost\r\n0;plains;1\r\n1;forest;1.5\r\n", 2),
            (std::vector<double>{1, 1.5}));
}

TEST(TableKinds, GeneratedTablesAreOfTheirKind) {
  const datagen::World& world = datagen::GeneratedWorld();
  // Row-skipping tables: every data row closes its last read field with ';'.
  for (const std::string& bytes :
       {datagen::CrossingTableBytes(world), datagen::CountryTableBytes()})
    for (size_t end = bytes.find("\r\n"); end != std::string::npos;
         end = bytes.find("\r\n", end + 2))
      if (bytes.compare(end - 3, 3, "END") != 0) {
        // The header row is checked too. The row exempted is the one ending in END, where the
        // country reader stops without reading further fields.
        EXPECT_EQ(bytes[end - 1], ';') << bytes.substr(0, end);
      }
  // The exact-field table: no row ends with ';'.
  const std::string terrain = datagen::TerrainTableBytes();
  EXPECT_EQ(terrain.find(";\r\n"), std::string::npos);
  // Reading all eleven costs in place also shows that no row has a field too many or too few,
  // since one would shift every later cost.
  EXPECT_EQ(ReadCosts(terrain, 11), (std::vector<double>{1, 1.5, 3, 1.2, 2, 2, 2.5, 1, 1, 1, 1}));
}

TEST(TableKinds, TheCrossingTableListsTheWorldsCrossingsAndEnds) {
  const datagen::World& world = datagen::GeneratedWorld();
  std::vector<std::string> expected;
  // Indexed by the crossing's numeric kind, so the order of these names has to follow the kCross
  // constants.
  const char* const types[] = {"normal", "river", "sea", "canal", "impassable"};
  std::set<int> kinds;
  int added = 0;
  for (const datagen::WorldSpecialCrossing& c : world.SpecialCrossings()) {
    // Built in the same "from|to|type|guard" form that ReadCrossings returns, so the two lists can
    // be compared directly.
    expected.push_back(std::to_string(c.from) + "|" + std::to_string(c.to) + "|" +
                       types[c.crossing] + "|" + std::to_string(c.guard));
    kinds.insert(c.crossing);
    // A crossing the raster gives is marked on both sides; an added one is on neither.
    const bool there = world.Province(c.from).HasNeighbour(c.to);
    EXPECT_EQ(there, !c.added) << c.from << "-" << c.to;
    EXPECT_EQ(world.Province(c.to).HasNeighbour(c.from), there);
    // An added crossing has no neighbour entry on either side, so there is no kind to compare
    // below.
    if (c.added) {
      ++added;
      continue;
    }
    // Looks at the pair from both ends, because each province keeps its own neighbour entry and
    // both must carry the same kind.
    for (const auto& [a, b] : {std::pair{c.from, c.to}, std::pair{c.to, c.from}})
      for (const datagen::WorldNeighbour& n : world.Province(a).neighbours)
        if (n.id == b) {
          EXPECT_EQ(n.crossing, c.crossing) << a << "-" << b;
        }
  }
  // Compares order as well as content: the table must list the crossings in the world's order.
  EXPECT_EQ(ReadCrossings(datagen::CrossingTableBytes(world)), expected);
  // The set must match exactly, so a "normal" crossing in the special list would fail, and so
  // would the absence of one of these four kinds.
  EXPECT_EQ(kinds, (std::set<int>{datagen::kCrossRiver, datagen::kCrossSea, datagen::kCrossCanal,
                                  datagen::kCrossImpassable}));
  EXPECT_GE(added, 1);
  const std::string bytes = datagen::CrossingTableBytes(world);
  // The last five bytes are the row with the negative from that stops the reader.
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "-1;\r\n");
}

TEST(TableKinds, TheCountryTableReadsAsTheCountryLoaderReadsIt) {
  auto table = Reader(datagen::CountryTableBytes());
  table->skip_rows(1);
  std::vector<std::string> tags;
  std::set<std::string> colours;
  // The loop has no bound of its own. It ends at the END row, or through the assertion below when
  // the tag comes back empty.
  for (;;) {
    const std::string tag = Field(*table);
    if (tag == "END") break;
    ASSERT_FALSE(tag.empty()) << "no END row";
    colours.insert(Field(*table));
    EXPECT_EQ(Field(*table), tag);  // leader names
    EXPECT_EQ(Field(*table), tag);  // unit nationality
    // The columns after the unit nationality aren't read; the skip passes over them to the next
    // row.
    table->skip_rows(1);
    tags.push_back(tag);
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"ENG", "FRA", "GER", "HOL", "ITA", "SOV", "TUR", "JAP",
                                            "POL", "USA", "REB"}));
  // A set drops duplicates, so equal sizes mean that no two countries share a colour.
  EXPECT_EQ(colours.size(), tags.size());
  const std::set<std::string> names = {
      "Black",       "Green",    "Orange",   "LightBlue",   "LightGray", "LightBrown",
      "DarkYellow",  "Yellow",   "DarkGray", "LightYellow", "Gray",      "DarkGreen",
      "Blue",        "LightRed", "White",    "DarkBrown",   "Red",       "LightGreen",
      "LightOrange", "Brown",    "DarkBlue", "DarkRed",     "DarkOrange"};
  for (const std::string& c : colours) EXPECT_TRUE(names.count(c)) << c;
}

TEST(WorldKeys, GeographyKeysFollowTheFixedTables) {
  std::map<std::string, std::string> keys;
  int georgia = 0;
  for (const datagen::TextKey& k : datagen::GeographyKeys()) {
    EXPECT_EQ(k.file, "config\\world_names.csv");
    keys[k.key] = k.english;
    // Counts how often the key is given out. The map can't show this, since a second entry would
    // simply overwrite the first.
    georgia += k.key == "AREA_GEORGIA";
  }
  EXPECT_EQ(georgia, 1);  // areas 114 and 115 share it
  // A null text marks a key that must not exist. The other texts are compared character by
  // character, spelling and case included.
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"AREA_-", "-"},
      {"AREA_Lake", "Lake"},
      {"AREA_ALPES_PROVENCE", "Alpes Provence"},
      {"AREA_ST.HELENA", "St.Helena"},
      {"AREA_RYUKYULAND", "Ryukyusland"},
      {"GRAND_BANKS", "Grand Banks"},
      {"AREA_SOUTH_CENTRAL_MID_ATLANTIC_RIDGE", nullptr},
      {"SOUTH_CENTRAL_MID_ATLANTIC_RIDGE", "South-Central Mid-Atlantic Ridge"},
      {"REG", "-"},
      {"REG_Lake", "Lake"},
      {"REGION_BALTIC_STATES", "Baltic States"},
      {"REGION_KRASNOYARSK_", "Krasnoyarsk"},
      {"REGION_NORTHEAST_US_", "Northeast US"},
      {"SEAREGION_BLACK_SEA", "Black Sea"},
      {"SEAREGION_NORTH_ATLANTIC", "North Atlatic"},
      {"CLIMATE_-", "-"},
      {"CLIMATE_MEDITERRANEAN", "Mediterranean"},
      {"CON_NAmerica", "North America"},
      {"CON_Africa", "Africa"},
      {"TERRAIN_PLAINS", "Plains"},
      {"TERRAIN_RIVER", "River"},
      {"TERRAIN_NONE", "None"},
  };
  // Absence is tested with count because operator[] would insert the key. For a missing key in the
  // other branch, operator[] yields an empty string, which matches none of the texts.
  for (const auto& c : cases) {
    if (!c.text)
      EXPECT_EQ(keys.count(c.key), 0u) << c.key;
    else
      EXPECT_EQ(keys[c.key], c.text) << c.key;
  }
  // Every index has its key.
  for (int i = 0; i < datagen::kAreaCount; ++i) EXPECT_TRUE(keys.count(datagen::AreaKey(i))) << i;
  for (int i = 0; i < datagen::kRegionCount; ++i)
    EXPECT_TRUE(keys.count(datagen::RegionKey(i))) << i;
  // The lookups ignore case, as "LAKE" and "africa" show. The two similar Atlantic names must
  // resolve to separate indexes, 0 and 108.
  EXPECT_EQ(datagen::FindRegion("North Atlantic"), 0);
  EXPECT_EQ(datagen::FindRegion("north atlatic"), 108);
  EXPECT_EQ(datagen::FindArea("LAKE"), datagen::kLakeArea);
  EXPECT_EQ(datagen::FindArea("-"), 0);
  EXPECT_EQ(datagen::FindContinent("africa"), 6);
  EXPECT_EQ(datagen::FindClimate("Arid"), 8);
}

TEST(WorldKeys, CountriesAndProvincesHaveTheirNames) {
  std::map<std::string, std::string> keys;
  for (const datagen::TextKey& k : datagen::TextManifest()) keys[k.key] = k.english;
  for (const char* tag :
       {"ENG", "FRA", "GER", "HOL", "ITA", "SOV", "TUR", "JAP", "POL", "USA", "REB"})
    for (const std::string& key :
         {std::string(tag), std::string(tag) + "_DESC", std::string(tag) + "_36_DESC"})
      EXPECT_FALSE(keys[key].empty()) << key;
  EXPECT_EQ(keys["GER"], "Kaldor");
  EXPECT_FALSE(keys["MIN"].empty());
  const datagen::World& world = datagen::GeneratedWorld();
  std::set<std::string> names;
  for (const datagen::TextKey& k : datagen::ProvinceNameKeys()) {
    EXPECT_EQ(k.file, "config\\province_names.csv");
    // The insert reports false for a name already in the set, so a shared name is caught even when
    // the keys differ.
    EXPECT_TRUE(names.insert(k.english).second) << "name given twice: " << k.english;
  }
  // With the names known to be distinct, equal counts mean one name for each real province.
  EXPECT_EQ(names.size(), world.RealProvinces().size());
  EXPECT_EQ(world.Province(19).nameKey, "PROV19");
  // A province has a name key exactly when it is real, whichever of the two province 7 is.
  EXPECT_EQ(world.Province(7).nameKey.empty(), !world.Province(7).real);
}

// Uses no fixture, so it enters the data folder, clears the mod folder and restores the directory
// by itself.
TEST(GameLoaders, TheCountryTableLoaderTakesTheGeneratedTable) {
  namespace fs = std::filesystem;
  SetDataPath();
  const fs::path previous = fs::current_path();
  fs::current_path(GeneratedDataFolder());
  std::string error;
  szModDir[0] = '\0';
  // The country attributes are static; resetting them first keeps values from an earlier test out
  // of the default checks below.
  CCountryDB::ResetAttributes();
  EXPECT_TRUE(CCountryDB::Init(error)) << error;
  const struct {
    int id;
    const char* colour;
  } cases[] = {{1, "Red"}, {3, "DarkGray"}, {11, "Yellow"}, {49, "LightBlue"}, {185, "White"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CCountryDB::GetColorIndex(c.id), CCountryDB::GetColor(c.colour)) << c.id;
    EXPECT_EQ(CCountryDB::GetLeaderNameCountry(c.id), c.id);
    EXPECT_EQ(CCountryDB::GetUnitNationality(c.id), c.id);
  }
  // Ids the table does not list keep their defaults.
  EXPECT_EQ(CCountryDB::GetColorIndex(5), 0);
  // The default isn't the country's own id: id 5 falls back to 3, whereas the listed countries
  // above map to themselves.
  EXPECT_EQ(CCountryDB::GetLeaderNameCountry(5), 3);
  // The names come from the text tables, so these are loaded before IDToName is called.
  ASSERT_TRUE(TextStrings.Init(0));
  EXPECT_STREQ(CCountryDB::IDToName(3), "Kaldor");
  EXPECT_STREQ(CCountryDB::IDToName(186), "Minor nation");
  // Texts and attributes are shared by the whole program, so both are cleared for the tests that
  // follow.
  TextStrings.DeleteAll();
  CCountryDB::ResetAttributes();
  fs::current_path(previous);
}
