// The battle object: its creation, joining, the events it takes, its start and small queries.
#include "combat/Combat.h"

#include <cstdio>

#include "combat/CombatBlocks.h"
#include "combat/CombatEvent.h"
#include "combat/CombatKinds.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/BaseVP.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/WorldLinks.h"

namespace {

constexpr int kRebels = 185;

// GetModifierName indexes this table with the BattleModifier value, so the entries must stand in
// the order of the enum. The array takes its length from BM_COUNT: a name left out at the end
// becomes a null pointer, not a compile error.
const char* const kModifierKeys[BM_COUNT] = {
    "BM_AMPH_PENALTY",
    "BM_BASE_PROXIMITY",
    "BM_BLIZZARD",
    "BM_CARRIER_DOCTRINE",
    "BM_DISSENT",
    "BM_DIVISION_PENALTY",
    "BM_DUGIN_MODIFIER",
    "BM_ENCIRCLEMENT_PENALTY",
    "BM_ENVELOPMENT_PENALTY",
    "BM_FOREST",
    "BM_FORT_MODIFIER",
    "BM_FROZEN",
    "BM_HQ_NEARBY",
    "BM_JUNGLE",
    "BM_LEADER_BONUS",
    "BM_MARSH",
    "BM_MOUNTAIN",
    "BM_HILLS",
    "BM_MUDDY",
    "BM_NIGHT_MODIFIER",
    "BM_PARATROOP_PENALTY",
    "BM_RAIN",
    "BM_RIVER_PENALTY",
    "BM_SNOW",
    "BM_STORM_MODIFIER",
    "BM_URBAN",
    "BM_SHORE_BOMBARD",
    "BM_NIGHT_FLYER",
    "BM_OFFENSIVE_DOCTRINE",
    "BM_DEFENSIVE_DOCTRINE",
    "BM_SUPERIOR_TACTITIAN",
    "BM_STACKING_PENALTY",
    "BM_DIFFICULTY",
    "BM_LACK_OF_SUPPLIES",
    "BM_DESERT",
    "BM_WEATHER_EQ",
    "BM_MINISTER_MODS",
    "BM_PANZER_LEADER",
    "BM_COMMANDO",
    "BM_SEAWOLF",
    "BM_MULTIPLE",
    "BM_SURPRISE",
    "BM_RADAR_STATION",
    "BM_COMBINED_ARMS",
    "BM_BETTER_COMBINED_ARMS",
    "BM_EXPERIENCE",
    "BM_INTERCEPT",
    "BM_MISSION_EFFICIENCY",
    "BM_ESE",
    "BM_AIRCOMBAT",
};

// Some country of the list is played on this machine.
bool Ours(const CVXCountryList& countries) {
  for (auto it = countries.Head(); !it.IsNone(); it = it.Next()) {
    const CVXCountry* c = CVXCountry::Get(it.Get());
    if (c != nullptr && (c->IsLocal() || c->IsControlledByLocal())) return true;
  }
  return false;
}

bool RebelOn(CVXCombatant& side) {
  // A single rebel unit marks the whole side. ShowStartMessages uses this to leave out messages
  // about battles against rebels.
  CVXUnitList* units = side.GetUnits();
  if (units == nullptr) return false;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() && it.Get()->GetCountry()->GetCountryID() == kRebels) return true;
  return false;
}

// The unit may fight every unit of the side.
bool MayFightAll(CVXUnit* unit, CVXCombatant& side, CVXCombat* battle) {
  // A side without a list answers false, but an empty list answers true, since no unit is there to
  // refuse. TryToJoin relies on this answer for both sides.
  CVXUnitList* units = side.GetUnits();
  if (units == nullptr) return false;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    if (!unit->IsValidOpponent(it.Get(), battle)) return false;
  return true;
}

bool EnemyOfSome(CVXUnit* unit, CVXUnitList& units) {
  // The unit itself is passed over, so the same test works on the unit's own side as well as on
  // the opposing one; IsValid uses it both ways.
  for (auto it = units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != unit && unit->IsEnemy(it.Get())) return true;
  return false;
}

// A battle's start message; clicking it opens the battle window on the battle.
void ShowMessage(int type, int country, const char* a, const char* b, const char* c,
                 const CVXID& battle) {
  // The link is a function pointer that may not be set; the message is then dropped.
  if (gWorldLinks.ShowBattleMessage == nullptr) {
    return;
  }
  gWorldLinks.ShowBattleMessage(type, country, a, b, c, battle, 3);
}

const char* CountryName(int id) {
  // Callers get a printable string in every case, an empty one when the number has no name.
  const char* name = CCountryDB::IDToName(id);
  return name ? name : "";
}

}  // namespace

// ---- Construction ----

CVXCombat::CVXCombat(CProvince& province, const DynamicID& id, CVXCombatant* attacker,
                     CVXCombatant* defender)
    : CVXObj("Combat"),
      m_pProvince(&province),
      m_pAttacker(attacker),
      m_pDefender(defender),
      m_ProvinceID(province.GetNumber()) {
  // The base name "Combat" is used because a virtual GetTypeName called from a constructor would
  // not reach the derived class. The start event sets the name again with the real type.
  CVXDynamicObject::Create(id);
  char name[96];
  std::snprintf(name, sizeof name, "%s %d in Prov%d", "Combat", static_cast<int>(id.number),
                m_ProvinceID);
  SetName(name);
  // The sides reach the province and the kind of battle through this back pointer, so it must be
  // set before their modifiers are worked out.
  if (m_pAttacker) m_pAttacker->SetCombat(this);
  if (m_pDefender) m_pDefender->SetCombat(this);
}

CVXCombat::~CVXCombat() {
  // The battle owns its two sides and the current combat event; nobody else may delete them.
  delete m_pAttacker;
  delete m_pDefender;
  delete m_pCombatEvent;
  m_SunkShips.RemoveAll();
}

CVXCombatList::~CVXCombatList() {
  // A list that does not own its battles leaves them alone. In an owning list each battle is taken
  // off before it is told of its end and deleted: that moves the loop forward and keeps a dying
  // battle from being found here.
  if (!m_bOwns) return;
  while (!IsEmpty()) {
    CVXCombat* combat = Head().Get();
    Remove(Head());
    combat->HandleCombatEnded();
    delete combat;
  }
}

CVXUnit* CombatUnit(const CVXID& id) {
  // The result is null both for an unknown id and for an id that belongs to another type of
  // object, so callers have to test it.
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

void IssueCombatUnitEvent(unsigned type, const CVXID& battle, const DynamicID& unit,
                          bool attacker) {
  // The battle is the receiver of the event and is also named in its block. The side travels as 1
  // or 0 and is turned back into a flag in CVXCombat::Update.
  auto* event = new CVXCombatUnitEvent(type, battle);
  event->GetBlock()->combat = battle;
  event->GetBlock()->unit = unit;
  event->GetBlock()->attacker = attacker ? 1 : 0;
  ProcessGlobalEvent(event);
}

CVXCombat* FindCombat(const CVXID& id) {
  return dynamic_cast<CVXCombat*>(CVXDynamicObject::GetObjectFromID(id));
}

void RemoveFromBattles(CProvince& province, CVXUnit* unit) {
  if (province.GetCombats() == nullptr) return;
  for (auto it = province.GetCombats()->Head(); !it.IsNone(); it = it.Next())
    for (bool attacker : {true, false})
      if (CVXUnitList* units = it.Get()->GetSideUnits(attacker)) units->Remove(unit);
}

const char* CVXCombat::GetModifierName(BattleModifier modifier) {
  // A value outside the table, BM_COUNT included, gives null instead of a key.
  return modifier >= 0 && modifier < BM_COUNT ? kModifierKeys[modifier] : nullptr;
}

// ---- Events ----

int CVXCombat::Update(CVXEvent* event) {
  // Events arrive here and are handed to the battle's methods. Payloads are tested before use, and
  // a missing or unusable one drops the event. The answer is 0 on every path.
  if (event == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_COMBAT_ADD_UNIT_:
    case _CVXEVT_COMBAT_DELETE_UNIT_:
    case _CVXEVT_COMBAT_REMOVE_UNIT_: {
      const auto* data = CombatBlock<CVXCombatUnitEventData>(event);
      CVXUnit* unit = data ? CombatUnit(data->unit) : nullptr;
      // The unit may no longer exist when the event arrives; the event then has no effect.
      if (unit == nullptr) return 0;
      const bool flag = data->attacker != 0;
      if (event->GetType() == _CVXEVT_COMBAT_ADD_UNIT_)
        AddUnit(unit, flag);
      else if (event->GetType() == _CVXEVT_COMBAT_DELETE_UNIT_)
        UnitDeleted(unit, flag);
      else
        UnitRemoved(unit, flag);
      return 0;
    }
    case _CVXEVT_COMBAT_PHASE_:
      // A phase event can still arrive after the battle has ended; it must not start another
      // round.
      if (m_bEnded) return 0;
      // While this flag is set, UnitRemoved does not end the battle. Units that leave in the
      // middle of a phase would otherwise close it under the running code; the phase makes its own
      // decision about the end.
      m_bInPhase = true;
      ExecuteCombatPhase();
      m_bInPhase = false;
      // The wars between the sides date from the host's phases, the one that ended it included.
      UpdateWar();
      return 0;
    case _CVXEVT_COMBAT_STARTED_: {
      char name[96];
      std::snprintf(name, sizeof name, "%s %d in Prov%d", GetTypeName(),
                    static_cast<int>(GetID().number), m_ProvinceID);
      SetName(name);
      // The flag covers the start as well, for the same reason: CombatStarted makes its own
      // termination check once both sides are set up.
      m_bInPhase = true;
      m_bStarted = true;
      CombatStarted();
      m_bInPhase = false;
      return 0;
    }
    case _CVXEVT_COMBAT_ENDED_: HandleCombatEnded(); return 0;
    case _CVXEVT_COMBAT_RETREAT_: {
      const auto* data = CombatBlock<CVXRetreatEventData>(event);
      if (data == nullptr) return 0;
      // A province that is none of the map's counts as no preferred province.
      const int province = CProvince::GetProvince(data->value) != nullptr ? data->value : 0;
      // Unlike in the unit events above, the unit is passed on without a test and can be null, so
      // HandleRetreat has to cope with that.
      HandleRetreat(CombatUnit(data->unit), province, data->flag != 0);
      return 0;
    }
    case _CVXEVT_SET_COMBAT_EVENT_: {
      const auto* data = CombatBlock<CVXIntData>(event);
      if (data == nullptr) return 0;
      // A kind outside the table becomes "none", whose factors change nothing.
      const int kind = data->value >= 0 && data->value < CE_NONE ? data->value : CE_NONE;
      // The event runs for eight hours from now: one drawn at 10:00 has the end date 18:00, and
      // UpdateCombatEvent drops it at the first check after that.
      CDate end = CVXGame::GetCurrentDate();
      end.AddHours(8);
      AssignCombatEvent(new CCombatEvent(static_cast<VLTCombatEvent>(kind), end));
      return 0;
    }
    case _CVXEVT_KILL_LEADER_: {
      const auto* data = CombatBlock<CVXLeaderEventData>(event);
      CVXLeader* leader = data ? CVXLeader::GetLeader(data->leader) : nullptr;
      if (leader != nullptr) HandleLeaderKilled(leader);
      return 0;
    }
    case _CVXEVT_NAVAL_COMBAT_STAT_: {
      const auto* data = CombatBlock<CVXNavalCombatStatEventData>(event);
      if (data != nullptr) SetNavalData(data);
      return 0;
    }
    default: return 0;
  }
}

// ---- Joining and leaving ----

bool CVXCombat::TryToJoin(CVXUnit* unit) {
  // The answer tells whether the unit has its place with this battle, not whether it was added:
  // some paths below return true without adding it. Joining is decided on the host alone, and a
  // unit already on a side is refused.
  if (!CVXGame::IsHost() || unit == nullptr) return false;
  if (m_pAttacker->Holds(unit) || m_pDefender->Holds(unit)) return false;
  const bool a = MayFightAll(unit, *m_pAttacker, this);
  const bool d = MayFightAll(unit, *m_pDefender, this);
  // A unit fit to fight both sides, or neither, has no clear side and stays out. Otherwise d means
  // it can fight the defenders and so joins the attackers, and a the reverse.
  if (a == d) return false;
  if (d) {
    // The range test relies on the bombing kinds lying next to each other in the enum. In those
    // battles a unit joins the attackers only if it is an air unit with a bombardment mission at
    // its location.
    if (m_Kind >= COMBAT_TACTICAL_BOMBER && m_Kind <= COMBAT_STRATEGIC_BOMBER &&
        (!unit->isAirUnit() || !unit->HasBombardmentMissionHere(unit->GetLocation())))
      return true;
    AddAttacker(unit);
    return true;
  }
  // Nobody is added to the defence against a strategic bombardment, and in the other two bombing
  // kinds air units are not added as targets.
  if (m_Kind == COMBAT_STRATEGIC_BOMBER) return true;
  if ((m_Kind == COMBAT_TACTICAL_BOMBER || m_Kind == COMBAT_NAVAL_BOMBER) && unit->isAirUnit())
    return true;
  AddDefender(unit);
  return true;
}

void CVXCombat::AddAttacker(CVXUnit* unit) {
  // Nothing is added on the spot: the host issues an event, and Update then calls AddUnit. A unit
  // that is being deleted is refused, as the event would name an object about to vanish.
  if (!CVXGame::IsHost() || unit == nullptr || unit->isBeingDeleted) return;
  // The qualified call picks the GetID of the dynamic-object base, the kind of id that CombatUnit
  // looks up when the event arrives.
  IssueCombatUnitEvent(_CVXEVT_COMBAT_ADD_UNIT_, GetID(), unit->CVXDynamicObject::GetID(), true);
}

void CVXCombat::AddDefender(CVXUnit* unit) {
  if (!CVXGame::IsHost() || unit == nullptr || unit->isBeingDeleted) return;
  IssueCombatUnitEvent(_CVXEVT_COMBAT_ADD_UNIT_, GetID(), unit->CVXDynamicObject::GetID(), false);
}

void CVXCombat::AddUnit(CVXUnit* unit, bool attacker) {
  // The largest size is only raised here; it does not shrink when a unit leaves.
  if (unit->GetUnitSize() > m_LargestUnitSize) m_LargestUnitSize = unit->GetUnitSize();
  // Both sides are told of the newcomer with the same flag, so the flag, not the receiver, says
  // where the unit belongs.
  m_pAttacker->AddUnit(unit, attacker);
  m_pDefender->AddUnit(unit, attacker);
}

void CVXCombat::UnitRemoved(CVXUnit* unit, bool) {
  // The two results are stored before they are tested. Joined in one expression with ||, the
  // second side would not be asked once the first had answered true.
  const bool fromAttacker = m_pAttacker->UnitRemoved(unit);
  const bool fromDefender = m_pDefender->UnitRemoved(unit);
  if (!fromAttacker && !fromDefender) return;
  // Only the host ends a battle, and not during a phase or the start, where the running code makes
  // the check itself.
  if (CVXGame::IsHost() && !m_bInPhase && TerminationCheck()) EndCombat();
}

void CVXCombat::UnitDeleted(CVXUnit* unit, bool attacker) {
  if (unit == nullptr) return;
  // In contrast to UnitRemoved, this trusts the flag for the side and makes no termination check.
  GetSide(attacker)->UnitDeleted(unit);
}

void CVXCombat::RemoveOldLeader(CVXLeader* leader) {
  m_pAttacker->RemoveOldLeader(leader);
  m_pDefender->RemoveOldLeader(leader);
  // The bonuses are worked out again after the leader is gone from both sides, so neither still
  // counts him.
  m_pAttacker->CalcLeaderBonus();
  m_pDefender->CalcLeaderBonus();
}

// ---- Start ----

void CVXCombat::Init() {
  // Both sides must be set up before the modifiers, because each side's modifiers also look at the
  // other side's units.
  m_pAttacker->Init();
  m_pDefender->Init();
  CalculateModifiers();
  SetPhase();
}

void CVXCombat::CalculateModifiers() {
  // The flags belong to the battle and not to a side. They are cleared once before both passes;
  // clearing them in between would lose what the first pass had set.
  for (uint8_t& flag : m_ModifierFlags) flag = 0;
  m_pAttacker->CalculateModifiers(*m_pDefender);
  m_pDefender->CalculateModifiers(*m_pAttacker);
}

bool CVXCombat::NoDefenderInProv() {
  // A land battle needs a defender that stands in the province itself; defenders located elsewhere
  // do not keep it going. An empty list therefore answers true, while other kinds of battle answer
  // false.
  if (m_Kind != COMBAT_LAND) return false;
  CVXUnitList* defenders = m_pDefender->GetUnits();
  if (defenders == nullptr) return true;
  for (auto it = defenders->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetLocation() == m_ProvinceID) return false;
  return true;
}

void CVXCombat::CombatStarted() {
  // The sides are set up wherever the event is handled, but only the host decides whether the
  // battle ends at once or gets its first phase.
  Init();
  if (CVXGame::IsHost()) {
    if (TerminationCheck() || NoDefenderInProv())
      EndCombat();
    else
      ScheduleNextPhase();
  }
  if (CVXGame::HasStarted()) ShowStartMessages();
}

void CVXCombat::ShowStartMessages() {
  const char* province = m_pProvince->GetName();
  // The defending side is looked at first and its branch returns, so a player with countries on
  // both sides sees just the defender's message. When rebels attack, the test fails and the
  // attacker's half below is tried.
  if (Ours(m_pDefender->GetCountries()) && !RebelOn(*m_pAttacker)) {
    const CVXCountry* leaderCountry = m_pAttacker->GetLeaderCountry();
    if (leaderCountry == nullptr) return;
    const int attacker = leaderCountry->GetCountryID();
    const char* name = CountryName(attacker);
    const int local = CVXCountry::GetLocalCountryID();
    switch (m_Kind) {
      case COMBAT_LAND: ShowMessage(137, attacker, "", province, name, GetID()); break;
      case COMBAT_NAVAL:
      case COMBAT_NAVAL_PORT_STRIKE:
      case COMBAT_NAVAL_AIRBASE_STRIKE:
        ShowMessage(135, attacker, "", province, name, GetID());
        break;
      case COMBAT_AIR: ShowMessage(139, attacker, "", province, name, GetID()); break;
      // The two bombing messages carry the local country as their subject, where the cases above
      // carry the attacker; the name shown is the attacker's in all of them.
      case COMBAT_NAVAL_BOMBER: ShowMessage(148, local, "", province, name, GetID()); break;
      case COMBAT_TACTICAL_BOMBER: ShowMessage(146, local, "", province, name, GetID()); break;
      default: break;
    }
    return;
  }
  if (!Ours(m_pAttacker->GetCountries()) || RebelOn(*m_pDefender)) return;
  const int local = CVXCountry::GetLocalCountryID();
  int type = 0;
  switch (m_Kind) {
    case COMBAT_LAND: type = 136; break;
    case COMBAT_NAVAL:
    case COMBAT_NAVAL_PORT_STRIKE:
    case COMBAT_NAVAL_AIRBASE_STRIKE: type = 134; break;
    case COMBAT_AIR: type = 138; break;
    case COMBAT_NAVAL_BOMBER: type = 147; break;
    case COMBAT_TACTICAL_BOMBER: type = 145; break;
    // Kinds without a start message, strategic bombardments among them, leave here.
    default: return;
  }
  ShowMessage(type, local, "", province, nullptr, GetID());
}

// ---- Queries ----

bool CVXCombat::IsValid() {
  if (m_pAttacker->GetCountries().IsEmpty() || m_pDefender->GetCountries().IsEmpty()) return false;
  CVXUnitList* attackers = m_pAttacker->GetUnits();
  CVXUnitList* defenders = m_pDefender->GetUnits();
  if (attackers == nullptr || defenders == nullptr) return false;
  // Every unit needs at least one enemy across and none beside it. If one list is empty and the
  // other is not, the units present find no enemy and the battle is invalid; two empty lists pass
  // these loops.
  for (auto it = attackers->Head(); !it.IsNone(); it = it.Next())
    if (EnemyOfSome(it.Get(), *attackers) || !EnemyOfSome(it.Get(), *defenders)) return false;
  for (auto it = defenders->Head(); !it.IsNone(); it = it.Next())
    if (!EnemyOfSome(it.Get(), *attackers) || EnemyOfSome(it.Get(), *defenders)) return false;
  return true;
}

bool CVXCombat::TerminationCheck() { return m_pAttacker->IsEmptied() || m_pDefender->IsEmptied(); }

void CVXCombat::AssignCombatEvent(CCombatEvent* event) {
  // The battle takes ownership and the old event is deleted first, so the event it already holds
  // must not be passed in again. Null simply clears it.
  delete m_pCombatEvent;
  m_pCombatEvent = event;
}

void CVXCombat::UpdateCombatEvent() {
  if (m_pCombatEvent == nullptr) return;
  // The comparison is strict: the event still counts at its end date and goes at the first later
  // check.
  if (CVXGame::GetCurrentDate() > m_pCombatEvent->GetEndDate()) {
    delete m_pCombatEvent;
    m_pCombatEvent = nullptr;
  }
}

float CVXCombat::GetProgress() const {
  // Power is strength times organisation, and the result is the attacker's share of both: 100 × 60
  // against 50 × 40 gives 6000 / 8000 = 0.75. The floor of 0.001 keeps the divisor above 0, so two
  // sides without power give 0.5.
  auto power = [](CVXCombatant& side) {
    CVXUnitList* units = side.GetUnits();
    const float value = units ? units->GetTotalStrength() * units->GetAverageOrganisation() : 0.0f;
    return value < 0.001f ? 0.001f : value;
  };
  const float a = power(*m_pAttacker);
  const float d = power(*m_pDefender);
  return a / (a + d);
}

bool CVXCombat::MaySelect() const {
  const bool attacker = m_pAttacker->GetLeader() && !m_pAttacker->GetCountries().IsEmpty();
  const bool defender = m_pDefender->GetLeader() && !m_pDefender->GetCountries().IsEmpty();
  // A strategic bombardment may have no defending units or leader, so there the attacker alone is
  // enough.
  return attacker && (defender || m_Kind == COMBAT_STRATEGIC_BOMBER);
}

CVXUnitList* CVXCombat::GetSideUnits(bool attacker) const {
  CVXCombatant* side = GetSide(attacker);
  return side ? side->GetUnits() : nullptr;
}

bool CVXCombat::SideHas(bool attacker, const CVXUnit* unit, const CVXCountry* country) const {
  const CVXUnitList* units = GetSideUnits(attacker);
  if (units == nullptr) return false;
  // With a unit the question is about that unit and the country is ignored; with a null unit it is
  // about the country. The cast only satisfies the parameter type of Contains.
  return unit != nullptr ? units->Contains(const_cast<CVXUnit*>(unit))
                         : units->IsParticipating(country);
}

float CVXCombat::GetSideWeight(bool attacker) const {
  const CVXUnitList* units = GetSideUnits(attacker);
  // Size is used here where GetProgress uses strength, so the two figures are not comparable.
  return units ? static_cast<float>(units->GetTotalSize()) * units->GetAverageOrganisation() : 0.0f;
}

int CVXCombat::GetAttackerProvince() const {
  const CVXUnitList* units = GetSideUnits(true);
  // The first unit in the list stands for the whole side, even if others came from different
  // provinces; 0 means there is no attacking unit.
  return units && !units->IsEmpty() ? units->Head().Get()->GetLocation() : 0;
}

bool CVXCombat::ShowForPlayer() const {
  return Ours(m_pDefender->GetCountries()) || Ours(m_pAttacker->GetCountries());
}

void CVXCombat::ChangeTag(int from, int to) {
  m_pAttacker->ChangeTag(from, to);
  m_pDefender->ChangeTag(from, to);
}

void CVXCombat::HandleLeaderKilled(CVXLeader* leader) {
  if (CVXCountry* own = CVXCountry::Get(leader->country))
    own->m_BaseVP.Add(VP_BATTLE, static_cast<float>(leader->rank + 25));
  // The event does not say which side the leader fought on, so both are told.
  m_pAttacker->HandleLeaderKilled(leader);
  m_pDefender->HandleLeaderKilled(leader);
}

void CVXCombat::IssueCombatEvent(unsigned type, const CVXID& receiver, bool global) {
  auto* event = new CVXCombatEvent(type, receiver);
  // The block carries the kind, the battle's id and the current date. The flag then chooses
  // between processing the event globally and posting it locally.
  event->GetBlock()->kind = static_cast<uint32_t>(m_Kind);
  event->GetBlock()->combat = GetID();
  event->GetBlock()->date = CVXGame::GetCurrentDate();
  if (global)
    ProcessGlobalEvent(event);
  else
    PostLocalEvent(event);
}

void CVXCombat::UpdateCombatEvents(int id) {
  CProvince* province = CProvince::GetProvince(id);
  // An unknown province number, or a province without a battle list, is passed over.
  if (province == nullptr || province->GetCombats() == nullptr) return;
  for (auto it = province->GetCombats()->Head(); !it.IsNone(); it = it.Next())
    it.Get()->UpdateCombatEvent();
}
