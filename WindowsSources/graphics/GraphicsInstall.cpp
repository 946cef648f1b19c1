// Graphics' bodies of the lower folders' entry points: the countries' palettes and sprites, and
// the session's input, video, fonts and loading pictures.
#include "graphics/GraphicsInstall.h"

#include "WindowsCompat/WindowMessages.h"
#include "graphics/Input.h"
#include "graphics/LoadPicture.h"
#include "graphics/LoadingBar.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "session/StartUp.h"
#include "session/WorldLinks.h"

// Fills the function table through which lower layers reach palettes, sprites, input, video, fonts
// and loading pictures. Each entry assigned here is set only while empty, so a body installed
// earlier stays in force and a second call leaves these entries alone. The bodies capture nothing
// and work on globals such as gpInput and gpVideo. Those two objects are made by the Init entries
// and deleted by the ShutDown entries, so Init has to come before the entries that use them.
void InstallGraphicsLinks() {
  InstallLoadingBarLinks();
  CWorldLinks& country = gWorldLinks;
  if (country.FindPalette == nullptr)
    country.FindPalette = [](const char* name) { return CPalette::FindPalette(name); };
  // The countries' flags and model pictures are sprites of the interface. A new world asks
  // again for the pictures the old one let go: they are kept for it.
  if (country.NewSprite == nullptr)
    country.NewSprite = [] {
      // The guard is destroyed only after the return value has been built, so the whole
      // constructor runs while it is alive.
      const CSprite::Keeping keeping;
      return new CSprite();
    };
  if (country.NewSpriteFromFile == nullptr)
    country.NewSpriteFromFile = [](const char* file) {
      const CSprite::Keeping keeping;
      return new CSprite(file);
    };
  if (country.SetupSprite == nullptr)
    country.SetupSprite = [](CSprite* sprite, const char* bitmap, int frames, CPalette* palette) {
      // A null sprite is ignored, so a caller need not test the result of an earlier creation.
      if (sprite == nullptr) return;
      const CSprite::Keeping keeping;
      sprite->SetBitmap(bitmap);
      sprite->SetTotalFrames(frames);
      sprite->SetLocalPalette(palette);
    };
  if (country.DeleteSprite == nullptr)
    country.DeleteSprite = [](CSprite* sprite) {
      // Declared before the delete so that the destructor also runs under the guard.
      const CSprite::Keeping keeping;
      delete sprite;
    };
  // Both references name the same gWorldLinks object; the second name only separates the session's
  // entries from the countries'.
  CWorldLinks& session = gWorldLinks;
  if (!session.InitInput)
    session.InitInput = [] {
      // The object is made once, but Create runs on each call, so input can be set up again
      // without a shut-down between.
      if (gpInput == nullptr) gpInput = new CInput();
      CInput::Create();
    };
  if (!session.UpdateInput) session.UpdateInput = [] { CInput::Update(); };
  if (!session.ShutDownInput)
    session.ShutDownInput = [] {
      CInput::ShutDown();
      delete gpInput;
      // The null lets a later InitInput build a new object instead of using the deleted one.
      gpInput = nullptr;
    };
  if (!session.KeyDown)
    session.KeyDown = [](uintptr_t wParam, intptr_t lParam, bool up) {
      // Releases and presses go to different handlers; the message parameters are narrowed to int
      // for both.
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
      const bool first = gpVideo == nullptr;
      if (first) gpVideo = new CVideo(0);
      // A refused mode returns false before RestoreAll, so nothing is restored for a mode that was
      // not set.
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
      // Without a window, or when its rectangle cannot be read, the video layer keeps the
      // rectangle it had instead of receiving the zeroed one.
      if (MainWindowsHwnd == nullptr || !Windows::GetWindowRect(MainWindowsHwnd, &r)) return;
      const CRect rect(r.left, r.top, r.right, r.bottom);
      CVideo::SetWindowRect(&rect);
    };
  if (!session.InitAlpha) session.InitAlpha = &CImageBase::InitAlpha;
  if (!session.InitFonts) session.InitFonts = &InitFontsStep;
  if (!session.ShutDownFonts) session.ShutDownFonts = &ShutDownFontsStep;
  if (!session.ShowLoadPicture) session.ShowLoadPicture = &ShowLoadPicture;
  if (!session.DropLoadPicture) session.DropLoadPicture = &DropLoadPicture;
  if (!session.LoadPictureShown) session.LoadPictureShown = [] { return pLoadImage != nullptr; };
  if (!session.MiddleButton) session.MiddleButton = [] { return CInput::_isMiddle != 0; };
  // Reading the flag through MiddleButton does not reset it, so a caller that wants to act once
  // per press must call this afterwards.
  if (!session.ClearMiddleButton) session.ClearMiddleButton = [] { CInput::_isMiddle = 0; };
}
