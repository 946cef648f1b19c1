// The army, fleet and air lists: the shared shell, each list's groups and the base header rows.
#include "infowindows/ForceListWindows.h"

#include <cstdio>
#include <vector>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/Unit.h"
#include "politics/Building.h"

namespace {

// Adds an ID only once and keeps the order in which IDs first appear, which becomes the order of
// the groups in the lists.
void Collect(std::vector<int>& provinces, int id) {
  for (int p : provinces)
    if (p == id) return;
  provinces.push_back(id);
}

// Gives null both for an unknown province and for one without a base of the wanted kind, so
// callers need a single test.
CBuilding* BaseOf(int province, bool naval) {
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return nullptr;
  return naval ? p->GetNavalBase() : p->GetAirBase();
}

// The fleet and air lists: the bases of the player's units of the kind in the order of the
// country's list, then the player's other bases by province id, each with its units.
void SpacerUnlessFirst(CNewListBox* list) {
  // The gap goes in front of a group and not after it, so the list neither begins nor ends with
  // one.
  if (!list->IsEmpty()) list->AddTail(new CNewListBoxSpacer(10));
}

void FillBases(CVXPlayer* player, CNewListBox* list, bool naval) {
  auto ofKind = [naval](CVXUnit* unit) { return naval ? unit->isNavalUnit() : unit->isAirUnit(); };
  std::vector<int> bases;
  // This pass comes first so that bases with units in them lead the list. A base of 0 means the
  // unit has none.
  for (auto it = player->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (!ofKind(unit) || unit->GetBase() == 0) continue;
    if (naval && BaseOf(unit->GetBase(), true) == nullptr) continue;
    Collect(bases, unit->GetBase());
  }
  // IDs without a province give null and are skipped. Bases found in the first pass are not
  // repeated, since Collect ignores duplicates.
  for (int id = 0; id <= 2607; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p && p->GetController() == player && BaseOf(id, naval)) Collect(bases, id);
  }
  // The units are gone through again for each base, so they appear under it in the order of the
  // country's list. A base without units keeps its header alone.
  for (int id : bases) {
    SpacerUnlessFirst(list);
    list->AddTail(naval ? static_cast<CNewListBoxEntry*>(new CIWNavyBaseSlot(id))
                        : new CIWAirBaseSlot(id));
    for (auto it = player->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (ofKind(it.Get()) && it.Get()->GetBase() == id)
        list->AddTail(new CIWUnitInfoSlot(it.Get(), list));
  }
}

}  // namespace

// ---- The shell ----

CForceListWindow::CForceListWindow(CVXPlayer* player, const char* titleKey)
    : CInformationWindow(player),
      _pList(new CNewListBox(230, 500, LISTBOX_DEFAULT, 0)),
      _TitleKey(titleKey) {}

// ClearList needs the list alive, so it runs before the delete.
CForceListWindow::~CForceListWindow() {
  iw::ClearList(_pList);
  delete _pList;
}

void CForceListWindow::Separate() { SpacerUnlessFirst(_pList); }

// The old rows go before Fill adds new ones, or every group would appear twice. Without a player
// the list is left empty, which spares each Fill from testing _pPlayer.
void CForceListWindow::Rebuild() {
  iw::ClearList(_pList);
  if (_pPlayer) Fill();
  _pList->ResetPos();
}

void CForceListWindow::InitState() {
  if ((CGameMapBase::MapMode.flags & 1) == 0 && gpMap && _pPlayer) {
    // The map is invalidated after the change of colours so that it is redrawn with them.
    gpMap->SetColorCoding(_pPlayer->GetCountryID(), COLORCODE_TERRAIN);
    CGameMap::InvalidateMap();
  }
  Rebuild();
}

void CForceListWindow::EndState() { Rebuild(); }

// Rows whose unit has gone are looked for before any row gets the event. The loop only sets a
// flag, because rebuilding inside it would clear the list it is walking through.
int CForceListWindow::Update(CVXEvent* event) {
  bool vanished = false;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetEntryType() == CIWUnitInfoSlot::kEntryType &&
        static_cast<CIWUnitInfoSlot*>(it.Get())->GetUnit() == nullptr)
      vanished = true;
  if (vanished) Rebuild();
  const int result = _pList->Update(event);
  // The base window gets the event only if the list answered 0.
  return result != 0 ? result : CInformationWindow::Update(event);
}

int CForceListWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  _pListHeader->DrawAt(0, 96);
  iw::Print(iw::kFont14, iw::Text(_TitleKey), 8, 104, iw::kWhite);
  _pList->MoveTo(8, 128);
  _pList->Draw(type);
  return 0;
}

const char* CForceListWindow::GetInstantRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetInstantRollover(x, y) : nullptr;
}

const char* CForceListWindow::GetDelayedRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetDelayedRollover(x, y) : nullptr;
}

// ---- The three lists ----

void CArmyListWindow::Fill() {
  // Provinces are gathered from the player's land units first, so each is listed once, in the
  // order of its first unit. A location of 0 is left out.
  std::vector<int> provinces;
  for (auto it = _pPlayer->GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isLandUnit() && it.Get()->GetLocation() != 0)
      Collect(provinces, it.Get()->GetLocation());
  for (int id : provinces) {
    Separate();
    _pList->AddTail(new CIWProvSlot(id, true));
    CProvince* p = CProvince::GetProvince(id);
    // An unknown province keeps its header but gets no unit rows.
    if (p == nullptr) continue;
    // The province's own list can hold units of other countries and other kinds, so both are
    // filtered here.
    for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetCountry() == _pPlayer && it.Get()->isLandUnit())
        _pList->AddTail(new CIWUnitInfoSlot(it.Get(), _pList));
  }
}

void CNavyListWindow::Fill() { FillBases(_pPlayer, _pList, true); }

void CAirListWindow::Fill() { FillBases(_pPlayer, _pList, false); }

// ---- The base header ----

CIWBaseSlot::CIWBaseSlot(int province, bool naval)
    : _Province(province),
      _Naval(naval),
      _pPlate(new CVXBtn("gfx\\interface\\plate_prov.bmp", 0, 0)) {
  // The plate is parked until Draw gives it a place, so that it doesn't lie at (0, 0) before the
  // row is first shown.
  _pPlate->MoveTo(-1000, -1000);
}

CIWBaseSlot::~CIWBaseSlot() { delete _pPlate; }

int CIWBaseSlot::Draw(CVXDrawType type) {
  // The base is looked up on each draw, as it may have gone since the row was made; the row then
  // draws nothing.
  CBuilding* base = BaseOf(_Province, _Naval);
  if (base == nullptr) return 0;
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x + 6, y);
  _pPlate->Draw(type);
  CProvince* p = CProvince::GetProvince(_Province);
  iw::Print(iw::kFont14, p && p->GetName() ? p->GetName() : "", x + 10, y + 4, iw::kBlack);
  char size[32];
  // The current size stands before the full one: a base of 5 reduced to 3 reads 3/5.
  std::snprintf(size, sizeof size, "%.0f/%.0f", base->GetCurrentSize(), base->GetSize());
  iw::PrintRight(iw::kFont14, size, x + 200, y + 4, iw::kBlack);
  return 0;
}

int CIWBaseSlot::Update(CVXEvent* event) {
  const int result = _pPlate->Update(event);
  // A click selects the province, centres the map on it and has it redrawn. Only Select needs a
  // map object; the other calls are static.
  if (_pPlate->IsClicked()) {
    if (gpMap) gpMap->Select(_Province);
    const CPoint centre = CGameMapBase::GetCenterPoint(_Province);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
  }
  return result;
}
