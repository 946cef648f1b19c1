// The weather: seasons by climate and hemisphere, keywords, distance and direction, the step's
// determinism from one seed, static weather that draws nothing, fronts placed and restarted, the
// scripted fronts, and the weather block read back as written.
#include <memory>
#include <string>
#include <vector>

#include "../script/ScriptTestSupport.h"
#include "MapFixture.h"
#include "core/Random.h"
#include "map/Weather.h"
#include "script/Keywords.h"
#include "session/EventClasses.h"

namespace {

constexpr int kGridFirst = 100, kGridSide = 20;

class WeatherWorld : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    CLexer::InitTokens();
    if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
    CWeather::Cleanup();
    CWeather::_bStatic = false;
  }
  void TearDown() override {
    CWeather::Cleanup();
    CWeather::_bStatic = false;
    MapWorld::TearDown();
  }

  // A square of land provinces with four neighbours each, climates by column (or all the one
  // given), in the north.
  static void BuildGrid(int climate = -1) {
    for (int row = 0; row < kGridSide; ++row)
      for (int col = 0; col < kGridSide; ++col) {
        const int id = kGridFirst + row * kGridSide + col;
        Land(id, 20, 20, TERRAIN_PLAINS, climate >= 0 ? climate : 1 + col % 8);
        P(id).SetPoints({col * 100, row * 100 + 1000}, {col * 100, row * 100 + 1000});
        P(id).SetBoundingBox(col * 100, row * 100 + 1000, col * 100 + 100, row * 100 + 1100);
      }
    for (int row = 0; row < kGridSide; ++row)
      for (int col = 0; col < kGridSide; ++col) {
        std::vector<Adjacent> links;
        auto add = [&](int r, int c) {
          if (r >= 0 && r < kGridSide && c >= 0 && c < kGridSide)
            links.push_back(N(kGridFirst + r * kGridSide + c));
        };
        add(row - 1, col);
        add(row, col + 1);
        add(row + 1, col);
        add(row, col - 1);
        P(kGridFirst + row * kGridSide + col)
            .SetNeighbors(links.data(), static_cast<int>(links.size()),
                          static_cast<int>(links.size()));
      }
  }

  static void SetMonth(int month) {
    CDate date = gpTimer->GetDate();
    date.month = month;
    gpTimer->SetDate(date);
  }

  // Every province's weather and every front, as text.
  static std::string State() {
    std::string s;
    for (int id = 0; id < PROVINCE_ROWS; ++id) s += static_cast<char>('0' + P(id).GetWeather());
    for (auto it = CWeather::patterns.Head(); !it.IsNone(); it = it.Next()) {
      const CWeatherPattern& p = **it;
      s += " |" + std::to_string(p.centre) + "," + std::to_string(p.speed) + "," +
           std::to_string(p.idle) + "," + std::to_string(p.heading) + ":";
      for (auto q = p.provinces.Head(); !q.IsNone(); q = q.Next()) s += std::to_string(*q) + ".";
    }
    return s;
  }

  static std::string Run(uint32_t seed, int steps) {
    CWeather::Cleanup();
    for (int id = 0; id < PROVINCE_ROWS; ++id) P(id).SetWeather(WEATHER_CLEAR);
    CRandom seeds(seed);
    for (int step = 0; step < steps; ++step) {
      SetMonth((step / 20) % 12);
      CWeather::Update(seeds.Next());
    }
    return State();
  }
};

struct SeasonCase {
  int climate;
  bool north;
  int month;
  bool winter, fall, spring, summer, dry, rain;
};

}  // namespace

TEST_F(WeatherWorld, SeasonsByClimateMonthAndHemisphere) {
  const std::vector<SeasonCase> cases = {
      // climate, north, month: winter fall spring summer dry rain
      {3, true, 10, false, true, false, false, false, false},
      {3, true, 2, false, false, true, false, false, false},
      {3, true, 5, false, false, false, true, false, false},
      {3, true, 0, false, false, false, false, false, false},
      {3, false, 6, true, false, false, false, false, false},
      {1, false, 2, false, true, false, true, false, false},
      {1, true, 9, true, false, false, false, false, false},
      {4, true, 3, false, false, true, false, false, false},
      {2, false, 9, false, false, true, false, false, false},
      {5, true, 6, false, false, false, true, true, false},
      {5, false, 5, false, false, false, true, false, true},
      {6, true, 0, false, false, false, true, false, true},
      {7, false, 2, false, false, false, true, false, true},
      {8, true, 4, false, false, false, true, true, false},
      {0, true, 1, false, false, false, true, false, false},
  };
  for (const SeasonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "climate " << c.climate << (c.north ? " north" : " south")
                                    << " month " << c.month);
    Land(70, 20, 20, TERRAIN_PLAINS, c.climate);
    P(70).SetPoints({0, 0}, {0, c.north ? 100 : 8000});
    EXPECT_EQ(CWeather::IsWinter(c.month, P(70)), c.winter);
    EXPECT_EQ(CWeather::IsFall(c.month, P(70)), c.fall);
    EXPECT_EQ(CWeather::IsSpring(c.month, P(70)), c.spring);
    EXPECT_EQ(CWeather::IsSummer(c.month, P(70)), c.summer);
    EXPECT_EQ(CWeather::IsDrySeason(c.month, P(70)), c.dry);
    EXPECT_EQ(CWeather::IsRainSeason(c.month, P(70)), c.rain);
    EXPECT_EQ(CWeather::IsMuddy(c.month, P(70)), c.climate == 4 && c.spring);
  }
}

TEST_F(WeatherWorld, TheSeasonsOfAMonthByClimateAnswerAsTheProvince) {
  struct Case {
    int climate;
    bool north;
    int month;
    bool winter, fall, spring, summer;
  } cases[] = {
      {1, true, 9, true, false, false, false},    // 0-3 and 9-11
      {1, true, 8, false, true, false, true},     // fall in a summer month
      {1, false, 10, false, false, true, false},  // the southern spring
      {2, true, 3, false, false, true, false},    // spring
      {3, false, 6, true, false, false, false},   // the one southern winter month
      {4, false, 4, false, true, false, false},   // the southern fall
      {0, true, 1, false, false, false, true},    // no seasons: summer all year
      {8, false, 7, false, false, false, true},   // likewise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "climate " << c.climate << (c.north ? " north" : " south")
                                    << " month " << c.month);
    Land(70, 20, 20, TERRAIN_PLAINS, c.climate);
    P(70).SetPoints({0, 0}, {0, c.north ? 100 : 8000});
    const CWeatherSeasons::SSeasons s = CWeatherSeasons(c.month).Of(c.month, P(70));
    EXPECT_EQ(s.winter, c.winter);
    EXPECT_EQ(s.fall, c.fall);
    EXPECT_EQ(s.spring, c.spring);
    EXPECT_EQ(s.summer, c.summer);
  }
  // Every climate, hemisphere and month as the province's own questions give.
  for (int month = 0; month < 12; ++month) {
    const CWeatherSeasons seasons(month);
    for (int climate = 0; climate < CLIMATE_COUNT; ++climate)
      for (bool north : {true, false}) {
        Land(70, 20, 20, TERRAIN_PLAINS, climate);
        P(70).SetPoints({0, 0}, {0, north ? 100 : 8000});
        const CWeatherSeasons::SSeasons s = seasons.Of(month, P(70));
        EXPECT_EQ(s.winter, CWeather::IsWinter(month, P(70)));
        EXPECT_EQ(s.fall, CWeather::IsFall(month, P(70)));
        EXPECT_EQ(s.spring, CWeather::IsSpring(month, P(70)));
        EXPECT_EQ(s.summer, CWeather::IsSummer(month, P(70)));
        EXPECT_EQ(s.dry, CWeather::IsDrySeason(month, P(70)));
        EXPECT_EQ(s.rain, CWeather::IsRainSeason(month, P(70)));
      }
    // A row of the table, for any climate (one outside the table too), as the questions give.
    for (int climate = -3; climate < CLIMATE_COUNT + 3; ++climate)
      for (bool north : {true, false}) {
        SCOPED_TRACE(testing::Message() << "month " << month << " climate " << climate << north);
        const CWeatherFacts::SFacts facts{climate, north, false,
                                          CWeatherSeasons::Row(climate, north)};
        const CWeatherSeasons::SSeasons& row = seasons.Of(facts);
        const CWeatherSeasons::SSeasons asked = seasons.Of(month, climate, north);
        EXPECT_EQ(row.winter, asked.winter);
        EXPECT_EQ(row.fall, asked.fall);
        EXPECT_EQ(row.spring, asked.spring);
        EXPECT_EQ(row.summer, asked.summer);
        EXPECT_EQ(row.dry, asked.dry);
        EXPECT_EQ(row.rain, asked.rain);
      }
  }
}

TEST_F(WeatherWorld, KeywordsNamesDistanceAndDirection) {
  CToken winter(static_cast<CVXTokenType>(KW_WINTER), "winter");
  CToken other(static_cast<CVXTokenType>(KW_NORTH), "north");
  EXPECT_EQ(CWeather::FindType(winter), WEATHER_FROZEN);
  EXPECT_EQ(CWeather::FindType(other), WEATHER_NONE);
  EXPECT_EQ(CWeather::GetToken(0), static_cast<int>(KW_CLEAR));
  EXPECT_EQ(CWeather::GetToken(7), static_cast<int>(KW_CLEAR));
  EXPECT_EQ(CWeather::GetToken(WEATHER_BLIZZARD), static_cast<int>(KW_BLIZZARD));
  EXPECT_STREQ(CWeather::GetName(7), "");

  BuildGrid();
  const int centre = kGridFirst + 5 * kGridSide + 5;
  EXPECT_EQ(CWeather::GetDistance(fx::EMPTY, fx::EMPTY), 0);
  EXPECT_EQ(CWeather::GetDistance(centre, centre + 1), 1);
  EXPECT_EQ(CWeather::GetDistance(centre, centre + 2), 2);
  EXPECT_EQ(CWeather::GetDistance(centre, centre + kGridSide + 1), 2);
  EXPECT_EQ(CWeather::GetDistance(centre, centre + 3), 3);
  // Right is south-east, left north-west, straight down (y grows) north, up south.
  EXPECT_EQ(CWeather::GetDir(centre, centre + 1), DIR_SOUTHEAST);
  EXPECT_EQ(CWeather::GetDir(centre, centre - 1), DIR_NORTHWEST);
  EXPECT_EQ(CWeather::GetDir(centre, centre + kGridSide), DIR_NORTH);
  EXPECT_EQ(CWeather::GetDir(centre, centre - kGridSide), DIR_SOUTH);
  EXPECT_EQ(CWeather::GetDir(centre, centre + kGridSide + 1), DIR_NORTHEAST);
  EXPECT_TRUE(CWeather::IsSameDir(DIR_NORTH, DIR_NORTHWEST));
  EXPECT_TRUE(CWeather::IsSameDir(DIR_NORTHWEST, DIR_NORTH));
  EXPECT_FALSE(CWeather::IsSameDir(DIR_NORTH, DIR_EAST));
}

TEST_F(WeatherWorld, TheKeptDistancesAnswerAsTheMapDoes) {
  BuildGrid();
  const int centre = kGridFirst + 5 * kGridSide + 5;
  auto distances = std::make_unique<CWeatherDistances>();
  distances->Reset();
  struct Case {
    int centre, province, distance;
  } cases[] = {
      {centre, centre, 0},
      {centre, centre + 1, 1},
      {centre, centre + kGridSide, 1},
      {centre, centre + 2, 2},
      {centre, centre + kGridSide + 1, 2},
      {centre, centre + 3, 3},
      {centre, centre + 1, 1},  // asked again: the kept answer
      {centre + 2, centre + 1, 1},
      {centre + 2, centre, 2},
      {centre + 2, centre + 3, 1},
      {centre + 2, centre - 1, 3},
      {centre, centre + 2, 2},  // back to the first centre
      {centre, PROVINCE_ROWS + 4, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(distances->Get(c.centre, c.province), c.distance) << c.centre << " " << c.province;
  // Every province of the grid from two centres, twice over, as the plain question gives.
  for (int from : {centre, kGridFirst})
    for (int round = 0; round < 2; ++round)
      for (int id = kGridFirst; id < kGridFirst + kGridSide * kGridSide; ++id)
        ASSERT_EQ(distances->Get(from, id), CWeather::GetDistance(from, id)) << from << " " << id;
  // A link added to the map is seen once the kept answers are dropped.
  EXPECT_EQ(distances->Get(centre, centre + 3), 3);
  std::vector<Adjacent> links = {N(centre + 2), N(centre + 4), N(centre)};
  P(centre + 3).SetNeighbors(links.data(), 3, 3);
  distances->Reset();
  EXPECT_EQ(distances->Get(centre, centre + 3), 1);
}

TEST_F(WeatherWorld, TheKeptFactsAnswerAsTheProvincesAfterEveryChange) {
  BuildGrid();
  auto facts = std::make_unique<CWeatherFacts>();
  const auto expectFresh = [&](const char* after) {
    SCOPED_TRACE(after);
    ASSERT_TRUE(facts->Keep());
    for (int id = 0; id < PROVINCE_ROWS; ++id) {
      const CWeatherFacts::SFacts& f = (*facts)[id];
      ASSERT_EQ(f.climate, P(id).GetClimate()) << id;
      ASSERT_EQ(f.north, P(id).IsNHemi()) << id;
      ASSERT_EQ(f.offMap, P(id).IsOffMap()) << id;
      ASSERT_EQ(f.seasons, CWeatherSeasons::Row(P(id).GetClimate(), P(id).IsNHemi())) << id;
    }
  };
  expectFresh("the grid");
  const int id = kGridFirst + 7;
  // Each change alone, on a province whose facts were kept before it.
  P(id).SetGeography(20, 20, 3, 6);
  expectFresh("a climate set");
  P(id).SetPoints({0, 0}, {0, 8000});
  expectFresh("a move to the south");
  P(id).SetOffMap(true);
  expectFresh("off the map");
  P(id).SetOffMap(false);
  P(id).SetGeography(20, 20, 3, 5);
  expectFresh("back on the map, another climate");
}

TEST_F(WeatherWorld, AStepReadsAClimateSetSinceTheLast) {
  // Climate 3 in month 10 is a fall: a tested province's clear weather freezes. Set to climate 5
  // (no seasons but dry and rain) the same province stays clear.
  const int seed = 1999, id = 41;  // (1999 + 41) % 60 == 0
  Land(2000, 20, 20, TERRAIN_PLAINS, 3);
  P(2000).SetPoints({0, 0}, {0, 100});
  Land(id, 20, 20, TERRAIN_PLAINS, 3);
  P(id).SetPoints({0, 0}, {0, 100});
  SetMonth(10);
  CWeather::Update(seed);
  EXPECT_EQ(P(id).GetWeather(), WEATHER_FROZEN);
  CWeather::Cleanup();
  P(id).SetWeather(WEATHER_CLEAR);
  P(id).SetGeography(20, 20, 3, 5);
  CWeather::Update(seed);
  EXPECT_EQ(P(id).GetWeather(), WEATHER_CLEAR);
}

// The step reads the provinces' weather from its copy: a weather set since the last step by
// hand, by an event or by a province read from a file is seen by the next. In month 5 climate 3
// in the north is summer: a frozen province that no front covers clears.
TEST_F(WeatherWorld, TheKeptWeatherFollowsEveryWayOfSettingIt) {
  const int seed = 1999, id = 42;
  Land(2000, 20, 20, TERRAIN_PLAINS, 3);
  P(2000).SetPoints({0, 0}, {0, 100});
  Land(id, 20, 20, TERRAIN_PLAINS, 3);
  P(id).SetPoints({0, 0}, {0, 100});
  SetMonth(5);
  const auto step = [&](const char* after) {
    SCOPED_TRACE(after);
    CWeather::Update(seed);
    EXPECT_EQ(P(id).GetWeather(), WEATHER_CLEAR);
    for (int p = 0; p < PROVINCE_ROWS; ++p)
      ASSERT_EQ(CWeather::KeptWeather()[p], P(p).GetWeather()) << p;
  };
  step("the first step");
  P(id).SetWeather(WEATHER_FROZEN);
  step("a weather set by hand");
  auto* ground = new CVXIntFloatEvent(_CVXEVT_SET_GROUND_, CVXID(ID_PROVINCE, id));
  ground->GetBlock()->value = static_cast<float>(WEATHER_FROZEN);
  EXPECT_EQ(P(id).Update(ground), 3);
  delete ground;
  ASSERT_EQ(P(id).GetWeather(), WEATHER_FROZEN);
  step("an event");
  MemoryParser block("weather = winter }");
  P(id).ParseFields(*block);
  ASSERT_EQ(P(id).GetWeather(), WEATHER_FROZEN);
  step("a province read");
}

TEST_F(WeatherWorld, TheMarkedDistancesFollowWhoListsWhom) {
  // Links one way only, one past the usable count and one to itself, worked out by hand.
  constexpr int c = 2000, a = 2001, b = 2002, d = 2003, e = 2004, f = 2005, g = 2006, h = 2007;
  const auto link = [](int id, std::vector<Adjacent> links, int usable) {
    P(id).SetNeighbors(links.data(), static_cast<int>(links.size()), usable);
  };
  link(c, {N(e)}, 1);
  link(a, {N(c)}, 1);
  link(b, {N(a)}, 1);
  link(d, {N(b), N(c)}, 1);
  link(e, {N(d), N(a)}, 2);
  link(f, {N(f), N(c)}, 2);
  link(g, {N(f)}, 1);
  link(h, {N(b)}, 1);
  auto distances = std::make_unique<CWeatherDistances>();
  distances->Reset();
  struct Case {
    int centre, province, distance;
  } cases[] = {
      {c, c, 0},                  // the centre itself
      {c, a, 1},                  // a lists c
      {c, b, 2},                  // b lists a
      {c, d, 3},                  // c lies past d's usable links
      {c, e, 2},                  // e lists a; c listing e counts for nothing
      {c, f, 1},                  // f lists itself and c
      {c, g, 2},                  // g lists f
      {c, h, 3},                  // h lists b, which lists a only
      {c, PROVINCE_ROWS + 4, 3},  // not a province of the map
      {a, b, 1},                  // b lists a
      {a, c, 2},                  // c lists e, e lists a
      {a, e, 1},                  // e lists a
      {a, d, 2},                  // d lists b, b lists a
      {a, h, 2},                  // h lists b, b lists a
      {f, f, 0},                  // the centre, listing itself
      {f, g, 1},                  // g lists f
      {f, c, 3},                  // c lists e, e lists d and a
  };
  for (const Case& k : cases) {
    EXPECT_EQ(distances->Get(k.centre, k.province), k.distance) << k.centre << " " << k.province;
    EXPECT_EQ(CWeather::GetDistance(k.centre, k.province), k.distance)
        << k.centre << " " << k.province;
  }
  // A link changed under another centre is seen when the first comes back.
  link(h, {N(a)}, 1);
  EXPECT_EQ(distances->Get(a, h), 1);
  EXPECT_EQ(distances->Get(c, h), 2);
  link(h, {N(c)}, 0);
  EXPECT_EQ(distances->Get(a, h), 3);
  EXPECT_EQ(distances->Get(c, h), 3);
}

TEST_F(WeatherWorld, OneSeedGivesTheSameWeatherEverywhere) {
  BuildGrid();
  const std::string first = Run(20261217, 200);
  const std::string second = Run(20261217, 200);
  EXPECT_EQ(first, second);
  // The weather did change, and fronts were born.
  EXPECT_NE(first.substr(0, PROVINCE_ROWS), std::string(PROVINCE_ROWS, '0'));
  EXPECT_FALSE(CWeather::patterns.IsEmpty());
  EXPECT_NE(Run(7, 200), first);
}

struct SeasonStep {
  int month, climate;
  bool north, tested;  // tested: (seed + id) % 60 == 0
  VLTWeather before, after;
};

TEST_F(WeatherWorld, TheSeasonsTurnEachProvincesWeather) {
  // One step on provinces no front covers: the season rule, then the uncovered rule. The seed
  // places the step's new front on province 2000, away from the cases.
  const int seed = 1999;
  const std::vector<SeasonStep> cases = {
      // climate 3 in the north: fall in month 10, spring in 2, summer in 5; south: winter in 6
      {10, 3, true, true, WEATHER_CLEAR, WEATHER_FROZEN},
      {10, 3, true, true, WEATHER_RAINING, WEATHER_FROZEN},  // snowing, then frozen uncovered
      {10, 3, true, true, WEATHER_STORM, WEATHER_FROZEN},
      {10, 3, true, false, WEATHER_CLEAR, WEATHER_CLEAR},
      {10, 3, true, false, WEATHER_RAINING, WEATHER_CLEAR},
      {10, 3, true, false, WEATHER_SNOWING, WEATHER_FROZEN},
      {3, 4, true, true, WEATHER_FROZEN, WEATHER_MUDDY},
      {3, 4, true, true, WEATHER_SNOWING, WEATHER_MUDDY},  // raining, then muddy in climate 4
      {3, 4, true, false, WEATHER_FROZEN, WEATHER_FROZEN},
      {2, 3, true, true, WEATHER_FROZEN, WEATHER_CLEAR},
      {5, 3, true, false, WEATHER_FROZEN, WEATHER_CLEAR},
      {5, 3, true, false, WEATHER_BLIZZARD, WEATHER_CLEAR},  // storm, then clear uncovered
      {6, 3, false, false, WEATHER_CLEAR, WEATHER_FROZEN},
      {6, 3, false, false, WEATHER_RAINING, WEATHER_FROZEN},
  };
  for (const SeasonStep& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "month " << c.month << " climate " << c.climate << " weather " << c.before);
    CWeather::Cleanup();
    for (int id = 0; id < PROVINCE_ROWS; ++id) P(id).SetWeather(WEATHER_CLEAR);
    Land(2000, 20, 20, TERRAIN_PLAINS, 3);
    P(2000).SetPoints({0, 0}, {0, 100});
    const int id = c.tested ? 41 : 42;  // (1999 + 41) % 60 == 0
    Land(id, 20, 20, TERRAIN_PLAINS, c.climate);
    P(id).SetPoints({0, 0}, {0, c.north ? 100 : 8000});
    P(id).SetWeather(c.before);
    SetMonth(c.month);
    CWeather::Update(seed);
    EXPECT_EQ(P(id).GetWeather(), c.after);
    // The new front: start 1999 % 2607 + 1, heading 1999 % 8, speed 1999 % 5 + 1.
    ASSERT_EQ(CWeather::patterns.GetSize(), 1);
    const CWeatherPattern& born = **CWeather::patterns.Head();
    EXPECT_EQ(born.centre, 2000);
    EXPECT_EQ(born.heading, DIR_NORTHWEST);
    EXPECT_EQ(born.speed, 5);
  }
}

struct MoveCase {
  Direction heading;
  int speed, idle;
  bool moves;
  int idleAfter;
};

TEST_F(WeatherWorld, ACentreMovesToItsNeighbourByHeadingAndIdleSteps) {
  BuildGrid(3);
  const int centre = kGridFirst + 5 * kGridSide + 5, east = centre + 1;
  // The first seed whose first draw keeps the centre (1 in 10 outside the rain season).
  int seed = 1;
  for (;; ++seed) {
    vxsrand(seed);
    if (vxrand() % 10 != 0) break;
  }
  vxsrand(seed);
  vxrand();
  vxrand();
  const int eastDraw = vxrand();  // the step's own draw, then the centre's, then the east's
  const Direction turned = eastDraw % 2 == 0 ? DIR_NORTHEAST : DIR_NORTHWEST;
  const std::vector<MoveCase> cases = {
      // A neighbour level to the east lies south-east by the direction rule.
      {DIR_SOUTHEAST, 2, 2, true, 0},   // straight ahead after speed idle steps
      {DIR_SOUTHEAST, 2, 1, false, 2},  // not yet
      {DIR_EAST, 2, 6, true, 0},        // within 45 degrees after speed + 3
      {DIR_NORTH, 2, 6, false, 7},      // 135 degrees off: waits
      {DIR_NORTH, 2, 9, true, 0},       // after speed + 6 it turns and goes anyway
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " idle " << c.idle);
    CWeather::Cleanup();
    for (int id = 0; id < PROVINCE_ROWS; ++id) P(id).SetWeather(WEATHER_CLEAR);
    for (int id : {centre, east}) P(id).SetWeather(WEATHER_RAINING);
    auto* front = new CWeatherPattern;
    front->provinces.AddTail(centre);
    front->provinces.AddTail(east);
    front->centre = centre;
    front->heading = c.heading;
    front->speed = c.speed;
    front->idle = c.idle;
    CWeather::patterns.AddTail(front);
    SetMonth(5);  // summer for climate 3 in the north: neither dry nor rainy
    CWeather::Update(seed);
    EXPECT_EQ(front->centre, c.moves ? east : centre);
    EXPECT_EQ(front->idle, c.idleAfter);
    EXPECT_EQ(front->heading, c.heading == DIR_NORTH && c.moves ? turned : c.heading);
  }
}

TEST_F(WeatherWorld, ADryCentreEndsAndItsFrontDissolvesOnDryGround) {
  // Climate 5 in the north is dry in month 6: the centre ends at once, and without a centre
  // every dry member dissolves.
  Land(300, 20, 20, TERRAIN_PLAINS, 5);
  Land(301, 20, 20, TERRAIN_PLAINS, 5);
  Land(2000, 20, 20, TERRAIN_PLAINS, 3);
  for (int id : {300, 301, 2000}) P(id).SetPoints({0, 0}, {0, 100});
  Link(300, {N(301)});
  Link(301, {N(300)});
  for (int id : {300, 301}) P(id).SetWeather(WEATHER_RAINING);
  auto* front = new CWeatherPattern;
  front->provinces.AddTail(300);
  front->provinces.AddTail(301);
  front->centre = 300;
  CWeather::patterns.AddTail(front);
  SetMonth(6);
  ASSERT_TRUE(CWeather::IsDrySeason(6, P(300)));
  CWeather::Update(1999);
  EXPECT_EQ(front->centre, 0);
  EXPECT_TRUE(front->provinces.IsEmpty());
  EXPECT_EQ(P(300).GetWeather(), WEATHER_CLEAR);
  EXPECT_EQ(P(301).GetWeather(), WEATHER_CLEAR);
}

TEST_F(WeatherWorld, StaticWeatherChangesNothingAndDrawsNothing) {
  BuildGrid();
  P(kGridFirst).SetWeather(WEATHER_SNOWING);
  MemoryParser parser("static = yes }");
  CWeather::ParseFields(*parser);
  ASSERT_TRUE(CWeather::_bStatic);
  const std::string before = State();
  vxsrand(99);
  CWeather::Update(12345);
  const int next = vxrand();
  vxsrand(99);
  EXPECT_EQ(next, vxrand());
  EXPECT_EQ(State(), before);
  // A block without the statement keeps the weather static.
  MemoryParser again("}");
  CWeather::ParseFields(*again);
  EXPECT_TRUE(CWeather::_bStatic);
}

TEST_F(WeatherWorld, TheFirstFrontIsPlacedWithTheSeedItself) {
  // Every slot on the map: 24 regular fronts are wanted, one is born per step.
  const int seed = 3 * 2607 + 9;  // start 10, heading 9 % 8, speed 9 % 5 + 1
  Land(10, 20, 20, TERRAIN_PLAINS, 3);
  CWeather::Update(seed);
  ASSERT_EQ(CWeather::patterns.GetSize(), 1);
  const CWeatherPattern& p = **CWeather::patterns.Head();
  EXPECT_EQ(p.centre, 10);
  EXPECT_EQ(p.heading, static_cast<Direction>(seed % 8));
  EXPECT_EQ(p.speed, seed % 5 + 1);
  EXPECT_EQ(P(10).GetWeather(), WEATHER_RAINING);
  // A negative seed gives a remainder of 0 or above: a heading 0-7 and a speed above 0.
  CWeatherPattern other;
  CWeather::StartPattern(&other, -13);
  EXPECT_GE(other.centre, 1);
  EXPECT_GE(other.heading, 0);
  EXPECT_LE(other.heading, 7);
  EXPECT_GE(other.speed, 1);
  EXPECT_LE(other.speed, 5);
}

TEST_F(WeatherWorld, ScriptedFronts) {
  const DynamicID id(WEATHER_PATTERN_ID_TYPE, 5000);
  Land(70, 20, 20);
  Land(71, 20, 20);
  P(70).SetWeather(WEATHER_RAINING);
  CWeather::StartPattern(id, 70, WEATHER_STORM);
  EXPECT_TRUE(CWeather::patterns.IsEmpty());  // it already rains there
  P(70).SetWeather(WEATHER_CLEAR);
  CWeather::StartPattern(id, 70, WEATHER_STORM);
  ASSERT_EQ(CWeather::patterns.GetSize(), 1);
  CWeatherPattern& p = **CWeather::patterns.Head();
  EXPECT_TRUE(p.special);
  EXPECT_EQ(p.speed, 1000000);
  EXPECT_EQ(P(70).GetWeather(), WEATHER_STORM);
  EXPECT_EQ(CWeather::GetRegularPatterns(), 0);
  CWeather::AddToPattern(id, 71, WEATHER_SNOWING);
  CWeather::AddToPattern(id, 71, WEATHER_RAINING);
  EXPECT_EQ(p.provinces.GetSize(), 2);
  EXPECT_EQ(P(71).GetWeather(), WEATHER_RAINING);
  CWeather::KillPattern(id);
  EXPECT_EQ(CWeather::patterns.GetSize(), 1);
  // Out-of-range provinces are ignored.
  CWeather::AddToPattern(id, 5000, WEATHER_RAINING);
  CWeather::StartPattern(DynamicID(WEATHER_PATTERN_ID_TYPE, 5001), -4, WEATHER_RAINING);
  EXPECT_EQ(p.provinces.GetSize(), 2);
  EXPECT_EQ(CWeather::patterns.GetSize(), 1);
}

TEST_F(WeatherWorld, ASavedFrontReadsBackEqual) {
  auto* pattern = new CWeatherPattern;
  pattern->Create(DynamicID(WEATHER_PATTERN_ID_TYPE, 4242));
  for (int id : {12, 10, 11}) pattern->provinces.AddTail(id);
  pattern->centre = 10;
  pattern->speed = 4;
  pattern->idle = 2;
  pattern->special = true;
  pattern->heading = DIR_SOUTHWEST;
  CWeather::patterns.AddTail(pattern);
  CWeather::_bStatic = true;

  WritingParser out;
  CLSymbol* block = new CLSymbol(static_cast<CVXTokenType>(KW_WEATHER), CWeather::GetScript());
  block->AddRef();
  out.parser.WriteScript(block);
  CLScript::Release(block);
  const std::string text = out.Written();
  CWeather::Cleanup();
  CWeather::_bStatic = false;

  MemoryParser in(text);
  ASSERT_EQ(in->ParseSimpleStatement(), PARSE_STATEMENT) << text;
  ASSERT_EQ(in->GetKey().type, static_cast<CVXTokenType>(KW_WEATHER));
  CWeather::ParseFields(*in);
  EXPECT_TRUE(CWeather::_bStatic);
  ASSERT_EQ(CWeather::patterns.GetSize(), 1) << text;
  const CWeatherPattern& back = **CWeather::patterns.Head();
  EXPECT_EQ(back.GetID(), DynamicID(WEATHER_PATTERN_ID_TYPE, 4242));
  std::vector<int> ids;
  for (auto it = back.provinces.Head(); !it.IsNone(); it = it.Next()) ids.push_back(*it);
  EXPECT_EQ(ids, std::vector<int>({12, 10, 11}));
  EXPECT_EQ(back.centre, 10);
  EXPECT_EQ(back.speed, 4);
  EXPECT_EQ(back.idle, 2) << "a loaded front goes on counting its steps";
  EXPECT_TRUE(back.special);
  EXPECT_EQ(back.heading, DIR_SOUTHWEST);
}

// A block without the idle count (a scenario's, or a front whose centre just moved) reads as
// none, and a front with none writes none.
TEST_F(WeatherWorld, AFrontWithoutIdleStepsWritesNone) {
  MemoryParser in("pattern = { centre = 4 speed = 2 } }");
  CWeather::ParseFields(*in);
  ASSERT_EQ(CWeather::patterns.GetSize(), 1);
  CWeatherPattern& read = **CWeather::patterns.Head();
  EXPECT_EQ(read.idle, 0);
  WritingParser out;
  CLSymbol* block = new CLSymbol(static_cast<CVXTokenType>(KW_WEATHER), CWeather::GetScript());
  block->AddRef();
  out.parser.WriteScript(block);
  CLScript::Release(block);
  EXPECT_EQ(out.Written().find("idle"), std::string::npos) << out.Written();
  MemoryParser counted("pattern = { centre = 4 speed = 2 idle = 7 } }");
  CWeather::ParseFields(*counted);
  ASSERT_EQ(CWeather::patterns.GetSize(), 2);
  EXPECT_EQ((*CWeather::patterns.Head().Next())->idle, 7);
}

TEST_F(WeatherWorld, FrontBlocksRefuseIdsOffTheMapAndUnknownKeys) {
  MemoryParser parser("pattern = { provinces = { 5 9999 -3 7 } centre = 4000 speed = 2 } }");
  CWeather::ParseFields(*parser);
  ASSERT_EQ(CWeather::patterns.GetSize(), 1);
  const CWeatherPattern& p = **CWeather::patterns.Head();
  EXPECT_EQ(p.provinces.GetSize(), 2);
  EXPECT_EQ(p.centre, 0);
  MemoryParser bad("rain = yes }");
  EXPECT_NE(AssertionOf([&] {
              CWeather::ParseFields(*bad);
            }).find("unknown lhs in scenario file (weather )"),
            std::string::npos);
  MemoryParser badPattern("pattern = { wind = 3 } }");
  EXPECT_NE(AssertionOf([&] {
              CWeather::ParseFields(*badPattern);
            }).find("unknown lhs in scenario file (weather pattern)"),
            std::string::npos);
  // The end of the file inside a block ends the reading.
  MemoryParser cut("pattern = { speed = 2");
  CWeather::ParseFields(*cut);
}
