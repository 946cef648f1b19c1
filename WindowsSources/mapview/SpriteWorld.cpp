// Map sprites: the sprite script block, drawing at the map's zoom or into the map surface, and
// the hit tests in screen coordinates.
#include "mapview/SpriteWorld.h"

#include <cstdio>

#include "core/Random.h"
#include "graphics/Palette.h"
#include "graphics/imagebase.h"
#include "script/DataFile.h"
#include "script/Keywords.h"
#include "script/Parser.h"

namespace {
int ClampScale(int scale) { return scale < 0 ? 0 : (scale > 4 ? 4 : scale); }
}  // namespace

CSpriteWorld::CSpriteWorld() { InitWorld(); }

CSpriteWorld::CSpriteWorld(const char* file) : CSprite(file) { InitWorld(); }

CSpriteWorld::CSpriteWorld(int width, int height, int bits) : CSprite(width, height, bits) {
  InitWorld();
}

void CSpriteWorld::InitWorld() {
  SetOrgin(GetWidth() / 2, GetHeight() / 2);
  MakeNonStatic();
  _ZoomOffset = 0;
  _WorldX = _WorldY = 0;
}

bool CSpriteWorld::SetBitmap(const char* file) {
  AllocateBitmap(file);
  SetTotalFrames(1);
  return true;
}

void CSpriteWorld::SetTotalFrames(int frames) {
  CSprite::SetTotalFrames(frames);
  // Many sprites of one picture should not all show the same frame; a cosmetic choice.
  SetFrame(vxcosmeticrand() % _TotalFrames);
  SetOrgin(GetWidth() / 2, GetHeight() / 2);
}

void CSpriteWorld::SetPosition(int province) {
  const CPoint centre = GetCenterPoint(province);
  MoveTo(centre.x, centre.y);
}

void CSpriteWorld::MakeStatic() {
  _Clip = MapSurface ? CRect(0, 0, MapSurface->GetWidth(), MapSurface->GetHeight()) : CRect();
  _pDest = MapSurface;
  _Static = true;
}

void CSpriteWorld::MakeNonStatic() {
  _Clip = MapWindow;
  _pDest = nullptr;
  _Static = false;
}

CPoint CSpriteWorld::ScreenCorner() const {
  CPoint corner;
  WorldToScreen(CPoint{_WorldX - _OriginX, _WorldY - _OriginY}, corner);
  return corner;
}

int CSpriteWorld::Draw(CVXDrawType type) {
  if (_Hidden || _pImage == nullptr) return 0;
  ApplyAlpha();
  if (type == DRAW_LAYER6) {
    // Without a map surface a static sprite has nowhere to go (a null destination would mean
    // the back buffer).
    if (_Static && MapSurface == nullptr) return 0;
    // The map view rebuilds its surface when the screen changes: a static sprite follows it.
    if (_Static && _pDest != MapSurface) MakeStatic();
    CSprite::MoveTo(_WorldX, _WorldY);
    return CSprite::Draw(type);
  }
  CImage* back = pBackBuffer;
  if (back == nullptr) return 0;
  _pImage->SetScale(ClampScale(nZoomLevel + _Scale + _ZoomOffset));
  _pImage->SetPaletteMode(_Light);
  CRect clip(MapWindow.left, MapWindow.top, MapWindow.right, back->GetHeight());
  const CPoint at = ScreenCorner();
  _pImage->Draw(at.x, at.y, FrameRect(), &clip, back, nullptr);
  return 0;
}

int CSpriteWorld::DrawAt(int x, int y) {
  MoveTo(x, y);
  return Draw(DRAW_LAYER6);
}

bool CSpriteWorld::Within(int x, int y) {
  if (_pImage == nullptr) return false;
  const CPoint s = ScreenCorner();
  int z = nZoomLevel + _ZoomOffset;
  if (z < 0) z = 0;
  if (x < s.x || x >= s.x + (GetWidth() >> z) || y < s.y || y >= s.y + (GetHeight() >> z))
    return false;
  // An encoded picture has no pixels left to test: its box counts.
  if (_WholeBox || _pImage->IsEncoded()) return true;
  const int frameWidth = _pImage->GetWidth() / _TotalFrames;
  return !_pImage->IsPixelTransparent(frameWidth * _Frame + ((x - s.x) << nZoomLevel),
                                      (y - s.y) << nZoomLevel);
}

bool CSpriteWorld::Intersecting(int left, int top, int right, int bottom) {
  const CPoint s = ScreenCorner();
  const int w = GetWidth() >> nZoomLevel, h = GetHeight() >> nZoomLevel;
  return s.x + w >= left && s.x <= right && s.y + h >= top && s.y <= bottom;
}

int CSpriteWorld::ParseFields(CVXParser& parser) {
  _Frequency = DEFAULT_FREQUENCY;
  MakeNonStatic();
  if (parser.ParseSimpleStatement() != PARSE_STATEMENT || parser.GetKey().type != KW_SPRITE)
    parser.ParseError("Sprite keyword not found..");
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No left curly");

  char bitmap[CImageDescriptor::NAME_SIZE] = {};
  int frames = 1, transparency = 0, opacity = 0;
  CPalette* palette = nullptr;
  CPoint origin{0, 0};
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_BITMAP: std::snprintf(bitmap, sizeof bitmap, "%.255s", value.text); break;
      case KW_ORIGIN:
        if (value.type != TOK_LBRACE) parser.ParseError("No left curly");
        origin.ParseFields(parser);
        break;
      case KW_FRAMES: frames = ScriptAtoi(value.text); break;
      case KW_SPEED: _Frequency = ScriptAtoi(value.text); break;
      case KW_STATIC:
        if (value.type == KW_YES) MakeStatic();
        break;
      case KW_PALETTE: palette = CPalette::FindPalette(value.text); break;
      case KW_TRANSPARENCY: transparency = ScriptAtoi(value.text); break;
      case KW_OPACITY: opacity = ScriptAtoi(value.text); break;
      default: parser.ParseError("SpriteWorld : Unexpected field");
    }
  }

  char path[CImageDescriptor::NAME_SIZE + 32];
  std::snprintf(path, sizeof path, "%s\\%s", BITMAP_FOLDER, bitmap);
  // The name comes from a data file, maybe a mod's: it must not lead out of the data folder.
  if (!IsSafeDataName(path)) parser.ParseError("Sprite bitmap outside the data folder");
  SetBitmap(path);
  // A frame count below 1 would leave no frame to show; the block's count is data.
  if (frames < 1) frames = 1;
  SetTotalFrames(frames);
  SetOrgin(origin.x, origin.y);
  if (palette) SetLocalPalette(palette);
  if (_pImage == nullptr) return 0;
  _pImage->Encode(frames);
  if (transparency == 1) {
    if (opacity == 0) {
      _pImage->SetImageType(kImageAlpha);
    } else if (opacity >= 1 && opacity <= 31) {
      _pImage->SetImageType(kImageOpacity);
      _pImage->SetOpacity(opacity);
    } else if (opacity >= 32) {
      _pImage->SetImageType(kImageSystemMemory);
      _pImage->SetOpacity(0);
    }
  } else if (transparency == 2 && opacity == 0) {
    _pImage->SetImageType(kImageMultiply);
  }
  return 0;
}
