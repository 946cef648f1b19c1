// File streams and the converter streams over them.
#include "WindowsCompat/Stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"

namespace Kestrel {

namespace {
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

// There is no terminator, so it is compared by length with memcmp. The four bytes stand unciphered
// in the file.
constexpr char kCryptHeader[4] = {'y', 'r', 'c', 's'};

int Report(int n, int* done) {
  if (done) *done = n;
  return n;
}
}  // namespace

// The base versions throw, so a stream overrides just what it offers. SimpleStreamCrypt has no
// tell or seek, and calling either on it ends here.
int SStream::read(void*, int, int*) { throw notSupported(); }
int SStream::write(void const*, int, int*) { throw notSupported(); }
int SStream::size() { throw notSupported(); }
int SStream::tell() { throw notSupported(); }
void SStream::seek(int, bool) { throw notSupported(); }

int SStream::readToMemory(char** buffer, int* size, int extra) {
  const int total = this->size();
  // A size that cannot be taken would wrap the block to a few bytes.
  if (total < 0) throw notSupported();
  if (size) *size = total;
  // The sum is made in size_t so that a large size plus extra cannot overflow an int; a negative
  // extra counts as 0.
  char* block =
      new (std::nothrow) char[static_cast<size_t>(total) + static_cast<size_t>(std::max(extra, 0))];
  if (!block) throw outOfMemory();
  try {
    // Reading starts at the stream's present position, without a rewind. The result may be less
    // than the total already put in *size.
    const int n = read(block, total, nullptr);
    *buffer = block;
    return n;
  } catch (...) {
    // *buffer is not set yet at this point, so the caller has nothing to free after a throw.
    delete[] block;
    throw;
  }
}

SFile::~SFile() {
  if (mFile) std::fclose(mFile);
}

void SFile::open_posix(const char* path, char mode) {
  const char* cMode = nullptr;
  switch (mode) {
    case 'r': cMode = "rb"; break;
    case 'w': cMode = "wb"; break;
    case 'a': cMode = "ab"; break;
    // An unknown mode returns before the close below, so a file that is already open stays open.
    default: return;
  }
  if (mFile) std::fclose(mFile);
  mFile = OpenRegularFile(path, cMode);
  if (!mFile) {
    gLog.error("cannot open %s", path);
    throw openFailure();
  }
  mWritable = mode != 'r';
}

int SFile::read(void* buffer, int count, int* done) {
  if (!mFile) throw noStream();
  // A negative count would turn into a huge size_t in the call below.
  if (count <= 0) return Report(0, done);
  return Report(static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), mFile)), done);
}

int SFile::write(void const* buffer, int count, int* done) {
  if (!mFile) throw noStream();
  if (count <= 0) return Report(0, done);
  return Report(static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(count), mFile)), done);
}

int SFile::tell() {
  if (!mFile) throw noStream();
  return static_cast<int>(std::ftell(mFile));
}

void SFile::seek(int offset, bool fromStart) {
  if (!mFile) throw noStream();
  std::fseek(mFile, offset, fromStart ? SEEK_SET : SEEK_CUR);
}

int SFile::size() {
  if (!mFile) throw noStream();
  return static_cast<int>(filelength(mFile));
}

SStreamConverter::SStreamConverter() {
  mBuffer = new (std::nothrow) unsigned char[kBufferSize];
  if (!mBuffer) throw outOfMemory();
}

SStreamConverter::~SStreamConverter() {
  delete mInner;
  delete[] mBuffer;
}

int SStreamConverter::size() {
  if (!mInner) throw noStream();
  // For an inner stream of 100 bytes this gives 96, the bytes that read can deliver.
  return mInner->size() - kHeaderSize;
}

void SStreamConverter::init(SStream* inner) {
  // Set before the header calls, which both go through mInner. If one of them throws, the
  // converter already holds the stream and its destructor would delete it.
  mInner = inner;
  mWritable = inner && inner->writable();
  if (mWritable)
    writeHeader();
  else
    readHeader();
}

void SStreamConverter::readHeader() {
  if (!mInner) throw noStream();
  char header[kHeaderSize];
  // Read only to move the inner stream past the header; the comparison is made in
  // createDecompressor.
  mInner->read(header, kHeaderSize, nullptr);
}

void SStreamConverter::writeHeader() {}

SStream* SStreamConverter::createDecompressor(SStream* stream) {
  char header[kHeaderSize];
  const int n = stream->read(header, kHeaderSize, nullptr);
  // The test read has moved the stream, so it goes back to the start: a plain file is handed over
  // whole, and init can read the header again. The stream must therefore support seek. A file of 3
  // bytes gives n = 3 and counts as plain.
  stream->seek(0, true);
  if (n != kHeaderSize || std::memcmp(header, kCryptHeader, kHeaderSize) != 0) return stream;
  auto* crypt = new SimpleStreamCrypt();
  try {
    crypt->init(stream);
  } catch (...) {
    // Without this the destructor would delete the stream, and SOpen would delete it a second
    // time.
    crypt->mInner = nullptr;  // the caller still owns the stream
    delete crypt;
    throw;
  }
  return crypt;
}

// A keystream of the layer's own: each byte of data is combined with the next byte of a
// 32-bit linear congruential sequence, so reading in any pieces undoes writing in any pieces.
unsigned char SimpleStreamCrypt::keyByte() {
  // The product wraps modulo 2^32, which is part of the sequence. Any change to these numbers, the
  // shift or the starting key makes data already written unreadable.
  mKey = mKey * 1664525u + 1013904223u;
  return static_cast<unsigned char>(mKey >> 24);
}

int SimpleStreamCrypt::read(void* buffer, int count, int* done) {
  if (!mInner) throw noStream();
  const int n = mInner->read(buffer, count, nullptr);
  auto* bytes = static_cast<unsigned char*>(buffer);
  // The key moves on by the n bytes really read, so after a short read the next call continues
  // with the right key byte.
  for (int i = 0; i < n; ++i) bytes[i] ^= keyByte();
  return Report(n, done);
}

int SimpleStreamCrypt::write(void const* buffer, int count, int* done) {
  if (!mInner) throw noStream();
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  int written = 0;
  while (written < count) {
    // The data is enciphered in mBuffer because the caller's bytes are const. 10000 bytes go out
    // as 4096, 4096 and 1808.
    const int chunk = std::min(count - written, kBufferSize);
    const uint32_t keyBefore = mKey;
    for (int i = 0; i < chunk; ++i) mBuffer[i] = bytes[written + i] ^ keyByte();
    const int n = std::max(mInner->write(mBuffer, chunk, nullptr), 0);
    written += n;
    if (n < chunk) {
      // Only n bytes went out: the key stays in step with what the stream really holds.
      mKey = keyBefore;
      // If 1000 of 4096 bytes went out, the key returns to its value before the chunk and takes
      // 1000 steps, so a retry from that byte fits.
      for (int i = 0; i < n; ++i) keyByte();
      break;
    }
  }
  return Report(written, done);
}

void SimpleStreamCrypt::writeHeader() {
  if (!mInner) throw noStream();
  // Written straight to the inner stream, so the header uses up no key bytes; readHeader bypasses
  // the key likewise, and both sides start the data with the same key byte.
  mInner->write(kCryptHeader, mHeaderSize, nullptr);
}

SStream* SOpen(const char* path, char mode, bool decode) {
  auto* file = new SFile();
  try {
    file->open_posix(path, mode);
    // Only reading can bring in a converter here; a file opened with 'w' or 'a' is returned plain
    // even with decode set.
    if (mode == 'r' && decode) return SStreamConverter::createDecompressor(file);
    return file;
  } catch (...) {
    delete file;
    // The specific type is dropped, so a handler for openFailure does not catch a failure of
    // SOpen.
    throw std::exception();
  }
}

}  // namespace Kestrel
