#pragma once
// What the preference blocks share: reading the statements of a block and the inner statements
// of a braced list, and writing countries and value lists.
#include <cstdio>

#include "country/CountryDB.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/Global.h"

// A country as the key of a statement, and as a word of a list.
inline CLIdentifier* TagKey(int country) { return new CLIdentifier(CCountryDB::IDToTag(country)); }
inline CLScript* TagWord(int country) {
  return new CLID(CVXID(ID_COUNTRY, static_cast<uint32_t>(country)));
}

inline CLSList* CountryList(const CList<int>& countries) {
  CLSList* list = new CLSList;
  for (auto it = countries.Head(); !it.IsNone(); it = it.Next()) list->Append(TagWord(it.Get()));
  return list;
}

// A brace list of numbers (provinces).
inline CLSList* NumberList(const CList<int>& numbers) {
  CLSList* list = new CLSList;
  for (auto it = numbers.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLInteger(it.Get()));
  return list;
}

// TAG = value statements of country values.
inline CLSList* CountryValues(const CList<VLTCountryValue*>& records) {
  CLSList* inner = new CLSList;
  for (auto it = records.Head(); !it.IsNone(); it = it.Next())
    inner->Append(new CLSymbol(TagKey(it.Get()->country), new CLInteger(it.Get()->value)));
  return inner;
}

// id = value statements, the id written as a decimal word.
inline CLSList* NumberValues(const CList<VLTProvinceValue*>& records) {
  CLSList* inner = new CLSList;
  for (auto it = records.Head(); !it.IsNone(); it = it.Next()) {
    char word[16];
    std::snprintf(word, sizeof word, "%d", it.Get()->province);
    inner->Append(new CLSymbol(new CLIdentifier(word), new CLInteger(it.Get()->value)));
  }
  return inner;
}

template <class T>
void DeleteRecords(CList<T*>& list) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  list.RemoveAll();
}

// The first record's value for the key in a list of records; 0 without one.
template <class Record, class Key>
int FirstValue(const CList<Record*>& list, Key key) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (key(*it.Get())) return it.Get()->value;
  return 0;
}

// Inner statements key = value up to the closing brace (taken); what is not key = value is
// passed over, and so is a nested block. False when the file ended first.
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

// The statements of a block up to its closing brace (taken) or the end of the file; a malformed
// statement is passed over. Each statement goes to the reader, which returns false to stop.
template <class Read>
void ReadBlockStatements(CVXParser& parser, Read read) {
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) {
      if (CLexer* lexer = parser.GetLexer()) lexer->getTok();
      return;
    }
    if (result == PARSE_END_OF_FILE) return;
    if (result != PARSE_STATEMENT) continue;
    if (!read()) return;
  }
}
