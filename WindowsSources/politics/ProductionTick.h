#pragma once
// The production lines' daily and hourly steps of a country, and its research slots.
class CVXCountry;

// Funds the lines in list order from the IC available and sends finished items on.
void ProductionProgress(CVXCountry* country, float available);
// Places the finished items of the province projects.
void FinishProvinceProjects(CVXCountry* country);
// A computer country's lines take today's days and cost of one item.
void RepriceProduction(CVXCountry* country);
// The projects of the teams in the slots from fromSlot on stop: the country has fewer slots.
void ClearResearchSlots(CVXCountry* country, int fromSlot);
