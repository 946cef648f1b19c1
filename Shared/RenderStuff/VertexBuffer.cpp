// Vertex memory that OpenGL reads directly.
#include "RenderStuff/VertexBuffer.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "RenderStuff/Basics.h"
#include "WindowsCompat/GDI.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {

namespace {
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);
}

uint32_t VertexBuffer::mMaxDMALen = 0;
bool VertexBuffer::mUseAbilities = false;

VertexBuffer::VertexBuffer(unsigned long size, unsigned long stride) { Init(size, stride); }

VertexBuffer::~VertexBuffer() {
  // The array object goes with the buffer whether or not it was ever drawn. In another context
  // its number may name someone else's: then it stays, and goes with its own context.
  if (mVAO != 0 && OurContext::gCur == mVAOContext) {
    const GLuint vao = mVAO;
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
  }
  if (mFence) glDeleteSync(static_cast<GLsync>(mFence));
  std::free(mData);
  mData = nullptr;
  glBindVertexArray(0);
}

void VertexBuffer::envCheck() {
  // Vertex array ranges do not exist here; the element limit of ranged draws stands in.
  GLint maxVerts = 0;
  glGetIntegerv(GL_MAX_ELEMENTS_VERTICES, &maxVerts);
  mMaxDMALen = static_cast<uint32_t>(std::max(maxVerts, 0));
  gLog.info("Max Verts for array range:%d", maxVerts);
  if (CurrentContextHasExtension("GL_ARB_vertex_array_object") &&
      CurrentContextHasExtension("GL_ARB_sync")) {
    gLog.info("GL_ARB_vertex_array_object and GL_ARB_sync available.");
    mUseAbilities = true;
  }
}

void VertexBuffer::Init(unsigned long size, unsigned long stride) {
  // The size is a 32-bit field: a larger block would be described wrongly.
  if (size > UINT32_MAX) throw std::exception();
  mSize = static_cast<uint32_t>(size);
  mStride = static_cast<uint32_t>(stride);
  mVertexCount = stride ? static_cast<uint32_t>(size / stride) : 0;
  mChangedBytes = 0;
  if (mMaxDMALen == 0) envCheck();
  if (!mData) {
    mData = static_cast<uint8_t*>(std::calloc(std::max<size_t>(size, 1), 1));
    if (!mData) throw std::exception();
  }
  GLuint vao = 0;
  mVAOContext = OurContext::gCur;
  glGenVertexArrays(1, &vao);
  getGLErrors("glGenVertexArrays");
  mVAO = vao;
  glBindVertexArray(mVAO);
  getGLErrors("glBindVertexArray");
  if (mUseAbilities && mVertexCount > mMaxDMALen)
    gLog.info("abilities disabled - buffer too big (%d, max %d)", static_cast<int>(mVertexCount),
              static_cast<int>(mMaxDMALen));
}

void VertexBuffer::Lock(void** out) {
  if (mFence && mUseAbilities) {
    glClientWaitSync(static_cast<GLsync>(mFence), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  if (out) *out = mData;
  mDirty = 1;
}

void VertexBuffer::Unlock() { mChangedBytes = std::max(mChangedBytes, mSize); }

void VertexBuffer::BytesChanged(unsigned long n) {
  mChangedBytes = std::max<uint32_t>(mChangedBytes, static_cast<uint32_t>(n));
}

bool VertexBuffer::RenderLock_Part1() {
  mForeignDraw = OurContext::gCur != mVAOContext;
  glBindVertexArray(mForeignDraw ? 0 : mVAO);
  mUsed = 1;
  return mForeignDraw || !mArraysSet;
}

void VertexBuffer::RenderLock_Part2(bool arraysJustSet) {
  if (mDirty && mVertexCount <= mMaxDMALen && mUseAbilities) {
    // Client arrays are read at draw time: the flush only notes that the bytes were taken.
    ++mFlushCount;
    mDirty = 0;
    mChangedBytes = 0;
  }
  if (arraysJustSet && !mForeignDraw) mArraysSet = 1;
}

bool VertexBuffer::TestBind() {
  constexpr uint32_t kTestVertexBytes = (3 + 2 + 4) * sizeof(float);
  if (!mData || mStride < kTestVertexBytes || OurContext::gCur != mVAOContext) return false;
  RenderLock_Part1();
  const auto stride = static_cast<GLsizei>(mStride);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, mData);
  glClientActiveTexture(GL_TEXTURE0);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, stride, mData + 3 * sizeof(float));
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, stride, mData + 5 * sizeof(float));
  getGLErrors("TestBind");
  RenderLock_Part2(true);
  RenderUnlock();
  return true;
}

void VertexBuffer::TestDraw(unsigned long first, unsigned long count) {
  if (first >= mVertexCount) return;
  count = std::min<unsigned long>(count, mVertexCount - first);
  if (RenderLock_Part1()) {
    // No arrays set up in this context.
    RenderUnlock();
    return;
  }
  RenderLock_Part2(false);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
  getGLErrors("TestDraw");
  RenderUnlock();
}

void VertexBuffer::RenderUnlock() {
  if (mUseAbilities) {
    if (mFence) glDeleteSync(static_cast<GLsync>(mFence));
    mFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  glBindVertexArray(0);
}

}  // namespace Kestrel
