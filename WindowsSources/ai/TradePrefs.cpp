// The trade block: its defaults, its reader and its writer.
#include "ai/TradePrefs.h"

#include "ai/PreferenceStatements.h"
#include "script/Keywords.h"

namespace {

// The resource keys, by resource.
constexpr CVXTokenType kResourceKeys[RESOURCE_COUNT] = {
    KW_OIL, KW_ENERGY, KW_METAL, KW_RARE_MATERIALS, KW_MONEY, KW_SUPPLIES};

}  // namespace

CVXTradePrefs::CVXTradePrefs() {
  // -1 marks a resource value as not set; GetScript compares against exactly this number to decide
  // what to write.
  for (float& value : m_ResourceValues) value = -1.0f;
}

// Resource values and the deal threshold keep their settings here; only the two lists are emptied.
void CVXTradePrefs::Cleanup() {
  m_Embargo.RemoveAll();
  DeleteRecords(m_Favored);
}

int CVXTradePrefs::GetFavoredVal(int country) const {
  return FirstValue(m_Favored,
                    [country](const VLTCountryValue& r) { return r.country == country; });
}

int CVXTradePrefs::ParseFields(CVXParser& parser) {
  ReadBlockStatements(parser, [&] {
    const CVXTokenType key = parser.GetKey().type;
    const bool braced = parser.GetValue().type == TOK_LBRACE;
    if (key == KW_EMBARGO) {
      m_Embargo.RemoveAll();
      if (braced) parser.ParseCountryListValues(m_Embargo);
      return true;
    }
    if (key == KW_FAVORED) {
      DeleteRecords(m_Favored);
      // The old records are already gone at this point, so a value without a brace clears the
      // favoured countries.
      if (!braced) return true;
      return ReadInnerStatements(parser, [&] {
        const int country = CCountryDB::TagToID(parser.GetKey().text);
        if (country != 0) m_Favored.AddTail(new VLTCountryValue{country, parser.ValueInt()});
      });
    }
    if (key == KW_CANCEL_DEAL_THRESHOLD) {
      m_CancelDealThreshold = parser.ValueFloat();
      return true;
    }
    // The position of the matching key is the resource's index: KW_OIL stands first, so an oil
    // statement of 2.5 sets m_ResourceValues[0] to 2.5.
    for (int r = 0; r < RESOURCE_COUNT; ++r)
      if (kResourceKeys[r] == key) {
        m_ResourceValues[r] = parser.ValueFloat();
        return true;
      }
    parser.ParseError("ai-prefs : Unexpected field");
  });
  return 0;
}

CLScript* CVXTradePrefs::GetScript() const {
  CLSList* list = new CLSList;
  if (!m_Embargo.IsEmpty()) list->Append(new CLSymbol(KW_EMBARGO, CountryList(m_Embargo)));
  if (!m_Favored.IsEmpty()) list->Append(new CLSymbol(KW_FAVORED, CountryValues(m_Favored)));
  // The threshold is written even when no statement set it, unlike the lists and resource values
  // around it.
  list->Append(new CLSymbol(KW_CANCEL_DEAL_THRESHOLD, new CLFloat(m_CancelDealThreshold)));
  // A resource explicitly read as -1 is skipped like an unset one; a newly constructed object
  // reading the result still ends up with -1.
  for (int r = 0; r < RESOURCE_COUNT; ++r)
    if (m_ResourceValues[r] != -1.0f)
      list->Append(new CLSymbol(kResourceKeys[r], new CLFloat(m_ResourceValues[r])));
  return list;
}
