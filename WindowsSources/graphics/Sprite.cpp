// Sprites and the cache of shared pictures.
#include "graphics/Sprite.h"

#include <map>
#include <string>

#include "WindowsCompat/Logging.h"
#include "graphics/imagebase.h"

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
  if (_Frame >= _TotalFrames) _Frame = 0;
}

void CSprite::SetFrame(int frame) {
  if (frame >= 0 && frame < _TotalFrames) _Frame = frame;
}

int CSprite::GetWidth() const { return _pImage ? _pImage->GetWidth() / _TotalFrames : 0; }
int CSprite::GetHeight() const { return _pImage ? _pImage->GetHeight() : 0; }

int CSprite::Draw(CVXDrawType) {
  CImage* dest = _pDest ? _pDest : pBackBuffer;
  if (_pImage == nullptr || dest == nullptr) return 0;
  const int w = GetWidth();
  _pImage->DrawPart(_X, _Y, CRect(_Frame * w, 0, _Frame * w + w, GetHeight()), dest);
  return 0;
}

bool CSprite::Within(int x, int y) {
  if (_pImage == nullptr) return false;
  const int w = GetWidth(), h = GetHeight();
  if (x < _X || y < _Y || x >= _X + w || y >= _Y + h) return false;
  if (_WholeBox) return true;
  const int px = _Frame * w + (x - _X), py = y - _Y;
  if (_pImage->GetBytesPerPixel() == 2) return _pImage->GetPixel16(px, py) != TransparentColour();
  const uint8_t* p = _pImage->Lock(px, py);
  const bool inside = p != nullptr && *p != 0;
  _pImage->Unlock();
  return inside;
}
