// A game continued from a saved game: the runner keeps the random stream beside the save in a
// file of its own and goes on with it after a load; a damaged stream file refuses the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunnerProcess.h"
#include "tools/runner/SaveLoad.h"

namespace {

using runner_test::Path;
using runner_test::Read;
using runner_test::Runner;
using runner_test::RunnerRun;
using runner_test::Write;

// The runner's closing line with the date and the world's digest.
std::string FinalLine(const std::string& out) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("final ", 0) == 0) return line;
  return {};
}

// The first line where two saved games differ, to find the block that did not carry over.
void ExpectSameSavedGame(const std::string& expected, const std::string& continued) {
  ASSERT_FALSE(expected.empty());
  if (continued == expected) return;
  std::istringstream a(expected), b(continued);
  std::string lineA, lineB;
  int line = 1;
  while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) ++line;
  ADD_FAILURE() << "the saved games differ from line " << line << ": \"" << lineA << "\" against \""
                << lineB << "\"";
}

}  // namespace

TEST(StreamFile, WhatIsWrittenIsReadAndAnythingElseIsDamage) {
  ASSERT_TRUE(runner::SaveStreamTo(Path("kept.rng"), 4294967295u, nullptr));
  EXPECT_EQ(Read("kept.rng"), "4294967295\n");
  uint32_t state = 0;
  EXPECT_EQ(runner::LoadStreamFrom(Path("kept.rng"), &state), runner::StreamFile::kRead);
  EXPECT_EQ(state, 4294967295u);

  const struct {
    const char* text;
    runner::StreamFile expected;
    uint32_t state;
  } cases[] = {
      {"0\n", runner::StreamFile::kRead, 0},
      {"1103527590\n", runner::StreamFile::kRead, 1103527590u},
      {"4294967296\n", runner::StreamFile::kDamaged, 0},  // beyond 32 bits
      {"12345678901\n", runner::StreamFile::kDamaged, 0},
      {"12x\n", runner::StreamFile::kDamaged, 0},
      {"-1\n", runner::StreamFile::kDamaged, 0},
      {"17", runner::StreamFile::kDamaged, 0},  // no line end: cut short
      {"\n", runner::StreamFile::kDamaged, 0},
      {"", runner::StreamFile::kDamaged, 0},
      {"17\n18\n", runner::StreamFile::kDamaged, 0},
      {" 17\n", runner::StreamFile::kDamaged, 0},
  };
  for (const auto& c : cases) {
    Write("case.rng", c.text);
    uint32_t read = 7;
    EXPECT_EQ(runner::LoadStreamFrom(Path("case.rng"), &read), c.expected) << c.text;
    EXPECT_EQ(read, c.expected == runner::StreamFile::kRead ? c.state : 7u) << c.text;
  }
  EXPECT_EQ(runner::LoadStreamFrom(Path("none.rng"), &state), runner::StreamFile::kMissing);
  std::filesystem::create_directory("folder.rng");
  EXPECT_EQ(runner::LoadStreamFrom(Path("folder.rng"), &state), runner::StreamFile::kDamaged);
  EXPECT_EQ(runner::StreamPath("/a/b.vxg"), "/a/b.vxg.rng");
}

// The stream beside a save decides the days after a load, whatever seed the command line
// names; without it the seed does; a damaged one stops the load before anything is made.
TEST(StreamFile, ALoadedGameGoesOnWithTheStreamSavedBesideIt) {
  ASSERT_EQ(Runner("--days 3 --seed 4 --save '" + Path("S.vxg") + "'").status, 0);
  const std::string stream = Read("S.vxg.rng");
  ASSERT_FALSE(stream.empty()) << "the stream is written beside the save";
  EXPECT_EQ(stream.find_first_not_of("0123456789"), stream.size() - 1);
  EXPECT_EQ(stream.back(), '\n');

  const RunnerRun one = Runner("--load '" + Path("S.vxg") + "' --days 3 --seed 1");
  const RunnerRun two = Runner("--load '" + Path("S.vxg") + "' --days 3 --seed 2");
  ASSERT_EQ(one.status, 0) << one.out;
  ASSERT_FALSE(FinalLine(one.out).empty());
  EXPECT_EQ(FinalLine(one.out), FinalLine(two.out));

  std::filesystem::rename("S.vxg.rng", "kept");
  const RunnerRun seedOne = Runner("--load '" + Path("S.vxg") + "' --days 3 --seed 1");
  const RunnerRun seedTwo = Runner("--load '" + Path("S.vxg") + "' --days 3 --seed 2");
  ASSERT_EQ(seedOne.status, 0) << seedOne.out;
  EXPECT_NE(FinalLine(seedOne.out), FinalLine(seedTwo.out)) << "without it, the seed decides";

  Write("S.vxg.rng", "damaged\n");
  const RunnerRun damaged = Runner("--load '" + Path("S.vxg") + "' --days 3");
  EXPECT_NE(damaged.status, 0);
  EXPECT_NE(damaged.out.find(Path("S.vxg.rng") + ": the random stream file is damaged"),
            std::string::npos)
      << damaged.out;
  EXPECT_EQ(damaged.out.find("loaded "), std::string::npos) << "nothing was loaded";
}

// A game saved on day 60 and played on ends as the unbroken game does: the same saved game, byte
// for byte, and the same stream beside it. The fractions are written exactly (four decimals would
// round the world's state at the save). Five days: a random historical event's next date is
// drawn when the game starts and is no part of the saved game, so the first one due after the save
// comes on another day. No computer players: a saved game holds none of their plans (only their
// preferences' flags), so after a load they start afresh and may decide otherwise.
TEST(ContinuedGame, SixtyDaysThenFiveEndAsSixtyFive) {
  const std::string people = "--exact --without-computer-players ";
  const RunnerRun whole = Runner(people + "--days 65 --seed 5 --save '" + Path("whole.vxg") + "'");
  ASSERT_EQ(whole.status, 0) << whole.out;
  const RunnerRun first = Runner(people + "--days 60 --seed 5 --save '" + Path("first.vxg") + "'");
  ASSERT_EQ(first.status, 0) << first.out;
  const RunnerRun rest = Runner(people + "--load '" + Path("first.vxg") + "' --days 5 --save '" +
                                Path("rest.vxg") + "'");
  ASSERT_EQ(rest.status, 0) << rest.out;
  EXPECT_EQ(FinalLine(rest.out), FinalLine(whole.out));
  EXPECT_EQ(Read("rest.vxg.rng"), Read("whole.vxg.rng"));
  ExpectSameSavedGame(Read("whole.vxg"), Read("rest.vxg"));
}

// With computer players a loaded game goes on to the same day: they start afresh from the saved
// world and play it on.
TEST(ContinuedGame, ComputerPlayersPlayALoadedGameOn) {
  const RunnerRun whole = Runner("--days 65 --seed 5");
  ASSERT_EQ(whole.status, 0) << whole.out;
  const RunnerRun first = Runner("--days 60 --seed 5 --save '" + Path("played.vxg") + "'");
  ASSERT_EQ(first.status, 0) << first.out;
  const RunnerRun rest = Runner("--load '" + Path("played.vxg") + "' --days 5");
  ASSERT_EQ(rest.status, 0) << rest.out;
  const std::string wholeLine = FinalLine(whole.out), restLine = FinalLine(rest.out);
  ASSERT_FALSE(restLine.empty()) << rest.out;
  // "final <date> <digest>": the date is the unbroken game's.
  EXPECT_EQ(restLine.substr(0, restLine.rfind(' ')), wholeLine.substr(0, wholeLine.rfind(' ')));
}

namespace {

// A data folder of links to the generated one, but for the files given, which it holds itself:
// nothing of the generated folder is copied.
std::filesystem::path LinkedDataFolder(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& own) {
  namespace fs = std::filesystem;
  const fs::path generated = fs::path(VELTARA_RUNNER).parent_path() / "Veltara2 Data Files";
  const fs::path folder = fs::current_path() / name;
  fs::remove_all(folder);
  std::vector<fs::path> mine;
  for (const auto& [path, bytes] : own) mine.push_back(fs::path(path));
  // Links one entry, or, when it holds a file of the test's own, makes it a folder of links.
  auto link = [&](auto& self, const fs::path& relative) -> void {
    for (const fs::path& file : mine) {
      if (file == relative) return;
      const auto mismatch =
          std::mismatch(relative.begin(), relative.end(), file.begin(), file.end());
      if (mismatch.first == relative.end() && fs::is_directory(generated / relative)) {
        fs::create_directories(folder / relative);
        for (const fs::directory_entry& entry : fs::directory_iterator(generated / relative))
          self(self, relative / entry.path().filename());
        return;
      }
    }
    fs::create_symlink(generated / relative, folder / relative);
  };
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(generated))
    link(link, entry.path().filename());
  for (const auto& [path, bytes] : own) Write(folder / path, bytes);
  return folder;
}

// Events for the continuity check: one dated before the save, one dated after the end whose date
// window is drawn anew on loading, and an invention. No random event: the next one of a country
// is drawn when a game starts, loaded or new.
constexpr const char* kContinuityEvents = R"(event = {
	id = 1
	country = GER
	date = { year = 1936 month = 0 day = 20 }
	offset = 0
	deathdate = { year = 1936 month = 11 day = 29 }
	picture = "event"
	trigger = { year = 1936 }
	action_a = {
		ai_chance = 100
		command = { type = money value = 50 }
		command = { type = dissent value = 1 }
	}
}
event = {
	id = 2
	country = ENG
	date = { year = 1936 month = 5 day = 0 }
	offset = 10
	deathdate = { year = 1936 month = 11 day = 29 }
	picture = "event"
	trigger = { year = 1936 }
	action_a = {
		ai_chance = 100
		command = { type = money value = 20 }
	}
}
event = {
	id = 3
	invention = yes
	picture = "event"
	trigger = { year = 1936 }
	action_a = {
		ai_chance = 100
		command = { type = money value = 10 }
	}
}
)";

}  // namespace

// With no historical event whose date a load draws anew before the end, a game saved on day 60
// and played 30 days more is the unbroken 90-day game byte for byte. The invention roll passes
// every day, so each country has its invention early; having had it, it never has it again, the
// loaded game included.
TEST(ContinuedGame, WithoutEventsDrawnAnewSixtyDaysThenThirtyEndAsNinety) {
  namespace fs = std::filesystem;
  const fs::path generated = fs::path(VELTARA_RUNNER).parent_path() / "Veltara2 Data Files";
  std::string misc = Read(generated / "db" / "misc.txt");
  const std::regex research("research = \\{ (\\S+) (\\S+) (\\S+) \\S+ \\}");
  ASSERT_TRUE(std::regex_search(misc, research)) << misc;
  // The roll is a draw below 360 against the fourth value: 360 lets every roll through.
  misc = std::regex_replace(misc, research, "research = { $1 $2 $3 360 }");
  const fs::path data = LinkedDataFolder(
      "continuity data", {{"db/events.txt", kContinuityEvents}, {"db/misc.txt", misc}});
  const std::string people =
      "--exact --without-computer-players --data '" + data.string() + "' --seed 5 ";
  const RunnerRun whole = Runner(people + "--days 90 --save '" + Path("ninety.vxg") + "'");
  ASSERT_EQ(whole.status, 0) << whole.out;
  const RunnerRun first = Runner(people + "--days 60 --save '" + Path("sixty.vxg") + "'");
  ASSERT_EQ(first.status, 0) << first.out;
  const std::string saved = Read("sixty.vxg");
  EXPECT_NE(saved.find("\nhistory = { 1 } "), std::string::npos) << "the dated event happened";
  EXPECT_TRUE(std::regex_search(
      saved, std::regex("archivedgameevents = \\{ year = 1936 month = january day = [0-9]+ "
                        "hour = [0-9]+ \\} 3 \\}")))
      << "each country had the invention in the first days";
  const RunnerRun rest = Runner(people + "--load '" + Path("sixty.vxg") + "' --days 30 --save '" +
                                Path("thirty.vxg") + "'");
  ASSERT_EQ(rest.status, 0) << rest.out;
  EXPECT_EQ(FinalLine(rest.out), FinalLine(whole.out));
  EXPECT_EQ(Read("thirty.vxg.rng"), Read("ninety.vxg.rng"));
  ExpectSameSavedGame(Read("ninety.vxg"), Read("thirty.vxg"));
  fs::remove_all(data);
}

// Without exact fractions no fraction of the saved game has more than four decimals; with them,
// a fraction that four do not carry has more.
TEST(ContinuedGame, FractionsKeepFourDecimalsUnlessExact) {
  ASSERT_EQ(Runner("--days 2 --save '" + Path("plain.vxg") + "'").status, 0);
  ASSERT_EQ(Runner("--exact --days 2 --save '" + Path("exact.vxg") + "'").status, 0);
  const std::regex fraction("= -?[0-9]+\\.([0-9]+) ");
  auto mostDecimals = [&](const std::string& text) {
    size_t most = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), fraction);
         it != std::sregex_iterator(); ++it)
      most = std::max(most, static_cast<size_t>((*it)[1].length()));
    return most;
  };
  EXPECT_EQ(mostDecimals(Read("plain.vxg")), 4u);
  EXPECT_GT(mostDecimals(Read("exact.vxg")), 4u) << "some value needs more";
}
