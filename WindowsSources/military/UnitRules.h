#pragma once
// Small questions the unit kinds, movement, supply and the unit server all ask: who a
// province's controller is to a unit's owner, what kind of water a province is, the clock.
#include "country/Country.h"
#include "map/Path.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/Game.h"

class CVXUnit;

namespace unitrules {

constexpr int kRebels = 185;
constexpr int kProvinceSlots = 2608;

inline bool IsOcean(const CProvince& p) { return p.GetTerrain() == TERRAIN_OCEAN; }
// Ocean or a river or lake.
inline bool IsSea(const CProvince& p) { return p.IsWater(); }

inline int IdOf(const CVXCountry* c) { return c ? static_cast<int>(c->GetCountryID()) : 0; }
inline bool Enemy(const CVXCountry* a, const CVXCountry* b) {
  return a != nullptr && b != nullptr && a->IsEnemy(b->GetCountryID());
}
inline bool Friend(const CVXCountry* a, const CVXCountry* b) {
  return a != nullptr && b != nullptr && a->IsFriend(b->GetCountryID());
}
inline bool IsNeighbour(const CProvince& a, int b) {
  for (int i = 0; i < a.GetUsableNeighborCount(); ++i)
    if (a.GetNeighborRecord(i).neighbor == b) return true;
  return false;
}
inline const CDate& Now() { return CVXGame::GetCurrentDate(); }
inline bool IsHost() { return CVXGame::IsHost(); }

// The unit's counter takes the country's unit nationality, and the counter type unless it is
// below 0; nothing without a counter or a country.
void ShowNationality(CVXUnit& unit, const CVXCountry* country, int type = -1);

}  // namespace unitrules

// The computer players and the messages as the units ask them (an empty entry is reported once).
namespace unitrules {
void NotifyAI(int kind, CVXUnit& unit);
void ShowUnitMessage(int type, const CVXCountry* to, const char* a, const char* b, const char* c,
                     int province);
}  // namespace unitrules

namespace unitrules {
// Whether a unit of the list that the country owns is an active headquarters.
inline bool HasActiveHQ(const CList<CVXUnit*>& list, const CVXCountry* country) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() == country && it.Get()->IsActiveHQ()) return true;
  return false;
}

// The weight of the land units of a list: their division counts.
inline int LandWeight(const CList<CVXUnit*>& list) {
  int weight = 0;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isLandUnit()) weight += it.Get()->GetSize();
  return weight;
}

// A province's units as a unit list (the province keeps a plain list).
inline void Fill(CVXUnitList& out, const CList<CVXUnit*>& in) {
  for (auto it = in.Head(); !it.IsNone(); it = it.Next()) out.AddTail(it.Get());
}
}  // namespace unitrules

namespace unitrules {
// The route kind of a unit: land paths for armies, naval paths for fleets, air paths for air
// units.
struct KindPath {
  explicit KindPath(const CVXUnit& unit)
      : path(unit.isLandUnit()    ? static_cast<CVXPath*>(&land)
             : unit.isNavalUnit() ? static_cast<CVXPath*>(&naval)
                                  : static_cast<CVXPath*>(&air)) {}
  CVXLandPath land;
  CVXNavalPath naval;
  CVXAirPath air;
  CVXPath* path;
};
}  // namespace unitrules
