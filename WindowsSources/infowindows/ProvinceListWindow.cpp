// The province list window: its insertion sort by the chosen key, the sort buttons and the rows'
// tool tips.
#include "infowindows/ProvinceListWindow.h"

#include <strings.h>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/NewListBox.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/UnitList.h"

namespace {

float Resources(const CProvince& p) {
  return p.GetProducedEnergy() + p.GetProducedMetal() + p.GetProducedOil() +
         p.GetProducedRareMaterials();
}

// Whether the new province comes before the row's in the sort mode: names ascending, every
// figure descending, equal keys in the player's order.
bool ComesFirst(int mode, CProvince& added, CProvince& row) {
  // The comparisons are strict, so equal keys give false and the newcomer settles behind the rows
  // already placed; letting equal keys count would turn ties round. With industry 9 against 9 the
  // answer is false, with 10 against 9 it is true.
  switch (mode) {
    case CProvinceListWindow::SORT_NAME:
      // A province without a name compares as an empty string, so strcasecmp gets no null pointer
      // and nameless rows come first.
      return strcasecmp(added.GetName() ? added.GetName() : "",
                        row.GetName() ? row.GetName() : "") < 0;
    case CProvinceListWindow::SORT_UNITS:
      return TotalLandSize(added.GetUnitList(), false) > TotalLandSize(row.GetUnitList(), false);
    case CProvinceListWindow::SORT_INDUSTRY: return added.GetCurrentIC() > row.GetCurrentIC();
    case CProvinceListWindow::SORT_RESOURCES: return Resources(added) > Resources(row);
    // Splits fighting provinces from quiet ones and goes no finer: two provinces with battles tie.
    case CProvinceListWindow::SORT_COMBAT: return added.HasCombat() && !row.HasCombat();
    // An unknown mode puts no row ahead of another, which leaves the player's own order.
    default: return false;
  }
}

CVXBtn* SortButton(const char* file) {
  auto* button = new CVXBtn(file, 0, 0);
  button->SetWholeBox(true);
  return button;
}

}  // namespace

CProvinceListWindow::CProvinceListWindow(CVXPlayer* player)
    : CInformationWindow(player), _pList(new CNewListBox(224, 504, LISTBOX_DEFAULT, 0)) {
  // The array is indexed by SortMode, so a new mode needs a larger array and its own button here:
  // the loop below and the destructor go through every slot.
  _pSort[SORT_NAME] = SortButton("gfx\\interface\\button_sort_alphabetic.bmp");
  _pSort[SORT_UNITS] = SortButton("gfx\\interface\\button_sort_manpower.bmp");
  _pSort[SORT_INDUSTRY] = SortButton("gfx\\interface\\button_sort_industry.bmp");
  _pSort[SORT_RESOURCES] = SortButton("gfx\\interface\\button_sort_resources.bmp");
  _pSort[SORT_COMBAT] = SortButton("gfx\\interface\\button_sort_combat.bmp");
  // The buttons wait off screen until Draw gives them their places, because the tool tips test
  // Within without asking whether a button has been drawn.
  for (CVXBtn* button : _pSort) button->MoveTo(-1000, -1000);
}

CProvinceListWindow::~CProvinceListWindow() {
  iw::ClearList(_pList);
  delete _pList;
  for (CVXBtn* button : _pSort) delete button;
}

void CProvinceListWindow::InitState() {
  if (gpMap) gpMap->SetColorCoding(CGameMapBase::MapMode.country, CGameMapBase::MapMode.mode);
  RefreshProvinceList();
}

void CProvinceListWindow::RefreshProvinceList() {
  // The list is rebuilt from nothing, so a row or list position taken before this call must not be
  // used after it. Without a player the list stays empty.
  iw::ClearList(_pList);
  if (_pPlayer != nullptr)
    for (auto id = _pPlayer->GetOwnedProvinces().Head(); !id.IsNone(); id = id.Next()) {
      CProvince* added = CProvince::GetProvince(id.Get());
      if (added == nullptr) continue;
      auto* row = new CIWProvSlot(id.Get(), false);
      auto at = _pList->Head();
      // Walks to the first row the new province beats. By industry, provinces of 5, 9 and 5 arrive
      // as 5, then 9 and 5, then 9, 5 and 5, the last one going behind its equal.
      for (; !at.IsNone(); at = at.Next()) {
        auto* other = static_cast<CIWProvSlot*>(at.Get());
        CProvince* there = CProvince::GetProvince(other->GetProvinceID());
        if (there && ComesFirst(_Sort, *added, *there)) break;
      }
      // No row was beaten, or the list is still empty, so the row goes to the end.
      if (at.IsNone())
        _pList->AddTail(row);
      else
        _pList->InsertBefore(row, at);
    }
  _pList->ResetPos();
}

int CProvinceListWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  _pListHeader->DrawAt(0, 96);
  const struct {
    int mode;
    int x;
  } places[] = {{SORT_NAME, 128},
                {SORT_INDUSTRY, 152},
                {SORT_COMBAT, 176},
                {SORT_RESOURCES, 200},
                {SORT_UNITS, 224}};
  for (const auto& place : places) _pSort[place.mode]->DrawAt(place.x, 96);
  iw::Print(iw::kFont14, iw::Text("PROVLIST"), 16, 104, iw::kWhite);
  _pList->MoveTo(16, 128);
  _pList->Draw(type);
  return 0;
}

int CProvinceListWindow::Update(CVXEvent* event) {
  // The list is asked first; a nonzero result means the event is taken, and it then reaches
  // neither the buttons nor the base window.
  int result = _pList->Update(event);
  // The buttons take their turns in this order; a click sorts by the button's key.
  for (int mode : {SORT_NAME, SORT_COMBAT, SORT_INDUSTRY, SORT_UNITS, SORT_RESOURCES}) {
    if (result != 0) break;
    result = _pSort[mode]->Update(event);
    // The click is checked even when the button has just returned a nonzero result, since the loop
    // ends before its next turn.
    if (_pSort[mode]->IsClicked()) {
      _Sort = mode;
      RefreshProvinceList();
    }
  }
  return result != 0 ? result : CInformationWindow::Update(event);
}

const char* CProvinceListWindow::GetInstantRollover(int x, int y) {
  const struct {
    int mode;
    const char* key;
  } buttons[] = {{SORT_NAME, "PRLI_NAME_IRO"},
                 {SORT_UNITS, "PRLI_UNIT_IRO"},
                 {SORT_INDUSTRY, "PRLI_FACT_IRO"},
                 {SORT_COMBAT, "PRLI_COMB_IRO"},
                 {SORT_RESOURCES, "PRLI_RESO_IRO"}};
  for (const auto& b : buttons)
    if (_pSort[b.mode]->Within(x, y)) return iw::Text(b.key);
  return _pList->Within(x, y) ? _pList->GetInstantRollover(x, y) : nullptr;
}

const char* CProvinceListWindow::GetDelayedRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetDelayedRollover(x, y) : nullptr;
}
