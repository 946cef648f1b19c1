// A device's matrices loaded into OpenGL, and the projections of 2D drawing.
#include "DirectXCompat/core/dxTransforms.h"

#include <SDL_opengl.h>

#include <cstring>

#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"

namespace Kestrel {

using namespace Windows;

// The user matrix starts as identity and the applied one as zeros; the changed flag starts at 1,
// so the first update copies one into the other.
dxTransforms::UserMatrixState::UserMatrixState() {
  D3DXMatrixIdentity(&user);
  std::memset(&applied, 0, sizeof applied);
}

void dxTransforms::UserMatrixState::update() {
  if (!changed) return;
  applied = user;
  changed = 0;
}

// With a null context nothing is switched, and the calls that follow go to whichever context is
// current.
void dxTransforms::MakeCurrent() const {
  if (!mContext.IsNull()) UseContext(mContext);
}

// Null for any other matrix type, which SetTransform and GetTransform turn into kDXFail.
dxTransforms::UserMatrixState* dxTransforms::StateFor(_D3DTRANSFORMSTATETYPE type) {
  switch (type) {
    case D3DTRANSFORMSTATE_WORLD: return &mWorld;
    case D3DTRANSFORMSTATE_VIEW: return &mView;
    case D3DTRANSFORMSTATE_PROJECTION: return &mProjection;
    default: return nullptr;
  }
}

int32_t dxTransforms::SetTransform(_D3DTRANSFORMSTATETYPE type, const D3DXMATRIX* m) {
  UserMatrixState* s = StateFor(type);
  if (!s || !m) return kDXFail;
  // Stored without touching OpenGL, so several changes between two draws cost a single load in
  // PrepareRenderMatrix.
  s->user = *m;
  s->changed = 1;
  return 0;
}

int32_t dxTransforms::GetTransform(_D3DTRANSFORMSTATETYPE type, D3DXMATRIX* m) const {
  UserMatrixState* s = const_cast<dxTransforms*>(this)->StateFor(type);
  if (!s || !m) return kDXFail;
  *m = s->user;
  return 0;
}

// A null device leaves the previous context in place.
void dxTransforms::ResetDevice(IDirect3DDeviceImp7* device) {
  mDevice = device;
  if (device) mContext = device->mContext;
}

void dxTransforms::PrepareRenderMatrix(bool force) {
  MakeCurrent();
  if (force || mProjection.changed) {
    mProjection.update();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&mProjection.applied.m[0][0]);
  }
  if (force || mWorld.changed || mView.changed) {
    D3DXMATRIX modelview;
    // Direct3D multiplies row vectors, so world comes before view. Its row-by-row storage has the
    // same memory layout as OpenGL's column-by-column matrices for column vectors, so the product
    // loads without a transpose.
    D3DXMatrixMultiply(&modelview, &mWorld.user, &mView.user);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelview.m[0][0]);
    mWorld.changed = 0;
    mView.changed = 0;
  } else {
    // Both branches leave the modelview matrix selected.
    glMatrixMode(GL_MODELVIEW);
  }
  getGLErrors("PrepareRenderMatrix");
}

void dxTransforms::Push() {
  MakeCurrent();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  getGLErrors("push");
}

// Restores OpenGL's matrices alone; the stored user matrices and their changed flags stay as they
// are.
void dxTransforms::Pop() {
  MakeCurrent();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void dxTransforms::SetPixelCoordsTL() {
  MakeCurrent();
  double width = 0, height = 0;
  if (mDevice) {
    IDirectDrawSurface7* target = nullptr;
    mDevice->GetRenderTarget(&target);
    if (auto* surface = dynamic_cast<IDirectDrawSurfaceImp7*>(target)) {
      dxTargetSurfaceDesc desc;
      surface->GetDesc(&desc);
      width = desc.desc.dwWidth;
      height = desc.desc.dwHeight;
    }
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -10, 10);
  // Turns y into height - y before the projection, so y counts downwards from the top. With a
  // height of 480, y = 0 becomes 480, the upper edge of glOrtho's range, and y = 480 becomes 0,
  // the lower edge.
  const GLfloat flip[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, static_cast<GLfloat>(height),
                            0, 1};
  glMultMatrixf(flip);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  getGLErrors("SetPixelCoordsTL");
}

// With both matrices at identity, vertices are given directly in the range -1 to 1. No changed
// flag is set, so the device's own matrices return through Push and Pop around this call or a
// forced PrepareRenderMatrix.
void dxTransforms::SetUnitVolume() {
  MakeCurrent();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void dxTransforms::StartWorldOnly() {
  // Brings the modelview up to date before it is pushed, so that DoneWorldOnly pops back to the
  // current world and view product.
  PrepareRenderMatrix(false);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixf(&mWorld.user.m[0][0]);
  getGLErrors("StartWorldOnly");
}

void dxTransforms::DoneWorldOnly() {
  MakeCurrent();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  getGLErrors("DoneWorldOnly");
}

// The corners run counter-clockwise as seen on screen when top is shown above bottom, which
// matters if face culling is on.
void DrawUnitTexturedQuad(float left, float top, float right, float bottom, float z) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(left, top, z);
  glTexCoord2f(0, 1);
  glVertex3f(left, bottom, z);
  glTexCoord2f(1, 1);
  glVertex3f(right, bottom, z);
  glTexCoord2f(1, 0);
  glVertex3f(right, top, z);
  glEnd();
}

}  // namespace Kestrel
