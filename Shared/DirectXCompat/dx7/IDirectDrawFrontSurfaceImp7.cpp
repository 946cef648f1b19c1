// The primary surface and its flip.
#include "DirectXCompat/dx7/IDirectDrawFrontSurfaceImp7.h"

#include <SDL_opengl.h>

#include <cstring>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "RenderStuff/StageWindow.h"

namespace Kestrel {

using namespace Windows;

bool gFinishObject = false;

namespace {
bool gFenceDecided = false;
}

IDirectDrawFrontSurfaceImp7::~IDirectDrawFrontSurfaceImp7() {
  if (mBackBuffer) mBackBuffer->Release();
  mBackBuffer = nullptr;
}

HRESULT IDirectDrawFrontSurfaceImp7::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) {
  if (!caps || !(caps->dwCaps & DDSCAPS_BACKBUFFER)) return kDXFail;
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
    IDirectDrawSurface7* chosen = mOverride     ? mOverride
                                  : target      ? target
                                  : mBackBuffer ? mBackBuffer
                                                : this;
    shown = dynamic_cast<IDirectDrawSurfaceImp7*>(chosen);
    if (shown) {
      {
        StageBorrow borrow(shown, false, StageBorrow::Space::kUnitVolume);
        DrawUnitTexturedQuad(-1, 1, 1, -1, -1);
      }
      getGLErrors("2d surface display");
    }
  }
  if (gStage) gStage->mFrameDrawn = false;
  presentStage();
  if (shown) {
    // The game may write the shown pixels as soon as OpenGL has read them.
    if (gFinishObject) {
      GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      if (fence) {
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
