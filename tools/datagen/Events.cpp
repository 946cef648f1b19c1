// The generated historical events: fourteen events over two files whose triggers use every
// condition keyword and whose actions use every command type, with their texts.
#include "tools/datagen/Events.h"

#include <cstdint>
#include <map>
#include <set>

#include "script/Keywords.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/World.h"

namespace datagen {
namespace {

// The keywords of the command types, in the order of their numbers, from the game's own tables.
const char* Word(uint32_t keyword) {
  // The cases come from expanding Keywords.def inside the switch, so the table is searched by the
  // compiler and holds no data of its own here. Two entries with the same number would be
  // duplicate case labels and would not compile.
  switch (keyword) {
// The macro takes three arguments because each table entry supplies three; only the number and the
// word are used. It is undefined right after the include so that the same table can be expanded
// differently elsewhere.
#define VX_KEYWORD(name, number, word) \
  case number:                         \
    return word;
#include "script/Keywords.def"
#undef VX_KEYWORD
    // A number the table does not list gives an empty word, not a null pointer, so the result can
    // go straight into a std::string.
    default: return "";
  }
}

// Expands CommandTypes.def into one push_back per entry, so the result has the order of the
// table's lines. EventTexts deals the spare commands out in this order, so moving an entry in the
// table moves commands between events.
std::vector<std::string> CommandKeywords() {
  std::vector<std::string> words;
// The variadic tail swallows whatever further columns an entry has. Only the keyword number is
// used, and Word turns it into the script's spelling.
#define VX_COMMAND(name, number, keyword, ...) words.push_back(Word(keyword));
#include "history/CommandTypes.def"
#undef VX_COMMAND
  return words;
}

// The places and people the events name.
struct Cast {
  // These three are borrowed pointers to entries of the world's country list. TheCast keeps them
  // for the rest of the run, so that list must not be moved or rebuilt once the cast has been
  // chosen.
  const WorldCountry* a = nullptr;  // declares the war of 1939
  const WorldCountry* b = nullptr;  // its neighbour, attacked
  const WorldCountry* c = nullptr;  // a third country
  // Province ids for the script: the capital of a, the last province in a's list and the capital
  // of b. Fill writes them for {PA}, {PA2} and {PB}.
  int provinceA = 0, provinceA2 = 0, provinceB = 0;
};

// Looks from a's side only: it walks a's provinces and asks who owns each usable neighbour. It
// stops at the first one that belongs to b, and a country without provinces has no neighbours.
bool Neighbours(const World& world, const WorldCountry& a, const WorldCountry& b) {
  for (int id : a.provinces)
    for (int other : world.Province(id).UsableNeighbours())
      if (world.Owner(other) == b.id) return true;
  return false;
}

// The first pair of neighbours on different sides, the axis countries first as declarers.
const Cast& TheCast() {
  // The search runs once, on the first call, and every later caller gets the same cast. The event
  // scripts, the dated table and the war all depend on this, since they must name the same
  // countries.
  static const Cast cast = [] {
    const World& world = GeneratedWorld();
    Cast made;
    // Pass 0 accepts only axis countries as declarers, pass 1 accepts any. The second pass is
    // skipped when the first has found a pair, so a non-axis declarer appears only if no axis
    // country has a suitable neighbour.
    for (int pass = 0; pass < 2 && made.a == nullptr; ++pass) {
      for (const WorldCountry& a : world.Countries()) {
        // The break further down leaves only the inner loop. The test of made.a here is what makes
        // the remaining countries pass by without replacing the pair already found.
        if (made.a != nullptr || a.provinces.empty() || (pass == 0 && a.faction != kAxis)) continue;
        for (const WorldCountry& b : world.Countries()) {
          if (b.id == a.id || b.provinces.empty()) continue;
          // Two countries of one faction are not paired, but neutral does not count as a side. An
          // axis country may be paired with a neutral one, and two neutral countries may be paired
          // in pass 1.
          if (a.faction != kNeutral && b.faction == a.faction) continue;
          // The walk over provinces and their neighbours is the costly test, so it comes after the
          // cheap ones on id, provinces and faction.
          if (!Neighbours(world, a, b)) continue;
          made.a = &a;
          made.b = &b;
          break;
        }
      }
    }
    // Takes the first country with provinces that is neither a nor b, comparing addresses. That
    // works because both loops walk the same list by reference, so a copy made here would never
    // match.
    for (const WorldCountry& c : world.Countries())
      if (made.c == nullptr && &c != made.a && &c != made.b && !c.provinces.empty()) made.c = &c;
    // From here on the cast is used without a null check. The world must therefore hold a pair of
    // neighbours on different sides, or neutral ones, and a third country with provinces for Fill
    // to take its tag from.
    made.provinceA = made.a->capital;
    // This may be the same province as the capital: if a owns a single province, or its capital
    // stands last in its list, {PA} and {PA2} come out equal.
    made.provinceA2 = made.a->provinces.back();
    made.provinceB = made.b->capital;
    return made;
  }();
  return cast;
}

// The text with {A}, {B}, {C} (tags), {PA}, {PA2}, {PB} (provinces), {L} (a leader), {M} (a
// minister), {TM} (a research team), {T}, {T2} (technologies) put in.
std::string Fill(std::string text) {
  // The ids of people and teams are computed from a's country id, not looked up. With id 7, {L}
  // becomes 751, {M} becomes 7003 and {TM} becomes 701, so these sums must agree with the ids the
  // world's leaders, ministers and teams are given.
  const Cast& cast = TheCast();
  const std::map<std::string, std::string> values = {
      {"{A}", cast.a->tag},
      {"{B}", cast.b->tag},
      {"{C}", cast.c->tag},
      {"{PA}", std::to_string(cast.provinceA)},
      {"{PA2}", std::to_string(cast.provinceA2)},
      {"{PB}", std::to_string(cast.provinceB)},
      {"{L}", std::to_string(cast.a->id * 100 + 51)},
      {"{M}", std::to_string(cast.a->id * 1000 + 3)},
      {"{TM}", std::to_string(cast.a->id * 100 + 1)},
      {"{T}", "1010"},
      {"{T2}", "2010"},
  };
  // The braces belong to each key, so {A} does not match inside {PA}, nor {PA} inside {PA2}, and
  // the map's order does not matter. The search resumes where the value was put in, which ends
  // because no value contains its own key. Script braces such as "{ country" have a blank after
  // them and stay as they are, and filling a text twice changes nothing.
  for (const auto& [key, value] : values)
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
      text.replace(at, key.size(), value);
  return text;
}

// One sample of every command type: the fields of its block after the type.
const std::map<std::string, std::string>& CommandSamples() {
  // The samples are built once and keep their placeholders; Command fills them when it writes a
  // line. The keys must be spelled exactly as in the keyword table, capitals included, because
  // EventTexts looks them up by that word.
  static const std::map<std::string, std::string> samples = [] {
    // An empty string means the command is written with its type alone. A type that an event
    // already uses in its action A needs no sample: province_keypoints has none here, since event
    // 5 gives its fields directly.
    std::map<std::string, std::string> s = {
        {"revolt", "which = -1"},
        {"revoltrisk", "which = 6 value = 2"},
        {"alliance", "which = -1"},
        {"inherit", "which = {C} value = 0"},
        {"manpowerpool", "value = 20"},
        {"wakeleader", "which = {L}"},
        {"country", "which = {B}"},
        {"relation", "which = -1 value = 10"},
        {"set_relation", "which = {B} value = 50"},
        {"population", "which = {PA} value = 1"},
        {"province_manpower", "which = -1 value = 1"},
        {"mine", "which = {PA} value = 1"},
        {"trigger", "which = 3"},
        {"vp", "value = 5"},
        {"capital", "which = {PA}"},
        {"addcore", "which = {PB}"},
        {"removecore", "which = {PA2}"},
        {"secedeprovince", "which = {B} value = {PA2}"},
        {"control", "which = {B} value = {PA2}"},
        {"province_revoltrisk", "which = -1 value = 1"},
        {"sleepleader", "which = -2"},
        {"sleepminister", "which = -1"},
        {"sleepteam", "which = {TM}"},
        {"waketeam", "which = {TM}"},
        {"sleepevent", "which = 12"},
        {"war", "which = {B}"},
        {"ai_prepare_war", "which = {B}"},
        {"independence", "which = {C} value = 0 when = 0"},
        {"protect", "which = {B}"},
        {"switch", "which = \"1936.vxg\" value = 0 when = {A}"},
        {"songs", "which = \"1936\""},
        {"endgame", "value = 1"},
        {"minister", "which = {M} value = 2"},
        {"belligerence", "value = 5"},
        {"purge", "which = 1 value = 1"},
        {"dissent", "value = 2"},
        {"regime_falls", "which = 1"},
        {"set_leader_skill", "which = -1 value = 3"},
        {"set_minister_skill", "which = -1 value = 2"},
        {"resistance", ""},
        {"civil_war", "which = {A}"},
        {"steal_tech", "which = -1"},
        {"gain_tech", "which = -1"},
        {"research_sabotaged", ""},
        {"convoy", "which = {PA} value = {PA2} when = 5"},
        {"supplies", "value = 100"},
        {"oilpool", "value = 50"},
        {"peace", "which = {B} value = 1"},
        {"access", "which = {C}"},
        {"make_puppet", "which = {B}"},
        {"coup_nation", "which = {B}"},
        {"switch_allegiance", "which = -1 where = {C}"},
        {"delete_unit", "which = -1"},
        {"speed", "which = infantry value = 0.5 when = on_upgrade"},
        {"build_cost", "which = armor value = -10 where = 1"},
        {"build_time", "which = armor value = -5"},
        {"new_model", "which = infantry value = 1"},
        {"activate_unit_type", "which = paratrooper"},
        {"deactivate_unit_type", "which = militia"},
        {"allow_dig_in", ""},
        {"allow_building", "which = radar_station"},
        {"building_prod_mod", "which = ic value = -10"},
        {"convoy_prod_mod", "which = transports value = -5"},
        {"relative_manpower", "value = 5"},
        {"nuclear_carrier", "which = carrier"},
        {"missile_carrier", "which = submarine"},
        {"max_reactor_size", "value = 2"},
        {"abomb_production", ""},
        {"minisub_bonus", "value = 1"},
        {"surprise", "which = land value = 5"},
        {"intelligence", "which = us value = 5"},
        {"army_detection", "which = them value = 5"},
        {"AA_batteries", "value = 1"},
        {"industrial_multiplier", "which = energy_to_oil value = 0.5"},
        {"industrial_modifier", "which = total value = 5"},
        {"carrier_level", "value = 1"},
        {"double_nuke_prod", ""},
        {"deactivate", "which = {T2}"},
        {"ai", "which = \"default.ai\""},
        {"build_division", "which = infantry value = -1"},
        {"construct", "which = land_fort value = 1 where = -1"},
        {"add_division", "which = \"Home Guard\" value = militia when = -1 where = 0"},
        {"add_corps", "which = \"Eastern Corps\" value = 0 when = 0 where = {PA}"},
        {"damage_division", "which = -1 where = 20"},
        {"remove_division", "which = \"Home Guard\" value = {A}"},
        {"activate_division", "which = 4712 value = 1"},
        {"disorg_division", "which = -1 where = 30"},
        {"enable_task", "which = strat_redeploy"},
        {"domestic", "which = democratic value = -1"},
        {"set_domestic", "which = freedom value = 5"},
        {"leave_alliance", ""},
        {"end_puppet", ""},
        {"end_mastery", "which = {B}"},
        {"end_access", "which = {C}"},
        {"guarantee", "which = {A} where = {B}"},
        {"end_guarantee", "which = {A} where = {B}"},
        {"allow_convoy_escorts", ""},
        {"transport_pool", "which = {A} value = 5"},
        {"escort_pool", "which = {A} value = 5"},
        {"non_aggression", "which = {A} where = {C}"},
        {"end_non_aggression", "which = {A} where = {C}"},
        {"end_trades", "which = {A} where = {B}"},
        {"trade", "which = {A} where = {C}"},
        {"trade_resource", "which = oil value = -100"},
        {"resource", "which = supplies value = 5"},
        {"scrap_model", "which = infantry value = 0"},
        {"info_may_cause", "which = {T}"},
        {"gas_attack", ""},
        {"gas_protection", ""},
        {"activate", "which = {T}"},
        {"task_efficiency", "which = strat_redeploy value = 0.1"},
        {"add_prov_resource", "which = -1 value = 1 where = oil"},
        {"max_positioning", "which = infantry value = 0.05"},
        {"min_positioning", "which = infantry value = 0.05"},
        {"start_pattern", "which = 4712 value = 900 when = raining where = {PA}"},
        {"add_to_pattern", "which = 4712 value = 900 when = snowing where = {PA2}"},
        {"end_pattern", "which = 4712 value = 900 where = {PA}"},
        {"set_ground", "which = {PA} value = muddy"},
        {"lock_division", "which = 4712 value = 1"},
        {"unlock_division", "which = 4712 value = 1"},
        {"setflag", "which = survey_done value = 1"},
        {"clrflag", "which = old_survey"},
        {"local_setflag", "which = reserves_called value = 1"},
        {"local_clrflag", "which = reserves_old"},
    };
    // The loops from here on add types that share the same fields. They assign with [], so a name
    // that also stood in the list above would have its sample replaced, not kept.
    for (const char* position : {"HeadOfState", "HeadOfGovernment", "ForeignMinister",
                                 "ArmamentMinister", "MinisterOfSecurity", "MinisterOfIntelligence",
                                 "ChiefOfStaff", "ChiefOfArmy", "ChiefOfNavy", "ChiefOfAir"})
      s[position] = "which = {M}";
    for (const char* pool : {"energypool", "convoypool", "metalpool", "rarematerialspool"})
      s[pool] = "value = 50";
    for (const char* free :
         {"free_transport", "free_escort", "free_supplies", "free_ic", "free_manpower", "free_oil",
          "free_energy", "free_money", "free_metal", "free_rare_materials", "money"})
      s[free] = "value = 10";
    for (const char* stat : {"soft_attack",
                             "hard_attack",
                             "air_attack",
                             "sub_attack",
                             "naval_attack",
                             "strategic_attack",
                             "defensiveness",
                             "toughness",
                             "softness",
                             "suppression",
                             "morale",
                             "air_defense",
                             "naval_defense",
                             "manpower",
                             "max_organization",
                             "transport_weight",
                             "supply_consumption",
                             "fuel_consumption",
                             "range",
                             "visibility",
                             "air_detection",
                             "sub_detection",
                             "surface_detection",
                             "aircraft_capacity",
                             "transport_capacity"})
      s[stat] = "which = infantry value = 1 when = now";
    for (const char* cap : {"speed_cap_art", "speed_cap_eng", "speed_cap_aa", "speed_cap_at"})
      s[cap] = "which = land value = 1";
    for (const char* efficiency :
         {"land_fort_eff", "coast_fort_eff", "convoy_def_eff", "ground_def_eff", "hq_supply_eff",
          "sce_frequency", "peacetime_ic_mod", "extra_tc", "tc_mod", "tc_occupied_mod",
          "attrition_mod", "supply_dist_mod", "repair_mod", "research_mod", "radar_eff"})
      s[efficiency] = "value = 0.05";
    for (const char* chance : {"counterattack", "assault", "encirclement", "ambush", "delay",
                               "tactical_withdrawal", "breakthrough"})
      s[chance] = "value = 1";
    // Fourteen grounds with three endings give 42 types, for example "snow" and "_move" make
    // "snow_move". A new ground needs all three types to exist in the command table, otherwise its
    // sample is simply not looked up.
    for (const char* ground : {"blizzard", "snow", "frozen", "rain", "storm", "muddy", "night",
                               "desert", "mountain", "hill", "forest", "jungle", "swamp", "urban"})
      for (const char* kind : {"_attack", "_defense", "_move"})
        s[std::string(ground) + kind] = "which = infantry value = 5";
    // These four exist here with the attack ending only, so they stand outside the ground loop,
    // which would also make _defense and _move names.
    for (const char* place : {"river_attack", "shore_attack", "paradrop_attack", "fort_attack"})
      s[place] = "which = infantry value = 5";
    return s;
  }();
  return samples;
}

// Writes one script line and fills its placeholders at once: "dissent" with "value = 1" gives
// "command = { type = dissent value = 1 }" behind two tabs. EventTexts later reads the type back
// out of this line, so "type = " must stay in front of the word and a blank must follow it, as one
// does even when there are no fields.
std::string Command(const std::string& type, const std::string& fields) {
  return "\t\tcommand = { type = " + type + (fields.empty() ? "" : " " + Fill(fields)) + " }\n";
}

// Month and day are written exactly as given. Callers pass 0 for both (event 9) as well as 11 and
// 29 (the death dates), so a check for at least 1 or a shift by one would change the dates.
std::string Date(const char* key, int year, int month, int day) {
  return std::string("\t") + key + " = { year = " + std::to_string(year) +
         " month = " + std::to_string(month) + " day = " + std::to_string(day) + " }\n";
}

// Each condition in an or with the year, so every one is asked and the event still holds.
std::string Asked(std::initializer_list<const char*> conditions, int year) {
  // For "dissent = 0" and 1936 the line is "or = { dissent = 0 year = 1936 }". The year has to be
  // one the event's own trigger also requires, or the line could fail by itself. The condition is
  // written before the year, so a reader that goes from left to right and stops at the first true
  // statement still reaches it.
  std::string text;
  for (const char* condition : conditions)
    text += "\t\tor = { " + Fill(condition) + " year = " + std::to_string(year) + " }\n";
  return text;
}

// One event before it is written out. The head and the trigger may still hold placeholders, which
// EventText fills, while the lines of actionA have already been filled by Command.
struct Event {
  // Written to the script and built into the text keys by EventKeys, so it must be unique. The ids
  // also run in the order of the list, which is what lets the files be split by position.
  int id;
  std::string head;     // the keys before the trigger
  std::string trigger;  // the statements of the trigger block
  // The commands the computer chooses (action A, chance 100, or four chosen actions) and the
  // command types its other actions hold.
  std::vector<std::string> actionA;
  // EventText tests for exactly 4; any other value gives a single chosen action A.
  int choices = 1;    // 4: four chosen actions of 40, 30, 20 and 10 per cent
  // Must be false whenever choices is 4, because EventText then writes actionA into all four
  // actions and does not look at the spares. The command types dealt to such an event would be
  // missing from the files.
  bool spare = true;  // takes command types into actions B to D
};

// Builds the fourteen events in id order. EventFile takes the first seven by position and
// IncludedEventFile the rest, so inserting an event in the middle moves a later one across the
// split.
std::vector<Event> Events() {
  const Cast& cast = TheCast();
  const EventWar war = GeneratedEventWar();
  std::vector<Event> events;
  // Finds an event's row in the dated table by its id. An id without a row gets the first row,
  // which is the country and date of event 1, so head and when are meant for ids in the table: 1,
  // 2 and 4 to 8. The reference stays valid because the table is a static.
  const auto dated = [&](int id) -> const DatedEvent& {
    for (const DatedEvent& e : GeneratedDatedEvents())
      if (e.id == id) return e;
    return GeneratedDatedEvents().front();
  };
  // The common opening of a dated event: its country and date from the table, no offset, and a
  // death date with month 11 and day 29 of the given year. That year must not be earlier than the
  // one in the table.
  const auto head = [&](int id, int deathYear) {
    const DatedEvent& e = dated(id);
    return "\tcountry = " + e.country + "\n" + Date("date", e.year, e.month, e.day) +
           "\toffset = 0\n" + Date("deathdate", deathYear, 11, 29);
  };
  // Repeats the table's date as conditions of the trigger; for event 1 this is "year = 1936 month
  // = 2 day = 6". Head and trigger read the same row, so a date is changed in one place only.
  const auto when = [&](int id) {
    const DatedEvent& e = dated(id);
    return "\t\tyear = " + std::to_string(e.year) + " month = " + std::to_string(e.month) +
           " day = " + std::to_string(e.day) + "\n";
  };
  // The random condition stands outside the or lines, so it must really hold, and 100 in a hundred
  // does. The event asks for the flag rearmament and also sets it in action A; the or with the
  // year lets it happen while the flag is still unset.
  events.push_back(
      {1,
       head(1, 1936) + "\tpicture = \"event\"\n",
       when(1) + "\t\trandom = 100\n" +
           Asked({"flag = rearmament", "local_flag = reserves_called", "difficulty = 0", "ai = yes",
                  "atwar = no", "major = yes", "government = fascist"},
                 1936),
       {Command("dissent", "value = 1"), Command("money", "value = 50"),
        Command("setflag", "which = rearmament value = 1")}});
  // The event with four chosen actions. All four carry the same commands and differ only in their
  // chance, so the outcome is the same whichever is picked. It belongs to b, which is why the
  // relation command names {A}.
  events.push_back(
      {2,
       head(2, 1936) + "\tpicture = \"event\"\n",
       when(2) +
           Asked({"ideology = nazi", "dissent = 0", "manpower = 10", "oil = 100", "energy = 100",
                  "metal = 100", "rare_materials = 10", "supplies = 100", "convoypool = 1"},
                 1936),
       {Command("relation", "which = {A} value = 5"), Command("belligerence", "value = 1"),
        Command("supplies", "value = 50"), Command("manpowerpool", "value = 5")},
       4,
       false});
  // Names no country and has no row in the dated table, so it spells out its own date instead of
  // calling head and when. Its trigger asks for the year alone, without month and day.
  events.push_back(
      {3,
       Date("date", 1936, 10, 24) + "\toffset = 0\n" + Date("deathdate", 1936, 11, 29) +
           "\tpicture = \"event\"\n",
       "\t\tyear = 1936\n" +
           Asked({"intel_diff = 0", "domestic = { type = freedom value = 1 }", "continent = europe",
                  "belligerence = { country = {A} value = 0 }", "HeadOfState = {M}",
                  "HeadOfGovernment = {M}", "minister = {M}", "leader = {L}"},
                 1936),
       {Command("vp", "value = 1")}});
  // Several conditions appear in two forms here: the plain one about the event's own country, and
  // a block that names another, as with technology and infantry. Both forms are kept because they
  // are separate cases of the syntax, with texts of their own such as TC_TECH_KNOWN and
  // TC_OTHER_TECH_KNOWN.
  events.push_back({4,
                    head(4, 1937) + "\tpicture = \"event\"\n",
                    when(4) + Asked({"is_tech_active = {T}", "technology = {T}",
                                     "technology = { country = {B} value = {T} }", "army = 1",
                                     "land_percentage = { country = {B} value = 0.5 }",
                                     "infantry = 1", "infantry = { country = {B} size = 1 }",
                                     "vp = 1", "range = { min = 0 max = 9999 }"},
                                    1937),
                    {Command("land_fort_eff", "value = 0.05"), Command("gain_tech", "which = -1"),
                     Command("soft_attack", "which = infantry value = 1 when = now")}});
  // This is the one place where province_keypoints is written. If the command is removed from
  // here, the type goes to the spares and needs an entry in CommandSamples, or it is written
  // without fields.
  events.push_back(
      {5,
       head(5, 1937) + "\tpicture = \"event\"\n",
       when(5) + Asked({"axis = 1", "allies = 1", "comintern = 1",
                        "lost_VP = { country = {B} value = 10 }",
                        "lost_national = { country = {B} value = 10 }",
                        "lost_IC = { country = {B} value = 10 }", "exists = {C}", "ispuppet = {C}"},
                       1937),
       {Command("oilpool", "value = 20"), Command("province_keypoints", "which = -1 value = 1"),
        Command("new_model", "which = infantry value = 1")}});
  // Most blocks here name two countries under the same key, so only their order tells them apart.
  // In the puppet condition {B} stands first, matching the text "%s is a puppet of %s" with {B} as
  // the puppet.
  events.push_back(
      {6,
       head(6, 1938) + "\tpicture = \"event\"\n",
       when(6) +
           Asked(
               {"under_attack = {B}", "attack = {B}", "alliance = { country = {A} country = {C} }",
                "war = { country = {A} country = {B} }", "access = { country = {A} country = {C} }",
                "non_aggression = { country = {A} country = {B} }",
                "guarantee = { country = {C} country = {B} }",
                "puppet = { country = {B} country = {A} }",
                "trade = { country = {A} country = {C} }"},
               1938),
       {Command("add_division", "which = \"Home Guard\" value = militia when = -1 where = 0"),
        Command("research_mod", "value = 0.05")}});
  // The long garrison condition is split over two string literals that the compiler joins. A comma
  // between them would make two list items, each with unbalanced or missing braces. The conditions
  // on divisions name one by a pair of numbers, type and id.
  events.push_back(
      {7,
       head(7, 1938) + "\tpicture = \"event\"\n",
       when(7) + Asked({"owned = { province = {PB} data = {B} }", "control = { province = {PB} }",
                        "garrison = { province = {PB} size = 1 }",
                        "garrison = { province = {PB} country = {B} type = land size = 1 area = "
                        "yes }",
                        "division_exists = { type = 4712 id = 1 }",
                        "division_in_province = { id = { type = 4712 id = 1 } province = {PB} }",
                        "event = 1", "not = { atwar = yes }"},
                       1938),
       {Command("money", "value = 25"), Command("dissent", "value = -1")}});
  // Unlike the conditions passed through Asked, those on existence and war stand bare, because
  // here they must decide: the war is declared only if both countries exist and are not yet
  // fighting. The head takes its date from the war and the trigger from row 8 of the dated table,
  // which is filled from the same function. The death date's year is a literal and has to follow
  // if the war is moved to a later year.
  events.push_back({8,
                    "\tcountry = " + war.declarer + "\n" +
                        Date("date", war.year, war.month, war.day) + "\toffset = 0\n" +
                        Date("deathdate", 1939, 11, 29) + "\tpicture = \"event\"\n",
                    when(8) + "\t\tand = { exists = {A} exists = {B} }\n" +
                        "\t\tnot = { war = { country = {A} country = {B} } }\n",
                    {Command("war", "which = {B}")},
                    1,
                    false});
  // Persistent: raised again offset days after each choice while its trigger holds.
  events.push_back({9,
                    "\tcountry = {A}\n\tpersistent = yes\n" + Date("date", 1937, 0, 0) +
                        "\toffset = 120\n" + Date("deathdate", 1939, 11, 29) +
                        "\tpicture = \"event\"\n",
                    "\t\tyear = 1937\n",
                    {Command("money", "value = 10")}});
  // Random: drawn for the countries a player runs; every command always valid.
  events.push_back({10,
                    "\trandom = yes\n\tpicture = \"event\"\n",
                    "\t\tdissent = 0\n",
                    {Command("dissent", "value = 1"), Command("money", "value = 20")},
                    1,
                    false});
  // Invention: rolled each day for each country, once per country.
  events.push_back({11,
                    "\tinvention = yes\n\tpicture = \"event\"\n",
                    "\t\tyear = 1936\n\t\tnot = { technology = {T2} }\n",
                    {Command("activate", "which = {T}")}});
  // Gives its own name in the script, where the other events give none. The date and offset are
  // its own as well, since id 12 has no row in the dated table, and the trigger holds throughout
  // 1936.
  events.push_back({12,
                    "\tname = \"AI_EVENT\"\n\tcountry = {C}\n" + Date("date", 1936, 4, 0) +
                        "\toffset = 10\n" + Date("deathdate", 1936, 11, 29) +
                        "\tpicture = \"event\"\n",
                    "\t\tyear = 1936\n",
                    {Command("supplies", "value = 20")}});
  // Never true: it holds the commands no country should meet in a test run.
  events.push_back({13,
                    "\tcountry = {A}\n" + Date("date", 1939, 10, 0) + "\toffset = 30\n" +
                        Date("deathdate", 1939, 11, 29) + "\tpicture = \"event\"\n",
                    "\t\tyear = 1950\n",
                    {Command("money", "value = 1")}});
  // Action A names its own start_pattern with {PB}, the same province as in the head. The type
  // therefore counts as chosen, and the sample with {PA} in CommandSamples is not written.
  events.push_back(
      {14,
       "\tcountry = {B}\n" + Date("date", 1937, 9, 14) + "\toffset = 5\n" +
           Date("deathdate", 1937, 11, 29) + "\tprovince = {PB}\n" + "\tpicture = \"event\"\n",
       "\t\tyear = 1937\n",
       {Command("start_pattern", "which = 4712 value = 900 when = raining where = {PB}")}});
  (void)cast;
  return events;
}

// Assembles one event block: id, head, trigger, then up to four actions. The parameter spares is
// really a pointer, so the caller must supply three lists, for the actions B, C and D in that
// order. The id line has to come first, because EventKeys takes the first "id = " in the text as
// the event's number.
std::string EventText(const Event& event, const std::vector<std::string> spares[3]) {
  std::string text = "event = {\n\tid = " + std::to_string(event.id) + "\n" + Fill(event.head);
  text += "\ttrigger = {\n" + Fill(event.trigger) + "\t}\n";
  static const char* const kActions[4] = {"action_a", "action_b", "action_c", "action_d"};
  // The chances of the four actions add up to 100, and action A of a single-choice event gets the
  // whole 100.
  static const int kChances[4] = {40, 30, 20, 10};
  for (int action = 0; action < 4; ++action) {
    std::string body;
    if (event.choices == 4) {
      body += "\t\tai_chance = " + std::to_string(kChances[action]) + "\n";
      for (const std::string& command : event.actionA) body += command;
    } else if (action == 0) {
      body += "\t\tai_chance = 100\n";
      for (const std::string& command : event.actionA) body += command;
    } else {
      // Action 0 is A and has no spares, hence the shift by one: B reads list 0, C list 1 and D
      // list 2. These actions get no ai_chance line, which leaves the whole chance with A.
      for (const std::string& command : spares[action - 1]) body += command;
    }
    // An action without commands is left out altogether instead of being written as an empty
    // block. Events 8 and 10 take no spares and therefore have an action_a only.
    if (body.empty()) continue;
    text += std::string("\t") + kActions[action] + " = {\n" + body + "\t}\n";
  }
  return text + "}\n";
}

// Every event with its spare command types: each type not chosen by an action A goes, in the
// order of the type numbers, to the actions B, C and D of the events that take spares.
std::vector<std::string> EventTexts() {
  // The texts are built anew on each call, for both files and for the keys. Nothing in the process
  // is random, so every call gives the same events and the same spread of commands.
  const std::vector<Event> events = Events();
  std::set<std::string> chosen;
  for (const Event& event : events)
    for (const std::string& command : event.actionA) {
      // Skips the seven characters of "type = " and reads up to the next blank. In "command = {
      // type = dissent value = 1 }" behind its two tabs the search finds 14, the word starts at 21
      // and the blank at 28 ends it, which gives "dissent".
      const size_t at = command.find("type = ") + 7;
      chosen.insert(command.substr(at, command.find(' ', at) - at));
    }
  // A flat table with three lists per event: those for event index i stand at i * 3, i * 3 + 1 and
  // i * 3 + 2. Events that take no spares keep their three lists, empty, so the index stays
  // simple.
  std::vector<std::vector<std::string>> spares(events.size() * 3);
  // Indexes into events, not ids. Eleven of the fourteen events take spares: all but 2, 8 and 10.
  std::vector<size_t> takers;
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].spare) takers.push_back(i);
  size_t next = 0;
  for (const std::string& keyword : CommandKeywords()) {
    if (chosen.count(keyword)) continue;
    // A type without a sample is still written, with its type alone, so a new entry in the command
    // table reaches the files before anyone adds fields for it.
    const auto sample = CommandSamples().find(keyword);
    const std::string fields = sample == CommandSamples().end() ? "" : sample->second;
    // Deals the types round all the spare actions. Eleven takers give 33 slots; slot 4 is taker 1
    // (event 3, index 2) and action 1, so it lands in list 2 * 3 + 1 = 7, which is action C of
    // event 3. The 34th type starts again at action B of event 1. At least one event must take
    // spares, or this would divide by zero.
    const size_t slot = next++ % (takers.size() * 3);
    spares[takers[slot / 3] * 3 + slot % 3].push_back(Command(keyword, fields));
  }
  std::vector<std::string> texts;
  for (size_t i = 0; i < events.size(); ++i) {
    const std::vector<std::string> slots[3] = {spares[i * 3], spares[i * 3 + 1], spares[i * 3 + 2]};
    texts.push_back(EventText(events[i], slots));
  }
  return texts;
}

}  // namespace

// The table that fixes country and date of the dated events, shared by their heads and triggers.
// It is built from the cast and the war and must not call Events, which reads this table while it
// builds its list. Events 3 and 9 to 14 have no row, because they write their dates themselves or
// have none.
const std::vector<DatedEvent>& GeneratedDatedEvents() {
  static const std::vector<DatedEvent> events = [] {
    const Cast& cast = TheCast();
    const EventWar war = GeneratedEventWar();
    return std::vector<DatedEvent>{
        {1, cast.a->tag, 1936, 2, 6},
        {2, cast.b->tag, 1936, 6, 16},
        {4, cast.a->tag, 1937, 2, 0},
        {5, cast.c->tag, 1937, 6, 6},
        {6, cast.a->tag, 1938, 2, 11},
        {7, cast.b->tag, 1938, 8, 28},
        {8, war.declarer, war.year, war.month, war.day},
    };
  }();
  return events;
}

// The single source of the war's date and sides; both the dated table and event 8 read it. The
// countries are a and b of the cast, so they agree with the {A} and {B} in the event's trigger and
// command.
EventWar GeneratedEventWar() {
  const Cast& cast = TheCast();
  return {cast.a->tag, cast.b->tag, 1939, 8, 0};
}

// The main file: two comment lines, events 1 to 7, and the include statement that brings in the
// rest.
std::string EventFile() {
  const std::vector<std::string> texts = EventTexts();
  std::string text =
      "# The historical events of the generated world. The conditions of each dated event stand\n"
      "# in an or with its year, so that every kind is asked on the date and the event holds.\n";
  // The 7 here and the 7 in IncludedEventFile are one split and must change together, or events
  // would be missing or appear twice. The loop also relies on there being at least seven texts.
  for (size_t i = 0; i < 7; ++i) text += texts[i];
  // The name must be the one WriteEvents gives the second file. In the script the path holds a
  // single backslash, since the pair here is an escape.
  text += "include = \"db\\events_b.txt\"\n";
  return text;
}

std::string IncludedEventFile() {
  const std::vector<std::string> texts = EventTexts();
  std::string text = "# The war of 1939, and the persistent, random, invention and other events.\n";
  // Runs to the end of the list, so an event added at the end of Events goes into this file
  // without a change here.
  for (size_t i = 7; i < texts.size(); ++i) text += texts[i];
  return text;
}

// The second file is written only if the first succeeded. A false result can therefore leave the
// main file in place without the file it includes.
bool WriteEvents(const std::filesystem::path& root, std::string& error) {
  return WriteDataFile(root, "db\\events.txt", EventFile(), error) &&
         WriteDataFile(root, "db\\events_b.txt", IncludedEventFile(), error);
}

namespace {

// The text file that every key from EventKeys is assigned to.
constexpr const char* kEventText = "config\\event_text.csv";

// The condition texts: each key with its TC_ and TCNOT_ wording, the arguments in the order the
// condition gives them.
struct ConditionText {
  // Without a prefix: EventKeys puts TC_ or TCNOT_ in front, so "YEAR" becomes TC_YEAR and
  // TCNOT_YEAR.
  const char* key;
  // This and the next field are printf-style formats that receive the same arguments, so both need
  // the same placeholders in the same order. A literal percent sign is written as %%.
  const char* met;
  const char* unmet;
};
// Each pair of wordings has to be an exact opposite at its limit. "Dissent of %d or more" goes
// with "below %d", whereas "Manpower above %d" goes with "%d or less", so the limit itself falls
// on one side only.
constexpr ConditionText kConditions[] = {
    {"YEAR", "The year is %d or later", "The year is before %d"},
    {"MONTH", "The month is %d or later", "The month is before %d"},
    {"DAY", "The day is %d or later", "The day is before %d"},
    {"RANDOM_CHANCE", "A chance of %d in a hundred", "Not a chance of %d in a hundred"},
    {"EVENT_OCCURRED", "%s has happened", "%s has not happened"},
    {"FLAG", "%s is set", "%s is not set"},
    {"LOCAL_FLAG", "Our %s is set", "Our %s is not set"},
    {"DIFFICULTY", "The difficulty is %s", "The difficulty is not %s"},
    {"AT_WAR_WITH", "%s is at war", "%s is at peace"},
    {"AT_WAR", "We are at war", "We are at peace"},
    {"GOV_TYPE", "Our government is %s", "Our government is not %s"},
    {"IDEOLOGY", "Our ideology is %s", "Our ideology is not %s"},
    {"DISSENT", "Dissent of %d or more", "Dissent below %d"},
    {"MANPOWER", "Manpower above %d", "Manpower of %d or less"},
    {"OIL", "Oil of %d or more", "Oil below %d"},
    {"ENERGY", "Energy of %d or more", "Energy below %d"},
    {"METAL", "Metal of %d or more", "Metal below %d"},
    {"RARE_MATERIALS", "Rare materials of %d or more", "Rare materials below %d"},
    {"SUPPLIES", "Supplies of %d or more", "Supplies below %d"},
    {"CONVOY_POOL", "A convoy pool of %d or more", "A convoy pool below %d"},
    {"INTEL_DIFF", "An intelligence lead of %d or more", "An intelligence lead below %d"},
    {"DOMESTIC", "%s of %d or more", "%s below %d"},
    {"CONTINENT", "Our capital lies in %s", "Our capital lies outside %s"},
    {"BELLIGERENCE_OF", "Belligerence of %s is %d or more", "Belligerence of %s is below %d"},
    {"BELLIGERENCE", "Our belligerence is %d or more", "Our belligerence is below %d"},
    {"HEAD_OF_STATE", "%s is head of state", "%s is not head of state"},
    {"HEAD_OF_GOV", "%s is head of government", "%s is not head of government"},
    {"MINISTER_EXISTS", "%s is available", "%s is not available"},
    {"LEADER_EXISTS", "%s serves", "%s does not serve"},
    {"TECH_ACTIVE", "%s is in use", "%s is not in use"},
    {"TECH_KNOWN", "We know %s", "We do not know %s"},
    {"OTHER_TECH_KNOWN", "%s knows %s", "%s does not know %s"},
    {"ARMY_SIZE", "An army of %d divisions or more", "An army below %d divisions"},
    {"ARMYPER_BY", "An army of %.0f%% of the army of %s", "An army below %.0f%% of the army of %s"},
    {"DIVISION", "%d or more divisions of %s", "Fewer than %d divisions of %s"},
    {"OTHER_DIVISION", "%s has %d or more divisions of %s", "%s has fewer than %d divisions of %s"},
    {"VP", "Victory points of %d or more", "Victory points below %d"},
    {"VP_RANGE", "Victory points from %d to %d", "Victory points outside %d to %d"},
    {"AXIS_VP", "The Axis holds %d victory points", "The Axis holds fewer than %d victory points"},
    {"ALLIES_VP", "The Allies hold %d victory points",
     "The Allies hold fewer than %d victory points"},
    {"COMINTERN_VP", "The Comintern holds %d victory points",
     "The Comintern holds fewer than %d victory points"},
    {"LOST_VP", "%d%% of the victory points of %s lost", "Less than %d%% of the points of %s lost"},
    {"LOST_NATIONAL", "%d%% of the homeland of %s lost",
     "Less than %d%% of the homeland of %s lost"},
    {"LOST_IC", "%d%% of the industry of %s lost", "Less than %d%% of the industry of %s lost"},
    {"COUNTRY_EXISTS", "%s exists", "%s does not exist"},
    {"IS_PUPPET", "%s is a puppet", "%s is not a puppet"},
    {"UNDER_ATTACK", "%s is attacked", "%s is not attacked"},
    {"ATTACK", "We are attacked by %s", "We are not attacked by %s"},
    {"ALLIED", "%s and %s are allied", "%s and %s are not allied"},
    {"WAR", "%s and %s are at war", "%s and %s are not at war"},
    {"ACCESS", "%s gives %s military access", "%s gives %s no military access"},
    {"NON_AGGRESSION", "%s and %s have a pact", "%s and %s have no pact"},
    {"GUARANTEE", "%s guarantees %s", "%s does not guarantee %s"},
    {"PUPPET", "%s is a puppet of %s", "%s is no puppet of %s"},
    {"TRADE", "%s and %s trade", "%s and %s do not trade"},
    {"OWNED", "%s is owned by %s", "%s is not owned by %s"},
    {"CONTROLLED", "%s is held by %s", "%s is not held by %s"},
    {"GARRISON", "%d divisions in %s", "Fewer than %d divisions in %s"},
    {"GARRISON_BY", "%s has %d divisions in %s", "%s has fewer than %d divisions in %s"},
    {"DIVISION_EXISTS", "Division %d.%d exists", "Division %d.%d does not exist"},
    {"DIVISION_IN_PROV", "Division %d.%d stands in %s", "Division %d.%d is not in %s"},
};

// The effect texts: the keys used as formats with their arguments, and the keys whose text a
// fixed format of the game takes as a word.
constexpr std::pair<const char*, const char*> kEffects[] = {
    {"EE_NO_EFFECT", "No effect"},
    {"EE_N_REVOLT", "Revolt in %s"},
    {"EE_RRISK", "Revolt risk %s%d for %d months"},
    {"EE_ALL", "Alliance with %s"},
    {"EE_INHERIT", "Inherit %s"},
    {"EE_MANPOWER", "Manpower %s%d"},
    {"EE_VP", "Victory points %s%d"},
    {"EE_WAKE_LEADER", "%s takes command"},
    {"EE_SLEADER", "%s retires"},
    {"EE_TAG", "Becomes %s"},
    {"EE_WAR", "War with %s"},
    {"EE_INDY", "Independence of %s"},
    {"EE_PROTECT", "Protection of %s"},
    {"EE_PEACE", "Peace with %s"},
    {"EE_ACCESS", "Military access from %s"},
    {"EE_MAKE_PUPPET", "%s becomes a puppet"},
    {"EE_COUP_NATION", "Coup in %s"},
    {"EE_END_MASTERY", "%s is set free"},
    {"EE_END_ACCESS", "Access from %s ends"},
    {"EE_RELATION", "Relation with %s %s%d"},
    {"EE_SET_RELATION", "Relation with %s set to %d"},
    {"EE_POP", "Population of %s %s%d"},
    {"EE_P_MAN", "Manpower of %s %s%d"},
    {"EE_P_MINE", "Mines of %s %s%d"},
    {"EE_P_RR", "Revolt risk of %s %s%d"},
    {"EE_TRIGGER", "Leads to %s"},
    {"EE_SLEEP", "%s will not happen"},
    {"EE_CAPITAL", "Capital moves to %s"},
    {"EE_ADDCORE", "%s becomes national"},
    {"EE_REMCORE", "%s is no longer national"},
    {"EE_SECEDE", "%s goes to %s"},
    {"EE_SMINISTER", "%s leaves the government"},
    {"EE_HOS", "%s becomes head of state"},
    {"EE_HOG", "%s becomes head of government"},
    {"EE_FGNMIN", "%s becomes foreign minister"},
    {"EE_ARMMIN", "%s becomes minister of armament"},
    {"EE_SECMIN", "%s becomes minister of security"},
    {"EE_INTMIN", "%s becomes head of intelligence"},
    {"EE_STAFF", "%s becomes chief of staff"},
    {"EE_CARMY", "%s becomes chief of army"},
    {"EE_CNAVY", "%s becomes chief of navy"},
    {"EE_CAIR", "%s becomes chief of air force"},
    {"EE_MINISTER", "%s enters the government"},
    {"EE_STEAM", "%s stops work"},
    {"EE_WTEAM", "%s starts work"},
    {"EE_CHANGE_CAMPAIGN", "Continue with %s"},
    {"EE_ENDGAME", "The war ends"},
    {"EE_REGIME_FALLS", "The government falls"},
    {"EE_MINISTER_SKILL", "A minister's skill changes"},
    {"EE_CIVIL_WAR", "Civil war"},
    {"EE_RESEARCH_SABOTAGED", "Research sabotaged"},
    {"EE_LEAVE_ALLIANCE", "Leave the alliance"},
    {"EE_END_PUPPET", "Our master lets us go"},
    {"EE_ALLOW_CONVOY_ESCORTS", "Convoys may be escorted"},
    {"EE_BELLIGERENCE", "Belligerence of %s %s%.1f"},
    {"EE_PURGE", "Purge %d of %d"},
    {"EE_DISSENT", "Dissent %d"},
    {"EE_LEADER_SKILL", "%s has skill %d"},
    {"EE_STEAL_TECH", "%s is taken from %s"},
    {"EE_GAIN_TECH", "%s is learnt"},
    {"EE_INFO_MAY_CAUSE", "%s may follow"},
    {"EE_ACTIVATE_TECH", "%s is in use again"},
    {"EE_N_CONVOY", "A convoy of %s from %s to %s"},
    {"EE_SUPPLY_POOL", "Supplies %d"},
    {"EE_OIL_POOL", "Oil %d"},
    {"EE_ENERGY_POOL", "Energy %d"},
    {"EE_CONVOY_POOL", "Transports %d"},
    {"EE_METAL_POOL", "Metal %d"},
    {"EE_RARE_MATERIALS_POOL", "Rare materials %d"},
    {"EE_KEYPOINTS", "Victory points of %s %d"},
    {"EE_FREE_TRANSPORT", "Free transports %.1f"},
    {"EE_FREE_ESCORT", "Free escorts %.1f"},
    {"EE_FREE_SUPPLIES", "Free supplies %.1f"},
    {"EE_FREE_IC", "Free industry %.1f"},
    {"EE_FREE_MP", "Free manpower %.1f"},
    {"EE_FREE_OIL", "Free oil %.1f"},
    {"EE_FREE_ENERGY", "Free energy %.1f"},
    {"EE_FREE_MONEY", "Free money %.1f"},
    {"EE_FREE_METAL", "Free metal %.1f"},
    {"EE_FREE_RAREMAT", "Free rare materials %.1f"},
    {"EE_MONEY", "Money %.0f"},
    {"EE_SWITCH_ALLEGIANCE", "%s goes over to %s"},
    {"EE_DELETE_UNIT", "%s is disbanded"},
    {"EE_SOFT_ATTACK", "soft attack"},
    {"EE_HARD_ATTACK", "hard attack"},
    {"EE_AIR_ATTACK", "air attack"},
    {"EE_SUB_ATTACK", "submarine attack"},
    {"EE_NAVAL_ATTACK", "naval attack"},
    {"EE_STRATEGIC_ATTACK", "strategic attack"},
    {"EE_GROUND_DEFENSE", "ground defence"},
    {"EE_AIR_DEFENSE", "air defence"},
    {"EE_NAVAL_DEFENSE", "naval defence"},
    {"EE_REQ_MANPOWER", "manpower needed"},
    {"EE_WEIGHT", "transport weight"},
    {"EE_RANGE", "range"},
    {"EE_VISIBILITY", "visibility"},
    {"EE_AIRCRAFT_CAPACITY", "aircraft capacity"},
    {"EE_TRANSPORT_CAPACITY", "transport capacity"},
    {"EE_MORALE", "morale"},
    {"EE_MAX_ORG", "organisation"},
    {"EE_BUILD_COST", "building cost"},
    {"EE_BUILD_TIME", "building time"},
    {"EE_SPEED", "speed"},
    {"EE_SUPPLY_CONSUMPTION", "supply use"},
    {"EE_FUEL_CONSUMPTION", "fuel use"},
    {"EE_AIR_DETECTION", "air detection"},
    {"EE_SUB_DETECTION", "submarine detection"},
    {"EE_SURFACE_DETECTION", "surface detection"},
    {"EE_SPEED_CAP_ART", "speed with artillery"},
    {"EE_SPEED_CAP_ENG", "speed with engineers"},
    {"EE_SPEED_CAP_AA", "speed with anti-air"},
    {"EE_SPEED_CAP_AT", "speed with anti-tank"},
    {"EE_NEW_MODEL", "new model"},
    {"EE_SCRAP_MODEL", "%s: %s is scrapped"},
    {"EE_ACTIVATE_UNIT_TYPE", "May be built"},
    {"EE_DEACTIVATE_UNIT_TYPE", "May no longer be built"},
    {"EE_ALLOW_DIG_IN", "Units may dig in"},
    {"EE_MISSILE_CARRIER", "Submarines may carry missiles"},
    {"EE_ABOMB_ALLOWED", "Atomic bombs may be built"},
    {"EE_NUKE_PROD", "Atomic bombs are built twice as fast"},
    {"EE_ALLOW_GAS_ATTACK", "Gas may be used"},
    {"EE_ALLOW_GAS_PROTECTION", "Units are protected against gas"},
    {"EE_ALLOW_BUILDING", "%s may be built"},
    {"EE_BUILDING_PROD_MOD", "Building %s %.2f"},
    {"EE_CONVOY_PROD_MOD", "Building %s %.2f"},
    {"TOVV_MANPOWER", "Manpower"},
    {"EE_NUCLEAR_CARRIER_NEW", "%s may carry atomic bombs"},
    {"EE_MAX_REACTOR_SIZE", "Largest reactor"},
    {"EE_MINISUB_BONUS", "Midget submarines"},
    {"EE_SURPRISE", "Surprise"},
    {"EE_INTELLIGENCE", "Intelligence"},
    {"EE_ARMY_DETECTION", "Army detection"},
    {"EE_AA_BATTERIES", "Anti-air batteries"},
    {"EE_INDUSTRIAL_MULTIPLIER", "Conversion"},
    {"EE_INDUSTRIAL_MODIFIER", "Industry"},
    {"EE_LAND_FORT_EFF", "Land forts"},
    {"EE_COAST_FORT_EFF", "Coastal forts"},
    {"EE_CONVOY_DEF_EFF", "Convoy defence"},
    {"EE_GROUND_DEF_EFF", "Ground defence"},
    {"EE_HQ_SUPPLY_EFF", "Headquarters supply %s%.2f"},
    {"EE_HQ_COMBAT_EVENT_CHANCE", "Combat events %.2f"},
    {"EE_CARRIER_LEVEL", "Carrier level"},
    {"EE_DEACTIVATE_TECH", "Set aside"},
    {"EE_BUILD_DIVISION", "A division of %s is begun"},
    {"EE_BUILD_IMPROVEMENT", "%s in %s %s%d"},
    {"EE_ADD_DIVISION", "A new division of %s"},
    {"EE_ADD_CORPS", "%s forms in %s"},
    {"EE_DAMAGE_DIVISION", "%s loses %s%d%% of its strength"},
    {"EE_DISORG_DIVISION", "%s loses %s%d%% of its organisation"},
    {"EE_REMOVE_DIVISION", "%s is removed"},
    {"EE_LOCK_DIVISION", "%s is held in place"},
    {"EE_UNLOCK_DIVISION", "%s may move"},
    {"EE_ACTIVATE_DIVISION", "%s enters service in %s"},
    {"EE_COUNTERATTACK", "Counterattacks %s%.2f"},
    {"EE_ASSAULT", "Assaults %s%.2f"},
    {"EE_ENCIRCLEMENT", "Encirclements %s%.2f"},
    {"EE_AMBUSH", "Ambushes %s%.2f"},
    {"EE_DELAY", "Delays %s%.2f"},
    {"EE_TACTICAL_WITHDRAWAL", "Withdrawals %s%.2f"},
    {"EE_BREAKTHROUGH", "Breakthroughs %s%.2f"},
    {"EE_ENABLE_TASK", "%s is allowed"},
    {"EE_DOMESTIC", "%d towards %s."},
    {"EE_DOMESTIC_CURRENT", " Now at %d."},
    {"EE_SET_DOMESTIC", "%s set to %d."},
    {"EE_GUARANTEE", "%s guarantees %s"},
    {"EE_END_GUARANTEE", "%s no longer guarantees %s"},
    {"EE_NON_AGGRESSION", "A pact between %s and %s"},
    {"EE_END_NON_AGGRESSION", "The pact between %s and %s ends"},
    {"EE_END_TRADES", "Trade between %s and %s ends"},
    {"EE_TRADE", "Trade between %s and %s"},
    {"EE_TRANSPORT_POOL", "Transports for %s %d"},
    {"EE_ESCORT_POOL", "Escorts for %s %d"},
    {"EE_PEACETIME_IC_MOD", "Peacetime industry %s%.2f"},
    {"EE_TC_MOD", "Transport capacity %s%.2f"},
    {"EE_TC_OCCUPIED_MOD", "Transport capacity abroad %s%.2f"},
    {"EE_ATTRITION_MOD", "Attrition %s%.2f"},
    {"EE_SUPPLY_DIST_MOD", "Supply distance %s%.2f"},
    {"EE_REPAIR_MOD", "Repairs %s%.2f"},
    {"EE_RESEARCH_MOD", "Research %s%.2f"},
    {"EE_TRADE_RESOURCE_NEG", "Gives %d %s"},
    {"EE_TRADE_RESOURCE_POS", "Receives %d %s"},
    {"EE_RESOURCE", "%s %s%.0f%%"},
    {"EE_EXTRA_TC", "Transport capacity %s%d"},
    {"EE_TASK_EFFICIENCY", "%s %.0f%%"},
    {"EE_RADAR_EFF", "Radar %.2f"},
    {"EE_ADD_PROV_RESOURCE", "%s in %s %.0f"},
    {"EE_MAX_POSITIONING", "%s positioning up to %.0f%%"},
    {"EE_MIN_POSITIONING", "%s positioning from %.0f%%"},
    {"EE_NEW_PATTERN", "%s starts over %s"},
    {"EE_PATTERN_CHANGE", "%s: %s"},
    {"EE_END_PATTERN", "%s ends over %s"},
    {"EE_ON_UPGRADE", "on upgrade"},
    {"EE_NOW", "at once"},
    {"EE_US", "ours"},
    {"EE_THEM", "theirs"},
    {"EE_ENERGY_TO_OIL", "energy to oil"},
    {"EE_OIL_TO_RARE_MATERIALS", "oil to rare materials"},
    {"EE_TOTAL", "total"},
    {"EE_SUPPLIES", "supplies"},
    {"WHICH_TYPE_LAND", "land"},
    {"WHICH_TYPE_NAVAL", "naval"},
    {"WHICH_TYPE_AIR", "air"},
    {"T_IC", "IC"},
    {"T_DAYS", "days"},
    {"ALIGN_F", "fascist"},
    {"ALIGN_C", "communist"},
    {"ALIGN_D", "democratic"},
};

}  // namespace

// Collects the texts in three steps: fixed keys and the conditions, then the effects, then the
// names, descriptions and answers of the events actually generated. An event added to Events gets
// its texts without a change here.
std::vector<TextKey> EventKeys() {
  std::vector<TextKey> keys;
  keys.push_back({"EVENT_SELECTION", kEventText, "%s: %s in %s"});
  keys.push_back({"EVENT_SIMPLE", kEventText, "%s: %s"});
  // These four stand outside the condition table because they do not fit its pattern: the groups
  // have no TCNOT_ wording, and the negative of TC_MAJOR is TC_NOT_MAJOR.
  keys.push_back({"TC_AND", kEventText, "All of these:"});
  keys.push_back({"TC_OR", kEventText, "One of these:"});
  keys.push_back({"TC_MAJOR", kEventText, "We are a great power"});
  keys.push_back({"TC_NOT_MAJOR", kEventText, "We are not a great power"});
  for (const ConditionText& condition : kConditions) {
    keys.push_back({std::string("TC_") + condition.key, kEventText, condition.met});
    keys.push_back({std::string("TCNOT_") + condition.key, kEventText, condition.unmet});
  }
  // Unlike the condition keys, these are used exactly as the table spells them, because not all of
  // them share a prefix.
  for (const auto& [key, english] : kEffects) keys.push_back({key, kEventText, english});
  // The ids are read back from the finished texts, so the keys cannot drift from what the files
  // contain.
  for (const std::string& event : EventTexts()) {
    // Skips the five characters of "id = " and reads to the end of the line. "event = {", a line
    // break and a tab come first, so for event 12 the search finds 11, the number starts at 16 and
    // the cut gives "12".
    const size_t at = event.find("id = ") + 5;
    const std::string id = event.substr(at, event.find('\n', at) - at);
    // Event 12 gets this key as well, although its script names AI_EVENT instead.
    keys.push_back({"EVENTNAME" + id, kEventText, "Event " + id});
    keys.push_back({"EVENTDESC" + id, kEventText, "%t, the news of event " + id + " has come."});
    // All four answers get a text, even for events that write fewer actions, so EVENTACT8B exists
    // while event 8 has only action_a. The letter is appended as a character because the id in
    // front of it is already a string.
    for (char action : {'A', 'B', 'C', 'D'})
      keys.push_back({"EVENTACT" + id + action, kEventText, std::string("Answer ") + action});
  }
  return keys;
}

}  // namespace datagen
