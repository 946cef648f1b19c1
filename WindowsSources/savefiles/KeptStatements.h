#pragma once
// Statements of a saved block that no running subsystem can take yet: read as a script tree and
// written back unchanged in their place, so a round trip loses none of a scenario's data.
#include <cstdint>

#include "core/VXID.h"
#include "script/Parser.h"

class CLScript;
class CLSList;

// The value of the parser's last statement as a tree: a block read to its "}" (the "{" was
// read), or one literal. Numbers keep their text, so they are written back as read.
CLScript* ReadKeptValue(CVXParser& parser);

// Owners of kept statements: a province by its number, a country by its id, a unit by its id.
inline int64_t KeptProvince(int id) { return id; }
inline int64_t KeptCountry(int id) { return 100000 + id; }
inline int64_t KeptUnit(const CVXID& id) {
  return (int64_t{1} << 48) | (static_cast<int64_t>(id.type) << 32) | id.number;
}

// Keeps the parser's last statement (its key and value) for the owner.
void KeepStatement(int64_t owner, CVXParser& parser);
// Keeps a value read with ReadKeptValue under the key for the owner (the value is taken over).
void KeepValue(int64_t owner, uint32_t key, CLScript* value);
// Appends to the list every statement kept for the owner under the key, in the order read.
void AppendKeptStatements(CLSList* list, int64_t owner, uint32_t key);
// How many statements are kept for the owner under the key.
int CountKeptStatements(int64_t owner, uint32_t key);
// True when a statement is kept for the owner under the key.
bool HasKeptStatement(int64_t owner, uint32_t key);
// Drops everything kept (a new game is read, or the game ends).
void ClearKeptStatements();
// Drops what is kept for one owner.
void ClearKeptStatements(int64_t owner);
