// Tests of the video-memory surface.
#include <gtest/gtest.h>

#include "DirectXCompat/dx7/IDirectDrawCompressedSurfaceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawGLSurfaceImp7.h"
#include "GLTestSupport.h"
#include "RenderStuff/NativeBitmapRender.h"

using namespace Windows;
using namespace Kestrel;
using gltest::Desc;

namespace {

// Each test starts with a 200 x 100 stage in 16-bit mode, cleared to green. Green is the
// background by which the tests recognise stage pixels that no blit has touched, so a test whose
// image holds green clears to another colour first.
class GLSurface : public gltest::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    dd = gltest::NewDirectDraw();
    ASSERT_NE(dd, nullptr);
    ASSERT_EQ(dd->SetDisplayMode(200, 100, 16, 0, 0), 0);
    // A primitive without vertices adds no pixels, so the stage is plain green after the clear
    // that follows.
    gStage->DrawPrimitive(D3DPT_TRIANGLELIST, 0x44, nullptr, 0, 0);
    ClearStage(0, 1, 0);
  }
  void TearDown() override {
    // The DirectDraw object goes first, while what the base fixture set up still exists.
    dd->Release();
    GLFixture::TearDown();
  }

  static void ClearStage(float r, float g, float b) {
    // GL calls act on the current context, so the stage's must be chosen before clearing.
    UseStageContext();
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The surface is locked and unlocked once so that its pixels exist, since At goes straight to
  // mPixels. That round leaves mDirty empty. The caller releases the result.
  IDirectDrawGLSurfaceImp7* Make(DWORD w, DWORD h) {
    DDSURFACEDESC2 d = Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_VIDEOMEMORY, w, h);
    IDirectDrawSurface7* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
    EXPECT_TRUE(d.ddpfPixelFormat.dwFlags & DDPF_ALPHAPIXELS);  // the caller's record is changed
    auto* gl = dynamic_cast<IDirectDrawGLSurfaceImp7*>(s);
    DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
    EXPECT_EQ(gl->Lock(nullptr, &locked, 0, nullptr), 0);
    gl->Unlock(nullptr);
    return gl;
  }

  // The pitch counts bytes and x counts 16-bit pixels, so the row is added before the cast: with a
  // pitch of 200, (3, 2) lies 2 * 200 + 3 * 2 = 406 bytes in. Nothing is bounds-checked, so the
  // caller keeps x and y inside the surface.
  static uint16_t& At(IDirectDrawStandardSurfaceImp7* s, int x, int y) {
    return reinterpret_cast<uint16_t*>(s->mPixels + y * s->mPitch)[x];
  }

  IDirectDraw7* dd = nullptr;
};

TEST_F(GLSurface, DirtyRectangleGrowsToCoverEveryDrawing) {
  IDirectDrawGLSurfaceImp7* s = Make(100, 50);
  EXPECT_TRUE(s->mDirty.IsEmpty());
  s->DoneUnlock(DRect{10, 10, 20, 20});
  s->DoneUnlock(DRect{50, 5, 60, 15});
  // Taken as an ordinary rectangle, this one would pull the left and top edges to 0. The union
  // must stay at the smallest left and top, 10 and 5, and the largest right and bottom, 60 and 20.
  s->DoneUnlock(DRect{0, 0, -1, -1});  // empty: no change
  EXPECT_EQ(s->mDirty, (DRect{10, 5, 60, 20}));
  s->Release();
}

TEST_F(GLSurface, OverlayShowsOnlyWhatWasDrawn) {
  // A rectangle texture and a power-of-two one.
  for (const auto& size : {std::make_pair(200, 100), std::make_pair(64, 64)}) {
    SCOPED_TRACE(size.first);
    ClearStage(0, 1, 0);
    const int w = size.first, h = size.second;
    IDirectDrawGLSurfaceImp7* s = Make(static_cast<DWORD>(w), static_cast<DWORD>(h));
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), 0);
    ASSERT_NE(s->mBitmap, nullptr);
    s->mBitmap->Lock();  // the first drawing clears the surface to transparent-to-be
    // 0x8000 marks a pixel nobody has drawn, and Blt lets the stage show through there. Drawn
    // pixels, such as the 0x7C00 below, are written without the top bit.
    EXPECT_EQ(At(s, 50, 30), 0x8000);
    for (int x = 20; x < 30; ++x) At(s, x, 10) = 0x7C00;  // a "glyph" in red
    // A corner pixel shows whether the texture reaches exactly to the surface's edges, for both
    // sizes.
    At(s, w - 1, h - 1) = 0x001F;                         // the last column and row
    s->mBitmap->Unlock(nullptr);
    // An unlock without a rectangle counts the whole bitmap as drawn, not just the pixels that
    // changed.
    EXPECT_EQ(s->mDirty, (DRect{0, 0, w, h}));
    // With neither a source nor a colour fill, Blt puts the surface's own dirty part on the stage
    // and then empties mDirty.
    ASSERT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_DDROPS, nullptr), 0);
    EXPECT_TRUE(s->mDirty.IsEmpty());
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(25, 10), 255, 0, 0));
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(25, 11), 0, 255,
                                0));  // untouched: the stage shows through
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(w - 1, h - 1), 0, 0, 255));
    // The red pixels are still in memory. Clearing the stage and blitting again shows that an
    // empty mDirty, not the content, decides whether anything is drawn.
    ClearStage(0, 1, 0);
    ASSERT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_DDROPS, nullptr),
              0);  // nothing dirty: draws nothing
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(25, 10), 0, 255, 0));
    s->Release();
  }
}

TEST_F(GLSurface, ColourFillDrawsOnTheStageOnly) {
  IDirectDrawGLSurfaceImp7* s = Make(64, 64);
  // A mark in the surface's memory, read again after the fill to show that the fill went to the
  // stage alone.
  At(s, 5, 5) = 0x1234;
  DDBLTFX fx = {};
  fx.dwSize = sizeof fx;
  fx.dwFillColor = 0x7C00;
  RECT r = {10, 20, 30, 40};
  ASSERT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(15, 25), 255, 0, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(35, 25), 0, 255, 0));
  EXPECT_EQ(At(s, 5, 5), 0x1234);
  // An effects record needs the DDBLT_COLORFILL flag, and a fill needs a destination rectangle;
  // either one missing fails the call.
  EXPECT_EQ(s->Blt(&r, nullptr, nullptr, 0, &fx), kDXFail);
  EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), kDXFail);
  float rgba[4];
  // 0x03E0 sets all five green bits of a 555 colour: 31 of 31 gives 1.0, and red stays 0.
  ConvertColor_555_gl(0x03E0, rgba);
  EXPECT_EQ(rgba[1], 1.0f);
  EXPECT_EQ(rgba[0], 0.0f);
  s->Release();
}

TEST_F(GLSurface, KeyedBltLeavesTransparentPlacesAlone) {
  IDirectDrawGLSurfaceImp7* dest = Make(64, 64);
  DDSURFACEDESC2 d = Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_SYSTEMMEMORY, 8, 8);
  IDirectDrawSurface7* image = nullptr;
  ASSERT_EQ(dd->CreateSurface(&d, &image, nullptr), 0);
  auto* img = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(image);
  DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
  ASSERT_EQ(image->Lock(nullptr, &locked, 0, nullptr), 0);
  // In this image the top bit means opaque: 0xFC00 is 0x8000 plus full red, while 0x03E0 has the
  // bit clear. In the overlay test it is the pixels without that bit that show.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      At(img, x, y) = x < 4 ? 0xFC00 : 0x03E0;  // red opaque, green keyed out
  image->Unlock(nullptr);
  // Blue, because the keyed-out half of the image is green and would not stand out from the usual
  // background.
  ClearStage(0, 0, 1);
  // Eight source pixels over 64 make each one 8 wide. Stage column 4 thus falls in source column 0
  // (red) and column 60 in source column 7 (green), either side of the change at 32.
  RECT r = {0, 0, 64, 64};
  ASSERT_EQ(dest->Blt(&r, image, nullptr, DDBLT_KEYSRC, nullptr), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(4, 30), 255, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(60, 30), 0, 0, 255));
  ASSERT_EQ(dest->Blt(&r, image, nullptr, 0, nullptr), 0);  // without the key everything shows
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(60, 30), 0, 255, 0));
  DDBLTFX fx = {};
  // A blit from a source is refused when an effects record comes with it, and also when it has no
  // destination rectangle.
  EXPECT_EQ(dest->Blt(&r, image, nullptr, 0, &fx), kDXFail);
  EXPECT_EQ(dest->Blt(nullptr, image, nullptr, 0, nullptr), kDXFail);
  image->Release();
  dest->Release();
}

// The whole source is stretched over the destination rectangle, whatever srcRect says; a
// rectangle texture (sides no power of two) and a power-of-two one alike.
TEST_F(GLSurface, BltStretchesTheWholeSourceOverTheDestination) {
  IDirectDrawGLSurfaceImp7* dest = Make(64, 64);
  for (const auto& size : {std::make_pair(10u, 6u), std::make_pair(8u, 8u)}) {
    SCOPED_TRACE(size.first);
    ClearStage(0, 1, 0);
    DDSURFACEDESC2 d =
        Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_SYSTEMMEMORY, size.first, size.second);
    IDirectDrawSurface7* image = nullptr;
    ASSERT_EQ(dd->CreateSurface(&d, &image, nullptr), 0);
    auto* img = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(image);
    DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
    ASSERT_EQ(image->Lock(nullptr, &locked, 0, nullptr), 0);
    for (DWORD y = 0; y < size.second; ++y)  // red left half, blue right half, a white top row
      for (DWORD x = 0; x < size.first; ++x)
        At(img, static_cast<int>(x), static_cast<int>(y)) = y == 0               ? 0xFFFF
                                                            : x < size.first / 2 ? 0xFC00
                                                                                 : 0x801F;
    image->Unlock(nullptr);
    // The halves meet at column 40. For the 10 x 6 image a source row covers 40 / 6, about 6.7
    // stage rows, so row 11 lies in the white top row and row 48 in the last one. The checks at
    // 19, 61 and 51 lie just outside the rectangle.
    RECT r = {20, 10, 60, 50};
    // It covers only the white corner pixel. If it were honoured, the whole destination would turn
    // white and the red and blue checks would fail.
    RECT ignored = {0, 0, 1, 1};
    ASSERT_EQ(dest->Blt(&r, image, &ignored, 0, nullptr), 0);
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(21, 11), 255, 255, 255));
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(21, 48), 255, 0, 0));
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(58, 48), 0, 0, 255));
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(19, 30), 0, 255, 0));
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(61, 30), 0, 255, 0));
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(40, 51), 0, 255, 0));
    image->Release();
  }
  dest->Release();
}

// A source without pixels has no texture yet: nothing is drawn and the blit still succeeds.
TEST_F(GLSurface, BltFromASourceWithoutPixelsDrawsNothing) {
  IDirectDrawGLSurfaceImp7* dest = Make(64, 64);
  DDSURFACEDESC2 plain = Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_SYSTEMMEMORY, 8, 8);
  DDSURFACEDESC2 blocks = Desc(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT, 0, 8, 8);
  blocks.ddpfPixelFormat.dwSize = 32;
  blocks.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
  blocks.ddpfPixelFormat.dwFourCC = FOURCC_DXT1;
  // Neither surface is locked before the blit, so neither ever gets pixels, be it plain or
  // compressed.
  for (DDSURFACEDESC2* d : {&plain, &blocks}) {
    IDirectDrawSurface7* empty = nullptr;
    ASSERT_EQ(dd->CreateSurface(d, &empty, nullptr), 0);
    RECT r = {0, 0, 64, 64};
    EXPECT_EQ(dest->Blt(&r, empty, nullptr, 0, nullptr), 0);
    // GL keeps 0 for "no texture", so this shows that the blit did not create one.
    EXPECT_EQ(dynamic_cast<IDirectDrawSurfaceImp7*>(empty)->mName, 0u);
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(30, 30), 0, 255, 0));
    empty->Release();
  }
  dest->Release();
}

// Partial blocks count whole: a 6 x 6 texture takes four blocks, and GL accepts them as they are.
TEST_F(GLSurface, CompressedBlocksWrittenLaterReachTheTexture) {
  // Each pair is a side and the byte size expected for it. DXT1 stores 4 x 4 pixels in 8 bytes:
  // side 4 is one block, 8 bytes; side 6 rounds up to 2 x 2 blocks, 32 bytes.
  for (const auto& size : {std::make_pair(4u, 8u), std::make_pair(6u, 32u)}) {
    SCOPED_TRACE(size.first);
    DDSURFACEDESC2 d = Desc(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT, 0, size.first, size.first);
    d.ddpfPixelFormat.dwSize = 32;
    d.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
    d.ddpfPixelFormat.dwFourCC = FOURCC_DXT1;
    IDirectDrawSurface7* tex = nullptr;
    ASSERT_EQ(dd->CreateSurface(&d, &tex, nullptr), 0);
    auto* blocks = dynamic_cast<IDirectDrawCompressedSurfaceImp7*>(tex);
    ASSERT_NE(blocks, nullptr);
    auto write = [&](uint16_t color565) {
      DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
      ASSERT_EQ(tex->Lock(nullptr, &locked, 0, nullptr), 0);
      ASSERT_EQ(locked.dwLinearSize, size.second);
      // A DXT1 block is two 565 colours, low byte first, then sixteen 2-bit indexes. All indexes
      // are 0 and choose the first colour, so the block is one solid colour.
      const uint8_t block[8] = {static_cast<uint8_t>(color565),
                                static_cast<uint8_t>(color565 >> 8),
                                static_cast<uint8_t>(color565),
                                static_cast<uint8_t>(color565 >> 8),
                                0,
                                0,
                                0,
                                0};
      for (DWORD at = 0; at < size.second; at += 8)
        std::memcpy(static_cast<uint8_t*>(locked.lpSurface) + at, block, 8);
      tex->Unlock(nullptr);
    };
    IDirectDrawGLSurfaceImp7* dest = Make(64, 64);
    RECT r = {0, 0, 32, 32};
    write(0xF800);
    ASSERT_EQ(dest->Blt(&r, tex, nullptr, 0, nullptr), 0);
    EXPECT_EQ(blocks->mTarget, kGL_TEXTURE_2D);  // never a rectangle texture
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(10, 10), 255, 0, 0));
    // For side 6 this point falls in source pixel 5 (30 * 6 / 32 = 5.6), inside a partial block,
    // so those blocks must have been uploaded too.
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(30, 30), 255, 0, 0));
    // The texture already exists from the first blit, so the blue appears only if the new blocks
    // are uploaded again.
    write(0x001F);
    ASSERT_EQ(dest->Blt(&r, tex, nullptr, 0, nullptr), 0);
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(10, 10), 0, 0, 255));
    dest->Release();
    tex->Release();
  }
}

// Counts both notifications and keeps the last rectangle, so a test can tell how many of its locks
// and unlocks were reported.
struct Listener : SurfaceLockNotification {
  void WillLock() override { ++willLock; }
  void DoneUnlock(const DRect& r) override {
    ++doneUnlock;
    last = r;
  }
  int willLock = 0;
  int doneUnlock = 0;
  DRect last;
};

TEST(NativeBitmap, NestedLocksReportOnce) {
  std::vector<char> pixels(800 * 600 * 2);
  NativeBitmapRender bitmap;
  // The bitmap draws into the caller's memory, which must outlive its use. A row is 800 * 2 = 1600
  // bytes.
  bitmap.Init(800, 600, NativeBitmapFormat{16, false}, 1600, pixels.data());
  Listener listener;
  bitmap.SetLockNotification(&listener);
  bitmap.Lock();
  EXPECT_EQ(NativeBitmapRender::Current(), &bitmap);
  bitmap.Lock();
  // This only takes the count from 2 to 1, so the listener hears nothing until the outer unlock,
  // whose null rectangle arrives as the whole bitmap.
  bitmap.Unlock(nullptr);
  EXPECT_EQ(listener.doneUnlock, 0);
  bitmap.Unlock(nullptr);
  EXPECT_EQ(listener.willLock, 1);
  EXPECT_EQ(listener.doneUnlock, 1);
  EXPECT_EQ(listener.last, (DRect{0, 0, 800, 600}));
  EXPECT_EQ(NativeBitmapRender::Current(), nullptr);
  bitmap.Lock();
  const DRect part{1, 2, 3, 4};
  bitmap.Unlock(&part);
  EXPECT_EQ(listener.last, part);
  bitmap.Unlock(nullptr);  // below zero: back to zero, reported again
  EXPECT_EQ(bitmap.mLockCount, 0);
  // The three reports are the end of the nested pair, the unlock with a part, and the extra
  // unlock. WillLock came only when the count left zero, which happened twice.
  EXPECT_EQ(listener.doneUnlock, 3);
  EXPECT_EQ(listener.willLock, 2);
}

TEST(NativeBitmap, FormatsAndRows) {
  std::vector<char> pixels(100 * 2 * 10);
  NativeBitmapRender bitmap;
  EXPECT_EQ(bitmap.mFormat.bitsPerPixel, 0);  // nothing until Init
  EXPECT_EQ(bitmap.World(), nullptr);
  // A row size of 0 has Init work it out: 100 pixels of 2 bytes make 200. Pixels that are passed
  // in are used in place.
  bitmap.Init(100, 10, NativeBitmapFormat{16, false}, 0, pixels.data());
  EXPECT_EQ(bitmap.mFormat.bitsPerPixel, 16);
  EXPECT_EQ(bitmap.World()->rowBytes, 200);
  EXPECT_EQ(bitmap.World()->pixels, pixels.data());
  // Alpha is refused only at 16 bits; the 32-bit bitmap with alpha further down is accepted. Both
  // large widths give rows of exactly 2^31 bytes, 0x40000000 * 2 and 0x20000000 * 4, one more than
  // a signed 32-bit number holds.
  const struct {
    NativeBitmapFormat format;
    const char* message;
    int width;
  } refused[] = {{{16, true}, "alpha not supported for 16 bit", 10},
                 {{24, false}, "format not understood", 10},
                 {{16, false}, "QTNewGWorld", 0},
                 {{16, false}, "QTNewGWorld", 0x40000000},  // a row longer than 2^31 bytes
                 {{32, false}, "QTNewGWorld", 0x20000000}};
  for (const auto& c : refused) {
    NativeBitmapRender other;
    // Init reports a refusal by throwing, so reaching the line after it means the format was
    // accepted. The text is compared too, to show that the intended check fired.
    try {
      other.Init(c.width, 10, c.format, 0, nullptr);
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const osExcept& e) {
      EXPECT_EQ(e.text(), c.message);
    }
  }
  NativeBitmapRender own;
  // With no pixels passed, the bitmap provides its own memory, with rows of 4 * 4 = 16 bytes.
  own.Init(4, 4, NativeBitmapFormat{32, true}, 0, nullptr);
  EXPECT_EQ(own.World()->rowBytes, 16);
  EXPECT_NE(own.World()->pixels, nullptr);
}

}  // namespace
