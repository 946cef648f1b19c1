// Writing one file of the data folder under its data name.
#pragma once
#include <filesystem>
#include <string>

namespace datagen {

// Writes bytes to root/name (a data name with backslashes), creating its folders; false with
// error filled when the file cannot be written whole.
bool WriteDataFile(const std::filesystem::path& root, const std::string& name,
                   const std::string& bytes, std::string& error);

}  // namespace datagen
