#pragma once
// The news that the countries' diplomatic handlers show: a message of a type with its texts for
// a country, the names of countries, and the names of a list of countries as one text.
#include <initializer_list>
#include <string>

class CVXCountryList;

namespace CountryNews {
// Shows a message of the type for the country, with up to five texts and the province it leads
// to; when the messages are not running it says so once.
void Show(int type, int country, int province, std::initializer_list<const char*> texts);
// A country's name; empty for an id without a country.
const char* Name(int country);
// A country's capital province; 0 for an id without a country.
int Capital(int country);
// The names of the listed countries that exist, leaving out two ids, joined by ", " with the
// text of "INVAND" before the last; it grows with the list, as a faction can name every country.
std::string Names(const CVXCountryList& list, int leaveOutA = -1, int leaveOutB = -1);
}  // namespace CountryNews
