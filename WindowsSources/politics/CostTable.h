#pragma once
// The statements of one block of a cost and time table ("db\building_costs.txt",
// "db\convoy_costs.txt"): cost, build time, manpower and the size one item adds. Any other key
// stops the program with the table's message.
#include <cstdint>
#include <type_traits>

#include "politics/DiplomacyScript.h"
#include "script/Parser.h"

struct SCostEntry {
  float& cost;
  int16_t& time;
  float& manpower;
};

// Reads up to the block's closing brace; a missing one at the end of the file ends the block.
template <class Size>
void ReadCostBlock(CVXParser& parser, const char* unknown, SCostEntry entry, Size& size) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    switch (parser.GetKey().type) {
      case KW_COST: entry.cost = parser.ValueFloat(); break;
      case KW_BUILDTIME: entry.time = static_cast<int16_t>(parser.ValueInt(0, INT16_MAX)); break;
      case KW_MANPOWER: entry.manpower = parser.ValueFloat(); break;
      case KW_SIZE:
        if constexpr (std::is_floating_point_v<Size>)
          size = parser.ValueFloat();
        else
          size = static_cast<Size>(parser.ValueInt(0, INT16_MAX));
        break;
      default: parser.ParseError(unknown);
    }
  }
}
