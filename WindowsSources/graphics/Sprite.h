#pragma once
// A sprite: an image with a position, frames side by side and a destination image. Pictures
// loaded from files are shared through a cache; Individualize gives a sprite its own copy to
// draw on.
#include "graphics/Drawable.h"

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
  // The frame's size.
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
};
