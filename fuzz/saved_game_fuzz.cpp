// libFuzzer target: a saved game or scenario loaded into a world the way the headless runner
// loads one, on the generated data folder beside the program. The first byte picks
// the file: the bytes after it as a whole file (0), appended to the generated scenario (1) or to
// a game saved from that scenario (2), so that a few bytes change a whole world, or that saved
// game cut before the top-level statement the bytes name (3). A file the game cannot take must
// be refused through its message (a release assertion); one it loads is saved, that save loaded
// and saved again, and the two saves must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "combat/CombatInstall.h"
#include "core/Debug.h"
#include "core/Math.h"
#include "country/CountryDB.h"
#include "country/CountryInstall.h"
#include "fuzz/InDataFolder.h"
#include "history/HistoryInstall.h"
#include "map/MapSetUp.h"
#include "map/PathInstall.h"
#include "military/MilitaryInstall.h"
#include "savefiles/SaveBlocks.h"
#include "savefiles/SaveFile.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/lexer.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Server.h"
#include "session/Settings.h"
#include "session/WorldInstall.h"
#include "session/timer.h"

namespace {

std::string gFolder;     // the run's own folder, where the files go
std::string gScenario;   // the generated scenario's text
std::string gSavedGame;  // a game saved from it

// The whole world as the game's writer writes it.
std::string SavedGameText() {
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&bytes, &size);
  if (memory == nullptr) std::abort();
  {
    CVXParser writer(new CLexer(memory, "memory"));
    writer.Write();
  }
  std::string text(bytes, size);
  std::free(bytes);
  return text;
}

std::string WriteInput(const char* name, const std::string& bytes) {
  const std::string path = gFolder + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// Loads the file as the runner does: the first look at the whole file, then the game built
// from it. False when the game refuses it.
bool Load(const std::string& path, std::string* saved) {
  std::string message;
  if (!CheckSavedGameFile(path.c_str(), &message)) return false;
  try {
    new CVXGame(path.c_str(), 4711);
  } catch (const CReleaseAssertion&) {
    return false;
  }
  *saved = SavedGameText();
  delete gpGame;
  return true;
}

// The world's services the runner installs, without the windows.
void SetUpWorld() {
  CMath::Init();
  TextStrings.Init(0);
  CLexer::InitTokens();
  ClearCountryControl();
  ResetTimerAction();
  gpSettings = new CSettings;
  gpSettings->Record().difficulty = 2;
  gpSettings->Record().gameSpeed = 7;
  InstallCountryLinks();
  InstallPathLinks();
  InstallMilitaryLinks();
  InstallCombatLinks();
  InstallWorldLinks();
  InstallSaveLinks();
  InstallHistoryLinks();
  InstallServerLookup();
  CCountryDB::Load();
  MapSetUp::InitTerrain();
  InitTimer(15);
  gGlobal.Init();
  CVXGame::CalculateVersion();
}

// The world goes before the program ends, as the runner releases it.
void TearDownWorld() {
  delete gpGame;
  gGlobal.DeInit();
  KillTimer();
  delete gpSettings;
  gpSettings = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gFolder = EnterDataFolder(argc, argv);
  SetUpWorld();
  std::atexit(&TearDownWorld);
  std::ifstream scenario("scenarios/1936.vxg", std::ios::binary);
  std::stringstream text;
  text << scenario.rdbuf();
  gScenario = text.str();
  if (!Load(WriteInput("scenario.vxg", gScenario), &gSavedGame)) {
    std::fprintf(stderr, "the generated scenario does not load\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string tail(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file;
  switch (data[0] % 4) {
    case 0: file = tail; break;
    case 1: file = gScenario + "\n" + tail; break;
    case 2: file = gSavedGame + "\n" + tail; break;
    default: {
      const std::string key = tail.substr(0, tail.find_first_of(" \t\r\n"));
      file = gSavedGame.substr(0, gSavedGame.find("\n\n" + key + " = "));
    }
  }
  std::string first;
  if (!Load(WriteInput("fuzz.vxg", file), &first)) return 0;
  // What the game wrote it reads again, and writes again byte for byte.
  std::string second;
  if (!Load(WriteInput("again.vxg", first), &second)) {
    std::fprintf(stderr, "the game refuses the file it wrote itself\n");
    std::abort();
  }
  if (second != first) {
    WriteInput("first.vxg", first);
    WriteInput("second.vxg", second);
    std::fprintf(stderr, "a saved game loaded and saved again changed (first.vxg, second.vxg)\n");
    std::abort();
  }
  return 0;
}
