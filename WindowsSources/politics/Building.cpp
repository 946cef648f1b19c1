// The province buildings: their keywords and names, the cost and time table, the roll-over text,
// and the air bases' usage, planned use and provinces by distance.
#include "politics/Building.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "ai/AirPlan.h"
#include "core/Identity.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "politics/CostTable.h"
#include "politics/DiplomacyScript.h"
#include "script/NewText.h"
#include "script/Parser.h"

namespace {

// The building keywords that name the table's blocks and the province block's statements, by
// kind.
constexpr CVXTokenType kBuildingKeys[PROJECT_COUNT] = {
    0,           KW_IC,         KW_COASTALFORT,   KW_LANDFORT,        KW_ANTI_AIR,   KW_INFRA,
    KW_AIR_BASE, KW_NAVAL_BASE, KW_RADAR_STATION, KW_NUCLEAR_REACTOR, KW_ROCKET_TEST};

constexpr const char* kNameKeys[PROJECT_COUNT] = {nullptr,
                                                  "VLTPP_INDUSTRY",
                                                  "VLTPP_COASTAL",
                                                  "VLTPP_LAND",
                                                  "VLTPP_AA",
                                                  "VLTPP_INFRA",
                                                  "VLTPP_AIR_BASE",
                                                  "VLTPP_NAVAL_BASE",
                                                  "VLTPP_RADAR_STATION",
                                                  "VLTPP_NUCLEAR_REACTOR",
                                                  "VLTPP_ROCKET_TEST"};

}  // namespace

CBuilding* CBuilding::Make(int kind, int location) {
  if (kind == PROJECT_AIR_BASE) return new CAirBase(location, 0.0f);
  if (kind == PROJECT_NAVAL_BASE) return new CNavalBase(location, 0.0f);
  return new CBuilding(static_cast<VLTProvinceProject>(kind), location, 0.0f);
}

VLTProvinceProject CBuilding::FindType(uint32_t keyword) {
  for (int kind = 1; kind < PROJECT_COUNT; ++kind)
    if (static_cast<uint32_t>(kBuildingKeys[kind]) == keyword)
      return static_cast<VLTProvinceProject>(kind);
  return PROJECT_NONE;
}

uint32_t CBuilding::GetToken(int kind) {
  return kind > 0 && kind < PROJECT_COUNT ? static_cast<uint32_t>(kBuildingKeys[kind])
                                          : static_cast<uint32_t>(KW_NONE);
}

const char* CBuilding::GetName(int kind) {
  if (kind <= 0 || kind >= PROJECT_COUNT) return "";
  return TextStrings.GetString(kNameKeys[kind]);
}

void CBuilding::ReadCostsAndTimes() {
  constexpr const char* kUnknown = "Unknown Type in building_costs.txt";
  CVXParser parser("db\\building_costs.txt", "r");
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_END_OF_FILE) break;
    if (result != PARSE_STATEMENT) continue;
    // A block of any other name fills the entries of kind 0.
    const int kind = FindType(parser.GetKey().type);
    if (parser.GetValue().type != TOK_LBRACE) parser.ParseError(kUnknown);
    ReadCostBlock(parser, kUnknown, {_BuildCosts[kind], _BuildTimes[kind], _ManpowerCosts[kind]},
                  _BuildSizes[kind]);
  }
}

const char* CBuilding::GetInfo() const {
  static char text[512];
  std::snprintf(text, sizeof text, "%s\n%.2f/%.2f", GetName(_Kind),
                static_cast<double>(_CurrentSize), static_cast<double>(_Size));
  if (_Kind == PROJECT_ANTI_AIR) {
    const CProvince* province = CProvince::GetProvince(_Location);
    const CVXCountry* controller = province ? province->GetController() : nullptr;
    const float power = controller ? 100.0f * controller->m_AAEfficiency : 0.0f;
    char line[256];
    FormatText(line, sizeof line, TextStrings.GetString("AA_POWER"), power);
    const size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "%s", line);
  }
  return text;
}

// ---- Air bases ----

void CAirBase::CalcUsage() {
  float usage = 0.0f;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
    const auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(it.Get()));
    if (unit != nullptr) usage += static_cast<float>(unit->GetSize());
  }
  m_Usage = usage;
}

float CAirBase::GetPlannedUtilization() const {
  if (m_Plans.GetSize() == 0) return 0.0f;
  float divisions = 0.0f;
  for (auto it = m_Plans.Head(); !it.IsNone(); it = it.Next())
    divisions += static_cast<float>(it.Get()->GetNoOfDivs());
  // A base without level can take nothing: any planned division overloads it.
  if (!(GetSize() > 0.0f)) return divisions > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
  return divisions / GetSize();
}

const int32_t* CAirBase::GetProvincesInRange(float range, int& count) {
  if (!m_bSorted) {
    float distance[kProvinces + 1];
    for (int id = 1; id <= kProvinces; ++id) {
      m_Provinces[id - 1] = id;
      distance[id] = 100.0f * CVXCountry::GetDistance(GetLocation(), id);
    }
    // Nearest first, equal distances by number. Distances with no sign bit that are numbers order
    // as their bits do: a stable sort by the bits, byte by byte from the lowest, of the numbers in
    // order sorts as the stable sort by distance would, and faster. Any other distance keeps the
    // stable sort.
    bool plain = true;
    for (int id = 1; id <= kProvinces && plain; ++id)
      plain = !std::signbit(distance[id]) && !std::isnan(distance[id]);
    if (plain) {
      uint32_t bits[kProvinces + 1];
      for (int id = 1; id <= kProvinces; ++id) bits[id] = std::bit_cast<uint32_t>(distance[id]);
      int32_t spare[kProvinces];
      int32_t* from = m_Provinces;
      int32_t* to = spare;
      for (int shift = 0; shift < 32; shift += 8) {
        int starts[257] = {};
        for (int n = 0; n < kProvinces; ++n) ++starts[((bits[from[n]] >> shift) & 0xffu) + 1];
        for (int d = 1; d <= 256; ++d) starts[d] += starts[d - 1];
        for (int n = 0; n < kProvinces; ++n)
          to[starts[(bits[from[n]] >> shift) & 0xffu]++] = from[n];
        std::swap(from, to);
      }
      // Four passes: the last one wrote back into the provinces.
    } else {
      std::stable_sort(m_Provinces, m_Provinces + kProvinces,
                       [&distance](int32_t a, int32_t b) { return distance[a] < distance[b]; });
    }
    m_Distances.resize(kProvinces);
    for (int n = 0; n < kProvinces; ++n) m_Distances[n] = distance[m_Provinces[n]];
    m_bSorted = 1;
  }
  // The count depends on the range alone.
  for (int i = 0; i < m_MemoSize; ++i)
    if (m_MemoRange[i] == range) {
      count = m_MemoCount[i];
      return m_Provinces;
    }
  // The count-th entry's distance, counted from 1: the map's provinces and a base's place never
  // move, so the sort's measure stands.
  auto at = [this](int n) { return m_Distances[n - 1]; };
  count = 1304;
  int step = 652;
  float d = at(count);
  for (int i = 0; i < 9; ++i) {
    if (d > range)
      count -= step;
    else
      count += step;
    step /= 2;
    d = at(count);
  }
  m_MemoRange[m_MemoNext] = range;
  m_MemoCount[m_MemoNext] = count;
  m_MemoNext = static_cast<uint8_t>((m_MemoNext + 1) % kRangeMemo);
  if (m_MemoSize < kRangeMemo) ++m_MemoSize;
  return m_Provinces;
}
