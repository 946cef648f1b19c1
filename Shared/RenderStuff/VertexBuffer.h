#pragma once
// A block of vertex memory that OpenGL reads directly, inside a vertex array object of its own.
#include <cstdint>

#include "RenderStuff/Basics.h"

namespace Kestrel {

class VertexBuffer {
 public:
  VertexBuffer() = default;
  VertexBuffer(unsigned long size, unsigned long stride);
  virtual ~VertexBuffer();
  VertexBuffer(const VertexBuffer&) = delete;
  VertexBuffer& operator=(const VertexBuffer&) = delete;

  void Init(unsigned long size, unsigned long stride);
  static void envCheck();
  void Lock(void** out);
  void Unlock();
  void BytesChanged(unsigned long n);
  bool RenderLock_Part1();
  void RenderLock_Part2(bool arraysJustSet);
  void RenderUnlock();
  // A trial layout over the block: per vertex three position floats, two texture-coordinate
  // floats and four colour floats (36 bytes; the stride may be larger). False, and nothing set
  // up, when a vertex cannot hold them or the buffer's array object belongs to another context.
  bool TestBind();
  // Draws count vertices from first as triangles over the arrays that are set up, never past
  // the end of the block.
  void TestDraw(unsigned long first, unsigned long count);

  uint8_t* mData = nullptr;
  uint32_t mVAO = 0;
  void* mFence = nullptr;  // GLsync
  uint8_t mArraysSet = 0;
  uint8_t mDirty = 0;
  uint8_t mUsed = 0;
  uint32_t mSize = 0;
  uint32_t mStride = 0;
  uint32_t mVertexCount = 0;
  uint32_t mChangedBytes = 0;
  uint32_t mFlushCount = 0;  // flushes made, for tests and diagnostics
  // Array objects are not shared between contexts: the one this buffer's belongs to, and
  // whether the draw under way runs in another (then on that context's default array object,
  // with the arrays set up anew).
  OurContext mVAOContext;
  bool mForeignDraw = false;

  static uint32_t mMaxDMALen;
  static bool mUseAbilities;
};

}  // namespace Kestrel
