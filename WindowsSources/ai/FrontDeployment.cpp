// A front's main loop and its deployment plan: the picture of its own and the enemy's strength,
// the worth and threat of each province, the armies of one province split, filled and merged,
// armies off the line placed, the capital guarded, divisions spread by the chosen distribution,
// and the call for more divisions when the front is outnumbered.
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
#include "core/Debug.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/UnitServer.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/WorldLinks.h"

namespace {

// Looks at the whole province, so a unit that takes no part in the fighting there still counts. A
// unit without a province does not.
bool InBattleHere(const CVXUnit& unit) {
  CProvince* here = unit.GetProvince();
  return here != nullptr && here->HasCombat();
}

// The sum is a percentage: a level 2 fortress in hills gives 5 * 2 + 20 = 30. PlanDeployment turns
// that into a divisor of 1.3 for the threat.
float TerrainBonus(const CProvince& p) {
  float bonus = 5.0f * p.GetLandFortressLevel();
  switch (p.GetTerrain()) {
    case TERRAIN_FOREST: bonus += 25.0f; break;
    case TERRAIN_HILLS: bonus += 20.0f; break;
    case TERRAIN_MARSH: bonus += 40.0f; break;
    case TERRAIN_MOUNTAIN: bonus += 45.0f; break;
    case TERRAIN_JUNGLE: bonus += 50.0f; break;
    default: break;
  }
  return bonus;
}

bool Armoured(VLTDivisionType type) {
  return type == DIV_MECHANIZED || type == DIV_LIGHT_ARMOR || type == DIV_ARMOR;
}

// The score of a division for a move from the donor province to the receiving one.
float DivisionScore(const CDivision& d, const CProvince& to, const CProvince& from) {
  // A default organisation of 0 leaves the starting score at 0 instead of dividing by it.
  const float max = d.GetDefaultOrganisation();
  float score = max > 0.0f ? 100.0f * d.organisation / max : 0.0f;
  // The same terrain rules run twice, added for the receiving province and subtracted for the
  // donor, so equal terrain cancels out. Armour going from mountain to plains gains 50 + 60 = 110
  // on top of its organisation percentage, and the reverse move loses 110.
  auto terrain = [&](const CProvince& p, float sign) {
    const int t = p.GetTerrain();
    if (d.type == DIV_BERGSJAEGER && t == TERRAIN_HILLS) score += sign * 30.0f;
    if (d.type == DIV_BERGSJAEGER && t == TERRAIN_MOUNTAIN) score += sign * 50.0f;
    if (Armoured(d.type) && (t == TERRAIN_MOUNTAIN || t == TERRAIN_JUNGLE || t == TERRAIN_MARSH))
      score -= sign * 60.0f;
    if (Armoured(d.type) && t == TERRAIN_PLAINS) score += sign * 50.0f;
  };
  terrain(to, 1.0f);
  terrain(from, -1.0f);
  return score;
}

}  // namespace

int CFront::MainLoop() {
  // Drawn before the checks because every exit below returns it.
  const int delay = 1 + vxagentrand() % 2;
  if (!m_Active || m_Canceled || IsEmpty()) return delay;
  // The tutorial's passive computer players: their fronts stand still.
  if (CVXGame::IsTutorial() && gWorldLinks.TutorialPassiveAI && gWorldLinks.TutorialPassiveAI())
    return delay;
  ++nPasses;
  // Under foreign military control the front neither deploys nor attacks, but it still checks for
  // retreats.
  const bool controlled = Controlled();
  if (!controlled) PlanDeployment();
  bBusy = true;
  CheckForRetreats();
  // PlanDeployment sets this flag afresh in its last steps, so the choice below rests on the plan
  // made in this same pass.
  if (!bNoOffensive && !controlled) {
    CVXUnitList fit;
    CalcUnitsForOffensive(fit);
    while (!fit.IsEmpty() && !m_Country.CanStartOffensive(&fit)) fit.Remove(fit.Tail());
    // The list has been trimmed from its tail until the country accepts it. It can end up empty,
    // and LaunchOffensive runs all the same.
    if (!fit.IsEmpty()) m_Country.StartOffensive(&fit);
    LaunchOffensive(0);
  } else {
    // Later plans read this count: above 0 it reopens the distribution of step 11, and from 7 on
    // step 12 no longer holds back offensives.
    ++nIdlePasses;
    if (!controlled) {
      CList<int> none;
      RequestAirSupport(none, true);
    }
  }
  return delay;
}

// The steps depend on their order. Reserves are chosen before the working list that leaves them
// out, the records are rebuilt before the sums over them are used, and stray armies are placed
// before the shares of each province are worked out, so that their divisions are already counted.
void CFront::PlanDeployment() {
  bBusy = true;
  nFriendlyLinks = 0;
  fOwnPower = fEnemyPower = 0.0f;
  nEnemyDivs = 0;
  // Attacking is allowed by default; only step 12 withdraws it.
  bNoOffensive = false;
  bVsHuman = false;
  // Past this point the number of provinces is at least 1, which the divisions by it in steps 11
  // and 12 rely on.
  if (IsEmpty()) return;
  const VLTFrontPrefs& prefs = Prefs();
  // 2. Reserves.
  if (EnemyProvinces.IsEmpty() && bDeployed)
    Reserves.RemoveAll();
  else
    AllocateReserves();
  // 3. The working list.
  std::vector<CVXUnit*> W;
  // Armies under another country's flag stay out, and so do the reserves just allocated. Step 11
  // later adds the armies it splits off.
  for (CVXUnit* army : Snapshot(ArmyList))
    if (army->GetCountry() == &m_Country && !Reserves.Contains(army->GetID())) W.push_back(army);
  // 4. A fresh picture.
  for (auto it = EnemyProvinces.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  // The front owns these records, so they are deleted before the list is emptied. Step 2 still
  // reads the enemy provinces of the previous pass, which is why this must come after it.
  EnemyProvinces.RemoveAll();
  std::vector<CFrontProvince*> own;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    // All records are cleared in a loop of their own, because step 5 can credit marching armies to
    // a record it has not reached yet.
    it.Get()->Reset();
    own.push_back(it.Get());
  }
  // These totals are the divisors for the shares in step 11; the distribution mode decides which
  // one is used.
  float threatSum = 0.0f, weightedSum = 0.0f, worthSum = 0.0f;
  // 5. Province by province.
  for (CFrontProvince* r : own) {
    CProvince* P = CProvince::GetProvince(r->nProvince);
    if (P == nullptr) continue;
    const float bonus = TerrainBonus(*P);
    // Added, not assigned: a province handled earlier may already have credited armies bound for
    // this one.
    r->nDivs += CalcNrOfDivsEnroute(r->nProvince);
    float s = 0.0f;
    for (CVXUnit* u : Snapshot(P->GetUnitList())) {
      if (u->agent == this && u->GetCountry() == &m_Country && u->isLandUnit() &&
          !Reserves.Contains(u->GetID())) {
        s += CalcStrengthFactor(u, false, true, r->nProvince, false);
        const VLTMissionType mission = u->GetMission().type;
        // An army marching without an attack order is counted as a defender of its destination,
        // not of the province it is leaving. If that destination is off the front it joins no
        // record here, and step 9 deals with it. Standing armies, and those moving on other
        // missions, stay listed where they are.
        const bool holding = mission == MISSION_NONE || mission == MISSION_SUPPORT_DEFENSE;
        if (!u->IsMoving() || !holding) {
          r->Defenders.AddTail(u);
          r->nDivs += u->GetTotalSize();
        }
        if (u->IsMoving() && holding)
          if (CFrontProvince* bound = GetFrontProvince(u->GetFinalDestination())) {
            bound->Defenders.AddTail(u);
            bound->nDivs += u->GetTotalSize();
          }
      }
      CVXCountry* owner = u->GetCountry();
      if (u->isLandUnit() && owner != nullptr && m_Country.AmIAtWarWith(owner->GetCountryID()))
        nEnemyDivs += u->GetTotalSize();
    }
    CList<CDivision*> enroute;
    FetchDivsEnroute(r->nProvince, &enroute);
    r->fPower = s + CalcStrengthFactor(&enroute, false, true, r->nProvince, false);
    fOwnPower += r->fPower;
    int friendly = 0, adjacent = 0;
    bool link = false, onlyBad = true;
    for (int n = 0; n < P->GetUsableNeighborCount(); ++n) {
      CProvince* N = PassableNeighbour(*P, n);
      CVXCountry* C = N != nullptr ? N->GetController() : nullptr;
      if (C == nullptr) continue;
      if (!m_Country.IsEnemy(C->GetCountryID())) {
        // Neutral neighbours are neither support nor threat and are passed over.
        if (C != &m_Country && !m_Country.IsAllied(C->GetCountryID())) continue;
        ++friendly;
        if (CFrontProvince* x = GetFrontProvince(N->GetNumber());
            x != nullptr && !r->Neighbours.Contains(x))
          r->Neighbours.AddTail(x);
        // True while no province beyond this neighbour is held by a country at war with us. The
        // variable is overwritten for each friendly neighbour, which is enough, because bExposed
        // reads it only when there are fewer than two. A province with no friendly neighbour keeps
        // false and counts as exposed.
        link = true;
        for (int m = 0; m < N->GetUsableNeighborCount() && link; ++m) {
          CProvince* beyond = PassableNeighbour(*N, m);
          CVXCountry* held = beyond != nullptr ? beyond->GetController() : nullptr;
          if (held != nullptr && m_Country.AmIAtWarWith(held->GetCountryID())) link = false;
        }
        continue;
      }
      CFrontProvince* e = GetEnemyProvince(N->GetNumber());
      // An enemy province can face several of our own. Its defenders, power and divisions are
      // recorded only on first sight, so nEnemyDivs counts it once, while each own province it
      // borders still gets its share of the threat.
      const bool fresh = e == nullptr;
      if (fresh) e = new CFrontProvince(N->GetNumber());
      const bool crossing = P->IsRiverCrossing(N->GetNumber());
      float strength = 0.0f;
      int divisions = 0;
      for (CVXUnit* u : Snapshot(N->GetUnitList())) {
        // Hostility goes by the original owner of the unit, not by the country that now commands
        // it.
        CVXCountry* original = u->GetOriginalOwner();
        if (!u->isLandUnit() || original == nullptr || !m_Country.IsEnemy(original->GetCountryID()))
          continue;
        const float t = CalcStrengthFactor(u, true, false, r->nProvince, true);
        strength += t;
        // The river factor changes only the threat to this province; the strength stored for the
        // enemy province stays unscaled.
        r->fThreat += crossing ? t * prefs.m_River : t;
        if (fresh) e->Defenders.AddTail(u);
        divisions += u->GetTotalSize();
      }
      fEnemyPower += strength;
      adjacent += divisions;
      // One enemy neighbour without bad attrition is enough to clear the flag. With no enemy
      // neighbour at all it stays true, and step 11 then sends no divisions to the province.
      if (!N->IsBadAttritionProv(C)) onlyBad = false;
      if (fresh) {
        e->fPower = strength;
        e->nDivs = divisions;
        EnemyProvinces.AddTail(e);
        nEnemyDivs += divisions;
        if (gCountryControl[C->GetCountryID()] != CONTROL_COMPUTER) bVsHuman = true;
      }
    }
    nFriendlyLinks += friendly;
    r->nFriendlyNeighbours = friendly;
    r->bExposed = friendly < 2 && !link;
    r->bBadAttritionOnly = onlyBad;
    r->fDefenseBonus = bonus;
    r->nEnemyDivs = adjacent;
    // The base of 100 gives even a poor province some weight. A national capital with 3 victory
    // points scores 30 + 100 + 20 + 50 = 200 before industry and resources.
    float v = 10.0f * static_cast<float>(P->GetVictoryPoints()) + 100.0f;
    if (P->GetController() != nullptr && P->IsNational(*P->GetController())) v += 20.0f;
    v += P->GetMaximumIC() + 0.5f * P->GetOutput(CProvince::OUT_OIL) +
         0.5f * P->GetOutput(CProvince::OUT_RARE) + P->GetOutput(CProvince::OUT_METAL) / 5.0f +
         P->GetOutput(CProvince::OUT_ENERGY) / 10.0f;
    if (P->HasCapital()) v += 50.0f;
    float t = r->fThreat;
    // The doubling reaches the sums and the weighted threat, but fThreat itself keeps the plain
    // value, which step 9 compares with fPower.
    if (P->HasCapital()) t *= 2.0f;
    threatSum += t;
    // Good ground lowers the threat: a mountain with a level 1 fortress has a bonus of 50, so a
    // threat of 90 weighs 90 / 1.5 = 60.
    r->fWeightedThreat = t / (bonus / 100.0f + 1.0f);
    weightedSum += r->fWeightedThreat;
    r->fValue = v;
    worthSum += v;
    // Runs after the strengths of this province have been read, since it rearranges the very
    // armies they were taken from.
    BalanceArmies(r);
  }
  // 6. Provinces next to an exposed one weigh double in a large allied area.
  CAlliedArea* allied = m_pKing->GetAlliedAreaForArea(GetLandArea());
  if (allied != nullptr && allied->GetSize() > 3)
    for (CFrontProvince* r : own)
      for (auto x = r->Neighbours.Head(); !x.IsNone(); x = x.Next())
        if (x.Get()->bExposed) {
          // Applied once per exposed neighbour, so two of them give four times the weight. It
          // needs bExposed of every record, hence a second loop after step 5. The sum is not
          // adjusted, so the share of such a province truly grows.
          r->fWeightedThreat *= 2.0f;
          r->bNearExposed = true;
        }
  // 7. and 8. Panic.
  const int T0 = CalcTotalDivs();
  const int provinces = GetSize();
  if (nPasses > 10 && (bDeployed || bVsHuman)) {
    const float R = bVsHuman ? prefs.m_PanicRatioVsHuman : prefs.m_PanicRatioVsAI;
    // The test for 0 divisions comes first and keeps the ratio from dividing by 0.
    if (T0 == 0 || static_cast<float>(nEnemyDivs) / static_cast<float>(T0) >= R) {
      // A quarter of the present divisions, at least 2, and enough for one per province. With 10
      // divisions on 16 provinces, 2.5 rounds to 3, but 10 + 3 is below 16, so 6 are requested.
      int n = std::max(static_cast<int>(lroundf(static_cast<float>(T0) * 0.25f)), 2);
      if (T0 + n < provinces) n = provinces - T0;
      // Against computer players the first panicking pass is only noted and the next one makes the
      // request. Against a human the request goes out at once.
      if (!bVsHuman && nPanicPasses == 0) {
        nPanicPasses = 1;
      } else {
        CFrontProvince* best = nullptr;
        float infrastructure = 0.0f;
        for (CFrontProvince* r : own) {
          CProvince* p = CProvince::GetProvince(r->nProvince);
          if (p == nullptr || p->IsBadAttritionProv(&m_Country)) continue;
          // The new divisions are asked for where infrastructure is best; on a tie the earlier
          // province stays. If every province has bad attrition, no request is made.
          if (best == nullptr || p->GetMaxInfrastructure() > infrastructure) {
            best = r;
            infrastructure = p->GetMaxInfrastructure();
          }
        }
        if (best != nullptr) {
          LogAI("%s: Front %s, with %d divisions, panics and requests more divisions!",
                m_Country.GetName(), GetFrontName(), T0);
          m_pKing->RequestDivisions(n, this, best->nProvince);
        }
        nPanicPasses = 0;
      }
    } else {
      nPanicPasses = 0;
    }
  }
  // 9. Armies off the front are placed where they are needed most.
  for (CVXUnit* unit : W) {
    // Armies that are fighting, retreating, bombarded or standing in a contested province keep
    // their orders. The land unit test must come first, as the cast below depends on it.
    if (!unit->isLandUnit() || unit->GetLocation() == 0 || unit->isRetreating ||
        InBattleHere(*unit) || unit->InCombat() || unit->bombardment != nullptr)
      continue;
    auto& a = static_cast<CVXLandUnit&>(*unit);
    bool place = false;
    if (a.IsMoving()) {
      const int D = a.GetFinalDestination();
      // Already on its way to the front, and credited to its destination.
      if (ContainsProvince(D)) continue;
      CProvince* dp = CProvince::GetProvince(D);
      CVXCountry* held = dp != nullptr ? dp->GetController() : nullptr;
      if (held != nullptr && m_Country.IsEnemy(held->GetCountryID())) {
        const VLTMissionType mission = a.GetMission().type;
        if (mission == MISSION_ATTACK || mission == MISSION_SUPPORT_ATTACK) continue;
        // An army marching into enemy land without an attack order either has its march turned
        // into an attack, from recklessness 1 on, or is called back to the front below.
        if (prefs.m_Recklessness >= 1) {
          CMission::AssignMission(a, MISSION_ATTACK, D, 1.0f, true, true, CVXGame::GetCurrentDate(),
                                  CDate{}, true);
          continue;
        }
      }
      place = true;
    } else if (!IsFrontProvince(a.GetLocation())) {
      place = true;
    }
    if (!place) continue;
    const int command = a.GetCommander()->GetCommandMax();
    // One division above the larger of the two command limits is tolerated. With limits of 12 and
    // 9 the ceiling is 13, so an army of 3 fits beside 10 divisions but not beside 11.
    auto fits = [&](CFrontProvince* record) {
      CProvince* p = CProvince::GetProvince(record->nProvince);
      return p != nullptr && !p->IsBadAttritionProv(&m_Country) &&
             record->nDivs + a.GetTotalSize() <=
                 1 + std::max(record->GetDefendingCommandMax(), command);
    };
    std::vector<CFrontProvince*> candidates;
    CProvince* here = a.GetProvince();
    for (int n = 0; here != nullptr && n < here->GetUsableNeighborCount(); ++n) {
      CProvince* next = PassableNeighbour(*here, n);
      if (next == nullptr) continue;
      if (CFrontProvince* record = GetFrontProvince(next->GetNumber());
          record != nullptr && fits(record))
        candidates.push_back(record);
    }
    if (CFrontProvince* mine = GetFrontProvince(a.GetLocation())) candidates.push_back(mine);
    // The whole front is considered only when no adjoining front province has room and the army
    // does not stand on the front itself.
    if (candidates.empty()) candidates = own;
    CFrontProvince* chosen = nullptr;
    float best = -100000.0f;
    for (CFrontProvince* record : candidates) {
      if (!fits(record)) continue;
      // The largest shortfall of power against threat wins. It may be negative, so an army is
      // placed even when every candidate is strong enough.
      const float need = record->fThreat - record->fPower;
      if (need > best) {
        best = need;
        chosen = record;
      }
    }
    // When nothing has room, the first province takes the army regardless of the command limit,
    // unless it has bad attrition; then the army is left as it is.
    if (chosen == nullptr && !own.empty()) {
      CProvince* first = CProvince::GetProvince(own.front()->nProvince);
      if (first != nullptr && !first->IsBadAttritionProv(&m_Country)) chosen = own.front();
    }
    if (chosen == nullptr) continue;
    if (chosen->nProvince == a.GetLocation()) {
      CancelMovement(a);
    } else if (CProvince* to = CProvince::GetProvince(chosen->nProvince)) {
      MoveUnit(a, *to, 0);
    }
    // Updated at once so that the room test sees this army when the next one is placed. fPower is
    // not changed here, so it is that test which keeps later armies from all choosing the same
    // province.
    chosen->nDivs += a.GetTotalSize();
    chosen->Defenders.AddTail(&a);
  }
  // 10. The capital is never left empty.
  int T = 0;
  for (CVXUnit* unit : W) T += unit->GetTotalSize();
  for (CFrontProvince* r : own) T += CalcNrOfDivsEnroute(r->nProvince);
  // Applies only when there are fewer divisions than provinces. The first army that is free to
  // leave and has no enemies in its province is sent, and the search ends there.
  if (CFrontProvince* capital = GetFrontProvince(m_Country.GetCapital());
      capital != nullptr && capital->Defenders.IsEmpty() && T < provinces)
    for (CVXUnit* unit : W) {
      if (unit->GetLocation() == 0 || unit->isRetreating || unit->IsMoving() || unit->InCombat() ||
          EnemiesPresent(unit->GetLocation()))
        continue;
      if (CProvince* to = CProvince::GetProvince(capital->nProvince)) MoveUnit(*unit, *to, 0);
      break;
    }
  // 11. The distribution of divisions over the provinces.
  if (!bDeployed || nIdlePasses > 0) {
    const VLTFrontDistribution M = bVsHuman ? prefs.m_DistribVsHuman : prefs.m_DistribVsAI;
    const float even = 1.0f / static_cast<float>(provinces);
    float S = worthSum;
    if (M == DISTRIB_REACTIVE) S = weightedSum;
    if (M == DISTRIB_OFFENSIVE) S = threatSum;
    if (M == DISTRIB_OP_DEFENSIVE)
      S = nFriendlyLinks < 2 ? 1.0f : static_cast<float>(nFriendlyLinks);
    const int cap = static_cast<int>(gGlobal.GetCombatVar(26) * gGlobal.GetCombatVar(38));
    // The fraction of all divisions a province should hold. The offensive mode inverts the threat,
    // so quiet provinces get more. A matching priority multiplies the result, so the shares need
    // not add up to 1.
    auto share = [&](CFrontProvince* record, bool donor) {
      float q = even;
      switch (M) {
        case DISTRIB_REACTIVE: q = record->fWeightedThreat / S; break;
        case DISTRIB_OFFENSIVE:
          q = 1.0f - (donor ? record->fWeightedThreat : record->fThreat) / S;
          break;
        case DISTRIB_DEFENSIVE: q = record->fValue / S; break;
        case DISTRIB_OP_DEFENSIVE: q = static_cast<float>(record->nFriendlyNeighbours) / S; break;
        default: break;
      }
      for (auto it = prefs.GetProvincePriorities().Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->province == record->nProvince) q *= it.Get()->value;
      return q;
    };
    if (T > 0)
      for (CFrontProvince* r : own) {
        CProvince* P = CProvince::GetProvince(r->nProvince);
        if (P == nullptr || P->IsBadAttritionProv(&m_Country) ||
            P->OnlyBadAttritionProvAdjacentEnemy(&m_Country) || r->bBadAttritionOnly)
          continue;
        // With a share of 0.25, 18 divisions in all and 2 here, the lack is about 0.139, or 2.5
        // divisions, cut to 2.
        const float lack = share(r, false) - static_cast<float>(r->nDivs) / static_cast<float>(T);
        // Not finite when a sum was 0: nothing for this province.
        if (!(lack > 0.0f) || !std::isfinite(lack)) continue;
        int k = static_cast<int>(lack * static_cast<float>(T));
        // A lack of less than one division is ignored, except that an even distribution still puts
        // one into an empty province.
        if (k == 0) {
          if (M != DISTRIB_EVEN || r->nDivs != 0) continue;
          k = 1;
        }
        // This can bring k to 0 or below when the province is already full; the donor loop then
        // stops at its first check.
        if (r->nDivs + k > cap) k = cap - r->nDivs;
        CList<CFrontProvince*> donors;
        CList<CFrontProvince*> visited;
        visited.AddTail(r);
        std::vector<CFrontProvince*> neighbours;
        for (auto x = r->Neighbours.Head(); !x.IsNone(); x = x.Next())
          neighbours.push_back(x.Get());
        for (CFrontProvince* x : neighbours)
          CalcFromProvinces(x, &donors, &visited, S, T, M, even, 1);
        std::vector<CFrontProvince*> donorList;
        for (auto d = donors.Head(); !d.IsNone(); d = d.Next()) donorList.push_back(d.Get());
        for (CFrontProvince* d : donorList) {
          if (k <= 0) break;
          CProvince* Q = CProvince::GetProvince(d->nProvince);
          if (Q == nullptr || Q->HasCombat()) continue;
          const float qd = share(d, true);
          const int standing = GetNrOfDivs(d->nProvince);
          // Only divisions standing in the donor province can be given away, so those still
          // marching towards it are left out. nDivs has already dropped for what earlier receivers
          // took.
          const int a = std::min(standing, d->nDivs);
          // The surplus over the donor's own share. Standing 8 of 20 with a share of 0.22 gives
          // (0.4 - 0.22) * 20 = 3.6, cut to 3.
          int g = static_cast<int>((static_cast<float>(a) / static_cast<float>(T) - qd) *
                                   static_cast<float>(T));
          // A donor above the cap gives up at least its excess, even if its share would let it
          // keep more.
          if (d->nDivs > cap && g < d->nDivs - cap) g = d->nDivs - cap;
          if (g <= 0) continue;
          std::vector<CDivision*> chosen;
          while (static_cast<int>(chosen.size()) < g && static_cast<int>(chosen.size()) < k) {
            CDivision* pick = nullptr;
            // Divisions scoring -1 or less stay put. Fully organised armour asked to go from
            // plains to mountain scores 100 - 60 - 50 = -10 and is not picked.
            float top = -1.0f;
            for (CVXUnit* u : Snapshot(d->Defenders)) {
              // The location test is needed because Defenders also holds armies still on their way
              // to this province.
              if (u->GetLocation() != d->nProvince || u->IsMoving() || u->InCombat() ||
                  u->isRetreating || u->bombardment != nullptr)
                continue;
              for (auto it = u->Head(); !it.IsNone(); it = it.Next()) {
                CDivision* division = it.Get();
                if (std::find(chosen.begin(), chosen.end(), division) != chosen.end()) continue;
                const float score = DivisionScore(*division, *P, *Q);
                if (score > top) {
                  top = score;
                  pick = division;
                }
              }
            }
            if (pick == nullptr) break;
            chosen.push_back(pick);
          }
          // If the picks would empty the province, the first one, which has the highest score,
          // stays behind.
          if (!chosen.empty() && static_cast<int>(chosen.size()) >= standing)
            chosen.erase(chosen.begin());
          if (chosen.empty()) continue;
          // Whole armies move whole; the others give their divisions to new armies.
          std::vector<CVXUnit*> moving;
          for (CVXUnit* u : Snapshot(d->Defenders)) {
            int taken = 0;
            for (auto it = u->Head(); !it.IsNone(); it = it.Next())
              if (std::find(chosen.begin(), chosen.end(), it.Get()) != chosen.end()) ++taken;
            if (taken > 0 && taken == u->GetSize()) moving.push_back(u);
          }
          for (CDivision* division : chosen) {
            CVXUnit* holder = division->GetUnit();
            if (holder == nullptr ||
                std::find(moving.begin(), moving.end(), holder) != moving.end())
              continue;
            // The new army keeps the original owner of the one the division comes from. If it
            // cannot be created, the division simply stays.
            const DynamicID id = CreateNewArmy(d->nProvince, holder->GetOriginalOwner());
            auto* fresh = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
            if (fresh == nullptr) continue;
            m_Country.AddDivision(fresh, division);
            d->Defenders.Remove(fresh);
            moving.push_back(fresh);
            // Step 12 walks this list, so the new armies must be in it for their divisions and
            // marches to count.
            W.push_back(fresh);
          }
          for (CVXUnit* m : moving) {
            const int size = m->GetTotalSize();
            // Strength depends on the province, so it is taken once for the donor here and again
            // for the receiver below.
            const float strength = CalcStrengthFactor(m, false, true, d->nProvince, false);
            d->nDivs -= size;
            d->fPower -= strength;
            d->Defenders.Remove(m);
            k -= size;
            r->nDivs += size;
            r->fPower += CalcStrengthFactor(m, false, true, r->nProvince, false);
            // A redeployed army is credited to the size and power of the receiver but does not
            // join its Defenders list, and it stops being a reserve.
            if (m->isLandUnit() && m_pKing->ShouldRedeploy(*m, r->nProvince)) {
              m_Country.RedeployUnit(m, r->nProvince);
              Reserves.Remove(m->GetID());
            } else {
              MoveUnit(*m, *P, 0);
              r->Defenders.AddTail(m);
            }
          }
        }
      }
  }
  // 12. A thin front holds back its offensives.
  if (!W.empty() && EnemyProvinces.GetSize() > 3) {
    int divisions = 0, marching = 0;
    for (CVXUnit* unit : W) {
      divisions += unit->GetTotalSize();
      if (unit->IsMoving()) ++marching;
    }
    if (divisions > provinces + 5 && marching > 1 && nIdlePasses < 7) {
      int empty = 0;
      for (CFrontProvince* r : own)
        if (GetNrOfArmies(r->nProvince) == 0) ++empty;
      // With recklessness 2 the limit is 0.30: 4 provinces of 10 without a standing army hold the
      // offensive back, 2 do not.
      bNoOffensive = static_cast<float>(empty) / static_cast<float>(provinces) >
                     static_cast<float>(prefs.m_Recklessness) * 0.15f;
    }
  }
  // From now on step 11 waits for an idle pass, and step 7 can panic against computer players too.
  bDeployed = true;
  bBusy = false;
}

// Keeps the armies of one province at a workable size, aiming for at least one army per province
// over the whole front. It returns false only when enemies are in the province; true does not mean
// that anything changed.
bool CFront::BalanceArmies(CFrontProvince* r) {
  if (EnemiesPresent(r->nProvince)) return false;
  const int N = GetSize();
  // A running count for the whole front, kept by hand as armies are created or chosen for merging.
  // Compared with N, it decides between splitting and merging.
  int A = ArmyList.GetSize();
  for (CVXUnit* unit : Snapshot(r->Defenders)) {
    if (!unit->isLandUnit() || unit->InCombat() || unit->IsMoving() ||
        unit->bombardment != nullptr || unit->isRetreating)
      continue;
    auto& a = static_cast<CVXLandUnit&>(*unit);
    // 1. Worn divisions leave the army.
    const float z = a.GetAverageOrgDamage();
    if (z > 0.0f) {
      std::vector<CDivision*> worn;
      for (auto it = a.Head(); !it.IsNone(); it = it.Next()) {
        const CDivision* d = it.Get();
        const float max = d->GetDefaultOrganisation();
        const float missing = max > 0.0f ? (max - d->organisation) / max * 100.0f : 0.0f;
        // Compared with the army's own average: at an average loss of 20, a division missing 30
        // percent (1.5 times) leaves and one missing 25 (1.25 times) stays. The worn ones are
        // collected first because moving them changes the list being walked.
        if (missing / z > 1.4f) worn.push_back(it.Get());
      }
      for (CDivision* d : worn) {
        // The army keeps at least one division.
        if (a.GetSize() < 2) break;
        const DynamicID id = CreateNewArmy(r->nProvince, a.GetOriginalOwner());
        auto* fresh = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
        if (fresh == nullptr) continue;
        m_Country.AddDivision(fresh, d);
        // A division split from a reserve army remains in reserve, so the next steps do not deploy
        // it.
        if (Reserves.Contains(a.GetID())) Reserves.AddTail(id);
        ++A;
      }
    }
    // 2. Room under the commander.
    const int limit = a.GetCommander()->GetCommandMax();
    int spare = limit - a.GetTotalSize();
    // A full army, or a front with no more armies than provinces, goes the way of splitting and
    // skips the merge below.
    if (spare < 1 || A <= N) {
      // 3. Large armies give divisions to smaller ones, then split.
      if (a.GetTotalSize() >= 4 && a.GetTotalSize() >= limit)
        for (CVXUnit* other : Snapshot(r->Defenders)) {
          if (other == &a || !other->isLandUnit() || other->IsMoving() || other->InCombat() ||
              other->bombardment != nullptr || other->GetOriginalOwner() != a.GetOriginalOwner() ||
              other->IsHQ())
            continue;
          auto& b = static_cast<CVXLandUnit&>(*other);
          const int bLimit = b.GetCommander()->GetCommandMax();
          // Filling stops one short of the command limit, but not before 4 divisions: at a limit
          // of 9 it ends at 8, at a limit of 3 it ends at 4.
          while (!(b.GetTotalSize() > 3 && b.GetTotalSize() >= bLimit - 1)) {
            CDivision* least = a.LeastNeededDivision();
            if (least == nullptr || a.GetTotalSize() < 2) break;
            // An army that already has a combined arms bonus takes only the type it needs most.
            if (b.CalcCombinedArmsLevel(DIV_NONE, nullptr) > 0.0f &&
                least->type != b.CalcMostNeededDivision())
              break;
            const int before = b.GetTotalSize();
            m_Country.AddDivision(&b, least);
            // If the transfer had no effect, the loop would otherwise go on without end.
            if (b.GetTotalSize() == before) break;
          }
          if (!(a.GetTotalSize() >= 4 && a.GetTotalSize() >= limit)) break;
        }
      // At most one division is split off per army and pass, either because the army is still too
      // large or because the front has fewer armies than provinces.
      if ((a.GetTotalSize() >= 4 && a.GetTotalSize() >= limit) || (A < N && a.GetTotalSize() > 1)) {
        if (CDivision* least = a.LeastNeededDivision()) {
          const DynamicID id = CreateNewArmy(r->nProvince, a.GetOriginalOwner());
          if (auto* fresh = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id))) {
            m_Country.AddDivision(fresh, least);
            if (Reserves.Contains(a.GetID())) Reserves.AddTail(id);
            ++A;
          }
        }
      }
      continue;
    }
    // 4. Small armies of one kind merge into this one.
    CVXUnitList merging;
    const bool combined = a.CalcCombinedArmsLevel(DIV_NONE, nullptr) > 0.0f;
    for (CVXUnit* other : Snapshot(r->Defenders)) {
      // Merging stops as soon as it would leave fewer armies than provinces.
      if (spare <= 0 || A <= N) break;
      if (other == &a || !other->isLandUnit() || other->IsMoving() || other->InCombat() ||
          other->bombardment != nullptr || other->GetTotalSize() > spare ||
          other->GetOriginalOwner() != a.GetOriginalOwner() || a.IsHQ() || other->IsHQ() ||
          other->GetCategory() != a.GetCategory() || combined ||
          other->CalcCombinedArmsLevel(DIV_NONE, nullptr) > 0.0f)
        continue;
      const int orgGap = static_cast<int>(a.GetAverageOrgDamage()) -
                         static_cast<int>(other->GetAverageOrgDamage());
      const int strengthGap = static_cast<int>(a.GetAverageStrengthDamage()) -
                              static_cast<int>(other->GetAverageStrengthDamage());
      // Armies in very different condition stay apart: organisation losses of 10 and 40 differ by
      // 30, which is too much.
      if (std::abs(orgGap) >= 25 || std::abs(strengthGap) >= 60) continue;
      merging.AddTail(other);
      CProvince* p = a.GetProvince();
      LogAI("%s merges a size %d army (#%d) into a size %d army (#%d) in %s.", m_Country.GetName(),
            other->GetTotalSize(), static_cast<int>(other->GetID().number), a.GetTotalSize(),
            static_cast<int>(a.GetID().number), p != nullptr ? p->GetName() : "");
      // The merge itself comes after the loop, so the army has not grown yet; room and army count
      // have to be lowered here for the next candidate.
      spare -= other->GetTotalSize();
      --A;
    }
    if (!merging.IsEmpty()) {
      LogAI("\tMerge list contains %d units.", merging.GetSize());
      MergeTheseUnits(a, &merging);
    }
  }
  return true;
}
