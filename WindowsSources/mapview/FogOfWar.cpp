// The player's fog of war, computed whole each time it is asked for.
#include "mapview/FogOfWar.h"

#include <vector>

#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMap.h"
#include "mapview/UnitQueries.h"
#include "politics/Building.h"
#include "politics/Diplomacy.h"
#include "session/Cheats.h"

namespace {

// Rebuilds the viewable flags from nothing in two passes. The first goes province by province and
// weighs control, bases, alliances, units and construction sites; the second goes country by
// country and adds what the units of the player and of countries sharing their view can see. After
// the initial clearing both passes only raise flags, so neither can undo the other.
// MarkBlockedProvinces follows them because a pass may have lit a province that is off the map.
constexpr int kLakeArea = 441;
constexpr int kBlockedSet = 25;

// The table belongs to the country that gives control and is indexed by the player who receives
// it. The range test guards that index, so a player of -1 gets false.
bool HandedControlTo(const CVXCountry* country, int player) {
  return country != nullptr && player >= 0 && player < COUNTRY_COUNT &&
         country->m_MilitaryControl[player];
}

}  // namespace

void GenerateFogOfWar(int player) {
  CProvince* provinces = CGameMapProvince::Province;
  if (provinces == nullptr) return;
  auto all = [&](bool viewable) {
    for (int id = 0; id < PROVINCE_ROWS; ++id) provinces[id].SetViewable(viewable);
  };
  if (CVXCheats::_isNoFOW) {
    all(true);
    return;
  }
  const int mode = CGameMapBase::MapMode.mode;
  // These modes show the whole map but still go on to MarkBlockedProvinces at the end.
  if (mode == 7 || mode == 8 || mode == 16 || mode == 17) {
    all(true);
  } else {
    all(false);
    const CVXCountry* self = CVXCountry::Get(player);
    // The neighbour ids come from province records, so each is checked before it indexes the
    // array.
    auto see = [&](int id) {
      if (IsProvinceRow(id)) provinces[id].SetViewable(true);
    };
    for (int id = 1; id <= CGameMap::kLastProvince; ++id) {
      CProvince& p = provinces[id];
      const CVXCountry* controller = p.GetController();
      const int ctrl = controller ? int(controller->GetCountryID()) : -1;
      bool viewable = false;
      if (controller != nullptr && ctrl == player) {
        viewable = true;
        const CBuilding* radar = p.GetBuilding(PROJECT_RADAR);
        // Any of these lets the province look onto neighbouring water as well; without them only
        // land neighbours are lit. A radar counts only once its current size is above 0.
        const bool wide = p.GetAirBase() != nullptr || p.GetNavalBase() != nullptr ||
                          (radar != nullptr && radar->GetCurrentSize() > 0.0f);
        for (int i = 0; i < p.GetNeighborCount(); ++i) {
          const CProvince* n = p.GetNeighbor(i);
          if (n != nullptr && (wide || !n->IsWater())) see(p.GetNeighborRecord(i).neighbor);
        }
      } else if (controller != nullptr &&
                 ((self && self->m_pDiplomacy && self->m_pDiplomacy->AreWeAllied(ctrl)) ||
                  HandedControlTo(controller, player))) {
        // An ally's province, or one under handed control, is lit alone, without its neighbours.
        viewable = true;
      } else {
        viewable = ProvinceHasViewingUnit(id, player);
      }
      // The flag is only raised here. Province 10 may already have been lit as a neighbour of
      // province 5, and storing false when its own turn comes would hide it again.
      if (viewable || HasConstructionOf(id, player)) p.SetViewable(true);
    }
    // Units of the countries that share their view: their provinces and the land around them.
    for (int c = 0; c < COUNTRY_COUNT; ++c) {
      const CVXCountry* country = CVXCountry::Get(c);
      if (country == nullptr) continue;
      const CVXDipRelation* relation =
          self && self->m_pDiplomacy ? self->m_pDiplomacy->GetRelation(c) : nullptr;
      // The player's own units pass this test without any relation record; other countries need
      // handed control or the same side.
      if (c != player && !HandedControlTo(country, player) && !(relation && relation->m_bSameSide))
        continue;
      std::vector<int> where(4096);
      std::vector<uint8_t> looksAround(4096);
      const int n = UnitPositions(c, where.data(), looksAround.data(), int(where.size()));
      // The buffer size bounds the loop too, so a returned count above 4096 cannot read past the
      // vectors.
      for (int i = 0; i < n && i < int(where.size()); ++i) {
        const int id = where[size_t(i)];
        if (id == 0 || !IsProvinceRow(id)) continue;
        see(id);
        if (!looksAround[size_t(i)]) continue;  // a submarine fleet or rockets
        const CProvince& p = provinces[id];
        for (int k = 0; k < p.GetNeighborCount(); ++k) {
          const CProvince* other = p.GetNeighbor(k);
          if (other == nullptr) continue;
          // Water next to a unit stays dark unless its area is kLakeArea. Bases and radars in the
          // first pass light water of any area.
          if (other->IsWater() && other->GetArea() != kLakeArea) continue;
          see(p.GetNeighborRecord(k).neighbor);
        }
      }
    }
  }
  MarkBlockedProvinces();
}

// Depends only on IsOffMap, so it can also run by itself, and running it twice gives the same
// result.
void MarkBlockedProvinces() {
  CProvince* provinces = CGameMapProvince::Province;
  if (provinces == nullptr) return;
  for (int id = 0; id < PROVINCE_ROWS; ++id) {
    CProvince& p = provinces[id];
    if (!p.IsOffMap()) continue;
    p.SetLight(0);
    p.SetTexture(kBlockedSet);
    p.SetViewable(false);
  }
}
