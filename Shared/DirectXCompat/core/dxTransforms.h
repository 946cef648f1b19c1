#pragma once
// A device's world, view and projection matrices, loaded into OpenGL just before a draw, and
// the pixel-coordinate and unit-volume projections of 2D drawing.
#include <cstdint>

#include "DirectXCompat/dx7/d3d.h"
#include "RenderStuff/Basics.h"

namespace Kestrel {

class IDirect3DDeviceImp7;

class dxTransforms {
 public:
  struct UserMatrixState {
    UserMatrixState();
    void update();
    Windows::D3DXMATRIX user;
    Windows::D3DXMATRIX applied;
    uint8_t changed = 1;
  };

  int32_t SetTransform(Windows::_D3DTRANSFORMSTATETYPE type, const Windows::D3DXMATRIX* m);
  int32_t GetTransform(Windows::_D3DTRANSFORMSTATETYPE type, Windows::D3DXMATRIX* m) const;
  void ResetDevice(IDirect3DDeviceImp7* device);
  void PrepareRenderMatrix(bool force);
  void Push();
  void Pop();
  void SetPixelCoordsTL();
  void SetUnitVolume();
  void StartWorldOnly();
  void DoneWorldOnly();

  UserMatrixState mWorld;
  UserMatrixState mView;
  UserMatrixState mProjection;
  IDirect3DDeviceImp7* mDevice = nullptr;
  OurContext mContext;

 private:
  void MakeCurrent() const;
  UserMatrixState* StateFor(Windows::_D3DTRANSFORMSTATETYPE type);
};

// One quad from (left, top) to (right, bottom) at depth z, the unit texture square stretched
// over it with its first row at the top.
void DrawUnitTexturedQuad(float left, float top, float right, float bottom, float z);

}  // namespace Kestrel
