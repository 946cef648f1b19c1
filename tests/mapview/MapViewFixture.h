#pragma once
// The map view's statics put back to a known state around each test: no map limits, the default
// scroll rectangle, zoom 0 and a given map window.
#include "map/MapDefine.h"
#include "mapview/GameMapBase.h"

struct MapViewState {
  MapViewState() { Reset(); }
  ~MapViewState() { Reset(); }
  static void Reset() {
    CMapDefine::_Define.ResetLimit();
    CGameMapBase::nZoomLevel = 0;
    CGameMapBase::nFocusX = CGameMapBase::nFocusY = 0;
    CGameMapBase::nWorldX = 8816;
    CGameMapBase::nWorldY = 2600;
    CGameMapBase::ScrollRect = CRect(0, 0, 29951, 11519);
    CGameMapBase::SetMapWindow(CRect(224, 0, 1024, 768));
    CGameMapBase::MapSurface = nullptr;
  }
};
