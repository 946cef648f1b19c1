/*
 * Declares the classes through which a game's Direct3D 7 calls reach OpenGL. The Direct3D object
 * makes devices and vertex buffers; a device collects matrices and stage states and applies them
 * when a draw is issued. Vertex buffers carry the handler for their format, which the device's
 * buffer draws use directly. One device, gStage, also lends its state to 2D drawing through
 * StageBorrow, which saves that state first and puts it back afterwards. Many interface methods
 * are stubs that return 0 without doing anything.
 */
#pragma once
// The Direct3D 7 object and device over OpenGL, and the vertex buffers they make.
#include "DirectXCompat/core/dxPrimitives.h"
#include "DirectXCompat/core/dxTextureStages.h"
#include "DirectXCompat/core/dxTransforms.h"
#include "DirectXCompat/dx7/d3d.h"
#include "RenderStuff/VertexBuffer.h"

namespace Kestrel {

class IDirectDrawStandardSurfaceImp7;

// AddRef and Release do nothing and return 0, so this object is never destroyed through its
// interface; whoever made it controls its lifetime.
class IDirect3DImp7 : public Windows::IDirect3D7, public IUnknownImp {
 public:
  using HRESULT = Windows::HRESULT;
  HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
  Windows::ULONG AddRef() override { return 0; }
  Windows::ULONG Release() override { return 0; }
  HRESULT EnumDevices(Windows::LPD3DENUMDEVICESCALLBACK7 callback, void* context) override;
  HRESULT CreateDevice(Windows::REFGUID guid, Windows::IDirectDrawSurface7* surface,
                       Windows::IDirect3DDevice7** out) override;
  HRESULT CreateVertexBuffer(Windows::_D3DVERTEXBUFFERDESC* desc,
                             Windows::IDirect3DVertexBuffer7** out, Windows::DWORD flags) override;
  HRESULT EnumZBufferFormats(Windows::REFGUID guid, Windows::LPD3DENUMPIXELFORMATSCALLBACK callback,
                             void* context) override;
  // Accepted without effect: no texture is dropped.
  HRESULT EvictManagedTextures() override { return 0; }
};

// Joins the Direct3D interface to a VertexBuffer that holds the storage. Lock and Unlock exist on
// both sides, and the overrides forward to the VertexBuffer versions by qualified name.
class IDirect3DVertexBufferImp7 : public Windows::IDirect3DVertexBuffer7,
                                  public IUnknownImp,
                                  public VertexBuffer {
 public:
  using HRESULT = Windows::HRESULT;
  using DWORD = Windows::DWORD;
  IDirect3DVertexBufferImp7() = default;

  // Has to succeed before the buffer is locked or drawn, as it sizes the storage and finds mEntry.
  // It may throw, which CreateVertexBuffer catches.
  void Init(Windows::_D3DVERTEXBUFFERDESC* desc);

  HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
  // The interface and IUnknownImp both declare the counting methods, so these overrides send calls
  // made through the interface to the one count in IUnknownImp.
  Windows::ULONG AddRef() override { return IUnknownImp::AddRef(); }
  Windows::ULONG Release() override { return IUnknownImp::Release(); }
  HRESULT Lock(DWORD flags, void** out, DWORD* size) override;
  HRESULT Unlock() override;
  // Reports success without transforming anything; the destination buffer keeps its contents.
  HRESULT ProcessVertices(DWORD, DWORD, DWORD, Windows::IDirect3DVertexBuffer7*, DWORD,
                          Windows::IDirect3DDevice7*, DWORD) override {
    return 0;
  }
  HRESULT GetVertexBufferDesc(Windows::_D3DVERTEXBUFFERDESC* desc) override;
  HRESULT Optimize(Windows::IDirect3DDevice7*, DWORD) override { return 0; }
  HRESULT ProcessVerticesStrided(DWORD, DWORD, DWORD, Windows::D3DDRAWPRIMITIVESTRIDEDDATA*, DWORD,
                                 Windows::IDirect3DDevice7*, DWORD) override {
    return 0;
  }

  // Null until Init has run. It points to a handler that this class does not delete.
  const dxVertexHandler* mEntry = nullptr;
  // The caller's description as given to Init, returned unchanged by GetVertexBufferDesc.
  Windows::_D3DVERTEXBUFFERDESC mDescription = {};
};

// The size of one vertex in bytes for a flexible vertex format code; vertex buffers use it as
// their stride.
unsigned long BytesPerFVFVertex(unsigned long fvf);

// Getters that only return 0 leave their output untouched, so a caller must not read a value from
// them. Working setters store state for the next draw, while the stubbed ones drop what they are
// given.
class IDirect3DDeviceImp7 : public Windows::IDirect3DDevice7, public IUnknownImp {
 public:
  using HRESULT = Windows::HRESULT;
  using DWORD = Windows::DWORD;

  explicit IDirect3DDeviceImp7(Windows::IDirectDrawSurface7* surface);
  ~IDirect3DDeviceImp7() override;

  // Moves the device to another surface, which must be an IDirectDrawStandardSurfaceImp7; the
  // constructor uses it for the first one.
  HRESULT Reset(Windows::IDirectDrawSurface7* surface);
  // Readies the target for 3D drawing; BeginScene calls it, and EndScene closes the work with the
  // target's done3D.
  void use3D();
  void SetupRenderTargets(const OurContext& context);

  HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
  Windows::ULONG AddRef() override { return IUnknownImp::AddRef(); }
  Windows::ULONG Release() override { return IUnknownImp::Release(); }
  HRESULT GetCaps(Windows::D3DDEVICEDESC7* desc) override;
  HRESULT EnumTextureFormats(Windows::LPD3DENUMPIXELFORMATSCALLBACK callback,
                             void* context) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT GetDirect3D(Windows::IDirect3D7**) override { return 0; }
  HRESULT SetRenderTarget(Windows::IDirectDrawSurface7* surface, DWORD) override;
  HRESULT GetRenderTarget(Windows::IDirectDrawSurface7** out) override;
  HRESULT Clear(DWORD count, Windows::D3DRECT* rects, DWORD flags, Windows::D3DCOLOR color,
                Windows::D3DVALUE z, DWORD stencil) override;
  HRESULT SetTransform(Windows::_D3DTRANSFORMSTATETYPE type, Windows::D3DMATRIX* m) override;
  HRESULT GetTransform(Windows::_D3DTRANSFORMSTATETYPE type, Windows::D3DMATRIX* m) override;
  HRESULT SetViewport(Windows::D3DVIEWPORT7*) override { return 0; }
  // Has no effect: matrices change through SetTransform alone.
  HRESULT MultiplyTransform(Windows::_D3DTRANSFORMSTATETYPE, Windows::D3DMATRIX*) override {
    return 0;
  }
  HRESULT GetViewport(Windows::D3DVIEWPORT7*) override { return 0; }
  HRESULT SetMaterial(Windows::D3DMATERIAL7*) override { return 0; }
  HRESULT GetMaterial(Windows::D3DMATERIAL7*) override { return 0; }
  HRESULT SetLight(DWORD, Windows::D3DLIGHT7*) override { return 0; }
  HRESULT GetLight(DWORD, Windows::D3DLIGHT7*) override { return 0; }
  HRESULT SetRenderState(Windows::_D3DRENDERSTATETYPE type, DWORD value) override;
  // States set through SetRenderState cannot be read back here; the DWORD is left as it was.
  HRESULT GetRenderState(Windows::_D3DRENDERSTATETYPE, DWORD*) override { return 0; }
  HRESULT BeginStateBlock() override { return 0; }
  HRESULT EndStateBlock(DWORD*) override { return 0; }
  HRESULT PreLoad(Windows::IDirectDrawSurface7*) override { return 0; }
  HRESULT DrawPrimitive(Windows::_D3DPRIMITIVETYPE type, DWORD fvf, void* vertices, DWORD count,
                        DWORD flags) override;
  // Draws nothing. Indexed geometry is drawn only from a vertex buffer, through
  // DrawIndexedPrimitiveVB.
  HRESULT DrawIndexedPrimitive(Windows::_D3DPRIMITIVETYPE, DWORD, void*, DWORD, Windows::WORD*,
                               DWORD, DWORD) override {
    return 0;
  }
  HRESULT SetClipStatus(Windows::D3DCLIPSTATUS*) override { return 0; }
  HRESULT GetClipStatus(Windows::D3DCLIPSTATUS*) override { return 0; }
  HRESULT DrawPrimitiveStrided(Windows::_D3DPRIMITIVETYPE, DWORD,
                               Windows::D3DDRAWPRIMITIVESTRIDEDDATA*, DWORD, DWORD) override {
    return 0;
  }
  HRESULT DrawIndexedPrimitiveStrided(Windows::_D3DPRIMITIVETYPE, DWORD,
                                      Windows::D3DDRAWPRIMITIVESTRIDEDDATA*, DWORD, Windows::WORD*,
                                      DWORD, DWORD) override {
    return 0;
  }
  HRESULT DrawPrimitiveVB(Windows::_D3DPRIMITIVETYPE type, Windows::IDirect3DVertexBuffer7* buffer,
                          DWORD first, DWORD count, DWORD flags) override;
  HRESULT DrawIndexedPrimitiveVB(Windows::_D3DPRIMITIVETYPE type,
                                 Windows::IDirect3DVertexBuffer7* buffer, DWORD first, DWORD count,
                                 Windows::WORD* indices, DWORD indexCount, DWORD flags) override;
  HRESULT ComputeSphereVisibility(Windows::D3DVECTOR*, Windows::D3DVALUE*, DWORD, DWORD,
                                  DWORD*) override {
    return 0;
  }
  HRESULT GetTexture(DWORD stage, Windows::IDirectDrawSurface7** out) override;
  HRESULT SetTexture(DWORD stage, Windows::IDirectDrawSurface7* texture) override;
  HRESULT GetTextureStageState(DWORD, Windows::_D3DTEXTURESTAGESTATETYPE, DWORD*) override {
    return 0;
  }
  HRESULT SetTextureStageState(DWORD stage, Windows::_D3DTEXTURESTAGESTATETYPE type,
                               DWORD value) override;
  HRESULT ValidateDevice(DWORD*) override { return 0; }
  HRESULT ApplyStateBlock(DWORD) override { return 0; }
  HRESULT CaptureStateBlock(DWORD) override { return 0; }
  HRESULT DeleteStateBlock(DWORD) override { return 0; }
  HRESULT CreateStateBlock(Windows::_D3DSTATEBLOCKTYPE, DWORD*) override { return 0; }
  HRESULT Load(Windows::IDirectDrawSurface7*, Windows::POINT*, Windows::IDirectDrawSurface7*,
               Windows::RECT*, DWORD) override {
    return 0;
  }
  HRESULT LightEnable(DWORD, Windows::BOOL) override { return 0; }
  HRESULT GetLightEnable(DWORD, Windows::BOOL*) override { return 0; }
  HRESULT SetClipPlane(DWORD, Windows::D3DVALUE*) override { return 0; }
  HRESULT GetClipPlane(DWORD, Windows::D3DVALUE*) override { return 0; }
  HRESULT GetInfo(DWORD, void*, DWORD) override { return 0; }

  // The context made current for each draw; SetupRenderTargets is what replaces it.
  OurContext mContext;
  dxTransforms mTransforms;
  dxPrimitives mPrimitives;
  // Holds render states and textures until Update applies them. On gStage, StageBorrow pushes and
  // pops this same object.
  dxTextureStages mStages;
  // Set by BeginScene and Clear, and reset on gStage by the front surface's flip. While it is
  // true, the flip presents the 3D picture instead of drawing a 2D surface.
  bool mFrameDrawn = false;
  // Not owned: the destructor does not release it, so the surface must outlive its use here. It is
  // null when no suitable surface has been given, and use3D then does nothing.
  IDirectDrawStandardSurfaceImp7* mTarget = nullptr;

 private:
  // The frame of every draw: context, matrices and stages, then the body; a throw is -2020.
  template <typename Body>
  HRESULT RunDraw(const char* before, const char* after, bool fullUpdate, Body body);
};

// Borrows the stage device for one 2D drawing in the stage context: saves its stage and matrix
// state, sets one texture (or the diffuse colour when there is none) with or without alpha
// blending and the projection, and restores everything when it goes.
class StageBorrow {
 public:
  // With kPixels, corners are given in pixels, as the blits do with their rectangles. With
  // kUnitVolume they run from -1 to 1, as in the flip's quad over the whole window.
  enum class Space { kUnitVolume, kPixels };
  StageBorrow(IDirectDrawSurfaceImp7* texture, bool alphaBlending, Space space);
  ~StageBorrow();
  // Copying is forbidden because each destructor pops once; a copy would pop state that it never
  // pushed.
  StageBorrow(const StageBorrow&) = delete;
  StageBorrow& operator=(const StageBorrow&) = delete;
};

extern IDirect3DDeviceImp7* gStage;
// The first device that CreateDevice made and that still exists, or null.
extern IDirect3DDeviceImp7* gDevice;
// Shared and writable: GetCaps may mark an entry as unavailable, which later enumerations respect.
extern Windows::DDPIXELFORMAT gAvailableTextures[5];

}  // namespace Kestrel
