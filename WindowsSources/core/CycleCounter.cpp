// The 60-a-second tick counter.
#include "core/CycleCounter.h"

#include <chrono>

uint32_t CCycleCounter::TickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // Multiplying before dividing keeps the fraction: 50 ms gives 3000 / 1000 = 3 ticks.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms) * 60 / 1000);
}

uint32_t CCycleCounter::Start() {
  _ticks = TickCount();
  return _ticks;
}

uint32_t CCycleCounter::Stop() {
  // Unsigned subtraction stays right when the count wraps between the two readings.
  _ticks = TickCount() - _ticks;
  return _ticks;
}
