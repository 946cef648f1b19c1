// Tests of the system-memory surface.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DirectXCompat/dx7/IDirectDrawCompressedSurfaceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"
#include "GLTestSupport.h"
#include "RenderStuff/CardSettings.h"
#include "RenderStuff/NativeBitmapRender.h"
#include "WindowsCompat/UserFiles.h"

using namespace Windows;
using namespace Kestrel;
using gltest::Desc;

namespace {

// A standard 16-bit surface in system memory, locked once so its pixels exist.
struct Surface {
  // No pixel format is given, and the surface then has 16 bits a pixel. Init() alone does not
  // create pixels; they come with the first lock, and At() would work on a null pointer without
  // it.
  Surface(DWORD w, DWORD h) {
    DDSURFACEDESC2 d = Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN, w, h);
    s = new IDirectDrawStandardSurfaceImp7();
    s->Init(nullptr, &d);
    DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
    EXPECT_EQ(s->Lock(nullptr, &locked, 0, nullptr), 0);
    s->Unlock(nullptr);
  }
  // The surface is reference counted, so it is released and not deleted. Copying this struct would
  // release the same surface twice.
  ~Surface() { s->Release(); }
  // The pitch counts bytes, so the row offset is added before the cast and x then counts 16-bit
  // pixels. Nothing is checked against the size; the caller keeps x and y inside.
  uint16_t& At(int x, int y) { return reinterpret_cast<uint16_t*>(s->mPixels + y * s->mPitch)[x]; }
  void Fill(uint16_t v) {
    for (DWORD y = 0; y < s->mDesc.dwHeight; ++y)
      for (DWORD x = 0; x < s->mDesc.dwWidth; ++x) At(static_cast<int>(x), static_cast<int>(y)) = v;
  }
  // Goes over the whole surface, so a count shows both that the expected pixels changed and that
  // no others did.
  int Count(uint16_t v) {
    int n = 0;
    for (DWORD y = 0; y < s->mDesc.dwHeight; ++y)
      for (DWORD x = 0; x < s->mDesc.dwWidth; ++x)
        n += At(static_cast<int>(x), static_cast<int>(y)) == v;
    return n;
  }
  IDirectDrawStandardSurfaceImp7* s;
};

TEST(Surface, FirstLockSizesTheTexture) {
  Surface odd(800, 600);
  EXPECT_EQ(odd.s->mTarget, kGL_TEXTURE_RECTANGLE);  // no stage yet: rectangle
  // 800 pixels of 2 bytes each.
  EXPECT_EQ(odd.s->mPitch, 1600u);
  // Rectangle textures are addressed in texels, so the extent is the width itself; a 2D texture
  // uses 0 to 1, hence 1.0 for the square one.
  EXPECT_EQ(odd.s->mSExtent, 800.0f);
  Surface square(256, 256);
  EXPECT_EQ(square.s->mTarget, kGL_TEXTURE_2D);
  EXPECT_EQ(square.s->mTexWidth, 256u);
  EXPECT_EQ(square.s->mSExtent, 1.0f);
}

TEST(Surface, LocksDoNotNest) {
  Surface a(8, 8);
  DDSURFACEDESC2 d = Desc(0, 0, 0, 0);
  ASSERT_EQ(a.s->Lock(nullptr, &d, 0, nullptr), 0);
  // The refused lock must not be counted either, or the single Unlock() below would not free the
  // surface.
  EXPECT_EQ(a.s->Lock(nullptr, &d, 0, nullptr), kDXFail);
  EXPECT_EQ(a.s->mLockCount, 1);
  EXPECT_EQ(a.s->Unlock(nullptr), 0);
  EXPECT_EQ(a.s->Unlock(nullptr), kDXFail);
  EXPECT_EQ(a.s->mLockCount, 0);
}

TEST(Surface, DescriptionCopiesRespectTheCallersSize) {
  Surface a(8, 8);
  DDSURFACEDESC2 d;
  // The pattern shows up each byte that the copy leaves alone. The declared size of 108 is smaller
  // than the struct, and byte 108 is the first one that must keep its 0xAB.
  std::memset(&d, 0xAB, sizeof d);
  d.dwSize = 108;
  ASSERT_EQ(a.s->GetSurfaceDesc(&d), 0);
  EXPECT_EQ(d.dwSize, 108u);
  EXPECT_EQ(d.dwWidth, 8u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&d);
  EXPECT_EQ(bytes[108], 0xAB);  // nothing past the declared size
  DDPIXELFORMAT pf;
  std::memset(&pf, 0, sizeof pf);
  // Twelve bytes cover dwSize, dwFlags and dwFourCC. The bit count comes directly after them and
  // keeps the zero from memset.
  pf.dwSize = 12;
  a.s->GetPixelFormat(&pf);
  EXPECT_EQ(pf.dwFlags, DDPF_RGB);
  EXPECT_EQ(pf.dwRGBBitCount, 0u);  // past the 12 bytes asked for
}

TEST(Surface, ColourKeysTakeTheFirstKindOnly) {
  Surface a(4, 4);
  DDCOLORKEY key = {0x03E0, 0x03E0};
  // With both kinds requested, the source key is stored and the destination key is left unset.
  a.s->SetColorKey(DDCKEY_SRCBLT | DDCKEY_DESTBLT, &key);
  EXPECT_TRUE(a.s->mDesc.dwFlags & DDSD_CKSRCBLT);
  EXPECT_FALSE(a.s->mDesc.dwFlags & DDSD_CKDESTBLT);
  DDCOLORKEY out = {};
  a.s->GetColorKey(DDCKEY_SRCBLT, &out);
  EXPECT_EQ(out.dwColorSpaceLowValue, 0x03E0u);
}

// Misuse is logged through the platform's assertion and otherwise ignored.
TEST(Surface, MisuseIsReportedAndCarriedOut) {
  // Matches a log line from the end of its prefix up to the colon before the line number, so
  // moving code within the source file does not break the test.
  auto reported = [](const std::string& log, const char* expression) {
    return log.find(std::string("] ") + expression + " (IDirectDrawSurfaceImp7.cpp:") !=
           std::string::npos;
  };
  Surface a(4, 4), b(4, 4);
  DDCOLORKEY key = {0x07E0, 0x07E0};
  ::testing::internal::CaptureStderr();
  a.s->SetColorKey(DDCKEY_COLORSPACE | DDCKEY_DESTBLT, &key);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reported(log, "!( dwFlags & DDCKEY_COLORSPACE )")) << log;
  EXPECT_TRUE(a.s->mDesc.dwFlags & DDSD_CKDESTBLT);
  EXPECT_EQ(a.s->mDesc.ddckCKDestBlt.dwColorSpaceLowValue, 0x07E0u);

  ::testing::internal::CaptureStderr();
  // Without a kind there is no key to store. The destination key is left out of the check below
  // because the call before this one did set it.
  a.s->SetColorKey(0, &key);
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reported(log, "false")) << log;
  EXPECT_FALSE(a.s->mDesc.dwFlags & (DDSD_CKSRCBLT | DDSD_CKSRCOVERLAY | DDSD_CKDESTOVERLAY));

  // A key never set is reported and copied anyway.
  a.s->mDesc.ddckCKSrcOverlay = {0x1F, 0x1F};
  DDCOLORKEY out = {};
  ::testing::internal::CaptureStderr();
  a.s->GetColorKey(DDCKEY_SRCOVERLAY, &out);
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reported(log, "mDesc.dwFlags & DDSD_CKSRCOVERLAY")) << log;
  EXPECT_EQ(out.dwColorSpaceLowValue, 0x1Fu);
  ::testing::internal::CaptureStderr();
  // This key was set above, so silence is expected: the report depends on the key's flag and not
  // on the call.
  a.s->GetColorKey(DDCKEY_DESTBLT, &out);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(a.s->BltFast(0, 0, b.s, nullptr, 0), 0);
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reported(log, "rectFrom")) << log;

  // Different contents on the two sides, so that 16 matching pixels (4 x 4) prove the copy ran in
  // spite of the report.
  b.Fill(0x0123);
  a.Fill(0);
  RECT all = {0, 0, 4, 4};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(a.s->BltFast(0, 0, b.s, &all, DDBLTFAST_DESTCOLORKEY), 0);
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reported(log, "!(dwFlags & DDBLTFAST_DESTCOLORKEY)")) << log;
  EXPECT_EQ(a.Count(0x0123), 16);

  // A surface without pixels on either side: reported, and every lock taken is given back.
  DDSURFACEDESC2 d = Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_ZBUFFER, 4, 4);
  // The base class, used directly, has no pixels to lock. It serves as destination first and as
  // source after that.
  auto* bare = new IDirectDrawSurfaceImp7();
  bare->Init(nullptr, &d);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(bare->BltFast(0, 0, b.s, &all, 0), 0);
  EXPECT_EQ(a.s->BltFast(0, 0, bare, &all, 0), 0);
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reported(log, "dest")) << log;
  EXPECT_TRUE(reported(log, "src")) << log;
  // Locks do not nest, so one that was not given back would make the next Lock() on that surface
  // fail.
  EXPECT_EQ(a.s->mLockCount, 0);
  EXPECT_EQ(b.s->mLockCount, 0);
  EXPECT_EQ(a.Count(0x0123), 16);
  bare->Release();
}

TEST(Surface, FillsAndXor) {
  Surface a(7, 3);
  a.s->Clear(0x8000);
  EXPECT_EQ(a.Count(0x8000), 21);
  // A value XORed with itself gives 0, here for all 7 x 3 = 21 pixels.
  a.s->OpRectXOR(0x8000, DRect{0, 0, 7, 3});
  EXPECT_EQ(a.Count(0), 21);
  // The rectangle is given by its edges: columns 5 to 20 and rows 1 to 20 are cut to 5 to 7 and 1
  // to 3, which leaves 2 x 2 = 4 pixels.
  a.s->DrawRect(0x1234, DRect{5, 1, 20, 20});  // reaches past the edges: clipped
  EXPECT_EQ(a.Count(0x1234), 4);
  a.s->DrawRect(0x1234, DRect{3, 3, 2, 5});  // empty
  EXPECT_EQ(a.Count(0x1234), 4);
  // The width of this rectangle does not fit in 32 bits, so clipping must not depend on right
  // minus left in an int.
  a.s->DrawRect(
      0x4321, DRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});  // the widest: the whole surface
  EXPECT_EQ(a.Count(0x4321), 21);
}

struct BltCase {
  const char* name;
  // Signed so that negative positions can be listed. BltFast() takes DWORDs, and the cast carries
  // the same bits through.
  int x, y;
  RECT src;
  int copied;  // pixels of the destination that change
};

TEST(Surface, BltFastClipsAllEdgesOfBothSurfaces) {
  // Clipping on one surface moves or shrinks the part on the other. At 795 just 5 of 10 columns
  // fit; at -3 there are 7 left. A source from -5 to 5 has 5 real columns, which land at 5 to 10.
  // For the widest rectangle at 0, source column 0 would land at 2^31, far outside; placed at
  // INT32_MIN + 5 it lands at 5, and all 20 x 20 pixels fit.
  const BltCase cases[] = {
      {"inside", 10, 10, {0, 0, 10, 10}, 100},
      {"over the right and bottom edges", 795, 595, {0, 0, 10, 10}, 25},
      {"negative position", -3, -4, {0, 0, 10, 10}, 7 * 6},
      {"source beyond its surface", 0, 0, {15, 15, 30, 30}, 5 * 5},
      {"source with a negative corner", 0, 0, {-5, -5, 5, 5}, 25},
      {"entirely outside", 900, 10, {0, 0, 10, 10}, 0},
      {"source entirely outside", 0, 0, {40, 40, 50, 50}, 0},
      {"empty", 0, 0, {3, 3, 3, 9}, 0},
      {"widest rectangle", 0, 0, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 0},
      {"widest rectangle placed back",
       INT32_MIN + 5,
       INT32_MIN + 5,
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       20 * 20},
  };
  for (const BltCase& c : cases) {
    SCOPED_TRACE(c.name);
    // New surfaces for each case, so that pixels copied by one case do not count in the next.
    Surface dest(800, 600), src(20, 20);
    dest.Fill(0);
    src.Fill(0x7FFF);
    RECT r = c.src;
    EXPECT_EQ(dest.s->BltFast(static_cast<DWORD>(c.x), static_cast<DWORD>(c.y), src.s, &r,
                              DDBLTFAST_WAIT),
              0);
    EXPECT_EQ(dest.Count(0x7FFF), c.copied);
  }
}

TEST(Surface, BltFastSourceColourKey) {
  Surface dest(8, 1), src(8, 1);
  dest.Fill(0x1111);
  const uint16_t row[8] = {0x03E0, 1, 0x03E0, 2, 3, 0x03E0, 4, 5};
  for (int x = 0; x < 8; ++x) src.At(x, 0) = row[x];
  RECT all = {0, 0, 8, 1};
  dest.s->BltFast(0, 0, src.s, &all, DDBLTFAST_SRCCOLORKEY);
  EXPECT_EQ(dest.Count(0x03E0), 3);  // no key set on the source: everything copied
  dest.Fill(0x1111);
  DDCOLORKEY key = {0x03E0, 0x03E0};
  // From here on the three pixels of 0x03E0 in the source row are skipped, and the 0x1111 below
  // them shows through at columns 0, 2 and 5.
  src.s->SetColorKey(DDCKEY_SRCBLT, &key);
  dest.s->BltFast(0, 0, src.s, &all, DDBLTFAST_SRCCOLORKEY);
  EXPECT_EQ(dest.Count(0x1111), 3);
  EXPECT_EQ(dest.Count(0x03E0), 0);
  dest.Fill(0x1111);
  // The key is still set on the source, but without the source key flag it is ignored and all
  // pixels are copied.
  dest.s->BltFast(0, 0, src.s, &all, DDBLTFAST_NOCOLORKEY);
  EXPECT_EQ(dest.Count(0x03E0), 3);
}

TEST(Surface, BltFastWithinOneSurfaceOverlapping) {
  Surface a(4, 4);
  // Each pixel holds its own index, 0 to 15, so a value tells where it came from.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) a.At(x, y) = static_cast<uint16_t>(y * 4 + x);
  RECT top = {0, 0, 4, 3};
  // Moves rows 0 to 2 down by one over themselves. Row 3 has to receive the old row 2, which is 8
  // to 11; copying from the top down would spread row 0 over all of them.
  a.s->BltFast(0, 1, a.s, &top, 0);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(a.At(x, 1), x);
    EXPECT_EQ(a.At(x, 3), 8 + x);
  }
  // A keyed copy one pixel to the right along its own row reads each pixel before it is
  // overwritten.
  const uint16_t row[4] = {1, 0x03E0, 3, 4};
  for (int x = 0; x < 4; ++x) a.At(x, 0) = row[x];
  DDCOLORKEY key = {0x03E0, 0x03E0};
  a.s->SetColorKey(DDCKEY_SRCBLT, &key);
  RECT left = {0, 0, 3, 1};
  // Columns 0 to 2 go to 1 to 3. Reading from left to right after each write would carry the first
  // 1 along the whole row and give 1, 1, 1, 1.
  a.s->BltFast(1, 0, a.s, &left, DDBLTFAST_SRCCOLORKEY);
  const uint16_t moved[4] = {1, 1, 3, 3};  // the keyed pixel leaves its place as it was
  for (int x = 0; x < 4; ++x) EXPECT_EQ(a.At(x, 0), moved[x]) << x;
}

// A DXT1 surface, initialised but never locked.
IDirectDrawCompressedSurfaceImp7* Compressed(DWORD w, DWORD h) {
  DDSURFACEDESC2 d = Desc(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT, 0, w, h);
  d.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
  d.ddpfPixelFormat.dwFourCC = FOURCC_DXT1;
  auto* s = new IDirectDrawCompressedSurfaceImp7();
  s->Init(nullptr, &d);
  // The caller owns the reference and has to Release() it.
  return s;
}

TEST(Surface, BlitsLeaveCompressedBlocksAlone) {
  Surface pixels(8, 8);
  pixels.Fill(0x1111);
  // Its "pitch" is the 32 bytes of all its blocks.
  IDirectDrawCompressedSurfaceImp7* blocks = Compressed(8, 8);
  DDSURFACEDESC2 out = Desc(0, 0, 0, 0);
  ASSERT_EQ(blocks->Lock(nullptr, &out, 0, nullptr), 0);
  // 8 x 8 pixels are 2 x 2 blocks of 8 bytes, 32 bytes in all; index 31, checked below, is the
  // last of them.
  std::memset(out.lpSurface, 0x55, out.dwLinearSize);
  blocks->Unlock(nullptr);
  RECT all = {0, 0, 8, 8};
  // BltFast() returns 0 although it copies nothing in either direction, while Blt() with the same
  // source gives kDXFail.
  EXPECT_EQ(pixels.s->BltFast(0, 0, blocks, &all, 0), 0);
  EXPECT_EQ(pixels.Count(0x1111), 64);
  EXPECT_EQ(blocks->BltFast(0, 0, pixels.s, &all, 0), 0);
  EXPECT_EQ(blocks->mData[31], 0x55);
  EXPECT_EQ(pixels.s->Blt(nullptr, blocks, nullptr, 0, nullptr), kDXFail);
  EXPECT_EQ(pixels.Count(0x1111), 64);
  EXPECT_EQ(pixels.s->mLockCount, 0);
  EXPECT_EQ(blocks->mLockCount, 0);
  blocks->Release();
}

TEST(Surface, WholeSurfaceBlt) {
  Surface dest(16, 16), src(16, 8);
  dest.Fill(0);
  src.Fill(0x4321);
  // The source has half the rows. It is copied at its own size and not stretched, so 16 x 8 pixels
  // change and the rest stay 0.
  EXPECT_EQ(dest.s->Blt(nullptr, src.s, nullptr, 0, nullptr), 0);
  EXPECT_EQ(dest.Count(0x4321), 16 * 8);
  RECT r = {0, 0, 1, 1};
  DDBLTFX fx = {};
  // A destination rectangle, an effects block and a missing source are each refused.
  EXPECT_EQ(dest.s->Blt(&r, src.s, nullptr, 0, nullptr), kDXFail);
  EXPECT_EQ(dest.s->Blt(nullptr, src.s, nullptr, 0, &fx), kDXFail);
  EXPECT_EQ(dest.s->Blt(nullptr, nullptr, nullptr, 0, nullptr), kDXFail);
}

TEST(Surface, UnsupportedFormatsRefuseTheLock) {
  DDSURFACEDESC2 d = Desc(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT, 0, 4, 4);
  d.ddpfPixelFormat.dwFlags = DDPF_RGB;
  d.ddpfPixelFormat.dwRGBBitCount = 24;
  auto* s = new IDirectDrawStandardSurfaceImp7();
  s->Init(nullptr, &d);
  DDSURFACEDESC2 out = Desc(0, 0, 0, 0);
  // Init() takes the format without a result to check; the refusal comes at the lock.
  EXPECT_EQ(s->Lock(nullptr, &out, 0, nullptr), kDXFail);
  s->Release();
  d.ddpfPixelFormat.dwRGBBitCount = 32;
  d.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
  s = new IDirectDrawStandardSurfaceImp7();
  s->Init(nullptr, &d);
  ASSERT_EQ(s->Lock(nullptr, &out, 0, nullptr), 0);
  EXPECT_EQ(out.lPitch, 16);
  EXPECT_EQ(s->mType, 0x8035u);
  // Zeroed while the lock is held, so that a single pixel written by Clear() below would be seen.
  std::memset(out.lpSurface, 0, 16 * 4);
  s->Unlock(nullptr);
  // Rectangle fills draw on 16-bit pixels only.
  s->Clear(0x1234);
  EXPECT_EQ(s->mLockCount, 0);
  EXPECT_EQ(s->mPixels[0] | s->mPixels[1], 0);
  s->Release();
}

TEST(Surface, DeviceContextOverThePixels) {
  Surface a(100, 10);
  HDC dc = nullptr;
  ASSERT_EQ(a.s->GetDC(&dc), 0);
  ASSERT_NE(a.s->mBitmap, nullptr);
  EXPECT_EQ(dc->mBitmap, a.s->mBitmap);  // drawing through the context lands in the pixels
  // The bitmap uses the surface's own memory and pitch. Nothing has to be copied back after
  // drawing.
  EXPECT_EQ(a.s->mBitmap->World()->pixels, reinterpret_cast<char*>(a.s->mPixels));
  EXPECT_EQ(a.s->mBitmap->World()->rowBytes, static_cast<int>(a.s->mPitch));
  HDC again = nullptr;
  // A second request returns the same context instead of failing or making another.
  ASSERT_EQ(a.s->GetDC(&again), 0);
  EXPECT_EQ(again, dc);
  // A world that cannot be made is refused and not kept.
  DDSURFACEDESC2 d = Desc(DDSD_WIDTH | DDSD_HEIGHT, 0, 0, 10);
  auto* empty = new IDirectDrawStandardSurfaceImp7();
  empty->Init(nullptr, &d);
  EXPECT_EQ(empty->GetDC(&dc), kDXFail);
  EXPECT_EQ(empty->mBitmap, nullptr);
  empty->Release();
}

TEST(Surface, SizesBeyondA32BitPitchRefuseTheLock) {
  // At 2 bytes a pixel, the first width needs a pitch of 0x80000000, too large for a signed 32-bit
  // value, and the second needs 0x1FFFFFFFE. The third has a small pitch, but its total of
  // 0x100000002 bytes would wrap to 2.
  const DWORD sizes[][2] = {{0x40000000, 1}, {0xFFFFFFFF, 1}, {1, 0x80000001}};
  for (const auto& size : sizes) {
    DDSURFACEDESC2 d = Desc(DDSD_WIDTH | DDSD_HEIGHT, 0, size[0], size[1]);
    auto* s = new IDirectDrawStandardSurfaceImp7();
    s->Init(nullptr, &d);
    DDSURFACEDESC2 out = Desc(0, 0, 0, 0);
    EXPECT_EQ(s->Lock(nullptr, &out, 0, nullptr), kDXFail) << size[0] << " x " << size[1];
    // A refused lock leaves no pixels behind.
    EXPECT_EQ(s->mPixels, nullptr);
    s->Release();
  }
}

TEST(Surface, CompressedSizesRoundUp) {
  // DXT1 stores 4 x 4 pixels in 8 bytes, and partial blocks count in full: 6 x 6 takes 2 x 2
  // blocks or 32 bytes, 1 x 9 takes 1 x 3 blocks or 24.
  const struct {
    DWORD w, h, bytes;
  } cases[] = {{256, 256, 32768}, {6, 6, 32}, {4, 4, 8}, {1, 9, 24}};
  for (const auto& c : cases) {
    IDirectDrawCompressedSurfaceImp7* s = Compressed(c.w, c.h);
    DDSURFACEDESC2 out = Desc(0, 0, 0, 0);
    ASSERT_EQ(s->Lock(nullptr, &out, 0, nullptr), 0);
    EXPECT_EQ(out.dwLinearSize, c.bytes);
    EXPECT_EQ(s->Lock(nullptr, &out, 0, nullptr), kDXFail);
    EXPECT_EQ(s->Unlock(nullptr), 0);
    EXPECT_EQ(s->Unlock(nullptr), kDXFail);
    s->Release();
  }
  // Sizes whose blocks do not fit the 32-bit linear size refuse the lock.
  for (const auto& size : {std::make_pair(0x20000u, 0x20000u), std::make_pair(0xFFFFFFFFu, 4u)}) {
    // 0x20000 a side is 0x8000 blocks, so the total is 2^15 x 2^15 x 8 = 2^33 bytes. For the width
    // 0xFFFFFFFF, rounding up to whole blocks would already wrap in 32 bits.
    IDirectDrawCompressedSurfaceImp7* s = Compressed(size.first, size.second);
    DDSURFACEDESC2 out = Desc(0, 0, 0, 0);
    EXPECT_EQ(s->Lock(nullptr, &out, 0, nullptr), kDXFail) << size.first;
    EXPECT_EQ(s->mData, nullptr);
    s->Release();
  }
}

TEST(Surface, DebugSaveWritesATargaHeader) {
  // The process id keeps runs at the same time apart; mkdir() fails if the directory already
  // exists.
  const std::string dir = ::testing::TempDir() + "surface_debugsave_" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  char old[4096];
  // The working directory belongs to the whole process, so the old one is remembered and put back
  // below for the tests that follow.
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  {
    Surface a(4, 2);
    a.Fill(0x7C00);
    a.s->DebugSave();
  }
  const std::string shot = Kestrel::UserFilePath("screen.tga").path;
  FILE* f = std::fopen(shot.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Room for the 18-byte header and 4 x 2 pixels of 2 bytes. A shorter file fails the read check.
  uint8_t bytes[18 + 16] = {};
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), sizeof bytes);
  std::fclose(f);
  std::remove(shot.c_str());
  ASSERT_EQ(chdir(old), 0);
  rmdir(dir.c_str());
  const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 16, 0x20};
  EXPECT_EQ(std::memcmp(bytes, header, 18), 0);
  // The first pixel, 0x7C00, is stored with its low byte first.
  EXPECT_EQ(bytes[18], 0x00);
  EXPECT_EQ(bytes[19], 0x7C);
}

}  // namespace
