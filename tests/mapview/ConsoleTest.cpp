// The console: typing and recall, the history's bound, opening and closing, and its commands'
// answers and effects in a game alone at one machine and in a multiplayer game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ai/AirAiPlotMap.h"
#include "country/CountryDB.h"
#include "mapview/Console.h"
#include "session/Cheats.h"
#include "session/WorldLinks.h"
#include "tests/mapview/PlayerFixture.h"

namespace {

// Drives a real console through key and toggle events and checks the lines it writes, the cheat
// flags it flips and the game state it changes. SetUp opens the console; a test then sends single
// keys with Press or a whole command with Run, which returns the answers oldest first. The cheat
// flags and gWorldLinks are shared by the whole process, so the fixture clears the flags before
// and after a test and puts the links back. Two table-driven suites derive from the same fixture.
class ConsoleTest : public PlayerTest {
 protected:
  // The links are saved after the base fixture has run, so what TearDown puts back includes
  // anything the base installed. The toggle comes last because the console starts closed, and a
  // closed one takes no keys.
  void SetUp() override {
    PlayerTest::SetUp();
    CVXCheats::ClearAll();
    savedSession_ = gWorldLinks;
    CVXGenericEvent toggle(_CVXEVT_TOGGLE_CONSOLE_, ALLID);
    console.Update(&toggle);
  }
  void TearDown() override {
    CVXCheats::ClearAll();
    gWorldLinks = savedSession_;
    PlayerTest::TearDown();
  }
  int Press(int key) { return console.Update(inputtest::Key(key).get()); }
  // Types the line and Return; the answers, in the order they were written.
  std::vector<std::string> Run(const std::string& line) {
    for (char c : line) Press(static_cast<unsigned char>(c));
    // Counted just before Return, so the difference holds only the lines Return adds: the command
    // itself, then its answers. The count stops growing at the 200-line bound, so Run needs a
    // history with room left.
    const int before = console.GetLineCount();
    Press(13);
    std::vector<std::string> answers;
    const int added = console.GetLineCount() - before;
    for (int i = added - 2; i >= 0; --i) answers.push_back(console.GetLine(i));
    return answers;
  }

  CConsole console;
  CWorldLinks savedSession_;
};

// Of the first six keys ':' and '@' are dropped, leaving 4 characters. Backspace (8) takes the
// last, and 110 further keys would make 113, so a length of 100 shows the surplus being refused.
TEST_F(ConsoleTest, TypingKeepsALineOfAHundredAllowedCharacters) {
  EXPECT_EQ(Press('a'), 3);
  Press(':');
  Press('@');
  Press('(');
  Press('/');
  Press('_');
  EXPECT_STREQ(console.GetInput(), "a(/_");
  Press(8);
  EXPECT_STREQ(console.GetInput(), "a(/");
  for (int i = 0; i < 110; ++i) Press('x');
  EXPECT_EQ(std::string(console.GetInput()).size(), 100u);
  // Only key-ups are the console's.
  EXPECT_EQ(console.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 5, 5).get()), 0);
}

// Key 1 steps to older commands and key 2 to newer ones, stopping at either end without wrapping.
// Recall walks the typed commands only and skips the answer lines between them.
TEST_F(ConsoleTest, UpAndDownRecallTheTypedCommands) {
  Press(1);
  EXPECT_STREQ(console.GetInput(), "");
  Run("a");
  Run("b");
  EXPECT_EQ(console.GetCommandCount(), 2);
  Press(1);
  EXPECT_STREQ(console.GetInput(), "b");
  Press(1);
  EXPECT_STREQ(console.GetInput(), "a");
  Press(1);  // no third command
  EXPECT_STREQ(console.GetInput(), "a");
  Press(2);
  EXPECT_STREQ(console.GetInput(), "b");
  Press(2);  // never back to an empty line
  EXPECT_STREQ(console.GetInput(), "b");
}

TEST_F(ConsoleTest, TheHistoryKeepsTwoHundredLines) {
  Run("first");  // a typed command and its two answers
  EXPECT_EQ(console.GetLineCount(), 3);
  // The 3 lines already there plus 197 make exactly 200, so the next line is the first to push one
  // out. Lines written by printf do not count as commands.
  for (int i = 0; i < 197; ++i) console.printf("line %d\n", i);
  EXPECT_EQ(console.GetLineCount(), 200);
  EXPECT_EQ(console.GetCommandCount(), 1);
  // The typed command was the oldest line: it goes, and recall has nothing left.
  console.printf("one more\n");
  EXPECT_EQ(console.GetLineCount(), 200);
  EXPECT_EQ(console.GetCommandCount(), 0);
  EXPECT_STREQ(console.GetLine(199), "%007?unknown %006command %005error\n");
  EXPECT_STREQ(console.GetLine(0), "one more\n");
}

// Closing takes two steps: the toggle clears the open state at once, but the height stays at 300
// until the next event arrives, here a key that is refused and not added to the input.
TEST_F(ConsoleTest, TheToggleOpensAndAClosedConsoleGoesAtTheNextEvent) {
  EXPECT_TRUE(console.IsOpen());
  EXPECT_EQ(console.GetHeight(), 300);
  CVXGenericEvent toggle(_CVXEVT_TOGGLE_CONSOLE_, ALLID);
  EXPECT_EQ(console.Update(&toggle), 0);
  EXPECT_FALSE(console.IsOpen());
  EXPECT_EQ(console.GetHeight(), 300) << "still drawn";
  EXPECT_EQ(Press('a'), 0) << "a closed console takes no key";
  EXPECT_EQ(console.GetHeight(), 0);
  EXPECT_STREQ(console.GetInput(), "");
}

TEST_F(ConsoleTest, DrawingDarkensTheTopLeftQuarterWhileShown) {
  CImage back(1024, 768, 16);
  back.Fill16Bit(0xFFFF);
  CImage* saved = CVideo::pBackBuffer;
  CVideo::pBackBuffer = &back;
  console.Draw(DRAW_NORMAL);
  // On a 1024 by 768 buffer the console covers the left 512 columns and the top 300 rows: (100,
  // 100) is inside, x 600 is past the right edge and y 320 past the bottom. The white fill makes
  // darkening visible.
  EXPECT_NE(back.GetPixel16(100, 100), 0xFFFF);
  EXPECT_EQ(back.GetPixel16(600, 100), 0xFFFF) << "right of half the width";
  EXPECT_EQ(back.GetPixel16(100, 320), 0xFFFF) << "below 300";
  CVXGenericEvent toggle(_CVXEVT_TOGGLE_CONSOLE_, ALLID);
  console.Update(&toggle);
  // The toggle alone leaves the console on screen; this key is the next event, which hides it. The
  // fill after it wipes the earlier darkening, which would otherwise pass for a fresh draw.
  Press('a');
  back.Fill16Bit(0xFFFF);
  console.Draw(DRAW_NORMAL);
  EXPECT_EQ(back.GetPixel16(100, 100), 0xFFFF) << "hidden";
  CVideo::pBackBuffer = saved;
}

struct CommandCase {
  const char* line;
  std::vector<std::string> answers;
};

class ConsoleAnswers : public ConsoleTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ConsoleAnswers, AsTheCommandTableSays) {
  EXPECT_EQ(Run(GetParam().line), GetParam().answers);
}

const std::string kBlank = "\n";
// The rows pin the order of checks as well as the texts. creategroup without arguments gets its
// usage line even in a game alone, and only the full form reaches the network check. The teleport
// rows probe the range: 0 and 2608 are refused, 12 is accepted. OIL in capitals gets the oil
// answer, and an empty line gives no answer at all.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleAnswers,
    ::testing::Values(
        CommandCase{"bogus", {"%007?unknown %006command %005error\n", kBlank}}, CommandCase{"", {}},
        CommandCase{"language 10", {"%007usage :  %077language num should be between 0 - 9\n"}},
        CommandCase{"creategroup", {"%007Usage: %077creategroup name 0-9\n"}},
        CommandCase{"creategroup reds 4", {"%007Not A Network Game\n"}},
        CommandCase{"closegroup 3", {"%007Not A Network Game\n"}},
        CommandCase{"messall", {"%007Usage: %077messall message\n"}},
        CommandCase{"messall hello there", {"%007Not A Network Game\n"}},
        CommandCase{"messgroup 2", {"%007Not A Network Game\n"}},
        CommandCase{"messgroup x", {"%007Usage: %077messgroup num mess\n"}},
        CommandCase{"addplayer 1", {"%007Usage: %077addplayer group COUNTRYTAG\n"}},
        CommandCase{"removeplayer 1 GER", {"%007Not A Network Game\n"}},
        CommandCase{"listplayers", {"%007Not A Network Game\n"}},
        CommandCase{"load", {"\n%007Usage :  %077load %077filename\n", kBlank}},
        CommandCase{"save", {"\n%007Usage :  %077save %077filename\n", kBlank}},
        CommandCase{"goto", {kBlank}}, CommandCase{"AT", {kBlank}},
        CommandCase{"teleport 0", {"\n%007Usage :  %077teleport %077prov\n", kBlank}},
        CommandCase{"teleport 2608", {"\n%007Usage :  %077teleport %077prov\n", kBlank}},
        CommandCase{"teleport 12", {"\n%777Ok\n", kBlank}},
        CommandCase{"event", {"\n%007Usage :  %077event eid (cid)\n", kBlank}},
        CommandCase{"tech", {"\n%007Usage :  %077tech eid (cid)\n", kBlank}},
        CommandCase{"info", {"\n%007Usage :  %077info cid\n", kBlank}},
        CommandCase{"info QQQ", {"%007Unknown country!\n", kBlank}},
        CommandCase{"dump", {"\n%007Usage :  %077dump cid\n", kBlank}},
        CommandCase{"nuke QQQ", {kBlank}},
        CommandCase{"OIL", {"[CHEAT] Thanks for the oil!\n", kBlank}},
        CommandCase{"manpower", {"[CHEAT] Yeah, gimme those men!\n", kBlank}},
        CommandCase{"nolimit", {"[CHEAT] No troop limits!\n", kBlank}},
        CommandCase{"revolt 0", {kBlank}},
        CommandCase{
            "help",
            {"%070     Help\n", "%070----------------\n", "%070creategroup %077name (0-9)\n",
             "%070closegroup %077(0-9)\n", "%070messall %077'text'\n", "%070messgroup %077'text'\n",
             "%070addplayer %077 Group(0-9) CountryTag\n", "%070removeplayer %077CountryTag\n",
             "%070listplayers\n", "%070load %077filename\n", "%070save %077filename\n",
             "%070----------------\n", "%070READY.\n"}}),
    [](const auto& info) {
      // gtest wants these names unique and made of letters, digits and underscores. The index also
      // gives the empty line a name; "language 10", at index 2, becomes 2_language_10.
      std::string name = std::to_string(info.index) + "_";
      for (char c : std::string(info.param.line))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

struct ToggleCase {
  const char* word;
  bool* flag;
  const char* on;
  const char* off;
};

class ConsoleToggles : public ConsoleTest, public ::testing::WithParamInterface<ToggleCase> {};

// SetUp has cleared the flags, so the first run must switch on and the second off. The flag is
// read after both runs, as a right answer alone would not prove the effect.
TEST_P(ConsoleToggles, SwitchTheirCheatOnAndOff) {
  const ToggleCase& c = GetParam();
  EXPECT_EQ(Run(c.word), (std::vector<std::string>{c.on, kBlank}));
  EXPECT_TRUE(*c.flag);
  EXPECT_EQ(Run(c.word), (std::vector<std::string>{c.off, kBlank}));
  EXPECT_FALSE(*c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleToggles,
    ::testing::Values(
        ToggleCase{"acceptall", &CVXCheats::_isAcceptDiplo,
                   "[CHEAT] AI now folds to all demands and suggestions!\n",
                   "[CHEAT] AI no longer folds to all demands and suggestions!\n"},
        ToggleCase{"fullcontrol", &CVXCheats::_isTotalControl,
                   "[CHEAT ON] You have now total control!\n",
                   "[CHEAT OFF] You have lost total control!\n"},
        ToggleCase{"showid", &CVXCheats::_isShowID, "[CHEAT ON] Province ID's now shown!\n",
                   "[CHEAT ON] Province ID's off!\n"},
        ToggleCase{"showxy", &CVXCheats::_isShowXY, "[CHEAT ON] Coordinates now shown!\n",
                   "[CHEAT ON] Coordinates off!\n"},
        ToggleCase{"handsoff", &CVXCheats::_isHandsOff, "[CHEAT ON] Hand Offs!\n",
                   "[CHEAT OFF] Hands Off!\n"},
        ToggleCase{"nofog", &CVXCheats::_isNoFOW, "[CHEAT ON] The fog of war is now gone!\n",
                   "[CHEAT OFF] A misty fog of war suddenly appears!\n"},
        ToggleCase{"norevolts", &CVXCheats::_isNoRevolts,
                   "[CHEAT ON] All rebels have been defeated!\n",
                   "[CHEAT OFF] Rebels are hiding in the closet again!\n"},
        ToggleCase{"nowar", &CVXCheats::_isNoWar,
                   "[CHEAT ON] The AI is a chicken and won't declare war!\n",
                   "[CHEAT OFF] The AI gets courageous and may declare war again!\n"},
        ToggleCase{"freedom", &CVXCheats::_isFreePolicy,
                   "[CHEAT ON] You can now do any reform you like!\n",
                   "[CHEAT OFF] You can no longer change your country freely!\n"},
        ToggleCase{"viewtech", &CVXCheats::_isViewTech,
                   "[CHEAT ON] You can now see all other nations techresearch!\n",
                   "[CHEAT OFF] You can no longer see other nations techresearch!\n"}));

TEST_F(ConsoleTest, GiftsGoToThePlayersCountry) {
  struct Gift {
    const char* word;
    // A function and not a number, because the stock is read twice, before and after the command.
    // It returns float so that m_Nukes, which is cast, fits the same table.
    std::function<float()> value;
    float added;
  };
  player->m_Dissent = 90;
  const std::vector<Gift> gifts = {
      {"oil", [&] { return player->m_Oil; }, 5000},
      {"energy", [&] { return player->m_Energy; }, 5000},
      {"metal", [&] { return player->m_Metal; }, 5000},
      {"rare", [&] { return player->m_RareMaterials; }, 5000},
      {"supplies", [&] { return player->m_Supplies; }, 5000},
      {"money", [&] { return player->m_Money; }, 500},
      {"escorts", [&] { return player->m_Escorts; }, 100},
      {"transports", [&] { return player->m_Transports; }, 100},
      {"nuke", [&] { return static_cast<float>(player->m_Nukes); }, 1},
      {"dissent", [&] { return player->m_Dissent; }, 10},  // kept at 100
  };
  for (const Gift& gift : gifts) {
    const float before = gift.value();
    Run(gift.word);
    EXPECT_FLOAT_EQ(gift.value() - before, gift.added) << gift.word;
  }
  EXPECT_EQ(foreign->m_Nukes, 0);
}

TEST_F(ConsoleTest, ANukeWithATagGoesToThatCountry) {
  const std::string tag = foreign->GetTag();
  // Building a std::string from a null pointer is undefined, so the expected text below falls back
  // to an empty name when there is none.
  const char* name = CCountryDB::IDToName(foreign->GetCountryID());
  EXPECT_EQ(Run("nuke " + tag),
            (std::vector<std::string>{
                "[CHEAT] " + std::string(name ? name : "") + " is happy with the nuclear bomb!\n",
                kBlank}));
  EXPECT_EQ(foreign->m_Nukes, 1);
  EXPECT_EQ(player->m_Nukes, 0);
}

TEST_F(ConsoleTest, TeleportPutsTheFirstSelectedUnitIntoTheProvince) {
  CVXUnit& army = Army(player, home);
  player->SelectUnit(&army);
  Run("teleport " + std::to_string(target));
  EXPECT_EQ(army.GetLocation(), target);
}

TEST_F(ConsoleTest, InAMultiplayerGameTheCheatsAreUnknown) {
  // Two players in the session make IsMultiPlayer true. The ASSERT confirms it first, since
  // otherwise oil would run as a cheat. TearDown puts the link back.
  gWorldLinks.SessionPlayerCount = [] { return 2; };
  ASSERT_TRUE(CVXGame::IsMultiPlayer());
  EXPECT_EQ(Run("oil"), (std::vector<std::string>{"%007?unknown %006command %005error\n", kBlank}));
  EXPECT_EQ(Run("goto"), (std::vector<std::string>{kBlank})) << "the commands of every game stay";
}

TEST_F(ConsoleTest, JstartEmptiesTheAirTimingSamplesOnlyInAGameAlone) {
  { CAirAiProfile scope(268, "No unit", "Meridia"); }
  ASSERT_EQ(CAirAiProfile::lineSamples.size(), 1u);
  const auto sessionCount = gWorldLinks.SessionPlayerCount;
  gWorldLinks.SessionPlayerCount = [] { return 2; };
  EXPECT_EQ(Run("jstart"),
            (std::vector<std::string>{"%007?unknown %006command %005error\n", kBlank}));
  EXPECT_EQ(CAirAiProfile::lineSamples.size(), 1u) << "a multiplayer game keeps them";
  gWorldLinks.SessionPlayerCount = sessionCount;
  ASSERT_FALSE(CVXGame::IsMultiPlayer());
  EXPECT_EQ(Run("jstart"), (std::vector<std::string>{kBlank}));
  EXPECT_TRUE(CAirAiProfile::lineSamples.empty());
  EXPECT_TRUE(CAirAiProfile::countrySamples.empty());
  EXPECT_TRUE(CAirAiProfile::unitSamples.empty());
  EXPECT_EQ(Run("jstop"), (std::vector<std::string>{kBlank}));
}

// Both the free function and the member drop their text while feedback is off. The count of 0 also
// shows that opening the console writes no line.
TEST_F(ConsoleTest, FeedbackShowsOnlyWhileAnEventCommandRuns) {
  ConsoleEventFeedBack("Event 3 has not occurred.");
  console.EventFeedBack("%s", "not while off");
  EXPECT_EQ(console.GetLineCount(), 0);
  EXPECT_FALSE(console.IsFeedbackOn());
}

TEST_F(ConsoleTest, SavestatsWritesAHeaderAndALinePerCountry) {
  const std::string name = "statistics-" + std::to_string(::getpid()) + ".csv";
  ASSERT_TRUE(SaveStatistics(name.c_str()));
  // Binary mode keeps the CR LF pairs as written; text mode on Windows would turn each into a
  // single LF and the search below would fail.
  std::ifstream in(name, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::remove(name.c_str());
  int countries = 0;
  for (int id = 0; id < COUNTRY_COUNT; ++id) countries += CVXCountry::Get(id) != nullptr;
  std::vector<std::string> lines;
  // Cuts at each CR LF and moves on by 2 to skip it. A tail without one ends the test at the
  // ASSERT, so the loop cannot run on from npos.
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(static_cast<int>(lines.size()), 1 + countries);
  EXPECT_EQ(lines[0], "Tag;Country;TotalIC;Coal;Oil;Steel;RareMaterials;");
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ';'), 7) << lines[i];
    EXPECT_EQ(lines[i].back(), ';');
  }
  EXPECT_EQ(lines[1].substr(0, lines[1].find(';')), std::string(player->GetTag()));
}

}  // namespace
