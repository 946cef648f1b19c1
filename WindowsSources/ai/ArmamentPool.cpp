// The armament minister's deployment of the ships and air wings waiting in the country's pool:
// into a unit of their kind at home, or into a new one.
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/ArmamentMinister.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

bool IsShip(const CDivision& d) {
  return d.type == DIV_NONE ? CDivision::IsNaval(d.extra) : CDivision::IsNaval(d.type);
}
bool IsWing(const CDivision& d) { return d.type != DIV_NONE && CDivision::IsAir(d.type); }

// The air unit a wing of the type joins; false for a wing that joins none.
bool WingFits(VLTDivisionType type, CVXAirUnit& air) {
  switch (type) {
    case DIV_TACTICAL_BOMBER: return air.IsTactical();
    case DIV_NAVAL_BOMBER: return air.IsNaval();
    case DIV_STRATEGIC_BOMBER: return air.IsStrategic();
    case DIV_INTERCEPTOR:
    case DIV_MULTI_ROLE: return air.IsPureFighter();
    case DIV_ESCORT: return air.NeedsEscortFighters();
    default: return false;
  }
}

}  // namespace

CVXUnit* CAIArmamentMinister::UnitToJoin(CDivision& division) {
  CVXAI& c = m_Country;
  CVXOwnerArea* home = c.GetHomeArea();
  const bool ship = IsShip(division);
  // Transports, and half of the destroyers and light cruisers, sail with the sea lift.
  bool lift = false;
  if (ship) {
    lift = division.type == DIV_TRANSPORT;
    if (division.type == DIV_DESTROYER || division.type == DIV_LIGHT_CRUISER)
      lift = vxagentrand() % 2 == 0;
  }
  const int wings = static_cast<int>(gGlobal.GetCombatVar(41));
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit == nullptr || unit->GetOriginalOwner() != &c) continue;
    CProvince* at = unit->GetProvince();
    if (at == nullptr || home == nullptr || at->GetOwnerArea() != home) continue;
    if (!c.IsLegalDeployment(&division, at->GetNumber(), unit)) continue;
    if (ship) {
      if (!unit->isNavalUnit() || unit->agent == nullptr) continue;
      if (unit->agent->IsTransport() != lift) continue;
      return unit;
    }
    // A full air unit takes no more wings: a larger one would be split when the game loads.
    auto* air = dynamic_cast<CVXAirUnit*>(unit);
    if (air != nullptr && WingFits(division.type, *air) && (wings <= 0 || air->GetSize() < wings))
      return unit;
  }
  return nullptr;
}

void CAIArmamentMinister::DeployFinished() {
  CVXAI& c = m_Country;
  const CDate now = CVXGame::GetCurrentDate();
  // Deploying takes a division out of the pool: walk a copy.
  std::vector<CDivision*> waiting;
  for (auto it = c.m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = it.Get();
    if (d != nullptr && (IsShip(*d) || IsWing(*d)) && !d->dormant && now > d->date)
      waiting.push_back(d);
  }
  for (CDivision* division : waiting) {
    if (!c.m_ForcePool.Contains(division)) continue;
    CVXUnit* unit = UnitToJoin(*division);
    bool created = false;
    if (unit == nullptr) {
      if (division->type == DIV_NONE) continue;
      int place = 0;
      if (IsWing(*division)) {
        if (CVXOwnerArea* home = c.GetHomeArea())
          for (auto it = home->GetProvinces().Head(); !it.IsNone() && place == 0; it = it.Next())
            if (it.Get() != nullptr &&
                c.IsLegalDeployment(division, it.Get()->GetNumber(), nullptr))
              place = it.Get()->GetNumber();
      } else {
        place = c.GetGoodPort();
      }
      if (place == 0) continue;
      const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
      if (IsWing(*division))
        c.CreateAir(id, place, NOID, "");
      else
        c.CreateFleet(id, place, NOID, "");
      unit = c.GetUnit(id);
      if (unit == nullptr) continue;
      created = true;
    }
    if (division->type != DIV_NONE) {
      LogAI("%s deploys %s in province %d.", c.GetName(), division->GetName(), unit->GetLocation());
      c.AddDivision(unit, division);
    } else if (unit->isNavalUnit()) {
      // A detached brigade goes to the first ship without one that may take it.
      for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
        CDivision* ship = it.Get();
        if (ship != nullptr && ship->extra == EXTRA_NONE &&
            CVXCountry::CanAttach(division->extra, ship->type)) {
          c.AddBrigade(ship->GetID(), division);
          break;
        }
      }
    }
    if (created && unit->isAirUnit())
      if (auto* air = dynamic_cast<CVXAirUnit*>(unit)) m_pKing->AssignAir(*air);
  }
}
