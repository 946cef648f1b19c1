// The video-memory surface that draws straight onto the stage.
#include "DirectXCompat/dx7/IDirectDrawGLSurfaceImp7.h"

#include <SDL_opengl.h>

#include <algorithm>

#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "RenderStuff/NativeBitmapRender.h"

namespace Kestrel {

using namespace Windows;

// Expands five bits per colour to the range 0 to 1: 0x7C00 becomes pure red. Bit 15 is ignored and
// alpha is always 1.
void ConvertColor_555_gl(unsigned short c, float* rgba) {
  rgba[0] = static_cast<float>((c >> 10) & 31) / 31.0f;
  rgba[1] = static_cast<float>((c >> 5) & 31) / 31.0f;
  rgba[2] = static_cast<float>(c & 31) / 31.0f;
  rgba[3] = 1.0f;
}

IDirectDrawGLSurfaceImp7::IDirectDrawGLSurfaceImp7(IDirectDrawImp7* dd, DDSURFACEDESC2* desc) {
  // Set before Init so that the surface is created with alpha; the caller's description is changed
  // as well.
  desc->ddpfPixelFormat.dwFlags |= DDPF_ALPHAPIXELS;
  Init(dd, desc);
}

HRESULT IDirectDrawGLSurfaceImp7::GetDC(HDC* out) {
  const HRESULT r = IDirectDrawStandardSurfaceImp7::GetDC(out);
  // Registers for the bitmap's lock events, which arrive as WillLock and DoneUnlock and keep
  // mDirty up to date.
  if (r == 0 && mBitmap) mBitmap->SetLockNotification(this);
  return r;
}

void IDirectDrawGLSurfaceImp7::WillLock() {
  // The first lock after a push fills the surface with 0x8000, marking each pixel as not drawn
  // yet.
  if (mDirty.IsEmpty()) Clear(0x8000);
}

void IDirectDrawGLSurfaceImp7::DoneUnlock(const DRect& r) {
  if (mDirty.IsEmpty()) {
    mDirty = r;
    return;
  }
  if (r.IsEmpty()) return;
  // Grows the dirty area to the smallest rectangle that holds both.
  mDirty.left = std::min(mDirty.left, r.left);
  mDirty.top = std::min(mDirty.top, r.top);
  mDirty.right = std::max(mDirty.right, r.right);
  mDirty.bottom = std::max(mDirty.bottom, r.bottom);
}

HRESULT IDirectDrawGLSurfaceImp7::Blt(RECT* destRect, IDirectDrawSurface7* src, RECT* srcRect,
                                      DWORD flags, DDBLTFX* fx) {
  if (!src) {
    // Without a source, a blit is either a colour fill drawn straight onto the stage or, for
    // DDBLT_DDROPS, the request to push what was drawn through the DC.
    if (!srcRect && (flags & DDBLT_COLORFILL)) return DrawRectGL(destRect, flags, fx);
    if (!srcRect && (flags & DDBLT_DDROPS)) {
      PushDirect();
      return 0;
    }
    return kDXFail;
  }
  if (fx || !destRect) return kDXFail;
  auto* source = dynamic_cast<IDirectDrawSurfaceImp7*>(src);
  if (!source || !gStage) return kDXFail;
  UseStageContext();
  source->ReadyInContext(GetStageContext());
  if (source->mName == 0) return 0;
  // Source colour keying is done by alpha blending. The whole texture is stretched over destRect;
  // srcRect is not used.
  StageBorrow borrow(source, (flags & DDBLT_KEYSRC) != 0, StageBorrow::Space::kPixels);
  // Changed inside the borrow, so its Pop also undoes this.
  gStage->mStages.SetState(D3DRENDERSTATE_ZENABLE, 0);
  DrawUnitTexturedQuad(static_cast<float>(destRect->left), static_cast<float>(destRect->top),
                       static_cast<float>(destRect->right), static_cast<float>(destRect->bottom),
                       0);
  return 0;
}

HRESULT IDirectDrawGLSurfaceImp7::DrawRectGL(RECT* r, unsigned long, DDBLTFX* fx) {
  if (!fx || !r || !gStage) return kDXFail;
  float rgba[4];
  ConvertColor_555_gl(static_cast<unsigned short>(fx->dwFillColor & 0xFFFF), rgba);
  StageBorrow borrow(nullptr, false, StageBorrow::Space::kPixels);
  glColor4fv(rgba);
  glBegin(GL_QUADS);
  glVertex2f(static_cast<float>(r->left), static_cast<float>(r->top));
  glVertex2f(static_cast<float>(r->left), static_cast<float>(r->bottom));
  glVertex2f(static_cast<float>(r->right), static_cast<float>(r->bottom));
  glVertex2f(static_cast<float>(r->right), static_cast<float>(r->top));
  glEnd();
  // OpenGL keeps the current colour between draws, so white is put back to keep the fill from
  // tinting later textures.
  glColor4f(1, 1, 1, 1);
  return 0;
}

void IDirectDrawGLSurfaceImp7::PushDirect() {
  if (mDirty.IsEmpty() || !gStage) return;
  // Right and bottom are exclusive: the clamp keeps the last column and row.
  DRect d = mDirty;
  d.left = std::max(d.left, 0);
  d.top = std::max(d.top, 0);
  d.right = std::min<int32_t>(d.right, static_cast<int32_t>(mDesc.dwWidth));
  d.bottom = std::min<int32_t>(d.bottom, static_cast<int32_t>(mDesc.dwHeight));
  // Nothing is left after clamping, so the area is marked empty without drawing.
  if (d.right <= d.left || d.bottom <= d.top) {
    mDirty = DRect{0, 0, -1, -1};
    return;
  }
  // Flips bit 15, the alpha bit: untouched 0x8000 becomes 0 and transparent, while a drawn 0x7C00
  // becomes 0xFC00 and opaque.
  OpRectXOR(0x8000, d);
  StageBorrow borrow(this, true, StageBorrow::Space::kPixels);
  // The coordinates below are already scaled, so the texture matrix must be the identity.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  // Rectangle textures are addressed in texels; a power-of-two texture in fractions of its size.
  const float sx = mTarget == kGL_TEXTURE_RECTANGLE ? 1.0f : 1.0f / static_cast<float>(mTexWidth);
  // For a texture 256 texels high, a bottom edge of 64 becomes 0.25; a rectangle texture keeps 64.
  const float sy = mTarget == kGL_TEXTURE_RECTANGLE ? 1.0f : 1.0f / static_cast<float>(mTexHeight);
  const float l = static_cast<float>(d.left), t = static_cast<float>(d.top);
  const float r = static_cast<float>(d.right), b = static_cast<float>(d.bottom);
  glBegin(GL_QUADS);
  glTexCoord2f(l * sx, b * sy);
  glVertex3f(l, b, -1);
  glTexCoord2f(l * sx, t * sy);
  glVertex3f(l, t, -1);
  glTexCoord2f(r * sx, t * sy);
  glVertex3f(r, t, -1);
  glTexCoord2f(r * sx, b * sy);
  glVertex3f(r, b, -1);
  glEnd();
  // An empty area makes the next WillLock clear the surface again, which also removes the flipped
  // bits.
  mDirty = DRect{0, 0, -1, -1};
}

}  // namespace Kestrel
