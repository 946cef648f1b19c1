// The country on the map: its capital and the substitute capital, distances and travel times, its
// home area, access to provinces and the daily survey of its provinces.
#include <cmath>

#include "country/Country.h"
#include "map/AreaPath.h"
#include "map/OwnerArea.h"
#include "map/PointDistance.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "session/Game.h"

namespace {

// SetCapital falls back on this province number when the country owns no provinces.
constexpr int kDefaultCapital = 399;
// Index into m_MissionEfficiency for the redeployment estimate in CalcRedepDays.
constexpr int kMissionStratRedeploy = 3;

// A null country gives -1, which the range check in RefreshKnowledge then drops.
CVXCountryID IdOf(const CVXCountry* country) { return country ? country->GetCountryID() : -1; }

}  // namespace

// Tests the holder of the province, not its owner; an unknown province number gives false.
bool CVXCountry::IsControlling(int province) const {
  const CProvince* p = CProvince::GetProvince(province);
  return p != nullptr && p->GetController() == this;
}

bool CVXCountry::IsOwning(int province) const {
  const CProvince* p = CProvince::GetProvince(province);
  return p != nullptr && p->GetOwner() == this;
}

// Sea and uncontrolled provinces depend only on the province's own block test. On controlled land
// any one ground is enough: our own control, no owner, an access agreement, the controller being
// our puppet, or a shared alliance.
bool CVXCountry::HaveAccess(CProvince& province, bool) const {
  const CVXCountry* controller = province.GetController();
  if (province.GetTerrain() == TERRAIN_OCEAN || controller == nullptr)
    return !province.IsBlockedForUs(const_cast<CVXCountry*>(this));
  if (controller == this || province.GetOwner() == nullptr) return true;
  const int other = controller->GetCountryID();
  if (m_pDiplomacy && m_pDiplomacy->HasAccessWith(other)) return true;
  if (controller->m_pDiplomacy && controller->m_pDiplomacy->m_Master == GetCountryID()) return true;
  return m_pAlliance != nullptr && controller->m_pAlliance == m_pAlliance;
}

bool CVXCountry::HaveAreaPath(int a, int b) const {
  const CProvince* from = CProvince::GetProvince(a);
  const CProvince* to = CProvince::GetProvince(b);
  if (from == nullptr || to == nullptr || from->GetOwnerArea() == nullptr ||
      to->GetOwnerArea() == nullptr)
    return false;
  // Provinces of one area are connected by definition, so the path search is skipped.
  if (from->GetOwnerArea() == to->GetOwnerArea()) return true;
  CAccessAreaCostCallback cost(const_cast<CVXCountry*>(this));
  CList<CVXOwnerArea*> path;
  // Only whether a path exists matters here; the list of areas is thrown away.
  return CVXOwnerArea::FindBestPath(*from->GetOwnerArea(), *to->GetOwnerArea(), cost, path);
}

namespace {

// 0 means no province, the same value CalcSupplierProvince gives when its search fails.
int SupplyProvinceOf(const CVXOwnerArea* area) { return area ? area->GetPortProvince() : 0; }

float Supplies(const CProvince& p) { return p.GetPool(CProvince::POOL_SUPPLIES); }

}  // namespace

// Depth-first search over neighbouring areas for the province that supplies p. Here `this` is the
// country whose land is being searched, and forCountry is the one the search serves; null means
// they are the same. The result is a province number, or 0 when nothing was found.
int CVXCountry::CalcSupplierProvince(CProvince& p, CList<CVXLandArea*>& visited,
                                     CVXCountry* forCountry) {
  CVXCountry* f = forCountry != nullptr ? forCountry : this;
  CVXOwnerArea* area = p.GetOwnerArea();
  CVXLandArea* land = area ? area->GetLandArea() : nullptr;
  if (land != nullptr) {
    // The list is shared by the whole recursion, so a land area is entered once at most. Without
    // it two neighbouring areas would call each other forever.
    if (visited.Contains(land)) return 0;
    visited.AddTail(land);
  }
  const CVXCountry* controller = p.GetController();
  if (controller == nullptr) return 0;
  // Land held by someone else cannot be searched further. A country searching for itself still
  // gets the area's port province; one merely passing through gets nothing.
  if (controller != this) return f != this ? 0 : SupplyProvinceOf(area);
  if (area == nullptr) return 0;
  // The home area is supplied straight from the acting capital, before any stockpile is looked at.
  if (area == f->GetHomeArea()) return f->GetActingCapital();
  if (f == this) {
    // A local stockpile serves the area; with a port to supply it, only ports count.
    const CProvince* supply = CProvince::GetProvince(area->GetPortProvince());
    const bool portOnly = supply != nullptr && supply->HasPort();
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      const CProvince* q = *it;
      if (portOnly && !q->HasPort() && q != supply) continue;
      // The first stockpile in list order wins, not the largest.
      if (Supplies(*q) > 0.0f) return q->GetNumber();
    }
  }
  for (auto it = area->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* next = (*it)->area;
    CVXLandArea* nextLand = next ? next->GetLandArea() : nullptr;
    if (nextLand == nullptr || next->GetProvinces().IsEmpty() || visited.Contains(nextLand))
      continue;
    CVXCountry* o = next->GetOwner();
    if (o == nullptr) continue;
    // Friendly means the same country, an ally in the same alliance, or a puppet of f.
    const bool friendly =
        o == f || (o->m_pAlliance != nullptr && o->m_pAlliance == f->m_pAlliance) ||
        (o->m_pDiplomacy != nullptr && o->m_pDiplomacy->m_Master == f->GetCountryID());
    // A friendly owner searches on its own behalf, so its home area, stockpiles and ports all
    // count. Where f has only an access agreement, f stays the beneficiary, and the foreign
    // owner's stockpiles and ports are left out while the search crosses its land.
    CVXCountry* pass = o;
    if (!friendly) {
      if (f->m_pDiplomacy == nullptr || !f->m_pDiplomacy->HasAccessWith(o->GetCountryID()))
        continue;
      pass = f;
    }
    // One province stands for the whole neighbouring area, as the search works on areas.
    const int found = o->CalcSupplierProvince(**next->GetProvinces().Head(), visited, pass);
    if (found > 0) return found;
  }
  // The area's own port province is the last resort, tried only after every neighbour has failed.
  return f != this ? 0 : SupplyProvinceOf(area);
}

// ---- Capital ----

void CVXCountry::SetCapital() {
  // A capital already set is kept, and the acting capital goes back to it.
  if (m_Capital != 0) {
    m_ActingCapital = m_Capital;
    return;
  }
  m_Capital = m_OwnedProvinces.IsEmpty() ? kDefaultCapital : m_OwnedProvinces.Head().Get();
  m_ActingCapital = m_Capital;
}

int CVXCountry::GetActingCapital() const {
  // The real capital takes precedence as soon as it is controlled again, even while
  // m_ActingCapital still holds the substitute. Code that wants the seat in use should call this
  // and not read the field.
  return IsControlling(m_Capital) ? m_Capital : m_ActingCapital;
}

bool CVXCountry::UpdateCapital() {
  if (!IsRealCountry(GetCountryID())) return false;
  // Nothing moves while either seat is still held; the search below runs only when both are lost.
  if (IsControlling(m_Capital) || IsControlling(m_ActingCapital)) return false;
  m_ActingCapital = m_Capital;
  // With no province left the acting capital stays at the real one, though it is not controlled,
  // and the result is still true.
  if (m_ControlledProvinces.IsEmpty()) return true;
  int best = 0;
  for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    const CVXOwnerArea* area = p->GetOwnerArea();
    // For example, maximum IC 23 gives 4, a national province 100, an area of 12 provinces 12, and
    // 5 victory points 5; at a distance of 60.5 the score is 121 - 60.5, cut to 60.
    const float value = static_cast<float>(static_cast<int>(p->GetMaximumIC() / 5.0f)) +
                        (m_NationalProvinces.Contains(it.Get()) ? 100.0f : 0.0f) +
                        static_cast<float>(area ? area->GetProvinces().GetSize() : 0) +
                        static_cast<float>(p->GetVictoryPoints()) -
                        GetDistance(m_Capital, it.Get());
    int score = static_cast<int>(value);
    // The floor of 1 lets even a very distant province beat the starting 0, so some known province
    // is chosen. Equal scores keep the earlier one.
    if (score < 1) score = 1;
    if (score > best) {
      best = score;
      m_ActingCapital = it.Get();
    }
  }
  return true;
}

CProvince* CVXCountry::GetCapitalProvince() const { return CProvince::GetProvince(m_Capital); }

CVXOwnerArea* CVXCountry::GetHomeArea() const {
  const CProvince* p = CProvince::GetProvince(GetActingCapital());
  return p ? p->GetOwnerArea() : nullptr;
}

bool CVXCountry::IsHomeProvince(CProvince& province) const {
  CVXOwnerArea* area = province.GetOwnerArea();
  if (area == nullptr) return false;
  // Our own home area counts first. Otherwise only another country's home area does, and only
  // while we are not at war with it; a missing relation is taken as no war.
  if (area == GetHomeArea()) return true;
  const CVXCountry* owner = province.GetOwner();
  if (owner == nullptr || owner == this) return false;
  const CVXDipRelation* relation =
      m_pDiplomacy ? m_pDiplomacy->GetRelation(owner->GetCountryID()) : nullptr;
  if (relation && relation->m_bAtWar) return false;
  return area == owner->GetHomeArea();
}

// ---- Distances and times ----

float CVXCountry::GetDistance(int a, int b) {
  if (a == b) return 0.0f;
  const CProvince* pa = CProvince::GetProvince(a);
  const CProvince* pb = CProvince::GetProvince(b);
  // An unknown province gives 0, the same as two equal numbers.
  if (pa == nullptr || pb == nullptr) return 0.0f;
  return PointDistance(pa->GetUnitPoint(), pb->GetUnitPoint());
}

void CVXCountry::CalculateDistances() {
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* other = Get(id);
    // 9999 marks a country that is absent or has no capital. The real capitals are measured, not
    // the acting ones.
    m_CapitalDistances[id] = other == nullptr || m_Capital == 0 || other->m_Capital == 0
                                 ? 9999.0f
                                 : GetDistance(m_Capital, other->m_Capital);
  }
}

CDate CVXCountry::GetMovementTime(int a, int b, int speed) const {
  CDate time{};
  // Guards the division below; a speed of zero or less gives an empty time.
  if (speed <= 0) return time;
  // Hours are distance times 720 over speed, rounded down: distance 10 at speed 6 takes 1200
  // hours.
  return time.ConvertFromHours(
      static_cast<int>(GetDistance(a, b) * 720.0f / static_cast<float>(speed)));
}

int CVXCountry::CalcRedepDays(CVXUnit* unit, int province) const {
  if (unit == nullptr) return 0;
  // Eight days are the base and each unit of distance adds 0.6: distance 50 gives 38 days.
  const float days = GetDistance(unit->GetLocation(), province) * 0.6f + 8.0f;
  // The unit's own size is added to the load. With 160 used, a unit of 40 and a capacity of 100,
  // effect is 0.5 and the 38 days become 76 at efficiency 1.
  float used = static_cast<float>(m_TransportCapacityUsed + unit->GetSize());
  if (used < 0.001f) used = 0.001f;
  float effect = static_cast<float>(m_TransportCapacity) / used;
  // An overloaded network lengthens the move at most twentyfold, and spare capacity never shortens
  // it.
  if (effect < 0.05f) effect = 0.05f;
  if (effect > 1.0f) effect = 1.0f;
  return static_cast<int>(std::round(days / effect / m_MissionEfficiency[kMissionStratRedeploy]));
}

// ---- The survey of the provinces ----

void CVXCountry::RefreshKnowledgeWhenChanged() {
  // Both capitals belong to the key because the port count depends on the acting capital's area
  // and the real capital's continent.
  if (m_KeptSurvey.stamp == SlotOwners::gSurveyStamp && m_KeptSurvey.capital == m_Capital &&
      m_KeptSurvey.acting == GetActingCapital())
    return;
  RefreshKnowledge();
}

void CVXCountry::RefreshKnowledge() {
  m_KeptSurvey = {SlotOwners::gSurveyStamp, m_Capital, GetActingCapital()};
  // The tables are cleared first because the loops below only set or add.
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    m_Neighbours[id] = false;
    m_BorderShares[id] = 0.0f;
    m_Claims[id] = false;
  }
  // The owners come from the slots' compact table: a province's own object is not read.
  for (auto it = m_NationalProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CVXCountry* holder = SlotOwner(it.Get());
    const int owner = IdOf(holder);
    // A claim is marked against each other country that owns one of our national provinces.
    if (owner >= 0 && owner < COUNTRY_COUNT && holder != this) m_Claims[owner] = true;
  }
  m_PortCount = m_NavalBaseCount = m_AirBaseCount = 0;
  m_CoastalShare = 0.0f;
  float borders = 0.0f;
  const CProvince* acting = CProvince::GetProvince(GetActingCapital());
  const CProvince* capital = CProvince::GetProvince(m_Capital);
  const CVXOwnerArea* actingArea = acting ? acting->GetOwnerArea() : nullptr;
  for (auto it = m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    if (p->IsCoastal()) {
      const CProvince* sea = CProvince::GetProvince(p->GetPortSeaZone());
      // A coastal province counts only if its port's sea zone really is ocean.
      if (sea && sea->GetTerrain() == TERRAIN_OCEAN) m_CoastalShare += 1.0f;
    }
    // Ports count only in the acting capital's area or on the real capital's continent; the two
    // bases below count wherever they are.
    if (p->HasPortFlag() && ((actingArea && p->GetOwnerArea() == actingArea) ||
                             (capital && p->GetContinent() == capital->GetContinent())))
      ++m_PortCount;
    if (p->GetNavalBase() != nullptr) ++m_NavalBaseCount;
    if (p->GetAirBase() != nullptr) ++m_AirBaseCount;
    // The neighbours' owners come from the slots' compact table of owners.
    for (int i = 0; i < p->GetUsableNeighborCount(); ++i) {
      const CVXCountry* owner = SlotOwner(p->GetNeighborRecord(i).neighbor);
      if (owner == nullptr || owner == this) continue;
      const int other = owner->GetCountryID();
      if (other < 0 || other >= COUNTRY_COUNT) continue;
      m_Neighbours[other] = true;
      // Every adjoining pair of provinces counts, so a foreign province touching two of ours
      // counts twice. Six links to one country and two to another give shares of 0.75 and 0.25.
      m_BorderShares[other] += 1.0f;
      borders += 1.0f;
    }
  }
  if (!m_OwnedProvinces.IsEmpty()) m_CoastalShare /= static_cast<float>(m_OwnedProvinces.GetSize());
  if (borders > 0.0f)
    for (float& share : m_BorderShares) share /= borders;
}

int CVXCountry::GetGoodPort() const {
  for (auto it = m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    // An owned port under foreign control is passed over; 0 means there is none.
    if (p && p->HasPortFlag() && p->GetController() == this) return it.Get();
  }
  return 0;
}

namespace {

int FirstLevel(const CList<int>& provinces, int kind) {
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    const float level = p->GetBuilding(kind)->GetSize();
    // The first province with the building decides, not the highest level, and the fraction is
    // dropped.
    if (level > 0.0f) return static_cast<int>(level);
  }
  return 0;
}

}  // namespace

int CVXCountry::GetNuclearCapacity() const {
  return FirstLevel(m_OwnedProvinces, PROJECT_NUCLEAR_REACTOR);
}

int CVXCountry::GetRocketCapacity() const {
  return FirstLevel(m_OwnedProvinces, PROJECT_ROCKET_TEST_SITE);
}

CDate CVXCountry::GetNextNuke() const {
  // The flag first: the capacity walks every owned province, and the day's clock asks this of
  // every country.
  if (!m_bABombProduction) return CDate{};
  const int capacity = GetNuclearCapacity();
  // A reactor below level 6 gives an empty date, as does a missing permission.
  if (capacity < 6) return CDate{};
  // Level 6 takes 400 days and level 10 takes 80; the doubled production rate halves that to 200
  // and 40.
  int days = (11 - capacity) * 80;
  if (m_bDoubleNukeProd) days /= 2;
  // The days are added to a copy, so asking does not move m_NextNuke.
  CDate next = m_NextNuke;
  next.AddDays(days);
  return next;
}
