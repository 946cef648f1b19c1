// The landscape pictures placed on the map by "map\SpriteDB.csv": counted per province in a first
// pass, made and placed in a second.
#include <memory>
#include <vector>

#include "graphics/Video.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MapEffects.h"
#include "script/ExcelParse.h"

namespace {

constexpr int kProvinces = 2608;
constexpr int kTextSize = 513;

// The pictures of every province that has some; the provinces only point at them.
std::vector<std::unique_ptr<CTerrainSprite[]>> gIcons;

struct Row {
  int x = 0, y = 0, province = 0;
};

// One row: a name, x, y, province id and a comment; false at the first field that cannot be
// read.
bool ReadRow(CExcelParse& table, Row& row) {
  char text[kTextSize];
  return table.parse_string(text, sizeof text) && table.parse_int(&row.x) &&
         table.parse_int(&row.y) && table.parse_int(&row.province) &&
         table.parse_string(text, sizeof text);
}

// A province id of the table names a slot of the province table.
CProvince* Slot(int id) {
  return id >= 0 && id < kProvinces ? CProvince::GetProvince(id) : nullptr;
}

}  // namespace

void CGameMap::ReleaseSprites() {
  for (int id = 0; id < kProvinces; ++id)
    if (CProvince* p = CProvince::GetProvince(id)) p->SetTerrainIcons(nullptr, 0);
  gIcons.clear();
}

void CGameMap::InitSprites() {
  ReleaseSprites();
  CExcelParse table("map\\SpriteDB.csv");
  if (!table.IsOpen() || table.CountRows() <= 1) return;
  std::vector<int> counts(kProvinces, 0);
  table.Reset();
  table.skip_rows(1);
  Row row;
  while (ReadRow(table, row))
    if (Slot(row.province) != nullptr) ++counts[size_t(row.province)];
  for (int id = 0; id < kProvinces; ++id) {
    if (counts[size_t(id)] == 0) continue;
    gIcons.emplace_back(new CTerrainSprite[size_t(counts[size_t(id)])]);
    CProvince::GetProvince(id)->SetTerrainIcons(gIcons.back().get(), counts[size_t(id)]);
  }
  // The second pass fills each province's pictures in file order.
  std::vector<int> filled(kProvinces, 0);
  table.Reset();
  table.skip_rows(1);
  const CRect clip(MapWindow.left, MapWindow.top, MapWindow.right,
                   CVideo::pBackBuffer ? CVideo::pBackBuffer->GetHeight() : MapWindow.bottom);
  while (ReadRow(table, row)) {
    CProvince* p = Slot(row.province);
    if (p == nullptr || filled[size_t(row.province)] >= p->GetTerrainIconCount()) continue;
    CTerrainSprite& icon = p->GetTerrainIcons()[filled[size_t(row.province)]++];
    icon.SetType(p->GetTerrain(), 0);
    icon.MoveTo(row.x, row.y);
    icon.SetDestinationImage(CVideo::pBackBuffer);
    icon.SetClippingArea(&clip);
  }
}
