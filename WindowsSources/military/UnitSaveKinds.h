#pragma once
// What the saved-game blocks need of the three unit kinds: new units, the statements of each
// kind, the units aboard fleets and air units, the unit put in its province and its path set
// going.
#include <cstdint>

class CLSList;
class CVXParser;
class CVXUnit;
template <class T>
class CList;

namespace unitsave {

// A new unit of the kind (0 army, 1 fleet, 2 air unit), with no id and no country.
CVXUnit* New(int kind);
// Takes a statement of the unit's own kind (the parser holds its key and value; a block's "{"
// is read): dig_in, attack, invasion, target, staging_province, infantry, cavalry, artillery,
// paratrooper (armies), transports (fleets), morale (every kind). False for a key the unit does
// not hold, which its block then keeps as read.
bool ReadStatement(CVXUnit& unit, CVXParser& parser);
// Appends the unit's statements of one such key, as its block writes them.
void Scripts(const CVXUnit& unit, uint32_t key, CLSList* block);
// A carried unit taken aboard: an army or air unit by a fleet, a paratrooper army by an air unit.
void Load(CVXUnit& carrier, CVXUnit& cargo);
// The units aboard in the order written: a fleet's armies then its air units, an air unit's
// paratroopers.
void Cargo(const CVXUnit& carrier, CList<CVXUnit*>& aboard);
// True for a unit aboard a fleet or an air unit.
bool IsAboard(const CVXUnit& unit);
// The unit put in the province after its block.
void Place(CVXUnit& unit, int province);
// The path read installed as the unit's movement: a retreat started first toward its first
// province when retreating, then the move path; on the host the unit server's update is
// scheduled at the move time and kept as the unit's pending move event.
void StartPath(CVXUnit& unit, bool retreat);
// On the host, the wings of an air unit beyond the most one unit may hold moved to a new air
// unit in its province.
void SplitAir(CVXUnit& unit, int limit);

}  // namespace unitsave
