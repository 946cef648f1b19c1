#pragma once
// A small world for the land war of the computer players: two computer-run countries facing each
// other over a border, their owner areas, armies of a few infantry divisions, and a stand-in for
// the host's unit server that keeps every order sent to it; fleets of transport ships where a test
// adds a sea.
//
//     country 1 ("A"):  1 - 2 - 3        (2 and 3 border the enemy)
//                        \  |  / \  (the links below)
//     country 2 ("B"):       4 -- 5 - 6  (4 and 5 border country 1)
//
// Links: 1-2, 1-3, 2-3, 2-4, 3-4, 3-5, 4-5, 4-6, 5-6.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "../country/CountryFixture.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AIRouter.h"
#include "core/Identity.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// What the host's servers were asked: each step of a route.
class OrderLog : public CVXStaticObject {
 public:
  struct Step {
    DynamicID unit;
    int province;
    bool first;
  };
  int Update(CVXEvent* event) override {
    if (event->GetType() == _CVXEVT_UNITMOVE_ADD_DEST_) {
      const auto* block = static_cast<CVXUnitMoveAddDestEvent*>(event)->GetBlock();
      steps.push_back({block->unit, block->province, block->flag != 0});
    }
    return 3;
  }
  // The provinces asked for one unit, in order.
  std::vector<int> RouteOf(const CVXUnit& unit) const {
    std::vector<int> route;
    for (const Step& step : steps)
      if (step.unit == unit.GetID()) route.push_back(step.province);
    return route;
  }
  std::vector<Step> steps;
};

inline OrderLog* gpOrders = nullptr;

class LandWarFixture : public CountryFixture {
 protected:
  static constexpr int A = 1, B = 2;

  void SetUp() override {
    CountryFixture::SetUp();
    savedMap_ = gWorldLinks;
    CIdentity::TotalInit(NOID, 0);
    CGameMapProvince::AllocateProvinces();
    for (auto& var : gGlobal.m_CombatVars) var = 0.0f;
    gGlobal.m_CombatVars[16] = 0.1f;
    gGlobal.m_CombatVars[17] = 0.5f;
    gGlobal.m_CombatVars[26] = 12.0f;
    gGlobal.m_CombatVars[38] = 1.5f;
    timer_ = std::make_unique<CVXTimer>(15);
    gpTimer = timer_.get();
    CDate start{};
    start.year = 1936;
    start.month = 3;
    start.day = 4;
    timer_->SetDate(start);
    for (int id : {A, B}) Computer(id);
    for (int id = 1; id <= 6; ++id) Land(id, id * 100, 100);
    Link(1, {2, 3});
    Link(2, {1, 3, 4});
    Link(3, {1, 2, 4, 5});
    Link(4, {2, 3, 5, 6});
    Link(5, {3, 4, 6});
    Link(6, {4, 5});
    for (int id : {1, 2, 3}) Hold(id, A);
    for (int id : {4, 5, 6}) Hold(id, B);
    C(A).m_Capital = C(A).m_ActingCapital = 1;
    C(B).m_Capital = C(B).m_ActingCapital = 6;
    gpOrders = &orders_;
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return gpOrders; });
  }

  void TearDown() override {
    CVXStaticObject::SetServerLookup(nullptr);
    gpOrders = nullptr;
    for (int id : {A, B})
      if (CVXCountry* c = CVXCountry::Get(id)) c->Shutdown();
    CVXAI::TotalShutdown();
    gEventScheduler.Erase();
    units_.clear();
    CVXOwnerArea::CleanupAllOwnerAreas();
    CGameMapProvince::FreeProvinces();
    gWorldLinks = savedMap_;
    CountryFixture::TearDown();
    gpTimer = nullptr;
    timer_.reset();
    CIdentity::TotalCleanup();
  }

  CVXAI& Computer(int id) {
    gCountryControl[id] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(id);
    auto* ai = dynamic_cast<CVXAI*>(CVXCountry::Get(id));
    EXPECT_NE(ai, nullptr);
    return *ai;
  }
  static CVXAI& C(int id) { return *static_cast<CVXAI*>(CVXCountry::Get(id)); }
  static CAIKing& King(int id) { return *C(id).GetKing(); }
  static CProvince& P(int id) { return *CProvince::GetProvince(id); }

  // A plain land province at a map point, with infrastructure.
  static void Land(int id, int x, int y) {
    CProvince& p = P(id);
    p.InitData();
    p.Create(ID_PROVINCE, id);
    p.SetTerrain(TERRAIN_PLAINS);
    p.SetGeography(id, 1, 3, 3);
    p.SetPoints(CMapPoint{x, y}, CMapPoint{x, y});
    p.SetBoundingBox(x - 10, y - 10, x + 10, y + 10);
    p.SetBuilding(PROJECT_INFRASTRUCTURE, new CBuilding(PROJECT_INFRASTRUCTURE, id, 0.5f));
    p.SetBuilding(PROJECT_INDUSTRY, new CBuilding(PROJECT_INDUSTRY, id, 0.0f));
  }
  static void Sea(int id) {
    CProvince& p = P(id);
    p.InitData();
    p.Create(ID_PROVINCE, id);
    p.SetTerrain(TERRAIN_OCEAN);
    p.SetGeography(500, 100, 0, 0);
  }
  static void Link(int id, std::initializer_list<int> neighbours) {
    std::vector<Adjacent> records;
    for (int n : neighbours) records.push_back(Adjacent{n, CROSSING_NORMAL, 0});
    P(id).SetNeighbors(records.data(), static_cast<int>(records.size()),
                       static_cast<int>(records.size()));
  }
  static void Hold(int id, int country) {
    P(id).SetOwner(&C(country));
    P(id).InitController(&C(country));
    C(country).GetOwnedProvinces().AddTail(id);
  }
  // The owner areas of the map and the two countries at war (or at peace).
  static void BuildAreas() { CVXOwnerArea::InitAllOwnerAreas(); }
  static void SetWar(bool atWar) {
    C(A).m_pDiplomacy->GetRelation(B)->m_bAtWar = atWar;
    C(B).m_pDiplomacy->GetRelation(A)->m_bAtWar = atWar;
    C(A).m_pDiplomacy->m_bAtWar = atWar;
    C(B).m_pDiplomacy->m_bAtWar = atWar;
  }

  // An army of infantry divisions standing in the province.
  CVXLandUnit& Army(int owner, int province, int divisions) {
    auto unit = std::make_unique<CVXLandUnit>(&C(owner));
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    unit->SetOriginalOwner(owner);
    for (int i = 0; i < divisions; ++i) {
      auto* d = new CLandDivision;
      d->type = DIV_INFANTRY;
      d->strength = 100.0f;
      d->max_strength = 100.0f;
      d->organisation = 60.0f;
      d->defaultorganisation = 60.0f;
      d->maxspeed = 4.0f;
      d->toughness = 2.0f;
      d->defensiveness = 4.0f;
      d->softattack = 3.0f;
      d->hardattack = 1.0f;
      d->SetCountry(&C(owner));
      d->SetUnit(unit.get());
      unit->AddTail(d);
    }
    unit->SetNotUnderDevelopment();
    unit->SetLocation(province);
    P(province).AddUnit(unit.get());
    C(owner).GetUnits().AddTail(unit.get());
    CVXLandUnit& made = *unit;
    units_.push_back(std::move(unit));
    return made;
  }

  // A fleet of transport ships (none: an empty fleet) standing in the province.
  CVXNavalUnit& Fleet(int owner, int province, int transports = 0) {
    auto unit = std::make_unique<CVXNavalUnit>(&C(owner));
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    unit->SetOriginalOwner(owner);
    for (int i = 0; i < transports; ++i) {
      auto* ship = new CNavalDivision;
      ship->type = DIV_TRANSPORT;
      ship->strength = ship->max_strength = 100.0f;
      ship->organisation = ship->defaultorganisation = 60.0f;
      ship->SetCountry(&C(owner));
      ship->SetUnit(unit.get());
      unit->AddTail(ship);
    }
    unit->SetNotUnderDevelopment();
    unit->SetLocation(province);
    P(province).AddUnit(unit.get());
    C(owner).GetUnits().AddTail(unit.get());
    CVXNavalUnit& made = *unit;
    units_.push_back(std::move(unit));
    return made;
  }

  std::unique_ptr<CVXTimer> timer_;
  std::vector<std::unique_ptr<CVXUnit>> units_;
  OrderLog orders_;
  CWorldLinks savedMap_;
};
