// The port marker: fleets entering and leaving a port and the marker's drawing.
#include "military/Port.h"

#include "country/Country.h"
#include "map/MapLinks.h"
#include "military/MilitaryLinks.h"
#include "military/Unit.h"
#include "session/SessionLinks.h"

CVXPort::CVXPort() {
  if (gMapLinks.MakeUnitSprite) sprite = gMapLinks.MakeUnitSprite();
  SetLevel(LEVEL_EMPTY);
}

CVXPort::~CVXPort() {
  units.RemoveAll();
  if (sprite != nullptr && gMapLinks.DeleteUnitSprite) gMapLinks.DeleteUnitSprite(sprite);
}

void CVXPort::SetLevel(int value) {
  level = value;
  if (sprite != nullptr && gMilitaryLinks.SetSpriteLevel)
    gMilitaryLinks.SetSpriteLevel(sprite, value);
}

void CVXPort::Enter(CVXUnit* unit) {
  if (unit == nullptr || units.Contains(unit)) return;
  if (units.IsEmpty()) SetLevel(LEVEL_OCCUPIED);
  const CVXCountry* owner = unit->GetCountry();
  const bool own = (owner != nullptr && owner->IsLocal()) ||
                   (gMapLinks.CanSelectUnit != nullptr && gMapLinks.CanSelectUnit(unit));
  if (own)
    units.AddHead(unit);
  else
    units.AddTail(unit);
}

void CVXPort::Leave(CVXUnit* unit) {
  units.Remove(units.Find(unit));
  if (units.IsEmpty()) SetLevel(LEVEL_EMPTY);
}

void CVXPort::Draw() {
  if (action != ACTION_PORT) {
    action = ACTION_PORT;
    if (sprite != nullptr && gMilitaryLinks.SetSpriteAction)
      gMilitaryLinks.SetSpriteAction(sprite, ACTION_PORT);
  }
  if (visible) {
    if (gMilitaryLinks.DrawPortSprite)
      gMilitaryLinks.DrawPortSprite(sprite, highlight == 1);
    else
      ReportNotBuilt("CUnitSprite::Draw (the port marker)");
  }
  highlight = 0;
}
