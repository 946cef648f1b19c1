#pragma once
// The video layer: the display device, the back buffer every widget draws into and the front
// buffer that stands for the screen, the screen's 16-bit pixel format and colour conversion, the
// display modes, the mouse cursors, frame presentation and screenshots. All of it is static, so
// fonts, images and drawables reach it through their CVideo base.
#include <cstdint>
#include <vector>

#include "graphics/Rect.h"

class CImage;
class CDirectDraw;
class CPalette;
struct ModeStruct;

class CVideo {
 public:
  static constexpr int kCursorSlots = 17;

  CVideo() = default;
  // gpVideo's constructor: runs CreateVideo.
  explicit CVideo(int videoMethod);
  virtual ~CVideo() = default;

  // Empties the cursor slots; method 0 makes the display device; reads and sorts the modes.
  static bool CreateVideo(int videoMethod);
  // A display device, and whether it initialised.
  static bool CreateDirectDraw();
  // Sets a display mode and rebuilds both buffers; type 0 full screen, else windowed.
  static bool SetMode(int width, int height, int depth, int videoType);
  static bool SetMode(const ModeStruct* mode, int videoType);
  // Rebuilds the front buffer only; the back buffer keeps its picture.
  static bool SetModeFront(int width, int height, int depth, int videoType);
  static void RestoreFront();
  static void RestoreAll();
  // Presents the frame: the whole back buffer to the screen, the cursor on top, and the flip.
  static void Update();
  // Presents one rectangle of the back buffer, without the cursor.
  static void Update(const CRect* rect);
  // Writes "ScreenSave%d.bmp" (the first free number) in the current folder.
  static bool SaveScreen(char* unused = nullptr);

  // The screen's 16-bit pixel of a colour; each channel is clamped to 255. Any format but 0 and
  // 1 gives 0.
  static uint16_t TrueToHigh(int red, int green, int blue);
  // Pure green: the transparent key colour of 16-bit images.
  static uint16_t TransparentColour() { return TrueToHigh(0, 255, 0); }

  // Loads a cursor into the next slot (slot 0 is the save-under copy of the first); its slot.
  static int RegisterCursor(const char* file);
  static void RemoveCursors();
  static void SetCursor(int slot) { CurrentCursor = slot; }
  static void DrawCursor(int x, int y, bool onFlipSurface);
  // Makes the palette of the name current: images take it when asked to.
  static void SetPalette(const char* name);
  static void SetWindowRect(const CRect* rect) { FrontClipper = *rect; }

  static int GetBackBufferWidth();
  static int GetBackBufferHeight();
  static int GetBackBufferPitch();
  static int GetBackBufferBitDepth();
  static int GetBackBufferByteDepth();
  static int GetBackBufferMemSize();
  static bool WaitForVerticalBlank();

  // Refills the mode list (depth 0: every mode) and sorts it.
  static void QueryVideoModes(int depth);
  // The mode at *index (clamped and written back), refreshing the list when the depth changes.
  static ModeStruct* VideoModeList(int* index, int depth);
  // Depth first, then width times height, both ascending.
  static int compare(const void* a, const void* b);
  static void ShutDown();

  static CDirectDraw* pDD;
  static bool Initialized;
  static CImage* pBackBuffer;
  static CImage* pFrontBuffer;
  // 0 for 5-6-5, 1 for 5-5-5, 2 unrecognised.
  static int _RGBFormat;
  static CRect FrontClipper;
  static CPalette* pPalette;
  static std::vector<ModeStruct> VideoModes;
  static int NumOfModes;
  static CImage* Cursor[kCursorSlots];
  static int Cursors;
  static int CurrentCursor;
  // The cursor slot the game treats as active; kept in step by RestoreAll and RestoreFront.
  static int gSelectCursor;

 private:
  static void TakePixelFormat(uint32_t greenMask, bool strict, bool* known);
  static void ReRegisterCursors();
};

extern CVideo* gpVideo;
