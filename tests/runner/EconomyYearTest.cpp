// A year of the generated 1936 world through the game object's own load path and clock: every
// country's stocks stay finite and within their bounds each day, and the economy moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "country/Country.h"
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
  const float stocks[6] = {c.m_Oil, c.m_Energy, c.m_Metal, c.m_RareMaterials, c.m_Supplies,
                           c.m_ManPower};
  bool sound = std::isfinite(c.m_Money) && c.m_Dissent >= 0.0f && c.m_Dissent <= 100.0f &&
               c.m_ManPower <= 9999.0f + 1e-3f && c.m_TotalIC >= 0;
  for (float v : stocks) sound = sound && std::isfinite(v) && v >= 0.0f;
  if (!sound && bounds.firstFault.empty())
    bounds.firstFault = date + " country " + std::to_string(c.GetCountryID());
}

}  // namespace

TEST(EconomyYear, EveryStockStaysFiniteAndWithinBounds) {
  runner::Options options;
  options.days = 360;
  options.seed = 5;
  Bounds bounds;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport& report) {
    ++bounds.days;
    bounds.countries = 0;
    bounds.money = 0;
    bounds.totalIC = 0;
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      const CVXCountry* c = CVXCountry::Get(id);
      if (c == nullptr) continue;
      ++bounds.countries;
      bounds.money += c->m_Money;
      bounds.totalIC += c->m_TotalIC;
      Check(*c, report.date, bounds);
    }
  });
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(bounds.days, 360);
  EXPECT_GT(bounds.countries, 1);
  EXPECT_EQ(bounds.firstFault, "") << "a stock left its bounds";
  EXPECT_GT(bounds.totalIC, 0) << "the generated world has industry";
  EXPECT_TRUE(std::isfinite(bounds.money));
}
