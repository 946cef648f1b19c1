// A year of war between two computer-run neighbours in the generated world: the game saved at its
// start is moved to the last year before the game's end, and Germany declares war on France as
// it loads; the strategic heads send their armies to the border, battles are fought, provinces
// change hands, and the game goes on to its end date.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "RunnerProcess.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyServer.h"
#include "session/EventClasses.h"
#include "tools/runner/Runner.h"

namespace {

using runner_test::Read;

// Replaces every date block that follows the key with the date given.
std::string SetDates(std::string text, const std::string& key, int year, const char* month,
                     int day) {
  const std::string date = key + " = { \n        year = " + std::to_string(year) +
                           " \n        month = " + month +
                           " \n        day = " + std::to_string(day) + " ";
  for (size_t at = text.find(key + " = { "); at != std::string::npos;
       at = text.find(key + " = { ", at + date.size())) {
    const size_t end = text.find("hour", at);
    text.replace(at, end - at, date + "\n        ");
  }
  return text;
}

bool Borders(const CProvince& province, int enemy) {
  for (int n = 0; n < province.GetUsableNeighborCount(); ++n) {
    const CProvince* next = province.GetNeighbor(n);
    if (next != nullptr && next->GetController() != nullptr &&
        next->GetController()->GetCountryID() == enemy)
      return true;
  }
  return false;
}

}  // namespace

TEST(LandWarYear, NeighboursAtWarMoveToTheBorderFightAndTakeProvinces) {
  const std::filesystem::path here = std::filesystem::current_path();
  runner::Options start;
  start.days = 0;
  start.save = (here / "LandWarStart.vxg").string();
  const runner::Result made = runner::Run(start, {});
  ASSERT_TRUE(made.saved) << made.loadError << made.saveError;
  // A year and a month before the game's end (the end of 1948).
  std::string text = Read(start.save);
  text = SetDates(text, "startdate", 1947, "november", 29);
  const std::string eve = (here / "LandWarEve.vxg").string();
  std::ofstream(eve, std::ios::binary) << text;

  runner::Options war;
  war.load = eve;
  war.days = 400;
  war.seed = 5;
  int ger = 0, fra = 0;
  bool atWar = false, toTheBorder = false, battle = false;
  std::set<int> changed;
  std::string firstTaken;
  const auto declare = [&](const runner::Result&) {
    ger = CCountryDB::TagToID("GER");
    fra = CCountryDB::TagToID("FRA");
    CVXWarEvent request(_CVXEVT_REQ_SETUP_WAR_, DIPLOMACY_SERVER);
    request.GetBlock()->fromCountry = static_cast<uint32_t>(ger);
    request.GetBlock()->toCountry = static_cast<uint32_t>(fra);
    request.GetBlock()->zero = 1;  // treaties aside
    DiplomacyServer().Update(&request);
  };
  const runner::Result result = runner::Run(
      war,
      [&](const runner::DayReport& report) {
        CVXCountry* g = CVXCountry::Get(ger);
        if (g == nullptr || CVXCountry::Get(fra) == nullptr) return;
        atWar = atWar || g->AmIAtWarWith(fra);
        if (!atWar) return;
        for (int side : {ger, fra}) {
          const int enemy = side == ger ? fra : ger;
          for (auto it = CVXCountry::Get(side)->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
            const CVXUnit* unit = it.Get();
            if (unit == nullptr || !unit->isLandUnit()) continue;
            // A land battle stamps the date on each of its units.
            if (unit->lastCombatDate.year >= 1947) battle = true;
            if (!unit->IsMoving()) continue;
            const CProvince* to = CProvince::GetProvince(unit->GetFinalDestination());
            if (to != nullptr &&
                (Borders(*to, enemy) ||
                 (to->GetController() && to->GetController()->GetCountryID() == enemy)))
              toTheBorder = true;
          }
        }
        for (int id = 1; id < 2608; ++id) {
          const CProvince* p = CProvince::GetProvince(id);
          if (p == nullptr || p->GetOwner() == nullptr || p->GetController() == nullptr) continue;
          const int owner = p->GetOwner()->GetCountryID(),
                    holder = p->GetController()->GetCountryID();
          if ((owner == ger && holder == fra) || (owner == fra && holder == ger)) {
            if (changed.empty()) firstTaken = report.date;
            changed.insert(id);
          }
        }
      },
      declare);
  ASSERT_TRUE(result.loaded) << result.loadError;
  EXPECT_TRUE(atWar) << "the war declared at the start";
  EXPECT_TRUE(toTheBorder) << "armies marched to the border";
  EXPECT_TRUE(battle) << "battles were fought";
  EXPECT_FALSE(changed.empty()) << "provinces changed hands";
  EXPECT_LT(firstTaken, "1948-11-29") << "within the year";
  EXPECT_TRUE(result.ended) << "the game reached its end date";
  EXPECT_EQ(result.endDate.substr(0, 7), "1948-12");
  std::printf("first province taken %s, %zu provinces taken\n", firstTaken.c_str(), changed.size());
}
