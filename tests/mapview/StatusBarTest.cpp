// The unit counters' status bar: filled widths by value, the border, the colour tables and the
// drawing through "statusbar.act".
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Palette.h"
#include "mapview/GameMapBase.h"
#include "mapview/MapViewInstall.h"
#include "mapview/StatusBar.h"
#include "tests/graphics/WidgetFixture.h"
#include "tools/datagen/VideoPictures.h"

namespace {

class StatusBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A bar drawn on its own is clipped to the map window: the whole screen here, whatever an
    // earlier test left.
    CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
    std::string error;
    ASSERT_TRUE(datagen::WriteVideoPictures(".", error)) << error;
    CVXStatusBar::InitColors();
    ASSERT_NE(CVXStatusBar::_pPalette, nullptr);
  }
  // One row of the bar's indexes.
  static std::string Row(CVXStatusBar& bar, int y, uint8_t colour, uint8_t black) {
    std::string s;
    CImage* image = bar.GetImage();
    const uint8_t* row = image->Lock() + static_cast<size_t>(y) * image->GetPitch();
    image->Unlock();
    for (int x = 0; x < image->GetWidth(); ++x)
      s += row[x] == colour ? 'c' : (row[x] == 255 ? '.' : (row[x] == black ? 'k' : '?'));
    return s;
  }
};

struct BarCase {
  int value;
  int border;
  const char* row;  // a middle row: k black, c colour, . empty
};

TEST_F(StatusBarTest, FilledWidthByValue) {
  const BarCase cases[] = {
      {0, 1, "kcc...................k"},    // at least 2 columns
      {50, 1, "kccccccccc............k"},   // (23 - 4) x 50 / 100 = 9
      {100, 1, "kccccccccccccccccccc..k"},  // 19
      {150, 1, "kccccccccccccccccccc..k"},  // drawn as 100
      {-40, 1, "kcc...................k"},  {100, 0, "ccccccccccccccccccc...."},
      {100, 3, "kkkcccccccccccccccccckkk"},  // the fill stays inside a wide border
  };
  const uint8_t black = static_cast<uint8_t>(CVXStatusBar::_pPalette->FindClosestColor(0, 0, 0));
  const uint8_t colour = CVXStatusBar::DefaultColorIndex[STATUSBAR_RED];
  for (const BarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " border " << c.border);
    const int width = static_cast<int>(std::string(c.row).size());
    CVXStatusBar bar(width, 7, c.border);
    bar.ReDraw(c.value, STATUSBAR_RED);
    EXPECT_EQ(Row(bar, 3, colour, black), c.row);
    // The border rows keep the black fill.
    EXPECT_EQ(Row(bar, 0, colour, black), c.border ? std::string(width, 'k') : c.row);
    EXPECT_EQ(Row(bar, 6, colour, black), c.border ? std::string(width, 'k') : c.row);
  }
}

TEST_F(StatusBarTest, CountryColoursAndOutOfRangeIds) {
  CVXStatusBar bar(12, 4, 1);
  bar.ReDraw(100, 5);
  const uint8_t* row = bar.GetImage()->Lock() + bar.GetImage()->GetPitch();
  bar.GetImage()->Unlock();
  EXPECT_EQ(row[1], CVXStatusBar::CountryColorIndex[5]);
  for (int id : {-1, 186, 100000}) {
    bar.ReDraw(100, id);
    EXPECT_EQ(row[1], 255) << id;
  }
}

TEST_F(StatusBarTest, DrawsThroughItsPalette) {
  CVXStatusBar bar(20, 4, 1);
  bar.ReDraw(100, STATUSBAR_GREEN);
  bar.SetOrgin(0, 0);  // a map sprite centres its origin; the corner keeps the columns plain
  bar.DrawAt(10, 10);
  const uint16_t* table = CVXStatusBar::_pPalette->Table16(CPalette::kNormal);
  EXPECT_EQ(back->GetPixel16(12, 11), table[CVXStatusBar::DefaultColorIndex[STATUSBAR_GREEN]]);
  EXPECT_EQ(back->GetPixel16(28, 11), table[255]);
}

// The colour tables take the status bars' own palette.
TEST_F(StatusBarTest, TheColourTablesTakeTheStatusBarPalette) {
  CVXStatusBar::_pPalette = nullptr;
  CVXStatusBar::InitColors();
  EXPECT_EQ(CVXStatusBar::_pPalette, CPalette::FindPalette("statusbar.act"));
}

}  // namespace
