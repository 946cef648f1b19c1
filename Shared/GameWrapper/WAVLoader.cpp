// WAVLoader: the RIFF/WAVE header parser and the sample data reader.
#include "GameWrapper/WAVLoader.h"

#include <cstdlib>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"

namespace {

// Assembled byte by byte, lowest first, so the result does not depend on the host's byte order:
// bytes 10 00 00 00 (hex) give 16.
bool ReadU32(std::FILE* file, uint32_t& value) {
  unsigned char b[4];
  if (std::fread(b, 1, 4, file) != 4) return false;
  value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

bool ReadId(std::FILE* file, char id[4]) { return std::fread(id, 1, 4, file) == 4; }

uint16_t U16(unsigned char const* b) { return uint16_t(b[0] | b[1] << 8); }
uint32_t U32(unsigned char const* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

WAVLoader::WAVLoader(char const* path, bool keepOpen) {
  if (!path) return;
  // The loader keeps its own copy because the slashes are rewritten in place and a later reopen
  // needs the path; the destructor frees it.
  mPath = strdup(path);
  if (!mPath) return;
  Windows::ConvertBackslashToSlash(mPath);
  if (!OpenWAVFileData()) return;
  mValid = LoadHeader();
  // The parsed header values stay usable after closing, but GetWAVFileData does not reopen the
  // file itself: call OpenWAVFileData first.
  if (!keepOpen) CloseSampleData();
}

WAVLoader::WAVLoader(std::FILE* file) : mFilePtr(file), mOwnsFile(false) {
  if (mFilePtr) mValid = LoadHeader();
}

WAVLoader::~WAVLoader() {
  CloseSampleData();
  std::free(mPath);
}

bool WAVLoader::OpenWAVFileData() {
  if (!mFilePtr && mPath) {
    mFilePtr = Kestrel::OpenRegularFile(Windows::GetFileSystemSuitablePath(mPath), "rb");
    mOwnsFile = true;
  }
  return mFilePtr != nullptr;
}

void WAVLoader::CloseSampleData() {
  // A borrowed file is only forgotten, not closed; with no path, OpenWAVFileData cannot bring it
  // back.
  if (mFilePtr && mOwnsFile) std::fclose(mFilePtr);
  mFilePtr = nullptr;
}

bool WAVLoader::GetWAVFileData(void* buffer, unsigned long offset, unsigned long count) {
  if (!mFilePtr) {
    KW_assert_failed("mFilePtr", __FILE__, __LINE__);
    return false;
  }
  // Subtracting, rather than adding offset and count, cannot wrap: with 100 data bytes and offset
  // 90, a count of 11 exceeds the 10 left and is refused.
  if (!mValid || offset > mDataSize || count > mDataSize - offset) return false;
  if (std::fseek(mFilePtr, long(mDataOffset + offset), SEEK_SET) != 0) return false;
  return std::fread(buffer, 1, count, mFilePtr) == count;
}

// Every chunk size is checked against what the RIFF size leaves, and the RIFF size against the
// file's length, so a lying size can never send a seek or a read past the file's end.
bool WAVLoader::LoadHeader() {
  std::FILE* f = mFilePtr;
  if (std::fseek(f, 0, SEEK_END) != 0) return false;
  long fileSize = std::ftell(f);
  if (fileSize < 0 || std::fseek(f, 0, SEEK_SET) != 0) return false;
  char id[4];
  uint32_t riffSize = 0;
  if (!ReadId(f, id) || std::memcmp(id, "RIFF", 4) != 0 || !ReadU32(f, riffSize)) return false;
  // Summed in 64 bits so a huge size cannot wrap; bytes trailing after the RIFF chunk also refuse
  // the file.
  if (uint64_t(riffSize) + 8 != uint64_t(fileSize)) return false;
  if (!ReadId(f, id) || std::memcmp(id, "WAVE", 4) != 0) return false;
  if (riffSize < 4) return false;
  uint64_t left = riffSize - 4;
  if (left < 8) return false;
  bool haveFormat = false, haveData = false;
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  // position is the file offset and left the RIFF bytes not yet walked. With a 16-byte format
  // chunk and 4 data bytes, riffSize is 40, left starts at 36 and falls to 12, then 0, and the
  // data offset becomes 44.
  uint64_t position = 12;
  while (true) {
    uint32_t size = 0;
    if (!ReadId(f, id) || !ReadU32(f, size)) return false;
    left -= 8;
    position += 8;
    // Chunks are padded to even length: size 5 takes up 6 bytes.
    uint64_t padded = uint64_t(size) + (size & 1);
    // A chunk, with its pad byte, must fit in what is left: sample data cut short is refused.
    if (padded > left) return false;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (size < 16) return false;
      unsigned char b[16];
      if (std::fread(b, 1, 16, f) != 16) return false;
      uint16_t tag = U16(b);
      channels = U16(b + 2);
      rate = U32(b + 4);
      bits = U16(b + 14);
      if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
      haveFormat = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      // If there are several data chunks, the last one wins.
      mDataOffset = static_cast<unsigned long>(position);
      mDataSize = size;
      haveData = true;
    }
    position += padded;
    // Skips sample data, unknown chunks and any format bytes past the 16 read.
    if (std::fseek(f, long(position), SEEK_SET) != 0) return false;
    left -= padded;
    if (left == 0) break;
    if (left < 8) return false;
  }
  // The two chunks may come in either order, but both must be present.
  if (!haveFormat || !haveData) return false;
  mChannels = channels;
  mBitsPerSample = bits;
  mSampleRate = rate;
  return true;
}
