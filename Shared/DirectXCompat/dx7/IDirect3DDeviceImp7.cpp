// The Direct3D 7 object and device over OpenGL, and their vertex buffers.
#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"

#include <SDL_opengl.h>

#include <cstring>
#include <exception>

#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"
#include "RenderStuff/CachedRendering.h"
#include "RenderStuff/CardSettings.h"
#include "WindowsCompat/UserFiles.h"

namespace Kestrel {

using namespace Windows;

// Direct3D 7 calls become OpenGL work here: the state setters hand their values to mStages and
// mTransforms, and the draws go through RunDraw, which applies that state before mPrimitives
// renders. gStage is the device whose state 2D drawing borrows; it may be null, so users test it
// first.
IDirect3DDeviceImp7* gStage = nullptr;
IDirect3DDeviceImp7* gDevice = nullptr;

// The colour masks give the layouts: 0x0F00, 0x00F0, 0x000F and 0xF000 are four bits each for red,
// green, blue and alpha, while 0x7C00, 0x03E0 and 0x001F are five bits per colour. Loops over the
// table stop at the entry whose dwSize is 0, so that entry has to stay last.
DDPIXELFORMAT gAvailableTextures[5] = {
    {32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, {16}, {0x0F00}, {0x00F0}, {0x000F}, {0xF000}},
    {32, DDPF_RGB, 0, {16}, {0x7C00}, {0x03E0}, {0x001F}, {0}},
    {32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, {16}, {0x7C00}, {0x03E0}, {0x001F}, {0x8000}},
    {32, DDPF_FOURCC, FOURCC_DXT1, {16}, {0}, {0}, {0}, {0}},
    {0, 0, 0, {0}, {0}, {0}, {0}, {0}},
};

unsigned long BytesPerFVFVertex(unsigned long fvf) { return dxPrimitives::BytesPerVertex(fvf); }

// ---------------------------------------------------------------- Direct3D object

HRESULT IDirect3DImp7::EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) {
  // A null callback is no error: nothing is enumerated and the call succeeds.
  if (!callback) return 0;
  D3DDEVICEDESC7 desc;
  std::memset(&desc, 0, sizeof desc);
  desc.dwDevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
  char description[] = "Device Desc";
  char name[] = "Device Name";
  // The description and both strings live on this stack frame, so the callback must copy what it
  // wants to keep. Its result is ignored, because there is just one device to offer.
  callback(description, name, &desc, context);
  return 0;
}

HRESULT IDirect3DImp7::CreateDevice(REFGUID, IDirectDrawSurface7* surface, IDirect3DDevice7** out) {
  auto* device = new IDirect3DDeviceImp7(surface);
  // The first device becomes gDevice. Later ones leave it alone until that device is destroyed and
  // its destructor clears the pointer.
  if (!gDevice) gDevice = device;
  if (out) *out = device;
  return 0;
}

HRESULT IDirect3DImp7::CreateVertexBuffer(_D3DVERTEXBUFFERDESC* desc, IDirect3DVertexBuffer7** out,
                                          DWORD) {
  if (!desc) return kDXFail;
  auto* buffer = new IDirect3DVertexBufferImp7();
  try {
    buffer->Init(desc);
  } catch (const std::exception&) {
    // Init can throw, so the half-made buffer is deleted here and the caller gets a null pointer
    // with the failure code.
    delete buffer;
    if (out) *out = nullptr;
    return kDXFail;
  }
  if (out) *out = buffer;
  return 0;
}

HRESULT IDirect3DImp7::EnumZBufferFormats(REFGUID, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                          void* context) {
  if (!callback) return 0;
  DDPIXELFORMAT pf;
  std::memset(&pf, 0, sizeof pf);
  pf.dwSize = 32;
  pf.dwFlags = DDPF_ZBUFFER;
  // A 16-bit depth buffer is the one format offered, so the callback runs once and its result does
  // not matter.
  pf.dwZBufferBitDepth = 16;
  callback(&pf, context);
  return 0;
}

// ---------------------------------------------------------------- vertex buffer

void IDirect3DVertexBufferImp7::Init(_D3DVERTEXBUFFERDESC* desc) {
  mDescription = *desc;
  const unsigned long stride = BytesPerFVFVertex(desc->dwFVF);
  // The storage is the stride times the vertex count: 100 vertices of 32 bytes take 3200 bytes.
  VertexBuffer::Init(stride * desc->dwNumVertices, stride);
  // The handler for the vertex format is looked up once; draws from this buffer pass mEntry where
  // DrawPrimitive passes the FVF code.
  mEntry = dxVertexHandler::getEntryForFVF(desc->dwFVF);
}

HRESULT IDirect3DVertexBufferImp7::Lock(DWORD, void** out, DWORD*) {
  // The flags are ignored, and nothing is written through the size pointer.
  VertexBuffer::Lock(out);
  return 0;
}

HRESULT IDirect3DVertexBufferImp7::Unlock() {
  VertexBuffer::Unlock();
  return 0;
}

HRESULT IDirect3DVertexBufferImp7::GetVertexBufferDesc(_D3DVERTEXBUFFERDESC* desc) {
  if (desc) *desc = mDescription;
  return 0;
}

// ---------------------------------------------------------------- device

IDirect3DDeviceImp7::IDirect3DDeviceImp7(IDirectDrawSurface7* surface) {
  Reset(surface);
  // One Recorder serves all devices; it is made with the first and kept for those that follow.
  if (!Recorder::me)
    Recorder::me = new Recorder(Kestrel::UserFilePath("rendering.3dmf").path.c_str());
}

IDirect3DDeviceImp7::~IDirect3DDeviceImp7() {
  // Each global is cleared only if it points at this device, so neither is left pointing at a
  // destroyed object and another device stays registered.
  if (gDevice == this) gDevice = nullptr;
  if (gStage == this) gStage = nullptr;
}

HRESULT IDirect3DDeviceImp7::Reset(IDirectDrawSurface7* surface) {
  auto* target = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface);
  // A null surface or one of another class fails before anything is stored, so the device keeps
  // its former target and context.
  if (!target) return kDXFail;
  mTarget = target;
  // With a stage device present, the new target goes through one use3D and done3D pair before its
  // 3D context is read below.
  if (gStage) {
    use3D();
    mTarget->done3D();
  }
  SetupRenderTargets(mTarget->Get3DContext());
  return 0;
}

void IDirect3DDeviceImp7::SetupRenderTargets(const OurContext& context) {
  // RunDraw makes this stored context current for each draw, so it must be replaced whenever the
  // device moves to another context.
  mContext = context;
  mTransforms.ResetDevice(this);
  mStages.SetContext(context);
}

void IDirect3DDeviceImp7::use3D() {
  if (!mTarget) return;
  // Read before the branches, because use3D_ may change the answer and the last step needs to know
  // how things stood on entry.
  const bool wasSetUp = mTarget->Is3DSetup();
  if (wasSetUp) {
    mTarget->Lock(nullptr, nullptr, 0, nullptr);
    UseContext(mTarget->Get3DContext());
  } else {
    mTarget->use3D_();
  }
  // Set after the lock, so the drawing that follows is read back when the pixels are next used.
  if (mTarget->Is3DSetup()) mTarget->Mark3D();
  // On the target's first set-up the device takes over its 3D context, so that the draws that
  // follow run in it.
  if (!wasSetUp) SetupRenderTargets(mTarget->Get3DContext());
}

HRESULT IDirect3DDeviceImp7::BeginScene() {
  use3D();
  // Tells the flip that this frame came from the 3D device, so no 2D surface is drawn over it.
  mFrameDrawn = true;
  return 0;
}

HRESULT IDirect3DDeviceImp7::EndScene() {
  if (mTarget) mTarget->done3D();
  return 0;
}

HRESULT IDirect3DDeviceImp7::SetRenderTarget(IDirectDrawSurface7* surface, DWORD) {
  // Only the pointer changes here; the next use3D prepares the new target. A surface of another
  // class leaves the old target in place.
  if (auto* target = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(surface)) mTarget = target;
  return 0;
}

HRESULT IDirect3DDeviceImp7::GetRenderTarget(IDirectDrawSurface7** out) {
  if (out) *out = mTarget;
  return 0;
}

HRESULT IDirect3DDeviceImp7::Clear(DWORD, D3DRECT*, DWORD, D3DCOLOR color, D3DVALUE z, DWORD) {
  // The colour is packed as ARGB, while OpenGL wants red first: 0x80FF0000 gives red 1, green 0,
  // blue 0 and alpha 128/255, about 0.5. The rectangles, flags and stencil value are not used.
  glClearColor(static_cast<float>(((color >> 16) & 0xFF) / 255.0),
               static_cast<float>(((color >> 8) & 0xFF) / 255.0),
               static_cast<float>((color & 0xFF) / 255.0),
               static_cast<float>(((color >> 24) & 0xFF) / 255.0));
  glClearDepth(z);
  // A clear reaches the depth buffer even while depth writes are switched off.
  GLboolean depthWrites = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  if (!depthWrites) glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!depthWrites) glDepthMask(GL_FALSE);
  // A clear counts as 3D drawing even without BeginScene, so the flip keeps its result on the
  // stage.
  mFrameDrawn = true;
  return 0;
}

HRESULT IDirect3DDeviceImp7::SetTransform(_D3DTRANSFORMSTATETYPE type, D3DMATRIX* m) {
  return mTransforms.SetTransform(type, static_cast<D3DXMATRIX*>(m));
}

HRESULT IDirect3DDeviceImp7::GetTransform(_D3DTRANSFORMSTATETYPE type, D3DMATRIX* m) {
  return mTransforms.GetTransform(type, static_cast<D3DXMATRIX*>(m));
}

HRESULT IDirect3DDeviceImp7::SetRenderState(_D3DRENDERSTATETYPE type, DWORD value) {
  return mStages.SetState(type, value);
}

HRESULT IDirect3DDeviceImp7::GetTexture(DWORD stage, IDirectDrawSurface7** out) {
  if (!out) return 0;
  // The stages fill a pointer of the implementation class, so a local one is needed before
  // converting to the interface type. It starts null in case nothing is written.
  IDirectDrawSurfaceImp7* surface = nullptr;
  mStages.GetTexture(static_cast<int>(stage), &surface);
  *out = surface;
  return 0;
}

HRESULT IDirect3DDeviceImp7::SetTexture(DWORD stage, IDirectDrawSurface7* texture) {
  // A null texture, or one of a foreign class, reaches the stages as null.
  mStages.SetTexture(static_cast<int>(stage), dynamic_cast<IDirectDrawSurfaceImp7*>(texture));
  return 0;
}

HRESULT IDirect3DDeviceImp7::SetTextureStageState(DWORD stage, _D3DTEXTURESTAGESTATETYPE type,
                                                  DWORD value) {
  return mStages.SetState(stage, type, value);
}

// Checks for OpenGL errors before and after, so that errors left by earlier calls can be told from
// those of this draw. State is applied inside the try block, so a throw from there also becomes a
// failure code instead of reaching the game.
template <typename Body>
HRESULT IDirect3DDeviceImp7::RunDraw(const char* before, const char* after, bool fullUpdate,
                                     Body body) {
  UseContext(mContext);
  getGLErrors(before);
  HRESULT result = 0;
  try {
    mTransforms.PrepareRenderMatrix(false);
    mStages.Update(fullUpdate);
    body();
  } catch (...) {
    // A primitive or format without a GL counterpart, or a missing pointer.
    result = kDXFail;
  }
  getGLErrors(after);
  return result;
}

HRESULT IDirect3DDeviceImp7::DrawPrimitive(_D3DPRIMITIVETYPE type, DWORD fvf, void* vertices,
                                           DWORD count, DWORD) {
  // A count of 0 draws nothing but asks for a full state update, the only draw that does. The
  // count is tested before the pointer, so null vertices are accepted in that case.
  return RunDraw("pre-DrawPrimitive", "DrawPrimitive", count == 0, [&] {
    if (count == 0) return;
    if (!vertices) throw std::exception();
    mPrimitives.Render(type, fvf, vertices, count, this);
  });
}

HRESULT IDirect3DDeviceImp7::DrawPrimitiveVB(_D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                             DWORD first, DWORD count, DWORD) {
  return RunDraw("pre-DrawPrimitiveVB", "DrawPrimitiveVB", false, [&] {
    auto* vb = dynamic_cast<IDirect3DVertexBufferImp7*>(buffer);
    // The cast yields null for a missing or foreign buffer; RunDraw turns the throw into kDXFail.
    if (!vb) throw std::exception();
    mPrimitives.Render(type, vb->mEntry, vb, first, count, this);
  });
}

HRESULT IDirect3DDeviceImp7::DrawIndexedPrimitiveVB(_D3DPRIMITIVETYPE type,
                                                    IDirect3DVertexBuffer7* buffer, DWORD first,
                                                    DWORD count, WORD* indices, DWORD indexCount,
                                                    DWORD) {
  return RunDraw("pre-DrawIndexedPrimitiveVB", "DrawIndexedPrimitiveVB", false, [&] {
    auto* vb = dynamic_cast<IDirect3DVertexBufferImp7*>(buffer);
    if (!vb || !indices) throw std::exception();
    mPrimitives.Render(type, vb->mEntry, vb, first, count, indices, indexCount, this);
  });
}

HRESULT IDirect3DDeviceImp7::GetCaps(D3DDEVICEDESC7* desc) {
  if (!desc) return kDXFail;
  std::memset(desc, 0, sizeof *desc);
  desc->dwDevCaps = D3DDEVCAPS_SEPARATETEXTUREMEMORIES;
  // Held until the return, around the switch to the stage context, which the limit and extension
  // queries below need to have current.
  SavedContext saved;
  UseStageContext();
  CardSettings& settings = CardSettings::Get();
  settings.setContext(GetStageContext());
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  desc->dwMaxTextureWidth = desc->dwMaxTextureHeight = static_cast<DWORD>(maxSize);
  if (!settings.checkExtension(kS3TCExtension)) {
    // The DXT1 entry is marked with 0xFFFFFFFF rather than 0, since 0 would end the table early.
    // EnumTextureFormats skips the mark, so the format disappears from its list once GetCaps has
    // run.
    for (DDPIXELFORMAT* pf = gAvailableTextures; pf->dwSize != 0; ++pf)
      if (pf->dwFourCC == FOURCC_DXT1) pf->dwSize = 0xFFFFFFFF;
  }
  return 0;
}

HRESULT IDirect3DDeviceImp7::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback,
                                                void* context) {
  if (!callback) return 0;
  for (DDPIXELFORMAT* pf = gAvailableTextures; pf->dwSize != 0; ++pf) {
    if (pf->dwSize == 0xFFFFFFFF) continue;
    // Any answer other than D3DENUMRET_OK ends the enumeration early, and the call still succeeds.
    if (callback(pf, context) != D3DENUMRET_OK) break;
  }
  return 0;
}

// gStage must not be null here, and the callers check it first. State is pushed before it is
// changed, so the destructor can bring back what the device had.
StageBorrow::StageBorrow(IDirectDrawSurfaceImp7* texture, bool alphaBlending, Space space) {
  const OurContext stage = GetStageContext();
  UseContext(stage);
  if (texture) texture->ReadyInContext(stage);
  dxTextureStages& stages = gStage->mStages;
  stages.Push();
  if (texture)
    stages.SetOneTextureOnly();
  else
    stages.SetColorOnly();
  if (alphaBlending)
    stages.SetBasicAlphaBlending();
  else
    stages.SetNoBlending();
  if (texture) stages.SetTexture(0, texture);
  // Applied at once, because the immediate-mode drawing that follows does not pass through
  // RunDraw.
  stages.Update(false);
  gStage->mTransforms.Push();
  if (space == Space::kPixels)
    gStage->mTransforms.SetPixelCoordsTL();
  else
    gStage->mTransforms.SetUnitVolume();
}

StageBorrow::~StageBorrow() {
  // Pops in the reverse order of the pushes. The drawing must be finished before the object goes
  // out of scope.
  gStage->mTransforms.Pop();
  gStage->mStages.Pop();
}

}  // namespace Kestrel
