#pragma once
// Byte streams: a stream over a C library file, and converter streams that wrap another stream
// and transform its bytes (one enciphers and deciphers). SOpen opens a file and, for reading,
// puts the matching converter in front when the file's first bytes announce one.
#include <cstdint>
#include <cstdio>
#include <exception>

namespace Kestrel {

class noStream : public std::exception {};      // no file or inner stream
class notSupported : public std::exception {};  // operation not offered
class openFailure : public std::exception {};   // a file could not be opened
class outOfMemory : public std::exception {};   // a buffer could not be allocated

class SStream {
 public:
  SStream() = default;
  SStream(const SStream&) = delete;
  SStream& operator=(const SStream&) = delete;
  virtual ~SStream() = default;

  // Each returns the bytes done and stores them in *done when given.
  virtual int read(void* buffer, int count, int* done);
  virtual int write(void const* buffer, int count, int* done);
  virtual int size();
  virtual int tell();
  virtual void seek(int offset, bool fromStart);

  // Reads the whole stream into a new block of size + extra bytes (the extra ones are left as
  // they are); the caller frees the block with delete[]. Returns what read returns. A stream
  // whose size cannot be taken throws notSupported.
  int readToMemory(char** buffer, int* size, int extra);

  bool writable() const { return mWritable; }

 protected:
  bool mWritable = false;
};

class SFile : public SStream {
 public:
  ~SFile() override;
  // 'r' reads, 'w' writes (truncating), 'a' appends; any other mode opens nothing.
  void open_posix(const char* path, char mode);
  int read(void* buffer, int count, int* done) override;
  int write(void const* buffer, int count, int* done) override;
  int size() override;
  int tell() override;
  void seek(int offset, bool fromStart) override;
  bool isOpen() const { return mFile != nullptr; }

 private:
  std::FILE* mFile = nullptr;
};

class SStreamConverter : public SStream {
 public:
  static constexpr int kHeaderSize = 4;

  SStreamConverter();
  ~SStreamConverter() override;  // deletes the inner stream
  int size() override;           // the inner stream's size less the header
  // Takes the inner stream (owned from here) and its writable flag; a reading converter then
  // reads the header, a writing one writes it.
  virtual void init(SStream* inner);
  virtual void readHeader();   // skips the header
  virtual void writeHeader();  // the plain converter has none to write

  // A converter in front of the stream when its first bytes announce one (the stream is then
  // owned by it), else the stream itself, back at its start.
  static SStream* createDecompressor(SStream* stream);

 protected:
  static constexpr int kBufferSize = 4096;
  SStream* mInner = nullptr;
  unsigned char* mBuffer = nullptr;
  int mState = -2;
};

// Enciphers what it writes and deciphers what it reads, behind the header "yrcs".
class SimpleStreamCrypt : public SStreamConverter {
 public:
  int read(void* buffer, int count, int* done) override;
  int write(void const* buffer, int count, int* done) override;
  void writeHeader() override;

 private:
  unsigned char keyByte();
  int mHeaderSize = kHeaderSize;
  uint32_t mKey = 0x2F6B1D35u;
};

// Opens the file; 'r' with decode set puts a converter in front when the file announces one.
// Any failure throws std::exception.
SStream* SOpen(const char* path, char mode, bool decode);

}  // namespace Kestrel
