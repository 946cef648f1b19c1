#pragma once
// A sprite: an image with a position, frames side by side and a destination image. Pictures
// loaded from files are shared through a cache; Individualize gives a sprite its own copy to
// draw on.
#include "graphics/Drawable.h"
#include "graphics/Rect.h"

class CImage;

class CSprite : public CDrawable {
 public:
  CSprite() = default;
  // The picture of a file, shared; a picture that does not load falls back to "gfx\dummy.bmp".
  explicit CSprite(const char* file);
  // A private blank image (8 or 16 bits), cleared to transparent.
  CSprite(int width, int height, int bits);
  ~CSprite() override;

  int Draw(CVXDrawType type) override;
  // Animation ticks move the frames while animating; 1 (delete me) once a sprite that asked to
  // be removed has finished.
  int Update(CVXEvent* event) override;
  int DrawAt(int x, int y) {
    MoveTo(x, y);
    return Draw(DRAW_NORMAL);
  }
  virtual void MoveRel(int dx, int dy) {
    _X += dx;
    _Y += dy;
  }
  // The rectangle test alone, in drawn coordinates.
  virtual bool WithinBox(int x, int y);
  // One animation tick; the frame changes once the counter reaches the delay.
  virtual void NextFrame();
  virtual void FastForward(int ticks);
  virtual bool IsAnimating() const { return _FrameDelay != 0; }
  // Run-length encodes the picture with the sprite's frame count; a shared picture is first
  // made private. False when the picture cannot be encoded.
  bool RLEEncond();

  void SetOrgin(int x, int y) {
    _OriginX = x;
    _OriginY = y;
  }
  void SetOffset(int x, int y) {
    _OffsetX = x;
    _OffsetY = y;
  }
  // An empty rectangle clips to the destination.
  void SetClippingArea(const CRect* rect) { _Clip = rect ? *rect : CRect(); }
  void SetClippingArea(int l, int t, int r, int b) { _Clip = CRect(l, t, r, b); }
  void SetHidden(bool hidden) { _Hidden = hidden; }
  bool IsHidden() const { return _Hidden; }
  void SetScale(int scale) { _Scale = scale; }
  int GetScale() const { return _Scale; }
  void SetLight(int light) { _Light = light; }
  int GetLight() const { return _Light; }
  void SetAlpha(int alpha) { _Alpha = alpha; }
  int GetAlpha() const { return _Alpha; }
  void SetFrameDelay(int ticks) { _FrameDelay = ticks; }
  int GetFrameDelay() const { return _FrameDelay; }
  void SetFrameCounter(int ticks) { _FrameCounter = ticks; }
  void SetStopAtEnd(bool stop) { _StopAtEnd = stop; }
  void SetRemoveWhenFinished(bool remove) { _RemoveWhenFinished = remove; }
  bool IsFinished() const { return _Finished; }
  virtual void MoveTo(int x, int y) {
    _X = x;
    _Y = y;
  }
  virtual void GetPosition(int* x, int* y) const {
    *x = _X;
    *y = _Y;
  }
  // True on a non-transparent pixel of the current frame, or anywhere in the frame's box when
  // the whole-box flag is set.
  virtual bool Within(int x, int y);
  virtual void SetBitmap(const char* file);
  virtual void SetTotalFrames(int frames);
  virtual void SetFrame(int frame);

  int GetX() const { return _X; }
  int GetY() const { return _Y; }
  // The frame's size at the sprite's scale.
  int GetWidth() const;
  int GetHeight() const;
  int GetTotalFrames() const { return _TotalFrames; }
  int GetFrame() const { return _Frame; }
  void SetDestinationImage(CImage* image) { _pDest = image; }
  CImage* GetDestinationImage() const { return _pDest; }
  // Replaces a shared image by a private copy, so that it can be drawn on.
  void Individualize();
  CImage* GetImage() const { return _pImage; }
  void SetWholeBox(bool whole) { _WholeBox = whole; }
  // The 16-bit colours an 8-bit picture is drawn with (not owned); null: the picture's own.
  void SetLocalPalette(const uint16_t* table);

  // Frees the shared pictures; for shut-down and tests.
  static void ClearCache();

 protected:
  void ReleaseImage();

  CImage* _pImage = nullptr;
  bool _OwnsImage = false;
  int32_t _X = 0;
  int32_t _Y = 0;
  int32_t _TotalFrames = 1;
  int32_t _Frame = 0;
  CImage* _pDest = nullptr;  // null: the back buffer
  bool _WholeBox = false;
  bool _Hidden = false;
  bool _StopAtEnd = false;
  bool _RemoveWhenFinished = false;
  bool _Finished = false;
  int32_t _Scale = 0;
  int32_t _OriginX = 0;
  int32_t _OriginY = 0;
  int32_t _OffsetX = 0;
  int32_t _OffsetY = 0;
  int32_t _FrameCounter = 0;
  int32_t _FrameDelay = 0;
  int32_t _Light = 0;
  int32_t _Alpha = 32;
  CRect _Clip;
};
