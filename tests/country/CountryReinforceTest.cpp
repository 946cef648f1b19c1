// Reinforcement and upgrades out of the IC set aside for them, by cases worked by hand.
#include <vector>

#include "military/LandUnit.h"
#include "politics/DomesticPolicy.h"
#include "session/Rules.h"
#include "session/WorldLinks.h"
#include "tests/military/MilitaryFixture.h"
#include "tests/military/UnitsFixture.h"

namespace {

class ReinforceTest : public MilitaryFixture {
 protected:
  void SetUp() override {
    MilitaryFixture::SetUp();
    for (int var = 22; var <= 26; ++var) gGlobal.m_EconomyVars[var] = 1.0f;
    savedProduction_ = CVXRules::_ProductionOn;
    CVXRules::_ProductionOn = true;
    country_ = &Make(1);
    // The reinforcement is worked here without the domestic policy's factors.
    delete country_->m_pDomesticPolicy;
    country_->m_pDomesticPolicy = nullptr;
    country_->m_TotalIC = 10;
    country_->m_ReinforcementShare = 0.5f;
    country_->m_UpgradeShare = 0.2f;
    country_->m_TransportCapacity = 10;
    country_->m_TransportCapacityUsed = 5;
    country_->m_ManPower = 100.0f;
    country_->m_Metal = country_->m_Energy = country_->m_RareMaterials = 100.0f;
    // Infantry: model 0 costs 2 IC over 10 days and 1 manpower; model 1 costs 4 over 20 days.
    for (int model = 0; model < 4; ++model)
      Model(0, model == 0 ? 2.0f : 4.0f, model == 0 ? 10 : 20, 0.5f);
  }
  void TearDown() override {
    country_->m_ForcePool.RemoveAll();
    CVXRules::_ProductionOn = savedProduction_;
    MilitaryFixture::TearDown();
  }

  // The type's next model: its cost a day and build time, 1 manpower, and the factor of both
  // for an upgrade to it.
  static CLandDivisionTemplate* Model(int type, float cost, int buildtime, float factor) {
    auto* t = AddModel<CLandDivisionTemplate>(type);
    t->cost = cost;
    t->buildtime = buildtime;
    t->manpower = 1.0f;
    t->upgrade_cost_factor = factor;
    t->upgrade_time_factor = factor;
    return t;
  }

  CDivision* Pool(int model, float strength) {
    auto* d = New<CLandDivision>(country_);
    d->type = static_cast<VLTDivisionType>(0);
    d->model = model;
    d->strength = strength;
    d->max_strength = 100.0f;
    d->experience = 20.0f;
    country_->m_ForcePool.AddTail(d);
    return d;
  }

  CVXCountry* country_ = nullptr;
  bool savedProduction_ = true;
};

}  // namespace

TEST_F(ReinforceTest, ReinforcementByCases) {
  // 95 of 100: p = 2 x 0.05 = 0.1 an x; x = 1 would give 10 points, so only the 5 missing are
  // bought: x = 10 x 5 / 100 = 0.5, 0.05 IC and 0.05 manpower, and this division needs no more.
  const struct {
    bool apply, production;
    float manpower, freeIC;
    float strength, icNeed, manNeed, manUsed, metal, experience;
  } cases[] = {
      {true, true, 100.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.05f, 99.95f, 19.0f},
      {false, true, 100.0f, 0.0f, 95.0f, 0.0f, 0.0f, 0.05f, 100.0f, 20.0f},
      // No manpower: no rate, nothing bought, but the manpower need still grows.
      {true, true, 0.0f, 0.0f, 95.0f, 0.0f, 0.05f, 0.0f, 100.0f, 20.0f},
      // Production off: the free production's 0.02 IC buys x = 0.2, 2 points.
      {true, false, 100.0f, 0.02f, 97.0f, 0.1f, 0.05f, 0.02f, 99.98f, 20.0f * 95.0f / 97.0f},
  };
  for (const auto& c : cases) {
    country_->m_ForcePool.RemoveAll();
    CDivision* d = Pool(0, 95.0f);
    country_->m_ManPower = c.manpower;
    country_->m_Metal = 100.0f;
    CVXRules::_ProductionOn = c.production;
    country_->m_FreeProduction.m_Amounts[CTradeDeal::IC] = c.freeIC;
    // Model 1 of infantry is not the country's: nothing to upgrade to.
    country_->PerformReinforceAndUpgrade(c.apply);
    EXPECT_NEAR(d->strength, c.strength, 1e-4f) << c.apply << c.production << c.manpower;
    EXPECT_NEAR(country_->m_ReinforceICNeed, c.icNeed, 1e-5f);
    EXPECT_NEAR(country_->m_ReinforceManPowerNeed, c.manNeed, 1e-5f);
    EXPECT_NEAR(country_->m_ReinforceManPowerUsed, c.manUsed, 1e-5f);
    EXPECT_NEAR(country_->m_Metal, c.metal, 1e-4f);
    EXPECT_NEAR(d->experience, c.experience, 1e-3f);
  }
}

TEST_F(ReinforceTest, UpgradeProgressAndTheGapToTheLatestModel) {
  // Model 1 costs max(1, 4 x 0.5) = 2 and takes 20 x 0.5 = 10 days; the budget of 2 IC buys a
  // whole day: progress 0.1. Three models behind, a ninth of the time: max(1, 10 / 9) days.
  const struct {
    int latest;
    float progress;
  } cases[] = {{1, 0.1f}, {3, 0.9f}};
  for (const auto& c : cases) {
    country_->m_ForcePool.RemoveAll();
    country_->m_DivisionModels[0].RemoveAll();
    for (int model = 0; model <= c.latest; ++model) country_->AddNewDivisionModel(0, model);
    CDivision* d = Pool(0, 100.0f);
    country_->m_Metal = country_->m_Energy = 100.0f;
    country_->PerformReinforceAndUpgrade(true);
    EXPECT_NEAR(d->div_upgr_progress, c.progress, 1e-5f) << c.latest;
    EXPECT_NEAR(country_->m_UpgradeICNeed, 2.0f, 1e-5f);
    EXPECT_EQ(country_->m_UpgradableDivisions, 1);
    EXPECT_NEAR(country_->m_Metal, 98.0f, 1e-4f);
    EXPECT_NEAR(country_->m_Energy, 96.0f, 1e-4f);
  }
  // A check changes nothing but the needs.
  CDivision* d = country_->m_ForcePool.Head().Get();
  const float before = d->div_upgr_progress;
  country_->PerformReinforceAndUpgrade(false);
  EXPECT_EQ(d->div_upgr_progress, before);
  EXPECT_NEAR(country_->m_Metal, 98.0f, 1e-4f);
}

// A finished upgrade of the local player's division is announced with sound 33; a computer
// country's upgrades are silent.
TEST_F(ReinforceTest, AFinishedUpgradeOfThePlayersDivisionPlaysItsSound) {
  static std::vector<int> played;
  const CWorldLinks saved = gWorldLinks;
  gWorldLinks.PlaySound = [](int sound) { played.push_back(sound); };
  for (int model = 0; model <= 1; ++model) country_->AddNewDivisionModel(0, model);
  for (int control : {CONTROL_COMPUTER, CONTROL_LOCAL}) {
    played.clear();
    gCountryControl[1] = control;
    country_->m_ForcePool.RemoveAll();
    CDivision* d = Pool(0, 100.0f);
    d->div_upgr_progress = 0.95f;  // a day's 0.1 finishes it
    country_->PerformReinforceAndUpgrade(true);
    EXPECT_EQ(d->model, 1) << control;
    EXPECT_EQ(played, control == CONTROL_LOCAL ? std::vector<int>{33} : std::vector<int>{})
        << control;
  }
  gCountryControl[1] = CONTROL_COMPUTER;
  gWorldLinks = saved;
}

TEST_F(ReinforceTest, AvailableICAddsWhatTheBudgetsLeave) {
  // 10 x 0.2 production with nothing in use, plus 5 - 1 and 2 - 0.5 unused: 2 + 4 + 1.5 = 7.5,
  // rounded half away from zero.
  country_->m_ProductionShare = 0.2f;
  country_->m_ReinforceICNeed = 1.0f;
  country_->m_UpgradeICNeed = 0.5f;
  EXPECT_EQ(country_->GetAvailableIC(), 8);
  country_->m_ReinforceICNeed = 9.0f;
  EXPECT_EQ(country_->GetAvailableIC(), 4);
}

TEST_F(ReinforceTest, LightArmourOfModelTwoBecomesArmour) {
  // Armour model 2 takes a day at most: the light armour division of model 2 becomes armour of
  // model 2 at once, its strength kept.
  for (int model = 0; model < 3; ++model) {
    AddModel<CLandDivisionTemplate>(4);
    Model(5, 2.0f, 1, 1.0f);
  }
  country_->AddNewDivisionModel(4, 2);
  country_->AddNewDivisionModel(5, 2);
  CDivision* d = Pool(2, 80.0f);
  d->type = static_cast<VLTDivisionType>(4);
  country_->m_ManPower = 0.0f;  // without manpower nothing is reinforced
  country_->PerformReinforceAndUpgrade(true);
  EXPECT_EQ(static_cast<int>(d->type), 5);
  EXPECT_EQ(d->model, 2);
  EXPECT_FLOAT_EQ(d->strength, 80.0f);
  EXPECT_EQ(d->div_upgr_progress, 0.0f);
}

TEST_F(ReinforceTest, UpgradesOfOneModelArePricedByEachDivisionsStrength) {
  // Models 0 to 3 are the country's. Model 1, 2 or 3 costs 4 x 0.5 = 2 a day at full strength,
  // over 20 x 0.5 = 10 days, cut by the square of the gap to model 3 when it is above 1. The
  // artillery brigade of model 0 costs max(1, 2 x 0.5) = 1 over 10 x 0.5 = 5 days.
  for (int model = 0; model <= 3; ++model) country_->AddNewDivisionModel(0, model);
  for (int model = 0; model < 2; ++model) {
    auto* t = new CLandDivisionTemplate;
    t->cost = 2.0f;
    t->buildtime = 10;
    t->upgrade_cost_factor = 0.5f;
    t->upgrade_time_factor = 0.5f;
    gGlobal.m_BrigadeTemplates[EXTRA_ARTILLERY].AddTail(t);
    country_->AddNewBrigadeModel(EXTRA_ARTILLERY, model);
  }
  country_->m_TotalIC = 12;
  country_->m_UpgradeShare = 0.5f;  // 6 IC, served in the pool's order (every score is 220)
  const struct {
    int model;
    float maxStrength;
    bool artillery;
    float progress, brigadeProgress;
  } cases[] = {
      // Gap 3: 10 / 9 days. 2 IC buys the day: 0.9; its brigade's 1 IC a fifth; 3 left.
      {0, 100.0f, true, 0.9f, 0.2f},
      // Half the strength pays max(1, 2 x 0.5) = 1 for the same day; 2 left.
      {0, 50.0f, false, 0.9f, 0.0f},
      // Full strength again pays 2; nothing is left for its brigade.
      {0, 100.0f, true, 0.9f, 0.0f},
      // Gap 2 (10 / 4 days) and gap 1 (10 days): nothing left to buy them.
      {1, 100.0f, false, 0.0f, 0.0f},
      {2, 100.0f, false, 0.0f, 0.0f},
  };
  std::vector<CDivision*> divisions;
  for (const auto& c : cases) {
    CDivision* d = Pool(c.model, 100.0f);
    d->max_strength = c.maxStrength;
    d->strength = c.maxStrength;
    if (c.artillery) {
      d->extra = EXTRA_ARTILLERY;
      d->brigade_model = 0;
    }
    divisions.push_back(d);
  }
  Pool(3, 100.0f);  // the latest model: nothing to upgrade to
  country_->PerformReinforceAndUpgrade(true);
  for (size_t i = 0; i < divisions.size(); ++i) {
    EXPECT_NEAR(divisions[i]->div_upgr_progress, cases[i].progress, 1e-5f) << i;
    EXPECT_NEAR(divisions[i]->brig_upgr_progress, cases[i].brigadeProgress, 1e-5f) << i;
  }
  // The needs: 2 + 1 + 2 + 2 + 2 for the divisions, 1 + 1 for the brigades.
  EXPECT_NEAR(country_->m_UpgradeICNeed, 11.0f, 1e-5f);
  EXPECT_EQ(country_->m_UpgradableDivisions, 5);
  EXPECT_EQ(country_->m_UpgradableBrigades, 2);
  EXPECT_NEAR(country_->m_Metal, 94.0f, 1e-4f);
}

// The budget of 10 IC x 0.2 = 2 pays the first of three upgrades of model 0 to model 1 (2 a day
// each, gap 1): it takes 2 metal, 4 energy and 1 rare material of the stocks of 100, and the
// two left unpaid move no stock and no use, not even by a rounding; each still adds its 2 to
// the need.
TEST_F(ReinforceTest, UpgradesLeftWithoutBudgetMoveNoStock) {
  for (int model = 0; model <= 1; ++model) country_->AddNewDivisionModel(0, model);
  country_->m_MetalUse = country_->m_EnergyUse = country_->m_RareMaterialsUse = 0.0f;
  std::vector<CDivision*> divisions;
  for (int i = 0; i < 3; ++i) divisions.push_back(Pool(0, 100.0f));
  country_->PerformReinforceAndUpgrade(true);
  EXPECT_FLOAT_EQ(divisions[0]->div_upgr_progress, 0.1f);  // a day of 10
  EXPECT_EQ(divisions[1]->div_upgr_progress, 0.0f);
  EXPECT_EQ(divisions[2]->div_upgr_progress, 0.0f);
  EXPECT_EQ(country_->m_Metal, 98.0f);
  EXPECT_EQ(country_->m_Energy, 96.0f);
  EXPECT_EQ(country_->m_RareMaterials, 99.0f);
  EXPECT_EQ(country_->m_MetalUse, 2.0f);
  EXPECT_EQ(country_->m_EnergyUse, 4.0f);
  EXPECT_EQ(country_->m_RareMaterialsUse, 1.0f);
  EXPECT_FLOAT_EQ(country_->m_UpgradeICNeed, 6.0f);
  EXPECT_EQ(country_->m_UpgradableDivisions, 3);
}

// A dormant division of the pool is neither reinforced nor upgraded, though it is short of men
// and has a newer model; awake, the same division is served both ways.
TEST_F(ReinforceTest, DormantPoolDivisionsAreNotServed) {
  for (int model = 0; model <= 1; ++model) country_->AddNewDivisionModel(0, model);
  CDivision* d = Pool(0, 95.0f);
  d->dormant = true;
  country_->PerformReinforceAndUpgrade(true);
  EXPECT_EQ(d->strength, 95.0f);
  EXPECT_EQ(d->div_upgr_progress, 0.0f);
  EXPECT_EQ(country_->m_ReinforceManPowerUsed, 0.0f);
  EXPECT_EQ(country_->m_UpgradeICNeed, 0.0f);
  EXPECT_EQ(country_->m_UpgradableDivisions, 0);
  EXPECT_EQ(country_->m_Metal, 100.0f);
  d->dormant = false;
  country_->PerformReinforceAndUpgrade(true);
  // As in the first case of ReinforcementByCases, and a day of 10 for the upgrade.
  EXPECT_FLOAT_EQ(d->strength, 100.0f);
  EXPECT_NEAR(country_->m_ReinforceManPowerUsed, 0.05f, 1e-5f);
  EXPECT_FLOAT_EQ(d->div_upgr_progress, 0.1f);
  EXPECT_FLOAT_EQ(country_->m_UpgradeICNeed, 2.0f);
  EXPECT_EQ(country_->m_UpgradableDivisions, 1);
}

// The needs and counts of the last pass do not stay once nothing is left to serve.
TEST_F(ReinforceTest, APassWithNothingToServeClearsTheNeeds) {
  for (int model = 0; model <= 1; ++model) country_->AddNewDivisionModel(0, model);
  CDivision* d = Pool(0, 95.0f);
  d->extra = EXTRA_ARTILLERY;
  country_->AddNewBrigadeModel(EXTRA_ARTILLERY, 1);
  country_->m_ManPower = 0.0f;  // nothing bought: the manpower need stays
  country_->PerformReinforceAndUpgrade(false);
  EXPECT_NEAR(country_->m_ReinforceManPowerNeed, 0.05f, 1e-5f);
  EXPECT_GT(country_->m_UpgradeICNeed, 0.0f);
  EXPECT_EQ(country_->m_UpgradableDivisions, 1);
  EXPECT_EQ(country_->m_UpgradableBrigades, 1);
  country_->m_ForcePool.RemoveAll();
  country_->PerformReinforceAndUpgrade(false);
  EXPECT_EQ(country_->m_ReinforceICNeed, 0.0f);
  EXPECT_EQ(country_->m_ReinforceManPowerNeed, 0.0f);
  EXPECT_EQ(country_->m_ReinforceManPowerUsed, 0.0f);
  EXPECT_EQ(country_->m_UpgradeICNeed, 0.0f);
  EXPECT_EQ(country_->m_UpgradableDivisions, 0);
  EXPECT_EQ(country_->m_UpgradableBrigades, 0);
}

TEST_F(ReinforceTest, APassOfManyModelsUpgradesEachAsItsOwn) {
  // Models 0 to 40 of infantry, each above 0 costing 2 a day over 10 days; a division of each
  // model below 40 and the budget for all of them. A gap to model 40 of 4 or more takes the
  // floor of 1 day and finishes at once; gaps 3, 2 and 1 take 10 / 9, 10 / 4 and 10 days.
  for (int model = 4; model <= 40; ++model) Model(0, 4.0f, 20, 0.5f);
  for (int model = 0; model <= 40; ++model) country_->AddNewDivisionModel(0, model);
  country_->m_TotalIC = 1000;
  country_->m_UpgradeShare = 0.2f;
  country_->m_Metal = country_->m_Energy = country_->m_RareMaterials = 1000.0f;
  std::vector<CDivision*> divisions;
  for (int model = 0; model < 40; ++model) divisions.push_back(Pool(model, 100.0f));
  country_->PerformReinforceAndUpgrade(true);
  for (int model = 0; model < 40; ++model) {
    const CDivision* d = divisions[static_cast<size_t>(model)];
    const int gap = 40 - model;
    if (gap >= 4) {
      EXPECT_EQ(d->model, model + 1) << model;
      EXPECT_EQ(d->div_upgr_progress, 0.0f) << model;
    } else {
      EXPECT_EQ(d->model, model) << model;
      const float progress = gap == 3 ? 0.9f : gap == 2 ? 0.4f : 0.1f;
      EXPECT_NEAR(d->div_upgr_progress, progress, 1e-5f) << model;
    }
  }
  EXPECT_EQ(country_->m_UpgradableDivisions, 40);
  // 40 x 2 asked, less the 37 finished.
  EXPECT_NEAR(country_->m_UpgradeICNeed, 6.0f, 1e-4f);
  EXPECT_NEAR(country_->m_Metal, 920.0f, 1e-3f);
}

namespace {

// Interceptor wings of the first country on its home province and on the border, which faces
// the second country's province: a front while the two are at war. Every wing is supplied from
// the home province and may upgrade to model 1, 2 a day over 10 days.
class ReinforceFrontsTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    for (int var = 22; var <= 26; ++var) gGlobal.m_EconomyVars[var] = 1.0f;
    delete own_->m_pDomesticPolicy;
    own_->m_pDomesticPolicy = nullptr;
    own_->m_TotalIC = 3;
    own_->m_UpgradeShare = 1.0f;  // 3 IC: a day and a half of upgrades
    own_->m_TransportCapacity = 10;
    own_->m_TransportCapacityUsed = 5;
    own_->m_Metal = own_->m_Energy = own_->m_RareMaterials = 100.0f;
    own_->m_Capital = own_->m_ActingCapital = kHome;
    P(kHome).SetSupplier(kHome);
    P(kBorder).SetSupplier(kHome);
    P(kHome).SetPool(CProvince::POOL_SUPPLIES, 10.0f);
    UpgradableModels<CAirDivisionTemplate>(DIV_INTERCEPTOR);
  }
  void TearDown() override {
    own_->m_Units.RemoveAll();
    UnitsFixture::TearDown();
  }

  // Models 0 and 1 of the type, both ours; model 1 costs 4 a day over 20 days, with factors of
  // 0.5 for an upgrade to it.
  template <class Template>
  void UpgradableModels(VLTDivisionType type) {
    AddModel<Template>(type);
    auto* next = AddModel<Template>(type);
    next->cost = 4.0f;
    next->buildtime = 20;
    next->upgrade_cost_factor = 0.5f;
    next->upgrade_time_factor = 0.5f;
    own_->AddNewDivisionModel(type, 0);
    own_->AddNewDivisionModel(type, 1);
  }

  TestAir& Wings(int province) {
    TestAir& unit = Unit<TestAir>(own_, province);
    unit.SetBase(province);
    unit.SetOriginalOwner(1);
    return unit;
  }
  static CDivision& Wing(TestAir& unit, float experience) {
    CDivision& d = Add<CAirDivision>(unit, DIV_INTERCEPTOR);
    d.SetCountry(unit.GetCountry());
    d.model = 0;
    d.experience = experience;
    return d;
  }
  void SetWar(bool atWar) {
    Relation(1, 2).m_bAtWar = atWar;
    Relation(2, 1).m_bAtWar = atWar;
    own_->m_pDiplomacy->m_bAtWar = atWar;
    foe_->m_pDiplomacy->m_bAtWar = atWar;
  }
};

}  // namespace

TEST_F(ReinforceFrontsTest, TheFrontIsAskedAgainEachDay) {
  // Two units of wings on the border, one at home. A wing scores its experience and 100; on a
  // front 50 more.
  TestAir& first = Wings(kBorder);
  TestAir& second = Wings(kBorder);
  TestAir& home = Wings(kHome);
  CDivision& a = Wing(first, 0.0f);
  CDivision& b = Wing(first, 10.0f);
  CDivision& c = Wing(second, 5.0f);
  CDivision& h = Wing(home, 30.0f);
  ASSERT_TRUE(P(kBorder).IsFrontProvince(false));
  // At war: b 160, c 155, a 150, h 130. b buys a whole day (0.1) and c half of one.
  own_->PerformReinforceAndUpgrade(true);
  EXPECT_NEAR(b.div_upgr_progress, 0.1f, 1e-6f);
  EXPECT_NEAR(c.div_upgr_progress, 0.05f, 1e-6f);
  EXPECT_EQ(a.div_upgr_progress, 0.0f);
  EXPECT_EQ(h.div_upgr_progress, 0.0f);
  EXPECT_EQ(own_->m_UpgradableDivisions, 4);
  EXPECT_NEAR(own_->m_UpgradeICNeed, 8.0f, 1e-5f);
  // At peace the border is no front: h 130, b 110, c 105, a 100.
  SetWar(false);
  ASSERT_FALSE(P(kBorder).IsFrontProvince(false));
  own_->PerformReinforceAndUpgrade(true);
  EXPECT_NEAR(h.div_upgr_progress, 0.1f, 1e-6f);
  EXPECT_NEAR(b.div_upgr_progress, 0.15f, 1e-6f);
  EXPECT_NEAR(c.div_upgr_progress, 0.05f, 1e-6f);
  EXPECT_EQ(a.div_upgr_progress, 0.0f);
}

TEST_F(ReinforceFrontsTest, TheFrontIsAskedAgainOnceAProvinceChangesHands) {
  // A wing on the border (a front: 150) and one at home (130): the first buys a day (0.1), the
  // second half of one.
  CDivision& border = Wing(Wings(kBorder), 0.0f);
  CDivision& home = Wing(Wings(kHome), 30.0f);
  own_->PerformReinforceAndUpgrade(true);
  EXPECT_NEAR(border.div_upgr_progress, 0.1f, 1e-6f);
  EXPECT_NEAR(home.div_upgr_progress, 0.05f, 1e-6f);
  // The same again while nothing changed.
  own_->PerformReinforceAndUpgrade(true);
  EXPECT_NEAR(border.div_upgr_progress, 0.2f, 1e-6f);
  EXPECT_NEAR(home.div_upgr_progress, 0.1f, 1e-6f);
  // The enemy's province is ours now: the border is no front (100), the home wing goes first.
  P(kEnemy).InitController(own_);
  ASSERT_FALSE(P(kBorder).IsFrontProvince(false));
  own_->PerformReinforceAndUpgrade(true);
  EXPECT_NEAR(home.div_upgr_progress, 0.2f, 1e-6f);
  EXPECT_NEAR(border.div_upgr_progress, 0.25f, 1e-6f);
}

namespace {

// Armies of the first country with infantry of model 0, which may upgrade to model 1 at 2 a day
// over 10 days, and IC for every upgrade. The border's unit point lies 10,000 below the home's:
// 66 away.
class ReinforceArmiesTest : public ReinforceFrontsTest {
 protected:
  void SetUp() override {
    ReinforceFrontsTest::SetUp();
    own_->m_TotalIC = 100;
    P(kHome).SetPoints(CMapPoint{0, 0}, CMapPoint{0, 0});
    P(kBorder).SetPoints(CMapPoint{0, 10000}, CMapPoint{0, 10000});
    UpgradableModels<CLandDivisionTemplate>(DIV_INFANTRY);
  }

  // An army whose last home province is the home.
  CVXLandUnit& Army(int province) {
    CVXLandUnit& unit = Unit<CVXLandUnit>(own_, province);
    unit.SetLastHomeProvince(kHome);
    return unit;
  }
  static CDivision& Infantry(CVXLandUnit& unit, float experience) {
    CDivision& d = Add(unit, DIV_INFANTRY);
    d.SetCountry(unit.GetCountry());
    d.model = 0;
    d.experience = experience;
    return d;
  }
};

}  // namespace

TEST_F(ReinforceArmiesTest, EachDivisionPaysByItsOwnArmysSupplyDistance) {
  // At home the supply factor is 1; 66 away on the border (1 - 0.66) = 0.34. A division scores
  // its experience and 200, on the border (a front) 50 more: a 280, b 270, c 260, d 250, served
  // in that order, the armies taking turns. Each buys its factor of a day: 0.1 or 0.034.
  CVXLandUnit& home = Army(kHome);
  CVXLandUnit& border = Army(kBorder);
  CDivision& a = Infantry(home, 80.0f);
  CDivision& c = Infantry(home, 60.0f);
  CDivision& b = Infantry(border, 20.0f);
  CDivision& d = Infantry(border, 0.0f);
  ASSERT_TRUE(P(kBorder).IsFrontProvince(false));
  ASSERT_FALSE(P(kHome).IsFrontProvince(false));
  own_->PerformReinforceAndUpgrade(true);
  EXPECT_NEAR(a.div_upgr_progress, 0.1f, 1e-6f);
  EXPECT_NEAR(b.div_upgr_progress, 0.034f, 1e-6f);
  EXPECT_NEAR(c.div_upgr_progress, 0.1f, 1e-6f);
  EXPECT_NEAR(d.div_upgr_progress, 0.034f, 1e-6f);
  // 2 x (1 + 0.34 + 1 + 0.34) asked and paid.
  EXPECT_NEAR(own_->m_UpgradeICNeed, 5.36f, 1e-5f);
  EXPECT_EQ(own_->m_UpgradableDivisions, 4);
  EXPECT_NEAR(own_->m_Metal, 94.64f, 1e-4f);
}
