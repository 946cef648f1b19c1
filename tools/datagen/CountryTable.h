#pragma once
// "db\country.csv" (the colour, leader-name country and unit nationality of our countries and
// the rebels) and the countries' text keys.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

std::string CountryTableBytes();
bool WriteCountryTable(const std::filesystem::path& root, std::string& error);

// The tag key (the shown name), TAG_DESC and TAG_36_DESC of each country of the table, and the
// name of "MIN", which stands for any id without a row.
std::vector<TextKey> CountryKeys();

}  // namespace datagen
