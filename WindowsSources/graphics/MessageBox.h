#pragma once
// The simple message box: a wrapped text under an optional title, painted once into the
// window's image, an OK button (Return) and a close countdown.
#include "core/Point.h"
#include "graphics/Window.h"

class CPlayerInfoTimer;
class CVXOKButton;

class CMessageBox : public CWindow {
 public:
  // Seconds until the box closes by itself; callers use 666 for boxes that wait for the player.
  CMessageBox(const char* title, const char* text, int seconds);
  CMessageBox(const char* text, int seconds);
  // An empty box of the given size in small tiles, with the OK button and a 666-second countdown.
  CMessageBox(CPoint size, CPoint* position);
  ~CMessageBox() override;

  // The OK button, the countdown, and the box into the interface's windows.
  void InitMsgBox(int seconds);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  CVXOKButton* GetOKButton() const { return _pOK; }

  static constexpr int kTextWidth = 300;

 private:
  void Layout(const char* title, const char* text, bool titled);

  CVXOKButton* _pOK = nullptr;
  CPlayerInfoTimer* _pTimer = nullptr;
};
