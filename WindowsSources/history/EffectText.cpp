// The one-line effect text of a command, from its working fields and the world as it stands.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "history/Command.h"
#include "history/GameEvent.h"
#include "map/Province.h"
#include "map/Weather.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Leader.h"
#include "military/Mission.h"
#include "military/Unit.h"
#include "politics/Development.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyTeam.h"
#include "script/DataFile.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/Global.h"

namespace {

// Valid province ids run from 0 to 2611; ProvinceName turns away everything else before asking
// CProvince for it.
constexpr int kProvinceSlots = 2612;

const char* Text(const char* key) { return TextStrings.GetString(key); }

// std::lround takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The truncated figure
// in BuildEffectString cuts toward zero instead, and the two must not be swapped.
int Rounded(float value) { return static_cast<int>(std::lround(value)); }

// Looks the name up in the country database by id, with no country object involved and no null
// check. Callers hand the result straight to the format, so their line is written whatever the id
// is.
const char* CountryName(int id) { return CCountryDB::IDToName(id); }

// Needs a country object for the id and returns null without one. Commands that use this in place
// of CountryName leave the text empty when that object is missing.
const char* CountryObjectName(int id) {
  const CVXCountry* c = CVXCountry::Get(id);
  return c ? c->GetName() : nullptr;
}

// The range test comes first, so a negative or too large id never reaches GetProvince. Null means
// no name to show, and most callers then write nothing.
const char* ProvinceName(int id) {
  if (id < 0 || id >= kProvinceSlots) return nullptr;
  const CProvince* p = CProvince::GetProvince(id);
  return p ? p->GetName() : nullptr;
}

// A dynamic object is found by a pair of type and number. The type is cut to 16 bits, so -1 would
// turn into 65535; the caller that accepts -1 tests for it first. The dynamic_cast gives null both
// for a missing object and for one that is not a CVXObj.
const char* DynamicName(int type, int number) {
  const auto* object = dynamic_cast<CVXObj*>(CVXDynamicObject::GetObjectFromID(
      DynamicID(static_cast<uint16_t>(type), static_cast<uint32_t>(number))));
  return object ? object->GetName() : nullptr;
}

const char* LeaderName(int number) {
  const CVXLeader* leader = CVXLeader::GetLeader(CVXID(ID_LEADER, static_cast<uint32_t>(number)));
  return leader ? leader->GetName() : nullptr;
}

// The cast checks the class as well as the id: an object under this id that is not a CMinister
// counts as missing.
const char* MinisterName(int number) {
  const auto* minister = dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(
      DynamicID(MINISTER_TYPE_ID, static_cast<uint32_t>(number))));
  return minister ? minister->GetName() : nullptr;
}

const char* TeamName(int number) {
  const auto* team = dynamic_cast<CTechnologyTeam*>(
      CVXDynamicObject::GetObjectFromID(DynamicID(10, static_cast<uint32_t>(number))));
  return team ? team->GetName() : nullptr;
}

const char* TechnologyName(int number) {
  const CTechnologyApp* app = CTechnology::FindApp(static_cast<uint32_t>(number));
  return app ? app->GetName() : nullptr;
}

// The title is not copied; the pointer belongs to the event, so use it before the event can go
// away.
const char* EventTitle(int number) {
  const CVXGameEvent* event = CVXGameEvent::Find(number);
  return event ? event->m_Title : nullptr;
}

// The country of the local player, which names the models and holds the policy shown.
const CVXCountry* LocalCountry() { return CVXCountry::Get(CVXCountry::GetLocalCountryID()); }

// Turns a null name into an empty string, since passing null to a %s in snprintf is undefined.
// Cases that use it keep their line and show a blank where the name would be, while those built on
// named drop the whole line.
const char* OrEmpty(const char* text) { return text ? text : ""; }

// The cast to VLTDivisionType picks the GetShortName overload for divisions; brigades go through
// the VLTDivisionExtra overload with the same plain number.
const char* DivisionShortName(int type) {
  return OrEmpty(CDivision::GetShortName(static_cast<VLTDivisionType>(type)));
}

// The scenario's name statement, read without touching the running game: its text, or the
// literal when the text database does not know it.
std::string ScenarioName(const char* file) {
  // The prefix takes 10 characters and the terminator one more, so the 16 extra bytes leave room
  // for a file name of TEXT_SIZE characters. Anything longer is cut by snprintf.
  char name[CToken::TEXT_SIZE + 16];
  std::snprintf(name, sizeof name, "scenarios\\%s", file);
  // A name that fails this test is never opened, and the caller gets an empty scenario name. Keep
  // the test ahead of OpenIncludedFile.
  if (!IsSafeDataName(name)) return "";
  char path[CLexer::NAME_SIZE];
  bool outside = false;
  std::FILE* stream = OpenIncludedFile(name, path, sizeof path, outside);
  if (stream == nullptr) return "";
  CVXParser parser(new CLexer(stream, path));
  // Looks at no more than the first three statements. A name statement in fourth place is not
  // found and the result is empty, as it is when something other than a statement comes first.
  for (int statement = 0; statement < 3; ++statement) {
    const int result = parser.ParseSimpleStatement();
    if (result != PARSE_STATEMENT) break;
    if (parser.GetKey().type == KW_NAME) {
      const char* text = TextStrings.GetString(parser.GetValue().text);
      // The text database answers an unknown key with UNKNOWN_STRING, so a match means the value
      // is itself the name and is returned as written. Either way the result is copied into the
      // std::string before the parser that holds the value is destroyed.
      return Windows::stricmp(text, UNKNOWN_STRING) == 0 ? parser.GetValue().text : text;
    }
    // A statement whose value opens a block is skipped whole; otherwise the next pass would read
    // the block's inner statements, and a name inside it could be taken for the scenario's.
    if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
  }
  return "";
}

}  // namespace

// Writes the text into the caller's buffer of size bytes and changes nothing in the command. The
// meaning of which, where, when and value depends on the command type: value may be an amount, a
// province, a technology or an object number. Each case has to read them as that command defines
// them.
void CVXCommand::BuildEffectString(char* out, size_t size) const {
  if (out == nullptr || size == 0) return;
  // Cases that find no object, or have nothing to say, simply return, and this terminator is what
  // makes their result an empty string instead of old buffer contents.
  out[0] = '\0';
  // Negative numbers print their own minus, so only the plus has to be supplied. This one follows
  // the rounded value and realPlus the raw one: for 0.4, plus is empty and realPlus is "+".
  const char* plus = Rounded(value) > 0 ? "+" : "";
  const char* realPlus = value > 0.0f ? "+" : "";
  const int rounded = Rounded(value);
  // For a value of 2.6, rounded is 3 and truncated is 2; for -2.6 they are -3 and -2. Cases that
  // read value as an id mostly use truncated.
  const int truncated = static_cast<int>(value);
  const double real = static_cast<double>(value);
  // For values stored as fractions and shown as percentages: 0.25 becomes 25.
  const double hundredfold = static_cast<double>(value) * 100.0;
  // Any when other than 1 reads as "now". This matters to the unit modifiers alone; convoys use
  // when as a set of bits and the weather commands use it as a weather number.
  const char* whenText = Text(when == 1 ? "EE_ON_UPGRADE" : "EE_NOW");
  // The key's own text as the format, its arguments checked against it.
  const auto keyed = [&](const char* key, auto... args) {
    // The text behind the key is itself the format, so the number, order and types of the
    // arguments must agree with the text database. Passing a double where the text expects an
    // integer, or swapping two names, breaks the pairing.
    FormatText(out, size, Text(key), args...);
  };
  // A key that names an object: nothing when the object is missing.
  const auto named = [&](const char* key, const char* name) {
    if (name != nullptr) keyed(key, name);
  };
  // The brigade flag is tested before the category flag, so it wins if both are set. This is
  // worked out ahead of the switch for every command, whatever which stands for there.
  const char* unitType =
      whichIsBrigade    ? OrEmpty(CDivision::GetShortName(static_cast<VLTDivisionExtra>(which)))
      : whichIsCategory ? GetWhichTypeName(which)
                        : DivisionShortName(which);
  // The format passed in must take three strings, an integer and a string, in that order: unit,
  // label, sign, rounded value, timing. With a value of 2 the usual format gives "unit: label +2
  // timing".
  const auto unitModifier = [&](const char* key, const char* format) {
    std::snprintf(out, size, format, unitType, Text(key), plus, rounded, whenText);
  };
  // Prints value as an absolute figure without a plus sign. With %.5g at most five significant
  // digits remain and trailing zeros go, so 0.15 shows as 0.15 and not as the float's longer
  // expansion; 1234567 would show as 1.2346e+06.
  const auto shortAndReal = [&](const char* key) {
    char number[64];
    std::snprintf(number, sizeof number, "%.5g", real);
    std::snprintf(out, size, "%s: %s %s %s", unitType, Text(key), number, whenText);
  };
  // The parameter type hides the command's own type inside this lambda: here it is the unit name
  // to print. It is passed in because the speed cap commands choose that name differently from
  // unitType.
  const auto plusAndReal = [&](const char* key, const char* type) {
    char number[64];
    std::snprintf(number, sizeof number, "%.5g", real);
    std::snprintf(out, size, "%s: %s %s%s %s", type, Text(key), plus, number, whenText);
  };

  switch (type) {
    case CMD_NONE:
    case CMD_SETFLAG:
    case CMD_CLRFLAG:
    case CMD_LOCAL_SETFLAG:
    case CMD_LOCAL_CLRFLAG: keyed("EE_NO_EFFECT"); return;
    case CMD_REVOLT: named("EE_N_REVOLT", ProvinceName(which)); return;
    // A which below 1 is shown as 12: 0 gives 12, while 6 stays 6.
    case CMD_REVOLTRISK: keyed("EE_RRISK", realPlus, truncated, which < 1 ? 12 : which); return;
    case CMD_ALLIANCE: named("EE_ALL", CountryObjectName(which)); return;
    case CMD_INHERIT: named("EE_INHERIT", CountryObjectName(which)); return;
    case CMD_MANPOWERPOOL: keyed("EE_MANPOWER", realPlus, truncated); return;
    case CMD_VP: keyed("EE_VP", realPlus, truncated); return;
    case CMD_WAKELEADER: named("EE_WAKE_LEADER", LeaderName(which)); return;
    case CMD_SLEEPLEADER: named("EE_SLEADER", LeaderName(which)); return;
    case CMD_COUNTRY: keyed("EE_TAG", CountryName(which)); return;
    case CMD_WAR: keyed("EE_WAR", CountryName(which)); return;
    case CMD_INDEPENDENCE: keyed("EE_INDY", CountryName(which)); return;
    case CMD_PROTECT: keyed("EE_PROTECT", CountryName(which)); return;
    case CMD_PEACE: keyed("EE_PEACE", CountryName(which)); return;
    case CMD_ACCESS: keyed("EE_ACCESS", CountryName(which)); return;
    case CMD_MAKE_PUPPET: keyed("EE_MAKE_PUPPET", CountryName(which)); return;
    case CMD_COUP_NATION: keyed("EE_COUP_NATION", CountryName(which)); return;
    case CMD_END_MASTERY: keyed("EE_END_MASTERY", CountryName(which)); return;
    case CMD_END_ACCESS: keyed("EE_END_ACCESS", CountryName(which)); return;
    case CMD_RELATION: keyed("EE_RELATION", CountryName(which), realPlus, truncated); return;
    case CMD_SET_RELATION: keyed("EE_SET_RELATION", CountryName(which), truncated); return;
    case CMD_POPULATION:
    case CMD_PROVINCE_MANPOWER:
    case CMD_MINE:
    case CMD_PROVINCE_REVOLTRISK: {
      const char* key = type == CMD_POPULATION          ? "EE_POP"
                        : type == CMD_PROVINCE_MANPOWER ? "EE_P_MAN"
                        : type == CMD_MINE              ? "EE_P_MINE"
                                                        : "EE_P_RR";
      if (const char* name = ProvinceName(which)) keyed(key, name, realPlus, truncated);
      return;
    }
    case CMD_TRIGGER: named("EE_TRIGGER", EventTitle(which)); return;
    case CMD_SLEEPEVENT: named("EE_SLEEP", EventTitle(which)); return;
    case CMD_CAPITAL: named("EE_CAPITAL", ProvinceName(which)); return;
    case CMD_ADDCORE: named("EE_ADDCORE", ProvinceName(which)); return;
    case CMD_REMOVECORE: named("EE_REMCORE", ProvinceName(which)); return;
    // The province is in value and the country in which, the reverse of what the neighbouring
    // province commands suggest. Both must be found, or the text stays empty.
    case CMD_SECEDEPROVINCE:
    case CMD_CONTROL: {
      const char* province = ProvinceName(truncated);
      const char* country = CountryObjectName(which);
      if (province != nullptr && country != nullptr) keyed("EE_SECEDE", province, country);
      return;
    }
    case CMD_SLEEPMINISTER: named("EE_SMINISTER", MinisterName(which)); return;
    case CMD_HEADOFSTATE:
    case CMD_HEADOFGOVERNMENT:
    case CMD_FOREIGNMINISTER:
    case CMD_ARMAMENTMINISTER:
    case CMD_MINISTEROFSECURITY:
    case CMD_MINISTEROFINTELLIGENCE:
    case CMD_CHIEFOFSTAFF:
    case CMD_CHIEFOFARMY:
    case CMD_CHIEFOFNAVY:
    case CMD_CHIEFOFAIR: {
      // Indexed by distance from CMD_HEADOFSTATE, so the ten enum values must be consecutive and
      // in this order: CMD_FOREIGNMINISTER is 2 away and takes EE_FGNMIN. A value inserted between
      // them in the enum shifts the later keys.
      static const char* const kKeys[10] = {"EE_HOS",    "EE_HOG",    "EE_FGNMIN", "EE_ARMMIN",
                                            "EE_SECMIN", "EE_INTMIN", "EE_STAFF",  "EE_CARMY",
                                            "EE_CNAVY",  "EE_CAIR"};
      named(kKeys[type - CMD_HEADOFSTATE], MinisterName(which));
      return;
    }
    case CMD_MINISTER: named("EE_MINISTER", MinisterName(which)); return;
    case CMD_SLEEPTEAM: named("EE_STEAM", TeamName(which)); return;
    case CMD_WAKETEAM: named("EE_WTEAM", TeamName(which)); return;
    // Deliberately silent: the buffer keeps the empty string set at the top and does not fall
    // through to the default text.
    case CMD_AI_PREPARE_WAR:
    case CMD_SONGS: return;
    // The temporary string lives until the end of the full expression, so its c_str() is still
    // valid while keyed formats it. If the scenario name cannot be read, the line is still written
    // with an empty name.
    case CMD_SWITCH: keyed("EE_CHANGE_CAMPAIGN", ScenarioName(text).c_str()); return;
    case CMD_ENDGAME: keyed("EE_ENDGAME"); return;
    case CMD_REGIME_FALLS: keyed("EE_REGIME_FALLS"); return;
    case CMD_SET_MINISTER_SKILL: keyed("EE_MINISTER_SKILL"); return;
    case CMD_CIVIL_WAR: keyed("EE_CIVIL_WAR"); return;
    case CMD_RESEARCH_SABOTAGED: keyed("EE_RESEARCH_SABOTAGED"); return;
    case CMD_LEAVE_ALLIANCE: keyed("EE_LEAVE_ALLIANCE"); return;
    case CMD_END_PUPPET: keyed("EE_END_PUPPET"); return;
    case CMD_ALLOW_CONVOY_ESCORTS: keyed("EE_ALLOW_CONVOY_ESCORTS"); return;
    case CMD_BELLIGERENCE: keyed("EE_BELLIGERENCE", CountryName(which), realPlus, real); return;
    case CMD_PURGE: keyed("EE_PURGE", which, rounded); return;
    case CMD_DISSENT: keyed("EE_DISSENT", rounded); return;
    case CMD_SET_LEADER_SKILL:
      keyed("EE_LEADER_SKILL", OrEmpty(LeaderName(which)), rounded);
      return;
    // Here the technology number is in value and which is the country; the three commands below
    // take the technology from which.
    case CMD_STEAL_TECH:
      keyed("EE_STEAL_TECH", OrEmpty(TechnologyName(rounded)), CountryName(which));
      return;
    case CMD_GAIN_TECH: named("EE_GAIN_TECH", TechnologyName(which)); return;
    case CMD_INFO_MAY_CAUSE: named("EE_INFO_MAY_CAUSE", TechnologyName(which)); return;
    case CMD_ACTIVATE: named("EE_ACTIVATE_TECH", TechnologyName(which)); return;
    // The lowest five bits of when choose the resources, in the order of the table. A when of 5
    // has bits 0 and 2 set and lists oil and energy, joined by a comma; higher bits are ignored.
    // The route runs from the province in which to the one in value.
    case CMD_CONVOY: {
      static const char* const kKeys[5] = {"RESOURCE_OIL", "RESOURCE_METAL", "RESOURCE_ENERGY",
                                           "RESOURCE_RARE_MATERIALS", "RESOURCE_SUPPLY"};
      std::string resources;
      for (int bit = 0; bit < 5; ++bit) {
        if ((when & (1 << bit)) == 0) continue;
        if (!resources.empty()) resources += ", ";
        resources += Text(kKeys[bit]);
      }
      const char* from = ProvinceName(which);
      const char* to = ProvinceName(truncated);
      if (from != nullptr && to != nullptr) keyed("EE_N_CONVOY", resources.c_str(), from, to);
      return;
    }
    case CMD_SUPPLIES: keyed("EE_SUPPLY_POOL", rounded); return;
    case CMD_OILPOOL: keyed("EE_OIL_POOL", rounded); return;
    case CMD_ENERGYPOOL: keyed("EE_ENERGY_POOL", rounded); return;
    case CMD_CONVOYPOOL: keyed("EE_CONVOY_POOL", rounded); return;
    case CMD_METALPOOL: keyed("EE_METAL_POOL", rounded); return;
    case CMD_RAREMATERIALSPOOL: keyed("EE_RARE_MATERIALS_POOL", rounded); return;
    case CMD_PROVINCE_KEYPOINTS:
      if (const char* name = ProvinceName(which)) keyed("EE_KEYPOINTS", name, rounded);
      return;
    case CMD_FREE_TRANSPORT:
    case CMD_FREE_ESCORT:
    case CMD_FREE_SUPPLIES:
    case CMD_FREE_IC:
    case CMD_FREE_MANPOWER:
    case CMD_FREE_OIL:
    case CMD_FREE_ENERGY:
    case CMD_FREE_MONEY:
    case CMD_FREE_METAL:
    case CMD_FREE_RARE_MATERIALS: {
      // Same scheme as the minister keys: these ten enum values must stay consecutive and in the
      // order of the table.
      static const char* const kKeys[10] = {
          "EE_FREE_TRANSPORT", "EE_FREE_ESCORT", "EE_FREE_SUPPLIES", "EE_FREE_IC",
          "EE_FREE_MP",        "EE_FREE_OIL",    "EE_FREE_ENERGY",   "EE_FREE_MONEY",
          "EE_FREE_METAL",     "EE_FREE_RAREMAT"};
      keyed(kKeys[type - CMD_FREE_TRANSPORT], real);
      return;
    }
    case CMD_MONEY: keyed("EE_MONEY", real); return;
    case CMD_SWITCH_ALLEGIANCE:
    case CMD_DELETE_UNIT: {
      // A which of -1 skips the lookup. That case and an object that cannot be found both show
      // "-1", so these two commands always write a line, unlike the division commands further
      // down.
      const char* name = which == -1 ? nullptr : DynamicName(which, truncated);
      if (type == CMD_DELETE_UNIT)
        keyed("EE_DELETE_UNIT", name ? name : "-1");
      else
        keyed("EE_SWITCH_ALLEGIANCE", name ? name : "-1", CountryName(where));
      return;
    }
    case CMD_SOFT_ATTACK: unitModifier("EE_SOFT_ATTACK", "%s: %s %s%d %s"); return;
    case CMD_HARD_ATTACK: unitModifier("EE_HARD_ATTACK", "%s: %s %s%d %s"); return;
    case CMD_AIR_ATTACK: unitModifier("EE_AIR_ATTACK", "%s: %s %s%d %s"); return;
    case CMD_SUB_ATTACK: unitModifier("EE_SUB_ATTACK", "%s: %s %s%d %s"); return;
    case CMD_NAVAL_ATTACK: unitModifier("EE_NAVAL_ATTACK", "%s: %s %s%d %s"); return;
    case CMD_STRATEGIC_ATTACK: unitModifier("EE_STRATEGIC_ATTACK", "%s: %s %s%d %s"); return;
    case CMD_DEFENSIVENESS: unitModifier("EE_GROUND_DEFENSE", "%s: %s %s%d %s"); return;
    case CMD_AIR_DEFENSE: unitModifier("EE_AIR_DEFENSE", "%s: %s %s%d %s"); return;
    case CMD_NAVAL_DEFENSE: unitModifier("EE_NAVAL_DEFENSE", "%s: %s %s%d %s"); return;
    case CMD_MANPOWER: unitModifier("EE_REQ_MANPOWER", "%s: %s %s%d %s"); return;
    case CMD_TRANSPORT_WEIGHT: unitModifier("EE_WEIGHT", "%s: %s %s%d %s"); return;
    case CMD_RANGE: unitModifier("EE_RANGE", "%s: %s %s%d %s"); return;
    case CMD_VISIBILITY: unitModifier("EE_VISIBILITY", "%s: %s %s%d %s"); return;
    case CMD_AIRCRAFT_CAPACITY: unitModifier("EE_AIRCRAFT_CAPACITY", "%s: %s %s%d %s"); return;
    case CMD_TRANSPORT_CAPACITY: unitModifier("EE_TRANSPORT_CAPACITY", "%s: %s %s%d %s"); return;
    // In the source "\\%%" stands for a backslash and one percent sign in the output, so a morale
    // value of 5 prints as "+5(\%)". Percent signs in the formats below are written with the same
    // backslash.
    case CMD_MORALE: unitModifier("EE_MORALE", "%s: %s %s%d(\\%%) %s"); return;
    case CMD_MAX_ORGANIZATION: unitModifier("EE_MAX_ORG", "%s: %s %s%d(\\%%) %s"); return;
    case CMD_BUILD_COST:
    case CMD_BUILD_TIME: {
      // A share of the first model of the type (for a category, of the division type of its
      // number) when where is set.
      const CDivisionTemplate* base = whichIsBrigade ? gGlobal.FindBrigadeTemplate(which, 0)
                                                     : gGlobal.FindDivisionTemplate(which, 0);
      if (type == CMD_BUILD_COST) {
        double cost = real;
        // With where set, value is a percentage of the template's cost: a cost of 8 and a value of
        // -10 give -0.8. Without a template the share is 0. With where at 0, value is the cost
        // change itself.
        if (where != 0) cost = base ? static_cast<double>(base->cost) * real / 100.0 : 0.0;
        std::snprintf(out, size, "%s: %s %+.1f %s %s", unitType, Text("EE_BUILD_COST"), cost,
                      Text("T_IC"), whenText);
      } else {
        int days = rounded;
        // The same choice for days, rounded to a whole number: a build time of 90 and a value of
        // 10 give 9 days. The sign in front still comes from value, and a negative result carries
        // its own minus.
        if (where != 0)
          days = base ? static_cast<int>(
                            std::lround(static_cast<double>(base->buildtime) * real / 100.0))
                      : 0;
        std::snprintf(out, size, "%s: %s %s%d %s %s", unitType, Text("EE_BUILD_TIME"), plus, days,
                      Text("T_DAYS"), whenText);
      }
      return;
    }
    case CMD_SPEED: shortAndReal("EE_SPEED"); return;
    case CMD_SUPPLY_CONSUMPTION: shortAndReal("EE_SUPPLY_CONSUMPTION"); return;
    case CMD_FUEL_CONSUMPTION: shortAndReal("EE_FUEL_CONSUMPTION"); return;
    case CMD_AIR_DETECTION: plusAndReal("EE_AIR_DETECTION", unitType); return;
    case CMD_SUB_DETECTION: plusAndReal("EE_SUB_DETECTION", unitType); return;
    case CMD_SURFACE_DETECTION: plusAndReal("EE_SURFACE_DETECTION", unitType); return;
    case CMD_SPEED_CAP_ART:
    case CMD_SPEED_CAP_ENG:
    case CMD_SPEED_CAP_AA:
    case CMD_SPEED_CAP_AT: {
      static const char* const kKeys[4] = {"EE_SPEED_CAP_ART", "EE_SPEED_CAP_ENG",
                                           "EE_SPEED_CAP_AA", "EE_SPEED_CAP_AT"};
      // Chosen without looking at whichIsBrigade, unlike unitType: which is read as a category or
      // a division type.
      const char* name = whichIsCategory ? GetWhichTypeName(which) : DivisionShortName(which);
      plusAndReal(kKeys[type - CMD_SPEED_CAP_ART], name);
      return;
    }
    case CMD_NEW_MODEL:
    case CMD_SCRAP_MODEL: {
      const CVXCountry* local = LocalCountry();
      const char* shortName =
          whichIsBrigade ? OrEmpty(CDivision::GetShortName(static_cast<VLTDivisionExtra>(which)))
                         : DivisionShortName(which);
      // Model names belong to a country, so the local player's is asked, with which as the unit
      // type and value as the model number. The two casts select the brigade or the division
      // overload. Without a local country the model name is blank.
      const char* model =
          local == nullptr ? ""
          : whichIsBrigade
              ? OrEmpty(local->GetModelName(static_cast<VLTDivisionExtra>(which), truncated))
              : OrEmpty(local->GetModelName(static_cast<VLTDivisionType>(which), truncated));
      if (type == CMD_NEW_MODEL)
        std::snprintf(out, size, "%s %s: %s", shortName, Text("EE_NEW_MODEL"), model);
      else
        keyed("EE_SCRAP_MODEL", shortName, model);
      return;
    }
    case CMD_ACTIVATE_UNIT_TYPE:
    case CMD_DEACTIVATE_UNIT_TYPE: {
      const char* shortName =
          whichIsBrigade ? OrEmpty(CDivision::GetShortName(static_cast<VLTDivisionExtra>(which)))
                         : DivisionShortName(which);
      std::snprintf(out, size, "%s: %s",
                    Text(type == CMD_ACTIVATE_UNIT_TYPE ? "EE_ACTIVATE_UNIT_TYPE"
                                                        : "EE_DEACTIVATE_UNIT_TYPE"),
                    shortName);
      return;
    }
    // These texts are copied and not used as formats, so a percent sign in them needs no doubling,
    // unlike in texts that go through keyed.
    case CMD_ALLOW_DIG_IN: Kestrel::CopyText(out, size, Text("EE_ALLOW_DIG_IN")); return;
    case CMD_MISSILE_CARRIER: Kestrel::CopyText(out, size, Text("EE_MISSILE_CARRIER")); return;
    case CMD_ABOMB_PRODUCTION: Kestrel::CopyText(out, size, Text("EE_ABOMB_ALLOWED")); return;
    case CMD_DOUBLE_NUKE_PROD: Kestrel::CopyText(out, size, Text("EE_NUKE_PROD")); return;
    case CMD_GAS_ATTACK: Kestrel::CopyText(out, size, Text("EE_ALLOW_GAS_ATTACK")); return;
    case CMD_GAS_PROTECTION: Kestrel::CopyText(out, size, Text("EE_ALLOW_GAS_PROTECTION")); return;
    case CMD_ALLOW_BUILDING:
      keyed("EE_ALLOW_BUILDING", OrEmpty(CProvinceDevelopment::GetName(which)));
      return;
    case CMD_BUILDING_PROD_MOD:
      keyed("EE_BUILDING_PROD_MOD", OrEmpty(CProvinceDevelopment::GetName(which)), real);
      return;
    case CMD_CONVOY_PROD_MOD:
      keyed("EE_CONVOY_PROD_MOD", OrEmpty(CConvoyDevelopment::GetName(which)), real);
      return;
    case CMD_RELATIVE_MANPOWER:
      std::snprintf(out, size, "%s %+.1f\\%%", Text("TOVV_MANPOWER"), real);
      return;
    case CMD_NUCLEAR_CARRIER:
      keyed("EE_NUCLEAR_CARRIER_NEW",
            OrEmpty(CDivision::GetName(static_cast<VLTDivisionType>(which))));
      return;
    case CMD_MAX_REACTOR_SIZE:
      std::snprintf(out, size, "%s %d", Text("EE_MAX_REACTOR_SIZE"), rounded);
      return;
    case CMD_MINISUB_BONUS:
      std::snprintf(out, size, "%s %d", Text("EE_MINISUB_BONUS"), rounded);
      return;
    case CMD_SURPRISE:
    case CMD_INTELLIGENCE:
    case CMD_ARMY_DETECTION: {
      const char* key = type == CMD_SURPRISE       ? "EE_SURPRISE"
                        : type == CMD_INTELLIGENCE ? "EE_INTELLIGENCE"
                                                   : "EE_ARMY_DETECTION";
      std::snprintf(out, size, "%s %s %s%d\\%%", Text(key), GetWhichTypeName(which), plus, rounded);
      return;
    }
    case CMD_AA_BATTERIES:
      std::snprintf(out, size, "%s %s%d", Text("EE_AA_BATTERIES"), plus, rounded);
      return;
    case CMD_INDUSTRIAL_MULTIPLIER: {
      char number[64];
      std::snprintf(number, sizeof number, "%.5g", real);
      std::snprintf(out, size, "%s %s: %s", Text("EE_INDUSTRIAL_MULTIPLIER"),
                    GetWhichTypeName(which), number);
      return;
    }
    // A whole signed percentage, such as "+5\%", where the multiplier above prints the plain
    // figure with up to five digits and no sign.
    case CMD_INDUSTRIAL_MODIFIER:
      std::snprintf(out, size, "%s %s: %s%d\\%%", Text("EE_INDUSTRIAL_MODIFIER"),
                    GetWhichTypeName(which), plus, rounded);
      return;
    case CMD_LAND_FORT_EFF:
    case CMD_COAST_FORT_EFF:
      std::snprintf(out, size, "%s: %s%d\\%%",
                    Text(type == CMD_LAND_FORT_EFF ? "EE_LAND_FORT_EFF" : "EE_COAST_FORT_EFF"),
                    plus, rounded);
      return;
    case CMD_CONVOY_DEF_EFF:
      // Value is a fraction here: 0.15 prints as "+15\%". The ground defence line below prints
      // value as it stands, so 12.5 gives "+12.5\%".
      std::snprintf(out, size, "%s: %+.0f\\%%", Text("EE_CONVOY_DEF_EFF"), hundredfold);
      return;
    case CMD_GROUND_DEF_EFF:
      std::snprintf(out, size, "%s: %+.1f\\%%", Text("EE_GROUND_DEF_EFF"), real);
      return;
    case CMD_HQ_SUPPLY_EFF: keyed("EE_HQ_SUPPLY_EFF", plus, real); return;
    case CMD_SCE_FREQUENCY: keyed("EE_HQ_COMBAT_EVENT_CHANCE", real); return;
    case CMD_CARRIER_LEVEL:
      std::snprintf(out, size, "%s: %d", Text("EE_CARRIER_LEVEL"), rounded);
      return;
    case CMD_DEACTIVATE: {
      const char* name = TechnologyName(which);
      if (name != nullptr) std::snprintf(out, size, "%s:\n %s", Text("EE_DEACTIVATE_TECH"), name);
      return;
    }
    case CMD_BUILD_DIVISION:
      keyed("EE_BUILD_DIVISION", OrEmpty(CDivision::GetName(static_cast<VLTDivisionType>(which))));
      return;
    // Which is the building, where the province and value the amount. The province must have a
    // name, while an unnamed building just shows blank.
    case CMD_CONSTRUCT:
      if (const char* province = ProvinceName(where))
        keyed("EE_BUILD_IMPROVEMENT", OrEmpty(CProvinceDevelopment::GetName(which)), province, plus,
              truncated);
      return;
    // The division type comes from value here, whereas CMD_BUILD_DIVISION takes it from which.
    case CMD_ADD_DIVISION:
      keyed("EE_ADD_DIVISION",
            OrEmpty(CDivision::GetName(static_cast<VLTDivisionType>(truncated))));
      return;
    case CMD_ADD_CORPS:
      if (const char* province = ProvinceName(where))
        keyed("EE_ADD_CORPS", static_cast<const char*>(text), province);
      return;
    case CMD_DAMAGE_DIVISION:
    case CMD_DISORG_DIVISION:
      // The amount is in where, and its sign is turned round for display: a where of 20 shows as
      // -20, and -20 shows as +20.
      if (const char* name = DynamicName(which, truncated))
        keyed(type == CMD_DAMAGE_DIVISION ? "EE_DAMAGE_DIVISION" : "EE_DISORG_DIVISION", name,
              where < 0 ? "+" : "", -where);
      return;
    case CMD_REMOVE_DIVISION: named("EE_REMOVE_DIVISION", DynamicName(which, truncated)); return;
    case CMD_LOCK_DIVISION: named("EE_LOCK_DIVISION", DynamicName(which, truncated)); return;
    case CMD_UNLOCK_DIVISION: named("EE_UNLOCK_DIVISION", DynamicName(which, truncated)); return;
    case CMD_ACTIVATE_DIVISION: {
      const char* name = DynamicName(which, truncated);
      const char* province = ProvinceName(where);
      if (name != nullptr && province != nullptr) keyed("EE_ACTIVATE_DIVISION", name, province);
      return;
    }
    case CMD_COUNTERATTACK:
    case CMD_ASSAULT:
    case CMD_ENCIRCLEMENT:
    case CMD_AMBUSH:
    case CMD_DELAY:
    case CMD_TACTICAL_WITHDRAWAL:
    case CMD_BREAKTHROUGH: {
      // Indexed from CMD_COUNTERATTACK, so these seven enum values must also stay consecutive and
      // in this order.
      static const char* const kKeys[7] = {
          "EE_COUNTERATTACK",       "EE_ASSAULT",     "EE_ENCIRCLEMENT", "EE_AMBUSH", "EE_DELAY",
          "EE_TACTICAL_WITHDRAWAL", "EE_BREAKTHROUGH"};
      keyed(kKeys[type - CMD_COUNTERATTACK], plus, real);
      return;
    }
    case CMD_ENABLE_TASK:
      keyed("EE_ENABLE_TASK",
            OrEmpty(CMission::GetMissionName(static_cast<VLTMissionType>(which))));
      return;
    case CMD_DOMESTIC:
    case CMD_SET_DOMESTIC: {
      // A shift names the side it moves toward and gives its size without a sign: -2 shows 2 with
      // the right-hand name, 2 shows 2 with the left-hand name. Setting a policy gives the
      // position itself, told by the left-hand name.
      if (type == CMD_DOMESTIC)
        keyed("EE_DOMESTIC", std::abs(rounded),
              OrEmpty(value < 0.0f ? CVXDomesticPolicy::GetRightName(which)
                                   : CVXDomesticPolicy::GetLeftName(which)));
      else
        keyed("EE_SET_DOMESTIC", OrEmpty(CVXDomesticPolicy::GetLeftName(which)), rounded);
      const CVXCountry* local = LocalCountry();
      // Formatted in a buffer of its own, because the first half already stands in out. The
      // current figure is that of the local player's country, or 0 when there is none.
      char current[512];
      FormatText(current, sizeof current, Text("EE_DOMESTIC_CURRENT"),
                 local ? local->GetPolicy(which) : 0);
      const size_t used = std::strlen(out);
      // The copy starts on the first half's terminator. It is skipped unless at least one
      // character and a new terminator fit, so a first half that fills the buffer stays as it is.
      if (used + 1 < size) Kestrel::CopyText(out + used, size - used, current);
      return;
    }
    case CMD_GUARANTEE:
    case CMD_END_GUARANTEE:
    case CMD_NON_AGGRESSION:
    case CMD_END_NON_AGGRESSION:
    case CMD_END_TRADES:
    case CMD_TRADE: {
      const char* key = type == CMD_GUARANTEE            ? "EE_GUARANTEE"
                        : type == CMD_END_GUARANTEE      ? "EE_END_GUARANTEE"
                        : type == CMD_NON_AGGRESSION     ? "EE_NON_AGGRESSION"
                        : type == CMD_END_NON_AGGRESSION ? "EE_END_NON_AGGRESSION"
                        : type == CMD_END_TRADES         ? "EE_END_TRADES"
                                                         : "EE_TRADE";
      // Both countries, in which and where, need an object; with either missing the text stays
      // empty.
      const char* first = CountryObjectName(which);
      const char* second = CountryObjectName(where);
      if (first != nullptr && second != nullptr) keyed(key, first, second);
      return;
    }
    case CMD_TRANSPORT_POOL:
    case CMD_ESCORT_POOL:
      if (const char* name = CountryObjectName(which))
        keyed(type == CMD_TRANSPORT_POOL ? "EE_TRANSPORT_POOL" : "EE_ESCORT_POOL", name, truncated);
      return;
    case CMD_PEACETIME_IC_MOD:
    case CMD_TC_MOD:
    case CMD_TC_OCCUPIED_MOD:
    case CMD_ATTRITION_MOD:
    case CMD_SUPPLY_DIST_MOD:
    case CMD_REPAIR_MOD:
    case CMD_RESEARCH_MOD: {
      const char* key = type == CMD_PEACETIME_IC_MOD  ? "EE_PEACETIME_IC_MOD"
                        : type == CMD_TC_MOD          ? "EE_TC_MOD"
                        : type == CMD_TC_OCCUPIED_MOD ? "EE_TC_OCCUPIED_MOD"
                        : type == CMD_ATTRITION_MOD   ? "EE_ATTRITION_MOD"
                        : type == CMD_SUPPLY_DIST_MOD ? "EE_SUPPLY_DIST_MOD"
                        : type == CMD_REPAIR_MOD      ? "EE_REPAIR_MOD"
                                                      : "EE_RESEARCH_MOD";
      keyed(key, plus, real);
      return;
    }
    case CMD_TRADE_RESOURCE:
      // The sign picks the key and the number is passed without it: -3.7 uses the negative text
      // with 3. Zero counts as positive.
      keyed(value < 0.0f ? "EE_TRADE_RESOURCE_NEG" : "EE_TRADE_RESOURCE_POS", std::abs(truncated),
            CVXGameEvent::GetResourceName(which));
      return;
    case CMD_RESOURCE:
      keyed("EE_RESOURCE", CVXGameEvent::GetResourceName(which), plus, real);
      return;
    case CMD_EXTRA_TC: keyed("EE_EXTRA_TC", plus, rounded); return;
    case CMD_TASK_EFFICIENCY:
      keyed("EE_TASK_EFFICIENCY",
            OrEmpty(CMission::GetMissionName(static_cast<VLTMissionType>(which))), hundredfold);
      return;
    case CMD_RADAR_EFF: keyed("EE_RADAR_EFF", real); return;
    case CMD_ADD_PROV_RESOURCE: {
      // A which of 1 or more names a province. Below that, a scriptWhich of -4 gives the reactor
      // text and anything else leaves the place blank, but the line is written in each case. The
      // resource is in where, not in which as for CMD_RESOURCE.
      const char* place = which >= 1          ? OrEmpty(ProvinceName(which))
                          : scriptWhich == -4 ? Text("VLTPP_NUCLEAR_REACTOR")
                                              : "";
      keyed("EE_ADD_PROV_RESOURCE", CVXGameEvent::GetResourceName(where), place, real);
      return;
    }
    // Value is a fraction here as well, so 0.5 is passed to the text as 50.
    case CMD_MAX_POSITIONING:
    case CMD_MIN_POSITIONING:
      keyed(type == CMD_MAX_POSITIONING ? "EE_MAX_POSITIONING" : "EE_MIN_POSITIONING",
            DivisionShortName(which), hundredfold);
      return;
    // The weather is in when and the province in where. The two texts take them in opposite order:
    // weather first for a new pattern, province first for a change.
    case CMD_START_PATTERN:
      if (const char* province = ProvinceName(where))
        keyed("EE_NEW_PATTERN", OrEmpty(CWeather::GetName(when)), province);
      return;
    case CMD_ADD_TO_PATTERN:
      if (const char* province = ProvinceName(where))
        keyed("EE_PATTERN_CHANGE", province, OrEmpty(CWeather::GetName(when)));
      return;
    case CMD_END_PATTERN: {
      // Which and value together identify the pattern. The weather shown is what its centre
      // province has at this moment, not something stored in the command, so the text can change
      // as the game runs. A missing pattern or centre leaves it empty.
      const auto* pattern = dynamic_cast<CWeatherPattern*>(CVXDynamicObject::GetObjectFromID(
          DynamicID(static_cast<uint16_t>(which), static_cast<uint32_t>(truncated))));
      const CProvince* centre = pattern ? CProvince::GetProvince(pattern->centre) : nullptr;
      if (centre != nullptr)
        keyed("EE_END_PATTERN", OrEmpty(CWeather::GetName(centre->GetWeather())),
              centre->GetName());
      return;
    }
    // Shares the pattern change text, but the fields differ: the province is in which and the
    // weather in value.
    case CMD_SET_GROUND:
      if (const char* province = ProvinceName(which))
        keyed("EE_PATTERN_CHANGE", province, OrEmpty(CWeather::GetName(truncated)));
      return;
    // Reached by command types with no case above. This wording is fixed in the code and does not
    // come from the text database.
    default: Kestrel::CopyText(out, size, "A Not-yet described Event Command"); return;
  }
}
