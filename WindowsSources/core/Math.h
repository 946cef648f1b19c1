#pragma once
// The sine table and the 2D rotation the arrows are drawn with.

class CMath {
 public:
  // Entry i = sin(i degrees), i = 0..449, so the cosine of a is entry a + 90.
  static float _SineTable[450];

  // Fills the table; called once at start-up.
  static void Init();
  // Rotates (x, y), taken as 16-bit values, by the angle in whole degrees and moves it by the
  // centre; results truncated toward zero and kept to 16 bits. Negative angles turn the other
  // way (they are brought into 0..359).
  static void Calc2DRotation(int* outX, int* outY, int x, int y, short angle, int centreX,
                             int centreY);
};
