#pragma once
// A small world built in code: a few countries, land provinces, sea zones of two regions, a
// lake, the straits with their guards, and armies, fleets and air units of the game with
// divisions of values easy to work by hand. Every test starts from a fresh array of province
// slots.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Diplomacy.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// A division of the unit's arm (infantry, destroyers or interceptors unless a type is given) at
// full strength and using fuel, added to the unit, which owns it from then on.
inline CDivision& AddDivision(CVXUnit& unit, VLTDivisionType type = DIV_NONE) {
  CDivision* d;
  if (unit.isNavalUnit()) {
    d = new CNavalDivision;
    d->type = type == DIV_NONE ? DIV_DESTROYER : type;
  } else if (unit.isAirUnit()) {
    d = new CAirDivision;
    d->type = type == DIV_NONE ? DIV_INTERCEPTOR : type;
  } else {
    d = new CLandDivision;
    d->type = type == DIV_NONE ? DIV_INFANTRY : type;
  }
  d->fuelconsumption = 1.0f;
  d->SetUnit(&unit);
  unit.AddTail(d);
  return *d;
}

// A unit of the kind for the country with the number of divisions.
template <class Kind>
std::unique_ptr<Kind> MakeUnit(CVXCountry* owner, int divisions = 1) {
  auto unit = std::make_unique<Kind>(owner);
  for (int i = 0; i < divisions; ++i) AddDivision(*unit);
  return unit;
}

// An army whose pace the test sets: the army's own pace reads its supply, its organisation and
// the ministers, which the map's tests do not build.
class PacedArmy : public CVXLandUnit {
 public:
  using CVXLandUnit::CVXLandUnit;
  float GetMovementSpeed(CProvince&) override { return pace; }
  float pace = 10.0f;
};

// Province numbers of the fixture world.
namespace fx {
// Country 1 holds 1, 2, 5; country 2 holds 3, 4; 6 belongs to nobody.
constexpr int A1 = 1, A2 = 2, B3 = 3, B4 = 4, ISLAND = 5, EMPTY = 6;
constexpr int SEA_ATL1 = 10, SEA_ATL2 = 11, SEA_NORTH = 12;  // 10, 11 one region; 12 another
constexpr int LAKE = 20;
constexpr int TIME_REF = 19;
constexpr int BALTIC = 290, BALTIC_GUARD = 294;
constexpr int BLACK = 397, BLACK_GUARD = 409;
constexpr int MED_STRAIT = 2430, MED_GUARD = 348;
constexpr int SUEZ = 2453, SUEZ_GUARD = 900;
constexpr int BLACK_SEA = 300, MED_SEA = 301, MED_SEA2 = 302;
}  // namespace fx

class MapWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gWorldLinks;
    gWorldLinks = CWorldLinks{};
    // Battles and production lines answer by their ids.
    if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
    CGameMapProvince::AllocateProvinces();
    CVXCountry::InitCountryArray();
    for (auto& var : gGlobal.m_CombatVars) var = 0.0f;
    gGlobal.m_CombatVars[5] = 1.0f;
    for (int id : {1, 2, 3}) MakeCountry(id);
    timer_ = std::make_unique<CVXTimer>(15);
    gpTimer = timer_.get();
    CDate start{};
    start.year = 1936;
    start.month = 3;
    start.day = 4;
    timer_->SetDate(start);
    BuildWorld();
  }

  void TearDown() override {
    // The units leave their provinces and countries as they go.
    units_.clear();
    CVXOwnerArea::CleanupAllOwnerAreas();
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      delete CVXCountry::_pCountry[id];
      CVXCountry::_pCountry[id] = nullptr;
    }
    CGameMapProvince::FreeProvinces();
    gpTimer = nullptr;
    timer_.reset();
    gWorldLinks = saved_;
  }

  CVXCountry* MakeCountry(int id) {
    auto* c = new CVXCountry;
    c->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
    c->m_pDiplomacy->Init();
    CVXCountry::_pCountry[id] = c;
    return c;
  }

  static CVXCountry* C(int id) { return CVXCountry::_pCountry[id]; }

  // A unit of the kind for the country (0: none); the fixture keeps it.
  template <class Kind = CVXLandUnit>
  Kind& Unit(int owner, int divisions = 1) {
    std::unique_ptr<Kind> unit = MakeUnit<Kind>(owner != 0 ? C(owner) : nullptr, divisions);
    Kind& made = *unit;
    units_.push_back(std::move(unit));
    return made;
  }
  CVXLandUnit& Army(int owner, int divisions = 1) { return Unit<CVXLandUnit>(owner, divisions); }
  CVXNavalUnit& Fleet(int owner, int divisions = 1) { return Unit<CVXNavalUnit>(owner, divisions); }
  CVXAirUnit& Plane(int owner, int divisions = 1) { return Unit<CVXAirUnit>(owner, divisions); }
  // A leader of the rank (0 the highest) commanding the unit; the fixture keeps him.
  CVXLeader& Command(CVXUnit& unit, int rank) {
    leaders_.push_back(std::make_unique<CVXLeader>());
    leaders_.back()->rank = rank;
    unit.SetCommander(leaders_.back().get());
    return *leaders_.back();
  }
  static CProvince& P(int id) { return *CProvince::GetProvince(id); }

  // Both directions of a war (or of peace).
  static void SetWar(int a, int b, bool atWar) {
    C(a)->m_pDiplomacy->GetRelation(b)->m_bAtWar = atWar;
    C(b)->m_pDiplomacy->GetRelation(a)->m_bAtWar = atWar;
    C(a)->m_pDiplomacy->m_bAtWar = atWar;
    C(b)->m_pDiplomacy->m_bAtWar = atWar;
  }
  static void SetSameSide(int a, int b) {
    C(a)->m_pDiplomacy->GetRelation(b)->m_bSameSide = true;
    C(b)->m_pDiplomacy->GetRelation(a)->m_bSameSide = true;
  }

  static void Land(int id, int area, int region, int terrain = TERRAIN_PLAINS, int climate = 3) {
    CProvince& p = P(id);
    p.InitData();
    p.Create(ID_PROVINCE, id);
    p.SetTerrain(terrain);
    p.SetGeography(area, region, 3, climate);
    p.SetBuilding(PROJECT_INFRASTRUCTURE, new CBuilding(PROJECT_INFRASTRUCTURE, id, 0.5f));
    p.SetBuilding(PROJECT_INDUSTRY, new CBuilding(PROJECT_INDUSTRY, id, 0.0f));
  }
  static void Sea(int id, int area, int region) {
    CProvince& p = P(id);
    p.InitData();
    p.Create(ID_PROVINCE, id);
    p.SetTerrain(TERRAIN_OCEAN);
    p.SetGeography(area, region, 0, 0);
  }
  // Neighbour records in order; the usable ones end before the first lake or river.
  static void Link(int id, std::initializer_list<Adjacent> records) {
    std::vector<Adjacent> list(records);
    int usable = 0;
    while (usable < static_cast<int>(list.size()) &&
           P(list[usable].neighbor).GetTerrain() != TERRAIN_RIVER)
      ++usable;
    P(id).SetNeighbors(list.data(), static_cast<int>(list.size()), usable);
  }
  static Adjacent N(int id, int crossing = CROSSING_NORMAL, int guard = 0) {
    return Adjacent{id, crossing, guard};
  }

  static void Hold(int id, int owner, int controller) {
    P(id).SetOwner(owner ? C(owner) : nullptr);
    P(id).InitController(controller ? C(controller) : nullptr);
  }

  void BuildWorld() {
    using namespace fx;
    Land(A1, 1, 1);
    Land(A2, 1, 1);
    Land(B3, 2, 2);
    Land(B4, 2, 2);
    Land(ISLAND, 3, 3);
    Land(EMPTY, 4, 4);
    Sea(SEA_ATL1, 491, 108);
    Sea(SEA_ATL2, 491, 108);
    Sea(SEA_NORTH, 473, 106);
    Land(LAKE, AREA_LAKE, REGION_LAKE, TERRAIN_RIVER);
    Land(TIME_REF, 5, 5);
    Sea(BALTIC, 449, 96);
    Land(BALTIC_GUARD, 6, 6);
    Sea(BLACK, 444, 95);
    Land(BLACK_GUARD, 7, 7);
    Sea(MED_STRAIT, 446, 98);
    Land(MED_GUARD, 8, 8);
    Sea(SUEZ, 445, 99);
    Land(SUEZ_GUARD, 9, 9);
    Sea(BLACK_SEA, 444, 95);
    Sea(MED_SEA, 442, 97);
    Sea(MED_SEA2, 443, 99);
    Link(A1, {N(A2), N(SEA_ATL1)});
    Link(A2, {N(A1), N(B3, CROSSING_RIVER), N(LAKE)});
    Link(B3, {N(A2, CROSSING_RIVER), N(B4), N(EMPTY)});
    Link(B4, {N(B3), N(SEA_NORTH, CROSSING_IMPASSABLE)});
    Link(ISLAND, {N(SEA_ATL2)});
    Link(EMPTY, {N(B3)});
    Link(SEA_ATL1, {N(A1), N(SEA_ATL2)});
    Link(SEA_ATL2, {N(SEA_ATL1), N(ISLAND), N(SEA_NORTH)});
    Link(SEA_NORTH, {N(SEA_ATL2), N(B4, CROSSING_IMPASSABLE)});
    Link(LAKE, {N(A2)});
    Hold(A1, 1, 1);
    Hold(A2, 1, 1);
    Hold(B3, 2, 2);
    Hold(B4, 2, 2);
    Hold(ISLAND, 1, 1);
  }

  CWorldLinks saved_;
  std::unique_ptr<CVXTimer> timer_;
  std::vector<std::unique_ptr<CVXLeader>> leaders_;
  std::vector<std::unique_ptr<CVXUnit>> units_;
};
