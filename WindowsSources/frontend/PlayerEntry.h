#pragma once
// A row of the multiplayer rooms' player lists: the player's name cut to its room, and the
// player's country (or the scenario's transfer progress to that player) right-aligned beside it.
#include <cstdint>

#include "graphics/NewListBox.h"

class CFont;
class CFrontEndRoom;

class CPlayerEntry : public CNewListBoxEntry {
 public:
  static constexpr int kNameRoom = 215;  // pixels of name before "..."
  static constexpr int kRowWidth = 216;

  CPlayerEntry(CFont* font, const char* name, int slot, CFrontEndRoom* room = nullptr);
  ~CPlayerEntry() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override;
  int GetWidth() override;
  bool Within(int x, int y) override { return IsWithin(x, y); }
  bool IsWithin(int x, int y);
  // The shown name for a name: cut before the character that would pass 215 pixels, with "...".
  const char* ScaleString(const char* name);

  int GetSlot() const { return _Slot; }
  bool IsSelected() const { return _Chosen; }
  void SetSelected(bool selected) { _Chosen = selected; }
  const char* GetFullName() const { return _pFull; }
  const char* GetShownName() const { return _pShown; }

 private:
  int32_t _Slot;
  CFont* _pFont;
  bool _Chosen = false;
  char* _pFull;
  char* _pShown;
  CFrontEndRoom* _pRoom;
};
