#pragma once
// The status bar drawn with a unit: the bar itself, the unload marker of a fleet that carries
// armies and the headquarters marker.
#include "core/Point.h"
#include "mapview/StatusBar.h"

class CVXUnit;

class CVXUnitStatusBar : public CVXStatusBar {
 public:
  static constexpr int kWidth = 44;
  static constexpr int kHeight = 7;

  explicit CVXUnitStatusBar(CVXUnit* unit);
  ~CVXUnitStatusBar() override;

  // The bar, then the markers its unit calls for; 0.
  int Draw(CVXDrawType pass) override;
  // True when the unit is a fleet carrying land units and the point is on the unload marker.
  bool IsOverUnloadBlubb(CPoint screen);
  bool IsUnitStatusBar() override { return true; }
  CSpriteWorld* GetUnloadMarker() const { return _Unload; }
  CSpriteWorld* GetHQMarker() const { return _HQ; }

 private:
  // Where the markers stand: right of the bar.
  CPoint MarkerPosition() const;

  CVXUnit* _Unit;
  CSpriteWorld* _Unload;
  CSpriteWorld* _HQ;
};
