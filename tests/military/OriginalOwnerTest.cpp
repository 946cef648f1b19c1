// The count of units alive by the country each names as its original owner, through every way
// a unit's original owner is set, copied or dropped.
#include <functional>
#include <memory>
#include <vector>

#include "military/OriginalOwner.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Adds nothing to the base fixture. The counts are static and shared by every unit alive, so the
// tests measure differences from a starting count instead of expecting zero.
class OriginalOwnerTest : public UnitsFixture {};

// Countries 1 and 2 exist (the fixture's); 5, 7 and 9 are ids no country holds.
constexpr int kWatched[] = {1, 2, 5, 7, 9, CVXUnit::NO_COUNTRY};

// One change and the counts it must leave. Steps build on each other: each works on the units left
// by the steps before it, so moving one alters the counts expected after it.
struct SCountStep {
  const char* what;
  std::function<void(std::vector<std::unique_ptr<CVXUnit>>&)> change;
  // The counts of kWatched above those before the first step.
  std::vector<int> counts;
};

TEST_F(OriginalOwnerTest, CountFollowsEveryChangeOfTheUnits) {
  using Units = std::vector<std::unique_ptr<CVXUnit>>;
  // Index 0 is the army, 1 the fleet and 2 the air unit. Freeing the air unit leaves an empty
  // pointer in its place, so the later army lands at index 3 and is reached through back().
  const SCountStep steps[] = {
      {"a new army names no country",
       [](Units& u) { u.push_back(std::make_unique<TestArmy>()); },
       {0, 0, 0, 0, 0, 1}},
      {"a fleet and an air unit too",
       [](Units& u) {
         u.push_back(std::make_unique<TestFleet>());
         u.push_back(std::make_unique<TestAir>());
       },
       {0, 0, 0, 0, 0, 3}},
      {"the army takes 2", [](Units& u) { u[0]->originalOwner = 2; }, {0, 1, 0, 0, 0, 2}},
      {"the fleet is set to 5", [](Units& u) { u[1]->SetOriginalOwner(5); }, {0, 1, 1, 0, 0, 1}},
      {"the same value again", [](Units& u) { u[1]->SetOriginalOwner(5); }, {0, 1, 1, 0, 0, 1}},
      {"copied from the army",
       [](Units& u) { u[2]->originalOwner = u[0]->originalOwner; },
       {0, 2, 1, 0, 0, 0}},
      {"an id beyond the countries is not counted",
       [](Units& u) { u[2]->originalOwner = COUNTRY_COUNT + 3; },
       {0, 1, 1, 0, 0, 0}},
      {"nor a negative one", [](Units& u) { u[2]->originalOwner = -4; }, {0, 1, 1, 0, 0, 0}},
      {"back into the range", [](Units& u) { u[2]->originalOwner = 7; }, {0, 1, 1, 1, 0, 0}},
      {"a new owner drops an id no country holds",
       [this](Units& u) { u[1]->SetCountry(own_); },
       {0, 1, 0, 1, 0, 1}},
      {"but keeps one a country holds",
       [this](Units& u) { u[0]->SetCountry(own_); },
       {0, 1, 0, 1, 0, 1}},
      {"the air unit is freed", [](Units& u) { u[2].reset(); }, {0, 1, 0, 0, 0, 1}},
      {"an army made to name 9, then 1",
       [](Units& u) {
         u.push_back(std::make_unique<TestArmy>());
         // Naming 9 first shows that the old id gives its count back: 9 ends at 0 and 1 at 1.
         u.back()->originalOwner = 9;
         u.back()->originalOwner = 1;
       },
       {1, 1, 0, 0, 0, 1}},
      {"every unit freed", [](Units& u) { u.clear(); }, {0, 0, 0, 0, 0, 0}},
  };
  // Taken before any unit of the steps exists, so units already alive do not disturb the
  // comparison.
  int before[std::size(kWatched)];
  for (size_t i = 0; i < std::size(kWatched); ++i)
    before[i] = COriginalOwner::UnitsNaming(kWatched[i]);
  Units units;
  for (const SCountStep& step : steps) {
    // Names the step in a failure, since all steps share one check.
    SCOPED_TRACE(step.what);
    step.change(units);
    for (size_t i = 0; i < std::size(kWatched); ++i)
      EXPECT_EQ(COriginalOwner::UnitsNaming(kWatched[i]) - before[i], step.counts[i])
          << kWatched[i];
  }
}

// An id outside the slots, 0 to COUNTRY_COUNT - 1, answers -1, which a caller can tell from a
// count of zero.
TEST_F(OriginalOwnerTest, IdsBeyondTheCountriesAreNotCounted) {
  EXPECT_EQ(COriginalOwner::UnitsNaming(-1), -1);
  EXPECT_EQ(COriginalOwner::UnitsNaming(COUNTRY_COUNT), -1);
  EXPECT_EQ(COriginalOwner::SLOTS, COUNTRY_COUNT);
}

TEST_F(OriginalOwnerTest, ReadsAsThePlainId) {
  const int before = COriginalOwner::UnitsNaming(5);
  {
    // Covers construction from an id, copying and assignment. The last object names 1 until the
    // assignment moves it to 5, which makes three naming 5; the end of the block must give all
    // three back.
    COriginalOwner a{5};
    const COriginalOwner b{a};
    COriginalOwner c{1};
    c = b;
    EXPECT_EQ(static_cast<int32_t>(c), 5);
    EXPECT_TRUE(a == 5);
    EXPECT_EQ(COriginalOwner::UnitsNaming(5) - before, 3);
  }
  EXPECT_EQ(COriginalOwner::UnitsNaming(5), before);
}

}  // namespace
