// Saved games from other hands through the headless runner: numbers beyond what their fields
// hold are refused with the file, the line and the field named, or clamped where the block's
// rule clamps them; a saved game cut short is refused; a date outside the calendar is named; a
// file reached through a link is refused without a word of its content; and every file of the
// saved-game fuzzer's corpus that loads is saved, loaded and saved again to the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace {

using runner_test::Path;
using runner_test::Read;
using runner_test::Runner;
using runner_test::RunnerRun;
using runner_test::Write;

std::string Scenario() {
  return Read(std::filesystem::path(VELTARA_RUNNER).parent_path() / "Veltara2 Data Files" /
              "scenarios" / "1936.vxg");
}

// The generated scenario loaded and saved at once: the saved game every case starts from.
std::string SavedGame() {
  const RunnerRun run = Runner("--days 0 --save '" + Path("base.vxg") + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  return Read("base.vxg");
}

int Lines(const std::string& text) {
  int lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

// The text of the country block of a tag in a saved game, up to the next top-level statement.
std::string CountryBlock(const std::string& text, const std::string& tag) {
  const size_t start = text.find("country = { \n    tag = " + tag + " ");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find("\n\n", start) - start);
}

struct Hostile {
  const char* statements;  // added to the end of the saved game, on a line of their own
  const char* refusal;     // the field and why, in the runner's message; null for a clamp
  const char* kept;        // for a clamp: what GER's block holds once saved again
};

// Each case on its own game: the refusal names the file and the line of the statement.
void Check(const std::string& base, const Hostile& c) {
  SCOPED_TRACE(c.statements);
  Write("hostile.vxg", base + "\n" + c.statements + "\n");
  const RunnerRun run =
      Runner("--load '" + Path("hostile.vxg") + "' --days 0 --save '" + Path("again.vxg") + "'");
  if (c.refusal != nullptr) {
    EXPECT_NE(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(c.refusal), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Line = " + std::to_string(Lines(base) + 1) +
                           " file = " + Path("hostile.vxg")),
              std::string::npos)
        << run.out;
    return;
  }
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string germany = CountryBlock(Read("again.vxg"), "GER");
  EXPECT_NE(germany.find(c.kept), std::string::npos) << germany;
}

}  // namespace

TEST(HostileSaves, CountsAndIndexesBeyondWhatTheGameHoldsAreRefusedOrClamped) {
  const std::string base = SavedGame();
  ASSERT_GT(base.size(), 1000u);
  const Hostile cases[] = {
      // A production line's items are counted one a day: a series holds at most 1000.
      {"country = { tag = GER division_development = { type = infantry size = 2 "
       "done = 2147483647 } }",
       "done out of range 0 to 1000", nullptr},
      {"country = { tag = GER province_development = { type = ic location = 3 "
       "size = -2147483648 } }",
       "size out of range 0 to 1000", nullptr},
      // A policy slider is the number read less one, clamped to 0..9 by the block's rule.
      {"country = { tag = GER policy = { democratic = -2147483648 political_left = 2147483647 } }",
       nullptr, "democratic = 1 \n        political_left = 10 "},
      // Model numbers travel in 8 bits.
      {"country = { tag = GER landdivision = { type = infantry model = 2147483648 } }",
       "model out of range 0 to 255", nullptr},
      {"country = { tag = GER landdivision = { type = infantry brigade_model = -2147483649 } }",
       "brigade_model out of range 0 to 255", nullptr},
      {"country = { tag = GER convoy = { transports = 2147483647 path = { 3 19 } } }",
       "transports out of range -1000000 to 1000000", nullptr},
      // A modifier multiplies the industry: within a thousand.
      {"country = { tag = GER industrial_modifier = 99999999999999999999 }",
       "industrial_modifier out of range -1000 to 1000", nullptr},
      {"province = { id = 3 points = 2147483647 }", "points out of range -1000000 to 1000000",
       nullptr},
      {"country = { tag = GER leader = { name = \"Old\" rank_year = 99999 } }",
       "rank_year out of range -32768 to 32767", nullptr},
      {"country = { tag = ITA diplomacy = { relation = { tag = GER value = 9999999 } } }",
       "value out of range -1e+06 to 1e+06", nullptr},
  };
  for (const Hostile& c : cases) Check(base, c);
}

TEST(HostileSaves, NumbersThatAreNotFiniteAreRefused) {
  const std::string base = SavedGame();
  const std::string longRelation =
      "country = { tag = ITA diplomacy = { relation = { tag = GER value = " +
      std::string(400, '9') + " } } }";
  const Hostile cases[] = {
      {"country = { tag = GER money = inf }", "money is no finite number", nullptr},
      {"country = { tag = GER oil = -inf }", "oil is no finite number", nullptr},
      {"country = { tag = GER metal = 1e309 }", "metal is no finite number", nullptr},
      {"country = { tag = GER industrial_modifier = nan }",
       "industrial_modifier is no finite number", nullptr},
      {"country = { tag = GER landdivision = { type = infantry strength = nan } }",
       "strength is no finite number", nullptr},
      {"country = { tag = GER landdivision = { type = infantry organisation = 1e309 } }",
       "organisation is no finite number", nullptr},
      // A relation takes only a number: one of 400 digits is beyond every float.
      {longRelation.c_str(), "value is no finite number", nullptr},
      // The writer writes a type unsigned: a negative one would come back as another.
      {"country = { tag = GER landunit = { id = { type = -32769 id = 5 } name = \"Lost\" } }",
       "(Illegal id-type)", nullptr},
  };
  for (const Hostile& c : cases) Check(base, c);
}

// A saved game without a statement its writer always writes was cut or changed: refused, the
// file named. A scenario may leave any statement out.
TEST(HostileSaves, ASavedGameCutAfterAStatementIsRefused) {
  const std::string base = SavedGame();
  for (const char* key : {"eyr", "map", "history", "sleepevent"}) {
    SCOPED_TRACE(key);
    const size_t cut = base.find(std::string("\n\n") + key + " = ");
    ASSERT_NE(cut, std::string::npos);
    Write("cut.vxg", base.substr(0, cut));
    const RunnerRun run = Runner("--load '" + Path("cut.vxg") + "' --days 0");
    EXPECT_NE(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(std::string("the saved game has no ") + key + " statement"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("file = " + Path("cut.vxg")), std::string::npos) << run.out;
  }
  const std::string scenario = Scenario();
  ASSERT_EQ(scenario.find("\n\neyr = "), std::string::npos) << "the scenario has no eyr block";
  Write("scenario.vxg", scenario);
  EXPECT_EQ(Runner("--load '" + Path("scenario.vxg") + "' --days 0").status, 0);
}

TEST(HostileSaves, AScenarioDateOutsideTheCalendarIsNamed) {
  const std::string scenario = Scenario();
  const std::string date = "startdate = { year = 1936 ";
  const size_t at = scenario.find(date);
  ASSERT_NE(at, std::string::npos);
  std::string moved = scenario;
  moved.replace(at, date.size(), "startdate = { year = 40000 ");
  Write("future.vxg", moved);
  const RunnerRun run = Runner("--load '" + Path("future.vxg") + "' --days 0");
  EXPECT_NE(run.out.find("a date's year lies outside the calendar and is taken as 32767 (line " +
                         std::to_string(Lines(scenario.substr(0, at))) + ", file " +
                         Path("future.vxg") + ")"),
            std::string::npos)
      << run.out;
}

// A file the game reaches through a link is refused by its name: nothing of what the link leads
// to is repeated.
TEST(HostileSaves, ARefusedLoadThroughALinkNamesTheFileNotItsContent) {
  Write("secret.txt", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/bin/false\n");
  std::filesystem::create_symlink(Path("secret.txt"), Path("link.vxg"));
  const RunnerRun run = Runner("--load '" + Path("link.vxg") + "' --days 0");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.out.find("Illegal top level object"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("file = " + Path("link.vxg")), std::string::npos) << run.out;
  for (const char* secret : {"root", "bash", "daemon"})
    EXPECT_EQ(run.out.find(secret), std::string::npos) << secret << " in: " << run.out;
}

// The regression seeds of the saved-game fuzzer, built into files as the fuzzer builds them: the
// first byte says whether the rest is a whole file, follows the scenario or a saved game, or
// names the statement a saved game is cut before. Each file that loads saves to a file that
// loads and saves to the same bytes.
TEST(HostileSaves, EverySeedThatLoadsSavesAgainToTheSameBytes) {
  const std::string scenario = Scenario();
  const std::string saved = SavedGame();
  int loaded = 0;
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VELTARA_SAVED_GAME_SEEDS)) {
    const std::string seed = Read(entry.path());
    if (seed.empty()) continue;
    ++seeds;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string tail = seed.substr(1);
    std::string file;
    switch (static_cast<unsigned char>(seed[0]) % 4) {
      case 0: file = tail; break;
      case 1: file = scenario + "\n" + tail; break;
      case 2: file = saved + "\n" + tail; break;
      default:
        file =
            saved.substr(0, saved.find("\n\n" + tail.substr(0, tail.find_first_of(" \n")) + " = "));
    }
    Write("seed.vxg", file);
    if (Runner("--load '" + Path("seed.vxg") + "' --days 0 --save '" + Path("A.vxg") + "'")
            .status != 0)
      continue;
    ++loaded;
    const RunnerRun again =
        Runner("--load '" + Path("A.vxg") + "' --days 0 --save '" + Path("B.vxg") + "'");
    ASSERT_EQ(again.status, 0) << "the game refuses what it wrote: " << again.out;
    EXPECT_TRUE(Read("A.vxg") == Read("B.vxg")) << "A and B differ";
  }
  EXPECT_GT(seeds, 10);
  EXPECT_GT(loaded, 2) << "some seeds are games the reader takes";
}
