#pragma once
// The sea distance table of the generated world, computed by the game's own sea path search.
#include <filesystem>
#include <string>

namespace datagen {

// Writes "map\navaldist.tbl" from the world tables already written under root.
bool WriteNavalDistances(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
