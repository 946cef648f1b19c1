// Tests of the compressed companion files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Bzip.h"
#include "tests/core/DataFolderFixture.h"

namespace fs = std::filesystem;

namespace {

class BzipTest : public DataFolderTest {
 protected:
  static std::string Script(size_t size) {
    std::string bytes;
    unsigned state = 12345;
    for (size_t i = 0; i < size; ++i) {
      state = state * 1103515245u + 12345u;
      bytes += (i % 7 == 0) ? static_cast<char>(state >> 24) : "province = { id = 12 }\n"[i % 23];
    }
    return bytes;
  }

  static void SetTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }

  // A script file packed into its companion, then replaced by other bytes.
  std::string PackedCompanion(size_t size) {
    WriteFile("scenarios/game.vxg", Script(size));
    EXPECT_TRUE(CBzip().CompressFile("scenarios\\game", false));
    WriteFile("scenarios/game.vxg", "the script file as it stands");
    return ReadFile("scenarios/game.bz2");
  }

  void ExpectUnpackFailsAndLeavesTheScriptFile(const std::string& companion) {
    WriteFile("scenarios/game.bz2", companion);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(CBzip().DecompressFile("scenarios\\game"));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile("scenarios/game.vxg"), "the script file as it stands");
    EXPECT_EQ(ReadFile("scenarios/game.bz2"), companion);
    EXPECT_EQ(std::distance(fs::directory_iterator("scenarios"), fs::directory_iterator()), 2)
        << "no part-written file stays behind";
  }
};

}  // namespace

TEST_F(BzipTest, PackThenUnpackRestoresIdenticalBytes) {
  for (size_t size : {0u, 1u, 4096u, 4097u, 50000u}) {
    const std::string original = Script(size);
    WriteFile("scenarios/save games/Game One.vxg", original);
    CBzip bzip;
    ASSERT_TRUE(bzip.CompressFile("Scenarios\\Save Games\\game one", false)) << size;
    EXPECT_EQ(ReadFile("scenarios/save games/Game One.vxg"), original) << "the script file stays";
    // A new file takes the case of the name given; existing folders keep theirs.
    const std::string packed = ReadFile("scenarios/save games/game one.bz2");
    EXPECT_EQ(packed.substr(0, 4), "BZh9");
    fs::remove("scenarios/save games/Game One.vxg");
    ASSERT_TRUE(bzip.DecompressFile("scenarios\\save games\\Game One")) << size;
    EXPECT_EQ(ReadFile("scenarios/save games/Game One.vxg"), original) << size;
    EXPECT_FALSE(fs::exists("scenarios/save games/game one.bz2"));
  }
}

TEST_F(BzipTest, UnpackOverwritesAnOlderScriptFile) {
  WriteFile("game.vxg", Script(100));
  ASSERT_TRUE(CBzip().CompressFile("game", false));
  WriteFile("game.vxg", Script(9000));
  ASSERT_TRUE(CBzip().DecompressFile("game"));
  EXPECT_EQ(ReadFile("game.vxg"), Script(100));
}

TEST_F(BzipTest, TruncatedCompanionLeavesTheScriptFileUntouched) {
  const std::string companion = PackedCompanion(30000);
  for (size_t keep : {companion.size() / 2, companion.size() - 4, size_t{10}, size_t{0}})
    ExpectUnpackFailsAndLeavesTheScriptFile(companion.substr(0, keep));
}

TEST_F(BzipTest, CorruptedCompanionLeavesTheScriptFileUntouched) {
  std::string companion = PackedCompanion(30000);
  for (size_t i = companion.size() / 3; i < companion.size() / 3 + 16; ++i) companion[i] ^= 0x5A;
  ExpectUnpackFailsAndLeavesTheScriptFile(companion);
  ExpectUnpackFailsAndLeavesTheScriptFile("this is no compressed file at all");
}

TEST_F(BzipTest, MissingCompanionFailsAndCreatesNothing) {
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(CBzip().DecompressFile("absent"));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't bz2openstream\n");
  EXPECT_FALSE(fs::exists("absent.vxg"));
}

TEST_F(BzipTest, CompanionIsRepackedUnlessStrictlyNewerThanItsScript) {
  struct Case {
    long long companionAge;  // seconds the companion is younger than the script file
    bool onlyIfNewer;
    bool kept;
  };
  for (const Case& c : {Case{10, true, true}, Case{1, true, true}, Case{0, true, false},
                        Case{-10, true, false}, Case{10, false, false}}) {
    WriteFile("game.vxg", Script(2000));
    WriteFile("game.bz2", "stale companion");
    const time_t scriptTime = 1700000000;
    SetTime("game.vxg", scriptTime);
    SetTime("game.bz2", scriptTime + c.companionAge);
    ASSERT_TRUE(CBzip().CompressFile("game", c.onlyIfNewer)) << c.companionAge;
    if (c.kept) {
      EXPECT_EQ(ReadFile("game.bz2"), "stale companion") << c.companionAge;
    } else {
      fs::remove("game.vxg");
      ASSERT_TRUE(CBzip().DecompressFile("game")) << c.companionAge;
      EXPECT_EQ(ReadFile("game.vxg"), Script(2000)) << c.companionAge;
    }
  }
}

// A companion that cannot be written whole (here: its temporary file is the full device) is a
// failure, and the old companion stays; both when the disk fills in the middle of the stream
// and when only the last bytes, written as the stream is closed, do not fit.
TEST_F(BzipTest, PackingOntoAFullDiskFailsAndKeepsTheOldCompanion) {
  for (size_t size : {100u, 300000u}) {
    WriteFile("game.vxg", Script(size));
    WriteFile("game.bz2", "old companion");
    fs::create_symlink("/dev/full", "game.bz2.part");
    EXPECT_FALSE(CBzip().CompressFile("game", false)) << size;
    // Checked before reading: the full device never ends.
    ASSERT_FALSE(fs::is_symlink("game.bz2")) << size;
    EXPECT_EQ(ReadFile("game.bz2"), "old companion") << size;
    EXPECT_FALSE(fs::is_symlink("game.bz2.part")) << size;
  }
}

TEST_F(BzipTest, MissingScriptFileFailsAndLeavesNoCompanion) {
  WriteFile("game.bz2", "old companion");
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(CBzip().CompressFile("game", true));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't open [game.vxg]\n");
  EXPECT_FALSE(fs::exists("game.bz2"));
}

TEST_F(BzipTest, NameHelpers) {
  CBzip bzip;
  std::unique_ptr<char[]> packed(bzip.PatchPackedFileName("scenarios\\1936"));
  EXPECT_STREQ(packed.get(), "scenarios\\1936.bz2");
  WriteFile("a.vxg", "a");
  WriteFile("b.vxg", "b");
  struct Case {
    time_t a, b;
    bool same;
  };
  for (const Case& c : {Case{100, 100, true}, Case{101, 100, true}, Case{99, 100, false}}) {
    SetTime("a.vxg", c.a);
    SetTime("b.vxg", c.b);
    EXPECT_EQ(bzip.SameFile("a.vxg", "b.vxg", 0), c.same);
  }
  EXPECT_FALSE(bzip.SameFile("a.vxg", "missing.vxg", 0));
  EXPECT_FALSE(bzip.SameFile("missing.vxg", "a.vxg", 0));
}

// The two texts of a file that cannot be opened: the script file to write, the companion to
// write. Here a folder stands where the file must be made.
TEST_F(BzipTest, FilesThatCannotBeMadeReportTheirTexts) {
  WriteFile("game.vxg", Script(100));
  ASSERT_TRUE(CBzip().CompressFile("game", false));
  const std::string companion = ReadFile("game.bz2");
  fs::create_directory("game.vxg.part");
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(CBzip().DecompressFile("game"));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't open [game.vxg]\n");
  EXPECT_EQ(ReadFile("game.bz2"), companion);
  EXPECT_EQ(ReadFile("game.vxg"), Script(100));

  fs::create_directory("game.bz2.part");
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(CBzip().CompressFile("game", false));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't bz2openstream\n");
  EXPECT_EQ(ReadFile("game.bz2"), companion);
}
