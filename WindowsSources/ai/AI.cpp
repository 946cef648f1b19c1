// The computer-run country: its king's life with the country's, and the changes it passes on.
#include "ai/AI.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "ai/AIKing.h"
#include "ai/AirMarshal.h"
#include "ai/ForeignMinister.h"
#include "core/Debug.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/PeaceOffer.h"
#include "politics/TradeDeal.h"
#include "politics/War.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Scheduler.h"

namespace {

// Ids taken from kill events still in the queue. NoteKill fills the list, DeleteDueKills empties
// it. It lives at file level, as does the filter below, because gEventScheduler.ForEach is handed
// a plain function that carries no state of its own.
std::vector<CVXID> gDueKills;
// The country whose agents' kill events are taken; null takes every kill event.
const CVXAI* gKillsOf = nullptr;

void NoteKill(CVXEvent* event) {
  if (event == nullptr || event->GetType() != _CVXEVT_KILL_ || event->GetReceiver() == NOID) return;
  // With a filter set, an event whose receiver is not an agent, such as a unit, fails the cast and
  // stays in the queue with its receiver intact.
  if (gKillsOf != nullptr) {
    auto* agent = dynamic_cast<CAIAgent*>(CIdentity::GetObjectFromID(event->GetReceiver()));
    if (agent == nullptr || &agent->GetCountry() != gKillsOf) return;
  }
  gDueKills.push_back(event->GetReceiver());
  // Blanking the receiver marks the event as taken: a later ForEach stops at the NOID test above,
  // so one event is not noted twice.
  event->SetReceiver(NOID);
}

// Units anywhere (a fleet handed to an ally keeps its agent when the ally's head does not take
// it) stop naming the noted agents as theirs; their pointers are only compared.
void ReleaseUnitsOfDueKills() {
  // This has to run before DeleteDueKills. It turns ids into live agents, and once those are
  // deleted the ids would find nothing and the units would keep pointers to freed memory.
  std::unordered_set<const CAIAgent*> ending;
  for (const CVXID& id : gDueKills)
    if (auto* agent = dynamic_cast<CAIAgent*>(CIdentity::GetObjectFromID(id))) ending.insert(agent);
  if (ending.empty()) return;
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* country = CVXCountry::Get(id))
      for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next())
        if (CVXUnit* unit = it.Get(); unit != nullptr && ending.count(unit->agent) != 0)
          unit->SetAgent(nullptr);
}

// Deletes what the noted kill events name; each is looked up again, since deleting one agent
// can delete others.
void DeleteDueKills() {
  for (const CVXID& id : gDueKills) {
    // Ids in the dynamic range are looked up among the dynamic objects first. Whatever is not
    // found there falls through to the general lookup below, where a null result makes the delete
    // do nothing.
    if (id.type > ID_CREATOR_BASE - 1)
      if (CVXDynamicObject* object = CVXDynamicObject::GetObjectFromID(DynamicID(id))) {
        delete object;
        continue;
      }
    delete CIdentity::GetObjectFromID(id);
  }
  gDueKills.clear();
}

}  // namespace

// The king is handed a reference to a country still under construction, so at this point only the
// CVXCountry part can be relied on to be complete. He is created here but started in Init.
CVXAI::CVXAI() {
  m_pKing = new CAIKing(*this);
  m_pKing->Create();
}

// After Cleanup or Shutdown the king pointer is already null, and the delete has no effect.
CVXAI::~CVXAI() {
  delete m_pKing;
  m_pKing = nullptr;
  // A country that leaves the game (annexed, dropped) cancelled its agents, and they wait for
  // their kill events; they name this country, so they go with it, and the events find nobody.
  gDueKills.clear();
  // The filter is set just for this walk and must return to null afterwards, because TotalShutdown
  // relies on null to collect the kill events of all countries.
  gKillsOf = this;
  gEventScheduler.ForEach(&NoteKill);
  gKillsOf = nullptr;
  ReleaseUnitsOfDueKills();
  DeleteDueKills();
}

// The null test comes first, so code behind a true result may use m_pKing without testing it
// again.
bool CVXAI::KingActive() const {
  // The computer players decide on the host only.
  return m_pKing != nullptr && m_pKing->IsActive() && CVXGame::IsHost();
}

int CVXAI::Init() {
  if (m_pKing != nullptr) m_pKing->Start();
  return CVXCountry::Init();
}

// Dropping the pointer makes KingActive false from here on, so later units, money and land areas
// are no longer passed to the cancelled king.
void CVXAI::Cleanup() {
  // Cancelling ends the king; it is not deleted here.
  if (m_pKing != nullptr) m_pKing->Cancel();
  m_pKing = nullptr;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) it.Get()->SetAgent(nullptr);
}

// Unlike Cleanup, this deletes the king and his direct sub-agents at once instead of leaving them
// to their kill events.
int CVXAI::Shutdown() {
  m_ShuttingDown = 1;
  if (m_pKing != nullptr) {
    CList<CAIAgent*>& subs = m_pKing->GetSubAgents();
    while (!subs.IsEmpty()) {
      CAIAgent* sub = subs.Head().Get();
      // The agent leaves the list before it is cancelled and deleted, so the list does not hold a
      // dead pointer and the loop moves towards its end.
      subs.Remove(subs.Head());
      sub->Cancel();
      delete sub;
    }
    m_pKing->Cleanup();
    delete m_pKing;
    m_pKing = nullptr;
  }
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
    if (CVXUnit* unit = it.Get()) {
      // Both links from a unit to agents are cut, since the agents they name may just have been
      // deleted.
      unit->rejectingAgents.RemoveAll();
      unit->SetAgent(nullptr);
    }
  }
  return 0;
}

bool CVXAI::IsControlled() const {
  // The first country holding control decides: its flag is searched for at once.
  const void* first = std::memchr(m_MilitaryControl, 1, sizeof m_MilitaryControl);
  if (first == nullptr) return false;
  const int id = static_cast<int>(static_cast<const bool*>(first) - m_MilitaryControl);
  // Control by country 0 counts without consulting gCountryControl.
  if (id == 0) return true;
  return gCountryControl[id] != CONTROL_COMPUTER;
}

// Without an active king there is nobody to assign the unit to, so it goes through
// CAIAgent::LoseUnit. Otherwise a unit that is neither land nor air is treated as a fleet.
void CVXAI::GainUnit(CVXUnit& unit) {
  if (!KingActive()) {
    CAIAgent::LoseUnit(unit);
    return;
  }
  if (unit.isLandUnit())
    m_pKing->AssignArmy(static_cast<CVXLandUnit&>(unit));
  else if (unit.isAirUnit())
    m_pKing->AssignAir(static_cast<CVXAirUnit&>(unit));
  else
    m_pKing->AssignFleet(static_cast<CVXNavalUnit&>(unit));
}

void CVXAI::AddManPower(float amount) {
  const float before = m_ManPower;
  CVXCountry::AddManPower(amount);
  // The king receives what the pool really gained, not the amount asked for. If the base class
  // turns 10 into 13 for an amount of 5, he gets 3. A fall or no change is not passed on.
  const float rise = m_ManPower - before;
  if (rise > 0.0f && KingActive()) m_pKing->AddManPower(rise);
}

// The sign picks the call, and the king is given a positive sum either way: -20 arrives as
// RemoveMoney(20).
void CVXAI::ChangeTreasury(float amount, bool flag) {
  if (amount == 0.0f || !flag || !KingActive()) return;
  if (amount > 0.0f)
    m_pKing->AddMoney(amount);
  else
    m_pKing->RemoveMoney(-amount);
}

void CVXAI::AddLandArea(CVXLandArea& area) {
  // The king hears of the area before the base class adds it, and in RemoveLandArea before the
  // base class takes it away. In both cases he sees the country as it was before the change.
  if (KingActive()) m_pKing->NotifyLandAreaAdded(area);
  CVXCountry::AddLandArea(area);
}

bool CVXAI::RemoveLandArea(CVXLandArea& area) {
  if (KingActive()) m_pKing->NotifyLandAreaRemoved(area);
  return CVXCountry::RemoveLandArea(area);
}

void CVXAI::DeleteUnit(const DynamicID& id) {
  CVXCountry::DeleteUnit(id);
  // A null test is enough here, where other methods ask KingActive: the lists are kept up to date
  // even while the king is inactive or this machine is not the host.
  if (m_pKing == nullptr) return;
  // Looked up by id after the base call, so no unit pointer is held across it.
  auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
  if (unit == nullptr) return;
  if (unit->isNavalUnit())
    m_pKing->GetFleetList()->Remove(unit);
  else if (unit->isLandUnit())
    m_pKing->GetArmyList()->Remove(unit);
  else
    m_pKing->GetAirList()->Remove(unit);
}

void CVXAI::OnGameStarted() {
  if (!CVXGame::IsHost()) return;
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    auto* war = dynamic_cast<CVXWar*>(it.Get());
    // A war that lacks either side has no pairs to announce.
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    const CVXCountryList& attackers = war->m_pAttackers->Participants();
    const CVXCountryList& defenders = war->m_pDefenders->Participants();
    // Every attacker is paired with every defender, attacker first: two attackers and three
    // defenders give six notices.
    for (auto a = attackers.Head(); !a.IsNone(); a = a.Next())
      for (auto d = defenders.Head(); !d.IsNone(); d = d.Next()) {
        CVXCountry* attacker = CVXCountry::Get(a.Get());
        CVXCountry* defender = CVXCountry::Get(d.Get());
        if (attacker != nullptr && defender != nullptr)
          CAIRouter::Notify(AI_NOTIFY_WAR, &CAISubscriber::NotifyWar, *attacker, *defender);
      }
  }
}

// ---- Answers to offers ----

namespace {

// An offer is taken when its chance beats a draw of 0-99: 0 never, 100 always.
bool Takes(int chance) { return chance > vxrand() % 100; }

CVXAlliance* AllianceOf(const DynamicID& id) {
  return dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(id));
}

// A linear search of the global offers. Null means that no listed offer has this id, which
// handleOfferPeace answers with a refusal.
CVXPeaceOffer* PeaceOfferOf(const DynamicID& id) {
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next()) {
    auto* offer = dynamic_cast<CVXPeaceOffer*>(it.Get());
    if (offer != nullptr && offer->GetID() == id) return offer;
  }
  return nullptr;
}

// An unknown id yields a text instead of null, because the result is passed to a %s in LogAI.
const char* NameOf(int id) {
  const CVXCountry* country = CVXCountry::Get(id);
  return country != nullptr ? country->GetName() : "";
}

}  // namespace

void CVXAI::TotalShutdown() {
  // Agents and units that ended in the last moments of the game wait for their kill event: they
  // go now, before the queue is emptied without delivering it.
  gDueKills.clear();
  // gKillsOf is null here, so NoteKill skips its country test and takes units as well as agents.
  gEventScheduler.ForEach(&NoteKill);
  DeleteDueKills();
  CAISubscriber::TotalShutdown();
}

// A true result implies a non-null m_pKing, which the peace and trade answers below depend on.
bool CVXAI::Answers() const { return CVXGame::IsHost() && KingActive(); }

int CVXAI::handleOfferMilitaryAccess(CVXTwoCountryEvent* event) {
  if (Answers()) {
    const int asker = static_cast<int>(event->GetBlock()->country);
    if (Takes(ShouldWeAcceptMilitaryAccess(asker)))
      AcceptMilitaryAccess(asker);
    else
      DeclineMilitaryAccess(asker);
  }
  return CVXCountry::handleOfferMilitaryAccess(event);
}

int CVXAI::handleAskJoinAlliance(CVXAllianceEvent* event) {
  if (Answers()) {
    const CVXAllianceEventData* block = event->GetBlock();
    const int asker = static_cast<int>(block->country);
    // If the alliance no longer exists, the test stops before the draw and the request is
    // declined. Otherwise a chance of 30 accepts on draws 0 to 29.
    if (AllianceOf(block->alliance) != nullptr &&
        vxrand() % 100 < ShouldWeAcceptJoinRequest(asker)) {
      LogAI("%s allows %s to join", GetName(), NameOf(asker));
      AllowToJoinAlliance(block->alliance, asker);
    } else {
      LogAI("%s disallows %s to join", GetName(), NameOf(asker));
      DeclineToJoinAlliance(block->alliance, asker);
    }
  }
  return CVXCountry::handleAskJoinAlliance(event);
}

int CVXAI::handleInviteAlliance(CVXAllianceEvent* event) {
  if (Answers()) {
    const CVXAllianceEventData* block = event->GetBlock();
    const int inviter = static_cast<int>(block->country);
    // Same rule as for join requests: a vanished alliance is declined without a draw.
    if (AllianceOf(block->alliance) != nullptr &&
        vxrand() % 100 < ShouldWeAcceptAlliance(inviter)) {
      LogAI("%s accepts alliance with %s", GetName(), NameOf(inviter));
      JoinAlliance(block->alliance, inviter);
    } else {
      LogAI("%s declines alliance with %s", GetName(), NameOf(inviter));
      DeclineAlliance(block->alliance, inviter);
    }
  }
  return CVXCountry::handleInviteAlliance(event);
}

int CVXAI::handleOfferPeace(CVXPeaceOfferEvent* event) {
  CVXCountry::handleOfferPeace(event);
  if (!Answers()) return 3;
  const CVXPeaceOfferEventData* block = event->GetBlock();
  const int offerer = static_cast<int>(block->country);
  CVXPeaceOffer* offer = PeaceOfferOf(block->offer);
  // The offer may be gone by now. The offerer still gets an answer.
  if (offer == nullptr) {
    DeclinePeace(offerer, block->offer);
    return 3;
  }
  // The war is entered in the offer before the minister judges it and before AcceptPeace is sent.
  if (m_pDiplomacy != nullptr) offer->m_War = m_pDiplomacy->GetWarID(offerer);
  CAIForeignMinister* minister = m_pKing->GetForeignMinister();
  // The minister decides here without a draw in this method; with no minister the offer is
  // declined.
  if (minister != nullptr && minister->ShallWeAcceptPeaceOffer(offerer, block->offer)) {
    LogAI("%s accepts peace with %s", GetName(), NameOf(offerer));
    AcceptPeace(offerer, block->offer);
  } else {
    LogAI("%s declines peace with %s", GetName(), NameOf(offerer));
    DeclinePeace(offerer, block->offer);
  }
  return 3;
}

int CVXAI::handleDiplomaticEvent(CVXDiplomaticEvent* event) {
  const CVXDiplomaticEventData* block = event->GetBlock();
  // An annexation ends this country inside the base handling: nothing of it is touched after.
  if (block->action == DIPLO_ANNEX_NATION) return CVXCountry::handleDiplomaticEvent(event);
  CVXCountry::handleDiplomaticEvent(event);
  // Only open offers are answered; an answer is never answered again.
  if (!Answers() || block->kind != 0) return 3;
  const int offerer = static_cast<int>(block->fromCountry);
  CVXCountry* from = Get(offerer);
  // The claims answers take the country itself rather than its id, so it has to exist.
  if (from == nullptr) return 3;
  switch (block->action) {
    // Accepted outright, with neither a chance nor a minister consulted.
    case DIPLO_ASSUME_MILITARY_CONTROL: AcceptMilitaryControl(offerer); break;
    case DIPLO_DEMAND_TERRITORY:
      if (Takes(ShouldWeAcceptClaims(offerer)))
        AcceptClaims(from);
      else
        DeclineClaims(from);
      break;
    case DIPLO_TRADE:
    case DIPLO_OFFER_TA: {
      // The deal is rebuilt from the event's block, and the same object is then judged and sent
      // back with the answer.
      CTradeDeal deal;
      deal.Init(*block);
      CAIForeignMinister* minister = m_pKing->GetForeignMinister();
      if (minister != nullptr && minister->ShouldWeAcceptTrade(offerer, deal))
        AcceptTrade(offerer, deal);
      else
        DeclineTrade(offerer, deal);
      break;
    }
    case DIPLO_OFFER_NON_AGGRESSION:
      if (Takes(ShouldWeAcceptNonAggressionPact(offerer)))
        AcceptNonAggressionPact(offerer);
      else
        DeclineNonAggressionPact(offerer);
      break;
    // Other actions get no answer here; the base class has already handled them.
    default: break;
  }
  return 3;
}

int CVXAI::handleAddDivision(CVXAddDivisionEvent* event) {
  // The base class goes first, so the refresh below runs after the division has been handled.
  const int result = CVXCountry::handleAddDivision(event);
  // New air wings join the air marshal's order of battle.
  if (CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID())) marshal->RefreshOob();
  return result;
}

// ---- Air missions ----

float CVXAI::EvaluateAirSuperiorityCombat(CAirAiSample& own, CAirAiSample& enemy,
                                          CProvince& target) {
  const float v = CVXCountry::EvaluateAirSuperiorityCombat(own, enemy, target);
  const CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID());
  if (marshal == nullptr) return v;
  const CAIAirMarshal::SModifier& m = marshal->GetAirSuperiorityModifier(target.GetNumber());
  // With a score of 10, a factor of 1.5 and a bonus of 2, the result is 17.
  return v * m.factor + m.bonus;
}

float CVXAI::SumAirSuperiorityCombats(const CAirAiSample& own, const CAirAiSample& enemy,
                                      CProvince& target, int times) {
  // Each score weighed as EvaluateAirSuperiorityCombat weighs it: the marshal and its modifier
  // stay as they are while the numbers are drawn.
  const SAirSuperiorityTerms terms = AirSuperiorityTerms(own, enemy, target);
  const CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID());
  const CAIAirMarshal::SModifier* m =
      marshal != nullptr ? &marshal->GetAirSuperiorityModifier(target.GetNumber()) : nullptr;
  // This is a total, not an average. The bonus is added once per draw, so four draws count it four
  // times, and zero draws give 0.
  float sum = 0.0f;
  for (int i = 0; i < times; ++i) {
    const float v = AirSuperiorityScore(terms);
    sum += m != nullptr ? v * m->factor + m->bonus : v;
  }
  return sum;
}

float CVXAI::EvaluateInterdictionCombat(CAirAiSample& own, CAirAiSample& enemy, CProvince& target) {
  const float v = CVXCountry::EvaluateInterdictionCombat(own, enemy, target);
  const CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID());
  if (marshal == nullptr) return v;
  // A score of 10 becomes 20 where a bombing request stands and 5 where none does. Without a
  // marshal it stays 10.
  return marshal->HasBombRequest(target.GetNumber()) ? v * 2.0f : v * 0.5f;
}

float CVXAI::EvaluateLogisticalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                            CProvince& target) {
  const float v = CVXCountry::EvaluateLogisticalStrikeCombat(own, enemy, target);
  const CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID());
  // Here a missing request leaves the score unchanged instead of halving it as for interdiction.
  return marshal != nullptr && marshal->HasBombRequest(target.GetNumber()) ? v * 10.0f : v;
}

float CVXAI::EvaluateNavalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy, CProvince& target) {
  // Provinces of any other terrain are ruled out with a fixed low score before a combat is
  // evaluated.
  if (target.GetTerrain() != 8 && target.GetTerrain() != 9) return -1000.0f;
  // The base class version is named on purpose in the call: the override above would add the air
  // superiority modifier on top of the naval strike one.
  const float a = CVXCountry::EvaluateAirSuperiorityCombat(own, enemy, target);
  const CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID());
  if (marshal == nullptr) return a;
  const CAIAirMarshal::SModifier& m = marshal->GetNavalStrikeModifier(target.GetNumber());
  return a * m.factor + m.bonus;
}
