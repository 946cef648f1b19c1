#pragma once
// The session's family of files: the scenario "scenarios\1936.vxg" (header, world-state block,
// map block), "db\misc.txt", the difficulty, ideology, resource-value and cost tables, the
// minister, technology-team and leader tables, "db\revolt.txt" and "music.ini".
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

// The ten playable countries' tags in id order, with their ids.
struct CountryTag {
  const char* tag;
  int id;
};
extern const CountryTag kPlayableCountries[10];

bool WriteGameTables(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> GameTableKeys();

}  // namespace datagen
