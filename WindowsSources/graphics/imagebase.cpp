// Images in memory: copying with the colour key, and the primitives the widgets draw with.
#include "graphics/imagebase.h"

#include <cstring>
#include <vector>

void CImageBase::Draw(int x, int y, CImage* dest) {
  DrawPart(x, y, CRect(0, 0, _Width, _Height), dest);
}

void CImageBase::DrawPart(int x, int y, const CRect& source, CImage* dest) {
  if (dest == nullptr || _pPixels == nullptr || !dest->HasPixels()) return;
  CRect src = source;
  if (src.left < 0) {
    x -= src.left;
    src.left = 0;
  }
  if (src.top < 0) {
    y -= src.top;
    src.top = 0;
  }
  if (src.right > _Width) src.right = _Width;
  if (src.bottom > _Height) src.bottom = _Height;
  if (x < 0) {
    src.left -= x;
    x = 0;
  }
  if (y < 0) {
    src.top -= y;
    y = 0;
  }
  if (x + src.Width() > dest->GetWidth()) src.right = src.left + dest->GetWidth() - x;
  if (y + src.Height() > dest->GetHeight()) src.bottom = src.top + dest->GetHeight() - y;
  if (src.Width() <= 0 || src.Height() <= 0) return;

  const int destBytes = dest->GetBytesPerPixel();
  uint8_t* out = dest->Lock();
  const uint16_t key = TransparentColour();
  for (int row = src.top; row < src.bottom; ++row) {
    const uint8_t* in = _pPixels + static_cast<int64_t>(row) * _Pitch;
    uint8_t* to = out + static_cast<int64_t>(y + row - src.top) * dest->GetPitch();
    for (int col = src.left; col < src.right; ++col) {
      const int dx = x + col - src.left;
      if (_BitsPerPixel == 16 && destBytes == 2) {
        uint16_t p;
        std::memcpy(&p, in + col * 2, 2);
        if (_ColorKeyed && p == key) continue;
        std::memcpy(to + dx * 2, &p, 2);
      } else if (_BitsPerPixel == 8 && destBytes == 1) {
        const uint8_t p = in[col];
        if (_ColorKeyed && p == 0) continue;
        to[dx] = p;
      } else if (_BitsPerPixel == 8 && destBytes == 2 && _pPaletteTable) {
        const uint8_t p = in[col];
        if (_ColorKeyed && p == 0) continue;
        std::memcpy(to + dx * 2, &_pPaletteTable[p], 2);
      }
    }
  }
  dest->Unlock();
}

CImage::CImage(int width, int height, int bits) : CImageBase(width, height, bits) { Clear(); }

CImage::CImage(const char* file) : CImageBase(file) {
  if (_pPixels == nullptr || _BitsPerPixel != 8) return;
  uint8_t table[1024];
  if (LoadPalette(file, table) != 256) return;
  _OwnTable.resize(256);
  for (int i = 0; i < 256; ++i)
    _OwnTable[i] = TrueToHigh(table[i * 4 + 2], table[i * 4 + 1], table[i * 4]);
  _pPaletteTable = _OwnTable.data();
}

CImage* CImage::Clone() const {
  auto* copy = new CImage(_Width, _Height, _BitsPerPixel == 8 ? 8 : 16);
  if (_pPixels && copy->_pPixels) {
    for (int row = 0; row < _Height; ++row)
      std::memcpy(copy->_pPixels + static_cast<int64_t>(row) * copy->_Pitch,
                  _pPixels + static_cast<int64_t>(row) * _Pitch,
                  static_cast<size_t>(_Width) * _BytesPerPixel);
  }
  copy->_ColorKeyed = _ColorKeyed;
  copy->_LineColor = _LineColor;
  copy->_OwnTable = _OwnTable;
  copy->_pPaletteTable =
      _pPaletteTable == GetOwnPaletteTable() ? copy->GetOwnPaletteTable() : _pPaletteTable;
  copy->_ColorsUsed = _ColorsUsed;
  return copy;
}

CImage* CImage::CloneAs16() const {
  if (_BitsPerPixel != 8 || _pPaletteTable == nullptr || _pPixels == nullptr) return nullptr;
  auto* copy = new CImage(_Width, _Height, 16);
  const uint16_t key = TransparentColour();
  for (int y = 0; y < _Height; ++y)
    for (int x = 0; x < _Width; ++x) {
      const uint8_t index = _pPixels[static_cast<int64_t>(y) * _Pitch + x];
      copy->SetPixel16(x, y, index == 0 ? key : _pPaletteTable[index]);
    }
  copy->_ColorKeyed = true;
  copy->_LineColor = _LineColor;
  return copy;
}

void CImage::Clear() {
  if (_pPixels == nullptr) return;
  if (_BytesPerPixel == 2) {
    Fill16Bit(TransparentColour());
  } else {
    std::memset(_pPixels, 0, static_cast<size_t>(_Pitch) * _Height);
  }
}

void CImage::Fill16Bit(uint16_t colour) {
  if (_pPixels == nullptr || _BytesPerPixel != 2) return;
  for (int y = 0; y < _Height; ++y)
    for (int x = 0; x < _Width; ++x) SetPixel16(x, y, colour);
}

uint16_t CImage::GetPixel16(int x, int y) const {
  if (_pPixels == nullptr || _BytesPerPixel != 2 || x < 0 || y < 0 || x >= _Width || y >= _Height)
    return 0;
  uint16_t p;
  std::memcpy(&p, _pPixels + static_cast<int64_t>(y) * _Pitch + x * 2, 2);
  return p;
}

void CImage::SetPixel16(int x, int y, uint16_t colour) {
  if (_pPixels == nullptr || _BytesPerPixel != 2 || x < 0 || y < 0 || x >= _Width || y >= _Height)
    return;
  std::memcpy(_pPixels + static_cast<int64_t>(y) * _Pitch + x * 2, &colour, 2);
}

void CImage::DrawLine16(int x0, int y0, int x1, int y1) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const int dy = y1 > y0 ? y0 - y1 : y1 - y0;
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    SetPixel16(x0, y0, _LineColor);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void CImage::FloodFill(int x, int y, uint16_t colour, const CRect* limit) {
  const CRect area = limit ? *limit : CRect(0, 0, _Width, _Height);
  if (_pPixels == nullptr || _BytesPerPixel != 2 || x < 0 || y < 0 || x >= _Width || y >= _Height ||
      !area.Contains(x, y))
    return;
  const uint16_t from = GetPixel16(x, y);
  if (from == colour) return;
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (!area.Contains(px, py) || GetPixel16(px, py) != from || px < 0 || py < 0 || px >= _Width ||
        py >= _Height)
      continue;
    SetPixel16(px, py, colour);
    stack.push_back({px + 1, py});
    stack.push_back({px - 1, py});
    stack.push_back({px, py + 1});
    stack.push_back({px, py - 1});
  }
}

void CImage::HalfIntensity(const CRect& rect) {
  if (_BytesPerPixel != 2) return;
  const uint16_t mask = _RGBFormat == 0 ? 0xF7DE : 0x7BDE;
  for (int y = rect.top < 0 ? 0 : rect.top; y < rect.bottom && y < _Height; ++y)
    for (int x = rect.left < 0 ? 0 : rect.left; x < rect.right && x < _Width; ++x)
      SetPixel16(x, y, static_cast<uint16_t>((GetPixel16(x, y) & mask) >> 1));
}
