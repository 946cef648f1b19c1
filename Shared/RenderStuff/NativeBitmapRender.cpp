// The drawing world behind a surface's device context.
#include "RenderStuff/NativeBitmapRender.h"

#include <cstdint>
#include <cstdlib>

#include "WindowsCompat/GDI.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {

namespace {
// Describes a block of pixels as a drawing world and tracks which world drawing currently goes to.
// Init builds the description over the caller's pixels or its own. Lock then makes the world
// current and remembers the one before it, and the matching last Unlock puts that one back and
// tells the listener which rectangle was drawn.
NativeBitmapRender* gCurrentPort = nullptr;  // the world drawing goes to
}

NativeBitmapRender* NativeBitmapRender::Current() { return gCurrentPort; }

NativeBitmapRender::~NativeBitmapRender() {
  if (gCurrentPort == this) gCurrentPort = mSavedPort;
  // Pixels handed in by the caller stay the caller's to free.
  if (mWorld && mWorld->ownsPixels) std::free(mWorld->pixels);
  delete mWorld;
}

void NativeBitmapRender::Init(int width, int height, const NativeBitmapFormat& format, int rowBytes,
                              char* pixels) {
  NativeBitmapRender* saved = gCurrentPort;
  mFormat = format;
  if (format.bitsPerPixel == 16) {
    if (format.alpha) throw osExcept("alpha not supported for 16 bit", 0, __FILE__, __LINE__);
  } else if (format.bitsPerPixel != 32) {
    throw osExcept("format not understood", 0, __FILE__, __LINE__);
  }
  // A row too long for the world's row length is refused like any other bad size.
  const int64_t rowLength = rowBytes != 0 ? rowBytes : int64_t{width} * (format.bitsPerPixel / 8);
  if (width <= 0 || height <= 0 || rowLength > INT32_MAX)
    throw osExcept("QTNewGWorld", static_cast<unsigned long>(-50), __FILE__, __LINE__);
  auto* world = new NativeBitmapWorld();
  world->width = width;
  world->height = height;
  world->bitsPerPixel = format.bitsPerPixel;
  world->rowBytes = static_cast<int>(rowLength);
  if (pixels) {
    world->pixels = pixels;
  } else {
    world->pixels = static_cast<char*>(
        std::calloc(static_cast<size_t>(world->rowBytes), static_cast<size_t>(height)));
    world->ownsPixels = true;
    if (!world->pixels) {
      delete world;
      throw osExcept("QTNewGWorld", static_cast<unsigned long>(-108), __FILE__, __LINE__);
    }
  }
  // The old world goes only once the new one is complete, so a throw above leaves the old pixels
  // in place.
  if (mWorld && mWorld->ownsPixels) std::free(mWorld->pixels);
  delete mWorld;
  mWorld = world;
  gCurrentPort = saved;
}

void NativeBitmapRender::Lock() {
  if (mLockCount == 0) {
    // The listener hears of the lock before the current world changes, and only for the outermost
    // Lock.
    if (mListener) mListener->WillLock();
    mSavedPort = gCurrentPort;
    gCurrentPort = this;
  }
  ++mLockCount;
}

void NativeBitmapRender::Unlock(const DRect* r) {
  // Inner unlocks return here, so their rectangles are not reported; the last one's is.
  if (--mLockCount > 0) return;
  mLockCount = 0;
  gCurrentPort = mSavedPort;
  mSavedPort = nullptr;
  if (mListener) {
    if (r) {
      mListener->DoneUnlock(*r);
    } else {
      DRect whole;
      // Right and bottom are exclusive, so a 640 by 480 world reports 0, 0, 640, 480.
      whole.left = 0;
      whole.top = 0;
      whole.right = mWorld ? mWorld->width : 0;
      whole.bottom = mWorld ? mWorld->height : 0;
      mListener->DoneUnlock(whole);
    }
  }
}

}  // namespace Kestrel
