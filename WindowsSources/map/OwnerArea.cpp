// Owner areas: building them by flood fill, their neighbour counts, ports and supply need.
#include "map/OwnerArea.h"

#include <algorithm>
#include <cmath>

#include "ai/AIRouter.h"
#include "map/ControlStamp.h"
#include "map/CountryView.h"
#include "map/Generations.h"
#include "map/MapLinks.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"

// Groups the provinces into land, sea and lake areas and keeps each area's neighbours, best port
// and supply need. InitAllOwnerAreas floods out the countries' land areas first, then the seas and
// lakes, and builds the neighbour lists last, because these read the area pointer of the provinces
// across the border. AddProvince, RemoveProvince and ModifyNeighborCount move on a shared counter,
// which tells IsWarZone when its kept answer is stale. CleanupAllOwnerAreas deletes the areas it
// reaches through the provinces.
CList<CVXSeaArea*> CVXOwnerArea::_SeaList;
CList<CVXLakeArea*> CVXOwnerArea::_LakeList;
int CVXOwnerArea::_LiveCount = 0;

CVXNeighborAreaList::~CVXNeighborAreaList() { DeleteAll(); }

CVXNeighborAreaList::Iterator CVXNeighborAreaList::Find(CVXOwnerArea& area) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && (*it)->area == &area) return it;
  return Iterator();
}

// The entries belong to this list, the areas they point to do not. Only the entries are deleted
// inside the loop; the list's own nodes must last until RemoveAll, as the iterator still steps
// through them.
void CVXNeighborAreaList::DeleteAll() {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete *it;
  RemoveAll();
}

namespace {
uint64_t gAreasGeneration = 0;
// Moves on with every change of an area's provinces or neighbours made here. The upkeep after a
// change of controller edits some lists itself, and each of its edits is followed by one made
// here or by an area deleted before it returns.
uint64_t gAreaShapes = 0;
}  // namespace

uint64_t OwnerAreasGeneration() { return gAreasGeneration; }

// Expects the provinces to have been let go already: their area pointers are cleared by Cleanup,
// not here. UpdateAlliedAreas runs while the area still exists, so the country lists must have
// dropped it before the delete.
CVXOwnerArea::~CVXOwnerArea() {
  --_LiveCount;
  ++gAreasGeneration;
  ++gAreaShapes;
  _Convoys[0].RemoveAll();
  _Convoys[1].RemoveAll();
  MapCountry::UpdateAlliedAreas();
  _Neighbors.DeleteAll();
}

// Changes the list only; the province's own area pointer and the best port are left to the caller,
// as BuildArea does. Adding a province twice keeps one entry.
void CVXOwnerArea::AddProvince(CProvince& province) {
  ++gAreaShapes;
  if (!_Provinces.Contains(&province)) _Provinces.AddTail(&province);
}

bool CVXOwnerArea::RemoveProvince(CProvince& province) {
  ++gAreaShapes;
  const bool found = _Provinces.Remove(&province);
  // The province taken out may have been the best port, so the choice is made again from those
  // left.
  CalculateBestPort();
  return found;
}

void CVXOwnerArea::InitAllOwnerAreas() {
  for (int id = 0; id < MAP_COUNTRY_COUNT; ++id) {
    CVXCountry* country = MapCountry::Get(id);
    if (country == nullptr) continue;
    CList<int>& controlled = MapCountry::ControlledProvinces(*country);
    for (auto it = controlled.Head(); !it.IsNone(); it = it.Next()) {
      CProvince* province = CProvince::GetProvince(*it);
      // A province reached by an earlier flood already has its area, so each connected piece is
      // built once.
      if (province == nullptr || province->GetOwnerArea() != nullptr) continue;
      auto* area = new CVXLandArea;
      area->BuildArea(*province);
      MapCountry::AddLandArea(*country, *area);
    }
  }
  for (int id = 1; id < PROVINCE_ROWS; ++id) {
    CProvince* province = CProvince::GetProvince(id);
    if (province == nullptr) break;
    if (province->GetOwnerArea() != nullptr) continue;
    CVXOwnerArea* area = nullptr;
    if (province->GetTerrain() == TERRAIN_OCEAN) {
      auto* sea = new CVXSeaArea;
      _SeaList.AddTail(sea);
      area = sea;
    } else if (province->GetArea() == AREA_LAKE) {
      auto* lake = new CVXLakeArea;
      _LakeList.AddTail(lake);
      area = lake;
    } else {
      // Any other province without an area, such as land that no country controls, stays without
      // one, so callers of GetOwnerArea must expect null.
      continue;
    }
    area->BuildArea(*province);
  }
  // Needs every area built: a neighbour whose area pointer is still null is passed over and would
  // be missing from the counts.
  for (auto it = _SeaList.Head(); !it.IsNone(); it = it.Next()) (*it)->BuildNeighborList();
  for (auto it = _LakeList.Head(); !it.IsNone(); it = it.Next()) (*it)->BuildNeighborList();
  for (int id = 1; id < MAP_COUNTRY_COUNT; ++id) {
    CVXCountry* country = MapCountry::Get(id);
    if (country == nullptr) continue;
    CList<CVXLandArea*>& areas = MapCountry::LandAreas(*country);
    for (auto it = areas.Head(); !it.IsNone(); it = it.Next()) (*it)->BuildNeighborList();
  }
}

void CVXOwnerArea::CleanupAllOwnerAreas() {
  // The countries let go of their areas first: each area's end has the computer players rebuild
  // their allied areas from those lists, which must not name an area already gone.
  for (int id = 1; id < MAP_COUNTRY_COUNT; ++id) {
    CVXCountry* country = MapCountry::Get(id);
    if (country != nullptr) MapCountry::LandAreas(*country).RemoveAll();
  }
  for (int id = 1; id < PROVINCE_ROWS; ++id) {
    CProvince* province = CProvince::GetProvince(id);
    if (province == nullptr) break;
    CVXOwnerArea* area = province->GetOwnerArea();
    if (area == nullptr) continue;
    // Cleanup clears the area pointer of all the area's provinces, so a later id of the same area
    // is skipped above and the area is not deleted twice.
    area->Cleanup();
    delete area;
  }
  _SeaList.RemoveAll();
  _LakeList.RemoveAll();
}

// Recursive flood fill over usable neighbours with the same controller, null matching null. The
// starting province must not belong to an area yet, as it is taken without a check.
void CVXOwnerArea::BuildArea(CProvince& province) {
  AddProvince(province);
  // Set before the neighbours are visited: this pointer is the mark that stops the recursion from
  // coming back.
  province.SetOwnerArea(this);
  CVXCountry* controller = province.GetController();
  for (int i = 0; i < province.GetUsableNeighborCount(); ++i) {
    CProvince* n = province.GetNeighbor(i);
    if (n == nullptr || n->GetController() != controller || n->GetOwnerArea() != nullptr) continue;
    bool take = false;
    switch (_Kind) {
      case LAND: take = n->GetTerrain() != TERRAIN_OCEAN && n->GetTerrain() != TERRAIN_RIVER; break;
      case LAKE: take = n->GetArea() == AREA_LAKE; break;
      case SEA:
        // A sea area also ends at the border of its region, so one ocean becomes several areas.
        take = n->GetArea() >= AREA_FIRST_SEA && n->GetRegion() == province.GetRegion();
        break;
    }
    if (take) BuildArea(*n);
  }
  // Runs at the end of every level of the recursion; the outermost call comes last and sees the
  // full list.
  CalculateBestPort();
}

// Counts borders, not neighbouring areas: if two provinces here touch three provinces of another
// area through four neighbour records, that area's count is 4. The old entries go without a word
// to the router; only the additions are reported.
void CVXOwnerArea::BuildNeighborList() {
  ++gAreaShapes;
  _Neighbors.DeleteAll();
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* province = *it;
    for (int i = 0; i < province->GetUsableNeighborCount(); ++i) {
      CProvince* n = province->GetNeighbor(i);
      if (n == nullptr) continue;
      CVXOwnerArea* other = n->GetOwnerArea();
      if (other != nullptr && other != this) ModifyNeighborCount(*other, +1);
    }
  }
}

// Changes this area's side only; the other area keeps its own count for the way back. With a count
// of 2, a delta of -1 leaves 1 and the router hears nothing; a second -1 removes the entry and
// tells it.
void CVXOwnerArea::ModifyNeighborCount(CVXOwnerArea& other, int delta) {
  if (&other == this) return;
  // Before the router is told: what it asks then sees the change.
  ++gAreaShapes;
  auto it = _Neighbors.Find(other);
  if (!it.IsNone()) {
    CVXNeighborArea* entry = *it;
    entry->count += delta;
    if (entry->count > 0) return;
    _Neighbors.Remove(it);
    delete entry;
    CAIRouter::NotifyAreaNeighborRemoved(*this, other);
    return;
  }
  // Taking away from an area that is not a neighbour does nothing, so no entry ever starts at zero
  // or below.
  if (delta < 1) return;
  _Neighbors.AddTail(new CVXNeighborArea{&other, delta});
  CAIRouter::NotifyAreaNeighborAdded(*this, other);
}

int CVXOwnerArea::GetNeighborCount(const CVXOwnerArea& other) const {
  auto it = _Neighbors.Find(const_cast<CVXOwnerArea&>(other));
  return it.IsNone() ? 0 : (*it)->count;
}

// Unties the area from its provinces without deleting it. The pointers are cleared first, while
// the list still names the provinces.
void CVXOwnerArea::Cleanup() {
  ++gAreaShapes;
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) (*it)->SetOwnerArea(nullptr);
  _Provinces.RemoveAll();
  _Neighbors.DeleteAll();
}

void CVXOwnerArea::CalculateBestPort() {
  if (_Provinces.IsEmpty()) {
    _PortProvince = 0;
    return;
  }
  // The first province is the fallback, so an area without a port still names one of its own
  // provinces.
  _PortProvince = (*_Provinces.Head())->GetNumber();
  int best = 0;
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = *it;
    // A province without a port scores 1 and a port starts from 20000, so ports normally win
    // whatever else they hold. Fortress 3, IC 10, 2 victory points, no convoy bonus and 50
    // supplies give 20013 + 2 + 50 = 20065.
    int score = 1;
    if (p->HasPort()) {
      int sum = static_cast<int>(p->GetCoastalFortressLevel() + p->GetCurrentIC() + 20000.0) +
                p->GetVictoryPoints();
      if (p->GetController() != nullptr)
        sum += MapCountry::ConvoyPortBonus(*p->GetController(), p->GetNumber());
      score = static_cast<int>(static_cast<float>(sum) + p->GetPool(CProvince::POOL_SUPPLIES));
    }
    // On equal scores the earlier province in the list stays.
    if (score > best) {
      best = score;
      _PortProvince = p->GetNumber();
    }
  }
}

// The first province speaks for all, which holds as long as the area's provinces share one
// controller, as BuildArea makes them. Null for an empty area or one that nobody controls.
CVXCountry* CVXOwnerArea::GetOwner() const {
  return _Provinces.IsEmpty() ? nullptr : (*_Provinces.Head())->GetController();
}

bool CVXOwnerArea::IsAdjacent(CVXCountry* country) const {
  for (auto it = _Neighbors.Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* other = (*it)->area;
    if (other->_Kind == LAND && other->GetOwner() == country) return true;
  }
  return false;
}

// Keeps the last answer until one of the four counters moves. Code that changes what FindWarZone
// reads must move one of them, or the old answer is returned.
bool CVXOwnerArea::IsWarZone() const {
  const uint64_t stamps[4] = {ControlStamp::gStamp, CEnemyFlag::Changes(), gAreasGeneration,
                              gAreaShapes};
  if (std::equal(stamps, stamps + 4, _WarZoneStamps)) return _WarZone;
  std::copy(stamps, stamps + 4, _WarZoneStamps);
  _WarZone = FindWarZone();
  return _WarZone;
}

// Unlike IsAdjacent, this looks at neighbour areas of any kind; those without a controller are
// passed over.
bool CVXOwnerArea::FindWarZone() const {
  CVXCountry* owner = GetOwner();
  if (owner == nullptr) return false;
  for (auto it = _Neighbors.Head(); !it.IsNone(); it = it.Next()) {
    CVXCountry* other = (*it)->area->GetOwner();
    if (other != nullptr && MapCountry::AtWarWith(*owner, MapCountry::Id(other))) return true;
  }
  return false;
}

// The first match in neighbour order wins, even when the province touches several areas of the
// country. Null when it touches none.
CVXOwnerArea* CVXOwnerArea::GetAdjacentArea(CProvince& province, CVXCountry& country) {
  for (int i = 0; i < province.GetUsableNeighborCount(); ++i) {
    CProvince* n = province.GetNeighbor(i);
    if (n != nullptr && n->GetController() == &country && n->GetOwnerArea() != nullptr)
      return n->GetOwnerArea();
  }
  return nullptr;
}

int CVXOwnerArea::GetClosestPort(CVXCountry* country, int provinceId) const {
  int result = _PortProvince;
  const CProvince* target = CProvince::GetProvince(provinceId);
  if (target == nullptr) return result;
  // Serves as the starting limit: a port at a distance of 100000 or more is never chosen.
  int bestDistance = 100000;
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = *it;
    if (!p->HasPort()) continue;
    const int distance = static_cast<int>(target->GetNavalDistance(p->GetNumber()));
    // A target without a port sea zone rules out every port here, so the area's best port is
    // returned.
    if (target->GetPortSeaZone() == 0) continue;
    const CProvince* zone = CProvince::GetProvince(p->GetPortSeaZone());
    if (zone == nullptr || !zone->HasNavalAccessFrom(country, target->GetPortSeaZone())) continue;
    if (distance < bestDistance) {
      bestDistance = distance;
      result = p->GetNumber();
    }
  }
  return result;
}

// Clears its own mark before going on, so circles of neighbours end. It enters marked neighbours
// only: a marked area that can be reached only through an unmarked one keeps its mark.
void CVXOwnerArea::ClearAllVisited() {
  _Visited = 0;
  for (auto it = _Neighbors.Head(); !it.IsNone(); it = it.Next())
    if ((*it)->area->_Visited) (*it)->area->ClearAllVisited();
}

bool CVXLandArea::HasCapital() const {
  CVXCountry* owner = GetOwner();
  return owner != nullptr && MapCountry::HomeArea(*owner) == this;
}

// One coastal province beside an ocean province outside the lake area is enough to answer false;
// an area with no provinces counts as landlocked.
bool CVXLandArea::IsLandlocked() const {
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = *it;
    if (!p->IsCoastal()) continue;
    for (int i = 0; i < p->GetUsableNeighborCount(); ++i) {
      const CProvince* n = p->GetNeighbor(i);
      if (n != nullptr && n->GetTerrain() == TERRAIN_OCEAN && n->GetArea() != AREA_LAKE)
        return false;
    }
  }
  return true;
}

// Null when no port has a build limit above 0; of equal limits the first in the list is returned.
CProvince* CVXLandArea::GetBiggestPort() const {
  CProvince* best = nullptr;
  int bestLimit = 0;
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = *it;
    if (!p->HasPort()) continue;
    const int limit = p->GetFleetBuildLimit();
    if (limit > bestLimit) {
      bestLimit = limit;
      best = p;
    }
  }
  return best;
}

bool CVXLandArea::CanBuildArmy() const {
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next())
    if ((*it)->GetArmyBuildLimit() > 0) return true;
  return false;
}

bool CVXLandArea::CanBuildFleet() const {
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next())
    if ((*it)->GetFleetBuildLimit() > 0) return true;
  return false;
}

// Adds to what the list already holds and skips duplicates, so one list can gather the zones of
// several areas.
void CVXLandArea::CalcSeaZones(CList<CProvince*>* list) const {
  if (list == nullptr) return;
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = *it;
    if (!p->IsCoastal()) continue;
    for (int i = 0; i < p->GetUsableNeighborCount(); ++i) {
      CProvince* n = p->GetNeighbor(i);
      if (n != nullptr && n->GetTerrain() == TERRAIN_OCEAN && !list->Contains(n)) list->AddTail(n);
    }
  }
}

// The need is the summed size of all units standing in the area, whoever owns them: sizes 3 and 2
// give 5.0. It is counted once per game hour, so a unit that moves in the same hour shows up only
// after the clock moves on.
float CVXLandArea::GetFriendlySupplyNeed() {
  const CDate* now = MapGameDate();
  const CDate today = now != nullptr ? *now : CDate{};
  // Without a clock every request counts afresh.
  if (now != nullptr && _SupplyDate.hour == today.hour && _SupplyDate.day == today.day &&
      _SupplyDate.month == today.month && _SupplyDate.year == today.year)
    return _SupplyNeed;
  int divisions = 0;
  for (auto it = _Provinces.Head(); !it.IsNone(); it = it.Next()) {
    CList<CVXUnit*>& units = (*it)->GetUnitList();
    for (auto u = units.Head(); !u.IsNone(); u = u.Next()) divisions += (*u)->GetSize();
  }
  _SupplyNeed = static_cast<float>(divisions);
  _SupplyDate = today;
  return _SupplyNeed;
}

// A province already inside an area of the country gets that area. Otherwise areas are compared by
// the unit point of their first province, not by their nearest border. Null when the country has
// no area with provinces.
CVXLandArea* CVXLandArea::GetClosestArea(CVXCountry& country, CProvince& province) {
  CVXOwnerArea* own = province.GetOwnerArea();
  if (own != nullptr && own->GetOwner() == &country) return own->GetLandArea();
  CVXLandArea* best = nullptr;
  float bestDistance = 0.0f;
  CList<CVXLandArea*>& areas = MapCountry::LandAreas(country);
  for (auto it = areas.Head(); !it.IsNone(); it = it.Next()) {
    CVXLandArea* area = *it;
    if (area->_Provinces.IsEmpty()) continue;
    const CMapPoint& a = (*area->_Provinces.Head())->GetUnitPoint();
    const CMapPoint& b = province.GetUnitPoint();
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    // The squared distance is enough for comparing and saves the root: offsets of 3 and 4 give 25.
    const float distance = static_cast<float>(dx * dx + dy * dy);
    if (best == nullptr || distance < bestDistance) {
      best = area;
      bestDistance = distance;
    }
  }
  return best;
}
