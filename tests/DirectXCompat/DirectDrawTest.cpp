// Tests of the DirectDraw object and the primary surface.
#include <gtest/gtest.h>

#include <vector>

#include "DirectXCompat/dx7/IDirectDrawCompressedSurfaceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawFrontSurfaceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawGLSurfaceImp7.h"
#include "GLTestSupport.h"

using namespace Windows;
using namespace Kestrel;
using gltest::Desc;

namespace {

// Drives the DirectDraw object through its interface and checks the results in the window, in the
// classes of the created surfaces and in the static state its instances share. This fixture makes
// one object per test and lends two helpers, one that creates a primary surface and one that
// writes a single 16-bit colour through a lock. A typical picture test sets a mode, creates the
// primary, fills it, flips it and reads pixels back from the stage. That order matters, because
// the primary takes its size from the recorded mode. A derived fixture further down puts a
// recording window in place, so that tests can check what is opened and presented.
class DirectDraw : public gltest::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    dd = gltest::NewDirectDraw();
    ASSERT_NE(dd, nullptr);
  }
  void TearDown() override {
    if (dd) dd->Release();
    GLFixture::TearDown();
  }

  // With w and h left at 0 the surface takes the size of the mode set before, or 800 by 600 if
  // there was none. A failed creation is reported without ending the test. The caller must release
  // the surface.
  IDirectDrawSurface7* Primary(DWORD w = 0, DWORD h = 0) {
    DDSURFACEDESC2 d = Desc(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, w, h);
    IDirectDrawSurface7* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
    return s;
  }

  // The ASSERT returns from this helper alone, so after a failed lock the calling test still runs
  // on. Unlock has to follow the writing, before the surface is flipped.
  static void Fill(IDirectDrawSurface7* s, uint16_t color) {
    DDSURFACEDESC2 d = Desc(0, 0, 0, 0);
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), 0);
    for (DWORD y = 0; y < d.dwHeight; ++y) {
      // lPitch counts bytes, so the row address is worked out on a byte pointer before the cast to
      // pixels. With a pitch of 2048, row 2 starts at byte 4096, which is pixel 2048.
      auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch);
      for (DWORD x = 0; x < d.dwWidth; ++x) row[x] = color;
    }
    s->Unlock(nullptr);
  }

  IDirectDraw7* dd = nullptr;
};

TEST_F(DirectDraw, FlipOfAFilledPrimaryShowsItsColour) {
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), 0);
  ASSERT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), 0);
  // Setting the mode must size the real window by itself, before any surface exists.
  int w = 0, h = 0;
  SDL_GetWindowSize(gltest::Window(), &w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  IDirectDrawSurface7* primary = Primary();
  DDSURFACEDESC2 d = Desc(0, 0, 0, 0);
  ASSERT_EQ(primary->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), 0);
  EXPECT_EQ(d.dwWidth, 1024u);
  EXPECT_EQ(d.dwHeight, 768u);
  EXPECT_EQ(d.lPitch, 2048);  // a rectangle texture of the image's own size
  primary->Unlock(nullptr);
  // 0x7C00 is 0 11111 00000 00000 in binary: red at its full 31, green and blue at 0, expected on
  // the stage as 255, 0, 0. In the same layout 0x03E0 is full green and 0x001F full blue.
  Fill(primary, 0x7C00);
  ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), 0);
  const gltest::Pixel corner = gltest::ReadStage(0, 0);
  EXPECT_TRUE(gltest::IsColor(corner, 255, 0, 0, 0))
      << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(1023, 767), 255, 0, 0, 0));
  // The first row shows at the top, the last column at the right, pixel for pixel.
  ASSERT_EQ(primary->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), 0);
  // The lock just taken filled d again, so the address and pitch used here belong to it and not to
  // the earlier lock, which ended at its Unlock.
  auto* pixels = static_cast<uint8_t*>(d.lpSurface);
  for (DWORD x = 0; x < 1024; ++x) reinterpret_cast<uint16_t*>(pixels)[x] = 0x001F;
  // Starting at row 1 keeps row 0 blue over its whole width, including the corner it shares with
  // the green column.
  for (DWORD y = 1; y < 768; ++y) reinterpret_cast<uint16_t*>(pixels + y * d.lPitch)[1023] = 0x03E0;
  primary->Unlock(nullptr);
  ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), 0);
  // Each painted edge is checked together with its red neighbour, so a picture shifted or smeared
  // by one pixel fails. Red in row 767 shows that the picture is not upside down.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(500, 0), 0, 0, 255, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(500, 1), 255, 0, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(1023, 400), 0, 255, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(1022, 400), 255, 0, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(500, 767), 255, 0, 0, 0));
  primary->Release();
}

TEST_F(DirectDraw, PrimaryWithoutSizeOpens800By600) {
  DDSURFACEDESC2 d = Desc(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, 0, 0);
  IDirectDrawSurface7* primary = nullptr;
  // No mode was set, so creating the primary has to choose a size and open the window itself.
  ASSERT_EQ(dd->CreateSurface(&d, &primary, nullptr), 0);
  // The chosen size is written back into the caller's description, which went in with 0 by 0.
  EXPECT_EQ(d.dwWidth, 800u);
  EXPECT_EQ(d.dwHeight, 600u);
  EXPECT_NE(dynamic_cast<IDirectDrawFrontSurfaceImp7*>(primary), nullptr);
  EXPECT_TRUE(IDirectDrawImp7::gWindowOpen);
  int w = 0, h = 0;
  SDL_GetWindowSize(gltest::Window(), &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
  ASSERT_EQ(primary->Lock(nullptr, &locked, 0, nullptr), 0);
  // 800 pixels of 2 bytes each, with no padding after a row.
  EXPECT_EQ(locked.lPitch, 1600);
  primary->Unlock(nullptr);
  // Later primaries take the recorded size.
  IDirectDrawSurface7* second = Primary();
  DDSURFACEDESC2 secondDesc = Desc(0, 0, 0, 0);
  second->GetSurfaceDesc(&secondDesc);
  EXPECT_EQ(secondDesc.dwWidth, 800u);
  second->Release();
  primary->Release();
}

TEST_F(DirectDraw, SurfaceClassFollowsTheDescription) {
  struct Case {
    const char* name;
    DWORD flags, caps, fourCC;
    int kind;  // 0 standard, 1 GL, 2 compressed, 3 bare
  };
  // The rows pair up to show what decides: the first two differ in the memory flag alone, the next
  // two in the FourCC alone. DXT1 gets the compressed class, while DXT3 falls back to the standard
  // one.
  const Case cases[] = {
      {"system memory", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT,
       DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 0, 0},
      {"video memory", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT,
       DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY, 0, 1},
      {"DXT1 texture", DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT, 0, FOURCC_DXT1, 2},
      {"DXT3 texture", DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT, 0,
       MakeFourCC('D', 'X', 'T', '3'), 0},
      {"depth buffer", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_ZBUFFER, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 d = Desc(c.flags, c.caps, 64, 32);
    if (c.fourCC) {
      d.ddpfPixelFormat.dwSize = 32;
      d.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
      d.ddpfPixelFormat.dwFourCC = c.fourCC;
    }
    IDirectDrawSurface7* s = nullptr;
    // A failure here ends the whole test, so the rows after it are not tried; the trace above
    // names the row that failed.
    ASSERT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
    ASSERT_NE(s, nullptr);
    const bool gl = dynamic_cast<IDirectDrawGLSurfaceImp7*>(s) != nullptr;
    const bool compressed = dynamic_cast<IDirectDrawCompressedSurfaceImp7*>(s) != nullptr;
    const bool standard = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(s) != nullptr;
    EXPECT_EQ(gl, c.kind == 1);
    EXPECT_EQ(compressed, c.kind == 2);
    // The GL class derives from the standard one, so a video memory surface passes both casts. The
    // compressed class is separate and passes just its own.
    EXPECT_EQ(standard, c.kind == 0 || c.kind == 1);
    DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
    // The bare kind matches none of the three casts; what identifies it is that it refuses to be
    // locked.
    if (c.kind == 3) {
      EXPECT_EQ(s->Lock(nullptr, &locked, 0, nullptr), kDXFail);
    }
    s->Release();
  }
}

TEST_F(DirectDraw, InterfacesAndFixedAnswers) {
  void* out = nullptr;
  // Creation with an interface id other than DirectDraw's own fails and leaves the caller's
  // pointer null.
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &out, IID_IDirect3D7, nullptr), kDXFail);
  EXPECT_EQ(out, nullptr);
  void* second = nullptr;
  ASSERT_EQ(dd->QueryInterface(IID_IDirectDraw2, &second), 0);
  ASSERT_NE(second, nullptr);
  // The query hands out a new object and not another reference to dd, so it needs a Release of its
  // own.
  EXPECT_NE(second, static_cast<void*>(dd));
  auto* other = static_cast<IDirectDraw7*>(second);
  ASSERT_EQ(other->SetDisplayMode(320, 240, 16, 0, 0), 0);
  EXPECT_EQ(IDirectDrawImp7::gDisplaySizeX, 320u);  // shared by every instance
  other->Release();
  // A non-null start value lets the check below tell an untouched pointer from one that was
  // cleared.
  void* unknown = &out;
  EXPECT_EQ(dd->QueryInterface(IID_IDirect3DHALDevice, &unknown), kDXFail);
  EXPECT_EQ(unknown, &out);
  DWORD total = 0, free = 0;
  EXPECT_EQ(dd->GetAvailableVidMem(nullptr, &total, &free), 0);
  // Fixed figures: 128 MiB in total (128 * 1048576) and 100 MiB free.
  EXPECT_EQ(total, 134217728u);
  EXPECT_EQ(free, 104857600u);
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), 0);
  EXPECT_TRUE(IDirectDrawImp7::gFullscreenReq);
}

// KeepMode is a plain function, so it leaves what it saw in these globals. A test that counts
// calls must set gModes to 0 first.
int gModes = 0;
DDSURFACEDESC2 gSeen;
void* gSeenContext = nullptr;
HRESULT KeepMode(DDSURFACEDESC2* desc, void* context) {
  ++gModes;
  gSeen = *desc;
  gSeenContext = context;
  return 0;  // asks to stop; only one mode is ever reported anyway
}

TEST_F(DirectDraw, EnumeratesTheCurrentModeOnce) {
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
  // Bytes per pixel times 8 gives the storage size. A format with 24 colour bits stored in 4 bytes
  // thus counts as 32, where its bit depth would give 24.
  const DWORD bits = static_cast<DWORD>(SDL_BYTESPERPIXEL(mode.format) * 8);
  // The expected channel widths below cover these two sizes, so a desktop of another depth stops
  // the test here.
  ASSERT_TRUE(bits == 16 || bits == 32) << bits;
  gModes = 0;
  int context = 0;
  ASSERT_EQ(dd->EnumDisplayModes(0, nullptr, &context, KeepMode), 0);
  EXPECT_EQ(gModes, 1);
  EXPECT_EQ(gSeenContext, &context);
  EXPECT_EQ(gSeen.dwWidth, static_cast<DWORD>(mode.w));
  EXPECT_EQ(gSeen.dwHeight, static_cast<DWORD>(mode.h));
  EXPECT_EQ(gSeen.dwRefreshRate, static_cast<DWORD>(mode.refresh_rate));
  // The record arrives with its size, refresh rate and pixel format filled in although no flag
  // announces them.
  EXPECT_EQ(gSeen.dwFlags, 0u);
  EXPECT_EQ(gSeen.lPitch, 0);
  EXPECT_EQ(gSeen.dwBackBufferCount, 1u);
  const DDPIXELFORMAT& pf = gSeen.ddpfPixelFormat;
  EXPECT_EQ(pf.dwSize, 32u);
  EXPECT_EQ(pf.dwRGBBitCount, bits);
  // The mask fields carry channel widths.
  const DWORD widths16[] = {DDPF_RGB, 5, 6, 5, 0},
              widths32[] = {DDPF_RGB | DDPF_ALPHAPIXELS, 8, 8, 8, 8};
  // Index 0 holds the expected flags, then come the red, green, blue and alpha widths. For 16 bits
  // that reads 5, 6, 5 and 0.
  const DWORD* want = bits == 16 ? widths16 : widths32;
  EXPECT_EQ(pf.dwFlags, want[0]);
  EXPECT_EQ(pf.dwRBitMask, want[1]);
  EXPECT_EQ(pf.dwGBitMask, want[2]);
  EXPECT_EQ(pf.dwBBitMask, want[3]);
  EXPECT_EQ(pf.dwRGBAlphaBitMask, want[4]);
  // With no surface given, a new one (no caps: the standard class) rides along for the caller.
  auto* surface = static_cast<IDirectDrawSurface7*>(gSeen.lpSurface);
  ASSERT_NE(surface, nullptr);
  EXPECT_NE(dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface), nullptr);
  DDSURFACEDESC2 made = Desc(0, 0, 0, 0);
  surface->GetSurfaceDesc(&made);
  EXPECT_EQ(made.dwWidth, static_cast<DWORD>(mode.w));
  // The surface made for the callback passes to the caller, so this test has to release it.
  surface->Release();
  // A surface the caller names is passed on instead, and nothing is made.
  DDSURFACEDESC2 given = Desc(0, 0, 0, 0);
  // The address of an int stands in for a surface. That works because the pointer is handed
  // through and compared, not used as an object.
  given.lpSurface = &context;
  ASSERT_EQ(dd->EnumDisplayModes(0, &given, nullptr, KeepMode), 0);
  // gModes was not reset after the first enumeration, so one further call makes 2.
  EXPECT_EQ(gModes, 2);
  EXPECT_EQ(gSeen.lpSurface, &context);
  EXPECT_EQ(gSeen.dwWidth, static_cast<DWORD>(mode.w));
}

// Records what the DirectDraw object asks of the window and passes it on, always windowed.
struct RecordingWindow : StageWindow {
  // The members follow the parameter order of openOnAdapter, because the braces there fill them by
  // position. A member added or moved here must be matched in that list.
  struct Open {
    int width, height, depth;
    bool fullscreen;
    int rate;
    bool sync;
    int fsaa;
    bool stretched;
  };
  bool openOnAdapter(int width, int height, int depth, bool fullscreen, int rate, bool sync,
                     int fsaa, bool stretched) override {
    opens.push_back({width, height, depth, fullscreen, rate, sync, fsaa, stretched});
    // The real window gets false for full screen whatever was asked, so the tests do not take over
    // the display. The wish itself is already recorded.
    return gltest::Stage()->openOnAdapter(width, height, depth, false, rate, sync, fsaa, stretched);
  }
  void present() override {
    ++presents;
    gltest::Stage()->present();
  }
  void clientSize(int* width, int* height) override { gltest::Stage()->clientSize(width, height); }
  std::vector<Open> opens;
  int presents = 0;
};

// Adds the recording window to the DirectDraw fixture. The window is a member and dies with the
// fixture, so it must not stay installed after a test.
class DisplayModes : public DirectDraw {
 protected:
  void SetUp() override {
    // The base fixture comes first; the recorder then replaces the window for everything the test
    // body does.
    DirectDraw::SetUp();
    SetStageWindow(&window);
  }
  void TearDown() override {
    // Puts the real window back before dd is released, so that nothing reaches the recorder during
    // the rest of the teardown. The settings below are globals and would otherwise carry over into
    // the next test.
    SetStageWindow(gltest::Stage());
    gUseHardcodedResolution = false;
    gUseStretchedVideoModes = false;
    gSimulatedWidth = 800;
    gSimulatedHeight = 600;
    DirectDraw::TearDown();
  }
  RecordingWindow window;
};

TEST_F(DisplayModes, AModeOpensTheWindowAndMakesTheStage) {
  gUseStretchedVideoModes = true;
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 75, 0), 0);
  ASSERT_EQ(window.opens.size(), 1u);
  // This reference is good until the next open is recorded, since a growing vector may move its
  // elements. The checks after the second open index the vector again.
  const RecordingWindow::Open& open = window.opens[0];
  EXPECT_EQ(open.width, 640);
  EXPECT_EQ(open.height, 480);
  EXPECT_EQ(open.depth, 16);
  EXPECT_FALSE(open.fullscreen);
  // The caller asked for 75 Hz, yet the window is asked for rate 0: the refresh rate is not passed
  // on.
  EXPECT_EQ(open.rate, 0);
  EXPECT_TRUE(open.sync);
  EXPECT_EQ(open.fsaa, 0);
  EXPECT_TRUE(open.stretched);
  // The stage surface: the requested size, drawn in the stage context, sized by one lock.
  ASSERT_NE(gStage, nullptr);
  IDirectDrawStandardSurfaceImp7* target = gStage->mTarget;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->mDesc.dwWidth, 640u);
  EXPECT_EQ(target->mDesc.dwHeight, 480u);
  EXPECT_TRUE(target->mDesc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE);
  EXPECT_EQ(target->Get3DContext(), GetStageContext());
  // The one lock has created the pixel buffer, and a lock count of 0 shows that it was also given
  // back.
  EXPECT_NE(target->mPixels, nullptr);
  EXPECT_EQ(target->mLockCount, 0);
  EXPECT_TRUE(IDirectDrawImp7::gWindowOpen);

  // The same size and wish again: nothing happens.
  IDirect3DDeviceImp7* stage = gStage;
  // The rate differs from the first call, 0 in place of 75, and that alone must not reopen the
  // window.
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), 0);
  EXPECT_EQ(window.opens.size(), 1u);
  EXPECT_EQ(gStage, stage);
  // The same size with another full-screen wish reopens the window and replaces the stage.
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), 0);
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), 0);
  ASSERT_EQ(window.opens.size(), 2u);
  EXPECT_TRUE(window.opens[1].fullscreen);
  // This reports the mode that was asked for; the recorder has kept the real window windowed.
  EXPECT_TRUE(IDirectDrawImp7::gIsFullscreen);
  // The check is for null and not against the old pointer, because a new stage may be allocated at
  // the address of the old one.
  EXPECT_NE(gStage, nullptr);
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), 0);
  EXPECT_FALSE(IDirectDrawImp7::gFullscreenReq);
}

TEST_F(DisplayModes, HardcodedResolutionOnlySimulatesTheSize) {
  gUseHardcodedResolution = true;
  ASSERT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), 0);
  ASSERT_EQ(window.opens.size(), 1u);
  // The window opens at 800 by 600 although 1024 by 768 was asked for. The requested size goes to
  // the simulated size, the recorded display size and the stage surface.
  EXPECT_EQ(window.opens[0].width, 800);
  EXPECT_EQ(window.opens[0].height, 600);
  EXPECT_EQ(gSimulatedWidth, 1024);
  EXPECT_EQ(gSimulatedHeight, 768);
  EXPECT_EQ(IDirectDrawImp7::gDisplaySizeX, 1024u);
  EXPECT_EQ(gStage->mTarget->mDesc.dwWidth, 1024u);
  // Once a size is recorded the window stays as it is; the game's size still changes.
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), 0);
  EXPECT_EQ(window.opens.size(), 1u);
  EXPECT_EQ(gSimulatedWidth, 640);
  EXPECT_EQ(gSimulatedHeight, 480);
  EXPECT_EQ(IDirectDrawImp7::gDisplaySizeY, 480u);
  EXPECT_EQ(gStage->mTarget->mDesc.dwHeight, 480u);
}

TEST_F(DisplayModes, FlipWithoutAStageOnlyPresents) {
  // Building the surface directly avoids CreateSurface, which would open a window for a primary.
  // That is how this test gets a front surface with no stage.
  auto* front = new IDirectDrawFrontSurfaceImp7();
  DDSURFACEDESC2 d = Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_PRIMARYSURFACE, 8, 8);
  front->Init(static_cast<IDirectDrawImp7*>(dd), &d);
  ASSERT_EQ(gStage, nullptr);
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), 0);
  EXPECT_EQ(front->Blt(nullptr, nullptr, nullptr, 0, nullptr), 0);
  // One present from the Flip and one from the Blt.
  EXPECT_EQ(window.presents, 2);
  EXPECT_EQ(front->mName, 0u);  // nothing was drawn
  front->Release();
}

TEST_F(DirectDraw, BackBufferIsMadeOnceAndShownByFlip) {
  ASSERT_EQ(dd->SetDisplayMode(128, 64, 16, 0, 0), 0);
  IDirectDrawSurface7* primary = Primary();
  DDSCAPS2 caps = {DDSCAPS_BACKBUFFER, 0, 0, 0};
  IDirectDrawSurface7* back = nullptr;
  IDirectDrawSurface7* again = nullptr;
  ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), 0);
  ASSERT_EQ(primary->GetAttachedSurface(&caps, &again), 0);
  // A second request returns the same back buffer, so pixels written through either pointer reach
  // the same surface.
  EXPECT_EQ(back, again);
  EXPECT_NE(dynamic_cast<IDirectDrawGLSurfaceImp7*>(back), nullptr);
  DDSCAPS2 flipOnly = {DDSCAPS_FLIP, 0, 0, 0};
  // The FLIP flag alone does not ask for the back buffer, so the request fails.
  EXPECT_EQ(primary->GetAttachedSurface(&flipOnly, &again), kDXFail);

  Fill(primary, 0x7C00);
  Fill(back, 0x03E0);
  // Once a back buffer exists, a flip that names no surface shows it: green, and not the primary's
  // red.
  ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(5, 5), 0, 255, 0));
  Fill(back, 0x001F);
  // A Blt onto the primary shows its source at once, with no flip after it.
  ASSERT_EQ(primary->Blt(nullptr, back, nullptr, 0, nullptr), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(5, 5), 0, 0, 255));
  // Naming the primary itself shows its own pixels, still red, although a back buffer is attached.
  ASSERT_EQ(primary->Flip(primary, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(5, 5), 255, 0, 0));
  // An override surface is shown whatever the flip names.
  auto* front = dynamic_cast<IDirectDrawFrontSurfaceImp7*>(primary);
  ASSERT_NE(front, nullptr);
  front->setOverrideSurface(back);
  ASSERT_EQ(primary->Flip(primary, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(5, 5), 0, 0, 255));
  // Clearing the override gives the choice back to the surface named by the flip.
  front->setOverrideSurface(nullptr);
  ASSERT_EQ(primary->Flip(primary, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(5, 5), 255, 0, 0));
  primary->Release();
}

// The shell slows down while the picture stands still: a flip counts as a change only when the
// shown pixels differ from the last flip's, or the frame was drawn through the 3D device.
TEST_F(DirectDraw, FlipsCountOnlyPicturesThatChanged) {
  ASSERT_EQ(dd->SetDisplayMode(64, 64, 16, 0, 0), 0);
  IDirectDrawSurface7* primary = Primary();
  Fill(primary, 0x7C00);
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  // The counter runs on from whatever happened before, so the checks compare against this value
  // and not against fixed numbers.
  const unsigned long first = shownPictureChanges();
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  // Writing the same colour again goes through a lock but changes no pixel. The count must
  // therefore follow the contents and not the fact that the surface was locked.
  Fill(primary, 0x7C00);
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  EXPECT_EQ(shownPictureChanges(), first);
  DDSURFACEDESC2 d = Desc(0, 0, 0, 0);
  ASSERT_EQ(primary->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), 0);
  // The very last pixel, row 63 and column 63, so a comparison that stops short of the end would
  // miss the change.
  reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d.lpSurface) + 63 * d.lPitch)[63] = 0x001F;
  primary->Unlock(nullptr);
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  EXPECT_EQ(shownPictureChanges(), first + 1);
  // Drawing on the stage counts by itself: the primary's pixels are the same as at the last flip,
  // yet the count rises.
  gStage->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 0, 0);
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  EXPECT_EQ(shownPictureChanges(), first + 2);
  primary->Release();
}

TEST_F(DirectDraw, FlipAfterASceneOnlyPresents) {
  ASSERT_EQ(dd->SetDisplayMode(64, 64, 16, 0, 0), 0);
  IDirectDrawSurface7* primary = Primary();
  Fill(primary, 0x7C00);
  gStage->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 0, 0);  // blue straight onto the stage
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  // The flip left the stage as it was drawn. Had it copied the primary over it, red would show.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(3, 3), 0, 0, 255));
  // The flip also clears the mark, which is why the next flip shows the primary again.
  EXPECT_FALSE(gStage->mFrameDrawn);
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(3, 3), 255, 0, 0));
  // A scene marks the frame as drawn even with nothing in it. The flip below therefore keeps the
  // old red on the stage although the primary is blue by then.
  gStage->BeginScene();
  gStage->EndScene();
  Fill(primary, 0x001F);
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(3, 3), 255, 0, 0));
  // The next flip draws the surface again, with the pixels changed since its upload.
  ASSERT_EQ(primary->Flip(nullptr, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(3, 3), 0, 0, 255));
  primary->Release();
}

}  // namespace
