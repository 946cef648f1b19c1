// The DirectDraw object, the clipper stub and the D3DX context.
#include "DirectXCompat/dx7/DirectDraw.h"

#include <SDL.h>

#include <cstring>
#include <exception>

#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawCompressedSurfaceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawFrontSurfaceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawGLSurfaceImp7.h"
#include "RenderStuff/StageWindow.h"

namespace Windows {

// The one id DirectDrawCreateEx accepts. IDirectDrawImp7::QueryInterface does not answer to it.
const GUID IID_IDirectDraw7 = {
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};
const GUID IID_IDirectDraw2 = {
    0xb3a6f3e0, 0x2b43, 0x11cf, {0xa2, 0xde, 0x00, 0xaa, 0x00, 0xb9, 0x33, 0x56}};
const GUID IID_IDirect3D7 = {
    0xf5049e77, 0x4861, 0x11d2, {0xa4, 0x07, 0x00, 0xa0, 0xc9, 0x06, 0x29, 0xa8}};
const GUID IID_IDirect3DHALDevice = {
    0x84e63de0, 0x46aa, 0x11cf, {0x81, 0x6f, 0x00, 0x00, 0xc0, 0x20, 0x15, 0x6e}};

// Comparing raw bytes works because a GUID's fields, 4 + 2 + 2 + 8 = 16 bytes, leave no padding
// between them.
bool SameGUID(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// The device and outer arguments are ignored. For another iid the call fails and leaves *out as it
// was. The cast to IDirectDraw7* before the store matters: the object has two bases, and callers
// must cast the void* back to exactly that type.
HRESULT DirectDrawCreateEx(GUID*, void** out, REFIID iid, IUnknown*) {
  if (!SameGUID(iid, IID_IDirectDraw7)) return kDXFail;
  if (out) *out = static_cast<IDirectDraw7*>(new Kestrel::IDirectDrawImp7());
  return 0;
}

}  // namespace Windows

namespace Kestrel {

using namespace Windows;

// Static because QueryInterface can create further DirectDraw objects, and all of them must agree
// on the one window and its mode.
bool IDirectDrawImp7::gWindowOpen = false;
uint32_t IDirectDrawImp7::gDisplaySizeX = 0;
uint32_t IDirectDrawImp7::gDisplaySizeY = 0;
bool IDirectDrawImp7::gIsFullscreen = false;
bool IDirectDrawImp7::gFullscreenReq = false;

// When set, the window takes the hardcoded size and the size the game asks for is kept in
// gSimulatedWidth and gSimulatedHeight instead.
bool gUseHardcodedResolution = false;
int gHardcodedWidth = 800;
int gHardcodedHeight = 600;
int gSimulatedWidth = 800;
int gSimulatedHeight = 600;
bool gUseStretchedVideoModes = false;

// Returns a new object on each success, not another view of this one. The IID_IDirectDraw2 answer
// is an IDirectDraw7 pointer too, and sees the same window state through the statics. An unknown
// iid leaves *out untouched.
HRESULT IDirectDrawImp7::QueryInterface(REFIID iid, void** out) {
  if (SameGUID(iid, IID_IDirect3D7)) {
    if (out) *out = static_cast<IDirect3D7*>(new IDirect3DImp7());
    return 0;
  }
  if (SameGUID(iid, IID_IDirectDraw2)) {
    if (out) *out = static_cast<IDirectDraw7*>(new IDirectDrawImp7());
    return 0;
  }
  return kDXFail;
}

HRESULT IDirectDrawImp7::CreateClipper(DWORD, IDirectDrawClipper** out, IUnknown*) {
  if (out) *out = new IDirectDrawClipperImp();
  return 0;
}

HRESULT IDirectDrawImp7::SetCooperativeLevel(HWND, DWORD flags) {
  // Only notes the wish. It takes effect at the next SetDisplayMode, which compares it with
  // gIsFullscreen and so reacts even when the size is unchanged.
  gFullscreenReq = (flags & DDSCL_FULLSCREEN) != 0;
  return 0;
}

HRESULT IDirectDrawImp7::GetAvailableVidMem(DDSCAPS2*, DWORD* total, DWORD* free) {
  // Fixed figures, not measured: 0x8000000 is 128 MiB in total and 0x6400000 is 100 MiB free.
  if (total) *total = 0x8000000;
  if (free) *free = 0x6400000;
  return 0;
}

// Picks the surface class from the caps, and the order of the tests counts: PRIMARYSURFACE |
// VIDEOMEMORY gives a front surface, while 3DDEVICE | VIDEOMEMORY falls through to the GL surface.
// Descriptions that match no branch are tried as compressed, then as standard.
HRESULT IDirectDrawImp7::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown*) {
  if (!desc) return kDXFail;
  if (desc->dwFlags & DDSD_CAPS) {
    const DWORD caps = desc->ddsCaps.dwCaps;
    if (caps & DDSCAPS_ZBUFFER) {
      auto* s = new IDirectDrawSurfaceImp7();
      s->Init(this, desc);
      if (out) *out = s;
      return 0;
    }
    if (caps & DDSCAPS_PRIMARYSURFACE) {
      if (!gWindowOpen) {
        // Either side being zero replaces both, so 1024 x 0 becomes 800 x 600. The sizes are
        // written into the caller's description.
        if (desc->dwWidth == 0 || desc->dwHeight == 0) {
          desc->dwWidth = 800;
          desc->dwHeight = 600;
        }
        SetDisplayMode(desc->dwWidth, desc->dwHeight, 16, 0, 0);
      } else if (desc->dwWidth == 0 || desc->dwHeight == 0) {
        desc->dwWidth = gDisplaySizeX;
        desc->dwHeight = gDisplaySizeY;
      }
      auto* s = new IDirectDrawFrontSurfaceImp7();
      s->Init(this, desc);
      if (out) *out = s;
      return 0;
    }
    if (caps & DDSCAPS_VIDEOMEMORY) {
      auto* s = new IDirectDrawGLSurfaceImp7(this, desc);
      if (out) *out = s;
      return 0;
    }
  }
  // Init throws to say that the description doesn't suit this class. The object is then deleted
  // and the standard surface gets its turn; if that throws as well, the caller gets null and
  // kDXFail.
  auto* compressed = new IDirectDrawCompressedSurfaceImp7();
  try {
    compressed->Init(this, desc);
    if (out) *out = compressed;
    return 0;
  } catch (const std::exception&) {
    delete compressed;
  }
  auto* standard = new IDirectDrawStandardSurfaceImp7();
  try {
    standard->Init(this, desc);
    if (out) *out = standard;
    return 0;
  } catch (const std::exception&) {
    delete standard;
  }
  if (out) *out = nullptr;
  return kDXFail;
}

// Opens the window if needed and rebuilds the 3D stage at the requested size. The refresh rate and
// flags are ignored.
HRESULT IDirectDrawImp7::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD, DWORD) {
  StageWindow* window = GetStageWindow();
  int windowWidth = static_cast<int>(width), windowHeight = static_cast<int>(height);
  if (gUseHardcodedResolution) {
    windowWidth = gHardcodedWidth;
    windowHeight = gHardcodedHeight;
    // For a 640 x 480 request with the default hardcoded size, the window is 800 x 600 and the
    // simulated size 640 x 480. This is stored before the early return below.
    gSimulatedWidth = static_cast<int>(width);
    gSimulatedHeight = static_cast<int>(height);
  }
  // The colour depth takes no part in this test: a call that changes nothing but bpp returns here.
  if (width == gDisplaySizeX && height == gDisplaySizeY && gFullscreenReq == gIsFullscreen)
    return 0;
  // With a hardcoded resolution the window is opened just for the first mode, while gDisplaySizeX
  // is still 0. Later changes only rebuild the stage.
  if (!(gUseHardcodedResolution && gDisplaySizeX != 0) && window)
    window->openOnAdapter(windowWidth, windowHeight, static_cast<int>(bpp), gFullscreenReq, 0, true,
                          0, gUseStretchedVideoModes);

  DDSURFACEDESC2 desc;
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  desc.dwWidth = width;
  desc.dwHeight = height;
  // Built directly, not through CreateSurface, whose primary branch can call back into this
  // method.
  auto* stageSurface = new IDirectDrawStandardSurfaceImp7();
  stageSurface->Init(this, &desc);
  stageSurface->Set3DContext(GetStageContext());
  // gStage is switched to the new device before the old one is deleted, so it doesn't point at
  // freed memory in between. The old target is read out first because it can't be reached once its
  // device is gone.
  IDirect3DDeviceImp7* oldStage = gStage;
  gStage = new IDirect3DDeviceImp7(stageSurface);
  if (oldStage) {
    // The replaced stage and its surface belong to nobody else.
    IDirectDrawStandardSurfaceImp7* oldSurface = oldStage->mTarget;
    delete oldStage;
    delete oldSurface;
  }
  stageSurface->Lock(nullptr, nullptr, 0, nullptr);
  stageSurface->Unlock(nullptr);

  // Recorded last, since the tests above need the previous mode.
  gWindowOpen = true;
  gDisplaySizeX = width;
  gDisplaySizeY = height;
  gIsFullscreen = gFullscreenReq;
  return 0;
}

// Reports a single mode, the current one of display 0, so the callback runs at most once and its
// result is not used.
HRESULT IDirectDrawImp7::EnumDisplayModes(DWORD, DDSURFACEDESC2* given, void* context,
                                          LPDDENUMMODESCALLBACK2 callback) {
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return kDXFail;
  // Padded formats count by their bytes per pixel.
  const int depth = SDL_BYTESPERPIXEL(mode.format) * 8;
  DDSURFACEDESC2 desc;
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = sizeof desc;
  DDPIXELFORMAT& pf = desc.ddpfPixelFormat;
  pf.dwSize = 32;
  // A 24-bit colour padded to 4 bytes counts as 32 here; one packed into 3 bytes gives 24 and
  // fails. The mask fields receive channel widths in bits, such as 5 + 6 + 5 = 16.
  switch (depth) {
    case 16:
      pf.dwFlags = DDPF_RGB;
      pf.dwRGBBitCount = 16;
      pf.dwRBitMask = 5;
      pf.dwGBitMask = 6;
      pf.dwBBitMask = 5;
      pf.dwRGBAlphaBitMask = 0;
      break;
    case 32:
      pf.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
      pf.dwRGBBitCount = 32;
      pf.dwRBitMask = pf.dwGBitMask = pf.dwBBitMask = pf.dwRGBAlphaBitMask = 8;
      break;
    case 8:
      pf.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
      pf.dwRGBBitCount = 8;
      pf.dwRBitMask = 3;
      pf.dwGBitMask = 3;
      pf.dwBBitMask = 2;
      pf.dwRGBAlphaBitMask = 0;
      break;
    default: return kDXFail;
  }
  desc.dwHeight = static_cast<DWORD>(mode.h);
  desc.dwWidth = static_cast<DWORD>(mode.w);
  desc.dwRefreshRate = static_cast<DWORD>(mode.refresh_rate);
  desc.lPitch = 0;
  desc.dwBackBufferCount = 1;
  // Without DDSD_CAPS, CreateSurface skips its caps branches and goes straight to the compressed
  // and standard attempts.
  desc.dwFlags = 0;
  if (given && given->lpSurface) {
    desc.lpSurface = given->lpSurface;
  } else {
    IDirectDrawSurface7* surface = nullptr;
    CreateSurface(&desc, &surface, nullptr);
    desc.lpSurface = surface;
  }
  // desc is a local, so the callback must copy whatever it wants to keep.
  if (callback) callback(&desc, context);
  return 0;
}

}  // namespace Kestrel

namespace Windows {

HRESULT D3DXInitialize() { return 0; }
HRESULT D3DXUninitialize() { return 0; }

// Produces an empty string for any error code; a null buffer or a size of 0 is left alone.
char* D3DXGetErrorString(HRESULT, DWORD size, char* buffer) {
  if (buffer && size > 0) buffer[0] = '\0';
  return buffer;
}

HRESULT D3DXCreateContext(DWORD deviceIndex, DWORD flags, HWND hwnd, DWORD width, DWORD height,
                          ID3DXContext** out) {
  int clientWidth = 0, clientHeight = 0;
  if (Kestrel::StageWindow* window = Kestrel::GetStageWindow())
    window->clientSize(&clientWidth, &clientHeight);
  // Each side is defaulted separately. Without a stage window the client size stays 0 x 0.
  if (width == D3DX_DEFAULT) width = static_cast<DWORD>(clientWidth);
  if (height == D3DX_DEFAULT) height = static_cast<DWORD>(clientHeight);
  try {
    auto* context = new contextImp(deviceIndex, flags, hwnd, width, height);
    if (out) *out = context;
    return 0;
  } catch (const std::exception&) {
    if (out) *out = nullptr;
    return kDXFail;
  }
}

contextImp::contextImp(DWORD, DWORD, HWND hwnd, DWORD width, DWORD height) {
  // A destructor does not run for an object whose constructor threw, so the catch below frees what
  // was already created.
  try {
    void* dd = nullptr;
    DirectDrawCreateEx(nullptr, &dd, IID_IDirectDraw7, nullptr);
    mDD = static_cast<IDirectDraw7*>(dd);
    if (!mDD) throw std::exception();
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    // No size is given, so CreateSurface uses the current mode or opens an 800 x 600 window. The
    // width and height parameters shape only the back buffer.
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    if (mDD->CreateSurface(&desc, &mPrimary, nullptr) != 0 || !mPrimary) throw std::exception();
    mDD->CreateClipper(0, &mClipper, nullptr);
    if (mClipper) mClipper->SetHWnd(0, hwnd);
    mPrimary->SetClipper(mClipper);
    // CreateSurface wrote a size into desc, so it is cleared before being reused.
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
    desc.dwWidth = width;
    desc.dwHeight = height;
    if (mDD->CreateSurface(&desc, &mBackBuffer, nullptr) != 0 || !mBackBuffer)
      throw std::exception();
    void* d3d = nullptr;
    if (mDD->QueryInterface(IID_IDirect3D7, &d3d) != 0 || !d3d) throw std::exception();
    mD3D = static_cast<IDirect3D7*>(d3d);
    if (mD3D->CreateDevice(IID_IDirect3DHALDevice, mBackBuffer, &mDevice) != 0 || !mDevice)
      throw std::exception();
  } catch (...) {
    ReleaseAll();
    throw;
  }
}

contextImp::~contextImp() { ReleaseAll(); }

void contextImp::ReleaseAll() {
  // The device goes before the back buffer it was created on. The null checks allow for a partly
  // built context.
  if (mDevice) mDevice->Release();
  // The Direct3D object ignores Release; it is freed here.
  delete static_cast<Kestrel::IDirect3DImp7*>(mD3D);
  if (mDD) mDD->Release();
  if (mClipper) mClipper->Release();
  if (mPrimary) mPrimary->Release();
  if (mBackBuffer) mBackBuffer->Release();
  mDevice = nullptr;
  mD3D = nullptr;
  mDD = nullptr;
  mClipper = nullptr;
  mPrimary = nullptr;
  mBackBuffer = nullptr;
}

HRESULT contextImp::UpdateFrame(DWORD) {
  if (!mPrimary) return kDXFail;
  // Presents the frame: null rectangles copy the whole back buffer onto the whole primary surface.
  return mPrimary->Blt(nullptr, mBackBuffer, nullptr, DDBLT_WAIT, nullptr);
}

HRESULT contextImp::Clear(DWORD flags) {
  if (!mDevice) return kDXFail;
  // A count of 0 with no rectangles covers the whole target. Depth and stencil use fixed zeros,
  // whatever was passed to SetClearDepth or SetClearStencil.
  return mDevice->Clear(0, nullptr, flags, mClearColor, 0.0f, 0);
}

}  // namespace Windows
