#include "GameWrapper/DrawingChainReport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "GameWrapper/GameOpenGLView.h"
#include "GameWrapper/GameWindowWrapper.h"
#include "RenderStuff/Basics.h"
#include "ShellTestSupport.h"

using Kestrel::DrawingChainReport;
using Kestrel::WindowLevel;

namespace {

std::string reportText(DrawingChainReport const& report) {
  ::testing::internal::CaptureStderr();
  Kestrel::writeDrawingChainReport(report);
  return ::testing::internal::GetCapturedStderr();
}

std::string analysis(BasicHWNDImpOBJC const& wrapper) {
  ::testing::internal::CaptureStderr();
  wrapper.analyzeDrawingChain();
  return ::testing::internal::GetCapturedStderr();
}

std::vector<std::string> lines(std::string const& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line + "\n");
  return out;
}

bool hasLine(std::string const& text, std::string const& line) {
  for (std::string const& l : lines(text))
    if (l == line) return true;
  return false;
}

struct GoldenCase {
  char const* name;
  DrawingChainReport report;
  char const* text;
};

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
  r.viewY = 32;
  r.viewWidth = 1280;
  r.viewHeight = 960;
  r.boundsWidth = 1024;
  r.boundsHeight = 768;
  r.sharedContext = true;
  return r;
}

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
  r.level = static_cast<WindowLevel>(42);
  r.viewHidden = true;
  r.viewHiddenOrAncestorHidden = true;
  r.focus = DrawingChainReport::Focus::kOtherView;
  r.viewWidth = 640;
  r.viewHeight = 480;
  r.boundsWidth = 640;
  r.boundsHeight = 480;
  return r;
}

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
  for (GoldenCase const& c : cases) EXPECT_EQ(reportText(c.report), c.text) << c.name;
}

TEST(DrawingChainReport, EveryLevelHasItsName) {
  char const* const names[] = {
      "kCGNormalWindowLevel\n",     "kCGFloatingWindowLevel\n",   "kCGTornOffMenuWindowLevel\n",
      "kCGMainMenuWindowLevel\n",   "kCGStatusWindowLevel\n",     "kCGModalPanelWindowLevel\n",
      "kCGPopUpMenuWindowLevel\n",  "kCGScreenSaverWindowLevel\n", "shielding window level\n"};
  DrawingChainReport report = hiddenWindow();
  for (int level = 0; level < 9; ++level) {
    report.level = static_cast<WindowLevel>(level);
    EXPECT_TRUE(hasLine(reportText(report), std::string("Window level is: ") + names[level]))
        << level;
  }
  report.level = static_cast<WindowLevel>(-1);
  EXPECT_TRUE(hasLine(reportText(report), "Window level is: unknown level: -1\n"));
}

// The game window on SDL's off-screen driver (Mesa): the report tells what SDL says of it.
class DrawingChainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept loaded to the end, so what Mesa keeps can be told apart from our own leaks.
    dlopen("libEGL.so.1", RTLD_NOW | RTLD_NODELETE);
    dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = Windows::CreateWindowExA(0, "class", "Veltara 2", 0, 0, 0, 800, 600, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    if (window) Windows::DestroyWindow(window);
    SDL_Quit();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    shelltest::drain();
  }
  Windows::HWND window = nullptr;
};

TEST_F(DrawingChainWindowTest, BeforeTheWindowOpensOnlyDisplayAndApplication) {
  std::vector<std::string> got = lines(analysis(*window));
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0], "---------- drawing chain analysis --- start -----\n");
  EXPECT_EQ(got[1], "Main display not captured\n");
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  char expected[160];
  std::snprintf(expected, sizeof expected, "Main display bounds - x:(%f - %f) y:(%f - %f)\n",
                double(bounds.x), double(bounds.x + bounds.w), double(bounds.y),
                double(bounds.y + bounds.h));
  EXPECT_EQ(got[2], expected);
  EXPECT_EQ(got[4], "Application is not running\n");  // no main loop in a test
  EXPECT_EQ(got[5], "---------- drawing chain analysis ---- end ------\n");
}

TEST_F(DrawingChainWindowTest, AnOpenWindowAsSDLSeesIt) {
  ASSERT_TRUE(window->openOnAdapter(0, 800, 600, 16, false));
  SDL_Window* sdl = window->window();
  ASSERT_NE(sdl, nullptr);

  Kestrel::OurContext().use_();  // nothing current
  std::string text = analysis(*window);
  EXPECT_TRUE(hasLine(text, "Main display not captured\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window is not miniaturized\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window is opaque\n")) << text;
  int x = 0, y = 0;
  SDL_GetWindowPosition(sdl, &x, &y);
  EXPECT_TRUE(hasLine(text, "NSWindow frame - x:" + std::to_string(x) + " y:" +
                                std::to_string(y) + " width:800 height:600\n"))
      << text;
  EXPECT_TRUE(hasLine(text, "Window level is: kCGNormalWindowLevel\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window view can draw\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window view is not hidden\n")) << text;
  EXPECT_TRUE(hasLine(text, "Focus view is nil\n")) << text;
  EXPECT_TRUE(hasLine(text, "NSOpenGLView frame - x:0 y:0 width:800 height:600\n")) << text;
  EXPECT_TRUE(hasLine(text, "View context is shared context\n")) << text;

  Kestrel::UseStageContext();
  EXPECT_TRUE(hasLine(analysis(*window), "Application window view is focus view\n"));

  // A picture of another shape: the view frame is where it is shown, its bounds its own size.
  window->view().setGeometry(800, 600, 400, 600, false);
  text = analysis(*window);
  EXPECT_TRUE(hasLine(text, "NSOpenGLView frame - x:200 y:0 width:400 height:600\n")) << text;
  EXPECT_TRUE(hasLine(text, "NSOpenGLView bounds - x:0 y:0 width:400 height:600\n")) << text;

  SDL_HideWindow(sdl);
  text = analysis(*window);
  EXPECT_TRUE(hasLine(text, "Application window view cannot draw\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window view is hidden or has hidden ancestor\n"))
      << text;
}

TEST_F(DrawingChainWindowTest, FullScreenIsTheCapturedDisplay) {
  ASSERT_TRUE(window->openOnAdapter(0, 800, 600, 16, true));
  std::string text = analysis(*window);
  EXPECT_TRUE(hasLine(text, "Main display captured\n")) << text;
  EXPECT_TRUE(hasLine(text, "Window level is: shielding window level\n")) << text;
  EXPECT_TRUE(hasLine(text, "NSOpenGLView bounds - x:0 y:0 width:800 height:600\n")) << text;
}

}  // namespace
