#pragma once
// The divisions' entry points for the subsystems that waited for them: the world state's model
// reader and the countries' upgrade records and model costs.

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
