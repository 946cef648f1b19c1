// A unit's hourly regain on a small world: each division's draw on a cut-off stockpile, and the
// unit's supply asked again for the next division once a draw has changed the stockpile; the
// sources kept through one country's hour against those each unit finds alone.
#include <vector>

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

// The units of one hour pass draw through the sources the earlier units' draws found. Each
// division ends as it does with every unit's regain on its own: the island's stockpile runs out
// among the units, then is spent out by the checks of the next, and the units stand in more
// places, of two countries, than the draws keep sources for (2 finds none on 1's island).
TEST_F(UnitRegainSupply, AnHourPassDrawsAsEachUnitOnItsOwn) {
  P(B3).SetSupplier(B3);
  P(B4).SetSupplier(B3);
  C(2)->m_Capital = C(2)->m_ActingCapital = B3;
  const struct {
    int owner, province, divisions;
  } placed[] = {{1, ISLAND, 1}, {2, ISLAND, 1}, {1, A2, 2},    {2, B4, 1}, {1, ISLAND, 2},
                {1, ISLAND, 1}, {1, A1, 1},     {2, B3, 1},    {1, A2, 1}, {2, A2, 1},
                {1, ISLAND, 3}, {2, B4, 2},     {1, ISLAND, 1}};
  std::vector<CVXLandUnit*> armies;
  for (const auto& p : placed) {
    CVXLandUnit& army = Army(p.owner, p.divisions);
    army.SetLocation(p.province);
    for (auto it = army.Head(); !it.IsNone(); it = it.Next()) it.Get()->SetCountry(C(p.owner));
    armies.push_back(&army);
  }
  struct SOutcome {
    std::vector<float> organisation;
    std::vector<bool> noSupply, noFuel;
    float island = 0.0f, supplies1 = 0.0f, supplies2 = 0.0f, oil1 = 0.0f;
  };
  auto run = [&](bool pass) {
    P(ISLAND).SetPool(CProvince::POOL_SUPPLIES, 2.5f);
    P(ISLAND).SetPool(CProvince::POOL_OIL, 100.0f);
    C(1)->m_Supplies = 3.0f;
    C(2)->m_Supplies = C(1)->m_Oil = C(2)->m_Oil = 100.0f;
    for (CVXLandUnit* army : armies)
      for (auto it = army->Head(); !it.IsNone(); it = it.Next()) {
        CDivision* d = it.Get();
        d->strength = d->max_strength = 100.0f;
        d->supplyconsumption = 24.0f;
        d->fuelconsumption = 4.0f;
        d->defaultorganisation = 30.0f;
        d->organisation = 10.0f;
      }
    if (pass) CVXUnit::BeginHourPass();
    for (CVXLandUnit* army : armies) army->RegainOrganisation();
    if (pass) CVXUnit::EndHourPass();
    SOutcome outcome;
    for (CVXLandUnit* army : armies)
      for (auto it = army->Head(); !it.IsNone(); it = it.Next()) {
        outcome.organisation.push_back(it.Get()->organisation);
        outcome.noSupply.push_back(it.Get()->HasNoSupply());
        outcome.noFuel.push_back(it.Get()->HasNoFuel());
      }
    outcome.island = P(ISLAND).GetPool(CProvince::POOL_SUPPLIES);
    outcome.supplies1 = C(1)->m_Supplies;
    outcome.supplies2 = C(2)->m_Supplies;
    outcome.oil1 = C(1)->m_Oil;
    return outcome;
  };
  const SOutcome alone = run(false);
  const SOutcome together = run(true);
  // The case is worth its name: the island ran dry and the national stock fell short.
  EXPECT_FLOAT_EQ(alone.island, 0.0f);
  EXPECT_FLOAT_EQ(alone.supplies1, 0.0f);
  int unsupplied = 0;
  for (bool no : alone.noSupply) unsupplied += no ? 1 : 0;
  EXPECT_GT(unsupplied, 0);
  EXPECT_EQ(together.organisation, alone.organisation);
  EXPECT_EQ(together.noSupply, alone.noSupply);
  EXPECT_EQ(together.noFuel, alone.noFuel);
  EXPECT_EQ(together.island, alone.island);
  EXPECT_EQ(together.supplies1, alone.supplies1);
  EXPECT_EQ(together.supplies2, alone.supplies2);
  EXPECT_EQ(together.oil1, alone.oil1);
}

// A division's thrift with supplies and fuel comes from a commander of the unit's own: the
// placeholder a unit without one answers with never holds the trait, whatever the unit's
// country made of it.
TEST_F(UnitRegainSupply, OnlyACommanderOfTheUnitsOwnIsALogisticsWizard) {
  CVXLandUnit& army = ArmyOfThree(A1);
  army.SetCountry(C(1));
  ASSERT_EQ(army.GetOwnCommander(), nullptr);
  EXPECT_FALSE(army.GetCommander()->HasTrait(TRAIT_LOGISTICS_WIZARD));
  EXPECT_FALSE(army.GetDivisionPlaceFacts().logisticsWizard);
  EXPECT_FALSE(army.GetDivisionFacts().logisticsWizard);
  const CDivision& first = *army.Head().Get();
  const float plain = first.GetCurrentSupplyConsumption();

  Command(army, 2);
  EXPECT_FALSE(army.GetDivisionPlaceFacts().logisticsWizard);
  EXPECT_FLOAT_EQ(first.GetCurrentSupplyConsumption(), plain);
  // A leader's traits are read before he takes a command.
  CVXLeader wizard;
  wizard.traits = 1u << TRAIT_LOGISTICS_WIZARD;
  army.SetCommander(&wizard);
  EXPECT_TRUE(army.GetDivisionPlaceFacts().logisticsWizard);
  EXPECT_TRUE(army.GetDivisionFacts().logisticsWizard);
  // 24 a day on plain terrain, a quarter saved.
  EXPECT_FLOAT_EQ(plain, 24.0f);
  EXPECT_FLOAT_EQ(first.GetCurrentSupplyConsumption(), 18.0f);
  army.SetCommander(nullptr);
  EXPECT_FALSE(army.GetDivisionPlaceFacts().logisticsWizard);
}

// The unit keeps whether its commander is a logistics wizard: after each change of commander the
// kept answer is the commander's own trait, asked afresh.
TEST_F(UnitRegainSupply, TheKeptLogisticsAnswerFollowsEachChangeOfCommander) {
  CVXLandUnit& army = ArmyOfThree(A1);
  army.SetCountry(C(1));
  CVXLeader wizard;
  wizard.traits = (1u << TRAIT_LOGISTICS_WIZARD) | (1u << TRAIT_ENGINEER);
  CVXLeader other;
  other.traits = 1u << TRAIT_ENGINEER;
  auto plain = [&army] {
    const CVXLeader* own = army.GetOwnCommander();
    return own != nullptr && own->HasTrait(TRAIT_LOGISTICS_WIZARD);
  };
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    // Asked twice: once to keep the answer, once to read it back.
    EXPECT_EQ(army.HasLogisticsCommander(), plain());
    EXPECT_EQ(army.HasLogisticsCommander(), plain());
    EXPECT_EQ(army.GetDivisionPlaceFacts().logisticsWizard, plain());
  };
  check("no commander");
  army.SetCommander(&wizard);
  check("a wizard");
  army.SetCommander(&other);
  check("another leader");
  army.SetCommander(&wizard);
  check("the wizard again");
  army.SetCommander(nullptr);
  check("none again");
  army.SetCommander(&other);
  check("the other again");
  // The id of a leader the registry holds: given and taken back by it.
  wizard.Create(CVXID(ID_LEADER, 901));
  army.AddLeader(wizard.GetID());
  check("a wizard given by his id");
  EXPECT_EQ(army.RemoveLeader(wizard.GetID()), &wizard);
  check("the wizard taken back");
  army.AddLeader(wizard.GetID());
  check("given once more");
  army.SetCommander(&other);
  check("replaced");
  army.SetCommander(nullptr);
}
