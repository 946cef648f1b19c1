// libFuzzer target: the WAV loader's header parser and sample reader over any bytes, read from
// memory as from a file.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "GameWrapper/WAVLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> copy(data, data + size);
  std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  if (!file) return 0;
  {
    WAVLoader loader(file);
    if (loader.IsValid()) {
      // Valid data lies inside the file: every byte of it can be read, and no byte more.
      if (loader.DataOffset() + loader.DataSize() > size) __builtin_trap();
      std::vector<uint8_t> samples(loader.DataSize());
      if (!loader.GetWAVFileData(samples.data(), 0, samples.size())) __builtin_trap();
      uint8_t byte;
      if (loader.GetWAVFileData(&byte, loader.DataSize(), 1)) __builtin_trap();
    }
  }
  std::fclose(file);
  return 0;
}
