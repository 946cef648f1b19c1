#pragma once
// WAVLoader: reads the header of a RIFF/WAVE file and hands out its PCM sample data by offset.
#include <cstdint>
#include <cstdio>

class WAVLoader {
 public:
  // Opens the file (backslashes made slashes), parses its header, and closes it again unless it
  // is to be kept open.
  WAVLoader(char const* path, bool keepOpen);
  // Parses a file that is already open (for example one in memory); the loader does not close
  // it and has no path to reopen it by.
  explicit WAVLoader(std::FILE* file);
  ~WAVLoader();
  WAVLoader(WAVLoader const&) = delete;
  WAVLoader& operator=(WAVLoader const&) = delete;

  bool IsValid() const { return mValid; }
  // Opens the file when it is not open; true when it is open.
  bool OpenWAVFileData();
  // count bytes of sample data from offset into the data chunk, as stored; false when the range
  // leaves the data or the file falls short.
  bool GetWAVFileData(void* buffer, unsigned long offset, unsigned long count);
  void CloseSampleData();

  unsigned long DataOffset() const { return mDataOffset; }
  unsigned long DataSize() const { return mDataSize; }
  uint16_t BitsPerSample() const { return mBitsPerSample; }
  uint16_t Channels() const { return mChannels; }
  uint32_t SampleRate() const { return mSampleRate; }

 private:
  bool LoadHeader();

  bool mValid = false;
  char* mPath = nullptr;
  std::FILE* mFilePtr = nullptr;
  bool mOwnsFile = true;
  unsigned long mDataOffset = 0;
  unsigned long mDataSize = 0;
  uint16_t mBitsPerSample = 0;
  uint16_t mChannels = 0;
  uint32_t mSampleRate = 0;
};
