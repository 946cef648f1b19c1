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
