// The transport minister's main loop: its records of invasion forces and waiting capacity, the
// fleets sent where capacity lacks, armies embarked and landed, worn fleets sent home, and the
// launch of an invasion once its force and transports stand ready.
#include <algorithm>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AirMarshal.h"
#include "ai/Preferences.h"
#include "ai/TransportMinister.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitServer.h"
#include "politics/Building.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/event.h"

namespace {

bool IsSea(const CProvince& p) {
  return p.GetTerrain() == TERRAIN_OCEAN || p.GetTerrain() == TERRAIN_RIVER;
}

// An order to the unit server, processed here at once: the province as the unit's only
// destination (replace) or appended to its path.
void OrderMove(CVXUnit& unit, int province, bool replace) {
  auto* request = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  request->GetBlock()->unit = unit.GetID();
  request->GetBlock()->province = static_cast<uint16_t>(province);
  request->GetBlock()->flag = replace ? 1 : 0;
  ProcessLocalEvent(request);
}

// False for an origin of 0 or less, so a 0 from GetLoadZone can be passed as the origin and simply
// means no access. Access is asked in one direction; callers that accept either direction ask
// twice with the arguments swapped.
bool HaveAccess(CVXCountry& c, int from, int to) {
  const CProvince* p = CProvince::GetProvince(to);
  return p != nullptr && from > 0 && p->HasNavalAccessFrom(&c, from);
}

// Whether the scenario runs in combat mode: its transport minister ticks every two hours.
bool CombatScenario() {
  return gGlobal.m_pScenarioInformation != nullptr && gGlobal.m_pScenarioInformation->m_Combat;
}

}  // namespace

// The next tick is booked after the loop, not inside it, so an early return from MainLoop does not
// stop the minister from ticking again.
void CAITransportMinister::NotifyTick(int) {
  if (isSuperDebug) superdebug(" tick for 'transport' in %s.\n", m_Country.GetName());
  MainLoop();
  TickOnHour(CombatScenario() ? 2 : 4, 0);
}

// Adds to the province's record, or makes one, so a province has a single stop however many fleets
// and armies report there. A fleet of 5 and an army of 3 at one zone give capacity 5, needed 3.
// ClearRecords frees the records.
void CAITransportMinister::AddToStop(int province, int capacity, int needed) {
  bool found = false;
  for (auto it = m_Stops.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->province == province) {
      it.Get()->capacity += capacity;
      it.Get()->needed += needed;
      found = true;
    }
  if (!found) m_Stops.AddTail(new CTransportStop{province, capacity, needed});
}

// Demand is booked at the sea zone beside the province, not at the province itself, because idle
// transports are counted at sea zones too. An army with no sea beside it cannot be fetched and
// goes to the king.
void CAITransportMinister::WaitAtStopOf(CVXLandUnit& army, int province) {
  const int zone = GetLoadZone(province);
  if (zone == 0) {
    m_pKing->AssignArmy(army);
    return;
  }
  AddToStop(zone, 0, army.GetSize());
}

// Stops and staging records are rebuilt from the units on each full pass, so the steps depend on
// their order: step 7 fills the staging records that step 8 judges, steps 10 and 11 enter capacity
// and demand, step 12 evens them out, and step 13 embarks against the result.
void CAITransportMinister::MainLoop() {
  CVXAI& c = m_Country;
  // 1.-3.
  if (m_Fleets.IsEmpty()) return;
  // m_AirSupport is emptied here and nowhere later in the pass, since both LaunchInvasionFrom in
  // step 8 and the army step 11 add to it.
  ClearRecords();
  m_AirSupport.RemoveAll();
  // Tested after the clearing, so a minister that does no work this pass keeps no outdated records
  // either.
  if (!m_Active || c.IsControlled()) return;
  // Returns a copy, because loop bodies split, merge and give back units and so change m_Fleets
  // while it is being walked. A fleet added during a loop is seen at the next call, not by the
  // loop already running.
  auto fleets = [&] {
    std::vector<CVXNavalUnit*> list;
    for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next())
      if (auto* fleet = dynamic_cast<CVXNavalUnit*>(it.Get())) list.push_back(fleet);
    return list;
  };
  auto armies = [&] {
    std::vector<CVXLandUnit*> list;
    for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next())
      if (auto* army = dynamic_cast<CVXLandUnit*>(it.Get())) list.push_back(army);
    return list;
  };
  auto carried = [](CVXNavalUnit& fleet) {
    std::vector<CVXLandUnit*> list;
    for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next())
      if (auto* army = dynamic_cast<CVXLandUnit*>(it.Get())) list.push_back(army);
    return list;
  };

  // 4. Fleet upkeep.
  for (CVXNavalUnit* fleet : fleets()) {
    const CProvince* destination = CProvince::GetProvince(fleet->GetFinalDestination());
    // A rebase mission is kept only while the fleet is under way to a land province. Once it has
    // stopped, or its destination is at sea or unknown, the mission is cleared so that the later
    // steps can use the fleet.
    if (fleet->GetMission().type == MISSION_REBASE &&
        !(fleet->IsMoving() && destination != nullptr && !IsSea(*destination)))
      CMission::ClearMission(*fleet);
    TryMergeInProv(*fleet);
  }
  // 5. Fleet routes that cannot be sailed.
  for (CVXNavalUnit* fleet : fleets()) {
    const CProvince* at = fleet->GetProvince();
    if (at == nullptr) continue;
    // Landings start from the sea zone, so loaded ships lying idle in port are put to sea first.
    if (!IsSea(*at) && fleet->HasTroopsOn() && !fleet->IsMoving())
      MoveFleet(*fleet, GetLoadZone(fleet->GetLocation()));
    int destination = 0;
    bool check = true;
    // The place to check is the end of the route for a moving fleet, the loading zone of the first
    // carried army that has one for an idle loaded fleet, and the present location for an idle
    // empty fleet. Troops without such a zone leave nothing to check.
    if (fleet->IsMoving()) {
      destination = fleet->GetFinalDestination();
    } else if (fleet->HasTroopsOn()) {
      check = false;
      for (CVXLandUnit* army : carried(*fleet))
        if (int zone = GetLoadZone(GetTargetProv(*army)); zone != 0) {
          destination = zone;
          check = true;
          break;
        }
    } else {
      destination = fleet->GetLocation();
    }
    const int reference = ReferenceSea(*fleet);
    if (!check || reference == 0 || reference == destination) continue;
    const CProvince* to = CProvince::GetProvince(destination);
    // Access is asked between sea zones, so a port is replaced by the zone beside it. An idle
    // empty fleet in port thereby ends up compared with its own zone.
    if (to != nullptr && !IsSea(*to)) destination = GetLoadZone(destination);
    // One open direction is enough. When both are closed the fleet stops, and its troops return to
    // the king, who can find them another use.
    if (!HaveAccess(c, reference, destination) && !HaveAccess(c, destination, reference)) {
      fleet->CancelAllMovement();
      for (CVXLandUnit* army : carried(*fleet)) GiveBack(*army);
    }
  }
  // 6. Escorts whose mission ended go back to the king.
  std::vector<CVXNavalUnit*> ended;
  // Gathered first and removed afterwards, so that m_Escorts does not change while it is walked.
  for (auto it = m_Escorts.Head(); !it.IsNone(); it = it.Next())
    if (auto* escort = dynamic_cast<CVXNavalUnit*>(it.Get());
        escort && escort->GetMission().IsEnded())
      ended.push_back(escort);
  for (CVXNavalUnit* escort : ended) {
    m_Escorts.Remove(escort);
    m_pKing->AssignFleet(*escort);
  }
  // 7. Armies and staging records.
  for (CVXLandUnit* army : armies()) {
    // An army without a target has nothing to be shipped to.
    if (army->attackTarget <= 0) {
      GiveBack(*army);
      continue;
    }
    if (army->stagingProvince <= 0) continue;
    // One record per staging province, shared by the armies that name it. Its target is that of
    // the first army met.
    CStagingProv* record = nullptr;
    for (auto it = m_Staging.Head(); !it.IsNone() && record == nullptr; it = it.Next())
      if (it.Get()->province == army->stagingProvince) record = it.Get();
    if (record == nullptr) {
      record = new CStagingProv{army->stagingProvince, 0, 0, 0, 0, army->attackTarget};
      m_Staging.AddTail(record);
    }
    // Sizes are summed, not armies. With three armies of 3, two of them arrived, the record reads
    // assigned 9 and present 6, and step 8 goes on waiting.
    record->assigned += army->GetSize();
    if (army->GetLocation() == army->stagingProvince) record->present += army->GetSize();
  }
  // 8. Staging records.
  std::vector<CStagingProv*> removed;
  for (auto it = m_Staging.Head(); !it.IsNone(); it = it.Next()) {
    CStagingProv* record = it.Get();
    CProvince* target = CProvince::GetProvince(record->target);
    const int need = target != nullptr ? m_pKing->CalcInvasionAreaDivNeed(*target) : 0;
    const CVXCountry* holder = target != nullptr ? target->GetController() : nullptr;
    const int from = GetLoadZone(record->province), to = GetLoadZone(record->target);
    // Giving an army back also zeroes its staging province, so it cannot bring the record back on
    // the next pass. The record itself is only noted here, because m_Staging is still being
    // walked.
    auto cancel = [&] {
      for (CVXLandUnit* army : armies())
        if (army->stagingProvince == record->province) GiveBack(*army);
      removed.push_back(record);
    };
    // The plan is dropped when the area needs more than twice the force: with 9 assigned, a need
    // of 18 still passes and 19 cancels. It is also dropped when the target is no longer in enemy
    // hands or no sea route is open in either direction.
    if (need > 2 * record->assigned || holder == nullptr || !c.IsEnemy(holder->GetCountryID()) ||
        !(HaveAccess(c, from, to) || HaveAccess(c, to, from))) {
      cancel();
      continue;
    }
    // No ships are called until the whole assigned force has arrived.
    if (!(record->present > 0 && record->present == record->assigned)) continue;
    int total = 0;
    for (CVXNavalUnit* fleet : fleets()) {
      total += fleet->GetTPC();
      // A worn fleet in port counts towards the total the minister owns, but not as capacity that
      // the force can board.
      if (IsRecoveryFleet(*fleet)) continue;
      if (fleet->GetLocation() == record->province && !fleet->IsMoving()) {
        record->capacityPresent += fleet->GetTPC();
        record->capacityComing += fleet->GetTPC();
      } else if (fleet->IsMoving() && fleet->GetFinalDestination() == record->province) {
        record->capacityComing += fleet->GetTPC();
      }
    }
    // The force cannot ask for more than the minister's whole capacity. With 9 present, a total of
    // 12 and 7 there or on the way, 2 are still wanted; with a total of 8 it would be 1.
    int still = std::min(total, record->present) - record->capacityComing;
    int discount = 0;
    // Each pass sends the nearest free fleet. The list is fetched anew, so the part split off in
    // one pass can be picked in a later one.
    for (size_t pass = 0; still > 0 && pass < fleets().size(); ++pass) {
      CVXNavalUnit* chosen = nullptr;
      float best = 10000000.0f;
      for (CVXNavalUnit* fleet : fleets()) {
        if (fleet->IsMoving() || IsFleetLoading(*fleet) || fleet->HasTroopsOn()) continue;
        const int reference = ReferenceSea(*fleet);
        if (!HaveAccess(c, reference, from) || InStagingProv(*fleet)) {
          discount += fleet->GetTPC();
          continue;
        }
        const CProvince* sea = CProvince::GetProvince(reference);
        // If the sea province is unknown the distance equals the best so far, and since the test
        // below is strict such a fleet is not chosen.
        const float distance = sea != nullptr ? sea->GetNavalDistance(record->province) : best;
        if (distance < best) {
          best = distance;
          chosen = fleet;
        }
      }
      if (chosen == nullptr) break;
      // Only what is wanted sails. A fleet of 8 with 3 still wanted leaves 5 behind as a new
      // fleet, which SplitFleet assigns to this minister.
      if (chosen->GetTPC() > still) SplitFleet(*chosen, chosen->GetTPC() - still);
      record->capacityComing += chosen->GetTPC();
      still -= chosen->GetTPC();
      MoveFleet(*chosen, record->province);
    }
    still -= discount;
    if (still <= 0 && record->capacityPresent > 0) {
      // Whole-number division: for a force of 10 the threshold is 3, so 2 in port cancels the plan
      // and 3 launches it. Troops left without a ship are retargeted by LaunchInvasionFrom.
      if (record->capacityPresent < record->present / 3)
        cancel();
      else {
        LaunchInvasionFrom(record);
        removed.push_back(record);
      }
    }
  }
  // 9.
  for (CStagingProv* record : removed) {
    // Deleted only if the list still held it, which ties the freeing of a record to its leaving
    // m_Staging.
    if (m_Staging.Remove(record)) delete record;
  }
  // 10. Fleets and stops.
  for (CVXNavalUnit* fleet : fleets()) {
    if (fleet->InCombat()) continue;
    if (fleet->IsMoving()) {
      // Counted where the fleet will arrive, so that step 12 does not send a second fleet for the
      // same demand.
      AddToStop(fleet->GetFinalDestination(), fleet->GetTPC(), 0);
      continue;
    }
    if (fleet->GetTPC() < 1) {
      // A fleet without transport capacity sails to one that has some, where TryMergeInProv can
      // join them on a later pass. FindTransportFleet gives 0 when there is none, and the fleet
      // then stays put.
      if (const int province = FindTransportFleet()) OrderMove(*fleet, province, true);
      continue;
    }
    const CProvince* at = fleet->GetProvince();
    if (at == nullptr) continue;
    if (IsSea(*at)) {
      if (ShouldReturnToBase(*fleet)) {
        CMission::AssignMission(*fleet, MISSION_REBASE, GetBaseClosestTo(*fleet), 1.0f, true, true,
                                CVXGame::GetCurrentDate(), CDate{}, true);
        continue;
      }
      AddToStop(fleet->GetLocation(), fleet->GetTPC(), 0);
    } else {
      const int zone = GetLoadZone(fleet->GetLocation());
      // Fleets under repair, held for a complete staging force, already loaded or without a sea
      // zone stay in port and offer no capacity.
      if (ShouldReturnToBase(*fleet) || InStagingProv(*fleet) || fleet->HasTroopsOn() || zone == 0)
        continue;
      // Other fleets in port put to sea, and their capacity is entered at the zone at once so that
      // armies in step 13 can already count on it.
      MoveFleet(*fleet, zone);
      AddToStop(zone, fleet->GetTPC(), 0);
    }
  }
  // 11. Armies.
  for (CVXLandUnit* army : armies()) {
    const int target = GetTargetProv(*army);
    if (EnemiesPresent(target) && !m_AirSupport.Contains(target)) m_AirSupport.AddTail(target);
    const CProvince* destination = CProvince::GetProvince(army->attackTarget);
    const CVXCountry* holder = destination != nullptr ? destination->GetController() : nullptr;
    if (holder != nullptr && holder != &c && c.IsAllied(holder->GetCountryID()) &&
        destination->GetOwnerArea() != nullptr) {
      const int need = m_pKing->CalcAllyDivNeed(destination->GetOwnerArea()->GetLandArea());
      // Size is added to the ally's need, so a surplus at least as large as the army sends it
      // back. A need of -3 with an army of 3 gives 0 and returns it; a need of -2 gives 1 and it
      // carries on.
      if (need + army->GetSize() <= 0) {
        GiveBack(*army);
        continue;
      }
    }
    // Armies already aboard are handled entirely in this branch and add no demand to a stop.
    if (auto* fleet = dynamic_cast<CVXNavalUnit*>(army->GetCarrier())) {
      if (army->InCombat() || army->IsMoving()) continue;
      const int zone = GetLoadZone(target);
      if (zone == 0 || fleet->IsMoving()) continue;
      CProvince* to = CProvince::GetProvince(target);
      // The fleet lies in the zone beside the target, so the army can go ashore. Otherwise the
      // fleet sails there first, unless other troops are just leaving it.
      if (fleet->GetLocation() == zone && to != nullptr) {
        if (!fleet->CanUnload(*to)) {
          GiveBack(*army);
          continue;
        }
        const CVXCountry* controller = to->GetController();
        if (controller != nullptr && c.IsEnemy(controller->GetCountryID())) {
          int enemies = 0;
          for (auto u = to->GetUnitList().Head(); !u.IsNone(); u = u.Next())
            if (u.Get() != nullptr && u.Get()->isLandUnit() && u.Get()->GetCountry() != nullptr &&
                c.IsEnemy(u.Get()->GetCountry()->GetCountryID()))
              enemies += u.Get()->GetSize();
          // Each fortress level adds a tenth to the defenders: 4 enemies behind level 5 count as
          // 6.
          const float defence =
              static_cast<float>(enemies) * (to->GetCoastalFortressLevel() / 10.0f + 1.0f);
          int attackers = army->GetSize();
          // An invading army adds the size of the other embarked armies with the same target,
          // whether or not their ships have arrived yet.
          if (army->invasion)
            for (CVXLandUnit* other : armies())
              if (other != army && other->GetCarrier() != nullptr &&
                  other->attackTarget == army->attackTarget)
                attackers += other->GetSize();
          // A tie favours the defence: against 6, a force of 6 is given back and a force of 7
          // attacks.
          if (defence >= static_cast<float>(attackers))
            GiveBack(*army);
          else
            CMission::AssignMission(*army, MISSION_ATTACK, target, 1.0f, true, true,
                                    CVXGame::GetCurrentDate(), CDate{}, true);
        } else {
          OrderMove(*army, target, true);
        }
      } else if (!IsFleetUnloading(*fleet)) {
        MoveFleet(*fleet, zone);
      }
      continue;
    }
    // An army waiting at its staging province enters no demand, because step 8 gathers the ships
    // for it.
    if (army->isRetreating ||
        (army->stagingProvince > 0 && army->GetLocation() == army->stagingProvince))
      continue;
    const CProvince* at = army->GetProvince();
    const CProvince* to = CProvince::GetProvince(target);
    const int targetZone = GetLoadZone(target);
    // Within one owner area the army goes by land and needs no ship.
    if (!army->IsMoving() && at != nullptr && to != nullptr &&
        at->GetOwnerArea() == to->GetOwnerArea()) {
      MoveUnitTo(*army, target);
    }
    if (army->IsMoving()) {
      const int final = army->GetFinalDestination();
      // The demand is entered where the march ends, so ships can gather before the army arrives.
      // The zone is tested first because WaitAtStopOf would hand a marching army with an inland
      // destination to the king.
      if (GetLoadZone(final) != 0) WaitAtStopOf(*army, final);
      continue;
    }
    const int ownZone = GetLoadZone(army->GetLocation());
    if (targetZone == 0 || HaveAccess(c, ownZone, targetZone)) {
      WaitAtStopOf(*army, army->GetLocation());
      continue;
    }
    // From here on the army would have to march to another port; a garrison, or an army with no
    // province, goes back instead.
    if (army->IsGarrison() || at == nullptr) {
      GiveBack(*army);
      continue;
    }
    // A port to walk to, in its own area or a neighbouring one it may enter.
    std::vector<CVXOwnerArea*> candidates;
    if (at->GetOwnerArea() != nullptr) {
      candidates.push_back(at->GetOwnerArea());
      for (auto n = at->GetOwnerArea()->GetNeighbors().Head(); !n.IsNone(); n = n.Next()) {
        CVXOwnerArea* next = n.Get() != nullptr ? n.Get()->area : nullptr;
        if (next == nullptr || next->GetKind() != CVXOwnerArea::LAND ||
            next->GetProvinces().IsEmpty())
          continue;
        // Entry is judged by the first province of the area and taken to hold for the rest of it.
        if (army->HaveAccess(*next->GetProvinces().Head().Get())) candidates.push_back(next);
      }
    }
    const CProvince* winner = nullptr;
    float best = 100000.0f;
    for (CVXOwnerArea* area : candidates)
      for (auto p = area->GetProvinces().Head(); !p.IsNone(); p = p.Next()) {
        const CProvince* province = p.Get();
        const int zone = GetLoadZone(province->GetNumber());
        if (zone == 0 || !HaveAccess(c, zone, targetZone)) continue;
        float score = CVXCountry::GetDistance(at->GetNumber(), province->GetNumber());
        // A listed staging province counts as 5 nearer than it is: one at distance 12 scores 7 and
        // beats an ordinary port at 8. On equal scores the first one found stays, and the army's
        // own area is searched first.
        if (c.m_pPreferences->m_Invasion.IsStagingProvince(province->GetNumber())) score -= 5.0f;
        if (score < best) {
          best = score;
          winner = province;
        }
      }
    if (winner == nullptr) {
      WaitAtStopOf(*army, army->GetLocation());
      continue;
    }
    // Any result but 0 means the march could not be ordered, so no demand is entered at the port.
    if (MoveUnitTo(*army, winner->GetNumber()) != 0) {
      GiveBack(*army);
      continue;
    }
    WaitAtStopOf(*army, winner->GetNumber());
  }
  // 12. Capacity to the stops that lack it.
  for (auto it = m_Stops.Head(); !it.IsNone(); it = it.Next()) {
    CTransportStop* stop = it.Get();
    if (stop->capacity >= stop->needed) continue;
    const int deficit = stop->needed - stop->capacity;
    CVXNavalUnit* chosen = nullptr;
    CTransportStop* leaving = nullptr;
    int take = 0;
    float best = 10000000.0f;
    for (CVXNavalUnit* fleet : fleets()) {
      if (fleet->IsMoving() || IsFleetLoading(*fleet) || fleet->HasTroopsOn() ||
          fleet->GetLocation() == stop->province || ShouldReturnToBase(*fleet))
        continue;
      CTransportStop* at = GetTransportStop(fleet->GetLocation());
      if (at == nullptr) continue;
      // A fleet may leave only if its stop has more than its own armies need.
      const int spare = at->capacity - at->needed;
      if (spare <= 0 || !HaveAccess(c, ReferenceSea(*fleet), stop->province)) continue;
      const CProvince* here = fleet->GetProvince();
      float score = here != nullptr ? here->GetNavalDistance(stop->province) : best;
      // A stop able to cover the whole deficit has its distance halved: 100 away counts as 50 and
      // is preferred to one 60 away that covers only part.
      if (spare >= deficit) score /= 2.0f;
      if (score < best) {
        best = score;
        chosen = fleet;
        leaving = at;
        // With capacity 10, needed 4 and a deficit of 3, the spare is 6 and 3 are taken; with a
        // deficit of 8 all 6 are taken.
        take = spare >= deficit ? deficit : spare;
      }
    }
    // At most one fleet is sent to a stop in a pass. A deficit it does not fill is met again on
    // the next one.
    if (chosen == nullptr) continue;
    if (chosen->GetTPC() > take) SplitFleet(*chosen, chosen->GetTPC() - take);
    // Both records are corrected at once, so stops later in the list do not draw on the same spare
    // capacity.
    stop->capacity += chosen->GetTPC();
    leaving->capacity -= chosen->GetTPC();
    MoveFleet(*chosen, stop->province);
  }
  // 13. Embarking.
  for (CVXLandUnit* army : armies()) {
    if (army->IsMoving() || army->GetCarrier() != nullptr || army->InCombat() ||
        army->bombardment != nullptr || army->isRetreating)
      continue;
    if (army->GetLocation() == army->attackTarget) {
      m_pKing->AssignArmy(*army);
      continue;
    }
    if (army->stagingProvince > 0) {
      // Armies at their staging province wait to be loaded by LaunchInvasionFrom and must not
      // embark one by one.
      if (army->GetLocation() == army->stagingProvince) continue;
      if (army->GetAverageOrganisation() < 15.0f) {
        GiveBack(*army);
        continue;
      }
    }
    const int zone = GetLoadZone(army->GetLocation());
    if (zone == 0) {
      m_pKing->AssignArmy(*army);
      continue;
    }
    const int capacity = GetCapacityAtStop(zone);
    if (capacity >= 1 && army->GetSize() > capacity) {
      const DynamicID id = CreateNewArmy(army->GetLocation(), army->GetOriginalOwner());
      if (auto* split = dynamic_cast<CVXLandUnit*>(c.GetUnit(id))) {
        split->attackTarget = army->attackTarget;
        split->invasion = army->invasion;
        split->stagingProvince = army->stagingProvince;
        // The divisions are listed before they are moved, because AddDivision changes the army
        // being walked. They are taken from the tail until the army fits: of 5 divisions with
        // capacity 3, the last two go to the new army, which takes over the target fields.
        std::vector<CDivision*> moving;
        int keep = army->GetSize();
        for (auto d = army->Tail(); !d.IsNone() && keep > capacity; d = d.Previous(), --keep)
          moving.push_back(d.Get());
        for (CDivision* division : moving) c.AddDivision(split, division);
      }
    }
    if (army->GetSize() > capacity) continue;
    CProvince* zoneProvince = CProvince::GetProvince(zone);
    if (zoneProvince == nullptr) continue;
    for (auto u = zoneProvince->GetUnitList().Head(); !u.IsNone(); u = u.Next()) {
      auto* fleet = dynamic_cast<CVXNavalUnit*>(u.Get());
      if (fleet == nullptr || fleet->IsMoving() || !fleet->CanLoad(army)) continue;
      bool other = false;
      // A fleet serves one destination at a time. The army does not board a fleet carrying troops
      // for another target, nor any fleet in the zone while a peer bound elsewhere is marching
      // into it.
      for (CVXLandUnit* peer : armies())
        if (peer != army &&
            ((peer->IsMoving() && peer->GetFinalDestination() == zone) ||
             peer->GetCarrier() == fleet) &&
            GetTargetProv(*peer) != GetTargetProv(*army))
          other = true;
      if (other) continue;
      // Moving into the sea zone is how an army embarks; NotifyArmyMoved then sends the fleet on
      // its way.
      MoveUnitTo(*army, zone);
      break;
    }
  }
  // 14. The report, which the log hook drops; fleets of this minister missing from the list
  // join it.
  LogAI("%s: Transport AI Debug Report", c.GetName());
  // The agent first: few of the country's units are this minister's, and the cast is dear.
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next())
    if (CVXUnit* unit = it.Get(); unit != nullptr && unit->agent == this)
      if (auto* fleet = dynamic_cast<CVXNavalUnit*>(unit))
        if (!m_Fleets.Contains(fleet) && !m_Escorts.Contains(fleet)) m_Fleets.AddTail(fleet);
}

// Works only with the armies standing in the record's province and sets their targets itself. The
// caller removes the record afterwards, even if this returns early.
void CAITransportMinister::LaunchInvasionFrom(CStagingProv* record) {
  CVXAI& c = m_Country;
  if (record == nullptr) return;
  // 1. The force.
  std::vector<CVXLandUnit*> force;
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next())
    if (auto* army = dynamic_cast<CVXLandUnit*>(it.Get());
        army != nullptr && army->stagingProvince == record->province &&
        army->GetLocation() == record->province)
      force.push_back(army);
  if (force.empty()) return;
  const int target = force.back()->attackTarget;
  CProvince* targetProvince = CProvince::GetProvince(target);
  if (targetProvince == nullptr) return;
  // 2. Armies of three.
  for (CVXLandUnit* army : force) {
    if (army->GetSize() <= 3) continue;
    for (auto u = army->GetProvince()->GetUnitList().Head(); !u.IsNone(); u = u.Next()) {
      auto* other = dynamic_cast<CVXLandUnit*>(u.Get());
      if (other == nullptr || other == army || other->agent != this ||
          other->GetOriginalOwner() != army->GetOriginalOwner())
        continue;
      while (other->GetSize() <= 2 && army->GetSize() > 3) c.AddDivision(other, army->Tail().Get());
    }
    while (army->GetSize() > 3) {
      const DynamicID id = CreateNewArmy(army->GetLocation(), army->GetOriginalOwner());
      auto* split = dynamic_cast<CVXLandUnit*>(c.GetUnit(id));
      if (split == nullptr) break;
      split->attackTarget = army->attackTarget;
      split->invasion = army->invasion;
      split->stagingProvince = army->stagingProvince;
      while (split->GetSize() <= 2 && army->GetSize() > 3) c.AddDivision(split, army->Tail().Get());
    }
  }
  // 3. Landing provinces.
  const int stagingZone = GetLoadZone(record->province);
  std::vector<CProvince*> landings;
  CVXOwnerArea* area = targetProvince->GetOwnerArea();
  // At most five landings, and no more than there are armies to send.
  const size_t most = std::min<size_t>(5, force.size());
  // Each round picks one more landing and scores the area afresh, because a province next to one
  // already chosen gains from it. The target scores 100, its neighbours 50, neighbours of chosen
  // landings 25, before units standing there are considered.
  while (area != nullptr && landings.size() < most) {
    CProvince* chosen = nullptr;
    float best = -100000.0f;
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = it.Get();
      if (p == nullptr || !p->IsCoastal() || !p->HasBeach() ||
          std::find(landings.begin(), landings.end(), p) != landings.end())
        continue;
      const int zone = GetLoadZone(p->GetNumber());
      if (zone == 0 || !(HaveAccess(c, zone, stagingZone) || HaveAccess(c, stagingZone, zone)))
        continue;
      float score = 0.0f;
      if (p == targetProvince)
        score = 100.0f;
      else if (p->IsAdjacent(target))
        score = 50.0f;
      else
        for (CProvince* chosenBefore : landings)
          if (p->IsAdjacent(chosenBefore->GetNumber())) score = 25.0f;
      int n = 0;
      for (auto u = p->GetUnitList().Head(); !u.IsNone(); u = u.Next())
        if (u.Get() != nullptr && u.Get()->isLandUnit()) n += u.Get()->GetSize();
      if (n > 0) {
        if (score > 0.0f && n >= 2)
          score = score / static_cast<float>(100 * n - 199);
        else
          score -= 100.0f * static_cast<float>(n);
      }
      if (score > best) {
        best = score;
        chosen = p;
      }
    }
    if (chosen == nullptr) break;
    landings.push_back(chosen);
  }
  // 4. Loading.
  int paratroopTarget = 0;
  int lastLanding = 0;
  int voyage = -1;
  // Carried over from one landing to the next, so each army is considered once, in the order of
  // the force.
  size_t next = 0;
  for (CProvince* landing : landings) {
    if (paratroopTarget == 0)
      for (int i = 0; i < landing->GetNeighborCount() && paratroopTarget == 0; ++i) {
        // The drop goes to the first inland neighbour that can be reached by land and has the same
        // holder as the beach. It is kept once found, so later landings do not change it.
        const CProvince* n = landing->GetNeighbor(i);
        if (n == nullptr || landing->GetNeighborRecord(i).crossing == CROSSING_IMPASSABLE ||
            IsSea(*n) || n->GetController() == nullptr || n->IsCoastal() ||
            n->GetController() != landing->GetController())
          continue;
        paratroopTarget = n->GetNumber();
      }
    int sent = 0;
    // Armies are sent until at least 3 divisions go to this landing: one army of three is enough,
    // while two armies of 2 make 4.
    for (; next < force.size() && sent <= 2; ++next) {
      CVXLandUnit* army = force[next];
      if (army->GetCarrier() != nullptr) continue;
      CVXNavalUnit* carrier = nullptr;
      for (auto u = army->GetProvince()->GetUnitList().Head(); !u.IsNone() && carrier == nullptr;
           u = u.Next()) {
        auto* fleet = dynamic_cast<CVXNavalUnit*>(u.Get());
        if (fleet == nullptr || fleet->agent != this || fleet->IsMoving() || fleet->HasTroopsOn() ||
            IsRecoveryFleet(*fleet))
          continue;
        // Ships beyond the army's size are split off and stay in port for the armies after it. A
        // fleet of 7 for an army of 3 leaves 4.
        if (fleet->GetTPC() > army->GetSize())
          SplitFleet(*fleet, fleet->GetTPC() - army->GetSize());
        if (fleet->GetTPC() >= army->GetSize()) carrier = fleet;
      }
      if (carrier == nullptr) continue;
      c.LoadOnShip(carrier, army);
      // Set before the fleet sails: if MoveFleet fails, GiveBack clears these fields again. With
      // the staging province at 0, GetTargetProv names the landing, which is where step 11 steers
      // the fleet.
      army->invasion = true;
      army->attackTarget = landing->GetNumber();
      army->stagingProvince = 0;
      if (EnemiesPresent(landing->GetNumber()) && !m_AirSupport.Contains(landing->GetNumber()))
        m_AirSupport.AddTail(landing->GetNumber());
      const int zone = GetLoadZone(landing->GetNumber());
      // Estimated for the first carrier only; the drop is timed by that voyage.
      if (voyage < 0 && gGlobal.m_pUnitServer != nullptr)
        voyage =
            gGlobal.m_pUnitServer->GetEstimatedMovementTime(carrier, carrier->GetLocation(), zone);
      MoveFleet(*carrier, zone);
      sent += army->GetSize();
      lastLanding = landing->GetNumber();
    }
    if (next >= force.size()) break;
  }
  // 5. The drop, the escort and the rest of the force.
  if (lastLanding != 0) {
    CDate when = CVXGame::GetCurrentDate();
    // Two hours after the first carrier is due: a voyage of 30 hours gives 32. With no estimate,
    // voyage is still -1 and the drop is set for 2 hours from now.
    when.AddHours(std::max(0, voyage) + 2);
    if (auto* marshal = dynamic_cast<CAIAirMarshal*>(m_pKing->GetAirMarshal()))
      marshal->SetParadropWish(paratroopTarget != 0 ? paratroopTarget : lastLanding, when);
    if (CVXNavalUnit* escort = m_pKing->RequestAttackFleet(GetLoadZone(lastLanding))) {
      AcceptUnit(*escort);
      // The escort is kept in m_Escorts alone, so that the steps for transports do not give it
      // orders. Step 6 returns it to the king when its mission ends.
      m_Fleets.Remove(escort);
      if (!m_Escorts.Contains(escort)) m_Escorts.AddTail(escort);
      CMission::ClearMission(*escort);
      CDate until = CVXGame::GetCurrentDate();
      until.AddDays(6);
      CMission::AssignMission(*escort, static_cast<VLTMissionType>(24), lastLanding, 1.0f, true,
                              true, CVXGame::GetCurrentDate(), until, true);
    }
    // Armies that found no ship become ordinary passengers for the last landing. With no staging
    // province left, steps 11 and 13 fetch them like any other army.
    for (CVXLandUnit* army : force)
      if (army->GetCarrier() == nullptr) {
        army->invasion = true;
        army->attackTarget = lastLanding;
        army->stagingProvince = 0;
      }
  }
}
