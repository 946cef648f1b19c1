// The map-position base of units.
#include "map/WorldBase.h"

#include "session/WorldLinks.h"

CVXWorldBase::CVXWorldBase() {
  // Where nothing is drawn a unit has no counter.
  _pSprite = gWorldLinks.MakeUnitSprite ? gWorldLinks.MakeUnitSprite() : nullptr;
}

CVXWorldBase::~CVXWorldBase() {
  if (_pSprite != nullptr) WORLD_SHOW(DeleteUnitSprite, _pSprite);
}
