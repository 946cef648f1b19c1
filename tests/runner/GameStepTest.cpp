// The runner runs the game's in-game step, tick loop included: a treaty ends on the first step
// after its expiry, and every country's last day of peace or war is the step's date.
#include <gtest/gtest.h>

#include <string>

#include "country/Country.h"
#include "politics/Treaty.h"
#include "session/Global.h"
#include "session/timer.h"
#include "tools/runner/Runner.h"

namespace {

struct Seen {
  bool heldOnDay1 = false;
  bool goneOnDay2 = false;
  int countries = 0;
  std::string firstWrongDate;
};

// Two countries of the scenario at peace with each other.
bool PeacefulPair(int* first, int* second) {
  for (int a = 1; a < COUNTRY_COUNT; ++a)
    for (int b = a + 1; b < COUNTRY_COUNT; ++b) {
      CVXCountry* one = CVXCountry::Get(a);
      if (one != nullptr && CVXCountry::Get(b) != nullptr && !one->AmIAtWarWith(b)) {
        *first = a;
        *second = b;
        return true;
      }
    }
  return false;
}

}  // namespace

TEST(GameStep, TheRunnersStepEndsTreatiesAndDatesPeaceAndWar) {
  runner::Options options;
  options.days = 2;
  CVXTreaty* pact = nullptr;
  Seen seen;
  const auto loaded = [&](const runner::Result&) {
    int first = 0, second = 0;
    ASSERT_TRUE(PeacefulPair(&first, &second));
    pact = new CVXTreaty;
    pact->Create();
    pact->Init(TREATY_NON_AGGRESSION);
    pact->m_First = first;
    pact->m_Second = second;
    // 1936-01-02 12:00: held at the first day's midnight, past at the second's.
    pact->m_ExpiryDate = CDate{12, 1, 0, 1936};
    gGlobal.m_Treaties.AddTail(pact);
  };
  const auto day = [&](const runner::DayReport& report) {
    // Only the address is compared: an ended treaty is deleted.
    const bool held = gGlobal.m_Treaties.Contains(pact);
    if (report.day == 1) seen.heldOnDay1 = held;
    if (report.day == 2) seen.goneOnDay2 = !held;
    const int now = gpTimer->GetDate().GetHours();
    seen.countries = 0;
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      const CVXCountry* country = CVXCountry::Get(id);
      if (country == nullptr) continue;
      ++seen.countries;
      const CDate& last = country->AmIAtWar() ? country->m_LastWar : country->m_LastPeace;
      if (last.GetHours() != now && seen.firstWrongDate.empty())
        seen.firstWrongDate = report.date + ": country " + std::to_string(id);
    }
  };
  const runner::Result result = runner::Run(options, day, loaded);
  ASSERT_TRUE(result.loaded) << result.loadError;
  ASSERT_EQ(result.days, 2);
  EXPECT_TRUE(seen.heldOnDay1) << "the pact runs to its expiry hour";
  EXPECT_TRUE(seen.goneOnDay2) << "the pact ends on the first step after its expiry";
  EXPECT_GT(seen.countries, 1);
  EXPECT_EQ(seen.firstWrongDate, "") << "the last day of peace or war follows the step's date";
}
