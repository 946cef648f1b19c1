// The general of a land area: its start with an invasion template, the base province, the threat
// of a province, the hand-out of armies to the nearest plan and the considerations a change of
// hands or a revolt in its area starts.
#include "ai/AIGeneral.h"

#include <algorithm>
#include <vector>

#include "ai/AI.h"
#include "ai/AIInvasionPlan.h"
#include "ai/AIKing.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/LandUnit.h"

// Manages the armies and attack decisions of one land area. Start sets up the invasion template
// and the notifications; a change of control or a revolt in the area then leads to ConsiderPlan,
// and the end of a land attack leads to ConsiderAttack. AssignArmy offers an army to the
// sub-plans, nearest target first, and rejects it if none takes it. The scoring methods rate
// provinces as a base or by threat. Cleanup ends the subscriptions and frees the templates.
void CAIGeneral::Start(CVXLandArea& area) {
  auto* invasion = new CAIInvasionPlan(*m_pKing);
  invasion->Create(*this);
  m_Templates[AI_CONSIDER_INVASION] = invasion;
  CAIMilitaryMinister::Start(area);
  Subscribe(AI_NOTIFY_ARMY_MOVED, IsPlan());
  Subscribe(AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED, IsPlan());
  Subscribe(AI_NOTIFY_REVOLT, IsPlan());
}

void CAIGeneral::Cleanup() {
  Unsubscribe(AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED);
  Unsubscribe(AI_NOTIFY_ARMY_MOVED);
  Unsubscribe(AI_NOTIFY_REVOLT);
  // The general owns its templates. The loop variable refers to the array slot, so the slot itself
  // is cleared and keeps no dangling pointer.
  for (CAILandAttackPlan*& plan : m_Templates) {
    delete plan;
    plan = nullptr;
  }
  CAIMilitaryMinister::Cleanup();
}

CVXLandArea* CAIGeneral::GetLandArea() const {
  return m_pArea != nullptr ? m_pArea->GetLandArea() : nullptr;
}

void CAIGeneral::NotifyArmyMoved(CVXLandUnit& army) { CAIMilitaryMinister::NotifyUnitMoved(army); }

void CAIGeneral::NotifyProvinceControllerChanged(CVXCountry&, CProvince& province) {
  if (m_pArea != nullptr && province.GetOwnerArea() == m_pArea)
    ConsiderPlan(AI_CONSIDER_INVASION, province);
}

void CAIGeneral::NotifyRevoltOccurred(CProvince& province) {
  if (m_pArea != nullptr && province.GetOwnerArea() == m_pArea)
    ConsiderPlan(AI_CONSIDER_INVASION, province);
}

void CAIGeneral::NotifyPlanFinished(CAIPlanType type, CProvince* province) {
  // An attack on a province without an owner starts no new search. Cancelled plans follow the same
  // rule.
  if (type == AI_PLAN_LANDATTACK && province != nullptr && province->GetOwner() != nullptr)
    ConsiderAttack();
}

void CAIGeneral::NotifyPlanCanceled(CAIPlanType type, CProvince* province) {
  if (type == AI_PLAN_LANDATTACK && province != nullptr && province->GetOwner() != nullptr)
    ConsiderAttack();
}

// Leaves the base null if the country controls nothing in the area.
void CAIGeneral::CalcBase() {
  m_pBaseProvince = nullptr;
  if (m_pArea == nullptr) return;
  float best = 0.0f;
  for (auto it = m_pArea->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = it.Get();
    if (p == nullptr || p->GetController() != &m_Country) continue;
    // Fortress level 3 on a coastal border gives 6 - 4 - 10 = -8, so an unfortified inland
    // province with 0 is preferred.
    float score = 2.0f * p->GetLandFortressLevel();
    if (p->IsCoastal()) score -= 4.0f;
    if (p->IsBorder()) score -= 10.0f;
    // The first candidate is taken whatever its score, because scores can be negative while best
    // starts at 0. Ties keep the earlier province.
    if (m_pBaseProvince == nullptr || score > best) {
      m_pBaseProvince = p;
      best = score;
    }
  }
}

// Returns 0 for a province not owned, 2 for one touching water or a province this country doesn't
// own, and 3 for an interior one.
int CAIGeneral::GetProvinceType(CProvince& province) {
  if (province.GetOwner() != &m_Country) return 0;
  for (int n = 0; n < province.GetNeighborCount(); ++n) {
    CProvince* next = province.GetNeighbor(n);
    if (next == nullptr) continue;
    if (next->IsWater() || next->GetOwner() != &m_Country) return 2;
  }
  return 3;
}

float CAIGeneral::CheckCloseness(CProvince& province) {
  if (province.GetOwner() == &m_Country) return 1.0f;
  if (province.CanSupply(&m_Country)) return 0.9f;
  // Starting at 400 caps the distance: 100 gives 0.75, while 400 or more, or no area at all, gives
  // 0.
  float d = 400.0f;
  if (m_pArea != nullptr)
    for (auto it = m_pArea->GetProvinces().Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr)
        d = std::min(d, CVXCountry::GetDistance(province.GetNumber(), it.Get()->GetNumber()));
  return std::max(0.0f, 1.0f - d / 400.0f);
}

float CAIGeneral::CheckThreat(CProvince& province) {
  int enemy = 0, neutral = 0, friendly = 0;
  province.GetTroopStrength(m_Country, enemy, neutral, friendly);
  // Neutral troops weigh half as much as enemy ones. Enemy 5000 and neutral 4000 give 0.5 + 0.2 =
  // 0.7; in an own province the threat is 0.42 + 0.4 = 0.82.
  const float pressure =
      std::min(1.0f, static_cast<float>(enemy) / 10000.0f + static_cast<float>(neutral) / 20000.0f);
  return 0.6f * pressure + 0.4f * CheckCloseness(province);
}

bool CAIGeneral::AssignArmy(CVXLandUnit& army) {
  if (GiveToClosestPlan(army)) return true;
  RejectUnit(army);
  return false;
}

bool CAIGeneral::GiveToClosestPlan(CVXLandUnit& army) {
  struct SOffer {
    CAIAgent* plan;
    double distance;
  };
  // The hand-out looks at the first hundred plans only.
  constexpr size_t kMostPlans = 100;
  std::vector<SOffer> offers;
  CProvince* here = army.GetProvince();
  for (auto it = m_SubAgents.Head(); !it.IsNone() && offers.size() < kMostPlans; it = it.Next()) {
    CAIAgent* agent = it.Get();
    // Defence plans and plans that already rejected this army are passed over, and they don't
    // count towards the limit.
    if (agent == nullptr || !agent->IsPlan() || agent->GetPlan()->GetPlanType() == AI_PLAN_DEFEND ||
        agent->HasRejectedUnit(army))
      continue;
    CAIPlan* plan = agent->GetPlan();
    CProvince* target =
        plan->IsMilitaryPlan() ? static_cast<CAIMilitaryPlan*>(plan)->GetTarget() : nullptr;
    // Plans without a target keep distance 0 and so come first.
    double distance = 0.0;
    if (here != nullptr && target != nullptr) {
      const double dx = static_cast<double>(here->GetCenter().x) - target->GetCenter().x;
      const double dy = static_cast<double>(here->GetCenter().y) - target->GetCenter().y;
      // The squared distance gives the same order without a root.
      distance = dx * dx + dy * dy;
    }
    offers.push_back({agent, distance});
  }
  // A stable sort keeps plans at equal distance in their list order.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const SOffer& a, const SOffer& b) { return a.distance < b.distance; });
  // A plan that refuses passes the army on to the next nearest; the first to accept ends the
  // search.
  for (const SOffer& offer : offers)
    if (GiveUnit(*offer.plan, army)) return true;
  return false;
}
