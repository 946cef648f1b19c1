// The sine table and the 2D rotation.
#include "core/Math.h"

#include <cmath>
#include <cstdint>

// Static storage starts as zeros, so until Init has run a rotation finds sine and cosine 0 and
// puts every point on the centre.
float CMath::_SineTable[450];

void CMath::Init() {
  const double pi = 3.1415926535;
  for (int i = 0; i < 450; ++i) _SineTable[i] = static_cast<float>(std::sin(i * pi / 180.0));
}

void CMath::Calc2DRotation(int* outX, int* outY, int x, int y, short angle, int centreX,
                           int centreY) {
  // The remainder keeps the sign of the angle: -450 gives -90, which becomes 270.
  int a = angle % 360;
  if (a < 0) a += 360;  // a negative remainder would index before the table
  const float fx = static_cast<float>(static_cast<int16_t>(x));
  const float fy = static_cast<float>(static_cast<int16_t>(y));
  const float sine = _SineTable[a];
  const float cosine = _SineTable[a + 90];
  // The centre is added before the fraction is cut: offset -0.5 with centre 10 gives 9, not 10.
  const float rx = fx * cosine - fy * sine + static_cast<float>(centreX);
  const float ry = fx * sine + fy * cosine + static_cast<float>(centreY);
  *outX = static_cast<int16_t>(static_cast<uint16_t>(static_cast<int>(rx)));
  *outY = static_cast<int16_t>(static_cast<uint16_t>(static_cast<int>(ry)));
}
