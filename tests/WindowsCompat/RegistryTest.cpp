// Tests of the registry and private-profile calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Elements/Prefs.h"
#include "WindowsCompat/PreferenceDomain.h"
#include "WindowsCompat/Registry.h"

namespace {

namespace fs = std::filesystem;
using namespace Windows;

// The registry lives in the application's preferences; this program keeps them in a folder
// of its own process, removed at the end.
class PrivatePreferences : public ::testing::Environment {
 public:
  // The process id in the path keeps test programs running at the same time apart; within one
  // process the path is the same on every call, so IniTest can build on it too.
  static fs::path folder() {
    return fs::temp_directory_path() / ("registry-test-" + std::to_string(getpid()));
  }
  // GoogleTest runs this once, before the first test, so no test body reaches the registry before
  // its storage has been moved to the private file.
  void SetUp() override {
    fs::create_directories(folder());
    Kestrel::PreferenceDomain::application().setFile((folder() / "preferences.plist").string());
  }
  // Runs after the last test. It also clears the folders that IniTest makes below this one and
  // leaves in place.
  void TearDown() override { fs::remove_all(folder()); }
};
::testing::Environment* const gPrivatePreferences =
    ::testing::AddGlobalTestEnvironment(new PrivatePreferences);

// A sub-key name no other test uses, so tests sharing one process stay apart.
std::string ownKeyName() {
  // Only the test's name goes in, not its suite's, so tests in different suites of this program
  // must not share a name.
  return std::string("Veltara2 ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

class RegistryTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the bodies can use mKey
  // unchecked.
  void SetUp() override {
    uint32_t disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, ownKeyName().c_str(), 0, nullptr, 0, 0, nullptr,
                              &mKey, &disposition),
              0);
  }
  // Closes the handle without deleting the key; what a test stored stays until the whole folder is
  // removed, which is why the key names must differ.
  void TearDown() override { RegCloseKey(mKey); }
  HKEY mKey = nullptr;
};

TEST(RegistryKeys, CreateDispositionsThenOpen) {
  std::string const name = ownKeyName();
  HKEY key = nullptr;
  // Must come before the create: it shows that the name is still unused, which the
  // REG_CREATED_NEW_KEY check below depends on. -2020 is the result these tests expect from every
  // refused registry call.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, name.c_str(), &key), -2020);
  EXPECT_EQ(key, nullptr);

  uint32_t disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, 0, nullptr, &key,
                            &disposition),
            0);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, 0, nullptr, &again,
                            &disposition),
            0);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_NE(again, key);  // every open or create is a handle of its own

  HKEY opened = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, 0, &opened), 0);
  // Deleting reports success, yet the key can still be opened afterwards. Three handles to it are
  // open at this point.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, name.c_str()), 0);
  HKEY afterDelete = nullptr;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, name.c_str(), &afterDelete), 0);
  // Four handles to one key each close with 0, so closing one must not invalidate the others.
  for (HKEY h : {key, again, opened, afterDelete}) EXPECT_EQ(RegCloseKey(h), 0);
}

TEST(RegistryKeys, RootsAndBadHandles) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyA(nullptr, "x", &key), -2020);
  // Valid root indexes run from 0 to 7, as the loop below shows; 8 and -1 lie just outside either
  // end.
  EXPECT_EQ(RegCreateKeyA(KESTREL_REGISTRY_ROOT(8), "x", &key), -2020);
  EXPECT_EQ(RegCreateKeyA(KESTREL_REGISTRY_ROOT(-1), "x", &key), -2020);
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, nullptr, &key), -2020);
  // Every root, the nameless one too, takes keys.
  for (int index = 0; index < 8; ++index) {
    ASSERT_EQ(RegCreateKeyA(KESTREL_REGISTRY_ROOT(index), ownKeyName().c_str(), &key), 0) << index;
    EXPECT_EQ(RegCloseKey(key), 0);
    EXPECT_EQ(RegCloseKey(KESTREL_REGISTRY_ROOT(index)), 0);  // a root stays usable
    // Opens through the root that was just closed, and finds the key although its own handle was
    // closed as well: keys outlive their handles.
    EXPECT_EQ(RegOpenKeyA(KESTREL_REGISTRY_ROOT(index), ownKeyName().c_str(), &key), 0) << index;
    RegCloseKey(key);
  }
}

TEST(RegistryKeys, ClosedHandlesAndTheirChildrenAreRefused) {
  HKEY parent = nullptr, child = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, ownKeyName().c_str(), &parent), 0);
  ASSERT_EQ(RegCreateKeyA(parent, "child", &child), 0);
  // Closing a parent also invalidates the handles opened through it. The child then refuses writes
  // and even its own close, so callers have to close children before parents.
  ASSERT_EQ(RegCloseKey(parent), 0);
  uint32_t const value = 1;
  EXPECT_EQ(RegSetValueExA(child, "v", 0, REG_DWORD, reinterpret_cast<uint8_t const*>(&value), 4),
            -2020);
  EXPECT_EQ(RegCloseKey(child), -2020);
  EXPECT_EQ(RegCloseKey(parent), -2020);
}

TEST_F(RegistryTest, ValuesReadBackAsTheirKind) {
  char const text[] = "Veltara";
  ASSERT_EQ(
      RegSetValueExA(mKey, "name", 0, REG_SZ, reinterpret_cast<uint8_t const*>(text), sizeof text),
      0);
  // The top bit is set, so a store that kept the number in too narrow a range would show up here.
  uint32_t const number = 0xDEADBEEF;
  ASSERT_EQ(RegSetValueExA(mKey, "number", 0, REG_DWORD, reinterpret_cast<uint8_t const*>(&number),
                           sizeof number),
            0);
  // Zeros at the start and the end make sure that the length comes from the given size and not
  // from a terminator.
  uint8_t const bytes[] = {0, 1, 2, 0xFF, 0};
  ASSERT_EQ(RegSetValueExA(mKey, "bytes", 0, REG_BINARY, bytes, sizeof bytes), 0);
  // The same bytes were just accepted as REG_BINARY, so it is the kind, 2, that is refused.
  EXPECT_EQ(RegSetValueExA(mKey, "bad", 0, 2, bytes, sizeof bytes), -2020);

  uint32_t type = 99;
  uint8_t buffer[32];
  uint32_t size = sizeof buffer;
  ASSERT_EQ(RegQueryValueExA(mKey, "name", nullptr, &type, buffer, &size), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "Veltara");
  EXPECT_EQ(size, 7u);   // without terminator
  EXPECT_EQ(type, 99u);  // the type is not written

  // The fill shows how much is written: a number takes exactly four bytes, so buffer[4] keeps
  // 0xAA. The size stays at 16 instead of becoming 4, so callers cannot learn a number's length
  // from it.
  std::memset(buffer, 0xAA, sizeof buffer);
  size = 16;
  ASSERT_EQ(RegQueryValueExA(mKey, "number", nullptr, nullptr, buffer, &size), 0);
  uint32_t read = 0;
  std::memcpy(&read, buffer, 4);
  EXPECT_EQ(read, number);
  EXPECT_EQ(buffer[4], 0xAA);
  EXPECT_EQ(size, 16u);

  // The size is both input and output, so it is set again before another query.
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueExA(mKey, "bytes", nullptr, nullptr, buffer, &size), 0);
  EXPECT_EQ(size, sizeof bytes);
  EXPECT_EQ(std::memcmp(buffer, bytes, sizeof bytes), 0);

  EXPECT_EQ(RegQueryValueExA(mKey, "missing", nullptr, nullptr, buffer, &size), -2020);
}

TEST_F(RegistryTest, SizesAndShortBuffers) {
  char const text[] = "abcdef";
  ASSERT_EQ(RegSetValueExA(mKey, "t", 0, REG_SZ, reinterpret_cast<uint8_t const*>(text), 7), 0);
  uint8_t const bytes[] = {1, 2, 3};
  ASSERT_EQ(RegSetValueExA(mKey, "b", 0, REG_BINARY, bytes, 3), 0);
  uint32_t const number = 5;
  ASSERT_EQ(RegSetValueExA(mKey, "n", 0, REG_DWORD, reinterpret_cast<uint8_t const*>(&number), 4),
            0);

  // size goes in and sizeAfter comes out. For text and bytes the stored length is reported even
  // when the call fails: "b" with room for 2 fails and reports 3. Text is counted without its
  // terminator, so "abcdef" reports 6 but needs a buffer of 7. For numbers the size is left as
  // given, 9 or 3.
  struct Case {
    char const* name;
    bool withData;
    uint32_t size;
    int32_t result;
    uint32_t sizeAfter;
    bool written;
  } const cases[] = {
      {"t", false, 0, 0, 6, false},     // size only
      {"t", true, 6, -2020, 6, false},  // no room for the terminator
      {"t", true, 7, 0, 6, true},
      {"b", false, 0, 0, 3, false},
      {"b", true, 2, -2020, 3, false},
      {"b", true, 3, 0, 3, true},
      {"n", false, 9, 0, 9, false},
      {"n", true, 3, -2020, 3, false},  // never past a buffer smaller than a number
  };
  for (auto const& c : cases) {
    uint8_t buffer[16];
    std::memset(buffer, 0xAA, sizeof buffer);
    uint32_t size = c.size;
    EXPECT_EQ(
        RegQueryValueExA(mKey, c.name, nullptr, nullptr, c.withData ? buffer : nullptr, &size),
        c.result)
        << c.name << " " << c.size;
    EXPECT_EQ(size, c.sizeAfter) << c.name << " " << c.size;
    // No stored value begins with 0xAA, so the first byte tells whether anything was written; a
    // refused read must leave it alone.
    EXPECT_EQ(buffer[0] != 0xAA, c.written) << c.name << " " << c.size;
  }
}

TEST_F(RegistryTest, TextIsBoundedByTheGivenSize) {
  char const text[] = "abcdef";
  // The size of 3 ends the text before its terminator; reading it back still gives a terminated
  // "abc".
  ASSERT_EQ(RegSetValueExA(mKey, "cut", 0, REG_SZ, reinterpret_cast<uint8_t const*>(text), 3), 0);
  char buffer[16];
  uint32_t size = sizeof buffer;
  ASSERT_EQ(
      RegQueryValueExA(mKey, "cut", nullptr, nullptr, reinterpret_cast<uint8_t*>(buffer), &size),
      0);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(RegistryTest, ValueOverASubKeyLeavesItsHandlesHarmless) {
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyA(mKey, "sub", &sub), 0);
  uint32_t const number = 3;
  // A number stored under the sub-key's name takes its place. The old handle then refuses writes
  // and the name no longer opens as a key, but unlike a child of a closed parent the handle still
  // closes with 0.
  ASSERT_EQ(RegSetValueExA(mKey, "sub", 0, REG_DWORD, reinterpret_cast<uint8_t const*>(&number), 4),
            0);
  EXPECT_EQ(RegSetValueExA(sub, "v", 0, REG_DWORD, reinterpret_cast<uint8_t const*>(&number), 4),
            -2020);
  HKEY reopened = nullptr;
  EXPECT_EQ(RegOpenKeyA(mKey, "sub", &reopened), -2020);
  EXPECT_EQ(RegCloseKey(sub), 0);
}

TEST_F(RegistryTest, ChangesReachDiskWhenAKeyIsClosed) {
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyA(mKey, "Settings\\Video", &sub), 0);  // one name, not a path
  uint32_t const width = 1024;
  ASSERT_EQ(RegSetValueExA(sub, "width", 0, REG_DWORD, reinterpret_cast<uint8_t const*>(&width), 4),
            0);
  std::string const file = Kestrel::PreferenceDomain::application().file();
  // Reads the file through a second domain, so it sees what is on disk and not what the
  // application's domain holds in memory. The path runs from "RegUser" through the test's key and
  // the sub-key to the value; -1 means not stored. The value node belongs to user, so the number
  // is taken out before user is freed.
  auto storedWidth = [&]() -> int64_t {
    Kestrel::PreferenceDomain disk(file);
    plist_t user = disk.copyValue("RegUser");
    plist_t value =
        user ? plist_access_path(user, 3, ownKeyName().c_str(), "Settings\\Video", "width")
             : nullptr;
    uint64_t number = 0;
    if (value) plist_get_uint_val(value, &number);
    int64_t const result = value ? static_cast<int64_t>(number) : -1;
    if (user) plist_free(user);
    return result;
  };
  // The write alone has not reached the file. Closing sub is enough to save it, even though mKey
  // is still open.
  EXPECT_EQ(storedWidth(), -1);
  ASSERT_EQ(RegCloseKey(sub), 0);
  EXPECT_EQ(storedWidth(), 1024);
}

// The INI functions read through the shared store; this one works on files of the test's own.
class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = PrivatePreferences::folder() /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(mFolder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the store below reads it. The depth is stored as text, which makes the integer call
    // parse it.
    std::ofstream((mFolder / "defaults.plist").string())
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>game.ini#Video</key><dict>"
           "<key>mode</key><string>windowed</string><key>depth</key><string>16</string>"
           "</dict></dict></plist>\n";
    mSavedFolder = fs::current_path();
    fs::current_path(mFolder);  // the shipped defaults are read from the working folder
    mUser = std::make_unique<Kestrel::PreferenceDomain>((mFolder / "user.plist").string());
    mStore = std::make_unique<Kestrel::Prefs>("defaults.plist", *mUser);
    mSavedPrefs = Kestrel::myPrefs;
    Kestrel::myPrefs = mStore.get();
  }
  // The global pointer is put back before the store it pointed to is destroyed, and the store goes
  // before the user domain it was built on.
  void TearDown() override {
    Kestrel::myPrefs = mSavedPrefs;
    fs::current_path(mSavedFolder);
    mStore.reset();
    mUser.reset();
  }

  fs::path mFolder;
  fs::path mSavedFolder;
  // Declared before mStore, so that automatic destruction also removes the store first.
  std::unique_ptr<Kestrel::PreferenceDomain> mUser;
  std::unique_ptr<Kestrel::Prefs> mStore;
  Kestrel::Prefs* mSavedPrefs = nullptr;
};

// Declared first: the reload happens once per process, at its first INI call.
TEST_F(IniTest, FirstCallReloadsTheDefaultsFromTheWorkingFolder) {
  // This store's defaults file does not exist, so "windowed" can only come from the reload.
  // Another INI call earlier in the process would use the reload up, so this test depends on
  // running in declaration order.
  Kestrel::Prefs elsewhere((mFolder / "missing.plist").string(), *mUser);
  ASSERT_EQ(elsewhere.defaultsProfile(), nullptr);
  Kestrel::myPrefs = &elsewhere;
  char buffer[32];
  EXPECT_EQ(GetPrivateProfileStringA("Video", "mode", "x", buffer, sizeof buffer, "game.ini"), 8u);
  EXPECT_STREQ(buffer, "windowed");
  // Has to happen before elsewhere goes out of scope, or the global would point to a destroyed
  // store.
  Kestrel::myPrefs = mStore.get();
}

TEST_F(IniTest, ReadsDefaultsUserValuesAndCallerDefaults) {
  char buffer[32];
  struct Case {
    char const* section;
    char const* key;
    char const* defaultText;
    uint32_t size;
    char const* text;
    uint32_t result;
  } const cases[] = {
      {"Video", "mode", "x", 32, "windowed", 8},
      {"Video", "mode", "x", 4, "win", 3},  // cut to the buffer
      {"Video", "missing", "fallback", 32, "fallback", 8},
      {"Video", "missing", nullptr, 32, "", 0},
      {"Sound", "mode", "none", 32, "none", 4},
  };
  for (auto const& c : cases) {
    // Keeps text left from the previous row from passing as this row's result.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA(c.section, c.key, c.defaultText, buffer, c.size,
                                       "C:\\Games\\game.ini"),
              c.result)
        << c.section << "/" << c.key;
    EXPECT_STREQ(buffer, c.text) << c.section << "/" << c.key;
  }
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, "mode", "x", buffer, 32, "game.ini"), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("Video", "depth", 7, "game.ini"), 16u);
  EXPECT_EQ(GetPrivateProfileIntA("Video", "missing", 7, "game.ini"), 7u);
  // "windowed" is not a number and gives 0; the caller's 7 is used only when the key is missing.
  EXPECT_EQ(GetPrivateProfileIntA("Video", "mode", 7, "game.ini"), 0u);
}

TEST_F(IniTest, SameBaseNameSharesSections) {
  // The folder is dropped with either kind of slash, but the extension counts: player.cfg below
  // does not see this value.
  ASSERT_EQ(WritePrivateProfileStringA("Player", "name", "Alice", "/one/folder/player.ini"), 1);
  char buffer[32];
  EXPECT_EQ(GetPrivateProfileStringA("Player", "name", "", buffer, sizeof buffer,
                                     "C:\\other\\player.ini"),
            5u);
  EXPECT_STREQ(buffer, "Alice");
  EXPECT_EQ(GetPrivateProfileStringA("Player", "name", "none", buffer, sizeof buffer, "player.cfg"),
            4u);
  // Stored as the store section "<base name>#<section>".
  std::string value;
  // get returns false here although it fills value with the stored text.
  EXPECT_FALSE(mStore->get("player.ini#Player", "name", value, "", false));
  EXPECT_EQ(value, "Alice");
  // A user's value takes precedence over the shipped default "windowed".
  ASSERT_EQ(WritePrivateProfileStringA("Video", "mode", "full", "game.ini"), 1);
  EXPECT_EQ(GetPrivateProfileStringA("Video", "mode", "", buffer, sizeof buffer, "game.ini"), 4u);
  EXPECT_STREQ(buffer, "full");
  EXPECT_EQ(WritePrivateProfileStringA("Video", nullptr, "x", "game.ini"), 0);
}

}  // namespace
