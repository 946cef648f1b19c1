#pragma once
// A surface in "video memory": its blits and fills draw straight onto the stage with OpenGL, and
// what GDI draws into its pixels is pushed onto the stage as an overlay.
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"

namespace Kestrel {

void ConvertColor_555_gl(unsigned short c, float* rgba);

class IDirectDrawGLSurfaceImp7 : public IDirectDrawStandardSurfaceImp7,
                                 public SurfaceLockNotification {
 public:
  IDirectDrawGLSurfaceImp7(IDirectDrawImp7* dd, Windows::DDSURFACEDESC2* desc);

  HRESULT Blt(Windows::RECT* destRect, Windows::IDirectDrawSurface7* src, Windows::RECT* srcRect,
              DWORD flags, Windows::DDBLTFX* fx) override;
  HRESULT GetDC(Windows::HDC* out) override;
  virtual HRESULT DrawRectGL(Windows::RECT* r, unsigned long flags, Windows::DDBLTFX* fx);
  void WillLock() override;
  void DoneUnlock(const DRect& r) override;
  void PushDirect();

  DRect mDirty{0, 0, -1, -1};
};

}  // namespace Kestrel
