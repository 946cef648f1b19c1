// Saved games through the headless runner on the generated data folder: the 1936 scenario loads
// every country with its provinces, a saved game loads and saves again to the same bytes, a
// block with every key survives, and a damaged file is refused with the game's message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace {

using runner_test::Path;
using runner_test::Read;
using runner_test::Runner;
using runner_test::RunnerRun;
using runner_test::Write;

std::filesystem::path Scenario() {
  return std::filesystem::path(VELTARA_RUNNER).parent_path() / "Veltara2 Data Files" / "scenarios" /
         "1936.vxg";
}

// The lines of the runner's output that begin with the prefix.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

// The text of the country block of a tag in a saved game, up to the next top-level statement.
std::string CountryBlock(const std::string& text, const std::string& tag) {
  const size_t start = text.find("country = { \n    tag = " + tag + " ");
  if (start == std::string::npos) return {};
  const size_t end = text.find("\n\n", start);
  return text.substr(start, end - start);
}

std::string ProvinceBlock(const std::string& text, int id) {
  const size_t start = text.find("province = { \n    id = " + std::to_string(id) + " ");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find("\n\n", start) - start);
}

}  // namespace

TEST(SavedGame, TheScenarioMakesEveryCountryWithItsProvinces) {
  // Expected from the scenario's own text: one country per country block plus the rebels the
  // game makes, and every number of every ownedprovinces list.
  const std::string scenario = Read(Scenario());
  int blocks = 0;
  int owned = 0;
  for (size_t at = 0; (at = scenario.find("\ncountry = {", at)) != std::string::npos; ++at)
    ++blocks;
  for (size_t at = 0; (at = scenario.find("ownedprovinces = {", at)) != std::string::npos; ++at) {
    std::istringstream list(scenario.substr(at + 18, scenario.find('}', at) - at - 18));
    for (int id; list >> id;) ++owned;
  }
  // Every unit block makes one unit of its country, a block inside a fleet's or an air unit's
  // too.
  int units = 0;
  for (const char* key : {"landunit = {", "navalunit = {", "airunit = {"})
    for (size_t at = 0; (at = scenario.find(key, at)) != std::string::npos; ++at) ++units;
  ASSERT_GT(blocks, 0);
  ASSERT_GT(units, 0);
  const RunnerRun run = Runner("--days 0");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string expected = "loaded scenarios\\1936.vxg: " + std::to_string(blocks + 1) +
                               " countries, " + std::to_string(owned) + " provinces owned, " +
                               std::to_string(units) + " units";
  EXPECT_EQ(Lines(run.out, "loaded ").at(0), expected);
}

// Sixty days of the generated world, saved as A; A loaded and saved again as B: the same bytes.
// Two runs of thirty days from A with one seed end on one digest.
TEST(SavedGame, ASavedGameLoadsAndSavesToTheSameBytes) {
  ASSERT_EQ(Runner("--days 60 --seed 4 --save '" + Path("A.vxg") + "'").status, 0);
  const RunnerRun again =
      Runner("--load '" + Path("A.vxg") + "' --days 0 --save '" + Path("B.vxg") + "'");
  ASSERT_EQ(again.status, 0) << again.out;
  const std::string a = Read("A.vxg");
  ASSERT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == Read("B.vxg")) << "A and B differ";
  // The world went on for 60 days before it was saved, and the file says so.
  EXPECT_NE(a.find("name = \"The Gathering Storm\" saved = "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("A.vxg.cfg")) << "nothing but the saved game is written";
  // Each country carries what the scenario gave it: leaders (the one of its leader file the
  // scenario moved stays one leader), a minister, a research team, its units and lines. Its
  // convoy, whose two ends lie in one area, its computer player's convoy upkeep cancelled.
  const std::string germany = CountryBlock(a, "GER");
  ASSERT_FALSE(germany.empty());
  for (const char* has :
       {"id = { type = 6 id = 390 }", "name = \"GER Envoy\"", "name = \"GER Institute\"",
        "name = \"GER 1st Army\"", "name = \"GER Marines\"", "name = \"GER Wing Leader\"",
        "division_development = {", "province_development = {", "minister = {", "tech_team = {"})
    EXPECT_NE(germany.find(has), std::string::npos) << has;
  EXPECT_EQ(germany.find("convoy = {"), std::string::npos);
  // The army marched from the capital along the path the scenario gave it and back: it stands
  // in the path's last province, came from the one before, and has no path left.
  const std::string scenario = Read(Scenario());
  const size_t given = scenario.find("name = \"GER 1st Army\"");
  ASSERT_NE(given, std::string::npos);
  const size_t path = scenario.find("movement = { ", given);
  ASSERT_LT(path, scenario.find('\n', given)) << "the scenario sets the army marching";
  std::istringstream steps(scenario.substr(path + 13));
  int step = 0, end = 0;
  steps >> step >> end;
  const size_t army = germany.find("name = \"GER 1st Army\"");
  ASSERT_NE(army, std::string::npos);
  const std::string marched = germany.substr(army, germany.find("division = {", army) - army);
  EXPECT_NE(marched.find("location = " + std::to_string(end) +
                         " \n        prevprov = " + std::to_string(step) + " "),
            std::string::npos)
      << marched;
  EXPECT_EQ(marched.find("movement"), std::string::npos) << marched;
  // The marines stay aboard their fleet: written inside its block, off the map.
  const size_t fleet = germany.find("name = \"GER Home Fleet\"");
  const size_t marines = germany.find("name = \"GER Marines\" \n            location = 0 ");
  EXPECT_LT(fleet, marines);
  EXPECT_LT(marines, germany.find("name = \"GER 1st Air\""));
  size_t moved = 0;
  for (size_t at = 0; (at = germany.find("id = { type = 6 id = 350 }", at)) != std::string::npos;
       ++at)
    ++moved;
  EXPECT_EQ(moved, 1u) << "the leader the scenario named was changed, not doubled";

  const RunnerRun first = Runner("--load '" + Path("A.vxg") + "' --days 30 --seed 8");
  const RunnerRun second = Runner("--load '" + Path("A.vxg") + "' --days 30 --seed 8");
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_EQ(Lines(first.out, "day ").size(), 30u);
  EXPECT_EQ(Lines(first.out, "final "), Lines(second.out, "final "));
  // The run starts where the saved game stopped: sixty days of thirty-day months on.
  EXPECT_EQ(Lines(first.out, "day 1 ").at(0).substr(0, 16), "day 1 1936-03-02");
}

// Every key of the province and country blocks, written by hand, read and written back; the
// values after reading are worked out from the block rules.
TEST(SavedGame, EveryKeyOfTheProvinceAndCountryBlocksSurvives) {
  const std::string province = R"(
province = {
    id = 37
    nationalism = { year = 1930 month = may day = 2 hour = 0 }
    convoy = { year = 1931 month = june day = 3 hour = 1 }
    control = { year = 1932 month = july day = 4 hour = 2 }
    points = 7
    manpower = 150
    max_manpower = 140
    oil = 6.5
    max_oil = 4
    energy = 1 max_energy = 2 metal = 3 max_metal = 4 rare_materials = 0.5 max_rare_materials = 1
    rarematerialspool = 1 energypool = 2 metalpool = 3 oilpool = 4 supplypool = 5
    province_revoltrisk = 2.9
    weather = muddy
    terrain = "hills"
    ic = { type = ic location = 37 size = 3 current_size = 5 }
    coastalfort = 2 landfort = 3 anti_air = 1 infra = 0.1 air_base = 2 naval_base = 2
    radar_station = 1 nuclear_reactor = 1 rocket_test = 1
    construction = { id = { type = 4712 id = 77 } action = 3 level = 2 success = yes
        province = 37 flags = 16 tag = SPA x = 10 y = 20
        startdate = { year = 1936 month = january day = 4 hour = 0 }
        enddate = { year = 1936 month = june day = 1 hour = 0 } }
}
)";
  const std::string country = R"(
country = {
    tag = SPA
    ai = "minor_default.ai"
    capital = 37
    regular_id = "POR"
    intrinsic_gov_type = leninist
    policy = { democratic = 3 }
    belligerence = 12.5
    dissent = 150
    war = { year = 1935 month = may day = 3 hour = 0 }
    lastpeace = { year = 1934 month = june day = 1 hour = 5 }
    combatlosses = { } attritionlosses = { } disbandlosses = { }
    revolt = 1.5 revoltrisk = 4
    revoltriskdate = { year = 1937 month = march day = 0 hour = 0 }
    land_fort_eff = 1.25 coast_fort_eff = 1.5 ground_def_eff = 0.75 convoy_def_eff = 0.25
    energy_to_oil = 0.1 oil_to_rare_materials = 0.2 industrial_modifier = 1.1 supply_modifier = 0.3
    minisub_bonus = 2 AA_efficiency = 0.2 nuke = 2
    nukedate = { year = 1940 month = january day = 0 hour = 0 }
    nuke = yes
    carrier_level = 1 intelligence = 60 enemy_intelligence = 40 army_detection = 30
    enemy_army_detection = 70 land_surprise = 1.1 naval_surprise = 1.2 air_surprise = 1.3
    hq_supply_eff = 0.02 sce_frequency = 1.5
    counterattack = 0.1 assault = 0.2 encirclement = 0.3 ambush = 0.4 delay = 0.5
    tactical_withdrawal = 0.6 breakthrough = 0.7
    puppet = "POR"
    double_nuke_prod = yes
    control = "ITA"
    control = "POR"
    leader = { id = { type = 6 id = 7 } name = "A ""quoted"" leader" category = admiral skill = 2 }
    minister = { id = 3 }
    HeadOfState = { type = 9 id = 12 }
    ChiefOfNavy = { type = 9 id = 14 }
    tech_team = { id = 4 }
    team_slots = { 7 0 }
    manpower = 44
    free = { oil = 5 }
    oil = 1 supplies = 2 rare_materials = 3 metal = 4 energy = 5 money = 6
    consumer = 0.5 supply = 0.2 production = 0.2 reinforcement = 0.05 upgrading = 0.05
    transports = 3 escorts = 4 relative_manpower = 0.8
    allow_convoy_escorts = yes allow_dig_in = yes abomb_production = yes max_reactor_size = 3
    missile_carrier = yes nuclear_carrier = no
    vp = 5 extra_tc = 12
    tc_mod = 1.1 tc_occupied_mod = 1.2 attrition_mod = 1.3 supply_dist_mod = 1.4 repair_mod = 1.5
    research_mod = 1.6 radar_eff = 1.7 peacetime_ic_mod = 1.8
    gas_attack = yes gas_protection = yes
    upgrade = { infantry = { softattack = 1 } }
    models = { infantry = { 0 2 } cag = { 1 } }
    obsolete_models = { infantry = { 1 } }
    allowed_divisions = { armor = yes militia = no }
    allowed_brigades = { artillery = yes }
    allowed_buildings = { radar_station = yes }
    building_prod_mod = { ic = 0.9 }
    convoy_prod_mod = { escorts = 1.2 }
    mission_efficiency = { none = 0.3 nuke = 0.9 }
    max_positioning = { transports = 0.3 }
    min_positioning = { destroyer = 0.15 }
    modifiers = { infantry = { paradrop_attack = 5 hill_defense = 7 } }
    asw = yes
    attack = no
    diplomacy = { relation = { tag = GER value = 30 } }
    nationalprovinces = { 37 38 }
    techapps = { 1010 } inventions = { 4 } blueprints = { 1020 } deactivate = { 1030 }
    dormant_ministers = { 3 }
    application = { id = 1 }
    leadertable = { }
    landunit = { id = { type = 4712 id = 920 } name = "Guard" location = 37 dig_in = 2
                 division = { id = { type = 4712 id = 921 } name = "Guard Div" type = infantry
                              model = 0 } }
    navalunit = { id = { type = 4712 id = 922 } name = "Coast" location = 37 base = 37
                  landunit = { id = { type = 4712 id = 923 } name = "Landing" } }
    airunit = { id = { type = 4712 id = 924 } name = "Sky" location = 37 base = 37 }
    convoy = { id = { type = 4712 id = 902 } transports = 3 escorts = 1 oil = no path = { 37 38 } }
    landdivision = { id = { type = 4712 id = 905 } name = "Pool" type = infantry model = 0 }
    navaldivision = { id = { type = 4712 id = 906 } type = destroyer model = 0 aircraft_capacity = 2 }
    airdivision = { id = { type = 4712 id = 907 } type = interceptor model = 0 locked = yes }
    province_development = { id = 8 } brigade_development = { id = 9 }
    division_development = { id = 10 } convoy_development = { id = 11 }
    diplomaticdates = { POR = { year = 1936 month = march day = 2 hour = 0 } }
    wardates = { ITA = { year = 1935 month = april day = 1 hour = 0 } }
    civil_war = yes
    techlevels = { 1 2 }
}
)";
  Write("all.vxg", Read(Scenario()) + province + country);
  const RunnerRun load =
      Runner("--load '" + Path("all.vxg") + "' --days 0 --save '" + Path("A.vxg") + "'");
  ASSERT_EQ(load.status, 0) << load.out;
  const RunnerRun again =
      Runner("--load '" + Path("A.vxg") + "' --days 0 --save '" + Path("B.vxg") + "'");
  ASSERT_EQ(again.status, 0) << again.out;
  const std::string a = Read("A.vxg");
  EXPECT_TRUE(a == Read("B.vxg")) << "A and B differ";

  const std::string p = ProvinceBlock(a, 37);
  ASSERT_FALSE(p.empty());
  const char* provinceHas[] = {
      "nationalism = { \n        year = 1930 \n        month = may \n        day = 2 \n        "
      "hour = 0 \n        } ",
      "points = 7 ", "manpower = 150 ", "max_manpower = 140 ", "oil = 6.5000 ",
      "max_oil = 6.5000 ",  // the maximum rises to the production
      "rare_materials = 0.5000 ", "supplypool = 5.0000 ", "weather = muddy ",
      "terrain = \"hills\" ",
      // the size rises to the current size; both stay within the greatest size
      "ic = { \n        type = ic \n        location = 37 \n        size = 5.0000 \n        "
      "current_size = 5.0000 \n        } ",
      // a construction written in its own order, without its level and success flag
      "action = 3 \n        province = 37 \n        flags = 16 \n        startdate = { ",
      "x = 10 \n        y = 20 \n        tag = SPA "};
  for (const char* text : provinceHas) EXPECT_NE(p.find(text), std::string::npos) << text;

  const std::string c = CountryBlock(a, "SPA");
  ASSERT_FALSE(c.empty());
  const char* countryHas[] = {
      // the named preference file read and written as the preferences' block, second
      "tag = SPA \n    ai = { \n        switch = no ", "war = 30 ", "capital = 37 ",
      "regular_id = \"POR\" ", "intrinsic_gov_type = leninist ",
      "democratic = 3 \n        political_left = 5 ", "dissent = 100.0000 ", "revoltrisk = 4 ",
      "nuke = 2 ", "breakthrough = 0.7000 ", "puppet = \"POR\" ", "double_nuke_prod = yes ",
      "control = \"POR\" \n    control = \"ITA\" ",  // in country order, POR (5) before ITA (6)
      // read into a leader, written whole: experience raised to skill 2's threshold
      "id = { type = 6 id = 7 } \n        name = \"A \"\"quoted\"\" leader\" ",
      "category = admiral \n        rank = 3 ", "skill = 2 \n        experience = 20.0000 ",
      "HeadOfState = { type = 9 id = 12 } ", "ChiefOfNavy = { type = 9 id = 14 } ",
      "team_slots = { 7 0 0 0 0 } ", "manpower = 44.0000 ",
      "free = { \n        oil = 5.0000 \n        supplies = 0.0000 ", "money = 6.0000 ",
      "max_reactor_size = 3 ", "missile_carrier = yes ", "nuclear_carrier = no ", "vp = 5.0000 ",
      "extra_tc = 12 ", "peacetime_ic_mod = 1.8000 ", "gas_protection = yes ",
      "upgrade = { \n        infantry = { softattack = 1.0000 } ", "infantry = { 0 2 } ",
      "cag = { 0 1 } ", "obsolete_models = { infantry = { 1 } } ",
      "allowed_divisions = { armor = yes militia = no transport = yes } ",
      "convoy_prod_mod = { transports = 1.0000 escorts = 1.2000 } ",
      "max_positioning = { transport = 0.3000 } ", "min_positioning = { destroyer = 0.1500 } ",
      "none = 0.3000 ", "nuke = 0.9000 ", "hill_defense = 7 ", "asw = yes ", "nuke = yes ",
      // read into the relations and the standing free trade, written whole
      "relation = { tag = GER value = 30.0000 frustration = 0.0000 } ",
      "nationalprovinces = { 37 38 } ", "techapps = { 1010 } ", "dormant_ministers = { 3 } ",
      // the units, in the order read, the carried army inside its fleet
      "landunit = { \n        id = { type = 4712 id = 920 } \n        name = \"Guard\" \n        "
      "location = 37 ",
      "dig_in = 2.0000 ",
      "navalunit = { \n        id = { type = 4712 id = 922 } \n        name = \"Coast\" \n        "
      "location = 37 \n        base = 37 ",
      "landunit = { \n            id = { type = 4712 id = 923 } \n            "
      "name = \"Landing\" \n            location = 0 ",
      "airunit = { \n        id = { type = 4712 id = 924 } \n        name = \"Sky\" ",
      // the pool in pool order, each division built from its model
      "landdivision = { \n        id = { type = 4712 id = 905 } \n        name = \"Pool\" ",
      "type = destroyer \n        strength = 100.0000 ",
      "country = \"SPA\" \n        locked = yes ",
      "convoy_development = {",  // read into a production line and written in full
      // read into a convoy and written in full
      "convoy = { \n        id = { type = 4712 id = 902 } \n        transports = 3 \n        "
      "escorts = 1 ",
      "oil = no ", "diplomaticdates = { POR = { \n", "wardates = { ITA = { \n",
      "\n    attack = no "};
  for (const char* text : countryHas) EXPECT_NE(c.find(text), std::string::npos) << text;
  EXPECT_EQ(c.find("paradrop_attack"), std::string::npos);
  EXPECT_EQ(c.find("techlevels"), std::string::npos);
  EXPECT_EQ(c.find("civil_war"), std::string::npos);
}

TEST(SavedGame, ADamagedSavedGameIsRefusedWithTheGamesMessage) {
  ASSERT_EQ(Runner("--days 1 --save '" + Path("whole.vxg") + "'").status, 0);
  const std::string whole = Read("whole.vxg");
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {{"cut.vxg", whole.substr(0, whole.size() / 2), "the file ends inside a block"},
               {"stray.vxg", whole + "\nbogus = 1\n", "Illegal top level object"},
               {"outside.vxg", whole + "\ninclude = \"../../etc/passwd\"\n",
                "Couldn't open file:../../etc/passwd"},
               {"missing.vxg", whole + "\nevent = \"db\\nothere.txt\"\n",
                "Couldn't open file:db\\nothere.txt"},
               {"noheader.vxg", "name = \"No header\"\n", "the file has no header"},
               {"empty.vxg", "", "the file has no header"},
               {"cuttext.vxg", "header = { name = \"x\" }\npanel = \"unfinis",
                "the file ends inside a text"}};
  for (const auto& c : cases) {
    Write(c.name, c.text);
    const RunnerRun run = Runner("--load '" + Path(c.name) + "' --days 0");
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << ": " << run.out;
    if (std::string(c.name) != "outside.vxg" && std::string(c.name) != "missing.vxg") {
      EXPECT_NE(run.out.find(Path(c.name)), std::string::npos) << "the message names the file";
    }
    EXPECT_TRUE(Lines(run.out, "day ").empty());
  }
}
