#pragma once
// What the preference blocks share when they read and write their lists: record lists, country
// tags, brace lists of numbers and the inner statements of a block.
#include <cstdio>

#include "core/List.h"
#include "core/VXID.h"
#include "country/CountryDB.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/Global.h"

namespace prefslists {

template <class T>
void DeleteRecords(CList<T*>& list) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  list.RemoveAll();
}

inline CLIdentifier* TagKey(int country) { return new CLIdentifier(CCountryDB::IDToTag(country)); }
inline CLScript* TagWord(int country) {
  return new CLID(CVXID(ID_COUNTRY, static_cast<uint32_t>(country)));
}
// A number written as a key (a province or technology number).
inline CLIdentifier* NumberKey(int number) {
  char word[16];
  std::snprintf(word, sizeof word, "%d", number);
  return new CLIdentifier(word);
}

inline CLSList* CountryList(const CList<int>& countries) {
  CLSList* list = new CLSList;
  for (auto it = countries.Head(); !it.IsNone(); it = it.Next()) list->Append(TagWord(it.Get()));
  return list;
}

inline CLSList* IntList(const CList<int>& numbers) {
  CLSList* list = new CLSList;
  for (auto it = numbers.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLInteger(it.Get()));
  return list;
}

inline CLSList* IdList(const CList<CVXID>& ids) {
  CLSList* list = new CLSList;
  for (auto it = ids.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLInteger(static_cast<int32_t>(it.Get().number)));
  return list;
}

// Inner statements key = value up to the closing brace (taken); what is not key = value is
// passed over. False when the file ended first.
template <class Take>
bool ReadInnerStatements(CVXParser& parser, Take take) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_DONE) return true;
    if (result != PARSE_STATEMENT) return false;
    if (parser.GetValue().type == TOK_LBRACE) {
      if (parser.SkipBlock() != PARSE_DONE) return false;
      continue;
    }
    take();
  }
}

// Reads TAG = n ... of a block whose "{" the statement holds: the list emptied, then one record
// per known tag. False when the file ended inside it.
inline bool ReadCountryValues(CVXParser& parser, CList<VLTCountryValue*>& list) {
  DeleteRecords(list);
  if (parser.GetValue().type != TOK_LBRACE) return true;
  return ReadInnerStatements(parser, [&] {
    const int country = CCountryDB::TagToID(parser.GetKey().text);
    if (country != 0) list.AddTail(new VLTCountryValue{country, parser.ValueInt()});
  });
}

inline CLSList* CountryValueList(const CList<VLTCountryValue*>& list) {
  CLSList* inner = new CLSList;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    inner->Append(new CLSymbol(TagKey(it.Get()->country), new CLInteger(it.Get()->value)));
  return inner;
}

// The first record's value for the id, else 0.
template <class Record, class Field>
int FirstValue(const CList<Record*>& list, Field field, int id) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->*field == id) return it.Get()->value;
  return 0;
}

}  // namespace prefslists
