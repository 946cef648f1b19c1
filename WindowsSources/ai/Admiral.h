#pragma once
// The admiral of a computer-run country: its fleets sorted into roles, its naval bases, the sea
// areas it guards, the fleets it wants; it builds and rebalances its fleets, runs patrols, hunts,
// strikes and scrambles, wages the convoy war and tells the naval battles when to retreat.
#include "ai/AIPlan.h"
#include "core/List.h"

class CAINavalASWPlan;
class CVXCombat;
class CDivision;

// A sea area to guard against raiders, and how much it matters.
struct CAIProtectArea {
  int area = 0;
  float importance = 0.0f;
  bool operator==(const CAIProtectArea& other) const { return area == other.area; }
};

class CAIAdmiral : public CAIMinister {
 public:
  explicit CAIAdmiral(CAIKing& king);
  ~CAIAdmiral() override;

  // Bases, the areas to guard and the needs; the strategic and the tactical tick an hour away.
  void Start() override;
  // Value 0: the strategic tick; any other: the tactical tick.
  void NotifyTick(int value) override;
  void NotifyFleetMoved(CVXNavalUnit& fleet) override;
  void NotifyConvoyAttacked(CVXCountry*, CProvince&) override {}
  void Cleanup() override;
  const char* GetName() override { return "Admiral"; }
  // The admiral keeps no armies: the king takes them.
  bool AssignArmy(CVXLandUnit& army) override;
  CVXUnitList* GetFleetList() override { return &m_Fleets; }
  // The fleet taken and put into a role; false only while the admiral is not active.
  bool AssignFleet(CVXNavalUnit& fleet) override;
  void DetachFleet(CVXNavalUnit& fleet) override;
  CAIMinister* GetAdmiral() override { return this; }
  bool IsAdmiral() override { return true; }
  virtual void NotifyPlanFinished(CAIPlanType, CProvince&) {}
  virtual void NotifyPlanCanceled(CAIPlanType, CProvince&) {}

  // --- Fleets, roles and bases ------------------------------------------------------------
  CVXNavalUnit* RequestAttackFleet(int province);
  int GetClosestBase(CVXNavalUnit* fleet);
  CProvince* GetClosestPort(int province);
  int GetBaseClosestTo(int province);
  CVXNavalUnit* GetBaseFleetAt(int province);
  CVXNavalUnit* GetAttackFleetAt(int province);
  bool HasBaseFleet(int province);
  bool IsAtABase(CVXNavalUnit* fleet);
  // Convoys of the country and its allies through the area, and enemy raiders there.
  float GetDefensiveImportance(int area);
  bool IsNavalPower() const;
  void CalcBases();
  void BuildProtectList();
  void AddProtect(int area);
  void DetermineNeeds();
  void EvacuateEnemyControlled();

  // --- Naval operations ----------------------------------------------------------------------
  void UpdateAttack();
  bool HuntMajorFleet(CVXNavalUnit* fleet);
  bool PortStrike(CVXNavalUnit* fleet);
  bool SupportShoreBombardment(CVXNavalUnit* fleet);
  void GetAirSupport(CVXNavalUnit* fleet);
  void ScrambleAttackFleet(int province);
  void MaintainFleets();
  void CheckRetreats();
  // True when it ordered the admiral's side of the naval battle to retreat.
  bool CheckRetreat(CVXCombat* battle);
  bool AttemptAttack(CVXNavalUnit* fleet, CVXUnitList& zone);
  bool AttackAdjacent(CVXNavalUnit* fleet);
  bool ProbeAdjacent(CVXNavalUnit* fleet);

  // --- Fleet building ----------------------------------------------------------------------
  void SortFleets();
  void BuildTransportFleets();
  void BuildWolfpacks();
  void BuildASWFleets();
  void BuildAttackFleets();
  void MoveExtraToBase();
  CDivision* GetBestToTransferFrom(CVXNavalUnit* fleet, bool subsAllowed, bool screensOnly,
                                   bool noCarriers);
  float GetWellFormedValue(CVXNavalUnit* fleet);
  void ReinforceAttackFleetFromBase(CVXNavalUnit* attackFleet, CVXNavalUnit* baseFleet);
  CVXNavalUnit* FindExtraShips(CVXNavalUnit* fleet, bool wantScreens);
  bool HasWeakShips(CVXNavalUnit* fleet);
  bool IsTaskforceBigEnough(CVXNavalUnit* fleet);
  bool HasTransports(CVXNavalUnit* fleet);
  // An empty fleet of the country made in the province and put into a role; null when none came.
  CVXNavalUnit* CreateFleetIn(int province);

  // --- The convoy war ------------------------------------------------------------------------
  void UpdateWolfpack();
  void UpdateASW();
  void CheckReassign(CAINavalASWPlan* plan);

  // The admiral of a country's computer player; null when it has none.
  static CAIAdmiral* Of(int country);
  // A king's admiral made and started; the king hands it the fleets.
  static CAIAdmiral* CreateFor(CAIKing& king);

  CVXUnitList& GetBaseFleets() { return m_BaseFleets; }
  CVXUnitList& GetAttackFleets() { return m_AttackFleets; }
  CVXUnitList& GetASWFleets() { return m_ASWFleets; }
  CVXUnitList& GetTransportFleets() { return m_TransportFleets; }
  CVXUnitList& GetSubFleets() { return m_SubFleets; }
  CList<int>& GetBases() { return m_Bases; }
  CList<int>& GetTargetedProvinces() { return m_Targeted; }
  CList<CAIProtectArea>& GetProtectList() { return m_Protect; }
  int GetMaxFleetSize() const { return m_MaxFleetSize; }
  int GetSpareShips() const { return m_SpareShips; }
  int GetWantedAttackFleets() const { return m_WantedAttackFleets; }
  int GetWantedASWFleets() const { return m_WantedASWFleets; }
  CVXNavalUnit* GetReturningFleet() const { return m_pReturningFleet; }
  void SetMaxFleetSize(int size) { m_MaxFleetSize = size; }

 private:
  void CleanupEmptyFleets();
  // Out of every role list.
  void DropFromRoles(CVXNavalUnit& fleet);
  // Out of the lists, its agent cleared, merged into the base fleet.
  void MergeIntoBase(CVXNavalUnit& fleet, CVXNavalUnit& base);
  // A ship moved into another fleet at once.
  void MoveShip(CDivision* ship, CVXNavalUnit* to);
  bool Ignores(int area) const;
  // The admiral's movement orders: a safe naval path for fleets.
  void SendFleet(CVXNavalUnit& fleet, int province);
  void SendUnit(CVXUnit& unit, int province);
  // The strategic tick's work, then the next strategic tick.
  void StrategicTick();

  CVXUnitList m_Fleets;
  CVXUnitList m_BaseFleets;
  CVXUnitList m_AttackFleets;
  CVXUnitList m_ASWFleets;
  CVXUnitList m_TransportFleets;
  CVXUnitList m_SubFleets;
  CList<int> m_Targeted;
  CList<int> m_Bases;
  CList<CAIProtectArea> m_Protect;
  int32_t m_MaxFleetSize = 1;
  int32_t m_SpareShips = 0;
  int32_t m_WantedAttackFleets = 0;
  int32_t m_WantedASWFleets = 0;
  CVXNavalUnit* m_pReturningFleet = nullptr;
};
