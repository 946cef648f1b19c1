// Strategic bombardments and nuclear strikes: three phases against a province's economy, or one
// weapon that lays the province waste.
#include "combat/Bombardment.h"
#include "combat/CombatServer.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/WorldLinks.h"

namespace {

// Serves as the damage to each of the four resources and, negated, as the change in manpower.
constexpr float kNukedResource = 9999.0f;
// Fills each entry of the building damage and, negated, is the amount of the industry and
// infrastructure removals.
constexpr float kNukedBuilding = 99999.0f;

// The first wing carrying a weapon in the side's first air unit that carries one.
CAirDivision* LoadedWing(CVXUnitList& units) {
  // The cast is needed because the caller clears the weapon on the wing itself. Null comes back
  // when no air unit holds a loaded wing, and the caller must test for it.
  for (auto u = units.Head(); !u.IsNone(); u = u.Next()) {
    if (!u.Get()->isAirUnit()) continue;
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) {
      auto* wing = dynamic_cast<CAirDivision*>(d.Get());
      if (wing != nullptr && wing->HasNuke()) return wing;
    }
  }
  return nullptr;
}

}  // namespace

// ---- The nuclear weapon ----

bool CVXBombardingPlanes::HasNukes() {
  // Both conditions must hold in the same unit: it flies a nuclear mission and at least one of its
  // divisions carries a weapon. A loaded wing on another mission does not count.
  for (auto u = m_AirUnits.Head(); !u.IsNone(); u = u.Next()) {
    if (!u.Get()->isAirUnit() || u.Get()->GetMission().type != MISSION_NUKE) continue;
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
      if (d.Get()->HasNuke()) return true;
  }
  return false;
}

// Runs in two parts: the strike's display and the spending of the weapon come first on whichever
// machine gets here, then the host alone removes the victims and sends out the damage as events.
void CVXBombardingPlanes::Nuke() {
  CVXCombat& battle = *m_pCombat;
  CProvince& province = battle.GetProvince();
  // The blast, the message and the weapon used up belong to the machine that runs the phase;
  // no event of another meaning carries them to the others.
  if (auto* strike = dynamic_cast<CVXStrategicBombardment*>(&battle)) strike->StrikeFalls();
  if (!CVXGame::IsHost()) return;

  // The victims: whatever stands in the province but the bombers, and what lies in its port.
  CList<DynamicID> victims;
  // IDs are gathered first and looked up again later, since removing one unit can change these
  // lists or delete another unit. Only the air units on the bombing side are spared; other
  // aircraft in the province are victims too.
  for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit->isAirUnit() && m_AirUnits.Contains(unit)) continue;
    victims.AddTail(unit->CVXDynamicObject::GetID());
  }
  if (CVXPort* port = province.GetPort())
    for (auto it = port->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (!victims.Contains(it.Get()->CVXDynamicObject::GetID()))
        victims.AddTail(it.Get()->CVXDynamicObject::GetID());
  for (auto it = victims.Head(); !it.IsNone(); it = it.Next()) {
    // A victim may have gone with the fleet that carried it.
    auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(it.Get()));
    // The lookup gives null for a unit that is already gone, and one still being deleted must not
    // be sent a second delete event.
    if (unit == nullptr || unit->isBeingDeleted) continue;
    // A unit in battle only leaves its battles; any other is deleted.
    if (unit->bombardment != nullptr || unit->InCombat()) {
      if (unit->bombardment != nullptr)
        CVXCombatServer::RemoveUnitFromOneCombatInProv(unit->bombardment, unit,
                                                       unit->isAttackerInBombardment);
      if (unit->InCombat()) CVXCombatServer::RemoveUnitFromAllCombats(unit);
      continue;
    }
    // The delete event is addressed to the owner's country, so a unit without an owner cannot be
    // sent one and is passed over.
    CVXCountry* owner = unit->GetCountry();
    if (owner == nullptr) continue;
    auto* remove = new CVXUnitEvent(
        _CVXEVT_UNITDELETE_, CVXID(ID_COUNTRY, static_cast<uint32_t>(owner->GetCountryID())));
    remove->GetBlock()->unit = it.Get();
    remove->GetBlock()->flag1 = 1;
    remove->GetBlock()->flag2 = 0;
    ProcessGlobalEvent(remove);
  }

  // Resources, buildings, manpower and forts belong to the province and are addressed to it. The
  // removals and victory points further down go to the controlling country instead.
  const CVXID where(ID_PROVINCE, static_cast<uint32_t>(province.GetNumber()));
  auto* damage = new CVXBombardEvent(_CVXEVT_BOMBARD_DAMAGE_, where);
  SBombardDamage all;
  all.oil = all.rare = all.energy = all.metal = kNukedResource;
  for (float& building : all.buildings) building = kNukedBuilding;
  all.Write(*damage->GetBlock(), m_LeaderCountry, false);
  PostGlobalEvent(damage);
  auto* manpower = new CVXProvinceIncomeEvent(_CVXEVT_CHANGE_MANPOWER_PROVINCE_, where);
  manpower->GetBlock()->change = -kNukedResource;
  PostGlobalEvent(manpower);
  auto* forts = new CVXFortressEvent(_CVXEVT_FORTRESS_DAMAGE_, where);
  forts->GetBlock()->landLevels = 99999;
  forts->GetBlock()->coastalLevels = 99999;
  PostGlobalEvent(forts);
  CVXCountry* controller = province.GetController();
  // Without a controller the province events above still stand, but there is no country to address
  // the rest to.
  if (controller == nullptr) return;
  const CVXID country(ID_COUNTRY, static_cast<uint32_t>(controller->GetCountryID()));
  for (int kind : {PROJECT_INDUSTRY, PROJECT_INFRASTRUCTURE}) {
    auto* removal = new CVXAddBuildingEvent(_CVXEVT_ADD_BUILDING_, country);
    removal->GetBlock()->kind = static_cast<uint32_t>(kind);
    removal->GetBlock()->amount = -kNukedBuilding;
    removal->GetBlock()->province = static_cast<uint32_t>(province.GetNumber());
    PostGlobalEvent(removal);
  }
  // The change brings the province down to exactly 1 point: a value of 5 sends -4 and leaves 1.
  // Provinces worth 1 or less are left alone.
  if (province.GetVictoryPoints() > 1) {
    auto* points = new CVXProvinceKeypointsEvent(_CVXEVT_PROVINCE_KEYPOINTS_, country);
    points->GetBlock()->province = static_cast<uint32_t>(province.GetNumber());
    points->GetBlock()->change = 1 - province.GetVictoryPoints();
    PostGlobalEvent(points);
  }
}

// ---- The battle ----

CVXStrategicBombardment::CVXStrategicBombardment(int kind, CProvince& province, const DynamicID& id)
    : CVXBombardment(province, id, kind) {}

// Both display hooks are optional and are skipped when not set. The message also needs a
// controller to name, while the weapon is spent either way. Only one wing is emptied per strike,
// so a second loaded wing keeps its weapon.
void CVXStrategicBombardment::StrikeFalls() {
  CProvince& province = *m_pProvince;
  if (gWorldLinks.ShowNukeBlast != nullptr) gWorldLinks.ShowNukeBlast(province.GetNumber());
  if (CVXCountry* controller = province.GetController()) {
    if (gWorldLinks.ShowMessage != nullptr)
      gWorldLinks.ShowMessage(149, controller->GetCountryID(), "", province.GetName(), nullptr,
                              nullptr, nullptr, province.GetNumber());
  }
  if (CAirDivision* wing = LoadedWing(*m_pAttacker->GetUnits())) wing->nuke = 0;
}

// A nuclear strike replaces the whole phase and ends the battle at once, without touching the
// phase count. In a province without a controller the same bombers carry out an ordinary
// bombardment instead.
void CVXStrategicBombardment::ExecuteCombatPhase() {
  if (m_pAttacker->HasNukes() && m_pProvince->GetController() != nullptr) {
    m_pAttacker->Nuke();
    EndCombat();
    return;
  }
  CalculateModifiers();
  // The count rises before the test, so starting from 0 the calls that make it 1, 2 and 3 do their
  // work and the fourth only ends the battle.
  if (++m_PhaseCount > 3) {
    EndCombat();
    return;
  }
  if (m_pProvince->GetAAGuns() > 0.0f) {
    CList<CDivision*> wings;
    // In a strike on a naval or air base only carrier divisions are put before the guns; in the
    // other kinds every attacking division is.
    const bool carriers = m_Kind == COMBAT_NAVAL_AIRBASE_STRIKE;
    for (auto u = m_pAttacker->GetUnits()->Head(); !u.IsNone(); u = u.Next())
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        if (!carriers || d.Get()->type == DIV_CARRIER) wings.AddTail(d.Get());
    // The guns fire and the attacker takes its losses before the buildings are damaged. Without
    // guns both steps are skipped.
    m_pProvince->FireAAGuns(&wings, false);
    m_pAttacker->TakeLosses();
  }
  DamageBuildings();
  // Each phase schedules the next one itself, so the battle goes on only while this check lets it.
  if (TerminationCheck())
    EndCombat();
  else
    ScheduleNextPhase();
}
