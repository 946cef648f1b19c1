// Armies brought back where they belong: units lent to other countries taken back, armies on
// foreign soil brought home, turned over to an allied leader or given to a front, exiled units
// sent home or disbanded in peace, and the units the head holds but cannot use spread out.
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AlliedArea.h"
#include "ai/Front.h"
#include "ai/ListSnapshot.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

// Location 0 counts as busy too, so the unit is left alone until it stands in a province.
bool Busy(const CVXUnit& unit) {
  return unit.GetLocation() == 0 || unit.InCombat() || unit.bombardment != nullptr ||
         unit.isRetreating;
}

// Not symmetric: a is the master, b the subject. Callers that mean either direction have to ask
// twice.
bool IsMasterOf(const CVXCountry& a, const CVXCountry& b) {
  return b.m_pDiplomacy != nullptr && b.m_pDiplomacy->m_Master == a.GetCountryID();
}

}  // namespace

// A unit comes back on one of three grounds: its holder has no claim to it any more, too many
// divisions are lent out, or the area it stands in is led by a country other than the holder.
void CAIKing::TakeBackArmies() {
  const int limit = GetExpeditionaryLimit();
  for (CVXUnit* unit : Snapshot(m_Expeditionaries)) {
    if (Busy(*unit)) continue;
    CVXCountry* holder = unit->GetCountry();
    if (holder == nullptr || holder == &m_Country) continue;
    // The loan loses its reason when neither country is the other's master and the holder is at
    // peace or not allied with this country.
    const bool plain = !IsMasterOf(m_Country, *holder) && !IsMasterOf(*holder, m_Country) &&
                       (!holder->AmIAtWar() || !holder->IsAllied(GetCountryID()));
    bool back = plain;
    if (!plain) {
      // The unit is recalled if the loans would still exceed the limit without it. With a limit of
      // 10 and 14 lent, a unit of 3 leaves 11 and returns; a following unit of 2 would leave 9 and
      // stays on this ground.
      if (m_ExpeditionaryDivisions - unit->GetTotalSize() > limit) {
        back = true;
      } else {
        CProvince* here = unit->GetProvince();
        CVXOwnerArea* area = here != nullptr ? here->GetOwnerArea() : nullptr;
        CAlliedArea* allied = area != nullptr ? GetAlliedAreaForArea(area->GetLandArea()) : nullptr;
        if (allied != nullptr) {
          const int leader = allied->CalcAreaLeader();
          back = CVXCountry::Get(leader) != nullptr && leader != holder->GetCountryID();
        }
      }
    }
    if (!back) continue;
    LogAI("%s takes back '%s' from %s", m_Country.GetName(), unit->GetName(), holder->GetName());
    // Movement and mission are cleared before control changes, so the unit does not return still
    // carrying out the holder's orders.
    if (unit->IsMoving()) CancelMovement(*unit);
    CMission::ClearMission(*unit);
    m_Country.TakeControl(unit);
    // List and counter change together, and the units after this one are measured against the
    // lowered count.
    m_Expeditionaries.Remove(unit);
    m_ExpeditionaryDivisions -= unit->GetTotalSize();
  }
}

// Looks at own land units standing in provinces somebody else controls. First each is sorted into
// handed over, given to a front or sent home; then the last group gets a destination. An army
// meant for a front that cannot be placed there ends up in the home group.
void CAIKing::RetrieveArmies() {
  const CVXPreferences& prefs = *m_Country.m_pPreferences;
  for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) {
    if (!unit->isLandUnit()) continue;
    auto& army = static_cast<CVXLandUnit&>(*unit);
    CProvince* here = army.GetProvince();
    CVXCountry* controller = here != nullptr ? here->GetController() : nullptr;
    if (controller == nullptr || controller == &m_Country) continue;
    CAIAgent* holder = army.agent;
    // Only armies held by the garrison agent or by a head itself are free for this; those of
    // fronts and plans may be abroad for good reason.
    if (holder == nullptr || !(holder->IsGarrison() || holder->IsKing())) continue;
    if (army.IsLockedForMovement() || army.IsMoving() || army.isRetreating || army.InCombat() ||
        army.GetLocation() == 0)
      continue;
    const int them = controller->GetCountryID();
    const bool allied = m_Country.IsAllied(them);
    const bool neutral = !m_Country.AmIAtWarWith(them) && !allied;
    bool home = false, front = false;
    CAlliedArea* area = nullptr;
    if (!allied) {
      // Neither allied nor neutral means enemy soil, where the army is left alone.
      if (!neutral) continue;
      home = true;
    } else {
      CVXOwnerArea* owner = here->GetOwnerArea();
      area = owner != nullptr ? GetAlliedAreaForArea(owner->GetLandArea()) : nullptr;
      // Garrison units are never turned over to an allied leader: they go to a front if the area
      // is known and home if it is not.
      if (army.IsGarrison()) {
        front = area != nullptr;
        home = area == nullptr;
      } else if (area == nullptr) {
        home = true;
      } else if (area->CalcAreaLeader() != GetCountryID() && area->IsWarZone()) {
        CVXCountry* leader = CVXCountry::Get(area->CalcAreaLeader());
        if (leader == nullptr) continue;
        // The army goes home instead if the preferences rule out this leader or the loan would
        // pass the limit: with 10 allowed and 8 lent, an army of 3 is too large.
        if (prefs.m_NoExpForcesTo.Contains(leader->GetCountryID()) ||
            GetExpeditionaryLimit() < m_ExpeditionaryDivisions + army.GetTotalSize()) {
          home = true;
        } else {
          LogAI("%s turns '%s' over to %s", m_Country.GetName(), army.GetName(), leader->GetName());
          m_Country.GiveControl(&army, leader);
          m_ExpeditionaryDivisions += army.GetTotalSize();
          continue;
        }
      } else {
        front = true;
      }
    }
    if (front) {
      // Only fronts of this head are searched, so an area led by another country means home. So
      // does an area this country leads if none of its fronts covers the army's province.
      if (area->CalcAreaLeader() != GetCountryID()) {
        home = true;
      } else {
        CFront* covering = nullptr;
        for (auto it = m_Fronts.Head(); !it.IsNone() && covering == nullptr; it = it.Next())
          if (it.Get() != nullptr && it.Get()->GetFrontProvince(army.GetLocation()) != nullptr)
            covering = it.Get();
        if (covering != nullptr)
          covering->AssignArmy(army);
        else
          home = true;
      }
    }
    if (!home) continue;
    // Home: the nearest province of the country's own areas, better one next to where it stands.
    CVXOwnerArea* current = here->GetOwnerArea();
    CProvince* target = nullptr;
    CProvince* coastal = nullptr;
    float best = 1000000.0f, bestCoastal = 1000000.0f;
    for (auto a = m_Country.GetLandAreas().Head(); !a.IsNone(); a = a.Next()) {
      CVXLandArea* land = a.Get();
      if (land == nullptr || land->GetProvinces().IsEmpty()) continue;
      const bool beside = current != nullptr && !current->GetNeighbors().Find(*land).IsNone();
      for (auto p = land->GetProvinces().Head(); !p.IsNone(); p = p.Next()) {
        CProvince* q = p.Get();
        if (q == nullptr) continue;
        float d = CVXCountry::GetDistance(q->GetNumber(), army.GetLocation());
        // Taking off 1000 puts areas next to the army's own ahead of the rest: a province at
        // distance 50 there counts as -950 and beats one at 5 elsewhere.
        if (beside) d -= 1000.0f;
        if (d < best) {
          best = d;
          target = q;
        }
        // The nearest coastal province is tracked separately, as it serves as the landing place if
        // the way by land fails. It may differ from the target.
        if (q->IsCoastal() && d < bestCoastal) {
          bestCoastal = d;
          coastal = q;
        }
      }
    }
    if (target == nullptr) continue;
    if (ShouldRedeploy(army, target->GetNumber())) {
      m_Country.RedeployUnit(&army, target->GetNumber());
      continue;
    }
    // A result other than 0 means the move was not ordered, so the army is offered to the
    // transport minister instead. If that is refused too, it stays until a later call.
    if (MoveUnit(army, *target, 0) != 0 && coastal != nullptr)
      Transport(army, coastal->GetNumber(), false);
  }
}

// Runs only in peace. Exiled units that stand still are sent to the capital if a land path exists;
// otherwise they are demobilized. At most one unit is demobilized per call, since both places
// return at once.
void CAIKing::DisbandExiled() {
  if (m_Country.AmIAtWar()) return;
  bool port = false;
  // The search ends at the first owned province with a naval base. Without one, idle naval units
  // are demobilized further down.
  for (auto it = m_Country.GetOwnedProvinces().Head(); !it.IsNone() && !port; it = it.Next())
    if (CProvince* p = CProvince::GetProvince(it.Get())) port = p->GetNavalBase() != nullptr;
  for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) {
    if (unit->isExiled && !unit->IsMoving()) {
      CProvince* here = unit->GetProvince();
      CProvince* capital = m_Country.GetCapitalProvince();
      CVXLandPath path;
      if (here != nullptr && capital != nullptr && path.Find(unit, *here, *capital)) {
        auto* event = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
        event->GetBlock()->unit = unit->GetID();
        event->GetBlock()->province = static_cast<uint16_t>(capital->GetNumber());
        // The move goes out as an event carrying the unit's id, the capital and the current date,
        // and is processed locally at once.
        event->GetBlock()->flag = 1;
        PutDate(event->GetBlock()->date, CVXGame::GetCurrentDate());
        ProcessLocalEvent(event);
      } else {
        m_Country.DemobilizeUnit(unit);
        return;
      }
    }
    if (!port && unit->isNavalUnit() && !unit->IsMoving()) {
      m_Country.DemobilizeUnit(unit);
      return;
    }
  }
}

// Units held by the head itself are passed on one by one. The loop uses a snapshot because handing
// a unit over can change m_Armies.
void CAIKing::HandleArmyOverflow() {
  for (CVXUnit* unit : Snapshot(m_Armies))
    if (unit->isLandUnit()) GiveToClosestGeneral(static_cast<CVXLandUnit&>(*unit));
}

void CAIKing::HandleFleetOverflow() {
  // Without an admiral the fleets stay with the head. Units that cannot move or are being deleted
  // are kept back as well.
  if (m_pAdmiral == nullptr) return;
  for (CVXUnit* unit : Snapshot(m_Fleets))
    if (unit->isNavalUnit() && unit->CanMove() && !unit->isBeingDeleted)
      m_pAdmiral->AssignFleet(static_cast<CVXNavalUnit&>(*unit));
}
