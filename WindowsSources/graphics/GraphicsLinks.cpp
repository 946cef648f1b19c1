// The widgets' entry points into the interface manager, sound, input, player and front end.
#include "graphics/GraphicsLinks.h"

#include "WindowsCompat/WindowMessages.h"
#include "country/CountryLinks.h"
#include "graphics/Input.h"
#include "graphics/LoadPicture.h"
#include "graphics/LoadingBar.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "session/SessionLinks.h"
#include "session/StartUp.h"
#include "session/timer.h"

// Holds the table of optional services the widgets call, the helpers that stand in when an entry
// is empty, and the installer that connects the lower layers to graphics. A widget calls a helper,
// which forwards to the table or falls back to a harmless default, so it can run before the other
// parts have started. InstallGraphicsLinks fills the country and session tables and the two input
// entries of this one. It assigns an entry only while it is empty, so earlier bodies are kept.
CGraphicsLinks gGraphicsLinks;

bool TakeHoverPermission() {
  // The one helper whose fallback is a yes, and the only one of the table's helpers that reports
  // nothing when its entry is empty.
  return gGraphicsLinks.TakeHoverPermission ? gGraphicsLinks.TakeHoverPermission() : true;
}

void PlayInterfaceSound(int id) {
  // Without a sound service the request is dropped after the report; nothing is queued for later.
  if (gGraphicsLinks.PlaySound)
    gGraphicsLinks.PlaySound(id);
  else
    ReportNotBuilt("the sound service (CSound::Play)");
}

bool LeftButtonHeld() {
  // An unknown button state counts as not held, so a widget does not start a drag or repeat on it.
  if (gGraphicsLinks.LeftButtonHold) return gGraphicsLinks.LeftButtonHold();
  ReportNotBuilt("the input state (CInput::LeftButtonHold)");
  return false;
}

// Both outputs are zeroed before the entry is tried, so they are defined even without input.
// Neither pointer may be null.
void MousePosition(int* x, int* y) {
  *x = *y = 0;
  if (gGraphicsLinks.GetMousePosition)
    gGraphicsLinks.GetMousePosition(x, y);
  else
    ReportNotBuilt("the input state (CInput::GetMousePosition)");
}

// Without a timer the tick stays at 0, so an animation driven by it stands still.
int AnimationTick() { return gpTimer ? gpTimer->GetAnimTicks() : 0; }

void InstallGraphicsLinks() {
  InstallLoadingBarLinks();
  // The countries and the session have separate tables here, each filled under the same rule of
  // empty entries only.
  CCountryLinks& country = gCountryLinks;
  if (country.FindPalette == nullptr)
    country.FindPalette = [](const char* name) { return CPalette::FindPalette(name); };
  // The countries' flags and model pictures are sprites of the interface.
  if (country.NewSprite == nullptr) country.NewSprite = [] { return new CSprite(); };
  if (country.NewSpriteFromFile == nullptr)
    country.NewSpriteFromFile = [](const char* file) { return new CSprite(file); };
  if (country.SetupSprite == nullptr)
    country.SetupSprite = [](CSprite* sprite, const char* bitmap, int frames, CPalette* palette) {
      // Nothing is set up on a null sprite; the call simply returns.
      if (sprite == nullptr) return;
      sprite->SetBitmap(bitmap);
      sprite->SetTotalFrames(frames);
      sprite->SetLocalPalette(palette);
    };
  if (country.DeleteSprite == nullptr)
    country.DeleteSprite = [](CSprite* sprite) { delete sprite; };
  CSessionLinks& session = gSessionLinks;
  if (!session.InitInput)
    session.InitInput = [] {
      // Tests for an existing object so that a repeated initialisation reuses it and does not leak
      // it.
      if (gpInput == nullptr) gpInput = new CInput();
      CInput::Create();
    };
  if (!session.UpdateInput) session.UpdateInput = [] { CInput::Update(); };
  if (!session.ShutDownInput)
    session.ShutDownInput = [] {
      // The static shut-down runs while gpInput still points to a live object; the pointer is
      // cleared last so that InitInput can start afresh.
      CInput::ShutDown();
      delete gpInput;
      gpInput = nullptr;
    };
  if (!session.KeyDown)
    session.KeyDown = [](uintptr_t wParam, intptr_t lParam, bool up) {
      if (up)
        CInput::SetUpKeys(static_cast<int>(wParam), static_cast<int>(lParam));
      else
        CInput::SetSpecialKeys(static_cast<int>(wParam), static_cast<int>(lParam));
    };
  if (!session.Character)
    session.Character = [](uintptr_t wParam, intptr_t lParam) {
      CInput::GenerateKeyboardEvent(static_cast<int>(wParam), static_cast<int>(lParam));
    };
  if (!session.SetButton)
    session.SetButton = [](bool left, bool down) { CInput::SetButton(left, down); };
  if (!session.FrontClipperLeft)
    session.FrontClipperLeft = [] { return CVideo::FrontClipper.left; };
  if (!session.FrontClipperTop) session.FrontClipperTop = [] { return CVideo::FrontClipper.top; };
  if (!session.RestoreFront) session.RestoreFront = [] { CVideo::RestoreFront(); };
  // The video layer: made at start-up with the first mode; a later mode (a game starting or
  // ending) rebuilds the buffers and registers the cursors again.
  if (!session.InitVideo)
    session.InitVideo = [](int width, int height) {
      // Remembered before the object is made, because afterwards gpVideo is set in either case and
      // the first mode could not be told from a later one.
      const bool first = gpVideo == nullptr;
      if (first) gpVideo = new CVideo(0);
      if (!CVideo::SetMode(width, height, 16, debuggame)) return false;
      if (!first) CVideo::RestoreAll();
      return true;
    };
  if (!session.ShutDownVideo)
    session.ShutDownVideo = [] {
      CVideo::ShutDown();
      delete gpVideo;
      gpVideo = nullptr;
    };
  if (!session.Present) session.Present = [] { CVideo::Update(); };
  if (!session.SetVideoWindowRect)
    session.SetVideoWindowRect = [] {
      Windows::RECT r{};
      // Leaves the video layer's rectangle as it was when there is no window or the system call
      // fails.
      if (MainWindowsHwnd == nullptr || !Windows::GetWindowRect(MainWindowsHwnd, &r)) return;
      const CRect rect(r.left, r.top, r.right, r.bottom);
      CVideo::SetWindowRect(&rect);
    };
  if (!session.InitAlpha) session.InitAlpha = &CImageBase::InitAlpha;
  if (!session.InitFonts) session.InitFonts = &InitFontsStep;
  if (!session.ShutDownFonts) session.ShutDownFonts = &ShutDownFontsStep;
  if (!session.ShowLoadPicture) session.ShowLoadPicture = &ShowLoadPicture;
  if (!session.DropLoadPicture) session.DropLoadPicture = &DropLoadPicture;
  // The picture's pointer doubles as the flag: a loading picture counts as shown for as long as
  // pLoadImage is set.
  if (!session.LoadPictureShown) session.LoadPictureShown = [] { return pLoadImage != nullptr; };
  // This only reads the flag; it stays set until ClearMiddleButton, so polling twice reports the
  // same press twice.
  if (!session.MiddleButton) session.MiddleButton = [] { return CInput::_isMiddle != 0; };
  if (!session.ClearMiddleButton) session.ClearMiddleButton = [] { CInput::_isMiddle = 0; };
  // From here on graphics serves its own table, which is what makes LeftButtonHeld and
  // MousePosition answer with real input instead of their fallbacks.
  if (!gGraphicsLinks.LeftButtonHold)
    gGraphicsLinks.LeftButtonHold = [] { return CInput::LeftButtonHold(); };
  if (!gGraphicsLinks.GetMousePosition)
    gGraphicsLinks.GetMousePosition = [](int* x, int* y) {
      *x = CInput::_ClippedPos.x;
      *y = CInput::_ClippedPos.y;
    };
}
