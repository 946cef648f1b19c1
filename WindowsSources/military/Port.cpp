// The port marker: fleets entering and leaving a port and the marker's drawing.
#include "military/Port.h"

#include "country/Country.h"
#include "military/Unit.h"
#include "session/WorldLinks.h"

CVXPort::CVXPort() {
  if (gWorldLinks.MakeUnitSprite) sprite = gWorldLinks.MakeUnitSprite();
  SetLevel(LEVEL_EMPTY);
}

CVXPort::~CVXPort() {
  units.RemoveAll();
  if (sprite != nullptr && gWorldLinks.DeleteUnitSprite) gWorldLinks.DeleteUnitSprite(sprite);
}

void CVXPort::SetLevel(int value) {
  level = value;
  if (sprite != nullptr && gWorldLinks.SetSpriteLevel) gWorldLinks.SetSpriteLevel(sprite, value);
}

void CVXPort::Enter(CVXUnit* unit) {
  if (unit == nullptr || units.Contains(unit)) return;
  if (units.IsEmpty()) SetLevel(LEVEL_OCCUPIED);
  const CVXCountry* owner = unit->GetCountry();
  const bool own = (owner != nullptr && owner->IsLocal()) ||
                   (gWorldLinks.CanSelectUnit != nullptr && gWorldLinks.CanSelectUnit(unit));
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
    if (sprite != nullptr && gWorldLinks.SetSpriteAction)
      gWorldLinks.SetSpriteAction(sprite, ACTION_PORT);
  }
  if (visible) {
    if (gWorldLinks.DrawPortSprite) gWorldLinks.DrawPortSprite(sprite, highlight == 1);
  }
  highlight = 0;
}
