// Province queries on the fixture world: neighbours, borders, holders, straits, night and time.
#include <gtest/gtest.h>

#include "MapFixture.h"

using namespace fx;

TEST_F(MapWorld, GetProvinceGivesNoProvinceOutsideTheSlots) {
  EXPECT_EQ(CProvince::GetProvince(-1), nullptr);
  EXPECT_EQ(CProvince::GetProvince(MAP_PROVINCE_SLOTS), nullptr);
  EXPECT_EQ(CProvince::GetProvince(0x100000000LL), nullptr);
  EXPECT_EQ(CProvince::GetProvince(2611), CGameMapProvince::Province + 2611);
  // The dispatcher finds provinces through the identity lookup, never beyond the array.
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(ID_PROVINCE, 2612)), nullptr);
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(ID_PROVINCE, A1)), &P(A1));
}

TEST_F(MapWorld, NeighbourQueriesLookOnlyAtUsableRecords) {
  struct Case {
    int from, to;
    bool adjacent, moveAdjacent, river, close;
  } cases[] = {
      {A1, A2, true, true, false, true},
      {A2, B3, true, true, true, true},
      {A2, LAKE, false, false, false, false},     // the lake record follows the usable ones
      {B4, SEA_NORTH, true, false, false, true},  // impassable
      {A1, B3, false, false, false, true},        // two steps
      {A1, B4, false, false, false, false},
      {EMPTY, EMPTY, false, false, false, true},  // itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_EQ(P(c.from).IsAdjacent(c.to), c.adjacent);
    EXPECT_EQ(P(c.from).IsMoveAdjacent(c.to), c.moveAdjacent);
    EXPECT_EQ(P(c.from).IsRiverCrossing(c.to), c.river);
    EXPECT_EQ(P(c.from).IsClose(c.to), c.close);
  }
  EXPECT_EQ(P(A2).GetUsableNeighborCount(), 2);
  EXPECT_EQ(P(A2).GetNeighborCount(), 3);
}

TEST_F(MapWorld, IslandsBordersAndCoasts) {
  EXPECT_TRUE(P(ISLAND).IsIsland());
  EXPECT_FALSE(P(A1).IsIsland());
  EXPECT_FALSE(P(SEA_ATL1).IsIsland());
  P(EMPTY).SetNeighbors(nullptr, 0, 0);
  EXPECT_TRUE(P(EMPTY).IsIsland());  // a land province without neighbours

  EXPECT_TRUE(P(A2).IsBorder());   // B3 belongs to another owner
  EXPECT_FALSE(P(A1).IsBorder());  // A2 is its own owner's, the sea does not count
  EXPECT_TRUE(P(B3).IsBorder());   // EMPTY has no owner
  EXPECT_TRUE(P(A2).IsBorderTo(2));
  EXPECT_FALSE(P(A1).IsBorderTo(2));
  EXPECT_TRUE(P(A1).GetBorderStatus(A2));
  EXPECT_FALSE(P(A2).GetBorderStatus(B3));

  EXPECT_TRUE(P(A1).IsCoastal());
  EXPECT_FALSE(P(A2).IsCoastal());
  EXPECT_TRUE(P(SEA_ATL1).IsCoastalSea());
  EXPECT_TRUE(P(SEA_ATL2).IsCoastalSea());  // the island
  EXPECT_TRUE(P(A2).HasRiverOrSeaCrossing());
}

TEST_F(MapWorld, WhoHoldsTheNeighbours) {
  CVXCountry& a = *C(1);
  CVXCountry& b = *C(2);
  EXPECT_TRUE(P(A2).IsAdjacentToOwned(b));
  EXPECT_TRUE(P(A2).IsAdjacentToControlled(b));
  EXPECT_TRUE(P(A2).IsAdjacentToOwnerController(b));
  EXPECT_FALSE(P(A1).IsAdjacentToOwned(b));
  // B4's only other neighbour is across an impassable crossing.
  Hold(SEA_NORTH, 1, 1);
  EXPECT_FALSE(P(B4).IsAdjacentToOwned(a));
  // An occupied province: owned by b, held by a.
  Hold(B3, 2, 1);
  EXPECT_TRUE(P(B4).IsAdjacentToControlled(a));
  EXPECT_FALSE(P(B4).IsAdjacentToOwnerController(a));
  EXPECT_TRUE(P(B4).IsAdjacentToOwnedOrControlled(a));

  EXPECT_FALSE(P(A2).HasAdjacentEnemyOrCB(a));
  Hold(B3, 2, 2);
  SetWar(1, 2, true);
  EXPECT_TRUE(P(A2).HasAdjacentEnemyOrCB(a));
  EXPECT_TRUE(P(A2).IsFrontProvince(false));
  EXPECT_FALSE(P(A2).IsFrontProvince(true));  // no units stand in B3
  CVXLandUnit& soldier = Army(2);
  P(B3).AddUnit(&soldier);
  EXPECT_TRUE(P(A2).IsFrontProvince(true));
  EXPECT_TRUE(P(B3).IsOccupiedByEnemy(1));
  EXPECT_FALSE(P(B3).IsOccupiedByEnemy(2));
  EXPECT_TRUE(P(B3).HasEnemyUnits(1));
  soldier.isRetreating = true;
  EXPECT_FALSE(P(B3).HasEnemyUnits(1));
  EXPECT_TRUE(P(B3).IsOccupiedByEnemy(1));
  EXPECT_FALSE(P(A2).IsSafeLand(1));
  EXPECT_TRUE(P(A1).IsSafeLand(1));
  P(B3).RemoveUnit(&soldier);
}

TEST_F(MapWorld, UnitsInAProvince) {
  CVXLandUnit& first = Army(1, 3);
  CVXLandUnit& second = Army(1, 2);
  CVXLandUnit& third = Army(2, 4);
  CVXLeader& general = Command(first, 2);
  CVXLeader& marshal = Command(second, 0);
  CVXLeader& other = Command(third, 0);
  P(A2).AddUnit(&first);
  P(A2).AddUnit(&first);  // once only
  P(A2).AddUnit(&second);
  P(A2).AddUnit(&third);
  EXPECT_EQ(P(A2).GetNumOfUnits(), 3);
  EXPECT_EQ(P(A2).GetNumOfOurUnits(1), 2);
  EXPECT_EQ(P(A2).GetUnit(), &first);
  SetWar(1, 2, true);
  int enemy, neutral, friendly;
  P(A2).GetTroopStrength(*C(1), enemy, neutral, friendly);
  EXPECT_EQ(enemy, 4);
  EXPECT_EQ(friendly, 5);
  EXPECT_EQ(neutral, 0);
  EXPECT_EQ(P(A2).GetFriendlyHighestLeader(1), &marshal);
  EXPECT_EQ(P(A2).GetEnemyHighestLeader(1), &other);
  // Equal ranks: the unit listed first wins.
  general.rank = 0;
  EXPECT_EQ(P(A2).GetFriendlyHighestLeader(1), &general);
  CVXLandUnit& gone = Army(1);
  gone.isBeingDeleted = true;
  P(A2).AddUnit(&gone);
  EXPECT_EQ(P(A2).GetNumOfUnits(), 3);
  P(0).AddUnit(&second);
  EXPECT_EQ(P(0).GetNumOfUnits(), 0);
  P(A2).Cleanup();
  EXPECT_FALSE(P(A2).AreUnitsInProvince());
}

TEST_F(MapWorld, StraitsAndNavalAccess) {
  SetWar(1, 2, true);
  Hold(BALTIC_GUARD, 2, 2);
  EXPECT_TRUE(P(BALTIC).IsBlockedForUs(C(1)));
  EXPECT_FALSE(P(BALTIC).IsBlockedForUs(C(2)));
  EXPECT_FALSE(P(SEA_ATL1).IsBlockedForUs(C(1)));
  // The Black Sea strait is closed to everybody who is not a friend of its guard.
  Hold(BLACK_GUARD, 3, 3);
  EXPECT_TRUE(P(BLACK).IsBlockedForUs(C(1)));
  SetSameSide(1, 3);
  EXPECT_FALSE(P(BLACK).IsBlockedForUs(C(1)));

  struct Case {
    int from, to;
    bool access;
  };
  // Baltic: only its strait counts; outer seas pass.
  Hold(BALTIC_GUARD, 2, 2);
  EXPECT_FALSE(P(BALTIC).CheckNavalAccess(C(1), SEA_ATL1));
  EXPECT_TRUE(P(SEA_ATL1).CheckNavalAccess(C(1), BALTIC));
  // Two Black Sea zones reach each other whatever the straits.
  Hold(BLACK_GUARD, 2, 2);
  Hold(MED_GUARD, 2, 2);
  Hold(SUEZ_GUARD, 2, 2);
  EXPECT_TRUE(P(BLACK).CheckNavalAccess(C(1), BLACK_SEA));
  // From the Black Sea into the Mediterranean only the Black Sea strait counts.
  EXPECT_FALSE(P(BLACK_SEA).CheckNavalAccess(C(1), MED_SEA));
  Hold(BLACK_GUARD, 1, 1);
  const Case open[] = {{BLACK_SEA, MED_SEA, true},
                       {BLACK_SEA, SEA_ATL1, false},
                       {MED_SEA, MED_SEA2, true},
                       {MED_SEA, BLACK_SEA, true},
                       {MED_SEA, SEA_ATL1, false}};
  for (const Case& c : open) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_EQ(P(c.from).CheckNavalAccess(C(1), c.to), c.access);
  }
  Hold(SUEZ_GUARD, 1, 1);
  EXPECT_TRUE(P(MED_SEA).CheckNavalAccess(C(1), SEA_ATL1));
  EXPECT_TRUE(P(MED_SEA).HasNavalAccessFrom(C(1), MED_SEA2));
  EXPECT_FALSE(P(A1).HasNavalAccessFrom(C(1), SEA_ATL1));
  EXPECT_TRUE(P(307).IsNavalChokePoint());
  EXPECT_FALSE(P(308).IsNavalChokePoint());
}

TEST_F(MapWorld, TimeZonesAndNightAreFixedArithmetic) {
  P(TIME_REF).SetPoints({1000, 3000}, {1000, 3000});
  P(A1).SetPoints({2248, 3000}, {2248, 3000});
  P(A2).SetPoints({1000 - 700, 8000}, {1000 - 700, 8000});
  EXPECT_EQ(P(TIME_REF).GetTimeZone(), 0);
  EXPECT_EQ(P(A1).GetTimeZone(), 1);
  EXPECT_TRUE(P(A1).IsNHemi());
  EXPECT_TRUE(P(A2).IsSHemi());

  // The day/night line: on the reference day (day 19 of month 2) at noon it runs below the map at
  // x = 0 and above it half a world away; at midnight the other way round; a season later it
  // crosses the map.
  struct Case {
    int x, y, hour, day, month;
    bool night;
  } cases[] = {
      {0, 100, 12, 19, 2, true},
      {0, 11000, 12, 19, 2, true},
      {14976, 11000, 12, 19, 2, false},
      {0, 11000, 0, 19, 2, false},
      {14976, 100, 0, 19, 2, true},
      {0, 100, 12, 18, 2, true},
      {14976, 11000, 12, 18, 2, false},  // the day before: s = -1
      {0, 100, 12, 19, 5, false},
      {0, 11000, 12, 19, 5, true},  // s = 90: the line at y 480
      {0, 11000, 12, 19, 11, true},
      {0, 11100, 12, 19, 11, false},  // s = -90: the line at y 11040
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " h" << c.hour << " d" << c.day);
    P(A1).SetPoints({c.x, c.y}, {c.x, c.y});
    CDate date{};
    date.hour = static_cast<int8_t>(c.hour);
    date.day = static_cast<int8_t>(c.day);
    date.month = static_cast<int8_t>(c.month);
    date.year = 1936;
    EXPECT_EQ(P(A1).IsNight(date), c.night);
  }
}

TEST_F(MapWorld, FixedTablesOfPlaces) {
  P(A1).SetGeography(1, 41, 4, 3);
  EXPECT_TRUE(P(A1).IsColonial());
  P(A1).SetGeography(1, 33, 6, 3);
  EXPECT_TRUE(P(A1).IsColonial());  // Africa
  P(A1).SetGeography(1, 33, 3, 3);
  EXPECT_FALSE(P(A1).IsColonial());
  EXPECT_TRUE(P(MED_SEA).IsMeditteranean());
  EXPECT_FALSE(P(BLACK_SEA).IsMeditteranean());
  for (int w : {1, 3, 5}) {
    P(A1).SetWeather(w);
    EXPECT_TRUE(P(A1).IsWinterConditions()) << w;
  }
  P(A1).SetWeather(WEATHER_MUDDY);
  EXPECT_FALSE(P(A1).HasWeather());
  P(A1).SetWeather(WEATHER_STORM);
  EXPECT_TRUE(P(A1).HasWeather());
}
