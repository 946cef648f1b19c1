// The research specialities: keywords and text keys.
#include "politics/ResearchTypes.h"

#include <cstring>
#include <string>

#include "script/NewText.h"

namespace {

// Translates research specialities between keyword, number and display text, all from one table
// whose positions are the numbers: "artillery" is 0, "nuclear_physics" is 9, "piloting" is 33.
// Reordering the words therefore renumbers the specialities. Each of the RESEARCH_TYPE_COUNT
// places needs a word, since a place left out would be a null pointer that the search hands to
// strcmp.
const char* const kTokens[RESEARCH_TYPE_COUNT] = {"artillery",
                                                  "mechanics",
                                                  "electronics",
                                                  "chemistry",
                                                  "training",
                                                  "general_equipment",
                                                  "rocketry",
                                                  "naval_engineering",
                                                  "aeronautics",
                                                  "nuclear_physics",
                                                  "nuclear_engineering",
                                                  "management",
                                                  "industrial_engineering",
                                                  "mathematics",
                                                  "small_unit_tactics",
                                                  "large_unit_tactics",
                                                  "centralized_execution",
                                                  "decentralized_execution",
                                                  "technical_efficiency",
                                                  "individual_courage",
                                                  "infantry_focus",
                                                  "combined_arms_focus",
                                                  "large_unit_focus",
                                                  "naval_artillery",
                                                  "naval_training",
                                                  "aircraft_testing",
                                                  "fighter_tactics",
                                                  "bomber_tactics",
                                                  "carrier_tactics",
                                                  "submarine_tactics",
                                                  "large_taskforce_tactics",
                                                  "small_taskforce_tactics",
                                                  "seamanship",
                                                  "piloting"};

}  // namespace

// Compares the word with the table from the front, case and all, so "Artillery" does not match and
// gets the fallback number.
int FindResearchTypeType(const char* token) {
  for (int i = 0; i < RESEARCH_TYPE_COUNT; ++i)
    if (token != nullptr && std::strcmp(token, kTokens[i]) == 0) return i;
  // A null token also ends here, after a loop that compares nothing. The 5 is a table position,
  // here and in GetResearchTypeToken, and has to follow general_equipment if that word moves.
  return 5;
}

const char* GetResearchTypeToken(int type) {
  // The range is tested before the table is read: -1 and 34 both read entry 5, so the result can
  // be used without a null check.
  return kTokens[type >= 0 && type < RESEARCH_TYPE_COUNT ? type : 5];
}

// Unlike the keyword lookup, a number out of range gives null here, which the caller has to
// handle.
const char* GetResearchTypeName(int type) {
  if (type < 0 || type >= RESEARCH_TYPE_COUNT) return nullptr;
  std::string key = std::string("RT_") + kTokens[type];
  // Only a to z are changed, whatever the locale, and underscores stay: type 5 gives the key
  // RT_GENERAL_EQUIPMENT.
  for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return TextStrings.GetString(key.c_str());
}
