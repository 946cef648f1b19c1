// The tech-sharing block's reader, writer and look-ups.
#include "ai/TechSharePrefs.h"

#include "ai/PreferenceLists.h"
#include "script/Keywords.h"
#include "script/Parser.h"

using namespace prefslists;

void CVXTechSharePrefs::Cleanup() {
  DeleteRecords(m_Favored);
  DeleteRecords(m_Prioritized);
  m_Embargo.RemoveAll();
  m_Not.RemoveAll();
}

int CVXTechSharePrefs::GetFavoredVal(int country) const {
  return FirstValue(m_Favored, &VLTCountryValue::country, country);
}

int CVXTechSharePrefs::GetPriorityVal(int technology) const {
  return FirstValue(m_Prioritized, &VLTProvinceValue::province, technology);
}

int CVXTechSharePrefs::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const bool braced = parser.GetValue().type == TOK_LBRACE;
    bool more = true;
    switch (parser.GetKey().type) {
      case KW_EMBARGO:
        m_Embargo.RemoveAll();
        if (braced) more = parser.ParseCountryListValues(m_Embargo) == PARSE_DONE;
        break;
      case KW_FAVORED: more = ReadCountryValues(parser, m_Favored); break;
      case KW_NOT:
        m_Not.RemoveAll();
        if (braced) more = parser.ParseListValues(m_Not) == PARSE_DONE;
        break;
      case KW_PRIORITIZED:
        DeleteRecords(m_Prioritized);
        if (braced)
          more = ReadInnerStatements(parser, [&] {
            m_Prioritized.AddTail(
                new VLTProvinceValue{ScriptAtoi(parser.GetKey().text), parser.ValueInt()});
          });
        break;
      default: parser.ParseError("ai-tech-sharing-prefs : Unexpected field");
    }
    if (!more) return 0;
  }
}

CLScript* CVXTechSharePrefs::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  if (!m_Embargo.IsEmpty()) add(KW_EMBARGO, CountryList(m_Embargo));
  if (!m_Favored.IsEmpty()) add(KW_FAVORED, CountryValueList(m_Favored));
  if (!m_Prioritized.IsEmpty()) {
    CLSList* inner = new CLSList;
    for (auto it = m_Prioritized.Head(); !it.IsNone(); it = it.Next())
      inner->Append(new CLSymbol(NumberKey(it.Get()->province), new CLInteger(it.Get()->value)));
    add(KW_PRIORITIZED, inner);
  }
  if (!m_Not.IsEmpty()) add(KW_NOT, IntList(m_Not));
  return list;
}
