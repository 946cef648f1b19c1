#pragma once
// A DXT1 texture: the game fills the compressed blocks, OpenGL receives them as they are.
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"

namespace Kestrel {

class IDirectDrawCompressedSurfaceImp7 : public IDirectDrawSurfaceImp7 {
 public:
  ~IDirectDrawCompressedSurfaceImp7() override;

  void Init(IDirectDrawImp7* dd, Windows::DDSURFACEDESC2* desc) override;
  HRESULT Lock(Windows::RECT* rect, Windows::DDSURFACEDESC2* desc, DWORD flags,
               Windows::HANDLE event) override;
  HRESULT Unlock(Windows::RECT* rect) override;
  void Upload(const OurContext& ctx) override;
  void PrepareForUse() override;

  // One 8-byte block per 4 x 4 pixels, partial blocks included.
  static uint64_t DataSize(uint32_t width, uint32_t height);

  uint8_t* mData = nullptr;
  uint32_t mDataSize = 0;
  int32_t mLockCount = 0;
  uint32_t mInternalFormat = 0;
  bool mChanged = false;
  bool mTooLarge = false;  // the blocks' size does not fit the description's 32-bit field
};

}  // namespace Kestrel
