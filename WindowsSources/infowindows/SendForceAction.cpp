// The expeditionary force dialog: the player's own units as unit rows, the chosen one and the
// list rebuilt when one of its units is gone.
#include "infowindows/SendForceAction.h"

#include "country/Country.h"
#include "graphics/NewListBox.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "military/Unit.h"

CIWSendForceAction::CIWSendForceAction(VLTDiplomacyAction action, int country, const char* bitmap)
    : CIWAction(action, country, bitmap), _pList(new CNewListBox(224, 164, LISTBOX_DEFAULT, 0)) {
  // The dialog reads its choice from the list's selection, which therefore has to outlast the
  // release of the mouse button.
  _pList->_DeselectOnRelease = false;
  RefreshUnitList();
}

CIWSendForceAction::~CIWSendForceAction() { delete _pList; }

// Rebuilds the rows from the player's units, leaving out those whose original owner is another
// country. The selection is dropped too, so after a refresh the player has to choose again.
void CIWSendForceAction::RefreshUnitList() {
  _pList->ClearSelection();
  iw::ClearList(_pList);
  if (gpPlayer != nullptr)
    for (auto it = gpPlayer->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      if (unit->GetOriginalOwner() != gpPlayer) continue;
      auto* row = new CIWUnitInfoSlot(unit, _pList);
      row->SetSelectable(true);
      _pList->AddEntry(row);
    }
  _pList->ResetPos();
  _pList->ClearSelection();
}

// Gives null with nothing selected and also when the selected row's unit is gone. IsValid rests on
// this, so the dialog is not valid in either case.
CVXUnit* CIWSendForceAction::GetSelectedUnit() {
  auto* row = dynamic_cast<CIWUnitInfoSlot*>(_pList->GetSelection());
  return row ? row->GetUnit() : nullptr;
}

int CIWSendForceAction::Update(CVXEvent* event) {
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && static_cast<CIWUnitInfoSlot*>(it.Get())->GetUnit() == nullptr) {
      // The refresh replaces the rows being walked, so the loop has to end at once.
      RefreshUnitList();
      break;
    }
  // Placed before it gets the event, so that the mouse is tested against the dialog's present
  // position.
  _pList->MoveTo(GetX() + 80, GetY() + 64);
  const int r = _pList->Update(event);
  return r != 0 ? r : CSprite::Update(event);
}

int CIWSendForceAction::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  // Without a target country only the background is drawn.
  if (GetCountry() == nullptr) return 0;
  const int x = GetX(), y = GetY(), cx = x + GetWidth() / 2;
  char text[512];
  iw::PrintDropCenter(iw::kFont24Bold, Title("SEND_EXP_TITLE", text, sizeof text), cx, y + 36,
                      iw::kWhite);
  _pList->MoveTo(x + 80, y + 64);
  _pList->Draw(type);
  if (CVXUnit* unit = GetSelectedUnit())
    iw::PrintDropCenter(iw::kFont14, gov::Titled("EXP_SEND", unit->GetName()).c_str(), cx, y + 244,
                        iw::kWhite);
  return 0;
}
