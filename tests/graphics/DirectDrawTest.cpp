// The display device over scripted DirectDraw objects: creation failures reported, bounded lock
// retries, colour keys, display modes, surfaces placed by memory, and the cursor blit.
#include <gtest/gtest.h>

#include <vector>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"
#include "WindowsCompat/WindowMessages.h"
#include "core/Debug.h"
#include "graphics/DirectDraw.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"

using namespace Windows;

namespace {

// A surface with memory of its own whose lock results the test scripts.
class FakeSurface : public Kestrel::IDirectDrawSurfaceImp7 {
 public:
  // The pixel vector starts out all zero, so a 0 read back from a screen position means that
  // nothing has been drawn there. The cursor tests depend on this.
  FakeSurface(int width, int height)
      : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}
  HRESULT Lock(RECT*, DDSURFACEDESC2* desc, DWORD, HANDLE) override {
    ++locks;
    // Scripted results are used up first, one per call. A scripted DD_OK falls through to the
    // success path below. The standing failure counts only once the script is empty, so a test can
    // set a few single failures or an endless one.
    if (!script.empty()) {
      const HRESULT result = script.front();
      script.erase(script.begin());
      if (result != DD_OK) return result;
    } else if (failAlways != DD_OK) {
      return failAlways;
    }
    Describe(desc);
    return DD_OK;
  }
  HRESULT Unlock(RECT*) override { return DD_OK; }
  HRESULT Restore() override {
    // Restoring is only counted. It does not change what the next Lock returns; the script alone
    // decides that.
    ++restores;
    return DD_OK;
  }
  HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) override {
    Describe(desc);
    return DD_OK;
  }
  HRESULT GetPixelFormat(DDPIXELFORMAT* pf) override {
    pf->dwRGBBitCount = 16;
    return DD_OK;
  }
  HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key) override {
    keyFlags = flags;
    keyValue = key->dwColorSpaceLowValue;
    keyHigh = key->dwColorSpaceHighValue;
    return DD_OK;
  }
  HRESULT Flip(IDirectDrawSurface7*, DWORD) override {
    ++flips;
    return DD_OK;
  }
  // The pitch is in bytes, two for each 16-bit pixel, so a 1024 wide surface reports 2048. The
  // pointer leads straight into the vector, which is never resized, so it holds for as long as the
  // surface lives.
  void Describe(DDSURFACEDESC2* desc) {
    desc->dwWidth = width;
    desc->dwHeight = height;
    desc->lPitch = width * 2;
    desc->lpSurface = pixels.data();
  }
  uint16_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }

  int width, height;
  std::vector<uint16_t> pixels;
  std::vector<HRESULT> script;
  HRESULT failAlways = DD_OK;
  int locks = 0, restores = 0, flips = 0;
  DWORD keyFlags = 0, keyValue = 0, keyHigh = 0;
};

// State shared by the factory, all the fake draw objects and the tests. It is read at the moment
// of each call, so a flag set halfway through a test affects only later calls.
struct Script {
  bool primaryFails = false;
  bool videoMemoryFails = false;
  std::vector<int> modeBits{16, 32, 16};
  // The most recently created primary surface, kept for inspection and not owned here. Read it
  // after the device has been set up.
  FakeSurface* primary = nullptr;
  int creations = 0;
  bool failCreation = false;
};
Script gScript;

// A draw object whose surfaces and modes come from the script.
class FakeDraw : public Kestrel::IDirectDrawImp7 {
 public:
  // Answers any interface request with a new object. That works because fake draw objects hold no
  // state of their own: whichever one the device keeps, it behaves as gScript says.
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = static_cast<IDirectDraw7*>(new FakeDraw());
    return DD_OK;
  }
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DD_OK; }
  HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown*) override {
    if (desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) {
      if (gScript.primaryFails) return kDXFail;
      // The primary has this size whatever the descriptor asks for, and it matches the mode set by
      // the cursor tests.
      gScript.primary = new FakeSurface(1024, 768);
      *out = gScript.primary;
      return DD_OK;
    }
    // Only requests that name video memory are refused, so a second request for system memory can
    // still succeed.
    if ((desc->ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY) && gScript.videoMemoryFails) return kDXFail;
    *out = new FakeSurface(static_cast<int>(desc->dwWidth), static_cast<int>(desc->dwHeight));
    return DD_OK;
  }
  HRESULT EnumDisplayModes(DWORD, DDSURFACEDESC2*, void* context,
                           LPDDENUMMODESCALLBACK2 callback) override {
    // Each mode is 160 wider than the last, so the width tells which entry was reported: the
    // default depths 16, 32, 16 come out as 640, 800 and 960. The callback's return value is
    // ignored and the listing runs to its end.
    int width = 640;
    for (int bits : gScript.modeBits) {
      DDSURFACEDESC2 desc{};
      desc.dwWidth = static_cast<DWORD>(width);
      desc.dwHeight = 480;
      desc.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(bits);
      callback(&desc, context);
      width += 160;
    }
    return DD_OK;
  }
};

HRESULT MakeFake(GUID*, void** out, REFIID, IUnknown*) {
  // Counted before the failure check, so that refused attempts are included.
  ++gScript.creations;
  if (gScript.failCreation) return kDXFail;
  *out = static_cast<IDirectDraw7*>(new FakeDraw());
  return DD_OK;
}

POINT gMouse{0, 0};
BOOL FakeCursor(POINT* point) {
  *point = gMouse;
  return 1;
}

class DirectDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script is reset and both function pointers are replaced before a test makes its device.
    // The pointers are static and would carry over into later tests, which is why TearDown puts
    // the real functions back.
    gScript = Script{};
    CVideo::_RGBFormat = 0;
    CDirectDraw::_pCreate = &MakeFake;
    CDirectDraw::_pCursorPos = &FakeCursor;
  }
  void TearDown() override {
    CDirectDraw::_pCreate = &Windows::DirectDrawCreateEx;
    CDirectDraw::_pCursorPos = &Windows::GetCursorPos;
  }
};

TEST_F(DirectDrawTest, CreationAndModes) {
  CDirectDraw device;
  ASSERT_EQ(device.CreateObject(), 1);
  EXPECT_EQ(device._ModeCount, 3);
  EXPECT_EQ(device.GetNumOfVideoModes(), 3);
  ModeStruct modes[3];
  // The 800 wide mode has 32 bits and is left out, so the second entry filled in is the 960 wide
  // one.
  EXPECT_EQ(device.GetVideoModes(modes, 16), 2);
  EXPECT_EQ(modes[0].width, 640);
  EXPECT_EQ(modes[1].width, 960);
  EXPECT_EQ(modes[1].bits, 16);
  // Fewer modes than were counted at creation: the entries left over are not read.
  gScript.modeBits = {32};
  // The entries are preset to 16 bits on purpose: had the device gone through all three counted at
  // creation, the stale ones would match and the result would not be 0.
  ModeStruct fewer[3] = {{1, 1, 16}, {2, 2, 16}, {3, 3, 16}};
  EXPECT_EQ(device.GetVideoModes(fewer, 16), 0);
}

TEST_F(DirectDrawTest, FailedPrimaryFailsCreation) {
  gScript.primaryFails = true;
  CDirectDraw device;
  EXPECT_EQ(device.CreateObject(), 0);
  EXPECT_EQ(device._pPrimary, nullptr);
}

TEST_F(DirectDrawTest, ObjectCreationIsTriedTwentyTimes) {
  gScript.failCreation = true;
  CDirectDraw device;
  EXPECT_EQ(device.CreateObject(), 0);
  EXPECT_EQ(gScript.creations, 20);
}

TEST_F(DirectDrawTest, LocksRetryABoundedNumberOfTimes) {
  CDirectDraw device;
  auto* surface = new FakeSurface(4, 4);
  // One loss, then an empty script: the first Lock fails, the surface is restored once and the
  // second Lock succeeds.
  surface->script = {CDirectDraw::kSurfaceLost};
  EXPECT_EQ(device.LockSurface(surface), reinterpret_cast<uint8_t*>(surface->pixels.data()));
  EXPECT_EQ(surface->restores, 1);

  surface->locks = 0;
  surface->failAlways = static_cast<HRESULT>(0x8876021C);  // still drawing, for ever
  EXPECT_EQ(device.LockSurface(surface), nullptr);
  EXPECT_EQ(surface->locks, CDirectDraw::kLockAttempts);

  surface->locks = 0;
  // Unlike a busy surface, invalid parameters end the attempts after the first one.
  surface->failAlways = CDirectDraw::kInvalidParams;
  EXPECT_EQ(device.LockSurface(surface), nullptr);
  EXPECT_EQ(surface->locks, 1);
  surface->Release();
}

TEST_F(DirectDrawTest, ColourKeysByScreenFormat) {
  CDirectDraw device;
  auto* surface = new FakeSurface(4, 4);
  EXPECT_EQ(device.SetColorKey(surface), 1);
  EXPECT_EQ(surface->keyFlags, DDCKEY_SRCBLT);
  // Low and high are equal, so the key is one single colour: full green, with six green bits in
  // format 0 (0x07E0) and five in format 1 (0x03E0). Any other format, such as 2 below, must raise
  // the assertion.
  EXPECT_EQ(surface->keyValue, 0x07E0u);
  EXPECT_EQ(surface->keyHigh, 0x07E0u);
  CVideo::_RGBFormat = 1;
  device.SetColorKey(surface);
  EXPECT_EQ(surface->keyValue, 0x03E0u);
  CVideo::_RGBFormat = 2;
  EXPECT_THROW(device.SetColorKey(surface), CReleaseAssertion);
  surface->Release();
}

TEST_F(DirectDrawTest, SurfacesFallBackToSystemMemory) {
  CDirectDraw device;
  ASSERT_EQ(device.CreateObject(), 1);
  // Set only after CreateObject, so that the device's own set-up is not affected.
  gScript.videoMemoryFails = true;
  DDSURFACEDESC2 desc{};
  desc.dwWidth = 10;
  desc.dwHeight = 5;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  Windows::IDirectDrawSurface7* surface = device.CreateSurface1(&desc);
  ASSERT_NE(surface, nullptr);
  // 10 x 5 pixels, booked once and under the memory that really holds the surface.
  EXPECT_EQ(device._SystemMemoryPixels, 50u);
  EXPECT_EQ(device._VideoMemoryPixels, 0u);
  surface->Release();
}

class CursorTest : public DirectDrawTest {
 protected:
  void SetUp() override {
    DirectDrawTest::SetUp();
    ASSERT_EQ(device.CreateObject(), 1);
    ASSERT_EQ(device.SetMode(1024, 768, 16, false), 1);
    cursor.Fill16Bit(0xF800);
    // Starts a new frame, so that the first BlitCursor of each test is allowed to draw.
    device.Flip();
  }
  CDirectDraw device;
  CImage cursor{16, 16, 16};
  CImage saved{32, 32, 16};
};

TEST_F(CursorTest, ClippedAtTheScreenEdges) {
  FakeSurface* screen = gScript.primary;
  screen->At(1023, 0) = 0x1234;
  // Of the 16 cursor columns only 1020 to 1023 are on the screen. Column 1023 is therefore the
  // fourth one saved, found at x 3 in the saved image.
  gMouse = {1020, 0};
  device.BlitCursor(&cursor, &saved, true);
  EXPECT_EQ(screen->At(1019, 0), 0);
  EXPECT_EQ(screen->At(1020, 0), 0xF800);
  EXPECT_EQ(screen->At(1023, 15), 0xF800);
  EXPECT_EQ(saved.GetPixel16(3, 0), 0x1234);  // what lay under it
  EXPECT_EQ(screen->At(1023, 16), 0);

  device.Flip();
  // The mouse is beyond the right edge. The cursor is held at x 1023, so just one column shows,
  // and only its rows 760 to 767.
  gMouse = {1030, 760};
  screen->At(1022, 767) = 0;
  device.BlitCursor(&cursor, &saved, true);
  EXPECT_EQ(screen->At(1023, 767), 0xF800);
  EXPECT_EQ(screen->At(1022, 767), 0);
}

TEST_F(CursorTest, OncePerFrame) {
  FakeSurface* screen = gScript.primary;
  gMouse = {10, 10};
  device.BlitCursor(&cursor, &saved, true);
  gMouse = {100, 100};
  // The second call in the same frame draws nothing even though the mouse has moved; after the
  // Flip the same call draws at the new place.
  device.BlitCursor(&cursor, &saved, true);
  EXPECT_EQ(screen->At(100, 100), 0);
  device.Flip();
  device.BlitCursor(&cursor, &saved, true);
  EXPECT_EQ(screen->At(100, 100), 0xF800);
}

TEST_F(CursorTest, RedrawWithoutFrontSurfaceIsAFirstDraw) {
  FakeSurface* screen = gScript.primary;
  gMouse = {50, 60};
  // With nothing drawn since the last Flip, passing false draws the cursor just as true would.
  device.BlitCursor(&cursor, &saved, false);
  EXPECT_EQ(screen->At(50, 60), 0xF800);
  gMouse = {200, 200};
  device.BlitCursor(&cursor, &saved, false);
  EXPECT_EQ(screen->At(200, 200), 0);  // drawn once this frame
}

}  // namespace
