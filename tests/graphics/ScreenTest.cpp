// The display device over the real DirectDraw emulation and OpenGL (SDL's off-screen driver):
// the mode is set, a back buffer copied to the screen, the cursor drawn over it and the frame
// flipped; what OpenGL shows is read back.
#include <gtest/gtest.h>

#include <cstring>

#include "WindowsCompat/WindowMessages.h"
#include "graphics/DirectDraw.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "tests/DirectXCompat/GLTestSupport.h"

namespace {

Windows::POINT gMouse{0, 0};
Windows::BOOL Mouse(Windows::POINT* point) {
  *point = gMouse;
  return 1;
}

class ScreenTest : public gltest::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    CVideo::_RGBFormat = 0;
    CDirectDraw::_pCursorPos = &Mouse;
  }
  void TearDown() override {
    device.ShutDown();
    CDirectDraw::_pCursorPos = &Windows::GetCursorPos;
    GLFixture::TearDown();
  }
  CDirectDraw device;
};

TEST_F(ScreenTest, BackBufferAndCursorReachTheScreen) {
  ASSERT_EQ(device.CreateObject(), 1);
  // The display mode is set, the cooperative level stays the window's.
  CDirectDraw::_LaunchWindowed = true;
  ASSERT_EQ(device.SetMode(1024, 768, 16, true), 1);
  CDirectDraw::_LaunchWindowed = false;
  EXPECT_EQ(device._ScreenWidth, 1024);
  EXPECT_EQ(device._ScreenHeight, 768);
  EXPECT_GT(device.GetNumOfVideoModes(), 0);

  CImage back(1024, 768, 16);
  back.Fill16Bit(CVideo::TrueToHigh(0, 0, 255));
  back.SetLineColor(CVideo::TrueToHigh(255, 0, 0));
  for (int y = 300; y < 310; ++y) back.DrawLine16(CPoint{300, y}, CPoint{400, y});
  uint8_t* screen = device.LockSurface(device._pPrimary);
  ASSERT_NE(screen, nullptr);
  Windows::DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  device._pPrimary->GetSurfaceDesc(&desc);
  ASSERT_EQ(desc.dwWidth, 1024u);
  ASSERT_EQ(desc.dwHeight, 768u);
  for (int y = 0; y < 768; ++y) std::memcpy(screen + y * desc.lPitch, back.Lock(0, y), 1024 * 2);
  back.Unlock();
  device.UnlockSurface(device._pPrimary);

  CImage cursor(16, 16, 16);
  cursor.Fill16Bit(CVideo::TrueToHigh(255, 255, 255));
  cursor.SetPixel16(0, 0, CVideo::TransparentColour());
  CImage saved(32, 32, 16);
  device.Flip();
  gMouse = {100, 100};
  device.BlitCursor(&cursor, &saved, true);
  ASSERT_EQ(device.Flip(), 0);

  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(50, 50), 0, 0, 255));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(350, 305), 255, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(108, 108), 255, 255, 255));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(100, 100), 0, 0, 255));  // the key pixel
  EXPECT_EQ(saved.GetPixel16(5, 5), CVideo::TrueToHigh(0, 0, 255));
}

}  // namespace
