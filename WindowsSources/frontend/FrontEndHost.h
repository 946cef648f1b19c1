#pragma once
// The host's room of a multiplayer session: the scenario or saved game, the game options, the
// players with their countries, the chat, the ban and the start for everybody; the owner of the
// senders that bring joining players the scenario.
#include <cstdint>

#include "frontend/FrontEndRoom.h"

class CFEListBox;
class CFrontEndEntry;
class CFrontFileHost;
class CPlayerEntry;

class CFrontEndHost : public CFrontEndRoom {
 public:
  CFrontEndHost(const char* background, CFrontEndVexnet* lobby);
  ~CFrontEndHost() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_HOST; }
  int SendProgress(int slot) override;

  // Chooses a row of the file list as the session's scenario or saved game.
  void ChooseScenario(CFrontEndEntry* entry);

  CFEListBox* GetFiles() const { return _pFiles; }
  CVXBtn* GetBanButton() const { return _pBan; }
  CPlayerEntry* GetSelectedPlayer() const { return _pSelectedPlayer; }
  CFrontFileHost* GetSender(int slot) const {
    return slot >= 0 && slot < kSenders ? _pSenders[slot] : nullptr;
  }

  static constexpr int kSenders = 32;

 private:
  int HandleNetEvents(CVXEvent* event);
  int UpdateButtons(CVXEvent* event);
  // The scenario, its country changes and the options to the other machines.
  void AnnounceScenario();
  void SendCountryChanges();

  CFrontFileHost* _pSenders[kSenders] = {};
  CFEListBox* _pFiles = nullptr;
  CFrontEndEntry* _pSelectedFile = nullptr;
  CPlayerEntry* _pSelectedPlayer = nullptr;
  CVXBtn* _pBan = nullptr;
  uint32_t _Snapshot[kOptionWords] = {};
};
