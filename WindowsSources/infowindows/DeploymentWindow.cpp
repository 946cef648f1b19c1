// The deployment window: the search of legal targets, the country's deployment commands sent on
// OK or on a click on the map, and what is being placed drawn above the targets.
#include "infowindows/DeploymentWindow.h"

#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/Sprite.h"
#include "infowindows/DeploySlot.h"
#include "infowindows/DivisionSlot.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "politics/Development.h"
#include "session/Global.h"

namespace {

constexpr int kMostWingsSetting = 41;

// Accepts null and answers false for it, so Draw can ask even when a pool division is being placed
// and there is no line.
bool PlacesOnMap(const CDevelopment* line) {
  return line != nullptr && (line->IsProvinceDev() || line->IsConvoyDev());
}

// Whether an air unit may take one more wing.
bool RoomForWing(const CVXUnit& unit) {
  // The unit must be below the limit before the wing is added: with a limit of 4, a unit of 3 has
  // room and a unit of 4 has none. The setting is a number with a fraction that the cast cuts off.
  return unit.GetTotalSize() < static_cast<int>(gGlobal.GetCombatVar(kMostWingsSetting));
}

// Matches a division line to the branch of the unit, with the size limit applied to air units
// alone. Brigade lines answer false, since RefreshTargets offers them divisions rather than units.
bool LineFits(const CDevelopment& line, const CVXUnit& unit) {
  if (!line.IsDivisionDev()) return false;
  const auto& series = static_cast<const CDivisionDevelopment&>(line);
  if (unit.isAirUnit()) return series.IsAir() && RoomForWing(unit);
  if (unit.isNavalUnit()) return series.IsNavy();
  return unit.isLandUnit() && series.IsArmy();
}

// The same rule as LineFits for a division from the pool; a change to one usually has to be made
// in both.
bool DivisionFits(const CDivision& division, const CVXUnit& unit) {
  if (unit.isAirUnit()) return division.IsAir() && RoomForWing(unit);
  if (unit.isNavalUnit()) return division.IsNaval();
  return unit.isLandUnit() && division.IsLand();
}

}  // namespace

// ---- The target list and its rows ----

void CTargetListBox::OnSelected(CNewListBoxEntry* entry) {
  // The old row is unmarked before the new one is marked, so clicking the chosen row again leaves
  // it chosen. A null entry just clears the mark and the selection.
  if (auto* previous = static_cast<CIWTargetSlot*>(GetSelection())) previous->SetChosen(false);
  SetSelection(entry);
  if (auto* chosen = static_cast<CIWTargetSlot*>(entry)) chosen->SetChosen(true);
}

// The slot takes over the row passed to it and deletes it in its destructor, so the caller must
// not keep or share it. This constructor makes a unit target, the next one a division target.
CIWTargetSlot::CIWTargetSlot(CVXUnit* unit, CIWUnitInfoSlot* row)
    : _Unit(unit ? unit->GetID() : NOID), _pUnitRow(row) {}

CIWTargetSlot::CIWTargetSlot(CDivision* division, CIWDivisionSlot* row)
    : _Division(division ? division->GetID() : NOID), _pDivisionRow(row) {}

CIWTargetSlot::~CIWTargetSlot() {
  delete _pUnitRow;
  delete _pDivisionRow;
}

// Looked up by ID on every call, because a unit can disappear while the list is open. Update uses
// a null from both getters as the sign of a stale row.
CVXUnit* CIWTargetSlot::GetUnit() const {
  if (_Unit == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(_Unit));
}

CDivision* CIWTargetSlot::GetDivision() const {
  if (_Division == NOID) return nullptr;
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Division));
}

// The inner row is not in any list itself, so it has to be moved to the slot's position before
// each drawing. It is skipped once its unit or division is gone, as the tool tips below do too.
int CIWTargetSlot::Draw(CVXDrawType type) {
  if (_pUnitRow && GetUnit()) {
    _pUnitRow->MoveTo(GetX(), GetY());
    return _pUnitRow->Draw(type);
  }
  if (_pDivisionRow && GetDivision()) {
    _pDivisionRow->MoveTo(GetX(), GetY());
    return _pDivisionRow->Draw(type);
  }
  return 0;
}

const char* CIWTargetSlot::GetInstantRollover(int x, int y) {
  if (_pUnitRow && GetUnit()) return _pUnitRow->GetInstantRollover(x, y);
  if (_pDivisionRow && GetDivision()) return _pDivisionRow->GetInstantRollover(x, y);
  return nullptr;
}

const char* CIWTargetSlot::GetDelayedRollover(int x, int y) {
  if (_pUnitRow && GetUnit()) return _pUnitRow->GetDelayedRollover(x, y);
  if (_pDivisionRow && GetDivision()) return _pDivisionRow->GetDelayedRollover(x, y);
  return nullptr;
}

// ---- The window ----

CDeploymentWindow::CDeploymentWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pOK(new CVXGenericButton("OK", iw::Font(iw::kFont14Bold), 64)),
      _pCancel(new CVXGenericButton(iw::Text("CANCEL"), iw::Font(iw::kFont14Bold), 64)),
      _pRule(new CSprite("gfx\\interface\\hr.bmp")),
      _pTargets(new CTargetListBox(232, 298)) {
  _pOK->SetHotKey(13);
  _pCancel->SetHotKey(14);
}

CDeploymentWindow::~CDeploymentWindow() {
  delete _pOK;
  delete _pCancel;
  delete _pRule;
  // The rows are cleared out while the list still exists; only then is the list itself deleted.
  iw::ClearList(_pTargets);
  delete _pTargets;
}

void CDeploymentWindow::InitState() {
  if (_pPlayer == nullptr) return;
  // The current map mode is saved before the deployment colours replace it. EndState pops it
  // again, so the two calls must stay paired or the player is left with the wrong map mode.
  _pPlayer->GetPicking().PushCurrentMapMode();
  if (gpMap) gpMap->SetColorCoding(_pPlayer->GetCountryID(), COLORCODE_DEPLOYMENT);
  RefreshTargets();
}

void CDeploymentWindow::EndState() {
  if (_pPlayer) _pPlayer->GetPicking().PopCurrentMapMode();
}

void CDeploymentWindow::RefreshTargets() {
  // The selection points to one of the rows, so it is dropped before they are cleared.
  _pTargets->ClearSelection();
  iw::ClearList(_pTargets);
  _BrigadeMode = false;
  if (_pPlayer == nullptr) return;
  CDevelopment* line = _pPlayer->GetDevelopment();
  CDivision* pooled = _pPlayer->GetDivision();
  // Buildings and convoys go to a province, not to a unit. The list stays empty and Update waits
  // for a click on the map.
  if (PlacesOnMap(line)) {
    _pTargets->ResetPos();
    return;
  }
  for (auto it = _pPlayer->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (line != nullptr && _pPlayer->IsLegalDeployment(line, unit->GetLocation(), unit)) {
      if (line->IsBrigadeDev()) {
        // From here on the rows stand for divisions, which Update must know to read the right
        // getter. A unit of three divisions, one of which already has a brigade, adds two rows.
        _BrigadeMode = true;
        for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
          if (d.Get()->extra == EXTRA_NONE)
            _pTargets->AddTail(new CIWTargetSlot(d.Get(), new CIWDivisionSlot(d.Get(), nullptr)));
      } else if (LineFits(*line, *unit)) {
        _pTargets->AddTail(new CIWTargetSlot(unit, new CIWUnitInfoSlot(unit, nullptr)));
      }
    }
    if (pooled != nullptr && _pPlayer->IsLegalDeployment(pooled, unit->GetLocation(), unit)) {
      // A free brigade from the pool is also offered divisions, but CanAttach decides for each
      // pair instead of a plain test for an empty brigade slot.
      if (pooled->type == DIV_NONE) {
        _BrigadeMode = true;
        for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
          if (_pPlayer->CanAttach(d.Get(), pooled))
            _pTargets->AddTail(new CIWTargetSlot(d.Get(), new CIWDivisionSlot(d.Get(), nullptr)));
      } else if (DivisionFits(*pooled, *unit)) {
        _pTargets->AddTail(new CIWTargetSlot(unit, new CIWUnitInfoSlot(unit, nullptr)));
      }
    }
  }
  _pTargets->ResetPos();
}

// Places the object without joining an existing unit, hence the null unit in the checks. It
// returns false without sending anything if the province is not legal, so the caller keeps the
// window open.
bool CDeploymentWindow::PlaceInProvince(int province) {
  CDevelopment* line = _pPlayer->GetDevelopment();
  CDivision* pooled = _pPlayer->GetDivision();
  if (line != nullptr && _pPlayer->IsLegalDeployment(line, province, nullptr)) {
    _pPlayer->DeployDevelopment(line, province, nullptr, NOID);
    return true;
  }
  if (pooled != nullptr && _pPlayer->IsLegalDeployment(pooled, province, nullptr)) {
    // The ID is drawn before the unit is made, so that the command that creates the unit and the
    // one that adds the division can name the same unit. The creation must be sent first.
    const DynamicID unit = CVXDynamicObject::GetUniqueDynamicID();
    if (pooled->IsLand())
      _pPlayer->CreateArmy(unit, province, NOID, "");
    else if (pooled->IsNaval())
      _pPlayer->CreateFleet(unit, province, NOID, "");
    else
      _pPlayer->CreateAir(unit, province, NOID, "");
    _pPlayer->AddDivision(unit, pooled);
    return true;
  }
  return false;
}

int CDeploymentWindow::Update(CVXEvent* event) {
  if (_pPlayer == nullptr) return 0;
  CDevelopment* line = _pPlayer->GetDevelopment();
  CDivision* pooled = _pPlayer->GetDivision();
  // Returns to the force pool when there is nothing to place, or when the line has no finished
  // piece waiting and is not complete, for example after its last waiting piece was placed.
  if ((line == nullptr && pooled == nullptr) ||
      (line != nullptr && line->m_State < 1 && !line->IsFullyFinished())) {
    _pPlayer->SwitchState(PS_FORCE_POOL);
    return 0;
  }
  auto* chosen = static_cast<CIWTargetSlot*>(_pTargets->GetSelection());
  _pOK->Enable();
  if (chosen == nullptr) iw::DisableButton(_pOK);
  int result = _pOK->Update(event);
  if (_pOK->IsClicked() && chosen != nullptr) {
    if (_BrigadeMode) {
      CDivision* target = chosen->GetDivision();
      // A target that vanished before the click sends nothing and leaves the window open, so the
      // player can choose another.
      if (target == nullptr) return result;
      if (pooled != nullptr)
        _pPlayer->AddBrigade(target->GetID(), pooled);
      else if (line != nullptr && target->GetUnit())
        _pPlayer->DeployDevelopment(line, target->GetUnit()->GetLocation(), nullptr,
                                    target->GetID());
    } else {
      CVXUnit* unit = chosen->GetUnit();
      if (unit == nullptr) return result;
      if (pooled != nullptr)
        _pPlayer->AddDivision(unit, pooled);
      else if (line != nullptr)
        _pPlayer->DeployDevelopment(line, unit->GetLocation(), unit, NOID);
    }
    // The state changes after the command is sent, because the command still needs the line or
    // division taken from the player.
    _pPlayer->SwitchState(PS_FORCE_POOL);
    return result;
  }
  if (result != 0) return result;
  for (auto it = _pTargets->Head(); !it.IsNone(); it = it.Next()) {
    auto* row = static_cast<CIWTargetSlot*>(it.Get());
    if (row->GetUnit() == nullptr && row->GetDivision() == nullptr) {
      RefreshTargets();
      // Rebuilding clears the list that this loop walks, so the loop must end at once. One stale
      // row is enough to renew them all.
      break;
    }
  }
  result = _pTargets->Update(event);
  if (result != 0) return result;
  // Brigades are excluded because they need a division, which a province does not identify. Clicks
  // over the side bar are ignored below, so using the interface does not place anything on the map
  // behind it.
  if (!_BrigadeMode && event->GetType() == _CVXEVT_MOUSELBUP_) {
    const CPoint point = iw::MousePoint(event);
    if (!_pPlayer->IsOverSideBar(point) && gpMap) {
      // The map finds the province by world position, so the mouse point is converted before the
      // lookup.
      const CPoint world = CGameMapBase::ScreenToWorld(point);
      if (PlaceInProvince(gpMap->GetId(world.x, world.y))) {
        _pPlayer->SwitchState(PS_FORCE_POOL);
        return 3;
      }
    }
  }
  result = _pCancel->Update(event);
  if (_pCancel->IsClicked()) {
    _pPlayer->SwitchState(PS_FORCE_POOL);
    return result;
  }
  return result != 0 ? result : CInformationWindow::Update(event);
}

int CDeploymentWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  if (_pPlayer == nullptr) return 0;
  iw::Print(iw::kFont14, iw::Text("DEPLOY_TITLE"), 8, 110, iw::kWhite);
  CDevelopment* line = _pPlayer->GetDevelopment();
  CDivision* pooled = _pPlayer->GetDivision();
  CNewListBoxEntry* placed = nullptr;
  // Builds a row just for this drawing and deletes it right after. The division is preferred to
  // the line, in the same order as the OK button uses, so what is shown is what will be placed.
  if (pooled != nullptr)
    placed = new CIWDivisionSlot(pooled, nullptr);
  else if (line != nullptr)
    placed = new CIWDevelopmentSlot(line, nullptr);
  if (placed != nullptr) {
    placed->MoveTo(8, 128);
    placed->Draw(type);
    delete placed;
  }
  _pRule->DrawAt(0, 208);
  iw::Print(iw::kFont14, iw::Text(PlacesOnMap(line) ? "DEPLOY_TO_PROV" : "DEPLOY_TARGETS"), 8, 192,
            iw::kWhite);
  _pTargets->MoveTo(8, 216);
  _pTargets->Draw(type);
  _pRule->DrawAt(0, 552);
  if (auto* chosen = static_cast<CIWTargetSlot*>(_pTargets->GetSelection())) {
    const char* name = pooled ? pooled->GetName() : line ? line->GetName() : "";
    char text[256];
    iw::Format(text, sizeof text, iw::Text("DEPLOY_TO"), name ? name : "");
    iw::Print(iw::kFont14, text, 8, 560, iw::kWhite);
    // The chosen row is drawn a second time under the list by moving it there. Its old position is
    // put back afterwards, since the row still belongs to the list.
    const int x = chosen->GetX(), y = chosen->GetY();
    chosen->MoveTo(8, 576);
    chosen->Draw(type);
    chosen->MoveTo(x, y);
  }
  _pOK->DrawAt(136, 624);
  _pCancel->DrawAt(56, 624);
  return 0;
}

const char* CDeploymentWindow::GetInstantRollover(int x, int y) {
  return _pTargets->Within(x, y) ? _pTargets->GetInstantRollover(x, y) : nullptr;
}

const char* CDeploymentWindow::GetDelayedRollover(int x, int y) {
  return _pTargets->Within(x, y) ? _pTargets->GetDelayedRollover(x, y) : nullptr;
}
