// The production lines and the research project each scenario country starts with.
#include "tools/datagen/ProductionData.h"

namespace datagen {

namespace {

std::string Id(int type, int number) {
  return "{ type = " + std::to_string(type) + " id = " + std::to_string(number) + " }";
}

}  // namespace

std::string ScenarioProduction(int country, int capital, int n) {
  // Line ids are unique across the scenario: 100 per country.
  const int line = 5000 + 100 * country;
  std::string text;
  text +=
      "    division_development = { id = " + Id(4712, line + 1) +
      " name = \"Infantry Series\" type = infantry model = 0 size = " + std::to_string(2 + n % 3) +
      " cost = 4.0 manpower = 3.0 days = 180 }\n";
  text += "    province_development = { id = " + Id(4712, line + 2) +
          " type = ic location = " + std::to_string(capital) +
          " size = 1 cost = 2.5 manpower = 1.0 days = 200 }\n";
  text += "    convoy_development = { id = " + Id(4712, line + 3) +
          " type = transports size = 2 cost = 1.5 manpower = 1.0 days = 90 }\n";
  return text;
}

}  // namespace datagen
