// The tech-sharing block: its reader and its writer.
#include "ai/TechSharePrefs.h"

#include "ai/PreferenceStatements.h"
#include "script/Keywords.h"

// The favoured and prioritized lists own heap records made in ParseFields, so these are deleted
// rather than merely unlinked; m_Not holds plain numbers.
void CVXTechSharePrefs::Cleanup() {
  m_Embargo.RemoveAll();
  m_Not.RemoveAll();
  DeleteRecords(m_Favored);
  DeleteRecords(m_Prioritized);
}

int CVXTechSharePrefs::GetFavoredVal(int country) const {
  return FirstValue(m_Favored,
                    [country](const VLTCountryValue& r) { return r.country == country; });
}

int CVXTechSharePrefs::GetPriorityVal(int technology) const {
  return FirstValue(m_Prioritized,
                    [technology](const VLTProvinceValue& r) { return r.province == technology; });
}

// Only the lists that the block names are replaced. Each branch empties its list first, so a key
// given twice keeps just its last block, and a value without a brace leaves the list empty.
int CVXTechSharePrefs::ParseFields(CVXParser& parser) {
  ReadBlockStatements(parser, [&] {
    const CVXTokenType key = parser.GetKey().type;
    const bool braced = parser.GetValue().type == TOK_LBRACE;
    switch (key) {
      case KW_EMBARGO:
        m_Embargo.RemoveAll();
        if (braced) parser.ParseCountryListValues(m_Embargo);
        return true;
      case KW_NOT:
        m_Not.RemoveAll();
        if (braced) parser.ParseListValues(m_Not);
        return true;
      case KW_FAVORED:
        DeleteRecords(m_Favored);
        if (!braced) return true;
        return ReadInnerStatements(parser, [&] {
          const int country = CCountryDB::TagToID(parser.GetKey().text);
          // A tag that maps to 0 is dropped. Repeated tags are all appended, and since lookup
          // takes the first, a country given 5 and then 9 yields 5.
          if (country != 0) m_Favored.AddTail(new VLTCountryValue{country, parser.ValueInt()});
        });
      case KW_PRIORITIZED:
        DeleteRecords(m_Prioritized);
        if (!braced) return true;
        return ReadInnerStatements(parser, [&] {
          // The technology number is stored in the record's province field, which GetPriorityVal
          // compares. Unlike country tags, a key of 0 is kept.
          m_Prioritized.AddTail(
              new VLTProvinceValue{ScriptAtoi(parser.GetKey().text), parser.ValueInt()});
        });
      default: parser.ParseError("ai-tech-sharing-prefs : Unexpected field");
    }
  });
  return 0;
}

// Empty lists are left out, so reading the result into an object that already holds entries would
// leave those entries in place.
CLScript* CVXTechSharePrefs::GetScript() const {
  CLSList* list = new CLSList;
  if (!m_Embargo.IsEmpty()) list->Append(new CLSymbol(KW_EMBARGO, CountryList(m_Embargo)));
  if (!m_Favored.IsEmpty()) list->Append(new CLSymbol(KW_FAVORED, CountryValues(m_Favored)));
  if (!m_Prioritized.IsEmpty())
    list->Append(new CLSymbol(KW_PRIORITIZED, NumberValues(m_Prioritized)));
  if (!m_Not.IsEmpty()) {
    CLSList* numbers = new CLSList;
    for (auto it = m_Not.Head(); !it.IsNone(); it = it.Next())
      numbers->Append(new CLInteger(it.Get()));
    list->Append(new CLSymbol(KW_NOT, numbers));
  }
  return list;
}
