#pragma once
// Images: a bitmap the interface draws from and into. CImageBase adds what every image has (a
// counted lock, the colour key, the line colour, copying into another image); CImage is the
// image kept in memory, with the drawing primitives the widgets use. One image type serves
// fonts, sprites, buttons and the back buffer.
#include <cstdint>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Rect.h"
#include "graphics/Video.h"

class CImage;

class CImageBase : public CBitmap, public CVideo {
 public:
  CImageBase() = default;
  CImageBase(int width, int height, int bits) : CBitmap(width, height, bits) {}
  explicit CImageBase(const char* file) : CBitmap(file) {}
  ~CImageBase() override = default;

  using CBitmap::Lock;
  // Locks are counted; Unlock does nothing on an unlocked image.
  uint8_t* Lock() override {
    ++_LockCount;
    return _pPixels;
  }
  void Unlock() override {
    if (_LockCount > 0) --_LockCount;
  }
  int GetLockCount() const { return _LockCount; }

  // Copies the whole image into dest at (x, y), clipped to dest. With the colour key set,
  // pixels of the key (pure green for 16 bits, index 0 for 8 bits) are not copied. An 8-bit
  // image goes into a 16-bit one through its 16-bit palette table, and not at all without one.
  void Draw(int x, int y, CImage* dest);
  // Copies the rectangle src of this image to (x, y) of dest, with the same rules.
  void DrawPart(int x, int y, const CRect& src, CImage* dest);

  bool IsColorKeyed() const { return _ColorKeyed; }
  void SetColorKeyed(bool keyed) { _ColorKeyed = keyed; }
  uint16_t GetLineColor() const { return _LineColor; }
  void SetLineColor(uint16_t colour) { _LineColor = colour; }
  // The 16-bit colours of an 8-bit image's 256 indexes, or null; not owned.
  void SetPaletteTable(const uint16_t* table) { _pPaletteTable = table; }
  const uint16_t* GetPaletteTable() const { return _pPaletteTable; }

 protected:
  int32_t _LockCount = 0;
  bool _ColorKeyed = false;
  uint16_t _LineColor = 0xFFFF;
  const uint16_t* _pPaletteTable = nullptr;
};

class CImage : public CImageBase {
 public:
  CImage() = default;
  // A blank image of its own memory (8 or 16 bits), cleared.
  CImage(int width, int height, int bits);
  // An image loaded from a BMP file; empty (no pixels) when it does not load.
  explicit CImage(const char* file);
  ~CImage() override = default;

  // A new image with its own copy of the pixels, key flag, line colour and palette table.
  CImage* Clone() const;
  // A new 16-bit image of an 8-bit one drawn through its palette table: index 0 becomes the
  // transparent colour and the copy is colour-keyed. Null without a table or for other depths.
  CImage* CloneAs16() const;

  // 16 bits: every pixel the transparent colour; 8 bits: index 0.
  void Clear();
  void Fill16Bit(uint16_t colour);
  // A one-pixel line in the line colour between two points, both ends drawn; clipped.
  void DrawLine16(int x0, int y0, int x1, int y1);
  // Fills the connected region (four neighbours) of the start pixel's colour, within the
  // limit rectangle when one is given.
  void FloodFill(int x, int y, uint16_t colour, const CRect* limit = nullptr);
  // Halves the brightness of every pixel of the rectangle (clipped to the image).
  void HalfIntensity(const CRect& rect);

  // Pixel access for 16-bit images; out-of-range reads give 0 and writes do nothing.
  uint16_t GetPixel16(int x, int y) const;
  void SetPixel16(int x, int y, uint16_t colour);
  bool HasPixels() const { return _pPixels != nullptr; }

  // An 8-bit image loaded from a file keeps its file's colour table in the screen's format and
  // draws through it until a palette is set.
  const uint16_t* GetOwnPaletteTable() const {
    return _OwnTable.empty() ? nullptr : _OwnTable.data();
  }

 private:
  std::vector<uint16_t> _OwnTable;
};
