// The game's random generators.
#include "core/Random.h"

namespace {
CRandom gGameRandom;
// No function here seeds this stream, so it starts from the default seed 1 in each run.
CRandom gCosmeticRandom;
CRandom gAgentRandom;
}  // namespace

void vxsrand(uint32_t seed) { gGameRandom.Seed(seed); }
int vxrand() { return gGameRandom.Next(); }
// Reading the state draws nothing.
uint32_t vxrandstate() { return gGameRandom.State(); }
int vxcosmeticrand() { return gCosmeticRandom.Next(); }
void vxagentsrand(uint32_t seed) { gAgentRandom.Seed(seed); }
int vxagentrand() { return gAgentRandom.Next(); }
