// The reorganisation window and its rows: the two units' divisions, the move buttons that ask
// the host to move a division into the other unit, and the clean-up of empty units on leaving.
#include "infowindows/ReorgWindow.h"

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/NewListBox.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/Global.h"

namespace {

// One buffer serves the tool tips of all the rows, so a returned text holds only until the next
// one is formatted. Two rows' texts cannot be kept side by side.
char gReorgText[256];

// Looks the unit up afresh from its ID, so callers hold IDs across frames instead of pointers.
// NOID gives null, and so does an ID whose object is not a unit; callers have to test the result.
CVXUnit* UnitOf(const DynamicID& id) {
  if (id == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

}  // namespace

// ---- The row ----

CIWReorgSlot::CIWReorgSlot(CDivision* division, const DynamicID& target, bool upper,
                           CInformationWindow* window)
    : CIWDivisionSlot(division, window),
      _Target(target),
      _Upper(upper),
      _pMove(new CVXBtn(upper ? "gfx\\interface\\button area\\btn_plus.bmp"
                              : "gfx\\interface\\button area\\btn_minus.bmp",
                        0, 0)) {}

CIWReorgSlot::~CIWReorgSlot() { delete _pMove; }

// Resolved on each call, since the target may vanish while the row is still listed. Update and the
// tool tip both treat null as nothing to move to.
CVXUnit* CIWReorgSlot::GetTarget() const { return UnitOf(_Target); }

int CIWReorgSlot::Update(CVXEvent* event) {
  // The button starts each pass enabled and is disabled again below if the player may not add the
  // division to the target. Without this reset, one refusal would leave it disabled after room had
  // been made.
  _pMove->Enable();
  CVXUnit* target = GetTarget();
  CDivision* division = GetDivision();
  if (target == nullptr || division == nullptr) return 0;
  if (gpPlayer && !gpPlayer->CanAddDivision(target, division)) iw::DisableButton(_pMove);
  const int result = _pMove->Update(event);
  if (_pMove->IsClicked()) {
    if (CVXCountry* owner = division->GetCountry()) owner->AddDivision(target, division);
    // The window's Update takes a 2 as the sign of a move and refills both lists; other non-zero
    // results are passed on without a refill.
    return 2;
  }
  return result;
}

int CIWReorgSlot::Draw(CVXDrawType type) {
  CIWDivisionSlot::Draw(type);
  if (GetDivision() != nullptr) {
    // The button follows its row as the list scrolls. The tool tip's hit test relies on the
    // position set here, and a row without a division leaves the button where it was.
    _pMove->MoveTo(GetX() + 40, GetY() + 16);
    _pMove->Draw(type);
  }
  return 0;
}

const char* CIWReorgSlot::GetInstantRollover(int x, int y) {
  CVXUnit* target = GetTarget();
  if (GetDivision() == nullptr || target == nullptr) return nullptr;
  // The button's state, left by the last Update, picks the text: enabled names the target unit,
  // disabled gives the size limit from combat variable 41. Elsewhere on the row the plain division
  // tool tip applies.
  if (_pMove->Within(x, y)) {
    if (!_pMove->IsDisabled())
      return iw::Format(gReorgText, sizeof gReorgText, iw::Text("REORG_TO"),
                        target->GetName() ? target->GetName() : "");
    return iw::Format(gReorgText, sizeof gReorgText, iw::Text("REORG_AIR_CAP_SIZE"),
                      static_cast<int>(gGlobal.GetCombatVar(41)));
  }
  return CIWDivisionSlot::GetInstantRollover(x, y);
}

// ---- The window ----

CReorgWindow::CReorgWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pUpper(new CNewListBox(224, 191, LISTBOX_DEFAULT, 0)),
      _pLower(new CNewListBox(224, 191, LISTBOX_DEFAULT, 0)),
      _pRule(new CSprite("gfx\\interface\\hr.bmp")) {}

CReorgWindow::~CReorgWindow() {
  delete _pUpper;
  delete _pLower;
  delete _pRule;
  delete _pFirstRow;
  delete _pSecondRow;
}

// Takes the first two units of the selection as the upper and lower unit and keeps only their IDs.
// Further selected units are ignored, and a missing one is stored as NOID.
void CReorgWindow::InitState() {
  if (gpMap) gpMap->UnSelectProvince();
  CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
  CVXUnit* first = selection && !selection->IsEmpty() ? selection->Head().Get() : nullptr;
  CVXUnit* second =
      selection && selection->GetSize() >= 2 ? selection->Head().Next().Get() : nullptr;
  _First = first ? first->GetID() : NOID;
  _Second = second ? second->GetID() : NOID;
  // The window can be entered repeatedly, so the rows of the last visit are freed first. On the
  // first visit both pointers are null and the deletes do nothing.
  delete _pFirstRow;
  delete _pSecondRow;
  _pFirstRow = new CIWUnitInfoSlot(first, nullptr);
  _pSecondRow = new CIWUnitInfoSlot(second, nullptr);
  // Has to follow the assignment of _First and _Second, from which the lists are filled.
  RefreshDivisionList();
}

// Runs the clean-up at the place of the first unit still selected, for that unit's country. With
// nothing selected there is no place to look at, so nothing is done.
void CReorgWindow::EndState() {
  CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
  if (selection == nullptr || selection->IsEmpty()) return;
  CVXUnit* first = selection->Head().Get();
  KillEmptyUnitsAt(first->GetCountry(), first->GetLocation());
}

// Lists the divisions of one unit by falling naval importance, using an insertion sort into a
// temporary list. The test is >=, so equals keep their order in the unit: importances 3, 5, 3 come
// out as 5, first 3, second 3. Each row gets the other unit as its target.
void CReorgWindow::Fill(CNewListBox* list, CVXUnit* from, CVXUnit* to, bool upper) {
  CList<CDivision*> ordered;
  for (auto it = from->Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = it.Get();
    auto at = ordered.Head();
    while (!at.IsNone() && at.Get()->GetNavalImportance() >= d->GetNavalImportance())
      at = at.Next();
    if (at.IsNone())
      ordered.AddTail(d);
    else
      ordered.InsertBefore(d, at);
  }
  for (auto it = ordered.Head(); !it.IsNone(); it = it.Next())
    list->AddTail(new CIWReorgSlot(it.Get(), to->GetID(), upper, this));
}

// Refills both lists while keeping their scroll positions. The top row is remembered by its
// division's ID, because the rows themselves are replaced.
void CReorgWindow::RefreshDivisionList() {
  auto firstShown = [](CNewListBox* list) -> DynamicID {
    auto* row = static_cast<CIWDivisionSlot*>(list->GetFirstShown());
    CDivision* d = row ? row->GetDivision() : nullptr;
    return d ? d->GetID() : NOID;
  };
  // Must be read before the lists are cleared, while the old rows are still there.
  const DynamicID upperFirst = firstShown(_pUpper), lowerFirst = firstShown(_pLower);
  iw::ClearList(_pUpper);
  iw::ClearList(_pLower);
  CVXUnit* first = UnitOf(_First);
  CVXUnit* second = UnitOf(_Second);
  // Both units must still resolve; if either is gone, both lists stay empty.
  if (first && second) {
    Fill(_pUpper, first, second, true);
    Fill(_pLower, second, first, false);
  }
  _pUpper->ResetPos();
  _pLower->ResetPos();
  for (auto [list, shown] : {std::pair{_pUpper, upperFirst}, std::pair{_pLower, lowerFirst}}) {
    if (shown == NOID) continue;
    for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
      CDivision* d = static_cast<CIWDivisionSlot*>(it.Get())->GetDivision();
      // A division that has moved to the other list finds no match here, and its old list then
      // stays at the start position set by ResetPos.
      if (d && d->GetID() == shown) {
        list->SetFirstShown(it);
        list->ForceAlign();
        break;
      }
    }
  }
}

int CReorgWindow::Update(CVXEvent* event) {
  if (_pPlayer == nullptr) return 0;
  CVXSelectedUnitList* selection = _pPlayer->GetSelection();
  // The window needs two units, and the first must not be in combat. Otherwise the player is sent
  // to the state that suits the selection, and the event is dropped.
  if (selection->GetSize() < 2 || !selection->Head().Get()->combats.IsEmpty()) {
    _pPlayer->SwitchToCorrectUnitState();
    return 0;
  }
  // One row without its division is enough to rebuild both lists, and this happens before the rows
  // are given the event.
  bool lost = false;
  for (CNewListBox* list : {_pUpper, _pLower})
    for (auto it = list->Head(); !it.IsNone(); it = it.Next())
      lost = lost || static_cast<CIWDivisionSlot*>(it.Get())->GetDivision() == nullptr;
  if (lost) RefreshDivisionList();
  if (const int shortcut = _pPlayer->HandleUnitShortcuts(event)) return shortcut;
  int result = _pUpper->Update(event);
  // Input goes down a chain: upper list, lower list, the two unit rows, then the base window. Each
  // is asked only while the earlier ones returned 0.
  if (result == 0) result = _pLower->Update(event);
  if (result == 2) {
    RefreshDivisionList();
    return result;
  }
  if (result != 0) return result;
  if (_pFirstRow) result = _pFirstRow->Update(event);
  if (result == 0 && _pSecondRow) result = _pSecondRow->Update(event);
  if (result == 0) result = CInformationWindow::Update(event);
  return result;
}

int CReorgWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  if (_pFirstRow) {
    _pFirstRow->MoveTo(16, 128);
    _pFirstRow->Draw(DRAW_NORMAL);
  }
  if (_pSecondRow) {
    _pSecondRow->MoveTo(16, 400);
    _pSecondRow->Draw(DRAW_NORMAL);
  }
  _pUpper->MoveTo(16, 160);
  _pUpper->Draw(type);
  _pLower->MoveTo(16, 432);
  _pLower->Draw(type);
  _pRule->DrawAt(0, 376);
  return 0;
}

const char* CReorgWindow::GetInstantRollover(int x, int y) {
  if (_pUpper->Within(x, y)) return _pUpper->GetInstantRollover(x, y);
  if (_pLower->Within(x, y)) return _pLower->GetInstantRollover(x, y);
  return nullptr;
}

const char* CReorgWindow::GetDelayedRollover(int x, int y) {
  if (_pUpper->Within(x, y)) return _pUpper->GetDelayedRollover(x, y);
  if (_pLower->Within(x, y)) return _pLower->GetDelayedRollover(x, y);
  return nullptr;
}
