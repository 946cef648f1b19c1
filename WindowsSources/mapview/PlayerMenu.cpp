// The player's right-click menu: what it offers for the point clicked (the pause button, the
// minimap, the player's units, its own or a foreign province) and what each command does.
#include <cstdio>

#include "core/Identity.h"
#include "graphics/Btn.h"
#include "graphics/ButtonDB.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/NewListBox.h"
#include "infowindows/InformationWindow.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MiniMap.h"
#include "mapview/Player.h"
#include "mapview/ShowDots.h"
#include "messages/HistoryLog.h"
#include "messages/RightClickMenu.h"
#include "messages/TimeMenu.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Treaty.h"
#include "reports/EndOfYearReport.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Rules.h"
#include "session/Settings.h"
#include "session/event.h"

namespace {

constexpr int kPauseButton = 56;
constexpr int kSpeeds = 8;
// The build loop runs up to this command and reads kBuildKeys at command minus
// RCDM_BUILD_INDUSTRY, so the table must hold a key for every command in between.
constexpr int kLastDevelopment = 24;

void Entry(CRightClickMenu* menu, RCDMType command, const char* key, bool enabled,
           int argument = 0) {
  menu->AddEntry(new CRightClickAction(command, TextStrings.GetString(key), enabled, argument));
}

void Divider(CRightClickMenu* menu) {
  menu->AddEntry(new CNewListBoxAdaptableDivider(5, menu, CVideo::TrueToHigh(208, 232, 248)));
}

// Kept in the order of the build commands, since the position is the command's distance from
// RCDM_BUILD_INDUSTRY; position 8 is the reactor, which BuildRCDM leaves out on foreign land.
const char* const kBuildKeys[] = {
    "RCDM_BUILD_INDUSTRY",   "RCDM_BUILD_COASTAL",       "RCDM_BUILD_LAND",
    "RCDM_BUILD_AA",         "RCDM_BUILD_INFRA",         "RCDM_BUILD_AIR_BASE",
    "RCDM_BUILD_NAVAL_BASE", "RCDM_BUILD_RADAR_STATION", "RCDM_BUILD_NUCLEAR_REACTOR",
    "RCDM_BUILD_ROCKET_TEST"};

bool IsLand(CVXUnit* unit) { return unit->isLandUnit(); }
bool IsFleet(CVXUnit* unit) { return unit->isNavalUnit(); }
bool IsAir(CVXUnit* unit) { return unit->isAirUnit(); }

// The menu remembers ids instead of pointers because a unit can vanish while the menu is open.
// Each command looks its unit up again here and gets null for NOID or for an object that is not a
// unit.
CVXUnit* FindUnit(const DynamicID& id) {
  if (id == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

}  // namespace

// The tests run from the topmost layer down, and the first that claims the point decides: time
// menu, report, pause button, the current window, side bar, map. A new menu stays in a local
// variable until InitRCDM takes it over at the end; a branch that offers nothing leaves it null.
void CVXPlayer::BuildRCDM(CPoint point) {
  if (CTimeMenu::IsOpen()) return;
  if (CVXEndOfYearReport::_isShown) {
    delete _pMenu;
    _pMenu = nullptr;
    if (CVXEndOfYearReport* report = GetEYR()) report->BuildRCDM(point);
    return;
  }
  CRightClickMenu* menu = nullptr;
  CVXInterfaceBaseBtn* pause = _pButtons->GetButton(kPauseButton);
  if (pause && pause->Within(point.x, point.y)) {
    delete _pMenu;
    _pMenu = nullptr;
    menu = new CRightClickMenu;
    // Only the host may change the speed. The speed in force is shown disabled: with gameSpeed 3,
    // GAMESPEED3 is greyed and the other seven can be chosen. Without settings, speed 0 counts as
    // current.
    if (CVXGame::IsHost()) {
      const int current = gpSettings ? gpSettings->Record().gameSpeed : 0;
      for (int speed = 0; speed < kSpeeds; ++speed) {
        char key[32], text[256];
        std::snprintf(key, sizeof key, "GAMESPEED%d", speed);
        std::snprintf(text, sizeof text, "%s", TextStrings.GetString(key));
        menu->AddEntry(new CRightClickAction(RCDM_GAMESPEED, text, speed != current, speed));
      }
      Divider(menu);
    }
    Entry(menu, RCDM_COUNTERS, "RCDM_COUNTERS", true);
    Entry(menu, RCDM_SPRITES, "RCDM_SPRITES", true);
  } else if (_Windows[_State]->BuildRCDM(point)) {
    return;
  } else if (IsOverSideBar(point)) {
    if (!IsMapShown()) return;
    // The old menu goes even when the point misses the minimap, so a right click elsewhere on the
    // side bar simply closes it.
    delete _pMenu;
    _pMenu = nullptr;
    if (CGameMap::MiniMap && CGameMap::MiniMap->Within(point.x, point.y)) {
      menu = new CRightClickMenu;
      Entry(menu, RCDM_LOCATEARMIES, "RCDM_LOCATEARMIES", true);
      Entry(menu, RCDM_LOCATENAVIES, "RCDM_LOCATENAVIES", true);
      Entry(menu, RCDM_LOCATEAIRS, "RCDM_LOCATEAIRS", true);
    }
  } else {
    // Over the map an open menu wins: a second click must not change the remembered province, unit
    // and list while the first menu still refers to them.
    if (_pMenu) return;
    int code = GetSelectionAt(point.x, point.y);
    // For these two codes the province pick's answer replaces the first one, and the branches
    // below go by the new code.
    if (code == 2 || code == 4) code = _Picking.GetWhichProvince(point);
    const int province = GetHitProvince();
    if (code == 1 || code == 3 || code == 13) {
      menu = new CRightClickMenu;
      _MenuObject = _pHitUnit ? _pHitUnit->GetID() : NOID;
      _ActionUnit = _MenuObject;
      _MenuProvince = province;
      _pMenuUnits->RemoveAll();
      // While this menu is open the target is the list of units gathered here, not the selection;
      // UpdateRCDM points it back when the menu closes.
      _pMenuTarget = _pMenuUnits;
      bool land = false, air = false, fleet = false;
      if (const CProvince* p = CProvince::GetProvince(province)) {
        for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
          CVXUnit* unit = it.Get();
          if (unit->GetCountry() != this) continue;
          _pMenuUnits->AddTail(unit);
          land = land || unit->isLandUnit();
          air = air || unit->isAirUnit();
          fleet = fleet || unit->isNavalUnit();
        }
        // Units in port are kept in the port's own list, so the province list alone would miss
        // them. Whatever of the player's is found there counts as naval.
        if (CVXPort* port = p->GetPort()) {
          for (auto it = port->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
            if (it.Get()->GetCountry() != this) continue;
            _pMenuUnits->AddTail(it.Get());
            fleet = true;
          }
        }
      }
      Entry(menu, RCDM_SELECTARMY, "RCDM_SELECTARMY", land);
      Entry(menu, RCDM_SELECTNAVY, "RCDM_SELECTNAVY", fleet);
      Entry(menu, RCDM_SELECTAIR, "RCDM_SELECTAIR", air);
      Divider(menu);
      Entry(menu, RCDM_CREATENEW, "RCDM_CREATENEW", true);
      Entry(menu, RCDM_MERGE, "RCDM_MERGE", CanMerge(_pMenuUnits));
      if (_pHitUnit && _pHitUnit->isNavalUnit()) {
        Divider(menu);
        // This pointer hides the bool of the same name above, which has already served the navy
        // entry.
        auto* fleet = dynamic_cast<CVXNavalUnit*>(_pHitUnit);
        Entry(menu, RCDM_UNLOAD, "RCDM_UNLOAD", fleet != nullptr && fleet->CanUnload());
      }
    } else if (code == HIT_OWN_LAND || code == HIT_FOREIGN_LAND) {
      menu = new CRightClickMenu;
      _MenuProvince = province;
      const bool own = code == HIT_OWN_LAND;
      if (own) {
        Entry(menu, RCDM_ENTERPROVINCE, "RCDM_ENTERPROVINCE", true);
      } else {
        Entry(menu, RCDM_VIEWPROVINCE, "RCDM_VIEWPROVINCE", true);
        if (CVXRules::_DiplomacyOn) {
          Divider(menu);
          Entry(menu, RCDM_DIPLO, "RCDM_DIPLO", true);
        }
      }
      const CProvince* p = CProvince::GetProvince(province);
      // On own land the production rule decides; on foreign land the player must control the
      // province, and an unknown province offers no building.
      const bool builds = own ? CVXRules::_ProductionOn : (p && p->GetController() == this);
      if (builds) {
        Divider(menu);
        for (int command = RCDM_BUILD_INDUSTRY; command <= kLastDevelopment; ++command) {
          if (!own && command == RCDM_BUILD_INDUSTRY + 8) continue;  // no reactor abroad
          // The development kind is the command less 14, so the last command, 24, asks about kind
          // 10. PerformRCMD subtracts the same 14, and the two must change together.
          Entry(menu, static_cast<RCDMType>(command), kBuildKeys[command - RCDM_BUILD_INDUSTRY],
                CanStartProvinceDevelopment(command - 14, province));
        }
      }
    }
  }
  if (menu) InitRCDM(menu, _MenuProvince, _MenuObject);
}

// Takes ownership of the menu and deletes the previous one, unless the same menu is handed in
// again. A null menu closes the open one but still stores the province and object.
void CVXPlayer::InitRCDM(CRightClickMenu* menu, int province, const DynamicID& id) {
  if (menu != _pMenu) delete _pMenu;
  _pMenu = menu;
  _MenuProvince = province;
  _MenuObject = id;
  if (_pMenu) _pMenu->Init();
}

// Passes the event to the open menu and returns its answer. When the menu asks to be deleted,
// everything BuildRCDM redirected is restored: the gathered list is emptied and the target is the
// selection again.
int CVXPlayer::UpdateRCDM(CVXEvent* event) {
  if (_pMenu == nullptr) return 0;
  const int result = _pMenu->Update(event);
  if (result != UPDATE_DELETE_ME) return result;
  delete _pMenu;
  _pMenu = nullptr;
  _pMenuUnits->RemoveAll();
  _LastMenuProvince = CGameMap::nSelected;
  _pMenuTarget = _pSelection;
  // Cleared first so that an empty selection leaves no action unit; otherwise the first selected
  // unit takes the role.
  _ActionUnit = NOID;
  if (!_pSelection->IsEmpty()) SetActionUnit(*_pSelection->Head());
  return 3;
}

// Replaces the selection with the units at the menu's province that pass both CanSelectUnit and
// the kind test. If fromPort is set but there is no port, the province's list is used. The state
// is switched even when nothing was selected.
void CVXPlayer::SelectMenuUnits(bool (*kind)(CVXUnit*), bool fromPort) {
  _pSelection->DeSelectAll();
  const CProvince* p = CProvince::GetProvince(_MenuProvince);
  if (p) {
    CVXPort* port = fromPort ? p->GetPort() : nullptr;
    CList<CVXUnit*>& units =
        port ? static_cast<CList<CVXUnit*>&>(port->GetUnits()) : p->GetUnitList();
    for (auto it = units.Head(); !it.IsNone(); it = it.Next())
      if (CanSelectUnit(it.Get()) && kind(it.Get())) SelectUnit(it.Get());
  }
  SwitchToCorrectUnitState();
}

// The range check matters because the default case treats every command without a case of its own
// as a province development. A new command therefore needs its own case, or choosing it would
// start building.
void CVXPlayer::PerformRCMD(int command, int argument) {
  if (command < 0 || command > RCDM_CANCEL_TRADE_AGREEMENT) return;
  switch (command) {
    case RCDM_LOCATEARMIES:
    case RCDM_LOCATENAVIES:
    case RCDM_LOCATEAIRS:
      if (_pShowDots) {
        // The command number itself is the offset from SHOWDOTS_ARMIES, so the locate commands and
        // the dots modes must keep matching order.
        _pShowDots->SetMode(static_cast<CVXShowDotsMode>(SHOWDOTS_ARMIES + command));
        _pShowDots->ShowNothingSoon();
      }
      break;
    case RCDM_SELECTARMY: SelectMenuUnits(&IsLand, false); break;
    case RCDM_SELECTAIR: SelectMenuUnits(&IsAir, false); break;
    case RCDM_SELECTNAVY: {
      const CProvince* p = CProvince::GetProvince(_MenuProvince);
      // A fleet on a land province lies in its port, while at sea it is in the province's own
      // list.
      SelectMenuUnits(&IsFleet, p && p->IsLand() && p->GetPort() != nullptr);
      break;
    }
    case RCDM_CREATENEW: {
      CVXUnit* unit = FindUnit(_MenuObject);
      if (unit == nullptr) break;
      _pSelection->DeSelectAll();
      SelectUnit(unit);
      SwitchToCorrectUnitState();
      ReorganiseWithNewUnit(unit);
      break;
    }
    case RCDM_MERGE: {
      CVXUnit* unit = FindUnit(_MenuObject);
      if (unit == nullptr) break;
      // Gathers the player's units of the clicked unit's kind from the list where it stands, so
      // armies, fleets and air units are never mixed in one merge. The current selection plays no
      // part.
      CVXSelectedUnitList same;
      if (CList<CVXUnit*>* here = unit->GetProvinceUnitList()) {
        for (auto it = here->Head(); !it.IsNone(); it = it.Next()) {
          CVXUnit* other = it.Get();
          if (other->GetCountry() != this) continue;
          if (other->isLandUnit() == unit->isLandUnit() &&
              other->isNavalUnit() == unit->isNavalUnit() &&
              other->isAirUnit() == unit->isAirUnit())
            same.AddTail(other);
        }
      }
      Merge(&same);
      same.RemoveAll();
      break;
    }
    case RCDM_UNLOAD: {
      CVXUnit* fleet = FindUnit(_MenuObject);
      if (fleet == nullptr) break;
      _pSelection->DeSelectAll();
      // Nothing is landed here: the carried land units merely become the selection, ready for the
      // player's next order. Empty places in the list are skipped.
      if (auto* naval = dynamic_cast<CVXNavalUnit*>(fleet))
        for (auto it = naval->carriedLand.Head(); !it.IsNone(); it = it.Next())
          if (it.Get()) SelectUnit(it.Get());
      SwitchToCorrectUnitState();
      break;
    }
    case RCDM_ENTERPROVINCE: SwitchState(PS_PROVINCE); break;
    case RCDM_VIEWPROVINCE:
      if (gpMap) gpMap->Select(_MenuProvince);
      SwitchState(PS_PROVINCE);
      break;
    case RCDM_DIPLO: {
      const CProvince* p = CProvince::GetProvince(_MenuProvince);
      if (p == nullptr || p->GetController() == nullptr) break;
      if (gpMap) gpMap->Select(_MenuProvince);
      SwitchState(PS_POLITICS);
      // The controller is shown, not the owner, so occupied land leads to talks with its occupier.
      _pViewedCountry = p->GetController();
      break;
    }
    case RCDM_GAMESPEED: {
      if (argument < 0 || argument >= kSpeeds) break;
      if (gpSettings) gpSettings->Record().gameSpeed = argument;
      char key[32];
      std::snprintf(key, sizeof key, "GAMESPEED%d", argument);
      if (gpLogHistory) gpLogHistory->LogText(new CHistoryLog(TextStrings.GetString(key)), -1);
      break;
    }
    case RCDM_COUNTERS:
    case RCDM_SPRITES:
      if (gpSettings) gpSettings->Record().unitCounters = command == RCDM_COUNTERS ? 1 : 0;
      break;
    case RCDM_CANCEL_TRADE_AGREEMENT: {
      // The agreement of the production window's trade list, cancelled with its partner.
      const auto* treaty = dynamic_cast<CVXTreaty*>(CVXDynamicObject::GetObjectFromID(_MenuObject));
      if (treaty == nullptr || treaty->m_Kind != TREATY_TRADE) break;
      // The partner is the side that is not the player: for player 5, a treaty between 5 and 9
      // gives 9 in either order.
      const int partner = treaty->m_First == GetCountryID() ? treaty->m_Second : treaty->m_First;
      PerformDiplomaticAction(DIPLO_CANCEL_TA, 0, partner, false, partner, treaty->GetID());
      break;
    }
    default: {
      // Command 24 becomes kind 10 here. Time, cost and manpower are worked out now, at the moment
      // of the order, not when the menu was built.
      const int kind = command - 14;
      const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
      StartProvinceDevelopment(id, kind, _MenuProvince, 1, CalcProvinceDevTime(kind, 1),
                               CalcProvinceDevCost(kind), CalcProvinceDevManpower(kind));
      break;
    }
  }
  if (CVXEndOfYearReport::_isShown) SwitchState(_State);
}

// Creates an empty-handed companion of the same kind in the unit's province and opens the
// reorganisation window with both selected. The id is drawn beforehand and sent in the event,
// which is how the new unit is found afterwards. This relies on ProcessGlobalEvent creating it
// before returning; if none is found, the result is false and the selection is untouched.
bool CVXPlayer::ReorganiseWithNewUnit(CVXUnit* unit) {
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  const CVXID owner(ID_COUNTRY, static_cast<uint32_t>(unit->GetCountry()->GetCountryID()));
  // Each kind has its own event class, but their blocks share this type, so the fields are filled
  // once below. A unit neither naval nor land is treated as air.
  CVXBuildArmyEventData* block = nullptr;
  CVXEvent* build = nullptr;
  if (unit->isNavalUnit()) {
    auto* e = new CVXBuildFleetEvent(_CVXEVT_CREATE_FLEET_, owner);
    block = e->GetBlock();
    build = e;
  } else if (unit->isLandUnit()) {
    auto* e = new CVXBuildArmyEvent(_CVXEVT_CREATE_ARMY_, owner);
    block = e->GetBlock();
    build = e;
  } else {
    auto* e = new CVXBuildAirEvent(_CVXEVT_CREATE_AIR_, owner);
    block = e->GetBlock();
    build = e;
  }
  block->province = static_cast<uint32_t>(unit->GetLocation());
  block->agent = NOID;
  block->unit = id;
  block->leader = NOID;
  ProcessGlobalEvent(build);
  CVXUnit* made = FindUnit(id);
  if (made == nullptr) return false;
  _pSelection->DeSelectAll();
  SelectUnit(unit);
  SelectUnit(made);
  SwitchState(PS_REORG);
  return true;
}
