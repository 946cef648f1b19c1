// The map view object: loading the map's files, scrolling and zooming, and drawing the world
// block by block into the wrapping map surface.
#include "mapview/GameMap.h"

#include <algorithm>
#include <cstring>

#include "GameWrapper/mainWrapper.h"
#include "WindowsCompat/Logging.h"
#include "core/File.h"
#include "graphics/DisplayList.h"
#include "graphics/Input.h"
#include "graphics/InputData.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/MapDefine.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/Arrow2.h"
#include "mapview/MapDecode.h"
#include "mapview/MiniMap.h"
#include "mapview/Player.h"
#include "mapview/ProvinceSymbols.h"
#include "mapview/ProvinceView.h"
#include "mapview/Tutorial.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

// Keeps a window onto a world that wraps from east to west, and decodes only the blocks flagged in
// InvalidBlock. Draw is called once per registered pass: DRAW_NORMAL brings MapSurface up to date,
// DRAW_LAYER2 copies it to the back buffer, and DRAW_LAYER3 ends the frame by recording the corner
// that was drawn. The next frame compares that corner with the current one and keeps the surface,
// scrolls it by one block or redraws it whole. Map units are screen pixels shifted left by
// nZoomLevel. Most of the shared state is static, so the class serves a single map.
static constinit Kestrel::Logging gLog("mapview", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

constexpr int W = CGameMapBase::WORLD_WIDTH;
constexpr int H = CGameMapBase::WORLD_HEIGHT;
constexpr int kKeyScroll = 10000;  // a pending key scroll, beyond any screen edge
constexpr int kDragLimit = 100;    // the middle-button drag's clamp

enum : unsigned {
  kEventHour = 23,
  kEventMonth = 25,
  kEventTickLoop = 27,
  kEventRefreshMap = 74,
  kEventGameStarted = 77,
  kEventKeyTyped = 22,
};

enum : int { kKeyUp = 1, kKeyDown = 2, kKeyLeft = 3, kKeyRight = 4, kKeyRecolour = 'R' };

// Without a player nothing hides the map.
bool MapHidden() { return gpPlayer != nullptr && !gpPlayer->IsMapShown(); }

}  // namespace

CGameMap* gpMap = nullptr;
bool CGameMap::InvalidMap = true;
std::vector<uint8_t> CGameMap::InvalidBlock;
int CGameMap::InvalidBlockWidth = 0;
int CGameMap::InvalidBlockHeight = 0;
int CGameMap::InvalidBlockSize = 0;
CSprite* CGameMap::Tiles = nullptr;
CPalette* CGameMap::Palette = nullptr;
std::vector<uint32_t> CGameMap::MapIndex;
CMiniMap* CGameMap::MiniMap = nullptr;
CSprite* CGameMap::DayNight = nullptr;
uint8_t CGameMap::AreasView[512];
uint8_t CGameMap::RegionView[128];
int CGameMap::ScrollDirectionX = 0;
int CGameMap::ScrollDirectionY = 0;
int CGameMap::nSelected = 0;
CVXCountry* CGameMap::_pActiveCountry = nullptr;
int CGameMap::DecodedBlocks = 0;

CGameMap::CGameMap() { InitWindow(); }

uint16_t CGameMap::OffWorldColour() { return MapDecode::ShadeTable()[4 * 64]; }

CGameMap::~CGameMap() { ShutDown(); }

// ---- Coordinates, zoom and scrolling ----

void CGameMap::InitWindow() {
  // Both sizes are rounded down to a multiple of 32, and the left edge 224 is one too, so the
  // window holds whole 32-pixel steps. A 1920 x 1080 back buffer gives a window of 1696 x 1056.
  const int width = CVideo::GetBackBufferWidth() & ~31;
  const int height = CVideo::GetBackBufferHeight() & ~31;
  SetMapWindow(CRect(224, 0, width, height));
  delete MapSurface;
  MapSurface = nullptr;
  // A window without area leaves MapSurface null, which the drawing methods test for.
  if (MapWindow.Width() > 0 && MapWindow.Height() > 0)
    MapSurface = new CImage(MapWindow.Width(), MapWindow.Height(), 16);
  InvalidBlockWidth = std::max(0, MapWindow.Width() / kBlock);
  InvalidBlockHeight = std::max(0, MapWindow.Height() / kBlock);
  InvalidBlockSize = InvalidBlockWidth * InvalidBlockHeight;
  // The new surface has no picture yet, so every block starts out flagged.
  InvalidBlock.assign(static_cast<size_t>(InvalidBlockSize), 1);
}

void CGameMap::Resize() {
  delete MapSurface;
  MapSurface = nullptr;
  InvalidBlock.clear();
  InitWindow();
  InvalidateMap();
}

// Level 0 is the closest view and each further level doubles the map units per pixel. The focus is
// set again after the change so that the same map point stays in focus.
bool CGameMap::ZoomIn() {
  if (nZoomLevel == 0) return false;
  SetZoomLevel(nZoomLevel - 1);
  InvalidateMap();
  SetFocus(nFocusX, nFocusY);
  return true;
}

bool CGameMap::ZoomOut() {
  if (nZoomLevel >= 3) return false;
  // Refuses a level at which the scroll area would be no wider than the window. With an area 4000
  // units wide and a window of 1000 pixels, going from level 0 to 1 leaves 2000 and is allowed;
  // going to level 2 leaves 1000 and is refused.
  if (((ScrollRect.right - ScrollRect.left) >> (nZoomLevel + 1)) <= MapWindow.Width()) return false;
  SetZoomLevel(nZoomLevel + 1);
  InvalidateMap();
  SetFocus(nFocusX, nFocusY);
  return true;
}

bool CGameMap::Scroll(int sx, int sy) {
  // The step is 32 screen pixels at any zoom, expressed in map units: 32 at level 0, 128 at level
  // 2. Draw can then shift the surface instead of decoding it all.
  const int step = 32 << nZoomLevel;
  const int dx = sx < 1 ? -step : (sx >= CVideo::GetBackBufferWidth() - 1 ? step : 0);
  const int dy = sy < 1 ? -step : (sy >= CVideo::GetBackBufferHeight() - 1 ? step : 0);
  SetFocusRelative(dx, dy);
  return true;
}

void CGameMap::SetScrollWindow(int left, int top, int right, int bottom) {
  // A single -1 in any argument selects the whole world and turns rotation on. Otherwise the
  // bounds are clamped to the world and rotation is off.
  if (left == -1 || top == -1 || right == -1 || bottom == -1) {
    ScrollRect = CRect(0, 0, W - 1, H - 1);
    RotationEnabled = true;
  } else {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, W - 1);
    bottom = std::min(bottom, H - 1);
    ScrollRect = CRect(left, top, right, bottom);
    RotationEnabled = false;
  }
  SetFocus(left + (right - left) / 2, top + (bottom - top) / 2);
}

// Tests the bounding box, not the shape, so true does not prove that a pixel of the province is
// visible. Elements 0 and 1 are the top left corner, 2 and 3 the bottom right.
bool CGameMap::IsProvinceShown(int id) const {
  const CProvince* province = IsProvinceSlot(id) ? CProvince::GetProvince(id) : nullptr;
  if (province == nullptr) return false;
  const int32_t* box = province->GetBoundingBox();
  CPoint topLeft, bottomRight;
  WorldToScreen(CPoint{box[0], box[1]}, topLeft);
  WorldToScreen(CPoint{box[2], box[3]}, bottomRight);
  if (topLeft.x > CVideo::GetBackBufferWidth() || topLeft.y > CVideo::GetBackBufferHeight())
    return false;
  if (bottomRight.x <= 255 && bottomRight.y <= 767) return false;  // under the left-hand panel
  return bottomRight.y >= 0;
}

int CGameMap::GetId(int x, int y) {
  // As unsigned numbers negative coordinates become huge, so one comparison per axis rejects both
  // sides of the world.
  if (static_cast<unsigned>(x) > static_cast<unsigned>(W - 1) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(H))
    return 0;
  const int id = MapDecode::GetId(x, y, nZoomLevel);
  const CProvince* province = CProvince::GetProvince(id);
  // Provinces off the map answer 0, like points outside the world, so callers need one test only.
  return province != nullptr && province->IsOffMap() ? 0 : id;
}

void CGameMap::SelectProvince(int sx, int sy) {
  const CPoint world = ScreenToWorld(CPoint{sx, sy});
  const int id = GetId(world);
  Select(id);  // 0 when outside the world or blocked
}

CPoint CGameMap::WorldToMinimap(int x, int y) const {
  return MiniMap ? MiniMap->WorldToMinimap(x, y) : CPoint{0, 0};
}

CPoint CGameMap::MinimapToWorld(int x, int y) const {
  return MiniMap ? MiniMap->MinimapToWorld(x, y) : CPoint{0, 0};
}

int CGameMap::HandleInput(CVXInputEvent* event) {
  const CInputInfo input = ReadInput(reinterpret_cast<CVXEvent*>(event));
  if (input.type != kEventKeyTyped || !input.hasInput) return 0;
  switch (input.key) {
    case kKeyUp:
    case kKeyDown:
    case kKeyLeft:
    case kKeyRight:
      // The keys do not move the map here. They leave a pending amount that the next tick in
      // Update uses up, and while the tutorial locks scrolling they are ignored.
      if (TutorialScrollLocked()) return 0;
      if (input.key == kKeyUp) ScrollDirectionY = -kKeyScroll;
      if (input.key == kKeyDown) ScrollDirectionY = kKeyScroll;
      if (input.key == kKeyLeft) ScrollDirectionX = -kKeyScroll;
      if (input.key == kKeyRight) ScrollDirectionX = kKeyScroll;
      TutorialCountScroll();
      return 0;
    case kKeyRecolour:
      if (MapSurface) MapSurface->Fill16Bit(0);
      MapDecode::LoadScales();
      RecalcColors();
      return 0;
    default: return 0;
  }
}

int CGameMap::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  // The provinces get the event before the map does. The first to answer 3 ends the handling, so
  // the later provinces and the switch below do not see that event.
  if (CGameMapProvince::Province != nullptr)
    for (int id = 0; id < PROVINCE_ROWS; ++id)
      if (CGameMapProvince::Province[id].Update(event) == 3) return 3;
  switch (event->GetType()) {
    case kEventHour:
      // Only the supply colours are renewed every hour; the other modes wait for the month event
      // or a refresh event.
      if (MapMode.mode == COLORCODE_SUPPLY) {
        SetColorCoding(MapMode.country, COLORCODE_SUPPLY);
        InvalidateMap();
      }
      break;
    case kEventMonth:
      SetColorCoding(MapMode.country, MapMode.mode);
      InvalidateMap();
      break;
    case kEventTickLoop: {
      // Leaving here skips the reset at the end of the case, so a pending key scroll waits for the
      // first tick that gets through.
      if (TutorialScrollLocked() || !Kestrel::gIsGameFrontmost || MapHidden()) break;
      const int step = 32 << nZoomLevel;
      if (CInput::_isMiddle) {
        // The drag acts as a switch, not as a distance: 250 pixels scroll no faster than 100, and
        // 99 do not count as a drag.
        const CPoint drag = CInput::MouseRelative();
        const int dx =
            drag.x <= -kDragLimit ? -step : (drag.x >= kDragLimit ? step : ScrollDirectionX);
        const int dy =
            drag.y <= -kDragLimit ? -step : (drag.y >= kDragLimit ? step : ScrollDirectionY);
        if (dx != 0 || dy != 0) SetFocusRelative(dx, dy);
      } else {
        const CPoint mouse = CInput::GetMousePosition();
        // A pending key is added to the mouse position so that Scroll handles both alike. With the
        // mouse at x 600, a left key gives -9400, which counts as the left edge; without a key,
        // 600 lies inside the screen and nothing moves.
        Scroll(mouse.x + ScrollDirectionX, mouse.y + ScrollDirectionY);
        TutorialCountScroll();
      }
      // Without this reset one typed key would keep the map scrolling on every tick.
      ScrollDirectionX = ScrollDirectionY = 0;
      break;
    }
    case kEventRefreshMap: SetColorCoding(MapMode.country, MapMode.mode); break;
    case kEventGameStarted:
      delete DayNight;
      DayNight = new CSprite("gfx\\interface\\minimap_day.bmp");
      TotalMapRefresh(MapMode.country);
      CVXArrow2::Startup();
      AddToDisplayList();
      break;
    default: break;
  }
  return 0;
}

// ---- Loading ----

bool CGameMap::Init() {
  // Load failures below are logged and do not stop the start: the method returns true in any case.
  CFile::GlobalFileError = false;
  InstallProvinceSymbols();
  // Provinces that already exist are kept, so a second Init neither allocates them again nor
  // rereads their boxes.
  if (CGameMapProvince::Province == nullptr) {
    CGameMapProvince::AllocateProvinces();
    if (!CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"))
      gLog.warn("%s", CGameMapProvince::LoadError());
  }
  std::string error;
  if (!MapDecode::Load(error)) gLog.warn("the province maps did not load: %s", error.c_str());
  MapDecode::LoadScales();
  InstallProvinceView();
  delete MiniMap;
  MiniMap = new CMiniMap;
  DayNight = nullptr;
  SetColorCoding(0, COLORCODE_TERRAIN);
  RecalcColors();
  LoadTiles();
  return true;
}

// The tiles are optional. Without the bitmap, Tiles stays null and DecodeBlock leaves out the tile
// layer.
bool CGameMap::LoadTiles() {
  delete Tiles;
  Tiles = nullptr;
  MapIndex.clear();
  if (!CFile::Exists("map\\tiles.bmp")) return false;
  Tiles = new CSprite("map\\tiles.bmp");
  // Each frame is 32 pixels wide, so a sheet 1024 wide has 32 frames. A missing or narrower image
  // still counts as one.
  Tiles->SetTotalFrames(std::max(1, Tiles->GetImage() ? Tiles->GetImage()->GetWidth() / 32 : 1));
  Palette = CPalette::FindPalette("tile.bmp");
  // A short or missing index leaves zeros: every block shows the sheet's first tile.
  MapIndex.assign(size_t(kWorldBlocksX) * kWorldBlocksY, 0);
  CFile index("map\\index.tbl");
  std::vector<uint8_t> bytes(MapIndex.size() * 4, 0);
  index.Read(bytes.data(), int(bytes.size()));
  // The entries are put together low byte first, whatever the byte order of the machine. The bytes
  // 5, 2, 0, 0 give 0x205, which LayTiles reads as tile column 5 of row 2.
  for (size_t i = 0; i < MapIndex.size(); ++i)
    MapIndex[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                  uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
  return true;
}

// The map leaves the display list first, so the list does not keep an object whose images are
// gone. The deleted pointers are set to null because the destructor calls this too and must not
// delete them twice.
void CGameMap::ShutDown() {
  RemoveFromDisplayList();
  CVXArrow2::Shutdown();
  delete Tiles;
  Tiles = nullptr;
  MapDecode::ShutDown();
  delete MiniMap;
  MiniMap = nullptr;
  delete DayNight;
  DayNight = nullptr;
  delete MapSurface;
  MapSurface = nullptr;
  InvalidBlock.clear();
  InvalidBlockSize = 0;
}

// Every province is on the map from now on (slot 0 never is).
void CGameMap::TotalMapRefresh(int) {
  if (CGameMapProvince::Province == nullptr) return;
  for (int id = 1; id < PROVINCE_ROWS; ++id) CGameMapProvince::Province[id].SetOnMap(true);
  InvalidateMap();
}

void CGameMap::CentreOn(int province) {
  const CPoint centre = GetCenterPoint(province);
  SetFocus(centre.x, centre.y);
  InvalidateMap();
}

// The view's corner plus half the surface, in map units.
bool CGameMap::GetViewCentre(CPoint* centre) {
  // With a surface 1696 pixels wide at zoom level 1, the centre lies 848 << 1 = 1696 map units
  // right of the corner.
  if (gpMap == nullptr || centre == nullptr || MapSurface == nullptr) return false;
  const CPoint corner = GetTopLeft();
  *centre = CPoint{corner.x + ((MapSurface->GetWidth() / 2) << nZoomLevel),
                   corner.y + ((MapSurface->GetHeight() / 2) << nZoomLevel)};
  return true;
}

// Registers the map once for each pass that Draw handles. The flag keeps a second game start from
// adding the entries again.
void CGameMap::AddToDisplayList() {
  if (_InDisplayList || gpDisplayList == nullptr) return;
  gpDisplayList->Add(this, 100, DRAW_NORMAL);
  gpDisplayList->Add(this, 250, DRAW_LAYER2);
  gpDisplayList->Add(this, 500, DRAW_LAYER4);
  gpDisplayList->Add(this, 2150, DRAW_LAYER3);
  _InDisplayList = true;
}

void CGameMap::RemoveFromDisplayList() {
  if (!_InDisplayList || gpDisplayList == nullptr) return;
  gpDisplayList->RemoveThis(this);
  _InDisplayList = false;
}

// ---- Drawing ----

void CGameMap::SetAllBlocks(uint8_t value) {
  std::fill(InvalidBlock.begin(), InvalidBlock.end(), value);
}

int CGameMap::Draw(CVXDrawType pass) {
  if (MapHidden() || MapSurface == nullptr) return 0;
  SetFocusRelative(0, 0);
  // A negative drawn x means that nothing has been drawn yet. The horizontal shift goes through
  // Distance because the world wraps in x, while a plain difference is enough for y.
  const int dx = _DrawnCorner.x < 0 ? 0 : Distance(_DrawnCorner.x, nWorldX);
  const int dy = nWorldY - _DrawnCorner.y;
  // The shift is turned into screen pixels to compare it with a block: 64 map units at zoom level
  // 1 are 32 pixels.
  const int sx = dx >> nZoomLevel, sy = dy >> nZoomLevel;
  // Any shift but one block is drawn again whole: the surface scrolls one block at a time.
  const bool oneBlock =
      (sx == 0 || sx == kBlock || sx == -kBlock) && (sy == 0 || sy == kBlock || sy == -kBlock);
  const bool full = InvalidMap || _DrawnCorner.x < 0 || !oneBlock;
  switch (pass) {
    case DRAW_NORMAL:
      if (full) {
        SetAllBlocks(1);
        BoolWindow = CRect(0, 0, 0, 0);
        DrawMap(CPoint{nWorldX, nWorldY}, MapWindow);
      } else if (sx != 0 || sy != 0) {
        BoolWindow = CRect(0, 0, MapWindow.Width(), MapWindow.Height());
        ScrollDraw(nullptr, MapSurface, sx, sy);
      } else {
        // Nothing moved and nothing is invalid, so the surface of the last frame is used again.
        DecodedBlocks = 0;
      }
      break;
    case DRAW_LAYER2:
      // The surface is used as a ring, so the copy needs the scroll offsets to know where its top
      // left corner currently lies.
      MapSurface->BlitScroll(MapWindow.left, MapWindow.top, MapSurface->GetScrollX(),
                             MapSurface->GetScrollY(), CVideo::pBackBuffer);
      DrawProvinces(true);
      break;
    case DRAW_LAYER4: DrawProvinces(false); break;
    case DRAW_LAYER3:
      // This must stay behind DRAW_NORMAL. If the corner were recorded earlier, the shift would
      // come out as 0 and the strip that has just come into view would not be decoded.
      _DrawnCorner = CPoint{nWorldX, nWorldY};
      InvalidMap = false;
      _DrawnSelected = nSelected;
      DrawMiniMap();
      break;
    default: break;
  }
  return 0;
}

void CGameMap::DrawProvinces(bool statics) {
  CProvince* provinces = CGameMapProvince::Province;
  if (provinces == nullptr) return;
  for (int i = 1; i < PROVINCE_ROWS; ++i) {
    // DrawOrder decides which province is painted over which. Its entries are checked as rows
    // before they index the array.
    const int id = CGameMapProvince::DrawOrder[i];
    if (!IsProvinceRow(id) || !IsProvinceShown(id)) continue;
    if (statics)
      provinces[id].DrawStatic(DRAW_NORMAL);
    else
      provinces[id].Draw(DRAW_NORMAL);
  }
}

// Keeps the blocks that are still in view and decodes only the edge that has come in. In a window
// of 53 by 33 blocks, a diagonal step decodes 53 + 33 - 1 = 85 of 1749 blocks, the corner being
// shared.
void CGameMap::ScrollDraw(CRect*, CImage* surface, int sx, int sy) {
  SetAllBlocks(0);
  sx = sx < 0 ? -kBlock : (sx > 0 ? kBlock : 0);
  sy = sy < 0 ? -kBlock : (sy > 0 ? kBlock : 0);
  if (sx == 0 && sy == 0) return;
  // The offset has to move before DrawMap runs, because DrawMap places the first block at the
  // surface's scroll position.
  surface->SetScrollOffsetRelative(sx, sy);
  auto flag = [](int col, int row) {
    InvalidBlock[static_cast<size_t>(row * InvalidBlockWidth + col)] = 1;
  };
  if (sx != 0) {
    // A move to the right uncovers the last column, a move to the left the first; the rows below
    // follow the same rule.
    const int col = sx < 0 ? 0 : InvalidBlockWidth - 1;
    for (int row = 0; row < InvalidBlockHeight; ++row) flag(col, row);
  }
  if (sy != 0) {
    const int row = sy < 0 ? 0 : InvalidBlockHeight - 1;
    for (int col = 0; col < InvalidBlockWidth; ++col) flag(col, row);
  }
  DrawMap(CPoint{nWorldX, nWorldY}, MapWindow);
}

void CGameMap::DrawMap(CPoint origin, CRect) {
  DecodedBlocks = 0;
  if (MapSurface == nullptr) return;
  MapDecode::MarkCacheStale();
  uint8_t* pixels = MapSurface->Lock();
  if (pixels == nullptr) return;
  const int pitch = MapSurface->GetPitch();
  const int surfaceW = MapSurface->GetWidth(), surfaceH = MapSurface->GetHeight();
  const int step = kBlock << nZoomLevel;
  // Blocks are placed from the scroll offset onwards and wrap at the surface edge. With a width of
  // 1696, an offset of 32 and 32-pixel blocks, column 52 comes to 1696 and goes to 0. Blocks are
  // not split at the edge, so sizes and offsets must be multiples of the block.
  int surfaceY = MapSurface->GetScrollY();
  int worldY = origin.y;
  for (int row = 0; row < InvalidBlockHeight; ++row, worldY += step) {
    int surfaceX = MapSurface->GetScrollX();
    int worldX = origin.x >= W ? origin.x - W : origin.x;
    for (int col = 0; col < InvalidBlockWidth; ++col) {
      uint8_t& invalid = InvalidBlock[static_cast<size_t>(row * InvalidBlockWidth + col)];
      auto* target = reinterpret_cast<uint16_t*>(pixels + ptrdiff_t(surfaceY) * pitch) + surfaceX;
      if (invalid) {
        invalid = 0;
        ++DecodedBlocks;
        DecodeBlock(worldX, worldY, target, pitch);
      }
      worldX += step;
      // Beyond the eastern edge the view continues at world column 0. Rows are not wrapped;
      // DecodeBlock fills those above or below the world.
      if (worldX >= W) worldX -= W;
      surfaceX += kBlock;
      if (surfaceX >= surfaceW) surfaceX -= surfaceW;
    }
    surfaceY += kBlock;
    if (surfaceY >= surfaceH) surfaceY -= surfaceH;
  }
  MapSurface->Unlock();
}

// Lays the tile pictures over a block that MapDecode has already drawn. It reads the target as
// well as writing it, so it must run after DrawBlock.
void CGameMap::LayTiles(int x, int y, uint16_t* target, int pitch) {
  CImage* sheet = Tiles ? Tiles->GetImage() : nullptr;
  if (sheet == nullptr || Palette == nullptr || MapIndex.empty()) return;
  const uint8_t* tiles = sheet->Lock();
  if (tiles == nullptr || sheet->GetBitsPerPixel() != 8) return;
  const uint16_t* normal = Palette->Table16(CPalette::kNormal);
  const uint16_t* half = Palette->Table16(CPalette::kHalf);
  if (normal == nullptr || half == nullptr) return;
  // Target pixels in one of these colours are left as they are, so whatever MapDecode drew in them
  // stays above the tiles. They are converted first because the comparison is between 16-bit
  // values.
  const uint16_t reserved[5] = {CVideo::TrueToHigh(248, 244, 216), CVideo::TrueToHigh(200, 0, 0),
                                CVideo::TrueToHigh(96, 0, 0), CVideo::TrueToHigh(8, 0, 0),
                                CVideo::TrueToHigh(16, 4, 0)};
  const uint8_t* light = MapDecode::BlockLight();
  // A block covers n x n tiles, each reduced to part pixels by taking every n-th one. At zoom
  // level 1 that is 2 x 2 tiles at half size, from every second pixel and line.
  const int zoom = nZoomLevel, n = 1 << zoom, part = kBlock >> zoom;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Columns wrap around the world, while rows past the bottom repeat the last one.
      const int column = ((x >> 5) + i) % kWorldBlocksX;
      const int row = std::min((y >> 5) + j, kWorldBlocksY - 1);
      // The index is stored column by column, so neighbours in a column lie next to each other.
      const uint32_t entry = MapIndex[size_t(row + kWorldBlocksY * column)];
      const int tileX = int(entry & 0xFF) * kBlock, tileY = int(entry >> 8) * kBlock;
      // The index is a data file: a tile outside the sheet is left out.
      if (tileX + kBlock > sheet->GetWidth() || tileY + kBlock > sheet->GetHeight()) continue;
      for (int v = 0; v < part; ++v) {
        const uint8_t* from = tiles + ptrdiff_t(tileY + v * n) * sheet->GetPitch() + tileX;
        const int py = j * part + v;
        auto* line = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(target) + py * pitch);
        for (int u = 0; u < part; ++u) {
          const uint8_t pixel = from[u * n];
          const int px = i * part + u;
          // Tile pixel 0 is transparent and lets the map below show.
          if (pixel == 0 ||
              std::find(std::begin(reserved), std::end(reserved), line[px]) != std::end(reserved))
            continue;
          // Light values up to 31 take the normal colours, from 32 on the half table.
          line[px] = (light[py * 64 + px] <= 31 ? normal : half)[pixel];
        }
      }
    }
  sheet->Unlock();
}

void CGameMap::DecodeBlock(int x, int y, uint16_t* target, int pitch) {
  // Only y can lie outside the world here, because DrawMap has already wrapped x.
  if (y < 0 || y > H - 1) {
    const uint16_t parchment = OffWorldColour();
    for (int r = 0; r < kBlock; ++r) {
      auto* line = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(target) + r * pitch);
      std::fill(line, line + kBlock, parchment);
    }
    return;
  }
  MapDecode::DrawBlock(x, y, nZoomLevel, target, pitch);
  if (Tiles != nullptr) LayTiles(x, y, target, pitch);
}

// Fills a strip one block high, in surface pixels. The columns are clamped, lines outside the
// surface are skipped, and an x2 left of x1 fills nothing. The last two arguments are not used.
void CGameMap::BlackBlocks(int x1, int x2, int y, int, int) {
  if (MapSurface == nullptr) return;
  const uint16_t colour = OffWorldColour();
  uint8_t* pixels = MapSurface->Lock();
  if (pixels == nullptr) return;
  x1 = std::clamp(x1, 0, MapSurface->GetWidth());
  x2 = std::clamp(x2, 0, MapSurface->GetWidth());
  for (int r = 0; r < kBlock; ++r) {
    const int line = y + r;
    if (line < 0 || line >= MapSurface->GetHeight()) continue;
    auto* p = reinterpret_cast<uint16_t*>(pixels + ptrdiff_t(line) * MapSurface->GetPitch());
    std::fill(p + x1, p + std::max(x1, x2), colour);
  }
  MapSurface->Unlock();
}

void CGameMap::DrawMiniMap() {
  if (MiniMap == nullptr) return;
  MiniMap->Draw(DRAW_NORMAL);
  if (DayNight != nullptr) {
    const CDate& date = CVXGame::GetCurrentDate();
    static constexpr int kMonthRise[12] = {20, 14, 8, 2, -4, -10, -10, -4, 2, 8, 14, 20};
    const int width = MiniMap->GetWidth(), height = MiniMap->GetHeight();
    // Month and hour are clamped because the month indexes a table of twelve and the hour sets the
    // shift.
    const int month = std::clamp(int(date.month), 0, 11);
    const int hour = std::clamp(int(date.hour), 0, 23);
    const CPoint at = CMiniMap::GetPosition();
    // The picture moves left by a 24th of the minimap's width per hour: with a width of 240, hour
    // 6 shifts it by 60 pixels. The month moves it up or down, from 5 pixels above the minimap's
    // top at month 0 to 35 above at month 5.
    DayNight->MoveTo(at.x - (width / 24) * hour, at.y + kMonthRise[month] - 25);
    // The shifted picture would reach beyond the minimap, so it is clipped before it is drawn.
    DayNight->SetClippingArea(at.x, at.y, at.x + width - 4, at.y + height);
    DayNight->Draw(DRAW_NORMAL);
  }
  // Drawn last, so the locator lies over the day and night picture.
  MiniMap->DrawLocator(nFocusX, nFocusY, nZoomLevel, &MapWindow);
}
