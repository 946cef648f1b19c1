// The map's colour modes: each province's colour set and shading offset for the current mode,
// province selection, and the shade table the decoder colours every pixel from.
#include <cmath>
#include <vector>

#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/Video.h"
#include "map/AreaDB.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/FogOfWar.h"
#include "mapview/GameMap.h"
#include "mapview/MapDecode.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"

namespace {

// Turns the state of the provinces into map colours in two independent steps. SetColorCoding
// records the mode and country in MapMode, then gives each province a colour set and a light
// value, and finishes with the selection, the fog of war and the blocked provinces. Select and
// UnSelectProvince change nSelected and run it again with the stored mode. RecalcColors fills the
// shade table for every colour set without looking at the provinces. Each of these marks the map
// invalid so that it is drawn again.
constexpr int kSea = 23;

// The overlay flags each mode sets; -1 leaves the word as it was.
constexpr int kModeFlags[18] = {0x441FD, 0x241FF, 0xA41FF, 0x5001,  0x5001,  0x241FF,
                                0x4801,  0x800,   -1,      0x243F5, 0x241FF, -1,
                                0x441FD, 0x441FD, 0x441FD, 0x441FD, -1,      -1};

int PlayerCountry() { return gpPlayer ? int(gpPlayer->GetCountryID()) : -1; }

// The player's pending construction, or else its pending division, may be placed there.
bool LegalDeployment(int province) {
  if (gpPlayer == nullptr) return false;
  // A pending construction decides alone: when it may not be placed here, the division is not
  // tried.
  if (CDevelopment* line = gpPlayer->GetDevelopment())
    return gpPlayer->IsLegalDeployment(line, province, nullptr);
  CDivision* division = gpPlayer->GetDivision();
  return division != nullptr && gpPlayer->IsLegalDeployment(division, province, nullptr);
}

// No controller gives -1, and so does PlayerCountry without a player. Comparisons of the two
// therefore need the player >= 0 test, or uncontrolled land would count as the player's own.
int CountryId(const CVXCountry* country) { return country ? int(country->GetCountryID()) : -1; }

bool IsSea(const CProvince& p) { return p.IsWater(); }

}  // namespace

void CGameMap::SetColorCoding(int country, int mode) {
  CProvince* provinces = CGameMapProvince::Province;
  const int player = PlayerCountry();
  if (CVXCountry::Get(country) == nullptr && player >= 0) country = player;
  CVXCountry* viewer = CVXCountry::Get(country);
  // Stored before the early return, so a mode chosen while there are no provinces is still
  // remembered for the next recolouring.
  MapMode.mode = mode;
  MapMode.country = country;
  InvalidateMap();
  if (provinces == nullptr) return;

  std::vector<int> convoyCount(PROVINCE_ROWS, 0);
  // Every light starts again from 15, which wipes what the last mode and the last selection left;
  // without this the relative darkening at the end would add up from call to call.
  for (int id = 0; id < PROVINCE_ROWS; ++id) provinces[id].SetLight(15);
  const CVXCountry* playerCountry = CVXCountry::Get(player);
  // A province crossed by two of the player's routes counts twice.
  if (playerCountry != nullptr)
    for (auto convoy = playerCountry->m_Convoys.Head(); !convoy.IsNone(); convoy = convoy.Next())
      for (auto step = convoy.Get()->m_Path.Head(); !step.IsNone(); step = step.Next())
        if (IsProvinceRow(step.Get())) ++convoyCount[size_t(step.Get())];

  // In these modes province 0 keeps its colour set from before; only its light has been reset.
  const bool fromOne = mode == 0 || mode == 3 || (mode >= 11 && mode <= 17);
  for (int id = fromOne ? 1 : 0; id < PROVINCE_ROWS; ++id) {
    CProvince& p = provinces[id];
    const int terrain = p.GetTerrain();
    const CVXCountry* controller = p.GetController();
    const bool sea = IsSea(p);
    const int ctrl = CountryId(controller);
    auto set = [&](int colourSet) { p.SetTexture(colourSet); };
    // A terrain outside 0..10 sets nothing, so the province keeps its earlier colour set.
    auto landRule = [&](auto&& rule) {  // terrain 0..7 by rule, water and none by their own sets
      if (terrain >= 0 && terrain <= 7)
        rule();
      else if (terrain == 8)
        set(convoyCount[size_t(id)] > 0 && (mode == COLORCODE_CONVOY || mode == COLORCODE_SUPPLY)
                ? 12
                : kSea);
      else if (terrain == 9)
        set(kSea);
      else if (terrain == 10)
        set(0);
    };
    switch (mode) {
      case COLORCODE_POLITICAL:
        // Land is coloured by its controller, not its owner, so an occupied province shows the
        // occupier's colour.
        if (sea)
          set(kSea);
        else if (p.GetOwner() == nullptr)
          set(2);
        else if (controller != nullptr)
          set(CCountryDB::GetColorIndex(ctrl));
        break;
      case COLORCODE_TERRAIN: {
        static constexpr int kByTerrain[11] = {2, 1, 10, 7, 17, 22, 11, 8, 23, 23, 0};
        if (terrain >= 0 && terrain <= 10) set(kByTerrain[terrain]);
        break;
      }
      case COLORCODE_WEATHER: {
        if (sea) {
          set(kSea);
          break;
        }
        const bool muddyClimate = p.GetClimate() == 4;
        switch (p.GetWeather()) {
          case 0: set(2); break;
          case 1:
          case 3:
          case 5: set(14); break;
          case 2:
          case 4: set(muddyClimate ? 19 : 2); break;
          case 6: set(19); break;
          default: break;
        }
        break;
      }
      case COLORCODE_DIPLOMATIC: {
        if (sea) {
          set(kSea);
          break;
        }
        set(2);
        // The first matching case below wins, and light tells apart the cases that share set 1: 0
        // for the viewer's own land, 6 for the same side, 18 for an ally and 24 for a country
        // whose master is the viewer. The test country != 0 keeps a viewer of 0 from matching
        // controllers whose m_Master is 0.
        p.SetLight(0);
        if (controller == nullptr) break;
        const CVXDipRelation* relation =
            viewer && viewer->m_pDiplomacy ? viewer->m_pDiplomacy->GetRelation(ctrl) : nullptr;
        if (viewer != nullptr && ctrl == country) {
          set(1);
        } else if (viewer && viewer->IsEnemy(CVXCountryID(ctrl))) {
          set(16);
        } else if (relation && relation->m_bSameSide) {
          set(1), p.SetLight(6);
        } else if (viewer && viewer->IsAllied(CVXCountryID(ctrl))) {
          set(1), p.SetLight(18);
        } else if (viewer && controller->m_pDiplomacy && country != 0 &&
                   controller->m_pDiplomacy->m_Master == country) {
          set(1), p.SetLight(24);
        } else if (viewer && p.IsNational(*viewer)) {
          set(11);
        } else {
          set(2);
        }
        break;
      }
      case COLORCODE_OWNERSHIP:
        // Ownership is tested before water, so a sea province with an owner gets set 2 as land
        // does.
        if (p.GetOwner() != nullptr)
          set(2);
        else
          set(sea ? kSea : 0);
        break;
      case COLORCODE_DEPLOYMENT: {
        set(LegalDeployment(id) ? 1 : (sea ? kSea : 8));
        break;
      }
      case COLORCODE_INDUSTRY:
        landRule([&] {
          if (player >= 0 && ctrl == player)
            set(p.GetMaximumIC() > 0.0f ? 1 : 11);
          else
            set(2);
        });
        break;
      case COLORCODE_CONVOY:
        landRule([&] { set(p.IsCoastal() && player >= 0 && ctrl == player ? 1 : 2); });
        break;
      case COLORCODE_SUPPLY:
        landRule([&] {
          // The cast drops the fraction: infrastructure 0.5 gives 15.5 and so light 15, and 1.0
          // gives 31. Water keeps light 15, since the rule runs for terrain 0..7 only.
          int offset = static_cast<int>(p.GetInfrastructure() * 31.0f);
          p.SetLight(offset);
          const bool supplies = playerCountry && playerCountry->IsProvinceSupplyForUs(p);
          set(supplies ? 11 : 16);
        });
        break;
      case COLORCODE_VICTORY_POINTS:
        landRule([&] {
          // Above 10 points a different set marks the province, so 10 points held by the player
          // give set 1 and 11 points give set 11.
          const int points = p.GetVictoryPoints();
          if (controller == nullptr || points <= 0) {
            set(2);
          } else if (playerCountry &&
                     (ctrl == player || playerCountry->IsAllied(CVXCountryID(ctrl)))) {
            set(points > 10 ? 11 : 1);
          } else if (playerCountry && playerCountry->IsEnemy(CVXCountryID(ctrl))) {
            set(points > 10 ? 21 : 16);
          } else {
            set(points > 10 ? 6 : 7);
          }
        });
        break;
      case COLORCODE_REVOLT_RISK: {
        if (sea) {
          set(kSea);
        } else if (controller == nullptr || ctrl != country || viewer == nullptr) {
          set(2);
        } else {
          const int risk = p.GetRevoltRisk();
          if (risk <= 0) {
            set(1);
          } else {
            set(16);
            // Light falls by 3 for each point of risk: risk 1 gives 27, risk 5 gives 15, and from
            // risk 10 on it stays at 0.
            p.SetLight(3 * risk > 30 ? 0 : 30 - 3 * risk);
          }
        }
        break;
      }
      case COLORCODE_AREAS:
      case COLORCODE_MARKED_AREAS: {
        const int area = p.GetArea();
        // The bounds are tested before the tables are read, and the marked mode also needs area <
        // 512, the size of AreasView. Anything not shown gets set 0, water included.
        const bool shown = area > 0 && area < AREA_COUNT &&
                           (mode == COLORCODE_AREAS || (area < 512 && AreasView[area]));
        set(shown ? int(CVXAreaDB::_AreaColorTable[area]) : 0);
        break;
      }
      case COLORCODE_REGIONS:
      case COLORCODE_MARKED_REGIONS: {
        const int region = p.GetRegion();
        const bool shown = region > 0 && region < REGION_COUNT &&
                           (mode == COLORCODE_REGIONS || (region < 128 && RegionView[region]));
        set(shown ? int(CVXAreaDB::_RegionColorTable[region]) : 0);
        break;
      }
      case COLORCODE_CLAIMS:
        if (sea)
          set(kSea);
        else if (controller == nullptr)
          set(2);
        else if (viewer && ctrl == country)
          set(11);
        else if (viewer && p.IsNational(*viewer))
          set(1);
        else
          set(10);
        break;
      case COLORCODE_NATIONAL:
        set(!sea && viewer && p.IsNational(*viewer) ? 1 : (sea ? kSea : 2));
        break;
      // A break leaves only the switch, so the loop is ended by moving id past its limit.
      default: id = PROVINCE_ROWS; break;  // not a mode: no province changes
    }
  }
  // Modes 8, 11, 16 and 17 hold -1 and keep the flags of the mode before them, so their overlays
  // depend on what was shown last.
  if (mode >= 0 && mode < 18 && kModeFlags[mode] >= 0) MapMode.flags = kModeFlags[mode];

  // These steps come after the loop because it would overwrite any light or colour set they had
  // changed.
  if (nSelected > 0 && IsProvinceRow(nSelected)) provinces[nSelected].SetLightRelative(-16);
  if (player >= 0) GenerateFogOfWar(player);
  MarkBlockedProvinces();
}

bool CGameMap::Select(int id) {
  if (id < 1 || id == nSelected || !IsProvinceRow(id)) return false;
  const CProvince* p = CProvince::GetProvince(id);
  if (p == nullptr || p->GetTerrain() == 10) return false;
  nSelected = id;
  // The full pass also gives the formerly selected province its normal light back, so nSelected
  // must already hold the new id.
  SetColorCoding(MapMode.country, MapMode.mode);
  InvalidateMap();
  return true;
}

void CGameMap::UnSelectProvince() {
  if (nSelected == 0) return;
  InvalidateMap();
  nSelected = 0;
  // With nSelected already 0, the pass resets the lights and darkens no province.
  SetColorCoding(MapMode.country, MapMode.mode);
}

void CGameMap::RecalcColors() {
  uint16_t* table = MapDecode::ShadeTable();
  auto put = [&](int row, int column, double r, double g, double b) {
    table[row * 64 + column] = CVideo::TrueToHigh(int(r), int(g), int(b));
  };
  // A row of the table has 64 columns: column k holds the set's colours and k + 32 a second
  // version, at half brightness from row 32 down. The two halves stay apart only while kColorSets
  // is at most 32.
  for (int k = 0; k < MapDecode::kColorSets; ++k) {
    MapDecode::ScalePoint P[4];
    for (int i = 0; i < 4; ++i) P[i] = MapDecode::GetScalePoint(k, i);
    for (int j = 1; j <= 3; ++j) {
      const int span = P[j].row - P[j - 1].row;
      if (span <= 0) continue;
      for (int t = 1; t <= span; ++t) {
        // With P[0].row = 0 and P[1].row = 16, t = 1 fills row 32 and t = 16 fills row 47 with
        // P[1]'s own colour; the next span goes on at row 48. Rows 0..31 and 96..127 are written
        // again further down, so only the part of a scale in rows 32..95 lasts.
        const int row = 32 + P[j - 1].row + t - 1;
        if (row < 0 || row > 127) continue;  // a scale's rows from a file stay inside the table
        const double r = P[j - 1].red + t * (P[j].red - P[j - 1].red) / span;
        const double g = P[j - 1].green + t * (P[j].green - P[j - 1].green) / span;
        const double b = P[j - 1].blue + t * (P[j].blue - P[j - 1].blue) / span;
        put(row, k, r, g, b);
        put(row, k + 32, r / 2, g / 2, b / 2);
      }
    }
    // Rows 0..3 are the same for every set and in both halves, rising from 226, 220, 180 to 247,
    // 238, 210 after truncation.
    for (int i = 0; i < 4; ++i) {
      const double r = 226 + i * 7.25, g = 220 + i * 6.25, b = 180 + i * 10.0;
      put(i, k, r, g, b);
      put(i, k + 32, r, g, b);
    }
    double r = 255, g = 245, b = 220, hr = 255, hg = 245, hb = 220;
    // Each row is written before the step, so row 4 has the pale start colour and row 31 is 27/28
    // of the way to P[0]. A P[0].red of 115 steps by -5 and reaches 120 at row 31. The second half
    // starts from the same colour but heads for half of P[0], to meet the halved scale at row 32.
    for (int row = 4; row <= 31; ++row) {
      put(row, k, r, g, b);
      put(row, k + 32, hr, hg, hb);
      r += (P[0].red - 255) / 28, g += (P[0].green - 245) / 28, b += (P[0].blue - 220) / 28;
      hr += (P[0].red * 0.5 - 255) / 28, hg += (P[0].green * 0.5 - 245) / 28,
          hb += (P[0].blue * 0.5 - 220) / 28;
    }
    // Fades from P[3] towards 50 in each channel, by 1/32 of the difference a row: a red of 210
    // steps by -5 and ends at 55 in row 127, never quite reaching 50.
    r = P[3].red, g = P[3].green, b = P[3].blue;
    const double dr = (50 - P[3].red) * 0.03125, dg = (50 - P[3].green) * 0.03125,
                 db = (50 - P[3].blue) * 0.03125;
    for (int row = 96; row <= 127; ++row) {
      put(row, k, r, g, b);
      put(row, k + 32, r / 2, g / 2, b / 2);
      r += dr, g += dg, b += db;
    }
  }
  InvalidateMap();
}
