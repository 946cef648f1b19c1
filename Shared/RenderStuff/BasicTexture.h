#pragma once
// The OpenGL texture behind every surface, and the record of the contexts it was created in.
#include <cstdint>
#include <map>

#include "RenderStuff/Basics.h"

namespace Kestrel {

class ContextRegister {
 public:
  struct Order {
    bool operator()(const OurContext& a, const OurContext& b) const {
      if (a.mContext != b.mContext)
        return reinterpret_cast<uintptr_t>(a.mContext) < reinterpret_cast<uintptr_t>(b.mContext);
      return reinterpret_cast<uintptr_t>(a.mWindow) < reinterpret_cast<uintptr_t>(b.mWindow);
    }
  };

  void Put(const OurContext& ctx, int value);
  // Drops every trace of ctx.
  void Forget(const OurContext& ctx);

  std::map<OurContext, int, Order> mMap;
  OurContext mLast;
  int mLastValue = 0;
};

class BasicTexture {
 public:
  BasicTexture();
  virtual ~BasicTexture();
  BasicTexture(const BasicTexture&) = delete;
  BasicTexture& operator=(const BasicTexture&) = delete;

  virtual void Upload(const OurContext& ctx);
  virtual void PrepareForUse(const OurContext& ctx);

  void MakeName();
  void MakeRectTexture(int w, int h);
  void MakeAddressScales(int w, int h, int pw, int ph);
  void UpdateGLTextureMatrix();

  // Creates the texture object in ctx on its first use there, or readies it; an Upload that
  // throws is swallowed. The surface's own update follows in the caller.
  void UseInContext(const OurContext& ctx);

  static long CalcPowerTwoSize(long n);
  static bool checkTexImage2D(uint32_t target, int level, int internalFormat, int width, int height,
                              int border, uint32_t format, uint32_t type);
  static bool IsRectTextureAvailable();
  // A context is about to be deleted: no texture may switch to it again, not even to delete
  // its name there.
  static void ForgetContext(const OurContext& ctx);

  uint32_t mName = 0;
  uint32_t mTarget = 0x0DE1;  // GL_TEXTURE_2D
  float mSExtent = 1.0f;
  float mTExtent = 1.0f;
  ContextRegister mRegister;

  static uint32_t gNextName;
};

constexpr uint32_t kGL_TEXTURE_2D = 0x0DE1;
constexpr uint32_t kGL_TEXTURE_RECTANGLE = 0x84F5;

}  // namespace Kestrel
