// The air samples: the merge of two samples, one country's picture of a province, the ageing of
// the queued air samples and the hourly collection from the units, each against values worked by
// hand from the rules.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "WindowsCompat/Random.h"
#include "ai/AirAiPlotMap.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/Game.h"
#include "tests/military/UnitsFixture.h"

namespace {

CAirAiSample Sample(int country, float airKill, float airVulnerability, int airCount) {
  CAirAiSample s;
  s.country = country;
  s.totals[CAirAiSample::AIR_KILL] = airKill;
  s.totals[CAirAiSample::AIR_VULNERABILITY] = airVulnerability;
  s.totals[CAirAiSample::AIR_COUNT] = static_cast<float>(airCount);
  return s;
}

TEST(AirAiSampleTest, KillsAddAndVulnerabilitiesAverageByTheirCounts) {
  CAirAiSample a = Sample(164, 2.0f, 10.0f, 1);
  a.totals[CAirAiSample::LAND_COUNT] = 3.0f;
  a.totals[CAirAiSample::SOFT_VULNERABILITY] = 4.0f;
  CAirAiSample b = Sample(7, 3.0f, 40.0f, 3);
  b.totals[CAirAiSample::TRANSPORT] = 5.0f;
  a += b;
  EXPECT_EQ(a.GetCountryId(), 7) << "a sample of no country takes the other's";
  EXPECT_FLOAT_EQ(a.totals[CAirAiSample::AIR_KILL], 5.0f);
  EXPECT_FLOAT_EQ(a.totals[CAirAiSample::TRANSPORT], 5.0f);
  // 1/4 x 10 + 3/4 x 40.
  EXPECT_FLOAT_EQ(a.totals[CAirAiSample::AIR_VULNERABILITY], 32.5f);
  EXPECT_FLOAT_EQ(a.totals[CAirAiSample::AIR_COUNT], 4.0f);
  // The land pair: 3 + 0 divisions keep the land averages.
  EXPECT_FLOAT_EQ(a.totals[CAirAiSample::SOFT_VULNERABILITY], 4.0f);
  EXPECT_FLOAT_EQ(a.totals[CAirAiSample::LAND_COUNT], 3.0f);
  CAirAiSample empty;
  empty += CAirAiSample{};
  EXPECT_FLOAT_EQ(empty.totals[CAirAiSample::AIR_VULNERABILITY], 0.0f) << "no counts: no change";
  b += Sample(9, 0.0f, 99.0f, 0);
  EXPECT_EQ(b.GetCountryId(), 7);
  EXPECT_FLOAT_EQ(b.totals[CAirAiSample::AIR_VULNERABILITY], 40.0f);
}

class AirAiPlotMapTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    neutral_ = &Make(3);
    SetDate(CDate{0, 0, 0, 1940});
    savedSeed_ = Windows::GetRandomSeed();
  }
  void TearDown() override {
    Windows::SetRandomSeed(savedSeed_);
    for (int p = 0; p <= kSea; ++p) P(p).GetUnitList().RemoveAll();
    UnitsFixture::TearDown();
  }
  // On the heap: the plots of every province take nearly 300 KB, and a frame that large
  // makes the sanitized build's compiler spend minutes on each test.
  static std::unique_ptr<CAirAiPlotMap> NewMap() { return std::make_unique<CAirAiPlotMap>(); }
  CAirAiSample At(int country, float airKill, const CDate& date) {
    CAirAiSample s = Sample(country, airKill, 0.0f, 1);
    s.location = kEnemy;
    s.date = date;
    return s;
  }
  CVXCountry* neutral_ = nullptr;
  uint32_t savedSeed_ = 1;
};

TEST_F(AirAiPlotMapTest, APictureSortsSamplesIntoFriendsAndEnemies) {
  Relation(1, 1).m_bAllied = true;  // the viewer in an alliance counts itself a friend
  CAirAiCombat picture(*own_);
  picture += Sample(1, 1.0f, 0.0f, 1);
  picture += Sample(2, 2.0f, 0.0f, 1);
  picture += Sample(3, 4.0f, 0.0f, 1);  // neither allied nor an enemy
  EXPECT_FLOAT_EQ(picture.friendly.totals[CAirAiSample::AIR_KILL], 1.0f);
  EXPECT_FLOAT_EQ(picture.enemy.totals[CAirAiSample::AIR_KILL], 2.0f);
  Relation(1, 1).m_bAllied = false;
  CAirAiCombat alone(*own_);
  alone += Sample(1, 1.0f, 0.0f, 1);
  EXPECT_FLOAT_EQ(alone.friendly.totals[CAirAiSample::AIR_KILL], 0.0f)
      << "outside an alliance a country's own samples count nowhere";
}

TEST_F(AirAiPlotMapTest, AnEmptyPlotGivesAnEmptyPicture) {
  const auto map = NewMap();
  const CAirAiCombat picture = map->GetRandomProvinceCombat(*own_, kEnemy);
  EXPECT_EQ(picture.friendly.GetCountryId(), 164);
  EXPECT_EQ(picture.enemy.GetCountryId(), 164);
  EXPECT_FLOAT_EQ(picture.enemy.totals[CAirAiSample::AIR_COUNT], 0.0f);
}

// A fixed sample joins the picture by its country even when it holds nothing, and one of no
// country joins it when it holds something; only one of no country holding nothing leaves the
// picture as it was.
TEST_F(AirAiPlotMapTest, AFixedSampleJoinsByItsCountryUnlessItIsNothing) {
  Relation(1, 164).m_bAtWar = true;  // whatever is of no country counts as the enemy's
  const struct {
    int country;
    float airKill;
    int enemyCountry;
    float enemyKill;
  } cases[] = {
      {2, 0.0f, 2, 0.0f},      // the enemy's, empty: the enemy side takes its country
      {164, 3.0f, 164, 3.0f},  // of no country, with a kill: the enemy side takes the kill
      {164, 0.0f, 164, 0.0f},  // nothing: the picture stays empty
      {2, 5.0f, 2, 5.0f},      // the enemy's, with a kill
  };
  for (const auto& c : cases) {
    const auto map = NewMap();
    CAirAiSample fixed;
    fixed.country = c.country;
    fixed.location = kEnemy;
    fixed.totals[CAirAiSample::AIR_KILL] = c.airKill;
    map->AddFixedSample(fixed);
    const CAirAiCombat picture = map->GetRandomProvinceCombat(*own_, kEnemy);
    EXPECT_EQ(picture.enemy.GetCountryId(), c.enemyCountry) << c.country << " " << c.airKill;
    EXPECT_EQ(picture.enemy.totals[CAirAiSample::AIR_KILL], c.enemyKill) << c.country;
    EXPECT_EQ(picture.friendly.GetCountryId(), 164) << c.country;
    EXPECT_EQ(picture.friendly.totals[CAirAiSample::AIR_KILL], 0.0f) << c.country;
  }
  Relation(1, 164).m_bAtWar = false;
}

// A draw takes a queued sample when its size over 32767 is under 0.01 in float: 327 / 32767 is
// 0.009980, 328 / 32767 is 0.010010; the sign does not count.
TEST(AirAiPlotTest, ADrawTakesASampleUpTo327EitherWay) {
  const struct {
    int draw;
    bool taken;
  } cases[] = {{0, true},     {100, true},     {327, true},    {-327, true},   {328, false},
               {-328, false}, {-16905, false}, {32767, false}, {-32767, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CAirAiProvincePlot::IsRareDraw(c.draw), c.taken) << c.draw;
    // As the quotient itself tells it.
    const bool quotient = static_cast<float>(std::abs(c.draw)) / 32767.0f < 0.01f;
    EXPECT_EQ(quotient, c.taken) << c.draw;
  }
}

// A plot of no country holds nothing while each of its totals is 0 (a negative 0 added is 0);
// any other value, a tiny one, an infinity or not a number, is something. The totals taken are
// ones that add.
TEST(AirAiPlotTest, AFixedSampleOfNoCountryHoldsNothingOnlyWithEveryTotalZero) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  const struct {
    int total;
    float value;
    bool nothing;
  } cases[] = {
      {CAirAiSample::AIR_KILL, 0.0f, true},
      {CAirAiSample::AIR_KILL, -0.0f, true},
      {CAirAiSample::TRANSPORT, -0.0f, true},
      {CAirAiSample::AIR_KILL, tiny, false},
      {CAirAiSample::TRANSPORT, -tiny, false},
      {CAirAiSample::ANTI_AIR, std::numeric_limits<float>::infinity(), false},
      {CAirAiSample::STRATEGIC_KILL, std::numeric_limits<float>::quiet_NaN(), false},
      {CAirAiSample::NAVAL_COUNT, 2.0f, false},
  };
  for (const auto& c : cases) {
    CAirAiProvincePlot plot;
    CAirAiSample fixed;
    fixed.totals[c.total] = c.value;
    plot.AddFixedSample(fixed);
    ASSERT_EQ(plot.GetFixedSample().GetCountryId(), 164);
    EXPECT_EQ(plot.HoldsNothing(), c.nothing) << c.total << " " << c.value;
    // As each total's own comparison tells it.
    bool zero = true;
    for (const float total : plot.GetFixedSample().totals) zero = zero && total == 0.0f;
    EXPECT_EQ(zero, c.nothing) << c.total << " " << c.value;
  }
}

// A fixed sample added to an empty side leaves it empty exactly when its kills, anti-air,
// transport and counts are all 0: a vulnerability goes over only with its count. Each case is
// also added to an empty side, as a picture adds it.
TEST(AirAiPlotTest, AFixedSampleLeavesASideEmptyWithoutKillsTransportOrCounts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const struct {
    int total;
    float value;
    bool empty;
  } cases[] = {
      {CAirAiSample::AIR_KILL, 0.0f, true},
      {CAirAiSample::AIR_VULNERABILITY, 4.0f, true},  // no air wing counted: left out
      {CAirAiSample::SOFT_VULNERABILITY, nan, true},  // no division counted: left out
      {CAirAiSample::NAVAL_VULNERABILITY, -2.0f, true},
      {CAirAiSample::LAND_COUNT, -0.0f, true},
      {CAirAiSample::SOFT_KILL, 1.0f, false},
      {CAirAiSample::ANTI_AIR, tiny, false},
      {CAirAiSample::TRANSPORT, -3.0f, false},
      {CAirAiSample::NAVAL_KILL, nan, false},
      {CAirAiSample::AIR_COUNT, 1.0f, false},
      {CAirAiSample::NAVAL_COUNT, nan, false},
  };
  for (const auto& c : cases) {
    CAirAiProvincePlot plot;
    CAirAiSample fixed;
    fixed.country = 2;  // whose it is does not count
    fixed.totals[c.total] = c.value;
    plot.AddFixedSample(fixed);
    EXPECT_EQ(plot.FixedLeavesSideEmpty(), c.empty) << c.total << " " << c.value;
    CAirAiSample side;
    side += plot.GetFixedSample();
    bool empty = true;
    for (const float total : side.totals) empty = empty && total == 0.0f;
    EXPECT_EQ(empty, c.empty) << c.total << " " << c.value;
  }
  // A vulnerability with its count goes over: not empty.
  CAirAiProvincePlot plot;
  CAirAiSample fixed;
  fixed.totals[CAirAiSample::AIR_VULNERABILITY] = 4.0f;
  fixed.totals[CAirAiSample::AIR_COUNT] = 2.0f;
  plot.AddFixedSample(fixed);
  EXPECT_FALSE(plot.FixedLeavesSideEmpty());
}

// Seed 1477233741 draws 100 (100 / 32767 is below 0.01: taken), then -16905 (left out).
TEST_F(AirAiPlotMapTest, AirSamplesJoinAPictureAboutOnceInAHundred) {
  const auto map = NewMap();
  const CDate now = CVXGame::GetCurrentDate();
  map->AddSample(new CAirAiSample(At(2, 3.0f, now)));
  map->AddSample(new CAirAiSample(At(2, 5.0f, now)));
  CAirAiSample ground = Sample(2, 0.0f, 0.0f, 0);
  ground.location = kEnemy;
  ground.totals[CAirAiSample::ANTI_AIR] = 7.0f;
  map->AddFixedSample(ground);
  Windows::SetRandomSeed(1477233741u);
  const CAirAiCombat picture = map->GetRandomProvinceCombat(*own_, kEnemy);
  EXPECT_FLOAT_EQ(picture.enemy.totals[CAirAiSample::AIR_KILL], 3.0f) << "the first sample only";
  EXPECT_FLOAT_EQ(picture.enemy.totals[CAirAiSample::ANTI_AIR], 7.0f) << "the ground, always";
}

TEST_F(AirAiPlotMapTest, QueuedSamplesLiveOneHundredHours) {
  const auto map = NewMap();
  CDate old = CVXGame::GetCurrentDate(), edge = old;
  old.AddHours(-101);
  edge.AddHours(-100);
  map->AddSample(new CAirAiSample(At(2, 1.0f, old)));
  map->AddSample(new CAirAiSample(At(2, 1.0f, edge)));
  CAirAiSample ground = At(2, 0.0f, CVXGame::GetCurrentDate());
  map->AddFixedSample(ground);
  map->DeprecateSamples();
  EXPECT_EQ(map->GetPlot(kEnemy)->GetQueuedCount(), 1) << "101 hours old goes, 100 stays";
  EXPECT_FLOAT_EQ(map->GetPlot(kEnemy)->GetFixedSample().totals[CAirAiSample::AIR_COUNT], 0.0f)
      << "the ground is emptied every hour";
}

// The hourly ageing passes over plots that hold nothing: a plot that still holds a young sample
// is aged again the next hours, and a plot emptied once is aged again when a sample comes.
TEST_F(AirAiPlotMapTest, AgeingReachesEveryPlotThatStillHoldsOrGetsASample) {
  const auto map = NewMap();
  const CDate start{0, 0, 0, 1940};
  CAirAiSample ground = At(2, 0.0f, start);
  ground.location = kHome;
  ground.totals[CAirAiSample::ANTI_AIR] = 7.0f;
  map->AddSample(new CAirAiSample(At(2, 1.0f, start)));
  map->AddFixedSample(ground);
  map->DeprecateSamples();
  EXPECT_EQ(map->GetPlot(kEnemy)->GetQueuedCount(), 1) << "taken this hour: kept";
  EXPECT_FLOAT_EQ(map->GetPlot(kHome)->GetFixedSample().totals[CAirAiSample::ANTI_AIR], 0.0f);
  // 101 hours on, the sample taken at the start is past the 100 hours.
  CDate later = start;
  later.AddHours(101);
  SetDate(later);
  map->DeprecateSamples();
  EXPECT_EQ(map->GetPlot(kEnemy)->GetQueuedCount(), 0) << "still held, so aged again";
  // Both plots were emptied; new samples there are aged at the next hour.
  map->AddFixedSample(ground);
  map->AddSample(new CAirAiSample(At(2, 1.0f, start)));
  map->DeprecateSamples();
  EXPECT_FLOAT_EQ(map->GetPlot(kHome)->GetFixedSample().totals[CAirAiSample::ANTI_AIR], 0.0f)
      << "a new ground sample is emptied";
  EXPECT_EQ(map->GetPlot(kEnemy)->GetQueuedCount(), 0) << "a sample 101 hours old goes";
}

// The ageing finds the plots that hold samples wherever they lie among the plots: the first,
// those on either side of a 64-plot boundary, and the last. Each holds one sample 101 hours old,
// which goes, and one 100 hours old, which stays; the plots between hold nothing and get none.
TEST_F(AirAiPlotMapTest, AgeingReachesPlotsAtTheEdgesOfTheTable) {
  const auto map = NewMap();
  CDate old = CVXGame::GetCurrentDate(), edge = old;
  old.AddHours(-101);
  edge.AddHours(-100);
  const int holding[] = {0, 63, 64, 127, 128, CAirAiPlotMap::PLOTS - 1};
  for (const int plot : holding)
    for (const CDate& taken : {old, edge}) {
      auto* sample = new CAirAiSample(At(2, 1.0f, taken));
      sample->location = plot;
      map->AddSample(sample);
    }
  map->DeprecateSamples();
  for (const int plot : holding)
    EXPECT_EQ(map->GetPlot(plot)->GetQueuedCount(), 1) << "plot " << plot;
  for (const int plot : {1, 62, 65, 129, CAirAiPlotMap::PLOTS - 2})
    EXPECT_EQ(map->GetPlot(plot)->GetQueuedCount(), 0) << "plot " << plot;
  // 101 hours after the young ones were taken they go too: every plot is still visited.
  CDate later = edge;
  later.AddHours(101);
  SetDate(later);
  map->DeprecateSamples();
  for (const int plot : holding)
    EXPECT_EQ(map->GetPlot(plot)->GetQueuedCount(), 0) << "plot " << plot;
}

// The brief of a plot, asked between the changes, follows each of them: a brief kept from
// before a change would tell the plot as it was.
TEST_F(AirAiPlotMapTest, ABriefFollowsEveryChangeOfItsPlot) {
  const auto map = NewMap();
  const CDate now = CVXGame::GetCurrentDate();
  CAirAiSample ground = Sample(2, 0.0f, 0.0f, 0);
  ground.location = kEnemy;
  ground.totals[CAirAiSample::ANTI_AIR] = 7.0f;
  // The enemy's, holding nothing: the plot holds a country, a side it joins nothing.
  CAirAiSample empty = Sample(2, 0.0f, 0.0f, 0);
  empty.location = kEnemy;
  CAirAiSample old = At(2, 1.0f, now);
  old.date.AddHours(-101);
  const CAirAiSample young = At(2, 1.0f, now);
  const struct {
    const char* change;
    std::function<void()> apply;
    int fixedCountry;
    bool queued;
    bool nothing;
    bool sideEmpty;
  } steps[] = {
      {"none yet", [] {}, 164, false, true, true},
      {"the enemy's ground", [&] { map->AddFixedSample(ground); }, 2, false, false, false},
      {"an air sample", [&] { map->AddSample(new CAirAiSample(old)); }, 2, true, false, false},
      {"an hour: the ground emptied, the old sample gone", [&] { map->DeprecateSamples(); }, 164,
       false, true, true},
      {"an empty sample of the enemy's", [&] { map->AddFixedSample(empty); }, 2, false, false,
       true},
      {"the enemy's ground on it", [&] { map->AddFixedSample(ground); }, 2, false, false, false},
      {"a young air sample", [&] { map->AddSample(new CAirAiSample(young)); }, 2, true, false,
       false},
      // The plot still holds a sample: its brief is its own, not a new plot's.
      {"an hour: the ground emptied, the young sample kept", [&] { map->DeprecateSamples(); }, 164,
       true, false, true},
  };
  for (const auto& step : steps) {
    step.apply();
    const CAirAiPlotMap::SBrief* brief = map->GetBrief(kEnemy);
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->fixedCountry, step.fixedCountry) << step.change;
    EXPECT_EQ(brief->queued, step.queued) << step.change;
    EXPECT_EQ(brief->nothing, step.nothing) << step.change;
    EXPECT_EQ(brief->sideEmpty, step.sideEmpty) << step.change;
    // Another plot is untouched by it all.
    EXPECT_TRUE(map->GetBrief(kHome)->nothing) << step.change;
    // The whole table, asked after the change, tells the same: it is where each brief lies.
    const CAirAiPlotMap::SBrief* briefs = map->GetBriefs();
    ASSERT_NE(briefs, nullptr);
    EXPECT_EQ(&briefs[kEnemy], map->GetBrief(kEnemy)) << step.change;
    EXPECT_EQ(briefs[kEnemy].fixedCountry, step.fixedCountry) << step.change;
    EXPECT_EQ(briefs[kEnemy].queued, step.queued) << step.change;
    EXPECT_EQ(briefs[kEnemy].nothing, step.nothing) << step.change;
    EXPECT_EQ(briefs[kEnemy].sideEmpty, step.sideEmpty) << step.change;
    EXPECT_TRUE(briefs[kHome].nothing) << step.change;
  }
  // Asked first after a change, the table is remade as a single brief's asking would remake it.
  map->AddFixedSample(ground);
  EXPECT_EQ(map->GetBriefs()[kEnemy].fixedCountry, 2);
  EXPECT_FALSE(map->GetBriefs()[kEnemy].nothing);
  EXPECT_FALSE(map->GetBriefs()[kEnemy].sideEmpty);
  EXPECT_EQ(map->GetBrief(-1), nullptr);
  EXPECT_EQ(map->GetBrief(CAirAiPlotMap::PLOTS), nullptr);
}

TEST_F(AirAiPlotMapTest, TheHourlyCollectionTakesAirUnitsAwayAndTheGround) {
  auto& away = Stand<CVXAirUnit>(own_, kBorder);
  away.SetBase(kHome);
  Add<CAirDivision>(away, DIV_INTERCEPTOR).airattack = 2.0f;
  auto& home = Stand<CVXAirUnit>(own_, kHome);
  home.SetBase(kHome);
  Add<CAirDivision>(home, DIV_INTERCEPTOR).airattack = 2.0f;
  auto& army = Stand<CVXLandUnit>(foe_, kEnemy);
  Add(army, DIV_INFANTRY).airattack = 1.0f;
  auto& fleet = Stand<CVXNavalUnit>(foe_, kSea);
  Add<CNavalDivision>(fleet, DIV_DESTROYER);
  const auto map = NewMap();
  map->CollectSamples();
  EXPECT_EQ(map->GetPlot(kBorder)->GetQueuedCount(), 1) << "away from its base";
  EXPECT_EQ(map->GetPlot(kHome)->GetQueuedCount(), 0) << "at its base";
  EXPECT_FLOAT_EQ(map->GetPlot(kEnemy)->GetFixedSample().totals[CAirAiSample::LAND_COUNT], 1.0f);
  EXPECT_EQ(map->GetPlot(kSea)->GetQueuedCount(), 0) << "fleets are not sampled";
  EXPECT_FLOAT_EQ(map->GetPlot(kSea)->GetFixedSample().totals[CAirAiSample::NAVAL_COUNT], 0.0f);
}

TEST(AirAiProfileTest, ScopesAddToTheirTagsCountriesAndUnits) {
  AirAiStartProfile();
  { CAirAiProfile scope(268, "No unit", "Tagland"); }
  { CAirAiProfile scope(268, "1st Air", "Tagland"); }
  EXPECT_EQ(CAirAiProfile::lineSamples[268].count, 2);
  EXPECT_EQ(CAirAiProfile::countrySamples["Tagland"].count, 2);
  EXPECT_EQ(CAirAiProfile::unitSamples["1st Air"].count, 1);
  AirAiStartProfile();
  EXPECT_TRUE(CAirAiProfile::lineSamples.empty());
}

// A hint spares the lookup while its names stay; a renamed unit, another hint's names, or totals
// emptied since send the stretch to the totals of its names all the same.
TEST(AirAiProfileTest, AHintFindsTheTotalsOfTheNamesGiven) {
  AirAiStartProfile();
  CAirAiProfile::SHint first, second;
  struct Step {
    CAirAiProfile::SHint* hint;
    const char* unit;
    const char* country;
    bool emptyFirst;
  };
  const Step steps[] = {
      {&first, "1st Air", "Tagland", false},   // made
      {&first, "1st Air", "Tagland", false},   // found by the hint
      {&first, "2nd Air", "Tagland", false},   // the unit renamed
      {&second, "1st Air", "Ostland", false},  // another hint, a name the first knew
      {&first, "2nd Air", "Tagland", false},   // the first hint again
      {nullptr, "2nd Air", "Ostland", false},  // no hint
      {&first, "2nd Air", "Tagland", true},    // the totals emptied: the hint names nothing
      {&second, "1st Air", "Ostland", false},  // the second hint, from before the emptying
  };
  for (const Step& step : steps) {
    if (step.emptyFirst) AirAiStartProfile();
    CAirAiProfile scope(268, step.unit, step.country, step.hint);
  }
  // Since the emptying: one stretch under 2nd Air and Tagland, one under 1st Air and Ostland.
  EXPECT_EQ(CAirAiProfile::lineSamples[268].count, 2);
  ASSERT_EQ(CAirAiProfile::unitSamples.size(), 2u);
  EXPECT_EQ(CAirAiProfile::unitSamples["1st Air"].count, 1);
  EXPECT_EQ(CAirAiProfile::unitSamples["2nd Air"].count, 1);
  ASSERT_EQ(CAirAiProfile::countrySamples.size(), 2u);
  EXPECT_EQ(CAirAiProfile::countrySamples["Tagland"].count, 1);
  EXPECT_EQ(CAirAiProfile::countrySamples["Ostland"].count, 1);
  AirAiStartProfile();
  // Before any emptying, the six first steps: 1st Air 3, 2nd Air 3, Tagland 4, Ostland 2.
  for (int i = 0; i < 6; ++i) {
    CAirAiProfile scope(268, steps[i].unit, steps[i].country, steps[i].hint);
  }
  EXPECT_EQ(CAirAiProfile::unitSamples["1st Air"].count, 3);
  EXPECT_EQ(CAirAiProfile::unitSamples["2nd Air"].count, 3);
  EXPECT_EQ(CAirAiProfile::countrySamples["Tagland"].count, 4);
  EXPECT_EQ(CAirAiProfile::countrySamples["Ostland"].count, 2);
  AirAiStartProfile();
}

// A hint keeps the totals of its last tag and names: another tag, a name the key begins, a name
// that begins the key, or totals emptied since, all find the totals of what is given.
TEST(AirAiProfileTest, AHintFollowsItsTagAndNamesAndTheEmptying) {
  AirAiStartProfile();
  CAirAiProfile::SHint hint;
  struct Step {
    int tag;
    const char* unit;
  };
  const Step steps[] = {
      {268, "1st Air"},       // made
      {268, "1st Air"},       // found by the hint
      {680, "1st Air"},       // another tag
      {268, "1st Air Wing"},  // the key begins the name
      {268, "1st"},           // the name begins the key
      {680, "1st"},           // the tag of before
  };
  for (const Step& step : steps) {
    CAirAiProfile scope(step.tag, step.unit, "Tagland", &hint);
  }
  ASSERT_EQ(CAirAiProfile::lineSamples.size(), 2u);
  EXPECT_EQ(CAirAiProfile::lineSamples[268].count, 4);
  EXPECT_EQ(CAirAiProfile::lineSamples[680].count, 2);
  ASSERT_EQ(CAirAiProfile::unitSamples.size(), 3u);
  EXPECT_EQ(CAirAiProfile::unitSamples["1st Air"].count, 3);
  EXPECT_EQ(CAirAiProfile::unitSamples["1st Air Wing"].count, 1);
  EXPECT_EQ(CAirAiProfile::unitSamples["1st"].count, 2);
  EXPECT_EQ(CAirAiProfile::countrySamples["Tagland"].count, 6);
  // Emptied: the hint's tag and names are the same, their totals new.
  AirAiStartProfile();
  { CAirAiProfile scope(680, "1st", "Tagland", &hint); }
  ASSERT_EQ(CAirAiProfile::lineSamples.size(), 1u);
  EXPECT_EQ(CAirAiProfile::lineSamples[680].count, 1);
  ASSERT_EQ(CAirAiProfile::unitSamples.size(), 1u);
  EXPECT_EQ(CAirAiProfile::unitSamples["1st"].count, 1);
  AirAiStartProfile();
}

// A stretch goes to the totals of the names it started with, cut to 1,023 characters; one running
// while the totals are emptied is not counted.
TEST(AirAiProfileTest, AStretchCountsUnderTheNamesItStartedWith) {
  AirAiStartProfile();
  char renamed[] = "1st Air";
  {
    CAirAiProfile scope(268, renamed, "Tagland");
    std::strcpy(renamed, "2nd Air");
  }
  EXPECT_EQ(CAirAiProfile::unitSamples.count("2nd Air"), 0u);
  EXPECT_EQ(CAirAiProfile::unitSamples["1st Air"].count, 1);
  const std::string longName(1500, 'x');
  { CAirAiProfile scope(680, longName.c_str(), nullptr); }
  EXPECT_EQ(CAirAiProfile::unitSamples[longName.substr(0, 1023)].count, 1);
  EXPECT_EQ(CAirAiProfile::countrySamples[""].count, 1) << "no country";
  {
    CAirAiProfile scope(268, "1st Air", "Tagland");
    AirAiStartProfile();
  }
  EXPECT_TRUE(CAirAiProfile::lineSamples.empty());
  EXPECT_TRUE(CAirAiProfile::unitSamples.empty());
  EXPECT_TRUE(CAirAiProfile::countrySamples.empty());
}

// A hint's name is told from the name given as the lookup would tell them: the cut to 1,023
// characters makes longer names that begin alike one name, and a name one shorter another.
TEST(AirAiProfileTest, AHintTellsItsNameFromNamesNearIt) {
  AirAiStartProfile();
  CAirAiProfile::SHint hint;
  const std::string cut(1023, 'x');
  const std::string longer(1500, 'x');
  const std::string otherTail = cut + "y";
  const std::string shorter(1022, 'x');
  const char* const names[] = {
      longer.c_str(),     // made, under the cut name
      longer.c_str(),     // found by the hint
      otherTail.c_str(),  // cut to the same name
      cut.c_str(),        // the cut name itself
      shorter.c_str(),    // one shorter: another name
      longer.c_str(),     // the cut name again
      nullptr,            // no name: the empty one
      "",                 // the empty name
      "x",                // a name the empty one begins
  };
  for (const char* name : names) {
    CAirAiProfile scope(1217, name, "Tagland", &hint);
  }
  ASSERT_EQ(CAirAiProfile::unitSamples.size(), 4u);
  EXPECT_EQ(CAirAiProfile::unitSamples[cut].count, 5);
  EXPECT_EQ(CAirAiProfile::unitSamples[shorter].count, 1);
  EXPECT_EQ(CAirAiProfile::unitSamples[""].count, 2);
  EXPECT_EQ(CAirAiProfile::unitSamples["x"].count, 1);
  EXPECT_EQ(CAirAiProfile::lineSamples[1217].count, 9);
  AirAiStartProfile();
}

// Without a hint a tag's totals are found again and again; once emptied, a tag counts afresh,
// and tags far out of the usual run count as well.
TEST(AirAiProfileTest, ATagsTotalsFollowTheEmptying) {
  AirAiStartProfile();
  for (const int tag : {268, 680, 268}) {
    CAirAiProfile scope(tag, "No unit", "Tagland");
  }
  ASSERT_EQ(CAirAiProfile::lineSamples.size(), 2u);
  EXPECT_EQ(CAirAiProfile::lineSamples[268].count, 2);
  EXPECT_EQ(CAirAiProfile::lineSamples[680].count, 1);
  AirAiStartProfile();
  for (const int tag : {680, 5000, -1, 680}) {
    CAirAiProfile scope(tag, "No unit", "Tagland");
  }
  ASSERT_EQ(CAirAiProfile::lineSamples.size(), 3u);
  EXPECT_EQ(CAirAiProfile::lineSamples[680].count, 2);
  EXPECT_EQ(CAirAiProfile::lineSamples[5000].count, 1);
  EXPECT_EQ(CAirAiProfile::lineSamples[-1].count, 1);
  AirAiStartProfile();
  { CAirAiProfile scope(268, "No unit", "Tagland"); }
  ASSERT_EQ(CAirAiProfile::lineSamples.size(), 1u);
  EXPECT_EQ(CAirAiProfile::lineSamples[268].count, 1);
  AirAiStartProfile();
}

}  // namespace
