// The king as its agents' bank: the pools, the requests kept by priority, the owners of each
// resource kept by value, and the hourly serving step that moves resources to the plans that
// matter most.
#include "ai/AIKing.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ai/AI.h"
#include "ai/AlliedArea.h"
#include "core/NotBuilt.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

int CAIKing::_LiveCount = 0;

namespace {

constexpr int kHeadSlots = 2608;

// While a whole world is freed: the provinces naming each head, found in one walk before the
// heads go, so that each head lets go of its own and not of every slot.
struct SHeadProvinces {
  // The map is read only while this is set; DropHeadProvinces clears the flag alone and leaves the
  // map's entries.
  bool noted = false;
  std::unordered_map<const CAIAgent*, std::vector<int>> byHead;
};
SHeadProvinces gHeadProvinces;

}  // namespace

void CAIKing::NoteHeadProvinces() {
  gHeadProvinces.byHead.clear();
  // Each living head gets an entry, even an empty one, so that a head without provinces is found
  // in the map and spared the walk over all slots. Agents that are not heads are not noted.
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (auto* ai = dynamic_cast<CVXAI*>(CVXCountry::Get(id)); ai != nullptr && ai->HasKing())
      gHeadProvinces.byHead[static_cast<const CAIAgent*>(ai->GetKing())];
  for (int id = 0; id < kHeadSlots; ++id) {
    const CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr || p->_pAgent == nullptr) continue;
    const auto found = gHeadProvinces.byHead.find(p->_pAgent);
    if (found != gHeadProvinces.byHead.end()) found->second.push_back(id);
  }
  gHeadProvinces.noted = true;
}

void CAIKing::DropHeadProvinces() { gHeadProvinces.noted = false; }

void CAIKing::ForgetHeadProvinces() {
  gHeadProvinces.noted = false;
  gHeadProvinces.byHead.clear();
}

CAIKing::CAIKing(CVXAI& country) : CAIAgent(country) {
  ++_LiveCount;
  // A new head may sit where a freed agent did, whose provinces were not noted as its.
  DropHeadProvinces();
}

// Frees what the head owns: allied areas, war targets and the requests of each type. The provinces
// that name it are let go first, by the note if one holds, else by walking every slot.
CAIKing::~CAIKing() {
  --_LiveCount;
  const auto noted = gHeadProvinces.noted
                         ? gHeadProvinces.byHead.find(static_cast<const CAIAgent*>(this))
                         : gHeadProvinces.byHead.end();
  if (noted != gHeadProvinces.byHead.end()) {
    // Each noted province is tested again, as it may have come to name another agent since the
    // note was taken.
    for (int id : noted->second)
      if (CProvince* p = CProvince::GetProvince(id); p != nullptr && p->_pAgent == this)
        p->_pAgent = nullptr;
  } else {
    for (int id = 0; id < kHeadSlots; ++id)
      if (CProvince* p = CProvince::GetProvince(id); p != nullptr && p->_pAgent == this)
        p->_pAgent = nullptr;
  }
  for (auto it = m_AlliedAreas.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_AlliedAreas.RemoveAll();
  for (auto it = m_WarTargets.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_WarTargets.RemoveAll();
  for (CAIRequestList& list : m_Requests) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    list.RemoveAll();
  }
}

int CAIKing::Update(CVXEvent* event) {
  if (event != nullptr && event->GetType() == _CVXEVT_TICK_RESOURCE_) {
    // The number comes out of the event, so it is checked against the count of types before it
    // serves as an array index.
    const uint32_t type = static_cast<CVXTickResourceEvent*>(event)->GetBlock()->resource;
    // Manpower and air units are not handed out by the head's own serving step.
    if (m_Active && type < AI_RESOURCE_TYPE_COUNT && type != AI_MANPOWER && type != AI_AIR)
      HandleRequest(static_cast<AIResourceType>(type));
    return 3;
  }
  if (event != nullptr && event->GetType() == _CVXEVT_ADD_OWNERAREA_) return 3;
  return CAIAgent::Update(event);
}

// ---- Pools ----

void CAIKing::AmountAdded(AIResourceType type) {
  // A request filed without a tick waits until its pool grows; this is what wakes the serving of
  // its type.
  if (m_Active && !m_Requests[type].IsEmpty()) TickResource(type);
}

void CAIKing::AddMoney(float amount) {
  m_Money += amount;
  AmountAdded(AI_MONEY);
}

// The pool is capped at the country's stock: 5 + 3 with a stock of 6 leaves 6. An excess of up to
// 0.0001 is let stand as rounding.
void CAIKing::AddManPower(float amount) {
  m_ManPower += amount;
  const float stock = m_Country.m_ManPower;
  if (m_ManPower - stock > 0.0001f) m_ManPower = stock;
  AmountAdded(AI_MANPOWER);
}

void CAIKing::AddColonists(float amount) {
  m_Colonists += amount;
  AmountAdded(AI_COLONISTS);
}

void CAIKing::AddDiplomats(float amount) {
  m_Diplomats += amount;
  AmountAdded(AI_DIPLOMATS);
}

void CAIKing::AddMerchants(float amount) {
  m_Merchants += amount;
  AmountAdded(AI_MERCHANTS);
}

// ---- Units and buildings nobody holds ----

void CAIKing::DetachArmy(CVXLandUnit& unit) { m_Armies.Remove(&unit); }
void CAIKing::DetachFleet(CVXNavalUnit& unit) { m_Fleets.Remove(&unit); }
void CAIKing::DetachAir(CVXAirUnit& unit) { m_Air.Remove(&unit); }

void CAIKing::AddBarrack(CProvince& province) { NotifyAvailableProvince(province); }

bool CAIKing::RemoveBarrack(CProvince& province) { return province._pAgent == this; }

void CAIKing::AddPortA(CProvince& province) { NotifyAvailableProvince(province); }

bool CAIKing::RemovePort(CProvince& province) { return province._pAgent == this; }

// ---- Requests ----

void CAIKing::RequestMoney(CAIPlan& plan, float amount) {
  // Money can also be taken from other plans, so a new request is ticked when the pool covers it
  // or when some plan is listed as an owner. The other amounts are ticked only when the pool
  // covers them; otherwise they wait for AmountAdded.
  AddValueRequest(plan, AI_MONEY, amount, m_Money >= amount || !m_Owners[AI_MONEY].IsEmpty());
}

void CAIKing::RequestManPower(CAIPlan& plan, float amount) {
  AddValueRequest(plan, AI_MANPOWER, amount, m_ManPower >= amount);
}

void CAIKing::RequestColonists(CAIPlan& plan, float amount) {
  AddValueRequest(plan, AI_COLONISTS, amount, m_Colonists >= amount);
}

void CAIKing::RequestDiplomats(CAIPlan& plan, float amount) {
  AddValueRequest(plan, AI_DIPLOMATS, amount, m_Diplomats >= amount);
}

void CAIKing::RequestMerchants(CAIPlan& plan, float amount) {
  AddValueRequest(plan, AI_MERCHANTS, amount, m_Merchants >= amount);
}

namespace {

// The plan's open unit request of the type, grown; or a new one, filed with a tick.
CAIUnitRequest* UnitRequest(CAIKing& king, CAIPlan& plan, AIResourceType type, float amount,
                            CProvince& target, CVXLeaderType leader, bool& made) {
  // The slot is a reference, so filling it below registers the request with its plan. An open
  // request only grows: it keeps the target and leader it was made with.
  CAIRequest*& slot = plan.CurrentRequest(type);
  made = slot == nullptr;
  if (!made) {
    auto* request = static_cast<CAIUnitRequest*>(slot);
    request->SetValue(request->GetValue() + amount);
    return request;
  }
  auto* request = static_cast<CAIUnitRequest*>(CAIRequest::Construct(&plan, type));
  request->SetValue(amount);
  request->m_LeaderType = leader;
  request->m_pTarget = &target;
  slot = request;
  (void)king;
  return request;
}

}  // namespace

void CAIKing::RequestArmy(CAIPlan& plan, float divisions, CProvince& target, CVXLeaderType leader) {
  bool made = false;
  CAIUnitRequest* request = UnitRequest(*this, plan, AI_ARMY, divisions, target, leader, made);
  if (made) AddRequest(AI_ARMY, request, true);
}

void CAIKing::RequestAir(CAIPlan& plan, float power, CProvince& target, CVXLeaderType leader) {
  bool made = false;
  CAIUnitRequest* request = UnitRequest(*this, plan, AI_AIR, power, target, leader, made);
  if (made) AddRequest(AI_AIR, request, true);
}

void CAIKing::RequestFleet(CAIPlan& plan, float power, int transports, CProvince& target,
                           CVXLeaderType leader) {
  bool made = false;
  auto* request = static_cast<CAIFleetRequest*>(
      UnitRequest(*this, plan, AI_FLEET, power, target, leader, made));
  request->m_Transports += transports;
  if (made) AddRequest(AI_FLEET, request, true);
}

void CAIKing::RequestBarrack(CAIPlan& plan, CProvince& province) {
  AddBuildRequest(plan, AI_BARRACK, province, true);
}

void CAIKing::RequestPort(CAIPlan& plan, CProvince& province) {
  AddBuildRequest(plan, AI_PORT, province, true);
}

// The requests are not deleted here but marked and cut loose from the plan; HandleRequest removes
// them in its closing pass, so a list that is being walked stays intact. The plan also leaves the
// owners, so nothing more is taken from it for others.
void CAIKing::CancelMyRequests(CAIPlan& plan) {
  if (!m_Active) return;
  for (int t = 0; t < AI_RESOURCE_TYPE_COUNT; ++t) {
    const auto type = static_cast<AIResourceType>(t);
    RemoveResourceOwner(type, plan);
    CAIRequest*& slot = plan.CurrentRequest(type);
    if (slot == nullptr) continue;
    slot->SetFullfilled();
    slot->ClearPlan();
    slot = nullptr;
  }
}

// A plan has one open request per type: asking for 20 and then for 15 leaves a single request
// grown by 35. The tick flag counts only when the request is new.
void CAIKing::AddValueRequest(CAIPlan& plan, AIResourceType type, float amount, bool tick) {
  CAIRequest*& slot = plan.CurrentRequest(type);
  if (slot == nullptr) {
    slot = CAIRequest::Construct(&plan, type);
    AddRequest(type, slot, tick);
  }
  auto* request = static_cast<CAIValueRequest*>(slot);
  request->SetValue(request->GetValue() + amount);
}

// The amount 0 only finds or makes the request; a later call for the same type replaces the wanted
// province with its own.
void CAIKing::AddBuildRequest(CAIPlan& plan, AIResourceType type, CProvince& province, bool tick) {
  AddValueRequest(plan, type, 0.0f, tick);
  auto* request = static_cast<CAIBuildRequest*>(plan.CurrentRequest(type));
  request->SetValue(request->GetValue() + 1.0f);
  request->m_pProvince = &province;
}

void CAIKing::AddRequest(AIResourceType type, CAIRequest* request, bool tick) {
  CAIRequestList& list = m_Requests[type];
  const float priority = request->GetPriority();
  auto it = list.Head();
  // Requests whose plan is gone are passed over: they read as priority 0 and would pull the new
  // one ahead of better requests behind them. With 3.0, a dead one and 2.5 in the list, a new 2.0
  // goes after the 2.5.
  for (; !it.IsNone(); it = it.Next())
    if (it.Get()->GetRequestPlan() != nullptr && it.Get()->GetPriority() < priority) break;
  if (it.IsNone())
    list.AddTail(request);
  else
    list.InsertBefore(request, it);
  if (tick) TickResource(type);
}

void CAIKing::TickResource(AIResourceType type) {
  if (m_PendingTick[type] != 0) return;
  m_PendingTick[type] = 1;
  auto* event = new CVXTickResourceEvent(_CVXEVT_TICK_RESOURCE_, GetID());
  event->GetBlock()->resource = static_cast<uint32_t>(type);
  CDate due = CVXGame::GetCurrentDate();
  due.AddHours(1);
  ScheduleLocalEvent(event, due);
}

// Keeps the owners from the lowest root value to the highest, the order that the early stop in
// HandleRequest counts on. A value of 1.5 goes between 1.0 and 2.0; a plan already listed stays
// where it is.
void CAIKing::AddResourceOwner(AIResourceType type, CAIPlan& plan) {
  CList<CAIPlan*>& owners = m_Owners[type];
  if (owners.Contains(&plan)) return;
  const float value = plan.GetRootValue();
  for (auto it = owners.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->GetRootValue() > value) {
      owners.InsertBefore(&plan, it);
      return;
    }
  owners.AddTail(&plan);
}

void CAIKing::RemoveResourceOwner(AIResourceType type, CAIPlan& plan) {
  CList<CAIPlan*>& owners = m_Owners[type];
  auto it = owners.Find(&plan);
  if (it.IsNone()) return;
  // While HandleRequest walks the owners an entry is only blanked, since removing it could pull
  // the node from under that walk; the blanks are swept out when the walk is over.
  if (m_Busy != 0)
    it.Get() = nullptr;
  else
    owners.Remove(it);
}

// Goes through the open requests in list order. Each draws on the head's own holdings first and
// then, if it is no unit request, on plans worth less. A second pass removes what is fulfilled or
// has lost its plan.
void CAIKing::HandleRequest(AIResourceType type) {
  // Cleared before the serving, so that requests made during it, such as those of plans that gave
  // something up, can schedule the next tick.
  m_PendingTick[type] = 0;
  CAIRequestList& list = m_Requests[type];
  for (auto it = list.Head(); !it.IsNone();) {
    auto next = it.Next();
    CAIRequest* request = it.Get();
    if (request->IsFullfilled() || request->GetRequestPlan() == nullptr) {
      it = next;
      continue;
    }
    if (request->IsUnitRequest()) {
      request->CollectUnits(*this);
    } else {
      request->Collect(*this);
      if (!request->IsFullfilled() && request->GetRequestPlan() != nullptr) {
        m_Busy = 1;
        const float wanted = request->GetPriority();
        CList<CAIPlan*>& owners = m_Owners[type];
        // The plan worth least gives first, and the walk can stop at the first one worth too much.
        // For a request of priority 2.0 an owner at 1.5 gives, while one at 1.95 ends the walk.
        for (auto o = owners.Head(); !o.IsNone(); o = o.Next()) {
          if (request->IsFullfilled() || request->GetRequestPlan() == nullptr) break;
          CAIPlan* owner = o.Get();
          if (owner == nullptr) continue;
          // Only from plans worth at least 0.1 less.
          if (owner->GetRootValue() + 0.1f >= wanted) break;
          request->Collect(*owner);
        }
        for (auto o = owners.Head(); !o.IsNone();) {
          auto after = o.Next();
          if (o.Get() == nullptr) owners.Remove(o);
          o = after;
        }
        m_Busy = 0;
      }
    }
    it = next;
  }
  // The plan's slot is emptied before the delete, so that it does not go on naming a freed
  // request. It is compared first, so that a slot naming another request is left alone.
  for (auto it = list.Head(); !it.IsNone();) {
    auto next = it.Next();
    CAIRequest* request = it.Get();
    if (request->GetRequestPlan() == nullptr || request->IsFullfilled()) {
      if (CAIPlan* plan = request->GetRequestPlan())
        if (plan->CurrentRequest(type) == request) plan->CurrentRequest(type) = nullptr;
      list.Remove(it);
      delete request;
    }
    it = next;
  }
  if (type == AI_ARMY) HandleArmyOverflow();
  if (type == AI_FLEET) HandleFleetOverflow();
}

// ---- The requests' own steps ----

namespace {

bool AreNeighbours(CVXOwnerArea& area, CVXOwnerArea* other) {
  if (other == nullptr) return false;
  // An entry whose count is 0 does not make the areas neighbours.
  for (auto it = area.GetNeighbors().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->area == other && it.Get()->count > 0) return true;
  return false;
}

}  // namespace

// The new request belongs to the caller until AddRequest files it; from then on the king deletes
// it. A type outside the cases gives null.
CAIRequest* CAIRequest::Construct(CAIPlan* plan, AIResourceType type) {
  switch (type) {
    case AI_MONEY:
    case AI_MANPOWER:
    case AI_COLONISTS:
    case AI_DIPLOMATS:
    case AI_MERCHANTS: return new CAIAmountRequest(type, plan);
    case AI_ARMY: return new CAIArmyRequest(type, plan);
    case AI_AIR: return new CAIAirRequest(type, plan);
    case AI_FLEET: {
      auto* request = new CAIFleetRequest(type, plan);
      request->m_LeaderType = LEADER_ADMIRAL;
      return request;
    }
    case AI_BARRACK:
    case AI_PORT: {
      auto* request = new CAIBuildRequest(type, plan);
      request->SetValue(1.0f);
      return request;
    }
    default: return nullptr;
  }
}

// Asked of the plan at each call, so the serving step sees a changed value at once, while the
// request keeps the place in the list it was filed at.
float CAIRequest::GetPriority() const { return m_pPlan ? m_pPlan->GetRootValue() : 0.0f; }

void CAIAmountRequest::Collect(CAIAgent& source) {
  float held = 0.0f;
  switch (m_Type) {
    case AI_MONEY: held = source.GetMoney(); break;
    case AI_MANPOWER: held = source.GetManPower(); break;
    case AI_COLONISTS: held = source.GetColonists(); break;
    case AI_DIPLOMATS: held = source.GetDiplomats(); break;
    default: held = source.GetMerchants(); break;
  }
  // A source that holds too little gives what it has: with 50 wanted and 30 held, 30 move and 20
  // stay in the request.
  const float a = std::min(GetValue(), held);
  if (a <= 0.0f || m_pPlan == nullptr) return;
  SetValue(GetValue() - a);
  CAIPlan& plan = *m_pPlan;
  switch (m_Type) {
    case AI_MONEY: source.GiveMoney(plan, a); break;
    case AI_MANPOWER: source.GiveManPower(plan, a); break;
    case AI_COLONISTS: source.GiveColonists(plan, a); break;
    case AI_DIPLOMATS: source.GiveDiplomats(plan, a); break;
    default: source.GiveMerchants(plan, a); break;
  }
  // A plan that gave something up asks for it again.
  if (source.IsActive() && source.IsPlan()) {
    CAIKing* king = source.GetKing();
    CAIPlan& giver = *source.GetPlan();
    if (king == nullptr) return;
    switch (m_Type) {
      case AI_MONEY: king->RequestMoney(giver, a); break;
      case AI_MANPOWER: king->RequestManPower(giver, a); break;
      case AI_COLONISTS: king->RequestColonists(giver, a); break;
      case AI_DIPLOMATS: king->RequestDiplomats(giver, a); break;
      default: king->RequestMerchants(giver, a); break;
    }
  }
}

// Takes the one held building with the lowest score, the squared distance plus penalties. A
// barrack 500 away scores 250000 in the wanted area, 290000 in a neighbouring one and 4250000 in
// one further off. A port outside the wanted area pays 1000000 instead, neighbour or not.
void CAIBuildRequest::Collect(CAIAgent& source) {
  const bool port = m_Type == AI_PORT;
  CList<CProvince*>* held = port ? source.GetPortList() : source.GetBarrackList();
  if (m_pProvince == nullptr || held == nullptr || held->IsEmpty() || m_pPlan == nullptr) return;
  CVXOwnerArea* wantedArea = m_pProvince->GetOwnerArea();
  CProvince* best = nullptr;
  double bestScore = 0.0;
  for (auto it = held->Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = it.Get();
    if (p == nullptr) continue;
    // Enemy units rule a port out, but only add 250000 to a barrack's score.
    const bool enemies = p->HasEnemyUnits(source.GetCountryID());
    if (port && enemies) continue;
    // Widened before the subtraction, so that the squares of large distances are formed in
    // floating point and cannot overflow an integer.
    const double dx =
        static_cast<double>(m_pProvince->GetBuildingPoint().x) - p->GetBuildingPoint().x;
    const double dy =
        static_cast<double>(m_pProvince->GetBuildingPoint().y) - p->GetBuildingPoint().y;
    double score = dx * dx + dy * dy;
    if (!port && enemies) score += 250000.0;
    CVXOwnerArea* area = p->GetOwnerArea();
    if (area != wantedArea) {
      if (port) {
        if (wantedArea != nullptr) score += 1000000.0;
      } else if (wantedArea != nullptr && !AreNeighbours(*wantedArea, area)) {
        score += 4000000.0;
      } else {
        score += 40000.0;
      }
    }
    if (best == nullptr || score < bestScore) {
      best = p;
      bestScore = score;
    }
  }
  // Without a candidate the request stays open, and the next source can be asked.
  if (best == nullptr) return;
  SetFullfilled();
  CAIPlan& plan = *m_pPlan;
  if (port)
    source.GivePort(plan, *best);
  else
    source.GiveBarrack(plan, *best);
  // A military plan that gave its building away asks for another, measured from its own target;
  // without a target it asks for none.
  if (source.IsActive() && source.IsPlan() && source.GetPlan()->IsMilitaryPlan()) {
    auto* giver = static_cast<CAIMilitaryPlan*>(source.GetPlan());
    CAIKing* king = source.GetKing();
    if (king != nullptr && giver->GetTarget() != nullptr) {
      if (port)
        king->RequestPort(*giver, *giver->GetTarget());
      else
        king->RequestBarrack(*giver, *giver->GetTarget());
    }
  }
}
