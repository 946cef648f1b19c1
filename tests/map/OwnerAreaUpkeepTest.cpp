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
#include "map/PathInstall.h"

using namespace fx;

namespace {

constexpr int kFirst = 100, kSide = 7;

class UpkeepWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    InstallPathLinks();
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

  // Without a port in the area the "best port" is just its first province, which depends on the
  // order the provinces joined; only a real port is compared.
  static std::string Port(const CVXOwnerArea& area) {
    const CProvince* p = CProvince::GetProvince(area.GetPortProvince());
    return p != nullptr && p->HasPort() ? std::to_string(area.GetPortProvince()) : "-";
  }

  // The areas as text: each province's area by its smallest province, each area's kind,
  // neighbours with counts and port, and each country's land areas.
  static std::string Canon() {
    std::map<const CVXOwnerArea*, int> key;
    for (int id = 1; id < PROVINCE_ROWS; ++id)
      if (CVXOwnerArea* a = P(id).GetOwnerArea())
        if (!key.count(a)) key[a] = id;
    std::string s;
    for (int id = 1; id < PROVINCE_ROWS; ++id) {
      CVXOwnerArea* a = P(id).GetOwnerArea();
      if (a == nullptr) continue;
      s += std::to_string(id) + ">" + std::to_string(key[a]) + " ";
    }
    std::vector<std::pair<int, const CVXOwnerArea*>> byKey;
    for (const auto& [area, k] : key) byKey.push_back({k, area});
    std::sort(byKey.begin(), byKey.end());
    for (const auto& [k, area] : byKey) {
      std::vector<std::pair<int, int>> neighbours;
      for (auto it = area->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
        auto found = key.find((*it)->area);
        neighbours.push_back({found == key.end() ? -1 : found->second, (*it)->count});
      }
      std::sort(neighbours.begin(), neighbours.end());
      s += "\n" + std::to_string(k) + " kind " + std::to_string(area->GetKind()) + " size " +
           std::to_string(area->GetProvinces().GetSize()) + " port " + Port(*area) + ":";
      for (auto [n, c] : neighbours) s += " " + std::to_string(n) + "x" + std::to_string(c);
    }
    for (int c = 1; c <= 3; ++c) {
      std::vector<int> areas;
      for (auto it = MapCountry::LandAreas(*C(c)).Head(); !it.IsNone(); it = it.Next()) {
        auto found = key.find(*it);
        areas.push_back(found == key.end() ? -1 : found->second);
      }
      std::sort(areas.begin(), areas.end());
      s += "\ncountry " + std::to_string(c) + ":";
      for (int a : areas) s += " " + std::to_string(a);
    }
    return s;
  }

  static void Rebuild() {
    CVXOwnerArea::CleanupAllOwnerAreas();
    CVXOwnerArea::InitAllOwnerAreas();
  }
};

}  // namespace

TEST_F(UpkeepWorld, EveryChangeOfARandomSequenceEqualsARebuild) {
  CRandom random(4711);
  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col) {
      const int c = random.Next() % 4;
      Hold(Id(row, col), c, c);
    }
  Rebuild();
  for (int step = 0; step < 400; ++step) {
    const int id = Id(random.Next() % kSide, random.Next() % kSide);
    const int c = random.Next() % 4;
    P(id).SetController(c ? C(c) : nullptr, false);
    const std::string kept = Canon();
    Rebuild();
    ASSERT_EQ(kept, Canon()) << "step " << step << ": province " << id << " to " << c;
  }
}

TEST_F(UpkeepWorld, SplitsAndMerges) {
  // Row 0 held by 1 from column 0 to 4: X0 X1 P Y1 Y2. Losing P leaves X0 X1 and Y1 Y2 apart,
  // although Y1 still touches a province of the old area: areas stay connected.
  for (int col = 0; col < 5; ++col) Hold(Id(0, col), 1, 1);
  Rebuild();
  const int base = MapCountry::LandAreas(*C(1)).GetSize();  // the fixture world's own areas
  const int others = MapCountry::LandAreas(*C(2)).GetSize();
  P(Id(0, 2)).SetController(C(2), false);
  EXPECT_EQ(MapCountry::LandAreas(*C(1)).GetSize(), base + 1);
  EXPECT_NE(P(Id(0, 0)).GetOwnerArea(), P(Id(0, 4)).GetOwnerArea());
  EXPECT_EQ(P(Id(0, 3)).GetOwnerArea(), P(Id(0, 4)).GetOwnerArea());
  EXPECT_EQ(P(Id(0, 2)).GetOwnerArea()->GetProvinces().GetSize(), 1);
  EXPECT_EQ(MapCountry::LandAreas(*C(2)).GetSize(), others + 1);
  // Taken back, the two areas merge into one of five; the smaller one is gone.
  P(Id(0, 2)).SetController(C(1), false);
  EXPECT_EQ(MapCountry::LandAreas(*C(1)).GetSize(), base);
  EXPECT_EQ(P(Id(0, 0)).GetOwnerArea()->GetProvinces().GetSize(), 5);
  EXPECT_EQ(MapCountry::LandAreas(*C(2)).GetSize(), others);
  // The same controller again changes nothing; given to nobody the province ends without area.
  const std::string before = Canon();
  P(Id(0, 2)).SetController(C(1), false);
  EXPECT_EQ(Canon(), before);
  P(Id(0, 4)).SetController(nullptr, false);
  EXPECT_EQ(P(Id(0, 4)).GetOwnerArea(), nullptr);
  EXPECT_EQ(P(Id(0, 0)).GetOwnerArea()->GetProvinces().GetSize(), 4);
}
