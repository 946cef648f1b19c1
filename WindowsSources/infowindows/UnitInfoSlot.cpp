// The unit row: its drawing, the click that selects the unit, the mission plate's order panel
// and its tool tips.
#include "infowindows/UnitInfoSlot.h"

#include <algorithm>
#include <cstdio>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/UnitOrder.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "mapview/UnitStack.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/LocaleTime.h"

namespace {

// Shared by all unit rows and overwritten by the next tip that is formatted.
char gUnitRowText[256];

// Anything that is neither a land nor an air unit gets the naval plate, a null unit included.
const char* PlateFile(const CVXUnit* unit) {
  if (unit && unit->isLandUnit()) return "gfx\\interface\\plate_unit.bmp";
  if (unit && unit->isAirUnit()) return "gfx\\interface\\plate_unit_air.bmp";
  return "gfx\\interface\\plate_unit_naval.bmp";
}

// One member with an offensive is enough to mark the whole unit; an empty unit has none.
bool AnyOffensive(const CVXUnit& unit) {
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->HasOffensive()) return true;
  return false;
}

}  // namespace

CIWUnitInfoSlot::CIWUnitInfoSlot(CVXUnit* unit, CNewListBox* list)
    : _pMissionPlate(new CVXBtn("gfx\\interface\\plate_mission.bmp", 0, 0)),
      _pList(list),
      _Unit(unit ? unit->GetID() : NOID),
      _pPlate(new CVXBtn(PlateFile(unit), 0, 0)),
      _pOrgBar(new CSprite("gfx\\interface\\org_meter.bmp")),
      _pStrengthBar(new CSprite("gfx\\interface\\mor_meter.bmp")),
      _pCombat(new CSprite("gfx\\interface\\icon_combat.bmp")),
      _pMayNotAttack(new CSprite("gfx\\interface\\icon_disorganized.bmp")),
      _pLocked(new CSprite("gfx\\interface\\icon_locked.bmp")),
      _pOffensive(new CSprite("gfx\\interface\\offensive_symbol.bmp")),
      _pPrioritized(new CSprite("gfx\\interface\\prioritized.bmp")) {
  // Creates the commander's picture through the same path that later replaces it, with a null
  // leader if there is no unit.
  BuildCommander(unit ? unit->GetCommander() : nullptr);
  _pOrgBar->SetTotalFrames(26);
  _pStrengthBar->SetTotalFrames(26);
  // The tool tips test these icons by position, so they must lie off the screen until Draw shows
  // them.
  for (CSprite* icon : {_pCombat, _pMayNotAttack, _pLocked, _pOffensive, _pPrioritized})
    icon->MoveTo(-1000, -1000);
}

// The list is not deleted here: the row only refers to it.
CIWUnitInfoSlot::~CIWUnitInfoSlot() {
  delete _pOrder;
  delete _pMissionPlate;
  delete _pPlate;
  delete _pCommanderPicture;
  for (CSprite* sprite :
       {_pOrgBar, _pStrengthBar, _pCombat, _pMayNotAttack, _pLocked, _pOffensive, _pPrioritized})
    delete sprite;
}

// The leader is remembered so that Update can tell when the unit has got another commander and the
// picture must be made again.
void CIWUnitInfoSlot::BuildCommander(CVXLeader* leader) {
  _pCommander = leader;
  CInformationWindow::InitLeaderButton(&_pCommanderPicture, leader);
  _pCommanderPicture->SetScale(1);
}

// The row keeps the unit's ID and not a pointer, because the unit can vanish while the row is
// still listed. Callers therefore have to test for null each time.
CVXUnit* CIWUnitInfoSlot::GetUnit() const {
  if (_Unit == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(_Unit));
}

// Two pixels more than the plate, which leaves a gap between rows.
int CIWUnitInfoSlot::GetHeight() { return _pPlate->GetHeight() + 2; }

int CIWUnitInfoSlot::Draw(CVXDrawType type) {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return 0;
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x, y);
  _pPlate->Draw(type);
  _pCommanderPicture->MoveTo(x + 8, y + 4);
  _pCommanderPicture->Draw(type);
  // The strength is a total and is divided by the number of divisions: 240 over 3 divisions gives
  // 80. The lower bound of 1 prevents a division by zero for a unit without divisions.
  // Organisation is already an average.
  const float divisions = std::max(1.0f, static_cast<float>(unit->GetTotalSize()));
  _pStrengthBar->SetFrame(iw::MeterFrame(unit->GetTotalStrength() / divisions));
  _pStrengthBar->DrawAt(x + 32, y + 4);
  _pOrgBar->SetFrame(iw::MeterFrame(unit->GetAverageOrganisation()));
  _pOrgBar->DrawAt(x + 40, y + 4);
  // Long names are cut at x + 194, short of the division count at x + 198.
  CRect nameClip(x, y, x + 194, y + 40);
  iw::Print(iw::kFont14Bold, unit->GetName() ? unit->GetName() : "", x + 52, y + 4, iw::kBlack,
            &nameClip);
  char count[16];
  std::snprintf(count, sizeof count, "%d", unit->GetTotalSize());
  // The count turns red once the unit exceeds its commander's limit: 4 divisions under a limit of
  // 3 are red, 3 are not.
  const bool over = unit->GetTotalSize() > unit->GetCommander()->GetCommandMax();
  iw::Print(iw::kFont14Bold, count, x + 198, y + 7, over ? iw::Colour(196, 22, 28) : iw::kBlack);
  // Moved away at every drawing and brought back below only if needed; otherwise its tool tip
  // would still answer at the old place.
  _pMayNotAttack->MoveTo(-100, -100);
  _pMissionPlate->MoveTo(x + 64, y + 18);
  _pMissionPlate->Draw(type);
  // In the politics state the plate names the unit's province instead of its mission.
  if (gpPlayer && gpPlayer->GetState() == PS_POLITICS) {
    CProvince* p = unit->GetProvince();
    iw::Print(iw::kFont14Bold, p && p->GetName() ? p->GetName() : "", x + 66, y + 20, iw::kBlack);
  } else {
    // The text is also cut at height 767: for a row at y = 740 the clip ends there and not at 780.
    CRect clip(x, y, x + 220, std::min(y + 40, 767));
    iw::Print(iw::kFont14Bold, unit->GetMission().GetShortInfo(*unit), x + 66, y + 20, iw::kBlack,
              &clip);
  }
  // Both icons use the same place, and combat comes first: a fighting unit never shows the one for
  // not being allowed to attack.
  if (!unit->combats.IsEmpty()) {
    _pCombat->DrawAt(x + 208, y + 7);
  } else {
    if (!unit->MayAttack()) _pMayNotAttack->DrawAt(x + 208, y + 7);
    _pCombat->MoveTo(-1000, -1000);
  }
  if (unit->IsLockedForMovement()) _pLocked->DrawAt(x + 208, y + 2);
  if (AnyOffensive(*unit)) {
    _pOffensive->MoveTo(x + 208, y + 2);
    _pOffensive->Draw(type);
  } else {
    _pOffensive->MoveTo(-1000, -100);
  }
  if (unit->isPrioritized) _pPrioritized->DrawAt(x + 208, y + 2);
  // Drawn last, so that an open order panel covers the row.
  if (_pOrder != nullptr) {
    _pOrder->MoveTo(x, y);
    _pOrder->Draw(type);
  }
  return 0;
}

const char* CIWUnitInfoSlot::GetInstantRollover(int x, int y) {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return nullptr;
  // An open order panel answers for the whole row, even if its answer is null.
  if (_pOrder != nullptr) return _pOrder->GetInstantRollover(x, y);
  if (_pMissionPlate->Within(x, y)) return unit->GetMission().GetDesc(*unit);
  if (_pCombat->Within(x, y)) return iw::Text("UIWSL_COMBAT");
  if (_pCommanderPicture->Within(x, y)) return unit->GetCommander()->GetInfo();
  char* out = gUnitRowText;
  if (_pStrengthBar->Within(x, y))
    return iw::Format(out, sizeof gUnitRowText, iw::Text("UIWSL_STR"),
                      static_cast<double>(unit->GetTotalStrength()));
  if (_pOrgBar->Within(x, y))
    return iw::Format(out, sizeof gUnitRowText, iw::Text("UIWSL_ORG"),
                      static_cast<double>(unit->GetAverageOrganisation()));
  if (_pOffensive->Within(x, y)) return iw::Text("DIW_OFFENSIVE");
  // The date is written to a local buffer, but the finished text goes to the static one, so the
  // returned pointer stays valid.
  if (_pMayNotAttack->Within(x, y)) {
    char date[128];
    ConvertToLocaleTime(date, unit->GetAllowedToAttackDate());
    return iw::Format(out, sizeof gUnitRowText, iw::Text("MAYNOTATTACK"), date);
  }
  // The lock is asked for again because Draw doesn't move its icon away when the unit is released.
  if (unit->IsLockedForMovement() && _pLocked->Within(x, y)) return iw::Text("UNITISLOCKED");
  // The row as a whole is tested last, or it would hide the tips of its parts. The text is made
  // for a list of units, so this one is put into a list of its own, and the result is kept in
  // _Detected to outlive the call.
  if (Within(x, y) && gpPlayer) {
    CVXUnitList single;
    single.AddTail(unit);
    _Detected = CUnitStack::GetDetectedInfo(single, gpPlayer);
    single.RemoveAll();
    return _Detected.c_str();
  }
  return nullptr;
}

const char* CIWUnitInfoSlot::GetDelayedRollover(int x, int y) {
  if (_pOrder != nullptr) return _pOrder->GetDelayedRollover(x, y);
  CVXUnit* unit = GetUnit();
  if (unit && _pMissionPlate->Within(x, y))
    return CMission::GetTypeDesc(unit->GetMission().type, unit->isNavalUnit());
  return nullptr;
}

int CIWUnitInfoSlot::Update(CVXEvent* event) {
  // In the politics state the plate still reacts to the mouse, but a click neither selects the
  // unit nor opens an order.
  if (gpPlayer && gpPlayer->GetState() == PS_POLITICS) {
    _pPlate->Update(event);
    return 0;
  }
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return 0;
  if (unit->GetCommander() != _pCommander) BuildCommander(unit->GetCommander());
  // While an order panel is open it gets every event and the row's own plates get none. Its 1
  // means finished: the panel is deleted, the row gives up its priority in the list, and 3 is
  // returned, so that the closing click doesn't also select the unit.
  if (_pOrder != nullptr) {
    if (_pList) _pList->SetPrioritized(this);
    const int result = _pOrder->Update(event);
    if (result == 1) {
      delete _pOrder;
      _pOrder = nullptr;
      if (_pList) _pList->DePrioritize();
      return 3;
    }
    return result;
  }
  // Enabled and then judged anew at each event. No mission can be given to a unit that may not
  // attack, is locked, has location 0 or is in combat, nor during reorganisation.
  _pMissionPlate->Enable();
  if (!unit->MayAttack() || unit->IsLockedForMovement() ||
      (gpPlayer && gpPlayer->GetState() == PS_REORG) || unit->GetLocation() == 0 ||
      !unit->combats.IsEmpty())
    iw::DisableButton(_pMissionPlate);
  int result = _pMissionPlate->Update(event);
  if (_pMissionPlate->IsClicked()) {
    delete _pOrder;
    if (_pList) _pList->DePrioritize();
    _pOrder = NewUnitOrder(unit, ORDER_MISSION, 0);
    // The row takes priority in the list, as the order panel is drawn from and updated by this
    // row.
    if (_pList) _pList->SetPrioritized(this);
  }
  // The mission plate lies on the unit's plate, so the unit is selected only by a click that the
  // mission plate didn't take.
  if (result == 0) {
    result = _pPlate->Update(event);
    if (_pPlate->IsClicked() && gpPlayer) {
      // With Shift held while several units are selected, the click takes this unit out of the
      // selection; in all other cases it becomes the only one selected.
      if (CInput::_isShift && gpPlayer->GetState() == PS_MULTI_UNIT) {
        gpPlayer->DeselectUnit(unit);
        gpPlayer->SwitchToCorrectUnitState();
      } else {
        gpPlayer->GetSelection()->DeSelectAll();
        gpPlayer->SelectUnit(unit);
        int province = unit->GetLocation();
        // For an army aboard a fleet the map is centred on the fleet's location instead of the
        // army's own.
        if (auto* army = dynamic_cast<CVXLandUnit*>(unit); army && army->carryingFleet)
          province = army->carryingFleet->GetLocation();
        const CPoint centre = CGameMapBase::GetCenterPoint(province);
        CGameMapBase::SetFocus(centre.x, centre.y);
        CGameMap::InvalidateMap();
        // Has to follow the change of selection, since the player's state is chosen from it.
        gpPlayer->SwitchToCorrectUnitState();
      }
    }
  }
  return result;
}
