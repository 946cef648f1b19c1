// Tests of the sine table and the rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Math.h"

namespace {
// Checks the sine table, indexed in whole degrees, and the integer rotation about a centre. The
// fixture calls CMath::Init before each test body, and each test then walks a list of cases.
class MathTest : public ::testing::Test {
 protected:
  void SetUp() override { CMath::Init(); }
};
}  // namespace

TEST_F(MathTest, SineTableCoversAFullTurnAndAQuarter) {
  struct Case {
    int index;
    float value;
  };
  // Index 449 is 360 + 89, so it must hold the sine of 89 degrees.
  for (const Case& c : {Case{0, 0.0f}, Case{30, 0.5f}, Case{90, 1.0f}, Case{270, -1.0f},
                        Case{360 + 30, 0.5f}, Case{449, std::sin(89.0f * 3.1415926535f / 180)}})
    EXPECT_NEAR(CMath::_SineTable[c.index], c.value, 1e-6) << c.index;
  EXPECT_NEAR(CMath::_SineTable[180], 0.0f, 1e-6);
}

TEST_F(MathTest, RotationAroundACentre) {
  struct Case {
    int x, y;
    short angle;
    int cx, cy;
    int outX, outY;
  };
  // (10, 0) turned by 90 is (0, 10); adding the centre (100, 200) gives (100, 210). 70000 wraps to
  // 70000 - 65536 = 4464.
  for (const Case& c : {Case{10, 0, 90, 100, 200, 100, 210}, Case{10, 0, 0, 100, 200, 110, 200},
                        Case{10, 0, 180, 100, 200, 90, 200}, Case{10, 0, 450, 100, 200, 100, 210},
                        Case{10, 0, -90, 100, 200, 100, 190}, Case{0, 10, 90, 0, 0, -10, 0},
                        // 16-bit arguments and results
                        Case{70000, 0, 0, 0, 0, 4464, 0}, Case{0, 0, 0, 40000, 1, -25536, 1}}) {
    // No case expects 12345, so an output left unwritten fails.
    int x = 12345, y = 12345;
    CMath::Calc2DRotation(&x, &y, c.x, c.y, c.angle, c.cx, c.cy);
    EXPECT_EQ(x, c.outX) << c.angle << " " << c.x;
    EXPECT_EQ(y, c.outY) << c.angle << " " << c.x;
  }
}
