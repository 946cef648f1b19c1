// The home province a unit falls back on: the nearest province of its owner or of an ally of its
// original owner, nearer by a whole unit of distance, else the original owner's acting capital.
#include <vector>

#include "map/Province.h"
#include "politics/Diplomacy.h"
#include "tests/military/UnitsFixture.h"

namespace {

class UnitHomeTest : public UnitsFixture {};

// The unit stands in province 20, at x = 0; a province at x = 100 * k lies 0.66 * k away.
constexpr int kStand = 20;
constexpr int kActingCapital = 31;

struct SOwnedProvince {
  int province;
  int country;
  int x;
};

struct SHomeCase {
  const char* name;
  std::vector<SOwnedProvince> provinces;
  int standOwner;                   // the owner of province 20 (0: none)
  int originalOwner;                // 0: the unit's owner
  std::vector<int> originalAllies;  // countries the original owner is allied with
  int expected;
};

TEST_F(UnitHomeTest, TheNearestHomeProvinceByTable) {
  const std::vector<SHomeCase> cases = {
      {"no home province: the acting capital", {{11, 2, 100}}, 2, 0, {}, kActingCapital},
      {"the nearer of two own provinces", {{11, 1, 500}, {12, 1, 300}}, 2, 0, {}, 12},
      // 1.98, then 1.65: not a whole unit nearer.
      {"nearer by less than a whole unit keeps the first",
       {{12, 1, 300}, {14, 1, 250}},
       2,
       0,
       {},
       12},
      // 1.98, then 0.924: below 1.
      {"nearer by a whole unit replaces it", {{12, 1, 300}, {14, 1, 140}}, 2, 0, {}, 14},
      {"a tie keeps the lower slot", {{12, 1, 200}, {13, 1, -200}}, 2, 0, {}, 12},
      {"an enemy's province never counts", {{11, 2, 100}, {12, 1, 400}}, 2, 0, {}, 12},
      {"an ally of the owner, its own original owner, counts",
       {{11, 3, 100}, {12, 1, 400}},
       2,
       0,
       {3},
       11},
      {"a country not allied does not", {{11, 3, 100}, {12, 1, 400}}, 2, 0, {}, 12},
      // The original owner is country 3: its allies count, its own provinces only as allies'.
      {"an ally of the original owner counts", {{11, 4, 100}, {12, 1, 400}}, 2, 3, {4}, 11},
      {"the original owner itself is no ally", {{11, 3, 100}, {12, 1, 400}}, 2, 3, {}, 12},
      {"standing at home: there", {{12, 1, 300}}, 1, 0, {}, kStand},
      {"an unowned province never counts", {{11, 0, 100}}, 2, 0, {}, kActingCapital},
      // Slots far apart, in order: 3.3, then 0.924, then 1.98.
      {"the nearest over slots far apart",
       {{70, 1, 500}, {130, 1, 140}, {2600, 1, 300}},
       2,
       0,
       {},
       130},
      {"an ally's slot after the owner's", {{12, 1, 400}, {2599, 3, 100}}, 2, 0, {3}, 2599},
  };
  Make(3);
  Make(4);
  own_->m_Capital = 30;  // held by no one: the acting capital stands in
  own_->m_ActingCapital = kActingCapital;
  CVXCountry::Get(3)->m_Capital = 30;
  CVXCountry::Get(3)->m_ActingCapital = kActingCapital;
  for (const SHomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const SHomeCase& any : cases)
      for (const SOwnedProvince& p : any.provinces) P(p.province).SetOwner(nullptr);
    P(kStand).SetOwner(nullptr);
    for (int from = 1; from <= 4; ++from)
      for (int to = 1; to <= 4; ++to) Relation(from, to).m_bAllied = false;
    P(kStand).SetPoints(CMapPoint{0, 50}, CMapPoint{0, 50});
    P(kStand).SetOwner(CVXCountry::Get(c.standOwner));
    for (const SOwnedProvince& p : c.provinces) {
      P(p.province).SetPoints(CMapPoint{p.x, 50}, CMapPoint{p.x, 50});
      P(p.province).SetOwner(CVXCountry::Get(p.country));
    }
    const int original = c.originalOwner != 0 ? c.originalOwner : 1;
    for (int ally : c.originalAllies) Relation(original, ally).m_bAllied = true;
    auto& army = Unit<TestArmy>(own_, kStand);
    if (c.originalOwner != 0) army.SetOriginalOwner(c.originalOwner);
    const int found = army.GetLastHomeProvince();
    EXPECT_EQ(found, c.expected);
    army.UpdateHomeProvince();
    EXPECT_EQ(army.lastHomeProvince, c.expected);
  }
}

}  // namespace
