#pragma once
// The formatted box with buttons: it owns a list of buttons and reports a click on one of them
// by the button's number to its subclass.
#include "graphics/NiceMsgBoxBase.h"

class CSpriteList;
class CVXBtn;

class CInterfaceWindow : public CNiceMsgBoxBase {
 public:
  // flag: true for the tutorial window, false for the historical-event window; kept for them.
  CInterfaceWindow(bool flag, CVXCountryID country);
  ~CInterfaceWindow() override;

  // The box owns the button; a click anywhere in its rectangle counts.
  void AddButton(CVXBtn* button);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetWindowInstantRollover(CPoint& point) override;
  void Init() override;

  virtual int HandleButtonPressed(int) { return 0; }
  virtual bool IsDisabled(int) { return false; }
  virtual const char* GetButtonRollover(int) { return nullptr; }
  // The buttons' heights with 4 pixels each; the box's least extra height.
  virtual int GetExtraSize();
  virtual int GetMinSize() { return GetExtraSize() + 120; }

  CSpriteList* GetButtons() const { return _pButtons; }
  bool GetFlag() const { return _Flag; }

 protected:
  CSpriteList* _pButtons;
  bool _Flag;
};
