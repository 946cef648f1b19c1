// BMP files into pixel memory: headers field by field, rows bottom-up, RLE8 runs clipped to the
// picture, 24-bit pixels converted to the screen's 16-bit format.
#include "graphics/Bitmap.h"

#include <cstring>
#include <vector>

#include "core/File.h"
#include "graphics/Video.h"

namespace {

// Turns BMP files into pixel rows in memory. CreateBitmap checks the headers, allocates the
// object's own buffer and hands it to Load, which can also fill a buffer of the caller's. Load
// reads the headers again, settles the pitch and leaves the rows to ReadRows. Size, depth and
// pitch are shared state: Load overwrites them from the file, and ReadRows relies on them.
constexpr uint16_t kBM = 0x4D42;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before the shift, because a top byte of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The file header's type and pixel data offset, then the information header.
bool ReadHeaders(CFile* file, uint16_t* type, uint32_t* dataOffset, BitmapInfoHeader* info) {
  uint8_t head[14];
  if (!file->Read(head, 14)) return false;
  *type = U16(head);
  *dataOffset = U32(head + 10);
  // A foreign file type counts as a successful read but leaves info unfilled, so callers must test
  // the type before they use info.
  if (*type != kBM) return true;
  uint8_t b[40];
  if (!file->Read(b, 40)) return false;
  std::memset(info, 0, sizeof *info);
  info->biSize = U32(b);
  info->biWidth = static_cast<int32_t>(U32(b + 4));
  info->biHeight = static_cast<int32_t>(U32(b + 8));
  info->biPlanes = U16(b + 12);
  info->biBitCount = U16(b + 14);
  info->biCompression = U32(b + 16);
  info->biSizeImage = U32(b + 20);
  info->biXPelsPerMeter = static_cast<int32_t>(U32(b + 24));
  info->biYPelsPerMeter = static_cast<int32_t>(U32(b + 28));
  info->biClrUsed = U32(b + 32);
  info->biClrImportant = U32(b + 36);
  return true;
}

// 24-bit files are stored as 16-bit pixels; other depths keep theirs.
int MemoryBits(int fileBits) { return fileBits == 24 ? 16 : fileBits; }
int MemoryBytesPerPixel(int fileBits) { return fileBits < 8 ? 1 : MemoryBits(fileBits) / 8; }
// Bytes of one row of pixels in memory (not the pitch).
int64_t MemoryRowBytes(int width, int fileBits) {
  // Rounded up to whole bytes: 10 pixels take 2 bytes at 1 bit, and 20 bytes when the file has 24
  // bits.
  return (static_cast<int64_t>(width) * MemoryBits(fileBits) + 7) / 8;
}

}  // namespace

CBitmap::CBitmap(int width, int height, int bits) {
  _Width = width < 0 ? 0 : width;
  _Height = height < 0 ? 0 : height;
  if (bits == 8) {
    _BytesPerPixel = 1;
    _BitsPerPixel = 8;
    _ColorsUsed = 256;
  } else {
    // Any depth other than 8 gives a 16-bit picture.
    _BytesPerPixel = 2;
    _BitsPerPixel = 16;
    _ColorsUsed = 65536;
  }
  _Pitch = OwnPitch(_Width, _BitsPerPixel);
  Allocate();
}

CBitmap::CBitmap(const char* file) { CreateBitmap(file); }

CBitmap::~CBitmap() { RemoveBuffer(); }

// Rows of 1-bit pictures are rounded up to whole bytes, others to a multiple of 8 bytes. A width
// of 10 gives 2 at 1 bit, 16 at 8 bits and 24 at 16 bits.
int CBitmap::OwnPitch(int width, int bits) {
  if (width <= 0) return 0;
  if (bits == 1) return ((width + 7) & ~7) / 8;
  const int bytes = bits < 8 ? 1 : bits / 8;
  return (width * bytes + 7) & ~7;
}

bool CBitmap::Allocate() {
  RemoveBuffer();
  // Multiplied in 64 bits so that the test against kMaxBytes sees the true size. On refusal both
  // pointers stay null.
  const int64_t bytes = static_cast<int64_t>(_Pitch) * _Height;
  if (_Pitch <= 0 || _Height <= 0 || bytes > kMaxBytes) return false;
  _pRaw = new uint8_t[bytes + 7];
  std::memset(_pRaw, 0, bytes + 7);
  const auto address = reinterpret_cast<uintptr_t>(_pRaw);
  // Moves up to the next multiple of 8, which the 7 spare bytes leave room for: an address ending
  // in 3 moves by 5, an aligned one by 0. _pRaw keeps the address that delete[] needs.
  _pPixels = _pRaw + ((8 - (address & 7)) & 7);
  return true;
}

void CBitmap::RemoveBuffer() {
  delete[] _pRaw;
  _pRaw = nullptr;
  _pPixels = nullptr;
}

int CBitmap::Reload(const char* file) {
  RemoveBuffer();
  return CreateBitmap(file);
}

bool CBitmap::IsHeaderAcceptable(const BitmapInfoHeader& info) {
  const int bits = info.biBitCount;
  if (bits != 1 && bits != 8 && bits != 16 && bits != 24) return false;
  if (info.biCompression != 0 && info.biCompression != 1) return false;
  if (info.biWidth <= 0 || info.biWidth > kMaxSide) return false;
  // Zero and negative heights are refused, so ReadRows can take the file's rows as running
  // bottom-up.
  if (info.biHeight <= 0 || info.biHeight > kMaxSide) return false;
  const int64_t pitch = OwnPitch(info.biWidth, MemoryBits(bits));
  return pitch * info.biHeight <= kMaxBytes;
}

int CBitmap::GetBitmapInfo(CFile* file, BitmapInfoHeader* info) {
  if (file == nullptr || info == nullptr || file->ErrorFlag()) return 0;
  uint16_t type = 0;
  uint32_t offset = 0;
  const bool read = ReadHeaders(file, &type, &offset, info);
  file->ErrorFlag();
  file->SeekStart(0);
  return read && type == kBM ? 1 : 0;
}

int CBitmap::CreateBitmap(const char* name) {
  _Width = _Height = _Pitch = 0;
  RemoveBuffer();
  CFile file(name);
  BitmapInfoHeader info;
  if (!GetBitmapInfo(&file, &info) || !IsHeaderAcceptable(info)) {
    _Width = _Height = _Pitch = 0;
    return 0;
  }
  _Width = info.biWidth;
  _Height = info.biHeight;
  _BitsPerPixel = MemoryBits(info.biBitCount);
  _BytesPerPixel = MemoryBytesPerPixel(info.biBitCount);
  _Pitch = OwnPitch(_Width, _BitsPerPixel);
  if (!Allocate()) return 0;
  // The -1 makes Load keep the pitch the buffer was just sized with.
  return Load(&file, _pPixels, -1);
}

int CBitmap::Load(const char* name, uint8_t* dest, int pitch) {
  CFile file(name);
  if (file.ErrorFlag()) return 0;
  return Load(&file, dest, pitch);
}

int CBitmap::Load(CFile* file, uint8_t* dest, int pitch) {
  if (file == nullptr || file->ErrorFlag()) return 0;
  file->SeekStart(0);
  uint16_t type = 0;
  uint32_t dataOffset = 0;
  BitmapInfoHeader info;
  if (!ReadHeaders(file, &type, &dataOffset, &info) || type != kBM) return 0;
  if (!IsHeaderAcceptable(info)) return 0;

  const int bits = info.biBitCount;
  _Width = info.biWidth;
  _Height = info.biHeight;
  _BytesPerPixel = MemoryBytesPerPixel(bits);
  _BitsPerPixel = MemoryBits(bits);
  _ColorsUsed = static_cast<int32_t>(info.biClrUsed > 65536 ? 65536 : info.biClrUsed);
  // File rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which gives 32 bytes.
  _FileRowLength = static_cast<int32_t>((static_cast<int64_t>(_Width) * bits + 31) / 32 * 4);
  if (pitch == -1) {
    if (_Pitch <= 0) _Pitch = _FileRowLength;
  } else {
    _Pitch = pitch;
  }
  // The rows must fit the pitch, and the whole picture the bound.
  if (dest == nullptr || _Pitch < MemoryRowBytes(_Width, bits) ||
      static_cast<int64_t>(_Pitch) * _Height > kMaxBytes)
    return 0;
  // Pixels that a run-length stream skips, and the padding of each row, stay 0. The caller's
  // buffer must hold _Pitch times _Height bytes.
  std::memset(dest, 0, static_cast<size_t>(_Pitch) * _Height);
  return ReadRows(file, info, dataOffset, dest) ? 1 : 0;
}

bool CBitmap::ReadRows(CFile* file, const BitmapInfoHeader& info, uint32_t dataOffset,
                       uint8_t* dest) {
  // Everything from the pixel data offset to the end of the file, read at once.
  if (!file->SeekEnd(0)) return false;
  const int length = file->GetPosition();
  if (length < 0 || dataOffset > static_cast<uint32_t>(length)) return false;
  if (!file->SeekStart(static_cast<int>(dataOffset))) return false;
  const int bits = info.biBitCount;
  const int64_t rowBytes = MemoryRowBytes(_Width, bits);
  const int64_t available = length - static_cast<int64_t>(dataOffset);

  if (info.biCompression == 1) {
    // A run-length stream is at most two bytes a pixel plus two a row, with room for escapes.
    const int64_t most = static_cast<int64_t>(_Width + 4) * _Height * 2 + 16;
    // Limited by the picture's size as well as the file's, so a long tail after the pixels is not
    // loaded. For 10 by 2 pixels the limit is 72 bytes.
    std::vector<uint8_t> data(static_cast<size_t>(available < most ? available : most));
    if (!data.empty() && !file->Read(data.data(), static_cast<int>(data.size()))) return false;
    // Decoded from the buffer; a stream cut before the picture ends fails.
    const uint8_t* p = data.data();
    const uint8_t* end = p + data.size();
    int x = 0, row = 0;  // row counted from the bottom of the picture
    // A value outside the picture is dropped, but x still advances, so the position stays in step
    // with the stream.
    auto put = [&](uint8_t value) {
      if (x < rowBytes && row < _Height)
        dest[static_cast<int64_t>(_Height - 1 - row) * _Pitch + x] = value;
      ++x;
    };
    while (true) {
      // A stream without an end code is accepted only when all rows were ended.
      if (end - p < 2) return row >= _Height;
      const uint8_t count = p[0], value = p[1];
      p += 2;
      if (count > 0) {
        // The part of the run inside the row, at once.
        if (row < _Height && x < rowBytes) {
          // With rows of 10 bytes, a run of 5 at x = 8 writes 2 bytes and x becomes 13.
          const int64_t n = x + count <= rowBytes ? count : rowBytes - x;
          std::memset(dest + static_cast<int64_t>(_Height - 1 - row) * _Pitch + x, value,
                      static_cast<size_t>(n));
        }
        x += count;
        // x returns to 0 only at an end of line, so the cap keeps endless runs from overflowing
        // it.
        if (x > 0x100000) x = 0x100000;
        continue;
      }
      if (value == 0) {
        x = 0;
        ++row;
      } else if (value == 1) {
        // Ending early is no failure; rows not reached keep their zeros.
        return true;
      } else if (value == 2) {
        if (end - p < 2) return false;
        // A jump: the next two bytes move the position right and up without writing.
        x += p[0];
        row += p[1];
        p += 2;
      } else {
        // Literal bytes are padded to an even count in the stream: 3 values occupy 4 bytes, and
        // the fourth is skipped.
        const int padded = value + (value & 1);
        if (end - p < padded) return false;
        for (int i = 0; i < value; ++i) put(p[i]);
        p += padded;
      }
      // Past the top of the picture nothing more can be written.
      if (row > _Height) row = _Height;
      if (x > 0x100000) x = 0x100000;
    }
  }

  // Uncompressed: every row whole, the last one without its padding at least.
  const int64_t need = static_cast<int64_t>(_FileRowLength) * (_Height - 1) +
                       (static_cast<int64_t>(_Width) * bits + 7) / 8;
  // For 10 by 2 pixels of 24 bits, need is 32 + 30 = 62 bytes.
  if (available < need) return false;
  std::vector<uint8_t> row(static_cast<size_t>(_FileRowLength));
  for (int r = 0; r < _Height; ++r) {
    const bool last = r == _Height - 1;
    const int bytes =
        last ? static_cast<int>((static_cast<int64_t>(_Width) * bits + 7) / 8) : _FileRowLength;
    if (!file->Read(row.data(), bytes)) return false;
    // The file's first row is the bottom one: at height 3, r = 0 goes to memory row 2.
    uint8_t* out = dest + static_cast<int64_t>(_Height - 1 - r) * _Pitch;
    if (bits == 24) {
      for (int i = 0; i < _Width; ++i) {
        const uint8_t* px = row.data() + i * 3;
        // The file stores blue, green, red, hence the reversed indices.
        const uint16_t pixel = CVideo::TrueToHigh(px[2], px[1], px[0]);
        std::memcpy(out + i * 2, &pixel, 2);
      }
    } else {
      std::memcpy(out, row.data(), static_cast<size_t>(rowBytes));
    }
  }
  return true;
}

int CBitmap::LoadPalette(const char* name, uint8_t* dest) {
  if (dest == nullptr) return 0;
  CFile file(name);
  if (file.ErrorFlag()) return 0;
  uint16_t type = 0;
  uint32_t offset = 0;
  BitmapInfoHeader info;
  if (!ReadHeaders(&file, &type, &offset, &info) || type != kBM) return 0;
  // A header shorter than its 40 bytes is damaged; a longer one is skipped (bounded).
  if (info.biSize < 40 || info.biSize > 4096) return 0;
  // ReadHeaders has consumed 40 bytes of this header, so a size of 108 skips 68 more to reach the
  // colour table.
  if (info.biSize != 40 && !file.SeekCurrent(static_cast<int>(info.biSize - 40))) return 0;
  uint8_t table[1024];
  if (!file.Read(table, 1024)) return 0;
  // Copied only after a full read, so dest is unchanged on failure. It must hold 1024 bytes, 256
  // entries of 4, whatever the picture's depth.
  std::memcpy(dest, table, 1024);
  return 256;
}
