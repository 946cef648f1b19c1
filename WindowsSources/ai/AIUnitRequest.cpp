// The king's serving step for armies, fleets and air units: up to a hundred of the country's
// units are ranked by distance and by what holds them, and handed to the requesting plan best
// first until it has what it asked for.
#include <utility>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AIRequest.h"
#include "core/Debug.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/event.h"

namespace {

// The tables hold this many units and the collecting loops stop once one is full, so units further
// down the country's list are not looked at in that call.
constexpr int kCandidates = 100;

struct SCandidate {
  // Lower is better. The score is a squared map distance plus surcharges on the same scale, so a
  // surcharge of 250000 weighs as much as lying 500 map points from the target.
  float score;
  CVXUnit* unit;
};

float SquaredDistance(const CProvince& a, const CProvince& b) {
  const float dx = static_cast<float>(a.GetBuildingPoint().x - b.GetBuildingPoint().x);
  const float dy = static_cast<float>(a.GetBuildingPoint().y - b.GetBuildingPoint().y);
  return dx * dx + dy * dy;
}

bool Borders(CVXOwnerArea& area, CVXOwnerArea* other) {
  return other != nullptr && !area.GetNeighbors().Find(*other).IsNone();
}

// A unit held by a plan may only be taken from a military plan worth at most the threshold.
bool FreeFromPlan(CAIAgent* holder, float threshold) {
  // Holders that are not plans never block. Callers pass the asking plan's root value less 1, so a
  // plan worth 50 can take from a military plan worth 49 but not from one worth 49.5, and plans of
  // equal worth cannot pull units from each other.
  if (holder == nullptr || !holder->IsPlan()) return true;
  CAIPlan* plan = holder->GetPlan();
  return plan->IsMilitaryPlan() && plan->GetRootValue() <= threshold;
}

bool HeldByTransport(CAIAgent* holder) {
  return holder != nullptr && holder->IsPlan() &&
         holder->GetPlan()->GetPlanType() == AI_PLAN_TRANSPORT;
}

// The table in ascending score, by the exchanges of each place with every later one.
void Sort(SCandidate* table, int count) {
  for (int i = 0; i + 1 < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (table[i].score > table[j].score) std::swap(table[i], table[j]);
}

// The sea term of fleets and air units: far more for a unit whose port opens onto another sea
// than the target's, and more still when that sea does not border it.
float SeaTerm(const CVXUnit& unit, const CProvince& target, bool& counted) {
  // Turns true once the port's sea zone leads to an owner area, even if the term is then 0 because
  // both seas are the same. The fleet request needs this to tell "same sea" from "no sea known".
  counted = false;
  const CProvince* here = unit.GetProvince();
  if (here == nullptr || here->GetPortSeaZone() == 0) return 0.0f;
  const CProvince* zone = CProvince::GetProvince(here->GetPortSeaZone());
  CVXOwnerArea* zoneArea = zone ? zone->GetOwnerArea() : nullptr;
  if (zoneArea == nullptr) return 0.0f;
  counted = true;
  CVXOwnerArea* targetArea = target.GetOwnerArea();
  CVXSeaArea* t = targetArea ? targetArea->GetSeaArea() : nullptr;
  CVXSeaArea* s = zoneArea->GetSeaArea();
  if (s == t) return 0.0f;
  // As squared distances these two terms equal 3000 and 8000 map points, so the sea normally
  // outweighs the plain distance. A target without a sea area ends at the larger one, unless the
  // unit's own area has none either.
  if (s != nullptr && Borders(*s, t)) return 9000000.0f;
  return 64000000.0f;
}

// The common frame: false when the request cannot be served now (an inactive plan orphans it).
bool Prepare(CAIRequest& request, CAIKing& king, CProvince* target) {
  CAIPlan* plan = request.GetRequestPlan();
  if (plan == nullptr) return false;
  if (!plan->IsActive()) {
    request.ClearPlan();
    return false;
  }
  // The callers use the target and the plan without testing them again, so both must be known to
  // exist before this returns true.
  return !king.GetCountry().m_Units.IsEmpty() && target != nullptr;
}

// The hand-out in table order: false once the request is done with.
template <class HandOver>
void HandOut(CAIRequest& request, SCandidate* table, int count, HandOver handOver) {
  for (int i = 0; i < count; ++i) {
    // The state is tested anew before each unit, because handing over the one before can fill the
    // request, end the plan or mark a later unit for deletion.
    if (request.IsFullfilled() || request.GetRequestPlan() == nullptr) return;
    CVXUnit* unit = table[i].unit;
    if (unit->isBeingDeleted) continue;
    if (!request.GetRequestPlan()->IsActive()) {
      request.ClearPlan();
      return;
    }
    handOver(*request.GetRequestPlan(), *unit);
  }
}

}  // namespace

void CAIArmyRequest::CollectUnits(CAIKing& king) {
  // The table is static, so it outlives the call and is shared by all army requests. Only the
  // first count entries belong to the current call; a nested call would overwrite them during the
  // hand-out.
  static SCandidate table[kCandidates];
  if (!Prepare(*this, king, m_pTarget)) return;
  CAIPlan* plan = m_pPlan;
  const float threshold = plan->GetRootValue() - 1.0f;
  CVXAI& country = king.GetCountry();
  CVXOwnerArea* targetArea = m_pTarget->GetOwnerArea();
  int count = 0;
  for (auto it = country.m_Units.Head(); !it.IsNone() && count < kCandidates; it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit == nullptr) continue;
    CAIAgent* holder = unit->agent;
    if (holder == nullptr) {
      // A unit without a holder goes to the king and is passed over this time. It can become a
      // candidate at a later collection, when the king counts as a holder that is no plan.
      unit->SetAgent(&king);
      continue;
    }
    if (holder == plan || unit->GetCountry() != &country || unit->GetLocation() == 0 ||
        !unit->isLandUnit() || !unit->CanMove() || unit->isRetreating || unit->InCombat())
      continue;
    if (HeldByTransport(holder) || !FreeFromPlan(holder, threshold)) continue;
    if (plan->HasRejectedUnit(*unit)) continue;
    CProvince* here = unit->GetProvince();
    CVXOwnerArea* area = here ? here->GetOwnerArea() : nullptr;
    if (area != nullptr && area->IsWarZone()) continue;
    if (holder->IsGarrison() && here != nullptr && area != nullptr) {
      CVXLandArea* land = area->GetLandArea();
      const int need = land ? land->_GarrisonNeed : 0;
      const int lack = land ? land->_GarrisonLack : 0;
      if (here->GetController() == unit->GetCountry()) {
        // An area still short of its garrison gives nothing up, but this holds only in provinces
        // the unit's own country controls.
        if (need > 0 && lack > 0) continue;
        // A negative lack is a surplus. With a lack of -3 and a unit of 5, two divisions move to
        // the new army and the unit goes on as a candidate with 3. The second test keeps at least
        // one division in the unit when there is no surplus.
        if (unit->GetSize() > -lack && unit->GetSize() >= 2) {
          // The garrison keeps what the area needs; the rest stays with this unit.
          const DynamicID split = CVXDynamicObject::GetUniqueDynamicID();
          country.CreateArmy(split, here->GetNumber(), NOID, "");
          CVXUnit* kept = country.GetUnit(split);
          while (kept != nullptr && unit->GetSize() > -lack && unit->GetSize() >= 2) {
            const int before = unit->GetSize();
            country.AddDivision(kept, unit->Tail().Get());
            // If a division could not be moved the size stays the same, and without this exit the
            // loop would never end.
            if (unit->GetSize() == before) break;
          }
        }
      }
    }
    float score = here ? SquaredDistance(*m_pTarget, *here) : 0.0f;
    // Another area costs as much as 500 map points if it borders the target's area and 1000 if it
    // does not. The surcharges for units held by a front or a plan are much smaller, so they
    // mainly decide between units at similar distances.
    if (targetArea != nullptr && area != nullptr && targetArea != area)
      score += Borders(*area, targetArea) ? 250000.0f : 1000000.0f;
    if (holder->IsFront())
      score += 20000.0f;
    else if (holder->IsPlan() && !holder->IsGarrison())
      score += 10000.0f;
    table[count++] = SCandidate{score, unit};
  }
  Sort(table, count);
  HandOut(*this, table, count, [this](CAIPlan& taker, CVXUnit& unit) {
    // The size is read before the assignment, so the request is charged for what the unit was when
    // offered. A refused unit changes neither the value nor the garrison figures.
    const float size = static_cast<float>(unit.GetTotalSize());
    if (!taker.AssignArmy(static_cast<CVXLandUnit&>(unit))) return;
    SetValue(GetValue() - size);
    CProvince* here = unit.GetProvince();
    CVXOwnerArea* area = here ? here->GetOwnerArea() : nullptr;
    // The area loses this unit from its garrison count: a surplus of 3, held as -3, becomes 0 when
    // a unit of 3 leaves, so later candidates there see the new figure.
    if (CVXLandArea* land = area ? area->GetLandArea() : nullptr)
      land->_GarrisonLack += unit.GetSize();
    // The value may fall below zero: a unit of 5 given to a request for 3 leaves -2, which also
    // ends the request.
    if (GetValue() < 0.5f) SetFullfilled();
  });
}

void CAIFleetRequest::CollectUnits(CAIKing& king) {
  static SCandidate table[kCandidates];
  if (!Prepare(*this, king, m_pTarget)) return;
  CAIPlan* plan = m_pPlan;
  const float threshold = plan->GetRootValue() - 1.0f;
  CVXAI& country = king.GetCountry();
  int count = 0;
  for (auto it = country.m_Units.Head(); !it.IsNone() && count < kCandidates; it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit == nullptr) continue;
    CAIAgent* holder = unit->agent;
    if (holder == nullptr) {
      unit->SetAgent(&king);
      if (unit->isNavalUnit() && !king.GetFleetList()->Contains(unit))
        king.GetFleetList()->AddTail(unit);
      continue;
    }
    if (holder == plan || !unit->isNavalUnit() || unit->GetCountry() != &country ||
        !unit->CanMove())
      continue;
    auto& fleet = static_cast<CVXNavalUnit&>(*unit);
    // While transports are wanted only fleets with transport capacity enter the table, and a fleet
    // with troops aboard is never taken.
    if (fleet.HasTroopsOn() || (m_Transports > 0 && fleet.GetTPC() < 1)) continue;
    if (!FreeFromPlan(holder, threshold) || unit->GetAttritionLosses() >= 0.9f ||
        plan->HasRejectedUnit(*unit))
      continue;
    const CProvince* here = unit->GetProvince();
    float score = here ? SquaredDistance(*m_pTarget, *here) : 0.0f;
    bool counted = false;
    score += SeaTerm(*unit, *m_pTarget, counted);
    // A fleet whose port leads to no known sea area pays nothing for being held by a plan; the air
    // request below adds this surcharge without that condition.
    if (counted && holder->IsPlan()) score += 250000.0f;
    table[count++] = SCandidate{score, unit};
  }
  Sort(table, count);
  HandOut(*this, table, count, [this](CAIPlan& taker, CVXUnit& unit) {
    CVXUnitList* list = taker.GetFleetList();
    // The request is charged with the growth of the taker's whole list, not with the fleet's own
    // power. If the list goes from 4.0 to 6.5, the value drops by 2.5; a missing list counts as 0.
    const float before = list ? list->GetPower() : 0.0f;
    if (!taker.AssignFleet(static_cast<CVXNavalUnit&>(unit))) return;
    list = taker.GetFleetList();
    const float after = list ? list->GetPower() : 0.0f;
    SetValue(GetValue() - (after - before));
    if (GetValue() < 0.9f) SetValue(0.0f);
    m_Transports -= static_cast<CVXNavalUnit&>(unit).GetTPC();
    if (m_Transports < 0) m_Transports = 0;
  });
}

void CAIAirRequest::CollectUnits(CAIKing& king) {
  static SCandidate table[kCandidates];
  if (!Prepare(*this, king, m_pTarget)) return;
  CAIPlan* plan = m_pPlan;
  const float threshold = plan->GetRootValue() - 1.0f;
  CVXAI& country = king.GetCountry();
  int count = 0;
  for (auto it = country.m_Units.Head(); !it.IsNone() && count < kCandidates; it = it.Next()) {
    CVXUnit* unit = it.Get();
    CAIAgent* holder = unit ? unit->agent : nullptr;
    if (holder == nullptr || holder == plan || !unit->isAirUnit() ||
        unit->GetCountry() != &country || !unit->CanMove())
      continue;
    if (!FreeFromPlan(holder, threshold) || unit->GetAttritionLosses() >= 0.9f ||
        plan->HasRejectedUnit(*unit) || HeldByTransport(holder))
      continue;
    const CProvince* here = unit->GetProvince();
    float score = here ? SquaredDistance(*m_pTarget, *here) : 0.0f;
    bool counted = false;
    score += SeaTerm(*unit, *m_pTarget, counted);
    // The same weight as 500 map points, so a plane held by a weaker plan is offered after a free
    // one at a similar distance.
    if (holder->IsPlan()) score += 250000.0f;
    table[count++] = SCandidate{score, unit};
  }
  Sort(table, count);
  HandOut(*this, table, count, [this](CAIPlan& taker, CVXUnit& unit) {
    CVXUnitList* list = taker.GetAirList();
    const float before = list ? list->GetPower() : 0.0f;
    if (!taker.AssignAir(static_cast<CVXAirUnit&>(unit))) return;
    list = taker.GetAirList();
    const float after = list ? list->GetPower() : 0.0f;
    SetValue(GetValue() - (after - before));
    if (GetValue() < 0.9f) SetValue(0.0f);
  });
}

// Each unit absorbs the later ones of its kind at the same location. Of three fleets in one port
// the first stays, and two merge events are posted. The merging itself is left to the events, so
// sizes do not change here.
void CAIUnitRequest::MergeUnits(CAIAgent& agent, CVXUnitList* list) {
  if (list == nullptr) return;
  const auto kind = [](const CVXUnit& u) {
    return u.isLandUnit() ? 0 : u.isNavalUnit() ? 1 : u.isAirUnit() ? 2 : 3;
  };
  const auto free = [](const CVXUnit& u) { return !u.InCombat() && !u.isRetreating; };
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* u = it.Get();
    if (u == nullptr || !free(*u) || u->GetLocation() == 0) continue;
    for (auto later = it.Next(); !later.IsNone();) {
      // The next position is taken before the current one can be removed. The outer position stays
      // valid, since only entries behind it leave the list.
      auto next = later.Next();
      CVXUnit* v = later.Get();
      if (v != nullptr && kind(*v) == kind(*u) && free(*v) &&
          v->GetLocation() == u->GetLocation()) {
        // The merged unit leaves its agent and the list at once, so the outer loop cannot reach it
        // and choose it as the unit that stays.
        v->SetAgent(nullptr);
        list->Remove(later);
        LogAI("The King of %s merges unit #%d into unit #%d!", agent.GetCountry().GetName(),
              static_cast<int>(v->GetID().number), static_cast<int>(u->GetID().number));
        auto* merge = new CVXUnitMergeEvent(_CVXEVT_REQUEST_MERGE_, ALLSERVER);
        merge->GetBlock()->stays = u->GetID();
        merge->GetBlock()->merged = v->GetID();
        PostToHostEvent(merge);
      }
      later = next;
    }
  }
}
