// Tests of the D3DX maths.
#include <gtest/gtest.h>

#include <cmath>

#include "DirectXCompat/dx7/d3dxmath.h"

using namespace Windows;

namespace {

// Takes 16 values in row order: i / 4 picks the row and i % 4 the column, so the seventh value (i
// = 6) lands in m[1][2], which is _23.
D3DXMATRIX Make(std::initializer_list<float> v) {
  D3DXMATRIX m;
  int i = 0;
  for (float f : v) m.m[i / 4][i % 4] = f, ++i;
  return m;
}

// With eps 0 the entries must be equal. The checks do not stop the test, so one run reports each
// entry that differs, and a NaN entry fails too.
void ExpectNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float eps = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << "at " << r << "," << c;
}

// Its last column is 4, 8, 12, 16 rather than 0, 0, 0, 1, so transforms by it produce a w that is
// not 1. Tests that write to a matrix copy it first.
const D3DXMATRIX kA = Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});

}  // namespace

TEST(Maths, MultiplyAliasingOutputSquaresCorrectly) {
  D3DXMATRIX expected;
  D3DXMATRIX a = kA, b = kA;
  D3DXMatrixMultiply(&expected, &a, &b);
  // Row 1 times column 1: 1*1 + 2*5 + 3*9 + 4*13 = 90.
  EXPECT_FLOAT_EQ(expected._11, 90);
  EXPECT_FLOAT_EQ(expected._44, 600);
  D3DXMATRIX m = kA;
  // The output is also both inputs, so the product must be complete before it is stored. Were _11
  // overwritten with 90 first, _12 would come out as 278 instead of 100.
  EXPECT_EQ(D3DXMatrixMultiply(&m, &m, &m), &m);
  ExpectNear(m, expected);
  D3DXMATRIX t;
  D3DXMatrixMultiplyTranspose(&t, &a, &b);
  // _21 of the product is 202 and _12 is 100, so a result left untransposed fails here.
  EXPECT_FLOAT_EQ(t._12, expected._21);
}

TEST(Maths, InverseAndSingular) {
  D3DXMATRIX m, inv, product, id;
  D3DXMatrixRotationYawPitchRoll(&m, 0.3f, -0.7f, 1.1f);
  // A translation in the fourth row leaves the determinant of the rotation at 1 but makes the
  // inverse more than a plain transpose.
  m._41 = 5;
  m._42 = -2;
  float det = 0;
  ASSERT_EQ(D3DXMatrixInverse(&inv, &det, &m), &inv);
  EXPECT_NEAR(det, 1.0f, 1e-5f);
  D3DXMatrixMultiply(&product, &m, &inv);
  // This call also fills id, which the singular case below compares against.
  ExpectNear(product, *D3DXMatrixIdentity(&id));

  D3DXMATRIX singular = kA;  // rows in arithmetic progression
  // A value other than 0, so the check below proves that the determinant is written even when
  // there is no inverse.
  det = 7;
  D3DXMATRIX out = kA;
  EXPECT_EQ(D3DXMatrixInverse(&out, &det, &singular), nullptr);
  EXPECT_EQ(det, 0.0f);
  // On failure the output becomes the identity; it does not keep the kA it held before the call.
  ExpectNear(out, id, 0);
}

TEST(Maths, RotationsAreLeftHanded) {
  const float a = 0.5f, c = std::cos(a), s = std::sin(a);
  D3DXMATRIX x, y, z, axis;
  D3DXMatrixRotationX(&x, a);
  // Vectors are rows multiplied from the left, so row 2 shows where +y goes: (0, c, s), a turn
  // from y towards z.
  ExpectNear(x, Make({1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}));
  D3DXMatrixRotationY(&y, a);
  ExpectNear(y, Make({c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}));
  D3DXMatrixRotationZ(&z, a);
  ExpectNear(z, Make({c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  // The axis form agrees with the three principal rotations, and with the quaternion of the
  // same turn about a slanted axis (axes of any length are normalised first).
  const struct {
    D3DXVECTOR3 axis;
    const D3DXMATRIX* expected;
  } axes[] = {{{3, 0, 0}, &x}, {{0, 0.5f, 0}, &y}, {{0, 0, 2}, &z}};
  for (const auto& entry : axes) {
    D3DXMatrixRotationAxis(&axis, &entry.axis, a);
    ExpectNear(axis, *entry.expected);
  }
  const D3DXVECTOR3 slanted = {1, -2, 2};  // length 3
  // Dividing by the axis length 3 here makes q a unit quaternion: its vector part has length h * 3
  // = sin(a / 2).
  const float h = std::sin(a / 2) / 3;
  const D3DXQUATERNION q = {h, -2 * h, 2 * h, std::cos(a / 2)};
  D3DXMATRIX fromQuaternion;
  D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
  D3DXMatrixRotationAxis(&axis, &slanted, a);
  ExpectNear(axis, fromQuaternion);
  D3DXMATRIX ypr, expected;
  D3DXMatrixRotationYawPitchRoll(&ypr, 0.2f, 0.3f, 0.4f);
  D3DXMATRIX rz, rx, ry;
  // With row vectors the leftmost factor acts first: roll about z, then pitch about x, then yaw
  // about y. The arguments of the combined call come in the opposite order.
  D3DXMatrixMultiply(&expected, D3DXMatrixRotationZ(&rz, 0.4f), D3DXMatrixRotationX(&rx, 0.3f));
  D3DXMatrixMultiply(&expected, &expected, D3DXMatrixRotationY(&ry, 0.2f));
  ExpectNear(ypr, expected);
}

TEST(Maths, QuaternionRoundTripAndSlerp) {
  D3DXMATRIX m, back;
  D3DXMatrixRotationYawPitchRoll(&m, 0.9f, -0.4f, 2.0f);
  D3DXQUATERNION q;
  D3DXQuaternionRotationMatrix(&q, &m);
  D3DXMatrixRotationQuaternion(&back, &q);
  // The matrices are compared, not the quaternions, because q and -q describe the same rotation.
  ExpectNear(back, m);
  // Matrices whose trace is not positive take the other branches.
  for (float angle : {3.0f, -3.0f}) {
    D3DXMATRIX r;
    // At 3 radians the trace is 1 + 2 * cos(3), about -0.98. Turning about x, y and z in turn
    // makes a different diagonal entry the largest.
    D3DXMatrixRotationX(&r, angle);
    D3DXQuaternionRotationMatrix(&q, &r);
    D3DXMatrixRotationQuaternion(&back, &q);
    ExpectNear(back, r);
    D3DXMatrixRotationY(&r, angle);
    D3DXQuaternionRotationMatrix(&q, &r);
    D3DXMatrixRotationQuaternion(&back, &q);
    ExpectNear(back, r);
    D3DXMatrixRotationZ(&r, angle);
    D3DXQuaternionRotationMatrix(&q, &r);
    D3DXMatrixRotationQuaternion(&back, &q);
    ExpectNear(back, r);
  }
  const D3DXQUATERNION p = {0.5f, 0.5f, 0.5f, 0.5f}, minus = {-0.5f, -0.5f, -0.5f, -0.5f};
  for (float t : {0.0f, 0.3f, 1.0f}) {
    D3DXQUATERNION r;
    // The two ends are the same rotation with opposite signs (dot product -1). Slerp takes the
    // short way by flipping one end, so the result stays at +0.5 even at t = 1.
    D3DXQuaternionSlerp(&r, &p, &minus, t);
    EXPECT_NEAR(r.x, 0.5f, 1e-6f);
    EXPECT_NEAR(r.w, 0.5f, 1e-6f);
  }
  // Quaternions hold half the angle: 0.7853982 is 45 degrees for a turn of 90. Half way the turn
  // is 45 degrees, hence the sine of 22.5 degrees below.
  const D3DXQUATERNION id = {0, 0, 0, 1}, z90 = {0, 0, std::sin(0.7853982f), std::cos(0.7853982f)};
  D3DXQUATERNION half;
  D3DXQuaternionSlerp(&half, &id, &z90, 0.5f);
  EXPECT_NEAR(half.z, std::sin(0.3926991f), 1e-5f);
  // This type puts the scalar first and the vector after it, so w and z are copied across by hand.
  _D3DRMQUATERNION ra = {1, {0, 0, 0}}, rb = {z90.w, {0, 0, z90.z}}, rr;
  D3DRMQuaternionSlerp(&rr, &ra, &rb, 0.5f);
  EXPECT_NEAR(rr.s, half.w, 1e-6f);
  EXPECT_NEAR(rr.v.z, half.z, 1e-6f);
  D3DRMMATRIX4D rm;
  D3DRMMatrixFromQuaternion(rm, &rb);
  D3DXMATRIX zm;
  D3DXMatrixRotationZ(&zm, 1.5707964f);
  // This entry is sin(90 degrees) = 1; a transposed matrix would hold -1 here.
  EXPECT_NEAR(rm[0][1], zm._12, 1e-5f);
  const D3DXQUATERNION zero = {0, 0, 0, 0};
  D3DXQUATERNION n;
  D3DXQuaternionNormalize(&n, &zero);
  EXPECT_EQ(n.w, 0.0f);
}

TEST(Maths, ProjectionsMatchPublishedValues) {
  D3DXMATRIX fov, offCenter, ortho;
  // A 90 degree field of view reaches tan(45 degrees) * 1 = 1 to each side at the near plane,
  // which is the -1..1 window of the off-centre call.
  D3DXMatrixPerspectiveFovLH(&fov, 3.14159265f / 2, 1, 1, 100);
  D3DXMatrixPerspectiveOffCenterLH(&offCenter, -1, 1, -1, 1, 1, 100);
  ExpectNear(fov, offCenter, 1e-6f);
  EXPECT_FLOAT_EQ(offCenter._33, 100.0f / 99.0f);
  // Together with _33 this maps depth to 0..1: z = 1 gives 100/99 - 100/99 = 0, and z = 100 gives
  // 9900/99 = 100, which is 1 after the division by w = 100.
  EXPECT_FLOAT_EQ(offCenter._43, -100.0f / 99.0f);
  EXPECT_FLOAT_EQ(offCenter._34, 1.0f);
  D3DXMatrixOrthoLH(&ortho, 640, 480, 0, 10);
  ExpectNear(ortho, Make({2.0f / 640, 0, 0, 0, 0, 2.0f / 480, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1}));
  const D3DXVECTOR3 eye = {0, 0, -5}, at = {0, 0, 0}, up = {0, 1, 0};
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXVECTOR3 p;
  D3DXVec3TransformCoord(&p, &at, &view);
  EXPECT_NEAR(p.z, 5, 1e-6f);
  D3DXMATRIX scale, move;
  D3DXMatrixScaling(&scale, 2, 3, 4);
  D3DXMatrixTranslation(&move, 7, 8, 9);
  EXPECT_EQ(scale._33, 4);
  EXPECT_EQ(move._42, 8);
}

TEST(Maths, VectorTransforms) {
  D3DXMATRIX noW = kA;
  // With the w column cleared the transformed w is 0. The division must then be skipped, leaving
  // the plain sums.
  noW._14 = noW._24 = noW._34 = noW._44 = 0;
  const D3DXVECTOR3 v = {1, 1, 1};
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &noW);
  EXPECT_EQ(out.x, 1 + 5 + 9 + 13);
  EXPECT_EQ(out.z, 3 + 7 + 11 + 15);
  D3DXVec3TransformCoord(&out, &v, &kA);
  // Here w is 4 + 8 + 12 + 16 = 40, and the result is divided by it.
  EXPECT_FLOAT_EQ(out.x, 28.0f / 40.0f);
  D3DXVECTOR3 n = {1, 2, 3};
  // Input and output are the same vector. A normal ignores the translation row, so x is 38 without
  // the 13 of _41.
  D3DXVec3TransformNormal(&n, &n, &kA);
  EXPECT_EQ(n.x, 1 + 10 + 27);
  const D3DXVECTOR4 v4 = {1, 0, 0, 1};
  D3DXVECTOR4 o4;
  D3DXVec4Transform(&o4, &v4, &kA);
  // The four-component transform keeps w and does not divide by it.
  EXPECT_EQ(o4.w, 4 + 16);
  D3DXVECTOR3 zero = {0, 0, 0};
  D3DXVec3Normalize(&out, &zero);
  EXPECT_EQ(out.x, 0.0f);
}

TEST(Maths, SplinesPassThroughTheirPoints) {
  const D3DXVECTOR3 p0 = {0, 0, 0}, p1 = {1, 2, 3}, p2 = {4, 5, 6}, p3 = {9, 9, 9}, t = {1, 1, 1};
  D3DXVECTOR3 out;
  D3DXVec3CatmullRom(&out, &p0, &p1, &p2, &p3, 0);
  EXPECT_FLOAT_EQ(out.y, 2);
  D3DXVec3CatmullRom(&out, &p0, &p1, &p2, &p3, 1);
  EXPECT_FLOAT_EQ(out.y, 5);
  // Evenly spaced points give a straight line, so half way between 1 and 2 is 1.5.
  EXPECT_FLOAT_EQ(CatmullRom1d(0.5f, 0, 1, 2, 3), 1.5f);
  D3DXVec3Hermite(&out, &p1, &t, &p2, &t, 0);
  EXPECT_EQ(out.z, 3);
  D3DXVec3Hermite(&out, &p1, &t, &p2, &t, 1);
  EXPECT_EQ(out.z, 6);
  // Half way: the mean of the ends plus an eighth of the difference of the tangents.
  const D3DXVECTOR3 t3 = {3, 3, 3};
  D3DXVec3Hermite(&out, &p1, &t, &p2, &t3, 0.5f);
  EXPECT_FLOAT_EQ(out.z, 4.5f - 0.25f);
  D3DXVec3CatmullRom(&out, &p0, &p1, &p2, &p3, 0.5f);
  // The x values 0, 1, 4, 9 are squares; the cubic term cancels and the result is 2.25, the square
  // of 1.5.
  EXPECT_FLOAT_EQ(out.x, 1 + 0.5f * (2 + 0.5f * ((-2.5f + 8 - 4.5f) + 0.5f * (1.5f - 6 + 4.5f))));
}

TEST(Maths, LookAtBuildsItsAxesFromTheEye) {
  // Looking along +x with y up: +x is ahead (view z), +z world lies to the left (view -x).
  const D3DXVECTOR3 eye = {2, 0, 0}, at = {7, 0, 0}, up = {0, 3, 0};
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  // The target is 5 away and up has length 3, so unit entries show that both axes are normalised.
  // The -2 is minus the eye's distance along the view z axis.
  ExpectNear(view, Make({0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -2, 1}));
  const D3DXVECTOR3 left = {2, 0, 1};
  D3DXVECTOR3 p;
  D3DXVec3TransformCoord(&p, &left, &view);
  EXPECT_NEAR(p.x, -1, 1e-6f);
  EXPECT_NEAR(p.z, 0, 1e-6f);
}

// Zero-length vectors and normals are used as they are: no helper divides by zero.
TEST(Maths, DegenerateInputsStayFinite) {
  auto finite = [](const float* v, int n) {
    for (int i = 0; i < n; ++i)
      if (!std::isfinite(v[i])) return false;
    return true;
  };
  const D3DXVECTOR3 origin = {0, 0, 0}, up = {0, 1, 0};
  D3DXMATRIX m, id;
  D3DXMatrixIdentity(&id);
  D3DXMatrixLookAtLH(&m, &origin, &origin, &up);  // eye on the target
  EXPECT_TRUE(finite(&m.m[0][0], 16));
  D3DXMatrixRotationAxis(&m, &origin, 0.5f);  // no axis: cos on the diagonal
  EXPECT_TRUE(finite(&m.m[0][0], 16));
  EXPECT_NEAR(m._11, std::cos(0.5f), 1e-6f);
  EXPECT_EQ(m._12, 0.0f);
  const D3DXQUATERNION scalarOnly = {0, 0, 0, 0.5f};
  D3DXMatrixRotationQuaternion(&m, &scalarOnly);
  // The scalar 0.5 is not of unit length, but with a zero vector part the result is still exactly
  // the identity.
  ExpectNear(m, id, 0);
  const D3DXPLANE flat = {0, 0, 0, 3};
  D3DXPLANE p;
  D3DXPlaneNormalize(&p, &flat);
  // A plane with a zero normal has no length to divide by, so d stays 3.
  EXPECT_EQ(p.d, 3.0f);
  D3DXMatrixReflect(&m, &flat);
  ExpectNear(m, id, 0);
  const D3DXVECTOR3 a = {1, 1, 1}, b = {2, 2, 2}, c = {3, 3, 3};  // on one line
  D3DXPlaneFromPoints(&p, &a, &b, &c);
  EXPECT_TRUE(finite(&p.a, 4));
  EXPECT_EQ(p.a, 0.0f);
}

TEST(Maths, Planes) {
  const D3DXVECTOR3 a = {0, 0, 2}, b = {1, 0, 2}, c = {0, 1, 2};
  D3DXPLANE p;
  D3DXPlaneFromPoints(&p, &a, &b, &c);  // (b - a) x (c - a) points along +z
  EXPECT_NEAR(p.a, 0, 1e-6f);
  EXPECT_NEAR(p.c, 1, 1e-6f);
  EXPECT_NEAR(p.d, -2, 1e-6f);
  const D3DXVECTOR3 normal = {0, 0, 3};
  D3DXPlaneFromPointNormal(&p, &a, &normal);
  // The normal is used at its given length 3: d = -(3 * 2) = -6. Normalising below divides all of
  // it by 3, giving -2.
  EXPECT_EQ(p.d, -6);
  D3DXPLANE unit;
  D3DXPlaneNormalize(&unit, &p);
  EXPECT_FLOAT_EQ(unit.d, -2);
  const D3DXVECTOR3 from = {1, 1, 0}, to = {1, 1, 10};
  D3DXVECTOR3 hit = {7, 7, 7};
  // The plane still has its normal of length 3. The start gives -6 and the direction 30, so t =
  // 0.2 and z = 2.
  ASSERT_EQ(D3DXPlaneIntersectLine(&hit, &p, &from, &to), &hit);
  EXPECT_FLOAT_EQ(hit.z, 2);
  const D3DXVECTOR3 side = {5, 1, 0};
  hit = {7, 7, 7};
  // This line runs parallel to the plane: the call returns null and leaves hit as it was.
  EXPECT_EQ(D3DXPlaneIntersectLine(&hit, &p, &from, &side), nullptr);
  EXPECT_EQ(hit.x, 7);
  D3DXMATRIX reflect;
  D3DXMatrixReflect(&reflect, &p);  // mirror in z = 2
  D3DXVECTOR3 mirrored;
  D3DXVec3TransformCoord(&mirrored, &from, &reflect);
  // The mirror must allow for the normal's length 3: z = 0 lies 2 below the plane and lands 2
  // above it, at 4.
  EXPECT_NEAR(mirrored.z, 4, 1e-5f);
}
