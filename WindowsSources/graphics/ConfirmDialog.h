#pragma once
// The small question box before an order that cannot be undone: the question wrapped in a panel,
// OK (Enter) carries the player's action out, CANCEL (Escape) drops it; either asks to be deleted.
#include "graphics/GenericButton.h"

class CImage;
class CVXPlayer;

class CVXOKButton : public CVXGenericButton {
 public:
  CVXOKButton(const char* text, CFont* font, int width) : CVXGenericButton(text, font, width) {
    SetHotKey(13);
  }
};

class CVXCancelButton : public CVXGenericButton {
 public:
  CVXCancelButton(const char* text, CFont* font, int width) : CVXGenericButton(text, font, width) {
    SetHotKey(14);
  }
};

class CConfirmDialog {
 public:
  CConfirmDialog(const char* text, int action, CVXPlayer* player);
  virtual ~CConfirmDialog();
  CConfirmDialog(const CConfirmDialog&) = delete;
  CConfirmDialog& operator=(const CConfirmDialog&) = delete;

  // 1 once a button was clicked (OK after carrying the action out), else the buttons' result.
  virtual int Update(CVXEvent* event);
  virtual int Draw(CVXDrawType type);

  int GetX() const { return _X; }
  int GetY() const { return _Y; }
  CImage* GetPanel() const { return _pPanel; }
  CVXOKButton* GetOKButton() const { return _pOK; }
  CVXCancelButton* GetCancelButton() const { return _pCancel; }

 private:
  int32_t _X, _Y;
  CImage* _pPanel = nullptr;
  int _Action;
  CVXPlayer* _pPlayer;
  CVXOKButton* _pOK = nullptr;
  CVXCancelButton* _pCancel = nullptr;
};
