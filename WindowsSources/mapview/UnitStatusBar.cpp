// A unit's status bar and its unload and headquarters markers.
#include "mapview/UnitStatusBar.h"

#include "mapview/MapViewLinks.h"
#include "session/SessionLinks.h"

namespace {

// The units answer what their bar shows; until they do, a bar shows no marker.
bool Ask(bool (*entry)(const CVXUnit*), const CVXUnit* unit, const char* name) {
  if (entry == nullptr) {
    ReportNotBuilt(name);
    return false;
  }
  return entry(unit);
}

bool CarriesArmies(const CVXUnit* unit) {
  if (!Ask(gMapViewLinks.UnitIsFleet, unit, "CVXUnit::isNavalUnit (the status bar's markers)"))
    return false;
  if (gMapViewLinks.UnitLandUnitsAboard == nullptr) {
    ReportNotBuilt("CVXNavalUnit transported units (the unload marker)");
    return false;
  }
  return gMapViewLinks.UnitLandUnitsAboard(unit) > 0;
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

CPoint CVXUnitStatusBar::MarkerPosition() const {
  int x = 0, y = 0;
  GetPosition(&x, &y);
  return CPoint{x + GetWidth() + 6, y};
}

int CVXUnitStatusBar::Draw(CVXDrawType pass) {
  CVXStatusBar::Draw(pass);
  const CPoint at = MarkerPosition();
  if (Ask(gMapViewLinks.UnitHasCommander, _Unit, "CVXUnit::GetCommander (the unload marker)") &&
      CarriesArmies(_Unit)) {
    _Unload->SetFrame(2);
    _Unload->MoveTo(at.x, at.y);
    _Unload->Draw(pass);
  }
  if (Ask(gMapViewLinks.UnitIsHQ, _Unit, "CVXUnit::IsHQ (the headquarters marker)")) {
    _HQ->MoveTo(at.x, at.y);
    _HQ->Draw(pass);
  }
  return 0;
}

bool CVXUnitStatusBar::IsOverUnloadBlubb(CPoint screen) {
  if (!CarriesArmies(_Unit)) return false;
  const CPoint at = MarkerPosition();
  _Unload->MoveTo(at.x, at.y);
  return _Unload->Within(screen.x, screen.y);
}
