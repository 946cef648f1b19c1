// Map picking for the human player: province hit codes, what covers the map, the drag box's
// threshold and the stack of saved colour modes.
#include "mapview/MapPicking.h"

#include <cstdlib>

#include "country/Country.h"
#include "graphics/Sound.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MapViewLinks.h"
#include "session/SessionLinks.h"

namespace {

constexpr int kUnitsShown = 1;
constexpr int kConstructionsShown = 16;

// Ports, air bases and construction sites draw themselves with the provinces' sprites; until
// they do, nothing of them lies under a point.
bool PortWithin(int province, CPoint screen, bool withUnits) {
  if (gMapViewLinks.PortWithin == nullptr) {
    ReportNotBuilt("CUnitSprite of ports (port picking)");
    return false;
  }
  return gMapViewLinks.PortWithin(province, screen, withUnits);
}

bool AirBaseWithin(int province, CPoint screen) {
  if (gMapViewLinks.AirBaseWithin == nullptr) {
    ReportNotBuilt("the air base sprite (air base picking)");
    return false;
  }
  return gMapViewLinks.AirBaseWithin(province, screen);
}

void* ConstructionAt(int province, CPoint screen) {
  if (gMapViewLinks.ConstructionAt == nullptr) {
    ReportNotBuilt("CVXConstruction::Within (construction picking)");
    return nullptr;
  }
  return gMapViewLinks.ConstructionAt(province, screen);
}

}  // namespace

int CMapPicking::GetSelectionAt(int x, int y) {
  if ((CGameMapBase::MapMode.flags & kUnitsShown) == 0) return GetWhichProvince(CPoint{x, y});
  if (gMapViewLinks.PickUnit == nullptr) {
    ReportNotBuilt("CVXUnit picking (unit counters and flags)");
  } else {
    const int code = gMapViewLinks.PickUnit(_Player, CPoint{x, y});
    if (code != HIT_NOTHING) return code;
  }
  return GetWhichProvince(CPoint{x, y});
}

int CMapPicking::GetWhichProvince(CPoint screen) {
  pHitConstruction = nullptr;
  const CPoint world = CGameMapBase::ScreenToWorld(screen);
  const int id = gpMap ? gpMap->GetId(world) : 0;
  nHitProvince = id;
  if (id < 1 || id > 2606) return HIT_NOTHING;
  const CProvince* province = CProvince::GetProvince(id);
  if (province == nullptr) return HIT_NOTHING;
  const int terrain = province->GetTerrain();
  auto neighbours = [&](auto&& visit) {
    for (int i = 0; i < province->GetUsableNeighborCount(); ++i) {
      const int other = province->GetNeighborRecord(i).neighbor;
      if (IsProvinceRow(other) && visit(other)) return true;
    }
    return false;
  };
  if (province->IsWater()) {
    const bool port = neighbours([&](int other) {
      const CProvince* p = CProvince::GetProvince(other);
      if (p == nullptr || !p->IsViewable() || !PortWithin(other, screen, true)) return false;
      nHitProvince = other;
      return true;
    });
    if (port) return HIT_PORT;
  }
  const CVXCountry* controller = province->GetController();
  if (controller && _Player >= 0 && controller->IsFriend(CVXCountryID(_Player)) &&
      province->GetAirBase() != nullptr && AirBaseWithin(id, screen))
    return HIT_AIR_BASE;
  if (CGameMapBase::MapMode.flags & kConstructionsShown) {
    if (province->IsViewable()) pHitConstruction = ConstructionAt(id, screen);
    if (pHitConstruction == nullptr)
      neighbours([&](int other) {
        const CProvince* p = CProvince::GetProvince(other);
        if (p != nullptr && p->IsViewable()) pHitConstruction = ConstructionAt(other, screen);
        return pHitConstruction != nullptr;
      });
    if (pHitConstruction != nullptr) return HIT_CONSTRUCTION;
  }
  if (terrain <= 7) {
    const CVXCountry* owner = province->GetOwner();
    if (owner == nullptr) return HIT_LAND_WITHOUT_OWNER;
    return int(owner->GetCountryID()) == _Player ? HIT_OWN_LAND : HIT_FOREIGN_LAND;
  }
  const bool port = neighbours([&](int other) {
    if (!PortWithin(other, screen, false)) return false;
    nHitProvince = other;
    return true;
  });
  return port ? HIT_PORT : HIT_SEA;
}

bool CMapPicking::IsOverSideBar(CPoint screen, int playerState) const {
  if (screen.x <= kSideBarRight || screen.y <= kTopBarBottom || !IsMapShown(playerState))
    return true;
  if (gMapViewLinks.InterfaceCovers == nullptr) {
    ReportNotBuilt("the in-game menu, message history and unit window (what covers the map)");
    return false;
  }
  return gMapViewLinks.InterfaceCovers(screen, playerState);
}

bool CMapPicking::IsTrulyDragBoxing(CPoint mouse) const {
  if (bBoxConfirmed) return true;
  const int distance = std::abs(DragPress.x - mouse.x) + std::abs(DragPress.y - mouse.y);
  return distance >= kDragThreshold && bDragging;
}

bool CMapPicking::IsMapShown(int playerState) {
  return playerState >= 0 && playerState <= 20 && playerState != 14 && playerState != 15 &&
         playerState != 19;
}

void CMapPicking::PushCurrentMapMode() { _ModeStack.push_back(CGameMapBase::MapMode); }

void CMapPicking::PopCurrentMapMode() {
  if (_ModeStack.empty()) return;
  CGameMapBase::MapMode = _ModeStack.back();
  _ModeStack.pop_back();
  // Colouring the map again also regenerates the player's fog of war.
  if (gpMap) gpMap->SetColorCoding(_Player, CGameMapBase::MapMode.mode);
  CGameMap::InvalidateMap();
}

namespace {

constexpr int kProvinceSound = 25;
constexpr int kSeaState = 1;
constexpr int kProvinceState = 4;

void SwitchState(int state) {
  if (gMapViewLinks.SwitchState == nullptr) {
    ReportNotBuilt("CVXPlayer::SwitchState (the window a click opens)");
    return;
  }
  gMapViewLinks.SwitchState(state);
}

}  // namespace

int CMapPicking::OnLeftRelease(CPoint screen, bool shift, int playerState) {
  if (IsOverSideBar(screen, playerState)) return 3;
  if (CGameMapBase::MapMode.mode == COLORCODE_DIPLOMATIC) {
    const CProvince* province =
        CProvince::GetProvince(gpMap ? gpMap->GetId(CGameMapBase::ScreenToWorld(screen)) : 0);
    if (province != nullptr && province->GetOwner() != nullptr) {
      CGameMapBase::MapMode.country = int(province->GetOwner()->GetCountryID());
      nViewedCountry = CGameMapBase::MapMode.country;
    }
  } else {
    CGameMapBase::MapMode.country = _Player;
  }
  if (IsTrulyDragBoxing(screen)) {
    if (gMapViewLinks.ReleaseDragBox == nullptr)
      ReportNotBuilt("CVXPlayer's drag box (the units it selects)");
    else
      gMapViewLinks.ReleaseDragBox(shift);
    bDragging = false;
    return 3;
  }
  int result = 0;
  auto provinceClick = [&](int state) {
    if (gpSound) gpSound->Play(kProvinceSound);
    if (gpMap) gpMap->SelectProvince(screen.x, screen.y);
    SwitchState(state);
  };
  const int code = GetSelectionAt(screen.x, screen.y);
  switch (code) {
    case HIT_OWN_LAND:
    case HIT_LAND_WITHOUT_OWNER:
      if (nHitProvince != CGameMap::nSelected) provinceClick(kProvinceState);
      break;
    case HIT_FOREIGN_LAND: provinceClick(kProvinceState); break;
    case HIT_SEA: provinceClick(kSeaState); break;
    case HIT_UNIT:
    case HIT_FOREIGN_UNIT:
    case HIT_FLAG:
    case HIT_FOREIGN_FLAG:
    case HIT_PORT:
    case HIT_AIR_BASE:
    case HIT_UNLOAD:
      if (gMapViewLinks.UnitClick == nullptr)
        ReportNotBuilt("CVXPlayer's unit clicks (selection of units, ports and air bases)");
      else
        result = gMapViewLinks.UnitClick(code, shift, screen);
      break;
    default: break;
  }
  bDragging = false;
  return result;
}
