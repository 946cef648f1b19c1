// Tests of the settings store and the preference files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Elements/Prefs.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/MacRoman.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/PreferenceDomain.h"

namespace {

namespace fs = std::filesystem;

// The entries are chosen so that a read shows where its value came from and how it was parsed.
// Numbers are stored as strings, "mixed" starts with digits while "word" does not, and "long" has
// 16 characters so that a small buffer must cut it. The raw string opens directly before the XML
// declaration, which has to be the first thing in the file.
constexpr char kDefaults[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>dataDirs</key><array><string>saves</string></array>
  <key>Game</key>
  <dict>
    <key>name</key><string>shipped</string>
    <key>speed</key><string>3</string>
    <key>ratio</key><string>0.25</string>
    <key>only default</key><string>from file</string>
  </dict>
  <key>Numbers</key>
  <dict>
    <key>mixed</key><string>12abc</string>
    <key>word</key><string>abc12</string>
    <key>long</key><string>0123456789abcdef</string>
  </dict>
</dict>
</plist>
)";

// A store over files of the test's own: shipped defaults and a user file.
class PrefsTest : public ::testing::Test {
 protected:
  // Order matters here: the defaults file must be on disk before the store is built, and the
  // domain must exist because the store is given a reference to it. The "user" folder is not
  // created, so the first successful write has to create it.
  void SetUp() override {
    auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id together keep tests that run at the same time in separate processes
    // out of each other's folder.
    mFolder = fs::temp_directory_path() /
              ("prefs-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::create_directories(mFolder);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store reads it.
    std::ofstream(defaultsFile()) << kDefaults;
    mUser = std::make_unique<Kestrel::PreferenceDomain>(userFile());
    mStore = std::make_unique<Kestrel::Prefs>(defaultsFile(), *mUser);
  }
  void TearDown() override {
    // The store was built over the domain, so it goes first.
    mStore.reset();
    mUser.reset();
    fs::remove_all(mFolder);
  }
  std::string defaultsFile() const { return (mFolder / "defaults.plist").string(); }
  std::string userFile() const { return (mFolder / "user" / "preferences.plist").string(); }

  fs::path mFolder;
  std::unique_ptr<Kestrel::PreferenceDomain> mUser;
  std::unique_ptr<Kestrel::Prefs> mStore;
};

// What one text read left behind. The length is the in/out argument after the call, and the result
// is false for a value from the user's file, true for one from the defaults file or the caller.
struct TextRead {
  std::string text;
  uint32_t length;
  bool result;
};

// Reads through the char buffer overload. The buffer is filled with '#' first, so a read that
// writes nothing shows as 63 of them. The size told to the store may be smaller than the real
// buffer, to test cutting, but must not exceed 64.
TextRead readText(Kestrel::Prefs& store, char const* section, char const* key,
                  char const* defaultText, bool useDefaults, uint32_t size = 64) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  // Ends the filler, so that building the returned string stops inside the buffer even if the
  // store wrote nothing.
  buffer[sizeof buffer - 1] = '\0';
  uint32_t length = size;
  bool const result = store.get(section, key, buffer, length, defaultText, useDefaults);
  return {buffer, length, result};
}

TEST_F(PrefsTest, TextReadsFromUserDefaultsOrCaller) {
  ASSERT_TRUE(mStore->set("Game", "name", "mine"));
  ASSERT_TRUE(mStore->set("Game", "empty", ""));
  ASSERT_TRUE(mStore->set("Game", "speed", ""));  // empty user text still wins
  // The order of sources is user, then defaults if allowed, then caller. For example "only
  // default" gives "from file" with length 9, but with defaults switched off it gives "dflt" with
  // length 4. The result is true in both cases, so it means "not the user's own value", not
  // "found".
  struct Case {
    char const* section;
    char const* key;
    char const* defaultText;
    bool useDefaults;
    char const* text;
    uint32_t length;
    bool result;
  } const cases[] = {
      {"Game", "name", "dflt", true, "mine", 4, false},
      {"Game", "speed", "dflt", true, "", 0, false},
      {"Game", "empty", nullptr, false, "", 0, false},
      {"Game", "only default", "dflt", true, "from file", 9, true},
      {"Game", "only default", "dflt", false, "dflt", 4, true},
      {"Game", "nowhere", "fallback", true, "fallback", 8, true},
      {"No such section", "name", "x", true, "x", 1, true},
      {"Numbers", "mixed", nullptr, true, "12abc", 5, true},
  };
  for (auto const& c : cases) {
    TextRead const read = readText(*mStore, c.section, c.key, c.defaultText, c.useDefaults);
    EXPECT_EQ(read.text, c.text) << c.section << "/" << c.key;
    EXPECT_EQ(read.length, c.length) << c.section << "/" << c.key;
    EXPECT_EQ(read.result, c.result) << c.section << "/" << c.key;
  }
}

TEST_F(PrefsTest, NullDefaultLeavesBufferAndLengthAlone) {
  // 17 is an arbitrary size that must come back unchanged; a length of 0 would mean the store had
  // reported an empty text.
  TextRead const read = readText(*mStore, "Game", "nowhere", nullptr, true, 17);
  EXPECT_EQ(read.text, std::string(63, '#'));
  EXPECT_EQ(read.length, 17u);
  EXPECT_TRUE(read.result);
}

TEST_F(PrefsTest, LongValueIsCutToTheBufferButReportsItsLength) {
  // A size of 5 leaves room for four characters and the terminator, hence "0123", while the length
  // reports all 16. A caller can compare the two to notice the cut.
  TextRead const read = readText(*mStore, "Numbers", "long", nullptr, true, 5);
  EXPECT_EQ(std::string(read.text.c_str()), "0123");
  EXPECT_EQ(read.length, 16u);
  // The caller's own default is cut by the same rule: size 3 keeps "ab" of eight characters.
  TextRead const fallback = readText(*mStore, "Numbers", "none", "abcdefgh", true, 3);
  EXPECT_EQ(std::string(fallback.text.c_str()), "ab");
  EXPECT_EQ(fallback.length, 8u);
}

TEST_F(PrefsTest, TypedReads) {
  int number = -1;
  EXPECT_TRUE(mStore->get("Game", "speed", number, 9, true));
  EXPECT_EQ(number, 3);
  // With defaults switched off the shipped 3 is passed over and the caller's 9 is returned.
  EXPECT_TRUE(mStore->get("Game", "speed", number, 9, false));
  EXPECT_EQ(number, 9);
  // Parsing takes the leading digits and ignores the rest, so "12abc" gives 12. Text with no
  // leading number, such as "abc12", gives 0 and not the caller's 9, because the key was found.
  EXPECT_TRUE(mStore->get("Numbers", "mixed", number, 9, true));
  EXPECT_EQ(number, 12);
  EXPECT_TRUE(mStore->get("Numbers", "word", number, 9, true));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(mStore->get("Numbers", "nowhere", number, -42, true));
  EXPECT_EQ(number, -42);
  ASSERT_TRUE(mStore->set("Numbers", "mine", "17"));
  // The first false in this test: 17 comes from the user's file, the numbers before it from the
  // defaults file or the caller.
  EXPECT_FALSE(mStore->get("Numbers", "mine", number, 0, true));
  EXPECT_EQ(number, 17);

  float ratio = 0;
  EXPECT_TRUE(mStore->get("Game", "ratio", ratio, 1.5f, true));
  EXPECT_FLOAT_EQ(ratio, 0.25f);
  EXPECT_TRUE(mStore->get("Game", "nowhere", ratio, 1.5f, true));
  EXPECT_FLOAT_EQ(ratio, 1.5f);

  std::string text;
  EXPECT_TRUE(mStore->get("Game", "only default", text, "d", true));
  EXPECT_EQ(text, "from file");
  EXPECT_TRUE(mStore->get("Game", "nowhere", text, "d", true));
  EXPECT_EQ(text, "d");
}

// A number that does not fit the type is refused like a value found nowhere: the caller's
// default, never a wrapped or infinite value.
TEST_F(PrefsTest, NumbersOutOfRangeGiveTheDefault) {
  // Both ends of the int range are accepted, and one step beyond either end gives the default 9.
  // The smallest int is written as a subtraction because 2147483648 by itself does not fit an int.
  // Unparsable and empty texts still give 0, which keeps them distinct from a refused number.
  struct IntCase {
    char const* text;
    int value;
  } const ints[] = {
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 9},
      {"-2147483649", 9},
      {"99999999999999999999", 9},
      {"-99999999999", 9},
      {"12abc", 12},
      {"abc12", 0},
      {"", 0},
  };
  for (auto const& c : ints) {
    ASSERT_TRUE(mStore->set("Numbers", "n", c.text));
    // No case expects -1, so a read that leaves the variable alone fails the comparison.
    int number = -1;
    mStore->get("Numbers", "n", number, 9, true);
    EXPECT_EQ(number, c.value) << c.text;
  }
  // 3e38 lies just under the largest float. -1e39 would fit a double but not a float, and 1e999
  // fits neither. "nan" and "inf" are refused as well, though the C library's number parsers
  // accept them, and "x" parses as 0.
  struct FloatCase {
    char const* text;
    float value;
  } const floats[] = {
      {"0.25", 0.25f}, {"3e38", 3e38f}, {"1e999", 1.5f}, {"-1e39", 1.5f},
      {"nan", 1.5f},   {"inf", 1.5f},   {"x", 0.0f},
  };
  for (auto const& c : floats) {
    ASSERT_TRUE(mStore->set("Numbers", "f", c.text));
    float number = -1;
    mStore->get("Numbers", "f", number, 1.5f, true);
    EXPECT_FLOAT_EQ(number, c.value) << c.text;
  }
}

TEST_F(PrefsTest, WritingOneKeyKeepsTheOthersComingFromDefaults) {
  ASSERT_TRUE(mStore->set("Game", "speed", "5"));
  EXPECT_EQ(readText(*mStore, "Game", "speed", nullptr, true).text, "5");
  TextRead const other = readText(*mStore, "Game", "name", nullptr, true);
  EXPECT_EQ(other.text, "shipped");
  EXPECT_TRUE(other.result);

  // The user's file holds a section with that one key; the defaults file is untouched.
  Kestrel::PreferenceDomain reread(userFile());
  // The copy belongs to the caller and is freed below. A size of 1 shows that writing "speed" did
  // not copy the section's shipped keys into the user's file, where they would hide later changes
  // to the defaults.
  plist_t section = reread.copyValue("Game");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(plist_dict_get_size(section), 1u);
  plist_free(section);
  std::stringstream shipped;
  shipped << std::ifstream(defaultsFile()).rdbuf();
  // Compared byte for byte, so even a rewrite with the same values but another layout would fail.
  EXPECT_EQ(shipped.str(), kDefaults);
}

TEST_F(PrefsTest, UserValuesSurviveANewStore) {
  ASSERT_TRUE(mStore->set("Game", "name", "kept"));
  // The first store and domain are still alive here, so the value must already have reached the
  // disk during set(), not on destruction.
  Kestrel::PreferenceDomain again(userFile());
  Kestrel::Prefs store(defaultsFile(), again);
  TextRead const read = readText(store, "Game", "name", nullptr, true);
  EXPECT_EQ(read.text, "kept");
  // False tells that "kept" was found as the user's value and not as a default.
  EXPECT_FALSE(read.result);
}

TEST_F(PrefsTest, EightBitTextRoundTripsAsMacRoman) {
  std::string const eightBit = "Caf\x8e \xa5 \xdb";  // é, bullet, euro in Mac Roman
  // The key holds an eight-bit character too, so keys and values must be converted in both
  // directions.
  ASSERT_TRUE(mStore->set("Texts", "k\x8e", eightBit.c_str()));
  EXPECT_EQ(readText(*mStore, "Texts", "k\x8e", nullptr, true).text, eightBit);
  std::stringstream file;
  file << std::ifstream(userFile()).rdbuf();
  // The file itself holds UTF-8: byte 8E became C3 A9, A5 became E2 80 A2 and DB became E2 82 AC.
  EXPECT_NE(file.str().find("Caf\xc3\xa9 \xe2\x80\xa2 \xe2\x82\xac"), std::string::npos);
  // The literal is split because a hex escape swallows all hex digits that follow, and 'b' is one.
  // Both the three-byte character and the stray FF are dropped without a substitute.
  EXPECT_EQ(Kestrel::utf8ToMacRoman("a\xe4\xb8\xad"
                                    "b\xff"),
            "ab");  // no Mac Roman form
}

TEST_F(PrefsTest, MissingOrBrokenDefaultsFileLeavesNoDefaults) {
  // An empty file, text that does not parse, and a property list whose root is an array instead of
  // a dictionary: each must leave a null profile, and reads must then go on to the caller's
  // default.
  for (char const* contents : {"", "not a property list", "<plist><array/></plist>"}) {
    std::ofstream(defaultsFile()) << contents;
    // The name is the same on each pass, so the store has to load the file again even when its
    // name has not changed.
    mStore->setDefaultsFilename(defaultsFile().c_str());
    EXPECT_EQ(mStore->defaultsProfile(), nullptr) << contents;
    EXPECT_EQ(readText(*mStore, "Game", "name", "caller", true).text, "caller") << contents;
  }
  mStore->setDefaultsFilename((mFolder / "missing.plist").c_str());
  EXPECT_EQ(readText(*mStore, "Game", "name", "caller", true).text, "caller");
}

TEST_F(PrefsTest, WriteFailsWhenTheUserFileCannotBeWritten) {
  // A folder where the file's folder should be.
  fs::path const blocked = mFolder / "blocked";
  // A regular file in the folder's place stops the write for root as well, which removing write
  // permission would not.
  std::ofstream(blocked.string()) << "file";
  Kestrel::PreferenceDomain domain((blocked / "preferences.plist").string());
  Kestrel::Prefs store(defaultsFile(), domain);
  EXPECT_FALSE(store.set("Game", "name", "x"));
}

TEST(ShippedDefaults, LieBesideTheProgram) {
  Kestrel::Prefs store;
  ASSERT_NE(store.defaultsProfile(), nullptr);
  plist_t dirs = plist_dict_get_item(store.defaultsProfile(), "dataDirs");
  ASSERT_NE(dirs, nullptr);
  EXPECT_EQ(plist_get_node_type(dirs), PLIST_ARRAY);
  // The variable and the caller's default are both -1, so a 0 can come only from a stored value.
  int level = -1;
  store.get("CardSettings#mesa", "GL_ARB_texture_rectangle", level, -1, true);
  EXPECT_EQ(level, 0);
}

// The shipped file leaves every logger at its built-in level, and a user's "default" reaches
// every logger, the assertion and card-settings loggers included.
TEST_F(PrefsTest, ShippedLoggingLevelsAreTheBuiltInOnesAndFollowTheUsersDefault) {
  Kestrel::Prefs shipped(std::string(Kestrel::resourcesPath()) + "defaults.plist", *mUser);
  ASSERT_NE(shipped.defaultsProfile(), nullptr);
  // The loggers are constructed without a store, so the one under test is put into the global for
  // the time of the checks.
  Kestrel::Prefs* const saved = Kestrel::myPrefs;
  Kestrel::myPrefs = &shipped;
  struct Case {
    char const* name;
    char const* category;
    Kestrel::Logging::Level builtIn;
  } const cases[] = {{"Kestrel.platform.assert", nullptr, Kestrel::Logging::kError},
                     {"CardSettings", "info", Kestrel::Logging::kInfo},
                     {"code", "Prefs.cpp", Kestrel::Logging::kError}};
  for (auto const& c : cases) {
    Kestrel::Logging log(c.name, c.category, c.builtIn);
    // With the shipped file in place, info output is on just for the logger whose built-in level
    // is info, while errors are on for all three.
    EXPECT_EQ(log.infoEnabled(), c.builtIn == Kestrel::Logging::kInfo) << c.name;
    EXPECT_TRUE(log.errorEnabled()) << c.name;
  }
  ASSERT_TRUE(shipped.set("logging", "default", "1"));
  for (auto const& c : cases) {
    // New loggers are built after the write, so this checks the level a logger takes when it is
    // constructed.
    Kestrel::Logging log(c.name, c.category, c.builtIn);
    EXPECT_TRUE(log.debugEnabled()) << c.name;
  }
  Kestrel::myPrefs = saved;
}

}  // namespace
