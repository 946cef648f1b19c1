// A unit's status bar and its unload and headquarters markers.
#include "mapview/UnitStatusBar.h"

#include "military/Unit.h"

namespace {

// A fleet with land units aboard.
bool CarriesArmies(const CVXUnit* unit) {
  return unit->isNavalUnit() && unit->GetCarriedLandUnits(false) > 0;
}

}  // namespace

CVXUnitStatusBar::CVXUnitStatusBar(CVXUnit* unit)
    : CVXStatusBar(kWidth, kHeight, 2),
      _Unit(unit),
      _Unload(new CSpriteWorld("gfx\\interface\\profsmall.bmp")),
      _HQ(new CSpriteWorld("gfx\\interface\\hq.bmp")) {
  _Unload->SetTotalFrames(3);
}

CVXUnitStatusBar::~CVXUnitStatusBar() {
  delete _Unload;
  delete _HQ;
}

// Both markers get this one place, 6 pixels past the bar's right end. A bar at x 100 that is 44
// wide puts them at x 150, level with its top.
CPoint CVXUnitStatusBar::MarkerPosition() const {
  int x = 0, y = 0;
  GetPosition(&x, &y);
  return CPoint{x + GetWidth() + 6, y};
}

int CVXUnitStatusBar::Draw(CVXDrawType pass) {
  CVXStatusBar::Draw(pass);
  const CPoint at = MarkerPosition();
  if (_Unit->GetOwnCommander() != nullptr && CarriesArmies(_Unit)) {
    _Unload->SetFrame(2);
    _Unload->MoveTo(at.x, at.y);
    _Unload->Draw(pass);
  }
  // Drawn after the unload marker and at the same place, so when a unit calls for both, the
  // headquarters marker lies on top.
  if (_Unit->IsHQ()) {
    _HQ->MoveTo(at.x, at.y);
    _HQ->Draw(pass);
  }
  return 0;
}

bool CVXUnitStatusBar::IsOverUnloadBlubb(CPoint screen) {
  if (!CarriesArmies(_Unit)) return false;
  const CPoint at = MarkerPosition();
  // The marker sprite is moved before the test because Draw places it only when it shows it, and
  // the bar may have moved since.
  _Unload->MoveTo(at.x, at.y);
  return _Unload->Within(screen.x, screen.y);
}
