// Run-length sprite images: the blend tables, the encoder and the four ways of drawing frames.
#include <cmath>
#include <cstring>

#include "graphics/imagebase.h"

// Encode turns an 8-bit picture of frames side by side into one token stream per frame and drops
// the pixel buffer; DrawRLE then walks the current frame's stream straight onto a 16-bit image.
// The top two bits of a token give its kind (0 transparent, 1 shadow, 2 a run of one index, 3
// literal pixels) and the low six its length, so encoder and drawing must agree on them. The
// tables here serve the alpha, multiply and opacity drawing, which therefore needs InitAlpha to
// have run first; plain drawing does not.
uint8_t CImageBase::_Multiplytab[32 * 32];
uint8_t CImageBase::_Alphatab[32 * 32];
uint8_t CImageBase::_Transtab[32 * 32];

// Entries are truncated and stay within 0 to 31, so they fit a 5-bit field. For 16 and 20 the
// multiply and transparency tables hold 10 and the alpha table 26; for 31 and 31 they hold 30 and
// 31.
void CImageBase::InitAlpha() {
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) {
      const float fa = static_cast<float>(a), fb = static_cast<float>(b);
      _Multiplytab[b * 32 + a] = static_cast<uint8_t>(fa * 0.03125f * fb);
      _Alphatab[a * 32 + b] = static_cast<uint8_t>((32.0f - fa) * 0.03125f * fb + fa);
      _Transtab[b * 32 + a] = static_cast<uint8_t>(fa * 0.03125f * fb);
    }
}

namespace {

// One pass of the encoder over a frame; writes the tokens when out is given. Counts tokens.
int EncodeFrame(const uint8_t* pixels, int pitch, int left, int width, int height,
                std::vector<uint8_t>* out) {
  int tokens = 0;
  for (int row = 0; row < height; ++row) {
    const uint8_t* line = pixels + static_cast<int64_t>(row) * pitch + left;
    int col = 0;
    while (col < width) {
      // Pixels left after this one; both scans stop there, so no token crosses a row and the last
      // pixel is not compared with the next row's.
      const int rest = width - col - 1;
      int k = 0;
      while (k < rest && k < 62 && CImageBase::CheckNotEqual(line[col + k], line[col + k + 1])) ++k;
      ++tokens;
      // Literals end before the first pixel that pairs with its follower, leaving that pixel to
      // open a run. With k = 2 the bytes are 0xC2 and the two pixels.
      if (k > 0) {
        if (out) {
          out->push_back(static_cast<uint8_t>(0xC0 | k));
          out->insert(out->end(), line + col, line + col + k);
        }
        col += k;
        continue;
      }
      const uint8_t p = line[col];
      int same = 0;
      while (same < rest && same < 62 && CImageBase::CheckEqual(line[col + 1 + same], p)) ++same;
      // The cap of 62 followers makes n at most 63, the largest six-bit length. Three pixels of
      // index 7 become 0x83 0x07, while three of index 0 need only 0x03.
      const int n = same + 1;
      if (out) {
        if (p == 0) {
          out->push_back(static_cast<uint8_t>(n));
        } else if (p == 1) {
          out->push_back(static_cast<uint8_t>(0x40 | n));
        } else {
          out->push_back(static_cast<uint8_t>(0x80 | n));
          out->push_back(p);
        }
      }
      col += n;
    }
  }
  return tokens;
}

uint16_t HalfPixel(uint16_t p) {
  // The mask clears the bit each field shifts into its lower neighbour: 0x7FFF becomes 0x3DEF,
  // which is 15 in all three fields.
  return CVideo::_RGBFormat == 1 ? static_cast<uint16_t>((p >> 1) & 0x3DEF)
                                 : static_cast<uint16_t>((p >> 1) & 0x7BEF);
}

// The 5-bit fields of a pixel: red, green (its top five bits in 565) and blue.
struct Fields {
  int redShift, greenShift;
  uint16_t keep;  // bits left as they are
};
Fields FormatFields() {
  return CVideo::_RGBFormat == 1 ? Fields{10, 5, 0x8000} : Fields{11, 6, 0x0000};
}

// Applies op to each colour field separately. Its result must stay within 0 to 31, or it would
// spill into the next field.
uint16_t Blend(uint16_t d, const Fields& f, int (*op)(int c, int a, int s), int a, uint16_t s,
               bool keepLowGreen) {
  const int dr = (d >> f.redShift) & 31, dg = (d >> f.greenShift) & 31, db = d & 31;
  const int sr = (s >> f.redShift) & 31, sg = (s >> f.greenShift) & 31, sb = s & 31;
  uint16_t out = static_cast<uint16_t>(d & f.keep);
  // In 565 the lowest green bit lies outside the five blended ones; without this it comes out as
  // zero.
  if (keepLowGreen && f.greenShift == 6) out |= d & 0x20;
  out |= static_cast<uint16_t>(op(dr, a, sr) << f.redShift);
  out |= static_cast<uint16_t>(op(dg, a, sg) << f.greenShift);
  out |= static_cast<uint16_t>(op(db, a, sb));
  return out;
}

int AlphaOp(int c, int a, int) {
  // Both index orders read equal entries, because the table's formula, a + c - a * c / 32, is
  // symmetric.
  return CVideo::_RGBFormat == 1 ? CImageBase::_Alphatab[c * 32 + a]
                                 : CImageBase::_Alphatab[a * 32 + c];
}
int MultiplyOp(int c, int a, int) { return CImageBase::_Multiplytab[c * 32 + a]; }
// Moves d towards s by opacity/32 of their distance: d = 20, s = 4, o = 16 steps 8 and gives 12.
// At 31 the step is 15, so s is not quite reached.
int OpacityOp(int d, int o, int s) {
  const int step = CImageBase::_Transtab[(d >= s ? d - s : s - d) * 32 + o];
  return d >= s ? d - step : d + step;
}

}  // namespace

bool CImageBase::Encode(int frames) {
  if (_BytesPerPixel != 1 || _pRLE || _Encoded || frames < 1 || _pPixels == nullptr) return false;
  // Columns left over by the division are not encoded: width 100 in 3 frames gives 33 each and
  // drops the last column.
  const int frameWidth = _Width / frames;
  // The header's fields are 16 bits wide.
  if (frameWidth < 1 || frames > 65535 || frameWidth > 32767 || _Height > 32767) return false;
  auto data = std::make_unique<RLEData>();
  data->frameCount = static_cast<uint16_t>(frames);
  data->frameWidth = static_cast<int16_t>(frameWidth);
  data->height = static_cast<int16_t>(_Height);
  const uint8_t* pixels = Lock();
  data->frames.resize(static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    RLEFrame& frame = data->frames[static_cast<size_t>(f)];
    // The first pass only counts tokens; the second writes the bytes.
    frame.tokens = EncodeFrame(pixels, _Pitch, f * frameWidth, frameWidth, _Height, nullptr);
    EncodeFrame(pixels, _Pitch, f * frameWidth, frameWidth, _Height, &frame.bytes);
  }
  Unlock();
  // Only now may the buffer go, since both passes read from it.
  RemoveBuffer();
  _pRLE = std::move(data);
  _Encoded = true;
  return true;
}

void CImageBase::DrawRLE(CImage* dst, int x, int y, CRect src) {
  if (!_pRLE || dst == nullptr || !dst->HasPixels() || dst->GetBytesPerPixel() != 2) return;
  const RLEData& data = *_pRLE;
  if (data.currentFrame < 0 || data.currentFrame >= static_cast<int>(data.frames.size())) return;
  const RLEFrame& frame = data.frames[static_cast<size_t>(data.currentFrame)];
  const int scale = _Scale >= 0 && _Scale <= 5 ? _Scale : 0;
  // At scale 2 the mask is 3, so one column and one row in four are drawn.
  const int mask = (1 << scale) - 1;
  const uint16_t* table = ConversionTable();
  const int type = _ImageType;
  const bool intensities = type == kImageAlpha || type == kImageMultiply;
  if (!intensities && table == nullptr) return;
  const Fields fields = FormatFields();
  // A larger value would index past its row of 32 table entries.
  const int opacity = _Opacity < 0 ? 0 : (_Opacity > 31 ? 31 : _Opacity);
  const int width = dst->GetWidth(), height = dst->GetHeight(), pitch = dst->GetPitch();
  uint8_t* out = dst->Lock();
  if (out == nullptr) return;
  const int fw = data.frameWidth;
  // Row limits are in scaled rows, whereas src.left and src.right are compared with unscaled frame
  // columns.
  const int rowFirst = src.top >> scale, rowEnd = src.bottom >> scale;

  // kind: 1 shadow, 2 colour of index value.
  const auto draw = [&](int c, int row, int kind, uint8_t value) {
    const int dx = x + (c >> scale), dy = y + row;
    // Each pixel lands inside the destination, whatever the frame or position.
    if (dx < 0 || dy < 0 || dx >= width || dy >= height) return;
    uint8_t* at = out + static_cast<int64_t>(dy) * pitch + dx * 2;
    uint16_t d;
    std::memcpy(&d, at, 2);
    uint16_t result = d;
    switch (type) {
      case kImageAlpha: {
        const int a = kind == 1 ? 0 : value >> 3;
        result = Blend(d, fields, &AlphaOp, a, 0, false);
        break;
      }
      case kImageMultiply: {
        // Full intensity leaves the pixel alone; the table would still darken it, turning 31 into
        // 30.
        if (kind == 2 && value == 255) return;
        const int a = kind == 1 ? 0 : value >> 3;
        result = Blend(d, fields, &MultiplyOp, a, 0, false);
        break;
      }
      case kImageOpacity: {
        const uint16_t s = kind == 1 ? HalfPixel(d) : table[value];
        result = Blend(d, fields, &OpacityOp, opacity, s, true);
        break;
      }
      default: result = kind == 1 ? HalfPixel(d) : table[value]; break;
    }
    std::memcpy(at, &result, 2);
  };

  // c is the frame column and row the scaled row; cp and rp count columns and rows modulo the
  // scale step, and only where both are 0 is a pixel drawn.
  int c = 0, cp = 0, rp = 0, row = 0;
  const uint8_t* p = frame.bytes.data();
  const uint8_t* end = p + frame.bytes.size();
  const auto visible = [&](int col) {
    return cp == 0 && rp == 0 && col >= src.left && col < src.right && row >= rowFirst &&
           row < rowEnd;
  };
  while (p < end && row < 32768) {
    const uint8_t token = *p++;
    const int n = token & 0x3F;
    const int kind = token >> 6;
    // A token never passes the end of its row; one that would is the end of good data.
    if (n == 0 || c + n > fw) break;
    if (kind == 0) {
      // Multiply darkens under transparent pixels too.
      if (type == kImageMultiply) {
        for (int i = 0; i < n; ++i, ++c, cp = (cp + 1) & mask)
          if (visible(c)) draw(c, row, 2, 0);
      } else {
        c += n;
        // Skipped pixels must still move the phase: from 3, a skip of 6 at mask 3 gives 1.
        cp = (cp + n) & mask;
      }
    } else if (kind == 1) {
      for (int i = 0; i < n; ++i, ++c, cp = (cp + 1) & mask)
        if (visible(c)) draw(c, row, type == kImageMultiply ? 2 : 1, 0);
    } else if (kind == 2) {
      if (p >= end) break;
      const uint8_t value = *p++;
      for (int i = 0; i < n; ++i, ++c, cp = (cp + 1) & mask)
        if (visible(c)) draw(c, row, 2, value);
    } else {
      // Breaking rather than returning still reaches the Unlock below.
      if (end - p < n) break;
      for (int i = 0; i < n; ++i, ++c, cp = (cp + 1) & mask)
        if (visible(c)) draw(c, row, 2, p[i]);
      p += n;
    }
    if (c >= fw) {
      // cp is not reset here: after a full step of rows it has advanced by a multiple of the step,
      // so each drawn row starts at 0 even when the frame width is odd.
      c -= fw;
      rp = (rp + 1) & mask;
      // At scale 1, frame rows 0, 2 and 4 land on rows 0, 1 and 2.
      if (rp == 0) ++row;
    }
  }
  dst->Unlock();
}
