/*
 * Declares the constants, records and abstract interfaces of Direct3D 7, with no behaviour of its
 * own. IDirect3D7 creates devices and vertex buffers; the device holds the transforms, lights,
 * render states and texture stages, and its draw calls use whatever is set at that moment. Methods
 * return an HRESULT and deliver results through pointers. States travel as a number naming the
 * setting plus a DWORD, so both sides must agree on the values given here.
 */
#pragma once
// The Direct3D 7 interfaces and records the game is written against.
#include "DirectXCompat/dx7/d3dxmath.h"
#include "DirectXCompat/dx7/ddraw.h"

namespace Windows {

struct IDirect3D7;
struct IDirect3DDevice7;
struct IDirect3DVertexBuffer7;

using D3DCOLOR = DWORD;
using D3DVALUE = float;
constexpr HRESULT D3D_OK = 0;
// Callbacks return these to stop or go on. D3D_OK has the same value as the cancel code, so a
// callback that returns D3D_OK ends the enumeration after one entry.
constexpr HRESULT D3DENUMRET_CANCEL = 0;
constexpr HRESULT D3DENUMRET_OK = 1;

constexpr DWORD D3DDEVCAPS_SEPARATETEXTUREMEMORIES = 0x4000;
constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr DWORD D3DDEVCAPS_HWRASTERIZATION = 0x80000;

// Bits that may be combined: 0x3 clears colour and depth together.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;

// Flexible vertex format bits.
constexpr DWORD D3DFVF_XYZ = 0x2;
// Positions already in screen space, with a fourth float for 1/w, so transform and lighting are
// skipped. It is used in place of D3DFVF_XYZ, not along with it.
constexpr DWORD D3DFVF_XYZRHW = 0x4;
constexpr DWORD D3DFVF_NORMAL = 0x10;
// A vertex holds its parts in a fixed order, and the bits tell which are present. 0x1C4 means
// screen position, diffuse, specular and one coordinate pair: 16 + 4 + 4 + 8 = 32 bytes.
constexpr DWORD D3DFVF_DIFFUSE = 0x40;
constexpr DWORD D3DFVF_SPECULAR = 0x80;
// This and the next value are a count of coordinate sets, not separate bits: joining them gives
// 0x300, which means three sets.
constexpr DWORD D3DFVF_TEX1 = 0x100;
constexpr DWORD D3DFVF_TEX2 = 0x200;

// Two corners, not a corner and a size.
struct D3DRECT {
  LONG x1, y1, x2, y2;
};

// Unlike D3DRECT this is an origin and a size, plus the range that depth values are mapped into.
struct D3DVIEWPORT7 {
  DWORD dwX, dwY, dwWidth, dwHeight;
  D3DVALUE dvMinZ, dvMaxZ;
};

// Floats in the order red, green, blue, alpha, whereas a D3DCOLOR packs alpha into its top byte,
// then red, green and blue.
struct D3DCOLORVALUE {
  float r, g, b, a;
};

struct D3DVECTOR {
  float x, y, z;
};

struct D3DMATERIAL7 {
  D3DCOLORVALUE diffuse, ambient, specular, emissive;
  D3DVALUE power;
};

// The three attenuation factors divide the light by a0 + a1 * d + a2 * d * d at distance d: with
// 1, 0 and 0.25 it drops to half at distance 2. The two angles are the inner and outer cone of a
// spotlight, in radians.
struct D3DLIGHT7 {
  DWORD dltType;
  D3DCOLORVALUE dcvDiffuse, dcvSpecular, dcvAmbient;
  D3DVECTOR dvPosition, dvDirection;
  D3DVALUE dvRange, dvFalloff, dvAttenuation0, dvAttenuation1, dvAttenuation2, dvTheta, dvPhi;
};

struct D3DCLIPSTATUS {
  DWORD dwFlags, dwStatus;
  float minx, maxx, miny, maxy, minz, maxz;
};

// Element i lies at lpvData + i * dwStride, so a component may sit in an array of its own or
// inside larger records.
struct D3DDP_PTRSTRIDE {
  void* lpvData;
  DWORD dwStride;
};

// Each vertex component has its own pointer and stride; which ones are read depends on the vertex
// format passed along with it.
struct D3DDRAWPRIMITIVESTRIDEDDATA {
  D3DDP_PTRSTRIDE position, normal, diffuse, specular, textureCoords[8];
};

// The same capability set is reported separately for lines and for triangles.
struct D3DPRIMCAPS {
  DWORD dwSize, dwMiscCaps, dwRasterCaps, dwZCmpCaps, dwSrcBlendCaps, dwDestBlendCaps,
      dwAlphaCmpCaps, dwShadeCaps, dwTextureCaps, dwTextureFilterCaps, dwTextureBlendCaps,
      dwTextureAddressCaps, dwStippleWidth, dwStippleHeight;
};

// Has no size field, unlike the DirectDraw descriptions, so whoever fills it assumes the full
// record.
struct D3DDEVICEDESC7 {
  DWORD dwDevCaps;
  D3DPRIMCAPS dpcLineCaps;
  D3DPRIMCAPS dpcTriCaps;
  DWORD dwDeviceRenderBitDepth;
  DWORD dwDeviceZBufferBitDepth;
  DWORD dwMinTextureWidth, dwMinTextureHeight;
  DWORD dwMaxTextureWidth, dwMaxTextureHeight;
  DWORD dwMaxTextureRepeat;
  DWORD dwMaxTextureAspectRatio;
  DWORD dwMaxAnisotropy;
  D3DVALUE dvGuardBandLeft, dvGuardBandTop, dvGuardBandRight, dvGuardBandBottom;
  D3DVALUE dvExtentsAdjust;
  DWORD dwStencilCaps;
  DWORD dwFVFCaps;
  DWORD dwTextureOpCaps;
  // Stages can work without a texture, so this may be larger than the number of simultaneous
  // textures that follows.
  WORD wMaxTextureBlendStages;
  WORD wMaxSimultaneousTextures;
  DWORD dwMaxActiveLights;
  D3DVALUE dvMaxVertexW;
  GUID deviceGUID;
  WORD wMaxUserClipPlanes;
  WORD wMaxVertexBlendMatrices;
  DWORD dwVertexProcessingCaps;
  DWORD dwReserved1, dwReserved2, dwReserved3, dwReserved4;
};

// The interfaces below use the tag with the underscore; the alias names the same type.
struct _D3DVERTEXBUFFERDESC {
  DWORD dwSize;
  DWORD dwCaps;
  DWORD dwFVF;
  DWORD dwNumVertices;
};
using D3DVERTEXBUFFERDESC = _D3DVERTEXBUFFERDESC;

// Decides how vertices are grouped. Six vertices make two triangles as a list, but four as a strip
// or a fan.
enum _D3DPRIMITIVETYPE : uint32_t {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
  D3DPT_TRIANGLEFAN = 6,
};
using D3DPRIMITIVETYPE = _D3DPRIMITIVETYPE;

// Texture matrices start at 16, one per stage, so the gap after the world matrices is intended.
enum _D3DTRANSFORMSTATETYPE : uint32_t {
  D3DTRANSFORMSTATE_WORLD = 1,
  D3DTRANSFORMSTATE_VIEW = 2,
  D3DTRANSFORMSTATE_PROJECTION = 3,
  D3DTRANSFORMSTATE_WORLD1 = 4,
  D3DTRANSFORMSTATE_TEXTURE0 = 16,
};
using D3DTRANSFORMSTATETYPE = _D3DTRANSFORMSTATETYPE;

enum _D3DRENDERSTATETYPE : uint32_t {
  D3DRENDERSTATE_ZENABLE = 7,
  D3DRENDERSTATE_ZWRITEENABLE = 14,
  // While this is off, the alpha reference and comparison function have no effect.
  D3DRENDERSTATE_ALPHATESTENABLE = 15,
  D3DRENDERSTATE_SRCBLEND = 19,
  D3DRENDERSTATE_DESTBLEND = 20,
  D3DRENDERSTATE_CULLMODE = 22,
  D3DRENDERSTATE_ZFUNC = 23,
  D3DRENDERSTATE_ALPHAREF = 24,
  D3DRENDERSTATE_ALPHAFUNC = 25,
  // The source and destination blend factors count only while this is on.
  D3DRENDERSTATE_ALPHABLENDENABLE = 27,
  // One packed colour for all stages, read wherever a stage argument is D3DTA_TFACTOR.
  D3DRENDERSTATE_TEXTUREFACTOR = 60,
};
using D3DRENDERSTATETYPE = _D3DRENDERSTATETYPE;

// Each stage keeps its own set of these. A stage combines its two arguments with its operation,
// separately for colour and alpha.
enum _D3DTEXTURESTAGESTATETYPE : uint32_t {
  D3DTSS_COLOROP = 1,
  D3DTSS_COLORARG1 = 2,
  D3DTSS_COLORARG2 = 3,
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
  // Chooses which of the vertex's coordinate sets the stage reads, so two stages can share one
  // set.
  D3DTSS_TEXCOORDINDEX = 11,
  // Sets both directions at once; the two values after it set U and V separately.
  D3DTSS_ADDRESS = 12,
  D3DTSS_ADDRESSU = 13,
  D3DTSS_ADDRESSV = 14,
  D3DTSS_BORDERCOLOR = 15,
  D3DTSS_MAGFILTER = 16,
  D3DTSS_MINFILTER = 17,
  D3DTSS_MIPFILTER = 18,
  // A float handed over as its bit pattern in a DWORD, not converted to a whole number.
  D3DTSS_MIPMAPLODBIAS = 19,
};
using D3DTEXTURESTAGESTATETYPE = _D3DTEXTURESTAGESTATETYPE;

enum _D3DTEXTUREOP : uint32_t {
  // Switches off this stage and the ones after it, so active stages must be consecutive from 0.
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  D3DTOP_MODULATE = 4,
  // The product is doubled and then clamped: 0.5 times 0.5 gives 0.5 again, and 1 times 1 stays 1.
  D3DTOP_MODULATE2X = 5,
  D3DTOP_MODULATE4X = 6,
  D3DTOP_ADD = 7,
  D3DTOP_DOTPRODUCT3 = 24,
};

constexpr DWORD D3DTA_DIFFUSE = 0;
// The result of the stage before; in stage 0 it is the diffuse colour.
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTA_TFACTOR = 3;
constexpr DWORD D3DTA_SPECULAR = 4;

// For a coordinate of 1.25, wrap reads 0.25, mirror reads 0.75, clamp reads the edge at 1, and
// border uses the border colour.
enum _D3DTEXTUREADDRESS : uint32_t {
  D3DTADDRESS_WRAP = 1,
  D3DTADDRESS_MIRROR = 2,
  D3DTADDRESS_CLAMP = 3,
  D3DTADDRESS_BORDER = 4,
};

constexpr DWORD D3DTFG_POINT = 1, D3DTFG_LINEAR = 2;
constexpr DWORD D3DTFN_POINT = 1, D3DTFN_LINEAR = 2;
// The mip values start with none, so point is 2 here but 1 in the other two sets; the sets must
// not be mixed.
constexpr DWORD D3DTFP_NONE = 1, D3DTFP_POINT = 2, D3DTFP_LINEAR = 3;

// Ordinary transparency pairs source alpha with inverse source alpha: at alpha 0.25 the result is
// a quarter of the new colour and three quarters of the old.
constexpr DWORD D3DBLEND_ZERO = 1, D3DBLEND_ONE = 2, D3DBLEND_SRCCOLOR = 3,
                D3DBLEND_INVSRCCOLOR = 4, D3DBLEND_SRCALPHA = 5, D3DBLEND_INVSRCALPHA = 6,
                D3DBLEND_DESTALPHA = 7, D3DBLEND_INVDESTALPHA = 8, D3DBLEND_DESTCOLOR = 9;
// Shared by the depth and the alpha test. The new value stands on the left: less-or-equal passes
// when the new depth is no greater than the stored one.
constexpr DWORD D3DCMP_NEVER = 1, D3DCMP_LESS = 2, D3DCMP_EQUAL = 3, D3DCMP_LESSEQUAL = 4,
                D3DCMP_GREATER = 5, D3DCMP_NOTEQUAL = 6, D3DCMP_GREATEREQUAL = 7, D3DCMP_ALWAYS = 8;

// No names are listed, but the fixed underlying type lets these hold any 32-bit value while
// keeping the signatures below distinct.
enum _D3DLIGHTSTATETYPE : uint32_t {};
enum _D3DSTATEBLOCKTYPE : uint32_t {};

using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(char* description, char* name, D3DDEVICEDESC7* desc,
                                              void* context);
using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* format, void* context);

// The starting point: objects come back through the out pointers with a reference that the caller
// must release.
struct IDirect3D7 : IUnknown {
  virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) = 0;
  // The surface becomes the device's first render target.
  virtual HRESULT CreateDevice(REFGUID guid, IDirectDrawSurface7* surface,
                               IDirect3DDevice7** out) = 0;
  virtual HRESULT CreateVertexBuffer(_D3DVERTEXBUFFERDESC* desc, IDirect3DVertexBuffer7** out,
                                     DWORD flags) = 0;
  virtual HRESULT EnumZBufferFormats(REFGUID guid, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                     void* context) = 0;
  virtual HRESULT EvictManagedTextures() = 0;
};

// Vertices stored for reuse. Their format and number are fixed by the description given at
// creation.
struct IDirect3DVertexBuffer7 : IUnknown {
  // The pointer is good only until Unlock, which must come before the buffer is drawn.
  virtual HRESULT Lock(DWORD flags, void** out, DWORD* size) = 0;
  virtual HRESULT Unlock() = 0;
  // Transforms count vertices of src, using the device's current state, and writes them into this
  // buffer starting at destIndex.
  virtual HRESULT ProcessVertices(DWORD op, DWORD destIndex, DWORD count,
                                  IDirect3DVertexBuffer7* src, DWORD srcIndex,
                                  IDirect3DDevice7* device, DWORD flags) = 0;
  virtual HRESULT GetVertexBufferDesc(_D3DVERTEXBUFFERDESC* desc) = 0;
  virtual HRESULT Optimize(IDirect3DDevice7* device, DWORD flags) = 0;
  virtual HRESULT ProcessVerticesStrided(DWORD op, DWORD destIndex, DWORD count,
                                         D3DDRAWPRIMITIVESTRIDEDDATA* data, DWORD fvf,
                                         IDirect3DDevice7* device, DWORD flags) = 0;
};

// Drawing goes between BeginScene and EndScene. Whatever is set stays in force until it is set
// again, so each draw call depends on the calls before it.
struct IDirect3DDevice7 : IUnknown {
  virtual HRESULT GetCaps(D3DDEVICEDESC7* desc) = 0;
  virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  virtual HRESULT GetDirect3D(IDirect3D7** out) = 0;
  virtual HRESULT SetRenderTarget(IDirectDrawSurface7* surface, DWORD flags) = 0;
  virtual HRESULT GetRenderTarget(IDirectDrawSurface7** out) = 0;
  // With no rectangles the whole viewport is cleared. The flags decide which of colour, depth and
  // stencil value are used.
  virtual HRESULT Clear(DWORD count, D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                        DWORD stencil) = 0;
  virtual HRESULT SetTransform(_D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(_D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(D3DVIEWPORT7* viewport) = 0;
  // Combines the matrix with the current one instead of replacing it.
  virtual HRESULT MultiplyTransform(_D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT7* viewport) = 0;
  virtual HRESULT SetMaterial(D3DMATERIAL7* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL7* material) = 0;
  virtual HRESULT SetLight(DWORD index, D3DLIGHT7* light) = 0;
  virtual HRESULT GetLight(DWORD index, D3DLIGHT7* light) = 0;
  virtual HRESULT SetRenderState(_D3DRENDERSTATETYPE type, DWORD value) = 0;
  virtual HRESULT GetRenderState(_D3DRENDERSTATETYPE type, DWORD* value) = 0;
  // State calls from here to EndStateBlock are recorded rather than applied; the number
  // EndStateBlock returns replays them through ApplyStateBlock.
  virtual HRESULT BeginStateBlock() = 0;
  virtual HRESULT EndStateBlock(DWORD* block) = 0;
  virtual HRESULT PreLoad(IDirectDrawSurface7* texture) = 0;
  // The count is of vertices, not of primitives: two separate triangles need 6.
  virtual HRESULT DrawPrimitive(_D3DPRIMITIVETYPE type, DWORD fvf, void* vertices, DWORD count,
                                DWORD flags) = 0;
  // Indices are 16 bits wide, so one call can reach at most 65536 vertices.
  virtual HRESULT DrawIndexedPrimitive(_D3DPRIMITIVETYPE type, DWORD fvf, void* vertices,
                                       DWORD count, WORD* indices, DWORD indexCount,
                                       DWORD flags) = 0;
  virtual HRESULT SetClipStatus(D3DCLIPSTATUS* status) = 0;
  virtual HRESULT GetClipStatus(D3DCLIPSTATUS* status) = 0;
  virtual HRESULT DrawPrimitiveStrided(_D3DPRIMITIVETYPE type, DWORD fvf,
                                       D3DDRAWPRIMITIVESTRIDEDDATA* data, DWORD count,
                                       DWORD flags) = 0;
  virtual HRESULT DrawIndexedPrimitiveStrided(_D3DPRIMITIVETYPE type, DWORD fvf,
                                              D3DDRAWPRIMITIVESTRIDEDDATA* data, DWORD count,
                                              WORD* indices, DWORD indexCount, DWORD flags) = 0;
  virtual HRESULT DrawPrimitiveVB(_D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                  DWORD first, DWORD count, DWORD flags) = 0;
  // Indices count from first, not from the start of the buffer: with first at 100, index 3 means
  // vertex 103.
  virtual HRESULT DrawIndexedPrimitiveVB(_D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                         DWORD first, DWORD count, WORD* indices, DWORD indexCount,
                                         DWORD flags) = 0;
  virtual HRESULT ComputeSphereVisibility(D3DVECTOR* centers, D3DVALUE* radii, DWORD count,
                                          DWORD flags, DWORD* results) = 0;
  virtual HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) = 0;
  // A null texture empties the stage.
  virtual HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) = 0;
  virtual HRESULT GetTextureStageState(DWORD stage, _D3DTEXTURESTAGESTATETYPE type,
                                       DWORD* value) = 0;
  virtual HRESULT SetTextureStageState(DWORD stage, _D3DTEXTURESTAGESTATETYPE type,
                                       DWORD value) = 0;
  virtual HRESULT ValidateDevice(DWORD* passes) = 0;
  virtual HRESULT ApplyStateBlock(DWORD block) = 0;
  virtual HRESULT CaptureStateBlock(DWORD block) = 0;
  virtual HRESULT DeleteStateBlock(DWORD block) = 0;
  virtual HRESULT CreateStateBlock(_D3DSTATEBLOCKTYPE type, DWORD* block) = 0;
  virtual HRESULT Load(IDirectDrawSurface7* dest, POINT* destPoint, IDirectDrawSurface7* src,
                       RECT* srcRect, DWORD flags) = 0;
  // Separate from SetLight: a light that has been described has no effect until it is enabled.
  virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
  virtual HRESULT GetLightEnable(DWORD index, BOOL* enable) = 0;
  // Four floats A, B, C and D; points where A*x + B*y + C*z + D is not negative are kept. 0, 1, 0,
  // -2 keeps what lies at y = 2 or above.
  virtual HRESULT SetClipPlane(DWORD index, D3DVALUE* plane) = 0;
  virtual HRESULT GetClipPlane(DWORD index, D3DVALUE* plane) = 0;
  virtual HRESULT GetInfo(DWORD id, void* info, DWORD size) = 0;
};

}  // namespace Windows
