// Tests of render states, texture stages and transforms in OpenGL.
#include <gtest/gtest.h>

#include "DirectXCompat/core/dxTextureStages.h"
#include "DirectXCompat/core/dxTransforms.h"
#include "GLTestSupport.h"

using namespace Windows;
using namespace Kestrel;

namespace {

// Checks that Direct3D render states, texture stage states and transforms arrive in OpenGL with
// the expected values. The fixture gives each test a new stage set on the stage context; the tests
// call its setters and read GL back. Render states show up in GL right after SetState(), while
// combiner, filter and wrap settings wait behind a dirty flag until UpdateStage() or Update(). The
// transform tests build their own dxTransforms on the same context, where changes wait for
// PrepareRenderMatrix(). Texture queries answer for the active unit, so tests that look at another
// unit select it first and then go back to unit 0.
GLint Get(GLenum what) {
  GLint v = 0;
  glGetIntegerv(what, &v);
  return v;
}

// Reads the texture environment of the unit active at the call, so a test of stage 1 has to select
// that unit first. A query that GL rejects leaves v untouched, so the result is then 0 and not
// garbage.
GLint Env(GLenum what) {
  GLint v = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, what, &v);
  return v;
}

// gtest constructs a new fixture object for each test, so no record, stack level or dirty flag of
// the stage set carries over. FirstFullUpdateOfANewSet depends on this: it updates a set on which
// nothing was ever set.
class States : public gltest::GLFixture {
 protected:
  // The base fixture is set up first, then the stage set gets its context before a test body can
  // call SetState(). The plain gl calls in the tests must work on that same context, or the values
  // read back would say nothing about the set.
  void SetUp() override {
    GLFixture::SetUp();
    stages.SetContext(GetStageContext());
    UseStageContext();
  }
  // Tests also reach into its members (mState, mStack, mDepth, mHighestEnabled) to check
  // bookkeeping that GL cannot be asked about.
  dxTextureStages stages;
};

// SetState() has three results for render states: kDXFail for a number it refuses, 1 for a state
// that is stored without being applied, and 0 for one it handles.
TEST_F(States, RenderStatesReachGL) {
  // 152 is one past 151, the highest number that RenderStateResultsAndSwitches expects to be
  // stored.
  EXPECT_EQ(stages.SetState(static_cast<_D3DRENDERSTATETYPE>(152), 1), kDXFail);
  EXPECT_EQ(stages.SetState(static_cast<_D3DRENDERSTATETYPE>(3), 1), 1);
  EXPECT_EQ(stages.SetState(static_cast<_D3DRENDERSTATETYPE>(100), 7), 1);
  EXPECT_EQ(stages.mState.renderStates[100], 7u);
  EXPECT_EQ(stages.SetState(D3DRENDERSTATE_ZENABLE, 1), 0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  // LESS and ALWAYS are both expected as GL_LEQUAL. With GREATER between them, the last row cannot
  // pass on a leftover value: if ALWAYS were ignored, GL would still report GL_GREATER.
  struct {
    DWORD value;
    GLint func;
  } const zfuncs[] = {
      {D3DCMP_LESS, GL_LEQUAL}, {D3DCMP_GREATER, GL_GREATER}, {D3DCMP_ALWAYS, GL_LEQUAL}};
  for (const auto& z : zfuncs) {
    stages.SetState(D3DRENDERSTATE_ZFUNC, z.value);
    EXPECT_EQ(Get(GL_DEPTH_FUNC), z.func);
  }
  // GL takes both blend factors in one call, while Direct3D sets them one at a time. Both are read
  // after the second call, which shows that setting the destination kept the source.
  stages.SetState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
  stages.SetState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
  EXPECT_EQ(Get(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(Get(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
  stages.SetState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_DESTALPHA);  // kept
  EXPECT_EQ(Get(GL_BLEND_SRC), GL_SRC_ALPHA);
  stages.SetState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  // The reference comes in as 0 to 255 and GL keeps it as 0 to 1: 0x80 is 128, and 128 / 255 is
  // about 0.502. The function is read after this call, so a change of reference that lost
  // GL_GEQUAL would be noticed.
  stages.SetState(D3DRENDERSTATE_ALPHAREF, 0x80);
  EXPECT_EQ(Get(GL_ALPHA_TEST_FUNC), GL_GEQUAL);
  GLfloat ref = 0;
  glGetFloatv(GL_ALPHA_TEST_REF, &ref);
  EXPECT_NEAR(ref, 128.0f / 255.0f, 1e-6f);
  stages.SetState(D3DRENDERSTATE_ALPHAFUNC, 0);  // out of range keeps the function
  EXPECT_EQ(Get(GL_ALPHA_TEST_FUNC), GL_GEQUAL);
  stages.SetState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATER);
  stages.SetState(D3DRENDERSTATE_ALPHAREF, 0);
  // Cleared by hand, because a flag left at 1 by an earlier call would hide a texture factor that
  // marks nothing.
  for (auto& s : stages.mState.stages) s.dirty = 0;
  // The colour is packed as alpha, red, green, blue from the top byte down, but stored as red,
  // green, blue, alpha. 0x80FF0000 thus gives 255 / 255 = 1 at [0], 0 at [1] and 128 / 255 at [3].
  stages.SetState(D3DRENDERSTATE_TEXTUREFACTOR, 0x80FF0000);
  EXPECT_EQ(stages.mState.textureFactor[0], 1.0f);
  EXPECT_EQ(stages.mState.textureFactor[1], 0.0f);
  EXPECT_FLOAT_EQ(stages.mState.textureFactor[3], 128.0f / 255.0f);
  // There is one factor for the whole set, but in GL each texture unit has its own environment
  // colour. All stages are therefore marked, so that each passes the new colour on at its next
  // update.
  for (auto& s : stages.mState.stages) EXPECT_EQ(s.dirty, 1);
}

// The rows run in order on one stage set. For depth writes, alpha test and blending, the row that
// turns the switch on comes before the one that turns it off, so the second has a real change to
// make.
TEST_F(States, RenderStateResultsAndSwitches) {
  // query 0: only the result and the stored value are checked.
  const struct {
    // A plain DWORD and not the enum, so that numbers without an enum name can be listed too; the
    // cast happens at the call.
    DWORD type, value;
    int32_t result;
    GLenum query;
    GLint expected;
  } cases[] = {
      {D3DRENDERSTATE_ZWRITEENABLE, 1, 0, GL_DEPTH_WRITEMASK, GL_TRUE},
      {D3DRENDERSTATE_ZWRITEENABLE, 0x100, 0, GL_DEPTH_WRITEMASK, GL_FALSE},  // the low byte counts
      {D3DRENDERSTATE_ALPHATESTENABLE, 2, 0, GL_ALPHA_TEST, GL_TRUE},
      {D3DRENDERSTATE_ALPHATESTENABLE, 0, 0, GL_ALPHA_TEST, GL_FALSE},
      {D3DRENDERSTATE_ALPHABLENDENABLE, 1, 0, GL_BLEND, GL_TRUE},
      {D3DRENDERSTATE_ALPHABLENDENABLE, 0, 0, GL_BLEND, GL_FALSE},
      {D3DRENDERSTATE_ZENABLE, 0, 0, GL_DEPTH_TEST, GL_FALSE},
      {D3DRENDERSTATE_CULLMODE, 3, 0, 0, 0},
      {8, 2, 1, 0, 0},    // in the applied range without a GL counterpart
      {61, 5, 1, 0, 0},   // above the applied range
      {151, 9, 1, 0, 0},  // the last one stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.type << " = " << c.value);
    EXPECT_EQ(stages.SetState(static_cast<_D3DRENDERSTATETYPE>(c.type), c.value), c.result);
    // The record keeps the whole value even where GL uses just a part of it: the second row stores
    // 0x100 while its low byte, 0, turns depth writes off.
    EXPECT_EQ(stages.mState.renderStates[c.type], c.value);
    // The depth mask is a value and not a capability, so glIsEnabled() would reject it with an
    // error; it has to be read with glGetIntegerv().
    if (c.query == GL_DEPTH_WRITEMASK) {
      EXPECT_EQ(Get(GL_DEPTH_WRITEMASK), c.expected);
    } else if (c.query != 0) {
      EXPECT_EQ(glIsEnabled(c.query), c.expected);
    }
  }
}

TEST_F(States, FirstFullUpdateOfANewSet) {
  // GL is given the opposite of what is expected below. An update that skipped these states
  // because nothing had been set would leave them on and fail.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // No SetState() came before, so the values checked next are the set's own starting ones. GL
  // itself starts with GL_LESS for depth and GL_ALWAYS for alpha, so GL_LEQUAL and GL_GREATER do
  // not come from an untouched context.
  stages.Update(true);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_EQ(Get(GL_DEPTH_WRITEMASK), GL_FALSE);
  EXPECT_EQ(Get(GL_DEPTH_FUNC), GL_LEQUAL);
  EXPECT_EQ(Get(GL_BLEND_SRC), GL_ONE);
  EXPECT_EQ(Get(GL_BLEND_DST), GL_ZERO);
  EXPECT_EQ(Get(GL_ALPHA_TEST_FUNC), GL_GREATER);
}

TEST_F(States, StageStatesAndRanges) {
  // Stage 2 may be told to stay off but not to work: DISABLE succeeds and MODULATE is refused. The
  // other tests enable stages 0 and 1 alone.
  EXPECT_EQ(stages.SetState(2, D3DTSS_COLOROP, D3DTOP_DISABLE), 0);
  EXPECT_EQ(stages.SetState(2, D3DTSS_COLOROP, D3DTOP_MODULATE), kDXFail);
  EXPECT_EQ(stages.SetState(0, static_cast<_D3DTEXTURESTAGESTATETYPE>(24), 5), 0);
  EXPECT_EQ(stages.SetState(0, D3DTSS_TEXCOORDINDEX, 1), 0);
  // Cleared by hand so that the 1 read back can come only from the filter change.
  stages.mState.stages[0].dirty = 0;
  EXPECT_EQ(stages.SetState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR), 0);
  EXPECT_EQ(stages.mState.stages[0].dirty, 1);
  const float bias = -0.5f;
  DWORD bits;
  // A float state travels as its bit pattern in a DWORD. memcpy keeps the bits, 0xBF000000 for
  // -0.5f, whereas converting the number would cut it to 0.
  std::memcpy(&bits, &bias, 4);
  stages.SetState(0, D3DTSS_MIPMAPLODBIAS, bits);
  EXPECT_EQ(stages.mState.stages[0].lodBias, -0.5f);
  // A non-null value that is not dereferenced here. The check passes only if GetTexture() writes
  // null for a stage without a texture, not if it leaves the pointer alone.
  IDirectDrawSurfaceImp7* out = reinterpret_cast<IDirectDrawSurfaceImp7*>(&bits);
  stages.GetTexture(5, &out);
  EXPECT_EQ(out, nullptr);
}

// Stages work as a chain: with stage 0 off, an update of stage 1 returns without doing its work.
// The flag stays at 1, so the pending change is kept for a later update.
TEST_F(States, DisabledLowerStageHoldsBackHigherOnes) {
  stages.SetState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
  stages.mState.stages[1].dirty = 1;
  stages.UpdateStage(1, false);
  EXPECT_EQ(stages.mState.stages[1].dirty, 1);
  stages.UpdateStage(5, false);  // silent: the disabled stage is found first
  // Updating the disabled stage itself does count as done: its flag is cleared, and
  // mHighestEnabled becomes -1, the value for no stage enabled.
  stages.UpdateStage(0, false);
  EXPECT_EQ(stages.mState.stages[0].dirty, 0);
  EXPECT_EQ(stages.mHighestEnabled, -1);
}

// One row of the combiner table: the six Direct3D settings to make on a stage, then what GL should
// report for that unit after the update.
struct CombinerCase {
  const char* name;
  int stage;
  DWORD colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
  // The mode decides how much else is checked. Outside GL_COMBINE the remaining fields are not
  // compared, which is why the GL_REPLACE row fills them with zeros.
  GLint mode, combineRGB, source0RGB, source1RGB, rgbScale;
  GLint combineAlpha, source0Alpha, source1Alpha, alphaScale;
};

// Each row sets a complete colour and alpha program, updates the stage once and reads the unit
// back. D3DTA_CURRENT and a disabled alpha operation depend on the stage: they read
// GL_PRIMARY_COLOR on stage 0, where nothing comes before, and GL_PREVIOUS on stage 1.
TEST_F(States, StageProgramsMapToCombinerSources) {
  // The added 0x10 makes the argument differ from plain D3DTA_TEXTURE. The row using it expects
  // GL_PRIMARY_COLOR as colour source, not a texture.
  constexpr DWORD kComplementedTexture = D3DTA_TEXTURE | 0x10;
  // Source order does not simply follow argument order. In the modulate rows a texture given first
  // comes back as source 1, which a product allows, while the dot product row keeps texture,
  // diffuse. GL_REPLACE reads source 0 alone, so for SELECTARG2 the second argument has to appear
  // there.
  const CombinerCase cases[] = {
      {"modulate texture by diffuse", 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
       D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, GL_COMBINE, GL_MODULATE, GL_PRIMARY_COLOR,
       GL_TEXTURE, 1, GL_MODULATE, GL_PRIMARY_COLOR, GL_TEXTURE, 1},
      {"select texture", 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       D3DTA_TEXTURE, D3DTA_DIFFUSE, GL_REPLACE, 0, 0, 0, 0, 0, 0, 0, 0},
      {"select the second", 0, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       D3DTA_DIFFUSE, D3DTA_DIFFUSE, GL_COMBINE, GL_REPLACE, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 1,
       GL_REPLACE, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 1},
      {"modulate twice", 0, D3DTOP_MODULATE2X, D3DTA_DIFFUSE, D3DTA_TFACTOR, D3DTOP_MODULATE,
       D3DTA_DIFFUSE, D3DTA_DIFFUSE, GL_COMBINE, GL_MODULATE, GL_PRIMARY_COLOR, GL_CONSTANT, 2,
       GL_MODULATE, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 1},
      {"modulate four times is plain modulate", 0, D3DTOP_MODULATE4X, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       D3DTOP_MODULATE2X, D3DTA_DIFFUSE, D3DTA_DIFFUSE, GL_COMBINE, GL_MODULATE, GL_PRIMARY_COLOR,
       GL_CONSTANT, 1, GL_MODULATE, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 2},
      {"add is signed", 0, D3DTOP_ADD, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTOP_DISABLE, D3DTA_DIFFUSE,
       D3DTA_DIFFUSE, GL_COMBINE, GL_ADD_SIGNED, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 1, GL_REPLACE,
       GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 1},
      {"dot product", 0, D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       D3DTA_DIFFUSE, D3DTA_DIFFUSE, GL_COMBINE, GL_DOT3_RGBA, GL_TEXTURE, GL_PRIMARY_COLOR, 1,
       GL_REPLACE, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 1},
      {"modifier bits fall back to the diffuse colour", 0, D3DTOP_SELECTARG1, kComplementedTexture,
       D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, GL_COMBINE, GL_REPLACE,
       GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, 1, GL_REPLACE, GL_TEXTURE, GL_PRIMARY_COLOR, 1},
      {"a later stage builds on the previous", 1, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE,
       D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, GL_COMBINE, GL_MODULATE, GL_PREVIOUS,
       GL_TEXTURE, 1, GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, 1},
      {"a later stage passes alpha through", 1, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE,
       D3DTOP_DISABLE, D3DTA_DIFFUSE, D3DTA_DIFFUSE, GL_COMBINE, GL_REPLACE, GL_PRIMARY_COLOR,
       GL_PRIMARY_COLOR, 1, GL_REPLACE, GL_PREVIOUS, GL_PRIMARY_COLOR, 1},
  };
  // Set once for all rows; those with D3DTA_TFACTOR as second colour argument find it again as the
  // unit's environment colour.
  stages.SetState(D3DRENDERSTATE_TEXTUREFACTOR, 0x80FF0000);
  for (const CombinerCase& c : cases) {
    SCOPED_TRACE(c.name);
    glActiveTexture(GL_TEXTURE0 + c.stage);
    // No row expects GL_MODULATE as mode or GL_INTERPOLATE as combiner, so values left by an
    // earlier row or by this seeding cannot pass for the result of the update.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    glActiveTexture(GL_TEXTURE0);
    const DWORD stage = static_cast<DWORD>(c.stage);
    stages.SetState(stage, D3DTSS_COLOROP, c.colorOp);
    stages.SetState(stage, D3DTSS_COLORARG1, c.colorArg1);
    stages.SetState(stage, D3DTSS_COLORARG2, c.colorArg2);
    stages.SetState(stage, D3DTSS_ALPHAOP, c.alphaOp);
    stages.SetState(stage, D3DTSS_ALPHAARG1, c.alphaArg1);
    stages.SetState(stage, D3DTSS_ALPHAARG2, c.alphaArg2);
    // The settings above are stored and reach GL in this one call. The stage 1 rows come last,
    // when stage 0 still has a working colour operation from the rows before; a disabled stage 0
    // would hold their update back.
    stages.UpdateStage(c.stage, false);
    EXPECT_EQ(stages.mState.stages[c.stage].dirty, 0);
    EXPECT_EQ(Get(GL_ACTIVE_TEXTURE), GL_TEXTURE0);  // the update leaves unit 0 selected
    glActiveTexture(GL_TEXTURE0 + c.stage);
    EXPECT_EQ(Env(GL_TEXTURE_ENV_MODE), c.mode);
    if (c.mode != GL_COMBINE) {
      EXPECT_EQ(Env(GL_COMBINE_RGB), GL_INTERPOLATE);  // untouched
    } else {
      EXPECT_EQ(Env(GL_COMBINE_RGB), c.combineRGB);
      EXPECT_EQ(Env(GL_SOURCE0_RGB), c.source0RGB);
      EXPECT_EQ(Env(GL_SOURCE1_RGB), c.source1RGB);
      EXPECT_EQ(Env(GL_COMBINE_ALPHA), c.combineAlpha);
      EXPECT_EQ(Env(GL_SOURCE0_ALPHA), c.source0Alpha);
      EXPECT_EQ(Env(GL_SOURCE1_ALPHA), c.source1Alpha);
      // Doubling is expressed as plain GL_MODULATE with a scale of 2, and colour and alpha scale
      // apart from each other: the four-times row expects 1 for colour next to 2 for its
      // MODULATE2X alpha.
      GLfloat scale = 0;
      glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &scale);
      EXPECT_EQ(scale, static_cast<float>(c.rgbScale));
      glGetTexEnvfv(GL_TEXTURE_ENV, GL_ALPHA_SCALE, &scale);
      EXPECT_EQ(scale, static_cast<float>(c.alphaScale));
      // GL_CONSTANT reads the unit's environment colour, so it has to hold the factor 0x80FF0000:
      // red 1.0 and alpha 128 / 255.
      if (c.colorArg2 == D3DTA_TFACTOR) {
        GLfloat color[4];
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color);
        EXPECT_EQ(color[0], 1.0f);
        EXPECT_NEAR(color[3], 128.0f / 255.0f, 1e-6f);
      }
    }
    glActiveTexture(GL_TEXTURE0);
  }
}

TEST_F(States, WrapAndFilterModes) {
  // On a 2D texture just CLAMP has its own result, and MIRROR and BORDER fall back to repeating. A
  // rectangle texture gets GL_CLAMP even for WRAP, since GL does not allow repeating on that
  // target.
  const struct {
    DWORD mode;
    uint32_t target;
    uint32_t wrap;
  } wraps[] = {{D3DTADDRESS_WRAP, kGL_TEXTURE_2D, GL_REPEAT},
               {D3DTADDRESS_MIRROR, kGL_TEXTURE_2D, GL_REPEAT},
               {D3DTADDRESS_CLAMP, kGL_TEXTURE_2D, GL_CLAMP_TO_EDGE},
               {D3DTADDRESS_BORDER, kGL_TEXTURE_2D, GL_REPEAT},
               {D3DTADDRESS_CLAMP, kGL_TEXTURE_RECTANGLE, GL_CLAMP},
               {D3DTADDRESS_WRAP, kGL_TEXTURE_RECTANGLE, GL_CLAMP}};
  for (const auto& w : wraps)
    EXPECT_EQ(dxTextureStages::d3d2glTexAddress(w.mode, w.target), w.wrap);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  // Stage 0 has no surface here, so the update writes its filters to the object bound by hand.
  // They are read back from it and go away with it.
  glBindTexture(GL_TEXTURE_2D, tex);
  // GL folds the minification filter and the mip filter into one value. Without mipmaps it is the
  // plain filter; with POINT or LINEAR for both it becomes the matching mipmap form. The unnamed
  // mip value 9 expects GL_LINEAR_MIPMAP_LINEAR even though its minification filter is POINT.
  const struct {
    DWORD mag, min, mip;
    GLint glMag, glMin;
  } filters[] = {{D3DTFG_POINT, D3DTFN_POINT, D3DTFP_NONE, GL_NEAREST, GL_NEAREST},
                 {D3DTFG_LINEAR, D3DTFN_LINEAR, D3DTFP_NONE, GL_LINEAR, GL_LINEAR},
                 {D3DTFG_LINEAR, D3DTFN_POINT, D3DTFP_POINT, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST},
                 {D3DTFG_POINT, D3DTFN_LINEAR, D3DTFP_LINEAR, GL_NEAREST, GL_LINEAR_MIPMAP_LINEAR},
                 {D3DTFG_POINT, D3DTFN_POINT, 9, GL_NEAREST, GL_LINEAR_MIPMAP_LINEAR}};
  for (const auto& f : filters) {
    stages.SetState(0, D3DTSS_MAGFILTER, f.mag);
    stages.SetState(0, D3DTSS_MINFILTER, f.min);
    stages.SetState(0, D3DTSS_MIPFILTER, f.mip);
    stages.UpdateStage(0, false);
    GLint mag = 0, min = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    EXPECT_EQ(mag, f.glMag);
    EXPECT_EQ(min, f.glMin);
  }
  glDeleteTextures(1, &tex);
}

TEST_F(States, StackHoldsFourStates) {
  // The values 1 to 5 all switch the depth test on, but the stored number tells the levels apart.
  // 5 becomes the live value without being saved, so the pops below start at 4.
  for (DWORD v = 1; v <= 5; ++v) {
    stages.SetState(D3DRENDERSTATE_ZENABLE, v);
    stages.Push();  // the fifth is refused
  }
  EXPECT_EQ(stages.mDepth, 4);
  // Turns the depth test off in GL, so the first pop has to switch it on again and not merely
  // restore the record.
  stages.SetState(D3DRENDERSTATE_ZENABLE, 0);
  // Last in, first out: 4, 3, 2, 1. The counter is unsigned, and the loop ends when it reaches 0,
  // before it could wrap.
  for (DWORD expected = 4; expected >= 1; --expected) {
    stages.Pop();
    EXPECT_EQ(stages.mState.renderStates[D3DRENDERSTATE_ZENABLE], expected);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  }
  stages.SetState(D3DRENDERSTATE_ZENABLE, 0);
  stages.Pop();  // empty: nothing changes
  EXPECT_EQ(stages.mState.renderStates[D3DRENDERSTATE_ZENABLE], 0u);
  // A refused pop must leave the count at 0 and not take it to -1.
  EXPECT_EQ(stages.mDepth, 0);
}

// After Push() the surface pointer sits in two places, the live record and the saved one.
// Destroying the surface has to clear both; otherwise the later Pop() would bind an object that no
// longer exists.
TEST_F(States, DestroyedSurfaceLeavesNoReference) {
  Windows::DDSURFACEDESC2 d = gltest::Desc(DDSD_WIDTH | DDSD_HEIGHT, 0, 4, 4);
  auto* s = new IDirectDrawStandardSurfaceImp7();
  s->Init(nullptr, &d);
  Windows::DDSURFACEDESC2 locked = gltest::Desc(0, 0, 0, 0);
  // The lock makes the pixels exist, and SetTexture() below has to have something to upload.
  ASSERT_EQ(s->Lock(nullptr, &locked, 0, nullptr), 0);
  s->Unlock(nullptr);
  stages.SetTexture(0, s);
  EXPECT_NE(s->mName, 0u);  // uploaded on first use
  stages.Push();
  IDirectDrawSurfaceImp7* bound = nullptr;
  stages.GetTexture(0, &bound);
  EXPECT_EQ(bound, s);
  // Drops the one reference held here and destroys the surface while it is bound and saved. The
  // stage records do not keep a surface alive.
  s->Release();
  stages.GetTexture(0, &bound);
  EXPECT_EQ(bound, nullptr);
  EXPECT_EQ(stages.mStack[0].stages[0].texture, nullptr);
  stages.Pop();
  stages.GetTexture(0, &bound);
  EXPECT_EQ(bound, nullptr);
  EXPECT_EQ(Get(GL_TEXTURE_BINDING_2D), 0);
}

// A system-memory surface whose pixels exist, of the given size.
IDirectDrawStandardSurfaceImp7* NewTexture(DWORD w, DWORD h) {
  Windows::DDSURFACEDESC2 d = gltest::Desc(DDSD_WIDTH | DDSD_HEIGHT, 0, w, h);
  auto* s = new IDirectDrawStandardSurfaceImp7();
  s->Init(nullptr, &d);
  Windows::DDSURFACEDESC2 locked = gltest::Desc(0, 0, 0, 0);
  // EXPECT and not ASSERT, because ASSERT macros need a function that returns void.
  EXPECT_EQ(s->Lock(nullptr, &locked, 0, nullptr), 0);
  s->Unlock(nullptr);
  // The caller owns the single reference and has to Release() it.
  return s;
}

// Texture targets are enabled per unit and glIsEnabled() answers for the active one. The helper
// ends on unit 0 whatever was active before, which suits tests that work from unit 0.
bool EnabledOn(int unit, GLenum target) {
  glActiveTexture(GL_TEXTURE0 + unit);
  const bool on = glIsEnabled(target);
  glActiveTexture(GL_TEXTURE0);
  return on;
}

// Takes the binding query, such as GL_TEXTURE_BINDING_2D, and not the target. A result of 0 means
// that no texture is bound there.
GLint BindingOn(int unit, GLenum binding) {
  glActiveTexture(GL_TEXTURE0 + unit);
  const GLint name = Get(binding);
  glActiveTexture(GL_TEXTURE0);
  return name;
}

// Binding a texture enables its target on the stage's unit (not while the stage is off), a
// texture of another target turns the old one off, and none unbinds.
TEST_F(States, TexturesBindOnTheirStagesUnit) {
  auto* square = NewTexture(4, 4);
  // The colour operation goes first, because binding enables the target just for a stage that is
  // on.
  stages.SetState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  stages.SetTexture(1, square);
  EXPECT_EQ(Get(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  EXPECT_EQ(stages.mState.stages[1].target, static_cast<uint32_t>(GL_TEXTURE_2D));
  EXPECT_TRUE(EnabledOn(1, GL_TEXTURE_2D));
  EXPECT_EQ(BindingOn(1, GL_TEXTURE_BINDING_2D), static_cast<GLint>(square->mName));
  // Binding and enabling have already happened in SetTexture(); the flag says that the rest of the
  // stage still waits for UpdateStage().
  EXPECT_EQ(stages.mState.stages[1].dirty, 1);

  stages.SetState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  stages.SetTexture(1, square);  // bound, but the stage is off
  EXPECT_FALSE(EnabledOn(1, GL_TEXTURE_2D));
  EXPECT_EQ(BindingOn(1, GL_TEXTURE_BINDING_2D), static_cast<GLint>(square->mName));

  auto* odd = NewTexture(5, 3);
  // The surface picks its own target, so the change from one target to another can be checked just
  // when this size came out as a rectangle.
  if (odd->mTarget == kGL_TEXTURE_RECTANGLE) {
    stages.SetState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // Binds the square again with the stage on, so that there is an enabled 2D binding for the
    // rectangle to replace.
    stages.SetTexture(1, square);
    stages.SetTexture(1, odd);
    EXPECT_FALSE(EnabledOn(1, GL_TEXTURE_2D));
    EXPECT_EQ(BindingOn(1, GL_TEXTURE_BINDING_2D), 0);
    EXPECT_TRUE(EnabledOn(1, kGL_TEXTURE_RECTANGLE));
    EXPECT_EQ(stages.mState.stages[1].target, kGL_TEXTURE_RECTANGLE);
    stages.UpdateStage(1, false);
    glActiveTexture(GL_TEXTURE1);
    GLint wrap = 0;
    glGetTexParameteriv(kGL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_S, &wrap);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(wrap, GL_CLAMP);  // a rectangle texture always clamps
  }
  stages.SetTexture(1, nullptr);
  // The record still names a target after the texture is gone. Which one depends on whether the
  // block above ran, so the binding to query is chosen from it.
  const bool rect = stages.mState.stages[1].target == kGL_TEXTURE_RECTANGLE;
  EXPECT_EQ(BindingOn(1, rect ? GL_TEXTURE_BINDING_RECTANGLE_ARB : GL_TEXTURE_BINDING_2D), 0);
  EXPECT_FALSE(EnabledOn(1, stages.mState.stages[1].target));
  // Starts out non-null, so the null has to be written by GetTexture().
  IDirectDrawSurfaceImp7* bound = square;
  stages.GetTexture(1, &bound);
  EXPECT_EQ(bound, nullptr);
  odd->Release();
  square->Release();
}

// Stage 0 without a texture is configured but does not texture; turning a stage off turns off
// every stage above it up to the highest one enabled.
TEST_F(States, DisablingAStageTurnsOffTheOnesAbove) {
  auto* square = NewTexture(4, 4);
  stages.SetState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  stages.UpdateStage(0, false);
  EXPECT_FALSE(EnabledOn(0, GL_TEXTURE_2D));  // no texture at stage 0
  // A stage counts as enabled by its colour operation, not by having a texture.
  EXPECT_EQ(stages.mHighestEnabled, 0);
  stages.SetTexture(0, square);
  stages.UpdateStage(0, false);
  EXPECT_TRUE(EnabledOn(0, GL_TEXTURE_2D));
  stages.SetState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  stages.UpdateStage(1, false);
  EXPECT_TRUE(EnabledOn(1, GL_TEXTURE_2D));  // a later stage textures without a surface too
  EXPECT_EQ(stages.mHighestEnabled, 1);

  stages.SetState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
  // Only stage 0 is updated, yet unit 1 has to go off too. An update of stage 1 would be held back
  // by the disabled stage 0, so its unit would otherwise keep texturing.
  stages.UpdateStage(0, false);
  EXPECT_FALSE(EnabledOn(0, GL_TEXTURE_2D));
  EXPECT_FALSE(EnabledOn(1, GL_TEXTURE_2D));
  EXPECT_EQ(stages.mHighestEnabled, -1);
  EXPECT_EQ(Get(GL_ACTIVE_TEXTURE), GL_TEXTURE0);

  // A stage above the highest enabled one: only the count moves.
  stages.SetState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  stages.UpdateStage(0, false);
  stages.SetState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  // Set by hand so that stage 1 lies above the highest enabled stage when it is turned off.
  // Disabling stage n leaves n - 1 as the highest, here 1 - 1 = 0, and unit 0 must stay on.
  stages.mHighestEnabled = 0;
  stages.UpdateStage(1, false);
  EXPECT_EQ(stages.mHighestEnabled, 0);
  EXPECT_TRUE(EnabledOn(0, GL_TEXTURE_2D));
  square->Release();
}

// A pop brings back the saved stage records and binds their textures again.
TEST_F(States, PopRebindsTheSavedTextures) {
  auto* first = NewTexture(4, 4);
  auto* second = NewTexture(8, 8);
  stages.SetState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  stages.SetState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  stages.SetTexture(0, first);
  // Loads the first setup into GL before it is saved, so the record and GL agree at the push.
  stages.Update(false);
  stages.Push();
  // Whatever this changes in the stage records, the pop has to undo; the colour operation is
  // checked for that below.
  stages.SetOneTextureOnly();
  stages.SetState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  stages.SetTexture(0, second);
  stages.Update(false);
  EXPECT_EQ(BindingOn(0, GL_TEXTURE_BINDING_2D), static_cast<GLint>(second->mName));
  // No Update() follows, so the pop by itself has to bring back the binding, the wrap mode and the
  // combiner.
  stages.Pop();
  EXPECT_EQ(stages.mDepth, 0);
  EXPECT_EQ(BindingOn(0, GL_TEXTURE_BINDING_2D), static_cast<GLint>(first->mName));
  EXPECT_EQ(stages.mState.stages[0].colorOp, static_cast<uint32_t>(D3DTOP_MODULATE));
  GLint wrap = 0;
  // GL keeps the wrap mode in the texture object and answers for the one bound, so the clamp read
  // here is that of the first texture.
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
  EXPECT_EQ(Env(GL_COMBINE_RGB), GL_MODULATE);
  first->Release();
  second->Release();
}

// A device stand-in is not needed: the transform set works on the stage context directly.
TEST_F(States, TransformsLoadWhatChanged) {
  dxTransforms t;
  t.mContext = GetStageContext();
  D3DXMATRIX m, got;
  D3DXMatrixTranslation(&m, 1, 2, 3);
  // Texture matrices cannot be set and the second world matrix cannot be fetched; the calls that
  // succeed in these tests use world, view and projection.
  EXPECT_EQ(t.SetTransform(D3DTRANSFORMSTATE_TEXTURE0, &m), kDXFail);
  EXPECT_EQ(t.GetTransform(D3DTRANSFORMSTATE_WORLD1, &got), kDXFail);
  t.PrepareRenderMatrix(false);  // first draw: identity everywhere
  GLfloat gl[16];
  glGetFloatv(GL_PROJECTION_MATRIX, gl);
  EXPECT_EQ(gl[0], 1.0f);
  D3DXMATRIX proj;
  D3DXMatrixScaling(&proj, 2, 2, 2);
  glMatrixMode(GL_PROJECTION);
  // Leaves GL_PROJECTION as the current matrix mode. The view load below therefore has to select
  // GL_MODELVIEW itself, or the translation would end up in the projection.
  glLoadIdentity();
  ASSERT_EQ(t.SetTransform(D3DTRANSFORMSTATE_VIEW, &m), 0);
  t.PrepareRenderMatrix(false);
  glGetFloatv(GL_PROJECTION_MATRIX, gl);
  EXPECT_EQ(gl[0], 1.0f);  // the projection did not change, so it was not loaded
  glGetFloatv(GL_MODELVIEW_MATRIX, gl);
  // Direct3D stores matrices by rows with the translation in the last row, GL by columns with it
  // in the last column. Both put it at elements 12 to 14, so (1, 2, 3) needs no transposing.
  EXPECT_EQ(gl[12], 1.0f);
  EXPECT_EQ(gl[14], 3.0f);
  ASSERT_EQ(t.SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj), 0);
  ASSERT_EQ(t.GetTransform(D3DTRANSFORMSTATE_PROJECTION, &got), 0);
  // The getter returns the matrix exactly as set, before it has been loaded into GL.
  EXPECT_EQ(std::memcmp(&got, &proj, sizeof got), 0);
  // The new projection has not been loaded yet at this point. The pop must bring back both the
  // matrix and the need to load it, since the unforced prepare afterwards has to put 2.0 into GL.
  t.Push();
  t.SetUnitVolume();
  t.Pop();
  t.PrepareRenderMatrix(false);
  glGetFloatv(GL_PROJECTION_MATRIX, gl);
  EXPECT_EQ(gl[0], 2.0f);
  D3DXMATRIX world;
  D3DXMatrixScaling(&world, 3, 3, 3);
  // Scaling by 3 first and moving by (1, 2, 3) afterwards leaves 1 at element 12; the opposite
  // order would give 3 there.
  t.SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
  t.PrepareRenderMatrix(false);
  glGetFloatv(GL_MODELVIEW_MATRIX, gl);
  EXPECT_EQ(gl[0], 3.0f);
  EXPECT_EQ(gl[12], 1.0f);  // world times view: the translation is not scaled
  // Takes effect in GL at once, without a prepare. DoneWorldOnly() is its counterpart and puts
  // world times view back in the same way.
  t.StartWorldOnly();
  glGetFloatv(GL_MODELVIEW_MATRIX, gl);
  EXPECT_EQ(gl[0], 3.0f);
  EXPECT_EQ(gl[12], 0.0f);  // the world alone
  t.DoneWorldOnly();
  glGetFloatv(GL_MODELVIEW_MATRIX, gl);
  EXPECT_EQ(gl[12], 1.0f);
}

}  // namespace

namespace {

// A forced load writes both GL matrices again though nothing changed since the last one.
TEST_F(States, ForcedPrepareReloadsBothMatrices) {
  dxTransforms t;
  t.mContext = GetStageContext();
  D3DXMATRIX proj, view;
  D3DXMatrixScaling(&proj, 2, 2, 2);
  D3DXMatrixTranslation(&view, 4, 5, 6);
  t.SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj);
  t.SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
  t.PrepareRenderMatrix(false);
  // Loading clears the change flags and records in applied what GL was given; later calls use this
  // to skip matrices that have not changed.
  EXPECT_EQ(t.mProjection.changed, 0);
  EXPECT_EQ(t.mView.changed, 0);
  EXPECT_EQ(std::memcmp(&t.mProjection.applied, &proj, sizeof proj), 0);
  // Changes GL behind the transform set's back, which makes the two calls below distinguishable:
  // skipping leaves 1.0 in the projection, reloading writes 2.0 again.
  for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glLoadIdentity();
  }
  t.PrepareRenderMatrix(false);  // nothing changed: GL keeps what it has
  GLfloat gl[16];
  glGetFloatv(GL_PROJECTION_MATRIX, gl);
  EXPECT_EQ(gl[0], 1.0f);
  EXPECT_EQ(Get(GL_MATRIX_MODE), GL_MODELVIEW);
  t.PrepareRenderMatrix(true);
  glGetFloatv(GL_PROJECTION_MATRIX, gl);
  EXPECT_EQ(gl[0], 2.0f);
  glGetFloatv(GL_MODELVIEW_MATRIX, gl);
  // The world matrix was not set and is still the identity, so the modelview equals the view, and
  // element 13 is its y translation of 5.
  EXPECT_EQ(gl[13], 5.0f);
  EXPECT_EQ(Get(GL_MATRIX_MODE), GL_MODELVIEW);
}

}  // namespace
