#pragma once
// A row of a front-end list (a text, a second text the page reads, a flag or a panel picture on a
// plate, a selected flag the row sets when clicked) and the list box that fills itself with one
// row per scenario or saved game of a folder.
#include <cstdint>

#include "graphics/NewListBox.h"

class CFont;
class CSprite;
class CVXBtn;

class CFrontEndEntry : public CNewListBoxEntry {
 public:
  static constexpr int kWidth = 174;

  // A plain text row.
  CFrontEndEntry(CFont* font, const char* text, const char* second, int id);
  // A file row: a panel picture on a plate, or the flag of the country it was saved for.
  CFrontEndEntry(const char* text, const char* second, const char* picture, int country);
  ~CFrontEndEntry() override;

  void ShowText(const char* text);
  int GetWidth() override { return kWidth; }
  int GetHeight() override;
  bool Within(int x, int y) override { return IsWithin(x, y); }
  bool IsWithin(int x, int y);
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  bool IsChosen() const { return _Chosen; }
  void SetChosen(bool chosen) { _Chosen = chosen; }
  const char* GetText() const { return _pText; }
  const char* GetShownText() const { return _pShown ? _pShown : _pText; }
  const char* GetSecond() const { return _pSecond; }
  int GetID() const { return _ID; }
  // The country a saved game was saved for (0 for none).
  int GetCountry() const { return _Country; }
  CVXBtn* GetPlate() const { return _pPlate; }
  CSprite* GetPicture() const { return _pPicture; }
  bool IsFlagShown() const { return _FlagShown; }
  bool IsCentred() const { return _Centred; }

 protected:
  CFont* _pFont = nullptr;
  bool _Chosen = false;
  char* _pText = nullptr;
  char* _pShown = nullptr;
  char* _pSecond = nullptr;
  CVXBtn* _pPlate = nullptr;
  CSprite* _pPicture = nullptr;
  bool _FlagShown = false;
  bool _Centred = false;
  int32_t _ID = 0;
  int32_t _Country = 0;
};

// A row of one text cut to a room of pixels ("..." in place of the character that passes it),
// marked by a left-button release on it; it reports every event as not taken, so that the list
// treats it too. The rows of the rooms' player lists and of the lobby's games list.
class CCutTextEntry : public CNewListBoxEntry {
 public:
  CCutTextEntry(CFont* font, const char* text, int room);
  ~CCutTextEntry() override;
  int Update(CVXEvent* event) override;
  int GetHeight() override;
  int GetWidth() override;
  // From the row's top to top + height, from its left to the text's end + 20, bounds included.
  bool Within(int x, int y) override { return IsWithin(x, y); }
  bool IsWithin(int x, int y);
  // The shown text of a text: cut at the character whose glyph takes the width past the room.
  const char* ScaleString(const char* text);

  bool IsMarked() const { return _Marked; }
  void SetMarked(bool marked) { _Marked = marked; }
  const char* GetFullText() const { return _pFull; }
  const char* GetShownText() const { return _pShown; }

 protected:
  CFont* _pFont;
  bool _Marked = false;
  char* _pFull;
  char* _pShown;
  int32_t _Room;
};

class CFEListBox : public CNewListBox {
 public:
  CFEListBox(int width, int height) : CNewListBox(width, height, LISTBOX_DEFAULT, 0) {}
  // Adds one row per regular file "*.extension" of the folder (by name order); 1.
  int GetDir(const char* folder, const char* extension, bool showNames);
};

// A country's flag: 25 frames side by side, a frame every 5 animation ticks, in the flag palette.
CSprite* MakeFlagSprite(int country);
