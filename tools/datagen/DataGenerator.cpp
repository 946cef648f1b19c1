// The data-folder generator's driver: the folders, then each family of files in a fixed order.
#include "tools/datagen/DataGenerator.h"

#include <system_error>

#include "tools/datagen/AiFiles.h"
#include "tools/datagen/BarPictures.h"
#include "tools/datagen/BoxPictures.h"
#include "tools/datagen/Buttons.h"
#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/CountryTable.h"
#include "tools/datagen/EventWindowPictures.h"
#include "tools/datagen/Events.h"
#include "tools/datagen/Fonts.h"
#include "tools/datagen/FrontEndPictures.h"
#include "tools/datagen/GameTables.h"
#include "tools/datagen/GovernmentPictures.h"
#include "tools/datagen/InGameMenuPictures.h"
#include "tools/datagen/InfoWindowPictures.h"
#include "tools/datagen/MapPictures.h"
#include "tools/datagen/MapViewPictures.h"
#include "tools/datagen/MessagePictures.h"
#include "tools/datagen/NavalDistances.h"
#include "tools/datagen/PlayerPictures.h"
#include "tools/datagen/PoliticsData.h"
#include "tools/datagen/ReportPictures.h"
#include "tools/datagen/Shields.h"
#include "tools/datagen/SkinPictures.h"
#include "tools/datagen/Sounds.h"
#include "tools/datagen/TextTables.h"
#include "tools/datagen/TutorialData.h"
#include "tools/datagen/UnitMapPictures.h"
#include "tools/datagen/UnitModels.h"
#include "tools/datagen/UnitNames.h"
#include "tools/datagen/VideoPictures.h"
#include "tools/datagen/World.h"
#include "tools/datagen/WorldTables.h"

namespace datagen {
namespace {

// Folders the game expects to exist in a fresh data folder.
const char* const kFolders[] = {
    "scenarios/save games",
    "gfx/skins/arg",
};

// One writer per family of files; each owns its files and its own random stream, so adding a
// family never shifts the bytes of another.
using Writer = bool (*)(const std::filesystem::path& root, std::string& error);
const Writer kWriters[] = {
    WriteTextTables,
    WriteGameTables,
    WriteUnitModels,
    WriteUnitNames,
    WriteWorldTables,
    WriteCountryTable,
    WriteFonts,
    WriteControlPictures,
    WriteMapPictures,
    WriteMapViewPictures,
    WriteNavalDistances,
    WriteSounds,
    WriteVideoPictures,
    WriteBoxPictures,
    WriteButtons,
    WriteBarPictures,
    WriteSkinPictures,
    WriteShields,
    WriteMessagePictures,
    WriteTechFiles,
    WriteFrontEndPictures,
    WriteTutorialData,
    WritePlayerPictures,
    WriteUnitMapPictures,
    WriteInGameMenuPictures,
    WriteEventWindowPictures,
    WriteEvents,
    WriteInfoWindowPictures,
    WriteGovernmentPictures,
    WriteAiFiles,
    WriteReportPictures,
};

}  // namespace

bool GenerateDataFolder(const std::filesystem::path& root, std::string& error) {
  // Every family draws from the world: a world that breaks a rule stops the run before any.
  if (!GeneratedWorld().Fault().empty()) {
    error = "the generated world is not consistent: " + GeneratedWorld().Fault();
    return false;
  }
  std::error_code ec;
  for (const char* folder : kFolders) {
    std::filesystem::create_directories(root / folder, ec);
    if (ec) {
      error = "cannot create " + (root / folder).string() + ": " + ec.message();
      return false;
    }
  }
  for (Writer writer : kWriters)
    if (!writer(root, error)) return false;
  return true;
}

}  // namespace datagen
