// A device's render and texture-stage states turned into OpenGL fixed-function state.
#include "DirectXCompat/core/dxTextureStages.h"

#include <SDL_opengl.h>

#include <algorithm>

#include "DirectXCompat/core/PlatformBase.h"
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"

namespace Kestrel {

using namespace Windows;

namespace {
// Keeps a copy of the Direct3D render and texture-stage states and brings OpenGL's fixed-function
// state into line with it. Render states handled here are applied as they are set, whereas stage
// states are only recorded and marked dirty until Update passes them to UpdateStage. Push and Pop
// save and restore the copy, and Pop also replays it into OpenGL. The sets are listed in gAllObjs
// so that a surface about to go away can be cleared from each of them. Code that selects another
// texture unit puts unit 0 back when done.
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

// A factor with no case here leaves the one in use unchanged rather than failing the call.
GLenum BlendFactor(unsigned long value, GLenum current) {
  switch (value) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    default: return current;
  }
}
}  // namespace

// Bare pointers, not owned. The destructor takes its set out, so warnTextureDelete doesn't reach a
// destroyed one.
std::vector<dxTextureStages*> dxTextureStages::gAllObjs;
// The 0 ends the list for the loop in UpdateStage.
const uint32_t dxTextureStages::gAllTexTypes[3] = {GL_TEXTURE_2D, 0x84F5, 0};
// glAlphaFunc takes the function and the reference together while Direct3D sets them one at a
// time, so the other half is remembered here, shared by all sets.
uint32_t dxTextureStages::gAlphaFunc = GL_GREATER;
float dxTextureStages::gAlphaRef = 0.0f;
// Holds the OpenGL wrap mode itself, not just a yes; at 0, d3d2glTexAddress uses plain repeat
// instead.
uint32_t gl_HasMirroredRepeat = 0;
bool gl_HasLODBias = false;

dxTextureStages::dxTextureStages() {
  mState.stages[0].colorOp = D3DTOP_SELECTARG1;
  mState.stages[0].colorArg1 = D3DTA_TEXTURE;
  gAllObjs.push_back(this);
}

dxTextureStages::~dxTextureStages() {
  gAllObjs.erase(std::remove(gAllObjs.begin(), gAllObjs.end(), this), gAllObjs.end());
}

void dxTextureStages::MakeCurrent() const {
  // A set not yet bound to a context leaves the current one alone.
  if (!mContext.IsNull()) UseContext(mContext);
}

// Returns kDXFail for a type above 151, 1 when the value is only recorded and 0 when a case took
// it. Recording comes first, so Push also saves the values that no case handles.
int32_t dxTextureStages::SetState(_D3DRENDERSTATETYPE type, unsigned long value) {
  if (type > 151) return kDXFail;
  mState.renderStates[type] = static_cast<uint32_t>(value);
  if (type < 7 || type > 60) return 1;
  MakeCurrent();
  int32_t result = 0;
  switch (type) {
    case D3DRENDERSTATE_ZENABLE:
      if (value)
        glEnable(GL_DEPTH_TEST);
      else
        glDisable(GL_DEPTH_TEST);
      break;
    case D3DRENDERSTATE_ZWRITEENABLE: glDepthMask(static_cast<GLboolean>(value & 0xFF)); break;
    case D3DRENDERSTATE_ALPHATESTENABLE:
      if (value)
        glEnable(GL_ALPHA_TEST);
      else
        glDisable(GL_ALPHA_TEST);
      break;
    case D3DRENDERSTATE_SRCBLEND:
      // glBlendFunc sets both factors, so the other one is kept in mState and passed along.
      mState.srcBlend = BlendFactor(value, mState.srcBlend);
      glBlendFunc(mState.srcBlend, mState.dstBlend);
      break;
    case D3DRENDERSTATE_DESTBLEND:
      mState.dstBlend = BlendFactor(value, mState.dstBlend);
      glBlendFunc(mState.srcBlend, mState.dstBlend);
      break;
    case D3DRENDERSTATE_CULLMODE: break;
    case D3DRENDERSTATE_ZFUNC: glDepthFunc(value == D3DCMP_GREATER ? GL_GREATER : GL_LEQUAL); break;
    case D3DRENDERSTATE_ALPHAREF:
      // Direct3D gives 0 to 255 and OpenGL wants 0 to 1: 127 becomes about 0.498.
      gAlphaRef = static_cast<float>(static_cast<uint32_t>(value) / 255.0);
      glAlphaFunc(gAlphaFunc, gAlphaRef);
      break;
    case D3DRENDERSTATE_ALPHAFUNC: {
      static const GLenum funcs[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
      // Direct3D numbers the functions from 1, so value 5 picks funcs[4], GL_GREATER. A value
      // outside 1 to 8 keeps the previous function.
      if (value >= 1 && value <= 8) gAlphaFunc = funcs[value - 1];
      glAlphaFunc(gAlphaFunc, gAlphaRef);
      break;
    }
    case D3DRENDERSTATE_ALPHABLENDENABLE:
      if (value)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
      break;
    case D3DRENDERSTATE_TEXTUREFACTOR:
      mState.textureFactor[0] = static_cast<float>(((value >> 16) & 0xFF) / 255.0);
      mState.textureFactor[1] = static_cast<float>(((value >> 8) & 0xFF) / 255.0);
      mState.textureFactor[2] = static_cast<float>((value & 0xFF) / 255.0);
      mState.textureFactor[3] = static_cast<float>(((value >> 24) & 0xFF) / 255.0);
      // The factor reaches OpenGL in UpdateStage, as the environment colour of a unit that uses
      // it, so the stages have to be gone through again.
      for (Stage& s : mState.stages) s.dirty = 1;
      break;
    default: return 1;
  }
  getGLErrors("SetRenderState");
  return result;
}

// Only records the value, so an Update must follow before it shows. Turning off a stage beyond
// mStagesInUse succeeds quietly; any other setting there warns and fails. A type without a case
// returns 0 and doesn't mark the stage dirty.
int32_t dxTextureStages::SetState(unsigned long stage, _D3DTEXTURESTAGESTATETYPE type,
                                  unsigned long value) {
  MakeCurrent();
  if (stage >= static_cast<unsigned long>(mStagesInUse)) {
    if (type == D3DTSS_COLOROP && value == D3DTOP_DISABLE) return 0;
    gLog.warn("Set state on too high of texture stage! %d\n", static_cast<int>(stage));
    return kDXFail;
  }
  if (type > 19) return 0;
  Stage& s = mState.stages[stage];
  const uint32_t v = static_cast<uint32_t>(value);
  switch (type) {
    case D3DTSS_COLOROP: s.colorOp = v; break;
    case D3DTSS_COLORARG1: s.colorArg1 = v; break;
    case D3DTSS_COLORARG2: s.colorArg2 = v; break;
    case D3DTSS_ALPHAOP: s.alphaOp = v; break;
    case D3DTSS_ALPHAARG1: s.alphaArg1 = v; break;
    case D3DTSS_ALPHAARG2: s.alphaArg2 = v; break;
    case D3DTSS_ADDRESSU: s.addressU = v; break;
    case D3DTSS_ADDRESSV: s.addressV = v; break;
    case D3DTSS_MAGFILTER: s.magFilter = v; break;
    case D3DTSS_MINFILTER: s.minFilter = v; break;
    case D3DTSS_MIPFILTER: s.mipFilter = v; break;
    case D3DTSS_MIPMAPLODBIAS: {
      float f;
      // The float travels as its bits in the integer, so it is copied, not converted: 0x3F000000
      // is 0.5.
      std::memcpy(&f, &v, sizeof f);
      s.lodBias = f;
      break;
    }
    default: return 0;
  }
  s.dirty = 1;
  return 0;
}

uint32_t dxTextureStages::d3d2glTexAddress(uint32_t mode, uint32_t target) {
  // This target takes GL_CLAMP whatever mode was asked for.
  if (target == 0x84F5) return GL_CLAMP;
  switch (mode) {
    case D3DTADDRESS_MIRROR: return gl_HasMirroredRepeat ? gl_HasMirroredRepeat : GL_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

void dxTextureStages::UpdateStage(int stage, bool disableAll) {
  MakeCurrent();
  getGLErrors("pre-UpdateGLWithTextureState");
  // A disabled stage ends the chain, so the stages above it aren't set up. They stay dirty, and
  // Update gets to them once the lower stage is on again.
  for (int lower = 0; lower < stage && lower < kStages; ++lower)
    if (mState.stages[lower].colorOp == D3DTOP_DISABLE) return;
  if (stage < 0 || stage >= mStagesInUse) {
    gLog.warn("Update state on too high texture stage! %d\n", stage);
    return;
  }
  Stage& s = mState.stages[stage];
  glActiveTexture(GL_TEXTURE0 + stage);
  // The unit may still have a target enabled other than s.target, for instance after Pop, so all
  // of them are turned off first.
  if (disableAll)
    for (const uint32_t* t = gAllTexTypes; *t; ++t) glDisable(*t);

  if (s.colorOp == D3DTOP_DISABLE) {
    if (stage <= mHighestEnabled) {
      // With stages 0 to 2 on, disabling stage 1 turns off units 1 and 2 and leaves
      // mHighestEnabled at 0.
      for (int k = stage; k <= mHighestEnabled; ++k) {
        glActiveTexture(GL_TEXTURE0 + k);
        glDisable(mState.stages[k].target);
      }
    }
    mHighestEnabled = stage - 1;
    glActiveTexture(GL_TEXTURE0);
    s.dirty = 0;
    return;
  }
  glEnable(s.target);
  if (stage > mHighestEnabled) mHighestEnabled = stage;

  // Filter and wrap settings belong to the texture bound to the unit, not to the unit, so they
  // have to be set again after another texture is bound.
  glTexParameteri(s.target, GL_TEXTURE_MAG_FILTER,
                  s.magFilter == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR);
  const bool minPoint = s.minFilter == D3DTFN_POINT;
  GLint minFilter;
  // OpenGL has one setting for both minifying and mipmapping: point minifying with linear
  // mipmapping becomes GL_NEAREST_MIPMAP_LINEAR.
  switch (s.mipFilter) {
    case D3DTFP_NONE: minFilter = minPoint ? GL_NEAREST : GL_LINEAR; break;
    case D3DTFP_POINT:
      minFilter = minPoint ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
      break;
    case D3DTFP_LINEAR:
      minFilter = minPoint ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
      break;
    default: minFilter = GL_LINEAR_MIPMAP_LINEAR; break;
  }
  glTexParameteri(s.target, GL_TEXTURE_MIN_FILTER, minFilter);
  if (gl_HasLODBias) glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, s.lodBias);
  glTexParameteri(s.target, GL_TEXTURE_WRAP_S,
                  static_cast<GLint>(d3d2glTexAddress(s.addressU, s.target)));
  glTexParameteri(s.target, GL_TEXTURE_WRAP_T,
                  static_cast<GLint>(d3d2glTexAddress(s.addressV, s.target)));

  // An operation with no case below is drawn as a plain modulate.
  GLenum colorFunc = GL_MODULATE;
  GLfloat colorScale = 1.0f;
  switch (s.colorOp) {
    case D3DTOP_SELECTARG1:
    case D3DTOP_SELECTARG2: colorFunc = GL_REPLACE; break;
    case D3DTOP_MODULATE2X: colorScale = 2.0f; break;
    case D3DTOP_ADD: colorFunc = GL_ADD_SIGNED; break;
    case D3DTOP_DOTPRODUCT3: colorFunc = GL_DOT3_RGBA; break;
    default: break;
  }
  // Turns an argument into a combiner source. For D3DTA_TFACTOR it also loads the factor into the
  // active unit, so it must run while this stage's unit is selected. An argument without a case
  // means the result so far, which at stage 0 is the vertex colour.
  auto source = [&](uint32_t arg) -> GLenum {
    switch (arg) {
      case D3DTA_DIFFUSE: return GL_PRIMARY_COLOR;
      case D3DTA_TEXTURE: return GL_TEXTURE;
      case D3DTA_TFACTOR:
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, mState.textureFactor);
        return GL_CONSTANT;
      default: return stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
    }
  };
  const GLenum c1 = source(s.colorArg1), c2 = source(s.colorArg2);
  // GL_REPLACE reads source 0 only, so for SELECTARG2 the second argument is put there.
  GLenum colorSrc0 = s.colorOp == D3DTOP_SELECTARG2 ? c2 : c1;
  GLenum colorSrc1 = c2;

  GLenum alphaFunc = GL_MODULATE;
  GLfloat alphaScale = 1.0f;
  const int32_t aop = static_cast<int32_t>(s.alphaOp);
  // 1 to 3 are disable and the two selects, and 5 is modulate times two; the rest modulate at
  // scale 1.
  if (aop >= 1 && aop <= 3)
    alphaFunc = GL_REPLACE;
  else if (aop == 5)
    alphaScale = 2.0f;
  const GLenum a1 = source(s.alphaArg1), a2 = source(s.alphaArg2);
  GLenum alphaSrc0 = s.alphaOp == D3DTOP_SELECTARG2 ? a2 : a1;
  GLenum alphaSrc1 = a2;

  // With its target off, the unit passes the incoming colour through unchanged.
  if (stage == 0 && !s.texture) glDisable(s.target);
  // Disabled alpha lets the incoming alpha through, whatever the arguments say.
  if (s.alphaOp == D3DTOP_DISABLE) {
    alphaFunc = GL_REPLACE;
    alphaSrc0 = stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
  }
  // Moves the texture to source 1; the product is the same in either order.
  if (colorFunc == GL_MODULATE && colorSrc0 == GL_TEXTURE) {
    colorSrc0 = c2;
    colorSrc1 = GL_TEXTURE;
  }
  if (alphaFunc == GL_MODULATE && alphaSrc0 == GL_TEXTURE) {
    alphaSrc0 = a2;
    alphaSrc1 = GL_TEXTURE;
  }
  // The texture alone for both colour and alpha needs no combiner. No scale is lost, since a scale
  // of 2 goes only with modulate.
  if (colorFunc == GL_REPLACE && alphaFunc == GL_REPLACE && colorSrc0 == GL_TEXTURE &&
      alphaSrc0 == GL_TEXTURE) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  } else {
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, colorScale);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, alphaScale);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(colorFunc));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, static_cast<GLint>(colorSrc0));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, static_cast<GLint>(colorSrc1));
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, static_cast<GLint>(alphaFunc));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, static_cast<GLint>(alphaSrc0));
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, static_cast<GLint>(alphaSrc1));
  }
  s.dirty = 0;
  glActiveTexture(GL_TEXTURE0);
  getGLErrors("UpdateGLWithTextureState");
}

// Binds at once, unlike the stage settings. The surface is kept as a bare pointer with no AddRef,
// so warnTextureDelete has to be called before it is freed. A null surface unbinds and turns off
// the stage's last target.
void dxTextureStages::SetTexture(int stage, IDirectDrawSurfaceImp7* surface) {
  MakeCurrent();
  getGLErrors("pre-SetTexture");
  if (stage < 0 || stage >= mStagesInUse) {
    gLog.warn("Set texture on too high stage! %d\n", stage);
    return;
  }
  Stage& s = mState.stages[stage];
  glActiveTexture(GL_TEXTURE0 + stage);
  const uint32_t noted = s.target;
  s.texture = surface;
  if (!surface) {
    glBindTexture(noted, 0);
    glDisable(noted);
  } else {
    BasicTexture& tex = *surface;
    // When the new texture has another target, the old one must go off: OpenGL applies one enabled
    // target per unit and chooses by its own precedence.
    if (noted != tex.mTarget) {
      glDisable(noted);
      glBindTexture(noted, 0);
    }
    tex.UseInContext(mContext.IsNull() ? OurContext::gCur : mContext);
    surface->PrepareForUse();
    glEnable(tex.mTarget);
    glBindTexture(tex.mTarget, tex.mName);
    s.target = tex.mTarget;
    // Binding a texture must not switch a disabled stage on.
    if (s.colorOp == D3DTOP_DISABLE) glDisable(s.target);
    glMatrixMode(GL_TEXTURE);
    tex.UpdateGLTextureMatrix();
    // The modelview matrix is selected again, so that later matrix calls don't change the texture
    // matrix.
    glMatrixMode(GL_MODELVIEW);
  }
  glActiveTexture(GL_TEXTURE0);
  getGLErrors("SetTexture");
  // The texture just bound has its own filter and wrap settings, which UpdateStage must bring into
  // line with the stage.
  s.dirty = 1;
}

// A stage out of range gives null. The pointer is handed out without an AddRef.
void dxTextureStages::GetTexture(int stage, IDirectDrawSurfaceImp7** out) const {
  if (!out) return;
  *out = (stage < 0 || stage >= mStagesInUse) ? nullptr : mState.stages[stage].texture;
}

// With all set, replays the whole copy whatever is dirty. SetTexture then leaves the stages dirty,
// so the next Update(false) sets the filters on the textures just bound.
void dxTextureStages::Update(bool all) {
  if (all) {
    for (int k = 0; k < mStagesInUse; ++k) {
      UpdateStage(k, true);
      SetTexture(k, mState.stages[k].texture);
    }
    for (int t = 0; t < kRenderStates; ++t)
      SetState(static_cast<_D3DRENDERSTATETYPE>(t), mState.renderStates[t]);
  } else {
    for (int k = 0; k < mStagesInUse; ++k)
      if (mState.stages[k].dirty) UpdateStage(k, false);
  }
}

// Slot 0 is the top: pushing C onto B, A gives C, B, A. A full stack drops the push with an error,
// so the matching Pop would take an older state.
void dxTextureStages::Push() {
  if (mDepth >= kStackDepth) {
    gLog.error("push() called when stack full");
    return;
  }
  for (int k = mDepth; k > 0; --k) mStack[k] = mStack[k - 1];
  mStack[0] = mState;
  ++mDepth;
}

void dxTextureStages::Pop() {
  if (mDepth == 0) {
    gLog.error("pop() called on empty stack");
    return;
  }
  for (int t = 0; t < kRenderStates; ++t)
    SetState(static_cast<_D3DRENDERSTATETYPE>(t), mStack[0].renderStates[t]);
  mState = mStack[0];
  // The top has been copied into mState by now, so its slot can be overwritten as the others move
  // up.
  for (int k = 0; k + 1 < mDepth; ++k) mStack[k] = mStack[k + 1];
  --mDepth;
  // Saved flags may say clean while OpenGL still holds the state being left, so every stage is
  // marked.
  for (Stage& s : mState.stages) s.dirty = 1;
  for (int k = 0; k < mStagesInUse; ++k) {
    UpdateStage(k, true);
    SetTexture(k, mState.stages[k].texture);
  }
  for (int t = 0; t < kRenderStates; ++t)
    SetState(static_cast<_D3DRENDERSTATETYPE>(t), mState.renderStates[t]);
}

// Mixes by source alpha: at alpha 0.25 the result is a quarter new colour and three quarters old.
// These are render states, so they take effect at once.
void dxTextureStages::SetBasicAlphaBlending() {
  SetState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
  SetState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
  SetState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
  SetState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// The blend factors stay as they were, so enabling blending later brings them back into use.
void dxTextureStages::SetNoBlending() {
  SetState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
  SetState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
}

// Stage 0 passes one argument straight through and stage 1 ends the chain. These are stage states,
// so OpenGL doesn't change until Update.
void dxTextureStages::SetOneStageFrom(uint32_t argument) {
  SetState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  SetState(0, D3DTSS_COLORARG1, argument);
  SetState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  SetState(0, D3DTSS_ALPHAARG1, argument);
  SetState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

void dxTextureStages::SetOneTextureOnly() { SetOneStageFrom(D3DTA_TEXTURE); }

void dxTextureStages::SetColorOnly() { SetOneStageFrom(D3DTA_DIFFUSE); }

// The live state goes through SetTexture so that OpenGL unbinds the texture too. For a saved state
// dropping the pointer is enough, and a later Pop then can't bind a freed surface.
void dxTextureStages::warnTextureDelete(IDirectDrawSurfaceImp7* surface, FullState& state,
                                        bool live) {
  for (int k = 0; k < kStages; ++k) {
    Stage& s = state.stages[k];
    if (s.texture != surface) continue;
    if (live) {
      SetTexture(k, nullptr);
    } else {
      s.texture = nullptr;
      s.dirty = 1;
    }
  }
}

void dxTextureStages::warnTextureDelete(IDirectDrawSurfaceImp7* surface) {
  // A null surface would match every empty stage.
  if (!surface) return;
  for (dxTextureStages* set : gAllObjs) {
    set->warnTextureDelete(surface, set->mState, true);
    // A stage out of use can hold nothing through SetTexture; clear it anyway.
    for (Stage& s : set->mState.stages)
      if (s.texture == surface) s.texture = nullptr;
    for (int d = 0; d < set->mDepth; ++d) set->warnTextureDelete(surface, set->mStack[d], false);
  }
}

}  // namespace Kestrel
