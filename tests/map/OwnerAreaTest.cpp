// Owner areas on the fixture world: the flood fill, neighbour counts, ports, and areas rebuilt
// from scratch after every change of control compared with the connected groups of the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "MapFixture.h"
#include "military/Port.h"

using namespace fx;

namespace {

// The provinces the fixture world uses.
std::vector<int> WorldProvinces() {
  std::vector<int> ids;
  for (int id = 1; id < PROVINCE_ROWS; ++id)
    if (CProvince::GetProvince(id)->GetArea() != 0) ids.push_back(id);
  return ids;
}

// Which kind of area a province falls in, -1 for none (a textbook restatement of the rules:
// land held by a country, ocean, or the lake area).
int KindOf(const CProvince& p) {
  if (p.GetTerrain() == TERRAIN_OCEAN) return CVXOwnerArea::SEA;
  if (p.GetController() != nullptr) return CVXOwnerArea::LAND;
  if (p.GetArea() == AREA_LAKE) return CVXOwnerArea::LAKE;
  return -1;
}

bool SameGroup(const CProvince& a, const CProvince& b) {
  const int kind = KindOf(a);
  if (kind != KindOf(b) || a.GetController() != b.GetController()) return false;
  if (kind == CVXOwnerArea::LAND) return b.IsLand();
  if (kind == CVXOwnerArea::SEA)
    return b.GetArea() >= AREA_FIRST_SEA && a.GetRegion() == b.GetRegion();
  return b.GetArea() == AREA_LAKE;
}

// Connected groups by breadth-first search over usable neighbour records.
std::set<std::vector<int>> ExpectedGroups() {
  std::set<std::vector<int>> groups;
  std::set<int> seen;
  for (int id : WorldProvinces()) {
    if (seen.count(id) || KindOf(*CProvince::GetProvince(id)) < 0) continue;
    std::vector<int> group{id}, queue{id};
    seen.insert(id);
    while (!queue.empty()) {
      CProvince& p = *CProvince::GetProvince(queue.back());
      queue.pop_back();
      for (int i = 0; i < p.GetUsableNeighborCount(); ++i) {
        CProvince& n = *p.GetNeighbor(i);
        if (seen.count(n.GetNumber()) || !SameGroup(p, n)) continue;
        seen.insert(n.GetNumber());
        group.push_back(n.GetNumber());
        queue.push_back(n.GetNumber());
      }
    }
    std::sort(group.begin(), group.end());
    groups.insert(group);
  }
  return groups;
}

std::set<std::vector<int>> ActualGroups() {
  std::set<CVXOwnerArea*> areas;
  for (int id : WorldProvinces())
    if (CProvince::GetProvince(id)->GetOwnerArea())
      areas.insert(CProvince::GetProvince(id)->GetOwnerArea());
  std::set<std::vector<int>> groups;
  for (CVXOwnerArea* area : areas) {
    std::vector<int> group;
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      group.push_back((*it)->GetNumber());
      EXPECT_EQ((*it)->GetOwnerArea(), area);
    }
    std::sort(group.begin(), group.end());
    groups.insert(group);
  }
  return groups;
}

// Every neighbour entry counts the touching pairs and has its mirror with the same count; a lake
// is the exception, as land provinces do not count their lake records as usable.
void ExpectNeighbourCounts() {
  for (int id : WorldProvinces()) {
    CVXOwnerArea* area = CProvince::GetProvince(id)->GetOwnerArea();
    if (area == nullptr) continue;
    std::map<CVXOwnerArea*, int> pairs;
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next())
      for (int i = 0; i < (*it)->GetUsableNeighborCount(); ++i) {
        CVXOwnerArea* other = (*it)->GetNeighbor(i)->GetOwnerArea();
        if (other != nullptr && other != area) ++pairs[other];
      }
    EXPECT_EQ(area->GetNeighbors().GetSize(), static_cast<int>(pairs.size())) << id;
    for (const auto& [other, count] : pairs) {
      EXPECT_EQ(area->GetNeighborCount(*other), count) << id;
      if (area->GetLakeArea() == nullptr && other->GetLakeArea() == nullptr) {
        EXPECT_EQ(other->GetNeighborCount(*area), count) << id;
      }
    }
  }
}

}  // namespace

TEST_F(MapWorld, AreasRebuiltAfterEachControlChangeMatchTheConnectedGroups) {
  struct Change {
    int province, controller;
  } changes[] = {{A2, 2}, {B3, 1}, {A2, 1}, {B4, 1}, {ISLAND, 2}, {A1, 3}, {B3, 2}};
  CVXOwnerArea::InitAllOwnerAreas();
  EXPECT_EQ(ActualGroups(), ExpectedGroups());
  ExpectNeighbourCounts();
  for (const Change& change : changes) {
    SCOPED_TRACE(testing::Message() << change.province << " to " << change.controller);
    P(change.province).SetController(C(change.controller), false);
    EXPECT_EQ(P(change.province).GetController(), C(change.controller));
    EXPECT_TRUE(C(change.controller)->GetControlledProvinces().Contains(change.province));
    CVXOwnerArea::CleanupAllOwnerAreas();
    for (int id : WorldProvinces()) EXPECT_EQ(P(id).GetOwnerArea(), nullptr);
    CVXOwnerArea::InitAllOwnerAreas();
    EXPECT_EQ(ActualGroups(), ExpectedGroups());
    ExpectNeighbourCounts();
    // Each land area sits in its controller's list.
    for (int id = 1; id <= 3; ++id)
      for (auto it = C(id)->GetLandAreas().Head(); !it.IsNone(); it = it.Next())
        EXPECT_EQ((*it)->GetOwner(), C(id));
  }
}

TEST_F(MapWorld, SeaAreasStopAtRegionBordersAndLakesStandAlone) {
  CVXOwnerArea::InitAllOwnerAreas();
  ASSERT_NE(P(SEA_ATL1).GetOwnerArea(), nullptr);
  EXPECT_EQ(P(SEA_ATL1).GetOwnerArea(), P(SEA_ATL2).GetOwnerArea());
  CVXOwnerArea* atlantic = P(SEA_ATL1).GetOwnerArea();
  CVXOwnerArea* north = P(SEA_NORTH).GetOwnerArea();
  ASSERT_NE(north, nullptr);
  EXPECT_NE(north, atlantic);
  EXPECT_GT(atlantic->GetNeighborCount(*north), 0);
  EXPECT_NE(atlantic->GetSeaArea(), nullptr);
  ASSERT_NE(P(LAKE).GetOwnerArea(), nullptr);
  EXPECT_NE(P(LAKE).GetOwnerArea()->GetLakeArea(), nullptr);
  EXPECT_EQ(P(EMPTY).GetOwnerArea(), nullptr);  // nobody holds it
  EXPECT_EQ(P(A1).GetOwnerArea(), P(A2).GetOwnerArea());
  EXPECT_NE(P(A1).GetOwnerArea(), P(ISLAND).GetOwnerArea());
  EXPECT_EQ(C(1)->GetLandAreas().GetSize(), 2);
  CVXOwnerArea::CleanupAllOwnerAreas();
  EXPECT_EQ(C(1)->GetLandAreas().GetSize(), 0);
  EXPECT_TRUE(CVXOwnerArea::_SeaList.IsEmpty());
}

TEST_F(MapWorld, AnOceanProvinceOfTheLakeAreaIsASeaArea) {
  P(LAKE).SetTerrain(TERRAIN_OCEAN);
  CVXOwnerArea::InitAllOwnerAreas();
  ASSERT_NE(P(LAKE).GetOwnerArea(), nullptr);
  EXPECT_NE(P(LAKE).GetOwnerArea()->GetSeaArea(), nullptr);
}

TEST_F(MapWorld, NeighbourCountsChangeOnBothRulesOnly) {
  CVXLandArea a, b;
  a.ModifyNeighborCount(a, 5);
  EXPECT_EQ(a.GetNeighbors().GetSize(), 0);
  a.ModifyNeighborCount(b, -1);
  EXPECT_EQ(a.GetNeighbors().GetSize(), 0);
  a.ModifyNeighborCount(b, 1);
  EXPECT_EQ(a.GetNeighbors().GetSize(), 1);
  a.ModifyNeighborCount(b, 2);
  EXPECT_EQ(a.GetNeighborCount(b), 3);
  EXPECT_EQ(a.GetNeighbors().GetSize(), 1) << "one entry counts the contacts";
  a.ModifyNeighborCount(b, -3);
  EXPECT_EQ(a.GetNeighborCount(b), 0);
  EXPECT_EQ(a.GetNeighbors().GetSize(), 0);
}

TEST_F(MapWorld, APortIsWhatTheMapGivesAPortAndASeaZone) {
  // No port object of the units exists here: the map's port and its sea zone make the port.
  P(A2).SetPortData(true, SEA_ATL1);
  P(B3).SetPortData(true, 0);  // a port flag without a sea zone opens on nothing
  CVXOwnerArea::InitAllOwnerAreas();
  EXPECT_TRUE(P(A2).HasPort());
  EXPECT_FALSE(P(B3).HasPort());
  EXPECT_EQ(P(A1).GetOwnerArea()->GetPortProvince(), A2) << "the best port is the port";
  const auto* land = static_cast<const CVXLandArea*>(P(A1).GetOwnerArea());
  EXPECT_EQ(land->GetBiggestPort(), &P(A2));
}

TEST_F(MapWorld, TheBestPortIsTheBestScoringPortObject) {
  // Country 1's area is A1 (no port), A2 and B3; the two ports are the units' port objects.
  Hold(B3, 1, 1);
  CVXPort ports[2];
  P(A2).InitPort(&ports[0]);
  P(B3).InitPort(&ports[1]);
  CVXOwnerArea::InitAllOwnerAreas();
  CVXOwnerArea* area = P(A1).GetOwnerArea();
  ASSERT_EQ(area, P(B3).GetOwnerArea());
  ASSERT_EQ(*area->GetProvinces().Head(), &P(A1));
  P(A2).SetVictoryPoints(2);
  P(B3).SetVictoryPoints(1);
  const struct {
    float a2Supplies, b3Supplies;
    int port;
  } cases[] = {
      {0.0f, 5.5f, B3},  // 20000 + 2 = 20002 against trunc(20000 + 1 + 5.5) = 20006
      {4.0f, 5.5f, A2},  // 20006 against 20006: the first keeps it
      {0.0f, 0.0f, A2},  // 20002 against 20001
  };
  for (const auto& c : cases) {
    P(A2).SetPool(CProvince::POOL_SUPPLIES, c.a2Supplies);
    P(B3).SetPool(CProvince::POOL_SUPPLIES, c.b3Supplies);
    area->CalculateBestPort();
    EXPECT_EQ(area->GetPortProvince(), c.port) << c.a2Supplies << " " << c.b3Supplies;
  }
  P(A2).InitPort(nullptr);
  P(B3).InitPort(nullptr);
}

TEST_F(MapWorld, BestPortPrefersAPortAndClosestAreaPrefersTheOwnArea) {
  CVXOwnerArea::InitAllOwnerAreas();
  CVXOwnerArea* home = P(A1).GetOwnerArea();
  EXPECT_EQ(home->GetPortProvince(), A1);  // no ports: the first province
  EXPECT_EQ(home->GetClosestPort(C(1), A2), A1);
  P(A1).SetPoints({0, 0}, {0, 0});
  P(ISLAND).SetPoints({10, 0}, {10, 0});
  P(A2).SetPoints({11, 0}, {11, 0});
  EXPECT_EQ(CVXLandArea::GetClosestArea(*C(1), P(A2)), home);
  EXPECT_EQ(CVXLandArea::GetClosestArea(*C(1), P(B3)), home);
  P(B3).SetPoints({9, 0}, {9, 0});
  EXPECT_EQ(CVXLandArea::GetClosestArea(*C(1), P(B3)), P(ISLAND).GetOwnerArea());
  EXPECT_EQ(CVXLandArea::GetClosestArea(*C(3), P(B3)), nullptr);
  EXPECT_FALSE(home->GetLandArea()->IsLandlocked());
  CList<CProvince*> zones;
  home->GetLandArea()->CalcSeaZones(&zones);
  EXPECT_EQ(zones.GetSize(), 1);
  EXPECT_TRUE(zones.Contains(&P(SEA_ATL1)));
}

TEST_F(MapWorld, SupplyNeedIsCountedOncePerHour) {
  CVXOwnerArea::InitAllOwnerAreas();
  CVXLandArea* area = P(A1).GetOwnerArea()->GetLandArea();
  CVXLandUnit& army = Army(1, 4);
  P(A2).AddUnit(&army);
  EXPECT_EQ(area->GetFriendlySupplyNeed(), 4.0f);
  for (int i = 0; i < 5; ++i) AddDivision(army);
  EXPECT_EQ(area->GetFriendlySupplyNeed(), 4.0f);
  P(A2).RemoveUnit(&army);
}
