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

// The countries with minister, research-team and leader files: the ten playable ones in the small
// world, every country of the full-size world. Their tags stay alive as long as the world.
std::vector<CountryTag> PeopleFileCountries();
bool HasPeopleFiles(int country);

// The scenario of the selected world: "scenarios\1936.vxg", or "scenarios\1936full.vxg" for
// the full-size world.
std::string ScenarioFileName();

bool WriteGameTables(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> GameTableKeys();

}  // namespace datagen
