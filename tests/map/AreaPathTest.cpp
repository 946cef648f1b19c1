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
