#pragma once
// What a country's clock asks of its units: their readying when the game starts and the daily
// repairs of fleets in port.
class CVXCountry;

// The units readied when the game starts: their picture level, a morale above nothing, their
// bases, and each division's first draw of fuel and supplies where the unit is based.
void PrepareUnitsAtStart(CVXCountry& country);
// A day in a port with a naval base mends the damaged ships of a fleet below its full strength.
void RepairInPort(CVXCountry& country);
