#pragma once
// The base of the side-bar information windows the human player switches between, one per player
// state. State 0 is this base itself (an empty side bar); the windows of the other states are
// made by the information windows' owner through the player's entry and fall back to the base.
#include "core/Point.h"
#include "graphics/Drawable.h"

class CVXPlayer;

class CInformationWindow : public CDrawable {
 public:
  explicit CInformationWindow(CVXPlayer* player) : _pPlayer(player) {}
  ~CInformationWindow() override = default;

  int Update(CVXEvent*) override { return 0; }
  int Draw(CVXDrawType) override { return 0; }
  virtual void MoveTo(int x, int y) {
    _X = x;
    _Y = y;
  }
  // Start and stop showing.
  virtual void InitState() {}
  virtual void EndState() {}
  virtual bool IsPrevNext() { return false; }
  virtual int UpdatePrevNext(CVXEvent*) { return 0; }
  virtual int DrawPrevNext(CVXDrawType, int) { return 0; }
  // The window's tool tip texts at a point, or null.
  virtual const char* GetInstantRollover(int, int) { return nullptr; }
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }
  // True when the window built a right-click menu of its own for the point.
  virtual bool BuildRCDM(CPoint) { return false; }
  // Buttons 57 to 62 are the windows' own; every other number goes to the player.
  virtual int HandleButtonPressed(int id);

  int GetX() const { return _X; }
  int GetY() const { return _Y; }

 protected:
  CVXPlayer* _pPlayer;
  int _X = 0;
  int _Y = 0;
};
