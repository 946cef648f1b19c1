// The units' entry points for the subsystems that waited for them: the route search, the map,
// the divisions and missions, and the host router's unit and leader servers.
#include "country/CommandLinks.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/MapLinks.h"
#include "map/PathLinks.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/LeaderServer.h"
#include "military/MilitaryInstall.h"
#include "military/MilitaryLinks.h"
#include "military/NavalUnit.h"
#include "military/UnitServer.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {

const CVXLandUnit* Army(const CVXUnit* u) {
  // Other folders' tests stand in units of their own that only claim a kind.
  return dynamic_cast<const CVXLandUnit*>(u);
}

// What the divisions ask of the unit's movement, supply and kind.
void SupplyFacts(const CVXUnit* unit, SDivisionUnitFacts* facts) {
  auto* u = const_cast<CVXUnit*>(unit);
  facts->reallyMoving = u->isReallyMoving();
  if (const CVXLandUnit* army = Army(u)) {
    facts->aboardFleet = army->carryingFleet != nullptr;
    if (u->GetLocation() == 0) {
      if (army->carryingFleet)
        facts->carrierBase = army->carryingFleet->baseProvince;
      else if (army->carryingAir)
        facts->carrierBase = army->carryingAir->baseProvince;
    }
    facts->supplyDistanceMod = const_cast<CVXLandUnit*>(army)->CalcSupplyDistanceMod();
  }
  if (auto* air = dynamic_cast<CVXAirUnit*>(u)) {
    facts->atBase = air->IsAtBase();
    int usage = 0;
    if (CProvince* base = CProvince::GetProvince(u->baseProvince))
      for (auto it = base->GetUnitList().Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->isAirUnit() && it.Get()->baseProvince == u->baseProvince)
          usage += it.Get()->GetSize();
    facts->airBaseUsage = static_cast<float>(usage);
  }
  facts->hasHQSupply = u->HasHQSupply();
  facts->hasSupply = u->HasSupply();
  facts->supplyEff = u->GetCurrentSupplyEff();
}

bool WithinRange(CVXUnit* unit, int target, int mission) {
  CProvince* p = CProvince::GetProvince(target);
  if (p == nullptr) return false;
  if (auto* air = dynamic_cast<CVXAirUnit*>(unit)) return air->WithinRange(*p);
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(unit))
    return fleet->WithinRange(*p, static_cast<VLTMissionType>(mission));
  return true;
}

const CVXUnitList* Carried(const CVXUnit* unit, bool paratroopers) {
  if (const auto* air = dynamic_cast<const CVXAirUnit*>(unit)) return &air->paratroopers;
  const auto* fleet = dynamic_cast<const CVXNavalUnit*>(unit);
  return fleet && !paratroopers ? &fleet->carriedLand : nullptr;
}

int CarriedLandUnits(CVXUnit* unit, bool paratroopers) {
  const CVXUnitList* list = Carried(unit, paratroopers);
  return list ? list->GetSize() : 0;
}

bool CarriesGarrison(CVXUnit* unit) {
  const CVXUnitList* list = Carried(unit, false);
  return list && list->IsGarrison();
}

int LoadedArmies(const CVXUnit* fleet, int country) {
  if (fleet == nullptr || !fleet->isNavalUnit()) return 0;
  int count = 0;
  const auto* naval = dynamic_cast<const CVXNavalUnit*>(fleet);
  for (auto it = naval->carriedLand.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() && it.Get()->GetCountry()->GetCountryID() == country) ++count;
  return count;
}

// The units readied when the game starts: their picture level, a morale above nothing, their
// bases, and each division's first draw of fuel and supplies where the unit is based.
void PrepareUnitsAtStart(CVXCountry* country) {
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    unit->SetTechSpriteLevel();
    if (unit->retreatMorale < 0.001f) unit->retreatMorale = 0.001f;
    if (auto* air = dynamic_cast<CVXAirUnit*>(unit)) air->AssignAirBase();
    if (auto* fleet = dynamic_cast<CVXNavalUnit*>(unit)) fleet->AssignNavalBase();
    CProvince* where =
        CProvince::GetProvince(unit->baseProvince != 0 ? unit->baseProvince : unit->GetLocation());
    if (where == nullptr) continue;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
      CDivision* division = d.Get();
      if (gMilitaryLinks.DrawOil && gMilitaryLinks.DrawSupplies) {
        gMilitaryLinks.DrawOil(country, division->GetCurrentFuelConsumption(),
                               division->GetFuelConsumption(), *where, true);
        gMilitaryLinks.DrawSupplies(country, division->GetCurrentSupplyConsumption(), *where, true);
      } else {
        ReportNotBuilt("CVXCountry::DrawOil and DrawSupplies");
      }
    }
  }
}

// A new unit's first placing: in the province's list, a fleet based there, an air unit given an
// air base.
void PlaceNewUnit(CVXUnit* unit, int province) {
  CProvince* p = CProvince::GetProvince(province);
  if (unit == nullptr || p == nullptr) return;
  unit->SetLocation(province);
  p->AddUnit(unit);
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(unit)) fleet->SetBase(province);
  if (auto* air = dynamic_cast<CVXAirUnit*>(unit)) air->AssignAirBase();
}

void CarriedUnits(CVXUnit* carrier, CList<CVXUnit*>* out) {
  auto copy = [out](const CVXUnitList& list) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) out->AddTail(it.Get());
  };
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(carrier)) {
    copy(fleet->carriedLand);
    copy(fleet->carriedAir);
  } else if (auto* air = dynamic_cast<CVXAirUnit*>(carrier)) {
    copy(air->paratroopers);
  }
}

void InstallCommandLinks() {
  gCommandLinks.CanLoad = [](CVXUnit* fleet, CVXUnit* army) {
    auto* naval = dynamic_cast<CVXNavalUnit*>(fleet);
    return naval && naval->CanLoad(dynamic_cast<CVXLandUnit*>(army));
  };
  gCommandLinks.CanAddParatrooper = [](CVXUnit* air, CVXUnit* army) {
    auto* plane = dynamic_cast<CVXAirUnit*>(air);
    return plane && plane->CanAddParatrooper(dynamic_cast<CVXLandUnit*>(army));
  };
  gCommandLinks.Paratroopers = [](CVXUnit* air) -> CList<CVXUnit*>* {
    auto* plane = dynamic_cast<CVXAirUnit*>(air);
    return plane ? &plane->paratroopers : nullptr;
  };
  gCommandLinks.NewUnit = [](int kind, CVXCountry* country) -> CVXUnit* {
    if (kind == 1) return new CVXNavalUnit(country);
    if (kind == 2) return new CVXAirUnit(country);
    return new CVXLandUnit(country);
  };
  gCommandLinks.PlaceUnit = &PlaceNewUnit;
  gCommandLinks.CarriedUnits = &CarriedUnits;
  gCommandLinks.Transport = [](CVXUnit* army) -> CVXUnit* {
    auto* land = dynamic_cast<CVXLandUnit*>(army);
    return land ? land->carryingFleet : nullptr;
  };
  gCommandLinks.LeaveTransport = [](CVXUnit* army) {
    auto* land = dynamic_cast<CVXLandUnit*>(army);
    if (land && land->carryingFleet) land->carryingFleet->UnloadArmy(*land);
  };
  gCommandLinks.Disbanded = [](const CVXUnit* unit) { return unit->isDisbanded; };
  gCommandLinks.MarkDisbanded = [](CVXUnit* unit) { unit->isDisbanded = true; };
}

}  // namespace

void InstallUnitLinks() {
  InstallCommandLinks();
  InstallUnitSaveKinds();
  gEconomyLinks.PrepareUnitsAtStart = &PrepareUnitsAtStart;
  gEconomyLinks.UpdateExiledUnits = [](CVXCountry* country) {
    CVXUnitList list;
    for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) list.AddTail(it.Get());
    list.UpdateExiled();
  };
  gEconomyLinks.IsLandUnit = [](const CVXUnit* u) { return u->isLandUnit(); };
  gEconomyLinks.UnitOriginalOwner = [](const CVXUnit* u) {
    return static_cast<int>(u->originalOwner);
  };
  gMilitaryLinks.UnitSupplyFacts = &SupplyFacts;
  gMilitaryLinks.WithinRange = &WithinRange;
  gMilitaryLinks.UnitHaveAccess = [](CVXUnit* u, CProvince& p) { return u->HaveAccess(p); };
  gMilitaryLinks.CarriedLandUnits = &CarriedLandUnits;
  gMilitaryLinks.CarriesGarrison = &CarriesGarrison;
  gMilitaryLinks.HasSupplyProblems = [](CVXUnit* u) { return u->HasSupplyProblems(); };
  gMilitaryLinks.CanParadrop = [](CVXUnit* u) {
    const auto* air = dynamic_cast<CVXAirUnit*>(u);
    return air && air->CanParadrop();
  };
  gMilitaryLinks.HasCarriersWithCag = [](CVXUnit* u) {
    const auto* fleet = dynamic_cast<CVXNavalUnit*>(u);
    return fleet && fleet->HasCarriersWithCag();
  };
  gMilitaryLinks.FinalDestinationTime = [](CVXUnit* u) { return u->GetFinalDestinationTime(); };

  gPathLinks.MovementSpeed = [](CVXUnit* u, CProvince& p) { return u->GetMovementSpeed(p); };
  gPathLinks.HasFuelProblems = [](CVXUnit* u) { return u->HasFuelProblems(); };
  gPathLinks.TransportUnitSize = [](CVXUnit* u) {
    const auto* fleet = dynamic_cast<CVXNavalUnit*>(u);
    return fleet ? fleet->GetTransportUnitSize() : 0;
  };
  gPathLinks.HasAttackableEnemiesIn = [](CVXUnit* u, CProvince& p) {
    const auto* army = dynamic_cast<CVXLandUnit*>(u);
    return army && army->HasAttackableEnemiesIn(p);
  };
  gPathLinks.IsExiled = [](CVXUnit* u) { return u->isExiled; };
  gPathLinks.AttritionValue = [](CVXUnit* u, CProvince& p) { return u->GetAttritionValue(p); };

  gMapLinks.UnitWithdrawing = [](const CVXUnit* u) { return u->isRetreating; };
  gMapLinks.UnitCarriedByAir = [](const CVXUnit* u) {
    const CVXLandUnit* army = Army(u);
    return army && army->carryingAir != nullptr;
  };
  gMapLinks.UnitHaveAccess = [](CVXUnit* u, CProvince& p) { return u->HaveAccess(p); };
  gMapLinks.LoadedArmies = &LoadedArmies;

  gSessionLinks.MayOrderUnit = [](const CVXID& id, int country) {
    const auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
    return unit != nullptr && CVXUnitServer::MayOrder(*unit, country);
  };
  gSessionLinks.UnitServer.Create = [] {
    delete gGlobal.m_pUnitServer;
    gGlobal.m_pUnitServer = new CVXUnitServer;
  };
  gSessionLinks.UnitServer.Delete = [] {
    delete gGlobal.m_pUnitServer;
    gGlobal.m_pUnitServer = nullptr;
  };
  gSessionLinks.UnitServer.Update = [](CVXEvent* e) {
    return gGlobal.m_pUnitServer ? gGlobal.m_pUnitServer->Update(e) : 0;
  };
  gSessionLinks.LeaderServer.Create = [] {
    delete gGlobal.m_pLeaderServer;
    gGlobal.m_pLeaderServer = new CVXLeaderServer;
  };
  gSessionLinks.LeaderServer.Delete = [] {
    delete gGlobal.m_pLeaderServer;
    gGlobal.m_pLeaderServer = nullptr;
  };
  gSessionLinks.LeaderServer.Update = [](CVXEvent* e) {
    return gGlobal.m_pLeaderServer ? gGlobal.m_pLeaderServer->Update(e) : 0;
  };
}
