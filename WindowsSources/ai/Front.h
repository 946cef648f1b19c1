#pragma once
// A land front of a computer-run country: its own border provinces of one land area that face
// enemy land, with the armies and air units that defend and attack there, and the records of the
// enemy provinces facing it. The strategic head makes, joins and dissolves fronts; between its
// visits a front plans its deployment, keeps reserves, breaks off lost fights and attacks on its
// own ticks.
#include "ai/AIPlan.h"
#include "ai/FrontPrefs.h"
#include "core/Identity.h"
#include "core/List.h"
#include "military/UnitList.h"

class CAlliedArea;
class CDivision;
class CVXLandArea;
class CVXLandUnit;
class CVXAirUnit;

// One province of a front: an own border province, or an enemy province facing the front.
class CFrontProvince {
 public:
  CFrontProvince() = default;
  explicit CFrontProvince(int province) : nProvince(province) {}
  CFrontProvince(const CFrontProvince&) = delete;
  CFrontProvince& operator=(const CFrontProvince&) = delete;
  virtual ~CFrontProvince() = default;

  // Every number, flag and list but the province id.
  void Reset();
  // The strength of the defenders, cut when they exceed their command capacity.
  float GetDefendingPower(bool flag);
  // The strength of the attackers, each across its own crossing.
  float GetAttackingPower(bool flag);
  int GetAttackingDivs() const { return Attackers.GetTotalSize(); }
  int GetDefendingCommandMax();
  int GetAttackingCommandMax();
  // The worth of the friendly provinces within reach.
  void CalcDefenseValue(CAlliedArea* area, CVXCountry* country);
  void CalcOffenseValue(CVXCountry*) { fOffenseValue = 0.0f; }

  int nProvince = 0;
  int nDivs = 0;
  int nFriendlyNeighbours = 0;
  float fPower = 0.0f;
  int nAttackRank = 0;
  float fThreat = 0.0f;
  int nEnemyDivs = 0;
  float fDefenseBonus = 0.0f;
  float fWeightedThreat = 0.0f;
  float fValue = 0.0f;
  float fDefenseValue = 0.0f;
  float fOffenseValue = 0.0f;
  bool bExposed = false;
  bool bNearExposed = false;
  CVXUnitList Defenders;
  CList<CFrontProvince*> Neighbours;
  int nDonorDepth = 0;
  CVXUnitList Attackers;
  bool bAttackReady = false;
  bool bNextToOtherFront = false;
  bool bBadAttritionOnly = false;
};

class CFront : public CList<CFrontProvince*>, public CAIPlan {
 public:
  explicit CFront(CAIKing& king);
  ~CFront() override;

  // --- Life (Front.cpp) ----------------------------------------------------------------------
  void Start() override;
  void Cleanup() override;
  void NotifyTick(int value) override;
  CVXUnitList* GetArmyList() override { return &ArmyList; }
  CVXUnitList* GetAirList() override { return &AirList; }
  bool AssignArmy(CVXLandUnit& army) override;
  void DetachArmy(CVXLandUnit& army) override;
  bool AssignAir(CVXAirUnit& air) override;
  void DetachAir(CVXAirUnit& air) override;
  CAIPlanType GetPlanType() override { return AI_PLAN_DEFEND; }
  bool IsMilitaryPlan() override { return true; }
  bool IsFront() override { return true; }
  // Only what any agent does: a front does not cancel itself for a sub-agent.
  void NotifyAgentCanceled(CAIAgent& agent) override { CAIAgent::NotifyAgentCanceled(agent); }
  const char* GetName() override { return CAIPlan::GetName(); }

  // --- Small services (Front.cpp) ------------------------------------------------------------
  void JoinFront(CFront* other);
  const char* GetFrontName();
  CVXLandArea* GetLandArea();
  void SetLandArea(CVXLandArea* area) { pLandArea = area; }
  CFrontProvince* GetFrontProvince(int province) const;
  bool ContainsProvince(int province) const { return GetFrontProvince(province) != nullptr; }
  bool AreNeighbors(CFrontProvince* a, CFrontProvince* b) const;
  bool IsFrontProvince(int province) const;
  // Divisions and armies of the front standing still (not retreating) in the province.
  int GetNrOfDivs(int province) const;
  int GetNrOfArmies(int province) const;
  int CalcNrOfDivsEnroute(int province) const;
  void FetchDivsEnroute(int province, CList<CDivision*>* list) const;
  int CalcTotalDivs() const;
  float GetCurrentForceRatio() const;
  bool EnemiesPresent(int province) const;
  CVXLandUnit* GetLeastNeededArmy();
  DynamicID CreateNewArmy(int province, CVXCountry* originalOwner);
  static bool IsWeakUnit(CVXUnit* unit);

  // --- The main loop and the deployment (FrontDeployment.cpp) ----------------------------------
  int MainLoop();
  void PlanDeployment();
  bool BalanceArmies(CFrontProvince* record);

  // --- Reserves and retreats (FrontReserves.cpp) -----------------------------------------------
  void AllocateReserves();
  void CheckForRetreats();

  // --- Offensives (FrontOffensive.cpp) -------------------------------------------------------
  int LaunchOffensive(int province);
  void CalcUnitsForOffensive(CVXUnitList& list);
  CVXLandUnit* GetBestArmyForAttack(CFrontProvince* from, CFrontProvince* target,
                                    CVXUnitList* used);
  void CalcFromProvinces(CFrontProvince* record, CList<CFrontProvince*>* donors,
                         CList<CFrontProvince*>* visited, float divisor, int total,
                         VLTFrontDistribution mode, float even, int depth);
  void NotifyBreakthrough(int province);
  void RequestAirSupport(CList<int>& provinces, bool reset);
  bool AttackProvince(int) { return false; }
  bool AttackProvince(CFrontProvince*) { return false; }

  // --- Strength, odds and the enemy (FrontOdds.cpp) ---------------------------------------------
  float CalcOdds(float attack, float defence, CProvince& province);
  static float CalcStrengthFactor(CList<CDivision*>* divisions, bool attacking, bool discount,
                                  int province, bool river);
  int CalcMainEnemy();
  void CalcTotalEnemyDivs();
  bool IsPassiveAgainst(int country);
  bool IsPhonyFront();

  VLTFrontPrefs& Prefs() const;
  CFrontProvince* GetEnemyProvince(int province) const;

  bool bBusy = false;
  CVXUnitList ArmyList;
  CVXUnitList AirList;
  CList<DynamicID> Reserves;
  CList<int> AirSupportRequests;
  int nIdlePasses = 0;
  int nPanicPasses = 0;
  int nEnemyDivs = 0;
  int nFriendlyLinks = 0;
  float fOwnPower = 0.0f;
  float fEnemyPower = 0.0f;
  CList<CFrontProvince*> EnemyProvinces;
  bool bNoOffensive = true;
  CVXLandArea* pLandArea = nullptr;
  bool bVsHuman = false;
  bool bDeployed = false;
  int nPasses = 0;

 private:
  // The military control of the country lies with a human-led country.
  bool Controlled() const;
  // Plans an attack on one target of the offensive (FrontOffensive.cpp).
  struct SOffensive;
  void PlanTarget(SOffensive& call, CFrontProvince* target);

  static char _szFrontName[2048];
};
