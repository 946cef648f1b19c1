// Object ids.
#include "core/VXID.h"

#include "core/Debug.h"

// Sets an id's type from script, leaving its number untouched; -1 becomes ID_ALL.
void CVXID::SetScriptType(int value) {
  if (value > ID_MAX_SCRIPT_TYPE) _AssertRelease("Illegal id-type %d", value);
  type = static_cast<uint16_t>(value);
}
