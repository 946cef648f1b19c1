// Direct3D primitives drawn with OpenGL, one vertex routine per vertex format.
#include "DirectXCompat/core/dxPrimitives.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "DirectXCompat/core/PlatformBase.h"
#include "DirectXCompat/dx7/IDirect3DDeviceImp7.h"
#include "RenderStuff/CachedRendering.h"
#include "RenderStuff/VertexBuffer.h"

namespace Kestrel {

// Draws vertices packed in Direct3D's formats with OpenGL, one call per attribute or, for two of
// the formats, through client arrays. A format code is looked up in a table whose rows name the
// routines for indexed, consecutive and array drawing; a code not found there gets the green
// wire-frame routine. The Render methods translate the primitive type first, then lock the vertex
// buffer if there is one, draw and unlock. OpenGL's current colour is shared by all the routines,
// so a colour set by one stays in force until another sets its own.
float gWireframePhase = 0.0f;

namespace dxVertexHandlerImps {

namespace {

// Splits a colour packed as alpha, red, green, blue from the top byte down and passes it in
// OpenGL's order. 0x80FF0000 gives red 1, green and blue 0 and alpha 128/255, about 0.5. memcpy
// reads the value whatever the alignment of v + offset.
void Color(const char* v, int offset) {
  uint32_t c;
  std::memcpy(&c, v + offset, 4);
  glColor4f(static_cast<float>(((c >> 16) & 0xFF) / 255.0),
            static_cast<float>(((c >> 8) & 0xFF) / 255.0), static_cast<float>((c & 0xFF) / 255.0),
            static_cast<float>(((c >> 24) & 0xFF) / 255.0));
}

void Tex(const char* v, int offset) {
  float t[2];
  std::memcpy(t, v + offset, sizeof t);
  glTexCoord2f(t[0], t[1]);
}

void Normal(const char* v, int offset) {
  float n[3];
  std::memcpy(n, v + offset, sizeof n);
  glNormal3f(n[0], n[1], n[2]);
}

// glVertex3f emits the vertex with the colour, normal and texture coordinates current at that
// moment, so the vertex routines must call this after all the others.
void Position(const char* v) {
  float p[3];
  std::memcpy(p, v, sizeof p);
  glVertex3f(p[0], p[1], p[2]);
}

// Takes x and y only and puts the vertex at z 0; the two floats that follow in a 16-byte
// screen-space position are skipped.
void Position2D(const char* v) {
  float p[2];
  std::memcpy(p, v, sizeof p);
  glVertex3f(p[0], p[1], 0.0f);
}

// Hands vertex the address of each indexed vertex between glBegin and glEnd, so it may issue only
// calls that OpenGL allows there. With stride 32, index 3 is read at mem + 96. The indices must
// already be known to lie inside mem; the buffered Render checks them before it calls in.
template <typename Vertex>
void Indexed(unsigned long prim, unsigned int count, unsigned short* indices, char* mem,
             long stride, Vertex vertex) {
  glBegin(static_cast<GLenum>(prim));
  for (unsigned int i = 0; i < count; ++i) vertex(mem + static_cast<size_t>(indices[i]) * stride);
  glEnd();
}

// The same for vertices taken in memory order: with stride 20, vertex 3 is read at mem + 60.
template <typename Vertex>
void Consecutive(unsigned long prim, unsigned int count, char* mem, long stride, Vertex vertex) {
  glBegin(static_cast<GLenum>(prim));
  for (unsigned int i = 0; i < count; ++i) vertex(mem + static_cast<size_t>(i) * stride);
  glEnd();
}

// A stride of 0 means tightly packed vertices, so the format's own size is used. Render on caller
// memory relies on this by passing 0.
long StrideOr(long stride, long own) { return stride ? stride : own; }

// Saves the device's transforms and switches to pixel coordinates for vertices already in screen
// space. Each call needs a matching PixelCoordsEnd on the same device, or the pushed transforms
// stay in force. With a null device both do nothing and the current transforms apply.
void PixelCoordsBegin(IDirect3DDeviceImp7* device) {
  if (!device) return;
  device->mTransforms.Push();
  device->mTransforms.SetPixelCoordsTL();
}

void PixelCoordsEnd(IDirect3DDeviceImp7* device) {
  if (device) device->mTransforms.Pop();
}
}  // namespace

// Format 0x2 missing from the table: all indexed positions as one green line strip.
void DrawIndexedPrimitive0(unsigned long, unsigned int count, unsigned short* indices, char* mem,
                           long stride, IDirect3DDeviceImp7*) {
  // Each draw brightens the green by 0.001, from 0.5 towards 1.0, and then starts over; 250 draws
  // after a restart it is about 0.75.
  gWireframePhase += 0.001f;
  if (gWireframePhase > 0.5f) gWireframePhase = 0.0f;
  glColor3f(0.0f, 0.5f + gWireframePhase, 0.0f);
  // Any format lands here: read no more of a vertex than it holds.
  const long s = StrideOr(stride, 12);
  // A stride of 8 copies two floats and leaves z at 0.
  const size_t bytes = static_cast<size_t>(std::min<long>(s, 12));
  Indexed(GL_LINE_STRIP, count, indices, mem, s, [bytes](const char* v) {
    float p[3] = {0, 0, 0};
    std::memcpy(p, v, bytes);
    glVertex3f(p[0], p[1], p[2]);
  });
  // White is put back so that a later format without its own colour isn't drawn green.
  glColor3f(1, 1, 1);
}

// White is set first because format 0x112 carries no colour and would otherwise take the last one
// issued. Its 32 bytes are the position at 0, the normal at 12 and one texture pair at 24.
void DrawIndexedPrimitive1(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7*) {
  glColor3f(1, 1, 1);
  Indexed(prim, count, indices, mem, StrideOr(stride, 32), [](const char* v) {
    Tex(v, 24);
    Normal(v, 12);
    Position(v);
  });
}

// The colour sits at 12 and the texture pair at 16, so each vertex brings its own colour and no
// white is needed.
void DrawIndexedPrimitive2(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7*) {
  Indexed(prim, count, indices, mem, StrideOr(stride, 24), [](const char* v) {
    Tex(v, 16);
    Color(v, 12);
    Position(v);
  });
}

void DrawIndexedPrimitive3(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7*) {
  glColor3f(1, 1, 1);
  Indexed(prim, count, indices, mem, StrideOr(stride, 20), [](const char* v) {
    Tex(v, 12);
    Position(v);
  });
}

// Two texture sets: the pair at 24 goes to unit 0 through Tex and the pair at 32 to unit 1, which
// makes 40 bytes a vertex.
void DrawIndexedPrimitive4(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7*) {
  glColor3f(1, 1, 1);
  Indexed(prim, count, indices, mem, StrideOr(stride, 40), [](const char* v) {
    Tex(v, 24);
    float t[2];
    std::memcpy(t, v + 32, sizeof t);
    glMultiTexCoord2f(GL_TEXTURE1, t[0], t[1]);
    Normal(v, 12);
    Position(v);
  });
}

// Screen-space vertices of 20 bytes: a 16-byte position, then the colour. The pixel transforms are
// in force just for this draw.
void DrawIndexedPrimitive22(unsigned long prim, unsigned int count, unsigned short* indices,
                            char* mem, long stride, IDirect3DDeviceImp7* device) {
  PixelCoordsBegin(device);
  Indexed(prim, count, indices, mem, StrideOr(stride, 20), [](const char* v) {
    Color(v, 16);
    Position2D(v);
  });
  PixelCoordsEnd(device);
}

void DrawPrimitive22w(unsigned long prim, unsigned int count, char* mem, long stride,
                      IDirect3DDeviceImp7* device) {
  PixelCoordsBegin(device);
  Consecutive(prim, count, mem, StrideOr(stride, 20), [](const char* v) {
    Color(v, 16);
    Position2D(v);
  });
  PixelCoordsEnd(device);
}

// The same screen-space layout with a texture pair after the colour: 16 + 4 + 8 = 28 bytes.
void DrawPrimitive3w(unsigned long prim, unsigned int count, char* mem, long stride,
                     IDirect3DDeviceImp7* device) {
  PixelCoordsBegin(device);
  Consecutive(prim, count, mem, StrideOr(stride, 28), [](const char* v) {
    Tex(v, 20);
    Color(v, 16);
    Position2D(v);
  });
  PixelCoordsEnd(device);
}

// One texture set in 36 bytes: nothing beyond the vertex is read, and unit 1 gets nothing.
void DrawIndexedPrimitive23(unsigned long prim, unsigned int count, unsigned short* indices,
                            char* mem, long stride, IDirect3DDeviceImp7*) {
  Indexed(prim, count, indices, mem, StrideOr(stride, 36), [](const char* v) {
    Tex(v, 28);
    Normal(v, 12);
    Color(v, 24);
    Position(v);
  });
}

void DrawIndexedPrimitive24(unsigned long prim, unsigned int count, unsigned short* indices,
                            char* mem, long stride, IDirect3DDeviceImp7*) {
  Indexed(prim, count, indices, mem, StrideOr(stride, 28), [](const char* v) {
    Normal(v, 12);
    Color(v, 24);
    Position(v);
  });
}

// Only the position is issued, so the draw takes whatever colour, normal and texture coordinates
// are current.
void DrawIndexedPrimitive5(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7*) {
  Indexed(prim, count, indices, mem, StrideOr(stride, 12), [](const char* v) { Position(v); });
}

void DrawIndexedPrimitive6(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7*) {
  Indexed(prim, count, indices, mem, StrideOr(stride, 24), [](const char* v) {
    Normal(v, 12);
    Position(v);
  });
}

// The four bytes at 16 are the second colour that flag 0x80 adds. They are stepped over, which is
// why the texture pair is read at 20.
void DrawIndexedPrimitive7(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7*) {
  Indexed(prim, count, indices, mem, StrideOr(stride, 28), [](const char* v) {
    Tex(v, 20);
    Color(v, 12);
    Position(v);
  });
}

void DrawPrimitive25(unsigned long prim, unsigned int count, char* mem, long stride,
                     IDirect3DDeviceImp7*) {
  Consecutive(prim, count, mem, StrideOr(stride, 16), [](const char* v) {
    Color(v, 12);
    Position(v);
  });
}

// Sets up the arrays that glDrawArrays reads and issues no vertex itself. OpenGL notes the
// addresses and the stride, not the vertices. The texture pointer belongs to the client unit
// selected at the time, so glClientActiveTexture has to come before it.
void PrepareListsHandler2(char* mem, long stride, IDirect3DDeviceImp7*) {
  const long s = StrideOr(stride, 24);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(s), mem);
  glClientActiveTexture(GL_TEXTURE0);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(s), mem + 16);
}

void PrepareListsHandler3(char* mem, long stride, IDirect3DDeviceImp7*) {
  const long s = StrideOr(stride, 20);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(s), mem);
  glClientActiveTexture(GL_TEXTURE0);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(s), mem + 12);
  // No colour array is set up here, so the current colour covers the whole draw.
  glColor3f(1, 1, 1);
}

}  // namespace dxVertexHandlerImps

using namespace dxVertexHandlerImps;

// Rows are matched on the whole format code, and the row with code 0 ends the search, so it must
// stay last. A null routine means the format has no routine for that kind of draw: 0x144 has
// consecutive drawing only.
const dxVertexHandler dxVertexHandler::gHandlers[] = {
    {0x112, DrawIndexedPrimitive1, nullptr, nullptr},
    {0x142, DrawIndexedPrimitive2, nullptr, PrepareListsHandler2},
    {0x102, DrawIndexedPrimitive3, nullptr, PrepareListsHandler3},
    {0x144, nullptr, DrawPrimitive3w, nullptr},
    {0x212, DrawIndexedPrimitive4, nullptr, nullptr},
    {0x44, DrawIndexedPrimitive22, DrawPrimitive22w, nullptr},
    {0x152, DrawIndexedPrimitive23, nullptr, nullptr},
    {0x52, DrawIndexedPrimitive24, nullptr, nullptr},
    {0x2, DrawIndexedPrimitive5, nullptr, nullptr},
    {0x12, DrawIndexedPrimitive6, nullptr, nullptr},
    {0x1C2, DrawIndexedPrimitive7, nullptr, nullptr},
    {0x42, nullptr, DrawPrimitive25, nullptr},
    {0, nullptr, nullptr, nullptr},
};

// Kept apart from the table, where 0x2 has a routine of its own. The consecutive routine is null,
// so Render on caller memory throws for a format the table lacks, while an indexed draw still
// shows lines.
const dxVertexHandler dxVertexHandler::gWireframe = {0x2, DrawIndexedPrimitive0, nullptr, nullptr};

// Never returns null: a code without a row, 0 included, gets gWireframe.
const dxVertexHandler* dxVertexHandler::getEntryForFVF(unsigned long fvf) {
  for (const dxVertexHandler* e = gHandlers; e->fvf != 0; ++e)
    if (e->fvf == fvf) return e;
  return &gWireframe;
}

// n counts primitives, and the vertex count follows from the type: 5 separate triangles need 15
// vertices, a strip of 5 needs 7. Either output may be null. A type outside 1 to 5 throws before
// anything is written.
void dxPrimitives::DXPrim2GLPrim(unsigned long type, unsigned long* glPrim, int n,
                                 int* vertexCount) {
  unsigned long prim;
  int64_t count;  // wide: a count from the caller must not overflow
  switch (type) {
    case 1:
      prim = GL_POINTS;
      count = n;
      break;
    case 2:
      prim = GL_LINES;
      count = 2 * int64_t{n};
      break;
    case 3:
      prim = GL_LINE_STRIP;
      count = int64_t{n} + 1;
      break;
    case 4:
      prim = GL_TRIANGLES;
      count = 3 * int64_t{n};
      break;
    case 5:
      prim = GL_TRIANGLE_STRIP;
      count = int64_t{n} + 2;
      break;
    default: throw osExcept("unknown primitive type", type, "dxPrimitives", 408);
  }
  if (glPrim) *glPrim = prim;
  // Clamped rather than wrapped: 2147483647 triangles would need 6442450941 vertices and report
  // 2147483647.
  if (vertexCount)
    *vertexCount = static_cast<int>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
}

// Adds up the parts that the format flags announce. 0x212 gives 12 for the position, 12 for the
// normal and two texture sets of 8, which is 40.
unsigned long dxPrimitives::BytesPerVertex(unsigned long fvf) {
  unsigned long size = (fvf & 0x4) ? 16 : (fvf & 0x2) ? 12 : 0;
  if (fvf & 0x10) size += 12;
  if (fvf & 0x40) size += 4;
  if (fvf & 0x80) size += 4;
  const unsigned long sets = (fvf >> 8) & 0xF;
  // Indexed by a two-bit code per texture set, starting at bit 16: code 0 means two floats, 1
  // three, 2 four and 3 one.
  static const unsigned long floats[4] = {2, 3, 4, 1};
  for (unsigned long set = 0; set < sets; ++set) size += 4 * floats[(fvf >> (16 + 2 * set)) & 3];
  return size;
}

void dxPrimitives::Render(unsigned long type, unsigned long fvf, void* vertices,
                          unsigned long count, IDirect3DDeviceImp7* device) {
  const dxVertexHandler* entry = dxVertexHandler::getEntryForFVF(fvf);
  if (!entry->memory) throw std::exception();
  unsigned long prim;
  // count is already a number of vertices, so only the OpenGL type is asked for.
  DXPrim2GLPrim(type, &prim, static_cast<int>(count), nullptr);
  entry->memory(prim, static_cast<unsigned int>(count), static_cast<char*>(vertices), 0, device);
}

void dxPrimitives::Render(unsigned long type, const dxVertexHandler* entry, VertexBuffer* buffer,
                          unsigned long first, unsigned long count, IDirect3DDeviceImp7* device) {
  if (!entry || !entry->indexed || !buffer) throw std::exception();
  unsigned long prim;
  DXPrim2GLPrim(type, &prim, static_cast<int>(count), nullptr);
  // count is cut to what is left: with 100 vertices, first 90 and count 20 draw 10, and first 120
  // draws none. Testing first on its own beforehand keeps the subtraction from wrapping below
  // zero.
  try {
    // Never draw past the end of the buffer.
    if (first > buffer->mVertexCount)
      count = 0;
    else if (count > buffer->mVertexCount - first)
      count = buffer->mVertexCount - first;
    const bool needArrays = buffer->RenderLock_Part1();
    // The array pointers are set up only when RenderLock_Part1 returns true, and RenderLock_Part2
    // is told whether that was done.
    if (entry->arrays && needArrays) {
      entry->arrays(reinterpret_cast<char*>(buffer->mData), buffer->mStride, device);
      getGLErrors("mPrepLists");
      buffer->RenderLock_Part2(true);
    } else {
      buffer->RenderLock_Part2(false);
    }
    // The arrays start at the buffer's beginning, so first goes to glDrawArrays. The consecutive
    // routine has no such argument and gets an address already moved on by first * mStride.
    if (entry->arrays) {
      glDrawArrays(static_cast<GLenum>(prim), static_cast<GLint>(first),
                   static_cast<GLsizei>(count));
    } else if (entry->memory) {
      entry->memory(prim, static_cast<unsigned int>(count),
                    reinterpret_cast<char*>(buffer->mData) + first * buffer->mStride,
                    buffer->mStride, device);
    }
  } catch (...) {
    // Unlocks on the failing path as well, then replaces whatever was thrown by a plain
    // std::exception, so callers can't tell the causes apart.
    buffer->RenderUnlock();
    throw std::exception();
  }
  buffer->RenderUnlock();
}

void dxPrimitives::Render(unsigned long type, const dxVertexHandler* entry, VertexBuffer* buffer,
                          unsigned long first, unsigned long count, unsigned short* indices,
                          unsigned long indexCount, IDirect3DDeviceImp7* device) {
  if (!entry || !entry->indexed || !buffer || !indices) throw std::exception();
  unsigned long prim;
  DXPrim2GLPrim(type, &prim, static_cast<int>(count), nullptr);
  // Indices count from first: with first 10, index 95 means vertex 105, which a 100-vertex buffer
  // refuses. The whole list is checked before a vertex is issued, so a refused draw leaves nothing
  // half drawn.
  try {
    // Indices that reach past the buffer are refused rather than read.
    for (unsigned long i = 0; i < indexCount; ++i)
      if (first + indices[i] >= buffer->mVertexCount) throw std::exception();
    buffer->RenderLock_Part1();
    // Passes false because the indexed routines read the vertices from memory and set up no
    // arrays.
    buffer->RenderLock_Part2(false);
    char* base = reinterpret_cast<char*>(buffer->mData) + first * buffer->mStride;
    entry->indexed(prim, static_cast<unsigned int>(indexCount), indices, base, buffer->mStride,
                   device);
    // A recorder, when there is one, gets the draw after it has gone through. count matters only
    // here; the draw itself goes by indexCount.
    if (Recorder::me)
      Recorder::me->recIndexedPrimitive(
          static_cast<int>(prim), reinterpret_cast<const float*>(base),
          static_cast<int>(buffer->mStride), static_cast<int>(count),
          reinterpret_cast<const short*>(indices), static_cast<int>(indexCount));
  } catch (...) {
    buffer->RenderUnlock();
    throw std::exception();
  }
  buffer->RenderUnlock();
}

// The handle is zeroed after deletion, so a second call does nothing. The context that owns the
// list must be current.
void CachedPrimitives::Clean() {
  if (mList) glDeleteLists(mList, 1);
  mList = 0;
}

}  // namespace Kestrel
