// The game object: building a game from a scenario or saved game, tearing it down, saving,
// loading and switching scenarios at the end of a frame, and the data version.
#include "session/Game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "WindowsCompat/HeapPages.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/TextCopy.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "combat/Combat.h"
#include "core/CycleCounter.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/Identity.h"
#include "core/VXObjectList.h"
#include "country/Country.h"
#include "map/MapDefine.h"
#include "map/MapSetUp.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "map/Weather.h"
#include "military/Division.h"
#include "politics/Alliance.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Technology.h"
#include "savefiles/KeptStatements.h"
#include "savefiles/SaveBlocks.h"
#include "savefiles/SaveFile.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Cheats.h"
#include "session/Client.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/Server.h"
#include "session/Settings.h"
#include "session/WorldInstall.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// Builds a game from a scenario or saved game, tears it down and replaces it in place. The
// constructor runs Init, which resets the shared state, makes the servers and provinces, calls
// Load to read the rule tables and parse the file, and then finishes the world. Cleanup undoes
// this from the destructor, after a failed construction, or before a new load. Requests to save,
// load or switch only set flags; PollSaveLoad carries them out between frames, running Cleanup and
// Init on the same object. Much of the state is global, so the order of these steps matters.
CVXGame* gpGame = nullptr;
CVXObjectList* gpGameQ = nullptr;

SGameVersion CVXGame::_Version;
char CVXGame::_Password[256];
// 1 from the end of Init or EditorInit until Cleanup. The destructor relies on it to know whether
// there is a world to tear down.
int CVXGame::_inGame = 0;
// The year Init puts into the end date on the host, whatever year the scenario gave.
int CVXGame::_nEndYear = 1948;

namespace {

constinit Kestrel::Logging gLog("session", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// These two terrains count as water: their provinces may have no owner and get no AfterLoad.
constexpr int kOcean = 8;
constexpr int kRiver = 9;

void Tickle() {
  if (gWorldLinks.Tickle) gWorldLinks.Tickle();
}

void ShowBar(int percent, const char* key) {
  if (gWorldLinks.ShowLoading) gWorldLinks.ShowLoading(percent, key);
}

// Removes '+', '?' and '*'.
// Drops the characters a file name may not hold: '+', '?', '*' and control bytes.
void CopyCleanName(char* target, size_t size, const char* name) {
  size_t n = 0;
  // One place is kept for the closing zero, so a name too long for the target is cut. A null name
  // gives an empty one, and "a+b?.vxg" becomes "ab.vxg".
  for (const char* p = name ? name : ""; *p && n + 1 < size; ++p) {
    // Read as unsigned, or accented letters above 127 could be negative and be dropped with the
    // control bytes.
    const auto c = static_cast<unsigned char>(*p);
    if (c != '+' && c != '?' && c != '*' && c >= 32 && c != 127) target[n++] = *p;
  }
  target[n] = '\0';
}

// The head is fetched anew on each turn, so the loop ends only because Delete takes the entry out
// of the list.
void DeleteAll(CVXObjectList& list) {
  while (!list.IsEmpty()) list.Delete(list.Head().Get());
}

// Writes the file through a temporary one beside it, renamed over it only once written whole.
bool WriteReplacing(const char* fileName, int (*writer)(CVXParser&)) {
  std::string error;
  const bool ok = WriteSavedGame(fileName, writer, &error);
  if (!ok) gLog.error("\"%s\" could not be written (%s)", fileName, error.c_str());
  return ok;
}

}  // namespace

// ---- Construction ----

CVXGame::CVXGame() = default;

CVXGame::CVXGame(const char* fileName, int gameId) : m_GameID(static_cast<uint32_t>(gameId)) {
  Kestrel::CopyText(m_FileName, fileName ? fileName : "");
  // Set before Init so that code called during the build can already reach this game through the
  // global pointer.
  gpGame = this;
  InstallHooks();
  // A game that cannot be built leaves nothing half made behind, nor a pointer to itself.
  try {
    Init();
  } catch (...) {
    // A constructor that throws gets no destructor call, so what Init had made must be released
    // here.
    Cleanup();
    gpGame = nullptr;
    throw;
  }
}

CVXGame::~CVXGame() {
  // After a completed build there is a world to release. Once Cleanup has run the flag is 0, and
  // nothing is torn down twice.
  if (_inGame) Cleanup();
  if (gpGame == this) gpGame = nullptr;
}

void CVXGame::InstallHooks() {
  InstallWorldLinks();
  InstallSaveLinks();
}

// Takes note of the two events Init arranges: the start, posted at once outside a session, and the
// end, scheduled for the end date. HasStarted and HistoryDate depend on the first.
int CVXGame::Update(CVXEvent* event) {
  if (event->GetType() == _CVXEVT_GAME_END_) m_Ended = true;
  if (event->GetType() == _CVXEVT_GAME_STARTED_) m_Started = true;
  return 0;
}

// ---- Building and tearing down ----

int CVXGame::Init() {
  const CWorldLinks& links = gWorldLinks;
  Tickle();
  gGlobal.InitFlags();
  // IsWaitingToStart reports true from here until the hold is lifted.
  m_ClockHeld = true;
  // Every machine of a session makes the world's objects alike, the load's and those of the days
  // that follow: all number them as the host does, or the host's events would not find them.
  CIdentity::TotalInit(NOID, 0);
  CTechnology::Init();
  ShowBar(12, "INIT_PROVINCES");
  // PollSaveLoad runs Init again on the same object, where the previous game may have left these
  // set.
  m_Ended = false;
  m_Started = false;
  m_HasSprite = true;
  ClearGlobalGameVariables();
  ClearGlobalGameVariables();
  Tickle();
  CVXCheats::ClearAll();

  // The server and client are replaced before the domain servers and factions are made and the
  // scenario is read. After a Cleanup both pointers are null and the deletes do nothing.
  delete gpServer;
  gpServer = new CVXServer;
  delete gpClient;
  gpClient = new CVXClient;
  CreateDomainServers();
  CreateFactions();
  Tickle();
  // Must come before Load, whose scenario check asks every province slot for its terrain, owner
  // and controller.
  MapSetUp::InitProvinces();

  ShowBar(15, "INIT_SCENARIO");
  CCycleCounter timer;
  timer.Start();
  Load(m_FileName);
  timer.Stop();
  Tickle();

  gGlobal.InitModifiers();
  CVXDipRelation::SetFlags();

  // The host alone schedules the end, and a game outside a session counts as host. Only the year
  // is replaced: an end date of 30 December 1947 with _nEndYear at 1948 becomes 30 December 1948.
  if (IsHost()) {
    gGlobal.m_EndDate.year = static_cast<int16_t>(_nEndYear);
    ScheduleLocalEvent(new CVXGenericEvent(_CVXEVT_GAME_END_, ALLID), gGlobal.m_EndDate);
  }
  // The rebels exist before the owner areas are built, so their provinces get areas too. Made
  // without a block, they take their acting capital as the end of a block gives it, so that
  // their saved game reads back the same.
  if (CVXCountry::Get(185) == nullptr) {
    CVXCountry::ConstructCountry(185);
    if (CVXCountry* rebels = CVXCountry::Get(185)) rebels->SetCapital();
  }
  CVXOwnerArea::InitAllOwnerAreas();
  Tickle();
  SetCountryAlliances();

  const bool session = links.SessionOpen && links.SessionOpen();
  // In an open session the start is not announced here; the check for players is turned on
  // instead. Alone, the start event is posted at once and Update sets m_Started when it arrives.
  if (session) {
    if (links.EnableCheckForPlayers) links.EnableCheckForPlayers(true);
  } else {
    PostLocalEvent(new CVXGenericEvent(_CVXEVT_GAME_STARTED_, ALLID));
    if (links.EnableCheckForPlayers) links.EnableCheckForPlayers(false);
  }
  Tickle();
  for (int province = 0; province < PROVINCE_SLOTS; ++province) {
    const int terrain = MapSetUp::Terrain(province);
    // Slots with a negative terrain and water provinces are left out.
    if (terrain >= 0 && terrain != kOcean && terrain != kRiver) MapSetUp::AfterLoad(province);
  }
  ShowBar(95, "INIT_SCRIPT");
  if (links.HideLoading) links.HideLoading();
  Tickle();

  // The tutorial starts its clock by an event. Other games open the start-up box, with country 0
  // if no callback can name the player's.
  if (IsTutorial()) {
    PostLocalEvent(new CVXGenericEvent(_CVXEVT_START_GAME_TIMER_, ALLID));
  } else {
    const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
    const char* key = header && header->m_Combat ? "SCENARIOMISS_INFO" : "STANDARDGAME";
    // Where nothing is shown (the headless runner) the clock waits for its own start.
    if (links.OpenStartupBox)
      links.OpenStartupBox(gScriptLinks.PlayerCountry ? gScriptLinks.PlayerCountry() : 0, key);
  }
  // Set only now, so InGame and IsLoaded answer false while the world is half built.
  _inGame = 1;
  CVXCombat::InitCombat();
  // The world is made: the heap that holds it is asked onto large pages for the hourly walks,
  // and the room it grows into is made now rather than in a game hour.
  Kestrel::KeepHeapOnLargePages();
  Kestrel::ReadyHeapRoom();
  return 1;
}

int CVXGame::Load(const char* fileName) {
  const CWorldLinks& links = gWorldLinks;
  gGlobal.m_WinnerID = NOID;
  CVXCheats::ClearAll();
  // Switched back on before the file is parsed, so that a rule turned off in the previous game
  // does not carry over into this one.
  CVXRules::_ProductionOn = true;
  CVXRules::_DiplomacyOn = true;
  CVXRules::_TechnologyOn = true;
  CMapDefine::_Define.ResetLimit();
  if (links.DeleteMessageHistory) links.DeleteMessageHistory();
  if (links.NewMessageHistory) links.NewMessageHistory();

  // The difficulty, cost and resource tables are read before the scenario, so they are in place
  // when its statements are parsed.
  CDifficulty::Read();
  // The domestic policy matrix and the building and convoy costs.
  CVXDomesticPolicy::Read();
  CConvoyDevelopment::ReadCostsAndTimes();
  CBuilding::ReadCostsAndTimes();
  CVXDiplomacy::ReadDiploCosts();
  gGlobal.ReadResourceValues();
  gGlobal.ReadMisc();

  delete gpGameQ;
  gpGameQ = new CVXObjectList;

  ClearKeptStatements();
  {
    // The inner block ends this parser's life before the units file is opened and parsed.
    CVXParser parser(fileName, "r");
    parser.Parse();
  }
  // The header says whether the writer made this file: a saved game keeps what it brought.
  m_LoadedFromSave =
      gGlobal.m_pScenarioInformation != nullptr && gGlobal.m_pScenarioInformation->m_Saved;
  // PollSaveLoad wrote this file before tearing down the previous world. It is parsed after the
  // scenario, so the kept units join a world that already exists, and the flag is cleared so that
  // the next load does not bring them in again.
  if (m_KeepUnits) {
    CVXParser units("temp.vxg", "r");
    units.Parse();
    m_KeepUnits = false;
  }
  // A tutorial may leave provinces without owners, so it is not held to the check.
  if (!IsTutorial() && !CheckIfScenarioValid()) _AssertRelease("Scenario files had errors");
  if (links.ClearTimeMenuDate) links.ClearTimeMenuDate();
  // Ministers and technology teams come from their own tables only when the file brought none; a
  // second set is not added to what a saved game holds.
  if (gGlobal.m_Ministers.IsEmpty()) gGlobal.LoadMinisters();
  if (gGlobal.m_TechnologyTeams.IsEmpty()) gGlobal.LoadTechTeams();
  return 1;
}

bool CVXGame::CheckIfScenarioValid() {
  // Owners come from the scenario's country blocks: without their reader nothing could be owned,
  // and the check would refuse every scenario for a reader that is missing, not for its data.
  if (gScriptLinks.ReadCountry == nullptr) {
    ReportNotBuilt("country blocks (province owners)");
    return true;
  }
  mydebug("\r\n");
  bool valid = true;
  // The walk goes on after a bad province, so the log names all the errors of a scenario at once.
  // Owner and controller must both be set or both be negative: owner 12 with controller -1 makes
  // the scenario invalid.
  for (int id = 0; id < PROVINCE_SLOTS; ++id) {
    const int owner = MapSetUp::Owner(id);
    const int controller = MapSetUp::Controller(id);
    const int terrain = MapSetUp::Terrain(id);
    const bool water = terrain == kOcean || terrain == kRiver;
    if (owner >= 0 && controller < 0) {
      mydebug("Province %d is specififed as owned by %d but nobody is specified as controller\r\n",
              id, owner);
      valid = false;
    }
    if (owner >= 0 && water) {
      mydebug("Province %d is specified as owned by %d, but is not land\n.", id, owner);
      valid = false;
    }
    if (controller >= 0 && owner < 0) {
      mydebug("Province %d is specififed as controlled by %d but nobody is specified as owner\r\n",
              id, controller);
      valid = false;
    }
    const bool excluded = MapSetUp::Excluded(id);
    // Each land province needs an owner, except number 0, the excluded ones and slots with a
    // negative terrain.
    if (id != 0 && terrain >= 0 && !water && !excluded && owner < 0) {
      mydebug("Province %d is a landprovince without owner\r\n", id);
      valid = false;
    }
  }
  return valid;
}

// Also runs after an Init that stopped halfway, so it must cope with parts that were not made: the
// timer and the header are tested, and deleting a null pointer does nothing.
int CVXGame::Cleanup() {
  const CWorldLinks& links = gWorldLinks;
  if (gpTimer) gpTimer->SetRunning(false);
  m_HasSprite = false;
  // Cleared early so that IsLoaded answers false while the world comes apart.
  _inGame = 0;
  CVXCombat::CleanupCombat();
  // The notes are taken for the shutdown of the countries and dropped right after it, so the three
  // calls belong together in this order.
  CAIKing::NoteHeadProvinces();
  CVXCountry::ShutDownAll();
  CAIKing::ForgetHeadProvinces();
  CVXAI::TotalShutdown();
  CVXOwnerArea::CleanupAllOwnerAreas();
  // Runs four slots past the count that the other province loops use.
  for (int id = 0; id < PROVINCE_SLOTS + 4; ++id) MapSetUp::CleanupProvince(id);
  // This note stays in force through the rest of the teardown and is taken back in the last step.
  CProvince::NoteNoUnitsOrBattles();
  CGameMapProvince::ShutDownProvinces();
  // Waiting events are dropped before the servers, the client and the game's objects they may be
  // meant for are deleted.
  gEventScheduler.Erase();
  if (CVXScenarioInformation* header = gGlobal.m_pScenarioInformation) {
    header->Close();
    delete header;
    gGlobal.m_pScenarioInformation = nullptr;
  }
  DeleteDomainServers();
  delete gpServer;
  gpServer = nullptr;
  delete gpClient;
  gpClient = nullptr;
  if (links.RemoveMapView) links.RemoveMapView();
  DeleteAll(gGlobal.m_Alliances);
  DeleteAll(gGlobal.m_Wars);
  DeleteAll(gGlobal.m_Treaties);
  DeleteAll(gGlobal.m_PeaceOffers);
  // The sunk ships kept as the record of their sinking belong to this game, not the next.
  for (auto it = gGlobal.m_SunkShips.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  gGlobal.m_SunkShips.RemoveAll();
  // The countries go with the game's objects; only those a leader abroad names walk the others'
  // lists to hand him over.
  CVXCountry::NoteLeadersAbroad();
  delete gpGameQ;
  gpGameQ = nullptr;
  CVXCountry::ForgetLeadersAbroad();
  // The countries went with the game's objects: no pointer to them is left behind.
  ClearGlobalGameVariables();
  gGlobal.DeInitFlags();
  gGlobal.CleanupDB();
  CTechnology::Shutdown();
  CWeather::Cleanup();
  ClearKeptStatements();
  CLScript::Cleanup();
  // The identities are reset after the objects that carry them are gone, and Init starts the
  // numbering afresh.
  CIdentity::TotalCleanup();
  CProvince::ForgetNoUnitsOrBattles();
  return 1;
}

// A shorter build than Init: no server, no end or start event, no owner areas and no start-up box.
// Unlike Init it also loads leaders when there are none, and hands them out.
int CVXGame::EditorInit() {
  m_ClockHeld = true;
  CIdentity::TotalInit(NOID, 0);
  CTechnology::Init();
  m_Ended = m_Started = false;
  m_HasSprite = true;
  ClearGlobalGameVariables();
  ClearGlobalGameVariables();
  delete gpClient;
  gpClient = new CVXClient;
  CreateFactions();
  MapSetUp::InitProvinces();
  Load(m_FileName);
  const bool saved = gGlobal.m_pScenarioInformation && gGlobal.m_pScenarioInformation->m_Saved;
  if (!saved) {
    if (gGlobal.m_Ministers.IsEmpty()) gGlobal.LoadMinisters();
    if (gGlobal.m_TechnologyTeams.IsEmpty()) gGlobal.LoadTechTeams();
    if (gGlobal.m_Leaders.IsEmpty()) gGlobal.LoadLeaders();
  }
  // Events queued by the load take effect before the leaders are given out and the modifiers
  // worked out.
  gEventScheduler.ProcessAll();
  gGlobal.GiveOutLeaders();
  gGlobal.InitModifiers();
  CVXDipRelation::SetFlags();
  _inGame = 1;
  return 1;
}

// ---- Save, load and switch ----

bool CVXGame::Save() {
  // The lambda captures nothing, so it converts to the plain function pointer that WriteReplacing
  // takes.
  const bool ok = WriteReplacing(m_FileName, [](CVXParser& parser) { return parser.Write(); });
  // PollSaveLoad does not look at the returned value, so the outcome is kept here for others to
  // ask.
  m_LastSaveFailed = !ok;
  if (!ok)
    gLog.error("the game could not be saved as \"%s\"; the previous file is kept", m_FileName);
  return ok;
}

bool CVXGame::SaveAs(const char* fileName) {
  // The new name stays the game's file name for later saves, even when this write fails.
  Kestrel::CopyText(m_FileName, fileName ? fileName : "");
  return Save();
}

void CVXGame::SetFileName(const char* name) { CopyCleanName(m_FileName, sizeof m_FileName, name); }

// Only notes the request; PollSaveLoad does the work, so the world is not torn down under the
// caller.
void CVXGame::SwitchScenario(const char* name, int country, bool keepUnits) {
  m_LoadPending = true;
  char file[NAME_SIZE];
  std::snprintf(file, sizeof file, "scenarios\\%s", name ? name : "");
  SetFileName(file);
  m_SwitchPending = true;
  // A negative country turns into a huge unsigned number, -1 into 4294967295. It then fails the
  // range test in PollSaveLoad, and no country is given to the player.
  m_SwitchCountry = static_cast<uint32_t>(country);
  m_KeepUnits = keepUnits;
}

void CVXGame::PollSaveLoad() {
  // Waiting events are worked off first, so that a save holds their effects and a load does not
  // simply lose them.
  if (m_SavePending || m_LoadPending) gEventScheduler.ProcessAll();
  // A save comes before a load when both are asked for, and both use m_FileName. The clock is
  // stopped while the file is written.
  if (m_SavePending) {
    if (gpTimer) gpTimer->SetRunning(false);
    Save();
    const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
    if (gpSettings && header && header->m_OptionFile[0] != '\0')
      gpSettings->SetOptions(header->m_OptionFile);
    if (gpTimer) gpTimer->RestartTimer();
  }
  if (!m_LoadPending) {
    m_SavePending = m_LoadPending = m_SwitchPending = false;
    return;
  }
  // A file that cannot be read whole leaves the running game as it is.
  char name[NAME_SIZE];
  CopyCleanName(name, sizeof name, m_FileName);
  std::string message;
  // Only a saved game is checked beforehand. On failure the flags are cleared, so the load is not
  // tried again each frame, and m_LoadError keeps the reason.
  if (!m_SwitchPending && !CheckSavedGameFile(name, &message)) {
    gLog.error("%s", message.c_str());
    Kestrel::CopyText(m_LoadError, message.c_str());
    m_LastLoadFailed = true;
    m_SavePending = m_LoadPending = m_SwitchPending = false;
    return;
  }
  m_LastLoadFailed = false;
  const CWorldLinks& links = gWorldLinks;
  // Shown and presented now, because Cleanup and Init run within this one call and no other frame
  // is drawn meanwhile.
  if (links.ShowLoadPicture) {
    links.ShowLoadPicture(1);
    if (links.Present) links.Present();
  }
  if (m_SwitchPending) {
    const int player = gScriptLinks.PlayerCountry ? gScriptLinks.PlayerCountry() : -1;
    // The old country loses the player's control and the new one gets it, each only if its number
    // is in range.
    if (player >= 0 && player < COUNTRY_COUNT) gCountryControl[player] = 0;
    if (m_SwitchCountry < COUNTRY_COUNT) gCountryControl[m_SwitchCountry] = 1;
    // Written while the old world still stands; Load reads the file back once the new one is
    // parsed.
    if (m_KeepUnits)
      WriteReplacing("temp.vxg", [](CVXParser& parser) { return parser.WritePlayerUnits(); });
  }
  // The object itself stays, so gpGame remains valid and the request's fields, such as
  // m_KeepUnits, reach Load.
  Cleanup();
  Kestrel::CopyText(m_FileName, name);
  Init();
  if (links.DropLoadPicture) links.DropLoadPicture();
  m_SavePending = m_LoadPending = m_SwitchPending = false;
}

// ---- Questions about the session ----

void CVXGame::SetPassword(const char* text) { Kestrel::CopyText(_Password, text ? text : ""); }

bool CVXGame::IsHost() { return CEventNetwork::IsHost(); }

// Counts players rather than asking for a session: one with a single player in it is not
// multiplayer.
bool CVXGame::IsMultiPlayer() {
  return gWorldLinks.SessionPlayerCount != nullptr && gWorldLinks.SessionPlayerCount() > 1;
}

bool CVXGame::InFrontEnd() {
  return gWorldLinks.FrontEndActive != nullptr && gWorldLinks.FrontEndActive();
}

// Both must hold, since a loaded world can exist while the front end is still showing.
bool CVXGame::InGame() { return !InFrontEnd() && _inGame == 1; }

bool CVXGame::IsLoaded() { return gpGame != nullptr && InGame(); }
bool CVXGame::HasStarted() { return gpGame != nullptr && gpGame->m_Started; }
bool CVXGame::IsWaitingToStart() { return gpGame != nullptr && gpGame->m_ClockHeld; }

bool CVXGame::IsLoadedFromSave() { return gpGame != nullptr && gpGame->m_LoadedFromSave; }

// False before the start event has arrived, and the three outputs are then left untouched. Month
// and day count from 0, so 0 and 0 mean 1 January.
bool CVXGame::HistoryDate(int* year, int* month, int* day) {
  if (gpGame == nullptr || !gpGame->m_Started) return false;
  const CDate& date = GetCurrentDate();
  *year = date.year;
  *month = date.month;
  *day = date.day;
  return true;
}

bool CVXGame::IsTutorial() {
  return gGlobal.m_pScenarioInformation != nullptr && gGlobal.m_pScenarioInformation->m_Tutorial;
}

const CDate& CVXGame::GetCurrentDate() {
  // Static, so that the returned reference stays valid when there is no timer.
  static const CDate none{};
  return gpTimer ? gpTimer->GetDate() : none;
}

// These two return the live dates, so writing through the reference changes the game's own.
CDate& CVXGame::GetStartDate() { return gGlobal.m_StartDate; }
CDate& CVXGame::GetEndDate() { return gGlobal.m_EndDate; }

void CVXGame::ClearGlobalGameVariables() { CVXCountry::InitCountryArray(); }

// ---- The data version ----

uint32_t get_file_checksum(const char* name) {
  std::FILE* file = nullptr;
  // A file in the mod directory takes the place of the standard one; if it is not there, the
  // standard one is read.
  if (szModDir[0] != '\0') {
    const std::string modded = std::string(szModDir) + "\\" + name;
    file = fopen_fixed(modded.c_str(), "rb");
  }
  if (file == nullptr) file = fopen_fixed(name, "rb");
  // A missing file counts as 0, the same as an empty one, and does not stop the version from being
  // made.
  if (file == nullptr) return 0;
  uint32_t sum = 0;
  unsigned char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    for (size_t i = 0; i < n; ++i) sum += buffer[i];
  std::fclose(file);
  return sum;
}

void CVXGame::CalculateVersion() {
  static const char* const kFiles[] = {
      "db\\province.csv",
      "db\\country.csv",
      "db\\difficulty.csv",
      "db\\revolt.txt",
      "db\\misc.txt",
      "db\\events.txt",
      "db\\diplo_costs.txt",
      "db\\convoy_costs.txt",
      "db\\resource_values.csv",
      "db\\ideology_matrix.csv",
      "db\\tech\\air_doctrines_tech.txt",
      "db\\tech\\aircraft_tech.txt",
      "db\\tech\\armor_tech.txt",
      "db\\tech\\industry_tech.txt",
      "db\\tech\\infantry_tech.txt",
      "db\\tech\\land_doctrines_tech.txt",
      "db\\tech\\naval_doctrines_tech.txt",
      "db\\tech\\naval_tech.txt",
      "db\\tech\\secret_weapons_tech.txt",
      "db\\units\\modifiers.csv",
      // brigades
      "db\\units\\brigades\\cag.txt",
      "db\\units\\brigades\\tank_destroyer.txt",
      "db\\units\\brigades\\super_heavy_armor.txt",
      "db\\units\\brigades\\sp_rct_artillery.txt",
      "db\\units\\brigades\\sp_artillery.txt",
      "db\\units\\brigades\\rocket_artillery.txt",
      "db\\units\\brigades\\light_armor_brigade.txt",
      "db\\units\\brigades\\heavy_armor.txt",
      "db\\units\\brigades\\engineer.txt",
      "db\\units\\brigades\\artillery.txt",
      "db\\units\\brigades\\armored_car.txt",
      "db\\units\\brigades\\anti_tank.txt",
      "db\\units\\brigades\\anti_air.txt",
      "db\\units\\brigades\\police.txt",
      "db\\units\\brigades\\none.txt",
      // divisions
      "db\\units\\divisions\\hq.txt",
      "db\\units\\divisions\\battleship.txt",
      "db\\units\\divisions\\cas.txt",
      "db\\units\\divisions\\militia.txt",
      "db\\units\\divisions\\heavy_cruiser.txt",
      "db\\units\\divisions\\battlecruiser.txt",
      "db\\units\\divisions\\multi_role.txt",
      "db\\units\\divisions\\escort.txt",
      "db\\units\\divisions\\light_cruiser.txt",
      "db\\units\\divisions\\submarine.txt",
      "db\\units\\divisions\\transport.txt",
      "db\\units\\divisions\\destroyer.txt",
      "db\\units\\divisions\\carrier.txt",
      "db\\units\\divisions\\paratrooper.txt",
      "db\\units\\divisions\\motorized.txt",
      "db\\units\\divisions\\mechanized.txt",
      "db\\units\\divisions\\marine.txt",
      "db\\units\\divisions\\light_armor.txt",
      "db\\units\\divisions\\infantry.txt",
      "db\\units\\divisions\\garrison.txt",
      "db\\units\\divisions\\cavalry.txt",
      "db\\units\\divisions\\bergsjaeger.txt",
      "db\\units\\divisions\\armor.txt",
      "db\\units\\divisions\\transport_plane.txt",
      "db\\units\\divisions\\tactical_bomber.txt",
      "db\\units\\divisions\\strategic_bomber.txt",
      "db\\units\\divisions\\none.txt",
      "db\\units\\divisions\\naval_bomber.txt",
      "db\\units\\divisions\\interceptor.txt",
      "db\\units\\divisions\\flying_rocket.txt",
      "db\\units\\divisions\\flying_bomb.txt",
      "map\\adj-defs.csv",
      "map\\adjacent.tbl",
  };
  // Adding or removing a file must change this number too, or the build stops.
  static_assert(sizeof kFiles / sizeof kFiles[0] == 68);
  std::memset(&_Version, 0, sizeof _Version);
  _Version.build = BUILD_NUMBER;
  uint32_t sum = 0;
  // The sums are added together, so the order of the list does not affect the result. It too wraps
  // at 32 bits.
  for (const char* file : kFiles) sum += get_file_checksum(file);
  _Version.checksum = sum;
  const int32_t s = static_cast<int32_t>(sum);
  char letters[5] = {};
  // Each letter takes the sum shifted by four more bits, modulo 26: 1000 gives 12, 10, 3 and 0, so
  // "MKDA". The value is signed, so the remainder can be negative, and abs brings it back to 0 to
  // 25.
  for (int i = 0; i < 4; ++i) letters[i] = static_cast<char>('A' + std::abs((s >> (4 * i)) % 26));
  std::snprintf(_Version.text, sizeof _Version.text, "Vlt2 v1.3b.1 Mac UB v1.1 TMLTD: (%s)",
                letters);
}
