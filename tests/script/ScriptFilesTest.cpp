// Script files in a data folder: opening (mod folder first), includes, key = value files.
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// Fixture for scripts read from a temporary data folder. SetUp swaps the global links for an empty
// set in which only ReadEventFile is filled, so a top-level `event = one` leaves "one" in
// `events`, and the order of that vector shows the order in which files were read. TearDown undoes
// this in reverse, links before folder.
class ScriptFiles : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
    _saved = gScriptLinks;
    gScriptLinks = CScriptLinks();
    // The lambda captures nothing and reaches `events` because that is static. The text is copied
    // into a std::string, so the pointer need not outlive the call.
    gScriptLinks.ReadEventFile = [](const char* file) { events.push_back(file); };
    // A static vector outlives the fixture object, so the previous test's entries would still be
    // in it.
    events.clear();
  }
  void TearDown() override {
    gScriptLinks = _saved;
    DataFolderTest::TearDown();
  }

  static std::vector<std::string> events;

 private:
  CScriptLinks _saved;
};

std::vector<std::string> ScriptFiles::events;

}  // namespace

TEST_F(ScriptFiles, ModFolderFirstThenThePlainName) {
  WriteFile("scenarios/a.vxg", "event = plain\n");
  WriteFile("mymod/scenarios/a.vxg", "event = mod\n");
  WriteFile("scenarios/b.vxg", "event = only_plain\n");
  std::snprintf(szModDir, sizeof szModDir, "mymod");
  {
    CVXParser parser("scenarios\\a.vxg", "r");
    // The name keeps the script's backslashes, although the files were made with forward slashes.
    EXPECT_STREQ(parser.GetLexer()->GetFileName(), "mymod\\scenarios\\a.vxg");
    parser.Parse();
  }
  {
    CVXParser parser("scenarios\\b.vxg", "r");
    EXPECT_STREQ(parser.GetLexer()->GetFileName(), "scenarios\\b.vxg");
    parser.Parse();
  }
  // "plain" is absent: the mod's copy replaces the plain file and is not read in addition to it.
  EXPECT_EQ(events, (std::vector<std::string>{"mod", "only_plain"}));
}

TEST_F(ScriptFiles, AFileThatOpensNowhere) {
  // The constructor opens the file, so the assertion comes without any call to Parse.
  EXPECT_EQ(AssertionOf([] { CVXParser parser("db\\missing.txt", "r"); }),
            "Couldn't open file:db\\missing.txt\n");
  // A file to be written that cannot be made leaves the parser without a file.
  CVXParser writer("no such folder\\save.vxg", "w");
  EXPECT_EQ(writer.Write(CToken(5)), -2);
  EXPECT_EQ(writer.Write(), -2);
}

TEST_F(ScriptFiles, APathLongerThanTheNameFieldIsCutInMessages) {
  std::string folders = "db";
  // Nine folders of 30 letters plus a slash give 2 + 9 * 31 = 281 characters, and "/f.txt" makes
  // 287, well past the 255 that are kept. Splitting the length over folders keeps every single
  // name short enough for the file system.
  for (int i = 0; i < 9; ++i) folders += "/" + std::string(30, static_cast<char>('a' + i));
  WriteFile(folders + "/f.txt", "capital = 5\n");
  std::string name = folders + "/f.txt";
  for (char& c : name) c = c == '/' ? '\\' : c;
  ASSERT_GT(name.size(), 255u);
  CVXParser parser(name.c_str(), "r");
  // The constructor did not throw, so the file was opened by its full path; only the stored name
  // is cut.
  EXPECT_EQ(std::string(parser.GetLexer()->GetFileName()), name.substr(0, 255));
  const std::string message = AssertionOf([&] { parser.Parse(); });
  EXPECT_EQ(message, "ERROR : (Illegal top level object) 'capital = ...' Line = 2 file = " +
                         name.substr(0, 255));
}

// The order runs main "one", part "two", deeper "three". The broken line then ends part.txt before
// "never" is reached, and main goes on with "four" and still returns 0.
TEST_F(ScriptFiles, IncludesNestAndAnErrorEndsOnlyTheIncludedFile) {
  WriteFile("scenarios/main.vxg", "event = one\ninclude = \"db\\part.txt\"\nevent = four\n");
  WriteFile("db/part.txt",
            "event = two\ninclude = \"db\\deeper.txt\"\nbroken line\nevent = never\n");
  // There is no newline at the end, so the end of the file has to finish the last value.
  WriteFile("db/deeper.txt", "event = three");
  CVXParser parser("scenarios\\main.vxg", "r");
  EXPECT_EQ(parser.Parse(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST_F(ScriptFiles, AMissingOrRunawayIncludeIsAClearError) {
  WriteFile("scenarios/main.vxg", "include = \"db\\gone.txt\"\n");
  EXPECT_EQ(AssertionOf([] { CVXParser("scenarios\\main.vxg", "r").Parse(); }),
            "Couldn't open file:db\\gone.txt\n");
  WriteFile("db/self.txt", "include = \"db\\self.txt\"\n");
  std::string message = AssertionOf([] { CVXParser("db\\self.txt", "r").Parse(); });
  // rfind with position 0 matches only at the start, so this checks the message's beginning and
  // leaves its line and file open.
  EXPECT_EQ(message.rfind("ERROR : (Includes nested too deep)", 0), 0u) << message;
  // The depth count is back to zero after the error.
  WriteFile("db/ok.txt", "include = \"db\\leaf.txt\"\n");
  WriteFile("db/leaf.txt", "event = leaf\n");
  // If the count had stayed at its limit, even this single level of nesting would be refused.
  CVXParser("db\\ok.txt", "r").Parse();
  EXPECT_EQ(events.back(), "leaf");
}

// Only regular files are included: a pipe or a folder gives the reader's missing-file error
// (never a wait for a writer), and a link may lead only to a file inside the data folder or
// the mod folder.
TEST_F(ScriptFiles, IncludesAreRegularFilesInsideTheDataOrModFolder) {
  std::filesystem::create_directories("db/folder.txt");
  // Opening a pipe for reading blocks until a writer appears, so a reader that opened it plainly
  // would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo("db/pipe.txt", 0600), 0);
  struct Case {
    const char* include;
    const char* message;
  } const refused[] = {
      {"db\\pipe.txt", "Couldn't open file:db\\pipe.txt\n"},
      {"db\\folder.txt", "Couldn't open file:db\\folder.txt\n"},
      {".", "Couldn't open file:.\n"},
  };
  // main.vxg is rewritten on every pass, so each refused path is tried alone. The last one, ".",
  // is a folder too.
  for (const Case& c : refused) {
    WriteFile("scenarios/main.vxg", std::string("include = \"") + c.include + "\"\n");
    EXPECT_EQ(AssertionOf([] { CVXParser("scenarios\\main.vxg", "r").Parse(); }), c.message)
        << c.include;
  }

  // A sibling of the data folder, named after it: a folder "x" gives "x-outside.txt" beside it.
  const std::filesystem::path outside =
      _folder.parent_path() / (_folder.filename().string() + "-outside.txt");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // parser follows the link.
  std::ofstream(outside) << "event = outside\n";
  std::filesystem::create_symlink(outside, "db/away.txt");
  WriteFile("scenarios/main.vxg", "include = \"db\\away.txt\"\n");
  const std::string message = AssertionOf([] { CVXParser("scenarios\\main.vxg", "r").Parse(); });
  // The file lies beside the data folder, so the test removes it itself, and does so before the
  // checks.
  std::filesystem::remove(outside);
  EXPECT_EQ(message.rfind("ERROR : (Included file outside the data folder)", 0), 0u) << message;
  EXPECT_TRUE(events.empty());

  // Links that stay inside are followed; so is the mod folder, wherever it lies.
  WriteFile("db/real.txt", "event = inside\n");
  // A relative link target is resolved from the link's own folder, so this one means db/real.txt.
  std::filesystem::create_symlink("real.txt", "db/link.txt");
  const std::filesystem::path mod = _folder.parent_path() / (_folder.filename().string() + "-mod");
  WriteFile((mod / "db" / "modded.txt").string(), "event = modded\n");
  // The mod folder is itself a link leading out of the data folder. modded.txt exists only there,
  // so reading it shows that the mod folder's real place counts as inside.
  std::filesystem::create_symlink(mod, "mymod");
  std::snprintf(szModDir, sizeof szModDir, "mymod");
  WriteFile("scenarios/main.vxg", "include = \"db\\link.txt\"\ninclude = \"db\\modded.txt\"\n");
  CVXParser("scenarios\\main.vxg", "r").Parse();
  std::filesystem::remove_all(mod);
  EXPECT_EQ(events, (std::vector<std::string>{"inside", "modded"}));
}

TEST_F(ScriptFiles, KeyValueFilesFillATextTree) {
  WriteFile("db/pairs.txt", "first = \"one\"\nsecond = two\n");
  CText tree;
  EXPECT_EQ(tree.Init("db\\pairs.txt"), 1);
  // The file spells the key in lower case, so the lookup must ignore case.
  EXPECT_STREQ(tree.GetString("SECOND"), "two");
  WriteFile("db/bad.txt", "first = one\nsecond two\n");
  CText bad;
  // The second line lacks its "=", which makes Init return 0, but the pair read before it stays in
  // the tree.
  EXPECT_EQ(bad.Init("db\\bad.txt"), 0);
  EXPECT_STREQ(bad.GetString("first"), "one");
}

TEST_F(ScriptFiles, ASaveGoesIntoTheModFolderWhenItCanBeMadeThere) {
  std::snprintf(szModDir, sizeof szModDir, "mymod");
  // Only "save games" exists under the mod, while "other" exists under the plain path alone; that
  // difference decides where the two writers below end up.
  std::filesystem::create_directories("mymod/scenarios/save games");
  std::filesystem::create_directories("scenarios/save games");
  std::filesystem::create_directories("scenarios/other");
  {
    CVXParser writer("scenarios\\save games\\a.vxg", "w");
    EXPECT_STREQ(writer.GetLexer()->GetFileName(), "mymod\\scenarios\\save games\\a.vxg");
    EXPECT_EQ(writer.Write(CToken(KW_NAME, "name")), 0);
  }
  {
    // The mod folder has no such folder: the plain path takes the file.
    CVXParser writer("scenarios\\other\\b.vxg", "w");
    // The fallback shows in the lexer's name, which carries no mod prefix.
    EXPECT_STREQ(writer.GetLexer()->GetFileName(), "scenarios\\other\\b.vxg");
    EXPECT_EQ(writer.Write(CToken(KW_NAME, "name")), 0);
  }
  // A save is the user's: the mod's own copy lies in the user's folder for that mod.
  EXPECT_EQ(ReadFile(UserFile("mymod\\scenarios\\save games\\a.vxg")), "name ");
  EXPECT_FALSE(std::filesystem::exists(UserFile("scenarios\\save games\\a.vxg")));
  // The lexer named the mod path, yet nothing was written into the mod folder itself.
  EXPECT_FALSE(std::filesystem::exists("mymod/scenarios/save games/a.vxg"));
  // The fallback file, by contrast, lands in the data folder. Both writers went out of scope
  // above, so their files are closed before being read.
  EXPECT_EQ(ReadFile("scenarios/other/b.vxg"), "name ");
}
