#pragma once
// The plans that run one air unit each for the air marshal: the common base (the unit as a task
// force, its air base, the hourly checks) and the plans that work at a base: resting there,
// regrouping wings into their desired task forces, and dropping paratroopers.
#include "ai/AIPlan.h"
#include "ai/AirAiPlotMap.h"
#include "ai/AirTaskForce.h"

class CAirBase;
class CAIAirMarshal;
class CParadropWish;

class CAIAirPlan : public CAIPlan {
 public:
  explicit CAIAirPlan(CAIKing& king) : CAIPlan(king) {}
  // A plan deleted while its base still counts it is taken off the base.
  ~CAIAirPlan() override;

  // Its base counts it, its first tick an hour away, then the plan's own start.
  void Start() override;
  // Off its base, its units back to its parent, then the agent's clean-up.
  void Cleanup() override;
  CVXUnitList* GetAirList() override { return &m_AirList; }
  bool AssignAir(CVXAirUnit& unit) override;
  void DetachAir(CVXAirUnit& unit) override;
  void NotifyTick(int value) override;

  // What the plan is worth to the marshal, which compares the candidates by it.
  virtual float GetValue() = 0;
  virtual void WriteToLog() = 0;
  virtual void SetOperationalParams(const CActualAirTaskForce& force, CAirBase* base);
  // The task force made again from its unit: the kind and the range are asked anew.
  void Refresh();
  // Where the plan's measured ticks found their totals, for a plan that follows it on the same
  // unit: a hint is checked before it is used.
  const CAirAiProfile::SHint& GetProfileHint() const { return m_ProfileHint; }
  void SetProfileHint(const CAirAiProfile::SHint& hint) { m_ProfileHint = hint; }

  CAirBase* GetAirbase() const { return m_pAirBase; }
  CActualAirTaskForce& GetTaskforce() { return m_TaskForce; }
  CAIAirMarshal* GetAirMarshal();
  int GetNoOfDivs();
  // The map distance from the unit to the base, the short way round the world.
  float GetRangeToAirbase();
  // The two factors every plan of a unit at a base shares: a search over many targets from one
  // base asks them once.
  static float DistanceFactorAt(const CAirBase* base, const CVXAirUnit* unit);
  static float BaseFactorAt(const CAirBase* base);

 protected:
  // 10000 / (distance to the base + 10000).
  float DistanceFactor();
  // The base's planned utilisation, 0.5 at least.
  float BaseFactor() const;
  CVXAirUnit* Unit();
  // The unit's air base is the plan's and it stands in the base's province.
  bool AtBase();
  bool BaseIsUnits();
  int BaseProvince() const;
  // The unit's mission becomes a rebase to the plan's base.
  void Rebase(float share);
  // The checks every plan makes first: false when the plan ended or waits this hour.
  bool CommonStart(CVXAirUnit*& unit, bool handlePrepared);
  // The plan's own states, once the common checks passed.
  virtual void Step(CVXAirUnit& unit) = 0;
  // The profiling tag of the plan's tick; 0 when it is not measured.
  virtual int ProfileTag() const { return 0; }

  CAirBase* m_pAirBase = nullptr;
  CActualAirTaskForce m_TaskForce;
  CVXUnitList m_AirList;
  int m_State = 0;
  // Where the measured ticks found their totals the last time.
  CAirAiProfile::SHint m_ProfileHint;
};

class CAIIdlePlan : public CAIAirPlan {
 public:
  using CAIAirPlan::CAIAirPlan;
  CAIPlanType GetPlanType() override { return static_cast<CAIPlanType>(68); }
  void Start() override;
  float GetValue() override;
  void WriteToLog() override;

 protected:
  void Step(CVXAirUnit& unit) override;
};

class CAIReorganizePlan : public CAIAirPlan {
 public:
  using CAIAirPlan::CAIAirPlan;
  CAIPlanType GetPlanType() override { return static_cast<CAIPlanType>(70); }
  void Start() override;
  float GetValue() override;
  // What the value asks of the unit and its wings' task forces, the same from every base, read
  // as the value reads it and only as far as a base needs: a search over many bases reads it
  // once. It lasts while nothing changes the unit, its wings or the task forces.
  struct SBaseless {
    bool read = false;
    bool zero = false;  // the value is 0 from every base
    CVXAirUnit* unit = nullptr;
    const CVXAirUnit* primary = nullptr;  // the primary unit of the first wing's task force
    bool gainKnown = false;
    float gain = 0.0f;  // the wings' desired value less their present one
  };
  // GetValue with the plan's task force at the base given.
  float ValueAt(const CAirBase* base, SBaseless& terms);
  // Whether the value may be left unasked: what asking it would change is done (the gone wings
  // of the first wing's task force dropped), and the rest of the asking would change nothing
  // (the task force's kind is known, or not asked).
  bool PassOverValue();
  void WriteToLog() override;
  void SetRestState() { m_State = 4; }
  // Each wing to its desired task force's unit: joined here, or sent in a unit of its own.
  void SplitInUnitsOnLocation();

 protected:
  void Step(CVXAirUnit& unit) override;
  int ProfileTag() const override { return 1217; }
};

class CAIAirAssultPlan : public CAIAirPlan {
 public:
  using CAIAirPlan::CAIAirPlan;
  ~CAIAirAssultPlan() override;
  CAIPlanType GetPlanType() override { return static_cast<CAIPlanType>(81); }
  void Start() override;
  void Cleanup() override;
  void NotifyTick(int value) override;
  float GetValue() override;
  void WriteToLog() override;
  void SetParadropWish(CParadropWish* wish) { m_pWish = wish; }
  CParadropWish* GetWish() const { return m_pWish; }
  // The drop called off: the wish dropped and the unit back to its base.
  void CancelDrop();

 protected:
  void Step(CVXAirUnit& unit) override;
  int ProfileTag() const override { return 1482; }

 private:
  CParadropWish* m_pWish = nullptr;
};
