// The strategic head's land fronts kept in step with the map: unit ownership repaired, fronts
// dissolved, split between allied areas, created, grown, merged and shrunk; the divisions a front
// asks for; the nearest air base and the hand-over of an army for shipping.
#include <algorithm>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AlliedArea.h"
#include "ai/Front.h"
#include "ai/GarrisonMinister.h"
#include "ai/ListSnapshot.h"
#include "ai/PassableNeighbour.h"
#include "ai/Preferences.h"
#include "ai/TransportMinister.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "politics/Diplomacy.h"

namespace {

// Yields null for a null province, for one without an owner area and for an owner area that is no
// land area, so callers can compare the result without checks of their own.
CVXLandArea* LandAreaOf(CProvince* province) {
  CVXOwnerArea* area = province != nullptr ? province->GetOwnerArea() : nullptr;
  return area != nullptr ? area->GetLandArea() : nullptr;
}

// A neighbour entry a land front looks across: not impassable, not sea, river or lake.
CProvince* UsableLandNeighbour(CProvince& province, int n) {
  CProvince* next = PassableNeighbour(province, n);
  if (next == nullptr || next->IsWater()) return nullptr;
  return next;
}

}  // namespace

// The agent is created, registered and started before it gets its land area and joins m_Fronts. No
// front province is set here: the caller must add the records and point each province's _pFront at
// the new front, or the front counts as empty on the next update and is dissolved.
CFront* CAIKing::NewFront(CVXLandArea* area) {
  auto* front = new CFront(*this);
  front->Create(*this);
  AddAgent(*front);
  front->Start();
  front->SetLandArea(area);
  m_Fronts.AddTail(front);
  return front;
}

// The armies go back to the head before the front is cancelled, so none stays with a dead agent.
// m_Fronts shrinks here, so callers must loop over a snapshot and must not go on working with the
// front afterwards.
void CAIKing::DissolveFront(CFront& front) {
  front.GiveUnits(*this, front.ArmyList);
  m_Fronts.Remove(&front);
  front.Cancel();
}

// Works in three passes: each land unit's agent and that agent's army list are made to agree, then
// existing fronts are revised against the allied areas, then the provinces of the areas this
// country leads are scanned for enemy neighbours. The order matters, since the last pass relies on
// the _pFront links that the second one has corrected.
void CAIKing::UpdateFronts() {
  m_Country.UpdateCapital();
  for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) {
    if (!unit->isLandUnit() || unit->agent == nullptr) continue;
    CAIAgent* holder = unit->agent;
    // A unit whose agent is cancelled or inactive falls back to the head. One whose agent is alive
    // but does not list it is added to that list, so both directions of the link agree again.
    if (holder->IsCanceled() || !holder->IsActive()) {
      AssignArmy(static_cast<CVXLandUnit&>(*unit));
    } else if (CVXUnitList* armies = holder->GetArmyList();
               armies != nullptr && !armies->Contains(unit)) {
      armies->AddTail(unit);
    }
  }
  // The ownership repair above also runs for a controlled country; everything about fronts is left
  // out for it.
  if (m_Country.IsControlled()) return;
  const int own = GetCountryID();
  // Existing fronts: dissolved, or their provinces revised.
  for (CFront* front : Snapshot(m_Fronts)) {
    // One busy front ends the whole update, not just its own turn: the fronts after it and the
    // province scan below wait for another call.
    if (front->bBusy) return;
    if (front->IsEmpty() || front->nPasses > 8640) {
      DissolveFront(*front);
      continue;
    }
    std::vector<CFront*> made;
    std::vector<CFrontProvince*> records;
    // The records are copied out first because the loop below removes entries from the front's own
    // list, which would upset an iterator walking it.
    for (auto it = front->Head(); !it.IsNone(); it = it.Next()) records.push_back(it.Get());
    for (CFrontProvince* record : records) {
      CProvince* p = CProvince::GetProvince(record->nProvince);
      CVXLandArea* area = LandAreaOf(p);
      CAlliedArea* allied = nullptr;
      for (auto it = m_AlliedAreas.Head(); !it.IsNone(); it = it.Next())
        if (area != nullptr && it.Get()->Contains(area)) allied = it.Get();
      // The province lies in none of the allied areas, so its record is taken out and freed. The
      // back link is cleared only if it still points at this front, as another front may have
      // claimed the province meanwhile.
      if (allied == nullptr) {
        if (p != nullptr && p->_pFront == front) p->_pFront = nullptr;
        front->CList<CFrontProvince*>::Remove(record);
        delete record;
        if (front->IsEmpty()) {
          DissolveFront(*front);
          // After the front is dissolved the remaining records must not be touched, hence break
          // and not continue.
          break;
        }
        continue;
      }
      // Fronts are run by the area's leader alone. A single province in an area led by somebody
      // else is enough to dissolve the whole front, whatever its other provinces are.
      if (allied->CalcAreaLeader() != own) {
        DissolveFront(*front);
        break;
      }
      // The province shares an allied area with the front's own land area, so it stays. Otherwise
      // the two are no longer connected and the province has to move to a front of its own area.
      if (allied->IsPart(front->GetLandArea())) continue;
      // Fronts split off from this one are remembered in made, one for each land area. Three stray
      // provinces, two in one area and one in another, give two new fronts and not three.
      CFront* taker = nullptr;
      for (CFront* fresh : made)
        if (fresh->GetLandArea() == area) taker = fresh;
      if (taker == nullptr) {
        taker = NewFront(area);
        made.push_back(taker);
      }
      // The record itself changes hands and is not freed, unlike in the branch for lost provinces.
      // The armies standing in the province follow it, so the new front does not start without its
      // local defenders.
      taker->AddTail(record);
      front->CList<CFrontProvince*>::Remove(record);
      if (p != nullptr) p->_pFront = taker;
      for (CVXUnit* army : Snapshot(front->ArmyList))
        if (army->isLandUnit() && army->GetLocation() == record->nProvince)
          taker->AssignArmy(static_cast<CVXLandUnit&>(*army));
    }
  }
  // New front provinces, new fronts, merged fronts and provinces that no longer face an enemy.
  std::vector<CAlliedArea*> allied;
  for (auto it = m_AlliedAreas.Head(); !it.IsNone(); it = it.Next()) allied.push_back(it.Get());
  for (CAlliedArea* area : allied) {
    if (area->CalcAreaLeader() != own) continue;
    CList<CProvince*> provinces;
    area->BuildProvinceList(&provinces);
    for (auto it = provinces.Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = it.Get();
      if (p == nullptr) continue;
      // Stale links are cleared before the neighbours are looked at. A cancelled front is just
      // forgotten; a front of another head loses its record too, since this country now leads the
      // area. If that front is busy, the province is skipped for this pass.
      if (CFront* linked = p->_pFront) {
        if (linked->IsCanceled()) {
          p->_pFront = nullptr;
        } else if (linked->GetKing() != this) {
          if (linked->bBusy) continue;
          if (CFrontProvince* record = linked->GetFrontProvince(p->GetNumber())) {
            linked->CList<CFrontProvince*>::Remove(record);
            delete record;
          }
          p->_pFront = nullptr;
        }
      }
      // Up to three different fronts of this head are collected from the neighbours, in the order
      // they are met; a fourth would be ignored. The first takes the new province, the others are
      // merged with it.
      CFront* f1 = nullptr;
      CFront* f2 = nullptr;
      CFront* f3 = nullptr;
      bool facesEnemy = false;
      for (int n = 0; n < p->GetUsableNeighborCount(); ++n) {
        CProvince* next = UsableLandNeighbour(*p, n);
        if (next == nullptr) continue;
        CFront* theirs = next->_pFront;
        if (theirs != nullptr && theirs->IsActive() && theirs->GetKing() == this) {
          if (f1 == nullptr)
            f1 = theirs;
          else if (theirs != f1 && f2 == nullptr)
            f2 = theirs;
          else if (theirs != f1 && theirs != f2 && f3 == nullptr)
            f3 = theirs;
        }
        CVXCountry* controller = next->GetController();
        // An enemy neighbour counts only if neither province has bad attrition for this country,
        // so no front is built where armies would waste away just by standing there.
        if (controller != nullptr && controller != &m_Country &&
            !m_Country.m_pDiplomacy->AreWeAllied(controller->GetCountryID()) &&
            m_Country.IsEnemy(controller->GetCountryID()) && !p->IsBadAttritionProv(&m_Country) &&
            !next->IsBadAttritionProv(&m_Country))
          facesEnemy = true;
      }
      if (facesEnemy && p->_pFront == nullptr) {
        if (f1 == nullptr) {
          LogAI("%s creates a new front.", m_Country.GetName());
          f1 = NewFront(LandAreaOf(p));
        }
        // The record in the front and the province's back link are set together. The first part of
        // the update and the neighbour scan both depend on the pair agreeing.
        f1->AddTail(new CFrontProvince(p->GetNumber()));
        p->_pFront = f1;
        LogAI("%s adds province %s to a front.", m_Country.GetName(), p->GetName());
        // Own land units that are free to move join the front, from the province itself and from
        // its passable neighbours. Garrisons, locked units, paratroopers and units already serving
        // a front stay where they are.
        auto take = [&](CProvince& where) {
          for (CVXUnit* unit : Snapshot(where.GetUnitList())) {
            if (!unit->isLandUnit() || unit->IsGarrison() || unit->IsLockedForMovement() ||
                unit->GetCountry() != &m_Country || unit->HasParatroopers() ||
                (unit->agent != nullptr && unit->agent->IsFront()))
              continue;
            LogAI("%s assigns unit %s to a front.", m_Country.GetName(), unit->GetName());
            f1->AssignArmy(static_cast<CVXLandUnit&>(*unit));
          }
        };
        take(*p);
        for (int n = 0; n < p->GetUsableNeighborCount(); ++n) {
          if (CProvince* next = PassableNeighbour(*p, n)) take(*next);
        }
        // Two fronts meet here: the smaller by armies joins the larger.
        auto join = [&](CFront* a, CFront* b) {
          // With 5 armies against 3, b is the smaller and joins a. With equal numbers a joins b,
          // so the first front is not sure to survive.
          CFront* smaller = a->ArmyList.GetTotalSize() > b->ArmyList.GetTotalSize() ? b : a;
          CFront* survivor = smaller == a ? b : a;
          survivor->JoinFront(smaller);
          m_Fronts.Remove(smaller);
          return survivor;
        };
        if (f2 != nullptr) {
          // The first merge may have used up f1, so the third front must be joined to the returned
          // survivor.
          CFront* survivor = join(f1, f2);
          if (f3 != nullptr) join(survivor, f3);
        }
      } else if (!facesEnemy) {
        for (CFront* front : Snapshot(m_Fronts)) {
          CFrontProvince* record = front->GetFrontProvince(p->GetNumber());
          if (record == nullptr) continue;
          front->CList<CFrontProvince*>::Remove(record);
          delete record;
          p->_pFront = nullptr;
          LogAI("%s: Province %s is no longer in the front.", m_Country.GetName(), p->GetName());
          if (!front->IsEmpty()) continue;
          m_Fronts.Remove(front);
          // The number is read before the armies are handed over, because the log line needs it
          // afterwards.
          const int armies = front->ArmyList.GetSize();
          front->GiveUnits(*this, front->ArmyList);
          front->Cancel();
          LogAI("\t\tFront is now of 0 size and is deleted.");
          LogAI("\t\t%d armies are returned to the King.", armies);
        }
      }
    }
  }
}

// ---- Divisions asked for by a front ----

int CAIKing::RequestDivisions(int needed, CFront* requester, int province) {
  if (requester == nullptr) return 0;
  LogAI("%s: Front %s urgently requests %d more divisions.", m_Country.GetName(),
        requester->GetFrontName(), needed);
  CProvince* target = CProvince::GetProvince(province);
  CVXLandArea* area = LandAreaOf(target);
  if (target == nullptr || area == nullptr) return 0;
  int total = 0, garrison = 0;
  for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) {
    if (!unit->isLandUnit() || LandAreaOf(unit->GetProvince()) != area) continue;
    total += unit->GetTotalSize();
    if (unit->agent != nullptr && unit->agent == m_pGarrisonMinister)
      garrison += unit->GetTotalSize();
  }
  // An empty requester must be turned away here: the loop below takes a random number modulo its
  // province count and reads a record from its list.
  if (total == 0 || needed < 1 || requester->IsEmpty()) return 0;
  const float minGar = m_Country.m_pPreferences->m_MinGarrisonProp;
  const int provinces = requester->GetSize();
  int sent = 0;
  while (sent < needed) {
    // Distances are measured from a randomly chosen front province, drawn anew for each army, so
    // the armies are not all drawn from around one spot. The army is still sent to the requested
    // province.
    auto ref = requester->Head();
    for (int skip = vxagentrand() % provinces; skip > 0; --skip) ref = ref.Next();
    const int reference = ref.Get()->nProvince;
    CVXUnit* best = nullptr;
    float bestScore = 100000.0f;
    for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) {
      // The size test keeps the total from passing the request: with 5 needed and 3 sent, an army
      // of 3 is skipped while one of 2 still fits.
      if (!unit->isLandUnit() || unit->InCombat() || unit->isRetreating ||
          LandAreaOf(unit->GetProvince()) != area || unit->agent == requester ||
          unit->agent == nullptr || sent + unit->GetTotalSize() > needed || unit->IsGarrison() ||
          unit->IsLockedForMovement())
        continue;
      CAIAgent* holder = unit->agent;
      float score = CVXCountry::GetDistance(reference, unit->GetLocation());
      // The score is distance plus surcharges, so armies with other duties are taken only when
      // they are much nearer: 20 for one in a transport plan, 40 for pure paratroopers with an air
      // base in their area, 100 for one from another front.
      if (holder->IsPlan() && holder->IsTransport()) score += 20.0f;
      if (unit->IsPureParatrooper() && FindClosestAirBase(unit->GetLocation()) != nullptr)
        score += 40.0f;
      const int divisions = unit->GetTotalSize();
      if (holder->IsFront()) {
        auto* other = static_cast<CFront*>(holder);
        score += 100.0f;
        const int otherDivisions = other->CalcTotalDivs();
        const int own = requester->CalcTotalDivs();
        // Enemy divisions per own division, with the donor counted as if the army had already
        // left. With 6 enemies against 4 divisions the requester has 1.5; a donor with 3 enemies
        // and 5 divisions that gives 2 ends at 1.0. The tiny divisor turns zero divisions into a
        // huge ratio and avoids a division by zero.
        const float ownRatio = static_cast<float>(requester->nEnemyDivs) /
                               (own == 0 ? 0.00001f : static_cast<float>(own));
        const int left = otherDivisions - divisions;
        const float otherRatio = static_cast<float>(other->nEnemyDivs) /
                                 (left == 0 ? 0.00001f : static_cast<float>(left));
        // A front gives up an army only if it has had at least 120 passes, its force ratio is far
        // enough below the requester's, it keeps at least one division per province and does not
        // empty one of its own provinces. Once the requester has a division per province, the
        // donor must not end up worse off than it.
        if (other->nPasses < 120 ||
            requester->GetCurrentForceRatio() < 1.25f * other->GetCurrentForceRatio() ||
            left < other->GetSize() ||
            (other->ContainsProvince(unit->GetLocation()) &&
             other->GetNrOfArmies(unit->GetLocation()) < 2) ||
            (own >= provinces && ownRatio < otherRatio))
          continue;
      } else if (holder == m_pGarrisonMinister) {
        // Below two divisions per front province the requester may draw on garrisons freely. From
        // there on the garrison share must be above the preferred minimum: 10 of 40 divisions is
        // 0.25, which is refused when the minimum is 0.3.
        if (requester->CalcTotalDivs() >= 2 * provinces &&
            static_cast<float>(garrison) / static_cast<float>(total) <= minGar)
          continue;
      }
      CProvince* here = unit->GetProvince();
      // The route to the target must exist and avoid attrition provinces. An army already standing
      // in bad attrition is exempt, since it would otherwise be held in the very place it should
      // leave.
      if (here != nullptr && !here->IsBadAttritionProv(&m_Country)) {
        CVXSafeLandPath path;
        if (!path.Find(unit, *here, *target) || path.HasAttritionProvinces(&m_Country)) continue;
      }
      if (score < bestScore) {
        best = unit;
        bestScore = score;
      }
    }
    if (best == nullptr) return sent;
    CAIAgent* holder = best->agent;
    const char* by = holder->IsFront()               ? "Front "
                     : holder == m_pGarrisonMinister ? "Garrison"
                                                     : "an other agent";
    LogAI("%s: Unit %s (%d divs) in %s belonging to %s given to requesting agent.",
          m_Country.GetName(), best->GetName(), best->GetTotalSize(),
          best->GetProvince() != nullptr ? best->GetProvince()->GetName() : "", by);
    sent += best->GetTotalSize();
    // The plan is cancelled before its army goes elsewhere, so it does not keep waiting for a unit
    // it has lost.
    if (holder->IsPlan() && holder->IsTransport()) holder->Cancel();
    auto& army = static_cast<CVXLandUnit&>(*best);
    // An army that is redeployed is not assigned to the requester here, yet it counts as sent all
    // the same.
    if (ShouldRedeploy(army, province)) {
      m_Country.RedeployUnit(&army, province);
    } else {
      requester->AssignArmy(army);
      requester->MoveUnit(army, *target, 0);
    }
  }
  return sent;
}

// Searches only the land area of the given province and returns null if it holds no air base.
CProvince* CAIKing::FindClosestAirBase(int province) {
  CVXLandArea* area = LandAreaOf(CProvince::GetProvince(province));
  if (area == nullptr) return nullptr;
  CProvince* best = nullptr;
  float bestDistance = 1000000.0f;
  for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    CProvince* candidate = it.Get();
    if (candidate == nullptr || candidate->GetAirBase() == nullptr) continue;
    // A base in the province itself scores -1 and so beats the others unless the front surcharge
    // applies. That surcharge makes a base at distance 10 in a front province count as 25, so one
    // at 20 behind the line wins.
    float d = candidate->GetNumber() == province
                  ? -1.0f
                  : CVXCountry::GetDistance(province, candidate->GetNumber());
    if (candidate->IsFrontProvince(false)) d += 15.0f;
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

// Returns 0 when the minister has taken the army, 1 when it is already there, 2 when the minister
// cannot accept it, and 3 when there is no active minister or the army cannot move.
int CAIKing::Transport(CVXLandUnit& army, int destination, bool flag) {
  if (m_pTransportMinister == nullptr || !m_pTransportMinister->IsActive()) return 3;
  if (army.GetLocation() == destination) return 1;
  if (!army.CanMove()) return 3;
  if (!m_pTransportMinister->CanAccept(army, destination)) return 2;
  // Target and invasion flag are written before the hand-over, so the minister finds them set when
  // it receives the army.
  army.attackTarget = destination;
  army.invasion = flag;
  m_pTransportMinister->AssignArmy(army);
  return 0;
}
