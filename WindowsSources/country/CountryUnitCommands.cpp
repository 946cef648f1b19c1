// The country's unit commands: making units and divisions, moving divisions and brigades,
// handing units over, loading them on carriers, merging, redeploying, offensives and convoys.
// Each refuses a unit or division this country does not command before anything leaves.
#include <cmath>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "politics/Construction.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {

// Turns a country's orders into event objects: a command checks its arguments, fills the event's
// block and hands it to one of the process, post or schedule functions. The commands themselves
// leave units and divisions untouched; the change comes when the event is handled. The helpers at
// the top build the blocks that several commands share, and units, divisions and constructions
// travel in them as ids rather than pointers. An event is not used again once handed over, so any
// field must be set before that call. A refused command logs a warning and sends nothing.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The 0 lets a command refuse and return in one statement: it reads as no result in the int
// commands and as false in RedeployUnit. Void commands drop it. Bad province numbers and unbounded
// offensive costs end here too, so the logged text is not always the exact reason.
int Refuse(const CVXCountry& country, const char* command) {
  gLog.warn("%s refused for country %d: it names a unit it does not command", command,
            country.GetCountryID());
  return 0;
}

// Going through CVXDynamicObject picks that base's GetID by name, even if the derived class
// declares a GetID of its own.
const DynamicID& IdOf(const CVXUnit* unit) {
  return static_cast<const CVXDynamicObject*>(unit)->GetID();
}
const DynamicID& IdOf(const CDivision* division) {
  return static_cast<const CVXDynamicObject*>(division)->GetID();
}

CVXID CountryObject(int id) { return CVXID(ID_COUNTRY, static_cast<uint32_t>(id)); }

// The unit decides before the division's own country does. A division of country 5 inside a unit
// that country 7 commands answers to 7, not 5. Only a division outside any unit falls back to its
// own country.
bool CommandsDivision(const CVXCountry& country, const CDivision* division) {
  if (division == nullptr) return false;
  if (division->GetUnit()) return country.CommandsUnit(division->GetUnit());
  return division->GetCountry() == &country;
}

// Both ends are excluded: 0 and PROVINCE_SLOTS fail, 1 and PROVINCE_SLOTS - 1 pass. Callers test
// before casting to an unsigned field, where a negative number would turn into a large one.
bool IsProvinceArgument(int province) { return province > 0 && province < PROVINCE_SLOTS; }

// A new army, air unit or fleet: its province, no agent, its id, its commander and its name.
template <class Event>
int BuildUnit(CVXCountry& country, unsigned type, const DynamicID& unit, int province,
              const CVXID& leader, const char* name, bool post = false) {
  // The province is the only argument checked; the unit id and the leader go into the block as
  // given. The event type's name stands in for the command name in the warning, since three
  // commands share this code.
  if (!IsProvinceArgument(province)) return Refuse(country, CVXEvent::GetName(int(type)));
  auto* event = new Event(type, CountryObject(country.GetCountryID()));
  auto* block = event->GetBlock();
  block->province = static_cast<uint32_t>(province);
  block->agent = NOID;
  block->unit = unit;
  block->leader = leader;
  // A null name is sent as an empty one, and the copy is told the size of the field.
  CopyEventText(block->name, sizeof block->name, name ? name : "");
  return post ? PostGlobalEvent(event) : ProcessGlobalEvent(event);
}

// Only builds the event; the caller must check command rights first and then send it. What the
// unit field holds depends on the type: the target unit for ADD_DIVISION, the receiving division
// for ADD_BRIGADE, a new id for REMOVE_BRIGADE and the division itself for REMOVE_DIVISION.
CVXAddDivisionEvent* DivisionMove(const CVXCountry& country, unsigned type, const DynamicID& unit,
                                  const DynamicID& division, int kind) {
  auto* event = new CVXAddDivisionEvent(type, CountryObject(country.GetCountryID()));
  CVXAddDivisionEventData* block = event->GetBlock();
  block->unit = unit;
  block->division = division;
  // The field keeps 16 bits, so 0 to 65535 pass unchanged and -1 would arrive as 65535. Only
  // RemoveDivision passes a value of its own; the other callers send 0.
  block->value = static_cast<uint16_t>(kind);
  block->minusOne = -1;
  return event;
}

// The caller picks the receiver, because a disband request goes to ALLSERVER while the other unit
// events go to the country. The unit must not be null, as its id is read here.
int UnitEvent(const CVXID& receiver, unsigned type, const CVXUnit* unit, bool post) {
  auto* event = new CVXUnitEvent(type, receiver);
  event->GetBlock()->unit = IdOf(unit);
  event->GetBlock()->flag1 = 1;
  event->GetBlock()->flag2 = 0;
  return post ? PostGlobalEvent(event) : ProcessGlobalEvent(event);
}

// One block serves ships and planes alike: unit is the army being carried and carrier is the fleet
// or air unit. The event type tells loading from unloading.
int Paratroop(unsigned type, const CVXUnit* army, const CVXUnit* carrier) {
  auto* event = new CVXParatroopEvent(type, UNIT_SERVER);
  event->GetBlock()->unit = IdOf(army);
  event->GetBlock()->carrier = IdOf(carrier);
  return PostToHostEvent(event);
}

// The country is the one that commands the unit afterwards. Taking is processed to the host and
// giving is posted, so the flag selects the way of sending as well as the content.
int UnitControl(const CVXUnit* unit, int country, bool take) {
  auto* event = new CVXUnitControlEvent(_CVXEVT_SET_UNIT_CONTROL_, UNIT_SERVER);
  event->GetBlock()->unit = IdOf(unit);
  event->GetBlock()->country = static_cast<uint32_t>(country);
  event->GetBlock()->flag = take ? 1 : 0;
  return take ? ProcessToHostEvent(event) : PostToHostEvent(event);
}

// The cost comes in as a positive number and is sent negated: a cost of 12.5 leaves as an amount
// of -12.5. Province -1 means that no province is named.
int Payment(const CVXCountry& country, unsigned type, float cost) {
  auto* event = new CVXResourceEvent(type, CountryObject(country.GetCountryID()));
  event->GetBlock()->amount = -cost;
  event->GetBlock()->province = -1;
  return PostGlobalEvent(event);
}

}  // namespace

// ---- The unit look-up ----

CVXUnit* CVXCountry::GetUnit(const DynamicID& id) const {
  // A linear search by id through this country's own list, skipping null entries. Null means the
  // id is not in that list; the unit may still exist under another country.
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && IdOf(it.Get()) == id) return it.Get();
  return nullptr;
}

// ---- Units and divisions ----

int CVXCountry::CreateArmy(const DynamicID& unit, int province, const CVXID& leader,
                           const char* name, bool post) {
  return BuildUnit<CVXBuildArmyEvent>(*this, _CVXEVT_CREATE_ARMY_, unit, province, leader, name,
                                      post);
}
int CVXCountry::CreateAir(const DynamicID& unit, int province, const CVXID& leader,
                          const char* name, bool post) {
  return BuildUnit<CVXBuildAirEvent>(*this, _CVXEVT_CREATE_AIR_, unit, province, leader, name,
                                     post);
}
// Unlike the army and air versions this takes no post argument, so a fleet's event is always
// processed.
int CVXCountry::CreateFleet(const DynamicID& unit, int province, const CVXID& leader,
                            const char* name) {
  return BuildUnit<CVXBuildFleetEvent>(*this, _CVXEVT_CREATE_FLEET_, unit, province, leader, name);
}

// Names no unit, so nothing is checked against command rights. The division joins a unit through a
// later AddDivision that carries the same id.
int CVXCountry::CreateDivision(const DynamicID& division, VLTDivisionType type,
                               VLTDivisionExtra extra, int model, const char* name) {
  auto* event = new CVXDivisionEvent(_CVXEVT_CREATE_DIVISION_, CountryObject(GetCountryID()));
  CVXDivisionEventData* block = event->GetBlock();
  block->division = division;
  // Type, extra and model are each narrowed to a byte. The listed types end at 30 and the extras
  // at 14, so they fit; a model of 256 would arrive as 0.
  block->divisionType = static_cast<uint8_t>(type);
  block->extra = static_cast<uint8_t>(extra);
  block->model = static_cast<uint8_t>(model);
  // The name's field runs over the fill byte: 64 characters and the zero there.
  const size_t length = name ? strnlen(name, sizeof block->name) : 0;
  // A null name gives length 0 and skips the copy, so memcpy does not see the null pointer.
  if (length > 0) std::memcpy(block->name, name, length);
  block->fill = 0;
  return ProcessGlobalEvent(event);
}

int CVXCountry::AddDivision(const DynamicID& unit, CDivision* division) {
  const CVXUnit* target = GetUnit(unit);
  // NOID is accepted as a target that names no unit, while any other id must be found in this
  // country's own list. The pointer overload asks CommandsUnit instead, so the two can differ for
  // a unit the country commands but does not list.
  if (!CommandsDivision(*this, division) || (target == nullptr && unit != NOID))
    return Refuse(*this, "AddDivision");
  return ProcessGlobalEvent(DivisionMove(*this, _CVXEVT_ADD_DIVISION_, unit, IdOf(division), 0));
}

int CVXCountry::AddDivision(CVXUnit* unit, CDivision* division) {
  if (!CommandsUnit(unit)) return Refuse(*this, "AddDivision");
  if (!CommandsDivision(*this, division)) return Refuse(*this, "AddDivision");
  return ProcessGlobalEvent(
      DivisionMove(*this, _CVXEVT_ADD_DIVISION_, IdOf(unit), IdOf(division), 0));
}

int CVXCountry::RemoveDivision(CDivision* division, int value) {
  // Null is refused first because the wider test below reads the division directly.
  if (division == nullptr) return Refuse(*this, "RemoveDivision");
  // The peace clean-up removes divisions through their original owner, who may no longer hold
  // the unit; the division's own country is enough then.
  if (!CommandsDivision(*this, division) && division->GetCountry() != this &&
      !(division->GetUnit() && division->GetUnit()->GetOriginalOwner() == this))
    return Refuse(*this, "RemoveDivision");
  return ProcessGlobalEvent(
      DivisionMove(*this, _CVXEVT_REMOVE_DIVISION_, IdOf(division), IdOf(division), value));
}

int CVXCountry::AddBrigade(const DynamicID& division, CDivision* brigade) {
  // Both the brigade and the division that takes it must be this country's to command.
  auto* receiver = dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(division));
  if (!CommandsDivision(*this, brigade) || !CommandsDivision(*this, receiver))
    return Refuse(*this, "AddBrigade");
  return ProcessGlobalEvent(DivisionMove(*this, _CVXEVT_ADD_BRIGADE_, division, IdOf(brigade), 0));
}

int CVXCountry::RemoveBrigade(CDivision* division) {
  if (!CommandsDivision(*this, division)) return Refuse(*this, "RemoveBrigade");
  // A freshly made id goes where the other moves put their target. It is drawn once, before
  // sending, so whoever handles the event reads the same id.
  return ProcessGlobalEvent(DivisionMove(
      *this, _CVXEVT_REMOVE_BRIGADE_, CVXDynamicObject::GetUniqueDynamicID(), IdOf(division), 0));
}

int CVXCountry::KillDivision(CDivision* division, CDivision* killer, bool disband) {
  // Losses reach a division through its own country, or through the unit's original owner.
  if (division == nullptr ||
      (!CommandsDivision(*this, division) && division->GetCountry() != this &&
       !(division->GetUnit() && division->GetUnit()->GetOriginalOwner() == this)))
    return Refuse(*this, "KillDivision");
  // Starting value for a death without a killer: NOID for a disbanding, TARGET_FROM_CONVOY
  // otherwise. Any killer replaces it below, a naval one with its own division id and another with
  // its country's id, or NOID if it has no country.
  CVXID cause = disband ? NOID : TARGET_FROM_CONVOY;
  if (killer && killer->IsNaval())
    cause = IdOf(killer);
  else if (killer)
    cause = killer->GetCountry() ? CountryObject(killer->GetCountry()->GetCountryID()) : NOID;
  auto* event = new CVXKillDivisionEvent(_CVXEVT_KILL_DIVISION_, CountryObject(GetCountryID()));
  event->GetBlock()->division = IdOf(division);
  event->GetBlock()->cause = cause;
  event->GetBlock()->disbanded = disband ? 1 : 0;
  return ProcessGlobalEvent(event);
}

int CVXCountry::SendToConvoys(CDivision* division) {
  if (!CommandsDivision(*this, division)) return Refuse(*this, "SendToConvoys");
  auto* event = new CVXSendToConvoysEvent(_CVXEVT_SEND_TO_CONVOYS_, CountryObject(GetCountryID()));
  event->GetBlock()->division = IdOf(division);
  return ProcessGlobalEvent(event);
}

int CVXCountry::LoadNuke(CDivision* wing) {
  if (!CommandsDivision(*this, wing)) return Refuse(*this, "LoadNuke");
  // The wing itself is the receiver, so the event needs no block to say which wing is meant.
  return ProcessGlobalEvent(new CVXGenericEvent(_CVXEVT_LOAD_NUKE_, IdOf(wing)));
}

int CVXCountry::UnLoadNuke(CDivision* wing) {
  if (!CommandsDivision(*this, wing)) return Refuse(*this, "UnLoadNuke");
  return ProcessGlobalEvent(new CVXGenericEvent(_CVXEVT_UNLOAD_NUKE_, IdOf(wing)));
}

int CVXCountry::DemobilizeUnit(CVXUnit* unit) {
  if (!CommandsUnit(unit)) return Refuse(*this, "DemobilizeUnit");
  // This is only a request to disband, posted to ALLSERVER. The unit still exists when the call
  // returns.
  return UnitEvent(ALLSERVER, _CVXEVT_REQUEST_DISBAND_UNIT_, unit, true);
}

int CVXCountry::PrioritizeUnit(CVXUnit* unit) {
  if (!CommandsUnit(unit)) return Refuse(*this, "PrioritizeUnit");
  return UnitEvent(CountryObject(GetCountryID()), _CVXEVT_PRIO_UNIT_, unit, false);
}

bool CVXCountry::RedeployUnit(CVXUnit* unit, int province) {
  if (!CommandsUnit(unit) || !IsProvinceArgument(province)) return Refuse(*this, "RedeployUnit");
  // A unit that may not redeploy now is an ordinary no: false comes back without a warning, unlike
  // the refusal above. True means the event was posted, not that the unit has moved.
  if (!CanRedeploy(unit)) return false;
  auto* event = new CVXRedeployUnitEvent(_CVXEVT_REDEPLOY_UNIT_, CountryObject(GetCountryID()));
  event->GetBlock()->unit = IdOf(unit);
  event->GetBlock()->province = static_cast<uint16_t>(province);
  PostGlobalEvent(event);
  return true;
}

void CVXCountry::StartOffensive(CList<CVXUnit*>* units) {
  // The whole list is checked before any cost is worked out, so one foreign unit among ten stops
  // the offensive with nothing paid and no unit marked.
  if (units)
    for (auto it = units->Head(); !it.IsNone(); it = it.Next())
      if (!CommandsUnit(it.Get())) {
        Refuse(*this, "StartOffensive");
        return;
      }
  const float supplies = CalcOffensiveSupplyCost(units);
  const float fuel = CalcOffensiveFuelCost(units);
  // Without any supply efficiency the price has no bound: nothing is charged or marked.
  if (!std::isfinite(supplies) || !std::isfinite(fuel)) {
    Refuse(*this, "StartOffensive");
    return;
  }
  // The payments go first, so every machine takes them before it marks the units.
  Payment(*this, _CVXEVT_SUPPLIES_, supplies);
  Payment(*this, _CVXEVT_OIL_, fuel);
  if (units == nullptr) return;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    UnitEvent(CountryObject(GetCountryID()), _CVXEVT_START_OFFENSIVE_, it.Get(), true);
}

void CVXCountry::Merge(CList<CVXUnit*>* units) {
  if (units == nullptr || units->GetSize() < 2) return;
  // Every unit is checked before the first request, so a refusal cannot leave the list half
  // merged.
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    if (!CommandsUnit(it.Get())) {
      Refuse(*this, "Merge");
      return;
    }
  // The head of the list is the unit that stays. A list of A, B, C sends two requests, B into A
  // and then C into A, so the caller's order decides which unit survives.
  CVXUnit* target = units->Head().Get();
  for (auto it = units->Head().Next(); !it.IsNone(); it = it.Next()) {
    // The first unit may be listed twice; without this test it would be asked to merge into
    // itself.
    if (it.Get() == target) continue;
    auto* event = new CVXUnitMergeEvent(_CVXEVT_REQUEST_MERGE_, ALLSERVER);
    event->GetBlock()->stays = IdOf(target);
    event->GetBlock()->merged = IdOf(it.Get());
    ProcessToHostEvent(event);
  }
}

int CVXCountry::TakeControl(CVXUnit* unit) {
  // Taking control back is asked for units of this country that another one commands.
  if (unit == nullptr || unit->GetOriginalOwner() != this) return Refuse(*this, "TakeControl");
  return UnitControl(unit, GetCountryID(), true);
}

int CVXCountry::GiveControl(CVXUnit* unit, CVXCountry* to) {
  // The unit's original owner may hand it back to itself.
  if (to == nullptr || !(CommandsUnit(unit) || (unit && unit->GetOriginalOwner() == this)))
    return Refuse(*this, "GiveControl");
  // An enemy gets no unit, and the answer is 1 without an event or a warning, so a nonzero result
  // does not prove that control was handed over. A unit going back to this country skips the enemy
  // test.
  if (to != this && IsEnemy(to->GetCountryID())) return 1;
  return UnitControl(unit, to->GetCountryID(), false);
}

int CVXCountry::LoadOnShip(CVXUnit* fleet, CVXUnit* army) {
  if (!CommandsUnit(fleet) || !CommandsUnit(army)) return Refuse(*this, "LoadOnShip");
  // The order of arguments turns round here: the command takes the carrier first, the helper takes
  // the army first.
  return Paratroop(_CVXEVT_LOAD_ON_SHIP_, army, fleet);
}

int CVXCountry::LoadParatrooper(CVXUnit* air, CVXUnit* army) {
  if (!CommandsUnit(air) || !CommandsUnit(army)) return Refuse(*this, "LoadParatrooper");
  return Paratroop(_CVXEVT_LOAD_PARATROOPER_, army, air);
}

void CVXCountry::UnLoadParatrooper(CVXUnit* air) {
  if (!CommandsUnit(air)) {
    Refuse(*this, "UnLoadParatrooper");
    return;
  }
  // CommandsUnit says nothing of the kind of unit, so the cast finds out. A unit that is not an
  // air unit carries no paratroopers list, and the command ends quietly.
  auto* plane = dynamic_cast<CVXAirUnit*>(air);
  if (plane == nullptr) return;
  CList<CVXUnit*>* carried = &plane->paratroopers;
  // One event goes out for each land unit aboard; null entries and other kinds are passed over.
  for (auto it = carried->Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && it.Get()->isLandUnit()) Paratroop(_CVXEVT_UNLOAD_PARATROOPER_, it.Get(), air);
}

namespace {

// No carrier: the player at this machine is told; a computer player only gets null.
CVXUnit* NoCarrier(const CVXCountry& country) {
  if (!country.IsLocal()) return nullptr;
  WORLD_SHOW(MessageBox, TextStrings.GetString("NOTENOUGHROOM"), 666);
  return nullptr;
}

// Units that move or fight are passed over as carriers, even when they have room.
bool Idle(const CVXUnit* unit) { return !unit->IsMoving() && !unit->InCombat(); }

bool CanLoad(CVXUnit* fleet, CVXUnit* army) {
  auto* naval = dynamic_cast<CVXNavalUnit*>(fleet);
  // A unit that is not a fleet fails the first cast and answers false without asking for room.
  return naval && naval->CanLoad(dynamic_cast<CVXLandUnit*>(army));
}

bool CanAddParatrooper(CVXUnit* air, CVXUnit* army) {
  auto* plane = dynamic_cast<CVXAirUnit*>(air);
  return plane && plane->CanAddParatrooper(dynamic_cast<CVXLandUnit*>(army));
}

}  // namespace

// Takes the first fleet in the port's list that has room and is idle, without comparing the rest:
// if the second and fourth both fit, the second is chosen. The return value is the fleet that was
// asked, while the loading itself waits for the host. Null means no port or no fitting fleet.
CVXUnit* CVXCountry::LoadUnitOnBestShip(CVXUnit* army) {
  if (!CommandsUnit(army)) {
    Refuse(*this, "LoadUnitOnBestShip");
    return nullptr;
  }
  const CProvince* province = army->GetProvince();
  CVXPort* port = province ? province->GetPort() : nullptr;
  if (port)
    for (auto it = port->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* fleet = it.Get();
      if (fleet && fleet->isNavalUnit() && CanLoad(fleet, army) && Idle(fleet)) {
        LoadOnShip(fleet, army);
        return fleet;
      }
    }
  return NoCarrier(*this);
}

// The same first-fit search as for ships, but over all units in the army's province, with no port
// needed.
CVXUnit* CVXCountry::LoadParatrooperOnBest(CVXUnit* army) {
  if (!CommandsUnit(army)) {
    Refuse(*this, "LoadParatrooperOnBest");
    return nullptr;
  }
  if (CList<CVXUnit*>* here = army->GetProvinceUnitList())
    for (auto it = here->Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* air = it.Get();
      if (air && air->isAirUnit() && CanAddParatrooper(air, army) && Idle(air)) {
        LoadParatrooper(air, army);
        return air;
      }
    }
  return NoCarrier(*this);
}

// ---- Convoys and constructions ----

int CVXCountry::CreateConvoy(const DynamicID& convoy, CProvince& from, CProvince& to, int a, int b,
                             bool supply) {
  auto* create = new CVXCreateConvoyEvent(_CVXEVT_CREATE_CONVOY_, CountryObject(GetCountryID()));
  CVXCreateConvoyEventData* block = create->GetBlock();
  block->convoy = convoy;
  block->number1 = a;
  block->number2 = b;
  block->startProvince = static_cast<uint32_t>(from.GetNumber());
  block->endProvince = static_cast<uint32_t>(to.GetNumber());
  block->supply = supply ? 1 : 0;
  // The creation goes out before the path request, which knows the convoy only by the id sent
  // here. The caller gets the result of the path request alone.
  PostGlobalEvent(create);
  auto* path = new CVXConvoyEvent(_CVXEVT_CONVOY_REQ_PATH_, ALLSERVER);
  path->GetBlock()->convoy = convoy;
  path->GetBlock()->value = 1;
  return PostToHostEvent(path);
}

// Asks for the cancelling and changes nothing itself; handleCancelConstructionEvent does the
// removal when the answer comes.
int CVXCountry::CancelConstruction(const CVXID& construction) {
  auto* event = new CVXIdentityEvent(_CVXEVT_REQUEST_CANCEL_CONSTRUCTION_, ALLSERVER);
  event->GetBlock()->object = construction;
  event->GetBlock()->value = 0;
  return ProcessGlobalEvent(event);
}

// The host's answer to a cancel request: the province drops the construction on this machine.
int CVXCountry::handleCancelConstructionEvent(CVXIdentityEvent* event) {
  const CVXID id = event->GetBlock()->object;
  // An id that no longer leads to a construction gives null, so a repeated answer ends harmlessly
  // with the same 3.
  const auto* construction = dynamic_cast<CVXConstruction*>(CVXDynamicObject::GetObjectFromID(id));
  if (construction == nullptr) return 3;
  const int province = construction->GetProvince();
  auto* expiry = new CVXConstructionSpriteEvent(
      _CVXEVT_EXPIRE_CONSTRUCTION_, CVXID(ID_PROVINCE, static_cast<uint32_t>(province)));
  expiry->GetBlock()->construction = id;
  expiry->GetBlock()->province = static_cast<uint32_t>(province);
  // The expiry is the same event that AddConstruction schedules for the due date, only run at
  // once.
  ProcessLocalEvent(expiry);
  return 3;
}

int CVXCountry::AddConstruction(int action, int province, CDate due, int flags, CPoint point,
                                DynamicID id, int level, bool success) {
  CProvince* site = CProvince::GetProvince(province);
  if (site == nullptr) return 0;
  CVXConstruction* construction = ConstructionsOf(*site).Add(
      static_cast<UnitAction>(action), point, flags, due, province, GetCountryID(), level, success);
  // The id must be given before the expiry below reads it with GetID. The qualified call runs the
  // base class's Create even if CVXConstruction declares its own.
  construction->CVXDynamicObject::Create(id);
  auto* expiry = new CVXConstructionSpriteEvent(
      _CVXEVT_EXPIRE_CONSTRUCTION_, CVXID(ID_PROVINCE, static_cast<uint32_t>(province)));
  expiry->GetBlock()->construction = construction->GetID();
  expiry->GetBlock()->province = static_cast<uint32_t>(province);
  // The construction ends by this event on its due date. It carries the id rather than the
  // pointer, so it does not hold on to an object that a cancel may have removed earlier.
  ScheduleLocalEvent(expiry, due);
  RefreshFogOfWar();
  return 0;
}
