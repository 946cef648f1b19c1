#pragma once
// A country's land, naval and air scores and what one division adds to them.
class CDivision;
class CVXCountry;

// What one division adds to its country's score of its kind.
float MilitaryScoreOf(const CDivision& division);
// The country's land, naval and air scores, each 0.1 and the divisions' values.
void CalcMilitaryScores(CVXCountry* country);
