#pragma once
// The three windows that frame a game: the start box (the scenario's introduction and its goals;
// closing it starts the game or reports this machine started), the end box (the good or bad
// ending and the alliances' scores; closing it ends the game) and the information box (the
// scenario's information again, opened by a key during play).
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Window.h"

class CFont;
class CNewListBox;
class CSprite;
class CVXGenericButton;

// What the three boxes share: a window 320 wide, the shield twice at the top, eight text parts
// and one button centred at the bottom.
class CScenarioBox : public CWindow {
 public:
  static constexpr int kParts = 8;
  static constexpr int kWidth = 320;
  static constexpr int kPartHeight = 320;

  // Builds the eight parts in the box's fonts and colours; upper-case parts take capitals.
  struct PartStyle {
    const char* font;
    bool white;
    bool upper;
  };
  CScenarioBox(int country, const PartStyle (&styles)[kParts], bool ledgers);
  ~CScenarioBox() override;

  // Splits at ';' into the parts in order; what follows the eighth piece is dropped.
  void InsertText(const char* text);
  // Init, then the button with the text of the key, its hot key Return.
  void InitBox();
  virtual void Init() = 0;
  void InitShield(int country);

  CNewListBox* GetPart(int n) const { return n >= 0 && n < kParts ? _Parts[n] : nullptr; }
  CVXGenericButton* GetButton() const { return _pButton; }
  CSprite* GetShield() const { return _pShield; }
  int GetLedgerTop() const { return _LedgerTop; }
  // Where the button stands inside the window (its left and top).
  CPoint ButtonPlace() const;
  // The three alliances' scores, as drawn.
  static int Score(int alliance);

 protected:
  // Lines of a part times its font's height.
  int PartLines(int n) const;
  int LineHeight(int n) const;
  int LedgerHeights() const;
  // Sizes, centres and places the window and its parts; the ranking list and the ledger top
  // for the boxes that have them.
  void Layout(int height, bool ranking);
  // The goals list of a scenario with goals, into part 6.
  void FillGoals();
  void DrawButton(CVXDrawType type);
  void DrawLedgers();
  void SaveBackground();
  void RestoreBackground();
  virtual const char* ButtonKey() const = 0;

  CSprite* _pShield = nullptr;
  int32_t _Country = 0;
  CNewListBox* _Parts[kParts] = {};
  bool _Upper[kParts] = {};
  CVXGenericButton* _pButton = nullptr;
  CSprite* _pLedgers[3] = {};
  CNewListBox* _pRanking = nullptr;
  int32_t _LedgerTop = 0;
  std::vector<uint8_t> _Background;
};

class CStartupBox : public CScenarioBox {
 public:
  explicit CStartupBox(int country);
  void SetText(const char* key);
  void Init() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

 protected:
  const char* ButtonKey() const override { return "BOX_BUTTON"; }
};

class CEndBox : public CScenarioBox {
 public:
  CEndBox(int player, int winner);
  void SetText();
  void Init() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // The key of the ending the player gets.
  const char* EndingKey() const;

 protected:
  const char* ButtonKey() const override { return "END_BUTTON"; }

 private:
  int32_t _Winner;
};

class CInfoBox : public CScenarioBox {
 public:
  explicit CInfoBox(int country);
  void SetText(const char* key);
  void Init() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

 protected:
  const char* ButtonKey() const override { return "RESUME_BUTTON"; }
};

// The texts of a box: the header and the first part always, then the numbered parts up to last
// while each is not empty. True when the last numbered part was added.
bool ChainBoxText(const char* key, int last, std::string& text);
