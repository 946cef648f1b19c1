// The map-position base of units.
#include "map/WorldBase.h"

#include "map/MapLinks.h"

CVXWorldBase::CVXWorldBase() { _pSprite = MAP_LINK(MakeUnitSprite, nullptr); }

CVXWorldBase::~CVXWorldBase() {
  if (_pSprite != nullptr) MAP_LINK_VOID(DeleteUnitSprite, _pSprite);
}
