// The fixed geography tables: tags and text keys of every area, region, climate and continent.
#include "tools/datagen/AreaTags.h"

#include <cctype>

#include "map/AreaDB.h"

namespace datagen {

// Translates between table index and text for the four kinds of geography, in both directions. All
// the data stays in CVXAreaDB: the references below only alias its arrays, and the public
// functions hand the matching array to At or Find. These asserts tie the counts in the header to
// the game's own, so a table that grows or shrinks stops the build until the header follows.
static_assert(kAreaCount == AREA_COUNT && kRegionCount == REGION_COUNT);
static_assert(kClimateCount == CLIMATE_COUNT && kContinentCount == CONTINENT_COUNT);

namespace {

// The game's own tables: the generator writes exactly the tags and keys the game reads.
const char* const (&kAreaTags)[AREA_COUNT] = CVXAreaDB::szArea;
const char* const (&kAreaKeys)[AREA_COUNT] = CVXAreaDB::szTransArea;
const char* const (&kRegionTags)[REGION_COUNT] = CVXAreaDB::szRegion;
const char* const (&kRegionKeys)[REGION_COUNT] = CVXAreaDB::szTransRegion;
const char* const (&kClimateTags)[CLIMATE_COUNT] = CVXAreaDB::szClimate;
const char* const (&kClimateKeys)[CLIMATE_COUNT] = CVXAreaDB::szTransClimate;
const char* const (&kContinentTags)[CONTINENT_COUNT] = CVXAreaDB::szContinent;
const char* const (&kContinentKeys)[CONTINENT_COUNT] = CVXAreaDB::szTransContinent;

// N is deduced from the array reference, so the bounds check follows each table's real length;
// passing a plain pointer would not compile.
template <int N>
const char* At(const char* const (&table)[N], int index, const char* outside) {
  return index >= 0 && index < N ? table[index] : outside;
}

bool SameText(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  // At least one of the texts has ended here, so this holds only if both have: Lake against Lakes
  // compares a terminator with s and fails.
  return *a == *b;
}

template <int N>
int Find(const char* const (&table)[N], const char* tag) {
  for (int i = 0; i < N; ++i)
    if (SameText(table[i], tag)) return i;
  // For areas and regions index 0 also holds the tag "-", so a caller can't tell a failed search
  // from a search for that tag.
  return 0;
}

}  // namespace

const char* AreaTag(int area) { return At(kAreaTags, area, "-"); }
const char* AreaKey(int area) { return At(kAreaKeys, area, ""); }
const char* RegionTag(int region) { return At(kRegionTags, region, "-"); }
const char* RegionKey(int region) { return At(kRegionKeys, region, ""); }
const char* ClimateTag(int climate) { return At(kClimateTags, climate, "-"); }
const char* ClimateKey(int climate) { return At(kClimateKeys, climate, ""); }
const char* ContinentTag(int continent) { return At(kContinentTags, continent, "-"); }
const char* ContinentKey(int continent) { return At(kContinentKeys, continent, ""); }

int FindArea(const char* tag) { return Find(kAreaTags, tag); }
int FindRegion(const char* tag) { return Find(kRegionTags, tag); }
int FindClimate(const char* tag) { return Find(kClimateTags, tag); }
int FindContinent(const char* tag) { return Find(kContinentTags, tag); }

}  // namespace datagen
