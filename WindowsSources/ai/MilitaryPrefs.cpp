// The leader-ratio block: its defaults, its reader and its writer.
#include "ai/MilitaryPrefs.h"

#include "ai/PreferenceStatements.h"
#include "script/Keywords.h"

namespace {

// The keys by service and rank, in the order they are written.
constexpr CVXTokenType kKeys[CVXLeaderRatio::SERVICES][CVXLeaderRatio::RANKS] = {
    {KW_LAND_FIELD_MARSHAL, KW_LAND_GENERAL, KW_LAND_LT_GENERAL},
    {KW_SEA_GRAND_ADMIRAL, KW_SEA_ADMIRAL, KW_SEA_VICE_ADMIRAL},
    {KW_AIR_MARSHAL, KW_AIR_GENERAL, KW_AIR_LT_GENERAL},
};
constexpr float kDefaults[CVXLeaderRatio::RANKS] = {0.03f, 0.05f, 0.2f};

}  // namespace

CVXLeaderRatio::CVXLeaderRatio() {
  for (auto& service : m_Ratio)
    for (int rank = 0; rank < RANKS; ++rank) service[rank] = kDefaults[rank];
}

int CVXLeaderRatio::ParseFields(CVXParser& parser) {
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
