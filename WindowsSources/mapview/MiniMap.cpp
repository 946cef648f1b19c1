// The minimap: its picture, the transforms to and from the world, clicks and the locator frame.
#include "mapview/MiniMap.h"

#include <cmath>
#include <cstring>

#include "graphics/Bitmap.h"
#include "graphics/InputData.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "mapview/GameMap.h"

namespace {
// Shows a picture of the world on the screen and maps points between that picture and world
// coordinates. The constructor takes the size from the loaded bitmap, and the transforms, the hit
// test and the frame all depend on it, so a picture without a size makes them fall back or do
// nothing. Left-button events reach Update, and a release goes on to Locate, which moves the map's
// focus. Draw refreshes the 16-bit image when a copy is due and puts it on the back buffer.
// DrawLocator then restores the pixels under the previous frame and has Box save and overwrite the
// next ones.
constexpr char kPicture[] = "gfx\\interface\\minimap.bmp";
constexpr int kWorldW = CGameMapBase::WORLD_WIDTH;
constexpr int kWorldH = CGameMapBase::WORLD_HEIGHT;
enum : unsigned { kLeftUp = 14, kLeftDown = 17, kLeftHeld = 19, kLeftDouble = 20 };
}  // namespace

CMiniMap::CMiniMap() {
  // The same file is opened twice: _Size is asked for the dimensions, _Source supplies the pixels
  // that BltMiniMap copies.
  _Size = new CBitmap(kPicture);
  _Source = new CBitmap(kPicture);
  _Width = _Size->GetWidth();
  _Height = _Size->GetHeight();
  // The frame's own scale: a touch larger than the world's.
  _ScaleX = _Width / 29941.0;
  _ScaleY = _Height / 11516.0;
  // Without a size no image is made; Draw and BltMiniMap test for null and leave the screen alone.
  if (_Width > 0 && _Height > 0) _Image = new CImage(_Width, _Height, 16);
}

CMiniMap::~CMiniMap() {
  delete _Image;
  delete _Size;
  delete _Source;
}

bool CMiniMap::Within(int x, int y) const {
  return x - kLeft >= 0 && x - kLeft <= _Width && y - kTop >= 0 && y - kTop <= _Height;
}

CPoint CMiniMap::WorldToMinimap(int x, int y) const {
  if (_Width <= 0 || _Height <= 0) return CPoint{kLeft, kTop};
  // Multiplying before dividing keeps the fraction that integer division would drop: with a width
  // of 200, half the world's width lands at 100 + 8 = 108.
  return CPoint{x * _Width / kWorldW + kLeft, y * _Height / kWorldH + kTop};
}

CPoint CMiniMap::MinimapToWorld(int x, int y) const {
  // A picture that did not load has no size: no world point lies under it.
  if (_Width <= 0 || _Height <= 0) return CPoint{0, 0};
  return CPoint{(x - kLeft) * kWorldW / _Width, (y - kTop) * kWorldH / _Height};
}

bool CMiniMap::Locate(const CPoint* point) {
  if (point == nullptr) return false;
  const int x = point->x - kLeft, y = point->y - kTop;
  // The far edges are excluded here, while Within includes them: at a width of 200, x = 208 passes
  // Within but is refused here.
  if (x < 0 || x >= _Width || y < 0 || y >= _Height) return false;
  const CPoint world = MinimapToWorld(point->x, point->y);
  CGameMap::InvalidateMap();
  CGameMapBase::SetFocus(world.x, world.y);
  return true;
}

int CMiniMap::Update(CVXEvent* event) {
  const CInputInfo input = ReadInput(event);
  if (!input.hasInput) return 0;
  if (input.type == kLeftUp) {
    const CPoint at{input.x, input.y};
    // The condition groups as (Within and Locate), so 3 is returned only when the map really
    // moved; 0 lets the player's later handlers see the click.
    return Within(at.x, at.y) && Locate(&at) ? 3 : 0;
  }
  if (input.type == kLeftDown || input.type == kLeftHeld || input.type == kLeftDouble)
    return Within(input.x, input.y) ? 3 : 0;
  return 0;
}

void CMiniMap::BltMiniMap() {
  // Cleared before the locks are tried, so a failed copy is not repeated until InvalidateMiniMap
  // asks for it again.
  _NeedsCopy = false;
  if (_Image == nullptr || _Source->Lock() == nullptr) return;
  uint8_t* dest = _Image->Lock();
  if (dest == nullptr) return;
  const int bytes = _Width * (_Source->GetBytesPerPixel() == 2 ? 2 : 1);
  // Copied row by row because the two pitches may differ from each other and from the row's
  // length.
  for (int row = 0; row < _Height; ++row)
    std::memcpy(dest + ptrdiff_t(row) * _Image->GetPitch(),
                _Source->Lock() + ptrdiff_t(row) * _Source->GetPitch(), size_t(bytes));
  _Image->Unlock();
}

int CMiniMap::Draw(CVXDrawType) {
  if (!bShown || _Image == nullptr || CVideo::pBackBuffer == nullptr) return 0;
  if (_NeedsCopy) BltMiniMap();
  _Image->Draw(kLeft, kTop, CRect(0, 0, _Width, _Height), nullptr, CVideo::pBackBuffer, nullptr);
  return 0;
}

void CMiniMap::DrawLocator(int focusX, int focusY, int zoom, const CRect* window) {
  if (!bShown || window == nullptr) return;
  // The half size is cut to whole pixels before the shift: 12.7 at zoom 2 gives 12 << 2 = 48, not
  // 50.
  const int hw = static_cast<int>(window->Width() * _ScaleX * 0.5) << zoom;
  const int hh = static_cast<int>(window->Height() * _ScaleY * 0.5) << zoom;
  const int cx = static_cast<int>(_ScaleX * focusX) + kLeft;
  const int cy = static_cast<int>(_ScaleY * focusY) + kTop;
  // The old frame has to go first, since Box appends to the same saved lists and would otherwise
  // record old frame pixels as background.
  EraseBox();
  Box(cx - hw, cy - hh, cx + hw, cy + hh);
}

void CMiniMap::EraseBox() {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr || _Saved.empty()) return;
  uint8_t* pixels = back->Lock();
  if (pixels != nullptr) {
    for (size_t i = 0; i < _Saved.size(); ++i)
      reinterpret_cast<uint16_t*>(pixels)[_Saved[i]] = _SavedPixels[i];
    back->Unlock();
  }
  _Saved.clear();
  _SavedPixels.clear();
}

void CMiniMap::Box(int x1, int y1, int x2, int y2) {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr || _Width <= 0 || _Height <= 0) return;
  uint8_t* pixels = back->Lock();
  if (pixels == nullptr) return;
  // The pitch counts bytes and the pixels are 16 bits wide, so half of it is the step from one row
  // to the next.
  const int stride = back->GetPitch() / 2;
  const int backW = back->GetWidth(), backH = back->GetHeight();
  auto plot = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= backW || y >= backH) return;
    const int at = y * stride + x;
    // Offset and old colour are pushed as a pair, because EraseBox matches the two lists by index.
    _Saved.push_back(at);
    _SavedPixels.push_back(reinterpret_cast<uint16_t*>(pixels)[at]);
    reinterpret_cast<uint16_t*>(pixels)[at] = 0xFFFF;
  };
  auto horizontal = [&](int from, int to, int y) {
    for (int x = from; x <= to; ++x) plot(x, y);
  };
  auto vertical = [&](int x, int from, int to) {
    for (int y = from; y <= to; ++y) plot(x, y);
  };
  if (y1 < kTop) y1 = kTop;
  if (y2 > kTop + _Height - 2) y2 = kTop + _Height - 2;
  // Signed amount by which the frame leaves the picture sideways: negative on the left, positive
  // on the right. At a width of 200 the right limit is 206, so x2 = 216 gives 216 - 208 + 2 = 10,
  // and the frame continues from 8 to 18. Vertically it is just cut off.
  int overflow = 0;
  if (x1 < kLeft) {
    overflow = x1 - kLeft;
    x1 = kLeft;
  }
  if (x2 > kLeft + _Width - 2) {
    overflow = x2 - (_Width + kLeft) + 2;
    x2 = kLeft + _Width - 2;
  }
  horizontal(x1, x2, y1);
  horizontal(x1, x2, y2);
  if (overflow >= 0) vertical(x1, y1 + 1, y2 - 1);  // the left side, unless it wrapped
  if (overflow <= 0) vertical(x2, y1 + 1, y2 - 1);  // the right side, unless it wrapped
  if (overflow > 0) {
    // The frame runs on from the picture's left edge.
    horizontal(kLeft, kLeft + overflow, y1);
    horizontal(kLeft, kLeft + overflow, y2);
    vertical(kLeft + overflow, y1 + 1, y2 - 1);
  } else if (overflow < 0) {
    // The 7 is kLeft - 1 written out, so it must change along with kLeft. At a width of 200, x1 =
    // 3 gives an overflow of -5, and the rest of the frame starts at 202.
    const int from = _Width + 7 + overflow;
    horizontal(from, kLeft + _Width - 2, y1);
    horizontal(from, kLeft + _Width - 2, y2);
    vertical(from, y1 + 1, y2 - 1);
  }
  back->Unlock();
}
