// The DXT1 texture surface.
#include "DirectXCompat/dx7/IDirectDrawCompressedSurfaceImp7.h"

#include <SDL_opengl.h>

#include <cstdlib>
#include <stdexcept>

#include "RenderStuff/CardSettings.h"

namespace Kestrel {

using namespace Windows;

namespace {
// Set by the first Upload, so the extension is looked up once for all compressed surfaces.
bool gRangeDecided = false;
bool gUseRange = false;
}  // namespace

IDirectDrawCompressedSurfaceImp7::~IDirectDrawCompressedSurfaceImp7() {
  // The blocks come from calloc, so they must go back through free.
  std::free(mData);
  mData = nullptr;
}

uint64_t IDirectDrawCompressedSurfaceImp7::DataSize(uint32_t width, uint32_t height) {
  // Rounds each side up to whole blocks: 6 x 5 pixels need 2 x 2 blocks, or 32 bytes. Widening to
  // 64 bits first keeps the additions from wrapping.
  return ((uint64_t{width} + 3) / 4) * ((uint64_t{height} + 3) / 4) * 8;
}

void IDirectDrawCompressedSurfaceImp7::Init(IDirectDrawImp7* dd, DDSURFACEDESC2* desc) {
  IDirectDrawSurfaceImp7::Init(dd, desc);
  const DDPIXELFORMAT& pf = mDesc.ddpfPixelFormat;
  if (!(pf.dwFlags & DDPF_FOURCC) || pf.dwFourCC != FOURCC_DXT1) throw std::exception();
  mInternalFormat = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
  const uint64_t size = DataSize(mDesc.dwWidth, mDesc.dwHeight);
  // OpenGL takes the size as a signed 32-bit value. A 65536 x 65536 texture needs 2^31 bytes, one
  // more than fits, so Lock will refuse it.
  mTooLarge = size > 0x7FFFFFFF;
  mDataSize = mTooLarge ? 0 : static_cast<uint32_t>(size);
}

HRESULT IDirectDrawCompressedSurfaceImp7::Lock(RECT*, DDSURFACEDESC2* desc, DWORD, HANDLE) {
  // A size the description cannot carry would hand out fewer bytes than the blocks need.
  if (mLockCount != 0 || !desc || mTooLarge) return kDXFail;
  GetSurfaceDesc(desc);
  if (!mData) {
    // Allocated at the first lock and zeroed. Asking for at least one byte means that a null
    // result can only be a failure.
    mData = static_cast<uint8_t*>(std::calloc(mDataSize ? mDataSize : 1, 1));
    if (!mData) return kDXFail;
  }
  desc->dwLinearSize = mDataSize;
  desc->lpSurface = mData;
  ++mLockCount;
  return 0;
}

HRESULT IDirectDrawCompressedSurfaceImp7::Unlock(RECT*) {
  mChanged = true;
  // An Unlock without a Lock takes the count to -1; it is set back to 0 and the call fails.
  if (--mLockCount >= 0) return 0;
  mLockCount = 0;
  return kDXFail;
}

void IDirectDrawCompressedSurfaceImp7::Upload(const OurContext&) {
  if (!mData) throw std::logic_error("Upload() with no texture data?");
  if (!gRangeDecided) {
    gRangeDecided = true;
    gUseRange = CardSettings::Get().checkExtension(kTextureRangeExtension);
  }
  MakeName();
  glBindTexture(GL_TEXTURE_2D, mName);
  getGLErrors("bind new");
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glCompressedTexImage2D(GL_TEXTURE_2D, 0, mInternalFormat, static_cast<GLsizei>(mDesc.dwWidth),
                         static_cast<GLsizei>(mDesc.dwHeight), 0, static_cast<GLsizei>(mDataSize),
                         mData);
  getGLErrors("glCompressedTexImage2D");
  mChanged = false;
}

// Does nothing until Upload has made the texture name, and then sends the blocks again only if an
// Unlock has set mChanged.
void IDirectDrawCompressedSurfaceImp7::PrepareForUse() {
  // Blocks written after the first upload reach the texture too.
  if (mName == 0 || !mChanged || !mData) return;
  glBindTexture(GL_TEXTURE_2D, mName);
  glCompressedTexImage2D(GL_TEXTURE_2D, 0, mInternalFormat, static_cast<GLsizei>(mDesc.dwWidth),
                         static_cast<GLsizei>(mDesc.dwHeight), 0, static_cast<GLsizei>(mDataSize),
                         mData);
  getGLErrors("glCompressedTexImage2D");
  mChanged = false;
}

}  // namespace Kestrel
