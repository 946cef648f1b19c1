#pragma once
// A province building: its kind, where it stands, its full level and its current level; air
// bases also know the air units based there, the planned missions that use them and the
// provinces by distance, naval bases the fleets based there.
#include <cstdint>
#include <memory>

#include "core/List.h"
#include "core/VXID.h"
#include "map/MapTypes.h"

class CAIAirPlan;

class CBuilding {
 public:
  CBuilding() = default;
  CBuilding(VLTProvinceProject kind, int location, float size)
      : _Kind(kind), _Location(location), _Size(size), _CurrentSize(size) {
    Keep();
  }
  virtual ~CBuilding() { Forget(); }
  CBuilding(const CBuilding&) = delete;
  CBuilding& operator=(const CBuilding&) = delete;

  // A new building of the kind for a province slot: an air base for kind 6, a naval base for
  // kind 7, else a plain building; sizes 0.
  static CBuilding* Make(int kind, int location);

  // The level cap of a kind: infrastructure 1.0 (100 %), the buildings 10, industry (and any kind
  // that names no building) 100 IC points.
  static float GetMaxSize(VLTProvinceProject kind) {
    if (kind == PROJECT_INFRASTRUCTURE) return 1.0f;
    if (kind > PROJECT_INDUSTRY && kind < PROJECT_COUNT) return 10.0f;
    return 100.0f;
  }
  // Building keyword to kind (0 for any other keyword) and back ("none" outside 1-10).
  static VLTProvinceProject FindType(uint32_t keyword);
  static uint32_t GetToken(int kind);
  // The display text of a kind; empty for kind 0 and kinds outside 1-10.
  static const char* GetName(int kind);
  // Reads "db\building_costs.txt"; once at game creation.
  static void ReadCostsAndTimes();

  // Per kind: IC per day of a line, days of one item, manpower of a line, size one item adds.
  static inline float _BuildCosts[PROJECT_COUNT] = {};
  static inline int16_t _BuildTimes[PROJECT_COUNT] = {};
  static inline float _ManpowerCosts[PROJECT_COUNT] = {};
  static inline float _BuildSizes[PROJECT_COUNT] = {};

  // The roll-over text: the kind's name, then "current/size"; anti-air guns add the power of the
  // province controller's guns. One static buffer, overwritten by the next call.
  const char* GetInfo() const;
  virtual bool IsAirBase() const { return false; }
  virtual bool IsNavalBase() const { return false; }

  VLTProvinceProject GetKind() const { return _Kind; }
  int GetLocation() const { return _Location; }
  float GetSize() const { return _Size; }
  float GetCurrentSize() const { return _CurrentSize; }
  void SetSize(float size) { _Size = size; }
  void SetCurrentSize(float size) {
    _CurrentSize = size;
    Keep();
  }
  bool IsEmpty() const { return this == &_Empty; }

  // The current size of a building standing in the province at location, read from a compact
  // table by location: the daily total IC asks it of every province, and the buildings lie
  // scattered on the heap. A building is kept only at its own location, so that its writes find
  // the entry; industry takes its entry when made or written (a save's load fills the table),
  // another kind only when asked. The entry goes with the building.
  static float CurrentSizeAt(const CBuilding& building, int location) {
    SKept* kept = KeptAt(location);
    if (kept != nullptr && kept->building == &building) return kept->current;
    if (kept != nullptr && building._Location == location)
      *kept = {&building, building._CurrentSize};
    return building._CurrentSize;
  }

  // The one shared empty building (kind 0, sizes 0) that stands in every free slot.
  static CBuilding _Empty;

 private:
  struct SKept {
    const CBuilding* building;
    float current;
  };
  static constexpr int kKeptSlots = 2608;
  static SKept* KeptAt(int location) {
    return location >= 0 && location < kKeptSlots ? &_Kept[location] : nullptr;
  }
  void Keep() {
    SKept* kept = KeptAt(_Location);
    if (kept == nullptr) return;
    if (_Kind == PROJECT_INDUSTRY)
      *kept = {this, _CurrentSize};
    else if (kept->building == this)
      kept->current = _CurrentSize;
  }
  void Forget() {
    if (SKept* kept = KeptAt(_Location); kept != nullptr && kept->building == this)
      kept->building = nullptr;
  }

  VLTProvinceProject _Kind = PROJECT_NONE;
  int32_t _Location = 0;
  float _Size = 0.0f;
  float _CurrentSize = 0.0f;
  static inline SKept _Kept[kKeptSlots] = {};
};

inline CBuilding CBuilding::_Empty;

class CAirBase : public CBuilding {
 public:
  static constexpr int kProvinces = 2607;

  CAirBase(int location, float size) : CBuilding(PROJECT_AIR_BASE, location, size) {}
  bool IsAirBase() const override { return true; }

  void AddPlan(CAIAirPlan* plan) { m_Plans.AddTail(plan); }
  void RemovePlan(CAIAirPlan* plan) { m_Plans.Remove(plan); }
  // Usage := the divisions of the based units that still exist.
  void CalcUsage();
  // The planned missions' divisions per level of the base.
  float GetPlannedUtilization() const;
  // The provinces sorted by distance from the base (sorted on the first call), and in count how
  // many from the start lie within range, as nine halving steps find it.
  const int32_t* GetProvincesInRange(float range, int& count);
  // The same count, but only the first count entries are sure to be in their place: a search
  // reads no further, and a range reaches a few dozen provinces of the map's thousands.
  const int32_t* GetNearestInRange(float range, int& count);

  CList<CVXID> m_Units;
  float m_Usage = 0.0f;
  CList<CAIAirPlan*> m_Plans;
  // Set by the computer player's air marshal while the base is to be left.
  uint8_t m_bEvacuate = 0;
  // How many entries from the start of the table below stand in their place.
  int32_t m_Sorted = 0;
  int32_t m_Provinces[kProvinces] = {};
  // The distances (times 100) of the provinces by number (id - 1), measured at the first asking,
  // and the farthest of them: the map's provinces and a base's place never move.
  std::unique_ptr<float[]> m_Distances;
  float m_Farthest = 0.0f;
  // The last ranges asked and the counts found for them: a unit's range is asked again and again.
  static constexpr int kRangeMemo = 4;
  float m_MemoRange[kRangeMemo] = {};
  int32_t m_MemoCount[kRangeMemo] = {};
  uint8_t m_MemoSize = 0;
  uint8_t m_MemoNext = 0;

 private:
  // The distances measured from the base's place.
  void Measure();
  // The first count entries put in their place, given a distance and the indexes of the inside
  // provinces within it, in order: the table is widened when fewer than count lie within.
  void SortNearest(int count, float bound, int inside, uint16_t* within);
};

class CNavalBase : public CBuilding {
 public:
  CNavalBase(int location, float size) : CBuilding(PROJECT_NAVAL_BASE, location, size) {}
  bool IsNavalBase() const override { return true; }

  CList<CVXID> m_Units;
};
