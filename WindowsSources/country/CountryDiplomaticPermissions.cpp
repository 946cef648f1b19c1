// What a country may now do toward another: diplomatic actions, alliance steps, peace offers,
// annexation and puppets. Every one of them only reads the state.
#include <string>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "session/Game.h"

namespace {

// Answers whether one country may now take a given step toward another. CanPerformDiplomaticAction
// is the general entry: it checks the action number, the target and the price, then hands over to
// the specific test for that action. Many of those tests finish with CanWeSendDiplomats, which
// compares the stored send date with today. Small helpers turn a missing country, alliance,
// province or diplomacy into a plain "no" or 0, so that the tests can chain them without null
// checks. The later part weighs control of provinces for annexation, puppets and liberation.
constexpr int kInterventionism = 6;

// Country 0, the aliens and the rebels hold a number but cannot be dealt with.
bool IsNobody(CVXCountryID id) { return id == 0 || id == ALIENS_COUNTRY || id == REBEL_COUNTRY; }

// Null when the country has no diplomacy; callers read that as no flag being set.
const CVXDipRelation* RelationOf(const CVXCountry& country, CVXCountryID other) {
  return country.m_pDiplomacy ? country.m_pDiplomacy->GetRelation(other) : nullptr;
}

// 0 stands for no master, and is also the answer for a country without diplomacy.
int MasterOf(const CVXCountry& country) {
  return country.m_pDiplomacy ? country.m_pDiplomacy->m_Master : 0;
}

bool Leads(const CVXAlliance* alliance, CVXCountryID id) {
  return alliance && alliance->GetLeader() == id;
}

bool Takes(const CVXAlliance* alliance, CVXCountryID id) {
  return alliance && alliance->IsParticipant(id);
}

bool IsFaction(const CVXAlliance* alliance) { return alliance && alliance->IsFaction(); }

// A country at war with any participant of the alliance (from the country's side).
bool AtWarWithAnyOf(const CVXCountry& country, const CVXAlliance* alliance) {
  if (alliance == nullptr) return false;
  for (auto it = alliance->Participants().Head(); !it.IsNone(); it = it.Next()) {
    const CVXDipRelation* relation = RelationOf(country, it.Get());
    if (relation && relation->m_bAtWar) return true;
  }
  return false;
}

// Whether some participant of the alliance is at war with the country (from their side).
bool AnyAtWarWith(const CVXAlliance* alliance, CVXCountryID id) {
  if (alliance == nullptr) return false;
  for (auto it = alliance->Participants().Head(); !it.IsNone(); it = it.Next()) {
    // An id on the list may belong to a country that is not in the game; it is passed over instead
    // of ending the search.
    const CVXCountry* member = CVXCountry::Get(it.Get());
    const CVXDipRelation* relation = member ? RelationOf(*member, id) : nullptr;
    if (relation && relation->m_bAtWar) return true;
  }
  return false;
}

// The static empty list lets callers hold a reference even when there is no alliance; a temporary
// would be gone by the time they read it.
const CVXCountryList& MembersOf(const CVXAlliance* alliance) {
  static const CVXCountryList empty;
  return alliance ? alliance->Participants() : empty;
}

int ProvinceVP(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province ? province->GetVictoryPoints() : 0;
}

// 0 for an unknown province or one without a controller. As 0 is no country in play, comparing the
// result with a real id fails as it should.
int ControllerOf(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  const CVXCountry* controller = province ? province->GetController() : nullptr;
  return controller ? controller->GetCountryID() : 0;
}

int OwnerOf(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  const CVXCountry* owner = province ? province->GetOwner() : nullptr;
  return owner ? owner->GetCountryID() : 0;
}

}  // namespace

bool CVXCountry::AmIAtWarWith(CVXCountryID target) const {
  // From the diplomacy's compact copy: 0 for an id outside 0-185, as for no record.
  return m_pDiplomacy != nullptr &&
         (m_pDiplomacy->RecordFlags(target) & CVXDiplomacy::RECORD_AT_WAR) != 0;
}

// The existence test comes before the date table is indexed. Sending is allowed from the stored
// date itself onward, since only a date later than now refuses.
bool CVXCountry::CanWeSendDiplomats(CVXCountryID target) const {
  if (IsNobody(target) || Get(target) == nullptr || target == GetCountryID()) return false;
  return !(m_DiplomaticSendDates[target] > CVXGame::GetCurrentDate());
}

bool CVXCountry::CanPerformDiplomaticAction(VLTDiplomacyAction action, int type,
                                            CVXCountryID target, const DynamicID& object) const {
  // An action number from outside the 26 actions is refused before its price is looked up.
  if (static_cast<unsigned>(action) >= DIPLOMACY_ACTION_COUNT) return false;
  // Liberation has no target, so it is settled before the target lookup that would refuse it. Its
  // price is not looked at either.
  if (action == DIPLO_LIBERATE_NATION) {
    CVXCountryList vassals;
    BuildPossibleVassalList(vassals);
    return !vassals.IsEmpty();
  }
  const CVXCountry* other = Get(target);
  if (other == nullptr || m_pDiplomacy == nullptr) return false;
  // A free action passes even with an empty or negative treasury. Otherwise money counts in whole
  // units: 9.9 is cut to 9 and does not cover a cost of 10.
  const int cost = m_pDiplomacy->GetCost(action, type, target);
  if (cost > 0 && cost > static_cast<int>(m_Money)) return false;

  const CVXDipRelation* relation = RelationOf(*this, target);
  const bool atWar = relation && relation->m_bAtWar;
  const int self = GetCountryID();
  const bool send = CanWeSendDiplomats(target);
  switch (action) {
    // The cast is needed because CanWeDeclareWar is not const, although its body changes nothing.
    case DIPLO_DECLARE_WAR: return const_cast<CVXCountry*>(this)->CanWeDeclareWar(target, false);
    case DIPLO_OFFER_ALLIANCE: return CanInviteToAlliances(target);
    case DIPLO_BRING_TO_ALLIANCE:
      // Three separate questions: whether we may invite this country at all, whether we may invite
      // it into our particular alliance, and whether it could accept.
      return m_pAlliance && CanInviteToAlliances(target) &&
             CanInviteToAlliance(m_pAlliance, target) && other->CanJoinAlliance(m_pAlliance);
    case DIPLO_JOIN_ALLIANCE:
      return other->m_pAlliance && CanJoinAlliance(other->m_pAlliance) && send;
    case DIPLO_LEAVE_ALLIANCE: return m_pAlliance && CanLeaveAlliance(m_pAlliance) && send;
    case DIPLO_INFLUENCE:
    case DIPLO_COUP: return send;
    case DIPLO_ASK_FOR_MILITARY_ACCESS: return CanAskForMilitaryAccess(target) && send;
    case DIPLO_CANCEL_MILITARY_ACCESS: return CanCancelMilitaryAccess(target) && send;
    case DIPLO_REVOKE_MILITARY_ACCESS: return CanRevokeMilitaryAccess(target) && send;
    case DIPLO_ASSUME_MILITARY_CONTROL:
      // Both must sit in the same alliance, and neither may already control the other.
      return m_pAlliance && Takes(m_pAlliance, target) && other->m_pAlliance == m_pAlliance &&
             !m_MilitaryControl[target] && !other->m_MilitaryControl[self] && send;
    case DIPLO_CANCEL_MILITARY_CONTROL: return true;
    case DIPLO_SEND_EXPEDITIONARY_FORCE:
      return m_pAlliance && Takes(m_pAlliance, target) && other->m_pAlliance == m_pAlliance;
    case DIPLO_GUARANTEE_INDEPENDENCE: return CanGuarantee(target);
    case DIPLO_ANNEX_NATION: return CanWeAnnexFromWar(target);
    case DIPLO_PUPPET_REGIME: return atWar && ControlEnoughToPuppet(target) && send;
    case DIPLO_DEMAND_TERRITORY: return m_Claims[target] && send;
    case DIPLO_TRADE:
    case DIPLO_OFFER_TA: {
      const int theirMaster = MasterOf(*other);
      const int ourMaster = MasterOf(*this);
      // A puppet trades with its master and nobody else, and the rule is checked from both ends.
      // If the target's master is a third country the trade is refused, just as when our own
      // master is not the target.
      return !atWar && (theirMaster == 0 || theirMaster == self) &&
             (ourMaster == 0 || ourMaster == target) && send;
    }
    case DIPLO_OFFER_NON_AGGRESSION: return CanAskNonAggession(target) && send;
    case DIPLO_CANCEL_NA: return m_pDiplomacy->HaveNonAggressionPact(target) && send;
    case DIPLO_CANCEL_TA: return relation && relation->m_bTrade && send;
    case DIPLO_CANCEL_PT: {
      // The treaty is found by the id the caller passes, and this country must be one of its two
      // parties. An id that matches nothing refuses.
      for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
        const CVXTreaty* treaty = dynamic_cast<const CVXTreaty*>(it.Get());
        if (treaty == nullptr || !(treaty->GetID() == object)) continue;
        return (treaty->m_First == self || treaty->m_Second == self) && send;
      }
      return false;
    }
    case DIPLO_SUE_FOR_PEACE: return atWar && send;
    case DIPLO_RELEASE_PUPPET: return MasterOf(*other) == self && send;
    default: return false;
  }
}

bool CVXCountry::CanWeDeclareWar(CVXCountryID target, bool skipTreaties) {
  // Unlike CanDeclareWarIn, which refuses all of IsNobody, this names country 0 and the rebels and
  // lets the aliens through to the later checks.
  if (target == 0 || target == REBEL_COUNTRY) return false;
  if (m_pDiplomacy == nullptr) return false;
  // Every flag asked is one of the same record (none for an id out of range).
  const CVXDipRelation* relation = m_pDiplomacy->GetRelation(target);
  if (relation != nullptr && (relation->m_bAllied || relation->m_bAccess)) return false;
  if (target == GetCountryID()) return false;
  if (relation != nullptr &&
      (relation->m_bAtWar || relation->m_bDeclaringWar || relation->m_bSameSide))
    return false;
  // Everything above holds even when treaties are skipped; everything below is waived then: the
  // pact, the puppet check, a democracy's threshold and the send date. A check moved across this
  // line changes who can be forced into war.
  if (skipTreaties) return true;
  if (relation != nullptr && relation->m_bNonAggression) return false;
  const CVXCountry* other = Get(target);
  if (other == nullptr) return false;
  if (MasterOf(*other) == GetCountryID()) return false;
  // A democracy may attack only a country that is belligerent enough. The threshold is cut to a
  // whole number first, so 12.7 asks for 12 and a target at 12.3 qualifies. Without a domestic
  // policy there is no threshold to read, and the answer is no.
  if (IsDemocratic()) {
    if (m_pDomesticPolicy == nullptr) return false;
    const int needed = static_cast<int>(m_pDomesticPolicy->GetBelligerenceNeeded(0));
    if (static_cast<float>(needed) > other->m_Belligerence) return false;
  }
  return CanWeSendDiplomats(target);
}

bool CVXCountry::CanDeclareWarIn(CVXCountryID target, const SWarFacts& facts) const {
  // What does not depend on the target was read for the round: every answer here is a plain
  // refusal, so the order of the checks does not matter.
  if (!facts.declares || IsNobody(target)) return false;
  const int self = GetCountryID();
  if (target == self) return false;
  // The record's flags, read from the diplomacy's compact copy.
  if ((m_pDiplomacy->RecordFlags(target) & CVXDiplomacy::RECORD_NO_WAR) != 0) return false;
  const CVXCountry* other = Get(target);
  if (other == nullptr || MasterOf(*other) == self) return false;
  if (facts.democratic && facts.belligerenceNeeded > other->m_Belligerence) return false;
  return !(m_DiplomaticSendDates[target] > facts.now);
}

// Meant for two countries that are both outside any alliance, at peace with each other.
bool CVXCountry::CanWeOfferMilitary(CVXCountryID target) const {
  if (IsNobody(target) || m_pAlliance) return false;
  const CVXCountry* other = Get(target);
  if (other == nullptr || other->m_pAlliance) return false;
  return !AmIAtWarWith(target) && CanWeSendDiplomats(target);
}

bool CVXCountry::CanCreateNewAlliance(CVXCountryID target) const {
  // A pending offer to the same target, or a war being declared on it, blocks a new one just as an
  // open war does.
  if (IsNobody(target) || m_pDiplomacy == nullptr) return false;
  if (m_pDiplomacy->AmIOfferingAlliance(target)) return false;
  if (AmIAtWarWith(target) || m_pDiplomacy->AmIDeclaringWarUpon(target)) return false;
  return CanWeSendDiplomats(target);
}

bool CVXCountry::CanAskNonAggession(CVXCountryID target) const {
  if (m_pDiplomacy == nullptr || m_pDiplomacy->HaveNonAggressionPact(target)) return false;
  return !AmIAtWarWith(target) && CanWeSendDiplomats(target);
}

bool CVXCountry::CanAskForMilitaryAccess(CVXCountryID target) const {
  if (m_pDiplomacy == nullptr || m_pDiplomacy->HasAccessWith(target)) return false;
  return !AmIAtWarWith(target) && CanWeSendDiplomats(target);
}

bool CVXCountry::CanCancelMilitaryAccess(CVXCountryID target) const {
  if (m_pDiplomacy == nullptr || !m_pDiplomacy->HasAccessWith(target)) return false;
  // Access cannot be given up while any of our units stands on land the target owns. Ownership
  // counts here, not control, so an occupied province of the target still blocks it.
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    if (OwnerOf(it.Get()->GetLocation()) == target) return false;
  return CanWeSendDiplomats(target);
}

bool CVXCountry::CanRevokeMilitaryAccess(CVXCountryID target) const {
  const CVXCountry* other = Get(target);
  if (other == nullptr || other->m_pDiplomacy == nullptr) return false;
  // Reads the other country's record of us: it is their access to our land that would be
  // withdrawn. CanCancelMilitaryAccess looks at our own record instead.
  return other->m_pDiplomacy->HasAccessWith(GetCountryID()) && CanWeSendDiplomats(target);
}

bool CVXCountry::CanClaimThrone(CVXCountryID target) const {
  return !AmIAtWarWith(target) && CanWeSendDiplomats(target);
}

bool CVXCountry::CanInsult(CVXCountryID target) const {
  return !AmIAtWarWith(target) && CanWeSendDiplomats(target);
}

bool CVXCountry::CanGuarantee(CVXCountryID target) const {
  if (AmIAtWarWith(target) || m_pDiplomacy == nullptr) return false;
  if (m_pDiplomacy->AmIGuaranteeing(target)) return false;
  // A democracy needs interventionism of at least 5 to guarantee anyone; other governments are not
  // held to it.
  if (IsDemocratic() && GetPolicy(kInterventionism) < 5) return false;
  return CanWeSendDiplomats(target);
}

bool CVXCountry::CanBanFromAlliance(const CVXAlliance* alliance, CVXCountryID target) const {
  if (alliance == nullptr || !alliance->IsParticipant(target)) return false;
  // Only the leader can expel, and not a country that is on our side in a war.
  if (!Leads(alliance, GetCountryID()) || HasWarpact(target)) return false;
  return CanWeSendDiplomats(target);
}

// Leaving needs peace and membership. The leader of a faction cannot leave at all, the leader of
// another alliance cannot while offers are pending, and a puppet cannot while its master is a
// member.
bool CVXCountry::CanLeaveAlliance(const CVXAlliance* alliance) const {
  const int self = GetCountryID();
  if (alliance == nullptr || AmIAtWar()) return false;
  if (!alliance->IsParticipant(self)) return false;
  if (alliance->IsFaction() && Leads(alliance, self)) return false;
  if (Leads(alliance, self) && alliance->m_PendingOffers > 0) return false;
  const int master = MasterOf(*this);
  // A puppet whose master is outside this alliance is free to leave it.
  return master == 0 || !alliance->IsParticipant(master);
}

bool CVXCountry::CanBreakMilitaryAlliance(CVXCountryID leader) const {
  if (m_pAlliance == nullptr || !m_pAlliance->IsParticipant(GetCountryID())) return false;
  return m_pAlliance->GetLeader() == leader && CanWeSendDiplomats(leader);
}

bool CVXCountry::CanJoinAlliances() const {
  // A democracy with interventionism of 4 or less joins only when it is at war and not already in
  // a faction. Everybody else passes here at once.
  if (!IsDemocratic() || GetPolicy(kInterventionism) > 4) return true;
  if (!AmIAtWar()) return false;
  return m_pAlliance == nullptr || !m_pAlliance->IsFaction();
}

bool CVXCountry::CanJoinAlliance(const CVXAlliance* alliance) const {
  if (alliance == nullptr || !CanJoinAlliances()) return false;
  // A member of one alliance can change in a single direction, from an ordinary alliance to a
  // faction. Moves between factions, or from a faction to an ordinary alliance, are refused.
  if (m_pAlliance && !(alliance->IsFaction() && !m_pAlliance->IsFaction())) return false;
  const int self = GetCountryID();
  if (alliance->IsParticipant(self)) return false;
  const int leader = alliance->GetLeader();
  if (IsNobody(leader) || leader == self) return false;
  // Joining must not make allies of countries we are fighting.
  if (AtWarWithAnyOf(*this, alliance)) return false;
  return Get(leader) != nullptr;
}

bool CVXCountry::CanInviteToAlliance(const CVXAlliance* alliance, CVXCountryID target) const {
  if (alliance == nullptr || !Leads(alliance, GetCountryID())) return false;
  const CVXCountry* other = Get(target);
  // A puppet invites nobody, even if it leads the alliance.
  if (other == nullptr || MasterOf(*this) != 0) return false;
  // The same one-way rule as in CanJoinAlliance, applied to the country being invited.
  if (other->m_pAlliance && !(alliance->IsFaction() && !other->m_pAlliance->IsFaction()))
    return false;
  if (alliance->IsParticipant(target) || AtWarWithAnyOf(*this, alliance)) return false;
  return CanWeSendDiplomats(target);
}

// Judges an invitation without naming an alliance: ours if we have one, otherwise one still to be
// founded. CanInviteToAlliance does the same for a given alliance and asks for leadership of it.
bool CVXCountry::CanInviteToAlliances(CVXCountryID target) const {
  const CVXCountry* other = Get(target);
  if (other == nullptr) return false;
  // A democracy at peace, in no alliance and not minded to intervene invites nobody: asked of
  // every country in turn, it reads none of their records.
  if (m_pAlliance == nullptr && IsDemocratic() && !AmIAtWar() && GetPolicy(kInterventionism) < 5)
    return false;
  // A puppet cannot invite its own master.
  if (MasterOf(*this) == target && target != 0) return false;
  if (AmIAtWarWith(target) || !other->CanJoinAlliances()) return false;
  if (other->m_pAlliance && !(IsFaction(m_pAlliance) && !other->m_pAlliance->IsFaction()))
    return false;
  if (m_pAlliance) {
    if (!Leads(m_pAlliance, GetCountryID()) || m_pAlliance->IsParticipant(target)) return false;
    // Asked from the members' side: the target must not be at war with any country it would be
    // joining.
    if (AnyAtWarWith(m_pAlliance, target)) return false;
  } else if (IsDemocratic() && !AmIAtWar() && GetPolicy(kInterventionism) < 5) {
    return false;
  }
  return CanWeSendDiplomats(target);
}

bool CVXCountry::CanSendExpForceTo(CVXCountryID target) const {
  const CVXCountry* other = Get(target);
  return other && m_pAlliance && other->m_pAlliance == m_pAlliance;
}

bool CVXCountry::CanWeHonorAlliance(CVXCountryID a, CVXCountryID) const { return !AmIAtWarWith(a); }

bool CVXCountry::AmIAtWarWith(const CVXCountryList* list) const {
  if (list == nullptr) return false;
  // Ids on the list whose country is not in the game are skipped, so a stale war flag toward one
  // of them does not count.
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (Get(it.Get()) && AmIAtWarWith(it.Get())) return true;
  return false;
}

bool CVXCountry::HasWarpact(CVXCountryID target) const {
  const CVXDipRelation* relation = RelationOf(*this, target);
  // Null without diplomacy, which counts as no common side.
  return relation && relation->m_bSameSide;
}

bool CVXCountry::DoWeHaveTruce(CVXCountryID target) const {
  if (target == GetCountryID() || target < 0 || target >= COUNTRY_COUNT) return false;
  // Whole months elapsed since the stored date, rounded down. Two and nine tenths gives 2 and the
  // truce still holds; at exactly three months it has ended.
  const int hours = CVXGame::GetCurrentDate().GetHours() - m_WarDates[target].GetHours();
  return hours / HOURS_PER_MONTH < 3;
}

bool CVXCountry::IsMilitaryControlled() const {
  for (bool flag : m_MilitaryControl)
    if (flag) return true;
  return false;
}

int CVXCountry::HowManyAlliancesDoILead() const {
  int count = 0;
  // The cast gives null for an entry that is not an alliance, and Leads turns that into no.
  for (auto it = gGlobal.m_Alliances.Head(); !it.IsNone(); it = it.Next())
    if (Leads(dynamic_cast<const CVXAlliance*>(it.Get()), GetCountryID())) ++count;
  return count;
}

bool CVXCountry::DoWeLeadAllianceWith(CVXCountryID target) const {
  return m_pAlliance && !m_pAlliance->Participants().IsEmpty() &&
         Leads(m_pAlliance, GetCountryID()) && m_pAlliance->IsParticipant(target);
}

bool CVXCountry::AreWeLeadersOfAnAlliances() const { return HowManyAlliancesDoILead() > 0; }

// Callers use the answer as a bar to a new offer, so it is also true when this country has no
// right to make one. A zero for a means that alliance A speaks as a whole, a zero for b that
// alliance B is addressed as a whole.
bool CVXCountry::IsPeaceOfferBetween(CVXCountryID a, CVXCountryID b, const CVXAlliance* A,
                                     const CVXAlliance* B, const DynamicID& war) const {
  CVXCountryList listA;
  CVXCountryList listB;
  listA.AddTail(a);
  listB.AddTail(b);
  const CVXID id = war;
  const CVXCountryList& membersA = MembersOf(A);
  const CVXCountryList& membersB = MembersOf(B);
  if (a == 0) {
    // Only A's leader can speak for A; anyone else is told that an offer exists, which stops the
    // attempt.
    if (!Leads(A, GetCountryID())) return true;
    // With both sides speaking as alliances, an offer between the alliances or between their
    // members blocks another one in this war.
    if (b == 0)
      return CVXDiplomacy::DoesPeaceOfferExistBetween(A, B, id) ||
             CVXDiplomacy::DoesPeaceOfferExistBetween(membersB, A, id) ||
             CVXDiplomacy::DoesPeaceOfferExistBetween(membersA, B, id) ||
             CVXDiplomacy::DoesPeaceOfferExistBetween(membersA, membersB, id);
    return CVXDiplomacy::DoesPeaceOfferExistBetween(listB, A, id) ||
           CVXDiplomacy::DoesPeaceOfferExistBetween(A, B, id) ||
           CVXDiplomacy::DoesPeaceOfferExistBetween(membersA, B, id) ||
           CVXDiplomacy::DoesPeaceOfferExistBetween(membersA, membersB, id);
  }
  // Nobody can offer peace in another country's name.
  if (a != GetCountryID()) return true;
  if (b == 0)
    return CVXDiplomacy::DoesPeaceOfferExistBetween(listA, B, id) ||
           CVXDiplomacy::DoesPeaceOfferExistBetween(A, B, id) ||
           CVXDiplomacy::DoesPeaceOfferExistBetween(membersB, A, id) ||
           CVXDiplomacy::DoesPeaceOfferExistBetween(membersA, B, id) ||
           CVXDiplomacy::DoesPeaceOfferExistBetween(membersA, membersB, id);
  // Country to country: an offer between the two, between the target and our alliance, or between
  // the alliances blocks a new one. Offers made by other members do not.
  return CVXDiplomacy::DoesPeaceOfferExistBetween(listA, listB, id) ||
         CVXDiplomacy::DoesPeaceOfferExistBetween(listB, A, id) ||
         CVXDiplomacy::DoesPeaceOfferExistBetween(A, B, id);
}

bool CVXCountry::CanOfferPeace(CVXCountryID a, CVXCountryID b, const CVXAlliance* A,
                               const CVXAlliance* B, const DynamicID& war) const {
  if (IsPeaceOfferBetween(a, b, A, B, war)) return false;
  // The diplomats go to the country addressed, or to the leader when a whole alliance is
  // addressed. A missing alliance then refuses.
  if (b != 0) return CanWeSendDiplomats(b);
  return B && CanWeSendDiplomats(B->GetLeader());
}

bool CVXCountry::CanWeOfferPeace(CVXCountryID target) const {
  if (target == 0 || !AmIAtWarWith(target) || m_pDiplomacy == nullptr) return false;
  const CVXWar* war = m_pDiplomacy->GetWarWith(target);
  if (war == nullptr) return false;
  // A target that is not among the attackers is taken to be a defender, and our side is the
  // opposite one. If it attacks, the offer runs from the defenders to the attackers.
  const bool theyAttack = Takes(war->m_pAttackers, target);
  const CVXAlliance* theirs = theyAttack ? war->m_pAttackers : war->m_pDefenders;
  const CVXAlliance* ours = theyAttack ? war->m_pDefenders : war->m_pAttackers;
  return CanOfferPeace(GetCountryID(), target, ours, theirs, war->GetID());
}

bool CVXCountry::CanWeAnnex(CVXCountryID target) const {
  if (IsNobody(target)) return false;
  const CVXCountry* other = Get(target);
  if (other == nullptr || other->AmIAtWar()) return false;
  if (target < 0 || target >= COUNTRY_COUNT || !m_Neighbours[target]) return false;
  return other->m_pAlliance && CanWeSendDiplomats(target);
}

bool CVXCountry::CanWeAnnexFromWar(CVXCountryID target) const {
  const CVXCountry* other = Get(target);
  if (other == nullptr || !AmIAtWarWith(target)) return false;
  // We must hold the capital ourselves; an ally holding it does not count.
  if (ControllerOf(other->m_Capital) != GetCountryID()) return false;
  // Adds up the victory points the target still controls. It may keep any number of provinces as
  // long as they are worth nothing: a single point is enough to refuse.
  int held = 0;
  for (auto it = other->m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    held += ProvinceVP(it.Get());
  return held < 1;
}

bool CVXCountry::ControlEnoughToPuppet(CVXCountryID target) const {
  const CVXCountry* other = Get(target);
  if (other == nullptr) return false;
  const int self = GetCountryID();
  // total covers what the target owns; held is the part controlled by us or by members of our
  // alliance. The capital is stricter, since it must be in our own hands.
  int total = 0;
  int held = 0;
  for (auto it = other->m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const int vp = ProvinceVP(it.Get());
    total += vp;
    const int controller = ControllerOf(it.Get());
    if (controller == self || (controller != 0 && Takes(m_pAlliance, controller))) held += vp;
  }
  if (ControllerOf(other->m_Capital) != self) return false;
  // The target's land army may be at most half the size of ours.
  if (TotalLandSize(other->m_Units, false) > TotalLandSize(m_Units, false) / 2) return false;
  // Without this, a country whose land is worth nothing would pass the comparison below as 0
  // against 0.
  if (total < 1) return false;
  // About two thirds, rounded down by the integer division: with 10 points in all, 20 / 3 gives 6,
  // so 6 held points are enough.
  return 2 * total / 3 <= held;
}

void CVXCountry::BuildPossibleVassalList(CVXCountryList& list) const {
  const CDate today = CVXGame::GetCurrentDate();
  CList<int> found;
  for (int id = 1; id < COUNTRY_COUNT; ++id) {
    const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[id];
    // Only a country that is absent from the game, marked as liberable and has listed provinces
    // can be released. Leaving out empty lists here also keeps the division below from dividing by
    // zero.
    if (Get(id) != nullptr || record.m_Provinces1.IsEmpty() || !record.m_bLiberate) continue;
    if (record.m_Date1 > today || today > record.m_Date2 || HasCivilWar(id)) continue;
    int held = 0;
    bool foreign = false;
    for (auto it = record.m_Provinces1.Head(); !it.IsNone(); it = it.Next()) {
      const int province = it.Get();
      // Our two capitals are not given away, so they add nothing to held. They still count in the
      // list's size and so lower the share.
      if (province == m_Capital || province == GetActingCapital()) continue;
      if (ControllerOf(province) == GetCountryID()) ++held;
      // At least one province has to lie outside our national land; a country made up wholly of it
      // is not offered.
      if (!m_NationalProvinces.Contains(province)) foreign = true;
    }
    if (!foreign) continue;
    // Control of the new country's capital adds a quarter. Of 10 provinces, 3 held plus the
    // capital give 0.55 and pass, while 5 without it give 0.5 and fail.
    float share = static_cast<float>(held) / static_cast<float>(record.m_Provinces1.GetSize());
    if (record.m_Capital != 0 && ControllerOf(record.m_Capital) == GetCountryID()) share += 0.25f;
    if (share >= 0.51f) found.AddTail(id);
  }
  // Of a country and its variants only the one nearest our alignment is offered.
  const int ours = GetAlignmentType();
  auto alignment = [](int id) {
    return CMinister::GetAlignmentType(gGlobal.m_CountryCreation[id].m_IntrinsicGovType);
  };
  // Rejected ids are noted apart, so that found stays unchanged while both loops walk it.
  CList<int> marked;
  for (auto c = found.Head(); !c.IsNone(); c = c.Next())
    for (auto d = found.Head(); !d.IsNone(); d = d.Next()) {
      const int ci = c.Get(), di = d.Get();
      if (ci == di) continue;
      const int cRegular = gGlobal.m_CountryCreation[ci].m_RegularID;
      const int dRegular = gGlobal.m_CountryCreation[di].m_RegularID;
      // Two candidates compete only if one is the regular country of the other; two variants of
      // the same regular country are not compared with each other.
      if (dRegular != ci && cRegular != di) continue;
      // mark is the one to leave out. If the first has our alignment the second goes, if only the
      // second has it the first goes. If neither does, the variant goes: with regular 5 and
      // variant 40, whose regular id is 5, it is 40 that is dropped in whichever order the pair
      // comes up.
      int mark = ci;
      if (ours == alignment(ci))
        mark = di;
      else if (ours != alignment(di))
        mark = dRegular == 0 ? ci : di;
      if (!marked.Contains(mark)) marked.AddTail(mark);
    }
  for (auto it = found.Head(); !it.IsNone(); it = it.Next())
    if (!marked.Contains(it.Get())) list.AddTail(it.Get());
}

bool CVXCountry::CanLiberateVassals() const {
  CVXCountryList vassals;
  BuildPossibleVassalList(vassals);
  return !vassals.IsEmpty();
}

const char* CVXCountry::GetNameOfClaim(CVXCountryID target) const {
  // Grows with the claim: a country may hold many of our provinces.
  static std::string claim;
  // The buffer is shared by all countries and the returned pointer holds this text until the next
  // call, so a caller that keeps it must copy it. An absent target gives an empty text.
  claim.clear();
  if (Get(target) == nullptr) return claim.c_str();
  CList<int> claimed;
  // Our national provinces that the target owns, whoever controls them at the moment.
  for (auto it = m_NationalProvinces.Head(); !it.IsNone(); it = it.Next())
    if (OwnerOf(it.Get()) == target) claimed.AddTail(it.Get());
  int left = claimed.GetSize();
  const char* format = TextStrings.GetString("PEACEPROV");
  const char* andText = TextStrings.GetString("INVAND");
  for (auto it = claimed.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* province = CProvince::GetProvince(it.Get());
    const char* name = province ? province->GetName() : "";
    char piece[512];
    FormatText(piece, sizeof piece, format, name ? name : "");
    claim += piece;
    // left now counts the names still to come. With three provinces the first is followed by a
    // comma, the second by the joining word and the last by nothing, in the style of "A, B and C".
    --left;
    if (left >= 2)
      claim += ", ";
    else if (left == 1)
      claim += andText;
  }
  return claim.c_str();
}

float CVXCountry::GetDissentCostFor(const CVXCountry* declarer) const {
  // Asked of the country under attack; the declarer is the one that pays. Without a declarer, or
  // without its domestic policy, the cost is 0.
  if (declarer == nullptr) return 0.0f;
  // Coming to the help of a guaranteed country at war with us costs the declarer no dissent.
  if (AmIAtWar() && declarer->m_pDiplomacy) {
    // Looks for one country that the declarer guarantees and that this country is fighting; the
    // first one found waives the whole cost.
    for (int id = 1; id < COUNTRY_COUNT; ++id)
      if (declarer->m_pDiplomacy->AmIGuaranteeing(id) && AmIAtWarWith(id)) return 0.0f;
  }
  return declarer->m_pDomesticPolicy ? declarer->m_pDomesticPolicy->GetDoWDissentCost() : 0.0f;
}
