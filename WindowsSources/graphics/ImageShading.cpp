// CImage's rectangle shading (halve, brighten, tint) and its flat and shaded triangles.
#include <algorithm>
#include <cstring>

#include "core/Point.h"
#include "graphics/imagebase.h"

namespace {

// Darkens, brightens or tints 16-bit pixels in place inside a rectangle, and fills triangles row
// by row: flat on 8-bit images, shaded or as a shadow on 16-bit ones. The rectangle methods check
// the format and clamp a copy of the rectangle before they lock, so an early return leaves no lock
// behind. The shaded triangle first writes both ends of its rows into a table shared by all calls,
// then fills between them, so one triangle must finish before the next starts. Format 1 means
// 5-5-5 pixels; other values are handled as 5-6-5.
struct ScanlineData {
  int32_t x;
  int32_t shade;  // 16.16
};
// Index 0 holds the left ends and 1 the right ends, by screen row. The table needs no clearing,
// because a triangle's edges rewrite both sides for the rows from its top to its bottom.
ScanlineData Scanline[2][CImage::kMaxTriangleRows];

// The shift moves each channel's lowest bit into the channel below, and the mask removes those
// strays. White 0x7FFF in 5-5-5 becomes 0x3FFF, then 0x3DEF, which is 15 in each channel.
uint16_t HalfOf(uint16_t p) {
  return CVideo::_RGBFormat == 1 ? static_cast<uint16_t>((p >> 1) & 0x3DEF)
                                 : static_cast<uint16_t>((p >> 1) & 0x7BEF);
}

// Clamps a rectangle into [0, width) x [0, height) with the given ranges; false when empty.
bool Clamp(CRect& r, int width, int height, bool even, int inset) {
  const int w = width - inset, h = height - inset;
  r.left = std::clamp(r.left, 0, std::max(w - 1, 0));
  // The lower bound is min(1, w) because std::clamp needs its low bound no higher than its high
  // one. With w at 0 the right edge becomes 0 and the final test reports an empty rectangle.
  r.right = std::clamp(r.right, std::min(1, w), w);
  r.top = std::clamp(r.top, 0, std::max(h - 1, 0));
  r.bottom = std::clamp(r.bottom, std::min(1, h), h);
  if (even) {
    // Both edges round down, so 3 to 7 becomes 2 to 6, and 2 to 3 becomes empty.
    r.left &= ~1;
    r.right &= ~1;
  }
  return r.left < r.right && r.top < r.bottom;
}

}  // namespace

void CImage::HalfIntensity(const CRect& rect) {
  CRect r = rect;
  if (_BytesPerPixel != 2 || !HasPixels() || !Clamp(r, _Width, _Height, true, 0)) return;
  Lock();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) SetPixel16(x, y, HalfOf(GetPixel16(x, y)));
  Unlock();
}

void CImage::GammaRect(const CRect& rect, int level) {
  CRect r = rect;
  if (_BytesPerPixel != 2 || !HasPixels() || !Clamp(r, _Width, _Height, true, 0)) return;
  level = std::clamp(level, 0, 31);
  const bool f555 = _RGBFormat == 1;
  const int redShift = f555 ? 10 : 11, greenShift = f555 ? 5 : 6;
  Lock();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint16_t p = GetPixel16(x, y);
      // The table has 32 levels for each 5-bit value: value 10 at level 16 reads entry 336.
      // Clamping the level to 0 to 31 keeps the index at 1023 or below. The entries must fit five
      // bits, since they are joined below without a mask.
      const auto up = [&](int v) { return static_cast<int>(_Alphatab[v * 32 + level]); };
      // In 5-6-5 the shift of 6 reads only the upper five of green's six bits, so the lowest green
      // bit is written back as 0.
      const int red = up((p >> redShift) & 31), green = up((p >> greenShift) & 31),
                blue = up(p & 31);
      SetPixel16(x, y, static_cast<uint16_t>(red << redShift | green << greenShift | blue));
    }
  Unlock();
}

void CImage::ColorRect(const CRect& rect, float red, float green, float blue) {
  CRect r = rect;
  // The inset of 1 leaves the last column and row untouched: at width 640 the last x changed is
  // 638.
  if (_BytesPerPixel != 2 || !HasPixels() || !Clamp(r, _Width, _Height, false, 1)) return;
  const bool f555 = _RGBFormat == 1;
  const auto scale = [](int v, float f, int cap) {
    // The product is cut toward zero, then limited: 20 times 1.5 gives 30, while 25 times 1.5
    // gives 37 and is held at 31. Without the limit a channel would spill into its neighbour.
    const int out = static_cast<int>(static_cast<float>(v) * f);
    return std::clamp(out, 0, cap);
  };
  Lock();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint16_t p = GetPixel16(x, y);
      uint16_t out;
      if (f555) {
        out = static_cast<uint16_t>((p & 0x8000) | scale((p >> 10) & 31, red, 31) << 10 |
                                    scale((p >> 5) & 31, green, 31) << 5 | scale(p & 31, blue, 31));
      } else {
        out = static_cast<uint16_t>(scale((p >> 11) & 31, red, 31) << 11 |
                                    scale((p >> 5) & 63, green, 63) << 5 | scale(p & 31, blue, 31));
      }
      SetPixel16(x, y, out);
    }
  Unlock();
}

void CImage::FlatTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint8_t colour) {
  if (_BytesPerPixel != 1 || !HasPixels()) return;
  // Three swaps sort the corners by y, so the long edge runs from corner 1 to 3 and corner 2
  // splits the triangle into an upper and a lower part.
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (y3 < y1) {
    std::swap(x1, x3);
    std::swap(y1, y3);
  }
  if (y3 < y2) {
    std::swap(x2, x3);
    std::swap(y2, y3);
  }
  // Slopes are 16.16 steps in x per row. The branch for a level edge only avoids a division by
  // zero; the loop that would use that slope then has no rows.
  const auto slope = [](int64_t dx, int64_t dy) { return dy != 0 ? dx * 65536 / dy : dx * 65536; };
  const int64_t L = slope(x3 - x1, y3 - y1), F = slope(x2 - x1, y2 - y1),
                G = slope(x3 - x2, y3 - y2);
  uint8_t* pixels = Lock();
  const auto span = [&](int y, int64_t a, int64_t b) {
    if (y < 0 || y >= _Height) return;
    // Corner 2 can lie on either side of the long edge, so the two ends are put in order here.
    const int64_t p = std::min(a, b), q = std::max(a, b);
    const int64_t from = p >> 16;
    if (from < 0 || from >= _Width) return;
    // The end is inclusive and cut at the last column. Ends at 10.5 and 13.25 give from 10 and to
    // 12, so three bytes are set.
    const int64_t to = std::min<int64_t>(from + ((q - p) >> 16), _Width - 1);
    std::memset(pixels + static_cast<int64_t>(y) * _Pitch + from, colour,
                static_cast<size_t>(to - from + 1));
  };
  int64_t first = static_cast<int64_t>(x1) * 65536;
  for (int y = y1; y < y2; ++y) {
    span(y, first, static_cast<int64_t>(x1) * 65536 + L * (y - y1));
    first += F;
  }
  // With a level top edge the upper loop did not run, so the lower part starts at corner 2 itself.
  // Row y3 is never painted.
  first = y2 == y1 ? static_cast<int64_t>(x2) * 65536
                   : static_cast<int64_t>(x1) * 65536 + F * (y2 - y1);
  for (int y = y2; y < y3; ++y) {
    span(y, first, static_cast<int64_t>(x1) * 65536 + L * (y - y1));
    first += G;
  }
  Unlock();
}

void CImage::DrawGouraudTriangle(const CPoint& a, const CPoint& b, const CPoint& c, int sa, int sb,
                                 int sc, const uint16_t* shades, const CPoint& offset) {
  if (_BytesPerPixel != 2 || !HasPixels() || _Height > kMaxTriangleRows) return;
  // An offset turns the call into a shadow: the pixels already there are halved and the shade
  // table may be null.
  const bool shadow = offset.x != 0 || offset.y != 0;
  if (!shadow && shades == nullptr) return;
  CPoint p[3] = {a, b, c};
  const int s[3] = {sa, sb, sc};
  for (CPoint& q : p) {
    // Clamping keeps the rows valid as indexes into Scanline, together with the height check
    // above.
    q.x = std::clamp(q.x + offset.x, 0, _Width - 1);
    q.y = std::clamp(q.y + offset.y, 0, _Height - 1);
  }
  const int minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  const int minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  if (maxY < 1 || minY >= _Height || maxX < 1 || minX >= _Width) return;
  int top = 0;
  for (int i = 1; i < 3; ++i)
    if (p[i].y < p[top].y || (p[i].y == p[top].y && p[i].x < p[top].x)) top = i;

  const auto edge = [&](ScanlineData* side, const CPoint& p1, const CPoint& p2, int s1, int s2) {
    if ((p1.x < 0 && p2.x < 0) || (p1.x > _Width && p2.x > _Width) || (p1.y < 0 && p2.y < 0) ||
        (p1.y > _Height && p2.y > _Height))
      return;
    if (p1.y == p2.y) {
      // A level edge stores its first point. Shades must fit 16 signed bits, or the 16.16 value
      // overflows.
      side[p1.y] = {p1.x, s1 * 65536};
      return;
    }
    const bool down = p1.y < p2.y;
    const CPoint& u = down ? p1 : p2;
    const CPoint& d = down ? p2 : p1;
    const int su = down ? s1 : s2, sd = down ? s2 : s1;
    int64_t x = static_cast<int64_t>(u.x) * 65536, sh = static_cast<int64_t>(su) * 65536;
    const int64_t stepX = (static_cast<int64_t>(d.x - u.x) * 65536) / (d.y - u.y);
    const int64_t stepS = (static_cast<int64_t>(sd - su) * 65536) / (d.y - u.y);
    for (int row = u.y; row < d.y; ++row) {
      side[row] = {static_cast<int32_t>(x >> 16), static_cast<int32_t>(sh)};
      x += stepX;
      sh += stepS;
    }
    // The last row takes the exact end point, so the rounding of the steps does not show there.
    side[d.y] = {d.x, sd * 65536};
  };
  const int i0 = top, i1 = (top + 1) % 3, i2 = (top + 2) % 3;
  edge(Scanline[0], p[i0], p[i1], s[i0], s[i1]);
  // The middle edge continues whichever side is still short. For (10,0), (0,5), (20,10) it extends
  // side 0 from row 5 to 10, while side 1 is the single edge from row 10 up to 0.
  edge(Scanline[p[i2].y > p[i1].y ? 0 : 1], p[i1], p[i2], s[i1], s[i2]);
  edge(Scanline[1], p[i2], p[i0], s[i2], s[i0]);

  Lock();
  for (int y = minY; y <= maxY; ++y) {
    const ScanlineData l = Scanline[0][y], r = Scanline[1][y];
    // Side 0 must lie left of side 1, so corners in the opposite turning order draw nothing. The
    // test also keeps n above 0 for the division.
    if (l.x >= r.x) continue;
    const int n = r.x - l.x;
    int32_t shade = l.shade;
    // Shades 10 to 20 over 4 pixels step by 2.5 and read table entries 10, 12, 15 and 17.
    const int32_t step = (r.shade - l.shade) / n;
    for (int x = l.x; x < r.x; ++x, shade += step) {
      if (x < 0 || x >= _Width) continue;
      if (shadow) {
        SetPixel16(x, y, HalfOf(GetPixel16(x, y)));
      } else {
        // The tables cover the shades the callers pass (0 to 255).
        SetPixel16(x, y, shades[std::clamp(shade >> 16, 0, 255)]);
      }
    }
  }
  Unlock();
}
