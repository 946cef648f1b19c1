// The map view's coordinate state: the focus with the map limits and the coordinate transforms.
#include "mapview/GameMapBase.h"

#include "WindowsCompat/Logging.h"
#include "graphics/Video.h"
#include "map/MapDefine.h"
#include "map/MapTypes.h"
#include "map/Province.h"

namespace {

// Converts points between screen, world and map-surface coordinates, all from one shared static
// state. SetFocus keeps the focus inside the allowed area and derives the top-left corner from it,
// the window size and the zoom level; the transforms then measure from that corner. A change of
// zoom or window leaves the corner stale until SetFocus runs again, so GetTopLeft and every public
// transform but the two-argument ScreenToWorld apply the stored focus first.
static constinit Kestrel::Logging gLog("mapview", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

constexpr int W = CGameMapBase::WORLD_WIDTH;

// Shifts by the zoom level, arithmetic both ways (towards minus infinity).
int Up(int value, int zoom) { return value * (1 << zoom); }
int Down(int value, int zoom) { return value >> zoom; }

// Corrects by a single world width, so the result lies in 0..W-1 only for inputs from -W to 2W-1.
int WrapOnce(int x) {
  if (x < 0) return x + W;
  if (x >= W) return x - W;
  return x;
}

}  // namespace

int CGameMapBase::nZoomLevel = 0;
int CGameMapBase::nFocusX = 0;
int CGameMapBase::nFocusY = 0;
int CGameMapBase::nWorldX = 8816;
int CGameMapBase::nWorldY = 2600;
CRect CGameMapBase::MapWindow;
CRect CGameMapBase::BoolWindow;
CRect CGameMapBase::ScrollRect(0, 0, W - 1, WORLD_HEIGHT - 1);
bool CGameMapBase::RotationEnabled = true;
CImage* CGameMapBase::MapSurface = nullptr;
CVXMapMode CGameMapBase::MapMode;

int CGameMapBase::Distance(int a, int b) {
  if (a < b) {
    // The way west over the seam: from 100 to 29900 it is 100 - 29900 + 29952 = 152, shorter than
    // 29800 east, so the result is -152. At exactly half the world the way that does not cross the
    // seam wins.
    const int across = a - b + W;
    return across < b - a ? -across : b - a;
  }
  if (a > b) {
    const int across = b - a + W;
    return across < a - b ? across : -(a - b);
  }
  return 0;
}

CPoint CGameMapBase::GetTopLeft() {
  SetFocus(nFocusX, nFocusY);
  return CPoint{nWorldX, nWorldY};
}

bool CGameMapBase::SetFocus(int x, int y) {
  const CMapDefine& limits = CMapDefine::_Define;
  if (limits.IsLimited()) {
    const int x1 = limits.top.x, y1 = limits.top.y, x2 = limits.bottom.x, y2 = limits.bottom.y;
    if (x1 <= x2) {
      if (x < x1) x = x1;
      if (x > x2) x = x2;
    } else {
      // The playable strip crosses the seam: a point of the gap goes to the nearer-looking edge.
      x = WrapOnce(x);
      // With x1 = 25000 and x2 = 5000, a focus at 20000 goes back to 5000, while one at 24500 is
      // within the margin and goes on to 25000.
      if (x > x2 && x < x1 - SEAM_GAP_MARGIN) x = x2;
      if (x < x1 && x > x2 + SEAM_GAP_MARGIN) x = x1;
    }
    if (y < y1) y = y1;
    if (y > y2) y = y2;
  } else {
    x = WrapOnce(x);
    if (y < ScrollRect.top) y = ScrollRect.top;
    if (y > ScrollRect.bottom) y = ScrollRect.bottom;
  }
  // The focus is stored before the corner is rounded, so applying it again and again gives the
  // same corner and the view does not drift.
  nFocusX = x;
  nFocusY = y;
  const int zoom = nZoomLevel;
  nWorldX = WrapOnce(x - Up((MapWindow.right - MapWindow.left) >> 1, zoom));
  nWorldY = y - Up((MapWindow.bottom - MapWindow.top) >> 1, zoom);
  // The corner falls on a block boundary of the level; negative values round down.
  const int block = 32 << zoom;
  // The mask needs a power of two; W is a multiple of 256, the largest block (zoom 3), so the
  // block grid meets itself at the seam.
  nWorldX = nWorldX & ~(block - 1);
  nWorldY = nWorldY & ~(block - 1);
  return true;
}

void CGameMapBase::SetMapWindow(CRect window) {
  auto floor16 = [](int v) { return v & ~15; };
  MapWindow = CRect(floor16(window.left), floor16(window.top), floor16(window.right),
                    floor16(window.bottom));
  BoolWindow = MapWindow;
}

CPoint CGameMapBase::ScreenToWorld(CPoint screen) {
  SetFocus(nFocusX, nFocusY);
  int x = WrapOnce(Up(screen.x - MapWindow.left, nZoomLevel) + nWorldX);
  if (x < 0) x = 0;
  int y = Up(screen.y - MapWindow.top, nZoomLevel) + nWorldY;
  if (y < 0) y = 0;
  if (y > WORLD_HEIGHT) y = WORLD_HEIGHT;
  return CPoint{x, y};
}

bool CGameMapBase::ScreenToWorld(CPoint screen, CPoint& world) {
  world.x = WrapOnce(Up(screen.x - MapWindow.left, nZoomLevel) + nWorldX);
  world.y = Up(screen.y - MapWindow.top, nZoomLevel) + nWorldY;
  return world.x >= 0 && world.x < W && world.y >= 0 && world.y < WORLD_HEIGHT;
}

CPoint CGameMapBase::FromTopLeft(CPoint world) {
  int d = (world.x < 0 ? world.x + W : world.x) - nWorldX;
  // With the corner at 29696, a point at 100 gives -29596, which becomes 356 pixels east of the
  // corner.
  if (d <= -SEAM_DISTANCE) d += W;
  return CPoint{Down(d, nZoomLevel), Down(world.y - nWorldY, nZoomLevel)};
}

CPoint CGameMapBase::WorldToScreen(CPoint world) {
  SetFocus(nFocusX, nFocusY);
  const CPoint p = FromTopLeft(world);
  CPoint screen{p.x + MapWindow.left, p.y + MapWindow.top};
  if (screen.x < 0) screen.x = 0;
  if (screen.y < 0) screen.y = 0;
  return screen;
}

bool CGameMapBase::WorldToScreen(CPoint world, CPoint& screen) {
  SetFocus(nFocusX, nFocusY);
  const CPoint p = FromTopLeft(world);
  screen = CPoint{p.x + MapWindow.left, p.y + MapWindow.top};
  // Tested against the whole back buffer, not MapWindow, so a point outside the map window can
  // still give true.
  return screen.x >= 0 && screen.x < CVideo::GetBackBufferWidth() && screen.y >= 0 &&
         screen.y < CVideo::GetBackBufferHeight();
}

bool CGameMapBase::WorldToMapSurface(CPoint world, CPoint& surface) {
  SetFocus(nFocusX, nFocusY);
  surface = FromTopLeft(world);
  return surface.x >= 0 && surface.x < MapWindow.Width() && surface.y >= 0 &&
         surface.y < MapWindow.Height();
}

CPoint CGameMapBase::GetCenterPoint(int id) {
  if (id == -1) id = 1;
  const CProvince* province = IsProvinceSlot(id) ? CProvince::GetProvince(id) : nullptr;
  if (province == nullptr) {
    gLog.warn("no bounding box for province %d", id);
    return CPoint{0, 0};
  }
  const CMapPoint centre = province->GetCenter();
  return CPoint{centre.x, centre.y};
}
