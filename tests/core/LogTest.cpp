// Tests of the text logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Debug.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// Logs are closed around every test so that none carries an open log into the next. Tear-down
// reverses the set-up order, closing the logs before the base fixture finishes.
class LogTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CloseLogs();
  }
  void TearDown() override {
    CloseLogs();
    // The date source is shared beyond one test; left set, it would put a date before the lines of
    // later tests.
    SetHistoryDateSource(nullptr);
    DataFolderTest::TearDown();
  }
};

// The month is given as 0 and must come out as "00": it is written as supplied, padded to two
// digits.
bool RunningGame(int* year, int* month, int* day) {
  *year = 1936;
  *month = 0;
  *day = 4;
  return true;
}

// Returning false leaves the three outputs unset, so the log must not read them.
bool FrontEnd(int*, int*, int*) { return false; }

}  // namespace

TEST_F(LogTest, HistoryLinesCarryTheGameDateOnlyWhileAGameRuns) {
  struct Case {
    HistoryDateSource source;
    const char* line;
  };
  for (const Case& c : {Case{nullptr, "Berlin taken by 3 divisions\n"},
                        Case{FrontEnd, "Berlin taken by 3 divisions\n"},
                        Case{RunningGame, "1936-00-04 : Berlin taken by 3 divisions\n"}}) {
    // The history log appends, so the line of the previous case has to go first.
    std::filesystem::remove(UserFile("history.txt"));
    CloseLogs();
    SetHistoryDateSource(c.source);
    history("%s taken by %d divisions", "Berlin", 3);
    EXPECT_EQ(ReadFile(UserFile("history.txt")), c.line) << "written at once, not buffered";
  }
}

TEST_F(LogTest, HistoryAppendsToWhatIsThere) {
  WriteFile(UserFile("history.txt"), "earlier\n");
  // Each history call ends its own line, whereas superdebug below adds nothing to the text.
  history("one");
  history("two");
  EXPECT_EQ(ReadFile(UserFile("history.txt")), "earlier\none\ntwo\n");
}

TEST_F(LogTest, SuperDebugWritesTextAsGiven) {
  superdebug("a");
  superdebug("%c", 'b');
  EXPECT_EQ(ReadFile(UserFile("savedebug.txt")), "ab");
  // A long text must arrive whole, not cut to some buffer size.
  const std::string longText(10000, 'z');
  superdebug("%s", longText.c_str());
  EXPECT_EQ(ReadFile(UserFile("savedebug.txt")), "ab" + longText);
}

TEST_F(LogTest, ALogThatCannotBeOpenedIsSkippedAndTriedAgain) {
  // A directory under the log's name makes opening fail. The failed text is dropped, not kept for
  // later, and the next call must try to open again without CloseLogs.
  std::filesystem::create_directory(UserFile("history.txt"));
  history("lost");
  std::filesystem::remove(UserFile("history.txt"));
  history("kept");
  EXPECT_EQ(ReadFile(UserFile("history.txt")), "kept\n");
}

// The debug logs and the debug assertion stay in the code but write nothing anywhere; a file's
// failure, which the file layer hands to mydebug, leaves no trace either.
TEST_F(LogTest, SilentLogsWriteNothing) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  mydebug("%s %d", "ignored", 1);
  netlog("no room for addtail in oblist\n");
  LogAI("%f", 1.0);
  ASSERTMSG(0, "Array bounds violation.");
  { CFile missing("missing.bin"); }
  // Both captures end before the checks, so that a failure message reaches the real output.
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  EXPECT_TRUE(std::filesystem::is_empty(".")) << "no log file was made";
}
