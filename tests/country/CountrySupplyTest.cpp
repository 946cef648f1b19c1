// Supply and fuel draws: the national stock for the capital's land area, an ally's stock when
// its capital supplies the province, and the supplier's stockpile in a cut-off area.
#include <initializer_list>
#include <utility>

#include "../map/MapFixture.h"
#include "country/CountrySupplyDraws.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "military/NavalUnit.h"
#include "military/Port.h"

namespace {

using namespace fx;

class SupplyTest : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    // 1 holds A1 (its capital) and A2 by land, and the island alone; 2 holds B3 and B4.
    CVXOwnerArea::InitAllOwnerAreas();
    C(1)->m_Capital = C(1)->m_ActingCapital = A1;
    C(2)->m_Capital = C(2)->m_ActingCapital = B4;
    P(A2).SetSupplier(A1);
    P(ISLAND).SetSupplier(ISLAND);
    P(B3).SetSupplier(B4);
    C(1)->m_Supplies = 10.0f;
    C(1)->m_Oil = 10.0f;
    C(2)->m_Supplies = 50.0f;
    C(2)->m_Oil = 50.0f;
    At(5);  // not the first hour: nothing is recorded
  }

  // The province becomes a port on the sea zone.
  static void OpenPort(int id, int sea, CVXPort& port) {
    P(id).SetPortData(true, sea);
    P(id).InitPort(&port);
  }

  // 1's port A1 and 3's capital port on the island, over the two seas; 1 and 2 at war.
  void IslandRouteAtWar(CVXPort& home, CVXPort& island) {
    OpenPort(A1, SEA_ATL1, home);
    OpenPort(ISLAND, SEA_ATL2, island);
    CVXOwnerArea::InitAllOwnerAreas();
    C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
    SetWar(1, 2, true);
    CVXQuickConvoyPath::ForgetPrepared();
  }

  // The routes and ports of the test let go.
  static void ShutPorts(std::initializer_list<int> ports) {
    CVXQuickConvoyPath::ForgetPrepared();
    for (int id : ports) P(id).InitPort(nullptr);
  }

  // The country's diplomacy replaced by a new one, every record at peace.
  static void NewDiplomacy(int id) {
    delete C(id)->m_pDiplomacy;
    C(id)->m_pDiplomacy = new CVXDiplomacy(C(id));
    C(id)->m_pDiplomacy->Init();
  }

  void At(int hour) {
    CDate date = timer_->GetDate();
    date.hour = static_cast<int8_t>(hour);
    timer_->SetDate(date);
  }
};

}  // namespace

TEST_F(SupplyTest, SuppliesComeFromTheRightStock) {
  // A daily 24 is a share of 1 an hour.
  const struct {
    int province;
    bool take;
    float own, ally, islandPool;  // stocks and the island's pool before
    bool result;
    float ownAfter, allyAfter, poolAfter;
  } cases[] = {
      // The capital's area: the national stock, short or not, still taken.
      {A2, true, 10.0f, 50.0f, 0.0f, true, 9.0f, 50.0f, 0.0f},
      {A2, true, 0.5f, 50.0f, 0.0f, false, 0.0f, 50.0f, 0.0f},
      {A2, false, 0.5f, 50.0f, 0.0f, false, 0.5f, 50.0f, 0.0f},
      // Sea: the national stock too.
      {SEA_ATL1, true, 10.0f, 50.0f, 0.0f, true, 9.0f, 50.0f, 0.0f},
      // The island is cut off: its own stockpile, spent out when it holds just the share.
      {ISLAND, true, 10.0f, 50.0f, 5.0f, true, 10.0f, 50.0f, 4.0f},
      {ISLAND, false, 10.0f, 50.0f, 1.0f, false, 10.0f, 50.0f, 0.0f},
      // B3 is supplied from 2's capital: 2 pays, always with success.
      {B3, true, 10.0f, 0.0f, 0.0f, true, 10.0f, 0.0f, 0.0f},
      {B3, true, 10.0f, 50.0f, 0.0f, true, 10.0f, 49.0f, 0.0f},
  };
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAccess = true;
  for (const auto& c : cases) {
    C(1)->m_Supplies = c.own;
    C(2)->m_Supplies = c.ally;
    P(ISLAND).SetPool(CProvince::POOL_SUPPLIES, c.islandPool);
    EXPECT_EQ(C(1)->DrawSupplies(24.0f, P(c.province), c.take), c.result) << c.province;
    EXPECT_FLOAT_EQ(C(1)->m_Supplies, c.ownAfter) << c.province;
    EXPECT_FLOAT_EQ(C(2)->m_Supplies, c.allyAfter) << c.province;
    EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_SUPPLIES), c.poolAfter) << c.province;
  }
  EXPECT_TRUE(C(1)->DrawSupplies(24.0f, P(0), true));
  // 3 may not draw on 2's supplier, and no neighbour serves it: nothing to draw on.
  C(3)->m_Supplies = 10.0f;
  EXPECT_FALSE(C(3)->DrawSupplies(24.0f, P(B4), true));
  EXPECT_FLOAT_EQ(C(3)->m_Supplies, 10.0f);
}

TEST_F(SupplyTest, OilShortageTakesNothing) {
  C(1)->m_Oil = 0.5f;
  EXPECT_FALSE(C(1)->DrawOil(24.0f, 0.0f, P(A2), true));
  EXPECT_FLOAT_EQ(C(1)->m_Oil, 0.5f);
  C(1)->m_Oil = 3.0f;
  EXPECT_TRUE(C(1)->DrawOil(24.0f, 0.0f, P(A2), true));
  EXPECT_FLOAT_EQ(C(1)->m_Oil, 2.0f);
  P(ISLAND).SetPool(CProvince::POOL_OIL, 2.5f);
  EXPECT_TRUE(C(1)->DrawOil(24.0f, 0.0f, P(ISLAND), true));
  EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_OIL), 1.5f);
}

TEST_F(SupplyTest, TheFirstHourRecordsTheDailyAmount) {
  At(0);
  EXPECT_TRUE(C(1)->DrawSupplies(24.0f, P(A2), true));
  EXPECT_FLOAT_EQ(P(A1).GetSuppliesDrawnToday(), 24.0f);
  EXPECT_FLOAT_EQ(C(1)->m_SuppliesDrawn, 1.0f);
  // Fuel records the larger of the daily amount and the least recorded.
  EXPECT_TRUE(C(1)->DrawOil(12.0f, 30.0f, P(A2), true));
  EXPECT_FLOAT_EQ(P(A1).GetOilDrawnToday(), 30.0f);
  // A check records nothing.
  EXPECT_FALSE(C(1)->DrawSupplies(24.0f, P(ISLAND), false));
  EXPECT_FLOAT_EQ(P(ISLAND).GetSuppliesDrawnToday(), 0.0f);
}

TEST_F(SupplyTest, ManyDrawsOnTheNationalStockTakeTheirSharesInTurn) {
  // Daily 24, 48, 0 and 12: shares of 1, 2, 0 and 0.5 an hour from a stock of 2.5, which runs
  // out at the second; the first hour records every daily amount at the capital.
  const float daily[] = {24.0f, 48.0f, 0.0f, 12.0f};
  const struct {
    int hour;
    float recorded;
  } cases[] = {{0, 84.0f}, {5, 0.0f}};
  for (const auto& c : cases) {
    At(c.hour);
    C(1)->m_Supplies = 2.5f;
    C(1)->m_SuppliesDrawn = 0.0f;
    P(A1).SetDrawnToday(0.0f, 0.0f);
    DrawSuppliesEach(*C(1), daily, 4, P(A2));
    EXPECT_FLOAT_EQ(C(1)->m_Supplies, 0.0f) << c.hour;
    EXPECT_FLOAT_EQ(C(1)->m_SuppliesDrawn, 3.5f) << c.hour;
    EXPECT_FLOAT_EQ(P(A1).GetSuppliesDrawnToday(), c.recorded) << c.hour;
  }
  // A stock that lasts keeps what is left.
  C(1)->m_Supplies = 10.0f;
  DrawSuppliesEach(*C(1), daily, 2, P(A2));
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 7.0f);
}

TEST_F(SupplyTest, RememberedSourcesServeUntilAStockpileIsEmptied) {
  // Between the two draws the supplier of the province is moved by hand, as an emptied pool
  // moves it: a remembered national, ally or stockpile source still serves the second draw, but
  // a draw that empties a stockpile of supplies forgets, so the second draw finds the new source.
  // Every draw on a stockpile counts as a change. Shares of 1 an hour.
  const struct {
    int province;
    int movedTo;       // the province's supplier before the second draw
    bool supplies;     // a draw of supplies, else of oil
    float poolBefore;  // the island's pool of the drawn stock
    bool firstServed;  // what the draws answer
    bool secondServed;
    unsigned changes;   // the memos' changes after the first draw
    float ownAfter;     // 1's stock after both draws (10 before)
    float allyAfter;    // 2's stock (50 before)
    float islandAfter;  // the island's pool of the drawn stock
  } cases[] = {
      // National, remembered: both draws from the national stock.
      {A2, ISLAND, true, 5.0f, true, true, 0, 8.0f, 50.0f, 5.0f},
      {A2, ISLAND, false, 5.0f, true, true, 0, 8.0f, 50.0f, 5.0f},
      // 2's capital, remembered: 2 pays twice.
      {B3, ISLAND, true, 5.0f, true, true, 0, 10.0f, 48.0f, 5.0f},
      // The island's stockpile, left with some: remembered, both draws are the stockpile's.
      {ISLAND, A1, true, 5.0f, true, true, 1, 10.0f, 50.0f, 3.0f},
      {ISLAND, A1, false, 5.0f, true, true, 1, 10.0f, 50.0f, 3.0f},
      // Its supplies spent out by the first draw: forgotten, the second draw is the national
      // stock's.
      {ISLAND, A1, true, 0.5f, false, true, 1, 9.0f, 50.0f, 0.0f},
      // Its oil spent out sends no province elsewhere: remembered, the second draw finds it empty.
      {ISLAND, A1, false, 0.5f, false, false, 1, 10.0f, 50.0f, 0.0f},
  };
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAccess = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.province << (c.supplies ? " supplies " : " oil ") << c.poolBefore);
    const int pool = c.supplies ? CProvince::POOL_SUPPLIES : CProvince::POOL_OIL;
    float& own = c.supplies ? C(1)->m_Supplies : C(1)->m_Oil;
    float& ally = c.supplies ? C(2)->m_Supplies : C(2)->m_Oil;
    own = 10.0f;
    ally = 50.0f;
    P(ISLAND).SetPool(pool, c.poolBefore);
    P(A2).SetSupplier(A1);
    P(B3).SetSupplier(B4);
    P(ISLAND).SetSupplier(ISLAND);
    SSupplyDrawMemos memos;
    auto draw = [&] {
      return c.supplies ? DrawSuppliesRemembered(*C(1), 24.0f, P(c.province), true, memos)
                        : DrawOilRemembered(*C(1), 24.0f, 0.0f, P(c.province), true, memos);
    };
    EXPECT_EQ(draw(), c.firstServed);
    EXPECT_EQ(memos.changes, c.changes);
    P(c.province).SetSupplier(c.movedTo);
    EXPECT_EQ(draw(), c.secondServed);
    EXPECT_FLOAT_EQ(own, c.ownAfter);
    EXPECT_FLOAT_EQ(ally, c.allyAfter);
    EXPECT_FLOAT_EQ(P(ISLAND).GetPool(pool), c.islandAfter);
  }
  P(A2).SetSupplier(A1);
  P(ISLAND).SetSupplier(ISLAND);
}

TEST_F(SupplyTest, RememberedSourcesAreKeptForEachCountryAndProvince) {
  // 1 and 2 draw at A2 and at B3 in turn: each pair keeps its own source, until a fifth pair
  // takes the place of the oldest.
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAccess = true;
  SSupplyDrawMemos memos;
  EXPECT_TRUE(DrawSuppliesRemembered(*C(1), 24.0f, P(A2), true, memos));  // national: 1 pays
  EXPECT_TRUE(DrawSuppliesRemembered(*C(1), 24.0f, P(B3), true, memos));  // 2's capital: 2 pays
  EXPECT_EQ(memos.count, 2);
  EXPECT_TRUE(DrawSuppliesRemembered(*C(1), 24.0f, P(A2), true, memos));
  EXPECT_TRUE(DrawSuppliesRemembered(*C(1), 24.0f, P(B3), true, memos));
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 8.0f);
  EXPECT_FLOAT_EQ(C(2)->m_Supplies, 48.0f);
  // 2 at B3: its own national stock.
  EXPECT_TRUE(DrawSuppliesRemembered(*C(2), 24.0f, P(B3), true, memos));
  EXPECT_EQ(memos.count, 3);
  EXPECT_FLOAT_EQ(C(2)->m_Supplies, 47.0f);
  // 1 at A2 is still known: moving A2's supplier to the island changes nothing.
  P(A2).SetSupplier(ISLAND);
  P(ISLAND).SetPool(CProvince::POOL_SUPPLIES, 5.0f);
  EXPECT_TRUE(DrawSuppliesRemembered(*C(1), 24.0f, P(A2), true, memos));
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 7.0f);
  EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_SUPPLIES), 5.0f);
  // 3 draws on nobody at A1 and A2: the fourth pair fills the memos, the fifth takes the place
  // of the oldest, 1 at A2, which now draws on the island's stockpile.
  EXPECT_FALSE(DrawSuppliesRemembered(*C(3), 24.0f, P(A1), true, memos));
  EXPECT_EQ(memos.count, 4);
  EXPECT_FALSE(DrawSuppliesRemembered(*C(3), 24.0f, P(A2), true, memos));
  EXPECT_EQ(memos.count, 4);
  EXPECT_TRUE(DrawSuppliesRemembered(*C(1), 24.0f, P(A2), true, memos));
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 7.0f);
  EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_SUPPLIES), 4.0f);
  // 2 at B3 is still known; 1 at B3 gave way to 1 at A2.
  EXPECT_TRUE(DrawSuppliesRemembered(*C(2), 24.0f, P(B3), true, memos));
  EXPECT_FLOAT_EQ(C(2)->m_Supplies, 46.0f);
  P(A2).SetSupplier(A1);
}

TEST_F(SupplyTest, TransportEffectivityOverLandAndAtWar) {
  // Everybody at peace: every real country with a capital on land is reached.
  C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[0], 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[REBEL_COUNTRY], 0.0f);
  // At war with 3: 3 is not reached; 2's capital area borders 1's, so 2 still is.
  SetWar(1, 3, true);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  // A capital off the land areas reaches nobody.
  C(1)->m_Capital = C(1)->m_ActingCapital = SEA_ATL1;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 0.0f);
}

TEST_F(SupplyTest, OnlyACapitalInALandAreaIsReached) {
  // All at peace: 2's capital on land is reached; 3's in a sea zone or on the lake, whose areas
  // are no land areas, is not, nor is a capital outside every area.
  const struct {
    int capital;
    float effectivity;
  } cases[] = {{ISLAND, 1.0f}, {SEA_NORTH, 0.0f}, {SEA_ATL2, 0.0f}, {LAKE, 0.0f}, {0, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capital);
    C(3)->m_Capital = C(3)->m_ActingCapital = c.capital;
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], c.effectivity);
  }
  // Nor does a capital in a sea zone reach anybody.
  C(1)->m_Capital = C(1)->m_ActingCapital = SEA_NORTH;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 0.0f);
}

TEST_F(SupplyTest, AKeptCapitalAreaFollowsItsControllerItsAreaAndItsCountry) {
  // 3's capital is the island, held by 1, so 3 acts from the northern sea zone, no land area:
  // not reached. Each change below is what a later day must see.
  C(3)->m_Capital = ISLAND;
  C(3)->m_ActingCapital = SEA_NORTH;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  // 3 takes the island back, still 1's: its capital again, in the island's land area.
  P(ISLAND).InitController(C(3));
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  C(2)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(2)->m_TAEffectivity[3], 1.0f);
  // Without owner areas no capital is in a land area; made again, they all are (the island in
  // 1's area).
  CVXOwnerArea::CleanupAllOwnerAreas();
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  CVXOwnerArea::InitAllOwnerAreas();
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  // The island lost again: the acting capital, moved to B4, serves.
  P(ISLAND).InitController(C(1));
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  C(3)->m_ActingCapital = B4;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  // Gone, 3 is not reached; nor is another country under the id, without a capital.
  delete CVXCountry::_pCountry[3];
  CVXCountry::_pCountry[3] = nullptr;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  MakeCountry(3);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
}

TEST_F(SupplyTest, TheSeaRoutesOfACountryGoneToWarAreFoundInTheHoursBeforeItsDay) {
  // 1's port A1 and 3's port on the island, over the two seas; 2 has no port.
  CVXPort home, island;
  IslandRouteAtWar(home, island);
  CVXCountry::PrepareSeaRoutesSoon(1);
  // The hour of the day's reckoning (the day's first) and the step the war began in, which may
  // move the clock on by an hour, are left alone.
  for (int hour : {0, 5, 6}) {
    At(hour);
    CVXCountry::PrepareSeaRoutes();
    EXPECT_EQ(CVXQuickConvoyPath::PreparedCount(), 0u) << hour;
  }
  // Then the two ways between 1 and 3, and nothing with 2: at war with 1, and without a port.
  At(7);
  CVXCountry::PrepareSeaRoutes();
  EXPECT_EQ(CVXQuickConvoyPath::PreparedCount(), 2u);
  CVXQuickConvoyPath there, back;
  EXPECT_FALSE(CVXQuickConvoyPath::Prepare(P(A1), P(ISLAND)));
  EXPECT_FALSE(CVXQuickConvoyPath::Prepare(P(ISLAND), P(A1)));
  EXPECT_TRUE(there.FindWithoutUnit(P(A1), P(ISLAND)));
  EXPECT_EQ(there.GetSize(), 3);  // SEA_ATL1, SEA_ATL2, ISLAND
  EXPECT_TRUE(back.FindWithoutUnit(P(ISLAND), P(A1)));
  EXPECT_EQ(back.GetSize(), 3);  // SEA_ATL2, SEA_ATL1, A1
  // The day: four provinces with the start, a lift of 2, no enemy at sea: 1.
  At(0);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 0.0f);
  // What the country keeps is not looked for again.
  CVXQuickConvoyPath::ForgetPrepared();
  CVXCountry::PrepareSeaRoutesSoon(1);
  At(7);
  CVXCountry::PrepareSeaRoutes();
  EXPECT_EQ(CVXQuickConvoyPath::PreparedCount(), 1u);  // 3's way back only
  EXPECT_FALSE(CVXQuickConvoyPath::Prepare(P(ISLAND), P(A1)));
  EXPECT_TRUE(CVXQuickConvoyPath::Prepare(P(A1), P(ISLAND)));
  CVXQuickConvoyPath::ForgetPrepared();
  P(A1).InitPort(nullptr);
  P(ISLAND).InitPort(nullptr);
}

TEST_F(SupplyTest, EnemyFleetsCountOnEveryRouteThatCrossesTheirWaters) {
  // 1's port A1; 3's capital port on the island, and 4's at B4 past the northern zone: both
  // routes cross the two Atlantic zones. 2, at war with 1, keeps fleets there; B3 is nobody's,
  // so 4 is not reached by land.
  MakeCountry(4);
  CVXOwnerArea::CleanupAllOwnerAreas();
  Hold(B3, 0, 0);
  Hold(B4, 4, 4);
  CVXPort home, island, north;
  OpenPort(A1, SEA_ATL1, home);
  OpenPort(ISLAND, SEA_ATL2, island);
  OpenPort(B4, SEA_NORTH, north);
  CVXOwnerArea::InitAllOwnerAreas();
  C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
  C(4)->m_Capital = C(4)->m_ActingCapital = B4;
  SetWar(1, 2, true);
  CVXQuickConvoyPath::ForgetPrepared();
  CVXNavalUnit& two = Fleet(2, 2);
  CVXNavalUnit& one = Fleet(2, 1);
  CVXNavalUnit& neutral = Fleet(3, 4);
  P(SEA_ATL1).AddUnit(&two);
  P(SEA_ATL2).AddUnit(&one);
  P(SEA_NORTH).AddUnit(&neutral);
  At(0);
  // A lift of 2. To 3: A1, ATL1, ATL2, the island (4 provinces), two of them watched by 3
  // enemy ships: min(1, max(1, 2 / 4) / 3) * (1 - 2 / 4) = 1/6. To 4: A1, ATL1, ATL2, NORTH,
  // B4 (5), the same two watched, 3's ships no enemy's: 1/3 * (1 - 2 / 5) = 0.2.
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[4], 0.2f);
  // The next day the fleet in ATL2 is gone: one zone watched by 2 ships, 1/2 * 3/4 and
  // 1/2 * 4/5.
  P(SEA_ATL2).RemoveUnit(&one);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.375f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[4], 0.4f);
  // The fleet back in ATL2 and the two ships of ATL1 gone: one zone watched by one ship,
  // 1 * 3/4 and 1 * 4/5.
  P(SEA_ATL2).AddUnit(&one);
  P(SEA_ATL1).RemoveUnit(&two);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.75f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[4], 0.8f);
  P(SEA_ATL2).RemoveUnit(&one);
  P(SEA_NORTH).RemoveUnit(&neutral);
  ShutPorts({A1, ISLAND, B4});
}

TEST_F(SupplyTest, APortOfAnotherCapitalIsSeenTheDayItOpensOrShuts) {
  // 1's port A1 and 3's capital port on the island, no land way between: 3 is reached by sea
  // over four provinces with a lift of 2 and no enemy at sea, fully. First 1 at peace and 3 at
  // war with 2, then 1 at war too: each day that follows a port of either shut or opened must
  // see it.
  CVXPort home, island;
  IslandRouteAtWar(home, island);
  SetWar(1, 2, false);
  SetWar(2, 3, true);
  At(0);
  for (bool war : {false, true}) {
    SCOPED_TRACE(war);
    SetWar(1, 2, war);
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
    P(ISLAND).InitPort(nullptr);
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
    P(ISLAND).InitPort(&island);
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
    // And 1's own port.
    P(A1).InitPort(nullptr);
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
    P(A1).InitPort(&home);
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  }
  ShutPorts({A1, ISLAND});
}

TEST_F(SupplyTest, ARecordAtWarIsSeenHoweverTheDiplomacyCameToBe) {
  // 1 and 3 at peace, 3's capital on the island: 3 is reached.
  C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  // Only 1's record of 3 at war, nobody's war flag set: 3 is not reached; off again, it is.
  C(1)->m_pDiplomacy->GetRelation(3)->m_bAtWar = true;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  C(1)->m_pDiplomacy->GetRelation(3)->m_bAtWar = false;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  // At war with 3 again, then a new diplomacy in place of the old one: its records are all at
  // peace, and 3 is reached.
  C(1)->m_pDiplomacy->GetRelation(3)->m_bAtWar = true;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  NewDiplomacy(1);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  // And a record of 2 at war in the new one: 2 is not reached.
  C(1)->m_pDiplomacy->GetRelation(2)->m_bAtWar = true;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
}

TEST_F(SupplyTest, AKeptRouteCountsTheWatersItCrossesAsTheyAreNow) {
  // As above: 1's port A1, 3's port on the island, 2 at war with 1 with two ships in ATL1 and
  // one in ATL2; the route A1, ATL1, ATL2, ISLAND.
  CVXOwnerArea::CleanupAllOwnerAreas();
  Hold(B3, 0, 0);
  CVXPort home, island;
  IslandRouteAtWar(home, island);
  CVXNavalUnit& two = Fleet(2, 2);
  CVXNavalUnit& one = Fleet(2, 1);
  P(SEA_ATL1).AddUnit(&two);
  P(SEA_ATL2).AddUnit(&one);
  At(0);
  // Two of 4 watched by 3 ships, a lift of 2: min(1, 1 / 3) * (1 - 2 / 4) = 1/6.
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f / 6.0f);
  // ATL2 made land: the same route, one of 4 watched by 2 ships: 1/2 * 3/4.
  P(SEA_ATL2).SetTerrain(TERRAIN_PLAINS);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.375f);
  // Sea again, and the ship there gone to ATL1: one of 4 watched by 3 ships: 1/3 * 3/4.
  P(SEA_ATL2).SetTerrain(TERRAIN_OCEAN);
  P(SEA_ATL2).RemoveUnit(&one);
  P(SEA_ATL1).AddUnit(&one);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.25f);
  // The route let go and found again: the same answer.
  delete C(1)->m_ConvoyPaths[3];
  C(1)->m_ConvoyPaths[3] = nullptr;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.25f);
  // The new route holds the whole way (it may lie where the old one lay).
  const CVXQuickConvoyPath* route = C(1)->m_ConvoyPaths[3];
  ASSERT_NE(route, nullptr);
  ASSERT_EQ(route->GetSize(), 4);
  EXPECT_EQ(&route->Head().Get(), &P(A1));
  EXPECT_EQ(&route->Tail().Get(), &P(ISLAND));
  P(SEA_ATL1).RemoveUnit(&one);
  P(SEA_ATL1).RemoveUnit(&two);
  ShutPorts({A1, ISLAND});
}

TEST_F(SupplyTest, AnotherCountrysWarIsSeenTheDayItComes) {
  // All at peace, 3's capital on the island: 2 and 3 are reached.
  C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  // 2 and 3 at war with each other: 2's capital area borders 1's; the island is reached neither
  // by land nor, without ports, by sea.
  SetWar(2, 3, true);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  SetWar(2, 3, false);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  // Only 3's war flag, no record: 3 is at war all the same.
  C(3)->m_pDiplomacy->m_bAtWar = true;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  // A new diplomacy for 3, at peace; then none at all: 3 is at peace.
  NewDiplomacy(3);
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  C(3)->m_pDiplomacy->m_bAtWar = true;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 0.0f);
  delete C(3)->m_pDiplomacy;
  C(3)->m_pDiplomacy = nullptr;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
  NewDiplomacy(3);
  // 3's capital moved to B3's land area, which borders 1's, while 3 is at war: reached.
  C(3)->m_pDiplomacy->m_bAtWar = true;
  C(3)->m_Capital = C(3)->m_ActingCapital = B3;
  C(1)->DetermineTAEffectivity();
  EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], 1.0f);
}

TEST_F(SupplyTest, ARecordAtWarTakesOnlyItsOwnCountrysReach) {
  // All at peace, 3's capital on the island: every real country with a capital on land is
  // reached by each, itself too; no other id is.
  C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
  auto expectRow = [](int asker, std::initializer_list<int> reached) {
    SCOPED_TRACE(asker);
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      bool on = false;
      for (int r : reached) on = on || r == id;
      EXPECT_FLOAT_EQ(C(asker)->m_TAEffectivity[id], on ? 1.0f : 0.0f) << id;
    }
  };
  C(1)->m_pDiplomacy->GetRelation(3)->m_bAtWar = true;
  // 1's record of 3 at war, nobody's war flag set: 1 reaches 1 and 2; 2 after it still reaches
  // all three, and 1 again the same two.
  C(1)->DetermineTAEffectivity();
  expectRow(1, {1, 2});
  C(2)->DetermineTAEffectivity();
  expectRow(2, {1, 2, 3});
  C(1)->DetermineTAEffectivity();
  expectRow(1, {1, 2});
  // 2's record of 1 at war too: each misses the one its record names.
  C(2)->m_pDiplomacy->GetRelation(1)->m_bAtWar = true;
  C(2)->DetermineTAEffectivity();
  expectRow(2, {2, 3});
  C(1)->DetermineTAEffectivity();
  expectRow(1, {1, 2});
  // Both records at peace again: the full row for both.
  C(1)->m_pDiplomacy->GetRelation(3)->m_bAtWar = false;
  C(2)->m_pDiplomacy->GetRelation(1)->m_bAtWar = false;
  C(1)->DetermineTAEffectivity();
  expectRow(1, {1, 2, 3});
  C(2)->DetermineTAEffectivity();
  expectRow(2, {1, 2, 3});
}

TEST_F(SupplyTest, TheRecordsAndAnswersOfHighIdsAreKeptForEachCountry) {
  // 70's capital in 2's area, 150's in 1's: the records and answers of these ids lie beyond
  // those of the first ones. 3's capital on the island, out of reach over land and without
  // ports.
  C(3)->m_Capital = C(3)->m_ActingCapital = ISLAND;
  for (const auto [id, capital] : {std::pair{70, B4}, std::pair{150, A2}}) {
    MakeCountry(id);
    C(id)->m_Capital = C(id)->m_ActingCapital = capital;
  }
  auto expectRow = [](int asker, std::initializer_list<int> reached) {
    SCOPED_TRACE(asker);
    for (int day = 0; day < 2; ++day) {
      C(asker)->DetermineTAEffectivity();
      for (int id = 0; id < COUNTRY_COUNT; ++id) {
        bool on = false;
        for (int r : reached) on = on || r == id;
        EXPECT_FLOAT_EQ(C(asker)->m_TAEffectivity[id], on ? 1.0f : 0.0f) << id;
      }
    }
  };
  // All at peace: each reaches all five.
  expectRow(1, {1, 2, 3, 70, 150});
  expectRow(150, {1, 2, 3, 70, 150});
  // 1's record of 150 at war, nobody's war flag set: only 1 misses 150.
  C(1)->m_pDiplomacy->GetRelation(150)->m_bAtWar = true;
  expectRow(1, {1, 2, 3, 70});
  expectRow(150, {1, 2, 3, 70, 150});
  // 1 and 70 at war: each asks the others over land from its area. 1 reaches itself and 2's
  // area beside it; 70 reaches 2's area and 1's beside it, where 150 is, but not 1.
  SetWar(1, 70, true);
  expectRow(1, {1, 2});
  expectRow(70, {2, 70, 150});
  // At peace again: the full rows.
  SetWar(1, 70, false);
  C(1)->m_pDiplomacy->GetRelation(150)->m_bAtWar = false;
  expectRow(1, {1, 2, 3, 70, 150});
  expectRow(70, {1, 2, 3, 70, 150});
}

TEST_F(SupplyTest, EachCapitalOfAnotherIsSeenByItself) {
  // 3 holds the island; A1 is 1's and the northern sea zone nobody's. The capital serves where 3
  // holds it, else the acting capital; each step changes one of the two, or swaps them.
  P(ISLAND).InitController(C(3));
  const struct {
    int capital;
    int acting;
    float effectivity;
  } steps[] = {
      {ISLAND, SEA_NORTH, 1.0f},  // the capital on the island serves
      {A1, SEA_NORTH, 0.0f},      // the capital moved: the sea zone serves, no land area
      {A1, ISLAND, 1.0f},         // the acting capital moved to the island
      {A1, SEA_NORTH, 0.0f},      // and back
      {SEA_NORTH, ISLAND, 1.0f},  // the two swapped: the island serves
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.capital * 100 + step.acting);
    C(3)->m_Capital = step.capital;
    C(3)->m_ActingCapital = step.acting;
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], step.effectivity);
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 1.0f);
  }
}

TEST_F(SupplyTest, AtWarEachCapitalOfAnotherIsAskedAgainWhereverItMoves) {
  // 1 at war with 2, so every other is asked over land from 1's area (A1, A2). 3 holds the
  // island: without ports a capital there is not reached, and one in 2's area, a neighbour of
  // 1's, is. Each step moves 3's capital; the kept answer for 3 must follow it, and one day's
  // answer is the same the next day.
  P(ISLAND).InitController(C(3));
  SetWar(1, 2, true);
  const struct {
    int capital;
    float effectivity;
  } steps[] = {{ISLAND, 0.0f}, {B4, 1.0f}, {B3, 1.0f}, {ISLAND, 0.0f}, {B4, 1.0f}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.capital);
    C(3)->m_Capital = C(3)->m_ActingCapital = step.capital;
    for (int day = 0; day < 2; ++day) {
      C(1)->DetermineTAEffectivity();
      EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], step.effectivity);
      EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 0.0f);
      EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[1], 1.0f);
    }
  }
}

TEST_F(SupplyTest, AtWarAnotherCountryPutUnderAnIdIsAskedByItsOwnCapital) {
  // 1 at war with 2; 3's capital in 2's area, a neighbour of 1's, is reached. Then another
  // country, made beforehand with its capital on the island (no ports), stands under id 3 with
  // no capital or war changed meanwhile: it is not reached, and 3 put back is again.
  SetWar(1, 2, true);
  C(3)->m_Capital = C(3)->m_ActingCapital = B4;
  CVXCountry* three = C(3);
  CVXCountry* other = MakeCountry(4);
  other->m_Capital = other->m_ActingCapital = ISLAND;
  P(ISLAND).InitController(other);
  CVXCountry::_pCountry[4] = nullptr;
  CVXCountry::_pCountry[3] = three;
  const struct {
    CVXCountry* under3;
    float effectivity;
  } steps[] = {{three, 1.0f}, {other, 0.0f}, {three, 1.0f}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.effectivity);
    CVXCountry::_pCountry[3] = step.under3;
    C(1)->DetermineTAEffectivity();
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[3], step.effectivity);
    EXPECT_FLOAT_EQ(C(1)->m_TAEffectivity[2], 0.0f);
  }
  CVXCountry::_pCountry[3] = three;
  P(ISLAND).InitController(C(1));
  delete other;
}
