// Tests of the path functions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "WindowsCompat/Paths.h"

namespace fs = std::filesystem;

namespace {

// Runs each test inside a fresh folder of its own.
class PathsTest : public ::testing::Test {
 protected:
  // The working folder belongs to the whole process, so the previous one is remembered for
  // TearDown.
  void SetUp() override {
    _previous = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _folder = fs::temp_directory_path() /
              (std::string("veltara-paths-") + info->name() + "-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    fs::current_path(_folder);
  }
  void TearDown() override {
    // Leaves the folder before deleting it; otherwise the next test would start in a working
    // folder that no longer exists.
    fs::current_path(_previous);
    fs::remove_all(_folder);
  }
  // Creates or overwrites a one-byte file along with its folders. A bare name has an empty parent
  // path, which can't be created, so "." takes its place.
  static void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path().empty() ? "."
                                                                : fs::path(path).parent_path());
    std::ofstream(path) << "x";
  }
  fs::path _folder, _previous;
};

// Collects the names in the order the search reports them. No match and a missing folder both give
// an empty list.
std::vector<std::string> Search(const char* pattern) {
  std::vector<std::string> names;
  Windows::WIN32_FIND_DATAA data;
  Windows::HANDLE search = Windows::FindFirstFileA(pattern, &data);
  if (search == Windows::INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled in the first match, so data is read before the next one is
  // asked for.
  do names.emplace_back(data.cFileName);
  while (Windows::FindNextFileA(search, &data));
  EXPECT_TRUE(Windows::FindClose(search));
  return names;
}

}  // namespace

TEST(FullPathName, BareNameGetsDotBackslashAndTheFilePart) {
  char buffer[64];
  char* filePart = nullptr;
  // The result counts characters without the terminator: 2 for ".\" and 8 for the name.
  EXPECT_EQ(Windows::GetFullPathNameA("abcdefgh", sizeof buffer, buffer, &filePart), 10u);
  EXPECT_STREQ(buffer, ".\\abcdefgh");
  EXPECT_EQ(filePart, buffer + 2);

  char exact[10];
  // Set to something other than null, so the check below proves that the call itself writes null
  // when the text is cut.
  filePart = exact;
  // Ten characters and a terminator need 11 bytes. In a buffer of 10 the result is still 10, so a
  // result equal to the buffer size means the text was cut.
  EXPECT_EQ(Windows::GetFullPathNameA("abcdefgh", sizeof exact, exact, &filePart), 10u);
  EXPECT_EQ(filePart, nullptr);
  EXPECT_STREQ(exact, ".\\abcdefg") << "cut, but terminated";
}

TEST(FullPathName, SeparatorsBecomeBackslashes) {
  struct Case {
    const char* name;
    const char* full;
    const char* part;
  };
  for (const Case& c : {Case{"gfx/interface/x.bmp", "gfx\\interface\\x.bmp", "x.bmp"},
                        Case{"map\\id.tbl", "map\\id.tbl", "id.tbl"}, Case{".", ".\\", ""},
                        Case{"..", "..\\", ""}}) {
    char buffer[64];
    char* part = nullptr;
    EXPECT_EQ(Windows::GetFullPathNameA(c.name, sizeof buffer, buffer, &part), std::strlen(c.full));
    EXPECT_STREQ(buffer, c.full);
    // A name that ends in a separator has an empty file part, not a null one.
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(part, c.part);
  }
}

// Game text is Windows-1252, with one byte per character: 0xe9 becomes the two bytes c3 a9 on
// disk, and 0x80, the euro sign, becomes three.
TEST(PathText, WindowsLatinTextBecomesUtf8AndBack) {
  struct Case {
    const char* game;
    const char* disk;
  };
  for (const Case& c : {Case{"caf\xe9.txt", "caf\xc3\xa9.txt"},
                        Case{"\x80uro",
                             "\xe2\x82\xac"
                             "uro"},
                        Case{"plain/name", "plain/name"}}) {
    EXPECT_STREQ(Windows::GetFileSystemSuitablePath(c.game), c.disk);
    EXPECT_STREQ(Windows::GetGameSuitablePath(c.disk), c.game);
  }
  // No character behind 0x81; no Windows-1252 form of U+4E00; a broken sequence.
  const char* undefined = "bad\x81";
  // Compares pointers, not text: what can't be converted comes back as the very argument that was
  // passed.
  EXPECT_EQ(Windows::GetFileSystemSuitablePath(undefined), undefined);
  for (const char* disk : {"\xe4\xb8\x80", "x\xc3"})
    EXPECT_EQ(Windows::GetGameSuitablePath(disk), disk);
  const std::string tooLong(2000, 'a');
  // A path of 2000 characters is over the limit and also comes back as the same pointer.
  EXPECT_EQ(Windows::GetFileSystemSuitablePath(tooLong.c_str()), tooLong.c_str());
}

TEST(PathText, SmallConversions) {
  // An array rather than a pointer to a literal, because the conversion writes into it.
  char path[] = "gfx\\interface\\pics\\x.bmp";
  Windows::ConvertBackslashToSlash(path);
  EXPECT_STREQ(path, "gfx/interface/pics/x.bmp");
  EXPECT_STREQ(Kestrel::macToWinPath(path), "gfx\\interface\\pics\\x.bmp");
  Windows::ConvertBackslashToSlash(nullptr);
  // With both separators present the part starts after the backslash and keeps the slash. A name
  // without a separator gives null, not the name itself.
  EXPECT_STREQ(Kestrel::getFilenamePartFromWinPath("a\\b/c.txt"), "b/c.txt");
  EXPECT_STREQ(Kestrel::getFilenamePartFromWinPath("a/c.txt"), "c.txt");
  EXPECT_EQ(Kestrel::getFilenamePartFromWinPath("c.txt"), nullptr);
}

TEST_F(PathsTest, NamesAreFoundWhateverTheirCase) {
  Touch("GFX/Interface/Minimap.BMP");
  Touch("map/adjacent.tbl");
  struct Case {
    const char* game;
    const char* disk;
  };
  // Each part takes the spelling found on disk, and parts that don't exist stay as asked:
  // "new/File.bmp" keeps its case below the corrected "GFX/Interface". A leading "./" is kept.
  for (const Case& c : {Case{"gfx/interface/minimap.bmp", "GFX/Interface/Minimap.BMP"},
                        Case{"GFX/INTERFACE/MINIMAP.bmp", "GFX/Interface/Minimap.BMP"},
                        Case{"./Map/Adjacent.TBL", "./map/adjacent.tbl"},
                        Case{"gfx/interface/new/File.bmp", "GFX/Interface/new/File.bmp"},
                        Case{"Map/new.tbl", "map/new.tbl"},
                        // A name ending in spaces names the file without them.
                        Case{"gfx/interface/minimap.bmp ", "GFX/Interface/Minimap.BMP"},
                        Case{"map /adjacent.tbl  ", "map/adjacent.tbl"}}) {
    EXPECT_STREQ(Windows::GetFileSystemSuitablePath(c.game), c.disk) << c.game;
  }
  const std::string absolute = (_folder / "gfx/interface/minimap.bmp").string();
  EXPECT_EQ(std::string(Windows::GetFileSystemSuitablePath(absolute.c_str())),
            (_folder / "GFX/Interface/Minimap.BMP").string());
}

TEST_F(PathsTest, InAFolderThereAsWrittenOnlyTheLastNameIsLookedFor) {
  Touch("pics/Lower.bmp");
  Touch("pics/file");
  struct Case {
    const char* game;
    const char* disk;
  };
  // Doubled slashes and dot parts come back unchanged; only the last name takes its spelling from
  // the disk.
  for (const Case& c :
       {Case{"pics/LOWER.bmp", "pics/Lower.bmp"}, Case{"pics/none.bmp", "pics/none.bmp"},
        Case{"pics//lower.BMP", "pics//Lower.bmp"}, Case{"pics/./LOWER.bmp", "pics/./Lower.bmp"},
        Case{"pics/../pics/lower.bmp", "pics/../pics/Lower.bmp"},
        // A file where a folder is asked for: the rest stays as written.
        Case{"pics/file/x.bmp", "pics/file/x.bmp"}, Case{"PICS/file/x.bmp", "pics/file/x.bmp"}}) {
    EXPECT_STREQ(Windows::GetFileSystemSuitablePath(c.game), c.disk) << c.game;
  }
}

// Folder listings are kept between lookups: what the game writes or renames afterwards is still
// found, even where the folder's change time does not move (a coarse clock, a copied folder).
TEST_F(PathsTest, NamesWrittenOrRenamedAfterALookupAreFound) {
  Touch("Pics/Old.bmp");
  EXPECT_STREQ(Windows::GetFileSystemSuitablePath("pics/old.BMP"), "Pics/Old.bmp");
  struct stat before;
  ASSERT_EQ(::stat("Pics", &before), 0);
  // Puts back the folder's saved access and modification times, so a kept listing can't be
  // recognised as out of date by the folder's time.
  const auto keepTime = [&] {
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, "Pics", times, 0), 0);
  };
  Touch("Pics/New.bmp");
  keepTime();
  EXPECT_STREQ(Windows::GetFileSystemSuitablePath("pics/NEW.bmp"), "Pics/New.bmp");
  // Changes nothing but case. A listing from before the rename would answer "Old.bmp", which no
  // longer exists.
  fs::rename("Pics/Old.bmp", "Pics/OLD.bmp");
  keepTime();
  EXPECT_STREQ(Windows::GetFileSystemSuitablePath("pics/old.bmp"), "Pics/OLD.bmp");
  fs::remove("Pics/OLD.bmp");
  // With the file gone, the folder is still corrected to "Pics" while the name stays as asked.
  EXPECT_STREQ(Windows::GetFileSystemSuitablePath("pics/old.bmp"), "Pics/old.bmp");
  // Two folders of one name under two working folders are two listings.
  fs::create_directories("other/Pics");
  Touch("other/Pics/Only.bmp");
  // The same relative name now means other/Pics. "New.bmp" exists just in the first Pics, so
  // "new.bmp" must come back uncorrected.
  ASSERT_EQ(::chdir("other"), 0);
  EXPECT_STREQ(Windows::GetFileSystemSuitablePath("pics/only.bmp"), "Pics/Only.bmp");
  EXPECT_STREQ(Windows::GetFileSystemSuitablePath("pics/new.bmp"), "Pics/new.bmp");
}

TEST_F(PathsTest, SearchesListSortedMatchesWithoutCase) {
  for (const char* name : {"b.txt", "A.TXT", "c.bmp", ".txt", ".hidden", "ab", "abc.txt"})
    Touch(name);
  fs::create_directories("sub");
  // Order ignores case, so "A.TXT" comes before "ab". The names ".txt" and ".hidden" are left out
  // although "." itself is listed, and "*.*" also matches names without a dot.
  const std::vector<std::string> all{".", "A.TXT", "ab", "abc.txt", "b.txt", "c.bmp", "sub"};
  EXPECT_EQ(Search("*.*"), all);
  EXPECT_EQ(Search("*"), all);
  EXPECT_EQ(Search(".\\*.txt"), (std::vector<std::string>{"A.TXT", "abc.txt", "b.txt"}));
  EXPECT_EQ(Search("ab"), (std::vector<std::string>{"ab", "abc.txt"})) << "no wildcard: a prefix";
  Touch("Scenarios/Save Games/one.vxg");
  // The folders in the pattern are found without regard to case, and the results are bare names
  // without them.
  EXPECT_EQ(Search("scenarios\\save games\\*.VXG"), (std::vector<std::string>{"one.vxg"}));
  EXPECT_EQ(Search("sub\\*.txt"), std::vector<std::string>{});
}

// Patterns are game text (Windows-1252) while names on disk are UTF-8.
TEST_F(PathsTest, SearchPatternsWithAccentedLettersFindTheirNames) {
  for (const char* name : {"caf\xc3\xa9.txt", "cafe.txt", "r\xc3\xa9sum\xc3\xa9.vxg"}) Touch(name);
  // The name comes back as game text, with one byte for the accented letter. "cafe.txt" must not
  // match.
  EXPECT_EQ(Search("caf\xe9*"), std::vector<std::string>{"caf\xe9.txt"});
  EXPECT_EQ(Search("*\xe9.vxg"), std::vector<std::string>{"r\xe9sum\xe9.vxg"});
  EXPECT_EQ(Search(".\\caf\xe9.txt"), std::vector<std::string>{"caf\xe9.txt"});
}

TEST_F(PathsTest, SearchReportsFoldersAndTimes) {
  Touch("data/file.txt");
  fs::create_directories("data/folder");
  struct stat info;
  ASSERT_EQ(stat("data/file.txt", &info), 0);
  Windows::WIN32_FIND_DATAA data;
  Windows::HANDLE search = Windows::FindFirstFileA("data\\f*", &data);
  ASSERT_NE(search, Windows::INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "file.txt");
  // A plain file has no attribute bits at all, so folders are told apart by the directory bit.
  EXPECT_EQ(data.dwFileAttributes, 0u);
  // The low word holds Unix seconds, not the 100-nanosecond units of a Windows FILETIME. The
  // creation time is taken from st_ctime, which on Linux is the time of the last status change.
  EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, static_cast<Windows::DWORD>(info.st_mtime));
  EXPECT_EQ(data.ftCreationTime.dwLowDateTime, static_cast<Windows::DWORD>(info.st_ctime));
  // The size stays 0 although the file holds one byte, so callers can't learn a file's length from
  // a search.
  EXPECT_EQ(data.nFileSizeLow, 0u);
  ASSERT_TRUE(Windows::FindNextFileA(search, &data));
  EXPECT_STREQ(data.cFileName, "folder");
  EXPECT_EQ(data.dwFileAttributes, Windows::FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(Windows::FindNextFileA(search, &data));
  EXPECT_TRUE(Windows::FindClose(search));
}

TEST_F(PathsTest, SearchFailures) {
  Windows::WIN32_FIND_DATAA data;
  // A missing folder and a pattern without matches give the same handle value, which FindClose
  // then refuses just as it refuses null.
  EXPECT_EQ(Windows::FindFirstFileA("missing\\*.*", &data), Windows::INVALID_HANDLE_VALUE);
  EXPECT_EQ(Windows::FindFirstFileA("nothing*", &data), Windows::INVALID_HANDLE_VALUE);
  EXPECT_FALSE(Windows::FindNextFileA(nullptr, &data));
  EXPECT_FALSE(Windows::FindClose(nullptr));
  EXPECT_FALSE(Windows::FindClose(Windows::INVALID_HANDLE_VALUE));
}

TEST_F(PathsTest, FileCallsTakeGamePaths) {
  ASSERT_EQ(Windows::mkdir("Saves"), 0);
  ASSERT_EQ(Windows::_mkdir("saves\\Sub"), 0) << "the existing folder is found without case";
  EXPECT_TRUE(fs::is_directory("Saves/Sub"));
  // The call takes no mode, so the test makes sure that the owner can read, write and enter the
  // new folder.
  EXPECT_EQ(fs::status("Saves/Sub").permissions() & fs::perms::owner_all, fs::perms::owner_all);
  // Existing folders are matched to "Saves/Sub", while the new file keeps the spelling it was
  // asked for.
  const int fd = Windows::_open("SAVES\\sub\\game.vxg", O_CREAT | O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "abc", 3), 3);
  close(fd);
  EXPECT_TRUE(fs::exists("Saves/Sub/game.vxg"));
  EXPECT_EQ(Windows::_access("saves\\sub\\GAME.vxg", F_OK), 0);
  EXPECT_NE(Windows::_access("saves\\sub\\other.vxg", F_OK), 0);
}

TEST_F(PathsTest, CreatePathMakesEveryMissingFolder) {
  const std::string deep = (_folder / "a/b/c").string();
  EXPECT_TRUE(Kestrel::CreatePathIfNeeded(deep.c_str()));
  EXPECT_TRUE(fs::is_directory(deep));
  // A folder that is already there counts as success.
  EXPECT_TRUE(Kestrel::CreatePathIfNeeded(deep.c_str()));
  Touch("file");
  // "file" is a regular file, so no folder can be made below it.
  EXPECT_FALSE(Kestrel::CreatePathIfNeeded((_folder / "file/below").string().c_str()));
}

TEST_F(PathsTest, UserFoldersLiveUnderTheXdgFolders) {
  // Neither "above" nor the folder below it exists yet, so missing parents have to be made too;
  // the space in the name must survive.
  const std::string data = (_folder / "above/xdg data").string();
  const std::string cache = (_folder / "xdg cache").string();
  // The runner's own folders come back when the test ends.
  struct SavedVariable {
    const char* name;
    std::string value;
    // Tells a variable that was unset from one that was set to an empty string, so each is
    // restored as it was.
    bool set;
    explicit SavedVariable(const char* n) : name(n), set(std::getenv(n) != nullptr) {
      // Copied, because a later setenv may invalidate the pointer that getenv returned.
      if (set) value = std::getenv(n);
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~SavedVariable() {
      if (set)
        setenv(name, value.c_str(), 1);
      else
        unsetenv(name);
    }
  } savedData("XDG_DATA_HOME"), savedCache("XDG_CACHE_HOME");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  EXPECT_EQ(std::string(Kestrel::userDataPath()), data + "/Veltara2/");
  EXPECT_EQ(std::string(Kestrel::cacheDataPath()), cache + "/Veltara2/");
  for (const std::string& folder : {data, cache}) {
    EXPECT_TRUE(fs::is_directory(folder + "/Veltara2"));
    // Made here, so private to the user.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    // Compares all permission bits, so access for the group or others would fail the test.
    EXPECT_EQ(fs::status(folder + "/Veltara2").permissions() & fs::perms::all,
              fs::perms::owner_all);
  }
  // The settings folder was fixed when the preferences were first opened: the test runner's.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Stops here when the variable is unset, since building a std::string from null is undefined.
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(std::string(Kestrel::userConfigPath()), std::string(config) + "/Veltara2/");
  EXPECT_TRUE(fs::is_directory(std::string(config) + "/Veltara2"));
}

TEST_F(PathsTest, ProgramFolderEndsWithASlashAndHoldsTheProgram) {
  const std::string folder = Kestrel::bundlePath();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // Holds as long as the test program keeps this file name.
  EXPECT_TRUE(fs::exists(folder + "test_WindowsCompat"));
  EXPECT_STREQ(Kestrel::resourcesPath(), Kestrel::bundlePath());
}

TEST_F(PathsTest, WebAddressesGoToTheDesktopOpener) {
  // A stand-in opener on the PATH records what it was given.
  const std::string log = (_folder / "opened.txt").string();
  {
    std::ofstream script("xdg-open");
    // Appends one line per call, so the log shows both the addresses and their order.
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\n";
  }
  fs::permissions("xdg-open", fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  // Replaces the whole PATH, so that no real opener can be found. The script manages with the
  // shell's built-in printf.
  setenv("PATH", _folder.c_str(), 1);
  EXPECT_TRUE(Kestrel::OpenURLInBrowser("www.example.org/x?a=1&b=2"));
  EXPECT_TRUE(Kestrel::OpenURLInBrowser("https://example.org"));
  // The result is null for both verbs, so the log is what shows that "print" was ignored.
  EXPECT_EQ(Windows::ShellExecuteA(nullptr, "print", "www.printed.org", nullptr, nullptr, 1),
            nullptr);
  EXPECT_EQ(Windows::ShellExecuteA(nullptr, "open", "www.opened.org", nullptr, nullptr, 1),
            nullptr);
  // Names a folder that doesn't exist, so there is no opener to start and the call must report
  // failure.
  setenv("PATH", (_folder / "none").c_str(), 1);
  EXPECT_FALSE(Kestrel::OpenURLInBrowser("https://example.org"));
  setenv("PATH", saved.c_str(), 1);
  std::ifstream in(log);
  std::string first, second, third, fourth;
  std::getline(in, first);
  std::getline(in, second);
  std::getline(in, third);
  EXPECT_EQ(first, "http://www.example.org/x?a=1&b=2");
  EXPECT_EQ(second, "https://example.org");
  EXPECT_EQ(third, "http://www.opened.org") << "only the verb \"open\" reaches the browser";
  // A fourth line would mean that the "print" call or the one without an opener had reached the
  // script.
  EXPECT_FALSE(std::getline(in, fourth));
}

// An opener that runs the browser itself returns only when the browser closes; the game
// must not wait for that.
TEST_F(PathsTest, AnOpenerThatKeepsRunningCountsAsOpened) {
  {
    std::ofstream script("xdg-open");
    // The script drops the test's input and output, then fails after ten seconds. The call has to
    // answer true without waiting for that exit status.
    script << "#!/bin/sh\nexec </dev/null >/dev/null 2>&1\nsleep 10\nexit 1\n";
  }
  fs::permissions("xdg-open", fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  // Put in front of the old PATH instead of replacing it, because the script needs the external
  // program sleep.
  setenv("PATH", (_folder.string() + ":" + saved).c_str(), 1);
  EXPECT_TRUE(Kestrel::OpenURLInBrowser("www.example.org"));
  setenv("PATH", saved.c_str(), 1);
}

TEST_F(PathsTest, ResourceLookupPrefersTheWorkingFolder) {
  // Files of this process's own beside the program, which is the resources folder.
  const std::string tag = std::to_string(getpid());
  // The process id keeps runs apart, because these files lie in the program's folder and not in
  // the test's own.
  const std::string onlyThere = "res-only-" + tag + ".txt";
  const std::string both = "res-both-" + tag + ".txt";
  const std::string resources = Kestrel::resourcesPath();
  std::ofstream(resources + onlyThere) << "bundled";
  std::ofstream(resources + both) << "bundled";
  Touch(both);
  struct Case {
    std::string name;
    std::string resolved;
  };
  // The bundled path is returned just for the name found only there. A name also present in the
  // working folder, one found nowhere and an absolute path come back as given.
  for (const Case& c :
       {Case{onlyThere, resources + onlyThere}, Case{both, both},
        Case{"res-nowhere.txt", "res-nowhere.txt"}, Case{"/etc/hostname", "/etc/hostname"}}) {
    EXPECT_EQ(Kestrel::_res_path(c.name.c_str()), c.resolved) << c.name;
    EXPECT_STREQ(Kestrel::res_path(c.name.c_str()), c.resolved.c_str()) << c.name;
  }
  struct stat info;
  EXPECT_EQ(Kestrel::res_stat(onlyThere.c_str(), &info), 0);
  // Seven is the length of "bundled"; the copies made by Touch hold one byte.
  EXPECT_EQ(info.st_size, 7);

  std::FILE* read = Kestrel::res_fopen(onlyThere.c_str(), "rb");
  ASSERT_NE(read, nullptr);
  char text[16] = {};
  // Reads at most 15 of the 16 zeroed bytes, so text stays terminated.
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, read), 7u);
  EXPECT_STREQ(text, "bundled");
  std::fclose(read);
  // Writing never touches the bundled copy: the name is opened as given.
  std::FILE* written = Kestrel::res_fopen(onlyThere.c_str(), "wb");
  ASSERT_NE(written, nullptr);
  std::fclose(written);
  EXPECT_TRUE(fs::exists(onlyThere));
  // Opening the bundled file with "wb" would have cut it to 0 bytes.
  EXPECT_EQ(fs::file_size(resources + onlyThere), 7u);
  // TearDown deletes just the test's own folder, so these two are removed here.
  fs::remove(resources + onlyThere);
  fs::remove(resources + both);
}

TEST(PathText, TrailingSeparators) {
  struct Case {
    const char* path;
    size_t size;
    bool win;
    const char* result;
    bool ends;
  };
  // The size counts the whole buffer with its terminator: "gfx" plus a separator needs 5, so 4
  // leaves it unchanged and gives false. A text that already ends in the separator needs no room,
  // and an empty one gets none.
  for (const Case& c : {Case{"gfx", 8, true, "gfx\\", true}, Case{"gfx\\", 4, true, "gfx\\", true},
                        Case{"gfx", 5, true, "gfx\\", true}, Case{"gfx", 4, true, "gfx", false},
                        Case{"gfx", 5, false, "gfx/", true}, Case{"gfx/", 5, false, "gfx/", true},
                        Case{"", 1, false, "", false}}) {
    // Larger than any size passed in, so a call that ignored its limit would still write inside
    // the array and show up in the comparison.
    char buffer[16] = {};
    std::strcpy(buffer, c.path);
    const bool ends = c.win ? Kestrel::forceTrailingSlashOnWinPath(buffer, c.size)
                            : Kestrel::forceTrailingSlashOnMacPath(buffer, c.size);
    EXPECT_EQ(ends, c.ends) << c.path << " in " << c.size;
    EXPECT_STREQ(buffer, c.result) << c.path << " in " << c.size;
  }

  char* heap = strdup("scenarios");
  // The result takes the place of the old pointer, and it is what gets freed at the end.
  heap = Windows::forceTrailingSlashOnWinPath(heap);
  EXPECT_STREQ(heap, "scenarios\\");
  heap = Windows::forceTrailingSlashOnWinPath(heap);
  EXPECT_STREQ(heap, "scenarios\\") << "once only";
  std::free(heap);

  // Five letters and the terminator fill the array, so the backslash would need a seventh byte.
  // This form throws instead of returning false, and its message carries the text.
  char fixed[6] = "saves";
  try {
    Windows::forceTrailingSlashOnWinPath(fixed, sizeof fixed);
    FAIL() << "no room for the backslash";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "couldn't expand:saves");
  }
  char roomy[7] = "saves";
  Windows::forceTrailingSlashOnWinPath(roomy, sizeof roomy);
  EXPECT_STREQ(roomy, "saves\\");
}

TEST(PathText, CopiesAndStringForms) {
  // Mixes both separators, so each conversion has one to change and one to leave.
  const char* original = "gfx\\map/x.bmp";
  EXPECT_STREQ(Kestrel::winToMacPathG(original), "gfx/map/x.bmp");
  EXPECT_STREQ(Kestrel::macToWinPathG(original), "gfx\\map\\x.bmp");
  EXPECT_STREQ(original, "gfx\\map/x.bmp") << "the argument is left alone";
  EXPECT_EQ(Windows::winToMacPathCW(original), "gfx/map/x.bmp");
  EXPECT_EQ(Windows::macToWinPathCW(original), "gfx\\map\\x.bmp");
}

TEST_F(PathsTest, FileLengthLeavesThePositionWhereItWas) {
  std::ofstream("ten.bin") << "0123456789";
  std::FILE* file = std::fopen("ten.bin", "rb");
  ASSERT_NE(file, nullptr);
  // Starts away from both ends, so a call that rewound the file or left it at the end would be
  // noticed.
  std::fseek(file, 3, SEEK_SET);
  EXPECT_EQ(Kestrel::filelength(file), 10);
  EXPECT_EQ(std::ftell(file), 3);
  std::fclose(file);
  const int fd = ::open("ten.bin", O_RDONLY);
  ASSERT_GE(fd, 0);
  ::lseek(fd, 4, SEEK_SET);
  EXPECT_EQ(Kestrel::filelength(fd), 10);
  EXPECT_EQ(Windows::_filelength(fd), 10);
  // Moving by 0 from the current position reads the offset without changing it.
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 4);
  ::close(fd);
  // A bad descriptor gives -1, which can't be mistaken for the length 0 of an empty file.
  EXPECT_EQ(Windows::_filelength(-1), -1);
}
