#pragma once
// The primary surface: its flip draws the chosen surface over the whole window and presents it.
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"

namespace Kestrel {

class IDirectDrawFrontSurfaceImp7 : public IDirectDrawStandardSurfaceImp7 {
 public:
  ~IDirectDrawFrontSurfaceImp7() override;

  HRESULT Blt(Windows::RECT* destRect, Windows::IDirectDrawSurface7* src, Windows::RECT* srcRect,
              DWORD flags, Windows::DDBLTFX* fx) override;
  HRESULT Flip(Windows::IDirectDrawSurface7* target, DWORD flags) override;
  HRESULT GetAttachedSurface(Windows::DDSCAPS2* caps, Windows::IDirectDrawSurface7** out) override;
  void setOverrideSurface(Windows::IDirectDrawSurface7* surface) { mOverride = surface; }

  Windows::IDirectDrawSurface7* mBackBuffer = nullptr;
  Windows::IDirectDrawSurface7* mOverride = nullptr;
};

extern bool gFinishObject;

// How many flips so far showed a picture other than the one before (every frame drawn through
// the 3D device counts): the shell slows down while the picture stands still.
unsigned long shownPictureChanges();

}  // namespace Kestrel
