// The diplomacy server's checks and outcomes: diplomatic actions with their draws, the
// two-country requests, technology gifts, annexation, alliances, peace answers, war
// declarations and split wars. The host trusts no request but from the player of the country
// that acts.
#include "politics/DiplomacyServer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ai/AIAgent.h"
#include "ai/Preferences.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/CountryEconomy.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/ServerRequest.h"
#include "politics/War.h"
#include "session/Cheats.h"
#include "session/CountryCreationInfo.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Server.h"

namespace {

// The same number as DIPLOMACY_ACTION_COUNT; a new action has to raise both, or its requests are
// dropped here.
constexpr int kAllActions = 26;
constexpr int kTrade = 17;
constexpr int kTradeAgreement = 20;
constexpr int kCoup = 6;
constexpr int kInfluence = 5;
// DeclareWar never brings this country id into the Axis or the Allies when it is attacked; it gets
// an ordinary war.
constexpr int kUnallied = 163;

using ServerRequest::Block;
using ServerRequest::CountryID;

CVXCountry* Country(uint32_t id) {
  // Ids come straight from request blocks. Compared unsigned, a -1 turned into 4294967295 fails
  // the same test as 186 does, and both give null.
  return id < static_cast<uint32_t>(COUNTRY_COUNT) ? CVXCountry::Get(static_cast<int>(id))
                                                   : nullptr;
}

// The acting country of a request, when it exists and the sender plays it.
CVXCountry* Actor(CVXEvent* request, uint32_t id) {
  CVXCountry* country = Country(id);
  if (country == nullptr) return nullptr;
  return CVXServer::RequestedByOwner(request, static_cast<int>(id)) ? country : nullptr;
}

CVXAlliance* FindAlliance(const CVXID& id) {
  // The cast gives null when the id belongs to another kind of object, so a war's id sent in place
  // of an alliance's is refused by the callers' null checks.
  return dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(id));
}

CVXWar* FindWar(const CVXID& id) {
  return dynamic_cast<CVXWar*>(CVXDynamicObject::GetObjectFromID(id));
}

bool AtWar(const CVXCountry& a, int b) {
  // Reads a's record of b, not b's record of a. A country without a diplomacy, or an id outside
  // the table, counts as not at war.
  const CVXDipRelation* relation = a.m_pDiplomacy ? a.m_pDiplomacy->GetRelation(b) : nullptr;
  return relation != nullptr && relation->m_bAtWar;
}

CVXAlliance* MilitaryAlliance(const CVXCountry& c) {
  return c.m_pDiplomacy ? FindAlliance(c.m_pDiplomacy->GetMilitaryAllianceID()) : nullptr;
}

int Count(const CVXAlliance* alliance) {
  // The cast is needed because the participants are not reachable through a const alliance; the
  // list is only counted. A missing side counts as 0, so callers may pass null.
  return alliance ? const_cast<CVXAlliance*>(alliance)->Participants().GetSize() : 0;
}

// The send date: the actor may send nothing more to the target for 7 days.
CVXEvent* SendDate(int actor, int target) {
  // The event is addressed to the actor and its block names the target. Sent on the 1st of a
  // month, it carries the 8th.
  auto* event = new CVXSetAllowedToSendDateEvent(_CVXEVT_SET_SEND_DATE_, CountryID(actor));
  event->GetBlock()->country = static_cast<uint32_t>(target);
  CDate date = CVXGame::GetCurrentDate();
  date.AddDays(7);
  event->GetBlock()->date = date;
  return event;
}

CVXTwoCountryEvent* TwoCountry(unsigned type, uint32_t target, uint32_t actor) {
  // The target is both the addressee and otherCountry, the actor is country. Swapping the two
  // arguments would turn the action round.
  auto* event = new CVXTwoCountryEvent(type, CountryID(static_cast<int>(target)));
  event->GetBlock()->otherCountry = target;
  event->GetBlock()->country = actor;
  event->GetBlock()->flag1 = 1;
  return event;
}

CVXAllianceEvent* AllianceEvent(unsigned type, int to, uint32_t other, const CVXID& alliance,
                                int actor, uint8_t flag = 0) {
  auto* event = new CVXAllianceEvent(type, CountryID(to));
  event->GetBlock()->otherCountry = other;
  event->GetBlock()->alliance = DynamicID(alliance);
  event->GetBlock()->country = static_cast<uint32_t>(actor);
  event->GetBlock()->flag = flag;
  return event;
}

// ---- Diplomatic actions ----

int InfluenceResult(const CVXCountry& from, const CVXCountry& to) {
  const int f = from.GetCountryID();
  const int t = to.GetCountryID();
  // The chance is a percentage built up from here: it starts at 2 plus the target's dissent, and
  // each term below adds or takes points. It is not clamped, so it may end below 0 or above 100.
  float chance = 2.0f + to.m_Dissent;
  // The difficulty modifiers are fractions: a lead of 0.1 for the influencing country is worth 10
  // points.
  chance +=
      (CDifficulty::GetDiffMod(f, DIFF_DIPLOMACY) - CDifficulty::GetDiffMod(t, DIFF_DIPLOMACY)) *
      100.0f;
  chance -= from.m_Belligerence;
  chance += static_cast<float>((from.m_BaseIC - to.m_BaseIC) / 5);
  // Only one of the two penalties applies: a target at war with the influencing country costs 85
  // points, not 95.
  if (AtWar(to, f))
    chance -= 85.0f;
  else if (to.AmIAtWar())
    chance -= 10.0f;
  // Sharing an alliance helps by 20 points. In another alliance the leader is harder to sway (150)
  // than a plain member (99); a target in no alliance changes nothing.
  if (const CVXAlliance* alliance = MilitaryAlliance(to)) {
    if (alliance == MilitaryAlliance(from))
      chance += 20.0f;
    else if (alliance->GetLeader() == t)
      chance -= 150.0f;
    else
      chance -= 99.0f;
  }
  // Equal government types give g = 4 and 40 points; two steps apart give 2 and 20 points; six
  // steps apart give -2, which takes 20 points away and also narrows the draw below to two
  // results.
  const int g = 4 - std::abs(from.GetGovernmentType() - to.GetGovernmentType());
  chance += static_cast<float>(g * 10);
  const int divisor = g < 0 ? 2 : 5;
  // The minister's modifier is a factor around 1: 1.2 adds 20 points, 0.9 takes 10.
  chance +=
      (from.GetMinisterModifier(static_cast<VLTDiplomacyAction>(kInfluence), t) - 1.0f) * 100.0f;
  const bool computer = gCountryControl[t] == CONTROL_COMPUTER;
  // Only a computer-run target resists by its preferences, 9 points a step: a resistance of 5
  // takes 45 points.
  if (computer && to.m_pPreferences != nullptr)
    chance -= 9.0f * static_cast<float>(to.m_pPreferences->GetResistVal(f));
  // The cheat's result 5 lies beyond what the draw below can give (0 to 4), and it returns without
  // using up a random number.
  if (CVXCheats::_isAcceptDiplo && computer) return 5;
  // A chance of 24.6 is rounded to 25, so rolls below 25 pass. A pass draws the result from 0 to 4
  // (0 or 1 when g is negative), a miss gives 1; the result 1 therefore does not tell a miss from
  // a pass.
  if (vxrand() % 100 < static_cast<int>(std::lround(chance))) return vxrand() % divisor;
  return 1;
}

void DiplomaticAction(CVXEvent* event) {
  const auto* request = Block<CVXDiplomaticEventData>(event);
  // The action is unsigned, so this one comparison covers the whole range 0 to 25.
  if (request == nullptr || request->action >= static_cast<uint32_t>(kAllActions)) return;
  CVXCountry* from = Country(request->fromCountry);
  CVXCountry* to = Country(request->toCountry);
  if (from == nullptr || to == nullptr || from->m_pDiplomacy == nullptr) return;
  // A request comes from the country that makes it; an answer (types 1 and 2) from either side,
  // since a trade or pact is answered with the proposer first. The price is the handler's.
  const int f = from->GetCountryID();
  const bool sent = request->kind == 1 || request->kind == 2
                        ? CVXServer::RequestedByEither(event, f, to->GetCountryID())
                        : CVXServer::RequestedByOwner(event, f);
  if (!sent) return;
  const int action = static_cast<int>(request->action);
  // This draw is made for each accepted action, even when a coup or an influence replaces it
  // below. Moving it into a branch would shift the random numbers that follow.
  int result = 1 + vxrand() % 5;
  if (action == kCoup && from->m_Money > 0.0f) {
    // A coup gives 1 for success and 0 for failure: with a chance of 30, rolls below 30 succeed.
    result = vxrand() % 100 < from->GetCoupChance(to->GetCountryID()) ? 1 : 0;
    // Here the cheat asks that the acting country is not computer-run, while in InfluenceResult it
    // asks that the target is.
    if (CVXCheats::_isAcceptDiplo && gCountryControl[from->GetCountryID()] != CONTROL_COMPUTER)
      result = 1;
  } else if (action == kInfluence && from->m_Money > 0.0f) {
    result = InfluenceResult(*from, *to);
  }
  // The waiting time is set whatever the result, so a failed coup blocks the next action toward
  // that country as well.
  PostGlobalEvent(SendDate(from->GetCountryID(), to->GetCountryID()));
  auto* outcome = new CVXDiplomaticEvent(_CVXEVT_DIPLOMATIC_EVENT_, to->GetID());
  CVXDiplomaticEventData& block = *outcome->GetBlock();
  block.action = request->action;
  block.kind = request->kind;
  block.fromCountry = request->fromCountry;
  block.toCountry = request->toCountry;
  // A trade or a trade agreement carries its terms and a new object id, and zero stays 0. Any
  // other action carries the drawn result in zero and passes on the object that the request named.
  if (action == kTrade || action == kTradeAgreement) {
    // Both blocks are of one type, so the size of the destination's lists is also that of the
    // source.
    std::memcpy(block.lists, request->lists, sizeof block.lists);
    block.supplies = request->supplies;
    block.oil = request->oil;
    block.energy = request->energy;
    block.rareMaterials = request->rareMaterials;
    block.metal = request->metal;
    block.money = request->money;
    block.standing1 = request->standing1;
    block.standing2 = request->standing2;
    // The id is drawn once on the host and travels in the event, so those who handle the event
    // agree on it.
    block.object = CVXDynamicObject::GetUniqueDynamicID();
    block.zero = 0;
  } else {
    block.zero = static_cast<uint32_t>(result);
    block.object = request->object;
  }
  ProcessGlobalEvent(outcome);
}

// ---- Two-country requests and gifts ----

void TwoCountryRequest(CVXEvent* event, unsigned outcome, int sendDate) {
  const auto* request = Block<CVXTwoCountryEventData>(event);
  if (request == nullptr) return;
  CVXCountry* actor = Actor(event, request->country);
  if (actor == nullptr || Country(request->otherCountry) == nullptr) return;
  // The outcome goes out before the send date. The request's otherCountry is the target, and its
  // country is the one that acts and was checked as the sender's.
  ProcessGlobalEvent(TwoCountry(outcome, request->otherCountry, request->country));
  const int a = static_cast<int>(request->country);
  const int t = static_cast<int>(request->otherCountry);
  // 0 sets no send date, which suits answers such as accepting or declining access; 1 posts it; 2
  // processes it directly.
  if (sendDate == 1) PostGlobalEvent(SendDate(a, t));
  if (sendDate == 2) ProcessGlobalEvent(SendDate(a, t));
}

void GiveTechnology(CVXEvent* event) {
  const auto* request = Block<CVXGetTechEventData>(event);
  if (request == nullptr) return;
  // In this block otherCountry is the giver and value holds the receiver's id, so it is the giver
  // whose player must have sent the request.
  CVXCountry* giver = Actor(event, request->otherCountry);
  CVXCountry* receiver = Country(request->value);
  if (giver == nullptr || receiver == nullptr) return;
  // Only what the giver knows can be given.
  if (!giver->m_KnownTechs.Contains(request->technology)) return;
  auto* gift = new CVXGetTechEvent(_CVXEVT_GET_TECH_, receiver->GetID());
  gift->GetBlock()->technology = request->technology;
  gift->GetBlock()->otherCountry = request->otherCountry;
  gift->GetBlock()->value = request->value;
  ProcessGlobalEvent(gift);
  PostGlobalEvent(SendDate(giver->GetCountryID(), receiver->GetCountryID()));
}

// ---- Annexation ----

void Annexation(CVXEvent* event, unsigned outcome) {
  const auto* request = Block<CVXAnnexationEventData>(event);
  if (request == nullptr) return;
  CVXCountry* a = Country(request->annexing);
  CVXCountry* b = Country(request->annexed);
  if (a == nullptr || b == nullptr) return;
  // The offer comes from the annexer; the answers from the annexed.
  const uint32_t actor =
      event->GetType() == _CVXEVT_REQ_OFFER_ANNEXATION_ ? request->annexing : request->annexed;
  // Checking the sender by the kind of request keeps the annexer from accepting its own offer in
  // the other country's name.
  if (!CVXServer::RequestedByOwner(event, static_cast<int>(actor))) return;
  // A decline passes without the check, so an offer can still be turned down after its conditions
  // have lapsed. Making the offer and accepting it both need them to hold now.
  if (event->GetType() != _CVXEVT_REQ_DECLINE_ANNEXATION_ && !a->CanWeAnnex(b->GetCountryID()))
    return;
  // The offer is addressed to the country to be annexed, the two answers to the one that offered.
  const CVXCountry* to = outcome == _CVXEVT_EXEC_OFFER_ANNEXATION_ ? b : a;
  auto* issued = new CVXAnnexationEvent(outcome, to->GetID());
  issued->GetBlock()->annexing = request->annexing;
  issued->GetBlock()->annexed = request->annexed;
  ProcessGlobalEvent(issued);
}

// ---- Alliances ----

void AllianceRequest(CVXEvent* event) {
  const auto* request = Block<CVXAllianceEventData>(event);
  if (request == nullptr) return;
  CVXAlliance* x = FindAlliance(request->alliance);
  if (x == nullptr) return;
  const CVXID id = request->alliance;
  // The count is taken once, before any event goes out, so the tests below speak of the alliance
  // as the request found it.
  const int count = Count(x);
  const int other = static_cast<int>(request->otherCountry);
  const int actorId = static_cast<int>(request->country);
  // The country that admits another to its alliance puts itself first.
  CVXCountry* actor =
      event->GetType() == _CVXEVT_REQ_JOIN_ALLIANCE_
          ? (CVXServer::RequestedByEither(event, other, actorId) ? Country(request->country)
                                                                 : nullptr)
          : Actor(event, request->country);
  if (actor == nullptr) return;
  switch (event->GetType()) {
    case _CVXEVT_REQ_DESTROY_ALLIANCE_:
      // Only the leader may dissolve the alliance.
      if (count < 1 || x->GetLeader() != actorId) return;
      actor->SendDiplomaticEvent(
          AllianceEvent(_CVXEVT_EXEC_DESTROY_ALLIANCE_, actorId, 0, id, actorId), actorId);
      return;
    case _CVXEVT_REQ_JOIN_ALLIANCE_: {
      // The country tested is the one that joins; other is the member that it joins with, whose
      // wars it takes on below.
      if (count < 1 || !actor->CanJoinAlliance(x) || Country(request->otherCountry) == nullptr)
        return;
      // The old alliance is left before the new one is joined, so the country is not a member of
      // both. The event names the old leader as the acting country.
      if (CVXAlliance* old = MilitaryAlliance(*actor); old != nullptr && old != x)
        ProcessGlobalEvent(AllianceEvent(_CVXEVT_EXEC_LEAVE_ALLIANCE_, actorId, 0, old->GetID(),
                                         old->GetLeader()));
      ProcessGlobalEvent(AllianceEvent(_CVXEVT_EXEC_JOIN_ALLIANCE_, other, 0, id, actorId));
      ProcessGlobalEvent(AllianceEvent(_CVXEVT_ALLIANCE_SUB_OFFER_, other, 0, id, actorId));
      // The wars come last: the country is already a member when it takes its new ally's side in
      // them, and the pending offer has been withdrawn.
      CVXDiplomacyServer::JoinAllWars(actorId, other, true);
      return;
    }
    case _CVXEVT_REQ_LEAVE_ALLIANCE_:
      // Leaving needs at least two members; an alliance of one can only be ended by its leader
      // through the destroy request.
      if (count < 2 || !actor->CanLeaveAlliance(x)) return;
      actor->SendDiplomaticEvent(
          AllianceEvent(_CVXEVT_EXEC_LEAVE_ALLIANCE_, actorId, 0, id, actorId, request->flag),
          x->GetLeader());
      return;
    case _CVXEVT_REQ_INVITE_ALLIANCE_: {
      CVXCountry* invited = Country(request->otherCountry);
      if (invited == nullptr) return;
      if (count >= 1 && invited->CanJoinAlliance(x)) {
        // The offer is marked on the inviting country's own record of the invited one, not on the
        // invited country's record.
        if (CVXDipRelation* r = actor->m_pDiplomacy->GetRelation(other))
          r->m_bOfferingAlliance = true;
        actor->SendDiplomaticEvent(
            AllianceEvent(_CVXEVT_EXEC_INVITE_ALLIANCE_, other, 0, id, actorId), other);
        ProcessGlobalEvent(AllianceEvent(_CVXEVT_ALLIANCE_ADD_OFFER_, other, 0, id, actorId));
      }
      if (count <= 1)
        ProcessGlobalEvent(AllianceEvent(_CVXEVT_ALLIANCE_SUB_OFFER_, other, 0, id, actorId));
      return;
    }
    case _CVXEVT_REQ_ASKJOIN_ALLIANCE_: {
      if (count < 1 || !actor->CanJoinAlliance(x)) return;
      // The question goes to the alliance's leader, whatever country the request names as the
      // other.
      const int leader = x->GetLeader();
      if (CVXDipRelation* r = actor->m_pDiplomacy->GetRelation(leader))
        r->m_bOfferingAlliance = true;
      actor->SendDiplomaticEvent(
          AllianceEvent(_CVXEVT_EXEC_ASKJOIN_ALLIANCE_, leader, 0, id, actorId), leader);
      // The pending offer is kept under the asker, as an invitation's is kept under the invited:
      // in both cases it is addressed to the country that would join.
      ProcessGlobalEvent(AllianceEvent(_CVXEVT_ALLIANCE_ADD_OFFER_, actorId, 0, id, actorId));
      PostGlobalEvent(SendDate(actorId, leader));
      return;
    }
    case _CVXEVT_REQ_BANNED_FROM_ALLIANCE_:
      // The banned country is the request's otherCountry; the actor is the one that needs the
      // right to ban.
      if (count < 2 || !actor->CanBanFromAlliance(x, other)) return;
      actor->SendDiplomaticEvent(
          AllianceEvent(_CVXEVT_EXEC_BANNED_FROM_ALLIANCE_, other, 0, id, actorId), other);
      return;
    case _CVXEVT_REQ_DECLINE_ALLIANCE_OFFER_:
      if (count < 1 || !actor->CanJoinAlliance(x) || Country(request->otherCountry) == nullptr)
        return;
      ProcessGlobalEvent(
          AllianceEvent(_CVXEVT_EXEC_DECLINE_ALLIANCE_OFFER_, other, 0, id, actorId));
      ProcessGlobalEvent(AllianceEvent(_CVXEVT_ALLIANCE_SUB_OFFER_, other, 0, id, actorId));
      return;
    case _CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_:
      // The leader answers the asker.
      if (count < 1 || Country(request->otherCountry) == nullptr || x->GetLeader() != actorId)
        return;
      ProcessGlobalEvent(
          AllianceEvent(_CVXEVT_EXEC_DECLINE_ALLIANCE_JOIN_, other, 0, id, x->GetLeader()));
      // The asker is given as the acting country too, because the question added its offer with
      // the asker in both places.
      ProcessGlobalEvent(AllianceEvent(_CVXEVT_ALLIANCE_SUB_OFFER_, other, 0, id, other));
      return;
    default: return;
  }
}

// ---- Peace and war ----

void PeaceAnswer(CVXEvent* event, unsigned outcome) {
  const auto* request = Block<CVXPeaceOfferEventData>(event);
  if (request == nullptr) return;
  // Here otherCountry is the country that made the offer, and country is the one answering it,
  // whose player must be the sender.
  CVXCountry* offerer = Country(request->otherCountry);
  if (offerer == nullptr || Actor(event, request->country) == nullptr) return;
  // An answer that arrives after the two have stopped fighting is dropped.
  if (!AtWar(*offerer, static_cast<int>(request->country))) return;
  auto* issued = new CVXPeaceOfferEvent(outcome, offerer->GetID());
  issued->GetBlock()->otherCountry = request->otherCountry;
  issued->GetBlock()->offer = request->offer;
  issued->GetBlock()->country = request->country;
  ProcessGlobalEvent(issued);
}

void CreatePeaceOffer(CVXEvent* event) {
  const auto* request = Block<CVXCreatePeaceOfferEventData>(event);
  if (request == nullptr) return;
  CVXCountry* f = Actor(event, static_cast<uint32_t>(request->offeringCountry));
  CVXWar* war = FindWar(request->war);
  if (f == nullptr || war == nullptr) return;
  // A received offer's block holds as many pairs as its count says (its class makes sure).
  const int pairs = request->count;
  CList<int> provinces;
  CList<int> countries;
  // The pairs lie flat in the block, province first: pair 3 is entry 6 for the province and entry
  // 7 for the country.
  for (int i = 0; i < pairs; ++i) {
    provinces.AddTail(static_cast<int>(request->pairs[2 * i]));
    countries.AddTail(static_cast<int>(request->pairs[2 * i + 1]));
  }
  const int fId = f->GetCountryID();
  auto* offer = new CVXCreatePeaceOfferEvent(
      _CVXEVT_EXEC_CREATE_PEACE_OFFER_, f->GetID(), DynamicID(request->offer),
      DynamicID(request->war), static_cast<int>(request->fromCountry),
      static_cast<int>(request->toCountry), provinces, countries);
  CVXCreatePeaceOfferEventData& block = *offer->GetBlock();
  // A country that is not among the attackers is taken as a defender; own and other follow from
  // that.
  const bool attacking = war->m_pAttackers != nullptr && war->m_pAttackers->IsParticipant(fId);
  const CVXAlliance* own = attacking ? war->m_pAttackers : war->m_pDefenders;
  const CVXAlliance* other = attacking ? war->m_pDefenders : war->m_pAttackers;
  block.offeringCountry = request->offeringCountry;
  block.kind = request->kind;
  block.val1 = request->val1;
  // A separate peace needs a partner to be separate from, so a side with fewer than two members
  // has its mark cleared whatever the request says.
  block.separateOffering = Count(own) < 2 ? 0 : request->separateOffering;
  block.separateOther = Count(other) < 2 ? 0 : request->separateOther;
  block.demands = request->demands;
  block.val2 = request->val2;
  block.value = request->value;
  block.val3 = request->val3;
  block.flag = request->flag;
  block.puppet = request->puppet;
  block.militaryAccess = request->militaryAccess;
  block.flag2 = request->flag2;
  // The offer is created before the notice below goes out, because the notice names it by its id.
  ProcessGlobalEvent(offer);
  const int r = static_cast<int>(request->toCountry);
  // Without an existing addressee the offer stands, but no notice is sent and no waiting time is
  // set.
  if (Country(request->toCountry) == nullptr) return;
  auto* offered = new CVXPeaceOfferEvent(_CVXEVT_OFFER_PEACE_, CountryID(r));
  offered->GetBlock()->otherCountry = static_cast<uint32_t>(fId);
  offered->GetBlock()->offer = request->offer;
  offered->GetBlock()->country = static_cast<uint32_t>(fId);
  PostGlobalEvent(offered);
  PostGlobalEvent(SendDate(fId, r));
}

// The war between the Axis and the Allies, when their leaders fight each other.
CVXWar* AxisAndAlliesWar() {
  const CVXAlliance* axis = gGlobal.m_pAxis;
  const CVXAlliance* allies = gGlobal.m_pAllies;
  if (axis == nullptr || allies == nullptr) return nullptr;
  const CVXCountry* a = CVXCountry::Get(axis->GetLeader());
  // The leaders stand for their alliances: if the Axis leader's record does not show war with the
  // Allies' leader, there is no such war, even when other members fight each other.
  if (a == nullptr || a->m_pDiplomacy == nullptr || !AtWar(*a, allies->GetLeader())) return nullptr;
  return a->m_pDiplomacy->GetWarWith(allies->GetLeader());
}

void DeclareWar(CVXEvent* event) {
  const auto* request = Block<CVXWarEventData>(event);
  if (request == nullptr) return;
  CVXCountry* d = Actor(event, request->fromCountry);
  CVXCountry* t = Country(request->toCountry);
  if (d == nullptr || t == nullptr) return;
  const int dId = d->GetCountryID();
  const int tId = t->GetCountryID();
  if (!d->CanWeDeclareWar(tId, request->zero != 0)) return;
  CVXAlliance* axis = gGlobal.m_pAxis;
  CVXAlliance* allies = gGlobal.m_pAllies;
  CVXWar* w = AxisAndAlliesWar();
  // A non-null war also means that both alliances exist, which is why w is tested before axis and
  // allies are used; keep this order. The branch takes a target without an alliance, attacked by a
  // member of either alliance while the two are at war.
  if (MilitaryAlliance(*t) == nullptr && tId != kUnallied && w != nullptr &&
      (axis->IsParticipant(dId) || allies->IsParticipant(dId))) {
    // The target is put on the side that the declaring country is fighting: attacked by an Axis
    // member, it joins the Allies.
    CVXAlliance* s = axis->IsParticipant(dId) ? allies : axis;
    bool fightsS = false;
    // One enemy among the members of that side is enough to stop the search. Such a target cannot
    // become their ally, so the ordinary war below is set up instead.
    for (auto it = s->Participants().Head(); !it.IsNone() && !fightsS; it = it.Next())
      fightsS = AtWar(*t, it.Get());
    if (!fightsS) {
      // The target joins the alliance first, then its wars, and only then is the declaration sent.
      // That declaration names the running war w, so no new war is made.
      ProcessGlobalEvent(AllianceEvent(_CVXEVT_EXEC_JOIN_ALLIANCE_, tId, 0, s->GetID(), tId, 1));
      CVXDiplomacyServer::JoinAllWars(tId, s->GetLeader(), true);
      auto* theyDeclare = new CVXWarEvent(_CVXEVT_THEY_DECLARE_WAR_, t->GetID());
      theyDeclare->GetBlock()->war = DynamicID(w->GetID());
      theyDeclare->GetBlock()->fromCountry = static_cast<uint32_t>(dId);
      theyDeclare->GetBlock()->toCountry = static_cast<uint32_t>(tId);
      // Every machine learns of the declaration, not only the host.
      ProcessGlobalEvent(theyDeclare);
      return;
    }
  }
  // Marked before the setup event goes out: the mark is one of the flags in RECORD_NO_WAR, which
  // keep the owner from declaring war on the same country again.
  if (CVXDipRelation* r = d->m_pDiplomacy->GetRelation(tId)) r->m_bDeclaringWar = true;
  auto* setup = new CVXWarEvent(_CVXEVT_EXEC_SETUP_WAR_, d->GetID());
  // The war and its two sides each get an id here, on the host, so the event carries finished ids
  // and its receivers need not draw their own.
  setup->GetBlock()->war = CVXDynamicObject::GetUniqueDynamicID();
  setup->GetBlock()->attackers = CVXDynamicObject::GetUniqueDynamicID();
  setup->GetBlock()->defenders = CVXDynamicObject::GetUniqueDynamicID();
  setup->GetBlock()->fromCountry = static_cast<uint32_t>(dId);
  setup->GetBlock()->toCountry = static_cast<uint32_t>(tId);
  d->SendDiplomaticEvent(setup, tId);
}

void SplitWar(CVXEvent* event) {
  const auto* request = Block<CVXRequestSplitWarEventData>(event);
  if (request == nullptr) return;
  CVXWar* war = FindWar(request->war);
  if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) return;
  const int a = static_cast<int>(request->country1);
  const int b = static_cast<int>(request->country2);
  // The order matters: country1 must be an attacker and country2 a defender. The same two
  // countries swapped are refused.
  if (!war->m_pAttackers->IsParticipant(a) || !war->m_pDefenders->IsParticipant(b)) return;
  // Either of the two may ask for the split.
  if (!CVXServer::RequestedByOwner(event, a) && !CVXServer::RequestedByOwner(event, b)) return;
  auto* split = new CVXSplitWarEvent(_CVXEVT_SPLIT_WAR_, CountryID(a));
  split->GetBlock()->ids[0] = request->war;
  // Entry 0 is the existing war; the six entries after it are new ids for what the split creates.
  for (int i = 1; i < 7; ++i) split->GetBlock()->ids[i] = CVXDynamicObject::GetUniqueDynamicID();
  split->GetBlock()->country1 = request->country1;
  split->GetBlock()->country2 = request->country2;
  ProcessGlobalEvent(split);
}

// ---- Liberation ----

constexpr int kVictoria = 47;
// Units in this region are divided by a coin toss when country 47 is set free.
constexpr int kSplitRegion = 33;

void SwitchAllegiance(const CVXUnit& unit, int to, uint8_t flag2) {
  auto* event = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CountryID(to));
  event->GetBlock()->unit = DynamicID(unit.GetID());
  event->GetBlock()->flag1 = 1;
  event->GetBlock()->flag2 = flag2;
  ProcessGlobalEvent(event);
}

// The unit is deleted on every machine, not on the host alone.
void DestroyUnit(const CVXUnit& unit, int owner) {
  // A unit at location 0 is left alone.
  if (unit.GetLocation() == 0) return;
  // The computer player's agent lets go of the unit before the delete event, or it would go on
  // holding a unit that is gone. Each kind of unit has its own way out.
  if (CAIAgent* agent = unit.agent) {
    auto& held = const_cast<CVXUnit&>(unit);
    if (auto* army = dynamic_cast<CVXLandUnit*>(&held))
      agent->DetachArmy(*army);
    else if (auto* air = dynamic_cast<CVXAirUnit*>(&held))
      agent->DetachAir(*air);
    else if (auto* fleet = dynamic_cast<CVXNavalUnit*>(&held))
      agent->DetachFleet(*fleet);
  }
  auto* event = new CVXUnitEvent(_CVXEVT_UNITDELETE_, CountryID(owner));
  event->GetBlock()->unit = DynamicID(unit.GetID());
  ProcessGlobalEvent(event);
}

bool InRegion(const CVXUnit& unit, int region) {
  const CProvince* p = unit.GetProvince();
  // A unit without a province counts as outside each region.
  return p != nullptr && p->GetRegion() == region;
}

void Liberate(CVXEvent* event) {
  const auto* request = Block<CVXCreateCountryEventData>(event);
  if (request == nullptr) return;
  CVXCountry* m = Actor(event, request->country2);
  const uint32_t l = request->country;
  // The range test cannot be dropped: Country gives null both for an id out of range and for a
  // country that does not exist, and only the second may be created.
  if (m == nullptr || l >= static_cast<uint32_t>(COUNTRY_COUNT) || Country(l) != nullptr) return;
  const int mId = m->GetCountryID();
  const int lId = static_cast<int>(l);
  const CVXCountryCreationInfo& info = gGlobal.m_CountryCreation[lId];
  std::vector<int> provinces;
  // Collects the provinces the master can hand over: those it controls, except its true and its
  // acting capital. From the second list, those that are national to the master stay with it too.
  const auto take = [&](const CList<int>& list, bool extra) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
      const int id = it.Get();
      CProvince* p = CProvince::GetProvince(id);
      if (p == nullptr || !m->IsControlling(id) || id == m->GetActingCapital() ||
          id == m->m_Capital)
        continue;
      if (extra && p->IsNational(*m)) continue;
      provinces.push_back(id);
    }
  };
  take(info.m_Provinces1, false);
  take(info.m_Provinces2, true);
  // With no province to give there is no country to create, and the request ends without an event.
  if (provinces.empty()) return;
  // The event is made with room for exactly this many provinces; the loop that fills it below runs
  // over the same vector.
  auto* create = new CVXCreateCountryEvent(_CVXEVT_CREATE_COUNTRY_, m->GetID(),
                                           static_cast<int>(provinces.size()));
  create->GetBlock()->country = l;
  create->GetBlock()->country2 = static_cast<uint32_t>(mId);
  create->GetBlock()->flag1 = lId == kVictoria ? 1 : 0;
  create->GetBlock()->flag2 = 1;
  create->GetBlock()->flag3 = request->flag3;
  for (size_t i = 0; i < provinces.size(); ++i)
    create->GetBlock()->provinces[i] = static_cast<uint32_t>(provinces[i]);
  // The country is created before any province changes hands, since the control events are
  // addressed to it.
  ProcessGlobalEvent(create);
  const bool computer = gCountryControl[mId] == CONTROL_COMPUTER;
  for (int id : provinces) {
    auto* control = new CVXProvEvent(_CVXEVT_PROVCHANGECONTROL_, CountryID(lId));
    control->GetBlock()->province = static_cast<uint32_t>(id);
    ProcessGlobalEvent(control);
    if (request->flag1 == 0) continue;
    // The units are gathered first and switched afterwards, because a switch may change the very
    // list being walked.
    std::vector<CVXUnit*> units;
    // The province is not null here: take kept only ids for which one was found.
    for (auto it = CProvince::GetProvince(id)->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && it.Get()->GetOriginalOwner() == m) units.push_back(it.Get());
    for (CVXUnit* unit : units) {
      // A master run by a player may have the unit selected, so it is deselected before it changes
      // owner.
      if (!computer) m->DeselectUnit(unit);
      SwitchAllegiance(*unit, lId, 0);
    }
  }
  if (lId == kVictoria) {
    // For this country the master's whole force is gone through, not only what stands in the
    // provinces handed over. The list is copied first because the events below take units out of
    // it.
    std::vector<CVXUnit*> units;
    for (auto it = m->m_Units.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr) units.push_back(it.Get());
    for (CVXUnit* unit : units) {
      if (!computer) m->DeselectUnit(unit);
      // The coin is tossed for each unit, also for those whose branch does not look at it, so the
      // number of draws depends only on the number of units.
      const int coin = vxrand() % 2;
      const CVXCountry* original = unit->GetOriginalOwner();
      // A unit that came from another country does not go to the new one: on 0 inside the region
      // it is destroyed, otherwise it goes back to its original owner.
      if (original != m) {
        if (coin == 0 && InRegion(*unit, kSplitRegion))
          DestroyUnit(*unit, mId);
        else if (original != nullptr)
          SwitchAllegiance(*unit, original->GetCountryID(), 0);
        continue;
      }
      // Ships are divided wherever they are: 1 hands the ship over, 0 leaves it with the master.
      // None is destroyed here.
      if (UnitIsNaval(unit)) {
        if (coin == 1) SwitchAllegiance(*unit, lId, 1);
        continue;
      }
      // Whatever is neither a ship nor a land unit stays with the master.
      if (!UnitIsLand(unit)) continue;
      const bool handedOver =
          std::find(provinces.begin(), provinces.end(), unit->GetLocation()) != provinces.end();
      // Land units elsewhere stay with the master. One in the region or in a province handed over
      // does not: 1 gives it to the new country, 0 destroys it.
      if (!InRegion(*unit, kSplitRegion) && !handedOver) continue;
      if (coin == 1)
        SwitchAllegiance(*unit, lId, 1);
      else
        DestroyUnit(*unit, mId);
    }
    for (auto it = m->m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
      const CDivision* division = it.Get();
      const CProvince* p = CProvince::GetProvince(division->location);
      // A division waiting in the pool is lost when its province is now controlled by the new
      // country, so this has to run after the control events above. One placed at the master's
      // capital is lost too.
      const bool lost = (p != nullptr && p->GetController() != nullptr &&
                         p->GetController()->GetCountryID() == lId) ||
                        division->location == m->m_Capital;
      if (!lost) continue;
      auto* kill = new CVXKillDivisionEvent(_CVXEVT_KILL_DIVISION_, m->GetID());
      kill->GetBlock()->division = DynamicID(division->GetID());
      // Posted, not processed on the spot, as the walk over the pool is still under way.
      PostGlobalEvent(kill);
    }
  }
  if (request->flag2 == 0) {
    auto* puppet = new CVXDiplomaticEvent(_CVXEVT_DIPLOMATIC_EVENT_, CountryID(lId));
    puppet->GetBlock()->action = 15;
    puppet->GetBlock()->kind = 2;
    puppet->GetBlock()->fromCountry = static_cast<uint32_t>(mId);
    puppet->GetBlock()->toCountry = l;
    // In this event zero carries the result, which DiplomaticAction would draw; here it is fixed
    // at 1.
    puppet->GetBlock()->zero = 1;
    PostGlobalEvent(puppet);
  }
}

std::vector<CVXWar*> Wars() {
  // A copy of the list, so callers can send events that add or end wars while they loop. Wars with
  // a missing or empty side are left out, which lets callers use both sides without a null check.
  std::vector<CVXWar*> wars;
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next())
    if (auto* war = dynamic_cast<CVXWar*>(it.Get()))
      if (Count(war->m_pAttackers) > 0 && Count(war->m_pDefenders) > 0) wars.push_back(war);
  return wars;
}

bool AnyOf(const std::vector<int>& countries, const CVXAlliance* side) {
  for (int k : countries)
    if (side->IsParticipant(k)) return true;
  return false;
}

}  // namespace

// Brings c into the wars of its ally a. With leave set, c first quits wars that set it against a's
// side, and afterwards each other member of a's alliance is run against c's wars. The order is
// fixed: collect the enemies, leave, join, then the partners. Nothing happens unless both
// countries exist.
void CVXDiplomacyServer::JoinAllWars(CVXCountryID c, CVXCountryID a, bool leave) {
  CVXCountry* country = CVXCountry::Get(c);
  CVXCountry* ally = CVXCountry::Get(a);
  if (country == nullptr || ally == nullptr) return;
  std::vector<int> enemies;
  // The enemies of the ally that c does not fight yet, gathered before any war is left, since
  // leaving changes the records read here.
  for (int k = 0; k < COUNTRY_COUNT; ++k)
    if (AtWar(*ally, k) && !AtWar(*country, k)) enemies.push_back(k);
  if (leave) {
    for (CVXWar* war : Wars()) {
      const bool attacking = war->m_pAttackers->IsParticipant(c);
      const bool defending = war->m_pDefenders->IsParticipant(c);
      bool leaves = false;
      // A war is given up when c fights on a side without a and the opposing side holds one of the
      // gathered enemies. Where c and a stand on the same side, c stays.
      if (attacking && !war->m_pAttackers->IsParticipant(a))
        leaves = AnyOf(enemies, war->m_pDefenders);
      else if (defending && !war->m_pDefenders->IsParticipant(a))
        leaves = AnyOf(enemies, war->m_pAttackers);
      if (!leaves) continue;
      auto* out = new CVXLeaveWarEvent(_CVXEVT_LEAVE_WAR_, country->GetID());
      out->GetBlock()->war = DynamicID(war->GetID());
      ProcessGlobalEvent(out);
    }
  }
  // The wars are listed anew, because the events above may have changed them.
  for (CVXWar* war : Wars()) {
    CVXAlliance* attackers = war->m_pAttackers;
    CVXAlliance* defenders = war->m_pDefenders;
    if (attackers->IsParticipant(c) || defenders->IsParticipant(c)) continue;
    // A war with somebody c already fights is passed over, whichever side that enemy is on;
    // joining could put c beside its own enemy.
    if (country->AmIAtWarWith(&attackers->Participants()) ||
        country->AmIAtWarWith(&defenders->Participants()))
      continue;
    CVXAlliance* side = nullptr;
    CVXAlliance* opponent = nullptr;
    if (attackers->IsParticipant(a)) {
      side = attackers;
      opponent = defenders;
    } else if (defenders->IsParticipant(a)) {
      side = defenders;
      opponent = attackers;
    }
    if (side == nullptr) continue;
    auto* join = new CVXWarEvent(_CVXEVT_JOIN_WAR_, country->GetID());
    join->GetBlock()->war = DynamicID(war->GetID());
    // The attackers field holds the side being joined, even when that side is the defenders;
    // toCountry names the leader of the opposing side.
    join->GetBlock()->attackers = DynamicID(side->GetID());
    join->GetBlock()->fromCountry = static_cast<uint32_t>(c);
    join->GetBlock()->toCountry = static_cast<uint32_t>(opponent->GetLeader());
    PostGlobalEvent(join);
  }
  // The calls for the partners pass false and end here, so the recursion goes one level deep and
  // cannot run round the alliance.
  if (!leave) return;
  if (CVXAlliance* alliance = MilitaryAlliance(*ally)) {
    // The members are copied before the calls, which may change the alliance's list. The ally a is
    // among them and so is run against c's wars as well.
    std::vector<int> partners;
    for (auto it = alliance->Participants().Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != c) partners.push_back(it.Get());
    for (int p : partners) JoinAllWars(p, c, false);
  }
}

int CVXDiplomacyServer::Update(CVXEvent* request) {
  // Only the host decides; on any other machine a request is passed over here without effect.
  if (!CVXGame::IsHost() || request == nullptr) return 0;
  switch (request->GetType()) {
    case _CVXEVT_DIPLOMATIC_EVENT_: DiplomaticAction(request); break;
    // 207 is the request type that leads to a guarantee. The last argument of these calls chooses
    // the send date as TwoCountryRequest reads it.
    case 207: TwoCountryRequest(request, _CVXEVT_EXEC_GUARANTEE_, 1); break;
    case _CVXEVT_REQ_INSULT_: TwoCountryRequest(request, _CVXEVT_EXEC_INSULT_, 1); break;
    case _CVXEVT_REQ_CLAIM_THRONE_:
      TwoCountryRequest(request, _CVXEVT_EXEC_CLAIM_THRONE_, 1);
      break;
    case _CVXEVT_REQ_OFFER_MILITARY_ACCESS_:
      TwoCountryRequest(request, _CVXEVT_EXEC_OFFER_MILITARY_ACCESS_, 1);
      break;
    // Accepting and declining answer somebody else's proposal, so they pass 0 and cost no waiting
    // time.
    case _CVXEVT_REQ_ACCEPT_MILITARY_ACCESS_:
      TwoCountryRequest(request, _CVXEVT_EXEC_ACCEPT_MILITARY_ACCESS_, 0);
      break;
    case _CVXEVT_REQ_DECLINE_MILITARY_ACCESS_:
      TwoCountryRequest(request, _CVXEVT_EXEC_DECLINE_MILITARY_ACCESS_, 0);
      break;
    case _CVXEVT_REQ_CANCEL_MILITARY_ACCESS_:
      TwoCountryRequest(request, _CVXEVT_EXEC_CANCEL_MILITARY_ACCESS_, 1);
      break;
    case _CVXEVT_REQ_REVOKE_MILITARY_ACCESS_:
      TwoCountryRequest(request, _CVXEVT_EXEC_REVOKE_MILITARY_ACCESS_, 1);
      break;
    // The warning alone passes 2, so its send date is processed directly after the outcome.
    case _CVXEVT_REQ_WARNING_: TwoCountryRequest(request, _CVXEVT_EXEC_WARNING_, 2); break;
    case _CVXEVT_GET_TECH_: GiveTechnology(request); break;
    case _CVXEVT_REQ_OFFER_ANNEXATION_: Annexation(request, _CVXEVT_EXEC_OFFER_ANNEXATION_); break;
    case _CVXEVT_REQ_SET_ANNEXATION_: Annexation(request, _CVXEVT_EXEC_SET_ANNEXATION_); break;
    case _CVXEVT_REQ_DECLINE_ANNEXATION_:
      Annexation(request, _CVXEVT_EXEC_DECLINE_ANNEXATION_);
      break;
    case _CVXEVT_REQ_DESTROY_ALLIANCE_:
    case _CVXEVT_REQ_JOIN_ALLIANCE_:
    case _CVXEVT_REQ_LEAVE_ALLIANCE_:
    case _CVXEVT_REQ_INVITE_ALLIANCE_:
    case _CVXEVT_REQ_ASKJOIN_ALLIANCE_:
    case _CVXEVT_REQ_BANNED_FROM_ALLIANCE_:
    case _CVXEVT_REQ_DECLINE_ALLIANCE_OFFER_:
    case _CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_: AllianceRequest(request); break;
    case _CVXEVT_REQ_ACCEPT_PEACE_: PeaceAnswer(request, _CVXEVT_EXEC_ACCEPT_PEACE_); break;
    case _CVXEVT_REQ_DECLINE_PEACE_: PeaceAnswer(request, _CVXEVT_EXEC_DECLINE_PEACE_); break;
    case _CVXEVT_REQ_CREATE_PEACE_OFFER_: CreatePeaceOffer(request); break;
    case _CVXEVT_REQ_SETUP_WAR_: DeclareWar(request); break;
    case _CVXEVT_REQUEST_SPLIT_WAR_: SplitWar(request); break;
    case _CVXEVT_LIBERATE_VASSAL_: Liberate(request); break;
    default: break;
  }
  return 0;
}

CVXDiplomacyServer& DiplomacyServer() {
  // The one server, made at the first call and kept until the program ends.
  static CVXDiplomacyServer server;
  return server;
}
