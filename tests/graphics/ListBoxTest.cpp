// The text list box: wrapping by table, the scroll bar and the view, the wheel, selection and
// hover, look-ups, shortened lines and the line colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Btn.h"
#include "graphics/ListBox.h"
#include "tests/graphics/RecordingSound.h"
#include "tests/graphics/WidgetFixture.h"

using namespace inputtest;

namespace {

class TextListBoxTest : public WidgetTest {
 protected:
  // A box at (10, 10), `width` wide, of `lines` visible lines, in the block font.
  std::unique_ptr<CListBox> Make(int width, int lines, const char* down = nullptr,
                                 const char* up = nullptr) {
    return std::make_unique<CListBox>(10, 10, width, lines, "", &font, &font, down, up, false);
  }
  static std::vector<std::string> Shown(const CListBox& box) {
    std::vector<std::string> lines;
    for (int i = 0; i < box.GetCount(); ++i) lines.push_back(box.GetShownText(i));
    return lines;
  }
  // Fills a box with n selectable lines of ids 100, 101, ...
  static void Fill(CListBox& box, int n) {
    for (int i = 0; i < n; ++i)
      box.AddString(("line" + std::to_string(i)).c_str(), 100 + i, true, NOID, nullptr);
  }
};

struct WrapCase {
  const char* text;
  const char* prefix;
  int width;
  std::vector<std::string> lines;
};

class TextListBoxWrapTest : public TextListBoxTest,
                            public ::testing::WithParamInterface<WrapCase> {};

// Widths in the block font: a 2, b 3, c 4, d 1, space 2.
TEST_P(TextListBoxWrapTest, WrapsIntoLines) {
  const WrapCase& c = GetParam();
  auto box = Make(c.width, 5);
  box->AddText(c.text, c.prefix, false);
  EXPECT_EQ(Shown(*box), c.lines);
  EXPECT_FALSE(box->IsHighlight());
  EXPECT_FALSE(box->IsCenteredLines());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextListBoxWrapTest,
    ::testing::Values(
        // An empty text with a prefix still gives one line of the prefix alone.
        WrapCase{"", "%777", 100, {"%777"}}, WrapCase{"", "", 100, {}},
        // The second word does not fit: the line ends before it.
        WrapCase{"aaaa aaaa", "", 10, {"aaaa ", "aaaa "}},
        // A word wider than the box is cut at the character that overflows.
        WrapCase{"cccc", "%777", 10, {"%777cc", "%777cc "}},
        WrapCase{"ab\\ncd", "", 100, {"ab", "cd "}}, WrapCase{"ab\ncd", "", 100, {"ab", "cd "}},
        // A colour code takes no width.
        WrapCase{"%123cc", "", 10, {"%123cc "}}));

TEST_F(TextListBoxTest, LongWordsAndLinesAreKeptWhole) {
  auto box = Make(100000, 5);
  const std::string word(5000, 'a');
  box->AddText((word + " " + word).c_str(), "%777", false);
  ASSERT_EQ(box->GetCount(), 1);
  EXPECT_EQ(std::string(box->GetShownText(0)), "%777" + word + " " + word + " ");
}

TEST_F(TextListBoxTest, ScrollBarAppearsAtOneLineMoreAndTheViewFollows) {
  auto box = Make(100, 5);
  Fill(*box, 5);
  EXPECT_FALSE(box->IsScrollBarShown());
  EXPECT_EQ(box->GetFirstShown(), 0);
  Fill(*box, 1);
  EXPECT_TRUE(box->IsScrollBarShown());
  EXPECT_EQ(box->GetFirstShown(), 1);
  Fill(*box, 2);
  EXPECT_EQ(box->GetFirstShown(), 3);

  box->AddText("ab", "", true);
  EXPECT_EQ(box->GetFirstShown(), 4);
  box->AddText("ab", "", false);
  EXPECT_EQ(box->GetFirstShown(), 0);
}

TEST_F(TextListBoxTest, WheelStaysWithinTheLines) {
  auto box = Make(100, 5, "gfx\\interface\\menu\\scrollbar_bottom.bmp",
                  "gfx\\interface\\menu\\scrollbar_top.bmp");
  Fill(*box, 8);
  ASSERT_EQ(box->GetFirstShown(), 3);
  const int x = 50, y = (box->GetTop() + box->GetBottom()) / 2;
  struct Step {
    int wheel;
    int first;
  };
  for (const Step& s : {Step{1, 2}, Step{5, 0}, Step{1, 0}, Step{-1, 1}, Step{-10, 3}}) {
    EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSEWHEEL_, x, y, s.wheel).get()), 3);
    EXPECT_EQ(box->GetFirstShown(), s.first) << "wheel " << s.wheel;
  }
  // Outside the text area the wheel is not the box's.
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSEWHEEL_, 5, y, 1).get()), 0);
  EXPECT_EQ(box->GetFirstShown(), 3);
}

TEST_F(TextListBoxTest, ScrollButtonsMoveOneLineWithinTheLimits) {
  auto box = Make(100, 5, "gfx\\interface\\menu\\scrollbar_bottom.bmp",
                  "gfx\\interface\\menu\\scrollbar_top.bmp");
  Fill(*box, 7);
  ASSERT_EQ(box->GetFirstShown(), 2);
  box->Update(Tick().get());  // places the parts
  CVXBtn* up = box->GetUpButton();
  CVXBtn* down = box->GetDownButton();
  auto click = [&](CVXBtn* b) {
    box->Update(Mouse(_CVXEVT_MOUSELBDOWN_, b->GetX() + 2, b->GetY() + 2).get());
    box->Update(Mouse(_CVXEVT_MOUSELBUP_, b->GetX() + 2, b->GetY() + 2).get());
  };
  click(down);
  EXPECT_EQ(box->GetFirstShown(), 2);
  for (int i = 0; i < 3; ++i) click(up);
  EXPECT_EQ(box->GetFirstShown(), 0);
  click(down);
  EXPECT_EQ(box->GetFirstShown(), 1);
}

TEST_F(TextListBoxTest, TrackPressAndKnobDragMoveTheView) {
  auto box = Make(100, 5, "gfx\\interface\\menu\\scrollbar_bottom.bmp",
                  "gfx\\interface\\menu\\scrollbar_top.bmp");
  Fill(*box, 20);
  box->Update(Tick().get());
  // Up button at y 16 (12 high), down button at 43: a track of 15 pixels for 15 positions, so
  // one pixel a line; the knob's place for line i is 22 + i.
  ASSERT_EQ(box->GetUpButton()->GetY(), 16);
  ASSERT_EQ(box->GetDownButton()->GetY(), 43);
  EXPECT_EQ(box->GetKnob()->GetY(), 22 + 15);

  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 113, 30).get()), 3);
  box->Update(Tick().get());
  EXPECT_EQ(box->GetFirstShown(), 8);
  box->Update(Mouse(_CVXEVT_MOUSELBUP_, 113, 30).get());
  ASSERT_EQ(box->GetKnob()->GetY(), 30);

  // Grabbed 2 pixels below its top and held higher up: the view follows, no higher than the
  // track's top allows.
  FakeInput::Hold(true);
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 115, 32).get()), 3);
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBHELD_, 115, 31).get()), 3);
  box->Update(Tick().get());
  EXPECT_EQ(box->GetFirstShown(), 7);
  box->Update(Mouse(_CVXEVT_MOUSELBHELD_, 115, 0).get());
  box->Update(Tick().get());
  EXPECT_EQ(box->GetFirstShown(), 6);
  FakeInput::Hold(false);
  box->Update(Mouse(_CVXEVT_MOUSELBUP_, 115, 0).get());
  box->Update(Tick().get());
  EXPECT_EQ(box->GetFirstShown(), 6);
  EXPECT_FALSE(box->GetKnob()->isDown());
}

TEST_F(TextListBoxTest, NothingSelectedAtFirst) {
  auto box = Make(100, 5);
  EXPECT_EQ(box->GetSelected(), -1);
  EXPECT_EQ(box->GetSelectedCVXID(), NOID);
  EXPECT_EQ(box->GetSelectedString(), nullptr);
  EXPECT_EQ(box->GetOverOriginalString(), nullptr);
  EXPECT_EQ(box->GetString(1), nullptr);
  box->SetId(1, 5);  // nothing to set
  EXPECT_EQ(box->GetCount(), 0);
}

TEST_F(TextListBoxTest, ClickSelectsASelectableLineAndHoverFollowsTheMouse) {
  RecordingSound sound;
  auto box = Make(100, 5);
  box->AddString("ab", 7, true, CVXID(3, 9), "ab whole");
  box->AddString("cd", 8, false, CVXID(3, 10), nullptr);
  box->AddString("bb", 9, true, CVXID(3, 11), nullptr);
  box->MoveTo(100, 200);  // the destination image lies here on the screen
  const int row2 = box->RowY(2) + 1 + 200, row1 = box->RowY(1) + 1 + 200;

  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBUP_, 150, row2).get()), 3);
  EXPECT_EQ(box->GetSelected(), 9);
  EXPECT_EQ(box->GetSelectedCVXID(), CVXID(3, 11));
  EXPECT_EQ(sound.plays.size(), 1u);
  EXPECT_FALSE(box->IsDoubleClicked());

  // A line that is not selectable is not taken.
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBUP_, 150, row1).get()), 0);
  EXPECT_EQ(box->GetSelected(), 9);
  // Outside the row's x range neither.
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBUP_, 100 + 5, row2 - 3 * 2).get()), 0);

  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBDOUBLECLICK_, 150, box->RowY(0) + 200).get()), 3);
  EXPECT_EQ(box->GetSelected(), 7);
  EXPECT_STREQ(box->GetSelectedString(), "ab whole");
  EXPECT_TRUE(box->IsDoubleClicked());

  CInput::_ClippedPos.x = 150;
  CInput::_ClippedPos.y = row1;
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSEMOVE_, 150, row1).get()), 0);
  EXPECT_EQ(box->GetHoveredLine(), 1);
  EXPECT_STREQ(box->GetOverOriginalString(), "cd");
  EXPECT_FALSE(box->IsDoubleClicked());
  CInput::_ClippedPos.y = 0;
  box->Update(Tick().get());
  EXPECT_EQ(box->GetHoveredLine(), -1);
}

TEST_F(TextListBoxTest, RemovingLinesKeepsTheSelectionOnItsLine) {
  auto box = Make(100, 5);
  box->AddString("a", 1, true, CVXID(4, 1), nullptr);
  box->AddString("b", 2, true, CVXID(4, 2), nullptr);
  box->AddString("c", 3, true, CVXID(4, 3), nullptr);
  box->Update(Mouse(_CVXEVT_MOUSELBUP_, 20, box->RowY(2) + 1).get());
  ASSERT_EQ(box->GetSelected(), 3);
  box->RemoveString(1);
  EXPECT_EQ(box->GetSelected(), 3);
  EXPECT_STREQ(box->GetString(1), "b");
  box->RemoveString(CVXID(4, 3));
  EXPECT_EQ(box->GetSelected(), -1);
  box->RemoveString(77);  // none: nothing happens
  EXPECT_EQ(box->GetCount(), 1);
  box->SetId(1, 55);
  box->RemoveString(55);
  EXPECT_EQ(box->GetCount(), 0);
  EXPECT_EQ(box->GetString(0), nullptr);
  box->AddString("again", 4, true, NOID, nullptr);
  EXPECT_STREQ(box->GetString(-3), "again");
}

TEST_F(TextListBoxTest, AddStringAndScaleCutsWithDots) {
  auto box = Make(40, 5);  // cut where the width reaches 10
  box->AddStringAndScale("aaaaaaaa", 3, CVXID(3, 4));
  box->AddStringAndScale("aa", 4, NOID);
  EXPECT_STREQ(box->GetShownText(0), "aaaa...");
  EXPECT_STREQ(box->GetString(1), "aaaaaaaa");
  EXPECT_STREQ(box->GetShownText(1), "aa");
  const std::string huge(4000, 'a');
  auto wide = Make(100000, 5);
  wide->AddStringAndScale(huge.c_str(), 1, NOID);
  EXPECT_EQ(std::string(wide->GetShownText(0)), huge);
}

TEST_F(TextListBoxTest, LinesShowTheirColours) {
  auto box = Make(100, 5);
  box->SetCenteredLines(false);
  box->AddString("a", 1, true, NOID, nullptr);
  box->AddString("a", 2, false, NOID, nullptr);
  box->AddString("%700a", 3, true, NOID, nullptr);
  box->Update(Mouse(_CVXEVT_MOUSELBUP_, 20, box->RowY(2) + 1).get());
  ASSERT_EQ(box->GetSelected(), 3);
  back->Clear();
  box->Draw(DRAW_NORMAL);
  EXPECT_EQ(back->GetPixel16(10, box->RowY(0)), CVideo::TrueToHigh(224, 160, 0));  // "%057"
  EXPECT_EQ(back->GetPixel16(10, box->RowY(1)), CVideo::TrueToHigh(96, 96, 96));   // "%333"
  // The selected line's own code gives way to "%777".
  EXPECT_EQ(back->GetPixel16(10, box->RowY(2)), CVideo::TrueToHigh(224, 224, 224));

  box->SetHighlight(false);
  back->Clear();
  box->Draw(DRAW_NORMAL);
  EXPECT_EQ(back->GetPixel16(10, box->RowY(0)), CVideo::TrueToHigh(96, 96, 96));
}

TEST_F(TextListBoxTest, CentredLinesStandOnTheImageMiddleWhenAsked) {
  auto box = Make(100, 5);
  box->AddString("c", 1, false, NOID, nullptr);  // 4 wide
  back->Clear();
  box->Draw(DRAW_NORMAL);
  EXPECT_NE(back->GetPixel16(60 - 2, box->RowY(0)), CVideo::TransparentColour());
  box->SetCenterOnImage(true);
  back->Clear();
  box->Draw(DRAW_NORMAL);
  EXPECT_EQ(back->GetPixel16(60 - 2, box->RowY(0)), CVideo::TransparentColour());
  EXPECT_NE(back->GetPixel16(320 - 2, box->RowY(0)), CVideo::TransparentColour());
}

TEST_F(TextListBoxTest, ShownScrollBarPaintsItsTrack) {
  auto box = Make(100, 5, "gfx\\interface\\menu\\scrollbar_bottom.bmp",
                  "gfx\\interface\\menu\\scrollbar_top.bmp");
  Fill(*box, 6);
  back->Clear();
  box->Draw(DRAW_NORMAL);
  CVXBtn* up = box->GetUpButton();
  const int x = up->GetX() + up->GetWidth() / 2;
  const int y = box->GetDownButton()->GetY() - 1;
  EXPECT_EQ(back->GetPixel16(x, y), CVideo::TrueToHigh(255, 255, 255));
  EXPECT_EQ(back->GetPixel16(x + 3, y), CVideo::TrueToHigh(35, 35, 35));
}

}  // namespace
