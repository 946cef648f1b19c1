// The notification hub and the subscribers' ticks: reports of the world reach the subscribers of
// their kind on the host, and a subscriber wakes itself with dated local events.
#include "ai/AIRouter.h"

#include "ai/AI.h"
#include "ai/AIAgent.h"
#include "ai/AIKing.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/Debug.h"
#include "core/NotBuilt.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

// Carries reports of the world to the agents of the computer players, on the host. A report about
// a unit goes first to the unit's own agent and then down the list kept here for its kind, while
// other reports go straight to the list. Unsubscribing blanks an entry, and the next walk of that
// list removes it, so the walks must expect null entries. Created and deleted units also change
// hands between agents and kings around their report, and some battle and area changes go directly
// to a king. Separately, a subscriber wakes itself by scheduling a dated event that returns
// through Update.
CList<CAISubscriber*> CAIRouter::_SubscriberList[AI_NOTIFICATION_COUNT];

// ---- Subscribers ----

int CAISubscriber::Update(CVXEvent* event) {
  // 0 tells the caller that the event was not handled; a tick gives 3 even when it is not passed
  // on, as on a client or when WantTicks refuses it.
  if (event == nullptr || event->GetType() != _CVXEVT_AI_TICK_) return 0;
  // The computer players decide on the host only.
  if (WantTicks() && CVXGame::IsHost())
    NotifyTick(static_cast<CVXIntEvent*>(event)->GetBlock()->value);
  return 3;
}

void CAISubscriber::Subscribe(CAINotificationType kind, bool atFront) {
  CAIRouter::Subscribe(kind, this, atFront);
}

void CAISubscriber::Unsubscribe(CAINotificationType kind) { CAIRouter::Unsubscribe(kind, this); }

bool CAISubscriber::TotalShutdown() { return CAIRouter::TotalShutdown(); }

CDate CAISubscriber::DueDate(const CDate& now, int hours) {
  // The fields of an hour count, kept for the last few counts asked: every tick of a step comes
  // due at one of a few hours, and turning a count into fields divides four times. The date's
  // other bytes are now's, as AddHours leaves them.
  struct SKept {
    // Needed because a fresh slot holds count 0, which is also a count that can be asked for.
    bool known = false;
    int count = 0;
    CDate fields{};
  };
  // The table is static and so shared by all subscribers, which lets agents ticking for the same
  // hour reuse one conversion.
  static SKept kept[8];
  // The sum is made in 64 bits because overflowing a signed int is undefined; the cast then brings
  // it back to 32 bits.
  const int count = static_cast<int32_t>(int64_t{now.GetHours()} + hours);
  // The unsigned cast keeps the index in 0 to 7 for a negative count too: -1 becomes 4294967295
  // and lands in slot 7, where a signed remainder would give -1.
  SKept& slot = kept[static_cast<unsigned>(count) % 8u];
  // Counts that differ by a multiple of 8 share a slot, such as 24 and 32 in slot 0, so the stored
  // count must match before the fields are used. A mismatch overwrites the slot.
  if (!slot.known || slot.count != count) {
    slot.fields.ConvertFromHours(count);
    slot.count = count;
    slot.known = true;
  }
  CDate due = now;
  due.year = slot.fields.year;
  due.month = slot.fields.month;
  due.day = slot.fields.day;
  due.hour = slot.fields.hour;
  return due;
}

namespace {

// Returns 0 when nothing was scheduled, otherwise what ScheduleLocalEvent returns.
int ScheduleTick(CAISubscriber& subscriber, int value, int hours) {
  const CDate due = CAISubscriber::DueDate(CVXGame::GetCurrentDate(), hours);
  // A date without day, month and year would be served at once, a tick that never waits: before
  // the calendar runs no hour comes due.
  if (due.year == 0 && due.month == 0 && due.day == 0) return 0;
  // The event is addressed by the subscriber's ID and not by pointer, and its class must stay
  // CVXIntEvent, because Update casts every tick to that type.
  auto* event = new CVXIntEvent(_CVXEVT_AI_TICK_, subscriber.GetID());
  event->GetBlock()->value = value;
  return ScheduleLocalEvent(event, due);
}

}  // namespace

// Days are turned into hours, so a tick of 3 days comes due 72 hours on, at the same hour of the
// day as now.
int CAISubscriber::Tick(int days, int value) { return ScheduleTick(*this, value, days * 24); }

int CAISubscriber::TickOnHour(int hours, int value) { return ScheduleTick(*this, value, hours); }

// ---- The hub ----

void CAIRouter::Subscribe(CAINotificationType kind, CAISubscriber* subscriber, bool atFront) {
  if (kind < 0 || kind >= AI_NOTIFICATION_COUNT) return;
  // Front entries end up in reverse order: if A and then B subscribe at the front, B hears first.
  // An entry added at the tail during a delivery of the same kind is still reached by it, one
  // added at the front is not.
  if (atFront)
    _SubscriberList[kind].AddHead(subscriber);
  else
    _SubscriberList[kind].AddTail(subscriber);
}

void CAIRouter::Unsubscribe(CAINotificationType kind, CAISubscriber* subscriber) {
  if (!CVXGame::IsHost() || kind < 0 || kind >= AI_NOTIFICATION_COUNT) return;
  // Find stops at the first match, so a subscriber entered twice has to unsubscribe twice.
  auto it = _SubscriberList[kind].Find(subscriber);
  // Only the value is cleared and the node stays linked, because a handler may unsubscribe while a
  // delivery is standing on that very node and has yet to read its successor.
  if (!it.IsNone()) it.Get() = nullptr;
}

bool CAIRouter::TotalShutdown() {
  if (!CVXGame::IsHost()) return false;
  // The lists hold plain pointers, so this drops the entries and leaves the subscribers themselves
  // alone.
  for (CList<CAISubscriber*>& list : _SubscriberList) list.RemoveAll();
  return true;
}

// The kind is used as an index without a check, so it must lie between 0 and AI_NOTIFICATION_COUNT
// - 1.
int CAIRouter::GetListSize(CAINotificationType kind) { return _SubscriberList[kind].GetSize(); }

template <class Visit>
void CAIRouter::ForEachSubscriber(CAINotificationType kind, Visit visit) {
  CList<CAISubscriber*>& list = _SubscriberList[kind];
  for (auto it = list.Head(); !it.IsNone();) {
    CAISubscriber* subscriber = it.Get();
    if (subscriber == nullptr) {
      // A blank left by an unsubscription goes now.
      auto next = it.Next();
      // The following position is taken before the removal, since the iterator cannot be advanced
      // from a node that is gone.
      list.Remove(it);
      it = next;
      continue;
    }
    visit(*subscriber);
    // The step is read after the visit, so it follows the list as the handler left it.
    it = it.Next();
  }
}

// Callers spell out Args, as in Deliver<CVXLandUnit&>, because the trailing arguments alone would
// deduce CVXLandUnit and clash with the reference in the handler's type.
template <class... Args>
void CAIRouter::Deliver(CAINotificationType kind, void (CAISubscriber::*handler)(Args...),
                        Args... args) {
  // The arguments are used again for each subscriber, so they must not be moved from. Calling
  // through the member pointer still picks the subscriber's own override.
  ForEachSubscriber(kind, [&](CAISubscriber& subscriber) { (subscriber.*handler)(args...); });
}

// Works like ForEachSubscriber followed by the handler, but passes over subscribers tied to
// another area. With generals of areas X and X, a plan tied to none, and a general of Y, an army
// in Y skips the first two, reaches the plan, has its area looked up again, and then reaches the
// last.
void CAIRouter::DeliverArmyMoved(CAINotificationType kind, CVXLandUnit& unit) {
  using Node = CList<CAISubscriber*>::Node;
  CList<CAISubscriber*>& list = _SubscriberList[kind];
  // The army's area, read again after any call, since a subscriber told may move the army.
  const CVXOwnerArea* area = nullptr;
  // A separate flag is needed because a null area is a valid answer, for an army with no province
  // or a province with no area.
  bool areaKnown = false;
  for (Node* node = list.Head().GetNode(); node != nullptr;) {
    CAISubscriber* subscriber = node->value;
    if (subscriber == nullptr) {
      // A blank left by an unsubscription goes now.
      Node* next = node->next;
      list.Remove(CList<CAISubscriber*>::Iterator(node));
      node = next;
      continue;
    }
    // The subscriber names the place where its area pointer is kept, so its current area is read
    // at each delivery. A subscriber that named none hears of every army.
    if (CVXOwnerArea* const* its = subscriber->m_pArmyMovesArea) {
      if (!areaKnown) {
        const CProvince* here = unit.GetProvince();
        area = here != nullptr ? here->GetOwnerArea() : nullptr;
        areaKnown = true;
      }
      // An army outside every area is no general's.
      if (area == nullptr || *its != area) {
        node = node->next;
        // At the start of a game every new army is told down a list of hundreds of generals,
        // nearly all of other areas: they are passed over in a row, up to a blank or the next
        // subscriber to tell.
        while (area != nullptr && node != nullptr) {
          // This only peeks at the next entry: a blank, an untied subscriber or one of the army's
          // area ends the run and is left to the outer loop, which removes or tells it.
          const CAISubscriber* next = node->value;
          if (next == nullptr || next->m_pArmyMovesArea == nullptr ||
              *next->m_pArmyMovesArea == area)
            break;
          node = node->next;
        }
        continue;
      }
    }
    subscriber->NotifyArmyMoved(unit);
    areaKnown = false;
    // The successor is read after the call, so entries the handler appended to the list are still
    // reached.
    node = node->next;
  }
}

namespace {

// The unit's own agent hears first, whether it subscribed or not.
template <class Unit>
void TellOwner(Unit& unit, void (CAISubscriber::*handler)(Unit&)) {
  // An agent that also subscribed to the kind is told a second time from the list, so its handler
  // must bear a repeated report.
  if (CAIAgent* agent = unit.agent) (agent->*handler)(unit);
}

}  // namespace

void CAIRouter::Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CVXLandUnit&),
                       CVXLandUnit& unit) {
  if (!CVXGame::IsHost()) return;
  TellOwner(unit, handler);
  // The army-moved report takes the walk that filters by area; other army reports go to each entry
  // of the list.
  if (handler == &CAISubscriber::NotifyArmyMoved)
    DeliverArmyMoved(kind, unit);
  else
    Deliver<CVXLandUnit&>(kind, handler, unit);
}

void CAIRouter::Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CVXNavalUnit&),
                       CVXNavalUnit& unit) {
  if (!CVXGame::IsHost()) return;
  TellOwner(unit, handler);
  Deliver<CVXNavalUnit&>(kind, handler, unit);
}

void CAIRouter::Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CVXAirUnit&),
                       CVXAirUnit& unit) {
  if (!CVXGame::IsHost()) return;
  TellOwner(unit, handler);
  Deliver<CVXAirUnit&>(kind, handler, unit);
}

void CAIRouter::Notify(CAINotificationType kind,
                       void (CAISubscriber::*handler)(CVXCountry&, CVXCountry&), CVXCountry& a,
                       CVXCountry& b) {
  // No single unit is concerned, so there is no owner to tell first and the list is all that
  // hears. The same holds for the country, province and battle forms below.
  if (CVXGame::IsHost()) Deliver<CVXCountry&, CVXCountry&>(kind, handler, a, b);
}

void CAIRouter::Notify(CAINotificationType kind,
                       void (CAISubscriber::*handler)(CVXCountry&, CVXLeaderType),
                       CVXCountry& country, CVXLeaderType type) {
  if (CVXGame::IsHost()) Deliver<CVXCountry&, CVXLeaderType>(kind, handler, country, type);
}

void CAIRouter::Notify(CAINotificationType kind,
                       void (CAISubscriber::*handler)(CVXCountry&, CProvince&), CVXCountry& country,
                       CProvince& province) {
  if (CVXGame::IsHost()) Deliver<CVXCountry&, CProvince&>(kind, handler, country, province);
}

// The country is a pointer in this form, used by handlers such as NotifyProvinceOwnerChanged, so
// those handlers must allow for null.
void CAIRouter::Notify(CAINotificationType kind,
                       void (CAISubscriber::*handler)(CVXCountry*, CProvince&), CVXCountry* country,
                       CProvince& province) {
  if (CVXGame::IsHost()) Deliver<CVXCountry*, CProvince&>(kind, handler, country, province);
}

void CAIRouter::Notify(CAINotificationType kind,
                       void (CAISubscriber::*handler)(int, CVXCombat&, VXBattleResultType),
                       int country, CVXCombat& combat, VXBattleResultType result) {
  if (CVXGame::IsHost())
    Deliver<int, CVXCombat&, VXBattleResultType>(kind, handler, country, combat, result);
}

void CAIRouter::Notify(CAINotificationType kind,
                       void (CAISubscriber::*handler)(CVXCountry&, CVXAlliance&),
                       CVXCountry& country, CVXAlliance& alliance) {
  if (CVXGame::IsHost()) Deliver<CVXCountry&, CVXAlliance&>(kind, handler, country, alliance);
}

void CAIRouter::Notify(CAINotificationType kind, void (CAISubscriber::*handler)(CProvince&),
                       CProvince& province) {
  if (CVXGame::IsHost()) Deliver<CProvince&>(kind, handler, province);
}

// ---- Units ----

void CAIRouter::NotifyUnit(CAINotificationType kind, CVXUnit& unit) {
  if (!CVXGame::IsHost()) return;
  using Land = void (CAISubscriber::*)(CVXLandUnit&);
  using Naval = void (CAISubscriber::*)(CVXNavalUnit&);
  using Air = void (CAISubscriber::*)(CVXAirUnit&);
  // One row holds the handler for each kind of unit, so the report is chosen by the switch and the
  // final handler by the unit itself.
  struct Handlers {
    Land land;
    Naval naval;
    Air air;
  };
  Handlers h{};
  switch (kind) {
    // The three kinds of a group share a row, because the kind given selects the list while the
    // unit's class selects the handler.
    case AI_NOTIFY_ARMY_MOVED:
    case AI_NOTIFY_FLEET_MOVED:
    case AI_NOTIFY_AIR_MOVED:
      h = {&CAISubscriber::NotifyArmyMoved, &CAISubscriber::NotifyFleetMoved,
           &CAISubscriber::NotifyAirMoved};
      break;
    case AI_NOTIFY_ARMY_STOPPED:
    case AI_NOTIFY_FLEET_STOPPED:
    case AI_NOTIFY_AIR_STOPPED:
      h = {&CAISubscriber::NotifyArmyStopped, &CAISubscriber::NotifyFleetStopped,
           &CAISubscriber::NotifyAirStopped};
      break;
    case AI_NOTIFY_ARMY_IN_COMBAT:
    case AI_NOTIFY_FLEET_IN_COMBAT:
    case AI_NOTIFY_AIR_IN_COMBAT:
      h = {&CAISubscriber::NotifyArmyInCombat, &CAISubscriber::NotifyFleetInCombat,
           &CAISubscriber::NotifyAirInCombat};
      break;
    case AI_NOTIFY_ARMY_FINISHED_COMBAT:
    case AI_NOTIFY_FLEET_FINISHED_COMBAT:
    case AI_NOTIFY_AIR_FINISHED_COMBAT:
      h = {&CAISubscriber::NotifyArmyFinishedCombat, &CAISubscriber::NotifyFleetFinishedCombat,
           &CAISubscriber::NotifyAirFinishedCombat};
      break;
    // Kinds outside the movement, stop and combat groups are dropped here, before the empty
    // handlers could be called.
    default: return;
  }
  // A unit that is neither land nor air is taken to be naval, so a further class of unit would
  // need its own test before the last branch.
  if (unit.isLandUnit())
    Notify(kind, h.land, static_cast<CVXLandUnit&>(unit));
  else if (unit.isAirUnit())
    Notify(kind, h.air, static_cast<CVXAirUnit&>(unit));
  else
    Notify(kind, h.naval, static_cast<CVXNavalUnit&>(unit));
}

// ---- Units finished and deleted ----

namespace {

// Gives null for no country, for one not run by the computer, and for a king that is missing or
// not active. The IsAI test must precede the cast, which is unchecked.
CAIKing* ActiveKing(CVXCountry* country) {
  auto* ai = country != nullptr && country->IsAI() ? static_cast<CVXAI*>(country) : nullptr;
  CAIKing* king = ai != nullptr ? ai->GetKing() : nullptr;
  return king != nullptr && king->IsActive() ? king : nullptr;
}

}  // namespace

void CAIRouter::NotifyArmyCreated(CVXLandUnit& unit) {
  if (!CVXGame::IsHost()) return;
  // An agent already set on the unit takes it before the report goes out, so it owns the army by
  // the time its NotifyArmyCreated runs.
  if (unit.agent != nullptr) unit.agent->AssignArmy(unit);
  Notify(AI_NOTIFY_ARMY_CREATED, &CAISubscriber::NotifyArmyCreated, unit);
  // The agent is tested again after the report, because a subscriber may have claimed the army
  // meanwhile. The king takes just what is left over.
  if (unit.agent == nullptr)
    if (CAIKing* king = ActiveKing(unit.GetCountry())) king->AssignArmy(unit);
}

void CAIRouter::NotifyFleetCreated(CVXNavalUnit& unit) {
  if (!CVXGame::IsHost()) return;
  // Same order as for armies: the agent's claim, the report, then the king for a fleet still
  // without an agent.
  if (unit.agent != nullptr) unit.agent->AssignFleet(unit);
  Notify(AI_NOTIFY_FLEET_CREATED, &CAISubscriber::NotifyFleetCreated, unit);
  if (unit.agent == nullptr)
    if (CAIKing* king = ActiveKing(unit.GetCountry())) king->AssignFleet(unit);
}

void CAIRouter::NotifyAirCreated(CVXAirUnit& unit) {
  if (!CVXGame::IsHost()) return;
  if (unit.agent != nullptr) unit.agent->AssignAir(unit);
  Notify(AI_NOTIFY_AIR_CREATED, &CAISubscriber::NotifyAirCreated, unit);
  // As with armies and fleets, this must follow the report, or the king would take air units that
  // a subscriber was about to claim.
  if (unit.agent == nullptr)
    if (CAIKing* king = ActiveKing(unit.GetCountry())) king->AssignAir(unit);
}

void CAIRouter::NotifyArmyDeleted(CVXLandUnit& unit) {
  if (!CVXGame::IsHost()) return;
  CProvince* where = unit.GetProvince();
  LogAI("%s: Army #%d is deleted in %s!", unit.GetCountry() ? unit.GetCountry()->GetName() : "",
        static_cast<int>(unit.GetID().number), where ? where->GetName() : "");
  if (CAIAgent* agent = unit.agent) {
    // The agent is kept in a local and the unit's pointer cleared before the detach, so the agent
    // lets go of a unit that no longer names it. The report below then finds no owner, and the
    // former agent hears of the deletion through its subscription, if it has one.
    unit.SetAgent(nullptr);
    agent->DetachArmy(unit);
  }
  Notify(AI_NOTIFY_ARMY_DELETED, &CAISubscriber::NotifyArmyDeleted, unit);
}

void CAIRouter::NotifyFleetDeleted(CVXNavalUnit& unit) {
  if (!CVXGame::IsHost()) return;
  LogAI("Fleet #%d (%s) is deleted!", static_cast<int>(unit.GetID().number),
        unit.GetCountry() ? unit.GetCountry()->GetName() : "");
  if (CAIAgent* agent = unit.agent) {
    // Cleared before the detach for the same reason as with armies.
    unit.SetAgent(nullptr);
    agent->DetachFleet(unit);
  }
  Notify(AI_NOTIFY_FLEET_DELETED, &CAISubscriber::NotifyFleetDeleted, unit);
}

void CAIRouter::NotifyAirDeleted(CVXAirUnit& unit) {
  if (!CVXGame::IsHost()) return;
  LogAI("air #%d (%s) is deleted!", static_cast<int>(unit.GetID().number),
        unit.GetCountry() ? unit.GetCountry()->GetName() : "");
  if (CAIAgent* agent = unit.agent) {
    unit.SetAgent(nullptr);
    agent->DetachAir(unit);
  }
  // Comes after the detach, so subscribers see a unit without its old agent; the unit must still
  // exist until this returns.
  Notify(AI_NOTIFY_AIR_DELETED, &CAISubscriber::NotifyAirDeleted, unit);
}

// ---- Battles and areas ----

void CAIRouter::NotifyBattleResult(int country, CVXCombat& combat, VXBattleResultType result,
                                   bool firstReport) {
  if (!CVXGame::IsHost()) return;
  // The province's owner is told just for the report marked as first, so further reports of the
  // same combat do not repeat it. The list is told for every report.
  if (firstReport) {
    // The province stays its owner's unless the attackers are left and the defenders are not.
    const CVXCombatant* attacker = combat.GetAttacker();
    const CVXCombatant* defender = combat.GetDefender();
    // Attackers with units left against an emptied defender give false. Both sides emptied gives
    // true, and so does a missing attacker or defender.
    const bool available = attacker == nullptr || attacker->IsEmptied() || defender == nullptr ||
                           !defender->IsEmptied();
    CProvince* province = &combat.GetProvince();
    if (available && province != nullptr)
      if (CAIKing* king = ActiveKing(province->GetOwner()))
        king->NotifyAvailableProvince(*province);
  }
  Notify(AI_NOTIFY_BATTLE_RESULT, &CAISubscriber::NotifyBattleResult, country, combat, result);
}

namespace {

// Unlike ActiveKing, this accepts a king that is not active, and it asks HasKing before fetching
// one.
CAIKing* KingOf(CVXCountry* country) {
  auto* ai = country != nullptr && country->IsAI() ? static_cast<CVXAI*>(country) : nullptr;
  return ai != nullptr && ai->HasKing() ? ai->GetKing() : nullptr;
}

}  // namespace

void CAIRouter::NotifyAreaRemoved(CVXOwnerArea& area) {
  if (!CVXGame::IsHost() || area.GetKind() != CVXOwnerArea::LAND) return;
  CVXLandArea* land = area.GetLandArea();
  // Every country is gone through, not just the area's owner, so each computer king can drop what
  // it keeps about the area.
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CAIKing* king = KingOf(CVXCountry::Get(id)); king != nullptr && land != nullptr)
      king->NotifyLandAreaRemoved(*land);
}

void CAIRouter::NotifyAreaNeighborAdded(CVXOwnerArea& area, CVXOwnerArea& neighbour) {
  // The order of the arguments matters: the land area comes first and the sea second. A pair given
  // the other way round, or two areas of one kind, is ignored.
  if (!CVXGame::IsHost() || area.GetKind() != CVXOwnerArea::LAND ||
      neighbour.GetKind() != CVXOwnerArea::SEA)
    return;
  // Just the king of the land area's owner is told, and KingOf turns an area without an owner into
  // no call.
  if (CAIKing* king = KingOf(area.GetOwner())) king->NotifySeaAreaAdded(neighbour);
}

void CAIRouter::NotifyAreaNeighborRemoved(CVXOwnerArea& area, CVXOwnerArea& neighbour) {
  if (!CVXGame::IsHost() || area.GetKind() != CVXOwnerArea::LAND ||
      neighbour.GetKind() != CVXOwnerArea::SEA)
    return;
  // Mirrors the added case with the same conditions, so a king told of a sea area is told of its
  // removal if the owner is unchanged.
  if (CAIKing* king = KingOf(area.GetOwner())) king->NotifySeaAreaRemoved(neighbour);
}
