// The air plans that work at a base: the common life of an air plan (its base, its unit, the
// hourly checks, the distance to its base), resting, regrouping wings and paratroop drops.
#include "ai/AirPlan.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AirAiPlotMap.h"
#include "ai/AirCasts.h"
#include "ai/AirMarshal.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "politics/Building.h"
#include "session/Game.h"
#include "session/LocaleTime.h"

namespace {

// The map wraps east to west at this width.
constexpr int kWorldWidth = 29952;

const char* ProvinceName(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  return p ? p->GetName() : "";
}

// A new air unit of the country in the province, under a new id; null when none was made.
CVXAirUnit* NewAirUnit(CVXCountry& country, int province) {
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  country.CreateAir(id, province, NOID, "");
  return dynamic_cast<CVXAirUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

}  // namespace

// ---- The common plan ---------------------------------------------------------------------------

CAIAirPlan::~CAIAirPlan() {
  if (m_pAirBase != nullptr && m_pAirBase->m_Plans.Contains(this)) m_pAirBase->RemovePlan(this);
}

void CAIAirPlan::Start() {
  if (m_pAirBase != nullptr) m_pAirBase->AddPlan(this);
  TickOnHour(1, 0);
  CAIPlan::Start();
}

void CAIAirPlan::Cleanup() {
  if (m_pAirBase != nullptr) m_pAirBase->RemovePlan(this);
  // Handing a unit back takes it off the list: the units are read out first, in their order,
  // onto the stack for the few a plan holds.
  constexpr int kFew = 4;
  CVXUnit* few[kFew];
  std::vector<CVXUnit*> many;
  int count = 0;
  for (auto it = m_AirList.Head(); !it.IsNone(); it = it.Next(), ++count) {
    if (count < kFew) {
      few[count] = it.Get();
      continue;
    }
    if (count == kFew) many.assign(few, few + kFew);
    many.push_back(it.Get());
  }
  CVXUnit* const* const units = count <= kFew ? few : many.data();
  for (int n = 0; n < count; ++n) {
    auto* air = static_cast<CVXAirUnit*>(units[n]);
    // The plan goes once it has ended: the unit no longer names it.
    if (air->GetCurrentAirPlan() == this) air->SetCurrentAirPlan(nullptr);
    if (m_pParent != nullptr) m_pParent->AssignAir(*air);
  }
  CAIAgent::Cleanup();
}

bool CAIAirPlan::AssignAir(CVXAirUnit& unit) {
  AcceptUnit(unit);
  return true;
}

void CAIAirPlan::DetachAir(CVXAirUnit& unit) { m_AirList.Remove(&unit); }

void CAIAirPlan::SetOperationalParams(const CActualAirTaskForce& force, CAirBase* base) {
  m_TaskForce = force;
  m_pAirBase = base;
}

void CAIAirPlan::Refresh() { m_TaskForce = CActualAirTaskForce(m_TaskForce.GetUnit()); }

CAIAirMarshal* CAIAirPlan::GetAirMarshal() { return CAIAirMarshal::Of(GetCountryID()); }

int CAIAirPlan::GetNoOfDivs() {
  return m_AirList.IsEmpty() ? 0 : m_AirList.Head().Get()->GetSize();
}

int CAIAirPlan::BaseProvince() const { return m_pAirBase ? m_pAirBase->GetLocation() : 0; }

namespace {

float RangeBetween(const CAirBase* airBase, const CVXAirUnit* unit) {
  const CProvince* base = CProvince::GetProvince(airBase ? airBase->GetLocation() : 0);
  const CProvince* here = unit ? unit->GetProvince() : nullptr;
  if (base == nullptr || here == nullptr) return 0.0f;
  int dx = std::abs(base->GetUnitPoint().x - here->GetUnitPoint().x);
  if (dx > kWorldWidth / 2) dx = std::abs(kWorldWidth - dx);
  return static_cast<float>(dx + std::abs(base->GetUnitPoint().y - here->GetUnitPoint().y)) * 0.66f;
}

}  // namespace

float CAIAirPlan::GetRangeToAirbase() { return RangeBetween(m_pAirBase, m_TaskForce.GetUnit()); }

float CAIAirPlan::DistanceFactorAt(const CAirBase* base, const CVXAirUnit* unit) {
  return 10000.0f / (RangeBetween(base, unit) + 10000.0f);
}

float CAIAirPlan::DistanceFactor() { return DistanceFactorAt(m_pAirBase, m_TaskForce.GetUnit()); }

float CAIAirPlan::BaseFactorAt(const CAirBase* base) {
  const float used = base ? base->GetPlannedUtilization() : 0.0f;
  return used > 0.5f ? used : 0.5f;
}

float CAIAirPlan::BaseFactor() const { return BaseFactorAt(m_pAirBase); }

CVXAirUnit* CAIAirPlan::Unit() {
  return m_AirList.IsEmpty() ? m_TaskForce.GetUnit()
                             : static_cast<CVXAirUnit*>(m_AirList.Head().Get());
}

bool CAIAirPlan::BaseIsUnits() {
  CVXAirUnit* unit = Unit();
  return unit != nullptr && m_pAirBase != nullptr && unit->GetAirBase() == m_pAirBase;
}

bool CAIAirPlan::AtBase() { return BaseIsUnits() && Unit()->GetLocation() == BaseProvince(); }

void CAIAirPlan::Rebase(float share) {
  if (CVXAirUnit* unit = Unit())
    CMission::AssignMission(*unit, MISSION_REBASE, BaseProvince(), share, true, true, CDate{},
                            CDate{}, true);
}

bool CAIAirPlan::CommonStart(CVXAirUnit*& unit, bool handlePrepared) {
  if (m_AirList.IsEmpty()) {
    Cancel();
    return false;
  }
  unit = static_cast<CVXAirUnit*>(m_AirList.Head().Get());
  if (unit->bombardment != nullptr) {
    TickOnHour(1, 0);
    return false;
  }
  if (handlePrepared && unit->GetNewAirPlan() != nullptr) {
    Cancel();
    return false;
  }
  const CProvince* base = CProvince::GetProvince(BaseProvince());
  const CVXCountry* controller = base ? base->GetController() : nullptr;
  const CVXCountry* owner = unit->GetCountry();
  if (controller == nullptr || owner == nullptr ||
      (controller != owner && !owner->IsAllied(controller->GetCountryID()))) {
    Cancel();
    return false;
  }
  return true;
}

void CAIAirPlan::NotifyTick(int) {
  CVXAirUnit* unit = nullptr;
  const int tag = ProfileTag();
  // The tick's timing goes to the profile, under the unit's name, when the plan is one that is
  // measured; the unit is looked up for its name only then.
  std::optional<CAirAiProfile> scope;
  if (tag != 0) {
    // A plan's first measured tick takes the marshal's hint of the country's totals.
    if (m_ProfileHint.countryKey == nullptr && m_ProfileHint.unitKey == nullptr)
      if (const CAIAirMarshal* marshal = GetAirMarshal()) {
        const CAirAiProfile::SHint& shared = marshal->GetProfileHint();
        m_ProfileHint.countryKey = shared.countryKey;
        m_ProfileHint.country = shared.country;
        m_ProfileHint.generation = shared.generation;
      }
    const CVXAirUnit* named = m_TaskForce.GetUnit();
    scope.emplace(tag, named ? named->GetName() : "No unit", GetCountry().GetName(),
                  &m_ProfileHint);
  }
  if (CommonStart(unit, true)) {
    Step(*unit);
    if (!IsCanceled() && !IsFinished()) TickOnHour(1, 0);
  }
}

// ---- Idle ------------------------------------------------------------------------------------

void CAIIdlePlan::Start() {
  m_State = 0;
  CAIAirPlan::Start();
}

float CAIIdlePlan::GetValue() { return 0.1f / BaseFactor() * DistanceFactor(); }

void CAIIdlePlan::Step(CVXAirUnit&) {
  switch (m_State) {
    case 0:
      if (AtBase()) {
        m_State = 2;
      } else {
        Rebase(0.0f);
        m_State = 1;
      }
      break;
    case 1:
      if (AtBase()) m_State = 2;
      break;
    default: break;  // the unit rests
  }
}

void CAIIdlePlan::WriteToLog() {
  LogAI("Plan: %s\tAirbase: %s\tValue: %0.2f", GetName(), ProvinceName(BaseProvince()),
        static_cast<double>(GetValue()));
}

// ---- Reorganise --------------------------------------------------------------------------------

void CAIReorganizePlan::Start() {
  m_State = 0;
  CAIAirPlan::Start();
}

float CAIReorganizePlan::GetValue() {
  SBaseless terms;
  return ValueAt(m_pAirBase, terms);
}

namespace {

// The terms' first part, as the value reads it: the unit, and the primary unit of its first
// wing's task force (whose asking drops that task force's gone wings).
void ReadBaseless(const CActualAirTaskForce& force, CAIReorganizePlan::SBaseless& terms) {
  if (terms.read) return;
  terms.read = true;
  terms.unit = force.GetUnit();
  if (terms.unit == nullptr) {
    terms.zero = true;
    return;
  }
  if (terms.unit->IsEmpty()) return;
  CAirDivision* wing = AsAirWing(terms.unit->Head().Get());
  CDesiredAirTaskForce* desired = wing ? wing->GetDesiredTaskforce() : nullptr;
  if (desired == nullptr)
    terms.zero = true;
  else
    terms.primary = desired->GetPrimaryUnit();
}

}  // namespace

float CAIReorganizePlan::ValueAt(const CAirBase* base, SBaseless& terms) {
  ReadBaseless(m_TaskForce, terms);
  if (terms.zero) return 0.0f;
  if (terms.primary != nullptr && terms.primary->GetAirBase() != base) return 0.0f;
  if (!terms.gainKnown) {
    terms.gain = m_TaskForce.GetDesiredValue() - m_TaskForce.GetValue();
    terms.gainKnown = true;
  }
  return DistanceFactorAt(base, terms.unit) * terms.gain / BaseFactorAt(base) * 0.0001f;
}

bool CAIReorganizePlan::PassOverValue() {
  // As the value reads the terms; beyond them it reads the task force's kind, kept once it is
  // first worked out, and the hour's range, which nothing else of the plan reads in the hour.
  CVXAirUnit* unit = m_TaskForce.GetUnit();
  if (unit == nullptr) return true;
  if (unit->IsEmpty()) return m_TaskForce.KnowsType();
  CAirDivision* wing = AsAirWing(unit->Head().Get());
  CDesiredAirTaskForce* desired = wing ? wing->GetDesiredTaskforce() : nullptr;
  if (desired == nullptr) return true;
  // The kind known, the primary unit matters no more: only its asking's dropping of gone wings.
  if (m_TaskForce.KnowsType()) {
    desired->DropGoneWings();
    return true;
  }
  const CVXAirUnit* primary = desired->GetPrimaryUnit();
  return primary != nullptr && primary->GetAirBase() != m_pAirBase;
}

void CAIReorganizePlan::Step(CVXAirUnit& unit) {
  switch (m_State) {
    case 0:
      if (AtBase()) {
        SplitInUnitsOnLocation();
        m_State = 4;
      } else {
        Rebase(0.5f);
        m_State = 1;
      }
      break;
    case 1:
      if (AtBase()) {
        SplitInUnitsOnLocation();
        m_State = 4;
      }
      break;
    case 2:
      SplitInUnitsOnLocation();
      m_State = 4;
      break;
    case 4:
      if (CActualAirTaskForce(&unit).IsPartOfDesired()) {
        Cancel();
        break;
      }
      // The wings that are gone leave their task forces, as a look-up of the primary units drops
      // them.
      for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
        CAirDivision* wing = AsAirWing(it.Get());
        if (wing != nullptr && wing->GetDesiredTaskforce() != nullptr)
          wing->GetDesiredTaskforce()->DropGoneWings();
      }
      break;
    default: break;
  }
}

void CAIReorganizePlan::SplitInUnitsOnLocation() {
  CVXAirUnit* unit = Unit();
  if (unit == nullptr) return;
  CVXCountry& country = GetCountry();
  CList<CDivision*> wings;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) wings.AddTail(it.Get());
  // A unit of its own for a wing, with a regrouping plan prepared for it.
  auto sendOff = [&](CDivision* wing, CAirBase* base, bool rest) {
    CVXAirUnit* made = NewAirUnit(country, unit->GetLocation());
    if (made == nullptr) return;
    country.AddDivision(made, wing);
    auto* plan = new CAIReorganizePlan(*m_pKing);
    CAirBase* own = AsAirBase(made->GetAirBase());
    plan->SetOperationalParams(CActualAirTaskForce(made), base ? base : (own ? own : m_pAirBase));
    if (rest) plan->SetRestState();
    made->SetNewAirPlan(plan);
    if (m_pParent != nullptr) m_pParent->AssignAir(*made);
  };
  for (auto it = wings.Head(); !it.IsNone(); it = it.Next()) {
    CAirDivision* wing = AsAirWing(it.Get());
    CDesiredAirTaskForce* desired = wing ? wing->GetDesiredTaskforce() : nullptr;
    if (desired == nullptr) continue;
    CVXAirUnit* primary = desired->GetPrimaryUnit();
    if (primary == nullptr) {
      sendOff(wing, nullptr, true);
    } else if (primary == unit && country.CommandsUnit(unit)) {
      // The wing serves in its task force's unit already: the order would move nothing, and its
      // handling would only refresh the order of battle.
      if (CAIAirMarshal* marshal = CAIAirMarshal::Of(country.GetCountryID())) marshal->RefreshOob();
    } else if (primary->GetLocation() == unit->GetLocation()) {
      country.AddDivision(primary, wing);
    } else {
      CAirBase* base = AsAirBase(primary->GetAirBase());
      sendOff(wing, base ? base : m_pAirBase, false);
    }
  }
  if (unit->IsEmpty()) country.DemobilizeUnit(unit);
}

void CAIReorganizePlan::WriteToLog() {
  // The AI log takes nothing: the value is asked only where the asking changes something (the
  // task force's kind worked out and kept).
  if (PassOverValue()) return;
  LogAI("Plan: %s\tAirbase: %s\tValue: %0.2f", GetName(), ProvinceName(BaseProvince()),
        static_cast<double>(GetValue()));
}

// ---- Air assault -------------------------------------------------------------------------------

CAIAirAssultPlan::~CAIAirAssultPlan() {
  if (m_pWish != nullptr && m_pWish->GetPlan() == this) m_pWish->Unallocate();
}

float CAIAirAssultPlan::GetValue() {
  CVXAirUnit* unit = m_TaskForce.GetUnit();
  if (unit == nullptr) return 0.0f;
  if (unit->GetCarriedLandUnits(true) > 0 || m_pWish != nullptr) return 110000.0f;
  const CProvince* base = CProvince::GetProvince(BaseProvince());
  if (base == nullptr) return 0.0f;
  bool troops = false;
  for (auto it = base->GetUnitList().Head(); !it.IsNone() && !troops; it = it.Next()) {
    const CVXUnit* other = it.Get();
    troops = other->IsPureParatrooper() && other->GetCountry() == unit->GetCountry() &&
             other->GetSize() <= unit->GetAvailableCapacity();
  }
  CAIAirMarshal* marshal = GetAirMarshal();
  if (troops && marshal != nullptr && marshal->GetBestUnallocatedParadropWish() != nullptr)
    return 100000.0f;
  return 0.0f;
}

void CAIAirAssultPlan::Start() {
  m_State = 0;
  CDate scheduled = CVXGame::GetCurrentDate();
  scheduled.AddDays(3);
  CAIAirMarshal* marshal = GetAirMarshal();
  if (marshal != nullptr) {
    CParadropWish* wish = marshal->GetBestUnallocatedParadropWish();
    if (wish == nullptr) {
      // The drop the unit is already flying becomes the plan's wish.
      const CVXAirUnit* unit = m_TaskForce.GetUnit();
      const int target = unit ? unit->GetMission().target : 0;
      marshal->SetParadropWish(target, CVXGame::GetCurrentDate());
      wish = marshal->GetParadropWish(target);
      m_State = 4;
    }
    if (wish != nullptr) {
      wish->Allocate(this, scheduled);
      m_pWish = wish;
    }
  }
  CAIAirPlan::Start();
}

void CAIAirAssultPlan::Cleanup() {
  if (m_pWish != nullptr) m_pWish->Unallocate();
  CAIAirPlan::Cleanup();
}

void CAIAirAssultPlan::CancelDrop() {
  m_pWish = nullptr;
  if (Unit() == nullptr) return;
  Rebase(0.5f);
  m_State = 5;
}

void CAIAirAssultPlan::NotifyTick(int) {
  const CVXAirUnit* named = m_TaskForce.GetUnit();
  CAirAiProfile scope(ProfileTag(), named ? named->GetName() : "No unit", GetCountry().GetName(),
                      &m_ProfileHint);
  CVXAirUnit* unit = nullptr;
  if (!CommonStart(unit, false)) return;
  if (unit->GetNewAirPlan() != nullptr && m_State != 5) {
    if (m_pWish != nullptr) m_pWish->Unallocate();
    if (unit->GetCarriedLandUnits(true) == 0) {
      Cancel();
      return;
    }
    m_State = 5;
  }
  Step(*unit);
  if (!IsCanceled() && !IsFinished()) TickOnHour(1, 0);
}

void CAIAirAssultPlan::Step(CVXAirUnit& unit) {
  CVXCountry& country = GetCountry();
  switch (m_State) {
    case 0:
      Rebase(0.5f);
      m_State = 1;
      [[fallthrough]];
    case 1: {
      if (unit.GetLocation() != BaseProvince()) break;
      if (const CProvince* here = unit.GetProvince()) {
        CVXUnitList standing;
        for (auto it = here->GetUnitList().Head(); !it.IsNone(); it = it.Next())
          standing.AddTail(it.Get());
        for (auto it = standing.Head(); !it.IsNone(); it = it.Next()) {
          auto* army = dynamic_cast<CVXLandUnit*>(it.Get());
          if (army != nullptr && army->IsPureParatrooper() && unit.CanAddParatrooper(army))
            country.LoadParatrooper(&unit, army);
        }
      }
      if (m_pWish == nullptr) break;
      // The base nearest the drop, among the alliance's bases still in use.
      CAirBase* nearest = m_pAirBase;
      float best = 100000.0f;
      if (CAIAirMarshal* marshal = GetAirMarshal()) {
        CList<CAirBase*> bases;
        marshal->CollectBases(bases);
        for (auto it = bases.Head(); !it.IsNone(); it = it.Next()) {
          const float distance =
              CVXCountry::GetDistance(it.Get()->GetLocation(), m_pWish->GetDropProvinceId());
          if (distance < best) {
            best = distance;
            nearest = it.Get();
          }
        }
      }
      SetOperationalParams(m_TaskForce, nearest);
      Rebase(0.5f);
      m_State = unit.GetLocation() == BaseProvince() ? 3 : 2;
      break;
    }
    case 2:
      if (unit.GetLocation() == BaseProvince()) m_State = 3;
      break;
    case 3:
      if (m_pWish != nullptr && CVXGame::GetCurrentDate() >= m_pWish->GetWishedDropDate()) {
        CMission::AssignMission(unit, MISSION_AIRBORNE_ASSAULT, m_pWish->GetDropProvinceId(), 0.5f,
                                true, true, CDate{}, CDate{}, true);
        m_State = 4;
      }
      break;
    case 4:
      if (unit.GetCarriedLandUnits(true) == 0) {
        if (CAIAirMarshal* marshal = GetAirMarshal(); marshal && m_pWish)
          marshal->CancelParadropWish(m_pWish->GetDropProvinceId());
        Cancel();
      }
      break;
    case 5:
      if (unit.GetCarriedLandUnits(true) == 0) Cancel();
      break;
    default: break;
  }
}

void CAIAirAssultPlan::WriteToLog() {
  LogAI("Plan: %s\tAirbase: %s\tValue: %0.2f", GetName(), ProvinceName(BaseProvince()),
        static_cast<double>(GetValue()));
  if (m_pWish == nullptr) return;
  char wished[128], scheduled[128];
  ConvertToLocaleDate(wished, m_pWish->GetWishedDropDate());
  ConvertToLocaleDate(scheduled, m_pWish->GetScheduledDropDate());
  LogAI("Airdrop target: %s\tWished Date: %s\tScheduled Date: %s",
        ProvinceName(m_pWish->GetDropProvinceId()), wished, scheduled);
}
