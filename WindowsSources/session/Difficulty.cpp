// The difficulty table and a country's modifier from it.
#include "session/Difficulty.h"

#include <cstdlib>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/stubs.h"
#include "politics/Alliance.h"
#include "script/ExcelParse.h"
#include "session/Global.h"
#include "session/Settings.h"

// Holds the difficulty percentages and turns them into one modifier per country. Read fills Mods
// from the csv file, where a group row selects the group for the category rows below it.
// GetDiffMod then adds two rows for the current level: human or AI control, and the country's
// side. Mods is shared static state, so Read has to run before the modifiers mean anything.
int16_t CDifficulty::Mods[DIFF_GROUP_COUNT][DIFF_CATEGORY_COUNT][DIFF_LEVEL_COUNT];

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The position of a name is its first index in Mods, and GetDiffMod uses these positions as plain
// numbers (0 and 1 for control, 2 to 5 for the side), so a reorder must change both.
const char* const kGroups[DIFF_GROUP_COUNT] = {"HUMAN",  "AI",        "AXIS",
                                               "ALLIES", "COMINTERN", "NEUTRAL"};

struct CategoryKey {
  const char* key;
  int category;
};
// Both spellings of organisation lead to the same category; if a group has both rows, the later
// one wins.
const CategoryKey kCategories[] = {
    {"INDUSTRY", DIFF_INDUSTRY},
    {"RESOURCES", DIFF_RESOURCES},
    {"MANPOWER", DIFF_MANPOWER},
    {"RESEARCH", DIFF_RESEARCH},
    {"ORGANISATION", DIFF_ORGANISATION},
    {"ORGANIZATION", DIFF_ORGANISATION},
    {"COMBAT", DIFF_COMBAT},
    {"MOVE_SPEED", DIFF_MOVE_SPEED},
    {"DISSENT", DIFF_DISSENT},
    {"DIPLOMACY", DIFF_DIPLOMACY},
    {"INTELLIGENCE", DIFF_INTELLIGENCE},
};

int FindGroup(const char* key) {
  for (int g = 0; g < DIFF_GROUP_COUNT; ++g)
    if (Windows::stricmp(key, kGroups[g]) == 0) return g;
  return -1;
}

}  // namespace

int CDifficulty::FindCategory(const char* key) {
  for (const CategoryKey& c : kCategories)
    if (Windows::stricmp(key, c.key) == 0) return c.category;
  return -1;
}

void CDifficulty::Read() {
  CExcelParse table("db\\difficulty.csv");
  // The table keeps what it held: no file changes no modifier, but the player is told.
  if (!table.IsOpen())
    gLog.warn("db\\difficulty.csv is missing: the difficulty modifiers stay as they were");
  const int rows = table.CountRows();
  table.skip_rows(1);
  // The group carries over from row to row; category rows ahead of the first group row land in
  // group 0, HUMAN.
  int group = 0;
  for (int row = 1; row < rows; ++row) {
    char key[256] = {};
    if (!table.parse_string(key, sizeof key) && key[0] == '\0') break;
    const int found = FindGroup(key);
    if (found >= 0) {
      group = found;
    } else if (std::strcmp(key, "#") != 0 && Windows::stricmp(key, "EOF") != 0) {
      const int category = FindCategory(key);
      if (category >= 0) {
        for (int level = 0; level < DIFF_LEVEL_COUNT; ++level) {
          char cell[64] = {};
          table.parse_string(cell, sizeof cell);
          Mods[group][category][level] = static_cast<int16_t>(std::atoi(cell));
        }
      }
    }
    table.skip_rows(1);
  }
}

float CDifficulty::GetDiffMod(int country, EDiffModType category) {
  if (country < 0 || country >= COUNTRY_COUNT || category < 0 || category >= DIFF_CATEGORY_COUNT)
    return 0.0f;
  // Without settings the middle of the five levels is used; the clamps below keep any stored value
  // inside the table.
  int level = gpSettings ? gpSettings->Record().difficulty : 2;
  if (level < 0) level = 0;
  if (level >= DIFF_LEVEL_COUNT) level = DIFF_LEVEL_COUNT - 1;
  const int base = gCountryControl[country] != 0 ? 0 : 1;
  int side = 5;
  // The faction is looked up only when the sides' rows differ here: most tables give every
  // side the same modifier, and the lookup walks the factions' member lists.
  const int16_t neutral = Mods[5][category][level];
  // When all three faction rows equal the neutral one, side 5 already gives the right number.
  if (Mods[2][category][level] != neutral || Mods[3][category][level] != neutral ||
      Mods[4][category][level] != neutral) {
    switch (CountryFaction(country)) {
      case 1: side = 2; break;
      case 2: side = 3; break;
      case 3: side = 4; break;
      default: side = 5; break;
    }
  }
  const float sum = static_cast<float>(Mods[base][category][level]) +
                    static_cast<float>(Mods[side][category][level]);
  // The table holds whole percentages: 10 and -25 give -0.15, while -60 and -50 sum to -110 and
  // are held at -0.99.
  if (sum < -99.0f) return -0.99f;
  return sum / 100.0f;
}
