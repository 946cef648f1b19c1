/*
 * Gathers the Direct3D state of one device in a live FullState, with an array of four more beside
 * it as room for whole saved states. Render states and stage states arrive through two SetState
 * overloads, told apart by their argument count, and textures through SetTexture. Each object
 * carries its own OpenGL context, while the list of objects and the alpha function and reference
 * are static and so shared between devices.
 */
#pragma once
// Direct3D render states and texture-stage states of one device, turned into OpenGL
// fixed-function state (depth, alpha test, blending, texture units and their combiners).
#include <cstdint>
#include <vector>

#include "DirectXCompat/dx7/d3d.h"
#include "RenderStuff/Basics.h"

namespace Kestrel {

class IDirectDrawSurfaceImp7;

class dxTextureStages {
 public:
  static constexpr int kStages = 8;
  static constexpr int kRenderStates = 152;
  static constexpr int kStackDepth = 4;

  struct Stage {
    uint8_t dirty = 1;
    uint32_t target = 0x0DE1;
    // A plain pointer that this struct neither counts nor frees. Copying a Stage copies just the
    // pointer, so the live state and a saved one can name the same surface.
    IDirectDrawSurfaceImp7* texture = nullptr;
    uint32_t colorOp = 1;
    uint32_t colorArg1 = 0xFFFFFFFF;
    uint32_t colorArg2 = 0;
    uint32_t alphaOp = 2;
    uint32_t alphaArg1 = 0xFFFFFFFF;
    uint32_t alphaArg2 = 0;
    uint32_t magFilter = 1;
    uint32_t minFilter = 1;
    uint32_t mipFilter = 1;
    float lodBias = 0.0f;
    uint32_t addressU = 1;
    uint32_t addressV = 1;
  };

  struct FullState {
    Stage stages[kStages];
    // Indexed by render state number, so a valid index runs from 0 to 151; the slots start at
    // zero.
    uint32_t renderStates[kRenderStates] = {};
    float textureFactor[4] = {0, 0, 0, 0};
    uint32_t srcBlend = 1;  // GL_ONE
    uint32_t dstBlend = 0;  // GL_ZERO
  };

  dxTextureStages();
  ~dxTextureStages();
  dxTextureStages(const dxTextureStages&) = delete;
  dxTextureStages& operator=(const dxTextureStages&) = delete;

  void SetContext(const OurContext& ctx) { mContext = ctx; }
  const OurContext& Context() const { return mContext; }

  int32_t SetState(Windows::_D3DRENDERSTATETYPE type, unsigned long value);
  int32_t SetState(unsigned long stage, Windows::_D3DTEXTURESTAGESTATETYPE type,
                   unsigned long value);
  void SetTexture(int stage, IDirectDrawSurfaceImp7* surface);
  void GetTexture(int stage, IDirectDrawSurfaceImp7** out) const;
  void UpdateStage(int stage, bool disableAll);
  void Update(bool all);
  void Push();
  void Pop();

  void SetBasicAlphaBlending();
  void SetNoBlending();
  void SetOneTextureOnly();
  void SetColorOnly();

  static void warnTextureDelete(IDirectDrawSurfaceImp7* surface);
  void warnTextureDelete(IDirectDrawSurfaceImp7* surface, FullState& state, bool live);
  static uint32_t d3d2glTexAddress(uint32_t mode, uint32_t target);

  FullState mState;
  int mHighestEnabled = 0;
  // Valid indexes are 0 to 3, so at most four saved states fit.
  FullState mStack[kStackDepth];
  int mDepth = 0;
  int mStagesInUse = 2;
  OurContext mContext;

  static std::vector<dxTextureStages*> gAllObjs;
  static const uint32_t gAllTexTypes[3];
  static uint32_t gAlphaFunc;
  static float gAlphaRef;

 private:
  void MakeCurrent() const;
  // Stage 0 selects the argument for colour and alpha; stage 1 is off.
  void SetOneStageFrom(uint32_t argument);
};

extern uint32_t gl_HasMirroredRepeat;
extern bool gl_HasLODBias;

}  // namespace Kestrel
