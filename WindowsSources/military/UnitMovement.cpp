// A unit's side of movement: its path, each arrived step, entering a province with what that
// sets off, cancelling and retreating, and the movement questions asked of it.
#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "country/Country.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitRules.h"
#include "military/UnitServer.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"

using namespace unitrules;

namespace {

constexpr int kNotifyStopped = 3;  // army; fleet and air unit follow
constexpr int kMessageAirArrive = 131;
constexpr int kMessageFleetArrive = 132;
constexpr int kMessageArmyArrive = 133;
constexpr int kActionStand = 0;
constexpr int kFacingNone = 10;

// Added to the first of three notification kinds: arrivals use 0 to 2 as they are, stops begin at
// kNotifyStopped, so a halted fleet sends 3 + 1 = 4.
int KindOffset(const CVXUnit& unit) { return unit.isLandUnit() ? 0 : unit.isNavalUnit() ? 1 : 2; }

// The drop of every paratrooper army aboard, asked of the unit server as the owner's command does.
void RequestParadrop(CVXAirUnit& air) {
  for (auto it = air.paratroopers.Head(); !it.IsNone(); it = it.Next()) {
    auto* drop = new CVXParatroopEvent(_CVXEVT_UNLOAD_PARATROOPER_, UNIT_SERVER);
    drop->GetBlock()->unit = it.Get()->GetID();
    drop->GetBlock()->carrier = air.GetID();
    PostToHostEvent(drop);
  }
}

bool GameStarted() { return gpGame != nullptr && gpGame->m_Started; }

// The local player's country, null when nobody plays on this machine.
CVXCountry* LocalPlayerCountry() {
  CVXCountry* local = CVXCountry::Get(CVXCountry::GetLocalCountryID());
  return local != nullptr && local->IsLocal() ? local : nullptr;
}

// Bombers flying into an enemy's anti-aircraft province are fired at as they arrive. A wing shot
// down to nothing goes, and a unit left without wings with it.
void SufferFlak(CVXUnit& air, CProvince& here) {
  CVXCountry* owner = air.GetCountry();
  const CVXCountry* controller = here.GetController();
  // The war test stands last because it needs both the controller and the owner, which the tests
  // before it have found to exist.
  if (air.InCombat() || air.bombardment != nullptr || air.IsPureRocket() ||
      !air.HasBombardmentMission() || here.GetAAGuns() <= 0.0f || controller == nullptr ||
      owner == nullptr || !controller->AmIAtWarWith(owner->GetCountryID()))
    return;
  if (gWorldLinks.ShowFlak) gWorldLinks.ShowFlak(here.GetNumber());
  // Killing a wing takes it out of the unit: the wings are walked on a copy.
  CList<CDivision*> wings;
  for (auto it = air.Head(); !it.IsNone(); it = it.Next()) wings.AddTail(it.Get());
  here.FireAAGuns(&wings, false);
  for (auto it = wings.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* wing = it.Get();
    // The losses are taken at once, then the pending figures and the used defence rolls return to
    // zero so that this barrage leaves nothing over for a later fight.
    wing->TakeLosses(false);
    wing->m_PendingStrengthLoss = 0.0f;
    wing->m_PendingOrgLoss = 0.0f;
    wing->m_DefenceRollsUsed = 0;
    if (wing->strength < 0.1f) owner->KillDivision(wing, nullptr, false);
  }
  // Asked only after the last wing is settled, since any of them may have been the one that
  // emptied the unit.
  if (air.IsEmpty()) air.PostDelete();
}

}  // namespace

int CVXUnit::handleUnitMovePathEvent(bool replace, const uint16_t* provinces, int count) {
  CList<int> list;
  for (int i = 0; i < count; ++i) list.AddTail(provinces[i]);
  return handleUnitMovePathEvent(replace, list);
}

// A standing unit, or a moving one whose path is replaced, starts afresh with sprite, stack and
// state function. A moving unit that is only given more provinces keeps its state and returns
// early.
int CVXUnit::handleUnitMovePathEvent(bool replace, CList<int>& provinces) {
  const bool wasMoving = IsMoving();
  if (wasMoving && replace) {
    if (GetSprite() != nullptr && gWorldLinks.ClearMovementArrow)
      gWorldLinks.ClearMovementArrow(this);
    path.RemoveAll();
  }
  // Tells AddArrows where the new provinces begin: with 12 and 15 already in the path and 20
  // added, kept is 2, the index of 20.
  const int kept = path.GetSize();
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next()) path.AddTail(it.Get());
  if (wasMoving && !replace) {
    // The arrow grows by the new provinces and shows them at once.
    if (GetSprite() != nullptr && gWorldLinks.AddArrows) gWorldLinks.AddArrows(this, kept, true);
    return 0;
  }
  SetMovementSprite();
  SetStack(STACK_ORDINARY);
  stateFunction = &CVXUnit::MoveUpdateState;
  if (GetSprite() != nullptr && gWorldLinks.CreateArrows) gWorldLinks.CreateArrows(this, true);
  return 0;
}

// Carries out one arrived step in a fixed order: take the province off the path, settle what the
// end of the path means, then put the unit into the province.
int CVXUnit::handleUnitMoveEvent(CVXUnitMoveEvent* event) {
  const auto* block = event->GetBlock();
  const int p = block->province;
  interruptedStepProvince = 0;
  const int leaving = _Location;
  // SetInProvince reads previousProvince as the place the unit comes from, so it must be set
  // before any of the calls below.
  previousProvince = _Location;
  // Only a step that matches the head shortens the path; a unit set down in some other province
  // keeps its path as it was.
  if (IsMoving() && path.Head().Get() == p) {
    path.Remove(path.Head());
    // A patroller turns back; the unit server hears it from the host alone, so that it is asked
    // once and not once per machine.
    if (isPatrolling && IsHost()) {
      auto* back = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
      back->GetBlock()->unit = GetID();
      back->GetBlock()->province = static_cast<uint16_t>(leaving);
      back->GetBlock()->flag = 0;
      PostToHostEvent(back);
    }
  }
  if (GetSprite() != nullptr && gWorldLinks.HideCurrentArrow) gWorldLinks.HideCurrentArrow(this);
  if (path.IsEmpty()) {
    stateFunction = &CVXUnit::GenericUpdateState;
    if (isRetreating) ShowRegularFlag();
    // A rebase counts as done only when the path is used up and the last step is the mission's
    // target. An air unit then also gives up its carrier id.
    if (mission.type == MISSION_REBASE && mission.target == p) {
      if (isAirUnit()) {
        auto* air = static_cast<CVXAirUnit*>(this);
        air->SetBase(p);
        air->carrierId = NOID;
      } else if (isNavalUnit()) {
        SetBase(p);
      }
    }
  }
  CProvince* target = CProvince::GetProvince(p);
  // Exile ends on the first step into a province the owner has access to, whether or not the path
  // goes on.
  if (isExiled && owner && target && owner->HaveAccess(*target, false)) {
    isExiled = false;
    ShowRegularFlag();
  }
  // Null when the event's id names no fleet; the ocean branches below hand the result on as it is.
  auto* carrierFleet = dynamic_cast<CVXNavalUnit*>(CVXDynamicObject::GetObjectFromID(block->unit));
  if (isLandUnit()) {
    auto* army = static_cast<CVXLandUnit*>(this);
    // Location 0 stands for being aboard. An army aboard a fleet is landed with that fleet named,
    // and this is tested before the ocean case, which puts an army on a fleet.
    if (_Location == 0 && army->carryingFleet)
      army->SetInProvince(p, army->carryingFleet);
    else if (target && IsOcean(*target))
      army->SetInProvince(p, carrierFleet);
    else
      SetInProvince(p);
  } else if (isAirUnit()) {
    auto* air = static_cast<CVXAirUnit*>(this);
    if (target && IsOcean(*target))
      air->SetInProvince(p, carrierFleet);
    else if (_Location == 0)
      air->SetInProvince(p, air->carrier);
    else
      SetInProvince(p);
  } else {
    SetInProvince(p);
  }
  return 0;
}

// Moves the unit from one province's list to another's and sets off what arriving brings. It
// relies on previousProvince being current: when that equals p, leaving fights, the arrival
// messages, the combat server and the flak are all skipped.
void CVXUnit::SetInProvince(int p) {
  const int from = previousProvince;
  // A unit the player's unit windows list has them built again once it stands elsewhere.
  const bool inUnitWindows =
      from != p && gWorldLinks.ShownInUnitWindows && gWorldLinks.ShownInUnitWindows(this);
  if (from != p) {
    for (auto it = combats.Head(); !it.IsNone(); it = it.Next()) {
      CVXCombat* combat = it.Get();
      // Only fights in the province left behind lose the unit; those elsewhere keep it.
      if (combat->GetProvinceID() != from) continue;
      combat->UnitRemoved(this, combat->SideHas(true, nullptr, owner));
    }
  }
  SetCorrectSprite();
  if (CProvince* old = CProvince::GetProvince(from)) old->RemoveUnit(this);
  // The unit's location can differ from previousProvince, so that province is cleared too;
  // otherwise the unit would stay listed there after the move.
  if (CProvince* here = GetProvince(); here && _Location != p) here->RemoveUnit(this);
  if (CProvince* next = CProvince::GetProvince(p)) next->AddUnit(this);
  SetLocation(p);
  CProvince* here = CProvince::GetProvince(p);
  if (isAirUnit() && here && mission.type == MISSION_AIR_SUPPLY && mission.subTaskProvince == p &&
      owner) {
    auto* air = static_cast<CVXAirUnit*>(this);
    // Nothing is unloaded at the unit's own base, even when the base is the sub-task's province.
    if (!air->IsAtBase()) {
      float amount = air->GetSupplyTransportCapacity() * owner->m_AirSupplyFactor;
      // The load is capped by the stock, and a negative stock counts as 0. A capacity of 10 with a
      // factor of 1.5 and a stock of 12 moves 12, which leaves the country and enters the
      // province's pool.
      amount = std::min(amount, std::max(0.0f, owner->GetResource(5)));
      owner->AddSupplies(-amount);
      here->AddToSuppliesPool(amount);
    }
  }
  // A patrolling unit's counter is placed when its way back comes in.
  if (IsMoving()) {
    SetStack(STACK_ORDINARY);
  } else if (isPatrolling) {
  } else if (from != 0 && from != p && p == mission.target) {
    // Reached only at the end of a path, on the mission's target, and from another real province.
    // A unit coming from location 0 gets its stack set and nothing more in this chain.
    const CVXCountry* original = GetOriginalOwner();
    const bool shown = owner && (owner->IsLocal() || (original && original->IsLocal()) ||
                                 owner->IsControlledByLocal());
    if (p != 0 && GameStarted() && shown && here) {
      const VLTMissionType m = mission.type;
      // Stays 0 when the arrival is not worth a message. Armies are always announced, fleets and
      // air units only for the missions named, and a sea transport not when it is back at its
      // base.
      int message = 0;
      if (isNavalUnit() &&
          (m == MISSION_AMPHIBIOUS_ASSAULT || m == MISSION_ATTACK || m == MISSION_REBASE ||
           (m == MISSION_SEA_TRANSPORT && p != baseProvince)))
        message = kMessageFleetArrive;
      if (isAirUnit() && (m == MISSION_REBASE || m == MISSION_AIRBORNE_ASSAULT))
        message = kMessageAirArrive;
      if (isLandUnit()) message = kMessageArmyArrive;
      if (message) ShowUnitMessage(message, owner, "", GetName(), here->GetName(), p);
    }
    if (isAirUnit() && IsHost() && mission.type == MISSION_AIRBORNE_ASSAULT)
      RequestParadrop(*static_cast<CVXAirUnit*>(this));
    // Comes after the message and the paradrop because both read the mission as it was on arrival,
    // and the update may change it.
    if (GameStarted()) CMission::UpdateMission(*this);
    SetStack(STACK_ORDINARY);
  } else {
    SetStack(STACK_ORDINARY);
  }
  UpdateHomeProvince();
  // What the unit sees can matter to its original owner, to the local player who controls its
  // owner, and to the owner, so each of them has its fog of war refreshed.
  CVXCountry* original = CVXCountry::Get(originalOwner);
  if (original && original != owner) original->RefreshFogOfWar();
  if (CVXCountry* local = LocalPlayerCountry(); local && owner && owner->IsControlledByLocal())
    local->RefreshFogOfWar();
  if (bombardment && !isAirUnit() && bombardment->GetProvinceID() != p)
    bombardment->UnitRemoved(this, true);
  if (owner) owner->RefreshFogOfWar();
  // Fights, AI notices and flak are decided on the host alone, and only for a real change of
  // province in a running game by a unit that is not under development.
  if (IsHost() && CVXGame::InGame() && from != p && !isUnderDevelopment) {
    CVXCombatServer::NewUnitArrived(this, _Location);
    // The arrival may have cost the unit its existence, so the AI hears only of one not being
    // deleted. SufferFlak follows the combat server because it spares units that are already in
    // combat.
    if (!isBeingDeleted) NotifyAI(KindOffset(*this), *this);
    if (isAirUnit() && here) SufferFlak(*this, *here);
  }
  if (owner) SetCorrectSprite();
  if (inUnitWindows && gWorldLinks.RebuildUnitWindows) gWorldLinks.RebuildUnitWindows();
}

void CVXUnit::CancelAllMovement() {
  if (!InCombat()) mission.SetCurrentSubTaskLocal(SUBTASK_NONE, _Location);
  // Taken before the path is emptied below, so that the AI is told only about a unit that really
  // was under way.
  const bool wasMoving = IsMoving();
  // Without this a step already scheduled on the host could still arrive after the movement was
  // cancelled.
  if (IsHost()) CVXUnitServer::RemoveScheduledUnitMoves(this);
  ShowRegularFlag();
  if (GetSprite() != nullptr) {
    if (gWorldLinks.ShowUnitAction) gWorldLinks.ShowUnitAction(this, kActionStand, kFacingNone);
  }
  SetStack(STACK_ORDINARY);
  SetCorrectSprite();
  stateFunction = &CVXUnit::GenericUpdateState;
  path.Unlock();
  path.RemoveAll();
  if (IsHost() && _Location != 0 && wasMoving) NotifyAI(kNotifyStopped + KindOffset(*this), *this);
}

// A second call during a retreat does nothing. Armies lose any mission; fleets and air units lose
// only an attack and keep the others.
void CVXUnit::Retreat(int) {
  if (isRetreating) return;
  ShowRetreatFlag();
  if (isLandUnit() || mission.type == MISSION_ATTACK)
    mission.SetMissionLocal(MISSION_NONE, _Location, 0.02f, true, false, CDate{}, CDate{});
}

// Retreating and fighting units may always leave, so this test stands before those for fuel,
// emptiness and organisation.
bool CVXUnit::CanMove() {
  if (isRetreating || InCombat()) return true;
  CProvince* here = GetProvince();
  CVXCountry* controller = here ? here->GetController() : nullptr;
  if (isLandUnit() && controller) {
    const bool access =
        owner && owner->m_pDiplomacy && owner->m_pDiplomacy->HasAccessWith(IdOf(controller));
    // Lack of fuel pins an army only on ground held by an enemy or by a country its owner has
    // access with.
    if ((Enemy(controller, owner) || access) && HasFuelProblems()) return false;
  }
  if (IsEmpty()) return false;
  if (isNavalUnit()) return true;
  if (GetAverageOrganisation() >= 1.0f) return true;
  // Below an organisation of 1.0 an army or air unit may still leave ground that is neither
  // friendly nor hostile and whose controller grants no access, so it is not stuck where it may
  // not stay.
  if (here == nullptr || controller == nullptr || IsFriendly(*here) || Enemy(controller, owner))
    return false;
  if (owner == nullptr) return true;
  return !(owner->m_pDiplomacy && owner->m_pDiplomacy->HasAccessWith(IdOf(controller)));
}

// Judges the destination alone, not whether a route leads there; CanMoveToForSure adds the search.
// For a unit in combat the question becomes whether it can retreat there.
bool CVXUnit::CanMoveTo(int province) {
  if (InCombat()) return CanRetreatTo(province);
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return false;
  const CVXCountry* controller = p->GetController();
  if (isNavalUnit()) {
    if (p->IsLand()) return p->IsCoastal() && controller == owner && p->HasPort();
    if (!HaveAccess(*p)) return p->HasPort() && Enemy(controller, owner);
    return true;
  }
  if (isLandUnit()) {
    // A unit that only claims to be an army (other folders' stand-ins) carries nothing.
    auto* army = dynamic_cast<CVXLandUnit*>(this);
    if (IsSea(*p) || (army && army->carryingAir)) return false;
    if (_Location == 0) return army && army->carryingFleet && army->carryingFleet->CanUnload(*p);
    // Ground that is not friendly is open only when an enemy controls it; neutral or uncontrolled
    // provinces are refused.
    if (!IsFriendly(*p)) return controller != nullptr && Enemy(controller, owner);
    return true;
  }
  if (isAirUnit()) return HaveAccess(*p);
  return true;
}

bool CVXUnit::CanMoveToForSure(int province) {
  if (!CanMoveTo(province) || IsEmpty()) return false;
  // A unit already there needs no route, but the destination must still have passed the tests
  // above.
  if (province == _Location) return true;
  CProvince* p = CProvince::GetProvince(province);
  CProvince* here = GetProvince();
  if (p == nullptr) return false;
  const CVXCountry* controller = p->GetController();
  if (isNavalUnit()) {
    CVXNavalAttackPath search;
    return here && search.Find(this, *here, *p);
  }
  if (isAirUnit()) {
    if (IsRocket() && !(p->IsLand() && Enemy(controller, owner))) return false;
    CVXAirPath search;
    return here && search.Find(this, *here, *p);
  }
  auto* army = dynamic_cast<CVXLandUnit*>(this);
  if (_Location == 0 && army && army->carryingFleet) {
    // An army aboard needs no path search. An enemy shore asks for a beach and for the amphibious
    // assault task to be enabled; elsewhere the fleet's consent in CanMoveTo is enough.
    if (controller == nullptr || !Enemy(controller, owner)) return true;
    return p->HasBeach() && owner && owner->m_EnabledTasks[MISSION_AMPHIBIOUS_ASSAULT];
  }
  if (here == nullptr) return false;
  if (Enemy(controller, owner) && InCombat()) return false;
  // Garrisons and units locked for movement skip the overland route and can only go by strategic
  // redeployment below.
  if (!IsGarrison() && !IsLockedForMovement()) {
    // Two provinces of the same owner area count as connected, which saves the search.
    if (p->GetOwnerArea() != nullptr && p->GetOwnerArea() == here->GetOwnerArea()) return true;
    CVXLandPath search;
    if (search.Find(this, *here, *p)) return true;
  }
  if (owner == nullptr || !owner->m_EnabledTasks[MISSION_STRAT_REDEPLOY]) return false;
  // The redeployment search must see the unit at location 0. The real location is put back
  // straight after, so no return may come between the two assignments.
  const int saved = _Location;
  _Location = 0;
  CVXReDepPath search;
  const bool found = search.Find(this, *here, *p);
  _Location = saved;
  return found;
}

bool CVXUnit::IsValidNextProv(int province) {
  CProvince* p = CProvince::GetProvince(province);
  return p != nullptr && HaveAccess(*p);
}

// Gives 0 for an empty path, so GetLoadingWeight does not take a standing army for one about to
// board. GetFinalDestination gives the current location in that case.
int CVXUnit::GetNextProv() const { return path.IsEmpty() ? 0 : path.Head().Get(); }

int CVXUnit::GetFinalDestination() const { return path.IsEmpty() ? _Location : path.Tail().Get(); }

CDate CVXUnit::GetFinalDestinationTime() {
  if (path.IsEmpty()) return Now();
  // The date of the current step already covers the path's head, so only the legs after it are
  // added. For the path 10, 11, 12 with legs of 5 and 7 hours, the result is 12 hours past the
  // arrival in 10.
  CDate date = stepArrivalDate;
  KindPath kind(*this);
  int hours = 0;
  auto it = path.Head();
  for (auto next = it.Next(); !next.IsNone(); it = next, next = next.Next()) {
    CProvince* a = CProvince::GetProvince(it.Get());
    CProvince* b = CProvince::GetProvince(next.Get());
    if (a && b) hours += kind.path->CalcMovementTime(*this, *a, *b);
  }
  date.AddHours(hours);
  return date;
}

// A step whose start still lies ahead does not count as moving; one starting exactly now does.
bool CVXUnit::isReallyMoving() const { return IsMoving() && !(stepStartDate > Now()); }

float CVXUnit::GetMovementSpeed(CProvince&) { return 1.0f; }
