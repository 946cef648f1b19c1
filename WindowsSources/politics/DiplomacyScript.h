#pragma once
// Small pieces the diplomatic objects' blocks share: yes/no, numbers and country tags as the
// script reader gives them, list tokens, and the id an object read without one takes.
#include "core/Date.h"
#include "core/VXID.h"
#include "script/Parser.h"
#include "script/Script.h"

class CVXDynamicObject;

namespace DiplomacyScript {

bool IsYes(const CToken& token);
bool IsNumber(const CToken& token);
// A number of a list: finite and within what the game holds, else the read stops.
float FiniteNumber(CVXParser& parser, const CToken& token);
// The country of a tag; 0 for an unknown tag.
int TagToID(const char* tag);
CLScript* Tag(int country);
CLScript* YesNo(bool on);

// The value of the last statement must be a block, else the parse error of the reason.
void NeedBlock(CVXParser& parser, const char* reason);
// The next statement of a block: true for a statement, false once its "}" is taken; the end of
// the file inside the block is the parse error naming the block.
bool NextStatement(CVXParser& parser, const char* block);
// The next element of a list whose "{" was read: commas are passed over; false once its "}" is
// taken; the end of the file is the parse error naming the list.
bool NextListToken(CVXParser& parser, CToken& token, const char* list);
// A block value of the last statement that no reader wants: its whole block passes.
void SkipValue(CVXParser& parser);

// A new unique dynamic id of the first machine's creator type (4712).
void GiveNewID(CVXDynamicObject& object);
// The date block of the last statement, read from a zeroed date; not a block: the parse error.
void ReadDate(CVXParser& parser, CDate& date, const char* reason);
// The id block of the last statement; not a block: the parse error.
CVXID ReadID(CVXParser& parser, const char* reason);

// A new object read by its block reader; freed again when the reader stops the load.
template <class T, class Prepare>
T* ReadNew(CVXParser& parser, Prepare prepare) {
  T* object = new T;
  try {
    prepare(*object);
    object->ParseFields(parser);
  } catch (...) {
    delete object;
    throw;
  }
  return object;
}

}  // namespace DiplomacyScript
