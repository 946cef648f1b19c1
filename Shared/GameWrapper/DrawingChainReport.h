#pragma once
// The debugging report on everything between the game and the screen: display, application,
// the game window and the view the picture is drawn in. The window wrapper gathers the facts
// (BasicHWNDImpOBJC::analyzeDrawingChain); this writes them to the standard error stream, one
// line at a time, so the text does not depend on having a display.

namespace Kestrel {

// Window levels the report names, lowest first. Any other value is reported as unknown with
// its number.
enum class WindowLevel : int {
  kNormal,
  kFloating,
  kTornOffMenu,
  kMainMenu,
  kStatus,
  kModalPanel,
  kPopUpMenu,
  kScreenSaver,
  kShielding,  // above everything, as over a captured display
};

struct DrawingChainReport {
  enum class Focus { kThisView, kOtherView, kNone };

  bool displayCaptured = false;
  double displayMinX = 0, displayMaxX = 0, displayMinY = 0, displayMaxY = 0;
  bool applicationActive = false;
  bool applicationRunning = false;

  // Without a window there are no window or view lines.
  bool hasWindow = false;
  bool keyWindow = false;
  bool opaque = false;
  bool miniaturized = false;
  int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
  WindowLevel level = WindowLevel::kNormal;

  bool viewCanDraw = false;
  bool viewHidden = false;
  bool viewHiddenOrAncestorHidden = false;
  Focus focus = Focus::kNone;
  int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  int boundsX = 0, boundsY = 0, boundsWidth = 0, boundsHeight = 0;
  bool sharedContext = false;
};

// Writes the report to the standard error stream.
void writeDrawingChainReport(DrawingChainReport const& report);

}  // namespace Kestrel
