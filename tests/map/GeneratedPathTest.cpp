// Routes on the generated world: for every kind of route, sampled pairs whose routes step only
// where the kind allows and cost what a textbook uniform-cost search over the same steps finds;
// a strait closed by an enemy warship and open again; and the sea distance table of the data
// folder equal to the one the game computes afresh from the same tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "core/File.h"
#include "core/Random.h"
#include "map/Path.h"
#include "map/SeaDistanceSearch.h"
#include "map/Terrain.h"

namespace {

class GeneratedRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetDataPath();
    CTerrain::Init();
    CGameMapProvince::AllocateProvinces();
    loaded_ = CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl") &&
              CGameMapProvince::InitProvinces() == 1;
    CVXCountry::InitCountryArray();
    for (int id : {1, 2}) {
      auto* c = new CVXCountry;
      c->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
      c->m_pDiplomacy->Init();
      CVXCountry::_pCountry[id] = c;
    }
    for (int id = 1; id < PROVINCE_ROWS; ++id) {
      CProvince& p = P(id);
      if (p.GetArea() == 0) continue;
      if (p.IsLand() && p.GetArea() != AREA_LAKE) {
        p.SetOwner(C(1));
        p.InitController(C(1));
        land_.push_back(id);
        if (p.HasPortFlag() && p.GetPortSeaZone() > 0) ports_.push_back(id);
      } else if (p.GetTerrain() == TERRAIN_OCEAN) {
        sea_.push_back(id);
      }
    }
  }
  static void TearDownTestSuite() {
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      delete CVXCountry::_pCountry[id];
      CVXCountry::_pCountry[id] = nullptr;
    }
    CGameMapProvince::FreeProvinces();
  }
  void SetUp() override { ASSERT_TRUE(loaded_) << CGameMapProvince::LoadError(); }

  static CProvince& P(int id) { return *CProvince::GetProvince(id); }
  static CVXCountry* C(int id) { return CVXCountry::_pCountry[id]; }

  // A textbook uniform-cost search over the kind's own step test and step cost: the cheapest
  // cost to a province that passes the goal test, or -1.
  static float Reference(CVXPath& kind, CVXUnit* unit, int from, int to) {
    std::vector<float> best(MAP_PROVINCE_SLOTS, -1.0f);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    best[from] = 0.0f;
    open.push({0.0f, from});
    while (!open.empty()) {
      auto [cost, id] = open.top();
      open.pop();
      if (cost > best[id]) continue;
      CProvince& c = P(id);
      if (kind.IsTargetReached(unit, P(to), c)) return cost;
      for (int i = 0; i < c.GetUsableNeighborCount(); ++i) {
        Adjacent link = c.GetNeighborRecord(i);
        CProvince* n = CProvince::GetProvince(link.neighbor);
        if (n == nullptr || !kind.IsValidTarget(unit, P(to), c, *n, link)) continue;
        const float g = cost + kind.CalcCost(unit, c, *n, link);
        if (best[link.neighbor] < 0.0f || g < best[link.neighbor]) {
          best[link.neighbor] = g;
          open.push({g, link.neighbor});
        }
      }
    }
    return -1.0f;
  }

  static inline bool loaded_ = false;
  static inline std::vector<int> land_, sea_, ports_;
};

struct KindCase {
  const char* name;
  std::function<std::unique_ptr<CVXPath>()> make;
  int unit;  // 0 none, 1 army, 2 fleet, 3 plane
  int ends;  // 0 land, 1 sea, 2 ports
  bool compareCost;
};

}  // namespace

TEST_F(GeneratedRoutes, EveryKindStepsWhereItMayAndFindsTheCheapestCost) {
  ASSERT_GT(land_.size(), 50u);
  ASSERT_GT(sea_.size(), 10u);
  ASSERT_GT(ports_.size(), 2u);
  auto army = MakeUnit<CVXLandUnit>(C(1), 2);
  auto fleet = MakeUnit<CVXNavalUnit>(C(1), 2);
  auto plane = MakeUnit<CVXAirUnit>(C(1), 1);
  CVXUnit* units[] = {nullptr, army.get(), fleet.get(), plane.get()};
  auto make = [](auto* p) { return std::unique_ptr<CVXPath>(p); };
  const std::vector<KindCase> kinds = {
      {"land", [&] { return make(new CVXLandPath); }, 1, 0, true},
      {"safe land", [&] { return make(new CVXSafeLandPath); }, 1, 0, true},
      {"redeployment", [&] { return make(new CVXReDepPath); }, 1, 0, true},
      {"air", [&] { return make(new CVXAirPath); }, 3, 0, true},
      {"transport", [&] { return make(new CVXTransportPath); }, 1, 0, false},
      {"sea", [&] { return make(new CVXSeaPath); }, 0, 1, true},
      {"naval", [&] { return make(new CVXNavalPath); }, 2, 1, true},
      {"safe naval", [&] { return make(new CVXSafeNavalPath); }, 2, 1, true},
      {"naval attack", [&] { return make(new CVXNavalAttackPath); }, 2, 1, true},
      {"convoy",
       [&] {
         auto* p = new CVXConvoyPath;
         p->m_Country = 1;
         return make(p);
       },
       0, 2, true},
      {"quick convoy", [&] { return make(new CVXQuickConvoyPath); }, 0, 2, true},
      {"friendly sea", [&] { return make(new CVXFriendlySeaPath(1)); }, 1, 0, true},
  };
  CRandom random(2612);
  for (const KindCase& kind : kinds) {
    int found = 0;
    for (int sample = 0; sample < 24; ++sample) {
      const std::vector<int>& ends = kind.ends == 0 ? land_ : kind.ends == 1 ? sea_ : ports_;
      const int from = ends[random.Next() % ends.size()];
      const int to = ends[random.Next() % ends.size()];
      SCOPED_TRACE(testing::Message() << kind.name << " " << from << " -> " << to);
      std::unique_ptr<CVXPath> path = kind.make();
      CVXUnit* unit = units[kind.unit];
      const bool ok = path->Find(unit, P(from), P(to));
      float cost = 0.0f;
      int previous = from;
      for (auto it = path->Head(); !it.IsNone(); it = it.Next()) {
        const int next = (*it).GetNumber();
        int record = -1;
        for (int i = 0; i < P(previous).GetUsableNeighborCount() && record < 0; ++i)
          if (P(previous).GetNeighborRecord(i).neighbor == next) record = i;
        ASSERT_GE(record, 0) << "a step to a province that is no neighbour: " << previous << " -> "
                             << next;
        Adjacent link = P(previous).GetNeighborRecord(record);
        if (kind.compareCost) {
          ASSERT_TRUE(path->IsValidTarget(unit, P(to), P(previous), *it, link)) << next;
        }
        cost += path->CalcCost(unit, P(previous), *it, link);
        previous = next;
      }
      if (ok && !path->IsEmpty()) {
        EXPECT_TRUE(path->IsTargetReached(unit, P(to), P(previous)));
      }
      if (!kind.compareCost) continue;
      std::unique_ptr<CVXPath> probe = kind.make();
      const float reference =
          probe->IsValidArgument(unit, P(from), P(to)) ? Reference(*probe, unit, from, to) : -1.0f;
      EXPECT_EQ(ok, reference >= 0.0f);
      if (ok && reference >= 0.0f) {
        ++found;
        EXPECT_NEAR(cost, reference, 1e-3f * (1.0f + reference));
      }
    }
    if (kind.compareCost) {
      EXPECT_GT(found, 0) << kind.name;
    }
  }
}

TEST_F(GeneratedRoutes, TheQuickConvoySearchWithoutUnitFindsTheGenericRouteOfPortPairs) {
  // Ports to ports, as the countries' sea routes go, and to sea and land provinces: the same
  // answer and the same provinces in the same order.
  ASSERT_GT(ports_.size(), 2u);
  CRandom random(2707);
  int found = 0, missed = 0;
  for (int sample = 0; sample < 300; ++sample) {
    const std::vector<int>& ends = sample % 3 == 0 ? ports_ : sample % 3 == 1 ? sea_ : land_;
    const int from = ports_[random.Next() % ports_.size()];
    const int to = ends[random.Next() % ends.size()];
    SCOPED_TRACE(testing::Message() << from << " -> " << to);
    CVXQuickConvoyPath generic, quick;
    const bool ok = generic.Find(nullptr, P(from), P(to));
    ASSERT_EQ(quick.FindWithoutUnit(P(from), P(to)), ok);
    std::vector<int> a, b;
    for (auto it = generic.Head(); !it.IsNone(); it = it.Next()) a.push_back((*it).GetNumber());
    for (auto it = quick.Head(); !it.IsNone(); it = it.Next()) b.push_back((*it).GetNumber());
    ASSERT_EQ(a, b);
    ++(ok ? found : missed);
  }
  EXPECT_GT(found, 50);
  EXPECT_GT(missed, 0);
}

TEST_F(GeneratedRoutes, AStraitClosesToAnEnemyWarshipAndOpensAgain) {
  // The generated straits: find a sea crossing with its guard.
  int from = 0, to = 0, guard = 0;
  for (int id = 1; id < PROVINCE_ROWS && from == 0; ++id)
    for (int i = 0; i < P(id).GetUsableNeighborCount(); ++i) {
      const Adjacent& a = P(id).GetNeighborRecord(i);
      if (a.crossing == CROSSING_SEA && a.guard > 0 && P(id).IsLand() && P(a.neighbor).IsLand()) {
        from = id;
        to = a.neighbor;
        guard = a.guard;
        break;
      }
    }
  ASSERT_NE(from, 0);
  auto army = MakeUnit<CVXLandUnit>(C(1), 2);
  CVXLandPath path;
  ASSERT_TRUE(path.Find(army.get(), P(from), P(to)));
  EXPECT_EQ(path.GetSize(), 1);
  auto warship = MakeUnit<CVXNavalUnit>(C(2), 3);
  P(guard).AddUnit(warship.get());
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAtWar = true;
  C(2)->m_pDiplomacy->GetRelation(1)->m_bAtWar = true;
  const bool around = path.Find(army.get(), P(from), P(to));
  if (around) {
    EXPECT_GT(path.GetSize(), 1);
  }
  // A search without unit ignores the fleet.
  CVXPath plain;
  ASSERT_TRUE(plain.Find(nullptr, P(from), P(to)));
  EXPECT_EQ(plain.GetSize(), 1);
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAtWar = false;
  C(2)->m_pDiplomacy->GetRelation(1)->m_bAtWar = false;
  ASSERT_TRUE(path.Find(army.get(), P(from), P(to)));
  EXPECT_EQ(path.GetSize(), 1);
  P(guard).RemoveUnit(warship.get());
}

TEST_F(GeneratedRoutes, TheShippedSeaDistanceTableReadsBackAsTheGameHoldsIt) {
  // The generated table fits the generated map: its count is the map's naval count, and the
  // distances the game holds after loading are the file's, cell for cell.
  std::ifstream in("map/navaldist.tbl", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(shipped.size(), 9000004u);
  uint32_t count = 0;
  std::memcpy(&count, shipped.data(), 4);
  EXPECT_EQ(count, static_cast<uint32_t>(CProvince::_nNavalCount));
  EXPECT_EQ(std::memcmp(shipped.data() + 4, CProvince::_vNavalDistance, shipped.size() - 4), 0);
  // Some pair of sea zones is apart, and the table is symmetric.
  int positive = 0;
  for (int i = 0; i < CProvince::_nNavalCount; ++i)
    for (int j = 0; j < CProvince::_nNavalCount; ++j) {
      const float a = CProvince::_vNavalDistance[i * NAVAL_INDEXES + j];
      ASSERT_EQ(a, CProvince::_vNavalDistance[j * NAVAL_INDEXES + i]);
      positive += a > 0.0f;
    }
  EXPECT_GT(positive, 0);
}

TEST_F(GeneratedRoutes, TheRebuildsSeaSearchFindsTheSeaRouteOfEveryPair) {
  // The rebuild's own search answers as the sea route without a unit, for every pair of
  // provinces with a naval index and for pairs it must refuse: the same province, a land
  // province without a port as the target, and a route cut short by its bound.
  std::vector<int> naval;
  for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id)
    if (P(id).GetNavalIndex() >= 0) naval.push_back(id);
  ASSERT_GT(naval.size(), 10u);
  int inland = 0;
  for (int id : land_)
    if (!P(id).HasPortFlag() && P(id).GetPortSeaZone() <= 0) inland = id;
  ASSERT_GT(inland, 0);
  CSeaDistanceSearch search;
  std::vector<int> expected(MAP_PROVINCE_SLOTS), found(MAP_PROVINCE_SLOTS);
  int routes = 0;
  auto same = [&](int from, int to, int max) {
    const int a = FindSeaPath(from, to, expected.data(), max);
    const int b = search.Find(from, to, found.data(), max);
    if (a != b) return false;
    routes += a > 0;
    return std::equal(expected.begin(), expected.begin() + a, found.begin());
  };
  for (int from : naval)
    for (int to : naval) ASSERT_TRUE(same(from, to, MAP_PROVINCE_SLOTS)) << from << " to " << to;
  EXPECT_GT(routes, static_cast<int>(naval.size()));
  EXPECT_TRUE(same(naval[0], inland, MAP_PROVINCE_SLOTS));
  EXPECT_EQ(search.Find(naval[0], inland, found.data(), MAP_PROVINCE_SLOTS), 0);
  EXPECT_EQ(search.Find(naval[0], naval[0], found.data(), MAP_PROVINCE_SLOTS), 0);
  for (int max : {1, 2}) EXPECT_TRUE(same(naval.front(), naval.back(), max));
}
