#include "tools/datagen/DataGenerator.h"

#include <system_error>

#include "tools/datagen/TextTables.h"

namespace datagen {
namespace {

// Folders the game expects to exist in a fresh data folder.
const char* const kFolders[] = {
    "scenarios/save games",
    "gfx/skins/arg",
};

}  // namespace

bool GenerateDataFolder(const std::filesystem::path& root, std::string& error) {
  std::error_code ec;
  for (const char* folder : kFolders) {
    std::filesystem::create_directories(root / folder, ec);
    if (ec) {
      error = "cannot create " + (root / folder).string() + ": " + ec.message();
      return false;
    }
  }
  return WriteTextTables(root, error);
}

}  // namespace datagen
