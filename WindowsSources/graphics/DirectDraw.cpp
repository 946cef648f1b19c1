// The display device: creation with bounded retries, the primary surface, surfaces for images,
// locks that give up, colour keys, display modes and the software cursor.
#include "graphics/DirectDraw.h"

#include <cstring>

#include "WindowsCompat/WindowMessages.h"
#include "core/Debug.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"

using namespace Windows;

// Owns the DirectDraw objects, the primary surface and the mode list, and gives the rest of the
// program surfaces, locks and a software cursor. CreateObject comes first, since the other calls
// depend on the objects it makes; SetMode then replaces the primary for a new resolution, and
// ShutDown releases everything. Locking the primary also fills _PrimaryDesc, from which the screen
// size is read. Flip and BlitCursor share _CursorDrawn, which limits the first cursor draw to one
// per frame.
CDirectDraw::Factory CDirectDraw::_pCreate = &Windows::DirectDrawCreateEx;
bool CDirectDraw::_LaunchWindowed = false;
HWND CDirectDraw::_Window = nullptr;
// A replaceable function pointer; when it is null, BlitCursor takes the mouse to be at (0, 0).
BOOL (*CDirectDraw::_pCursorPos)(POINT* point) = &Windows::GetCursorPos;

namespace {

void Zero(DDSURFACEDESC2& desc) {
  std::memset(&desc, 0, sizeof desc);
  // DirectDraw rejects a description whose dwSize is not set, so clearing alone is not enough.
  desc.dwSize = sizeof desc;
}

// count is both the number of entries written and the index of the next one. out is untyped, so
// the callback must match the array: Set1 writes DDSURFACEDESC2 entries, Set2 writes ModeStruct
// entries.
struct ModeFill {
  int count;
  void* out;
};

}  // namespace

// ---- Errors --------------------------------------------------------------------------------

const char* CDirectX::ErrorText(long code) {
  // Failure codes are negative as a signed 32-bit long; the cast makes them match the literals,
  // e.g. -2147024809 becomes 0x80070057.
  switch (static_cast<uint32_t>(code)) {
    case 0x887601C2: return " Access to the surface is refused because the surface memory is gone";
    case 0x88760082: return " DirectDraw received a pointer that was an invalid DIRECTDRAW object";
    case 0x80070057: return " One or more of the parameters passed to the method are incorrect";
    case 0x8007000E: return " DirectDraw does not have enough memory to perform the operation";
    case 0x88760244: return " DirectDraw does not support the requested mode";
    default: return nullptr;
  }
}

void CDirectX::ReportError(const char* where, int line, long code) {
  mydebug("\nError Reported in %s (%d)", where, line);
  if (const char* text = ErrorText(code))
    mydebug("%s", text);
  else
    mydebug("DirectX: Unknown Error (%ld)", code);
}

// ---- Creation ------------------------------------------------------------------------------

int CDirectDraw::CreateObject() {
  _PageFlipping = false;
  _pPrimary = nullptr;
  // Marked as drawn so that BlitCursor does nothing until the first Flip.
  _CursorDrawn = true;
  void* object = nullptr;
  // Starts as a failure so that the loop is entered; it ends at the first success or after 20
  // tries.
  HRESULT result = kDXFail;
  for (int attempt = 0; attempt < 20 && result != DD_OK; ++attempt)
    result = _pCreate(nullptr, &object, IID_IDirectDraw7, nullptr);
  if (result != DD_OK || object == nullptr) {
    ReportError(__FILE__, __LINE__, result);
    superdebug("Failed to create DirectDraw object! ");
    return 0;
  }
  _pDrawObject = static_cast<IDirectDraw7*>(object);
  // DirectDraw wants a cooperative level before any surface is created, so this precedes the
  // primary.
  result = _pDrawObject->SetCooperativeLevel(_Window, DDSCL_NORMAL);
  if (result != DD_OK) {
    ReportError(__FILE__, __LINE__, result);
    superdebug("Failed to set cooperative level! ");
    return 0;
  }
  void* second = nullptr;
  result = _pDrawObject->QueryInterface(IID_IDirectDraw2, &second);
  if (result != DD_OK || second == nullptr) {
    ReportError(__FILE__, __LINE__, result);
    superdebug("Failed to create DirectDraw2 object! ");
    return 0;
  }
  _pDraw = static_cast<IDirectDraw7*>(second);
  // The screen is needed for everything after: a primary that cannot be made fails creation.
  if (!CreatePrimarySurface()) return 0;
  _ModeCount = GetNumOfVideoModes();
  // Frees the list of an earlier creation before a new one is made.
  delete[] _pModes;
  _pModes = new DDSURFACEDESC2[_ModeCount > 0 ? _ModeCount : 1]();
  ModeFill fill{0, _pModes};
  // The list holds as many as were counted, whatever a second enumeration finds.
  struct Bounded {
    ModeFill fill;
    int limit;
  } bounded{fill, _ModeCount};
  // Returning 1 keeps the enumeration going. If 5 modes were counted and a sixth turns up, it is
  // passed over instead of being written past the array.
  _pDraw->EnumDisplayModes(0, nullptr, &bounded,
                           [](DDSURFACEDESC2* desc, void* context) -> HRESULT {
                             auto* b = static_cast<Bounded*>(context);
                             if (b->fill.count < b->limit) EnumModesCallbackSet1(desc, &b->fill);
                             return 1;
                           });
  superdebug(" DirectDraw object created ");
  return 1;
}

int CDirectDraw::SetLevel(bool fullScreen) {
  if (_pDrawObject == nullptr) return 0;
  // Starting windowed overrides a request for full screen.
  const DWORD flags = fullScreen && !_LaunchWindowed ? 19 : 12;
  for (int attempt = 0; attempt < 20; ++attempt) {
    const HRESULT result = _pDrawObject->SetCooperativeLevel(_Window, flags);
    if (result == DD_OK) {
      // Each successful level change returns to a single primary, so the next CreatePrimarySurface
      // takes its non-flipping branch.
      _PageFlipping = false;
      return 1;
    }
    ReportError(__FILE__, __LINE__, result);
  }
  return 0;
}

// The steps depend on their order: cooperative level, release of the old primary, display mode,
// new primary. A failed level leaves the old primary in place, but a failure after that leaves
// none, and the stored screen size and depth keep their former values.
int CDirectDraw::SetMode(int width, int height, int bits, bool fullScreen) {
  if (!SetLevel(fullScreen) || _pDraw == nullptr) return 0;
  DeletePrimarySurface();
  if (fullScreen) {
    HRESULT result = kDXFail;
    for (int attempt = 0; attempt < 20 && result != DD_OK; ++attempt)
      result = _pDraw->SetDisplayMode(width, height, bits, 0, 0);
    if (result != DD_OK) return 0;
  }
  if (!CreatePrimarySurface()) return 0;
  // The size comes from the description filled by the lock inside CreatePrimarySurface, so in a
  // window it is the real size of the primary, not the requested one. The depth is stored as
  // requested.
  _ScreenWidth = static_cast<int32_t>(_PrimaryDesc.dwWidth);
  _ScreenHeight = static_cast<int32_t>(_PrimaryDesc.dwHeight);
  _BitDepth = bits;
  return 1;
}

// Without page flipping _pPrimary is the visible screen. With it, _pFront is the visible surface
// and _pPrimary its attached back buffer, so code that draws through _pPrimary works in both
// arrangements.
int CDirectDraw::CreatePrimarySurface() {
  if (_pDraw == nullptr) return 0;
  DDSURFACEDESC2 desc;
  Zero(desc);
  desc.dwFlags = DDSD_CAPS;
  if (!_PageFlipping) {
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    const HRESULT result = _pDraw->CreateSurface(&desc, &_pPrimary, nullptr);
    if (result != DD_OK || _pPrimary == nullptr) {
      ReportError(__FILE__, __LINE__, result);
      _pPrimary = nullptr;
      superdebug("Failed to create primary surface! ");
      return 0;
    }
  } else {
    desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    HRESULT result = _pDraw->CreateSurface(&desc, &_pFront, nullptr);
    if (result != DD_OK || _pFront == nullptr) {
      _pFront = nullptr;
      superdebug("Failed to create primary surface! ");
      return 0;
    }
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER | DDSCAPS_FLIP;
    result = _pFront->GetAttachedSurface(&caps, &_pPrimary);
    if (result != DD_OK || _pPrimary == nullptr) {
      _pPrimary = nullptr;
      superdebug("Failed to create attached surface! ");
      return 0;
    }
  }
  std::memset(&_PixelFormat, 0, sizeof _PixelFormat);
  _PixelFormat.dwSize = 32;
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (_pPrimary->GetPixelFormat(&_PixelFormat) == DD_OK) {
      // Locked and released at once just to fill _PrimaryDesc with size and pitch; a failed lock
      // does not fail the creation.
      if (LockPrimarySurface()) UnlockPrimarySurface();
      return 1;
    }
  }
  superdebug("Failed to create get pixel format! ");
  return 0;
}

void CDirectDraw::DeletePrimarySurface() {
  if (_pFront)
    _pFront->Release();
  else if (_pPrimary)
    _pPrimary->Release();
  // Cleared so that a second call releases nothing and the lock functions see that there is no
  // primary.
  _pFront = nullptr;
  _pPrimary = nullptr;
}

// Changes the caller's description: after the call its caps tell which memory was asked for last.
// Returns null on failure.
CDirectDraw::Surface* CDirectDraw::CreateSurface1(DDSURFACEDESC2* desc) {
  if (_pDraw == nullptr || desc == nullptr) return nullptr;
  Surface* surface = nullptr;
  const uint32_t pixels = desc->dwWidth * desc->dwHeight;
  // An off-screen surface that does not insist on system memory is tried in video memory first.
  const bool plain = (desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) != 0 &&
                     (desc->ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY) == 0;
  if (plain) {
    desc->ddsCaps.dwCaps |= DDSCAPS_VIDEOMEMORY;
    if (_pDraw->CreateSurface(desc, &surface, nullptr) == DD_OK && surface) {
      _VideoMemoryPixels += pixels;
      return surface;
    }
    surface = nullptr;
    // The two memory flags exclude each other, so the video flag must go before the second try.
    desc->ddsCaps.dwCaps = (desc->ddsCaps.dwCaps & ~DDSCAPS_VIDEOMEMORY) | DDSCAPS_SYSTEMMEMORY;
  }
  const HRESULT result = _pDraw->CreateSurface(desc, &surface, nullptr);
  if (result != DD_OK || surface == nullptr) {
    ReportError(__FILE__, __LINE__, result);
    return nullptr;
  }
  // Surfaces of other kinds that name no system memory are in neither total. A 640 by 480 surface
  // counts as 307200 pixels.
  if (desc->ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY) _SystemMemoryPixels += pixels;
  return surface;
}

// ---- Locks ---------------------------------------------------------------------------------

int CDirectDraw::LockPrimarySurface() {
  if (_pPrimary == nullptr) return 0;
  // A lost surface is restored before the next try. The three codes listed below cannot be cured
  // by trying again, so they end the loop early. Each success must be paired with
  // UnlockPrimarySurface.
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    Zero(_PrimaryDesc);
    const HRESULT result =
        _pPrimary->Lock(nullptr, &_PrimaryDesc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (result == DD_OK) return 1;
    if (result == kSurfaceLost) _pPrimary->Restore();
    if (result == kInvalidObject || result == kInvalidParams || result == kOutOfMemory) return 0;
  }
  return 0;
}

int CDirectDraw::UnlockPrimarySurface() {
  return _pPrimary && _pPrimary->Unlock(nullptr) == DD_OK ? 1 : 0;
}

// Returns the address of the surface's first pixel, or null. The caller must call UnlockSurface
// after a non-null result, and has to ask for the pitch itself, since the description used here is
// local.
uint8_t* CDirectDraw::LockSurface(Surface* surface) {
  if (surface == nullptr) return nullptr;
  DDSURFACEDESC2 desc;
  Zero(desc);
  surface->GetSurfaceDesc(&desc);
  // A surface that keeps failing is given up, as the primary is, instead of locking forever.
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const HRESULT result = surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (result == DD_OK) return static_cast<uint8_t*>(desc.lpSurface);
    if (result == kInvalidObject || result == kInvalidParams || result == kOutOfMemory) {
      mydebug(" Surface lock failed! ");
      return nullptr;
    }
    surface->Restore();
  }
  mydebug(" Surface lock failed! ");
  return nullptr;
}

int CDirectDraw::UnlockSurface(Surface* surface) {
  return surface && surface->Unlock(nullptr) == DD_OK ? 1 : 0;
}

int CDirectDraw::SetColorKey(Surface* surface) {
  if (surface == nullptr) return 0;
  DDCOLORKEY key{};
  // The key is pure green at full strength: six green bits in format 0 (63 << 5 = 0x07E0), five in
  // format 1 (31 << 5 = 0x03E0). Low and high are equal, so exactly one colour is transparent.
  switch (CVideo::_RGBFormat) {
    case 0: key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = 0x07E0; break;
    case 1: key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = 0x03E0; break;
    default: _AssertRelease("Grafix mode is NOT supported");
  }
  if (surface->SetColorKey(DDCKEY_SRCBLT, &key) != DD_OK) {
    mydebug(" \nColor key failure!\n ");
    return 0;
  }
  return 1;
}

// ---- Frames --------------------------------------------------------------------------------

HRESULT CDirectDraw::Flip() {
  Surface* target = _PageFlipping && _pFront ? _pFront : _pPrimary;
  // A new frame has no cursor yet, so BlitCursor may draw again.
  _CursorDrawn = false;
  return target ? target->Flip(nullptr, DDFLIP_WAIT) : kDXFail;
}

int CDirectDraw::Blit(int, int, Surface* surface, RECT*) {
  if (_pPrimary) _pPrimary->Flip(surface, 0);
  return 1;
}

int CDirectDraw::WaitForRetrace() {
  if (_pDraw) _pDraw->WaitForVerticalBlank(4, nullptr);
  return 1;
}

// Copies a screen rectangle into the image, or the image back to the screen. Only images with two
// bytes per pixel are accepted, and the rectangle must already lie within the surface, as it is
// not clipped here.
bool CDirectDraw::CopyScreen(Surface* surface, CImage* image, const RECT& rect, bool toImage) {
  if (surface == nullptr || image == nullptr || !image->HasPixels() ||
      image->GetBytesPerPixel() != 2)
    return false;
  uint8_t* screen = LockSurface(surface);
  if (screen == nullptr) return false;
  DDSURFACEDESC2 desc;
  Zero(desc);
  surface->GetSurfaceDesc(&desc);
  const int pitch = desc.lPitch;
  for (LONG y = rect.top; y < rect.bottom; ++y)
    for (LONG x = rect.left; x < rect.right; ++x) {
      // The pitch is in bytes and may exceed the visible row, so it cannot be replaced by width
      // times 2. With pitch 2048, the pixel at x 10, y 3 is at byte 6164.
      uint16_t* pixel =
          reinterpret_cast<uint16_t*>(screen + static_cast<int64_t>(y) * pitch + x * 2);
      const int ix = x - rect.left, iy = y - rect.top;
      // When writing back, screen pixels beyond the image's size are left as they are.
      if (toImage)
        image->SetPixel16(ix, iy, *pixel);
      else if (ix < image->GetWidth() && iy < image->GetHeight())
        *pixel = image->GetPixel16(ix, iy);
    }
  UnlockSurface(surface);
  return true;
}

bool CDirectDraw::DrawCursorOn(Surface* surface, CImage* cursor, const RECT& rect) {
  uint8_t* screen = LockSurface(surface);
  if (screen == nullptr) return false;
  DDSURFACEDESC2 desc;
  Zero(desc);
  surface->GetSurfaceDesc(&desc);
  // Cursor pixels of this colour are skipped, so the picture behind them shows through.
  const uint16_t key = CVideo::TransparentColour();
  for (LONG y = rect.top; y < rect.bottom; ++y)
    for (LONG x = rect.left; x < rect.right; ++x) {
      const uint16_t p = cursor->GetPixel16(x - rect.left, y - rect.top);
      if (p != key) std::memcpy(screen + static_cast<int64_t>(y) * desc.lPitch + x * 2, &p, 2);
    }
  UnlockSurface(surface);
  return true;
}

void CDirectDraw::BlitCursor(CImage* cursor, CImage* saved, bool first) {
  // After a first draw this returns until the next Flip; redraws on the front surface do not set
  // the flag and may repeat within a frame.
  if (_CursorDrawn || cursor == nullptr || _pPrimary == nullptr) return;
  POINT mouse{0, 0};
  if (_pCursorPos) _pCursorPos(&mouse);
  if (mouse.x < 0) mouse.x = 0;
  if (mouse.y < 0) mouse.y = 0;
  // Before SetMode has stored a size, the one from the last lock of the primary is used.
  const LONG screenWidth =
      _ScreenWidth > 0 ? _ScreenWidth : static_cast<LONG>(_PrimaryDesc.dwWidth);
  const LONG screenHeight =
      _ScreenHeight > 0 ? _ScreenHeight : static_cast<LONG>(_PrimaryDesc.dwHeight);
  if (screenWidth <= 0 || screenHeight <= 0) return;
  // Clamped before the size is cut, so at least one pixel of the cursor remains on the screen.
  if (mouse.x >= screenWidth) mouse.x = screenWidth - 1;
  if (mouse.y >= screenHeight) mouse.y = screenHeight - 1;
  LONG w = cursor->GetWidth(), h = cursor->GetHeight();
  // Cuts the cursor at the right edge: at x 790 on an 800 wide screen, a 32 wide cursor is drawn
  // 10 wide.
  if (mouse.x + w > screenWidth) w = screenWidth - mouse.x;
  if (mouse.y + h > screenHeight) h = screenHeight - mouse.y;
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  const RECT rect{mouse.x, mouse.y, mouse.x + w, mouse.y + h};
  // A redraw within the frame needs the front surface of page flipping; without one it is a
  // first draw on the primary.
  Surface* target = _pPrimary;
  if (!first && _pFront != nullptr) {
    target = _pFront;
    // The old background goes back before the new one is saved; otherwise the old cursor would be
    // saved as part of the picture where the two rectangles overlap.
    if (_CursorSaved) CopyScreen(target, saved, _CursorRect, false);
  } else {
    _CursorDrawn = true;
  }
  // Saved before the cursor is drawn over it. The result tells the next redraw whether there is a
  // background to put back.
  _CursorSaved = CopyScreen(target, saved, rect, true);
  DrawCursorOn(target, cursor, rect);
  _CursorRect = rect;
}

// ---- Display modes -------------------------------------------------------------------------

HRESULT CDirectDraw::EnumModesCallbackCount(DDSURFACEDESC2*, void* context) {
  ++*static_cast<int*>(context);
  return 1;
}

// Has no limit of its own; the callers compare the count with the array's size before calling it.
HRESULT CDirectDraw::EnumModesCallbackSet1(DDSURFACEDESC2* desc, void* context) {
  auto* fill = static_cast<ModeFill*>(context);
  static_cast<DDSURFACEDESC2*>(fill->out)[fill->count++] = *desc;
  return 1;
}

HRESULT CDirectDraw::EnumModesCallbackSet2(DDSURFACEDESC2* desc, void* context) {
  auto* fill = static_cast<ModeFill*>(context);
  static_cast<ModeStruct*>(fill->out)[fill->count++] =
      ModeStruct{static_cast<int32_t>(desc->dwWidth), static_cast<int32_t>(desc->dwHeight),
                 static_cast<int32_t>(desc->ddpfPixelFormat.dwRGBBitCount)};
  return 1;
}

int CDirectDraw::GetNumOfVideoModes() {
  if (_pDraw == nullptr) return 0;
  int count = 0;
  _pDraw->EnumDisplayModes(0, nullptr, &count, &EnumModesCallbackCount);
  return count;
}

HRESULT CDirectDraw::GetVideoModes(ModeStruct* out) {
  // Reset before the checks, so that after a failure the filtering overload finds no entries to
  // read.
  _FilledModes = 0;
  if (_pDraw == nullptr || out == nullptr) return kDXFail;
  // Never more than the modes counted at creation, which the caller sized the array for.
  struct Bounded {
    ModeFill fill;
    int limit;
  } bounded{{0, out}, _ModeCount};
  // Modes beyond the limit are passed over while the enumeration runs on to its end.
  const HRESULT result = _pDraw->EnumDisplayModes(
      0, nullptr, &bounded, [](DDSURFACEDESC2* desc, void* context) -> HRESULT {
        auto* b = static_cast<Bounded*>(context);
        if (b->fill.count < b->limit) EnumModesCallbackSet2(desc, &b->fill);
        return 1;
      });
  _FilledModes = bounded.fill.count;
  return result;
}

int CDirectDraw::GetVideoModes(ModeStruct* out, int bits) {
  if (out == nullptr) return 0;
  GetVideoModes(out);
  // Only the entries the enumeration filled: the rest of the caller's array is not read.
  int kept = 0;
  // Packs the matches to the front in place; kept never passes i, so no unread entry is
  // overwritten. Depths 8, 16, 32, 16 filtered for 16 move entries 1 and 3 to 0 and 1 and return
  // 2.
  for (int i = 0; i < _FilledModes; ++i)
    if (out[i].bits == bits) out[kept++] = out[i];
  return kept;
}

// Surfaces are released before the objects that made them. The cleared pointers make later calls
// such as SetLevel and CreateSurface1 fail early, and a second ShutDown finds nothing to release.
void CDirectDraw::ShutDown() {
  delete[] _pModes;
  _pModes = nullptr;
  _ModeCount = 0;
  DeletePrimarySurface();
  if (_pDraw) _pDraw->Release();
  if (_pDrawObject) _pDrawObject->Release();
  _pDraw = nullptr;
  _pDrawObject = nullptr;
}
