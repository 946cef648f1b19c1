#pragma once
// The tutorial's files: the scripts of the chapters ("db\tutorial.csv" and the Pacific chapter's
// own), the dark overlay's band and the Enter button with their palette, and the texts the
// scripts, the console and the chat show.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

// The script the sixth chapter names in its header (the others read the default one).
extern const char* const kPacificTutorialScript;

bool WriteTutorialData(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> TutorialKeys();

}  // namespace datagen
