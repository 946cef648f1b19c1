// The host router and the basic server's decisions.
#include "session/Server.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "combat/CombatServer.h"
#include "core/Random.h"
#include "country/Country.h"
#include "history/GameEventServer.h"
#include "map/MapSetUp.h"
#include "military/LeaderServer.h"
#include "military/Unit.h"
#include "military/UnitServer.h"
#include "politics/Construction.h"
#include "politics/Convoy.h"
#include "politics/DiplomacyServer.h"
#include "politics/InvestmentServer.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/WorldLinks.h"

namespace {

constinit Kestrel::Logging gLog("session", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Reads gpServer at each call, so the lookup installed once follows the pointer when it is set to
// another server or to null.
CVXStaticObject* ServerLookup() { return gpServer; }

// The domain servers by their number: 2 combat, 3 unit, 5 leader, 6 investment, 7 historical
// events, 9 diplomacy.
int Domain(int number, CVXEvent* event) {
  // The combat, unit, leader and historical event servers exist only between CreateDomainServers
  // and DeleteDomainServers, so each is tested first and an event for an absent one yields 0.
  // Investment and diplomacy are reached through their accessor functions and need no test.
  switch (number) {
    case 2: return gGlobal.m_pCombatServer ? gGlobal.m_pCombatServer->Update(event) : 0;
    case 3: return gGlobal.m_pUnitServer ? gGlobal.m_pUnitServer->Update(event) : 0;
    case 5: return gGlobal.m_pLeaderServer ? gGlobal.m_pLeaderServer->Update(event) : 0;
    case 6: return InvestmentServer().Update(event);
    case 7: return gGlobal.m_pEventServer ? gGlobal.m_pEventServer->Update(event) : 0;
    case 9: return DiplomacyServer().Update(event);
    default: return 0;
  }
}

// What the router needs to know of a unit: its owner (-1: none), the battles it is in, and
// whether it is being deleted.
struct SUnitFacts {
  int32_t owner = -1;
  int32_t battles = 0;
  bool beingDeleted = false;
};

// The cast gives null both for an id with no object and for an object that is not a unit, and
// facts then keeps its defaults. A unit without a country succeeds with owner -1, so true does not
// promise an owner.
bool Unit(const CVXID& id, SUnitFacts& facts) {
  const auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
  if (unit == nullptr) return false;
  facts.owner = unit->GetCountry() ? unit->GetCountry()->GetCountryID() : -1;
  facts.battles = unit->combats.GetSize();
  facts.beingDeleted = unit->isBeingDeleted;
  return true;
}

// A convoy that has an owner.
CConvoy* Convoy(const CVXID& id) {
  // Since an ownerless convoy comes back as null, callers may use m_pOwner without testing it
  // again.
  auto* convoy = dynamic_cast<CConvoy*>(CVXDynamicObject::GetObjectFromID(id));
  return convoy != nullptr && convoy->m_pOwner != nullptr ? convoy : nullptr;
}

// Builds the result from the request's convoy and value only. The receiver is separate because
// most results go to the convoy itself, while a cancellation goes to its owner's country.
template <class Event>
void IssueConvoy(unsigned type, const CVXID& receiver, const CVXConvoyEventData* request) {
  Event* result = new Event(type, receiver);
  result->GetBlock()->convoy = request->convoy;
  result->GetBlock()->value = request->value;
  ProcessGlobalEvent(result);
}

// Shared by the disband request and by Merge. Neither the owner nor the battles are checked here,
// so callers do that first.
void IssueDisband(int owner, const DynamicID& unit) {
  CVXUnitEvent* result =
      new CVXUnitEvent(_CVXEVT_DISBAND_UNIT_, CVXID(ID_COUNTRY, static_cast<uint32_t>(owner)));
  result->GetBlock()->unit = unit;
  result->GetBlock()->flag1 = 1;
  result->GetBlock()->flag2 = 0;
  ProcessGlobalEvent(result);
}

template <class Data>
const Data* Request(CVXEvent* event) {
  // The block must be at least as long as Data before it is read as one; a longer block passes.
  // The result points into the event's own block, so it is valid only as long as the event is.
  if (event->pData == nullptr || event->GetDataSize() < static_cast<int>(sizeof(Data)))
    return nullptr;
  return reinterpret_cast<const Data*>(event->pData);
}

}  // namespace

// May be called again for a new game: each of the four servers held in gGlobal is deleted and
// replaced, and deleting a null pointer on the first call does nothing.
void CreateDomainServers() {
  delete gGlobal.m_pCombatServer;
  gGlobal.m_pCombatServer = new CVXCombatServer;
  delete gGlobal.m_pUnitServer;
  gGlobal.m_pUnitServer = new CVXUnitServer;
  // The investment and diplomacy servers live as long as the program: a game only makes sure
  // they exist.
  InvestmentServer();
  delete gGlobal.m_pLeaderServer;
  gGlobal.m_pLeaderServer = new CVXLeaderServer;
  delete gGlobal.m_pEventServer;
  gGlobal.m_pEventServer = new CVXGameEventServer;
  DiplomacyServer();
}

// Runs in the reverse order of creation. The pointers are set to null because Domain tests them:
// an event arriving after this yields 0 instead of reaching a deleted server.
void DeleteDomainServers() {
  delete gGlobal.m_pEventServer;
  gGlobal.m_pEventServer = nullptr;
  delete gGlobal.m_pLeaderServer;
  gGlobal.m_pLeaderServer = nullptr;
  delete gGlobal.m_pUnitServer;
  gGlobal.m_pUnitServer = nullptr;
  delete gGlobal.m_pCombatServer;
  gGlobal.m_pCombatServer = nullptr;
}

void InstallServerLookup() { CVXStaticObject::SetServerLookup(&ServerLookup); }

CVXServer::CVXServer() : CVXObj("Server"), CVXStaticObject(StaticID(BASIC_SERVER)) {
  InstallServerLookup();
}

CVXServer::~CVXServer() = default;

// Without an active network session every request passes. In a session, for an object of country
// 5, a request from 5 passes, while one from 7 passes only if a unit is given and MayOrder accepts
// 7 for it. Callers asking about convoys and constructions give no unit, so the exception does not
// apply to them. If the requester cannot be determined because the link is not set, the request is
// refused.
bool CVXServer::RequestedByOwner(const CVXEvent* request, int owner, const CVXID* unit) {
  if (gpEventNetwork == nullptr || !CEventNetwork::IsActive()) return true;
  if (gWorldLinks.RequesterCountry == nullptr) {
    ReportNotBuilt("requesting player's country");
    return false;
  }
  const int requester = gWorldLinks.RequesterCountry(request);
  // The host decides for what it asked itself.
  if (requester == REQUESTER_THIS_MACHINE || requester == owner) return true;
  // A unit also takes orders from the player who holds its military control or first owned it.
  if (unit != nullptr && requester >= 0) {
    const auto* ordered = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(*unit));
    if (ordered != nullptr && CVXUnitServer::MayOrder(*ordered, requester)) return true;
  }
  gLog.warn("request %u for an object of country %d from country %d dropped", request->GetType(),
            owner, requester);
  return false;
}

// Follows the same steps as RequestedByOwner, but either of the two countries may ask and there is
// no exception for military control.
bool CVXServer::RequestedByEither(const CVXEvent* request, int first, int second) {
  if (gpEventNetwork == nullptr || !CEventNetwork::IsActive()) return true;
  if (gWorldLinks.RequesterCountry == nullptr) {
    ReportNotBuilt("requesting player's country");
    return false;
  }
  const int requester = gWorldLinks.RequesterCountry(request);
  if (requester == REQUESTER_THIS_MACHINE || requester == first || requester == second) return true;
  gLog.warn("request %u for countries %d and %d from country %d dropped", request->GetType(), first,
            second, requester);
  return false;
}

// Only the host decides; on other machines every event ends here with 0. The receiver's number is
// read as signed, so 0xFFFFFFFF becomes -1, which addresses all the servers listed in that case.
int CVXServer::Update(CVXEvent* event) {
  if (!CEventNetwork::IsHost()) return 0;
  switch (static_cast<int32_t>(event->GetReceiver().number)) {
    case -1:
      BasicUpdate(event);
      // The basic server has already had the event; the domain servers follow in this order and
      // their results are dropped. Number 7 is not in the list and is reached through
      // EventServerUpdate.
      for (int server : {2, 3, 5, 6, 9}) Domain(server, event);
      return 0;
    case 1: return BasicUpdate(event);
    case 2: return CombatUpdate(event);
    case 3: return UnitUpdate(event);
    case 5: return LeaderUpdate(event);
    case 6: return InvestmentUpdate(event);
    case 9: return DiplomacyUpdate(event);
    default: return 0;
  }
}

// These forwarders make no host test of their own; for events that come through Update it has
// already been made.
int CVXServer::CombatUpdate(CVXEvent* event) { return Domain(2, event); }
int CVXServer::UnitUpdate(CVXEvent* event) { return Domain(3, event); }
int CVXServer::LeaderUpdate(CVXEvent* event) { return Domain(5, event); }
int CVXServer::InvestmentUpdate(CVXEvent* event) { return Domain(6, event); }
int CVXServer::DiplomacyUpdate(CVXEvent* event) { return Domain(9, event); }
int CVXServer::EventServerUpdate(CVXEvent* event) { return Domain(7, event); }

// Each case follows one pattern: check the block, find the object, check who asks, then issue a
// result event. A refused request returns 0 just as a granted one does, so the return value does
// not tell them apart.
int CVXServer::BasicUpdate(CVXEvent* event) {
  if (!CEventNetwork::IsHost()) return 0;
  const unsigned type = event->GetType();
  switch (type) {
    case _CVXEVT_REQUEST_DISBAND_UNIT_: {
      const CVXUnitEventData* request = Request<CVXUnitEventData>(event);
      SUnitFacts unit;
      // The unit is looked up before the requester is checked because the check needs its owner. A
      // unit in any battle cannot be disbanded.
      if (request == nullptr || !Unit(request->unit, unit) || unit.battles > 0) return 0;
      if (!RequestedByOwner(event, unit.owner, &request->unit)) return 0;
      IssueDisband(unit.owner, request->unit);
      return 0;
    }
    case _CVXEVT_REQUEST_MERGE_: return Merge(event);
    case _CVXEVT_ADD_ESCORTS_:
    case _CVXEVT_ADD_TRANSPORTS_:
    case _CVXEVT_REM_ESCORTS_:
    case _CVXEVT_REM_TRANSPORTS_: {
      const CVXConvoyEventData* request = Request<CVXConvoyEventData>(event);
      const CConvoy* convoy = request ? Convoy(request->convoy) : nullptr;
      if (convoy == nullptr) return 0;
      if (!RequestedByOwner(event, convoy->m_pOwner->GetCountryID())) return 0;
      // Read as signed so that 0xFFFFFFFF becomes -1 and is refused below; a negative count would
      // otherwise pass the comparison with what is available. Zero is allowed.
      const int64_t count = static_cast<int32_t>(request->value);
      if (count < 0) return 0;
      // Added ships come from the owner's pools, removed ones from the convoy.
      int64_t available = 0;
      // The fraction in a pool does not count as a ship: with 4.9 escorts, a request for 4 is
      // granted and one for 5 is refused.
      if (type == _CVXEVT_ADD_ESCORTS_)
        available = static_cast<int64_t>(std::trunc(convoy->m_pOwner->m_Escorts));
      if (type == _CVXEVT_ADD_TRANSPORTS_)
        available = static_cast<int64_t>(std::trunc(convoy->m_pOwner->m_Transports));
      if (type == _CVXEVT_REM_ESCORTS_) available = convoy->m_Escorts;
      if (type == _CVXEVT_REM_TRANSPORTS_) available = convoy->m_Transports;
      if (available < count) return 0;
      IssueConvoy<CVXConvoyEvent>(type, request->convoy, request);
      return 0;
    }
    // These draw on no pool, so once the owner is confirmed the request is reissued to the convoy
    // under its own type, with its value as it came.
    case _CVXEVT_CONVOY_SET_START_:
    case _CVXEVT_CONVOY_SET_END_:
    case _CVXEVT_CONVOY_ADD_WAYPOINT_:
    case _CVXEVT_CONVOY_REM_WAYPOINT_:
    case _CVXEVT_CONVOY_TOGGLE_OIL_:
    case _CVXEVT_CONVOY_TOGGLE_METAL_:
    case _CVXEVT_CONVOY_TOGGLE_RARE_MATERIALS_:
    case _CVXEVT_CONVOY_TOGGLE_ENERGY_:
    case _CVXEVT_CONVOY_TOGGLE_SUPPLIES_: {
      const CVXConvoyEventData* request = Request<CVXConvoyEventData>(event);
      const CConvoy* convoy = request ? Convoy(request->convoy) : nullptr;
      if (convoy == nullptr || !RequestedByOwner(event, convoy->m_pOwner->GetCountryID())) return 0;
      IssueConvoy<CVXConvoyEvent>(type, request->convoy, request);
      return 0;
    }
    case _CVXEVT_CONVOY_REQ_PATH_: {
      const CVXConvoyEventData* request = Request<CVXConvoyEventData>(event);
      const CConvoy* convoy = request ? Convoy(request->convoy) : nullptr;
      if (convoy == nullptr || !RequestedByOwner(event, convoy->m_pOwner->GetCountryID())) return 0;
      CList<int> route;
      // Without a route no event is issued. Otherwise the host's route travels in the event as a
      // list of province numbers.
      if (!convoy->FindRoute(route)) return 0;
      std::vector<uint16_t> steps;
      // The range is tested before narrowing to 16 bits, since -1 would otherwise turn into 65535.
      // Numbers outside the range are left out and the rest keep their order.
      for (auto it = route.Head(); !it.IsNone(); it = it.Next())
        if (it.Get() >= 0 && it.Get() < PROVINCE_SLOTS)
          steps.push_back(static_cast<uint16_t>(it.Get()));
      ProcessGlobalEvent(new CVXConvoyPathEvent(DynamicID(request->convoy), true, steps.data(),
                                                static_cast<int>(steps.size())));
      return 0;
    }
    case _CVXEVT_REQUEST_CANCEL_CONSTRUCTION_: {
      const CVXIdentityEventData* request = Request<CVXIdentityEventData>(event);
      if (request == nullptr) return 0;
      const auto* construction =
          dynamic_cast<CVXConstruction*>(CVXDynamicObject::GetObjectFromID(request->object));
      // A missing object, or one that is not a construction, gives -1 and is refused by the range
      // test, which also keeps the requester check from running on an invalid country.
      const int country = construction ? construction->GetOwner() : -1;
      if (country < 0 || country >= COUNTRY_COUNT || !RequestedByOwner(event, country)) return 0;
      CVXIdentityEvent* result = new CVXIdentityEvent(
          _CVXEVT_CANCEL_CONSTRUCTION_, CVXID(ID_COUNTRY, static_cast<uint32_t>(country)));
      result->GetBlock()->object = request->object;
      result->GetBlock()->value = 0;
      ProcessGlobalEvent(result);
      return 0;
    }
    case _CVXEVT_CONVOY_CANCEL_: {
      const CVXConvoyEventData* request = Request<CVXConvoyEventData>(event);
      const CConvoy* convoy = request ? Convoy(request->convoy) : nullptr;
      if (convoy == nullptr) return 0;
      const int owner = convoy->m_pOwner->GetCountryID();
      if (!RequestedByOwner(event, owner)) return 0;
      // Unlike the other convoy results, this one is addressed to the owner's country; the convoy
      // is named in the block.
      IssueConvoy<CVXConvoyEvent>(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(owner)), request);
      return 0;
    }
    default: return 0;
  }
}

// Both units must exist, be out of battle and have the same owner. The merged unit hands over its
// divisions, then its leaders and armies, and is disbanded last, because by then everything must
// have left it.
int CVXServer::Merge(CVXEvent* event) {
  const CVXUnitMergeEventData* request = Request<CVXUnitMergeEventData>(event);
  if (request == nullptr) return 0;
  // A unit merged into itself would disband the unit that just took its own divisions.
  if (request->stays == request->merged) return 0;
  SUnitFacts x;
  SUnitFacts y;
  if (!Unit(request->merged, y) || y.battles > 0) return 0;
  if (!Unit(request->stays, x) || x.battles > 0) return 0;
  if (x.owner != y.owner) return 0;
  // The only case in which BasicUpdate returns something other than 0.
  if (x.beingDeleted || y.beingDeleted) return 3;
  // The owner is the same, but both units are checked because the right to order a foreign unit is
  // decided unit by unit: holding one does not give a say over the other.
  if (!RequestedByOwner(event, x.owner, &request->stays) ||
      !RequestedByOwner(event, y.owner, &request->merged))
    return 0;
  CVXUnitServer::MoveDivisions(request->merged, request->stays);
  const CVXID owner(ID_COUNTRY, static_cast<uint32_t>(x.owner));
  for (unsigned type : {_CVXEVT_TRANSFER_ALL_LEADERS_, _CVXEVT_TRANSFER_ALL_ARMIES_}) {
    CVXTransferTroopsEvent* transfer = new CVXTransferTroopsEvent(type, owner);
    transfer->GetBlock()->from = request->merged;
    transfer->GetBlock()->to = request->stays;
    ProcessGlobalEvent(transfer);
  }
  IssueDisband(x.owner, request->merged);
  return 0;
}

// Does nothing on a machine that is not the host or for a province number out of range.
void CVXServer::TryToDestroyFacility(int province, int chance) {
  if (!CEventNetwork::IsHost() || province < 0 || province >= PROVINCE_SLOTS) return;
  // With a chance of 30, a draw of 29 goes on and a draw of 30 stops; 100 or more always goes on.
  // The draw comes before the owner lookup, so a province without an owner uses up a random number
  // too, and swapping the two would change the later draws.
  if (vxrand() % 100 >= chance) return;
  const int owner = MapSetUp::Owner(province);
  if (owner < 0) return;
  CVXProvEvent* result =
      new CVXProvEvent(_CVXEVT_DESTROY_FACILITY_, CVXID(ID_COUNTRY, static_cast<uint32_t>(owner)));
  result->GetBlock()->province = static_cast<uint32_t>(province);
  result->GetBlock()->flag = 0;
  ProcessGlobalEvent(result);
}

// Only the giving unit is looked up, to find the country the event is addressed to. If it does not
// exist, or no leader is named, nothing is issued; the receiving unit's id is passed on as given.
void CVXServer::GiveLeader(const CVXID& from, const CVXID& to, const CVXID& leader) {
  if (leader == NOID) return;
  SUnitFacts unit;
  if (!Unit(from, unit)) return;
  CVXTransferLeaderEvent* result = new CVXTransferLeaderEvent(
      _CVXEVT_TRANSFER_ONE_LEADER_, CVXID(ID_COUNTRY, static_cast<uint32_t>(unit.owner)));
  result->GetBlock()->from = from;
  result->GetBlock()->to = to;
  result->GetBlock()->leader = leader;
  ProcessGlobalEvent(result);
}
