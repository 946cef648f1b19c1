#pragma once
// The map view: the one object that loads the map's own files, draws the world block by block
// from the light maps into a wrapping surface, scrolls and zooms it, colours the provinces by
// the current colour mode and keeps the minimap.
#include <cstdint>
#include <vector>

#include "graphics/Drawable.h"
#include "mapview/GameMapBase.h"

class CMiniMap;
class CSprite;
class CPalette;
class CVXCountry;

enum ColorCodings : int {
  COLORCODE_POLITICAL = 0,
  COLORCODE_TERRAIN = 1,
  COLORCODE_WEATHER = 2,
  COLORCODE_DIPLOMATIC = 3,
  COLORCODE_OWNERSHIP = 4,
  COLORCODE_DEPLOYMENT = 5,
  COLORCODE_INDUSTRY = 6,
  COLORCODE_CONVOY = 7,
  COLORCODE_SUPPLY = 9,
  COLORCODE_VICTORY_POINTS = 10,
  COLORCODE_REVOLT_RISK = 11,
  COLORCODE_AREAS = 12,
  COLORCODE_MARKED_AREAS = 13,
  COLORCODE_REGIONS = 14,
  COLORCODE_MARKED_REGIONS = 15,
  COLORCODE_CLAIMS = 16,
  COLORCODE_NATIONAL = 17,
};

class CGameMap : public CDrawable, public CInputable, public CGameMapBase {
 public:
  static constexpr int kBlock = 32;
  static constexpr int kWorldBlocksX = 936;
  static constexpr int kWorldBlocksY = 360;
  static constexpr int kLastProvince = 2607;

  CGameMap();
  ~CGameMap() override;

  // Loads the map's files; true.
  bool Init();
  void ShutDown();
  // Gives the provinces the landscape pictures of "map\SpriteDB.csv"; start-up does not call it.
  static void InitSprites();
  // Takes the landscape pictures away from the provinces and frees them.
  static void ReleaseSprites();

  // --- Coordinates, zoom and scrolling ---
  void InitWindow();
  void Resize();
  bool ZoomIn();
  bool ZoomOut();
  bool Scroll(int sx, int sy);
  void SetScrollWindow(int left, int top, int right, int bottom);
  bool IsProvinceShown(int id) const;
  int GetId(int x, int y);
  int GetId(CPoint point) { return GetId(point.x, point.y); }
  void SelectProvince(int sx, int sy);
  CPoint WorldToMinimap(int x, int y) const;
  CPoint MinimapToWorld(int x, int y) const;
  int HandleInput(CVXInputEvent* event) override;
  int Update(CVXEvent* event) override;

  // --- Drawing ---
  int Draw(CVXDrawType pass) override;
  void DrawMap(CPoint origin, CRect area);
  void ScrollDraw(CRect* unused, CImage* surface, int sx, int sy);
  static void InvalidateMap() { InvalidMap = true; }
  static void InvalidateMapRegion(CRect) { InvalidMap = true; }
  static void TotalMapRefresh(int country);
  // Focuses the view on the province's centre point.
  static void CentreOn(int province);
  // The centre of the view in map units (the combat sounds' listener); false without a view.
  static bool GetViewCentre(CPoint* centre);
  void BlackBlocks(int x1, int x2, int y, int unused1, int unused2);
  void DrawMiniMap();
  // Enters the four passes in the draw list, once; RemoveFromDisplayList takes them out.
  void AddToDisplayList();
  void RemoveFromDisplayList();

  // --- Colour modes and the shade table ---
  void SetColorCoding(int country, int mode);
  void RecalcColors();
  bool Select(int id);
  void UnSelectProvince();

  // The off-world colour: the shade table's row 4 of colour set 0.
  static uint16_t OffWorldColour();

  static bool InvalidMap;
  static std::vector<uint8_t> InvalidBlock;
  static int InvalidBlockWidth, InvalidBlockHeight, InvalidBlockSize;
  static CSprite* Tiles;
  static CPalette* Palette;
  static std::vector<uint32_t> MapIndex;
  static CMiniMap* MiniMap;
  static CSprite* DayNight;
  static uint8_t AreasView[512];
  static uint8_t RegionView[128];
  static int ScrollDirectionX, ScrollDirectionY;
  static int nSelected;  // the selected province, 0 none
  // The country from whose view the map is seen (its alliances in the provinces' tool tips):
  // the player, made so by a change of window and by most map-mode buttons. The colour mode
  // keeps its own country.
  static CVXCountry* _pActiveCountry;
  // How many blocks the last DrawMap decoded (the drawing's own count, read by tests and the
  // benchmark).
  static int DecodedBlocks;
  // Reads the tile sheet, its palette and the tile index; false (no tiles) without the sheet.
  static bool LoadTiles();

 protected:
  // Lays the tiles of the world blocks a screen block covers over it (pitch in bytes).
  void LayTiles(int wx, int wy, uint16_t* target, int pitch);

 private:
  void DecodeBlock(int wx, int wy, uint16_t* target, int pitch);
  // The shown provinces' symbols in the draw order: the static or the dynamic layer.
  void DrawProvinces(bool statics);
  void SetAllBlocks(uint8_t value);

  CPoint _DrawnCorner{-1, -1};
  int _DrawnSelected = 0;
  bool _InDisplayList = false;
  bool _FullRedraw = false;
};

extern CGameMap* gpMap;
