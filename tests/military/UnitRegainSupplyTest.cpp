// A unit's hourly regain on a small world: each division's draw on a cut-off stockpile, and the
// unit's supply asked again for the next division once a draw has changed the stockpile.
#include "map/OwnerArea.h"
#include "tests/map/MapFixture.h"

namespace {

using namespace fx;

class UnitRegainSupply : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    // 1 holds A1 (its capital) and A2 by land, and the island alone: the island draws on its
    // own stockpile.
    CVXOwnerArea::InitAllOwnerAreas();
    C(1)->m_Capital = C(1)->m_ActingCapital = A1;
    P(A2).SetSupplier(A1);
    P(ISLAND).SetSupplier(ISLAND);
    C(1)->m_Supplies = C(1)->m_Oil = 100.0f;
  }

  // An army of three full divisions on the province, each using 24 supplies a day (1 an hour)
  // and a quarter of a fuel a day at rest.
  CVXLandUnit& ArmyOfThree(int province) {
    CVXLandUnit& army = Army(1, 3);
    army.SetLocation(province);
    for (auto it = army.Head(); !it.IsNone(); it = it.Next()) {
      CDivision* d = it.Get();
      d->SetCountry(C(1));
      d->strength = d->max_strength = 100.0f;
      d->supplyconsumption = 24.0f;
      d->defaultorganisation = 30.0f;
      d->organisation = 10.0f;
    }
    return army;
  }
};

}  // namespace

TEST_F(UnitRegainSupply, TheSupplyOfTheUnitIsAskedAgainAfterEachStockpileDraw) {
  const struct {
    const char* what;
    float pool;  // the island's supplies before the hour
    // Each division after the hour: without supplies, without fuel (the fuel is there: only a
    // unit out of supply counts as without it).
    bool noSupply[3];
    bool noFuel[3];
    float poolAfter;
  } cases[] = {
      // 2.5 serves the first two; the third finds 0.5 (still supplied) and spends it out.
      {"two and a half", 2.5f, {false, false, true}, {false, false, false}, 0.0f},
      // 1.5 serves the first; the second finds 0.5 and spends it out; the third, asked again,
      // finds the unit out of supply.
      {"one and a half", 1.5f, {false, true, true}, {false, false, true}, 0.0f},
      // Plenty serves all three.
      {"plenty", 10.0f, {false, false, false}, {false, false, false}, 7.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    P(ISLAND).SetPool(CProvince::POOL_SUPPLIES, c.pool);
    P(ISLAND).SetPool(CProvince::POOL_OIL, 100.0f);
    CVXLandUnit& army = ArmyOfThree(ISLAND);
    ASSERT_TRUE(army.HasSupply());
    army.RegainOrganisation();
    int i = 0;
    for (auto it = army.Head(); !it.IsNone(); it = it.Next(), ++i) {
      EXPECT_EQ(it.Get()->HasNoSupply(), c.noSupply[i]) << i;
      EXPECT_EQ(it.Get()->HasNoFuel(), c.noFuel[i]) << i;
    }
    EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_SUPPLIES), c.poolAfter);
  }
}

TEST_F(UnitRegainSupply, ANationalSourceServesEveryDivision) {
  // A2 draws on the national stock: 1 an hour for each division, short or not.
  CVXLandUnit& army = ArmyOfThree(A2);
  C(1)->m_Supplies = 2.0f;
  army.RegainOrganisation();
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 0.0f);
  int i = 0;
  for (auto it = army.Head(); !it.IsNone(); it = it.Next(), ++i)
    EXPECT_EQ(it.Get()->HasNoSupply(), i == 2) << i;
}
