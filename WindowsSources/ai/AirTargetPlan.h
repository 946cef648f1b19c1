#pragma once
// The air plans that send one air unit from its base to fly one kind of mission against, or
// over, one target province, valued by the country's evaluation of sampled combat pictures.
#include "ai/AirPlan.h"
#include "military/Mission.h"

class CProvince;
class CAirAiCombat;
class CAirAiSample;

class CAIAirProvinceTargetPlan : public CAIAirPlan {
 public:
  using CAIAirPlan::CAIAirPlan;
  using CAIAirPlan::SetOperationalParams;
  virtual void SetOperationalParams(const CActualAirTaskForce& force, CAirBase* base,
                                    CProvince* target);
  // The country's score of the kind's mission for the two sides over the target.
  virtual float EvaluateCombat(CAirAiSample& friendly, CAirAiSample& enemy, CProvince& target) = 0;
  // The unit's mission of the kind against the province, by day, for ten years.
  virtual void SetMainMission(CVXAirUnit* unit, int province);
  virtual VLTMissionType GetMissionType() const = 0;

  void Start() override;
  // The mean score of one picture of the target (ten for air superiority), weighed by the base's
  // use and the distance to it.
  float GetValue() override;
  // The same value for the unit with the base's and the distance's factors given; quiet: the
  // target's picture when its plot holds no queued sample (no draw to make), else null.
  float GetValueAt(CVXAirUnit& unit, const CAirAiCombat* quiet, float baseFactor,
                   float distanceFactor);
  void WriteToLog() override;
  CProvince* GetTargetProvince() const { return m_pTarget; }
  int GetState() const { return m_State; }

 protected:
  void Step(CVXAirUnit& unit) override;
  int ProfileTag() const override { return 1749; }

  CProvince* m_pTarget = nullptr;
};

#define AIR_TARGET_PLAN(Class, type, mission, evaluation)                                          \
  class Class : public CAIAirProvinceTargetPlan {                                                  \
   public:                                                                                         \
    using CAIAirProvinceTargetPlan::CAIAirProvinceTargetPlan;                                      \
    CAIPlanType GetPlanType() override { return static_cast<CAIPlanType>(type); }                  \
    VLTMissionType GetMissionType() const override { return mission; }                             \
    float EvaluateCombat(CAirAiSample& friendly, CAirAiSample& enemy, CProvince& target) override; \
  };
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN

// A fresh candidate of every kind, in the order the marshal tries them (no target yet).
void MakeProvincePlans(CAIKing& king, CList<CAIAirProvinceTargetPlan*>& plans);
