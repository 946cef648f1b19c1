#pragma once
// A sprite: an image with a position, frames side by side and a destination image. Pictures
// loaded from files are shared through a reference-counted cache; Individualize and Create give
// a sprite a picture of its own to draw on.
#include <cstdint>

#include "core/HashTable.h"
#include "graphics/Drawable.h"
#include "graphics/ImageNode.h"
#include "graphics/Rect.h"

class CImage;
class CPalette;

class CSprite : public CDrawable {
 public:
  // The shared picture "gfx\dummy.bmp".
  CSprite();
  // The picture of a file, shared; a picture that does not load falls back to "gfx\dummy.bmp".
  explicit CSprite(const char* file);
  // A private blank image (8 or 16 bits), cleared to transparent.
  CSprite(int width, int height, int bits);
  // The defaults of a new sprite: not animating, unscaled, at (0, 0), one frame, drawn into the
  // whole back buffer.
  void Init();
  // Releases the picture as Deallocate does.
  ~CSprite() override;

  int Draw(CVXDrawType type) override;
  // Animation ticks move the frames while animating; 1 (delete me) once a sprite that asked to
  // be removed has finished.
  int Update(CVXEvent* event) override;
  virtual int DrawAt(int x, int y) {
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
  // Run-length encodes the picture with the sprite's frame count; a shared picture changes for
  // every sprite holding it. False when the picture cannot be encoded.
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
  // Origin (0, 0), the shared picture of the file, one frame; true.
  virtual bool SetBitmap(const char* file);
  // A new private blank picture in place of the current one (not cleared beyond what a new
  // image is).
  virtual void Create(int width, int height, int bits);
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
  // Releases the current picture and takes the cached one of the name, or loads it and enters
  // it in the cache; true.
  bool AllocateBitmap(const char* file);
  // Replaces the picture by a private one loaded again from its file name, so that it can be
  // drawn on; false (nothing changed) when the picture has no file name.
  bool Individualize();
  // Releases the picture: a shared one leaves the cache with its last holder.
  void Deallocate();
  // For the pictures a whole world holds and the next one asks for again (its countries' flags
  // and model pictures). While one lives, a shared picture loaded notes what it was loaded
  // from; and one that loses its last holder, if noted, small and unchanged but for what drawing
  // sets on it (scale, light, local palette: put back), waits unheld for the next sprite asking
  // for its name, which takes it back unless its file or the screen's format or palette changed.
  class Keeping {
   public:
    Keeping();
    ~Keeping();
    Keeping(const Keeping&) = delete;
    Keeping& operator=(const Keeping&) = delete;
  };
  CImageNode* GetImage() const { return _pImage; }
  // The picture's file name ("gfx\dummy.bmp" after a fallback); empty without one.
  const char* GetFileName() const;
  void SetWholeBox(bool whole) { _WholeBox = whole; }
  // The palette of the picture, which every sprite sharing it then draws with; null: the
  // picture's own colours.
  void SetLocalPalette(CPalette* palette);
  CPalette* GetLocalPalette() const;

  // The shared pictures by file name. It never owns them: each lives while a sprite holds it.
  static constexpr uint32_t IMAGE_DB_BUCKETS = 511;
  static CHashTable<CImageDescriptor, CImageNode>& _ImageDB;
  // Forgets every shared name, so that later requests load their files again; the pictures stay
  // with the sprites holding them, and the unheld ones kept are freed. For tests that rewrite
  // their files and for shut-down.
  static void ClearCache();
  // The unheld pictures kept for their names, and their pixel memory; at most kKeptBytes, the
  // oldest freed first.
  static constexpr int64_t kKeptBytes = 4 * 1024 * 1024;
  static size_t GetKeptCount();
  static int64_t GetKeptBytes();

 protected:
  // An encoded picture blends by the sprite's alpha, unless it is an alpha or multiply picture.
  void ApplyAlpha();
  // The current frame's rectangle in the picture.
  CRect FrameRect() const;

  CImageNode* _pImage = nullptr;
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
