#pragma once
// The drawing world behind a surface's device context: a plain description of the surface's
// pixels. Lock and Unlock bracket a drawing and tell a listener which part was drawn.
#include <cstdint>

namespace Kestrel {

// Right and bottom exclusive.
struct DRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool IsEmpty() const { return top > bottom || left > right; }
  bool operator==(const DRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// What a surface hears of the drawings into its pixels.
class SurfaceLockNotification {
 public:
  virtual ~SurfaceLockNotification() = default;
  virtual void WillLock() {}
  virtual void DoneUnlock(const DRect&) {}
};

struct NativeBitmapFormat {
  int bitsPerPixel = 16;
  bool alpha = false;
};

struct NativeBitmapWorld {
  int width = 0;
  int height = 0;
  int rowBytes = 0;
  int bitsPerPixel = 0;
  char* pixels = nullptr;
  bool ownsPixels = false;
};

class NativeBitmapRender {
 public:
  NativeBitmapRender() = default;
  ~NativeBitmapRender();
  NativeBitmapRender(const NativeBitmapRender&) = delete;
  NativeBitmapRender& operator=(const NativeBitmapRender&) = delete;

  void Init(int width, int height, const NativeBitmapFormat& format, int rowBytes, char* pixels);
  void Lock();
  void Unlock(const DRect* r);
  void SetLockNotification(SurfaceLockNotification* listener) { mListener = listener; }
  void DebugRender(bool) {}

  const NativeBitmapWorld* World() const { return mWorld; }
  static NativeBitmapRender* Current();

  NativeBitmapFormat mFormat{0, false};  // none until Init
  int mLockCount = 0;
  SurfaceLockNotification* mListener = nullptr;
  NativeBitmapWorld* mWorld = nullptr;
  NativeBitmapRender* mSavedPort = nullptr;
};

}  // namespace Kestrel
