// Tests of the WAV loader: files made by sox, and hand-built files that bend each header rule.
#include <gtest/gtest.h>

#include <cstring>

#include "GameWrapper/WAVLoader.h"
#include "SoundFiles.h"

namespace {

using namespace soundtest;

struct SoxCase {
  int rate, channels, bits;
};

class WAVLoaderSoxTest : public ::testing::TestWithParam<SoxCase> {};

TEST_P(WAVLoaderSoxTest, ReadsFormatAndSamplesAsSoxWroteThem) {
  const SoxCase c = GetParam();
  auto dir = TempFolder("soxwav");
  std::string wav = SoxWav(dir, "tone", c.rate, c.channels, c.bits, 0.05);
  ASSERT_FALSE(wav.empty());
  // The samples as sox reads them back from its own file (no dither: the same bytes).
  std::string raw = (dir / "tone.raw").string();
  ASSERT_EQ(std::system(("sox -D '" + wav + "' -t raw '" + raw + "'").c_str()), 0);
  std::vector<uint8_t> samples = ReadAll(raw);
  ASSERT_FALSE(samples.empty());

  WAVLoader loader(wav.c_str(), false);
  ASSERT_TRUE(loader.IsValid());
  EXPECT_EQ(loader.SampleRate(), uint32_t(c.rate));
  EXPECT_EQ(loader.Channels(), c.channels);
  EXPECT_EQ(loader.BitsPerSample(), c.bits);
  // Must hold before the reads, since the buffer takes its length from sox's bytes and not from
  // the loader.
  ASSERT_EQ(loader.DataSize(), samples.size());
  ASSERT_TRUE(loader.OpenWAVFileData());
  std::vector<uint8_t> read(samples.size());
  ASSERT_TRUE(loader.GetWAVFileData(read.data(), 0, read.size()));
  EXPECT_EQ(read, samples);
  // A part from the middle, and ranges that leave the data.
  ASSERT_TRUE(loader.GetWAVFileData(read.data(), 10, 20));
  EXPECT_EQ(0, std::memcmp(read.data(), samples.data() + 10, 20));
  // Starting one byte in, a full-length read would end one byte past the data.
  EXPECT_FALSE(loader.GetWAVFileData(read.data(), 1, samples.size()));
  // Even a read of no bytes is refused when it starts beyond the end.
  EXPECT_FALSE(loader.GetWAVFileData(read.data(), samples.size() + 1, 0));
  loader.CloseSampleData();

  // The same file cut short is refused.
  std::vector<uint8_t> bytes = ReadAll(wav);
  // The RIFF header keeps the old size, so it now promises 7 bytes more than the file has.
  bytes.resize(bytes.size() - 7);
  WriteAll((dir / "cut.wav").string(), bytes);
  EXPECT_FALSE(WAVLoader((dir / "cut.wav").string().c_str(), false).IsValid());
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Formats, WAVLoaderSoxTest,
                         ::testing::Values(SoxCase{22050, 1, 16}, SoxCase{11025, 2, 8},
                                           SoxCase{44100, 2, 16}, SoxCase{8000, 1, 8}));

std::vector<uint8_t> Samples(size_t n) { return std::vector<uint8_t>(n, 0x40); }

struct HeaderCase {
  const char* name;
  std::vector<uint8_t> file;
  bool valid;
};

// Apart from the last two, each bad case bends one rule of a loadable file and keeps the rest
// right, so a refusal points to that rule. The plain file has 24 + 108 bytes of chunks, a RIFF
// size of 136 and 144 bytes in all.
std::vector<HeaderCase> HeaderCases() {
  std::vector<HeaderCase> cases;
  auto fmt = Fmt(1, 1, 22050, 16);
  auto chunks = [&](std::initializer_list<std::pair<const char*, std::vector<uint8_t>>> list,
                    bool pad = true) {
    std::vector<uint8_t> b;
    for (auto& [id, data] : list) PutChunk(b, id, data, pad);
    return b;
  };
  cases.push_back({"plain", Riff(chunks({{"fmt ", fmt}, {"data", Samples(100)}})), true});
  // The size must match exactly: 135 is refused where 136 bytes follow, and so is 137 in the next
  // case.
  cases.push_back(
      {"riff size one short", Riff(chunks({{"fmt ", fmt}, {"data", Samples(100)}}), -1), false});
  cases.push_back(
      {"riff size one long", Riff(chunks({{"fmt ", fmt}, {"data", Samples(100)}}), 1), false});
  // Two channels of 8 bits are allowed, which leaves the tag 3 as the only ground for refusal.
  cases.push_back(
      {"float tag", Riff(chunks({{"fmt ", Fmt(3, 2, 22050, 8)}, {"data", Samples(8)}})), false});
  cases.push_back(
      {"24-bit", Riff(chunks({{"fmt ", Fmt(1, 1, 22050, 24)}, {"data", Samples(9)}})), false});
  cases.push_back({"three channels",
                   Riff(chunks({{"fmt ", Fmt(1, 3, 22050, 16)}, {"data", Samples(6)}})), false});
  cases.push_back({"no data chunk", Riff(chunks({{"fmt ", fmt}, {"LIST", Samples(10)}})), false});
  cases.push_back({"no fmt chunk", Riff(chunks({{"data", Samples(10)}})), false});
  cases.push_back(
      {"short fmt", Riff(chunks({{"fmt ", Samples(14)}, {"data", Samples(10)}})), false});
  {
    auto b = chunks({{"fmt ", fmt}, {"data", Samples(100)}});
    // Too few for the 8 bytes of a chunk's id and size. Riff() counts them in, so the refusal has
    // to come from the walk over the chunks, not from the RIFF size.
    b.insert(b.end(), {1, 2, 3, 4});
    cases.push_back({"four stray bytes", Riff(b), false});
  }
  // The loader has to step over 8 + 3 + 1 bytes to land on the data chunk.
  cases.push_back({"odd chunk with its pad byte",
                   Riff(chunks({{"fmt ", fmt}, {"junk", Samples(3)}, {"data", Samples(10)}})),
                   true});
  // Without the pad byte the same step lands one byte into the id of the data chunk, so that chunk
  // is missed.
  cases.push_back(
      {"odd chunk without its pad byte",
       Riff(chunks({{"fmt ", fmt}, {"junk", Samples(3)}, {"data", Samples(10)}}, false)), false});
  // Two extra bytes make the format 18 long; it is accepted and the data after it is still found.
  cases.push_back({"long fmt",
                   Riff(chunks({{"fmt ",
                                 [&] {
                                   auto f = fmt;
                                   f.insert(f.end(), {0, 0});
                                   return f;
                                 }()},
                                {"data", Samples(10)}})),
                   true});
  {
    // A data chunk that claims more bytes than the file holds.
    auto b = chunks({{"fmt ", fmt}});
    // Written by hand because PutChunk() always stores the true size.
    PutId(b, "data");
    Put32(b, 1000);
    auto s = Samples(100);
    b.insert(b.end(), s.begin(), s.end());
    cases.push_back({"data size lies", Riff(b), false});
  }
  {
    // A chunk size near 4 GB must not wrap the count of what is left.
    auto b = chunks({{"fmt ", fmt}, {"data", Samples(10)}});
    // The chunks before it are valid, so only this one can fail the file. In 32 bits, 0xFFFFFFFF
    // plus its pad byte would wrap to 0 and pass for an empty chunk.
    PutId(b, "junk");
    Put32(b, 0xFFFFFFFFu);
    cases.push_back({"huge chunk size", Riff(b), false});
  }
  cases.push_back({"empty", {}, false});
  cases.push_back({"not riff", std::vector<uint8_t>(64, 'x'), false});
  return cases;
}

TEST(WAVLoaderHeader, AcceptsOnlyWellFormedHeaders) {
  auto dir = TempFolder("header");
  for (const HeaderCase& c : HeaderCases()) {
    // One name serves all cases: WriteAll() truncates the file, so no bytes of a longer case stay
    // behind.
    std::string path = (dir / "case.wav").string();
    WriteAll(path, c.file);
    WAVLoader loader(path.c_str(), false);
    EXPECT_EQ(loader.IsValid(), c.valid) << c.name;
  }
  std::filesystem::remove_all(dir);
}

TEST(WAVLoaderHeader, LaterChunkReplacesEarlierAndPathTakesBackslashes) {
  auto dir = TempFolder("later");
  std::vector<uint8_t> b;
  PutChunk(b, "fmt ", Fmt(1, 1, 8000, 8));
  PutChunk(b, "data", Samples(4));
  // Differs from the first format in channels, rate and depth, so a value kept from the earlier
  // chunk would show.
  PutChunk(b, "fmt ", Fmt(1, 2, 11025, 16));
  PutChunk(b, "data", Samples(12));
  std::filesystem::create_directories(dir / "sfx");
  WriteAll((dir / "sfx" / "later.wav").string(), Riff(b));
  std::string windowsPath = dir.string() + "\\sfx\\later.wav";
  WAVLoader loader(windowsPath.c_str(), true);
  ASSERT_TRUE(loader.IsValid());
  EXPECT_EQ(loader.Channels(), 2);
  EXPECT_EQ(loader.SampleRate(), 11025u);
  EXPECT_EQ(loader.DataSize(), 12u);
  // RIFF header, first format, first data, second format, then the second data chunk's own header:
  // 80 bytes from the start of the file.
  EXPECT_EQ(loader.DataOffset(), 12u + 24 + 12 + 24 + 8);
  std::filesystem::remove_all(dir);
}

TEST(WAVLoaderHeader, MissingFileIsInvalidAndReadsWithoutFileFail) {
  WAVLoader loader("/nonexistent/none.wav", false);
  EXPECT_FALSE(loader.IsValid());
  // An invalid loader can still be called: opening and reading both return false.
  EXPECT_FALSE(loader.OpenWAVFileData());
  char byte;
  EXPECT_FALSE(loader.GetWAVFileData(&byte, 0, 1));
}

}  // namespace
