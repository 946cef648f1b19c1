#pragma once
// New ids for ministers, research teams and projects read without one.
#include <cstdint>

#include "core/Identity.h"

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
