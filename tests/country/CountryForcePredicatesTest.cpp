// What a country may do with its forces and production, case by case over a small world: our
// country (1) at war with 2, allied with 3, master of the puppet 4, beside the neutral 5.
#include <functional>
#include <string>
#include <vector>

#include "map/ControlStamp.h"
#include "map/OwnerArea.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Builds a small world on top of UnitsFixture and asks the countries in it what they may do,
// comparing the answers, counts and lists with expected ones. SetUp makes three further countries
// with their relations and provinces and resets the global tables, which single tests then change
// for their own needs. Larger tests keep their situations in tables of lambdas, so that a unit or
// a change is made only when its row is reached. In the two air base tests the rows build on one
// another, so their order must be kept.
class ForcePredicatesTest : public UnitsFixture {
 protected:
  // Provinces beyond the fixture's own: held by the ally, the puppet and the neutral.
  static constexpr int kAllied = 5, kPuppet = 6, kNeutral = 7;

  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    ally_ = &Make(3);
    puppet_ = &Make(4);
    neutral_ = &Make(5);
    // Being on the same side is held separately in each direction, so both relations are set. The
    // puppet's bond is one number, its master's id, kept on the puppet alone.
    Relation(1, 3).m_bSameSide = true;
    Relation(3, 1).m_bSameSide = true;
    puppet_->m_pDiplomacy->m_Master = 1;
    // Only the controller is set for these three. The owner is a separate setting, which the
    // deployment test makes itself for the allied province.
    P(kAllied).InitController(ally_);
    P(kPuppet).InitController(puppet_);
    P(kNeutral).InitController(neutral_);
    for (int id : {kHome, kBorder}) {
      P(id).SetOwner(own_);
      // Home supplies both provinces, itself included, so the one pool filled below stands behind
      // the armies in either of them.
      P(id).SetSupplier(kHome);
    }
    P(kHome).SetPool(CProvince::POOL_SUPPLIES, 100.0f);
    // All values are cleared first and the single one needed is set afterwards; the other way
    // round the loop would wipe it and the wing limit would be zero.
    for (float& var : gGlobal.m_CombatVars) var = 0.0f;
    gGlobal.m_CombatVars[41] = 2.0f;  // an air unit holds two wings
    SetDate(CDate{0, 0, 0, 1938});
  }

  void TearDown() override {
    // The table is global and the brigade test switches cells on in it, so it is cleared here lest
    // a later test find them allowed.
    for (auto& row : gGlobal.m_AllowedBrigades)
      for (bool& allowed : row) allowed = false;
    UnitsFixture::TearDown();
  }

  // With divisions given as 0 the unit stays empty. Tests use this both to ask about an army
  // without divisions and to add divisions of their own with a chosen strength and model.
  CVXLandUnit& Army(CVXCountry* owner, int at, int divisions = 1) {
    CVXLandUnit& army = Unit<CVXLandUnit>(owner, at);
    for (int i = 0; i < divisions; ++i) Add(army, DIV_INFANTRY);
    return army;
  }

  static void Models(CList<short>& list, std::initializer_list<short> models) {
    // The list is replaced, not extended, so after the call it holds exactly the given models in
    // the given order.
    list.RemoveAll();
    for (short m : models) list.AddTail(m);
  }

  CVXCountry* ally_ = nullptr;
  CVXCountry* puppet_ = nullptr;
  CVXCountry* neutral_ = nullptr;
};

TEST_F(ForcePredicatesTest, RedeploymentByCases) {
  struct Case {
    const char* name;
    std::function<CVXUnit&()> make;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"own army at home", [&]() -> CVXUnit& { return Army(own_, kHome); }, true},
      {"an army without divisions", [&]() -> CVXUnit& { return Army(own_, kHome, 0); }, false},
      {"a retreating army",
       [&]() -> CVXUnit& {
         CVXUnit& u = Army(own_, kHome);
         u.isRetreating = true;
         return u;
       },
       false},
      {"a fleet",
       [&]() -> CVXUnit& {
         CVXUnit& u = Unit<CVXNavalUnit>(own_, kHome);
         // The fleet gets a ship so that it cannot be refused merely for being empty, as the army
         // without divisions is.
         Add<CNavalDivision>(u, DIV_DESTROYER);
         return u;
       },
       false},
      {"an army lent by the ally",
       [&]() -> CVXUnit& {
         CVXUnit& u = Army(own_, kHome);
         // The army is still held by our country and stands at home; a different original owner
         // alone is enough to forbid redeployment.
         u.SetOriginalOwner(3);
         return u;
       },
       false},
      {"an army in the enemy's province", [&]() -> CVXUnit& { return Army(own_, kEnemy); }, false},
      {"an army in the neutral's province", [&]() -> CVXUnit& { return Army(own_, kNeutral); },
       false},
      {"an air unit carrying paratroopers",
       [&]() -> CVXUnit& {
         auto& air = Unit<CVXAirUnit>(own_, kHome);
         // The transport wing keeps the unit from being empty, just as the destroyer does for the
         // fleet above.
         Add<CAirDivision>(air, DIV_TRANSPORT_PLANE);
         air.paratroopers.AddTail(new CVXLandUnit);  // the air unit owns what it carries
         return air;
       },
       false},
  };
  // The unit is made inside the check, so each row's unit comes into being just before it is asked
  // about.
  for (const Case& c : cases) EXPECT_EQ(own_->CanRedeploy(&c.make()), c.expected) << c.name;

  // From here the destination varies. The army is of the kind the first row allows, so a refusal
  // comes from the target province.
  CVXUnit& army = Army(own_, kHome);
  EXPECT_TRUE(own_->CanRedeployTo(&army, kBorder));
  EXPECT_FALSE(own_->CanRedeployTo(&army, kEnemy)) << "an enemy's province";
  EXPECT_FALSE(own_->CanRedeployTo(&army, kNeutral)) << "a neutral's province";
  EXPECT_FALSE(own_->CanRedeployTo(&army, 0)) << "no province";
}

TEST_F(ForcePredicatesTest, AddingMergingAndDisbandingUnits) {
  // A land unit always takes another division; an air unit stops at the combat value's two.
  CVXUnit& army = Army(own_, kHome, 5);
  EXPECT_TRUE(own_->CanAddDivision(&army, nullptr));
  auto& air = Unit<CVXAirUnit>(own_, kHome);
  Add<CAirDivision>(air, DIV_INTERCEPTOR);
  EXPECT_TRUE(own_->CanAddDivision(&air, nullptr));
  Add<CAirDivision>(air, DIV_INTERCEPTOR);
  // The limit counts what the unit already holds: with one wing a second may join, with two the
  // unit is full.
  EXPECT_FALSE(own_->CanAddDivision(&air, nullptr));

  CVXUnitList pair;
  pair.AddTail(&army);
  EXPECT_FALSE(own_->CanMerge(&pair)) << "one unit";
  CVXUnit& second = Army(own_, kHome);
  pair.AddTail(&second);
  EXPECT_TRUE(own_->CanMerge(&pair));
  EXPECT_TRUE(own_->CanDisband(&pair));
  // The same two armies were just accepted for their own country, so only the country asking makes
  // the difference.
  EXPECT_FALSE(ally_->CanMerge(&pair)) << "another country's units";
  EXPECT_FALSE(ally_->CanDisband(&pair));
  // A path of one province is enough to count as moving. That stops a merge, but the unit may
  // still be given another move; only the retreat set below takes that away.
  second.path.AddTail(kBorder);
  EXPECT_FALSE(own_->CanMerge(&pair)) << "a moving unit";
  EXPECT_TRUE(own_->CanMoveUnit(&pair));
  second.isRetreating = true;
  EXPECT_FALSE(own_->CanMoveUnit(&pair));
  EXPECT_FALSE(own_->CanReOrganise(&second)) << "moving";
  EXPECT_TRUE(own_->CanReOrganise(&army));

  CVXUnitList apart;
  // The first army has no path and is not retreating, so neither of those can be the reason for
  // the refusal; the provinces are.
  apart.AddTail(&army);
  apart.AddTail(&Army(own_, kBorder));
  EXPECT_FALSE(own_->CanMerge(&apart)) << "two provinces";

  // Two air units of one wing each make two: allowed; a third wing is over the limit.
  auto& a = Unit<CVXAirUnit>(own_, kHome);
  auto& b = Unit<CVXAirUnit>(own_, kHome);
  Add<CAirDivision>(a, DIV_INTERCEPTOR);
  Add<CAirDivision>(b, DIV_INTERCEPTOR);
  CVXUnitList wings;
  wings.AddTail(&a);
  wings.AddTail(&b);
  EXPECT_TRUE(own_->CanMerge(&wings));
  Add<CAirDivision>(b, DIV_INTERCEPTOR);
  EXPECT_FALSE(own_->CanMerge(&wings));

  // A fleet with an army aboard merges with nothing.
  auto& fleet = Unit<CVXNavalUnit>(own_, kHome);
  auto& other = Unit<CVXNavalUnit>(own_, kHome);
  CVXUnitList fleets;
  fleets.AddTail(&fleet);
  fleets.AddTail(&other);
  // Neither fleet holds a ship, and that does not stop a merge. The refusal two lines on therefore
  // comes from the army aboard.
  EXPECT_TRUE(own_->CanMerge(&fleets));
  fleet.carriedLand.AddTail(&Army(own_, kHome));
  EXPECT_FALSE(own_->CanMerge(&fleets));
}

TEST_F(ForcePredicatesTest, ModelsBrigadesAndBombs) {
  Models(own_->m_DivisionModels[DIV_INFANTRY], {1, 2});
  // Model 2 now stands in both lists. The obsolete list wins: HasModel denies the model although
  // it is still among the country's models.
  Models(own_->m_ObsoleteDivisionModels[DIV_INFANTRY], {2});
  EXPECT_TRUE(own_->HasModel(DIV_INFANTRY, 1));
  EXPECT_FALSE(own_->HasModel(DIV_INFANTRY, 2)) << "scrapped";
  // The arguments run the other way round here than in HasModel: the model comes first, then the
  // kind.
  EXPECT_TRUE(own_->IsObsoleteModel(2, DIV_INFANTRY));
  EXPECT_FALSE(own_->HasModel(DIV_INFANTRY, 3));
  Models(own_->m_BrigadeModels[EXTRA_ARTILLERY], {0});
  // The kind of the argument selects the lists: a brigade kind is looked up in m_BrigadeModels, a
  // division kind in m_DivisionModels.
  EXPECT_TRUE(own_->HasModel(EXTRA_ARTILLERY, 0));
  EXPECT_FALSE(own_->IsObsoleteModel(0, EXTRA_ARTILLERY));

  // Two of these four cells pair a brigade with a division of the wrong arm. CanAttach must refuse
  // them although the table says yes, so both the table and the arm have to agree.
  gGlobal.m_AllowedBrigades[DIV_INFANTRY][EXTRA_ARTILLERY] = true;
  gGlobal.m_AllowedBrigades[DIV_INFANTRY][EXTRA_CAG] = true;
  gGlobal.m_AllowedBrigades[DIV_INTERCEPTOR][EXTRA_ARTILLERY] = true;
  gGlobal.m_AllowedBrigades[DIV_CARRIER][EXTRA_CAG] = true;
  EXPECT_TRUE(CVXCountry::CanAttach(EXTRA_ARTILLERY, DIV_INFANTRY));
  EXPECT_FALSE(CVXCountry::CanAttach(EXTRA_ANTI_TANK, DIV_INFANTRY)) << "not in the table";
  EXPECT_FALSE(CVXCountry::CanAttach(EXTRA_CAG, DIV_INFANTRY)) << "a naval kind on land";
  EXPECT_FALSE(CVXCountry::CanAttach(EXTRA_ARTILLERY, DIV_INTERCEPTOR)) << "a land kind in the air";
  EXPECT_TRUE(CVXCountry::CanAttach(EXTRA_CAG, DIV_CARRIER));

  auto* bomber = New<CAirDivision>(own_);
  bomber->type = DIV_STRATEGIC_BOMBER;
  auto* rocket = New<CAirDivision>(own_);
  rocket->type = DIV_FLYING_ROCKET;
  auto* fighter = New<CAirDivision>(own_);
  fighter->type = DIV_INTERCEPTOR;
  EXPECT_TRUE(own_->IsPossibleNuke(bomber));
  EXPECT_FALSE(own_->IsPossibleNuke(rocket));
  // A rocket counts only while the country has this flag, whereas the strategic bomber counted
  // without it. The flag stays on for the interceptor below, which is refused all the same.
  own_->m_bMissileCarrier = true;
  EXPECT_TRUE(own_->IsPossibleNuke(rocket));
  EXPECT_FALSE(own_->IsPossibleNuke(fighter));
  EXPECT_TRUE(own_->CanLoadNuke(bomber)) << "a pooled bomber";
}

TEST_F(ForcePredicatesTest, ReinforcementAndUpgradesByCases) {
  Models(own_->m_DivisionModels[DIV_INFANTRY], {0, 1, 2});
  Models(own_->m_DivisionModels[DIV_LIGHT_ARMOR], {1, 2});
  // Armour also reaches model 2, which the light armour row needs.
  Models(own_->m_DivisionModels[DIV_ARMOR], {1, 2});
  Models(own_->m_BrigadeModels[EXTRA_ARTILLERY], {0, 1});
  // The units start empty and each row adds its own division, so one army serves several rows.
  CVXUnit& army = Army(own_, kHome, 0);
  auto& naval = Unit<CVXNavalUnit>(own_, kHome);
  // The fleet's base is home, which has no naval base building yet; one is added after the table
  // has been run.
  naval.baseProvince = kHome;
  auto& air = Unit<CVXAirUnit>(own_, kHome);
  air.baseProvince = kBorder;  // away from its base

  struct Case {
    const char* name;
    std::function<CDivision*()> make;
    bool reinforce, upgrade;
  };
  const std::vector<Case> cases = {
      {"full strength, newest model",
       [&] {
         CDivision& d = Add(army, DIV_INFANTRY);
         d.model = 2;
         return &d;
       },
       false, false},
      {"half strength, model 1 of 0-2",
       [&] {
         CDivision& d = Add(army, DIV_INFANTRY, 50.0f);
         d.model = 1;
         return &d;
       },
       true, true},
      {"pooled, half strength",
       [&] {
         // This division is in no unit. It can be reinforced all the same, and having the newest
         // model it has nothing to upgrade to.
         auto* d = New<CLandDivision>(own_);
         d->type = DIV_INFANTRY;
         d->model = 2;
         d->strength = 50.0f;
         return d;
       },
       true, false},
      {"a free brigade",
       [&] {
         auto* d = New<CLandDivision>(own_);
         // Half strength would ask for reinforcement in a real division; a brigade on its own, of
         // type DIV_NONE, gets neither that nor an upgrade.
         d->type = DIV_NONE;
         d->strength = 50.0f;
         return d;
       },
       false, false},
      {"light armour 2 while armour 2 exists",
       [&] {
         CDivision& d = Add(army, DIV_LIGHT_ARMOR);
         // Model 2 is the newest light armour, so no upgrade exists within the type. The yes comes
         // from the armour list, which means that an upgrade can cross from one type to another.
         d.model = 2;
         return &d;
       },
       false, true},
      {"a brigade with a newer model",
       [&] {
         CDivision& d = Add(army, DIV_INFANTRY);
         d.model = 2;
         d.extra = EXTRA_ARTILLERY;
         // The infantry itself has the newest model, 2, so the upgrade rests on the brigade alone:
         // it has model 0 and artillery goes up to 1.
         d.brigade_model = 0;
         return &d;
       },
       false, true},
      {"a ship in a port without a naval base",
       [&] { return &Add<CNavalDivision>(naval, DIV_DESTROYER, 50.0f); }, false, false},
      {"a wing away from its base", [&] { return &Add<CAirDivision>(air, DIV_INTERCEPTOR, 50.0f); },
       false, false},
  };
  for (const Case& c : cases) {
    // Each call of make adds another division, so it is called once and the result is asked both
    // questions.
    CDivision* d = c.make();
    EXPECT_EQ(own_->CanReinforce(d), c.reinforce) << c.name;
    EXPECT_EQ(own_->CanUpgrade(d), c.upgrade) << c.name;
  }
  // The same ship once the port has a naval base.
  P(kHome).SetBuilding(PROJECT_NAVAL_BASE, new CBuilding(PROJECT_NAVAL_BASE, kHome, 1.0f));
  // The head is the half-strength destroyer of the table, the only ship ever added to this fleet.
  // It was refused there, so the building is what changes the answer.
  EXPECT_TRUE(own_->CanReinforce(naval.Head().Get()));
  // A unit lent to us: its divisions are not ours to upgrade.
  army.SetOriginalOwner(3);
  CDivision& lent = Add(army, DIV_INFANTRY, 50.0f);
  // Model 0 of 0-2 would be due for an upgrade in an army of our own. Lending blocks the upgrade
  // but not the reinforcement.
  lent.model = 0;
  EXPECT_FALSE(own_->CanUpgrade(&lent));
  EXPECT_TRUE(own_->CanReinforce(&lent));
}

TEST_F(ForcePredicatesTest, ARetreatingArmyOrOneOffTheMapIsNeitherReinforcedNorUpgraded) {
  // Half strength, model 1 of 0-2: the army at home would be both; a lent one only reinforced.
  Models(own_->m_DivisionModels[DIV_INFANTRY], {0, 1, 2});
  CVXUnit& home = Army(own_, kHome, 0);
  CVXUnit& fleeing = Army(own_, kHome, 0);
  fleeing.isRetreating = true;
  CVXUnit& nowhere = Army(own_, kHome, 0);
  // Province 0 means no province, so the unit still exists but stands nowhere on the map.
  nowhere.SetLocation(0);
  CVXUnit& lent = Army(own_, kHome, 0);
  lent.SetOriginalOwner(3);
  CVXUnit& lentAndFleeing = Army(own_, kHome, 0);
  lentAndFleeing.SetOriginalOwner(3);
  // Both conditions at once: the retreat prevails, and the reinforcement that a lent army would
  // get is refused too.
  lentAndFleeing.isRetreating = true;
  const struct {
    const char* name;
    CVXUnit* unit;
    bool reinforce, upgrade;
  } cases[] = {
      {"at home", &home, true, true},
      {"retreating", &fleeing, false, false},
      {"off the map", &nowhere, false, false},
      {"lent", &lent, true, false},
      {"lent and retreating", &lentAndFleeing, false, false},
  };
  for (const auto& c : cases) {
    // Every row gets the same division, so the differences between the answers come from the unit
    // it is in.
    CDivision& d = Add(*c.unit, DIV_INFANTRY, 50.0f);
    d.model = 1;
    EXPECT_EQ(own_->CanReinforce(&d), c.reinforce) << c.name;
    EXPECT_EQ(own_->CanUpgrade(&d), c.upgrade) << c.name;
  }
}

TEST_F(ForcePredicatesTest, ForcePoolProductionAndDivisionCounts) {
  EXPECT_FALSE(own_->HasAnythingInForcePool());
  auto* sleeping = New<CLandDivision>(own_);
  sleeping->type = DIV_INFANTRY;
  sleeping->dormant = true;
  own_->m_ForcePool.AddTail(sleeping);
  EXPECT_FALSE(own_->HasAnythingInForcePool()) << "a dormant division only";

  auto* convoys = new CConvoyDevelopment;
  convoys->m_Size = 1;
  // One of one is done, so nothing of the series is left, yet it does not count as something to
  // deploy.
  convoys->m_Done = 1;
  own_->m_Developments.AddTail(convoys);
  EXPECT_FALSE(own_->HasAnythingInForcePool()) << "a finished convoy series";
  auto* series = new CDivisionDevelopment;
  series->m_Type = DIV_INFANTRY;
  series->m_Size = 3;
  series->m_Done = 1;
  own_->m_Developments.AddTail(series);
  EXPECT_FALSE(own_->HasAnythingInForcePool()) << "an unfinished division series";
  // The state, not the number done, tells that a unit is waiting: with one of three done the
  // answer was still no.
  series->m_State = 1;
  EXPECT_TRUE(own_->HasAnythingInForcePool()) << "a finished unit waits";
  // The state goes back to 0 so that the armour added next is the only thing that can turn the
  // answer to yes.
  series->m_State = 0;
  auto* armour = New<CLandDivision>(own_);
  armour->type = DIV_ARMOR;
  own_->m_ForcePool.AddTail(armour);
  EXPECT_TRUE(own_->HasAnythingInForcePool());

  // Two infantry in a unit, one in the pool, two still to come of the series; one armour.
  auto* brigade = New<CLandDivision>(own_);
  // A loose brigade has no division type and must not raise any of the counts checked below.
  brigade->type = DIV_NONE;
  own_->m_ForcePool.AddTail(brigade);
  Army(own_, kHome, 2);
  own_->CalcDivisionCount();
  // The sum is 2 in the army, 1 in the pool and 3 - 1 = 2 of the series. The pooled one is the
  // dormant division, so being dormant does not keep it out of the count.
  EXPECT_EQ(own_->m_DivisionCount[DIV_INFANTRY], 5);
  EXPECT_EQ(own_->m_DivisionCount[DIV_ARMOR], 1);
  EXPECT_EQ(own_->m_DivisionCount[DIV_CAVALRY], 0);

  // The lists are emptied before the two developments are deleted, so the country is not left with
  // pointers to freed objects.
  own_->m_ForcePool.RemoveAll();
  own_->m_Developments.RemoveAll();
  delete convoys;
  delete series;
}

TEST_F(ForcePredicatesTest, DeploymentOfFinishedProductionByCases) {
  for (int id : {kHome, kBorder}) P(id).SetOwner(own_);
  P(kAllied).SetOwner(ally_);
  own_->m_AllowedBuildings[PROJECT_INDUSTRY] = true;
  // The step size is static and shared by all tests, so it is saved here and put back at the end.
  const float savedStep = CBuilding::_BuildSizes[PROJECT_INDUSTRY];
  CBuilding::_BuildSizes[PROJECT_INDUSTRY] = 1.0f;
  // The developments live on the stack and are only asked about; none is put into the country's
  // list.
  CDivisionDevelopment land;
  land.m_Type = DIV_INFANTRY;
  CDivisionDevelopment ships;
  ships.m_Type = DIV_DESTROYER;
  CProvinceDevelopment industry;
  industry.m_Type = PROJECT_INDUSTRY;
  CBrigadeDevelopment brigades;

  // The last argument names the unit to join. Null means the province alone has to do, which is
  // why the brigades fail below.
  EXPECT_TRUE(own_->IsLegalDeployment(&land, kHome, nullptr));
  EXPECT_FALSE(own_->IsLegalDeployment(&land, kAllied, nullptr)) << "not ours to hold";
  EXPECT_FALSE(own_->IsLegalDeployment(&land, kSea, nullptr)) << "the sea";
  EXPECT_FALSE(own_->IsLegalDeployment(&land, 0, nullptr)) << "no province";
  EXPECT_FALSE(own_->IsLegalDeployment(&ships, kHome, nullptr)) << "no naval base";
  EXPECT_FALSE(own_->IsLegalDeployment(&brigades, kHome, nullptr)) << "a brigade needs a unit";

  // Industry needs infrastructure 0.33, compared as floats.
  auto* infrastructure = new CBuilding(PROJECT_INFRASTRUCTURE, kHome, 0.32f);
  // The pointer is kept so that the size can be changed in place: 0.32 falls short, while 0.33
  // meets the limit and is accepted.
  P(kHome).SetBuilding(PROJECT_INFRASTRUCTURE, infrastructure);
  EXPECT_FALSE(own_->IsLegalDeployment(&industry, kHome, nullptr));
  EXPECT_FALSE(own_->CanStartProvinceDevelopment(PROJECT_INDUSTRY, kHome));
  infrastructure->SetCurrentSize(0.33f);
  EXPECT_TRUE(own_->IsLegalDeployment(&industry, kHome, nullptr));
  EXPECT_TRUE(own_->CanStartProvinceDevelopment(PROJECT_INDUSTRY, kHome));
  // Province 0 has two meanings here: for starting a development it stands for no particular
  // place, while IsLegalDeployment refuses it as no province.
  EXPECT_TRUE(own_->CanStartProvinceDevelopment(PROJECT_INDUSTRY, 0)) << "anywhere at all";
  own_->m_AllowedBuildings[PROJECT_INDUSTRY] = false;
  EXPECT_FALSE(own_->IsLegalDeployment(&industry, kHome, nullptr));
  EXPECT_FALSE(own_->CanStartProvinceDevelopment(PROJECT_INDUSTRY, 0));
  // The building is allowed again so that the refusals below can only come from the factory's
  // size.
  own_->m_AllowedBuildings[PROJECT_INDUSTRY] = true;
  // A full factory takes no further step.
  P(kHome).SetBuilding(PROJECT_INDUSTRY, new CBuilding(PROJECT_INDUSTRY, kHome, 100.0f));
  EXPECT_FALSE(own_->IsLegalDeployment(&industry, kHome, nullptr));
  EXPECT_FALSE(own_->CanStartProvinceDevelopment(PROJECT_INDUSTRY, kHome));
  CBuilding::_BuildSizes[PROJECT_INDUSTRY] = savedStep;
}

TEST_F(ForcePredicatesTest, DeployingAPooledDivisionForgetsAnUnreachablePlace) {
  own_->m_Capital = kHome;
  P(kEnemy).SetOwner(foe_);
  // The owner areas are built after the enemy has been given its province, and they are cleaned up
  // again at the end of the test.
  CVXOwnerArea::InitAllOwnerAreas();
  auto* division = New<CLandDivision>(own_);
  division->type = DIV_INFANTRY;
  division->location = kEnemy;  // waiting in the enemy's province: out of reach now
  EXPECT_TRUE(own_->IsLegalDeployment(division, kHome, nullptr));
  // The question is not a pure one: asking about home also cleared the division's remembered
  // place, since the enemy's province cannot be reached.
  EXPECT_EQ(division->location, 0);
  EXPECT_FALSE(own_->IsLegalDeployment(division, kEnemy, nullptr)) << "an enemy's province";
  division->dormant = true;
  // Home was accepted a moment ago, so the dormant flag alone now makes the answer no.
  EXPECT_FALSE(own_->IsLegalDeployment(division, kHome, nullptr));
  CVXOwnerArea::CleanupAllOwnerAreas();
}

TEST_F(ForcePredicatesTest, OffensivesNeedOwnSuppliedArmiesAndNoRunningOne) {
  CVXUnitList units;
  // A null list is accepted by all three calls: the costs are zero and the start is refused.
  EXPECT_EQ(own_->CalcOffensiveSupplyCost(nullptr), 0.0f);
  EXPECT_EQ(own_->CalcOffensiveFuelCost(nullptr), 0.0f);
  EXPECT_FALSE(own_->CanStartOffensive(nullptr));
  CVXUnit& army = Army(own_, kHome, 0);
  units.AddTail(&army);
  EXPECT_EQ(own_->CalcOffensiveSupplyCost(&units), 0.0f) << "no divisions, no cost";
  EXPECT_TRUE(own_->CanStartOffensive(&units));
  CDivision& d = Add(army, DIV_INFANTRY);
  // This date lies after the one set by the fixture, so the offensive counts as still running.
  d.offensive = CDate{0, 0, 1, 1938};
  EXPECT_FALSE(own_->CanStartOffensive(&units)) << "one already running";
  CVXUnitList foreign;
  foreign.AddTail(&Army(ally_, kAllied, 0));
  EXPECT_FALSE(own_->CanStartOffensive(&foreign)) << "not ours";
  CVXUnitList fleets;
  // The fleet is our own and at home, which leaves its kind as the reason for the refusal.
  fleets.AddTail(&Unit<CVXNavalUnit>(own_, kHome));
  EXPECT_FALSE(own_->CanStartOffensive(&fleets)) << "not an army";
}

// The air bases are those of the controlled provinces, in their order, found again once an hour:
// a base built within the hour shows from the next; the list shrinks, empties and grows again.
TEST_F(ForcePredicatesTest, TheAirBasesAreTheControlledProvincesBasesHourByHour) {
  auto base = [&](int province) {
    P(province).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, province));
    // The building is read back from the province so that the tables can compare the very objects
    // and not just their number.
    return P(province).GetAirBase();
  };
  CBuilding* home = base(kHome);
  CBuilding* allied = base(kAllied);
  CBuilding* border = nullptr;
  CBuilding* puppet = nullptr;
  // The list written in place, its change counted as every writer of a controlled list does.
  auto control = [&](std::initializer_list<int> provinces) {
    own_->GetControlledProvinces().RemoveAll();
    for (int p : provinces) own_->GetControlledProvinces().AddTail(p);
    ControlStamp::MarkChanged();
  };
  struct Step {
    const char* what;
    int hour;
    std::function<void()> change;
    // The expected list is a function because border and puppet are still null when the table is
    // made; a ready vector would have copied the nulls.
    std::function<std::vector<CBuilding*>()> expected;
  };
  const std::vector<Step> steps = {
      {"two of three provinces have one", 1,
       [&] {
         control({kHome, kBorder, kAllied});
       },
       [&] {
         return std::vector<CBuilding*>{home, allied};
       }},
      {"one built within the hour", 1, [&] { border = base(kBorder); },
       [&] {
         return std::vector<CBuilding*>{home, allied};
       }},
      {"the next hour", 2, [] {},
       [&] {
         return std::vector<CBuilding*>{home, border, allied};
       }},
      {"one province left", 3, [&] { control({kAllied}); },
       [&] { return std::vector<CBuilding*>{allied}; }},
      {"none left", 4, [&] { control({}); }, [] { return std::vector<CBuilding*>{}; }},
      {"two again", 5,
       [&] {
         puppet = base(kPuppet);
         // The enemy's province has no air base and is passed over, so three provinces give two
         // bases, in the order of the list.
         control({kPuppet, kEnemy, kHome});
       },
       [&] {
         return std::vector<CBuilding*>{puppet, home};
       }},
  };
  for (const Step& step : steps) {
    // The hour is set before the change. The second row stays in hour 1, so its new base must not
    // show until the third row moves on to hour 2.
    SetDate(CDate{static_cast<int8_t>(step.hour), 0, 0, 1938});
    step.change();
    std::vector<CBuilding*> found;
    for (auto it = own_->GetAirbases().Head(); !it.IsNone(); it = it.Next())
      found.push_back(it.Get());
    EXPECT_EQ(found, step.expected()) << step.what;
    // The stored size must agree with the walk, also after the list has shrunk to nothing and
    // grown again.
    EXPECT_EQ(own_->GetAirbases().GetSize(), static_cast<int>(found.size())) << step.what;
  }
}

// The list of one hour is kept for the next while nothing it was made from changed: a base built
// or lost, a province taken or lost shows from the next hour, for the country that walks it and
// for another that does not change.
TEST_F(ForcePredicatesTest, TheAirBasesKeptFromHourToHourFollowEveryChange) {
  auto build = [&](int province) {
    P(province).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, province));
    return P(province).GetAirBase();
  };
  // Own: home and border (the fixture's, in that order); the ally: its province.
  CBuilding* home = build(kHome);
  CBuilding* allied = build(kAllied);
  CBuilding* border = nullptr;
  CBuilding* lost = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<std::vector<CBuilding*>()> own;
    std::function<std::vector<CBuilding*>()> ally;
  };
  // Nothing here marks a change by hand as the test above does: building, losing or handing over
  // has to be noticed through the ordinary calls alone.
  const std::vector<Step> steps = {
      {"as made", [] {}, [&] { return std::vector<CBuilding*>{home}; },
       [&] { return std::vector<CBuilding*>{allied}; }},
      {"nothing changed", [] {}, [&] { return std::vector<CBuilding*>{home}; },
       [&] { return std::vector<CBuilding*>{allied}; }},
      {"a base built at the border", [&] { border = build(kBorder); },
       [&] {
         return std::vector<CBuilding*>{home, border};
       },
       [&] { return std::vector<CBuilding*>{allied}; }},
      {"the base at home lost",
       [&] {
         // The pointer is taken before the slot is emptied, because the test itself deletes this
         // building at the end.
         lost = P(kHome).GetAirBase();
         P(kHome).SetBuilding(PROJECT_AIR_BASE, nullptr);
       },
       [&] { return std::vector<CBuilding*>{border}; },
       [&] { return std::vector<CBuilding*>{allied}; }},
      {"the ally's province taken", [&] { P(kAllied).InitController(own_); },
       [&] {
         return std::vector<CBuilding*>{border, allied};
       },
       [] { return std::vector<CBuilding*>{}; }},
      {"the border lost to the enemy", [&] { P(kBorder).InitController(foe_); },
       [&] { return std::vector<CBuilding*>{allied}; }, [] { return std::vector<CBuilding*>{}; }},
      {"the border taken back", [&] { P(kBorder).InitController(own_); },
       [&] {
         return std::vector<CBuilding*>{allied, border};
       },
       [] { return std::vector<CBuilding*>{}; }},
      {"nothing changed again", [] {},
       [&] {
         return std::vector<CBuilding*>{allied, border};
       },
       [] { return std::vector<CBuilding*>{}; }},
  };
  auto bases = [](CVXCountry* country) {
    std::vector<CBuilding*> found;
    for (auto it = country->GetAirbases().Head(); !it.IsNone(); it = it.Next())
      found.push_back(it.Get());
    return found;
  };
  int hour = 1;
  for (const Step& step : steps) {
    // Every step gets an hour of its own, 1 to 8, so each change falls due in the very step that
    // makes it.
    SetDate(CDate{static_cast<int8_t>(hour++), 0, 0, 1938});
    step.change();
    EXPECT_EQ(bases(own_), step.own()) << step.what;
    EXPECT_EQ(bases(ally_), step.ally()) << step.what << ", the ally";
    // Asked again within the hour, the same.
    EXPECT_EQ(bases(own_), step.own()) << step.what << ", asked again";
  }
  delete lost;
}

}  // namespace
