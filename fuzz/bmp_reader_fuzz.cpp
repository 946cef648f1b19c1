// libFuzzer target: the BMP reader over any bytes, through a file as the game reads it: the
// own-memory load, a load at a given pitch into a guarded buffer, and the palette reader.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"

namespace {

std::string TempName() {
  static std::string name = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/bmp_fuzz_" + std::to_string(::getpid()) +
           ".bmp";
  }();
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = TempName();
  std::FILE* out = std::fopen(name.c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);

  CBitmap own(name.c_str());
  if (own.Lock() != nullptr) {
    // Every pixel of the rows must be readable.
    volatile uint8_t sum = 0;
    const uint8_t* pixels = own.Lock();
    for (int y = 0; y < own.GetHeight(); ++y)
      sum = sum + pixels[static_cast<int64_t>(y) * own.GetPitch() + own.GetPitch() - 1];
  }

  // A caller-sized buffer of 64 rows of 256 bytes; the reader must refuse what does not fit
  // rather than write past it, and ASan watches the end.
  constexpr int kPitch = 256;
  std::vector<uint8_t> memory(static_cast<size_t>(kPitch) * 64);
  CBitmap other;
  if (size >= 30) {
    int32_t width, height;
    std::memcpy(&width, data + 18, 4);
    std::memcpy(&height, data + 22, 4);
    if (width > 0 && width <= kPitch / 2 && height > 0 && height <= 64)
      other.Load(name.c_str(), memory.data(), kPitch);
  }

  uint8_t table[1024];
  CBitmap::LoadPalette(name.c_str(), table);
  std::remove(name.c_str());  // one file per run, gone when the run ends
  return 0;
}
