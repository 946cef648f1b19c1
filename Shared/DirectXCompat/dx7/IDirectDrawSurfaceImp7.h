/*
 * Makes each surface a DirectDraw object and an OpenGL texture at once. Lock hands out the pixels
 * and Unlock marks them dirty; ReadyInContext then selects the texture in a context and has
 * changed pixels sent through PrepareForUse. Drawing can also go the other way: OpenGL renders
 * into an off-screen target, Mark3D notes it, and finish3D copies the result into the pixels
 * before they are next used. Init must come before the first Lock, which fixes format, size and
 * pitch from the description. Locks do not nest.
 */
#pragma once
// DirectDraw surfaces: the base every surface shares and the standard surface whose pixels live
// in system memory and reach OpenGL as a texture.
#include <cstdint>

#include "DirectXCompat/dx7/ddraw.h"
#include "RenderStuff/BasicTexture.h"
#include "RenderStuff/NativeBitmapRender.h"

namespace Kestrel {

class IDirectDrawImp7;

// Filled by GetDesc with the full stored description, without the dwSize limit of GetSurfaceDesc.
struct dxTargetSurfaceDesc {
  Windows::DDSURFACEDESC2 desc;
};

// Calls that mean nothing here report success and leave their output arguments untouched, so
// callers must set those beforehand and not rely on them afterwards.
class IDirectDrawSurfaceImp7 : public Windows::IDirectDrawSurface7,
                               public IUnknownImp,
                               public BasicTexture {
 public:
  using HRESULT = Windows::HRESULT;
  using DWORD = Windows::DWORD;

  IDirectDrawSurfaceImp7();
  ~IDirectDrawSurfaceImp7() override;

  // IUnknown
  HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
  // The interface and the implementation base both declare this; forwarding keeps a single
  // reference count for the object.
  Windows::ULONG AddRef() override { return IUnknownImp::AddRef(); }
  Windows::ULONG Release() override { return IUnknownImp::Release(); }

  // IDirectDrawSurface7
  HRESULT AddAttachedSurface(Windows::IDirectDrawSurface7*) override { return 0; }
  HRESULT AddOverlayDirtyRect(Windows::RECT*) override { return 0; }
  HRESULT Blt(Windows::RECT*, Windows::IDirectDrawSurface7*, Windows::RECT*, DWORD,
              Windows::DDBLTFX*) override {
    return 0;
  }
  HRESULT BltBatch(Windows::DDBLTBATCH*, DWORD, DWORD) override { return 0; }
  HRESULT BltFast(DWORD x, DWORD y, Windows::IDirectDrawSurface7* src, Windows::RECT* srcRect,
                  DWORD flags) override;
  HRESULT DeleteAttachedSurface(DWORD, Windows::IDirectDrawSurface7*) override { return 0; }
  HRESULT EnumAttachedSurfaces(void*, Windows::LPDDENUMSURFACESCALLBACK7) override { return 0; }
  HRESULT EnumOverlayZOrders(DWORD, void*, Windows::LPDDENUMSURFACESCALLBACK7) override {
    return 0;
  }
  HRESULT Flip(Windows::IDirectDrawSurface7*, DWORD) override { return 0; }
  // Succeeds without writing the pointer, so it keeps whatever value the caller gave it.
  HRESULT GetAttachedSurface(Windows::DDSCAPS2*, Windows::IDirectDrawSurface7**) override {
    return 0;
  }
  HRESULT GetBltStatus(DWORD) override { return 0; }
  HRESULT GetCaps(Windows::DDSCAPS2*) override { return 0; }
  HRESULT GetClipper(Windows::IDirectDrawClipper**) override { return 0; }
  HRESULT GetColorKey(DWORD flags, Windows::DDCOLORKEY* key) override;
  HRESULT GetDC(Windows::HDC*) override { return 0; }
  HRESULT GetFlipStatus(DWORD) override { return 0; }
  HRESULT GetOverlayPosition(Windows::LONG*, Windows::LONG*) override { return 0; }
  HRESULT GetPalette(Windows::IDirectDrawPalette**) override { return 0; }
  HRESULT GetPixelFormat(Windows::DDPIXELFORMAT* pf) override;
  HRESULT GetSurfaceDesc(Windows::DDSURFACEDESC2* desc) override;
  HRESULT Initialize(Windows::IDirectDraw7*, Windows::DDSURFACEDESC2*) override { return 0; }
  HRESULT IsLost() override { return 0; }
  // Fails, unlike the other stubs, because the base has no pixels and a success would send the
  // caller to an unset pointer.
  HRESULT Lock(Windows::RECT*, Windows::DDSURFACEDESC2*, DWORD, Windows::HANDLE) override {
    return Windows::kDXFail;
  }
  HRESULT ReleaseDC(Windows::HDC) override { return 0; }
  HRESULT Restore() override { return 0; }
  HRESULT SetClipper(Windows::IDirectDrawClipper*) override { return 0; }
  HRESULT SetColorKey(DWORD flags, Windows::DDCOLORKEY* key) override;
  HRESULT SetOverlayPosition(Windows::LONG, Windows::LONG) override { return 0; }
  HRESULT SetPalette(Windows::IDirectDrawPalette*) override { return 0; }
  HRESULT Unlock(Windows::RECT*) override { return 0; }
  HRESULT UpdateOverlay(Windows::RECT*, Windows::IDirectDrawSurface7*, Windows::RECT*, DWORD,
                        Windows::DDOVERLAYFX*) override {
    return 0;
  }
  HRESULT UpdateOverlayDisplay(DWORD) override { return 0; }
  HRESULT UpdateOverlayZOrder(DWORD, Windows::IDirectDrawSurface7*) override { return 0; }
  HRESULT GetDDInterface(void**) override { return 0; }
  HRESULT PageLock(DWORD) override { return 0; }
  HRESULT PageUnlock(DWORD) override { return 0; }
  HRESULT SetSurfaceDesc(Windows::DDSURFACEDESC2*, DWORD) override { return 0; }
  HRESULT SetPrivateData(Windows::REFGUID, void*, DWORD, DWORD) override { return 0; }
  HRESULT GetPrivateData(Windows::REFGUID, void*, DWORD*) override { return 0; }
  HRESULT FreePrivateData(Windows::REFGUID) override { return 0; }
  HRESULT GetUniquenessValue(DWORD*) override { return 0; }
  HRESULT ChangeUniquenessValue() override { return 0; }
  HRESULT SetPriority(DWORD) override { return 0; }
  HRESULT GetPriority(DWORD*) override { return 0; }
  HRESULT SetLOD(DWORD) override { return 0; }
  HRESULT GetLOD(DWORD*) override { return 0; }

  // Own operations.
  virtual void GetDesc(dxTargetSurfaceDesc* out);
  // Overrides call this version first, since they adjust the mDesc it copies.
  virtual void Init(IDirectDrawImp7* dd, Windows::DDSURFACEDESC2* desc);
  // Declaring the name here would hide BasicTexture's functions of the same name; the using line
  // below brings them back.
  virtual void PrepareForUse() {}
  using BasicTexture::PrepareForUse;

  // Readies this surface's texture for drawing in ctx: created there on first use, changed
  // pixels sent.
  void ReadyInContext(const OurContext& ctx);

  // A plain pointer without a reference of its own.
  IDirectDrawImp7* mDD = nullptr;
  // Zeroed by the constructor and filled by Init. In standard surfaces Lock later adds lPitch and
  // lpSurface, and the key bits in dwFlags tell which colour keys are set.
  Windows::DDSURFACEDESC2 mDesc;
};

class IDirectDrawStandardSurfaceImp7 : public IDirectDrawSurfaceImp7 {
 public:
  IDirectDrawStandardSurfaceImp7();
  ~IDirectDrawStandardSurfaceImp7() override;

  HRESULT Lock(Windows::RECT* rect, Windows::DDSURFACEDESC2* desc, DWORD flags,
               Windows::HANDLE event) override;
  HRESULT Unlock(Windows::RECT* rect) override;
  HRESULT Blt(Windows::RECT* destRect, Windows::IDirectDrawSurface7* src, Windows::RECT* srcRect,
              DWORD flags, Windows::DDBLTFX* fx) override;
  HRESULT GetDC(Windows::HDC* out) override;
  void Init(IDirectDrawImp7* dd, Windows::DDSURFACEDESC2* desc) override;
  void PrepareForUse() override;
  void Upload(const OurContext& ctx) override;

  void DrawRect(uint32_t color, const DRect& r);
  void Clear(uint32_t color);
  void OpRectXOR(uint32_t mask, const DRect& r);

  // Lends a context to the surface. The destructor deletes only a context made by use3D_.
  void Set3DContext(const OurContext& ctx) { m3DContext = ctx; }
  OurContext Get3DContext() const { return m3DContext; }
  bool Is3DSetup() const { return !m3DContext.IsNull(); }
  void use3D_();
  // Releases the lock that use3D_ left held; the context and framebuffer stay for later use.
  void done3D() { Unlock(nullptr); }
  void finish3D();
  // Marks the pixels as being drawn by OpenGL (the device's 3D flags).
  void Mark3D() {
    // The first flag makes finish3D fetch the image, the second makes PrepareForUse send it to the
    // texture afterwards.
    m3DPending = true;
    mDirty = true;
  }

  void DebugSave();
  static int getPref(const char* name);

  // Both sizes are 0 until the first Lock. They may exceed the image size in mDesc when the
  // texture had to be enlarged.
  uint32_t mTexWidth = 0;
  uint32_t mTexHeight = 0;
  // Owned here: allocated by the first Lock, freed by the destructor, top row first.
  uint8_t* mPixels = nullptr;
  // 0 means that the format has not been interpreted yet.
  uint32_t mBytesPerPixel = 0;
  // Bytes from one row to the next, based on the texture width.
  uint32_t mPitch = 0;
  // Moves between 0 and 1, as Lock refuses while it is not 0.
  int32_t mLockCount = 0;
  // True while mPixels hold changes that the texture has not received.
  bool mDirty = false;
  bool m3DPending = false;
  // These three are replaced together by InterpretFormat and describe mPixels both for uploads and
  // for read-backs.
  uint32_t mInternalFormat = 0x1908;  // GL_RGBA
  uint32_t mFormat = 0x80E1;          // GL_BGRA
  uint32_t mType = 0x8367;            // GL_UNSIGNED_INT_8_8_8_8_REV
  // GetDC hands out the address of this member.
  HDCImp mDC;
  NativeBitmapRender* mBitmap = nullptr;
  // Either lent through Set3DContext or made by use3D_; a nonzero mFramebuffer marks the second
  // case.
  OurContext m3DContext;
  uint32_t mFramebuffer = 0;  // the off-screen target of an own 3D context

 private:
  void InterpretFormat();
  void ReadBack3D();
  // Defined in the source file, so it can be used only there.
  template <typename Op>
  void ForEachPixel(const DRect& r, Op op);
};

}  // namespace Kestrel
