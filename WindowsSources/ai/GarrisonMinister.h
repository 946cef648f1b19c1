#pragma once
// The garrison minister of a computer player: it guards the country's provinces by priority and
// threat, spreads its armies over each land area, sends the surplus where divisions are lacking,
// serves the king's requests for forces and tells the foreign minister when a border is held
// well enough for a war.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ai/AIPlan.h"
#include "core/List.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "session/Global.h"

class CVXLandArea;
class CVXGarrisonPrefs;
class CVXOwnerArea;
class CDivision;
class CProvince;

// A foreign country that owns land next to the country's own provinces.
struct CNeighborInfo {
  int32_t nCountry = 0;
  float fThreatLevel = 0.0f;
  int32_t nBorders = 0;
  int32_t nLookups = 0;
};

class CAIGarrisonMinister : public CAIPlan {
 public:
  explicit CAIGarrisonMinister(CAIKing& king) : CAIPlan(king) {}
  ~CAIGarrisonMinister() override;

  const char* GetName() override { return "Garrison minister"; }
  void NotifyTick(int value) override;
  void Cleanup() override { CAIAgent::Cleanup(); }
  void Start() override;
  bool IsGarrison() override { return true; }
  void NotifyAgentFinished(CAIAgent&) override {}
  void NotifyAgentCanceled(CAIAgent&) override {}
  CVXUnitList* GetArmyList() override { return &m_Armies; }
  bool AssignArmy(CVXLandUnit& army) override;
  void DetachArmy(CVXLandUnit& army) override;
  CVXUnitList* GetAirList() override { return &m_Air; }
  bool AssignAir(CVXAirUnit& air) override;
  void DetachAir(CVXAirUnit& air) override;
  CVXUnitList* GetFleetList() override { return &m_Fleets; }
  bool AssignFleet(CVXNavalUnit& fleet) override;
  void DetachFleet(CVXNavalUnit& fleet) override;
  CAIPlanType GetPlanType() override { return AI_PLAN_DEFEND; }
  bool IsMilitaryPlan() override { return true; }

  // --- Priorities and threat ------------------------------------------------------------------
  float GetThreatLevel(CVXCountry* other);
  float CalcProvincePrio(CProvince* province);
  // What a province's priority was made of, kept to weigh it again while nothing it is made of
  // changes: all but the neighbours' look-ups, which count at every weighing.
  struct SProvinceWeight {
    bool valid = false, front = false, reserve = false, warTarget = false, suppress = false;
    bool zero = false;                    // bad attrition or ignored
    float value = 0.0f;                   // the province's own worth
    std::vector<CNeighborInfo*> records;  // the threatening neighbours' records, as looked up
  };
  // CalcProvincePrio, keeping what it was made of.
  float WeighProvince(CProvince* province, SProvinceWeight* keep);
  // CalcProvincePrio again from what was kept: the look-ups are counted as a fresh one counts.
  float WeighProvinceAgain(CProvince* province, const SProvinceWeight& kept);
  void FindNeighborProvs();
  bool IsHotBorderProvince(CProvince* province);
  int GetNrOfGarrDivs(int province);
  bool AreWeReadyForWarWith(int enemy);

  // --- Deployment -------------------------------------------------------------------------
  // std::lround's rounding (half away from zero) cut to an int, without the library's call.
  static int Round(float x);
  void DeployArmies();
  void FetchRedeployingDivisions(CVXLandArea* area, CList<CDivision*>* list);
  void FindProvinceArmies(CVXUnitList* out, CVXUnitList* from, int province, bool includeMoving,
                          bool fromProvince);
  CVXLandUnit* GetLeastNeededArmy(CVXLandArea* area, const std::vector<CVXUnit*>& exclude);
  DynamicID CreateNewArmy(int province, CVXCountry* originalOwner);
  // An army weighed by GetLeastNeededArmy: its province, the entry that keeps that province's
  // weight, its damage, size and whether it holds a garrison division.
  struct SArmyWeight {
    CVXLandUnit* army = nullptr;
    CProvince* at = nullptr;
    size_t weight = 0;
    SProvinceWeight province;
    float damage = 0.0f;
    int size = 0;
    bool garrison = false;
  };
  // The area's free armies, in the order of the list, weighed since the area's units last
  // changed (none while the count is 0); the entries past the count are kept for their room.
  struct SArmyWeights {
    std::vector<SArmyWeight> entries;
    size_t count = 0;
    bool warZone = false;
  };
  // GetLeastNeededArmy in the rounds of one area's surplus: the armies are listed and weighed in
  // the first round, and weighed again from what was kept, the look-ups counted afresh, until
  // the count is set back to 0.
  CVXLandUnit* LeastNeededArmy(CVXLandArea* area, const std::vector<CVXUnit*>& exclude,
                               SArmyWeights* weights);

  // --- The king's requests and returns ----------------------------------------------------------
  void RequestForces(int divisions, int province, CVXUnitList* out);
  CVXLandUnit* GetClosestArmy(int province, CVXUnitList* exclude);
  void ReturnUnits(bool keepHomeGuard);
  void CheckForDisband();

  // The list handed out may be changed: the records are looked up in it again.
  CList<CNeighborInfo*>& GetNeighborInfos() {
    m_NeighborsIndexed = false;
    return m_NeighborInfos;
  }

 private:
  // What weighing a province reads of the country and its king, the same for every province of
  // a pass that changes none of it.
  struct SWeighFacts {
    const CVXGarrisonPrefs* prefs = nullptr;  // none: every province weighs 0
    bool fronts = false;                      // the king has fronts
    bool atWar = false;                       // and the country is at war
    int capital = 0;
    CVXOwnerArea* home = nullptr;
  };
  SWeighFacts WeighFacts();
  // CalcProvincePrio and WeighProvince with the facts read before.
  float WeighProvinceWith(CProvince* province, const SWeighFacts& facts);
  float WeighProvinceWith(CProvince* province, SProvinceWeight* keep, const SWeighFacts& facts);
  template <bool kKeep>
  float Weigh(CProvince* province, SProvinceWeight* keep, const SWeighFacts& facts);
  float SetPrio(CProvince& province, float value, int largest, bool front, bool reserve,
                bool warTarget, bool suppress, bool zero);

  // Whether one of the king's fronts has the province's land area and lists the province.
  bool IsKingsFrontProvince(CProvince& province);
  // Whether a front of the king with provinces lies in the area's land area.
  bool HasKingsFront(CVXOwnerArea* area);
  // The divisions of the armies of the king's fronts whose land area is the area.
  int KingsFrontArmies(CVXLandArea& area);
  void ClearNeighborInfos();
  // The first record of the list with the country and a threat over none, or none.
  CNeighborInfo* NeighborRecord(int country);
  // Whether the borders were counted at the map's present survey count for the provinces the
  // country owns now; and their count afresh.
  bool BordersKept() const;
  void CountBorders();
  // Whether the records are the ones made from the counts, in their order, and nobody was
  // handed the list since.
  bool RecordsMatchBorders();
  // Whether the country owns a province of the other's people.
  bool IsClaimedBy(const CVXCountry& other) const;
  // GetThreatLevel with the claim known (1 or 0), or asked (-1).
  float Threat(CVXCountry* other, int claimed);
  // The divisions of a unit list that stand in the province.
  int DivisionsIn(int province) const;

  // The working lists of a deployment, kept from tick to tick for their room: a deployment
  // works in them, and one within it starts with empty lists of its own.
  struct SDeployBuffers {
    std::vector<CVXLandArea*> areas, warZones, sorted;
    std::vector<char> targetAdjacent;
    // The surplus armies and the land area each one is surplus of.
    std::vector<std::pair<CVXUnit*, CVXLandArea*>> surplus;
    std::vector<CVXUnit*> armies, mixed, taken, candidates;
    std::vector<CProvince*> provinces;
    std::vector<CDivision*> divisions, moving;
    // The country's armies of the list and the land area each stood in when the areas' turns
    // began, good while no army has been made, split, merged, moved or sent.
    std::vector<std::pair<CVXUnit*, CVXLandArea*>> standing;
    SArmyWeights weights;
    // Room for the lists of a country of so many land areas and armies.
    void MakeRoom(size_t areaCount, size_t armyCount);
  };

  CVXUnitList m_Armies;
  CVXUnitList m_Fleets;
  CVXUnitList m_Air;
  CList<CNeighborInfo*> m_NeighborInfos;
  // The records of m_NeighborInfos by country, while the list is as FindNeighborProvs made it.
  std::array<CNeighborInfo*, COUNTRY_COUNT> m_NeighborByCountry{};
  bool m_NeighborsIndexed = false;
  // The foreign owners next to the country's provinces, in the order FindNeighborProvs meets
  // them, with their passable borders: they hold while no province changes owner or neighbours
  // (the survey count stays) and the country owns the same provinces.
  struct SBorderCount {
    int country = 0;
    CVXCountry* owner = nullptr;
    int borders = 0;
    bool claimed = false;  // the country owns a province of the owner's people
  };
  struct SBorderSurvey {
    uint64_t stamp = 0;  // 0: never counted
    std::vector<int> owned;
    std::vector<SBorderCount> counts;
  };
  SBorderSurvey m_Borders;
  SDeployBuffers m_DeployBuffers;
  bool m_DeployBuffersBusy = false;

  // What a deployment reads of the country's land areas that changes only with a province's
  // owner, controller, area or neighbours: it holds while both map counts stay and the country
  // has the same areas. The weighing then reads of each province only what changes by the day.
  struct SSurveyedProvince {
    CProvince* province = nullptr;
    CVXOwnerArea* beachArea = nullptr;  // its area, for a province with a beach
    // Its roads, replaced only with the map: none built (size 0) makes its attrition bad. Kept
    // for every province, the ones held by others too.
    const CBuilding* roads = nullptr;
    // Its passable neighbours' slots and the foreign controllers among them, in order.
    uint32_t firstNeighbor = 0, firstHolder = 0;
    uint16_t neighborCount = 0, holderCount = 0;
    bool controlled = false;  // by the country
    bool passable = false;    // it has a passable link
    // CProvince::IsBadAttritionProv, from the roads kept.
    bool BadAttrition() const { return roads->GetCurrentSize() == 0.0f; }
  };
  struct SSurveyedArea {
    CVXLandArea* area = nullptr;
    bool provincesKept = false;
    int8_t island = -1;  // whether its one province is an island; -1: not asked yet
    uint32_t firstProvince = 0, provinceCount = 0;
  };
  struct SAreaSurvey {
    uint64_t stamp = 0, control = 0;  // the map counts it was made at; 0: never
    std::vector<SSurveyedArea> areas;
    std::vector<SSurveyedProvince> provinces;
    std::vector<int32_t> neighbors;
    std::vector<CVXCountry*> holders;
  };
  // Whether the survey was made at the map's present counts.
  bool SurveyHolds() const;
  // Starts the survey afresh unless it holds for these areas.
  void CheckSurvey(const std::vector<CVXLandArea*>& areas);
  // The area's provinces surveyed, on the first call.
  void SurveyProvinces(SSurveyedArea& entry);
  // The survey's entry of the area listed at that place for this deployment, while it holds.
  SSurveyedArea* Surveyed(size_t at, const CVXLandArea* area);
  // CalcProvincePrio of a surveyed province.
  float WeighSurveyed(const SSurveyedProvince& entry, const SWeighFacts& facts);
  SAreaSurvey m_Survey;
};
