// What the economy asks of a country's divisions: each division's current supplies and fuel, its
// kind and offensive, for the units' divisions and the force pool's; and the daily repairs of
// fleets in port.
#include <memory>

#include "country/CountryEconomy.h"
#include "military/MilitaryInstall.h"
#include "military/UnitUpkeep.h"
#include "politics/Building.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Checks what a division asks of the economy and how fleets in port are repaired. Units are built
// in the fixture's provinces with hand-set strength, supply and fuel figures, DivisionDraw turns a
// division into an SDivisionDraw, and the tests compare its fields with values worked out by hand.
// RepairInPort changes divisions in place instead, so its test reads the strengths back from the
// units. The links are installed and the date fixed before each test, since whether an offensive
// still runs depends on today.
class EconomyEntriesTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    SetDate(CDate{0, 10, 0, 1937});
  }

  template <class Kind = CLandDivision>
  static Kind& Drawing(CVXUnit& unit, VLTDivisionType type, float strength, float supply,
                       float fuel) {
    // Add takes no consumption rates, so both are written afterwards; the returned reference lets
    // a caller go on to set the offensive's date.
    Kind& d = Add<Kind>(unit, type, strength);
    d.supplyconsumption = supply;
    d.fuelconsumption = fuel;
    return d;
  }
};

TEST_F(EconomyEntriesTest, EveryDivisionOfAUnitDrawsByItsStrengthKindAndOffensive) {
  auto& army = Unit<TestArmy>(own_, kHome);
  // Half strength: supplies 2 × 0.5 = 1; fuel 1 × 0.5, a quarter of it standing still.
  Drawing(army, DIV_INFANTRY, 50.0f, 2.0f, 1.0f).offensive = CDate{0, 11, 0, 1937};
  Drawing(army, DIV_ARMOR, 100.0f, 3.0f, 2.0f);
  auto& fleet = Unit<TestFleet>(own_, kSea);
  // A ship draws by its full size whatever its strength, and half of it away from a port.
  Drawing<CNavalDivision>(fleet, DIV_DESTROYER, 40.0f, 1.0f, 0.0f);

  SDivisionDraw draws[2];
  ASSERT_EQ(army.GetSize(), 2);
  draws[0] = DivisionDraw(*army.Head().Get());
  draws[1] = DivisionDraw(*army.Head().Next().Get());
  EXPECT_FLOAT_EQ(draws[0].supply, 1.0f);
  EXPECT_FLOAT_EQ(draws[0].fuel, 0.125f);
  EXPECT_EQ(draws[0].kind, 0);
  EXPECT_TRUE(draws[0].offensive) << "its offensive ends after today";
  EXPECT_FLOAT_EQ(draws[1].supply, 3.0f);
  EXPECT_FLOAT_EQ(draws[1].fuel, 0.5f);
  EXPECT_FALSE(draws[1].offensive);
  ASSERT_EQ(fleet.GetSize(), 1);
  draws[0] = DivisionDraw(*fleet.Head().Get());
  EXPECT_FLOAT_EQ(draws[0].supply, 0.5f);
  EXPECT_EQ(draws[0].kind, 2);
  EXPECT_TRUE(draws[0].deployed);
}

TEST_F(EconomyEntriesTest, APooledDivisionDrawsItsSuppliesAndNoFuel) {
  CLandDivision pooled;
  pooled.strength = 80.0f;
  pooled.max_strength = 100.0f;
  pooled.supplyconsumption = 1.5f;
  pooled.fuelconsumption = 1.0f;
  SDivisionDraw draw = DivisionDraw(pooled);
  EXPECT_FLOAT_EQ(draw.supply, 1.2f);  // 1.5 × 80 / 100
  EXPECT_FLOAT_EQ(draw.fuel, 0.0f);
  EXPECT_EQ(draw.kind, 0);
  EXPECT_FALSE(draw.deployed);
  // The wing's strength is left unset because its kind alone is checked: land is 0, air 1 and, in
  // the test above, naval 2.
  CAirDivision wing;
  wing.max_strength = 100.0f;
  draw = DivisionDraw(wing);
  EXPECT_EQ(draw.kind, 1);
}

TEST_F(EconomyEntriesTest, AFleetBelowFullStrengthIsRepairedInAPortWithANavalBase) {
  // The province gets a raw pointer while this local keeps ownership, so the slot has to be
  // cleared at the end of the test, before the base is destroyed.
  auto base = std::make_unique<CBuilding>(PROJECT_NAVAL_BASE, kHome, 2.0f);
  P(kHome).SetBuilding(PROJECT_NAVAL_BASE, base.get());
  auto fleet = [&](int province, float third) -> CVXUnit& {
    auto& f = Unit<TestFleet>(own_, province);
    Drawing<CNavalDivision>(f, DIV_DESTROYER, 100.0f, 0.0f, 0.0f);
    Drawing<CNavalDivision>(f, DIV_DESTROYER, 100.0f, 0.0f, 0.0f);
    Drawing<CNavalDivision>(f, DIV_DESTROYER, third, 0.0f, 0.0f);
    return f;
  };
  auto third = [](CVXUnit& f) { return f.Head().Next().Next().Get()->strength; };
  CVXUnit& inPort = fleet(kHome, 99.8f);
  CVXUnit& atSea = fleet(kSea, 60.0f);
  CVXUnit& noBase = fleet(kBorder, 60.0f);
  auto& army = Unit<TestArmy>(own_, kHome);
  Add(army, DIV_INFANTRY, 50.0f);

  RepairInPort(*own_);
  EXPECT_FLOAT_EQ(third(inPort), 100.0f) << "99.8 + 0.5, no more than its maximum";
  EXPECT_FLOAT_EQ(inPort.Head().Get()->strength, 100.0f);
  EXPECT_FLOAT_EQ(third(atSea), 60.0f);
  EXPECT_FLOAT_EQ(third(noBase), 60.0f);
  EXPECT_FLOAT_EQ(army.Head().Get()->strength, 50.0f) << "armies are not repaired in ports";
  // The first call brought the third ship back to 100, so this ship alone is short now; a repair
  // adds half a point, hence 99.5 and not 100.
  inPort.Head().Get()->strength = 99.0f;  // 299 of 300: repaired by half a point
  RepairInPort(*own_);
  EXPECT_FLOAT_EQ(inPort.Head().Get()->strength, 99.5f);
  P(kHome).SetBuilding(PROJECT_NAVAL_BASE, nullptr);
}

}  // namespace
