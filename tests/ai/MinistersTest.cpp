// The ministers' decisions worked by hand: the armament minister's substitutes, unit mix, sliders
// and rounding, the trade minister's needs, the cost of an agreement, a partner's worth, a
// decliner's wait and the scan with nothing to pay with, the researcher's weights, the garrison
// minister's threats, the foreign minister's send gate and the sea lift's loading zones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "../country/CountryFixture.h"
#include "../country/EventRecorder.h"
#include "../map/MapFixture.h"
#include "../script/ScriptTestSupport.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/ArmamentMinister.h"
#include "ai/ForeignMinister.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"
#include "ai/Researcher.h"
#include "ai/TraderMinister.h"
#include "ai/TransportMinister.h"
#include "core/Identity.h"
#include "core/Random.h"
#include "country/CountryEconomy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "politics/TradeDeal.h"
#include "politics/Treaty.h"
#include "session/Scheduler.h"
#include "session/timer.h"

namespace {

class MinistersTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    CIdentity::TotalInit(NOID, 0);
    timer_ = std::make_unique<CVXTimer>(15);
    gpTimer = timer_.get();
    CDate today{};
    today.year = 1936;
    timer_->SetDate(today);
  }
  void TearDown() override {
    gEventScheduler.Erase();
    CountryFixture::TearDown();
    gpTimer = nullptr;
    timer_.reset();
    CIdentity::TotalCleanup();
  }
  CVXAI& Computer(int id) {
    gCountryControl[id] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(id);
    auto* ai = dynamic_cast<CVXAI*>(CVXCountry::Get(id));
    EXPECT_NE(ai, nullptr);
    return *ai;
  }
  // Country 8 weighing group 0, with the team given as its one team: number 77, skill 5.
  CVXAI& Researching(CTechnologyTeam& team) {
    CVXAI& c = Computer(8);
    c.m_pPreferences->m_AreaWeights[0] = 60.0f;
    team.CVXDynamicObject::Create(DynamicID(10, 77));
    team.m_Country = 8;
    team.SetSkill(5.0f);
    c.m_Teams.AddTail(&team);
    return c;
  }
  std::unique_ptr<CVXTimer> timer_;
};

// The technologies a round of the researcher starts projects of, in their order.
std::vector<CVXID> ProjectsStarted(EventRecorder& recorder, CAIResearcher& researcher) {
  std::vector<CVXID> technologies;
  for (const SentEvent& e :
       recorder.RunAndKeep(_CVXEVT_START_PROJECT_, [&] { researcher.MaintainProjects(); }))
    technologies.push_back(e.Id(24));
  return technologies;
}

}  // namespace

TEST_F(MinistersTest, EveryTypeHasTheSubstituteOfTheTable) {
  const struct {
    VLTDivisionType type;
    VLTDivisionType substitute;
  } cases[] = {
      {DIV_INFANTRY, DIV_GARRISON},
      {DIV_HQ, DIV_GARRISON},
      {DIV_CAVALRY, DIV_MOTORIZED},
      {DIV_MECHANIZED, DIV_MOTORIZED},
      {DIV_MOTORIZED, DIV_INFANTRY},
      {DIV_PARATROOPER, DIV_INFANTRY},
      {DIV_MARINE, DIV_INFANTRY},
      {DIV_BERGSJAEGER, DIV_INFANTRY},
      {DIV_INTERCEPTOR, DIV_INFANTRY},
      {DIV_TRANSPORT_PLANE, DIV_INFANTRY},
      {DIV_TRANSPORT, DIV_INFANTRY},
      {DIV_LIGHT_ARMOR, DIV_MECHANIZED},
      {DIV_ARMOR, DIV_LIGHT_ARMOR},
      {DIV_ESCORT, DIV_MULTI_ROLE},
      {DIV_TACTICAL_BOMBER, DIV_MULTI_ROLE},
      {DIV_MULTI_ROLE, DIV_INTERCEPTOR},
      {DIV_STRATEGIC_BOMBER, DIV_TACTICAL_BOMBER},
      {DIV_NAVAL_BOMBER, DIV_TACTICAL_BOMBER},
      {DIV_CAS, DIV_TACTICAL_BOMBER},
      {DIV_FLYING_BOMB, DIV_STRATEGIC_BOMBER},
      {DIV_FLYING_ROCKET, DIV_FLYING_BOMB},
      {DIV_BATTLESHIP, DIV_BATTLECRUISER},
      {DIV_LIGHT_CRUISER, DIV_DESTROYER},
      {DIV_HEAVY_CRUISER, DIV_LIGHT_CRUISER},
      {DIV_BATTLECRUISER, DIV_HEAVY_CRUISER},
      {DIV_DESTROYER, DIV_SUBMARINE},
      {DIV_CARRIER, DIV_TRANSPORT},
      {DIV_SUBMARINE, DIV_TRANSPORT},
      {DIV_GARRISON, DIV_MILITIA},
      {DIV_MILITIA, DIV_MILITIA},
      {DIV_NONE, DIV_MILITIA},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CAIArmamentMinister::GetTransmuteType(c.type), c.substitute) << c.type;
}

TEST_F(MinistersTest, TheMixIsWhatTheCountrysMilitaryBlockSays) {
  CLexer::InitTokens();
  CVXAI& c = Computer(8);
  ASSERT_NE(c.m_pPreferences, nullptr);
  // Infantry 30 -> 20 and armour 10 -> 20 keep the types' total at 100, so nothing is evened.
  MemoryParser parser(
      "military = { relative_build_scheme = no max_batch_peace = 400 max_batch_war = 250 "
      "max_batch_home_front = 90 infantry = 20 armor = 20 artillery = 7 }");
  ASSERT_EQ(c.m_pPreferences->ParseFields(*parser), 0);
  const SBuildMix mix = CAIArmamentMinister::ReadMix(c);
  EXPECT_FALSE(mix.relative);
  EXPECT_EQ(mix.maxBatchPeace, 400);
  EXPECT_EQ(mix.maxBatchWar, 250);
  EXPECT_EQ(mix.maxBatchHomeFront, 90);
  EXPECT_FLOAT_EQ(mix.types[DIV_INFANTRY], 20.0f);
  EXPECT_FLOAT_EQ(mix.types[DIV_ARMOR], 20.0f);
  EXPECT_FLOAT_EQ(mix.types[DIV_MOTORIZED], 10.0f);  // untouched: the default
  EXPECT_FLOAT_EQ(mix.kinds[EXTRA_ARTILLERY], 7.0f);
  EXPECT_FLOAT_EQ(mix.kinds[EXTRA_CAG], 100.0f);
  // The minister takes it when it starts.
  CAIArmamentMinister minister(*c.GetKing());
  minister.Start();
  EXPECT_FALSE(minister.GetMix().relative);
  EXPECT_FLOAT_EQ(minister.GetMix().types[DIV_ARMOR], 20.0f);
}

TEST_F(MinistersTest, WithoutPreferencesTheMixIsTheMilitaryBlocksDefaults) {
  CVXAI& c = Computer(8);
  CVXPreferences* kept = c.m_pPreferences;
  c.m_pPreferences = nullptr;
  const SBuildMix mix = CAIArmamentMinister::ReadMix(c);
  c.m_pPreferences = kept;
  EXPECT_TRUE(mix.relative);
  EXPECT_EQ(mix.maxBatchPeace, 800);
  EXPECT_EQ(mix.maxBatchWar, 500);
  EXPECT_EQ(mix.maxBatchHomeFront, 190);
  const struct {
    VLTDivisionType type;
    float weight;
  } types[] = {{DIV_INFANTRY, 30},     {DIV_CAVALRY, 5},      {DIV_MOTORIZED, 10},
               {DIV_MECHANIZED, 5},    {DIV_ARMOR, 10},       {DIV_ESCORT, 1},
               {DIV_MULTI_ROLE, 7},    {DIV_INTERCEPTOR, 10}, {DIV_TACTICAL_BOMBER, 2},
               {DIV_LIGHT_CRUISER, 2}, {DIV_DESTROYER, 5},    {DIV_SUBMARINE, 5},
               {DIV_TRANSPORT, 8},     {DIV_BATTLESHIP, 0}};
  for (const auto& t : types) EXPECT_FLOAT_EQ(mix.types[t.type], t.weight) << t.type;
  EXPECT_FLOAT_EQ(mix.kinds[EXTRA_ARTILLERY], 15.0f);
  EXPECT_FLOAT_EQ(mix.kinds[EXTRA_CAG], 100.0f);
}

TEST_F(MinistersTest, TheDomainFurthestBelowItsShareIsTheFirstAndLastOfItsTypes) {
  // Land 0.6 of the mix (infantry 50, militia 10), air 0.2 (escorts 5, flying rockets 15), the
  // sea the rest; of 10 divisions 6 are land, 1 air and 3 at sea.
  CVXAI& c = Computer(8);
  for (int t : {DIV_INFANTRY, DIV_MILITIA, DIV_ESCORT, DIV_FLYING_ROCKET, DIV_BATTLESHIP})
    c.m_AllowedDivisions[t] = true;
  c.m_NavalBaseCount = 1;
  c.m_AirBaseCount = 1;
  SBuildMix mix;
  mix.types[DIV_INFANTRY] = 50.0f;
  mix.types[DIV_MILITIA] = 10.0f;
  mix.types[DIV_ESCORT] = 5.0f;
  mix.types[DIV_FLYING_ROCKET] = 15.0f;
  CAIArmamentMinister minister(*c.GetKing());
  minister.SetMix(mix);
  minister.m_DivisionTotal = 10;
  const std::pair<VLTDivisionType, int> have[] = {
      {DIV_INFANTRY, 5}, {DIV_MILITIA, 1}, {DIV_ESCORT, 1}, {DIV_BATTLESHIP, 3}};
  for (const auto& [type, n] : have) minister.m_Have[type] = n;
  const struct {
    const char* what;
    int airBases;
    VLTDivisionType choice;
    std::vector<std::pair<VLTDivisionType, int>> wanted;
  } cases[] = {
      // Land 0.6 of 0.6, air 0.1 of 0.2, sea 0.3 of 0.2: the air. The escorts want 1 and have
      // it, the rockets 2 (1.5 rounded up) and have none; the 1 left of the total goes to the
      // air's first type, the interceptors, which infantry stands for: 5 and 1.
      {"both bases",
       1,
       DIV_FLYING_ROCKET,
       {{DIV_ESCORT, 1}, {DIV_FLYING_ROCKET, 2}, {DIV_INFANTRY, 6}}},
      // The land's target is 0.75 and the sea's 0.25: the land, at 0.8 of its share; the
      // infantry stands for the air types as well and wants 9, of which it has 5.
      {"no air base",
       0,
       DIV_INFANTRY,
       {{DIV_INFANTRY, 9}, {DIV_MILITIA, 1}, {DIV_FLYING_ROCKET, 0}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.m_AirBaseCount = k.airBases;
    EXPECT_EQ(minister.MostNeeded(), k.choice);
    for (const auto& [type, n] : k.wanted) EXPECT_EQ(minister.m_Wanted[type], n) << type;
  }
}

TEST_F(MinistersTest, TheMixGoesToWhatIsAvailableAndNoNavalTypeWithoutANavalBase) {
  CVXAI& c = Computer(8);
  for (int t : {DIV_INFANTRY, DIV_ARMOR, DIV_INTERCEPTOR, DIV_DESTROYER, DIV_TRANSPORT})
    c.m_AllowedDivisions[t] = true;
  CAIArmamentMinister minister(*c.GetKing());
  minister.SetMix(CAIArmamentMinister::ReadMix(c));
  minister.m_DivisionTotal = 10;
  minister.m_Have[DIV_INFANTRY] = 10;
  // Without bases: the infantry wants 11 of the total of 10 (all the shares whose types it
  // stands for, each rounded), the armour 1; both fall short by 1, and the later type wins.
  EXPECT_EQ(minister.MostNeeded(), DIV_ARMOR);
  EXPECT_EQ(minister.m_Wanted[DIV_INFANTRY], 11);
  EXPECT_EQ(minister.m_Wanted[DIV_ARMOR], 1);
  EXPECT_EQ(minister.m_Wanted[DIV_DESTROYER], 0);
  // With a naval base the sea is furthest below its share (0.25 against none): destroyers want
  // 1 and transports 2 (submarines and transports).
  c.m_NavalBaseCount = 1;
  EXPECT_EQ(minister.MostNeeded(), DIV_TRANSPORT);
  EXPECT_EQ(minister.m_Wanted[DIV_DESTROYER], 1);
  EXPECT_EQ(minister.m_Wanted[DIV_TRANSPORT], 2);
}

TEST_F(MinistersTest, APoorCountryAtPeaceGivesMoreToConsumerGoods) {
  const struct {
    int country;
    float raise;
  } cases[] = {{8, 0.05f}, {3, 0.1f}};
  for (const auto& test : cases) {
    CVXAI& c = Computer(test.country);
    c.m_TotalIC = 100;
    c.m_Supplies = 5000.0f;
    c.m_ManPower = 100.0f;
    c.m_Dissent = 0.0f;
    CAIArmamentMinister minister(*c.GetKing());
    c.m_Money = 400.0f;
    const SSliders rich = minister.CalcSliders();
    c.m_Money = 250.0f;
    const SSliders poor = minister.CalcSliders();
    EXPECT_NEAR(poor.consumer - rich.consumer, test.raise, 1e-5f) << test.country;
    EXPECT_NEAR(
        poor.consumer + poor.supplies + poor.production + poor.reinforcement + poor.upgrading, 1.0f,
        1e-5f);
    // Short of manpower, nothing goes to reinforcement.
    c.m_ReinforceICNeed = 20.0f;
    c.m_ManPower = 4.0f;
    EXPECT_EQ(minister.CalcSliders().reinforcement, 0.0f);
  }
}

// Half away from zero, as the library rounds: the halves go outward, just below a half goes
// inward, and beyond 2^23, where every float is whole, the value itself.
TEST_F(MinistersTest, ACountIsRoundedAsTheLibraryRoundsIt) {
  const struct {
    float x;
    int rounded;
  } cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {0.5f, 1},
      {-0.5f, -1},
      {0.49999997f, 0},
      {-0.49999997f, 0},
      {1.5f, 2},
      {2.5f, 3},
      {-2.5f, -3},
      {2.4999998f, 2},
      {12.0f, 12},
      {7.75f, 8},
      {-7.25f, -7},
      {8388607.5f, 8388608},
      {-8388607.5f, -8388608},
      {8388608.0f, 8388608},
      {30000000.0f, 30000000},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.x);
    EXPECT_EQ(CAIArmamentMinister::RoundCount(test.x), test.rounded);
    EXPECT_EQ(CAIArmamentMinister::RoundCount(test.x), static_cast<int>(std::lround(test.x)));
  }
}

TEST_F(MinistersTest, AnAgreementCostsItsInefficiencyAndWhatItGivesOfWhatIsLacking) {
  CVXAI& c = Computer(8);
  CAITraderMinister trader(*c.GetKing());
  trader.m_Need[RESOURCE_OIL] = -10.0f;
  CVXTreaty treaty;
  treaty.m_First = 9;
  treaty.m_Second = 8;
  treaty.m_Amounts[RESOURCE_OIL] = 5.0f;  // the second country gives 5 oil a day
  const struct {
    float efficiency;
    bool first;
    float cost;
    bool gives;
  } cases[] = {
      {1.0f, false, 0.0f, true},  // only surplus given at full efficiency: kept
      {0.4f, false, 6.0f, true},  // 4 × (2.5 − 1), above the threshold 4
      {0.4f, true, 3.0f, false},  // the first country receives: halved and gives nothing
  };
  for (const auto& test : cases) {
    treaty.m_Efficiency = test.efficiency;
    treaty.m_First = test.first ? 8 : 9;
    treaty.m_Second = test.first ? 9 : 8;
    bool gives = false;
    EXPECT_NEAR(trader.CostOfTreaty(treaty, gives), test.cost, 1e-5f);
    EXPECT_EQ(gives, test.gives);
  }
  // A shortfall given away costs what it is worth.
  trader.m_Need[RESOURCE_OIL] = 2.0f;
  treaty.m_Efficiency = 1.0f;
  treaty.m_First = 9;
  treaty.m_Second = 8;
  bool gives = false;
  EXPECT_NEAR(trader.CostOfTreaty(treaty, gives), 2.0f * c.GetResourceValueMod(RESOURCE_OIL),
              1e-4f);
}

TEST_F(MinistersTest, ADeclinerWaitsTenScans) {
  CVXAI& c = Computer(8);
  CAITraderMinister trader(*c.GetKing());
  trader.AddDecliner(9);
  trader.AddDecliner(9);
  ASSERT_EQ(trader.m_CoolDown.GetSize(), 1) << "a country is noted once";
  EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, 0);
}

// A partner is worth what it can sell of a lacking resource, and at most as much again by what
// it would take of a surplus: all of its shortfall, 60 % of the rest. A surplus it has only
// through deals is no shortfall. Every resource is worth 1, the partner close, neutral and fully
// efficient: the score is that worth.
TEST_F(MinistersTest, APartnerScoresWhatItSellsAndUpToAsMuchByWhatItTakes) {
  const struct {
    const char* name;
    float metalMade;  // the partner's metal, none used: 90 % of it to spare
    float oilUsed;    // given away by its deals
    float oilBought;  // brought in by its deals
    float score;
  } cases[] = {
      {"a shortfall of 3 oil", 30.0f, 3.0f, 0.0f, 20.0f + 3.0f + 0.6f * 7.0f},
      {"a surplus of oil it buys", 30.0f, 0.0f, 4.0f, 20.0f + 0.6f * 10.0f},
      {"balanced in oil", 30.0f, 0.0f, 0.0f, 20.0f + 0.6f * 10.0f},
      {"more oil taken than metal sold", 5.0f, 3.0f, 0.0f, 4.5f + 4.5f},
      {"no metal to sell", 0.0f, 3.0f, 0.0f, 0.0f},
  };
  int id = 9;
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CVXAI& partner = Computer(id++);
    partner.Account(ACC_PRODUCED, RESOURCE_METAL) = test.metalMade;
    partner.Account(ACC_TRADE_OUT, RESOURCE_OIL) = test.oilUsed;
    partner.Account(ACC_TRADE_IN, RESOURCE_OIL) = test.oilBought;
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = 20.0f;
    trader.m_Need[RESOURCE_OIL] = -10.0f;
    EXPECT_NEAR(trader.ScorePartner(partner), test.score, 1e-4f);
  }
}

// A partner's balance of a raw material is its daily income less its use, the same as its own
// figures give, and of a surplus what its deals bring it is left out and 90 % of the rest kept.
// Each raw material has its own counters and its own entry of the free production; the oil's
// use is what the units burn in the territory, the others' what their IC needs.
TEST_F(MinistersTest, APartnersBalanceIsItsIncomeLessItsUse) {
  const struct {
    const char* name;
    int resource;
    float made, bought, converted, free;           // bought: by its deals
    float given, needed, unitFuel, territoryFuel;  // given: by its deals; needed: by its IC
    float raw;                                     // income less use
    float balance;
  } cases[] = {
      {"metal short", RESOURCE_METAL, 10, 0, 0, 0, 0, 14, 0, 0, -4, -4},
      {"energy turned into oil", RESOURCE_ENERGY, 10, 0, -6, 0, 0, 1, 0, 0, 3, 2.7f},
      // The 6 oil made of energy count as brought in: nothing is left to spare.
      {"oil made of energy", RESOURCE_OIL, 0, 0, 6, 0, 0, 0, 5, 2, 4, 0},
      {"oil the units burn", RESOURCE_OIL, 3, 0, 0, 0, 0, 0, 6, 4, -1, -1},
      {"oil made and sold", RESOURCE_OIL, 9, 0, 0, 0, 2, 0, 0, 1, 6, 5.4f},
      {"rare materials given free", RESOURCE_RARE_MATERIALS, 0, 0, 0, 2, 3, 0, 0, 0, -1, -1},
      {"metal taken by the free production", RESOURCE_METAL, 1, 0, 0, -2, 0, 0, 0, 0, -1, -1},
      // 4 to spare, all of it bought.
      {"rare materials bought", RESOURCE_RARE_MATERIALS, 0, 5, 0, 0, 0, 1, 0, 0, 4, 0},
      // 6 to spare, 2 of them bought: 90 % of 4.
      {"metal partly bought", RESOURCE_METAL, 6, 2, 0, 0, 0, 2, 0, 0, 6, 3.6f},
  };
  const int freeEntry[] = {CTradeDeal::OIL, CTradeDeal::ENERGY, CTradeDeal::METAL,
                           CTradeDeal::RARE_MATERIALS};
  int id = 20;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CVXAI& partner = Computer(id++);
    const int r = test.resource;
    partner.Account(ACC_PRODUCED, r) = test.made;
    partner.Account(ACC_TRADE_IN, r) = test.bought;
    partner.Account(ACC_CONVERTED, r) = test.converted;
    partner.m_FreeProduction.m_Amounts[freeEntry[r]] = test.free;
    partner.Account(ACC_TRADE_OUT, r) = test.given;
    partner.Account(ACC_IC_NEED, r) = test.needed;
    partner.m_UnitConsumption[UACC_OWN_FUEL] = test.unitFuel;
    partner.m_UnitConsumption[UACC_TERRITORY_FUEL] = test.territoryFuel;
    const float use = r == RESOURCE_OIL ? partner.GetTotalOilNeeded() : partner.GetDailyNeed(r);
    EXPECT_FLOAT_EQ(partner.GetDailyIncome(r) - use, test.raw);
    EXPECT_FLOAT_EQ(CAITraderMinister::PartnerBalance(partner, r), test.balance);
  }
}

// A partner's trade is worth what it sells of the lacking metal and up to as much again by the
// oil it would take; with nothing to sell, what it would take adds nothing unless a resource is
// worth less than nothing. The country lacks 20 metal and has 10 oil to spare.
TEST_F(MinistersTest, ATradeIsWorthNothingWithoutAnythingToBuyUnlessAWorthIsBelowNothing) {
  const struct {
    const char* name;
    float metalMade;  // none used: 90 % of it to spare
    float oilUsed;    // given away by the partner's deals
    float oilWorth;   // the other raw materials are worth 1
    float worth;
  } cases[] = {
      {"all the metal", 30.0f, 0.0f, 1.0f, 20.0f + 0.6f * 10.0f},
      {"some metal", 5.0f, 3.0f, 1.0f, 4.5f + 4.5f},
      {"no metal", 0.0f, 3.0f, 1.0f, 0.0f},
      {"too little metal to count", 0.1f, 3.0f, 1.0f, 0.0f},
      {"no metal, oil worth less than nothing", 0.0f, 3.0f, -1.0f, -(3.0f + 0.6f * 7.0f)},
      {"metal, oil worth less than nothing", 30.0f, 3.0f, -1.0f, 20.0f - (3.0f + 0.6f * 7.0f)},
  };
  CVXAI& c = Computer(8);
  int id = 9;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CVXAI& partner = Computer(id++);
    partner.Account(ACC_PRODUCED, RESOURCE_METAL) = test.metalMade;
    partner.Account(ACC_TRADE_OUT, RESOURCE_OIL) = test.oilUsed;
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = 20.0f;
    trader.m_Need[RESOURCE_OIL] = -10.0f;
    const float mod[] = {test.oilWorth, 1.0f, 1.0f, 1.0f};
    EXPECT_NEAR(trader.TradeWorth(partner, mod), test.worth, 1e-4f);
  }
}

// The partner chosen is the best scoring, the first of equals, whichever partners it passes
// over unread because their trade is worth nothing; never one under embargo, at war or one
// that declined lately. The country lacks 20 metal and has 10 oil to spare, every resource
// worth 1. Each partner makes 30 metal (27 to spare) unless it makes none, and uses the oil
// given; a partner's efficiency below 1 weighs it down.
TEST_F(MinistersTest, ThePartnerChosenIsTheBestScoringWhicheverArePassedOver) {
  const struct {
    const char* name;
    float metalMade[3];  // the partners 9, 10 and 11
    float oilUsed[3];
    float efficiency[3];  // of agreements with them
    int chosen;           // 0: none
    int embargoed = 0;    // 0: none
    int declined = 0;     // lately; 0: none
    int enemy = 0;        // at war with the country; 0: none
  } cases[] = {
      // 20 + 0.6 × 10 = 26 each: the first.
      {"equals", {30, 30, 30}, {0, 0, 0}, {1, 1, 1}, 9},
      // 26, then 20 + 3 + 0.6 × 7 = 27.2.
      {"a later one worth a little more", {30, 30, 30}, {0, 3, 0}, {1, 1, 1}, 10},
      // 26, then one that would take all the oil but sells nothing, then 27.2.
      {"one with nothing to sell between", {30, 0, 30}, {0, 10, 3}, {1, 1, 1}, 11},
      // 26 at (1 + 1 + 0.5) / 3: 21.67; then 26 at (1 + 1 + 0.8) / 3: 24.27; then 26.
      {"rising weights", {30, 30, 30}, {0, 0, 0}, {0.5f, 0.8f, 1}, 11},
      // 30 at 0.83: 25, above the 24.27 of the others.
      {"the most, weighed down", {30, 30, 30}, {10, 0, 0}, {0.5f, 0.8f, 0.8f}, 9},
      {"nobody sells", {0, 0, 0}, {10, 10, 10}, {1, 1, 1}, 0},
      // 26, 27.2, 26 as in the second case.
      {"the best under embargo", {30, 30, 30}, {0, 3, 0}, {1, 1, 1}, 9, 10},
      {"the first under embargo", {30, 30, 30}, {0, 0, 0}, {1, 1, 1}, 10, 9},
      {"the best declined lately", {30, 30, 30}, {0, 3, 0}, {1, 1, 1}, 9, 0, 10},
      {"the best declined, the first under embargo", {30, 30, 30}, {0, 3, 0}, {1, 1, 1}, 11, 9, 10},
      {"the best an enemy", {30, 30, 30}, {0, 3, 0}, {1, 1, 1}, 9, 0, 0, 10},
      {"the first an enemy", {30, 30, 30}, {0, 0, 0}, {1, 1, 1}, 10, 0, 0, 9},
  };
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  c.m_Money = 1000.0f;
  for (int id = 9; id <= 11; ++id) Computer(id);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    for (int i = 0; i < 3; ++i) {
      CVXCountry& partner = *CVXCountry::Get(9 + i);
      partner.Account(ACC_PRODUCED, RESOURCE_METAL) = test.metalMade[i];
      partner.Account(ACC_TRADE_OUT, RESOURCE_OIL) = test.oilUsed[i];
      c.m_TAEffectivity[9 + i] = test.efficiency[i];
    }
    CVXCountryList& embargo = c.m_pPreferences->m_Trade.m_Embargo;
    embargo.RemoveAll();
    if (test.embargoed != 0) embargo.AddTail(test.embargoed);
    if (test.enemy != 0) Relation(8, test.enemy).m_bAtWar = true;
    CAITraderMinister trader(*c.GetKing());
    if (test.declined != 0) trader.AddDecliner(test.declined);
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = 20.0f;
    trader.m_Need[RESOURCE_OIL] = -10.0f;
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
    // Once the embargo is lifted, the wait over and peace made, the next scan weighs that
    // partner again.
    if (test.embargoed != 0 || test.declined != 0 || test.enemy != 0) {
      embargo.RemoveAll();
      if (test.declined != 0) trader.m_CoolDown.Head().Get()->value = 10;
      if (test.enemy != 0) Relation(8, test.enemy).m_bAtWar = false;
      chosen = trader.ChoosePartner();
      EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.oilUsed[1] == 3 ? 10 : 9);
    }
  }
  c.m_pPreferences->m_Trade.m_Embargo.RemoveAll();
}

// A decliner's wait goes on only in a scan where an offer to it is affordable: without money
// it stays where it was; the scan after the tenth lets it go.
TEST_F(MinistersTest, ADeclinersWaitIsCountedOnlyWhenAnOfferIsAffordable) {
  const struct {
    const char* name;
    float money;
    int before;
    int after;  // -1: no longer waiting
  } cases[] = {
      {"no money", -1.0f, 0, 0},
      {"money", 100.0f, 0, 1},
      {"no money on the last scan", -1.0f, 10, 10},
      {"the scan after the tenth", 100.0f, 10, -1},
  };
  CVXAI& c = Computer(8);
  Computer(9);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CAITraderMinister trader(*c.GetKing());
    trader.AddDecliner(9);
    trader.m_CoolDown.Head().Get()->value = test.before;
    c.m_Money = test.money;
    trader.MakeNewDeals();
    if (test.after < 0) {
      EXPECT_TRUE(trader.m_CoolDown.IsEmpty());
    } else {
      ASSERT_EQ(trader.m_CoolDown.GetSize(), 1);
      EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, test.after);
    }
  }
}

namespace {

// A raw material's use, as the partner's own figures give it.
float PlainUse(const CVXCountry& c, int r) {
  return r == RESOURCE_OIL ? c.GetTotalOilNeeded() : c.GetDailyNeed(r);
}

// Every resource worth 1 to the country, money for any offer, and fully efficient agreements
// with 9 and 10.
void TradeOnEvenTerms(CVXCountry& c) {
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  c.m_Money = 1000.0f;
  for (int id = 9; id <= 10; ++id) c.m_TAEffectivity[id] = 1.0f;
}

// The needs of a trade minister lacking 20 metal with 10 oil to spare.
void LackMetalSpareOil(CAITraderMinister& trader) {
  for (float& need : trader.m_Need) need = 0.0f;
  trader.m_Need[RESOURCE_METAL] = 20.0f;
  trader.m_Need[RESOURCE_OIL] = -10.0f;
}

}  // namespace

// Every raw material at once, each with its own counters and its own entry of the free
// production (whose entries run oil, energy, rare materials, metal):
// - oil: 3 made; the units burn 6 of their own and 1 of allies', 4 in the territory: 3 - 4 = -1;
// - energy: 10 made, 6 turned into oil, 1 needed by the IC: 10 - 7 = 3, none bought: 2.7;
// - metal: 6 made, 2 bought, 2 taken by the free production, 2 needed: 8 - 4 = 4; of it 2
//   bought: 90 % of 2, 1.8;
// - rare materials: 2 given free, 3 given by deals: 2 - 3 = -1.
// The balances are the partner's own figures, bit for bit.
TEST_F(MinistersTest, AllFourBalancesAreReadAtOnceEachFromItsOwnCounters) {
  CVXAI& partner = Computer(9);
  partner.Account(ACC_PRODUCED, RESOURCE_OIL) = 3.0f;
  partner.m_UnitConsumption[UACC_OWN_FUEL] = 6.0f;
  partner.m_UnitConsumption[UACC_ALLIED_FUEL] = 1.0f;
  partner.m_UnitConsumption[UACC_TERRITORY_FUEL] = 4.0f;
  partner.Account(ACC_PRODUCED, RESOURCE_ENERGY) = 10.0f;
  partner.Account(ACC_CONVERTED, RESOURCE_ENERGY) = -6.0f;
  partner.Account(ACC_IC_NEED, RESOURCE_ENERGY) = 1.0f;
  partner.Account(ACC_PRODUCED, RESOURCE_METAL) = 6.0f;
  partner.Account(ACC_TRADE_IN, RESOURCE_METAL) = 2.0f;
  partner.m_FreeProduction.m_Amounts[CTradeDeal::METAL] = -2.0f;
  partner.Account(ACC_IC_NEED, RESOURCE_METAL) = 2.0f;
  partner.m_FreeProduction.m_Amounts[CTradeDeal::RARE_MATERIALS] = 2.0f;
  partner.Account(ACC_TRADE_OUT, RESOURCE_RARE_MATERIALS) = 3.0f;
  const float raw[] = {-1.0f, 3.0f, 4.0f, -1.0f};
  const float balance[] = {-1.0f, 2.7f, 1.8f, -1.0f};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const float plain = partner.GetDailyIncome(r) - PlainUse(partner, r);
    EXPECT_EQ(plain, raw[r]);
    // A shortfall is the plain balance itself.
    if (plain < 0.0f) {
      EXPECT_EQ(CAITraderMinister::PartnerBalance(partner, r), plain);
    }
    EXPECT_FLOAT_EQ(CAITraderMinister::PartnerBalance(partner, r), balance[r]);
  }
}

// A partner with nothing at all has balances of +0, as its own figures give, and no surplus.
TEST_F(MinistersTest, APartnerWithNothingBalancesAtZero) {
  CVXAI& partner = Computer(9);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const float plain = partner.GetDailyIncome(r) - PlainUse(partner, r);
    const float balance = CAITraderMinister::PartnerBalance(partner, r);
    EXPECT_EQ(balance, 0.0f);
    EXPECT_EQ(std::signbit(balance), std::signbit(plain));
    EXPECT_FALSE(std::signbit(balance));
  }
}

// A scan passes over a partner with none of the lacking metal to spare, yet counts its wait if
// it declined lately: 9 declined and makes no metal, 10 makes 30 metal (27 to spare). The
// country lacks 20 metal and has 10 oil to spare, every resource worth 1: 10 is chosen each
// time, 9's wait goes 0, 1, ... 10 over ten scans, and the eleventh lets it go.
TEST_F(MinistersTest, APartnerWithNothingToSellStillHasItsWaitCounted) {
  CVXAI& c = Computer(8);
  TradeOnEvenTerms(c);
  Computer(9);
  Computer(10).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  CAITraderMinister trader(*c.GetKing());
  LackMetalSpareOil(trader);
  trader.AddDecliner(9);
  for (int scan = 1; scan <= 10; ++scan) {
    SCOPED_TRACE(scan);
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
    ASSERT_EQ(trader.m_CoolDown.GetSize(), 1);
    EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, scan);
  }
  const CVXCountry* chosen = trader.ChoosePartner();
  EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
  EXPECT_TRUE(trader.m_CoolDown.IsEmpty());
}

// A partner with nothing to sell is passed over whatever comes after it: neither is chosen when
// the later one sells nothing either, and the later one is chosen when it sells.
TEST_F(MinistersTest, APartnerWithNothingToSellIsNeverChosen) {
  const struct {
    const char* name;
    float metalMade[2];  // the partners 9 and 10
    int chosen;          // 0: none
  } cases[] = {
      {"nobody sells", {0, 0}, 0},
      {"the later one sells", {0, 30}, 10},
      {"the first one sells", {30, 0}, 9},
  };
  CVXAI& c = Computer(8);
  TradeOnEvenTerms(c);
  for (int id = 9; id <= 10; ++id) Computer(id);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    for (int i = 0; i < 2; ++i)
      CVXCountry::Get(9 + i)->Account(ACC_PRODUCED, RESOURCE_METAL) = test.metalMade[i];
    CAITraderMinister trader(*c.GetKing());
    LackMetalSpareOil(trader);
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
  }
}

// The oil burnt in a partner's territory makes its shortfall, which the country's spare oil pays
// for, even where the country lacks no oil; what its units and its allies' burn is taken off
// its use again. 9 and 10 make 30 metal (27 to spare) and no oil; the country lacks 20 metal and
// has 10 oil to spare, every resource worth 1. A partner short of no oil takes 60 % of it:
// 20 + 6 = 26, and of equals the first, 9, is chosen. Burning 10 oil in its territory, 10 takes
// all of it: 20 + 10 = 30; burning 4 there, 20 + 4 + 0.6 x 6 = 27.6. Lacking the oil instead of
// the metal, nobody sells any. The scan chooses the partner the plain score puts first.
TEST_F(MinistersTest, TheOilBurntInAPartnersTerritoryIsWeighedWhereNoOilIsLacking) {
  const struct {
    const char* name;
    float own, allied, territory;  // the oil 10's units burn, and in its territory
    bool lackOil;
    float score;  // 10's
    int chosen;   // 0: none
  } cases[] = {
      {"no oil burnt", 0, 0, 0, false, 26.0f, 9},
      {"its units' oil", 10, 0, 0, false, 26.0f, 9},
      {"its allies' oil", 0, 10, 0, false, 26.0f, 9},
      {"oil in its territory", 0, 0, 10, false, 30.0f, 10},
      {"a little of each", 2, 1, 4, false, 27.6f, 10},
      {"the oil lacking", 0, 0, 10, true, 0.0f, 0},
  };
  CVXAI& c = Computer(8);
  TradeOnEvenTerms(c);
  Computer(9).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  CVXAI& burner = Computer(10);
  burner.Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    burner.m_UnitConsumption[UACC_OWN_FUEL] = test.own;
    burner.m_UnitConsumption[UACC_ALLIED_FUEL] = test.allied;
    burner.m_UnitConsumption[UACC_TERRITORY_FUEL] = test.territory;
    CAITraderMinister trader(*c.GetKing());
    LackMetalSpareOil(trader);
    if (test.lackOil) {
      trader.m_Need[RESOURCE_METAL] = -10.0f;
      trader.m_Need[RESOURCE_OIL] = 20.0f;
    }
    EXPECT_NEAR(trader.ScorePartner(burner), test.score, 1e-4f);
    const float first = trader.ScorePartner(*CVXCountry::Get(9));
    const float second = trader.ScorePartner(burner);
    const int best = second > first ? 10 : first > 0.0f ? 9 : 0;
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
    EXPECT_EQ(test.chosen, best);
  }
}

// A player's country asked fewer than 14 days ago ends the scan with nobody chosen, even when it
// has nothing to sell and a later partner sells: 9 is a player's country making no metal, 10
// makes 30 metal. Asked on the day itself nobody is chosen; asked 30 days ago, 10 is.
TEST_F(MinistersTest, APlayersCountryWithNothingToSellStillEndsTheScan) {
  const struct {
    const char* name;
    int month;  // of 1935 or 1936 when the player's country was asked last
    int year;
    int chosen;  // 0: none
  } cases[] = {
      {"asked today", 0, 1936, 0},
      {"asked 30 days ago", 11, 1935, 10},
  };
  CVXAI& c = Computer(8);
  TradeOnEvenTerms(c);
  Make(9);
  Computer(10).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CDate asked{};
    asked.year = static_cast<int16_t>(test.year);
    asked.month = static_cast<int8_t>(test.month);
    c.m_DiplomaticSendDates[9] = asked;
    CAITraderMinister trader(*c.GetKing());
    LackMetalSpareOil(trader);
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
  }
}

namespace {

// A partner making 8 oil, 20 metal averaging 26 and 2 rare materials averaging 5, giving 3
// energy by its deals.
void SellWithTakings(CVXCountry& partner) {
  partner.Account(ACC_PRODUCED, RESOURCE_OIL) = 8.0f;
  partner.Account(ACC_TRADE_OUT, RESOURCE_ENERGY) = 3.0f;
  partner.Account(ACC_PRODUCED, RESOURCE_METAL) = 20.0f;
  partner.m_IncomeHistory[RESOURCE_METAL].AddTail(26.0f);
  partner.Account(ACC_PRODUCED, RESOURCE_RARE_MATERIALS) = 2.0f;
  partner.m_IncomeHistory[RESOURCE_RARE_MATERIALS].AddTail(4.0f);
  partner.m_IncomeHistory[RESOURCE_RARE_MATERIALS].AddTail(6.0f);
}

}  // namespace

// What deals bring a partner is its average income less what it made and what convoys brought:
// - oil: 8 made, no history, so its day's income of 8 is the average: nothing bought, 90 % of
//   8 kept, 7.2;
// - energy: 3 given by deals: a shortfall of 3, kept as it is;
// - metal: 20 made, averaging 26: 6 bought, 90 % of 14 kept, 12.6;
// - rare materials: 2 made, averaging 5: 3 bought, more than the 2 to spare: 0;
// and with an average below what it made, the difference adds to the surplus: 10 oil made,
// averaging 4, 90 % of 16, 14.4.
TEST_F(MinistersTest, APartnersTakingsComeFromItsAverageIncomeLessWhatItMade) {
  CVXAI& partner = Computer(9);
  SellWithTakings(partner);
  const float balance[] = {7.2f, -3.0f, 12.6f, 0.0f};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_FLOAT_EQ(CAITraderMinister::PartnerBalance(partner, r), balance[r]);
  }
  CVXAI& other = Computer(10);
  other.Account(ACC_PRODUCED, RESOURCE_OIL) = 10.0f;
  other.m_IncomeHistory[RESOURCE_OIL].AddTail(4.0f);
  EXPECT_FLOAT_EQ(CAITraderMinister::PartnerBalance(other, RESOURCE_OIL), 14.4f);
}

// The country lacks 10 of every raw material and has nothing to spare, each worth 1: the trade
// is worth what the partner above sells, min(7.2, 10) oil and min(12.6, 10) metal, 17.2; its
// energy shortfall and its rare materials, all bought, add nothing. Lacking only energy and
// rare materials, nothing is bought; lacking only metal, 10.
TEST_F(MinistersTest, OnlyTheLackingRawMaterialsAPartnerHasToSpareAreWeighed) {
  const struct {
    const char* name;
    bool lacking[4];
    float worth;
  } cases[] = {
      {"all four", {true, true, true, true}, 7.2f + 10.0f},
      {"energy and rare materials", {false, true, false, true}, 0.0f},
      {"metal", {false, false, true, false}, 10.0f},
      {"oil and rare materials", {true, false, false, true}, 7.2f},
  };
  CVXAI& c = Computer(8);
  CVXAI& partner = Computer(9);
  SellWithTakings(partner);
  const float mod[] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    for (int r = 0; r < 4; ++r) trader.m_Need[r] = test.lacking[r] ? 10.0f : 0.0f;
    EXPECT_FLOAT_EQ(trader.TradeWorth(partner, mod), test.worth);
  }
}

// A country both under embargo and waiting after declining is passed over before its wait is
// counted: 9 declined and is under embargo, 10 makes 30 metal. The country lacks 20 metal and
// has 10 oil to spare, every resource worth 1: 10 is chosen and 9's wait stays at 0. Lifted,
// the embargo lets the wait go on: 1.
TEST_F(MinistersTest, AWaitingCountryUnderEmbargoIsPassedOverWithoutItsWaitCounted) {
  CVXAI& c = Computer(8);
  TradeOnEvenTerms(c);
  Computer(9).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  Computer(10).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  CVXCountryList& embargo = c.m_pPreferences->m_Trade.m_Embargo;
  embargo.AddTail(9);
  CAITraderMinister trader(*c.GetKing());
  LackMetalSpareOil(trader);
  trader.AddDecliner(9);
  const CVXCountry* chosen = trader.ChoosePartner();
  EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
  ASSERT_EQ(trader.m_CoolDown.GetSize(), 1);
  EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, 0);
  embargo.RemoveAll();
  chosen = trader.ChoosePartner();
  EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
  ASSERT_EQ(trader.m_CoolDown.GetSize(), 1);
  EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, 1);
}

// The partner chosen is the best scoring the country can pay for: with every offer free, 9, 10
// and 11 make 30, 30 and 40 metal, the country lacking 20 and sparing 10 oil, each worth 1, so
// each scores 20 + 0.6 x 10 = 26 and 11 no more; 10 is the best at full efficiency, the others
// at half. Without money nobody is chosen however they score; with none to spare, 10.
TEST_F(MinistersTest, TheBestScoringIsChosenOnlyWhenItsOfferIsAffordable) {
  const struct {
    const char* name;
    float money;
    int chosen;  // 0: none
  } cases[] = {
      {"in debt", -1.0f, 0},
      {"nothing to spare", 0.0f, 10},
      {"money", 100.0f, 10},
  };
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  const float made[] = {30.0f, 30.0f, 40.0f};
  const float efficiency[] = {0.5f, 1.0f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    Computer(9 + i).Account(ACC_PRODUCED, RESOURCE_METAL) = made[i];
    c.m_TAEffectivity[9 + i] = efficiency[i];
  }
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    c.m_Money = test.money;
    CAITraderMinister trader(*c.GetKing());
    LackMetalSpareOil(trader);
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
  }
}

TEST_F(MinistersTest, TheResearchersWeightFallsWithTheYearsAndRisesWithTheLists) {
  CVXAI& c = Computer(8);
  c.m_pPreferences->m_AreaWeights[0] = 60.0f;
  CAIResearcher researcher(*c.GetKing());
  // The technology in its group, where the end-goal path finds it.
  CTechnology::_TechGroups[0] = new CTechnology(0);
  auto* app = new CTechnologyApp(0);
  app->Create(CVXID(17, 1010));
  CTechnology::_TechGroups[0]->m_Technologies.AddTail(app);
  CTechnologyApp& technology = *app;
  const int total[TECH_GROUP_COUNT] = {10};
  const int done[TECH_GROUP_COUNT] = {10};
  const struct {
    int year;
    float weight;
  } years[] = {{1939, 60.0f / 95.0f}, {1938, 60.0f / 22.0f}, {1937, 60.0f / 12.0f}, {1936, 60.0f}};
  for (const auto& y : years) {
    technology.m_Year = y.year;
    EXPECT_FLOAT_EQ(researcher.Score(technology, done, total), y.weight) << y.year;
  }
  c.m_Blueprints.AddTail(technology.GetID());
  c.m_pPreferences->m_Preferred.AddTail(technology.GetID());
  c.m_pPreferences->m_EndGoals.AddTail(technology.GetID());
  researcher.CalculateEndGoalPaths();
  EXPECT_FLOAT_EQ(researcher.Score(technology, done, total), 60.0f * 20.0f);
  // A group with nothing done beats every finite weight; a weight of 0 never wins.
  const int none[TECH_GROUP_COUNT] = {0};
  EXPECT_EQ(researcher.Score(technology, none, total), std::numeric_limits<float>::infinity());
  c.m_pPreferences->m_AreaWeights[0] = 0.0f;
  const float nan = researcher.Score(technology, none, total);
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_FALSE(nan > 0.0f);
  delete CTechnology::_TechGroups[0];
  CTechnology::_TechGroups[0] = nullptr;
}

// A round that found nothing to research is not repeated while nothing it read changed: each
// case first leaves technology 1010 out of reach, then brings it within, and the next round must
// start it.
TEST_F(MinistersTest, TheResearcherStartsWhatBecameAvailableAfterARoundWithoutCandidates) {
  CTechnologyTeam team;
  CVXAI& c = Researching(team);
  ASSERT_TRUE(team.IsAvailable());
  const CVXID wanted(17, 1010), prerequisite(17, 1009), other(17, 1008);
  CTechnologyProject project(&c);
  const auto place = [](CTechnologyApp* app) {
    app->m_Required.AddTail(CVXID(17, 1009));
    CTechnology::_TechGroups[0]->m_Technologies.AddTail(app);
  };
  const auto made = [](uint32_t number) {
    auto* app = new CTechnologyApp(0);
    app->Create(CVXID(17, number));
    return app;
  };
  const struct {
    const char* name;
    std::function<void()> before, change;
  } cases[] = {
      {"its prerequisite is learnt", [] {}, [&] { c.m_KnownTechs.AddTail(prerequisite); }},
      {"another known technology of the same count", [&] { c.m_KnownTechs.AddTail(other); },
       [&] {
         c.m_KnownTechs.Remove(other);
         c.m_KnownTechs.AddTail(prerequisite);
       }},
      {"a known id past two bytes, of its number in the low two, gives way to it",
       [&] { c.m_KnownTechs.AddTail(CVXID(17, 65536 + 1009)); },
       [&] {
         c.m_KnownTechs.Remove(CVXID(17, 65536 + 1009));
         c.m_KnownTechs.AddTail(prerequisite);
       }},
      {"a known id of its number and another type gives way to it",
       [&] { c.m_KnownTechs.AddTail(CVXID(3, 1009)); },
       [&] {
         c.m_KnownTechs.Remove(CVXID(3, 1009));
         c.m_KnownTechs.AddTail(prerequisite);
       }},
      {"the second of two known ids of two types gives way to it",
       [&] {
         c.m_KnownTechs.AddTail(other);
         c.m_KnownTechs.AddTail(CVXID(3, 1009));
       },
       [&] {
         c.m_KnownTechs.Remove(CVXID(3, 1009));
         c.m_KnownTechs.AddTail(prerequisite);
       }},
      {"it is switched on again",
       [&] {
         c.m_KnownTechs.AddTail(prerequisite);
         c.m_DeactivatedTechs.AddTail(wanted);
       },
       [&] { c.m_DeactivatedTechs.Remove(wanted); }},
      {"the preferences no longer ignore it",
       [&] {
         c.m_KnownTechs.AddTail(prerequisite);
         c.m_pPreferences->m_Ignored.AddTail(wanted);
       },
       [&] { c.m_pPreferences->m_Ignored.Remove(wanted); }},
      {"its project ends without it",
       [&] {
         c.m_KnownTechs.AddTail(prerequisite);
         project.SetTechnology(CTechnology::FindApp(wanted));
         c.m_Projects.AddTail(&project);
       },
       [&] { c.m_Projects.Remove(&project); }},
      {"its group gets it",
       [&] {
         c.m_KnownTechs.AddTail(prerequisite);
         delete CTechnology::_TechGroups[0]->m_Technologies.Head().Get();
         CTechnology::_TechGroups[0]->m_Technologies.RemoveAll();
       },
       [&] { place(made(1010)); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CTechnology::_TechGroups[0] = new CTechnology(0);
    place(made(1010));
    c.m_KnownTechs.RemoveAll();
    c.m_DeactivatedTechs.RemoveAll();
    c.m_pPreferences->m_Ignored.RemoveAll();
    c.m_Projects.RemoveAll();
    CAIResearcher researcher(*c.GetKing());
    EventRecorder recorder;
    test.before();
    const auto started = [&] { return ProjectsStarted(recorder, researcher); };
    EXPECT_TRUE(started().empty()) << "out of reach";
    EXPECT_TRUE(started().empty()) << "still out of reach";
    test.change();
    EXPECT_EQ(started(), std::vector<CVXID>{wanted});
    c.m_Projects.RemoveAll();
    delete CTechnology::_TechGroups[0];
    CTechnology::_TechGroups[0] = nullptr;
  }
  c.m_KnownTechs.RemoveAll();
  c.m_Teams.Remove(&team);
  gEventScheduler.Erase();
}

// The end-goal path weighs candidates only: a round without any leaves it as the last round
// with candidates made it, and the next round with candidates makes it anew.
TEST_F(MinistersTest, TheResearchersEndGoalPathIsMadeInARoundWithCandidates) {
  CTechnologyTeam team;
  CVXAI& c = Researching(team);
  ASSERT_TRUE(team.IsAvailable());
  const CVXID wanted(17, 1010), prerequisite(17, 1009), other(17, 1008);
  CTechnology::_TechGroups[0] = new CTechnology(0);
  auto* app = new CTechnologyApp(0);
  app->Create(wanted);
  app->m_Required.AddTail(prerequisite);
  CTechnology::_TechGroups[0]->m_Technologies.AddTail(app);
  c.m_KnownTechs.RemoveAll();
  c.m_DeactivatedTechs.RemoveAll();
  c.m_pPreferences->m_Ignored.RemoveAll();
  c.m_pPreferences->m_EndGoals.RemoveAll();
  c.m_pPreferences->m_EndGoals.AddTail(wanted);
  c.m_Projects.RemoveAll();
  CAIResearcher researcher(*c.GetKing());
  EventRecorder recorder;
  const auto started = [&] { return ProjectsStarted(recorder, researcher); };
  const auto path = [&] {
    std::vector<CVXID> ids;
    for (auto it = researcher.GetEndGoalPath().Head(); !it.IsNone(); it = it.Next())
      ids.push_back(it.Get());
    return ids;
  };
  // The first round has no candidate yet and makes the path: the goal, whose prerequisite is no
  // technology of any group.
  EXPECT_TRUE(started().empty());
  EXPECT_EQ(path(), std::vector<CVXID>{wanted});
  // A new end goal is read by no round without candidates.
  c.m_pPreferences->m_EndGoals.RemoveAll();
  c.m_pPreferences->m_EndGoals.AddTail(other);
  EXPECT_TRUE(started().empty());
  EXPECT_EQ(path(), std::vector<CVXID>{wanted});
  // Learning the prerequisite brings a candidate: the path is made from the end goals of now
  // (one that is no technology gives none) and the candidate is started.
  c.m_KnownTechs.AddTail(prerequisite);
  EXPECT_EQ(started(), std::vector<CVXID>{wanted});
  EXPECT_TRUE(path().empty());
  c.m_Projects.RemoveAll();
  c.m_KnownTechs.RemoveAll();
  c.m_pPreferences->m_EndGoals.RemoveAll();
  c.m_Teams.Remove(&team);
  delete CTechnology::_TechGroups[0];
  CTechnology::_TechGroups[0] = nullptr;
  gEventScheduler.Erase();
}

TEST_F(MinistersTest, AThreatComesFromThePrioritiesAndPlayersBorders) {
  CVXAI& c = Computer(8);
  CVXAI& computer = Computer(9);
  CVXCountry& player = Make(10);
  CAIGarrisonMinister garrison(*c.GetKing());
  EXPECT_EQ(garrison.GetThreatLevel(&c), 0.0f);
  EXPECT_EQ(garrison.GetThreatLevel(nullptr), 0.0f);
  EXPECT_EQ(garrison.GetThreatLevel(&computer), 0.0f) << "two countries at peace in no alliance";
  EXPECT_EQ(garrison.GetThreatLevel(&player), 200.0f) << "a border with a player";
  CVXGarrisonPrefs& g = c.m_pPreferences->m_Garrison;
  g.m_CountryPriorities.AddTail(new VLTCountryValue{9, 150});
  g.m_CountryPriorities.AddTail(new VLTCountryValue{10, -5});
  EXPECT_EQ(garrison.GetThreatLevel(&computer), 150.0f);
  EXPECT_EQ(garrison.GetThreatLevel(&player), -1.0f) << "a negative entry makes it harmless";
}

TEST_F(MinistersTest, TheSendGateWaitsFortyFiveDaysForAPlayerOnly) {
  CVXAI& c = Computer(8);
  Computer(9);
  Make(10);
  CAIForeignMinister minister(*c.GetKing());
  CDate past{};
  past.year = 1935;
  past.month = 11;  // 30 days before the first day of 1936
  c.m_DiplomaticSendDates[9] = past;
  c.m_DiplomaticSendDates[10] = past;
  EXPECT_TRUE(minister.PassesSendGate(9));
  EXPECT_FALSE(minister.PassesSendGate(10));
  EXPECT_FALSE(minister.PassesSendGate(8)) << "never itself";
  CDate later{};
  later.year = 1936;
  later.day = 5;
  c.m_DiplomaticSendDates[9] = later;
  EXPECT_FALSE(minister.PassesSendGate(9)) << "a date still to come";
}

// The government type the rounds keep is the country's own, freshly worked out, after every
// change of a slider.
TEST_F(MinistersTest, TheKeptGovernmentIsTheCountrysOwn) {
  int32_t saved[10][10];
  std::memcpy(saved, CVXDomesticPolicy::_IdeologyMatrix, sizeof saved);
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 10; ++column)
      CVXDomesticPolicy::_IdeologyMatrix[row][column] = (row * 3 + column) % 11;
  for (int id : {8, 9, 10}) Make(id);
  auto agree = [](const char* when) {
    for (int id : {8, 9, 10}) {
      const CVXCountry& country = *CVXCountry::Get(id);
      EXPECT_EQ(CAIForeignMinister::GovernmentOf(id, country), country.GetGovernmentType())
          << when << ", country " << id;
    }
  };
  agree("made");
  for (int democratic : {0, 4, 9})
    for (int left : {0, 5, 9}) {
      CVXCountry::Get(9)->m_pDomesticPolicy->SetSlider(POLICY_DEMOCRATIC, democratic);
      agree("democratic slider set");
      CVXCountry::Get(9)->m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, left);
      agree("left slider set");
    }
  CVXCountry::Get(10)->m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, 7);
  CVXCountry::Get(10)->m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, 7);
  agree("the same value set twice");
  std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, saved, sizeof saved);
}

TEST_F(MinistersTest, SmallSurplusesAndWhatDealsBringInCountAsBalanced) {
  const struct {
    const char* name;
    float produced, traded, used;
    float need;
  } cases[] = {
      {"a surplus of 3.6 after the 0.9", 10.0f, 0.0f, 6.0f, 0.0f},
      {"a surplus of 4.05", 10.0f, 0.0f, 5.5f, -4.05f},
      {"a surplus that trade brings in", 4.0f, 6.0f, 5.5f, 0.0f},
      {"a shortfall of 3 with its margin", 2.0f, 0.0f, 5.0f, 3.3f},
  };
  int id = 8;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CVXAI& c = Computer(id++);
    c.Account(ACC_PRODUCED, RESOURCE_METAL) = test.produced;
    c.Account(ACC_TRADE_IN, RESOURCE_METAL) = test.traded;
    c.Account(ACC_IC_NEED, RESOURCE_METAL) = test.used;
    CAITraderMinister trader(*c.GetKing());
    trader.CalcResourceNeeds();
    EXPECT_NEAR(trader.m_Need[RESOURCE_METAL], test.need, 1e-4f);
    EXPECT_EQ(trader.m_NeedsTrade, test.need > 0.0f);
  }
}

TEST_F(MinistersTest, NoTradeIsWeighedRightAfterATrade) {
  CVXAI& c = Computer(8);
  Computer(9);
  CAIForeignMinister minister(*c.GetKing());
  minister.m_LastAction = DIPLO_TRADE;
  EXPECT_EQ(minister.EvaluateOpenNegotiations(9), -1.0f);
}

TEST_F(MinistersTest, AnAllyIsOfferedTheProvincesItClaimsAndTheTechnologiesItLacks) {
  CVXAI& c = Computer(8);
  CVXAI& ally = Computer(9);
  Computer(10);
  c.m_pDiplomacy->m_Relations[9].m_bAllied = true;
  ally.m_pDiplomacy->m_Relations[8].m_bAllied = true;
  // Ours and theirs by the lists, the order of what we own kept: 42 and 40 are only theirs.
  for (int id : {42, 41, 40, 43}) c.m_OwnedProvinces.AddTail(id);
  for (int id : {41, 43}) c.m_NationalProvinces.AddTail(id);
  for (int id : {40, 42, 43}) ally.m_NationalProvinces.AddTail(id);
  // Ours: 1012 (in the ally's blueprints), 1011, 1010 (the ally knows it), 1013.
  CTechnology::_TechGroups[0] = new CTechnology(0);
  for (uint32_t number : {1010u, 1011u, 1012u, 1013u, 1014u}) {
    auto* app = new CTechnologyApp(0);
    app->Create(CVXID(ID_TECHNOLOGY, number));
    CTechnology::_TechGroups[0]->m_Technologies.AddTail(app);
  }
  for (uint32_t number : {1012u, 1011u, 1010u, 1013u})
    c.m_KnownTechs.AddTail(CVXID(ID_TECHNOLOGY, number));
  for (uint32_t number : {1014u, 1010u}) ally.m_KnownTechs.AddTail(CVXID(ID_TECHNOLOGY, number));
  ally.m_Blueprints.AddTail(CVXID(ID_TECHNOLOGY, 1012));
  CAIForeignMinister minister(*c.GetKing());
  // Two provinces bring 100, more than the draws can take away.
  EXPECT_GT(minister.EvaluateOpenNegotiations(9), 50.0f);
  const int32_t provinces[5] = {42, 40, 0, 0, 0};
  const int32_t technologies[5] = {1011, 1013, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(minister.m_PreparedDeal.m_Ids[0][i], provinces[i]) << i;
    EXPECT_EQ(minister.m_PreparedDeal.m_Ids[2][i], technologies[i]) << i;
  }
  // Neither ally, master nor puppet: turned down after one draw.
  vxagentsrand(77);
  EXPECT_EQ(minister.EvaluateOpenNegotiations(10), -1.0f);
  const int next = vxagentrand();
  vxagentsrand(77);
  vxagentrand();
  EXPECT_EQ(next, vxagentrand());
  delete CTechnology::_TechGroups[0];
  CTechnology::_TechGroups[0] = nullptr;
}

// A war is weighed only on a country the minister may declare war on, and then with the draws
// of its value: one for the first term, one more for a country it would eradicate, none without
// an army. Country 8 is allied to 10 and bound to 11 by a pact; out of season and guaranteeing
// nobody, it plans no war whatever the draws. The same draws as asking and weighing apart.
TEST_F(MinistersTest, AWarIsWeighedOnlyOnACountryItMayDeclareWarOn) {
  CVXAI& c = Computer(8);
  for (int id : {9, 10, 11, 12}) Computer(id);
  c.m_pDiplomacy->m_Relations[10].m_bAllied = true;
  c.m_pDiplomacy->m_Relations[11].m_bNonAggression = true;
  c.m_pPreferences->m_Eradicate.AddTail(new VLTCountryValue{12, 10});
  CAIForeignMinister minister(*c.GetKing());
  const CVXCountry::SWarFacts unarmed = c.GetWarFacts();
  auto* army = new CVXLandUnit(&c);
  AddDivision(*army);
  c.m_Units.AddTail(army);
  const CVXCountry::SWarFacts armed = c.GetWarFacts();
  ASSERT_TRUE(armed.landUnits);
  ASSERT_FALSE(unarmed.landUnits);
  const struct {
    int target;
    const CVXCountry::SWarFacts& facts;
    int draws;
  } cases[] = {
      {8, armed, 0},  {10, armed, 0},  {11, armed, 0},   {9, armed, 1},
      {12, armed, 2}, {9, unarmed, 0}, {12, unarmed, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.target);
    vxsrand(5);
    for (int i = 0; i < test.draws; ++i) vxrand();
    const int expected = vxrand();
    vxsrand(5);
    minister.WeighWarIfDeclarable(test.target, test.facts);
    EXPECT_EQ(vxrand(), expected);
    EXPECT_EQ(minister.m_WarCandidate, 0);
    vxsrand(5);
    if (c.CanDeclareWarIn(test.target, test.facts)) minister.WeighWar(test.target, test.facts);
    EXPECT_EQ(vxrand(), expected) << "apart";
  }
}

// A trade ends at its first checks without a draw right after a trade or at war, and with one
// draw for a country that is neither master, puppet nor ally; the puppet of country 8 is
// weighed on, with two draws, and without provinces or technologies to give it, nothing.
TEST_F(MinistersTest, ATradeEndsAtItsFirstChecksWithTheirDraws) {
  CVXAI& c = Computer(8);
  CVXAI& puppet = Computer(9);
  Computer(10);
  Computer(11);
  puppet.m_pDiplomacy->m_Master = 8;
  c.m_pDiplomacy->m_Relations[11].m_bAtWar = true;
  CAIForeignMinister minister(*c.GetKing());
  const struct {
    int target;
    bool justTraded;
    int draws;
  } cases[] = {
      {10, true, 0}, {11, false, 0}, {10, false, 1}, {9, false, 2}, {9, true, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.target);
    minister.m_LastAction = test.justTraded ? DIPLO_TRADE : DIPLO_INFLUENCE;
    vxagentsrand(5);
    for (int i = 0; i < test.draws; ++i) vxagentrand();
    const int expected = vxagentrand();
    vxagentsrand(5);
    EXPECT_EQ(minister.EvaluateOpenNegotiations(test.target), -1.0f);
    EXPECT_EQ(vxagentrand(), expected);
  }
}

namespace {

// The wait of the decliner, -1 when it waits no longer.
int WaitOf(const CAITraderMinister& trader, int country) {
  for (auto it = trader.m_CoolDown.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country == country) return it.Get()->value;
  return -1;
}

// The first day of the month of the year.
CDate MonthOf(int month, int year) {
  CDate date{};
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<int8_t>(month);
  return date;
}

}  // namespace

// Country 8 lacks 20 metal; partner 9 makes 100 of every raw material, 90 each to spare after
// the 10 % it keeps. Every resource is worth 1 unless the case says otherwise.
// - supplies short (-5) or none over (0): nothing pays, so each lacking raw material takes all
//   that is left to pay, nothing, and asks for nothing;
// - 10 supplies over pay 0.6 × 10 = 6: 6 metal asked, paid with the 10 supplies worth 6 at 60 %;
// - 10 oil to spare pays 0 + 0.6 × 10 = 6 (the partner lacks no oil): 6 metal asked, paid with
//   10 oil worth 6 at 60 %;
// - nothing lacking asks for nothing;
// - metal worth nothing: nothing to pay with, but a worth of nothing is not trusted to ask for
//   nothing (0 / 0 asks for nothing here);
// - supplies worth nothing pay 0.6 × 10 × 0 = 0;
// - supplies without bound worth nothing pay no number, which is not trusted either: the 20
//   metal is asked, and nothing pays for it (no number again);
// - supplies of no number pay nothing, as a surplus below nothing does.
TEST_F(MinistersTest, WithNothingToPayWithNoAgreementIsBuilt) {
  constexpr float kNoBound = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    float metalNeed;
    float oilNeed;
    float spare;
    float metalWorth;
    float suppliesWorth;
    bool nothing;  // to pay with
    bool built;
    float metalAsked = 0.0f;  // of the agreement built
    float oilPaid = 0.0f;
    float suppliesPaid = 0.0f;
  } cases[] = {
      {"supplies short", 20, 0, -5, 1, 1, true, false},
      {"no supplies over", 20, 0, 0, 1, 1, true, false},
      {"supplies over", 20, 0, 10, 1, 1, false, true, -6, 0, 10},
      {"oil to spare", 20, -10, -5, 1, 1, false, true, -6, 10, 0},
      {"nothing lacking", 0, 0, -5, 1, 1, true, false},
      {"metal worth nothing", 20, 0, -5, 0, 1, false, false},
      {"supplies worth nothing", 20, 0, 10, 1, 0, true, false},
      {"supplies without bound worth nothing", 20, 0, kNoBound, 1, 0, false, false},
      {"supplies of no number", 20, 0, std::nanf(""), 1, 1, true, false},
  };
  CVXAI& c = Computer(8);
  CVXAI& partner = Computer(9);
  for (int r = 0; r < 4; ++r) partner.Account(ACC_PRODUCED, r) = 100.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    float* worths = c.m_pPreferences->m_Trade.m_ResourceValues;
    for (int r = 0; r < RESOURCE_COUNT; ++r) worths[r] = 1.0f;
    worths[RESOURCE_METAL] = test.metalWorth;
    worths[RESOURCE_SUPPLIES] = test.suppliesWorth;
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = test.metalNeed;
    trader.m_Need[RESOURCE_OIL] = test.oilNeed;
    EXPECT_EQ(trader.NothingToPayWith(test.spare), test.nothing);
    CTradeDeal deal;
    EXPECT_EQ(trader.BuildDeal(partner, deal, test.spare), test.built);
    if (test.built) {
      EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_METAL), test.metalAsked);
      EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_OIL), test.oilPaid);
      EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_SUPPLIES), test.suppliesPaid);
    }
  }
}

// Without IC the country spares no supplies: 0 × whatever the rest, and 0.6 × 0 pays nothing.
// Partners 9 and 11 declined lately, 10 is a player's country, 11 makes 30 metal to sell. With
// nothing to pay with, the new deals count 9's wait, then stop at 10 when it was asked today,
// as the weighing scan stops there before 11; asked 30 days ago, 11's wait is counted too. No
// wait is counted without money for an offer.
TEST_F(MinistersTest, TheWaitsAreCountedAsTheWeighingScanCountsThem) {
  const struct {
    const char* name;
    int askedMonth;  // of 1935 or 1936, when the player's country was asked last
    int askedYear;
    float money;
    int wait9, wait11;
  } cases[] = {
      {"asked today", 0, 1936, 1000, 1, 0},
      {"asked 30 days ago", 11, 1935, 1000, 1, 1},
      {"no money", 11, 1935, -1, 0, 0},
  };
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  for (int id = 9; id <= 11; ++id) c.m_TAEffectivity[id] = 1.0f;
  Computer(9);
  Make(10);
  Computer(11).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    c.m_DiplomaticSendDates[10] = MonthOf(test.askedMonth, test.askedYear);
    c.m_Money = test.money;
    CAITraderMinister dealer(*c.GetKing());
    CAITraderMinister weigher(*c.GetKing());
    for (CAITraderMinister* trader : {&dealer, &weigher}) {
      for (float& need : trader->m_Need) need = 0.0f;
      trader->m_Need[RESOURCE_METAL] = 20.0f;
      trader->AddDecliner(9);
      trader->AddDecliner(11);
    }
    ASSERT_TRUE(dealer.NothingToPayWith(dealer.SpareSupplies()));
    dealer.MakeNewDeals();
    weigher.ChoosePartner();
    EXPECT_EQ(WaitOf(dealer, 9), test.wait9);
    EXPECT_EQ(WaitOf(dealer, 11), test.wait11);
    EXPECT_EQ(WaitOf(weigher, 9), test.wait9);
    EXPECT_EQ(WaitOf(weigher, 11), test.wait11);
  }
}

// A scan that weighs nobody lets a decliner go after its tenth wait, as the weighing scan does.
TEST_F(MinistersTest, AScanWeighingNobodyLetsADeclinerGoAfterItsTenthWait) {
  CVXAI& c = Computer(8);
  c.m_Money = 1000.0f;
  Computer(9);
  CAITraderMinister trader(*c.GetKing());
  trader.AddDecliner(9);
  for (int scan = 1; scan <= 10; ++scan) {
    trader.CountWaits();
    EXPECT_EQ(WaitOf(trader, 9), scan);
  }
  trader.CountWaits();
  EXPECT_TRUE(trader.m_CoolDown.IsEmpty());
}
