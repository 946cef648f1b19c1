/*
 * Declares the table that maps a Direct3D vertex format to its OpenGL routines, and the calls that
 * draw with it. A caller drawing from a VertexBuffer passes a table row, which getEntryForFVF
 * finds, while the overload for plain memory takes the format code and does the lookup itself.
 * Record draws at once, exactly as Render does.
 */
#pragma once
// Direct3D draw calls turned into OpenGL: primitive types, and per vertex format the routines
// that issue the vertices.
#include <cstdint>

namespace Kestrel {

class IDirect3DDeviceImp7;
class VertexBuffer;

// Indexed and Memory routines issue count vertices; an Arrays routine only sets the pointers up
// for a later draw.
struct dxVertexHandler {
  using Indexed = void (*)(unsigned long prim, unsigned int count, unsigned short* indices,
                           char* mem, long stride, IDirect3DDeviceImp7* device);
  using Memory = void (*)(unsigned long prim, unsigned int count, char* mem, long stride,
                          IDirect3DDeviceImp7* device);
  using Arrays = void (*)(char* mem, long stride, IDirect3DDeviceImp7* device);

  uint32_t fvf;
  Indexed indexed;
  Memory memory;
  Arrays arrays;

  static const dxVertexHandler gHandlers[];
  static const dxVertexHandler gWireframe;
  static const dxVertexHandler* getEntryForFVF(unsigned long fvf);
  static void setupFromDevice(IDirect3DDeviceImp7*) {}
};

class dxPrimitives {
 public:
  static void DXPrim2GLPrim(unsigned long type, unsigned long* glPrim, int count, int* vertexCount);
  static unsigned long BytesPerVertex(unsigned long fvf);

  void Render(unsigned long type, unsigned long fvf, void* vertices, unsigned long count,
              IDirect3DDeviceImp7* device);
  void Record(unsigned long type, unsigned long fvf, void* vertices, unsigned long count,
              IDirect3DDeviceImp7* device) {
    Render(type, fvf, vertices, count, device);
  }
  void Render(unsigned long type, const dxVertexHandler* entry, VertexBuffer* buffer,
              unsigned long first, unsigned long count, IDirect3DDeviceImp7* device);
  // first is added to each index, and indexCount is the number of vertices issued.
  void Render(unsigned long type, const dxVertexHandler* entry, VertexBuffer* buffer,
              unsigned long first, unsigned long count, unsigned short* indices,
              unsigned long indexCount, IDirect3DDeviceImp7* device);
  void Record(unsigned long type, const dxVertexHandler* entry, VertexBuffer* buffer,
              unsigned long first, unsigned long count, unsigned short* indices,
              unsigned long indexCount, IDirect3DDeviceImp7* device) {
    Render(type, entry, buffer, first, count, indices, indexCount, device);
  }
  void ResetDevice(IDirect3DDeviceImp7* device) { mDevice = device; }

  IDirect3DDeviceImp7* mDevice = nullptr;
};

// Holds an OpenGL display list, 0 meaning none. Setup forgets the handle without deleting the
// list, so Clean has to come first when one is held.
class CachedPrimitives {
 public:
  void Setup() {
    mList = 0;
    mCount = 0;
  }
  void Clean();
  uint32_t mList = 0;
  uint32_t mCount = 0;
};

// The shade phase of the wire-frame fallback, exposed for tests.
extern float gWireframePhase;

}  // namespace Kestrel
