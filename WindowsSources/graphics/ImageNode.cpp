// The picture cache's entries: names, their hash and comparison, and loading with the fallback.
#include "graphics/ImageNode.h"

#include <cstring>
#include <memory>

#include "WindowsCompat/Logging.h"

namespace {

// A picture is built from a file name, with the dummy picture taking its place when no pixels
// come, and LoadPrivate turns the result into a 16-bit copy to draw into. NoteLoaded stores a
// snapshot made by Now; RestoreLoaded takes a second one later and compares the two, so the first
// must be taken while the picture is still as loaded. Descriptor and file names both go through
// CopyName, which keeps the arrays zero-ended for the hash and comparison.
static constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kError);

// Eight bytes at a time, the tail byte by byte.
uint64_t Digest(const uint8_t* bytes, int64_t count) {
  // Mixing in the count makes inputs of different lengths start from different states.
  uint64_t hash = 0x9E3779B97F4A7C15u ^ static_cast<uint64_t>(count);
  int64_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 0x100000001B3u;
    // Multiplication carries changes only towards the higher bits; this shift brings them back
    // into the low ones.
    hash ^= hash >> 29;
  }
  for (; i < count; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3u;
  return hash;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void CopyName(char (&to)[CImageDescriptor::NAME_SIZE], const char* from) {
  size_t length = from ? std::strlen(from) : 0;
  if (length >= sizeof to) length = sizeof to - 1;
  if (length) std::memcpy(to, from, length);
  // At least one byte is left for the zero: a name of 300 characters keeps 255, and null clears
  // the whole array.
  std::memset(to + length, 0, sizeof to - length);
}

}  // namespace

void CImageDescriptor::SetName(const char* name) { CopyName(_Name, name); }

uint32_t CImageDescriptor::GetHashValue(uint32_t bucketCount) const {
  uint32_t sum = 0;
  // A byte of 0xE9 counts as -23 and wraps in the unsigned sum; "ab" gives 195, which is bucket 3
  // of 64.
  for (const char* p = _Name; *p; ++p)
    sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  return bucketCount ? sum % bucketCount : 0;
}

bool CImageDescriptor::operator==(const CImageDescriptor& other) const {
  for (int i = 0; i < NAME_SIZE; ++i) {
    if (Lower(_Name[i]) != Lower(other._Name[i])) return false;
    if (_Name[i] == '\0') return true;
  }
  return true;
}

void CImageNode::SetFileName(const char* name) { CopyName(_FileName, name); }

CImageNode::Loaded CImageNode::Now() const {
  Loaded now;
  now.pixels = _pPixels;
  now.width = _Width;
  now.height = _Height;
  now.bytesPerPixel = _BytesPerPixel;
  now.bitsPerPixel = _BitsPerPixel;
  now.colorsUsed = _ColorsUsed;
  now.pitch = _Pitch;
  now.fileRowLength = _FileRowLength;
  now.lockCount = _LockCount;
  now.colorKeyed = _ColorKeyed;
  now.paletteTable = _pPaletteTable;
  now.ownShades = _pOwnShades;
  now.imageType = _ImageType;
  now.scale = _Scale;
  now.scrollX = _ScrollX;
  now.scrollY = _ScrollY;
  now.paletteMode = _PaletteMode;
  now.opacity = _Opacity;
  now.hasKeyPixels = _HasKeyPixels;
  now.screenSurface = _pScreenSurface;
  now.palette = _pPalette;
  now.current = CurrentPalette();
  now.rgbFormat = CVideo::_RGBFormat;
  now.encoded = _Encoded || _pRLE != nullptr;
  now.drawColor8 = _DrawColor8;
  now.drawColor16 = _DrawColor16;
  const int64_t bytes = GetPixelBytes();
  // These are the bounds NoteLoaded uses, so a noted picture has a computed digest; outside them
  // it stays 0.
  if (_pPixels != nullptr && bytes > 0 && bytes <= kMostNotedBytes)
    now.digest = Digest(_pPixels, bytes);
  return now;
}

void CImageNode::NoteLoaded() {
  const int64_t bytes = GetPixelBytes();
  _Noted = _pPixels != nullptr && bytes > 0 && bytes <= kMostNotedBytes;
  if (_Noted) _Loaded = Now();
}

bool CImageNode::RestoreLoaded() {
  if (!_Noted) return false;
  // These fields are overwritten before the comparison and stay so even when it fails. Other
  // differences are not undone: a changed lock count, for one, gives false.
  _Scale = _Loaded.scale;
  _PaletteMode = _Loaded.paletteMode;
  // A local palette is set on the picture, not derived into it: a new load would have none.
  _pPaletteTable = _Loaded.paletteTable;
  _pPalette = _Loaded.palette;
  return Now() == _Loaded;
}

CImageNode* CImageNode::Load(const char* file) {
  auto* node = new CImageNode(file ? file : "");
  if (node->HasPixels()) {
    node->SetFileName(file);
    return node;
  }
  gLog.debug("picture %s did not load; %s stands in", file ? file : "(null)", kDummyName);
  delete node;
  // The dummy's own pixels are not checked, so the picture returned may have none.
  node = new CImageNode(kDummyName);
  node->SetFileName(kDummyName);
  return node;
}

CImageNode* CImageNode::LoadPrivate(const char* file) {
  CImageNode* node = Load(file);
  std::unique_ptr<CImage> wide(node->CloneAs16());
  if (!wide || !wide->HasPixels()) return node;
  auto* copy = new CImageNode(wide->GetWidth(), wide->GetHeight(), 16);
  const uint8_t* from = wide->Lock();
  uint8_t* to = copy->Lock();
  if (from && to) {
    // Rows are copied singly because the two pitches may differ; 10 pixels take 20 bytes.
    for (int row = 0; row < wide->GetHeight(); ++row)
      std::memcpy(to + static_cast<int64_t>(row) * copy->GetPitch(),
                  from + static_cast<int64_t>(row) * wide->GetPitch(),
                  static_cast<size_t>(wide->GetWidth()) * 2);
  }
  copy->Unlock();
  wide->Unlock();
  copy->SetColorKeyed(true);
  copy->SetLineColor(node->GetLineColor());
  copy->SetHasKeyPixels(copy->ScanTransparency());
  // This must come before node is deleted, as the name is read from inside it.
  copy->SetFileName(node->GetFileName());
  delete node;
  return copy;
}
