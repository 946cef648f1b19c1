#pragma once
// Writes the game's synthetic data folder. Deterministic: the same build gives the same bytes.
#include <filesystem>
#include <string>

namespace datagen {

// Writes the whole folder under root (created when missing). Returns false and fills error
// when a file cannot be written.
bool GenerateDataFolder(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
