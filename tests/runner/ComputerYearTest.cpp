// A year of the generated 1936 world with every country computer-run: each keeps its computer
// player, its king active, from the first day to the last, and the automated leader assignment
// gives an army that lost its commander the best free general the next day, through the
// country's own command. Beside it the same world without computer players keeps no king.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunnerProcess.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "country/Country.h"
#include "tools/runner/Runner.h"

namespace {

using runner_test::Read;

std::filesystem::path Temporary(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("veltara-computer-year-" + std::to_string(getpid()) + "-" + name);
}

// From an opening brace at or after from: the position after its closing brace.
size_t BlockEnd(const std::string& text, size_t from) {
  int depth = 0;
  for (size_t at = text.find('{', from); at < text.size(); ++at) {
    if (text[at] == '{') ++depth;
    if (text[at] == '}' && --depth == 0) return at + 1;
  }
  return std::string::npos;
}

// The unit block named so, from its name to its end.
std::string UnitBlock(const std::string& text, const std::string& name) {
  const size_t at = text.find("name = \"" + name + "\"");
  if (at == std::string::npos) return {};
  const size_t start = text.rfind("unit = {", at);
  const size_t end = BlockEnd(text, start);
  return start == std::string::npos || end == std::string::npos ? std::string()
                                                                : text.substr(at, end - at);
}

struct Kings {
  int countries = 0;
  int computerRun = 0;
  int withActiveKing = 0;
};

Kings CountKings() {
  Kings kings;
  for (int id = 1; id < REBEL_COUNTRY; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    ++kings.countries;
    if (!country->IsAI()) continue;
    ++kings.computerRun;
    auto* ai = static_cast<CVXAI*>(country);
    if (ai->HasKing() && ai->GetKing()->IsActive()) ++kings.withActiveKing;
  }
  return kings;
}

}  // namespace

TEST(ComputerYear, EveryCountryKeepsItsComputerPlayerAndItsArmiesTheirCommanders) {
  const std::filesystem::path first = Temporary("first.vxg");
  const std::filesystem::path edited = Temporary("edited.vxg");
  const std::filesystem::path last = Temporary("last.vxg");
  runner::Options options;
  options.days = 1;
  options.seed = 5;
  options.save = first.string();
  ASSERT_TRUE(runner::Run(options, {}).saved);

  // The first army of the first country loses its commander, the saved game its leader.
  std::string text = Read(first);
  const size_t army = text.find("name = \"ENG 1st Army\"");
  ASSERT_NE(army, std::string::npos);
  const size_t leader = text.find("leader = {", army);
  ASSERT_LT(leader, text.find("division = {", army)) << "the army's commander comes first";
  text.erase(leader, BlockEnd(text, leader) - leader);
  std::ofstream(edited, std::ios::binary) << text;
  std::filesystem::copy_file(first.string() + ".rng", edited.string() + ".rng",
                             std::filesystem::copy_options::overwrite_existing);

  options.load = edited.string();
  options.days = 360;
  options.save = last.string();
  Kings atStart, atEnd;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport& day) {
    if (day.day == 1) atStart = CountKings();
    if (day.day == 360) atEnd = CountKings();
  });
  ASSERT_TRUE(result.loaded) << result.loadError;
  EXPECT_EQ(result.days, 360);
  EXPECT_GE(atStart.countries, 10);
  for (const Kings& kings : {atStart, atEnd}) {
    EXPECT_EQ(kings.computerRun, kings.countries);
    EXPECT_EQ(kings.withActiveKing, kings.countries);
  }

  // Of England's free generals, General 2 (skill 3, rank 2, a limit of 6 for the army's 2
  // divisions) scores 3 / 5 + 1 = 1.6, as General 4 does after him; General 1 (skill 1, rank 1)
  // scores half of 1 / 4 + 1. General 2 went on the first day to the corps the strategic head
  // raised from the country's force pool, so General 4 is the best free one.
  const std::string saved = Read(last);
  const std::string unit = UnitBlock(saved, "ENG 1st Army");
  ASSERT_FALSE(unit.empty());
  EXPECT_NE(unit.find("name = \"ENG General 4\""), std::string::npos) << unit.substr(0, 800);
  const size_t general2 = saved.find("name = \"ENG General 2\"");
  ASSERT_NE(general2, std::string::npos);
  const size_t corps = saved.rfind("landunit = {", general2);
  ASSERT_NE(corps, std::string::npos);
  EXPECT_GT(BlockEnd(saved, corps), general2) << "General 2 leads an army";
  EXPECT_EQ(saved.find("name = ", corps), saved.find("name = \"1st Corps\"", corps));
  for (const auto& path : {first, edited, last}) {
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".rng");
  }
}

TEST(ComputerYear, WithoutComputerPlayersTheCountriesRunOnWithoutKings) {
  runner::Options options;
  options.days = 2;
  options.seed = 5;
  options.computerPlayers = false;
  Kings kings;
  const runner::Result result =
      runner::Run(options, [&](const runner::DayReport&) { kings = CountKings(); });
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.days, 2);
  EXPECT_GE(kings.countries, 10);
  EXPECT_EQ(kings.withActiveKing, 0);
}
