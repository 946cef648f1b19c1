#pragma once
// What the country reads of a minister, whichever subsystem holds the ministers.
#include "core/VXID.h"

struct SMinisterFacts {
  CVXID id;
  int personality = 0;  // 0-80, 0 none
  int category = 0;     // the minister's ideology, 0-9
  int startYear = 0;
  int position = 0;  // the government position the minister is for
  bool rulingCabinet = false;
};
