// The list box driven by synthetic input: layout, the view and its scrolling, the track, the
// knob, the wheel, selection, hover, word wrap and cut texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Btn.h"
#include "graphics/Interface.h"
#include "graphics/NewListBox.h"
#include "tests/graphics/FontFixture.h"
#include "tests/graphics/InputEvents.h"
#include "tools/datagen/ControlPictures.h"

using namespace inputtest;

namespace {

// A row of a fixed height that counts its draws.
class Row : public CNewListBoxEntry {
 public:
  Row(int height, int width) : _h(height), _w(width) {}
  int GetHeight() override { return _h; }
  int GetWidth() override { return _w; }
  int Draw(CVXDrawType) override {
    ++draws;
    return 0;
  }
  int _h, _w;
  int draws = 0;
};

class ListBoxTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteControlPictures(".", error)) << error;
    FakeInput::Install();
    FakeClock::Start();
    back = std::make_unique<CImage>(640, 480, 16);
    CVideo::pBackBuffer = back.get();
  }
  void TearDown() override {
    CVideo::pBackBuffer = nullptr;
    FakeClock::Stop();
    FakeInput::Remove();
    CSprite::ClearCache();
    FontTest::TearDown();
  }

  // A list at (10, 10), 100 x height, of `count` rows of `rowHeight`.
  std::unique_ptr<CNewListBox> MakeList(int height, int count, int rowHeight,
                                        std::vector<Row*>* rows = nullptr) {
    auto list = std::make_unique<CNewListBox>(100, height, LISTBOX_DEFAULT, 0);
    list->MoveTo(10, 10);
    for (int i = 0; i < count; ++i) {
      auto* row = new Row(rowHeight, 100);
      if (rows) rows->push_back(row);
      list->AddEntry(row);
    }
    list->ResetPos();
    return list;
  }

  int FirstIndex(CNewListBox& list) {
    int i = 0;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next(), ++i)
      if (*it == list.GetFirstShown()) return i;
    return -1;
  }

  std::unique_ptr<CImage> back;
};

TEST_F(ListBoxTest, ScrollBarStandsRightOfTheList) {
  auto list = MakeList(100, 10, 20);
  EXPECT_EQ(list->GetUpButton()->GetX(), 110);
  EXPECT_EQ(list->GetUpButton()->GetY(), 10);
  EXPECT_EQ(list->GetDownButton()->GetY(), 10 + 100 - 16);
  EXPECT_EQ(list->GetTrack()->x, 110 + 8 - 2);
  EXPECT_EQ(list->GetTrack()->y, 26);
  EXPECT_EQ(list->GetTrack()->height, 94 - 26);
  EXPECT_EQ(list->GetKnob()->GetY(), 26);
  EXPECT_FALSE(list->Within(110, 20));
  EXPECT_TRUE(list->Within(10, 10));
}

TEST_F(ListBoxTest, CutEntryIsNotHiddenAndIsDrawnWhole) {
  std::vector<Row*> rows;
  auto list = MakeList(50, 3, 20, &rows);
  EXPECT_FALSE(list->CanScrollDown());
  EXPECT_FALSE(list->CanScrollUp());
  list->Draw(DRAW_NORMAL);
  EXPECT_EQ(rows[2]->draws, 1);
  EXPECT_EQ(rows[2]->GetY(), 50);
  // No scroll bar: the track's column stays untouched.
  EXPECT_EQ(back->GetPixel16(list->GetTrack()->x - 3, 30), CVideo::TransparentColour());
  // The wheel and the buttons do nothing; a click still selects.
  list->Update(Mouse(_CVXEVT_MOUSEWHEEL_, 20, 20, -1).get());
  EXPECT_EQ(FirstIndex(*list), 0);
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBUP_, 20, 35).get()), 3);
  EXPECT_EQ(list->GetSelection(), rows[1]);
  EXPECT_TRUE(rows[1]->IsSelected());
}

TEST_F(ListBoxTest, ViewPositions) {
  auto list = MakeList(100, 10, 20);
  list->SetCurrentPos(0.0f);
  EXPECT_EQ(FirstIndex(*list), 0);
  list->SetCurrentPos(1.0f);
  EXPECT_EQ(FirstIndex(*list), 5);
  EXPECT_FLOAT_EQ(list->GetCurrentPos(), 1.0f);
  EXPECT_EQ(list->GetKnob()->GetY(), 26);  // SetCurrentPos does not move the knob
  list->ScrollDown();                      // at the bottom: realigned
  EXPECT_EQ(FirstIndex(*list), 5);
  EXPECT_EQ(list->GetKnob()->GetY(), 26 + 68 - 24);
  list->ResetPos();
  list->ScrollUp();
  EXPECT_EQ(FirstIndex(*list), 0);
  EXPECT_EQ(list->GetKnob()->GetY(), 26);
  EXPECT_EQ(list->GetTotalHeight(), 200);
  // Scrolled past the bottom, ForceAlign pulls the view up until it is filled.
  for (int i = 0; i < 9; ++i) list->ScrollDown();
  list->SetCurrentPos(1.0f);
  list->ScrollDown();
  EXPECT_EQ(FirstIndex(*list), 5);
}

TEST_F(ListBoxTest, TrackPagesAndStopsWhenTheViewStops) {
  auto list = MakeList(100, 10, 20);
  const int x = list->GetTrack()->x, below = list->GetKnob()->GetY() + 30;
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBUP_, x, below).get()), 0);
  EXPECT_EQ(FirstIndex(*list), 5);
  // At the bottom another page ends at once.
  list->Update(
      Mouse(_CVXEVT_MOUSELBUP_, x, list->GetTrack()->y + list->GetTrack()->height - 1).get());
  EXPECT_EQ(FirstIndex(*list), 5);
  list->Update(Mouse(_CVXEVT_MOUSELBUP_, x, list->GetTrack()->y).get());
  EXPECT_EQ(FirstIndex(*list), 0);

  // Entries without height would keep a page step from ending.
  auto flat = MakeList(100, 12, 20);
  for (int i = 0; i < 5; ++i) flat->AddEntry(new Row(0, 100));
  flat->SetCurrentPos(1.0f);
  flat->Update(
      Mouse(_CVXEVT_MOUSELBUP_, x, flat->GetTrack()->y + flat->GetTrack()->height - 1).get());
  SUCCEED();
}

TEST_F(ListBoxTest, KnobDragMovesTheView) {
  auto list = MakeList(100, 10, 20);
  FakeInput::Hold(true);
  CVXBtn* knob = list->GetKnob();
  const int kx = knob->GetX() + 4, ky = knob->GetY() + 4;
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBDOWN_, kx, ky).get()), 3);
  ASSERT_TRUE(knob->isDown());
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBHELD_, kx, ky + 22).get()), 3);
  EXPECT_EQ(knob->GetY(), 26 + 22);
  EXPECT_EQ(FirstIndex(*list), 2);  // half way: offset 50 lies in the third entry
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBHELD_, kx, ky + 500).get()), 3);
  EXPECT_EQ(FirstIndex(*list), 5);
  EXPECT_EQ(knob->GetY(), 26 + 44);
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBUP_, kx, ky + 500).get()), 3);
  EXPECT_TRUE(knob->isUp());
}

TEST_F(ListBoxTest, KnobDragWithoutRangeDoesNothing) {
  // Track 24 high, as tall as the knob.
  auto list = MakeList(56, 10, 20);
  ASSERT_EQ(list->GetTrack()->height, list->GetKnob()->GetHeight());
  FakeInput::Hold(true);
  CVXBtn* knob = list->GetKnob();
  const int kx = knob->GetX() + 4, ky = knob->GetY() + 4, before = knob->GetY();
  list->Update(Mouse(_CVXEVT_MOUSELBDOWN_, kx, ky).get());
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBHELD_, kx, ky + 10).get()), 3);
  EXPECT_EQ(knob->GetY(), before);
  EXPECT_EQ(FirstIndex(*list), 0);
}

TEST_F(ListBoxTest, WheelAndButtons) {
  auto list = MakeList(100, 10, 20);
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSEWHEEL_, 20, 20, -1).get()), 3);
  EXPECT_EQ(FirstIndex(*list), 1);
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSEWHEEL_, 20, 20, 1).get()), 3);
  EXPECT_EQ(FirstIndex(*list), 0);
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSEWHEEL_, 300, 20, -1).get()), 0);
  EXPECT_EQ(FirstIndex(*list), 0);
  CVXBtn* down = list->GetDownButton();
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBDOWN_, down->GetX() + 4, down->GetY() + 4).get()), 3);
  EXPECT_EQ(FirstIndex(*list), 1);
}

TEST_F(ListBoxTest, SelectionAndDeselectOnRelease) {
  std::vector<Row*> rows;
  auto list = MakeList(100, 10, 20, &rows);
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBUP_, 20, 15).get()), 3);
  EXPECT_EQ(list->GetSelection(), rows[0]);
  // Every release clears the selection first; y 30 is row 0's bottom and row 1's top edge,
  // inside neither.
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBUP_, 20, 30).get()), 0);
  EXPECT_EQ(list->GetSelection(), nullptr);
  EXPECT_EQ(list->Update(Mouse(_CVXEVT_MOUSELBUP_, 20, 31).get()), 3);
  EXPECT_EQ(list->GetSelection(), rows[1]);
  list->Update(Mouse(_CVXEVT_MOUSELBUP_, 400, 400).get());
  EXPECT_EQ(list->GetSelection(), nullptr);
  EXPECT_FALSE(rows[1]->IsSelected());
}

TEST_F(ListBoxTest, OneHighlightPerTick) {
  std::vector<Row*> a, b;
  auto first = MakeList(100, 3, 20, &a);
  auto second = MakeList(100, 3, 20, &b);
  FakeInput::MoveTo(20, 15);
  // The interface manager gives the permission once per frame tick.
  CInterface ui;
  gpInterface = &ui;
  ui.SetHoverFlag();
  first->Update(Tick().get());
  second->Update(Tick().get());
  EXPECT_TRUE(a[0]->IsHighlighted());
  EXPECT_FALSE(b[0]->IsHighlighted());
  gpInterface = nullptr;
}

TEST_F(ListBoxTest, WrapsTextIntoLines) {
  CNewListBox list(40, 100, LISTBOX_DEFAULT, 0);
  list._pFont = &font;
  list.AddText("ab cd\r\nab\n\nab", 7);
  // "ab " + "cd" fits 40; the breaks give no empty line.
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_STREQ(static_cast<CNewListBoxString*>(*list.Head())->GetFullText(), "ab cd");
  EXPECT_EQ(static_cast<CNewListBoxString*>(*list.Head())->_Colour, 7);
  // A word wider than the list stands alone; a line already started goes first. A word as long
  // as a chat message can be is kept whole.
  CNewListBox wide(10, 100, LISTBOX_DEFAULT, 0);
  wide._pFont = &font;
  const std::string longWord(5000, 'c');
  wide.AddText(("ab " + longWord + " d").c_str());
  ASSERT_EQ(wide.GetSize(), 3);
  auto it = wide.Head();
  EXPECT_STREQ(static_cast<CNewListBoxString*>(*it)->GetFullText(), "ab ");
  it = it.Next();
  EXPECT_EQ(std::string(static_cast<CNewListBoxString*>(*it)->GetFullText()), longWord + " ");
}

TEST_F(ListBoxTest, CutsTextsWithDots) {
  // "." is 3 wide ('.' % 4 + 1); room 20 - 9 = 11: "c" (4) x3 brings it below 1.
  CNewListBoxString cut(&font, "cccccccc", 20, 0, false, false);
  EXPECT_STREQ(cut.GetShownText(), "ccc...");
  CNewListBoxString fits(&font, "cc", 20, 0, false, false);
  EXPECT_STREQ(fits.GetShownText(), "cc");
  CNewListBoxString narrow(&font, "cccccccc", 9, 0, false, false);
  EXPECT_STREQ(narrow.GetShownText(), "...");
}

TEST_F(ListBoxTest, AppendedLogFollowsTheNewestLine) {
  CNewListBox log(100, 9, LISTBOX_DEFAULT, 10);  // three lines of 3 pixels show
  log._pFont = &font;
  for (int i = 0; i < 10; ++i) log.AppendText("ab");
  EXPECT_EQ(log.GetFirstShown(), *log.Head());
  log.AppendText("cd");
  EXPECT_EQ(log.GetSize(), 11);
  EXPECT_NE(log.GetFirstShown(), *log.Head());
  EXPECT_TRUE(log.CanScrollUp());
}

TEST_F(ListBoxTest, RemovingEntriesForgetsTheViewAndSelection) {
  std::vector<Row*> rows;
  auto list = MakeList(100, 10, 20, &rows);
  list->SetSelection(rows[0]);
  list->Remove(rows[0]);
  delete rows[0];
  EXPECT_EQ(list->GetSelection(), nullptr);
  EXPECT_EQ(list->GetFirstShown(), nullptr);
  list->Update(Tick().get());
  EXPECT_EQ(list->GetFirstShown(), rows[1]);
}

}  // namespace
