// The technology overview's three columns and their figures.
#include "infowindows/TechOverview.h"

#include <cstdio>
#include <cstring>

#include "combat/CombatEvent.h"
#include "country/Country.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/Mission.h"

namespace {

// Draws the research-dependent figures of gpPlayer as three columns of text and keeps no state
// between draws. Draw formats the values and hands each to Percent, Model or Row, which take a
// column index and a y; Percent and Model themselves end in Row. Columns have fixed x positions in
// kColumns, while y follows the sprite through y0. Row offsets are written out by hand, so a row
// added in the middle means moving the offsets below it.
struct SColumn {
  int label;
  int value;
};
// Label start and value end share one line: column 0 leaves 516 - 366 = 150 pixels for both texts
// together, column 1 180 and column 2 190.
constexpr SColumn kColumns[3] = {{366, 516}, {534, 714}, {736, 926}};

void Heading(int column, int y, const char* key) {
  iw::Print(iw::kFont14Bold, iw::Text(key), kColumns[column].label, y, gov::Orange());
}

void Row(int column, int y, const char* label, const char* value, uint16_t colour) {
  iw::Print(iw::kFont14, label, kColumns[column].label, y, iw::kWhite);
  iw::PrintRight(iw::kFont14, value, kColumns[column].value, y, colour);
}

// Takes a value already scaled to percent, so callers multiply fractions first. The text gets a
// backslash before the percent sign: 85 becomes 85\%.
void Percent(int column, int y, const char* key, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f\\%%", static_cast<double>(value));
  Row(column, y, iw::Text(key), text, gov::LightBlue());
}

// The newest model of an active type in green, else three red dashes; cut to 32 bytes.
void Model(int column, int y, const char* label, bool active, const char* name) {
  // Four bytes go to the colour code and one to the terminator, which leaves 27 for the name;
  // snprintf cuts a longer one.
  char text[32];
  // The \xA7 byte stands in a literal of its own because a hex escape takes in every hex digit
  // after it; joined to the digits it would no longer be one byte.
  if (active)
    std::snprintf(text, sizeof text,
                  "\xA7"
                  "060%s",
                  name ? name : "");
  else
    std::snprintf(text, sizeof text,
                  "\xA7"
                  "007---");
  Row(column, y, label ? label : "", text, gov::LightBlue());
}

}  // namespace

int CTechOverview::Draw(CVXDrawType) {
  const CVXCountry* c = gpPlayer;
  if (c == nullptr) return 0;
  const int y0 = GetY() + 4;
  // Reused by the loops below; each row is printed before the next one overwrites it.
  char text[64];
  // Column 1: missions and production.
  Heading(0, y0, "TOVV_MISSIONS");
  // Mission numbers start at 1 and index the country's arrays directly, hence m - 1 for the row.
  // The last row is at 14 + 12 * 28 = 350, just above the heading at 366.
  for (int m = 1; m <= 29; ++m) {
    if (c->m_EnabledTasks[m])
      std::snprintf(text, sizeof text,
                    "\xA7"
                    "060%.0f\\%%",
                    static_cast<double>(c->m_MissionEfficiency[m] * 100.0f));
    else
      std::snprintf(text, sizeof text, "%s", iw::Text("NOTECH"));
    const char* name = CMission::GetMissionName(static_cast<VLTMissionType>(m));
    Row(0, y0 + 14 + 12 * (m - 1), name ? name : "", text, iw::kWhite);
  }
  Heading(0, y0 + 366, "TOVV_PROD");
  Percent(0, y0 + 379, "TOVV_TCMOD", c->m_TCMod * 100.0f);
  Percent(0, y0 + 391, "TOVV_TCOMOD", c->m_TCOccupiedMod * 100.0f);
  Percent(0, y0 + 403, "TOVV_TSE", c->m_SupplyDistMod * 100.0f);
  Percent(0, y0 + 415, "TOVV_REPAIR", c->m_RepairMod * 100.0f);
  Percent(0, y0 + 427, "TOVV_ETOCOAL", c->m_EnergyToOil * 100.0f);
  Percent(0, y0 + 439, "TOVV_PRODEFF", c->m_IndustrialModifier * 100.0f);
  Percent(0, y0 + 451, "TOVV_SPRODEFF", c->m_SupplyModifier + 100.0f);
  Percent(0, y0 + 463, "TOVV_MANPOWER", c->m_RelativeManpower * 100.0f);
  // Column 2: combat events, positioning, intelligence and the newest brigades.
  Heading(1, y0, "TOVV_COMEVE");
  // Seven rows from 14 to 86; the percentage after the loop, at 98, continues the same 12-pixel
  // grid.
  for (int k = 0; k < 7; ++k) {
    std::snprintf(text, sizeof text, "%.0f\\%%",
                  static_cast<double>(c->m_CombatEventChance[k] * 100.0f));
    const char* name = CCombatEvent::GetName(static_cast<VLTCombatEvent>(k));
    Row(1, y0 + 14 + 12 * k, name ? name : "", text, gov::LightBlue());
  }
  Percent(1, y0 + 98, "TOVV_HQCOMCHA", c->m_CombatEventFrequency * 100.0f);
  Heading(1, y0 + 112, "TOVV_POSITIONING");
  // Types 22 to 29 fill eight rows from 126 to 210. Limits of 0.2 and 0.8 print as 20 <> 80.
  for (int t = 22; t <= 29; ++t) {
    std::snprintf(text, sizeof text, "%.0f <> %.0f",
                  static_cast<double>(c->m_MinPositioning[t] * 100.0f),
                  static_cast<double>(c->m_MaxPositioning[t] * 100.0f));
    Row(1, y0 + 126 + 12 * (t - 22), CDivision::GetName(static_cast<VLTDivisionType>(t)), text,
        gov::LightBlue());
  }
  Heading(1, y0 + 224, "TOVV_INTEL");
  // The two intelligence values are passed on unscaled, as figures already in percent.
  Percent(1, y0 + 238, "TOVV_FRINT", c->m_Intelligence);
  Percent(1, y0 + 250, "TOVV_ENINT", c->m_EnemyIntelligence);
  // Shows only the gain over 1: an efficiency of 1.15 prints as 15, and 1.0 as 0.
  Percent(1, y0 + 262, "TOVV_RADAR", (c->m_RadarEff - 1.0f) * 100.0f);
  Percent(1, y0 + 274, "TOVV_RESMOD", c->m_ResearchMod * 100.0f);
  Heading(1, y0 + 288, "TOVV_UNITSB");
  // Index 0 is left out. The model lookups in the arguments run for brigades that are not allowed
  // too; Model then ignores the name.
  for (int k = 1; k <= 14; ++k) {
    const auto kind = static_cast<VLTDivisionExtra>(k);
    Model(1, y0 + 302 + 12 * (k - 1), CDivision::GetShortName(kind), c->m_AllowedBrigades[k],
          c->GetModelName(kind, c->GetLatestBrigadeModel(k)));
  }
  // Column 3: the newest divisions and other military modifiers.
  Heading(2, y0, "TOVV_UNITS");
  // Thirty rows at 11 pixels end at 14 + 11 * 29 = 333. At the 12 pixels used elsewhere they would
  // reach 362 and run over the heading at 346.
  for (int t = 0; t < 30; ++t) {
    const auto type = static_cast<VLTDivisionType>(t);
    Model(2, y0 + 14 + 11 * t, CDivision::GetShortName(type), c->m_AllowedDivisions[t],
          c->GetModelName(type, c->GetLatestDivisionModel(t)));
  }
  Heading(2, y0 + 346, "TOVV_MISCMIL");
  Row(2, y0 + 358, iw::Text("TOVV_DIGIN"), iw::Text(c->m_bAllowDigIn ? "YESTECH" : "NOTECH"),
      gov::LightBlue());
  Row(2, y0 + 369, iw::Text("TOVV_MISNUKE"), iw::Text(c->m_bNuclearCarrier ? "YESTECH" : "NOTECH"),
      gov::LightBlue());
  Percent(2, y0 + 380, "TOVV_AAEFF", c->m_AAEfficiency * 100.0f);
  Percent(2, y0 + 391, "TOVV_ATTR", c->m_AttritionMod * 100.0f);
  Percent(2, y0 + 402, "TOVV_HQESE", c->m_HQSupplyEff * 100.0f);
  Percent(2, y0 + 413, "TOVV_GDEF", c->m_GroundDefEff * 100.0f);
  Percent(2, y0 + 424, "TOVV_CDEF", c->m_ConvoyDefEff * 100.0f);
  Percent(2, y0 + 435, "TOVV_LFEF", c->m_LandFortEff * 100.0f);
  Percent(2, y0 + 446, "TOVV_CFEF", c->m_CoastFortEff * 100.0f);
  return 0;
}
