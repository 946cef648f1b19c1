#pragma once
// A tick counter for measurements: 60 ticks a second.
#include <cstdint>

class CCycleCounter {
 public:
  virtual ~CCycleCounter() = default;

  // Stores the current tick count and returns it.
  uint32_t Start();
  // Replaces the stored value by the ticks elapsed since Start and returns it.
  uint32_t Stop();
  uint32_t Report() const { return _ticks; }

  // The system's tick count, rising 60 times a second.
  static uint32_t TickCount();

 private:
  uint32_t _ticks = 0;
};
