// The air marshal: its hourly tick (order of battle, bases to leave, target tables, plans for the
// units it holds and better plans prepared for every unit in turn), the search for the best plan,
// the requests for cover and the paratroop-drop wishes.
#include "ai/AirMarshal.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <optional>
#include <span>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AirAiPlotMap.h"
#include "ai/AirCasts.h"
#include "ai/AirOob.h"
#include "ai/AirPlan.h"
#include "ai/AirTargetPlan.h"
#include "ai/Front.h"
#include "ai/Preferences.h"
#include "ai/TransportMinister.h"
#include "combat/Combat.h"
#include "core/CycleCounter.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "country/CountryEnemies.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "politics/Alliance.h"
#include "politics/Building.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

constexpr int kFirstSeaArea = 442;
constexpr int kIdlePlan = 68;
constexpr int kReorganizePlan = 70;
constexpr int kPortStrikePlan = 79;
// The plans of the idle search, in the order it tries them.
constexpr int kIdleKindTypes[] = {kIdlePlan, 70, 81};
static_assert(std::size(kIdleKindTypes) == CAIAirMarshal::IDLE_KINDS);
static_assert(PROVINCE_PLAN_KINDS + CAIAirMarshal::IDLE_KINDS <= CAIAirMarshal::CANDIDATES);

// The marshal of each computer-run country, while it runs.
CAIAirMarshal* gMarshals[COUNTRY_COUNT] = {};

int Days(const CDate& d) { return d.year * 360 + d.month * 30 + d.day; }

const char* ProvinceName(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  return p ? p->GetName() : "";
}

template <class T>
void DeleteAll(CList<T*>& list) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  list.RemoveAll();
}

void AddRequest(CList<CAirTargetRequest*>& list, int province, const CDate& start, const CDate& end,
                float factor, float bonus) {
  list.AddTail(new CAirTargetRequest{province, start, end, factor, bonus});
  if (list.GetSize() > CAIAirMarshal::MAX_REQUESTS) {
    CAirTargetRequest* oldest = list.Head().Get();
    list.Remove(list.Head());
    delete oldest;
  }
}

// Requests that have ended go; those under way apply, factor first, then bonus.
void ApplyRequests(CList<CAirTargetRequest*>& list, CAIAirMarshal::SModifier* table,
                   std::vector<int>& marked) {
  const int today = Days(CVXGame::GetCurrentDate());
  list.Lock();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CAirTargetRequest* request = it.Get();
    if (Days(request->end) < today) {
      list.Remove(it);
      delete request;
      continue;
    }
    if (Days(request->start) > today) continue;
    if (request->province < 0 || request->province >= CAIAirMarshal::PROVINCES) continue;
    table[request->province].factor *= request->factor;
    table[request->province].bonus += request->bonus;
    marked.push_back(request->province);
  }
  list.Unlock();
}

// An enemy land unit next door marching on the base, or an enemy fleet lying off it with troops
// aboard that head for it.
bool Threatens(const CProvince& neighbour, const CProvince& base, const CVXCountry& country) {
  const bool water =
      neighbour.GetTerrain() == TERRAIN_OCEAN || neighbour.GetTerrain() == TERRAIN_RIVER;
  if (water && neighbour.GetArea() < kFirstSeaArea) return false;
  for (auto it = neighbour.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    const CVXCountry* owner = unit->GetCountry();
    if (owner == nullptr || !country.IsEnemy(owner->GetCountryID())) continue;
    if (!water) {
      if (unit->isLandUnit() && unit->IsMoving() && unit->GetNextProv() == base.GetNumber())
        return true;
      continue;
    }
    auto* fleet = dynamic_cast<CVXNavalUnit*>(unit);
    if (fleet == nullptr || fleet->IsMoving()) continue;
    for (auto a = fleet->carriedLand.Head(); !a.IsNone(); a = a.Next())
      if (a.Get()->IsMoving() && a.Get()->GetNextProv() == base.GetNumber()) return true;
  }
  return false;
}

// A target's province and plot fetched into the cache two targets ahead of the one valued:
// targets lie apart in memory and are cold by the time a unit's search comes. A hint only: it
// reads nothing.
void PrefetchTarget(const CProvince* target, int id, const CAirAiPlotMap* plots) {
  const char* province = reinterpret_cast<const char*>(target);
  if (province != nullptr)
    for (size_t at = 0; at < sizeof(CProvince); at += 64) __builtin_prefetch(province + at);
  if (const CAirAiProvincePlot* plot = plots ? plots->GetPlot(id) : nullptr) {
    const char* bytes = reinterpret_cast<const char*>(plot);
    for (size_t at = 0; at < sizeof(CAirAiProvincePlot); at += 64) __builtin_prefetch(bytes + at);
  }
}

// Only the lines of a quiet target that the tests read without valuing it: the province's last
// ones, where its controller and port lie.
void PrefetchTested(const CProvince* target) {
  const char* province = reinterpret_cast<const char*>(target);
  if (province == nullptr) return;
  const char* end = province + sizeof(CProvince);
  __builtin_prefetch(end - 128);
  __builtin_prefetch(end - 64);
  __builtin_prefetch(end - 1);
}

// The next target's port, whose province came into the cache a target ago: the port strike asks
// whether ships lie there.
void PrefetchPort(const CProvince* province) {
  if (province != nullptr)
    if (const CVXPort* port = province->GetPort()) {
      // Its list and the countries of its ships.
      for (size_t at = 0; at < sizeof(CVXPort); at += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(port) + at);
    }
}

bool MarkedBase(const CVXAirUnit& unit) {
  const CAirBase* base = AsAirBase(unit.GetAirBase());
  return base != nullptr && base->m_bEvacuate != 0;
}

}  // namespace

// ---- Wishes ------------------------------------------------------------------------------------

CParadropWish::~CParadropWish() {
  if (CAIAirAssultPlan* plan = m_pPlan) {
    m_pPlan = nullptr;
    plan->CancelDrop();
  }
}

// ---- The marshal -------------------------------------------------------------------------------

const CAIAirMarshal::SModifier CAIAirMarshal::kNeutral{};

CAIAirMarshal::CAIAirMarshal(CAIKing& king) : CAIMinister(king) {}

CAIAirMarshal::~CAIAirMarshal() {
  const int id = GetCountryID();
  if (id >= 0 && id < COUNTRY_COUNT && gMarshals[id] == this) gMarshals[id] = nullptr;
  delete m_pOob;
  DeleteAll(m_Wishes);
  DeleteAll(m_NavalStrikeRequests);
  DeleteAll(m_AirSuperiorityRequests);
  DeleteCandidates();
}

CAIAirMarshal* CAIAirMarshal::Of(int country) {
  return country >= 0 && country < COUNTRY_COUNT ? gMarshals[country] : nullptr;
}

CAIAirMarshal* CAIAirMarshal::Of(const CVXUnit& unit) {
  const CVXCountry* owner = unit.GetCountry();
  return owner ? Of(owner->GetCountryID()) : nullptr;
}

CAIAirMarshal* CAIAirMarshal::CreateFor(CAIKing& king) {
  auto* marshal = new CAIAirMarshal(king);
  marshal->Create(king);
  king.AddAgent(*marshal);
  marshal->Start();
  return marshal;
}

void CAIAirMarshal::Start() {
  const int id = GetCountryID();
  if (id >= 0 && id < COUNTRY_COUNT) gMarshals[id] = this;
  delete m_pOob;
  m_pOob = new CAirOob(&GetCountry());
  m_pOob->Init(&GetCountry());
  CAIAgent::Start();
  TickOnHour(1, 0);
}

void CAIAirMarshal::Cleanup() {
  delete m_pOob;
  m_pOob = nullptr;
  for (auto it = m_Wishes.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Wishes.RemoveAll();
  DeleteAll(m_NavalStrikeRequests);
  DeleteAll(m_AirSuperiorityRequests);
  DeleteCandidates();
  const int id = GetCountryID();
  if (id >= 0 && id < COUNTRY_COUNT && gMarshals[id] == this) gMarshals[id] = nullptr;
  CAIAgent::Cleanup();
}

bool CAIAirMarshal::AssignAir(CVXAirUnit& unit) {
  AcceptUnit(unit);
  return true;
}

void CAIAirMarshal::DetachAir(CVXAirUnit& unit) { m_AirList.Remove(&unit); }

void CAIAirMarshal::RefreshOob() {
  if (m_pOob == nullptr) m_pOob = new CAirOob(&GetCountry());
  m_pOob->Refresh(&GetCountry());
}

void CAIAirMarshal::RefreshOob(int wings) {
  if (m_pOob == nullptr) m_pOob = new CAirOob(&GetCountry());
  m_pOob->Refresh(&GetCountry(), wings);
}

CAirTaskForceType* CAIAirMarshal::DetermineType(CVXAirUnit* unit) {
  return m_pOob ? m_pOob->DetermineType(unit) : nullptr;
}

bool CAIAirMarshal::HasBombRequest(int province) const {
  const int slot = Slot(province);
  return m_Targeted.test(static_cast<size_t>(slot)) && m_BombRequest[slot] != 0;
}

void CAIAirMarshal::NotifyTick(int) {
  CVXAI& country = GetCountry();
  CAirAiProfile scope(268, "No unit", country.GetName(), &m_ProfileHint);
  if (isSuperDebug) superdebug(" tick for 'airmarshal' in %s.\n", country.GetName());
  // Military control lies with a country that is not computer-run: the marshal falls silent.
  if (country.IsControlled()) return;
  CCycleCounter counter;
  counter.Start();
  // One walk over the units counts the wings for the order of battle, finds the air units the
  // king holds and those with wings to reconsider: neither the refresh nor the marking of bases
  // changes the units or their agents, and planning makes or ends no unit or wing.
  int wings = 0;
  m_Held.clear();
  m_Reconsidered.clear();
  for (const void* line : m_WalkLines) __builtin_prefetch(line);
  m_WalkLines.clear();
  for (auto it = country.GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    it.PrefetchNext();
    CVXUnit* unit = it.Get();
    m_WalkLines.push_back(it.GetNode());
    m_WalkLines.push_back(unit);
    if (!unit->isAirUnit()) continue;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
      if (AsAirWing(d.Get()) != nullptr) ++wings;
    if (!unit->IsEmpty()) m_Reconsidered.push_back(static_cast<CVXAirUnit*>(unit));
    if (unit->agent != nullptr && unit->agent->IsKing())
      m_Held.push_back(static_cast<CVXAirUnit*>(unit));
  }
  m_WalkEpoch = CVXDynamicObject::GetRegistryEpoch();
  m_WalkUnits = country.GetUnits().GetSize();
  RefreshOob(wings);
  if (m_FirstTick) {
    m_FirstTick = 0;
    TickOnHour(1, 0);
    return;
  }
  MarkAirbasesToEvacuate();
  TakeOverUnits(m_Held);
  PlanUnits();
  ReconsiderUnits();
  LogAI("AirMarshal::NotifyTick for %s used %d ticks.", country.GetName(),
        static_cast<int>(counter.Stop()));
  TickOnHour(1, 0);
}

void CAIAirMarshal::TakeOverUnits(const std::vector<CVXAirUnit*>& held) {
  for (CVXAirUnit* unit : held) AssignAir(*unit);
}

void CAIAirMarshal::PlanUnits() {
  m_AirList.Lock();
  RefreshTargets();
  for (auto it = m_AirList.Head(); !it.IsNone(); it = it.Next()) {
    auto* unit = static_cast<CVXAirUnit*>(it.Get());
    if (unit->IsEmpty() || unit->bombardment != nullptr || unit->agent != this) continue;
    CActualAirTaskForce force(unit);
    const int number = static_cast<int>(unit->GetID().number);
    CAIAirPlan* plan = unit->GetNewAirPlan();
    if (plan != nullptr) {
      LogAI("AirMarshal sets a precalculated optimal plan for (%d:%s):", number, unit->GetName());
      plan->WriteToLog();
    } else if ((plan = CreateBestPlan(&force)) != nullptr) {
      LogAI("AirMarshal sets a new optimal plan for (%d:%s):", number, unit->GetName());
      plan->WriteToLog();
    } else {
      LogAI("AirMarshal UNABLE TO DEPLOY (%d:%s):", number, unit->GetName());
      continue;
    }
    plan->Create(*this);
    plan->Start();
    AddAgent(*plan);
    plan->AssignAir(*unit);
    unit->SetNewAirPlan(nullptr);
    unit->SetCurrentAirPlan(plan);
  }
  m_AirList.Unlock();
}

void CAIAirMarshal::ReconsiderUnits() {
  const CDate& now = CVXGame::GetCurrentDate();
  const auto hours = static_cast<uint32_t>(now.year) * 8640u +
                     static_cast<uint32_t>(now.month) * 720u +
                     static_cast<uint32_t>(now.day) * 24u + static_cast<uint32_t>(now.hour);
  // The air units with wings as they stand now: those of the tick's walk while no unit or wing
  // came or went since (the registry's epoch and the list's size tell), else gathered again.
  std::vector<CVXAirUnit*>& units = m_Reconsidered;
  if (m_WalkEpoch != CVXDynamicObject::GetRegistryEpoch() ||
      m_WalkUnits != GetCountry().GetUnits().GetSize()) {
    units.clear();
    for (auto it = GetCountry().GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      it.PrefetchNext();
      if (it.Get()->isAirUnit() && !it.Get()->IsEmpty())
        units.push_back(static_cast<CVXAirUnit*>(it.Get()));
    }
  }
  bool refreshed = false;
  for (CVXAirUnit* unit : units) {
    CAIAirPlan* current = unit->GetCurrentAirPlan();
    const uint32_t number = unit->GetID().number;
    uint32_t period = 168;
    if (current != nullptr) {
      const int kind = static_cast<int>(current->GetPlanType());
      const bool idle = kind == kIdlePlan;
      period = idle ? 8 : 168;
      // An idle plan's value draws nothing and changes nothing and only chooses between 8 and 24
      // hours: a unit due after neither this hour, and not leaving its base, is passed unasked.
      if (idle && (hours + number) % 8 != 0 && !MarkedBase(*unit)) continue;
      // A regrouping plan's value draws nothing and chooses between 24 and 168 hours, both whole
      // days: a unit due after neither is passed once what the asking changes is done.
      if (kind == kReorganizePlan && (hours + number) % 24 != 0 && !MarkedBase(*unit) &&
          static_cast<CAIReorganizePlan*>(current)->PassOverValue())
        continue;
      // A plan against a province, due after neither 24 nor 168 hours, is passed over once what
      // asking its value changes is done: the value chooses only between the two.
      if (IsProvincePlanType(kind) && (hours + number) % 24 != 0 && !MarkedBase(*unit) &&
          static_cast<CAIAirProvinceTargetPlan*>(current)->PassOverValue())
        continue;
      if (current->GetValue() < 10.0f) period = 24;
    }
    const bool evacuating = MarkedBase(*unit);
    if (evacuating) {
      LogAI("Evacuating airunit (%d:%s) from (%d:%s):", static_cast<int>(number), unit->GetName(),
            unit->GetBase(), ProvinceName(unit->GetBase()));
    } else if ((hours + number) % period != 0) {
      continue;
    }
    if (unit->bombardment != nullptr) continue;
    // The fronts', the transport minister's and the admiral's requests change only in their own
    // ticks, and the day is the tick's: one refresh serves every unit of the tick.
    if (!refreshed) {
      RefreshTargets();
      refreshed = true;
    }
    CActualAirTaskForce force(unit);
    if (evacuating && current != nullptr && current->GetPlanType() == kIdlePlan &&
        current->GetAirbase() != nullptr && current->GetAirbase()->m_bEvacuate == 0)
      continue;  // the idle plan already leads elsewhere
    CAIAirPlan* plan = CreateBestPlan(&force);
    if (plan == nullptr) {
      LogAI("AirMarshal UNABLE TO DEPLOY (%d:%s):", static_cast<int>(number), unit->GetName());
      continue;
    }
    const float bar = (current ? current->GetValue() : 0.0f) + 1.0f;
    if (plan->GetValue() > bar) {
      delete unit->GetNewAirPlan();
      // The unit's name is likely the same when the new plan ticks.
      if (current != nullptr) plan->SetProfileHint(current->GetProfileHint());
      unit->SetNewAirPlan(plan);
      LogAI("AirMarshal sets a new optimal plan for (%d:%s):", static_cast<int>(number),
            unit->GetName());
      plan->WriteToLog();
    } else {
      Recycle(plan);
    }
  }
}

// ---- Plans -------------------------------------------------------------------------------------

void CAIAirMarshal::CollectBases(CList<CAirBase*>& bases) {
  std::vector<CAirBase*> found;
  CollectBases(found);
  for (CAirBase* base : found) bases.AddTail(base);
}

void CAIAirMarshal::CollectBases(std::vector<CAirBase*>& bases) {
  bases.clear();
  CVXCountry& country = GetCountry();
  const CList<int>* refused =
      country.m_pPreferences ? &country.m_pPreferences->m_NoExpForcesTo : nullptr;
  const auto collect = [&](int id) {
    CVXCountry* member = CVXCountry::Get(id);
    if (member == nullptr || (refused != nullptr && refused->Contains(id))) return;
    for (auto b = member->GetAirbases().Head(); !b.IsNone(); b = b.Next()) {
      CAirBase* base = AsAirBase(b.Get());
      if (base != nullptr && base->m_bEvacuate == 0) bases.push_back(base);
    }
  };
  // The members in the alliance's order, read from its own list: nothing here changes it.
  if (country.m_pAlliance != nullptr)
    for (auto it = country.m_pAlliance->Participants().Head(); !it.IsNone(); it = it.Next())
      collect(it.Get());
  else
    collect(country.GetCountryID());
}

void CAIAirMarshal::DeleteCandidates() {
  for (CAIAirPlan*& candidate : m_pCandidates) {
    delete candidate;
    candidate = nullptr;
  }
}

void CAIAirMarshal::Recycle(CAIAirPlan* plan) {
  if (plan == nullptr) return;
  const int type = static_cast<int>(plan->GetPlanType());
  int slot = -1;
  for (int kind = 0; kind < PROVINCE_PLAN_KINDS && slot < 0; ++kind)
    if (ProvincePlanType(kind) == type) slot = kind;
  for (int n = 0; n < IDLE_KINDS && slot < 0; ++n)
    if (kIdleKindTypes[n] == type) slot = PROVINCE_PLAN_KINDS + n;
  // Only a plan of the kind its place holds, as the searches made it, goes back.
  if (slot < 0 || m_pCandidates[slot] != nullptr || plan->GetKing() != m_pKing) {
    delete plan;
    return;
  }
  plan->SetOperationalParams(CActualAirTaskForce(), nullptr);
  m_pCandidates[slot] = plan;
}

CAIAirPlan* CAIAirMarshal::CreateBestPlan(CActualAirTaskForce* force) {
  CVXAirUnit* unit = force ? force->GetUnit() : nullptr;
  // Both searches use the same bases: nothing they do changes which.
  CollectBases(m_Bases);
  CAIAirPlan* province =
      unit != nullptr && !unit->IsEmpty() ? CreateBestProvincePlan(force, m_Bases) : nullptr;
  // The idle search's winner is worth what the search found: its value draws nothing and reads
  // only what nothing since has changed.
  float idleValue = 0.0f;
  CAIAirPlan* idle = CreateBestIdlePlan(force, m_Bases, &idleValue);
  if (province == nullptr) return idle;
  if (idle == nullptr) return province;
  if (province->GetValue() > idleValue) {
    Recycle(idle);
    return province;
  }
  Recycle(province);
  return idle;
}

CAIAirPlan* CAIAirMarshal::CreateBestIdlePlan(CActualAirTaskForce* force) {
  std::vector<CAirBase*> bases;
  CollectBases(bases);
  return CreateBestIdlePlan(force, bases);
}

CAIAirPlan* CAIAirMarshal::CreateBestIdlePlan(CActualAirTaskForce* force, float& value) {
  std::vector<CAirBase*> bases;
  CollectBases(bases);
  return CreateBestIdlePlan(force, bases, &value);
}

CAIAirPlan* CAIAirMarshal::CreateBestIdlePlan(CActualAirTaskForce* force,
                                              const std::vector<CAirBase*>& bases, float* value) {
  CAirAiProfile scope(788, "No unit", GetCountry().GetName(), &m_ProfileHint);
  // The idle, regrouping and drop plans, those the unit's task-force kind allows.
  CAIAirPlan** pool = m_pCandidates + PROVINCE_PLAN_KINDS;
  const CAirTaskForceType* type = force->GetType();
  CAIAirPlan* asked[IDLE_KINDS] = {};
  for (int n = 0; n < IDLE_KINDS; ++n) {
    if (type != nullptr && !type->Allows(kIdleKindTypes[n])) continue;
    if (pool[n] == nullptr) {
      if (n == 0)
        pool[n] = new CAIIdlePlan(*m_pKing);
      else if (n == 1)
        pool[n] = new CAIReorganizePlan(*m_pKing);
      else
        pool[n] = new CAIAirAssultPlan(*m_pKing);
    }
    asked[n] = pool[n];
  }
  CAIAirPlan* winner = nullptr;
  CAirBase* winnerBase = nullptr;
  float best = 0.0f;
  // The regrouping's value reads the unit and its task forces alike from every base: once.
  CAIReorganizePlan::SBaseless regrouping;
  for (CAirBase* base : bases) {
    for (int n = 0; n < IDLE_KINDS; ++n) {
      CAIAirPlan* const candidate = asked[n];
      if (candidate == nullptr) continue;
      candidate->SetOperationalParams(*force, base);
      const float value =
          n == 1 ? static_cast<CAIReorganizePlan*>(candidate)->ValueAt(base, regrouping)
                 : candidate->GetValue();
      if (value > best) {
        best = value;
        winner = candidate;
        winnerBase = base;
      }
    }
  }
  if (winner != nullptr) winner->SetOperationalParams(*force, winnerBase);
  if (value != nullptr) *value = best;
  // The others are kept for the next search, with no base: a base may go before it.
  for (int n = 0; n < IDLE_KINDS; ++n)
    if (asked[n] != nullptr) {
      if (asked[n] == winner)
        pool[n] = nullptr;
      else
        asked[n]->SetOperationalParams(CActualAirTaskForce(), nullptr);
    }
  return winner;
}

CAIAirPlan* CAIAirMarshal::CreateBestProvincePlan(CActualAirTaskForce* force) {
  std::vector<CAirBase*> bases;
  CollectBases(bases);
  return CreateBestProvincePlan(force, bases);
}

CAIAirPlan* CAIAirMarshal::CreateBestProvincePlan(CActualAirTaskForce* force,
                                                  const std::vector<CAirBase*>& bases) {
  CAirAiProfile scope(680, "No unit", GetCountry().GetName(), &m_ProfileHint);
  // Only the kinds the unit's task-force kind allows are asked: as if all were made, and the
  // others removed.
  const CAirTaskForceType* type = force->GetType();
  CAIAirProvinceTargetPlan* winner = nullptr;
  CAirBase* winnerBase = nullptr;
  CProvince* winnerTarget = nullptr;
  float best = 0.0f;
  // The unit, the base's factors and a target's picture and enemies are the same for every
  // candidate; the unit's sample is the same for every target.
  CVXAirUnit* unit = force->GetUnit();
  const CAirAiPlotMap* plots = gGlobal.GetAiAirPlotMap();
  const bool shared = unit != nullptr && plots != nullptr;
  // The unit's sample, asked first where the first candidate is valued, as each candidate's
  // value would: the unit keeps its sample for the hour from the first asking.
  std::optional<CAirAiSample> own;
  // The pictures of every quiet target whose plot holds nothing, made with the unit's sample:
  // the viewer's empty one, and that with the sample added.
  std::optional<CAirAiCombat> nothing;
  std::optional<CAirAiCombat> nothingWithOwn;
  // The candidates in their order, and those of them that may be worth something over a quiet
  // target (known once the unit's sample is).
  CAIAirProvinceTargetPlan* asked[PROVINCE_PLAN_KINDS] = {};
  int askedCount = 0;
  for (int kind = 0; kind < PROVINCE_PLAN_KINDS; ++kind) {
    if (type != nullptr && !type->Allows(ProvincePlanType(kind))) continue;
    if (m_pCandidates[kind] == nullptr) m_pCandidates[kind] = MakeProvincePlan(*m_pKing, kind);
    asked[askedCount++] = static_cast<CAIAirProvinceTargetPlan*>(m_pCandidates[kind]);
  }
  const std::span<CAIAirProvinceTargetPlan* const> askedAll(asked, static_cast<size_t>(askedCount));
  CAIAirProvinceTargetPlan* quietAsked[PROVINCE_PLAN_KINDS] = {};
  int quietCount = 0;
  // What each quiet candidate's test needs of a target at the least (QUIET_* flags), and what
  // some one of them does.
  unsigned needs[PROVINCE_PLAN_KINDS] = {};
  unsigned quietNeeds = 0;
  // For the needs a target meets, the quiet candidates (as bits, in their order) a need of whose
  // it meets; worked out at the first target that meets just those.
  static_assert(PROVINCE_PLAN_KINDS <= 16 && CAIAirProvinceTargetPlan::QUIET_ALWAYS < 32);
  int32_t askedFor[32];
  std::fill(std::begin(askedFor), std::end(askedFor), -1);
  const auto candidatesFor = [&](unsigned met) {
    int32_t& ask = askedFor[met & 31u];
    if (ask < 0) {
      ask = 0;
      for (int n = 0; n < quietCount; ++n)
        if ((needs[n] & met) != 0) ask |= 1 << n;
    }
    return static_cast<unsigned>(ask);
  };
  // Some quiet candidate is valued over every quiet target (known with the unit's sample).
  bool valuedEverywhere = false;
  // The enemies of the unit's country, read with its sample: relations stay as they are
  // through the search.
  const CVXCountry* ownCountry = nullptr;
  std::bitset<COUNTRY_COUNT> ownEnemies;
  bool knowOwnEnemies = false;
  // The same of the marshal's country, which views the pictures.
  std::bitset<COUNTRY_COUNT> viewerEnemies;
  // Only a port strike reads the targets' ports.
  bool portAsked = false;
  for (CAIAirProvinceTargetPlan* candidate : askedAll)
    portAsked = portAsked || candidate->GetPlanType() == kPortStrikePlan;
  // The provinces, their facts and the plots' briefs as tables, asked once: nothing a search does
  // changes the map or the plots. Once there are provinces at all, every slot has its province
  // and its facts, and every number a base's range gives is a slot with a plot.
  static_assert(CAirBase::kProvinces < MAP_PROVINCE_SLOTS &&
                CAirBase::kProvinces < CAirAiPlotMap::PLOTS);
  CProvince* const provinces = CProvince::GetProvince(0);
  const SAirTargetFacts* const factsTable = AirTargetFactsTable();
  const bool mapped = provinces != nullptr && factsTable != nullptr;
  // The controllers' ids by slot, for the hostility a telling asks.
  const uint8_t* const controllers = mapped ? AirTargetControllersTable() : nullptr;
  const CAirAiPlotMap::SBrief* const briefs =
      shared && mapped && !bases.empty() ? plots->GetBriefs() : nullptr;
  // The unit's sample and what follows from it, asked where the first target of a base is come
  // to, before anything is drawn: the unit keeps its sample for the hour from the first asking.
  const auto knowOwn = [&] {
    own.emplace(unit->GetSample());
    for (CAIAirProvinceTargetPlan* candidate : askedAll)
      if (candidate->MayBeWorthSomethingAnywhere(*own)) quietAsked[quietCount++] = candidate;
    for (int n = 0; n < quietCount; ++n) {
      valuedEverywhere = valuedEverywhere || quietAsked[n]->IsValuedOverAnyQuietTarget();
      needs[n] = quietAsked[n]->QuietNeeds();
      quietNeeds |= needs[n];
    }
    viewerEnemies = EnemiesOf(GetCountry());
    nothing.emplace(GetCountry());
    nothingWithOwn.emplace(*nothing);
    *nothingWithOwn += *own;
    ownCountry = CVXCountry::Get(own->country);
    if (ownCountry != nullptr) {
      ownEnemies = EnemiesOf(*ownCountry);
      knowOwnEnemies = true;
    }
  };
  for (size_t at = 0; at < bases.size() && askedCount > 0; ++at) {
    CAirBase* const base = bases[at];
    int count = 0;
    const int32_t* inRange = base->GetNearestInRange(force->GetRange(), count);
    const float baseFactor = CAIAirPlan::BaseFactorAt(base);
    const float distanceFactor = CAIAirPlan::DistanceFactorAt(base, unit);
    // The task force and the base are the candidates' for all the base's targets where their
    // own value is asked; the values at a view take the base's factors instead, and the winner
    // is given its task force and base at the end.
    if (!shared)
      for (CAIAirProvinceTargetPlan* candidate : askedAll)
        candidate->SetOperationalParams(*force, base, nullptr);
    // Without provinces no target is there.
    if (!mapped || count <= 0) continue;
    if (!shared) {
      for (int i = 0; i < count; ++i) {
        CProvince* const target = provinces + inRange[i];
        for (CAIAirProvinceTargetPlan* candidate : askedAll) {
          candidate->SetTarget(target);
          const float value = candidate->GetValue();
          if (value > best) {
            best = value;
            winner = candidate;
            winnerBase = base;
            winnerTarget = target;
          }
        }
      }
      continue;
    }
    if (!own) knowOwn();
    // Every quiet target is told first, in one walk of its own: a telling reads only the
    // target's brief, facts, port and controller and the countries' relations, and changes
    // nothing. The walk that follows comes only to the targets that are not quiet or meet a
    // need, in their order.
    m_Told.resize(static_cast<size_t>(count));
    STold* const told = m_Told.data();
    // The places of the targets not passed, in their order: the walk that follows comes to
    // those alone.
    m_Visits.resize(static_cast<size_t>(count));
    int32_t* const visits = m_Visits.data();
    int visitCount = 0;
    PrefetchTested(provinces + inRange[0]);
    if (count > 1) PrefetchTested(provinces + inRange[1]);
    for (int i = 0; i < count; ++i) {
      if (i + 2 < count) PrefetchTested(provinces + inRange[i + 2]);
      const int id = inRange[i];
      const SAirTargetFacts& facts = factsTable[id];
      const int number = facts.number;
      STold& telling = told[i];
      if (number < 0 || number >= CAirAiPlotMap::PLOTS || briefs[number].queued) {
        telling.kind = STold::VALUED;
        visits[visitCount++] = i;
        continue;
      }
      CAIAirProvinceTargetPlan::SQuietAnswers answers;
      const CAirAiPlotMap::SBrief& brief = briefs[number];
      CProvince& target = provinces[id];
      const std::bitset<COUNTRY_COUNT>* const enemies = knowOwnEnemies ? &ownEnemies : nullptr;
      unsigned met = CAIAirProvinceTargetPlan::MetQuietNeeds(
          quietNeeds, GetCountry(), brief, facts, target, ownCountry, enemies, &answers,
          &viewerEnemies, controllers != nullptr ? &controllers[id] : nullptr);
      // A port alone asks only the port strike, whose test fails against an empty enemy side
      // that no enemy ship in the port joins: the target is passed as its test would.
      if (met == CAIAirProvinceTargetPlan::QUIET_PORT) {
        const bool empty = answers.enemyEmpty >= 0 ? answers.enemyEmpty != 0
                                                   : CAirTargetView::IsBriefEnemyEmpty(
                                                         GetCountry(), brief, &viewerEnemies);
        if (empty && !CAirTargetView::HasEnemyShipsOf(*target.GetPort(), ownCountry, enemies))
          met = 0;
      }
      telling.kind = met == 0 ? STold::PASSED : STold::QUIET;
      telling.met = static_cast<uint8_t>(met);
      telling.enemyEmpty = answers.enemyEmpty;
      telling.hostile = answers.hostile;
      visits[visitCount] = i;
      visitCount += met != 0 ? 1 : 0;
    }
    // The targets not passed come in their order; those to read whole are fetched into the
    // cache two visits ahead, the next visit's port one ahead.
    const auto readWhole = [&](int i) {
      return told[i].kind == STold::VALUED || (told[i].kind == STold::QUIET && valuedEverywhere);
    };
    for (int v = 0; v < visitCount && v < 2; ++v)
      if (readWhole(visits[v]))
        PrefetchTarget(provinces + inRange[visits[v]], inRange[visits[v]], plots);
    for (int v = 0; v < visitCount; ++v) {
      const int i = visits[v];
      const STold& telling = told[i];
      if (v + 2 < visitCount && readWhole(visits[v + 2]))
        PrefetchTarget(provinces + inRange[visits[v + 2]], inRange[visits[v + 2]], plots);
      if (v + 1 < visitCount && portAsked && factsTable[inRange[visits[v + 1]]].port)
        PrefetchPort(provinces + inRange[visits[v + 1]]);
      const int id = inRange[i];
      CProvince* const target = provinces + id;
      const SAirTargetFacts* const facts = &factsTable[id];
      const int number = facts->number;
      // The brief tells a quiet target without reading its plot; the plot's picture is drawn
      // only for a candidate that is valued.
      const CAirAiPlotMap::SBrief* brief =
          number >= 0 && number < CAirAiPlotMap::PLOTS ? &briefs[number] : nullptr;
      const bool quiet = telling.kind == STold::QUIET;
      const auto consider = [&](CAIAirProvinceTargetPlan* candidate, float value) {
        if (value > best) {
          best = value;
          winner = candidate;
          winnerBase = base;
          winnerTarget = target;
        }
      };
      CAirTargetView view = brief != nullptr
                                ? CAirTargetView(GetCountry(), *own, *target,
                                                 quiet ? plots->GetPlot(number) : nullptr, *brief)
                                : CAirTargetView(GetCountry(), *own, *target,
                                                 static_cast<const CAirAiCombat*>(nullptr));
      if (knowOwnEnemies) view.SetOwnEnemies(&ownEnemies);
      view.SetFacts(facts);
      if (quiet && brief->nothing) view.SetNothingPictures(&*nothing, &*nothingWithOwn);
      if (!quiet) {
        for (CAIAirProvinceTargetPlan* candidate : askedAll) {
          candidate->SetTarget(target);
          consider(candidate, candidate->GetValueAt(view, baseFactor, distanceFactor));
        }
        continue;
      }
      // Over a quiet target, a candidate none of whose needs the target meets fails its test,
      // and one that fails its test is surely worth nothing: neither is asked. The view answers
      // as the telling did.
      view.SetQuietAnswers(telling.enemyEmpty, telling.hostile);
      for (unsigned ask = candidatesFor(telling.met); ask != 0; ask &= ask - 1) {
        CAIAirProvinceTargetPlan* candidate = quietAsked[std::countr_zero(ask)];
        candidate->SetTarget(target);
        if (!candidate->MayBeWorthSomething(view)) continue;
        consider(candidate, candidate->GetValueAt(view, baseFactor, distanceFactor));
      }
    }
  }
  if (winner != nullptr) winner->SetOperationalParams(*force, winnerBase, winnerTarget);
  // The others are kept for the next search, with no base: a base may go before it.
  for (int kind = 0; kind < PROVINCE_PLAN_KINDS; ++kind) {
    CAIAirPlan*& slot = m_pCandidates[kind];
    if (slot == nullptr) continue;
    if (slot == winner)
      slot = nullptr;
    else
      static_cast<CAIAirProvinceTargetPlan*>(slot)->SetOperationalParams(CActualAirTaskForce(),
                                                                         nullptr, nullptr);
  }
  return winner;
}

// ---- Bases and targets ---------------------------------------------------------------------

void CAIAirMarshal::MarkAirbasesToEvacuate() {
  CVXCountry& country = GetCountry();
  // The bases' provinces lie apart in memory and each is read in turn: all are fetched into the
  // cache at once first. A hint only: it reads no more than the bases' locations.
  for (auto b = country.GetAirbases().Head(); !b.IsNone(); b = b.Next()) {
    b.PrefetchNext();
    const CBuilding* base = b.Get();
    if (const CProvince* here = base ? CProvince::GetProvince(base->GetLocation()) : nullptr) {
      const char* bytes = reinterpret_cast<const char*>(here);
      for (size_t at = 0; at < sizeof(CProvince); at += 64) __builtin_prefetch(bytes + at);
    }
  }
  for (auto b = country.GetAirbases().Head(); !b.IsNone(); b = b.Next()) {
    CAirBase* base = AsAirBase(b.Get());
    const CProvince* here = base ? CProvince::GetProvince(base->GetLocation()) : nullptr;
    if (here == nullptr) continue;
    bool threatened = false;
    if (CList<CVXCombat*>* combats = here->GetCombats())
      for (auto it = combats->Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->GetKind() == COMBAT_LAND && it.Get()->GetProgress() > 0.8f) threatened = true;
    // Only whether one land unit stands there counts, and only when no battle threatens already.
    bool landUnits = false;
    for (auto it = here->GetUnitList().Head(); !it.IsNone() && !threatened && !landUnits;
         it = it.Next())
      landUnits = it.Get()->isLandUnit();
    if (!threatened && !landUnits)
      for (int n = 0; n < here->GetNeighborCount() && !threatened; ++n)
        if (const CProvince* next = here->GetNeighbor(n))
          threatened = Threatens(*next, *here, country);
    // A supplier cut off from its controller's home area, nearly empty, makes the base go too.
    bool starved = false;
    if (const CProvince* supplier = CProvince::GetProvince(here->GetSupplier())) {
      const CVXCountry* controller = supplier->GetController();
      const CVXOwnerArea* home = controller ? controller->GetHomeArea() : nullptr;
      starved = supplier->GetOwnerArea() != home &&
                (supplier->GetPool(CProvince::POOL_SUPPLIES) < 10.0f ||
                 supplier->GetPool(CProvince::POOL_OIL) < 10.0f);
    }
    base->m_bEvacuate = (starved || threatened) ? 1 : 0;
  }
}

void CAIAirMarshal::RefreshTargets() {
  // Only the provinces the last refresh marked hold anything: they alone are cleared.
  for (const int province : m_Marked) {
    m_BombRequest[province] = 0;
    m_NavalStrike[province] = SModifier{};
    m_AirSuperiority[province] = SModifier{};
    m_Targeted.reset(static_cast<size_t>(province));
  }
  m_Marked.clear();
  for (auto f = m_pKing->GetFrontList()->Head(); !f.IsNone(); f = f.Next())
    for (auto p = f.Get()->AirSupportRequests.Head(); !p.IsNone(); p = p.Next())
      if (p.Get() > 0 && p.Get() < PROVINCES) {
        m_BombRequest[p.Get()] = 1;
        m_Marked.push_back(p.Get());
      }
  // The transport minister's invasion targets call for air support as well.
  if (const CAITransportMinister* transport = m_pKing->GetTransportMinister())
    for (auto p = transport->GetAirSupportList().Head(); !p.IsNone(); p = p.Next())
      if (p.Get() > 0 && p.Get() < PROVINCES) {
        m_BombRequest[p.Get()] = 1;
        m_Marked.push_back(p.Get());
      }
  ApplyRequests(m_NavalStrikeRequests, m_NavalStrike, m_Marked);
  ApplyRequests(m_AirSuperiorityRequests, m_AirSuperiority, m_Marked);
  for (const int province : m_Marked) m_Targeted.set(static_cast<size_t>(province));
}

void CAIAirMarshal::AddNavalStrikeRequest(int province, const CDate& start, const CDate& end,
                                          float factor, float bonus) {
  AddRequest(m_NavalStrikeRequests, province, start, end, factor, bonus);
}

void CAIAirMarshal::AddAirSuperiorityRequest(int province, const CDate& start, const CDate& end,
                                             float factor, float bonus) {
  AddRequest(m_AirSuperiorityRequests, province, start, end, factor, bonus);
}

// ---- Wishes ----------------------------------------------------------------------------------

void CAIAirMarshal::SetParadropWish(int province, const CDate& wished) {
  CancelParadropWish(province);
  m_Wishes.AddTail(new CParadropWish(province, wished));
}

void CAIAirMarshal::CancelParadropWish(int province) {
  CList<CParadropWish*>::Iterator last;
  for (auto it = m_Wishes.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetDropProvinceId() == province) last = it;
  if (last.IsNone()) return;
  CParadropWish* wish = last.Get();
  m_Wishes.Remove(last);
  delete wish;  // calls the taking plan's drop off
}

CParadropWish* CAIAirMarshal::GetParadropWish(int province) {
  for (auto it = m_Wishes.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetDropProvinceId() == province) return it.Get();
  return nullptr;
}

CParadropWish* CAIAirMarshal::GetBestUnallocatedParadropWish() {
  for (auto it = m_Wishes.Head(); !it.IsNone(); it = it.Next())
    if (!it.Get()->IsAllocated()) return it.Get();
  return nullptr;
}
