/*
 * Declares an abstract COM-style interface that hands out the DirectDraw and Direct3D 7 objects
 * behind a window, with free functions around it. D3DXCreateContext delivers the context through
 * its last parameter, and callers then work through the virtual methods.
 */
#pragma once
// The D3DX 7 context: a primary, a back buffer and a device in one object.
#include "DirectXCompat/dx7/d3d.h"

namespace Windows {

// Has all 32 bits set, the largest DWORD, so it cannot collide with an ordinary small index or
// size.
constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFF;

// Lifetime follows COM reference counting through IUnknown. Declaration order fixes the vtable
// slots, so implementers and callers must be built against the same order.
struct ID3DXContext : IUnknown {
  virtual IDirectDraw7* GetDD() = 0;
  virtual IDirect3D7* GetD3D() = 0;
  virtual IDirect3DDevice7* GetD3DDevice() = 0;
  virtual IDirectDrawSurface7* GetPrimary() = 0;
  virtual IDirectDrawSurface7* GetZBuffer() = 0;
  virtual IDirectDrawSurface7* GetBackBuffer(DWORD which) = 0;
  virtual HWND GetWindow() = 0;
  virtual HWND GetFocusWindow() = 0;
  virtual HRESULT GetDeviceIndex(DWORD* index, DWORD* hwLevel) = 0;
  virtual DWORD GetNumBackBuffers() = 0;
  virtual HRESULT GetNumBits(DWORD* color, DWORD* depth, DWORD* alpha, DWORD* stencil) = 0;
  virtual HRESULT GetBufferSize(DWORD* width, DWORD* height) = 0;
  virtual DWORD GetCreationFlags() = 0;
  virtual DWORD GetRefreshRate() = 0;
  virtual HRESULT RestoreSurfaces() = 0;
  virtual HRESULT Resize(DWORD width, DWORD height) = 0;
  virtual HRESULT UpdateFrame(DWORD flags) = 0;
  virtual HRESULT DrawDebugText(float x, float y, D3DCOLOR color, char* text) = 0;
  virtual HRESULT SetClearColor(D3DCOLOR color) = 0;
  virtual HRESULT SetClearDepth(float z) = 0;
  virtual HRESULT SetClearStencil(DWORD stencil) = 0;
  virtual HRESULT Clear(DWORD flags) = 0;
};

HRESULT D3DXInitialize();
HRESULT D3DXUninitialize();
char* D3DXGetErrorString(HRESULT hr, DWORD size, char* buffer);
HRESULT D3DXCreateContext(DWORD deviceIndex, DWORD flags, HWND hwnd, DWORD width, DWORD height,
                          ID3DXContext** out);

}  // namespace Windows
