// The military, bomber and leader-ratio preference blocks: defaults, readers and writers.
#include "ai/MilitaryPrefs.h"

#include "ai/PreferenceStatements.h"
#include "military/Division.h"
#include "script/Keywords.h"
#include "script/Parser.h"

namespace {

// Pairs a keyword with its default weight. The division, brigade and bomber tables all use it.
struct SWeight {
  CVXTokenType key;
  float weight;
};
// These defaults add up to 100, the total that Normalize keeps after a read. A division type not
// listed here starts at 0 from the field's initializer.
constexpr SWeight kTypeDefaults[] = {
    {KW_INFANTRY, 30},       {KW_CAVALRY, 5},       {KW_MOTORIZED, 10}, {KW_MECHANIZED, 5},
    {KW_ARMOR, 10},          {KW_ESCORT, 1},        {KW_MULTI_ROLE, 7}, {KW_INTERCEPTOR, 10},
    {KW_TACTICAL_BOMBER, 2}, {KW_LIGHT_CRUISER, 2}, {KW_DESTROYER, 5},  {KW_SUBMARINE, 5},
    {KW_TRANSPORT, 8},
};
// Brigade weights are not brought to a common total, so each stays as given here or in the block.
constexpr SWeight kBrigadeDefaults[] = {
    {KW_ARTILLERY, 15},     {KW_SP_ARTILLERY, 5}, {KW_SP_RCT_ARTILLERY, 2}, {KW_ANTI_TANK, 3},
    {KW_TANK_DESTROYER, 5}, {KW_ANTI_AIR, 5},     {KW_ENGINEER, 5},         {KW_CAG, 100},
};

// The bomber block's keys in field order, with their defaults.
constexpr SWeight kBomberKeys[CVXBomberPrefs::VALUES] = {
    {KW_DEFENSIVEIC, 1},
    {KW_RECENTLYBOMBED, 2},
    {KW_PROTECTOIL, 1},
    {KW_UNITS, 1},
    {KW_PROTECTENERGY, 1},
    {KW_PROTECTMETAL, 1},
    {KW_PROTECTRAREMATERIALS, 1},
    {KW_AREASIZE, 5},
    {KW_AREADISTANCE, 1},
    {KW_ADJACENCY, 10},
    {KW_TARGETIC, 1},
    {KW_AVOIDAA, 1},
    {KW_TARGETENERGY, 1},
    {KW_TARGETMETAL, 1},
    {KW_TARGETOIL, 1},
    {KW_TARGETRAREMATERIALS, 1},
    {KW_OCCUPIED, 25},
    {KW_FIGHTER, 1},
};

// The keys by service and rank, in the order they are written.
constexpr CVXTokenType kKeys[CVXLeaderRatio::SERVICES][CVXLeaderRatio::RANKS] = {
    {KW_LAND_FIELD_MARSHAL, KW_LAND_GENERAL, KW_LAND_LT_GENERAL},
    {KW_SEA_GRAND_ADMIRAL, KW_SEA_ADMIRAL, KW_SEA_VICE_ADMIRAL},
    {KW_AIR_MARSHAL, KW_AIR_GENERAL, KW_AIR_LT_GENERAL},
};
constexpr float kDefaults[CVXLeaderRatio::RANKS] = {0.03f, 0.05f, 0.2f};

// Wraps a bare keyword as a token, so the default tables go through the same FindType and
// FindExtra lookups as the keys the parser reads.
CToken Word(CVXTokenType key) { return CToken(key, ""); }

}  // namespace

CVXMilitaryPrefs::CVXMilitaryPrefs() {
  for (const SWeight& w : kTypeDefaults)
    m_DivisionWeights[CDivision::FindType(Word(w.key))] = w.weight;
  for (const SWeight& w : kBrigadeDefaults)
    m_BrigadeWeights[CDivision::FindExtra(Word(w.key))] = w.weight;
}

// Each key is tried as a fixed field, then as a division type, then as a brigade, and a key that
// fits none is dropped. A return inside the lambda ends that one statement, not the block. Keys
// missing from the block keep the values they had.
int CVXMilitaryPrefs::ParseFields(CVXParser& parser) {
  ReadInnerStatements(parser, [&] {
    switch (parser.GetKey().type) {
      case KW_RELATIVE_BUILD_SCHEME:
        m_RelativeBuildScheme = parser.GetValue().type == KW_YES;
        return;
      case KW_MAX_BATCH_PEACE: m_MaxBatchPeace = parser.ValueInt(); return;
      case KW_MAX_BATCH_WAR: m_MaxBatchWar = parser.ValueInt(); return;
      case KW_MAX_BATCH_HOME_FRONT: m_MaxBatchHomeFront = parser.ValueInt(); return;
      default: break;
    }
    const VLTDivisionType type = CDivision::FindType(parser.GetKey());
    if (type >= 0 && type < DIVISION_TYPE_COUNT) {
      m_DivisionWeights[type] = parser.ValueFloat();
      return;
    }
    const int kind = CDivision::FindExtra(parser.GetKey());
    if (kind >= 0 && kind < BRIGADE_TYPE_COUNT) m_BrigadeWeights[kind] = parser.ValueFloat();
  });
  // Runs however the reading ended, so a block cut short by the end of the file still leaves
  // balanced weights.
  Normalize();
  return 0;
}

// Takes any excess over 100 in steps of 1 from the lowest-numbered type that still has at least 1,
// so one type is drained below 1 before the next is touched. Infantry gets whatever is then
// lacking. With a sum of 103.5, four steps bring it to 99.5 and infantry gains 0.5; with a sum of
// 60, infantry gains 40.
void CVXMilitaryPrefs::Normalize() {
  float sum = 0.0f;
  for (float weight : m_DivisionWeights) sum += weight;
  while (sum > 100.0f) {
    int first = -1;
    for (int t = 0; t < DIVISION_TYPE_COUNT && first < 0; ++t)
      if (m_DivisionWeights[t] >= 1.0f) first = t;
    // No type has a whole point left to give; without this exit the next line would index with -1.
    if (first < 0) break;
    m_DivisionWeights[first] -= 1.0f;
    sum -= 1.0f;
  }
  if (sum < 100.0f) m_DivisionWeights[DIV_INFANTRY] += 100.0f - sum;
}

CLScript* CVXMilitaryPrefs::GetScript() const {
  auto* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  add(KW_RELATIVE_BUILD_SCHEME, new CLBool(m_RelativeBuildScheme));
  add(KW_MAX_BATCH_PEACE, new CLInteger(m_MaxBatchPeace));
  add(KW_MAX_BATCH_WAR, new CLInteger(m_MaxBatchWar));
  add(KW_MAX_BATCH_HOME_FRONT, new CLInteger(m_MaxBatchHomeFront));
  // Zero weights are written too. A missing key would bring the constructor's default back when
  // the block is read into a fresh object.
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t)
    add(static_cast<CVXTokenType>(CDivision::GetToken(static_cast<VLTDivisionType>(t))),
        new CLFloat(m_DivisionWeights[t]));
  // Brigades start at 1, so slot 0 gets no statement.
  for (int k = 1; k < BRIGADE_TYPE_COUNT; ++k)
    add(static_cast<CVXTokenType>(CDivision::GetToken(static_cast<VLTDivisionExtra>(k))),
        new CLFloat(m_BrigadeWeights[k]));
  return list;
}

CVXBomberPrefs::CVXBomberPrefs() {
  for (int v = 0; v < VALUES; ++v) m_Values[v] = kBomberKeys[v].weight;
}

int CVXBomberPrefs::ParseFields(CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    int value = -1;
    for (int v = 0; v < VALUES; ++v)
      if (kBomberKeys[v].key == parser.GetKey().type) value = v;
    if (value < 0) parser.ParseError("ai-prefs : Unexpected field");
    // A braced value is skipped whole and the field keeps its weight. The key has been looked up
    // by then, so an unknown key is reported even when its value is a block.
    if (parser.GetValue().type == TOK_LBRACE) {
      if (parser.SkipBlock() != PARSE_DONE) break;
      continue;
    }
    m_Values[value] = parser.ValueFloat();
  }
  return 0;
}

// The three services start alike: each gets 0.03, 0.05 and 0.2 for ranks 0, 1 and 2.
CVXLeaderRatio::CVXLeaderRatio() {
  for (auto& service : m_Ratio)
    for (int rank = 0; rank < RANKS; ++rank) service[rank] = kDefaults[rank];
}

int CVXLeaderRatio::ParseFields(CVXParser& parser) {
  // Unlike the loop behind the military block, this reader goes on after a malformed statement.
  // Returning false from the lambda stops it, which happens when a nested block does not end
  // properly.
  ReadBlockStatements(parser, [&] {
    const CVXTokenType key = parser.GetKey().type;
    for (int s = 0; s < SERVICES; ++s)
      for (int r = 0; r < RANKS; ++r)
        if (kKeys[s][r] == key) m_Ratio[s][r] = parser.ValueFloat();
    // Any other key is passed over; a braced value with it.
    if (parser.GetValue().type == TOK_LBRACE && parser.SkipBlock() != PARSE_DONE) return false;
    return true;
  });
  return 0;
}

CLScript* CVXLeaderRatio::GetScript() const {
  CLSList* list = new CLSList;
  for (int s = 0; s < SERVICES; ++s)
    for (int r = 0; r < RANKS; ++r)
      list->Append(new CLSymbol(kKeys[s][r], new CLFloat(m_Ratio[s][r])));
  return list;
}
