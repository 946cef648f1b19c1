// A front's offensives: the enemy provinces worth attacking ranked, the armies chosen for each
// attack and the provinces they attack from, garrisons kept back, stacks kept within command
// limits, the decision from the odds, orders that arrive together, supporting armies and the call
// for air support; the armies that receive a country offensive, the donor search of the
// distribution and the answer to a breakthrough.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AlliedArea.h"
#include "ai/Front.h"
#include "ai/ListSnapshot.h"
#include "ai/PassableNeighbour.h"
#include "ai/Preferences.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/Debug.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/UnitServer.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

template <class T>
bool Has(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// GetCommander() is dereferenced unchecked, so it has to yield a leader even for a unit whose
// GetOwnCommander() is null.
int OwnCommand(const CVXUnit* unit) { return unit->GetCommander()->GetCommandMax(); }

// Zero stands for a unit without a leader of its own; PlanTarget relies on that and never books a
// zero as a used leader.
int LeaderId(const CVXUnit* unit) {
  const CVXLeader* leader = unit->GetOwnCommander();
  return leader != nullptr ? static_cast<int>(leader->GetID().number) : 0;
}

}  // namespace

// The working state of one call of LaunchOffensive.
struct CFront::SOffensive {
  // These pointers lead into EnemyProvinces or to the temporary record of a single attack. In a
  // general call they stand in falling order of nAttackRank, so the best targets get first choice
  // of the armies.
  std::vector<CFrontProvince*> targets;
  // Targets with an attack ordered or already strong enough. Their defenders no longer count as a
  // threat when PlanTarget works out a garrison.
  std::vector<CFrontProvince*> committed;
  // Armies ordered during this call, for attack or support. GetBestArmyForAttack passes them over,
  // which keeps one army from being sent to two targets.
  CVXUnitList used;
  // Leaders of the attacks that went ahead, so that a later target does not take them away to
  // command another stack.
  std::vector<int> usedLeaders;
  CAlliedArea* area = nullptr;
  int totalDivisions = 0;
  bool supplied = false;
  bool general = true;
  bool launched = false;
};

// ---- A. The armies that receive a country offensive ----

void CFront::CalcUnitsForOffensive(CVXUnitList& list) {
  // Appends to the list without clearing it, and adds nothing when offensives are barred or
  // expense 5 exceeds its income.
  if (bNoOffensive) return;
  if (m_Country.GetDailyExpense(5) > m_Country.GetDailyIncome(5)) return;
  const float oilStock = m_Country.GetResource(0);
  for (CVXUnit* u : Snapshot(ArmyList)) {
    if (!u->HasSupply() || Reserves.Contains(u->GetID())) continue;
    bool onOffensive = false;
    for (auto d = u->Head(); !d.IsNone() && !onOffensive; d = d.Next())
      onOffensive = d.Get()->HasOffensive();
    // Skips an army that already has an offensive, one whose supply efficiency is above 0.8 and
    // one with average damage above 20 in organisation or strength.
    if (onOffensive || u->GetCurrentSupplyEff() > 0.8f || u->GetAverageOrgDamage() > 20.0f ||
        u->GetAverageStrengthDamage() > 20.0f)
      continue;
    // The fuel cost is worked out for a list of units, so each army is put in a list of its own to
    // be judged alone.
    CList<CVXUnit*> alone;
    alone.AddTail(u);
    const float cost = m_Country.CalcOffensiveFuelCost(&alone);
    const bool bearable =
        m_Country.GetDailyExpense(0) <= m_Country.GetDailyIncome(0) || cost <= 0.0f;
    // The share of the oil stock, without dividing by an empty stock.
    if (!bearable || !(cost <= 0.02f * oilStock || cost <= 0.0f)) continue;
    list.AddTail(u);
  }
}

// ---- C. The best army of a province to attack with ----

CVXLandUnit* CFront::GetBestArmyForAttack(CFrontProvince* from, CFrontProvince* target,
                                          CVXUnitList* used) {
  CProvince* here = CProvince::GetProvince(from->nProvince);
  if (here == nullptr || here->HasCombat()) return nullptr;
  // The organisation an army must have: 0.66 as a rule, but only 0.2 when the target adjoins
  // another front of ours or has no defending power.
  const float floor =
      !target->bNextToOtherFront && target->GetDefendingPower(false) != 0.0f ? 0.66f : 0.2f;
  CVXLandUnit* best = nullptr;
  float strongest = 0.0f;
  for (CVXUnit* u : Snapshot(from->Defenders)) {
    // Only land armies standing still in this province qualify. The last two tests leave out
    // armies already used in this call or already attacking this target, and the callers' loops
    // depend on them to get a different army each time.
    if (!u->isLandUnit() || u->IsMoving() || u->isRetreating ||
        u->GetLocation() != from->nProvince || u->IsEmpty() ||
        (used != nullptr && used->Contains(u)) || target->Attackers.Contains(u))
      continue;
    auto* army = static_cast<CVXLandUnit*>(u);
    if (!army->MayAttack() || army->GetAllowedToAttackDate() > CVXGame::GetCurrentDate()) continue;
    if (army->GetAverageRelativeOrganisation() < floor) continue;
    const float strength = CalcStrengthFactor(army, true, true, target->nProvince, false);
    // The first army is taken even at zero strength, so null means that no army qualified. Between
    // equals the earlier one stays.
    if (best == nullptr || strength > strongest) {
      best = army;
      strongest = strength;
    }
  }
  return best;
}

// ---- B. The offensive ----

int CFront::LaunchOffensive(int province) {
  // An empty front ends with 6 before its head is read. Otherwise the way leads from marking and
  // ranking the enemy provinces, or building one temporary target, through PlanTarget for each
  // target in turn, to supporting armies, the idle count and air support. PlanTarget leaves its
  // result in each target's Attackers and in call, which the later steps read.
  if (IsEmpty()) return 6;
  const VLTFrontPrefs& prefs = Prefs();
  SOffensive call;
  call.area = m_pKing->GetAlliedAreaForArea(GetLandArea());
  call.totalDivisions = CalcTotalDivs();
  // The first province of the front decides for all of it whether the front counts as supplied; if
  // it cannot be found, the front does not.
  if (CProvince* first = CProvince::GetProvince(Head().Get()->nProvince))
    call.supplied = m_Country.IsProvinceSupplyForUs(*first);
  // Province 0 asks for an offensive along the whole front; any other number names the one
  // province to attack.
  call.general = province == 0;
  // Whether a province of the country or an ally next to E belongs to another front of ours.
  auto nextToOtherFront = [&](CProvince& E) {
    for (int n = 0; n < E.GetUsableNeighborCount(); ++n) {
      CProvince* N = PassableNeighbour(E, n);
      if (N == nullptr || N->IsWater() || N->GetController() == nullptr) continue;
      CVXCountry* held = N->GetController();
      if (held != &m_Country && !m_Country.IsAllied(held->GetCountryID())) continue;
      if (N->_pFront != nullptr && N->_pFront != this && !N->_pFront->IsEmpty() &&
          &N->_pFront->GetCountry() == &m_Country)
        return true;
    }
    return false;
  };
  CFrontProvince* temporary = nullptr;
  if (call.general) {
    // 3.1 Exposed enemy provinces and those next to another front.
    for (auto it = EnemyProvinces.Head(); !it.IsNone(); it = it.Next()) {
      // This pass has to finish before the ranking starts, because the ranking looks at bExposed
      // of neighbouring records. Both flags are only set here, never cleared.
      CFrontProvince& e = *it.Get();
      CProvince* E = CProvince::GetProvince(e.nProvince);
      if (E == nullptr) continue;
      CVXCountry* controller = E->GetController();
      int count = 0, usable = 0;
      for (int n = 0; n < E->GetUsableNeighborCount(); ++n) {
        CProvince* N = PassableNeighbour(*E, n);
        if (N == nullptr || N->IsWater() || N->GetController() == nullptr) continue;
        ++usable;
        CVXCountry* held = N->GetController();
        if (controller != nullptr &&
            (held == controller || controller->m_pDiplomacy->AreWeAllied(held->GetCountryID())))
          ++count;
      }
      if (nextToOtherFront(*E)) e.bNextToOtherFront = true;
      // Fewer than two land neighbours held by the controller or its allies make a province
      // exposed. Without a controller the count stays 0, so it is exposed too.
      if (count < 2 || usable == 0) e.bExposed = true;
    }
    // 3.2 The worth of each target.
    for (auto it = EnemyProvinces.Head(); !it.IsNone(); it = it.Next()) {
      CFrontProvince* e = it.Get();
      CProvince* E = CProvince::GetProvince(e->nProvince);
      CVXCountry* C = E != nullptr ? E->GetController() : nullptr;
      if (C == nullptr) continue;
      // The question is put anew for every province, so a random refusal can drop one target of a
      // country and keep another. Passivity gives way where the target adjoins another front of
      // ours, or where it is undefended and alone in its area.
      if (IsPassiveAgainst(C->GetCountryID()) && !e->bNextToOtherFront) {
        CVXOwnerArea* area = E->GetOwnerArea();
        if (!(area != nullptr && area->GetProvinces().GetSize() < 2 && e->Defenders.IsEmpty()))
          continue;
      }
      if (CVXUnitServer* server = gGlobal.m_pUnitServer)
        for (CVXUnit* u : Snapshot(C->GetUnits())) {
          if (!u->isLandUnit() || !u->IsMoving() || !u->path.Contains(e->nProvince)) continue;
          const int hours = server->GetEstimatedMovementTime(u, u->GetLocation(), e->nProvince);
          // Enemy armies on the march count as defenders if they arrive in time. With
          // m_EnemyReinfDays at 2, one that needs 47 hours is added and one that needs 48 is not.
          if (hours >= prefs.m_EnemyReinfDays * 24) continue;
          e->Defenders.AddTail(u);
          e->fPower += CalcStrengthFactor(u, false, false, e->nProvince, false);
        }
      double b = 0.0;
      for (int n = 0; n < E->GetUsableNeighborCount(); ++n) {
        CProvince* N = PassableNeighbour(*E, n);
        if (N == nullptr) continue;
        // A neighbour lends its exposure only if it is an enemy province of this front and its
        // area has more than 3 provinces.
        if (CFrontProvince* e2 = GetEnemyProvince(N->GetNumber())) {
          CVXOwnerArea* area = N->GetOwnerArea();
          if (area != nullptr && area->GetProvinces().GetSize() > 3 && e2->bExposed)
            e->bNearExposed = true;
        }
        if (N->GetController() == &m_Country) b += 100.0;
      }
      // The bonuses for a capital and for a link to another front are meant to outweigh ordinary
      // worth. An ordinary case: two neighbours of ours give 200, 4 victory points 60 and an IC of
      // 3 another 15, which makes 275; an oil output of 1 and a metal output of 2.5 raise it to
      // 290. Fractions are cut off after each resource.
      b += 15.0 * E->GetVictoryPoints();
      if (C->GetCapital() == E->GetNumber()) b += 100100.0;
      if (e->bNextToOtherFront) b += 200000.0;
      if (e->bNearExposed) b = std::trunc(b + 1000.0);
      long long W = static_cast<long long>(std::trunc(E->GetCurrentIC() * 5.0 + b));
      W = static_cast<long long>(std::trunc(W + E->GetOutput(CProvince::OUT_OIL) * 10.0));
      W = static_cast<long long>(std::trunc(W + E->GetOutput(CProvince::OUT_RARE) * 10.0));
      W = static_cast<long long>(std::trunc(W + E->GetOutput(CProvince::OUT_METAL) * 2.0));
      W = static_cast<long long>(std::trunc(W + E->GetOutput(CProvince::OUT_ENERGY)));
      // Bad attrition rules a target out whatever its worth, and its nAttackRank keeps the earlier
      // value.
      if (E->IsBadAttritionProv(&m_Country)) continue;
      // The sum is held in 64 bits and capped before the cast, so a very large worth cannot wrap
      // round to a negative rank.
      e->nAttackRank = static_cast<int>(std::min<long long>(W, INT32_MAX));
      // Inserts in falling order; a target equal to others goes behind them, so ties keep the
      // order of EnemyProvinces.
      auto at = call.targets.begin();
      while (at != call.targets.end() && (*at)->nAttackRank >= e->nAttackRank) ++at;
      call.targets.insert(at, e);
    }
  } else {
    // 4. An attack on the given province alone.
    CProvince* X = CProvince::GetProvince(province);
    if (X == nullptr) return 1;
    // A record of our own, owned by this call. It is filled from the enemy land units now standing
    // in the province, and must live until the air support step because call.targets points to it.
    temporary = new CFrontProvince(province);
    for (CVXUnit* u : Snapshot(X->GetUnitList())) {
      CVXCountry* owner = u->GetCountry();
      if (!u->isLandUnit() || owner == nullptr || !m_Country.IsEnemy(owner->GetCountryID()))
        continue;
      temporary->Defenders.AddTail(u);
      temporary->fPower += CalcStrengthFactor(u, false, false, province, false);
    }
    temporary->bNextToOtherFront = nextToOtherFront(*X);
    call.targets.push_back(temporary);
  }
  // 5. to 7. Each target planned and ordered, or abandoned.
  for (CFrontProvince* t : call.targets) PlanTarget(call, t);
  // 8. Supporting armies.
  const int g38 = static_cast<int>(gGlobal.GetCombatVar(38));
  for (CFrontProvince* t : call.targets) {
    // PlanTarget empties Attackers when it gives a target up, so only targets under attack get
    // support, and only if they are defended.
    if (t->Attackers.IsEmpty() || !(t->GetDefendingPower(false) > 0.0f)) continue;
    CProvince* Q = CProvince::GetProvince(t->nProvince);
    if (Q == nullptr) continue;
    for (auto it = Head(); !it.IsNone(); it = it.Next()) {
      CFrontProvince* a = it.Get();
      if (!Q->IsMoveAdjacent(a->nProvince)) continue;
      int S = 0, c = 0;
      bool h = false;
      // The stack starts with what already attacks from this province, so supporting armies share
      // the command limit with it.
      for (CVXUnit* u : Snapshot(t->Attackers))
        if (u->GetLocation() == a->nProvince) {
          S += u->GetTotalSize();
          c = std::max(c, OwnCommand(u));
          h = u->HasHQSupply();
        }
      const int g = h ? g38 : 1;
      for (CVXLandUnit* u = GetBestArmyForAttack(a, t, &call.used); u != nullptr;
           u = GetBestArmyForAttack(a, t, &call.used)) {
        c = std::max(c, OwnCommand(u));
        S += u->GetTotalSize();
        // One division above the limit is tolerated here, which PlanTarget does not allow. With g
        // at 1 and a command of 6, a stack of 7 still passes and 8 ends the search; the army that
        // broke the limit gets no order and is not marked as used.
        if (S > g * c + 1) break;
        if (u->GetMission().type != MISSION_SUPPORT_ATTACK ||
            u->GetMission().target != t->nProvince)
          CMission::AssignMission(*u, MISSION_SUPPORT_ATTACK, t->nProvince, 1.0f, true, true,
                                  CVXGame::GetCurrentDate(), CDate{}, true);
        // Marking the army as used is what lets the loop end, even when its order was already
        // right and was not given again.
        call.used.AddTail(u);
      }
    }
  }
  // 9. and 10.
  if (call.launched)
    nIdlePasses = 0;
  else
    ++nIdlePasses;
  CList<int> none;
  // The empty list makes this call clear the old requests and gather the enemies in current
  // battles. The second call adds the chosen targets and must not reset, or the battles would be
  // lost.
  RequestAirSupport(none, true);
  CList<int> wanted;
  int counted = 0;
  for (CFrontProvince* t : call.targets) {
    // Only the first two targets with divisions and a land fortress below 5 are considered. One
    // that is not being attacked still takes up a place, so fewer than two may be requested.
    if (counted >= 2) break;
    CProvince* Q = CProvince::GetProvince(t->nProvince);
    if (Q == nullptr || t->nDivs <= 0 || !(Q->GetLandFortressLevel() < 5.0f)) continue;
    ++counted;
    if (!t->Attackers.IsEmpty()) wanted.AddTail(t->nProvince);
  }
  RequestAirSupport(wanted, false);
  delete temporary;
  return 1;
}

void CFront::PlanTarget(SOffensive& call, CFrontProvince* t) {
  const VLTFrontPrefs& prefs = Prefs();
  CProvince* Q = CProvince::GetProvince(t->nProvince);
  if (Q == nullptr) return;
  // 5.1 The odds wanted.
  float R = call.general ? prefs.m_BaseAttackOdds - 0.15f * static_cast<float>(nIdlePasses)
                         : prefs.m_MinAttackOdds;
  R = std::max(R, prefs.m_MinAttackOdds);
  if (t->bNextToOtherFront) R = prefs.m_MinAttackOdds * 0.7f;
  if (!call.supplied) R = prefs.m_MinAttackOdds * 0.5f;
  // 5.2 The provinces to attack from, the least exposed first.
  std::vector<CFrontProvince*> A;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CFrontProvince* a = it.Get();
    CProvince* p = CProvince::GetProvince(a->nProvince);
    if (p == nullptr || !p->IsMoveAdjacent(t->nProvince)) continue;
    int enemies = 0;
    for (int n = 0; n < p->GetUsableNeighborCount(); ++n) {
      CProvince* N = PassableNeighbour(*p, n);
      CVXCountry* held = N != nullptr ? N->GetController() : nullptr;
      if (held != nullptr && m_Country.IsEnemy(held->GetCountryID())) ++enemies;
    }
    // For our own provinces nAttackRank holds the number of enemy neighbours, not a worth. The
    // stable sort keeps front order among equals.
    a->nAttackRank = enemies;
    A.push_back(a);
  }
  std::stable_sort(A.begin(), A.end(), [](const CFrontProvince* x, const CFrontProvince* y) {
    return x->nAttackRank < y->nAttackRank;
  });
  // 5.3 Armies already on their way.
  std::vector<int> D;
  // Looks through all units of the country, not just this front's, so an army sent by someone else
  // against the same target counts as well.
  for (CVXUnit* u : Snapshot(m_Country.GetUnits())) {
    if (!u->isLandUnit() || !u->IsMoving() || u->GetMission().target != t->nProvince) continue;
    t->Attackers.AddTail(u);
    if (!Has(D, u->GetLocation())) D.push_back(u->GetLocation());
  }
  auto factor = [](int directions) { return 1.0f - static_cast<float>(directions / 10); };
  // Asks the target for both powers at each call, so the result follows armies being added or
  // taken out.
  auto odds = [&](float f) {
    return CalcOdds(t->GetAttackingPower(true), t->GetDefendingPower(false) * f, *Q);
  };
  // 5.4 and 5.5 Enough already?
  if (!t->Attackers.IsEmpty() &&
      odds(factor(static_cast<int>(D.size()) - 1)) >= prefs.m_MaxAttackOdds) {
    // No order is needed, but the target is booked as committed so that its defenders cease to be
    // a threat to others. call.launched stays as it was, so this alone does not reset the idle
    // count.
    call.committed.push_back(t);
    return;
  }
  // 6. Planning the attack.
  const int g38 = static_cast<int>(gGlobal.GetCombatVar(38));
  const float c26 = gGlobal.GetCombatVar(26);
  const int recklessness = prefs.m_Recklessness;
  const int capital = m_Country.GetCapital();
  CVXOwnerArea* home = m_Country.GetHomeArea();
  // Armies in K are to stay behind as a garrison: they get a support order instead of an attack
  // order. L gathers the leaders of this target's stacks and is booked only if the attack goes
  // ahead.
  std::vector<CVXUnit*> K;
  std::vector<int> L;
  int d = static_cast<int>(D.size()) - 1;
  float f = factor(d);
  for (CFrontProvince* a : A) {
    if (t->bAttackReady) break;
    CProvince* ap = CProvince::GetProvince(a->nProvince);
    if (ap == nullptr) continue;
    // 6.1 What already attacks from here.
    int S = 0, c = 0, l = 0;
    // Size, command and leader start from the armies already under way from here, so the command
    // limit covers the whole stack and not just the new armies.
    for (CVXUnit* u : Snapshot(t->Attackers)) {
      if (u->GetLocation() != a->nProvince) continue;
      S += u->GetTotalSize();
      if (OwnCommand(u) > c) {
        c = OwnCommand(u);
        if (u->GetOwnCommander() != nullptr) l = LeaderId(u);
      }
    }
    // 6.2 The first army.
    CVXLandUnit* u = GetBestArmyForAttack(a, t, &call.used);
    if (u == nullptr) continue;
    if (!Has(D, a->nProvince)) ++d;
    const bool h = u->HasHQSupply();
    // 6.3 An exposed province keeps its armies unless the target has friends around it.
    const bool farCoast = ap->IsCoastal() && call.area != nullptr && !call.area->IsPart(home);
    // The bar does not apply to a far coast, to an allied area of 2 provinces or fewer, or when no
    // area is known. Otherwise two neighbours of the target held by us, an ally or a country that
    // gives access are enough, or a recklessness of 2 or more.
    if (a->bExposed && call.area != nullptr && !farCoast && call.area->GetSize() > 2) {
      int friends = 0;
      for (int n = 0; n < Q->GetUsableNeighborCount(); ++n) {
        CProvince* N = PassableNeighbour(*Q, n);
        CVXCountry* held = N != nullptr ? N->GetController() : nullptr;
        if (held == nullptr) continue;
        const int id = held->GetCountryID();
        if (held == &m_Country || m_Country.m_pDiplomacy->AreWeAllied(id) ||
            m_Country.m_pDiplomacy->HasAccessWith(id))
          ++friends;
      }
      if (friends < 2 && recklessness <= 1) continue;
    }
    f = factor(d);
    std::vector<CVXUnit*> choice;
    // 6.5 Armies added while the odds are not reached.
    while (u != nullptr && !t->bAttackReady) {
      if (OwnCommand(u) > c) {
        c = OwnCommand(u);
        if (u->GetOwnCommander() != nullptr) l = LeaderId(u);
      }
      int n = 0, V = 0;
      std::vector<CVXOwnerArea*> Z;
      // V adds up the defenders of the other targets this province touches, without those already
      // committed. It is the threat that remains once the army leaves, and sets the size of the
      // garrison.
      for (CFrontProvince* t2 : call.targets) {
        if (t2 == t) continue;
        CProvince* q2 = CProvince::GetProvince(t2->nProvince);
        if (q2 == nullptr || !q2->IsMoveAdjacent(a->nProvince)) continue;
        ++n;
        if (!Has(Z, q2->GetOwnerArea())) Z.push_back(q2->GetOwnerArea());
        if (!Has(call.committed, t2)) V += t2->Defenders.GetTotalSize();
      }
      bool free = false;
      if (!ap->HasCombat()) {
        CVXOwnerArea* qArea = Q->GetOwnerArea();
        const bool qCapital = t->nProvince == capital;
        CVXCountry* held = Q->GetController();
        // A free army may go without leaving a garrison. It is free if no other target touches its
        // province, if the target lies in a small area and the other targets share a single one,
        // or if a link to another front or an enemy capital is worth the risk to a reckless
        // country.
        free = n == 0 ||
               (qArea != nullptr && qArea->GetProvinces().GetSize() <= 3 && Z.size() <= 1) ||
               (t->bNextToOtherFront && recklessness >= 1 &&
                (!call.supplied || t->GetDefendingPower(true) == 0.0f)) ||
               (held != nullptr && held->GetCapital() == t->nProvince && recklessness >= 1);
        if (!free) {
          // With more divisions than provinces plus one, a garrison is waived only if no threat is
          // left or our own capital is the target. A thinner front also waives it everywhere
          // except in the capital.
          if (call.totalDivisions > GetSize() + 1)
            free = V == 0 || (qCapital && recklessness >= 1);
          else
            free = a->nProvince != capital || V == 0 || (qCapital && recklessness >= 1);
        }
      }
      // 6.5.4 A garrison is kept back where other threats stand.
      if (recklessness != 3 && !free) {
        // Half the threat, at most 5; near an exposed province three quarters and no cap. A threat
        // of 6 asks for 3 or 5 divisions, a threat of 20 for 5 or 15.
        int k = std::min(5, static_cast<int>(lroundf(static_cast<float>(V) * 0.5f)));
        if (a->bNearExposed && !farCoast)
          k = static_cast<int>(lroundf(static_cast<float>(V) * 0.75f));
        if (k == 0 && V >= 1) k = 1;
        int w = 0, s = 0;
        for (CVXUnit* idle : Snapshot(a->Defenders)) {
          // Armies already chosen or used are leaving, so only what would really stay is counted.
          // The army under consideration is still part of both w and s.
          if (idle->GetLocation() != a->nProvince || idle->isRetreating || Has(choice, idle) ||
              call.used.Contains(idle))
            continue;
          if (idle->IsMoving() && idle->GetMission().type != MISSION_SUPPORT_ATTACK) continue;
          ++w;
          s += idle->GetTotalSize();
        }
        if (s - u->GetTotalSize() < k || w < 2) {
          // An army that is too small to split, or whose province could not spare even one
          // division, is held back whole. It still joins Attackers below and so counts in the
          // odds, but with a support order.
          if (u->GetTotalSize() < 2 || s - 1 < k) {
            K.push_back(u);
          } else {
            const int z = s - u->GetTotalSize();
            CDivision* r = u->LeastNeededDivision();
            if (r != nullptr) {
              const DynamicID id = CreateNewArmy(a->nProvince, u->GetOriginalOwner());
              if (auto* b = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id))) {
                // Moves the least needed divisions into a new army until the garrison is large
                // enough. With k at 3 and armies of 4 and 1, z is 1, so two divisions move over
                // and the attacker goes on with 2.
                while (u->GetSize() >= 2 && b->GetTotalSize() + z < k && r != nullptr) {
                  const int before = b->GetSize();
                  m_Country.AddDivision(b, r);
                  // If the new army did not grow, the same step would repeat without end.
                  if (b->GetSize() == before) break;
                  r = u->LeastNeededDivision();
                }
                K.push_back(b);
              }
            }
          }
        }
      }
      // Comes after any split, so the stack counts only the divisions that go. Being in Attackers
      // also keeps the next search from returning the same army.
      t->Attackers.AddTail(u);
      choice.push_back(u);
      S += u->GetTotalSize();
      // Reaching the highest odds ends both this loop and the search through further provinces.
      if (odds(f) >= prefs.m_MaxAttackOdds) t->bAttackReady = true;
      u = GetBestArmyForAttack(a, t, &call.used);
    }
    // 6.6 The stack stays within the command limit.
    const int g = h ? g38 : 1;
    bool trim = false;
    if (S > g * c) {
      CVXUnit* U = nullptr;
      // A command already at the ceiling c26 cannot be bettered by a new leader, so the stack is
      // trimmed at once.
      if (static_cast<float>(c) >= c26) {
        trim = true;
      } else {
        // The leader is changed on an army of our own: the first one found, unless an HQ follows
        // it. If all attackers belong to others, trimming is the only way left.
        for (CVXUnit* army : Snapshot(t->Attackers)) {
          if (army->GetOriginalOwner() != &m_Country) continue;
          if (U == nullptr) {
            U = army;
          } else if (army->IsHQ()) {
            U = army;
            break;
          }
        }
        if (U == nullptr) trim = true;
      }
      if (!trim) {
        CVXLeader* candidate = nullptr;
        // Takes the leader with the largest command who may lead U and is not booked. For an HQ
        // the search stops at the first such choice with rank 1 or lower.
        for (auto it = m_Country.m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
          auto* leader = dynamic_cast<CVXLeader*>(it.Get());
          if (leader == nullptr || !leader->IsActive() || !leader->CanCommand(U) ||
              Has(call.usedLeaders, static_cast<int>(leader->GetID().number)))
            continue;
          if (candidate != nullptr && leader->GetCommandMax() <= candidate->GetCommandMax())
            continue;
          candidate = leader;
          if (U->IsHQ() && leader->rank <= 1) break;
        }
        const CVXLeader* current = U->GetCommander();
        // A lower rank number wins and skill decides between equals. The change is made at once
        // and is not undone if the target is given up later.
        if (candidate != nullptr &&
            (candidate->rank < current->rank ||
             (candidate->rank == current->rank && candidate->skill > current->skill))) {
          m_Country.ReplaceLeader(U->GetID(), candidate->GetID());
          c = candidate->GetCommandMax();
          l = static_cast<int>(candidate->GetID().number);
        } else {
          c = current->GetCommandMax();
          l = LeaderId(U);
        }
        if (S > g * c && static_cast<float>(c) < c26) {
          CVXLeader* other = nullptr;
          // Second attempt: a leader who already commands another army, provided it is ours, out
          // of battle and not an active HQ, and the leader is booked neither for an earlier attack
          // nor for another stack of this target.
          for (CVXUnit* army : Snapshot(m_Country.GetUnits())) {
            CVXLeader* leader = army->GetOwnCommander();
            if (leader == nullptr || army->GetOriginalOwner() != &m_Country || army->InCombat() ||
                army->IsActiveHQ() || !leader->CanCommand(U))
              continue;
            const int id = static_cast<int>(leader->GetID().number);
            if (Has(call.usedLeaders, id) || Has(L, id)) continue;
            if (other != nullptr && leader->GetCommandMax() <= other->GetCommandMax()) continue;
            other = leader;
            if (U->IsHQ() && leader->rank <= 1) break;
          }
          if (other != nullptr && other != U->GetOwnCommander() && other->GetCommandMax() > c) {
            m_Country.ReplaceLeader(U->GetID(), other->GetID());
            c = other->GetCommandMax();
            l = static_cast<int>(other->GetID().number);
          }
        }
        if (S > g * c) trim = true;
      }
    }
    // 6.7 Trimming the stack to what its commander leads.
    if (trim) {
      int x = S - g * c;
      // Walks a copy because armies are erased from choice on the way. An army larger than the
      // remaining excess stays: with 3 too many and sizes 4, 2 and 1, the 4 is kept and the other
      // two go. Only armies chosen in this round can be dropped, so some excess may remain.
      for (CVXUnit* army : std::vector<CVXUnit*>(choice)) {
        if (army->GetTotalSize() > x) continue;
        choice.erase(std::find(choice.begin(), choice.end(), army));
        t->Attackers.Remove(army);
        x -= army->GetTotalSize();
      }
      // The odds have changed with the stack, so readiness is judged again, now against a fixed 3.
      // If it fails, the next province may still add armies.
      t->bAttackReady = odds(f) >= 3.0f;
    }
    if (l != 0) L.push_back(l);
  }
  // 7. The decision.
  bool allHeld = true;
  // If every attacker is held back as a garrison, nobody would lead the attack, so it is called
  // off whatever the odds.
  for (CVXUnit* u : Snapshot(t->Attackers)) allHeld = allHeld && Has(K, u);
  bool go = !t->Attackers.IsEmpty() && !allHeld;
  if (go && !t->bAttackReady && odds(f) < R) go = false;
  if (!go) {
    // Emptying the list tells LaunchOffensive to send neither support nor aircraft here. Armies
    // already on the march keep their orders.
    t->Attackers.RemoveAll();
    return;
  }
  call.committed.push_back(t);
  std::vector<CVXUnit*> ordered;
  CDate latest{};
  for (CVXUnit* u : Snapshot(t->Attackers)) {
    call.used.AddTail(u);
    Reserves.Remove(u->GetID());
    const VLTMissionType type = Has(K, u) ? MISSION_SUPPORT_ATTACK : MISSION_ATTACK;
    // An army that already has this very order is not given it again and stays out of ordered, so
    // its arrival is not shifted below.
    if (u->GetMission().type == type && u->GetMission().target == t->nProvince) continue;
    CMission::AssignMission(*u, type, t->nProvince, 1.0f, true, true, CVXGame::GetCurrentDate(),
                            CDate{}, true);
    // Read after the order is given, since it is the new move whose date matters.
    if (ordered.empty() || u->stepArrivalDate > latest) latest = u->stepArrivalDate;
    ordered.push_back(u);
  }
  // 7.2 More than one army: they all arrive at the latest step date.
  if (ordered.size() > 1)
    for (CVXUnit* u : ordered) {
      // The old scheduled move has to go before the new one is entered. Armies due on days 4, 6
      // and 9 all arrive on day 9: the date event carries the changed dates, and the update
      // scheduled for that day completes the step. Both events are handed over and not deleted
      // here.
      CVXUnitServer::RemoveScheduledUnitMoves(u);
      u->stepArrivalDate = latest;
      auto* dates = new CVXUnitMoveDateEvent(_CVXEVT_UNITMOVEDATE_, u->GetID());
      dates->GetBlock()->date1 = u->stepStartDate;
      dates->GetBlock()->date2 = latest;
      PostExternalEvent(dates);
      auto* update = new CVXUnitServerMoveUpdateEvent(_CVXEVT_UNITSERVERUPDATE_, UNIT_SERVER);
      update->GetBlock()->unit = u->GetID();
      update->GetBlock()->province = static_cast<uint16_t>(t->nProvince);
      u->scheduledServerUpdate = update;
      ScheduleLocalEvent(update, latest);
    }
  for (int id : L) call.usedLeaders.push_back(id);
  call.launched = true;
}

// ---- D. The donor search of the distribution ----

void CFront::CalcFromProvinces(CFrontProvince* r, CList<CFrontProvince*>* donors,
                               CList<CFrontProvince*>* visited, float divisor, int total,
                               VLTFrontDistribution mode, float even, int depth) {
  // A depth-first walk can reach a donor by a long way first. When a shorter way turns up, the
  // donor is taken out of both lists and judged again at the smaller depth; by an equal or longer
  // way the search stops here.
  if (donors->Contains(r)) {
    if (r->nDonorDepth <= depth) return;
    donors->Remove(r);
    visited->Remove(r);
  } else if (visited->Contains(r)) {
    return;
  }
  float q = even;
  // q is the share of all divisions this province should hold, read from threat, value or friendly
  // neighbours according to the mode; other modes use the even share. The caller must pass a
  // nonzero divisor for the modes that use it.
  switch (mode) {
    case DISTRIB_REACTIVE: q = r->fWeightedThreat / divisor; break;
    case DISTRIB_OFFENSIVE: q = 1.0f - r->fWeightedThreat / divisor; break;
    case DISTRIB_DEFENSIVE: q = r->fValue / divisor; break;
    case DISTRIB_OP_DEFENSIVE: q = static_cast<float>(r->nFriendlyNeighbours) / divisor; break;
    default: break;
  }
  const int m = std::min(GetNrOfDivs(r->nProvince), r->nDivs);
  // The surplus share. With 4 of 16 divisions here and a wanted share of 0.125, g is 0.125 and n
  // is 2, so the province can give. Total must not be zero.
  const float g = static_cast<float>(m) / static_cast<float>(total) - q;
  if (g > 0.0f && r->nDivs > 0) {
    int n = static_cast<int>(static_cast<float>(total) * g);
    const int cap = static_cast<int>(gGlobal.GetCombatVar(26) * gGlobal.GetCombatVar(38));
    // What stands above the command ceiling counts as surplus as well, even if the share alone
    // would release fewer divisions.
    if (r->nDivs > cap && n < r->nDivs - cap) n = r->nDivs - cap;
    if (n > 0) {
      r->nDonorDepth = depth;
      // Keeps donors ordered by distance, nearest first, with equals in the order they were found.
      auto at = donors->Head();
      while (!at.IsNone() && at.Get()->nDonorDepth <= depth) at = at.Next();
      if (at.IsNone())
        donors->AddTail(r);
      else
        donors->InsertBefore(r, at);
    }
  }
  // Entered before the neighbours are followed, otherwise two provinces that border each other
  // would call one another without end.
  visited->AddTail(r);
  std::vector<CFrontProvince*> next;
  for (auto it = r->Neighbours.Head(); !it.IsNone(); it = it.Next()) next.push_back(it.Get());
  for (CFrontProvince* x : next)
    CalcFromProvinces(x, donors, visited, divisor, total, mode, even, depth + 1);
}

// ---- E. A breakthrough ----

void CFront::NotifyBreakthrough(int province) {
  if (!m_Active) return;
  // Stays set throughout the offensive and is cleared only at the end, so a return added in
  // between would leave the front marked as busy.
  bBusy = true;
  CProvince* X = CProvince::GetProvince(province);
  if (X != nullptr)
    for (int n = 0; n < X->GetUsableNeighborCount(); ++n) {
      CProvince* N = PassableNeighbour(*X, n);
      CFrontProvince* record = N != nullptr ? GetFrontProvince(N->GetNumber()) : nullptr;
      if (record == nullptr) continue;
      record->Reset();
      for (CVXUnit* u : Snapshot(X->GetUnitList()))
        if (u->isLandUnit() && u->GetCountry() == &m_Country) record->Defenders.AddTail(u);
    }
  LaunchOffensive(province);
  bBusy = false;
}

// ---- F. Air support ----

void CFront::RequestAirSupport(CList<int>& provinces, bool reset) {
  if (reset) AirSupportRequests.RemoveAll();
  // An empty list means that battles are to be searched, whether or not the old requests were
  // cleared. A list with provinces skips this and adds just those.
  if (provinces.IsEmpty()) {
    for (CVXUnit* army : Snapshot(ArmyList)) {
      std::vector<CVXCombat*> battles;
      for (auto it = army->combats.Head(); !it.IsNone(); it = it.Next())
        battles.push_back(it.Get());
      for (CVXCombat* battle : battles) {
        if (battle == nullptr) continue;
        CVXCombatant* defending = battle->GetSide(false);
        CVXUnitList* defenders = defending != nullptr ? defending->GetUnits() : nullptr;
        const bool defends = defenders != nullptr && defenders->Contains(army);
        // GetSide(false) is the defending side, so passing defends picks the opponent: an army
        // that defends gets the attackers, any other the defenders.
        CVXCombatant* opposing = battle->GetSide(defends);
        CVXUnitList* armies = opposing != nullptr ? opposing->GetArmies() : nullptr;
        if (armies == nullptr) continue;
        for (auto it = armies->Head(); !it.IsNone(); it = it.Next()) {
          const int at = it.Get() != nullptr ? it.Get()->GetLocation() : 0;
          // Location 0 stands for a missing unit and is left out. Several armies in one province
          // lead to a single request.
          if (at > 0 && !AirSupportRequests.Contains(at)) AirSupportRequests.AddTail(at);
        }
      }
    }
  }
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next())
    if (!AirSupportRequests.Contains(it.Get())) AirSupportRequests.AddTail(it.Get());
}
