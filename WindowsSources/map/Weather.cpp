// The weather: seasons, kinds, fronts and the six-hourly weather step, drawn from the game's
// random stream in a fixed order so every machine computes the same weather from one seed.
#include "map/Weather.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "WindowsCompat/Logging.h"
#include "core/Random.h"
#include "map/Generations.h"
#include "map/MapLinks.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "script/Keywords.h"
#include "script/NewText.h"
#include "script/Parser.h"

// Keeps the weather of the provinces and the list of fronts that bring it. Update is the step: it
// reseeds the random stream, fits the weather to the season, clears provinces no front covers,
// then moves and spreads the fronts and may start a new one. Weather set here goes through one
// shared CWeatherCopy, so the step can read a flat array; facts, seasons and distances come from
// tables of their own. The patterns list owns its fronts until Cleanup deletes them, and the list
// and the static flag are read and written as script blocks.
bool CWeather::_bStatic = false;
CList<CWeatherPattern*> CWeather::patterns;

namespace {

constinit Kestrel::Logging gLog("map", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Province ids the weather visits.
constexpr int kSlots = PROVINCE_ROWS;

CProvince* Prov(int id) { return IsProvinceRow(id) ? CProvince::GetProvince(id) : nullptr; }

// One instance, made on first use, serves the step, the fronts and KeptWeather, so a weather set
// by one of them is seen by the others without reading the province.
CWeatherCopy& Copy() {
  static CWeatherCopy copy;
  return copy;
}

// Every weather the step and the fronts set goes through the copy.
void Set(CProvince& p, int weather) { Copy().Set(p, weather); }

bool In(int month, int from, int to) { return month >= from && month <= to; }

int Month() {
  const CDate* date = MapGameDate();
  return date != nullptr ? date->month : 0;
}

// The non-negative remainder, whatever the sign of the value.
int Mod(int value, int n) {
  // C++ gives a remainder the sign of the value, so -1 % 8 is -1; adding n makes it 7. Headings
  // turned back from 0 and negative seeds rely on this.
  const int r = value % n;
  return r < 0 ? r + n : r;
}

// Muddy in the spring of climate 4.
void Clear(CProvince& p, int climate, bool spring) {
  // Winter conditions are asked first, so a province of climate 4 that is still cold in spring
  // freezes and does not turn to mud.
  if (p.IsWinterConditions())
    Set(p, WEATHER_FROZEN);
  else if (climate == 4 && spring)
    Set(p, WEATHER_MUDDY);
  else
    Set(p, WEATHER_CLEAR);
}

void Precipitation(CProvince& p) {
  Set(p, p.IsWinterConditions() ? WEATHER_SNOWING : WEATHER_RAINING);
}
void Storm(CProvince& p) { Set(p, p.IsWinterConditions() ? WEATHER_BLIZZARD : WEATHER_STORM); }
void Calm(CProvince& p) { Set(p, p.IsWinterConditions() ? WEATHER_SNOWING : WEATHER_RAINING); }

// The last three numbers are odds of one in so many, all tested on the caller's single draw r. A
// storm can only calm down, other weather can only become a storm. With storm 73 and tropical 24,
// a draw of 146 starts a storm in any climate, while 48 starts one in climate 7 alone.
void StormRule(CProvince& p, int climate, int r, int calm, int storm, int tropical) {
  if (p.GetWeather() == WEATHER_STORM || p.GetWeather() == WEATHER_BLIZZARD) {
    if (r % calm == 0) Calm(p);
  } else if (r % storm == 0 || (climate == 7 && r % tropical == 0)) {
    Storm(p);
  }
}

// The index is the weather code, here and in kTokens: FindType returns it and GetName and GetToken
// look it up, so both arrays must keep the same order. The script word for code 1, frozen, is
// KW_WINTER.
const char* const kNames[7] = {"WEATHER_CLEAR",   "WEATHER_FROZEN", "WEATHER_RAINING",
                               "WEATHER_SNOWING", "WEATHER_STORM",  "WEATHER_BLIZZARD",
                               "WEATHER_MUDDY"};
const CVXTokenType kTokens[7] = {KW_CLEAR, KW_WINTER,   KW_RAINING, KW_SNOWING,
                                 KW_STORM, KW_BLIZZARD, KW_MUDDY};

}  // namespace

// ---- Seasons ----------------------------------------------------------------------------------

namespace {

// The seasons by climate and hemisphere, without the province.
bool Winter(int m, int climate, bool n) {
  switch (climate) {
    case 1: return n ? (In(m, 0, 3) || In(m, 9, 11)) : In(m, 3, 9);
    case 2:
    case 4: return n ? (In(m, 0, 2) || In(m, 10, 11)) : In(m, 5, 8);
    case 3: return !n && m == 6;
    default: return false;
  }
}

// Fall is one month. In climate 1 it is also a summer month (8 in the north, 2 in the south), so
// the order in which Update asks the seasons matters.
bool Fall(int m, int climate, bool n) {
  switch (climate) {
    case 1: return m == (n ? 8 : 2);
    case 2:
    case 4: return m == (n ? 9 : 4);
    case 3: return m == (n ? 10 : 5);
    default: return false;
  }
}

bool Spring(int m, int climate, bool n) {
  switch (climate) {
    case 1: return m == (n ? 4 : 10);
    case 2:
    case 4: return m == (n ? 3 : 9);
    case 3: return m == (n ? 2 : 7);
    default: return false;
  }
}

// Climates without a case here count as summer in every month, which lets Update thaw any frozen
// or snowy weather left in them.
bool Summer(int m, int climate, bool n) {
  switch (climate) {
    case 1: return n ? In(m, 5, 8) : (m == 11 || In(m, 0, 2));
    case 2:
    case 4: return n ? In(m, 4, 8) : (In(m, 10, 11) || In(m, 0, 3));
    case 3: return n ? In(m, 3, 9) : (In(m, 8, 11) || In(m, 0, 4));
    default: return true;
  }
}

bool Dry(int m, int climate, bool n) {
  switch (climate) {
    case 5: return n ? In(m, 5, 8) : (m == 11 || In(m, 0, 2));
    case 8: return true;
    default: return false;
  }
}

bool Rain(int m, int climate, bool n) {
  switch (climate) {
    case 5: return n ? (In(m, 9, 11) || In(m, 0, 1)) : In(m, 4, 7);
    case 6: return n ? (m == 11 || m == 0) : In(m, 5, 6);
    case 7: return n ? In(m, 4, 10) : (In(m, 9, 11) || In(m, 0, 3));
    default: return false;
  }
}

CWeatherSeasons::SSeasons SeasonsOf(int m, int climate, bool n) {
  return {Winter(m, climate, n), Fall(m, climate, n), Spring(m, climate, n),
          Summer(m, climate, n), Dry(m, climate, n),  Rain(m, climate, n)};
}

}  // namespace

bool CWeather::IsWinter(int m, const CProvince& p) {
  return Winter(m, p.GetClimate(), p.IsNHemi());
}
bool CWeather::IsFall(int m, const CProvince& p) { return Fall(m, p.GetClimate(), p.IsNHemi()); }
bool CWeather::IsSpring(int m, const CProvince& p) {
  return Spring(m, p.GetClimate(), p.IsNHemi());
}
bool CWeather::IsSummer(int m, const CProvince& p) {
  return Summer(m, p.GetClimate(), p.IsNHemi());
}

// The seasons depend on just month, climate and hemisphere, so working them out once for each pair
// of climate and hemisphere spares the step six tests for each province.
CWeatherSeasons::CWeatherSeasons(int month) {
  for (int climate = 0; climate < CLIMATE_COUNT; ++climate)
    for (bool north : {false, true})
      m_Table[Row(climate, north)] = SeasonsOf(month, climate, north);
}

CWeatherSeasons::SSeasons CWeatherSeasons::Of(int month, int climate, bool north) const {
  // The table holds the constructor's month, and the month passed in is not compared with it. It
  // counts only for a climate outside the table, so callers must pass the month the object was
  // made with.
  if (climate >= 0 && climate < CLIMATE_COUNT) return m_Table[Row(climate, north)];
  return SeasonsOf(month, climate, north);
}

CWeatherSeasons::SSeasons CWeatherSeasons::Of(int month, const CProvince& p) const {
  return Of(month, p.GetClimate(), p.IsNHemi());
}

bool CWeatherFacts::Keep() {
  if (CGameMapProvince::Province == nullptr) return false;
  const uint64_t generation = ProvinceRouteDataGeneration();
  // The facts stand while both the route data generation and the survey stamp are unchanged. A
  // change to climate, hemisphere or the off-map state that moves neither would leave old facts in
  // use.
  if (m_Valid && m_RouteGeneration == generation && m_SurveyStamp == SlotOwners::gSurveyStamp)
    return true;
  for (int id = 0; id < PROVINCE_ROWS; ++id) {
    const CProvince& p = *CProvince::GetProvince(id);
    const int climate = p.GetClimate();
    const bool north = p.IsNHemi();
    m_Facts[id] = SFacts{climate, north, p.IsOffMap(), CWeatherSeasons::Row(climate, north)};
  }
  m_RouteGeneration = generation;
  m_SurveyStamp = SlotOwners::gSurveyStamp;
  m_Valid = true;
  return true;
}

// The copy is good only while the write count, the slots' generation and the array's address are
// those it was taken at. A province write made elsewhere therefore shows up as a changed count.
bool CWeatherCopy::Holds() const {
  return m_Valid && m_Stamp == CProvince::WeatherWrites() &&
         m_SlotsGeneration == ProvinceSlotsGeneration() && m_Slots == CGameMapProvince::Province;
}

bool CWeatherCopy::Keep() {
  if (CGameMapProvince::Province == nullptr) return false;
  if (Holds()) return true;
  for (int id = 0; id < PROVINCE_ROWS; ++id)
    m_Weather[id] = CProvince::GetProvince(id)->GetWeather();
  m_Stamp = CProvince::WeatherWrites();
  m_SlotsGeneration = ProvinceSlotsGeneration();
  m_Slots = CGameMapProvince::Province;
  m_Valid = true;
  return true;
}

void CWeatherCopy::Set(CProvince& p, int weather) {
  // Asked before the write, because SetWeather can move the count that Holds compares. If the copy
  // was already stale it is not stamped afresh, since that would pass old entries off as current;
  // the next Keep reads all rows again.
  const bool held = Holds();
  p.SetWeather(weather);
  if (!held) return;
  const ptrdiff_t id = &p - CGameMapProvince::Province;
  if (id < 0 || id >= PROVINCE_ROWS) {
    // A slot beyond the rows the copy holds: nothing of it is kept.
    m_Stamp = CProvince::WeatherWrites();
    return;
  }
  m_Weather[id] = weather;
  // Taking the new count keeps the copy valid after its own write, so a step with many changes
  // does not read the provinces again.
  m_Stamp = CProvince::WeatherWrites();
}

const CWeatherCopy& CWeather::KeptWeather() { return Copy(); }

bool CWeather::IsDrySeason(int m, const CProvince& p) {
  return Dry(m, p.GetClimate(), p.IsNHemi());
}

bool CWeather::IsRainSeason(int m, const CProvince& p) {
  return Rain(m, p.GetClimate(), p.IsNHemi());
}

bool CWeather::IsMuddy(int m, const CProvince& p) { return p.GetClimate() == 4 && IsSpring(m, p); }

// ---- Kinds -----------------------------------------------------------------------------------

int CWeather::FindType(const CToken& token) {
  for (int i = 0; i < 7; ++i)
    if (token.type == kTokens[i]) return i;
  return WEATHER_NONE;
}

int CWeather::GetToken(int weather) {
  return static_cast<int>(weather >= 1 && weather <= 6 ? kTokens[weather] : CVXTokenType{KW_CLEAR});
}

const char* CWeather::GetName(int weather) {
  return weather >= 0 && weather <= 6 ? TextStrings.GetString(kNames[weather]) : "";
}

// ---- Map functions ---------------------------------------------------------------------------

int CWeather::GetDistance(int a, int b) {
  // Distances stop at 3, which means three or more steps, or no such province. Neighbour lists are
  // read from b's side: 1 when b lists a, 2 when a neighbour of b does. CWeatherDistances must
  // give the same answers.
  if (a == b) return 0;
  const CProvince* pb = Prov(b);
  if (pb == nullptr) return 3;
  if (pb->IsAdjacent(a)) return 1;
  for (int i = 0; i < pb->GetUsableNeighborCount(); ++i) {
    const CProvince* n = Prov(pb->GetNeighborRecord(i).neighbor);
    if (n != nullptr && n->IsAdjacent(a)) return 2;
  }
  return 3;
}

void CWeatherDistances::Reset() {
  m_Centre = -1;
  m_Marked = false;
  // Raising the epoch forgets the stored distances at once, as an entry counts only while its
  // stamp equals the epoch.
  if (++m_Epoch == 0) {
    // After every stamp was used once: none may pass for the new round.
    for (uint32_t& stamp : m_Stamp) stamp = 0;
    m_Epoch = 1;
  }
}

bool CWeatherDistances::KeepListedBy() {
  if (CGameMapProvince::Province == nullptr) return false;
  const uint64_t generation = ProvinceRouteDataGeneration();
  if (m_ListedByValid && m_ListedByGeneration == generation) return true;
  // Turns the neighbour lists round, so that the provinces listing n lie together from
  // m_ListedByStart[n] up to m_ListedByStart[n + 1]. Counts go one place late so that the running
  // sum makes them starts: two provinces listing 0 and one listing 1 give 0, 2, 1 and then 0, 2,
  // 3.
  m_ListedByStart.assign(PROVINCE_ROWS + 1, 0);
  for (int b = 0; b < PROVINCE_ROWS; ++b) {
    const CProvince& p = *CProvince::GetProvince(b);
    for (int i = 0; i < p.GetUsableNeighborCount(); ++i)
      if (const int n = p.GetNeighborRecord(i).neighbor; IsProvinceRow(n)) ++m_ListedByStart[n + 1];
  }
  for (int n = 0; n < PROVINCE_ROWS; ++n) m_ListedByStart[n + 1] += m_ListedByStart[n];
  m_ListedBy.assign(static_cast<size_t>(m_ListedByStart[PROVINCE_ROWS]), 0);
  // A moving write position for each list, copied so that the starts themselves stay unchanged
  // while the lists fill.
  std::vector<int32_t> next(m_ListedByStart.begin(), m_ListedByStart.end() - 1);
  for (int b = 0; b < PROVINCE_ROWS; ++b) {
    const CProvince& p = *CProvince::GetProvince(b);
    for (int i = 0; i < p.GetUsableNeighborCount(); ++i)
      if (const int n = p.GetNeighborRecord(i).neighbor; IsProvinceRow(n))
        m_ListedBy[static_cast<size_t>(next[n]++)] = b;
  }
  m_ListedByGeneration = generation;
  m_ListedByValid = true;
  return true;
}

// Needs a fresh epoch from Reset and the lists from KeepListedBy. The first mark on a province
// wins, so nearer rings must be marked first; otherwise a direct neighbour reached again through
// another one would get 2.
void CWeatherDistances::MarkAround(int centre) {
  auto mark = [&](int province, int8_t distance) {
    if (m_Stamp[province] == m_Epoch) return;
    m_Stamp[province] = m_Epoch;
    m_Distance[province] = distance;
  };
  // As GetDistance asks: the centre itself, a province listing the centre, a province listing
  // one of those.
  mark(centre, 0);
  const int first = m_ListedByStart[centre], end = m_ListedByStart[centre + 1];
  for (int i = first; i < end; ++i) mark(m_ListedBy[i], 1);
  for (int i = first; i < end; ++i) {
    const int n = m_ListedBy[i];
    for (int j = m_ListedByStart[n]; j < m_ListedByStart[n + 1]; ++j) mark(m_ListedBy[j], 2);
  }
  m_Marked = true;
}

int CWeatherDistances::Ask(int centre, int province) {
  // A new centre drops the distances of the old one. Epoch 0 means Reset has not run yet, when the
  // zero stamps would look current.
  if (centre != m_Centre || m_Epoch == 0) {
    Reset();
    m_Centre = centre;
    if (IsProvinceRow(centre) && KeepListedBy()) MarkAround(centre);
  }
  if (!IsProvinceRow(province)) return CWeather::GetDistance(centre, province);
  // Once the rings are marked, a province without a current stamp is 3 away. Without them, each
  // answer is asked of GetDistance once and then remembered for this centre.
  if (m_Marked) return m_Stamp[province] == m_Epoch ? m_Distance[province] : 3;
  if (m_Stamp[province] != m_Epoch) {
    m_Stamp[province] = m_Epoch;
    m_Distance[province] = static_cast<int8_t>(CWeather::GetDistance(centre, province));
  }
  return m_Distance[province];
}

Direction CWeather::GetDir(int from, int to) {
  const CProvince* a = Prov(from);
  const CProvince* b = Prov(to);
  if (a == nullptr || b == nullptr) return DIR_NORTH;
  const int dx = b->GetCenter().x - a->GetCenter().x;
  const int dy = b->GetCenter().y - a->GetCenter().y;
  if (dx == 0) return dy > 0 ? DIR_NORTH : DIR_SOUTH;
  // A greater y counts as north. Slopes steeper than 2 are straight north or south, the rest
  // diagonals, and no branch returns due east or west. With dx 10, a dy of 30 gives 3 and north,
  // while -5 gives -0.5 and southeast. The case of dx 0 is taken earlier to avoid the division.
  const float s = static_cast<float>(dy) / static_cast<float>(dx);
  if (dx > 0) {
    if (s > 2.0f) return DIR_NORTH;
    if (s > 0.0f) return DIR_NORTHEAST;
    if (s >= -2.0f) return DIR_SOUTHEAST;
    return DIR_SOUTH;
  }
  if (s > 2.0f) return DIR_SOUTH;
  if (s > 0.0f) return DIR_SOUTHWEST;
  if (s >= -2.0f) return DIR_NORTHWEST;
  return DIR_NORTH;
}

bool CWeather::IsSameDir(Direction a, Direction b) {
  // True for the same heading or one an eighth of a turn away. Adding 7 steps back by one without
  // going negative: for 0 the neighbours are 1 and 7.
  return b == a || b == static_cast<Direction>((a + 1) % 8) ||
         b == static_cast<Direction>((a + 7) % 8);
}

void MoveCentre(CWeatherPattern* pattern, int province) {
  pattern->centre = province;
  pattern->idle = 0;
}

// ---- The step --------------------------------------------------------------------------------

void CWeather::Update(int seed) {
  // Static weather returns before the reseeding, so the random stream is left where it was.
  if (_bStatic) return;
  // Without the province array there is no weather to change (and nothing is drawn).
  if (CGameMapProvince::Province == nullptr) return;
  // All later draws follow from this seed, and many depend on the weather found. Adding, dropping
  // or moving a vxrand call changes the weather from there on, and machines that differ in it
  // drift apart.
  vxsrand(static_cast<uint32_t>(seed));
  const int month = Month();
  // Counted on the way through the seasons: the step moves no province on or off the map.
  int onMap = 0;
  // Marked before the season pass, which takes rain and snow away from provinces that no front
  // lists.
  bool covered[kSlots] = {};
  for (auto it = patterns.Head(); !it.IsNone(); it = it.Next())
    for (auto p = (*it)->provinces.Head(); !p.IsNone(); p = p.Next())
      if (IsProvinceRow(*p)) covered[*p] = true;

  // Seasons. Of the provinces nothing is read here: the weather comes from the copy, the rest
  // from the facts.
  static CWeatherFacts facts;
  facts.Keep();
  CWeatherCopy& kept = Copy();
  kept.Keep();
  const CWeatherSeasons seasons(month);
  for (int id = 0; id < kSlots; ++id) {
    const CWeatherFacts::SFacts& f = facts[id];
    CProvince& p = *CProvince::GetProvince(id);
    if (!f.offMap) ++onMap;
    // Asked only in the month of a fall or a spring.
    const auto t = [&] {
      // Picks one province in 60 without a draw: with seed 100, ids 20, 80 and 140 pass. The sum
      // is made unsigned so that a large seed wraps round, where signed overflow would be
      // undefined.
      return static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(id)) % 60 ==
             0;
    };
    const int w = kept[id];
    const CWeatherSeasons::SSeasons& now = seasons.Of(f);
    // In a changing month, provinces the test does not pick fall through to the later branches. In
    // month 8, a northern province of climate 1 is therefore still treated as in summer unless
    // picked.
    if (now.winter || (now.fall && t())) {
      if (w == WEATHER_CLEAR)
        Set(p, WEATHER_FROZEN);
      else if (w == WEATHER_RAINING)
        Set(p, WEATHER_SNOWING);
      else if (w == WEATHER_STORM)
        Set(p, WEATHER_BLIZZARD);
    } else if (now.spring && t()) {
      if (w == WEATHER_SNOWING)
        Set(p, WEATHER_RAINING);
      else if (w == WEATHER_BLIZZARD)
        Set(p, WEATHER_STORM);
      else if (w != WEATHER_RAINING && w != WEATHER_STORM)
        Set(p, f.climate == 4 ? WEATHER_MUDDY : WEATHER_CLEAR);
    } else if (now.summer) {
      if (w == WEATHER_SNOWING)
        Set(p, WEATHER_RAINING);
      else if (w == WEATHER_BLIZZARD)
        Set(p, WEATHER_STORM);
      else if (w == WEATHER_FROZEN)
        Set(p, WEATHER_CLEAR);
      else if (w == WEATHER_MUDDY && vxrand() % 12 == 0)
        Set(p, WEATHER_CLEAR);
    }
    if (!covered[id]) {
      // Read again because the season rules above may have just changed it, for example from rain
      // to snow; Set has already put the new value in the copy.
      const int after = kept[id];
      if (after == WEATHER_SNOWING || after == WEATHER_BLIZZARD)
        Set(p, WEATHER_FROZEN);
      else if (after == WEATHER_RAINING || after == WEATHER_STORM)
        Set(p, f.climate == 4 && now.spring ? WEATHER_MUDDY : WEATHER_CLEAR);
    }
  }

  // Fronts.
  static CWeatherDistances distances;
  distances.Reset();
  int last = seed;
  for (auto node = patterns.Head(); !node.IsNone();) {
    CWeatherPattern* pattern = *node;
    node = node.Next();
    int r = vxrand();
    last = r;
    // A front with no provinces left is started again in a new place. If one is found, the walk
    // below already spreads it in this same step.
    if (pattern->provinces.IsEmpty()) {
      StartPattern(pattern, r);
    } else if (pattern->centre != 0) {
      CProvince* c = Prov(pattern->centre);
      if (c == nullptr) {
        pattern->centre = 0;
      } else {
        const CWeatherSeasons::SSeasons& at = seasons.Of(facts[pattern->centre]);
        // The centre dies in a dry season, or else with odds of one in 10, or 20 in a rain season:
        // a draw of 30 ends it in ordinary months but not in a rain season. Centre 0 marks a front
        // that is breaking up.
        const int d = at.rain ? 20 : 10;
        if (at.dry || r % d == 0) {
          Set(*c, c->IsWinterConditions() ? WEATHER_FROZEN : WEATHER_CLEAR);
          pattern->provinces.Remove(pattern->centre);
          pattern->centre = 0;
        }
      }
    }
    int first = 0;
    bool moved = false;
    for (auto it = pattern->provinces.Head(); !it.IsNone();) {
      const int id = *it;
      // New provinces are added at the tail, so the first of them marks the end of those the front
      // began the step with. Without this stop a front could run on across the map in one step.
      if (id == first) break;
      auto next = it.Next();
      // Drawn before the id is checked, so a stray entry uses up a draw like any other. The one
      // value then decides storms, clearing, turning and spreading for this province.
      r = vxrand();
      last = r;
      CProvince* p = Prov(id);
      if (p == nullptr) {
        // Only ids of the map are ever listed; a stray one is dropped.
        pattern->provinces.Remove(it);
        it = next;
        continue;
      }
      const CWeatherFacts::SFacts& f = facts[id];
      const CWeatherSeasons::SSeasons& at = seasons.Of(f);
      // Without a centre the front does not spread: each province clears at once in a dry season,
      // otherwise on an even draw, until the list is empty and the front can start anew.
      if (pattern->centre == 0) {
        if (at.dry || r % 2 == 0) {
          Clear(*p, f.climate, at.spring);
          pattern->provinces.Remove(it);
        }
        it = next;
        continue;
      }
      const int k = distances.Get(pattern->centre, id);
      if (k == 1) {
        if (!moved) {
          const Direction dir = GetDir(pattern->centre, id);
          bool move = false;
          // The longer the centre has stood still, the looser the test for moving it here. With
          // speed 3, an exact match with the heading will do from idle 3, a direction one eighth
          // off from 7, and any direct neighbour from 10, which also turns the heading by one. The
          // centre moves at most once a step.
          if (dir == pattern->heading && pattern->idle >= pattern->speed) {
            move = true;
          } else if (pattern->idle > pattern->speed + 3 && IsSameDir(dir, pattern->heading)) {
            move = true;
          } else if (pattern->idle > pattern->speed + 6) {
            pattern->heading =
                static_cast<Direction>(Mod(pattern->heading + (r % 2 == 0 ? 1 : -1), 8));
            move = true;
          }
          if (move) {
            MoveCentre(pattern, id);
            moved = true;
          }
        }
        // Storms belong to the two rings around the centre: they start more readily in the first
        // and calm sooner in the second. The centre itself, at distance 0, gets neither rule.
        StormRule(*p, f.climate, r, 100, 73, 24);
      } else if (k == 2) {
        StormRule(*p, f.climate, r, 48, 100, 48);
      } else if (k == 3) {
        // Provinces left behind by the moving centre drop out here, one in 6, or one in 12 in a
        // rain season.
        const int e = at.rain ? 12 : 6;
        if (r % e == 0) {
          Clear(*p, f.climate, at.spring);
          pattern->provinces.Remove(it);
        }
      }
      for (int i = 0; i < p->GetUsableNeighborCount(); ++i) {
        const int nid = p->GetNeighborRecord(i).neighbor;
        CProvince* n = Prov(nid);
        // Asked of the copy: most neighbours have none, and their lines are then left unread.
        if (n == nullptr || CProvince::HasWeather(kept[nid])) continue;
        const CWeatherSeasons::SSeasons& there = seasons.Of(facts[nid]);
        if (there.dry) continue;
        // The odds of spreading fall with distance from the centre, which may have moved just
        // above: a direct neighbour gets one in 5, one two steps off one in 10, or 3 and 6 in its
        // rain season. All neighbours share r, so those with the same v are taken or passed over
        // together. Distance 0 is tested first, as it would divide by zero.
        const int v = distances.Get(pattern->centre, nid) * (there.rain ? 3 : 5);
        if (v <= 0 || r % v == 0) {
          Precipitation(*n);
          pattern->provinces.AddTail(nid);
          if (first == 0) first = nid;
        }
      }
      it = next;
    }
    if (!moved) ++pattern->idle;
  }

  // Birth.
  int target = static_cast<int>(static_cast<float>(onMap) * 24.0f / 2608.0f);
  if (target < 1) target = 1;
  if (GetRegularPatterns() < target) {
    auto* pattern = new CWeatherPattern;
    patterns.AddTail(pattern);
    // Uses the last draw of the fronts, or the seed when there were none, and takes no new one. If
    // no place is found the front stays listed but empty, and the next step tries again.
    StartPattern(pattern, last);
  }
}

void CWeather::StartPattern(CWeatherPattern* pattern, int seed) {
  if (CGameMapProvince::Province == nullptr) return;
  // The seed alone gives place, heading and speed: 5000 starts the search at province 2394 with
  // heading 0 and speed 1. From there ids go up and wrap from 2607 to 1, over two rounds at most,
  // until one is dry enough and free; failing that, the pattern is left as it was.
  int start = Mod(seed, 2607) + 1;
  if (start <= 0) start = 1;
  if (start > 2607) start = 2607;
  const int month = Month();
  int id = start;
  for (int n = 0; n < 5217; ++n) {
    CProvince& p = *CProvince::GetProvince(id);
    if (!p.HasWeather() && p.GetTerrain() != TERRAIN_RIVER && !p.IsOffMap() &&
        !IsDrySeason(month, p)) {
      pattern->centre = id;
      pattern->provinces.AddTail(id);
      pattern->heading = static_cast<Direction>(Mod(seed, 8));
      pattern->speed = Mod(seed, 5) + 1;
      Precipitation(p);
      return;
    }
    id = id >= 2607 ? 1 : id + 1;
  }
}

int CWeather::GetRegularPatterns() {
  int count = 0;
  // Special fronts are left out, so those started by id do not hold back the births in Update.
  for (auto it = patterns.Head(); !it.IsNone(); it = it.Next())
    if (!(*it)->special) ++count;
  return count;
}

void CWeather::StartPattern(const DynamicID& id, int province, int kind) {
  CProvince* p = Prov(province);
  if (p == nullptr || p->HasWeather() || p->GetTerrain() == TERRAIN_RIVER) return;
  // An id already in use is refused before anything is made, so asking twice does not create a
  // second front.
  if (CVXDynamicObject::GetObjectFromID(id) != nullptr) return;
  auto* pattern = new CWeatherPattern;
  pattern->Create(id);
  pattern->centre = province;
  pattern->provinces.AddTail(province);
  // The centre moves only after idle reaches the speed, so this value in effect pins the front in
  // place. It can still spread and die out like the others.
  pattern->speed = 1000000;
  pattern->special = true;
  Set(*p, kind);
  patterns.AddTail(pattern);
}

void CWeather::AddToPattern(const DynamicID& id, int province, int kind) {
  CProvince* p = Prov(province);
  if (p == nullptr || p->GetTerrain() == TERRAIN_RIVER) return;
  CWeatherPattern* pattern = nullptr;
  for (auto it = patterns.Head(); !it.IsNone(); it = it.Next())
    if ((*it)->GetID() == id) pattern = *it;
  if (pattern == nullptr) return;
  // The province is listed once however often it is added, but its weather is set each time, even
  // over weather it already has.
  if (pattern->provinces.Find(province).IsNone()) pattern->provinces.AddTail(province);
  Set(*p, kind);
}

void CWeather::KillPattern(const DynamicID&) {}

void CWeather::Cleanup() {
  while (!patterns.IsEmpty()) {
    CWeatherPattern* pattern = *patterns.Head();
    // Taken off the list before the delete, so the list does not hold a pointer to a freed front.
    patterns.Remove(patterns.Head());
    delete pattern;
  }
}

// ---- The weather block -----------------------------------------------------------------------

int CWeather::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return 0;  // its "}" taken, or the end of the file
    const CVXTokenType key = parser.GetKey().type;
    if (key == KW_STATIC) {
      _bStatic = parser.GetValue().type == KW_YES;
    } else if (key == KW_PATTERN && parser.GetValue().type == TOK_LBRACE) {
      // A block that fails to read takes its pattern with it.
      auto pattern = std::make_unique<CWeatherPattern>();
      pattern->ParseFields(parser);
      // The list takes over ownership here. Fronts read are added behind those already listed;
      // nothing in this method empties the list first.
      patterns.AddTail(pattern.release());
    } else {
      parser.ParseError("unknown lhs in scenario file (weather )");
    }
  }
}

CLScript* CWeather::GetScript() {
  CLSList* list = new CLSList;
  if (_bStatic) list->Append(new CLSymbol(KW_STATIC, new CLBool(true)));
  for (auto it = patterns.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLSymbol(KW_PATTERN, (*it)->GetScript()));
  return list;
}

// Every front has an id from the start; an id read from a script or given to StartPattern replaces
// it.
CWeatherPattern::CWeatherPattern() { Create(GetUniqueDynamicID()); }

CWeatherPattern::~CWeatherPattern() = default;

int CWeatherPattern::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) break;
    const CVXTokenType key = parser.GetKey().type;
    const char* text = parser.GetValue().text;
    if (key == KW_ID && parser.GetValue().type == TOK_LBRACE) {
      CVXID id;
      id.ParseFields(parser);
      Create(DynamicID(id));
    } else if (key == KW_PROVINCES && parser.GetValue().type == TOK_LBRACE) {
      CList<int> read;
      parser.ParseListValues(read);
      for (auto it = read.Head(); !it.IsNone(); it = it.Next()) {
        // Checked on reading because Update uses listed ids as indexes into tables with one entry
        // a province row.
        if (IsProvinceRow(*it))
          provinces.AddTail(*it);
        else
          gLog.warn("weather pattern: province %d is not on the map, dropped", *it);
      }
    } else if (key == KW_CENTRE) {
      const int value = ScriptAtoi(text);
      if (IsProvinceRow(value)) {
        centre = value;
      } else {
        gLog.warn("weather pattern: centre %d is not on the map, the front has no centre", value);
        centre = 0;
      }
    } else if (key == KW_SPEED) {
      speed = parser.ValueInt();
    } else if (key == KW_IDLE) {
      idle = parser.ValueInt();
    } else if (key == KW_SPECIAL) {
      special = parser.GetValue().type == KW_YES;
    } else if (key == KW_HEADING) {
      const CVXTokenType value = parser.GetValue().type;
      // Relies on the eight heading keywords having consecutive values in the order of Direction.
      // Another word leaves the heading as it was, and GetScript does the reverse sum.
      if (value >= KW_NORTH && value <= KW_NORTHWEST)
        heading = static_cast<Direction>(value - KW_NORTH);
    } else {
      parser.ParseError("unknown lhs in scenario file (weather pattern)");
    }
  }
  // A block can give the empty id explicitly; the front then gets a fresh one, marked with the
  // weather pattern type.
  if (GetID() == NOID) {
    DynamicID id = GetUniqueDynamicID();
    id.type = WEATHER_PATTERN_ID_TYPE;
    Create(id);
  }
  return 0;
}

// Writes the same keys that ParseFields reads, so a field added to one must be added to the other
// to survive saving and loading.
CLScript* CWeatherPattern::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  CLSList* ids = new CLSList;
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next()) ids->Append(new CLInteger(*it));
  list->Append(new CLSymbol(KW_PROVINCES, ids));
  list->Append(new CLSymbol(KW_CENTRE, new CLInteger(centre)));
  list->Append(new CLSymbol(KW_SPEED, new CLInteger(speed)));
  // The steps since the centre last moved go on counting in a loaded game; a block without
  // them (a scenario's) starts from none.
  if (idle != 0) list->Append(new CLSymbol(KW_IDLE, new CLInteger(idle)));
  list->Append(new CLSymbol(KW_SPECIAL, new CLBool(special)));
  list->Append(new CLSymbol(KW_HEADING, new CLIdentifier(static_cast<CVXTokenType>(KW_NORTH) +
                                                         static_cast<CVXTokenType>(heading))));
  return list;
}
