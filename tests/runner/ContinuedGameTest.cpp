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
#include <vector>

#include "tools/runner/SaveLoad.h"

namespace {

struct RunnerRun {
  int status = -1;
  std::string out;
};

RunnerRun Runner(const std::string& arguments) {
  RunnerRun run;
  const std::string command = std::string("'") + VELTARA_RUNNER + "' " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  run.status = pclose(pipe);
  return run;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Path(const std::string& name) {
  return (std::filesystem::current_path() / name).string();
}

// The runner's closing line with the date and the world's digest.
std::string FinalLine(const std::string& out) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("final ", 0) == 0) return line;
  return {};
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
  const std::string expected = Read("whole.vxg");
  const std::string continued = Read("rest.vxg");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(FinalLine(rest.out), FinalLine(whole.out));
  EXPECT_EQ(Read("rest.vxg.rng"), Read("whole.vxg.rng"));
  if (continued != expected) {
    // The first line that differs, to find the block that did not carry over.
    std::istringstream a(expected), b(continued);
    std::string lineA, lineB;
    int line = 1;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) ++line;
    ADD_FAILURE() << "the saved games differ from line " << line << ": \"" << lineA
                  << "\" against \"" << lineB << "\"";
  }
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
