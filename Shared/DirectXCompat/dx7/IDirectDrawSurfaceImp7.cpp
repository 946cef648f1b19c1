// The surface base and the standard system-memory surface.
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "DirectXCompat/core/dxTextureStages.h"
#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "RenderStuff/CardSettings.h"
#include "RenderStuff/NativeBitmapRender.h"
#include "WindowsCompat/UserFiles.h"

namespace Kestrel {

using namespace Windows;

namespace {
// Logs only at error level, tagged with the base name of this source file.
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

// Clearing the lowest set bit leaves zero only when there was a single one: 64 & 63 is 0, while
// 640 & 639 is 512. Zero would pass that test too, so it is excluded first.
bool IsPowerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Any FOURCC format counts as compressed here, whichever code it carries.
bool IsBlockCompressed(const DDSURFACEDESC2& desc) {
  return (desc.ddpfPixelFormat.dwFlags & DDPF_FOURCC) != 0;
}

// Ties one kind of colour key to the descriptor bit that says it is present, the descriptor field
// that holds it, and the text reported when it is asked for but absent.
struct KeySlot {
  DWORD descFlag;
  DDCOLORKEY DDSURFACEDESC2::*field;
  const char* missing;
};

// The first matching kind only.
const KeySlot* KeyFor(DWORD flags) {
  // KeyFor returns these by index, so the order here must match the tests below. Flags naming both
  // a source and a destination blit key give slot 0.
  static const KeySlot slots[] = {
      {DDSD_CKSRCBLT, &DDSURFACEDESC2::ddckCKSrcBlt, "mDesc.dwFlags & DDSD_CKSRCBLT"},
      {DDSD_CKDESTBLT, &DDSURFACEDESC2::ddckCKDestBlt, "mDesc.dwFlags & DDSD_CKDESTBLT"},
      {DDSD_CKSRCOVERLAY, &DDSURFACEDESC2::ddckCKSrcOverlay, "mDesc.dwFlags & DDSD_CKSRCOVERLAY"},
      {DDSD_CKDESTOVERLAY, &DDSURFACEDESC2::ddckCKDestOverlay,
       "mDesc.dwFlags & DDSD_CKDESTOVERLAY"},
  };
  if (flags & DDCKEY_SRCBLT) return &slots[0];
  if (flags & DDCKEY_DESTBLT) return &slots[1];
  if (flags & DDCKEY_SRCOVERLAY) return &slots[2];
  if (flags & DDCKEY_DESTOVERLAY) return &slots[3];
  return nullptr;
}

// The key kind of the flags, with the unsupported forms reported.
const KeySlot* CheckedKeyFor(DWORD flags) {
  // A key range in colour space is reported only; the lookup goes on with the other bits.
  if (flags & DDCKEY_COLORSPACE)
    KW_assert_failed("!( dwFlags & DDCKEY_COLORSPACE )", __FILE__, __LINE__);
  const KeySlot* slot = KeyFor(flags);
  if (!slot) KW_assert_failed("false", __FILE__, __LINE__);
  return slot;
}

// Shared by all surfaces, so the extension is looked up once, at the first upload of whichever
// surface comes first.
bool gTextureRangeDecided = false;
bool gUseTextureRange = false;
}  // namespace

// ---------------------------------------------------------------- base

IDirectDrawSurfaceImp7::IDirectDrawSurfaceImp7() { std::memset(&mDesc, 0, sizeof mDesc); }

// Derived destructors have already run by now, so a virtual call made through the pointer passed
// here reaches only this base.
IDirectDrawSurfaceImp7::~IDirectDrawSurfaceImp7() { dxTextureStages::warnTextureDelete(this); }

// Copies the full record whatever its dwSize says, so the caller must hand over a complete
// DDSURFACEDESC2. The device pointer is kept without taking a reference.
void IDirectDrawSurfaceImp7::Init(IDirectDrawImp7* dd, DDSURFACEDESC2* desc) {
  mDD = dd;
  std::memcpy(&mDesc, desc, sizeof mDesc);
}

void IDirectDrawSurfaceImp7::GetDesc(dxTargetSurfaceDesc* out) {
  std::memcpy(&out->desc, &mDesc, sizeof mDesc);
}

// The caller states in dwSize how much room it has and gets at most that many bytes, so dwSize
// must be set before the call. With 0 nothing is copied, yet the call still succeeds.
HRESULT IDirectDrawSurfaceImp7::GetSurfaceDesc(DDSURFACEDESC2* desc) {
  if (!desc) return kDXFail;
  const DWORD size = desc->dwSize;
  const size_t n = std::min<size_t>(size, sizeof(DDSURFACEDESC2));
  std::memcpy(desc, &mDesc, n);
  // The copy brings in mDesc's own dwSize; the caller's value is put back so that it keeps
  // describing the caller's record.
  desc->dwSize = size;
  return 0;
}

// Follows the same size rule as GetSurfaceDesc: dwSize in, at most that many bytes out, dwSize
// preserved.
HRESULT IDirectDrawSurfaceImp7::GetPixelFormat(DDPIXELFORMAT* pf) {
  if (!pf) return kDXFail;
  const DWORD size = pf->dwSize;
  const size_t n = std::min<size_t>(size, sizeof(DDPIXELFORMAT));
  std::memcpy(pf, &mDesc.ddpfPixelFormat, n);
  pf->dwSize = size;
  return 0;
}

HRESULT IDirectDrawSurfaceImp7::SetColorKey(DWORD flags, DDCOLORKEY* key) {
  if (const KeySlot* slot = CheckedKeyFor(flags)) {
    if (key) mDesc.*(slot->field) = *key;
    // This bit is what GetColorKey and BltFast check later to learn whether a key exists.
    mDesc.dwFlags |= slot->descFlag;
  }
  return 0;
}

HRESULT IDirectDrawSurfaceImp7::GetColorKey(DWORD flags, DDCOLORKEY* key) {
  if (const KeySlot* slot = CheckedKeyFor(flags)) {
    // A kind that was never set is reported, but the stored field is still handed out, which is
    // whatever the descriptor given to Init held there.
    if (!(mDesc.dwFlags & slot->descFlag)) KW_assert_failed(slot->missing, __FILE__, __LINE__);
    if (key) *key = mDesc.*(slot->field);
  }
  return 0;
}

// Copies a rectangle of 16-bit pixels without scaling, optionally skipping those equal to the
// source key. Every path returns 0, refused copies included, so the result does not tell whether
// anything was drawn.
HRESULT IDirectDrawSurfaceImp7::BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src, RECT* srcRect,
                                        DWORD flags) {
  if (!srcRect) {
    KW_assert_failed("rectFrom", __FILE__, __LINE__);
    return 0;
  }
  if (!src) return 0;
  // In 64 bits: the corners of a rectangle may lie as far apart as 32 bits allow.
  if (int64_t{srcRect->right} - srcRect->left == 0 || int64_t{srcRect->bottom} - srcRect->top == 0)
    return 0;
  if (flags & DDBLTFAST_DESTCOLORKEY)
    KW_assert_failed("!(dwFlags & DDBLTFAST_DESTCOLORKEY)", __FILE__, __LINE__);

  DDSURFACEDESC2 srcDesc, destDesc;
  std::memset(&srcDesc, 0, sizeof srcDesc);
  std::memset(&destDesc, 0, sizeof destDesc);
  // GetSurfaceDesc and Lock fill no more than dwSize bytes, so the sizes must be in place before
  // either is called.
  srcDesc.dwSize = destDesc.dwSize = sizeof(DDSURFACEDESC2);
  src->GetSurfaceDesc(&srcDesc);
  GetSurfaceDesc(&destDesc);

  // A standard surface refuses a second lock while it holds one, so a copy within one surface
  // locks once and uses the same description for both sides.
  const bool same = src == static_cast<IDirectDrawSurface7*>(this);
  // A surface the caller has already locked refuses this lock, but the description read above
  // still carries the pointer from that earlier lock, so the copy can go on.
  const bool destLocked = Lock(nullptr, &destDesc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr) == 0;
  const bool srcLocked =
      !same && src->Lock(nullptr, &srcDesc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) == 0;
  if (same) srcDesc = destDesc;
  // Releases only the locks taken here, so a lock the caller held beforehand survives.
  auto unlockAll = [&] {
    if (destLocked) Unlock(nullptr);
    if (srcLocked) src->Unlock(nullptr);
  };
  // Compressed blocks are no rows of pixels: their pitch is the size of all the data.
  if (!destDesc.lpSurface || IsBlockCompressed(destDesc)) {
    KW_assert_failed("dest", __FILE__, __LINE__);
    unlockAll();
    return 0;
  }
  if (!srcDesc.lpSurface || IsBlockCompressed(srcDesc)) {
    KW_assert_failed("src", __FILE__, __LINE__);
    unlockAll();
    return 0;
  }

  // Clip the source rectangle to its surface and the destination to this one, on all edges.
  int64_t sl = srcRect->left, st = srcRect->top, sr = srcRect->right, sb = srcRect->bottom;
  // The position arrives unsigned but may stand for a negative one: 0xFFFFFFF6 becomes -10, and
  // the clipping below then skips the first 10 source columns.
  int64_t dx = static_cast<int32_t>(x), dy = static_cast<int32_t>(y);
  const int64_t sw = srcDesc.dwWidth, sh = srcDesc.dwHeight, dw = destDesc.dwWidth,
                dh = destDesc.dwHeight;
  // Cutting the source on the left moves the destination by the same amount, which keeps the
  // remaining pixels in place: a left edge of -3 drawn at 20 becomes 0 drawn at 23.
  if (sl < 0) {
    dx -= sl;
    sl = 0;
  }
  if (st < 0) {
    dy -= st;
    st = 0;
  }
  sr = std::min(sr, sw);
  sb = std::min(sb, sh);
  // Runs after the source clipping, since that may already have raised dx. What still hangs over
  // the left edge is taken off the source.
  if (dx < 0) {
    sl -= dx;
    dx = 0;
  }
  if (dy < 0) {
    st -= dy;
    dy = 0;
  }
  // Either size may come out negative when the rectangle lies wholly outside; the test for
  // positive sizes below catches that. At the right edge, 100 columns drawn at 600 on a 640 wide
  // surface shrink to 40.
  int64_t width = sr - sl, height = sb - st;
  if (dx + width > dw) width = dw - dx;
  if (dy + height > dh) height = dh - dy;

  if (width > 0 && height > 0) {
    bool useKey = false;
    uint16_t key = 0;
    // Keying needs both the caller's flag and a key on the source; with only one of them the copy
    // is opaque.
    if ((srcDesc.dwFlags & DDSD_CKSRCBLT) && (flags & DDBLTFAST_SRCCOLORKEY)) {
      DDCOLORKEY ck = {};
      src->GetColorKey(DDCKEY_SRCBLT, &ck);
      // Pixels are compared with the low end of the key alone, cut to 16 bits.
      key = static_cast<uint16_t>(ck.dwColorSpaceLowValue);
      useKey = true;
    }
    const LONG srcPitch = srcDesc.lPitch, destPitch = destDesc.lPitch;
    auto* srcBase = static_cast<uint8_t*>(srcDesc.lpSurface);
    auto* destBase = static_cast<uint8_t*>(destDesc.lpSurface);
    // Overlapping copies within one surface go bottom-up when moving down, and right to left
    // when moving right along the same rows.
    const bool backwards = same && dy > st;
    const bool rightToLeft = same && dy == st && dx > sl;
    for (int64_t i = 0; i < height; ++i) {
      const int64_t row = backwards ? height - 1 - i : i;
      const uint8_t* s = srcBase + (st + row) * srcPitch + sl * 2;
      uint8_t* d = destBase + (dy + row) * destPitch + dx * 2;
      if (!useKey) {
        // memmove copes with overlap inside a row, so the left or right direction matters only to
        // the keyed loop.
        std::memmove(d, s, static_cast<size_t>(width) * 2);
      } else {
        // Pixel buffers are allocated, so 16-bit access is aligned and well defined.
        const auto* sp = reinterpret_cast<const uint16_t*>(s);
        auto* dp = reinterpret_cast<uint16_t*>(d);
        for (int64_t k = 0; k < width; ++k) {
          const int64_t c = rightToLeft ? width - 1 - k : k;
          if (sp[c] != key) dp[c] = sp[c];
        }
      }
    }
  }
  unlockAll();
  return 0;
}

// The context must be selected first: PrepareForUse draws on the current context and does nothing
// until the texture has a name. After a fresh Upload mDirty is false, so the pixels are not sent
// twice.
void IDirectDrawSurfaceImp7::ReadyInContext(const OurContext& ctx) {
  UseInContext(ctx);
  PrepareForUse();
}

// ---------------------------------------------------------------- standard surface

IDirectDrawStandardSurfaceImp7::IDirectDrawStandardSurfaceImp7() = default;

IDirectDrawStandardSurfaceImp7::~IDirectDrawStandardSurfaceImp7() {
  // The bitmap was set up on mPixels, so it goes before the pixels are freed.
  delete mBitmap;
  mBitmap = nullptr;
  // Only use3D_ sets mFramebuffer. A context handed in through Set3DContext leaves it 0, is not
  // owned here and is not deleted.
  if (mFramebuffer != 0) {
    // The 3D context was made for this surface alone.
    {
      SavedContext saved;
      UseContext(m3DContext);
      const GLuint fb = mFramebuffer;
      glDeleteFramebuffers(1, &fb);
    }
    // If the saved context was this very one, leaving the block made it current again, so it is
    // replaced by the null context before deletion.
    if (OurContext::gCur == m3DContext) OurContext().use_();
    BasicTexture::ForgetContext(m3DContext);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m3DContext.mContext));
    mFramebuffer = 0;
  }
  m3DContext = OurContext();
  std::free(mPixels);
  mPixels = nullptr;
}

// A description without a pixel format becomes 16-bit RGB. Unless its red mask field happens to
// hold 0x0F00, InterpretFormat then reads it as 1-5-5-5.
void IDirectDrawStandardSurfaceImp7::Init(IDirectDrawImp7* dd, DDSURFACEDESC2* desc) {
  IDirectDrawSurfaceImp7::Init(dd, desc);
  if (!(mDesc.dwFlags & DDSD_PIXELFORMAT)) {
    mDesc.dwFlags |= DDSD_PIXELFORMAT;
    mDesc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    mDesc.ddpfPixelFormat.dwRGBBitCount = 16;
  }
}

// Maps the pixel format to the three OpenGL values used by uploads and read-backs. Only
// uncompressed RGB of 2 or 4 bytes is accepted; anything else throws, which Lock turns into a
// failure.
void IDirectDrawStandardSurfaceImp7::InterpretFormat() {
  const DDPIXELFORMAT& pf = mDesc.ddpfPixelFormat;
  if (!(mDesc.dwFlags & DDSD_PIXELFORMAT) || !(pf.dwFlags & DDPF_RGB)) throw std::exception();
  // Bits round up to whole bytes: 15 and 16 give 2, 32 gives 4, and 24 gives 3, which is refused
  // below.
  const uint32_t bytes = (pf.dwRGBBitCount + 7) / 8;
  if (bytes == 2) {
    // In this packed layout blue takes the lowest four bits and alpha the highest, which puts red
    // at 0x0F00. Other 16-bit masks all fall to the 1-5-5-5 case.
    if (pf.dwRBitMask == 0x0F00) {
      mInternalFormat = GL_RGBA;
      mFormat = GL_BGRA;
      mType = GL_UNSIGNED_SHORT_4_4_4_4_REV;
    } else {
      mInternalFormat = GL_RGB5_A1;
      mFormat = GL_BGRA;
      mType = GL_UNSIGNED_SHORT_1_5_5_5_REV;
    }
  } else if (bytes == 4) {
    mInternalFormat = (pf.dwFlags & DDPF_ALPHAPIXELS) ? GL_RGBA : GL_RGB8;
    mFormat = GL_RGBA;
    mType = GL_UNSIGNED_INT_8_8_8_8;
  } else {
    throw std::exception();
  }
  // Set last, so that a throw leaves it 0 and the next Lock tries the format again.
  mBytesPerPixel = bytes;
}

// Hands out the whole surface, ignoring the rectangle and the flags, to one holder at a time. The
// first successful call also fixes the format, the texture size and the pitch and allocates the
// pixels; later calls reuse them.
HRESULT IDirectDrawStandardSurfaceImp7::Lock(RECT*, DDSURFACEDESC2* desc, DWORD, HANDLE) {
  if (mLockCount != 0) return kDXFail;
  // An image still being drawn by OpenGL has to reach mPixels before the caller sees them.
  finish3D();
  if (mBytesPerPixel == 0) {
    try {
      InterpretFormat();
    } catch (const std::exception&) {
      return kDXFail;
    }
  }
  if (mTexWidth == 0 || mTexHeight == 0) {
    const uint32_t w = mDesc.dwWidth, h = mDesc.dwHeight;
    // Without this a surface of no size would go on to a texture and an allocation of zero bytes.
    if (w == 0 || h == 0) return kDXFail;
    // The pitch is a signed 32-bit number: rows it cannot describe are refused.
    constexpr uint64_t kMaxPitch = 0x7FFFFFFF;
    if (static_cast<uint64_t>(CalcPowerTwoSize(w)) * mBytesPerPixel > kMaxPitch ||
        static_cast<uint64_t>(CalcPowerTwoSize(h)) > kMaxPitch)
      return kDXFail;
    // Power-of-two sizes use an ordinary texture. Others take a rectangle texture of the exact
    // size if the stage has them, or if there is no stage to ask; failing that, the size is
    // enlarged.
    bool rect = false;
    if (!(IsPowerOfTwo(w) && IsPowerOfTwo(h))) {
      if (gStage) {
        UseContext(gStage->mContext);
        rect = BasicTexture::IsRectTextureAvailable();
        if (!rect) gLog.error("Is available disabled Rect");
      } else {
        rect = true;
      }
    }
    if (rect) {
      MakeRectTexture(static_cast<int>(w), static_cast<int>(h));
      mTexWidth = w;
      mTexHeight = h;
    } else {
      // The texture may now be larger than the image, so both sizes go to MakeAddressScales.
      mTexWidth = static_cast<uint32_t>(CalcPowerTwoSize(w));
      mTexHeight = static_cast<uint32_t>(CalcPowerTwoSize(h));
      MakeAddressScales(static_cast<int>(w), static_cast<int>(h), static_cast<int>(mTexWidth),
                        static_cast<int>(mTexHeight));
    }
  }
  // The pitch follows the texture width, not the image width, so rows lie without gaps as the
  // uploads expect. A 640 wide rectangle texture at 2 bytes gives 1280.
  if (mPitch == 0) mPitch = mBytesPerPixel * mTexWidth;
  mDesc.lPitch = static_cast<LONG>(mPitch);
  if (!mPixels) {
    // The block then stays at the same address until the destructor, so the pointer in mDesc
    // remains good between locks.
    mPixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(mPitch) * mTexHeight));
    if (!mPixels) return kDXFail;
  }
  // Must be set before the description is copied out, since that copy is how the caller gets the
  // pointer.
  mDesc.lpSurface = mPixels;
  if (desc) GetSurfaceDesc(desc);
  ++mLockCount;
  return 0;
}

// Assumes the holder wrote something, so even a read-only lock causes a new texture upload. An
// unlock without a lock takes the count to -1, which is reset to 0 and reported as a failure.
HRESULT IDirectDrawStandardSurfaceImp7::Unlock(RECT*) {
  mDirty = true;
  if (--mLockCount >= 0) return 0;
  mLockCount = 0;
  return kDXFail;
}

// Copies raw bytes from the top left corner with no conversion, so both surfaces need the same
// pixel format. A destination rectangle or effects are refused. A surface copied onto itself fails
// at the second lock.
HRESULT IDirectDrawStandardSurfaceImp7::Blt(RECT* destRect, IDirectDrawSurface7* src, RECT*, DWORD,
                                            DDBLTFX* fx) {
  if (!src || fx || destRect) return kDXFail;
  DDSURFACEDESC2 s, d;
  std::memset(&s, 0, sizeof s);
  std::memset(&d, 0, sizeof d);
  s.dwSize = d.dwSize = sizeof(DDSURFACEDESC2);
  HRESULT r = src->Lock(nullptr, &s, 0, nullptr);
  if (r != 0) return r;
  r = Lock(nullptr, &d, 0, nullptr);
  if (r != 0) {
    src->Unlock(nullptr);
    return r;
  }
  if (IsBlockCompressed(s)) {
    src->Unlock(nullptr);
    Unlock(nullptr);
    return kDXFail;
  }
  const DWORD rows = std::min(d.dwHeight, s.dwHeight);
  // Equal pitches allow one copy for all rows, padding included; otherwise each row moves by its
  // own pitch, limited to the shorter one so neither buffer is overrun.
  if (s.lPitch == d.lPitch) {
    std::memcpy(d.lpSurface, s.lpSurface,
                static_cast<size_t>(rows) * static_cast<size_t>(d.lPitch));
  } else {
    const size_t n = static_cast<size_t>(std::min(s.lPitch, d.lPitch));
    for (DWORD row = 0; row < rows; ++row)
      std::memcpy(static_cast<uint8_t*>(d.lpSurface) + static_cast<size_t>(row) * d.lPitch,
                  static_cast<uint8_t*>(s.lpSurface) + static_cast<size_t>(row) * s.lPitch, n);
  }
  src->Unlock(nullptr);
  Unlock(nullptr);
  return 0;
}

// Builds the bitmap once, directly over mPixels, and reuses it afterwards, so GDI drawing lands in
// the surface itself. Lock is what sets mPixels and mPitch.
HRESULT IDirectDrawStandardSurfaceImp7::GetDC(HDC* out) {
  if (!mBitmap) {
    mBitmap = new NativeBitmapRender();
    try {
      const NativeBitmapFormat format = {16, false};
      mBitmap->Init(static_cast<int>(mDesc.dwWidth), static_cast<int>(mDesc.dwHeight), format,
                    static_cast<int>(mPitch), reinterpret_cast<char*>(mPixels));
    } catch (const std::exception& e) {
      gLog.message("ERROR", e);
      // Cleared on failure so that the next call tries again and the destructor has nothing to
      // delete.
      delete mBitmap;
      mBitmap = nullptr;
      return kDXFail;
    }
    mDC.mBitmap = mBitmap;
  }
  // The handle points into this object: it lasts as long as the surface, and the caller must not
  // free it.
  if (out) *out = &mDC;
  return 0;
}

// Replaces each pixel in the rectangle by op of its old value. It takes its own lock, so it does
// nothing while the surface is locked elsewhere, and surfaces that are not 2 bytes per pixel stay
// unchanged.
template <typename Op>
void IDirectDrawStandardSurfaceImp7::ForEachPixel(const DRect& r, Op op) {
  // Widened to 64 bits because the difference of two 32-bit edges may overflow.
  if (int64_t{r.right} - r.left < 1 || int64_t{r.bottom} - r.top < 1) return;
  DDSURFACEDESC2 d;
  std::memset(&d, 0, sizeof d);
  d.dwSize = sizeof d;
  if (Lock(nullptr, &d, 0, nullptr) != 0) return;
  if (mBytesPerPixel == 2) {
    // Stay inside the image whatever the rectangle says.
    const int32_t left = std::max(r.left, 0), top = std::max(r.top, 0);
    // Compared in 64 bits because the width is unsigned; the result never exceeds r.right, so it
    // fits back into 32.
    const int32_t right = std::min<int64_t>(r.right, d.dwWidth),
                  bottom = std::min<int64_t>(r.bottom, d.dwHeight);
    for (int32_t y = top; y < bottom; ++y) {
      auto* row = reinterpret_cast<uint16_t*>(mPixels + static_cast<size_t>(y) * mPitch);
      for (int32_t x = left; x < right; ++x) row[x] = op(row[x]);
    }
  }
  Unlock(nullptr);
}

void IDirectDrawStandardSurfaceImp7::DrawRect(uint32_t color, const DRect& r) {
  // Only the low 16 bits count, and they must already be in the surface's own format: 0x12347C00
  // paints 0x7C00, which is full red in 1-5-5-5.
  const uint16_t c = static_cast<uint16_t>(color);
  ForEachPixel(r, [c](uint16_t) { return c; });
}

// Covers the image only, not the extra columns and rows of an enlarged texture.
void IDirectDrawStandardSurfaceImp7::Clear(uint32_t color) {
  DrawRect(color,
           DRect{0, 0, static_cast<int32_t>(mDesc.dwWidth), static_cast<int32_t>(mDesc.dwHeight)});
}

// Applying the same mask twice restores the pixels: 0x1234 with 0xFFFF gives 0xEDCB, and again
// gives 0x1234.
void IDirectDrawStandardSurfaceImp7::OpRectXOR(uint32_t mask, const DRect& r) {
  const uint16_t m = static_cast<uint16_t>(mask);
  ForEachPixel(r, [m](uint16_t p) { return static_cast<uint16_t>(p ^ m); });
}

// Creates the texture storage and fills it from mPixels, so a Lock must have succeeded before.
// Later changes go through PrepareForUse, which rewrites the existing storage.
void IDirectDrawStandardSurfaceImp7::Upload(const OurContext&) {
  if (!mPixels) throw std::logic_error("Upload() with no texture data?");
  // Comes before the binding because it may switch contexts and rewrite mPixels.
  finish3D();
  MakeName();
  glEnable(mTarget);
  glBindTexture(mTarget, mName);
  getGLErrors("bind new");
  if (!gTextureRangeDecided) {
    gTextureRangeDecided = true;
    gUseTextureRange = CardSettings::Get().checkExtension(kTextureRangeExtension);
  }
  // Texture ranges and client storage do not exist here: the pixels are always copied.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // The default alignment of 4 would misread tight rows: 3 pixels of 2 bytes take 6 bytes, but
  // OpenGL would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  getGLErrors("prep new");
  glTexImage2D(mTarget, 0, static_cast<GLint>(mInternalFormat), static_cast<GLsizei>(mTexWidth),
               static_cast<GLsizei>(mTexHeight), 0, mFormat, mType, mPixels);
  getGLErrors("glTexImage2D");
  // Rectangle textures have no levels but the first.
  if (mTarget != kGL_TEXTURE_RECTANGLE) glTexParameteri(mTarget, GL_TEXTURE_MAX_LEVEL, 1);
  getGLErrors("max level");
  mDirty = false;
}

// Refreshes an existing texture. Without a name there is nothing to refresh, as Upload sends
// everything anyway. The whole texture is sent, however small the change.
void IDirectDrawStandardSurfaceImp7::PrepareForUse() {
  if (mName == 0 || !mDirty) return;
  finish3D();
  glEnable(mTarget);
  glBindTexture(mTarget, mName);
  getGLErrors("bind update");
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(mTarget, 0, 0, 0, static_cast<GLsizei>(mTexWidth),
                  static_cast<GLsizei>(mTexHeight), mFormat, mType, mPixels);
  getGLErrors("glTexSubImage2D");
  mDirty = false;
}

// Gives the surface an OpenGL context and off-screen target of its own, once. On success the lock
// stays held until done3D releases it; every failure after the lock gives it back here.
void IDirectDrawStandardSurfaceImp7::use3D_() {
  if (Is3DSetup()) return;
  // Locking also settles the pixel size and allocates mPixels, which the target's format and the
  // later read-back depend on.
  if (Lock(nullptr, nullptr, 0, nullptr) != 0) return;
  const OurContext stage = GetStageContext();
  if (stage.IsNull()) {
    Unlock(nullptr);
    return;
  }
  // An own context sharing the stage's objects, drawing into a framebuffer object whose
  // pixels are read back into this surface.
  UseContext(stage);
  // SDL shares with whichever context is current, hence the switch to the stage just above. The
  // attribute is global, so it is reset at once or later contexts would share as well.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext ctx = SDL_GL_CreateContext(stage.mWindow);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // Second attempt without sharing: the surface can still be drawn to, but the stage's textures
  // are not visible in this context.
  if (!ctx) {
    OurContext none;
    none.use_();
    ctx = SDL_GL_CreateContext(stage.mWindow);
  }
  if (!ctx) {
    Unlock(nullptr);
    return;
  }
  OurContext own(stage.mWindow, ctx);
  own.use_();
  GLuint fb = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  // The colour buffer matches the surface's depth, so 2-byte surfaces keep 5 bits per colour and 1
  // of alpha.
  glRenderbufferStorage(GL_RENDERBUFFER, mBytesPerPixel == 2 ? GL_RGB5_A1 : GL_RGBA8,
                        static_cast<GLsizei>(mDesc.dwWidth), static_cast<GLsizei>(mDesc.dwHeight));
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, static_cast<GLsizei>(mDesc.dwWidth),
                        static_cast<GLsizei>(mDesc.dwHeight));
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &fb);
    // The stage becomes current first so that the context being deleted is no longer in use.
    stage.use_();
    SDL_GL_DeleteContext(ctx);
    Unlock(nullptr);
    return;
  }
  // Stored only once the target is complete, so a failed attempt leaves Is3DSetup false and can be
  // repeated.
  mFramebuffer = fb;
  m3DContext = own;
  glViewport(0, 0, static_cast<GLsizei>(mDesc.dwWidth), static_cast<GLsizei>(mDesc.dwHeight));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
}

// Copies the off-screen image into mPixels. The surface's own context must be current, which
// finish3D arranges. Without an own framebuffer there is nothing to fetch.
void IDirectDrawStandardSurfaceImp7::ReadBack3D() {
  if (mFramebuffer == 0 || !mPixels) return;
  const uint32_t w = mDesc.dwWidth, h = mDesc.dwHeight;
  // A buffer in between is needed because OpenGL delivers tight rows in reverse order, while the
  // surface's rows are mPitch apart.
  std::vector<uint8_t> rows(static_cast<size_t>(w) * mBytesPerPixel * h);
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), mFormat, mType, rows.data());
  // GL keeps the bottom row first; the surface keeps the top row first.
  const size_t rowBytes = static_cast<size_t>(w) * mBytesPerPixel;
  // With a height of 480, surface row 0 comes from row 479 of the buffer.
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(mPixels + static_cast<size_t>(y) * mPitch,
                rows.data() + static_cast<size_t>(h - 1 - y) * rowBytes, rowBytes);
  getGLErrors("read back");
}

// Completes pending OpenGL drawing and brings it into mPixels, then returns to the previous
// context. Lock, Upload and PrepareForUse call it before touching the pixels; with nothing pending
// it costs one test.
void IDirectDrawStandardSurfaceImp7::finish3D() {
  if (!m3DPending) return;
  SavedContext saved;
  UseContext(m3DContext);
  glFinish();
  ReadBack3D();
  m3DPending = false;
}

// Writes an uncompressed TGA of the whole texture area, replacing the previous one.
void IDirectDrawStandardSurfaceImp7::DebugSave() {
  FILE* f = Kestrel::OpenRegularFile(Kestrel::UserFilePath("screen.tga").path, "wb");
  if (!f) return;
  uint8_t header[18] = {};
  header[2] = 2;
  // Sizes are stored low byte first: 640 is 0x0280, written as 0x80 and then 0x02.
  header[12] = static_cast<uint8_t>(mTexWidth & 0xFF);
  header[13] = static_cast<uint8_t>(mTexWidth >> 8);
  header[14] = static_cast<uint8_t>(mTexHeight & 0xFF);
  header[15] = static_cast<uint8_t>(mTexHeight >> 8);
  header[16] = static_cast<uint8_t>(8 * mBytesPerPixel);
  // Marks the first row as the top one, matching the order in mPixels.
  header[17] = 0x20;
  std::fwrite(header, 1, sizeof header, f);
  // The pixels go out as one run, which is only right when rows have no gaps.
  if (mPixels && mPitch == mTexWidth * mBytesPerPixel) {
    const size_t total = static_cast<size_t>(mTexWidth) * mTexHeight;
    for (size_t done = 0; done < total;) {
      const size_t chunk = std::min<size_t>(4096, total - done);
      std::fwrite(mPixels + done * mBytesPerPixel, mBytesPerPixel, chunk, f);
      done += chunk;
    }
  }
  std::fclose(f);
}

// A setting that is missing reads as 0.
int IDirectDrawStandardSurfaceImp7::getPref(const char* name) {
  return ReadPrefInt("debug", name, 0);
}

}  // namespace Kestrel
