#pragma once
// What the widgets use of parts of the game that are built elsewhere or later: the interface
// manager's hover permission, the sound service, the input state, the human player and the
// front end. Each owner fills its entries when it starts; an empty entry means that part is not
// running, and the helpers below then say so in the log (the hover permission alone has a
// meaning without its owner: with no interface manager every widget may highlight).
#include "core/NotBuilt.h"

class CVXBtn;
class CFont;
class CVXPlayer;
class CImage;
class CVXEvent;

struct CGraphicsLinks {
  // The interface manager: reads its hover permission and clears it; true when it was set.
  bool (*TakeHoverPermission)() = nullptr;
  // CSound::Play on gpSound.
  void (*PlaySound)(int id) = nullptr;
  // CInput::LeftButtonHold and CInput::GetMousePosition on gpInput.
  bool (*LeftButtonHold)() = nullptr;
  void (*GetMousePosition)(int* x, int* y) = nullptr;
  // CVXPlayer::PerformConfirmedAction.
  void (*PerformConfirmedAction)(CVXPlayer* player, int action) = nullptr;
  // CFrontEndPageBase::DrawTextOnButton: the text of a key centred on each frame.
  void (*DrawTextOnButton)(const char* key, CVXBtn* button, CFont* font) = nullptr;
  // CWindow(null, size, tileSize): a window panel of nine tiles placed by the window code; the
  // caller owns the panel's composed image, which it draws and writes into.
  CImage* (*MakeWindowPanel)(int width, int height, int tileSize) = nullptr;
  // CInterface::InitCursors: registers the cursors again; the active cursor's slot.
  int (*InitCursors)() = nullptr;
  // CConsole::Update on gpConsole, for the console toggle key.
  int (*ConsoleUpdate)(CVXEvent* event) = nullptr;
  // CFrontEndPageBase::Destroy: frees the front-end pages' shared pictures before a mode change.
  void (*DestroyFrontEndPictures)() = nullptr;
  // CVXStatusBar::InitColors: the unit status bars' colour tables, once the palettes are loaded.
  void (*InitStatusBarColors)() = nullptr;
};

extern CGraphicsLinks gGraphicsLinks;

// The hover permission: taken (and cleared) when set, or always given without a manager.
bool TakeHoverPermission();
void PlayInterfaceSound(int id);
bool LeftButtonHeld();
// The mouse position clamped to the back buffer; (0, 0) and a log line without the input state.
void MousePosition(int* x, int* y);
// The clock's animation tick, 0 without a clock.
int AnimationTick();
// Gives the lower folders' entry points that graphics serves their bodies (the countries'
// palettes; the session's input layer calls) and fills graphics' own input entries; the program
// calls it once at start-up.
void InstallGraphicsLinks();
