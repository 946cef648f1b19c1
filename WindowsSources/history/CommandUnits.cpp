// The commands on units and divisions: armies, fleets and air units built out of several commands
// around the run's current unit, divisions activated, damaged, removed, locked and handed over,
// and a division put into production.
#include "country/Country.h"
#include "history/CommandExecution.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "military/UnitServer.h"
#include "session/EventClasses.h"

namespace {

// The id pair of a command: the kind in which's low 16 bits, the number whole(value).
CVXID IdPair(const CVXCommand& command) {
  // Only the low 16 bits of which are kept: 65546 gives kind 10. With a value of 15.0 the id is
  // then (10, 15).
  return CVXID(static_cast<uint16_t>(command.which & 0xFFFF),
               static_cast<uint32_t>(Whole(command.value)));
}

// An id that belongs to something other than a division gives nullptr as well.
CDivision* FindDivision(const CVXID& id) {
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(id));
}

CVXUnit* FindUnit(const CVXID& id) {
  // The current unit is NOID until a command makes one, so this case is common and is answered
  // without a lookup.
  if (id == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

// A unit that stands nowhere gives 0, the same number that a command's where uses for no province.
int InProvince(const CVXUnit& unit) {
  const CProvince* province = unit.GetProvince();
  return province ? province->GetNumber() : 0;
}

// activate_division's test: the unit's kind takes only divisions of its own kind.
bool UnitTakes(const CVXUnit& unit, const CDivision& division) {
  // The tests start from the unit, so a unit that is none of the three kinds takes any division.
  if (unit.isLandUnit() && !division.IsLand()) return false;
  if (unit.isAirUnit() && !division.IsAir()) return false;
  if (unit.isNavalUnit() && !division.IsNaval()) return false;
  return true;
}

// add_division's test: a division goes only into a unit of its own kind.
bool DivisionFits(const CDivision& division, const CVXUnit& unit) {
  // The same match seen from the division's side: here a division of none of the three kinds would
  // fit anywhere.
  if (division.IsLand() && !unit.isLandUnit()) return false;
  if (division.IsNaval() && !unit.isNavalUnit()) return false;
  if (division.IsAir() && !unit.isAirUnit()) return false;
  return true;
}

// The unit's country is used unchecked, so callers must have made sure that it has one.
void SendUnitDelete(CCommandRun& run, const CVXUnit& unit, CommandRoute route) {
  auto* remove = new CVXUnitEvent(_CVXEVT_UNITDELETE_, unit.GetCountry()->GetID());
  remove->GetBlock()->unit = unit.GetID();
  remove->GetBlock()->flag1 = 1;
  remove->GetBlock()->flag2 = 0;
  run.Send(remove, route);
}

// The amounts are points to lose, not per cents; callers convert them first. The event goes to the
// division itself.
void SendLosses(CCommandRun& run, const CDivision& division, float strength, float organisation) {
  auto* losses = new CVXDivisionLossesEvent(_CVXEVT_DIVISION_LOSSES_, division.GetID());
  losses->GetBlock()->strength = strength;
  losses->GetBlock()->organisation = organisation;
  run.Send(losses, CommandRoute::Process);
}

}  // namespace

void RunAddCorps(CCommandRun& run, CVXCommand& command, int) {
  const CVXID unit = CVXDynamicObject::GetUniqueDynamicID();
  // Only the id is remembered. Later commands look the unit up by it, so if it was not created
  // they find nullptr and not a stale pointer.
  run.currentUnit = unit;
  const CVXID leader =
      command.when > 0 ? CVXID(ID_LEADER, static_cast<uint32_t>(command.when)) : NOID;
  // The value picks the kind by exact comparison: 0 is an army, 1 a fleet, and anything else, 1.5
  // included, an air unit.
  if (command.value == 0.0f)
    run.country->CreateArmy(unit, command.where, leader, command.text);
  else if (command.value == 1.0f)
    run.country->CreateFleet(unit, command.where, leader, command.text);
  else
    run.country->CreateAir(unit, command.where, leader, command.text);
}

// Builds a new division and puts it into the run's current unit, normally the one from an
// add_corps earlier in the list. In this command where is the brigade and when the model.
void RunAddDivision(CCommandRun& run, CVXCommand& command, int) {
  CVXUnit* unit = FindUnit(run.currentUnit);
  const CVXID id = CVXDynamicObject::GetUniqueDynamicID();
  const int type = Whole(command.value);
  if (type < 0 || type >= DIVISION_TYPE_COUNT) {
    run.Problem(command, "no such division type");
    return;
  }
  const int brigade = command.where > 0 ? command.where : 0;
  // A negative number asks for the latest model; 0 is a model number like any other.
  const int model = command.when < 0 ? run.country->GetLatestDivisionModel(type) : command.when;
  run.country->CreateDivision(id, static_cast<VLTDivisionType>(type),
                              static_cast<VLTDivisionExtra>(brigade), model, command.text);
  CDivision* division = FindDivision(id);
  // The division has been created by now in any case. Without a current unit, or with one of
  // another kind, it is just not added to it.
  if (division == nullptr || unit == nullptr || !DivisionFits(*division, *unit)) return;
  run.country->AddDivision(unit->GetID(), division);
}

// Settles the province, then finds or makes a unit of the right kind there, adds the division to
// it and sends the activation. The units are made for the division's owner, which need not be the
// executing country.
void RunActivateDivision(CCommandRun& run, CVXCommand& command, int) {
  CDivision* division = FindDivision(IdPair(command));
  CVXCountry* owner = division ? division->GetCountry() : nullptr;
  if (owner == nullptr) {
    run.Problem(command, division ? "the division has no country" : "no such division");
    return;
  }
  const CProvince* province = CProvince::GetProvince(command.where);
  const CVXCountry* holder = province ? province->GetController() : nullptr;
  // Not into an enemy's province unless the command says so: the division then stands nowhere.
  if (holder != nullptr && owner->IsEnemy(holder->GetCountryID()) && command.when < 1)
    command.where = 0;
  CVXUnit* current = FindUnit(run.currentUnit);
  // With a province, the current unit is used again only if it stands there and takes the
  // division. If it stands in 300, a matching division for 300 joins it, and one for 301 gets a
  // new unit. Without a province a new unit is made only when there is a current one of the wrong
  // kind.
  bool makeUnit;
  if (command.where >= 1)
    makeUnit = current == nullptr || InProvince(*current) != command.where ||
               !UnitTakes(*current, *division);
  else
    makeUnit = current != nullptr && !UnitTakes(*current, *division);
  if (makeUnit) {
    const CVXID unit = CVXDynamicObject::GetUniqueDynamicID();
    // The new unit becomes the current one, so a following activation in the same province joins
    // it.
    run.currentUnit = unit;
    if (division->IsLand())
      owner->CreateArmy(unit, command.where, NOID, "");
    else if (division->IsNaval())
      owner->CreateFleet(unit, command.where, NOID, "");
    else
      owner->CreateAir(unit, command.where, NOID, "");
  }
  // With neither a new nor a current unit, which can happen only without a province, the division
  // is activated on its own.
  if (makeUnit || current != nullptr) {
    CVXUnit* unit = FindUnit(run.currentUnit);
    if (unit != nullptr && !UnitTakes(*unit, *division)) return;
    if (unit != nullptr) owner->AddDivision(unit->GetID(), division);
  }
  // Sent after the division was handed to its unit. The value is the province settled above, so it
  // is 0 when an enemy's province was refused.
  auto* activate = new CVXIntEvent(_CVXEVT_ACTIVATE_DIVISION_, division->GetID());
  activate->GetBlock()->value = command.where;
  run.Send(activate, CommandRoute::Process);
}

void RunBuildDivision(CCommandRun& run, CVXCommand& command, int) {
  CVXCountry& c = *run.country;
  const int type = command.which;
  if (type < 0 || type >= DIVISION_TYPE_COUNT) {
    run.Problem(command, "no such division type");
    return;
  }
  const int model = c.GetLatestDivisionModel(type);
  int brigade = 0, brigadeModel = 0;
  // A negative value means no brigade and leaves both numbers at 0. From 0 up it is rounded to the
  // brigade kind.
  if (command.value >= 0.0f) {
    brigade = Round(command.value);
    brigadeModel = c.GetLatestBrigadeModel(brigade);
  }
  const int days = c.CalcDivisionDevTime(type, brigade, model, brigadeModel, 1);
  const float cost = c.CalcDivisionDevCost(type, brigade, model, brigadeModel);
  const float manpower = c.CalcDivisionDevManpower(type, brigade, model, brigadeModel);
  // A country short of manpower builds nothing, and this is not logged as a problem.
  if (c.GetManPower() < manpower) return;
  // The time is at least one day, even if the calculation gives 0, and the cost is rounded to a
  // whole number: 7.4 becomes 7. The manpower keeps its fraction.
  c.StartDivisionDevelopment(CVXDynamicObject::GetUniqueDynamicID(),
                             static_cast<VLTDivisionType>(type),
                             static_cast<VLTDivisionExtra>(brigade), c.GetActingCapital(),
                             CVXUnitServer::GetDivisionName(&c, type), model, brigadeModel, 1,
                             days < 1 ? 1 : days, static_cast<float>(Round(cost)), manpower);
}

void RunDamageDivision(CCommandRun& run, CVXCommand& command, int) {
  const CDivision* division = FindDivision(IdPair(command));
  if (division == nullptr) {
    run.Problem(command, "no such division");
    return;
  }
  // The per cent is taken of the full strength, not of what is left: with where 25 and a maximum
  // of 80 the loss is 20. Organisation is untouched.
  SendLosses(run, *division, static_cast<float>(command.where) / 100.0f * division->max_strength,
             0.0f);
}

void RunDisorgDivision(CCommandRun& run, CVXCommand& command, int) {
  const CDivision* division = FindDivision(IdPair(command));
  if (division == nullptr) {
    run.Problem(command, "no such division");
    return;
  }
  // The base is the default organisation, not the present one: with where 50 and a default of 60
  // the loss is 30.
  SendLosses(run, *division, 0.0f,
             static_cast<float>(command.where) / 100.0f * division->GetDefaultOrganisation());
}

void RunRemoveDivision(CCommandRun& run, CVXCommand& command, int) {
  CDivision* division = FindDivision(IdPair(command));
  CVXCountry* owner = division ? division->GetCountry() : nullptr;
  // An ordinary run needs the owner as the event's receiver. A local run addresses the executing
  // country instead, so there a division without an owner is accepted.
  if (division == nullptr || (!run.local && owner == nullptr)) {
    run.Problem(command, "no such division");
    return;
  }
  // A scenario's technologies name the country reading them, and leave the emptied unit.
  auto* kill = new CVXKillDivisionEvent(_CVXEVT_KILL_DIVISION_,
                                        run.local ? run.CountryID() : CVXID(owner->GetID()));
  kill->GetBlock()->division = division->GetID();
  kill->GetBlock()->cause = NOID;
  kill->GetBlock()->disbanded = 0;
  // Taken before the event is sent: it is processed at once, and the division must not be read
  // after that.
  const CVXID unitID = division->GetUnit() ? division->GetUnit()->GetID() : NOID;
  run.Send(kill, CommandRoute::Process);
  if (run.local) return;
  // Looked up again by id, since a pointer kept from before the kill might no longer be valid.
  const CVXUnit* unit = FindUnit(unitID);
  // The unit goes only if this was its last division, and only if it has a country to address the
  // event to.
  if (unit != nullptr && unit->IsEmpty() && unit->GetCountry() != nullptr)
    SendUnitDelete(run, *unit, CommandRoute::Post);
}

// Unlike the clean-up in RunRemoveDivision, this does not ask whether the unit is empty. The
// country is checked because SendUnitDelete relies on it.
void RunDeleteUnit(CCommandRun& run, CVXCommand& command, int) {
  const CVXUnit* unit = FindUnit(IdPair(command));
  if (unit == nullptr || unit->GetCountry() == nullptr) {
    run.Problem(command, "no such unit");
    return;
  }
  SendUnitDelete(run, *unit, CommandRoute::Process);
}

void RunSwitchAllegiance(CCommandRun& run, CVXCommand& command, int) {
  const CVXUnit* unit = FindUnit(IdPair(command));
  if (unit == nullptr || ExistingCountry(command.where) == nullptr) {
    run.Problem(command, unit ? "no such country" : "no such unit");
    return;
  }
  // The event is addressed to the country that receives the unit, not to its present owner or the
  // executing country.
  auto* change = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CountryReceiver(command.where));
  change->GetBlock()->unit = unit->GetID();
  change->GetBlock()->flag1 = 1;
  change->GetBlock()->flag2 = 0;
  run.Send(change, CommandRoute::Process);
}

// Both keywords toggle the division's lock.
void RunLockDivision(CCommandRun& run, CVXCommand& command, int) {
  // The division's id is itself the receiver, and it is not looked up here.
  run.Send(new CVXGenericEvent(_CVXEVT_LOCK_DIVISION_, IdPair(command)), CommandRoute::Post);
}
