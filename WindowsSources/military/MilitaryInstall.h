#pragma once
// The divisions' entry points for the subsystems that waited for them: the world state's model
// reader, the countries' upgrade records and model costs, and the map's division questions.

// Fills the entries; called once when the program starts, before any game exists.
void InstallMilitaryLinks();
// The units' own entries (movement, supply, kinds, the unit and leader servers); called by the
// one above.
void InstallUnitLinks();

class CDivision;
class CVXCountry;
// What one division adds to its country's score of its kind.
float MilitaryScoreOf(const CDivision& division);
// The country's land, naval and air scores, each 0.1 and the divisions' values.
void CalcMilitaryScores(CVXCountry* country);

class CProvince;
// The old owner's units standing in (or, for air units, based in) a conquered province are
// destroyed with their divisions.
void DestroyConqueredUnits(CProvince& province, CVXCountry& oldOwner);
// The idle air units based in a province whose controller changed are deleted on every machine.
void DeleteIdleAirUnits(CProvince& province);
