// The trade block's reader, writer and look-ups.
#include "ai/TradePrefs.h"

#include "ai/PreferenceLists.h"
#include "script/Keywords.h"
#include "script/Parser.h"

using namespace prefslists;

namespace {

constexpr CVXTokenType kResourceKeys[CVXTradePrefs::RESOURCE_COUNT] = {
    KW_OIL, KW_ENERGY, KW_METAL, KW_RARE_MATERIALS, KW_MONEY, KW_SUPPLIES};

}  // namespace

CVXTradePrefs::CVXTradePrefs() {
  for (float& value : m_ResourceValues) value = -1.0f;
}

void CVXTradePrefs::Cleanup() {
  DeleteRecords(m_Favored);
  m_Embargo.RemoveAll();
}

int CVXTradePrefs::GetFavoredVal(int country) const {
  return FirstValue(m_Favored, &VLTCountryValue::country, country);
}

float CVXTradePrefs::GetResourceValue(int resource) const {
  if (resource < 0 || resource >= RESOURCE_COUNT) return -1.0f;
  return m_ResourceValues[resource];
}

int CVXTradePrefs::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CVXTokenType key = parser.GetKey().type;
    bool more = true;
    if (key == KW_EMBARGO) {
      m_Embargo.RemoveAll();
      if (parser.GetValue().type == TOK_LBRACE)
        more = parser.ParseCountryListValues(m_Embargo) == PARSE_DONE;
    } else if (key == KW_FAVORED) {
      more = ReadCountryValues(parser, m_Favored);
    } else if (key == KW_CANCEL_DEAL_THRESHOLD) {
      m_CancelDealThreshold = parser.ValueFloat();
    } else {
      int resource = -1;
      for (int r = 0; r < RESOURCE_COUNT; ++r)
        if (kResourceKeys[r] == key) resource = r;
      if (resource < 0) parser.ParseError("ai-prefs : Unexpected field");
      m_ResourceValues[resource] = parser.ValueFloat();
    }
    if (!more) return 0;
  }
}

CLScript* CVXTradePrefs::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  if (!m_Embargo.IsEmpty()) add(KW_EMBARGO, CountryList(m_Embargo));
  if (!m_Favored.IsEmpty()) add(KW_FAVORED, CountryValueList(m_Favored));
  add(KW_CANCEL_DEAL_THRESHOLD, new CLFloat(m_CancelDealThreshold));
  for (int r = 0; r < RESOURCE_COUNT; ++r)
    if (m_ResourceValues[r] != -1.0f) add(kResourceKeys[r], new CLFloat(m_ResourceValues[r]));
  return list;
}
