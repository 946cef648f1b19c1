// The port marker: fleets entering and leaving a port and the marker's drawing.
#include "military/Port.h"

#include "country/Country.h"
#include "military/Unit.h"
#include "session/WorldLinks.h"

CVXPort::CVXPort() {
  // The sprite comes before SetLevel, which passes the level on to it. Without the link the port
  // has no sprite but still keeps its level and fleets.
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

uint64_t CVXPort::s_OwnerChanges = 0;

void CVXPort::Enter(CVXUnit* unit) {
  if (unit == nullptr || units.Contains(unit)) return;
  // The size alone would miss a swap: one of three ships leaves, another enters, and the size is 3
  // again.
  ownersSize = -1;
  if (units.IsEmpty()) SetLevel(LEVEL_OCCUPIED);
  const CVXCountry* owner = unit->GetCountry();
  const bool own = (owner != nullptr && owner->IsLocal()) ||
                   (gWorldLinks.CanSelectUnit != nullptr && gWorldLinks.CanSelectUnit(unit));
  // The latest of the player's fleets goes first: own A, foreign X, then own B gives B, A, X.
  if (own)
    units.AddHead(unit);
  else
    units.AddTail(unit);
}

void CVXPort::Leave(CVXUnit* unit) {
  ownersSize = -1;
  units.Remove(units.Find(unit));
  if (units.IsEmpty()) SetLevel(LEVEL_EMPTY);
}

const std::bitset<MAP_COUNTRY_COUNT>* CVXPort::GetShipCountries() {
  // A locked list's removals only mark their nodes, and its unlocking changes its size.
  if (ownersSize != units.GetSize() || ownersAt != s_OwnerChanges) {
    owners.reset();
    ownersOutOfRange = false;
    for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
      const CVXUnit* ship = it.Get();
      const CVXCountry* owner = ship != nullptr ? ship->GetCountry() : nullptr;
      if (owner == nullptr) continue;
      const int id = owner->GetCountryID();
      if (id >= 0 && id < MAP_COUNTRY_COUNT)
        owners.set(static_cast<size_t>(id));
      else
        ownersOutOfRange = true;
    }
    ownersSize = units.GetSize();
    ownersAt = s_OwnerChanges;
  }
  // One ship with an id outside the set makes the whole answer null, though the others were
  // gathered. The pointer leads to the port's own set, which a later call may refill.
  return ownersOutOfRange ? nullptr : &owners;
}

void CVXPort::Draw() {
  // The sprite is told only on a change; action starts at 0, so the first draw does it.
  if (action != ACTION_PORT) {
    action = ACTION_PORT;
    if (sprite != nullptr && gWorldLinks.SetSpriteAction)
      gWorldLinks.SetSpriteAction(sprite, ACTION_PORT);
  }
  if (visible) {
    if (gWorldLinks.DrawPortSprite) gWorldLinks.DrawPortSprite(sprite, highlight == 1);
  }
  // A highlight lasts for one draw, even a hidden one, and must be set again before the next.
  highlight = 0;
}
