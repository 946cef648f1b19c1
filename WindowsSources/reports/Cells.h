#pragma once
// Short makers of the cells the report's tables append, in the kinds their columns use.
#include "reports/Column.h"

namespace eyr {

inline CVXColumn* Name(const char* text) { return new CVXStringColumn(text); }
inline CVXColumn* Integer(float value) { return new CVXIntegerColumn(value); }
inline CVXColumn* Number(float value) { return new CVXNumericalColumn(value); }
inline CVXColumn* Percent(float value) { return new CVXPercentColumn(value); }
inline CVXColumn* Country(int id) { return new CVXCountryColumn(id); }
// The text of a key.
const char* Text(const char* key);

}  // namespace eyr
