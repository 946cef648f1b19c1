// The OpenGL texture behind every surface.
#include "RenderStuff/BasicTexture.h"

#include <SDL_opengl.h>

#include <stdexcept>
#include <unordered_set>

#include "RenderStuff/CardSettings.h"
#include "WindowsCompat/GDI.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {

// Keeps one texture usable in several GL contexts. A texture carries a single name, drawn from a
// process-wide counter, and a register of the contexts where its upload succeeded. UseInContext
// uploads on first use and only prepares later; the destructor visits each registered context to
// delete the name there. ForgetContext must strike a context from the registers before it goes
// away, or that visit would switch to a dead one.
uint32_t BasicTexture::gNextName = 1;

namespace {
// Every live texture, so that a deleted context can be struck from all registers.
std::unordered_set<BasicTexture*>& AllTextures() {
  // Allocated once and not freed, so textures destroyed during static destruction still find the
  // set.
  static auto* all = new std::unordered_set<BasicTexture*>();
  return *all;
}
}  // namespace

void ContextRegister::Put(const OurContext& ctx, int value) {
  // emplace leaves an existing key's value alone, so the old entry has to go first for the new
  // value to take effect.
  mMap.erase(ctx);
  mMap.emplace(ctx, value);
  mLast = ctx;
  mLastValue = value;
}

void ContextRegister::Forget(const OurContext& ctx) {
  mMap.erase(ctx);
  // The remembered context must go too: UseInContext tests it before the map and would skip the
  // upload for a new context that got the same pointers.
  if (mLast == ctx) {
    mLast = OurContext();
    mLastValue = 0;
  }
}

BasicTexture::BasicTexture() { AllTextures().insert(this); }

BasicTexture::~BasicTexture() {
  AllTextures().erase(this);
  if (mName == 0) return;
  // Restores the caller's context after the loop has switched through the registered ones.
  SavedContext saved;
  for (const auto& entry : mRegister.mMap) {
    UseContext(entry.first);
    const GLuint name = mName;
    glDeleteTextures(1, &name);
  }
  mName = 0;
}

void BasicTexture::Upload(const OurContext&) { throw std::logic_error("upload() Not supported"); }

void BasicTexture::PrepareForUse(const OurContext&) {}

void BasicTexture::MakeName() {
  if (mName == 0) mName = gNextName++;
}

void BasicTexture::MakeRectTexture(int w, int h) {
  // The target is chosen before the texture has a name, because GL ties a texture object to the
  // target of its first bind.
  if (mName != 0) KW_assert_failed("mName == 0", __FILE__, __LINE__);
  mTarget = kGL_TEXTURE_RECTANGLE;
  // Rectangle textures are addressed in texels, so the extents are the full size rather than a
  // fraction of it.
  mSExtent = static_cast<float>(w);
  mTExtent = static_cast<float>(h);
}

void BasicTexture::MakeAddressScales(int w, int h, int pw, int ph) {
  // The used share of a padded texture: 640x480 inside 1024x512 gives 0.625 and 0.9375.
  mSExtent = static_cast<float>(w) / static_cast<float>(pw);
  mTExtent = static_cast<float>(h) / static_cast<float>(ph);
}

void BasicTexture::UpdateGLTextureMatrix() {
  const GLfloat m[16] = {mSExtent, 0, 0, 0, 0, mTExtent, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glMatrixMode(GL_TEXTURE);
  glLoadMatrixf(m);
  glMatrixMode(GL_MODELVIEW);
  // Querying GL errors can stall the driver, so the check waits until the shared count reaches
  // 1000.
  if (++gQuickErrorCheckCount > 999) {
    gQuickErrorCheckCount = 0;
    getGLErrors("UpdateGLTextureMatrix");
  }
}

void BasicTexture::UseInContext(const OurContext& ctx) {
  try {
    if (mRegister.mLast == ctx) {
      PrepareForUse(ctx);
      return;
    }
    const auto found = mRegister.mMap.find(ctx);
    if (found == mRegister.mMap.end()) {
      Upload(ctx);
      // Reached only when Upload returned. After a throw the context stays unregistered, and the
      // next use tries the upload again.
      mRegister.Put(ctx, -1);
    } else {
      mRegister.mLast = ctx;
      mRegister.mLastValue = found->second;
      PrepareForUse(ctx);
    }
  } catch (const std::exception&) {
    // A texture without pixels yet: the caller goes on without it.
  }
}

long BasicTexture::CalcPowerTwoSize(long n) {
  if (n < 1) return 0;
  // Rounds up to a power of two: 640 becomes 1024, while 512 stays 512.
  long p = 1;
  while (p < n) p <<= 1;
  return p;
}

bool BasicTexture::checkTexImage2D(uint32_t target, int level, int internalFormat, int width,
                                   int height, int border, uint32_t format, uint32_t type) {
  const GLenum proxy = target == kGL_TEXTURE_RECTANGLE ? 0x84F7 : GL_PROXY_TEXTURE_2D;
  glTexImage2D(proxy, level, internalFormat, width, height, border, format, type, nullptr);
  if (getGLErrors("glTexImage2D(PROXY)") != 0) return false;
  // A proxy texture takes no pixels; GL reports a width of 0 for it when it could not hold a
  // texture of this size and format.
  GLint w = 0;
  glGetTexLevelParameteriv(proxy, 0, GL_TEXTURE_WIDTH, &w);
  getGLErrors("glGetTexLevelParameteriv(PROXY)");
  return w != 0;
}

void BasicTexture::ForgetContext(const OurContext& ctx) {
  if (ctx.IsNull()) return;
  for (BasicTexture* texture : AllTextures()) texture->mRegister.Forget(ctx);
}

bool BasicTexture::IsRectTextureAvailable() {
  if (!CurrentContextHasExtension(kRectTextureExtension)) return false;
  return CardSettings::Get().checkExtension(kRectTextureExtension);
}

}  // namespace Kestrel
