#pragma once
// The game's display device over the DirectDraw emulation: the DirectDraw objects, cooperative
// level and display mode, the primary surface, the list of display modes, off-screen surfaces
// for images, locks, colour keys, the mouse cursor over a saved background, and the flip.
#include <cstdint>

#include "DirectXCompat/dx7/ddraw.h"

class CImage;

class CDirectX {
 public:
  virtual ~CDirectX() = default;
  // Describes a DirectX result for the debug log.
  static void ReportError(const char* where, int line, long code);
  // The text for a result code.
  static const char* ErrorText(long code);
};

struct ModeStruct {
  int32_t width;
  int32_t height;
  int32_t bits;
};

class CDirectDraw : public CDirectX {
 public:
  using Surface = Windows::IDirectDrawSurface7;
  using Factory = Windows::HRESULT (*)(Windows::GUID*, void**, Windows::REFIID, Windows::IUnknown*);

  // Results that end a lock at once.
  static constexpr Windows::HRESULT kSurfaceLost = static_cast<Windows::HRESULT>(0x887601C2);
  static constexpr Windows::HRESULT kInvalidObject = static_cast<Windows::HRESULT>(0x88760082);
  static constexpr Windows::HRESULT kInvalidParams = static_cast<Windows::HRESULT>(0x80070057);
  static constexpr Windows::HRESULT kOutOfMemory = static_cast<Windows::HRESULT>(0x8007000E);
  // A lock that keeps failing with another result is given up after this many attempts.
  static constexpr int kLockAttempts = 26;

  CDirectDraw() = default;
  ~CDirectDraw() override { ShutDown(); }

  int CreateObject();
  int SetLevel(bool fullScreen);
  int SetMode(int width, int height, int bits, bool fullScreen);
  int CreatePrimarySurface();
  void DeletePrimarySurface();
  Surface* CreateSurface1(Windows::DDSURFACEDESC2* desc);
  int LockPrimarySurface();
  int UnlockPrimarySurface();
  uint8_t* LockSurface(Surface* surface);
  int UnlockSurface(Surface* surface);
  int SetColorKey(Surface* surface);
  Windows::HRESULT Flip();
  int Blit(int x, int y, Surface* surface, Windows::RECT* rect);
  int WaitForRetrace();
  // Draws the cursor over the screen, keeping what lies under it in `saved`.
  void BlitCursor(CImage* cursor, CImage* saved, bool first);
  int GetNumOfVideoModes();
  Windows::HRESULT GetVideoModes(ModeStruct* out);
  int GetVideoModes(ModeStruct* out, int bits);
  void ShutDown();

  static Windows::HRESULT EnumModesCallbackCount(Windows::DDSURFACEDESC2* desc, void* context);
  static Windows::HRESULT EnumModesCallbackSet1(Windows::DDSURFACEDESC2* desc, void* context);
  static Windows::HRESULT EnumModesCallbackSet2(Windows::DDSURFACEDESC2* desc, void* context);

  // How the DirectDraw object is made; the emulation's DirectDrawCreateEx unless a test sets
  // another.
  static Factory _pCreate;
  // The launch settings ask for a window rather than full screen.
  static bool _LaunchWindowed;
  // The game's main window, set by the shell.
  static Windows::HWND _Window;
  // Where the mouse is, in the window's coordinates; the platform's GetCursorPos unless a test
  // sets another.
  static Windows::BOOL (*_pCursorPos)(Windows::POINT* point);

  int32_t _ScreenHeight = 0;
  int32_t _ScreenWidth = 0;
  int32_t _BitDepth = 0;
  bool _PageFlipping = false;
  Windows::IDirectDraw7* _pDrawObject = nullptr;
  Windows::IDirectDraw7* _pDraw = nullptr;
  Surface* _pPrimary = nullptr;
  Surface* _pFront = nullptr;
  Windows::DDSURFACEDESC2 _PrimaryDesc{};
  Windows::DDPIXELFORMAT _PixelFormat{};
  uint32_t _SystemMemoryPixels = 0;
  uint32_t _VideoMemoryPixels = 0;
  int32_t _ModeCount = 0;
  Windows::DDSURFACEDESC2* _pModes = nullptr;
  bool _CursorDrawn = true;

 private:
  // Copies between the locked screen and an image; false when the screen cannot be locked.
  bool CopyScreen(Surface* surface, CImage* image, const Windows::RECT& rect, bool toImage);
  bool DrawCursorOn(Surface* surface, CImage* cursor, const Windows::RECT& rect);

  Windows::RECT _CursorRect{};  // the visible part drawn last, on the screen
  int32_t _FilledModes = 0;     // entries the last GetVideoModes wrote
  bool _CursorSaved = false;
};
