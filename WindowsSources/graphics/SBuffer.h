#pragma once
// The S-buffer: per screen row, the spans no window has drawn yet in this frame. Windows copy
// their images through it front to back, so each screen pixel is written once, and it answers
// afterwards whether a point is covered by a window.
#include <cstdint>
#include <vector>

class CImage;

// One row: disjoint spans in increasing order, as byte offsets within a 16-bit row (twice the
// pixel x), start inside and end outside.
class CSBuffer {
 public:
  struct Span {
    int32_t start = 0;
    int32_t end = 0;
    bool operator==(const Span&) const = default;
  };
  int32_t count = 0;
  std::vector<Span> spans;

  // One span over the row but its last pixel.
  void Clear(int screenWidth);
};

class CSBufferRows {
 public:
  // One row per back-buffer row (none without a back buffer), each cleared; called before
  // every window pass, so a new screen size is followed at once.
  void ClearSBuffer();
  void Shutdown() { _Rows.clear(); }
  int GetRowCount() const { return static_cast<int>(_Rows.size()); }
  const CSBuffer* GetRow(int y) const;
  // Whether no span of row y holds pixel x: a window was drawn there (rows outside count as
  // covered).
  bool IsCovered(int x, int y) const;
  // Copies the 16-bit image with its top-left corner at (x, y) into the back buffer where the
  // spans are still free, and takes those parts out of the spans. A pixel of colour
  // (35, 35, 35) darkens the screen pixel under it to a quarter instead. The last screen row and
  // column are never written. False when the window lies wholly above or below the screen.
  bool DrawThrough(CImage* image, int x, int y);

 private:
  std::vector<CSBuffer> _Rows;
};
