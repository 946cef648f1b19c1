// The video layer: colour conversion, screenshots of every width, the mode list, and a frame
// presented through the real DirectDraw emulation (SDL's off-screen driver) with its cursor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WindowsCompat/WindowMessages.h"
#include "graphics/DirectDraw.h"
#include "graphics/GraphicsInstall.h"
#include "graphics/LoadPicture.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "session/StartUp.h"
#include "session/WorldLinks.h"
#include "tests/DirectXCompat/GLTestSupport.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/graphics/BmpFiles.h"

namespace {

// Reads in binary mode so that no byte is translated, since the tests compare exact sizes and
// offsets. A file that cannot be opened gives an empty string, which the size assertion then
// catches.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Joins four bytes with the lowest first, as BMP headers store them: 36 00 00 00 in hex gives 54.
// Each char goes through uint8_t so that a byte of 0x80 or more is not sign-extended, and the last
// is widened to uint32_t before the shift so that it cannot reach the sign bit of an int.
uint32_t Get32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
         static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

class VideoFileTest : public DataFolderTest {
 protected:
  // The back buffer and the pixel format are statics of CVideo, so whatever a test leaves in them
  // would carry over into the next one. Tests that make no back buffer pass through as well,
  // because deleting null does nothing.
  void TearDown() override {
    delete CVideo::pBackBuffer;
    CVideo::pBackBuffer = nullptr;
    CVideo::_RGBFormat = 0;
    DataFolderTest::TearDown();
  }
};

// Red 300 must count as 255 and not spill out of its field. Full green is 63 << 5 = 0x07E0 with
// six bits (format 0) and 31 << 5 = 0x03E0 with five (format 1). A format other than these two,
// here 2, gives 0 even for white.
TEST_F(VideoFileTest, TrueToHighClampsAndFollowsTheFormat) {
  CVideo::_RGBFormat = 0;
  EXPECT_EQ(CVideo::TrueToHigh(300, 255, 255), 0xFFFF);
  EXPECT_EQ(CVideo::TrueToHigh(0, 255, 0), 0x07E0);
  CVideo::_RGBFormat = 1;
  EXPECT_EQ(CVideo::TrueToHigh(300, 255, 255), 0x7FFF);
  EXPECT_EQ(CVideo::TrueToHigh(0, 255, 0), 0x03E0);
  CVideo::_RGBFormat = 2;
  EXPECT_EQ(CVideo::TrueToHigh(255, 255, 255), 0);
}

// One 16-bit pixel and the three bytes it must become in the file. A channel is widened by a left
// shift with zeros below: five full bits give 31 << 3 = 0xF8, six give 63 << 2 = 0xFC.
struct ShotCase {
  int format;
  int width;
  uint16_t pixel;
  uint8_t blue, green, red;
};

class ScreenShot : public VideoFileTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ScreenShot, EveryWidthGivesAValidPaddedFile) {
  const ShotCase& c = GetParam();
  CVideo::_RGBFormat = c.format;
  CVideo::pBackBuffer = new CImage(c.width, 2, 16);
  CVideo::pBackBuffer->Fill16Bit(0);
  CVideo::pBackBuffer->SetPixel16(0, 1, c.pixel);  // the bottom row comes first in the file
  // Occupies number 1, so the first save must take 0 and the second must step over both to 2.
  WriteFile(UserFile("ScreenSave1.bmp"), "x");
  ASSERT_TRUE(CVideo::SaveScreen());
  // The gap is filled first.
  const std::string file = ReadAll(UserFile("ScreenSave0.bmp"));
  // Rows are padded to a multiple of four bytes: width 5 needs 15 and takes 16, width 7 needs 21
  // and takes 24.
  const int row = (c.width * 3 + 3) & ~3;
  // The 54 bytes are the 14-byte file header and the 40-byte info header. This has to be an
  // assertion, because the checks below index into the string.
  ASSERT_EQ(file.size(), static_cast<size_t>(54 + row * 2));
  EXPECT_EQ(file.substr(0, 2), "BM");
  // The offsets are those of the BMP headers: 2 holds the file size, 10 the start of the pixels,
  // 18 the width and 38 the horizontal pixels per metre.
  EXPECT_EQ(Get32(file, 2), file.size());
  EXPECT_EQ(Get32(file, 10), 54u);
  EXPECT_EQ(Get32(file, 18), static_cast<uint32_t>(c.width));
  EXPECT_EQ(Get32(file, 38), 2834u);
  EXPECT_EQ(static_cast<uint8_t>(file[54]), c.blue);
  EXPECT_EQ(static_cast<uint8_t>(file[55]), c.green);
  EXPECT_EQ(static_cast<uint8_t>(file[56]), c.red);
  // The file reads back as a picture of the same size.
  CBitmap back("ScreenSave0.bmp");
  EXPECT_EQ(back.GetWidth(), c.width);
  EXPECT_EQ(back.GetHeight(), 2);
  ASSERT_TRUE(CVideo::SaveScreen());
  EXPECT_TRUE(std::filesystem::exists(UserFile("ScreenSave2.bmp")));
}

// Widths 4, 5 and 7 need 0, 1 and 3 bytes of padding. The pure red pixel shows a swap of red and
// blue, which the two white ones would hide.
INSTANTIATE_TEST_SUITE_P(Formats, ScreenShot,
                         ::testing::Values(ShotCase{0, 4, 0xFFFF, 0xF8, 0xFC, 0xF8},
                                           ShotCase{1, 5, 0x7FFF, 0xF8, 0xF8, 0xF8},
                                           ShotCase{0, 7, 0xF800, 0, 0, 0xF8}));

// Depth decides before area: 1024 x 768 at 16 bits sorts ahead of the much smaller 320 x 200 at 32
// bits.
TEST(VideoModes, CompareOrdersByDepthThenArea) {
  const ModeStruct small16{640, 480, 16}, big16{1024, 768, 16}, small32{320, 200, 32};
  EXPECT_EQ(CVideo::compare(&small16, &big16), -1);
  EXPECT_EQ(CVideo::compare(&big16, &small32), -1);
  EXPECT_EQ(CVideo::compare(&small32, &small16), 1);
  EXPECT_EQ(CVideo::compare(&big16, &big16), 0);
}

// The pointer position that Mouse reports; a test moves the pointer by assigning to it.
Windows::POINT gMouse{0, 0};
Windows::BOOL Mouse(Windows::POINT* point) {
  *point = gMouse;
  return 1;
}

class VideoScreenTest : public gltest::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    // Replaces the system's cursor query, so the drawn cursor does not depend on where the real
    // mouse is. TearDown puts the system function back.
    CDirectDraw::_pCursorPos = &Mouse;
    CDirectDraw::_LaunchWindowed = true;
    folder =
        std::filesystem::temp_directory_path() / ("veltara-video-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The video layer goes before the base fixture is torn down, and the statics are put back for
    // the tests that follow.
    CVideo::ShutDown();
    CVideo::_RGBFormat = 0;
    isActive = 0;
    CDirectDraw::_LaunchWindowed = false;
    CDirectDraw::_pCursorPos = &Windows::GetCursorPos;
    std::filesystem::remove_all(folder);
    GLFixture::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(VideoScreenTest, SetModeUpdateAndCursorReachTheScreen) {
  // Without an initialised video layer SetMode has to refuse and leave no back buffer behind.
  CVideo::Initialized = false;
  EXPECT_FALSE(CVideo::SetMode(1024, 768, 16, 0));
  EXPECT_EQ(CVideo::pBackBuffer, nullptr);

  ASSERT_TRUE(CVideo::CreateVideo(0));
  ASSERT_GT(CVideo::NumOfModes, 0);
  // Comparing neighbours is enough to show that the whole list is sorted; equal modes may stand
  // side by side.
  for (int i = 1; i < CVideo::NumOfModes; ++i)
    EXPECT_LE(CVideo::compare(&CVideo::VideoModes[i - 1], &CVideo::VideoModes[i]), 0);
  // The index is corrected through the pointer: -5 becomes 0, and 100000 becomes the last mode.
  int index = -5;
  ModeStruct* first = CVideo::VideoModeList(&index, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(index, 0);
  index = 100000;
  CVideo::VideoModeList(&index, 0);
  EXPECT_EQ(index, CVideo::NumOfModes - 1);

  ASSERT_TRUE(CVideo::SetMode(1024, 768, 16, 0));
  ASSERT_NE(CVideo::pBackBuffer, nullptr);
  EXPECT_EQ(CVideo::GetBackBufferWidth(), 1024);
  EXPECT_EQ(CVideo::GetBackBufferByteDepth(), 2);
  // Uses the pitch and not 1024 x 2, since a row in memory may be longer than its pixels.
  EXPECT_EQ(CVideo::GetBackBufferMemSize(), CVideo::GetBackBufferPitch() * 768);
  ASSERT_EQ(CVideo::pFrontBuffer->GetImageType(), kImageScreen);
  // The emulated primary names no masks: the game draws the 1-5-5-5 pixels it shows.
  ASSERT_EQ(CVideo::_RGBFormat, 1);

  // A cursor file: 8 x 8 white with a transparent corner.
  std::string pixels;
  // Eight pixels of three bytes make rows of 24, already a multiple of four, so no padding is
  // added.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool key = x == 0 && y == 7;  // the top-left pixel (rows are bottom-up)
      // The explicit length 3 matters: the key colour begins with a zero byte, at which a string
      // built from the bare literal would end.
      pixels += key ? std::string("\x00\xFF\x00", 3) : std::string("\xFF\xFF\xFF", 3);
    }
  const std::string cursorFile = (folder / "cursor.bmp").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // RegisterCursor reads the file.
  std::ofstream(cursorFile, std::ios::binary) << bmptest::Bmp(8, 8, 24, 0, pixels, 0);
  EXPECT_EQ(CVideo::RegisterCursor(cursorFile.c_str()), 1);
  EXPECT_EQ(CVideo::Cursors, 2);
  ASSERT_NE(CVideo::Cursor[0], nullptr);
  EXPECT_EQ(CVideo::RegisterCursor(cursorFile.c_str()), 2);
  CVideo::SetCursor(1);

  CVideo::pBackBuffer->Fill16Bit(CVideo::TrueToHigh(0, 0, 255));
  CVideo::pBackBuffer->SetLineColor(CVideo::TrueToHigh(255, 0, 0));
  for (int y = 300; y < 310; ++y) CVideo::pBackBuffer->DrawLine16(CPoint{300, y}, CPoint{400, y});
  gMouse = {100, 100};

  // Inactive: nothing is presented.
  isActive = 0;
  // An arbitrary rectangle as a marker: it must come through Update unchanged while the game is
  // inactive.
  CVideo::FrontClipper = CRect(1, 2, 3, 4);
  CVideo::Update();
  EXPECT_EQ(CVideo::FrontClipper, CRect(1, 2, 3, 4));

  isActive = 1;
  // The device draws the cursor from the second frame on, after its first flip.
  CVideo::Update();
  CVideo::Update();
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(50, 50), 0, 0, 255));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(350, 305), 255, 0, 0));
  // With the pointer at 100,100 the 8 x 8 cursor covers 100 to 107 both ways, so 104,104 lies
  // inside it.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(104, 104), 255, 255, 255));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(100, 100), 0, 0, 255));  // the key pixel

  // Without a valid cursor slot the frame has no cursor.
  CVideo::SetCursor(0);
  CVideo::pBackBuffer->Fill16Bit(CVideo::TrueToHigh(0, 255, 255));
  CVideo::Update();
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(104, 104), 0, 255, 255));
  // Grey tells the layouts apart: read as 5-6-5 it would show dark blue.
  CVideo::pBackBuffer->Fill16Bit(CVideo::TrueToHigh(128, 128, 128));
  CVideo::Update();
  // Grey 128 is 16 in each five-bit channel, 0x4210 in all. Read as 5-6-5 that would be red 8 of
  // 31, green 16 of 63 and blue 16 of 31.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(104, 104), 128, 128, 128));

  CVideo::RemoveCursors();
  EXPECT_EQ(CVideo::Cursors, 0);
  EXPECT_EQ(CVideo::Cursor[1], nullptr);
}

// Start-up makes the video layer through the session's entry; a game's mode later rebuilds the
// buffers of the same video object; shut-down releases it.
TEST_F(VideoScreenTest, StartUpEntriesMakeRebuildAndReleaseTheVideoLayer) {
  const CWorldLinks savedSession = gWorldLinks;
  // Starts from empty links, so that a link found below can have come from InstallGraphicsLinks
  // alone. The saved session is put back at the end.
  gWorldLinks = CWorldLinks{};
  InstallGraphicsLinks();
  ASSERT_NE(gWorldLinks.InitVideo, nullptr);
  ASSERT_NE(gWorldLinks.ShutDownVideo, nullptr);
  ASSERT_NE(gWorldLinks.Present, nullptr);
  EXPECT_EQ(gWorldLinks.InitFonts, &InitFontsStep);
  EXPECT_EQ(gWorldLinks.ShutDownFonts, &ShutDownFontsStep);
  EXPECT_EQ(gWorldLinks.ShowLoadPicture, &ShowLoadPicture);
  EXPECT_EQ(gWorldLinks.DropLoadPicture, &DropLoadPicture);

  ASSERT_TRUE(gWorldLinks.InitVideo(1024, 768));
  // Kept to show that the second InitVideo changes the size of the buffers but keeps the same
  // object.
  CVideo* const made = gpVideo;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(CVideo::GetBackBufferWidth(), 1024);
  ASSERT_TRUE(gWorldLinks.InitVideo(800, 600));
  EXPECT_EQ(gpVideo, made);
  EXPECT_EQ(CVideo::GetBackBufferWidth(), 800);
  EXPECT_EQ(CVideo::GetBackBufferHeight(), 600);

  gWorldLinks.ShutDownVideo();
  EXPECT_EQ(gpVideo, nullptr);
  EXPECT_EQ(CVideo::pBackBuffer, nullptr);
  gWorldLinks = savedSession;
}

}  // namespace
