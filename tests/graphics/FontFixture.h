#pragma once
// A small font strip made byte by byte: cells 12 wide and 3 high; character c is a block of ink
// (value 1) 1 + c % 4 columns wide on every row, so widths are known: "a" 2, "b" 3, "c" 4,
// "d" 1. The space is 12 / 6 = 2 wide.
#include <string>
#include <vector>

#include "core/Debug.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/graphics/BmpFiles.h"

class FontTest : public DataFolderTest {
 protected:
  static constexpr int kCell = 12;
  static constexpr int kHeight = 3;
  static int W(unsigned char c) { return 1 + c % 4; }

  void SetUp() override {
    DataFolderTest::SetUp();
    CVideo::_RGBFormat = 0;
    std::vector<std::string> rows;  // top row first
    for (int code = 33; code <= 255; ++code)
      for (int y = 0; y < kHeight; ++y) {
        std::string row(kCell, '\xFF');
        for (int x = 0; x < W(static_cast<unsigned char>(code)); ++x) row[x] = '\1';
        rows.push_back(row);
      }
    std::string pixels;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) pixels += *it;
    WriteFile("gfx/fonts/block.bmp",
              bmptest::Bmp(kCell, static_cast<int>(rows.size()), 8, 0, pixels));
    ASSERT_EQ(font.Init("gfx\\fonts\\block.bmp", kHeight), 1);
  }

  void TearDown() override {
    delete gpFontDB;
    gpFontDB = nullptr;
    DataFolderTest::TearDown();
  }

  CFont font;
};
