#pragma once
// "db\diplo_costs.txt": the price of each diplomatic action 0 to 25, in two "diplomacy"
// statements (the first list separated by blanks, the second by commas) under comments of
// every kind the script reader knows.
#include <filesystem>
#include <string>

namespace datagen {

// The table's entries in action order: negative entries cost money, a positive one pays.
extern const int kDiploCosts[26];

std::string DiploCostsFile();
bool WriteDiploCosts(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
