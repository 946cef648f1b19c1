// The country's commands: each builds one event for a decision of the player, a computer player
// or a script and hands it to one routing helper; requests go to a host server, changes that
// every machine applies go out as global events.
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/event.h"

namespace {

// constinit makes the compiler reject an initialiser that would have to run at start-up, so the
// logger can be used even while other static objects are still being constructed.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Checks the range alone: 0 passes, and so does the number of a country that does not exist in the
// current game. Callers that have no country to name rely on 0 passing. It must come before the
// casts to uint32_t below, which would turn -1 into 4294967295.
bool IsCountryArgument(int id) { return id >= 0 && id < COUNTRY_COUNT; }

// A command that names something this country may not order is refused here, with a line in
// the log, before anything leaves; the host's servers check the same again.
int Refuse(const CVXCountry& country, const char* command) {
  // The command name is text for the log alone, so nothing breaks if it differs from the method's
  // name.
  gLog.warn("%s refused for country %d: it names what the country may not order", command,
            country.GetCountryID());
  // Zero is also what some commands return when there is simply nothing to do, so a caller cannot
  // read a refusal from it with certainty.
  return 0;
}

// The cast to the base makes name lookup start in CVXDynamicObject, so it is that class's GetID
// that is called here.
const DynamicID& IdOf(const CVXUnit* unit) {
  return static_cast<const CVXDynamicObject*>(unit)->GetID();
}

// Pairs the country class with the country's number. The result serves in two ways: as the
// receiver of events addressed to the country itself, and as a field that tells a server which
// country is asking.
CVXID CountryObject(int id) { return CVXID(ID_COUNTRY, static_cast<uint32_t>(id)); }

}  // namespace

// ---- Ownership ----

bool CVXCountry::CommandsUnit(const CVXUnit* unit) const {
  // A missing unit, or one without a country, is under nobody's command. The null test has to
  // stand first because the second test reads the unit.
  if (unit == nullptr || unit->GetCountry() == nullptr) return false;
  const CVXCountry* owner = unit->GetCountry();
  // The flag is read from the owner's array at this country's number, not the other way round.
  // Country 5 may order a unit of country 9 when country 9's m_MilitaryControl[5] is set.
  return owner == this || owner->m_MilitaryControl[GetCountryID()];
}

namespace {

// The two-country requests: the other country, this one, and the three flags.
int TwoCountry(CVXCountry& country, unsigned type, CVXCountryID other, bool a = true,
               bool b = false, bool c = false) {
  // The check comes before the event is allocated, so a refusal leaves nothing to free. The log
  // line takes the event's own name, since one helper serves many commands.
  if (!IsCountryArgument(other)) return Refuse(country, CVXEvent::GetName(static_cast<int>(type)));
  // Nothing here deletes the event after the routing call: from there on it is out of this code's
  // hands and must not be touched again. The other builders below follow the same rule.
  auto* event = new CVXTwoCountryEvent(type, DIPLOMACY_SERVER);
  CVXTwoCountryEventData* block = event->GetBlock();
  block->otherCountry = static_cast<uint32_t>(other);
  block->country = static_cast<uint32_t>(country.GetCountryID());
  // Commands that pass no flags of their own send the defaults 1, 0, 0.
  block->flag1 = a ? 1 : 0;
  block->flag2 = b ? 1 : 0;
  block->flag3 = c ? 1 : 0;
  return ProcessToHostEvent(event);
}

// The alliance requests: the first country, the alliance, the second country and the flag.
int AllianceRequest(unsigned type, int first, const DynamicID& alliance, int second, bool flag) {
  // No country number is checked here, because some requests pass 0 as the first country on
  // purpose. A command that takes a country from its caller must check it before calling.
  auto* event = new CVXAllianceEvent(type, DIPLOMACY_SERVER);
  CVXAllianceEventData* block = event->GetBlock();
  block->otherCountry = static_cast<uint32_t>(first);
  block->alliance = alliance;
  block->country = static_cast<uint32_t>(second);
  block->flag = flag ? 1 : 0;
  return ProcessToHostEvent(event);
}

// The roles are fixed by position: the first number is the country that would annex, the second
// the one that would be annexed. Offer and answer must therefore pass them in the same sense,
// whoever is sending.
int Annexation(unsigned type, int offering, int offered) {
  auto* event = new CVXAnnexationEvent(type, DIPLOMACY_SERVER);
  event->GetBlock()->annexing = static_cast<uint32_t>(offering);
  event->GetBlock()->annexed = static_cast<uint32_t>(offered);
  return ProcessToHostEvent(event);
}

// The peace offer is named by its ID and not by a pointer, so the answer can be read on another
// machine. The range of the other country is the caller's to check.
int PeaceAnswer(unsigned type, int other, const DynamicID& offer, int self) {
  auto* event = new CVXPeaceOfferEvent(type, DIPLOMACY_SERVER);
  event->GetBlock()->otherCountry = static_cast<uint32_t>(other);
  event->GetBlock()->offer = offer;
  event->GetBlock()->country = static_cast<uint32_t>(self);
  return ProcessToHostEvent(event);
}

// A diplomatic action: who asked whom, what, and the deal when there is one.
CVXDiplomaticEvent* Diplomatic(int action, int kind, int from, int to, const CVXID& object) {
  // The event is returned unsent so that a trade command can still write its deal into the block.
  // Whoever calls this has to route the event.
  auto* event = new CVXDiplomaticEvent(_CVXEVT_DIPLOMATIC_EVENT_, DIPLOMACY_SERVER);
  CVXDiplomaticEventData* block = event->GetBlock();
  block->action = static_cast<uint32_t>(action);
  block->kind = static_cast<uint32_t>(kind);
  block->fromCountry = static_cast<uint32_t>(from);
  block->toCountry = static_cast<uint32_t>(to);
  block->object = object;
  return event;
}

// The deal's four lists, its first six amounts and its flag in both bytes.
void PutDeal(CVXDiplomaticEventData& block, const CTradeDeal& deal) {
  // The loop bounds must match the four lists of five entries in both the deal and the event
  // block; a change to either size has to be made here as well.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j) block.lists[i][j] = static_cast<uint32_t>(deal.m_Ids[i][j]);
  block.supplies = deal.m_Amounts[CTradeDeal::SUPPLIES];
  block.oil = deal.m_Amounts[CTradeDeal::OIL];
  block.energy = deal.m_Amounts[CTradeDeal::ENERGY];
  block.rareMaterials = deal.m_Amounts[CTradeDeal::RARE_MATERIALS];
  block.metal = deal.m_Amounts[CTradeDeal::METAL];
  block.money = deal.m_Amounts[CTradeDeal::MONEY];
  // Both bytes carry the same flag, so a reader of the event may use either one.
  block.standing1 = block.standing2 = deal.m_bFlag ? 1 : 0;
}

// One builder for events that need just an object and a number. The last argument picks the route:
// true sends it out as a global event, false as a request to the host.
int Identity(unsigned type, const CVXID& receiver, const CVXID& object, uint32_t value,
             bool global) {
  auto* event = new CVXIdentityEvent(type, receiver);
  event->GetBlock()->object = object;
  event->GetBlock()->value = value;
  return global ? ProcessGlobalEvent(event) : ProcessToHostEvent(event);
}

}  // namespace

// ---- Two-country requests ----

int CVXCountry::AskForMilitaryAccess(CVXCountryID other) {
  // The access requests differ by event type alone; the range check, the country pair and the
  // flags come from TwoCountry.
  return TwoCountry(*this, _CVXEVT_REQ_OFFER_MILITARY_ACCESS_, other);
}
int CVXCountry::AcceptMilitaryAccess(CVXCountryID other) {
  return TwoCountry(*this, _CVXEVT_REQ_ACCEPT_MILITARY_ACCESS_, other);
}
int CVXCountry::DeclineMilitaryAccess(CVXCountryID other) {
  return TwoCountry(*this, _CVXEVT_REQ_DECLINE_MILITARY_ACCESS_, other);
}
int CVXCountry::CancelMilitaryAccess(CVXCountryID other) {
  return TwoCountry(*this, _CVXEVT_REQ_CANCEL_MILITARY_ACCESS_, other);
}
int CVXCountry::RevokeMilitaryAccess(CVXCountryID other) {
  return TwoCountry(*this, _CVXEVT_REQ_REVOKE_MILITARY_ACCESS_, other);
}
int CVXCountry::ClaimThrone(CVXCountryID other) {
  return TwoCountry(*this, _CVXEVT_REQ_CLAIM_THRONE_, other);
}
// The guarantee request has a type number and no name.
int CVXCountry::Guarantee(CVXCountryID other) { return TwoCountry(*this, 207, other); }
int CVXCountry::Warning(CVXCountryID other) {
  return TwoCountry(*this, _CVXEVT_REQ_WARNING_, other);
}
int CVXCountry::Insult(CVXCountryID other) { return TwoCountry(*this, _CVXEVT_REQ_INSULT_, other); }
// The one two-country command that hands on flags from its caller instead of the defaults 1, 0, 0.
int CVXCountry::LiberateVassal(CVXCountryID other, bool first, bool second, bool third) {
  return TwoCountry(*this, _CVXEVT_LIBERATE_VASSAL_, other, first, second, third);
}

// ---- Alliance requests: the country that enters or acts stands second ----

int CVXCountry::AllowToJoinAlliance(const DynamicID& alliance, CVXCountryID other) {
  // Here the other country is the one that enters, so it goes second. If country 3 lets country 8
  // in, the request carries 3, the alliance, 8.
  if (!IsCountryArgument(other)) return Refuse(*this, "AllowToJoinAlliance");
  return AllianceRequest(_CVXEVT_REQ_JOIN_ALLIANCE_, GetCountryID(), alliance, other, false);
}
int CVXCountry::JoinAlliance(const DynamicID& alliance, CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "JoinAlliance");
  // The same event type as AllowToJoinAlliance with the roles turned round: when country 3 joins
  // through country 8 it carries 8, the alliance, 3. Swapping the two arguments would name the
  // wrong country as the one entering.
  return AllianceRequest(_CVXEVT_REQ_JOIN_ALLIANCE_, other, alliance, GetCountryID(), false);
}
int CVXCountry::InviteToJoinAlliance(const DynamicID& alliance, CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "InviteToJoinAlliance");
  return AllianceRequest(_CVXEVT_REQ_INVITE_ALLIANCE_, other, alliance, GetCountryID(), false);
}
int CVXCountry::AskToJoinAlliance(const DynamicID& alliance) {
  // No second country is involved yet, so this country's number fills both places.
  return AllianceRequest(_CVXEVT_REQ_ASKJOIN_ALLIANCE_, GetCountryID(), alliance, GetCountryID(),
                         false);
}
int CVXCountry::BanFromAlliance(const DynamicID& alliance, CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "BanFromAlliance");
  return AllianceRequest(_CVXEVT_REQ_BANNED_FROM_ALLIANCE_, other, alliance, GetCountryID(), false);
}
int CVXCountry::DeclineAlliance(const DynamicID& alliance, CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "DeclineAlliance");
  return AllianceRequest(_CVXEVT_REQ_DECLINE_ALLIANCE_OFFER_, other, alliance, GetCountryID(),
                         false);
}
int CVXCountry::DeclineToJoinAlliance(const DynamicID& alliance, CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "DeclineToJoinAlliance");
  return AllianceRequest(_CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_, other, alliance, GetCountryID(),
                         false);
}
int CVXCountry::LeaveAlliance(const DynamicID& alliance, bool flag) {
  // There is no partner to name, so the first place is filled with 0. The country that leaves is
  // read from the second place.
  return AllianceRequest(_CVXEVT_REQ_LEAVE_ALLIANCE_, 0, alliance, GetCountryID(), flag);
}
int CVXCountry::DissolveAlliance(const DynamicID& alliance, bool flag) {
  return AllianceRequest(_CVXEVT_REQ_DESTROY_ALLIANCE_, 0, alliance, GetCountryID(), flag);
}

// ---- Annexation, war and peace ----

int CVXCountry::OfferAnnexation(CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "OfferAnnexation");
  // This country offers to annex the other, so its own number goes first.
  return Annexation(_CVXEVT_REQ_OFFER_ANNEXATION_, GetCountryID(), other);
}
int CVXCountry::AcceptAnnexation(CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "AcceptAnnexation");
  // In an answer the other country made the offer and is the one annexing, so the order is the
  // reverse of OfferAnnexation. If country 2 offered to annex country 6, country 6 answers with 2
  // first and 6 second.
  return Annexation(_CVXEVT_REQ_SET_ANNEXATION_, other, GetCountryID());
}
int CVXCountry::DeclineAnnexation(CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "DeclineAnnexation");
  return Annexation(_CVXEVT_REQ_DECLINE_ANNEXATION_, other, GetCountryID());
}

int CVXCountry::DeclareWar(CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "DeclareWar");
  // This is a request to the diplomacy server and changes no state here; code that runs straight
  // after the call must not take the war as already set up because of this line.
  auto* event = new CVXWarEvent(_CVXEVT_REQ_SETUP_WAR_, DIPLOMACY_SERVER);
  event->GetBlock()->fromCountry = static_cast<uint32_t>(GetCountryID());
  event->GetBlock()->toCountry = static_cast<uint32_t>(other);
  return ProcessToHostEvent(event);
}
int CVXCountry::AcceptPeace(CVXCountryID other, const DynamicID& offer) {
  if (!IsCountryArgument(other)) return Refuse(*this, "AcceptPeace");
  return PeaceAnswer(_CVXEVT_REQ_ACCEPT_PEACE_, other, offer, GetCountryID());
}
int CVXCountry::DeclinePeace(CVXCountryID other, const DynamicID& offer) {
  if (!IsCountryArgument(other)) return Refuse(*this, "DeclinePeace");
  return PeaceAnswer(_CVXEVT_REQ_DECLINE_PEACE_, other, offer, GetCountryID());
}

// ---- Diplomatic actions ----

int CVXCountry::OfferDeal(const CVXCountry* to, const CTradeDeal& deal, VLTDiplomacyAction action) {
  // The cast to unsigned lets one comparison catch both ends of the range, as a negative action
  // becomes a very large number. The null test must come first, since the target's number is read
  // below.
  if (to == nullptr ||
      static_cast<unsigned>(action) >= static_cast<unsigned>(DIPLOMACY_ACTION_COUNT))
    return Refuse(*this, "OfferDeal");
  // Kind 0 marks an offer; the trade answers below send 1 for a refusal and 2 for an acceptance.
  // The object is NOID because the deal itself travels in the block.
  CVXDiplomaticEvent* event = Diplomatic(action, 0, GetCountryID(), to->GetCountryID(), NOID);
  PutDeal(*event->GetBlock(), deal);
  return ProcessToHostEvent(event);
}
int CVXCountry::AcceptTrade(CVXCountryID other, const CTradeDeal& deal) {
  if (!IsCountryArgument(other)) return Refuse(*this, "AcceptTrade");
  // The country that made the offer stays in the from place, even though the answer is sent by
  // this one. If country 4 offered and country 7 accepts, the event reads from 4 to 7, kind 2.
  CVXDiplomaticEvent* event = Diplomatic(DIPLO_TRADE, 2, other, GetCountryID(), NOID);
  // The answer repeats the whole deal, as the event carries no ID by which an earlier offer could
  // be looked up.
  PutDeal(*event->GetBlock(), deal);
  return ProcessToHostEvent(event);
}
int CVXCountry::DeclineTrade(CVXCountryID other, const CTradeDeal& deal) {
  if (!IsCountryArgument(other)) return Refuse(*this, "DeclineTrade");
  CVXDiplomaticEvent* event = Diplomatic(DIPLO_TRADE, 1, other, GetCountryID(), NOID);
  PutDeal(*event->GetBlock(), deal);
  return ProcessToHostEvent(event);
}
int CVXCountry::AcceptNonAggressionPact(CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "AcceptNonAggressionPact");
  // Accepting sends a new dynamic ID as the object, made once here and carried in the event.
  // Declining sends NOID instead.
  return ProcessToHostEvent(Diplomatic(DIPLO_OFFER_NON_AGGRESSION, 2, other, GetCountryID(),
                                       CVXDynamicObject::GetUniqueDynamicID()));
}
int CVXCountry::DeclineNonAggressionPact(CVXCountryID other) {
  if (!IsCountryArgument(other)) return Refuse(*this, "DeclineNonAggressionPact");
  return ProcessToHostEvent(Diplomatic(DIPLO_OFFER_NON_AGGRESSION, 1, other, GetCountryID(), NOID));
}
int CVXCountry::AcceptClaims(const CVXCountry* other) {
  if (other == nullptr) return Refuse(*this, "AcceptClaims");
  // The null test is needed because the country's number is read on this line. The exception
  // argument 0 means nothing for claims but has to lie in the valid range, or
  // PerformDiplomaticAction would refuse the call. That method also puts this country in the from
  // place, unlike the trade answers.
  return PerformDiplomaticAction(DIPLO_DEMAND_TERRITORY, 2, other->GetCountryID(), false, 0, NOID);
}
int CVXCountry::DeclineClaims(const CVXCountry* other) {
  if (other == nullptr) return Refuse(*this, "DeclineClaims");
  return PerformDiplomaticAction(DIPLO_DEMAND_TERRITORY, 1, other->GetCountryID(), false, 0, NOID);
}
int CVXCountry::AcceptMilitaryControl(CVXCountryID other) {
  // The number needs no check here, as PerformDiplomaticAction tests it before doing anything.
  return PerformDiplomaticAction(DIPLO_ASSUME_MILITARY_CONTROL, 2, other, false, 0, NOID);
}
int CVXCountry::DeclineMilitaryControl(CVXCountryID other) {
  return PerformDiplomaticAction(DIPLO_ASSUME_MILITARY_CONTROL, 1, other, false, 0, NOID);
}
int CVXCountry::CancelMilitaryControl(CVXCountryID other) {
  return PerformDiplomaticAction(DIPLO_CANCEL_MILITARY_CONTROL, 2, other, false, 0, NOID);
}

int CVXCountry::PerformDiplomaticAction(VLTDiplomacyAction action, int kind, CVXCountryID other,
                                        bool defensive, CVXCountryID exception, DynamicID id) {
  // An action number outside the game's 26 actions leaves no request to be charged for.
  if (static_cast<unsigned>(action) >= static_cast<unsigned>(DIPLOMACY_ACTION_COUNT) ||
      !IsCountryArgument(other) || !IsCountryArgument(exception))
    return Refuse(*this, "PerformDiplomaticAction");
  // Actions with a request of their own return from inside the switch, and for those the kind
  // argument is ignored: declaring war with kind 1 still declares war. What breaks out of the
  // switch is sent as a general diplomatic event.
  switch (action) {
    case DIPLO_DECLARE_WAR: return DeclareWar(other);
    case DIPLO_OFFER_ALLIANCE:
      // Two countries already in a military alliance need no new one, so nothing is sent and the
      // result is 0.
      if (m_pDiplomacy && m_pDiplomacy->GetMilitaryAllianceWith(other)) return 0;
      return OfferAlliance(other, defensive, exception);
    case DIPLO_BRING_TO_ALLIANCE:
      // Inviting needs an alliance of this country's own; without one the action quietly does
      // nothing.
      return m_pAlliance ? InviteToJoinAlliance(m_pAlliance->GetID(), other) : 0;
    case DIPLO_JOIN_ALLIANCE: {
      const CVXCountry* target = Get(other);
      // Joining goes through the target's alliance. Get may find no country for a number in range,
      // hence the null test before the alliance is read.
      return target && target->m_pAlliance ? AskToJoinAlliance(target->m_pAlliance->GetID()) : 0;
    }
    case DIPLO_LEAVE_ALLIANCE: return m_pAlliance ? LeaveAlliance(m_pAlliance->GetID(), false) : 0;
    case DIPLO_ASK_FOR_MILITARY_ACCESS: return AskForMilitaryAccess(other);
    // An ID handed in by the caller is replaced by a fresh one, then the general event below
    // carries it.
    case DIPLO_OFFER_NON_AGGRESSION: id = CVXDynamicObject::GetUniqueDynamicID(); break;
    default: break;
  }
  return PostToHostEvent(Diplomatic(action, kind, GetCountryID(), other, id));
}

int CVXCountry::OfferAlliance(CVXCountryID other, bool defensive, CVXCountryID exception) {
  if (!IsCountryArgument(other) || !IsCountryArgument(exception))
    return Refuse(*this, "OfferAlliance");
  // The ID is drawn before either event is built, because the creation and the invitation must
  // name the same alliance.
  const DynamicID alliance = CVXDynamicObject::GetUniqueDynamicID();
  auto* event = new CVXCreateAllianceEvent(_CVXEVT_CREATE_ALLIANCE_, CountryObject(GetCountryID()));
  CVXCreateAllianceEventData* block = event->GetBlock();
  block->alliance = alliance;
  block->founder = static_cast<uint32_t>(GetCountryID());
  PutDate(block->founded, CVXGame::GetCurrentDate());
  block->offerFlag = defensive ? 1 : 0;
  block->offerCountry = static_cast<uint32_t>(exception);
  // The creation has to go out before the invitation, which refers to the alliance by an ID that
  // would otherwise name nothing yet.
  ProcessGlobalEvent(event);
  return InviteToJoinAlliance(alliance, other);
}

// Takes over the event it is given: it is either sent on or deleted, so the caller must not use or
// delete it afterwards.
int CVXCountry::SendDiplomaticEvent(CVXEvent* event, CVXCountryID other) {
  if (!IsCountryArgument(other)) {
    // A refused event goes no further, so it is freed here. Deleting a null pointer does nothing,
    // so a call without an event needs no test.
    delete event;
    return Refuse(*this, "SendDiplomaticEvent");
  }
  CDate later = CVXGame::GetCurrentDate();
  // Seven days given in hours, 168 in all: a message sent on the 1st at 10:00 sets the date to the
  // 8th at 10:00.
  later.AddHours(7 * 24);
  auto* lock =
      new CVXSetAllowedToSendDateEvent(_CVXEVT_SET_SEND_DATE_, CountryObject(GetCountryID()));
  // The event is addressed to this country, while the block names the other one, so the date is
  // kept per partner.
  lock->GetBlock()->country = static_cast<uint32_t>(other);
  PutDate(lock->GetBlock()->date, later);
  ProcessGlobalEvent(lock);
  // Without an event the call still sends the new date and then returns 0.
  return event ? ProcessGlobalEvent(event) : 0;
}

int CVXCountry::OfferPeace(const CVXPeaceOffer* offer) {
  if (offer == nullptr) return 0;
  // The ID may name an object of another class or none at all. The dynamic cast gives null in both
  // cases, and the offer is dropped without a log line.
  const auto* war = dynamic_cast<const CVXWar*>(CVXDynamicObject::GetObjectFromID(offer->m_War));
  if (war == nullptr) return 0;
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  // The two lists run in parallel: the entry at one position in owners belongs to the province at
  // the same position in provinces. Both must be added to, or skipped, together.
  CList<int> provinces;
  CVXCountryList owners;
  // The offer's own count is bounded by its slots: a count beyond them names nothing more.
  int count = offer->m_ProvinceCount;
  if (count < 0) count = 0;
  if (count > PROVINCE_SLOTS) count = PROVINCE_SLOTS;
  for (int i = 0; i < count; ++i) {
    const int number = offer->m_Provinces[i];
    const int owner = offer->m_NewOwners[i];
    const CProvince* province = CProvince::GetProvince(number);
    bool thirdParty = false;
    if (province) {
      const CVXCountry* controller = province->GetController();
      // True when a province is held by someone other than its owner and that holder is not the
      // one due to receive it. Owned by 4, held by 7 and promised to 9 gives true; promised to 7
      // gives false. A number that names no province leaves it false.
      thirdParty = controller != province->GetOwner() &&
                   (controller == nullptr || controller->GetCountryID() != owner);
    }
    // An AI country leaves such provinces out of its offer, while for others they stay in.
    // Skipping here, before either AddTail, keeps the lists matched.
    if (IsAI() && thirdParty) continue;
    provinces.AddTail(number);
    owners.AddTail(owner);
  }
  // The constructor takes the finished lists, so the filtering above has to be complete before the
  // event is made.
  auto* event =
      new CVXCreatePeaceOfferEvent(_CVXEVT_REQ_CREATE_PEACE_OFFER_, DIPLOMACY_SERVER, id,
                                   war->GetID(), GetCountryID(), offer->m_To, provinces, owners);
  CVXCreatePeaceOfferEventData* block = event->GetBlock();
  block->offeringCountry = GetCountryID();
  block->kind = offer->m_Type;
  block->val1 = offer->m_WarScore;
  block->separateOffering = offer->m_bSeparateFrom ? 1 : 0;
  block->separateOther = offer->m_bSeparateTo ? 1 : 0;
  block->demands = offer->m_bDemanding ? 1 : 0;
  block->val3 = offer->m_Score;
  block->flag = offer->m_bAnnexation ? 1 : 0;
  block->puppet = offer->m_bPuppet ? 1 : 0;
  block->militaryAccess = offer->m_bAccess ? 1 : 0;
  block->flag2 = offer->m_bDisarm ? 1 : 0;
  const CVXAlliance* attackers = war->m_pAttackers;
  const CVXAlliance* defenders = war->m_pDefenders;
  // A country not found among the attackers is treated as a defender, without a search of the
  // defenders' list.
  const bool attacking = attackers && attackers->IsParticipant(GetCountryID());
  const CVXAlliance* ours = attacking ? attackers : defenders;
  const CVXAlliance* theirs = attacking ? defenders : attackers;
  const int ourSize = ours ? ours->Participants().GetSize() : 0;
  const int theirSize = theirs ? theirs->Participants().GetSize() : 0;
  // A side of one has no partners to make peace apart from, so the offer's own flag is cleared. A
  // missing alliance counts as size 0 and is handled the same way.
  if (ourSize <= 1) block->separateOffering = 0;
  if (theirSize <= 1) block->separateOther = 0;
  // A member that does not lead its side can speak for itself alone, so its offer is marked
  // separate whatever the flag said. In a side of three led by country 2, an offer from country 5
  // gets 1. This must follow the clearing above, as the later line wins.
  if (ours && ours->GetLeader() != GetCountryID()) block->separateOffering = 1;
  // The same rule for the receiving side: an offer sent to a member other than its leader concerns
  // that member alone.
  if (theirs && theirs->GetLeader() != offer->m_To) block->separateOther = 1;
  return ProcessToHostEvent(event);
}

// ---- Production, research and the economy ----

namespace {

// Builds the start event shared by the four kinds of production line and returns it unsent.
// Several values shrink to a byte, among them type, models and size, so they must lie within 0 to
// 255: a size of 256 would arrive as 0. The province has 16 bits.
CVXDevelopmentEvent* Development(const CVXCountry& country, const CVXID& id, int type, int brigade,
                                 int location, const char* name, int model, int brigadeModel,
                                 int size, int days, float cost, float manpower, int kind) {
  auto* event = new CVXDevelopmentEvent(_CVXEVT_START_DEVELOPMENT_, INVESTMENT_SERVER);
  CVXDevelopmentEventData* block = event->GetBlock();
  block->country = CountryObject(country.GetCountryID());
  block->series = id;
  block->itemType = static_cast<uint8_t>(type);
  block->brigade = static_cast<uint8_t>(brigade);
  block->province = static_cast<uint16_t>(location);
  // A null name is turned into an empty one, and the size of the field is passed along to bound
  // the copy.
  CopyEventText(block->name, sizeof block->name, name ? name : "");
  block->model = static_cast<uint8_t>(model);
  block->brigadeModel = static_cast<uint8_t>(brigadeModel);
  block->items = static_cast<uint8_t>(size);
  block->days = static_cast<uint32_t>(days);
  block->cost = cost;
  block->manpower = manpower;
  // The number tells the server how to read the other fields: 0 for divisions, 1 for brigades, 2
  // for province buildings, 3 for convoys.
  block->seriesKind = static_cast<uint32_t>(kind);
  return event;
}

}  // namespace

int CVXCountry::StartProvinceDevelopment(const CVXID& id, int project, int location, int size,
                                         int days, float cost, float manpower) {
  // A building goes up only in a province this country owns or holds, or in none (location 0).
  if (location != 0 && !IsOwning(location) && !IsControlling(location))
    return Refuse(*this, "StartProvinceDevelopment");
  // A building has no brigade, name or model, so 0, an empty text and 255 fill those places. A
  // size below 1 is raised to 1 here; the other start commands send the size as given.
  return ProcessToHostEvent(Development(*this, id, project, 0, location, "", 255, 255,
                                        size < 1 ? 1 : size, days, cost, manpower, 2));
}

int CVXCountry::StartDivisionDevelopment(const CVXID& id, VLTDivisionType type,
                                         VLTDivisionExtra extra, int location, const char* name,
                                         int model, int extraModel, int size, int days, float cost,
                                         float manpower) {
  // The brigade attached to the division travels in the same event, with its own model beside the
  // division's.
  return ProcessToHostEvent(Development(*this, id, type, extra, location, name, model, extraModel,
                                        size, days, cost, manpower, 0));
}

int CVXCountry::StartBrigadeDevelopment(const CVXID& id, VLTDivisionExtra extra, int location,
                                        const char* name, int model, int size, int days, float cost,
                                        float manpower) {
  // With no division in the line, the item type is filled with 255 and the brigade field says what
  // is built. The one model is written to both model fields, so either gives the right answer.
  return ProcessToHostEvent(Development(*this, id, 255, extra, location, name, model, model, size,
                                        days, cost, manpower, 1));
}

int CVXCountry::StartConvoyDevelopment(const CVXID& id, int kind, int size, int days, float cost,
                                       float manpower) {
  // The convoy kind takes the place of the division type, and location 0 stands for no province.
  return ProcessToHostEvent(
      Development(*this, id, kind, 0, 0, "", 255, 255, size, days, cost, manpower, 3));
}

int CVXCountry::CancelDevelopment(const CVXID& development) {
  // The event carries the line's ID but no country, and the value 0 is mere filling.
  return Identity(_CVXEVT_CANCEL_DEVELOPMENT_, INVESTMENT_SERVER, development, 0, false);
}

int CVXCountry::PrioDevelopment(const CVXID& development, int priority) {
  auto* event = new CVXPrioDevelopmentEvent(_CVXEVT_PRIO_DEVELOPMENT_, INVESTMENT_SERVER);
  event->GetBlock()->development = development;
  event->GetBlock()->priority = priority;
  return ProcessToHostEvent(event);
}

int CVXCountry::DeployDevelopment(CDevelopment* development, int province, CVXUnit* unit,
                                  DynamicID id) {
  // Only a line of this country's, to a province of the map or none (-1, a convoy line).
  if (development == nullptr || !m_Developments.Contains(development) ||
      (unit && !CommandsUnit(unit)) || province < -1 || province >= PROVINCE_SLOTS)
    return Refuse(*this, "DeployDevelopment");
  // A caller that needs to know the new object's ID beforehand may pass its own; NOID asks for a
  // fresh one.
  if (id == NOID) id = CVXDynamicObject::GetUniqueDynamicID();
  auto* event = new CVXDeployDevelopmentEvent(_CVXEVT_DEPLOY_DEVELOPMENT_, INVESTMENT_SERVER);
  CVXDeployDevelopmentEventData* block = event->GetBlock();
  // The four IDs are told apart by position alone: the country, the production line, the object's
  // new ID and the unit.
  block->ids[0] = CountryObject(GetCountryID());
  block->ids[1] = development->GetID();
  block->ids[2] = id;
  // When no unit is given, a fresh ID takes its place, so this field is filled in either case.
  // DeployToPool differs here by sending NOID.
  block->ids[3] = unit ? IdOf(unit) : CVXDynamicObject::GetUniqueDynamicID();
  // For a convoy line the province -1 travels as 4294967295, so the reader has to turn it back
  // into a signed number.
  block->value = static_cast<uint32_t>(province);
  return ProcessToHostEvent(event);
}

int CVXCountry::DeployToPool(CDevelopment* development) {
  if (development == nullptr || !m_Developments.Contains(development))
    return Refuse(*this, "DeployToPool");
  auto* event = new CVXDeployDevelopmentEvent(_CVXEVT_DEPLOY_TO_POOL_, INVESTMENT_SERVER);
  CVXDeployDevelopmentEventData* block = event->GetBlock();
  block->ids[0] = CountryObject(GetCountryID());
  block->ids[1] = development->GetID();
  block->ids[2] = CVXDynamicObject::GetUniqueDynamicID();
  // NOID says that no unit is to receive the result.
  block->ids[3] = NOID;
  // The pool has no province of its own, so the acting capital is sent as the place.
  block->value = static_cast<uint32_t>(GetActingCapital());
  return ProcessToHostEvent(event);
}

int CVXCountry::StartProject(const CVXID& technology, const DynamicID& team) {
  auto* event = new CVXStartProjectEvent(_CVXEVT_START_PROJECT_, INVESTMENT_SERVER);
  CVXStartProjectEventData* block = event->GetBlock();
  block->id = CountryObject(GetCountryID());
  block->technology = technology;
  // The project's ID is chosen here and carried in the request, so the project can be referred to
  // by the same ID wherever the event is read.
  block->project = CVXDynamicObject::GetUniqueDynamicID();
  block->team = team;
  return ProcessToHostEvent(event);
}

int CVXCountry::PrioProject(const CVXID& project) {
  auto* event = new CVXProjectEvent(_CVXEVT_PRIO_PROJECT_, INVESTMENT_SERVER);
  event->GetBlock()->id = CountryObject(GetCountryID());
  event->GetBlock()->project = project;
  return ProcessToHostEvent(event);
}

int CVXCountry::CancelProject(const CVXID& project) {
  return Identity(_CVXEVT_CANCEL_PROJECT_, INVESTMENT_SERVER, project, 0, false);
}

int CVXCountry::ChangePolicy(int slider, int value) {
  auto* event = new CVXPolicyEvent(_CVXEVT_REQ_CHANGE_POLICY_, INVESTMENT_SERVER);
  event->GetBlock()->slider = static_cast<uint32_t>(slider);
  // The position is signed in the block and keeps its sign, while the slider is a plain index.
  event->GetBlock()->position = value;
  event->GetBlock()->country = static_cast<uint32_t>(GetCountryID());
  return ProcessToHostEvent(event);
}

int CVXCountry::ChangeProduction(float consumer, float supply, float production,
                                 float reinforcement, float upgrading) {
  auto* event = new CVXInvestmentEvent(_CVXEVT_REQUEST_INVESTMENT_CHANGE_, INVESTMENT_SERVER);
  CVXInvestmentEventData* block = event->GetBlock();
  block->country = static_cast<uint32_t>(GetCountryID());
  // The country's order of the shares: consumer goods, production, supplies, reinforcement,
  // upgrades.
  block->shares[0] = consumer;
  // Production and supplies change places between the arguments and the block. A call with 0.1,
  // 0.2, 0.5, 0.1, 0.1 fills the shares with 0.1, 0.5, 0.2, 0.1, 0.1. The values go out as given,
  // with no scaling to a total of 1.
  block->shares[1] = production;
  block->shares[2] = supply;
  block->shares[3] = reinforcement;
  block->shares[4] = upgrading;
  return PostToHostEvent(event);
}

int CVXCountry::PrioConvoy(CConvoy* convoy) {
  if (convoy == nullptr) return Refuse(*this, "PrioConvoy");
  // Unlike the priority of a production line, this goes out as a global event and not as a request
  // to the host.
  return Identity(_CVXEVT_PRIO_CONVOY_, INVESTMENT_SERVER, convoy->GetID(), 0, true);
}

int CVXCountry::ReplaceTeam(const DynamicID& team, int slot) {
  // The research slot travels in the general value field, and the event is addressed to the
  // country, whose slot it is.
  return Identity(_CVXEVT_ACTIVATE_TEAM_, CountryObject(GetCountryID()), team,
                  static_cast<uint32_t>(slot), true);
}

// ---- Government, leaders and cheats ----

int CVXCountry::ChangeMinister(VLTGovernmentPosition position, const DynamicID& minister,
                               bool flag) {
  auto* event = new CVXChangeMinisterEvent(_CVXEVT_CHANGE_MINISTER_, CountryObject(GetCountryID()));
  event->GetBlock()->position = static_cast<uint32_t>(position);
  event->GetBlock()->minister = minister;
  // The flag is the caller's choice here, whereas AddMinister below fixes it at 1.
  event->GetBlock()->flag = flag ? 1 : 0;
  return ProcessGlobalEvent(event);
}

int CVXCountry::AddMinister(VLTGovernmentPosition position, const DynamicID& minister) {
  auto* event = new CVXChangeMinisterEvent(_CVXEVT_ADD_MINISTER_, CountryObject(GetCountryID()));
  event->GetBlock()->position = static_cast<uint32_t>(position);
  event->GetBlock()->minister = minister;
  event->GetBlock()->flag = 1;
  return PostGlobalEvent(event);
}

int CVXCountry::PromoteLeader(CVXLeader* leader, bool flag) {
  // The countries are compared by pointer, so a leader of another country is refused even when
  // this one commands that country's units.
  if (leader == nullptr || leader->GetCountry() != this) return Refuse(*this, "PromoteLeader");
  auto* event = new CVXPromoteLeaderEvent(_CVXEVT_PROMOTE_LEADER_, CountryObject(GetCountryID()));
  event->GetBlock()->leader = leader->GetID();
  event->GetBlock()->flag = flag ? 1 : 0;
  return ProcessGlobalEvent(event);
}

int CVXCountry::ReplaceLeader(const DynamicID& unit, const CVXID& leader) {
  // The unit must be one this country commands, and the leader (when named) its own.
  CVXUnit* target = GetUnit(unit);
  // NOID stands for no leader and is allowed. It has to be told apart from an ID that finds
  // nobody, which the next test refuses.
  const CVXLeader* named = leader == NOID ? nullptr : CVXLeader::GetLeader(leader);
  if (target == nullptr || (leader != NOID && (named == nullptr || named->GetCountry() != this)))
    return Refuse(*this, "ReplaceLeader");
  auto* event = new CVXActivateLeaderEvent(_CVXEVT_REPLACE_LEADER_, CountryObject(GetCountryID()));
  event->GetBlock()->unit = unit;
  // The ID is sent as it came, so NOID reaches the receiver and tells it that no leader was named.
  event->GetBlock()->leader = leader;
  return PostGlobalEvent(event);
}

int CVXCountry::AddPastElection(int value) {
  auto* event = new CVXIntEvent(_CVXEVT_PAST_ELECTION_, CountryObject(GetCountryID()));
  event->GetBlock()->value = value;
  return ProcessGlobalEvent(event);
}

int CVXCountry::SetGodMode(bool on) {
  // The event has no data of its own: its type alone says on or off, and the country it is
  // addressed to says for whom.
  return ProcessGlobalEvent(new CVXGenericEvent(
      on ? _CVXEVT_ENABLE_GODMODE_ : _CVXEVT_DISABLE_GODMODE_, CountryObject(GetCountryID())));
}

// Changes the field directly and sends no event, so it affects this machine's copy alone; for
// equal totals the caller must itself run on each machine. It returns the new total. The rank
// built from these points is not touched here and follows at the next monthly step.
float CVXCountry::AddVp(float amount) { return m_VictoryPoints += amount; }
// There is no lower bound: taking 5 from 3 leaves -2.
float CVXCountry::SubVp(float amount) { return m_VictoryPoints -= amount; }

bool CVXCountry::MoveAllUnitsToFriendlyProvinces(CVXCountryList*, CVXCountryList*) {
  return CVXGame::IsHost();
}
