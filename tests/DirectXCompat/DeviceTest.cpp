// Tests of the Direct3D device: states, draws and what reaches the stage.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"
#include "GLTestSupport.h"
#include "RenderStuff/CachedRendering.h"
#include "RenderStuff/CardSettings.h"

using namespace Windows;
using namespace Kestrel;
using gltest::Desc;

namespace {

// 20 bytes, the size VertexSizes expects for 0x44. With rhw in the vertex the coordinates are
// already pixels, so the matrices have no say.
struct TLVertex {  // 0x44: pre-transformed, diffuse
  float x, y, z, rhw;
  uint32_t diffuse;
};

// 16 bytes, without rhw: these positions go through the device's transforms before they reach the
// stage.
struct ColorVertex {  // 0x42
  float x, y, z;
  uint32_t diffuse;
};

// The base fixture supplies the stage's own device and the DirectDraw object dd. The helpers below
// make extra objects, and whoever calls them must release what they return.
class Device : public gltest::StageDeviceFixture {
 protected:
  void SetUp() override {
    StageDeviceFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the next line could use a device that was never made.
    if (HasFatalFailure()) return;
    // A draw of no vertices draws nothing but still brings GL in line with the device's states. It
    // comes before the clear, so that each test starts from a black stage with known states.
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 0x44, nullptr, 0, 0);  // every state into GL
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // A device drawing into a video-memory surface of its own, made with it.
  IDirect3DDevice7* OwnTargetDevice(IDirectDrawSurface7** back) {
    // The caller owns both the device and *back, and the tests release the device first. The new
    // target's own context is left current, so a test must call UseStageContext before it draws or
    // reads on the stage again.
    DDSURFACEDESC2 d =
        Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY, 32, 16);
    *back = nullptr;
    EXPECT_EQ(dd->CreateSurface(&d, back, nullptr), 0);
    IDirect3DImp7 d3d;
    IDirect3DDevice7* made = nullptr;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. A
    // failed creation shows up as a null result, which callers check before use.
    EXPECT_EQ(d3d.CreateDevice(IID_IDirect3DHALDevice, *back, &made), 0);
    return made;
  }

  // A 16 x 16 texture surface in system memory whose pixels exist.
  IDirectDrawSurface7* Texture() {
    // The descriptor asks for no caps, just a size. The Lock and Unlock pair below is what brings
    // the pixels into being before the surface serves as a texture.
    DDSURFACEDESC2 d = Desc(DDSD_WIDTH | DDSD_HEIGHT, 0, 16, 16);
    IDirectDrawSurface7* texture = nullptr;
    EXPECT_EQ(dd->CreateSurface(&d, &texture, nullptr), 0);
    DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
    EXPECT_EQ(texture->Lock(nullptr, &locked, 0, nullptr), 0);
    texture->Unlock(nullptr);
    return texture;
  }

  // A vertex buffer for count vertices of the given format. The caller names no stride: the
  // creation derives it from the format, so Buffer(0x152, 10) holds 10 x 36 = 360 bytes.
  IDirect3DVertexBuffer7* Buffer(DWORD fvf, DWORD count) {
    IDirect3DImp7 d3d;
    _D3DVERTEXBUFFERDESC desc = {sizeof(_D3DVERTEXBUFFERDESC), 0, fvf, count};
    IDirect3DVertexBuffer7* vb = nullptr;
    EXPECT_EQ(d3d.CreateVertexBuffer(&desc, &vb, 0), 0);
    return vb;
  }
};

TEST_F(Device, PreTransformedVerticesUsePixelCoordinates) {
  // A strip of four vertices makes two triangles that fill 640 x 480 exactly. The far edges are
  // 640 and 480, one past the last pixel, so that column 639 and row 479 are covered too.
  TLVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFF0000},
                      {640, 0, 0.5f, 1, 0xFFFF0000},
                      {0, 480, 0.5f, 1, 0xFFFF0000},
                      {640, 480, 0.5f, 1, 0xFFFF0000}};
  // Colour and alpha are both taken straight from the vertex, so no texture can tint the values
  // read back.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0x44, quad, 4, 0), 0);
  // Opposite corners are read: an offset, a wrong scale or a half-covered quad would leave at
  // least one of them black.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(0, 0), 255, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(639, 479), 255, 0, 0));
  // A line from (0, 0) to (639, 0) lies on the top row whatever z and rhw say.
  glClear(GL_COLOR_BUFFER_BIT);
  // y = 0.5 is the centre of the top pixel row. The z values 7 and -3 lie far outside the depth
  // range 0 to 1, so a line clipped by depth would vanish here.
  TLVertex line[2] = {{0, 0.5f, 7, 0.1f, 0xFF00FF00}, {639, 0.5f, -3, 9, 0xFF00FF00}};
  ASSERT_EQ(device->DrawPrimitive(D3DPT_LINELIST, 0x44, line, 2, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(300, 0), 0, 255, 0));
  // The row below must stay black, which shows the line to be one pixel thick and in the right
  // row.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(300, 1), 0, 0, 0));
}

TEST_F(Device, DrawFailuresAndTheForcedUpdate) {
  TLVertex v[3] = {};
  // Four ways to be refused: a primitive type that is not supported, a format DrawPrimitive does
  // not take, vertices missing although the count is 1, and no vertex buffer at all.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0x44, v, 3, 0), kDXFail);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0x2, v, 1, 0), kDXFail);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0x44, nullptr, 1, 0), kDXFail);
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, nullptr, 0, 3, 0), kDXFail);
  // Writing the state table directly goes round SetRenderState, and glDisable makes GL disagree
  // with it. The empty draw must then push the states again whatever the device believes GL to
  // hold, so depth testing comes back on.
  device->mStages.mState.renderStates[D3DRENDERSTATE_ZENABLE] = 1;
  glDisable(GL_DEPTH_TEST);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0x44, nullptr, 0, 0), 0);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(Device, TransformedVerticesFollowTheMatrices) {
  // One triangle that covers the whole view: its long side runs along x + y = 2 and so just
  // touches the corner (1, 1) of the -1 to 1 square.
  ColorVertex tri[3] = {{-1, -1, 0, 0xFF0000FF}, {3, -1, 0, 0xFF0000FF}, {-1, 3, 0, 0xFF0000FF}};
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  // With an identity projection the positions above are already clip coordinates.
  device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &m);
  ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0x42, tri, 3, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(320, 240), 0, 0, 255));
  glClear(GL_COLOR_BUFFER_BIT);
  // The triangle's x range of -1 to 3 becomes 9 to 13, all of it beyond the right edge at 1, so
  // the centre keeps the clear colour.
  D3DXMatrixTranslation(&m, 10, 0, 0);  // moves everything off screen
  device->SetTransform(D3DTRANSFORMSTATE_VIEW, &m);
  ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0x42, tri, 3, 0), 0);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(320, 240), 0, 0, 0));
}

TEST_F(Device, VertexSizes) {
  // The size is the sum of the parts named by the bits. 0x152 is position 12 + normal 12 + diffuse
  // 4 + one texture set 8 = 36; 0x212 is 12 + 12 + two sets of 8 = 40. In 0x10102 the high bit
  // widens the set to three floats: 12 + 12 = 24.
  const std::pair<DWORD, unsigned long> cases[] = {{0x142, 24}, {0x1C2, 28},  {0x212, 40},
                                                   {0x44, 20},  {0x152, 36},  {0x2, 12},
                                                   {0x1C4, 32}, {0x10102, 24}};
  for (const auto& c : cases)
    EXPECT_EQ(BytesPerFVFVertex(c.first), c.second) << std::hex << c.first;
}

TEST_F(Device, VertexBuffersKeepTheirDescriptionAndSetArraysUpOnce) {
  IDirect3DVertexBuffer7* vb = Buffer(0x152, 10);
  // The stride, the fence and the flush count are not part of the interface, so the tests reach
  // the implementing class to see them.
  auto* imp = dynamic_cast<IDirect3DVertexBufferImp7*>(vb);
  ASSERT_NE(imp, nullptr);
  EXPECT_EQ(imp->mStride, 36u);
  EXPECT_EQ(imp->mSize, 360u);
  _D3DVERTEXBUFFERDESC desc = {};
  vb->GetVertexBufferDesc(&desc);
  EXPECT_EQ(desc.dwSize, sizeof(_D3DVERTEXBUFFERDESC));
  EXPECT_EQ(desc.dwFVF, 0x152u);
  EXPECT_EQ(desc.dwNumVertices, 10u);
  vb->Release();

  IDirect3DVertexBuffer7* textured = Buffer(0x142, 6);
  auto* t = dynamic_cast<IDirect3DVertexBufferImp7*>(textured);
  void* data = nullptr;
  // A marker value: if Lock wrote a size, the marker would be gone.
  DWORD size = 0x1234;
  textured->Lock(0, &data, &size);  // never drawn: no fence to wait for
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 0x1234u);  // the size is not reported
  textured->Unlock();
  // Filling the buffer does not set up its arrays; that waits for the first draw, which raises the
  // flag to 1.
  EXPECT_EQ(t->mArraysSet, 0);
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, textured, 0, 3, 0), 0);
  EXPECT_EQ(t->mArraysSet, 1);
  // Taken after the first draw, which had fresh data to deal with. The second draw uses other
  // vertices of the same unchanged buffer and must not flush again.
  const uint32_t flushes = t->mFlushCount;
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, textured, 3, 3, 0), 0);
  EXPECT_EQ(t->mFlushCount, flushes);  // nothing written since the last draw
  EXPECT_NE(t->mFence, nullptr);
  // By now the buffer has been drawn and carries a fence, unlike at the first Lock, and it must
  // still draw after being locked again.
  textured->Lock(0, &data, nullptr);
  textured->Unlock();
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, textured, 0, 3, 0), 0);
  textured->Release();

  // Position, normal and texture coordinates but no diffuse colour. The draw reports success
  // although nothing is drawn, whereas the 0x42 buffer below gets a failure code: callers see two
  // different answers.
  IDirect3DVertexBuffer7* lit = Buffer(0x112, 3);
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, lit, 0, 3, 0),
            0);  // nothing to draw it with
  lit->Release();
  IDirect3DVertexBuffer7* memoryOnly = Buffer(0x42, 3);
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, memoryOnly, 0, 3, 0), kDXFail);
  memoryOnly->Release();
}

TEST_F(Device, IndexedDrawsAndTheWireframeFallback) {
  IDirect3DVertexBuffer7* vb = Buffer(0x1C4, 4);
  WORD indices[3] = {0, 1, 2};
  // The phase moves when the wireframe fallback draws, so a changed value proves that 0x1C4 took
  // that path.
  const float phase = gWireframePhase;
  EXPECT_EQ(device->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 4, indices, 3, 0), 0);
  EXPECT_NE(gWireframePhase, phase);
  // With four vertices the valid indices are 0 to 3, so 4 is the first one out of range and the
  // whole call is refused.
  WORD outside[3] = {0, 1, 4};
  EXPECT_EQ(device->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 4, outside, 3, 0), kDXFail);
  EXPECT_EQ(device->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 4, nullptr, 3, 0), kDXFail);
  EXPECT_EQ(device->DrawIndexedPrimitiveVB(D3DPT_TRIANGLEFAN, vb, 0, 4, indices, 3, 0), kDXFail);
  vb->Release();
  // Every format reads only its own bytes, up to the end of the buffer (the sanitiser watches).
  for (DWORD fvf :
       {0x152u, 0x112u, 0x142u, 0x102u, 0x212u, 0x44u, 0x52u, 0x2u, 0x12u, 0x1C2u, 0x40u, 0x10u}) {
    // The buffer holds exactly the three vertices that the indices name, so reading even one byte
    // too many for the last vertex leaves the allocation. 0x40 and 0x10 name no position, and the
    // call must still return 0.
    IDirect3DVertexBuffer7* vb = Buffer(fvf, 3);
    EXPECT_EQ(device->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 3, indices, 3, 0), 0)
        << fvf;
    vb->Release();
  }
}

TEST_F(Device, WireframeFallbackDrawsAGreenLineStrip) {
  IDirect3DVertexBuffer7* vb = Buffer(0x1C4, 2);  // 32 bytes a vertex, not in the table
  float* v = nullptr;
  ASSERT_EQ(vb->Lock(0, reinterpret_cast<void**>(&v), nullptr), 0);
  // Across the whole stage through the centres of pixel row 100.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // GL counts y upwards from -1 to 1 while stage rows count downwards. For a viewport 480 high:
  // 480 - 100 - 0.5 = 379.5, and 2 x 379.5 / 480 - 1 = 0.58125.
  const float y =
      2.0f * (static_cast<float>(viewport[3]) - 100 - 0.5f) / static_cast<float>(viewport[3]) -
      1.0f;
  // The pointer counts floats, and 32 bytes are eight of them, so v[8] starts the second vertex.
  v[0] = -1, v[1] = y, v[2] = 0;
  v[8] = 1, v[9] = y, v[10] = 0;
  vb->Unlock();
  WORD indices[2] = {0, 1};
  // Two indices make no whole triangle, yet the fallback joins the vertices in index order and so
  // still draws one line.
  ASSERT_EQ(device->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 2, indices, 2, 0), 0);
  const gltest::Pixel on = gltest::ReadStage(300, 100);
  EXPECT_EQ(on.r, 0);
  EXPECT_EQ(on.b, 0);
  // Green has just a lower bound, about half of full, so that the test does not hang on the exact
  // brightness of the line.
  EXPECT_GE(on.g, 127);
  // Two rows down rather than one, which leaves room for a line that touches the neighbouring row.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(300, 102), 0, 0, 0));
  GLfloat color[4];
  glGetFloatv(GL_CURRENT_COLOR, color);
  EXPECT_EQ(color[1], 1.0f);  // white again afterwards
  vb->Release();
}

// The trial layout of a vertex buffer: position, texture coordinates and colour as floats.
TEST_F(Device, TestArraysDrawFromTheBlock) {
  struct TrialVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  // TestDraw reads vertices by this layout of nine floats, so padding added by the compiler would
  // shift every field after it.
  static_assert(sizeof(TrialVertex) == 36);
  // Both triangles cover the whole view and differ in colour alone, so the colour at the centre
  // tells which vertices were drawn.
  const TrialVertex vertices[6] = {
      {-1, -1, 0, 0, 0, 1, 0, 0, 1}, {3, -1, 0, 0, 0, 1, 0, 0, 1},
      {-1, 3, 0, 0, 0, 1, 0, 0, 1},  // red
      {-1, -1, 0, 0, 0, 0, 1, 0, 1}, {3, -1, 0, 0, 0, 0, 1, 0, 1},
      {-1, 3, 0, 0, 0, 0, 1, 0, 1},  // green
  };
  VertexBuffer vb(sizeof vertices, sizeof(TrialVertex));
  void* data = nullptr;
  vb.Lock(&data);
  std::memcpy(data, vertices, sizeof vertices);
  vb.Unlock();
  // This test drives the buffer without the device, so it sets the GL matrices itself. With
  // identities the positions are clip coordinates.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // A texture left enabled on either unit would be mixed into the vertex colours, so both texture
  // targets are switched off on both units.
  for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
    glActiveTexture(unit);
    glDisable(GL_TEXTURE_2D);
    glDisable(kGL_TEXTURE_RECTANGLE);
  }
  // The active unit is GL state that outlives the loop; later texture calls would otherwise go to
  // unit 1.
  glActiveTexture(GL_TEXTURE0);

  vb.TestDraw(0, 3);  // nothing set up yet: nothing drawn
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(320, 240), 0, 0, 0));
  ASSERT_TRUE(vb.TestBind());
  EXPECT_EQ(vb.mArraysSet, 1);
  vb.TestDraw(0, 3);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(320, 240), 255, 0, 0));
  // The block holds six vertices, so a start of 3 leaves three of the 100 asked for: just the
  // green triangle.
  vb.TestDraw(3, 100);  // from the fourth vertex, cut at the end of the block
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(320, 240), 0, 255, 0));
  // Without this clear the green of the last draw would hide whether the next call drew anything.
  glClear(GL_COLOR_BUFFER_BIT);
  vb.TestDraw(6, 3);  // past the end: nothing
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(320, 240), 0, 0, 0));

  // 24 bytes a vertex are fewer than the 36 the layout reads, so the bind fails and leaves the
  // flag at 0.
  VertexBuffer narrow(24 * 3, 24);  // a vertex too small for the trial layout
  EXPECT_FALSE(narrow.TestBind());
  EXPECT_EQ(narrow.mArraysSet, 0);
}

TEST_F(Device, LargeBuffersDrawWithoutTheirRange) {
  // The limit is static and shared by every vertex buffer, so it is put back at the end for the
  // tests that follow.
  const uint32_t saved = VertexBuffer::mMaxDMALen;
  VertexBuffer::mMaxDMALen = 1000;
  // 1001 vertices of 24 bytes each: the buffer is over the lowered limit of 1000 whether vertices
  // or bytes are counted.
  IDirect3DVertexBuffer7* big = Buffer(0x142, 1001);
  void* data = nullptr;
  big->Lock(0, &data, nullptr);
  big->Unlock();
  auto* imp = dynamic_cast<IDirect3DVertexBufferImp7*>(big);
  // The buffer has just been locked and unlocked, so a small buffer would have new data to flush
  // at its first draw. Here the count must stay as it is.
  const uint32_t flushes = imp->mFlushCount;
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, big, 0, 999, 0), 0);
  EXPECT_EQ(imp->mFlushCount, flushes);                                         // no range to flush
  // 1000 + 50 runs past the 1001 vertices. One vertex is left, too few for a triangle, and the
  // call still succeeds.
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, big, 1000, 50, 0), 0);  // cut to the buffer
  big->Release();
  VertexBuffer::mMaxDMALen = saved;
}

// A buffer whose bytes do not fit its 32-bit size is refused; nothing is handed out.
TEST_F(Device, VertexBuffersBeyondA32BitSizeAreRefused) {
  IDirect3DImp7 d3d;
  // 36 x 2^27 is 4831838208. Cut to 32 bits it would be 536870912, a believable size far too small
  // for the vertices promised, so the check has to come before the cut.
  _D3DVERTEXBUFFERDESC desc = {sizeof(_D3DVERTEXBUFFERDESC), 0, 0x152,
                               0x08000000};  // 36 x 2^27 bytes
  // A non-null start value, never used as a buffer, so that the null below proves the refused call
  // cleared it.
  IDirect3DVertexBuffer7* vb = reinterpret_cast<IDirect3DVertexBuffer7*>(&desc);
  EXPECT_EQ(d3d.CreateVertexBuffer(&desc, &vb, 0), kDXFail);
  EXPECT_EQ(vb, nullptr);
}

// Called once for each device offered; seen points to the test's counter. The expected description
// is zeroed as a whole first, because memcmp compares padding bytes as well.
HRESULT OneDevice(char* description, char* name, D3DDEVICEDESC7* desc, void* seen) {
  EXPECT_STREQ(description, "Device Desc");
  EXPECT_STREQ(name, "Device Name");
  D3DDEVICEDESC7 expected;
  std::memset(&expected, 0, sizeof expected);
  expected.dwDevCaps = 0x90000;
  EXPECT_EQ(std::memcmp(desc, &expected, sizeof expected), 0);  // nothing but the caps
  ++*static_cast<int*>(seen);
  return D3DENUMRET_OK;
}

// The same scheme for depth formats: a single 16-bit one is expected, and returning OK asks for
// more, so a second format would be counted.
HRESULT OneDepthFormat(DDPIXELFORMAT* pf, void* seen) {
  EXPECT_EQ(pf->dwSize, 32u);
  EXPECT_EQ(pf->dwFlags, DDPF_ZBUFFER);
  EXPECT_EQ(pf->dwZBufferBitDepth, 16u);
  ++*static_cast<int*>(seen);
  return D3DENUMRET_OK;
}

TEST_F(Device, EnumerationsAndTextures) {
  IDirect3DImp7 d3d;
  int devices = 0, depths = 0;
  EXPECT_EQ(d3d.EnumDevices(OneDevice, &devices), 0);
  EXPECT_EQ(d3d.EnumZBufferFormats(IID_IDirect3DHALDevice, OneDepthFormat, &depths), 0);
  EXPECT_EQ(devices, 1);
  EXPECT_EQ(depths, 1);
  IDirectDrawSurface7* tex = Texture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(device->SetTexture(0, tex), 0);
  EXPECT_EQ(device->SetTexture(7, tex), 0);  // refused stage, still 0
  IDirectDrawSurface7* bound = nullptr;
  device->GetTexture(0, &bound);
  EXPECT_EQ(bound, tex);
  // bound still holds the texture from the call before, so the null shows that an unknown stage is
  // answered with a written null and not left alone.
  device->GetTexture(7, &bound);
  EXPECT_EQ(bound, nullptr);
  // Setting a state on an unsupported stage does fail, unlike setting a texture there.
  EXPECT_EQ(device->SetTextureStageState(3, D3DTSS_COLOROP, D3DTOP_MODULATE), kDXFail);
  // This drops the surface although the device still has it bound. The device must forget it at
  // that moment, or stage 0 would keep a dangling pointer.
  tex->Release();
  device->GetTexture(0, &bound);
  EXPECT_EQ(bound, nullptr);
}

// The callback's one free argument carries the stop count, so the tally has to be a global, reset
// before each enumeration.
int gFormats = 0;
HRESULT CountFormat(DDPIXELFORMAT*, void* stopAfter) {
  ++gFormats;
  return gFormats >= *static_cast<int*>(stopAfter) ? D3DENUMRET_CANCEL : D3DENUMRET_OK;
}

TEST_F(Device, TextureFormatsAndCaps) {
  // 100 is more than the formats on offer, so the callback never cancels; 1 cancels after the
  // first.
  int noStop = 100, stopAtOne = 1;
  gFormats = 0;
  device->EnumTextureFormats(CountFormat, &noStop);
  EXPECT_EQ(gFormats, 4);
  gFormats = 0;
  device->EnumTextureFormats(CountFormat, &stopAtOne);
  EXPECT_EQ(gFormats, 1);
  D3DDEVICEDESC7 caps;
  // Filled with a non-zero pattern, so that a field GetCaps fails to write shows up in the
  // comparison below.
  std::memset(&caps, 0xCD, sizeof caps);
  ASSERT_EQ(device->GetCaps(&caps), 0);
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  D3DDEVICEDESC7 expected;
  std::memset(&expected, 0, sizeof expected);
  expected.dwDevCaps = D3DDEVCAPS_SEPARATETEXTUREMEMORIES;
  expected.dwMaxTextureWidth = expected.dwMaxTextureHeight = static_cast<DWORD>(maxSize);
  EXPECT_EQ(std::memcmp(&caps, &expected, sizeof caps), 0);
  // Counted again because GetCaps can change the shared format table: it is where S3TC gets struck
  // off.
  gFormats = 0;
  device->EnumTextureFormats(CountFormat, &noStop);
  // S3TC is offered only where the driver announces it.
  EXPECT_EQ(gFormats, CurrentContextHasExtension("GL_EXT_texture_compression_s3tc") ? 4 : 3);
  // The entry is made valid again even if the driver lacks the extension, so that the next part
  // sees it being struck off by the setting.
  gAvailableTextures[3].dwSize = 32;
  // Switched off in the driver's card settings, it is never offered.
  const PrefIntReader saved = gPrefIntReader;
  // Answers -1 for the S3TC key in any section but the default one, and the caller's default
  // otherwise. That imitates a user's setting for this one driver.
  gPrefIntReader = [](const char* section, const char* key, int def) {
    const bool driver = std::strcmp(section, "CardSettings#default") != 0;
    return driver && std::strcmp(key, kS3TCExtension) == 0 ? -1 : def;
  };
  // The setting is consulted here and not in EnumTextureFormats, which merely skips an entry whose
  // dwSize has been set to 0xFFFFFFFF.
  EXPECT_EQ(device->GetCaps(&caps), 0);
  gFormats = 0;
  device->EnumTextureFormats(CountFormat, &noStop);
  EXPECT_EQ(gFormats, 3);
  EXPECT_EQ(gAvailableTextures[3].dwSize, 0xFFFFFFFFu);
  // The reader, the table entry and the card settings are globals, and a later test would
  // otherwise inherit the refusal.
  gPrefIntReader = saved;
  gAvailableTextures[3].dwSize = 32;
  CardSettings::Get().setContext(GetStageContext());  // forget the verdict
}

TEST_F(Device, FixedAnswersAndReferenceCounts) {
  // The call reports success but writes no state, so the marker survives. A caller cannot learn a
  // render state this way.
  DWORD state = 0x1234;
  EXPECT_EQ(device->GetRenderState(D3DRENDERSTATE_ZENABLE, &state), 0);
  EXPECT_EQ(state, 0x1234u);
  IDirectDrawSurface7* target = nullptr;
  device->GetRenderTarget(&target);
  EXPECT_EQ(target, device->mTarget);
  IDirect3DImp7 d3d;
  IDirect3DDevice7* made = nullptr;
  // A second device on the same target; gDevice follows the newest one.
  ASSERT_EQ(d3d.CreateDevice(IID_IDirect3DHALDevice, device->mTarget, &made), 0);
  EXPECT_EQ(gDevice, made);
  EXPECT_EQ(made->AddRef(), 2u);
  // One reference is left, yet Release returns 0 instead of 1. The return value cannot tell
  // whether the device is gone; gDevice, still set here and null after the next Release, shows it.
  EXPECT_EQ(made->Release(), 0u);
  EXPECT_EQ(gDevice, made);
  EXPECT_EQ(made->Release(), 0u);
  // gDevice does not fall back to the fixture's device, which still exists.
  EXPECT_EQ(gDevice, nullptr);
  EXPECT_NE(Recorder::me, nullptr);
}

TEST_F(Device, ResetWithoutASurfaceKeepsTheTarget) {
  IDirectDrawStandardSurfaceImp7* target = device->mTarget;
  const OurContext context = device->mContext;
  // The refusal has to come before anything is changed, so the device can go on drawing where it
  // did.
  EXPECT_EQ(device->Reset(nullptr), kDXFail);
  EXPECT_EQ(device->mTarget, target);
  EXPECT_EQ(device->mContext, context);
}

// The clear colour is ARGB; the depth buffer takes z, whether or not depth writes are on; the
// frame counts as drawn.
TEST_F(Device, ClearSplitsTheColourAndSetsTheFrameFlag) {
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  ASSERT_GT(depthBits, 0);
  // GL ignores a depth clear while depth writes are off, so with 0 the device has to switch them
  // on for the clear and back off afterwards.
  for (DWORD writes : {1u, 0u}) {
    SCOPED_TRACE(writes);
    device->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, writes);
    // The two passes use different depths; otherwise the value left by the first would let a
    // second clear that did nothing pass.
    const float z = writes ? 0.25f : 0.75f;
    device->mFrameDrawn = false;
    // 0x00336699 splits into red 0x33, green 0x66 and blue 0x99. The top byte is alpha and is not
    // looked at here.
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00336699, z, 0), 0);
    EXPECT_TRUE(device->mFrameDrawn);
    EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(10, 10), 0x33, 0x66, 0x99, 1));
    GLfloat depth = 0;
    glReadPixels(10, 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, z, 0.001f);
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask != GL_FALSE, writes != 0);  // the state the game set stays
  }
  // Lowered by hand, so that BeginScene alone must raise it again.
  device->mFrameDrawn = false;
  EXPECT_EQ(device->BeginScene(), 0);
  EXPECT_TRUE(device->mFrameDrawn);
  EXPECT_EQ(device->EndScene(), 0);
  EXPECT_TRUE(device->mFrameDrawn);  // only the flip clears it
}

// A new render target takes effect at the next scene: its own context then becomes the device's.
TEST_F(Device, RenderTargetChangesAtTheNextScene) {
  DDSURFACEDESC2 d =
      Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY, 32, 16);
  IDirectDrawSurface7* back = nullptr;
  ASSERT_EQ(dd->CreateSurface(&d, &back, nullptr), 0);
  IDirect3DImp7 d3d;
  IDirect3DDevice7* made = nullptr;
  ASSERT_EQ(d3d.CreateDevice(IID_IDirect3DHALDevice, device->mTarget, &made), 0);
  auto* imp = static_cast<IDirect3DDeviceImp7*>(made);
  EXPECT_EQ(imp->mContext, GetStageContext());
  EXPECT_EQ(made->SetRenderTarget(back, 0), 0);
  IDirectDrawSurface7* target = nullptr;
  made->GetRenderTarget(&target);
  EXPECT_EQ(target, back);
  // GetRenderTarget names the new surface at once, but the context is still the stage's: between
  // SetRenderTarget and BeginScene the two do not match.
  EXPECT_EQ(imp->mContext, GetStageContext());
  ASSERT_EQ(made->BeginScene(), 0);
  auto* surface = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(back);
  ASSERT_TRUE(surface->Is3DSetup());
  // After BeginScene the device, its texture stages and GL's current context must agree. If one
  // lagged behind, states would be sent to the wrong context.
  EXPECT_EQ(imp->mContext, surface->Get3DContext());
  EXPECT_EQ(imp->mStages.Context(), surface->Get3DContext());
  EXPECT_EQ(GetCurrentContext(), surface->Get3DContext());
  EXPECT_EQ(made->EndScene(), 0);
  // Whatever locks the scene took on the surface must be given back by EndScene.
  EXPECT_EQ(surface->mLockCount, 0);
  made->Release();
  back->Release();
  // The scene made the target's context current and that surface has just been released, so the
  // stage context is chosen again for the tests that follow.
  UseStageContext();
}

// The methods that write nothing leave what the caller put there.
TEST_F(Device, UnsupportedQueriesWriteNothing) {
  D3DVIEWPORT7 viewport;
  std::memset(&viewport, 0xAB, sizeof viewport);
  D3DVIEWPORT7 set = {0, 0, 10, 10, 0, 1};
  EXPECT_EQ(device->SetViewport(&set), 0);
  EXPECT_EQ(device->GetViewport(&viewport), 0);
  // The field keeps its 0xAB filling: neither the 10 set above nor the stage's real size is
  // reported.
  EXPECT_EQ(viewport.dwWidth, 0xABABABABu);
  GLint glViewport[4];
  glGetIntegerv(GL_VIEWPORT, glViewport);
  EXPECT_EQ(glViewport[2], 640);  // the stage's viewport is not the game's to set
  DWORD value = 0x1234;
  EXPECT_EQ(device->GetTextureStageState(0, D3DTSS_COLOROP, &value), 0);
  EXPECT_EQ(device->ValidateDevice(&value), 0);
  EXPECT_EQ(device->EndStateBlock(&value), 0);
  EXPECT_EQ(value, 0x1234u);
  // A recognisable non-null pointer that is compared and never followed.
  IDirect3D7* d3d = reinterpret_cast<IDirect3D7*>(&value);
  EXPECT_EQ(device->GetDirect3D(&d3d), 0);
  EXPECT_EQ(d3d, reinterpret_cast<IDirect3D7*>(&value));
}

TEST_F(Device, RenderingIntoAnOwnTargetReachesItsPixels) {
  IDirectDrawSurface7* back = nullptr;
  IDirect3DDevice7* made = OwnTargetDevice(&back);
  ASSERT_NE(made, nullptr);
  auto* own = static_cast<IDirect3DDeviceImp7*>(made);
  // CreateDevice sets up the target's context straight away, whereas SetRenderTarget leaves that
  // to the next scene.
  EXPECT_TRUE(own->mTarget->Is3DSetup());
  EXPECT_NE(own->mContext, GetStageContext());
  ASSERT_EQ(made->BeginScene(), 0);
  made->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  TLVertex corner[4] = {{0, 0, 0, 1, 0xFF0000FF},
                        {4, 0, 0, 1, 0xFF0000FF},
                        {0, 2, 0, 1, 0xFF0000FF},
                        {4, 2, 0, 1, 0xFF0000FF}};
  // Texture stage states belong to each device, so they are set on this one and not on the
  // fixture's.
  made->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  made->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  ASSERT_EQ(made->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0x44, corner, 4, 0), 0);
  // The scene must end before the Lock, which then has to show what GL drew.
  ASSERT_EQ(made->EndScene(), 0);
  DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
  ASSERT_EQ(back->Lock(nullptr, &locked, 0, nullptr), 0);
  // lPitch counts bytes, so the row offset is added to a byte pointer before the cast to 16-bit
  // pixels.
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.lpSurface) +
                                       y * locked.lPitch)[x];
  };
  // The pixels have five bits a channel: 0x001F is full blue and 0x7C00 full red. The mask drops
  // the unused top bit.
  EXPECT_EQ(pixel(0, 0) & 0x7FFF, 0x001F);    // the blue corner, top left
  EXPECT_EQ(pixel(31, 15) & 0x7FFF, 0x7C00);  // cleared red elsewhere
  back->Unlock(nullptr);
  made->Release();
  back->Release();
  UseStageContext();
}

// Array objects belong to the context that made them: a buffer drawn in another context must
// neither use nor change the array object that happens to carry its number there.
TEST_F(Device, VertexBuffersDrawnInAnotherContextKeepTheirOwnArrays) {
  struct Vertex {  // 0x102: position and one texture-coordinate set, drawn white
    float x, y, z, u, v;
  };
  // Builds a quad one unit wide from two triangles: left = -1 covers x from -1 to 0, the left
  // half, and left = 0 the right half.
  auto halfScreen = [this](float left) {
    IDirect3DVertexBuffer7* vb = Buffer(0x102, 6);
    Vertex* v = nullptr;
    EXPECT_EQ(vb->Lock(0, reinterpret_cast<void**>(&v), nullptr), 0);
    const Vertex quad[6] = {{left, -1, 0, 0, 0},     {left + 1, -1, 0, 0, 0}, {left, 1, 0, 0, 0},
                            {left + 1, -1, 0, 0, 0}, {left + 1, 1, 0, 0, 0},  {left, 1, 0, 0, 0}};
    std::memcpy(v, quad, sizeof quad);
    vb->Unlock();
    return vb;
  };
  IDirectDrawSurface7* back = nullptr;
  IDirect3DDevice7* made = OwnTargetDevice(&back);  // leaves the target's own context current
  ASSERT_NE(made, nullptr);
  // The first buffer made in each context may well get the same array object number there. Making
  // one buffer in each is what sets up the clash this test is about.
  IDirect3DVertexBuffer7* left = halfScreen(-1);  // made in the target's context
  UseStageContext();
  IDirect3DVertexBuffer7* right = halfScreen(0);  // made in the stage context
  made->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  made->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  // Each frame starts from black, so a lit pixel comes from a buffer named in this call.
  auto frame = [&](std::initializer_list<IDirect3DVertexBuffer7*> buffers) {
    ASSERT_EQ(made->BeginScene(), 0);
    made->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    for (IDirect3DVertexBuffer7* vb : buffers)
      EXPECT_EQ(made->DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 6, 0), 0);
    ASSERT_EQ(made->EndScene(), 0);
  };
  // Looks at row 8, the middle of the 16. Of the 32 columns, x = 4 lies in the left half and x =
  // 28 in the right; white is 0x7FFF once the top bit is masked off.
  auto lit = [&](int x) {
    DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
    EXPECT_EQ(back->Lock(nullptr, &locked, 0, nullptr), 0);
    const uint16_t p =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.lpSurface) + 8 * locked.lPitch)[x];
    back->Unlock(nullptr);
    return (p & 0x7FFF) == 0x7FFF;
  };
  frame({left, right});
  EXPECT_TRUE(lit(4));
  EXPECT_TRUE(lit(28));
  frame({left});  // its own arrays still describe its own vertices
  EXPECT_TRUE(lit(4));
  EXPECT_FALSE(lit(28));
  frame({right});
  EXPECT_FALSE(lit(4));
  EXPECT_TRUE(lit(28));
  // Drawn in the stage context, where its array object lives, the right half still draws.
  UseStageContext();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(device->DrawPrimitiveVB(D3DPT_TRIANGLELIST, right, 0, 6, 0), 0);
  int drawable = 0, height = 0;
  // The sample points are worked out from the drawable's real size: three quarters across is the
  // middle of the right half, one quarter the middle of the left.
  SDL_GL_GetDrawableSize(gltest::Window(), &drawable, &height);
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(drawable * 3 / 4, height / 2), 255, 255, 255));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(drawable / 4, height / 2), 0, 0, 0));
  right->Release();
  left->Release();
  made->Release();
  back->Release();
  UseStageContext();
}

TEST_F(Device, TexturesForgetTheContextOfADestroyedTarget) {
  IDirectDrawSurface7* back = nullptr;
  IDirect3DDevice7* made = OwnTargetDevice(&back);
  ASSERT_NE(made, nullptr);
  // Copied now, because the device that holds it is released before the value is needed.
  const OurContext own = static_cast<IDirect3DDeviceImp7*>(made)->mContext;
  IDirectDrawSurface7* texture = Texture();
  ASSERT_NE(texture, nullptr);
  made->SetTexture(0, texture);  // first used, and so created, in the target's own context
  auto* imp = dynamic_cast<IDirectDrawSurfaceImp7*>(texture);
  // A texture keeps one entry for each context it has been used in; here the first use was in the
  // target's context.
  EXPECT_EQ(imp->mRegister.mMap.count(own), 1u);
  made->Release();
  back->Release();  // deletes that context
  // The entry must go with the context, and mLast too: a new context could get the same handle and
  // would then be taken for one that already has the texture.
  EXPECT_EQ(imp->mRegister.mMap.count(own), 0u);
  EXPECT_NE(imp->mRegister.mLast, own);
  UseStageContext();
  texture->Release();  // switches to no deleted context to free its name
  EXPECT_EQ(GetCurrentContext(), GetStageContext());
}

TEST_F(Device, D3DXContextPresentsItsBackBuffer) {
  ID3DXContext* context = nullptr;
  ASSERT_EQ(D3DXCreateContext(0, 0, nullptr, D3DX_DEFAULT, D3DX_DEFAULT, &context), 0);
  ASSERT_NE(context, nullptr);
  ASSERT_NE(context->GetD3DDevice(), nullptr);
  context->SetClearColor(0xFF00FF00);
  EXPECT_EQ(context->Clear(D3DCLEAR_TARGET), 0);
  // The back buffer is not reached through the interface, so the test looks into the class behind
  // it. D3DX_DEFAULT for width and height is expected to give 640 x 480.
  auto* impl = static_cast<contextImp*>(context);
  DDSURFACEDESC2 d = Desc(0, 0, 0, 0);
  impl->mBackBuffer->GetSurfaceDesc(&d);
  EXPECT_EQ(d.dwWidth, 640u);
  EXPECT_EQ(d.dwHeight, 480u);
  EXPECT_EQ(context->UpdateFrame(0), 0);
  context->Release();
  // Starts as a non-empty text, so that the empty string below shows the call wrote to it.
  char text[4] = "abc";
  EXPECT_EQ(D3DXGetErrorString(-1, sizeof text, text), text);
  EXPECT_EQ(text[0], '\0');
}

TEST(Recording, ALinkWhereTheRecordingGoesIsReplacedNotWrittenThrough) {
  // The process id keeps runs that share the temporary folder from using each other's files.
  const std::string base = ::testing::TempDir() + "recording_link_" + std::to_string(getpid());
  const std::string victim = base + ".victim", path = base + ".3dmf";
  FILE* v = std::fopen(victim.c_str(), "wb");
  ASSERT_NE(v, nullptr);
  std::fputs("victim", v);
  std::fclose(v);
  // symlink fails if the name is already taken, for instance by a file left from a broken run.
  std::remove(path.c_str());
  ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
  {
    // The recorder lives in a block of its own, so it is gone before the two files are examined.
    Recorder r(path.c_str());
    r.startRecording();
    r.cleanRecording();
  }
  char text[16] = {};
  v = std::fopen(victim.c_str(), "rb");
  ASSERT_NE(v, nullptr);
  // Six bytes, the length of "victim", even though 15 were asked for: nothing was appended to the
  // file either.
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, v), 6u);
  std::fclose(v);
  EXPECT_STREQ(text, "victim");
  struct stat info;
  // lstat looks at the name itself. stat would follow a link and report the victim, a regular
  // file, so the check would pass wrongly.
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode)) << "the recording is a file of its own";
  EXPECT_GT(info.st_size, 0);
  std::remove(path.c_str());
  std::remove(victim.c_str());
}

TEST(Recording, IndexedPrimitiveBlock) {
  const std::string path = ::testing::TempDir() + "recording_" + std::to_string(getpid()) + ".3dmf";
  {
    Recorder r(path.c_str());
    // Three vertices of three floats each, hence the stride of 12 bytes in the calls.
    const float vertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const short indices[] = {0, 1, 2};
    r.recIndexedPrimitive(GL_TRIANGLES, vertices, 12, 3, indices, 3);  // not recording: nothing
    r.startRecording();
    r.recIndexedPrimitive(GL_TRIANGLES, vertices, 12, 3, indices, 3);
    r.cleanRecording();
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Larger than the expected text, so surplus output would be read as well and fail the
  // comparison; the string is then cut to the bytes really read.
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(text,
            "3DMetafile ( 1 6 Stream tableofcontents0> )\n# Recording started.\n"
            "######\n# Indexed primitive \n######\n# recIndexedPrimitive ( GL_TRIANGLES, 3 "
            ")\nPolyLine (\n"
            "\t3 # nVertices\n\t0 0 0\n\t1 0 0\n\t0 1 0\n)\n######\n# Recording done.\n\n");
  EXPECT_STREQ(Recorder::enum2str(7), "GL_QUADS");
  // 1 is a real GL primitive, GL_LINES, but the recorder has no name for it and says so instead of
  // failing.
  EXPECT_STREQ(Recorder::enum2str(1), "unknown");
}

// The clock that the recorder reads in the next test, moved by hand so that no real seconds have
// to pass.
double gFakeNow = 0;
double FakeClock() { return gFakeNow; }

TEST(Recording, TriggerWaitsFiveSecondsBetweenStarts) {
  const std::string path = ::testing::TempDir() + "trigger_" + std::to_string(getpid()) + ".3dmf";
  Recorder r(path.c_str());
  auto* savedClock = Recorder::gClock;
  Recorder::gClock = FakeClock;
  // With the last start at 0 and the clock at 100, the first request is well past the waiting
  // time.
  Recorder::gLastStart = 0;
  gFakeNow = 100;
  gDebugKeys = 8;
  // A start needs the request bit in gDebugKeys, and the trigger uses it up, so one request starts
  // at most one recording.
  r.trigger("BeginScene");
  EXPECT_TRUE(r.mRecording);
  EXPECT_EQ(gDebugKeys, 0u);
  // The name passed in decides: "Present" ends the recording that "BeginScene" began, so it spans
  // one frame.
  r.trigger("Present");
  EXPECT_FALSE(r.mRecording);
  // Three seconds after the start at 100 the request is refused, and it is still used up rather
  // than kept for later.
  gFakeNow = 103;
  gDebugKeys = 8;
  r.trigger("BeginScene");
  EXPECT_FALSE(r.mRecording);
  EXPECT_EQ(gDebugKeys, 0u);
  // Exactly five seconds after the start at 100 is enough. The refused try at 103 did not restart
  // the wait.
  gFakeNow = 105;
  gDebugKeys = 8;
  r.trigger("BeginScene");
  EXPECT_TRUE(r.mRecording);
  // Any other name leaves a running recording alone.
  r.trigger("Other");
  EXPECT_TRUE(r.mRecording);
  // The clock is a static of the recorder and would go on giving the fake time to whoever uses it
  // next.
  Recorder::gClock = savedClock;
  std::remove(path.c_str());
}

TEST(CachedRenderingTest, RecordsOnceAndReplays) {
  // This test has no fixture, so it opens GL and picks the context itself before it records
  // anything.
  ASSERT_TRUE(gltest::OpenGL());
  UseStageContext();
  CachedRendering cache;
  cache.DoneRecord();  // idle: nothing happens
  EXPECT_FALSE(cache.HasData());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  cache.StartRecord(false);
  glTranslatef(1, 0, 0);
  cache.DoneRecord();
  ASSERT_TRUE(cache.HasData());
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // Element 12 is the x translation of a column-major matrix. It is still 0, so the recorded call
  // has not been carried out yet.
  EXPECT_EQ(m[12], 0.0f);  // compiled only
  cache.Render();
  cache.Render();
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // Each replay adds its translation of 1 to the matrix, so two replays give 2.
  EXPECT_EQ(m[12], 2.0f);
  glLoadIdentity();

  // This kind keeps nothing from its first recording and lets the calls take effect directly; the
  // second recording is the one it stores. Content recorded just once so never costs a stored
  // list.
  CachedRendering_HoldOff holdOff;
  holdOff.StartRecord(false);
  glTranslatef(1, 0, 0);
  holdOff.DoneRecord();
  EXPECT_FALSE(holdOff.HasData());
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 1.0f);  // the first recording was drawn once
  holdOff.StartRecord(false);
  glTranslatef(1, 0, 0);
  holdOff.DoneRecord();
  EXPECT_TRUE(holdOff.HasData());
  // The modelview matrix outlives the test, so it is left as an identity.
  glLoadIdentity();
}

}  // namespace
