#pragma once
// Fixed draws for the battle tests: the first seed whose first draws from the game's generator
// meet a condition, so that a case states the draws it needs rather than a magic seed.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Random.h"

inline uint32_t SeedWithDraws(int count, const std::function<bool(const std::vector<int>&)>& want) {
  for (uint32_t seed = 1; seed < 1000000; ++seed) {
    CRandom stream(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(stream.Next());
    if (want(draws)) return seed;
  }
  return 0;
}
