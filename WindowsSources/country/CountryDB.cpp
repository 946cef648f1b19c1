// The country table: the fixed tags, the colour names and the reading of "db\country.csv".
#include "country/CountryDB.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/Debug.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"

// Holds one table of country rows, translates between tags and ids in both directions, and lets a
// CSV file set three attributes per country. Tags and ids come from the included .def list when
// the table is constructed; the lookups cache them on first use, so they must be in place by then
// and stay unchanged. Init resolves the file's tags through TagToID and its colours through
// IsColorName and GetColor, gathers the results aside and copies them into DBCountries at the END
// row. The attribute getters then index that table directly by id.
CCountryDB DBCountries[CCountryDB::ROWS] = {
#define VX_COUNTRY_TAG(tag, id) CCountryDB(tag, id),
#include "country/CountryTags.def"
#undef VX_COUNTRY_TAG
};

namespace {

constexpr int kDefaultLeaderNames = 3;

// Colour names in the order they are compared, with their indexes.
struct ColorName {
  const char* name;
  int index;
};
constexpr ColorName kColorNames[] = {
    {"LightOrange", 18}, {"Black", 0},     {"Green", 1},       {"Orange", 2},
    {"LightBlue", 3},    {"LightGray", 4}, {"LightBrown", 5},  {"DarkYellow", 6},
    {"Yellow", 7},       {"DarkGray", 8},  {"LightYellow", 9}, {"Gray", 10},
    {"DarkGreen", 11},   {"Blue", 12},     {"LightRed", 13},   {"White", 14},
    {"DarkBrown", 15},   {"Red", 16},      {"LightGreen", 17}, {"Brown", 19},
    {"DarkBlue", 20},    {"DarkRed", 21},  {"DarkOrange", 22},
};

// Lookups and getters stop at LOOKUP_ROWS, so the last 4 of the 190 rows are never found by tag or
// read through a getter.
bool IsID(int id) { return id >= 0 && id < CCountryDB::LOOKUP_ROWS; }

}  // namespace

CCountryDB::CCountryDB(const char* text, int countryID)
    : id(countryID), color(0), leaderNames(kDefaultLeaderNames) {
  // A longer tag is cut to 255 characters plus the terminator; a null text gives an empty tag.
  std::snprintf(tag, sizeof(tag), "%s", text ? text : "");
}

namespace {

// Needs a non-null text. Only A to Z change, so other bytes are compared as they stand.
std::string FoldedTag(const char* text) {
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// The fixed tags folded as strcasecmp folds them in the game's "C" locale, each with the first
// row that has it, in order: every relation and unit of a saved game names a country by its tag.
const std::vector<std::pair<std::string, int>>& TagIndex() {
  static const std::vector<std::pair<std::string, int>> index = [] {
    std::vector<std::pair<std::string, int>> rows;
    for (int row = 0; row < CCountryDB::LOOKUP_ROWS; ++row)
      rows.emplace_back(FoldedTag(DBCountries[row].tag), row);
    // The sort must be stable: rows with equal tags stay in row order, and unique keeps the first
    // of each run. If rows 5 and 9 had the same tag, row 5 would remain.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               rows.end());
    return rows;
  }();
  return index;
}

}  // namespace

int CCountryDB::TagToID(const char* text) {
  if (text == nullptr) return 0;
  const auto& index = TagIndex();
  const std::string folded = FoldedTag(text);
  const auto at =
      std::lower_bound(index.begin(), index.end(), folded,
                       [](const auto& entry, const std::string& key) { return entry.first < key; });
  // The search stops at the first entry not below the key, which may be another tag, so equality
  // has to be checked before its row is used.
  return at != index.end() && at->first == folded ? DBCountries[at->second].id : 0;
}

const char* CCountryDB::IDToTag(int countryID) {
  // The first row of each id, -1 for none: the ids are fixed like the tags.
  static const std::vector<int> firstRow = [] {
    std::vector<int> rows(static_cast<size_t>(LOOKUP_ROWS), -1);
    // Going down from the last row lets the lowest row write last and win: an id found in rows 4
    // and 7 ends up with 4.
    for (int row = LOOKUP_ROWS - 1; row >= 0; --row) {
      const int id = DBCountries[row].id;
      if (id >= 0 && id < LOOKUP_ROWS) rows[static_cast<size_t>(id)] = row;
    }
    return rows;
  }();
  if (countryID >= 0 && countryID < LOOKUP_ROWS) {
    const int row = firstRow[static_cast<size_t>(countryID)];
    return row < 0 ? "MIN" : DBCountries[row].tag;
  }
  // An id outside 0-185 cannot index firstRow, so the rows are searched for it in order.
  for (int row = 0; row < LOOKUP_ROWS; ++row)
    if (DBCountries[row].id == countryID) return DBCountries[row].tag;
  return "MIN";
}

const char* CCountryDB::IDToName(int countryID) {
  return TextStrings.GetString(IDToTag(countryID));
}

bool CCountryDB::IsColorName(const char* name) {
  if (name != nullptr)
    for (const ColorName& color : kColorNames)
      if (strcasecmp(color.name, name) == 0) return true;
  return false;
}

int CCountryDB::GetColor(const char* name) {
  if (name != nullptr)
    for (const ColorName& color : kColorNames)
      if (strcasecmp(color.name, name) == 0) return color.index;
  // LightOrange has index 18 too, so this result alone does not show an unknown name; Init asks
  // IsColorName first for that reason.
  return 18;
}

void CCountryDB::ResetAttributes() {
  // Tags and ids stay as they are. Init does not call this, so a country absent from the file
  // keeps the attributes it had before.
  for (CCountryDB& row : DBCountries) {
    row.color = 0;
    row.leaderNames = kDefaultLeaderNames;
    row.unitNationality = 0;
  }
}

int CCountryDB::GetColorIndex(int countryID) {
  return IsID(countryID) ? DBCountries[countryID].color : 0;
}

int CCountryDB::GetLeaderNameCountry(int countryID) {
  return IsID(countryID) ? DBCountries[countryID].leaderNames : kDefaultLeaderNames;
}

int CCountryDB::GetUnitNationality(int countryID) {
  return IsID(countryID) ? DBCountries[countryID].unitNationality : 0;
}

bool CCountryDB::Init(std::string& error) {
  static const char kFile[] = "db\\country.csv";
  CExcelParse table(kFile);
  if (!table.IsOpen()) {
    error = std::string(kFile) + ": the file is missing";
    return false;
  }
  char field[TAG_SIZE];
  // The country of a tag column; 0 after setting the error.
  auto country = [&](int row, const char* column) {
    // Works on the text last parsed into field, so it must run before the next column is read.
    // Since 0 means not found, a tag whose id is 0 is refused as well.
    const int found = TagToID(field);
    if (found == 0) {
      char text[TAG_SIZE + 128];
      std::snprintf(text, sizeof(text), "%s: row %d: the %s \"%s\" is no country", kFile, row,
                    column, field);
      error = text;
    }
    return found;
  };
  auto cut = [&](int row) {
    char text[128];
    std::snprintf(text, sizeof(text), "%s: the file ends in row %d, before its END row", kFile,
                  row);
    error = text;
    return false;
  };
  // The rows are taken only once the whole table is read: a refused table changes nothing.
  struct Row {
    int color, leaderNames, unitNationality;
    int row = 0;  // the file's row that gave it; 0 for none
  };
  std::vector<Row> rows(static_cast<size_t>(ROWS), Row{0, 0, 0});
  auto refuse = [&](int row, const char* what, const char* text) {
    char message[TAG_SIZE + 160];
    std::snprintf(message, sizeof(message), "%s: row %d: %s \"%s\"", kFile, row, what, text);
    error = message;
    return false;
  };
  if (!table.skip_rows(1)) return cut(1);
  for (int row = 2;; ++row) {
    // Emptied before each parse, so that an earlier column's text cannot pass for this one's if
    // nothing is written.
    field[0] = 0;
    // Only this first column accepts a false result that still left text, so an END read that way
    // closes the table. The later columns refuse a false result outright.
    if (!table.parse_string(field, sizeof(field)) && field[0] == 0) return cut(row);
    if (strcasecmp(field, "END") == 0) {
      for (size_t k = 0; k < rows.size(); ++k)
        if (rows[k].row != 0) {
          DBCountries[k].color = rows[k].color;
          DBCountries[k].leaderNames = rows[k].leaderNames;
          DBCountries[k].unitNationality = rows[k].unitNationality;
        }
      return true;
    }
    const int k = country(row, "tag");
    if (k == 0) return false;
    // Data rows count from 2, so a nonzero row means the country was already given, even if under
    // a different tag with the same id.
    if (rows[static_cast<size_t>(k)].row != 0) {
      char given[32];
      std::snprintf(given, sizeof(given), "row %d", rows[static_cast<size_t>(k)].row);
      char what[64];
      std::snprintf(what, sizeof(what), "the tag was already given in %s:", given);
      return refuse(row, what, field);
    }
    field[0] = 0;
    if (!table.parse_string(field, sizeof(field))) return cut(row);
    if (!IsColorName(field)) return refuse(row, "the colour is no colour name:", field);
    const int color = GetColor(field);
    field[0] = 0;
    if (!table.parse_string(field, sizeof(field))) return cut(row);
    const int leaderNames = country(row, "leader-name country");
    if (leaderNames == 0) return false;
    field[0] = 0;
    if (!table.parse_string(field, sizeof(field))) return cut(row);
    const int nationality = country(row, "unit nationality");
    if (nationality == 0) return false;
    rows[static_cast<size_t>(k)] = Row{color, leaderNames, nationality, row};
    // Drops the rest of the row, so columns after the fourth are ignored. A failure here is
    // reported for the next row, because END is still due.
    if (!table.skip_rows(1)) return cut(row + 1);
  }
}

void CCountryDB::Load() {
  std::string error;
  if (!Init(error)) _AssertRelease("Error in DB: %s", error.c_str());
}
