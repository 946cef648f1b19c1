// The player's fog of war over a small fixture: own provinces and their neighbours, bases that
// see over the sea, allies, units that look around (or not), the modes that show everything,
// the no-fog switch and blocked provinces.
#include <gtest/gtest.h>

#include <map>

#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/FogOfWar.h"
#include "mapview/GameMap.h"
#include "mapview/MapViewLinks.h"
#include "politics/Building.h"
#include "politics/Diplomacy.h"
#include "session/Cheats.h"
#include "session/SessionLinks.h"

namespace {

constexpr int kPlayer = 1, kAlly = 2, kOther = 3;

// Units standing in provinces, per country, with whether they look around.
std::map<int, std::vector<std::pair<int, bool>>> gUnits;

int UnitPositions(int country, int* provinces, uint8_t* looksAround, int capacity) {
  int n = 0;
  for (const auto& [where, looks] : gUnits[country])
    if (n < capacity) provinces[n] = where, looksAround[n++] = looks;
  return n;
}

class FogOfWarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = gMapViewLinks;
    gMapViewLinks.UnitPositions = &UnitPositions;
    gMapViewLinks.ProvinceHasViewingUnit = [](int, int) { return false; };
    gMapViewLinks.HasConstructionOf = [](int province, int) { return province == 60; };
    gUnits.clear();
    CGameMapProvince::AllocateProvinces();
    CVXCountry::InitCountryArray();
    for (int id : {kPlayer, kAlly, kOther}) {
      auto* c = new CVXCountry;
      c->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
      c->m_pDiplomacy->Init();
      CVXCountry::_pCountry[id] = c;
    }
    CVXCountry::_pCountry[kPlayer]->m_pDiplomacy->GetRelation(kAlly)->m_bAllied = true;
    // 10 the player's, next to land 11 and sea 12; 20 the ally's next to 21; 30 another's,
    // next to sea 31 and the lake 32; 40 another's with the sea 41 beside it.
    Land(10, kPlayer, {11, 12});
    Land(11, kOther, {10});
    Sea(12, {10});
    Land(20, kAlly, {21});
    Land(21, kOther, {20});
    Land(30, kOther, {31, 32});
    Sea(31, {30});
    Sea(32, {30});
    P(32).SetTerrain(9);
    P(32).SetGeography(441, 0, 0, 0);
    Land(40, kOther, {41});
    Sea(41, {40});
    Land(50, kOther, {});
    Land(60, kOther, {});
    CGameMapBase::MapMode.mode = COLORCODE_POLITICAL;
  }
  void TearDown() override {
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      delete CVXCountry::_pCountry[id];
      CVXCountry::_pCountry[id] = nullptr;
    }
    CGameMapProvince::FreeProvinces();
    gMapViewLinks = saved;
    CVXCheats::_isNoFOW = false;
  }
  static CProvince& P(int id) { return *CProvince::GetProvince(id); }
  static void Neighbours(int id, std::initializer_list<int> ids) {
    std::vector<Adjacent> records;
    for (int n : ids) records.push_back(Adjacent{n, 0, 0});
    P(id).SetNeighbors(records.data(), int(records.size()), int(records.size()));
  }
  static void Land(int id, int controller, std::initializer_list<int> ids) {
    P(id).SetTerrain(0);
    P(id).SetOwner(CVXCountry::_pCountry[controller]);
    P(id).InitController(CVXCountry::_pCountry[controller]);
    Neighbours(id, ids);
  }
  static void Sea(int id, std::initializer_list<int> ids) {
    P(id).SetTerrain(8);
    Neighbours(id, ids);
  }
  static std::vector<int> Seen() {
    std::vector<int> seen;
    for (int id = 0; id < 70; ++id)
      if (P(id).IsViewable()) seen.push_back(id);
    return seen;
  }
  CMapViewLinks saved;
};

TEST_F(FogOfWarTest, OwnLandSeesLandAroundAlliesTheirOwnAndSitesTheirProvince) {
  GenerateFogOfWar(kPlayer);
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 20, 60})) << "no sea beside land without a base";
  P(10).SetBuilding(PROJECT_NAVAL_BASE, new CBuilding(PROJECT_NAVAL_BASE, 10, 1.0f));
  GenerateFogOfWar(kPlayer);
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 12, 20, 60})) << "a naval base sees the sea";
}

TEST_F(FogOfWarTest, UnitsSeeTheirProvinceAndTheLandAndLakesAround) {
  gUnits[kPlayer] = {{30, true}, {41, false}, {0, true}};
  GenerateFogOfWar(kPlayer);
  // 30 and the lake 32 beside it, not the sea 31; the submarine only its own sea; province 0
  // never.
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 20, 30, 32, 41, 60}));
  // Another country's units share their view only when it fights on the player's side.
  gUnits.clear();
  gUnits[kOther] = {{50, true}};
  GenerateFogOfWar(kPlayer);
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 20, 60}));
  CVXCountry::_pCountry[kPlayer]->m_pDiplomacy->GetRelation(kOther)->m_bSameSide = true;
  GenerateFogOfWar(kPlayer);
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 20, 50, 60}));
}

TEST_F(FogOfWarTest, ModesThatShowEverythingTheSwitchAndBlockedProvinces) {
  P(50).SetOffMap(true);
  CGameMapBase::MapMode.mode = COLORCODE_NATIONAL;
  GenerateFogOfWar(kPlayer);
  EXPECT_TRUE(P(41).IsViewable());
  EXPECT_FALSE(P(50).IsViewable()) << "blocked";
  EXPECT_EQ(P(50).GetTexture(), 25 + 32);
  EXPECT_EQ(P(50).GetLight(), 0);
  CGameMapBase::MapMode.mode = COLORCODE_POLITICAL;
  CVXCheats::_isNoFOW = true;
  GenerateFogOfWar(kPlayer);
  EXPECT_TRUE(P(50).IsViewable()) << "the no-fog switch shows blocked provinces too";
  EXPECT_TRUE(P(31).IsViewable());
}

}  // namespace
