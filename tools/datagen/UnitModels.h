#pragma once
// The unit model files "db\units\divisions\<type>.txt" and "db\units\brigades\<kind>.txt" and
// the unit modifier table "db\units\modifiers.csv".
#include <filesystem>
#include <string>

namespace datagen {

bool WriteUnitModels(const std::filesystem::path& root, std::string& error);

// What the writer puts in a file, for the tests that compare it with what the game reads.
std::string UnitDivisionFile(int type);
std::string UnitBrigadeFile(int kind);
int UnitModifierPercent(int type, int row);

}  // namespace datagen
