// Convoys: what they need and want, the day's transport, their events and their block.
#include "politics/Convoy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/CountryView.h"
#include "map/Generations.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/WorldLinks.h"

using namespace DiplomacyScript;

namespace {

// A hair below zero, so a stock that exactly covers the need, or an empty depot with no need,
// counts as enough: 70 in stock against 7 days of 10 gives 0, which is not <= -0.00001.
constexpr float kEpsilon = -0.00001f;
// The moved amounts, in the order the convoy keeps them.
enum { MOVED_OIL = 0, MOVED_RARE, MOVED_METAL, MOVED_SUPPLIES, MOVED_ENERGY };

bool IsOcean(const CProvince& p) { return p.GetTerrain() == TERRAIN_OCEAN; }

// The country's master is the other one.
bool IsPuppetOf(const CVXCountry* country, const CVXCountry* master) {
  return country != nullptr && master != nullptr && country->m_pDiplomacy != nullptr &&
         country != master && country->m_pDiplomacy->m_Master == master->GetCountryID();
}

// A missing area matches nothing, so a country without a home area has no province at home, not
// even one that has no area itself.
bool InArea(const CProvince* p, const CVXOwnerArea* area) {
  return p != nullptr && area != nullptr && p->GetOwnerArea() == area;
}

// A depot's daily needs: what units drew from it today.
float DailyOilNeed(const CProvince& p) { return p.GetOilDrawnToday(); }
float DailySupplyNeed(const CProvince& p) { return p.GetSuppliesDrawnToday(); }

CProvince* SupplierOf(const CProvince* p) {
  return p != nullptr ? CProvince::GetProvince(p->GetControllersOwnSupplierProvince()) : nullptr;
}

// The best port of the province's area, or the province itself.
CProvince* BestPortOf(CProvince* p) {
  // Null comes back as null and a province without an area as itself, so a caller that passes a
  // real province gets a real one back.
  if (p == nullptr || p->GetOwnerArea() == nullptr) return p;
  CProvince* port = CProvince::GetProvince(p->GetOwnerArea()->GetPortProvince());
  return port != nullptr && port->GetNumber() > 0 ? port : p;
}

// Counts 30-day months and 360-day years. Just the difference of two results means anything: 3
// March less 28 February is 30 + 3 - 28 = 5 days.
int DateDays(const CDate& d) { return d.year * 360 + d.month * 30 + d.day; }

}  // namespace

namespace {

// What the last rebuild of the convoy lists read: the generations of the province slots and of
// the owner areas, then each convoy in turn with its owner's id, the areas of its two ends and
// its path. A convoy made or deleted since (a deleted one leaves some lists) makes it stale.
std::vector<uintptr_t> gListInputs;
// Scratch for the newest reading, kept between calls so that its memory is used again;
// UpdateConvoyLists swaps it with gListInputs when the two differ or the lists are stale.
std::vector<uintptr_t> gReadInputs;
bool gListsStale = true;

// The address serves as an identity to compare and is not followed later, so it may outlast the
// area.
uintptr_t AreaOf(const CProvince* p) {
  return reinterpret_cast<uintptr_t>(p ? p->GetOwnerArea() : nullptr);
}

// Flattens everything the lists depend on into one sequence, so that a plain comparison of two
// vectors finds a change. The order of the convoys counts too: moving one to the head of its
// country's list makes the sequence differ.
void ReadListInputs(std::vector<uintptr_t>& inputs) {
  inputs.clear();
  inputs.push_back(ProvinceSlotsGeneration());
  inputs.push_back(OwnerAreasGeneration());
  for (int c = 0; c < COUNTRY_COUNT; ++c) {
    const CVXCountry* country = CVXCountry::Get(c);
    if (country == nullptr) continue;
    for (auto it = country->m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
      const CConvoy* convoy = it.Get();
      inputs.push_back(reinterpret_cast<uintptr_t>(convoy));
      inputs.push_back(static_cast<uintptr_t>(MapCountry::Id(convoy->m_pOwner)));
      inputs.push_back(AreaOf(convoy->GetStartProvince()));
      inputs.push_back(AreaOf(convoy->GetEndProvince()));
      // The length goes before the steps so that two different sets of convoys can't flatten to
      // the same numbers, with a step of one path read as a field of the next convoy.
      inputs.push_back(static_cast<uintptr_t>(convoy->m_Path.GetSize()));
      for (auto step = convoy->m_Path.Head(); !step.IsNone(); step = step.Next())
        inputs.push_back(static_cast<uintptr_t>(step.Get()));
    }
  }
}

}  // namespace

// The flag is needed beside the inputs: a new convoy may get the address of a deleted one, and
// with the same owner, ends and path the two readings would compare equal.
CConvoy::CConvoy(CVXCountry* owner) : m_pOwner(owner) { gListsStale = true; }

CConvoy::~CConvoy() {
  gListsStale = true;
  for (auto it = m_Path.Head(); !it.IsNone(); it = it.Next())
    if (CProvince* p = CProvince::GetProvince(it.Get())) p->RemoveConvoy(this);
  // The areas' lists are only rebuilt daily, and the convoy's ends may have moved since: every
  // area lets go of it, so that no list names a convoy that is gone. Once a world's areas are
  // freed, no province names one.
  if (CVXOwnerArea::LiveCount() == 0) return;
  // Goes through the provinces to reach the areas. Provinces share areas, so the same area may be
  // visited several times; after the first visit there is nothing left to remove.
  for (int id = 0; id < PROVINCE_SLOTS; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (CVXOwnerArea* area = p ? p->GetOwnerArea() : nullptr) {
      area->GetConvoys().Remove(this);
      area->GetEndingConvoys().Remove(this);
    }
  }
}

void CConvoy::SetAsSupplyConvoy() {
  m_bOil = m_bSupplies = true;
  m_bRareMaterials = m_bMetal = m_bEnergy = false;
}

CProvince* CConvoy::GetStartProvince() const { return CProvince::GetProvince(m_Start); }
CProvince* CConvoy::GetEndProvince() const { return CProvince::GetProvince(m_End); }

// Appends to the list without emptying it: the start province first, then the steps found. When an
// end is missing or no way is found it returns false and leaves the list as it was.
bool CConvoy::FindRoute(CList<int>& provinces) const {
  CProvince* start = GetStartProvince();
  CProvince* end = GetEndProvince();
  if (start == nullptr || end == nullptr) return false;
  CVXConvoyPath path;
  path.m_Country = m_pOwner != nullptr ? m_pOwner->GetCountryID() : 0;
  if (!path.Find(nullptr, *start, *end)) return false;
  provinces.AddTail(start->GetNumber());
  for (auto it = path.Head(); !it.IsNone(); it = it.Next()) provinces.AddTail(it.Get().GetNumber());
  return true;
}

bool CConvoy::IsHomeOilConvoy() const {
  return m_bOil && m_pOwner != nullptr && InArea(GetStartProvince(), m_pOwner->GetHomeArea());
}

// Oil leaving the owner's home area counts as supply even with the supplies flag off, since it
// feeds a depot and does not bring resources in.
bool CConvoy::IsSupplyConvoy() const { return m_bSupplies || IsHomeOilConvoy(); }

// One transport per step and one more, half as many again for each end owned by an enemy, and
// double for supplies. The sum stays a float until the end so that halves survive: 8 steps to an
// enemy province with supplies give 9 * 1.5 * 2 = 27, where cutting 13.5 early would give 26.
int CConvoy::GetNeededTransports() const {
  float n = static_cast<float>(m_Path.GetSize() + 1);
  // Goes by the province's owner and not its controller, so an enemy province that has been
  // occupied still costs more. A missing province or owner is not hostile.
  const auto hostile = [this](const CProvince* p) {
    return p != nullptr && p->GetOwner() != nullptr && m_pOwner != nullptr &&
           m_pOwner->IsEnemy(p->GetOwner()->GetCountryID());
  };
  if (hostile(GetEndProvince())) n *= 1.5f;
  if (hostile(GetStartProvince())) n *= 1.5f;
  if (m_bSupplies) n *= 2.0f;
  return static_cast<int>(n);
}

// RunDay ships nothing unless this holds: a route of at least two provinces, enough transports,
// both ends controlled by the owner or its puppets, and access to the sea provinces on the way.
bool CConvoy::IsActive() const {
  if (m_Path.GetSize() < 2 || m_pOwner == nullptr) return false;
  if (m_Transports < GetNeededTransports()) return false;
  const CProvince* s = GetStartProvince();
  const CProvince* e = GetEndProvince();
  if (s == nullptr || e == nullptr || s->GetController() == nullptr ||
      e->GetController() == nullptr)
    return false;
  for (const CVXCountry* c : {s->GetController(), e->GetController()})
    if (c != m_pOwner && !IsPuppetOf(c, m_pOwner)) return false;
  // Just the sea steps are tested; land provinces and ids without a province don't stop the
  // convoy.
  for (auto it = m_Path.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p != nullptr && IsOcean(*p) && !m_pOwner->HaveAccess(*p, false)) return false;
  }
  return true;
}

// Stricter than the sea test in IsActive, as it also asks for naval access from the start's port
// sea zone. A convoy can therefore be active and blocked on the same day. Without an owner nothing
// is blocked.
bool CConvoy::IsPathBlocked() const {
  const CProvince* s = GetStartProvince();
  const int zone = s != nullptr ? s->GetPortSeaZone() : 0;
  for (auto it = m_Path.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr || !IsOcean(*p) || m_pOwner == nullptr) continue;
    if (!m_pOwner->HaveAccess(*p, false) || !p->HasNavalAccessFrom(m_pOwner, zone)) return true;
  }
  return false;
}

// Oil bound for the owner's home area is always wanted. Elsewhere the end's depot must fall short
// of seven days' use, with m_Produced counted in: 30 in the pool, 5 produced and 6 used a day give
// 30 + 5 - 42 = -7, so oil is needed; with 40 in the pool the result is 3 and it is not.
bool CConvoy::NeedToShipOilToDepot() const {
  if (!m_bOil || m_pOwner == nullptr) return false;
  const CProvince* e = GetEndProvince();
  if (InArea(e, m_pOwner->GetHomeArea())) return true;
  const CProvince* d = SupplierOf(e);
  if (d == nullptr) return false;
  return d->GetPool(CProvince::POOL_OIL) + m_Produced.GetResource(RESOURCE_OIL) -
             7.0f * DailyOilNeed(*d) <=
         kEpsilon;
}

bool CConvoy::NeedToShipSuppliedToDepot() const {
  if (!m_bSupplies) return false;
  const CProvince* d = SupplierOf(GetEndProvince());
  if (d == nullptr) return false;
  return d->GetPool(CProvince::POOL_SUPPLIES) - 7.0f * DailySupplyNeed(*d) <= kEpsilon;
}

// Just supply convoys can be unneeded; one that fetches resources gets false whatever the stocks
// are. A flag that is off makes its own test false, so the cargo actually carried decides.
bool CConvoy::IsNotNeeded() const {
  if (!m_bSupplies && !IsHomeOilConvoy()) return false;
  return !NeedToShipOilToDepot() && !NeedToShipSuppliedToDepot();
}

// All or nothing: 100 as soon as one resource passes both tests, otherwise 0. The start area must
// yield at least a tenth of the owner's daily income, and the stock must be below 30 days'
// expense. With income 50, yield 6, expense 4 and stock 100, 6 >= 5 and 120 > 100 give 100.
float CConvoy::DetermineNeedForResources() const {
  if (m_pOwner == nullptr) return 0.0f;
  for (int r : {RESOURCE_OIL, RESOURCE_ENERGY, RESOURCE_METAL, RESOURCE_RARE_MATERIALS}) {
    const float stock = r == RESOURCE_OIL      ? m_pOwner->m_Oil
                        : r == RESOURCE_ENERGY ? m_pOwner->m_Energy
                        : r == RESOURCE_METAL  ? m_pOwner->m_Metal
                                               : m_pOwner->m_RareMaterials;
    if (m_Produced.GetResource(r) >= 0.1f * m_pOwner->GetDailyIncome(r) &&
        30.0f * m_pOwner->GetDailyExpense(r) > stock)
      return 100.0f;
  }
  return 0.0f;
}

// Sums what the provinces of the start's area produce and what was delivered there. Without a
// start or an area all four amounts become 0, so old figures don't linger. RunDay calls it for
// active convoys only; on other days the last figures stand.
void CConvoy::BuildProducedInArea() {
  float oil = 0.0f, energy = 0.0f, rare = 0.0f, metal = 0.0f;
  const CProvince* s = GetStartProvince();
  if (s != nullptr && s->GetOwnerArea() != nullptr) {
    for (auto it = s->GetOwnerArea()->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      const CProvince* p = it.Get();
      const CProvinceDelivery& added = p->GetDelivery();
      const CProvince::SProducedResources out = p->GetProducedResources();
      oil += out.oil + added.oil;
      energy += out.energy + added.energy;
      rare += out.rare + added.rareMaterials;
      metal += out.metal + added.metal;
    }
  }
  m_Produced.SetResource(RESOURCE_OIL, oil);
  m_Produced.SetResource(RESOURCE_ENERGY, energy);
  m_Produced.SetResource(RESOURCE_RARE_MATERIALS, rare);
  m_Produced.SetResource(RESOURCE_METAL, metal);
}

// The needed transports plus an extra for the cargo, m / 2 - 5 but at least 1. With 9 needed, a
// cargo of 40 gives 9 + 15 = 24, and a cargo of 10 gives 9 + 1 = 10.
void CConvoy::CalcDesiredTransports() {
  int desired = GetNeededTransports();
  int m = 0;
  CProvince* s = GetStartProvince();
  if (!IsSupplyConvoy()) {
    if (s != nullptr) {
      // A resource convoy is sized by its single largest cargo, not by their sum. For oil, seven
      // days' use at the start is held back from the pool; the other resources count their whole
      // pool.
      m = static_cast<int>(
          std::max(0.0f, s->GetPool(CProvince::POOL_OIL) - 7.0f * DailyOilNeed(*s)) +
          m_Produced.GetResource(RESOURCE_OIL));
      const struct {
        int resource, pool;
      } others[] = {{RESOURCE_RARE_MATERIALS, CProvince::POOL_RARE},
                    {RESOURCE_METAL, CProvince::POOL_METAL},
                    {RESOURCE_ENERGY, CProvince::POOL_ENERGY}};
      for (const auto& o : others) {
        const float amount = m_Produced.GetResource(o.resource) + s->GetPool(o.pool);
        if (amount > static_cast<float>(m)) m = static_cast<int>(amount);
      }
    }
  } else if (CProvince* p = BestPortOf(GetEndProvince())) {
    // A supply convoy is sized by what is drawn in a day at the end area's port, supplies or oil,
    // whichever is more.
    m = static_cast<int>(DailySupplyNeed(*p));
    m = std::max(m, static_cast<int>(DailyOilNeed(*p)));
  }
  desired += std::max(m / 2 - 5, 1);
  m_DesiredTransports = desired;
}

// None in peacetime. In war it is half the transports plus 1, or plus 4 while they are too few,
// and one more from 11 transports on.
void CConvoy::CalcDesiredEscorts() {
  if (m_pOwner == nullptr || !m_pOwner->AmIAtWar()) {
    m_DesiredEscorts = 0;
    return;
  }
  int base = m_Transports < GetNeededTransports() ? m_Transports / 2 + 4 : m_Transports / 2 + 1;
  if (m_Transports >= 11) ++base;
  const int d = DateDays(CVXGame::GetCurrentDate()) - DateDays(m_LastAttacked);
  // These add up, so a fresh attack weighs most: 4 more escorts within 3 days, 2 within 7, 1
  // within 15. Twelve transports with 10 needed, attacked 5 days ago, want 6 + 1 + 1 + 2 = 10.
  if (d < 3) base += 2;
  if (d < 7) base += 1;
  if (d < 15) base += 1;
  m_DesiredEscorts = base;
}

// Escorts are spread over the route: 8 of them on 10 steps give 40 / 10 = 4 before the combat
// factor. An empty path skips the division, which would be by zero.
float CConvoy::GetProtection() const {
  float protection = static_cast<float>(m_Escorts) * 5.0f;
  if (m_Path.GetSize() != 0) protection /= static_cast<float>(m_Path.GetSize());
  return protection * gGlobal.GetCombatVar(39);
}

// Works out each cargo from the stock at the source, takes it off there, adds it at the end and
// notes it in m_Moved. RunDay calls it for active convoys, right after BuildProducedInArea.
void CConvoy::TickResources() {
  CProvince* s = GetStartProvince();
  CProvince* e = GetEndProvince();
  if (s == nullptr || e == nullptr || s->GetController() == nullptr || m_pOwner == nullptr) return;
  CVXCountry& S = *s->GetController();
  CVXCountry* E = e->GetController();
  const CVXOwnerArea* home = m_pOwner->GetHomeArea();
  const bool puppet = S.m_pDiplomacy != nullptr && &S != m_pOwner &&
                      S.m_pDiplomacy->m_Master == m_pOwner->GetCountryID();
  // The most that can be carried of each resource; they don't share it. With 20 transports and 9
  // needed it is 40 + 5 - 9 = 36. An active convoy has at least the needed number, so the result
  // is above zero.
  const float cap = static_cast<float>(2 * m_Transports + 5 - GetNeededTransports());
  // The stocks at the source, in the order oil, supplies, energy, rare materials, metal.
  const bool national = InArea(s, S.GetHomeArea());
  float stock[5];
  if (national) {
    // A puppet keeps the first 1000 of every national stock: with 1200 metal it offers 200, with
    // 800 nothing.
    const float reserve = puppet ? 1000.0f : 0.0f;
    const float kept[5] = {S.m_Oil, S.m_Supplies, S.m_Energy, S.m_RareMaterials, S.m_Metal};
    for (int i = 0; i < 5; ++i) stock[i] = std::max(0.0f, kept[i] - reserve);
  } else {
    const int pools[5] = {CProvince::POOL_OIL, CProvince::POOL_SUPPLIES, CProvince::POOL_ENERGY,
                          CProvince::POOL_RARE, CProvince::POOL_METAL};
    for (int i = 0; i < 5; ++i) stock[i] = s->GetPool(pools[i]);
  }
  const float energy = m_bEnergy ? std::min(cap, stock[2]) : 0.0f;
  const float rare = m_bRareMaterials ? std::min(cap, stock[3]) : 0.0f;
  const float metal = m_bMetal ? std::min(cap, stock[4]) : 0.0f;
  float oil = 0.0f;
  if (m_bOil) {
    float available = stock[0];
    const bool endHome = InArea(e, home);
    // A depot away from home is filled to seven days' use and no further. With a cap of 36, a need
    // of 70 and 50 in the depot, 86 > 70 cuts the oil to 20; with 20 in the depot a full load
    // still fits and the stock alone limits it.
    if (!endHome) {
      if (const CProvince* d = SupplierOf(e)) {
        const float need = 7.0f * DailyOilNeed(*d);
        if (cap + d->GetPool(CProvince::POOL_OIL) > need)
          available = std::max(0.0f, need - d->GetPool(CProvince::POOL_OIL));
      }
    } else if (!puppet && e->GetOwnerArea() != nullptr &&
               !e->GetOwnerArea()->GetConvoys().IsEmpty()) {
      // Reached when convoys set out from the home area the oil is going to. The source's depot
      // then keeps seven days' use and sends just what lies above it, or nothing when there is no
      // depot.
      const CProvince* d = CProvince::GetProvince(s->GetControllersOwnSupplierProvince());
      available = d != nullptr
                      ? std::max(0.0f, d->GetPool(CProvince::POOL_OIL) - 7.0f * DailyOilNeed(*d))
                      : 0.0f;
    }
    oil = std::min(cap, available);
  }
  float supplies = 0.0f;
  if (m_bSupplies) {
    const CProvince* p = BestPortOf(e);
    // Supplies stop once the port holds more than seven days' use and one full load: at 5 a day
    // and a cap of 36, above 71.
    if (!(p->GetPool(CProvince::POOL_SUPPLIES) > 7.0f * DailySupplyNeed(*p) + cap))
      supplies = std::min(cap, stock[1]);
  }
  // Nothing is delivered that did not leave the source: amounts are cut to what it holds.
  oil = std::max(0.0f, std::min(oil, stock[0]));
  supplies = std::max(0.0f, std::min(supplies, stock[1]));
  if (!national && !puppet) {
    s->AddToOilPool(-oil, false);
    s->AddToSuppliesPool(-supplies);
    s->AddToEnergyPool(-energy, false);
    s->AddToMetalPool(-metal, false);
    s->AddToRareMaterialsPool(-rare, false);
  } else {
    S.AddOil(-oil);
    S.AddSupplies(-supplies);
    S.AddEnergy(-energy);
    S.AddMetal(-metal);
    S.AddRareMaterials(-rare);
    // The account takes the outflow as a positive amount, though the stock above was changed by
    // the negative one.
    S.Account(ACC_CONVOY_OUT, RESOURCE_OIL) += oil;
    S.Account(ACC_CONVOY_OUT, RESOURCE_SUPPLIES) += supplies;
    S.Account(ACC_CONVOY_OUT, RESOURCE_ENERGY) += energy;
    S.Account(ACC_CONVOY_OUT, RESOURCE_METAL) += metal;
    S.Account(ACC_CONVOY_OUT, RESOURCE_RARE_MATERIALS) += rare;
  }
  // At home the cargo joins the national stocks of the end's controller, which may be a puppet of
  // the convoy's owner; elsewhere it goes into the pools of the end province.
  if (InArea(e, home) && E != nullptr) {
    E->AddOil(oil);
    E->AddSupplies(supplies);
    E->AddEnergy(energy);
    E->AddMetal(metal);
    E->AddRareMaterials(rare);
    E->Account(ACC_CONVOY_IN, RESOURCE_OIL) += oil;
    E->Account(ACC_CONVOY_IN, RESOURCE_SUPPLIES) += supplies;
    E->Account(ACC_CONVOY_IN, RESOURCE_ENERGY) += energy;
    E->Account(ACC_CONVOY_IN, RESOURCE_METAL) += metal;
    E->Account(ACC_CONVOY_IN, RESOURCE_RARE_MATERIALS) += rare;
  } else {
    e->AddToOilPool(oil, false);
    e->AddToSuppliesPool(supplies);
    e->AddToEnergyPool(energy, false);
    e->AddToMetalPool(metal, false);
    e->AddToRareMaterialsPool(rare, false);
  }
  // Stored by name because this order differs from that of the stock array above. A day without
  // transport doesn't reset the amounts.
  m_Moved[MOVED_OIL] = oil;
  m_Moved[MOVED_RARE] = rare;
  m_Moved[MOVED_METAL] = metal;
  m_Moved[MOVED_SUPPLIES] = supplies;
  m_Moved[MOVED_ENERGY] = energy;
}

// Changes nothing in the convoy: the old route stays until a path event reaches Update.
void RequestConvoyPath(const DynamicID& convoy) {
  auto* request = new CVXConvoyEvent(_CVXEVT_CONVOY_REQ_PATH_, ALLSERVER);
  request->GetBlock()->convoy = convoy;
  request->GetBlock()->value = 1;
  ProcessToHostEvent(request);
}

void CConvoy::RequestPath() const { RequestConvoyPath(GetID()); }

// The produced amounts are built before the transport so that they belong to the same day. An idle
// convoy asks for a route only if it has none; one that merely lacks transports keeps the route it
// has.
void CConvoy::RunDay() {
  bool ask = false;
  if (IsActive()) {
    BuildProducedInArea();
    TickResources();
  } else {
    ask = HasNoPath();
  }
  // Tested after the transport, so a convoy that has just lost naval access still delivers today
  // and asks for another route.
  if (IsPathBlocked()) ask = true;
  // The day runs the same way on every machine, but the host alone asks, or each of them would
  // send the same request.
  if (ask && CVXGame::IsHost()) RequestPath();
}

void CConvoy::Losses(CVXEvent* event) {
  const auto* block = static_cast<CVXConvoyLossesEvent*>(event)->GetBlock();
  // Cut to what the convoy has, so neither count drops below zero and the message further down
  // tells the real losses: 5 reported lost out of 3 become 3.
  const int escorts = std::clamp(block->val1, 0, m_Escorts);
  const int transports = std::clamp(block->val2, 0, m_Transports);
  m_Escorts -= escorts;
  m_Transports -= transports;
  m_LastAttacked = CVXGame::GetCurrentDate();
  // The attacker is looked up by id and may no longer exist; the losses still count, but no
  // message is shown.
  auto* attacker = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(block->attacker));
  CVXCountry* attackerOwner = attacker != nullptr ? attacker->GetCountry() : nullptr;
  if (attacker != nullptr && gWorldLinks.ShowMapMessage != nullptr && m_pOwner != nullptr) {
    const int where = block->val3;
    const CProvince* place = CProvince::GetProvince(where);
    const char* placeName = place != nullptr ? place->GetName() : "";
    std::string lost;
    AppendLine(lost, "CONVOYLOSSES", transports, escorts);
    // A message appears for the local player only: as the attacker's country here, as the convoy's
    // owner in the other branch. A game where neither side is local shows none.
    if (!m_pOwner->IsLocal() && attackerOwner != nullptr && attackerOwner->IsLocal()) {
      gWorldLinks.ShowMapMessage(109, m_pOwner->GetCountryID(), "", placeName, lost.c_str(),
                                 nullptr, where);
    } else if (m_pOwner->IsLocal()) {
      const CProvince* s = GetStartProvince();
      const CProvince* e = GetEndProvince();
      std::string text;
      AppendLine(text, "CONVOYWHERE", s ? s->GetName() : "", e ? e->GetName() : "", placeName);
      gWorldLinks.ShowMapMessage(108, attackerOwner ? attackerOwner->GetCountryID() : -1, "",
                                 text.c_str(), lost.c_str(), nullptr, where);
    }
  }
  if (CVXGame::IsHost()) RequestPath();
}

// The path and loss events carry blocks of their own, so they are handled before the rest are read
// as a CVXConvoyEventData. Every event gives 0, unknown ones included.
int CConvoy::Update(CVXEvent* event) {
  const unsigned type = event->GetType();
  if (type == _CVXEVT_CONVOY_PATH_) {
    const auto* path = static_cast<CVXConvoyPathEvent*>(event)->GetBlock();
    // Replaces the route as a whole; m_Start and m_End keep their values.
    m_Path.RemoveAll();
    for (int i = 0; i < path->count; ++i) m_Path.AddTail(path->steps[i]);
    return 0;
  }
  if (type == _CVXEVT_CONVOY_LOSSES_) {
    Losses(event);
    return 0;
  }
  // A block too small for the common data is ignored, because the cast below would read past its
  // end.
  if (event->GetDataSize() < static_cast<int>(sizeof(CVXConvoyEventData))) return 0;
  const int value =
      static_cast<int32_t>(reinterpret_cast<CVXConvoyEventData*>(event->pData)->value);
  switch (type) {
    // Ships move between the owner's reserve and the convoy, so each case changes both by the same
    // amount in opposite directions: adding 3 escorts gives the convoy 3 and takes 3 from the
    // owner.
    case _CVXEVT_ADD_ESCORTS_:
      m_Escorts += value;
      if (m_pOwner) m_pOwner->m_Escorts -= static_cast<float>(value);
      break;
    case _CVXEVT_ADD_TRANSPORTS_:
      m_Transports += value;
      if (m_pOwner) m_pOwner->m_Transports -= static_cast<float>(value);
      break;
    case _CVXEVT_REM_ESCORTS_:
      m_Escorts -= value;
      if (m_pOwner) m_pOwner->m_Escorts += static_cast<float>(value);
      break;
    case _CVXEVT_REM_TRANSPORTS_:
      m_Transports -= value;
      if (m_pOwner) m_pOwner->m_Transports += static_cast<float>(value);
      break;
    // Moving an end leaves m_Path alone; the route fits the new ends only after a new path has
    // arrived.
    case _CVXEVT_CONVOY_SET_START_: m_Start = value; break;
    case _CVXEVT_CONVOY_SET_END_: m_End = value; break;
    case _CVXEVT_CONVOY_ADD_WAYPOINT_: m_Waypoints.AddTail(value); break;
    case _CVXEVT_CONVOY_REM_WAYPOINT_: m_Waypoints.Remove(value); break;
    case _CVXEVT_CONVOY_TOGGLE_OIL_: m_bOil = value > 0; break;
    case _CVXEVT_CONVOY_TOGGLE_METAL_: m_bMetal = value > 0; break;
    case _CVXEVT_CONVOY_TOGGLE_RARE_MATERIALS_: m_bRareMaterials = value > 0; break;
    case _CVXEVT_CONVOY_TOGGLE_ENERGY_: m_bEnergy = value > 0; break;
    case _CVXEVT_CONVOY_TOGGLE_SUPPLIES_: m_bSupplies = value > 0; break;
    case _CVXEVT_PRIO_CONVOY_:
      // Put at the head only if it was really taken out, so the list can't name a convoy twice or
      // gain one it didn't hold.
      if (m_pOwner != nullptr && m_pOwner->m_Convoys.Remove(this))
        m_pOwner->m_Convoys.AddHead(this);
      break;
    default: break;
  }
  return 0;
}

// ---- The block ----

CLScript* CConvoy::GetScript() const {
  // The start and end are not written, as ParseFields takes them from the first and last step of
  // the path.
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  list->Append(new CLSymbol(KW_TRANSPORTS, new CLInteger(m_Transports)));
  list->Append(new CLSymbol(KW_ESCORTS, new CLInteger(m_Escorts)));
  list->Append(new CLSymbol(KW_RARE_MATERIALS, YesNo(m_bRareMaterials)));
  list->Append(new CLSymbol(KW_ENERGY, YesNo(m_bEnergy)));
  list->Append(new CLSymbol(KW_METAL, YesNo(m_bMetal)));
  list->Append(new CLSymbol(KW_OIL, YesNo(m_bOil)));
  list->Append(new CLSymbol(KW_SUPPLIES, YesNo(m_bSupplies)));
  if (m_LastAttacked.year > 0) list->Append(new CLSymbol(KW_ATTACK, m_LastAttacked.GetScript()));
  CLSList* path = new CLSList;
  for (auto it = m_Path.Head(); !it.IsNone(); it = it.Next()) path->Append(new CLInteger(it.Get()));
  list->Append(new CLSymbol(KW_PATH, path));
  return list;
}

// Statements may come in any order, so the id and the ends are settled after the loop. Returns -2
// when the path has fewer than two provinces, otherwise 0.
int CConvoy::ParseFields(CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: {
        DynamicID id = NOID;
        if (value.type == TOK_LBRACE) id.ParseFields(parser);
        // A second convoy under a used id would stop the registry: it keeps none and gets a
        // new one below.
        if (id != NOID && CVXDynamicObject::GetObjectFromID(id) == nullptr)
          CVXDynamicObject::Create(id);
        break;
      }
      case KW_TRANSPORTS: m_Transports = std::max(0, parser.ValueInt()); break;
      case KW_ESCORTS: m_Escorts = std::max(0, parser.ValueInt()); break;
      case KW_RARE_MATERIALS: m_bRareMaterials = IsYes(value); break;
      case KW_ENERGY: m_bEnergy = IsYes(value); break;
      case KW_METAL: m_bMetal = IsYes(value); break;
      case KW_OIL: m_bOil = IsYes(value); break;
      case KW_SUPPLIES: m_bSupplies = IsYes(value); break;
      case KW_ATTACK: ReadDate(parser, m_LastAttacked, "convoy attack"); break;
      case KW_PATH: {
        NeedBlock(parser, "No left curly");
        // A second path statement replaces the first instead of lengthening it.
        m_Path.RemoveAll();
        CToken token;
        while (NextListToken(parser, token, "path")) {
          // A word that is no number becomes -1 and is dropped with the ids out of range, so one
          // bad entry doesn't spoil the rest of the path.
          const int id = IsNumber(token) ? ScriptAtoi(token.text) : -1;
          if (id >= 0 && id < PROVINCE_SLOTS) m_Path.AddTail(id);
        }
        break;
      }
      default:
        // The block of an unknown key is skipped whole, or its inner statements would be read as
        // the convoy's own.
        if (value.type == TOK_LBRACE) SkipValue(parser);
        break;
    }
  }
  // Covers a block without an id as well as one whose id was already taken.
  if (GetID() == NOID) GiveNewID(*this);
  if (m_Path.GetSize() < 2) return -2;
  m_Start = m_Path.Head().Get();
  m_End = m_Path.Tail().Get();
  return 0;
}

namespace {

// Empties everything first and fills it in a second pass. Provinces share areas, so clearing and
// filling in one pass would wipe entries just made for an area met before.
void RebuildLists() {
  gListsStale = false;
  for (int id = 0; id < PROVINCE_SLOTS; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr) continue;
    p->GetConvoyCountries().RemoveAll();
    p->ClearConvoys();
    if (CVXOwnerArea* area = p->GetOwnerArea()) {
      area->GetConvoys().RemoveAll();
      area->GetEndingConvoys().RemoveAll();
    }
  }
  for (int c = 0; c < COUNTRY_COUNT; ++c) {
    CVXCountry* country = CVXCountry::Get(c);
    if (country == nullptr) continue;
    for (auto it = country->m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
      CConvoy* convoy = it.Get();
      // A convoy enters the list of the area it leaves and, separately, that of the area it ends
      // in; with both ends in one area it stands in both lists. An end without a province or area
      // is passed over.
      if (CProvince* s = convoy->GetStartProvince(); s && s->GetOwnerArea())
        s->GetOwnerArea()->GetConvoys().AddTail(convoy);
      if (CProvince* e = convoy->GetEndProvince(); e && e->GetOwnerArea())
        e->GetOwnerArea()->GetEndingConvoys().AddTail(convoy);
      for (auto step = convoy->m_Path.Head(); !step.IsNone(); step = step.Next())
        if (CProvince* p = CProvince::GetProvince(step.Get())) p->AddConvoy(convoy);
    }
  }
}

}  // namespace

void UpdateConvoyLists() {
  // The lists change only with what the rebuild reads: an hour that changed none of it keeps them.
  ReadListInputs(gReadInputs);
  if (!gListsStale && gReadInputs == gListInputs) return;
  // The new reading becomes the one to compare with next time, and the old vector's memory serves
  // the next reading, without a copy.
  std::swap(gListInputs, gReadInputs);
  RebuildLists();
}

// Rebuilds without comparing. It still records the inputs, so that the next UpdateConvoyLists
// finds them unchanged and doesn't do the work again.
void RebuildConvoyLists() {
  ReadListInputs(gListInputs);
  RebuildLists();
}
