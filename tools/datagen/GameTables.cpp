// The session's family of generated files: scenario, misc values, difficulty, ideology,
// resource values, costs, people, revolts and the unit models the world state loads at start;
// the scenario takes its provinces, factions and owners from the generated world. One
// random stream of its own.
#include "tools/datagen/GameTables.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/Random.h"
#include "session/Global.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/DiploCosts.h"
#include "tools/datagen/ScenarioForces.h"
#include "tools/datagen/World.h"

namespace datagen {

// Pairs of tag and numeric id; the id is what World::Country() is asked with, so gaps in the
// numbering do no harm. The order here is the order of the selectable list and of the country
// blocks in the scenario header. The header loop in Scenario() runs to a literal 10, so a change
// of length has to be made there as well.
const CountryTag kPlayableCountries[10] = {
    {"ENG", 1}, {"FRA", 2},  {"GER", 3},  {"HOL", 4},  {"ITA", 6},
    {"SOV", 7}, {"TUR", 10}, {"JAP", 11}, {"POL", 13}, {"USA", 49},
};

// The countries that get minister, tech team and leader files. Below the full-size world these are
// the ten playable ones, whether or not they hold land; in the full-size world, the countries with
// at least one province. In the latter case the tag pointers borrow from the world's own strings,
// so the list must not outlive them.
std::vector<CountryTag> PeopleFileCountries() {
  const World& world = GeneratedWorld();
  if (world.Size() != WorldSize::kFull)
    return std::vector<CountryTag>(std::begin(kPlayableCountries), std::end(kPlayableCountries));
  std::vector<CountryTag> list;
  for (const WorldCountry& c : world.Countries())
    if (!c.provinces.empty()) list.push_back({c.tag.c_str(), c.id});
  return list;
}

// Builds the list anew and searches it from the front on each call, so it agrees with what
// WriteGameTables() writes, at the price of a copy. A caller asking for many countries does better
// to fetch the list once.
bool HasPeopleFiles(int country) {
  for (const CountryTag& c : PeopleFileCountries())
    if (c.id == country) return true;
  return false;
}

// The name follows the world's size, so the scenario of one size does not overwrite that of the
// other under the same root. WriteGameTables() writes under this name.
std::string ScenarioFileName() {
  return GeneratedWorld().Size() == WorldSize::kFull ? "scenarios\\1936full.vxg"
                                                     : "scenarios\\1936.vxg";
}

namespace {

// The start of the random stream that WriteGameTables() hands through the people files. Another
// seed changes ministers, teams and leaders; the other tables draw nothing from it.
constexpr uint32_t kSeed = 0x5E551011u;

// Three fixed decimals: 0.25 becomes "0.250" and -0.5 becomes "-0.500". A value nearer to zero
// than 0.0005 would be written as zero, so finer constants need another format.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// "db\misc.txt": economy, combat and research values, commented.
std::string MiscFile() {
  // The three blocks are bare lists without keys: a value is known by its position alone.
  // Inserting or dropping one shifts the meaning of those after it, so the lengths of 29, 55 and 4
  // must stay as they are.
  std::ostringstream out;
  out << "# Economy: transport capacity, supplies, consumer goods (a divisor), money, build "
         "times,\n"
         "# industry, manpower, diplomacy, supply, reinforcement, conquest, province upkeep.\n";
  // 4 and 5: the serial production floor (added to 1) and its step per item; 6 and 7: the IC
  // share of provinces not national, owned and occupied.
  static const double economy[29] = {1.0, 1.0, 2.0, 1.0, -0.5, 0.1, 0.5, 0.25, 1.0, 1.0,
                                     1.0, 1.0, 1.0, 1.0, 1.0,  1.0, 1.0, 0.1,  0.1, 0.1,
                                     1.0, 1.0, 0.5, 0.5, 0.5,  1.0, 1.0, 0.5,  1.0};
  out << "economy = {";
  for (double v : economy) out << " " << Number(v);
  out << " }\n\n# Combat: unit upkeep, attrition, battle modifiers, leader command limits "
         "(26-37),\n"
         "# convoy protection, attack date, divisions per unit (41), bombardment, hit chances.\n";
  out << "combat = {";
  // Starts from 1.0 and overrides single positions by their index counted from 0. The later tests
  // win over the earlier ones, though the ranges as they stand do not overlap.
  for (int i = 0; i < 55; ++i) {
    double v = 1.0;
    // The twelve command limits run 4, 5, 6, 7 three times over: index 26 gives 4, index 29 gives
    // 7 and index 30 starts again at 4.
    if (i >= 26 && i <= 37) v = 4 + (i - 26) % 4;
    if (i == 38) v = 6;
    if (i == 41) v = 4;
    if (i >= 43 && i <= 51) v = 0.1;
    // The hit chances: a defence roll of the phase blocks most shots (a land division's
    // through its country's ground defence efficiency), a used-up one few.
    if (i == 52) v = 1.0;
    if (i == 53) v = 0.8;
    if (i == 54) v = 0.25;
    out << " " << Number(v);
  }
  out << " }\n\n# Research: blueprint speed-up, change per day ahead of a technology's year, team\n"
      << "# salary, invention chance.\n";
  // In the order of the comment line written above it: speed-up 1.5, change per day -0.001, salary
  // 0.5, chance 0.05. These are literals because they already have the form Number() would give
  // them.
  out << "research = { 1.500 -0.001 0.500 0.050 }\n";
  return out.str();
}

// Six groups of ten categories, with one column per level from VERY_EASY to VERY_HARD. A group
// opens with a row that holds just its name, and its category rows follow; the category names
// repeat from group to group, so a row's meaning depends on the group row above it.
std::string DifficultyTable() {
  static const char* const kGroups[6] = {"HUMAN", "AI", "AXIS", "ALLIES", "COMINTERN", "NEUTRAL"};
  static const char* const kCategories[10] = {
      "INDUSTRY", "RESOURCES",  "MANPOWER", "RESEARCH",  "ORGANISATION",
      "COMBAT",   "MOVE_SPEED", "DISSENT",  "DIPLOMACY", "INTELLIGENCE"};
  std::string rows = "KEY;VERY_EASY;EASY;NORMAL;HARD;VERY_HARD;\r\n";
  for (int g = 0; g < 6; ++g) {
    rows += std::string(kGroups[g]) + ";\r\n";
    for (int c = 0; c < 10; ++c) {
      rows += kCategories[c];
      for (int level = 0; level < 5; ++level) {
        // The player gains at easy levels and loses at hard ones; the sides stay small.
        int value = 0;
        // Levels 0 to 4 give the human 20, 10, 0, -10, -20. The AI group below runs the other way
        // at half the size: -10, -5, 0, 5, 10. Level 2, NORMAL, is therefore zero for both.
        if (g == 0) value = (2 - level) * 10;
        if (g == 1) value = (level - 2) * 5;
        // Depends on the category and not on the level: INDUSTRY is -1, RESOURCES 0, MANPOWER 1,
        // then the same three again, equal across the five columns.
        if (g >= 2) value = (c % 3) - 1;
        rows += ";" + std::to_string(value);
      }
      rows += ";\r\n";
    }
  }
  rows += "#;comments end;\r\nEOF;\r\n";
  return rows;
}

// Fills a ten by ten grid of government abbreviations. Both axes count down from 9, so the first
// cell is the most democratic and most left. The democratic value picks one of three bands (9 to
// 6, 5 to 3, 2 to 0), and within a band the left value picks the government, with limits that
// differ from band to band.
std::string IdeologyMatrix() {
  static const char* const kAbbreviations[10] = {"NS", "FA", "PA",  "SC", "ML",
                                                 "SL", "SD", "LWR", "LE", "ST"};
  std::string rows = "#;political left 9 to 0 across, democratic 9 to 0 down;\r\n";
  for (int democratic = 9; democratic >= 0; --democratic) {
    for (int left = 9; left >= 0; --left) {
      // The first band reads SD four times, SL three times, SC three times; the second LWR three
      // times, ML three times, PA four times; the last ST four times, LE three times, FA twice and
      // NS once. The starting value of 4 is replaced in each branch.
      int index = 4;
      if (democratic >= 6)
        index = left >= 6 ? 6 : left >= 3 ? 5 : 3;
      else if (democratic >= 3)
        index = left >= 7 ? 7 : left >= 4 ? 4 : 2;
      else
        index = left >= 6 ? 9 : left >= 3 ? 8 : left >= 1 ? 1 : 0;
      rows += kAbbreviations[index];
      rows += ";";
    }
    rows += "\r\n";
  }
  rows += "EOF;\r\n";
  return rows;
}

// Values relative to money at 1.0, so by this table one unit of rare materials equals two of money
// or four of energy. Like the difficulty and ideology tables it closes with an EOF row, which the
// minister, team and leader files do not have.
std::string ResourceValues() {
  return "resource;value;\r\n"
         "oil;1.5;\r\n"
         "energy;0.5;\r\n"
         "metal;1.0;\r\n"
         "rare_materials;2.0;\r\n"
         "#;money is the measure;\r\n"
         "money;1.0;\r\n"
         "supplies;0.8;\r\n"
         "EOF;\r\n";
}

// One line of the cost files, shared by buildings and convoys. The text is cut at 159 characters,
// and a cut would lose the closing brace and the line end; the present keys and numbers stay far
// below that.
std::string CostBlock(const char* key, int cost, int time, int manpower, int size) {
  char text[160];
  std::snprintf(text, sizeof text, "%s = { cost = %d buildtime = %d manpower = %d size = %d }\n",
                key, cost, time, manpower, size);
  return text;
}

std::string BuildingCosts() {
  static const char* const kKeys[10] = {
      "ic",       "coastalfort", "landfort",      "anti_air",        "infra",
      "air_base", "naval_base",  "radar_station", "nuclear_reactor", "rocket_test"};
  // The cost is IC a day, a small share of a country's industry: the generated countries have
  // some 30 to 80 IC.
  std::string text = "# cost, build time in days, manpower and size of one level\n";
  // Derived from the position in the key list, so reordering the keys changes their prices. The
  // integer division raises the cost by one every second key, from 2 to 6, and the time cycles
  // through 180, 210, 240 and 270 days. For radar_station, i = 7 gives cost 5, time 270, manpower
  // 1 and size 1.
  for (int i = 0; i < 10; ++i) text += CostBlock(kKeys[i], 2 + i / 2, 180 + 30 * (i % 4), i % 3, 1);
  return text;
}

std::string ConvoyCosts() {
  return "# cost, build time in days, manpower and size of one batch\n" +
         CostBlock("transports", 12, 90, 1, 1) + CostBlock("escorts", 18, 120, 1, 1);
}

// Writes three sections: the full cabinet, three ministers for 1938, and the replacements. The
// lists of positions and personalities are read with the same index, so they must keep the same
// order and length; category and loyalty are drawn at random.
std::string Ministers(const CountryTag& country, CRandom& random) {
  static const char* const kPositions[10] = {
      "Head of State",        "Head of Government",   "Foreign Minister",
      "Minister of Armament", "Minister of Security", "Head of Military Intelligence",
      "Chief of Staff",       "Chief of Army",        "Chief of Navy",
      "Chief of Air Force"};
  static const char* const kPersonalities[10] = {"popular figurehead", "dismal enigma",
                                                 "great compromiser",  "administrative genius",
                                                 "back stabber",       "logistics specialist",
                                                 "school of defence",  "decisive battle doctrine",
                                                 "open seas doctrine", "air superiority doctrine"};
  static const char* const kCategories[10] = {"NS", "FA", "PA",  "SC", "ML",
                                              "SL", "SD", "LWR", "LE", "ST"};
  static const char* const kLoyalties[7] = {"Very Low",  "Low",     "Medium", "High",
                                            "Very High", "Undying", "NA"};
  std::string rows = std::string(country.tag) + ";Ruling Cabinet - Start;\r\n";
  // A block of a thousand ids per country. The offsets 1 to 10, 20 to 22, 40 to 43 and 46 do not
  // meet, and the name shows id % 1000. For country 3 the first cabinet gets 3001 to 3010, and
  // 3001 is called Minister 1. New rows must keep their offset below 1000 and off those in use.
  const int base = country.id * 1000;
  // A row takes two draws from the shared stream, so the seventeen rows below use 34 per country.
  // One more call here shifts the results of the teams and leaders after it and of the countries
  // that follow.
  auto row = [&](int id, int position, int year) {
    char text[400];
    std::snprintf(text, sizeof text, "%d;%s;%s Minister %d;%d;%s;%s;%s;M%d;\r\n", id,
                  kPositions[position], country.tag, id % 1000, year,
                  kCategories[random.Next() % 10], kPersonalities[position],
                  kLoyalties[random.Next() % 7], id);
    rows += text;
  };
  for (int p = 0; p < 10; ++p) row(base + p + 1, p, 30 + p % 6);
  rows += ";A Cabinet 1938;\r\n";
  for (int p = 0; p < 3; ++p) row(base + 20 + p, p, 1938);
  rows += ";Replacements;\r\n";
  for (int p = 0; p < 4; ++p) row(base + 40 + p, p, 1936 + p);
  // A chief of staff of the middle ground who may serve from the start.
  char spare[400];
  // Formatted by hand instead of through the row helper, because category and loyalty are fixed
  // here: ML and Medium. It takes no draws from the stream.
  std::snprintf(spare, sizeof spare, "%d;%s;%s Minister %d;%d;ML;%s;Medium;M%d;\r\n", base + 46,
                kPositions[6], country.tag, 46, 1934, kPersonalities[6], base + 46);
  rows += spare;
  return rows;
}

// Three teams per country with ids from country.id * 100 + 1 up to + 3. Leaders() uses the same
// hundred from + 50 on, so the two do not collide within a country or with the same blocks of its
// neighbours.
std::string TechTeams(const CountryTag& country, CRandom& random) {
  static const char* const kSpecialities[8] = {
      "infantry_focus", "combined_arms_focus",    "naval_engineering", "aeronautics",
      "electronics",    "industrial_engineering", "artillery",         "rocketry"};
  std::string rows = std::string(country.tag) + ";\r\n";
  for (int t = 0; t < 3; ++t) {
    char text[256];
    std::snprintf(text, sizeof text, "%d;%s Works %d;T%d_%d;%d;%d;%d", country.id * 100 + t + 1,
                  country.tag, t + 1, country.id, t, 3 + random.Next() % 6, 30 + t, 1950);
    rows += text;
    // The row has 32 speciality columns whatever the number in use; the unused ones stay blank to
    // keep the width. Team t fills the first 2 + t, starting at a point shifted by team and
    // country. For country 3 and t = 1 the indices are 4, 5 and 6: electronics,
    // industrial_engineering and artillery.
    for (int s = 0; s < 32; ++s)
      rows += ";" + std::string(s < 2 + t ? kSpecialities[(s + t + country.id) % 8] : "");
    rows += ";\r\n";
  }
  return rows;
}

// Six leaders per country: four of type 0, then one of type 1 and one of type 2, though the name
// says General for each of them. The arguments of the row must follow the order of the header
// line, as nothing else ties a value to its column.
std::string Leaders(const CountryTag& country, CRandom& random) {
  std::string rows =
      "name;id;country;rank3;rank2;rank1;rank0;x;maxskill;traits;skill;experience;loyalty;type;"
      "picture;start;end;\r\n";
  for (int l = 0; l < 6; ++l) {
    const int type = l < 4 ? 0 : l == 4 ? 1 : 2;
    // Drawn once and kept, since three columns depend on it: a skill of 4 gives a maximum of 6 and
    // an experience of 40, so the maximum stays above the skill. With traits and loyalty a leader
    // takes three draws.
    const int skill = 1 + random.Next() % 5;
    char text[400];
    std::snprintf(text, sizeof text,
                  "%s General %d;%d;%s;%d;%d;%d;%d;0;%d;%d;%d;%d;%d;%d;L%d_%d;1930;1970;\r\n",
                  country.tag, l + 1, country.id * 100 + 50 + l, country.tag, 1920, 1930 + l,
                  1936 + l, 1940 + l, skill + 2, random.Next() % 16, skill, skill * 10,
                  random.Next() % 5, type, country.id, l);
    rows += text;
  }
  return rows;
}

std::string RevoltFile() {
  // A splinter country out of GER's last provinces, and a second one out of ITA's.
  const World& world = GeneratedWorld();
  std::string text = "# Countries that can be created during play.\n";
  // One country that can split off. The id in from and the tag in regular name the same parent in
  // two forms, 3 with GER and 6 with ITA, and have to be changed together.
  struct Splinter {
    const char* tag;
    int from;
    const char* revolt;
    const char* blocker;     // no creation while this country exists
    const char* regular;     // the country it is a variant of
    const char* government;  // its first government
  };
  for (Splinter splinter : {Splinter{"POL", 3, "yes", "U19", "GER", "social_conservative"},
                            Splinter{"TUR", 6, "no", "POL", "ITA", "paternal_autocrat"}}) {
    const WorldCountry* from = world.Country(splinter.from);
    std::string minimum;
    std::string extra;
    int capital = 0;
    // Takes land from the end of the parent's province list: with a list ending in 40, 41, 42 the
    // capital is 42, the minimum 42 and 41, and the extra 40. A parent that is absent or has fewer
    // than three provinces still yields a block, with empty lists and capital 0.
    if (from && from->provinces.size() >= 3) {
      const std::vector<int>& p = from->provinces;
      capital = p[p.size() - 1];
      minimum = " " + std::to_string(p[p.size() - 1]) + " " + std::to_string(p[p.size() - 2]);
      extra = " " + std::to_string(p[p.size() - 3]);
    }
    text += std::string(splinter.tag) + " = {\n    minimum = {" + minimum + " }\n    extra = {" +
            extra + " }\n    capital = " + std::to_string(capital) +
            "\n    revolt = " + splinter.revolt + "\n    liberate = yes" +
            "\n    date = { year = 1936 month = january day = 0 hour = 0 }" +
            "\n    expirydate = { year = 1948 month = january day = 0 hour = 0 }" +
            "\n    no = " + splinter.blocker + "\n    regular_id = " + splinter.regular +
            "\n    intrinsic_gov_type = " + splinter.government + "\n}\n";
  }
  return text;
}

// What the scenario changes in provinces against the province table: each capital a city of
// victory points with a depot and more industry; a few provinces with fortresses, bases,
// stockpiles, a revolt, weather and raised resource output.
std::string ScenarioProvinces(const World& world) {
  std::string text;
  auto number = [](float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return std::string(buffer);
  };
  std::vector<int> capitals, harbours;
  for (const WorldCountry& country : world.Countries())
    if (!country.provinces.empty()) {
      capitals.push_back(country.capital);
      harbours.push_back(Harbour(world, country));
    }
  // Sorted by province id, so the counter n below follows the ids and not the order of the
  // countries. What a capital receives therefore depends on its rank among the capitals, and a
  // moved capital can change the extras of others.
  std::sort(capitals.begin(), capitals.end());
  auto isHarbour = [&](int id) {
    return std::find(harbours.begin(), harbours.end(), id) != harbours.end();
  };
  // The extras cycle with n at different steps so that the capitals differ. For n = 6: points are
  // 5 + 2 * 5 = 15, the supply pool is 500, the even number brings a land fort, and the multiple
  // of three brings max_oil 10 with an oil pool.
  int n = 0;
  for (int id : capitals) {
    text += "\nprovince = {\n    id = " + std::to_string(id) + "\n";
    text += "    points = " + std::to_string(5 + n % 4 * 5) + "\n";
    text += "    supplypool = " + number(200.0f + 50.0f * n) + "\n";
    text += "    ic = 2\n";
    text += "    air_base = 2\n";
    if (n % 2 == 0)
      text += "    landfort = { type = land_fort location = " + std::to_string(id) +
              " size = 3.0000 current_size = 2.0000 }\n";
    if (n % 3 == 0) text += "    max_oil = " + number(4.0f + n) + "\n    oilpool = 25.0000\n";
    if (n == 1) text += "    province_revoltrisk = 2.9\n    weather = raining\n";
    // The third capital gets the larger naval base. The harbour test is an else branch so that a
    // capital which is also a harbour does not receive a second naval_base entry in the same
    // block.
    if (n == 2)
      text +=
          "    naval_base = 4\n    coastalfort = 1\n    max_manpower = 120\n    manpower = 110\n";
    else if (isHarbour(id))
      text += "    naval_base = 2\n";
    text += "}\n";
    ++n;
  }
  // The fleets' other home ports have a naval base.
  for (int id : harbours)
    if (std::find(capitals.begin(), capitals.end(), id) == capitals.end())
      text += "\nprovince = {\n    id = " + std::to_string(id) + "\n    naval_base = 2\n}\n";
  return text;
}

// Looks from a's provinces across their usable neighbours for one owned by b, and stops at the
// first hit. Without a hit it walks through the whole of a, so the caller tries the cheaper tests
// first.
bool Bordering(const World& world, const WorldCountry& a, const WorldCountry& b) {
  for (int id : a.provinces)
    for (int other : world.Province(id).UsableNeighbours())
      if (world.Owner(other) == b.id) return true;
  return false;
}

// The countries: capital and provinces (owned, controlled and national alike at the start),
// government, stocks and the shares of industry, unit tables and relations to the others.
std::string ScenarioCountries(const World& world) {
  // Indexed by the faction value, as is kPolicy below, in the same order as kFactions in
  // Scenario(): 1 axis, 2 allies, 3 comintern. A new faction needs an entry in all three arrays,
  // or the lookup runs past their end.
  static const char* const kIdeology[4] = {"market_liberal", "nazi", "social_democrat",
                                           "stalinist"};
  std::string text;
  int n = 0;
  for (const WorldCountry& country : world.Countries()) {
    // Comes before n is raised, so n counts just the countries written and the amounts derived
    // from it have no gaps.
    if (country.provinces.empty()) continue;
    std::string list;
    // A space goes before each id, not after it, so the list can stand directly behind an opening
    // brace in the three province lines below.
    for (int id : country.provinces) list += " " + std::to_string(id);
    text += "\ncountry = {\n    tag = " + country.tag + "\n";
    text += "    capital = " + std::to_string(country.capital) + "\n";
    if (country.faction != kNeutral)
      text += std::string("    intrinsic_gov_type = ") + kIdeology[country.faction] + "\n";
    // The sliders that make the factions' governments differ (each number is the slider plus
    // one): national socialist and stalinist; the allies and the neutrals keep the middle (a
    // true democracy could declare war on nobody in the generated 1936).
    static const char* const kPolicy[4] = {"", "democratic = 2 political_left = 1", "",
                                           "democratic = 2 political_left = 9"};
    // Less the one, the axis pair 2 and 1 means democratic 1 and left 0, which IdeologyMatrix()
    // maps to NS; the comintern pair 2 and 9 means 1 and 8, which gives ST. The policy thus agrees
    // with the government type written above, and a change to either has to keep that.
    if (kPolicy[country.faction][0] != 0)
      text += std::string("    policy = { ") + kPolicy[country.faction] + " }\n";
    text += "    belligerence = " + std::to_string(country.faction == kAxis ? 20 : 2 + n) + "\n";
    text += "    dissent = " + std::to_string(n % 3) + "\n";
    // Stocks grow in steps with n to set the countries apart: the fourth one written, n = 3,
    // starts with manpower 175, oil 420, supplies 680 and money 290.
    text += "    manpower = " + std::to_string(100 + 25 * n) + "\n";
    text += "    oil = " + std::to_string(300 + 40 * n) + "\n";
    text += "    supplies = " + std::to_string(500 + 60 * n) + "\n";
    text += "    rare_materials = " + std::to_string(150 + 10 * n) + "\n";
    text += "    metal = " + std::to_string(800 + 50 * n) + "\n";
    text += "    energy = " + std::to_string(1000 + 70 * n) + "\n";
    text += "    money = " + std::to_string(200 + 30 * n) + "\n";
    text +=
        "    consumer = 0.30\n    supply = 0.30\n    production = 0.30\n    reinforcement = 0.05\n";
    // Closes the shares of industry: 0.30 three times and 0.05 twice make 1.00. Raising one share
    // means lowering another to keep the sum.
    text += "    upgrading = 0.05\n";
    text += "    transports = " + std::to_string(10 + n) + "\n    escorts = " + std::to_string(n) +
            "\n";
    text +=
        "    allowed_divisions = { infantry = yes cavalry = yes armor = yes interceptor = yes "
        "destroyer = yes }\n";
    text += "    allowed_brigades = { artillery = yes engineer = yes }\n";
    text += "    allowed_buildings = { ic = yes infrastructure = yes land_fort = yes }\n";
    text += "    models = { infantry = { 0 1 } armor = { 0 1 } destroyer = { 0 1 } }\n";
    text += "    max_positioning = { destroyer = 0.25 }\n";
    text += "    modifiers = { infantry = { mountain_attack = -" + std::to_string(10 + n) +
            " snow_move = -20 } armor = { urban_attack = -30 } }\n";
    text += "    mission_efficiency = { strat_redeploy = 0.75 }\n";
    text += "    strat_redeploy = yes\n";
    text += ScenarioForces(world, country, n);
    // The same list goes out three times, so at the start nobody occupies foreign land or claims a
    // province held by another.
    text += "    ownedprovinces = {" + list + " }\n";
    text += "    controlledprovinces = {" + list + " }\n";
    text += "    nationalprovinces = {" + list + " }\n";
    // Relations: warm within a faction, cool across factions, trade with the first neighbour.
    text += "    diplomacy = {\n";
    for (const WorldCountry& other : world.Countries()) {
      if (other.id == country.id || other.provinces.empty()) continue;
      // Two neutral countries have equal factions but are no friends, hence the first test;
      // without it they would get the warm value of 80 and access.
      const bool friends = country.faction != kNeutral && other.faction == country.faction;
      // The full-size world names only friends and neighbours: every pair of 182 countries
      // would fill the scenario with relations the game starts at anyway.
      if (world.Size() == WorldSize::kFull && !friends && !Bordering(world, country, other))
        continue;
      text += "        relation = { tag = " + other.tag + " value = " + (friends ? "80" : "-10") +
              (friends ? " access = yes" : "") + " }\n";
    }
    text += "    }\n";
    text += "}\n";
    ++n;
  }
  return text;
}

// Assembles the scenario text: name and panel, the header for the choice of country, the global
// data with factions and earlier sinkings, the map, then provinces, countries and events. It draws
// no random numbers, so its content depends on the generated world and the constants here.
std::string Scenario() {
  std::string text =
      "name = \"SCENARIO_1936_NAME\"\npanel = \"SCENARIO_1936_PANEL\"\n\nheader = {\n";
  text += "    name = \"SCENARIO_1936_NAME\"\n";
  // The start date is written here and again in the global data, and RevoltFile() opens its
  // countries on the same day. Moving the start means changing all three places.
  text += "    startdate = { year = 1936 month = january day = 0 hour = 0 }\n";
  text += "    free = yes\n";
  text += "    selectable = {";
  for (const CountryTag& c : kPlayableCountries) text += std::string(" ") + c.tag;
  text += " }\n";
  for (int i = 0; i < 10; ++i) {
    const CountryTag& c = kPlayableCountries[i];
    text += std::string("    ") + c.tag + " = {\n";
    // The key must be spelled as GameTableKeys() builds it, since that is where its text comes
    // from.
    text += std::string("        desc = \"") + c.tag + "_36_DESC\"\n";
    text += std::string("        countrytactics = \"") + c.tag + "_DESC\"\n";
    text += std::string("        picture = \"scenarios\\data\\propaganda_") + c.tag + ".bmp\"\n";
    // All ten in the one row at the top: a second group would leave the versus picture no room.
    text += "        songs = \"1936\"\n";
    text += "    }\n";
  }
  text += "}\n\nglobaldata = {\n";
  text += "    startdate = { year = 1936 month = january day = 0 hour = 0 }\n";
  text += "    enddate = { year = 1947 month = december day = 29 hour = 23 }\n";
  text += "    rules = { production = yes diplomacy = yes technology = yes convoy = yes }\n";
  const World& world = GeneratedWorld();
  static const char* const kFactions[4] = {"", "axis", "allies", "comintern"};
  for (int faction = 1; faction <= 3; ++faction) {
    text += std::string("    ") + kFactions[faction] + " = { participant = {";
    for (const WorldCountry& country : world.Countries())
      if (country.faction == faction) text += " " + country.tag;
    text += " } }\n";
  }
  text += "    flags = { }\n";
  // Each country's destroyer sank a ship of the next country before the game began.
  std::vector<const WorldCountry*> fleets;
  // The test for provinces has to come first, because Harbour() is asked only about a country that
  // has some. Countries whose harbour province has no port are left out.
  for (const WorldCountry& country : world.Countries())
    if (!country.provinces.empty() && world.Province(Harbour(world, country)).port != 0)
      fleets.push_back(&country);
  // The remainder makes the last fleet's victim the first country in the list. With no fleets the
  // loop does not run, so there is no division by zero.
  for (size_t i = 0; i < fleets.size(); ++i)
    text += "    " + SunkShip(fleets[i]->id, fleets[(i + 1) % fleets.size()]->tag) + "\n";
  // Every slot off the map, then the real provinces back on it.
  text += "}\n\nmap = {\n    no = all\n";
  for (int id : world.RealProvinces()) text += "    yes = " + std::to_string(id) + "\n";
  text += "}\n";
  text += ScenarioProvinces(world);
  text += ScenarioCountries(world);
  // The events after the countries: an event without a country is scheduled for each of them.
  text += "\nevent = \"db\\events.txt\"\n";
  return text;
}

}  // namespace

// The texts for keys used in the scenario: four fixed ones and a description for each playable
// country. Adding a country to kPlayableCountries adds its key here without further work.
std::vector<TextKey> GameTableKeys() {
  std::vector<TextKey> keys = {
      {"SCENARIO_1936_NAME", "config\\text.csv", "The Gathering Storm"},
      {"SCENARIO_1936_PANEL", "config\\text.csv", "Europe, January 1936"},
      {"SCENARIOMISS_INFO", "config\\text.csv", "A battle scenario"},
      {"STANDARDGAME", "config\\text.csv", "The game begins"},
  };
  for (const CountryTag& c : kPlayableCountries) {
    const WorldCountry* country = GeneratedWorld().Country(c.id);
    // A playable country that the world does not know falls back to its tag and an empty
    // description, so the key still exists and reads, for example, "GER in 1936. ".
    const std::string name = country ? country->name : c.tag;
    keys.push_back({std::string(c.tag) + "_36_DESC", "config\\text.csv",
                    name + " in 1936. " + (country ? country->description : std::string())});
  }
  return keys;
}

// Writes the files one by one and stops at the first failure, returning false with error as the
// failing writer left it. Nothing here removes the files written before that point, so a failed
// run can leave a partial set.
bool WriteGameTables(const std::filesystem::path& root, std::string& error) {
  CRandom random(kSeed);
  if (!WriteDataFile(root, "db\\misc.txt", MiscFile(), error)) return false;
  if (!WriteDataFile(root, "db\\difficulty.csv", DifficultyTable(), error)) return false;
  if (!WriteDataFile(root, "db\\ideology_matrix.csv", IdeologyMatrix(), error)) return false;
  if (!WriteDataFile(root, "db\\resource_values.csv", ResourceValues(), error)) return false;
  if (!WriteDataFile(root, "db\\building_costs.txt", BuildingCosts(), error)) return false;
  if (!WriteDataFile(root, "db\\convoy_costs.txt", ConvoyCosts(), error)) return false;
  if (!WriteDiploCosts(root, error)) return false;
  // One stream runs through the loop: a country uses 55 draws, 34 for ministers, 3 for teams and
  // 18 for leaders. The order of the three calls and of the countries is therefore part of the
  // result, and swapping them changes the people without any change to their tables.
  for (const CountryTag& c : PeopleFileCountries()) {
    const std::string tag = c.tag;
    if (!WriteDataFile(root, "db\\ministers\\" + tag + ".csv", Ministers(c, random), error))
      return false;
    if (!WriteDataFile(root, "db\\tech\\teams\\" + tag + ".csv", TechTeams(c, random), error))
      return false;
    if (!WriteDataFile(root, "db\\leaders\\" + tag + ".csv", Leaders(c, random), error))
      return false;
  }
  if (!WriteDataFile(root, "db\\revolt.txt", RevoltFile(), error)) return false;
  if (!WriteDataFile(root, "music.ini", "[music]\r\nMUSIC=music\r\n", error)) return false;
  return WriteDataFile(root, ScenarioFileName(), Scenario(), error);
}

}  // namespace datagen
