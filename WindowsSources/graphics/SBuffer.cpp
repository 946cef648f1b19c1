// The S-buffer of uncovered row spans and the window copy through it.
#include "graphics/SBuffer.h"

#include <algorithm>
#include <cstring>

#include "graphics/Video.h"
#include "graphics/imagebase.h"

// Keeps for each screen row the spans still free in this frame and copies window images into the
// back buffer through them. ClearSBuffer starts a pass; DrawThrough then takes the front window
// first and removes what it covers from the spans, so later windows fill just the rest. IsCovered
// reads the same spans and reflects the windows drawn since the last clear. A row 640 pixels wide
// starts with one span from 0 to 1278, without its last pixel.
void CSBuffer::Clear(int screenWidth) {
  spans.assign(1, Span{0, 2 * (screenWidth - 1)});
  if (screenWidth <= 1) spans.clear();
  count = static_cast<int32_t>(spans.size());
}

void CSBufferRows::ClearSBuffer() {
  CImage* back = CVideo::pBackBuffer;
  const int rows = back ? std::max(back->GetHeight(), 0) : 0;
  _Rows.resize(rows);
  // Without a back buffer there are no rows, so the loop never reaches the null pointer.
  for (CSBuffer& row : _Rows) row.Clear(back->GetWidth());
}

const CSBuffer* CSBufferRows::GetRow(int y) const {
  return y >= 0 && y < GetRowCount() ? &_Rows[y] : nullptr;
}

bool CSBufferRows::IsCovered(int x, int y) const {
  const CSBuffer* row = GetRow(y);
  if (row == nullptr) return true;
  const int offset = 2 * x;
  for (const CSBuffer::Span& s : row->spans)
    if (offset >= s.start && offset < s.end) return false;
  return true;
}

bool CSBufferRows::DrawThrough(CImage* image, int x, int y) {
  CImage* back = CVideo::pBackBuffer;
  if (image == nullptr || back == nullptr || image->GetBitsPerPixel() != 16 ||
      back->GetBitsPerPixel() != 16)
    return false;
  const int width = image->GetWidth(), height = image->GetHeight();
  const int backHeight = back->GetHeight();
  if (y >= backHeight - 1 || y + height < 1) return false;
  const int firstRow = std::max(y, 0);
  // The row count is the back buffer's, but a pass may run before the next clear.
  const int endRow = std::min({y + height, backHeight - 1, GetRowCount()});
  uint8_t* src = image->Lock();
  uint8_t* dst = back->Lock();
  if (src == nullptr || dst == nullptr) {
    image->Unlock();
    back->Unlock();
    return false;
  }
  const int srcPitch = image->GetPitch(), dstPitch = back->GetPitch();
  const int backWidth = back->GetWidth();
  const uint16_t shade = CVideo::TrueToHigh(35, 35, 35);
  // Shifting a packed pixel right by two pushes low bits of one channel into the next; the mask,
  // made from 63 = 255 / 4, keeps just each channel's quarter.
  const uint16_t quarterMask = CVideo::TrueToHigh(63, 63, 63);
  const int L = 2 * x, R = 2 * (x + width);
  auto copy = [&](int row, int from, int to) {
    // Byte offsets to pixels, kept within the screen row and the window.
    const int x0 = std::max({from / 2, x, 0});
    const int x1 = std::min({to / 2, x + width, backWidth});
    uint8_t* d = dst + static_cast<int64_t>(row) * dstPitch;
    const uint8_t* s = src + static_cast<int64_t>(row - y) * srcPitch;
    for (int px = x0; px < x1; ++px) {
      uint16_t v, under;
      // The source column counts from the window's left edge: with x = -5, screen pixel 0 reads
      // source pixel 5.
      std::memcpy(&v, s + 2 * (px - x), 2);
      if (v == shade) {
        std::memcpy(&under, d + 2 * px, 2);
        v = static_cast<uint16_t>((under >> 2) & quarterMask);
      }
      std::memcpy(d + 2 * px, &v, 2);
    }
  };
  std::vector<CSBuffer::Span> kept;
  for (int row = firstRow; row < endRow; ++row) {
    CSBuffer& line = _Rows[row];
    kept.clear();
    for (const CSBuffer::Span& span : line.spans) {
      // Spans the window does not touch stay whole. The cases below copy the overlap and keep what
      // sticks out.
      if (R <= span.start || L >= span.end) {
        kept.push_back(span);
      } else if (L <= span.start && R >= span.end) {
        copy(row, span.start, span.end);
      } else if (L <= span.start) {
        copy(row, span.start, R);
        kept.push_back({R, span.end});
      } else if (R >= span.end) {
        copy(row, L, span.end);
        kept.push_back({span.start, L});
      } else {
        // The window lies inside the span and splits it. With x = 10 and width 20, L is 20 and R
        // is 60, so 0 to 1278 leaves 0 to 20 and 60 to 1278, pushed left first to keep the order.
        copy(row, L, R);
        kept.push_back({span.start, L});
        kept.push_back({R, span.end});
      }
    }
    line.spans = kept;
    line.count = static_cast<int32_t>(kept.size());
  }
  image->Unlock();
  back->Unlock();
  return true;
}
