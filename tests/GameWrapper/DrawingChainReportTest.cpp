// Tests of the drawing chain report.
#include <gtest/gtest.h>

#include <string>

#include "DrawingChainCapture.h"
#include "GameWrapper/DrawingChainReport.h"

using drawingchain::drawingChainText;
using drawingchain::hasLine;
using Kestrel::DrawingChainReport;
using Kestrel::WindowLevel;

namespace {

// One report with the complete text expected for it; the name identifies the case when a
// comparison fails.
struct GoldenCase {
  char const* name;
  DrawingChainReport report;
  char const* text;
};

// hasWindow is left at its default, which makes the writer stop after the display and application
// lines.
DrawingChainReport notOpened() {
  DrawingChainReport r;
  r.displayCaptured = false;
  r.displayMinX = 0;
  r.displayMaxX = 1920;
  r.displayMinY = 0;
  r.displayMaxY = 1080;
  r.applicationActive = false;
  r.applicationRunning = true;
  // Window and view values are set but must not show without a window.
  r.keyWindow = true;
  r.frameWidth = 640;
  r.sharedContext = true;
  return r;
}

// The display lies left of the origin, so its range runs from -1280 to 0 and negative numbers are
// covered.
DrawingChainReport fullScreen() {
  DrawingChainReport r;
  r.displayCaptured = true;
  r.displayMinX = -1280;
  r.displayMaxX = 0;
  r.displayMinY = 0;
  r.displayMaxY = 1024;
  r.applicationActive = true;
  r.applicationRunning = true;
  r.hasWindow = true;
  r.keyWindow = true;
  r.opaque = true;
  r.frameX = -1280;
  r.frameWidth = 1280;
  r.frameHeight = 1024;
  r.level = WindowLevel::kShielding;
  r.viewCanDraw = true;
  r.focus = DrawingChainReport::Focus::kThisView;
  r.viewX = 0;
  // The 960 high view is centred in the 1024 high window: (1024 - 960) / 2 = 32. Its bounds differ
  // from its frame because a 1024 by 768 picture is shown enlarged.
  r.viewY = 32;
  r.viewWidth = 1280;
  r.viewHeight = 960;
  r.boundsWidth = 1024;
  r.boundsHeight = 768;
  r.sharedContext = true;
  return r;
}

// Takes the opposite branch of nearly all the yes or no lines in the full-screen case. Capture,
// activity, key and opaque state are not set here, so the expected text also pins their defaults
// to false.
DrawingChainReport hiddenWindow() {
  DrawingChainReport r;
  r.displayMaxX = 800;
  r.displayMaxY = 600;
  r.hasWindow = true;
  r.miniaturized = true;
  r.frameX = 25;
  r.frameY = 5;
  r.frameWidth = 640;
  r.frameHeight = 480;
  // Matches none of the named levels, so the writer must fall back to printing the number.
  r.level = static_cast<WindowLevel>(42);
  r.viewHidden = true;
  r.viewHiddenOrAncestorHidden = true;
  // Another view has the focus, which has a wording of its own, different from the plain "is focus
  // view" line.
  r.focus = DrawingChainReport::Focus::kOtherView;
  r.viewWidth = 640;
  r.viewHeight = 480;
  r.boundsWidth = 640;
  r.boundsHeight = 480;
  return r;
}

// Whole texts are compared, so the order of the lines is fixed too. Without a window there are 6
// lines, with one there are 18. Display bounds are printed as floating point with six decimals,
// while frames and bounds of the window and view are printed as integers.
TEST(DrawingChainReport, GoldenText) {
  GoldenCase const cases[] = {
      {"not opened", notOpened(),
       "---------- drawing chain analysis --- start -----\n"
       "Main display not captured\n"
       "Main display bounds - x:(0.000000 - 1920.000000) y:(0.000000 - 1080.000000)\n"
       "Application is not active\n"
       "Application is running\n"
       "---------- drawing chain analysis ---- end ------\n"},
      {"full screen", fullScreen(),
       "---------- drawing chain analysis --- start -----\n"
       "Main display captured\n"
       "Main display bounds - x:(-1280.000000 - 0.000000) y:(0.000000 - 1024.000000)\n"
       "Application is active\n"
       "Application is running\n"
       "Application window is key window\n"
       "Application window is opaque\n"
       "Application window is not miniaturized\n"
       "NSWindow frame - x:-1280 y:0 width:1280 height:1024\n"
       "Window level is: shielding window level\n"
       "Application window view can draw\n"
       "Application window view is not hidden\n"
       "Application window view is not hidden and all ancestors are visible\n"
       "Application window view is focus view\n"
       "NSOpenGLView frame - x:0 y:32 width:1280 height:960\n"
       "NSOpenGLView bounds - x:0 y:0 width:1024 height:768\n"
       "View context is shared context\n"
       "---------- drawing chain analysis ---- end ------\n"},
      {"hidden window", hiddenWindow(),
       "---------- drawing chain analysis --- start -----\n"
       "Main display not captured\n"
       "Main display bounds - x:(0.000000 - 800.000000) y:(0.000000 - 600.000000)\n"
       "Application is not active\n"
       "Application is not running\n"
       "Application window is not key window\n"
       "Application window is not opaque\n"
       "Application window is miniaturized\n"
       "NSWindow frame - x:25 y:5 width:640 height:480\n"
       "Window level is: unknown level: 42\n"
       "Application window view cannot draw\n"
       "Application window view is hidden\n"
       "Application window view is hidden or has hidden ancestor\n"
       "Application window view is not focus view, and focus view is set\n"
       "NSOpenGLView frame - x:0 y:0 width:640 height:480\n"
       "NSOpenGLView bounds - x:0 y:0 width:640 height:480\n"
       "View context is not shared context\n"
       "---------- drawing chain analysis ---- end ------\n"},
  };
  for (GoldenCase const& c : cases) EXPECT_EQ(drawingChainText(c.report), c.text) << c.name;
}

TEST(DrawingChainReport, EveryLevelHasItsName) {
  // The position in this array is the numeric value of the level, so reordering the enum or adding
  // a level in the middle breaks the match.
  char const* const names[] = {
      "kCGNormalWindowLevel\n",    "kCGFloatingWindowLevel\n",    "kCGTornOffMenuWindowLevel\n",
      "kCGMainMenuWindowLevel\n",  "kCGStatusWindowLevel\n",      "kCGModalPanelWindowLevel\n",
      "kCGPopUpMenuWindowLevel\n", "kCGScreenSaverWindowLevel\n", "shielding window level\n"};
  // Any report with a window would serve, because the level line is left out without one.
  DrawingChainReport report = hiddenWindow();
  for (int level = 0; level < 9; ++level) {
    report.level = static_cast<WindowLevel>(level);
    EXPECT_TRUE(hasLine(drawingChainText(report), std::string("Window level is: ") + names[level]))
        << level;
  }
  // Below the range the number must be printed as signed.
  report.level = static_cast<WindowLevel>(-1);
  EXPECT_TRUE(hasLine(drawingChainText(report), "Window level is: unknown level: -1\n"));
}

}  // namespace
