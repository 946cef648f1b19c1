// The technology files and the politics texts of the generated data folder.
#include "tools/datagen/PoliticsData.h"

#include <cstdio>

#include "politics/Minister.h"
#include "politics/ResearchTypes.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/UnitModels.h"

namespace datagen {
namespace {

// Builds the text of nine technology files and the table rows that name what they hold. A group
// number from 0 to 8 selects a file; WriteTechFiles takes its text from TechFile, which joins one
// Application block per technology, and hands it to WriteDataFile. Ids, years and component counts
// follow by arithmetic from the group and technology numbers. PoliticsKeys goes through the same
// helpers to name the same ids, then adds fixed rows for ministers, ideologies, sliders and policy
// effects. The two share no changing state, so neither has to be called first.
const char* const kFiles[9] = {
    "infantry_tech.txt",       "armor_tech.txt",           "naval_tech.txt",
    "aircraft_tech.txt",       "industry_tech.txt",        "land_doctrines_tech.txt",
    "secret_weapons_tech.txt", "naval_doctrines_tech.txt", "air_doctrines_tech.txt"};
// The group number indexes this array, kFiles, kModelTypes and, in PoliticsKeys, kGroupNames and
// kShort, so a change of order has to be made in all five. Application also tests for groups 4, 6
// and 8 by number, here industry, secret_weapons and air_doctrines; after a reordering those tests
// would hit other categories.
const char* const kCategories[9] = {"infantry",       "armor",           "naval",
                                    "aircraft",       "industry",        "land_doctrines",
                                    "secret_weapons", "naval_doctrines", "air_doctrines"};
// A division type each group's models belong to.
const char* const kModelTypes[9] = {"infantry",    "armor",     "destroyer",
                                    "interceptor", "militia",   "mechanized",
                                    "multi_role",  "submarine", "tactical_bomber"};

// Groups lie a thousand apart, from 1000 for group 0 to 9000 for group 8. Inside a group at most
// 80 is added for a technology and 5 for a component, so the ranges cannot meet.
int GroupID(int g) { return 1000 * (g + 1); }
// Here n counts from 1, as 0 would give back the group's own id. The step of ten leaves the
// numbers between two technologies to the components: technology 2 of group 3 is 4020 and its
// first component 4021.
int TechID(int g, int n) { return GroupID(g) + 10 * n; }

std::string Number(int value) { return std::to_string(value); }

std::string Point(int x, int y) { return "{ x = " + Number(x) + " y = " + Number(y) + " }"; }

// One technology block: components, a small tree of requirements and effects.
std::string Application(int g, int n) {
  // The TECH_APP_ and TECH_CMP_ names built from this id must be spelled as PoliticsKeys spells
  // them, or the text rows would name nothing in the file.
  const int id = TechID(g, n);
  std::string text = "\tapplication = {\n";
  text += "\t\tid = " + Number(id) + "\n";
  text += "\t\tname = TECH_APP_" + Number(id) + "\n";
  text += "\t\tdesc = TECH_APP_" + Number(id) + "_DESC\n";
  // The remainder keeps the year within 1934 to 1946. It wraps, so years do not rise steadily with
  // n: in group 3, technology 4 gives 11 and so 1945, technology 5 gives 13 % 13 = 0 and so 1934.
  text += "\t\tyear = " + Number(1934 + (n * 2 + g) % 13) + "\n";
  // Three columns at x 40, 160 and 280 are taken in turn, each technology 40 lower than the last:
  // n = 4 lands at x = 160, y = 176.
  text += "\t\tposition = " + Point(40 + 120 * (n % 3), 16 + 40 * n) + "\n";
  // Technology 3 gets this statement twice, at x = 40 and again at x = 400, both at y = 136.
  if (n == 3) text += "\t\tposition = " + Point(400, 16 + 40 * n) + "\n";
  // A chain: each technology but the first, which has no predecessor, requires the one before it.
  if (n >= 2) text += "\t\trequired = { " + Number(TechID(g, n - 1)) + " }\n";
  // Technologies 1 and 2 exist in every group, so these ids always resolve. In group 0, technology
  // 4 requires 1030 above and lists 1010 and 1020 here.
  if (n >= 4)
    text += "\t\tOR_required = { " + Number(TechID(g, 1)) + " " + Number(TechID(g, 2)) + " }\n";
  // PoliticsKeys loops to the same count; a separate bound here would leave components without a
  // name row or rows without a component.
  for (int k = 1; k <= GeneratedComponentCount(g, n); ++k) {
    text += "\t\tcomponent = {\n\t\t\tid = " + Number(id + k) + "\n";
    text += "\t\t\tname = TECH_CMP_" + Number(id + k) + "\n";
    // The remainder keeps the number inside the token table however large the sum grows, and
    // successive components get successive types.
    text += "\t\t\ttype = " +
            std::string(GetResearchTypeToken((g * 7 + n * 3 + k) % RESEARCH_TYPE_COUNT)) + "\n";
    // Runs from 1 to 6 and wraps: for n = 2, k = 3 gives 6 and k = 4 gives 1.
    text += "\t\t\tdifficulty = " + Number(1 + (n + k) % 6) + "\n";
    // One component in all the files carries this flag, id 7021. It is sure to exist, as each
    // technology has at least one component.
    if (g == 6 && n == 2 && k == 1) text += "\t\t\tdouble_time = yes\n";
    text += "\t\t}\n";
  }
  // The block is written even when no command applies, as for technology 1 of group 0. A new_model
  // value is n - 1, so technology 2 brings model 1 and no technology brings model 0.
  text += "\t\teffects = {\n";
  // A technology brings a model its type's file holds: the game could not load a country with
  // any other.
  if (n >= 2 && n - 1 < UnitDivisionModelCount(kModelTypes[g]))
    text += "\t\t\tcommand = { type = new_model which = " + std::string(kModelTypes[g]) +
            " value = " + Number(n - 1) + " }\n";
  if (g == 4 && n == 1) text += "\t\t\tcommand = { type = research_mod value = 5 }\n";
  // Group 8 has five technologies, so 9050 names 9010 here. Asking for the count keeps the command
  // on the last one if the formula changes.
  if (g == 8 && n == GeneratedTechCount(g))
    text += "\t\t\tcommand = { type = deactivate which = " + Number(TechID(g, 1)) + " }\n";
  text += "\t\t}\n\t}\n";
  return text;
}

// The header statements go into the first block alone; the second holds nothing but applications.
// Requirements go by id and may cross between the blocks: in group 0, technology 4 opens the
// second block and requires 1030 from the first.
std::string TechFile(int g) {
  std::string text = "# " + std::string(kCategories[g]) + " technologies\n";
  text += "technology = {\n";
  text += "\tid = " + Number(GroupID(g)) + "\n";
  text += "\tcategory = " + std::string(kCategories[g]) + "\n";
  text += "\tname = TECH_GROUP_" + Number(g) + "\n";
  text += "\tdesc = TECH_GROUP_" + Number(g) + "_DESC\n";
  text += "\tlabel = { tag = TECH_LABEL_" + Number(g) + " position = " + Point(20, 10) + " }\n";
  text += "\tevent = { id = " + Number(100 + g) + " technology = " + Number(TechID(g, 1)) +
          " position = " + Point(300, 12) + " }\n";
  // The two loops together write each number from 1 to count once, in rising order; five
  // technologies split into three and two. With a count below 2 the second loop would begin at
  // technology 0.
  const int count = GeneratedTechCount(g);
  // The group's technologies come in two blocks, as a file may hold several.
  for (int n = 1; n <= count - 2; ++n) text += Application(g, n);
  text += "}\ntechnology = {\n";
  for (int n = count - 1; n <= count; ++n) text += Application(g, n);
  text += "}\n";
  return text;
}

}  // namespace

// Gives 5 to 8: groups 0, 4 and 8 get 5, groups 3 and 7 get 8. The split in TechFile and the links
// to technologies 1 and 2 depend on the lower bound.
int GeneratedTechCount(int group) { return 5 + group % 4; }
// Gives 1 to 5 and never 0; group 2, technology 3 gets 1 + 5 % 5 = 1. More than nine would run
// into the next technology's id.
int GeneratedComponentCount(int group, int n) { return 1 + (group + n) % 5; }

// Stops at the first file that fails. Files written before it stay, as nothing here removes them.
bool WriteTechFiles(const std::filesystem::path& root, std::string& error) {
  for (int g = 0; g < 9; ++g)
    if (!WriteDataFile(root, std::string("db\\tech\\") + kFiles[g], TechFile(g), error))
      return false;
  return true;
}

// Each row is a key, the table file it goes to and the shown text. Rows are appended without a
// check for duplicates, so a new key has to differ from those already here.
std::vector<TextKey> PoliticsKeys() {
  std::vector<TextKey> keys;
  const std::string tech = "config\\tech_names.csv";
  const std::string text = "config\\text.csv";
  // The groups' shown names and the short names of their technologies on the tree pages.
  static const char* const kGroupNames[9] = {"Infantry",       "Armour",         "Naval",
                                             "Aircraft",       "Industry",       "Land doctrine",
                                             "Secret weapons", "Naval doctrine", "Air doctrine"};
  static const char* const kShort[9] = {"Inf",  "Arm", "Nav",  "Air", "Ind",
                                        "LDoc", "SW",  "NDoc", "ADoc"};
  for (int g = 0; g < 9; ++g) {
    keys.push_back({"TECH_GROUP_" + Number(g), tech, kGroupNames[g]});
    keys.push_back({"TECH_GROUP_" + Number(g) + "_DESC", tech,
                    std::string("The research of ") + kGroupNames[g] + "."});
    keys.push_back({"TECH_LABEL_" + Number(g), tech, "Early designs"});
    for (int n = 1; n <= GeneratedTechCount(g); ++n) {
      const std::string id = Number(TechID(g, n));
      keys.push_back({"TECH_APP_" + id, tech, std::string(kGroupNames[g]) + " " + Number(n)});
      // The prefix goes before the whole full key: technology 2 of group 5 gives
      // SHORT_TECH_APP_6020 with the text "LDoc 2".
      keys.push_back({"SHORT_TECH_APP_" + id, tech, std::string(kShort[g]) + " " + Number(n)});
      keys.push_back({"TECH_APP_" + id + "_DESC", tech, "A technology of the group"});
      for (int k = 1; k <= GeneratedComponentCount(g, n); ++k)
        keys.push_back({"TECH_CMP_" + Number(TechID(g, n) + k), tech, "Component " + Number(k)});
    }
  }
  for (int number = 0; number < RESEARCH_TYPE_COUNT; ++number) {
    const char* type = GetResearchTypeToken(number);
    std::string key = std::string("RT_") + type;
    // Only a to z are raised, so underscores stay: infantry_focus gives RT_INFANTRY_FOCUS. The
    // arithmetic yields an int, hence the cast.
    for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // The shown name: the token's words, the first one capitalised.
    std::string name = type;
    // Works on a fresh copy of the token, since the key is all capitals by now: infantry_focus
    // becomes "Infantry focus".
    for (char& c : name) c = c == '_' ? ' ' : c;
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
    keys.push_back({key, tech, name});
  }
  // Short enough for the politics window's column of positions.
  static const char* const kPositions[10][2] = {
      {"HEAD_OF_STATE", "Head of State"},      {"HEAD_OF_GOVERNMENT", "Government"},
      {"FOREIGN_MINISTER", "Foreign Affairs"}, {"ARMAMENT_MINISTER", "Armament"},
      {"MINISTER_OF_SECURITY", "Security"},    {"MINISTER_OF_INTELLIGENCE", "Intelligence"},
      {"CHIEF_OF_STAFF", "Chief of Staff"},    {"CHIEF_OF_ARMY", "Chief of Army"},
      {"CHIEF_OF_NAVY", "Chief of Navy"},      {"CHIEF_OF_AIR", "Chief of Air"}};
  for (const auto& position : kPositions)
    keys.push_back({std::string("VLTG_") + position[0], text, position[1]});
  static const char* const kIdeologies[10][2] = {{"NATIONAL_SOCIALIST", "National Socialist"},
                                                 {"FASCIST", "Fascist"},
                                                 {"PATERNAL_AUTOCRAT", "Paternal Autocrat"},
                                                 {"SOCIAL_CONSERVATIVE", "Social Conservative"},
                                                 {"MARKET_LIBERAL", "Market Liberal"},
                                                 {"SOCIAL_LIBERAL", "Social Liberal"},
                                                 {"SOCIAL_DEMOCRAT", "Social Democrat"},
                                                 {"LEFT_WING_RADICAL", "Left-Wing Radical"},
                                                 {"LENINIST", "Leninist"},
                                                 {"STALINIST", "Stalinist"}};
  for (const auto& ideology : kIdeologies)
    keys.push_back({std::string("CATEGORY_") + ideology[0], text, ideology[1]});
  // The two ends of each slider, short enough to stand side by side over it, and its name.
  static const char* const kSliders[7][4] = {
      {"DEM", "Democracy", "Autocracy", "Democratic"},
      {"POL", "Left", "Right", "Political Left"},
      {"FRE", "Open", "Closed", "Open Society"},
      {"FRM", "Free market", "Planned", "Free Market"},
      {"PRO", "Standing", "Draft", "Standing Army"},
      {"DEF", "Hawks", "Doves", "Hawk Lobby"},
      {"INT", "Intervention", "Isolation", "Interventionism"}};
  // DOMNAME_ keys use the slider's letters but POLICYDESC_ keys its place in kSliders, so
  // reordering the rows would change which slider a POLICYDESC_ number describes.
  for (int i = 0; i < 7; ++i) {
    keys.push_back({std::string("DOMNAME_") + kSliders[i][0] + "_L", text, kSliders[i][1]});
    keys.push_back({std::string("DOMNAME_") + kSliders[i][0] + "_R", text, kSliders[i][2]});
    keys.push_back(
        {"POLICYDESC_" + Number(i), text, std::string("The ") + kSliders[i][3] + " slider"});
  }
  // Formats of a sign and a number, each ending its own line.
  static const char* const kPolicyLines[][2] = {
      {"DOMESTIC_DOW_COST", "Dissent of a declaration of war: %s%.1f\\n"},
      {"DOMESTIC_PART_RISK", "Partisan risk: %s%.0f\\%%\\n"},
      {"DOMESTIC_CG_DEMAND", "Consumer goods demand: %s%.0f\\%%\\n"},
      {"DOMESTIC_FRE_DISN", "National dissent: %s%.0f\\%%\\n"},
      {"DOMESTIC_FRE_DISO", "Occupied dissent: %s%.0f\\%%\\n"},
      {"DOMESTIC_FRE_CINT", "Counter-intelligence: %s%.0f\\%%\\n"},
      {"DOMESTIC_DISSENT_GROWTH", "Dissent growth: %s%.0f\\%%\\n"},
      {"DOMESTIC_TEAM_SALARY", "Research team salaries: %s%.0f\\%%\\n"},
      {"DOMESTIC_FRM_CGM", "Money from consumer goods: %s%.0f\\%%\\n"},
      {"DOMESTIC_FRM_PRC", "Production cost and time: %s%.0f\\%%\\n"},
      {"DOMESTIC_FRM_IC", "Total IC: %s%.0f\\%%\\n"},
      {"DOMESTIC_UPG_COST", "Upgrade cost: %s%.0f\\%%\\n"},
      {"DOMESTIC_PRA_EXP", "Manpower of new divisions: %s%.0f\\%%\\n"},
      {"DOMESTIC_GEARING_BONUS", "Gearing bonus: %s%.0f\\%%\\n"},
      {"DOMESTIC_ORG_BONUS", "Organisation: %s%.0f\\%%\\n"},
      {"DOMESTIC_DEF_PRC", "Production cost and time: %s%.0f\\%%\\n"},
      {"DOMESTIC_DEF_CGM", "Money from consumer goods: %s%.0f\\%%\\n"},
      {"DOMESTIC_PRA_MAN", "Manpower growth: %s%.0f\\%%\\n"},
      {"DOMESTIC_INT_COST", "Diplomatic costs: %s%.0f\\%%\\n"},
      {"DOMESTIC_INT_REL", "Relations drift: %s%.0f\\%%\\n"},
      {"WAR_BELLIGERENCE", "Belligerence at war: %s%.1f a day\\n"},
      {"PEACE_BELLIGERENCE", "Belligerence at peace: %s%.1f a day\\n"},
      {"ALLIANCE_W_DICTATORSHIPS", "Alliances with dictatorships: %s%d\\%%\\n"},
      {"ALLIANCE_W_DEMOCRACIES", "Alliances with democracies: %s%d\\%%\\n"},
      {"ALLIANCE_W_CLOSE_IDEOLOGY", "Alliances with close ideologies: %s%d\\%%\\n"},
      {"ALLIANCE_W_ALL", "Alliances: %s%d\\%%\\n"},
      {"UNIT_COST", "Unit cost: %s%d\\%%\\n"},
      {"UNIT_ORG", "Unit organisation: %s%d\\%%\\n"},
      {"DISSENT_GROWTH", "Dissent growth: %s%d\\%%\\n"},
      {"MONEY_PRODUCTION", "Money production: %s%d\\%%\\n"},
      {"OIL_PRODUCTION", "Oil production: %s%d\\%%\\n"},
      {"COUP_VS_US", "Coups against us: %s%d\\%%\\n"},
      {"TC_BONUS", "Transport capacity: %s%d\\%%\\n"},
      {"DOW_BELLIGERENCE", "Belligerence for war: %s%d\\%%\\n"},
      {"DIPLO_COST", "Diplomatic costs: %s%d\\%%\\n"},
      {"LEADER_SKILL_EFF", "Leader skill: %s%d\\%%\\n"}};
  // The doubled backslash puts a backslash and an n into the text, not a line break. In printf
  // terms %.0f and %.1f take a double and %d an int, so a conversion may change only together with
  // the argument passed for it.
  for (const auto& line : kPolicyLines) keys.push_back({line[0], text, line[1]});
  keys.push_back({"DOMESTIC_DEM_DEM", text, "A democratic government\\n"});
  keys.push_back({"DOMESTIC_DEM_ADEM", text, "An undemocratic government\\n"});
  keys.push_back({"DOMESTIC_POL_GOV", text, "The ministers follow the government\\n"});
  // Takes a single int and no sign string, unlike the formats in kPolicyLines.
  keys.push_back({"DOMESTIC_REQ_BELLIGERENCE", text, "Belligerence needed for war: %d\\n"});
  keys.push_back({"DOMESTIC_CANNOT_ALLY", text, "May not join alliances\\n"});
  keys.push_back({"DOMESTIC_CAN_ALLY", text, "May join alliances\\n"});
  keys.push_back({"EPERSONALITY_OTHER_GOV", text, "Toward other governments:"});
  // LAST_PERSONALITY is itself a valid number, so the bound is inclusive, while
  // RESEARCH_TYPE_COUNT above is one past the end.
  for (int p = 0; p <= LAST_PERSONALITY; ++p) {
    const std::string suffix = CMinister::GetPersonalitySuffix(p);
    const std::string name = CMinister::GetPersonalityTableName(p);
    keys.push_back({"NPERSONALITY_" + suffix, text, name});
    keys.push_back({"DPERSONALITY_" + suffix, text, "A minister who is a " + name});
  }
  return keys;
}

}  // namespace datagen
