// A division's costs, its supply and fuel use, its supply efficiency, its hourly organisation
// regain and its air sample, each against values worked by hand.
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ai/Preferences.h"
#include "military/DivisionKind.h"
#include "military/LandUnit.h"
#include "politics/Building.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "session/EventClasses.h"
#include "session/event.h"
#include "tests/military/MilitaryFixture.h"

namespace {

constexpr int kPlains = 10;
constexpr int kJungle = 11;
constexpr int kSea = 20;
constexpr int kPort = 21;
constexpr int kAirfield = 22;

// A unit whose answers to its divisions the test sets: the facts stand for the movement, supply
// network, bases and battles that would give them.
class FactsUnit : public CVXLandUnit {
 public:
  SDivisionUnitFacts GetDivisionFacts() const override { return facts; }
  SDivisionUnitFacts GetDivisionPlaceFacts() const override { return facts; }
  SDivisionUnitFacts facts;
};

// Stocks the hourly draws never use up, or none.
constexpr float kPlenty = 1000.0f;

class DivisionSupply : public MilitaryFixture {
 protected:
  void SetUp() override {
    MilitaryFixture::SetUp();
    savedCostBonus_ = gGlobal.m_EconomyVars[23];
    savedTimeBonus_ = gGlobal.m_EconomyVars[24];
    gGlobal.m_EconomyVars[23] = 0.5f;   // reinforcement cost bonus
    gGlobal.m_EconomyVars[24] = 0.25f;  // reinforcement time bonus, at a reinforcement factor of 1
    owner_ = &Make(3);
    CVXAirMarshalPrefs& marshal = owner_->m_pPreferences->m_AirMarshal;
    marshal.m_ICxDaysCostFactor = 2.0f;
    marshal.m_ManpowerCostFactor = 3.0f;
    marshal.m_DestructionRiskThreshold = 50.0f;
    owner_->m_Supplies = kPlenty;
    owner_->m_Oil = kPlenty;
    unit_ = std::make_unique<FactsUnit>();
    P(kJungle).SetTerrain(TERRAIN_JUNGLE);
    P(kSea).SetTerrain(TERRAIN_OCEAN);
    for (int id : {kPlains, kJungle, kAirfield}) {
      roads_.push_back(std::make_unique<CBuilding>(PROJECT_INFRASTRUCTURE, id, 0.5f));
      P(id).SetBuilding(PROJECT_INFRASTRUCTURE, roads_.back().get());
      P(id).InitController(owner_);
    }
    P(kPort).SetPortData(true, kSea);
    P(kPort).InitController(owner_);
    navalBase_ = std::make_unique<CBuilding>(PROJECT_NAVAL_BASE, kPort, 2.0f);
    P(kPort).SetBuilding(PROJECT_NAVAL_BASE, navalBase_.get());
    airBase_ = std::make_unique<CBuilding>(PROJECT_AIR_BASE, kAirfield, 2.0f);
    P(kAirfield).SetBuilding(PROJECT_AIR_BASE, airBase_.get());
    P(kAirfield).SetInfrastructure(0.8f);
    facts().province = kPlains;
    facts().baseProvince = kPort;
    facts().originalOwner = 3;
    facts().hasSupply = true;
    facts().supplyEff = 1.0f;
    facts().supplyDistanceMod = 1.0f;
  }

  void TearDown() override {
    unit_.reset();
    gGlobal.m_EconomyVars[23] = savedCostBonus_;
    gGlobal.m_EconomyVars[24] = savedTimeBonus_;
    P(kPort).SetBuilding(PROJECT_NAVAL_BASE, nullptr);
    P(kAirfield).SetBuilding(PROJECT_AIR_BASE, nullptr);
    for (int id : {kPlains, kJungle, kAirfield}) P(id).SetBuilding(PROJECT_INFRASTRUCTURE, nullptr);
    MilitaryFixture::TearDown();
  }

  SDivisionUnitFacts& facts() { return unit_->facts; }

  // A land division of strength 50 of 100 that uses one supply a day, in the test's unit.
  CLandDivision* HalfStrengthInfantry() {
    auto* d = New<CLandDivision>(owner_);
    d->type = DIV_INFANTRY;
    d->strength = 50.0f;
    d->supplyconsumption = 1.0f;
    d->SetUnit(unit_.get());
    return d;
  }

  // A full land division at full organisation that uses one supply a day, in the test's unit, for
  // the regain cases.
  CLandDivision* Regaining() {
    auto* d = New<CLandDivision>(owner_);
    d->type = DIV_INFANTRY;
    d->defaultorganisation = 30.0f;
    d->organisation = 30.0f;
    d->supplyconsumption = 1.0f;
    d->SetUnit(unit_.get());
    return d;
  }

  // An infantry division of a model costing 10 a day for 160 hours and 10 manpower, with the air
  // figures the samples read.
  CLandDivision* SampledInfantry(float airattack, float airdefence, float softness) {
    if (sampledModel_ == nullptr) {
      sampledModel_ = AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
      sampledModel_->cost = 10.0f;
      sampledModel_->buildtime = 160;
      sampledModel_->manpower = 10.0f;
    }
    auto* d = New<CLandDivision>(owner_);
    d->Init(sampledModel_);
    d->airattack = airattack;
    d->airdefence = airdefence;
    d->softness = softness;
    return d;
  }

  CVXCountry* owner_ = nullptr;
  std::unique_ptr<FactsUnit> unit_;
  float savedCostBonus_ = 0.0f, savedTimeBonus_ = 0.0f;
  std::unique_ptr<CBuilding> navalBase_, airBase_;
  std::vector<std::unique_ptr<CBuilding>> roads_;
  CLandDivisionTemplate* sampledModel_ = nullptr;
};

}  // namespace

TEST_F(DivisionSupply, LandSupplyUseByTerrainFuelAndCommander) {
  struct Case {
    int province;
    float fuel;
    bool wizard;
    float expected;
  };
  const Case cases[] = {
      {kPlains, 0.0f, false, 0.5f},     {kPlains, 0.0f, true, 0.375f},
      {kJungle, 0.0f, false, 0.625f},   {kJungle, 0.0f, true, 0.46875f},
      {kJungle, 1.0f, false, 0.78125f}, {kJungle, 1.0f, true, 0.5859375f},
  };
  for (const Case& c : cases) {
    CLandDivision* d = HalfStrengthInfantry();
    d->fuelconsumption = c.fuel;
    facts().province = c.province;
    facts().logisticsWizard = c.wizard;
    EXPECT_FLOAT_EQ(d->GetCurrentSupplyConsumption(), c.expected)
        << "province " << c.province << " fuel " << c.fuel << " wizard " << c.wizard;
  }
}

TEST_F(DivisionSupply, ShipsUseTheirFullValueHalvedAtSea) {
  auto* ship = New<CNavalDivision>(owner_);
  ship->type = DIV_DESTROYER;
  ship->strength = 50.0f;
  ship->supplyconsumption = 1.0f;
  EXPECT_FLOAT_EQ(ship->GetCurrentSupplyConsumption(), 0.5f) << "without a unit: halved";
  ship->SetUnit(unit_.get());
  facts().province = kSea;
  EXPECT_FLOAT_EQ(ship->GetCurrentSupplyConsumption(), 0.5f);
  facts().province = kPort;
  EXPECT_FLOAT_EQ(ship->GetCurrentSupplyConsumption(), 1.0f) << "not cut by strength";
  EXPECT_FLOAT_EQ(ship->GetSupplyConsumption(), 1.0f);
}

TEST_F(DivisionSupply, FuelUseMovingAndAtRest) {
  CLandDivision* army = HalfStrengthInfantry();
  army->fuelconsumption = 2.0f;
  facts().moving = true;
  facts().logisticsWizard = true;
  EXPECT_FLOAT_EQ(army->GetCurrentFuelConsumption(), 1.0f) << "moving: full, even so";
  facts().moving = false;
  EXPECT_FLOAT_EQ(army->GetCurrentFuelConsumption(), 0.1875f) << "a quarter, and 0.75 of it";
  facts().logisticsWizard = false;
  EXPECT_FLOAT_EQ(army->GetCurrentFuelConsumption(), 0.25f);
  facts().aboardFleet = true;
  EXPECT_FLOAT_EQ(army->GetCurrentFuelConsumption(), 0.0f);
  facts().aboardFleet = false;
  auto* wing = New<CAirDivision>(owner_);
  wing->fuelconsumption = 2.0f;
  wing->SetUnit(unit_.get());
  EXPECT_FLOAT_EQ(wing->GetCurrentFuelConsumption(), 0.005f) << "a four-hundredth at rest";
  auto* ship = New<CNavalDivision>(owner_);
  ship->fuelconsumption = 2.0f;
  ship->SetUnit(unit_.get());
  facts().province = kSea;
  EXPECT_FLOAT_EQ(ship->GetCurrentFuelConsumption(), 0.5f);
  facts().province = kPort;
  EXPECT_FLOAT_EQ(ship->GetCurrentFuelConsumption(), 0.005f);
  ship->SetUnit(nullptr);
  EXPECT_FLOAT_EQ(ship->GetCurrentFuelConsumption(), 0.0f) << "no unit, no fuel";
}

TEST_F(DivisionSupply, KindIsTheDivisionsClass) {
  EXPECT_EQ(KindOf(*New<CLandDivision>(owner_)), EDivisionKind::Land);
  EXPECT_EQ(KindOf(*New<CNavalDivision>(owner_)), EDivisionKind::Naval);
  EXPECT_EQ(KindOf(*New<CAirDivision>(owner_)), EDivisionKind::Air);
}

namespace {
// A class derived from one of the three is not told by its type record: its own questions
// decide, here an army division that answers as a ship, and one that answers as none of the three.
class ShipLikeDivision : public CLandDivision {
 public:
  bool IsLand() const override { return false; }
  bool IsNaval() const override { return true; }
};
class KindlessDivision : public CAirDivision {
 public:
  bool IsAir() const override { return false; }
};
}  // namespace

TEST_F(DivisionSupply, TheKeptKindIsTheOneTheDivisionGives) {
  // The first answer is kept: every later one must still be the division's own.
  CDivision* divisions[] = {New<CLandDivision>(owner_), New<CNavalDivision>(owner_),
                            New<CAirDivision>(owner_)};
  for (CDivision* d : divisions)
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(KindOf(*d), KindAsked(*d)) << "ask " << ask;
}

TEST_F(DivisionSupply, AClassDerivedFromAKindAnswersForItself) {
  ShipLikeDivision shipLike;
  KindlessDivision kindless;
  EXPECT_EQ(KindOf(shipLike), EDivisionKind::Naval);
  EXPECT_EQ(KindOf(kindless), EDivisionKind::Other);
  // Asked again, neither answer is taken from the class it derives from.
  EXPECT_EQ(KindOf(shipLike), EDivisionKind::Naval);
  EXPECT_EQ(KindOf(kindless), EDivisionKind::Other);
  EXPECT_EQ(KindAsked(*New<CLandDivision>(owner_)), EDivisionKind::Land);
  EXPECT_EQ(KindAsked(*New<CNavalDivision>(owner_)), EDivisionKind::Naval);
  EXPECT_EQ(KindAsked(*New<CAirDivision>(owner_)), EDivisionKind::Air);
}

// Each of the three questions answered from the kept kind is the division's own answer, for the
// three classes (asked before and after their kind is kept) and for classes derived from them,
// among them one that answers as both a ship and an army division.
TEST_F(DivisionSupply, TheKindQuestionsAnsweredFromTheKeptKindAreTheDivisionsOwn) {
  class Amphibious : public CLandDivision {
   public:
    bool IsNaval() const override { return true; }
  };
  ShipLikeDivision shipLike;
  KindlessDivision kindless;
  Amphibious amphibious;
  CDivision* divisions[] = {New<CLandDivision>(owner_),
                            New<CNavalDivision>(owner_),
                            New<CAirDivision>(owner_),
                            &shipLike,
                            &kindless,
                            &amphibious};
  for (int round = 0; round < 2; ++round)
    for (CDivision* d : divisions) {
      SCOPED_TRACE(round);
      EXPECT_EQ(AnswersKind(*d, EDivisionKind::Naval), d->IsNaval());
      EXPECT_EQ(AnswersKind(*d, EDivisionKind::Land), d->IsLand());
      EXPECT_EQ(AnswersKind(*d, EDivisionKind::Air), d->IsAir());
      EXPECT_FALSE(AnswersKind(*d, EDivisionKind::Other));
    }
  EXPECT_TRUE(AnswersKind(amphibious, EDivisionKind::Naval));
  EXPECT_TRUE(AnswersKind(amphibious, EDivisionKind::Land));
}

TEST_F(DivisionSupply, UseWithTheKindGivenIsTheDivisionsOwn) {
  // Each of strength 50 of 100, using one supply and two fuel a day.
  enum Maker { Army, Ship, Wing };
  struct Case {
    Maker maker;
    int province;
    bool moving;
    bool wizard;
    float supply;
    float fuel;
  };
  const Case cases[] = {
      {Army, kPlains, false, false, 0.5f, 0.25f},
      {Army, kJungle, false, false, 0.78125f, 0.25f},   // 0.5 x 1.25 x 1.25 with fuel
      {Army, kJungle, true, true, 0.5859375f, 1.0f},    // moving: the fuel before the wizard
      {Ship, kSea, false, false, 0.5f, 0.5f},           // halved at sea, fuel a quarter
      {Ship, kPort, false, false, 1.0f, 0.005f},        // in port: fuel 0.01 of a quarter
      {Wing, kJungle, false, false, 0.5f, 0.0025f},     // no terrain for a wing
      {Wing, kPlains, false, true, 0.375f, 0.001875f},  // the wizard's 0.75 on both
  };
  for (const Case& c : cases) {
    CDivision* d = c.maker == Army   ? static_cast<CDivision*>(New<CLandDivision>(owner_))
                   : c.maker == Ship ? static_cast<CDivision*>(New<CNavalDivision>(owner_))
                                     : static_cast<CDivision*>(New<CAirDivision>(owner_));
    d->strength = 50.0f;
    d->supplyconsumption = 1.0f;
    d->fuelconsumption = 2.0f;
    d->SetUnit(unit_.get());
    facts().province = c.province;
    facts().moving = c.moving;
    facts().logisticsWizard = c.wizard;
    SRegainCountryAnswers answers;
    const EDivisionKind kind = KindOf(*d);
    EXPECT_FLOAT_EQ(CurrentSupplyConsumption(*d, kind, &facts(), answers), c.supply)
        << "case " << (&c - cases);
    EXPECT_FLOAT_EQ(CurrentFuelConsumption(*d, kind, &facts()), c.fuel) << "case " << (&c - cases);
    EXPECT_FLOAT_EQ(d->GetCurrentSupplyConsumption(&facts(), answers), c.supply);
    EXPECT_FLOAT_EQ(d->GetCurrentFuelConsumption(&facts()), c.fuel);
  }
}

TEST_F(DivisionSupply, TheKindGivenDecidesTheUse) {
  // A wing in the jungle worked as an army: the terrain counts, and the fuel is not a hundredth.
  auto* wing = New<CAirDivision>(owner_);
  wing->supplyconsumption = 1.0f;
  wing->fuelconsumption = 2.0f;
  wing->SetUnit(unit_.get());
  facts().province = kJungle;
  SRegainCountryAnswers answers;
  EXPECT_FLOAT_EQ(CurrentSupplyConsumption(*wing, EDivisionKind::Land, &facts(), answers), 1.5625f);
  EXPECT_FLOAT_EQ(CurrentFuelConsumption(*wing, EDivisionKind::Land, &facts()), 0.5f);
  EXPECT_FLOAT_EQ(CurrentSupplyConsumption(*wing, EDivisionKind::Air, &facts(), answers), 1.0f);
  EXPECT_FLOAT_EQ(CurrentFuelConsumption(*wing, EDivisionKind::Air, &facts()), 0.005f);
  EXPECT_FLOAT_EQ(CurrentFuelConsumption(*wing, EDivisionKind::Air, nullptr), 0.0f) << "no unit";
}

TEST_F(DivisionSupply, CostsAreWorkedOnceAndKept) {
  auto* model = AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
  model->cost = 9.0f;
  model->buildtime = 150;
  model->manpower = 10.0f;
  auto* upgrade = owner_->FindUpgradeTemplate(DIV_INFANTRY);
  upgrade->cost = 1.0f;
  upgrade->buildtime = 10;
  upgrade->manpower = 5.0f;
  auto* d = New<CLandDivision>(owner_);
  d->Init(model);
  EXPECT_FLOAT_EQ(d->GetProductionCost(), 10.0f);
  EXPECT_FLOAT_EQ(d->GetProductionTime(), 160.0f);
  EXPECT_FLOAT_EQ(d->GetProductionManpower(), 15.0f);
  EXPECT_FLOAT_EQ(d->GetReinforceCost(), 5.0f);
  EXPECT_FLOAT_EQ(d->GetReinforceTime(), 40.0f);
  EXPECT_FLOAT_EQ(d->GetReinforceManpower(), 15.0f);
  upgrade->cost = 100.0f;
  EXPECT_FLOAT_EQ(d->GetProductionCost(), 10.0f) << "kept for the division's life";

  EXPECT_FLOAT_EQ(d->GetRequiredToReinforce(), 0.0f) << "a full division";
  d->strength = 0.0f;
  EXPECT_FLOAT_EQ(d->GetRequiredToReinforceFull(), 10.0f) << "the model's own manpower";
  EXPECT_FLOAT_EQ(d->GetRequiredToReinforce(), 10.0f);
  upgrade->cost = 1.0f;
  // 160 days x 10 IC x 0.1 = 160; soft land x 1, hard land x 3, air x 2, naval x 1.
  d->softness = 100.0f;
  EXPECT_FLOAT_EQ(d->GetRequiredSuppliesToReinforceFull(), 160.0f);
  d->softness = 0.0f;
  EXPECT_FLOAT_EQ(d->GetRequiredSuppliesToReinforceFull(), 480.0f);
  d->strength = 75.0f;
  EXPECT_FLOAT_EQ(d->GetRequiredSuppliesToReinforce(), 120.0f);
}

TEST_F(DivisionSupply, SupplyEfficiencyTerms) {
  CLandDivision* d = HalfStrengthInfantry();
  const float country = owner_->GetSupplyEff(0);
  EXPECT_FLOAT_EQ(d->GetCurrentSupplyEff(false), country);
  d->offensive = CDate{};
  d->offensive.year = 1949;
  EXPECT_FLOAT_EQ(d->GetCurrentSupplyEff(false), country + 0.5f) << "may exceed 1";
  d->offensive = CDate{};
  EXPECT_FLOAT_EQ(d->GetCurrentSupplyEff(true), (country + 0.5f) * 0.5f) << "infrastructure 0.5";
  facts().hasHQSupply = true;
  EXPECT_FLOAT_EQ(d->GetCurrentSupplyEff(true), (country + 0.5f) * 0.5f + 0.01f);
  facts().province = kSea;
  EXPECT_FLOAT_EQ(d->GetCurrentSupplyEff(true), country + 0.01f) << "at sea no infrastructure";
}

// The unit's efficiency is the mean of its divisions' own: each its country's (30 of 40 carried:
// 0.75; the other country's 10 of 20: 0.5), 0.5 more on an offensive, none without a country. The
// divisions alternate between the countries: (0.75 + 1.0 + 0.75 + 0.5) / 4 = 0.75, and with the
// roads of the province (0.5) (0.75 + 0.5) / 2 = 0.625.
TEST_F(DivisionSupply, AUnitsEfficiencyIsTheMeanOfItsDivisionsOwn) {
  CVXCountry& other = Make(4);
  owner_->m_TransportCapacity = 30;
  owner_->m_TransportCapacityUsed = 40;
  other.m_TransportCapacity = 10;
  other.m_TransportCapacityUsed = 20;
  CDate later{};
  later.year = 1949;
  CLandDivision* first = HalfStrengthInfantry();
  CLandDivision* lent = HalfStrengthInfantry();
  lent->SetCountry(&other);
  lent->offensive = later;
  CLandDivision* last = HalfStrengthInfantry();
  CLandDivision* stray = HalfStrengthInfantry();
  stray->SetCountry(nullptr);
  stray->offensive = later;
  for (CLandDivision* d : {first, lent, last, stray}) unit_->AddTail(d);
  EXPECT_FLOAT_EQ(first->GetCurrentSupplyEff(false), 0.75f);
  EXPECT_FLOAT_EQ(lent->GetCurrentSupplyEff(false), 1.0f);
  EXPECT_FLOAT_EQ(stray->GetCurrentSupplyEff(false), 0.5f);
  unit_->SetLocation(kPlains);
  EXPECT_FLOAT_EQ(unit_->GetCurrentSupplyEff(false), 0.625f);
  const float mean = (first->GetCurrentSupplyEff(false) + lent->GetCurrentSupplyEff(false) +
                      last->GetCurrentSupplyEff(false) + stray->GetCurrentSupplyEff(false)) /
                     4.0f;
  const float plain = (mean + P(kPlains).GetInfrastructure()) / 2.0f;
  EXPECT_EQ(std::bit_cast<uint32_t>(unit_->GetCurrentSupplyEff(false)),
            std::bit_cast<uint32_t>(plain));
  unit_->RemoveAll();
}

TEST_F(DivisionSupply, LandRegainByHour) {
  struct Case {
    const char* what;
    float organisation;
    float morale;
    bool moving;
    int control;
    bool supplied;
    int weather;
    float expected;
  };
  // base 1 x infrastructure term min(2 x 0.5, 1.2) = 1, then the organisation factor, moving,
  // morale and weather, and x 0.1 at the end (difficulty 0).
  const Case cases[] = {
      {"full", 30, 30, false, CONTROL_COMPUTER, true, WEATHER_CLEAR, 0.05f},
      {"below a quarter", 5, 30, false, CONTROL_COMPUTER, true, WEATHER_CLEAR, 0.3f},
      {"below a half", 10, 30, false, CONTROL_COMPUTER, true, WEATHER_CLEAR, 0.2f},
      {"two thirds", 20, 30, false, CONTROL_COMPUTER, true, WEATHER_CLEAR, 0.1f},
      {"morale 50", 30, 50, false, CONTROL_COMPUTER, true, WEATHER_CLEAR, 0.08f},
      {"moving computer", 30, 30, true, CONTROL_COMPUTER, true, WEATHER_CLEAR, 0.03f},
      {"moving human", 30, 30, true, CONTROL_REMOTE, true, WEATHER_CLEAR, -0.02f},
      {"no supplies", 30, 30, false, CONTROL_COMPUTER, false, WEATHER_CLEAR, -0.05f},
      {"blizzard", 30, 30, false, CONTROL_COMPUTER, true, WEATHER_BLIZZARD, 0.01f},
      {"muddy", 30, 30, false, CONTROL_COMPUTER, true, WEATHER_MUDDY, 0.02f},
  };
  for (const Case& c : cases) {
    CLandDivision* d = Regaining();
    d->organisation = c.organisation;
    d->morale = c.morale;
    facts().reallyMoving = c.moving;
    gCountryControl[3] = c.control;
    owner_->m_Supplies = c.supplied ? kPlenty : 0.0f;
    P(kPlains).SetWeather(c.weather);
    EXPECT_NEAR(d->GetOrgRegain(true), c.expected, 1e-6f) << c.what;
    EXPECT_EQ(d->HasNoSupply(), !c.supplied) << c.what;
  }
}

TEST_F(DivisionSupply, RegainShortAnswers) {
  CLandDivision* d = Regaining();
  facts().inBattle = true;
  EXPECT_FLOAT_EQ(d->GetOrgRegain(true), 0.0f) << "in battle";
  facts().inBattle = false;
  facts().hasSupply = false;
  d->fuelconsumption = 1.0f;
  EXPECT_FLOAT_EQ(d->GetOrgRegain(true), -0.05f) << "a unit out of supply";
  EXPECT_TRUE(d->HasNoFuel());
  d->SetUnit(nullptr);
  const float stock = owner_->m_Supplies;
  EXPECT_FLOAT_EQ(d->GetOrgRegain(true), 0.0f) << "no unit";
  EXPECT_EQ(owner_->m_Supplies, stock) << "and no draw";
  CVXCountry& rebels = Make(REBEL_COUNTRY);
  auto* rebel = New<CLandDivision>(&rebels);
  rebel->SetUnit(unit_.get());
  facts().inBattle = true;
  EXPECT_FLOAT_EQ(rebel->GetOrgRegain(true), 0.2f) << "the rebels, battle or not";
}

TEST_F(DivisionSupply, ShipsAndWingsRegainAtTheirBases) {
  auto* ship = New<CNavalDivision>(owner_);
  ship->fuelconsumption = 1.0f;  // so that an empty oil stock leaves it without fuel
  ship->SetUnit(unit_.get());
  facts().province = kPort;
  // (1 x 0.5 + 0.2 x base size 2) x 0.1
  EXPECT_FLOAT_EQ(ship->GetOrgRegain(true), 0.09f);
  facts().province = kSea;
  EXPECT_FLOAT_EQ(ship->GetOrgRegain(true), 0.0f) << "at sea: 0 before the morale term";
  owner_->m_Oil = 0.0f;
  ship->GetOrgRegain(true);
  EXPECT_TRUE(ship->HasNoFuel());

  owner_->m_Oil = kPlenty;
  auto* wing = New<CAirDivision>(owner_);
  wing->SetUnit(unit_.get());
  facts().province = kAirfield;
  facts().atBase = true;
  facts().airBaseUsage = 4.0f;
  // r = 2 / 4, x infrastructure 0.8: 0.4, x 0.1
  EXPECT_FLOAT_EQ(wing->GetOrgRegain(true), 0.04f);
  facts().atBase = false;
  EXPECT_FLOAT_EQ(wing->GetOrgRegain(true), 0.0f);
}

TEST_F(DivisionSupply, AirSamplesOfEachKind) {
  auto* land = SampledInfantry(2.0f, 1.0f, 60.0f);
  // The loss by the weights 2, 3 and 50. At strength 100 (not below 50): 2 x 5 x 40 + 3 x 10 =
  // 430, x 0.001; below 50: 2 x 10 x 160 + 3 x 10 = 3230.
  const SLossWeights weights{2.0f, 3.0f, 50.0f};
  EXPECT_FLOAT_EQ(DivisionLossValue(*land, weights), 0.43f);
  land->strength = 40.0f;
  EXPECT_FLOAT_EQ(DivisionLossValue(*land, weights), 3.23f);
  land->strength = 100.0f;
  // The owner's air marshal block holds the same weights: 0.43, exposed x 1.5 by the defence.
  CAirAiSample* sample = land->GetSample();
  EXPECT_EQ(sample->location, 0);
  EXPECT_EQ(sample->country, 164);
  EXPECT_FLOAT_EQ(sample->totals[5], 2.0f);
  EXPECT_FLOAT_EQ(sample->totals[9], 0.645f * 0.6f);
  EXPECT_FLOAT_EQ(sample->totals[8], 0.645f * 0.4f);
  EXPECT_FLOAT_EQ(sample->totals[13], 1.0f);
  land->strength = 40.0f;
  // 3.23 below 50; damage factor trunc(4) x 0.1.
  sample = land->GetSample();
  EXPECT_FLOAT_EQ(sample->totals[5], 0.8f);
  EXPECT_FLOAT_EQ(sample->totals[9] + sample->totals[8], 3.23f * 1.5f);

  auto* wing = New<CAirDivision>();
  wing->airattack = 4.0f;
  wing->softattack = 1.0f;
  wing->navalattack = 3.0f;
  wing->transportcapability = 6.0f;
  sample = wing->GetSample();
  EXPECT_FLOAT_EQ(sample->totals[0], 4.0f);
  EXPECT_FLOAT_EQ(sample->totals[1], 1.0f);
  EXPECT_FLOAT_EQ(sample->totals[4], 3.0f);
  EXPECT_FLOAT_EQ(sample->totals[6], 0.0f) << "no owner: nothing to lose";
  EXPECT_FLOAT_EQ(sample->totals[11], 6.0f);
  EXPECT_FLOAT_EQ(sample->totals[12], 1.0f);
  EXPECT_FLOAT_EQ(sample->totals[5], 0.0f) << "the record was reset";

  auto* ship = New<CNavalDivision>();
  ship->airattack = 2.0f;
  ship->strength = 5.0f;
  sample = ship->GetSample();
  EXPECT_FLOAT_EQ(sample->totals[5], 2.0f) << "ships deal full damage";
  EXPECT_FLOAT_EQ(sample->totals[14], 1.0f);
}

// Adding each division straight into a sum gives the same totals, bit for bit, as adding the
// samples the divisions make, whatever the order of kinds. Two infantry (0.43 to lose each,
// exposed x 1.5: 0.645) share the land vulnerabilities: hard (0.258 + 0) / 2, soft (0.387 +
// 0.645) / 2. A wing and a ship without owner risk nothing; the ship's defence of -1.5 makes its
// exposure -0.0, which the average turns into +0.0.
TEST_F(DivisionSupply, DivisionsAddIntoASampleAsTheirOwnSamplesWould) {
  auto* first = SampledInfantry(2.0f, 1.0f, 60.0f);
  auto* second = SampledInfantry(1.0f, 1.0f, 100.0f);
  auto* wing = New<CAirDivision>();
  wing->airattack = 4.0f;
  wing->hardattack = 0.5f;
  wing->transportcapability = 6.0f;
  wing->strength = 55.0f;  // damage factor 0.5
  auto* ship = New<CNavalDivision>();
  ship->airattack = 2.0f;
  ship->airdefence = -1.5f;

  const std::vector<std::vector<CDivision*>> orders = {
      {first, wing, second, ship}, {ship, wing, first, second}, {wing, first, ship, second}};
  for (const auto& order : orders) {
    CAirAiSample made;
    CAirAiSample added;
    for (CDivision* division : order) {
      made += *division->GetSample();
      added.AddDivision(*division);
    }
    for (int t = 0; t < CAirAiSample::TOTALS; ++t) {
      EXPECT_EQ(std::bit_cast<uint32_t>(added.totals[t]), std::bit_cast<uint32_t>(made.totals[t]))
          << "total " << t;
    }
    EXPECT_EQ(added.country, made.country);
    EXPECT_FLOAT_EQ(added.totals[CAirAiSample::ANTI_AIR], 5.0f);
    EXPECT_FLOAT_EQ(added.totals[CAirAiSample::AIR_KILL], 2.0f);
    EXPECT_FLOAT_EQ(added.totals[CAirAiSample::HARD_KILL], 0.25f);
    EXPECT_FLOAT_EQ(added.totals[CAirAiSample::TRANSPORT], 6.0f);
    EXPECT_FLOAT_EQ(added.totals[CAirAiSample::HARD_VULNERABILITY], 0.129f);
    EXPECT_FLOAT_EQ(added.totals[CAirAiSample::SOFT_VULNERABILITY], 0.516f);
    EXPECT_FALSE(std::signbit(added.totals[CAirAiSample::NAVAL_VULNERABILITY]));
    EXPECT_EQ(added.totals[CAirAiSample::LAND_COUNT], 2.0f);
    EXPECT_EQ(added.totals[CAirAiSample::AIR_COUNT], 1.0f);
    EXPECT_EQ(added.totals[CAirAiSample::NAVAL_COUNT], 1.0f);
  }
}

// A unit's regain asks each country's answers once for all its divisions: a division of another
// country in the same unit still gets its own country's. A professional army (slider 6: step 2,
// +4 %) makes the maximum 31.2 of 30; country 4's head of state cuts it to 0.9 of that (28.08)
// and its chief of army's doctrine its supplies to 0.85.
TEST_F(DivisionSupply, EachDivisionOfAUnitRegainsByItsOwnCountry) {
  CVXCountry& other = Make(4);
  other.m_Supplies = kPlenty;
  other.m_Oil = kPlenty;
  // The ministers are found by id: a registry for them, for this test only.
  const bool ownRegistry = CVXDynamicObject::_pHashTable == nullptr;
  if (ownRegistry) CIdentity::TotalInit(NOID, 0);
  std::vector<std::unique_ptr<CMinister>> ministers;
  for (const auto& [position, personality] : {std::pair{HeadOfState, 60}, {ChiefOfArmy, 42}}) {
    auto minister = std::make_unique<CMinister>();
    minister->CVXDynamicObject::Create(
        DynamicID(MINISTER_TYPE_ID, static_cast<uint32_t>(1000 + personality)));
    minister->SetPersonality(personality);
    other.m_Ministers[position] = minister->GetID();
    ministers.push_back(std::move(minister));
  }
  for (CVXCountry* c : {owner_, &other})
    c->m_pDomesticPolicy->SetSlider(POLICY_PROFESSIONAL_ARMY, 6);
  CLandDivision* first = Regaining();
  CLandDivision* lent = Regaining();
  lent->SetCountry(&other);
  CLandDivision* last = Regaining();
  for (CLandDivision* d : {first, lent, last}) {
    d->organisation = 40.0f;  // above either maximum: the regain ends at the maximum
    unit_->AddTail(d);
  }
  owner_->m_Supplies = other.m_Supplies = 10.0f;  // enough, and small for exact differences
  const float ownBefore = owner_->m_Supplies, otherBefore = other.m_Supplies;
  unit_->RegainOrganisation();
  EXPECT_FLOAT_EQ(first->organisation, 31.2f);
  EXPECT_FLOAT_EQ(lent->organisation, 28.08f);
  EXPECT_FLOAT_EQ(last->organisation, 31.2f) << "not the lent division's maximum";
  const float ownDrawn = ownBefore - owner_->m_Supplies;
  const float otherDrawn = otherBefore - other.m_Supplies;
  EXPECT_GT(ownDrawn, 0.0f);
  EXPECT_NEAR(otherDrawn, ownDrawn / 2.0f * 0.85f, 1e-6f) << "one division of two, at 0.85";
  unit_->RemoveAll();
  ministers.clear();
  if (ownRegistry) CIdentity::TotalCleanup();
}

// Through one country's hour the regain's country terms found for one unit serve the next while
// no event was processed between them (only an event changes a policy). The professional army
// slider goes from 6 (step 2: a maximum of 31.2 of 30) to 5 (step 1: 30.6) between two units;
// the second unit's division, above either maximum, ends at the maximum its regain used.
TEST_F(DivisionSupply, AnHourPassKeepsTheCountryTermsWhileNoEventIsProcessed) {
  const struct {
    const char* what;
    bool pass;       // the two units' regains are in one hour pass
    bool event;      // an event is processed between them
    bool newPass;    // the pass ends and another begins between them
    float expected;  // the second unit's division after its regain
  } cases[] = {
      {"no pass", false, false, false, 30.6f},
      {"one pass, an event between", true, true, false, 30.6f},
      {"one pass, nothing between", true, false, false, 31.2f},
      {"a new pass", true, false, true, 30.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner_->m_pDomesticPolicy->SetSlider(POLICY_PROFESSIONAL_ARMY, 6);
    FactsUnit second;
    second.facts = facts();
    CLandDivision* first = Regaining();
    CLandDivision* next = Regaining();
    next->SetUnit(&second);
    first->organisation = next->organisation = 40.0f;
    unit_->AddTail(first);
    second.AddTail(next);
    if (c.pass) CVXUnit::BeginHourPass();
    unit_->RegainOrganisation();
    EXPECT_FLOAT_EQ(first->organisation, 31.2f);
    owner_->m_pDomesticPolicy->SetSlider(POLICY_PROFESSIONAL_ARMY, 5);
    if (c.event) ProcessLocalEvent(new CVXIntEvent(_CVXEVT_GAIN_UNIT_EXP_, NOID));
    if (c.newPass) {
      CVXUnit::EndHourPass();
      CVXUnit::BeginHourPass();
    }
    second.RegainOrganisation();
    if (c.pass) CVXUnit::EndHourPass();
    EXPECT_FLOAT_EQ(next->organisation, c.expected);
    unit_->RemoveAll();
    second.RemoveAll();
  }
}
