#pragma once
// The game's random numbers. Every machine of a session must draw the same numbers from the
// same seed, whatever its C library, so the game never calls rand()/srand() directly.
#include <cstdint>

constexpr int VX_RAND_MAX = 32767;

// A linear congruential generator with a fixed algorithm; draws lie in 0..VX_RAND_MAX.
class CRandom {
 public:
  explicit CRandom(uint32_t seed = 1) : _state(seed) {}
  void Seed(uint32_t seed) { _state = seed; }
  // Seeding with the state a stream stands at continues it from there.
  uint32_t State() const { return _state; }
  int Next() {
    _state = _state * 1103515245u + 12345u;
    return static_cast<int>((_state >> 16) & 0x7FFF);
  }

 private:
  uint32_t _state;
};

// The game's stream: stands in for srand/rand in all game logic.
void vxsrand(uint32_t seed);
int vxrand();
// Where the game's stream stands: vxsrand of it continues the stream from there.
uint32_t vxrandstate();

// A separate stream for cosmetic choices (sounds, sprites), so they never shift the game's.
int vxcosmeticrand();

// The computer players' agents draw from a stream of their own: a saved game holds no agents, so
// a loaded game starts them afresh, and their first draws must not shift the world's stream.
void vxagentsrand(uint32_t seed);
int vxagentrand();
