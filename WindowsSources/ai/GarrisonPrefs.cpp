// The garrison block's reader and writer.
#include "ai/GarrisonPrefs.h"

#include "ai/PreferenceStatements.h"
#include "script/Keywords.h"
#include "script/Parser.h"

namespace {

// A province id the garrison lists take.
bool IsListedProvince(int id) { return id >= 1 && id <= 2607; }

}  // namespace

// The three lists own the records that ParseFields allocates, so each record is deleted along with
// its entry. m_Ignore holds plain numbers with nothing to delete, and the destructor empties it
// separately.
void CVXGarrisonPrefs::Cleanup() {
  DeleteRecords(m_CountryPriorities);
  DeleteRecords(m_ProvincePriorities);
  DeleteRecords(m_AreaMultipliers);
}

// Statements are stored as they are met, in any order: a repeated number overwrites the earlier
// one, and a key that never appears leaves its field as it was. Any result but a statement ends
// the block.
int CVXGarrisonPrefs::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    // Read here, before a nested reader moves the parser on to other tokens.
    const bool braced = parser.GetValue().type == TOK_LBRACE;
    auto whole = [&](int32_t& field) { field = parser.ValueInt(); };
    auto fraction = [&](float& field) { field = parser.ValueFloat(); };
    bool more = true;
    switch (parser.GetKey().type) {
      case KW_DEFEND_OVERSEAS_BEACHES:
        // Any word but yes gives false.
        m_bDefendOverseasBeaches = parser.GetValue().type == KW_YES;
        break;
      case KW_KEY_POINT_PRIO_MULT: fraction(m_fKeyPointPrioMult); break;
      case KW_REVOLT_RISK_MULT: fraction(m_fRevoltRiskMult); break;
      case KW_RESERVES: whole(m_nReserves); break;
      case KW_BEACH: whole(m_nBeach); break;
      case KW_CAPITAL: whole(m_nCapital); break;
      case KW_HUMAN_BORDER: whole(m_nHumanBorder); break;
      case KW_WAR_TARGET: whole(m_nWarTarget); break;
      case KW_OPPOSING_ALLIANCE: whole(m_nOpposingAlliance); break;
      case KW_CLAIM_THREAT: whole(m_nClaimThreat); break;
      case KW_UNSTABLE_BORDER: whole(m_nUnstableBorder); break;
      case KW_WAR_ZONE_ODDS: fraction(m_fWarZoneOdds); break;
      case KW_HOME_MULTIPLIER: fraction(m_fHomeMultiplier); break;
      case KW_OVERSEAS_MULTIPLIER: fraction(m_fOverseasMultiplier); break;
      case KW_HOME_PEACE_CAP: whole(m_nHomePeaceCap); break;
      case KW_IGNORE:
        // Emptied before the brace test, so a later statement replaces the earlier list and a
        // value without a brace leaves it empty.
        m_Ignore.RemoveAll();
        if (braced) more = parser.ParseListValues(m_Ignore) == PARSE_DONE;
        break;
      case KW_COUNTRY_PRIORITIES:
        DeleteRecords(m_CountryPriorities);
        if (braced)
          more = ReadInnerStatements(parser, [&] {
            // A tag that yields 0 is dropped. Repeated tags are not merged: each gets its own
            // record, in reading order.
            const int country = CCountryDB::TagToID(parser.GetKey().text);
            if (country != 0)
              m_CountryPriorities.AddTail(new VLTCountryValue{country, parser.ValueInt()});
          });
        break;
      case KW_PROVINCE_PRIORITIES:
        DeleteRecords(m_ProvincePriorities);
        if (braced)
          more = ReadInnerStatements(parser, [&] {
            // The key's text is turned into the id. 2607 is kept, while 0 and 2608 are passed over
            // without ending the block.
            const int id = ScriptAtoi(parser.GetKey().text);
            if (IsListedProvince(id))
              m_ProvincePriorities.AddTail(new VLTProvinceValue{id, parser.ValueInt()});
          });
        break;
      case KW_AREA_MULTIPLIER:
        DeleteRecords(m_AreaMultipliers);
        if (braced)
          more = ReadInnerStatements(parser, [&] {
            const int id = ScriptAtoi(parser.GetKey().text);
            if (IsListedProvince(id))
              m_AreaMultipliers.AddTail(new VLTProvinceFloat{id, parser.ValueFloat()});
          });
        break;
      default: parser.ParseError("unknown lhs in garrisonprefs");
    }
    // A nested reader that stopped early ends the whole block; records already added stay, and the
    // result is 0 as on a normal end.
    if (!more) return 0;
  }
}

// Each call builds a new tree. Fields are written even at their defaults, and the lists even when
// empty, so a key added to ParseFields needs its line here too or its value is lost on writing.
CLScript* CVXGarrisonPrefs::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  auto whole = [&](CVXTokenType key, int32_t value) { add(key, new CLInteger(value)); };
  auto fraction = [&](CVXTokenType key, float value) { add(key, new CLFloat(value)); };
  add(KW_DEFEND_OVERSEAS_BEACHES, new CLBool(m_bDefendOverseasBeaches));
  fraction(KW_KEY_POINT_PRIO_MULT, m_fKeyPointPrioMult);
  fraction(KW_REVOLT_RISK_MULT, m_fRevoltRiskMult);
  whole(KW_BEACH, m_nBeach);
  whole(KW_RESERVES, m_nReserves);
  whole(KW_CAPITAL, m_nCapital);
  whole(KW_HUMAN_BORDER, m_nHumanBorder);
  whole(KW_WAR_TARGET, m_nWarTarget);
  whole(KW_OPPOSING_ALLIANCE, m_nOpposingAlliance);
  whole(KW_CLAIM_THREAT, m_nClaimThreat);
  whole(KW_UNSTABLE_BORDER, m_nUnstableBorder);
  fraction(KW_WAR_ZONE_ODDS, m_fWarZoneOdds);
  fraction(KW_HOME_MULTIPLIER, m_fHomeMultiplier);
  fraction(KW_OVERSEAS_MULTIPLIER, m_fOverseasMultiplier);
  whole(KW_HOME_PEACE_CAP, m_nHomePeaceCap);
  add(KW_COUNTRY_PRIORITIES, CountryValues(m_CountryPriorities));
  add(KW_PROVINCE_PRIORITIES, NumberValues(m_ProvincePriorities));
  // Built by hand because the values are fractions. Province 12 with 1.5 becomes the key 12 with
  // the value 1.5, which ParseFields turns back into an id from the key's text.
  CLSList* areas = new CLSList;
  for (auto it = m_AreaMultipliers.Head(); !it.IsNone(); it = it.Next()) {
    char word[16];
    std::snprintf(word, sizeof word, "%d", it.Get()->province);
    areas->Append(new CLSymbol(new CLIdentifier(word), new CLFloat(it.Get()->value)));
  }
  add(KW_AREA_MULTIPLIER, areas);
  add(KW_IGNORE, NumberList(m_Ignore));
  return list;
}
