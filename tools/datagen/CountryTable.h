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

// The tag key (the shown name) and TAG_DESC of each country of the table (the rebels' 1936 text
// too), and the name of "MIN", which stands for any id without a row.
std::vector<TextKey> CountryKeys();

}  // namespace datagen
