// The kills window: the division shown by the division window and the ships it sank.
#include "infowindows/KillsWindow.h"

#include "graphics/NewListBox.h"
#include "infowindows/DivisionSlot.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "session/Global.h"

// Shows which ships a division has sunk, working from the division's stored ID. InitState takes
// the division from the player, rebuilds its row and calls RefreshSunk, which picks the matching
// entries from the global list of sunk ships. Update and Draw use only the rows built then, so a
// ship sunk later appears after the next RefreshSunk.
CKillsWindow::CKillsWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pRule(new CSprite("gfx\\interface\\hr.bmp")),
      _pList(new CNewListBox(224, 282, LISTBOX_DEFAULT, 0)) {}

CKillsWindow::~CKillsWindow() {
  delete _pRule;
  delete _pDivisionRow;
  delete _pList;
}

// Looks the object up anew on each call and gives null when no division is set or the object found
// is not a division, so callers must test the result.
CDivision* CKillsWindow::GetDivision() const {
  if (_Division == NOID) return nullptr;
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Division));
}

void CKillsWindow::InitState() {
  CDivision* division = _pPlayer ? _pPlayer->GetDivision() : nullptr;
  _Division = division ? division->GetID() : NOID;
  // Frees the row of the previous visit; before the first InitState the pointer is null and the
  // delete does nothing.
  delete _pDivisionRow;
  _pDivisionRow = new CIWDivisionSlot(division, nullptr);
  RefreshSunk();
}

void CKillsWindow::RefreshSunk() {
  iw::ClearList(_pList);
  CDivision* division = GetDivision();
  if (division != nullptr)
    for (auto it = gGlobal.m_SunkShips.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetSunkBy() == division)
        _pList->AddTail(new CIWDivisionSlot(it.Get(), nullptr));
  _pList->ResetPos();
}

int CKillsWindow::Update(CVXEvent* event) {
  int result = CInformationWindow::Update(event);
  // The list and then the division's row see the event only while the result is still 0.
  if (result == 0) result = _pList->Update(event);
  if (result == 0 && _pDivisionRow) result = _pDivisionRow->Update(event);
  return result;
}

int CKillsWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  if (_pDivisionRow) {
    _pDivisionRow->MoveTo(8, 128);
    _pDivisionRow->Draw(DRAW_NORMAL);
  }
  iw::Print(iw::kFont14, iw::Text("SHIPS_SUNK_BY"), 8, 192, iw::kWhite);
  _pRule->DrawAt(0, 208);
  _pList->MoveTo(8, 216);
  _pList->Draw(type);
  _pRule->DrawAt(0, 552);
  return 0;
}
