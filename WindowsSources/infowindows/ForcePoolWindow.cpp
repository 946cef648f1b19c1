// The force pool window: its list's order, the rebuild when an object vanishes or a row asks to
// go, and the rows' tool tips.
#include "infowindows/ForcePoolWindow.h"

#include "country/Country.h"
#include "graphics/NewListBox.h"
#include "infowindows/DeploySlot.h"
#include "infowindows/WindowKit.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "politics/Development.h"
#include "session/Game.h"

namespace {

// Keeps a list of rows for things waiting to be placed, built from the player's force pool and
// development lines. RefreshUnitList is the one place that fills it; InitState calls it on
// opening, and Update calls it again when the change flag is set, when a row's object has vanished
// or when the list returns 1. Rows are tied to their objects by ID, which lets the selection
// survive a rebuild and lets Update notice a dead object before the list handles the event.
bool ObjectExists(const DynamicID& id) {
  return id != NOID && CVXDynamicObject::GetObjectFromID(id) != nullptr;
}

}  // namespace

CForcePoolWindow::CForcePoolWindow(CVXPlayer* player)
    : CInformationWindow(player), _pList(new CNewListBox(224, 480, LISTBOX_DEFAULT, 0)) {}

CForcePoolWindow::~CForcePoolWindow() {
  iw::ClearList(_pList);
  delete _pList;
}

void CForcePoolWindow::InitState() {
  if (gpMap) gpMap->UnSelectProvince();
  RefreshUnitList();
}

void CForcePoolWindow::RefreshUnitList() {
  // The rows are about to be replaced, so the selection is carried over as an object ID, and
  // dropped if that object is gone.
  DynamicID kept = NOID;
  if (auto* chosen = static_cast<CIWDeploySlot*>(_pList->GetSelection()))
    if (ObjectExists(chosen->GetObjectID())) kept = chosen->GetObjectID();
  _pList->ClearSelection();
  iw::ClearList(_pList);
  if (_pPlayer != nullptr) {
    const CDate& now = CVXGame::GetCurrentDate();
    for (auto it = _pPlayer->m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
      CDivision* division = it.Get();
      if (division->dormant) continue;
      auto* row = new CIWRedeploymentSlot(division, this);
      // Arrivals go to the head and later dates to the tail. A pool of A arrived, B under way, C
      // arrived gives C, A, B; a finished line L added afterwards gives L, C, A, B.
      if (division->date > now)
        _pList->AddTail(row);
      else
        _pList->AddHead(row);
    }
    for (auto it = _pPlayer->m_Developments.Head(); !it.IsNone(); it = it.Next()) {
      CDevelopment* line = it.Get();
      if (line->m_Location != 0) continue;
      // A line in state 0 needs to be fully finished to be shown; other states pass without that
      // test.
      if (line->m_State == 0 && !line->IsFullyFinished()) continue;
      if (!line->IsConvoyDev()) _pList->AddHead(new CIWDevelopmentSlot(line, this));
    }
  }
  _pList->ResetPos();
  if (kept != NOID)
    for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
      if (static_cast<CIWDeploySlot*>(it.Get())->GetObjectID() == kept) {
        _pList->SetSelection(it.Get());
        _pList->ForceAlign();
        break;
      }
}

int CForcePoolWindow::Update(CVXEvent* event) {
  bool refresh = false;
  if (_Changed) {
    _Changed = false;
    refresh = true;
  }
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (!ObjectExists(static_cast<CIWDeploySlot*>(it.Get())->GetObjectID())) refresh = true;
  if (refresh) RefreshUnitList();
  const int result = _pList->Update(event);
  // The row that asked to go may be the one that handled the event, so the list is rebuilt after
  // its Update has returned.
  if (result == 1) {
    RefreshUnitList();
    return 3;
  }
  return result != 0 ? result : CInformationWindow::Update(event);
}

int CForcePoolWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  _pListHeader->DrawAt(0, 96);
  iw::Print(iw::kFont14, iw::Text("FORCEPOOL_TITLE"), 8, 104, iw::kWhite);
  _pList->MoveTo(8, 128);
  _pList->Draw(type);
  return 0;
}

const char* CForcePoolWindow::GetInstantRollover(int x, int y) {
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Within(x, y)) return it.Get()->GetInstantRollover(x, y);
  return nullptr;
}

const char* CForcePoolWindow::GetDelayedRollover(int x, int y) {
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Within(x, y)) return it.Get()->GetDelayedRollover(x, y);
  return nullptr;
}
