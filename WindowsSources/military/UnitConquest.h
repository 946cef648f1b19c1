#pragma once
// What a change of hands does to the units of a province.
class CProvince;
class CVXCountry;

// The old owner's units standing in (or, for air units, based in) a conquered province are
// destroyed with their divisions.
void DestroyConqueredUnits(CProvince& province, CVXCountry& oldOwner);
// The idle air units based in a province whose controller changed are deleted on every machine.
void DeleteIdleAirUnits(CProvince& province);
