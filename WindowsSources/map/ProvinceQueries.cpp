// The questions the rest of the game asks a province: neighbours, straits, holders, units,
// night and time zone.
#include <cmath>

#include "map/CountryView.h"
#include "map/MapLinks.h"
#include "map/Province.h"
#include "military/NavalUnit.h"
#include "military/UnitList.h"

namespace {

// These province ids, like the pairs in kStraits, are tied to the numbering of the province table.
// A map that renumbers its provinces must change them here too.
constexpr int kChokePoints[] = {251, 307, 357, 445, 732};
// Regions that count as colonial in addition to the whole continent of Africa, which IsColonial
// tests first.
constexpr int kColonialRegions[] = {1, 5, 8, 15, 22, 26, 41, 42, 43, 58, 59, 66, 67, 76};
// A strait and the province that guards it.
constexpr int kStraits[][2] = {{290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};

bool IsMediterraneanRegion(int region) { return region >= 97 && region <= 99; }

int CountryOf(const CVXCountry* c) { return MapCountry::Id(c); }

// The owner of a unit is an enemy of the country id (IsEnemy called on the country).
bool UnitIsEnemyOf(const CVXUnit* unit, int country) {
  // The country asked for is the one that judges the owner. An unknown country or a unit without
  // an owner gives false, so such a unit never blocks or threatens a province.
  CVXCountry* of = MapCountry::Get(country);
  CVXCountry* owner = unit->GetCountry();
  return of != nullptr && owner != nullptr && MapCountry::IsEnemy(*of, CountryOf(owner));
}

}  // namespace

// Only the usable entries count. With five neighbours and a river province at index 3, indexes 0
// to 2 are adjacent while 3 and 4 are not, even if 4 is land. The crossing type is ignored on
// purpose: InitStraits relies on this to find an existing link and change its type, where a missed
// link would be added a second time.
bool CProvince::IsAdjacent(int id) const {
  for (int i = 0; i < _UsableNeighbors; ++i)
    if (_pNeighbors[i].neighbor == id) return true;
  return false;
}

// Unlike IsAdjacent, this leaves out impassable crossings, so two provinces can be adjacent
// without a way to move between them.
bool CProvince::IsMoveAdjacent(int id) const {
  for (int i = 0; i < _UsableNeighbors; ++i)
    if (_pNeighbors[i].neighbor == id && _pNeighbors[i].crossing != CROSSING_IMPASSABLE)
      return true;
  return false;
}

bool CProvince::IsRiverCrossing(int id) const {
  for (int i = 0; i < _UsableNeighbors; ++i)
    if (_pNeighbors[i].neighbor == id &&
        (_pNeighbors[i].crossing == CROSSING_RIVER || _pNeighbors[i].crossing == CROSSING_SEA))
      return true;
  return false;
}

// True for the province itself and for everything within two steps. The second step reads the
// neighbour's own list, and crossing types play no part in either step.
bool CProvince::IsClose(int id) const {
  if (id == _Number) return true;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    if (_pNeighbors[i].neighbor == id) return true;
    const CProvince* neighbor = GetNeighbor(i);
    if (neighbor != nullptr && neighbor->IsAdjacent(id)) return true;
  }
  return false;
}

// A crossing added by InitStraits is a usable neighbour, so land joined to other land by a strait
// is no island. Land without any usable neighbour is one.
bool CProvince::IsIsland() const {
  if (IsWater()) return false;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* neighbor = GetNeighbor(i);
    if (neighbor != nullptr && neighbor->IsLand()) return false;
  }
  return true;
}

// Ownership decides, not control. Land without an owner always makes a border, even when this
// province has no owner either, which is why null is tested before the owners are compared.
bool CProvince::IsBorder() const {
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* neighbor = GetNeighbor(i);
    if (neighbor != nullptr && neighbor->IsLand() &&
        (neighbor->_pOwner == nullptr || neighbor->_pOwner != _pOwner))
      return true;
  }
  return false;
}

// The province's own owner is not looked at, so a province inside the country also answers true
// when a neighbour belongs to it. Sea neighbours are not filtered out by terrain.
bool CProvince::IsBorderTo(int country) const {
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* neighbor = GetNeighbor(i);
    if (neighbor != nullptr && neighbor->_pOwner != nullptr &&
        CountryOf(neighbor->_pOwner) == country)
      return true;
  }
  return false;
}

// Controllers are compared as pointers, so two provinces without a controller count as having the
// same one.
bool CProvince::GetBorderStatus(int id) const {
  const CProvince* other = GetProvince(id);
  return other != nullptr && _pController == other->_pController;
}

// Shared walk for the questions below: impassable crossings are skipped and the first match ends
// it. The test is a plain function pointer, so the lambdas passed in cannot capture anything and
// get the country as an argument instead.
bool CProvince::AnyPassable(bool (*test)(const CProvince&, CVXCountry&), CVXCountry& c) const {
  for (int i = 0; i < _UsableNeighbors; ++i) {
    if (_pNeighbors[i].crossing == CROSSING_IMPASSABLE) continue;
    const CProvince* neighbor = GetNeighbor(i);
    if (neighbor != nullptr && test(*neighbor, c)) return true;
  }
  return false;
}

bool CProvince::IsAdjacentToOwned(CVXCountry& c) const {
  return AnyPassable([](const CProvince& n, CVXCountry& c) { return n._pOwner == &c; }, c);
}

bool CProvince::IsAdjacentToControlled(CVXCountry& c) const {
  return AnyPassable([](const CProvince& n,
                        CVXCountry& c) { return n._pOwner != nullptr && n._pController == &c; },
                     c);
}

bool CProvince::IsAdjacentToOwnerController(CVXCountry& c) const {
  return AnyPassable(
      [](const CProvince& n, CVXCountry& c) { return n._pOwner == &c && n._pController == &c; }, c);
}

bool CProvince::IsAdjacentToOwnedOrControlled(CVXCountry& c) const {
  return AnyPassable(
      [](const CProvince& n, CVXCountry& c) {
        return n._pOwner != nullptr && (n._pOwner == &c || n._pController == &c);
      },
      c);
}

bool CProvince::HasAdjacentEnemyOrCB(CVXCountry& c) const {
  return AnyPassable(
      [](const CProvince& n, CVXCountry& c) {
        return n._pController != nullptr && n._pController != &c &&
               MapCountry::IsEnemy(c, MapCountry::Id(n._pController));
      },
      c);
}

// The neighbour must be land whose controller regards our controller as an enemy. With needUnits
// it must also hold at least one unit, whoever owns that unit.
bool CProvince::IsFrontProvince(bool needUnits) const {
  if (_pController == nullptr) return false;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    if (_pNeighbors[i].crossing == CROSSING_IMPASSABLE) continue;
    const CProvince* n = GetNeighbor(i);
    if (n == nullptr || !n->IsLand() || n->_pController == nullptr) continue;
    if (!MapCountry::IsEnemy(*n->_pController, CountryOf(_pController))) continue;
    if (!needUnits || !n->_pUnits->IsEmpty()) return true;
  }
  return false;
}

// SetNeighbor sets _CoastalSea while the neighbour lists are filled, so this flag spares the walk
// for open sea, but it is right only after loading.
bool CProvince::IsCoastalSeaWithFriendlyPort(int country) const {
  if (!_CoastalSea) return false;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* n = GetNeighbor(i);
    if (n != nullptr && n->HasPort() && n->_pController != nullptr &&
        MapCountry::IsFriend(*n->_pController, country))
      return true;
  }
  return false;
}

int CProvince::GetAdjacentEnemyPower(CVXCountry& c) const {
  int power = 0;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    CProvince* n = GetNeighbor(i);
    if (n != nullptr && n->IsLand()) power += EnemyPower(n->GetUnitList(), c);
  }
  return power;
}

// True only if there is at least one enemy-controlled neighbour and all of them lack
// infrastructure both now and at their maximum. A single better one ends the search with false; no
// enemy neighbour at all also gives false.
bool CProvince::OnlyBadAttritionProvAdjacentEnemy(CVXCountry* c) const {
  if (c == nullptr) return false;
  bool bad = false;
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* n = GetNeighbor(i);
    if (n == nullptr || n->_pController == nullptr ||
        !MapCountry::IsEnemy(*c, CountryOf(n->_pController)))
      continue;
    if (n->GetInfrastructure() == 0.0f && n->GetMaxInfrastructure() < 0.01f)
      bad = true;
    else
      return false;
  }
  return bad;
}

// Two passes, each taking the first match in list order. The first wants land free of enemies,
// with no enemy fortress and no enemies next to it.
CProvince* CProvince::GetBestRetreat(int country) const {
  for (int i = 0; i < _UsableNeighbors; ++i) {
    CProvince* n = GetNeighbor(i);
    if (n != nullptr && n->IsBenignLand(country)) return n;
  }
  CVXCountry* of = MapCountry::Get(country);
  // The second pass accepts any neighbour without enemy units unless an enemy controls a fortress
  // there. It does not ask for land, so the result may be a sea zone; null means nowhere to go.
  for (int i = 0; i < _UsableNeighbors; ++i) {
    CProvince* n = GetNeighbor(i);
    if (n == nullptr || n->IsOccupiedByEnemy(country)) continue;
    if (n->_pController == nullptr || n->GetLandFortressLevel() <= 0.0f || of == nullptr ||
        !MapCountry::IsEnemy(*of, CountryOf(n->_pController)))
      return n;
  }
  return nullptr;
}

// The matrix is stored by rows of NAVAL_INDEXES: with 1,500 indexes, the distance from index 2 to
// 5 is cell 2 * 1500 + 5 = 3005. A result of 0 means no known distance, not a short one, so
// callers must test for it before looking for the nearest.
float CProvince::GetNavalDistance(int id) const {
  const CProvince* other = GetProvince(id);
  if (other == nullptr || _vNavalDistance == nullptr) return 0.0f;
  const int a = _NavalIndex;
  const int b = other->_NavalIndex;
  if (a < 0 || b < 0 || a >= NAVAL_INDEXES || b >= NAVAL_INDEXES) return 0.0f;
  return _vNavalDistance[a * NAVAL_INDEXES + b];
}

bool CProvince::IsNavalChokePoint() const {
  for (int id : kChokePoints)
    if (_Number == id) return true;
  return false;
}

bool CProvince::IsBlockedForUs(CVXCountry* c) const {
  for (const auto& strait : kStraits) {
    if (strait[0] != _Number) continue;
    const CProvince* guard = GetProvince(strait[1]);
    if (guard == nullptr || guard->_pController == nullptr || c == nullptr) return false;
    // This strait is stricter than the others: it opens only to friends of the guard's controller,
    // while the rest close only to enemies. A neutral country is therefore stopped at 397 but
    // passes 290.
    if (_Number == 397) return !MapCountry::IsFriend(*guard->_pController, CountryOf(c));
    return MapCountry::IsEnemy(*guard->_pController, CountryOf(c));
  }
  return false;
}

// Judges the way out of this province's region only. A region outside the listed ones answers true
// at once, even if the target lies behind a closed strait, so HasNavalAccessFrom asks from both
// ends.
bool CProvince::CheckNavalAccess(CVXCountry* c, int to) const {
  const CProvince* target = GetProvince(to);
  if (target == nullptr) return false;
  const int r = _Region;
  const int t = target->_Region;
  auto blocked = [c](int strait) {
    const CProvince* p = GetProvince(strait);
    return p != nullptr && p->IsBlockedForUs(c);
  };
  if (t == r) return true;
  if (r == REGION_BALTIC_SEA) return !blocked(290);
  if (r < REGION_BLACK_SEA || r > 99) return true;
  // Leaving here needs 397 open. Going beyond the Mediterranean regions also needs 2430 or 2453,
  // and one of the two is enough.
  if (r == REGION_BLACK_SEA) {
    if (blocked(397)) return false;
    if (IsMediterraneanRegion(t)) return true;
    if (!blocked(2430)) return true;
    return !blocked(2453);
  }
  if (IsMediterraneanRegion(t)) return true;
  if (t == REGION_BLACK_SEA) return !blocked(397);
  if (!blocked(2430)) return true;
  return !blocked(2453);
}

bool CProvince::HasNavalAccessFrom(CVXCountry* c, int from) const {
  const CProvince* other = GetProvince(from);
  if (other == nullptr || !IsWater() || !other->IsWater()) return false;
  return other->CheckNavalAccess(c, _Number) && CheckNavalAccess(c, from);
}

bool CProvince::IsNational(CVXCountry& c) const {
  return MapCountry::IsNationalProvince(c, _Number);
}

bool CProvince::HasCapital() const {
  return _pOwner != nullptr && MapCountry::Capital(*_pOwner) == _Number;
}

bool CProvince::IsColonial() const {
  if (_Continent == CONTINENT_AFRICA) return true;
  for (int region : kColonialRegions)
    if (_Region == region) return true;
  return false;
}

bool CProvince::IsMeditteranean() const { return IsMediterraneanRegion(_Region); }

bool CProvince::IsWinterConditions() const {
  return _Weather == WEATHER_FROZEN || _Weather == WEATHER_SNOWING || _Weather == WEATHER_BLIZZARD;
}

// Retreating units count here, and the given country judges who is an enemy. HasEnemyUnits differs
// in both: it ignores retreating units and asks each unit's owner instead.
bool CProvince::IsOccupiedByEnemy(int country) const {
  for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next())
    if (UnitIsEnemyOf(*it, country)) return true;
  return false;
}

bool CProvince::HasEnemyUnits(int country) const {
  for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next()) {
    CVXCountry* owner = (*it)->GetCountry();
    if (owner == nullptr || !MapCountry::IsEnemy(*owner, country)) continue;
    if (!(*it)->isRetreating) return true;
  }
  return false;
}

bool CProvince::IsClearSea(int country) const {
  return _Terrain == TERRAIN_OCEAN && !IsOccupiedByEnemy(country);
}

bool CProvince::IsFriendlySea(int country) const {
  return IsWater() && !IsOccupiedByEnemy(country);
}

// Control by the country itself settles it first, then land without an owner counts as friendly.
// Otherwise the owner's war side decides, even if a third country controls the province.
bool CProvince::IsFriendlyLand(int country) const {
  if (!IsLand() || IsOccupiedByEnemy(country)) return false;
  if (_pController != nullptr && CountryOf(_pController) == country) return true;
  if (_pOwner == nullptr) return true;
  return MapCountry::SameWarSide(*_pOwner, country);
}

bool CProvince::EnemyNeighbourOccupied(int country) const {
  for (int i = 0; i < _UsableNeighbors; ++i) {
    const CProvince* n = GetNeighbor(i);
    if (n != nullptr && n->IsLand() && n->IsOccupiedByEnemy(country)) return true;
  }
  return false;
}

bool CProvince::IsClearLand(int country) const {
  return IsLand() && !IsOccupiedByEnemy(country) && !HasEnemyFortress(country);
}

bool CProvince::IsSafeLand(int country) const {
  return IsLand() && !IsOccupiedByEnemy(country) && !EnemyNeighbourOccupied(country);
}

// The strictest of the three land tests. IsClearLand ignores enemies next door and IsSafeLand
// ignores an enemy fortress in the province; this one refuses both.
bool CProvince::IsBenignLand(int country) const {
  return IsLand() && !IsOccupiedByEnemy(country) && !HasEnemyFortress(country) &&
         !EnemyNeighbourOccupied(country);
}

bool CProvince::HasEnemyFortress(int country) const {
  if (_pController == nullptr || GetLandFortressLevel() <= 0.0f) return false;
  CVXCountry* of = MapCountry::Get(country);
  return of != nullptr && MapCountry::IsEnemy(*of, CountryOf(_pController));
}

bool CProvince::HasCombat() const { return _pCombats != nullptr && !_pCombats->IsEmpty(); }
// The unit list is used without a null test here and in the other unit queries, so each province
// needs a list even when it holds no units. The combat list may be null.
bool CProvince::AreUnitsInProvince() const { return !_pUnits->IsEmpty(); }
bool CProvince::isOnlyOneUnitInProvince() const { return _pUnits->GetSize() == 1; }
int CProvince::GetNumOfUnits() const { return _pUnits->GetSize(); }

int CProvince::GetNumOfOurUnits(int country) const {
  int count = 0;
  for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next())
    if (CountryOf((*it)->GetCountry()) == country) ++count;
  return count;
}

// The country of the carried army is compared, not that of the fleet, so armies aboard another
// country's ships are counted too.
int CProvince::GetNumOfOurLoadedArmies(int country) const {
  int count = 0;
  for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next()) {
    const auto* fleet = dynamic_cast<const CVXNavalUnit*>(*it);
    if (fleet == nullptr) continue;
    for (auto army = fleet->carriedLand.Head(); !army.IsNone(); army = army.Next())
      if ((*army)->GetCountry() && MapCountry::Id((*army)->GetCountry()) == country) ++count;
  }
  return count;
}

void CProvince::GetTroopStrength(CVXCountry& c, int& enemy, int& neutral, int& friendly) const {
  enemy = neutral = friendly = 0;
  for (auto it = _pUnits->Head(); !it.IsNone(); it = it.Next()) {
    CVXCountry* owner = (*it)->GetCountry();
    const int size = (*it)->GetSize();
    const int id = CountryOf(owner);
    // Enemy is tested before friend, so a country that were both would add to the enemy total.
    if (MapCountry::IsEnemy(c, id))
      enemy += size;
    else if (MapCountry::IsFriend(c, id))
      friendly += size;
    else
      neutral += size;
  }
}

namespace {
CVXLeader* HighestLeader(const CList<CVXUnit*>& units, int country, bool enemies) {
  CVXCountry* of = MapCountry::Get(country);
  if (of == nullptr) return nullptr;
  CVXLeader* best = nullptr;
  int bestRank = 0;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    const int owner = CountryOf((*it)->GetCountry());
    const bool side = enemies ? MapCountry::IsEnemy(*of, owner) : MapCountry::IsFriend(*of, owner);
    if (!side) continue;
    CVXLeader* leader = (*it)->GetOwnCommander();
    if (leader == nullptr) continue;
    const int rank = leader->rank;
    // A lower rank number is the higher rank, and a tie keeps the leader found first: ranks 2, 1,
    // 1 give the second unit's leader. The null test is needed because bestRank starts at 0, which
    // a leader of rank 1 or more could never beat.
    if (best == nullptr || rank < bestRank) {
      best = leader;
      bestRank = rank;
    }
  }
  return best;
}
}  // namespace

CVXLeader* CProvince::GetFriendlyHighestLeader(int country) const {
  return HighestLeader(*_pUnits, country, false);
}
CVXLeader* CProvince::GetEnemyHighestLeader(int country) const {
  return HighestLeader(*_pUnits, country, true);
}

// The owner is tested before the building is touched, so an owned province must have its anti-air
// building object, even one of size 0.
float CProvince::GetAAGuns() const {
  return _pOwner != nullptr ? _Buildings[PROJECT_ANTI_AIR]->GetCurrentSize() : 0.0f;
}

const char* CProvince::GetSupplyLimitString(CVXCountry*) const {
  static char empty[1] = "";
  return empty;
}

const char* CProvince::GetMaxAttritionString(CVXCountry*, bool) const {
  return GetSupplyLimitString(nullptr);
}

int CProvince::GetTimeZone() const {
  const CProvince* reference = GetProvince(19);
  // Shifts the map so that the building point of province 19 lies at 624. If that point is at x =
  // 1000, the origin is 376 and zones are counted from there. The division cuts toward zero, so
  // points less than one zone width west of the origin are still in zone 0.
  const int origin = reference != nullptr ? reference->_BuildingPoint.x - 624 : 0;
  return (_BuildingPoint.x - origin) / TIME_ZONE_WIDTH;
}

bool CProvince::IsNight(const CDate& date) const {
  // Days are counted in years of 360 days and months of 30, and n is the number of days since the
  // last reference day, 0 to 359. A date 69 days before this year's reference gives n = 291.
  const int today = date.year * 360 + date.month * 30 + date.day;
  int reference = date.year * 360 + 2 * 30 + 19;
  if (today < reference) reference -= 360;
  const int n = today - reference;
  int s;
  // A triangle wave over the year: s is 0 at n = 0, 90 at n = 90, 0 at 180, -90 at 270 and -1 at
  // 359. Its sign picks which end of the map has the longer nights.
  if (n <= 90)
    s = n;
  else if (n <= 270)
    s = 180 - n;
  else
    s = n - 360;
  // The swing of the day and night line shrinks from 20760 at s = 0 to 5280 at s = 90 or -90. A
  // large swing makes the line cross the map steeply; a small one leaves areas at both ends in
  // lasting day or night.
  const double amplitude = 20760.0 - 172.0 * std::abs(s);
  const float phase =
      static_cast<float>((2 * date.hour) * 3.1415926535 / 24.0 - 1.5707963705062866);
  // The wave makes one turn in 24 hours and one over 29952 map units. At hour 0 it is -1 at x = 0
  // and 1 at x = 14976.
  const double wave = std::sin(_UnitPoint.x * 6.283185307 / 29952.0 + static_cast<double>(phase));
  // For s = 0 at hour 0, x = 14976 puts the line at 5760 - 20760 = -15000, so every y from 0 on is
  // night, while x = 0 puts it at 26520 and a smaller y is day. For negative s both the sign of
  // the wave and the comparison are turned round, which keeps night on the same side of the map
  // but moves the longer nights to small y.
  if (s >= 0) {
    const float line = static_cast<float>(5760.0 - amplitude * wave);
    return std::lround(line) <= _UnitPoint.y;
  }
  const float line = static_cast<float>(5760.0 + amplitude * wave);
  return std::lround(line) > _UnitPoint.y;
}

// Without a game date it counts as day.
bool CProvince::IsNight() const {
  const CDate* now = MapGameDate();
  return now != nullptr && IsNight(*now);
}

// _Night holds the answer for the moment of this call, so it must be run again as the game date
// moves on.
void CProvince::CalcDayNight() { _Night = IsNight() ? 1 : 0; }
