// The air samples of the provinces: ageing and hourly collection, the combat picture with its
// thin random draw of recent air activity, and the timing records with their dump.
#include "ai/AirAiPlotMap.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <unordered_map>

#include "WindowsCompat/Random.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "military/Unit.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Hours a queued air sample is remembered.
constexpr int kMemoryHours = 100;

// The samples taken before this are forgotten.
CDate SampleCutOff() {
  CDate cutOff = CVXGame::GetCurrentDate();
  cutOff.AddHours(-kMemoryHours);
  return cutOff;
}

// The names a stretch is recorded under are cut to 1,023 characters.
constexpr size_t kNameLength = 1023;

// The 60-a-second ticks of the system's coarse clock: its steps are a few milliseconds, well
// under a tick, and reading it costs a fraction of the fine clock.
uint32_t CoarseTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const auto ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms * 60 / 1000);
}

// Changes whenever the totals are emptied: a stretch started before names totals that are gone.
uint32_t gEmptied = 0;

void Add(CAirAiProfile::SSample& entry, double ticks) {
  entry.total += ticks;
  entry.count += 1;
}

// A hashed index of a map of totals by name. The map's nodes stay put, so the index points at
// their keys and totals; it is made anew whenever its size no longer matches the map's (emptied).
using SampleIndex = std::unordered_map<std::string_view, CAirAiProfile::SampleMap::value_type*>;
SampleIndex gCountryIndex;
SampleIndex gUnitIndex;
// Changes whenever an index is made anew (its map was emptied): a hint of another generation
// may name totals that are gone.
uint32_t gIndexGeneration = 1;

void Reindex(CAirAiProfile::SampleMap& samples, SampleIndex& index) {
  if (index.size() == samples.size()) return;
  index.clear();
  for (auto& node : samples) index.emplace(node.first, &node);
  if (++gIndexGeneration == 0) gIndexGeneration = 1;
}

// Whether the key is the name cut to its length limit, in one pass over the name: a key holds no
// terminator and is never longer than the limit, so the name matches when it ends where the key
// does, or when the key is a cut one and the name begins with it.
bool IsKeyOf(const std::string& key, const char* name) {
  if (name == nullptr) return key.empty();
  const size_t length = key.size();
  return std::strncmp(name, key.c_str(), length < kNameLength ? length + 1 : kNameLength) == 0;
}

// The totals of each tag measured since the totals were last emptied, by tag: a tag is one of a
// few numbers below this, and its totals stay where they are until the emptying.
constexpr int kLineSlots = 2048;
CAirAiProfile::SSample* gLines[kLineSlots] = {};

CAirAiProfile::SSample& Line(int tag) {
  if (tag < 0 || tag >= kLineSlots) return CAirAiProfile::lineSamples[tag];
  CAirAiProfile::SSample*& slot = gLines[tag];
  if (slot == nullptr) slot = &CAirAiProfile::lineSamples[tag];
  return *slot;
}

// The totals of the name from the index, made for a new name, and the hint made to name them.
[[gnu::noinline]] CAirAiProfile::SSample& Lookup(CAirAiProfile::SampleMap& samples,
                                                 SampleIndex& index, const char* name,
                                                 const std::string** hintKey,
                                                 CAirAiProfile::SSample** hinted) {
  const std::string_view key(name ? name : "", name ? strnlen(name, kNameLength) : 0);
  CAirAiProfile::SampleMap::value_type* node = nullptr;
  if (const auto hit = index.find(key); hit != index.end()) {
    node = hit->second;
  } else {
    node = &*samples.emplace(std::string(key), CAirAiProfile::SSample{}).first;
    index.emplace(node->first, node);
  }
  if (hintKey != nullptr) {
    *hintKey = &node->first;
    *hinted = &node->second;
  }
  return node->second;
}

// The totals of the name, the index up to date; a string is made only for a new name. A hint
// (of this generation) whose key is the name gives them without the lookup, its one comparison
// made in place; else it is made to name them.
[[gnu::always_inline]] inline CAirAiProfile::SSample& Entry(CAirAiProfile::SampleMap& samples,
                                                            SampleIndex& index, const char* name,
                                                            const std::string** hintKey,
                                                            CAirAiProfile::SSample** hinted) {
  if (hintKey != nullptr && *hintKey != nullptr && IsKeyOf(**hintKey, name)) return **hinted;
  return Lookup(samples, index, name, hintKey, hinted);
}

}  // namespace

std::map<int, CAirAiProfile::SSample> CAirAiProfile::lineSamples;
CAirAiProfile::SampleMap CAirAiProfile::countrySamples;
CAirAiProfile::SampleMap CAirAiProfile::unitSamples;

CAirAiCombat& CAirAiCombat::operator+=(const CAirAiSample& sample) {
  if (viewer == nullptr) return *this;
  if (viewer->IsAllied(sample.country))
    friendly += sample;
  else if (viewer->IsEnemy(sample.country))
    enemy += sample;
  return *this;
}

CAirAiProvincePlot::~CAirAiProvincePlot() {
  while (!m_Queue.IsEmpty()) {
    auto front = m_Queue.Pop();
    delete *front;
  }
}

void CAirAiProvincePlot::DeprecateSamples(const CDate& cutOff) {
  m_Fixed = CAirAiSample{};
  // Samples are appended as they are taken, so the first young one ends the pass.
  while (!m_Queue.IsEmpty()) {
    CAirAiSample* oldest = m_Queue.Peek().Get();
    if (oldest->date >= cutOff) break;
    m_Queue.Pop();
    delete oldest;
  }
}

bool CAirAiProvincePlot::HoldsNothing() const {
  if (!m_Queue.IsEmpty() || m_Fixed.country != NO_COUNTRY_MARKER) return false;
  // A total equals 0 exactly when its bits but the sign are clear (a NaN has some set): the
  // totals' bits are tested together.
  uint32_t bits = 0;
  for (const float total : m_Fixed.totals) bits |= std::bit_cast<uint32_t>(total);
  return (bits & 0x7fffffffu) == 0;
}

bool CAirAiProvincePlot::FixedLeavesSideEmpty() const {
  // Added to an empty side, the totals that add and the counts go over as they are, and the
  // vulnerabilities only with a count that is not 0: the side stays empty exactly when those
  // totals are all 0 (their bits but the sign clear).
  uint32_t bits = 0;
  for (const int t : {CAirAiSample::AIR_KILL, CAirAiSample::SOFT_KILL, CAirAiSample::HARD_KILL,
                      CAirAiSample::STRATEGIC_KILL, CAirAiSample::NAVAL_KILL,
                      CAirAiSample::ANTI_AIR, CAirAiSample::TRANSPORT, CAirAiSample::AIR_COUNT,
                      CAirAiSample::LAND_COUNT, CAirAiSample::NAVAL_COUNT})
    bits |= std::bit_cast<uint32_t>(m_Fixed.totals[t]);
  return (bits & 0x7fffffffu) == 0;
}

bool CAirAiProvincePlot::IsRareDraw(int draw) {
  // |draw| / 32767 falls under 0.01 in float up to 327 (0.009980) and not from 328 (0.010010).
  return std::abs(draw) <= 327;
}

CAirAiCombat CAirAiProvincePlot::GetRandomCombat(CVXCountry& viewer) const {
  CAirAiCombat picture(viewer);
  // Without queued samples both sides are empty, and adding a fixed sample of no country that
  // holds nothing leaves them so: no need to ask the viewer whose it is.
  if (HoldsNothing()) return picture;
  for (auto it = m_Queue.Peek(); !it.IsNone(); it = it.Next())
    if (IsRareDraw(Windows::Random())) picture += *it.Get();
  picture += m_Fixed;
  return picture;
}

const CAirAiProvincePlot* CAirAiPlotMap::GetPlot(int province) const {
  return province >= 0 && province < PLOTS ? &m_Plots[province] : nullptr;
}

void CAirAiPlotMap::RemakeBriefs() const {
  const auto make = [](const CAirAiProvincePlot& plot) {
    SBrief brief;
    brief.fixedCountry = plot.GetFixedSample().country;
    brief.queued = plot.GetQueuedCount() != 0;
    brief.nothing = plot.HoldsNothing();
    brief.sideEmpty = plot.FixedLeavesSideEmpty();
    return brief;
  };
  // A plot that holds no sample is as new: its brief is that of a new plot, and the plot is
  // not read.
  static const CAirAiProvincePlot kNewPlot;
  static const SBrief kNewBrief = make(kNewPlot);
  const auto remake = [&](size_t p) {
    m_Briefs[p] = m_Holding.test(p) ? make(m_Plots[p]) : kNewBrief;
  };
  if (!m_BriefsMade) {
    for (size_t p = 0; p < PLOTS; ++p) remake(p);
    m_BriefsMade = true;
  } else {
    // Only the plots that hold a sample now or did at the last making may differ from new.
    const std::bitset<PLOTS> changed = m_Holding | m_BriefsHolding;
    for (size_t p = changed._Find_first(); p < PLOTS; p = changed._Find_next(p)) remake(p);
  }
  m_BriefsHolding = m_Holding;
  m_BriefsStale = false;
}

void CAirAiPlotMap::AddSample(CAirAiSample* sample) {
  m_BriefsStale = true;
  if (sample->location >= 0 && sample->location < PLOTS) {
    m_Holding.set(static_cast<size_t>(sample->location));
    m_Plots[sample->location].AddSample(sample);
  } else {
    delete sample;
  }
}

void CAirAiPlotMap::AddFixedSample(const CAirAiSample& sample) {
  m_BriefsStale = true;
  if (sample.location >= 0 && sample.location < PLOTS) {
    m_Holding.set(static_cast<size_t>(sample.location));
    m_Plots[sample.location].AddFixedSample(sample);
  }
}

void CAirAiPlotMap::DeprecateSamples() {
  m_BriefsStale = true;
  // The hour is one for every plot, and a plot that holds no sample stays as it is: only the
  // plots that hold one are visited, in their order (a visit clears none but its own).
  const CDate cutOff = SampleCutOff();
  for (size_t p = m_Holding._Find_first(); p < PLOTS; p = m_Holding._Find_next(p)) {
    m_Plots[p].DeprecateSamples(cutOff);
    if (m_Plots[p].GetQueuedCount() == 0) m_Holding.reset(p);
  }
}

void CAirAiPlotMap::CollectSamples() {
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      // Each unit is read once an hour: the next one comes into the cache while this one is
      // sampled.
      it.PrefetchNext();
      CVXUnit* unit = it.Get();
      if (unit->isAirUnit()) {
        if (!unit->IsAtBase()) AddSample(new CAirAiSample(unit->GetSample()));
      } else if (unit->isLandUnit()) {
        AddFixedSample(unit->GetSample());
      }
    }
  }
}

CAirAiCombat CAirAiPlotMap::GetRandomProvinceCombat(CVXCountry& viewer, int province) const {
  if (const CAirAiProvincePlot* plot = GetPlot(province)) return plot->GetRandomCombat(viewer);
  return CAirAiCombat(viewer);
}

void CAirAiPlotMap::HourlyUpdate() {
  if (CAirAiPlotMap* map = gGlobal.GetAiAirPlotMap()) {
    map->DeprecateSamples();
    map->CollectSamples();
  }
}

CAirAiProfile::CAirAiProfile(int tag, const char* unit, const char* country, SHint* hint)
    : m_Emptied(gEmptied) {
  Reindex(countrySamples, gCountryIndex);
  Reindex(unitSamples, gUnitIndex);
  // A hint from before the totals were emptied names nothing.
  if (hint != nullptr && hint->generation != gIndexGeneration) {
    *hint = SHint{};
    hint->generation = gIndexGeneration;
  }
  // The tag's totals stay where they are until the totals are emptied.
  if (hint != nullptr && hint->line != nullptr && hint->lineTag == tag &&
      hint->lineEmptied == gEmptied) {
    m_pLine = hint->line;
  } else {
    m_pLine = &Line(tag);
    if (hint != nullptr) {
      hint->lineTag = tag;
      hint->line = m_pLine;
      hint->lineEmptied = gEmptied;
    }
  }
  m_pCountry = &Entry(countrySamples, gCountryIndex, country, hint ? &hint->countryKey : nullptr,
                      hint ? &hint->country : nullptr);
  m_pUnit = &Entry(unitSamples, gUnitIndex, unit, hint ? &hint->unitKey : nullptr,
                   hint ? &hint->unit : nullptr);
  m_Start = CoarseTickCount();
}

CAirAiProfile::~CAirAiProfile() {
  // Totals emptied while the stretch ran are gone; it began before the count did.
  if (m_Emptied != gEmptied) return;
  const double ticks = CoarseTickCount() - m_Start;
  Add(*m_pLine, ticks);
  Add(*m_pCountry, ticks);
  Add(*m_pUnit, ticks);
}

void AirAiStartProfile() {
  ++gEmptied;
  for (CAirAiProfile::SSample*& slot : gLines) slot = nullptr;
  CAirAiProfile::lineSamples.clear();
  CAirAiProfile::countrySamples.clear();
  CAirAiProfile::unitSamples.clear();
}

void AirAiDumpProfile() {
  for (const auto& [tag, entry] : CAirAiProfile::lineSamples)
    superdebug("LineSample\t%d\t%d\t%.0f\n", tag, entry.count, entry.total);
  for (const auto& [name, entry] : CAirAiProfile::countrySamples)
    superdebug("CountrySample\t%s\t%d\t%.0f\n", name.c_str(), entry.count, entry.total);
  for (const auto& [name, entry] : CAirAiProfile::unitSamples)
    superdebug("CountrySample\t%s\t%d\t%.0f\n", name.c_str(), entry.count, entry.total);
}
