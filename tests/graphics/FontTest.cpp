// Bitmap fonts: glyph coding, widths and line counts under the markup rules, the printer's
// colours, clipping and shadows, texts that end inside a code, and a golden rendering.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/graphics/FontFixture.h"
#include "tools/datagen/Fonts.h"

namespace {

// A heap copy of exactly the text's bytes, so reading past its end is caught.
std::unique_ptr<char[]> Exact(const std::string& text) {
  auto copy = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  return copy;
}

TEST(CharRLETest, MeasuresAndCodesCells) {
  // 20 x 2 cells, pitch 20.
  uint8_t cell[40];
  std::memset(cell, 255, sizeof cell);
  CCharRLE empty;
  empty.Init(20, 20, 2, cell);
  EXPECT_EQ(empty._Width, 1);
  EXPECT_EQ(empty._pData, nullptr);

  cell[20] = 3;  // only column 0 (second row)
  CCharRLE one;
  one.Init(20, 20, 2, cell);
  EXPECT_EQ(one._Width, 1);
  ASSERT_EQ(one._Size, 2);
  EXPECT_EQ(one._pData[0], 0x00);  // row 0: one transparent pixel
  EXPECT_EQ(one._pData[1], 0x03);  // row 1: ink 3
}

TEST(CharRLETest, RunsStopAtSixteenAndAtHighValues) {
  uint8_t cell[20];
  std::memset(cell, 1, 20);
  cell[19] = 0;     // width 20 (0 counts), last pixel transparent
  cell[17] = 0x25;  // a value of 16 or more: low four bits, a run of its own
  CCharRLE g;
  g.Init(20, 20, 1, cell);
  EXPECT_EQ(g._Width, 20);
  ASSERT_EQ(g._Size, 5);
  EXPECT_EQ(g._pData[0], 0xF1);  // 16 of ink 1
  EXPECT_EQ(g._pData[1], 0x01);  // the 17th
  EXPECT_EQ(g._pData[2], 0x05);  // 0x25 alone
  EXPECT_EQ(g._pData[3], 0x01);
  EXPECT_EQ(g._pData[4], 0x00);  // the transparent last pixel
}

struct LengthCase {
  std::string text;
  int width;
};

class LengthTest : public FontTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthTest, CountsUnderTheMarkupRules) {
  const auto text = Exact(GetParam().text);
  EXPECT_EQ(font.Length(text.get()), GetParam().width) << GetParam().text;
}

const int a = 2, b = 3, c = 4, d = 1;
INSTANTIATE_TEST_SUITE_P(
    Texts, LengthTest,
    ::testing::Values(LengthCase{"", 0}, LengthCase{"ab", a + b}, LengthCase{"a b", a + 2 + b},
                      LengthCase{"a\xA0"
                                 "b",
                                 a + 2 + b},
                      LengthCase{"50% off", 1 + ('5' % 4) + 1 + ('0' % 4) + 1 + ('f' % 4)},
                      LengthCase{"\xA7Rabc\xA7\xA7"
                                 "d",
                                 a + b + c + d},
                      LengthCase{"%007x", 1 + 'x' % 4}, LengthCase{"a\\nb", a + b},
                      LengthCase{"a\\%b", a + 1 + '%' % 4 + b}, LengthCase{"a\r\nb", a + b},
                      LengthCase{"\x01", 12},  // no glyph: the cell width
                      // Codes cut by the end of the text.
                      LengthCase{"ab%", a + b}, LengthCase{"ab%0", a + b},
                      LengthCase{"ab%00", a + b}, LengthCase{"ab\xA7", a + b},
                      LengthCase{"ab\xA7R", a + b}, LengthCase{"ab\\", a + b}));

struct BreakCase {
  std::string text;
  int maxWidth;
  int lines;
};

class LineBreakTest : public FontTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreakTest, CountsGreedyLines) {
  const auto text = Exact(GetParam().text);
  EXPECT_EQ(font.GetLineBreaks(text.get(), GetParam().maxWidth), GetParam().lines)
      << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakTest,
    ::testing::Values(BreakCase{"hello", 300, 1}, BreakCase{"", 300, 0},
                      BreakCase{"hello ", 300, 0},
                      // "aaaa" of 2 each in 5 pixels: broken between characters.
                      BreakCase{"aaaa", 5, 2}, BreakCase{"aaaaaaaa", 5, 4},
                      // Equal still fits.
                      BreakCase{"aa", 4, 1},
                      // "ab cd": the second word moves to a new line whole.
                      BreakCase{"ab cd", 8, 2}, BreakCase{"ab cd", 14, 1},
                      BreakCase{"ab\ncd", 300, 2}, BreakCase{"ab\\ncd", 300, 2},
                      BreakCase{"ab\n", 300, 1}, BreakCase{"%007ab", 300, 1},
                      // A code after the last space is no word: the last line adds nothing.
                      BreakCase{"ab %", 300, 0}, BreakCase{"ab \xA7", 300, 0}));

TEST_F(FontTest, PrintsColourCodes) {
  CImage image(64, 8, 16);
  const uint16_t call = CVideo::TrueToHigh(10, 20, 30);
  const auto text = Exact(
      "\xA7Rabc\xA7\xA7"
      "d");
  const int end = font.Print(text.get(), 1, 2, &image, call);
  EXPECT_EQ(end, 1 + a + b + c + d);
  const uint16_t red = CVideo::TrueToHigh(240, 0, 0);
  EXPECT_EQ(image.GetPixel16(1, 2), red);                  // a
  EXPECT_EQ(image.GetPixel16(1 + a + b + c - 1, 4), red);  // last column of c
  EXPECT_EQ(image.GetPixel16(1 + a + b + c, 2), call);     // d
  EXPECT_EQ(image.GetPixel16(0, 2), CVideo::TransparentColour());

  CImage second(64, 8, 16);
  const auto code = Exact("%007x");
  font.Print(code.get(), 0, 0, &second, call);
  EXPECT_EQ(second.GetPixel16(0, 0), CVideo::TrueToHigh(224, 0, 0));
}

TEST_F(FontTest, DrawsThePercentSignOfAPercentWithASpace) {
  CImage image(64, 8, 16);
  const auto text = Exact("50% off");
  const int end = font.Print(text.get(), 0, 0, &image, 0x1234);
  int all = 0;
  for (char ch : std::string("50%")) all += W(static_cast<unsigned char>(ch));
  all += 2;
  for (char ch : std::string("off")) all += W(static_cast<unsigned char>(ch));
  EXPECT_EQ(end, all);
  EXPECT_EQ(image.GetPixel16(W('5') + W('0'), 0), 0x1234);  // the "%" glyph
}

TEST_F(FontTest, StopsAtTheEndOfTextInsideACode) {
  CImage image(64, 8, 16);
  for (const char* t : {"ab%", "ab%0", "ab%00", "ab\xA7", "ab\xA7Q", "ab\\"}) {
    const auto text = Exact(t);
    EXPECT_EQ(font.Print(text.get(), 0, 0, &image, 1), a + b) << t;
  }
  EXPECT_EQ(font.Print(nullptr, 5, 0, &image, 1), 0);
}

TEST_F(FontTest, ClipsWholeGlyphsButAdvances) {
  CImage image(64, 8, 16);
  CRect clip(0, 0, a + 1, 8);  // "a" fits, "b" would cross the right edge
  const auto text = Exact("ab");
  EXPECT_EQ(font.Print(text.get(), 0, 0, &image, 7, &clip), a + b);
  EXPECT_EQ(image.GetPixel16(0, 0), 7);
  EXPECT_EQ(image.GetPixel16(a, 0), CVideo::TransparentColour());
}

TEST_F(FontTest, LineBreaksAndShadows) {
  CImage image(16, 16, 16);
  const auto text = Exact("d\\nd");
  font.PrintDrop(text.get(), 0, 0, &image, 9);
  EXPECT_EQ(image.GetPixel16(0, 0), 9);
  EXPECT_EQ(image.GetPixel16(0, 2), 9);        // the glyph stays over the shadow of the row above
  EXPECT_EQ(image.GetPixel16(1, 1), 0);        // shadow one right, one down
  EXPECT_EQ(image.GetPixel16(1, 3), 0);        // shadow below the glyph box
  EXPECT_EQ(image.GetPixel16(0, kHeight), 9);  // the second line
  // A shadow at the image's edge stays inside it.
  CImage tiny(1, 1, 16);
  font.PrintDrop(text.get(), 0, 0, &tiny, 9);
}

TEST_F(FontTest, EightBitDestinationGetsTheRunValue) {
  CImage image(8, 4, 8);
  const auto text = Exact("d");
  font.Print(text.get(), 0, 0, &image, 0xFFFF);
  EXPECT_EQ(*image.Lock(0, 0), 1);
  image.Unlock();
}

TEST_F(FontTest, CentredAndRightAligned) {
  CImage image(64, 8, 16);
  const auto text = Exact("abc");  // 9 wide
  EXPECT_EQ(font.PrintCenter(text.get(), 20, 0, &image, 1), 20 - 9 / 2 + 9);
  EXPECT_EQ(font.PrintRight(text.get(), 20, 0, &image, 1), 20);
  EXPECT_EQ(font.PrintCenter(nullptr, 20, 0, &image, 1), 0);
}

TEST_F(FontTest, RegistryAndMissingFont) {
  ASSERT_NE(gpFontDB, nullptr);
  EXPECT_EQ(gpFontDB->GetFont("GFX\\FONTS\\BLOCK.BMP"), &font);
  EXPECT_EQ(gpFontDB->GetFont("gfx\\fonts\\none.bmp"), nullptr);
  CFont missing;
  try {
    missing.Init("gfx\\fonts\\none.bmp", 14);
    FAIL() << "a missing font must stop the program";
  } catch (const CReleaseAssertion& e) {
    EXPECT_STREQ(e.what(), "didnt find FONT : gfx\\fonts\\none.bmp\n");
  }
  // A file that is no 8-bit strip loads nothing, and the debug text log says so.
  WriteFile("gfx/fonts/bad.bmp", "not a picture");
  CFont bad;
  EXPECT_EQ(bad.Init("gfx\\fonts\\bad.bmp", 14), 0);
  CloseLogs();
  EXPECT_NE(ReadFile(UserFile("savedebug.txt")).find("bitmap error gfx\\fonts\\bad.bmp."),
            std::string::npos);
}

TEST_F(FontTest, ShortStripLeavesLaterCharactersEmpty) {
  WriteFile("gfx/fonts/short.bmp", bmptest::Bmp(4, 6, 8, 0, std::string(24, '\1')));
  CFont shortFont;
  ASSERT_EQ(shortFont.Init("gfx\\fonts\\short.bmp", 3), 1);
  EXPECT_TRUE(shortFont.HasGlyph('!'));
  EXPECT_TRUE(shortFont.HasGlyph('"'));
  EXPECT_FALSE(shortFont.HasGlyph('#'));
  EXPECT_EQ(shortFont.Advance(' '), 0);  // 4 / 6
}

// The generated small font prints a short text exactly as recorded.
TEST_F(FontTest, GoldenRendering) {
  std::string error;
  ASSERT_TRUE(datagen::WriteFonts(".", error)) << error;
  CFont small;
  ASSERT_EQ(small.Init("gfx\\fonts\\eurostilecond14.bmp", 14), 1);
  const char* text = "Veltara 2: 50% \xA7Rred\xA7\xA7!";
  CImage image(small.Length(text) + 2, 16, 16);
  small.PrintDrop(text, 0, 1, &image, CVideo::TrueToHigh(255, 255, 255));
  std::string art;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const uint16_t p = image.GetPixel16(x, y);
      art += p == CVideo::TransparentColour() ? '.' : p == 0 ? ':' : p == 0xFFFF ? '#' : 'r';
    }
    art += '\n';
  }
  std::ifstream in(VELTARA_TEST_SOURCE_DIR "/golden_text.txt");
  const std::string golden((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(art, golden) << art;
}

}  // namespace

namespace {

// Start-up loads the seven fonts of the generated folder and registers them by file name.
TEST_F(FontTest, StartUpLoadsTheSevenFonts) {
  std::string error;
  ASSERT_TRUE(datagen::WriteFonts(".", error)) << error;
  InitFonts();
  const CFont* fonts[7] = {&SmallFont, &BoldFont, &LargeFont,    &TinyFont,
                           &Font20,    &Font18,   &ExtraTinyFont};
  for (int i = 0; i < 7; ++i) {
    const datagen::FontStrip& strip = datagen::kFontStrips[i];
    EXPECT_EQ(fonts[i]->GetHeight(), strip.height) << strip.name;
    EXPECT_EQ(gpFontDB->GetFont(strip.name), fonts[i]) << strip.name;
    EXPECT_GT(fonts[i]->Length("Veltara"), 0) << strip.name;
  }
}

TEST_F(FontTest, StartUpStopsOnAStripThatIsNoFontAndNamesIt) {
  std::string error;
  ASSERT_TRUE(datagen::WriteFonts(".", error)) << error;
  const struct {
    const char* what;
    void (*spoil)(const char* path);
  } cases[] = {
      {"no picture", [](const char* path) { WriteFile(path, "not a picture"); }},
      {"a 24-bit picture",
       [](const char* path) { WriteFile(path, bmptest::Bmp(4, 4, 24, 0, std::string(48, '\1'))); }},
      {"a folder",
       [](const char* path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(datagen::WriteFonts(".", error)) << error;
    std::filesystem::remove_all("gfx/fonts/eurostilecond18bold.bmp");
    ASSERT_TRUE(datagen::WriteFonts(".", error)) << error;
    c.spoil("gfx/fonts/eurostilecond18bold.bmp");
    try {
      InitFonts();
      ADD_FAILURE() << c.what << " was taken for a font";
    } catch (const CReleaseAssertion& e) {
      const std::string expected = std::string(c.what) == "a folder"
                                       ? "didnt find FONT : gfx\\fonts\\eurostilecond18bold.bmp\n"
                                       : "bitmap error gfx\\fonts\\eurostilecond18bold.bmp.";
      EXPECT_EQ(e.what(), expected) << c.what;
    }
    std::filesystem::remove_all("gfx/fonts/eurostilecond18bold.bmp");
  }
}

}  // namespace
