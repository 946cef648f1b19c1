#pragma once
// The unit model files "db\units\divisions\<type>.txt" and "db\units\brigades\<kind>.txt" and
// the unit modifier table "db\units\modifiers.csv".
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

bool WriteUnitModels(const std::filesystem::path& root, std::string& error);

// What the writer puts in a file, for the tests that compare it with what the game reads.
std::string UnitDivisionFile(int type);
std::string UnitBrigadeFile(int kind);
// How many models the file of a division type holds, by the type's name; 0 for no type.
int UnitDivisionModelCount(const char* type);
int UnitModifierPercent(int type, int row);

struct TextKey;
// The display names of every model ("MODEL_<type>_<model>", "BRIG_MODEL_<kind>_<model>") and the
// upgrade message's word.
std::vector<TextKey> UnitModelKeys();

}  // namespace datagen
