// The hostile power's own steps: its troops, its daily top-ups and bases, its technologies and
// its wars. Units and wars come through the country's commands, decided on the host.
#include "ai/Aliens.h"

#include <algorithm>

#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "politics/Technology.h"
#include "session/Game.h"

namespace {

// The figure is both the threshold and the amount handed over: a stock below it gets a call for a
// whole 99999, not for the shortfall.
constexpr float kStockFloor = 99999.0f;
constexpr int kTroopsAtStart = 32;

// The division type of a draw of 0-19: ships only while the country has a naval base.
VLTDivisionType DrawType(int r, bool navalBase) {
  // With a naval base the 20 draws give 3 ships, 4 aircraft, 2 armor and 11 infantry. Without one
  // the ship draws fall to infantry, which then takes 14 of 20.
  switch (r) {
    case 0: return navalBase ? DIV_TRANSPORT : DIV_INFANTRY;
    case 1: return navalBase ? DIV_CARRIER : DIV_INFANTRY;
    case 2: return navalBase ? DIV_DESTROYER : DIV_INFANTRY;
    case 3:
    case 4: return DIV_INTERCEPTOR;
    case 5:
    case 6: return DIV_STRATEGIC_BOMBER;
    case 7:
    case 8: return DIV_ARMOR;
    default: return DIV_INFANTRY;
  }
}

// Keeps the size within 0 to 10: a maximum of 4 gives 4, one of 25 gives 10.
float BaseSize(VLTProvinceProject kind) {
  return std::max(0.0f, std::min(CBuilding::GetMaxSize(kind), 10.0f));
}

int TotalSize(const CList<CVXUnit*>& units) {
  int total = 0;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) total += it.Get()->GetTotalSize();
  return total;
}

}  // namespace

int CVXAliens::Init() {
  // The troops are made once for the session, by the host; a loaded game has them already.
  if (CVXGame::IsHost() && !CVXGame::IsLoadedFromSave()) GetTroops(kTroopsAtStart);
  return CVXAI::Init();
}

// The base class handles the offer first, then the host alone declines it. The result is 3
// whatever the base returns.
int CVXAliens::handleOfferPeace(CVXPeaceOfferEvent* event) {
  CVXCountry::handleOfferPeace(event);
  const CVXPeaceOfferEventData* block = event->GetBlock();
  if (CVXGame::IsHost()) DeclinePeace(static_cast<int>(block->country), block->offer);
  return 3;
}

// Each pass creates a division under a fresh id, looks it up by that id, creates a unit of the
// matching service and joins the two. The division has to exist before the lookup. If the lookup
// finds none, the unit is still created but gets no division here.
void CVXAliens::GetTroops(int count) {
  for (int i = 0; i < count; ++i) {
    const DynamicID divisionId = CVXDynamicObject::GetUniqueDynamicID();
    const VLTDivisionType type = DrawType(vxrand() % 20, m_NavalBaseCount >= 1);
    CreateDivision(divisionId, type, EXTRA_NONE, GetLatestDivisionModel(type), "");
    auto* division = dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(divisionId));
    const DynamicID unitId = CVXDynamicObject::GetUniqueDynamicID();
    const int acting = GetActingCapital();
    if (CDivision::IsNaval(type)) {
      const CVXOwnerArea* home = GetHomeArea();
      // A country without a home area passes port 0.
      CreateFleet(unitId, home ? home->GetClosestPort(this, acting) : 0, NOID, "");
    } else if (CDivision::IsAir(type)) {
      CreateAir(unitId, acting, NOID, "");
    } else {
      CreateArmy(unitId, acting, NOID, "");
    }
    if (division != nullptr) AddDivision(unitId, division);
  }
}

int CVXAliens::handleTimerDay(CVXTimerEvent* event) {
  if (m_Supplies < kStockFloor) AddSupplies(kStockFloor);
  if (m_Oil < kStockFloor) AddOil(kStockFloor);
  if (m_Nukes <= 0) m_Nukes = 1;
  const int acting = GetActingCapital();
  if (CProvince* capital = CProvince::GetProvince(m_Capital); capital && !capital->GetAirBase())
    capital->SetBuilding(PROJECT_AIR_BASE, new CAirBase(acting, BaseSize(PROJECT_AIR_BASE)));
  if (const CVXOwnerArea* home = GetHomeArea()) {
    const int closest = home->GetClosestPort(this, acting);
    CProvince* port = CProvince::GetProvince(closest);
    // Tested every day, so a port found without a base at a later tick gets a new one.
    if (port != nullptr && port->HasPort() && port->GetNavalBase() == nullptr)
      port->SetBuilding(PROJECT_NAVAL_BASE, new CNavalBase(closest, BaseSize(PROJECT_NAVAL_BASE)));
  }
  const bool host = CVXGame::IsHost();
  for (int group = 0; group < TECH_GROUP_COUNT; ++group) {
    const CTechnology* technologies = CTechnology::GetGroup(group);
    if (technologies == nullptr) continue;
    CList<CTechnologyApp*>* available = technologies->GetAvailableApps(*this);
    if (available == nullptr) continue;
    for (auto it = available->Head(); !it.IsNone(); it = it.Next()) {
      CTechnologyApp* app = it.Get();
      if (app == nullptr) continue;
      // The technology is recorded on every machine, but its effects are run by the host alone.
      m_KnownTechs.AddTail(app->GetID());
      if (host) app->ExecuteEffects(*this);
    }
    // The list returned by GetAvailableApps belongs to this loop and is freed here; the
    // technologies it points to are not.
    delete available;
  }
  if (!host) return CVXCountry::handleTimerDay(event);

  // A total of 999 still brings one or two new units; 1000 brings none.
  if (TotalSize(m_Units) <= 999) GetTroops(vxrand() % 2 + 1);
  const int self = GetCountryID();
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* other = Get(id);
    if (other == nullptr || id == self) continue;
    // A neighbour is attacked without a draw. Any other country is attacked on a draw of 0-19, 20
    // in 100 a day, or on any draw if it belongs to an alliance.
    if (other->m_Neighbours[self]) {
      if (!AmIAtWarWith(id)) DeclareWar(id);
      continue;
    }
    const int draw = vxrand() % 100;
    if (!AmIAtWarWith(id) && (draw <= 19 || other->m_pAlliance != nullptr)) DeclareWar(id);
  }
  return CVXCountry::handleTimerDay(event);
}
