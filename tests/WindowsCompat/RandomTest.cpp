// The system's signed 16-bit random numbers: the sequence of a seed, worked from the generator's
// rule (seed x 16807 modulo 2^31 - 1, the low 16 bits as a signed number).
#include <gtest/gtest.h>

#include "WindowsCompat/Random.h"

TEST(RandomTest, TheSequenceOfASeed) {
  const uint32_t saved = Windows::GetRandomSeed();
  Windows::SetRandomSeed(1);
  // 16807; 282475249 (low bits 0x3AF1); 1622650073 (low bits 0xACD9, negative); 984943658.
  EXPECT_EQ(Windows::Random(), 16807);
  EXPECT_EQ(Windows::Random(), 15089);
  EXPECT_EQ(Windows::Random(), -21287);
  EXPECT_EQ(Windows::Random(), 3114);
  EXPECT_EQ(Windows::GetRandomSeed(), 984943658u);
  Windows::SetRandomSeed(0);  // acts as 1
  EXPECT_EQ(Windows::Random(), 16807);
  Windows::SetRandomSeed(saved);
}

TEST(RandomTest, DrawsStayWithinPlusOrMinus32767) {
  const uint32_t saved = Windows::GetRandomSeed();
  Windows::SetRandomSeed(20260101);
  for (int i = 0; i < 20000; ++i) {
    const int r = Windows::Random();
    ASSERT_GE(r, -32767);
    ASSERT_LE(r, 32767);
  }
  Windows::SetRandomSeed(saved);
}
