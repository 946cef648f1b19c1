// The invasion plan: its value for a province, the power it wants, its gather port, the route by
// land or by sea, the win test and the checks of its tick.
#include "ai/AIInvasionPlan.h"

#include <algorithm>
#include <cmath>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/Front.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"

namespace {

const char* NameOf(const CProvince* province) { return province ? province->GetName() : ""; }

float Distance(const CProvince* a, const CProvince* b) {
  if (a == nullptr || b == nullptr) return 0.0f;
  return CVXCountry::GetDistance(a->GetNumber(), b->GetNumber());
}

// The transport capacity of the country's fleets.
int FleetCapacity(CVXCountry& country) {
  int capacity = 0;
  for (auto it = country.GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->isNavalUnit())
      capacity += static_cast<CVXNavalUnit*>(it.Get())->GetTPC();
  return capacity;
}

// Divisions of the units standing in the province whose owners are at war with the country.
int EnemyDivisions(CVXCountry& country, CProvince& province) {
  return EnemyPower(province.GetUnitList(), country);
}

int ProvincesControlledBy(const CVXCountry* country) {
  if (country == nullptr) return 0;
  return const_cast<CVXCountry*>(country)->GetControlledProvinces().GetSize();
}

bool AtWar(CVXCountry& a, const CVXCountry* b) {
  return b != nullptr && a.AmIAtWarWith(b->GetCountryID());
}

}  // namespace

CAILandAttackPlan* CAIInvasionPlan::Construct(CAIKing& king) { return new CAIInvasionPlan(king); }

// Sums weighted preferences into m_Value. A value of -1 means no invasion here; an accepted
// province gets at least 135. The area argument is not used.
void CAIInvasionPlan::Evaluate(CProvince& province, CVXOwnerArea*) {
  if (!province.IsCoastal() || province.GetController() == &m_Country || !province.HasBeach()) {
    m_Value = -1.0f;
    return;
  }
  CAIMilitaryPlan::Evaluate(province, nullptr);
  const CVXInvasionPrefs& prefs = m_Country.m_pPreferences->m_Invasion;
  float s = prefs.m_Base * 500.0f;
  // A weight of 1 gives k = 6 and adds 0 to 5; a weight of -1 gives -4, turned to 4, and adds 0 to
  // 3.
  int k = static_cast<int>(std::trunc(prefs.m_Random * 5.0f + 1.0f));
  if (k < 0) k = -k;
  // A weight that makes the range 0 adds nothing.
  if (k != 0) s += static_cast<float>(vxagentrand() % k);
  s = s - province.GetCoastalFortressLevel() * prefs.m_Coastal +
      (province.HasBeach() ? 1.0f : 0.0f) * 3.0f * prefs.m_Beach;
  s = s - 2.0f * Distance(&province, m_Country.GetCapitalProvince()) * prefs.m_Distance;
  // A province without controller has no pocket to count.
  if (province.GetController() != nullptr && ProvincesControlledBy(province.GetController()) <= 1)
    s += prefs.m_Pocket;
  if (province.IsIsland()) s += prefs.m_Island;
  int adjacent = 0;
  for (int n = 0; n < province.GetNeighborCount(); ++n) {
    CProvince* next = province.GetNeighbor(n);
    if (next != nullptr && next->IsLand()) adjacent += EnemyDivisions(m_Country, *next);
  }
  // Whole-number division comes before the weights: 7 enemy divisions in the province count as 3,
  // and 9 in the neighbouring land provinces count as 1, while 4 there cost nothing.
  s = s - static_cast<float>(EnemyDivisions(m_Country, province) / 2) * prefs.m_Enemy -
      static_cast<float>(adjacent / 5) * prefs.m_AdjacentEnemy;
  s += static_cast<float>(prefs.GetTargetVal(province.GetNumber()));
  if (s < 0.0f) {
    m_Value = -1.0f;
    return;
  }
  // A sum of 40 becomes 175, or 275 while the king has two fronts or fewer.
  m_Value = s + 135.0f;
  if (m_pKing->GetFrontList()->GetSize() <= 2) m_Value += 100.0f;
}

// Asks for one division more than the defenders and widens that with the size of the target's
// area. With 3 defenders, 4 enemy divisions next door and an area of 5 provinces, p goes 4, 8, 10;
// fleets with capacity 12 then cut it to 12 * 66 / 100 = 7.
float CAIInvasionPlan::CalcWantedPower() {
  int p = 1;
  if (m_pTarget != nullptr) {
    p = EnemyDivisions(m_Country, *m_pTarget) + 1;
    CVXOwnerArea* area = m_pTarget->GetOwnerArea();
    const int provinces = area != nullptr ? area->GetProvinces().GetSize() : 1;
    if (provinces > 1)
      for (int n = 0; n < m_pTarget->GetNeighborCount(); ++n) {
        CProvince* next = m_pTarget->GetNeighbor(n);
        if (next != nullptr && next->IsLand()) p += EnemyDivisions(m_Country, *next);
      }
    if (provinces > 3) p = std::max(p + 2, 6);
  }
  // The fleet limit comes before the floor: a country without transports gets 0 here and the next
  // line lifts it to 1, so the wanted power is never 0.
  p = std::min(p, FleetCapacity(m_Country) * 66 / 100);
  p = std::max(p, 1);
  m_WantedPower = static_cast<float>(p);
  LogAI("%s plan #%d wants %.f power", m_Country.GetName(), static_cast<int>(GetID().number),
        static_cast<double>(m_WantedPower));
  return m_WantedPower;
}

// First finds a reference province, that of the strongest and nearest among the unit and the
// plan's armies, then the port of the unit's own area with the least distance to reference and
// target. Without such a port the unit's own province is the answer.
CProvince* CAIInvasionPlan::CalcGatherProvince(CVXUnit* unit) {
  if (unit == nullptr) return m_pTarget;
  if (m_pTarget == nullptr) return nullptr;
  CProvince* reference = unit->GetProvince();
  // Lower is better, and the given unit starts 1000 points ahead of the plan's armies. At power 50
  // and distance 200 it has 9195; an army of power 100 at distance 100 has 10090 and does not
  // displace it.
  int score = static_cast<int>(std::trunc(9000.0f - unit->GetPower() / 10.0f) +
                               Distance(m_pTarget, reference));
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* v = it.Get();
    const int s = static_cast<int>(std::trunc(10000.0f - v->GetPower() / 10.0f) +
                                   Distance(m_pTarget, v->GetProvince()));
    if (s < score) {
      reference = v->GetProvince();
      score = s;
    }
  }
  CProvince* result = unit->GetProvince();
  CVXOwnerArea* area = result != nullptr ? result->GetOwnerArea() : nullptr;
  CVXOwnerArea* targetArea = m_pTarget->GetOwnerArea();
  if (area != nullptr) {
    int best = 100000;
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = it.Get();
      if (p == nullptr || !p->HasPort()) continue;
      // The area is the same for each port in the loop, so this term only sets how much a port
      // next to the target is favoured: by 500 points within the target's area, 1000 from a
      // neighbouring area, 6000 from elsewhere.
      float term = 10000.0f;
      if (area == targetArea)
        term = 4500.0f;
      else if (targetArea != nullptr && !area->GetNeighbors().Find(*targetArea).IsNone())
        term = 5000.0f;
      const float base = p->IsAdjacent(m_pTarget->GetNumber()) ? 6500.0f : term + 2500.0f;
      const float s = base + Distance(reference, p) + Distance(m_pTarget, p);
      if (s < static_cast<float>(best)) {
        best = static_cast<int>(s);
        result = p;
      }
    }
  }
  LogAI("%s will attack %s (gathering in %s)", m_Country.GetName(), NameOf(m_pTarget),
        NameOf(result));
  return result;
}

bool CAIInvasionPlan::AssignArmy(CVXLandUnit& army) {
  if (army.isRetreating) return false;
  if (m_pTarget != nullptr && army.GetLocation() == m_pTarget->GetNumber()) {
    AcceptUnit(army);
    return true;
  }
  // The port is chosen for the first army only, so the test for an empty plan has to come before
  // that army is accepted.
  if (m_Armies.IsEmpty() && m_SubAgents.IsEmpty()) m_pGatherProvince = CalcGatherProvince(&army);
  AcceptUnit(army);
  MergeArmy(army);
  CProvince* destination = m_pTarget;
  // In mode 0 an army goes to the gather port first; one that already stands there, or that comes
  // in another mode, is sent to the target.
  if (m_Mode == 0 && m_pGatherProvince != nullptr &&
      army.GetLocation() != m_pGatherProvince->GetNumber())
    destination = m_pGatherProvince;
  if (destination != nullptr) RouteOrShip(army, *destination);
  CProvince* here = army.GetProvince();
  LogAI("AIInvasion: %s -------> %s(%d)  (With Unit '%s'#%d in %s)", m_Country.GetName(),
        NameOf(m_pTarget), m_pTarget != nullptr ? m_pTarget->GetNumber() : 0, army.GetName(),
        static_cast<int>(army.GetID().number), NameOf(here));
  return true;
}

int CAIInvasionPlan::ChargeUnit(CVXUnit& unit, CProvince& target, int cut) {
  if (!unit.isLandUnit()) return CAIAgent::ChargeUnit(unit, target, cut);
  return RouteOrShip(static_cast<CVXLandUnit&>(unit), target);
}

// Returns 0 when the march was ordered, else what Transport returns. The sea is the way out both
// for an unsafe road and for a march that MoveUnit refuses.
int CAIInvasionPlan::RouteOrShip(CVXLandUnit& army, CProvince& destination) {
  CProvince* here = army.GetProvince();
  CVXOwnerArea* home = m_Country.GetHomeArea();
  // A destination in the home area, or an army standing in a bad attrition province, skips the
  // road check and tries to march at once.
  if (destination.GetOwnerArea() != home && here != nullptr &&
      !here->IsBadAttritionProv(&m_Country)) {
    CVXSafeLandPath path;
    bool unsafe = !path.Find(&army, *here, destination) || path.HasAttritionProvinces(&m_Country);
    for (auto it = path.Head(); !unsafe && !it.IsNone(); it = it.Next()) {
      CVXCountry* controller = (*it).GetController();
      // A province nobody controls on the way is no safe road.
      unsafe = controller == nullptr ||
               !(controller == &m_Country ||
                 m_Country.m_pDiplomacy->HasAccessWith(controller->GetCountryID()) ||
                 (m_Country.m_pAlliance != nullptr &&
                  m_Country.m_pAlliance->IsParticipant(controller->GetCountryID())));
    }
    if (unsafe) return Transport(army, destination);
  }
  const int moved = MoveUnit(army, destination, 0);
  if (moved != 0) return Transport(army, destination);
  return 0;
}

// A missing target, or one nobody controls, counts as won. Else the controller must be no enemy
// and the unit sizes in and around the target decide. With 6 friendly in the target and 2 enemies
// in an enemy-held neighbour the balance is 6 - 3 - 2 = 1: enough for an island, too little
// elsewhere.
bool CAIInvasionPlan::HasWon() {
  if (m_pTarget == nullptr) return true;
  CVXCountry* controller = m_pTarget->GetController();
  if (controller == nullptr) return true;
  if (AtWar(m_Country, controller)) return false;
  float balance = 0.0f;
  auto count = [&](CProvince& province) {
    for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      const float size = static_cast<float>(unit->GetTotalSize());
      balance += AtWar(m_Country, unit->GetCountry()) ? -size : size;
    }
  };
  count(*m_pTarget);
  for (int n = 0; n < m_pTarget->GetNeighborCount(); ++n) {
    CProvince* next = m_pTarget->GetNeighbor(n);
    if (next == nullptr || next->IsWater() || next->GetController() == nullptr) continue;
    if (AtWar(m_Country, next->GetController())) balance -= 3.0f;
    count(*next);
  }
  return balance > 2.0f || (m_pTarget->IsIsland() && balance > 0.0f);
}

// AddInvasion here and RemoveInvasion in Cleanup form a pair; one without the other would shift
// the king's count that NotifyTick holds against its limit.
void CAIInvasionPlan::Start() {
  CAILandAttackPlan::Start();
  m_pKing->AddInvasion();
  m_TransportCanceled = false;
}

void CAIInvasionPlan::Cleanup() {
  m_pKing->RemoveInvasion();
  CAILandAttackPlan::Cleanup();
}

void CAIInvasionPlan::Finish() {
  LogAI("INVASION: plans for %s have finished.", NameOf(m_pTarget));
  CAIMilitaryPlan::Finish();
}

void CAIInvasionPlan::Cancel() {
  LogAI("INVASION: plans for %s have cancelled.", NameOf(m_pTarget));
  CAIMilitaryPlan::Cancel();
}

// The loss of any sub-agent is only noted here; the plan cancels itself at its next tick while
// active.
void CAIInvasionPlan::NotifyAgentCanceled(CAIAgent& agent) {
  DestroySubAgent(agent);
  m_TransportCanceled = true;
}

// The order of the checks matters: a target already taken finishes the plan even when its
// transport was cancelled as well. The base tick runs only for a plan that passes them all.
void CAIInvasionPlan::NotifyTick(int value) {
  LogAI("INVASION-UPDATE: %s for %s has %.f power and wants %.f power.  (%d)", m_Country.GetName(),
        NameOf(m_pTarget), static_cast<double>(CalcMyPower()), static_cast<double>(m_WantedPower),
        m_SubAgents.GetSize());
  if (!m_Active) return;
  if (m_pTarget != nullptr && m_pTarget->GetController() == &m_Country) {
    Finish();
    return;
  }
  if (m_TransportCanceled) {
    Cancel();
    return;
  }
  if (FleetCapacity(m_Country) < m_Armies.GetWeight()) {
    Cancel();
    return;
  }
  if (!m_Country.m_pPreferences->m_Invasion.m_Ignore) {
    // One front in the home area is tolerated; a second cancels the plan.
    int homeFronts = 0;
    CVXOwnerArea* home = m_Country.GetHomeArea();
    for (auto it = m_pKing->GetFrontList()->Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && static_cast<CVXOwnerArea*>(it.Get()->GetLandArea()) == home &&
          home != nullptr)
        ++homeFronts;
    if (homeFronts > 1) {
      Cancel();
      return;
    }
  }
  // The count includes this plan, so four may run side by side; with five, the one that ticks
  // first cancels.
  if (m_pKing->GetInvasionCount() > 4) {
    Cancel();
    return;
  }
  CAILandAttackPlan::NotifyTick(value);
}
