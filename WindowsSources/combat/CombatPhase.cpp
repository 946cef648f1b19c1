// A battle's hourly phase on the host, the surprise check, fortress damage, the end of a battle
// and its result events.
#include <cmath>

#include "ai/AIAgent.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Diplomacy.h"
#include "politics/War.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

// The commander of the side's units with the smallest score; the first found wins ties.
CVXLeader* BestCommander(CVXCombatant& side) {
  CVXUnitList* units = side.GetUnits();
  if (units == nullptr) return nullptr;
  CVXLeader* best = nullptr;
  float bestScore = 0.0f;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* leader = it.Get()->GetCommander();
    // The lowest score wins, so a lower rank number counts most. Rank 1 with skill 5 and both
    // traits scores 10 - 2 - 1 - 0.5 = 6.5, while rank 2 with skill 5 and no trait scores 19.5.
    const float score = static_cast<float>(leader->rank) * 10.0f -
                        (leader->HasTrait(TRAIT_TRICKSTER) ? 2.0f : 0.0f) -
                        (leader->HasTrait(TRAIT_SPOTTER) ? 1.0f : 0.0f) -
                        static_cast<float>(leader->skill) / 10.0f;
    if (best == nullptr || score < bestScore) {
      best = leader;
      bestScore = score;
    }
  }
  return best;
}

// A side without a leading country gets the neutral 1.0. Only land and air have their own value;
// every other kind, the bombardments included, uses the naval one.
float SurpriseValue(const CVXCountry* country, int kind) {
  if (country == nullptr) return 1.0f;
  if (kind == COMBAT_LAND) return country->m_LandSurprise;
  if (kind == COMBAT_AIR) return country->m_AirSurprise;
  return country->m_NavalSurprise;
}

// A unit without an agent never asks to leave.
bool WantsOut(CVXUnit* unit) { return unit->agent != nullptr && unit->agent->CheckForRetreat(); }

void NotifyResult(int country, CVXCombat* battle, int result, bool first) {
  if (battle != nullptr)
    CAIRouter::NotifyBattleResult(country, *battle, static_cast<VXBattleResultType>(result), first);
}

}  // namespace

// The event goes to the battle itself and falls due one hour from now. The date in its block is
// the hour of scheduling, not the hour it falls due.
void CVXCombat::ScheduleNextPhase() {
  auto* event = new CVXCombatEvent(_CVXEVT_COMBAT_PHASE_, GetID());
  event->GetBlock()->kind = static_cast<uint32_t>(m_Kind);
  event->GetBlock()->combat = GetID();
  event->GetBlock()->date = CVXGame::GetCurrentDate();
  CDate when = CVXGame::GetCurrentDate();
  when.AddHours(1);
  ScheduleLocalEvent(event, when);
}

// One hour of battle. While either side is retreating nobody fights, but the end check at the
// bottom still runs, so the battle goes on being scheduled until that check ends it.
void CVXCombat::ExecuteCombatPhase() {
  if (!m_pAttacker->IsRetreating() && !m_pDefender->IsRetreating()) {
    if (m_bFirstPhase)
      if (CVXCombatant* surprised = CheckSurprised()) surprised->SetSurprised(true);
    if (m_Kind == COMBAT_LAND) {
      m_pAttacker->GenerateCombatEvent();
      m_pDefender->GenerateCombatEvent();
    }
    // The count is raised further down, so an air battle fights five phases and ends on the sixth
    // call. It returns here, because falling through would run the end check and could schedule
    // another phase or end the battle twice.
    if (m_Kind == COMBAT_AIR && m_PhaseCount >= 5) {
      EndCombat();
      return;
    }
    m_pAttacker->UpdateLeader();
    m_pDefender->UpdateLeader();
    CalculateModifiers();
    // Raised before the firing, so the first phase fought sees a count of 1, which the check after
    // the losses relies on.
    ++m_PhaseCount;
    LeaderCheck();
    SetPhase();
    m_bFirstPhase = false;
    // Surprise lasts through phase 8; from the ninth on it is cleared before anyone fires.
    if (m_PhaseCount > 8) {
      m_pAttacker->SetSurprised(false);
      m_pDefender->SetSurprised(false);
    }
    // Both sides fire before either takes its losses. The fortress step reads the defenders'
    // pending losses, so it has to stay between the firing and TakeLosses.
    m_pAttacker->FireAt(*m_pDefender);
    m_pDefender->FireAt(*m_pAttacker);
    TakeFortressLosses();
    m_pAttacker->TakeLosses();
    m_pDefender->TakeLosses();
    if ((m_Kind == COMBAT_NAVAL || m_Kind == COMBAT_NAVAL_BOMBER) && m_PhaseCount == 1) {
      m_pAttacker->LoseZeroOrg();
      m_pDefender->LoseZeroOrg();
    }
    // Only the host decides on a retreat, and only while both sides still have units. The attacker
    // is asked first, and if it goes the defender is not asked in this phase.
    if (CVXGame::IsHost() && !m_pAttacker->IsEmptied() && !m_pDefender->IsEmptied()) {
      bool attackerOut = false;
      if (CVXUnitList* attackers = m_pAttacker->GetUnits())
        for (auto it = attackers->Head(); !it.IsNone() && !attackerOut; it = it.Next()) {
          CVXUnit* unit = it.Get();
          // One unit is enough to pull out the whole attacking side: one that stands in province 0
          // without moving, or one whose agent wants to retreat.
          attackerOut = (unit->GetLocation() == 0 && !unit->IsMoving()) || WantsOut(unit);
        }
      if (attackerOut) {
        m_pAttacker->Retreat(nullptr, m_ProvinceID);
      } else {
        bool defenderOut = false;
        if (CVXUnitList* defenders = m_pDefender->GetUnits())
          for (auto it = defenders->Head(); !it.IsNone() && !defenderOut; it = it.Next())
            defenderOut = WantsOut(it.Get());
        if (defenderOut) m_pDefender->Retreat(nullptr, m_ProvinceID);
      }
    }
  }
  if (!TerminationCheck())
    ScheduleNextPhase();
  else
    EndCombat();
}

// Returns the side that is surprised, or null. The sum s is the attacker's edge in thousandths:
// above zero the defender may be surprised, below zero the attacker.
CVXCombatant* CVXCombat::CheckSurprised() {
  const float a = SurpriseValue(m_pAttacker->GetLeaderCountry(), m_Kind);
  const float d = SurpriseValue(m_pDefender->GetLeaderCountry(), m_Kind);
  // Values of 1.10 against 1.05 give 10 - 5 = 5. With commander skills of 3 against 1 the sum
  // becomes 7, a chance of 7 in 1000 that the defender is surprised.
  float s = (a - 1.0f) * 100.0f - (d - 1.0f) * 100.0f;
  CVXLeader* attacker = m_pAttacker->GetLeaderCountry() ? BestCommander(*m_pAttacker) : nullptr;
  CVXLeader* defender = m_pDefender->GetLeaderCountry() ? BestCommander(*m_pDefender) : nullptr;
  if (attacker != nullptr) {
    s += static_cast<float>(attacker->skill);
    if (attacker->HasTrait(TRAIT_TRICKSTER)) s += 33.0f;
  }
  if (defender != nullptr) {
    s -= static_cast<float>(defender->skill);
    if (defender->HasTrait(TRAIT_TRICKSTER)) s -= 33.0f;
  }
  if (s < 0.0f) {
    // A spotter protects the side in danger and can carry the sum past zero: -20 becomes 13, the
    // roll is then compared with -13, and no surprise is possible.
    if (attacker != nullptr && attacker->HasTrait(TRAIT_SPOTTER)) s += 33.0f;
    const int r = vxrand() % 1000;
    return r < std::lround(-s) ? m_pAttacker : nullptr;
  }
  if (s > 0.0f) {
    if (defender != nullptr && defender->HasTrait(TRAIT_SPOTTER)) s -= 33.0f;
    const int r = vxrand() % 1000;
    return r < std::lround(s) ? m_pDefender : nullptr;
  }
  return nullptr;
}

void CVXCombat::TakeFortressLosses() {
  if (m_Kind != COMBAT_LAND) return;
  float lost = 0.0f;
  if (CVXUnitList* defenders = m_pDefender->GetUnits())
    for (auto u = defenders->Head(); !u.IsNone(); u = u.Next())
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        lost += d.Get()->m_PendingStrengthLoss;
  // Written as a negation so that a sum that is no number also leaves here.
  if (!(lost > 0.0f)) return;
  // A tenth of the defenders' pending strength loss, cut to whole levels and held to one per
  // phase: a loss of 9 gives 0, a loss of 25 gives 2 and is cut to 1.
  int damage = static_cast<int>(lost * 0.1f);
  if (damage > 1) damage = 1;
  const float landLevel = m_pProvince->GetLandFortressLevel();
  const float coastLevel = m_pProvince->GetCoastalFortressLevel();
  // Neither fortress can lose more than it has, and a part of a level does not count: level 0.4
  // loses nothing, level 3 loses 1.
  const int land = landLevel < static_cast<float>(damage) ? static_cast<int>(landLevel) : damage;
  const int coast = coastLevel < static_cast<float>(damage) ? static_cast<int>(coastLevel) : damage;
  if (land < 1 && coast < 1) return;
  auto* event = new CVXFortressEvent(_CVXEVT_FORTRESS_DAMAGE_,
                                     CVXID(ID_PROVINCE, static_cast<uint32_t>(m_ProvinceID)));
  event->GetBlock()->landLevels = land;
  event->GetBlock()->coastalLevels = coast;
  PostGlobalEvent(event);
}

// Stamps the current date on the war between each attacking and each defending country. The war is
// looked up through the attacker's diplomacy; pairs without a war are passed over.
void CVXCombat::UpdateWar() {
  const CDate& now = CVXGame::GetCurrentDate();
  for (auto a = m_pAttacker->GetCountries().Head(); !a.IsNone(); a = a.Next()) {
    CVXCountry* attacker = CVXCountry::Get(a.Get());
    if (attacker == nullptr || attacker->m_pDiplomacy == nullptr) continue;
    for (auto d = m_pDefender->GetCountries().Head(); !d.IsNone(); d = d.Next()) {
      if (CVXCountry::Get(d.Get()) == nullptr) continue;
      if (CVXWar* war = attacker->m_pDiplomacy->GetWarWith(d.Get())) war->m_LastActionDate = now;
    }
  }
}

// The major battle flag must be set before the result events read it. When both sides or neither
// are emptied there is no winner, and the flag keeps its value.
void CVXCombat::EndCombat() {
  if (!m_pAttacker->IsEmptied() && m_pDefender->IsEmptied()) {
    m_pAttacker->BattleWon(m_pDefender);
    CalcMajorBattle(m_pAttacker, m_pDefender);
  } else if (!m_pDefender->IsEmptied() && m_pAttacker->IsEmptied()) {
    m_pDefender->BattleWon(m_pAttacker);
    CalcMajorBattle(m_pDefender, m_pAttacker);
  }
  IssueCombatEvent(_CVXEVT_COMBAT_ENDED_, GetID(), true);
  SendBattleResultEvents();
  // This comes last, because the combat server answers it by having the battle deleted, and the
  // result events still need the battle's sides and id.
  IssueCombatEvent(_CVXEVT_COMBAT_ENDED_, COMBAT_SERVER, false);
}

// The flag lets the sides be told once, however often this is called.
void CVXCombat::HandleCombatEnded() {
  if (m_bEnded) return;
  m_bEnded = true;
  m_pAttacker->HandleCombatEnded();
  m_pDefender->HandleCombatEnded();
}

void CVXCombat::CalcMajorBattle(CVXCombatant* winner, CVXCombatant* loser) {
  const int w = winner->GetUnits() ? winner->GetUnits()->GetUnitSize() : 0;
  const int l = loser->GetUnits() ? loser->GetUnits()->GetUnitSize() : 0;
  const int wTurnover = winner->GetTurnoverSize();
  const int lTurnover = loser->GetTurnoverSize();
  const int winnerLoss = wTurnover - w;
  const int loserLoss = lTurnover - l;
  // Losses are the turnover less what is left. A winner with 17000 left of 20000 lost 3000, a
  // loser with 3000 left of 15000 lost 12000. That is major: both turnovers exceed 9999, 3000 is
  // below half of 12000, and 12000 is over two thirds of 15000.
  m_bMajorBattle = wTurnover > 9999 && lTurnover > 9999 &&
                   winnerLoss < static_cast<int>(static_cast<float>(loserLoss) * 0.5f) &&
                   loserLoss >= static_cast<int>(static_cast<float>(lTurnover) * 0.666f);
}

void CVXCombat::SendBattleResultEvents() {
  if (m_Kind == COMBAT_STRATEGIC_BOMBER || m_Kind == COMBAT_NAVAL_AIRBASE_STRIKE) return;
  // Without a decision the defender merely takes the winner's place here; decided is then false
  // and both loops report no decision to everyone.
  const bool attackerWins = !m_pAttacker->IsEmptied() && m_pDefender->IsEmptied();
  CVXCombatant* winner = attackerWins ? m_pAttacker : m_pDefender;
  CVXCombatant* loser = attackerWins ? m_pDefender : m_pAttacker;
  const bool decided = !winner->IsEmptied() && loser->IsEmptied();
  // This is the loser's own list, not a copy, so the controller added below stays in that side's
  // countries. It stands in as the loser when the side has none.
  CVXCountryList& losers = loser->GetCountries();
  if (losers.IsEmpty() && m_pProvince->GetController() != nullptr)
    losers.AddTail(m_pProvince->GetController()->GetCountryID());
  // Shared by both loops, so that one notification at most is marked as the first for the whole
  // battle.
  bool first = true;
  for (auto it = winner->GetCountries().Head(); !it.IsNone(); it = it.Next()) {
    const int country = it.Get();
    if (!decided) {
      NotifyResult(country, this, BATTLE_NO_DECISION, first);
      first = false;
      continue;
    }
    const int count = losers.GetSize();
    // The event is made with room for count losers, so the loop that fills the block must walk the
    // same, unchanged list.
    auto* event = new CVXBattleWonEvent(_CVXEVT_PROVBATTLEWON_,
                                        CVXID(ID_COUNTRY, static_cast<uint32_t>(country)), count);
    CVXBattleWonEventData* block = event->GetBlock();
    block->province = static_cast<uint32_t>(m_ProvinceID);
    block->kindIs3 = m_Kind == COMBAT_AIR ? 1 : 0;
    block->combat = GetID();
    block->flag = first ? 1 : 0;
    block->count = static_cast<uint16_t>(count);
    int i = 0;
    for (auto l = losers.Head(); !l.IsNone(); l = l.Next(), ++i)
      block->losers[i] = static_cast<uint32_t>(l.Get());
    ProcessGlobalEvent(event);
    NotifyResult(country, this, BATTLE_WON, first);
    first = false;
  }
  for (auto it = losers.Head(); !it.IsNone(); it = it.Next()) {
    const int country = it.Get();
    if (!decided) {
      NotifyResult(country, this, BATTLE_NO_DECISION, first);
      first = false;
      continue;
    }
    auto* event = new CVXBattleLostEvent(_CVXEVT_PROVBATTLELOST_,
                                         CVXID(ID_COUNTRY, static_cast<uint32_t>(country)));
    event->GetBlock()->province = static_cast<uint32_t>(m_ProvinceID);
    // Only the losers' event carries the major battle flag.
    event->GetBlock()->value = m_bMajorBattle ? 1 : 0;
    event->GetBlock()->combat = GetID();
    ProcessGlobalEvent(event);
    NotifyResult(country, this, BATTLE_LOST, first);
    first = false;
  }
}
