// Tests of the streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "WindowsCompat/Stream.h"

namespace fs = std::filesystem;
using namespace Kestrel;

namespace {

// Gives each test a folder of its own under the system's temporary folder. The name joins the
// test's name and the process id, so test programs running at the same time do not share files.
// Whatever a test leaves there goes with the folder in TearDown.
class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir =
        fs::temp_directory_path() /
        ("stream_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(getpid()));
    fs::create_directories(mDir);
  }
  void TearDown() override { fs::remove_all(mDir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (mDir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Makes one read call into a buffer of count bytes and cuts the string to the number the stream
  // returned. Asking for more than is left therefore gives just the rest: 100 asked of a 13-byte
  // file gives 13.
  static std::string ReadAll(SStream& stream, int count) {
    std::string out(static_cast<size_t>(count), '\0');
    out.resize(static_cast<size_t>(stream.read(out.data(), count, nullptr)));
    return out;
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the copy runs to the end of the file
    // and keeps zero bytes.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path mDir;
};

// A stream over bytes in memory; each write takes at most mWriteLimit bytes.
class MemoryStream : public SStream {
 public:
  explicit MemoryStream(std::string bytes = {}, bool writable = false) : mBytes(std::move(bytes)) {
    mWritable = writable;
  }
  int read(void* buffer, int count, int*) override {
    // Clamped to what is left: with 10 bytes, position 8 and count 5 this gives 2, and at the end
    // 0, so memcpy stays inside mBytes.
    const int n = std::max(0, std::min(count, static_cast<int>(mBytes.size()) - mPosition));
    std::memcpy(buffer, mBytes.data() + mPosition, static_cast<size_t>(n));
    mPosition += n;
    return n;
  }
  int write(void const* buffer, int count, int*) override {
    const int n = std::min(count, mWriteLimit);
    mBytes.append(static_cast<const char*>(buffer), static_cast<size_t>(n));
    return n;
  }
  int size() override { return static_cast<int>(mBytes.size()); }

  std::string mBytes;
  int mPosition = 0;
  int mWriteLimit = 1 << 30;
};

}  // namespace

TEST(SimpleStreamCrypt, StoredBytesStayTheSame) {
  // The test never deletes this stream; it keeps the pointer to look at the stored bytes while
  // crypt is alive.
  auto* stored = new MemoryStream({}, true);
  SimpleStreamCrypt crypt;
  crypt.init(stored);
  EXPECT_EQ(crypt.write("Veltara", 7, nullptr), 7);
  // Four header bytes, then one stored byte for each of the seven letters. The exact values are
  // pinned because a round trip alone would still pass if writing and reading changed together.
  EXPECT_EQ(stored->mBytes, std::string("yrcs\x7a\x5f\x45\xad\xfe\x71\x44"));
}

TEST(SimpleStreamCrypt, AShortWriteKeepsTheRestReadable) {
  auto* stored = new MemoryStream({}, true);
  SimpleStreamCrypt crypt;
  crypt.init(stored);
  stored->mWriteLimit = 6;
  int done = -1;
  // The result counts letters only: 6 of 10 went out, although the stored bytes also hold the
  // 4-byte header.
  EXPECT_EQ(crypt.write("ABCDEFGHIJ", 10, &done), 6);
  EXPECT_EQ(done, 6);
  stored->mWriteLimit = 1 << 30;
  // Goes on at the seventh letter. Whatever position the transformation keeps must have moved by
  // the 6 bytes taken, not the 10 offered, or the reader below would not get the text back.
  EXPECT_EQ(crypt.write("GHIJ", 4, nullptr), 4) << "the caller writes what did not go out";

  SimpleStreamCrypt reader;
  reader.init(new MemoryStream(stored->mBytes));
  char back[10];
  ASSERT_EQ(reader.read(back, 10, nullptr), 10);
  EXPECT_EQ(std::string(back, 10), "ABCDEFGHIJ");
}

TEST(SimpleStreamCrypt, AStreamShorterThanItsHeaderHasNoSizeToReadIntoMemory) {
  SimpleStreamCrypt crypt;
  crypt.init(new MemoryStream("yr"));
  char* block = nullptr;
  int size = 7;
  EXPECT_THROW(crypt.readToMemory(&block, &size, 2), notSupported);
  // The throw comes before the caller's pointer is touched, so there is nothing to free.
  EXPECT_EQ(block, nullptr);
}

TEST_F(StreamTest, PlainFilesOpenAsThemselvesAtTheirStart) {
  // "yrc" is one byte short of the header and "yrcX" differs in its fourth byte, so a near match
  // must still open as a plain file.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"plain", "province data"}, {"short", "yrc"}, {"empty", ""}, {"almost", "yrcX and more"}};
  for (const auto& c : cases) {
    std::unique_ptr<SStream> stream(SOpen(Write(c.name, c.bytes).c_str(), 'r', true));
    ASSERT_NE(dynamic_cast<SFile*>(stream.get()), nullptr) << c.name;
    // Telling the two kinds apart depends on the first bytes; position 0 shows that none of them
    // is lost to the caller.
    EXPECT_EQ(stream->tell(), 0) << c.name;
    EXPECT_EQ(stream->size(), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(ReadAll(*stream, 100), c.bytes);
  }
}

TEST_F(StreamTest, EncipheredRoundTripKeepsTheHeaderInFront) {
  const std::string path = (mDir / "secret").string();
  std::string text;
  // Since 7 is odd, every 256 steps run through all byte values, zero and those above 127
  // included.
  for (int i = 0; i < 10000; ++i) text += static_cast<char>(i * 7);
  {
    // The inner block ends crypt's life before the file is read back by its path.
    auto* file = new SFile();
    file->open_posix(path.c_str(), 'w');
    SimpleStreamCrypt crypt;
    crypt.init(file);
    int done = -1;
    EXPECT_EQ(crypt.write(text.data(), 5000, &done), 5000);
    EXPECT_EQ(done, 5000);
    crypt.write(text.data() + 5000, 5000, nullptr);
  }
  const std::string stored = FileBytes(path);
  // Two writes of 5000 bytes add a single header: 10004 bytes, not 10008.
  ASSERT_EQ(stored.size(), text.size() + 4);
  EXPECT_EQ(stored.substr(0, 4), "yrcs");
  EXPECT_NE(stored.substr(4, 64), text.substr(0, 64)) << "the bytes are transformed";

  std::unique_ptr<SStream> stream(SOpen(path.c_str(), 'r', true));
  ASSERT_NE(dynamic_cast<SimpleStreamCrypt*>(stream.get()), nullptr);
  // The size leaves out the header, so it is 10000 here.
  EXPECT_EQ(stream->size(), static_cast<int>(text.size()));
  // The uneven split checks that decoding carries on across reads; the second asks for 20000 with
  // 9997 left.
  std::string back = ReadAll(*stream, 3);
  back += ReadAll(*stream, 20000);
  EXPECT_EQ(back, text);
  EXPECT_THROW(stream->tell(), notSupported);

  std::unique_ptr<SStream> raw(SOpen(path.c_str(), 'r', false));
  EXPECT_NE(dynamic_cast<SFile*>(raw.get()), nullptr) << "without decoding: the file as stored";
}

TEST_F(StreamTest, ReadToMemoryLeavesRoomForTheCaller) {
  std::unique_ptr<SStream> stream(SOpen(Write("ten", "0123456789").c_str(), 'r', false));
  char* block = nullptr;
  int size = 0;
  // The last argument asks for one byte beyond the content. Neither the result nor size counts it,
  // which is what makes writing block[10] valid. The caller frees the block with delete[].
  EXPECT_EQ(stream->readToMemory(&block, &size, 1), 10);
  EXPECT_EQ(size, 10);
  block[10] = '\0';
  EXPECT_STREQ(block, "0123456789");
  delete[] block;
}

TEST_F(StreamTest, FailuresAndUnsupportedOperationsThrow) {
  SFile file;
  // An unknown mode leaves the file closed without throwing, and the later calls throw noStream. A
  // missing file opened with 'r' throws at once.
  file.open_posix(Write("x", "abc").c_str(), 'x');
  EXPECT_FALSE(file.isOpen());
  char byte;
  EXPECT_THROW(file.read(&byte, 1, nullptr), noStream);
  EXPECT_THROW(file.tell(), noStream);
  EXPECT_THROW(file.open_posix((mDir / "missing").c_str(), 'r'), openFailure);
  EXPECT_THROW(SOpen((mDir / "missing").c_str(), 'r', true), std::exception);

  SStream base;
  EXPECT_THROW(base.size(), notSupported);
  EXPECT_THROW(base.write("a", 1, nullptr), notSupported);
  SimpleStreamCrypt unattached;
  EXPECT_THROW(unattached.readHeader(), noStream);
  EXPECT_THROW(unattached.writeHeader(), noStream);

  const std::string path = Write("log", "ab");
  {
    // The block closes the appended file before it is opened again for reading.
    SFile appended;
    appended.open_posix(path.c_str(), 'a');
    EXPECT_TRUE(appended.writable());
    appended.write("cd", 2, nullptr);
  }
  SFile reread;
  reread.open_posix(path.c_str(), 'r');
  EXPECT_FALSE(reread.writable());
  EXPECT_EQ(ReadAll(reread, 10), "abcd");
}
