// Picture loading and text drawing: BMP loads per second of a typical 8-bit interface picture,
// plain and RLE8, beside reading the same file's bytes; characters drawn per second beside
// copying a glyph box of pixels per character.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/File.h"
#include "graphics/Bitmap.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/Fonts.h"

namespace {

namespace fs = std::filesystem;

// A temporary data folder with a 256 x 256 picture of flat panels with outlines (the kind the
// interface loads), stored plain and RLE8, and the generated fonts.
struct Folder {
  fs::path root;
  Folder() {
    SetDataPath();
    root = fs::temp_directory_path() / ("veltara-bench-graphics-" + std::to_string(::getpid()));
    fs::create_directories(root);
    fs::current_path(root);
    std::vector<uint8_t> pixels(256 * 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        pixels[y * 256 + x] =
            (x % 64 == 0 || y % 32 == 0) ? 2 : static_cast<uint8_t>(20 + (x / 64) * 4 + y / 32);
    datagen::Palette256 palette{};
    std::string error;
    datagen::WriteDataFile(".", "plain.bmp", datagen::EncodeBmp8(256, 256, pixels, palette, false),
                           error);
    datagen::WriteDataFile(".", "rle.bmp", datagen::EncodeBmp8(256, 256, pixels, palette, true),
                           error);
    datagen::WriteFonts(".", error);
  }
  ~Folder() {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
  }
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

void BmpLoad_CBitmap(benchmark::State& state, const char* name) {
  TheFolder();
  for (auto _ : state) {
    CBitmap bitmap(name);
    benchmark::DoNotOptimize(bitmap.Lock());
  }
  state.SetItemsProcessed(state.iterations());
}

// Baseline: opening the same file and copying its bytes into a buffer of the picture's size.
void BmpLoad_BaselineReadBytes(benchmark::State& state, const char* name) {
  TheFolder();
  std::vector<uint8_t> buffer(256 * 256 + 2048);
  for (auto _ : state) {
    std::FILE* file = std::fopen(name, "rb");
    const size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    std::vector<uint8_t> copy(256 * 256);
    std::memcpy(copy.data(), buffer.data(), n < copy.size() ? n : copy.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BmpLoad_CBitmap, plain8, "plain.bmp");
BENCHMARK_CAPTURE(BmpLoad_CBitmap, rle8, "rle.bmp");
BENCHMARK_CAPTURE(BmpLoad_BaselineReadBytes, plain8, "plain.bmp");
BENCHMARK_CAPTURE(BmpLoad_BaselineReadBytes, rle8, "rle.bmp");

const char kText[] =
    "The 3rd Army holds the river line near the capital; supply is low and the weather is bad.";

void Text_Print(benchmark::State& state) {
  TheFolder();
  static CFont font;
  static const bool loaded = font.Init("gfx\\fonts\\eurostilecond14.bmp", 14) == 1;
  CImage image(1024, 32, 16);
  for (auto _ : state) benchmark::DoNotOptimize(font.Print(kText, 0, 4, &image, 0xFFFF));
  state.SetItemsProcessed(state.iterations() * (sizeof kText - 1));
  if (!loaded) state.SkipWithError("font did not load");
}

// Baseline: copying one glyph box (cell width x 14 pixels) per character.
void Text_BaselineCopyGlyphBoxes(benchmark::State& state) {
  CImage image(1024, 32, 16);
  std::vector<uint16_t> box(16 * 14, 0xFFFF);
  for (auto _ : state) {
    uint8_t* pixels = image.Lock();
    for (size_t c = 0; c < sizeof kText - 1; ++c)
      for (int row = 0; row < 14; ++row)
        std::memcpy(pixels + (4 + row) * image.GetPitch() + (c * 8 % 1000) * 2,
                    box.data() + row * 16, 16);
    image.Unlock();
    benchmark::DoNotOptimize(pixels);
  }
  state.SetItemsProcessed(state.iterations() * (sizeof kText - 1));
}

BENCHMARK(Text_Print);
BENCHMARK(Text_BaselineCopyGlyphBoxes);

}  // namespace
