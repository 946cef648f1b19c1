// The army, navy and air statistics pages and the division rows they share.
#include "reports/StatsTables.h"

#include <cstdio>

#include "country/Country.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "reports/Cells.h"
#include "reports/EndOfYearReport.h"
#include "reports/TableEntry.h"
#include "session/Game.h"

namespace {

using namespace eyr;

// The arm is matched by the unit's own test; a value outside the three arms matches nothing.
bool UnitOfArm(const CVXUnit* unit, EYRArm arm) {
  switch (arm) {
    case EYRArm::Land: return unit->isLandUnit();
    case EYRArm::Naval: return unit->isNavalUnit();
    case EYRArm::Air: return unit->isAirUnit();
  }
  return false;
}

// The same choice for a single division, needed for the force pool, whose divisions are tested one
// by one and not through a unit.
bool DivisionOfArm(const CDivision* division, EYRArm arm) {
  switch (arm) {
    case EYRArm::Land: return division->IsLand();
    case EYRArm::Naval: return division->IsNaval();
    case EYRArm::Air: return division->IsAir();
  }
  return false;
}

// The first three cells every statistics page shares: name, type, model.
void AddModelCells(CVXTableEntry* row, const CDivision* division) {
  // The model's name is asked of the report country, so without one the cell has no name but is
  // still added, which keeps the later cells under their titles.
  const CVXCountry* country = CVXEndOfYearReport::_pCountry;
  row->AddTail(Name(division->GetName()));
  row->AddTail(Name(CDivision::GetShortName(division->type)));
  row->AddTail(Name(country ? country->GetModelName(division->type, division->model) : nullptr));
}

}  // namespace

// The vector holds plain pointers to divisions that stay with their units or the pool; the caller
// must not delete them. Without a country it is empty.
std::vector<CDivision*> DivisionRows(CVXCountry* country, EYRArm arm) {
  std::vector<CDivision*> rows;
  if (country == nullptr) return rows;
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = *it;
    if (unit == nullptr || !UnitOfArm(unit, arm)) continue;
    // The unit alone decides the arm here: its divisions are taken without a test of their own,
    // which is why the pages cast each one before using it.
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
      if (*d != nullptr) rows.push_back(*d);
  }
  for (auto it = country->m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* division = *it;
    // A redeployment target of 0 means that the division is not being redeployed, and such a pool
    // division is left out.
    if (division != nullptr && DivisionOfArm(division, arm) && division->redep_target != 0)
      rows.push_back(division);
  }
  return rows;
}

void OpenDivisionRow(CVXTableEntry* row) {
  // The row holds an ID and not a pointer, so a division removed while the page is open gives null
  // here and the click does nothing. The cast also turns away an object of another class.
  auto* division =
      dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(DynamicID(row->GetID())));
  if (division == nullptr || gpPlayer == nullptr) return;
  CVXUnit* unit = division->GetUnit();
  if (unit == nullptr) {
    // A force-pool division: its deployment once its redeployment is due.
    if (division->redep_target != 0 && !(division->date > CVXGame::GetCurrentDate())) {
      // The development is cleared and the division set before the switch, so the deployment state
      // starts with this division as its subject. The date test above counts today as due: only a
      // date later than the current one blocks the click.
      gpPlayer->SetDevelopment(nullptr);
      gpPlayer->SetDivision(division);
      gpPlayer->SwitchState(PS_DEPLOYMENT);
    }
    return;
  }
  // An army aboard a fleet or a transport plane stands where its carrier does.
  CVXUnit* placed = unit->isLandUnit() && unit->GetCarrier() ? unit->GetCarrier() : unit;
  // Without a province the map keeps its focus, but the division window still opens.
  if (CProvince* province = placed->GetProvince()) {
    const CPoint focus = CGameMapBase::GetCenterPoint(static_cast<int>(province->GetID().number));
    CGameMapBase::SetFocus(focus.x, focus.y);
  }
  CGameMap::InvalidateMap();
  gpPlayer->SetDivision(division);
  gpPlayer->SwitchState(PS_DIVISION);
}

// ---- Page 8: land divisions ----

CVXEYRArmyStatsTable::CVXEYRArmyStatsTable() : CVXTable(Text("EYRARMIES_ST"), 540) {
  // Sixteen columns in all, in the order in which Show adds its cells: three from AddModelCells,
  // then the brigade, softness and the eleven values of the loop. Nothing ties a cell to its title
  // but this order.
  AddTitle("EYRANAME", false, 200);
  AddTitle("EYRTYPE", false, 50);
  AddTitle("EYRMODEL", false, 130);
  AddTitle("EYRBRIGADESHORT", false, 50);
  AddTitle("EYRSOFT", true, 60);
  for (const char* key : {"EYRHA", "EYRSA", "EYRAA", "EYRDEF", "EYRTOU", "EYRAIRD", "EYRSUPP",
                          "EYRSPEED", "EYRSUPPLY", "EYRFUEL", "EYREXPS"})
    AddTitle(key, true, 40);
  SetPageNumber(EYR_ARMY_STATS);
}

// Rows are made afresh from the country's present divisions each time the page is shown; the base
// Show then sorts them, so it must come last.
void CVXEYRArmyStatsTable::Show() {
  for (CDivision* d : DivisionRows(CVXEndOfYearReport::_pCountry, EYRArm::Land)) {
    // The land values exist only on the land class, so a division of another class gets no row.
    auto* land = dynamic_cast<CLandDivision*>(d);
    if (land == nullptr) continue;
    CVXTableEntry* row = NewRow(d->GetID());
    AddModelCells(row, d);
    char brigade[128] = "";
    // Brigade models count from 0 but are shown from 1: model 2 prints as 3 after the brigade's
    // short name. Without a brigade the text stays empty and the cell is added all the same, or
    // every later value would move one column to the left.
    if (d->extra != EXTRA_NONE)
      std::snprintf(brigade, sizeof brigade, "%s - %d", CDivision::GetShortName(d->extra),
                    d->brigade_model + 1);
    row->AddTail(Name(brigade));
    row->AddTail(Percent(land->GetSoftness()));
    row->AddTail(Integer(land->GetHardAttack()));
    row->AddTail(Integer(land->GetSoftAttack()));
    row->AddTail(Integer(d->GetAirAttack()));
    row->AddTail(Integer(land->GetDefensiveness()));
    row->AddTail(Integer(land->GetToughness()));
    row->AddTail(Integer(d->GetAirDefence()));
    row->AddTail(Integer(land->GetSuppression()));
    row->AddTail(Integer(d->GetSpeed()));
    row->AddTail(Integer(d->GetSupplyConsumption()));
    row->AddTail(Integer(d->GetFuelConsumption()));
    // Experience goes through Number where the other values use Integer or Percent.
    row->AddTail(Number(d->experience));
    AppendRow(row);
  }
  CVXTable::Show();
}

// ---- Page 9: ships ----

CVXEYRNavyStatsTable::CVXEYRNavyStatsTable() : CVXTable(Text("EYRFLEETS_ST"), 540) {
  // Nineteen columns: the three shared ones and sixteen values, each of these fitted to its title
  // by the width 0. Show must add its cells in the same order.
  AddTitle("EYRANAME", false, 200);
  AddTitle("EYRTYPE", false, 50);
  AddTitle("EYRMODEL", false, 130);
  for (const char* key :
       {"EYRSEA", "EYRSHO", "EYRAA", "EYRSEAD", "EYRAIRD", "EYRSPEED", "EYRSUPPLY", "EYRFUEL",
        "EYRRANGE", "EYRSDC", "EYRADC", "EYRSUBDC", "EYRSUBA", "EYRVIS", "EYRFD", "EYREXPS"})
    AddTitle(key, true, 0);
  SetPageNumber(EYR_NAVY_STATS);
}

// Works as the army page does, with ships: the cast gives access to the naval values and passes
// over what is not a ship.
void CVXEYRNavyStatsTable::Show() {
  for (CDivision* d : DivisionRows(CVXEndOfYearReport::_pCountry, EYRArm::Naval)) {
    auto* ship = dynamic_cast<CNavalDivision*>(d);
    if (ship == nullptr) continue;
    CVXTableEntry* row = NewRow(d->GetID());
    AddModelCells(row, d);
    row->AddTail(Integer(ship->GetSeaAttack()));
    row->AddTail(Integer(ship->GetShoreBombardment()));
    row->AddTail(Integer(d->GetAirAttack()));
    row->AddTail(Integer(ship->GetSeaDefence()));
    row->AddTail(Integer(d->GetAirDefence()));
    row->AddTail(Integer(d->GetSpeed()));
    row->AddTail(Integer(d->GetSupplyConsumption()));
    row->AddTail(Integer(d->GetFuelConsumption()));
    row->AddTail(Integer(ship->GetRange()));
    row->AddTail(Integer(ship->GetSurfaceDetectionCapability()));
    row->AddTail(Integer(ship->GetAirDetectionCapability()));
    row->AddTail(Integer(ship->GetSubDetectionCapability()));
    row->AddTail(Integer(ship->GetSubAttack()));
    row->AddTail(Integer(ship->GetVisibility()));
    // The minimum distance is scaled by 100 for display: 0.35 goes in as 35.
    row->AddTail(Integer(ship->GetMinimumDistance() * 100.0f));
    row->AddTail(Number(d->experience));
    AppendRow(row);
  }
  CVXTable::Show();
}

// ---- Page 10: air wings ----

CVXEYRAirStatsTable::CVXEYRAirStatsTable() : CVXTable(Text("EYRAIR_ST"), 540) {
  // Seventeen columns: three shared, thirteen values fitted to their titles, and experience. Soft
  // attack stands before hard attack here, the reverse of the army page, so cells can't be copied
  // from one page to the other unchanged.
  AddTitle("EYRANAME", false, 200);
  AddTitle("EYRTYPE", false, 50);
  AddTitle("EYRMODEL", false, 130);
  for (const char* key : {"EYRSTR", "EYRSA", "EYRHA", "EYRNA", "EYRAA", "EYRSD", "EYRAIRD",
                          "EYRSPEED", "EYRSUPPLY", "EYRFUEL", "EYRRANGE", "EYRSDC", "EYRADC"})
    AddTitle(key, true, 0);
  AddTitle("EYREXPS", true, 40);
  SetPageNumber(EYR_AIR_STATS);
}

// Filled like the other two pages, from the air units and the air divisions of the pool that are
// being redeployed.
void CVXEYRAirStatsTable::Show() {
  for (CDivision* d : DivisionRows(CVXEndOfYearReport::_pCountry, EYRArm::Air)) {
    auto* wing = dynamic_cast<CAirDivision*>(d);
    if (wing == nullptr) continue;
    CVXTableEntry* row = NewRow(d->GetID());
    AddModelCells(row, d);
    row->AddTail(Integer(wing->GetStrategicAttack()));
    row->AddTail(Integer(wing->GetSoftAttack()));
    row->AddTail(Integer(wing->GetHardAttack()));
    row->AddTail(Integer(wing->GetNavalAttack()));
    row->AddTail(Integer(d->GetAirAttack()));
    row->AddTail(Integer(wing->GetSurfaceDefence()));
    row->AddTail(Integer(d->GetAirDefence()));
    row->AddTail(Integer(d->GetSpeed()));
    row->AddTail(Integer(d->GetSupplyConsumption()));
    row->AddTail(Integer(d->GetFuelConsumption()));
    row->AddTail(Integer(wing->GetRange()));
    row->AddTail(Integer(wing->GetSurfaceDetectionCapability()));
    row->AddTail(Integer(wing->GetAirDetectionCapability()));
    row->AddTail(Number(d->experience));
    AppendRow(row);
  }
  CVXTable::Show();
}
