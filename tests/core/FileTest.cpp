// Tests of data files and the data path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WindowsCompat/Paths.h"
#include "WindowsCompat/WindowMessages.h"
#include "core/File.h"
#include "tests/core/DataFolderFixture.h"

using FileTest = DataFolderTest;

namespace {
// The caller owns the returned array, so the unique_ptr releases it with delete[]. A null result,
// as for a path that is too long, becomes a readable placeholder.
std::string RealName(const CFile& file) {
  std::unique_ptr<char[]> name(file.GetRealFileName());
  return name ? name.get() : "<none>";
}
}  // namespace

TEST(DataPath, FirstAccessEntersTheDataFolderBesideTheProgram) {
  // The working folder belongs to the whole process, so it is kept here and put back at the end.
  const auto before = std::filesystem::current_path();
  ::testing::internal::CaptureStderr();
  // Even a name that does not exist makes the program enter the data folder; the failed open is
  // only the trigger.
  std::FILE* missing = fopen_fixed("no such file.txt", "rb");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(missing, nullptr);
  const std::filesystem::path folder =
      std::filesystem::path(Kestrel::bundlePath()) / "Veltara2 Data Files";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the build generates it";
  // The working folder is reported with links resolved, so the expected path is made canonical
  // before the comparison.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
  EXPECT_EQ(err, "");
  std::filesystem::current_path(before);
}

TEST(DataPath, AToolSettlesAFolderOfItsOwnAndNothingLooksBesideTheProgram) {
  const auto before = std::filesystem::current_path();
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("veltara-settled-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // A folder that does not exist is refused, and the refusal does not stop the next call from
  // settling a valid one.
  EXPECT_FALSE(SetDataPath((folder / "missing").c_str()));
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(SetDataPath(folder.c_str()));
  std::FILE* missing = fopen_fixed("no such file.txt", "rb");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
  EXPECT_EQ(err, "");
  // Leaves the folder before it is deleted, so the process does not stay in a folder that is gone.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
}

TEST_F(FileTest, BackslashNamesAndAnyCaseOpenTheFileOnDisk) {
  WriteFile("Map/Adjacent.TBL", "abcdef");
  for (const char* name : {"Map/Adjacent.TBL", "map\\adjacent.tbl", "MAP\\ADJACENT.tbl"}) {
    CFile file(name);
    ASSERT_FALSE(file.ErrorFlag()) << name;
    char buffer[6];
    ASSERT_TRUE(file.Read(buffer, 6)) << name;
    // Read adds no terminating zero, so the text is built with an explicit length.
    EXPECT_EQ(std::string(buffer, 6), "abcdef") << name;
    // The reported name is the spelling that was asked for, not the one found on disk.
    EXPECT_EQ(RealName(file), name);
  }
}

TEST_F(FileTest, ModFolderIsTriedFirstAndFallsBackToThePlainName) {
  WriteFile("db/country.csv", "plain");
  WriteFile("db/leaders.csv", "plain");
  WriteFile("mymod/db/country.csv", "mod");
  std::strcpy(szModDir, "mymod");
  struct Case {
    const char* name;
    const char* content;
    const char* path;
  };
  for (const Case& c : {Case{"db\\country.csv", "mod", "mymod\\db\\country.csv"},
                        Case{"db\\leaders.csv", "plain", "db\\leaders.csv"}}) {
    // Each case runs twice: once through the constructor, and once through Open on an object that
    // already has another open, so that the old stream and path must be replaced.
    for (bool reopen : {false, true}) {
      CFile file(reopen ? "db\\leaders.csv" : c.name);
      if (reopen) {
        // Open returns true on failure, the opposite of Read and the seeks.
        ASSERT_FALSE(file.Open(c.name));
      }
      ASSERT_FALSE(file.ErrorFlag());
      char buffer[16] = {};
      const int n = static_cast<int>(std::strlen(c.content));
      ASSERT_TRUE(file.Read(buffer, n));
      EXPECT_STREQ(buffer, c.content);
      // A file found in the mod folder reports the joined path, and one that fell back reports the
      // plain name.
      EXPECT_EQ(RealName(file), c.path);
    }
  }
}

TEST_F(FileTest, FopenFixedAndExistsNeverLookInTheModFolder) {
  WriteFile("mymod/only in mod.txt", "mod");
  std::strcpy(szModDir, "mymod");
  EXPECT_EQ(fopen_fixed("only in mod.txt", "rb"), nullptr);
  EXPECT_FALSE(CFile::Exists("only in mod.txt"));
  EXPECT_TRUE(CFile::Exists("mymod\\only in mod.txt"));
  // The same name opens here because CFile tries the mod folder itself, while the two calls above
  // need the folder spelled out.
  CFile file("only in mod.txt");
  EXPECT_FALSE(file.ErrorFlag());
}

TEST_F(FileTest, MissingFileStaysInErrorUntilTheFlagIsRead) {
  CFile file("missing.bin");
  // Reading a flag also clears it, hence the second call that expects false. The flag shared by
  // all files and the file's own are cleared separately: the file's is still set further down.
  EXPECT_TRUE(CFile::GlobalErrorFlag());
  EXPECT_FALSE(CFile::GlobalErrorFlag());
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(file.Read(buffer, 4));
  // A refused read must leave the caller's buffer as it was.
  EXPECT_EQ(std::string(buffer, 4), "xxxx");
  EXPECT_EQ(file.GetPosition(), -1);
  EXPECT_TRUE(file.ErrorFlag());
  EXPECT_FALSE(file.ErrorFlag());
  // Without a stream every call still fails cleanly.
  EXPECT_FALSE(file.Read(buffer, 4));
  EXPECT_FALSE(file.SeekStart(0));
}

// The path of a failed open is the plain name asked for (the mod path was tried first).
TEST_F(FileTest, AFailedOpenKeepsThePlainNameAsItsPath) {
  // Runs with and without a mod folder, since the mod path is tried first and must not remain as
  // the reported path.
  for (const char* mod : {"", "mymod"}) {
    std::strcpy(szModDir, mod);
    CFile file("db\\absent.csv");
    EXPECT_TRUE(file.ErrorFlag()) << mod;
    EXPECT_EQ(RealName(file), "db\\absent.csv") << mod;
    EXPECT_TRUE(file.Open("scenarios\\absent.vxg")) << mod;
    EXPECT_EQ(RealName(file), "scenarios\\absent.vxg") << mod;
  }
}

// A failed seek sets both flags and leaves the file where it was; a move the 32-bit position
// cannot count is such a failure.
TEST_F(FileTest, FailedSeeksSetBothFlagsAndDoNotMove) {
  WriteFile("six.bin", "123456");
  CFile file("six.bin");
  ASSERT_TRUE(file.SeekStart(2));
  struct Case {
    const char* what;
    // Both seeks share one signature, so a member pointer lets the same checks run on each.
    bool (CFile::*seek)(int);
    int offset;
  };
  for (const Case& c : {Case{"before the start", &CFile::SeekStart, -1},
                        Case{"back past the start", &CFile::SeekCurrent, -3}}) {
    EXPECT_FALSE((file.*c.seek)(c.offset)) << c.what;
    EXPECT_TRUE(CFile::GlobalErrorFlag()) << c.what;
    // Reading the flag here clears it, which the next check needs: GetPosition answers -1 while it
    // is set.
    EXPECT_TRUE(file.ErrorFlag()) << c.what;
    EXPECT_EQ(file.GetPosition(), 2) << c.what;
  }
  // Seeking past the end of a six-byte file is allowed; only the next step, to INT_MAX + 1, cannot
  // be held in an int.
  ASSERT_TRUE(file.SeekStart(INT_MAX));
  EXPECT_FALSE(file.SeekCurrent(1));
  EXPECT_TRUE(file.ErrorFlag());
  EXPECT_EQ(file.GetPosition(), INT_MAX);
  // INT_MAX - (INT_MAX - 3) is 3, so the read that follows starts at the fourth byte.
  ASSERT_TRUE(file.SeekCurrent(-(INT_MAX - 3)));
  char buffer[3];
  ASSERT_TRUE(file.Read(buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "456");
}

TEST_F(FileTest, ShortReadFailsAndSetsBothFlags) {
  WriteFile("six.bin", "123456");
  CFile file("six.bin");
  char buffer[10];
  EXPECT_FALSE(file.Read(buffer, 10));
  EXPECT_TRUE(CFile::GlobalErrorFlag());
  // Seeks ignore the flag; reads wait until it is cleared.
  EXPECT_TRUE(file.SeekStart(1));
  EXPECT_EQ(file.GetPosition(), -1) << "the position is not told while the flag is set";
  // The refused read must not move the file: after the flag is cleared, the same read still starts
  // at position 1 and gives "23".
  EXPECT_FALSE(file.Read(buffer, 2));
  EXPECT_TRUE(file.ErrorFlag());
  ASSERT_TRUE(file.Read(buffer, 2));
  EXPECT_EQ(std::string(buffer, 2), "23");
  EXPECT_EQ(file.GetPosition(), 3);

  // A size and count whose product does not fit an int, or a negative one, is no request for
  // the few bytes their 32-bit product would give.
  for (const auto& [size, count] : {std::pair{65536, 65536}, std::pair{-1, 4}, std::pair{4, -1}}) {
    // 65536 * 65536 is 2^32, which is 0 in 32 bits and would otherwise pass for an empty request.
    EXPECT_FALSE(file.Read(buffer, size, count)) << size << " x " << count;
    // Clears the flag so that the one checked after Write comes from Write itself.
    EXPECT_TRUE(file.ErrorFlag());
    EXPECT_TRUE(CFile::GlobalErrorFlag());
    EXPECT_FALSE(file.Write(buffer, size, count)) << size << " x " << count;
    EXPECT_TRUE(file.ErrorFlag());
  }
  EXPECT_EQ(file.GetPosition(), 3);
}

TEST_F(FileTest, WriteThenReadBackWithPositionsAndLength) {
  const int values[3] = {1936, -1, 0x12345678};
  {
    CFile out("scenarios\\save.bin", "wb");
    // Opening for writing does not create missing folders here, so the test makes the folder
    // before the second attempt.
    EXPECT_TRUE(out.ErrorFlag()) << "the folder is missing: the open fails";
  }
  std::filesystem::create_directories("scenarios");
  {
    // The block ends the object's life and closes the file, so its contents are on disk before it
    // is opened again.
    CFile out("scenarios\\save.bin", "wb");
    ASSERT_FALSE(out.ErrorFlag());
    ASSERT_TRUE(out.Write(values, sizeof(int), 3));
    ASSERT_TRUE(out.Write("tail", 4));
    // Three ints of 4 bytes and a tail of 4 make 16.
    EXPECT_EQ(out.GetPosition(), 16);
  }
  CFile in("scenarios\\save.bin");
  ASSERT_TRUE(in.SeekEnd(0));
  EXPECT_EQ(in.GetPosition(), 16);
  ASSERT_TRUE(in.SeekStart(4));
  // 4 from the start and 4 more is offset 8, where the third int begins; reading it ends at 12.
  ASSERT_TRUE(in.SeekCurrent(4));
  int value = 0;
  ASSERT_TRUE(in.Read(&value, sizeof value, 1));
  EXPECT_EQ(value, 0x12345678);
  EXPECT_EQ(in.GetPosition(), 12);
  EXPECT_FALSE(in.Read(&value, -1, 4)) << "a negative size is refused";
}

TEST_F(FileTest, ReadLineEndsAtEitherLineEndAndReportsTheEnd) {
  WriteFile("lines.txt", std::string("abc\r\nd"));
  CFile file("lines.txt");
  struct Step {
    const char* text;
    int count;
    bool error;
  };
  // The count is of bytes used up, line end included. "abc" and \r give 4, the \n left over is an
  // empty line of 1, and "d" gives 2 because the end of the file counts as one and sets the flag.
  for (const Step& step : {Step{"abc", 4, false}, Step{"", 1, false}, Step{"d", 2, true}}) {
    char buffer[16];
    // Filling the buffer first shows that ReadLine writes the terminating zero itself.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(file.ReadLine(buffer), step.count);
    EXPECT_STREQ(buffer, step.text);
    EXPECT_EQ(file.ErrorFlag(), step.error);
  }
}

TEST_F(FileTest, ReadStringStopsAtTheZeroByteOrSkipsWithoutBuffer) {
  // The length 5 is given because the text holds zero bytes, at which a plain literal would be
  // cut.
  WriteFile("strings.bin", std::string("ab\0c\0", 5));
  CFile file("strings.bin");
  char buffer[8];
  EXPECT_EQ(file.ReadString(buffer), 3);
  EXPECT_STREQ(buffer, "ab");
  // Without a buffer the string is still used up and counted: "c" and its zero make 2.
  EXPECT_EQ(file.ReadString(nullptr, 0), 2);
  // Nothing is left, so the result is an empty string with a count of 1 for the end, and the flag
  // is set.
  EXPECT_EQ(file.ReadString(buffer), 1);
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(file.ErrorFlag());
}

TEST_F(FileTest, LongTextsAreCutToTheBufferAndTheRestOfTheLineIsSkipped) {
  WriteFile("long.txt", std::string(300, 'n') + "\nok\n" + std::string(10, 's') + '\0' + "z");
  CFile file("long.txt");
  char small[8];
  // The count covers the whole line, 300 letters and the line end, though only 7 letters and a
  // zero fit. The next read therefore starts at "ok".
  EXPECT_EQ(file.ReadLine(small), 301);
  EXPECT_EQ(std::string(small), std::string(7, 'n'));
  EXPECT_EQ(file.ReadLine(small), 3);
  EXPECT_STREQ(small, "ok");
  char tiny[4];
  EXPECT_EQ(file.ReadString(tiny), 11);
  EXPECT_STREQ(tiny, "sss");
  // A size of 1 leaves room for the terminating zero alone, yet "z" and the end of the file are
  // still counted.
  EXPECT_EQ(file.ReadLine(tiny, 1), 2);
  EXPECT_STREQ(tiny, "");
  EXPECT_TRUE(file.ErrorFlag());
}

TEST_F(FileTest, ReadsAfterAFailureDoNotTouchTheStream) {
  WriteFile("two.txt", "x\ny\n");
  CFile file("two.txt");
  char buffer[4];
  EXPECT_FALSE(file.Read(buffer, 100));
  ASSERT_TRUE(file.SeekStart(0));
  // With the flag set, ReadLine returns 1 and an empty text and uses nothing up, so the first line
  // is still there once the flag is cleared.
  EXPECT_EQ(file.ReadLine(buffer), 1);
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(file.ErrorFlag());
  EXPECT_EQ(file.ReadLine(buffer), 2);
  EXPECT_STREQ(buffer, "x");
}

TEST_F(FileTest, PathsTooLongForThePathFieldAreNotOpened) {
  const std::string name(300, 'a');
  CFile file(name.c_str());
  EXPECT_TRUE(file.ErrorFlag());
  // No path is kept for such a name, unlike a short name that is merely missing, which stays
  // readable after the failed open.
  EXPECT_EQ(file.GetRealFileName(), nullptr);
}

namespace {
// Holds the argument of each pump call in order, so a test can check both how often and with what
// the pump was called.
std::vector<int> gPumped;
int RecordPump(int closed) {
  gPumped.push_back(closed);
  return 0;
}
}  // namespace

TEST_F(FileTest, EveryDestroyedFileIsCountedAndPumpsOnce) {
  gPumped.clear();
  const CFile::LoadingPump previous = CFile::SetLoadingPump(RecordPump);
  // The count covers the whole process, so the test compares against its value at this point.
  const int before = CFile::_nFiles;
  { CFile failed("missing.bin"); }
  WriteFile("present.bin", "1");
  { CFile present("present.bin"); }
  CFile::SetLoadingPump(previous);
  EXPECT_EQ(CFile::_nFiles, before + 2);
  // The pump receives the count with the file just destroyed already added. A file that never
  // opened counts like any other.
  EXPECT_EQ(gPumped, (std::vector<int>{before + 1, before + 2}));
}

namespace {
// Keeps the messages in the order they reach the window procedure.
std::vector<Windows::UINT> gDispatched;
Windows::LRESULT RecordMessage(Windows::HWND, Windows::UINT message, Windows::WPARAM,
                               Windows::LPARAM) {
  gDispatched.push_back(message);
  return 0;
}
}  // namespace

TEST_F(FileTest, ClosingAFileDispatchesOneWaitingWindowMessage) {
  gDispatched.clear();
  const Windows::WNDPROC previous = Windows::setWindowProcedure(RecordMessage);
  // Posting only queues a message; nothing is dispatched until a file object is destroyed.
  Windows::PostMessageA(nullptr, Windows::WM_USER + 1, 0, 0);
  Windows::PostMessageA(nullptr, Windows::WM_USER + 2, 0, 0);
  { CFile failed("missing.bin"); }
  EXPECT_EQ(gDispatched, std::vector<Windows::UINT>{Windows::WM_USER + 1});
  { CFile failed("missing.bin"); }
  { CFile failed("missing.bin"); }
  // Two more files are destroyed but only one message was waiting, so the last one finds an empty
  // queue and dispatches nothing.
  EXPECT_EQ(gDispatched, (std::vector<Windows::UINT>{Windows::WM_USER + 1, Windows::WM_USER + 2}));
  Windows::setWindowProcedure(previous);
}

// What the game writes lies in the user's folders; a shipped default is read until the user
// has a copy of their own, and a mod's copy is its own.
TEST_F(FileTest, UserFilesLieInTheUsersFoldersAndShippedDefaultsAreReadUntilReplaced) {
  const std::string config = Kestrel::UserFilePath("settings.cfg").path;
  ASSERT_FALSE(config.empty());
  // A copy left by an earlier run would hide the shipped default that this test reads first.
  std::filesystem::remove(config);
  EXPECT_EQ(DataFilePath("settings.cfg"), config);
  // A name that is not a user file stays relative to the data folder, with its backslashes turned
  // into slashes.
  EXPECT_EQ(DataFilePath("map\\adjacent.tbl"), "map/adjacent.tbl");
  WriteFile("settings.cfg", "shipped");
  WriteFile("config.vx", "not read");
  std::filesystem::remove(DataFilePath("config.vx"));
  EXPECT_EQ(fopen_fixed("config.vx", "rb"), nullptr) << "no default is shipped for it";
  // Opens the file anew on each call, so a replacement made between two calls is seen. The text
  // has no zero byte, so ReadString stops at the end of the file.
  auto readAll = [](const char* name) {
    CFile file(name);
    char buffer[16] = {};
    file.ReadString(buffer);
    return std::string(buffer);
  };
  EXPECT_EQ(readAll("settings.cfg"), "shipped");
  ASSERT_TRUE(ReplaceFile(DataFilePath("settings.cfg"), "own", 3));
  EXPECT_EQ(readAll("settings.cfg"), "own");
  EXPECT_EQ(ReadFile("settings.cfg"), "shipped") << "the data folder is never written";
  {
    // This open succeeds with no such folder in the data folder, because the save goes to the
    // user's folders. The block closes the file before its contents are checked.
    CFile written("scenarios\\save games\\one.vxg", "wb");
    ASSERT_FALSE(written.ErrorFlag());
    written.Write("save", 4);
  }
  EXPECT_FALSE(std::filesystem::exists("scenarios"));
  EXPECT_EQ(ReadFile(Kestrel::UserFilePath("scenarios\\save games\\one.vxg").path), "save");
  std::strcpy(szModDir, "mymod");
  // The mod folder leads the name, and the result is the user's path for that mod rather than a
  // file inside the mod folder.
  EXPECT_EQ(DataFilePath("mymod\\config.vx"), Kestrel::UserFilePath("config.vx", "mymod").path);
  // These files lie outside the data folder, so the test removes them itself.
  std::filesystem::remove(config);
  std::filesystem::remove(Kestrel::UserFilePath("scenarios\\save games\\one.vxg").path);
}

// A pipe, a device or a folder in place of a data file is a missing file, opened without ever
// waiting; what the game writes never goes through a link lying in its place.
TEST_F(FileTest, PipesFoldersAndLinksAreMissingFilesAndNeverWrittenThrough) {
  // Opening a pipe for reading normally waits for a writer, and there is none here: an open that
  // waited would hang the test.
  ASSERT_EQ(::mkfifo("pipe.bin", 0644), 0);
  std::filesystem::create_directory("folder.bin");
  std::filesystem::create_symlink("pipe.bin", "to-pipe.bin");
  for (const char* name : {"pipe.bin", "folder.bin", "to-pipe.bin", "/dev/zero"}) {
    CFile file(name);
    EXPECT_TRUE(file.ErrorFlag()) << name;
    EXPECT_EQ(RealName(file), name);
    EXPECT_FALSE(CFile::Exists(name)) << name;
    EXPECT_EQ(fopen_fixed(name, "rb"), nullptr) << name;
  }
  // The logs and the options: a link in their place is refused, its target untouched.
  WriteFile("victim.txt", "victim");
  // The links are made in other folders, where a relative target would be resolved from the link's
  // own place.
  const std::string victim = std::filesystem::absolute("victim.txt").string();
  for (const char* name : {"history.txt", "savedebug.txt", "config.vx", "traffic.csv"}) {
    const std::string place = DataFilePath(name);
    // Creating a link fails if the name is taken, so anything left there goes first.
    std::filesystem::remove(place);
    std::filesystem::create_symlink(victim, place);
    // Appending and overwriting are both tried, as either would change the target if the link were
    // followed.
    for (const char* mode : {"a", "wb"}) EXPECT_EQ(fopen_fixed(name, mode), nullptr) << name;
    {
      CFile written(name, "wb");
      EXPECT_TRUE(written.ErrorFlag()) << name;
    }
    EXPECT_EQ(ReadFile("victim.txt"), "victim") << name;
    // Replacing the file whole puts a file of the game's own in the link's place.
    ASSERT_TRUE(ReplaceFile(place, "own", 3));
    EXPECT_FALSE(std::filesystem::is_symlink(place));
    EXPECT_EQ(ReadFile("victim.txt"), "victim") << name;
    std::filesystem::remove(place);
  }
}
