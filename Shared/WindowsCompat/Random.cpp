// The system's signed 16-bit pseudo-random numbers: a multiplicative generator modulo 2^31 - 1.
#include "WindowsCompat/Random.h"

namespace Windows {

namespace {
uint32_t gSeed = 1;
}

int16_t Random() {
  if (gSeed == 0) gSeed = 1;
  gSeed = static_cast<uint32_t>((static_cast<uint64_t>(gSeed) * 16807u) % 2147483647u);
  const auto value = static_cast<int16_t>(gSeed & 0xFFFFu);
  return value == INT16_MIN ? 0 : value;
}

void SetRandomSeed(uint32_t seed) { gSeed = seed; }
uint32_t GetRandomSeed() { return gSeed; }

}  // namespace Windows
