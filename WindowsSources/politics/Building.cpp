// The province buildings' cost and time table.
#include "politics/Building.h"

#include "politics/CostTable.h"
#include "politics/DiplomacyScript.h"
#include "script/Parser.h"

namespace {

// The building keywords that name the table's blocks, by kind.
constexpr CVXTokenType kBuildingKeys[PROJECT_COUNT] = {
    0,           KW_IC,         KW_COASTALFORT,   KW_LANDFORT,        KW_ANTI_AIR,   KW_INFRA,
    KW_AIR_BASE, KW_NAVAL_BASE, KW_RADAR_STATION, KW_NUCLEAR_REACTOR, KW_ROCKET_TEST};

int KindOfKey(CVXTokenType key) {
  for (int kind = 1; kind < PROJECT_COUNT; ++kind)
    if (kBuildingKeys[kind] == key) return kind;
  return 0;
}

}  // namespace

void CBuilding::ReadCostsAndTimes() {
  constexpr const char* kUnknown = "Unknown Type in building_costs.txt";
  CVXParser parser("db\\building_costs.txt", "r");
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_END_OF_FILE) break;
    if (result != PARSE_STATEMENT) continue;
    // A block of any other name fills the entries of kind 0.
    const int kind = KindOfKey(parser.GetKey().type);
    if (parser.GetValue().type != TOK_LBRACE) parser.ParseError(kUnknown);
    ReadCostBlock(parser, kUnknown, {_BuildCosts[kind], _BuildTimes[kind], _ManpowerCosts[kind]},
                  _BuildSizes[kind]);
  }
}
