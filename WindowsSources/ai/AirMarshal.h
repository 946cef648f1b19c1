#pragma once
// The air marshal of a computer-run country: it keeps the air order of battle, marks air bases to
// leave, gathers what the fronts and the admiral ask of the air force, gives every air unit a
// plan and prepares better ones; it also keeps the paratroop drops wished for.
#include <bitset>
#include <cstdint>
#include <vector>

#include "ai/AIPlan.h"
#include "ai/AirAiPlotMap.h"
#include "core/Date.h"
#include "core/List.h"

class CAirOob;
class CAirBase;
class CAirTaskForceType;
class CActualAirTaskForce;
class CAIAirPlan;
class CAIAirProvinceTargetPlan;
class CAIAirAssultPlan;
class CVXAirUnit;

// A wish of the fronts or the transport minister: a province to drop paratroopers on, from a day.
class CParadropWish {
 public:
  CParadropWish(int province, const CDate& wished) : m_Province(province), m_Wished(wished) {}
  // A wish taken by a plan calls that plan's drop off when it goes.
  ~CParadropWish();
  CParadropWish(const CParadropWish&) = delete;
  CParadropWish& operator=(const CParadropWish&) = delete;

  int GetDropProvinceId() const { return m_Province; }
  const CDate& GetWishedDropDate() const { return m_Wished; }
  const CDate& GetScheduledDropDate() const { return m_Scheduled; }
  bool IsAllocated() const { return m_pPlan != nullptr; }
  CAIAirAssultPlan* GetPlan() const { return m_pPlan; }
  void Allocate(CAIAirAssultPlan* plan, const CDate& scheduled) {
    m_pPlan = plan;
    m_Scheduled = scheduled;
  }
  void Unallocate() { m_pPlan = nullptr; }

 private:
  int m_Province;
  CDate m_Wished;
  CDate m_Scheduled{};
  CAIAirAssultPlan* m_pPlan = nullptr;
};

// Cover asked for a province between two days: its factor multiplies, its bonus adds.
struct CAirTargetRequest {
  int province;
  CDate start;
  CDate end;
  float factor;
  float bonus;
};

class CAIAirMarshal : public CAIMinister {
 public:
  static constexpr int PROVINCES = 2608;
  static constexpr int MAX_REQUESTS = 20;
  // The idle search's plan kinds, and room for the candidates of both searches.
  static constexpr int IDLE_KINDS = 3;
  static constexpr int CANDIDATES = 24;

  struct SModifier {
    float factor = 1.0f;
    float bonus = 0.0f;
  };

  explicit CAIAirMarshal(CAIKing& king);
  ~CAIAirMarshal() override;

  // The order of battle made and the first tick an hour away.
  void Start() override;
  void NotifyTick(int value) override;
  // The order of battle, the wishes and the requests go; then the agent's own clean-up.
  void Cleanup() override;
  const char* GetName() override { return "AirMarshal"; }
  // A plan that ends needs nothing more of the marshal: its unit came back to the air list.
  void NotifyAgentFinished(CAIAgent& agent) override { DestroySubAgent(agent); }
  void NotifyAgentCanceled(CAIAgent& agent) override { DestroySubAgent(agent); }
  CVXUnitList* GetAirList() override { return &m_AirList; }
  bool AssignAir(CVXAirUnit& unit) override;
  void DetachAir(CVXAirUnit& unit) override;

  void RefreshOob();
  // The same with the wings of the country's air units counted by the caller.
  void RefreshOob(int wings);
  CAirOob* GetOob() const { return m_pOob; }
  CAirTaskForceType* DetermineType(CVXAirUnit* unit);
  bool HasBombRequest(int province) const;
  // A province the last refresh did not mark holds the neutral entry: the small set of marked
  // provinces is asked first, sparing a search the large tables' cold lines.
  const SModifier& GetNavalStrikeModifier(int province) const {
    const int slot = Slot(province);
    return m_Targeted.test(static_cast<size_t>(slot)) ? m_NavalStrike[slot] : kNeutral;
  }
  const SModifier& GetAirSuperiorityModifier(int province) const {
    const int slot = Slot(province);
    return m_Targeted.test(static_cast<size_t>(slot)) ? m_AirSuperiority[slot] : kNeutral;
  }

  // --- Paratroop drops -----------------------------------------------------------------------
  void SetParadropWish(int province, const CDate& wished);
  void CancelParadropWish(int province);
  CParadropWish* GetParadropWish(int province);
  CParadropWish* GetBestUnallocatedParadropWish();

  // --- Cover over a province ---------------------------------------------------------------------
  void AddNavalStrikeRequest(int province, const CDate& start, const CDate& end, float factor,
                             float bonus);
  void AddAirSuperiorityRequest(int province, const CDate& start, const CDate& end, float factor,
                                float bonus);
  void RefreshTargets();
  void MarkAirbasesToEvacuate();

  // --- Plans ---------------------------------------------------------------------------------
  CAIAirPlan* CreateBestPlan(CActualAirTaskForce* force);
  CAIAirPlan* CreateBestProvincePlan(CActualAirTaskForce* force);
  CAIAirPlan* CreateBestIdlePlan(CActualAirTaskForce* force);
  // The same, with what the search found the winner worth (0 when none won): its value asked
  // again at once tells the same.
  CAIAirPlan* CreateBestIdlePlan(CActualAirTaskForce* force, float& value);
  // The air bases of the country's alliance (the country alone outside one) that new plans may use.
  void CollectBases(CList<CAirBase*>& bases);
  // A plan a search gave that was never started, taken back as a candidate of later searches.
  void Recycle(CAIAirPlan* plan);

  // The air marshal of a unit's or a country's computer player; null when it has none.
  static CAIAirMarshal* Of(const CVXUnit& unit);
  static CAIAirMarshal* Of(int country);
  // A king's air marshal made and started.
  static CAIAirMarshal* CreateFor(CAIKing& king);

  bool IsFirstTick() const { return m_FirstTick != 0; }
  // Where the marshal's measured stretches found their totals: its plans share the country's.
  const CAirAiProfile::SHint& GetProfileHint() const { return m_ProfileHint; }
  CList<CParadropWish*>& GetParadropWishes() { return m_Wishes; }
  CList<CAirTargetRequest*>& GetNavalStrikeRequests() { return m_NavalStrikeRequests; }
  CList<CAirTargetRequest*>& GetAirSuperiorityRequests() { return m_AirSuperiorityRequests; }

 private:
  static int Slot(int province) { return province >= 0 && province < PROVINCES ? province : 0; }
  // The searches over the bases given.
  CAIAirPlan* CreateBestProvincePlan(CActualAirTaskForce* force,
                                     const std::vector<CAirBase*>& bases);
  CAIAirPlan* CreateBestIdlePlan(CActualAirTaskForce* force, const std::vector<CAirBase*>& bases,
                                 float* value = nullptr);
  void CollectBases(std::vector<CAirBase*>& bases);
  // The pooled candidates gone.
  void DeleteCandidates();
  // The air units the king holds, in the country's order, handed to the marshal.
  void TakeOverUnits(const std::vector<CVXAirUnit*>& held);
  void PlanUnits();
  void ReconsiderUnits();

  CVXUnitList m_AirList;
  // The hourly walk's air units that the king holds, kept for its storage.
  std::vector<CVXAirUnit*> m_Held;
  // The air units the hourly reconsidering goes through, kept for its storage; gathered by the
  // hourly walk, at the registry's epoch and the unit list's size given.
  std::vector<CVXAirUnit*> m_Reconsidered;
  uint32_t m_WalkEpoch = 0;
  int m_WalkUnits = -1;
  // The nodes and units the last hourly walk went through, fetched into the cache at once before
  // the next: the list seldom changes from hour to hour. Only a hint: nothing is read through them.
  std::vector<const void*> m_WalkLines;
  CAirOob* m_pOob = nullptr;
  // The candidates of the searches, made once and kept from search to search: a search sets the
  // task force, the base and the target of each before it values it, and nothing else of a
  // candidate changes while it is valued. One of each province kind in the order they are tried,
  // then the idle, regrouping and drop plans; null where a search gave its candidate out.
  CAIAirPlan* m_pCandidates[CANDIDATES] = {};
  // The bases of the search under way, kept for their storage.
  std::vector<CAirBase*> m_Bases;
  // What the telling of a base's targets found of each, in the base's order: a target not
  // quiet is valued by every candidate; a quiet one that meets no need is passed; one that
  // meets some is valued by the candidates of those needs, its view given the telling's answers.
  struct STold {
    enum : uint8_t { VALUED, PASSED, QUIET };
    uint8_t kind = VALUED;
    uint8_t met = 0;
    int8_t enemyEmpty = -1;
    int8_t hostile = -1;
  };
  // The tellings of the base under way, and the places of its targets not passed, kept for
  // their storage.
  std::vector<STold> m_Told;
  std::vector<int32_t> m_Visits;
  uint8_t m_FirstTick = 1;
  // The provinces the last refresh of the targets wrote into the three tables below, as a list
  // (and as a set, beside the tables).
  std::vector<int> m_Marked;
  static const SModifier kNeutral;
  CList<CParadropWish*> m_Wishes;
  CList<CAirTargetRequest*> m_NavalStrikeRequests;
  CList<CAirTargetRequest*> m_AirSuperiorityRequests;
  // Where the measured stretches (all under no unit's name) found their totals the last time.
  CAirAiProfile::SHint m_ProfileHint;
  // The tables by province last, after the fields every tick reads: those share the lines of the
  // agent's own.
  std::bitset<PROVINCES> m_Targeted;
  SModifier m_NavalStrike[PROVINCES];
  SModifier m_AirSuperiority[PROVINCES];
  int32_t m_BombRequest[PROVINCES] = {};
};
