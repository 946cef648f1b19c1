// "db\diplo_costs.txt": the prices of the diplomatic actions.
#include "tools/datagen/DiploCosts.h"

#include "tools/datagen/DataFileWriter.h"

namespace datagen {

// Declaring war and the heavy hands cost most; releasing a puppet pays a little back.
const int kDiploCosts[26] = {-50, -20, -25, -15, -5, -30, -60, -10, -5, -5, -40, -10, -20,
                             -25, -80, -70, -45, -5, -15, -5,  -10, -5, -5, -20, 10,  -35};

std::string DiploCostsFile() {
  std::string text =
      "# the cost of each diplomatic action 0 to 25 (negative: money spent)\n"
      "! declaring war to sending an expeditionary force\n"
      "diplomacy = {";
  for (int i = 0; i < 13; ++i) text += " " + std::to_string(kDiploCosts[i]);
  text += " }\n; guaranteeing independence to liberating a nation\ndiplomacy = { ";
  for (int i = 13; i < 26; ++i) {
    if (i > 13) text += ", ";
    text += std::to_string(kDiploCosts[i]);
  }
  return text + " }\n";
}

bool WriteDiploCosts(const std::filesystem::path& root, std::string& error) {
  return WriteDataFile(root, "db\\diplo_costs.txt", DiploCostsFile(), error);
}

}  // namespace datagen
