#pragma once
// What the host's and the joiner's rooms share: their seven buttons, the chat and the player
// lists, the chosen scenario's countries with the information panel, the options panel, the
// settings lines and the tie to the lobby page that opened the room.
#include <cstdint>

#include "frontend/NewFrontEnd.h"

class CEditBox;
class CFrontEndVexnet;
class CFrontendInfo;
class CFrontendOptions;
class CFrontendScenario;
class CNewListBox;
class CVXChatEvent;

class CFrontEndRoom : public CFrontEndPageBase {
 public:
  enum Button { OPTIONS, START, ACCEPT, BACK, INFO_BACK, OPTIONS_BACK, CANCEL, kButtons };
  static constexpr int kNameSize = 256;
  static constexpr int kOptionWords = 15;

  CFrontEndRoom(const char* background, CFrontEndVexnet* lobby);
  ~CFrontEndRoom() override;
  int GetNext() override { return PAGE_START; }
  const char* GetScenario() override { return _Scenario; }

  // The transfer to the slot's player in hundredths, -1 when none runs (only the host sends).
  virtual int SendProgress(int) { return -1; }
  // Hands the lobby page the game's start once and forgets it.
  void RemoveFromVexnet();
  // Puts the options button up and closes the panel.
  void ButtonUp();

  CVXBtn* GetButton(int i) const { return i >= 0 && i < kButtons ? _pButtons[i] : nullptr; }
  CEditBox* GetChatInput() const { return _pChatInput; }
  CNewListBox* GetChat() const { return _pChat; }
  CNewListBox* GetPlayers() const { return _pPlayers; }
  CFrontendScenario* GetChooser() const { return _pChooser; }
  CFrontendInfo* GetInfo() const { return _pInfo; }
  CFrontendOptions* GetOptions() const { return _pOptions; }
  bool IsOptionsOpen() const { return _OptionsOpen; }
  int GetCountry() const { return _Country; }
  CFrontEndVexnet* GetLobby() const { return _pLobby; }

 protected:
  // A line at the end of the chat list, which scrolls to it.
  void AddChat(const char* text, uint16_t colour);
  // A chat event's line: green from the system, white from this machine, yellow from others.
  void AddChatEvent(CVXChatEvent* chat);
  // A green line "label is now value" when the values differ.
  void UpdateSettings(int newValue, int oldValue, const char* const* texts, int count,
                      const char* labelKey);
  // A "country : player" text that names the local player locks the chooser to that country;
  // with take, the local slot takes it too.
  void IsThisTheRightGuy(const char* text, bool take);
  // One row per named slot below the player count.
  void RebuildPlayers();
  // The chooser of a scenario file (without extension); its "playername" lines into the chat.
  void NewChooser(const char* name, bool takeNamedCountry);
  // The information panel for the chooser's entry (-1 deletes it).
  void NewInfo(int index);
  // The local slot's country becomes none, which is sent when it had one.
  void ResetLocalCountry();
  // The local slot takes the country, sent when it changes.
  void TakeLocalCountry(int country);
  // The chooser's event: a country chosen or given up goes to the local slot (and out); with
  // host, a choice among two or more players enables the start. Then the information panel's.
  int UpdateChooser(CVXEvent* event, bool host);
  // The chat input's event: a line entered goes out as a chat event. Its result.
  int UpdateChatInput(CVXEvent* event);
  // The headings, the options panel, the chat, the chooser or its note and the player list.
  void DrawRoom(CVXDrawType type, const char* noScenarioKey, bool changeNote);

  CEditBox* _pChatInput = nullptr;
  CNewListBox* _pChat = nullptr;
  CVXBtn* _pButtons[kButtons] = {};
  char _Scenario[kNameSize] = {};
  CFrontendScenario* _pChooser = nullptr;
  int32_t _Country = -1;
  bool _OptionsOpen = false;
  CFrontendInfo* _pInfo = nullptr;
  CFrontendOptions* _pOptions = nullptr;
  CNewListBox* _pPlayers = nullptr;
  CFrontEndVexnet* _pLobby = nullptr;
};
