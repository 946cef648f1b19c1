// The air plans against or over a province: their value from sampled pictures of the target,
// their hourly steps to the base and the mission, and each kind's evaluation.
#include "ai/AirTargetPlan.h"

#include "ai/AI.h"
#include "ai/AirAiPlotMap.h"
#include "core/Debug.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "politics/Building.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

constexpr int kAirSuperiority = 71;

const char* ProvinceName(const CProvince* p) { return p ? p->GetName() : ""; }

using Evaluation = float (CVXCountry::*)(CAirAiSample&, CAirAiSample&, CProvince&);

float Score(Evaluation evaluation, CVXCountry& country, CAirAiSample& friendly, CAirAiSample& enemy,
            CProvince& target) {
  return evaluation ? (country.*evaluation)(friendly, enemy, target) : 0.0f;
}

}  // namespace

void CAIAirProvinceTargetPlan::SetOperationalParams(const CActualAirTaskForce& force,
                                                    CAirBase* base, CProvince* target) {
  CAIAirPlan::SetOperationalParams(force, base);
  m_pTarget = target;
}

void CAIAirProvinceTargetPlan::Start() {
  m_State = 0;
  CAIAirPlan::Start();
}

float CAIAirProvinceTargetPlan::GetValue() {
  CVXAirUnit* unit = m_TaskForce.GetUnit();
  if (unit == nullptr || m_pTarget == nullptr || gGlobal.GetAiAirPlotMap() == nullptr) return 0.0f;
  return GetValueAt(*unit, nullptr, BaseFactor(), DistanceFactor());
}

float CAIAirProvinceTargetPlan::GetValueAt(CVXAirUnit& unit, const CAirAiCombat* quiet,
                                           float baseFactor, float distanceFactor) {
  CAirAiPlotMap* plots = gGlobal.GetAiAirPlotMap();
  if (m_pTarget == nullptr || plots == nullptr) return 0.0f;
  const bool superiority = GetPlanType() == kAirSuperiority;
  const int pictures = superiority ? 10 : 1;
  float sum = 0.0f;
  for (int i = 0; i < pictures; ++i) {
    CAirAiCombat picture =
        quiet ? *quiet : plots->GetRandomProvinceCombat(GetCountry(), m_pTarget->GetNumber());
    if (superiority) {
      picture += unit.GetSample();
      sum += EvaluateCombat(picture.friendly, picture.enemy, *m_pTarget);
    } else {
      CAirAiSample own = unit.GetSample();
      sum += EvaluateCombat(own, picture.enemy, *m_pTarget);
    }
  }
  return sum / static_cast<float>(pictures) / baseFactor * distanceFactor;
}

void CAIAirProvinceTargetPlan::SetMainMission(CVXAirUnit* unit, int province) {
  if (unit == nullptr) return;
  const CDate today = CVXGame::GetCurrentDate();
  CDate end = today;
  end.AddYears(10);
  CMission::AssignMission(*unit, GetMissionType(), province, 0.5f, true, false, today, end, true);
}

void CAIAirProvinceTargetPlan::Step(CVXAirUnit& unit) {
  switch (m_State) {
    case 0:
      if (BaseIsUnits()) {
        m_State = 2;
      } else {
        Rebase(0.5f);
        m_State = 1;
      }
      break;
    case 1:
      if (BaseIsUnits()) m_State = 2;
      break;
    case 2:
      SetMainMission(&unit, m_pTarget ? m_pTarget->GetNumber() : 0);
      m_State = 3;
      break;
    default: break;  // the mission runs on its own
  }
}

void CAIAirProvinceTargetPlan::WriteToLog() {
  LogAI("Plan: %s\tAirbase: %s\tTarget: %s\tValue: %0.2f", GetName(),
        ProvinceName(CProvince::GetProvince(BaseProvince())), ProvinceName(m_pTarget),
        static_cast<double>(GetValue()));
}

// Each kind asks the country's evaluation of its mission; the convoy bombing is always worth 0.
#define AIR_TARGET_EVALUATION(evaluation) &CVXCountry::Evaluate##evaluation##Combat
#define AIR_TARGET_PLAN(Class, type, mission, evaluation)                                       \
  float Class::EvaluateCombat(CAirAiSample& friendly, CAirAiSample& enemy, CProvince& target) { \
    return Score(AIR_TARGET_##evaluation, GetCountry(), friendly, enemy, target);               \
  }
#define AIR_TARGET_None nullptr
#define AIR_TARGET_AirSuperiority AIR_TARGET_EVALUATION(AirSuperiority)
#define AIR_TARGET_Interdiction AIR_TARGET_EVALUATION(Interdiction)
#define AIR_TARGET_GroundStrike AIR_TARGET_EVALUATION(GroundStrike)
#define AIR_TARGET_LogisticalStrike AIR_TARGET_EVALUATION(LogisticalStrike)
#define AIR_TARGET_RunwayCratering AIR_TARGET_EVALUATION(RunwayCratering)
#define AIR_TARGET_StrategicStrike AIR_TARGET_EVALUATION(StrategicStrike)
#define AIR_TARGET_InstallationStrike AIR_TARGET_EVALUATION(InstallationStrike)
#define AIR_TARGET_NavalStrike AIR_TARGET_EVALUATION(NavalStrike)
#define AIR_TARGET_PortStrike AIR_TARGET_EVALUATION(PortStrike)
#define AIR_TARGET_AirSupply AIR_TARGET_EVALUATION(AirSupply)
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN

void MakeProvincePlans(CAIKing& king, CList<CAIAirProvinceTargetPlan*>& plans) {
#define AIR_TARGET_PLAN(Class, type, mission, evaluation) plans.AddTail(new Class(king));
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN
}
