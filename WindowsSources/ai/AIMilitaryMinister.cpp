// The military minister's considered plans, their start on the plan tick, the hand-out of armies
// and the reaction to plans that end.
#include "ai/AIMilitaryMinister.h"

#include "ai/AI.h"
#include "ai/AIAttackPlan.h"
#include "ai/AIKing.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Unit.h"

// Frees the plans that have not been started. A started plan has had its slot emptied by
// StartConsideredPlans and is not touched here. The loop over the candidates includes the spare
// third slot.
CAIMilitaryMinister::~CAIMilitaryMinister() {
  for (CAILandAttackPlan*& plan : m_Templates) {
    delete plan;
    plan = nullptr;
  }
  for (CAIMilitaryPlan*& plan : m_Considered) {
    delete plan;
    plan = nullptr;
  }
}

// The area has to be set first, because the base calculation and the later ticks work with it.
void CAIMilitaryMinister::Start(CVXOwnerArea& area) {
  m_pArea = &area;
  CalcPlanLimit();
  CalcBase();
  CAIAgent::Start();
  // Ticks carry a value that tells two chains apart: 1 clears the rejection list and renews
  // itself, 0 starts the considered plans and is armed by AddConsideration when needed.
  CAISubscriber::Tick(GetTickTime(10, 30), 1);
  Subscribe(AI_NOTIFY_PEACE, IsPlan());
  Subscribe(AI_NOTIFY_WAR, IsPlan());
  Subscribe(AI_NOTIFY_PROVINCE_OWNER_CHANGED, IsPlan());
}

void CAIMilitaryMinister::Cleanup() {
  Unsubscribe(AI_NOTIFY_PEACE);
  Unsubscribe(AI_NOTIFY_WAR);
  Unsubscribe(AI_NOTIFY_PROVINCE_OWNER_CHANGED);
  CAIAgent::Cleanup();
}

void CAIMilitaryMinister::NotifyTick(int value) {
  if (value == 1) {
    ClearRejectionList();
    CAISubscriber::Tick(GetTickTime(12, 16), 1);
    return;
  }
  if (value == 0) {
    // Reset before the plans start and even when there is no candidate; if it stayed set,
    // AddConsideration would not arm another plan tick.
    m_PlanTickPending = false;
    if (m_ConsideredCount > 0) StartConsideredPlans();
  }
}

void CAIMilitaryMinister::NotifyProvinceOwnerChanged(CVXCountry*, CProvince& province) {
  // Recalculates when the base itself changes hands or our country gains a province. The loss of
  // any other province leaves the base as it is.
  if (&province == m_pBaseProvince || province.GetOwner() == &m_Country) CalcBase();
}

void CAIMilitaryMinister::NotifyWar(CVXCountry& a, CVXCountry& b) {
  if ((&a == &m_Country || &b == &m_Country) && m_PlanLimit != 0) ConsiderAttack();
}

namespace {

// The ending plan's type and target, read before the agent's own handling lets it go.
struct SEnding {
  CAIPlanType type = static_cast<CAIPlanType>(0);
  CProvince* target = nullptr;
};

// An agent that is no plan gives type 0 and no target. The cast is made only after IsMilitaryPlan
// has confirmed the kind.
SEnding ReadEnding(CAIAgent& agent) {
  SEnding ending;
  if (!agent.IsPlan()) return ending;
  CAIPlan* plan = agent.GetPlan();
  ending.type = plan->GetPlanType();
  if (plan->IsMilitaryPlan()) ending.target = static_cast<CAIMilitaryPlan*>(plan)->GetTarget();
  return ending;
}

}  // namespace

// The base class may let the agent go, so type and target are read before it and the saved copy is
// used after it. The active flag is checked last, as the minister may have ended by then.
void CAIMilitaryMinister::NotifyAgentFinished(CAIAgent& agent) {
  const SEnding ending = ReadEnding(agent);
  CAIAgent::NotifyAgentFinished(agent);
  if (m_Active) NotifyPlanFinished(ending.type, ending.target);
}

void CAIMilitaryMinister::NotifyAgentCanceled(CAIAgent& agent) {
  const SEnding ending = ReadEnding(agent);
  CAIAgent::NotifyAgentCanceled(agent);
  if (m_Active) NotifyPlanCanceled(ending.type, ending.target);
}

// Reacts to enemy units that move within the minister's area. A threat below 0.1 is ignored, and a
// plan limit of 0 turns the reaction off.
void CAIMilitaryMinister::NotifyUnitMoved(CVXUnit& unit) {
  if (unit.agent == this || m_PlanLimit == 0) return;
  CProvince* here = unit.GetProvince();
  if (here == nullptr || m_pArea == nullptr || here->GetOwnerArea() != m_pArea) return;
  if (CheckThreat(*here) < 0.1f) return;
  const CVXCountry* owner = unit.GetCountry();
  if (owner != nullptr && m_Country.IsEnemy(owner->GetCountryID())) ConsiderAttack(*here);
}

// ---- Plans under consideration ----

namespace {

// The sub-agent's military plan, when it is one of the minister's own plans (no front, no
// garrison).
CAIMilitaryPlan* OwnMilitaryPlan(CAIAgent* agent) {
  if (agent == nullptr || !agent->IsPlan()) return nullptr;
  CAIPlan* plan = agent->GetPlan();
  if (!plan->IsMilitaryPlan() || plan->GetPlanType() == AI_PLAN_DEFEND) return nullptr;
  return static_cast<CAIMilitaryPlan*>(plan);
}

}  // namespace

// Running plans are searched before candidates, so a running one wins. Only the two regular slots
// are read: the third is filled just for a moment inside AddConsideration.
CAIMilitaryPlan* CAIMilitaryMinister::GetPlan(CProvince& province) {
  for (auto it = m_SubAgents.Head(); !it.IsNone(); it = it.Next())
    if (CAIMilitaryPlan* plan = OwnMilitaryPlan(it.Get()); plan && plan->GetTarget() == &province)
      return plan;
  for (int slot = 0; slot < kConsidered; ++slot) {
    CAIMilitaryPlan* plan = m_Considered[slot];
    if (plan != nullptr && plan->GetProvinceID() == province.GetNumber()) return plan;
  }
  return nullptr;
}

// Looks at running plans only; an invasion still under consideration is not found.
CAIMilitaryPlan* CAIMilitaryMinister::GetInvasionPlan(CProvince& province) {
  for (auto it = m_SubAgents.Head(); !it.IsNone(); it = it.Next()) {
    CAIAgent* agent = it.Get();
    if (agent == nullptr || !agent->IsPlan() || agent->GetPlan()->GetPlanType() != AI_PLAN_INVASION)
      continue;
    auto* plan = static_cast<CAIMilitaryPlan*>(agent->GetPlan());
    if (plan->GetTarget() == &province) return plan;
  }
  return nullptr;
}

CAIMilitaryPlan* CAIMilitaryMinister::GetWorstPlan() {
  CAIPlan* worst = nullptr;
  for (auto it = m_SubAgents.Head(); !it.IsNone(); it = it.Next()) {
    CAIAgent* agent = it.Get();
    if (agent == nullptr || !agent->IsPlan() || agent->GetPlan()->GetPlanType() == AI_PLAN_DEFEND)
      continue;
    if (worst == nullptr || agent->GetPlan()->GetValue() < worst->GetValue())
      worst = agent->GetPlan();
  }
  // The lowest value is sought among all plans except the defending ones. If it belongs to a plan
  // that is not military the result is null, and no other plan is named in its place.
  if (worst == nullptr || !worst->IsMilitaryPlan()) return nullptr;
  return static_cast<CAIMilitaryPlan*>(worst);
}

bool CAIMilitaryMinister::CancelPlan(CAIPlanType type, CProvince& province) {
  for (auto it = m_SubAgents.Head(); !it.IsNone(); it = it.Next()) {
    CAIAgent* agent = it.Get();
    if (agent == nullptr || !agent->IsPlan() || agent->GetPlan()->GetPlanType() != type ||
        !agent->GetPlan()->IsMilitaryPlan())
      continue;
    auto* plan = static_cast<CAIMilitaryPlan*>(agent->GetPlan());
    if (plan->GetProvinceID() != province.GetNumber()) continue;
    // Returns right after the cancellation, so the iterator is not used once the list may have
    // changed. The result is true for a matching plan even if it was already inactive.
    if (plan->IsActive()) plan->Cancel();
    return true;
  }
  return false;
}

CList<CProvince*>* CAIMilitaryMinister::GetProvinceList() {
  return m_pArea != nullptr ? &m_pArea->GetProvinces() : nullptr;
}

// Evaluates the template itself instead of a copy. If it is accepted, it becomes the candidate and
// a fresh plan takes its place; if it is refused, it stays as template for the next province. A
// value of 0 still passes, a negative one does not.
bool CAIMilitaryMinister::ConsiderPlan(AIConsiderType kind, CProvince& province) {
  if (GetPlan(province) != nullptr) return false;
  CAILandAttackPlan* candidate = m_Templates[kind];
  if (candidate == nullptr) return false;
  candidate->Evaluate(province, m_pArea);
  if (candidate->GetValue() < 0.0f) return false;
  if (!AddConsideration(candidate)) return false;
  // The candidate still exists here: an accepted plan sits in slot 0 or 1, and only the one pushed
  // into slot 2 is deleted.
  CAILandAttackPlan* fresh = candidate->Construct(*m_pKing);
  fresh->Create(*this);
  m_Templates[kind] = fresh;
  return true;
}

// Inserts by value, best first, using the spare slot for the overflow. With 5 and 3 held, a new 4
// moves the 3 to slot 2 and takes slot 1; the 3 is then deleted and the count stays 2. A plan
// equal to the last one is refused when both slots are full. On false the caller keeps the plan.
bool CAIMilitaryMinister::AddConsideration(CAIMilitaryPlan* plan) {
  int position = m_ConsideredCount;
  while (position > 0 && plan->GetValue() > m_Considered[position - 1]->GetValue()) {
    m_Considered[position] = m_Considered[position - 1];
    --position;
  }
  if (position >= kConsidered) {
    // Nothing moved: a refused plan is never better than the second candidate.
    return false;
  }
  m_Considered[position] = plan;
  if (m_Considered[kConsidered] != nullptr) {
    delete m_Considered[kConsidered];
    m_Considered[kConsidered] = nullptr;
  } else {
    ++m_ConsideredCount;
  }
  // One pending tick serves all candidates that arrive before it.
  if (!m_PlanTickPending) {
    m_PlanTickPending = true;
    CAISubscriber::Tick(1, 0);
  }
  return true;
}

void CAIMilitaryMinister::StartConsideredPlans() {
  if (m_Country.IsControlled()) return;
  // Chosen before any candidate starts, so a plan started below cannot be the one given up for it.
  CAIMilitaryPlan* worst = GetWorstPlan();
  for (int slot = 0; slot < kConsidered; ++slot) {
    CAIMilitaryPlan* plan = m_Considered[slot];
    if (plan == nullptr) continue;
    if (plan->GetPlanType() == AI_PLAN_INVASION && m_pKing->GetInvasionCount() >= 4) continue;
    // With a limit of 2, one running plan of value 3 and candidates 5 and 4, the 5 starts because
    // there is room and the 4 because it beats the 3. That makes three, the loop breaks, and the 3
    // is cancelled at the end. The break keeps the excess to one plan.
    const bool room = m_SubAgents.GetSize() < m_PlanLimit;
    const bool better = worst != nullptr && plan->GetValue() > worst->GetValue();
    if (room || better) {
      // The slot is emptied before the plan joins the agents, or the loop below would delete a
      // running plan.
      m_Considered[slot] = nullptr;
      AddAgent(*plan);
      plan->Start();
    }
    if (!room) break;
  }
  // Candidates that did not start are dropped, not kept for a later tick.
  for (CAIMilitaryPlan*& plan : m_Considered) {
    delete plan;
    plan = nullptr;
  }
  m_ConsideredCount = 0;
  if (m_SubAgents.GetSize() > m_PlanLimit && worst != nullptr) worst->Cancel();
}
