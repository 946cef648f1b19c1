#pragma once
// The count of the changes of the countries' lists of controlled provinces: a walk of such a list
// made at one count still holds while the count stays.
#include <cstdint>

namespace ControlStamp {
// Every write of a controlled list moves it (a province changing hands, a list read from a file).
extern uint64_t gStamp;
inline void MarkChanged() { ++gStamp; }
}  // namespace ControlStamp
