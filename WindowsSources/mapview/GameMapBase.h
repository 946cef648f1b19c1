#pragma once
// The map view's coordinate state, shared by everything placed on the world map: the zoom level,
// the focus and the top-left world point of the map window, and the transforms between screen,
// world and map-surface coordinates. All of it is static.
#include <cstdint>

#include "core/Point.h"
#include "graphics/Rect.h"

class CImage;

// The current colour mode, its overlay flags and the country the map is seen from.
struct CVXMapMode {
  int32_t mode = 1;
  int32_t flags = 0;
  int32_t country = 0;
};

class CGameMapBase {
 public:
  // The world map in pixels; it wraps around in x, not in y.
  static constexpr int WORLD_WIDTH = 29952;
  static constexpr int WORLD_HEIGHT = 11520;
  // A point further west than this of the top-left corner lies across the seam, to the east.
  static constexpr int SEAM_DISTANCE = 14977;
  // How far before the west edge of a playable strip across the seam a focus still goes to it.
  static constexpr int SEAM_GAP_MARGIN = 1000;

  CGameMapBase() = default;
  virtual ~CGameMapBase() = default;

  static CPoint GetTopLeft();
  // The level comes from saved games too: it is kept to 0..3, the shifts' range.
  static void SetZoomLevel(int level) { nZoomLevel = level < 0 ? 0 : (level > 3 ? 3 : level); }
  // Sets the focus within the scenario's map limits (or the scroll rectangle in y) and puts the
  // top-left corner on a block boundary of the current level; true.
  static bool SetFocus(int x, int y);
  static bool SetFocusRelative(int dx, int dy) { return SetFocus(nFocusX + dx, nFocusY + dy); }
  // Each coordinate rounded down to a multiple of 16; also the decorations' rectangle.
  static void SetMapWindow(CRect window);

  // The world pixel under a screen point: x wrapped once (and raised to 0), y clamped to
  // 0..WORLD_HEIGHT.
  static CPoint ScreenToWorld(CPoint screen);
  // The same without clamping and without re-applying the focus; true inside the world.
  static bool ScreenToWorld(CPoint screen, CPoint& world);
  // The screen point of a world point, negative values raised to 0.
  static CPoint WorldToScreen(CPoint world);
  // The same written as it is, even off screen; true when it lies on the back buffer.
  static bool WorldToScreen(CPoint world, CPoint& screen);
  // The point in the map surface (the window without its screen offset); true inside it.
  static bool WorldToMapSurface(CPoint world, CPoint& surface);

  // The centre of a province's bounding box; -1 is taken as province 1. (0, 0), with a log line,
  // for an id outside the provinces or before the boxes are loaded.
  static CPoint GetCenterPoint(int id);

  static int nZoomLevel;
  static int nFocusX;
  static int nFocusY;
  static int nWorldX;
  static int nWorldY;
  static CRect MapWindow;
  static CRect BoolWindow;
  static CRect ScrollRect;
  static bool RotationEnabled;
  static CImage* MapSurface;
  static CVXMapMode MapMode;

  // The signed shortest way from a to b along the wrapping x axis.
  static int Distance(int a, int b);

 private:
  // The offset of a point from the top-left corner, in screen pixels, both written as they are.
  static CPoint FromTopLeft(CPoint world);
};
