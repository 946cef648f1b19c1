#pragma once
// Images: a bitmap the interface draws from and into. CImageBase adds what every image has (a
// counted lock, the colour key, the line colour, copying into another image); CImage is the
// image kept in memory, with the drawing primitives the widgets use. One image type serves
// fonts, sprites, buttons and the back buffer.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Point.h"
#include "graphics/Bitmap.h"
#include "graphics/Rect.h"
#include "graphics/Video.h"

class CImage;
class CPalette;

// The run-length tokens of one frame: 00nnnnnn skip n, 01nnnnnn n shadow pixels, 10nnnnnn v a
// run of n pixels of index v, 11nnnnnn and n indexes a literal; n is 1 to 63 (62 for literals).
struct RLEFrame {
  int32_t tokens = 0;
  std::vector<uint8_t> bytes;
};

// The encoded frames of a strip laid side by side.
struct RLEData {
  uint16_t frameCount = 0;
  int16_t currentFrame = 0;
  int16_t frameWidth = 0;
  int16_t height = 0;
  std::vector<RLEFrame> frames;
};

// Where an image keeps its pixels, and so how Draw copies it.
enum ImageType : int32_t {
  kImageVideoMemory = 0,
  kImageSystemMemory = 1,
  kImageScreen = 2,
  kImageAlpha = 3,
  kImageOpacity = 4,
  kImageMultiply = 5,
  kImagePlainSurface = 6,
};

// sin(pi/4), set once at program start; the arcs' diagonal coordinate.
extern double SinPI4;

// A circular arc prepared for DrawArc: angles in radians, 0 pointing right and growing
// clockwise on the screen; points and the box relative to the centre.
struct ArcData {
  double startAngle = 0;
  double endAngle = 0;
  int radius = 0;
  int diagonal = 0;  // R sin(pi/4), rounded: the circle meets its diagonals at +-diagonal
  int centreX = 0, centreY = 0;
  int startX = 0, startY = 0;
  int endX = 0, endY = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  int calcStartX = 0, calcStartY = 0, calcEndX = 0, calcEndY = 0;
  uint8_t* centrePixel = nullptr;
  int pitch = 0;

  // The arc from 'from' to 'to' spanning 'angle' at its centre.
  void Calculate(const CPoint& from, const CPoint& to, double angle);
  void Offset(CPoint p);
};

class CImageBase : public CBitmap, public CVideo {
 public:
  // What DrawLine does at an end point: bit 0 exclusive-ors the colour, else bit 1 writes 0,
  // else the colour is written.
  enum Operation : int { kOpWrite = 0, kOpXor = 1, kOpZero = 2 };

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

  // The blit of the game: copies the rectangle src to (x, y) of dst within clip (the whole of
  // dst when null; an odd left and right edge of the caller's clip is moved down to even),
  // taking every 2^scale-th pixel, adding dst's scroll offset. Returns 0 when clipping leaves
  // nothing or hidden covers the whole extent, else 1. Index 0 of 8-bit images is never drawn
  // and index 1 halves a 16-bit destination; 16-bit pixels of the transparent colour are skipped.
  int Draw(int x, int y, CRect src, CRect* clip, CImage* dst, CRect* hidden);
  int Draw(int x, int y, CRect* clip, CImage* dst, CRect* hidden) {
    return Draw(x, y, CRect(0, 0, _Width, _Height), clip, dst, hidden);
  }
  // Narrows src and moves (x, y) so the scaled extent lies within clip; false when nothing is
  // left.
  bool ClipImage(int* x, int* y, CRect* src, const CRect* clip) const;

  // The copies Draw chooses between; each is clipped to dst on its own as well.
  void FastBltAsm8to8(int x, int y, CRect src, CImage* dst);
  void FastBltAsm16to16(int x, int y, CRect src, CImage* dst);
  void FastBltAsm8to16Scale0(int x, int y, CRect src, CImage* dst) {
    proc_SpriteMacro(x, y, src, dst, 0);
  }
  void FastBltAsm8to16Scale1(int x, int y, CRect src, CImage* dst) {
    proc_SpriteMacro(x, y, src, dst, 1);
  }
  void FastBltAsm8to16Scale2(int x, int y, CRect src, CImage* dst) {
    proc_SpriteMacro(x, y, src, dst, 2);
  }
  void FastBltAsm8to16Scale3(int x, int y, CRect src, CImage* dst) {
    proc_SpriteMacro(x, y, src, dst, 3);
  }
  void FastBltAsm8to16Scale4(int x, int y, CRect src, CImage* dst) {
    proc_SpriteMacro(x, y, src, dst, 4);
  }
  // The scaled 8-to-16 copy through the palette table, in either screen format; columns and rows
  // that pass dst's right or bottom edge wrap to its left or top.
  void proc_SpriteMacro(int x, int y, CRect src, CImage* dst, int scale);
  // Copies src of this image to a screen image (type 2) at at's top-left corner.
  void BlitToScreen(CImage* screen, const CRect* src, const CRect* at);
  // The whole image into dst at (x, y) with column splitX and row splitY first.
  void BlitScroll(int x, int y, int splitX, int splitY, CImage* dst);

  // A negative offset has the size added once, one at or past the size subtracted once.
  void SetScrollOffset(int x, int y);
  void SetScrollOffsetRelative(int dx, int dy) { SetScrollOffset(_ScrollX + dx, _ScrollY + dy); }
  int GetScrollX() const { return _ScrollX; }
  int GetScrollY() const { return _ScrollY; }

  // Hit test: 8 bits index 0 and 1, 16 bits the transparent colour.
  bool IsPixelTransparent(int x, int y) const;
  // Whether a 16-bit image holds the transparent colour anywhere (row padding included).
  bool ScanTransparency() const;
  void Fill8Bit(uint8_t index);
  // Zero bytes over columns a.x to b.x and rows a.y to b.y, both inclusive, within the image.
  void ClearArea(const CPoint& a, const CPoint& b);

  int GetImageType() const { return _ImageType; }
  void SetImageType(int type) { _ImageType = type; }
  int GetScale() const { return _Scale; }
  void SetScale(int scale) { _Scale = scale; }
  // The palette whose tables convert this 8-bit image's indexes by palette mode; it takes
  // precedence over a plain palette table. Not owned.
  void SetPalette(CPalette* palette) { _pPalette = palette; }
  CPalette* GetPalette() const { return _pPalette; }
  int GetPaletteMode() const { return _PaletteMode; }
  void SetPaletteMode(int mode) { _PaletteMode = mode; }
  bool HasKeyPixels() const { return _HasKeyPixels; }
  void SetHasKeyPixels(bool has) { _HasKeyPixels = has; }
  int GetOpacity() const { return _Opacity; }
  void SetOpacity(int opacity) { _Opacity = opacity; }
  // A screen image's surface (the front buffer), with the pitch of its description.
  void SetScreenSurface(void* surface, int pitch, int width, int height);
  void* GetScreenSurface() const { return _pScreenSurface; }

  // The three 32 x 32 blend tables of 5-bit components, filled once by InitAlpha.
  static uint8_t _Multiplytab[32 * 32];
  static uint8_t _Alphatab[32 * 32];
  static uint8_t _Transtab[32 * 32];
  static void InitAlpha();
  // Encodes an 8-bit image into run-length frames and frees its pixels; false (nothing changed)
  // for other depths, an encoded image or a frame count that leaves no column.
  bool Encode(int frames);
  // The encoder's run and literal tests: equal neighbours, and a literal-able pixel.
  static bool CheckEqual(uint8_t a, uint8_t b) { return a == b; }
  static bool CheckNotEqual(uint8_t a, uint8_t b) { return a != b && a != 0 && a != 1; }
  // Draws the frame-local part src of the current frame with its top-left corner at (x, y),
  // by storage type: 3 alpha, 4 opacity, 5 multiply, else normal. Clipped to dst.
  void DrawRLE(CImage* dst, int x, int y, CRect src);
  bool IsEncoded() const { return _Encoded; }
  const RLEData* GetRLE() const { return _pRLE.get(); }

  bool IsColorKeyed() const { return _ColorKeyed; }
  void SetColorKeyed(bool keyed) { _ColorKeyed = keyed; }
  // The 16-bit colours of an 8-bit image's 256 indexes, or null; not owned.
  // An explicit table replaces the palette the image took when it was made.
  void SetPaletteTable(const uint16_t* table) {
    _pPaletteTable = table;
    _pPalette = nullptr;
  }
  const uint16_t* GetPaletteTable() const { return _pPaletteTable; }

 protected:
  int32_t _LockCount = 0;
  bool _ColorKeyed = false;
  const uint16_t* _pPaletteTable = nullptr;
  int32_t _ImageType = kImageSystemMemory;
  int32_t _Scale = 0;
  int32_t _ScrollX = 0;
  int32_t _ScrollY = 0;
  int32_t _PaletteMode = 0;
  int32_t _Opacity = 31;
  bool _HasKeyPixels = true;
  void* _pScreenSurface = nullptr;
  // An image takes the video layer's palette current when it is made (none without a video
  // layer: the picture's own colour table then converts it).
  CPalette* _pPalette = CurrentPalette();
  bool _Encoded = false;
  std::unique_ptr<RLEData> _pRLE;

  static CPalette* CurrentPalette();
  // The 16-bit table that converts this image's indexes, by palette mode.
  const uint16_t* ConversionTable() const;
  // A loaded 8-bit picture's own colours at the three lights (normal, half, one and a half),
  // 256 entries each; null otherwise. Used while the picture draws through its own colours.
  const uint16_t* _pOwnShades = nullptr;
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
  // The colours the primitives below draw with; both 0 after construction.
  uint8_t _DrawColor8 = 0;
  uint16_t _DrawColor16 = 0;
  // The 16-bit line colour is the drawing colour.
  uint16_t GetLineColor() const { return _DrawColor16; }
  void SetLineColor(uint16_t colour) { _DrawColor16 = colour; }
  // Lines of 16- and 8-bit images, end points clamped into the image: the start pixel is left
  // out, and the end pixel as well on shallow slopes.
  void DrawLine16(CPoint a, CPoint b);
  void DrawLine8(CPoint a, CPoint b, int colour);
  // An outline edge of an 8-bit mask that marks each column it crosses once, for
  // FillWithShadow; pixels outside the image are skipped.
  void DrawLine(CPoint a, CPoint b, Operation atA, Operation atB);
  // DrawLine16 with a half-strength halo; end points kept one pixel inside the image.
  void DrawLine16Aliased(CPoint a, CPoint b);
  // Marks the arc in the 8-bit colour, one pixel per column; pixels outside are skipped.
  void DrawArc(ArcData* arc);
  void DrawOctant1(ArcData* arc);
  void DrawOctant2(ArcData* arc);
  void DrawOctant3(ArcData* arc);
  void DrawOctant4(ArcData* arc);
  void DrawOctant5(ArcData* arc);
  void DrawOctant6(ArcData* arc);
  void DrawOctant7(ArcData* arc);
  void DrawOctant8(ArcData* arc);
  // Running exclusive-or down the columns of the rectangle, in groups of four columns (the
  // last group may pass p2.x); the first point is not read. Clipped to the image.
  void FillWithShadow(const CPoint& unused, const CPoint& topLeft, const CPoint& bottomRight);
  // A caller's buffer of width x height bytes: all 7, or the rectangle p1 to p2 (inclusive)
  // moved by offset, clipped to the buffer.
  void ClearShadow(uint8_t* buffer);
  void ClearShadow(uint8_t* buffer, CPoint offset, CPoint p1, CPoint p2);
  // 16 bits: fills the transparent-coloured region around the point, never entering the
  // outermost rows and columns.
  void FloodFill(int x, int y, uint16_t colour);
  // 8 bits: fills the pixels of value 1 in the seed's column and the row run through each.
  void FloodFill8(int x, int y, uint8_t colour);
  // The rectangle operations of 16-bit images, clamped to this image: left and right of the
  // first two go down to even columns; ColorRect leaves the last row and column alone.
  // Halves each channel.
  void HalfIntensity(const CRect& rect);
  // Brightens each channel towards white by level (0 to 31).
  void GammaRect(const CRect& rect, int level);
  // Multiplies each channel by its factor, capped at the channel's maximum.
  void ColorRect(const CRect& rect, float red, float green, float blue);
  // 8-bit images: fills the triangle with one index (the bottom row is left open).
  void FlatTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint8_t colour);
  // 16-bit images: offset (0, 0) fills the counter-clockwise triangle with shades interpolated
  // from the vertex values through the table; any other offset halves the pixels under the
  // triangle moved by it. Nothing for images over kMaxTriangleRows rows.
  static constexpr int kMaxTriangleRows = 1280;
  void DrawGouraudTriangle(const CPoint& a, const CPoint& b, const CPoint& c, int sa, int sb,
                           int sc, const uint16_t* shades, const CPoint& offset);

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
  // The normal, half and one-and-a-half tables one after the other.
  std::vector<uint16_t> _OwnTable;
};
