// The generated country shields, read back from the data folder the build wrote: one per country
// of "db\country.csv", four frames in the shield palette, drawn as the message boxes draw them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GeneratedDataFolder.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/Bitmap.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/imagebase.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/Shields.h"
#include "tools/datagen/World.h"

namespace {

class ShieldsTest : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    std::string error;
    ASSERT_TRUE(CCountryDB::Init(error)) << error;
  }
  void TearDown() override {
    CCountryDB::ResetAttributes();
    InGeneratedDataFolder::TearDown();
  }
};

std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

TEST_F(ShieldsTest, EveryCountryOfTheTableHasAShieldInItsColour) {
  CPalette* palette = CPalette::FindPalette("shield palette.bmp");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetColour(0)[1], 255);  // the transparent green
  EXPECT_EQ(palette->GetColour(0)[0] + palette->GetColour(0)[2], 0);
  EXPECT_EQ(palette->GetColour(1)[0] + palette->GetColour(1)[1] + palette->GetColour(1)[2], 0);

  const auto countries = datagen::ShieldCountries();
  // Every country of the world and the rebels.
  ASSERT_EQ(countries.size(), datagen::GeneratedWorld().Countries().size() + 1);
  EXPECT_EQ(countries.back().tag, "REB");
  for (size_t c = 0; c < countries.size(); ++c) {
    const int id = CCountryDB::TagToID(countries[c].tag.c_str());
    ASSERT_GT(id, 0) << countries[c].tag;
    SCOPED_TRACE(countries[c].tag);
    // The name the boxes ask for loads as a real picture, not the dummy.
    const char* name = CVXCountry::GetShieldName(id);
    CSprite sprite(name);
    EXPECT_STREQ(sprite.GetFileName(), name);
    sprite.SetTotalFrames(4);
    EXPECT_EQ(sprite.GetWidth(), datagen::kShieldWidth);
    EXPECT_EQ(sprite.GetHeight(), datagen::kShieldHeight);

    CBitmap bitmap(name);
    ASSERT_EQ(bitmap.GetWidth(), 4 * datagen::kShieldWidth);
    ASSERT_EQ(bitmap.GetBitsPerPixel(), 8);
    // The normal frame's fill is the colour the game gives the country, exactly.
    const int fill = bitmap.Lock(datagen::kShieldWidth / 2, datagen::kShieldHeight * 3 / 4)[0];
    const uint32_t rgb = CVXCountry::GetCountryColor(id);
    const uint8_t* colour = palette->GetColour(fill);
    EXPECT_EQ(colour[0] | colour[1] << 8 | colour[2] << 16, static_cast<int>(rgb));
    // Four different lights at the same spot; the corners at the point stay transparent.
    for (int frame = 1; frame < 4; ++frame)
      EXPECT_NE(bitmap.Lock(frame * datagen::kShieldWidth + datagen::kShieldWidth / 2,
                            datagen::kShieldHeight * 3 / 4)[0],
                fill)
          << frame;
    EXPECT_EQ(bitmap.Lock(0, datagen::kShieldHeight - 1)[0], 0);
    EXPECT_NE(bitmap.Lock(0, 0)[0], 0);  // the outline reaches the top-left corner
    // Flat shields are smaller as RLE8.
    std::ifstream in(Slashed(name), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes[30], 1);
  }
}

// The message boxes' use: a frame of the shield drawn at the box's corner, nothing beside the
// frame. An 8-bit image keeps the palette indexes, so the fill shows which frame was drawn.
TEST_F(ShieldsTest, ShieldDrawsOverAnImageAsTheBoxesDrawIt) {
  CPalette* palette = CPalette::FindPalette("shield palette.bmp");
  ASSERT_NE(palette, nullptr);
  const int ger = CCountryDB::TagToID("GER");
  const auto countries = datagen::ShieldCountries();
  int row = 0;
  while (row < static_cast<int>(countries.size()) && countries[row].tag != "GER") ++row;
  const int cx = 12 + datagen::kShieldWidth / 2, cy = 14 + datagen::kShieldHeight * 3 / 4;
  for (int frame : {0, 3}) {
    CImage image(80, 80, 8);
    image.Fill8Bit(200);
    CSprite sprite(CVXCountry::GetShieldName(ger));
    sprite.SetTotalFrames(4);
    sprite.SetFrame(frame);
    sprite.SetLocalPalette(palette);
    sprite.SetDestinationImage(&image);
    sprite.DrawAt(12, 14);
    auto at = [&](int x, int y) { return image.Lock()[y * image.GetPitch() + x]; };
    if (frame == 0)
      EXPECT_EQ(at(cx, cy), datagen::ShieldFillIndex(row));
    else
      EXPECT_NE(at(cx, cy), datagen::ShieldFillIndex(row));
    EXPECT_NE(at(cx, cy), 200) << frame;
    EXPECT_NE(at(12, 14), 200) << frame;
    EXPECT_EQ(at(11, 14), 200) << frame;
    EXPECT_EQ(at(12 + datagen::kShieldWidth, 14), 200) << frame;  // one frame only
    EXPECT_EQ(at(cx, 14 + datagen::kShieldHeight), 200) << frame;
  }
}

class ShieldBytes : public DataFolderTest {};

TEST_F(ShieldBytes, TwoRunsWriteTheSameBytes) {
  std::string error;
  ASSERT_TRUE(datagen::WriteShields(".", error)) << error;
  const std::string shield = ReadFile("gfx/map/shields/shield_ENG.bmp");
  const std::string palette = ReadFile("gfx/palette/shield palette.bmp");
  ASSERT_FALSE(shield.empty());
  ASSERT_TRUE(datagen::WriteShields(".", error)) << error;
  EXPECT_EQ(ReadFile("gfx/map/shields/shield_ENG.bmp"), shield);
  EXPECT_EQ(ReadFile("gfx/palette/shield palette.bmp"), palette);
}

}  // namespace
