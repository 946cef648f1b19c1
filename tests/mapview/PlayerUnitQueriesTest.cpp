// The player's orders ask the units through their entries: whether a move is sure, whether the
// fleets take the armies, an empty transport plane, the date a unit may attack again, unloading
// and what a fleet carries.
#include "mapview/MapViewInstall.h"
#include "mapview/PlayerLinks.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/MilitaryInstall.h"
#include "military/NavalUnit.h"
#include "session/Global.h"
#include "tests/military/UnitsFixture.h"

namespace {

class PlayerUnitQueries : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    InstallMapViewLinks();
    Link(kBorder, kSea);
  }

  CVXAirUnit& TransportWings(int base, int wings, int capacityEach) {
    auto& air = Stand<CVXAirUnit>(own_, kHome);
    air.SetBase(base);
    for (int i = 0; i < wings; ++i)
      Add<CAirDivision>(air, DIV_TRANSPORT_PLANE).transportcapability = capacityEach;
    return air;
  }

  CVXLandUnit& Army(int province, int divisions, VLTDivisionType type = DIV_INFANTRY) {
    auto& army = Stand<CVXLandUnit>(own_, province);
    for (int i = 0; i < divisions; ++i) Add(army, type);
    return army;
  }
};

TEST_F(PlayerUnitQueries, AnEmptyTransportPlaneMustStandAtItsBaseWithRoomForEveryDivision) {
  ASSERT_NE(gPlayerLinks.HasEmptyTransportPlane, nullptr);
  auto& paras = Army(kHome, 3, DIV_PARATROOPER);
  EXPECT_FALSE(gPlayerLinks.HasEmptyTransportPlane(&paras, kHome)) << "no air unit at all";
  // Based elsewhere: 2 wings of 2 places each, but away from its base.
  TransportWings(kBorder, 2, 2);
  EXPECT_FALSE(gPlayerLinks.HasEmptyTransportPlane(&paras, kHome));
  // At its base: 2 wings of 1 place hold 2 of the 3 divisions, 2 wings of 2 hold all 3.
  TransportWings(kHome, 2, 1);
  EXPECT_FALSE(gPlayerLinks.HasEmptyTransportPlane(&paras, kHome));
  TransportWings(kHome, 2, 2);
  EXPECT_TRUE(gPlayerLinks.HasEmptyTransportPlane(&paras, kHome));
  EXPECT_FALSE(gPlayerLinks.HasEmptyTransportPlane(&paras, kBorder)) << "no plane in that province";
  auto& five = Army(kHome, 5, DIV_PARATROOPER);
  EXPECT_FALSE(gPlayerLinks.HasEmptyTransportPlane(&five, kHome));
}

TEST_F(PlayerUnitQueries, TheFleetsTakeEachArmyAloneWithoutSharingTheirPlaces) {
  ASSERT_NE(gPlayerLinks.CanLoadArmies, nullptr);
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  for (int i = 0; i < 4; ++i) Add<CNavalDivision>(fleet, DIV_TRANSPORT);
  CVXUnitList fleets;
  fleets.AddTail(&fleet);
  CVXUnitList armies;
  EXPECT_TRUE(gPlayerLinks.CanLoadArmies(fleets, armies)) << "nothing to take";
  armies.AddTail(&Army(kBorder, 3));
  armies.AddTail(&Army(kBorder, 3));
  EXPECT_TRUE(gPlayerLinks.CanLoadArmies(fleets, armies)) << "3 and 3 each fit into 4 places";
  armies.AddTail(&Army(kBorder, 5));
  EXPECT_FALSE(gPlayerLinks.CanLoadArmies(fleets, armies));
}

TEST_F(PlayerUnitQueries, AFleetUnloadsWhatItCarriesOntoAFriendlyCoast) {
  ASSERT_NE(gPlayerLinks.CanUnload, nullptr);
  ASSERT_NE(gPlayerLinks.CarriedUnits, nullptr);
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  for (int i = 0; i < 4; ++i) Add<CNavalDivision>(fleet, DIV_TRANSPORT);
  CVXUnit* carried[2] = {nullptr, nullptr};
  EXPECT_FALSE(gPlayerLinks.CanUnload(&fleet)) << "nobody aboard";
  EXPECT_EQ(gPlayerLinks.CarriedUnits(&fleet, carried, 2), 0);
  auto& first = Army(kBorder, 1);
  auto& second = Army(kBorder, 1);
  ASSERT_TRUE(fleet.LoadArmy(first));
  ASSERT_TRUE(fleet.LoadArmy(second));
  EXPECT_TRUE(gPlayerLinks.CanUnload(&fleet)) << "the border province beside the sea is its own";
  EXPECT_EQ(gPlayerLinks.CarriedUnits(&fleet, carried, 2), 2);
  EXPECT_EQ(carried[0], &first);
  EXPECT_EQ(carried[1], &second);
  EXPECT_EQ(gPlayerLinks.CarriedUnits(&fleet, carried, 1), 1) << "no more than the room given";
  EXPECT_EQ(gPlayerLinks.CarriedUnits(&first, carried, 2), 0) << "an army is no fleet";
  EXPECT_FALSE(gPlayerLinks.CanUnload(&first));
}

TEST_F(PlayerUnitQueries, AUnitMayAttackAgainTheCombatDelayAfterItsLastAttack) {
  ASSERT_NE(gPlayerLinks.AllowedToAttackDate, nullptr);
  auto& army = Army(kHome, 1);
  const float delay = gGlobal.m_CombatVars[40];
  gGlobal.m_CombatVars[40] = 30.0f;
  army.lastAttackDate = CDate{20, 3, 0, 1936};
  // 1936, day 3, hour 20 plus 30 hours: day 5, hour 2.
  const CDate expected{2, 5, 0, 1936};
  EXPECT_EQ(gPlayerLinks.AllowedToAttackDate(&army).GetHours(), expected.GetHours());
  gGlobal.m_CombatVars[40] = delay;
}

TEST_F(PlayerUnitQueries, AMoveIsSureOnlyWhereTheUnitMayGo) {
  ASSERT_NE(gPlayerLinks.CanMoveToForSure, nullptr);
  auto& army = Army(kHome, 1);
  EXPECT_TRUE(gPlayerLinks.CanMoveToForSure(&army, kHome)) << "its own province";
  EXPECT_FALSE(gPlayerLinks.CanMoveToForSure(&army, kSea)) << "an army never enters the sea";
  auto& empty = Stand<CVXLandUnit>(own_, kHome);
  EXPECT_FALSE(gPlayerLinks.CanMoveToForSure(&empty, kHome)) << "a unit without divisions";
}

}  // namespace
