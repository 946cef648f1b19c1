// The construction block's reader and writer.
#include "ai/ConstructionPrefs.h"

#include "ai/PreferenceStatements.h"
#include "ai/Preferences.h"
#include "script/Keywords.h"
#include "script/Parser.h"

// Reads one key and its value per pass and stores it straight in the member, so there is no
// rollback: fields set before a stop keep their new values, and a key the block leaves out keeps
// what the member held before the call. When a single-value key appears twice, the later one wins.
int VLTConstructionPrefs::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& value = parser.GetValue();
    const bool braced = value.type == TOK_LBRACE;
    auto whole = [&](int32_t& field) { field = parser.ValueInt(); };
    // The value must be a token FindCMType knows how to map; GetScript writes modes through
    // GetCMToken, so a new mode has to be known to both.
    auto mode = [&](VLTConstructionMode& field) { field = CVXPreferences::FindCMType(value); };
    // A province list given twice holds both lists.
    auto provinces = [&](CList<int>& list) {
      // A value that doesn't open with a brace is passed over: the list stays as it was and
      // reading goes on. Only a braced list that fails to parse stops the block.
      if (braced && parser.ParseListValues(list) != PARSE_DONE) return false;
      return true;
    };
    bool more = true;
    switch (parser.GetKey().type) {
      case KW_MAX_FACTOR: m_MaxFactor = parser.ValueFloat(); break;
      case KW_TRANSPORTS: whole(m_Transports); break;
      case KW_ESCORTS: whole(m_Escorts); break;
      case KW_AA_BATTERIES: mode(m_AAMode); break;
      case KW_MAX_AA_LEVEL: whole(m_MaxAALevel); break;
      case KW_AA_PROVS: more = provinces(m_AAProvs); break;
      case KW_COASTAL_FORT: mode(m_CoastalFortMode); break;
      case KW_MAX_COASTAL_LEVEL: whole(m_MaxCoastalLevel); break;
      case KW_COASTAL_FORT_PROVS: more = provinces(m_CoastalFortProvs); break;
      case KW_RADAR_STATION: mode(m_RadarMode); break;
      case KW_MAX_RADAR: whole(m_MaxRadar); break;
      case KW_RADAR_PROVS: more = provinces(m_RadarProvs); break;
      case KW_AIR_BASE: mode(m_AirBaseMode); break;
      case KW_MAX_AIR_BASE: whole(m_MaxAirBase); break;
      case KW_AIR_BASE_PROVS: more = provinces(m_AirBaseProvs); break;
      case KW_NAVAL_BASE: mode(m_NavalBaseMode); break;
      case KW_MAX_NAVAL_BASE: whole(m_MaxNavalBase); break;
      case KW_NAVAL_BASE_PROVS: more = provinces(m_NavalBaseProvs); break;
      case KW_NUCLEAR_REACTOR: mode(m_NuclearMode); break;
      case KW_MAX_NUCLEAR: whole(m_MaxNuclear); break;
      case KW_NUCLEAR_REACTOR_PROV: whole(m_NuclearProv); break;
      case KW_ROCKET_TEST: mode(m_RocketMode); break;
      case KW_MAX_ROCKET: whole(m_MaxRocket); break;
      case KW_ROCKET_TEST_PROV: whole(m_RocketProv); break;
      case KW_LAND_FORT: mode(m_LandFortMode); break;
      case KW_FORT_BORDERS:
        // Cleared before the brace check, so a later entry replaces the earlier one, unlike the
        // province lists: {A B} then {C} leaves C alone, while provinces {1 2} then {3} give 1, 2,
        // 3. A value without a brace leaves the list empty.
        m_FortBorders.RemoveAll();
        if (braced && parser.ParseCountryListValues(m_FortBorders) != PARSE_DONE) more = false;
        break;
      case KW_MAX_LAND_LEVEL: whole(m_MaxLandLevel); break;
      case KW_FORT_PROVS: more = provinces(m_FortProvs); break;
      // Any value other than yes, a number included, reads as false.
      case KW_IC_AT_WAR: m_ICAtWar = value.type == KW_YES; break;
      case KW_FORCE_IC_UNTIL: whole(m_ForceICUntil); break;
      case KW_IC_END_YEAR: whole(m_ICEndYear); break;
      case KW_IC_PROVS: more = provinces(m_ICProvs); break;
      default: parser.ParseError("unknown lhs in construction prefs");
    }
    // Reached with false after a list failed to parse. The result is 0 just as at the end of the
    // block, so the return value doesn't tell the two apart.
    if (!more) return 0;
  }
}

// Builds a newly allocated list of key and value pairs, which the caller receives as a raw
// pointer. Values are written even when unchanged or empty, apart from the two single provinces.
// ParseFields picks fields by key, so the order here, which differs from its switch, doesn't
// matter for reading back.
CLScript* VLTConstructionPrefs::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  auto whole = [&](CVXTokenType key, int32_t value) { add(key, new CLInteger(value)); };
  auto mode = [&](CVXTokenType key, VLTConstructionMode value) {
    add(key, new CLIdentifier(CVXPreferences::GetCMToken(value)));
  };
  add(KW_MAX_FACTOR, new CLFloat(m_MaxFactor));
  whole(KW_TRANSPORTS, m_Transports);
  whole(KW_ESCORTS, m_Escorts);
  mode(KW_AA_BATTERIES, m_AAMode);
  whole(KW_MAX_AA_LEVEL, m_MaxAALevel);
  add(KW_AA_PROVS, NumberList(m_AAProvs));
  mode(KW_COASTAL_FORT, m_CoastalFortMode);
  whole(KW_MAX_COASTAL_LEVEL, m_MaxCoastalLevel);
  add(KW_COASTAL_FORT_PROVS, NumberList(m_CoastalFortProvs));
  mode(KW_RADAR_STATION, m_RadarMode);
  whole(KW_MAX_RADAR, m_MaxRadar);
  add(KW_RADAR_PROVS, NumberList(m_RadarProvs));
  mode(KW_AIR_BASE, m_AirBaseMode);
  whole(KW_MAX_AIR_BASE, m_MaxAirBase);
  add(KW_AIR_BASE_PROVS, NumberList(m_AirBaseProvs));
  mode(KW_NAVAL_BASE, m_NavalBaseMode);
  whole(KW_MAX_NAVAL_BASE, m_MaxNavalBase);
  add(KW_NAVAL_BASE_PROVS, NumberList(m_NavalBaseProvs));
  mode(KW_LAND_FORT, m_LandFortMode);
  whole(KW_MAX_LAND_LEVEL, m_MaxLandLevel);
  add(KW_FORT_BORDERS, CountryList(m_FortBorders));
  add(KW_FORT_PROVS, NumberList(m_FortProvs));
  mode(KW_NUCLEAR_REACTOR, m_NuclearMode);
  whole(KW_MAX_NUCLEAR, m_MaxNuclear);
  // Zero or less means no province is set, and the key is left out: 0 writes nothing, 412 writes
  // the key with 412. Reading such a block back leaves the member untouched, so it relies on the
  // value held beforehand.
  if (m_NuclearProv > 0) whole(KW_NUCLEAR_REACTOR_PROV, m_NuclearProv);
  mode(KW_ROCKET_TEST, m_RocketMode);
  whole(KW_MAX_ROCKET, m_MaxRocket);
  if (m_RocketProv > 0) whole(KW_ROCKET_TEST_PROV, m_RocketProv);
  add(KW_IC_AT_WAR, new CLBool(m_ICAtWar));
  whole(KW_FORCE_IC_UNTIL, m_ForceICUntil);
  whole(KW_IC_END_YEAR, m_ICEndYear);
  add(KW_IC_PROVS, NumberList(m_ICProvs));
  return list;
}
