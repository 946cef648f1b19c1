/*
 * Presents the DirectDraw 7 and D3DX context interfaces on top of the game's own stage window and
 * surfaces. A contextImp creates an IDirectDrawImp7 and obtains from it the primary surface,
 * clipper, back buffer and Direct3D device; Clear and UpdateFrame then serve each frame. The
 * window's size and fullscreen state are static, shared by all DirectDraw objects. Many methods
 * are stubs that return 0 and leave their output arguments untouched, so a success code alone
 * doesn't mean a result was written.
 */
#pragma once
// The DirectDraw object: display modes, surface creation and the way to Direct3D; the clipper
// stub; the D3DX context.
#include "DirectXCompat/dx7/d3dx.h"

namespace Kestrel {

// Joins the interface with the reference count kept in IUnknownImp. Just the methods without a
// body here do real work.
class IDirectDrawImp7 : public Windows::IDirectDraw7, public IUnknownImp {
 public:
  using HRESULT = Windows::HRESULT;
  using DWORD = Windows::DWORD;

  HRESULT QueryInterface(Windows::REFIID iid, void** out) override;
  // The interface and IUnknownImp both supply this name, so the override forwards explicitly to
  // the one that holds the count.
  Windows::ULONG AddRef() override { return IUnknownImp::AddRef(); }
  Windows::ULONG Release() override { return IUnknownImp::Release(); }
  HRESULT Compact() override { return 0; }
  HRESULT CreateClipper(DWORD flags, Windows::IDirectDrawClipper** out,
                        Windows::IUnknown* outer) override;
  // Reports success without storing a palette pointer, so a caller must set its own to null
  // beforehand if it means to test it.
  HRESULT CreatePalette(DWORD, Windows::PALETTEENTRY*, Windows::IDirectDrawPalette**,
                        Windows::IUnknown*) override {
    return 0;
  }
  HRESULT CreateSurface(Windows::DDSURFACEDESC2* desc, Windows::IDirectDrawSurface7** out,
                        Windows::IUnknown* outer) override;
  HRESULT DuplicateSurface(Windows::IDirectDrawSurface7*, Windows::IDirectDrawSurface7**) override {
    return 0;
  }
  HRESULT EnumDisplayModes(DWORD flags, Windows::DDSURFACEDESC2* desc, void* context,
                           Windows::LPDDENUMMODESCALLBACK2 callback) override;
  // The callback is not called, which looks to the caller like an empty list.
  HRESULT EnumSurfaces(DWORD, Windows::DDSURFACEDESC2*, void*,
                       Windows::LPDDENUMSURFACESCALLBACK7) override {
    return 0;
  }
  HRESULT FlipToGDISurface() override { return 0; }
  HRESULT GetCaps(Windows::DDCAPS*, Windows::DDCAPS*) override { return 0; }
  // Leaves the description as passed; the current size is in gDisplaySizeX and gDisplaySizeY.
  HRESULT GetDisplayMode(Windows::DDSURFACEDESC2*) override { return 0; }
  HRESULT GetFourCCCodes(DWORD*, DWORD*) override { return 0; }
  HRESULT GetGDISurface(Windows::IDirectDrawSurface7**) override { return 0; }
  HRESULT GetMonitorFrequency(DWORD*) override { return 0; }
  HRESULT GetScanLine(DWORD*) override { return 0; }
  HRESULT GetVerticalBlankStatus(Windows::BOOL*) override { return 0; }
  HRESULT Initialize(Windows::GUID*) override { return 0; }
  HRESULT RestoreDisplayMode() override { return 0; }
  HRESULT SetCooperativeLevel(Windows::HWND window, DWORD flags) override;
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags) override;
  HRESULT WaitForVerticalBlank(DWORD, Windows::HANDLE) override { return 0; }
  HRESULT GetAvailableVidMem(Windows::DDSCAPS2* caps, DWORD* total, DWORD* free) override;
  HRESULT GetSurfaceFromDC(Windows::HDC, Windows::IDirectDrawSurface7**) override { return 0; }
  HRESULT RestoreAllSurfaces() override { return 0; }
  // Answers success at any time, so a caller polling for a lost device doesn't enter its recovery
  // path.
  HRESULT TestCooperativeLevel() override { return 0; }
  HRESULT GetDeviceIdentifier(Windows::DDDEVICEIDENTIFIER2*, DWORD) override { return 0; }
  HRESULT StartModeTest(Windows::SIZE*, DWORD, DWORD) override { return 0; }
  HRESULT EvaluateMode(DWORD, DWORD*) override { return 0; }

  static bool gWindowOpen;
  // 0 until the first SetDisplayMode, which relies on that to recognise the first opening under a
  // hardcoded resolution.
  static uint32_t gDisplaySizeX;
  static uint32_t gDisplaySizeY;
  static bool gIsFullscreen;
  // What SetCooperativeLevel last asked for; gIsFullscreen is what the last completed mode change
  // applied.
  static bool gFullscreenReq;
};

// Exists so that callers get an object to attach and release. It stores neither a window nor a
// clip list, and GetHWnd leaves its argument unchanged.
class IDirectDrawClipperImp : public Windows::IDirectDrawClipper, public IUnknownImp {
 public:
  using HRESULT = Windows::HRESULT;
  HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
  Windows::ULONG AddRef() override { return IUnknownImp::AddRef(); }
  Windows::ULONG Release() override { return IUnknownImp::Release(); }
  HRESULT GetClipList(Windows::RECT*, Windows::RGNDATA*, Windows::DWORD*) override { return 0; }
  HRESULT GetHWnd(Windows::HWND*) override { return 0; }
  HRESULT Initialize(Windows::IDirectDraw7*, Windows::DWORD) override { return 0; }
  HRESULT IsClipListChanged(Windows::BOOL*) override { return 0; }
  HRESULT SetClipList(Windows::RGNDATA*, Windows::DWORD) override { return 0; }
  HRESULT SetHWnd(Windows::DWORD, Windows::HWND) override { return 0; }
};

extern bool gUseHardcodedResolution;
extern int gHardcodedWidth;
extern int gHardcodedHeight;
// The size the game asked for, updated by SetDisplayMode only while gUseHardcodedResolution is
// set; otherwise it keeps its initial value.
extern int gSimulatedWidth;
extern int gSimulatedHeight;
extern bool gUseStretchedVideoModes;

}  // namespace Kestrel

namespace Windows {

// Owns the objects it creates and frees them together in ReleaseAll. A throwing constructor is
// turned into kDXFail by D3DXCreateContext.
class contextImp : public ID3DXContext, public Kestrel::IUnknownImp {
 public:
  contextImp(DWORD deviceIndex, DWORD flags, HWND hwnd, DWORD width, DWORD height);
  ~contextImp() override;

  HRESULT QueryInterface(REFIID, void**) override { return 0; }
  ULONG AddRef() override { return IUnknownImp::AddRef(); }
  ULONG Release() override { return IUnknownImp::Release(); }
  // Null even though mDD is held. Of the object getters, GetD3DDevice alone hands out something.
  IDirectDraw7* GetDD() override { return nullptr; }
  IDirect3D7* GetD3D() override { return nullptr; }
  // Adds no reference: the pointer is borrowed, and a caller that keeps it beyond the context's
  // life must call AddRef itself.
  IDirect3DDevice7* GetD3DDevice() override { return mDevice; }
  IDirectDrawSurface7* GetPrimary() override { return nullptr; }
  IDirectDrawSurface7* GetZBuffer() override { return nullptr; }
  IDirectDrawSurface7* GetBackBuffer(DWORD) override { return nullptr; }
  HWND GetWindow() override { return nullptr; }
  HWND GetFocusWindow() override { return nullptr; }
  HRESULT GetDeviceIndex(DWORD*, DWORD*) override { return 0; }
  DWORD GetNumBackBuffers() override { return 0; }
  HRESULT GetNumBits(DWORD*, DWORD*, DWORD*, DWORD*) override { return 0; }
  // Writes neither size, so the caller's variables keep their earlier values.
  HRESULT GetBufferSize(DWORD*, DWORD*) override { return 0; }
  DWORD GetCreationFlags() override { return 0; }
  DWORD GetRefreshRate() override { return 0; }
  HRESULT RestoreSurfaces() override { return 0; }
  HRESULT Resize(DWORD, DWORD) override { return 0; }
  HRESULT UpdateFrame(DWORD flags) override;
  HRESULT DrawDebugText(float, float, D3DCOLOR, char*) override { return 0; }
  // Takes effect at the next Clear; until it is called the colour is 0.
  HRESULT SetClearColor(D3DCOLOR color) override {
    mClearColor = color;
    return 0;
  }
  HRESULT SetClearDepth(float) override { return 0; }
  HRESULT SetClearStencil(DWORD) override { return 0; }
  HRESULT Clear(DWORD flags) override;

  D3DCOLOR mClearColor = 0;
  // The pointers start as null so that ReleaseAll can run after a constructor that failed halfway.
  IDirect3DDevice7* mDevice = nullptr;
  IDirectDraw7* mDD = nullptr;
  IDirectDrawClipper* mClipper = nullptr;
  IDirectDrawSurface7* mPrimary = nullptr;
  IDirectDrawSurface7* mBackBuffer = nullptr;
  // Freed with delete and not Release, unlike the other objects here.
  IDirect3D7* mD3D = nullptr;

 private:
  // Shared by the destructor and the constructor's failure path. It nulls each pointer, so a
  // repeated call does nothing.
  void ReleaseAll();
};

}  // namespace Windows
