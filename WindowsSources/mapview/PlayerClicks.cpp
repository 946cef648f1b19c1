// The player's left clicks on the map: the released drag box selects the units it meets, and a
// click on a unit, a stack, a port, an air base or a transport's unload marker selects what the
// player may command there.
#include <algorithm>

#include "country/Country.h"
#include "graphics/Sound.h"
#include "infowindows/InformationWindow.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MapPicking.h"
#include "mapview/Player.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"

namespace {

constexpr int kProvinceSound = 25;
constexpr int kAirSelectSound = 27;
constexpr int kLandSelectSound = 29;
constexpr int kNavalSelectSound = 31;
// Passed to the side-bar window's HandleButtonPressed by a click on the unload marker, so the
// marker acts as that window button does.
constexpr int kUnloadButton = 16;

void Sound(int id) {
  if (gpSound) gpSound->Play(id);
}

// The sound of a unit kind being selected.
void SelectSound(const CVXUnit* unit) {
  if (unit->isLandUnit())
    Sound(kLandSelectSound);
  else if (unit->isAirUnit())
    Sound(kAirSelectSound);
  else if (unit->isNavalUnit())
    Sound(kNavalSelectSound);
}

bool IsWater(const CProvince* p) { return p != nullptr && p->IsWater(); }

bool Held(CVXSelectedUnitList& selection, CVXUnit* unit) { return !selection.Find(unit).IsNone(); }

}  // namespace

// Sets the unit into the province it already stands in, for the sake of the list order alone. The
// stack mode and the previous province are saved first and put back afterwards, so the re-entry
// leaves neither of them changed.
void CVXPlayer::ReEnterProvince(CVXUnit* unit) {
  const UnitStackType stack = unit->stackMode;
  const int previous = unit->previousProvince;
  unit->previousProvince = unit->GetLocation();
  unit->SetInProvince(unit->GetLocation());
  unit->previousProvince = previous;
  unit->SetStack(stack);
}

void CVXPlayer::ProvinceClick(CPoint screen) {
  Sound(kProvinceSound);
  if (gpMap) gpMap->SelectProvince(screen.x, screen.y);
  SwitchState(PS_PROVINCE);
}

int CVXPlayer::ReleaseDragBox(bool shift, CPoint release) {
  if (!shift) _pSelection->DeSelectAll();
  const CPoint press = _Picking.DragPress;
  // The drag may run in any direction, so the corners are sorted: a press at (300, 200) released
  // at (100, 250) gives the box (100, 200) to (300, 250).
  const CRect box(std::min(press.x, release.x), std::min(press.y, release.y),
                  std::max(press.x, release.x), std::max(press.y, release.y));
  // Land units first, then air units, then fleets; the player's own, then every country's.
  auto walk = [&](CVXCountry* country) {
    for (int kind = 0; kind < 3; ++kind)
      for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
        CVXUnit* unit = it.Get();
        const bool ofKind = kind == 0   ? unit->isLandUnit()
                            : kind == 1 ? unit->isAirUnit()
                                        : unit->isNavalUnit();
        // Skipping held units keeps a Shift selection intact and stops the walk over all countries
        // from taking a unit again that the player's own walk has already added.
        if (!ofKind || Held(*_pSelection, unit) || !CMapPicking::UnitIntersecting(unit, box))
          continue;
        if (_pSelection->CanSelect(unit, this, true)) SelectUnit(unit);
      }
  };
  walk(this);
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* country = CVXCountry::Get(id)) walk(country);
  _Picking.bDragging = false;
  // One sound for the whole box, chosen by the unit at the head of the selection; an empty
  // selection is silent, but the window is still switched below.
  if (!_pSelection->IsEmpty()) SelectSound(_pSelection->Head().Get());
  SwitchToCorrectUnitState();
  return 3;
}

int CVXPlayer::UnitClick(int code, bool shift, CPoint screen) {
  GetSelectionAt(screen.x, screen.y);  // the hit unit and province of this click
  switch (code) {
    case HIT_FOREIGN_UNIT:
    case HIT_FOREIGN_FLAG:
      // A unit hit as foreign is still handled as the player's when the player is its original
      // owner; otherwise the click goes to the province underneath.
      if (_pHitUnit == nullptr || _pHitUnit->GetOriginalOwner() != this) {
        ProvinceClick(screen);
        return 0;
      }
      [[fallthrough]];
    case HIT_UNIT:
    case HIT_FLAG: {
      if (_pHitUnit == nullptr) return 0;
      // Shift toggles the hit unit: a held one leaves the selection, another joins if CanSelect
      // allows it, and the rest stay selected.
      if (shift) {
        if (Held(*_pSelection, _pHitUnit)) {
          DeselectUnit(_pHitUnit);
          SwitchToCorrectUnitState();
        } else if (_pSelection->CanSelect(_pHitUnit, this, true)) {
          SelectUnit(_pHitUnit);
          SwitchToCorrectUnitState();
        }
        return 3;
      }
      bool cycled = false;
      // With a single selected unit in the province clicked, that unit moves to the head of the
      // list. The pick is then repeated, because the new order can change which unit is hit.
      if (_pSelection->GetSize() == 1) {
        CVXUnit* selected = _pSelection->Head().Get();
        if (selected->GetLocation() == _pHitUnit->GetLocation()) {
          ReEnterProvince(selected);
          GetSelectionAt(screen.x, screen.y);
          cycled = true;
        }
      }
      if (_pHitUnit == nullptr) return 3;
      // With a list A, B, C and nothing selected, the walk from the tail takes C. The next click
      // moves C to the head, giving C, A, B, and takes B, then A, then C again. If the only
      // selected unit stands in another province, the hit unit itself is taken.
      if (cycled || _pSelection->GetSize() != 1) {
        // The last unit of the stack the player may select: repeated clicks walk the stack.
        CProvince* p = _pHitUnit->GetProvince();
        CList<CVXUnit*>* list = nullptr;
        if (p != nullptr) {
          // A fleet in a land province is looked up in the port's list, not the province's.
          if (_pHitUnit->isNavalUnit() && !IsWater(p))
            list = p->GetPort() ? &p->GetPort()->GetUnits() : nullptr;
          else
            list = &p->GetUnitList();
        }
        if (list != nullptr)
          for (auto it = list->Tail(); !it.IsNone(); it = it.Previous())
            if (CanSelectUnit(it.Get())) {
              _pHitUnit = it.Get();
              break;
            }
      }
      _pSelection->DeSelectAll();
      if (!_pHitUnit->InCombat()) SelectSound(_pHitUnit);
      SelectUnit(_pHitUnit);
      SwitchToCorrectUnitState();
      return 3;
    }
    case HIT_PORT: {
      CProvince* p = CProvince::GetProvince(GetHitProvince());
      if (p == nullptr || p->GetOwner() != this || p->GetPort() == nullptr) return 0;
      CVXUnitList& fleets = p->GetPort()->GetUnits();
      if (fleets.IsEmpty() || fleets.Head().Get()->GetCountry() != this) return 0;
      _pSelection->DeSelectAll();
      SelectUnit(fleets.Head().Get());
      SwitchToCorrectUnitState();
      return 0;
    }
    case HIT_AIR_BASE: {
      const int base = GetHitProvince();
      CProvince* p = CProvince::GetProvince(base);
      if (p == nullptr) return 0;
      auto basedHere = [&](CVXUnit* unit) {
        return unit->isAirUnit() && unit->GetBase() == base && CanSelectUnit(unit);
      };
      // Clears what the pick above found, so a click that meets no air unit based here leaves no
      // hit unit behind.
      _pHitUnit = nullptr;
      CVXUnit* taken = nullptr;
      for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
        CVXUnit* met = it.Get();
        if (!basedHere(met)) continue;
        // Re-entering can reorder the list being walked, so the loop breaks after the first match
        // and never advances the iterator past this point.
        if (_pSelection->GetSize() == 1) {
          // Clicking the base again walks through the air units based there.
          ReEnterProvince(_pSelection->Head().Get());
          GetSelectionAt(screen.x, screen.y);
          if (CProvince* standing = met->GetProvince())
            for (auto back = standing->GetUnitList().Tail(); !back.IsNone(); back = back.Previous())
              if (basedHere(back.Get())) {
                taken = back.Get();
                break;
              }
        } else {
          taken = met;
        }
        break;
      }
      if (taken != nullptr) {
        _pHitUnit = taken;
        _pSelection->DeSelectAll();
        Sound(kAirSelectSound);
        SelectUnit(taken);
        SwitchToCorrectUnitState();
      } else if (base != CGameMap::nSelected) {
        ProvinceClick(screen);
      }
      return 0;
    }
    case HIT_UNLOAD: {
      const auto* army = dynamic_cast<CVXLandUnit*>(_pHitUnit);
      CVXUnit* carrier = army != nullptr ? army->carryingFleet : nullptr;
      if (carrier == nullptr) return 3;
      _pSelection->DeSelectAll();
      SelectUnit(carrier);
      SwitchToCorrectUnitState();
      // The state switch must come first, since _State picks the window that receives the button.
      _Windows[_State]->HandleButtonPressed(kUnloadButton);
      return 3;
    }
    default: return 0;
  }
}
