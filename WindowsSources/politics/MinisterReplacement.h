#pragma once
// A minister a country may appoint, and the position the record names.
#include <cstdint>

#include "core/VXID.h"

struct CMinisterReplacement {
  DynamicID minister;
  int32_t position;
};
