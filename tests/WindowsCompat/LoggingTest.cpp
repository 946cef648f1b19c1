// Tests of the named loggers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Elements/Prefs.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/PreferenceDomain.h"

namespace {

namespace fs = std::filesystem;

// Checks how a named logger chooses its key and level and how its lines read. The fixture's tests
// write a property list, open it as the shared preference store and only then build a logger,
// whose level comes from the "logging" section or from the built-in value. Output is captured from
// stderr and mostly filtered by key, since other loggers may write there too.
std::string plistOfLogging(std::string const& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
         "</dict></plist>\n";
}

std::string loggingSection(std::string const& keys) {
  return "<key>logging</key><dict>" + keys + "</dict>";
}

// Levels are written as strings too. Nothing is escaped, so neither argument may hold XML
// characters such as & or <.
std::string entry(std::string const& key, std::string const& value) {
  return "<key>" + key + "</key><string>" + value + "</string>";
}

// Points the shared store at a defaults file of the test's own; restores it afterwards.
class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id keep test runs that overlap out of each other's folders.
    mFolder = fs::temp_directory_path() /
              ("logging-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::create_directories(mFolder);
    mUser = std::make_unique<Kestrel::PreferenceDomain>((mFolder / "user.plist").string());
    mSaved = Kestrel::myPrefs;
  }
  // The shared pointer goes back first, so that it doesn't point at a destroyed store.
  void TearDown() override {
    Kestrel::myPrefs = mSaved;
    mStore.reset();
    fs::remove_all(mFolder);
  }
  void useDefaults(std::string const& contents) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Prefs opens it.
    std::ofstream((mFolder / "defaults.plist").string()) << contents;
    mStore = std::make_unique<Kestrel::Prefs>((mFolder / "defaults.plist").string(), *mUser);
    // Must follow each new store, because the assignment above destroyed the one the pointer may
    // still refer to.
    Kestrel::myPrefs = mStore.get();
  }

  fs::path mFolder;
  // Declared before mStore, which is given a reference to it, and so destroyed after it.
  std::unique_ptr<Kestrel::PreferenceDomain> mUser;
  std::unique_ptr<Kestrel::Prefs> mStore;
  Kestrel::Prefs* mSaved = nullptr;
};

struct Enabled {
  bool debug, info, warn, error;
  bool operator==(Enabled const& o) const {
    return debug == o.debug && info == o.info && warn == o.warn && error == o.error;
  }
};

Enabled enabledOf(Kestrel::Logging& log) {
  return {log.debugEnabled(), log.infoEnabled(), log.warnEnabled(), log.errorEnabled()};
}

// Keeps the lines of text that contain key, each with its newline. A last line without a newline
// counts too: "a\nb" with key "b" gives "b".
std::string linesOf(std::string const& text, std::string const& key) {
  std::string kept;
  size_t start = 0;
  while (start < text.size()) {
    size_t const end = text.find('\n', start);
    std::string const line = text.substr(start, end == std::string::npos ? end : end - start + 1);
    if (line.find(key) != std::string::npos) kept += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return kept;
}

// These five sets match the levels in the tests below: 1 enables everything, 2 starts at info, 3
// at warnings, 4 leaves errors, and values outside 1 to 4 enable nothing.
constexpr Enabled kAll{true, true, true, true};
constexpr Enabled kFromInfo{false, true, true, true};
constexpr Enabled kFromWarning{false, false, true, true};
constexpr Enabled kErrorsOnly{false, false, false, true};
constexpr Enabled kNone{false, false, false, false};

// The full name is name, a dot and category. Its last part is the key unless that is too short:
// "code.Prefs.cpp" ends in "cpp", so the key reaches back one more dot to "Prefs.cpp", while the
// four letters of "info" are enough.
TEST_F(LoggingTest, KeyComesFromTheFullName) {
  useDefaults(plistOfLogging(""));
  struct Case {
    char const* name;
    char const* category;
    char const* key;
  } const cases[] = {
      {"code", "Prefs.cpp", "Prefs.cpp"},
      {"code", "Registry.h", "Registry.h"},
      {"code", "Makefile", "Makefile"},
      {"CardSettings", "info", "info"},
      {"Kestrel.platform.assert", nullptr, "assert"},
      {"main", nullptr, "main"},
      {"code", "ab", "code.ab"},  // short last part, no earlier dot: the full name
      {"x.y.tool", "longer", "longer"},
  };
  for (auto const& c : cases) {
    Kestrel::Logging log(c.name, c.category, Kestrel::Logging::kError);
    EXPECT_EQ(log.key(), c.key) << c.name << " / " << (c.category ? c.category : "(none)");
  }
}

// A level under the logger's own key comes first, then the one under "default", then the built-in
// level. Text is read as far as its digits go, so "2x" counts as 2.
TEST_F(LoggingTest, LevelsFromPreferences) {
  struct Case {
    char const* what;
    std::string logging;  // the "logging" section, or "" for none at all
    Kestrel::Logging::Level builtIn;
    char const* category;
    Enabled expected;
  } const cases[] = {
      {"no section, per-file logger", "", Kestrel::Logging::kError, "Prefs.cpp", kErrorsOnly},
      {"no section, card settings", "", Kestrel::Logging::kInfo, "info", kFromInfo},
      {"default 1 for others", loggingSection(entry("default", "1") + entry("Own.cpp", "4")),
       Kestrel::Logging::kError, "Other.cpp", kAll},
      {"own key 4 wins over default 1",
       loggingSection(entry("default", "1") + entry("Own.cpp", "4")), Kestrel::Logging::kError,
       "Own.cpp", kErrorsOnly},
      {"level 3", loggingSection(entry("default", "3")), Kestrel::Logging::kError, "A.cpp",
       kFromWarning},
      {"level 0", loggingSection(entry("default", "0")), Kestrel::Logging::kError, "A.cpp", kNone},
      {"level 5", loggingSection(entry("default", "5")), Kestrel::Logging::kError, "A.cpp", kNone},
      {"level 7", loggingSection(entry("A.cpp", "7")), Kestrel::Logging::kError, "A.cpp", kNone},
      {"negative", loggingSection(entry("A.cpp", "-1")), Kestrel::Logging::kError, "A.cpp", kNone},
      {"digits then letters", loggingSection(entry("A.cpp", "2x")), Kestrel::Logging::kError,
       "A.cpp", kFromInfo},
  };
  for (auto const& c : cases) {
    useDefaults(plistOfLogging(c.logging));
    Kestrel::Logging log("code", c.category, c.builtIn);
    EXPECT_TRUE(enabledOf(log) == c.expected) << c.what;
  }
}

TEST_F(LoggingTest, UserLevelWinsOverShippedLevel) {
  useDefaults(plistOfLogging(loggingSection(entry("default", "4"))));
  // The defaults file holds just "default" with 4; this value under the logger's own key must
  // decide instead.
  ASSERT_TRUE(mStore->set("logging", "User.cpp", "1"));
  Kestrel::Logging log("code", "User.cpp", Kestrel::Logging::kError);
  EXPECT_TRUE(enabledOf(log) == kAll);
}

TEST_F(LoggingTest, LinesNameLevelAndKey) {
  useDefaults(plistOfLogging(loggingSection(entry("default", "3"))));
  Kestrel::Logging log("code", "Lines.cpp", Kestrel::Logging::kError);
  ::testing::internal::CaptureStderr();
  // At level 3 these first two calls must write nothing, so two lines are expected from four
  // calls.
  log.debug("hidden %d", 1);
  log.info("hidden %d", 2);
  log.warn("careful %s", "here");
  log.error("broken %d", 42);
  // The store's own logger may report the missing key "Lines.cpp"; keep this logger's lines.
  EXPECT_EQ(linesOf(::testing::internal::GetCapturedStderr(), "[Lines.cpp]"),
            "WARNING [Lines.cpp] careful here\nERROR [Lines.cpp] broken 42\n");
}

TEST_F(LoggingTest, LongMessageIsCutNotDropped) {
  useDefaults(plistOfLogging(""));
  Kestrel::Logging log("code", "Long.cpp", Kestrel::Logging::kError);
  // Of the 5000 characters 3999 are kept, and the line still ends in a newline. The text goes in
  // through "%s", so the limit is on the formatted message.
  std::string const text(5000, 'x');
  ::testing::internal::CaptureStderr();
  log.error("%s", text.c_str());
  EXPECT_EQ(linesOf(::testing::internal::GetCapturedStderr(), "[Long.cpp]"),
            "ERROR [Long.cpp] " + std::string(3999, 'x') + "\n");
}

TEST_F(LoggingTest, ExceptionLineCarriesTypeAndText) {
  useDefaults(plistOfLogging(""));
  Kestrel::Logging log("code", "Except.cpp", Kestrel::Logging::kError);
  // The text is the message, the code in brackets, then the file's base name and line. Without a
  // file the place is left out, and the code prints as an unsigned number.
  Kestrel::osExcept failure("create target dictionary", 0, "/a/b/Prefs.cpp", 120);
  EXPECT_STREQ(failure.what(), "create target dictionary (0) Prefs.cpp:120");
  EXPECT_STREQ(Kestrel::osExcept("no file", 4294967295ul).what(), "no file (4294967295)");
  ASSERT_TRUE(log.errorEnabled());
  ::testing::internal::CaptureStderr();
  // The caller supplies the level word, and the exception's type name is put before its text.
  log.message("ERROR", failure);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ERROR [Except.cpp] Kestrel::osExcept:create target dictionary (0) Prefs.cpp:120\n");
}

TEST_F(LoggingTest, AssertionReportsBaseNameAndGoesOn) {
  useDefaults(plistOfLogging(""));
  ::testing::internal::CaptureStderr();
  KW_assert_failed("count > 0", "/home/build/Shared/WindowsCompat/Sound.cpp", 77);
  int reached = 0;
  // Fails because reached is still 0. The assignment after it shows that a failed assertion only
  // reports and lets the code run on.
  KW_assert(reached == 1);
  reached = 2;
  std::string const out = linesOf(::testing::internal::GetCapturedStderr(), "[assert]");
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "ERROR [assert] count > 0 (Sound.cpp:77)\n");
  // Checked up to the colon, because the line number moves whenever this source file is edited.
  EXPECT_NE(out.find("ERROR [assert] reached == 1 (LoggingTest.cpp:"), std::string::npos) << out;
}

TEST(SourceFileBaseName, TextAfterLastSlash) {
  EXPECT_STREQ(Kestrel::sourceFileBaseName("/a/b/c.cpp"), "c.cpp");
  EXPECT_STREQ(Kestrel::sourceFileBaseName("c.cpp"), "c.cpp");
  EXPECT_STREQ(Kestrel::sourceFileBaseName("dir/"), "");
  // Compiles only if the function can run at compile time.
  static_assert(Kestrel::sourceFileBaseName("x/y.h")[0] == 'y');
}

}  // namespace
