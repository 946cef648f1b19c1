#pragma once
// The interface manager: the open windows, the interface buttons and the direct input takers;
// the screen furniture of a running game from the player's skin; the go-to box and the two
// cursors; and the one entry of every input event, routed in a fixed order from the console to
// the map view.
#include <cstdint>

#include "core/List.h"
#include "core/Point.h"
#include "graphics/Drawable.h"
#include "graphics/SpriteList.h"

class CPalette;
class CShowDots;
class CSprite;
class CVXBtn;
class CWindow;

enum CursorType : int {
  CURSOR_ACTIVE = 0,    // "gfx\interface\cursor_active.bmp"
  CURSOR_INACTIVE = 1,  // "gfx\interface\cursor_inactive.bmp"
};

class CInterface : public CDrawable {
 public:
  // Registers the three drawing passes and the cursors, and takes its entries in the event
  // system while it exists.
  CInterface();
  ~CInterface() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual int HandleInput(CVXInputEvent* event);

  // Registers the inactive then the active cursor again; the active cursor's slot.
  int InitCursors();
  void SetCursor(CursorType type);
  // The skin sprites, the top-bar plate and the go-to box made afresh.
  void RefreshSide();
  // The player's skin picture of the name, or the default skin's.
  void LoadSprite(CSprite* sprite, const char* fileName);
  void DrawBackground();

  void AddWindow(CWindow* window);       // in front of all others
  void AddWindowAtEnd(CWindow* window);  // behind all others
  void RemoveWindow(CWindow* window);    // not deleted
  bool FindWindowA(CWindow* window);
  void AddButton(CVXBtn* button);     // in front
  void RemoveButton(CVXBtn* button);  // not deleted
  void DeleteButton(CVXBtn* button);
  void AddInputable(CInputable* taker);
  void RemoveInputable(CInputable* taker);

  // The number of the first button from the back under the point; -1 when none.
  int GetButtonIDAt(int x, int y);
  // Whether a window covered the point in the last drawn frame.
  bool IsWindowAt(int x, int y);
  const char* GetWindowInstantRollover(CPoint& point);
  const char* GetWindowDelayedRollover(CPoint& point);
  int UpdateChat(CVXEvent* event);

  // The frame tick raises it; the first widget under the mouse that highlights takes it.
  void SetHoverFlag() { _HoverFlag = 1; }
  bool TakeHoverFlag();

  CWindowList& GetWindowList() { return _WindowList; }
  CSpriteList& GetButtonList() { return _ButtonList; }
  CList<CInputable*>& GetInputList() { return _InputList; }
  CDrawable* GetGotoBox() const { return _pGotoBox; }
  CSprite* GetTopBar() const { return _pTopBar; }
  CSprite* GetSideBar() const { return _pSideBar; }
  CSprite* GetFullScreen() const { return _pFullScreen; }
  CSprite* GetTopBarPlate() const { return _pTopBarPlate; }
  int GetActiveCursor() const { return _ActiveCursor; }
  int GetInactiveCursor() const { return _InactiveCursor; }

  // The player controller's province-dot overlay; the interface only keeps it.
  CShowDots* _pShowDots = nullptr;
  // The interface's own palette, loaded at start-up.
  static CPalette* _pPalette;

 private:
  // Step 5 of the routing: the game-speed keys; true when the event was one.
  bool HandleSpeedKeys(CVXInputEvent* event);
  // Offers the event to the input takers from first to last until one answers 3; *last is the
  // last answer.
  int AskInputList(CVXInputEvent* event, int* last);

  uint8_t _HoverFlag = 0;
  CWindowList _WindowList;
  CSpriteList _ButtonList;
  CList<CInputable*> _InputList;
  CDrawable* _pGotoBox = nullptr;
  CSprite* _pTopBarPlate = nullptr;
  CSprite* _pTopBar = nullptr;
  CSprite* _pSideBar = nullptr;
  CSprite* _pFullScreen = nullptr;
  int32_t _ActiveCursor = 0;
  int32_t _InactiveCursor = 0;
};

extern CInterface* gpInterface;

// The event system's turns of the interface manager: each answers 0 while no manager exists.
void InstallInterfaceHooks();

// The interface manager's hover permission, taken (and cleared) when set; always given without
// an interface manager.
bool TakeHoverPermission();
