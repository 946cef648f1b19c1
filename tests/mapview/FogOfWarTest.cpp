// The player's fog of war over a small fixture: own provinces and their neighbours, bases that
// see over the sea, allies, units that look around (or not), the modes that show everything,
// the no-fog switch and blocked provinces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/FogOfWar.h"
#include "mapview/GameMap.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "politics/Diplomacy.h"
#include "session/Cheats.h"

namespace {

constexpr int kPlayer = 1, kAlly = 2, kOther = 3;

class FogOfWarTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    // The player's construction site in another country's province.
    ConstructionsOf(P(60)).Add(static_cast<UnitAction>(0), CPoint{0, 0}, 16, CDate{}, 60, kPlayer,
                               0, true);
    CGameMapBase::MapMode.mode = COLORCODE_POLITICAL;
  }
  void TearDown() override {
    RemoveUnits();
    DeleteConstructions(P(60));
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      delete CVXCountry::_pCountry[id];
      CVXCountry::_pCountry[id] = nullptr;
    }
    CGameMapProvince::FreeProvinces();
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
  // A unit of the country standing in the province: an army, which looks around, or a fleet of
  // submarines, which does not; province 0 for a unit that stands nowhere.
  void Stand(int country, int province, bool looksAround) {
    std::unique_ptr<CVXUnit> unit;
    if (looksAround) {
      unit = std::make_unique<CVXLandUnit>();
    } else {
      unit = std::make_unique<CVXNavalUnit>();
      auto* submarines = new CNavalDivision;
      submarines->type = DIV_SUBMARINE;
      submarines->SetUnit(unit.get());
      unit->AddTail(submarines);
    }
    unit->SetCountry(CVXCountry::_pCountry[country]);
    CVXCountry::_pCountry[country]->GetUnits().AddTail(unit.get());
    unit->SetLocation(province);
    units_.push_back(std::move(unit));
  }
  void RemoveUnits() {
    for (auto& unit : units_) unit->GetCountry()->GetUnits().Remove(unit.get());
    units_.clear();
  }

  std::vector<std::unique_ptr<CVXUnit>> units_;
};

TEST_F(FogOfWarTest, OwnLandSeesLandAroundAlliesTheirOwnAndSitesTheirProvince) {
  GenerateFogOfWar(kPlayer);
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 20, 60})) << "no sea beside land without a base";
  P(10).SetBuilding(PROJECT_NAVAL_BASE, new CBuilding(PROJECT_NAVAL_BASE, 10, 1.0f));
  GenerateFogOfWar(kPlayer);
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 12, 20, 60})) << "a naval base sees the sea";
}

TEST_F(FogOfWarTest, UnitsSeeTheirProvinceAndTheLandAndLakesAround) {
  Stand(kPlayer, 30, true);
  Stand(kPlayer, 41, false);
  Stand(kPlayer, 0, true);
  GenerateFogOfWar(kPlayer);
  // 30 and the lake 32 beside it, not the sea 31; the submarine only its own sea; province 0
  // never.
  EXPECT_EQ(Seen(), (std::vector<int>{10, 11, 20, 30, 32, 41, 60}));
  // Another country's units share their view only when it fights on the player's side.
  RemoveUnits();
  Stand(kOther, 50, true);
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
