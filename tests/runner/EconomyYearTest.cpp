// A year of the generated world's economy: through the game object's own load path and clock
// every country the scenario made sees its stocks change and stay within their bounds, and on
// the generated provinces shared out among ten countries every stock stays finite and bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/File.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "politics/Diplomacy.h"
#include "script/lexer.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "tools/runner/Runner.h"

namespace {

struct Bounds {
  int days = 0;
  int countries = 0;
  std::string firstFault;
  double money = 0;
  int totalIC = 0;
};

void Check(const CVXCountry& c, const std::string& date, Bounds& bounds) {
  const float stocks[6] = {c.m_Oil,           c.m_Energy,   c.m_Metal,
                           c.m_RareMaterials, c.m_Supplies, c.m_ManPower};
  bool sound = std::isfinite(c.m_Money) && c.m_Dissent >= 0.0f && c.m_Dissent <= 100.0f &&
               c.m_ManPower <= 9999.0f + 1e-3f && c.m_TotalIC >= 0;
  for (float v : stocks) sound = sound && std::isfinite(v) && v >= 0.0f;
  if (!sound && bounds.firstFault.empty())
    bounds.firstFault = date + " country " + std::to_string(c.GetCountryID());
}

}  // namespace

TEST(EconomyYear, EveryCountryOfTheScenarioTradesItsStocksWithinBounds) {
  runner::Options options;
  options.days = 360;
  options.seed = 5;
  Bounds bounds;
  // Each country the scenario made, with its stocks as they stood on the first day.
  std::map<int, std::array<float, 7>> first;
  std::set<int> changed;
  const auto stocks = [](const CVXCountry& c) {
    return std::array<float, 7>{c.m_Oil,      c.m_Energy, c.m_Metal,   c.m_RareMaterials,
                                c.m_Supplies, c.m_Money,  c.m_ManPower};
  };
  const runner::Result result = runner::Run(options, [&](const runner::DayReport& report) {
    ++bounds.days;
    bounds.countries = 0;
    bounds.money = 0;
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      const CVXCountry* c = CVXCountry::Get(id);
      if (c == nullptr) continue;
      ++bounds.countries;
      bounds.money += c->m_Money;
      Check(*c, report.date, bounds);
      if (report.day == 1)
        first[id] = stocks(*c);
      else if (first.count(id) && stocks(*c) != first[id])
        changed.insert(id);
    }
  });
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(bounds.days, 360);
  EXPECT_EQ(result.countries, static_cast<int>(first.size()));
  EXPECT_EQ(bounds.firstFault, "") << "a stock left its bounds";
  EXPECT_TRUE(std::isfinite(bounds.money));
  // A year of production, consumption and upkeep moves the stocks of every country of the
  // scenario; the rebels the game adds of itself own nothing and keep theirs.
  for (const auto& [id, stock] : first) {
    if (id != REBEL_COUNTRY) {
      EXPECT_TRUE(changed.count(id)) << "country " << id;
    }
  }
}

// The generated provinces, their industry and resources, shared among ten countries by land
// area; the misc values, difficulty and resource values the game reads.
TEST(EconomyYear, TheGeneratedProvincesKeepTenEconomiesWithinBounds) {
  SetDataPath();
  CLexer::InitTokens();
  CDifficulty::Read();
  gGlobal.ReadResourceValues();
  gGlobal.ReadMisc();
  for (int i = 0; i < ECONOMY_VAR_COUNT; ++i)
    EXPECT_TRUE(std::isfinite(gGlobal.GetEconomyVar(i))) << i;
  EXPECT_NE(gGlobal.GetEconomyVar(2), 0.0f) << "a divisor";
  CGameMapProvince::AllocateProvinces();
  ASSERT_TRUE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
  ASSERT_EQ(CGameMapProvince::InitProvinces(), 1) << CGameMapProvince::LoadError();
  CVXCountry::InitCountryArray();
  const int ids[10] = {1, 2, 3, 4, 6, 7, 10, 11, 13, 49};
  for (int id : ids) {
    auto* c = new CVXCountry;
    c->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
    c->m_pDiplomacy->Init();
    CVXCountry::_pCountry[id] = c;
    gCountryControl[id] = id == 3 ? CONTROL_LOCAL : CONTROL_COMPUTER;
  }
  int land = 0;
  for (int p = 1; p < PROVINCE_SLOTS; ++p) {
    CProvince* province = CProvince::GetProvince(p);
    if (province == nullptr || province->IsWater()) continue;
    CVXCountry* owner = CVXCountry::_pCountry[ids[(p / 40) % 10]];
    province->SetOwner(owner);
    province->InitController(owner);
    owner->m_NationalProvinces.AddTail(p);
    if (owner->m_Capital == 0) owner->m_Capital = owner->m_ActingCapital = p;
    ++land;
  }
  ASSERT_GT(land, 100);
  CVXOwnerArea::InitAllOwnerAreas();

  CVXTimerEvent dayEvent(_CVXEVT_TIMER_DAY_, ALLID);
  CDate date{};
  date.year = 1936;
  Bounds bounds;
  int maxIC = 0;
  for (int day = 0; day < 360; ++day) {
    date.day = day % 30;
    date.month = day / 30;
    dayEvent.GetBlock()->date = date;
    for (int id : ids) {
      CVXCountry* c = CVXCountry::_pCountry[id];
      c->handleTimerDay(&dayEvent);
      Check(*c, std::to_string(day), bounds);
      maxIC = std::max(maxIC, c->m_TotalIC);
    }
  }
  EXPECT_EQ(bounds.firstFault, "") << "a stock left its bounds";
  EXPECT_GT(maxIC, 0) << "the generated provinces have industry";

  CVXOwnerArea::CleanupAllOwnerAreas();
  for (int id : ids) {
    delete CVXCountry::_pCountry[id];
    CVXCountry::_pCountry[id] = nullptr;
    gCountryControl[id] = CONTROL_COMPUTER;
  }
  CGameMapProvince::FreeProvinces();
}
