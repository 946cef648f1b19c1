#pragma once
// The ids of ministers, research teams and projects in their blocks, and new ones for blocks
// read without one.
#include <cstdint>

#include "core/Identity.h"
#include "script/Parser.h"

// A new unique dynamic id whose type is set to the given one. The number comes from this
// machine's counter, which other types share: a number the type already uses (a table's id) is
// passed over, so that a block without an id never stops the program on a clash.
inline DynamicID NewDynamicIDOfType(uint16_t type) {
  for (;;) {
    DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
    id.type = type;
    if (CVXDynamicObject::GetObjectFromID(id) == nullptr) return id;
  }
}

// An id statement's block read, and the object registered under it.
inline void ReadDynamicID(CVXParser& parser, CVXDynamicObject& object) {
  DynamicID id = NOID;
  if (parser.GetValue().type == TOK_LBRACE) id.ParseFields(parser);
  object.CVXDynamicObject::Create(id);
}

// Whether a statement's value is a text or a word (names and pictures take nothing else).
inline bool IsTextValue(const CToken& value) {
  return value.type == TOK_STRING ||
         (value.type >= TOK_FIRST_KEYWORD && value.type <= TOK_LAST_KEYWORD);
}
