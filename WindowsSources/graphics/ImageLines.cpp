// The line, arc and fill primitives of images: plain and anti-aliased lines, outline edges,
// arcs and the column fill of the map's arrows, and the two flood fills.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/Video.h"
#include "graphics/imagebase.h"

// Draws lines, arcs and fills straight into the pixels of a locked 8-bit or 16-bit image. A
// LockGuard opens the image and hands out a Pixels view; when the depth does not match, the
// drawing call does nothing. The plain lines share WalkLine, while arcs go from ArcData::Calculate
// through DrawArc to TraceOctant. In 8-bit images DrawLine and the arcs leave marks at which
// FillWithShadow switches its fill on and off down each column, so the outline has to be complete
// before that fill runs, and the fill must run once.
double SinPI4 = std::sin(0.785398163375);

namespace {

// The angle constants are multiples of this same shortened pi, so that the octant bounds k * kPi4
// agree with them and eight octants make up k2Pi.
constexpr double kPi = 3.1415926535;
constexpr double kPi4 = 0.785398163375;
constexpr double kPi2 = 1.57079632675;
constexpr double k3Pi4 = 2.356194490125;
constexpr double k5Pi4 = 3.926990816875;
constexpr double k3Pi2 = 4.71238898025;
constexpr double k7Pi4 = 5.4977871436250005;
constexpr double k2Pi = 6.283185307;

// A bare cast would cut towards zero. Halves go away from it on both sides, 2.5 to 3 and -2.5 to
// -3, so an arc's points mirror around its centre.
int RoundAway(double v) { return v >= 0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Pixel access through a lock; every write checks the image's bounds, so no caller's points
// can reach memory outside it.
struct Pixels {
  uint8_t* base = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Unlike the setters this checks nothing: the caller must have tested or clipped the point. The
  // 64-bit product keeps y * pitch from overflowing.
  uint8_t* At8(int x, int y) const { return base + static_cast<int64_t>(y) * pitch + x; }
  uint16_t Get16(int x, int y) const {
    // Copied bytewise so that the address need not be aligned. The point must already be known to
    // lie inside.
    uint16_t p;
    std::memcpy(&p, base + static_cast<int64_t>(y) * pitch + x * 2, 2);
    return p;
  }
  void Set16(int x, int y, uint16_t v) const {
    if (Inside(x, y)) std::memcpy(base + static_cast<int64_t>(y) * pitch + x * 2, &v, 2);
  }
  void Set8(int x, int y, uint8_t v) const {
    if (Inside(x, y)) *At8(x, y) = v;
  }
  void Xor8(int x, int y, uint8_t v) const {
    if (Inside(x, y)) *At8(x, y) ^= v;
  }
  // Bit 0 wins over bit 1: op 1 or 3 toggles the colour, op 2 writes 0, and op 0 writes the
  // colour.
  void Apply(int x, int y, int op, uint8_t colour) const {
    if (op & 1)
      Xor8(x, y, colour);
    else if (op & 2)
      Set8(x, y, 0);
    else
      Set8(x, y, colour);
  }
};

// Locks an image of the given depth for the life of the guard; empty for other depths.
class LockGuard {
 public:
  LockGuard(CImage& image, int bits) : _image(image) {
    if (image.GetBitsPerPixel() != bits || image.GetWidth() <= 0 || image.GetHeight() <= 0) return;
    uint8_t* p = image.Lock();
    // A failed lock is still paired with an Unlock here. As _px stays empty, the destructor does
    // not unlock a second time.
    if (p == nullptr) {
      image.Unlock();
      return;
    }
    _px = Pixels{p, image.GetPitch(), image.GetWidth(), image.GetHeight()};
  }
  ~LockGuard() {
    if (_px.base != nullptr) _image.Unlock();
  }
  // A copy would unlock the same image twice.
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
  explicit operator bool() const { return _px.base != nullptr; }
  const Pixels& px() const { return _px; }

 private:
  CImage& _image;
  Pixels _px;
};

// The walk of the plain line from a to b (already clamped), calling plot for each pixel.
template <class Plot>
void WalkLine(CPoint a, CPoint b, Plot plot) {
  // Which ends are plotted depends on the slope. A horizontal line leaves out its right end
  // whichever way it runs, a vertical one leaves out b, a steep one leaves out a but reaches b,
  // and a shallow one leaves out both. Equal points plot nothing.
  const int dx = std::abs(b.x - a.x);
  const int dy = std::abs(b.y - a.y);
  const int sx = b.x >= a.x ? 1 : -1;
  const int sy = b.y >= a.y ? 1 : -1;
  if (dy == 0) {
    for (int x = std::min(a.x, b.x); x < std::max(a.x, b.x); ++x) plot(x, a.y);
    return;
  }
  if (dx == 0) {
    for (int i = 0, y = a.y; i < dy; ++i, y += sy) plot(a.x, y);
    return;
  }
  int x = a.x, y = a.y;
  if (dx < dy) {
    int err = dy - dx;
    int diagonals = 0;
    // The last sideways step falls exactly on row b.y, so counting them ends the walk at b. From
    // (0,0) to (2,4) it plots (0,1), (1,2), (1,3) and (2,4).
    while (diagonals < dx) {
      err -= dx;
      if (err < 0) {
        err += dy;
        x += sx;
        ++diagonals;
      }
      y += sy;
      plot(x, y);
    }
    return;
  }
  int err = dx - dy;
  // From (0,0) to (4,2) this plots (1,0), (2,1) and (3,1), stopping one step before b.
  for (int i = 0; i < dx - 1; ++i) {
    err -= dy;
    if (err < 0) {
      err += dx;
      y += sy;
    }
    x += sx;
    plot(x, y);
  }
}

CPoint ClampPoint(CPoint p, int lo, int maxX, int maxY) {
  // Each coordinate is limited by itself, so a line with an end outside changes its slope rather
  // than being cut: in an image 100 wide, (120,30) becomes (99,30).
  return CPoint{Clamp(p.x, lo, maxX), Clamp(p.y, lo, maxY)};
}

// One channel moved halfway towards the colour, with an arithmetic shift.
int HalfWay(int v, int c) { return v + ((c - v) >> 1); }

uint16_t BlendHalf(uint16_t old, uint16_t colour) {
  // Channels are blended one by one so that no bits carry between them. Format 1 has five bits for
  // each channel and keeps the old top bit; otherwise green has six. The shift rounds down: 4
  // towards 5 stays 4, while 5 towards 4 becomes 4.
  if (CVideo::_RGBFormat == 1) {
    const int c = colour & 0x7FFF;
    const int r = HalfWay((old >> 10) & 31, (c >> 10) & 31);
    const int g = HalfWay((old >> 5) & 31, (c >> 5) & 31);
    const int b = HalfWay(old & 31, c & 31);
    return static_cast<uint16_t>((old & 0x8000) | (r << 10) | (g << 5) | b);
  }
  const int r = HalfWay((old >> 11) & 31, (colour >> 11) & 31);
  const int g = HalfWay((old >> 5) & 63, (colour >> 5) & 63);
  const int b = HalfWay(old & 31, colour & 31);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Blends the four direct neighbours but not the pixel itself. One that touches two line pixels is
// blended twice, a channel going from 0 towards 31 by way of 15 to 23. Pixels already in the full
// colour do not change.
void Halo(const Pixels& px, int x, int y, uint16_t colour) {
  static constexpr int kN[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& n : kN) {
    const int nx = x + n[0], ny = y + n[1];
    if (px.Inside(nx, ny)) px.Set16(nx, ny, BlendHalf(px.Get16(nx, ny), colour));
  }
}

// Octant k in local coordinates: u along the stepping axis, w along the other; screen offset
// x = ux*u + wx*w, y = uy*u + wy*w.
struct OctantAxes {
  int ux, wx, uy, wy;
  bool everyStep;  // u runs along x: each step a new column
};
// Entry 0 is a filler, so that octants are indexed by their numbers 1 to 8.
constexpr OctantAxes kOctants[9] = {
    {0, 0, 0, 0, false},   {0, 1, 1, 0, false},  // 1: from (R, 0), y + 1
    {1, 0, 0, 1, true},                          // 2: from (0, R), x + 1
    {-1, 0, 0, 1, true},                         // 3: from (0, R), x - 1
    {0, -1, 1, 0, false},                        // 4: from (-R, 0), y + 1
    {0, -1, -1, 0, false},                       // 5: from (-R, 0), y - 1
    {-1, 0, 0, -1, true},                        // 6: from (0, -R), x - 1
    {1, 0, 0, -1, true},                         // 7: from (0, -R), x + 1
    {0, 1, -1, 0, false},                        // 8: from (R, 0), y - 1
};

// Screen point to octant-local (u, w).
void ToLocal(const OctantAxes& o, int x, int y, int* u, int* w) {
  // The axis factors are 1 or -1, so multiplying by them again undoes the mapping: in octant 3 the
  // point (-3,8) becomes u 3, w 8.
  if (o.everyStep) {
    *u = o.ux * x;
    *w = o.wy * y;
  } else {
    *u = o.uy * y;
    *w = o.wx * x;
  }
}

// Walks a circle from an axis towards the diagonal, u growing and w shrinking, and marks one pixel
// for each new column. One mark per column is what the column fill needs; where several rows share
// a column, the later ones are skipped.
void TraceOctant(CImage& image, ArcData* arc, int k) {
  LockGuard lock(image, 8);
  if (!lock) return;
  const Pixels& px = lock.px();
  arc->pitch = px.pitch;
  const int cx = arc->centreX, cy = arc->centreY;
  arc->centrePixel = px.Inside(cx, cy) ? px.At8(cx, cy) : nullptr;
  const uint8_t colour = image._DrawColor8;
  const int R = arc->radius, S = arc->diagonal;
  if (R <= 0) return;
  const OctantAxes& o = kOctants[k];
  const double lo = (k - 1) * kPi4, hi = k * kPi4;
  const double s = arc->startAngle, e = arc->endAngle;
  const bool odd = (k & 1) != 0;
  auto put = [&](int u, int w, bool doXor) {
    const int x = cx + o.ux * u + o.wx * w, y = cy + o.uy * u + o.wy * w;
    if (doXor)
      px.Xor8(x, y, colour);
    else
      px.Set8(x, y, colour);
  };
  // Odd octants run from their lower bound with growing angles, even ones from the upper.
  const bool passesAxis = odd ? s < lo : e > hi;
  const bool toDiagonal = odd ? e > hi : s < lo;
  int u, w;
  if (passesAxis) {
    u = 0;
    w = R;
    // Octants 1 and 8 share the point (R,0), and 4 and 5 share (-R,0). Toggling there means that
    // two visits cancel out, while the shared points at top and bottom are simply set twice.
    put(u, w, !o.everyStep);
  } else {
    ToLocal(o, odd ? arc->startX : arc->endX, odd ? arc->startY : arc->endY, &u, &w);
  }
  // The last column, as a value of u (every-step octants) or of w (the others).
  int last;
  if (toDiagonal) {
    last = S;
  } else {
    int lu, lw;
    ToLocal(o, odd ? arc->endX : arc->startX, odd ? arc->endY : arc->startY, &lu, &lw);
    last = o.everyStep ? lu : lw;
  }
  // Two octants meet at the diagonal, and only the odd one writes that column, so it gets a single
  // mark. With R 5 and S 4, octant 2 marks columns 1 to 3 and octant 1 marks column 4 at (4,3).
  // The column of an arc end is left unwritten.
  const bool writeLast = toDiagonal && odd;
  // The integer midpoint test: d tells whether the point between the next two candidates lies
  // outside the circle, and E and D are its increments for a straight and a diagonal step. From
  // (0,5) with R 5, d starts at -4 and the walk goes through (1,5), (2,5), (3,4).
  int d = u * u + w * w - R * R + 2 * u - w + 1;
  int E = 2 * u + 3;
  int D = 2 * (u - w) + 5;
  // The bound ends the walk even if the closing column is never met.
  for (int guard = 0; guard < 4 * R + 8; ++guard) {
    const bool diagonal = d >= 0;
    if (diagonal) {
      d += D;
      D += 4;
      E += 2;
      --w;
    } else {
      d += E;
      E += 2;
      D += 2;
    }
    ++u;
    const int column = o.everyStep ? u : w;
    const bool newColumn = o.everyStep || diagonal;
    if (!newColumn) continue;
    if (o.everyStep ? column > last : column < last) break;  // passed it
    if (column == last) {
      if (writeLast) put(u, w, false);
      break;
    }
    put(u, w, false);
  }
}

}  // namespace

// ---- Lines -------------------------------------------------------------------------------

void CImage::DrawLine16(CPoint a, CPoint b) {
  LockGuard lock(*this, 16);
  if (!lock) return;
  const Pixels& px = lock.px();
  a = ClampPoint(a, 0, _Width - 1, _Height - 1);
  b = ClampPoint(b, 0, _Width - 1, _Height - 1);
  const uint16_t colour = _DrawColor16;
  WalkLine(a, b, [&](int x, int y) { px.Set16(x, y, colour); });
}

void CImage::DrawLine8(CPoint a, CPoint b, int colour) {
  LockGuard lock(*this, 8);
  if (!lock) return;
  const Pixels& px = lock.px();
  a = ClampPoint(a, 0, _Width - 1, _Height - 1);
  b = ClampPoint(b, 0, _Width - 1, _Height - 1);
  // Only the low byte counts: 300 draws as 44.
  const uint8_t c = static_cast<uint8_t>(colour & 0xFF);
  WalkLine(a, b, [&](int x, int y) { px.Set8(x, y, c); });
}

void CImage::DrawLine16Aliased(CPoint a, CPoint b) {
  if (_Width < 3 || _Height < 3) return;  // no room for a halo inside the image
  LockGuard lock(*this, 16);
  if (!lock) return;
  const Pixels& px = lock.px();
  // Keeping the ends one pixel inside the border leaves room for the halo on each side.
  a = ClampPoint(a, 1, _Width - 2, _Height - 2);
  b = ClampPoint(b, 1, _Width - 2, _Height - 2);
  const uint16_t colour = _DrawColor16;
  WalkLine(a, b, [&](int x, int y) {
    px.Set16(x, y, colour);
    Halo(px, x, y, colour);
  });
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  // A shallow walk stops one pixel before b, so the blend around b is added here; a steep walk has
  // already been there.
  if (dx >= dy && dy > 0) Halo(px, b.x, b.y, colour);
}

void CImage::DrawLine(CPoint a, CPoint b, Operation atA, Operation atB) {
  LockGuard lock(*this, 8);
  if (!lock) return;
  const Pixels& px = lock.px();
  if ((b.x > a.x && b.y < a.y) || (b.x < a.x && b.y > a.y)) {
    std::swap(a, b);
    // The operations change places together with the points, so each stays with its own vertex.
    std::swap(atA, atB);
  }
  const uint8_t colour = _DrawColor8;
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  const int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
  if (dx == 0 && dy == 0) {
    // With both ends on one pixel, b's operation goes first and a's works on its result: a plain
    // write followed by a toggle leaves 0.
    px.Apply(b.x, b.y, atB, colour);
    px.Apply(a.x, a.y, atA, colour);
    return;
  }
  px.Apply(a.x, a.y, atA, colour);
  px.Apply(b.x, b.y, atB, colour);
  if (dy == 0) {
    // Toggling makes two edges that cross the same pixel cancel, as the column fill's parity
    // requires.
    for (int x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x) px.Xor8(x, a.y, colour);
    return;
  }
  if (dx == 0) {
    for (int i = 1; i <= dy - 2; ++i) px.Set8(a.x, a.y + i * sy, 0);
    return;
  }
  int x = a.x, y = a.y;
  if (dx >= dy) {
    int err = dx - dy;
    for (int i = 0; i < dx - 1; ++i) {
      err -= dy;
      if (err < 0) {
        err += dx;
        y += sy;
      }
      x += sx;
      px.Xor8(x, y, colour);
    }
    return;  // the final step reaches b, already treated
  }
  int err = dy - dx;
  int diagonals = 0;
  // Only the pixel that enters a new column is toggled; the others become 0, which does not
  // disturb the fill's running value. From (0,0) to (3,6) the marks are (1,2) and (2,4). Column 3
  // belongs to b's operation.
  while (diagonals < dx - 1) {
    err -= dx;
    y += sy;
    if (err < 0) {
      err += dy;
      x += sx;
      ++diagonals;
      px.Xor8(x, y, colour);
    } else {
      px.Set8(x, y, 0);
    }
  }
}

// ---- Arcs --------------------------------------------------------------------------------

void ArcData::Calculate(const CPoint& from, const CPoint& to, double angle) {
  const int dx = to.x - from.x, dy = to.y - from.y;
  const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  double chord;
  if (dy == 0)
    chord = std::abs(dx);
  else if (dx == 0)
    chord = std::abs(dy);
  else
    chord = dy / std::sin(a);
  // Law of sines in the triangle of the chord and two radii, whose base angles are (pi - angle) /
  // 2. A chord of 10 over a quarter turn gives 7.07, later rounded to 7.
  const double r = chord * std::sin((kPi - angle) / 2) / std::sin(angle);
  // A span of no angle (or a full turn) has no circle; keep the radius bounded.
  radius = std::isfinite(r) && std::abs(r) < 1 << 20 ? RoundAway(r) : 0;
  // Brings an angle into the range from 0 up to a full turn: -1 becomes about 5.283.
  auto reduce = [](double t) {
    t -= k2Pi * std::trunc(t / k2Pi);
    return t < 0 ? t + k2Pi : t;
  };
  // The direction from the centre back to the starting point. From (0,0) to (10,0) with a quarter
  // turn, the arc runs from 225 to 315 degrees around the centre (5,5).
  double s = reduce(a + (kPi - angle) / 2 + kPi);
  double e = reduce(s + angle);
  diagonal = RoundAway(radius * SinPI4);
  const double R = radius;
  // Moves an end onto whole pixels. The coordinate that changes faster there is rounded first, the
  // angle is worked out again from it, and the other coordinate follows from that angle. acos and
  // asin cover only half a turn, hence the separate branches. Radius 0 leaves early, before the
  // divisions.
  auto snap = [&](double* t, int* x, int* y) {
    if (radius == 0) {
      *x = *y = 0;
      return;
    }
    if (*t >= kPi4 && *t < k3Pi4) {
      *x = RoundAway(R * std::cos(*t));
      *t = std::acos(std::clamp(*x / R, -1.0, 1.0));
      *y = RoundAway(R * std::sin(*t));
    } else if (*t >= k5Pi4 && *t < k7Pi4) {
      *x = RoundAway(R * std::cos(*t));
      *t = k2Pi - std::acos(std::clamp(*x / R, -1.0, 1.0));
      *y = RoundAway(R * std::sin(*t));
    } else if (*t >= k3Pi4 && *t < k5Pi4) {
      *y = RoundAway(R * std::sin(*t));
      *t = kPi - std::asin(std::clamp(*y / R, -1.0, 1.0));
      *x = RoundAway(R * std::cos(*t));
    } else {
      *y = RoundAway(R * std::sin(*t));
      *t = std::asin(std::clamp(*y / R, -1.0, 1.0));
      if (*t < 0) *t += k2Pi;
      *x = RoundAway(R * std::cos(*t));
    }
  };
  snap(&s, &calcStartX, &calcStartY);
  snap(&e, &calcEndX, &calcEndY);
  startAngle = s;
  endAngle = e;
  startX = calcStartX;
  startY = calcStartY;
  endX = calcEndX;
  endY = calcEndY;
  // The centre is placed so that the rounded start falls exactly on from; the other end meets to
  // only within rounding.
  centreX = from.x - startX;
  centreY = from.y - startY;
  // The box is relative to the centre and reaches the full radius where the arc crosses an axis.
  // On this side that happens when the end has wrapped past 0. For 225 to 315 degrees with radius
  // 7, minY is -7 while x stays within -5 and 5.
  maxX = (s == 0 || s > e) ? radius : std::max(startX, endX);
  maxY = (s <= kPi2 && kPi2 <= e) ? radius : std::max(startY, endY);
  minX = (s <= kPi && kPi <= e) ? -radius : std::min(startX, endX);
  minY = (s <= k3Pi2 && k3Pi2 <= e) ? -radius : std::min(startY, endY);
  auto correct = [&](double t, int x) {
    if (t >= k3Pi4 && t < k5Pi4 && x == -radius) ++minX;
    if ((t < kPi4 || t >= k7Pi4) && x == radius) --maxX;
  };
  correct(s, startX);
  correct(e, endX);
  // Keeps the end above the start, possibly beyond a full turn, as DrawArc's overlap test expects.
  if (s >= e) endAngle = e + k2Pi;
}

// The end points and the box are relative to the centre, so moving the centre moves the whole arc.
void ArcData::Offset(CPoint p) {
  centreX += p.x;
  centreY += p.y;
}

// These eight trace one octant without DrawArc's overlap test, so the caller must know that the
// arc reaches it.
void CImage::DrawOctant1(ArcData* arc) { TraceOctant(*this, arc, 1); }
void CImage::DrawOctant2(ArcData* arc) { TraceOctant(*this, arc, 2); }
void CImage::DrawOctant3(ArcData* arc) { TraceOctant(*this, arc, 3); }
void CImage::DrawOctant4(ArcData* arc) { TraceOctant(*this, arc, 4); }
void CImage::DrawOctant5(ArcData* arc) { TraceOctant(*this, arc, 5); }
void CImage::DrawOctant6(ArcData* arc) { TraceOctant(*this, arc, 6); }
void CImage::DrawOctant7(ArcData* arc) { TraceOctant(*this, arc, 7); }
void CImage::DrawOctant8(ArcData* arc) { TraceOctant(*this, arc, 8); }

void CImage::DrawArc(ArcData* arc) {
  if (arc == nullptr) return;
  const double s = arc->startAngle, e = arc->endAngle;
  // The second pass, one turn lower, finds the part beyond a full turn. An arc from 5.8 to 6.8
  // gives octant 8 first, then octant 1 as -0.48 to 0.52.
  for (int turn = 0; turn < 2; ++turn) {
    for (int k = 1; k <= 8; ++k)
      if (arc->startAngle < k * kPi4 && arc->endAngle > (k - 1) * kPi4) TraceOctant(*this, arc, k);
    arc->startAngle -= k2Pi;
    arc->endAngle -= k2Pi;
  }
  // TraceOctant reads the angles from the arc itself, so they were shifted in place and must be
  // put back before the arc is used again.
  arc->startAngle = s;
  arc->endAngle = e;
}

// ---- Fills -------------------------------------------------------------------------------

void CImage::FillWithShadow(const CPoint&, const CPoint& topLeft, const CPoint& bottomRight) {
  LockGuard lock(*this, 8);
  if (!lock) return;
  const Pixels& px = lock.px();
  const int w = bottomRight.x - topLeft.x, h = bottomRight.y - topLeft.y;
  if (w < 0 || h < 1 || topLeft.y < 0 || topLeft.y >= _Height) return;
  const int rows = std::min(h, _Height - topLeft.y);
  // Columns are taken four at a time, as XOR on 32 bits never carries between bytes. A width of 8
  // gives 3 groups, or 12 columns; those beyond the box stay unchanged if they hold only zeros.
  const int groups = w / 4 + 1;
  for (int g = 0; g < groups; ++g) {
    const int x0 = topLeft.x + 4 * g;
    if (x0 >= 0 && x0 + 4 <= _Width) {
      uint32_t run;
      std::memcpy(&run, px.At8(x0, topLeft.y), 4);
      for (int r = 1; r < rows; ++r) {
        uint32_t v;
        uint8_t* p = px.At8(x0, topLeft.y + r);
        std::memcpy(&v, p, 4);
        run ^= v;
        std::memcpy(p, &run, 4);
      }
      continue;
    }
    for (int x = std::max(x0, 0); x < std::min(x0 + 4, _Width); ++x) {  // the clipped group
      uint8_t run = *px.At8(x, topLeft.y);
      for (int r = 1; r < rows; ++r) {
        run ^= *px.At8(x, topLeft.y + r);
        *px.At8(x, topLeft.y + r) = run;
      }
    }
  }
}

void CImage::ClearShadow(uint8_t* buffer) {
  if (buffer == nullptr || _Width <= 0 || _Height <= 0) return;
  // The buffer must hold width times height bytes, with rows packed without the image's pitch.
  std::memset(buffer, 7, static_cast<size_t>(_Width) * _Height);
}

void CImage::ClearShadow(uint8_t* buffer, CPoint offset, CPoint p1, CPoint p2) {
  if (buffer == nullptr) return;
  // The shifted rectangle includes both corners and is clipped to the image; one wholly outside
  // leaves the loops empty.
  const int x0 = std::max(p1.x + offset.x, 0), x1 = std::min(p2.x + offset.x, _Width - 1);
  const int y0 = std::max(p1.y + offset.y, 0), y1 = std::min(p2.y + offset.y, _Height - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) buffer[static_cast<int64_t>(y) * _Width + x] = 7;
}

void CImage::FloodFill(int x, int y, uint16_t colour) {
  LockGuard lock(*this, 16);
  if (!lock) return;
  const Pixels& px = lock.px();
  x = Clamp(x, 0, _Width - 1);
  y = Clamp(y, 0, _Height - 1);
  const uint16_t transparent = CVideo::TransparentColour();
  // Filling with the transparent colour would never end, since filled pixels would still pass the
  // test.
  if (px.Get16(x, y) != transparent || colour == transparent) return;
  // An explicit stack instead of recursion, so a large area cannot exhaust the call stack.
  std::vector<CPoint> stack{CPoint{x, y}};
  while (!stack.empty()) {
    const CPoint p = stack.back();
    stack.pop_back();
    px.Set16(p.x, p.y, colour);
    // The spread never enters the outermost rows and columns, so the image's border holds it even
    // without an outline: in a width of 10 it reaches x 1 to 8.
    if (p.x + 1 < _Width - 1 && px.Get16(p.x + 1, p.y) == transparent)
      stack.push_back({p.x + 1, p.y});
    if (p.y - 1 > 0 && px.Get16(p.x, p.y - 1) == transparent) stack.push_back({p.x, p.y - 1});
    if (p.y + 1 < _Height - 1 && px.Get16(p.x, p.y + 1) == transparent)
      stack.push_back({p.x, p.y + 1});
    if (p.x - 1 > 0 && px.Get16(p.x - 1, p.y) == transparent) stack.push_back({p.x - 1, p.y});
  }
}

void CImage::FloodFill8(int x, int y, uint8_t colour) {
  LockGuard lock(*this, 8);
  if (!lock) return;
  const Pixels& px = lock.px();
  x = Clamp(x, 0, _Width - 1);
  y = Clamp(y, 0, _Height - 1);
  // Filling with 1 would change nothing (and never end a fill of 1-pixels).
  if (colour == 1 || *px.At8(x, y) != 1) return;
  // The vertical run of 1-pixels through the seed is measured before anything is written, as
  // writing would destroy the values it looks for. Each of its rows is then filled sideways, so
  // pixels not joined to that run along their row stay as they are.
  int top = y, bottom = y;
  while (top > 0 && *px.At8(x, top - 1) == 1) --top;
  while (bottom < _Height - 1 && *px.At8(x, bottom + 1) == 1) ++bottom;
  for (int row = top; row <= bottom; ++row) {
    *px.At8(x, row) = colour;
    for (int i = x - 1; i >= 1 && *px.At8(i, row) == 1; --i) *px.At8(i, row) = colour;
    for (int i = x + 1; i < _Width && *px.At8(i, row) == 1; ++i) *px.At8(i, row) = colour;
  }
}
