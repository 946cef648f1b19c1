// Windows: their sizes and placement, the composed frame, the copy through the S-buffer front to
// back, the shade colour, windows past the screen's edges, the cascade, clicks and dragging.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/SpriteList.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "tests/graphics/WindowFixture.h"

namespace {

using inputtest::FakeInput;
using Span = CSBuffer::Span;

std::vector<Span> Spans(int y) { return CWindow::_SBuffer.GetRow(y)->spans; }

// Draws the windows, front first, as the window pass does.
void Pass(std::initializer_list<CWindow*> frontFirst) {
  CWindow::ClearSBuffer();
  for (CWindow* window : frontFirst) window->Draw(DRAW_LAYER2);
}

TEST_F(WindowTest, SizesAreWholeTilesOfAtLeastThree) {
  struct Case {
    int w, h, key, width, height, tile;
  };
  const Case cases[] = {
      {10, 10, 16, 48, 48, 16}, {100, 70, 16, 96, 64, 16}, {20, 20, 7, 24, 24, 8},
      {20, 20, 8, 24, 24, 8},   {50, 33, 8, 48, 32, 8},    {10, 10, 5, 48, 48, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " key " << c.key);
    CPoint at{40, 40};
    CWindow window(&at, CPoint{c.w, c.h}, c.key);
    EXPECT_EQ(window.GetWidth(), c.width);
    EXPECT_EQ(window.GetHeight(), c.height);
    EXPECT_EQ(window.GetTileSize(), c.tile);
    ASSERT_NE(window.GetImage(), nullptr);
    EXPECT_EQ(window.GetImage()->GetWidth(), c.width);
    EXPECT_EQ(window.GetImage()->GetHeight(), c.height);
    EXPECT_EQ(CWindow::_pLastWindow, &window);
  }
  EXPECT_EQ(CWindow::_pLastWindow, nullptr);  // the last one is gone
}

TEST_F(WindowTest, TheFrameIsComposedFromTheTiles) {
  // The generator's tiles: body 160, a light outer line at the top and left edges and a dark
  // one at the bottom and right, dark inner lines two pixels in.
  for (int key : {16, 8, 7}) {
    SCOPED_TRACE(key);
    CPoint at{0, 40};
    CWindow window(&at, CPoint{80, 64}, key);
    const CImage* image = window.GetImage();
    const int w = window.GetWidth(), h = window.GetHeight();
    EXPECT_EQ(image->GetPixel16(0, 0), Dialogue(250));
    EXPECT_EQ(image->GetPixel16(w / 2, 0), Dialogue(250));
    EXPECT_EQ(image->GetPixel16(0, h / 2), Dialogue(250));
    EXPECT_EQ(image->GetPixel16(w - 1, h / 2), Dialogue(40));
    EXPECT_EQ(image->GetPixel16(w / 2, h - 1), Dialogue(40));
    EXPECT_EQ(image->GetPixel16(w - 1, h - 1), Dialogue(40));
    EXPECT_EQ(image->GetPixel16(w / 2, 2), Dialogue(40));
    EXPECT_EQ(image->GetPixel16(w / 2, h / 2), Dialogue(160));
    EXPECT_EQ(image->GetPixel16(w / 2 + 1, h / 2 + 1), Dialogue(160));
  }
}

TEST_F(WindowTest, AGivenPositionIsKeptOnTheScreen) {
  struct Case {
    CPoint asked, size, placed;
  };
  const Case cases[] = {
      {{10, 50}, {100, 100}, {10, 50}},    // untouched
      {{600, 50}, {100, 100}, {384, 50}},  // at most 256 from the right edge
      {{500, 50}, {300, 100}, {340, 50}},  // ... and not past it
      {{10, 5}, {100, 100}, {10, 32}},     // below the top bar
      {{10, 470}, {100, 100}, {10, 380}},  // not past the bottom
  };
  for (const Case& c : cases) {
    CPoint asked = c.asked;
    CWindow window(&asked, c.size, 16);
    EXPECT_EQ(window.GetX(), c.placed.x) << c.asked.x << "," << c.asked.y;
    EXPECT_EQ(window.GetY(), c.placed.y) << c.asked.x << "," << c.asked.y;
  }
}

TEST_F(WindowTest, WindowsWithoutAPositionCascade) {
  std::vector<CPoint> seen;
  for (int i = 0; i < 53; ++i) {
    CWindow window(nullptr, CPoint{64, 64}, 16);
    seen.push_back(CPoint{window.GetX(), window.GetY()});
  }
  EXPECT_EQ(seen[0], (CPoint{300, 100}));
  EXPECT_EQ(seen[1], (CPoint{308, 108}));
  EXPECT_EQ(seen[50], (CPoint{700, 500}));
  EXPECT_EQ(seen[51], (CPoint{300, 100}));  // x passed 700
  EXPECT_EQ(seen[52], (CPoint{308, 108}));
  // A tall window is lifted so it ends at 700.
  CWindow::_CenterPos = CPoint{300, 400};
  CWindow tall(nullptr, CPoint{64, 400}, 16);
  EXPECT_EQ(tall.GetY(), 300);
}

TEST_F(WindowTest, TheFrontWindowHidesTheOnesBehind) {
  std::unique_ptr<CWindow> front(Plain(100, 100, 96, 48, 0x0A0A));
  std::unique_ptr<CWindow> hidden(Plain(116, 100, 48, 48, 0x0B0B));
  Pass({front.get(), hidden.get()});
  for (int y = 100; y < 148; ++y)
    for (int x = 100; x < 196; ++x) ASSERT_EQ(back->GetPixel16(x, y), 0x0A0A) << x << "," << y;
  EXPECT_EQ(Spans(120), (std::vector<Span>{{0, 200}, {392, 1278}}));
  EXPECT_EQ(Spans(99), (std::vector<Span>{{0, 1278}}));
  EXPECT_EQ(back->GetPixel16(99, 120), kMap);

  // Strictly inside: two spans; a second window inside the left span leaves three, and the
  // span right of the first is still free for a third window further back.
  std::unique_ptr<CWindow> left(Plain(20, 100, 48, 48, 0x0C0C));
  std::unique_ptr<CWindow> behind(Plain(180, 100, 96, 48, 0x0D0D));
  Pass({front.get(), left.get()});
  EXPECT_EQ(Spans(120), (std::vector<Span>{{0, 40}, {136, 200}, {392, 1278}}));
  Pass({front.get(), left.get(), behind.get()});
  EXPECT_EQ(back->GetPixel16(195, 120), 0x0A0A);
  EXPECT_EQ(back->GetPixel16(196, 120), 0x0D0D);
  EXPECT_EQ(back->GetPixel16(275, 120), 0x0D0D);
  EXPECT_EQ(Spans(120), (std::vector<Span>{{0, 40}, {136, 200}, {552, 1278}}));
}

TEST_F(WindowTest, TheShadeColourDarkensWhatLiesUnder) {
  const uint16_t shade = CVideo::TrueToHigh(35, 35, 35);
  const uint16_t under = CVideo::TrueToHigh(200, 120, 40);
  back->Fill16Bit(under);
  std::unique_ptr<CWindow> front(Plain(100, 100, 48, 48, shade));
  std::unique_ptr<CWindow> behind(Plain(90, 90, 96, 96, 0x0E0E));
  Pass({front.get(), behind.get()});
  const uint16_t darker = static_cast<uint16_t>((under >> 2) & CVideo::TrueToHigh(63, 63, 63));
  EXPECT_EQ(back->GetPixel16(120, 120), darker);  // the back window never shows through
  EXPECT_EQ(back->GetPixel16(95, 95), 0x0E0E);
  EXPECT_EQ(back->GetPixel16(50, 50), under);
}

TEST_F(WindowTest, WindowsPastTheScreenEdges) {
  // Partly above the screen: drawn from its first visible image row.
  std::unique_ptr<CWindow> above(Plain(10, 0, 48, 48, 0));
  above->MoveTo(10, -20);
  for (int y = 0; y < 48; ++y)
    above->GetImage()->SetPixel16(5, y, static_cast<uint16_t>(0x100 + y));
  Pass({above.get()});
  EXPECT_EQ(back->GetPixel16(15, 0), 0x100 + 20);
  EXPECT_EQ(back->GetPixel16(15, 27), 0x100 + 47);
  EXPECT_EQ(back->GetPixel16(15, 28), kMap);

  // The top on the last row or below: nothing, not even its children.
  std::unique_ptr<CWindow> low(Plain(10, 100, 48, 48, 0x0F0F));
  auto* child = new CSprite(4, 4, 16);
  child->GetImage()->Fill16Bit(0x0707);
  child->MoveTo(300, 300);
  low->GetChildList()->AddTail(child);
  low->MoveTo(10, 479);
  back->Fill16Bit(kMap);
  Pass({low.get()});
  EXPECT_EQ(back->GetPixel16(301, 301), kMap);
  low->MoveTo(10, 478);
  Pass({low.get()});
  EXPECT_EQ(back->GetPixel16(301, 301), 0x0707);  // drawn with the window
  EXPECT_EQ(back->GetPixel16(12, 478), 0x0F0F);

  // Neither the last column nor the last row is ever written.
  std::unique_ptr<CWindow> corner(Plain(600, 440, 96, 96, 0x0B0B));
  back->Fill16Bit(kMap);
  Pass({corner.get()});
  EXPECT_EQ(back->GetPixel16(638, 478), 0x0B0B);
  EXPECT_EQ(back->GetPixel16(639, 478), kMap);
  EXPECT_EQ(back->GetPixel16(638, 479), kMap);
}

class WindowInput : public WindowTest {
 protected:
  int Send(CWindowList& list, CVXEvtType type, int x, int y, bool held) {
    CInput::_ClippedPos.x = x;
    CInput::_ClippedPos.y = y;
    FakeInput::Hold(held);
    auto event = inputtest::Mouse(type, x, y);
    return list.Update(event.get());
  }
};

TEST_F(WindowInput, AClickBringsAWindowToTheFrontAndDragsItOnTheScreen) {
  CWindowList list;
  CWindow* a = Plain(100, 100, 96, 96, 0x0A0A);
  CWindow* b = Plain(150, 150, 96, 96, 0x0B0B);
  list.AddTail(a);
  list.AddTail(b);  // b in front
  // Where both lie the front one takes the click.
  EXPECT_EQ(Send(list, _CVXEVT_MOUSELBDOWN_, 160, 160, true), UPDATE_HANDLED);
  EXPECT_TRUE(b->IsDragging());
  EXPECT_FALSE(a->IsDragging());
  EXPECT_EQ(Send(list, _CVXEVT_MOUSELBUP_, 160, 160, false), UPDATE_HANDLED);
  // A click on the back window where it shows brings it to the front.
  EXPECT_EQ(Send(list, _CVXEVT_MOUSELBDOWN_, 110, 110, true), UPDATE_HANDLED);
  EXPECT_EQ(*list.Tail(), static_cast<CDrawable*>(a));
  // Held-button events drag it by the grab point, and never off the screen.
  EXPECT_EQ(Send(list, _CVXEVT_MOUSELBHELD_, 130, 120, true), UPDATE_HANDLED);
  EXPECT_EQ(a->GetX(), 120);
  EXPECT_EQ(a->GetY(), 110);
  Send(list, _CVXEVT_MOUSELBHELD_, 0, 0, true);
  EXPECT_EQ(a->GetX(), 0);
  EXPECT_EQ(a->GetY(), 0);
  Send(list, _CVXEVT_MOUSELBHELD_, 639, 479, true);
  EXPECT_EQ(a->GetX(), 640 - 96 - 1);
  EXPECT_EQ(a->GetY(), 480 - 96 - 1);
  // Releasing the button ends the drag.
  Send(list, _CVXEVT_MOUSEMOVE_, 10, 10, false);
  EXPECT_FALSE(a->IsDragging());
}

TEST_F(WindowInput, MouseEventsInsideAreTakenKeysPassAndCloseAllDeletes) {
  CWindowList list;
  CWindow* window = Plain(100, 100, 48, 48, 0x0A0A);
  list.AddTail(window);
  EXPECT_EQ(Send(list, _CVXEVT_MOUSEMOVE_, 148, 148, false), UPDATE_HANDLED);  // edges included
  EXPECT_EQ(Send(list, _CVXEVT_MOUSELBDOUBLECLICK_, 120, 120, false), UPDATE_HANDLED);
  EXPECT_EQ(Send(list, _CVXEVT_MOUSEMOVE_, 149, 120, false), UPDATE_NOT_HANDLED);
  // A press without the button held (a stale event) does not start a drag.
  EXPECT_EQ(Send(list, _CVXEVT_MOUSELBDOWN_, 120, 120, false), UPDATE_NOT_HANDLED);
  FakeInput::MoveTo(120, 120);
  EXPECT_EQ(list.Update(inputtest::Key('a').get()), UPDATE_NOT_HANDLED);
  CVXGenericEvent closeAll(_CVXEVT_CLOSEALLWINDOWS_, ALLID);
  EXPECT_EQ(window->Update(&closeAll), UPDATE_DELETE_ME);
  EXPECT_EQ(list.Update(&closeAll), UPDATE_HANDLED);
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(WindowInput, ChildrenAreAskedFirst) {
  CWindowList list;
  CWindow* window = Plain(100, 100, 96, 96, 0x0A0A);
  list.AddTail(window);
  struct Taker : CSprite {
    int Update(CVXEvent*) override { return UPDATE_HANDLED; }
  };
  window->GetChildList()->AddTail(new Taker);
  EXPECT_EQ(Send(list, _CVXEVT_MOUSELBDOWN_, 120, 120, true), UPDATE_HANDLED);
  EXPECT_FALSE(window->IsDragging());  // the child took the press
}

}  // namespace
