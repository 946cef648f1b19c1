// Production lines: gearing, daily progress, finished items and the convoy cost table.
#include "politics/Development.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "politics/CostTable.h"
#include "politics/DiplomacyScript.h"
#include "politics/DynamicIDs.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/timer.h"

namespace {

// Without a timer this gives a default-constructed date rather than failing, so the finish checks
// and date plans below can run before a game clock exists.
CDate Today() { return gpTimer ? gpTimer->GetDate() : CDate{}; }

// With no scenario information loaded the answer is false, so ReadBlock treats the line as a
// scenario's and takes its first-item time from the rules.
bool IsSavedGame() {
  const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
  return header != nullptr && header->m_Saved;
}

// A line's id type when its block names none.
constexpr uint16_t kDevelopmentIdType = 4712;

}  // namespace

// A null name leaves the object unnamed; GetScript later writes such a name as an empty string.
CDevelopment::CDevelopment(const char* name) {
  if (name != nullptr) SetName(name);
}

// The cast relies on IsProvinceDev being true for CProvinceDevelopment alone. A factor multiplies
// the first item's days, so 1.0 means an item takes as long as the first.
float CDevelopment::GearingFactor(int item) const {
  // Industry series get no gearing bonus.
  if (IsProvinceDev() && static_cast<const CProvinceDevelopment*>(this)->m_Type == PROJECT_INDUSTRY)
    return 1.0f;
  return SeriesFactor(item);
}

// Each further item takes e5 off the factor until it meets the floor 1 - g + e4. With e5 = 0.05, g
// = 0.2 and e4 = 0, item 3 gives 0.85, while item 10 would give 0.5 and is held at 0.8. Without an
// owner g is 0, so the floor is 1 + e4.
float CDevelopment::SeriesFactor(int item) const {
  const float e4 = gGlobal.GetEconomyVar(4);
  const float e5 = gGlobal.GetEconomyVar(5);
  const float g = m_pOwner ? m_pOwner->GetPolicyFactor(POLICY_GEARING_BONUS) : 0.0f;
  return std::max(1.0f - g + e4, 1.0f - static_cast<float>(item) * e5);
}

// Two counters advance together: m_Progress holds the part of a day not yet completed, and
// m_TotalProgress the work of the whole series, which NextThreshold is measured against and which
// is not reduced here.
bool CDevelopment::AddProgress(float amount) {
  m_LastProgress = amount;
  m_Progress += amount;
  m_TotalProgress += amount;
  // The limit sits just under 1 because summed fractions, ten times 0.1 for example, may round to
  // slightly less than a whole day.
  if (m_Progress > 0.999f) {
    // One day at most is taken off per call: an amount of 2.3 on an empty counter returns true and
    // leaves 1.3 for later calls. A counter of 0.9995 would drop to -0.0005, hence the clamp to 0.
    m_Progress -= 1.0f;
    if (m_Progress < 0.0f) m_Progress = 0.0f;
    return true;
  }
  return false;
}

// The result counts from the start of the series, not from the last finished item. With 100 days
// for the first item, factors 0.95 and 0.9, and two items done, it is 100 + 95 + 90 = 285. A line
// of one item uses m_Days instead of m_DaysForFirst.
float CDevelopment::NextThreshold() const {
  const float t = m_Size <= 1 ? static_cast<float>(m_Days) / static_cast<float>(std::max(m_Size, 1))
                              : static_cast<float>(m_DaysForFirst);
  float threshold = t;
  for (int i = 1; i <= m_Done; ++i) threshold += GearingFactor(i) * t;
  return threshold;
}

// A single item is finished by the calendar, when m_EndDate arrives, whatever its progress; a
// longer series is finished by work done. A size of 0 or less never has a finished part.
bool CDevelopment::IsPartFinished() const {
  if (m_Size == 1) return Today() >= m_EndDate;
  if (m_Size <= 0) return false;
  return m_TotalProgress >= NextThreshold();
}

// Adds up the days of all items, the finished ones included, because m_TotalProgress includes
// their work too. Three items of 100, 95 and 90 days with 100.5 days done leave 184.5, so the end
// date becomes today plus 184. A single item, or a series with no work left, keeps the date it
// has.
void CDevelopment::CalculateCurrentEndDate() {
  if (m_Size <= 1) return;
  const float t = static_cast<float>(m_DaysForFirst);
  float total = t;
  for (int i = 1; i < m_Size; ++i) total += GearingFactor(i) * t;
  const float remaining = total - m_TotalProgress;
  if (remaining <= 0.0f) return;
  m_EndDate = Today();
  m_EndDate.AddDays(static_cast<int>(std::trunc(remaining)));
}

// Assumes one full day of work per calendar day. The fraction is dropped, and an overdue item
// gives today rather than a date in the past.
CDate CDevelopment::GetNextFinished() const {
  const float left = std::trunc(NextThreshold() - m_TotalProgress);
  CDate date = Today();
  date.AddDays(std::max(0, static_cast<int>(left)));
  return date;
}

// ---- Saved blocks ----

int CDevelopment::ReadBlock(CVXParser& parser, const char* unknown) {
  // The kind's defaults must be set before the loop, or a block without a type would keep the type
  // of an earlier reading.
  ResetKind();
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: ReadDynamicID(parser, *this); break;
      case KW_NAME: SetName(value.text); break;
      case KW_PROGRESS: m_Progress = parser.ValueFloat(); break;
      case KW_LOCATION: m_Location = parser.ValueInt(0, PROVINCE_ROWS - 1); break;
      case KW_COST: m_Cost = parser.ValueFloat(); break;
      case KW_DATE:
        // Only a nested block is read as a date; with any other value m_EndDate stays as it was.
        if (value.type == TOK_LBRACE) m_EndDate.ParseFields(parser);
        break;
      case KW_MANPOWER: m_Manpower = parser.ValueFloat(); break;
      case KW_HALTED: m_bHalted = value.type == KW_YES; break;
      case KW_STATE: m_State = parser.ValueInt(0, SERIES_MOST_ITEMS); break;
      case KW_TOTAL_PROGRESS: m_TotalProgress = parser.ValueFloat(); break;
      // The series' loops run over its items, one per day: their counts stay small.
      case KW_SIZE: m_Size = parser.ValueInt(0, SERIES_MOST_ITEMS); break;
      case KW_DONE: m_Done = parser.ValueInt(0, SERIES_MOST_ITEMS); break;
      // Day counts only enter the arithmetic and do not drive a loop, so they may be far larger
      // than the item counts above.
      case KW_DAYS: m_Days = parser.ValueInt(0, SCRIPT_MOST_WHOLE); break;
      case KW_DAYS_FOR_FIRST: m_DaysForFirst = parser.ValueInt(0, SCRIPT_MOST_WHOLE); break;
      default:
        // The kind is asked only about keys not handled above, so it cannot take over a common key
        // such as size or cost.
        if (!ReadKindKey(parser)) parser.ParseError(unknown);
    }
  }
  // A scenario's lines take the time of the rules in force; a saved game keeps its own. Without
  // an owner there is no rule to take.
  if (!IsSavedGame() && m_pOwner != nullptr) m_DaysForFirst = FirstItemDays();
  // Done after the loop because the id may stand anywhere in the block; only a line still without
  // one is given a new id.
  if (GetID() == NOID) CVXDynamicObject::Create(NewDynamicIDOfType(kDevelopmentIdType));
  return 0;
}

// The kinds call this first, cast the result to CLSList and append their own keys, so it must go
// on returning a CLSList. Keys written here must also be known to ReadBlock, which stops at an
// unknown one.
CLScript* CDevelopment::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  const char* name = CVXObj::GetName();
  list->Append(new CLSymbol(KW_NAME, new CLString(name ? name : "")));
  list->Append(new CLSymbol(KW_PROGRESS, new CLFloat(m_Progress)));
  list->Append(new CLSymbol(KW_LOCATION, new CLInteger(m_Location)));
  list->Append(new CLSymbol(KW_COST, new CLFloat(m_Cost)));
  list->Append(new CLSymbol(KW_DATE, m_EndDate.GetScript()));
  list->Append(new CLSymbol(KW_MANPOWER, new CLFloat(m_Manpower)));
  // Halted and state are written only when set; a newly made line starts with false and 0, so
  // their absence reads back the same.
  if (m_bHalted) list->Append(new CLSymbol(KW_HALTED, new CLIdentifier(KW_YES)));
  if (m_State != 0) list->Append(new CLSymbol(KW_STATE, new CLInteger(m_State)));
  list->Append(new CLSymbol(KW_TOTAL_PROGRESS, new CLFloat(m_TotalProgress)));
  list->Append(new CLSymbol(KW_SIZE, new CLInteger(m_Size)));
  list->Append(new CLSymbol(KW_DONE, new CLInteger(m_Done)));
  list->Append(new CLSymbol(KW_DAYS, new CLInteger(m_Days)));
  list->Append(new CLSymbol(KW_DAYS_FOR_FIRST, new CLInteger(m_DaysForFirst)));
  return list;
}

namespace {
constexpr const char* kUnknownVariable = "Unknown variable in Development ";
CLIdentifier* Keyword(uint32_t token) { return new CLIdentifier(static_cast<CVXTokenType>(token)); }
}  // namespace

int CDivisionDevelopment::ParseFields(CVXParser& parser) {
  return ReadBlock(parser, kUnknownVariable);
}
// Returning false makes ReadBlock report the key as unknown, so each key the kind's GetScript adds
// needs a case here.
bool CDivisionDevelopment::ReadKindKey(CVXParser& parser) {
  const CToken& value = parser.GetValue();
  switch (parser.GetKey().type) {
    case KW_TYPE: m_Type = CDivision::FindType(value); return true;
    case KW_EXTRA: m_Extra = CDivision::FindExtra(value); return true;
    case KW_MODEL: m_Model = parser.ValueInt(0, MODEL_NUMBER_MOST); return true;
    case KW_BRIGADE_MODEL: m_BrigadeModel = parser.ValueInt(0, MODEL_NUMBER_MOST); return true;
    default: return false;
  }
}
// Uses the owner without a check, so one must be set before the call; ReadBlock tests for it
// first. It also calls this only after the whole block is read, since the time depends on the type
// and models found there.
int CDivisionDevelopment::SeriesDays(int count) const {
  return m_pOwner->CalcDivisionDevTime(m_Type, m_Extra, m_Model, m_BrigadeModel, count);
}
CLScript* CDivisionDevelopment::GetScript() const {
  CLSList* list = static_cast<CLSList*>(CDevelopment::GetScript());
  list->Append(
      new CLSymbol(KW_TYPE, Keyword(CDivision::GetToken(static_cast<VLTDivisionType>(m_Type)))));
  list->Append(
      new CLSymbol(KW_EXTRA, Keyword(CDivision::GetToken(static_cast<VLTDivisionExtra>(m_Extra)))));
  list->Append(new CLSymbol(KW_MODEL, new CLInteger(m_Model)));
  list->Append(new CLSymbol(KW_BRIGADE_MODEL, new CLInteger(m_BrigadeModel)));
  return list;
}
bool CDivisionDevelopment::IsAir() const {
  return CDivision::IsAir(static_cast<VLTDivisionType>(m_Type));
}
bool CDivisionDevelopment::IsArmy() const {
  return CDivision::IsLand(static_cast<VLTDivisionType>(m_Type));
}
bool CDivisionDevelopment::IsNavy() const {
  return CDivision::IsNaval(static_cast<VLTDivisionType>(m_Type));
}

int CBrigadeDevelopment::ParseFields(CVXParser& parser) {
  return ReadBlock(parser, kUnknownVariable);
}
// The type here is a brigade attachment, looked up with FindExtra, whereas a division line's
// m_Type is a division type. The casts to VLTDivisionExtra below follow from this and choose the
// matching overloads of CDivision.
bool CBrigadeDevelopment::ReadKindKey(CVXParser& parser) {
  const CToken& value = parser.GetValue();
  switch (parser.GetKey().type) {
    case KW_TYPE: m_Type = CDivision::FindExtra(value); return true;
    case KW_MODEL: m_Model = parser.ValueInt(0, MODEL_NUMBER_MOST); return true;
    default: return false;
  }
}
int CBrigadeDevelopment::SeriesDays(int count) const {
  return m_pOwner->CalcBrigadeDevTime(m_Type, m_Model, count);
}
CLScript* CBrigadeDevelopment::GetScript() const {
  CLSList* list = static_cast<CLSList*>(CDevelopment::GetScript());
  list->Append(
      new CLSymbol(KW_TYPE, Keyword(CDivision::GetToken(static_cast<VLTDivisionExtra>(m_Type)))));
  list->Append(new CLSymbol(KW_MODEL, new CLInteger(m_Model)));
  return list;
}
bool CBrigadeDevelopment::IsArmy() const {
  return CDivision::IsLand(static_cast<VLTDivisionExtra>(m_Type));
}
bool CBrigadeDevelopment::IsNavy() const {
  return CDivision::IsNaval(static_cast<VLTDivisionExtra>(m_Type));
}

int CProvinceDevelopment::ParseFields(CVXParser& parser) {
  return ReadBlock(parser, kUnknownVariable);
}
bool CProvinceDevelopment::ReadKindKey(CVXParser& parser) {
  if (parser.GetKey().type != KW_TYPE) return false;
  m_Type = FindType(parser.GetValue().text);
  return true;
}
// The province's list holds plain pointers to its lines, so the line takes itself out before its
// memory goes. This finds the list through m_Location, which must therefore still name the
// province the line was added to. Location 0 means no province.
CProvinceDevelopment::~CProvinceDevelopment() {
  CProvince* province = m_Location != 0 ? CProvince::GetProvince(m_Location) : nullptr;
  if (province != nullptr) province->GetProductionLines().Remove(this);
}

int CProvinceDevelopment::SeriesDays(int count) const {
  return m_pOwner->CalcProvinceDevTime(m_Type, count);
}
CLScript* CProvinceDevelopment::GetScript() const {
  CLSList* list = static_cast<CLSList*>(CDevelopment::GetScript());
  list->Append(new CLSymbol(KW_TYPE, new CLIdentifier(GetToken(m_Type))));
  return list;
}

int CConvoyDevelopment::ParseFields(CVXParser& parser) {
  return ReadBlock(parser, "Unknown variable in Convoy Development ");
}
bool CConvoyDevelopment::ReadKindKey(CVXParser& parser) {
  if (parser.GetKey().type != KW_TYPE) return false;
  m_Type = FindType(parser.GetValue().text);
  return true;
}
int CConvoyDevelopment::SeriesDays(int count) const {
  return m_pOwner->CalcConvoyDevTime(m_Type, count);
}
CLScript* CConvoyDevelopment::GetScript() const {
  CLSList* list = static_cast<CLSList*>(CDevelopment::GetScript());
  list->Append(new CLSymbol(KW_TYPE, new CLIdentifier(GetToken(m_Type))));
  return list;
}

// ---- Province projects ----

namespace {

// The token is the word used in scripts and saved games; the text is the key under which
// TextStrings holds the display name.
struct SProjectWords {
  const char* token;
  const char* text;
};
// The index is the project kind, so the rows must keep the order of the PROJECT_ values. Row 0 is
// a filler for "no project".
constexpr SProjectWords kProjectWords[PROJECT_COUNT] = {
    {"", ""},
    {"ic", "HPROV_IC"},
    {"coastal_fort", "HPROV_CFORT"},
    {"land_fort", "HPROV_FORT"},
    {"flak", "HPROV_AA"},
    {"infrastructure", "HPROV_INFRA"},
    {"air_base", "HPROV_AIR_BASE"},
    {"naval_base", "HPROV_NAVAL_BASE"},
    {"radar_station", "HPROV_RADAR_STATION"},
    {"nuclear_reactor", "HPROV_NUCLEAR_REACTOR"},
    {"rocket_test", "HPROV_ROCKET_TEST"},
};

}  // namespace

// The search starts at 1 so that an empty word does not match the filler row; it yields 0 like any
// unknown word. Case counts: "land_fort" gives 3, "Land_Fort" gives 0.
int CProvinceDevelopment::FindType(const char* token) {
  if (token == nullptr) return 0;
  for (int kind = 1; kind < PROJECT_COUNT; ++kind)
    if (std::strcmp(token, kProjectWords[kind].token) == 0) return kind;
  return 0;
}

// The fallback to row 1 means a block always gets a type word that FindType can read back.
const char* CProvinceDevelopment::GetToken(int kind) {
  return kind >= 2 && kind < PROJECT_COUNT ? kProjectWords[kind].token : kProjectWords[1].token;
}

const char* CProvinceDevelopment::GetName(int kind) {
  if (kind < 1 || kind >= PROJECT_COUNT) return "";
  return TextStrings.GetString(kProjectWords[kind].text);
}

// ---- Convoy lines ----

float CConvoyDevelopment::_BuildCosts[2] = {};
// The four tables share one index, 0 for transports and 1 for escorts, and stay 0 until
// ReadCostsAndTimes fills them.
int16_t CConvoyDevelopment::_BuildTimes[2] = {};
float CConvoyDevelopment::_ManpowerCosts[2] = {};
int16_t CConvoyDevelopment::_BuildSizes[2] = {};

// The 2 stands for "neither kind", for which GetName gives an empty text.
int CConvoyDevelopment::FindType(const char* token) {
  if (token == nullptr) return 2;
  if (std::strcmp(token, "transports") == 0) return CONVOY_DEV_TRANSPORTS;
  if (std::strcmp(token, "escorts") == 0) return CONVOY_DEV_ESCORTS;
  return 2;
}

const char* CConvoyDevelopment::GetToken(int kind) {
  return kind == CONVOY_DEV_ESCORTS ? "escorts" : "transports";
}

const char* CConvoyDevelopment::GetName(int kind) {
  if (kind == CONVOY_DEV_TRANSPORTS) return TextStrings.GetString("CIW_TRANSPORTS");
  if (kind == CONVOY_DEV_ESCORTS) return TextStrings.GetString("CIW_ESCORTS");
  return "";
}

// The tables are not cleared first: a key missing from the file keeps its former value, and a
// later block of the same kind overwrites the keys it names.
void CConvoyDevelopment::ReadCostsAndTimes() {
  constexpr const char* kUnknown = "Unknown Type in convoy_costs.txt";
  CVXParser parser("db\\convoy_costs.txt", "r");
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_END_OF_FILE) break;
    // Only the end of the file ends the loop; a result such as a closing brace at the top level is
    // passed over.
    if (result != PARSE_STATEMENT) continue;
    int kind = 2;
    if (parser.GetKey().type == KW_TRANSPORTS) kind = CONVOY_DEV_TRANSPORTS;
    if (parser.GetKey().type == KW_ESCORTS) kind = CONVOY_DEV_ESCORTS;
    // The tables hold the two kinds only: a block of any other name cannot be stored.
    if (kind == 2 || parser.GetValue().type != TOK_LBRACE) parser.ParseError(kUnknown);
    // The entry holds references, so ReadCostBlock writes straight into the tables. The size is an
    // int16_t, which selects its whole-number branch with a range of 0 to INT16_MAX.
    ReadCostBlock(parser, kUnknown, {_BuildCosts[kind], _BuildTimes[kind], _ManpowerCosts[kind]},
                  _BuildSizes[kind]);
  }
}
