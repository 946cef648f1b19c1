// Tests of the random generators.
#include <gtest/gtest.h>

#include "core/Random.h"

// Golden draws: a seed must give these numbers on every machine and C library.
TEST(Random, SeedGivesTheSameDrawsEverywhere) {
  struct Case {
    uint32_t seed;
    int first[3];
  };
  const Case cases[] = {
      {1, {16838, 5758, 10113}},
      {12345, {21468, 9988, 22117}},
  };
  for (const auto& c : cases) {
    CRandom r(c.seed);
    for (int v : c.first) EXPECT_EQ(r.Next(), v) << "seed " << c.seed;
  }
}

TEST(Random, DrawsStayInRangeAndReseedingRepeats) {
  vxsrand(777);
  int first[50];
  for (int& v : first) {
    v = vxrand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, VX_RAND_MAX);
  }
  vxsrand(777);
  for (int v : first) EXPECT_EQ(vxrand(), v);
}

TEST(Random, CosmeticDrawsDoNotShiftTheGameStream) {
  vxsrand(99);
  const int a = vxrand();
  vxsrand(99);
  vxcosmeticrand();
  vxcosmeticrand();
  EXPECT_EQ(vxrand(), a);
}

// The computer players' agents draw apart from the world, and their seed is their own: seeded
// with 1 they draw what the world's stream draws from 1 (16838 first), and the world's stream
// goes on untouched.
TEST(Random, AgentDrawsDoNotShiftTheGameStream) {
  vxsrand(99);
  const int a = vxrand();
  vxsrand(99);
  vxagentsrand(1);
  EXPECT_EQ(vxagentrand(), 16838);
  vxagentrand();
  EXPECT_EQ(vxrand(), a);
  vxsrand(5);
  vxagentsrand(5);
  EXPECT_EQ(vxagentrand(), vxrand());
}

// A stream reseeded with the state it stood at goes on with the draws it would have made.
TEST(Random, TheStateAStreamStandsAtContinuesIt) {
  vxsrand(1);
  EXPECT_EQ(vxrand(), 16838);
  const uint32_t state = vxrandstate();
  EXPECT_EQ(state, 1u * 1103515245u + 12345u);
  vxsrand(99);
  vxrand();
  vxsrand(state);
  EXPECT_EQ(vxrand(), 5758);
  EXPECT_EQ(vxrand(), 10113);
}
