#pragma once
// What a scenario country builds when the game starts: production lines of each kind.
#include <string>

namespace datagen {

// The statements of the country block, indented for it; n counts the scenario's countries.
std::string ScenarioProduction(int country, int capital, int n);

}  // namespace datagen
