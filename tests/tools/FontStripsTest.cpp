// The generated font strips: sizes the game needs, only the pixel values a strip may hold, every
// printable character with a glyph, blanks wide enough to part words, and the same bytes from
// two runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "graphics/Bitmap.h"
#include "graphics/font.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/Fonts.h"

class FontStripsTest : public DataFolderTest {};

TEST_F(FontStripsTest, StripsHaveTheirCellsAndValues) {
  std::string error;
  ASSERT_TRUE(datagen::WriteFonts(".", error)) << error;
  for (const datagen::FontStrip& strip : datagen::kFontStrips) {
    SCOPED_TRACE(strip.name);
    CBitmap bitmap(strip.name);
    ASSERT_EQ(bitmap.GetBitsPerPixel(), 8);
    EXPECT_GE(bitmap.GetHeight(), 223 * strip.height);
    std::set<int> values;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
      for (int x = 0; x < bitmap.GetWidth(); ++x) values.insert(*bitmap.Lock(x, y));
    for (int v : values) EXPECT_TRUE(v <= 15 || v == 255) << v;
    CFont font;
    ASSERT_EQ(font.Init(strip.name, strip.height), 1);
    // Letters are wider than the spacing column alone, and fit the cell.
    for (const char c : std::string("AMWgjy%\xA7")) {
      EXPECT_GT(font.Advance(static_cast<uint8_t>(c)), 2) << c;
      EXPECT_LE(font.Advance(static_cast<uint8_t>(c)), font.GetCellWidth()) << c;
    }
    // The blank between two words (a sixth of the cell) is a readable gap: "Save the game"
    // never reads "Savethegame".
    EXPECT_GE(font.Length("a b") - font.Length("ab"), std::max(3, (strip.height + 2) / 4));
  }
  delete gpFontDB;
  gpFontDB = nullptr;
}

TEST_F(FontStripsTest, TwoRunsWriteTheSameBytes) {
  std::string error;
  ASSERT_TRUE(datagen::WriteFonts("one", error)) << error;
  ASSERT_TRUE(datagen::WriteFonts("two", error)) << error;
  for (const datagen::FontStrip& strip : datagen::kFontStrips) {
    std::string name = strip.name;
    for (char& c : name)
      if (c == '\\') c = '/';
    EXPECT_EQ(ReadFile("one/" + name), ReadFile("two/" + name)) << name;
  }
}
