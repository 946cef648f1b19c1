// The armament minister's sum of the supplies its country's divisions use: worked by hand over
// armies, fleets and air wings in their terrain, ports and seas, and compared with the divisions'
// own answers asked with all their units' facts.
#include <gtest/gtest.h>

#include "ai/ArmamentMinister.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "tests/military/UnitsFixture.h"

namespace {

class ArmamentSupplyTest : public UnitsFixture {
 protected:
  template <class Division>
  static Division& Using(CVXUnit& unit, float strength, float supplies, float fuel = 0.0f) {
    auto& d = Add<Division>(unit, DIV_INFANTRY, strength);
    d.supplyconsumption = supplies;
    d.fuelconsumption = fuel;
    return d;
  }
};

// Jungle adds a quarter, a quarter more with fuel; the tropical desert doubles. A logistics
// wizard saves a quarter. A ship in port uses all of its supplies whatever its strength, half
// at sea; an air wing uses its own. An army of nowhere still uses its supplies, its place read
// as none.
TEST_F(ArmamentSupplyTest, TheSumIsEveryDivisionsUseWhereItStands) {
  CVXLeader wizard;
  wizard.traits = 1u << TRAIT_LOGISTICS_WIZARD;
  P(kHome).SetTerrain(TERRAIN_JUNGLE);
  P(kHome).SetPortData(true, kSea);
  P(kBorder).SetTerrain(TERRAIN_DESERT);
  P(kBorder).SetGeography(0, 0, 0, 7);  // tropical
  auto& jungle = Stand<CVXLandUnit>(own_, kHome);
  jungle.SetCommander(&wizard);
  Using<CLandDivision>(jungle, 50.0f, 2.0f, 1.0f);  // 2 x 0.5 x 1.5625 x 0.75
  Using<CLandDivision>(jungle, 100.0f, 1.0f);       // 1 x 1.25 x 0.75
  auto& desert = Stand<CVXLandUnit>(own_, kBorder);
  Using<CLandDivision>(desert, 100.0f, 1.0f);  // 1 x 2
  auto& inPort = Stand<CVXNavalUnit>(own_, kHome);
  Using<CNavalDivision>(inPort, 60.0f, 4.0f);  // 4
  auto& atSea = Stand<CVXNavalUnit>(own_, kSea);
  Using<CNavalDivision>(atSea, 60.0f, 4.0f);  // 4 x 0.5
  auto& wing = Stand<CVXAirUnit>(own_, kEnemy);
  Using<CAirDivision>(wing, 100.0f, 3.0f);  // 3
  auto& nowhere = Unit<CVXLandUnit>(own_, 0);
  Using<CLandDivision>(nowhere, 100.0f, 0.5f);  // 0.5

  const CAIArmamentMinister::SSupplyUse use = CAIArmamentMinister::SupplyUse(*own_);
  EXPECT_FLOAT_EQ(use.full, 2.0f + 1.0f + 1.0f + 4.0f + 4.0f + 3.0f + 0.5f);
  EXPECT_FLOAT_EQ(use.current, 1.171875f + 0.9375f + 2.0f + 4.0f + 2.0f + 3.0f + 0.5f);

  // The same sums, in the same order, of the divisions' own answers.
  float full = 0.0f, current = 0.0f;
  for (auto u = own_->m_Units.Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) {
      full += d.Get()->GetSupplyConsumption();
      current += d.Get()->GetCurrentSupplyConsumption();
    }
  EXPECT_EQ(use.full, full);
  EXPECT_EQ(use.current, current);
  jungle.SetCommander(nullptr);
}

}  // namespace
