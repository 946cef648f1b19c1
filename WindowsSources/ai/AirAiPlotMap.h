#pragma once
// What the computer players know of the air war over each province: the land forces standing
// there this hour and the air units seen over it in the last 100 hours, the combat picture drawn
// from them for one country, and the timing records of the air computer player.
#include <bitset>
#include <cstdint>
#include <map>
#include <string>

#include "core/CycleCounter.h"
#include "core/Queue.h"
#include "military/Division.h"

class CVXCountry;

// One country's picture of a province: the friendly and the enemy sums.
class CAirAiCombat {
 public:
  explicit CAirAiCombat(CVXCountry& viewer) : viewer(&viewer) {}
  // Friendly when the viewer is allied with the sample's country, enemy when they are enemies;
  // any other sample is left out.
  CAirAiCombat& operator+=(const CAirAiSample& sample);

  CVXCountry* viewer;
  CAirAiSample friendly;
  CAirAiSample enemy;
};

// One province: the recent air samples, oldest first (owned), and this hour's land forces.
class CAirAiProvincePlot {
 public:
  CAirAiProvincePlot() = default;
  ~CAirAiProvincePlot();
  CAirAiProvincePlot(const CAirAiProvincePlot&) = delete;
  CAirAiProvincePlot& operator=(const CAirAiProvincePlot&) = delete;

  void AddSample(CAirAiSample* sample) { m_Queue.Push(sample); }
  void AddFixedSample(const CAirAiSample& sample) { m_Fixed += sample; }
  // The fixed sample emptied; the queued samples taken before the cut-off removed.
  void DeprecateSamples(const CDate& cutOff);
  // The fixed sample, and about one queued sample in a hundred, drawn with the system's Random.
  CAirAiCombat GetRandomCombat(CVXCountry& viewer) const;
  // Whether a draw of the system's Random takes a queued sample: its size over 32767 is under
  // 0.01.
  static bool IsRareDraw(int draw);

  int GetQueuedCount() const { return m_Queue.GetSize(); }
  const CAirAiSample& GetFixedSample() const { return m_Fixed; }
  // No queued sample and a fixed sample of no country that holds nothing: every picture of the
  // plot is empty, whoever views it.
  bool HoldsNothing() const;
  // The fixed sample added to an empty side leaves it empty (every total 0).
  bool FixedLeavesSideEmpty() const;

 private:
  CQueue<CAirAiSample*> m_Queue;
  CAirAiSample m_Fixed;
};

// The plots of all 2,608 provinces, refreshed every game hour on every machine.
class CAirAiPlotMap {
 public:
  static constexpr int PLOTS = 2608;

  // What a search over many targets asks of each plot before it reads it, kept side by side for
  // all plots: whether samples are queued (then each picture draws its own), and else whose the
  // fixed sample is and whether it holds anything a side would show.
  struct SBrief {
    int32_t fixedCountry = 0;
    bool queued = false;
    bool nothing = true;    // HoldsNothing
    bool sideEmpty = true;  // FixedLeavesSideEmpty
  };

  void AddSample(CAirAiSample* sample);
  void AddFixedSample(const CAirAiSample& sample);
  void DeprecateSamples();
  // Air units away from their base leave a queued sample where they are; land units add to the
  // fixed sample of their province; fleets are not sampled.
  void CollectSamples();
  CAirAiCombat GetRandomProvinceCombat(CVXCountry& viewer, int province) const;
  const CAirAiProvincePlot* GetPlot(int province) const;
  // The plot's brief as the plot stands (remade after any change), or null out of range. A
  // search asks it of every target: the briefs standing, it is read in place.
  const SBrief* GetBrief(int province) const {
    if (province < 0 || province >= PLOTS) return nullptr;
    if (m_BriefsStale) RemakeBriefs();
    return &m_Briefs[province];
  }
  // All the briefs (PLOTS of them, by province) as the plots stand: a search over many targets
  // asks once, and reads the table while no plot changes.
  const SBrief* GetBriefs() const {
    if (m_BriefsStale) RemakeBriefs();
    return m_Briefs;
  }

  // The world state's hourly step: ageing, then collection.
  static void HourlyUpdate();

 private:
  CAirAiProvincePlot m_Plots[PLOTS];
  // Remade all at once at the first asking after a plot changed: plots change only here, hour
  // by hour, and are asked many times between.
  mutable SBrief m_Briefs[PLOTS];
  mutable bool m_BriefsStale = true;
  // The briefs were made once (all of them), and the plots that held a sample then: a plot that
  // holds none now nor then still has a new plot's brief.
  mutable bool m_BriefsMade = false;
  mutable std::bitset<PLOTS> m_BriefsHolding;
  void RemakeBriefs() const;
  // The plots that may hold a sample: every other plot's queue is empty and its fixed sample
  // as new, so the hourly ageing has nothing to do there.
  std::bitset<PLOTS> m_Holding;
};

// A measured stretch of the air computer player: the ticks it took go to the totals of its tag,
// its country and its unit, found when it starts (the names need not outlive it).
class CAirAiProfile {
 public:
  struct SSample {
    double total = 0.0;
    int count = 0;
  };

  // Where a measured piece found its totals the last time: kept by the piece (a plan measures
  // its ticks under the same names hour after hour), it spares the lookup while the names stay
  // and the totals were not emptied.
  struct SHint {
    const std::string* unitKey = nullptr;
    SSample* unit = nullptr;
    const std::string* countryKey = nullptr;
    SSample* country = nullptr;
    uint32_t generation = 0;
    // The totals of the tag last measured, while the totals were not emptied since.
    int lineTag = 0;
    SSample* line = nullptr;
    uint32_t lineEmptied = 0;
  };

  CAirAiProfile(int tag, const char* unit, const char* country, SHint* hint = nullptr);
  ~CAirAiProfile();
  CAirAiProfile(const CAirAiProfile&) = delete;
  CAirAiProfile& operator=(const CAirAiProfile&) = delete;

  // By name, found without a string made for the lookup.
  using SampleMap = std::map<std::string, SSample, std::less<>>;

  static std::map<int, SSample> lineSamples;
  static SampleMap countrySamples;
  static SampleMap unitSamples;

 private:
  SSample* m_pLine;
  SSample* m_pCountry;
  SSample* m_pUnit;
  // How many times the totals had been emptied when the stretch started.
  uint32_t m_Emptied;
  uint32_t m_Start;
};

// The console's "jstart" and "jstop": the totals emptied, and written to the debug file.
void AirAiStartProfile();
void AirAiDumpProfile();
