// Unit and random leader name files, and the texts of units, leaders and missions.
#include "tools/datagen/UnitNames.h"

#include <cstdio>

#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/GameTables.h"

namespace datagen {
namespace {

// Builds the semicolon-separated rows of the unit and leader name files in memory, along with the
// text keys for units and ranks. The army, navy and air lists all come from UnitNamesOf, so a
// caller can get the same names that the files hold. WriteUnitNames hands each finished string to
// WriteDataFile, while UnitNameKeys only returns its entries. The type tables are parallel arrays:
// one index means the same unit type in both.
constexpr const char* kTypeCodes[30] = {"Inf", "Cav", "Mot", "Mec", "L Arm", "Arm", "Par",   "Mar",
                                        "Mtn", "Gar", "HQ",  "Mil", "Esc F", "Fig", "Int F", "Str",
                                        "Tac", "Nav", "CAS", "Trp", "V1",    "V2",  "BB",    "CL",
                                        "CA",  "BC",  "DD",  "CV",  "SS",    "TP"};

// Must keep the order of kTypeCodes, since UnitNameKeys pairs the two by index: entry 8 gives
// SNAME_BERGSJAEGER the text "Mtn".
constexpr const char* kTypeKeys[30] = {
    "INFANTRY",        "CAVALRY",       "MOTORIZED",   "MECHANIZED",
    "LIGHT_ARMOR",     "ARMOR",         "PARATROOPER", "MARINE",
    "BERGSJAEGER",     "GARRISON",      "HQ",          "MILITIA",
    "ESCORT",          "MULTI_ROLE",    "INTERCEPTOR", "STRATEGIC_BOMBER",
    "TACTICAL_BOMBER", "NAVAL_BOMBER",  "CAS",         "TRANSPORT_PLANE",
    "FLYING_BOMB",     "FLYING_ROCKET", "BATTLESHIP",  "LIGHT_CRUISER",
    "HEAVY_CRUISER",   "BATTLECRUISER", "DESTROYER",   "CARRIER",
    "SUBMARINE",       "TRANSPORT"};

constexpr const char* kKindWords[3] = {"Army", "Fleet", "Air Group"};
constexpr const char* kPlaces[4] = {"North", "South", "East", "West"};
// Up to 4 names stay distinct within a country and kind; a fifth would repeat a place, as kPlaces
// is indexed modulo 4.
constexpr int kNamesPerKind = 3;

}  // namespace

// Both arguments index arrays directly, so kind must be 0 to 2 and countryIndex must lie inside
// kPlayableCountries.
std::vector<std::string> UnitNamesOf(int kind, int countryIndex) {
  std::vector<std::string> names;
  const CountryTag& c = kPlayableCountries[countryIndex];
  // Each country starts one place further on: countryIndex 2 with kind 1 gives East Fleet, West
  // Fleet and North Fleet, each after the tag.
  for (int n = 0; n < kNamesPerKind; ++n)
    names.push_back(std::string(c.tag) + " " + kPlaces[(n + countryIndex) % 4] + " " +
                    kKindWords[kind]);
  return names;
}

namespace {

std::string TwoFieldFile(int kind) {
  std::string rows;
  // Takes the first ten countries by index, so the table must hold at least ten; with three names
  // each, a file has 30 rows.
  for (int i = 0; i < 10; ++i)
    for (const std::string& name : UnitNamesOf(kind, i))
      rows += std::string(kPlayableCountries[i].tag) + ";" + name + "\r\n";
  return rows;
}

}  // namespace

std::string ArmyNamesFile() { return TwoFieldFile(0); }
std::string NavyNamesFile() { return TwoFieldFile(1); }
std::string AirNamesFile() { return TwoFieldFile(2); }

// Two names per type for every country; ships get names of their own, the others places.
std::string DivisionNamesFile() {
  std::string rows;
  for (const CountryTag& c : kPlayableCountries) {
    for (int type = 0; type < 30; ++type) {
      for (int n = 0; n < 2; ++n) {
        char name[128];
        // Types from 22 (BB) on are ships, so this bound must follow any reordering of kTypeCodes.
        // For a tag T, type 0 starts with "North T Division Inf" and type 22 with "T BB 1".
        if (type >= 22)
          std::snprintf(name, sizeof name, "%s %s %d", c.tag, kTypeCodes[type], n + 1);
        else
          std::snprintf(name, sizeof name, "%s %s Division %s", kPlaces[n], c.tag,
                        kTypeCodes[type]);
        rows += std::string(c.tag) + ";" + kTypeCodes[type] + ";" + name + "\r\n";
      }
    }
  }
  return rows;
}

// Every country reuses the same four given names; the tag inside the surname is what tells its
// leaders apart.
std::string RandomLeadersFile() {
  static constexpr const char* kGiven[4] = {"Anton", "Bertil", "Cyrus", "Dmitri"};
  std::string rows;
  for (const CountryTag& c : kPlayableCountries)
    for (int n = 0; n < 4; ++n)
      rows += std::string(c.tag) + ";" + kGiven[n] + " " + c.tag + "son\r\n";
  return rows;
}

// The && chain stops at the first write that fails, so later files are not attempted and earlier
// ones stay on disk.
bool WriteUnitNames(const std::filesystem::path& root, std::string& error) {
  return WriteDataFile(root, "db\\armynames.csv", ArmyNamesFile(), error) &&
         WriteDataFile(root, "db\\navynames.csv", NavyNamesFile(), error) &&
         WriteDataFile(root, "db\\airnames.csv", AirNamesFile(), error) &&
         WriteDataFile(root, "db\\unitnames.csv", DivisionNamesFile(), error) &&
         WriteDataFile(root, "db\\randomleaders.csv", RandomLeadersFile(), error);
}

std::vector<TextKey> UnitNameKeys() {
  const std::string file = "config\\unit_names.csv";
  // In LEADER_EXP the C++ escape leaves one backslash before the doubled percent sign in the
  // stored text.
  std::vector<TextKey> keys = {
      {"0TH", file, "th"},
      {"1ST", file, "st"},
      {"2ND", file, "nd"},
      {"3RD", file, "rd"},
      {"4TH", file, "th"},
      {"5TH", file, "th"},
      {"6TH", file, "th"},
      {"7TH", file, "th"},
      {"8TH", file, "th"},
      {"9TH", file, "th"},
      {"1TH", file, "th"},
      {"2TH", file, "th"},
      {"3TH", file, "th"},
      {"UNITNAMESQUADRON", file, "Squadron"},
      {"UNITNAMEFLEET", file, "Fleet"},
      {"UNITNAMECORPS", file, "Corps"},
      {"UNITNAMEARMY", file, "Army"},
      {"UNITNAMEAIRFLEET", file, "Air Fleet"},
      {"DIVISION", file, "Division"},
      {"FLOTILLA", file, "Flotilla"},
      {"BRIGADE", file, "Brigade"},
      {"GENERAL", file, "General"},
      {"ADMIRAL", file, "Admiral"},
      {"COMMANDER", file, "Air Commander"},
      {"CANCOMMAND", file, "Commands %d divisions"},
      {"CANCOMMANDN", file, "Commands %d ships"},
      {"CANCOMMANDA", file, "Commands %d wings"},
      {"LEADER_SKILL", file, "Skill %d. "},
      {"LEADER_EXP", file, "Experience %.0f\\%%. "},
  };
  static constexpr const char* kRanks[3][4] = {
      {"General", "Lieutenant General", "Major General", "Brigadier"},
      {"Grand Admiral", "Admiral", "Vice Admiral", "Rear Admiral"},
      {"Air Marshal", "Air Chief", "Air Vice Marshal", "Air Commodore"}};
  // Rows match kRanks, and ranks are numbered from 1: kind 0, rank 0 is RANKNAME_1 "General", and
  // kind 1, rank 3 is RANKNAME_N4 "Rear Admiral".
  static constexpr const char* kRankPrefix[3] = {"RANKNAME_", "RANKNAME_N", "RANKNAME_A"};
  for (int kind = 0; kind < 3; ++kind)
    for (int rank = 0; rank < 4; ++rank)
      keys.push_back(
          {std::string(kRankPrefix[kind]) + std::to_string(rank + 1), file, kRanks[kind][rank]});
  for (int type = 0; type < 30; ++type)
    keys.push_back({std::string("SNAME_") + kTypeKeys[type], file, kTypeCodes[type]});
  return keys;
}

}  // namespace datagen
