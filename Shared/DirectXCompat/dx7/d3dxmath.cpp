// The D3DX matrix and vector maths.
#include "DirectXCompat/dx7/d3dxmath.h"

#include <cmath>
#include <cstring>

namespace Windows {

namespace {

float Dot3(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Order matters, since swapping the arguments negates the result: (1,0,0) with (0,1,0) gives
// (0,0,1), the other way round (0,0,-1).
D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

D3DXVECTOR3 Sub(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Takes and returns values so that temporaries can be passed straight in. A zero vector comes back
// as zero, which D3DXMatrixLookAtLH relies on to stay free of NaN.
D3DXVECTOR3 NormalizedOrSame(const D3DXVECTOR3& v) {
  D3DXVECTOR3 out;
  D3DXVec3Normalize(&out, &v);
  return out;
}

// Sets every element, so a builder that starts here must write _44 itself if it needs w to stay 1.
void Zero(D3DXMATRIX* m) { std::memset(m->m, 0, sizeof m->m); }

}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  Zero(out);
  out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
  return out;
}

// Row-vector convention: the result applies a first, then b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  const D3DXMATRIX ca = *a;  // out may alias either input
  const D3DXMATRIX cb = *b;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out->m[r][c] = ca.m[r][0] * cb.m[0][c] + ca.m[r][1] * cb.m[1][c] + ca.m[r][2] * cb.m[2][c] +
                     ca.m[r][3] * cb.m[3][c];
  return out;
}

// The copy is what makes an in-place call work: without it, elements above the diagonal would be
// overwritten before their mirror elements were read.
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
  const D3DXMATRIX c = *m;
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) out->m[r][k] = c.m[k][r];
  return out;
}

// Yields the transpose of a * b, the form to use with column vectors. Both steps run in place on
// out, so it depends on the copies taken inside the two functions it calls.
D3DXMATRIX* D3DXMatrixMultiplyTranspose(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  D3DXMatrixMultiply(out, a, b);
  return D3DXMatrixTranspose(out, out);
}

// Inverts by cofactors: inv collects the adjugate, which is then divided by the determinant.
// Collecting into a local array first lets out be the same matrix as m. For a scaling by 2, 4, 5
// the determinant is 40 and inv[0] is 4 * 5 * 1 = 20, so _11 becomes 20 / 40 = 0.5.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
  // Treats the matrix as 16 floats in row order, so a[4 * row + column] is an element; a[12] is
  // _41.
  const float* a = &m->m[0][0];
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first row, reusing the cofactors already stored in the first column of inv.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Stored before the singular test, so the caller gets the zero as well; the pointer may be null.
  if (determinant) *determinant = det;
  // Exact comparison: a tiny but non-zero determinant still goes through the division and can give
  // huge elements. On zero, out holds the identity while the return value is null, so a caller
  // that ignores the result still has a usable matrix.
  if (det == 0.0f) {
    D3DXMatrixIdentity(out);
    return nullptr;
  }
  float* o = &out->m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  D3DXMatrixIdentity(out);
  out->_11 = sx;
  out->_22 = sy;
  out->_33 = sz;
  return out;
}

// The offset sits in the fourth row because a row vector (x, y, z, 1) picks that row up through
// its final 1.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
  return out;
}

// Positive angles turn +Y towards +Z: at a quarter turn (0,1,0) picks out the second row, (0, 0,
// 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_22 = c;
  out->_23 = s;
  out->_32 = -s;
  out->_33 = c;
  return out;
}

// The signs are mirrored compared with the X and Z versions, because a positive angle turns +Z
// towards +X: at a quarter turn (0,0,1) becomes (1,0,0).
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_13 = -s;
  out->_31 = s;
  out->_33 = c;
  return out;
}

// Positive angles turn +X towards +Y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_12 = s;
  out->_21 = -s;
  out->_22 = c;
  return out;
}

// Builds the axis-angle rotation in double and narrows only the final elements. With axis (0,0,1)
// the terms reduce to _12 = s and _21 = -s, matching D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
  double x = axis->x, y = axis->y, z = axis->z;
  const double len = std::sqrt(x * x + y * y + z * z);
  // The axis need not be unit length; the test only keeps a zero axis from being divided by zero.
  if (len != 0.0) {
    x /= len;
    y /= len;
    z /= len;
  }
  const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  const double t = 1.0 - c;
  D3DXMatrixIdentity(out);
  out->_11 = static_cast<float>(t * x * x + c);
  out->_12 = static_cast<float>(t * x * y + s * z);
  out->_13 = static_cast<float>(t * x * z - s * y);
  out->_21 = static_cast<float>(t * x * y - s * z);
  out->_22 = static_cast<float>(t * y * y + c);
  out->_23 = static_cast<float>(t * y * z + s * x);
  out->_31 = static_cast<float>(t * x * z + s * y);
  out->_32 = static_cast<float>(t * y * z - s * x);
  out->_33 = static_cast<float>(t * z * z + c);
  return out;
}

// Rolls about Z first, then pitches about X, then yaws about Y. Rotations do not commute, so
// changing the order of the products changes the orientation.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll) {
  D3DXMATRIX rz, rx, ry;
  D3DXMatrixRotationZ(&rz, roll);
  D3DXMatrixRotationX(&rx, pitch);
  D3DXMatrixRotationY(&ry, yaw);
  D3DXMatrixMultiply(out, &rz, &rx);
  // Passes out as both destination and left factor, which works because D3DXMatrixMultiply copies
  // its inputs.
  return D3DXMatrixMultiply(out, out, &ry);
}

// Expects a unit quaternion, as nothing here divides by its length. For a quarter turn about Z,
// (0, 0, 0.7071, 0.7071), _11 is 1 - 2 * 0.5 = 0 and _12 is 2 * 0.7071 * 0.7071 = 1, the same as
// D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
  D3DXMatrixIdentity(out);
  const float x = q->x, y = q->y, z = q->z, w = q->w;
  // No vector part means no rotation, whatever w is, so an all-zero quaternion also yields the
  // identity.
  if (x == 0.0f && y == 0.0f && z == 0.0f) return out;
  out->_11 = 1.0f - 2.0f * y * y - 2.0f * z * z;
  out->_12 = 2.0f * x * y + 2.0f * z * w;
  out->_13 = 2.0f * x * z - 2.0f * y * w;
  out->_21 = 2.0f * x * y - 2.0f * z * w;
  out->_22 = 1.0f - 2.0f * x * x - 2.0f * z * z;
  out->_23 = 2.0f * y * z + 2.0f * x * w;
  out->_31 = 2.0f * x * z + 2.0f * y * w;
  out->_32 = 2.0f * y * z - 2.0f * x * w;
  out->_33 = 1.0f - 2.0f * x * x - 2.0f * y * y;
  return out;
}

// Builds the world-to-view matrix from an orthonormal camera basis. With eye (0,0,-5), at the
// origin and up +Y, the axes equal the world axes and _43 is 5, so the origin lands five units in
// front of the camera.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  const D3DXVECTOR3 zaxis = NormalizedOrSame(Sub(*at, *eye));
  // When up is exactly parallel to the view direction the cross product is zero, and the x and y
  // columns of the matrix become zero instead of NaN.
  const D3DXVECTOR3 xaxis = NormalizedOrSame(Cross(*up, zaxis));
  // Needs no normalising: two perpendicular unit vectors have a unit cross product.
  const D3DXVECTOR3 yaxis = Cross(zaxis, xaxis);
  D3DXMatrixIdentity(out);
  // The axes go into columns, not rows: this is the transpose, hence the inverse, of the camera's
  // own rotation.
  out->_11 = xaxis.x;
  out->_12 = yaxis.x;
  out->_13 = zaxis.x;
  out->_21 = xaxis.y;
  out->_22 = yaxis.y;
  out->_23 = zaxis.y;
  out->_31 = xaxis.z;
  out->_32 = yaxis.z;
  out->_33 = zaxis.z;
  // Moves the eye to the origin, measured along the camera axes since the rotation is applied
  // first.
  out->_41 = -Dot3(xaxis, *eye);
  out->_42 = -Dot3(yaxis, *eye);
  out->_43 = -Dot3(zaxis, *eye);
  return out;
}

// Maps depth zn to 0 and zf to 1 after the divide by w. With zn = 1 and zf = 101, _33 is 1.01 and
// _43 is -1.01: z = 1 gives 0, and z = 101 gives (102.01 - 1.01) / 101 = 1. The pairs l and r, b
// and t, zn and zf must each differ, or a division by zero follows.
D3DXMATRIX* D3DXMatrixPerspectiveOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t,
                                             float zn, float zf) {
  Zero(out);
  out->_11 = 2.0f * zn / (r - l);
  out->_22 = 2.0f * zn / (t - b);
  out->_31 = (l + r) / (l - r);
  out->_32 = (t + b) / (b - t);
  out->_33 = zf / (zf - zn);
  // Copies view-space z into w, which makes the later divide shrink distant points; _44 has to
  // stay 0 for that.
  out->_34 = 1.0f;
  out->_43 = zn * zf / (zn - zf);
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn,
                                       float zf) {
  // Half the height of the view window at the near plane; fovy is the full vertical angle in
  // radians. At a quarter turn h equals zn, so _22 comes out as 1 and _11 as 1 / aspect.
  const float h = zn * std::tan(fovy / 2.0f);
  return D3DXMatrixPerspectiveOffCenterLH(out, -h * aspect, h * aspect, -h, h, zn, zf);
}

// Centred on the view axis, so with w = 800 an x of 400 maps to 1. Depth runs from 0 at zn to 1 at
// zf, and w stays 1, so there is no perspective.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf) {
  Zero(out);
  out->_11 = 2.0f / w;
  out->_22 = 2.0f / h;
  out->_33 = 1.0f / (zf - zn);
  out->_43 = zn / (zn - zf);
  out->_44 = 1.0f;
  return out;
}

// Mirrors points through the plane. For (0, 1, 0, -3), the plane y = 3, _22 is -1 and _42 is 6, so
// y = 5 goes to 1.
D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane) {
  D3DXPLANE p;
  // The factor of 2 below holds only for a unit normal, and d has to be scaled along with it.
  D3DXPlaneNormalize(&p, plane);
  const float n[3] = {p.a, p.b, p.c};
  D3DXMatrixIdentity(out);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out->m[r][c] = (r == c ? 1.0f : 0.0f) - 2.0f * n[r] * n[c];
  out->_41 = -2.0f * p.a * p.d;
  out->_42 = -2.0f * p.b * p.d;
  out->_43 = -2.0f * p.c * p.d;
  return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  const D3DXVECTOR3 c = *v;
  const float len = std::sqrt(Dot3(c, c));
  // A zero vector is returned as it is, so callers cannot count on unit length.
  if (len == 0.0f) {
    *out = c;
  } else {
    *out = {c.x / len, c.y / len, c.z / len};
  }
  return out;
}

// Treats v as a point with w = 1 and divides by the resulting w, so projection matrices can be
// used directly. Only v is copied, so out may be v but must not overlap the matrix.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const D3DXVECTOR3 c = *v;
  float x = c.x * m->_11 + c.y * m->_21 + c.z * m->_31 + m->_41;
  float y = c.x * m->_12 + c.y * m->_22 + c.z * m->_32 + m->_42;
  float z = c.x * m->_13 + c.y * m->_23 + c.z * m->_33 + m->_43;
  const float w = c.x * m->_14 + c.y * m->_24 + c.z * m->_34 + m->_44;
  // With w at 0 there is no finite point, and the undivided coordinates are returned.
  if (w != 0.0f) {
    x /= w;
    y /= w;
    z /= w;
  }
  *out = {x, y, z};
  return out;
}

// Leaves out the fourth row, so translation has no effect, and does not renormalise. For surface
// normals under uneven scaling the caller must pass the inverse transpose.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const D3DXVECTOR3 c = *v;
  *out = {c.x * m->_11 + c.y * m->_21 + c.z * m->_31, c.x * m->_12 + c.y * m->_22 + c.z * m->_32,
          c.x * m->_13 + c.y * m->_23 + c.z * m->_33};
  return out;
}

// Keeps w and does no divide, unlike D3DXVec3TransformCoord.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m) {
  const D3DXVECTOR4 c = *v;
  float r[4];
  for (int k = 0; k < 4; ++k)
    r[k] = c.x * m->m[0][k] + c.y * m->m[1][k] + c.z * m->m[2][k] + c.w * m->m[3][k];
  *out = {r[0], r[1], r[2], r[3]};
  return out;
}

// Blends two end points and their tangents: s = 0 gives v1 and s = 1 gives v2. At s = 0.5 the
// weights are 0.5, 0.125, 0.5 and -0.125. s is not clamped, so values outside 0 to 1 extrapolate.
D3DXVECTOR3* D3DXVec3Hermite(D3DXVECTOR3* out, const D3DXVECTOR3* v1, const D3DXVECTOR3* t1,
                             const D3DXVECTOR3* v2, const D3DXVECTOR3* t2, float s) {
  const float s2 = s * s, s3 = s2 * s;
  const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h2 = s3 - 2.0f * s2 + s;
  const float h3 = -2.0f * s3 + 3.0f * s2;
  const float h4 = s3 - s2;
  const D3DXVECTOR3 a = *v1, b = *t1, c = *v2, d = *t2;
  *out = {h1 * a.x + h2 * b.x + h3 * c.x + h4 * d.x, h1 * a.y + h2 * b.y + h3 * c.y + h4 * d.y,
          h1 * a.z + h2 * b.z + h3 * c.z + h4 * d.z};
  return out;
}

// Passes through p1 at s = 0 and p2 at s = 1; p0 and p3 only shape the slopes. The curve may
// overshoot: for 0, 1, 1, 0 at s = 0.5 it gives 1 + 0.5 * (0.5 - 0.25) = 1.125.
float CatmullRom1d(float s, float p0, float p1, float p2, float p3) {
  const double ds = s;
  const double v =
      p1 + ds * (0.5 * (p2 - p0) + ds * ((p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3) +
                                         ds * (-0.5 * p0 + 1.5 * p1 - 1.5 * p2 + 0.5 * p3)));
  return static_cast<float>(v);
}

D3DXVECTOR3* D3DXVec3CatmullRom(D3DXVECTOR3* out, const D3DXVECTOR3* v0, const D3DXVECTOR3* v1,
                                const D3DXVECTOR3* v2, const D3DXVECTOR3* v3, float s) {
  const D3DXVECTOR3 a = *v0, b = *v1, c = *v2, d = *v3;
  *out = {CatmullRom1d(s, a.x, b.x, c.x, d.x), CatmullRom1d(s, a.y, b.y, c.y, d.y),
          CatmullRom1d(s, a.z, b.z, c.z, d.z)};
  return out;
}

// Divides d by the normal's length too, so the plane stays where it was: (0, 2, 0, -6) becomes (0,
// 1, 0, -3). A zero normal is passed through unchanged.
D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* p) {
  const D3DXPLANE c = *p;
  const float len = std::sqrt(c.a * c.a + c.b * c.b + c.c * c.c);
  if (len == 0.0f) {
    *out = c;
  } else {
    *out = {c.a / len, c.b / len, c.c / len, c.d / len};
  }
  return out;
}

// Picks d so that the plane equation is zero at the point. The normal is not rescaled, so a * x +
// b * y + c * z + d is a true distance only if the caller passes a unit normal.
D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point,
                                    const D3DXVECTOR3* normal) {
  const D3DXVECTOR3 n = *normal;
  *out = {n.x, n.y, n.z, -Dot3(n, *point)};
  return out;
}

D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                               const D3DXVECTOR3* p3) {
  // The order of the points sets the side the normal faces: (0,1,0), (0,0,0), (1,0,0) gives +Z,
  // and swapping two of them flips it. Points on one line give a zero normal, which the
  // normalising step leaves alone.
  const D3DXVECTOR3 n = Cross(Sub(*p3, *p2), Sub(*p1, *p2));
  const D3DXPLANE raw = {n.x, n.y, n.z, -Dot3(n, *p2)};
  return D3DXPlaneNormalize(out, &raw);
}

// Works on the endless line through v1 and v2, not the segment. For the plane y = 3 with y going
// from 5 to 4, t is 2 and the hit at y = 3 lies beyond v2.
D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* plane, const D3DXVECTOR3* v1,
                                    const D3DXVECTOR3* v2) {
  const D3DXVECTOR3 n = {plane->a, plane->b, plane->c};
  const D3DXVECTOR3 dir = Sub(*v2, *v1);
  const float denom = Dot3(n, dir);
  // A nearly parallel line returns null and leaves out untouched. The limit is absolute, so it
  // depends on the length of the normal and the distance between the points.
  if (std::fabs(denom) < 1e-8f) return nullptr;
  const float t = -(Dot3(n, *v1) + plane->d) / denom;
  const D3DXVECTOR3 a = *v1;
  *out = {a.x + t * dir.x, a.y + t * dir.y, a.z + t * dir.z};
  return out;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
  const D3DXQUATERNION c = *q;
  const float len = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + c.w * c.w);
  // Written as a negated test so that a NaN length also takes the copying branch.
  if (!(len > 0.0f)) {
    *out = c;
  } else {
    *out = {c.x / len, c.y / len, c.z / len, c.w / len};
  }
  return out;
}

// Recovers a quaternion from a pure rotation; scaling is not removed first. Each branch takes a
// root for one component and divides the others by it, so the branches pick a component that is
// not near zero.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m) {
  const float trace = m->_11 + m->_22 + m->_33;
  D3DXQUATERNION q;
  if (trace > 0.0f) {
    q.w = static_cast<float>(std::sqrt(static_cast<double>(trace) + 1.0) / 2.0);
    // _23 - _32 equals 4 * x * w, so multiplying by 0.25 / w leaves x; the next two lines work
    // alike.
    const float f = 0.25f / q.w;
    q.x = (m->_23 - m->_32) * f;
    q.y = (m->_31 - m->_13) * f;
    q.z = (m->_12 - m->_21) * f;
  } else if (m->_11 > m->_22 && m->_11 > m->_33) {
    const double s = std::sqrt(1.0 + m->_11 - m->_22 - m->_33);
    q.x = static_cast<float>(0.5 * s);
    const float f = static_cast<float>(0.5 / s);
    q.y = (m->_12 + m->_21) * f;
    q.z = (m->_13 + m->_31) * f;
    q.w = (m->_23 - m->_32) * f;
  } else if (m->_22 > m->_33 && !(m->_11 > m->_22)) {
    const double s = std::sqrt(1.0 + m->_22 - m->_11 - m->_33);
    q.y = static_cast<float>(0.5 * s);
    const float f = static_cast<float>(0.5 / s);
    q.x = (m->_12 + m->_21) * f;
    q.z = (m->_23 + m->_32) * f;
    q.w = (m->_31 - m->_13) * f;
  } else {
    const double s = std::sqrt(1.0 + m->_33 - m->_11 - m->_22);
    q.z = static_cast<float>(0.5 * s);
    const float f = static_cast<float>(0.5 / s);
    q.x = (m->_13 + m->_31) * f;
    q.y = (m->_23 + m->_32) * f;
    q.w = (m->_12 - m->_21) * f;
  }
  *out = q;
  return out;
}

// Interpolates along the shorter arc between unit quaternions. Halfway from no rotation to a
// quarter turn about Z, theta is 45 degrees and both weights are 0.5412, giving z = 0.3827 and w =
// 0.9239, an eighth of a turn.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a,
                                    const D3DXQUATERNION* b, float t) {
  const D3DXQUATERNION qa = *a, qb = *b;
  const float d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
  const float c = std::fabs(d);
  float wa, wb;
  // Nearly equal rotations would divide by a sine close to zero, so plain linear weights are used,
  // without renormalising. It also catches a c that rounding pushed above 1, which acos could not
  // take.
  if (1.0f - c <= 0.001f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(c);
    const float st = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / st;
    wb = std::sin(t * theta) / st;
  }
  // q and -q are the same rotation, so a negative dot product is met by flipping b's weight. At t
  // = 1 the result is then -b, not b.
  if (d < 0.0f) wb = -wb;
  *out = {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z,
          wa * qa.w + wb * qb.w};
  return out;
}

// Moves the leading scalar into w for the D3DX version and back again. Working in locals lets out
// be either input.
_D3DRMQUATERNION* D3DRMQuaternionSlerp(_D3DRMQUATERNION* out, const _D3DRMQUATERNION* a,
                                       const _D3DRMQUATERNION* b, float t) {
  const D3DXQUATERNION qa = {a->v.x, a->v.y, a->v.z, a->s};
  const D3DXQUATERNION qb = {b->v.x, b->v.y, b->v.z, b->s};
  D3DXQUATERNION r;
  D3DXQuaternionSlerp(&r, &qa, &qb, t);
  out->s = r.w;
  out->v = {r.x, r.y, r.z};
  return out;
}

void D3DRMMatrixFromQuaternion(D3DRMMATRIX4D matrix, const _D3DRMQUATERNION* q) {
  const D3DXQUATERNION xq = {q->v.x, q->v.y, q->v.z, q->s};
  D3DXMATRIX m;
  D3DXMatrixRotationQuaternion(&m, &xq);
  // Takes the size from m.m because the array parameter is really a pointer, whose sizeof would
  // not cover the 64 bytes.
  std::memcpy(matrix, m.m, sizeof m.m);
}

}  // namespace Windows

namespace Kestrel {
void CheckDegenerateMatrix(const Windows::D3DXMATRIX*) {}
}  // namespace Kestrel
