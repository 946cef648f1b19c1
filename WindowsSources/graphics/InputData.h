#pragma once
// The mouse position and key of an input event, read safely from any event.
#include <cstdint>

class CVXEvent;

struct CInputInfo {
  unsigned type = 0;
  int32_t key = 0;
  int32_t param = 0;
  int32_t x = 0;
  int32_t y = 0;
  bool hasInput = false;  // the event carries the input block (key and mouse fields)
};

// The type of any event; key and position only from events whose block is an input block.
CInputInfo ReadInput(const CVXEvent* event);
