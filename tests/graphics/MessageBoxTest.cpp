// The simple message box: its sizes, the text painted into its image, closing by Return, by a
// click on OK and by its countdown, and its place in the interface's windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/Interface.h"
#include "graphics/MessageBox.h"
#include "graphics/NiceMsgBoxBase.h"
#include "graphics/OKButton.h"
#include "tests/graphics/BoxFixture.h"
#include "tools/datagen/SkinPictures.h"

using namespace inputtest;

namespace {

class MessageBoxTest : public BoxTest {
 protected:
  // Whether a row of the window's image holds a pixel of the colour.
  static bool RowHolds(CWindow& window, int y, uint16_t colour) {
    for (int x = 0; x < window.GetWidth(); ++x)
      if (window.GetImage()->GetPixel16(x, y) == colour) return true;
    return false;
  }
};

TEST_F(MessageBoxTest, SizesFollowTheText) {
  // Block font: 3 pixels a line.
  struct Case {
    const char* title;
    const char* text;
    int width, height;
  };
  const std::string wide(200, 'c');
  for (const Case& c : {Case{nullptr, "", 64, 64},
                        // (lines + 1) x 3 + 80 high, 364 wide, both down to whole tiles.
                        Case{nullptr, "ab", 352, 80}, Case{"Title", "", 352, 80},
                        Case{nullptr, wide.c_str(), 352, 80}}) {
    auto box = c.title ? std::make_unique<CMessageBox>(c.title, c.text, 666)
                       : std::make_unique<CMessageBox>(c.text, 666);
    EXPECT_EQ(box->GetWidth(), c.width) << c.text;
    EXPECT_EQ(box->GetHeight(), c.height) << c.text;
  }
  // Many lines: 100 lines of 3 pixels.
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "ab\n";
  CMessageBox tall(lines.c_str(), 666);
  EXPECT_EQ(tall.GetHeight(), (101 * 3 + 80) / 16 * 16);
}

TEST_F(MessageBoxTest, TextIsPaintedOnceIntoTheImage) {
  CMessageBox box("ab", 666);
  // The first line: the list's top (0 + 3) plus the line height and 10.
  EXPECT_TRUE(RowHolds(box, 16, CVideo::TrueToHigh(224, 224, 224)));
  // The text of a long wrapped message survives whole: the last of 50 lines is there too.
  std::string text;
  for (int i = 0; i < 50; ++i) text += "dd\n";
  CMessageBox tall(text.c_str(), 666);
  EXPECT_TRUE(RowHolds(tall, 16 + 49 * 3, CVideo::TrueToHigh(224, 224, 224)));
}

TEST_F(MessageBoxTest, ClosesAfterItsSecondsAndNotBefore) {
  CMessageBox box("ab", 4);
  Ticks(279);
  EXPECT_NE(box.Update(Tick().get()), 1);
  Ticks(1);
  EXPECT_EQ(box.Update(Tick().get()), 1);
}

TEST_F(MessageBoxTest, ReturnClosesAtOnce) {
  CMessageBox box("ab", 666);
  EXPECT_EQ(box.Update(Key(13).get()), 1);
}

TEST_F(MessageBoxTest, OKButtonSitsAtTheBottomMiddleAndAClickCloses) {
  auto* box = new CMessageBox("ab", 666);
  box->Draw(DRAW_NORMAL);
  CVXOKButton* ok = box->GetOKButton();
  EXPECT_EQ(ok->GetX(), box->GetX() + box->GetWidth() / 2 - ok->GetWidth() / 2);
  EXPECT_EQ(ok->GetY(), box->GetY() + box->GetHeight() - ok->GetHeight() - 8);
  const int x = ok->GetX() + ok->GetWidth() / 2, y = ok->GetY() + ok->GetHeight() / 2;
  CInput::_ClippedPos.x = x;
  CInput::_ClippedPos.y = y;
  box->Update(Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
  EXPECT_EQ(box->Update(Mouse(_CVXEVT_MOUSELBUP_, x, y).get()), 1);
  delete box;
}

TEST_F(MessageBoxTest, EmptyBoxHasItsSizeInSmallTilesAndWaits) {
  CPoint at{40, 60};
  CMessageBox box(CPoint{100, 50}, &at);
  EXPECT_EQ(box.GetWidth(), 96);
  EXPECT_EQ(box.GetHeight(), 48);
  EXPECT_EQ(box.GetTileSize(), 8);
  EXPECT_EQ(box.GetX(), 40);
  Ticks(665 * 70);
  EXPECT_NE(box.Update(Tick().get()), 1);
  Ticks(70);
  EXPECT_EQ(box.Update(Tick().get()), 1);
}

TEST_F(MessageBoxTest, BoxesEnterTheInterfaceAndLeaveIt) {
  std::string error;
  ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
  auto ui = std::make_unique<CInterface>();
  gpInterface = ui.get();
  const int before = CWindow::GetCount();
  auto* simple = new CMessageBox("ab", 666);
  EXPECT_EQ(CWindow::GetCount(), before + 1);
  auto* formatted = new CNiceMsgBoxBase(0);
  formatted->Init();
  EXPECT_TRUE(ui->FindWindowA(simple));
  EXPECT_TRUE(ui->FindWindowA(formatted));
  // Deleted by its owner, a formatted box leaves the interface's windows.
  delete formatted;
  EXPECT_FALSE(ui->FindWindowA(formatted));
  // Closed with Return, the simple box is deleted by the interface's window list.
  EXPECT_EQ(ui->GetWindowList().Update(Key(13).get()), 3);
  EXPECT_FALSE(ui->FindWindowA(simple));
  EXPECT_EQ(CWindow::GetCount(), before);
  gpInterface = nullptr;
}

// Shut-down deletes the interface while boxes are still open: each box leaves the list that is
// deleting it without pulling the list apart.
TEST_F(MessageBoxTest, TheInterfaceDeletesBoxesStillOpenAtShutDown) {
  std::string error;
  ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
  gpInterface = new CInterface;
  new CMessageBox("ab", 666);
  (new CNiceMsgBoxBase(0))->Init();
  new CMessageBox("cd", 666);
  EXPECT_EQ(gpInterface->GetWindowList().GetSize(), 3);
  delete gpInterface;  // as shut-down does, the global still set
  gpInterface = nullptr;
}

}  // namespace
