// Writing 8-bit (plain or RLE8) and 24-bit BMP files, little-endian, every byte set.
#include "tools/datagen/BmpWriter.h"

#include <fstream>

namespace datagen {
namespace {

// Builds whole BMP files as byte strings: headers, then the colour table of an 8-bit picture, then
// the rows. Both encoders take rows top first and emit them from the last to the first, since BMP
// files with a positive height are stored bottom up. They assemble the pixel data before the
// headers, because the headers carry its size. Put16 and Put32 split values into bytes by hand, so
// the output does not depend on the machine's byte order.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

std::string Headers(int width, int height, int bits, int compression, uint32_t tableBytes,
                    uint32_t dataBytes) {
  std::string s;
  s += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header; with a 1024-byte colour table the
  // pixels start at offset 1078.
  Put32(s, 54 + tableBytes + dataBytes);
  Put32(s, 0);
  Put32(s, 54 + tableBytes);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, static_cast<uint32_t>(bits));
  Put32(s, static_cast<uint32_t>(compression));
  Put32(s, dataBytes);
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, bits == 8 ? 256 : 0);
  Put32(s, 0);
  return s;
}

// One row of RLE8: runs of equal bytes, literal stretches of 3 or more otherwise.
void EncodeRow(const uint8_t* row, int width, std::string& out) {
  int x = 0;
  while (x < width) {
    int run = 1;
    while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
    if (run >= 2) {
      out += static_cast<char>(run);
      out += static_cast<char>(row[x]);
      x += run;
      continue;
    }
    // A literal stretch up to the next pair of equal bytes.
    int end = x + 1;
    while (end < width && end - x < 255 && !(end + 1 < width && row[end] == row[end + 1])) ++end;
    const int count = end - x;
    // After a zero byte, RLE8 reads 0, 1 and 2 as commands, so a literal stretch needs at least
    // three bytes. Shorter ones become runs of length one.
    if (count < 3) {
      for (int i = 0; i < count; ++i) {
        out += '\1';
        out += static_cast<char>(row[x + i]);
      }
    } else {
      out += '\0';
      out += static_cast<char>(count);
      out.append(reinterpret_cast<const char*>(row + x), count);
      // Literal stretches are padded to an even number of bytes: three pixels take 0, 3, the
      // pixels and one more 0.
      if (count & 1) out += '\0';
    }
    x = end;
  }
}

}  // namespace

std::string EncodeBmp8(int width, int height, const std::vector<uint8_t>& pixels,
                       const Palette256& palette, bool rle) {
  std::string table;
  for (const Rgb8& c : palette) {
    table += static_cast<char>(c.b);
    table += static_cast<char>(c.g);
    table += static_cast<char>(c.r);
    table += '\0';
  }
  // Rows are padded to a multiple of four bytes: width 6 gives 8, width 120 stays 120.
  const int rowLength = (width + 3) & ~3;
  std::string plain;
  for (int y = height - 1; y >= 0; --y) {
    plain.append(reinterpret_cast<const char*>(pixels.data() + static_cast<size_t>(y) * width),
                 width);
    plain.append(static_cast<size_t>(rowLength - width), '\0');
  }
  if (rle) {
    std::string coded;
    for (int y = height - 1; y >= 0; --y) {
      EncodeRow(pixels.data() + static_cast<size_t>(y) * width, width, coded);
      coded += '\0';
      // A zero pair ends a row; after the last one stored, which is the top row, 0 and 1 end the
      // bitmap instead.
      coded += y == 0 ? '\1' : '\0';
    }
    if (coded.size() < plain.size())
      return Headers(width, height, 8, 1, 1024, static_cast<uint32_t>(coded.size())) + table +
             coded;
  }
  return Headers(width, height, 8, 0, 1024, static_cast<uint32_t>(plain.size())) + table + plain;
}

std::string EncodeBmp24(int width, int height, const std::vector<Rgb8>& pixels) {
  const int rowLength = (width * 3 + 3) & ~3;
  std::string data;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgb8& c = pixels[static_cast<size_t>(y) * width + x];
      data += static_cast<char>(c.b);
      data += static_cast<char>(c.g);
      data += static_cast<char>(c.r);
    }
    data.append(static_cast<size_t>(rowLength - width * 3), '\0');
  }
  return Headers(width, height, 24, 0, 0, static_cast<uint32_t>(data.size())) + data;
}

}  // namespace datagen
