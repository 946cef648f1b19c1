#pragma once
// Windows over a 640 x 480 back buffer in a data folder of their own: the generated palettes,
// window tiles and cursors, the three tile sets, the S-buffer and a display list.
#include <string>

#include "graphics/DisplayList.h"
#include "graphics/Palette.h"
#include "graphics/Window.h"
#include "graphics/WindowsTiles.h"
#include "tests/graphics/WidgetFixture.h"
#include "tools/datagen/VideoPictures.h"

class WindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteVideoPictures(".", error)) << error;
    gpWindowsTiles16 = new CWindowsTiles(16);
    gpWindowsTiles8 = new CWindowsTiles(8);
    gpWindowsTiles7 = new CWindowsTiles(7);
    CWindow::InitClass();
    CWindow::_CenterPos = kWindowCascadeStart;
    gpDisplayList = new CDisplayList;
    back->Fill16Bit(kMap);
  }
  void TearDown() override {
    delete gpDisplayList;
    gpDisplayList = nullptr;
    CWindow::ShutdownClass();
    for (CWindowsTiles** set : {&gpWindowsTiles7, &gpWindowsTiles8, &gpWindowsTiles16}) {
      delete *set;
      *set = nullptr;
    }
    WidgetTest::TearDown();
  }

  // The dialogue palette's colour of an index, as the tiles are drawn.
  static uint16_t Dialogue(int index) {
    return CPalette::FindPalette("dialogue.act")->Table16(0)[index];
  }
  // A window at a position with its image filled by one colour.
  static CWindow* Plain(int x, int y, int w, int h, uint16_t colour) {
    CPoint at{x, y};
    auto* window = new CWindow;
    window->Init(&at, CPoint{w, h}, 16);
    window->GetImage()->Fill16Bit(colour);
    return window;
  }

  // What the map left in the back buffer before the window pass.
  static constexpr uint16_t kMap = 0x1111;
};
