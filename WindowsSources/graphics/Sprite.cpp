// Sprites and the cache of shared pictures.
#include "graphics/Sprite.h"

#include <map>
#include <string>

#include "WindowsCompat/Logging.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"

namespace {

static constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kError);

// Picture names compare without case, as data names do.
std::string CacheKey(const char* file) {
  std::string key(file ? file : "");
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
  return key;
}

// Kept for the whole run (ClearCache frees the pictures at shut-down).
std::map<std::string, CImage*>& Cache() {
  static auto* cache = new std::map<std::string, CImage*>;
  return *cache;
}

CImage* SharedImage(const char* file) {
  auto& cache = Cache();
  const std::string key = CacheKey(file);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto* image = new CImage(file);
  if (!image->HasPixels()) {
    gLog.error("picture %s did not load; using gfx\\dummy.bmp", file ? file : "(null)");
    delete image;
    image = new CImage("gfx\\dummy.bmp");
  }
  cache[key] = image;
  return image;
}

}  // namespace

CSprite::CSprite(const char* file) { _pImage = SharedImage(file); }

CSprite::CSprite(int width, int height, int bits) {
  _pImage = new CImage(width, height, bits);
  _OwnsImage = true;
}

CSprite::~CSprite() { ReleaseImage(); }

void CSprite::ReleaseImage() {
  if (_OwnsImage) delete _pImage;
  _pImage = nullptr;
  _OwnsImage = false;
}

void CSprite::ClearCache() {
  for (auto& [key, image] : Cache()) delete image;
  Cache().clear();
}

void CSprite::SetBitmap(const char* file) {
  ReleaseImage();
  _pImage = SharedImage(file);
  _Frame = 0;
}

void CSprite::Individualize() {
  if (_pImage == nullptr || _OwnsImage) return;
  // An 8-bit picture becomes a 16-bit copy in its colours, so that text and lines in screen
  // colours can be drawn on it.
  CImage* copy = _pImage->CloneAs16();
  _pImage = copy ? copy : _pImage->Clone();
  _OwnsImage = true;
}

void CSprite::SetLocalPalette(const uint16_t* table) {
  if (_pImage == nullptr) return;
  if (!_OwnsImage) {
    _pImage = _pImage->Clone();
    _OwnsImage = true;
  }
  _pImage->SetPaletteTable(table ? table : _pImage->GetOwnPaletteTable());
}

void CSprite::SetTotalFrames(int frames) {
  _TotalFrames = frames < 1 ? 1 : frames;
  _Frame = 0;
}

void CSprite::SetFrame(int frame) {
  if (frame >= 0 && frame < _TotalFrames) _Frame = frame;
}

namespace {
int ClampScale(int scale) { return scale < 0 ? 0 : (scale > 4 ? 4 : scale); }
}  // namespace

int CSprite::GetWidth() const {
  return _pImage ? (_pImage->GetWidth() / _TotalFrames) >> ClampScale(_Scale) : 0;
}
int CSprite::GetHeight() const { return _pImage ? _pImage->GetHeight() >> ClampScale(_Scale) : 0; }

int CSprite::Draw(CVXDrawType) {
  CImage* dest = _pDest ? _pDest : pBackBuffer;
  if (_Hidden || _pImage == nullptr || dest == nullptr) return 0;
  const int x = _X - _OriginX + _OffsetX, y = _Y - _OriginY + _OffsetY;
  const int frameWidth = _pImage->GetWidth() / _TotalFrames;
  const CRect source(_Frame * frameWidth, 0, _Frame * frameWidth + frameWidth, _pImage->GetHeight());
  if (_pImage->IsEncoded()) {
    // Encoded pictures blend by the sprite's alpha unless they are alpha or multiply pictures.
    if (_pImage->GetImageType() != kImageAlpha && _pImage->GetImageType() != kImageMultiply) {
      if (_Alpha >= 0 && _Alpha <= 31) {
        _pImage->SetImageType(kImageOpacity);
        _pImage->SetOpacity(_Alpha);
      } else {
        _pImage->SetImageType(kImageSystemMemory);
        _pImage->SetOpacity(0);
      }
    }
  }
  _pImage->SetScale(ClampScale(_Scale));
  _pImage->SetPaletteMode(_Light);
  // Unscaled plain pictures without a clip of their own keep the widgets' copy, whose colour
  // key follows the picture's flag; the rest go through the game's blit.
  if (!_pImage->IsEncoded() && _Scale == 0 && _Clip.Width() <= 0) {
    _pImage->DrawPart(x, y, source, dest);
    return 0;
  }
  CRect clip = _Clip.Width() > 0 ? _Clip : CRect(0, 0, dest->GetWidth(), dest->GetHeight());
  _pImage->Draw(x, y, source, &clip, dest, nullptr);
  return 0;
}

bool CSprite::WithinBox(int x, int y) {
  if (_pImage == nullptr) return false;
  const int dx = x - (_X - _OriginX + _OffsetX), dy = y - (_Y - _OriginY + _OffsetY);
  return dx >= 0 && dy >= 0 && dx < GetWidth() && dy < GetHeight();
}

bool CSprite::Within(int x, int y) {
  if (!WithinBox(x, y)) return false;
  if (_WholeBox) return true;
  const int s = ClampScale(_Scale);
  const int dx = x - (_X - _OriginX + _OffsetX), dy = y - (_Y - _OriginY + _OffsetY);
  const int frameWidth = _pImage->GetWidth() / _TotalFrames;
  // An encoded picture has no pixels left to test: its box counts.
  if (_pImage->IsEncoded()) return true;
  return !_pImage->IsPixelTransparent(frameWidth * _Frame + (dx << s), dy << s);
}

void CSprite::NextFrame() {
  ++_FrameCounter;
  if (_FrameDelay == 0 || _FrameCounter < _FrameDelay) return;
  const int next = (_Frame + 1) % _TotalFrames;
  SetFrame(next);
  _FrameCounter = 0;
  if (next == 0) _Finished = true;
}

void CSprite::FastForward(int ticks) {
  if (_FrameDelay <= 0) return;
  _FrameCounter += ticks;
  const int advance = _FrameCounter / _FrameDelay;
  _FrameCounter %= _FrameDelay;
  const int target = _Frame + advance;
  if (target >= _TotalFrames) {
    _Finished = true;
    if (_StopAtEnd) {
      SetFrame(0);
      _FrameCounter = 0;
      _FrameDelay = 0;
      return;
    }
  }
  SetFrame(target % _TotalFrames);
}

int CSprite::Update(CVXEvent* event) {
  if (event == nullptr || event->GetType() != _CVXEVT_TICK_ANIMATIONS_ || !IsAnimating()) return 0;
  FastForward(static_cast<int>(static_cast<CVXAnimTickEvent*>(event)->GetBlock()->ticks));
  return _RemoveWhenFinished && _Finished ? 1 : 0;
}

bool CSprite::RLEEncond() {
  if (_pImage == nullptr) return false;
  if (!_OwnsImage) {
    _pImage = _pImage->Clone();
    _OwnsImage = true;
  }
  return _pImage->Encode(_TotalFrames);
}
