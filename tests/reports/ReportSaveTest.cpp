// The report's block of a saved game: the history written and read back byte for byte, the graph
// blocks older games hold read and dropped, and what a changed file gets.
#include <cstring>

#include "core/Debug.h"
#include "reports/HistoryPage.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/script/TreeReader.h"

namespace {

class ReportSaveTest : public ReportsTest {
 protected:
  // The block as the saved game writes it.
  static std::string Written() {
    CVXParser writer;
    TreeHolder block(writer.GetEYR());
    return WrittenBytes(block.root, 1);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    CVXEYRHistoryPage* history = report->GetHistoryPage();
    for (int i = 0; i < history->GetLineCount(); ++i) lines.push_back(history->GetLine(i));
    return lines;
  }
};

TEST_F(ReportSaveTest, TheHistoryIsWrittenAndReadBackByteForByte) {
  report->AddHistory("1936-01-01 : The year begins");
  report->AddHistory("He said \"hold the line\"");
  std::string longLine;
  for (int i = 0; i < 60; ++i) longLine += "word" + std::to_string(i) + " ";
  report->AddHistory(longLine.c_str());
  ASSERT_GT(Lines().size(), 3u);  // the long message was wrapped into several lines
  const std::string written = Written();
  const std::vector<std::string> shown = Lines();
  EXPECT_NE(written.find("history"), std::string::npos);
  EXPECT_EQ(written.find("\"\""), std::string::npos);  // no double quote is left to double
  EXPECT_NE(written.find("He said 'hold the line'"), std::string::npos);
  EXPECT_EQ(Lines()[1], "He said 'hold the line'");  // the page shows the apostrophes from now on
  // A loaded game makes the report afresh and reads the lines into it.
  EXPECT_EQ(ReadTopLevel("eyr = " + written), 0);
  EXPECT_EQ(Lines(), shown);
  EXPECT_EQ(Written(), written);
}

TEST_F(ReportSaveTest, AnEmptyHistoryWritesAnEmptyList) {
  EXPECT_EQ(Lines().size(), 0u);
  const std::string written = Written();
  EXPECT_NE(written.find("history"), std::string::npos);
  EXPECT_EQ(written.find("name"), std::string::npos);
  EXPECT_EQ(ReadTopLevel("eyr = " + written), 0);
  EXPECT_EQ(Written(), written);
}

TEST_F(ReportSaveTest, GraphBlocksAreReadAndDropped) {
  const std::string tag = player->GetTag();
  EXPECT_EQ(ReadTopLevel("eyr = { land = { " + tag + " = { 1, 2.5 3000000 -4 } } naval = { } " +
                         "history = { name = \"kept\" } air = { " + tag + " = { 5 } } }"),
            0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"kept"}));
}

TEST_F(ReportSaveTest, AChangedBlockIsRefusedWithItsReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"eyr = { pages = { } }", "unknown EYR page"},
      {"eyr = { history = { line = \"x\" } }", "unknown lhs in eyr history"},
      {"eyr = { land = { QQQ = { 1 } } }", "unknown country tag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadTopLevel(c.text);
      ADD_FAILURE() << "read without complaint";
    } catch (const CReleaseAssertion& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST_F(ReportSaveTest, ABlockCutShortEndsTheReadWithoutLooping) {
  for (const char* text : {"eyr = { history = { name = \"a\" ", "eyr = { land = { ",
                           "eyr = { history = { name = { name = \"x\" } } }"}) {
    SCOPED_TRACE(text);
    report->InitEYR();
    EXPECT_NO_THROW(ReadTopLevel(text));
  }
  // A value that is no block reads nothing past it.
  EXPECT_EQ(ReadTopLevel("eyr = { history = 5 }"), 0);
}

TEST_F(ReportSaveTest, WithoutALocalPlayerTheBlockIsSkippedWhole) {
  gpPlayer = nullptr;
  const int result = ReadTopLevel("eyr = { history = { name = \"x\" } pages = { { } } }");
  gpPlayer = player;
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
