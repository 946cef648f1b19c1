#pragma once
// Small BMP files made byte by byte for the tests, and pictures made by ImageMagick.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bmptest {

inline void Put16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Headers of a BMP with a 40-byte information header, a colour table of `colours` entries
// (entry i is blue i, green 255 - i, red i / 2) and the pixel data after it.
inline std::string Bmp(int width, int height, int bits, int compression, const std::string& pixels,
                       int colours = 256, int infoSize = 40) {
  std::string s(14 + infoSize, '\0');
  s[0] = 'B';
  s[1] = 'M';
  const uint32_t offset = 14 + infoSize + colours * 4;
  Put32(s, 10, offset);
  Put32(s, 14, infoSize);
  Put32(s, 18, static_cast<uint32_t>(width));
  Put32(s, 22, static_cast<uint32_t>(height));
  Put16(s, 26, 1);
  Put16(s, 28, bits);
  Put32(s, 30, compression);
  Put32(s, 46, colours);
  for (int i = 0; i < colours; ++i) {
    s += static_cast<char>(i);
    s += static_cast<char>(255 - i);
    s += static_cast<char>(i / 2);
    s += '\0';
  }
  Put32(s, 2, static_cast<uint32_t>(s.size() + pixels.size()));
  return s + pixels;
}

inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Runs a shell command; true when it succeeded.
inline bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

}  // namespace bmptest
