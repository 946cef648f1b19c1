// Saved-game files on disk and the statements kept for subsystems not running: a failed write
// keeps the previous file, the autosave copy, names that cannot break the text, and kept blocks
// written back as read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "savefiles/KeptStatements.h"
#include "savefiles/SaveFile.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/lexer.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/script/TreeReader.h"

namespace {

class SaveFileTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
    std::filesystem::create_directories(UserFile("scenarios/save games"));
  }
  void TearDown() override {
    ClearKeptStatements();
    DataFolderTest::TearDown();
  }
  static int Files() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(UserFile("scenarios/save games")))
      ++n;
    return n;
  }
};

int WriteHello(CVXParser& parser) { return parser.WriteQuoted("hello"); }
int WriteHalfAndFail(CVXParser& parser) {
  parser.WriteQuoted("half");
  return PARSE_MALFORMED;
}

}  // namespace

TEST_F(SaveFileTest, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporaryOne) {
  WriteFile(UserFile("scenarios/save games/game.vxg"), "previous");
  std::string error;
  EXPECT_FALSE(WriteSavedGame("scenarios\\save games\\game.vxg", &WriteHalfAndFail, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFile(UserFile("scenarios/save games/game.vxg")), "previous");
  EXPECT_EQ(Files(), 1);
  EXPECT_TRUE(WriteSavedGame("scenarios\\save games\\game.vxg", &WriteHello, &error));
  EXPECT_EQ(ReadFile(UserFile("scenarios/save games/game.vxg")), "\"hello\" ");
  EXPECT_EQ(Files(), 1);
}

TEST_F(SaveFileTest, ASaveReplacesALinkNotTheFileItPointsAt) {
  WriteFile("elsewhere.txt", "kept");
  std::filesystem::create_symlink(std::filesystem::absolute("elsewhere.txt"),
                                  UserFile("scenarios/save games/game.vxg"));
  EXPECT_TRUE(WriteSavedGame("scenarios\\save games\\game.vxg", &WriteHello, nullptr));
  EXPECT_EQ(ReadFile("elsewhere.txt"), "kept");
  EXPECT_FALSE(std::filesystem::is_symlink(UserFile("scenarios/save games/game.vxg")));
}

TEST_F(SaveFileTest, TheOldAutosaveIsAByteCopyOfThePreviousAutosave) {
  const std::string bytes = std::string("name = \"a\" \n\x01\xff", 15);
  WriteFile(UserFile("scenarios/save games/autosave.vxg"), bytes);
  EXPECT_TRUE(CopySavedGame("scenarios\\save games\\autosave.vxg",
                            "scenarios\\save games\\oldautosave.vxg", nullptr));
  EXPECT_EQ(ReadFile(UserFile("scenarios/save games/oldautosave.vxg")), bytes);
  std::filesystem::remove(UserFile("scenarios/save games/autosave.vxg"));
  EXPECT_TRUE(CopySavedGame("scenarios\\save games\\autosave.vxg",
                            "scenarios\\save games\\oldautosave.vxg", nullptr))
      << "no autosave yet: nothing to copy";
  EXPECT_EQ(ReadFile(UserFile("scenarios/save games/oldautosave.vxg")), bytes);
}

// Names reach saved games from players and peers: a quote is doubled, and control characters
// stay inside the quotes, so the name reads back whole and never ends its statement early.
TEST_F(SaveFileTest, NamesCannotEndTheirStringOrInjectAStatement) {
  const struct {
    const char* name;
    const char* written;
  } cases[] = {{"plain", "\"plain\" "},
               {"a \"b\" c", "\"a \"\"b\"\" c\" "},
               {"x\"\n} country = { tag = GER", "\"x\"\"\n} country = { tag = GER\" "},
               {"tab\there\r", "\"tab\there\r\" "}};
  for (const auto& c : cases) {
    TreeHolder node(new CLString(c.name));
    const std::string bytes = WrittenBytes(node.root);
    EXPECT_EQ(bytes, c.written);
    WriteFile("name.txt", "name = " + bytes);
    CVXParser parser("name.txt", "r");
    ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
    EXPECT_STREQ(parser.GetValue().text, c.name);
    EXPECT_EQ(parser.ParseSimpleStatement(), PARSE_END_OF_FILE) << "nothing follows the name";
  }
}

TEST_F(SaveFileTest, KeptStatementsAreWrittenBackAsRead) {
  WriteFile("block.txt",
            "leader = { id = 7 name = \"A \"\"B\"\"\" skill = 2.5000 rank = 01 traits = { "
            "winter_specialist } "
            "dates = { 1 2 3 4 } }\nleader = 12\nminister = { }\n");
  CVXParser parser("block.txt", "r");
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
    KeepStatement(KeptCountry(3), parser);
  }
  EXPECT_TRUE(HasKeptStatement(KeptCountry(3), KW_LEADER));
  EXPECT_FALSE(HasKeptStatement(KeptCountry(4), KW_LEADER));
  TreeHolder list(new CLSList);
  AppendKeptStatements(list.root->GetSList(), KeptCountry(3), KW_LEADER);
  AppendKeptStatements(list.root->GetSList(), KeptCountry(3), KW_MINISTER);
  // Numbers keep their text ("01"), the order read stays, nested lists keep their shape.
  EXPECT_EQ(WrittenBytes(list.root, 3),
            "{ leader = { id = 7 name = \"A \"\"B\"\"\" skill = 2.5000 rank = 01 traits = { "
            "winter_specialist } "
            "dates = { 1 2 3 4 } } leader = 12 minister = { } } ");
  ClearKeptStatements(KeptCountry(3));
  EXPECT_FALSE(HasKeptStatement(KeptCountry(3), KW_LEADER));
}

// The first look at a file before a running game is given up for it. A saved game (its header
// holds "saved") carries every statement its writer always writes; one without any of them was
// cut or changed and is refused, the statement and the file named. A scenario may leave any out.
TEST_F(SaveFileTest, ASavedGameWithoutAStatementItsWriterAlwaysWritesIsRefused) {
  const struct {
    const char* key;
    const char* statement;
  } statements[] = {
      {"name", "name = \"Game\" "},
      {"saved", "saved = GER "},
      {"header", "header = { saved = yes } "},
      {"globaldata", "globaldata = { } "},
      {"eyr", "eyr = { } "},
      {"map", "map = { } "},
      {"history", "history = { } "},
      {"sleepevent", "sleepevent = { } "},
  };
  auto file = [&](const char* without, bool savedGame) {
    std::string text;
    for (const auto& s : statements) {
      if (without != nullptr && std::string(s.key) == without) continue;
      text +=
          std::string(s.key) == "header" && !savedGame ? "header = { name = \"x\" } " : s.statement;
      text += "\n\n";
    }
    return text;
  };
  std::string message;
  WriteFile("whole.vxg", file(nullptr, true));
  EXPECT_TRUE(CheckSavedGameFile("whole.vxg", &message)) << message;
  for (const auto& s : statements) {
    if (std::string(s.key) == "header") continue;  // no header at all is refused in any file
    SCOPED_TRACE(s.key);
    WriteFile("cut.vxg", file(s.key, true));
    message.clear();
    EXPECT_FALSE(CheckSavedGameFile("cut.vxg", &message));
    EXPECT_NE(message.find(std::string("the saved game has no ") + s.key + " statement"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("file = cut.vxg"), std::string::npos) << message;
    WriteFile("scenario.vxg", file(s.key, false));
    EXPECT_TRUE(CheckSavedGameFile("scenario.vxg", &message)) << message;
  }
}

// A country's archived events close each date with a "}" that no "{" opened: the first look
// follows the list and finds the country's block whole; a file that ends inside the list is cut.
TEST_F(SaveFileTest, TheFirstLookFollowsADatedIdList) {
  const std::string head =
      "name = \"Game\" saved = GER header = { saved = yes } globaldata = { } "
      "country = { tag = GER archivedgameevents = { year = 1936 month = january day = 2 hour = 0 "
      "} 3 year = 1936 month = march day = 9 hour = 0 } 11, } ";
  const std::string tail = "money = 5 } eyr = { } map = { } history = { } sleepevent = { } ";
  std::string message;
  WriteFile("archive.vxg", head + tail);
  EXPECT_TRUE(CheckSavedGameFile("archive.vxg", &message)) << message;
  WriteFile("empty.vxg",
            "name = \"Game\" saved = GER header = { saved = yes } globaldata = { } country = { tag "
            "= GER archivedgameevents = { } " +
                tail);
  EXPECT_TRUE(CheckSavedGameFile("empty.vxg", &message)) << message;
  WriteFile("cut.vxg", head.substr(0, head.find(" 11,")));
  message.clear();
  EXPECT_FALSE(CheckSavedGameFile("cut.vxg", &message));
  EXPECT_NE(message.find("the file ends inside a block"), std::string::npos) << message;
}

// A refusal names the file and the line and never repeats what the file holds: a link may lead
// anywhere.
TEST_F(SaveFileTest, ARefusalNeverRepeatsTheFilesText) {
  WriteFile("secret.txt", "root:x:0:0:root:/root:/bin/bash\n");
  std::filesystem::create_symlink(std::filesystem::absolute("secret.txt"), "link.vxg");
  std::string message;
  EXPECT_FALSE(CheckSavedGameFile("link.vxg", &message));
  EXPECT_EQ(message.rfind("ERROR : (Illegal top level object) '...' Line = ", 0), 0u) << message;
  EXPECT_NE(message.find("file = link.vxg"), std::string::npos) << message;
  EXPECT_EQ(message.find("root"), std::string::npos) << message;
  WriteFile("cut.vxg", "header = { name = \"root:x:0:0\" ");
  EXPECT_FALSE(CheckSavedGameFile("cut.vxg", &message));
  EXPECT_EQ(message.find("root"), std::string::npos) << message;
}
