// The standing stamp: every write of a country's capitals or of a diplomacy's war flag, and every
// diplomacy made or deleted, moves it; what the trade reach keeps of the others follows it.
#include <cstdint>
#include <type_traits>

#include "../map/MapFixture.h"
#include "country/StandingStamp.h"
#include "map/OwnerArea.h"
#include "politics/Alliance.h"

namespace {

using namespace fx;

// The fields the trade reach reads of the others can only be written through the stamped type.
static_assert(std::is_same_v<decltype(CVXCountry::m_Capital), CStanding<int32_t>>);
static_assert(std::is_same_v<decltype(CVXCountry::m_ActingCapital), CStanding<int32_t>>);
static_assert(std::is_same_v<decltype(CVXCountry::m_pAlliance), CStanding<CVXAlliance*>>);
static_assert(std::is_same_v<decltype(CVXDiplomacy::m_bAtWar), CStanding<bool>>);
static_assert(sizeof(CStanding<int32_t>) == sizeof(int32_t));

// Whether the write moves the stamp.
template <class F>
bool Moves(F&& write) {
  const uint64_t before = StandingStamp::gStamp;
  write();
  return StandingStamp::gStamp != before;
}

class StandingStampTest : public MapWorld {};

}  // namespace

TEST(StandingStamp, AValueMovesItWhenMadeChangedCopiedOrDestroyed) {
  CStanding<int32_t>* made = nullptr;
  EXPECT_TRUE(Moves([&] { made = new CStanding<int32_t>(7); }));
  EXPECT_EQ(static_cast<int32_t>(*made), 7);
  CStanding<int32_t>& value = *made;
  const struct {
    const char* what;
    int32_t write;
    bool moves;
    int32_t after;
  } cases[] = {
      {"the same value", 7, false, 7}, {"another value", 9, true, 9},
      {"back again", 7, true, 7},      {"zero", 0, true, 0},
      {"zero again", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Moves([&] { value = c.write; }), c.moves);
    EXPECT_EQ(static_cast<int32_t>(value), c.after);
  }
  // One stamped value written from another, the same or not.
  CStanding<int32_t> other(0);
  EXPECT_FALSE(Moves([&] { value = other; }));
  other = 4;
  EXPECT_TRUE(Moves([&] { value = other; }));
  EXPECT_EQ(static_cast<int32_t>(value), 4);
  EXPECT_TRUE(Moves([&] { CStanding<int32_t> copy(value); }));
  EXPECT_TRUE(Moves([&] { delete made; }));
  CStanding<bool> flag;
  EXPECT_FALSE(static_cast<bool>(flag));
  EXPECT_TRUE(Moves([&] { flag = true; }));
  EXPECT_FALSE(Moves([&] { flag = true; }));
  EXPECT_TRUE(Moves([&] { flag = false; }));
}

TEST_F(StandingStampTest, TheGamesWritersMoveIt) {
  CVXCountry& one = *C(1);
  one.m_Capital = one.m_ActingCapital = A1;
  EXPECT_TRUE(Moves([&] { one.m_Capital = A2; }));
  EXPECT_TRUE(Moves([&] { one.m_ActingCapital = A2; }));
  EXPECT_TRUE(Moves([&] { one.m_Capital = one.m_ActingCapital = B3; }));
  // Setting the capital: the acting one follows the capital, A1 here.
  one.m_Capital = A1;
  EXPECT_TRUE(Moves([&] { one.SetCapital(); }));
  EXPECT_EQ(one.GetActingCapital(), A1);
  // The war flag worked out from the records, and a diplomacy made or deleted.
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAtWar = true;
  EXPECT_TRUE(Moves([&] { one.m_pDiplomacy->Validate(); }));
  EXPECT_TRUE(static_cast<bool>(one.m_pDiplomacy->m_bAtWar));
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAtWar = false;
  EXPECT_TRUE(Moves([&] { one.m_pDiplomacy->Validate(); }));
  EXPECT_FALSE(static_cast<bool>(one.m_pDiplomacy->m_bAtWar));
  EXPECT_TRUE(Moves([&] { delete one.m_pDiplomacy; }));
  EXPECT_TRUE(Moves([&] { one.m_pDiplomacy = new CVXDiplomacy(&one); }));
  // Joining and leaving an alliance.
  CVXAlliance alliance;
  EXPECT_TRUE(Moves([&] { one.m_pAlliance = &alliance; }));
  EXPECT_FALSE(Moves([&] { one.m_pAlliance = &alliance; }));
  EXPECT_TRUE(Moves([&] { one.m_pAlliance = nullptr; }));
  // A country made or deleted holds a diplomacy and capitals: it moves it too.
  EXPECT_TRUE(Moves([&] { MakeCountry(4); }));
  EXPECT_TRUE(Moves([&] {
    delete CVXCountry::_pCountry[4];
    CVXCountry::_pCountry[4] = nullptr;
  }));
}

TEST_F(StandingStampTest, TheReachOfTheOthersFollowsEveryStampedWrite) {
  // 1 holds A1, A2 and the island, 2 holds B3 and B4: two land areas that border each other, and
  // the island apart, with no port anywhere. Each step writes what it says, then 1 and 2 ask.
  CVXOwnerArea::InitAllOwnerAreas();
  C(1)->m_Capital = C(1)->m_ActingCapital = A1;
  C(2)->m_Capital = C(2)->m_ActingCapital = B4;
  C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
  const struct {
    const char* what;
    void (*write)();
    float oneToThree, twoToThree, oneToTwo;
  } steps[] = {
      // At peace every capital on land is reached.
      {"all at peace", [] {}, 1.0f, 1.0f, 1.0f},
      {"nothing written since", [] {}, 1.0f, 1.0f, 1.0f},
      // 3 at war by its flag alone: the island borders nobody, and there is no port.
      {"3's war flag on", [] { C(3)->m_pDiplomacy->m_bAtWar = true; }, 0.0f, 0.0f, 1.0f},
      {"nothing written since the war", [] {}, 0.0f, 0.0f, 1.0f},
      // 3 acts from B3, which it does not hold: 2's own area, bordering 1's.
      {"3's capitals on B3", [] { C(3)->m_Capital = C(3)->m_ActingCapital = B3; }, 1.0f, 1.0f,
       1.0f},
      // The acting capital at sea: in no land area, reached by nobody.
      {"3's acting capital at sea", [] { C(3)->m_ActingCapital = SEA_NORTH; }, 0.0f, 0.0f, 1.0f},
      {"3 back on B3 and at peace",
       [] {
         C(3)->m_ActingCapital = B3;
         C(3)->m_pDiplomacy->m_bAtWar = false;
       },
       1.0f, 1.0f, 1.0f},
      // 2 at war by its flag: 1 reaches it as a neighbour, 2 reaches 3 in its own area.
      {"2's war flag on", [] { C(2)->m_pDiplomacy->m_bAtWar = true; }, 1.0f, 1.0f, 1.0f},
      // A new diplomacy for 3, at war, and its acting capital at sea again.
      {"3's new diplomacy at war",
       [] {
         delete C(3)->m_pDiplomacy;
         C(3)->m_pDiplomacy = new CVXDiplomacy(C(3));
         C(3)->m_pDiplomacy->Init();
         C(3)->m_pDiplomacy->m_bAtWar = true;
         C(3)->m_ActingCapital = SEA_NORTH;
       },
       0.0f, 0.0f, 1.0f},
      // That diplomacy gone: 3 at peace, acting from B3 once more.
      {"3 without a diplomacy",
       [] {
         delete C(3)->m_pDiplomacy;
         C(3)->m_pDiplomacy = nullptr;
         C(3)->m_ActingCapital = B3;
       },
       1.0f, 1.0f, 1.0f},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    C(1)->DetermineTAEffectivity();
    C(2)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], step.oneToThree);
    EXPECT_FLOAT_EQ(C(2)->m_TAEffectivity[3], step.twoToThree);
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], step.oneToTwo);
  }
  C(3)->m_pDiplomacy = new CVXDiplomacy(C(3));
}

TEST_F(StandingStampTest, TheLandReachFollowsControllersAndAlliances) {
  // 3 holds EMPTY, its capital, bordering only 2's B3; 2's area borders 1's. 3 is at war by its
  // flag, so 1 (at peace) asks the land: EMPTY is no neighbour of 1's area, and is reached only
  // through 2's area, when its first province's holder is on 1's side. No port anywhere.
  Hold(EMPTY, 3, 3);
  CVXOwnerArea::InitAllOwnerAreas();
  C(1)->m_Capital = C(1)->m_ActingCapital = A1;
  C(2)->m_Capital = C(2)->m_ActingCapital = B4;
  C(3)->m_Capital = C(3)->m_ActingCapital = EMPTY;
  C(3)->m_pDiplomacy->m_bAtWar = true;
  static CVXAlliance* alliance = nullptr;
  alliance = new CVXAlliance;
  const struct {
    const char* what;
    void (*write)();
    float oneToThree;
  } steps[] = {
      // Outside any alliance 1 and 2 count as one side.
      {"nobody allied", [] {}, 1.0f},
      {"nothing written since", [] {}, 1.0f},
      {"2 allied, 1 not", [] { C(2)->m_pAlliance = alliance; }, 0.0f},
      {"1 in 2's alliance", [] { C(1)->m_pAlliance = alliance; }, 1.0f},
      // 2's provinces held by 3, outside the alliance.
      {"2's area held by 3",
       [] {
         Hold(B3, 2, 3);
         Hold(B4, 2, 3);
       },
       0.0f},
      {"1 out of the alliance again", [] { C(1)->m_pAlliance = nullptr; }, 1.0f},
      {"2's area held by 2 again",
       [] {
         Hold(B3, 2, 2);
         Hold(B4, 2, 2);
       },
       0.0f},
      {"2 out of the alliance", [] { C(2)->m_pAlliance = nullptr; }, 1.0f},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], step.oneToThree);
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  }
  delete alliance;
  alliance = nullptr;
}
