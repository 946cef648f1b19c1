#pragma once
// The map view's use of the province-id maps and the colour scales. Kept apart from the
// province array: the codec's tool base and the province holder share a class name.
#include <cstdint>
#include <string>

class CProvinceFacts;

namespace MapDecode {

constexpr int kColorSets = 26;

// One point of a colour scale: the colour and the shade row it applies at (32 + row).
struct ScalePoint {
  double red = 0, green = 0, blue = 0;
  int row = 0;
};

// Loads the id grid and the four light maps; false with error filled when one is missing.
bool Load(std::string& error);
void ShutDown();
void InstallFacts(const CProvinceFacts* facts, int (*modeFlags)());
// Reads the colour scales; false (scales unchanged) when the file is missing or short.
bool LoadScales();
ScalePoint GetScalePoint(int set, int point);
// The province under a world pixel at a level.
int GetId(int x, int y, int level);
// The single-pixel lookups' cached block is stale: drawing reuses the buffers.
void MarkCacheStale();
// Decodes and draws the 32 x 32 block whose top-left world pixel is (x, y) at the level into
// target (pitch in bytes), shading it towards its right and lower neighbours.
void DrawBlock(int x, int y, int level, uint16_t* target, int pitch);
// The shade table, 128 rows of 64 colours.
uint16_t* ShadeTable();
// The light of each pixel of the block drawn last (rows of 64): the province's offset, plus 32
// where the province is hidden.
const uint8_t* BlockLight();

}  // namespace MapDecode
