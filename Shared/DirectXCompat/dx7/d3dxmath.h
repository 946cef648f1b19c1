/*
 * Supplies plain float structs and stateless functions that build, combine and apply 4x4
 * transforms, planes, curves and quaternions. Most results are written through an out pointer that
 * is also returned, so calls can be nested; D3DXMatrixInverse and D3DXPlaneIntersectLine return
 * null when there is no result. With row vectors the left factor of a product acts first, so a
 * full transform is world * view * projection. Angles are in radians. Pointers are dereferenced
 * unchecked, apart from the optional determinant.
 */
#pragma once
// The D3DX maths of DirectX 7: matrices for row vectors (v' = v * M), left-handed.

namespace Windows {

// The functions fill these structs from brace lists, so the order of the members is part of how
// they work.
struct D3DXVECTOR3 {
  float x, y, z;
};

struct D3DXVECTOR4 {
  float x, y, z, w;
};

// Points on the plane satisfy a * x + b * y + c * z + d = 0, so d is minus the distance from the
// origin along a unit normal.
struct D3DXPLANE {
  float a, b, c, d;
};

// Vector part first and scalar w last, the reverse of _D3DRMQUATERNION.
struct D3DXQUATERNION {
  float x, y, z, w;
};

// Row-major: _41, _42, _43 hold the translation.
struct D3DMATRIX {
  // Both views share the same 16 floats. Names count from one and indices from zero, so _41 is
  // m[3][0].
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};

// Adds accessors but no data, so the layout stays that of D3DMATRIX. Indices are zero-based and
// not range-checked.
struct D3DXMATRIX : D3DMATRIX {
  float& operator()(int row, int col) { return m[row][col]; }
  float operator()(int row, int col) const { return m[row][col]; }
};
// Guards against padding or added members, since code here walks the matrix as 16 consecutive
// floats.
static_assert(sizeof(D3DXMATRIX) == 64);

// Retained-mode quaternion: scalar first.
struct _D3DRMQUATERNION {
  float s;
  D3DXVECTOR3 v;
};
// As a parameter this decays to a pointer to rows, so a function taking it writes into the
// caller's array.
typedef float D3DRMMATRIX4D[4][4];

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixMultiplyTranspose(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m);
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll);
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q);
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up);
D3DXMATRIX* D3DXMatrixPerspectiveOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t,
                                             float zn, float zf);
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn,
                                       float zf);
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf);
D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane);

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m);
D3DXVECTOR3* D3DXVec3Hermite(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* t1,
                             const D3DXVECTOR3* v2, const D3DXVECTOR3* t2, float s);
D3DXVECTOR3* D3DXVec3CatmullRom(D3DXVECTOR3* out, const D3DXVECTOR3* v0, const D3DXVECTOR3* v1,
                                const D3DXVECTOR3* v2, const D3DXVECTOR3* v3, float s);
float CatmullRom1d(float s, float p0, float p1, float p2, float p3);

D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* p);
D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point,
                                    const D3DXVECTOR3* normal);
D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                               const D3DXVECTOR3* p3);
D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* plane, const D3DXVECTOR3* v1,
                                    const D3DXVECTOR3* v2);

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q);
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m);
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a,
                                    const D3DXQUATERNION* b, float t);

_D3DRMQUATERNION* D3DRMQuaternionSlerp(_D3DRMQUATERNION* out, const _D3DRMQUATERNION* a,
                                       const _D3DRMQUATERNION* b, float t);
void D3DRMMatrixFromQuaternion(D3DRMMATRIX4D matrix, const _D3DRMQUATERNION* q);

}  // namespace Windows

namespace Kestrel {
void CheckDegenerateMatrix(const Windows::D3DXMATRIX* m);
}
