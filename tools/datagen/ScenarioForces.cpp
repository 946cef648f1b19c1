// The forces and the government of each country of the 1936 scenario: leaders, ministers, a
// research team, an army on the march, a fleet with an army aboard, warships and submarines, an
// air unit with its own commander, bombers, a division and a free brigade in the force pool,
// production lines and a convoy, written as the country block's statements; and the ship each
// country's destroyer sank.
#include "tools/datagen/ScenarioForces.h"

#include <string>

#include "tools/datagen/GameTables.h"

namespace datagen {

namespace {

// The ids the scenario gives its objects of its own are of a creator number no machine has.
constexpr int kScenarioCreator = 4762;

std::string Id(int type, int number) {
  return "{ type = " + std::to_string(type) + " id = " + std::to_string(number) + " }";
}

// A leader block; the rank years are those of ranks 3, 2, 1 and 0.
std::string Leader(int number, const std::string& name, const char* category, int location,
                   int rank, int skill, const char* trait) {
  std::string text = "{ id = " + Id(6, number) + " name = \"" + name + "\" picture = \"L" +
                     std::to_string(number) + "\" category = " + category;
  if (location != 0) text += " location = " + std::to_string(location);
  text += " rank = " + std::to_string(rank) +
          " rank_year = 1920 rank_year = 1930 rank_year = 1939 rank_year = 1990 max_skill = " +
          std::to_string(skill + 2) +
          " startyear = 1930 endyear = 1960 skill = " + std::to_string(skill);
  if (trait != nullptr) text += std::string(" trait = ") + trait;
  return text + " }";
}

std::string Division(const char* name, const char* type, int model, int id = 0) {
  const std::string given = id != 0 ? "id = " + Id(kScenarioCreator, id) + " " : "";
  return "division = { " + given + "name = \"" + std::string(name) +
         "\" type = " + std::string(type) + " model = " + std::to_string(model) + " }";
}

constexpr const char* kMission = "mission = { type = none target = 0 percentage = 0 }";

}  // namespace

std::string ScenarioForces(const World& world, const WorldCountry& country, int n) {
  const int c = country.id;
  const int capital = country.capital;
  const std::string& tag = country.tag;
  const int harbour = Harbour(world, country);
  const int second = country.provinces.size() > 1 ? country.provinces[1] : capital;

  std::string text;
  auto line = [&text](const std::string& statement) { text += "    " + statement + "\n"; };

  // Leaders: three of the scenario's own; a leader of the country's leader file placed anew.
  line("leader = " +
       Leader(c * 100 + 90, tag + " Marshal", "general", capital, 1, 3, "offensive_doctrine"));
  line("leader = " + Leader(c * 100 + 91, tag + " Admiral", "admiral", harbour, 2, 2, "seawolf"));
  line("leader = " + Leader(c * 100 + 92, tag + " Air Marshal", "commander", 0, 2, 1, nullptr));
  if (HasPeopleFiles(c))
    line("leader = { id = " + Id(6, c * 100 + 50) + " location = " + std::to_string(capital) +
         " }");

  // A minister waiting to replace the foreign minister, and a research team.
  line("minister = { id = " + Id(9, c * 1000 + 900) + " name = \"" + tag +
       " Envoy\" picture = \"M" + std::to_string(c) +
       "\" position = ForeignMinister category = market_liberal cabinet = replacement "
       "trait = " +
       std::to_string(1 + n % 7) + " loyalty = 3 year = 1936 }");
  line("tech_team = { id = " + Id(10, c * 100 + 20) + " name = \"" + tag +
       " Institute\" picture = \"T" + std::to_string(c) +
       "\" skill = " + std::to_string(3 + n % 5) +
       " research_types = { infantry_focus artillery } startyear = 1930 endyear = 1950 }");

  // A land neighbour of the capital that the country owns: the army marches there and back.
  int neighbour = 0;
  for (int id : world.Province(capital).UsableNeighbours())
    if (neighbour == 0 && !world.Province(id).water && world.Province(id).owner == c)
      neighbour = id;
  std::string march;
  if (neighbour != 0)
    march = "movetime = { year = 1936 month = january day = 2 hour = 0 } movement = { " +
            std::to_string(neighbour) + " " + std::to_string(capital) + " } ";

  // The missions of the bombers and of the war at sea that the forces below may fly and sail.
  line(
      "ground_attack = yes interdiction = yes logistical_strike = yes naval_strike = yes "
      "convoy_raiding = yes asw = yes naval_interdiction = yes");

  // Units: an army under the marshal on the march, a fleet carrying an army (in its transport
  // ship: a fleet loses what it cannot carry), an air unit with a commander of its own block.
  line("landunit = { name = \"" + tag + " 1st Army\" location = " + std::to_string(capital) + " " +
       kMission + " leader = " + std::to_string(c * 100 + 90) + " " + march +
       Division("1st Infantry Division", "infantry", 0) + " " +
       Division("2nd Infantry Division", "infantry", 1) + " dig_in = 1 }");
  // A country without a port (the full-size world has some inland) keeps no fleet.
  if (world.Province(harbour).port != 0)
    line("navalunit = { name = \"" + tag + " Home Fleet\" location = " + std::to_string(harbour) +
         " base = " + std::to_string(harbour) + " " + kMission + " leader = " +
         std::to_string(c * 100 + 91) + " " + Division("Vigilant", "destroyer", 0, SinkerId(c)) +
         " " + Division("Provider", "transport", 0) + " landunit = { name = \"" + tag +
         " Marines\" location = " + std::to_string(harbour) + " " + kMission + " " +
         Division("1st Marine Division", "infantry", 0) + " } }");
  line("airunit = { name = \"" + tag + " 1st Air\" location = " + std::to_string(capital) +
       " base = " + std::to_string(capital) + " " + kMission + " leader = " +
       Leader(c * 100 + 93, tag + " Wing Leader", "commander", 0, 3, 1, "night_flyer") + " " +
       Division("1st Fighter Wing", "interceptor", 0) + " }");
  // Where the country has a port: a squadron of warships and a flotilla of submarines; and a
  // wing of bombers at the capital.
  if (world.Province(harbour).port != 0) {
    line("navalunit = { name = \"" + tag + " Battle Squadron\" location = " +
         std::to_string(harbour) + " base = " + std::to_string(harbour) + " " + kMission + " " +
         Division("Resolute", "light_cruiser", 0) + " " + Division("Swift", "destroyer", 0) + " }");
    line("navalunit = { name = \"" + tag + " 1st Flotilla\" location = " + std::to_string(harbour) +
         " base = " + std::to_string(harbour) + " " + kMission + " " +
         Division("Stalker", "submarine", 0) + " " + Division("Shadow", "submarine", 0) + " }");
  }
  line("airunit = { name = \"" + tag + " Bomber Command\" location = " + std::to_string(capital) +
       " base = " + std::to_string(capital) + " " + kMission + " " +
       Division("1st Bomber Wing", "tactical_bomber", 0) + " }");

  // The force pool: a division and a free artillery brigade waiting at the capital.
  line("landdivision = { name = \"" + tag +
       " Reserve Division\" type = infantry model = 0 location = " + std::to_string(capital) +
       " }");
  line("landdivision = { name = \"\" extra = artillery brigade_model = 0 location = " +
       std::to_string(capital) + " }");

  // Production lines, in the order they are funded, and a convoy between two provinces.
  line(
      "division_development = { name = \"\" progress = 0 cost = 4.5 manpower = 10 size = 2 "
      "days = 90 type = infantry model = 0 brigade_model = 0 }");
  // A one-item line is finished on its date: it is due four months into the game.
  line("province_development = { name = \"\" location = " + std::to_string(second) +
       " progress = 0 cost = 2 date = { year = 1936 month = may day = 0 hour = 0 } manpower = 0 "
       "size = 1 days = 120 type = infrastructure }");
  line(
      "convoy = { transports = " + std::to_string(4 + n % 3) +
      " escorts = 1 rare_materials = no energy = yes metal = no oil = yes supplies = no path = { " +
      std::to_string(second) + " " + std::to_string(capital) + " } }");
  return text;
}

int Harbour(const World& world, const WorldCountry& country) {
  for (int id : country.provinces)
    if (world.Province(id).port != 0) return id;
  return country.capital;
}

int SinkerId(int country) { return country * 100 + 7; }

std::string SunkShip(int country, const std::string& sunkTag) {
  return "sunk = { id = " + Id(kScenarioCreator, country * 100 + 8) + " name = \"" + sunkTag +
         " Raider\" type = destroyer model = 0 strength = 0 sunk = " +
         Id(kScenarioCreator, SinkerId(country)) + " country = \"" + sunkTag + "\" }";
}

}  // namespace datagen
