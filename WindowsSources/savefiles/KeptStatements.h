#pragma once
// Statements of a saved block that no running subsystem can take yet: read as a script tree and
// written back unchanged in their place, so a round trip loses none of a scenario's data.
#include <cstdint>

#include "script/Parser.h"

class CLScript;
class CLSList;

// The value of the parser's last statement as a tree: a block read to its "}" (the "{" was
// read), or one literal. Numbers keep their text, so they are written back as read.
CLScript* ReadKeptValue(CVXParser& parser);

// Owners of kept statements: a province by its number, a country by its id.
inline int KeptProvince(int id) { return id; }
inline int KeptCountry(int id) { return 100000 + id; }

// Keeps the parser's last statement (its key and value) for the owner.
void KeepStatement(int owner, CVXParser& parser);
// Appends to the list every statement kept for the owner under the key, in the order read.
void AppendKeptStatements(CLSList* list, int owner, uint32_t key);
// True when a statement is kept for the owner under the key.
bool HasKeptStatement(int owner, uint32_t key);
// Drops everything kept (a new game is read, or the game ends).
void ClearKeptStatements();
// Drops what is kept for one owner.
void ClearKeptStatements(int owner);
