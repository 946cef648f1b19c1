// Production lines: gearing, daily progress, finished items and the convoy cost table.
#include "politics/Development.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/MapTypes.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/Global.h"
#include "session/StartUp.h"
#include "session/timer.h"

namespace {

CDate Today() { return gpTimer ? gpTimer->GetDate() : CDate{}; }

}  // namespace

CDevelopment::CDevelopment(const char* name) {
  if (name != nullptr) SetName(name);
}

float CDevelopment::GearingFactor(int item) const {
  // Industry series get no gearing bonus.
  if (IsProvinceDev() && static_cast<const CProvinceDevelopment*>(this)->m_Type == PROJECT_INDUSTRY)
    return 1.0f;
  return SeriesFactor(item);
}

float CDevelopment::SeriesFactor(int item) const {
  const float e4 = gGlobal.GetEconomyVar(4);
  const float e5 = gGlobal.GetEconomyVar(5);
  const float g = m_pOwner ? m_pOwner->GetPolicyFactor(POLICY_GEARING_BONUS) : 0.0f;
  return std::max(1.0f - g + e4, 1.0f - static_cast<float>(item) * e5);
}

bool CDevelopment::AddProgress(float amount) {
  m_LastProgress = amount;
  m_Progress += amount;
  m_TotalProgress += amount;
  if (m_Progress > 0.999f) {
    m_Progress -= 1.0f;
    if (m_Progress < 0.0f) m_Progress = 0.0f;
    return true;
  }
  return false;
}

float CDevelopment::NextThreshold() const {
  const float t = m_Size <= 1 ? static_cast<float>(m_Days) / static_cast<float>(std::max(m_Size, 1))
                              : static_cast<float>(m_DaysForFirst);
  float threshold = t;
  for (int i = 1; i <= m_Done; ++i) threshold += GearingFactor(i) * t;
  return threshold;
}

bool CDevelopment::IsPartFinished() const {
  if (m_Size == 1) return Today() >= m_EndDate;
  if (m_Size <= 0) return false;
  return m_TotalProgress >= NextThreshold();
}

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

CDate CDevelopment::GetNextFinished() const {
  const float left = std::trunc(NextThreshold() - m_TotalProgress);
  CDate date = Today();
  date.AddDays(std::max(0, static_cast<int>(left)));
  return date;
}

const char* CDevelopment::GetFinishedInformation() {
  static std::string text;
  char date[512];
  char line[1024];
  text.clear();
  if (m_Size <= 1) {
    ConvertToLocaleDate(date, m_EndDate);
    text = date;
    return text.c_str();
  }
  const CDate next = GetNextFinished();
  ConvertToLocaleDate(date, next);
  FormatText(line, sizeof line, TextStrings.GetString("NEXTPART"), static_cast<const char*>(date));
  text = line;
  if (m_Done + 1 == m_Size && !(next >= m_EndDate && m_EndDate >= next)) m_EndDate = next;
  ConvertToLocaleDate(date, m_EndDate);
  FormatText(line, sizeof line, TextStrings.GetString("SERIESFINISHED"),
             static_cast<const char*>(date));
  text += line;
  text += '\n';
  const float bonus = 1.0f - SeriesFactor(m_Done);
  FormatText(line, sizeof line, TextStrings.GetString("CURR_GEARINGBONUS"),
             static_cast<double>(bonus * 100.0f), static_cast<double>((1.0f - bonus) * 100.0f));
  text += line;
  return text.c_str();
}

// ---- Province projects ----

namespace {

struct SProjectWords {
  const char* token;
  const char* text;
};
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

int CProvinceDevelopment::FindType(const char* token) {
  if (token == nullptr) return 0;
  for (int kind = 1; kind < PROJECT_COUNT; ++kind)
    if (std::strcmp(token, kProjectWords[kind].token) == 0) return kind;
  return 0;
}

const char* CProvinceDevelopment::GetToken(int kind) {
  return kind >= 2 && kind < PROJECT_COUNT ? kProjectWords[kind].token : kProjectWords[1].token;
}

const char* CProvinceDevelopment::GetName(int kind) {
  if (kind < 1 || kind >= PROJECT_COUNT) return "";
  return TextStrings.GetString(kProjectWords[kind].text);
}

// ---- Convoy lines ----

float CConvoyDevelopment::_BuildCosts[2] = {};
int16_t CConvoyDevelopment::_BuildTimes[2] = {};
float CConvoyDevelopment::_ManpowerCosts[2] = {};
int16_t CConvoyDevelopment::_BuildSizes[2] = {};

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

void CConvoyDevelopment::ReadCostsAndTimes() {
  constexpr const char* kUnknown = "Unknown Type in convoy_costs.txt";
  CVXParser parser("db\\convoy_costs.txt", "r");
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_END_OF_FILE) break;
    if (result != PARSE_STATEMENT) continue;
    int kind = 2;
    if (parser.GetKey().type == KW_TRANSPORTS) kind = CONVOY_DEV_TRANSPORTS;
    if (parser.GetKey().type == KW_ESCORTS) kind = CONVOY_DEV_ESCORTS;
    // The tables hold the two kinds only: a block of any other name cannot be stored.
    if (kind == 2 || parser.GetValue().type != TOK_LBRACE) parser.ParseError(kUnknown);
    // A missing closing brace at the end of the file ends the block.
    while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
      const CToken& value = parser.GetValue();
      switch (parser.GetKey().type) {
        case KW_COST: _BuildCosts[kind] = DiplomacyScript::ToFloat(value); break;
        case KW_BUILDTIME:
          _BuildTimes[kind] = static_cast<int16_t>(DiplomacyScript::ToInt(value));
          break;
        case KW_MANPOWER: _ManpowerCosts[kind] = DiplomacyScript::ToFloat(value); break;
        case KW_SIZE:
          _BuildSizes[kind] = static_cast<int16_t>(DiplomacyScript::ToInt(value));
          break;
        default: parser.ParseError(kUnknown);
      }
    }
  }
}
