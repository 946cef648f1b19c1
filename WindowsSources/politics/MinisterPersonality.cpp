// The table of minister personalities: the names the minister tables use, their text keys, the
// effect texts of the politics window and the diplomatic-cost bonus.
#include <strings.h>

#include <cmath>
#include <initializer_list>

#include "core/Debug.h"
#include "country/Country.h"
#include "politics/Diplomacy.h"
#include "politics/Minister.h"
#include "politics/PoliticsText.h"
#include "script/NewText.h"

namespace {

// One personality: the ending of its text keys and the spellings that FindPersonality accepts. The
// list must hold at least one name, since GetPersonalityTableName reads the first without a check.
// The initializer_list merely refers to its strings' array, which here lives as long as the table.
struct SPersonality {
  const char* suffix;
  std::initializer_list<const char*> names;
};

// The index is the personality number, and it is relied on far from here: as the trait in
// scenarios and saved games, as the cases of Effects and as the numbers tested in GetDiploBonus.
// An entry put in the middle would shift the meaning of those after it. Case doesn't matter in the
// names, but spaces, hyphens and letters do, which is why variants such as "iron fisted brute" and
// "iron-fisted brute" stand side by side.
const SPersonality kPersonalities[LAST_PERSONALITY + 1] = {
    {"NONE", {"none", "NA"}},
    {"BIASED_INTELLECTUAL", {"biased intellectual"}},
    {"IDEOLOGICAL_CRUSADER", {"ideological crusader"}},
    {"APOLOGETIC_CLERK", {"apologetic clerk"}},
    {"IRON_FISTED_BRUTE", {"iron fisted brute", "iron-fisted brute", "ironfisted brute"}},
    {"GREAT_COMPROMISER", {"great compromiser"}},
    {"GENERAL_STAFFER", {"general staffer"}},
    {"THE_CLOAK_N_DAGGER_SCHEMER",
     {"the cloak n dagger schemer", "the cloak-n-dagger schemer", "cloak-n-dagger schemer",
      "cloak and dagger schemer"}},
    {"ADMINISTRATIVE_GENIUS", {"administrative genius"}},
    {"RESOURCE_INDUSTRIALIST", {"resource industrialist"}},
    {"LAISSEZ_FAIRES_CAPITALIST",
     {"laissez faires capitalist", "laissez faire capitalist", "laissez-faires capitalist",
      "laissez fairez capitalist", "laissez-faire capitalist"}},
    {"THEORETICAL_SCIENTIST", {"theoretical scientist"}},
    {"MILITARY_ENTREPRENEUR",
     {"military entrepreneur", "military entreprenuer", "military entrepeneur"}},
    {"BATTLE_FLEET_PROPONENT", {"battle fleet proponent"}},
    {"SUBMARINE_PROPONENT", {"submarine proponent"}},
    {"TANK_PROPONENT", {"tank proponent"}},
    {"INFANTRY_PROPONENT", {"infantry proponent"}},
    {"AIR_TO_GROUND_PROPONENT", {"air to ground proponent", "air-to-ground proponent"}},
    {"AIR_TO_SEA_PROPONENT", {"air to sea proponent", "air-to-sea proponent"}},
    {"STRATEGIC_AIR_PROPONENT", {"strategic air proponent"}},
    {"SILENT_LAWYER", {"silent lawyer"}},
    {"COMPASSIONATE_GENTLEMAN", {"compassionate gentleman"}},
    {"CRIME_FIGHTER", {"crime fighter"}},
    {"PRINCE_OF_TERROR", {"prince of terror"}},
    {"BACK_STABBER", {"back stabber"}},
    {"MAN_OF_THE_PEOPLE", {"man of the people"}},
    {"EFFICIENT_SOCIOPATH", {"efficient sociopath"}},
    {"TECHNICAL_SPECIALIST", {"technical specialist"}},
    {"LOGISTICS_SPECIALIST", {"logistics specialist"}},
    {"POLITICAL_SPECIALIST", {"political specialist"}},
    {"DISMAL_ENIGMA", {"dismal enigma"}},
    {"INDUSTRIAL_SPECIALIST", {"industrial specialist"}},
    {"NAVAL_INTELLIGENCE_SPECIALIST", {"naval intelligence specialist"}},
    {"SCHOOL_OF_MANOEUVRE",
     {"school of maneuever", "school of maneuver", "school of manuever", "school of manoeuvre",
      "school of maneouvre"}},
    {"SCHOOL_OF_FIRE_SUPPORT", {"school of fire support"}},
    {"SCHOOL_OF_MASS_COMBAT", {"school of mass combat"}},
    {"SCHOOL_OF_PSYCHOLOGY", {"school of psychology"}},
    {"SCHOOL_OF_DEFENCE", {"school of defence", "school of defense"}},
    {"ELASTIC_DEFENCE_DOCTRINE", {"elastic defence doctrine", "elastic defense doctrine"}},
    {"STATIC_DEFENCE_DOCTRINE", {"static defense doctrine", "static defence doctrine"}},
    {"DECISIVE_BATTLE_DOCTRINE", {"decisive battle doctrine"}},
    {"ARMOURED_SPEARHEAD_DOCTRINE", {"armoured spearhead doctrine"}},
    {"GUNS_AND_BUTTER_DOCTRINE", {"guns and butter doctrine"}},
    {"OPEN_SEAS_DOCTRINE", {"open seas doctrine"}},
    {"DECISIVE_BATTLE_DOCTRINE2", {"decisive naval battle doctrine", "decisive naval doctrine"}},
    {"POWER_PROJECTION_DOCTRINE", {"power projection doctrine"}},
    {"INDIRECT_APPROACH_DOCTRINE", {"indirect approach doctrine"}},
    {"BASE_CONTROL_DOCTRINE", {"base control doctrine"}},
    {"AIR_SUPERIORITY_DOCTRINE", {"air superiority doctrine"}},
    {"NAVAL_AVIATION_DOCTRINE", {"naval aviation doctrine", "naval air doctrine"}},
    {"ARMY_AVIATION_DOCTRINE", {"army aviation doctrine", "army air doctrine"}},
    {"CARPET_BOMBING_DOCTRINE", {"carpet bombing doctrine"}},
    {"VERTICAL_ENVELOPMENT_DOCTRINE",
     {"vertical envelopment doctrine", "vertical envelopement doctrine"}},
    {"UNDISTINGUISHED_SUIT",
     {"undistinguished suite", "undistinguished suit", "undistiguished suit"}},
    {"AIR_SUPERIORITY_PROPONENT", {"air superiority proponent"}},
    {"CORRUPT_KLEPTOCRAT", {"corrupt kleptocrat"}},
    {"CROOKED_KLEPTOCRAT",
     {"crooked kleptocrat", "croocked kleptocrat", "croocked plutocrat", "crooked plutocrat"}},
    {"POWER_HUNGRY_DEMAGOGUE",
     {"power-hungry demagogue", "power hungry demagogue", "powerhungry demagogue"}},
    {"BARKING_BUFFOON", {"barking buffoon", "barking bufoon", "barking buffon"}},
    {"STERN_IMPERIALIST", {"stern imperialist", "stern imperalist"}},
    {"RUTHLESS_POWERMONGER",
     {"ruthless powermonger", "ruthless power monger", "ruthless power-monger"}},
    {"AUTOCRATIC_CHARMER", {"autocratic charmer"}},
    {"RESIGNED_GENERALISSIMO",
     {"resigned generalissimo", "resigned generallissimo", "resigned generallisimo",
      "resigned generalissomo"}},
    {"BENEVOLENT_GENTLEMAN", {"benevolent gentleman"}},
    {"WEARY_STIFF_NECK", {"weary stiff neck", "weary stiffneck", "weary stiff-neck"}},
    {"INSIGNIFICANT_LAYMAN", {"insignificant layman"}},
    {"DIE_HARD_REFORMER", {"die-hard reformer", "diehard reformer", "die hard reformer"}},
    {"PIG_HEADED_ISOLATIONIST",
     {"pig-headed isolationist", "pigheaded isolationist", "pig headed isolationist"}},
    {"POPULAR_FIGUREHEAD", {"popular figurehead", "popular figure-head", "popular figure head"}},
    {"SILENT_WORKHORSE", {"silent workhorse", "silent work horse", "silent work-horse"}},
    {"NAIVE_OPTIMIST", {"naive optimist"}},
    {"FLAMBOYANT_TOUGH_GUY",
     {"flamboyant tough guy", "flamboyant tough-guy", "flamboyant toughguy"}},
    {"HAPPY_AMATEUR", {"happy amateur"}},
    {"BACKROOM_BACKSTABBER",
     {"backroom backstabber", "back room backstabber", "backroom back stabber",
      "backroom back-stabber"}},
    {"SMILING_OILMAN", {"smiling oilman", "smiling oil-man", "smiling oil man"}},
    {"OLD_GENERAL", {"old general"}},
    {"OLD_ADMIRAL", {"old admiral"}},
    {"OLD_AIR_MARSHAL", {"old air marshal", "old air-marshal", "old airmarshal"}},
    {"POLITICAL_PROTEGE", {"political protege"}},
    {"AMBITIOUS_UNION_BOSS",
     {"ambitious union boss", "ambitious union-boss", "ambitious unionboss"}},
    {"CORPORATE_SUIT", {"corporate suit"}},
};

// One line "- K:  V" (k2 null) or "- K1 K2:  V" of an effect list.
struct SLine {
  // The two keys are looked up in the text table, while v is copied as it stands. As v goes in as
  // an argument and not as the format, its percent sign starts no conversion and the backslash
  // before it stays in the result.
  const char* k1;
  const char* k2;
  const char* v;
};

const char* T(const char* key) { return TextStrings.GetString(key); }

// Line breaks go between the lines and not after the last one, so a caller that wants to add more
// text must supply its own break. The cases of Effects that mix fixed lines with KeyInt write "\n"
// themselves for that reason.
void Lines(std::string& out, std::initializer_list<SLine> lines) {
  bool first = true;
  for (const SLine& line : lines) {
    if (!first) out += '\n';
    first = false;
    if (line.k2 == nullptr)
      PoliticsText::Append(out, "- %s:  %s", T(line.k1), line.v);
    else
      PoliticsText::Append(out, "- %s %s:  %s", T(line.k1), T(line.k2), line.v);
  }
}

// The key's text used as the format of a sign and a number.
void KeyInt(std::string& out, const char* key, const char* sign, int n) {
  // The text behind the key must hold a string conversion followed by an integer one, in that
  // order, because it serves as the format itself. The sign is passed apart from the number, so n
  // is given without one: "-" and 10, not -10. No line break is added here.
  PoliticsText::Append(out, T(key), sign, n);
}
// Kept apart from KeyInt because the number's type has to fit the conversion in the key's text; a
// text written for a whole number must not be used here, nor the reverse.
void KeyFloat(std::string& out, const char* key, const char* sign, double n) {
  PoliticsText::Append(out, T(key), sign, n);
}

int Round(float value) { return static_cast<int>(std::round(value)); }

// Shows the changed cost first and the normal one in brackets. The factor is applied before
// rounding: a cost of 10 with the factor 0.667 reads "7 (10)". An action without a name gets an
// empty one, and the line ends with a break, unlike the last line of Lines.
void CostLine(std::string& out, int action, float factor) {
  const char* name = CVXDiplomacy::GetActionName(action, 0);
  const float cost = CVXDiplomacy::GetDiploCost(action);
  PoliticsText::Append(out, "%s:  %d (%d)\n", name ? name : "", Round(cost * factor), Round(cost));
}

// The diplomatic cost list of the foreign-minister personalities.
void CostList(std::string& out, int personality) {
  // Walks the action numbers 0 to 25 and lists those whose cost the personality changes, so an
  // unaffected action takes no line.
  for (int action = 0; action < 26; ++action) {
    const int c = CMinister::GetSpecialCondition(personality, action);
    // The condition is turned into the situation in which the bonus applies: 1 asks for a target
    // of another alignment, 2 for a small one. Personality 4 with action 16 has condition 2, so
    // small is true and the bonus is -0.3333; with small false it would be 0 and the line would be
    // missing from the list.
    const float b = CMinister::GetDiploBonus(personality, action, c != 1, c == 2);
    // The exact comparison works because GetDiploBonus returns the literal 0.0f where there is no
    // bonus, not the result of a calculation.
    if (b == 0.0f) continue;
    // The heading about other governments is repeated before each line of personality 1, as that
    // is the one personality with condition 1.
    if (c == 1) {
      out += T("EPERSONALITY_OTHER_GOV");
      out += '\n';
    }
    // The bonus is a share of the normal cost, so -0.5 gives the factor 0.5, and -1 gives 0, shown
    // as a cost of 0.
    CostLine(out, action, 1.0f + b);
  }
}

using P = std::initializer_list<SLine>;
// Text keys shared by many cases below. Lines uses them mostly as the second key, after the unit's
// name.
constexpr const char* C = "T_CONSTRUCTION";
constexpr const char* OFF = "OFF_COMBAT_MODIFIER";
constexpr const char* DEF = "DEF_COMBAT_MODIFIER";

// The effect text of the personalities 8 to 80 but 53.
void Effects(std::string& out, int p) {
  // The case numbers are indexes into kPersonalities. The function does nothing but write text, so
  // the percentages here are what the player reads and have to be kept in step by hand with the
  // values that are applied. The numbers 0 to 7 and 53 are dealt with by GetPersonalityEffects
  // before it gets here.
  switch (p) {
    case 8: Lines(out, P{{"T_IC", nullptr, "+10\\%"}}); break;
    case 9:
      // The second key makes a line of two texts, the technology's name followed by the word for
      // research; a null there leaves the single text and the value.
      Lines(out, P{{"T_IC", nullptr, "+5\\%"}, {"TECH_INDUSTRY_NAME", "RESEARCH", "+10\\%"}});
      break;
    case 10: Lines(out, P{{"CG_NEED", nullptr, "-20\\%"}}); break;
    case 11: Lines(out, P{{"TECH_SW_NAME", "RESEARCH", "+10\\%"}}); break;
    case 12: Lines(out, P{{"SUPPLY_IRO", nullptr, "+20\\%"}}); break;
    case 13: Lines(out, P{{"TECH_NAVAL_NAME", "RESEARCH", "+10\\%"}}); break;
    case 14: Lines(out, P{{"NAME_SUBMARINE", C, "-10\\%"}}); break;
    case 15: Lines(out, P{{"TECH_ARMOR_NAME", "RESEARCH", "+10\\%"}}); break;
    case 16: Lines(out, P{{"TECH_INFANTRY_NAME", "RESEARCH", "+10\\%"}}); break;
    case 17: Lines(out, P{{"NAME_TACTICAL_BOMBER", C, "-5\\%"}, {"NAME_CAS", C, "-5\\%"}}); break;
    case 18: Lines(out, P{{"NAME_NAVAL_BOMBER", C, "-5\\%"}, {"NAME_CAG", C, "-5\\%"}}); break;
    case 19: Lines(out, P{{"NAME_STRATEGIC_BOMBER", C, "-10\\%"}}); break;
    case 20: Lines(out, P{{"CG_NEED", nullptr, "-5\\%"}}); break;
    case 21:
      Lines(out, P{{"T_FOREIGN_MANPOWER_USE", nullptr, "+5\\%"},
                   {"T_FOREIGN_IC_USE", nullptr, "+5\\%"}});
      break;
    case 22: Lines(out, P{{"CG_NEED", nullptr, "-10\\%"}}); break;
    case 23:
      Lines(out, P{{"T_FOREIGN_IC_USE", nullptr, "+15\\%"}, {"CG_NEED", nullptr, "+10\\%"}});
      break;
    case 24: Lines(out, P{{"CG_NEED", nullptr, "+5\\%"}}); break;
    case 25:
      Lines(out, P{{"T_FOREIGN_MANPOWER_USE", nullptr, "+10\\%"},
                   {"MANPOWER_GROWTH", nullptr, "+10\\%"}});
      break;
    case 26:
      Lines(out,
            P{{"T_FOREIGN_IC_USE", nullptr, "+10\\%"}, {"MANPOWER_GROWTH", nullptr, "-10\\%"}});
      break;
    case 27: Lines(out, P{{"RESEARCH_IRO", nullptr, "+5\\%"}}); break;
    case 28: Lines(out, P{{"T_ARMY_INTELLIGENCE", nullptr, "+30\\%"}}); break;
    // Written without Lines because a word follows the percentage, and SLine has no place for text
    // after the value. The six arguments must keep the order of the format: name, value, word,
    // twice over.
    case 29:
      PoliticsText::Append(out, "- %s:  %s %s\n- %s:  %s %s", T("DIP_COUP_NATION"), "+20\\%",
                           T("T_CHANCE"), T("DIP_INFLUENCE_NATION"), "+20\\%", T("T_CHANCE"));
      break;
    case 30: Lines(out, P{{"T_INTELLIGENCE", nullptr, "+30\\%"}}); break;
    case 31: Lines(out, P{{"T_IC", nullptr, "+5\\%"}}); break;
    case 32: Lines(out, P{{"NAVAL_DETECTION", nullptr, "+20\\%"}}); break;
    case 33: Lines(out, P{{"LAND_UNIT_SPEED", nullptr, "+10\\%"}}); break;
    case 34:
      Lines(out, P{{"TECH_ARMOR_NAME", "RESEARCH", "+5\\%"},
                   {"NAME_ARTILLERY", C, "-5\\%"},
                   {"NAME_SP_ARTILLERY", C, "-5\\%"},
                   {"NAME_ROCKET_ARTILLERY", C, "-5\\%"},
                   {"NAME_SP_ROCKET_ARTILLERY", C, "-5\\%"}});
      break;
    case 35:
      Lines(out, P{{"MANPOWER_GROWTH", nullptr, "+25\\%"}, {"NAME_INFANTRY", C, "-5\\%"}});
      break;
    case 36: Lines(out, P{{"ORG_REGAIN", nullptr, "+20\\%"}}); break;
    case 37: Lines(out, P{{DEF, nullptr, "+10\\%"}}); break;
    // The units come in pairs of lines, construction and then defence, so a unit added here needs
    // both to read like the others.
    case 38:
      Lines(out, P{{"NAME_SP_ARTILLERY", C, "-5\\%"},
                   {"NAME_SP_ARTILLERY", DEF, "+5\\%"},
                   {"NAME_SP_ROCKET_ARTILLERY", C, "-5\\%"},
                   {"NAME_SP_ROCKET_ARTILLERY", DEF, "+5\\%"},
                   {"NAME_MOTORIZED", C, "-5\\%"},
                   {"NAME_MOTORIZED", DEF, "+5\\%"},
                   {"NAME_MECHANIZED", C, "-5\\%"},
                   {"NAME_MECHANIZED", DEF, "+5\\%"}});
      break;
    case 39:
      Lines(out, P{{"T_LAND_FORT", C, "-10\\%"},
                   {"NAME_INFANTRY", C, "-5\\%"},
                   {"NAME_INFANTRY", DEF, "+5\\%"},
                   {"NAME_ANTITANK", C, "-5\\%"},
                   {"NAME_ANTITANK", DEF, "+5\\%"}});
      break;
    case 40:
      Lines(out, P{{"NAME_INFANTRY", C, "-5\\%"},
                   {"NAME_INFANTRY", OFF, "+5\\%"},
                   {"NAME_ARTILLERY", C, "-5\\%"},
                   {"NAME_ARTILLERY", OFF, "+5\\%"},
                   {"NAME_ROCKET_ARTILLERY", C, "-5\\%"},
                   {"NAME_ROCKET_ARTILLERY", OFF, "+5\\%"},
                   {"NAME_ANTITANK", C, "-5\\%"},
                   {"NAME_ANTITANK", OFF, "+5\\%"}});
      break;
    case 41:
      Lines(out, P{{"NAME_ARMOR", OFF, "+5\\%"},
                   {"NAME_ARMOR", C, "-5\\%"},
                   {"NAME_MECHANIZED", OFF, "+5\\%"},
                   {"NAME_MECHANIZED", C, "-5\\%"},
                   {"NAME_TANK_DESTROYER", OFF, "+5\\%"},
                   {"NAME_TANK_DESTROYER", C, "-5\\%"},
                   {"NAME_SP_ARTILLERY", OFF, "+5\\%"},
                   {"NAME_SP_ARTILLERY", C, "-5\\%"},
                   {"NAME_SP_ROCKET_ARTILLERY", OFF, "+5\\%"},
                   {"NAME_SP_ROCKET_ARTILLERY", C, "-5\\%"}});
      break;
    case 42: Lines(out, P{{"EE_SUPPLY_CONSUMPTION", nullptr, "-15\\%"}}); break;
    // Not all entries of a doctrine are gains: submarines lose 10 percent of defence here while
    // the other ships gain 5. The sign is part of the text and nothing derives it.
    case 43:
      Lines(out, P{{"NAME_CARRIER", DEF, "+5\\%"},
                   {"NAME_LIGHT_CRUISER", DEF, "+5\\%"},
                   {"NAME_DESTROYER", DEF, "+5\\%"},
                   {"NAME_TRANSPORT", DEF, "+5\\%"},
                   {"NAME_SUBMARINE", DEF, "-10\\%"}});
      break;
    case 44:
      Lines(out, P{{"NAME_BATTLESHIP", OFF, "+5\\%"},
                   {"NAME_LIGHT_CRUISER", OFF, "+5\\%"},
                   {"NAME_HEAVY_CRUISER", OFF, "+5\\%"},
                   {"NAME_BATTLECRUISER", OFF, "+5\\%"},
                   {"NAME_CARRIER", OFF, "-10\\%"}});
      break;
    case 45:
      Lines(out, P{{"NAME_BATTLESHIP", OFF, "+5\\%"},
                   {"NAME_LIGHT_CRUISER", OFF, "+5\\%"},
                   {"NAME_HEAVY_CRUISER", OFF, "+5\\%"},
                   {"NAME_CARRIER", OFF, "+10\\%"},
                   {"NAME_DESTROYER", C, "+10\\%"},
                   {"NAME_TRANSPORT", C, "+10\\%"}});
      break;
    case 46:
      Lines(out, P{{"NAME_DESTROYER", C, "+5\\%"},
                   {"NAME_TRANSPORT", C, "+5\\%"},
                   {"NAME_SUBMARINE", OFF, "+10\\%"},
                   {"NAME_BATTLECRUISER", OFF, "+10\\%"}});
      break;
    case 47:
      Lines(out, P{{"NAME_MARINE", C, "-10\\%"},
                   {"NAME_TRANSPORT", C, "-10\\%"},
                   {"NAME_LIGHT_CRUISER", C, "+5\\%"},
                   {"NAME_HEAVY_CRUISER", C, "+5\\%"},
                   {"NAME_DESTROYER", C, "-5\\%"},
                   {"NAME_BATTLECRUISER", OFF, "-10\\%"},
                   {"NAME_BATTLESHIP", OFF, "-10\\%"}});
      break;
    case 48:
      Lines(out, P{{"NAME_FIGHTER", OFF, "+5\\%"},
                   {"NAME_FIGHTER", DEF, "+5\\%"},
                   {"NAME_FIGHTER", C, "-5\\%"},
                   {"NAME_INTERCEPTOR", OFF, "+5\\%"},
                   {"NAME_INTERCEPTOR", DEF, "+5\\%"},
                   {"NAME_INTERCEPTOR", C, "-5\\%"},
                   {"NAME_ANTIAIR", C, "-5\\%"},
                   {"NAME_STRATEGIC_BOMBER", C, "+10\\%"},
                   {"NAME_NAVAL_BOMBER", C, "+10\\%"}});
      break;
    case 49:
      Lines(out, P{{"NAME_CARRIER", DEF, "+5\\%"},
                   {"NAME_NAVAL_BOMBER", OFF, "+5\\%"},
                   {"NAME_NAVAL_BOMBER", DEF, "+5\\%"},
                   {"NAME_NAVAL_BOMBER", C, "-5\\%"},
                   {"NAME_CAG", C, "-5\\%"},
                   {"NAME_STRATEGIC_BOMBER", C, "+10\\%"}});
      break;
    case 50:
      Lines(out, P{{"NAME_TACTICAL_BOMBER", OFF, "+5\\%"},
                   {"NAME_TACTICAL_BOMBER", DEF, "+5\\%"},
                   {"NAME_TACTICAL_BOMBER", C, "-5\\%"},
                   {"NAME_CAS", OFF, "+5\\%"},
                   {"NAME_CAS", DEF, "+5\\%"},
                   {"NAME_CAS", C, "-5\\%"},
                   {"NAME_STRATEGIC_BOMBER", C, "+10\\%"}});
      break;
    case 51:
      Lines(out, P{{"NAME_STRATEGIC_BOMBER", OFF, "+10\\%"},
                   {"NAME_STRATEGIC_BOMBER", DEF, "+5\\%"},
                   {"NAME_STRATEGIC_BOMBER", C, "-10\\%"},
                   {"NAME_ESCORT", OFF, "+5\\%"},
                   {"NAME_ESCORT", DEF, "+10\\%"},
                   {"NAME_ESCORT", C, "-10\\%"}});
      break;
    case 52:
      Lines(out, P{{"NAME_PARATROOPER", C, "-5\\%"},
                   {"NAME_PARATROOPER", OFF, "+10\\%"},
                   {"NAME_PARATROOPER", DEF, "+5\\%"},
                   {"NAME_TRANSPORT_PLANE", C, "-5\\%"}});
      break;
    case 54: Lines(out, P{{"TECH_AIRCRAFT_NAME", "RESEARCH", "+10\\%"}}); break;
    case 55: Lines(out, P{{"SUPPLY_IRO", nullptr, "-10\\%"}}); break;
    case 56: Lines(out, P{{"T_IC", nullptr, "-3\\%"}}); break;
    // From here on many cases use texts that are formats themselves. The two belligerence values
    // are fractions and go through KeyFloat, the alliance value is whole and goes through KeyInt.
    // The layout of these lines, including a dash or a line break, is up to the texts.
    case 57:
      KeyFloat(out, "WAR_BELLIGERENCE", "+", 0.2);
      KeyFloat(out, "PEACE_BELLIGERENCE", "-", 0.5);
      KeyInt(out, "ALLIANCE_W_DICTATORSHIPS", "+", 50);
      break;
    case 58:
      // Uses Append with its own closing break instead of Lines, which would leave the next text
      // on the same line.
      PoliticsText::Append(out, "- %s:  %s\n", T("ORG_REGAIN"), "-5\\%");
      KeyFloat(out, "PEACE_BELLIGERENCE", "-", 0.4);
      KeyInt(out, "ALLIANCE_W_DEMOCRACIES", "+", 30);
      break;
    case 59:
      PoliticsText::Append(out, "- %s: %s\n", T("CG_NEED"), "-5\\%");
      KeyInt(out, "UNIT_COST", "-", 10);
      KeyInt(out, "DISSENT_GROWTH", "+", 20);
      break;
    case 60:
      // Two lines in one format with three strings each. The construction text is looked up for
      // both, so the arguments must stay in groups of three.
      PoliticsText::Append(out, "- %s %s:  %s\n- %s %s:  %s\n", T("NAME_INFANTRY"), T(C), "-25\\%",
                           T("NAME_MILITIA"), T(C), "-25\\%");
      KeyInt(out, "MONEY_PRODUCTION", "-", 25);
      KeyInt(out, "COUP_VS_US", "-", 80);
      KeyInt(out, "UNIT_ORG", "-", 10);
      break;
    case 61:
      PoliticsText::Append(out, "- %s: %s\n%s: %s\n", T("CG_NEED"), "-5\\%", T("T_IC"), "-10\\%");
      KeyInt(out, "DISSENT_GROWTH", "-", 10);
      break;
    case 62:
      PoliticsText::Append(out, "- %s:  %s\n", T("SUPPLY_IRO"), "+10\\%");
      KeyInt(out, "DISSENT_GROWTH", "+", 10);
      KeyInt(out, "MONEY_PRODUCTION", "-", 10);
      KeyInt(out, "TC_BONUS", "+", 15);
      break;
    case 63:
      PoliticsText::Append(out, "- %s: %s\n", T("CG_NEED"), "-5\\%");
      KeyInt(out, "DISSENT_GROWTH", "-", 10);
      KeyInt(out, "DOW_BELLIGERENCE", "+", 20);
      break;
    case 64:
      PoliticsText::Append(out, "- %s:  %s\n", T("ORG_REGAIN"), "+5\\%");
      // This 10 is the 0.1f that GetDiploBonus returns for personality 64; a change to one has to
      // be made in the other.
      KeyInt(out, "DIPLO_COST", "+", 10);
      break;
    case 65:
      KeyInt(out, "DISSENT_GROWTH", "+", 5);
      KeyInt(out, "MONEY_PRODUCTION", "+", 5);
      break;
    case 66:
      PoliticsText::Append(out, "- %s: %s\n", T("CG_NEED"), "-10\\%");
      KeyInt(out, "DOW_BELLIGERENCE", "-", 15);
      KeyInt(out, "MONEY_PRODUCTION", "-", 25);
      break;
    case 67:
      KeyInt(out, "DOW_BELLIGERENCE", "+", 30);
      KeyInt(out, "MONEY_PRODUCTION", "+", 25);
      break;
    case 68:
      PoliticsText::Append(out, "- %s: %s\n", T("CG_NEED"), "+10\\%");
      KeyInt(out, "DISSENT_GROWTH", "-", 50);
      break;
    case 69:
      PoliticsText::Append(out, "- %s: %s\n", T("T_IC"), "+5\\%");
      // Matches the 0.2f of GetDiploBonus for personality 69, which applies whatever the action
      // is.
      KeyInt(out, "DIPLO_COST", "+", 20);
      break;
    case 70:
      PoliticsText::Append(out, "- %s: %s\n", T("CG_NEED"), "-10\\%");
      KeyInt(out, "DOW_BELLIGERENCE", "+", 10);
      break;
    case 71:
      KeyInt(out, "ALLIANCE_W_CLOSE_IDEOLOGY", "+", 50);
      KeyInt(out, "LEADER_SKILL_EFF", "-", 10);
      break;
    case 72:
      KeyInt(out, "DISSENT_GROWTH", "-", 10);
      KeyInt(out, "MONEY_PRODUCTION", "-", 5);
      break;
    case 73:
      PoliticsText::Append(out, "- %s: %s\n", T("T_IC"), "-5\\%");
      KeyInt(out, "COUP_VS_US", "-", 30);
      // The factor 0.9 is the -0.1f that GetDiploBonus gives personality 73 for action 6. It is
      // written out here because CostList runs just for the personalities 1 to 7.
      CostLine(out, 6, 0.9f);
      break;
    case 74:
      KeyInt(out, "ALLIANCE_W_ALL", "-", 20);
      KeyInt(out, "OIL_PRODUCTION", "+", 10);
      break;
    // The cases 75 to 77 form a ring: 75 makes land units 5 percent cheaper and ships dearer, 76
    // does so for ships at the expense of aircraft, and 77 for aircraft at the expense of land
    // units.
    case 75:
      Lines(out, P{{"NAME_INFANTRY", C, "-5\\%"},
                   {"NAME_BERGSJAEGER", C, "-5\\%"},
                   {"NAME_MILITIA", C, "-5\\%"},
                   {"NAME_HEAVY_CRUISER", C, "+5\\%"},
                   {"NAME_LIGHT_CRUISER", C, "+5\\%"},
                   {"NAME_DESTROYER", C, "+5\\%"}});
      break;
    case 76:
      Lines(out, P{{"NAME_HEAVY_CRUISER", C, "-5\\%"},
                   {"NAME_LIGHT_CRUISER", C, "-5\\%"},
                   {"NAME_DESTROYER", C, "-5\\%"},
                   {"NAME_TACTICAL_BOMBER", C, "+5\\%"},
                   {"NAME_ESCORT", C, "+5\\%"}});
      break;
    case 77:
      Lines(out, P{{"NAME_TACTICAL_BOMBER", C, "-5\\%"},
                   {"NAME_ESCORT", C, "-5\\%"},
                   {"NAME_INFANTRY", C, "+5\\%"},
                   {"NAME_BERGSJAEGER", C, "+5\\%"},
                   {"NAME_MILITIA", C, "+5\\%"}});
      break;
    case 78:
      PoliticsText::Append(out, "- %s: %s\n", T("CG_NEED"), "+3\\%");
      KeyInt(out, "DISSENT_GROWTH", "-", 5);
      break;
    case 79:
      PoliticsText::Append(out, "- %s: %s\n", T("CG_NEED"), "-15\\%");
      KeyInt(out, "DISSENT_GROWTH", "+", 5);
      KeyInt(out, "MONEY_PRODUCTION", "-", 30);
      break;
    case 80:
      KeyInt(out, "MONEY_PRODUCTION", "+", 50);
      KeyInt(out, "DISSENT_GROWTH", "+", 10);
      KeyInt(out, "UNIT_COST", "+", 5);
      break;
    // A number without a case adds nothing, so the caller's text stays empty instead of failing.
    default: break;
  }
}

}  // namespace

// Tries the names in table order, ignoring case, and returns the index of the first entry with a
// match, so a spelling must not appear under two personalities. "crooked plutocrat" gives 56, just
// as "crooked kleptocrat" does, and "NA" gives 0.
int CMinister::FindPersonality(const char* name) {
  for (int p = 0; p <= LAST_PERSONALITY; ++p)
    for (const char* known : kPersonalities[p].names)
      if (name != nullptr && strcasecmp(name, known) == 0) return p;
  // There is no number for an unknown name: it ends in the assertion, as does null, which is shown
  // as an empty text. A new spelling in a minister table therefore has to be added to
  // kPersonalities as well.
  _AssertRelease("Unknown minister personality: %s", name ? name : "");
}

const char* CMinister::GetPersonalitySuffix(int personality) {
  return personality >= 0 && personality <= LAST_PERSONALITY ? kPersonalities[personality].suffix
                                                             : nullptr;
}

// The first spelling in the list is the one returned, so the order of the names matters here
// although it doesn't for FindPersonality. For 53 that is "undistinguished suite", not the second
// spelling.
const char* CMinister::GetPersonalityTableName(int personality) {
  return personality >= 0 && personality <= LAST_PERSONALITY
             ? *kPersonalities[personality].names.begin()
             : nullptr;
}

const char* CMinister::GetPersonalityName() const {
  // SetPersonality lets 81 through, one past the table, so the index is checked before use. The
  // caller gets null for it and has to be ready for that.
  if (m_Personality < 0 || m_Personality > LAST_PERSONALITY) return nullptr;
  const std::string key = std::string("NPERSONALITY_") + kPersonalities[m_Personality].suffix;
  return TextStrings.GetString(key.c_str());
}

const char* CMinister::GetPersonalityDesc() const {
  // Gives an empty text where GetPersonalityName gives null, so the result for a number outside
  // the table can go straight into a format.
  if (m_Personality < 0 || m_Personality > LAST_PERSONALITY) return "";
  const std::string key = std::string("DPERSONALITY_") + kPersonalities[m_Personality].suffix;
  return TextStrings.GetString(key.c_str());
}

const char* CMinister::GetPersonalityEffects() const {
  // Emptied first because Effects and CostList append; without this, a second call would repeat
  // the text of the first. It also makes the pointer from an earlier call unfit for further use.
  m_Effects.clear();
  // This test comes before those of the personality, so a minister without a known country gets an
  // empty text and not null, even with the personality 81.
  if (CVXCountry::Get(m_Country) == nullptr) return m_Effects.c_str();
  if (IsForeignMinisterPersonality(m_Personality)) {
    CostList(m_Effects, m_Personality);
    return m_Effects.c_str();
  }
  // Null tells GetPersonalityFullDesc that there is nothing to describe, while the empty text for
  // 0 means a minister without a trait.
  if (m_Personality > LAST_PERSONALITY) return nullptr;
  if (m_Personality == 0) return m_Effects.c_str();
  // The one text here that doesn't go through m_Effects; it comes straight from the text table.
  // The key is the same one GetPersonalityDesc builds for 53, so the full description holds this
  // text twice.
  if (m_Personality == 53) return TextStrings.GetString("DPERSONALITY_UNDISTINGUISHED_SUIT");
  Effects(m_Effects, m_Personality);
  return m_Effects.c_str();
}

const char* CMinister::GetPersonalityFullDesc() const {
  // A buffer of its own is needed, because effects may point into m_Effects while the full text is
  // put together. The result stays valid until the next call for the same minister.
  m_FullDesc.clear();
  const char* effects = GetPersonalityEffects();
  if (m_Personality == 0) return m_FullDesc.c_str();
  // A personality without texts (81) shows nothing rather than half a description.
  if (effects == nullptr) return m_FullDesc.c_str();
  // The description and the effects are parted by a line that holds a single space.
  PoliticsText::Append(m_FullDesc, "%s\n \n%s", GetPersonalityDesc(), effects);
  return m_FullDesc.c_str();
}

// Tells under which condition CostList should ask for a bonus: 1 for a target of another
// alignment, 2 for a small target, 3 for none. Personality 1 gets 1 for actions it has no bonus
// for as well, which does no harm since CostList drops those at 0.
int CMinister::GetSpecialCondition(int personality, int action) {
  if (personality == 1) return 1;
  if (personality == 4 && (action == 5 || action == 16)) return 2;
  return 3;
}

// The result is a share to be added to the normal cost: -0.5 halves it, -1 makes the action free
// and 1 doubles it. With p 3 and action 5 the 0.333 turns a cost of 10 into 13.33, shown as 13.
float CMinister::GetDiploBonus(int p, int action, bool same, bool small) {
  // These two change the cost of every action, so they stand before the limit on the action
  // number; below it, the actions 24 and 25 would lose the bonus.
  if (p == 64) return 0.1f;
  if (p == 69) return 0.2f;
  if (action > 23) return 0.0f;
  switch (action) {
    case 1:
    case 2:
    case 3:
    case 13:
      // Personality 5 gets the half price with whichever target, personality 1 just with one of
      // another alignment.
      if (p == 5) return -0.5f;
      if (p == 1 && !same) return -0.5f;
      return 0.0f;
    case 4: return p == 5 ? -0.4f : 0.0f;
    case 5:
      if (p == 3) return 0.333f;
      // Personality 4 gets this whatever the size of the target, although GetSpecialCondition
      // gives 2 for this action too.
      if (p == 2 || p == 4) return -0.333f;
      return 0.0f;
    case 6:
      if (p == 7) return -0.333f;
      if (p == 73) return -0.1f;
      return 0.0f;
    case 7: return p == 6 ? -0.5f : 0.0f;
    case 8:
    case 9: return p == 3 ? -1.0f : 0.0f;
    case 10: return p == 6 ? -0.3333f : 0.0f;
    case 14: return p == 4 ? 0.5f : 0.0f;
    case 15: return p == 7 ? 1.0f : 0.0f;
    // The one action for which small makes a difference; with a larger target personality 4 pays
    // the normal cost.
    case 16: return p == 4 && small ? -0.3333f : 0.0f;
    case 17:
    case 20:
      // The two personalities are opposites here: 2 pays a quarter of the cost with a target of
      // the same alignment, 1 with a target of another. For a given target just one of them has
      // the bonus.
      if (p == 2 && same) return -0.75f;
      if (p == 1 && !same) return -0.75f;
      return 0.0f;
    case 23:
      if (p == 3) return -1.0f;
      if (p == 1 && !same) return -1.0f;
      return 0.0f;
    // Covers the actions 0, 11, 12, 18, 19, 21 and 22, which no personality but 64 and 69 changes,
    // as well as negative numbers.
    default: return 0.0f;
  }
}
