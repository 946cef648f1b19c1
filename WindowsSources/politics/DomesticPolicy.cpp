// The domestic policy: sliders, the ideology matrix, the modifiers and the policy block.
#include "politics/DomesticPolicy.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "politics/Minister.h"
#include "politics/PoliticsText.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/Cheats.h"
#include "session/Game.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// The order must follow VXPolicy: GetPolicyFromTag returns the index of the match as the slider
// number, and GetScript counts up from KW_DEMOCRATIC in the same order.
const char* const kSliderTokens[POLICY_SLIDER_COUNT] = {
    "democratic",        "political_left", "freedom",        "free_market",
    "professional_army", "defense_lobby",  "interventionism"};
// In VXPolicy order too; each code becomes the middle of a text key, so slider 2 looks up
// DOMNAME_FRE_L and DOMNAME_FRE_R.
const char* const kSliderCodes[POLICY_SLIDER_COUNT] = {"DEM", "POL", "FRE", "FRM",
                                                       "PRO", "DEF", "INT"};
// Ten ninths spread a slider distance of 0 to 9 over 0 to 10: 9 * 1.1111112 is about 10.
constexpr float kTenNinths = 1.1111112f;

float F(int value) { return static_cast<float>(value); }

}  // namespace

// One matrix for all countries, indexed first by the democratic slider and then by the
// political-left one. It holds zeros until a table is read.
int32_t CVXDomesticPolicy::_IdeologyMatrix[10][10] = {};

// ---- CBoostable ----

CLScript* CBoostable::GetScript() const {
  // The date comes first; CVXDomesticPolicy::GetScript calls this and appends its sliders to the
  // same list.
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_DATE, m_BoostDate.GetScript()));
  return list;
}

// Both dates are compared in whole hours, and the boost date itself already counts as reached.
bool CBoostable::CanBoost() const {
  const CDate& now = CVXGame::GetCurrentDate();
  return now.GetHours() >= m_BoostDate.GetHours();
}

// m_BoostDate holds the end of the wait, not the moment of the change: 8640 hours are 360 days of
// 24 hours.
void CBoostable::SetBoostedNow() {
  m_BoostDate = CVXGame::GetCurrentDate();
  m_BoostDate.AddHours(8640);
}

// ---- The policy ----

CVXDomesticPolicy::CVXDomesticPolicy(CVXCountry* country) : m_pCountry(country) {
  // Position 4 lies just below the middle: PolicyStep and PolicyOffset both give -1 for it, so a
  // new policy already yields small modifiers.
  std::fill(std::begin(m_Sliders), std::end(m_Sliders), 4);
  // The array is filled without SetSlider, so the counter has to be moved here by hand.
  ++_IdeologyChanges;
}

// The free-policy cheat lifts the waiting time and leaves the stored date alone.
bool CVXDomesticPolicy::CanBoost() const {
  return CVXCheats::_isFreePolicy || CBoostable::CanBoost();
}

// A slider outside the range reads as 0, which is also a valid position, so the caller cannot tell
// the two apart.
int CVXDomesticPolicy::GetSlider(int slider) const {
  return slider >= 0 && slider < POLICY_SLIDER_COUNT ? m_Sliders[slider] : 0;
}

void CVXDomesticPolicy::SetSlider(int slider, int value) {
  if (slider < 0 || slider >= POLICY_SLIDER_COUNT) return;
  const int32_t clamped = std::clamp(value, 0, 9);
  // The comparison uses the clamped value: setting 12 on a slider at 9 changes nothing and leaves
  // _IdeologyChanges alone, so what is kept of the countries' types stays valid.
  if (m_Sliders[slider] == clamped) return;
  m_Sliders[slider] = clamped;
  ++_IdeologyChanges;
}

// No bounds check is needed as long as every writer of m_Sliders keeps 0 to 9; the constructor,
// SetSlider and ParseFields each do.
int CVXDomesticPolicy::GetCurrentIdeology() const {
  return _IdeologyMatrix[m_Sliders[POLICY_DEMOCRATIC]][m_Sliders[POLICY_POLITICAL_LEFT]];
}

const char* CVXDomesticPolicy::GetLeftName(int slider) {
  if (slider < 0 || slider >= POLICY_SLIDER_COUNT) return nullptr;
  const std::string key = std::string("DOMNAME_") + kSliderCodes[slider] + "_L";
  return TextStrings.GetString(key.c_str());
}

const char* CVXDomesticPolicy::GetRightName(int slider) {
  if (slider < 0 || slider >= POLICY_SLIDER_COUNT) return nullptr;
  const std::string key = std::string("DOMNAME_") + kSliderCodes[slider] + "_R";
  return TextStrings.GetString(key.c_str());
}

// The text lives in m_FullName, so the pointer holds only until the next call on the same policy.
// A slider out of range gives two null names and leaves just the separator.
const char* CVXDomesticPolicy::GetFullName(int slider) const {
  m_FullName.clear();
  const char* left = GetLeftName(slider);
  const char* right = GetRightName(slider);
  PoliticsText::Append(m_FullName, "%s / %s", left ? left : "", right ? right : "");
  return m_FullName.c_str();
}

// The slider goes into the key unchecked: 2 looks up POLICYDESC_2, and a number out of range
// simply makes another key.
const char* CVXDomesticPolicy::GetPolicyDescription(int slider) {
  std::string key;
  PoliticsText::Append(key, "POLICYDESC_%d", slider);
  return TextStrings.GetString(key.c_str());
}

// The match is exact, including case. A null token matches nothing and gives POLICY_NONE, which is
// 7 and therefore no index into the sliders.
int CVXDomesticPolicy::GetPolicyFromTag(const char* token) {
  for (int i = 0; i < POLICY_SLIDER_COUNT; ++i)
    if (token != nullptr && std::strcmp(token, kSliderTokens[i]) == 0) return i;
  return POLICY_NONE;
}

// ---- The ideology matrix ----

bool CVXDomesticPolicy::Read() {
  CExcelParse table("db\\ideology_matrix.csv");
  if (!table.IsOpen()) {
    gLog.error("db\\ideology_matrix.csv is missing: the ideology matrix is kept as it was");
    return false;
  }
  Read(table);
  return true;
}

// Each data row fills one matrix row, from the far end backwards. Rows whose first field is "#"
// are passed over, and "EOF" ends the table early. With fewer than ten data rows, the matrix rows
// not reached keep their earlier values.
void CVXDomesticPolicy::Read(CExcelParse& table) {
  const int rows = table.CountRows();
  int dataRows = 0;
  for (int r = 0; r < rows; ++r) {
    char field[CExcelParse::SCRATCH_SIZE] = {};
    // The first field is read alone because it may be a marker; in a data row it is also the first
    // column, so it is copied into fields[0] below.
    table.parse_string(field, sizeof field);
    if (strcasecmp(field, "#") == 0) {
      table.skip_rows(1);
      continue;
    }
    if (strcasecmp(field, "EOF") == 0) break;
    char fields[10][CExcelParse::SCRATCH_SIZE] = {};
    std::memcpy(fields[0], field, sizeof field);
    for (int c = 1; c < 10; ++c) table.parse_string(fields[c], sizeof fields[c]);
    table.skip_rows(1);
    if (dataRows >= 10) {
      // The matrix has ten rows; what a longer file adds is reported and left out.
      gLog.error("db\\ideology_matrix.csv: data row %d beyond the ten of the matrix is ignored",
                 dataRows + 1);
      // Counting goes on past ten so that each further row is reported under its own number, the
      // eleventh as 11.
      ++dataRows;
      continue;
    }
    // Both axes are turned round: the first data row lands in matrix row 9 and its first column in
    // column 9. The fifth field of the third data row goes to [7][5].
    const int row = 9 - dataRows++;
    for (int c = 0; c < 10; ++c) _IdeologyMatrix[row][9 - c] = CMinister::FindCategory(fields[c]);
    ++_IdeologyChanges;
  }
}

// ---- Modifiers ----

float CVXDomesticPolicy::GetOrgMod() const {
  // Two percent for each step. PolicyStep skips zero, so no position is neutral: 4 gives 0.98, 5
  // gives 1.02 and 9 gives 1.10.
  return 1.0f + F(2 * PolicyStep(m_Sliders[POLICY_PROFESSIONAL_ARMY])) / 100.0f;
}

// The mirror of GetOrgMod on the same slider: 9 gives 0.90 where that one gives 1.10.
float CVXDomesticPolicy::GetGearingBonusMod() const {
  return 1.0f - F(2 * PolicyStep(m_Sliders[POLICY_PROFESSIONAL_ARMY])) / 100.0f;
}

// The last term counts down from 10, so it adds between 0.1 and 1.0 at any position. With all
// three sliders at 4 the result is 1 - 0.04 - 0.04 + 0.6 = 1.52.
float CVXDomesticPolicy::GetCGDemandMod() const {
  return 1.0f + F(4 * PolicyStep(m_Sliders[POLICY_FREE_MARKET])) / 100.0f +
         F(4 * PolicyStep(m_Sliders[POLICY_DEMOCRATIC])) / 100.0f +
         F(10 * (10 - m_Sliders[POLICY_INTERVENTIONISM])) / 100.0f;
}

// The two sliders pull against each other: freedom 9 with defense lobby 0 gives 1 + 0.10 + 0.10 =
// 1.20.
float CVXDomesticPolicy::GetDissentSpeedMod() const {
  return 1.0f + F(2 * PolicyStep(m_Sliders[POLICY_FREEDOM])) / 100.0f -
         F(2 * PolicyStep(m_Sliders[POLICY_DEFENSE_LOBBY])) / 100.0f;
}

// The professional army term is a plain distance from 10, not a step, so it adds at least 0.1.
// Both sliders at 4 give 1 + 0.05 + 0.6 = 1.65.
float CVXDomesticPolicy::GetUpgradeCostMod() const {
  return 1.0f - F(5 * PolicyStep(m_Sliders[POLICY_FREE_MARKET])) / 100.0f +
         0.1f * F(10 - m_Sliders[POLICY_PROFESSIONAL_ARMY]);
}

float CVXDomesticPolicy::GetTechTeamSalariesMod() const {
  return 1.0f + F(5 * PolicyStep(m_Sliders[POLICY_FREE_MARKET])) / 100.0f +
         F(4 * PolicyStep(m_Sliders[POLICY_FREEDOM])) / 100.0f;
}

float CVXDomesticPolicy::GetPartisanRiskMod() const {
  return 1.0f - F(PolicyStep(m_Sliders[POLICY_DEMOCRATIC])) / 100.0f;
}

// An amount rather than a factor: 0 with interventionism 9 and democratic 0, about 20 at the
// opposite corner.
float CVXDomesticPolicy::GetDoWDissentCost() const {
  return kTenNinths * F(9 - m_Sliders[POLICY_INTERVENTIONISM]) +
         kTenNinths * F(m_Sliders[POLICY_DEMOCRATIC]);
}

// Only positions 0 to 2 have an effect, giving 1.25, 1.20 and 1.15; from 3 upwards the factor is
// 1.
float CVXDomesticPolicy::GetTotalICMod() const {
  const int frm = m_Sliders[POLICY_FREE_MARKET];
  return frm <= 2 ? 1.0f - F(5 * PolicyOffset(frm)) / 100.0f : 1.0f;
}

// The free market works over its whole range, the defense lobby only up to 4. With 9 and 0 the
// result is 1 + 0.4 + 0.5 = 1.9.
float CVXDomesticPolicy::GetCGToMoneyMod() const {
  float value = 1.0f + F(10 * PolicyOffset(m_Sliders[POLICY_FREE_MARKET])) / 100.0f;
  const int def = m_Sliders[POLICY_DEFENSE_LOBBY];
  if (def <= 4) value += F(10 * (5 - def)) / 100.0f;
  return value;
}

// The thresholds differ: the free market counts from 7, the defense lobby from 6. Both at 9 give 1
// - 0.2 - 0.2 = 0.6.
float CVXDomesticPolicy::GetProdTimeAndCostMod() const {
  const int frm = m_Sliders[POLICY_FREE_MARKET];
  const int def = m_Sliders[POLICY_DEFENSE_LOBBY];
  float value = frm >= 7 ? 1.0f - F(5 * PolicyOffset(frm)) / 100.0f : 1.0f;
  if (def >= 6) value -= F(5 * PolicyOffset(def)) / 100.0f;
  return value;
}

// PolicyOffset has a zero, so position 5 is neutral here; 0 gives 0.5 and 9 gives 1.4.
float CVXDomesticPolicy::GetNationalDissentMod() const {
  return 1.0f + F(10 * PolicyOffset(m_Sliders[POLICY_FREEDOM])) / 100.0f;
}

float CVXDomesticPolicy::GetOccupiedDissentMod() const {
  return 1.0f - F(10 * PolicyOffset(m_Sliders[POLICY_FREEDOM])) / 100.0f;
}

float CVXDomesticPolicy::GetCounterIntMod() const {
  return 1.0f - F(10 * PolicyOffset(m_Sliders[POLICY_FREEDOM])) / 100.0f;
}

float CVXDomesticPolicy::GetManpowerExpMod() const {
  const int pro = m_Sliders[POLICY_PROFESSIONAL_ARMY];
  return pro >= 6 ? 1.0f + F(5 * PolicyOffset(pro)) / 100.0f : 1.0f;
}

float CVXDomesticPolicy::GetManpowerGrowthMod() const {
  return 1.0f + F(2 * PolicyStep(m_Sliders[POLICY_DEFENSE_LOBBY])) / 100.0f;
}

float CVXDomesticPolicy::GetDiplomacyCostMod() const {
  return 1.0f - F(10 * PolicyOffset(m_Sliders[POLICY_INTERVENTIONISM])) / 100.0f;
}

// Twice the slope of GetDiplomacyCostMod: 2.0 at position 0 down to 0.2 at 9, so it stays above
// zero.
float CVXDomesticPolicy::GetRelNormalizationMod() const {
  return 1.0f - F(20 * PolicyOffset(m_Sliders[POLICY_INTERVENTIONISM])) / 100.0f;
}

// Democratic positions up to 4 need none. Otherwise interventionism 4 with offset 0 gives 10 * 5 -
// 1 = 49, and offset 2 gives 29. The max keeps the result at 1 or more before the ministers'
// factor, however large the offset. A policy without a country uses the factor 1.
float CVXDomesticPolicy::GetBelligerenceNeeded(int offset) const {
  if (m_Sliders[POLICY_DEMOCRATIC] <= 4) return 0.0f;
  const int needed = std::max(2, 10 * (9 - (offset + m_Sliders[POLICY_INTERVENTIONISM]))) - 1;
  const float ministers = m_pCountry ? m_pCountry->GetMinisterDoWBellModifier() : 1.0f;
  return F(needed) * ministers;
}

// ---- The effect text of a slider ----

namespace {

const char* T(const char* key) { return TextStrings.GetString(key); }

// The text found under the key is itself the format, so it must take a string and then a
// floating-point number. Only positive values get a sign here; a minus comes with the number.
void Line(std::string& out, const char* key, float value) {
  PoliticsText::Append(out, T(key), value > 0.0f ? "+" : "", static_cast<double>(value));
}

}  // namespace

// Describes one slider at a trial position while the others stay as they are. The percentages and
// thresholds repeat those of the modifier methods above, so a change there must be made here too.
// The pointer refers to m_Effects and holds until the next call on this policy.
const char* CVXDomesticPolicy::GetPolicyEffectsDesc(int slider, int offset) const {
  m_Effects.clear();
  if (slider < 0 || slider >= POLICY_SLIDER_COUNT) return m_Effects.c_str();
  const int s = std::clamp(GetSlider(slider) + offset, 0, 9);
  const int d = PolicyOffset(s);
  const int k = PolicyStep(s);
  std::string& out = m_Effects;
  // Row and column are passed in because the trial position replaces just one of them, depending
  // on the slider described.
  auto democraticText = [&](int row, int column) {
    const bool democratic = CMinister::IsDemocratic(_IdeologyMatrix[row][column]);
    PoliticsText::Append(out, T(democratic ? "DOMESTIC_DEM_DEM" : "DOMESTIC_DEM_ADEM"));
  };
  switch (slider) {
    case POLICY_DEMOCRATIC:
      democraticText(s, m_Sliders[POLICY_POLITICAL_LEFT]);
      Line(out, "DOMESTIC_DOW_COST", kTenNinths * F(s));
      Line(out, "DOMESTIC_PART_RISK", F(-k));
      Line(out, "DOMESTIC_CG_DEMAND", F(4 * k));
      break;
    case POLICY_POLITICAL_LEFT:
      democraticText(m_Sliders[POLICY_DEMOCRATIC], s);
      out += T("DOMESTIC_POL_GOV");
      break;
    case POLICY_FREEDOM:
      Line(out, "DOMESTIC_FRE_DISN", F(10 * d));
      Line(out, "DOMESTIC_FRE_DISO", F(-10 * d));
      Line(out, "DOMESTIC_FRE_CINT", F(-10 * d));
      Line(out, "DOMESTIC_DISSENT_GROWTH", F(2 * k));
      Line(out, "DOMESTIC_TEAM_SALARY", F(4 * k));
      break;
    case POLICY_FREE_MARKET:
      Line(out, "DOMESTIC_FRM_CGM", F(10 * d));
      // The offset 2 is position 7, as in GetProdTimeAndCostMod; -3 below is position 2, as in
      // GetTotalICMod.
      if (d >= 2) Line(out, "DOMESTIC_FRM_PRC", F(-5 * d));
      if (d <= -3) Line(out, "DOMESTIC_FRM_IC", F(-5 * d));
      Line(out, "DOMESTIC_TEAM_SALARY", F(5 * k));
      Line(out, "DOMESTIC_UPG_COST", F(-5 * k));
      Line(out, "DOMESTIC_CG_DEMAND", F(4 * k));
      break;
    case POLICY_PROFESSIONAL_ARMY:
      if (d > 0) Line(out, "DOMESTIC_PRA_EXP", F(5 * d));
      Line(out, "DOMESTIC_GEARING_BONUS", F(-2 * k));
      Line(out, "DOMESTIC_ORG_BONUS", F(2 * k));
      Line(out, "DOMESTIC_UPG_COST", F(10 * (10 - s)));
      break;
    case POLICY_DEFENSE_LOBBY:
      // Position 5 falls in the second branch and shows a zero.
      if (d > 0)
        Line(out, "DOMESTIC_DEF_PRC", F(-5 * d));
      else
        Line(out, "DOMESTIC_DEF_CGM", F(-10 * d));
      Line(out, "DOMESTIC_DISSENT_GROWTH", F(-2 * k));
      Line(out, "DOMESTIC_PRA_MAN", F(2 * k));
      break;
    case POLICY_INTERVENTIONISM:
      Line(out, "DOMESTIC_INT_COST", F(-10 * d));
      Line(out, "DOMESTIC_INT_REL", F(-20 * d));
      Line(out, "DOMESTIC_DOW_COST", kTenNinths * F(9 - s));
      Line(out, "DOMESTIC_CG_DEMAND", F(10 * (10 - s)));
      // From 5 up only, because GetBelligerenceNeeded returns 0 for lower democratic positions.
      if (m_Sliders[POLICY_DEMOCRATIC] >= 5) {
        const int needed =
            static_cast<int>(GetBelligerenceNeeded(s - m_Sliders[POLICY_INTERVENTIONISM]));
        PoliticsText::Append(out, T("DOMESTIC_REQ_BELLIGERENCE"), needed);
        const bool atWar = m_pCountry != nullptr && m_pCountry->AmIAtWar();
        const bool cannot = !atWar && m_Sliders[POLICY_INTERVENTIONISM] < 5;
        PoliticsText::Append(out, T(cannot ? "DOMESTIC_CANNOT_ALLY" : "DOMESTIC_CAN_ALLY"));
      }
      break;
    default: break;
  }
  return m_Effects.c_str();
}

// ---- The policy block ----

int CVXDomesticPolicy::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& key = parser.GetKey();
    if (key.type == KW_DATE) {
      // A date without a brace is passed over, and the stored one stays.
      if (parser.GetValue().type == TOK_LBRACE) m_BoostDate.ParseFields(parser);
      continue;
    }
    const int slider = GetPolicyFromTag(key.text);
    // POLICY_NONE is no slider index, so control must not come back from ParseError to the store
    // below.
    if (slider == POLICY_NONE) parser.ParseError("unknown lhs in policy");
    // The number read is the slider plus one, clamped: taken apart first, so that no number
    // read can overflow.
    m_Sliders[slider] = std::clamp(ScriptAtoi(parser.GetValue().text), 1, 10) - 1;
    ++_IdeologyChanges;
  }
}

// Positions are written one higher, 1 to 10, which ParseFields takes back: 0 is saved as 1 and
// read as 0 again. The KW_ keywords must stand in slider order for the sum to name the right one.
CLScript* CVXDomesticPolicy::GetScript() const {
  CLScript* list = CBoostable::GetScript();
  for (int i = 0; i < POLICY_SLIDER_COUNT; ++i)
    list->GetSList()->Append(new CLSymbol(static_cast<CVXTokenType>(KW_DEMOCRATIC + i),
                                          new CLInteger(m_Sliders[i] + 1)));
  return list;
}
