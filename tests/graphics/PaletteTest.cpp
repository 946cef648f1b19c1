// Palettes: the three kinds of file, the 16-bit tables in both screen formats, the named colours,
// the database by name, and 8-bit pictures drawn through a palette's brightness modes.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

#include "core/Debug.h"
#include "graphics/Palette.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/graphics/BmpFiles.h"

namespace {

class PaletteTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CVideo::_RGBFormat = 0;
  }
  void TearDown() override {
    CVideo::_RGBFormat = 0;
    DataFolderTest::TearDown();
  }
  // An ".act" of entry i = (i, 255 - i, i / 2) with the given first entries.
  static void WriteAct(const std::string& name, std::initializer_list<std::array<int, 3>> first) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
      bytes += static_cast<char>(i);
      bytes += static_cast<char>(255 - i);
      bytes += static_cast<char>(i / 2);
    }
    int i = 0;
    for (const auto& c : first) {
      for (int k = 0; k < 3; ++k) bytes[i * 3 + k] = static_cast<char>(c[k]);
      ++i;
    }
    WriteFile("gfx/palette/" + name, bytes);
  }
  // A unique name per test, as the database lives for the whole run.
  static std::string Name(const char* base) {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + base;
  }
};

TEST_F(PaletteTest, ActTablesInBothFormats) {
  const std::string name = Name(".act");
  WriteAct(name, {{0, 0, 0}, {255, 255, 255}, {200, 100, 0}});
  CVideo::_RGBFormat = 1;
  CPalette* palette = CPalette::FindPalette(name.c_str());
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->Table32(CPalette::kNormal)[1], 0x7FFF7FFFu);
  EXPECT_EQ(palette->Table32(CPalette::kHalf)[1], 0x3DEF3DEFu);
  EXPECT_EQ(palette->Table32(CPalette::kOneAndHalf)[1], 0x7FFF7FFFu);
  CVideo::_RGBFormat = 0;
  CPalette::RecalcPalettes();
  EXPECT_EQ(palette->Table32(CPalette::kOneAndHalf)[2], 0xFCA0FCA0u);
  EXPECT_EQ(palette->Table16(CPalette::kNormal)[2], CVideo::TrueToHigh(200, 100, 0));
  EXPECT_EQ(palette->Table16(7)[2], CVideo::TrueToHigh(200, 100, 0));
  // Tables made while the format is unknown are black until the next recalculation.
  CVideo::_RGBFormat = 2;
  CPalette::RecalcPalettes();
  EXPECT_EQ(palette->Table16(CPalette::kNormal)[2], 0);
}

TEST_F(PaletteTest, BmpPalettesByNameWithoutCaseOrExtension) {
  const std::string name = Name("");
  WriteFile("gfx/palette/" + name + ".bmp", bmptest::Bmp(1, 1, 8, 0, std::string(4, '\0')));
  CPalette* plain = CPalette::FindPalette(name.c_str());
  // Entry i of the test pictures is blue i, green 255 - i, red i / 2.
  EXPECT_EQ(plain->GetColour(10)[0], 5);
  EXPECT_EQ(plain->GetColour(10)[1], 245);
  EXPECT_EQ(plain->GetColour(10)[2], 10);
  const std::string file = name + " flag.bmp";
  WriteFile("gfx/palette/" + file, bmptest::Bmp(1, 1, 8, 0, std::string(4, '\0')));
  CPalette* flag = CPalette::FindPalette(file.c_str());
  std::string upper = file;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(CPalette::FindPalette(upper.c_str()), flag);
  EXPECT_NE(flag, plain);
}

TEST_F(PaletteTest, AMissingPicturePaletteStopsTheGameWithItsMessage) {
  const std::string name = Name(".bmp");
  try {
    CPalette::FindPalette(name.c_str());
    FAIL() << "a missing picture palette must stop the program";
  } catch (const CReleaseAssertion& e) {
    EXPECT_EQ(std::string(e.what()), "Palette 'gfx\\palette\\" + name + "' not found!");
  }
  // A .pal file is no palette the game reads: it loads nothing and does not stop.
  const std::string act = Name(".act");
  WriteAct(act, {{1, 2, 3}});
  CPalette* palette = CPalette::FindPalette(act.c_str());
  EXPECT_EQ(palette->Load(Name(".PAL").c_str()), 0);
}

TEST_F(PaletteTest, NamedAndClosestColours) {
  const std::string name = Name(".act");
  WriteAct(name, {{9, 9, 9}, {0, 0, 0}, {0, 0, 0}, {250, 250, 250}, {255, 0, 0}});
  CPalette* palette = CPalette::FindPalette(name.c_str());
  EXPECT_EQ(palette->GetColor("black"), 1);  // the first of two blacks
  EXPECT_EQ(palette->GetColor("WHITE"), palette->FindClosestColor(255, 255, 255));
  EXPECT_EQ(palette->GetColor("red"), 4);
  EXPECT_EQ(palette->GetColor("transparent"), 0);
  EXPECT_EQ(palette->GetColor("mauve"), 0);
  // Index 0 is never chosen, even for its own colour.
  EXPECT_NE(palette->FindClosestColor(9, 9, 9), 0);
  palette->Reverse();
  EXPECT_EQ(palette->GetColour(4)[2], 255);
}

TEST_F(PaletteTest, ImagesDrawThroughThePaletteModes) {
  const std::string name = Name(".act");
  WriteAct(name, {{0, 0, 0}, {0, 0, 0}, {200, 100, 40}});
  CPalette* palette = CPalette::FindPalette(name.c_str());
  CImage picture(2, 2, 8);
  picture.Fill8Bit(2);
  picture.SetPalette(palette);
  CImage dest(2, 2, 16);
  const int modes[] = {CPalette::kNormal, CPalette::kHalf, CPalette::kOneAndHalf};
  const uint16_t want[] = {CVideo::TrueToHigh(200, 100, 40), CVideo::TrueToHigh(100, 50, 20),
                           CVideo::TrueToHigh(255, 150, 60)};
  for (int i = 0; i < 3; ++i) {
    picture.SetPaletteMode(modes[i]);
    dest.Fill16Bit(0);
    picture.Draw(0, 0, nullptr, &dest, nullptr);
    EXPECT_EQ(dest.GetPixel16(1, 1), want[i]) << "mode " << modes[i];
  }
}

}  // namespace
