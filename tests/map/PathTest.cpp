// Routes of every kind on a small world: tables of routes with their cost, straits and canals
// closed by enemies and open again, a route around an enemy army, the heap's tie rules, clean
// search fields after every search, and the movement times of the worked examples.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "map/Path.h"
#include "map/Terrain.h"

namespace {

// Extra provinces of the route tests.
constexpr int D_START = 30, D_ENEMY = 31, D_FOREST = 32, D_END = 33;  // a diamond of land
constexpr int S_WEST = 40, S_EAST = 41, S_GUARD = 42, S_N1 = 43,
              S_N2 = 44;                                            // a strait and a detour
constexpr int C_WEST = 45, C_EAST = 46, C_GUARD = 47, C_LONG = 48;  // a canal and a detour
constexpr int PORT = 50, PORT_SEA = 51;                             // a port and its sea

class PathWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    for (double& cost : savedCosts_) cost = 0.0;
    for (int t = 0; t < TERRAIN_COUNT; ++t) {
      savedCosts_[t] = CTerrain::TerrainMoveCost[t];
      CTerrain::TerrainMoveCost[t] = 1.0;
    }
    CTerrain::TerrainMoveCost[TERRAIN_FOREST] = 2.0;
    // Country 1's armies may march through country 2's land.
    C(1)->m_pDiplomacy->GetRelation(2)->m_bAccess = true;

    Land(D_START, 10, 10);
    Land(D_ENEMY, 10, 10);
    Land(D_FOREST, 10, 10, TERRAIN_FOREST);
    Land(D_END, 10, 10);
    Link(D_START, {N(D_ENEMY), N(D_FOREST)});
    Link(D_ENEMY, {N(D_START), N(D_END)});
    Link(D_FOREST, {N(D_START), N(D_END)});
    Link(D_END, {N(D_ENEMY), N(D_FOREST)});
    Hold(D_START, 1, 1);
    Hold(D_ENEMY, 2, 2);
    Hold(D_FOREST, 1, 1);
    Hold(D_END, 1, 1);
    P(D_ENEMY).SetViewable(true);

    for (int id : {S_WEST, S_EAST, S_N1, S_N2, C_WEST, C_EAST, C_LONG, PORT_SEA}) Sea(id, 500, 110);
    Land(S_GUARD, 11, 11);
    Land(C_GUARD, 12, 12);
    Link(S_WEST, {N(S_EAST, CROSSING_SEA, S_GUARD), N(S_N1)});
    Link(S_EAST, {N(S_WEST, CROSSING_SEA, S_GUARD), N(S_N2)});
    Link(S_N1, {N(S_WEST), N(S_N2)});
    Link(S_N2, {N(S_N1), N(S_EAST)});
    Link(C_WEST, {N(C_EAST, CROSSING_CANAL, C_GUARD), N(C_LONG)});
    Link(C_EAST, {N(C_WEST, CROSSING_CANAL, C_GUARD), N(C_LONG)});
    Link(C_LONG, {N(C_WEST), N(C_EAST)});
    Hold(S_GUARD, 2, 2);
    Hold(C_GUARD, 2, 2);

    Land(PORT, 13, 13);
    P(PORT).SetPortData(true, PORT_SEA);
    Link(PORT, {N(PORT_SEA)});
    Link(PORT_SEA, {N(PORT)});
    Hold(PORT, 1, 1);
  }

  void TearDown() override {
    for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id) P(id).GetUnitList().RemoveAll();
    for (int t = 0; t < TERRAIN_COUNT; ++t) CTerrain::TerrainMoveCost[t] = savedCosts_[t];
    MapWorld::TearDown();
  }

  static std::vector<int> Route(CVXPath& path) {
    std::vector<int> ids;
    for (auto it = path.Head(); !it.IsNone(); it = it.Next()) ids.push_back((*it).GetNumber());
    return ids;
  }

  // The cost of the route as the search priced it: the step costs from the start onwards.
  static float Cost(CVXPath& path, CVXUnit* unit, int from) {
    float total = 0.0f;
    CProvince* previous = &P(from);
    for (auto it = path.Head(); !it.IsNone(); it = it.Next()) {
      for (int i = 0; i < previous->GetUsableNeighborCount(); ++i) {
        Adjacent link = previous->GetNeighborRecord(i);
        if (link.neighbor == (*it).GetNumber()) {
          total += path.CalcCost(unit, *previous, *it, link);
          break;
        }
      }
      previous = &*it;
    }
    return total;
  }

  static void ExpectCleanFields() {
    for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id) {
      const CProvince& p = P(id);
      ASSERT_TRUE(p._pPathPrevious == nullptr && p._PathCost == 0.0f && p._PathEstimate == 0.0f &&
                  !p._InSearch && !p._TransportScratch)
          << "province " << id;
    }
    EXPECT_TRUE(CVXPath::_Heap.IsEmpty());
  }

  double savedCosts_[TERRAIN_COUNT];
};

struct RouteCase {
  const char* what;
  std::function<std::unique_ptr<CVXPath>()> make;
  CVXUnit* unit;
  int from;
  int to;
  bool found;
  std::vector<int> route;
  float cost;
};

template <class T>
std::function<std::unique_ptr<CVXPath>()> Kind() {
  return [] { return std::unique_ptr<CVXPath>(new T); };
}

}  // namespace

TEST_F(PathWorld, RoutesOfEveryKindOnTheSmallWorld) {
  using namespace fx;
  CVXUnit* army = &Army(1, 2);
  CVXUnit* fleet = &Fleet(1, 2);
  CVXUnit* plane = &Plane(1);
  // Land steps cost terrain x 2.25 at infrastructure 0.5; a river adds 0.1 on land paths, 0.5
  // on the others; every ocean step costs 1 and a sea crossing adds 0.75.
  const std::vector<RouteCase> cases = {
      {"land over a river",
       Kind<CVXLandPath>(),
       army,
       A1,
       B4,
       true,
       {A2, B3, B4},
       2.25f + 2.35f + 2.25f},
      {"land into a province of nobody",
       Kind<CVXLandPath>(),
       army,
       A1,
       EMPTY,
       true,
       {A2, B3, EMPTY},
       6.85f},
      {"land may end in a coastal sea",
       Kind<CVXLandPath>(),
       army,
       A1,
       SEA_ATL1,
       true,
       {SEA_ATL1},
       3.5f},
      {"land never crosses water", Kind<CVXLandPath>(), army, A1, ISLAND, false, {}, 0.0f},
      {"army stopped by an impassable link",
       Kind<CVXLandPath>(),
       army,
       B4,
       SEA_NORTH,
       false,
       {},
       0.0f},
      {"safe land", Kind<CVXSafeLandPath>(), army, A1, B4, true, {A2, B3, B4}, 6.85f},
      {"redeployment refuses a foreign land",
       Kind<CVXReDepPath>(),
       army,
       A1,
       EMPTY,
       false,
       {},
       0.0f},
      {"redeployment inside the country",
       Kind<CVXReDepPath>(),
       army,
       D_START,
       D_END,
       true,
       {D_FOREST, D_END},
       6.75f},
      {"sea without unit",
       Kind<CVXSeaPath>(),
       nullptr,
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_ATL2, SEA_NORTH},
       2.0f},
      {"sea from a coast",
       Kind<CVXSeaPath>(),
       nullptr,
       A1,
       SEA_NORTH,
       true,
       {SEA_ATL1, SEA_ATL2, SEA_NORTH},
       3.0f},
      {"sea refuses a land target", Kind<CVXSeaPath>(), nullptr, SEA_ATL1, ISLAND, false, {}, 0.0f},
      {"naval",
       Kind<CVXNavalPath>(),
       fleet,
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_ATL2, SEA_NORTH},
       2.0f},
      {"naval out of port", Kind<CVXNavalPath>(), fleet, PORT, PORT_SEA, true, {PORT_SEA}, 1.0f},
      {"naval never lands", Kind<CVXNavalPath>(), fleet, SEA_ATL2, ISLAND, false, {}, 0.0f},
      {"safe naval",
       Kind<CVXSafeNavalPath>(),
       fleet,
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_ATL2, SEA_NORTH},
       2.0f},
      {"naval attack", Kind<CVXNavalAttackPath>(), fleet, S_WEST, S_EAST, true, {S_EAST}, 1.75f},
      {"transport over land",
       Kind<CVXTransportPath>(),
       army,
       A1,
       EMPTY,
       true,
       {A2, B3, EMPTY},
       3.5f},
      {"quick convoy",
       Kind<CVXQuickConvoyPath>(),
       nullptr,
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_ATL2, SEA_NORTH},
       2.0f},
      {"quick convoy over an impassable link",
       Kind<CVXQuickConvoyPath>(),
       nullptr,
       SEA_NORTH,
       B4,
       true,
       {B4},
       1.0f},
      {"nearest friendly sea",
       [] { return std::unique_ptr<CVXPath>(new CVXFriendlySeaPath(1)); },
       army,
       A1,
       A1,
       true,
       {SEA_ATL1},
       1.0f},
      {"air refuses a lake", Kind<CVXAirPath>(), plane, A1, LAKE, false, {}, 0.0f},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CVXPath> path = c.make();
    CVXUnit* unit = c.unit;
    EXPECT_EQ(path->Find(unit, P(c.from), P(c.to)), c.found);
    EXPECT_EQ(Route(*path), c.route);
    if (c.found) {
      EXPECT_FLOAT_EQ(Cost(*path, unit, c.from), c.cost);
    }
    ExpectCleanFields();
  }
}

TEST_F(PathWorld, BaseStartTestsAndTheNeighbourRoute) {
  using namespace fx;
  CVXPath path;
  EXPECT_FALSE(path.Find(nullptr, P(A1), P(A1)));
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_FALSE(path.Find(nullptr, P(0), P(A1)));
  EXPECT_FALSE(path.Find(nullptr, P(A1), P(0)));
  P(A2).SetOffMap(true);
  EXPECT_FALSE(path.Find(nullptr, P(A1), P(A2)));
  // An off-map province is never entered on the way: without a unit the way leads over the sea
  // and the impassable link instead.
  ASSERT_TRUE(path.Find(nullptr, P(A1), P(B3)));
  EXPECT_EQ(Route(path), std::vector<int>({SEA_ATL1, SEA_ATL2, SEA_NORTH, B4, B3}));
  P(A2).SetOffMap(false);
  ASSERT_TRUE(path.Find(nullptr, P(A1), P(A2)));
  EXPECT_EQ(Route(path), std::vector<int>({A2}));
  ExpectCleanFields();
}

TEST_F(PathWorld, AnArmyGoesAroundAnEnemyItCouldAttack) {
  CVXLandUnit& army = Army(1, 2);
  SetWar(1, 2, true);
  CVXLandPath path;
  // Through the enemy province the way is cheaper while nothing there can be attacked.
  ASSERT_TRUE(path.Find(&army, P(D_START), P(D_END)));
  EXPECT_EQ(Route(path), std::vector<int>({D_ENEMY, D_END}));
  EXPECT_FLOAT_EQ(Cost(path, &army, D_START), 2.25f + 0.1f + 2.25f);
  CVXLandUnit& defender = Army(2, 3);
  P(D_ENEMY).AddUnit(&defender);
  ASSERT_TRUE(path.Find(&army, P(D_START), P(D_END)));
  EXPECT_EQ(Route(path), std::vector<int>({D_FOREST, D_END}));
  EXPECT_FLOAT_EQ(Cost(path, &army, D_START), 4.5f + 2.25f);
  // A safe path refuses the enemy's units outright, unless the unit is in exile: an air unit
  // there is no army to attack.
  P(D_ENEMY).RemoveUnit(&defender);
  P(D_ENEMY).AddUnit(&Plane(2));
  CVXSafeLandPath safe;
  ASSERT_TRUE(safe.Find(&army, P(D_START), P(D_END)));
  EXPECT_EQ(Route(safe), std::vector<int>({D_FOREST, D_END}));
  army.isExiled = true;
  ASSERT_TRUE(safe.Find(&army, P(D_START), P(D_END)));
  EXPECT_EQ(Route(safe), std::vector<int>({D_ENEMY, D_END}));
  ExpectCleanFields();
}

TEST_F(PathWorld, NoAttackOutOfANeutralCountry) {
  using namespace fx;
  // Country 3 holds A2 and is at peace with 2; an army of 1 standing there may not attack B3.
  SetWar(1, 2, true);
  Hold(A2, 3, 3);
  CVXLandUnit& army = Army(1, 2);
  CVXPath base;
  Adjacent link = P(A2).GetNeighborRecord(1);
  EXPECT_FALSE(base.IsValidTarget(&army, P(B4), P(A2), P(B3), link));
  SetWar(3, 2, true);
  EXPECT_TRUE(base.IsValidTarget(&army, P(B4), P(A2), P(B3), link));
}

TEST_F(PathWorld, StraitsCloseToEnemyWarshipsOnly) {
  SetWar(1, 2, true);
  CVXNavalUnit& fleet = Fleet(1, 2);
  CVXNavalUnit& guard = Fleet(2, 2);
  struct Case {
    const char* what;
    int transports;
    bool withdrawing;
    bool atWar;
    std::vector<int> route;
  };
  const std::vector<Case> cases = {
      {"warships of an enemy close it", 0, false, true, {S_N1, S_N2, S_EAST}},
      {"one warship among transports closes it", 1, false, true, {S_N1, S_N2, S_EAST}},
      {"transports only leave it open", 2, false, true, {S_EAST}},
      {"a retreating fleet leaves it open", 0, true, true, {S_EAST}},
      {"a fleet at peace leaves it open", 0, false, false, {S_EAST}},
  };
  P(S_GUARD).AddUnit(&guard);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int ship = 0;
    for (auto it = guard.Head(); !it.IsNone(); it = it.Next(), ++ship)
      it.Get()->type = ship < c.transports ? DIV_TRANSPORT : DIV_DESTROYER;
    guard.isRetreating = c.withdrawing;
    SetWar(1, 2, c.atWar);
    CVXNavalPath path;
    ASSERT_TRUE(path.Find(&fleet, P(S_WEST), P(S_EAST)));
    EXPECT_EQ(Route(path), c.route);
    // A search without unit ignores fleets.
    CVXSeaPath sea;
    ASSERT_TRUE(sea.Find(nullptr, P(S_WEST), P(S_EAST)));
    EXPECT_EQ(Route(sea), std::vector<int>({S_EAST}));
  }
  ExpectCleanFields();
}

TEST_F(PathWorld, CanalsCloseUnderAnEnemyController) {
  CVXNavalUnit& fleet = Fleet(1, 2);
  CVXNavalPath path;
  ASSERT_TRUE(path.Find(&fleet, P(C_WEST), P(C_EAST)));
  EXPECT_EQ(Route(path), std::vector<int>({C_EAST}));
  SetWar(1, 2, true);
  ASSERT_TRUE(path.Find(&fleet, P(C_WEST), P(C_EAST)));
  EXPECT_EQ(Route(path), std::vector<int>({C_LONG, C_EAST}));
  // Held by a friend but with an enemy army standing in it: closed as well.
  SetWar(1, 2, false);
  Hold(C_GUARD, 1, 1);
  P(C_GUARD).AddUnit(&Army(3, 1));
  SetWar(1, 3, true);
  ASSERT_TRUE(path.Find(&fleet, P(C_WEST), P(C_EAST)));
  EXPECT_EQ(Route(path), std::vector<int>({C_LONG, C_EAST}));
}

TEST_F(PathWorld, HeapTiesAndStaleKeys) {
  // Equal keys stay below their parent: the first of two equal provinces comes out first.
  for (int id : {1, 2, 3}) P(id)._PathEstimate = 5.0f;
  CVXPath::_Heap.Insert(&P(1));
  CVXPath::_Heap.Insert(&P(2));
  CVXPath::_Heap.Insert(&P(3));
  EXPECT_EQ(CVXPath::_Heap.RemoveFirst(), &P(1));
  // A key that fell after the push does not move its province.
  P(3)._PathEstimate = 1.0f;
  P(4)._PathEstimate = 3.0f;
  CVXPath::_Heap.Insert(&P(4));
  EXPECT_EQ(CVXPath::_Heap.RemoveFirst(), &P(4));
  CVXPath::_Heap.Erase();
  for (int id : {1, 2, 3, 4}) P(id)._PathEstimate = 0.0f;
}

TEST_F(PathWorld, TheQuickConvoySearchWithoutUnitFindsTheGenericRoute) {
  using namespace fx;
  // Two seas of equal cost between Q_START and Q_END: the first neighbour record wins the tie,
  // and the second's equal step does not replace it. Q_OTHER lists them the other way round.
  constexpr int Q_START = 70, Q_LEFT = 71, Q_RIGHT = 72, Q_END = 73, Q_OTHER = 74;
  for (int id : {Q_START, Q_LEFT, Q_RIGHT, Q_END, Q_OTHER}) Sea(id, 500, 110);
  Link(Q_START, {N(Q_LEFT), N(Q_RIGHT)});
  Link(Q_OTHER, {N(Q_RIGHT), N(Q_LEFT)});
  Link(Q_LEFT, {N(Q_START), N(Q_OTHER), N(Q_END)});
  Link(Q_RIGHT, {N(Q_START), N(Q_OTHER), N(Q_END)});
  Link(Q_END, {N(Q_LEFT), N(Q_RIGHT)});
  struct QuickCase {
    int from, to;
    bool found;
    std::vector<int> route;
  };
  const QuickCase cases[] = {
      {Q_START, Q_END, true, {Q_LEFT, Q_END}},
      {Q_OTHER, Q_END, true, {Q_RIGHT, Q_END}},
      {Q_END, Q_START, true, {Q_LEFT, Q_START}},
      {SEA_ATL1, SEA_NORTH, true, {SEA_ATL2, SEA_NORTH}},
      {A1, ISLAND, true, {SEA_ATL1, SEA_ATL2, ISLAND}},  // land only at the ends
      {SEA_NORTH, B4, true, {B4}},                       // over the impassable link
      {A1, B3, false, {}},                               // no sea to B3
      {SEA_ATL1, PORT_SEA, false, {}},                   // another sea
      {PORT, Q_END, false, {}},
      {S_WEST, S_EAST, true, {S_EAST}},  // the strait, 1.75, before the detour's 3
      {SEA_ATL1, SEA_ATL1, false, {}},   // no route to the start
      {0, SEA_ATL1, false, {}},
  };
  for (const QuickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    CVXQuickConvoyPath generic;
    EXPECT_EQ(generic.Find(nullptr, P(c.from), P(c.to)), c.found);
    EXPECT_EQ(Route(generic), c.route);
    ExpectCleanFields();
    CVXQuickConvoyPath quick;
    quick.AddHead(P(A1));  // what the list held before goes
    EXPECT_EQ(quick.FindWithoutUnit(P(c.from), P(c.to)), c.found);
    EXPECT_EQ(Route(quick), c.route);
    ExpectCleanFields();
  }
  // An off-map target is refused; an off-map province is never entered.
  P(SEA_NORTH).SetOffMap(true);
  CVXQuickConvoyPath quick;
  EXPECT_FALSE(quick.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  EXPECT_FALSE(quick.FindWithoutUnit(P(SEA_ATL1), P(B4)));
  P(SEA_NORTH).SetOffMap(false);
  ExpectCleanFields();
}

TEST_F(PathWorld, TheQuickConvoySearchWithoutUnitSeesEveryChangeOfTheMap) {
  using namespace fx;
  constexpr int Q_START = 70, Q_LEFT = 71, Q_RIGHT = 72, Q_END = 73;
  for (int id : {Q_START, Q_LEFT, Q_RIGHT, Q_END}) Sea(id, 500, 110);
  Link(Q_START, {N(Q_LEFT), N(Q_RIGHT)});
  Link(Q_LEFT, {N(Q_START), N(Q_END)});
  Link(Q_RIGHT, {N(Q_START), N(Q_END)});
  Link(Q_END, {N(Q_LEFT), N(Q_RIGHT)});
  struct Change {
    const char* what;
    std::function<void()> make;
    int from, to;
    bool found;
    std::vector<int> route;
  };
  const Change changes[] = {
      {"as built", [] {}, SEA_ATL1, SEA_NORTH, true, {SEA_ATL2, SEA_NORTH}},
      {"a neighbour record",
       [] {
         Link(SEA_ATL1, {N(A1), N(SEA_NORTH)});
       },
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_NORTH}},
      {"the records again",
       [] {
         Link(SEA_ATL1, {N(A1), N(SEA_ATL2)});
       },
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_ATL2, SEA_NORTH}},
      {"off the map", [] { P(SEA_ATL2).SetOffMap(true); }, SEA_ATL1, SEA_NORTH, false, {}},
      {"on the map",
       [] { P(SEA_ATL2).SetOffMap(false); },
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_ATL2, SEA_NORTH}},
      {"sea made land",
       [] { P(SEA_ATL2).SetTerrain(TERRAIN_PLAINS); },
       SEA_ATL1,
       SEA_NORTH,
       false,
       {}},
      {"land made sea",
       [] { P(SEA_ATL2).SetTerrain(TERRAIN_OCEAN); },
       SEA_ATL1,
       SEA_NORTH,
       true,
       {SEA_ATL2, SEA_NORTH}},
      {"equal ways, no estimate: the first record", [] {}, Q_START, Q_END, true, {Q_LEFT, Q_END}},
      // LEFT 1000 px from the end: its estimate, 1 + 6.6 * 0.002, comes after RIGHT's 1.
      {"a unit point moved",
       [] {
         P(Q_LEFT).SetPoints(CMapPoint{1000, 0}, CMapPoint{});
       },
       Q_START,
       Q_END,
       true,
       {Q_RIGHT, Q_END}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    CVXQuickConvoyPath quick, generic;
    EXPECT_EQ(quick.FindWithoutUnit(P(c.from), P(c.to)), c.found);
    EXPECT_EQ(Route(quick), c.route);
    EXPECT_EQ(generic.Find(nullptr, P(c.from), P(c.to)), c.found);
    EXPECT_EQ(Route(generic), c.route);
  }
  ExpectCleanFields();
}

TEST_F(PathWorld, AQuickConvoyRouteNotFoundIsSoughtAgainAfterTheMapChanges) {
  using namespace fx;
  CVXQuickConvoyPath path;
  P(SEA_ATL2).SetOffMap(true);
  EXPECT_FALSE(path.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  // The same ends again: no route, and nothing left of what the list held.
  path.AddHead(P(A1));
  EXPECT_FALSE(path.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  EXPECT_TRUE(path.IsEmpty());
  // Other ends are searched.
  EXPECT_TRUE(path.FindWithoutUnit(P(SEA_NORTH), P(B4)));
  EXPECT_EQ(Route(path), std::vector<int>({B4}));
  EXPECT_FALSE(path.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  // Costs alone never open a route: the answer stands while the map stays.
  CTerrain::TerrainMoveCost[TERRAIN_OCEAN] = 0.5;
  EXPECT_FALSE(path.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  P(SEA_ATL2).SetOffMap(false);
  EXPECT_TRUE(path.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  EXPECT_EQ(Route(path), std::vector<int>({SEA_ATL2, SEA_NORTH}));
  // A new link to the land is a change of the map too.
  Link(SEA_ATL1, {N(A1)});
  EXPECT_FALSE(path.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  Link(SEA_ATL1, {N(A1), N(SEA_ATL2)});
  EXPECT_TRUE(path.FindWithoutUnit(P(SEA_ATL1), P(SEA_NORTH)));
  ExpectCleanFields();
}

TEST_F(PathWorld, AQuickConvoyAnswerFoundAheadIsTheSearchsOwnUntilItsInputsChange) {
  using namespace fx;
  constexpr int Q_START = 70, Q_LEFT = 71, Q_RIGHT = 72, Q_END = 73;
  for (int id : {Q_START, Q_LEFT, Q_RIGHT, Q_END}) Sea(id, 500, 110);
  Link(Q_START, {N(Q_LEFT), N(Q_RIGHT)});
  Link(Q_LEFT, {N(Q_START), N(Q_END)});
  Link(Q_RIGHT, {N(Q_START), N(Q_END)});
  Link(Q_END, {N(Q_LEFT), N(Q_RIGHT)});
  // LEFT 1000 px from the end: its key 1 + 6.6 * 0.002 comes after RIGHT's 1 + 0.
  P(Q_LEFT).SetPoints(CMapPoint{1000, 0}, CMapPoint{});
  const float weight = NAVALPATH_PROV_WEIGHT;
  CVXQuickConvoyPath::ForgetPrepared();
  struct Step {
    const char* what;
    std::function<void()> make;
    int from, to;
    bool searches;  // what Prepare answers before the route is asked
    bool found;
    std::vector<int> route;
  };
  const Step steps[] = {
      {"found ahead", [] {}, Q_START, Q_END, true, true, {Q_RIGHT, Q_END}},
      {"kept: not searched again", [] {}, Q_START, Q_END, false, true, {Q_RIGHT, Q_END}},
      {"the other way is other ends", [] {}, Q_END, Q_START, true, true, {Q_RIGHT, Q_START}},
      {"other ends", [] {}, SEA_ATL1, SEA_NORTH, true, true, {SEA_ATL2, SEA_NORTH}},
      // Without an estimate both ways cost 2: the first neighbour record wins.
      {"an estimate weight changed",
       [] { NAVALPATH_PROV_WEIGHT = 0.0f; },
       Q_START,
       Q_END,
       true,
       true,
       {Q_LEFT, Q_END}},
      {"the weight back",
       [weight] { NAVALPATH_PROV_WEIGHT = weight; },
       Q_START,
       Q_END,
       true,
       true,
       {Q_RIGHT, Q_END}},
      // A river on the right, of the same price: the same route.
      {"the map changed",
       [] { P(Q_RIGHT).SetTerrain(TERRAIN_RIVER); },
       Q_START,
       Q_END,
       true,
       true,
       {Q_RIGHT, Q_END}},
      // The river at 3: RIGHT's key 3 comes after LEFT's 1.0132, and the end by LEFT at 2 first.
      {"a step price changed",
       [] { CTerrain::TerrainMoveCost[TERRAIN_RIVER] = 3.0; },
       Q_START,
       Q_END,
       true,
       true,
       {Q_LEFT, Q_END}},
      {"the price back",
       [] { CTerrain::TerrainMoveCost[TERRAIN_RIVER] = 1.0; },
       Q_START,
       Q_END,
       true,
       true,
       {Q_RIGHT, Q_END}},
      {"no route: the answer is kept too",
       [] { P(SEA_ATL2).SetOffMap(true); },
       SEA_ATL1,
       SEA_NORTH,
       true,
       false,
       {}},
      {"no route, kept", [] {}, SEA_ATL1, SEA_NORTH, false, false, {}},
      {"the map changed: found again",
       [] { P(SEA_ATL2).SetOffMap(false); },
       SEA_ATL1,
       SEA_NORTH,
       true,
       true,
       {SEA_ATL2, SEA_NORTH}},
      {"a neighbour record changed",
       [] {
         Link(SEA_ATL1, {N(A1), N(SEA_NORTH)});
       },
       SEA_ATL1,
       SEA_NORTH,
       true,
       true,
       {SEA_NORTH}},
      {"no sea to the target", [] {}, A1, B3, true, false, {}},
      {"the start itself is refused", [] {}, SEA_ATL1, SEA_ATL1, false, false, {}},
      {"no province is refused", [] {}, 0, SEA_ATL1, false, false, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.make();
    EXPECT_EQ(CVXQuickConvoyPath::Prepare(P(s.from), P(s.to)), s.searches);
    CVXQuickConvoyPath kept, generic;
    kept.AddHead(P(A1));  // what the list held before goes
    EXPECT_EQ(kept.FindWithoutUnit(P(s.from), P(s.to)), s.found);
    EXPECT_EQ(Route(kept), s.route);
    EXPECT_EQ(generic.Find(nullptr, P(s.from), P(s.to)), s.found);
    EXPECT_EQ(Route(generic), s.route);
    // Asked once, the answer is kept.
    EXPECT_FALSE(CVXQuickConvoyPath::Prepare(P(s.from), P(s.to)));
  }
  // A route asked without being found ahead is kept as well.
  const size_t before = CVXQuickConvoyPath::PreparedCount();
  CVXQuickConvoyPath asked;
  EXPECT_TRUE(asked.FindWithoutUnit(P(SEA_NORTH), P(B4)));
  EXPECT_EQ(CVXQuickConvoyPath::PreparedCount(), before + 1);
  EXPECT_FALSE(CVXQuickConvoyPath::Prepare(P(SEA_NORTH), P(B4)));
  CVXQuickConvoyPath::ForgetPrepared();
  EXPECT_EQ(CVXQuickConvoyPath::PreparedCount(), 0u);
  ExpectCleanFields();
}

TEST_F(PathWorld, ASearchWithoutEstimateNeverLoopsBackIntoItsStart) {
  // Without an estimate the start's key is 0. Around it: a cheap province 61, and 62, reached
  // more cheaply through 61 than directly. A step from 62 back into the start must not give the
  // start a predecessor, or the route to 64 would walk round the ring for ever.
  CTerrain::TerrainMoveCost[TERRAIN_NONE] = 0.1;
  Sea(60, 500, 110);
  Land(61, 10, 10, TERRAIN_NONE);
  Sea(62, 500, 110);
  Sea(64, 500, 110);
  Link(60, {N(61), N(62, CROSSING_SEA)});
  Link(61, {N(60), N(62)});
  Link(62, {N(61), N(60, CROSSING_SEA), N(64, CROSSING_SEA)});
  Link(64, {N(62, CROSSING_SEA)});
  CVXNavalUnit& enemy = Fleet(2, 1);
  SetWar(1, 2, true);
  for (int id : {60, 62}) P(id).AddUnit(&enemy);
  CVXFriendlySeaPath path(1);
  ASSERT_TRUE(path.Find(nullptr, P(60), P(60)));
  EXPECT_EQ(Route(path), std::vector<int>({61, 62, 64}));
  ExpectCleanFields();
}

TEST_F(PathWorld, MovementTimesOfTheWorkedExamples) {
  using namespace fx;
  // An army of four divisions landing from a sea zone without port on an enemy coast:
  // 2 x 100 x 1.4 = 280 at speed 4: 70 hours.
  SetWar(1, 2, true);
  CVXLandUnit& army = Army(1, 4);
  CVXLandPath path;
  Adjacent landing{B4, CROSSING_NORMAL, 0};
  EXPECT_EQ(path.CalcMovementTime(army, P(SEA_NORTH), P(B4), landing), 70);
  // Embarking in a friendly port: 50 at speed 4.
  Adjacent embark{PORT_SEA, CROSSING_NORMAL, 0};
  EXPECT_EQ(path.CalcMovementTime(army, P(PORT), P(PORT_SEA), embark), 12);
  // A fleet leaving port at speed 200 (its slowest ship's) takes no time; at speed 0 the speed
  // is floored.
  CVXNavalUnit& fleet = Fleet(1, 2);
  auto shipSpeed = [&](float speed) {
    for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) it.Get()->maxspeed = speed;
  };
  shipSpeed(200.0f);
  EXPECT_EQ(path.CalcMovementTime(fleet, P(PORT), P(PORT_SEA), embark), 0);
  shipSpeed(0.0f);
  EXPECT_EQ(path.CalcMovementTime(fleet, P(PORT), P(PORT_SEA), embark), 10000);
  // An efficiency of 0 is floored at 0.01, never divided by: 1 / 0.01 at speed 10.
  Adjacent step{A2, CROSSING_NORMAL, 0};
  PacedArmy& attacker = Unit<PacedArmy>(1);
  attacker.pace = 10.0f;
  attacker.GetMission().type = MISSION_ATTACK;
  C(1)->m_MissionEfficiency[MISSION_ATTACK] = 0.0f;
  EXPECT_EQ(path.CalcMovementTime(attacker, P(A1), P(A2), step), 10);
  // Fuel problems triple a land unit's time but not a computer-run fleet's.
  PacedArmy& slow = Unit<PacedArmy>(1);
  slow.pace = 0.5f;
  slow.Head().Get()->m_bNoFuel = true;
  EXPECT_EQ(path.CalcMovementTime(slow, P(A1), P(A2), step), 6);
  slow.Head().Get()->m_bNoFuel = false;
  EXPECT_EQ(path.CalcMovementTime(slow, P(A1), P(A2), step), 2);
}

TEST_F(PathWorld, RouteTimes) {
  using namespace fx;
  PacedArmy& army = Unit<PacedArmy>(1);
  CVXLandPath path;
  // No route: 1. Neighbours: the single step, even one the kind refuses (into the sea).
  EXPECT_EQ(path.CalcMovementTime(army, P(A1), P(ISLAND)), 1);
  EXPECT_EQ(path.CalcMovementTime(army, P(A1), P(SEA_ATL1)), 25);
  // A route of three steps counts each step as at least one hour.
  EXPECT_EQ(path.CalcMovementTime(army, P(A1), P(EMPTY)), 3);
}

TEST_F(PathWorld, ConvoyStepsPriceRaidersAndRecentRaids) {
  using namespace fx;
  SetWar(1, 2, true);
  CVXConvoyPath path;
  path.m_Country = 1;
  Adjacent link{SEA_ATL2, CROSSING_NORMAL, 0};
  EXPECT_FLOAT_EQ(path.CalcCost(nullptr, P(SEA_ATL1), P(SEA_ATL2), link), 1.0f);
  CVXNavalUnit& raider = Fleet(2, 3);
  raider.GetMission().type = MISSION_CONVOY_RAIDING;
  P(SEA_ATL2).AddUnit(&raider);
  EXPECT_FLOAT_EQ(path.CalcCost(nullptr, P(SEA_ATL1), P(SEA_ATL2), link), 4.0f);
  // Raided three days ago: 5 x 11 more; fourteen days ago: nothing more.
  CDate raid = gpTimer->GetDate();
  raid.day -= 3;
  P(SEA_ATL2).SetConvoyDate(raid);
  EXPECT_FLOAT_EQ(path.CalcCost(nullptr, P(SEA_ATL1), P(SEA_ATL2), link), 59.0f);
  raid.day -= 11;
  P(SEA_ATL2).SetConvoyDate(raid);
  EXPECT_FLOAT_EQ(path.CalcCost(nullptr, P(SEA_ATL1), P(SEA_ATL2), link), 4.0f);
}

TEST_F(PathWorld, TransportsLandOnceAndOnlyOnABeachUnderFire) {
  using namespace fx;
  SetWar(1, 2, true);
  CVXLandUnit& army = Army(1);
  CVXTransportPath path;
  Adjacent link{B4, CROSSING_NORMAL, 0};
  // From the ocean onto an enemy coast without beach: refused unless it is the target.
  EXPECT_FALSE(path.IsValidTarget(&army, P(EMPTY), P(SEA_NORTH), P(B4), link));
  P(B4).SetBeach(true);
  EXPECT_TRUE(path.IsValidTarget(&army, P(EMPTY), P(SEA_NORTH), P(B4), link));
  // A land province reached by sea never leads back to sea.
  P(B3)._TransportScratch = 1;
  Adjacent back{SEA_NORTH, CROSSING_NORMAL, 0};
  EXPECT_FALSE(path.IsValidTarget(&army, P(EMPTY), P(B3), P(SEA_NORTH), back));
  P(B3)._TransportScratch = 0;
}
