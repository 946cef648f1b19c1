#pragma once
// A sea transport plan: one army shipped over the sea to a target province with fleets the king
// lends, marched to the loading zone, boarded, sailed to the unload point and landed.
#include "ai/AIPlan.h"
#include "military/UnitList.h"

class CVXTransportPath;

class CAITransportPlan : public CAIMilitaryPlan {
 public:
  explicit CAITransportPlan(CAIKing& king);
  ~CAITransportPlan() override;

  void NotifyTick(int value) override;
  void NotifyArmyMoved(CVXLandUnit& army) override;
  void NotifyFleetMoved(CVXNavalUnit& fleet) override;
  void NotifyArmyStopped(CVXLandUnit&) override {}
  void NotifyFleetStopped(CVXNavalUnit&) override {}
  void Finish() override;
  void Cancel() override;
  CVXUnitList* GetArmyList() override { return &m_Armies; }
  bool AssignArmy(CVXLandUnit& army) override;
  void DetachArmy(CVXLandUnit& army) override;
  CVXUnitList* GetFleetList() override { return &m_Fleets; }
  bool AssignFleet(CVXNavalUnit& fleet) override;
  void DetachFleet(CVXNavalUnit& fleet) override;
  CAIPlanType GetPlanType() override { return AI_PLAN_TRANSPORT; }

  // The value 1, or -1 when the army cannot be shipped there.
  virtual void Evaluate(CVXLandUnit& army, CProvince& target);
  virtual void Start(CVXLandUnit& army);
  virtual CVXTransportPath* GetPath() { return m_pPath; }
  int GetMoves() const;

  void TryLoad();
  void StartUnload();
  void TryUnload();

  CProvince* GetStop() const { return m_pStop; }
  bool IsLoading() const { return m_bLoading; }

 private:
  using CAIMilitaryPlan::Start;
  // The position of the province on the path, from its head; -1 when it is not on it.
  int PositionOf(CProvince* province) const;

  CVXUnitList m_Armies;
  CVXUnitList m_Fleets;
  CVXTransportPath* m_pPath;
  CProvince* m_pStop = nullptr;
  bool m_bLoading = true;
};
