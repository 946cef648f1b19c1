// Tests of the vertex routines: what OpenGL receives per vertex format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DirectXCompat/core/dxPrimitives.h"
#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "GLTestSupport.h"
#include "RenderStuff/CachedRendering.h"

using namespace Windows;
using namespace Kestrel;

namespace {

// What GL made of one fed-back vertex (GL_4D_COLOR_TEXTURE).
struct FedVertex {
  float x, y, z, w;
  float r, g, b, a;
  float s, t, p, q;
};

// Runs a draw in feedback mode and returns the points it produced.
std::vector<FedVertex> Feedback(const std::function<void()>& draw) {
  static GLfloat buffer[1024];
  glFeedbackBuffer(1024, GL_4D_COLOR_TEXTURE, buffer);
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<FedVertex> points;
  for (GLint i = 0; i + 13 <= n; i += 13) {
    EXPECT_EQ(buffer[i], static_cast<float>(GL_POINT_TOKEN));
    FedVertex v;
    std::memcpy(&v, &buffer[i + 1], sizeof v);
    points.push_back(v);
  }
  return points;
}

void GetCurrent(GLenum what, float out[4]) { glGetFloatv(what, out); }

// The values every layout field is given; the vertex before it holds other numbers, so a
// stride taken wrongly shows.
constexpr float kPos[3] = {0.5f, -0.25f, 0.25f};
constexpr float kNormal[3] = {0.125f, 0.25f, 0.375f};
constexpr uint32_t kDiffuse = 0x80FF4020;  // a, r, g, b
constexpr float kTex0[2] = {0.25f, 0.75f};
constexpr float kTex1[2] = {0.125f, 0.625f};
// What GL holds before the draw: a routine that does not issue an attribute leaves these.
constexpr float kPriorColor[4] = {0.2f, 0.4f, 0.6f, 1.0f};
constexpr float kPriorNormal[3] = {0.0f, 0.0f, 1.0f};
constexpr float kPriorTex0[2] = {0.9f, 0.1f};
constexpr float kPriorTex1[2] = {0.3f, 0.7f};

struct Layout {
  DWORD fvf;
  int size, normal, diffuse, tex0, tex1;  // byte offsets, -1 when the routine issues none
  bool white;                             // glColor3f(1, 1, 1) before glBegin
  bool pixels;                            // pre-transformed: x, y in pixels, z and rhw unused
};

// Two vertices of the layout; the second one carries the known values.
std::vector<char> TwoVertices(const Layout& l) {
  std::vector<char> mem(static_cast<size_t>(2 * l.size));
  for (size_t i = 0; i < static_cast<size_t>(l.size); i += 4) {
    const float junk = 0.125f;  // inside the view, so the first point is kept too
    std::memcpy(&mem[i], &junk, 4);
  }
  char* v = mem.data() + l.size;
  std::memset(v, 0x11, static_cast<size_t>(l.size));
  if (l.pixels) {
    const float xyzw[4] = {160.0f, 120.0f, 7.0f, 0.25f};
    std::memcpy(v, xyzw, sizeof xyzw);
  } else {
    std::memcpy(v, kPos, sizeof kPos);
  }
  if (l.normal >= 0) std::memcpy(v + l.normal, kNormal, sizeof kNormal);
  if (l.diffuse >= 0) std::memcpy(v + l.diffuse, &kDiffuse, 4);
  if (l.tex0 >= 0) std::memcpy(v + l.tex0, kTex0, sizeof kTex0);
  if (l.tex1 >= 0) std::memcpy(v + l.tex1, kTex1, sizeof kTex1);
  return mem;
}

class Primitives : public gltest::StageDeviceFixture {
 protected:
  void SetUp() override {
    StageDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
      glMatrixMode(mode);
      glLoadIdentity();
    }
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
      glActiveTexture(unit);
      glMatrixMode(GL_TEXTURE);
      glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  void Prime() {
    glColor4fv(kPriorColor);
    glNormal3fv(kPriorNormal);
    glMultiTexCoord2fv(GL_TEXTURE0, kPriorTex0);
    glMultiTexCoord2fv(GL_TEXTURE1, kPriorTex1);
  }

  // Checks the fed-back vertex and the current attributes after a draw of the second vertex.
  void Expect(const Layout& l, const FedVertex& v) {
    if (l.pixels) {
      EXPECT_FLOAT_EQ(v.x, viewport[0] + 160.0f / 640.0f * viewport[2]);
      EXPECT_FLOAT_EQ(v.y, viewport[1] + (480.0f - 120.0f) / 480.0f * viewport[3]);
      EXPECT_FLOAT_EQ(v.z, 0.5f);  // z = 0 in the -10..10 volume
      EXPECT_FLOAT_EQ(v.w, 1.0f);  // rhw unused
    } else {
      EXPECT_FLOAT_EQ(v.x, viewport[0] + (kPos[0] + 1) / 2 * viewport[2]);
      EXPECT_FLOAT_EQ(v.y, viewport[1] + (kPos[1] + 1) / 2 * viewport[3]);
      EXPECT_FLOAT_EQ(v.z, (kPos[2] + 1) / 2);
    }
    const float* c = kPriorColor;
    const float white[4] = {1, 1, 1, 1};
    const float diffuse[4] = {1.0f, 0x40 / 255.0f, 0x20 / 255.0f, 0x80 / 255.0f};
    if (l.diffuse >= 0)
      c = diffuse;
    else if (l.white)
      c = white;
    EXPECT_NEAR(v.r, c[0], 1e-6f);
    EXPECT_NEAR(v.g, c[1], 1e-6f);
    EXPECT_NEAR(v.b, c[2], 1e-6f);
    EXPECT_NEAR(v.a, c[3], 1e-6f);
    const float* t0 = l.tex0 >= 0 ? kTex0 : kPriorTex0;
    EXPECT_FLOAT_EQ(v.s, t0[0]);
    EXPECT_FLOAT_EQ(v.t, t0[1]);
    float now[4];
    GetCurrent(GL_CURRENT_NORMAL, now);
    const float* n = l.normal >= 0 ? kNormal : kPriorNormal;
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(now[k], n[k]) << "normal " << k;
    glActiveTexture(GL_TEXTURE1);
    GetCurrent(GL_CURRENT_TEXTURE_COORDS, now);
    glActiveTexture(GL_TEXTURE0);
    const float* t1 = l.tex1 >= 0 ? kTex1 : kPriorTex1;
    EXPECT_FLOAT_EQ(now[0], t1[0]);
    EXPECT_FLOAT_EQ(now[1], t1[1]);
  }

  // A vertex buffer of the format, locked for writing (Unlock it when filled).
  IDirect3DVertexBuffer7* LockedBuffer(DWORD fvf, DWORD count, void** data) {
    IDirect3DImp7 d3d;
    _D3DVERTEXBUFFERDESC desc = {sizeof(_D3DVERTEXBUFFERDESC), 0, fvf, count};
    IDirect3DVertexBuffer7* vb = nullptr;
    EXPECT_EQ(d3d.CreateVertexBuffer(&desc, &vb, 0), 0);
    *data = nullptr;
    if (vb) {
      EXPECT_EQ(vb->Lock(0, data, nullptr), 0);
    }
    return vb;
  }

  GLint viewport[4] = {};
};

// Every table entry: which routines it has and what each one issues, read from the layout's
// own offsets with a stride of 0 standing for the layout's size.
TEST_F(Primitives, EveryLayoutIssuesItsOwnAttributes) {
  const struct {
    Layout layout;
    bool indexed, memory, arrays;
  } table[] = {
      {{0x112, 32, 12, -1, 24, -1, true, false}, true, false, false},
      {{0x142, 24, -1, 12, 16, -1, false, false}, true, false, true},
      {{0x102, 20, -1, -1, 12, -1, true, false}, true, false, true},
      {{0x144, 28, -1, 16, 20, -1, false, true}, false, true, false},
      {{0x212, 40, 12, -1, 24, 32, true, false}, true, false, false},
      {{0x44, 20, -1, 16, -1, -1, false, true}, true, true, false},
      {{0x152, 36, 12, 24, 28, -1, false, false}, true, false, false},
      {{0x52, 28, 12, 24, -1, -1, false, false}, true, false, false},
      {{0x2, 12, -1, -1, -1, -1, false, false}, true, false, false},
      {{0x12, 24, 12, -1, -1, -1, false, false}, true, false, false},
      {{0x1C2, 28, -1, 12, 20, -1, false, false}, true, false, false},
      {{0x42, 16, -1, 12, -1, -1, false, false}, false, true, false},
  };
  const dxVertexHandler* entry = dxVertexHandler::gHandlers;
  for (const auto& row : table) {
    const Layout& l = row.layout;
    SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << l.fvf);
    ASSERT_EQ(entry->fvf, l.fvf);  // the table's order
    EXPECT_EQ(dxVertexHandler::getEntryForFVF(l.fvf), entry);
    EXPECT_EQ(dxPrimitives::BytesPerVertex(l.fvf), static_cast<unsigned long>(l.size));
    EXPECT_EQ(entry->indexed != nullptr, row.indexed);
    EXPECT_EQ(entry->memory != nullptr, row.memory);
    EXPECT_EQ(entry->arrays != nullptr, row.arrays);
    std::vector<char> mem = TwoVertices(l);
    if (entry->indexed) {
      SCOPED_TRACE("indexed");
      unsigned short index = 1;
      Prime();
      const auto points =
          Feedback([&] { entry->indexed(GL_POINTS, 1, &index, mem.data(), 0, device); });
      ASSERT_EQ(points.size(), 1u);
      Expect(l, points[0]);
    }
    if (entry->memory) {
      SCOPED_TRACE("memory");
      Prime();
      const auto points = Feedback([&] { entry->memory(GL_POINTS, 2, mem.data(), 0, device); });
      ASSERT_EQ(points.size(), 2u);
      Expect(l, points[1]);
    }
    ++entry;
  }
  EXPECT_EQ(entry->fvf, 0u);  // the end of the table
  EXPECT_EQ(dxVertexHandler::getEntryForFVF(0x1C4), &dxVertexHandler::gWireframe);
  EXPECT_EQ(dxVertexHandler::getEntryForFVF(0), &dxVertexHandler::gWireframe);
  EXPECT_EQ(dxVertexHandler::gWireframe.fvf, 0x2u);
  EXPECT_EQ(dxVertexHandler::gWireframe.memory, nullptr);
  EXPECT_EQ(dxVertexHandler::gWireframe.arrays, nullptr);
}

// The array set-ups give GL positions and texture coordinates; only the untextured-colour layout
// sets the colour (white), the other leaves the current one.
TEST_F(Primitives, ArraySetUpsFeedPositionsAndTextureCoordinates) {
  const struct {
    Layout layout;
  } cases[] = {
      {{0x142, 24, -1, -1, 16, -1, false, false}},  // its diffuse colours are not given to GL
      {{0x102, 20, -1, -1, 12, -1, true, false}},
  };
  for (const auto& c : cases) {
    const Layout& l = c.layout;
    SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << l.fvf);
    const dxVertexHandler* entry = dxVertexHandler::getEntryForFVF(l.fvf);
    ASSERT_NE(entry->arrays, nullptr);
    std::vector<char> mem = TwoVertices(l);
    if (l.fvf == 0x142) std::memcpy(mem.data() + l.size + 12, &kDiffuse, 4);
    Prime();
    const auto points = Feedback([&] {
      entry->arrays(mem.data(), l.size, device);
      glDrawArrays(GL_POINTS, 1, 1);
    });
    glDisableClientState(GL_VERTEX_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    ASSERT_EQ(points.size(), 1u);
    Expect(l, points[0]);
  }
}

}  // namespace

// Vertex-buffer draws start at the requested vertex: arrays set up once and reused, and
// indices counted from the first vertex.
TEST_F(Primitives, BufferDrawsStartAtTheRequestedVertex) {
  char* data = nullptr;
  IDirect3DVertexBuffer7* vb = LockedBuffer(0x142, 6, reinterpret_cast<void**>(&data));
  ASSERT_NE(data, nullptr);
  for (int i = 0; i < 6; ++i) {
    const float xyz[3] = {-0.75f + 0.25f * static_cast<float>(i), 0, 0};
    std::memcpy(data + 24 * i, xyz, sizeof xyz);
  }
  vb->Unlock();
  auto* imp = dynamic_cast<IDirect3DVertexBufferImp7*>(vb);
  ASSERT_NE(imp, nullptr);
  auto xOf = [&](int vertex) {
    return viewport[0] + (0.125f + 0.125f * static_cast<float>(vertex)) * viewport[2];
  };
  const struct {
    DWORD first;
    WORD index;  // 0xFFFF: the non-indexed draw
    int vertex;
  } draws[] = {{3, 0xFFFF, 3}, {4, 0xFFFF, 4}, {2, 1, 3}, {0, 5, 5}};
  for (const auto& d : draws) {
    SCOPED_TRACE(testing::Message() << "first " << d.first << ", index " << d.index);
    WORD index = d.index;
    HRESULT result = -1;
    const auto points = Feedback([&] {
      result = d.index == 0xFFFF ? device->DrawPrimitiveVB(D3DPT_POINTLIST, vb, d.first, 1, 0)
                                 : device->DrawIndexedPrimitiveVB(D3DPT_POINTLIST, vb, d.first,
                                                                  6 - d.first, &index, 1, 0);
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].x, xOf(d.vertex));
    EXPECT_EQ(imp->mArraysSet, 1);  // set by the first draw, kept by the others
  }
  vb->Release();
}

namespace {

std::string ReadFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return text;
}

// An indexed draw from a buffer whose vertices hold no position (4 bytes a vertex) is recorded
// from those bytes alone; the rest of each point is 0.
TEST_F(Primitives, RecordingANarrowLayoutReadsOnlyItsVertices) {
  const std::string path = ::testing::TempDir() + "narrow_" + std::to_string(getpid()) + ".3dmf";
  float* data = nullptr;
  IDirect3DVertexBuffer7* vb = LockedBuffer(0x40, 2, reinterpret_cast<void**>(&data));
  ASSERT_NE(data, nullptr);
  data[0] = 2.0f;
  data[1] = 3.0f;
  vb->Unlock();
  Recorder* saved = Recorder::me;
  {
    Recorder recorder(path.c_str());
    Recorder::me = &recorder;
    recorder.startRecording();
    WORD indices[2] = {1, 0};
    EXPECT_EQ(device->DrawIndexedPrimitiveVB(D3DPT_LINELIST, vb, 0, 2, indices, 2, 0), 0);
    recorder.cleanRecording();
    Recorder::me = saved;
  }
  vb->Release();
  const std::string text = ReadFile(path);
  std::remove(path.c_str());
  EXPECT_NE(text.find("# recIndexedPrimitive ( unknown, 2 )\nPolyLine (\n\t2 # nVertices\n\t3 0 "
                      "0\n\t2 0 0\n)\n"),
            std::string::npos)
      << text;
}

}  // namespace

namespace {

TEST(PrimitiveTypes, MapToGLWithTheirVertexCounts) {
  const struct {
    unsigned long type, prim;
    int n, vertices;
  } cases[] = {
      {D3DPT_POINTLIST, GL_POINTS, 4, 4},
      {D3DPT_LINELIST, GL_LINES, 4, 8},
      {D3DPT_LINESTRIP, GL_LINE_STRIP, 4, 5},
      {D3DPT_TRIANGLELIST, GL_TRIANGLES, 4, 12},
      {D3DPT_TRIANGLESTRIP, GL_TRIANGLE_STRIP, 4, 6},
      // A count from the caller too large to multiply stays in range.
      {D3DPT_TRIANGLELIST, GL_TRIANGLES, INT32_MAX, INT32_MAX},
      {D3DPT_TRIANGLESTRIP, GL_TRIANGLE_STRIP, INT32_MAX, INT32_MAX},
  };
  for (const auto& c : cases) {
    unsigned long prim = 99;
    int vertices = -1;
    dxPrimitives::DXPrim2GLPrim(c.type, &prim, c.n, &vertices);
    EXPECT_EQ(prim, c.prim) << c.type;
    EXPECT_EQ(vertices, c.vertices) << c.type;
  }
  unsigned long prim = 99;
  dxPrimitives::DXPrim2GLPrim(D3DPT_LINELIST, &prim, 1, nullptr);  // the count is optional
  EXPECT_EQ(prim, static_cast<unsigned long>(GL_LINES));
  for (unsigned long bad : {0ul, 6ul, 7ul}) {
    try {
      dxPrimitives::DXPrim2GLPrim(bad, &prim, 1, nullptr);
      ADD_FAILURE() << "type " << bad << " was mapped";
    } catch (const osExcept& e) {
      EXPECT_EQ(e.text(), "unknown primitive type");
      EXPECT_EQ(e.code(), bad);
      EXPECT_STREQ(e.file(), "dxPrimitives");
      EXPECT_EQ(e.line(), 408);
    }
  }
}

}  // namespace
