// A unit's part in battles: entering and leaving battles and bombardments, who may fight whom,
// breaking off an attack, merging into units in place, spent rockets and mission efficiency.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/AIRouter.h"
#include "combat/Bombardment.h"
#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "combat/NavalCombat.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Convoy.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// The computer players' notices of a unit entering and leaving its battles.
constexpr int kNotifyArmyInCombat = 15;
constexpr int kNotifyFleetInCombat = 16;
constexpr int kNotifyAirInCombat = 17;
constexpr int kNotifyArmyFinishedCombat = 18;
constexpr int kNotifyFleetFinishedCombat = 19;
constexpr int kNotifyAirFinishedCombat = 20;

CVXCombat* Battle(const DynamicID& id) { return FindCombat(id); }

bool PlayedHere(const CVXUnit& unit) {
  const CVXCountry* owner = unit.GetCountry();
  return owner != nullptr && owner->IsLocal();
}

void SetMarker(CVXUnit& unit, bool on) {
  // The marker is touched only for units of a local country; a unit that stands nowhere changes
  // nothing.
  if (!PlayedHere(unit)) return;
  if (CProvince* province = unit.GetProvince()) province->_BattleMarker = on ? 1 : 0;
}

// The kind is a plain number cast without a check, so the constants above must agree with the
// values of CAINotificationType.
void Notify(int kind, CVXUnit& unit) {
  CAIRouter::NotifyUnit(static_cast<CAINotificationType>(kind), unit);
}

// A unit back out of every battle: its ordinary state and picture.
void BackToOrdinary(CVXUnit& unit) {
  SetMarker(unit, false);
  if (unit.IsMoving()) {
    unit.SetMovementSprite();
  } else {
    // Action 0 with direction 10 is the same standing, unfaced pair that SetMovementSprite uses
    // for an idle unit.
    unit.ShowAction(0, 10);
  }
  unit.stackMode = STACK_ORDINARY;
}

// A missing country is at war with nobody, which lets IsEnemy pass its pairs without testing each
// owner.
bool AtWar(const CVXCountry* a, const CVXCountry* b) {
  return a != nullptr && b != nullptr && a->IsEnemy(b->GetCountryID());
}

float Efficiency(const CVXCountry* owner, int mission) {
  // The range test guards the array index. The fallback of 0.5 becomes 0 once
  // GetMissionEfficiencyModInCombat subtracts its 0.5.
  if (owner == nullptr || mission < 0 || mission >= MISSION_COUNT) return 0.5f;
  return owner->m_MissionEfficiency[mission];
}

constexpr int kNavalIntelligenceSpecialist = 32;
constexpr int kNotifyConvoyAttacked = 36;
constexpr float kLossThreshold = 4.99f;

// The raid on a convoy, all on the host: a fleet of the convoy's ships for one exchange of fire
// with the raider in a battle that no province lists; only its losses, the raider's experience
// and the convoy's losses leave the host.
void FightConvoy(CVXUnit& raider, CConvoy& convoy, CProvince& here) {
  CVXCountry* owner = convoy.m_pOwner;
  if (owner == nullptr) return;
  // At least 1, so an empty path cannot cause a division by zero in share.
  const float route = static_cast<float>(std::max(1, convoy.m_Path.GetSize()));
  // The convoy's ships are taken as spread evenly along its route, rounded up: 30 transports over
  // 12 provinces give 2.5, so 3 ships meet the raider. A count of 3 gives 0.25 and so 1 ship,
  // while 0 stays 0.
  auto share = [&](int count) {
    float n = static_cast<float>(count) / route;
    if (n > 0.0f && n < 1.0f) n = 1.0f;
    return static_cast<int>(std::ceil(n));
  };
  auto* fleet = new CVXNavalUnit;
  fleet->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  fleet->SetCountry(owner);
  auto addShips = [&](VLTDivisionType type, int count) {
    // A country without a template for the type adds no ships. If both types are missing the fleet
    // stays empty and the exchange below is skipped.
    CDivisionTemplate* model = owner->FindTemplate(type, 0);
    for (int i = 0; i < count && model != nullptr; ++i) {
      auto* ship = new CNavalDivision;
      ship->SetCountry(owner);
      ship->Init(model);
      ship->SetUnit(fleet);
      fleet->AddTail(ship);
    }
  };
  addShips(DIV_DESTROYER, share(convoy.m_Escorts));
  addShips(DIV_TRANSPORT, share(convoy.m_Transports));
  const CDate now = CVXGame::GetCurrentDate();
  if (!fleet->IsEmpty()) {
    // The raider may be in a real bombardment already. Its pointer is kept here and put back
    // afterwards, so the temporary battle cannot replace it.
    CVXCombat* kept = raider.bombardment;
    const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
    CVXCombat* battle =
        raider.isAirUnit()
            ? static_cast<CVXCombat*>(new CVXBombardment(here, id, COMBAT_NAVAL_BOMBER))
            : new CVXNavalCombat(here, id);
    battle->AddUnit(&raider, true);
    battle->AddUnit(fleet, false);
    battle->CalculateModifiers();
    // Distance and positions exist only in a naval battle; for an air raider the cast gives null
    // and the step is skipped.
    if (auto* naval = dynamic_cast<CVXNavalCombat*>(battle)) {
      naval->SetDistance(0.0f);
      naval->Attacker().SetPosition(1.0f);
      naval->Defender().SetPosition(0.4f);
    }
    // One shot each way. The hits on the convoy are then read from each ship's pending strength
    // loss, since these ships exist only for this exchange.
    battle->GetAttacker()->FireAt(*battle->GetDefender());
    battle->GetDefender()->FireAt(*battle->GetAttacker());
    float escorts = 0.0f;
    float transports = 0.0f;
    for (auto it = fleet->Head(); !it.IsNone(); it = it.Next()) {
      const CDivision* ship = it.Get();
      const float pending = ship->m_PendingStrengthLoss;
      // A ship counts as hit only above 4.99. A destroyer then counts as one escort lost, however
      // hard it was hit. A transport with strength 100 and a pending loss of 20 adds (20 - 4.99) /
      // 15 + 1, about 2.0, and its loss is capped at its strength.
      if (pending <= kLossThreshold) continue;
      if (ship->type == DIV_DESTROYER)
        escorts += 1.0f;
      else if (ship->type == DIV_TRANSPORT)
        transports += (std::min(ship->strength, pending) - kLossThreshold) / 15.0f + 1.0f;
    }
    if (escorts > 0.0f || transports > 0.0f) {
      CAIRouter::Notify(static_cast<CAINotificationType>(kNotifyConvoyAttacked),
                        &CAISubscriber::NotifyConvoyAttacked, owner, here);
      // The sums are cut to whole ships as they enter the event, so 2.9 transports are sent as 2.
      auto* losses = new CVXConvoyLossesEvent(_CVXEVT_CONVOY_LOSSES_, convoy.GetID());
      losses->GetBlock()->convoy = DynamicID(convoy.GetID());
      losses->GetBlock()->val1 = static_cast<int32_t>(escorts);
      losses->GetBlock()->val2 = static_cast<int32_t>(transports);
      losses->GetBlock()->val3 = here.GetNumber();
      losses->GetBlock()->attacker = raider.CVXDynamicObject::GetID();
      PostGlobalEvent(losses);
    }
    // From here on the steps run whether or not the convoy lost anything.
    here.SetConvoyDate(now);
    // The battle is deleted below, so the raider must drop its pointer to it first.
    raider.combats.Remove(battle);
    raider.bombardment = kept;
    auto* experience = new CVXIntEvent(_CVXEVT_GAIN_UNIT_EXP_, raider.CVXDynamicObject::GetID());
    // One point for the raid itself, two for each escort and one for each transport: 1 escort and
    // 2.0 transports give 5. The sum is cut to a whole number only at the end.
    experience->GetBlock()->value = static_cast<int32_t>(2.0f * escorts + 1.0f + transports);
    PostGlobalEvent(experience);
    // The raider's own losses are taken while the battle still exists. The battle then goes before
    // the fleet that was added to it.
    battle->GetAttacker()->TakeLosses();
    delete battle;
  }
  fleet->isBeingDeleted = true;
  delete fleet;
  // Starts the wait that GetAllowedToAttackDate reports, even when no ship could be built and no
  // shot was fired.
  raider.lastAttackDate = now;
}

}  // namespace

// ---- Entering and leaving ----

void CVXUnit::CombatStarted(const DynamicID& id, bool attacker) {
  // Besides the flag this clears isRetreating, so a unit drawn into battle no longer counts as
  // retreating.
  ShowRegularFlag();
  // Read before the battle is added; the saved march step and the notice at the end both depend on
  // it.
  const bool first = combats.IsEmpty();
  isPatrolling = false;
  CVXCombat* battle = Battle(id);
  // A second start for the same battle must not list it twice.
  if (battle != nullptr && !combats.Contains(battle)) combats.AddTail(battle);
  if (first) {
    if (IsMoving()) {
      // Keeps the step the battle interrupts and the hours already spent on it. A step begun at
      // 06:00 and interrupted at 14:00 stores 8; a start date still ahead stores 0.
      interruptedStepProvince = path.Head().Get();
      const CDate& now = CVXGame::GetCurrentDate();
      interruptedStepHours = now > stepStartDate ? (now - stepStartDate).GetHours() : 0;
    } else {
      // Province 0 marks that no step was interrupted. The hours keep their old value then, so
      // they mean something only beside a province above 0.
      interruptedStepProvince = 0;
    }
  }
  stackMode = attacker ? STACK_ATTACKER : STACK_DEFENDER;
  SetCombatSprite(battle);
  SetMarker(*this, true);
  auto* fleet = dynamic_cast<CVXNavalUnit*>(this);
  if (CVXGame::IsHost() && fleet != nullptr) {
    // The list may change as the air units take off: they are read first.
    CList<CVXUnit*> aboard;
    for (auto it = fleet->carriedAir.Head(); !it.IsNone(); it = it.Next()) aboard.AddTail(it.Get());
    for (auto it = aboard.Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* air = it.Get();
      // Air units with an average organisation of 1 or less stay aboard; the others are put into
      // the fleet's own province.
      if (air->GetAverageOrganisation() <= 1.0f) continue;
      auto* event = new CVXProvEvent(_CVXEVT_SET_IN_PROVINCE_, air->CVXDynamicObject::GetID());
      event->GetBlock()->province = static_cast<uint32_t>(GetLocation());
      event->GetBlock()->flag = 0;
      ProcessGlobalEvent(event);
    }
  }
  // Sent only for the first battle, matching the notice CombatEnded sends when no battle is left.
  if (first)
    Notify(isLandUnit()  ? kNotifyArmyInCombat
           : isAirUnit() ? kNotifyAirInCombat
                         : kNotifyFleetInCombat,
           *this);
}

void CVXUnit::CombatEnded(const DynamicID& id) {
  hasJustDropped = false;
  // The battle must still be found by its id at this point, or it stays in the unit's list.
  if (CVXCombat* battle = Battle(id)) {
    combats.Remove(battle);
    if (bombardment == battle) bombardment = nullptr;
  }
  // The targets of all divisions are cleared, even when other battles go on.
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->target = NOID;
  // What remains decides the picture: a running bombardment comes first, then the next battle in
  // the list, and only a unit with neither returns to its ordinary state.
  if (bombardment != nullptr) {
    stackMode = isAttackerInBombardment ? STACK_ATTACKER : STACK_DEFENDER;
    if (IsMoving()) {
      SetMovementSprite();
      stackMode = STACK_ORDINARY;
    } else {
      ShowAction(2, isAttackerInBombardment ? 9 : 8);
    }
  } else if (combats.IsEmpty()) {
    BackToOrdinary(*this);
  } else {
    SetCombatSprite(combats.Head().Get());
  }
  RefreshStatusBar();
  if (combats.IsEmpty())
    Notify(isLandUnit()  ? kNotifyArmyFinishedCombat
           : isAirUnit() ? kNotifyAirFinishedCombat
                         : kNotifyFleetFinishedCombat,
           *this);
  SetCorrectSprite();
  const bool ended = gpGame != nullptr && gpGame->m_Ended;
  // An air unit free of battles and bombardments has its mission looked at again, on the host and
  // only while the game has not ended.
  if (CVXGame::IsHost() && isAirUnit() && bombardment == nullptr && combats.IsEmpty() && !ended)
    CMission::UpdateMission(*this);
  // Comes last because it can delete the unit's last division and ask for the unit itself to be
  // deleted.
  KillRockets();
}

void CVXUnit::BombardStarted(const DynamicID& id, bool attacker) {
  isPatrolling = false;
  CVXCombat* battle = Battle(id);
  // A unit holds one bombardment at a time, unlike its list of battles, so a new one replaces the
  // old pointer.
  bombardment = battle;
  // Must be set before SetCombatSprite, which reads it to choose the facing.
  isAttackerInBombardment = attacker;
  stackMode = attacker ? STACK_BOMBARDING : STACK_DEFENDER;
  SetCombatSprite(battle);
  SetMarker(*this, true);
}

void CVXUnit::BombardEnded(const DynamicID& id) {
  // The ids are compared so that the end of another bombardment does not clear the current one.
  if (bombardment != nullptr && bombardment->GetID() == id) {
    bombardment = nullptr;
    isAttackerInBombardment = false;
  }
  // A unit still in battle that is not marching keeps the picture it has.
  if (combats.IsEmpty()) {
    BackToOrdinary(*this);
  } else if (IsMoving()) {
    SetMovementSprite();
    ShowAction(2, 0);
    stackMode = STACK_ORDINARY;
  }
  RefreshStatusBar();
  SetCorrectSprite();
  if (isAirUnit() && HasBombardmentMissionHere(GetLocation()) && CVXGame::InGame())
    CMission::UpdateMission(*this);
  KillRockets();
}

void CVXUnit::KillRockets() {
  // The rockets are collected first because removing a division during the walk would break the
  // iterator. A mixed unit loses its rockets and keeps the rest.
  CList<CDivision*> rockets;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->IsRocket()) rockets.AddTail(it.Get());
  for (auto it = rockets.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* rocket = it.Get();
    // The rocket leaves the list and forgets its unit before it is deleted, so the list never
    // holds a dead pointer.
    Remove(rocket);
    rocket->SetUnit(nullptr);
    delete rocket;
    // Reached only after a rocket was removed, so a unit that was already empty asks for nothing.
    // The deletion is posted to the owner rather than done here, as callers are still working
    // inside this object.
    if (IsEmpty()) {
      rocketsSpent = true;
      if (owner != nullptr) {
        auto* event = new CVXUnitEvent(
            _CVXEVT_UNITDELETE_, CVXID(ID_COUNTRY, static_cast<uint32_t>(owner->GetCountryID())));
        event->GetBlock()->unit = CVXDynamicObject::GetID();
        event->GetBlock()->flag1 = 1;
        event->GetBlock()->flag2 = 0;
        PostLocalEvent(event);
      }
      return;
    }
  }
  SetCorrectSprite();
}

// ---- Who fights whom ----

bool CVXUnit::IsEnemy(const CVXUnit* other) const {
  if (other == nullptr) return false;
  const CVXCountry* mine = owner;
  const CVXCountry* theirs = other->GetCountry();
  const CVXCountry* myOriginal = CVXCountry::Get(originalOwner);
  const CVXCountry* theirOriginal = CVXCountry::Get(other->originalOwner);
  // An original owner that is also the present owner is dropped, since the first test covers that
  // pair. Four pairs remain at most: a unit of A serving under B is an enemy of C's unit when
  // either A or B is at war with C.
  if (myOriginal == mine) myOriginal = nullptr;
  if (theirOriginal == theirs) theirOriginal = nullptr;
  if (AtWar(mine, theirs)) return true;
  if (theirOriginal != nullptr && AtWar(theirOriginal, mine)) return true;
  if (myOriginal != nullptr && AtWar(myOriginal, theirs)) return true;
  return myOriginal != nullptr && theirOriginal != nullptr && AtWar(myOriginal, theirOriginal);
}

bool CVXUnit::IsValidOpponent(CVXUnit* other, CVXCombat* battle) {
  // The owners first: most units met share one, and the flags below lie elsewhere in them.
  if (other == nullptr || other == this || owner == other->owner) return false;
  if (isExiled || other->isExiled || isBeingDeleted || other->isBeingDeleted) return false;
  if (IsEmpty()) return false;
  const int kind = battle ? battle->GetKind() : 0;
  // The range relies on the order of the enum: the bomber kinds must stay next to each other.
  const bool bombarding = kind >= COMBAT_TACTICAL_BOMBER && kind <= COMBAT_STRATEGIC_BOMBER;
  // A retreating unit may still be matched in a bombardment, while a retreating opponent is
  // refused in every case. The answer therefore depends on which unit asks.
  if (isRetreating && !bombarding) return false;
  if (other->isRetreating || !IsEnemy(other)) return false;
  if (IsRocket() || other->IsRocket()) return false;
  const bool mixed = isAirUnit() != other->isAirUnit();
  // Exactly one side is an air unit. Such a pair needs a bombardment, except that in a port or
  // airbase strike a unit whose country is among the attackers is accepted at once, skipping the
  // tests below.
  if (battle != nullptr && mixed) {
    if (isAirUnit()) {
      if (!bombarding) return false;
    } else {
      const bool strike = kind == COMBAT_NAVAL_PORT_STRIKE || kind == COMBAT_NAVAL_AIRBASE_STRIKE;
      if (strike && owner != nullptr &&
          battle->GetAttacker()->GetCountries().Contains(owner->GetCountryID()))
        return true;
      if (!bombarding) return false;
    }
  } else if (isLandUnit() != other->isLandUnit() || isNavalUnit() != other->isNavalUnit() ||
             isAirUnit() != other->isAirUnit()) {
    return false;
  }
  // A pact between the present owners rules out the fight even when the war is between original
  // owners.
  if (owner != nullptr && other->owner != nullptr &&
      owner->HasWarpact(other->owner->GetCountryID()))
    return false;
  if (battle != nullptr) {
    if (kind == COMBAT_TACTICAL_BOMBER && (isNavalUnit() || other->isNavalUnit())) return false;
    if (kind == COMBAT_NAVAL_BOMBER && (isLandUnit() || other->isLandUnit())) return false;
  }
  if (isAirUnit() && other->isAirUnit() && (IsAtBase() || other->IsAtBase())) return false;
  // Only a fleet must be found first, and not by a unit already in battle. A fleet in a land
  // province lies in port and needs no search either.
  if (!other->isNavalUnit() || InCombat()) return true;
  CProvince* where = other->GetProvince();
  if (where != nullptr && where->IsLand()) return true;
  auto* fleet = reinterpret_cast<CVXNavalUnit*>(other);
  // Detection is asked first, and ShouldAttack only after it succeeds. The base class never
  // detects, so a kind must supply its own TryDetect to get past this line.
  return TryDetect(fleet) && ShouldAttack(fleet);
}

float CVXUnit::GetMissionEfficiencyModInCombat(const CVXCombat* battle) const {
  const int kind = battle ? battle->GetKind() : 0;
  const VLTMissionType m = mission.type;
  // Efficiency is measured from 0.5, so a mission at 0.8 gives 0.3 and a final result of -0.06.
  auto e = [&](int type) { return Efficiency(owner, type) - 0.5f; };
  float v = 0.5f;
  switch (kind) {
    case COMBAT_LAND: return 0.0f;
    case COMBAT_NAVAL:
      v = m == MISSION_NAVAL_COMBAT_PATROL  ? e(27)
          : m == MISSION_NAVAL_INTERDICTION ? e(23)
          : m == MISSION_ASW                ? e(22)
                                            : 0.5f;
      break;
    case COMBAT_AIR: v = m == MISSION_AIR_SUPERIORITY ? e(8) : 0.5f; break;
    case COMBAT_TACTICAL_BOMBER:
      v = m == MISSION_GROUND_ATTACK ? e(9) : m == MISSION_INTERDICTION ? e(10) : 0.5f;
      break;
    case COMBAT_NAVAL_BOMBER:
      v = m == MISSION_NAVAL_STRIKE ? e(15) : m == MISSION_PORT_STRIKE ? e(16) : 0.5f;
      break;
    case COMBAT_STRATEGIC_BOMBER:
      v = (m == MISSION_STRATEGIC_BOMBARDMENT || m == MISSION_LOGISTICAL_STRIKE ||
           m == MISSION_RUNWAY_CRATERING || m == MISSION_INSTALLATION_STRIKE || m == MISSION_NUKE)
              ? e(m)
              : 0.5f;
      break;
    case COMBAT_NAVAL_PORT_STRIKE: v = m == MISSION_NAVAL_PORT_STRIKE ? e(28) : 0.5f; break;
    case COMBAT_NAVAL_AIRBASE_STRIKE: v = m == MISSION_NAVAL_AIRBASE_STRIKE ? e(29) : 0.5f; break;
    default: v = 0.5f; break;
  }
  // The result is never above 0. Efficiency below 0.5 gives 0, and a mission that does not belong
  // to the battle's kind keeps 0.5 and gives -0.1.
  return v < 0.0f ? 0.0f : -v / 5.0f;
}

// ---- Orders around battles ----

void CVXUnit::BreakOffAttackAutomatic() {
  // A unit without a mission is left alone; an order from outside goes straight to the next method
  // and has no such test.
  if (mission.type == MISSION_NONE) return;
  BreakOffAttackFromOrder();
}

void CVXUnit::BreakOffAttackFromOrder() {
  // The old mission is cleared first, then the unit gets a move task and a move event to the
  // province it already stands in.
  CMission::ClearMission(*this);
  CMission::AssignSubTask(*this, SUBTASK_MOVE, GetLocation());
  auto* event = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  event->GetBlock()->unit = CVXDynamicObject::GetID();
  event->GetBlock()->province = static_cast<uint16_t>(GetLocation());
  event->GetBlock()->flag = 1;
  ProcessLocalEvent(event);
}

bool CVXUnit::AutoMerge() {
  // Merging is decided on the host alone. False means that nothing was changed.
  if (!CVXGame::IsHost()) return false;
  CProvince* province = GetProvince();
  if (province == nullptr || province->HasCombat()) return false;
  CList<CVXUnit*>* candidates = &province->GetUnitList();
  // A fleet in port looks for partners in the port's own list instead of the province's.
  if (isNavalUnit() && province->IsLand() && province->GetPort() != nullptr)
    candidates = &province->GetPort()->GetUnits();
  int count = 0;
  for (auto it = candidates->Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* other = it.Get();
    // Partners must belong to the same present owner and stand still; the test after this requires
    // the same kind.
    if (other == this || other->owner != owner || other->IsMoving()) continue;
    if (other->isLandUnit() == isLandUnit() && other->isNavalUnit() == isNavalUnit() &&
        other->isAirUnit() == isAirUnit())
      ++count;
  }
  if (count == 0) return false;
  // The kind gets the number of partners before the unit is demobilised, while its divisions are
  // still there.
  DistributeTroops(count);
  if (owner != nullptr) owner->DemobilizeUnit(this);
  return true;
}

int CVXUnit::TryAttackingConvoys() {
  // The value 1 means the mission should return to base. Every other outcome gives 0, including a
  // raid that was fought.
  if (mission.ShouldReturnToBase(*this)) return 1;
  CVXCountry* country = GetCountry();
  CProvince* here = GetProvince();
  if (country == nullptr || here == nullptr) return 0;
  const bool air = isAirUnit();
  // How well the raiders see and how hard they hit ships.
  float detection = 0.0f;
  float power = 0.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* d = it.Get();
    float sees = 0.0f, hits = 0.0f;
    if (const auto* ship = dynamic_cast<const CNavalDivision*>(d)) {
      sees = ship->surfacedetectioncapability;
      hits = ship->seaattack;
    } else if (const auto* wing = dynamic_cast<const CAirDivision*>(d)) {
      sees = wing->surfacedetectioncapability;
      hits = wing->navalattack;
    }
    // Detection is that of the best single division, while power adds up. A division with a value
    // of 10, strength 80 and organisation 50 adds 10 * 0.8 * 0.5 = 4.
    detection = std::max(detection, sees);
    power += hits * d->strength / 100.0f * d->organisation / 100.0f;
  }
  // The minister of the original owner counts, also for a unit serving under another country. The
  // bonus is added before the efficiency scales it.
  const CVXCountry* intelligence = GetOriginalOwner() ? GetOriginalOwner() : country;
  if (intelligence->GetMinisterPersonality(MinisterOfIntelligence) == kNavalIntelligenceSpecialist)
    detection += 2.0f;
  const float efficiency =
      Efficiency(country, air ? MISSION_CONVOY_AIR_RAIDING : MISSION_CONVOY_RAIDING);
  detection *= efficiency;
  power *= efficiency;

  // The first enemy convoy passing here that the raiders see.
  CConvoy* convoy = nullptr;
  for (int id = 0; id < COUNTRY_COUNT && convoy == nullptr; ++id) {
    CVXCountry* enemy = CVXCountry::Get(id);
    if (enemy == nullptr || !country->AmIAtWarWith(id)) continue;
    for (auto it = enemy->m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
      CConvoy* candidate = it.Get();
      // A convoy without transports is passed over, even if it still has escorts.
      if (candidate == nullptr || candidate->m_Transports < 1 ||
          !candidate->IsProvinceInPath(_Location))
        continue;
      // Each convoy gets its own roll from 0 to 49. A detection of 10 beats the rolls 0 to 9, one
      // chance in five; 0 never succeeds and anything above 49 always does.
      if (detection > static_cast<float>(vxrand() % 50)) {
        convoy = candidate;
        break;
      }
    }
  }
  if (convoy == nullptr || IsEmpty()) return 0;
  const float attack = air ? power * 5.0f : power;
  // A convoy protected better than the attack is only reported as spotted. Equal values still lead
  // to a fight.
  if (convoy->GetProtection() > attack) {
    ProcessGlobalEvent(new CVXGenericEvent(_CVXEVT_CONVOY_SPOTTED_, GetID()));
    return 0;
  }
  FightConvoy(*this, *convoy, *here);
  return 0;
}

bool CVXUnit::ShallFleetBombardFrom(int province) const {
  if (mission.type != MISSION_NAVAL_PORT_STRIKE && mission.type != MISSION_NAVAL_AIRBASE_STRIKE)
    return false;
  const CProvince* target = CProvince::GetProvince(mission.target);
  // The fleet must stand in the sea zone of the target's port; a target without a port can never
  // be struck.
  return target != nullptr && target->HasPort() && target->GetPortSeaZone() == province;
}

CDate CVXUnit::GetAllowedToAttackDate() const {
  CDate date = lastAttackDate;
  // The wait comes from the game's combat variables in hours, with any fraction dropped.
  date.AddHours(static_cast<int>(gGlobal.GetCombatVar(40)));
  return date;
}

bool CVXUnit::IsValidRocketTarget(CProvince& province) const {
  // The controller decides, not the owner, so an own province held by the enemy is a valid target.
  const CVXCountry* controller = province.GetController();
  return province.IsLand() && controller != nullptr && owner != nullptr &&
         owner->IsEnemy(controller->GetCountryID());
}

void CVXUnit::ReinforcementsArrived(CVXUnit*) { RefreshStatusBar(); }
