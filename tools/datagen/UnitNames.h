#pragma once
// The unit name files "db\armynames.csv", "db\navynames.csv", "db\airnames.csv" and
// "db\unitnames.csv", the random leader names "db\randomleaders.csv", and the texts that units,
// leaders and missions show.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

bool WriteUnitNames(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> UnitNameKeys();

// What the writer puts in the files, for the tests that read them back.
std::string ArmyNamesFile();
std::string NavyNamesFile();
std::string AirNamesFile();
std::string DivisionNamesFile();
std::string RandomLeadersFile();
// The names a country's list of a kind holds (0 army, 1 navy, 2 air), in file order.
std::vector<std::string> UnitNamesOf(int kind, int countryIndex);

}  // namespace datagen
