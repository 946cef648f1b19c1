#pragma once
// The system's own pseudo-random numbers: a signed 16-bit draw, uniform over -32767..32767, from
// a seed of the program's own (the C library's generator is not touched).
#include <cstdint>

namespace Windows {

// The next number; the one value -32768 of the sequence is given as 0.
int16_t Random();
// The seed the next draw continues from (a seed of 0 acts as 1).
void SetRandomSeed(uint32_t seed);
uint32_t GetRandomSeed();

}  // namespace Windows
