// The orders an agent gives its units: moves along a route of the unit's kind sent to the host's
// unit server step by step, halts, merges asked of the host, shipping through a transport plan,
// and the estimates of enemy power and of a province's worth that the plans weigh.
#include <vector>

#include "ai/AI.h"
#include "ai/AIAgent.h"
#include "ai/AIKing.h"
#include "ai/PassableNeighbour.h"
#include "ai/TransportPlan.h"
#include "core/Debug.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitServer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

// One step of a route asked of the host's unit server; the first step replaces the old route.
void SendStep(CVXUnit& unit, int province, bool first) {
  auto* step = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  step->GetBlock()->unit = unit.GetID();
  step->GetBlock()->province = static_cast<uint16_t>(province);
  step->GetBlock()->flag = first ? 1 : 0;
  // The unit may be gone once this returns, so callers keep its id and check it before using the
  // unit again.
  ProcessLocalEvent(step);
}

// The route without its last cut provinces.
std::vector<int> CutRoute(CVXPath& path, int cut) {
  std::vector<int> route;
  for (auto it = path.Head(); !it.IsNone(); it = it.Next()) route.push_back((*it).GetNumber());
  // A route of 4, 7, 9, 12 with a cut of 1 ends at 9; a cut of 4 or more leaves it empty.
  for (int i = 0; i < cut && !route.empty(); ++i) route.pop_back();
  return route;
}

// Looks the unit up by id because a reference to a deleted unit can no longer be asked anything.
bool StillExists(const DynamicID& id) { return CVXDynamicObject::GetObjectFromID(id) != nullptr; }

void SendMerge(CVXUnit& stays, CVXUnit& merged) {
  auto* merge = new CVXUnitMergeEvent(_CVXEVT_REQUEST_MERGE_, ALLSERVER);
  merge->GetBlock()->stays = stays.GetID();
  merge->GetBlock()->merged = merged.GetID();
  ProcessToHostEvent(merge);
}

// The guards both merge orders share: a unit standing somewhere without a battle, not retreating.
bool MayMergeInto(CVXUnit& unit, CVXUnitList* list) {
  // The list is null when the agent keeps none for this kind of unit.
  if (list == nullptr || unit.GetLocation() == 0 || unit.isRetreating) return false;
  CProvince* here = CProvince::GetProvince(unit.GetLocation());
  return here != nullptr && !here->HasCombat();
}

}  // namespace

// ---- Moves ----

int CAIAgent::MoveUnit(CVXUnit& unit, CProvince& target, CVXPath& path, int cut) {
  // Tested before CanMove, so a unit that cannot move but already stands on the target answers 1,
  // not 3.
  if (unit.GetLocation() == target.GetNumber()) return 1;
  if (!unit.CanMove()) return 3;
  CProvince* from = CProvince::GetProvince(unit.GetLocation());
  // Find fills the path passed in, so the kind of path the caller chose decides which provinces
  // the unit may cross.
  if (from == nullptr || !path.Find(&unit, *from, target)) return 2;
  const std::vector<int> route = CutRoute(path, cut);
  if (route.empty()) {
    // The cut used up the whole route: the unit is near enough, and a march still under way is
    // halted.
    StopUnit(unit);
    return 1;
  }
  const DynamicID id = unit.GetID();
  for (size_t i = 0; i < route.size(); ++i) {
    if (i == 0) {
      // An attack mission survives the move; any other is cleared, once, before the first step
      // goes out.
      if (unit.GetMission().type != MISSION_NONE && unit.GetMission().type != MISSION_ATTACK)
        CMission::ClearMission(unit);
      // Every machine keeps the sub-task: set here only, the saved games of a session differed.
      CMission::AssignSubTask(unit, SUBTASK_MOVE, route[i]);
    }
    SendStep(unit, route[i], i == 0);
    // Still answers 0, since the order was given; the remaining steps have no unit to go to.
    if (!StillExists(id)) return 0;
  }
  return 0;
}

int CAIAgent::MoveArmy(CVXLandUnit& army, CProvince& target, int cut) {
  CVXSafeLandPath path;
  return MoveUnit(army, target, path, cut);
}

int CAIAgent::MoveFleet(CVXNavalUnit& fleet, CProvince& target, int cut) {
  CVXSafeNavalPath path;
  return MoveUnit(fleet, target, path, cut);
}

int CAIAgent::MoveUnit(CVXUnit& unit, CProvince& target, int cut) {
  if (unit.isLandUnit()) {
    CVXSafeLandPath path;
    return MoveUnit(unit, target, path, cut);
  }
  if (unit.isAirUnit()) {
    CVXAirPath path;
    return MoveUnit(unit, target, path, cut);
  }
  CVXSafeNavalPath path;
  return MoveUnit(unit, target, path, cut);
}

// Armies and fleets search with the plain paths instead of the safe ones that MoveUnit picks; air
// units use the same path in both.
int CAIAgent::ChargeUnit(CVXUnit& unit, CProvince& target, int cut) {
  if (unit.isLandUnit()) {
    CVXLandPath path;
    return MoveUnit(unit, target, path, cut);
  }
  if (unit.isAirUnit()) {
    CVXAirPath path;
    return MoveUnit(unit, target, path, cut);
  }
  CVXNavalPath path;
  return MoveUnit(unit, target, path, cut);
}

CVXUnit& CAIAgent::TrySplitArmy(CVXLandUnit& army) { return army; }
CVXUnit& CAIAgent::TrySplitFleet(CVXNavalUnit& fleet) { return fleet; }
CVXUnit& CAIAgent::TrySplitAir(CVXAirUnit& air) { return air; }

// An override may return a different unit from the one passed in, so callers must carry on with
// the result and not with their argument.
CVXUnit& CAIAgent::TrySplitUnit(CVXUnit& unit) {
  if (unit.isLandUnit()) return TrySplitArmy(static_cast<CVXLandUnit&>(unit));
  if (unit.isAirUnit()) return TrySplitAir(static_cast<CVXAirUnit&>(unit));
  return TrySplitFleet(static_cast<CVXNavalUnit&>(unit));
}

bool CAIAgent::AcceptAndMove(CVXUnit& unit, CProvince& target, CVXPath& path, int cut) {
  // In the tutorial the answer is true although the unit is neither taken nor moved.
  if (CVXGame::IsTutorial()) return true;
  if (unit.GetLocation() == target.GetNumber()) {
    CVXUnit& kept = TrySplitUnit(unit);
    if (m_Canceled || m_Finished) return false;
    // Halted while it still belongs to its former agent: StopUnit gives the unit back to its
    // holder, and AcceptUnit then moves it over here.
    StopUnit(kept);
    AcceptUnit(kept);
    return true;
  }
  CProvince* from = CProvince::GetProvince(unit.GetLocation());
  // Every ground for refusal is checked before the split, so a false answer leaves the unit whole
  // and with its former agent.
  if (!unit.CanMove() || from == nullptr || !path.Find(&unit, *from, target) || m_Canceled ||
      m_Finished)
    return false;
  CVXUnit& kept = TrySplitUnit(unit);
  AcceptUnit(kept);
  // If the cut empties the route no step is sent, yet the unit has been taken and the answer is
  // true.
  const std::vector<int> route = CutRoute(path, cut);
  const DynamicID id = kept.GetID();
  for (size_t i = 0; i < route.size(); ++i) {
    if (i == 0) {
      if (kept.GetMission().type != MISSION_NONE && kept.GetMission().type != MISSION_ATTACK)
        CMission::ClearMission(kept);
      kept.GetMission().SetCurrentSubTaskLocal(SUBTASK_MOVE, route[i]);
    }
    SendStep(kept, route[i], i == 0);
    // True even though the unit is gone, because the agent did take it.
    if (!StillExists(id)) return true;
    // Repeated after each step, so the sub-task ends up naming the last province of the cut route;
    // MoveUnit assigns only the first.
    CMission::AssignSubTask(kept, SUBTASK_MOVE, route[i]);
  }
  return true;
}

bool CAIAgent::AcceptAndMove(CVXUnit& unit, CProvince& target, int cut) {
  if (unit.isLandUnit()) {
    CVXSafeLandPath path;
    return AcceptAndMove(unit, target, path, cut);
  }
  CVXSafeNavalPath path;
  return AcceptAndMove(unit, target, path, cut);
}

void CAIAgent::StopUnit(CVXUnit& unit) {
  if (!unit.IsMoving() || !unit.CanMove()) return;
  CAIAgent* holder = unit.agent;
  // The unit has no agent and is off this agent's lists while its movement is cancelled; the flags
  // below remember where it belongs.
  unit.SetAgent(nullptr);
  const bool inArmies = GetArmyList() != nullptr && GetArmyList()->Remove(&unit);
  const bool inFleets = GetFleetList() != nullptr && GetFleetList()->Remove(&unit);
  const bool inAir = GetAirList() != nullptr && GetAirList()->Remove(&unit);
  CProvince* here = CProvince::GetProvince(unit.GetLocation());
  LogAI("Unit #%d (%s) is halted in %s!", static_cast<int>(unit.GetID().number), unit.GetName(),
        here != nullptr ? here->GetName() : "");
  if (gGlobal.m_pUnitServer != nullptr) gGlobal.m_pUnitServer->CancelMovements(&unit);
  // If the cancelling got the unit deleted or another agent took it, putting it back would leave a
  // stale entry or two owners.
  if (unit.isBeingDeleted || unit.agent != nullptr) return;
  if (inArmies) GetArmyList()->AddTail(&unit);
  if (inFleets) GetFleetList()->AddTail(&unit);
  if (inAir) GetAirList()->AddTail(&unit);
  // The holder may be an agent other than this one, or none; the unit gets back whatever it had.
  unit.SetAgent(holder);
}

// Unlike StopUnit, this leaves the unit's agent and lists alone while cancelling. Without a unit
// server it does nothing.
void CAIAgent::CancelMovement(CVXUnit& unit) {
  if (gGlobal.m_pUnitServer != nullptr) gGlobal.m_pUnitServer->CancelMovements(&unit);
}

int CAIAgent::Transport(CVXLandUnit& army, CProvince& target) {
  if (army.GetLocation() == target.GetNumber()) return 1;
  if (!army.CanMove()) return 3;
  CAIKing* king = GetKing();
  if (king == nullptr) return 2;
  auto* plan = new CAITransportPlan(*king);
  plan->Create(*this);
  plan->Evaluate(army, target);
  // A value below -0.1 means no voyage. The plan has not been passed to AddAgent yet, so it is
  // deleted directly and the army keeps its agent.
  if (plan->GetValue() < -0.1f) {
    delete plan;
    return 2;
  }
  // From here this agent's list holds the plan, and Cleanup ends it with the other sub-agents. The
  // army leaves its former agent before the plan starts with it.
  AddAgent(*plan);
  if (army.agent != nullptr) army.agent->DetachArmy(army);
  plan->Start(army);
  return 0;
}

// ---- Merges ----

bool CAIAgent::MergeUnit(CVXUnit& unit, CVXUnitList* list) {
  if (!MayMergeInto(unit, list) || unit.GetOriginalOwner() != unit.GetCountry()) return false;
  const int destination = unit.GetFinalDestination();
  // The candidates are copied first because a merge can change the province's list during the
  // walk.
  std::vector<CVXUnit*> candidates;
  CList<CVXUnit*>* standing = unit.GetProvinceUnitList();
  if (standing != nullptr)
    for (auto it = standing->Head(); !it.IsNone(); it = it.Next()) candidates.push_back(it.Get());
  bool merged = false;
  for (CVXUnit* other : candidates) {
    // Only this agent's own units with the same destination qualify, so a unit bound elsewhere is
    // not swallowed. Land units merge only with land units, and original owners must match.
    if (other == nullptr || other == &unit || other->agent != this || other->isRetreating ||
        other->GetFinalDestination() != destination || other->isLandUnit() != unit.isLandUnit() ||
        other->GetOriginalOwner() != unit.GetOriginalOwner())
      continue;
    // Released before the request goes out, so the list keeps no pointer to a unit that the merge
    // does away with.
    other->SetAgent(nullptr);
    list->Remove(other);
    SendMerge(unit, *other);
    merged = true;
  }
  // True means that at least one merge was requested, not that the host carried it out.
  return merged;
}

bool CAIAgent::MergeUnit(CVXUnit& unit) {
  if (unit.isLandUnit()) return MergeUnit(unit, GetArmyList());
  if (unit.isAirUnit()) return MergeUnit(unit, GetAirList());
  return MergeUnit(unit, GetFleetList());
}

bool CAIAgent::MergeArmy(CVXLandUnit& army) { return MergeUnit(army, GetArmyList()); }

bool CAIAgent::MergeTheseUnits(CVXUnit& unit, CVXUnitList* list) {
  if (!MayMergeInto(unit, list)) return false;
  std::vector<CVXUnit*> members;
  // Walks a copy of the given list, since merged units are removed from it. Unlike MergeUnit, it
  // compares neither destinations nor original owners, only locations.
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) members.push_back(it.Get());
  bool merged = false;
  for (CVXUnit* other : members) {
    if (other == nullptr || other == &unit || other->GetLocation() != unit.GetLocation()) continue;
    if (other->agent != nullptr && other->agent->IsFront() && other->isLandUnit())
      DetachArmy(static_cast<CVXLandUnit&>(*other));
    other->SetAgent(nullptr);
    list->Remove(other);
    LogAI("%s (#%d, %s) merges unit #%d into unit #%d!", GetName(),
          static_cast<int>(GetID().number), m_Country.GetTag(),
          static_cast<int>(other->GetID().number), static_cast<int>(unit.GetID().number));
    SendMerge(unit, *other);
    merged = true;
  }
  return merged;
}

DynamicID CAIAgent::CreateArmyFor(int province, CVXCountry* originalOwner) {
  // The id is chosen before the army exists, so the new army can be looked up by it right after
  // creation.
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  m_Country.CreateArmy(id, province, NOID, "");
  auto* army = dynamic_cast<CVXLandUnit*>(CVXDynamicObject::GetObjectFromID(id));
  // The id is returned even when no army came of it, so a caller must look it up before relying on
  // it.
  if (army == nullptr) return id;
  AssignArmy(*army);
  if (originalOwner != nullptr && originalOwner != &m_Country) {
    // Sent to the army itself: sent to the country, every army of it would take the owner.
    auto* event = new CVXUnitControlEvent(_CVXEVT_SET_ORIGINAL_OWNER_, id);
    event->GetBlock()->unit = id;
    event->GetBlock()->country = static_cast<uint32_t>(originalOwner->GetCountryID());
    event->GetBlock()->flag = 0;
    ProcessGlobalEvent(event);
  }
  return id;
}

// ---- Estimates ----

int CAIAgent::GetEnemyPower(CProvince& province) {
  return EnemyPower(province.GetUnitList(), m_Country);
}

int CAIAgent::GetEnemyAdjacentPower(CProvince& province) {
  const bool sea = province.IsWater();
  // Counts the neighbours only; a caller that also wants the enemies in the province itself adds
  // GetEnemyPower.
  int power = 0;
  for (int n = 0; n < province.GetNeighborCount(); ++n) {
    CProvince* next = province.GetNeighbor(n);
    if (next == nullptr || next->IsWater() != sea) continue;
    power += GetEnemyPower(*next);
  }
  return power;
}

float CAIAgent::GetFriendlyProvinceValue(CProvince& province) {
  CVXCountry& c = m_Country;
  // An example: fortress level 1 gives 5, owned 10, national 50, a supply limit of 15 makes it 25
  // and then 20, the capital's area 22, and control by the country 27.5.
  float v = 6.0f - province.GetLandFortressLevel();
  if (province.HasCapital()) v *= 2.0f;
  if (province.GetOwner() == &c) {
    v *= 2.0f;
  } else if (province.GetController() == &c) {
    v *= 1.5f;
  } else {
    // Land that is neither owned nor controlled gains if it borders a province the country both
    // owns and controls. One such neighbour is enough, and more add nothing.
    for (int n = 0; n < province.GetNeighborCount(); ++n) {
      CProvince* next = PassableNeighbour(province, n);
      if (next != nullptr && next->GetOwner() == &c && next->GetController() == &c) {
        v *= 2.5f;
        break;
      }
    }
  }
  if (province.IsNational(c)) v *= 5.0f;
  const float s = province.GetSupplyLimit(c, false);
  // The steps stack: a limit of 4 or less passes all four tests and leaves a thirtieth of the
  // value, while a limit of 30 changes nothing.
  if (s <= 4.0f) v *= 0.25f;
  if (s <= 9.0f) v /= 3.0f;
  if (s <= 19.0f) v *= 0.5f;
  if (s <= 29.0f) v /= 1.25f;
  CProvince* capital = CProvince::GetProvince(c.GetActingCapital());
  // The capital's area is checked for null so that two provinces without an area do not count as
  // sharing one.
  if (capital != nullptr && capital->GetOwnerArea() != nullptr &&
      province.GetOwnerArea() == capital->GetOwnerArea())
    v *= 1.1f;
  // The factors are 1.25 and 0.5, so control by the country makes a province worth 2.5 times as
  // much at this step.
  if (province.GetController() == &c)
    v = v * 2.5f * 0.5f;
  else
    v *= 0.5f;
  return v;
}
