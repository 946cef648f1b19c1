#pragma once
// The statements of a country's forces and government in the 1936 scenario.
#include <string>

#include "tools/datagen/World.h"

namespace datagen {

// Leaders, a minister, a research team, units, production lines and a convoy of the country,
// the n-th of the scenario, one statement a line.
std::string ScenarioForces(const World& world, const WorldCountry& country, int n);

}  // namespace datagen
