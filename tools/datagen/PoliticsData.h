#pragma once
// The politics family of generated files: the nine technology files of "db\tech", and the texts
// of technologies, ministers' personalities, positions and ideologies, research specialities and
// the domestic policy.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

bool WriteTechFiles(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> PoliticsKeys();

// How many technologies the generated group g holds, and the components of its n-th (1-based).
int GeneratedTechCount(int group);
int GeneratedComponentCount(int group, int n);

}  // namespace datagen
