// The headless runner on the generated data folder: the 1936 scenario loads through the game
// object, a year of game time passes, a seed gives the same world every day and another seed
// another world, and the command line refuses what it cannot use.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct RunnerOutput {
  int status = -1;
  std::vector<std::string> lines;
};

RunnerOutput Start(const std::string& arguments) {
  RunnerOutput run;
  const std::string command = std::string("'") + VELTARA_RUNNER + "' " + arguments + " 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) run.lines.emplace_back(line);
  run.status = pclose(pipe);
  return run;
}

std::vector<std::string> DayLines(const RunnerOutput& run) {
  std::vector<std::string> days;
  for (const std::string& line : run.lines)
    if (line.rfind("day ", 0) == 0) days.push_back(line);
  return days;
}

}  // namespace

TEST(Runner, TheScenarioLoadsAndAYearPasses) {
  const RunnerOutput run = Start("--days 360 --seed 3");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> days = DayLines(run);
  ASSERT_EQ(days.size(), 360u);
  EXPECT_EQ(days.front().substr(0, 16), "day 1 1936-01-02");
  EXPECT_EQ(days.back().substr(0, 18), "day 360 1937-01-01");
  // One line says what the scenario made, before the first day.
  ASSERT_FALSE(run.lines.empty());
  int countries = -1, provinces = -1, units = -1;
  char rest = 0;
  EXPECT_EQ(std::sscanf(run.lines.front().c_str(),
                        "loaded scenarios\\1936.vxg: %d countries, %d provinces owned, %d units%c",
                        &countries, &provinces, &units, &rest),
            4)
      << run.lines.front();
  EXPECT_EQ(rest, '\n');
  EXPECT_GE(countries, 1);
  EXPECT_GE(provinces, 0);
  EXPECT_GT(units, 0) << "the scenario gives every country its forces";
}

TEST(Runner, AnotherSeedGivesAnotherWorld) {
  const RunnerOutput first = Start("--days 10 --seed 1");
  const RunnerOutput second = Start("--days 10 --seed 2");
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  // The weather alone changes every six hours with the seed's draws.
  EXPECT_NE(DayLines(first).back(), DayLines(second).back());
}

TEST(Runner, TheCommandLineIsCheckedBeforeAnythingRuns) {
  const RunnerOutput help = Start("--help");
  EXPECT_EQ(help.status, 0);
  std::string text;
  for (const std::string& line : help.lines) text += line;
  for (const char* option : {"--days", "--seed", "--speed", "--scenario", "--help"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  for (const char* option : {"--load", "--save", "--digest-every"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  for (const char* bad :
       {"--days x", "--days -1", "--days 5x", "--speed 8", "--seed -1", "--seed 4294967296",
        "--digest-every 0", "--digest-every 3651", "--bogus", "--days", "extra"}) {
    const RunnerOutput run = Start(bad);
    EXPECT_EQ(WEXITSTATUS(run.status), 2) << bad;
    EXPECT_TRUE(DayLines(run).empty()) << bad;
  }
}

TEST(Runner, OneSeedGivesTheSameWorldEveryDay) {
  const RunnerOutput first = Start("--days 20 --seed 11");
  const RunnerOutput second = Start("--days 20 --seed 11");
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(DayLines(first).size(), 20u);
  EXPECT_EQ(DayLines(first), DayLines(second));
  // The digest follows the world: the date alone changes it every day.
  EXPECT_NE(DayLines(first)[0].substr(17), DayLines(first)[1].substr(17));
}

// Taking the digest reads the world and changes nothing in it: the days that carry one in a run
// digesting every third day are those of a run digesting every day, and the others carry none.
TEST(Runner, ADigestEveryFewDaysGivesTheSameDigests) {
  const RunnerOutput daily = Start("--days 7 --seed 5");
  const RunnerOutput third = Start("--days 7 --seed 5 --digest-every 3");
  ASSERT_EQ(daily.status, 0);
  ASSERT_EQ(third.status, 0);
  const std::vector<std::string> all = DayLines(daily);
  const std::vector<std::string> some = DayLines(third);
  ASSERT_EQ(all.size(), 7u);
  ASSERT_EQ(some.size(), 7u);
  for (size_t i = 0; i < all.size(); ++i) {
    if ((i + 1) % 3 == 0)
      EXPECT_EQ(some[i], all[i]) << "day " << i + 1;
    else
      EXPECT_EQ(some[i], all[i].substr(0, all[i].rfind(' ')) + "\n") << "day " << i + 1;
  }
  std::string finalDaily, finalThird;
  for (const std::string& line : daily.lines)
    if (line.rfind("final ", 0) == 0) finalDaily = line;
  for (const std::string& line : third.lines)
    if (line.rfind("final ", 0) == 0) finalThird = line;
  EXPECT_FALSE(finalDaily.empty());
  EXPECT_EQ(finalThird, finalDaily);
}

TEST(Runner, AMissingScenarioIsReportedNotPlayed) {
  const RunnerOutput run = Start("--days 2 --scenario scenarios\\\\none.vxg");
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(DayLines(run).empty());
}
