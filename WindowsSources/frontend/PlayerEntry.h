#pragma once
// A row of the multiplayer rooms' player lists: the player's name cut to its room, and the
// player's country (or the scenario's transfer progress to that player) right-aligned beside it.
#include <cstdint>

#include "frontend/FrontEndEntry.h"

class CFrontEndRoom;

class CPlayerEntry : public CCutTextEntry {
 public:
  static constexpr int kNameRoom = 215;  // pixels of name before "..."
  static constexpr int kRowWidth = 216;

  CPlayerEntry(CFont* font, const char* name, int slot, CFrontEndRoom* room = nullptr);
  int Draw(CVXDrawType type) override;

  int GetSlot() const { return _Slot; }
  bool IsSelected() const { return IsMarked(); }
  void SetSelected(bool selected) { SetMarked(selected); }
  const char* GetFullName() const { return GetFullText(); }
  const char* GetShownName() const { return GetShownText(); }

 private:
  int32_t _Slot;
  CFrontEndRoom* _pRoom;
};
