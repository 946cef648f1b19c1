// Plans: their root, value and requests, the names of the plan types, and the military plan's
// life cycle with its log lines.
#include "ai/AIPlan.h"

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "core/Debug.h"
#include "map/Province.h"
#include "session/Game.h"

namespace {

// Ties each plan to the root of its tree, whose value is the priority of the whole tree and whose
// rejection list serves it. Create picks the root, Start stamps the date, and Kill has the king
// drop the plan's requests before the base cleans up. A cancelled agent reported to an active plan
// cancels that plan too. A military plan adds a target province and logs its start, finish, cancel
// and kill before the base acts. The table below is indexed by plan type, so its order must follow
// CAIPlanType: entry 2 is the land attack, entry 82 the air supply.
constexpr const char* kPlanNames[AI_PLAN_TYPE_COUNT] = {
    "_CAI_PLAN_GATHERARMIES_",
    "_CAI_PLAN_GATHERFLEETS_",
    "_CAI_PLAN_LANDATTACK_",
    "_CAI_PLAN_NAVALATTACK_",
    "_CAI_PLAN_MOVEARMY_",
    "_CAI_PLAN_MOVEFLEET_",
    "_CAI_PLAN_TRANSPORT_",
    "_CAI_PLAN_BUILDARMY_",
    "_CAI_PLAN_BUILDFLEET_",
    "_CAI_PLAN_LANDCOMBAT_",
    "_CAI_PLAN_NAVALCOMBAT_",
    "_CAI_PLAN_CONQUER_",
    "_CAI_PLAN_DEFEND_",
    "_CAI_PLAN_NAVALDEFEND_",
    "_CAI_PLAN_BREAKBLOCKADE_",
    "_CAI_PLAN_BLOCKADE_",
    "_CAI_PLAN_INVASION_",
    "_CAI_PLAN_GARRISON_",
    "_CAI_PLAN_BOOST_STABILITY_",
    "_CAI_PLAN_BOOST_TRADE_",
    "_CAI_PLAN_BOOST_PRODUCTION_",
    "_CAI_PLAN_BOOST_LANDTECH_",
    "_CAI_PLAN_BOOST_NAVALTECH_",
    "_CAI_PLAN_SEND_COLONIST_",
    "_CAI_PLAN_SEND_MERCHANT_",
    "_CAI_PLAN_SEND_TRADER_",
    "_CAI_PLAN_BUILD_MANUFACTORY_",
    "_CAI_PLAN_DECLARE_WAR_",
    "_CAI_PLAN_OFFER_ROYAL_MARRIAGE_",
    "_CAI_PLAN_OFFER_VASSALIZATION_",
    "_CAI_PLAN_CANCEL_ROYAL_MARRIAGE_",
    "_CAI_PLAN_CANCEL_VASSALIZATION_",
    "_CAI_PLAN_OFFER_ANNEXATION_",
    "_CAI_PLAN_EXCHANGE_DISCOVERIES_",
    "_CAI_PLAN_REFUSE_TRADE_",
    "_CAI_PLAN_ALLOW_TRADE_",
    "_CAI_PLAN_ASK_FOR_LOAN_",
    "_CAI_PLAN_ASK_REFUSE_TRADE_",
    "_CAI_PLAN_ASK_OFFER_PEACE_",
    "_CAI_PLAN_ASK_LEAVE_NATION_",
    "_CAI_PLAN_ASK_DECLARE_WAR_",
    "_CAI_PLAN_INVITE_ALLIANCE_",
    "_CAI_PLAN_JOIN_ALLIANCE_",
    "_CAI_PLAN_LEAVE_ALLIANCE_",
    "_CAI_PLAN_BAN_ALLIANCE_",
    "_CAI_PLAN_ASK_LEAVE_AREA_",
    "_CAI_PLAN_ASK_HOLD_AREA_",
    "_CAI_PLAN_SEND_ECONOMIC_AID_",
    "_CAI_PLAN_OFFER_PEACE_",
    "_CAI_PLAN_ALLY_AGAINST_",
    "_CAI_PLAN_EXPLORE_SEAZONE_",
    "_CAI_PLAN_EXPLORE_PROVINCE_",
    "_CAI_PLAN_GENOCIDE_",
    "_CAI_PLAN_BUILD_BAILIFF_",
    "_CAI_PLAN_BUILD_CITYRIGHTS_",
    "_CAI_PLAN_BUILD_COURTHOUSE_",
    "_CAI_PLAN_BUILD_FORTRESS_",
    "_CAI_PLAN_BUILD_BARRACK_",
    "_CAI_PLAN_BUILD_SHIPYARD_",
    "_CAI_PLAN_INSULT_",
    "_CAI_PLAN_CLAIM_THRONE_",
    "_CAI_PLAN_OFFER_AGREEMENT_",
    "_CAI_PLAN_CANCEL_AGREEMENT_",
    "_CAI_PLAN_MILITARY_ACCESS_",
    "_CAI_PLAN_REVOKE_ACCESS_",
    "_CAI_PLAN_CANCEL_ACCESS_",
    "_CAI_PLAN_GUARANTEE_",
    "_CAI_PLAN_WARNING_",
    "_CAI_PLAN_AIR_IDLE_",
    "_CAI_PLAN_AIR_PEACETIME_REBASE_",
    "_CAI_PLAN_AIR_REORGANIZE_",
    "_CAI_PLAN_AIR_AIR_SUPREMACY_",
    "_CAI_PLAN_AIR_INTERDICTION_",
    "_CAI_PLAN_AIR_GROUND_ATTACK_",
    "_CAI_PLAN_AIR_LOGISTICAL_STRIKE_",
    "_CAI_PLAN_AIR_RUNWAY_CRATERING_",
    "_CAI_PLAN_AIR_STRATEGIC_STRIKE_",
    "_CAI_PLAN_AIR_INSTALLATION_STRIKE_",
    "_CAI_PLAN_AIR_NAVAL_STRIKE_",
    "_CAI_PLAN_AIR_PORT_STRIKE_",
    "_CAI_PLAN_AIR_BOMB_CONVOYS_",
    "_CAI_PLAN_AIR_AIRBORNE_ASSULT_",
    "_CAI_PLAN_AIR_AIR_SUPPLY_",
};

// A plan without a target logs an empty province name, since a null pointer must not reach the %s
// of the log lines.
const char* ProvinceName(CProvince* province) { return province ? province->GetName() : ""; }

}  // namespace

// Being its own root from construction, a plan has a root value and a rejection list to use even
// before Create.
CAIPlan::CAIPlan(CAIKing& king) : CAIPeon(king), m_pRootPlan(this) {}

const char* CAIPlan::PlanName(int type) {
  // Both ends are checked because the type arrives as a plain int: -1 and 83 give the undefined
  // name, 0 and 82 are the outermost valid entries.
  return type >= 0 && type < AI_PLAN_TYPE_COUNT ? kPlanNames[type] : "_CAI_PLAN_UNDEFINED_";
}

// Relies on the derived plan's GetPlanType, which is pure virtual here, so the name cannot be
// asked for in this class's constructor or destructor.
const char* CAIPlan::GetName() { return PlanName(GetPlanType()); }

bool CAIPlan::Create(CAIAgent& parent) {
  // The parent's root is copied, not the parent itself, so each plan is one step from the top:
  // with C under B under A, both B and C point to A. The parent must therefore have its own root
  // set first.
  m_pRootPlan = parent.IsPlan() ? parent.GetPlan()->m_pRootPlan : this;
  return CAIAgent::Create(parent);
}

void CAIPlan::Kill() {
  if (m_pKing != nullptr) m_pKing->CancelMyRequests(*this);
  CAIAgent::Kill();
}

void CAIPlan::Start() {
  // The date is set before the base starts, so whatever runs during that start already reads the
  // new one.
  m_StartDate = CVXGame::GetCurrentDate();
  CAIAgent::Start();
}

void CAIPlan::NotifyAgentCanceled(CAIAgent& agent) {
  // The base handles the report first; the active test comes after it and sees the state the base
  // leaves behind.
  CAIAgent::NotifyAgentCanceled(agent);
  if (m_Active) Cancel();
}

float CAIPlan::Compare(CAIPlan& other) {
  // The test is strict, so equal roots give 0 both ways, and two plans of one tree never outrank
  // each other.
  return GetRootValue() > other.GetRootValue() ? 1.0f : 0.0f;
}

// The root plan keeps the rejections for the whole tree.
void CAIPlan::RejectUnit(CVXUnit& unit) {
  // The forwarding ends after one step, because the root's m_pRootPlan is the root itself and it
  // takes the base branch. The four methods below work the same way, so a unit rejected by one
  // sub-plan counts as rejected for its siblings.
  if (m_pRootPlan != this)
    m_pRootPlan->RejectUnit(unit);
  else
    CAIAgent::RejectUnit(unit);
}

void CAIPlan::ClearRejectionList() {
  if (m_pRootPlan != this)
    m_pRootPlan->ClearRejectionList();
  else
    CAIAgent::ClearRejectionList();
}

bool CAIPlan::HasRejectedUnit(CVXUnit& unit) {
  return m_pRootPlan != this ? m_pRootPlan->HasRejectedUnit(unit) : CAIAgent::HasRejectedUnit(unit);
}

void CAIPlan::RemoveRejection(CVXUnit& unit) {
  if (m_pRootPlan != this)
    m_pRootPlan->RemoveRejection(unit);
  else
    CAIAgent::RemoveRejection(unit);
}

void CAIPlan::AddRejection(CVXUnit& unit) {
  if (m_pRootPlan != this)
    m_pRootPlan->AddRejection(unit);
  else
    CAIAgent::AddRejection(unit);
}

// ---- Military plans ----

void CAIMilitaryPlan::Evaluate(CProvince& target, CVXOwnerArea*) {
  // The value is worked out before the target is stored, so an override of the plain Evaluate
  // still sees the previous target here.
  Evaluate();
  m_pTarget = &target;
}

// Returns 0 when no target is set, so callers must read 0 as no province.
int CAIMilitaryPlan::GetProvinceID() const { return m_pTarget ? m_pTarget->GetNumber() : 0; }

int CAIMilitaryPlan::EvaluateProvinceProfit(CVXCountry& country, CProvince& province) {
  int profit = 0;
  // The two parts add up: owned and controlled gives 800, owned but held by another 500, held but
  // owned by another 300, neither 0.
  if (province.GetOwner() == &country) profit += 500;
  if (province.GetController() == &country) profit += 300;
  return profit;
}

void CAIMilitaryPlan::Start() {
  // The priority logged is the root's value, so a sub-plan shows the figure its requests are
  // ranked by and not its own m_Value.
  LogAI("%s has started Plan #%d (%s) for the province %s. (Prio %.2f)", m_Country.GetName(),
        static_cast<int>(GetID().number), GetName(), ProvinceName(m_pTarget),
        static_cast<double>(GetRootValue()));
  CAIPlan::Start();
}

void CAIMilitaryPlan::Finish() {
  LogAI("%s has finished Plan #%d (%s) for the province %s.", m_Country.GetName(),
        static_cast<int>(GetID().number), GetName(), ProvinceName(m_pTarget));
  CAIAgent::Finish();
}

void CAIMilitaryPlan::Cancel() {
  LogAI("%s has canceled Plan #%d (%s) for the province %s.", m_Country.GetName(),
        static_cast<int>(GetID().number), GetName(), ProvinceName(m_pTarget));
  CAIAgent::Cancel();
}

void CAIMilitaryPlan::Kill() {
  // GetName reaches the derived GetPlanType, so the line is written while the plan is still whole,
  // ahead of the base's clean-up.
  LogAI("Post Kill for #%d (%s)!", static_cast<int>(GetID().number), GetName());
  CAIPlan::Kill();
}
