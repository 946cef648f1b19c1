// The strategic head's seaborne invasions: the defence a target's area puts up, the worth of an
// island, the choice of a target on an enemy coast reachable from home, of the force and of the
// embarkation port, and the hand-over of the armies to the transport minister.
#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/Front.h"
#include "ai/Preferences.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/Rules.h"

namespace {

float Level(const CBuilding* building) { return building != nullptr ? building->GetSize() : 0.0f; }

// The transport ships of the fleets a minister holds.
int Capacity(CAIAgent* minister) {
  int capacity = 0;
  CVXUnitList* fleets = minister != nullptr ? minister->GetFleetList() : nullptr;
  if (fleets != nullptr)
    for (auto it = fleets->Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && it.Get()->isNavalUnit())
        capacity += static_cast<CVXNavalUnit*>(it.Get())->GetTPC();
  return capacity;
}

}  // namespace

float CAIKing::CalcInvasionDefenseVal(CVXLandUnit* unit, bool isTarget) {
  if (unit == nullptr) return 0.0f;
  float value = 0.0f;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* division = it.Get();
    if (division->locked) continue;
    float share = division->strength * 0.01f;
    if (division->type == DIV_GARRISON) share *= isTarget ? 0.5f : 0.0f;
    if (division->type == DIV_MILITIA) share *= 0.5f;
    value += share;
  }
  return value;
}

int CAIKing::CalcInvasionAreaDivNeed(CProvince& target) {
  CVXOwnerArea* area = target.GetOwnerArea();
  float total = 0.0f, core = 0.0f, reduction = 0.0f;
  auto defence = [&](CProvince& province, bool isTarget, bool enemiesOnly) {
    float sum = 0.0f;
    for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      if (unit == nullptr || !unit->isLandUnit()) continue;
      if (enemiesOnly &&
          (unit->GetCountry() == nullptr || !m_Country.IsEnemy(unit->GetCountry()->GetCountryID())))
        continue;
      sum += CalcInvasionDefenseVal(static_cast<CVXLandUnit*>(unit), isTarget);
    }
    return sum;
  };
  if (area != nullptr) {
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = it.Get();
      if (p == nullptr) continue;
      const float s = defence(*p, p == &target, true);
      if (p == &target) {
        total += 2.0f * s;
        core += 2.0f * s;
      } else if (target.IsMoveAdjacent(p->GetNumber())) {
        total += s;
        core += s;
      } else {
        total += s / 3.0f;
      }
    }
    CVXCountry* controller = target.GetController();
    for (auto it = area->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
      CVXOwnerArea* next = it.Get() != nullptr ? it.Get()->area : nullptr;
      if (next == nullptr || next->GetKind() != CVXOwnerArea::LAND) continue;
      CVXCountry* owner = next->GetOwner();
      const bool sideline =
          owner != nullptr && owner != &m_Country &&
          !(controller != nullptr && owner->AmIAtWarWith(controller->GetCountryID()));
      if (sideline) {
        if (!owner->AmIAtWarWith(GetCountryID())) continue;
        float sum = 0.0f;
        for (auto p = next->GetProvinces().Head(); !p.IsNone(); p = p.Next())
          if (p.Get() != nullptr) sum += defence(*p.Get(), false, false);
        total += sum / 6.0f;
        continue;
      }
      for (auto p = next->GetProvinces().Head(); !p.IsNone(); p = p.Next()) {
        CProvince* q = p.Get();
        if (q == nullptr) continue;
        bool touches = false;
        for (int n = 0; n < q->GetUsableNeighborCount() && !touches; ++n) {
          if (q->GetNeighborRecord(n).crossing == CROSSING_IMPASSABLE) continue;
          CProvince* inside = q->GetNeighbor(n);
          touches = inside != nullptr && inside->GetOwnerArea() == area;
        }
        if (!touches) continue;
        for (auto u = q->GetUnitList().Head(); !u.IsNone(); u = u.Next())
          if (u.Get() != nullptr && u.Get()->isLandUnit())
            reduction += 0.5f * static_cast<float>(u.Get()->GetTotalSize());
      }
    }
  }
  int result =
      std::max(static_cast<int>(lroundf(core)), static_cast<int>(lroundf(total - reduction)));
  if (total > 3.0f && result < 3) result = 3;
  return std::max(result, 1);
}

float CAIKing::CalcIslandValue(CProvince& province) {
  return 100.0f * static_cast<float>(province.GetVictoryPoints()) +
         10.0f * Level(province.GetNavalBase()) + 10.0f * Level(province.GetAirBase()) +
         20.0f * province.GetMaximumIC() + 10.0f * province.GetOutput(CProvince::OUT_OIL) +
         10.0f * province.GetOutput(CProvince::OUT_RARE) +
         2.0f * province.GetOutput(CProvince::OUT_METAL) +
         province.GetOutput(CProvince::OUT_ENERGY);
}

bool CAIKing::HasNavalAccess(CList<CProvince*>* from, CList<CProvince*>* to) {
  if (from == nullptr || to == nullptr) return false;
  for (auto t = to->Head(); !t.IsNone(); t = t.Next())
    for (auto f = from->Head(); !f.IsNone(); f = f.Next())
      if (t.Get() != nullptr && f.Get() != nullptr &&
          t.Get()->HasNavalAccessFrom(&m_Country, f.Get()->GetNumber()))
        return true;
  return false;
}

CVXNavalUnit* CAIKing::RequestAttackFleet(int) {
  // The admiral keeps the attack fleets; without one there is none to give.
  return nullptr;
}

void CAIKing::PlanInvasions() {
  const CVXInvasionPrefs& prefs = m_Country.m_pPreferences->m_Invasion;
  if (m_Country.IsControlled() || !prefs.m_Invasion) return;
  CVXOwnerArea* home = m_Country.GetHomeArea();
  bool homeFront = false;
  for (auto it = m_Fronts.Head(); !it.IsNone(); it = it.Next())
    homeFront = homeFront || (it.Get() != nullptr && home != nullptr &&
                              static_cast<CVXOwnerArea*>(it.Get()->GetLandArea()) == home);
  if (homeFront && !prefs.m_Ignore) return;
  const int capacity = Capacity(m_pTransportMinister);
  const int allowed = capacity < 1 ? 0 : capacity <= 10 ? 1 : 2;
  if (allowed == 0) return;
  // From here on the transport minister's records of its invasions and staging ports decide; they
  // come with its kind.
  ReportNotBuilt("CAITransportMinister::GetCurrentInvasions (the invasions under way)");
}
