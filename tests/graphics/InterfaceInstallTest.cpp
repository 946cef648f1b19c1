// The interface's start-up and shut-down through the session's entries: palettes, tile sets,
// S-buffer, display list and interface manager in order, the active cursor made current, and
// everything deleted again; the window panel the widgets borrow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/DisplayList.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceInstall.h"
#include "graphics/Palette.h"
#include "graphics/Window.h"
#include "graphics/WindowsTiles.h"
#include "mapview/StatusBar.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"
#include "tests/graphics/WidgetFixture.h"
#include "tools/datagen/SkinPictures.h"
#include "tools/datagen/VideoPictures.h"

namespace {

class InterfaceInstallTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteVideoPictures(".", error)) << error;
    ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
    _savedSession = gWorldLinks;
    _savedHooks = gWorldLinks;
    gWorldLinks = CWorldLinks{};
    CVXStatusBar::_pPalette = nullptr;
  }
  void TearDown() override {
    gWorldLinks = _savedSession;
    gWorldLinks = _savedHooks;
    WidgetTest::TearDown();
  }
  CWorldLinks _savedSession;
  CWorldLinks _savedHooks;
};

TEST_F(InterfaceInstallTest, StartUpBuildsInOrderAndShutDownUndoesIt) {
  InstallInterfaceLinks();
  ASSERT_NE(gWorldLinks.InitInterface, nullptr);
  ASSERT_NE(gWorldLinks.ShutDownInterface, nullptr);
  ASSERT_NE(gWorldLinks.DrawDisplayList, nullptr);

  gWorldLinks.InitInterface();
  ASSERT_NE(gpInterface, nullptr);
  EXPECT_NE(gpWindowsTiles16, nullptr);
  EXPECT_NE(gpWindowsTiles8, nullptr);
  EXPECT_NE(gpWindowsTiles7, nullptr);
  ASSERT_NE(gpDisplayList, nullptr);
  EXPECT_EQ(gpDisplayList->GetSize(), 3);  // the interface's three passes
  EXPECT_NE(CInterface::_pPalette, nullptr);
  // The map view's status bar colours, once the palettes are there.
  ASSERT_NE(CVXStatusBar::_pPalette, nullptr);
  EXPECT_EQ(CVXStatusBar::_pPalette, CPalette::FindPalette("statusbar.act"));
  EXPECT_EQ(CWindow::_SBuffer.GetRowCount(), 480);
  EXPECT_EQ(CVideo::gSelectCursor, gpInterface->GetActiveCursor());
  EXPECT_EQ(CVideo::CurrentCursor, gpInterface->GetActiveCursor());
  // The interface registers the cursors again, as the video layer asks it after a restore.
  EXPECT_EQ(gpInterface->InitCursors(), 2);
  EXPECT_EQ(CVideo::Cursors, 3);  // the save-under slot and two cursors

  // A window the interface owns at shut-down goes with it. The front-end pages are destroyed
  // after the interface manager and the tile sets, before the window class and the display list.
  gpInterface->AddWindow(new CWindow(nullptr, CPoint{64, 64}, 16));
  gWorldLinks.DrawDisplayList();
  static bool pagesDestroyedInOrder;
  pagesDestroyedInOrder = false;
  gWorldLinks.DestroyFrontEndPages = [] {
    pagesDestroyedInOrder = gpInterface == nullptr && gpWindowsTiles7 == nullptr &&
                            gpDisplayList != nullptr && CWindow::_SBuffer.GetRowCount() == 480;
  };
  gWorldLinks.ShutDownInterface();
  EXPECT_TRUE(pagesDestroyedInOrder);
  EXPECT_EQ(gpInterface, nullptr);
  EXPECT_EQ(gpWindowsTiles16, nullptr);
  EXPECT_EQ(gpWindowsTiles8, nullptr);
  EXPECT_EQ(gpWindowsTiles7, nullptr);
  EXPECT_EQ(gpDisplayList, nullptr);
  EXPECT_EQ(CWindow::_SBuffer.GetRowCount(), 0);
  EXPECT_EQ(CVideo::Cursors, 0);
  // The event system's turn of the manager stays and answers nothing while none exists.
  CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
  ASSERT_NE(gWorldLinks.InterfaceHandleInput, nullptr);
  EXPECT_EQ(gWorldLinks.InterfaceHandleInput(&tick), 0);
}

TEST_F(InterfaceInstallTest, AWindowPanelIsAComposedImageTheCallerKeeps) {
  gpWindowsTiles16 = new CWindowsTiles(16);
  CWindow shown(nullptr, CPoint{64, 64}, 16);
  ASSERT_EQ(CWindow::_pLastWindow, &shown);
  std::unique_ptr<CImage> panel(MakeWindowPanel(100, 70, 16));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetWidth(), 96);
  EXPECT_EQ(panel->GetHeight(), 64);
  EXPECT_EQ(panel->GetPixel16(0, 0), CPalette::FindPalette("dialogue.act")->Table16(0)[250]);
  EXPECT_EQ(CWindow::_pLastWindow, &shown);  // the last real window, not the panel's
  delete gpWindowsTiles16;
  gpWindowsTiles16 = nullptr;
}

}  // namespace
