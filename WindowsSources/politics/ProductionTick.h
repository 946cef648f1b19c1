#pragma once
// The production lines' daily steps of a country.
class CVXCountry;

// Funds the lines in list order from the IC available and sends finished items on.
void ProductionProgress(CVXCountry* country, float available);
// Places the finished items of the province projects.
void FinishProvinceProjects(CVXCountry* country);
