// Images in memory: copying with the colour key, and the primitives the widgets draw with.
#include "graphics/imagebase.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Point.h"
#include "graphics/DirectDraw.h"
#include "graphics/Palette.h"
#include "graphics/Video.h"

namespace {

// Clearing the lowest bit rounds towards minus infinity, so 7 becomes 6 and -3 becomes -4.
// Negative positions therefore move the same way as positive ones.
int EvenFloor(int v) { return v & ~1; }

// Halves a 16-bit pixel of the screen format: the shadow of index 1.
uint16_t Halve(uint16_t p) {
  // The shift pushes the lowest bit of each channel into the top of the channel below it, and the
  // mask clears those bits again. The first mask fits 5-6-5 pixels, the second 5-5-5: white 0xFFFF
  // gives 0x7BEF in the first.
  return CVideo::_RGBFormat == 0 ? static_cast<uint16_t>((p >> 1) & 0x7BEF)
                                 : static_cast<uint16_t>((p >> 1) & 0x3DEF);
}

// Wraps a position once into 0..size-1, as the scroll offset does.
int WrapOnce(int v, int size) {
  // One step is enough only when v is less than one size out of range: with size 100, 130 gives
  // 30, but 250 gives 150, which is still outside.
  if (v >= size) return v - size;
  if (v < 0) return v + size;
  return v;
}

}  // namespace

// An encoded image has frames instead of plain pixels, so it goes through the clipping overload.
// The source starts at column 0, which selects frame 0 of the strip.
void CImageBase::Draw(int x, int y, CImage* dest) {
  if (_Encoded) {
    if (_pRLE) Draw(x, y, CRect(0, 0, _pRLE->frameWidth, _pRLE->height), nullptr, dest, nullptr);
    return;
  }
  DrawPart(x, y, CRect(0, 0, _Width, _Height), dest);
}

void CImageBase::DrawPart(int x, int y, const CRect& source, CImage* dest) {
  if (dest == nullptr || _pPixels == nullptr || !dest->HasPixels()) return;
  CRect src = source;
  // Cutting columns off the source's left moves the destination by the same amount, so the
  // remaining pixels keep their place: left -3 at x 10 becomes left 0 at x 13.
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
  // The reverse case: x -4 drops four source columns and starts at 0. This must follow the source
  // clipping, which may already have moved x.
  if (x < 0) {
    src.left -= x;
    x = 0;
  }
  if (y < 0) {
    src.top -= y;
    y = 0;
  }
  // x and y are no longer negative here, so only the far edges remain. At x 90 in a 100-wide
  // destination, a 20-wide part keeps 10 columns; a start beyond the edge makes the width negative
  // and the next test returns.
  if (x + src.Width() > dest->GetWidth()) src.right = src.left + dest->GetWidth() - x;
  if (y + src.Height() > dest->GetHeight()) src.bottom = src.top + dest->GetHeight() - y;
  if (src.Width() <= 0 || src.Height() <= 0) return;

  const int destBytes = dest->GetBytesPerPixel();
  // The table may be null; an 8-bit image then copies nothing into a 16-bit one. Depth pairs
  // without a branch in the loop also leave dest as it was.
  const uint16_t* table = ConversionTable();  // the palette mode lights the copy too
  // Nothing returns between this and the Unlock below, which keeps dest's lock count balanced.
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
        // Either flag turns the key test on. _HasKeyPixels starts out true, so key pixels are
        // skipped by default, and _ColorKeyed forces the test even after a scan has found none.
        if ((_ColorKeyed || _HasKeyPixels) && p == key) continue;
        std::memcpy(to + dx * 2, &p, 2);
      } else if (_BitsPerPixel == 8 && destBytes == 1) {
        // Index 0 is transparent in every blit.
        const uint8_t p = in[col];
        if (p == 0) continue;
        to[dx] = p;
      } else if (_BitsPerPixel == 8 && destBytes == 2 && table) {
        // Index 0 is transparent, index 1 the shadow that halves what lies under it.
        const uint8_t p = in[col];
        if (p == 0) continue;
        uint16_t pixel;
        if (p == 1) {
          std::memcpy(&pixel, to + dx * 2, 2);
          pixel = Halve(pixel);
        } else {
          pixel = table[p];
        }
        std::memcpy(to + dx * 2, &pixel, 2);
      }
    }
  }
  dest->Unlock();
}

// Clearing makes a new 16-bit image wholly transparent rather than black.
CImage::CImage(int width, int height, int bits) : CImageBase(width, height, bits) { Clear(); }

CImage::CImage(const char* file) : CImageBase(file) {
  // For 8-bit images the scan gives false, which does no harm: the 8-bit copies test the index and
  // don't look at this flag.
  _HasKeyPixels = ScanTransparency();
  if (_pPixels == nullptr || _BitsPerPixel != 8) return;
  uint8_t table[1024];
  if (LoadPalette(file, table) != 256) return;
  // The table gets its full size before any pointer into it is taken, since a later resize could
  // move the storage and leave _pPaletteTable and _pOwnShades dangling.
  _OwnTable.resize(3 * 256);
  // Each mode fills its own block of 256, so index 5 in mode 2 is entry 517. The file's colours
  // take four bytes each with blue first, hence the offsets 2, 1, 0 for red, green, blue.
  for (int mode = 0; mode < 3; ++mode)
    for (int i = 0; i < 256; ++i)
      _OwnTable[mode * 256 + i] =
          CPalette::Shade16(mode, table[i * 4 + 2], table[i * 4 + 1], table[i * 4]);
  // Both pointers hold the same address on purpose: ConversionTable compares them to tell whether
  // the picture still draws through its own colours. SetPaletteTable with another table ends that.
  _pPaletteTable = _OwnTable.data();
  _pOwnShades = _OwnTable.data();
}

// The caller owns the result. The lock count, scroll offset and image type are not carried over,
// so the copy starts unlocked, unscrolled and as a system memory image.
CImage* CImage::Clone() const {
  auto* copy = new CImage(_Width, _Height, _BitsPerPixel == 8 ? 8 : 16);
  if (_pPixels && copy->_pPixels) {
    // Rows are copied one by one, each with its own image's pitch, so the two pitches need not
    // agree.
    for (int row = 0; row < _Height; ++row)
      std::memcpy(copy->_pPixels + static_cast<int64_t>(row) * copy->_Pitch,
                  _pPixels + static_cast<int64_t>(row) * _Pitch,
                  static_cast<size_t>(_Width) * _BytesPerPixel);
  }
  copy->_ColorKeyed = _ColorKeyed;
  copy->_DrawColor16 = _DrawColor16;
  copy->_OwnTable = _OwnTable;
  // A pointer into this image's own table must be turned to the copy's table, or it would dangle
  // once this image is destroyed. A table supplied from outside is shared, so it must outlive both
  // images.
  copy->_pPaletteTable =
      _pPaletteTable == GetOwnPaletteTable() ? copy->GetOwnPaletteTable() : _pPaletteTable;
  copy->_pOwnShades = copy->GetOwnPaletteTable();
  copy->_ColorsUsed = _ColorsUsed;
  copy->_Scale = _Scale;
  copy->_pPalette = _pPalette;
  copy->_PaletteMode = _PaletteMode;
  copy->_Opacity = _Opacity;
  copy->_HasKeyPixels = _HasKeyPixels;
  return copy;
}

// This reads _pPaletteTable directly and not ConversionTable, so a palette set on the image and
// its palette mode have no effect. Index 1 becomes the table's colour here, not a shadow. The
// caller owns the result.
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
  copy->_DrawColor16 = _DrawColor16;
  return copy;
}

void CImage::Clear() {
  if (_pPixels == nullptr) return;
  if (_BytesPerPixel == 2) {
    Fill16Bit(TransparentColour());
  } else {
    // The whole pitch is cleared, row padding included, while the 16-bit fill touches only the
    // visible columns.
    std::memset(_pPixels, 0, static_cast<size_t>(_Pitch) * _Height);
  }
}

void CImage::Fill16Bit(uint16_t colour) {
  if (_pPixels == nullptr || _BytesPerPixel != 2) return;
  for (int y = 0; y < _Height; ++y)
    for (int x = 0; x < _Width; ++x) SetPixel16(x, y, colour);
}

uint16_t CImage::GetPixel16(int x, int y) const {
  // The 0 returned for a bad position or depth can't be told from a real pixel of value 0.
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

// ---- The blits ---------------------------------------------------------------------------

bool CImageBase::ClipImage(int* x, int* y, CRect* src, const CRect* clip) const {
  // Source sizes are shifted down to destination pixels and overshoots shifted back up. With scale
  // 1, x -4, source columns 0 to 40 and a clip of 0 to 10, the extent ends at 16. The left cut
  // moves the source to 8 and x to 0, the right cut takes 12 off, and columns 8 to 28 fill ten
  // pixels.
  const int s = _Scale;
  // The far edges are worked out before x and y move; computed afterwards, they would mix the new
  // position with the old one.
  const int right = *x + ((src->right - src->left) >> s);
  const int bottom = *y + ((src->bottom - src->top) >> s);
  if (*x < clip->left) {
    src->left += (clip->left - *x) << s;
    *x = clip->left;
  }
  if (*y < clip->top) {
    src->top += (clip->top - *y) << s;
    *y = clip->top;
  }
  if (right > clip->right) src->right -= (right - clip->right) << s;
  if (bottom > clip->bottom) src->bottom -= (bottom - clip->bottom) << s;
  return src->left < src->right && src->top < src->bottom;
}

// This runs from the initialiser of _pPalette, so an image keeps the palette that was current when
// it was made, even if CVideo::pPalette changes later.
CPalette* CImageBase::CurrentPalette() { return CVideo::pPalette; }

const uint16_t* CImageBase::ConversionTable() const {
  // A palette wins over every table, so a loaded picture uses its own colours only while _pPalette
  // is null. The result may be null, and callers must check for it.
  if (_pPalette) return _pPalette->Table16(_PaletteMode);
  // A picture drawing through its own colours lights them the same way.
  if (_pOwnShades != nullptr && _pPaletteTable == _pOwnShades &&
      (_PaletteMode == CPalette::kHalf || _PaletteMode == CPalette::kOneAndHalf))
    return _pOwnShades + _PaletteMode * 256;
  // The normal light and unknown modes end here. For own colours this is the first block of the
  // table, which is the normal one.
  return _pPaletteTable;
}

int CImageBase::Draw(int x, int y, CRect src, CRect* clip, CImage* dst, CRect* hidden) {
  if (dst == nullptr) return 0;
  // The encoded path needs the exact position; the plain copies work from even columns.
  const int unroundedX = x;
  x = EvenFloor(x);
  src.left = EvenFloor(src.left);
  src.right = EvenFloor(src.right);
  CRect area(0, 0, dst->GetWidth(), dst->GetHeight());
  if (clip != nullptr) {
    // The rounded edges are written back into the caller's rectangle. Passing the same rectangle
    // again changes nothing more.
    clip->left = EvenFloor(clip->left);
    clip->right = EvenFloor(clip->right);
    area = *clip;
  }
  if (_Encoded) {
    if (!_pRLE || _pRLE->frameWidth <= 0) return 0;
    // Only the source narrows: the frame keeps its place.
    int cx = unroundedX, cy = y;
    if (src.left < 0) src.left = 0;
    if (src.top < 0) src.top = 0;
    if (src.bottom > _pRLE->height) src.bottom = _pRLE->height;
    if (!ClipImage(&cx, &cy, &src, &area)) return 0;
    // Only complete cover skips the drawing; an image that is partly hidden is drawn in full.
    if (hidden != nullptr) {
      const int right = cx + ((src.right - src.left) >> _Scale);
      const int bottom = cy + ((src.bottom - src.top) >> _Scale);
      if (cx >= hidden->left && cy >= hidden->top && right <= hidden->right &&
          bottom <= hidden->bottom)
        return 0;
    }
    // The source's column picks the frame: with frames 32 wide, columns 64 to 96 mean frame 2, and
    // the subtractions below turn them into 0 to 32 within it. The width was checked above, so the
    // division can't be by zero.
    const int frame = src.left / _pRLE->frameWidth;
    if (frame >= _pRLE->frameCount) return 0;
    // DrawRLE draws the current frame, so this must be stored before the call.
    _pRLE->currentFrame = static_cast<int16_t>(frame);
    src.left -= frame * _pRLE->frameWidth;
    src.right -= frame * _pRLE->frameWidth;
    DrawRLE(dst, unroundedX, y, src);
    return 1;
  }
  // The source never reads outside this image, whatever the caller asked for.
  if (src.left < 0) {
    // The source offset is in unscaled pixels, so it is shifted before it moves x: a left of -6 at
    // scale 1 moves x by 3.
    x += (-src.left) >> _Scale;
    src.left = 0;
  }
  if (src.top < 0) {
    y += (-src.top) >> _Scale;
    src.top = 0;
  }
  if (src.right > _Width) src.right = _Width;
  if (src.bottom > _Height) src.bottom = _Height;
  if (!ClipImage(&x, &y, &src, &area)) return 0;
  if (hidden != nullptr) {
    const int right = x + ((src.right - src.left) >> _Scale);
    const int bottom = y + ((src.bottom - src.top) >> _Scale);
    if (x >= hidden->left && y >= hidden->top && right <= hidden->right && bottom <= hidden->bottom)
      return 0;
  }
  // Scrolling comes after the clip and hidden tests, so both rectangles are in unscrolled
  // coordinates. In a 640-wide dst, x 600 with a scroll of 100 lands at 60.
  if (dst->GetWidth() > 0 && dst->GetHeight() > 0) {
    x = WrapOnce(x + dst->GetScrollX(), dst->GetWidth());
    y = WrapOnce(y + dst->GetScrollY(), dst->GetHeight());
  }
  // The storage types and depths choose the copy. Pairs without one draw nothing, yet the result
  // is still 1.
  const int dstType = dst->GetImageType();
  switch (_ImageType) {
    case kImageVideoMemory:
    case kImageSystemMemory:
      if (_pPixels == nullptr) break;
      if (dstType == kImageScreen) {
        BlitToScreen(dst, &src, &area);
      } else if (dstType == kImageSystemMemory || dstType == kImageVideoMemory) {
        if (_BitsPerPixel == 8 && dst->GetBitsPerPixel() == 8) {
          FastBltAsm8to8(x, y, src, dst);
        } else if (_BitsPerPixel == 16 && dst->GetBitsPerPixel() == 16) {
          FastBltAsm16to16(x, y, src, dst);
        } else if (_BitsPerPixel == 8 && dst->GetBitsPerPixel() == 16) {
          proc_SpriteMacro(x, y, src, dst, _Scale);
        }
      }
      break;
    case kImagePlainSurface:
      if (_pPixels != nullptr) FastBltAsm16to16(x, y, src, dst);
      break;
    default: break;
  }
  return 1;
}

void CImageBase::FastBltAsm8to8(int x, int y, CRect src, CImage* dst) {
  if (dst == nullptr || _BitsPerPixel != 8 || dst->GetBitsPerPixel() != 8) return;
  // Draw has already rounded these, but the method is public and can be called directly.
  x = EvenFloor(x);
  src.left = EvenFloor(src.left);
  src.right = EvenFloor(src.right);
  // A source outside the image is refused as a whole, not trimmed; the destination is clipped
  // pixel by pixel below.
  if (src.left < 0 || src.top < 0 || src.right > _Width || src.bottom > _Height) return;
  // Both images are locked before the null test and unlocked after it in every case, which keeps
  // the counts even.
  const uint8_t* in = Lock();
  uint8_t* out = dst->Lock();
  if (in != nullptr && out != nullptr) {
    for (int row = src.top; row < src.bottom; ++row) {
      const int dy = y + row - src.top;
      if (dy < 0 || dy >= dst->GetHeight()) continue;
      const uint8_t* from = in + static_cast<int64_t>(row) * _Pitch;
      uint8_t* to = out + static_cast<int64_t>(dy) * dst->GetPitch();
      for (int col = src.left; col < src.right; ++col) {
        const int dx = x + col - src.left;
        if (dx < 0 || dx >= dst->GetWidth()) continue;
        // Index 1 is copied as it is, so a shadow pixel remains a shadow when the 8-bit result is
        // later drawn into a 16-bit image.
        if (from[col] != 0) to[dx] = from[col];
      }
    }
  }
  dst->Unlock();
  Unlock();
}

void CImageBase::FastBltAsm16to16(int x, int y, CRect src, CImage* dst) {
  if (dst == nullptr || _BitsPerPixel != 16 || dst->GetBitsPerPixel() != 16) return;
  x = EvenFloor(x);
  src.left = EvenFloor(src.left);
  src.right = EvenFloor(src.right);
  // Negative positions are refused because the loops below clip only right and bottom; the row
  // pointer would otherwise start before the destination's pixels.
  if (src.left < 0 || src.top < 0 || src.right > _Width || src.bottom > _Height || x < 0 || y < 0)
    return;
  // Shifting by a negative count is undefined, so a negative scale counts as 0.
  const int s = _Scale < 0 ? 0 : _Scale;
  // From here w and h count destination pixels: 40 source columns at scale 2 give 10.
  int w = (src.right - src.left) >> s;
  int h = (src.bottom - src.top) >> s;
  if (x + w > dst->GetWidth()) w = dst->GetWidth() - x;
  if (y + h > dst->GetHeight()) h = dst->GetHeight() - y;
  if (w <= 0 || h <= 0) return;
  const uint8_t* in = Lock();
  uint8_t* out = dst->Lock();
  if (in != nullptr && out != nullptr) {
    const uint16_t key = TransparentColour();
    for (int r = 0; r < h; ++r) {
      const uint8_t* from = in + static_cast<int64_t>(src.top + (r << s)) * _Pitch + src.left * 2;
      uint8_t* to = out + static_cast<int64_t>(y + r) * dst->GetPitch() + x * 2;
      // Without key pixels an unscaled row can be copied whole. SetPixel16 and the fills do not
      // update _HasKeyPixels, so code that paints the transparent colour into an image whose flag
      // is false must set it, or those pixels are copied as a visible colour.
      if (!_HasKeyPixels && s == 0) {
        std::memcpy(to, from, static_cast<size_t>(w) * 2);
        continue;
      }
      for (int k = 0; k < w; ++k) {
        uint16_t p;
        std::memcpy(&p, from + (k << s) * 2, 2);
        if (p != key) std::memcpy(to + k * 2, &p, 2);
      }
    }
  }
  dst->Unlock();
  Unlock();
}

// Pixels are written in pairs, and positions past an edge wrap round with a full modulus, so any x
// and y are accepted. Draw relies on this when scrolling puts a sprite across the edge; the 8-to-8
// and 16-to-16 copies stop there instead.
void CImageBase::proc_SpriteMacro(int x, int y, CRect src, CImage* dst, int scale) {
  const uint16_t* table = ConversionTable();
  if (dst == nullptr || table == nullptr || _BitsPerPixel != 8 || dst->GetBitsPerPixel() != 16 ||
      scale < 0 || scale > 4)
    return;
  x = EvenFloor(x);
  src.left = EvenFloor(src.left);
  src.right = EvenFloor(src.right);
  if (src.left < 0 || src.top < 0 || src.right > _Width || src.bottom > _Height) return;
  // A step is the number of source columns that make one pair of destination pixels: 4 at scale 1,
  // of which columns 0 and 2 are read.
  const int step = 2 << scale;
  // Columns that don't fill a whole step are dropped: 30 columns at scale 2, with a step of 8,
  // become 24 and draw six pixels.
  const int w = (src.right - src.left) / step * step;
  const int h = src.bottom - src.top;
  // The height is measured against the same step, so a single row draws nothing even at scale 0.
  if (step > w || step > h) return;
  const int dw = dst->GetWidth(), dh = dst->GetHeight();
  if (dw <= 0 || dh <= 0) return;
  const uint8_t* in = Lock();
  uint8_t* out = dst->Lock();
  if (in != nullptr && out != nullptr) {
    // Columns and rows past the edge come round from the other side; never outside.
    const auto wrap = [](int value, int size) {
      // The remainder of a negative number is negative in C++, so -3 in 640 stays -3 and needs the
      // size added to give 637.
      value %= size;
      return value < 0 ? value + size : value;
    };
    // The address is taken and dx moved on before the index is looked at, so that transparent
    // pixels still use up their column.
    const auto put = [&](uint8_t* line, int& dx, uint8_t index) {
      uint8_t* at = line + dx * 2;
      if (++dx == dw) dx = 0;
      uint16_t p;
      if (index == 0) return;
      if (index == 1) {
        // The shadow depends on what is already there, so drawing the same sprite twice darkens
        // the spot twice.
        std::memcpy(&p, at, 2);
        p = Halve(p);
      } else {
        p = table[index];
      }
      std::memcpy(at, &p, 2);
    };
    const int rows = h >> scale;
    for (int r = 0; r < rows; ++r) {
      const uint8_t* row = in + static_cast<int64_t>(src.top + (r << scale)) * _Pitch + src.left;
      uint8_t* line = out + static_cast<int64_t>(wrap(y + r, dh)) * dst->GetPitch();
      int dx = wrap(x, dw);
      for (int k = 0; k < w; k += step) {
        put(line, dx, row[k]);
        put(line, dx, row[k + (1 << scale)]);
      }
    }
  }
  dst->Unlock();
  Unlock();
}

// A plain copy of rows: no transparent colour, no scale and no palette. Only the left and top of
// at are used.
void CImageBase::BlitToScreen(CImage* screen, const CRect* src, const CRect* at) {
  if (screen == nullptr || src == nullptr || at == nullptr ||
      screen->GetImageType() != kImageScreen || screen->GetScreenSurface() == nullptr ||
      pDD == nullptr || _pPixels == nullptr)
    return;
  auto* surface = static_cast<CDirectDraw::Surface*>(screen->GetScreenSurface());
  uint8_t* out = pDD->LockSurface(surface);
  // Without an address there is no lock to release, so this returns before the unlock at the end.
  if (out == nullptr) return;
  const int bytes = screen->GetBytesPerPixel();
  CRect part = *src;
  // Both images bound the copy: the screen's size and this image's.
  if (part.left < 0) part.left = 0;
  if (part.top < 0) part.top = 0;
  if (part.right > _Width) part.right = _Width;
  if (part.bottom > _Height) part.bottom = _Height;
  int width = part.Width();
  if (at->left + width > screen->GetWidth()) width = screen->GetWidth() - at->left;
  const uint8_t* in = Lock();
  // The byte sizes must agree because rows are copied raw; an 8-bit image therefore leaves a
  // 16-bit screen unchanged. A negative left refuses the whole copy, while rows above or below the
  // screen are skipped singly.
  if (in != nullptr && width > 0 && at->left >= 0 && bytes == _BytesPerPixel) {
    for (int row = part.top; row < part.bottom; ++row) {
      const int dy = at->top + row - part.top;
      if (dy < 0 || dy >= screen->GetHeight()) continue;
      std::memcpy(out + static_cast<int64_t>(dy) * screen->GetPitch() + at->left * bytes,
                  in + static_cast<int64_t>(row) * _Pitch + part.left * bytes,
                  static_cast<size_t>(width) * bytes);
    }
  }
  Unlock();
  pDD->UnlockSurface(surface);
}

void CImageBase::BlitScroll(int x, int y, int splitX, int splitY, CImage* dst) {
  // The rows are copied raw, so both images need the same pixel size, and transparent pixels
  // overwrite dst as well. The size test also protects the remainders below from a zero divisor.
  if (dst == nullptr || _pPixels == nullptr || _Width <= 0 || _Height <= 0 ||
      dst->GetBytesPerPixel() != _BytesPerPixel)
    return;
  // The double remainder brings any value, negative ones included, into range: -30 in a width of
  // 100 becomes 70.
  splitX = ((splitX % _Width) + _Width) % _Width;
  splitY = ((splitY % _Height) + _Height) % _Height;
  const uint8_t* in = Lock();
  uint8_t* out = dst->Lock();
  if (in != nullptr && out != nullptr) {
    const int b = _BytesPerPixel;
    // The columns that land inside dst, copied as two runs: up to the source's right edge, then
    // from its left edge on.
    const int first = std::max(0, -x), last = std::min(_Width, dst->GetWidth() - x);
    // The number of columns before the source's right edge is reached. With width 100 and splitX
    // 30 it is 70: columns 0 to 69 come from 30 to 99, and 70 to 99 from 0 to 29.
    const int wrap = _Width - splitX;
    for (int r = 0; r < _Height; ++r) {
      const int dy = y + r;
      // Later rows lie lower still, so the loop can end here; a row above the top only gets
      // skipped, since later ones may be visible.
      if (dy >= dst->GetHeight()) break;
      if (dy < 0) continue;
      const uint8_t* from = in + static_cast<int64_t>((splitY + r) % _Height) * _Pitch;
      uint8_t* to = out + static_cast<int64_t>(dy) * dst->GetPitch();
      auto run = [&](int begin, int end, int source) {
        // Clipping can leave either run empty or reversed, and a negative length turned into
        // size_t would be enormous.
        if (end > begin)
          std::memcpy(to + static_cast<int64_t>(x + begin) * b,
                      from + static_cast<int64_t>(source) * b,
                      static_cast<size_t>(end - begin) * b);
      };
      run(first, std::min(last, wrap), splitX + first);
      // The second run starts at the wrap column or, if clipping hides that, at the first visible
      // one. With x -80 in the example above, it starts at column 80 and reads source column 10.
      const int second = std::max(first, wrap);
      run(second, last, splitX + second - _Width);
    }
  }
  dst->Unlock();
  Unlock();
}

void CImageBase::SetScrollOffset(int x, int y) {
  _ScrollX = WrapOnce(x, _Width);
  _ScrollY = WrapOnce(y, _Height);
}

bool CImageBase::IsPixelTransparent(int x, int y) const {
  // A point outside the image counts as not transparent, so a hit test must check the bounds
  // itself.
  if (_pPixels == nullptr || x < 0 || y < 0 || x >= _Width || y >= _Height) return false;
  const uint8_t* at = _pPixels + static_cast<int64_t>(y) * _Pitch + x * _BytesPerPixel;
  if (_BitsPerPixel == 8) return at[0] == 0 || at[0] == 1;
  if (_BitsPerPixel == 16) {
    uint16_t p;
    std::memcpy(&p, at, 2);
    return p == TransparentColour();
  }
  return false;
}

bool CImageBase::ScanTransparency() const {
  if (_BitsPerPixel != 16 || _pPixels == nullptr) return false;
  const uint16_t key = TransparentColour();
  // Padding that happens to match can only give a needless true. That costs the slower copy, pixel
  // by pixel, but doesn't change what is drawn.
  const int64_t words = static_cast<int64_t>(_Pitch) * _Height / 2;
  for (int64_t i = 0; i < words; ++i) {
    uint16_t p;
    std::memcpy(&p, _pPixels + i * 2, 2);
    if (p == key) return true;
  }
  return false;
}

void CImageBase::Fill8Bit(uint8_t index) {
  if (_pPixels == nullptr || _BytesPerPixel != 1) return;
  for (int y = 0; y < _Height; ++y)
    std::memset(_pPixels + static_cast<int64_t>(y) * _Pitch, index, static_cast<size_t>(_Width));
}

void CImageBase::ClearArea(const CPoint& a, const CPoint& b) {
  if (_pPixels == nullptr) return;
  const int left = a.x < 0 ? 0 : a.x, top = a.y < 0 ? 0 : a.y;
  // Both ends are inclusive, hence the last valid index here and the + 1 below: columns 2 to 5
  // clear four pixels.
  const int right = b.x >= _Width ? _Width - 1 : b.x, bottom = b.y >= _Height ? _Height - 1 : b.y;
  if (left > right || top > bottom) return;
  // In a 16-bit image this writes pixels of value 0, which is not the transparent colour, so the
  // area becomes opaque black.
  for (int y = top; y <= bottom; ++y)
    std::memset(_pPixels + static_cast<int64_t>(y) * _Pitch + left * _BytesPerPixel, 0,
                static_cast<size_t>(right - left + 1) * _BytesPerPixel);
}

// No pixel address is stored: BlitToScreen locks the surface anew for each copy. The depth is set
// to 16 bits whatever the surface is.
void CImageBase::SetScreenSurface(void* surface, int pitch, int width, int height) {
  _ImageType = kImageScreen;
  _pScreenSurface = surface;
  _Pitch = pitch;
  _Width = width;
  _Height = height;
  _BytesPerPixel = 2;
  _BitsPerPixel = 16;
}
