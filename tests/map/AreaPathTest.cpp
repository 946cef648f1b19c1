// The search over land areas: never across the sea, the goal entered through another area when
// it may not be entered directly, the military-access prices, and the list it prepends to.
#include <vector>

#include "MapFixture.h"
#include "map/AreaPath.h"

using namespace fx;

namespace {

constexpr int HOME = 80, FREE = 81, FOREIGN = 82, CLAIM = 83;

class AreaPathWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    for (int id : {HOME, FREE, FOREIGN, CLAIM}) Land(id, 30, 30);
    Link(HOME, {N(FOREIGN), N(FREE), N(CLAIM)});
    Link(FREE, {N(HOME), N(FOREIGN)});
    Link(FOREIGN, {N(HOME), N(FREE)});
    Link(CLAIM, {N(HOME)});
    Hold(HOME, 1, 1);
    Hold(FREE, 0, 3);  // held by 3, owned by nobody: anyone may pass
    Hold(FOREIGN, 2, 2);
    Hold(CLAIM, 1, 2);  // owned by 1, held by 2
    CVXOwnerArea::InitAllOwnerAreas();
  }
  static CVXOwnerArea& A(int id) { return *P(id).GetOwnerArea(); }
  static std::vector<CVXOwnerArea*> Chain(const CList<CVXOwnerArea*>& list) {
    std::vector<CVXOwnerArea*> areas;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) areas.push_back(*it);
    return areas;
  }
};

}  // namespace

TEST_F(AreaPathWorld, ChainsOfLandAreas) {
  CAreaCostCallback every;
  CList<CVXOwnerArea*> path;
  // The fewest areas: the neighbour itself.
  ASSERT_TRUE(CVXOwnerArea::FindBestPath(A(HOME), A(FOREIGN), every, path));
  EXPECT_EQ(Chain(path), std::vector<CVXOwnerArea*>({&A(FOREIGN)}));
  // Start equals goal: true, the list as it was; a list keeps what it held behind the chain.
  ASSERT_TRUE(CVXOwnerArea::FindBestPath(A(HOME), A(HOME), every, path));
  EXPECT_EQ(path.GetSize(), 1);
  ASSERT_TRUE(CVXOwnerArea::FindBestPath(A(FREE), A(CLAIM), every, path));
  EXPECT_EQ(Chain(path), std::vector<CVXOwnerArea*>({&A(HOME), &A(CLAIM), &A(FOREIGN)}));
  // Two islands of one country: the sea is never crossed.
  CList<CVXOwnerArea*> none;
  EXPECT_FALSE(CVXOwnerArea::FindBestPath(A(A1), A(ISLAND), every, none));
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(AreaPathWorld, AccessRefusesTheNeighbourButReachesItThroughAnother) {
  CAccessAreaCostCallback access(C(1));
  CList<CVXOwnerArea*> path;
  ASSERT_TRUE(CVXOwnerArea::FindBestPath(A(HOME), A(FOREIGN), access, path));
  EXPECT_EQ(Chain(path), std::vector<CVXOwnerArea*>({&A(FREE), &A(FOREIGN)}));
}

TEST_F(AreaPathWorld, MilitaryAccessPrices) {
  CMilAccessAreaCostCallback military(C(1));
  EXPECT_FLOAT_EQ(military.Cost(A(FREE)), -1.0f);  // no owner
  EXPECT_FLOAT_EQ(military.Cost(A(CLAIM)), 0.0f);  // its own, held by another
  EXPECT_FLOAT_EQ(military.Cost(A(FOREIGN)), -1.0f);
  EXPECT_FLOAT_EQ(military.Cost(A(HOME)), 1.0f);
  CList<CVXOwnerArea*> path;
  EXPECT_FALSE(CVXOwnerArea::FindBestPath(A(HOME), A(FOREIGN), military, path));
}

namespace {

// Seven areas of one province each (no two neighbours share a controller), priced by a table:
//   NEAR2 - HOME - NEAR1 - MID - SHUT - BEYOND
//     |
//   BEHIND
constexpr int R_HOME = 80, R_NEAR1 = 81, R_NEAR2 = 82, R_MID = 83, R_SHUT = 84, R_BEYOND = 85,
              R_BEHIND = 86;

// Refuses the areas of the listed provinces and counts the areas it prices.
class RefusingCost : public CAreaCostCallback {
 public:
  explicit RefusingCost(std::vector<int> refused) : refused_(std::move(refused)) {}
  float Cost(CVXOwnerArea& area) override {
    ++asked;
    const int id = area.GetProvinces().Head().Get()->GetNumber();
    for (int r : refused_)
      if (r == id) return -1.0f;
    return 1.0f;
  }
  int asked = 0;

 private:
  std::vector<int> refused_;
};

class AreaReachWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    for (int id : {R_HOME, R_NEAR1, R_NEAR2, R_MID, R_SHUT, R_BEYOND, R_BEHIND}) Land(id, 30, 30);
    Link(R_HOME, {N(R_NEAR2), N(R_NEAR1)});
    Link(R_NEAR1, {N(R_HOME), N(R_MID)});
    Link(R_NEAR2, {N(R_HOME), N(R_BEHIND)});
    Link(R_MID, {N(R_NEAR1), N(R_SHUT)});
    Link(R_SHUT, {N(R_MID), N(R_BEYOND)});
    Link(R_BEYOND, {N(R_SHUT)});
    Link(R_BEHIND, {N(R_NEAR2)});
    Hold(R_HOME, 1, 1);
    Hold(R_NEAR1, 2, 2);
    Hold(R_NEAR2, 3, 3);
    Hold(R_MID, 1, 1);
    Hold(R_SHUT, 3, 3);
    Hold(R_BEYOND, 2, 2);
    Hold(R_BEHIND, 1, 1);
    CVXOwnerArea::InitAllOwnerAreas();
  }
  static CVXOwnerArea& A(int id) { return *P(id).GetOwnerArea(); }
  static bool Search(int from, int to, CAreaCostCallback& cost) {
    CList<CVXOwnerArea*> path;
    return CVXOwnerArea::FindBestPath(A(from), A(to), cost, path);
  }
};

struct ReachCase {
  int goal;
  bool reached;
};

}  // namespace

TEST_F(AreaReachWorld, OneFloodAnswersAsTheSearchForEveryGoal) {
  RefusingCost cost({R_NEAR2, R_SHUT});
  CAreaReach reach(A(R_HOME), cost);
  const ReachCase cases[] = {
      {R_HOME, true},         // the start itself
      {R_NEAR1, true},        // a neighbour let in
      {R_NEAR2, false},       // a neighbour refused, next to no area the search pops
      {R_MID, true},          // through NEAR1
      {R_SHUT, true},         // refused, but entered from MID: the goal's own price is not asked
      {R_BEYOND, false},      // only behind SHUT
      {R_BEHIND, false},      // only behind NEAR2
      {fx::A1, false},        // another land
      {fx::SEA_ATL1, false},  // the sea is no land area
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.goal);
    EXPECT_EQ(reach.Reaches(A(c.goal)), c.reached);
    EXPECT_EQ(Search(R_HOME, c.goal, cost), c.reached);
  }
}

TEST_F(AreaReachWorld, AnAdmittedNeighbourOfTheStartIsReachedAndPricesAreAskedOnce) {
  RefusingCost cost({R_MID});
  CAreaReach reach(A(R_HOME), cost);
  EXPECT_TRUE(reach.Reaches(A(R_NEAR2)));
  EXPECT_TRUE(reach.Reaches(A(R_BEHIND)));
  EXPECT_TRUE(reach.Reaches(A(R_MID)));
  EXPECT_FALSE(reach.Reaches(A(R_SHUT)));
  // NEAR2, NEAR1, BEHIND and MID, once each, whatever the number of goals.
  EXPECT_EQ(cost.asked, 4);
  EXPECT_FALSE(Search(R_HOME, R_SHUT, cost));
}

TEST_F(AreaReachWorld, AReachFloodsAgainAfterAnotherTookTheMarks) {
  RefusingCost home({R_NEAR2, R_SHUT});
  RefusingCost none({});
  CAreaReach first(A(R_HOME), home);
  EXPECT_TRUE(first.Reaches(A(R_SHUT)));
  // From BEHIND every area is reached: its marks would answer wrongly for the first reach.
  CAreaReach second(A(R_BEHIND), none);
  EXPECT_TRUE(second.Reaches(A(R_BEYOND)));
  EXPECT_FALSE(first.Reaches(A(R_BEYOND)));
  EXPECT_FALSE(first.Reaches(A(R_BEHIND)));
  EXPECT_TRUE(first.Reaches(A(R_MID)));
  EXPECT_TRUE(second.Reaches(A(R_HOME)));
  EXPECT_TRUE(second.Reaches(A(R_SHUT)));
}

TEST_F(AreaReachWorld, AFloodAfterALargerOneWalksOnlyItsOwnAreas) {
  // From BEHIND with nothing refused every area is flooded; from HOME with both its neighbours
  // refused nothing is, and no area of the larger flood before may count as reached.
  RefusingCost none({});
  RefusingCost shut({R_NEAR1, R_NEAR2});
  struct Flood {
    int start;
    CAreaCostCallback* cost;
    std::vector<ReachCase> cases;
  };
  const Flood floods[] = {
      {R_BEHIND, &none, {{R_BEYOND, true}, {R_HOME, true}, {R_MID, true}}},
      {R_HOME,
       &shut,
       {{R_HOME, true}, {R_NEAR1, false}, {R_NEAR2, false}, {R_MID, false}, {R_BEYOND, false}}},
      {R_BEHIND, &none, {{R_SHUT, true}, {R_NEAR1, true}, {R_BEYOND, true}}},
  };
  for (const Flood& f : floods) {
    CAreaReach reach(A(f.start), *f.cost);
    for (const ReachCase& c : f.cases) {
      SCOPED_TRACE(testing::Message() << f.start << " -> " << c.goal);
      EXPECT_EQ(reach.Reaches(A(c.goal)), c.reached);
      EXPECT_EQ(Search(f.start, c.goal, *f.cost), c.reached);
    }
  }
}
