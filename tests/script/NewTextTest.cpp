// Tests of the text database.
#include <string>

#include "ScriptTestSupport.h"
#include "core/Date.h"
#include "script/NewText.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// A row of the text tables: the key, ten language columns and one more field.
std::string Row(const std::string& key, const std::string& english,
                const std::string& french = "") {
  std::string row = key + ";" + english + ";" + (french.empty() ? english : french);
  for (int i = 2; i < 10; ++i) row += ";" + english + std::to_string(i);
  return row + ";X\r\n";
}

class NewText : public DataFolderTest {
 protected:
  void TearDown() override {
    TextStrings.DeleteAll();
    DataFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(NewText, ReadsTheThirteenTablesOfTheDataFolder) {
  const char* files[] = {"modtext",    "text",        "messages",       "models",
                         "tutorial",   "event_text",  "province_names", "tech_names",
                         "unit_names", "world_names", "scenario_text",  "extra_text",
                         "new_text"};
  // Each table also repeats the order key of the table before it, in other case; of a key given
  // twice the text of the table read first is kept, so every ORDER_n names the table read before
  // table n.
  for (int i = 0; i < 13; ++i)
    WriteFile(std::string("config/") + files[i] + ".csv",
              Row(std::string("KEY_") + files[i], files[i]) +
                  Row("ORDER_" + std::to_string(i), files[i]) +
                  Row("order_" + std::to_string(i + 1), files[i]));
  WriteFile("config/other.csv", Row("KEY_other", "other"));
  EXPECT_TRUE(TextStrings.Init(0));
  for (const char* file : files)
    EXPECT_STREQ(TextStrings.GetString((std::string("key_") + file).c_str()), file);
  EXPECT_STREQ(TextStrings.GetString("KEY_other"), "UNKNOWN STRING WANTED\n");
  EXPECT_STREQ(TextStrings.GetString("AI Loaded"), "AI_EVENT");
  EXPECT_STREQ(TextStrings.GetString("ai_event"), "AI_EVENT");
  for (int i = 1; i < 13; ++i)
    EXPECT_STREQ(TextStrings.GetString(("ORDER_" + std::to_string(i)).c_str()), files[i - 1]);
}

// A table that is not there leaves its keys without texts: the others still load, and the player
// is told which one is missing.
TEST_F(NewText, AMissingTableIsNamed) {
  WriteFile("config/text.csv", Row("HELLO", "hello"));
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(TextStrings.Init(0));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_STREQ(TextStrings.GetString("HELLO"), "hello");
  for (const char* missing :
       {"config\\modtext.csv", "config\\messages.csv", "config\\new_text.csv"})
    EXPECT_NE(said.find(std::string(missing) + " is missing"), std::string::npos) << said;
  EXPECT_EQ(said.find("config\\text.csv is missing"), std::string::npos) << said;
}

TEST_F(NewText, RowsCommentsAndTheEndMark) {
  WriteFile("config/text.csv",
            Row("#comment", "c") + Row("A", "short key") + Row("", "empty") +
                Row("DATE", "M D, Y", "D M Y") + Row("BREAK", "one\\ntwo\\x") +
                "CUT;1;2;3;4;5;6;7;8;9;10\r\nSWALLOWED;s;s;s;s;s;s;s;s;s;s;X\r\n" +
                Row("AFTER", "after") + Row("#eof", "") + Row("LATE", "late"));
  TextStrings.Init(1);
  EXPECT_STREQ(TextStrings.GetString("date"), "D M Y");  // language 1: the second column
  EXPECT_STREQ(TextStrings.GetString("BREAK"), "one\r\ntwo\\x");
  EXPECT_STREQ(TextStrings.GetString("CUT"), "2");
  // The row that ended right after its tenth column made the loader skip the next row.
  EXPECT_STREQ(TextStrings.GetString("SWALLOWED"), "UNKNOWN STRING WANTED\n");
  EXPECT_STREQ(TextStrings.GetString("AFTER"), "after");
  for (const char* skipped : {"#comment", "A", "LATE"})
    EXPECT_STREQ(TextStrings.GetString(skipped), "UNKNOWN STRING WANTED\n") << skipped;
}

TEST_F(NewText, EachLanguageTakesItsOwnColumn) {
  WriteFile("config/text.csv", "WORD;en;fr;it;es;de;pl;c6;c7;c8;c9;X\r\n");
  const char* columns[] = {"en", "fr", "it", "es", "de", "pl", "c6", "c7", "c8", "c9"};
  for (int language = 0; language < 10; ++language) {
    TextStrings.Init(language);
    EXPECT_STREQ(TextStrings.GetString("word"), columns[language]) << language;
  }
  // A number outside the ten columns reads the first one, never beyond the row.
  for (int language : {10, -1, 1000}) {
    TextStrings.Init(language);
    EXPECT_STREQ(TextStrings.GetString("word"), "en") << language;
  }
}

TEST_F(NewText, InitEmptiesTheTableFirst) {
  WriteFile("config/text.csv", Row("GONE", "old"));
  TextStrings.Init(0);
  ASSERT_STREQ(TextStrings.GetString("GONE"), "old");
  WriteFile("config/text.csv", Row("STAYS", "new"));
  TextStrings.Init(0);
  EXPECT_STREQ(TextStrings.GetString("GONE"), "UNKNOWN STRING WANTED\n");
  EXPECT_STREQ(TextStrings.GetString("STAYS"), "new");
}

TEST_F(NewText, AFileLoadedOnItsOwnKeepsTheFirstTextOfAKey) {
  // Outside Init the table is not locked: a key given again must not replace (and lose) the
  // text already held.
  WriteFile("config/text.csv", Row("TWICE", "first") + Row("twice", "second"));
  TextStrings.ParseFile("config\\text.csv", 0);
  TextStrings.ParseFile("config\\text.csv", 0);
  EXPECT_STREQ(TextStrings.GetString("TWICE"), "first");
}

TEST_F(NewText, ModFolderCopiesReplaceButDoNotAdd) {
  WriteFile("config/text.csv", Row("WHERE", "data folder"));
  WriteFile("mod/config/text.csv", Row("WHERE", "mod folder"));
  WriteFile("mod/config/messages.csv", Row("ONLY_MOD", "mod only"));
  std::snprintf(szModDir, sizeof szModDir, "mod");
  TextStrings.Init(0);
  EXPECT_STREQ(TextStrings.GetString("WHERE"), "mod folder");
  EXPECT_STREQ(TextStrings.GetString("ONLY_MOD"), "UNKNOWN STRING WANTED\n");
}

TEST_F(NewText, BadKeysAndOverLongFields) {
  WriteFile("config/text.csv", Row("TWO WORDS", "x"));
  EXPECT_EQ(AssertionOf([] { TextStrings.Init(0); }),
            "ERROR in language file, token 'TWO WORDS'\n");
  TextStrings.Unlock();
  TextStrings.DeleteAll();
  WriteFile("config/text.csv",
            Row(std::string(300, 'K'), std::string(9000, 't')) + Row("NEXT", "next"));
  testing::internal::CaptureStderr();
  TextStrings.Init(0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::strlen(TextStrings.GetString(std::string(255, 'K').c_str())), 8191u);
  EXPECT_STREQ(TextStrings.GetString("NEXT"), "next");
}

TEST_F(NewText, MonthNamesComeFromTheirShortKeys) {
  WriteFile("config/text.csv", Row("JAN", "Jan") + Row("MAYS", "May"));
  TextStrings.Init(0);
  CDate date{};
  date.month = 4;
  EXPECT_STREQ(date.GetMonthName(), "May");
  date.month = 0;
  EXPECT_STREQ(date.GetMonthName(), "Jan");
  date.month = 1;
  EXPECT_STREQ(date.GetMonthName(), "UNKNOWN STRING WANTED\n");
}
