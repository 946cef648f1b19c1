// Tests of the country's economy on the map tests' small world: the daily income and use of
// resources, supplies, fuel, money and manpower, trade and puppets, total IC and transport
// capacity, the serial production times, the modifiers and the clock's day.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../map/MapFixture.h"
#include "../script/ScriptTestSupport.h"
#include "country/CountryEconomy.h"
#include "country/CountryInstall.h"
#include "country/NationalProvinces.h"
#include "history/Command.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/MinisterReplacement.h"
#include "politics/Technology.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"

namespace {

using namespace fx;

// The texts the tests read, entered once; a hostile one among them.
void AddTexts() {
  static bool added = false;
  if (added) return;
  added = true;
  const char* const texts[][2] = {
      {"RES_DRO", "%s%s%n"},  // placeholders that do not fit a number: shown as they stand
      {"RES_DRO_TRADE_IN", "Trade in %.1f"},
      {"RES_OFFMAP", "Off the map %.1f"},
      {"DAILY_DISSENT", "Dissent %.2f a day"},
      {"ROL_IC_DISSENT", "Dissent %.1f (%.0f%%)"},
      {"ROL_IC_RESOURCE", "Resources %.1f (%.0f%%)"},
      {"ROL_TC_OCCUPIED", "Occupied %.1f"},
  };
  for (const auto& text : texts) {
    char* copy = new char[std::strlen(text[1]) + 1];
    std::strcpy(copy, text[1]);
    TextStrings.Add(text[0], copy);
  }
}

class EconomyTest : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    AddTexts();
    savedLinks_ = gWorldLinks;
    std::memcpy(savedVars_, gGlobal.m_EconomyVars, sizeof savedVars_);
    std::memcpy(savedMods_, CDifficulty::Mods, sizeof savedMods_);
    std::memset(CDifficulty::Mods, 0, sizeof CDifficulty::Mods);
    for (float& v : gGlobal.m_EconomyVars) v = 1.0f;
    gGlobal.m_EconomyVars[6] = 0.5f;   // an owned province not national
    gGlobal.m_EconomyVars[7] = 0.25f;  // an occupied province
    gGlobal.m_EconomyVars[17] = 0.1f;
    gGlobal.m_EconomyVars[18] = 0.05f;
    gGlobal.m_EconomyVars[19] = 0.5f;
    CVXRules::_ProductionOn = true;
    CVXRules::_TechnologyOn = true;
    for (int id : {1, 2}) {
      CVXCountry& c = *C(id);
      // The economy is worked here without the domestic policy's factors.
      delete c.m_pDomesticPolicy;
      c.m_pDomesticPolicy = nullptr;
      gCountryControl[id] = CONTROL_COMPUTER;
      c.m_Oil = c.m_Energy = c.m_Metal = c.m_RareMaterials = c.m_Supplies = 100.0f;
      c.m_Money = 50.0f;
      c.m_ManPower = 100.0f;
    }
    One().m_Capital = One().m_ActingCapital = A1;
    Two().m_Capital = Two().m_ActingCapital = B3;
    // Holding a province enters it in the owner's and controller's lists.
    One().m_NationalProvinces.AddTail(A1);
    One().m_NationalProvinces.AddTail(A2);
    P(A1).SetOutput(CProvince::OUT_ENERGY, 10.0f, 10.0f);
    P(A1).SetOutput(CProvince::OUT_METAL, 5.0f, 5.0f);
    P(A2).SetOutput(CProvince::OUT_OIL, 2.0f, 2.0f);
    P(A2).SetOutput(CProvince::OUT_RARE, 1.0f, 1.0f);
    P(ISLAND).SetOutput(CProvince::OUT_ENERGY, 4.0f, 4.0f);
    CVXOwnerArea::InitAllOwnerAreas();
  }
  void TearDown() override {
    gWorldLinks = savedLinks_;
    std::memcpy(gGlobal.m_EconomyVars, savedVars_, sizeof savedVars_);
    std::memcpy(CDifficulty::Mods, savedMods_, sizeof savedMods_);
    CVXRules::_ProductionOn = true;
    gpSettings = nullptr;
    for (auto& control : gCountryControl) control = CONTROL_COMPUTER;
    MapWorld::TearDown();
  }
  static CVXCountry& One() { return *C(1); }
  static CVXCountry& Two() { return *C(2); }
  static void GiveManpower(int province, float amount) {
    CVXProvinceIncomeEvent event(_CVXEVT_CHANGE_MANPOWER_PROVINCE_,
                                 CVXID(ID_PROVINCE, static_cast<uint32_t>(province)));
    event.GetBlock()->change = amount;
    P(province).Update(&event);
  }

  CWorldLinks savedLinks_;
  float savedVars_[ECONOMY_VAR_COUNT];
  int16_t savedMods_[DIFF_GROUP_COUNT][DIFF_CATEGORY_COUNT][DIFF_LEVEL_COUNT];
};

// ---- The provinces' raw materials ----

struct ProducedCase {
  const char* name;
  float industrial;
  float peacetime;
  bool atWar;
  int16_t difficulty;  // the computer's resource modifier in percent
  bool human;
  // A1's energy and metal, A2's oil and rare materials, the island's energy (not national).
  float expected[5];
};

TEST_F(EconomyTest, TheFourRawMaterialsAtOnceAreWhatEachGetterGives) {
  // A1: 10 energy, 5 metal; A2: 2 oil, 1 rare material; the island: 4 energy, held by its
  // owner but not national (a computer's three quarters, a human's half).
  const ProducedCase cases[] = {
      {"plain peace", 1.0f, 1.0f, false, 0, false, {10.0f, 5.0f, 2.0f, 1.0f, 3.0f}},
      {"industry and peacetime", 2.0f, 0.75f, false, 0, false, {15.0f, 7.5f, 3.0f, 1.5f, 4.5f}},
      {"at war the peacetime term is left out",
       2.0f,
       0.75f,
       true,
       0,
       false,
       {20.0f, 10.0f, 4.0f, 2.0f, 6.0f}},
      {"the computer's difficulty", 1.0f, 1.0f, false, 20, false, {12.0f, 6.0f, 2.4f, 1.2f, 3.6f}},
      {"a human owner", 1.0f, 1.0f, false, 20, true, {10.0f, 5.0f, 2.0f, 1.0f, 2.0f}},
  };
  P(EMPTY).SetOutput(CProvince::OUT_OIL, 3.0f, 3.0f);
  CVXCountry& c = One();
  for (const ProducedCase& t : cases) {
    c.m_IndustrialModifier = t.industrial;
    c.m_PeacetimeICMod = t.peacetime;
    c.m_pDiplomacy->m_bAtWar = t.atWar;
    CDifficulty::Mods[1][DIFF_RESOURCES][2] = t.difficulty;
    gCountryControl[1] = t.human ? CONTROL_LOCAL : CONTROL_COMPUTER;
    const CProvince::SProducedResources a1 = P(A1).GetProducedResources();
    const CProvince::SProducedResources a2 = P(A2).GetProducedResources();
    const CProvince::SProducedResources island = P(ISLAND).GetProducedResources();
    EXPECT_FLOAT_EQ(a1.energy, t.expected[0]) << t.name;
    EXPECT_FLOAT_EQ(a1.metal, t.expected[1]) << t.name;
    EXPECT_FLOAT_EQ(a2.oil, t.expected[2]) << t.name;
    EXPECT_FLOAT_EQ(a2.rare, t.expected[3]) << t.name;
    EXPECT_FLOAT_EQ(island.energy, t.expected[4]) << t.name;
    // Bit for bit what the four getters give, province by province.
    for (int id : {A1, A2, ISLAND, B3, EMPTY}) {
      const CProvince::SProducedResources all = P(id).GetProducedResources();
      EXPECT_EQ(all.oil, P(id).GetProducedOil()) << t.name << " " << id;
      EXPECT_EQ(all.metal, P(id).GetProducedMetal()) << t.name << " " << id;
      EXPECT_EQ(all.energy, P(id).GetProducedEnergy()) << t.name << " " << id;
      EXPECT_EQ(all.rare, P(id).GetProducedRareMaterials()) << t.name << " " << id;
      // The same with one country's terms asked once: B3 is the other country's, which asks
      // its own.
      const CProvince::SProducedResources kept =
          P(id).GetProducedResources(CProvince::ControllerTerms(c));
      EXPECT_EQ(kept.oil, all.oil) << t.name << " " << id;
      EXPECT_EQ(kept.metal, all.metal) << t.name << " " << id;
      EXPECT_EQ(kept.energy, all.energy) << t.name << " " << id;
      EXPECT_EQ(kept.rare, all.rare) << t.name << " " << id;
      // And with the country's national provinces read once as a set: A1 and A2 are national,
      // the island is not.
      CProvince::SControllerTerms withSet = CProvince::ControllerTerms(c);
      const CNationalProvinces national(c.m_NationalProvinces);
      withSet.national = &national;
      const CProvince::SProducedResources fromSet = P(id).GetProducedResources(withSet);
      EXPECT_EQ(fromSet.oil, all.oil) << t.name << " " << id;
      EXPECT_EQ(fromSet.metal, all.metal) << t.name << " " << id;
      EXPECT_EQ(fromSet.energy, all.energy) << t.name << " " << id;
      EXPECT_EQ(fromSet.rare, all.rare) << t.name << " " << id;
      // And with the set's answer asked by the slot, as the day's income walk asks it.
      const CProvince::SProducedResources bySlot =
          P(id).GetProducedResources(withSet, national.IsNationalSlot(id));
      EXPECT_EQ(bySlot.oil, all.oil) << t.name << " " << id;
      EXPECT_EQ(bySlot.metal, all.metal) << t.name << " " << id;
      EXPECT_EQ(bySlot.energy, all.energy) << t.name << " " << id;
      EXPECT_EQ(bySlot.rare, all.rare) << t.name << " " << id;
    }
  }
  // A province nobody controls produces nothing.
  const CProvince::SProducedResources empty = P(EMPTY).GetProducedResources();
  EXPECT_EQ(empty.oil, 0.0f);
  EXPECT_EQ(empty.energy, 0.0f);
  c.m_pDiplomacy->m_bAtWar = false;
}

// A country's national provinces read once as a set answer as its list does, whatever the list
// holds.
TEST_F(EconomyTest, TheNationalProvincesAsASetAnswerAsTheirList) {
  CVXCountry& c = One();
  struct Case {
    const char* what;
    std::vector<int> list;
    std::vector<int> national;  // of A1, A2, ISLAND, B3, EMPTY
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"one", {A2}, {A2}},
      {"two and another country's", {A1, B3, A2}, {A1, A2, B3}},
      {"twice, and ids off the map", {ISLAND, -1, ISLAND, MAP_PROVINCE_SLOTS}, {ISLAND}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    c.m_NationalProvinces.RemoveAll();
    for (int id : test.list) c.m_NationalProvinces.AddTail(id);
    const CNationalProvinces set(c.m_NationalProvinces);
    for (int id : {A1, A2, ISLAND, B3, EMPTY}) {
      const bool expected =
          std::find(test.national.begin(), test.national.end(), id) != test.national.end();
      EXPECT_EQ(set.IsNational(P(id), c), expected) << id;
      EXPECT_EQ(set.IsNationalSlot(id), expected) << id;
      EXPECT_EQ(P(id).IsNational(c), expected) << id;
    }
  }
}

// ---- The daily economy ----

struct DayCase {
  const char* name;
  std::function<void(CVXCountry&)> setup;
  // Expected change of oil, energy, metal, rare materials, money, supplies and manpower.
  float delta[7];
};

TEST_F(EconomyTest, DailyIncomeByCase) {
  // IC 20: supplies take 0.4 (8 IC: 16 energy, 8 metal, 4 rare materials, 8 supplies); consumer
  // goods 0.4 make 8 money. The capital's area brings 10 energy, 5 metal, 2 oil, 1 rare material;
  // the island is cut off and keeps its 4 energy.
  const float energyIn = P(A1).GetProducedEnergy();
  const float metalIn = P(A1).GetProducedMetal();
  const float oilIn = P(A2).GetProducedOil();
  const float rareIn = P(A2).GetProducedRareMaterials();
  const DayCase cases[] = {
      {"plain day", [](CVXCountry&) {}, {oilIn, energyIn - 16, metalIn - 8, rareIn - 4, 8, 8, 0}},
      {"off-map goods and manpower",
       [](CVXCountry& c) {
         c.m_FreeProduction.m_Amounts[CTradeDeal::OIL] = 3;
         c.m_FreeProduction.m_Amounts[CTradeDeal::MONEY] = -10;
         c.m_FreeProduction.m_Amounts[CTradeDeal::MANPOWER] = 2;
       },
       {oilIn + 3, energyIn - 16, metalIn - 8, rareIn - 4, -2, 8, 2}},
      {"no production rule",
       [](CVXCountry&) { CVXRules::_ProductionOn = false; },
       {0, 0, 0, 0, 0, 0, 0}},
      {"without raw materials the supplies still come of the whole share",
       [](CVXCountry& c) { c.m_Energy = c.m_Metal = c.m_RareMaterials = 0; },
       {oilIn, energyIn, metalIn, rareIn, 8, 8, 0}},
      {"half the raw materials are used up, the whole share is made",
       [](CVXCountry& c) { c.m_Energy = 8; },
       {oilIn, energyIn - 8, metalIn - 4, rareIn - 2, 8, 8, 0}},
  };
  for (const DayCase& test : cases) {
    SCOPED_TRACE(test.name);
    TearDown();
    SetUp();
    CVXCountry& c = One();
    c.m_TotalIC = 20;
    test.setup(c);
    const float before[7] = {c.m_Oil,   c.m_Energy,   c.m_Metal,   c.m_RareMaterials,
                             c.m_Money, c.m_Supplies, c.m_ManPower};
    c.IncomeProcess();
    const float after[7] = {c.m_Oil,   c.m_Energy,   c.m_Metal,   c.m_RareMaterials,
                            c.m_Money, c.m_Supplies, c.m_ManPower};
    for (int i = 0; i < 7; ++i) {
      EXPECT_NEAR(after[i] - before[i], test.delta[i], 1e-3f) << "stock " << i;
      EXPECT_GE(after[i], i == 4 ? -1e9f : 0.0f);
    }
  }
}

TEST_F(EconomyTest, ManpowerByDifficultyLevelAndItsCap) {
  GiveManpower(A1, 100);
  GiveManpower(ISLAND, 40);  // owned and controlled, not national
  CSettings settings;
  gpSettings = &settings;
  // The human player's manpower bonus: +20, +10, 0, -10, -20 percent from very easy to very hard.
  for (int level = 0; level < 5; ++level)
    CDifficulty::Mods[0][DIFF_MANPOWER][level] = (2 - level) * 10;
  gCountryControl[1] = CONTROL_LOCAL;
  One().m_RelativeManpower = 1.0f;
  // 100 × 0.1 national + 40 × 0.05 not national (another area but the same continent: not remote).
  const float base = static_cast<float>(P(A1).GetManpower()) * 0.1f +
                     static_cast<float>(P(ISLAND).GetManpower()) * 0.05f;
  ASSERT_GT(base, 0.0f);
  for (int level = 0; level < 5; ++level) {
    settings.Record().difficulty = level;
    EXPECT_NEAR(One().CalcDailyManpower(), base * (1.0f + (2 - level) * 0.1f), 1e-4f) << level;
  }
  // A computer country has no such bonus.
  gCountryControl[1] = CONTROL_COMPUTER;
  EXPECT_NEAR(One().CalcDailyManpower(), base, 1e-4f);
  One().m_ManPower = 9990.0f;
  One().IncomeProcess();
  EXPECT_EQ(One().m_ManPower, 9999.0f);
}

// A province outside the home area on another continent than the capital's gives half its
// manpower's share (the remote share 0.5); one in the home area gives all of it whatever its
// continent. A1 and A2 are national (0.1) and in the home area, the island not (0.05).
TEST_F(EconomyTest, OnlyAProvinceOutsideTheHomeAreaAndOnAnotherContinentIsRemote) {
  GiveManpower(A1, 100);
  GiveManpower(A2, 60);
  GiveManpower(ISLAND, 40);
  gCountryControl[1] = CONTROL_COMPUTER;
  CVXCountry& c = One();
  c.m_RelativeManpower = 1.0f;
  const float home = static_cast<float>(P(A1).GetManpower()) * 0.1f +
                     static_cast<float>(P(A2).GetManpower()) * 0.1f;
  const float island = static_cast<float>(P(ISLAND).GetManpower()) * 0.05f;
  ASSERT_GT(P(A2).GetManpower(), 0);
  ASSERT_GT(island, 0.0f);
  const auto continent = [](int province, int value) {
    CProvince& p = P(province);
    p.SetGeography(p.GetArea(), p.GetRegion(), value, p.GetClimate());
  };
  const int same = P(A1).GetContinent(), other = same + 1;
  const struct {
    int a2, island;
    float expected;
  } cases[] = {
      {same, same, home + island},
      {same, other, home + island * 0.5f},
      {other, same, home + island},
      {other, other, home + island * 0.5f},
  };
  for (const auto& k : cases) {
    continent(A2, k.a2);
    continent(ISLAND, k.island);
    EXPECT_FLOAT_EQ(c.CalcDailyManpower(), k.expected) << k.a2 << " " << k.island;
  }
  continent(A2, same);
  continent(ISLAND, same);
}

// The day adds its manpower, summed in the same walk over the controlled provinces that moves
// their output; at war only the home area counts.
TEST_F(EconomyTest, TheDaysManpowerIsAddedWhileTheOutputIsMoved) {
  GiveManpower(A1, 100);
  GiveManpower(ISLAND, 40);  // owned and controlled, not national, in another area
  gCountryControl[1] = CONTROL_COMPUTER;
  CVXCountry& c = One();
  c.m_RelativeManpower = 1.0f;
  const float home = static_cast<float>(P(A1).GetManpower()) * 0.1f;
  const float island = static_cast<float>(P(ISLAND).GetManpower()) * 0.05f;
  ASSERT_GT(home, 0.0f);
  ASSERT_GT(island, 0.0f);
  c.m_ManPower = 100.0f;
  c.IncomeProcess();
  EXPECT_NEAR(c.m_ManPower, 100.0f + home + island, 1e-4f);
  EXPECT_GT(c.Account(ACC_PRODUCED, RESOURCE_OIL), 0.0f) << "the output moved in the same walk";
  c.m_pDiplomacy->m_bAtWar = true;
  c.m_ManPower = 100.0f;
  c.IncomeProcess();
  EXPECT_NEAR(c.m_ManPower, 100.0f + home, 1e-4f);
  c.m_pDiplomacy->m_bAtWar = false;
}

TEST_F(EconomyTest, TradeAndConvoysEnterTheDailyFigures) {
  CVXCountry& c = One();
  c.m_TotalIC = 20;
  c.Account(ACC_TRADE_IN, RESOURCE_OIL) = 5;
  c.Account(ACC_TRADE_OUT, RESOURCE_METAL) = 4;
  c.Account(ACC_CONVOY_IN, RESOURCE_OIL) = 1;
  c.IncomeProcess();
  c.TickResources(8);
  EXPECT_NEAR(c.GetDailyIncome(RESOURCE_OIL), P(A2).GetProducedOil() + 6, 1e-4f);
  EXPECT_NEAR(c.GetDailyExpense(RESOURCE_METAL), 4 + 8 + 8, 1e-4f) << "trade out and two uses";
  c.CalculateTotalIC();
  EXPECT_NEAR(c.GetDailyNeed(RESOURCE_METAL), 4 + static_cast<float>(c.m_TotalIC), 1e-4f);
  // Yesterday's income enters the history at the next day; thirty days are kept.
  for (int day = 0; day < 40; ++day) c.IncomeProcess();
  EXPECT_EQ(c.m_IncomeHistory[RESOURCE_OIL].GetSize(), 30);
  EXPECT_NEAR(c.GetAverageDailyIncome(RESOURCE_OIL), c.GetDailyIncome(RESOURCE_OIL), 1e-3f);
  EXPECT_EQ(c.GetDailyIncome(99), 0.0f);
}

// The mean income is kept between days: each day's step must make it follow the history.
TEST_F(EconomyTest, TheMeanIncomeFollowsEachDaysHistory) {
  CVXCountry& c = One();
  CIncomeHistory& oil = c.m_IncomeHistory[RESOURCE_OIL];
  for (auto& history : c.m_IncomeHistory) history.RemoveAll();
  // Without a history the mean is the day's income.
  c.Account(ACC_TRADE_IN, RESOURCE_OIL) = 4;
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), c.GetDailyIncome(RESOURCE_OIL));
  for (const float amount : {2.0f, 4.0f, 6.0f}) oil.AddTail(amount);
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), 4.0f);
  // The day's step adds the income of the day before it: 2, 4, 6 and that income.
  c.Account(ACC_TRADE_IN, RESOURCE_OIL) = 40;
  const float day = c.GetDailyIncome(RESOURCE_OIL);
  ASSERT_GE(day, 40.0f);
  c.IncomeProcess();
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), (12.0f + day) / 4.0f);
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), (12.0f + day) / 4.0f) << "asked again";
  // A full history keeps its length (the oldest day leaves as the new one comes): thirty days
  // of 1 and then one more, whose income replaces a 1.
  oil.RemoveAll();
  for (int i = 0; i < 30; ++i) oil.AddTail(1.0f);
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), 1.0f);
  c.Account(ACC_TRADE_IN, RESOURCE_OIL) = 100;
  const float next = c.GetDailyIncome(RESOURCE_OIL);
  c.IncomeProcess();
  ASSERT_EQ(oil.GetSize(), 30);
  float sum = 0.0f;
  for (int i = 0; i < 29; ++i) sum += 1.0f;
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), (sum + next) / 30.0f);
  // Thirty days' steps unasked replace the whole history: its nodes may come back as new ones.
  c.Account(ACC_TRADE_IN, RESOURCE_OIL) = 0;
  const float daily = c.GetDailyIncome(RESOURCE_OIL);
  for (int i = 0; i < 31; ++i) c.IncomeProcess();
  ASSERT_EQ(c.GetDailyIncome(RESOURCE_OIL), daily);
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), daily);
  // Each resource keeps its own mean.
  c.m_IncomeHistory[RESOURCE_METAL].RemoveAll();
  c.m_IncomeHistory[RESOURCE_METAL].AddTail(8.0f);
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_METAL), 8.0f);
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), daily);
  // An emptied history answers with the day's income again, and a new one with its own mean.
  oil.RemoveAll();
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), c.GetDailyIncome(RESOURCE_OIL));
  oil.AddTail(3.0f);
  oil.AddTail(5.0f);
  EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), 4.0f);
}

// The history's mean is summed from the oldest day to the newest: in floats the order shows.
// 2^24 + 1 rounds back to 2^24, so the ones vanish oldest first (newest first they would count).
TEST(IncomeHistory, MeansByCase) {
  constexpr float kBig = 16777216.0f;
  struct Case {
    const char* what;
    std::vector<float> days;  // added oldest first
    float mean;
    int size;
    float oldest;
  };
  std::vector<float> thirtyOnes(30, 1.0f);
  std::vector<float> thirtyAndTwo(30, 1.0f);
  thirtyAndTwo.push_back(7.0f);
  thirtyAndTwo.push_back(10.0f);
  // 32 days: 0 .. 31; the last thirty are 2 .. 31, whose sum is 495.
  std::vector<float> count(32);
  for (int i = 0; i < 32; ++i) count[i] = static_cast<float>(i);
  // The big days leave at the wrap: 2^24, 1, 1, -2^24 and then thirty 2s (sum 60).
  std::vector<float> wrapped = {kBig, 1.0f, 1.0f, -kBig};
  for (int i = 0; i < 30; ++i) wrapped.push_back(2.0f);
  const Case cases[] = {
      {"one day", {3.0f}, 3.0f, 1, 3.0f},
      {"three days", {2.0f, 4.0f, 6.0f}, 4.0f, 3, 2.0f},
      {"the order of the sum", {kBig, 1.0f, 1.0f, -kBig}, 0.0f, 4, kBig},
      {"the other order", {-kBig, 1.0f, 1.0f, kBig}, 0.5f, 4, -kBig},
      {"thirty days", thirtyOnes, 1.0f, 30, 1.0f},
      {"two past thirty", thirtyAndTwo, (28.0f + 7.0f + 10.0f) / 30.0f, 30, 1.0f},
      {"counting days", count, 495.0f / 30.0f, 30, 2.0f},
      {"the big days gone", wrapped, 2.0f, 30, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CIncomeHistory history;
    EXPECT_TRUE(history.IsEmpty());
    for (float day : c.days) history.AddTail(day);
    EXPECT_EQ(history.GetSize(), c.size);
    EXPECT_EQ(history.Get(0), c.oldest);
    EXPECT_EQ(history.Mean(), c.mean);
    EXPECT_EQ(history.Mean(), c.mean) << "asked again";
  }
}

// A kept mean never outlives a change of the history: each day, emptied, or refilled.
TEST(IncomeHistory, TheKeptMeanFollowsEachChange) {
  CIncomeHistory history;
  history.AddTail(2.0f);
  EXPECT_EQ(history.Mean(), 2.0f);
  history.AddTail(4.0f);
  EXPECT_EQ(history.Mean(), 3.0f);
  history.RemoveAll();
  EXPECT_TRUE(history.IsEmpty());
  history.AddTail(9.0f);
  EXPECT_EQ(history.Mean(), 9.0f) << "emptied and begun again";
  for (int i = 0; i < 29; ++i) history.AddTail(9.0f);
  EXPECT_EQ(history.Mean(), 9.0f);
  history.AddTail(39.0f);  // the first 9 leaves
  EXPECT_EQ(history.Mean(), 10.0f);
}

// The country's mean income equals, bit for bit, that of a list of the days kept as the
// history once was (the day's income added, the oldest beyond thirty removed, summed from the
// head): over seventy days of incomes large and small, with the history emptied midway as a
// game loaded from a save starts it (the saved game holds no history).
TEST_F(EconomyTest, TheMeanIncomeEqualsThatOfAListOfTheDays) {
  CVXCountry& c = One();
  for (auto& history : c.m_IncomeHistory) history.RemoveAll();
  const float trade[] = {16777216.0f, 1.0f, 0.1f, 3.0e7f, 0.3f, 7.0f, 1.0e-3f, 123456.7f};
  CList<float> list;
  for (int day = 0; day < 70; ++day) {
    if (day == 40) {
      c.m_IncomeHistory[RESOURCE_OIL].RemoveAll();
      list.RemoveAll();
      EXPECT_EQ(c.GetAverageDailyIncome(RESOURCE_OIL), c.GetDailyIncome(RESOURCE_OIL))
          << "a loaded game's first day";
    }
    c.Account(ACC_TRADE_IN, RESOURCE_OIL) = trade[day % 8] * (day % 3 == 0 ? -1.0f : 1.0f);
    list.AddTail(c.GetDailyIncome(RESOURCE_OIL));
    while (list.GetSize() > 30) list.Remove(list.Head());
    c.IncomeProcess();
    float sum = 0.0f;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) sum += it.Get();
    const float expected = sum / static_cast<float>(list.GetSize());
    const float mean = c.GetAverageDailyIncome(RESOURCE_OIL);
    EXPECT_EQ(std::memcmp(&mean, &expected, sizeof mean), 0) << "day " << day;
    EXPECT_EQ(c.m_IncomeHistory[RESOURCE_OIL].GetSize(), list.GetSize());
  }
}

// The day's supplies of the own and allied forces: an ally's army counts on our land (the
// territory's use) and where our capital supplies it (the allied use); elsewhere, and an ally's
// fleet anywhere, it counts nothing for us.
TEST_F(EconomyTest, AlliedForcesCountWhereOurLandOrCapitalServesThem) {
  for (auto [from, to] : {std::pair{1, 2}, std::pair{2, 1}})
    C(from)->m_pDiplomacy->GetRelation(to)->m_bAllied = true;
  P(A1).SetSupplier(A1);
  P(A2).SetSupplier(A1);
  P(B3).SetSupplier(B3);
  P(B4).SetSupplier(A1);  // an ally's province that our capital serves
  auto army = [](CVXCountry& owner, int where, float supplies) {
    auto* unit = new CVXLandUnit(&owner);
    unit->SetLocation(where);
    auto* division = new CLandDivision;
    division->strength = division->max_strength = 100.0f;
    division->supplyconsumption = supplies;
    unit->AddTail(division);
    owner.m_Units.AddTail(unit);
  };
  army(One(), A1, 5.0f);   // own, at the capital: territory and own use
  army(Two(), B3, 10.0f);  // the ally's, at home and served from there: nothing
  army(Two(), A2, 20.0f);  // on our land, served from the ally's B3: territory only
  army(Two(), B4, 40.0f);  // off our land, served from our capital: allied use only
  auto* fleet = new CVXNavalUnit(&Two());
  fleet->SetLocation(A1);
  auto* ship = new CNavalDivision;
  ship->max_strength = 100.0f;
  ship->supplyconsumption = 80.0f;
  fleet->AddTail(ship);
  Two().m_Units.AddTail(fleet);   // an ally's fleet, even in our port: nothing
  One().m_SuppliesDrawn = 45.0f;  // what the own army and the allied one drew
  One().IncomeProcess();
  const float* use = One().m_UnitConsumption;
  EXPECT_EQ(use[UACC_TERRITORY_SUPPLIES], 25.0f) << "5 own + 20 allied on our land";
  EXPECT_EQ(use[UACC_ALLIED_SUPPLIES], 40.0f);
  EXPECT_EQ(use[UACC_OWN_SUPPLIES], 5.0f);
  EXPECT_EQ(use[UACC_TERRITORY_FUEL], 0.0f);
  EXPECT_EQ(use[UACC_ALLIED_FUEL], 0.0f);
}

TEST_F(EconomyTest, AnAffordCheckAndItsTransferUseOneAmount) {
  CVXCountry& c = One();
  c.m_Energy = 10;
  c.m_Metal = 100;
  c.m_RareMaterials = 100;
  EXPECT_TRUE(c.HasResourcesFor(5));
  EXPECT_FALSE(c.HasResourcesFor(5.5f));
  // What cannot be paid is not booked: only 5 IC of the 8 asked for is serviced.
  c.TickResources(8);
  EXPECT_EQ(c.m_Energy, 0.0f);
  EXPECT_NEAR(c.m_Metal, 95.0f, 1e-4f);
  EXPECT_NEAR(c.m_RareMaterials, 97.5f, 1e-4f);
  EXPECT_NEAR(c.m_EnergyUse, 10.0f, 1e-4f);
  EXPECT_NEAR(c.m_MetalUse, 5.0f, 1e-4f);
  c.AddResource(RESOURCE_METAL, -500);
  EXPECT_EQ(c.m_Metal, 0.0f);
  c.AddResource(RESOURCE_MONEY, -500);
  EXPECT_EQ(c.m_Money, -450.0f) << "money may run into debt";
  c.AddManPower(-1000);
  EXPECT_EQ(c.m_ManPower, 0.0f);
}

TEST_F(EconomyTest, SuppliesComeOfTheWholeShareOfIC) {
  // 20 IC x 0.5 = 10 IC of supplies; 10 energy pays for 5 IC, which is all the stocks give up,
  // yet 10 x economy value 1 x (1 + 0) x 1 = 10 supplies are made.
  CVXCountry& c = One();
  c.m_TotalIC = 20;
  c.m_Energy = 10;
  c.m_Metal = 100;
  c.m_RareMaterials = 100;
  c.m_SupplyModifier = 0;
  EXPECT_FLOAT_EQ(c.GetSupplyProduction(0.5f, true), 10.0f);
  EXPECT_EQ(c.m_Energy, 0.0f);
  EXPECT_NEAR(c.m_Metal, 95.0f, 1e-4f);
  EXPECT_NEAR(c.m_RareMaterials, 97.5f, 1e-4f);
  // Without consuming, the stocks stay and the figure is the same.
  EXPECT_FLOAT_EQ(c.GetSupplyProduction(0.5f, false), 10.0f);
  EXPECT_NEAR(c.m_Metal, 95.0f, 1e-4f);
}

TEST_F(EconomyTest, APuppetHandsItsSurplusToItsMaster) {
  // Country 2 becomes country 1's master; their home areas touch (A2 and B3).
  One().m_pDiplomacy->m_Master = 2;
  One().m_Energy = 1500;
  const float masterEnergy = Two().m_Energy;
  One().m_TotalIC = 0;
  One().IncomeProcess();
  const bool touches = One().GetHomeArea() != nullptr &&
                       One().GetHomeArea()->GetNeighborCount(*Two().GetHomeArea()) > 0;
  if (!touches) GTEST_SKIP() << "the small world's home areas do not touch";
  EXPECT_EQ(One().m_Energy, 1000.0f);
  const float handed = 500.0f + P(A1).GetProducedEnergy();
  EXPECT_NEAR(Two().m_Energy - masterEnergy, handed, 1e-3f);
  EXPECT_NEAR(One().Account(ACC_TO_MASTER, RESOURCE_ENERGY), -handed, 1e-3f);
  EXPECT_NEAR(Two().Account(ACC_FROM_PUPPETS, RESOURCE_ENERGY), handed, 1e-3f);
}

TEST_F(EconomyTest, ResourceEventsRangeCheckTheirProvince) {
  auto send = [](int type, float amount, int province) {
    CVXResourceEvent event(static_cast<uint16_t>(type), CVXID(ID_COUNTRY, 1));
    event.GetBlock()->amount = amount;
    event.GetBlock()->province = province;
    return One().handleResource(&event);
  };
  const float oil = One().m_Oil;
  EXPECT_EQ(send(_CVXEVT_OIL_, 5, 0), 3);
  EXPECT_EQ(One().m_Oil, oil + 5) << "province 0: the national stock";
  send(_CVXEVT_SUPPLIES_, 7, A2);
  EXPECT_EQ(P(A2).GetPool(CProvince::POOL_SUPPLIES), 7.0f);
  const float supplies = One().m_Supplies;
  send(_CVXEVT_SUPPLIES_, 7, 100000);
  EXPECT_EQ(One().m_Supplies, supplies + 7) << "a province beyond the map: the national stock";
  send(_CVXEVT_MONEY_, -1000, 0);
  EXPECT_EQ(One().m_Money, -950.0f);
  send(_CVXEVT_METAL_, -1000, 0);
  EXPECT_EQ(One().m_Metal, 0.0f);
  send(_CVXEVT_ENERGY_, NAN, 0);
  EXPECT_TRUE(std::isfinite(One().m_Energy));
}

TEST_F(EconomyTest, BalanceTextsGrowWithTheirLines) {
  CVXCountry& c = One();
  c.m_TotalIC = 20;
  c.Account(ACC_TRADE_IN, RESOURCE_OIL) = 5;
  c.m_FreeProduction.m_Amounts[CTradeDeal::OIL] = 2;
  c.IncomeProcess();
  const std::string oil = c.GetResourceBalanceText(RESOURCE_OIL);
  EXPECT_EQ(oil.rfind("%s%s%n\n", 0), 0u) << oil;
  EXPECT_NE(oil.find("Trade in 5.0"), std::string::npos) << oil;
  EXPECT_NE(oil.find("Off the map 2.0"), std::string::npos) << oil;
  EXPECT_EQ(std::string(c.GetResourceBalanceText(-1)), "");
  EXPECT_NE(std::string(c.GetDissentProgressText()).find("Dissent "), std::string::npos);
}

TEST_F(EconomyTest, DissentFallsWithEnoughConsumerGoodsAndRisesWithout) {
  CVXCountry& c = One();
  c.m_TotalIC = 20;
  c.m_ConsumerShare = 0.4f;  // 0.4 against the 0.2 needed at peace
  EXPECT_NEAR(c.GetDissentProgress(), -0.25f * 0.2f, 1e-5f);
  c.m_ConsumerShare = 0.0f;
  EXPECT_NEAR(c.GetDissentProgress(), 0.2f, 1e-5f);
  CVXRules::_ProductionOn = false;
  EXPECT_EQ(c.GetDissentProgress(), 0.0f);
}

// ---- Capacity ----

TEST_F(EconomyTest, TotalICOfTheWorkedExamples) {
  P(A1).SetMaximumIC(100.0f);
  P(A1).SetCurrentIC(100.0f);
  CVXCountry& c = One();
  c.m_Energy = c.m_Metal = c.m_RareMaterials = 1000.0f;
  c.m_Dissent = 10.0f;
  gCountryControl[1] = CONTROL_LOCAL;
  c.CalculateTotalIC();
  EXPECT_EQ(c.m_TotalIC, 90) << "a human country loses its dissent share";
  EXPECT_NEAR(c.m_ICBreakdown[IC_DISSENT], -10.0f, 1e-4f);
  EXPECT_NE(std::string(c.GetICRolloverText()).find("Dissent -10.0 (-10%)"), std::string::npos);
  gCountryControl[1] = CONTROL_COMPUTER;
  c.CalculateTotalIC();
  EXPECT_EQ(c.m_TotalIC, 100);
  // An occupied province of 10 IC adds 10 × value 7.
  P(B3).SetMaximumIC(10.0f);
  P(B3).SetCurrentIC(10.0f);
  Hold(B3, 2, 1);
  c.CalculateTotalIC();
  EXPECT_EQ(c.m_TotalIC, 103) << "100 + round(2.5)";
  // Energy for 30 IC only: the resource limit.
  c.m_Energy = 60.0f;
  c.CalculateTotalIC();
  EXPECT_EQ(c.m_TotalIC, 30);
  EXPECT_NEAR(c.m_ICBreakdown[IC_RESOURCES], -73.0f, 1e-4f);
  EXPECT_NE(std::string(c.GetICRolloverText()).find("Resources -73.0"), std::string::npos);
}

TEST_F(EconomyTest, TotalICByDifficultyLevel) {
  P(A1).SetMaximumIC(100.0f);
  P(A1).SetCurrentIC(100.0f);
  CVXCountry& c = One();
  c.m_Energy = c.m_Metal = c.m_RareMaterials = 1000.0f;
  gCountryControl[1] = CONTROL_LOCAL;
  CSettings settings;
  gpSettings = &settings;
  for (int level = 0; level < 5; ++level)
    CDifficulty::Mods[0][DIFF_INDUSTRY][level] = (2 - level) * 10;
  const int expected[5] = {120, 110, 100, 90, 80};
  for (int level = 0; level < 5; ++level) {
    settings.Record().difficulty = level;
    c.CalculateTotalIC();
    EXPECT_EQ(c.m_TotalIC, expected[level]) << level;
  }
}

TEST_F(EconomyTest, EnergyTurnsIntoOilWithinItsCap) {
  P(A1).SetMaximumIC(10.0f);
  P(A1).SetCurrentIC(10.0f);
  CVXCountry& c = One();
  c.m_Energy = 500.0f;
  c.m_Oil = 0.0f;
  c.m_Metal = c.m_RareMaterials = 100.0f;
  c.CalculateTotalIC();
  EXPECT_EQ(c.m_Oil, 0.0f) << "no conversion at a ratio of 0";
  c.m_EnergyToOil = 0.5f;
  c.CalculateTotalIC();
  // The cap is max(10 / 10, 1) = 1 and a ratio of 0.5 lets 2 × 1 energy through: 1 oil.
  EXPECT_NEAR(c.m_Energy, 498.0f, 1e-4f);
  EXPECT_NEAR(c.m_Oil, 1.0f, 1e-4f);
  EXPECT_NEAR(c.Account(ACC_CONVERTED, RESOURCE_OIL), 1.0f, 1e-4f);
  EXPECT_NEAR(c.Account(ACC_CONVERTED, RESOURCE_ENERGY), -2.0f, 1e-4f);
}

TEST_F(EconomyTest, TransportCapacityAndItsLoad) {
  CVXCountry& c = One();
  c.m_TotalIC = 0;
  EXPECT_EQ(c.CalculateTC(), 0);
  EXPECT_EQ(c.m_TransportCapacity, 10) << "at least 10";
  c.m_TCMod = 1.5f;
  c.CalculateTC();
  EXPECT_EQ(c.m_TransportCapacity, 15);
  // A fleet on an offensive loads value 12 × value 14 per unit of consumption.
  gGlobal.m_EconomyVars[12] = 3.0f;
  gGlobal.m_EconomyVars[14] = 2.0f;
  // Its ship uses 1.5 supplies a day: half its 3 while it is out of port.
  CVXNavalUnit fleet;
  auto* ship = new CNavalDivision;
  ship->max_strength = 100.0f;
  ship->supplyconsumption = 3.0f;
  ship->offensive.year = 1999;
  fleet.AddTail(ship);
  c.m_Units.AddTail(&fleet);
  EXPECT_EQ(c.CalculateTC(), 9) << "3 × 2 × 1.5";
  c.m_Units.Remove(&fleet);
  // An occupied province and partisans.
  gGlobal.m_EconomyVars[9] = 2.0f;
  gGlobal.m_EconomyVars[13] = 1.0f;
  c.m_TCOccupiedMod = 0.5f;
  Hold(B3, 2, 1);
  EXPECT_EQ(c.CalculateTC(), 4) << "2 / 0.5";
  EXPECT_NE(std::string(c.GetTCRolloverText()).find("Occupied 4.0"), std::string::npos);
  EXPECT_NEAR(c.GetSupplyEff(0), 1.0f, 1e-6f);
  EXPECT_NEAR(c.GetSupplyEff(26), 0.5f, 1e-6f);
}

// The day's transport load reads the own divisions' draws the income walk kept, in the order of
// the units, and reads the units itself when the walk left one out.
TEST_F(EconomyTest, TheTransportLoadReadsTheIncomeWalksDrawsOnlyWhenTheWalkReadEveryUnit) {
  CVXCountry& c = One();
  gGlobal.m_EconomyVars[10] = 2.0f;  // a land division's weight
  gGlobal.m_EconomyVars[14] = 3.0f;  // on an offensive
  struct Army {
    int where;  // -1: at no province, which the income walk leaves out
    float supplies;
    bool offensive;
  };
  struct Case {
    const char* what;
    std::vector<Army> armies;
    bool complete;
    size_t draws;
    float load;
  };
  const Case cases[] = {
      {"no units", {}, true, 0, 0.0f},
      {"an army at the capital", {{A1, 3.0f, false}}, true, 1, 6.0f},
      {"and one on an offensive", {{A1, 3.0f, false}, {A2, 5.0f, true}}, true, 2, 36.0f},
      {"and one at no province", {{A1, 3.0f, false}, {-1, 4.0f, false}}, false, 1, 14.0f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<std::unique_ptr<CVXLandUnit>> units;
    for (const Army& army : test.armies) {
      units.push_back(std::make_unique<CVXLandUnit>(&c));
      units.back()->SetLocation(army.where);
      auto* division = new CLandDivision;
      division->strength = division->max_strength = 100.0f;
      division->supplyconsumption = army.supplies;
      if (army.offensive) division->offensive.year = 1999;
      units.back()->AddTail(division);
      c.m_Units.AddTail(units.back().get());
    }
    SOwnDivisionDraws draws;
    draws.complete = !test.complete;  // what the walk finds replaces what was there
    draws.draws.resize(5);
    c.IncomeProcess(&draws);
    EXPECT_EQ(draws.complete, test.complete);
    EXPECT_EQ(draws.draws.size(), test.draws);
    const int kept = c.CalculateTC(&draws);
    const float keptLoad = c.m_TCUse[TC_SUPPLY];
    EXPECT_FLOAT_EQ(keptLoad, test.load);
    EXPECT_EQ(c.CalculateTC(), kept);
    EXPECT_EQ(c.m_TCUse[TC_SUPPLY], keptLoad) << "the same sums in the same order";
    for (const auto& unit : units) c.m_Units.Remove(unit.get());
  }
  // The day handler reads each day's draws: an army at half strength the next day loads half.
  CVXLandUnit army(&c);
  army.SetLocation(A1);
  auto* division = new CLandDivision;
  division->strength = division->max_strength = 100.0f;
  division->supplyconsumption = 3.0f;
  army.AddTail(division);
  c.m_Units.AddTail(&army);
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, c.GetID());
  day.GetBlock()->date = gpTimer->GetDate();
  for (const auto& [strength, load] : {std::pair{100.0f, 6.0f}, std::pair{50.0f, 3.0f}}) {
    division->strength = strength;
    c.handleTimerDay(&day);
    EXPECT_FLOAT_EQ(c.m_TCUse[TC_SUPPLY], load) << "at strength " << strength;
  }
  c.m_Units.Remove(&army);
}

TEST_F(EconomyTest, TheIncomeWalksDrawsAreThoseOfEachDivisionAlone) {
  // Each of the three classes standing still at half strength on the plains or at sea: land
  // and air draw supplies by strength, a ship by its full size and half of it away from a port;
  // of the fuel a quarter, a hundredth of that in the air, a ship's by its full size.
  CVXCountry& c = One();
  auto half = [&c](CDivision& d, float supplies, float fuel) {
    d.SetCountry(&c);
    d.max_strength = 100.0f;
    d.strength = 50.0f;
    d.supplyconsumption = supplies;
    d.fuelconsumption = fuel;
  };
  CVXLandUnit& army = Army(1, 2);
  army.SetLocation(A1);
  half(*army.Head().Get(), 2.0f, 1.0f);
  half(*army.Head().Next().Get(), 4.0f, 2.0f);
  CVXNavalUnit& fleet = Fleet(1);
  fleet.SetLocation(SEA_ATL1);
  half(*fleet.Head().Get(), 3.0f, 2.0f);
  CVXAirUnit& wing = Plane(1);
  wing.SetLocation(A1);
  wing.SetBase(A1);
  half(*wing.Head().Get(), 2.0f, 4.0f);
  for (CVXUnit* unit :
       {static_cast<CVXUnit*>(&army), static_cast<CVXUnit*>(&fleet), static_cast<CVXUnit*>(&wing)})
    c.m_Units.AddTail(unit);
  const struct {
    float supply, fuel;
    int kind;
  } expected[] = {
      {1.0f, 0.125f, 0},  // 2 x 0.5; 1 x 0.5 x 0.25
      {2.0f, 0.25f, 0},   // 4 x 0.5; 2 x 0.5 x 0.25
      {1.5f, 0.5f, 2},    // 3 x 0.5; 2 x 0.25
      {1.0f, 0.005f, 1},  // 2 x 0.5; 4 x 0.5 x 0.01 x 0.25
  };
  SOwnDivisionDraws draws;
  c.IncomeProcess(&draws);
  ASSERT_EQ(draws.draws.size(), 4u);
  const CDivision* divisions[] = {army.Head().Get(), army.Head().Next().Get(), fleet.Head().Get(),
                                  wing.Head().Get()};
  for (size_t i = 0; i < 4; ++i) {
    const SDivisionDraw& draw = draws.draws[i];
    EXPECT_FLOAT_EQ(draw.supply, expected[i].supply) << i;
    EXPECT_FLOAT_EQ(draw.fuel, expected[i].fuel) << i;
    EXPECT_EQ(draw.kind, expected[i].kind) << i;
    EXPECT_TRUE(draw.deployed) << i;
    // The walk's draw is the division's own, asked alone.
    const SDivisionDraw alone = DivisionDraw(*divisions[i]);
    EXPECT_EQ(draw.supply, alone.supply) << i;
    EXPECT_EQ(draw.fuel, alone.fuel) << i;
    EXPECT_EQ(draw.kind, alone.kind) << i;
    EXPECT_EQ(draw.offensive, alone.offensive) << i;
  }
  for (CVXUnit* unit :
       {static_cast<CVXUnit*>(&army), static_cast<CVXUnit*>(&fleet), static_cast<CVXUnit*>(&wing)})
    c.m_Units.Remove(unit);
}

// What the walk reads of each unit: whether it moves, whether an army is aboard a fleet and
// whether its commander is a logistics wizard. One division at half strength on the plains
// draws 2 x 0.5 = 1 supply and of its 1 fuel a half, a quarter of that standing still; a
// wizard draws three quarters of both; an army aboard a fleet and standing still burns none.
TEST_F(EconomyTest, TheIncomeWalksDrawsFollowMovementTransportAndLogistics) {
  CVXCountry& c = One();
  CVXLeader wizard;
  wizard.traits = 1u << TRAIT_LOGISTICS_WIZARD;
  CVXNavalUnit& fleet = Fleet(2);
  fleet.SetLocation(SEA_ATL1);
  const struct {
    bool moving, wizard, aboard;
    float supply, fuel;
  } cases[] = {
      {false, false, false, 1.0f, 0.125f},  // 1 x 0.5 x 0.25
      {true, false, false, 1.0f, 0.5f},     // moving: the whole 0.5
      {false, true, false, 0.75f, 0.09375f},
      {true, true, false, 0.75f, 0.5f},  // moving: the fuel before the wizard's share
      {false, false, true, 1.0f, 0.0f},
      {true, false, true, 1.0f, 0.5f},  // moving aboard: the whole 0.5
  };
  for (const auto& k : cases) {
    CVXLandUnit& army = Army(1, 1);
    army.SetLocation(A1);
    CDivision& d = *army.Head().Get();
    d.SetCountry(&c);
    d.max_strength = 100.0f;
    d.strength = 50.0f;
    d.supplyconsumption = 2.0f;
    d.fuelconsumption = 1.0f;
    if (k.moving) army.path.AddTail(A2);
    if (k.wizard) army.SetCommander(&wizard);
    if (k.aboard) army.carryingFleet = &fleet;
    c.m_Units.AddTail(&army);
    SOwnDivisionDraws draws;
    c.IncomeProcess(&draws);
    ASSERT_EQ(draws.draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws.draws[0].supply, k.supply) << k.moving << k.wizard << k.aboard;
    EXPECT_FLOAT_EQ(draws.draws[0].fuel, k.fuel) << k.moving << k.wizard << k.aboard;
    // The same as the division's own draw, asked alone with all its unit's facts.
    const SDivisionDraw alone = DivisionDraw(d);
    EXPECT_EQ(draws.draws[0].supply, alone.supply);
    EXPECT_EQ(draws.draws[0].fuel, alone.fuel);
    c.m_Units.Remove(&army);
    army.carryingFleet = nullptr;
    army.SetCommander(nullptr);
    army.path.RemoveAll();
  }
}

// The walk asks whether an army is aboard a fleet only of a division whose fuel can depend on it:
// whichever of an army's divisions use fuel, first or last, the walk's draws are to the bit those
// of each division asked alone with all its unit's facts. A division that uses none at a
// strength below 0 reckons -0 fuel, which an army aboard turns to +0: it asks too.
TEST_F(EconomyTest, TheIncomeWalksDrawsAreTheDivisionsOwnWhicheverOfAnArmysDivisionsUseFuel) {
  CVXCountry& c = One();
  CVXNavalUnit& fleet = Fleet(2);
  fleet.SetLocation(SEA_ATL1);
  const struct {
    const char* what;
    std::vector<float> fuel;  // of each division, at half strength
    bool aboard, moving;
    float strength;
    std::vector<float> drawn;
  } cases[] = {
      {"aboard, the first uses none", {0.0f, 2.0f}, true, false, 50.0f, {0.0f, 0.0f}},
      {"aboard, the first uses fuel", {2.0f, 0.0f}, true, false, 50.0f, {0.0f, 0.0f}},
      {"aboard, none uses fuel", {0.0f, 0.0f}, true, false, 50.0f, {0.0f, 0.0f}},
      {"ashore", {0.0f, 2.0f}, false, false, 50.0f, {0.0f, 0.25f}},  // 2 x 0.5 x 0.25
      {"aboard and moving", {0.0f, 2.0f}, true, true, 50.0f, {0.0f, 1.0f}},
      {"aboard below 0 strength", {0.0f, 0.0f}, true, false, -50.0f, {0.0f, 0.0f}},
      {"ashore below 0 strength", {0.0f, 0.0f}, false, false, -50.0f, {-0.0f, -0.0f}},
      {"aboard, fuel -0", {-0.0f, -0.0f}, true, false, 50.0f, {0.0f, 0.0f}},
  };
  const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    CVXLandUnit& army = Army(1, static_cast<int>(k.fuel.size()));
    army.SetLocation(A1);
    size_t i = 0;
    for (auto d = army.Head(); !d.IsNone(); d = d.Next(), ++i) {
      d.Get()->SetCountry(&c);
      d.Get()->max_strength = 100.0f;
      d.Get()->strength = k.strength;
      d.Get()->supplyconsumption = 2.0f;
      d.Get()->fuelconsumption = k.fuel[i];
    }
    if (k.moving) army.path.AddTail(A2);
    if (k.aboard) army.carryingFleet = &fleet;
    c.m_Units.AddTail(&army);
    SOwnDivisionDraws draws;
    c.IncomeProcess(&draws);
    ASSERT_EQ(draws.draws.size(), k.fuel.size());
    i = 0;
    for (auto d = army.Head(); !d.IsNone(); d = d.Next(), ++i) {
      EXPECT_EQ(bits(draws.draws[i].fuel), bits(k.drawn[i])) << i << ": " << draws.draws[i].fuel;
      const SDivisionDraw alone = DivisionDraw(*d.Get());
      EXPECT_EQ(bits(draws.draws[i].fuel), bits(alone.fuel)) << i;
      EXPECT_EQ(bits(draws.draws[i].supply), bits(alone.supply)) << i;
    }
    c.m_Units.Remove(&army);
    army.carryingFleet = nullptr;
    army.path.RemoveAll();
  }
}

TEST_F(EconomyTest, TheIncomeWalkTellsAnOffensiveByTheDayItWalks) {
  // The game stands at 1936-03-04 00:00. An offensive runs while its end lies after now: one
  // that ended yesterday or ends at this very hour runs no more, one ending in an hour or next
  // year still runs.
  CVXCountry& c = One();
  CVXLandUnit& army = Army(1, 4);
  army.SetLocation(A1);
  const CDate now = gpTimer->GetDate();
  CDate yesterday = now, inAnHour = now, nextYear = now;
  yesterday.day -= 1;
  inAnHour.hour += 1;
  nextYear.year += 1;
  const CDate ends[] = {yesterday, now, inAnHour, nextYear};
  const bool running[] = {false, false, true, true};
  int i = 0;
  for (auto d = army.Head(); !d.IsNone(); d = d.Next(), ++i) {
    d.Get()->SetCountry(&c);
    d.Get()->offensive = ends[i];
  }
  c.m_Units.AddTail(&army);
  SOwnDivisionDraws draws;
  c.IncomeProcess(&draws);
  ASSERT_EQ(draws.draws.size(), 4u);
  i = 0;
  for (auto d = army.Head(); !d.IsNone(); d = d.Next(), ++i) {
    EXPECT_EQ(draws.draws[i].offensive, running[i]) << i;
    EXPECT_EQ(draws.draws[i].offensive, d.Get()->HasOffensive()) << i;
    // The walk's draw is the one asked of the division alone.
    const CVXUnit* factsOf = nullptr;
    SDivisionUnitFacts facts;
    SRegainCountryAnswers answers;
    const SDivisionDraw walked = DivisionDraw(*d.Get(), factsOf, facts, answers);
    EXPECT_EQ(walked.offensive, running[i]) << i;
    EXPECT_EQ(walked.supply, draws.draws[i].supply) << i;
    EXPECT_EQ(walked.fuel, draws.draws[i].fuel) << i;
  }
  c.m_Units.Remove(&army);
}

TEST_F(EconomyTest, ProductionLinesLoadTransportCapacity) {
  CVXCountry& c = One();
  c.m_TotalIC = 0;
  gGlobal.m_EconomyVars[15] = 0.75f;  // a development
  gGlobal.m_EconomyVars[16] = 2.0f;   // a base
  struct Line {
    int kind, state;
  };
  // Counted: states 1 and up of kinds 1-10; bases (6, 7) by value 16, the rest by value 15.
  const Line lines[] = {{PROJECT_INDUSTRY, 1},        {PROJECT_AIR_BASE, 2},
                        {PROJECT_NAVAL_BASE, 1},      {PROJECT_RADAR, 3},
                        {PROJECT_INDUSTRY, 0},        {PROJECT_AIR_BASE, 0},
                        {PROJECT_ROCKET_TEST_SITE, 1}};
  std::vector<std::unique_ptr<CProvinceDevelopment>> made;
  for (const Line& line : lines) {
    made.push_back(std::make_unique<CProvinceDevelopment>());
    made.back()->m_Type = line.kind;
    made.back()->m_State = line.state;
    c.m_Developments.AddTail(made.back().get());
  }
  // A division line loads nothing.
  CDivisionDevelopment division;
  division.m_State = 1;
  c.m_Developments.AddTail(&division);
  // Bases 2 × 2 = 4; developments 3 × 0.75 = 2.25; 6.25 rounds to 6.
  EXPECT_EQ(c.CalculateTC(), 6);
  EXPECT_FLOAT_EQ(c.m_TCUse[TC_BASES], 4.0f);
  EXPECT_FLOAT_EQ(c.m_TCUse[TC_DEVELOPMENTS], 2.25f);
  c.m_Developments.RemoveAll();
}

// ---- Costs ----

TEST(SerialProduction, DaysOfTheWorkedExamples) {
  EXPECT_EQ(SerialProductionDays(100, 1, 0.5f, 0.1f, true), 100);
  EXPECT_EQ(SerialProductionDays(0, 1, 0.5f, 0.1f, true), 1) << "never below one day";
  EXPECT_EQ(SerialProductionDays(100, 3, 0.5f, 0.1f, true), 270);
  EXPECT_EQ(SerialProductionDays(100, 10, 0.5f, 0.1f, true), 650);
  EXPECT_EQ(SerialProductionDays(100, 3, 0.5f, 0.1f, false), 300) << "industry: no discount";
}

TEST_F(EconomyTest, ProvinceBuildingTimesUseTheTablesAndFactors) {
  gGlobal.m_EconomyVars[4] = -0.5f;  // floor 1 - 0 - 0.5
  gGlobal.m_EconomyVars[5] = 0.1f;
  CVXCountry& c = One();
  // The building and convoy tables, kept as read and put back at the end.
  const auto buildings =
      std::make_tuple(std::to_array(CBuilding::_BuildCosts), std::to_array(CBuilding::_BuildTimes),
                      std::to_array(CBuilding::_ManpowerCosts));
  const auto convoys = std::make_tuple(std::to_array(CConvoyDevelopment::_BuildCosts),
                                       std::to_array(CConvoyDevelopment::_BuildTimes),
                                       std::to_array(CConvoyDevelopment::_ManpowerCosts));
  std::fill(std::begin(CBuilding::_BuildTimes), std::end(CBuilding::_BuildTimes), 0);
  EXPECT_EQ(c.CalcProvinceDevTime(PROJECT_LAND_FORT, 1), 1) << "no time in the table: one day";
  std::fill(std::begin(CBuilding::_BuildCosts), std::end(CBuilding::_BuildCosts), 2.0f);
  std::fill(std::begin(CBuilding::_BuildTimes), std::end(CBuilding::_BuildTimes), 100);
  std::fill(std::begin(CBuilding::_ManpowerCosts), std::end(CBuilding::_ManpowerCosts), 1.0f);
  std::fill(std::begin(CConvoyDevelopment::_BuildCosts), std::end(CConvoyDevelopment::_BuildCosts),
            3.0f);
  std::fill(std::begin(CConvoyDevelopment::_BuildTimes), std::end(CConvoyDevelopment::_BuildTimes),
            100);
  std::fill(std::begin(CConvoyDevelopment::_ManpowerCosts),
            std::end(CConvoyDevelopment::_ManpowerCosts), 1.0f);
  EXPECT_EQ(c.CalcProvinceDevTime(PROJECT_LAND_FORT, 3), 270);
  EXPECT_EQ(c.CalcProvinceDevTime(PROJECT_INDUSTRY, 3), 300);
  c.m_BuildingProdMods[PROJECT_LAND_FORT] = 0.5f;
  EXPECT_EQ(c.CalcProvinceDevTime(PROJECT_LAND_FORT, 1), 50);
  EXPECT_EQ(c.CalcConvoyDevTime(1, 1), 100);
  EXPECT_EQ(c.CalcProvinceDevCost(PROJECT_LAND_FORT), 2.0f);
  EXPECT_EQ(c.CalcConvoyDevCost(0), 3.0f);
  EXPECT_EQ(c.CalcProvinceDevCost(99), 0.0f) << "a kind outside the table";
  EXPECT_EQ(c.CalcProvinceDevTime(-1, 2), 1);
  std::copy_n(std::get<0>(buildings).begin(), PROJECT_COUNT, CBuilding::_BuildCosts);
  std::copy_n(std::get<1>(buildings).begin(), PROJECT_COUNT, CBuilding::_BuildTimes);
  std::copy_n(std::get<2>(buildings).begin(), PROJECT_COUNT, CBuilding::_ManpowerCosts);
  std::copy_n(std::get<0>(convoys).begin(), 2, CConvoyDevelopment::_BuildCosts);
  std::copy_n(std::get<1>(convoys).begin(), 2, CConvoyDevelopment::_BuildTimes);
  std::copy_n(std::get<2>(convoys).begin(), 2, CConvoyDevelopment::_ManpowerCosts);
}

// ---- Modifiers ----

TEST_F(EconomyTest, ModifierEventsKeepTheirBounds) {
  CVXCountry& c = One();
  CVXDissentEvent dissent(_CVXEVT_DISSENT_, CVXID(ID_COUNTRY, 1));
  c.m_Dissent = 20;
  dissent.GetBlock()->change = -30;
  c.handleDissent(&dissent);
  EXPECT_EQ(c.m_Dissent, 0.0f);
  c.m_Dissent = 90;
  dissent.GetBlock()->change = 30;
  c.handleDissent(&dissent);
  EXPECT_EQ(c.m_Dissent, 100.0f);

  CVXFloatEvent tc(_CVXEVT_TC_MOD_, CVXID(ID_COUNTRY, 1));
  tc.GetBlock()->value = -200;
  c.handleModifier(&tc);
  EXPECT_EQ(c.m_TCMod, 0.01f);

  CVXIntFloatEvent task(_CVXEVT_TASK_EFFICIENCY_, CVXID(ID_COUNTRY, 1));
  task.GetBlock()->key = 3;
  task.GetBlock()->value = 20;
  c.handleTaskEfficiency(&task);
  EXPECT_EQ(c.m_MissionEfficiency[3], 10.0f);
  task.GetBlock()->value = -20;
  c.handleTaskEfficiency(&task);
  EXPECT_EQ(c.m_MissionEfficiency[3], 0.05f);
  task.GetBlock()->key = 30;
  c.handleTaskEfficiency(&task);  // outside the table: nothing

  CVXIntFloatEvent building(_CVXEVT_BUILDING_PROD_MOD_, CVXID(ID_COUNTRY, 1));
  building.GetBlock()->key = PROJECT_LAND_FORT;
  building.GetBlock()->value = 100;
  c.handleBuildingProdMod(&building);
  EXPECT_EQ(c.m_BuildingProdMods[PROJECT_LAND_FORT], 0.1f);

  CVXUnitModifierEvent unit(_CVXEVT_UNIT_MODIFIER_, CVXID(ID_COUNTRY, 1));
  unit.GetBlock()->index1 = DIV_INFANTRY;
  unit.GetBlock()->index2 = 1;
  unit.GetBlock()->change = 5;
  c.handleUnitModifier(&unit);
  EXPECT_EQ(c.m_UnitModifiers[1], 5);
  unit.GetBlock()->change = -2.5f;
  c.handleUnitModifier(&unit);
  EXPECT_EQ(c.m_UnitModifiers[1], 2) << "truncated";
  unit.GetBlock()->index1 = 30;
  c.handleUnitModifier(&unit);  // outside the table: nothing

  CVXChanceModifierEvent intelligence(_CVXEVT_INTELLIGENCE_, CVXID(ID_COUNTRY, 1));
  intelligence.GetBlock()->which = 0;
  intelligence.GetBlock()->value = 10;
  const float before = c.m_Intelligence;
  c.handleIntelligenceModifier(&intelligence);
  EXPECT_EQ(c.m_Intelligence, before);

  c.m_TCMod = 1.0f;
  CVXIntEvent extra(_CVXEVT_EXTRA_TC_, CVXID(ID_COUNTRY, 1));
  extra.GetBlock()->value = 5;
  c.handleExtraTC(&extra);
  EXPECT_EQ(c.m_TransportCapacity, 15) << "recomputed at once";
}

TEST_F(EconomyTest, RevoltRiskModifiersKeepTheLaterExpiry) {
  CVXCountry& c = One();
  CVXChangeModifierEvent risk(_CVXEVT_CHANGE_MODIFIER_, CVXID(ID_COUNTRY, 1));
  risk.GetBlock()->amount = 5;
  CDate six{};
  six.month = 6;
  risk.GetBlock()->duration = six;
  c.handleChangeModifier(&risk);
  const CDate expiry = c.m_RevoltRiskDate;
  CDate two{};
  two.month = 2;
  risk.GetBlock()->amount = 3;
  risk.GetBlock()->duration = two;
  c.handleChangeModifier(&risk);
  EXPECT_EQ(c.m_RevoltRisk, 8);
  EXPECT_EQ(c.m_RevoltRiskDate.GetHours(), expiry.GetHours());
}

// ---- The clock ----

TEST_F(EconomyTest, ADayKeepsEveryStockWithinItsBounds) {
  P(A1).SetMaximumIC(30.0f);
  P(A1).SetCurrentIC(30.0f);
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, CVXID(ID_COUNTRY, 1));
  CDate date{};
  date.year = 1936;
  const int reported = NotBuiltCallCount();
  for (int i = 0; i < 360; ++i) {
    date.day = i % 30;
    day.GetBlock()->date = date;
    for (int id : {1, 2}) C(id)->handleTimerDay(&day);
  }
  for (int id : {1, 2}) {
    const CVXCountry& c = *C(id);
    for (float v :
         {c.m_Oil, c.m_Energy, c.m_Metal, c.m_RareMaterials, c.m_Supplies, c.m_ManPower}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_GE(v, 0.0f);
    }
    EXPECT_TRUE(std::isfinite(c.m_Money));
    EXPECT_LE(c.m_ManPower, 9999.0f);
    EXPECT_GE(c.m_Dissent, 0.0f);
    EXPECT_LE(c.m_Dissent, 100.0f);
  }
  EXPECT_GT(One().m_TotalIC, 0);
  EXPECT_EQ(NotBuiltCallCount(), reported) << "every step of the day is built";
}

TEST_F(EconomyTest, TheDayHandlerLetsRelationsDriftEverySixthDay) {
  // Equal governments: the base is 80, so a value of 150 loses 1 and a frustration of 1.5 loses 3
  // on days 0, 6, 12, 18 and 24 only.
  CVXDipRelation* relation = One().m_pDiplomacy->GetRelation(2);
  relation->SetValue(150.0f);
  relation->SetFrustration(1.5f);
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, One().GetID());
  const float expected[][2] = {{149.0f, -1.5f}, {149.0f, -1.5f}, {148.0f, -1.5f}};
  const int days[] = {6, 7, 12};
  for (int i = 0; i < 3; ++i) {
    CDate date = gpTimer->GetDate();
    date.day = static_cast<uint8_t>(days[i]);
    gpTimer->SetDate(date);
    day.GetBlock()->date = date;
    One().handleTimerDay(&day);
    EXPECT_FLOAT_EQ(relation->GetValue(), expected[i][0]) << "day " << days[i];
    EXPECT_FLOAT_EQ(relation->GetFrustration(), expected[i][1]) << "day " << days[i];
  }
}

TEST_F(EconomyTest, ABombIsReadyEightyDaysAfterTheLastOne) {
  // A reactor of 10: (11 - 10) x 80 = 80 days after the last bomb of 1940-01-01, so on
  // 1940-03-21 (month 2, day 20 counted from 0); the next one 80 days after that.
  CVXCountry& c = One();
  c.m_OwnedProvinces.AddTail(A2);
  P(A2).SetBuilding(PROJECT_NUCLEAR_REACTOR, new CBuilding(PROJECT_NUCLEAR_REACTOR, A2, 10.0f));
  c.m_bABombProduction = true;
  c.m_NextNuke = CDate{};
  c.m_NextNuke.year = 1940;
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, CVXID(ID_COUNTRY, 1));
  const int before = c.m_Nukes;
  int bombs[4] = {};
  const int dates[4][2] = {{2, 19}, {2, 20}, {2, 21}, {3, 0}};
  for (int i = 0; i < 4; ++i) {
    CDate date{};
    date.year = 1940;
    date.month = static_cast<uint8_t>(dates[i][0]);
    date.day = static_cast<uint8_t>(dates[i][1]);
    day.GetBlock()->date = date;
    c.handleTimerDay(&day);
    bombs[i] = c.m_Nukes - before;
  }
  EXPECT_EQ(bombs[0], 0);
  EXPECT_EQ(bombs[1], 1);
  EXPECT_EQ(bombs[2], 1) << "one bomb, not one a day once the first is due";
  EXPECT_EQ(bombs[3], 1);
  EXPECT_EQ(c.GetNextNuke().month, 5);
  EXPECT_EQ(c.GetNextNuke().day, 10);
}

TEST_F(EconomyTest, MonthRaisesBelligerenceNeverBelowZeroAndRanks) {
  One().m_VictoryPoints = 10;
  Two().m_VictoryPoints = 20;
  One().m_Belligerence = 0.0f;
  CVXTimerEvent month(_CVXEVT_TIMER_MONTH_, CVXID(ID_COUNTRY, 1));
  One().handleTimerMonth(&month);
  EXPECT_GE(One().m_Belligerence, 0.0f);
  EXPECT_EQ(One().m_VPRank, 2);
}

}  // namespace

// The convoy upkeep counts the transports its convoys want afresh: a total it leaves at 0 shows
// that it ran.
TEST_F(EconomyTest, TheLocalPlayersConvoysAreKeptWhenItsOptionsAskSo) {
  gCountryControl[1] = CONTROL_LOCAL;
  CSettings settings;
  gpSettings = &settings;
  CVXTimeEvent hour(_CVXEVT_TIMER_HOUR_, CVXID(ID_COUNTRY, 1));
  for (int option : {1, 0}) {
    settings.Record().autoConvoyMaintenance = option;
    One().m_ConvoyTransportTotal = 7;
    One().m_bConvoyMaintenance = true;
    One().handleTimerHour(&hour);
    EXPECT_FALSE(One().m_bConvoyMaintenance) << "the flag is cleared in every case";
    EXPECT_EQ(One().m_ConvoyTransportTotal, option == 1 ? 0 : 7) << "only with the option on";
  }
  gpSettings = nullptr;
}

// Every hour the forces that wait draw their supplies at the acting capital: a pooled division
// that stands in no unit its current use, a division line the use of its model with the
// country's upgrade (a ship's line half of it); brigade and building lines draw nothing.
TEST_F(EconomyTest, WaitingForcesDrawTheirSuppliesEveryHour) {
  auto* infantry = new CLandDivisionTemplate;
  infantry->type = DIV_INFANTRY;
  infantry->supplyconsumption = 24.0f;
  gGlobal.m_DivisionTemplates[DIV_INFANTRY].AddTail(infantry);
  auto* destroyer = new CNavalDivisionTemplate;
  destroyer->type = DIV_DESTROYER;
  destroyer->supplyconsumption = 48.0f;
  gGlobal.m_DivisionTemplates[DIV_DESTROYER].AddTail(destroyer);
  CDivisionTemplate*& upgrade = One().m_UpgradeTemplates[DIV_INFANTRY];
  if (upgrade == nullptr) upgrade = new CLandDivisionTemplate;
  upgrade->supplyconsumption = 12.0f;

  // Pooled at half strength, 48 a day: 24, one an hour. One that stands in a unit draws there.
  CLandDivision pooled;
  pooled.max_strength = 100.0f;
  pooled.strength = 50.0f;
  pooled.supplyconsumption = 48.0f;
  CLandDivision inUnit;
  inUnit.supplyconsumption = 480.0f;
  CVXLandUnit army(&One());
  inUnit.SetUnit(&army);
  One().m_ForcePool.AddTail(&pooled);
  One().m_ForcePool.AddTail(&inUnit);
  // Infantry 24 + 12 = 36 a day: 1.5 an hour; destroyers 48 halved: 1 an hour.
  CDivisionDevelopment infantryLine, destroyerLine;
  infantryLine.m_Type = DIV_INFANTRY;
  destroyerLine.m_Type = DIV_DESTROYER;
  CBrigadeDevelopment brigadeLine;
  CProvinceDevelopment buildingLine;
  for (CDevelopment* line : std::initializer_list<CDevelopment*>{&infantryLine, &destroyerLine,
                                                                 &brigadeLine, &buildingLine}) {
    line->m_pOwner = &One();
    One().m_Developments.AddTail(line);
  }

  P(A1).SetSupplier(A1);  // the capital supplies itself from the national stocks
  One().m_SuppliesDrawn = 0.0f;
  CVXTimeEvent hour(_CVXEVT_TIMER_HOUR_, CVXID(ID_COUNTRY, 1));
  One().handleTimerHour(&hour);
  EXPECT_FLOAT_EQ(One().m_SuppliesDrawn, 3.5f);
  EXPECT_FLOAT_EQ(One().m_Supplies, 96.5f);

  One().m_ForcePool.RemoveAll();
  One().m_Developments.RemoveAll();
  inUnit.SetUnit(nullptr);
  for (int type : {DIV_INFANTRY, DIV_DESTROYER}) {
    delete gGlobal.m_DivisionTemplates[type].Tail().Get();
    gGlobal.m_DivisionTemplates[type].RemoveAll();
  }
}

// A new game starts with the secret weapons the country does not know switched off, save those
// its invention events would activate; a loaded game keeps its relations and its list.
TEST_F(EconomyTest, AGameLoadedFromASaveKeepsItsRelationsAndSecretWeapons) {
  CLexer::InitTokens();
  CTechnology*& group = CTechnology::_TechGroups[6];
  ASSERT_EQ(group, nullptr);
  group = new CTechnology(6);
  MemoryParser parser(
      "application = { id = 6010 year = 1936 component = { id = 6011 } } "
      "application = { id = 6020 year = 1936 component = { id = 6021 } } "
      "application = { id = 6030 year = 1936 component = { id = 6031 } } "
      "application = { id = 6040 year = 1936 component = { id = 6041 } } }");
  group->ParseFields(*parser);
  // An invention event of the country that activates 6010 (and does something else besides).
  CVXGameEvent invention;
  invention.Init(4711);
  invention.m_Actions[1].AddTail(new CVXCommand(CMD_ACTIVATE, 6010, 0.0f));
  invention.m_Actions[1].AddTail(new CVXCommand(CMD_RESEARCH_MOD, 6040, 5.0f));
  One().m_Inventions.AddTail(CVXID(ID_GAMEEVENT, 4711));
  One().m_KnownTechs.AddTail(CVXID(17, 6030));
  One().m_DeactivatedTechs.AddTail(CVXID(17, 6020));
  auto deactivated = [] {
    std::vector<uint32_t> ids;
    for (auto it = One().m_DeactivatedTechs.Head(); !it.IsNone(); it = it.Next())
      ids.push_back(it.Get().number);
    return ids;
  };

  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, CVXID(ID_COUNTRY, 1));
  CVXDipRelation* relation = One().m_pDiplomacy->GetRelation(2);
  ASSERT_NE(relation, nullptr);
  relation->m_bAtWar = true;  // a new game would give this relation a value
  gpGame = new CVXGame;
  gpGame->m_LoadedFromSave = true;
  One().handleGameStarted(&started);
  EXPECT_EQ(relation->GetValue(), 0.0f) << "the saved relations stand";
  EXPECT_EQ(deactivated(), std::vector<uint32_t>{6020}) << "the saved secret weapons stand";
  gpGame->m_LoadedFromSave = false;
  One().handleGameStarted(&started);
  EXPECT_NE(relation->GetValue(), 0.0f);
  // 6010 joins and leaves again, 6020 is there once, 6030 is known, 6040 joins.
  EXPECT_EQ(deactivated(), (std::vector<uint32_t>{6020, 6040}));
  delete gpGame;
  gpGame = nullptr;
  delete group;
  group = nullptr;
}

TEST_F(EconomyTest, GameStartDrawsTheUnitsFirstSuppliesAndRunsTheWaitingStepsInOrder) {
  // The local player's convoy upkeep is one of the automated systems the start runs.
  gCountryControl[1] = CONTROL_LOCAL;
  CSettings settings;
  settings.Record().autoConvoyMaintenance = 1;
  gpSettings = &settings;
  const bool convoys = CVXRules::_ConvoysOn;
  CVXRules::_ConvoysOn = true;
  One().m_ConvoyTransportTotal = 7;
  // An army at the capital whose division uses 48 supplies a day: its first hourly draw is 2.
  auto* army = new CVXLandUnit(&One());
  army->SetLocation(A1);
  auto* division = new CLandDivision;
  division->strength = division->max_strength = 100.0f;
  division->supplyconsumption = 48.0f;
  army->AddTail(division);
  One().m_Units.AddTail(army);
  P(A1).SetSupplier(A1);  // the capital supplies itself from the national stocks
  One().m_SuppliesDrawn = 0.0f;
  One().m_Supplies = 100.0f;
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, CVXID(ID_COUNTRY, 1));
  One().handleGameStarted(&started);
  EXPECT_EQ(One().m_ConvoyTransportTotal, 0) << "the automated systems ran";
  CVXRules::_ConvoysOn = convoys;
  gpSettings = nullptr;
  EXPECT_FLOAT_EQ(One().m_SupplyExpense, 48.0f) << "the expense counts the units' first draw";
  EXPECT_FLOAT_EQ(One().m_Supplies, 98.0f);
  // A loaded game's units drew this hour before the save: the stock stays as it was saved.
  gpGame = new CVXGame;
  gpGame->m_LoadedFromSave = true;
  One().m_SuppliesDrawn = 0.0f;
  One().handleGameStarted(&started);
  EXPECT_FLOAT_EQ(One().m_Supplies, 98.0f);
  delete gpGame;
  gpGame = nullptr;
}

namespace {

// The world's minister table: a minister of a country for a position, under id n.
CMinister* TableMinister(uint32_t n, int country, int position) {
  auto* minister = new CMinister;
  minister->CVXDynamicObject::Create(DynamicID(MINISTER_TYPE_ID, n));
  minister->SetCountry(country);
  minister->SetPosition(position);
  gGlobal.m_Ministers.AddTail(minister);
  return minister;
}

}  // namespace

TEST_F(EconomyTest, AtTheStartACountryTakesItsMinistersFromTheWorldsTable) {
  const CWorldLinks savedSession = gWorldLinks;
  InstallCountryLinks();  // events reach the countries
  if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
  const CMinister* head = TableMinister(901, 1, HeadOfState);
  const CMinister* foreign = TableMinister(902, 1, ForeignMinister);
  const CMinister* otherHead = TableMinister(903, 2, HeadOfState);
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, CVXID(ID_COUNTRY, 1));
  One().handleGameStarted(&started);
  // Each of the country's own ministers is offered for its position, and none of another's.
  auto offered = [](const CMinister* minister, int position) {
    for (auto it = One().m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->minister == minister->GetID() && it.Get()->position == position) return true;
    return false;
  };
  EXPECT_TRUE(offered(head, HeadOfState));
  EXPECT_TRUE(offered(foreign, ForeignMinister));
  EXPECT_FALSE(offered(otherHead, HeadOfState));
  while (!gGlobal.m_Ministers.IsEmpty()) {
    delete gGlobal.m_Ministers.Head().Get();
    gGlobal.m_Ministers.Remove(gGlobal.m_Ministers.Head());
  }
  gWorldLinks = savedSession;
}

TEST_F(EconomyTest, ARealCountryLeftWithoutProvincesIsAnnexedAtTheTickLoop) {
  CVXCountry& three = *C(3);
  ASSERT_TRUE(three.GetOwnedProvinces().IsEmpty());
  CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, CVXID(ID_COUNTRY, 3));
  three.handleTimerTickLoop(&tick);
  EXPECT_TRUE(three.m_bDropped);
  EXPECT_FALSE(One().m_bDropped) << "a country with provinces stays";
  One().handleTimerTickLoop(&tick);
  EXPECT_FALSE(One().m_bDropped);
}

TEST_F(EconomyTest, AComputerCountrysLeadersTakeTheRankOfTheNewYear) {
  // Ranks 0-3 from the years 1930, 1935, 1940 and 1945: in 1936 the rank is 0.
  std::vector<std::unique_ptr<CVXLeader>> leaders;
  auto leader = [&]() {
    leaders.push_back(std::make_unique<CVXLeader>());
    CVXLeader* made = leaders.back().get();
    for (int r = 0; r < 4; ++r) made->rank_year[r] = 1930 + 5 * r;
    made->rank = 3;
    return made;
  };
  CVXLeader* free = leader();
  CVXLeader* commander = leader();
  CVXLeader* human = leader();
  One().m_Leaders.AddTail(free);
  CVXLandUnit army;
  army.SetCommander(commander);
  One().m_Units.AddTail(&army);
  Two().m_Leaders.AddTail(human);
  gCountryControl[2] = CONTROL_LOCAL;
  CVXTimerEvent year(_CVXEVT_TIMER_YEAR_, CVXID(ID_COUNTRY, 1));
  One().handleTimerYear(&year);
  Two().handleTimerYear(&year);
  EXPECT_EQ(free->rank, 0);
  EXPECT_EQ(commander->rank, 0);
  EXPECT_EQ(human->rank, 3) << "a player's leaders keep their rank";
  One().m_Leaders.RemoveAll();
  One().m_Units.RemoveAll();
  Two().m_Leaders.RemoveAll();
  army.SetCommander(nullptr);
}

TEST_F(EconomyTest, TheGameStartAndEachDayAskTheEventServerOnTheHost) {
  // One random and one invention event; country 1 is run by a player, so it gets random events.
  gGlobal.m_pEventServer = new CVXGameEventServer;
  for (int id : {70, 71}) {
    auto* event = new CVXGameEvent;
    event->Init(id);
    (id == 70 ? event->m_bRandom : event->m_bInvention) = true;
    gGlobal.m_pEventServer->AddEvent(event);
  }
  gCountryControl[1] = CONTROL_REMOTE;
  gEventScheduler.Erase();
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, CVXID(ID_COUNTRY, 1));
  One().handleGameStarted(&started);
  ASSERT_EQ(gEventScheduler.GetSize(), 1) << "its next random event, scheduled";
  const auto* request = static_cast<CVXGameEventEvent*>(gEventScheduler.PeekHeap());
  EXPECT_EQ(request->GetBlock()->event, CVXID(ID_GAMEEVENT, 70));
  EXPECT_EQ(request->GetBlock()->country, CVXID(ID_COUNTRY, 1));
  // A day whose roll always passes raises the invention event for the country.
  const float research = gGlobal.m_ResearchVars[3];
  gGlobal.m_ResearchVars[3] = 360.0f;
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, CVXID(ID_COUNTRY, 1));
  One().handleTimerDay(&day);
  EXPECT_TRUE(CVXGameEvent::Find(71)->m_bPending);
  gGlobal.m_ResearchVars[3] = research;
  gCountryControl[1] = CONTROL_COMPUTER;
  gEventScheduler.Erase();
  delete gGlobal.m_pEventServer;
  gGlobal.m_pEventServer = nullptr;
}
