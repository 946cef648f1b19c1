#pragma once
// The computer players' preference files of the "ai" folder: the two fallbacks with every block
// once, and a dated and an undated file of a country's own for the file search.
#include <filesystem>
#include <string>

namespace datagen {

// The text of "ai\default.ai", "ai\minor_default.ai", "ai\GER_1936.ai" and "ai\ENG.ai".
std::string DefaultPreferenceFile();
std::string MinorPreferenceFile();
std::string DatedPreferenceFile();
std::string OwnPreferenceFile();
bool WriteAiFiles(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
