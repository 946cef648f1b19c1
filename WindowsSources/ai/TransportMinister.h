#pragma once
// The transport minister of a computer player: the standing sea lift. It keeps the armies the
// king wants carried or gathered for an invasion and the transport fleets, decides where fleets
// wait and armies embark, loads, sails and lands them, and launches invasions.
#include "ai/AIPlan.h"
#include "core/List.h"
#include "military/UnitList.h"

class CVXLandUnit;
class CVXNavalUnit;
class CVXLandArea;

// The transport capacity of the fleets of a list.
int TotalTPC(const CVXUnitList& list);

// Where transport capacity waits or is wanted.
struct CTransportStop {
  int32_t province = 0;
  int32_t capacity = 0;
  int32_t needed = 0;
};

// Where an invasion force gathers.
struct CStagingProv {
  int32_t province = 0;
  int32_t present = 0;
  int32_t assigned = 0;
  int32_t capacityPresent = 0;
  int32_t capacityComing = 0;
  int32_t target = 0;
};

class CAITransportMinister : public CAIPlan {
 public:
  explicit CAITransportMinister(CAIKing& king) : CAIPlan(king) {}
  ~CAITransportMinister() override;

  const char* GetName() override { return "Transport"; }
  void NotifyTick(int value) override;
  void NotifyArmyMoved(CVXLandUnit& army) override;
  void NotifyFleetMoved(CVXNavalUnit& fleet) override;
  void Cleanup() override;
  void Start() override;
  bool IsTransport() override { return true; }
  void NotifyAgentFinished(CAIAgent&) override {}
  void NotifyAgentCanceled(CAIAgent&) override {}
  CVXUnitList* GetArmyList() override { return &m_Armies; }
  bool AssignArmy(CVXLandUnit& army) override;
  void DetachArmy(CVXLandUnit& army) override;
  CVXUnitList* GetFleetList() override { return &m_Fleets; }
  bool AssignFleet(CVXNavalUnit& fleet) override;
  void DetachFleet(CVXNavalUnit& fleet) override;
  CAIPlanType GetPlanType() override { return AI_PLAN_TRANSPORT; }
  bool IsMilitaryPlan() override { return true; }

  // --- Queries ---------------------------------------------------------------------------
  static int GetLoadZone(int province);
  static int GetTargetProv(CVXLandUnit& army);
  bool IsStagingProv(int province) const;
  bool InStagingProv(CVXNavalUnit& fleet) const;
  CTransportStop* GetTransportStop(int province) const;
  int GetCapacityAtStop(int province) const;
  int GetNeededCapacityAtStop(int province) const;
  bool IsFleetLoading(CVXNavalUnit& fleet) const;
  bool IsFleetUnloading(CVXNavalUnit& fleet) const;
  static bool IsRecoveryFleet(CVXNavalUnit& fleet);
  bool CanAccept(CVXLandUnit& army, int province);
  int FindTransportFleet() const;
  bool ShouldReturnToBase(CVXNavalUnit& fleet);
  int GetBaseClosestTo(CVXNavalUnit& fleet);
  int GetCurrentInvasions() const { return m_Staging.GetSize(); }
  bool IsInvading(int province) const;
  bool IsInvadingArea(CVXLandArea* area) const;
  bool EnemiesPresent(int province) const;
  bool CanInvade(int, int) const { return true; }

  // --- Orders ----------------------------------------------------------------------------
  int MoveFleet(CVXNavalUnit& fleet, int province);
  DynamicID CreateNewFleet(int province);
  DynamicID CreateNewArmy(int province, CVXCountry* owner);
  CVXNavalUnit* SplitFleet(CVXNavalUnit& fleet, int transports);
  void TryMergeInProv(CVXNavalUnit& fleet);
  void ReturnUnits();

  void MainLoop();
  void LaunchInvasionFrom(CStagingProv* record);

  CList<CTransportStop*>& GetStops() { return m_Stops; }
  CList<CStagingProv*>& GetStaging() { return m_Staging; }
  CVXUnitList& GetEscorts() { return m_Escorts; }
  const CList<int>& GetAirSupportList() const { return m_AirSupport; }

 private:
  void ClearRecords();
  // The agent's move to a province by its number: 2 (no route) for no such province.
  int MoveUnitTo(CVXUnit& unit, int province);
  // Gives the army back to the king.
  void GiveBack(CVXLandUnit& army);
  // The fleet's sea province: its own at sea, its port's loading zone in port.
  static int ReferenceSea(const CVXNavalUnit& fleet);
  static bool AtSea(const CVXUnit& unit);
  static float AverageDamage(const CVXUnit& unit);
  void AddToStop(int province, int capacity, int needed);
  // An army waiting to embark at the stop of the province's loading zone.
  void WaitAtStopOf(CVXLandUnit& army, int province);

  CList<CTransportStop*> m_Stops;
  CList<CStagingProv*> m_Staging;
  CVXUnitList m_Armies;
  CVXUnitList m_Fleets;
  CVXUnitList m_Escorts;
  // Invasion targets where enemies stand: the air marshal bombs them.
  CList<int> m_AirSupport;
};
