// What the player's orders ask the units: whether a move is sure, whether the fleets take the
// armies, an empty transport plane, the date a unit may attack again, unloading and what a fleet
// carries.
#include "mapview/UnitQueries.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/MilitaryInstall.h"
#include "military/NavalUnit.h"
#include "session/Global.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Shared set-up for the order queries: the helpers put units of the player's own side on the map,
// and each call stands a new unit beside those already there.
class PlayerUnitQueries : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    // The base set-up runs first, then this link makes kBorder a coast of kSea, which the
    // unloading test relies on.
    Link(kBorder, kSea);
  }

  // The unit always stands in kHome, whatever base is passed, so a base of kBorder gives a plane
  // that is away from its base. Capacity is set per wing: 2 wings of 2 offer 4 places.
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
  auto& paras = Army(kHome, 3, DIV_PARATROOPER);
  EXPECT_FALSE(HasEmptyTransportPlane(&paras, kHome)) << "no air unit at all";
  // Based elsewhere: 2 wings of 2 places each, but away from its base.
  TransportWings(kBorder, 2, 2);
  // Its 4 places would be enough for the 3 divisions, so only the base can make this answer false.
  EXPECT_FALSE(HasEmptyTransportPlane(&paras, kHome));
  // At its base: 2 wings of 1 place hold 2 of the 3 divisions, 2 wings of 2 hold all 3.
  TransportWings(kHome, 2, 1);
  EXPECT_FALSE(HasEmptyTransportPlane(&paras, kHome));
  TransportWings(kHome, 2, 2);
  EXPECT_TRUE(HasEmptyTransportPlane(&paras, kHome));
  EXPECT_FALSE(HasEmptyTransportPlane(&paras, kBorder)) << "no plane in that province";
  // The planes based at kHome now offer 2 + 4 = 6 places together, yet 5 divisions are refused:
  // one air unit must hold the whole army, and the largest has 4.
  auto& five = Army(kHome, 5, DIV_PARATROOPER);
  EXPECT_FALSE(HasEmptyTransportPlane(&five, kHome));
}

TEST_F(PlayerUnitQueries, TheFleetsTakeEachArmyAloneWithoutSharingTheirPlaces) {
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  for (int i = 0; i < 4; ++i) Add<CNavalDivision>(fleet, DIV_TRANSPORT);
  CVXUnitList fleets;
  fleets.AddTail(&fleet);
  CVXUnitList armies;
  EXPECT_TRUE(fleets.CanLoadArmies(armies)) << "nothing to take";
  armies.AddTail(&Army(kBorder, 3));
  armies.AddTail(&Army(kBorder, 3));
  EXPECT_TRUE(fleets.CanLoadArmies(armies)) << "3 and 3 each fit into 4 places";
  armies.AddTail(&Army(kBorder, 5));
  // One army too large for the 4 places turns the answer for the whole list false, though the
  // other two still fit.
  EXPECT_FALSE(fleets.CanLoadArmies(armies));
}

TEST_F(PlayerUnitQueries, AFleetUnloadsWhatItCarriesOntoAFriendlyCoast) {
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  for (int i = 0; i < 4; ++i) Add<CNavalDivision>(fleet, DIV_TRANSPORT);
  EXPECT_FALSE(fleet.CanUnload()) << "nobody aboard";
  EXPECT_EQ(fleet.GetCarriedLandUnits(false), 0);
  auto& first = Army(kBorder, 1);
  auto& second = Army(kBorder, 1);
  ASSERT_TRUE(fleet.LoadArmy(first));
  ASSERT_TRUE(fleet.LoadArmy(second));
  EXPECT_TRUE(fleet.CanUnload()) << "the border province beside the sea is its own";
  EXPECT_EQ(fleet.GetCarriedLandUnits(false), 2);
  // Stops the test here if the list is short, because the next lines dereference its head and
  // tail.
  ASSERT_EQ(fleet.carriedLand.GetSize(), 2);
  EXPECT_EQ(*fleet.carriedLand.Head(), &first);
  EXPECT_EQ(*fleet.carriedLand.Tail(), &second);
  EXPECT_EQ(first.GetCarriedLandUnits(false), 0) << "an army is no fleet";
}

TEST_F(PlayerUnitQueries, AUnitMayAttackAgainTheCombatDelayAfterItsLastAttack) {
  auto& army = Army(kHome, 1);
  // The combat variables are global, so the old delay is kept and put back at the end; the check
  // between is an EXPECT, which lets a failure still reach that restore.
  const float delay = gGlobal.m_CombatVars[40];
  gGlobal.m_CombatVars[40] = 30.0f;
  army.lastAttackDate = CDate{20, 3, 0, 1936};
  // 1936, day 3, hour 20 plus 30 hours: day 5, hour 2.
  const CDate expected{2, 5, 0, 1936};
  EXPECT_EQ(army.GetAllowedToAttackDate().GetHours(), expected.GetHours());
  gGlobal.m_CombatVars[40] = delay;
}

TEST_F(PlayerUnitQueries, AMoveIsSureOnlyWhereTheUnitMayGo) {
  auto& army = Army(kHome, 1);
  EXPECT_TRUE(army.CanMoveToForSure(kHome)) << "its own province";
  EXPECT_FALSE(army.CanMoveToForSure(kSea)) << "an army never enters the sea";
  // Same owner and province as the army above, so the missing divisions alone change the answer.
  auto& empty = Stand<CVXLandUnit>(own_, kHome);
  EXPECT_FALSE(empty.CanMoveToForSure(kHome)) << "a unit without divisions";
}

}  // namespace
