#pragma once
// The progress bar of battles: picture A left of a boundary, picture B right of it, and a marker
// on the boundary, composed in a 16-bit sprite the size of picture A.
#include "graphics/Sprite.h"

class CVXProgressBar : public CSprite {
 public:
  static constexpr const char* kTypeA = "gfx\\interface\\battle_progress A.bmp";
  static constexpr const char* kTypeB = "gfx\\interface\\battle_progress B.bmp";
  static constexpr const char* kMarker = "gfx\\interface\\battle_progress marker.bmp";

  CVXProgressBar();
  ~CVXProgressBar() override = default;

  // Loads and frees the three shared pictures.
  static void Init();
  static void DeInit();

  // The boundary at the fraction of the width (below 0 is 0, 1 and above is 0.9999).
  void ReDraw(float fraction);
  // The boundary column of the last ReDraw, and where its marker went.
  int GetBoundary() const { return _Boundary; }
  int GetMarkerX() const { return _MarkerX; }

  static CSprite* _pTypeA;
  static CSprite* _pTypeB;
  static CSprite* _pMarker;

 private:
  int _Boundary = 0;
  int _MarkerX = 0;
};
