// The units' entry points for the subsystems that waited for them: the route search, the map,
// the divisions and missions, and the host router's unit and leader servers.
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
  return u && u->isLandUnit() ? static_cast<const CVXLandUnit*>(u) : nullptr;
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
  if (u->isAirUnit()) {
    facts->atBase = static_cast<CVXAirUnit*>(u)->IsAtBase();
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
  if (unit->isAirUnit()) return static_cast<CVXAirUnit*>(unit)->WithinRange(*p);
  if (unit->isNavalUnit())
    return static_cast<CVXNavalUnit*>(unit)->WithinRange(*p, static_cast<VLTMissionType>(mission));
  return true;
}

const CVXUnitList* Carried(const CVXUnit* unit, bool paratroopers) {
  if (unit->isAirUnit()) return &static_cast<const CVXAirUnit*>(unit)->paratroopers;
  if (unit->isNavalUnit() && !paratroopers)
    return &static_cast<const CVXNavalUnit*>(unit)->carriedLand;
  return nullptr;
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
  const auto* naval = static_cast<const CVXNavalUnit*>(fleet);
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
    if (unit->isAirUnit()) static_cast<CVXAirUnit*>(unit)->AssignAirBase();
    if (unit->isNavalUnit()) static_cast<CVXNavalUnit*>(unit)->AssignNavalBase();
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

}  // namespace

void InstallUnitLinks() {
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
    return u->isAirUnit() && static_cast<CVXAirUnit*>(u)->CanParadrop();
  };
  gMilitaryLinks.HasCarriersWithCag = [](CVXUnit* u) {
    return u->isNavalUnit() && static_cast<CVXNavalUnit*>(u)->HasCarriersWithCag();
  };
  gMilitaryLinks.FinalDestinationTime = [](CVXUnit* u) { return u->GetFinalDestinationTime(); };

  gPathLinks.MovementSpeed = [](CVXUnit* u, CProvince& p) { return u->GetMovementSpeed(p); };
  gPathLinks.HasFuelProblems = [](CVXUnit* u) { return u->HasFuelProblems(); };
  gPathLinks.TransportUnitSize = [](CVXUnit* u) {
    return u->isNavalUnit() ? static_cast<CVXNavalUnit*>(u)->GetTransportUnitSize() : 0;
  };
  gPathLinks.HasAttackableEnemiesIn = [](CVXUnit* u, CProvince& p) {
    return u->isLandUnit() && static_cast<CVXLandUnit*>(u)->HasAttackableEnemiesIn(p);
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
