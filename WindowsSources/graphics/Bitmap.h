#pragma once
// A block of pixel memory with its geometry, and the reader of BMP files (1, 8, 16 and 24 bits,
// uncompressed or RLE8) into such memory. 8-bit pixels stay palette indexes; 24-bit files become
// the screen's 16-bit format as they are read.
#include <cstdint>

class CFile;

// The 40-byte information header of a BMP file, with the 14-byte file header's fields the
// reader needs kept beside it.
struct BitmapInfoHeader {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

class CBitmap {
 public:
  // The largest picture the reader takes: far above any of the game's, low enough that a
  // damaged header cannot ask for gigabytes.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxBytes = 64 * 1024 * 1024;

  CBitmap() = default;
  // Own memory, not cleared; 8 bits gives 1 byte per pixel, anything else 2.
  CBitmap(int width, int height, int bits);
  explicit CBitmap(const char* file);
  virtual ~CBitmap();
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  virtual uint8_t* Lock() { return _pPixels; }
  virtual uint8_t* Lock(int x, int y) {
    uint8_t* p = Lock();
    return p ? p + y * _Pitch + x * _BytesPerPixel : nullptr;
  }
  virtual void Unlock() {}

  // 1 when the file loaded, else 0 (the bitmap then holds no pixels or a zeroed buffer).
  int CreateBitmap(const char* file);
  // Reads the headers and rewinds to the start; 0 when the file is in error or not "BM".
  int GetBitmapInfo(CFile* file, BitmapInfoHeader* info);
  // Reads the headers again and the rows into dest, sized by the caller for pitch x height
  // bytes. Pitch -1: the bitmap's own (or the file row length when that is not positive).
  int Load(CFile* file, uint8_t* dest, int pitch);
  int Load(const char* file, uint8_t* dest, int pitch);
  // The 256-entry colour table (blue, green, red, reserved) into 1,024 bytes; 256, or 0.
  static int LoadPalette(const char* file, uint8_t* dest);
  void RemoveBuffer();
  int Reload(const char* file);

  int GetWidth() const { return _Width; }
  int GetHeight() const { return _Height; }
  int GetPitch() const { return _Pitch; }
  int GetBytesPerPixel() const { return _BytesPerPixel; }
  int GetBitsPerPixel() const { return _BitsPerPixel; }
  int GetColorsUsed() const { return _ColorsUsed; }
  int GetFileRowLength() const { return _FileRowLength; }

  // The checks every header passes before anything is allocated or read: a depth of 1, 8, 16
  // or 24, a size of 1 to kMaxSide each way, bottom-up rows, compression 0 or 1.
  static bool IsHeaderAcceptable(const BitmapInfoHeader& info);
  // Pitch of memory the bitmap owns: whole multiples of 8 bytes (1-bit rows: one bit a pixel).
  static int OwnPitch(int width, int bits);

 protected:
  // Makes pixel memory of pitch x height (+7 for the alignment) for the current geometry.
  bool Allocate();

  int32_t _Width = 0;
  int32_t _Height = 0;
  int32_t _BytesPerPixel = 0;
  int32_t _BitsPerPixel = 0;
  int32_t _ColorsUsed = 0;
  int32_t _Pitch = 0;
  uint8_t* _pRaw = nullptr;
  uint8_t* _pPixels = nullptr;
  int32_t _FileRowLength = 0;

 private:
  bool ReadRows(CFile* file, const BitmapInfoHeader& info, uint32_t dataOffset, uint8_t* dest);
  bool ReadRLE8(CFile* file, uint8_t* dest, int rowBytes);
};
