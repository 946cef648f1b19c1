// The air plans against or over a province: their value from sampled pictures of the target,
// their hourly steps to the base and the mission, and each kind's evaluation.
#include "ai/AirTargetPlan.h"

#include "WindowsCompat/Random.h"
#include "ai/AI.h"
#include "ai/AirAiPlotMap.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "map/ControlStamp.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/AirUnit.h"
#include "military/Port.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

constexpr int kAirSuperiority = 71;
constexpr int kInterdiction = 72;
constexpr int kGroundAttack = 73;
constexpr int kLogisticalStrike = 74;
constexpr int kRunwayCratering = 75;
constexpr int kStrategicStrike = 76;
constexpr int kInstallationStrike = 77;
constexpr int kNavalStrike = 78;
constexpr int kPortStrike = 79;
constexpr int kConvoyBombing = 80;
constexpr int kAirSupply = 82;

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
  const CAirAiPlotMap* plots = gGlobal.GetAiAirPlotMap();
  if (unit == nullptr || m_pTarget == nullptr || plots == nullptr) return 0.0f;
  // A target whose plot holds no queued sample draws nothing: its one picture serves every draw.
  const CAirAiProvincePlot* plot = plots->GetPlot(m_pTarget->GetNumber());
  std::optional<CAirAiCombat> quiet;
  if (plot != nullptr && plot->GetQueuedCount() == 0)
    quiet.emplace(plot->GetRandomCombat(GetCountry()));
  CAirTargetView view(GetCountry(), unit->GetSample(), *m_pTarget, quiet ? &*quiet : nullptr);
  return GetValueAt(view, BaseFactor(), DistanceFactor());
}

float CAIAirProvinceTargetPlan::GetValueAt(CAirTargetView& view, float baseFactor,
                                           float distanceFactor) {
  CAirAiPlotMap* plots = gGlobal.GetAiAirPlotMap();
  if (m_pTarget == nullptr || plots == nullptr) return 0.0f;
  const CAirAiCombat* quiet = view.GetQuiet();
  const bool superiority = Kind() == kAirSuperiority;
  const int pictures = superiority ? 10 : 1;
  // Over a quiet target every picture of air superiority is the same one, which its evaluation
  // (the country's, AirTargetPlans.def) only reads: the country sums its scores in one go.
  if (superiority && quiet != nullptr) {
    const CAirAiCombat& picture = view.GetQuietWithOwn();
    const float sum = GetCountry().SumAirSuperiorityCombats(picture.friendly, picture.enemy,
                                                            *m_pTarget, pictures);
    return sum / static_cast<float>(pictures) / baseFactor * distanceFactor;
  }
  float sum = 0.0f;
  for (int i = 0; i < pictures; ++i) {
    // Each evaluation gets samples of its own: some add the ships they find to the enemy's.
    if (superiority) {
      CAirAiCombat picture =
          quiet ? view.GetQuietWithOwn()
                : plots->GetRandomProvinceCombat(GetCountry(), m_pTarget->GetNumber());
      if (quiet == nullptr) picture += view.GetOwn();
      sum += EvaluateCombat(picture.friendly, picture.enemy, *m_pTarget);
    } else {
      CAirAiSample enemy =
          quiet ? quiet->enemy
                : plots->GetRandomProvinceCombat(GetCountry(), m_pTarget->GetNumber()).enemy;
      CAirAiSample own = view.GetOwn();
      sum += EvaluateCombat(own, enemy, *m_pTarget);
    }
  }
  return sum / static_cast<float>(pictures) / baseFactor * distanceFactor;
}

bool CAIAirProvinceTargetPlan::PassOverValue() {
  const int kind = Kind();
  switch (kind) {
    case kAirSuperiority:
    case kInterdiction:
    case kGroundAttack:
    case kLogisticalStrike:
    case kRunwayCratering:
    case kStrategicStrike:
    case kInstallationStrike:
    case kNavalStrike:
    case kConvoyBombing: break;
    default: return false;
  }
  CVXAirUnit* unit = m_TaskForce.GetUnit();
  const CAirAiPlotMap* plots = gGlobal.GetAiAirPlotMap();
  if (unit == nullptr || m_pTarget == nullptr || plots == nullptr) return true;
  unit->GetSample();
  // A picture of a plot with queued samples draws one number for each of them; a quiet one
  // draws none.
  const CAirAiProvincePlot* plot = plots->GetPlot(m_pTarget->GetNumber());
  const int queued = plot != nullptr ? plot->GetQueuedCount() : 0;
  // The country's score of air superiority, which the naval strike's asks over water, draws one
  // number where the country weighs its air missions; the other kinds' scores draw none.
  const bool scoreDraws =
      GetCountry().m_pPreferences != nullptr &&
      (kind == kAirSuperiority || (kind == kNavalStrike && m_pTarget->IsWater()));
  const int pictures = kind == kAirSuperiority ? 10 : 1;
  for (int i = 0; i < pictures; ++i) {
    for (int n = 0; n < queued; ++n) Windows::Random();
    if (scoreDraws) vxagentrand();
  }
  return true;
}

bool CAIAirProvinceTargetPlan::MayBeWorthSomething(CAirTargetView& view) {
  switch (Kind()) {
    // The country scores a ground attack or an interdiction where no enemy stands at -1000000,
    // which the interdiction's bomb requests only scale, and one against an empty enemy side at 0
    // (or not a number); the factors keep either from rising above 0.
    case kGroundAttack:
    case kInterdiction: return !view.IsQuietEnemyEmpty() && view.HasEnemyPower();
    // Not hostile, an installation strike is the air exchange alone, 0 (or not a number) against
    // an empty enemy side whatever the unit brings.
    case kLogisticalStrike:
    case kRunwayCratering:
    case kStrategicStrike:
    case kInstallationStrike: return view.IsHostile() || !view.IsQuietEnemyEmpty();
    // The computer player scores a naval strike over land at -1000, before any draw.
    case kNavalStrike: return m_pTarget == nullptr || view.IsWaterAt(*m_pTarget);
    // A port strike where no port stands is scored 0 before anything is drawn; against an empty
    // enemy side that no enemy ship in the port joins it is the ship exchange of nothing, 0 (or
    // not a number).
    case kPortStrike: {
      CVXPort* port = m_pTarget ? view.PortOf(*m_pTarget) : nullptr;
      return port != nullptr && (!view.IsQuietEnemyEmpty() || view.HasEnemyShipsIn(*port));
    }
    case kAirSupply:
    case kConvoyBombing: return MayBeWorthSomethingAnywhere(view.GetOwn());
    default: return true;
  }
}

bool CAIAirProvinceTargetPlan::IsValuedOverAnyQuietTarget() {
  switch (Kind()) {
    case kGroundAttack:
    case kInterdiction:
    case kLogisticalStrike:
    case kRunwayCratering:
    case kStrategicStrike:
    case kInstallationStrike:
    case kNavalStrike:
    case kPortStrike:
    case kAirSupply:
    case kConvoyBombing: return false;
    default: return true;
  }
}

unsigned CAIAirProvinceTargetPlan::QuietNeeds() {
  // Each kind's need follows its test in MayBeWorthSomething.
  switch (Kind()) {
    case kGroundAttack:
    case kInterdiction: return QUIET_ENEMY;
    case kLogisticalStrike:
    case kRunwayCratering:
    case kStrategicStrike:
    case kInstallationStrike: return QUIET_ENEMY_OR_HOSTILE;
    case kNavalStrike: return QUIET_WATER;
    case kPortStrike: return QUIET_PORT;
    default: return QUIET_ALWAYS;
  }
}

unsigned CAIAirProvinceTargetPlan::MetQuietNeeds(unsigned needs, CAirTargetView& view,
                                                 CProvince& target) {
  unsigned met = needs & QUIET_ALWAYS;
  if ((needs & QUIET_WATER) != 0 && view.IsWaterAt(target)) met |= QUIET_WATER;
  if ((needs & QUIET_PORT) != 0 && view.PortOf(target) != nullptr) met |= QUIET_PORT;
  // The enemy side is asked only where a need reads it, the hostility only where that side
  // leaves the need open.
  if ((needs & (QUIET_ENEMY | QUIET_ENEMY_OR_HOSTILE)) != 0) {
    if (!view.IsQuietEnemyEmpty())
      met |= needs & (QUIET_ENEMY | QUIET_ENEMY_OR_HOSTILE);
    else if ((needs & QUIET_ENEMY_OR_HOSTILE) != 0 && view.IsHostile())
      met |= QUIET_ENEMY_OR_HOSTILE;
  }
  return met;
}

unsigned CAIAirProvinceTargetPlan::MetQuietNeeds(
    unsigned needs, const CVXCountry& viewer, const CAirAiPlotMap::SBrief& brief,
    const SAirTargetFacts& facts, CProvince& target, const CVXCountry* own,
    const std::bitset<COUNTRY_COUNT>* enemies, SQuietAnswers* answers,
    const std::bitset<COUNTRY_COUNT>* viewerEnemies, const uint8_t* controller) {
  // Step by step as the view's answers: its water and port from the facts, its enemy side from
  // the brief.
  unsigned met = needs & QUIET_ALWAYS;
  if ((needs & QUIET_WATER) != 0 && facts.water) met |= QUIET_WATER;
  if ((needs & QUIET_PORT) != 0 && facts.port && target.GetPort() != nullptr) met |= QUIET_PORT;
  SQuietAnswers found;
  if ((needs & (QUIET_ENEMY | QUIET_ENEMY_OR_HOSTILE)) != 0) {
    const bool empty = CAirTargetView::IsBriefEnemyEmpty(viewer, brief, viewerEnemies);
    found.enemyEmpty = empty ? 1 : 0;
    if (!empty) {
      met |= needs & (QUIET_ENEMY | QUIET_ENEMY_OR_HOSTILE);
    } else if ((needs & QUIET_ENEMY_OR_HOSTILE) != 0) {
      const bool hostile = controller != nullptr
                               ? CAirTargetView::IsHostileTo(target, *controller, own, enemies)
                               : CAirTargetView::IsHostileTo(target, own, enemies);
      found.hostile = hostile ? 1 : 0;
      if (hostile) met |= QUIET_ENEMY_OR_HOSTILE;
    }
  }
  if (answers != nullptr) *answers = found;
  return met;
}

bool CAIAirProvinceTargetPlan::MayBeWorthSomethingAnywhere(const CAirAiSample& own) {
  switch (Kind()) {
    // A unit that lifts under 0.1 supplies no one.
    case kAirSupply: return !(own.totals[CAirAiSample::TRANSPORT] < 0.1f);
    case kConvoyBombing: return false;
    default: return true;
  }
}

const CAirAiCombat* CAirTargetView::GetQuiet() {
  if (m_pQuiet == nullptr && m_pQuietPlot != nullptr) {
    // A plot that holds nothing pictures both sides empty: the search's empty picture.
    if (m_pNothing != nullptr) {
      m_pQuiet = m_pNothing;
    } else {
      m_QuietDrawn.emplace(m_pQuietPlot->GetRandomCombat(m_Country));
      m_pQuiet = &*m_QuietDrawn;
    }
  }
  return m_pQuiet;
}

const CAirAiCombat& CAirTargetView::GetQuietWithOwn() {
  if (m_pNothingWithOwn != nullptr && GetQuiet() == m_pNothing) return *m_pNothingWithOwn;
  if (!m_QuietWithOwn) {
    m_QuietWithOwn.emplace(*GetQuiet());
    *m_QuietWithOwn += m_Own;
  }
  return *m_QuietWithOwn;
}

bool CAirTargetView::IsHostile() {
  if (m_Hostile < 0)
    m_Hostile = IsHostileTo(m_Target, CVXCountry::Get(m_Own.country), m_pOwnEnemies) ? 1 : 0;
  return m_Hostile != 0;
}

bool CAirTargetView::IsHostileTo(const CProvince& target, const CVXCountry* own,
                                 const std::bitset<COUNTRY_COUNT>* enemies) {
  const CVXCountry* controller = target.GetController();
  if (controller == nullptr || own == nullptr) return false;
  const int id = controller->GetCountryID();
  if (enemies != nullptr && id >= 0 && id < COUNTRY_COUNT)
    return enemies->test(static_cast<size_t>(id));
  return own->IsEnemy(id);
}

bool CAirTargetView::IsHostileTo(const CProvince& target, uint8_t controller, const CVXCountry* own,
                                 const std::bitset<COUNTRY_COUNT>* enemies) {
  if (controller == AIR_TARGET_ASK_CONTROLLER) return IsHostileTo(target, own, enemies);
  if (controller == AIR_TARGET_NO_CONTROLLER || own == nullptr) return false;
  if (enemies != nullptr) return enemies->test(controller);
  return own->IsEnemy(controller);
}

bool CAirTargetView::IsBriefEnemyEmpty(const CVXCountry& viewer, const CAirAiPlotMap::SBrief& brief,
                                       const std::bitset<COUNTRY_COUNT>* viewerEnemies) {
  // The picture's enemy side is the fixed sample added to an empty one where the viewer counts
  // its country an enemy and not an ally, else it stays empty. Few are enemies: the alliance is
  // asked of those alone.
  if (brief.nothing || brief.sideEmpty) return true;
  const int id = brief.fixedCountry;
  const bool enemy = viewerEnemies != nullptr && id >= 0 && id < COUNTRY_COUNT
                         ? viewerEnemies->test(static_cast<size_t>(id))
                         : viewer.IsEnemy(id);
  return !enemy || viewer.IsAllied(id);
}

bool CAirTargetView::IsQuietEnemyEmpty() {
  if (m_QuietEnemyEmpty < 0) {
    bool empty = IsQuiet();
    if (empty && m_pQuiet == nullptr && m_pBrief != nullptr) {
      empty = IsBriefEnemyEmpty(m_Country, *m_pBrief);
    } else if (empty) {
      for (const float total : GetQuiet()->enemy.totals)
        if (total != 0.0f) empty = false;
    }
    m_QuietEnemyEmpty = empty ? 1 : 0;
  }
  return m_QuietEnemyEmpty != 0;
}

bool CAirTargetView::HasEnemyShipsIn(CVXPort& port) const {
  return HasEnemyShipsOf(port, CVXCountry::Get(m_Own.country), m_pOwnEnemies);
}

bool CAirTargetView::HasEnemyShipsOf(CVXPort& port, const CVXCountry* own,
                                     const std::bitset<COUNTRY_COUNT>* enemies) {
  // The port strike's own test of which ships join the enemy side.
  if (own == nullptr) return false;
  // Given the enemies as a set, the countries of the port's ships answer without the walk.
  if (enemies != nullptr)
    if (const std::bitset<MAP_COUNTRY_COUNT>* ships = port.GetShipCountries())
      return (*ships & *enemies).any();
  for (auto it = port.GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit == nullptr || unit->GetCountry() == nullptr) continue;
    const int id = unit->GetCountry()->GetCountryID();
    const bool enemy = enemies != nullptr && id >= 0 && id < COUNTRY_COUNT
                           ? enemies->test(static_cast<size_t>(id))
                           : own->IsEnemy(id);
    if (enemy) return true;
  }
  return false;
}

bool CAirTargetView::IsWaterAt(const CProvince& province) const {
  if (m_pFacts != nullptr && &province == &m_Target) return m_pFacts->water;
  const int terrain = province.GetTerrain();
  return terrain == TERRAIN_OCEAN || terrain == TERRAIN_RIVER;
}

CVXPort* CAirTargetView::PortOf(const CProvince& province) const {
  // A target told portless has none; one told with a port is asked which.
  if (m_pFacts != nullptr && &province == &m_Target && !m_pFacts->port) return nullptr;
  return province.GetPort();
}

bool CAirTargetView::HasEnemyPower() {
  if (m_EnemyPower < 0) {
    const int power = EnemyPower(m_Target.GetUnitList(), m_Country);
    m_EnemyPower = power <= 0.1f ? 0 : 1;
  }
  return m_EnemyPower != 0;
}

namespace {

SAirTargetFacts gFacts[MAP_PROVINCE_SLOTS];
// The survey count the facts were read at: 0, never read.
uint64_t gFactsStamp = 0;

}  // namespace

const SAirTargetFacts* AirTargetFacts(int slot) {
  if (!IsProvinceSlot(slot)) return nullptr;
  const SAirTargetFacts* table = AirTargetFactsTable();
  return table != nullptr ? &table[slot] : nullptr;
}

const SAirTargetFacts* AirTargetFactsTable() {
  // Every slot has its province once there are provinces at all.
  if (CProvince::GetProvince(0) == nullptr) return nullptr;
  if (gFactsStamp != SlotOwners::gSurveyStamp) {
    for (int s = 0; s < MAP_PROVINCE_SLOTS; ++s) {
      const CProvince* province = CProvince::GetProvince(s);
      SAirTargetFacts& facts = gFacts[s];
      const int terrain = province->GetTerrain();
      facts.number = province->GetNumber();
      facts.water = terrain == TERRAIN_OCEAN || terrain == TERRAIN_RIVER;
      facts.port = province->GetPort() != nullptr;
    }
    gFactsStamp = SlotOwners::gSurveyStamp;
  }
  return gFacts;
}

namespace {

uint8_t gControllers[MAP_PROVINCE_SLOTS];
// The counts of the controllers' and the owners' changes the table was made at: 0, never made.
uint64_t gControllersControl = 0;
uint64_t gControllersSurvey = 0;

}  // namespace

const uint8_t* AirTargetControllersTable() {
  if (CProvince::GetProvince(0) == nullptr) return nullptr;
  static_assert(COUNTRY_COUNT < AIR_TARGET_ASK_CONTROLLER);
  // A controller is only ever set with its count moved, and cleared with the owner's.
  if (gControllersControl != ControlStamp::gStamp ||
      gControllersSurvey != SlotOwners::gSurveyStamp) {
    for (int s = 0; s < MAP_PROVINCE_SLOTS; ++s) {
      const CVXCountry* controller = CProvince::GetProvince(s)->GetController();
      const int id = controller != nullptr ? controller->GetCountryID() : -1;
      gControllers[s] = controller == nullptr           ? AIR_TARGET_NO_CONTROLLER
                        : id >= 0 && id < COUNTRY_COUNT ? static_cast<uint8_t>(id)
                                                        : AIR_TARGET_ASK_CONTROLLER;
    }
    gControllersControl = ControlStamp::gStamp;
    gControllersSurvey = SlotOwners::gSurveyStamp;
  }
  return gControllers;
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
  // The AI log takes nothing: the value is asked only where the asking changes more than the
  // numbers drawn and the unit's sample.
  if (PassOverValue()) return;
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

namespace {

constexpr int kProvincePlanTypes[PROVINCE_PLAN_KINDS] = {
#define AIR_TARGET_PLAN(Class, type, mission, evaluation) type,
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN
};

}  // namespace

int ProvincePlanType(int kind) {
  return kind >= 0 && kind < PROVINCE_PLAN_KINDS ? kProvincePlanTypes[kind] : 0;
}

bool IsProvincePlanType(int type) {
  for (const int of : kProvincePlanTypes)
    if (of == type) return true;
  return false;
}

CAIAirProvinceTargetPlan* MakeProvincePlan(CAIKing& king, int kind) {
  int at = 0;
#define AIR_TARGET_PLAN(Class, type, mission, evaluation) \
  if (at++ == kind) return new Class(king);
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN
  return nullptr;
}

void MakeProvincePlans(CAIKing& king, CList<CAIAirProvinceTargetPlan*>& plans,
                       const CAirTaskForceType* suited) {
#define AIR_TARGET_PLAN(Class, type, mission, evaluation) \
  if (suited == nullptr || suited->Allows(type)) plans.AddTail(new Class(king));
#include "ai/AirTargetPlans.def"
#undef AIR_TARGET_PLAN
}
