// The world databases: resource values, the misc variables, and the minister, technology-team
// and leader tables of the "db" folder.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/NotBuilt.h"
#include "military/Leader.h"
#include "politics/Minister.h"
#include "politics/TechnologyTeam.h"
#include "script/ExcelParse.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"

namespace {

// Constant initialisation has the log ready before constructors of static objects run.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The files of a person-table folder whose names end in ".csv", sorted by name so that every
// machine reads them, and so numbers its persons, in the same order.
std::vector<std::string> TableFiles(const char* folder) {
  std::vector<std::string> names;
  // With the error code, a missing or unreadable folder gives an empty list instead of an
  // exception.
  std::error_code ec;
  const std::filesystem::path path(DataFilePath(folder));
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    // Four characters would be the bare extension; at least one must stand before it.
    if (name.size() < 5) continue;
    std::string tail = name.substr(name.size() - 4);
    // Only the copied ending is lowered, so "GER.CSV" is accepted and keeps its own spelling for
    // opening. The sort compares that spelling byte by byte: "Z.csv" comes before "a.csv".
    ToLowerString(tail.data());
    if (tail == ".csv") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Returns a number that can index the country tables. An unknown tag, a number outside 0 to 185 or
// an unset link all give 0, so rows with a bad tag are filed under country 0.
int TagToCountry(const char* tag) {
  if (gScriptLinks.TagToID == nullptr) {
    ReportNotBuilt("CCountryDB::TagToID");
    return 0;
  }
  const int id = gScriptLinks.TagToID(tag);
  return id >= 0 && id < COUNTRY_COUNT ? id : 0;
}

// Tells a person's row from a heading by its first cell: "12" passes, while "", "0", "-3" and " 7"
// do not.
bool IsPositiveInteger(const char* cell) {
  if (cell[0] == '\0') return false;
  for (const char* p = cell; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return std::atoi(cell) > 0;
}

// Short years belong to the 1900s: "36" gives 1936 and "1936" stays. An empty or non-numeric cell
// reads as 0 and so gives 1900. The leader table does not go through here.
int Year(const char* cell) {
  const int year = std::atoi(cell);
  return year <= 99 ? 1900 + year : year;
}

// The index in the table is the position number, so the order of the names must not change. Case
// is ignored, "Chief of Air" is a second spelling of 9, and 10 stands for a text that matches
// nothing.
int MinisterPosition(const char* text) {
  static const char* const kPositions[] = {
      "Head of State",        "Head of Government",   "Foreign Minister",
      "Minister of Armament", "Minister of Security", "Head of Military Intelligence",
      "Chief of Staff",       "Chief of Army",        "Chief of Navy",
      "Chief of Air Force",
  };
  for (int i = 0; i < 10; ++i)
    if (Windows::stricmp(text, kPositions[i]) == 0) return i;
  if (Windows::stricmp(text, "Chief of Air") == 0) return 9;
  return 10;
}

// The section a header row's second cell names; -1 for an unknown one.
int MinisterSection(const char* text) {
  // The two lettered cabinets are matched by their first nine characters, with case, so text may
  // follow them. The names below must match in full, but in any case.
  if (std::strncmp(text, "A Cabinet", 9) == 0) return 1;
  if (std::strncmp(text, "B Cabinet", 9) == 0) return 2;
  struct Named {
    const char* text;
    int section;
  };
  static const Named kSections[] = {
      {"Shadow Fascist Cabinet", 3}, {"Shadow Communist Cabinet", 4},
      {"Shadow CE Cabinet", 5},      {"Shadow RS Cabinet", 6},
      {"Shadow LC Cabinet", 7},      {"Shadow Democratic Cabinet", 7},
      {"Replacements", 8},
  };
  for (const Named& named : kSections)
    if (Windows::stricmp(text, named.text) == 0) return named.section;
  return -1;
}

// Calls the loader once per table, in the sorted order of TableFiles. The path pointer is good
// only during the call.
template <class Load>
void LoadFolder(const char* folder, Load load) {
  for (const std::string& name : TableFiles(folder)) {
    const std::string file = std::string(folder) + "/" + name;
    load(file.c_str());
  }
}

}  // namespace

// Finds each value by the name in the row's first cell, not by the row's place, so the rows may
// come in any order. Names not in the list are ignored, and if a name occurs twice the later value
// wins.
void CVXGlobal::ReadResourceValues() {
  CExcelParse table("db\\resource_values.csv");
  if (!table.IsOpen())
    gLog.warn("db\\resource_values.csv is missing: the resource values stay as they were");
  const int rows = table.CountRows();
  table.skip_rows(1);
  static const char* const kNames[RESOURCE_VALUE_COUNT] = {
      "oil", "energy", "metal", "rare_materials", "money", "supplies"};
  for (int row = 0; row < rows; ++row) {
    char key[256] = {};
    table.parse_string(key, sizeof key);
    if (std::strcmp(key, "#") != 0) {
      if (Windows::stricmp(key, "EOF") == 0) break;
      for (int r = 0; r < RESOURCE_VALUE_COUNT; ++r) {
        if (Windows::stricmp(key, kNames[r]) != 0) continue;
        float value = 0;
        // A cell that does not parse leaves the earlier value in place.
        if (table.parse_float(&value)) m_ResourceValueMods[r] = value;
      }
    }
    // Runs for "#" rows as well, so each turn of the loop uses up one row.
    if (!table.skip_rows(1)) break;
  }
}

// Fills the three arrays by position: the first number of a block goes to index 0, and so on.
// Inserting a number in the file shifts the meaning of all that follow it in the block.
void CVXGlobal::ReadMisc() {
  CVXParser parser("db\\misc.txt", "r");
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_END_OF_FILE) break;
    if (result == PARSE_DONE) parser.ParseError("Unknown Type 'misc.txt'");
    if (result != PARSE_STATEMENT) continue;
    float* values = nullptr;
    int capacity = 0;
    switch (parser.GetKey().type) {
      case KW_ECONOMY:
        values = m_EconomyVars;
        capacity = ECONOMY_VAR_COUNT;
        break;
      case KW_COMBAT:
        values = m_CombatVars;
        capacity = COMBAT_VAR_COUNT;
        break;
      case KW_RESEARCH:
        values = m_ResearchVars;
        capacity = RESEARCH_VAR_COUNT;
        break;
      default: parser.ParseError("Unknown Type 'misc.txt'");
    }
    if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("Unknown Type 'misc.txt'");
    // Numbers beyond an array's capacity are read and dropped.
    parser.ParseListValues(values, capacity);
  }
}

// The three loaders add to their lists without emptying them. In the table readers only a country
// above 0 filters, so 0 loads all countries just as -1 does.
void CVXGlobal::LoadMinistersFor(int country) {
  LoadFolder("db/ministers", [&](const char* file) { LoadMinisterDB(file, country); });
}
void CVXGlobal::LoadTechTeamsFor(int country) {
  LoadFolder("db/tech/teams", [&](const char* file) { LoadTechTeamDB(file, country); });
}
void CVXGlobal::LoadLeadersFor(int country) {
  LoadFolder("db/leaders", [&](const char* file) { LoadLeadersDB(file, country); });
}

// One table holds one country's ministers: the first row carries the tag and a fixed title, the
// rest are headings and ministers.
void CVXGlobal::LoadMinisterDB(const char* file, int country) {
  CExcelParse table(file);
  // The first row is read separately: a table of 40 rows leaves 39 for the loop.
  const int rows = table.CountRows() - 1;
  char tag[64] = {};
  char title[256] = {};
  table.parse_string(tag, sizeof tag);
  const int fileCountry = TagToCountry(tag);
  if (country > 0 && country != fileCountry) return;
  table.parse_string(title, sizeof title);
  // A table without this title adds nothing and is not reported.
  if (Windows::stricmp(title, "Ruling Cabinet - Start") != 0) return;
  table.skip_rows(1);
  // Section 0 is the ruling cabinet named by the title; it lasts until the first heading row.
  int section = 0;
  for (int row = 0; row < rows; ++row) {
    char cells[8][256] = {};
    table.parse_string(cells[0], sizeof cells[0]);
    // A row that does not start with a positive number is taken as a heading, and its second cell
    // sets the section for the rows below.
    if (!IsPositiveInteger(cells[0])) {
      table.parse_string(cells[1], sizeof cells[1]);
      section = MinisterSection(cells[1]);
      if (section < 0) _AssertRelease("Ministerfile corrupt: %s", file);
      table.skip_rows(1);
      continue;
    }
    // Only the ruling cabinet and the replacements become ministers; the rows of sections 1 to 7
    // are passed over.
    if (section != 0 && section != 8) {
      table.skip_rows(1);
      continue;
    }
    for (int c = 1; c < 8; ++c) table.parse_string(cells[c], sizeof cells[c]);
    table.skip_rows(1);
    SMinisterRow minister;
    minister.id = std::atoi(cells[0]);
    minister.country = fileCountry;
    minister.position = MinisterPosition(cells[1]);
    minister.section = section;
    minister.name = cells[2];
    minister.startYear = Year(cells[3]);
    minister.category = cells[4];
    minister.personality = cells[5];
    minister.loyalty = cells[6];
    minister.picture = cells[7];
    // MakeFromRow can return a minister that is not new. Such a one is not added, because a
    // pointer listed twice would be deleted twice by CleanupDB.
    bool isNew = false;
    CMinister* made = CMinister::MakeFromRow(minister, &isNew);
    if (made && isNew) m_Ministers.AddTail(made);
  }
}

void CVXGlobal::LoadTechTeamDB(const char* file, int country) {
  CExcelParse table(file);
  const int rows = table.CountRows() - 1;
  char tag[64] = {};
  table.parse_string(tag, sizeof tag);
  const int fileCountry = TagToCountry(tag);
  if (country > 0 && country != fileCountry) return;
  table.skip_rows(1);
  for (int row = 0; row < rows; ++row) {
    char cells[6][256] = {};
    table.parse_string(cells[0], sizeof cells[0]);
    // An empty first cell marks a row without a team.
    if (cells[0][0] == '\0') {
      table.skip_rows(1);
      continue;
    }
    for (int c = 1; c < 6; ++c) table.parse_string(cells[c], sizeof cells[c]);
    char specialities[32][256] = {};
    STechTeamRow team;
    // Reads all 32 cells but keeps the first five that are filled, closing the gaps: "a", "", "b"
    // gives "a" and "b".
    for (auto& cell : specialities) {
      table.parse_string(cell, sizeof cell);
      if (cell[0] != '\0' && team.specialityCount < 5)
        team.specialities[team.specialityCount++] = cell;
    }
    table.skip_rows(1);
    team.id = std::atoi(cells[0]);
    team.country = fileCountry;
    team.name = cells[1];
    team.picture = cells[2];
    team.skill = static_cast<float>(std::strtod(cells[3], nullptr));
    team.startYear = Year(cells[4]);
    team.endYear = Year(cells[5]);
    if (CTechnologyTeam* made = CTechnologyTeam::MakeFromRow(team)) m_TechnologyTeams.AddTail(made);
  }
}

void CVXGlobal::LoadLeadersDB(const char* file, int country) {
  // The least experience for each skill from 0 to 10, indexed by the skill.
  static const int kExpTable[11] = {0, 10, 20, 40, 80, 120, 180, 250, 330, 430, 600};
  CExcelParse table(file);
  const int rows = table.CountRows() - 1;
  table.skip_rows(1);
  for (int row = 0; row < rows; ++row) {
    char cells[17][256] = {};
    // Every cell is read in turn so that the index equals the column. Column 7 is read only to get
    // past it.
    for (auto& cell : cells) table.parse_string(cell, sizeof cell);
    table.skip_rows(1);
    SLeaderRow leader;
    leader.name = cells[0];
    leader.id = std::atoi(cells[1]);
    leader.country = TagToCountry(cells[2]);
    // The country stands in each row here. The first row of another country ends the whole file,
    // so loading for one country relies on files that do not mix countries.
    if (country > 0 && leader.country != country) return;
    for (int r = 0; r < 4; ++r) leader.rankYears[r] = std::atoi(cells[3 + r]);
    leader.maxSkill = std::atoi(cells[8]);
    leader.traits = std::atoi(cells[9]);
    // The clamp also keeps the index into kExpTable within its 11 entries.
    leader.skill = std::clamp(std::atoi(cells[10]), 0, 10);
    leader.experience = std::max(std::atoi(cells[11]), 0);
    // Raises experience to the floor of the skill, never lowers it: skill 3 with 15 becomes 40,
    // with 100 it stays 100.
    if (leader.experience < kExpTable[leader.skill]) leader.experience = kExpTable[leader.skill];
    leader.loyalty = std::atoi(cells[12]);
    leader.type = std::atoi(cells[13]);
    if (leader.type < 0 || leader.type > 2) leader.type = 0;
    char picture[300];
    // The folder's 19 characters, at most 255 of the name and 4 of the extension make 278, which
    // fits the buffer with its end mark.
    std::snprintf(picture, sizeof picture, "gfx\\interface\\pics\\%s.bmp", cells[14]);
    leader.picture = picture;
    leader.startYear = std::atoi(cells[15]);
    leader.endYear = std::atoi(cells[16]);
    // Taken from the "globaldata" block, so that block must be read before the leaders are loaded.
    leader.dormant = m_DormantLeaders;
    if (CVXLeader* made = MakeLeaderFromRow(leader)) m_Leaders.AddTail(made);
  }
}

// A negative country means all. Unlike in the loaders, 0 selects country 0 alone. The leaders stay
// in m_Leaders.
void CVXGlobal::GiveOutLeadersFor(int country) {
  for (auto it = m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    if (country >= 0 && it.Get()->country != country) continue;
    GiveOutLeader(it.Get());
  }
}

void CVXGlobal::GiveOutTechTeamsFor(int country) {
  for (auto it = m_TechnologyTeams.Head(); !it.IsNone(); it = it.Next()) {
    if (country >= 0 && it.Get()->m_Country != country) continue;
    it.Get()->GiveOut();
  }
}

// Adds to the caller's list without clearing it. The ministers still belong to m_Ministers, so the
// pointers go stale once DeleteMinistersForCountry or CleanupDB has run.
void CVXGlobal::GetMinistersForCountry(int country, CList<CMinister*>* out) {
  if (out == nullptr) return;
  for (auto it = m_Ministers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() == country) out->AddTail(it.Get());
}

// The number is matched exactly; -1 has no meaning of "all" here.
void CVXGlobal::DeleteMinistersForCountry(int country) {
  for (auto it = m_Ministers.Head(); !it.IsNone();) {
    // The next position is taken first, because the current element may be removed below.
    auto next = it.Next();
    if (it.Get()->GetCountry() == country) {
      CMinister* minister = it.Get();
      m_Ministers.Remove(it);
      delete minister;
    }
    it = next;
  }
}

void CVXGlobal::DeleteTechTeamsForCountry(int country) {
  for (auto it = m_TechnologyTeams.Head(); !it.IsNone();) {
    auto next = it.Next();
    if (it.Get()->m_Country == country) {
      CTechnologyTeam* team = it.Get();
      // Unlinked before it is deleted, so the list does not hold a dead pointer.
      m_TechnologyTeams.Remove(it);
      delete team;
    }
    it = next;
  }
}

// Frees all persons of the three tables, which own them through raw pointers. Each may be listed
// only once, and pointers held elsewhere go stale.
void CVXGlobal::CleanupDB() {
  for (auto it = m_Ministers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  for (auto it = m_Leaders.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  for (auto it = m_TechnologyTeams.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  // The lists are emptied at once, since until then they hold deleted pointers. Empty lists also
  // let ParseFields load the tables again.
  m_Ministers.RemoveAll();
  m_Leaders.RemoveAll();
  m_TechnologyTeams.RemoveAll();
}
