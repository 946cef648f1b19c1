// The video layer's device side: modes and buffers, frame presentation, cursors, the mode list
// and screenshots.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "GameWrapper/SimpleSound.h"
#include "core/Debug.h"
#include "core/File.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/DirectDraw.h"
#include "graphics/Interface.h"
#include "graphics/Palette.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "session/StartUp.h"

// Runs the screen for the rest of the program: drawing goes into a 16-bit or 8-bit back buffer in
// system memory, and Update copies it to the front buffer, which wraps the device's primary
// surface, and flips. All state is static and shared, so CreateVideo has to run first and SetMode
// after it, since the buffers exist only once a mode is set. The pixel format taken from the
// device at each mode change decides how colours are converted and how SaveScreen unpacks them.
// ShutDown frees the buffers, cursors and device, after which SetMode refuses to work.
CDirectDraw* CVideo::pDD = nullptr;
bool CVideo::Initialized = false;
CImage* CVideo::pBackBuffer = nullptr;
CImage* CVideo::pFrontBuffer = nullptr;
CRect CVideo::FrontClipper;
std::vector<ModeStruct> CVideo::VideoModes;
int CVideo::NumOfModes = 0;
CImage* CVideo::Cursor[CVideo::kCursorSlots] = {};
int CVideo::Cursors = 0;
int CVideo::CurrentCursor = 0;
int CVideo::gSelectCursor = 0;
CPalette* CVideo::pPalette = nullptr;
CVideo* gpVideo = nullptr;

CVideo::CVideo(int videoMethod) { CreateVideo(videoMethod); }

// Replaces any earlier device. The new object stays in pDD even when CreateObject does not return
// 1, so a non-null pDD alone does not mean the device is usable; SetMode and SetModeFront test
// Initialized as well.
bool CVideo::CreateDirectDraw() {
  delete pDD;
  pDD = new CDirectDraw();
  return pDD->CreateObject() == 1;
}

bool CVideo::CreateVideo(int videoMethod) {
  for (auto*& slot : Cursor) slot = nullptr;
  Cursors = 0;
  if (videoMethod == 0) Initialized = CreateDirectDraw();
  SetPalette("palette.act");
  // A method other than 0 creates no device, so pDD can be null here; the mode list is then empty
  // and the count 0.
  NumOfModes = pDD ? pDD->GetNumOfVideoModes() : 0;
  VideoModes.assign(static_cast<size_t>(NumOfModes > 0 ? NumOfModes : 0), ModeStruct{});
  if (pDD && NumOfModes > 0) pDD->GetVideoModes(VideoModes.data());
  std::qsort(VideoModes.data(), VideoModes.size(), sizeof(ModeStruct), &compare);
  return Initialized;
}

// Derives _RGBFormat from the green mask: 0x07E0 has six green bits (5-6-5), 0x03E0 has five
// (5-5-5). Any other mask, such as 0, counts as 5-5-5 when strict is false; when strict is true it
// gives format 2 and known becomes false.
void CVideo::TakePixelFormat(uint32_t greenMask, bool strict, bool* known) {
  *known = true;
  // The emulated surfaces name no masks and show their 16-bit pixels as 1-5-5-5.
  if (greenMask == 0x07E0)
    _RGBFormat = 0;
  else if (greenMask == 0x03E0 || !strict)
    _RGBFormat = 1;
  else {
    _RGBFormat = 2;
    *known = false;
  }
}

bool CVideo::SetMode(const ModeStruct* mode, int videoType) {
  return mode != nullptr && SetMode(mode->width, mode->height, mode->bits, videoType);
}

bool CVideo::SetMode(int width, int height, int depth, int videoType) {
  if (!Initialized || pDD == nullptr) {
    superdebug("DD Is not initialized properly.\n");
    return false;
  }
  // Both pointers are cleared right after the delete, so nothing called during the mode change can
  // reach a freed buffer.
  delete pBackBuffer;
  pBackBuffer = nullptr;
  delete pFrontBuffer;
  pFrontBuffer = nullptr;
  superdebug("Setting Mode.\n");
  const bool fullScreen = videoType == 0;
  pDD->SetMode(width, height, depth, fullScreen);
  // Any depth but 8 gets a 16-bit back buffer, even a 24-bit or 32-bit mode.
  pBackBuffer = new CImage(width, height, depth == 8 ? 8 : 16);
  pBackBuffer->SetImageType(kImageSystemMemory);
  const auto& desc = pDD->_PrimaryDesc;
  pFrontBuffer = new CImage();
  // In full screen the front buffer takes the requested size; in a window it takes the size of the
  // primary surface, which may differ from the back buffer's.
  pFrontBuffer->SetScreenSurface(pDD->_pPrimary, static_cast<int>(desc.lPitch),
                                 fullScreen ? width : static_cast<int>(desc.dwWidth),
                                 fullScreen ? height : static_cast<int>(desc.dwHeight));
  FrontClipper = CRect(0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
  superdebug("Mode Set.\n");
  bool known;
  TakePixelFormat(pDD->_PixelFormat.dwGBitMask, false, &known);
  // Must follow TakePixelFormat, so that any colour converted through TrueToHigh uses the new
  // format.
  CPalette::RecalcPalettes();
  return true;
}

bool CVideo::SetModeFront(int width, int height, int depth, int videoType) {
  if (!Initialized || pDD == nullptr) return false;
  delete pFrontBuffer;
  pFrontBuffer = nullptr;
  const bool fullScreen = videoType == 0;
  pDD->SetMode(width, height, depth, fullScreen);
  const auto& desc = pDD->_PrimaryDesc;
  pFrontBuffer = new CImage();
  pFrontBuffer->SetScreenSurface(pDD->_pPrimary, static_cast<int>(desc.lPitch),
                                 fullScreen ? width : static_cast<int>(desc.dwWidth),
                                 fullScreen ? height : static_cast<int>(desc.dwHeight));
  FrontClipper = CRect(0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
  bool known;
  TakePixelFormat(pDD->_PixelFormat.dwGBitMask, true, &known);
  // On an unrecognised format the new front buffer and mode stay in place, but the palettes are
  // not recalculated.
  if (!known) return false;
  CPalette::RecalcPalettes();
  return true;
}

void CVideo::ReRegisterCursors() {
  Cursors = 0;
  // Without an interface manager no cursor is registered.
  if (gpInterface == nullptr) return;
  const int active = gpInterface->InitCursors();
  CurrentCursor = active;
  gSelectCursor = active;
}

void CVideo::RestoreFront() {
  SetModeFront(GetBackBufferWidth(), GetBackBufferHeight(), 16, debuggame);
  ReRegisterCursors();
}

void CVideo::RestoreAll() {
  CFrontEndPageBase::Destroy();
  // The sizes are read into arguments before SetMode deletes the back buffer they come from, so
  // the mode is set again at the same size.
  SetMode(GetBackBufferWidth(), GetBackBufferHeight(), 16, debuggame);
  ReRegisterCursors();
}

void CVideo::Update() {
  if (!isActive || pBackBuffer == nullptr || pFrontBuffer == nullptr) return;
  FrontClipper = CRect(0, 0, GetBackBufferWidth(), GetBackBufferHeight());
  CRect clip = FrontClipper;
  pBackBuffer->Draw(FrontClipper.left, FrontClipper.top,
                    CRect(0, 0, GetBackBufferWidth(), GetBackBufferHeight()), &clip, pFrontBuffer,
                    nullptr);
  // Slot 0 holds the save-under image and is never shown as a cursor. The upper bound hides a
  // CurrentCursor left over after RemoveCursors has set the count to 0.
  if (CurrentCursor >= 1 && CurrentCursor < Cursors && pDD)
    pDD->BlitCursor(Cursor[CurrentCursor], Cursor[0], true);
  if (pDD) pDD->Flip();
}

void CVideo::Update(const CRect* rect) {
  if (!isActive || rect == nullptr || pBackBuffer == nullptr || pFrontBuffer == nullptr) return;
  FrontClipper = CRect(0, 0, GetBackBufferWidth(), GetBackBufferHeight());
  CRect clip(rect->left + FrontClipper.left, rect->top + FrontClipper.top,
             rect->right + FrontClipper.left, rect->bottom + FrontClipper.top);
  TickleQTSoundtrack();  // a long load presents only its bar: the music must go on meanwhile
  pBackBuffer->Draw(clip.left, clip.top, *rect, &clip, pFrontBuffer, nullptr);
  if (pDD) pDD->Flip();
}

// pPalette is borrowed: neither this method nor ShutDown deletes the palette.
void CVideo::SetPalette(const char* name) { pPalette = CPalette::FindPalette(name); }

int CVideo::RegisterCursor(const char* file) {
  // Sixteen cursors fit beside the save-under slot; more are refused.
  if (Cursors >= kCursorSlots) return 0;
  delete Cursor[Cursors];
  Cursor[Cursors] = nullptr;
  // The first registration loads its file twice, into slot 0 and slot 1, and returns 1. Later ones
  // return 2, 3 and so on up to 16; a return of 0 means refused.
  if (Cursors == 0) {
    Cursor[0] = new CImage(file);
    Cursors = 1;
  }
  Cursor[Cursors] = new CImage(file);
  Cursor[Cursors]->SetColorKeyed(true);
  return Cursors++;
}

void CVideo::RemoveCursors() {
  for (auto*& slot : Cursor) {
    delete slot;
    slot = nullptr;
  }
  Cursors = 0;
}

// The coordinates are ignored; the device gets just the cursor image, the save-under image and the
// target flag.
void CVideo::DrawCursor(int, int, bool onFlipSurface) {
  if (CurrentCursor >= 1 && CurrentCursor < Cursors && pDD)
    pDD->BlitCursor(Cursor[CurrentCursor], Cursor[0], onFlipSurface);
}

int CVideo::GetBackBufferWidth() { return pBackBuffer ? pBackBuffer->GetWidth() : 0; }
int CVideo::GetBackBufferHeight() { return pBackBuffer ? pBackBuffer->GetHeight() : 0; }
int CVideo::GetBackBufferPitch() { return pBackBuffer ? pBackBuffer->GetPitch() : 0; }
int CVideo::GetBackBufferBitDepth() { return pBackBuffer ? pBackBuffer->GetBitsPerPixel() : 0; }
int CVideo::GetBackBufferByteDepth() { return pBackBuffer ? pBackBuffer->GetBytesPerPixel() : 0; }
int CVideo::GetBackBufferMemSize() { return GetBackBufferPitch() * GetBackBufferHeight(); }
bool CVideo::WaitForVerticalBlank() { return pDD && pDD->WaitForRetrace() == 1; }

int CVideo::compare(const void* a, const void* b) {
  const auto* l = static_cast<const ModeStruct*>(a);
  const auto* r = static_cast<const ModeStruct*>(b);
  if (l->bits != r->bits) return l->bits < r->bits ? -1 : 1;
  // The areas are multiplied in 64 bits so that large sizes cannot overflow. At equal depth
  // 800x600 (480000) sorts before 1024x768 (786432).
  const int64_t la = static_cast<int64_t>(l->width) * l->height;
  const int64_t ra = static_cast<int64_t>(r->width) * r->height;
  return la < ra ? -1 : (la > ra ? 1 : 0);
}

void CVideo::QueryVideoModes(int depth) {
  if (pDD == nullptr) return;
  // Sized for every mode the device counts, so a refill never runs past the list.
  const int all = pDD->GetNumOfVideoModes();
  VideoModes.assign(
      static_cast<size_t>(std::max(all, NumOfModes) > 0 ? std::max(all, NumOfModes) : 0),
      ModeStruct{});
  if (VideoModes.empty()) return;
  if (depth == 0) {
    pDD->GetVideoModes(VideoModes.data());
    NumOfModes = all;
  } else {
    NumOfModes = pDD->GetVideoModes(VideoModes.data(), depth);
  }
  // Cuts off the blank entries beyond the modes actually filled in; with 0 bits they would
  // otherwise sort to the front.
  VideoModes.resize(static_cast<size_t>(NumOfModes));
  std::qsort(VideoModes.data(), VideoModes.size(), sizeof(ModeStruct), &compare);
}

// The list is refilled only when the depth differs from the previous call's. With 12 modes an
// index of 20 becomes 11. The returned pointer refers into VideoModes and is good only until the
// list is next refilled or cleared.
ModeStruct* CVideo::VideoModeList(int* index, int depth) {
  static int lastDepth = -1;
  if (depth != lastDepth) {
    QueryVideoModes(depth);
    lastDepth = depth;
  }
  if (NumOfModes <= 0 || VideoModes.empty()) return nullptr;
  if (*index < 0) *index = 0;
  if (*index > NumOfModes - 1) *index = NumOfModes - 1;
  return &VideoModes[static_cast<size_t>(*index)];
}

namespace {

// Writes the low byte first whatever the machine's byte order, as BMP requires: 24 becomes 18 00
// in hex.
void Put16(std::FILE* f, uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

}  // namespace

bool CVideo::SaveScreen(char*) {
  if (pBackBuffer == nullptr || !pBackBuffer->HasPixels()) return false;
  static char name[64];
  // Tries numbers from 0 until a name cannot be opened for reading; that name is then used for the
  // new file.
  for (int n = 0;; ++n) {
    std::snprintf(name, sizeof name, "ScreenSave%d.bmp", n);
    std::FILE* probe = fopen_fixed(name, "rb");
    if (probe == nullptr) break;
    std::fclose(probe);
  }
  std::FILE* f = fopen_fixed(name, "wb");
  if (f == nullptr) return false;
  const int width = GetBackBufferWidth(), height = GetBackBufferHeight();
  // Rows are padded to four bytes, so every width gives a valid file.
  const int rowBytes = (width * 3 + 3) & ~3;
  std::fwrite("BM", 1, 2, f);
  // The pixels start after 54 bytes of headers: 14 for the file and 40 for the image.
  Put32(f, static_cast<uint32_t>(54 + rowBytes * height));
  Put16(f, 0);
  Put16(f, 0);
  Put32(f, 54);
  Put32(f, 40);
  Put32(f, static_cast<uint32_t>(width));
  Put32(f, static_cast<uint32_t>(height));
  Put16(f, 1);
  Put16(f, 24);
  Put32(f, 0);
  Put32(f, 0);
  Put32(f, 2834);
  Put32(f, 2834);
  Put32(f, 0);
  Put32(f, 0);
  const int format = _RGBFormat;
  if (format != 0 && format != 1) {
    std::fclose(f);
    return false;
  }
  pBackBuffer->Lock();
  // Zero-filled once, so the padding bytes at the end of each row are written as zeros.
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
  // A positive height in a BMP means the bottom row comes first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const uint16_t p = pBackBuffer->GetPixel16(x, y);
      // Bytes go out as blue, green, red, each field shifted to the top of its byte with the low
      // bits left 0. In 5-6-5, pure red 0xF800 gives 0, 0, 248 and pure green 0x07E0 gives 0, 252,
      // 0.
      row[x * 3] = static_cast<uint8_t>((p & 0x1F) << 3);
      row[x * 3 + 1] = static_cast<uint8_t>(format == 0 ? (p >> 3) & 0xFC : (p >> 2) & 0xF8);
      row[x * 3 + 2] = static_cast<uint8_t>(format == 0 ? (p >> 8) & 0xF8 : (p >> 7) & 0xF8);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  pBackBuffer->Unlock();
  // Closing flushes the buffered data, so a failure to write the last of it shows up here.
  const bool ok = std::fclose(f) == 0;
  return ok;
}

// The images go before the device, whose primary surface the front buffer wraps. Each pointer is
// nulled, so a second call does nothing more.
void CVideo::ShutDown() {
  VideoModes.clear();
  NumOfModes = 0;
  delete pBackBuffer;
  pBackBuffer = nullptr;
  delete pFrontBuffer;
  pFrontBuffer = nullptr;
  RemoveCursors();
  if (pDD) {
    pDD->ShutDown();
    delete pDD;
    pDD = nullptr;
  }
  Initialized = false;
}
