// The multi-unit window: the selected units by province, the offensive, merge and reorganise
// buttons with the reasons they refuse, and the clean-up of empty units when it is left.
#include "infowindows/MultiUnitWindow.h"

#include <vector>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/NewListBox.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"

// Shows the selected units grouped by province and drives three buttons that act on the whole
// selection. The selection belongs to the player object, and this window reads it again on each
// call instead of keeping a copy. RefreshUnitList turns it into list rows, and Update rebuilds
// those rows when one has lost its unit, recomputes which buttons are enabled, then passes the
// event on until something consumes it. Leaving the window through EndState folds empty units in
// the first selected unit's province into a stronger neighbour, or demobilises them.
CMultiUnitWindow::CMultiUnitWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pList(new CNewListBox(232, 440, LISTBOX_DEFAULT, 0)),
      _pRule(new CSprite("gfx\\interface\\hr.bmp")),
      _pOffensive(new CVXBtn("gfx\\interface\\button_offensive.bmp", 0, 0)),
      _pReorg(new CVXBtn("gfx\\interface\\button_reorg.bmp", 0, 0)),
      _pMerge(new CVXBtn("gfx\\interface\\button_merge.bmp", 0, 'g')) {}

// The list, the rule and the buttons belong to this window, so pointers handed out by GetList and
// the button getters die with it.
CMultiUnitWindow::~CMultiUnitWindow() {
  delete _pList;
  delete _pRule;
  delete _pOffensive;
  delete _pReorg;
  delete _pMerge;
}

void CMultiUnitWindow::InitState() {
  if (gpMap) gpMap->UnSelectProvince();
  RefreshUnitList();
}

// Works in two passes: it gathers the distinct provinces in the order the selection first reaches
// them, then adds a heading and the matching unit rows for each. Units standing in 12, 40 and 12
// give two headings, 12 then 40, with one spacer between them. A missing or empty selection leaves
// the list cleared.
void CMultiUnitWindow::RefreshUnitList() {
  iw::ClearList(_pList);
  _pList->ResetPos();
  CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
  if (selection == nullptr || selection->IsEmpty()) return;
  std::vector<int> provinces;
  for (auto it = selection->Head(); !it.IsNone(); it = it.Next()) {
    const int p = it.Get()->GetLocation();
    bool seen = false;
    for (int q : provinces) seen = seen || q == p;
    if (!seen) provinces.push_back(p);
  }
  // The first unit alone decides whether the selection counts as fleets. Head() can be read here
  // because an empty selection has already returned.
  const bool fleets = selection->Head().Get()->isNavalUnit();
  bool first = true;
  for (int id : provinces) {
    if (!first) _pList->AddTail(new CNewListBoxSpacer(10));
    first = false;
    _pList->AddTail(new CIWProvSlot(id, true));
    CProvince* p = CProvince::GetProvince(id);
    // The selection itself is the fallback source, used for province 0 or an id without a province
    // object.
    const CList<CVXUnit*>* units = selection;
    if (id != 0 && p != nullptr) {
      units = &p->GetUnitList();
      // Fleets in a land province are taken from its port's own unit list, not from the
      // province's.
      if (!p->IsWater() && fleets && p->GetPort()) units = &p->GetPort()->GetUnits();
    }
    // Both tests are needed: a province or port list can hold units that are not selected, and the
    // fallback list can hold units standing elsewhere.
    for (auto it = units->Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetLocation() == id && selection->Contains(it.Get()))
        _pList->AddTail(new CIWUnitInfoSlot(it.Get(), _pList));
  }
  _pList->ResetPos();
}

int CMultiUnitWindow::Update(CVXEvent* event) {
  if (_pPlayer == nullptr) return 0;
  CVXSelectedUnitList* selection = _pPlayer->GetSelection();
  _pOffensive->Enable();
  if (!_pPlayer->CanStartOffensive(selection)) iw::DisableButton(_pOffensive);
  // One unit or none is no longer a case for this window, so the player switches state. Passing
  // this test also guarantees that Head() below has a unit.
  if (selection->GetSize() < 2) {
    _pPlayer->SwitchToCorrectUnitState();
    return 0;
  }
  // Spacers and province headings share the list with unit rows, so the entry type is checked
  // before the cast. The loop must stop after the refresh, because the rebuild has cleared the
  // rows the iterator was walking.
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetEntryType() == CIWUnitInfoSlot::kEntryType &&
        static_cast<CIWUnitInfoSlot*>(it.Get())->GetUnit() == nullptr) {
      RefreshUnitList();
      break;
    }
  CVXCountry* owner = selection->Head().Get()->GetCountry();
  if (selection->InSameProvince()) {
    _pMerge->Enable();
    _pReorg->Enable();
    if (owner == nullptr || !owner->CanMerge(selection)) {
      iw::DisableButton(_pMerge);
      iw::DisableButton(_pReorg);
    }
    // Reorganising works on exactly two units: three mergeable units in one province leave merge
    // enabled and reorganise disabled.
    if (selection->GetSize() != 2) iw::DisableButton(_pReorg);
  } else {
    iw::DisableButton(_pMerge);
    iw::DisableButton(_pReorg);
  }
  if (const int shortcut = _pPlayer->HandleUnitShortcuts(event)) return shortcut;
  int result = _pList->Update(event);
  if (result == 0) {
    result = _pReorg->Update(event);
    if (_pReorg->IsClicked()) {
      _pPlayer->SwitchState(PS_REORG);
      return result;
    }
  }
  if (result != 0) return result;
  result = _pMerge->Update(event);
  if (_pMerge->IsClicked() && !selection->IsEmpty() && owner && owner->CanMerge(selection)) {
    // The ids are noted before the merge because units may be deleted by it, which would leave
    // saved pointers dangling. Looking each id up afterwards tells which units are still there.
    std::vector<DynamicID> ids;
    for (auto it = selection->Head(); !it.IsNone(); it = it.Next())
      ids.push_back(it.Get()->GetID());
    owner->Merge(selection);
    selection->DeSelectAll();
    // The last surviving unit in selection order becomes the new selection. If the first and third
    // of three survive, the third is selected.
    CVXUnit* last = nullptr;
    for (const DynamicID& id : ids)
      if (auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id)))
        if (!unit->isBeingDeleted) last = unit;
    if (last) selection->SelectUnit(last);
    _pPlayer->SwitchToCorrectUnitState();
  }
  if (result != 0) return result;
  result = _pOffensive->Update(event);
  if (_pOffensive->IsClicked()) _pPlayer->StartOffensive(selection);
  return result != 0 ? result : CInformationWindow::Update(event);
}

int CMultiUnitWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
  if (selection && !selection->IsEmpty()) {
    CVXUnit* first = selection->Head().Get();
    // The first unit picks the title for the whole selection, and anything neither land nor air
    // counts as sea.
    const char* key = first->isLandUnit() ? "MUW_LAND" : first->isAirUnit() ? "MUW_AIR" : "MUW_SEA";
    char title[256];
    iw::Format(title, sizeof title, iw::Text(key), selection->GetSize());
    iw::PrintDropCenter(iw::kFont24Bold, title, 128, 104, iw::kWhite);
  }
  _pRule->DrawAt(0, 586);
  _pOffensive->DrawAt(128, 592);
  _pReorg->DrawAt(168, 592);
  _pMerge->DrawAt(208, 592);
  _pList->MoveTo(8, 128);
  _pList->Draw(type);
  return 0;
}

const char* CMultiUnitWindow::GetInstantRollover(int x, int y) {
  if (_pOffensive->Within(x, y)) return iw::Text("UIW_OFFENSIVE");
  if (_pList->Within(x, y)) return _pList->GetInstantRollover(x, y);
  if (_pReorg->Within(x, y))
    return iw::Text(_pReorg->IsDisabled() ? "UIW_REORG_DIS_IRO" : "UIW_REORG_IRO");
  if (_pMerge->Within(x, y)) {
    if (!_pMerge->IsDisabled()) return iw::Text("UIW_MERGE_IRO");
    CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
    return iw::Text(selection && selection->IsAir() ? "UIW_MERGE_AIR_DIS_IRO"
                                                    : "UIW_MERGE_DIS_IRO");
  }
  return nullptr;
}

const char* CMultiUnitWindow::GetDelayedRollover(int x, int y) {
  if (_pList->Within(x, y)) return _pList->GetDelayedRollover(x, y);
  if (!_pOffensive->Within(x, y) || _pPlayer == nullptr) return nullptr;
  CVXSelectedUnitList* selection = _pPlayer->GetSelection();
  const float supply = _pPlayer->CalcOffensiveSupplyCost(selection);
  const float fuel = _pPlayer->CalcOffensiveFuelCost(selection);
  if (_pPlayer->CanStartOffensive(selection))
    return iw::Format(_Delayed, sizeof _Delayed, iw::Text("UIW_OFFENSIVE_DELAYED"), 50.0,
                      static_cast<double>(supply), static_cast<double>(fuel));
  // The three checks that return at once outrank an offensive already running, which merely writes
  // its text and lets the loop go on. If the first unit has an offensive and the second is out of
  // supply, the supply text is shown.
  bool already = false;
  for (auto it = selection->Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (!unit->isLandUnit())
      return iw::Format(_Delayed, sizeof _Delayed, "%s", iw::Text("UIW_OFFENSIVE_NOT_LAND"));
    if (!unit->HasSupply())
      return iw::Format(_Delayed, sizeof _Delayed, "%s", iw::Text("UIW_OFFENSIVE_OOS"));
    if (unit->isRetreating)
      return iw::Format(_Delayed, sizeof _Delayed, "%s", iw::Text("UIW_OFFENSIVE_RETREAT"));
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
      if (d.Get()->HasOffensive()) already = true;
    if (already) iw::Format(_Delayed, sizeof _Delayed, "%s", iw::Text("UIW_OFFENSIVE_ALREADY"));
  }
  // Shortages are looked at when no offensive is running. With a cost of 80 and a stock of 50 the
  // text reports 30 missing. Fuel comes second, so its text replaces the one for supplies when
  // both fall short.
  if (!already) {
    if (_pPlayer->GetResource(RESOURCE_SUPPLIES) < supply)
      iw::Format(_Delayed, sizeof _Delayed, iw::Text("UIW_OFFENSIVE_NO_SUPPLIES"),
                 static_cast<double>(supply - _pPlayer->GetResource(RESOURCE_SUPPLIES)));
    if (_pPlayer->GetResource(RESOURCE_OIL) < fuel)
      iw::Format(_Delayed, sizeof _Delayed, iw::Text("UIW_OFFENSIVE_NO_FUEL"),
                 static_cast<double>(fuel - _pPlayer->GetResource(RESOURCE_OIL)));
  }
  return _Delayed;
}

void CMultiUnitWindow::EndState() {
  if (_pPlayer == nullptr) return;
  CList<CVXUnit*>& units = _pPlayer->GetUnits();
  CVXSelectedUnitList* selection = _pPlayer->GetSelection();
  if (units.IsLocked() || selection->IsEmpty()) return;
  const int province = selection->Head().Get()->GetLocation();
  // The list stays locked during the walk because Merge and DemobilizeUnit can take units out of
  // it. Entries removed on the way still turn up and are skipped.
  units.Lock();
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    CVXUnit* empty = it.Get();
    if (empty->GetLocation() != province || empty->GetTotalSize() > 0 || empty->isBeingDeleted)
      continue;
    CVXUnit* best = nullptr;
    // Starting from 0 with a strict comparison means another empty unit is never chosen and the
    // first of equals wins: sizes 0, 3, 5, 5 give the first 5.
    int most = 0;
    if (CList<CVXUnit*>* here = empty->GetProvinceUnitList())
      for (auto o = here->Head(); !o.IsNone(); o = o.Next())
        if (o.Get() != empty && o.Get()->GetTotalSize() > most) {
          most = o.Get()->GetTotalSize();
          best = o.Get();
        }
    if (best != nullptr) {
      // The temporary list merely carries the two units into the merge, the receiving one first,
      // and is emptied before it goes out of scope.
      CVXUnitList pair;
      pair.AddTail(best);
      pair.AddTail(empty);
      _pPlayer->Merge(&pair);
      pair.RemoveAll();
    } else {
      _pPlayer->DemobilizeUnit(empty);
    }
  }
  units.Unlock();
}
