// Map picking for the human player: province hit codes, what covers the map, the drag box's
// threshold and the stack of saved colour modes.
#include "mapview/MapPicking.h"

#include <cstdlib>

#include "country/Country.h"
#include "graphics/Sound.h"
#include "infowindows/UnitWindow.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "mapview/ProvinceSymbols.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitFigure.h"
#include "mapview/UnitQueries.h"
#include "mapview/UnitStack.h"
#include "messages/HistoryLog.h"
#include "messages/InGameMenu.h"
#include "military/LandUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/Cheats.h"
#include "session/Settings.h"

namespace {

constexpr int kUnitsShown = 1;
constexpr int kConstructionsShown = 16;

}  // namespace

// Units lie above the ground, so they are asked first, and not at all in modes that hide them.
// When a unit answers, the province lookup is skipped and the hit province and construction keep
// the values of an earlier pick. Read those only after a province code, and the hit unit only
// after a unit code.
int CMapPicking::GetSelectionAt(int x, int y) {
  if ((CGameMapBase::MapMode.flags & kUnitsShown) == 0) return GetWhichProvince(CPoint{x, y});
  const int code = PickUnit(CPoint{x, y});
  if (code != HIT_NOTHING) return code;
  return GetWhichProvince(CPoint{x, y});
}

int CMapPicking::GetWhichProvince(CPoint screen) {
  // Cleared before any return, so a construction from an earlier pick cannot be taken for this
  // one.
  pHitConstruction = nullptr;
  const CPoint world = CGameMapBase::ScreenToWorld(screen);
  const int id = gpMap ? gpMap->GetId(world) : 0;
  nHitProvince = id;
  // Valid province ids run from 1 to 2606. With no map the id is 0 and ends here as well.
  if (id < 1 || id > 2606) return HIT_NOTHING;
  const CProvince* province = CProvince::GetProvince(id);
  if (province == nullptr) return HIT_NOTHING;
  const int terrain = province->GetTerrain();
  // Visits the usable neighbours in order and stops at the first one the visitor accepts. Ids that
  // are no province row are skipped before the visitor sees them.
  auto neighbours = [&](auto&& visit) {
    for (int i = 0; i < province->GetUsableNeighborCount(); ++i) {
      const int other = province->GetNeighborRecord(i).neighbor;
      if (IsProvinceRow(other) && visit(other)) return true;
    }
    return false;
  };
  // A port is clicked on the water beside it, so the neighbours are searched for one whose port
  // covers the point. The hit province then becomes the port's province, not the water under the
  // mouse. This runs before the air base and construction tests, so the port wins where they
  // overlap.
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
  // Only air bases in provinces controlled by a friend of the player answer. The test for a
  // negative player comes before the conversion to a country id.
  if (controller && _Player >= 0 && controller->IsFriend(CVXCountryID(_Player)) &&
      province->GetAirBase() != nullptr && AirBaseWithin(id, screen))
    return HIT_AIR_BASE;
  if (CGameMapBase::MapMode.flags & kConstructionsShown) {
    // The province under the point is tried first, then its neighbours, so a picture reaching
    // across a border is found too. Unlike with ports, the hit province stays the one under the
    // point. Hidden provinces do not answer.
    if (province->IsViewable()) pHitConstruction = ConstructionAt(id, screen);
    if (pHitConstruction == nullptr)
      neighbours([&](int other) {
        const CProvince* p = CProvince::GetProvince(other);
        if (p != nullptr && p->IsViewable()) pHitConstruction = ConstructionAt(other, screen);
        return pHitConstruction != nullptr;
      });
    if (pHitConstruction != nullptr) return HIT_CONSTRUCTION;
  }
  // Terrain numbers up to 7 are handled as land here; higher ones go on to the port and sea
  // answers below.
  if (terrain <= 7) {
    const CVXCountry* owner = province->GetOwner();
    if (owner == nullptr) return HIT_LAND_WITHOUT_OWNER;
    return int(owner->GetCountryID()) == _Player ? HIT_OWN_LAND : HIT_FOREIGN_LAND;
  }
  // A second port search, with the other setting of PortWithin and no test of visibility. It comes
  // last, so it only decides between port and sea.
  const bool port = neighbours([&](int other) {
    if (!PortWithin(other, screen, false)) return false;
    nHitProvince = other;
    return true;
  });
  return port ? HIT_PORT : HIT_SEA;
}

bool CMapPicking::IsOverSideBar(CPoint screen, int playerState) const {
  // The limits are inclusive: x = 255 and y = 67 still belong to the bars, and the first map point
  // is (256, 68). In a state that hides the map, every point counts as covered.
  if (screen.x <= kSideBarRight || screen.y <= kTopBarBottom || !IsMapShown(playerState))
    return true;
  // What covers the map besides the side and top bars: the in-game options menu, the message
  // history and the unit window's order plate.
  if (gpOptions && gpOptions->IsOver(screen)) return true;
  if (gpLogHistory && gpLogHistory->IsOver(screen)) return true;
  return playerState == PS_UNIT && UnitWindowOverOrderPlate(screen);
}

bool CMapPicking::IsTrulyDragBoxing(CPoint mouse) const {
  // Once confirmed, the box stays a box even if the mouse returns to where it was pressed.
  if (bBoxConfirmed) return true;
  // The distance is the sum of both axes, not the straight line: 9 across and 8 down make 17 and
  // start a box, while 8 and 8 make 16 and remain a click.
  const int distance = std::abs(DragPress.x - mouse.x) + std::abs(DragPress.y - mouse.y);
  return distance >= kDragThreshold && bDragging;
}

bool CMapPicking::IsMapShown(int playerState) {
  return playerState >= 0 && playerState <= 20 && playerState != 14 && playerState != 15 &&
         playerState != 19;
}

// The whole mode is saved by value, flags and country included, so later changes to the current
// mode do not reach the saved one.
void CMapPicking::PushCurrentMapMode() { _ModeStack.push_back(CGameMapBase::MapMode); }

void CMapPicking::PopCurrentMapMode() {
  if (_ModeStack.empty()) return;
  // The saved mode must be back in place before the map is coloured, because the call below reads
  // its colour mode from it.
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

void SwitchState(int state) { SwitchLocalPlayerState(state); }

}  // namespace

int CMapPicking::OnLeftRelease(CPoint screen, bool shift, int playerState) {
  if (IsOverSideBar(screen, playerState)) return 3;
  // In the diplomatic mode a click also chooses whose relations are shown, and a click on a
  // province without an owner keeps the country chosen before. Other modes go back to the player's
  // country. This happens before the drag box test, so releasing a box has the same effect.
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
  // A drag box uses up the release, so nothing under the mouse is clicked as well.
  if (IsTrulyDragBoxing(screen)) {
    if (gpPlayer) gpPlayer->ReleaseDragBox(shift, screen);
    bDragging = false;
    return 3;
  }
  int result = 0;
  // The province is selected before the state is switched, so the new state is entered with the
  // selection already made.
  auto provinceClick = [&](int state) {
    if (gpSound) gpSound->Play(kProvinceSound);
    if (gpMap) gpMap->SelectProvince(screen.x, screen.y);
    SwitchState(state);
  };
  // Besides the code, this call sets the hit province and hit unit for this point, and the cases
  // below depend on them.
  const int code = GetSelectionAt(screen.x, screen.y);
  switch (code) {
    case HIT_OWN_LAND:
    case HIT_LAND_WITHOUT_OWNER:
      // Clicking the province that is already selected does nothing for the player's own or
      // ownerless land: no sound and no switch of state. Foreign land and sea react to every
      // click.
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
      // The unit handler supplies the event's result. Province clicks, and codes without a case
      // such as a construction, leave it at 0.
      if (gpPlayer) result = gpPlayer->UnitClick(code, shift, screen);
      break;
    default: break;
  }
  bDragging = false;
  return result;
}

namespace {

// Upper end of the loop over province ids, itself not visited; ids without a province are skipped
// there.
constexpr int kProvinceSlots = 2608;

// Without settings the answer is false, and units are then picked by their figures.
bool CountersShown() { return gpSettings != nullptr && gpSettings->Record().unitCounters != 0; }

bool InViewableProvince(const CVXUnit* unit) {
  const CProvince* p = unit->GetProvince();
  return p != nullptr && p->IsViewable();
}

// The picture the player sees of a unit: its counter strip or its figure.
bool PictureWithin(CVXUnit* unit, CPoint screen) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  // A unit without a figure has no picture on the map, so it can be neither clicked nor boxed.
  if (figure == nullptr) return false;
  return CountersShown() ? figure->Strip().Within(screen.x, screen.y)
                         : figure->Within(screen.x, screen.y);
}

bool PictureIntersecting(CVXUnit* unit, const CRect& box) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr) return false;
  return CountersShown() ? figure->Strip().Intersecting(box.left, box.top, box.right, box.bottom)
                         : figure->Intersecting(box.left, box.top, box.right, box.bottom);
}

bool FlagWithin(CVXUnit* unit, CPoint screen) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  return figure != nullptr && figure->Flag().Within(screen.x, screen.y);
}

}  // namespace

bool CMapPicking::UnitIntersecting(CVXUnit* unit, const CRect& box) {
  return PictureIntersecting(unit, box);
}

bool CMapPicking::CanSelectUnit(CVXUnit* unit) const {
  if (unit == nullptr) return false;
  // An army aboard transport planes is the planes' to command.
  const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
  // This test stands before the cheat and the ownership test, so neither of them makes a carried
  // army selectable.
  if (army != nullptr && army->carryingAir != nullptr) return false;
  if (CVXCheats::_isTotalControl) return true;
  const CVXCountry* player = CVXCountry::Get(_Player);
  if (unit->GetCountry() != nullptr && unit->GetCountry() == player) return true;
  // With no selection given, an empty one stands in, so the same rules decide about another
  // country's unit.
  CVXSelectedUnitList empty;
  const CVXSelectedUnitList& selection = pSelection ? *pSelection : empty;
  return selection.CanSelect(unit, player, bAdding);
}

// The order of the searches is the order of priority: markers of the current selection, flags, the
// player's own units, then other countries' units. The first search that answers ends the pick, so
// moving a block changes which of two overlapping things is clicked.
int CMapPicking::PickUnit(CPoint screen) {
  const CVXCountry* player = CVXCountry::Get(_Player);
  if (pSelection != nullptr && !pSelection->IsEmpty()) {
    CVXUnit* unit = CUnitStack::SelectionUnloadPlupps(*pSelection, screen);
    // A marker whose unit may not be selected does not end the pick; the search goes on with what
    // lies beneath.
    if (unit != nullptr && CanSelectUnit(unit)) {
      pHitUnit = unit;
      return HIT_UNLOAD;
    }
    unit = CUnitStack::SelectionStatusBarAt(*pSelection, screen);
    if (unit != nullptr && CanSelectUnit(unit)) {
      pHitUnit = unit;
      return HIT_UNIT;
    }
  }
  // Flags: every country's units, then the fleets docked in viewable ports.
  auto flag = [&](CVXUnit* unit) {
    if (!FlagWithin(unit, screen)) return 0;
    pHitUnit = unit;
    if (CanSelectUnit(unit)) return int(HIT_FLAG);
    return InViewableProvince(unit) ? int(HIT_FOREIGN_FLAG) : 0;
  };
  for (int c = 0; c < COUNTRY_COUNT; ++c)
    if (CVXCountry* country = CVXCountry::Get(c))
      for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next())
        if (const int code = flag(it.Get())) return code;
  for (int id = 1; id < kProvinceSlots; ++id) {
    const CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr || p->GetPort() == nullptr || !p->IsViewable()) continue;
    for (auto it = p->GetPort()->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (const int code = flag(it.Get())) return code;
  }
  // The player's own units.
  if (CVXCountry* own = CVXCountry::Get(_Player)) {
    for (auto it = own->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      // Aircraft at their base are passed over here, so they do not answer a click through a
      // picture of their own.
      if (!CanSelectUnit(unit) || (unit->isAirUnit() && unit->IsAtBase())) continue;
      const CProvince* p = unit->GetProvince();
      bool hit;
      // This holds only while figures are shown. With counters on, a docked fleet is tested by its
      // own strip like any other unit.
      if (unit->isNavalUnit() && p != nullptr && p->IsLand() && !CountersShown()) {
        // A fleet in port is picked through the port's counter.
        CUnitSprite* port = p->GetPort() ? p->GetPort()->GetSprite() : nullptr;
        hit = port != nullptr && port->Within(screen.x, screen.y);
      } else {
        hit = PictureWithin(unit, screen);
      }
      if (hit) {
        pHitUnit = unit;
        return HIT_UNIT;
      }
    }
  }
  // Other countries' units: those the selection accepts, then those it does not.
  CVXSelectedUnitList empty;
  const CVXSelectedUnitList& selection = pSelection ? *pSelection : empty;
  // Two passes let a selectable unit win over one that is not, whatever the order of countries. If
  // a unit of country 3 that the selection refuses and one of country 9 that it accepts both lie
  // under the point, the first pass skips the former and returns the latter as HIT_UNIT. The
  // second pass runs only if no unit was accepted, and it reports units in viewable provinces
  // only.
  for (int pass = 0; pass < 2; ++pass)
    for (int c = 0; c < COUNTRY_COUNT; ++c) {
      CVXCountry* country = CVXCountry::Get(c);
      // The player's own units were tried above under their own rules, so they are left out here.
      if (country == nullptr || c == _Player) continue;
      for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
        CVXUnit* unit = it.Get();
        if (!PictureWithin(unit, screen)) continue;
        pHitUnit = unit;
        const bool accepted = selection.CanSelect(unit, player, bAdding);
        if (pass == 0 && accepted) return HIT_UNIT;
        if (pass == 1 && !accepted && InViewableProvince(unit)) return HIT_FOREIGN_UNIT;
      }
    }
  return HIT_NOTHING;
}
