#pragma once
// The single-player page (scenario and saved-game lists, the chosen file's countries, the game
// options, the start) and the tutorial page with its six chapters.
#include <cstdint>

#include "frontend/NewFrontEnd.h"

class CFEListBox;
class CFrontEndEntry;
class CFrontendInfo;
class CFrontendOptions;
class CFrontendScenario;
class CNewListBox;

class CFrontEndSinglePlayer : public CFrontEndPageBase {
 public:
  static constexpr int kPathSize = 256;
  static constexpr int kBackupWords = 15;

  explicit CFrontEndSinglePlayer(const char* background);
  ~CFrontEndSinglePlayer() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_SINGLE; }
  int GetNext() override { return PAGE_START; }
  const char* GetScenario() override { return _Path; }

  CFEListBox* GetScenarioList() const { return _pScenarios; }
  CFEListBox* GetSavedList() const { return _pSaved; }
  CFrontendScenario* GetPanel() const { return _pPanel; }
  CFrontendInfo* GetInfo() const { return _pInfo; }
  CFrontendOptions* GetOptions() const { return _pOptions; }
  CNewListBox* GetMessages() const { return _pMessages; }
  int GetCountry() const { return _Country; }
  bool IsOptionsOpen() const { return _OptionsOpen; }
  CVXBtn* GetOptionsButton() const { return _pOptionsButton; }
  CVXBtn* GetStartButton() const { return _pStart; }
  CVXBtn* GetBackButton() const { return _pBack; }
  CVXBtn* GetAcceptButton() const { return _pAccept; }

  // Chooses a row of either list as the game's file.
  void ChooseFile(CFrontEndEntry* entry);
  // A "country : player" text that names the options record's player picks that country.
  void IsThisTheRightGuy(const char* text);

 private:
  // Presses the shield of a playable country and shows its information; with only, every other
  // shield is disabled.
  void ChooseCountry(int id, bool only);
  int UpdateButtons(CVXEvent* event);
  void UpdateSettings(int newValue, int oldValue, const char* const* keys, const char* option);
  void AddMessage(const char* text, uint16_t colour);
  void NewInfo(int index);

  CFEListBox* _pScenarios = nullptr;
  CFEListBox* _pSaved = nullptr;
  CVXBtn* _pOptionsButton = nullptr;
  CVXBtn* _pStart = nullptr;
  CVXBtn* _pAccept = nullptr;
  CVXBtn* _pBack = nullptr;
  CVXBtn* _pInfoSwitch = nullptr;
  CVXBtn* _pOptionsBack = nullptr;
  char _Path[kPathSize] = {};
  CFrontendScenario* _pPanel = nullptr;
  CFrontEndEntry* _pChosen = nullptr;
  int32_t _Country = -1;
  bool _OptionsOpen = false;
  CFrontendInfo* _pInfo = nullptr;
  CFrontendOptions* _pOptions = nullptr;
  CNewListBox* _pMessages = nullptr;
  int32_t* _pBackup = nullptr;
};

class CFrontEndTutorial : public CFrontEndPageBase {
 public:
  static constexpr int kChapters = 7;

  explicit CFrontEndTutorial(const char* background);
  ~CFrontEndTutorial() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_TUTORIAL; }
  int GetNext() override { return _Next; }
  const char* GetScenario() override { return _Scenario; }

  CVXBtn* GetChapter(int n) const { return n >= 1 && n <= kChapters ? _pChapters[n - 1] : nullptr; }
  CVXBtn* GetCheckBox() const { return _pCheck; }
  // A chapter was chosen that cannot be played yet: the page says so.

 private:
  CVXBtn* _pChapters[kChapters] = {};
  int32_t _Next = PAGE_MAIN;
  char _Scenario[256] = {};
  CVXBtn* _pCheck = nullptr;
};

// The player's side of a start: the local player controls the country, the session hears of it.
void TakeCountry(int country);
