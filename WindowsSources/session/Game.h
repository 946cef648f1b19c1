#pragma once
// The running game: built from a scenario or saved game when the front end hands over, torn
// down when the game ends. It answers what the program asks about the session and carries out
// save, load and scenario-switch requests at the end of a frame.
#include <cstdint>

#include "core/Date.h"
#include "savefiles/Script.h"

class CVXEvent;

// The data version: the build number, the byte sum of the version files and the text shown.
struct SGameVersion {
  uint32_t build;
  uint32_t checksum;
  char text[256];
};
static_assert(sizeof(SGameVersion) == 264);

class CVXGame : public CLScripter {
 public:
  static constexpr int NAME_SIZE = 256;
  static constexpr uint32_t BUILD_NUMBER = 170107;

  CVXGame(const char* fileName, int gameId);
  CVXGame();
  ~CVXGame() override;
  CVXGame(const CVXGame&) = delete;
  CVXGame& operator=(const CVXGame&) = delete;

  CLScript* GetScript() const override { return new CLSList; }
  void SetScript(CLScript*) override {}
  virtual int Update(CVXEvent* event);

  int Init();
  int Load(const char* fileName);
  int Cleanup();
  int InitScript() { return 1; }
  int EditorInit();
  void PollSaveLoad();
  void SwitchScenario(const char* name, int country, bool keepUnits);
  // Writes the game to its file through a temporary file; false (and the previous file kept)
  // when it could not be written whole.
  bool Save();
  bool SaveAs(const char* fileName);
  void SetFileName(const char* name);
  const char* GetFileName() const { return m_FileName; }

  static void SetPassword(const char* text);
  static bool IsHost();
  static bool IsMultiPlayer();
  static bool InFrontEnd();
  static bool InGame();
  // Asked of the game object where one exists, false where none does: a game is loaded, it has
  // started, it holds the clock until the start of the game.
  static bool IsLoaded();
  static bool HasStarted();
  static bool IsWaitingToStart();
  static bool IsTutorial();
  // True while the running game was loaded from a saved game (the saved-game reader sets
  // m_LoadedFromSave): what the save brought is not set up again when it starts.
  static bool IsLoadedFromSave();
  static const CDate& GetCurrentDate();
  // The date "history.txt" puts in front of a line: true while a game has started, with the
  // current date's fields as stored.
  static bool HistoryDate(int* year, int* month, int* day);
  static CDate& GetStartDate();
  static CDate& GetEndDate();
  static void ClearGlobalGameVariables();
  static void CalculateVersion();
  // True when every land province is owned and controlled consistently; the errors go to the
  // debug hook. The game object stops the program when it is false.
  static bool CheckIfScenarioValid();

  uint32_t m_CheckWord = 0;
  uint32_t m_GameID = 0;
  uint32_t m_EndCountry = 0;
  char m_FileName[NAME_SIZE] = {};
  bool m_Ended = false;
  bool m_Started = false;
  bool m_LoadedFromSave = false;
  bool m_HasSprite = false;
  bool m_SwitchPending = false;
  uint32_t m_SwitchCountry = 0;
  bool m_KeepUnits = false;
  bool m_ClockHeld = false;
  bool m_LoadPending = false;
  bool m_SavePending = false;
  bool m_Quitting = false;
  // The last save's outcome, for the player's message.
  bool m_LastSaveFailed = false;
  // The last load refused before the running game was given up, and the game's message.
  bool m_LastLoadFailed = false;
  char m_LoadError[1024] = {};

  static SGameVersion _Version;
  static char _Password[256];
  static int _inGame;
  static int _nEndYear;

 private:
  void InstallHooks();
};

extern CVXGame* gpGame;
// The game's own objects (the countries among them), owned for the length of one game.
extern class CVXObjectList* gpGameQ;

// The data checksum of one file: the sum of its bytes; 0 when it cannot be read.
uint32_t get_file_checksum(const char* name);
