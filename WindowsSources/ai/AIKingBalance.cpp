// The strategic head's allied areas and the balance of its land forces inside each of them: the
// force pool deployed, idle armies handed to fronts, divisions moved between the garrison and the
// fronts, armies lent to an allied leader, and the estimates of division needs.
#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AlliedArea.h"
#include "ai/Front.h"
#include "ai/GarrisonMinister.h"
#include "ai/ListSnapshot.h"
#include "ai/Preferences.h"
#include "ai/TransportMinister.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/UnitServer.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Gives null for an unknown province, one without an owner area, or an owner area that yields no
// land area, so callers can compare the result with an area directly.
CVXLandArea* LandAreaOf(int province) {
  CProvince* p = CProvince::GetProvince(province);
  CVXOwnerArea* area = p != nullptr ? p->GetOwnerArea() : nullptr;
  return area != nullptr ? area->GetLandArea() : nullptr;
}

// Counts as adjacent only if b is in a's own neighbour list; a null on either side is simply not
// adjacent.
bool Neighbours(CVXOwnerArea* a, CVXOwnerArea* b) {
  return a != nullptr && b != nullptr && !a->GetNeighbors().Find(*b).IsNone();
}

// The date compared as hours.
long long Hours(const CDate& date) {
  // Uses 30-day months (720 hours) and a 360-day year (8640), which is enough to order two dates.
  // The cast widens the year before the multiplication.
  return static_cast<long long>(date.year) * 8640 + date.month * 720 + date.day * 24 + date.hour;
}

// An army must pass this test before its paratroopers are split off, so that a march, battle,
// bombardment or retreat is not disturbed.
bool IsIdle(const CVXUnit& unit) {
  return !unit.IsMoving() && !unit.InCombat() && unit.bombardment == nullptr && !unit.isRetreating;
}

}  // namespace

// ---- Allied areas ----

void CAIKing::UpdateAlliedAreas() {
  // The old areas are owned by this list and die here, so no CAlliedArea pointer may be kept
  // across a call.
  for (auto it = m_AlliedAreas.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_AlliedAreas.RemoveAll();
  // Seeds the flood fill with the country's own land areas plus those of computer-controlled
  // allies. Nulls are left out because the loop below relies on the head being a real area.
  CList<CVXLandArea*> work;
  for (auto it = m_Country.GetLandAreas().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) work.AddTail(it.Get());
  if (CVXAlliance* alliance = m_Country.m_pAlliance)
    for (auto m = alliance->Participants().Head(); !m.IsNone(); m = m.Next()) {
      CVXCountry* member = CVXCountry::Get(m.Get());
      // The own areas are already in the list, and a human ally's land is not planned for.
      if (member == nullptr || member == &m_Country || gCountryControl[m.Get()] != CONTROL_COMPUTER)
        continue;
      for (auto it = member->GetLandAreas().Head(); !it.IsNone(); it = it.Next())
        if (it.Get() != nullptr) work.AddTail(it.Get());
    }
  // Each round grows one connected group from the head. The builder removes that head from the
  // list, which is what makes the loop end.
  while (!work.IsEmpty()) {
    auto* allied = new CAlliedArea(GetCountryID());
    BuildAlliedAreaForArea(&work, allied, work.Head().Get());
    m_AlliedAreas.AddTail(allied);
  }
}

// Depth-first fill over land neighbours. If A borders B and B borders C, starting at A puts the
// three into one allied area, provided the owners of B and C pass the checks below.
void CAIKing::BuildAlliedAreaForArea(CList<CVXLandArea*>* work, CAlliedArea* allied,
                                     CVXLandArea* area) {
  if (area == nullptr || allied->Contains(area)) return;
  // Adding the area before visiting its neighbours stops the recursion: two areas that border each
  // other would otherwise call back and forth for good.
  allied->AddTail(area);
  work->Remove(area);
  for (auto it = area->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* next = it.Get() != nullptr ? it.Get()->area : nullptr;
    if (next == nullptr || next->GetKind() != CVXOwnerArea::LAND) continue;
    CVXCountry* owner = next->GetOwner();
    // The fill stops at land that is unowned, not allied or run by a human, so such land can
    // separate two allied areas.
    if (owner == nullptr || !m_Country.IsAllied(owner->GetCountryID()) ||
        gCountryControl[owner->GetCountryID()] != CONTROL_COMPUTER)
      continue;
    if (!allied->Contains(next->GetLandArea()))
      BuildAlliedAreaForArea(work, allied, next->GetLandArea());
  }
}

CAlliedArea* CAIKing::GetAlliedAreaForArea(CVXLandArea* area) {
  // Areas are matched by pointer, and null means that no allied area holds this one.
  for (auto it = m_AlliedAreas.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Contains(area)) return it.Get();
  return nullptr;
}

// Recounts from scratch the divisions lent abroad and the total including them. BalanceArmies adds
// to the lent count as it hands armies over, so the limit holds between recounts.
void CAIKing::CalcExpeditionaries() {
  m_Expeditionaries.RemoveAll();
  m_Country.CalcOurExpForces(m_Expeditionaries);
  m_ExpeditionaryDivisions = m_Expeditionaries.GetTotalSize();
  m_TotalLandDivisions = m_ExpeditionaryDivisions + TotalLandSize(m_Country.GetUnits(), true);
}

// Rounds to the nearest whole division, halves upward: 50 divisions at a ratio of 0.25 give 12.5,
// so 13 may be lent.
int CAIKing::GetExpeditionaryLimit() const {
  return static_cast<int>(lroundf(static_cast<float>(m_TotalLandDivisions) *
                                  m_Country.m_pPreferences->m_ExpForceRatio));
}

// ---- The balance of armies ----

bool CAIKing::ShouldRedeploy(CVXUnit& unit, int province) {
  // Decides between strategic redeployment and an ordinary march. Without a unit server no travel
  // time can be estimated, so the answer is to march.
  CVXUnitServer* server = gGlobal.m_pUnitServer;
  if (server == nullptr) return false;
  const CVXPreferences& prefs = *m_Country.m_pPreferences;
  const int hours = server->GetEstimatedMovementTime(&unit, unit.GetLocation(), province);
  // The longer of the preferred threshold and the redeployment time itself is the bar that the
  // march has to exceed.
  const int days =
      std::max(prefs.m_StratRedeployThreshold, m_Country.CalcRedepDays(&unit, province));
  // A share of the land divisions may be off the map at once, and what already sits in the force
  // pool is charged against it. With 100 divisions, a share of 0.25 and 20 in the pool, 5 remain.
  const int allowance =
      static_cast<int>(std::trunc(static_cast<float>(TotalLandSize(m_Country.GetUnits(), false)) *
                                  prefs.m_MaxRedeploying)) -
      m_Country.m_ForcePool.GetSize();
  // The extra 24 hours ask for a gain of more than a day: with 10 days the march must take over
  // 264 hours. Garrison units skip the allowance but not the other two tests.
  return hours > 24 * days + 24 && m_Country.CanRedeployTo(&unit, province) &&
         (allowance >= unit.GetTotalSize() || unit.IsGarrison());
}

// For each allied area this first gathers figures and places troops land area by land area, then
// either lends armies to the leading ally or trades them between garrison and fronts. It works
// from the areas of UpdateAlliedAreas and the counts of CalcExpeditionaries.
void CAIKing::BalanceArmies() {
  const CVXPreferences& prefs = *m_Country.m_pPreferences;
  const int own = GetCountryID();
  CVXOwnerArea* home = m_Country.GetHomeArea();
  const long long now = Hours(CVXGame::GetCurrentDate());
  std::vector<CAlliedArea*> allied;
  for (auto it = m_AlliedAreas.Head(); !it.IsNone(); it = it.Next()) allied.push_back(it.Get());
  for (CAlliedArea* area : allied) {
    const int leader = area->CalcAreaLeader();
    std::vector<CFront*> fronts;
    // Lives across the land areas of one allied area, so a division that finds no army in one can
    // still be placed in a later one.
    std::vector<CDivision*> deployable;
    // Pool divisions already bound for a rear province of this area. The passes below count them
    // towards the garrison before they arrive.
    int incoming = 0;
    // G sums the garrison's divisions and FD those of the fronts; their sum T is the base for the
    // garrison's share.
    float G = 0.0f, FD = 0.0f;
    // controlKind is set once any front of the allied area faces a human, and then lowers the
    // ratio wanted on the other fronts.
    bool warZone = false, controlKind = false;
    std::vector<CVXLandArea*> lands;
    for (auto it = area->Head(); !it.IsNone(); it = it.Next()) lands.push_back(it.Get());
    for (CVXLandArea* A : lands) {
      if (A == nullptr) continue;
      // 1. Whether paratroopers can be flown from here.
      bool airdrop = false;
      for (auto p = A->GetProvinces().Head(); !p.IsNone() && !airdrop; p = p.Next())
        airdrop = p.Get() != nullptr && p.Get()->GetAirBase() != nullptr;
      if (airdrop) {
        // An air base is not enough: the country must also have an air division with transport
        // capability, wherever it is stationed.
        bool wing = false;
        for (auto u = m_Country.GetUnits().Head(); !u.IsNone() && !wing; u = u.Next()) {
          CVXUnit* unit = u.Get();
          if (unit == nullptr || !unit->isAirUnit()) continue;
          for (auto d = unit->Head(); !d.IsNone() && !wing; d = d.Next())
            wing = d.Get()->IsAir() &&
                   static_cast<CAirDivision*>(d.Get())->GetTransportCapability() > 0.0f;
        }
        airdrop = wing;
      }
      // 2. War zone.
      if (A->IsWarZone()) warZone = true;
      // 3. The force pool.
      for (auto it = m_Country.m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
        CDivision* division = it.Get();
        if (division == nullptr || !CDivision::IsLand(division->type) || division->dormant ||
            division->type == DIV_NONE)
          continue;
        // A division with a target is already under way and must not be deployed a second time; it
        // can only add to the expected garrison.
        if (division->redep_target > 0) {
          CProvince* bound = CProvince::GetProvince(division->redep_target);
          if (bound != nullptr && bound->GetOwnerArea() == A && !bound->IsFrontProvince(false))
            ++incoming;
          continue;
        }
        // The division's date still lies ahead, so it is not available yet.
        if (Hours(division->date) > now) continue;
        // Location 0 means no province of origin, and such divisions enter through the home area.
        // Others may enter at their origin's land area or one bordering it, so one division can be
        // listed more than once.
        const bool fromHome = division->location == 0 && static_cast<CVXOwnerArea*>(A) == home;
        CVXLandArea* origin = division->location != 0 ? LandAreaOf(division->location) : nullptr;
        if (fromHome || (origin != nullptr && (origin == A || Neighbours(origin, A))))
          deployable.push_back(division);
      }
      // 4. The head's own armies in the area.
      for (CVXUnit* unit : Snapshot(m_Armies)) {
        if (!unit->isLandUnit()) continue;
        CProvince* here = unit->GetProvince();
        if (here == nullptr || here->GetOwnerArea() != A) continue;
        auto& army = static_cast<CVXLandUnit&>(*unit);
        if (airdrop) {
          if (IsIdle(army)) {
            // Collected before any is moved, because AddDivision takes divisions out of the very
            // list being walked.
            std::vector<CDivision*> paratroopers;
            for (auto d = army.Head(); !d.IsNone(); d = d.Next())
              if (d.Get()->type == DIV_PARATROOPER) paratroopers.push_back(d.Get());
            for (CDivision* division : paratroopers) {
              // The last division stays, so the army is never emptied. Three paratroopers alone
              // give two new armies, and the remaining one is handled by the pure-paratrooper case
              // below.
              if (army.GetSize() < 2) break;
              const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
              m_Country.CreateArmy(id, here->GetNumber(), NOID, "");
              // CreateArmy is given the id rather than returning the army, so the new object is
              // looked up by it; a failed lookup leaves the division where it was.
              auto* split = dynamic_cast<CVXLandUnit*>(CVXDynamicObject::GetObjectFromID(id));
              if (split == nullptr) continue;
              AssignArmy(*split);
              m_Country.AddDivision(split, division);
              if (CProvince* base = FindClosestAirBase(here->GetNumber()))
                MoveUnit(*split, *base, 0);
            }
          }
          // While airdrops are possible, pure paratrooper armies are kept from both fronts and
          // garrison. They are pulled back to an air base only when standing in a front province.
          if (army.IsPureParatrooper()) {
            if (here->IsFrontProvince(false) && !army.isRetreating)
              if (CProvince* base = FindClosestAirBase(here->GetNumber())) MoveUnit(army, *base, 0);
            continue;
          }
        }
        // Where this country leads, an army standing in a front's province joins the first such
        // front. The rest fall through to the garrison minister.
        if (leader == own && !army.IsGarrison() && !army.IsLockedForMovement()) {
          bool given = false;
          for (auto f = m_Fronts.Head(); !f.IsNone() && !given; f = f.Next()) {
            CFront* front = f.Get();
            if (front == nullptr || front->IsEmpty() || !front->IsFrontProvince(here->GetNumber()))
              continue;
            front->AssignArmy(army);
            given = true;
          }
          if (given) continue;
        }
        if (!army.IsLockedForMovement() && m_pGarrisonMinister != nullptr)
          m_pGarrisonMinister->AssignArmy(army);
      }
      // 5. The fronts of the area.
      for (auto f = m_Fronts.Head(); !f.IsNone(); f = f.Next()) {
        CFront* front = f.Get();
        if (front == nullptr || front->IsEmpty() || !area->IsPart(front->GetLandArea())) continue;
        // This step runs once per land area but tests against the whole allied area, so without
        // the check a front's divisions would be added to FD repeatedly.
        bool listed = false;
        for (CFront* known : fronts) listed = listed || known == front;
        if (listed) continue;
        fronts.push_back(front);
        if (front->bVsHuman) controlKind = true;
        FD += static_cast<float>(front->ArmyList.GetTotalSize());
      }
      // 6. The garrison and the deployment in the country's own areas.
      if (A->GetOwner() != &m_Country) continue;
      CVXUnit* best = nullptr;
      if (CVXUnitList* garrison =
              m_pGarrisonMinister ? m_pGarrisonMinister->GetArmyList() : nullptr) {
        float nearest = 0.0f;
        for (CVXUnit* unit : Snapshot(*garrison)) {
          CProvince* here = unit->GetProvince();
          if (here == nullptr || here->GetOwnerArea() != A || !here->CanSupply(&m_Country))
            continue;
          // Counted before the filters below, since units unfit to receive a division are still
          // part of the garrison.
          G += static_cast<float>(unit->GetTotalSize());
          if (deployable.empty() || unit->IsGarrison()) continue;
          // A moving army is judged by where it will end up. The one nearest the acting capital
          // receives the new divisions, provided it was this country's from the start.
          const int from = unit->IsMoving() ? unit->GetFinalDestination() : unit->GetLocation();
          const float d = CVXCountry::GetDistance(from, m_Country.GetActingCapital());
          if (unit->GetOriginalOwner() == &m_Country && (best == nullptr || d < nearest)) {
            best = unit;
            nearest = d;
          }
        }
      }
      std::vector<CDivision*> left;
      for (CDivision* division : deployable) {
        // A division listed for two areas is deployed once.
        if (!m_Country.m_ForcePool.Contains(division)) continue;
        // Garrison divisions ask for a new army of their own, as do others when no army was found.
        // The new army becomes best, so divisions that follow can join it.
        if (division->type == DIV_GARRISON || best == nullptr) {
          int target = 0;
          if (static_cast<CVXOwnerArea*>(A) == home &&
              m_Country.IsControlling(m_Country.GetCapital()))
            target = m_Country.GetCapital();
          else if (!A->GetProvinces().IsEmpty())
            target = A->GetProvinces().Head().Get()->GetNumber();
          CProvince* at = CProvince::GetProvince(target);
          // The fallback province is just the first in the area, so control and supply must be
          // verified before an army is raised there.
          if (target > 0 && at != nullptr && at->GetController() == &m_Country &&
              at->CanSupply(&m_Country)) {
            const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
            m_Country.CreateArmy(id, target, NOID, "");
            best = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
            if (best != nullptr && m_pGarrisonMinister != nullptr)
              m_pGarrisonMinister->AssignArmy(static_cast<CVXLandUnit&>(*best));
          }
          if (best == nullptr) {
            left.push_back(division);
            continue;
          }
        }
        LogAI("%s deploys %s in province %d.", m_Country.GetName(), division->GetName(),
              best->GetLocation());
        m_Country.AddDivision(best, division);
        // Keeps the garrison sum in step, one per division placed.
        G += 1.0f;
      }
      deployable = left;
    }
    // Trades between garrison and fronts leave this sum unchanged, so it is computed once and G
    // alone is adjusted afterwards.
    const float T = FD + G;
    // Away from a war zone the work ends with the deployment above; nothing is lent or traded.
    if (!warZone) continue;
    // Another country leads here: armies are lent to it up to the limit.
    if (leader != own && CVXCountry::Get(leader) != nullptr) {
      CVXCountry* ally = CVXCountry::Get(leader);
      const int limit = GetExpeditionaryLimit();
      if (prefs.m_NoExpForcesTo.Contains(leader)) continue;
      bool homeWarZone = home != nullptr && home->IsWarZone();
      bool anyWarZone = false;
      for (auto it = m_Country.GetLandAreas().Head(); !it.IsNone(); it = it.Next())
        anyWarZone = anyWarZone || (it.Get() != nullptr && it.Get()->IsWarZone());
      for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) {
        // Tested before each loan, not against the army's size, so the last one may overshoot:
        // with a limit of 10 and 9 lent, an army of 3 still goes and makes 12.
        if (limit <= m_ExpeditionaryDivisions) break;
        if (unit->GetLocation() == 0 || !unit->isLandUnit() || unit->IsGarrison()) continue;
        // Armies held by another agent, such as a transport or a different minister, stay with it.
        if (unit->agent != nullptr && unit->agent != this && unit->agent != m_pGarrisonMinister)
          continue;
        CProvince* here = unit->GetProvince();
        if (here == nullptr || !area->IsPart(here->GetOwnerArea())) continue;
        // A home area at peace lends only while _GarrisonLack is negative, if the country has a
        // war zone elsewhere. From -5, an army of 3 leaves -2, the next leaves 1, and then home
        // stops lending. With no own war zone the check is dropped.
        if (here->GetOwnerArea() == home && !homeWarZone) {
          auto* homeArea = home->GetLandArea();
          if (anyWarZone && homeArea != nullptr && homeArea->_GarrisonLack >= 0) continue;
          if (homeArea != nullptr) homeArea->_GarrisonLack += unit->GetTotalSize();
        }
        m_ExpeditionaryDivisions += unit->GetTotalSize();
        LogAI("%s turns '%s' over to %s", m_Country.GetName(), unit->GetName(), ally->GetName());
        m_Country.GiveControl(unit, ally);
      }
      continue;
    }
    // The head's own country leads: the garrison and the fronts trade armies. Without divisions on
    // either side there is nothing to trade (and no share to divide by).
    if (!(T > 0.0f)) continue;
    const float maxGar = prefs.m_MaxGarrisonProp, minGar = prefs.m_MinGarrisonProp;
    struct SFigures {
      float enemy, ratio, divisions;
    };
    // Works out a front's enemy strength, wanted ratio and own divisions. Enemies count as at
    // least the front's size plus 2, so a quiet front still asks for some cover.
    auto figures = [&](CFront* front) {
      SFigures f{};
      front->CalcTotalEnemyDivs();
      f.enemy =
          std::max(static_cast<float>(front->nEnemyDivs), static_cast<float>(front->GetSize() + 2));
      f.enemy = std::max(f.enemy, 1.0f);
      const int main = front->CalcMainEnemy();
      f.ratio = CVXCountry::Get(main) != nullptr && !front->bVsHuman ? prefs.GetMaxFrontRatio(main)
                                                                     : prefs.GetMaxFrontRatio(0);
      // Shifts strength towards a human opponent: with a base ratio of 2, a front against a human
      // wants 2.5, and the others in the same allied area drop to 1.
      if (controlKind && !front->bVsHuman)
        f.ratio *= 0.5f;
      else if (front->bVsHuman)
        f.ratio *= 1.25f;
      f.divisions = static_cast<float>(front->CalcTotalDivs());
      return f;
    };
    float s = G / T;
    // Pass 1: what a front has beyond its need goes to the garrison.
    for (CFront* front : fronts) {
      s = (static_cast<float>(incoming) + G) / T;
      if (m_pGarrisonMinister == nullptr || front->IsEmpty()) continue;
      SFigures f = figures(front);
      if (!(f.divisions > static_cast<float>(front->GetSize()))) continue;
      // Giving up starts at 1.25 times the ratio and pass 2 reinforces below 0.75 times, so armies
      // do not swing back and forth. With 10 enemies and ratio 2, a front gives from 25 divisions
      // up and receives below 15.
      while (f.divisions / f.enemy >= 1.25f * f.ratio) {
        // Keeps at least as many armies as the front has entries, however strong they are.
        if (front->ArmyList.GetSize() <= front->GetSize()) break;
        CVXLandUnit* spare = front->GetLeastNeededArmy();
        if (spare == nullptr || !m_pGarrisonMinister->AssignArmy(*spare)) break;
        G += static_cast<float>(spare->GetTotalSize());
        s = G / T;
        f.divisions = static_cast<float>(front->CalcTotalDivs());
      }
    }
    // Pass 2: a garrison beyond its share reinforces the fronts below their ratio, with the
    // armies the garrison minister gathers near the front's first province.
    for (CFront* front : fronts) {
      if (front->IsEmpty()) continue;
      const SFigures f = figures(front);
      if (!(0.75f * f.ratio > f.divisions / f.enemy)) continue;
      // The gap up to the full ratio: with ratio 2, 10 enemies and 12 divisions, 8 are wanted.
      const int want = static_cast<int>(std::trunc(f.ratio * f.enemy - f.divisions));
      // The share above the maximum, applied to G: with G 50, T 100 and a maximum of 0.25, the
      // offer is 12.5, cut to 12.
      int offer = static_cast<int>(std::trunc((s - maxGar) * G));
      // A front with fewer divisions than entries is served regardless of the garrison maximum.
      // With size 8 and 5 divisions the offer is 3, or the whole of G if that is less.
      if (f.divisions < static_cast<float>(front->GetSize()))
        offer = std::min(static_cast<int>(front->GetSize() - f.divisions),
                         static_cast<int>(std::trunc(G)));
      const int n = std::min(want, offer);
      if (n < 1 || m_pGarrisonMinister == nullptr) break;
      CVXUnitList gathered;
      m_pGarrisonMinister->RequestForces(n, front->Head().Get()->nProvince, &gathered);
      for (CVXUnit* unit : Snapshot(gathered)) {
        auto& army = static_cast<CVXLandUnit&>(*unit);
        auto pick = front->Head();
        // Picks a random entry so that reinforcements spread along the front. The modulus is valid
        // because empty fronts were skipped above.
        for (int i = vxagentrand() % front->GetSize(); i > 0 && !pick.IsNone(); --i)
          pick = pick.Next();
        CProvince* target = pick.IsNone() ? nullptr : CProvince::GetProvince(pick.Get()->nProvince);
        G -= static_cast<float>(army.GetTotalSize());
        s = G / T;
        front->AssignArmy(army);
        // The army belongs to the front by now, so without a target it merely gets no movement
        // order here.
        if (target == nullptr) continue;
        if (ShouldRedeploy(army, target->GetNumber()))
          m_Country.RedeployUnit(&army, target->GetNumber());
        else
          front->MoveUnit(army, *target, 0);
      }
    }
    // Pass 3: a garrison below its minimum takes the least needed army of the strongest front.
    if (m_pGarrisonMinister != nullptr && minGar > (static_cast<float>(incoming) + G) / T) {
      // The strongest front is chosen anew each round, since giving up an army lowers its share
      // and another front may then lead.
      do {
        CFront* strongest = nullptr;
        float highest = 0.0f;
        for (CFront* front : fronts) {
          // Measured against the larger of enemies and front size, with a floor of 1 to avoid
          // dividing by zero. The enemy counts are those refreshed in pass 1.
          const float against = std::max(1.0f, std::max(static_cast<float>(front->nEnemyDivs),
                                                        static_cast<float>(front->GetSize())));
          const float share = static_cast<float>(front->CalcTotalDivs()) / against;
          if (strongest == nullptr || share > highest) {
            strongest = front;
            highest = share;
          }
        }
        // Below 0.75 even the strongest front is too thin to give, so the garrison stays short.
        if (strongest == nullptr || highest < 0.75f) break;
        CVXLandUnit* spare = strongest->GetLeastNeededArmy();
        // A round that moves no army must end the loop, as G would not change and the condition
        // would hold for good.
        if (spare == nullptr || !m_pGarrisonMinister->AssignArmy(*spare)) break;
        G += static_cast<float>(spare->GetTotalSize());
      } while (minGar > G / T);
    }
  }
}

// ---- Estimates of division needs ----

int CAIKing::CalcAllyDivNeed(CVXLandArea* area) {
  // Estimates how many divisions an area lacks to hold one and a half times the enemy land
  // strength next to it. A negative result is a surplus.
  if (area == nullptr) return 0;
  CVXCountry* owner = area->GetOwner();
  float enemy = 0.0f, friendly = 0.0f;
  for (auto it = area->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* next = it.Get() != nullptr ? it.Get()->area : nullptr;
    if (next == nullptr || next->GetKind() != CVXOwnerArea::LAND) continue;
    CVXCountry* theirs = next->GetOwner();
    if (theirs == nullptr || owner == nullptr || !owner->AmIAtWarWith(theirs->GetCountryID()))
      continue;
    for (auto p = next->GetProvinces().Head(); !p.IsNone(); p = p.Next())
      if (p.Get() != nullptr)
        enemy += static_cast<float>(TotalLandSize(p.Get()->GetUnitList(), false));
  }
  for (auto p = area->GetProvinces().Head(); !p.IsNone(); p = p.Next())
    if (p.Get() != nullptr)
      friendly += static_cast<float>(TotalLandSize(p.Get()->GetUnitList(), false));
  // Troops not yet there but with an attack target in this area count as friendly, so help already
  // on its way is not requested again.
  auto boundHere = [&](const CVXUnit* unit) {
    if (unit == nullptr || !unit->isLandUnit()) return false;
    const int destination = static_cast<const CVXLandUnit*>(unit)->attackTarget;
    return destination > 0 && LandAreaOf(destination) == area;
  };
  if (m_pTransportMinister != nullptr)
    if (CVXUnitList* shipped = m_pTransportMinister->GetArmyList())
      for (auto it = shipped->Head(); !it.IsNone(); it = it.Next())
        if (boundHere(it.Get())) friendly += static_cast<float>(it.Get()->GetTotalSize());
  if (owner != nullptr)
    for (auto it = owner->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (boundHere(it.Get())) friendly += static_cast<float>(it.Get()->GetTotalSize());
  // With 20 enemy and 18 friendly divisions the need is 30 - 18 = 12.
  return static_cast<int>(lroundf(1.5f * enemy - friendly));
}

CVXLandArea* CAIKing::FindAllyInNeed() {
  CVXAlliance* alliance = m_Country.m_pAlliance;
  // Help is looked for only during a war and within an alliance; otherwise null tells the caller
  // there is nobody to assist.
  if (!m_Country.AmIAtWar() || alliance == nullptr) return nullptr;
  const CVXPreferences& prefs = *m_Country.m_pPreferences;
  for (auto m = alliance->Participants().Head(); !m.IsNone(); m = m.Next()) {
    const int id = m.Get();
    CVXCountry* member = CVXCountry::Get(id);
    if (member == nullptr || member == &m_Country || prefs.m_NoExpForcesTo.Contains(id) ||
        gCountryControl[id] != CONTROL_COMPUTER)
      continue;
    for (auto it = member->GetLandAreas().Head(); !it.IsNone(); it = it.Next()) {
      CVXLandArea* area = it.Get();
      // Without a port the area is passed over. The need is computed last because it walks whole
      // unit lists. The first match wins, in alliance order, not the neediest one.
      if (area != nullptr && area->GetPortProvince() > 0 && area->IsWarZone() &&
          CalcAllyDivNeed(area) > 0)
        return area;
    }
  }
  return nullptr;
}

int CAIKing::CalcDoWDivNeed(CVXLandArea* area) {
  if (area == nullptr) return 0;
  // An area without provinces still asks for one division, while a null area above asks for none.
  if (area->GetProvinces().IsEmpty()) return 1;
  int count = 0;
  for (auto p = area->GetProvinces().Head(); !p.IsNone(); p = p.Next()) {
    if (p.Get() == nullptr) continue;
    for (auto it = p.Get()->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      // Counts by the unit's country, not the area's owner, so troops of any country that war is
      // being prepared against are included.
      if (unit != nullptr && unit->isLandUnit() && unit->GetCountry() != nullptr &&
          IsPreparingWarWith(unit->GetCountry()->GetCountryID()))
        count += unit->GetTotalSize();
    }
  }
  // Half the defenders, rounded down, but at least one: 9 divisions give 4, and 1 or none gives 1.
  return std::max(1, count / 2);
}
