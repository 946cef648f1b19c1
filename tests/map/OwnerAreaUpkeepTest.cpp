// Land areas kept up to date through changes of controller: after every change of a random
// sequence the areas, their neighbour counts, ports and the countries' lists equal a rebuild
// from scratch; and the splits and merges of the worked cases.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "core/Random.h"
#include "map/CountryView.h"

using namespace fx;

namespace {

constexpr int kFirst = 100, kSide = 7;

class UpkeepWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    // A square of land with a strip of sea along its right side.
    for (int row = 0; row < kSide; ++row)
      for (int col = 0; col <= kSide; ++col) {
        const int id = Id(row, col);
        if (col == kSide)
          Sea(id, 500, 110);
        else
          Land(id, 40, 40);
      }
    for (int row = 0; row < kSide; ++row)
      for (int col = 0; col <= kSide; ++col) {
        std::vector<Adjacent> links;
        auto add = [&](int r, int c) {
          if (r >= 0 && r < kSide && c >= 0 && c <= kSide) links.push_back(N(Id(r, c)));
        };
        add(row - 1, col);
        add(row, col + 1);
        add(row + 1, col);
        add(row, col - 1);
        P(Id(row, col))
            .SetNeighbors(links.data(), static_cast<int>(links.size()),
                          static_cast<int>(links.size()));
      }
  }

  static int Id(int row, int col) { return kFirst + row * (kSide + 1) + col; }

  static CVXOwnerArea* Area(int row, int col) { return P(Id(row, col)).GetOwnerArea(); }
  static int Size(int row, int col) { return Area(row, col)->GetProvinces().GetSize(); }
  static int Areas(int c) { return MapCountry::LandAreas(*C(c)).GetSize(); }

  // What must hold after every change: each held land province sits in one land area of its
  // controller, listed once by that controller; each area's contacts equal a count made from its
  // provinces; each area's port is the one its provinces give.
  static void ExpectSound(const std::string& when) {
    std::set<CVXOwnerArea*> areas;
    for (int row = 0; row < kSide; ++row)
      for (int col = 0; col <= kSide; ++col) {
        CProvince& p = P(Id(row, col));
        CVXOwnerArea* a = p.GetOwnerArea();
        if (col < kSide && p.GetController() == nullptr) {
          ASSERT_EQ(a, nullptr) << when << ": unheld " << Id(row, col);
          continue;
        }
        ASSERT_NE(a, nullptr) << when << ": " << Id(row, col);
        ASSERT_FALSE(a->GetProvinces().Find(&p).IsNone()) << when << ": " << Id(row, col);
        if (col < kSide) {
          ASSERT_NE(a->GetLandArea(), nullptr) << when;
          for (auto it = a->GetProvinces().Head(); !it.IsNone(); it = it.Next())
            ASSERT_EQ((*it)->GetController(), p.GetController()) << when;
        }
        areas.insert(a);
      }
    for (CVXOwnerArea* a : areas) {
      std::map<CVXOwnerArea*, int> counted;
      for (auto it = a->GetProvinces().Head(); !it.IsNone(); it = it.Next())
        for (int i = 0; i < (*it)->GetUsableNeighborCount(); ++i) {
          CVXOwnerArea* b = (*it)->GetNeighbor(i)->GetOwnerArea();
          if (b != nullptr && b != a) ++counted[b];
        }
      std::map<CVXOwnerArea*, int> kept;
      for (auto it = a->GetNeighbors().Head(); !it.IsNone(); it = it.Next())
        kept[(*it)->area] += (*it)->count;
      EXPECT_EQ(kept, counted) << when << ": contacts of the area of "
                               << a->GetProvinces().Head().Get()->GetID().number;
      const int port = a->GetPortProvince();
      a->CalculateBestPort();
      EXPECT_EQ(a->GetPortProvince(), port) << when;
    }
    // The fixture world beyond the square has land areas of its own.
    std::set<CVXOwnerArea*> everywhere;
    for (int id = 1; id < PROVINCE_ROWS; ++id)
      if (CVXOwnerArea* a = P(id).GetOwnerArea()) everywhere.insert(a);
    for (int c = 1; c <= 3; ++c) {
      std::multiset<CVXOwnerArea*> listed;
      for (auto it = MapCountry::LandAreas(*C(c)).Head(); !it.IsNone(); it = it.Next())
        listed.insert(*it);
      std::multiset<CVXOwnerArea*> held;
      for (CVXOwnerArea* a : everywhere)
        if (a->GetLandArea() != nullptr && a->GetProvinces().Head().Get()->GetController() == C(c))
          held.insert(a);
      EXPECT_EQ(listed, held) << when << ": land areas of country " << c;
    }
  }

  static void Rebuild() {
    CVXOwnerArea::CleanupAllOwnerAreas();
    CVXOwnerArea::InitAllOwnerAreas();
  }
};

}  // namespace

TEST_F(UpkeepWorld, EveryChangeOfARandomSequenceKeepsTheAreasSound) {
  CRandom random(4711);
  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col) {
      const int c = random.Next() % 4;
      Hold(Id(row, col), c, c);
    }
  Rebuild();
  ExpectSound("start");
  for (int step = 0; step < 400 && !HasFailure(); ++step) {
    const int id = Id(random.Next() % kSide, random.Next() % kSide);
    const int c = random.Next() % 4;
    P(id).SetController(c ? C(c) : nullptr, false);
    ExpectSound("step " + std::to_string(step) + ": province " + std::to_string(id) + " to " +
                std::to_string(c));
  }
}

// Whether an area borders a country at war with its owner is asked again and again: the kept
// answers are the ones read afresh through a random sequence of changes of controller and of
// wars, with every area asked before and after each change.
TEST_F(UpkeepWorld, AKeptWarZoneIsTheOneReadAfresh) {
  CRandom random(2024);
  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col) {
      const int c = random.Next() % 4;
      Hold(Id(row, col), c, c);
    }
  Rebuild();
  SetWar(1, 2, true);
  int wars = 0;
  const auto expectKept = [&](const std::string& when) {
    std::set<CVXOwnerArea*> areas;
    for (int row = 0; row < kSide; ++row)
      for (int col = 0; col <= kSide; ++col)
        if (CVXOwnerArea* a = Area(row, col)) areas.insert(a);
    for (CVXOwnerArea* a : areas) {
      EXPECT_EQ(a->IsWarZone(), a->FindWarZone()) << when;
      wars += a->FindWarZone() ? 1 : 0;
    }
  };
  expectKept("start");
  for (int step = 0; step < 300 && !HasFailure(); ++step) {
    std::string when = "step " + std::to_string(step);
    if (random.Next() % 3 == 0) {
      const int a = 1 + random.Next() % 3, b = 1 + random.Next() % 3;
      const bool atWar = random.Next() % 2 == 0;
      if (a != b) SetWar(a, b, atWar);
      when += ": war " + std::to_string(a) + "-" + std::to_string(b) + (atWar ? " on" : " off");
    } else {
      const int id = Id(random.Next() % kSide, random.Next() % kSide);
      const int c = random.Next() % 4;
      P(id).SetController(c ? C(c) : nullptr, false);
      when += ": province " + std::to_string(id) + " to " + std::to_string(c);
    }
    expectKept(when);
  }
  EXPECT_GT(wars, 0) << "some area was a war zone";
}

TEST_F(UpkeepWorld, ANeighbourWithNothingElseToHoldOnToSplitsOff) {
  // Row 0: X0 X1 P Y1 held by 1. Y1 touches no other province of 1 once P is gone.
  for (int col = 0; col < 4; ++col) Hold(Id(0, col), 1, 1);
  Rebuild();
  CVXOwnerArea* old = Area(0, 0);
  const int areas = Areas(1);
  P(Id(0, 2)).SetController(C(2), false);
  EXPECT_EQ(Area(0, 0), old);
  EXPECT_EQ(Area(0, 1), old);
  EXPECT_EQ(Size(0, 0), 2);
  EXPECT_NE(Area(0, 3), old);
  EXPECT_EQ(Size(0, 3), 1);
  EXPECT_EQ(Areas(1), areas + 1);
  ExpectSound("after the split");
}

TEST_F(UpkeepWorld, NeighboursThatTouchOnlyEachOtherSplitOffTogether) {
  // X0 X1 P Y1 in row 0 and Y2 below P, with Y1 and Y2 made to touch. Losing P, Y1 starts a new
  // area and Y2 follows it; the old area must lose Y2's contact with country 3 below it.
  Link(Id(0, 3), {N(Id(0, 4)), N(Id(1, 3)), N(Id(0, 2)), N(Id(1, 2))});
  Link(Id(1, 2), {N(Id(0, 2)), N(Id(1, 3)), N(Id(2, 2)), N(Id(1, 1)), N(Id(0, 3))});
  for (int col = 0; col < 4; ++col) Hold(Id(0, col), 1, 1);
  Hold(Id(1, 2), 1, 1);
  Hold(Id(0, 4), 2, 2);
  Hold(Id(2, 2), 3, 3);
  Rebuild();
  CVXOwnerArea* old = Area(0, 0);
  CVXOwnerArea* two = Area(0, 4);
  CVXOwnerArea* three = Area(2, 2);
  const int areas = Areas(1);
  P(Id(0, 2)).SetController(C(2), false);
  EXPECT_EQ(Area(0, 1), old);
  EXPECT_EQ(Size(0, 0), 2);
  EXPECT_NE(Area(0, 3), old);
  EXPECT_EQ(Area(1, 2), Area(0, 3));
  // Y1 starts G and takes L's contact with B; Y2 follows and takes L's contact with C; P then
  // starts K of its own beside G and L.
  CVXOwnerArea* g = Area(0, 3);
  CVXOwnerArea* k = Area(0, 2);
  const auto touch = [](CVXOwnerArea* a, CVXOwnerArea* b) {
    return a->GetNeighborCount(*b) > 0 && b->GetNeighborCount(*a) > 0;
  };
  EXPECT_TRUE(touch(g, two));
  EXPECT_TRUE(touch(g, three));
  EXPECT_TRUE(touch(k, g));
  EXPECT_TRUE(touch(k, old));
  EXPECT_EQ(old->GetNeighborCount(*two), 0);
  EXPECT_EQ(two->GetNeighborCount(*old), 0);
  EXPECT_EQ(three->GetNeighborCount(*old), 0);
  EXPECT_EQ(Size(0, 3), 2);
  EXPECT_EQ(Areas(1), areas + 1);
  EXPECT_EQ(old->GetNeighborCount(*Area(2, 2)), 0);
  ExpectSound("after the split");
}

TEST_F(UpkeepWorld, AnAreaWhoseLastProvincesGoToAreasBesideItIsGone) {
  // Losing P, its neighbour E stays with Home; A and B start areas of their own, and C and D
  // follow A, though C touches B's area and D touches Home's. Losing A then, C goes to B's area
  // and D to Home's: A's area keeps no province and must not outlive it.
  const int p = Id(3, 2), a = Id(2, 2), b = Id(4, 2), c = Id(3, 1), d = Id(2, 3), e = Id(3, 3),
            home = Id(3, 4);
  Link(p, {N(a), N(b), N(c), N(d), N(e)});
  Link(a, {N(p), N(c), N(d)});
  Link(b, {N(p), N(c)});
  Link(c, {N(p), N(a), N(b)});
  Link(d, {N(p), N(a), N(e)});
  Link(e, {N(p), N(d), N(home)});
  Link(home, {N(e)});
  for (int id : {p, a, b, c, d, e, home}) Hold(id, 1, 1);
  Rebuild();
  const int areas = Areas(1);
  P(p).SetController(C(2), false);
  CVXOwnerArea* first = P(a).GetOwnerArea();
  EXPECT_EQ(P(c).GetOwnerArea(), first);
  EXPECT_EQ(P(d).GetOwnerArea(), first);
  EXPECT_EQ(P(e).GetOwnerArea(), P(home).GetOwnerArea());
  EXPECT_EQ(Areas(1), areas + 2);
  ExpectSound("after the first loss");
  P(a).SetController(C(2), false);
  EXPECT_EQ(P(c).GetOwnerArea(), P(b).GetOwnerArea());
  EXPECT_EQ(P(d).GetOwnerArea(), P(home).GetOwnerArea());
  EXPECT_EQ(Areas(1), areas + 1);
  ExpectSound("after the second loss");
}

TEST_F(UpkeepWorld, NeighboursThatStillTouchTheAreaKeepItWhole) {
  // Row 0: X1 X2 P Y1 Y2. X2 and Y1 each still touch a province that kept the area, so the
  // area keeps all four although they no longer touch each other.
  for (int col = 0; col < 5; ++col) Hold(Id(0, col), 1, 1);
  Rebuild();
  CVXOwnerArea* old = Area(0, 0);
  const int areas = Areas(1), others = Areas(2);
  P(Id(0, 2)).SetController(C(2), false);
  for (int col : {0, 1, 3, 4}) EXPECT_EQ(Area(0, col), old) << col;
  EXPECT_EQ(Size(0, 0), 4);
  EXPECT_EQ(Areas(1), areas);
  EXPECT_EQ(Size(0, 2), 1);
  EXPECT_EQ(Areas(2), others + 1);
  ExpectSound("after the loss");
}

TEST_F(UpkeepWorld, AConquestJoinsTheAreasItTouches) {
  // 1 holds row 0 columns 0-4 (five) and column 5 rows 1-3 (three); (0,5) joins them. Its
  // neighbours are met right, down, left: the column of three first, the row of five later.
  for (int col = 0; col < 5; ++col) Hold(Id(0, col), 1, 1);
  for (int row = 1; row < 4; ++row) Hold(Id(row, 5), 1, 1);
  Hold(Id(0, 5), 2, 2);
  Rebuild();
  CVXOwnerArea* five = Area(0, 0);
  const int areas = Areas(1), others = Areas(2);
  P(Id(0, 5)).SetController(C(1), false);
  EXPECT_EQ(Area(0, 5), five);
  EXPECT_EQ(Area(3, 5), five);
  EXPECT_EQ(Size(0, 0), 9);
  EXPECT_EQ(Areas(1), areas - 1);
  EXPECT_EQ(Areas(2), others - 1);
  ExpectSound("after the join");
}

TEST_F(UpkeepWorld, OfTwoEqualAreasTheOneMetFirstStays) {
  for (int col = 2; col < 5; ++col) Hold(Id(0, col), 1, 1);
  for (int row = 1; row < 4; ++row) Hold(Id(row, 5), 1, 1);
  Rebuild();
  CVXOwnerArea* column = Area(1, 5);
  P(Id(0, 5)).SetController(C(1), false);
  EXPECT_EQ(Area(0, 2), column);
  EXPECT_EQ(Size(0, 2), 7);
  ExpectSound("after the join");
}

TEST_F(UpkeepWorld, SameControllerOrNoneAtAll) {
  for (int col = 0; col < 3; ++col) Hold(Id(0, col), 1, 1);
  Rebuild();
  CVXOwnerArea* area = Area(0, 0);
  P(Id(0, 1)).SetController(C(1), false);
  EXPECT_EQ(Area(0, 1), area);
  EXPECT_EQ(Size(0, 0), 3);
  P(Id(0, 2)).SetController(nullptr, false);
  EXPECT_EQ(Area(0, 2), nullptr);
  EXPECT_EQ(Size(0, 0), 2);
  ExpectSound("given to nobody");
}
