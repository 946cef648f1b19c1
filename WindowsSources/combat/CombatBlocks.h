#pragma once
// What the battle files share about the events they take and issue: a received block checked
// against the event's size, the unit an id names, and the global event about one unit in a battle.
#include "core/Identity.h"
#include "session/EventClasses.h"

class CVXUnit;

// The block of an event when it is at least as large as the structure; else null.
template <class Data>
const Data* CombatBlock(const CVXEvent* event) {
  if (event == nullptr || event->pData == nullptr ||
      event->GetDataSize() < static_cast<int>(sizeof(Data)))
    return nullptr;
  return reinterpret_cast<const Data*>(event->pData);
}

// The unit of an id on this machine, or null.
CVXUnit* CombatUnit(const CVXID& id);

// Processes globally the event of the type (add, delete or remove a unit) addressed to the battle.
void IssueCombatUnitEvent(unsigned type, const CVXID& battle, const DynamicID& unit, bool attacker);
