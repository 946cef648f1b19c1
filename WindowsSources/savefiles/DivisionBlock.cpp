// The block of a division, ship or air wing: the part every kind writes, then the kind's combat
// values. A scenario's block names a type and model and the division is built from the model; a
// saved game's block carries every value and is taken as it stands.
#include <cstdio>

#include "WindowsCompat/Logging.h"
#include "core/Text.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "military/Division.h"
#include "politics/DomesticPolicy.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Turns a division into a script tree and fills one from parsed statements, with one table of
// float keys per kind serving both directions. DivisionScript appends the shared statements in a
// fixed order, then the kind's table. ReadDivisionBlock looks each key up in that table first and
// in its switch second, then does the work that has to wait for the whole block: model values, a
// remembered brigade, the experience floor and a new id. The division handed in must already be of
// its final kind, since the kind selects the table and the cast.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Highest province number accepted, inclusive: 2607 is kept, 2608 becomes 0.
constexpr int kLastProvince = 2607;

// A kind's float statements, in the order written.
template <class Div>
struct SValueKey {
  // The pairing of keyword and member pointer lets one loop write or find a field without a case
  // for each. An entry added to a table is both written and read from then on.
  CVXTokenType key;
  float Div::*member;
};

// Each kind has its own table because the same keyword, such as KW_AIRDEFENCE, names a member of a
// different class in each.
constexpr SValueKey<CLandDivision> kLandKeys[] = {
    {KW_MAXSPEED, &CLandDivision::maxspeed},
    {KW_SUPPLYCONSUMPTION, &CLandDivision::supplyconsumption},
    {KW_FUELCONSUMPTION, &CLandDivision::fuelconsumption},
    {KW_DEFENSIVENESS, &CLandDivision::defensiveness},
    {KW_TOUGHNESS, &CLandDivision::toughness},
    {KW_SOFTNESS, &CLandDivision::softness},
    {KW_SUPPRESSION, &CLandDivision::suppression},
    {KW_AIRDEFENCE, &CLandDivision::airdefence},
    {KW_SOFTATTACK, &CLandDivision::softattack},
    {KW_HARDATTACK, &CLandDivision::hardattack},
    {KW_TRANSPORTWEIGHT, &CLandDivision::transportweight},
    {KW_AIRATTACK, &CLandDivision::airattack},
    {KW_SPEED_CAP_ART, &CLandDivision::speed_cap_art},
    {KW_SPEED_CAP_ENG, &CLandDivision::speed_cap_eng},
    {KW_SPEED_CAP_AA, &CLandDivision::speed_cap_aa},
    {KW_SPEED_CAP_AT, &CLandDivision::speed_cap_at}};

constexpr SValueKey<CNavalDivision> kNavalKeys[] = {
    {KW_MAXSPEED, &CNavalDivision::maxspeed},
    {KW_SUPPLYCONSUMPTION, &CNavalDivision::supplyconsumption},
    {KW_FUELCONSUMPTION, &CNavalDivision::fuelconsumption},
    {KW_SURFACEDETECTIONCAPABILITY, &CNavalDivision::surfacedetectioncapability},
    {KW_AIRDETECTIONCAPABILITY, &CNavalDivision::airdetectioncapability},
    {KW_SUBDETECTIONCAPABILITY, &CNavalDivision::subdetectioncapability},
    {KW_VISIBILITY, &CNavalDivision::visibility},
    {KW_SEADEFENCE, &CNavalDivision::seadefence},
    {KW_AIRDEFENCE, &CNavalDivision::airdefence},
    {KW_SEAATTACK, &CNavalDivision::seaattack},
    {KW_SUBATTACK, &CNavalDivision::subattack},
    {KW_SHOREBOMBARDMENT, &CNavalDivision::shorebombardment},
    {KW_AIRATTACK, &CNavalDivision::airattack},
    {KW_TRANSPORTCAPABILITY, &CNavalDivision::transportcapability},
    {KW_RANGE, &CNavalDivision::range},
    {KW_DISTANCE, &CNavalDivision::distance},
    {KW_TRAVELLED, &CNavalDivision::travelled}};

constexpr SValueKey<CAirDivision> kAirKeys[] = {
    {KW_MAXSPEED, &CAirDivision::maxspeed},
    {KW_SUPPLYCONSUMPTION, &CAirDivision::supplyconsumption},
    {KW_FUELCONSUMPTION, &CAirDivision::fuelconsumption},
    {KW_SURFACEDETECTIONCAPABILITY, &CAirDivision::surfacedetectioncapability},
    {KW_AIRDETECTIONCAPABILITY, &CAirDivision::airdetectioncapability},
    {KW_SURFACEDEFENCE, &CAirDivision::surfacedefence},
    {KW_AIRDEFENCE, &CAirDivision::airdefence},
    {KW_AIRATTACK, &CAirDivision::airattack},
    {KW_STRATEGICATTACK, &CAirDivision::strategicattack},
    {KW_SOFTATTACK, &CAirDivision::softattack},
    {KW_HARDATTACK, &CAirDivision::hardattack},
    {KW_TRANSPORTCAPABILITY, &CAirDivision::transportcapability},
    {KW_NAVALATTACK, &CAirDivision::navalattack},
    {KW_RANGE, &CAirDivision::range}};

// Writes every entry, zeros included, so a saved block states all the floats of its kind and none
// has to be worked out again from the model.
template <class Div, size_t N>
void AppendValues(const Div& division, const SValueKey<Div> (&keys)[N], CLSList* list) {
  for (const auto& entry : keys)
    list->Append(new CLSymbol(entry.key, new CLFloat(division.*entry.member)));
}

// The kind's float field of the key, null for a key of no float of the kind.
template <class Div, size_t N>
float* FindValue(Div& division, const SValueKey<Div> (&keys)[N], uint32_t key) {
  // A linear search that returns the first match, so a key should stand only once in a table.
  for (const auto& entry : keys)
    if (entry.key == key) return &(division.*entry.member);
  return nullptr;
}

// A key of another kind gives null here. KW_SEAATTACK in a land division's block, for instance,
// finds nothing, matches no case of the switch either and ends as a parse error.
float* KindValue(CDivision& division, uint32_t key) {
  if (division.IsLand()) return FindValue(static_cast<CLandDivision&>(division), kLandKeys, key);
  if (division.IsNaval()) return FindValue(static_cast<CNavalDivision&>(division), kNavalKeys, key);
  return FindValue(static_cast<CAirDivision&>(division), kAirKeys, key);
}

// The parser must have just read a statement whose value is "{". The fields go into a local id
// that starts as NOID, so the target changes only after the block has parsed, and nothing of its
// former value mixes with the new one.
void ReadId(CVXParser& parser, CVXID& id) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No left curly");
  CVXID read = NOID;
  if (read.ParseFields(parser) == PARSE_MALFORMED) parser.ParseError("Division : bad id block");
  id = read;
}

// A province number of the block: outside the map it is taken as none.
int32_t ProvinceNumber(const CToken& value, const char* what) {
  const int number = ScriptAtoi(value.text);
  if (number >= 0 && number <= kLastProvince) return number;
  gLog.warn("division %s %d is no province; taken as none", what, number);
  return 0;
}

// The model's values for a division of a scenario, or a saved air wing.
void SetUpFromModel(CDivision& division, int model) {
  // Both the type and the model number select the template, so the caller sets them first.
  CDivisionTemplate* templ = gGlobal.FindDivisionTemplate(division.type, model);
  if (templ == nullptr) {
    // A missing template is only warned about, and reading goes on. The name may be null, which %s
    // must not be given.
    gLog.warn("division \"%s\": type %d has no model %d; its values stay as read",
              division.GetName() ? division.GetName() : "", division.type, model);
    return;
  }
  division.Init(templ);
}

// A scenario's division is at least as experienced as its country's policy makes recruits.
void RaiseToPolicyExperience(CDivision& division) {
  const CVXCountry* owner = division.GetCountry();
  if (owner == nullptr || owner->m_pDomesticPolicy == nullptr) return;
  // The modifier is a factor around 1: 1.25 gives a floor of 25, while 0.75 gives -25, which is
  // raised to 0. The division's own experience is replaced only when it is lower.
  float floor = (owner->m_pDomesticPolicy->GetManpowerExpMod() - 1.0f) * 100.0f;
  if (floor < 0.0f) floor = 0.0f;
  if (floor > division.experience) division.experience = floor;
}

}  // namespace

// Also starts the leader's block, so a change here alters both formats. A null name is written as
// an empty string, which keeps the statement present.
CLSList* IdentifiedBlock(const CVXID& id, const char* name) {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, id.GetScript()));
  list->Append(new CLSymbol(KW_NAME, new CLString(name ? name : "")));
  return list;
}

// Values that equal "none" or their usual default are mostly left out; the reader then leaves the
// field as the fresh division had it. The order matters to the reader: the brigade model has to
// stand before the brigade's kind, and model and type before an air wing's floats.
CLScript* DivisionScript(const CDivision& division) {
  CLSList* list = IdentifiedBlock(division.GetID(), division.GetName());
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  add(KW_MODEL, new CLInteger(division.model));
  add(KW_BRIGADE_MODEL, new CLInteger(division.brigade_model));
  // DIV_NONE marks a free brigade, which has no type keyword to write.
  if (division.type != DIV_NONE)
    add(KW_TYPE, new CLIdentifier(static_cast<CVXTokenType>(CDivision::GetToken(division.type))));
  if (division.extra != EXTRA_NONE)
    add(KW_EXTRA, new CLIdentifier(static_cast<CVXTokenType>(CDivision::GetToken(division.extra))));
  if (division.location > 0) add(KW_LOCATION, new CLInteger(division.location));
  if (division.reinforcing > 0) add(KW_REINFORCING, new CLInteger(division.reinforcing));
  if (division.date.GetHours() > 0) add(KW_DATE, division.date.GetScript());
  add(KW_STRENGTH, new CLFloat(division.strength));
  // 100 is the usual maximum and goes unwritten; 80, for example, is written.
  if (division.max_strength != 100.0f) add(KW_MAX_STRENGTH, new CLFloat(division.max_strength));
  // The lookup only decides whether to write; what goes into the block is the stored id.
  if (division.GetLastTarget() != nullptr) add(KW_TARGET, division.target.GetScript());
  if (division.GetSunkBy() != nullptr) add(KW_SUNK, division.sunk.GetScript());
  // The country is written as its tag and turned back into a number by TagToID on reading. Number
  // 0 means no country.
  if (division.country != 0) add(KW_COUNTRY, new CLString(CCountryDB::IDToTag(division.country)));
  if (division.dormant) add(KW_DORMANT, new CLBool(true));
  if (division.locked) add(KW_LOCKED, new CLBool(true));
  // A date equal to the current one or earlier has run out and is not saved.
  if (division.offensive > CVXGame::GetCurrentDate())
    add(KW_OFFENSIVE, division.offensive.GetScript());
  add(KW_ORGANISATION, new CLFloat(division.organisation));
  add(KW_MORALE, new CLFloat(division.morale));
  add(KW_EXPERIENCE, new CLFloat(division.experience));
  add(KW_DEFAULTORGANISATION, new CLFloat(division.defaultorganisation));
  if (division.div_upgr_progress > 0.0f)
    add(KW_DIV_UPGR_PROGRESS, new CLFloat(division.div_upgr_progress));
  if (division.brig_upgr_progress > 0.0f)
    add(KW_BRIG_UPGR_PROGRESS, new CLFloat(division.brig_upgr_progress));
  if (division.redep_target > 0) add(KW_REDEP_TARGET, new CLInteger(division.redep_target));
  if (division.redep_unit_leader != NOID)
    add(KW_REDEP_UNIT_LEADER, division.redep_unit_leader.GetScript());
  const char* unitName = division.GetRedepUnitName();
  if (unitName != nullptr && unitName[0] != '\0') add(KW_REDEP_UNIT_NAME, new CLString(unitName));

  if (division.IsLand()) {
    AppendValues(static_cast<const CLandDivision&>(division), kLandKeys, list);
  } else if (division.IsNaval()) {
    AppendValues(static_cast<const CNavalDivision&>(division), kNavalKeys, list);
  } else if (division.IsAir()) {
    const auto& air = static_cast<const CAirDivision&>(division);
    AppendValues(air, kAirKeys, list);
    if (air.nuke != 0) add(KW_NUKE, new CLBool(true));
  }
  return list;
}

// Reads up to the closing brace and returns 0. The read flags record which statements appeared,
// because a value that was stated and one that was left out are treated differently after the
// loop.
int ReadDivisionBlock(CDivision& division, CVXParser& parser) {
  const bool saved = ReadingSavedGame();
  const bool air = division.IsAir();
  bool idRead = false;
  bool strengthRead = false;
  bool experienceRead = false;
  bool modelRead = false;
  bool typeRead = false;
  bool remembered = false;
  VLTDivisionExtra rememberedKind = EXTRA_NONE;

  for (;;) {
    // The end of the file ends the block as its "}" would.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) break;
    // The key is needed again after the switch, when a nested block may already have been read
    // through the same parser.
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    // A number is taken only by the field that needs it, finite and within what it holds.
    auto fraction = [&] { return parser.ValueFloat(); };
    // Tried before the switch, so a key in the kind's table never reaches a case below.
    if (float* field = KindValue(division, key)) {
      *field = fraction();
      continue;
    }
    switch (key) {
      case KW_ID: {
        CVXID id = NOID;
        ReadId(parser, id);
        // An empty id is no id: the division is given a new one after the block.
        if (id == NOID) break;
        // Setting idRead prevents the Create call after the loop from giving another id.
        division.Create(DynamicID(id));
        idRead = true;
        break;
      }
      case KW_NAME:
        if (value.type == TOK_STRING) division.SetName(value.text);
        break;
      case KW_MODEL:
        division.model = parser.ValueInt(0, MODEL_NUMBER_MOST);
        modelRead = true;
        break;
      case KW_BRIGADE_MODEL: division.brigade_model = parser.ValueInt(0, MODEL_NUMBER_MOST); break;
      case KW_TYPE:
        division.SetType(CDivision::FindType(value));
        typeRead = true;
        break;
      case KW_EXTRA: {
        const VLTDivisionExtra kind = CDivision::FindExtra(value);
        // A saved game attaches the brigade at once, with the brigade model read so far. A
        // scenario may state the two in either order, so there the kind waits until the block has
        // ended.
        if (saved) {
          division.AddExtra(kind, division.brigade_model);
        } else {
          rememberedKind = kind;
          remembered = true;
        }
        break;
      }
      case KW_LOCATION: division.location = ProvinceNumber(value, "location"); break;
      case KW_REINFORCING: division.reinforcing = parser.ValueInt(); break;
      case KW_REDEP_TARGET:
        division.redep_target = ProvinceNumber(value, "redeployment target");
        break;
      case KW_DATE:
        if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
        division.date.ParseFields(parser);
        break;
      case KW_STRENGTH:
        division.strength = fraction();
        // Only land divisions are capped here: with a maximum of 100, a strength of 130 becomes
        // 100, while a ship or air wing keeps 130.
        if (division.IsLand() && division.strength > division.max_strength)
          division.strength = division.max_strength;
        strengthRead = true;
        break;
      case KW_MAX_STRENGTH:
        division.max_strength = fraction();
        // Without a strength so far, the division is taken as full: a maximum of 80 alone gives
        // strength 80. A strength of 90 read earlier is cut to 80, and one of 60 stays.
        if (!strengthRead || division.strength > division.max_strength)
          division.strength = division.max_strength;
        break;
      case KW_TARGET: ReadId(parser, division.target); break;
      case KW_SUNK: ReadId(parser, division.sunk); break;
      case KW_REDEP_UNIT_LEADER: ReadId(parser, division.redep_unit_leader); break;
      case KW_COUNTRY: division.country = CCountryDB::TagToID(value.text); break;
      case KW_DORMANT: division.dormant = value.type == KW_YES; break;
      // Every kind takes the lock flag, since every kind writes it.
      case KW_LOCKED: division.locked = value.type == KW_YES; break;
      case KW_ORGANISATION: division.organisation = fraction(); break;
      case KW_MORALE: division.morale = fraction(); break;
      case KW_DEFAULTORGANISATION: division.defaultorganisation = fraction(); break;
      case KW_DIV_UPGR_PROGRESS: division.div_upgr_progress = fraction(); break;
      case KW_BRIG_UPGR_PROGRESS: division.brig_upgr_progress = fraction(); break;
      case KW_EXPERIENCE: {
        const float experience = fraction();
        division.experience = experience < 0.0f ? 0.0f : experience;
        // Set even for a stated 0, so that the policy floor does not override an explicit value.
        experienceRead = true;
        break;
      }
      case KW_REDEP_UNIT_NAME:
        if (value.type == TOK_STRING) division.SetRedepUnitName(value.text);
        break;
      case KW_OFFENSIVE:
        if (!division.IsLand()) parser.ParseError("Unknown ");
        if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
        division.offensive.ParseFields(parser);
        break;
      // Accepted for ships so that such blocks still load, but the value is not stored.
      case KW_AIRCRAFT_CAPACITY:
      case KW_AIRCRAFTCAPACITY:
        if (!division.IsNaval()) parser.ParseError("Unknown ");
        break;
      case KW_NUKE:
        if (!air) parser.ParseError("Unknown ");
        static_cast<CAirDivision&>(division).nuke = value.type == KW_YES ? 1 : 0;
        break;
      default: parser.ParseError("Unknown ");
    }
    // An air wing takes its model's values as soon as it knows type and model, so that the
    // statements after them override them.
    if (air && (key == KW_MODEL || key == KW_TYPE) && modelRead && typeRead &&
        division.type < DIV_NONE)
      SetUpFromModel(division, division.model);
  }

  // Land divisions and ships of a scenario take their model's values once the block has ended,
  // whatever the order of type and model. In a saved game this is skipped, and the values read
  // stand.
  if (!air && !saved) {
    if (division.type < DIV_NONE) SetUpFromModel(division, division.model);
    // A free brigade (no type) keeps its kind as well.
    if (remembered) division.AddExtra(rememberedKind, division.brigade_model);
  } else if (air && !modelRead) {
    // A wing whose block states no model is set up as model 0. DivisionScript always writes a
    // model, so its blocks do not come this way.
    if (division.type < DIV_NONE) SetUpFromModel(division, 0);
    if (remembered) division.AddExtra(rememberedKind, division.brigade_model);
  }
  // Runs after the model's values are in, and only for a scenario block without an experience
  // statement.
  if (!saved && !experienceRead) RaiseToPolicyExperience(division);
  // Covers both a block without an id and one whose id was empty.
  if (!idRead) division.Create();
  return 0;
}
