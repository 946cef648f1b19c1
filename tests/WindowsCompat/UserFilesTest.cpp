// The user's files: the game's names mapped onto the XDG folders, and files replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  // getenv gives null for an unset variable, and a std::string must not be built from null, so
  // that case becomes an empty string.
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Gives an empty string for an empty file and for one that cannot be opened alike.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every folder in the same folder as path whose name starts with the target's: no temporary
// file is left behind.
int Leftovers(const fs::path& path) {
  // Counts names that begin with the target's name and ".part". For file.bin that takes in
  // file.bin.part.a1B2c3 and a bare file.bin.part, but not other.bin.part.a1B2c3.
  int count = 0;
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().rfind(path.filename().string() + ".part", 0) == 0) ++count;
  return count;
}

TEST(UserFilePath, MapsTheGamesNamesOntoTheXdgFolders) {
  // The test programs run with XDG_*_HOME set to folders of their own.
  const std::string data = Env("XDG_DATA_HOME") + "/Veltara2/";
  const std::string config = Env("XDG_CONFIG_HOME") + "/Veltara2/";
  const std::string cache = Env("XDG_CACHE_HOME") + "/Veltara2/";
  // Must hold before the first call below: with the variable unset, the expected data folder would
  // be /Veltara2/ at the root.
  ASSERT_FALSE(Env("XDG_DATA_HOME").empty());
  // The cases fix how names are matched: case and the kind of slash do not matter. The folder part
  // comes out in lower case with forward slashes, while the rest keeps its spelling, as Berlin.eug
  // does. SAVEDEBUG.TXT becomes lower case, but ScreenSave3.bmp stays as given. The folder alone
  // gets a slash at its end.
  struct Case {
    const char* name;
    std::string path;
    // Does not follow from the folder: config.vx and settings.cfg share one, and the flag is set
    // for the second only.
    bool shipped;
  } const cases[] = {
      {"scenarios\\save games\\Berlin.eug", data + "save games/Berlin.eug", false},
      {"Scenarios/Save Games/sub\\x.vxg", data + "save games/sub/x.vxg", false},
      {"scenarios/save games", data + "save games/", false},
      {"history.txt", data + "history.txt", false},
      {"SAVEDEBUG.TXT", data + "savedebug.txt", false},
      {"traffic.csv", data + "traffic.csv", false},
      {"ScreenSave3.bmp", data + "ScreenSave3.bmp", false},
      {"config.vx", config + "config.vx", false},
      {"settings.cfg", config + "settings.cfg", true},
      {"map\\navaldist.tbl", cache + "navaldist.tbl", true},
      {"rendering.3dmf", cache + "rendering.3dmf", false},
  };
  for (const Case& c : cases) {
    const Kestrel::UserFile file = Kestrel::UserFilePath(c.name);
    EXPECT_EQ(file.path, c.path) << c.name;
    EXPECT_EQ(file.shipped, c.shipped) << c.name;
    // The call also makes the folder, so a caller can create the file straight away. For "save
    // games/" the parent path is that folder itself.
    EXPECT_TRUE(fs::is_directory(fs::path(file.path).parent_path())) << c.name;
  }
  // A mod's name puts the file into a folder of its own under mods.
  EXPECT_EQ(Kestrel::UserFilePath("config.vx", "mymod").path, config + "mods/mymod/config.vx");
}

TEST(UserFilePath, LeavesDataFilesAndEscapesAlone) {
  // An empty path is the answer for a name that is not the user's. Names are matched whole, so
  // config.vxg and xhistory.txt do not count, and a ".." or an absolute path behind the save
  // folder is refused.
  for (const char* name :
       {"map\\adjacent.tbl", "scenarios\\1936.vxg", "config.vxg", "xhistory.txt",
        "scenarios\\save games\\..\\..\\x", "scenarios\\save games\\/etc/passwd", ""}) {
    EXPECT_TRUE(Kestrel::UserFilePath(name).path.empty()) << name;
  }
  EXPECT_TRUE(Kestrel::UserFilePath(nullptr).path.empty());
  // The mod's name becomes part of the path, so one that climbs is refused like a climbing file
  // name.
  EXPECT_TRUE(Kestrel::UserFilePath("config.vx", "../up").path.empty());
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = fs::temp_directory_path() /
              ("veltara-replace-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run whose process id is in use again may have left a folder of this name.
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    _target = _folder / "file.bin";
  }
  void TearDown() override { fs::remove_all(_folder); }
  fs::path _folder;
  fs::path _target;
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOne) {
  EXPECT_TRUE(Kestrel::ReplaceFile(_target.string(), "first", 5));
  EXPECT_EQ(ReadAll(_target), "first");
  // The second form hands an open file to a function, whose result decides whether the new content
  // takes the target's place.
  EXPECT_TRUE(Kestrel::ReplaceFile(_target.string(),
                                   [](std::FILE* out) { return std::fputs("second", out) >= 0; }));
  EXPECT_EQ(ReadAll(_target), "second");
  // Null is accepted with a length of 0 and leaves an empty file.
  EXPECT_TRUE(Kestrel::ReplaceFile(_target.string(), nullptr, 0));
  EXPECT_EQ(ReadAll(_target), "");
  EXPECT_EQ(Leftovers(_target), 0);
  struct stat info;
  ASSERT_EQ(::stat(_target.c_str(), &info), 0);
  // The mask drops the file type bits. The mode is expected to be 0644 whatever the umask is,
  // unlike that of OpenRegularFile further down.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(ReplaceFileTest, AFailedWriteKeepsThePreviousFile) {
  ASSERT_TRUE(Kestrel::ReplaceFile(_target.string(), "kept", 4));
  // "half" has been written by the time the function returns false, so the old content survives
  // only because the target itself is not written to.
  EXPECT_FALSE(Kestrel::ReplaceFile(_target.string(), [](std::FILE* out) {
    std::fputs("half", out);
    return false;
  }));
  EXPECT_EQ(ReadAll(_target), "kept");
  // The exception reaches the caller, and the check for leftovers at the end covers this way out
  // too.
  EXPECT_THROW(Kestrel::ReplaceFile(_target.string(),
                                    [](std::FILE*) -> bool { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(ReadAll(_target), "kept");
  // A missing folder is not created, and a path that ends in a slash names no file; both give
  // false.
  EXPECT_FALSE(Kestrel::ReplaceFile((_folder / "missing" / "file").string(), "x", 1));
  EXPECT_FALSE(Kestrel::ReplaceFile(_folder.string() + "/", "x", 1));
  EXPECT_EQ(Leftovers(_target), 0);
}

TEST_F(ReplaceFileTest, ALinkAtTheTargetIsReplacedNotFollowed) {
  const fs::path victim = _folder / "victim";
  std::ofstream(victim) << "victim";
  // Writing through the link would change victim. Replacing the directory entry leaves victim
  // alone and turns the target into a regular file.
  fs::create_symlink(victim, _target);
  ASSERT_TRUE(Kestrel::ReplaceFile(_target.string(), "new", 3));
  EXPECT_EQ(ReadAll(victim), "victim");
  EXPECT_FALSE(fs::is_symlink(_target));
  EXPECT_EQ(ReadAll(_target), "new");
}

TEST_F(ReplaceFileTest, TemporaryFilesOfAKilledSaveGoAtTheNextSaveOfThatName) {
  // Left by replacements killed between their write and their rename.
  for (const char* left : {"file.bin.part.a1B2c3", "file.bin.part.zzzzzz"})
    std::ofstream(_folder / left) << "half";
  // "link00" has six characters like the other two endings, so the link counts as a temporary file
  // and is cleared away with them.
  fs::create_symlink(_folder / "victim", _folder / "file.bin.part.link00");
  std::ofstream(_folder / "victim") << "victim";
  // Not of this name, or not of the temporary form: left alone.
  for (const char* kept : {"other.bin.part.a1B2c3", "file.bin.part.toolong7", "file.bin.part"})
    std::ofstream(_folder / kept) << "kept";
  ASSERT_TRUE(Kestrel::ReplaceFile(_target.string(), "new", 3));
  EXPECT_EQ(ReadAll(_target), "new");
  // Leftovers goes by the beginning of the name alone, so it still counts these two: one has no
  // ending, the other has eight characters instead of six.
  EXPECT_EQ(Leftovers(_target), 2) << "file.bin.part and file.bin.part.toolong7 stay";
  EXPECT_TRUE(fs::exists(_folder / "other.bin.part.a1B2c3"));
  EXPECT_EQ(ReadAll(_folder / "victim"), "victim") << "a link is removed, never followed";
}

// Adds nothing to the fixture; it gives the tests below a suite name of their own with the same
// folder handling.
class OpenRegularFileTest : public ReplaceFileTest {};

TEST_F(OpenRegularFileTest, OnlyARegularFileOpensAndNothingBlocks) {
  const fs::path pipe = _folder / "pipe";
  // A plain open of a pipe waits for the other end, and nobody opens it here, so a blocking open
  // would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  std::ofstream(_folder / "regular") << "text";
  fs::create_directory(_folder / "folder");
  fs::create_symlink(_folder / "regular", _folder / "to-regular");
  fs::create_symlink(pipe, _folder / "to-pipe");
  fs::create_symlink(_folder / "nowhere", _folder / "dangling");
  // Reading follows a link to a regular file, while every mode that can write, "r+b" included,
  // refuses a link with ELOOP whether its target exists or not. A pipe gives ENXIO in both
  // directions, also behind a link when reading.
  const struct {
    const char* name;
    const char* mode;
    bool opens;
    int error;  // errno when it does not
  } cases[] = {
      {"regular", "rb", true, 0},        {"to-regular", "r", true, 0},
      {"pipe", "rb", false, ENXIO},      {"to-pipe", "rb", false, ENXIO},
      {"folder", "rb", false, EISDIR},   {"dangling", "rb", false, ENOENT},
      {"missing", "rb", false, ENOENT},  {"pipe", "wb", false, ENXIO},
      {"folder", "wb", false, EISDIR},   {"to-regular", "wb", false, ELOOP},
      {"to-regular", "a", false, ELOOP}, {"to-regular", "r+b", false, ELOOP},
      {"dangling", "wb", false, ELOOP},  {"regular", "x", false, EINVAL},
  };
  for (const auto& c : cases) {
    // Cleared for each case so that an error left by the one before cannot pass for this one's.
    errno = 0;
    std::FILE* file = Kestrel::OpenRegularFile((_folder / c.name).string(), c.mode);
    EXPECT_EQ(file != nullptr, c.opens) << c.name << " " << c.mode;
    if (file) std::fclose(file);
    if (!c.opens) {
      EXPECT_EQ(errno, c.error) << c.name << " " << c.mode;
    }
  }
  // A link refused for writing leaves its target as it was, and nothing appears behind a
  // dangling one.
  EXPECT_EQ(ReadAll(_folder / "regular"), "text");
  // A creating open that followed the dangling link would have made this file.
  EXPECT_FALSE(fs::exists(_folder / "nowhere"));
  // Reading without links refuses a link to a regular file too.
  errno = 0;
  EXPECT_EQ(Kestrel::OpenRegularFile((_folder / "to-regular").string(), "rb", false), nullptr);
  EXPECT_EQ(errno, ELOOP);
}

TEST_F(OpenRegularFileTest, WritesTruncateAppendAndCreateARegularFile) {
  const std::string path = (_folder / "log.txt").string();
  std::FILE* file = Kestrel::OpenRegularFile(path, "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("one\n", file);
  std::fclose(file);
  // "a" must keep the first line, whereas the "w" further down empties the file although nothing
  // is written.
  file = Kestrel::OpenRegularFile(path, "a");
  ASSERT_NE(file, nullptr);
  std::fputs("two\n", file);
  std::fclose(file);
  EXPECT_EQ(ReadAll(path), "one\ntwo\n");
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The umask can only be read by setting it: the inner call sets 0 and returns the old value, and
  // the outer one puts that back. With 022 the file gets 0644, with 077 it gets 0600.
  EXPECT_EQ(info.st_mode & 0777, 0644u & ~static_cast<unsigned>(::umask(::umask(0))));
  file = Kestrel::OpenRegularFile(path, "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(ReadAll(path), "");
}

}  // namespace
