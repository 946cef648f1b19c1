// The sea transport plan: its route, the fleets it asks for, the army's march to the coast, the
// boarding, the voyage to the unload point and the landing.
#include "ai/TransportPlan.h"

#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AIRequest.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

// Ships one army along a path that Evaluate must fill before Start walks it. Two fields steer the
// rest: m_bLoading tells whether the army has still to board, and m_pStop is the sea province of
// boarding in that phase and the landing province afterwards. Arrival notices and a repeating tick
// drive TryLoad, StartUnload and TryUnload, which recheck positions and so can be called again
// after a failed try. Finish and Cancel end the plan and pass its units on.
bool IsOcean(const CProvince& p) { return p.GetTerrain() == TERRAIN_OCEAN; }
bool IsSea(const CProvince& p) {
  return p.GetTerrain() == TERRAIN_OCEAN || p.GetTerrain() == TERRAIN_RIVER;
}

// A route is sent one province at a time: the first order replaces whatever the unit was doing,
// the later ones must pass false or they would wipe the legs before them.
void OrderMove(CVXUnit& unit, int province, bool replace) {
  auto* request = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  request->GetBlock()->unit = unit.GetID();
  request->GetBlock()->province = static_cast<uint16_t>(province);
  request->GetBlock()->flag = replace ? 1 : 0;
  ProcessLocalEvent(request);
}

int TotalTPC(const CList<CVXUnit*>& units) {
  int capacity = 0;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next())
    if (const auto* fleet = dynamic_cast<const CVXNavalUnit*>(it.Get()))
      capacity += fleet->GetTPC();
  return capacity;
}

// 1 year, 1 month, 1 day and 1 hour of the game calendar.
constexpr int kPatienceHours = 8640 + 720 + 24 + 1;

}  // namespace

CAITransportPlan::CAITransportPlan(CAIKing& king)
    : CAIMilitaryPlan(king), m_pPath(new CVXTransportPath) {}

CAITransportPlan::~CAITransportPlan() { delete m_pPath; }

int CAITransportPlan::GetMoves() const { return m_pPath != nullptr ? m_pPath->GetSize() : 0; }

// Compares addresses, not province numbers, and counts from 0.
int CAITransportPlan::PositionOf(CProvince* province) const {
  int i = 0;
  for (auto it = m_pPath->Head(); !it.IsNone(); it = it.Next(), ++i)
    if (&it.Get() == province) return i;
  return -1;
}

void CAITransportPlan::Evaluate(CVXLandUnit& army, CProvince& target) {
  CAIPlan::Evaluate();
  m_pTarget = &target;
  CVXAI& c = m_Country;
  // Counts the transport capacity of the whole country, busy fleets included, so passing this test
  // does not mean that a fleet is free.
  if (TotalTPC(c.m_Units) < army.GetWeight()) {
    m_Value = -1.0f;
    return;
  }
  auto* carrier = dynamic_cast<CVXNavalUnit*>(army.GetCarrier());
  CProvince* from = carrier != nullptr ? carrier->GetProvince() : army.GetProvince();
  // An army aboard a fleet of another agent is refused, since the plan would have to take over
  // that carrier.
  if (from == nullptr || (carrier != nullptr && carrier->agent != army.agent)) {
    m_Value = -1.0f;
    return;
  }
  m_pPath->RemoveAll();
  if (!m_pPath->Find(&army, *from, target)) {
    m_Value = -1.0f;
    return;
  }
  // Start orders a move to each province it walks, so the army's own must go: from A, the path A,
  // S1, S2, B becomes S1, S2, B. A path left empty gives no voyage and the value -1.
  if (!m_pPath->IsEmpty() && &m_pPath->Head().Get() == army.GetProvince())
    m_pPath->Remove(m_pPath->Head());
  if (m_pPath->IsEmpty()) m_Value = -1.0f;
}

void CAITransportPlan::Start(CVXLandUnit& army) {
  LogAI("AITransport #%d: Army #%d (%s) starts transporting to %s.",
        static_cast<int>(GetID().number), static_cast<int>(army.GetID().number),
        m_Country.GetName(), m_pTarget != nullptr ? m_pTarget->GetName() : "");
  // StartUnload reads a null stop as "sail from the head of the path", which the branch for an
  // army already aboard relies on.
  m_pStop = nullptr;
  CAIMilitaryPlan::Start();
  AcceptUnit(army);
  if (auto* carrier = dynamic_cast<CVXNavalUnit*>(army.GetCarrier())) {
    // The former agent lets go of the carrier before this plan takes it, so that two agents never
    // list the same fleet.
    if (carrier->agent != nullptr) carrier->agent->DetachFleet(*carrier);
    AcceptUnit(*carrier);
    if (!m_pPath->IsEmpty())
      StartUnload();
    else
      Finish();
    TickOnHour(vxagentrand() % 100 + 24, 0);
    return;
  }
  if (m_pPath->IsEmpty()) {
    Finish();
    return;
  }
  if (!army.CanMove()) {
    Cancel();
    return;
  }
  // With the path L1, L2, S1, S2, T the army is ordered to L1 and L2, and S1 becomes the stop. If
  // the first province is already ocean, the army stands at the coast and old movement is
  // cancelled to keep it there.
  bool first = true;
  for (auto it = m_pPath->Head(); !it.IsNone(); it = it.Next()) {
    CProvince& p = it.Get();
    if (IsOcean(p)) {
      m_pStop = &p;
      if (first && army.IsMoving()) army.CancelAllMovement();
      break;
    }
    OrderMove(army, p.GetNumber(), first);
    first = false;
  }
  if (m_pStop != nullptr) {
    m_bLoading = true;
    m_pKing->RequestFleet(*this, 0.0f, army.GetWeight(), *m_pStop, static_cast<CVXLeaderType>(1));
  } else {
    // Without ocean on the path the army simply marches; with loading off, NotifyArmyMoved
    // finishes the plan when it arrives.
    m_bLoading = false;
  }
  TickOnHour(vxagentrand() % 100 + 24, 0);
}

void CAITransportPlan::NotifyTick(int) {
  if (isSuperDebug) superdebug(" tick for 'tplan' in %s.\n", m_Country.GetName());
  // Gives up when no fleet is held 9385 hours (8640 + 720 + 24 + 1) after the start date.
  if (m_Fleets.IsEmpty() &&
      CVXGame::GetCurrentDate().GetHours() > m_StartDate.GetHours() + kPatienceHours) {
    Cancel();
    return;
  }
  if (m_Fleets.GetSize() > 1) {
    CVXUnit* first = m_Fleets.Head().Get();
    CVXUnitList others;
    for (auto it = m_Fleets.Head().Next(); !it.IsNone(); it = it.Next()) others.AddTail(it.Get());
    MergeTheseUnits(*first, &others);
    m_Fleets.RemoveAll();
    m_Fleets.AddTail(first);
  }
  // The flags are acted on after the loop because StartUnload can end in Cancel, which gives away
  // the list walked here. They exclude each other, as one needs loading off and the other on.
  bool unload = false, load = false;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = dynamic_cast<CVXNavalUnit*>(it.Get());
    if (fleet == nullptr) continue;
    if (!m_bLoading && fleet->HasTroopsOn() && !fleet->IsMoving()) unload = true;
    if (m_bLoading && !fleet->HasTroopsOn()) load = true;
    if (m_bLoading && m_pStop != nullptr && fleet->GetProvince() != m_pStop && !fleet->IsMoving() &&
        !fleet->InCombat())
      OrderMove(*fleet, m_pStop->GetNumber(), true);
  }
  if (unload) StartUnload();
  if (load) TryLoad();
  TickOnHour(vxagentrand() % 72 + 12, 0);
}

void CAITransportPlan::TryLoad() {
  if (m_Armies.IsEmpty() || m_pStop == nullptr) return;
  auto* army = dynamic_cast<CVXLandUnit*>(m_Armies.Head().Get());
  if (army == nullptr || m_Fleets.GetProvince() != m_pStop || !m_Fleets.CanLoadArmy(*army)) return;
  LogAI("AITransport #%d of %s: Loads Army #%d.", static_cast<int>(GetID().number),
        m_Country.GetName(), static_cast<int>(army->GetID().number));
  // Boarding is a move into the stop's sea province. An army still marching is left alone; its
  // arrival calls TryLoad again.
  if (!army->IsMoving()) OrderMove(*army, m_pStop->GetNumber(), true);
  if (CAIRequest* request = CurrentRequest(AI_FLEET)) request->SetFullfilled();
}

void CAITransportPlan::StartUnload() {
  auto it = m_pPath->Head();
  if (m_pStop == nullptr) {
    LogAI("AITransport #%d of %s: Starts moving to the Unload Point (outside %s).",
          static_cast<int>(GetID().number), m_Country.GetName(),
          m_pTarget != nullptr ? m_pTarget->GetName() : "");
  } else {
    LogAI("AITransport #%d of %s: Starts moving to the Unload Point (%s).",
          static_cast<int>(GetID().number), m_Country.GetName(), m_pStop->GetName());
    // Skips the path up to and including the stop. With L1, S1, S2, T and the stop S1, the fleets
    // sail to S2 and T becomes the stop. Called again with T as the stop, nothing is left to sail
    // and TryUnload gets another try.
    const int at = PositionOf(m_pStop);
    for (int i = 0; i <= at && !it.IsNone(); ++i) it = it.Next();
  }
  bool first = true;
  bool sailed = false;
  for (; !it.IsNone(); it = it.Next()) {
    CProvince& p = it.Get();
    if (!IsSea(p)) {
      m_pStop = &p;
      break;
    }
    m_Fleets.AddMovementTo(p.GetNumber(), CDate{}, first);
    first = false;
    sailed = true;
  }
  m_bLoading = false;
  // No leg was ordered, so no fleet arrival will come to trigger the landing.
  if (!sailed) TryUnload();
}

void CAITransportPlan::TryUnload() {
  if (m_pStop == nullptr) {
    Cancel();
    return;
  }
  // One fleet that cannot unload holds back the whole landing, and an empty list counts as not
  // ready.
  bool all = !m_Fleets.IsEmpty();
  for (auto it = m_Fleets.Head(); !it.IsNone() && all; it = it.Next())
    if (auto* fleet = dynamic_cast<CVXNavalUnit*>(it.Get())) all = fleet->CanUnload(*m_pStop);
  if (all && !m_Armies.IsEmpty()) {
    if (!m_Armies.Head().Get()->IsMoving()) {
      LogAI("AITransport #%d of %s: Starts unloading to %s.", static_cast<int>(GetID().number),
            m_Country.GetName(), m_pStop->GetName());
      if (PositionOf(m_pStop) >= 0) m_Armies.AddMovementTo(m_pStop->GetNumber(), CDate{}, true);
    }
    return;
  }
  // The fleets are not in place: send them to the port's sea zone or, without one, to an ocean
  // neighbour. The loop does not stop at the first, so the last such neighbour wins.
  int sea = m_pStop->GetPortSeaZone();
  if (sea <= 0)
    for (int i = 0; i < m_pStop->GetNeighborCount(); ++i)
      if (const CProvince* n = m_pStop->GetNeighbor(i); n != nullptr && IsOcean(*n))
        sea = n->GetNumber();
  if (sea > 0) m_Fleets.AddMovementTo(sea, CDate{}, true);
}

void CAITransportPlan::NotifyArmyMoved(CVXLandUnit& army) {
  const int id = static_cast<int>(GetID().number);
  if (army.IsMoving()) {
    LogAI("AITransport #%d: Army #%d (%s) moved to %s!", id, 0, m_Country.GetName(), "");
    return;
  }
  LogAI("AITransport #%d: Army #%d (%s) has arrived at %s!", id, 0, m_Country.GetName(), "");
  // Once loading is over, an army that has stopped moving counts as delivered.
  if (!m_bLoading) {
    Finish();
    return;
  }
  const CProvince* at = army.GetProvince();
  if (army.GetCarrier() == nullptr && at != nullptr && !IsSea(*at))
    TryLoad();
  else
    StartUnload();
}

void CAITransportPlan::NotifyFleetMoved(CVXNavalUnit& fleet) {
  if (m_Armies.IsEmpty()) {
    Cancel();
    return;
  }
  if (m_Fleets.GetSize() > 1) {
    CVXUnitList others;
    // Only fleets at the same location are merged, so those still on their way keep sailing.
    for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != &fleet && it.Get()->GetLocation() == fleet.GetLocation())
        others.AddTail(it.Get());
    if (!others.IsEmpty()) MergeTheseUnits(fleet, &others);
  }
  if (fleet.IsMoving()) return;
  if (m_bLoading)
    TryLoad();
  else
    TryUnload();
}

bool CAITransportPlan::AssignFleet(CVXNavalUnit& fleet) {
  CVXNavalPath route;
  CProvince* at = fleet.GetProvince();
  // The route is searched before the fleet is accepted, so one that cannot reach the stop is
  // turned down at once.
  if (m_pStop != nullptr && at != m_pStop &&
      (at == nullptr || !route.Find(&fleet, *at, *m_pStop))) {
    RejectUnit(fleet);
    return false;
  }
  if (!m_Active) return false;
  AcceptUnit(fleet);
  LogAI("AITransport #%d: Fleet Recieved!", static_cast<int>(GetID().number));
  if (!route.IsEmpty() && &route.Head().Get() == at) route.Remove(route.Head());
  // A fleet already at the stop will not arrive there, so the arrival is handled by hand.
  if (at == m_pStop) {
    NotifyFleetMoved(fleet);
  } else {
    bool first = true;
    for (auto it = route.Head(); !it.IsNone(); it = it.Next()) {
      OrderMove(fleet, it.Get().GetNumber(), first);
      first = false;
    }
  }
  return true;
}

void CAITransportPlan::DetachFleet(CVXNavalUnit& fleet) { m_Fleets.Remove(&fleet); }

bool CAITransportPlan::AssignArmy(CVXLandUnit& army) {
  AcceptUnit(army);
  return true;
}

void CAITransportPlan::DetachArmy(CVXLandUnit& army) {
  m_Armies.Remove(&army);
  // Losing the last army ends a running plan. Finish sets m_Finished before it gives units away,
  // so a detach during that hand-over does not cancel.
  if (m_Active && !m_Canceled && !m_Finished && m_Armies.IsEmpty()) Cancel();
}

void CAITransportPlan::Finish() {
  m_Finished = true;
  if (CAIAgent* parent = GetParent()) GiveUnits(*parent, m_Armies);
  GiveUnits(*m_pKing, m_Fleets);
  CAIMilitaryPlan::Finish();
}

void CAITransportPlan::Cancel() {
  CAIMilitaryPlan::Cancel();
  if (m_pKing->IsActive()) {
    if (!m_Fleets.IsEmpty()) GiveUnits(*m_pKing, m_Fleets);
    if (!m_Armies.IsEmpty()) GiveUnits(*m_pKing, m_Armies);
  }
}
