// The primary surface and its flip.
#include "DirectXCompat/dx7/IDirectDrawFrontSurfaceImp7.h"

#include <SDL_opengl.h>

#include <cstdint>
#include <cstring>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "RenderStuff/StageWindow.h"

namespace Kestrel {

using namespace Windows;

// True when the stage context offers sync objects. The first flip decides it, and later flips use
// it to choose between a fence and glFinish.
bool gFinishObject = false;

namespace {
bool gFenceDecided = false;
unsigned long gPictureChanges = 0;
uint64_t gLastPrint = 0;

// A fingerprint of a surface's pixels, row by row in 8-byte words; 0 when they cannot be read,
// so such a picture always counts as new.
uint64_t PicturePrint(IDirectDrawSurfaceImp7* surface) {
  auto* standard = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface);
  if (standard == nullptr || standard->mPixels == nullptr || standard->m3DPending) return 0;
  // Counts only the visible bytes of a row, so padding up to the pitch cannot make equal pictures
  // differ.
  const size_t rowBytes = size_t{standard->mDesc.dwWidth} * standard->mBytesPerPixel;
  uint64_t print = 14695981039346656037ull;
  for (uint32_t y = 0; y < standard->mDesc.dwHeight; ++y) {
    const uint8_t* row = standard->mPixels + size_t{y} * standard->mPitch;
    size_t at = 0;
    // Whole words go first and the remaining bytes one by one: a 10-byte row gives one word and
    // two single bytes.
    for (; at + 8 <= rowBytes; at += 8) {
      uint64_t word;
      std::memcpy(&word, row + at, 8);
      print = (print ^ word) * 1099511628211ull;
    }
    for (; at < rowBytes; ++at) print = (print ^ row[at]) * 1099511628211ull;
  }
  // 0 is kept for unreadable pictures, so a real result of 0 becomes 1.
  return print == 0 ? 1 : print;
}

void NotePicture(uint64_t print) {
  if (print == 0 || print != gLastPrint) ++gPictureChanges;
  gLastPrint = print;
}
}  // namespace

unsigned long shownPictureChanges() { return gPictureChanges; }

IDirectDrawFrontSurfaceImp7::~IDirectDrawFrontSurfaceImp7() {
  // Gives up the reference received from CreateSurface. The override surface is not owned and is
  // left alone.
  if (mBackBuffer) mBackBuffer->Release();
  mBackBuffer = nullptr;
}

HRESULT IDirectDrawFrontSurfaceImp7::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) {
  if (!caps || !(caps->dwCaps & DDSCAPS_BACKBUFFER)) return kDXFail;
  // The back buffer is made on first request, in the primary's size, and the same one is handed
  // out afterwards.
  if (!mBackBuffer) {
    if (!mDD) return kDXFail;
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwWidth = mDesc.dwWidth;
    desc.dwHeight = mDesc.dwHeight;
    desc.dwBackBufferCount = 0;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
    const HRESULT r = mDD->CreateSurface(&desc, &mBackBuffer, nullptr);
    if (r != 0) return r;
  }
  if (out) *out = mBackBuffer;
  return 0;
}

HRESULT IDirectDrawFrontSurfaceImp7::Blt(RECT*, IDirectDrawSurface7* src, RECT*, DWORD flags,
                                         DDBLTFX*) {
  // The rectangles are ignored: a blit to the primary shows the whole source, or this surface if
  // there is none.
  return Flip(src ? src : this, flags);
}

HRESULT IDirectDrawFrontSurfaceImp7::Flip(IDirectDrawSurface7* target, DWORD) {
  if (!gFenceDecided) {
    gFenceDecided = true;
    SavedContext saved;
    UseStageContext();
    gFinishObject = CurrentContextHasExtension("GL_ARB_sync");
  }
  IDirectDrawSurfaceImp7* shown = nullptr;
  if (gStage && !gStage->mFrameDrawn) {
    // The override wins, then the caller's target, then the back buffer, and last the primary
    // itself.
    IDirectDrawSurface7* chosen = mOverride     ? mOverride
                                  : target      ? target
                                  : mBackBuffer ? mBackBuffer
                                                : this;
    shown = dynamic_cast<IDirectDrawSurfaceImp7*>(chosen);
    NotePicture(shown ? PicturePrint(shown) : 0);
    if (shown) {
      {
        // The inner scope ends the borrow, restoring the device's state before the picture is
        // presented.
        StageBorrow borrow(shown, false, StageBorrow::Space::kUnitVolume);
        DrawUnitTexturedQuad(-1, 1, 1, -1, -1);
      }
      getGLErrors("2d surface display");
    }
  }
  // A 3D frame has no fingerprint, so 0 makes it count as a change.
  if (gStage && gStage->mFrameDrawn) NotePicture(0);
  if (gStage) gStage->mFrameDrawn = false;
  presentStage();
  if (shown) {
    // The game may write the shown pixels as soon as OpenGL has read them.
    if (gFinishObject) {
      GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      if (fence) {
        // Waits at most one second, given in nanoseconds, and flushes so that the fence can be
        // reached.
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(fence);
      }
    } else {
      glFinish();
    }
    getGLErrors("glClientWaitSync 2d surface");
  }
  return 0;
}

}  // namespace Kestrel
