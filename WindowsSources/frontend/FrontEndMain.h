#pragma once
// The main menu with its five large buttons, the movie page that lends the display to a movie
// and takes it back, and the scrolling credits read from "db/credits.txt".
#include <vector>

#include "frontend/NewFrontEnd.h"

class CNewListBox;
class CNewListBoxEntry;
class CNewListBoxString;

class CFrontEndMain : public CFrontEndPageBase {
 public:
  static constexpr int kButtons = 5;

  explicit CFrontEndMain(const char* background);
  ~CFrontEndMain() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_MAIN; }
  int GetNext() override { return _Next; }

  CVXBtn* GetButton(int i) const { return _pButtons[i]; }

 private:
  CVXBtn* _pButtons[kButtons] = {};
  int32_t _Next = PAGE_MAIN;
};

class CFrontEndMovie : public CFrontEndPageBase {
 public:
  explicit CFrontEndMovie(const char* background);
  int Update(CVXEvent* event) override;
  int GetThis() override { return PAGE_MOVIE; }
  int GetNext() override { return PAGE_MAIN; }
};

class CFrontCredits : public CFrontEndPageBase {
 public:
  static constexpr int kShown = 55;
  static constexpr int kLineSize = 255;  // a line of at most 254 characters and its end

  explicit CFrontCredits(const char* background);
  ~CFrontCredits() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_CREDITS; }
  int GetNext() override { return PAGE_MAIN; }

  // The credits' lines as read, and the lines shown now (slot 54 the newest).
  int GetLineCount() const { return static_cast<int>(_Lines.size()); }
  CNewListBoxEntry* GetLine(int i) const { return _Lines[i]; }
  CNewListBoxEntry* GetShown(int slot) const { return _Shown[slot]; }
  CNewListBoxString* GetBlank() const { return _pBlank; }
  int GetCountdown() const { return _Countdown; }

 private:
  void ReadCredits();

  CNewListBox* _pList = nullptr;
  CFont* _pListFont = nullptr;
  CNewListBoxEntry* _Shown[kShown] = {};
  CNewListBoxString* _pBlank = nullptr;
  int32_t _Countdown = 0;
  int32_t _NextLine = 0;
  CSprite* _pBackdrop = nullptr;
  CSprite* _pTop = nullptr;
  CSprite* _pBottom = nullptr;
  std::vector<CNewListBoxEntry*> _Lines;
};
