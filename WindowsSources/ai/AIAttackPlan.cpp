// The attack plans' work: power estimates, the gather province, gathering and attacking, the
// armies assigned and sent, the army request, the win and retreat tests and the notifications.
#include "ai/AIAttackPlan.h"

#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AIRequest.h"
#include "ai/ListSnapshot.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"

namespace {

// Drives an attack plan on one target province, from measuring strength to ending the plan. Wanted
// and own power are cached in fields, and mode changes, assignment and requests read those fields,
// so they must be recalculated before the methods that depend on them. Mode 0 sends armies to the
// gather province and mode 1 sends them to the target; Destination makes that choice for Charge
// and AssignUnit. Ticks and unit notifications move the plan on, and HasWon decides when it may
// finish. The land plan adds its own tick timing, army limits, target value and requests to the
// king.
const char* NameOf(const CProvince* province) { return province ? province->GetName() : ""; }

// A missing province counts as distance 0, so it adds nothing to the scores built from this value.
float Distance(const CProvince* a, const CProvince* b) {
  if (a == nullptr || b == nullptr) return 0.0f;
  return CVXCountry::GetDistance(a->GetNumber(), b->GetNumber());
}

// Whether two countries stand in one alliance (the first must be in one).
bool SameAlliance(const CVXCountry& country, const CVXCountry* other) {
  return other != nullptr && country.m_pAlliance != nullptr &&
         country.m_pAlliance->IsParticipant(other->GetCountryID());
}

}  // namespace

// ---- Power ----

float CAIAttackPlan::CalcEnemyPower() {
  return m_pTarget != nullptr ? static_cast<float>(GetEnemyPower(*m_pTarget) + 1) : 1.0f;
}

// Stores the result as well as returning it. UpdateRequest and CheckForModeChange read the stored
// value, so a change in the target's garrison reaches them only after this call.
float CAIAttackPlan::CalcWantedPower() {
  m_WantedPower = CalcEnemyPower();
  LogAI("%s plan #%d wants %.f power", m_Country.GetName(), static_cast<int>(GetID().number),
        static_cast<double>(m_WantedPower));
  return m_WantedPower;
}

// Adds the armies held by sub-agents to the plan's own. Sub-agents without an army list are
// skipped.
float CAIAttackPlan::CalcMyPower() {
  float power = CalcMyImmediatePower();
  for (auto it = m_SubAgents.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr)
      if (CVXUnitList* armies = it.Get()->GetArmyList())
        power += static_cast<float>(armies->GetTotalSize());
  m_MyPower = power;
  return m_MyPower;
}

float CAIAttackPlan::CalcMyImmediatePower() {
  CVXUnitList* units = GetUnitList();
  return units != nullptr ? static_cast<float>(units->GetTotalSize()) : 0.0f;
}

// ---- Where to gather ----

CProvince* CAIAttackPlan::CalcGatherProvince(CVXUnit* unit) {
  // Works in two steps: first pick a reference province, from the strongest and nearest army or
  // the capital, then pick the gather province close to both that reference and the target. The
  // lowest score wins in both steps.
  if (m_pTarget == nullptr) return nullptr;
  CProvince* reference = nullptr;
  int score = 0;
  if (unit != nullptr) {
    reference = unit->GetProvince();
    // The new unit starts from 9000 while held armies start from 10000, so a held army replaces it
    // as reference only with a lead of more than 1000 points in power and distance.
    score = static_cast<int>(std::trunc(9000.0f - unit->GetPower() / 10.0f) +
                             Distance(m_pTarget, reference));
  } else {
    reference = m_Country.GetCapitalProvince();
    score = 10000;
  }
  if (CVXUnitList* units = GetUnitList())
    for (CVXUnit* v : Snapshot(*units)) {
      // Ten points of power offset one unit of distance. With no new unit, an army of power 500 at
      // distance 40 scores 9950 + 40 = 9990, which beats the capital's 10000.
      const int s = static_cast<int>(std::trunc(10000.0f - v->GetPower() / 10.0f) +
                                     Distance(m_pTarget, v->GetProvince()));
      if (s < score) {
        reference = v->GetProvince();
        score = s;
      }
    }
  CVXOwnerArea* targetArea = m_pTarget->GetOwnerArea();
  CProvince* best = nullptr;
  int bestScore = 100000;
  for (int id = 0; id < 2608; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr) continue;
    CVXCountry* controller = p->GetController();
    // Only provinces controlled by this country or a member of its alliance can serve as the
    // gathering place.
    if (controller != &m_Country && !SameAlliance(m_Country, controller)) continue;
    float area = 10000.0f;
    CVXOwnerArea* here = p->GetOwnerArea();
    if (here != nullptr && here == targetArea)
      area = 4500.0f;
    else if (here != nullptr && targetArea != nullptr &&
             !here->GetNeighbors().Find(*targetArea).IsNone())
      area = 5000.0f;
    // The base is 6500 next to the target, 7000 in its area, 7500 in a neighbouring area and 12500
    // elsewhere. A province in the target's area therefore beats an adjacent one only if its two
    // distances together are over 500 shorter.
    const float base = p->IsAdjacent(m_pTarget->GetNumber()) ? 6500.0f : area + 2500.0f;
    const float s = base + Distance(reference, p) + Distance(m_pTarget, p);
    if (s < static_cast<float>(bestScore)) {
      best = p;
      // The kept score loses its fraction, so a later province must fall below the whole number;
      // near ties stay with the lower id.
      bestScore = static_cast<int>(s);
    }
  }
  if (best == nullptr) best = m_pTarget;
  LogAI("%s will attack %s (gathering in %s)", m_Country.GetName(), NameOf(m_pTarget),
        NameOf(best));
  return best;
}

CProvince* CAIAttackPlan::Destination() const {
  return m_Mode == 0 && m_pGatherProvince != nullptr ? m_pGatherProvince : m_pTarget;
}

// The two thresholds lie apart so that the mode doesn't flip on small losses. With a wanted power
// of 20, an attack falls back to gathering below 5, and gathering can turn into attack only above
// 15.
void CAIAttackPlan::CheckForModeChange() {
  if (m_pGatherProvince == nullptr) {
    // Without a gather province there is nowhere to assemble, so the plan attacks directly.
    m_Mode = 1;
    return;
  }
  if (m_Mode == 1) {
    if (0.25f * m_WantedPower > m_MyPower) {
      m_pGatherProvince = CalcGatherProvince(nullptr);
      m_Mode = 0;
    }
    return;
  }
  if (!(m_MyPower > 0.75f * m_WantedPower)) return;
  CVXUnitList* units = GetUnitList();
  if (units == nullptr) return;
  float gathered = 0.0f;
  bool all = true;
  for (CVXUnit* army : Snapshot(*units)) {
    const int at = army->GetLocation();
    // Armies already in the target count as gathered too.
    const bool there = (m_pTarget != nullptr && at == m_pTarget->GetNumber()) ||
                       at == m_pGatherProvince->GetNumber();
    if (there)
      gathered += army->GetPower();
    else
      all = false;
  }
  // Either every army has arrived, or those present exceed three quarters of the wanted power, so
  // one straggler can't hold up a strong force.
  if (all || gathered > 0.75f * m_WantedPower) m_Mode = 1;
}

// ---- Charging ----

bool CAIAttackPlan::CanCharge() {
  // While gathering, Charge only moves armies to the gather province, so their organisation
  // doesn't matter yet.
  if (m_Mode == 0) return true;
  CVXUnitList* units = GetUnitList();
  if (units == nullptr) return true;
  for (CVXUnit* unit : Snapshot(*units)) {
    if (!unit->isLandUnit()) continue;
    // One division below 98% of its default organisation holds back the whole attack. With a
    // default of 50, each needs at least 49.
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
      if (d.Get()->organisation < 0.98f * d.Get()->GetDefaultOrganisation()) return false;
  }
  return true;
}

void CAIAttackPlan::Charge() {
  m_Charging = true;
  LogAI("%s #%d (%s) engages in battle!", GetName(), static_cast<int>(GetID().number),
        m_Country.GetName());
  CProvince* destination = Destination();
  CVXUnitList* units = GetUnitList();
  if (destination == nullptr || units == nullptr) return;
  // Merging comes before the snapshot, so the loop works on the list as the merge leaves it.
  if (!units->IsEmpty()) MergeUnit(*units->Head().Get());
  for (CVXUnit* army : Snapshot(*units)) {
    if (army->IsMoving() || army->InCombat()) continue;
    const int at = army->GetLocation();
    if ((m_pTarget != nullptr && at == m_pTarget->GetNumber()) || at == destination->GetNumber())
      continue;
    const int result = ChargeUnit(*army, *destination, 0);
    // These two results hand the army back to the king. The loop runs over a snapshot because this
    // can change the unit list.
    if (result == 2 || result == 3) GiveUnit(*m_pKing, *army);
  }
}

// ---- Units ----

bool CAIAttackPlan::AssignUnit(CVXUnit& unit) {
  CVXUnitList* units = GetUnitList();
  float held = 0.0f;
  if (units != nullptr)
    for (CVXUnit* army : Snapshot(*units)) held += army->GetPower();
  // A unit stronger than all held armies together moves the gathering point, with itself as the
  // starting reference. This happens before Destination is read, so the unit is sent to the new
  // place.
  if (units == nullptr || units->IsEmpty() || unit.GetPower() > held)
    m_pGatherProvince = CalcGatherProvince(&unit);
  CProvince* destination = Destination();
  if (destination != nullptr && AcceptAndMove(unit, *destination, m_Charging ? 0 : 1)) return true;
  RejectUnit(unit);
  UpdateRequest();
  return false;
}

void CAIAttackPlan::DetachUnit(CVXUnit& unit) {
  if (CVXUnitList* units = GetUnitList()) units->Remove(&unit);
  // An ending plan must not ask for new armies while it gives up its old ones.
  if (m_Active && !m_Finished && !m_Canceled) {
    CalcMyPower();
    UpdateRequest();
  }
}

// ---- Tests ----

bool CAIAttackPlan::HasWon() {
  // A missing target counts as won, which lets the callers end the plan.
  if (m_pTarget == nullptr) return true;
  // An own province under foreign control isn't won even when no enemy unit stands there.
  if (m_pTarget->GetOwner() == &m_Country && m_pTarget->GetController() != &m_Country) return false;
  return !m_pTarget->HasEnemyUnits(GetCountryID()) || !m_Country.HaveAccess(*m_pTarget, false);
}

// Compares both sides of the battle in the target, counting only units in combat. A friendly land
// neighbour is required first.
bool CAIAttackPlan::CheckForRetreat() {
  if (m_pTarget == nullptr) return false;
  bool friendlySide = false;
  for (int n = 0; n < m_pTarget->GetNeighborCount() && !friendlySide; ++n) {
    CProvince* next = m_pTarget->GetNeighbor(n);
    if (next == nullptr || next->IsWater()) continue;
    CVXCountry* c = next->GetController();
    if (c == nullptr) continue;
    friendlySide = c == &m_Country || m_Country.m_pDiplomacy->AreWeAllied(c->GetCountryID()) ||
                   m_Country.m_pDiplomacy->HasAccessWith(c->GetCountryID());
  }
  if (!friendlySide) return false;
  struct SSide {
    float divisions = 0.0f, weak = 0.0f, power = 0.0f;
    void Add(CVXUnit& unit) {
      for (auto d = unit.Head(); !d.IsNone(); d = d.Next()) {
        const CDivision& division = *d.Get();
        divisions += 1.0f;
        const float o = division.organisation, lo = division.m_PendingOrgLoss;
        const float s = division.strength, ls = division.m_PendingStrengthLoss;
        // A division is weak if pending losses leave at most a quarter of its organisation, or its
        // strength is 15 or less. Organisation 40 with a pending loss of 30 leaves 10, which is
        // weak.
        if (o - lo <= 0.25f * o || s <= 15.0f) weak += 1.0f;
        power += (o - lo) * (s - ls) * 0.01f;
      }
    }
  } own, enemy;
  if (CVXUnitList* units = GetUnitList())
    for (CVXUnit* army : Snapshot(*units))
      if (army->InCombat()) own.Add(*army);
  for (CVXUnit* unit : Snapshot(m_pTarget->GetUnitList())) {
    const CVXCountry* owner = unit->GetCountry();
    if (unit->InCombat() && owner != nullptr && m_Country.AmIAtWarWith(owner->GetCountryID()))
      enemy.Add(*unit);
  }
  // Both sides need divisions in combat, since the counts are divisors below.
  if (!(own.divisions > 0.0f) || !(enemy.divisions > 0.0f)) return false;
  // With 3 of 4 own divisions weak against 1 of 4 enemy ones, 0.75 exceeds 0.25 + 0.33 and the
  // test holds.
  return own.weak / own.divisions > enemy.weak / enemy.divisions + 0.33f ||
         own.power / enemy.power < 0.5f;
}

// ---- Life ----

void CAIAttackPlan::Start() {
  CAIMilitaryPlan::Start();
  Subscribe(AI_NOTIFY_PEACE, true);
  Subscribe(AI_NOTIFY_BATTLE_RESULT, true);
  CalcWantedPower();
  CalcMyPower();
  // The request is the difference of the two powers, so both are calculated first.
  UpdateRequest();
  m_Mode = 0;
  m_pGatherProvince = CalcGatherProvince(nullptr);
  CAISubscriber::Tick(1, 0);
}

void CAIAttackPlan::Cleanup() {
  Unsubscribe(AI_NOTIFY_BATTLE_RESULT);
  Unsubscribe(AI_NOTIFY_PEACE);
  CAIAgent::Cleanup();
}

void CAIAttackPlan::NotifyTick(int) {
  if (!m_Active) return;
  CheckForModeChange();
  // While this holds, the tick ends before the win test, the request update and the charge.
  if (CheckForRetreat()) return;
  if (HasWon()) {
    if (!ContinueAdjacent()) Finish();
    return;
  }
  CalcWantedPower();
  CalcMyPower();
  UpdateRequest();
  if (!m_Charging && CanCharge()) Charge();
}

void CAIAttackPlan::NotifyPeace(CVXCountry& a, CVXCountry& b) {
  if ((&a == &m_Country || &b == &m_Country) && HasWon()) Finish();
}

void CAIAttackPlan::NotifyUnitMoved(CVXUnit& unit) {
  // Reacts only to a unit that has just left the target, and only if the target is now won.
  if (m_pTarget == nullptr || unit.previousProvince != m_pTarget->GetNumber() || !HasWon()) return;
  m_Charging = false;
  CProvince* here = unit.GetProvince();
  if (here == nullptr) {
    Finish();
    return;
  }
  if (MayHunt(*here)) {
    // The plan lives on with the unit's new province as its target, and Charge sends the armies
    // there at once.
    m_pTarget = here;
    Charge();
  } else if (!ContinueAdjacent()) {
    Finish();
  }
}

void CAIAttackPlan::NotifyUnitInCombat(CVXUnit& unit) {
  if (HasWon()) {
    if (!ContinueAdjacent()) Finish();
    return;
  }
  if (m_pTarget == nullptr || unit.GetLocation() != m_pTarget->GetNumber()) {
    // A unit fighting outside the target is no use to this plan, so it goes to the king and the
    // gap is requested again.
    GiveUnit(*m_pKing, unit);
    CalcMyPower();
    UpdateRequest();
  } else if (!m_Charging) {
    Charge();
  }
}

// ---- The land attack plan ----

CAILandAttackPlan* CAILandAttackPlan::Construct(CAIKing& king) {
  return new CAILandAttackPlan(king);
}

void CAILandAttackPlan::Evaluate(CProvince& province, CVXOwnerArea* area) {
  CAIMilitaryPlan::Evaluate(province, area);
  // HasWon looks at m_pTarget, not at the province passed in. A null area accepts provinces of all
  // areas.
  if (province.GetTerrain() == TERRAIN_OCEAN ||
      (area != nullptr && province.GetOwnerArea() != nullptr && province.GetOwnerArea() != area) ||
      HasWon()) {
    m_Value = -1.0f;
    return;
  }
  float v = GetFriendlyProvinceValue(province);
  if (province.GetOwner() == &m_Country && province.GetController() != &m_Country)
    v = v * 4.0f + 100.0f;
  // A friendly value of 12 gives 32, but 12 * 4 + 100 + 20 = 168 for an own province under foreign
  // control. Negative values are raised to 20.
  m_Value = v < 0.0f ? 20.0f : v + 20.0f;
}

void CAILandAttackPlan::Start() { CAIAttackPlan::Start(); }

void CAILandAttackPlan::Cleanup() { CAIAttackPlan::Cleanup(); }

void CAILandAttackPlan::NotifyTick(int value) {
  if (!m_Active) return;
  CalcMyPower();
  CheckForModeChange();
  // The next tick is set before the common body, which has early returns and doesn't schedule one.
  // The range is 1 to 5 when charging, otherwise 3 to 9.
  TickOnHour(m_Charging ? vxagentrand() % 5 + 1 : vxagentrand() % 7 + 3, 0);
  if (CanCharge()) Charge();
  CAIAttackPlan::NotifyTick(value);
}

void CAILandAttackPlan::NotifyProvinceControllerChanged(CVXCountry&, CProvince& province) {
  if (&province == m_pTarget && !m_Country.HaveAccess(province, false)) Cancel();
}

bool CAILandAttackPlan::AssignArmy(CVXLandUnit& army) {
  CalcMyPower();
  CalcWantedPower();
  // Refuses an army only if the plan already exceeds its wanted power and would pass 1.5 times
  // that. With 10 wanted and 11 held, an army of 5 is refused and one of 3 is taken.
  if (m_MyPower > 0.01f && m_MyPower + army.GetPower() > 1.5f * m_WantedPower &&
      m_MyPower > m_WantedPower) {
    RejectUnit(army);
    UpdateRequest();
    return false;
  }
  return AssignUnit(army);
}

void CAILandAttackPlan::DetachArmy(CVXLandUnit& army) { DetachUnit(army); }

bool CAILandAttackPlan::MayHunt(CProvince& province) {
  return !province.IsWater() && m_Country.HaveAccess(province, false) && vxagentrand() % 100 < 40;
}

void CAILandAttackPlan::RequestReplacement(CVXUnit& unit) {
  if (m_pTarget != nullptr)
    m_pKing->RequestArmy(*this, unit.GetPower() * m_PowerFactor1 * m_PowerFactor2, *m_pTarget,
                         LEADER_GENERAL);
}

void CAILandAttackPlan::UpdateRequest() {
  if (!m_Active) return;
  const float missing = m_WantedPower - m_MyPower;
  // A reference to the request slot, where a request already open is updated instead of a second
  // one being made.
  CAIRequest*& request = CurrentRequest(AI_ARMY);
  if (request != nullptr) {
    if (missing > 1.0f)
      static_cast<CAIValueRequest*>(request)->SetValue(missing);
    else
      request->SetFullfilled();
  } else if (missing > 0.0f && m_pTarget != nullptr) {
    m_pKing->RequestArmy(*this, missing, *m_pTarget, LEADER_GENERAL);
  }
  if (missing <= 0.0f) return;
  const int others = m_Country.GetUnits().GetSize() - m_Armies.GetSize();
  // Once the rejected units are at least as many as the country's units outside this plan, the
  // list is cleared so that they can be offered again. With 12 units and 4 held, that happens at 8
  // rejections.
  if (others <= GetRootPlan()->GetRejectedCount()) ClearRejectionList();
}
