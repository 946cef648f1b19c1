#pragma once
// The base of the side-bar information windows the human player switches between, one per player
// state: the shared frame sprites, the forward and back buttons, and the protocol through which
// the player starts, stops, feeds, draws and questions the window. State 0 is this base itself.
#include "core/Point.h"
#include "graphics/ButtonHandler.h"
#include "graphics/Sprite.h"

class CVXPlayer;
class CVXBtn;
class CVXCountry;
class CVXLeader;

class CInformationWindow : public CSprite, public CButtonHandler {
 public:
  explicit CInformationWindow(CVXPlayer* player);
  ~CInformationWindow() override;

  int Update(CVXEvent* event) override;
  // The side-bar background; derived windows draw over it.
  int Draw(CVXDrawType type) override;

  virtual void InitState() {}
  virtual void EndState() {}
  // Buttons 57 to 62 are the windows' own; every other number goes to the player.
  int HandleButtonPressed(int id) override;
  // The window's tool tip texts at a point, or null; the window keeps what it returns.
  virtual const char* GetInstantRollover(int, int) { return nullptr; }
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }
  // True when the window took the right-click at the point.
  virtual bool BuildRCDM(CPoint) { return false; }
  virtual bool IsPrevNext() { return false; }
  virtual void OnNext() {}
  virtual void OnPrev() {}
  virtual int UpdatePrevNext(CVXEvent* event);
  virtual int DrawPrevNext(CVXDrawType type, int y);
  virtual bool HasOpenEditBox() { return false; }

  // Replaces the picture button in the slot by a lighted button of the picture: the mod folder's
  // copy first, then the data folder's, else the unknown face. The integer is not used.
  static void InitLeaderButton(CVXBtn** slot, const char* picture, int unused);
  static void InitLeaderButton(CVXBtn** slot, CVXLeader* leader);
  // The country's units without divisions in the province are merged into the largest unit of
  // their kind standing there, or disbanded when there is none.
  static void KillEmptyUnitsAt(CVXCountry* country, int province);

  CVXBtn* GetForwardButton() const { return _pForward; }
  CVXBtn* GetBackButton() const { return _pBack; }
  bool _Changed = false;

 protected:
  CVXBtn* _pForward = nullptr;
  CVXBtn* _pBack = nullptr;
  CSprite* _pListHeader = nullptr;
  CVXPlayer* _pPlayer;
  CSprite* _pSideBar = nullptr;
  CSprite* _pBar = nullptr;
};
