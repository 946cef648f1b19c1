#pragma once
// The statements of a country's forces and government in the 1936 scenario.
#include <string>

#include "tools/datagen/World.h"

namespace datagen {

// Leaders, a minister, a research team, units, the force pool, production lines and a convoy of
// the country, the n-th of the scenario, one statement a line.
std::string ScenarioForces(const World& world, const WorldCountry& country, int n);

// The country's first port, where its fleet is based; the capital when it has none.
int Harbour(const World& world, const WorldCountry& country);
// The id number of the destroyer of the country's home fleet, which sank a ship before the game.
int SinkerId(int country);
// The world's statement of the ship of the other country that the destroyer sank.
std::string SunkShip(int country, const std::string& sunkTag);

}  // namespace datagen
