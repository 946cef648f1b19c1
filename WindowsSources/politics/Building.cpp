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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ai/AirPlan.h"
#include "core/Identity.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "map/Generations.h"
#include "map/PointDistance.h"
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

namespace {

// 100 x each province's distance from a point, as CVXCountry::GetDistance measures it, from the
// provinces' x and y: the same operations in the same order, four at a time where the processor
// has them. Returns the farthest. Distances between whole pixels are never negative, never a NaN
// nor infinite: their order is their bits' order.
float MeasureFrom(const CMapPoint& from, const int32_t* xs, const int32_t* ys, float* distance,
                  int n) {
  int i = 0;
  float farthest = 0.0f;
#if defined(__SSE2__)
  const __m128i fromX = _mm_set1_epi32(from.x);
  const __m128i fromY = _mm_set1_epi32(from.y);
  const __m128i half = _mm_set1_epi32(WORLD_WIDTH / 2);
  const __m128i width = _mm_set1_epi32(WORLD_WIDTH);
  __m128 most = _mm_setzero_ps();
  for (; i + 4 <= n; i += 4) {
    const __m128i dx =
        _mm_sub_epi32(fromX, _mm_loadu_si128(reinterpret_cast<const __m128i*>(xs + i)));
    const __m128i dy =
        _mm_sub_epi32(fromY, _mm_loadu_si128(reinterpret_cast<const __m128i*>(ys + i)));
    const __m128i sign = _mm_srai_epi32(dx, 31);
    const __m128i ax = _mm_sub_epi32(_mm_xor_si128(dx, sign), sign);
    const __m128i wrap = _mm_cmpgt_epi32(ax, half);
    // Past half the map's width the other way round is shorter; the sign of dx does not matter
    // once squared.
    const __m128i x =
        _mm_or_si128(_mm_and_si128(wrap, _mm_sub_epi32(width, ax)), _mm_andnot_si128(wrap, dx));
    const __m128 fx = _mm_cvtepi32_ps(x);
    const __m128 fy = _mm_cvtepi32_ps(dy);
    const __m128 squared = _mm_add_ps(_mm_mul_ps(fx, fx), _mm_mul_ps(fy, fy));
    const __m128 d =
        _mm_mul_ps(_mm_div_ps(_mm_sqrt_ps(squared), _mm_set1_ps(100.0f)), _mm_set1_ps(0.66f));
    const __m128 scaled = _mm_mul_ps(_mm_set1_ps(100.0f), d);
    most = _mm_max_ps(most, scaled);
    _mm_storeu_ps(distance + i, scaled);
  }
  float lanes[4];
  _mm_storeu_ps(lanes, most);
  for (const float lane : lanes) farthest = std::max(farthest, lane);
#endif
  for (; i < n; ++i) {
    distance[i] = 100.0f * PointDistance(from, CMapPoint{xs[i], ys[i]});
    farthest = std::max(farthest, distance[i]);
  }
  return farthest;
}

// The indexes (id - 1) of the provinces that measure no more than the bound (all where it is no
// number), in order, and how many: mostly a few of the map's thousands, picked four at a time.
int Within(const float* distance, float bound, uint16_t* within) {
  int n = 0;
  int i = 0;
#if defined(__SSE2__)
  const __m128 limit = _mm_set1_ps(bound);
  const auto inside = [&](int at) { return _mm_cmpngt_ps(_mm_loadu_ps(distance + at), limit); };
  // Sixteen at a time where none is within, as mostly.
  for (; i + 16 <= CAirBase::kProvinces; i += 16) {
    const __m128 a = inside(i);
    const __m128 b = inside(i + 4);
    const __m128 c = inside(i + 8);
    const __m128 d = inside(i + 12);
    if (_mm_movemask_ps(_mm_or_ps(_mm_or_ps(a, b), _mm_or_ps(c, d))) == 0) continue;
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_ps(a) | _mm_movemask_ps(b) << 4 |
                                               _mm_movemask_ps(c) << 8 | _mm_movemask_ps(d) << 12);
         mask != 0; mask &= mask - 1)
      within[n++] = static_cast<uint16_t>(i + std::countr_zero(mask));
  }
  for (; i + 4 <= CAirBase::kProvinces; i += 4)
    for (int mask = _mm_movemask_ps(_mm_cmpngt_ps(_mm_loadu_ps(distance + i), limit)); mask != 0;
         mask &= mask - 1)
      within[n++] = static_cast<uint16_t>(i + std::countr_zero(static_cast<unsigned>(mask)));
#endif
  for (; i < CAirBase::kProvinces; ++i)
    if (!(distance[i] > bound)) within[n++] = static_cast<uint16_t>(i);
  return n;
}

// The provinces' unit points (index id - 1), gathered once for every base that measures: they lie
// one to a province, far apart. Kept while the route data (which counts the unit points) and the
// slots stay as they are.
struct SProvincePoints {
  uint64_t generation = 0;
  const CProvince* slots = nullptr;
  int32_t xs[CAirBase::kProvinces];
  int32_t ys[CAirBase::kProvinces];
};

const SProvincePoints& ProvincePoints() {
  static SProvincePoints points;
  const CProvince* const slots = CProvince::GetProvince(0);
  const uint64_t generation = ProvinceRouteDataGeneration();
  if (points.slots != slots || points.generation != generation) {
    for (int id = 1; id <= CAirBase::kProvinces; ++id) {
      const CMapPoint& at = slots[id].GetUnitPoint();
      points.xs[id - 1] = at.x;
      points.ys[id - 1] = at.y;
    }
    points.slots = slots;
    points.generation = generation;
  }
  return points;
}

}  // namespace

void CAirBase::Measure() {
  if (m_Distances == nullptr) m_Distances.reset(new float[kProvinces]);
  float* const distance = m_Distances.get();
  const CProvince* here = CProvince::GetProvince(GetLocation());
  // Without provinces every one measures 0, as at the base's own point.
  if (here == nullptr) {
    std::fill(distance, distance + kProvinces, 0.0f);
    m_Farthest = 0.0f;
    return;
  }
  const SProvincePoints& points = ProvincePoints();
  m_Farthest = MeasureFrom(here->GetUnitPoint(), points.xs, points.ys, distance, kProvinces);
}

void CAirBase::SortNearest(int count, float bound, int inside, uint16_t* within) {
  if (count <= m_Sorted) return;
  const float* const distance = m_Distances.get();
  // Widened until count provinces lie within; the farthest holds them all.
  while (inside < count) {
    bound = bound >= 1.0f ? bound * 2.0f : 1.0f;
    if (!(bound < m_Farthest)) bound = m_Farthest;
    inside = Within(distance, bound, within);
  }
  // Nearest first, equal distances by number: the distances order as their bits do, so with the
  // number below them each key orders as the stable sort by distance of the provinces in order
  // would. The count nearest lie within the bound; of those the ones in place already have the
  // smallest keys, the last of them no key beyond the rest (every key is 1 at the least).
  static_assert(kProvinces < 4096);
  const auto key = [distance](int index) {
    return static_cast<uint64_t>(std::bit_cast<uint32_t>(distance[index])) << 12 |
           static_cast<uint64_t>(index + 1);
  };
  const uint64_t last = m_Sorted > 0 ? key(m_Provinces[m_Sorted - 1] - 1) : 0;
  uint64_t picked[kProvinces];
  int found = 0;
  for (int n = 0; n < inside; ++n) {
    const uint64_t k = key(within[n]);
    if (k > last) picked[found++] = k;
  }
  const int wanted = count - m_Sorted;
  if (found > wanted) std::nth_element(picked, picked + wanted, picked + found);
  std::sort(picked, picked + wanted);
  for (int n = 0; n < wanted; ++n)
    m_Provinces[m_Sorted + n] = static_cast<int32_t>(picked[n] & 0xfffu);
  m_Sorted = count;
}

// Kept out of the searches that ask it: their loops keep their registers.
[[gnu::noinline]] const int32_t* CAirBase::GetNearestInRange(float range, int& count) {
  if (m_Distances == nullptr) Measure();
  // The count depends on the range alone; its entries were put in place when it was found.
  for (int i = 0; i < m_MemoSize; ++i)
    if (m_MemoRange[i] == range) {
      count = m_MemoCount[i];
      return m_Provinces;
    }
  // The steps ask whether the count-th nearest (from 1) lies beyond the range: it does just when
  // fewer than count lie within. A range that is no number has none beyond, as every province
  // within.
  uint16_t within[kProvinces];
  const int inside = Within(m_Distances.get(), range, within);
  count = 1304;
  int step = 652;
  for (int i = 0; i < 9; ++i) {
    if (count > inside)
      count -= step;
    else
      count += step;
    step /= 2;
  }
  SortNearest(count, range, inside, within);
  m_MemoRange[m_MemoNext] = range;
  m_MemoCount[m_MemoNext] = count;
  m_MemoNext = static_cast<uint8_t>((m_MemoNext + 1) % kRangeMemo);
  if (m_MemoSize < kRangeMemo) ++m_MemoSize;
  return m_Provinces;
}

const int32_t* CAirBase::GetProvincesInRange(float range, int& count) {
  GetNearestInRange(range, count);
  if (m_Sorted < kProvinces) {
    uint16_t within[kProvinces];
    SortNearest(kProvinces, m_Farthest, Within(m_Distances.get(), m_Farthest, within), within);
  }
  return m_Provinces;
}
