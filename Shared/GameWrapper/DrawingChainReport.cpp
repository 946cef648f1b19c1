// The report on the chain from the game to the screen.
#include "GameWrapper/DrawingChainReport.h"

#include <cstdio>

namespace Kestrel {

namespace {

// Prints a record of facts about the display, application, window and view as text on the standard
// error stream. writeDrawingChainReport goes through the record from the outside in, using either
// for the yes-or-no facts and levelName for the window level. Nothing is queried or kept here, so
// the caller fills the record beforehand and the text depends on it alone. The strings bring their
// own line ends, because fputs adds none.
void line(char const* text) { std::fputs(text, stderr); }

void either(bool condition, char const* yes, char const* no) { line(condition ? yes : no); }

// There is no default case, so values outside the enumeration fall through to null. WindowLevel is
// based on int and can hold such a value: 42 gives null here and is printed as "unknown level:
// 42".
char const* levelName(WindowLevel level) {
  switch (level) {
    case WindowLevel::kNormal: return "kCGNormalWindowLevel\n";
    case WindowLevel::kFloating: return "kCGFloatingWindowLevel\n";
    case WindowLevel::kTornOffMenu: return "kCGTornOffMenuWindowLevel\n";
    case WindowLevel::kMainMenu: return "kCGMainMenuWindowLevel\n";
    case WindowLevel::kStatus: return "kCGStatusWindowLevel\n";
    case WindowLevel::kModalPanel: return "kCGModalPanelWindowLevel\n";
    case WindowLevel::kPopUpMenu: return "kCGPopUpMenuWindowLevel\n";
    case WindowLevel::kScreenSaver: return "kCGScreenSaverWindowLevel\n";
    case WindowLevel::kShielding: return "shielding window level\n";
  }
  return nullptr;
}

}  // namespace

void writeDrawingChainReport(DrawingChainReport const& r) {
  line("---------- drawing chain analysis --- start -----\n");
  either(r.displayCaptured, "Main display captured\n", "Main display not captured\n");
  // The bounds are doubles and print with six decimals, so a right edge of 1920 appears as
  // 1920.000000.
  std::fprintf(stderr, "Main display bounds - x:(%f - %f) y:(%f - %f)\n", r.displayMinX,
               r.displayMaxX, r.displayMinY, r.displayMaxY);
  either(r.applicationActive, "Application is active\n", "Application is not active\n");
  either(r.applicationRunning, "Application is running\n", "Application is not running\n");
  // Without a window the remaining fields hold nothing but their defaults, and printing them would
  // look like real findings.
  if (r.hasWindow) {
    either(r.keyWindow, "Application window is key window\n",
           "Application window is not key window\n");
    either(r.opaque, "Application window is opaque\n", "Application window is not opaque\n");
    either(r.miniaturized, "Application window is miniaturized\n",
           "Application window is not miniaturized\n");
    std::fprintf(stderr, "NSWindow frame - x:%d y:%d width:%d height:%d\n", r.frameX, r.frameY,
                 r.frameWidth, r.frameHeight);
    // No line end here: the level name or the fallback below completes the line.
    line("Window level is: ");
    if (char const* name = levelName(r.level))
      line(name);
    else
      std::fprintf(stderr, "unknown level: %d\n", static_cast<int>(r.level));

    either(r.viewCanDraw, "Application window view can draw\n",
           "Application window view cannot draw\n");
    either(r.viewHidden, "Application window view is hidden\n",
           "Application window view is not hidden\n");
    // Differs from the line before when the view itself is not hidden but a parent is.
    either(r.viewHiddenOrAncestorHidden,
           "Application window view is hidden or has hidden ancestor\n",
           "Application window view is not hidden and all ancestors are visible\n");
    switch (r.focus) {
      case DrawingChainReport::Focus::kThisView:
        line("Application window view is focus view\n");
        break;
      case DrawingChainReport::Focus::kOtherView:
        line("Application window view is not focus view, and focus view is set\n");
        break;
      case DrawingChainReport::Focus::kNone: line("Focus view is nil\n"); break;
    }
    std::fprintf(stderr, "NSOpenGLView frame - x:%d y:%d width:%d height:%d\n", r.viewX, r.viewY,
                 r.viewWidth, r.viewHeight);
    std::fprintf(stderr, "NSOpenGLView bounds - x:%d y:%d width:%d height:%d\n", r.boundsX,
                 r.boundsY, r.boundsWidth, r.boundsHeight);
    either(r.sharedContext, "View context is shared context\n",
           "View context is not shared context\n");
  }
  line("---------- drawing chain analysis ---- end ------\n");
}

}  // namespace Kestrel
