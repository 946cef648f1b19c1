// Start-up: the data-folder check, the launch settings, and every long-lived object in order.
#include "session/StartUp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "GameWrapper/LaunchSettings.h"
#include "GameWrapper/MoviePlayer.h"
#include "GameWrapper/mainWrapper.h"
#include "WindowsCompat/CriticalSection.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/Math.h"
#include "country/CountryDB.h"
#include "country/CountryInstall.h"
#include "map/MapSetUp.h"
#include "map/PathInstall.h"
#include "military/LeaderServer.h"
#include "military/MilitaryInstall.h"
#include "military/UnitServer.h"
#include "script/NewText.h"
#include "script/lexer.h"
#include "session/Client.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/NetTraffic.h"
#include "session/Settings.h"
#include "session/WorldInstall.h"
#include "session/WorldLinks.h"
#include "session/event.h"
#include "session/timer.h"

using namespace Windows;

// Takes the program from launch to the front end's first page: it checks the data folder, reads
// the settings files, loads the databases, then builds window, input, video, fonts, sound,
// network, interface, timer and map view in a fixed order. Subsystems are reached through
// gWorldLinks, and a missing one is passed over, usually with a report. A missing data folder or
// window ends the process instead. Steps share the globals below and watch gQuitDuringStartUp,
// which makes StartUpSteps return early so that WinMain can post the quit again.
char gGameName[32];

char SkaldName[1024];
int SkaldPort = 33943;
char MusicPath[1024];
int gScreenWidth = 1024;
int gScreenHeight = 768;
int gLanguage = 0;
bool nomusic = false;
bool gShowSettingsDialog = false;
bool gWindowedMode = true;
int debuggame = 0;
HINSTANCE AppInstance = nullptr;
MSG msg;
HWND MainWindowsHwnd = nullptr;
void* hMainThread = nullptr;

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr int kAdjacentTableSize = 188756;
constexpr const char* kDefaultLobbyHost = "lobby.veltara.invalid";

void Tickle() {
  if (gWorldLinks.Tickle) gWorldLinks.Tickle();
}

// The soundtrack is tickled whether or not a bar can be drawn, so each progress step also keeps
// the music going.
void Bar(int percent, const char* key) {
  if (gWorldLinks.ShowLoading)
    gWorldLinks.ShowLoading(percent, key);
  else
    ReportNotBuilt("CLoadingBar");
  Tickle();
}

// Serves entries without arguments or result; the others are tested where they are used.
void Call(void (*entry)(), const char* name) {
  if (entry)
    entry();
  else
    ReportNotBuilt(name);
}

[[noreturn]] void NoDataFolder() {
  static const char kText[] =
      "The game cannot find it's data folder. Please confirm it has been installed properly.";
  // Also on the error stream, for a machine without a screen to show the box on.
  gLog.error("Veltara 2: %s", kText);
  MessageBoxA(GetDesktopWindow(), kText, "Veltara 2", 16);
  std::exit(1);
}

// Opening the table is not enough: its length must match exactly, so a truncated copy counts as no
// data folder. The position after seeking to the end is the file's length.
bool DataFolderFound() {
  CFile file("map\\adjacent.tbl");
  if (file.ErrorFlag()) return false;
  if (!file.SeekEnd(0)) return false;
  return file.GetPosition() == kAdjacentTableSize;
}

void CreateEmpty(const char* name) { CFile file(name, "wb"); }

// A new empty file in the log's place: a link lying there is replaced, its target untouched, so
// the appends that follow go into the game's own file.
void EmptyLog(const char* name) { ReplaceFile(DataFilePath(name), nullptr, 0); }

// The path of the user's own copy of a file the data folder ships a default of: made from the
// shipped one when the user has none yet, so a dialog reads the values in use and writes its own.
std::string UserCopy(const char* name) {
  const std::string path = DataFilePath(name);
  if (std::FILE* own = OpenRegularFile(path, "rb")) {
    std::fclose(own);
    return path;
  }
  CFile shipped(name);
  // From here on a failure still returns the user's path, though no file may exist there; the
  // caller gets a name, not a promise of content.
  if (shipped.ErrorFlag() || !shipped.SeekEnd(0)) return path;
  const int size = shipped.GetPosition();
  std::vector<char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  // An empty shipped file skips Read and still produces an empty copy. A failed seek or read
  // returns before ReplaceFile, so a half-read copy is never written.
  if (size < 0 || !shipped.SeekStart(0) || (size > 0 && !shipped.Read(bytes.data(), size)))
    return path;
  ReplaceFile(path, bytes.data(), bytes.size());
  return path;
}

}  // namespace

// Runs before ReadLaunchSettings, which may put another host in SkaldName; the port is not read
// from that file.
void SetLobbyServiceDefaults() {
  Kestrel::CopyText(SkaldName, kDefaultLobbyHost);
  SkaldPort = 33943;
}

// The file is read by position: values stand on the first, third, fifth and further odd lines up
// to the thirteenth, and the lines between are ignored. A missing file leaves all settings as they
// were.
void ReadLaunchSettings(const char* name) {
  if (!CFile::Exists(name)) return;
  CFile file(name);
  // Zero-filled, so a file that is too short gives empty values. An empty third line reads as 0
  // and sets nomusic, and an empty seventh line shows the settings dialog, because only a leading
  // 'N' turns it off.
  char lines[13][1024] = {};
  for (auto& line : lines) {
    file.ReadLine(line);
    file.ErrorFlag();  // past the end every line reads as empty
  }
  const int language = std::atoi(lines[0]);
  // A language of "12" is out of range and leaves gLanguage alone, while text that is no number
  // reads as 0 and selects language 0.
  if (language >= 0 && language <= 9) gLanguage = language;
  if (std::atoi(lines[2]) == 0) nomusic = true;
  if (std::strlen(lines[4]) > 1) Kestrel::CopyText(SkaldName, lines[4]);
  gShowSettingsDialog = lines[6][0] != 'N';
  // A folder named here replaces one given on the command line; an empty line keeps the latter.
  if (lines[8][0] != '\0') Kestrel::CopyText(szModDir, lines[8]);
  Kestrel::gUseStretchedVideoModes = lines[10][0] != 'N';
  gWindowedMode = lines[12][0] != 'F';
}

void ReadMusicFile(const char* name) {
  if (!CFile::Exists(name)) return;
  CFile file(name);
  char lines[3][1024] = {};
  for (auto& line : lines) {
    file.ReadLine(line);
    file.ErrorFlag();
  }
  // The first six characters of the third line are a prefix and are dropped: a line of ten
  // characters leaves a path of four. A line of six or fewer keeps the earlier MusicPath.
  if (std::strlen(lines[2]) > 6) Kestrel::CopyText(MusicPath, lines[2] + 6);
}

// The three logo movies in order; one that cannot be opened is skipped without a message.
static void PlayLogoMovies() {
  static const char* const kMovies[] = {"avi/tmmedia.mov", "avi/quillon.mov", "avi/game.mov"};
  for (const char* name : kMovies) {
    ShowCursor(false);
    Kestrel::MoviePlayer* player = Kestrel::MoviePlayer::CreateMoviePlayer();
    if (player->openFile(name) > 0) player->play(31);
    delete player;
  }
  ShowCursor(false);
}

namespace {

// The steps of start-up; each step that may have dispatched a window message is followed by a
// look at whether a quit came meanwhile, and start-up then stops there.
int StartUpSteps(HINSTANCE instance, char* commandLine, int show) {
  // A reference, not a copy, so entries filled in while the steps run are seen by the later ones.
  const CWorldLinks& links = gWorldLinks;
  Kestrel::CopyText(gGameName, "VLT2");
  szModDir[0] = '\0';
  // The word DEBUG, in any case, switches on the extra log and sets no mod folder. Any other
  // command line is taken whole as the mod folder, provided show is above zero.
  if (commandLine != nullptr && stricmp(commandLine, "DEBUG") == 0)
    isSuperDebug = true;
  else if (show > 0 && commandLine != nullptr)
    Kestrel::CopyText(szModDir, commandLine);
  // Provisional formats, replaced by the language's own once TextStrings has loaded.
  Kestrel::CopyText(dateorder, "M D, Y");
  Kestrel::CopyText(timeorder, "H:00 M D, Y");

  if (!DataFolderFound()) NoDataFolder();
  CreateEmpty("scenarios\\save games\\temp.txt");
  CreateEmpty("gfx\\skins\\arg\\temp.txt");

  SetLobbyServiceDefaults();
  Kestrel::CopyText(MusicPath, "music");
  gScreenWidth = 1024;
  gScreenHeight = 768;
  ReadLaunchSettings("settings.cfg");
  // The dialog opens when the settings ask for it or the option key is held down; a false result
  // from it ends the program with status 0.
  if (gShowSettingsDialog || Kestrel::isOptionKeyDown())
    if (!Kestrel::showVLT2SettingsDialog(UserCopy("settings.cfg").c_str())) std::exit(0);
  ReadMusicFile("music.ini");
  if (gQuitDuringStartUp) return 0;

  InstallCountryLinks();
  InstallMilitaryLinks();
  InstallPathLinks();
  CCountryDB::Load();
  CVXGame::CalculateVersion();
  hMainThread = nullptr;
  // The lock must be initialised before anything enters it, so this stands ahead of the network's
  // start.
  InitializeCriticalSection(&_NetLogMutex);
  EmptyLog("savedebug.txt");
  EmptyLog("history.txt");
  SetHistoryDateSource(&CVXGame::HistoryDate);

  // The settings must exist before sound starts, since its volume is read from the record.
  gpSettings = new CSettings;
  gpSettings->Init();
  CMath::Init();
  Call(links.InitAlpha, "CImageBase::InitAlpha");
  if (gQuitDuringStartUp) return 0;
  // Needs gLanguage from the launch settings, so it cannot move above ReadLaunchSettings. The date
  // and time formats below are looked up in the table it loads.
  if (!TextStrings.Init(gLanguage)) _AssertRelease("TextDB Error");
  if (gQuitDuringStartUp) return 0;
  Kestrel::CopyText(dateorder, TextStrings.GetString("DATE"));
  Kestrel::CopyText(timeorder, TextStrings.GetString("TIME"));
  MapSetUp::InitTerrain();
  CLexer::InitTokens();
  // The random leader and unit names.
  CVXUnitServer::ParseUnitNames();
  CVXLeaderServer::ParseRandomLeaderNames();
  if (gQuitDuringStartUp) return 0;

  debuggame = 0;
  AppInstance = instance;
  std::memset(&msg, 0, sizeof msg);
  CoInitialize(nullptr);
  WNDCLASSEXA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.cbSize = 48;
  windowClass.style = 8;
  windowClass.lpfnWndProc = &MessageHandlingProcedure;
  windowClass.hInstance = AppInstance;
  windowClass.lpszClassName = "StubDirectDrawWndClass";
  if (!RegisterClassExA(&windowClass)) std::exit(1);
  MainWindowsHwnd =
      CreateWindowExA(0, "StubDirectDrawWndClass", "Vlt 2", 0x90000000, 0, 0, GetSystemMetrics(0),
                      GetSystemMetrics(1), nullptr, nullptr, AppInstance, nullptr);
  if (MainWindowsHwnd == nullptr) {
    UnregisterClassA("StubDirectDrawWndClass", AppInstance);
    MessageBoxA(GetDesktopWindow(), "Error Creating Window!", "Vexmoor", 16);
    std::exit(1);
  }
  ShowCursor(false);
  ShowWindow(MainWindowsHwnd, 5);
  UpdateWindow(MainWindowsHwnd);
  if (gQuitDuringStartUp) return 0;

  // The input state exists before the video mode is set.
  Call(links.InitInput, "CInput");
  if (gQuitDuringStartUp) return 0;
  superdebug("About to Initialize video!\r\n");
  // An absent video subsystem is only reported and start-up goes on; one that is present but
  // cannot set the mode raises a fatal error.
  if (links.InitVideo == nullptr) {
    ReportNotBuilt("CVideo");
  } else if (!links.InitVideo(1024, 768)) {
    superdebug("Failed to initialize video.\r\n");
    _AssertRelease("Fatal error: Could not initialize Video!\n");
  } else {
    superdebug("Video Initialized!\r\n");
  }
  if (gQuitDuringStartUp) return 0;
  Kestrel::ProcessEventsForMs(300);
  if (gQuitDuringStartUp) return 0;
  PlayLogoMovies();
  if (gQuitDuringStartUp) return 0;
  Call(links.InitFonts, "CFontDB and fonts");
  superdebug("Fonts Initialized!\r\n");
  if (gQuitDuringStartUp) return 0;
  // Both entries are required: the picture is kept until it is dropped, so it is not shown when
  // nothing could release it.
  if (links.ShowLoadPicture && links.DropLoadPicture) {
    links.ShowLoadPicture(3);
    superdebug("Loadimage!\r\n");
    for (int i = 0; i < 2; ++i)
      if (links.Present) links.Present();
    links.DropLoadPicture();
    superdebug("Loadimage used!\r\n");
  } else {
    ReportNotBuilt("the loading picture");
  }
  if (gQuitDuringStartUp) return 0;

  gpClient = new CVXClient;
  Bar(10, "INIT_SOUND");
  superdebug("Starting to Initialize sound!\r\n");
  if (links.InitSound)
    links.InitSound(gpSettings->Record().soundVolume);
  else
    ReportNotBuilt("CSimpleSound");
  superdebug("Sound fully initialized!\r\n");
  Call(links.InitNetwork, "CNetwork");
  superdebug("Network initialized!\r\n");
  if (gQuitDuringStartUp) return 0;

  Bar(40, "INIT_INTERFACE");
  Bar(42, "INIT_INTERFACE");
  ClearCountryControl();
  Call(links.InitInterface, "CInterface and the window classes");
  superdebug("Core GFX initialized!\r\n");
  if (gQuitDuringStartUp) return 0;

  InitTimer(15);
  // A clock without the platform's timer would never tick: the game cannot run without it.
  if (gpTimer == nullptr || !gpTimer->IsInstalled())
    _AssertRelease("Fatal error: Could not initialize timer! ");

  Bar(45, "INIT_GAMEMAP_SPRITES");
  superdebug("Initialising Map!\r\n");
  // Neither an absent map view nor one that fails to initialise stops start-up; each leaves only a
  // log entry.
  if (links.InitMapView == nullptr)
    ReportNotBuilt("CGameMap::Init");
  else if (!links.InitMapView())
    superdebug("MainInit failed!\r\n");
  superdebug("Map okay.\r\n");
  if (gQuitDuringStartUp) return 0;

  Bar(95, "INIT_GLOBALS");
  InstallWorldLinks();
  gGlobal.Init();
  Bar(98, "INIT_GLOBALS");
  if (gQuitDuringStartUp) return 0;

  if (links.ActivateFrontEnd)
    links.ActivateFrontEnd(0);
  else
    ReportNotBuilt("CNewFrontEnd::Activate");
  Tickle();
  // The loading bar goes only after the first page has been activated.
  if (links.HideLoading) links.HideLoading();
  // msg was zeroed before the window was made, so this is 0 unless a message has been stored in it
  // since.
  return static_cast<int>(msg.wParam);
}

}  // namespace

// Runs start-up once and returns its status; there is no message loop here. gStartingUp is true
// exactly while the steps run, and the catch clears it before passing the same exception on, so a
// failure cannot leave the program marked as still starting.
int WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int show) {
  gStartingUp = true;
  gQuitDuringStartUp = false;
  int status = 0;
  try {
    status = StartUpSteps(instance, commandLine, show);
  } catch (...) {
    gStartingUp = false;
    throw;
  }
  gStartingUp = false;
  // A quit taken while starting is asked again, now that the frame can shut down.
  if (gQuitDuringStartUp) PostMessageA(nullptr, WM_DESTROY, 0, 0);
  return status;
}
