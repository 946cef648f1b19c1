// Tests of the compressed companion files.
#include <bzlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Bzip.h"
#include "tests/core/DataFolderFixture.h"

namespace fs = std::filesystem;

namespace {

// While it lives, the process may write files only up to the given size.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_saved);
    _handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _saved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _handler);
  }

 private:
  rlimit _saved;
  void (*_handler)(int);
};

class BzipTest : public DataFolderTest {
 protected:
  // A companion of size zero bytes, packed in memory.
  static std::string ZerosCompanion(unsigned long long size) {
    bz_stream stream{};
    EXPECT_EQ(BZ2_bzCompressInit(&stream, 9, 0, 0), BZ_OK);
    static const char zeros[1 << 16] = {};
    std::string out;
    char buffer[1 << 16];
    unsigned long long left = size;
    int status;
    do {
      const unsigned n = static_cast<unsigned>(std::min<unsigned long long>(left, sizeof zeros));
      stream.next_in = const_cast<char*>(zeros);
      stream.avail_in = n;
      left -= n;
      do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = BZ2_bzCompress(&stream, left == 0 ? BZ_FINISH : BZ_RUN);
        out.append(buffer, sizeof buffer - stream.avail_out);
      } while (stream.avail_in > 0 || (left == 0 && status != BZ_STREAM_END));
    } while (left > 0);
    BZ2_bzCompressEnd(&stream);
    return out;
  }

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
    WriteFile(UserFile("scenarios/save games/Game One.vxg"), original);
    CBzip bzip;
    ASSERT_TRUE(bzip.CompressFile("Scenarios\\Save Games\\game one", false)) << size;
    EXPECT_EQ(ReadFile(UserFile("scenarios/save games/Game One.vxg")), original)
        << "the script file stays";
    // A new file takes the case of the name given; existing folders keep theirs.
    const std::string packed = ReadFile(UserFile("scenarios/save games/game one.bz2"));
    EXPECT_EQ(packed.substr(0, 4), "BZh9");
    fs::remove(UserFile("scenarios/save games/Game One.vxg"));
    ASSERT_TRUE(bzip.DecompressFile("scenarios\\save games\\Game One")) << size;
    EXPECT_EQ(ReadFile(UserFile("scenarios/save games/Game One.vxg")), original) << size;
    EXPECT_FALSE(fs::exists(UserFile("scenarios/save games/game one.bz2")));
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

// A companion that cannot be written whole (here: the process may write no more than a few
// bytes to any file) is a failure, and the old companion stays; both when the disk fills in the
// middle of the stream and when only the last bytes, written as the stream is closed, do not fit.
TEST_F(BzipTest, PackingOntoAFullDiskFailsAndKeepsTheOldCompanion) {
  for (size_t size : {100u, 300000u}) {
    WriteFile("game.vxg", Script(size));
    WriteFile("game.bz2", "old companion");
    {
      FileSizeLimit limit(40);
      EXPECT_FALSE(CBzip().CompressFile("game", false)) << size;
    }
    EXPECT_EQ(ReadFile("game.bz2"), "old companion") << size;
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
        << "no part-written file stays behind";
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

// The two texts of a file that cannot be made: the script file to write, the companion to
// write. Here the names leave no room for the temporary file's longer name.
TEST_F(BzipTest, FilesThatCannotBeMadeReportTheirTexts) {
  WriteFile("short.vxg", Script(100));
  ASSERT_TRUE(CBzip().CompressFile("short", false));
  const std::string companion = ReadFile("short.bz2");
  const std::string name(245, 'g');
  fs::rename("short.bz2", name + ".bz2");
  WriteFile(name + ".vxg", Script(100));
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(CBzip().DecompressFile(name.c_str()));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't open [" + name + ".vxg]\n");
  EXPECT_EQ(ReadFile(name + ".bz2"), companion);
  EXPECT_EQ(ReadFile(name + ".vxg"), Script(100));

  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(CBzip().CompressFile(name.c_str(), false));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't bz2openstream\n");
  EXPECT_EQ(ReadFile(name + ".bz2"), companion);
}

// Unpacking stops with failure past the size the sender announced, or past the upper bound when
// none was announced; the script file and the companion stay as they were.
TEST_F(BzipTest, UnpackingStopsPastTheAnnouncedSizeOrTheBound) {
  const std::string original = Script(50000);
  WriteFile("game.vxg", original);
  ASSERT_TRUE(CBzip().CompressFile("game", false));
  const std::string companion = ReadFile("game.bz2");
  struct Case {
    unsigned long long announced;
    bool unpacks;
  } const cases[] = {{50000, true}, {49999, false}, {1, false}, {1ull << 40, true}};
  for (const Case& c : cases) {
    WriteFile("game.vxg", "the script file as it stands");
    WriteFile("game.bz2", companion);
    EXPECT_EQ(CBzip().DecompressFile("game", c.announced), c.unpacks) << c.announced;
    EXPECT_TRUE(ReadFile("game.vxg") == (c.unpacks ? original : "the script file as it stands"))
        << c.announced;
    EXPECT_EQ(fs::exists("game.bz2"), !c.unpacks) << c.announced;
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
              c.unpacks ? 1 : 2)
        << c.announced;
  }

  // A few hundred bytes that unpack to one byte more than the bound.
  WriteFile("game.bz2", ZerosCompanion(CBzip::kMaxUnpackedSize + 1));
  WriteFile("game.vxg", "the script file as it stands");
  EXPECT_LT(ReadFile("game.bz2").size(), 100000u);
  EXPECT_FALSE(CBzip().DecompressFile("game"));
  EXPECT_EQ(ReadFile("game.vxg"), "the script file as it stands");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

// A link, a pipe or a folder where a companion is expected is refused at once; links planted
// where the temporary files go are never followed.
TEST_F(BzipTest, CompanionsMustBeRegularFilesAndLinksAreNeverFollowed) {
  WriteFile("elsewhere/game.vxg", Script(3000));
  ASSERT_TRUE(CBzip().CompressFile("elsewhere\\game", false));
  WriteFile("scenarios/game.vxg", "the script file as it stands");
  fs::create_symlink("../elsewhere/game.bz2", "scenarios/game.bz2");
  EXPECT_FALSE(CBzip().DecompressFile("scenarios\\game"));
  EXPECT_EQ(ReadFile("scenarios/game.vxg"), "the script file as it stands");
  fs::remove("scenarios/game.bz2");
  ASSERT_EQ(::mkfifo("scenarios/game.bz2", 0600), 0);
  EXPECT_FALSE(CBzip().DecompressFile("scenarios\\game"));  // never waits for a writer
  fs::remove("scenarios/game.bz2");
  fs::create_directory("scenarios/game.bz2");
  EXPECT_FALSE(CBzip().DecompressFile("scenarios\\game"));
  fs::remove("scenarios/game.bz2");
  EXPECT_EQ(ReadFile("scenarios/game.vxg"), "the script file as it stands");

  // Links where ".part" files used to go, pointing outside the folder.
  WriteFile("victim.txt", "not the game's");
  fs::create_symlink("../victim.txt", "scenarios/game.vxg.part");
  fs::create_symlink("../victim.txt", "scenarios/game.bz2.part");
  fs::copy_file("elsewhere/game.bz2", "scenarios/game.bz2");
  ASSERT_TRUE(CBzip().DecompressFile("scenarios\\game"));
  EXPECT_TRUE(ReadFile("scenarios/game.vxg") == Script(3000));
  ASSERT_TRUE(CBzip().CompressFile("scenarios\\game", false));
  EXPECT_EQ(ReadFile("victim.txt"), "not the game's");
  EXPECT_TRUE(fs::is_symlink("scenarios/game.vxg.part"));
  fs::remove("scenarios/game.vxg");
  ASSERT_TRUE(CBzip().DecompressFile("scenarios\\game"));
  EXPECT_TRUE(ReadFile("scenarios/game.vxg") == Script(3000));

  // A script file to pack that is a pipe is refused too.
  ASSERT_EQ(::mkfifo("pipe.vxg", 0600), 0);
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(CBzip().CompressFile("pipe", false));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't open [pipe.vxg]\n");
}
