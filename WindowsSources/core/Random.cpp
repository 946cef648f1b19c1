// The game's random generators.
#include "core/Random.h"

namespace {
CRandom gGameRandom;
CRandom gCosmeticRandom;
}  // namespace

void vxsrand(uint32_t seed) { gGameRandom.Seed(seed); }
int vxrand() { return gGameRandom.Next(); }
int vxcosmeticrand() { return gCosmeticRandom.Next(); }
