// The loading bar: the bottom strip saved and restored, the bar's place and height by screen
// width, the progress clamped, the text, and the session's entries.
#include <gtest/gtest.h>

#include "graphics/LoadingBar.h"
#include "graphics/ScoreBar.h"
#include "script/ScriptLinks.h"
#include "session/WorldLinks.h"
#include "tests/graphics/WidgetFixture.h"

namespace {

uint16_t Pattern(int x, int y) { return static_cast<uint16_t>((x * 7 + y * 131) | 0x0400); }

class LoadingBarTest : public WidgetTest {
 protected:
  void UseBackBuffer(int width, int height) {
    back = std::make_unique<CImage>(width, height, 16);
    CVideo::pBackBuffer = back.get();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) back->SetPixel16(x, y, Pattern(x, y));
  }
  // Pixels of the rows that differ from the pattern.
  int Changed(int top, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < back->GetWidth(); ++x) n += back->GetPixel16(x, y) != Pattern(x, y);
    return n;
  }
  // The ramp starts black and ends near its green; the pattern is never black.
  bool Filled(int x, int y) const { return back->GetPixel16(x, y) != Pattern(x, y); }
};

struct ScreenCase {
  int width, height;
  int barY, barRows;
};

TEST_F(LoadingBarTest, BarPlaceAndHeightByScreenWidth) {
  const ScreenCase cases[] = {{640, 480, 506, 3}, {1024, 768, 648, 4}, {1280, 1024, 810, 5}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.width);
    UseBackBuffer(c.width, c.height);
    {
      CLoadingBar bar(300);
      bar.InitUndo();
      bar.SetProgress(100);
      bar.Draw(DRAW_NORMAL);
      const int last = c.barY + c.barRows;  // height index: rows barY to barY + barRows
      if (last < c.height) {
        EXPECT_TRUE(Filled(c.width - 1, last));
        EXPECT_TRUE(Filled(c.width - 1, c.barY));
        EXPECT_EQ(back->GetPixel16(0, c.barY), 0);
        if (last + 1 < c.height) {
          EXPECT_EQ(back->GetPixel16(5, last + 1), Pattern(5, last + 1));
        }
      } else {
        // 506 lies below a 480-row screen: the bar is clipped away.
        EXPECT_EQ(Changed(0, c.height), 0);
      }
    }
    EXPECT_EQ(Changed(0, c.height), 0);
  }
}

TEST_F(LoadingBarTest, EachDrawStartsFromTheSavedStrip) {
  UseBackBuffer(1024, 768);
  auto bar = std::make_unique<CLoadingBar>(300);
  bar->InitUndo();
  EXPECT_EQ(bar->GetScoreBar()->GetWidth(), 1024u);
  bar->SetProgress(80);
  bar->SetText("abc");
  bar->Draw(DRAW_NORMAL);
  EXPECT_TRUE(Filled(700, 650));
  EXPECT_GT(Changed(730, 745), 0);  // the text around row 738
  // Scribbles over the strip and above it; the next draw takes the strip back.
  back->Fill16Bit(0x0F0F);
  bar->SetProgress(10);
  bar->SetText(nullptr);
  bar->Draw(DRAW_NORMAL);
  EXPECT_EQ(back->GetPixel16(700, 650), Pattern(700, 650));  // 80 % no longer shown
  EXPECT_TRUE(Filled(50, 650));
  EXPECT_EQ(Changed(730, 745), 0);
  EXPECT_EQ(back->GetPixel16(3, 517), 0x0F0F);  // above the strip: not the bar's
  EXPECT_EQ(back->GetPixel16(3, 518), Pattern(3, 518));
  // Deleting puts the strip back.
  bar.reset();
  EXPECT_EQ(Changed(518, 768), 0);
}

TEST_F(LoadingBarTest, ProgressClampedForTheFill) {
  const struct {
    int progress;
    bool leftFilled, rightFilled;
  } cases[] = {{150, true, true}, {-20, false, false}, {0, false, false}, {50, true, false}};
  UseBackBuffer(1024, 768);
  CLoadingBar bar(300);
  bar.InitUndo();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    bar.SetProgress(c.progress);
    bar.Draw(DRAW_NORMAL);
    EXPECT_EQ(Filled(100, 649), c.leftFilled);
    EXPECT_EQ(Filled(1023, 649), c.rightFilled);
  }
}

TEST_F(LoadingBarTest, ScreenLowerThanTheStrip) {
  UseBackBuffer(64, 40);
  {
    CLoadingBar bar(300);
    bar.InitUndo();
    bar.SetProgress(50);
    bar.SetText("ab");
    bar.Draw(DRAW_NORMAL);
    back->Fill16Bit(0);
  }
  EXPECT_EQ(Changed(0, 40), 0);
}

TEST_F(LoadingBarTest, SessionEntriesShowAndHide) {
  UseBackBuffer(1024, 768);
  CWorldLinks saved = gWorldLinks;
  gWorldLinks.ShowLoading = nullptr;
  gWorldLinks.HideLoading = nullptr;
  InstallLoadingBarLinks();
  ASSERT_NE(gWorldLinks.ShowLoading, nullptr);
  gWorldLinks.ShowLoading(40, "INIT_SOUND");
  EXPECT_TRUE(Filled(400, 649));
  EXPECT_FALSE(Filled(420, 649));
  gWorldLinks.ShowLoading(45, "INIT_SOUND");
  EXPECT_TRUE(Filled(455, 649));
  gWorldLinks.HideLoading();
  EXPECT_EQ(Changed(0, 768), 0);
  gWorldLinks = saved;
}

TEST_F(LoadingBarTest, EachCountryBlockMovesTheBarOnByOneUpTo95) {
  UseBackBuffer(1024, 768);
  const CWorldLinks saved = gWorldLinks;
  const CScriptLinks savedScript = gScriptLinks;
  gWorldLinks = CWorldLinks{};
  gScriptLinks = CScriptLinks{};
  InstallLoadingBarLinks();
  ASSERT_NE(gScriptLinks.StepLoadingBar, nullptr);
  gScriptLinks.StepLoadingBar();  // no bar shown: nothing to move
  EXPECT_EQ(Changed(0, 768), 0);
  gWorldLinks.ShowLoading(93, "INIT_SCENARIO");
  ASSERT_NE(gpLoadingBar, nullptr);
  for (int expected : {94, 95, 95}) {
    gScriptLinks.StepLoadingBar();
    EXPECT_EQ(gpLoadingBar->GetProgress(), expected);
  }
  gWorldLinks.HideLoading();
  gWorldLinks = saved;
  gScriptLinks = savedScript;
}

}  // namespace
