// The generated skin pictures and interface palettes: each loads at the layout's size in its own
// palette, and two runs write the same bytes; the pictures the game draws its own texts over
// carry no placeholder label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

#include "graphics/Bitmap.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/SkinPictures.h"

namespace {

class SkinPicturesTest : public DataFolderTest {};

std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

TEST_F(SkinPicturesTest, EveryPictureLoadsAtItsSize) {
  std::string error;
  ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
  for (const datagen::SkinPicture& p : datagen::SkinPictureManifest()) {
    SCOPED_TRACE(p.name);
    CBitmap bitmap(p.name);
    EXPECT_EQ(bitmap.GetWidth(), p.width);
    EXPECT_EQ(bitmap.GetHeight(), p.height);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 8);
    EXPECT_EQ(ReadFile(Slashed(p.name))[30], 1);  // flat pictures are smaller as RLE8
  }
  uint8_t table[1024];
  for (const char* palette :
       {"gfx\\palette\\blob.bmp", "gfx\\palette\\cred_backgroundpic_palette.bmp"})
    EXPECT_EQ(CBitmap::LoadPalette(palette, table), 256) << palette;
  const std::string first = ReadFile("gfx/skins/default/sidebar_A.bmp");
  ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
  EXPECT_EQ(ReadFile("gfx/skins/default/sidebar_A.bmp"), first);
}

// The colours of a loaded 8-bit picture in a rectangle, and whether each row is one colour.
struct Looked {
  std::set<uint8_t> colours;
  bool flatRows = true;
};
Looked Look(const char* name, int left, int top, int right, int bottom) {
  CBitmap bitmap(name);
  Looked looked;
  const uint8_t* pixels = bitmap.Lock();
  if (pixels == nullptr) return looked;
  for (int y = top; y < std::min(bottom, bitmap.GetHeight()); ++y) {
    const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * bitmap.GetPitch();
    for (int x = left; x < std::min(right, bitmap.GetWidth()); ++x) {
      looked.colours.insert(row[x]);
      looked.flatRows = looked.flatRows && row[x] == row[left];
    }
  }
  return looked;
}

using GeneratedPictures = InGeneratedDataFolder;

TEST_F(GeneratedPictures, TheBarsPlateAndPanelsHoldNoPlaceholderLabel) {
  // Inside the outline: the body's colour only (the search panel also has its entry slot).
  for (const datagen::SkinPicture& p : datagen::SkinPictureManifest()) {
    if (std::string(p.name).find("load_") != std::string::npos) continue;  // "Loading" is text
    EXPECT_EQ(Look(p.name, 1, 1, p.width - 1, p.height - 1).colours.size(), 1u) << p.name;
  }
  EXPECT_EQ(Look("gfx\\interface\\searchpanel.bmp", 1, 1, 599, 63).colours.size(), 2u);
  // The pages that print their own headings over their backgrounds: a ramp of flat rows.
  for (const char* page :
       {"gfx\\interface\\frontend\\bg_frontend.bmp", "gfx\\interface\\frontend\\bg_tutorial.bmp",
        "gfx\\interface\\frontend\\bg_skaldnet.bmp"})
    EXPECT_TRUE(Look(page, 0, 0, 1024, 768).flatRows) << page;
  // The version line, black at the top right of every page, stands on a light band.
  uint8_t palette[1024];
  for (const char* page :
       {"gfx\\interface\\frontend\\bg_start.bmp", "gfx\\interface\\frontend\\bg_frontend.bmp",
        "gfx\\interface\\frontend\\bg_tutorial.bmp"}) {
    ASSERT_EQ(CBitmap::LoadPalette(page, palette), 256) << page;
    for (uint8_t index : Look(page, 700, 0, 1024, 17).colours) {
      const uint8_t* bgr = palette + 4 * index;
      EXPECT_GE(0.11 * bgr[0] + 0.59 * bgr[1] + 0.3 * bgr[2], 120) << page;
    }
  }
}

// The minimap at (8, 664) and its frame end before the zoom buttons at x 230 and the map-mode
// buttons at y 744; the day band is twice its width.
TEST_F(GeneratedPictures, TheMinimapFitsBetweenTheButtons) {
  CBitmap minimap("gfx\\interface\\minimap.bmp");
  CBitmap frame("gfx\\interface\\minimap_overlay.bmp");
  CBitmap band("gfx\\interface\\minimap_day.bmp");
  EXPECT_LE(8 + minimap.GetWidth(), 230);
  EXPECT_LE(664 + minimap.GetHeight(), 744);
  EXPECT_EQ(frame.GetWidth(), minimap.GetWidth());
  EXPECT_EQ(frame.GetHeight(), minimap.GetHeight());
  EXPECT_EQ(band.GetWidth(), 2 * minimap.GetWidth());
  EXPECT_EQ(band.GetHeight(), minimap.GetHeight());
}

}  // namespace
