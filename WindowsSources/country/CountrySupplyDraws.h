#pragma once
// Many draws of supplies at one province in one go, as the forces waiting to serve make them
// each hour.
#include <cstddef>

class CProvince;
class CVXCountry;

// Draws each daily amount in turn as country.DrawSupplies(amount, province, true) does.
void DrawSuppliesEach(CVXCountry& country, const float* daily, size_t count, CProvince& province);
