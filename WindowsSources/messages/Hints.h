#pragma once
// Two aids during play: the hints box, which shows one numbered hint at a time and remembers
// which comes next, and the go-to box, a search line that centres the map on a province named by
// its number or name, or on a country's capital.
#include <string>

#include "graphics/Window.h"

class CEditBox;
class CNewListBox;
class CSprite;
class CVXBtn;
class CVXGenericButton;

class CHints : public CWindow {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 200;

  CHints();
  // Stores the check box as the show-hints setting and saves the options record.
  ~CHints() override;

  void InitHintBox();
  void PreviousHintBox();
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  int GetHint() const { return _Hint; }
  CVXBtn* GetCheckBox() const { return _pCheck; }
  // 0 close, 1 next, 2 previous.
  CVXGenericButton* GetButton(int n) const { return _pButtons[n]; }
  CNewListBox* GetText() const { return _pText; }

 private:
  // Moves the buttons to their places: inside the image, or on the screen.
  void PlaceButtons(int dx, int dy);
  void NewText();

  CVXBtn* _pCheck = nullptr;
  CVXGenericButton* _pButtons[3] = {};
  CNewListBox* _pText = nullptr;
  int32_t _Hint = 1;
  bool _Forward = true;
};

class CVXGotoBox : public CDrawable {
 public:
  CVXGotoBox();
  ~CVXGotoBox() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  bool IsOpen() const { return _Open; }
  CEditBox* GetEditBox() const { return _pEdit; }
  const char* GetMessage() const { return _HasMessage ? _Message.c_str() : nullptr; }
  // The province a text names: a number 1 to 2607, a province's name or a country's name (its
  // capital); 0 when none.
  static int FindTarget(const char* text);

 private:
  void Close();

  CSprite* _pPanel = nullptr;
  CEditBox* _pEdit = nullptr;
  bool _Open = false;
  bool _HasMessage = false;
  std::string _Message;
};
