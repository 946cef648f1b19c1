#pragma once
// The base of every framed, movable window: a rectangle of whole frame tiles with its own 16-bit
// image, composed once from a tile set, copied to the back buffer through the S-buffer each
// frame, dragged with the left button and brought to the front by a click.
#include "core/Point.h"
#include "graphics/Drawable.h"
#include "graphics/Rect.h"
#include "graphics/SBuffer.h"

class CImage;
class CSpriteList;
class CWindowsTiles;

class CWindow : public CDrawable {
 public:
  // The S-buffer's life: InitClass once at start-up, ClearSBuffer before every window pass,
  // ShutdownClass at shut-down.
  static void InitClass();
  static void ClearSBuffer();
  static void ShutdownClass();

  // For subclasses that call Init themselves.
  CWindow() = default;
  // Keeps a given position on the screen (at least 32 from the top), then Init.
  CWindow(CPoint* position, CPoint size, int tileSize);
  ~CWindow() override;

  // tileSize 16, 8 or 7 (the tool-tip tiles, 8 pixels); without a position the window opens at
  // the cascade position.
  void Init(CPoint* position, CPoint size, int tileSize);

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // Composes the frame into the image; subclasses draw their contents over it.
  virtual void Redraw();
  virtual const char* GetWindowInstantRollover(CPoint&) { return nullptr; }
  virtual const char* GetWindowDelayedRollover(CPoint&) { return nullptr; }

  // Both ends included.
  bool isWithin(int x, int y) const;
  void SetWithinScreen();

  CImage* GetImage() const { return _pImage; }
  CSpriteList* GetChildList() const { return _pChildList; }
  int GetX() const { return _X; }
  int GetY() const { return _Y; }
  int GetWidth() const { return _Width; }
  int GetHeight() const { return _Height; }
  int GetTileSize() const { return _TileSize; }
  bool IsDragging() const { return _Dragging; }
  void MoveTo(int x, int y) {
    _X = x;
    _Y = y;
  }
  // Hands the composed image over to the caller (the window then has none).
  CImage* ReleaseImage();

  static CSBufferRows _SBuffer;
  static CPoint _CenterPos;
  static CWindow* _pLastWindow;
  // The simple message boxes open now.
  static void AddCount(int delta) { _Count += delta; }
  static int GetCount() { return _Count; }
  static inline int _Count = 0;

 protected:
  CSpriteList* _pChildList = nullptr;
  CImage* _pImage = nullptr;
  CWindowsTiles* _pTiles = nullptr;
  int32_t _Width = 0;
  int32_t _Height = 0;
  int32_t _X = 0;
  int32_t _Y = 0;
  CRect _ClipRect;
  bool _Dragging = false;
  int32_t _TileSize = 16;
  int32_t _GrabX = 0;
  int32_t _GrabY = 0;
};

// CWindow(null, size, tileSize) with its composed image handed to the caller: a window panel of
// nine tiles that the caller draws and writes into.
CImage* MakeWindowPanel(int width, int height, int tileSize);

// The cascade's first position, where it returns once x passes 700.
inline constexpr CPoint kWindowCascadeStart{300, 100};
