// The foreign minister's tick, the choice and execution of the best proposal, the loops of war
// and of peace with the first checks of a trade, and everything about making and answering
// peace.
#include "ai/ForeignMinister.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/UnitList.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"
#include "session/Cheats.h"
#include "session/Game.h"
#include "session/Rules.h"
#include "session/event.h"

namespace {

// NotifyTick leaves at once for the country with this id, so it neither weighs nor proposes
// anything there.
constexpr int kSpecialCountry = 163;
constexpr int kInterventionism = 6;
// A best proposal must score strictly above this mark to be carried out. One of exactly 50 is
// dropped.
constexpr float kWorthIt = 50.0f;

// Counts every month as 30 days, so differences are near but not exact: the 31st of one month and
// the 1st of the next get the same number. The 45 and 183 day waits below are measured on this
// scale.
int DayNumber(const CDate& d) { return d.year * 360 + d.month * 30 + d.day; }
// Ignores the day, so a war begun on the last day of a month is one month old the next morning.
int MonthNumber(const CDate& d) { return d.year * 12 + d.month; }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float x) { return static_cast<int>(std::lround(x)); }

CVXDiplomacy* Diplo(const CVXCountry& c) { return c.m_pDiplomacy; }
// 0 stands for no master, and also for a country without a diplomacy object. Callers test against
// 0 before they look the master up.
int Master(const CVXCountry& c) { return c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->m_Master : 0; }
bool IsFaction(const CVXAlliance* a) { return a != nullptr && a->IsFaction(); }
float LandScore(const CVXCountry& c) { return c.m_LandScore; }

// The sides of a war: the one holding the country and the other.
CVXAlliance* OwnSide(CVXWar& war, int country) {
  // A country that is not an attacker is taken for a defender without a further check, so this and
  // OtherSide mean something only for a party to the war.
  return war.IsAttacker(country) ? war.m_pAttackers : war.m_pDefenders;
}
CVXAlliance* OtherSide(CVXWar& war, int country) {
  return war.IsAttacker(country) ? war.m_pDefenders : war.m_pAttackers;
}

}  // namespace

int CAIForeignMinister::GovernmentOf(CVXCountryID id, const CVXCountry& country) {
  // The rounds ask every country's type each: kept, it is read from two short arrays instead of
  // a line of the country and one of its policy. A policy is only made or destroyed with its
  // country, and making one moves the count: a country made anew, wherever it lies, is asked
  // again.
  static struct {
    // The arrays start out null as well, and no country's address equals null, so the first
    // question about each id is put to the country itself. The record is static and shared by all
    // foreign ministers.
    uint64_t changes = ~uint64_t{0};
    const CVXCountry* countries[COUNTRY_COUNT] = {};
    int32_t governments[COUNTRY_COUNT] = {};
  } kept;
  // An id outside the arrays cannot be kept and is answered directly.
  if (id < 0 || id >= COUNTRY_COUNT) return country.GetGovernmentType();
  if (kept.changes != CVXDomesticPolicy::_IdeologyChanges) {
    kept.changes = CVXDomesticPolicy::_IdeologyChanges;
    std::fill(std::begin(kept.countries), std::end(kept.countries), nullptr);
  }
  // Comparing the address and not just the id notices when another object has taken the slot since
  // the answer was kept.
  if (kept.countries[id] != &country) {
    kept.governments[id] = country.GetGovernmentType();
    kept.countries[id] = &country;
  }
  return kept.governments[id];
}

// ---- Life and tick ----

void CAIForeignMinister::Start() {
  CAIAgent::Start();
  for (CAINotificationType kind :
       {AI_NOTIFY_PEACE, AI_NOTIFY_WAR, AI_NOTIFY_REVOLT, AI_NOTIFY_CB_RECEIVED,
        AI_NOTIFY_BATTLE_RESULT, AI_NOTIFY_JOIN_ALLIANCE, AI_NOTIFY_LEFT_ALLIANCE,
        AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED})
    Subscribe(kind, false);
  // The first tick comes after 1 to 3 days, drawn per minister, which spreads the ministers' work
  // over several days.
  Tick(1 + vxagentrand() % 3, 0);
}

void CAIForeignMinister::Cleanup() {
  for (CAINotificationType kind :
       {AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED, AI_NOTIFY_PEACE, AI_NOTIFY_WAR, AI_NOTIFY_REVOLT,
        AI_NOTIFY_CB_RECEIVED, AI_NOTIFY_BATTLE_RESULT, AI_NOTIFY_JOIN_ALLIANCE,
        AI_NOTIFY_LEFT_ALLIANCE, AI_NOTIFY_ROYAL_MARRIAGE, AI_NOTIFY_ROYAL_MARRIAGE_CANCELLED,
        AI_NOTIFY_VASSALIZATION, AI_NOTIFY_VASSALIZATION_CANCELLED})
    Unsubscribe(kind);
  CAIAgent::Cleanup();
}

void CAIForeignMinister::SetNextTick() {
  // 2 to 6 days for an ordinary country, 1 to 3 for a great power. The first draw is made for a
  // great power too, so it uses up two numbers of the random sequence.
  int days = 2 + vxagentrand() % 5;
  if (CVXCountry::IsGreatPower(m_Country.GetCountryID())) days = 1 + vxagentrand() % 3;
  Tick(days, 0);
}

bool CAIForeignMinister::WarValue(CVXCountryID target, float& value) {
  value = m_Country.EvaluateWar(target);
  return true;
}

// One round: drop a stale war candidate, weigh every target, declare at most one prepared war,
// then carry out at most one proposal. WarAI and PeaceAI only collect proposals in m_Best; the
// acting is left to CarryOutBest at the end.
void CAIForeignMinister::NotifyTick(int) {
  CVXAI& c = m_Country;
  if (isSuperDebug) superdebug(" tick for 'foreignminister' in %s.\n", c.GetName());
  // This leaves before SetNextTick, so such a call books no further tick itself.
  if (!CVXRules::_DiplomacyOn || c.GetCountryID() == kSpecialCountry) return;
  // 0 means no candidate. One whose country is gone, or with whom war has already come, is
  // forgotten together with its value; otherwise the old value would keep raising the mark in
  // ConsiderWar for the others.
  if (m_WarCandidate != 0 &&
      (CVXCountry::Get(m_WarCandidate) == nullptr || c.AmIAtWarWith(m_WarCandidate))) {
    m_WarCandidate = 0;
    m_WarValue = 0.0f;
  }
  SetNextTick();
  // Only a score above 0 can now become the best, which is why the evaluators answer -1 to refuse.
  // The other fields of m_Best stay from the last round, but they are read only after a new
  // proposal has replaced them all.
  m_Best.score = 0.0f;
  // Must come before PeaceAI, which reads the list of occupiers to decide on demands for
  // territory.
  CalcNationalOccupiers();
  if (c.AmIAtWar())
    WarAI();
  else
    PeaceAI();
  CheckLiberation();
  // The first war the head prepared and the garrison is ready for.
  if (CAIGarrisonMinister* garrison = m_pKing->GetGarrisonMinister())
    for (auto it = m_pKing->GetWarTargets().Head(); !it.IsNone(); it = it.Next())
      if (garrison->AreWeReadyForWarWith(it.Get()->country)) {
        // The loop ends with the first declaration, so one tick starts no more than one war even
        // when the garrison is ready for several.
        c.DeclareWar(it.Get()->country);
        break;
      }
  CarryOutBest();
}

// A tie keeps the earlier proposal, so between equal scores the target with the lower id wins. The
// score is an argument and is worked out before the call, so the draws its evaluator makes happen
// whether or not the proposal is kept.
void CAIForeignMinister::Propose(VLTDiplomacyAction action, int type, CVXCountryID target,
                                 float score) {
  // Only the best proposal is kept: the price of one that does not beat it is never read.
  if (!(score > m_Best.score)) return;
  DiplomaticProposal proposal;
  proposal.action = action;
  proposal.type = type;
  proposal.target = target;
  proposal.score = score;
  const CVXDiplomacy* diplomacy = Diplo(m_Country);
  // Without a diplomacy object the proposal counts as free.
  proposal.cost =
      diplomacy != nullptr ? static_cast<float>(diplomacy->GetCost(action, type, target)) : 0.0f;
  Propose(proposal);
}

void CAIForeignMinister::Propose(const DiplomaticProposal& proposal) {
  if (proposal.score > m_Best.score) m_Best = proposal;
}

// Nothing is saved for later: when the score is too low or the money short, the proposal is lost,
// because the next tick resets the best score. There is no falling back on a cheaper second best
// either.
void CAIForeignMinister::CarryOutBest() {
  CVXAI& c = m_Country;
  if (!(m_Best.score > kWorthIt) || c.m_Money < m_Best.cost) return;
  const CVXCountry* target = CVXCountry::Get(m_Best.target);
  LogAI("%s does '%s' on %s (%d)", c.GetName(),
        CVXDiplomacy::GetActionName(m_Best.action, m_Best.type),
        target != nullptr ? target->GetName() : "", Round(m_Best.score));
  m_LastTarget = m_Best.target;
  // OpenNegotiationsWith refuses while this is DIPLO_TRADE, so after a trade some other action has
  // to be carried out before the next one is considered.
  m_LastAction = m_Best.action;
  switch (m_Best.action) {
    // The proposal holds only action, type, target, score and cost. The terms of the deal come
    // from m_PreparedDeal, which must still match m_Best.target at this point.
    case DIPLO_TRADE: c.OfferDeal(target, m_PreparedDeal, DIPLO_TRADE); break;
    case DIPLO_GUARANTEE_INDEPENDENCE: c.Guarantee(m_Best.target); break;
    // The own alliance is read again here and not taken from the moment of the proposal. If there
    // is none, the invitation becomes the offer of a new alliance.
    case DIPLO_BRING_TO_ALLIANCE:
      if (c.m_pAlliance != nullptr)
        c.InviteToJoinAlliance(c.m_pAlliance->GetID(), m_Best.target);
      else
        c.OfferAlliance(m_Best.target, false, 0);
      break;
    default:
      c.PerformDiplomaticAction(m_Best.action, m_Best.type, m_Best.target, false, 0, NOID);
      break;
  }
}

bool CAIForeignMinister::PassesSendGate(CVXCountryID target) const {
  return PassesSendGate(target, DayNumber(CVXGame::GetCurrentDate()));
}

// True also promises that the target exists and is another country; both loops rely on that when
// they use its pointer without a null test.
bool CAIForeignMinister::PassesSendGate(CVXCountryID target, int today) const {
  const CVXCountry& c = m_Country;
  if (target == c.GetCountryID() || CVXCountry::Get(target) == nullptr) return false;
  const CDate& date = c.m_DiplomaticSendDates[target];
  // A send date still ahead blocks any target. A target not run by the computer also gets 45 days
  // of rest after the date: sent on day 100, it passes again from day 145.
  if (DayNumber(date) > today) return false;
  if (gCountryControl[target] != CONTROL_COMPUTER && today - DayNumber(date) < 45) return false;
  return true;
}

// ---- The two loops ----

inline float CAIForeignMinister::OpenNegotiationsWith(CVXCountryID target, CVXCountry* t,
                                                      uint8_t flags, int master) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  // Each of these ends it without a draw, whichever holds.
  if (m_LastAction == DIPLO_TRADE || t == nullptr || (flags & CVXDiplomacy::RECORD_AT_WAR) != 0)
    return -1.0f;
  // Neither master, puppet nor ally: nothing is offered whatever the score, once its first
  // draw is made.
  const bool allied = (flags & CVXDiplomacy::RECORD_ALLIED) != 0;
  if (master != target && Master(*t) != self && (!allied || c.HasCivilWar(target))) {
    // The number is thrown away, but drawing it moves the random sequence on. Without it the later
    // draws of the round would get other numbers and the decisions would change.
    static_cast<void>(vxagentrand());
    return -1.0f;
  }
  // The rest, for the few partners it concerns, apart: most targets end above.
  return NegotiationsWith(target, *t);
}

float CAIForeignMinister::EvaluateOpenNegotiations(CVXCountryID target) {
  // Looks up by itself what the two loops already have at hand, so that a single target can be
  // asked about with the same result.
  const CVXCountry& c = m_Country;
  return OpenNegotiationsWith(
      target, CVXCountry::Get(target),
      c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->RecordFlags(target) : uint8_t{0}, Master(c));
}

// Keeps one candidate, and changes it only for a clear gain: with 60 standing, a new war must be
// worth more than 100, while with 0 standing more than 50 is enough. This stops the choice from
// swinging between near equals.
void CAIForeignMinister::ConsiderWar(CVXCountryID target, float w) {
  if (w > 50.0f && w > m_WarValue + 40.0f) {
    m_WarCandidate = target;
    m_WarValue = w;
  } else if (w < 0.0f) {
    // A negative value calls off a war in preparation, unless the head's own score for it has
    // reached 1000. The candidate goes with it, or the end of the round would prepare the same war
    // again.
    if (m_pKing->IsPreparingWarWith(target) && m_pKing->GetWarScoreWith(target) < 1000.0f) {
      m_pKing->CancelPrepareWar(target);
      if (m_WarCandidate == target) {
        m_WarCandidate = 0;
        m_WarValue = 0.0f;
      }
    }
  }
}

void CAIForeignMinister::WeighWar(CVXCountryID target, const CVXCountry::SWarFacts& facts) {
  // Apart from a war being prepared, which a value below 0 calls off, ConsiderWar does nothing
  // with a value at or below both its marks: such a war need not be weighed in full.
  if (m_pKing->IsPreparingWarWith(target)) {
    ConsiderWar(target, m_Country.EvaluateWar(target, facts, true));
    return;
  }
  // Nor with a value at or below 0 then.
  const float w = m_Country.EvaluateWarAbove(target, facts, std::max(50.0f, m_WarValue + 40.0f));
  if (w > 0.0f) ConsiderWar(target, w);
}

// Asked of every target of every round: its checks, the draws and the bound are compiled in one
// piece, without the calls between them.
[[gnu::flatten]] void CAIForeignMinister::WeighWarIfDeclarable(CVXCountryID target,
                                                               const CVXCountry::SWarFacts& facts) {
  if (m_Country.CanDeclareWarIn(target, facts)) WeighWar(target, facts);
}

// Handles three cases: neither country is in an alliance, the own country leads one and the target
// is free, or the target leads one and the own country is free. If both are in alliances, or the
// own country is a mere member, nothing is proposed.
void CAIForeignMinister::AllianceChoice(CVXCountryID target) {
  CVXAI& c = m_Country;
  const CVXCountry* t = CVXCountry::Get(target);
  if (t == nullptr) return;
  const CVXAlliance* a = c.m_pAlliance;
  const CVXAlliance* b = t->m_pAlliance;
  const int self = c.GetCountryID();
  if (a == nullptr && b == nullptr) {
    if (c.CanInviteToAlliances(target))
      Propose(DIPLO_OFFER_ALLIANCE, 0, target, EvaluateAlliance(target));
  } else if (b == nullptr && a != nullptr && a->GetLeader() == self) {
    if (c.CanInviteToAlliances(target) && c.CanInviteToAlliance(a, target))
      Propose(DIPLO_BRING_TO_ALLIANCE, 0, target, EvaluateAlliance(target));
  } else if (a == nullptr && b != nullptr && c.CanJoinAlliance(b)) {
    // Only the leader is asked to let the country in, so an alliance with many members is weighed
    // once in a round and not once for each member.
    if (b->GetLeader() == target) Propose(DIPLO_JOIN_ALLIANCE, 0, target, EvaluateAlliance(target));
  }
}

void CAIForeignMinister::WarAI() {
  CVXAI& c = m_Country;
  m_AccessList.RemoveAll();
  CheckAccessNeeded(&m_AccessList);
  // Nothing in the round changes who is at war with whom, the peace treaties, the guarantees or
  // the units until a peace offer ends it.
  const CVXCountry::SWarFacts facts = c.GetWarFacts();
  const int today = DayNumber(CVXGame::GetCurrentDate());
  const int government = c.GetGovernmentType();
  for (int target = 0; target < COUNTRY_COUNT - 1; ++target) {
    // The loop stops before the last country slot, and this gate also skips the own country and
    // empty slots.
    if (!PassesSendGate(target, today)) continue;
    CVXCountry* t = CVXCountry::Get(target);
    // The flags of the own record of the target, from the diplomacy's compact copy.
    const uint8_t flags = Diplo(c) != nullptr ? Diplo(c)->RecordFlags(target) : uint8_t{0};
    if ((flags & CVXDiplomacy::RECORD_AT_WAR) != 0) {
      // Stands before the peace offer on purpose. When annexation is possible, OfferPeace sends
      // nothing and returns true, and this proposal with its 10000 is what remains for
      // CarryOutBest.
      Propose(DIPLO_ANNEX_NATION, 0, target, c.CanWeAnnexFromWar(target) ? 10000.0f : -1.0f);
      Propose(DIPLO_PUPPET_REGIME, 0, target, EvaluatePuppet(target));
      // A peace offer ends the whole round: later targets are not looked at and no war is
      // prepared. What m_Best already holds is still carried out by NotifyTick.
      if (EvaluatePeaceOffer(target)) return;
    } else {
      WeighWarIfDeclarable(target, facts);
    }
    // Influence is never tried on a country of the same government, and scores nothing there
    // before any draw.
    if (GovernmentOf(target, *t) != government)
      Propose(DIPLO_INFLUENCE, 0, target, EvaluateInfluenceNation(target));
    AllianceChoice(target);
    if (!t->AmIAtWar())
      Propose(DIPLO_ASK_FOR_MILITARY_ACCESS, 0, target, EvaluateMilitaryAccess(target));
    Propose(DIPLO_TRADE, 0, target, OpenNegotiationsWith(target, t, flags, Master(c)));
  }
  // A new war is prepared only while the head has no war target at all. Until then the candidate
  // and its value are kept from tick to tick.
  if (m_WarCandidate != 0 && m_pKing->GetWarTargets().IsEmpty())
    m_pKing->PrepareWar(m_WarCandidate, m_WarValue);
}

void CAIForeignMinister::PeaceAI() {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  m_AccessList.RemoveAll();
  CheckAccessNeeded(&m_AccessList);
  const int today = DayNumber(CVXGame::GetCurrentDate());
  const bool great = CVXCountry::IsGreatPower(self);
  const int government = c.GetGovernmentType();
  // Nothing in the round changes who is at war with whom, the peace treaties or the units.
  const CVXCountry::SWarFacts facts = c.GetWarFacts();
  // A democracy at peace, in no alliance and not minded to intervene can neither invite a
  // country nor join one's alliance: no alliance is weighed with anyone.
  const bool alliancesClosed = c.m_pAlliance == nullptr && c.IsDemocratic() && !c.AmIAtWar() &&
                               c.GetPolicy(kInterventionism) < 5;
  // Nothing weighed in the round makes or ends a puppet, nor changes the occupiers found above:
  // the master, the own diplomacy and whether anyone occupies national provinces are read once.
  const int master = Master(c);
  const CVXDiplomacy* const diplomacy = Diplo(c);
  const bool occupied = !m_NationalOccupiers.IsEmpty();
  for (int target = 0; target < COUNTRY_COUNT - 1; ++target) {
    if (!PassesSendGate(target, today)) continue;
    CVXCountry* t = CVXCountry::Get(target);
    // The flags of the own record of the target, from the diplomacy's compact copy: the
    // records themselves are a cache line each.
    const uint8_t flags = diplomacy != nullptr ? diplomacy->RecordFlags(target) : uint8_t{0};
    // 1. A demand for the national provinces the target holds.
    if (occupied && m_NationalOccupiers.Contains(target) &&
        (gCountryControl[target] == CONTROL_COMPUTER || today - m_LastDemandDay >= 183)) {
      // The day is noted when the demand is weighed, even if another proposal wins. There is one
      // date for all targets, and it holds back only demands on countries the computer does not
      // run.
      m_LastDemandDay = today;
      Propose(DIPLO_DEMAND_TERRITORY, 0, target, EvaluateDemandTerritory(target));
    }
    // 2. Alliances.
    if ((flags & CVXDiplomacy::RECORD_ALLIED) != 0) {
      // The alliance pointer is used without a test of its own; the allied flag in the target's
      // record is what leads here.
      if (c.CanLeaveAlliance(c.m_pAlliance))
        Propose(DIPLO_LEAVE_ALLIANCE, 0, target, EvaluateLeaveAlliance(target));
    } else if (!alliancesClosed) {
      AllianceChoice(target);
    }
    // 3. War.
    WeighWarIfDeclarable(target, facts);
    // 4. A pact with an enemy of a country it guarantees.
    if ((flags & CVXDiplomacy::RECORD_NON_AGGRESSION) != 0) {
      // The flag can only be set when the diplomacy object exists, since the flags are 0 without
      // one, so it needs no null test here. The search stops at the first guaranteed country the
      // target is an enemy of.
      bool guarded = false;
      for (int g = 1; g < COUNTRY_COUNT - 1 && !guarded; ++g)
        guarded = diplomacy->AmIGuaranteeing(g) && t->IsEnemy(g);
      // A score far above every fixed one here, such as the 10000 of an annexation, puts the
      // broken promise first. The cost must still be affordable in CarryOutBest.
      if (guarded) Propose(DIPLO_CANCEL_NA, 0, target, 1.0e13f);
    }
    // 5. A great power guarantees and asks for access.
    if (great) {
      Propose(DIPLO_GUARANTEE_INDEPENDENCE, 0, target, EvaluateGuaranteeIndependence(target));
      if (!t->AmIAtWar())
        Propose(DIPLO_ASK_FOR_MILITARY_ACCESS, 0, target, EvaluateMilitaryAccess(target));
    }
    // 6.-8. Influence, a coup when it can pay for one, and trade. Neither influence nor a coup
    // is tried on a country of the same government: both score nothing there before any draw.
    if (GovernmentOf(target, *t) != government) {
      Propose(DIPLO_INFLUENCE, 0, target, EvaluateInfluenceNation(target));
      // A coup that cannot be is never priced: it would score below any proposal, without a
      // draw.
      if (diplomacy != nullptr && CoupPossible(target) &&
          c.m_Money > static_cast<float>(diplomacy->GetCost(DIPLO_COUP, 0, target)))
        Propose(DIPLO_COUP, 0, target, EvaluateCoup(target));
    }
    Propose(DIPLO_TRADE, 0, target, OpenNegotiationsWith(target, t, flags, master));
  }
  if (m_WarCandidate != 0 && m_pKing->GetWarTargets().IsEmpty())
    m_pKing->PrepareWar(m_WarCandidate, m_WarValue);
}

// ---- Puppets, occupation and the terms of a peace ----

float CAIForeignMinister::EvaluatePuppet(CVXCountryID target) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  const CVXCountry* t = CVXCountry::Get(target);
  if (t == nullptr || !c.ControlEnoughToPuppet(target)) return -1.0f;
  const CProvince* capital = t->GetCapitalProvince();
  if (capital == nullptr || capital->GetController() != &c) return -1.0f;
  if (c.m_pAlliance != nullptr)
    for (auto m = c.m_pAlliance->Participants().Head(); !m.IsNone(); m = m.Next()) {
      // Refuses when the target owns a national province of another member of the alliance, which
      // would otherwise stay with the puppet. The own national provinces are not tested here.
      const CVXCountry* member = CVXCountry::Get(m.Get());
      if (member == nullptr || member == &c) continue;
      for (auto p = member->m_NationalProvinces.Head(); !p.IsNone(); p = p.Next())
        if (t->IsOwning(p.Get())) return -1.0f;
    }
  // The pair 12 and 53 is barred in both directions. The pair 8 and 52 is too: one direction
  // stands here, the other in the last line of the method.
  if ((self == 12 && target == 53) || (self == 53 && target == 12) || (self == 8 && target == 52))
    return -1.0f;
  if (target != 8) return c.HasCivilWar(target) ? -1.0f : 0.0f;
  return self == 52 || c.HasCivilWar(target) ? -1.0f : 0.0f;
}

// The share of the owned provinces that someone else controls, whoever that is. Rounding matters
// to callers that ask for 99: 66 of 67 gives 98.5 and counts as 99, while 65 of 66 gives 98 and
// does not. A country without provinces gives 0.
int CAIForeignMinister::PercOccupied(CVXCountryID country) const {
  const CVXCountry* t = CVXCountry::Get(country);
  if (t == nullptr || t->m_OwnedProvinces.IsEmpty()) return 0;
  int held = 0;
  for (auto it = t->m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p != nullptr && p->GetController() != t) ++held;
  }
  return Round(100.0f * static_cast<float>(held) /
               static_cast<float>(t->m_OwnedProvinces.GetSize()));
}

int CAIForeignMinister::PercOccupiedNational(CVXCountryID country) const {
  const CVXCountry* t = CVXCountry::Get(country);
  if (t == nullptr) return 0;
  int owned = 0, held = 0;
  for (auto it = t->m_NationalProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    // National provinces the country no longer owns are left out of both counts, so the share
    // speaks of what it still has to lose.
    if (p == nullptr || p->GetOwner() != t) continue;
    ++owned;
    if (p->GetController() != t) ++held;
  }
  return owned == 0 ? 0 : Round(100.0f * static_cast<float>(held) / static_cast<float>(owned));
}

// Fills a list of its own instead of reading m_AccessList, which holds the state at the start of
// the round. A country whose capital is a national province of ours is refused.
bool CAIForeignMinister::IsAccessGoodIdea(CVXCountry* country) {
  if (country == nullptr || m_Country.m_NationalProvinces.Contains(country->GetCapital()))
    return false;
  CVXCountryList fresh;
  CheckAccessNeeded(&fresh);
  return fresh.Contains(country->GetCountryID());
}

bool CAIForeignMinister::IsVassalGoodIdea(CVXCountry* country) {
  if (country == nullptr || Master(*country) != 0 ||
      m_Country.m_NationalProvinces.Contains(country->GetCapital()))
    return false;
  // Neighbours are never made puppets in a peace. Draws happen only for countries that pass the
  // tests, and half of those are accepted.
  if (m_Country.m_Neighbours[country->GetCountryID()]) return false;
  return vxagentrand() % 100 < 50;
}

bool CAIForeignMinister::IsDisarmGoodIdea(CVXCountry* country) {
  if (country == nullptr || m_Country.m_NationalProvinces.Contains(country->GetCapital()))
    return false;
  auto landSize = [](CVXCountry& c) { return TotalLandSize(c.m_Units, false); };
  // Counts how much larger the other is in land forces and in provinces together. With 30 more in
  // forces and 10 fewer provinces, k is 20 and the answer is yes for 20 draws in 100. The limit of
  // 50 keeps it at even odds, and 0 or less is always no.
  const int k = (landSize(*country) - landSize(m_Country)) +
                (country->m_OwnedProvinces.GetSize() - m_Country.m_OwnedProvinces.GetSize());
  return std::min(k, 50) > vxagentrand() % 100;
}

// Decides whether to end the war with the target, and on which footing. From a war score of -9
// upward it may demand through OfferPeace, below that it may give way through SueForPeace. True
// means the matter is settled for this round and WarAI stops.
bool CAIForeignMinister::EvaluatePeaceOffer(CVXCountryID target) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  CVXCountry* t = CVXCountry::Get(target);
  CVXWar* war = t != nullptr && Diplo(c) != nullptr ? Diplo(c)->GetWarWith(target) : nullptr;
  if (war == nullptr || c.HasCivilWar(target)) return false;
  if (IsFaction(c.m_pAlliance) && IsFaction(t->m_pAlliance)) return false;
  CVXAlliance* own = OwnSide(*war, self);
  CVXAlliance* enemy = OtherSide(*war, self);
  // Computed ahead of the leader test below, which lets only the leaders of the two sides deal
  // with each other.
  const int s = war->GetWarScore(self, 0, 0, false);
  if (own == nullptr || enemy == nullptr || own->GetLeader() != self ||
      enemy->GetLeader() != target)
    return false;
  const int master = Master(c);
  // A puppet makes no peace of its own while its master is still fighting the same target.
  if (master != 0 && CVXCountry::Get(master) != nullptr &&
      CVXCountry::Get(master)->AmIAtWarWith(target))
    return false;
  const float cap = static_cast<float>(c.CalcCapacityForWar());
  const int m = MonthNumber(CVXGame::GetCurrentDate()) - MonthNumber(war->m_StartDate);
  // An undecided war runs for at least 6 to 9 months. At 6 months one draw in four lets it pass,
  // at 9 months all do. The draw is made only when the score lies from -9 to 9.
  if (s >= -9 && s <= 9 && m < 6 + vxagentrand() % 4) return false;
  const bool faction = IsFaction(c.m_pAlliance);
  if (s >= -9) {
    // Small gains and little strength to go on: a score of 10 with a capacity of 40 just
    // qualifies. Such an offer is sent as a white peace, without demands.
    const bool low = static_cast<float>(s) + cap <= 50.0f;
    // The less capacity for war is left, the more readily peace is offered; at a full score of 100
    // the capacity no longer counts. With a score of 60 and a capacity of 40 the chance is 60 + 60
    // = 120.
    float chance = s == 100 ? 100.0f : 100.0f - static_cast<float>(Round(cap));
    if (s != 100 && s >= 51) chance += static_cast<float>(s);
    if (m > 24) {
      // Long wars tire, but half as fast against a neighbour: 40 months add 10 there and 20
      // elsewhere.
      const float f = c.m_Neighbours[target] ? 0.25f : 0.5f;
      chance += static_cast<float>(Round(f * static_cast<float>(m)));
    }
    bool strong = false;
    if (PercOccupied(target) >= 99) {
      // Large enough to outweigh the 500 taken off below, so a target that is wholly occupied gets
      // its offer even though its capital is lost.
      chance += 1000.0f;
    } else {
      strong = s > 0 && LandScore(c) > 0.5f * LandScore(*t);
    }
    if (!strong) strong = faction && c.m_pAlliance->GetLeader() == self;
    const CProvince* capital = t->GetCapitalProvince();
    // When the target has lost its capital and the own country is not strong, this all but rules
    // an offer out. Strong means winning with more than half the target's land score, or leading a
    // faction.
    if (!(capital != nullptr && capital->GetController() == t) && !strong) chance -= 500.0f;
    if (low) chance += 5.0f;
    if (const CVXPreferences* prefs = c.m_pPreferences) {
      // Takes off the average worth of the war targets the enemy side owns, with those already out
      // of the owner's control counted as 0. Targets of 30, 60 and 90 with the last one taken give
      // (30 + 60) / 3 = 30. The more is still to be won, the longer the war goes on.
      int count = 0, sum = 0;
      for (auto it = prefs->m_Targets.Head(); !it.IsNone(); it = it.Next()) {
        const CProvince* p = CProvince::GetProvince(it.Get()->province);
        const CVXCountry* owner = p != nullptr ? p->GetOwner() : nullptr;
        if (owner == nullptr || !enemy->IsParticipant(owner->GetCountryID())) continue;
        ++count;
        if (p->GetController() == owner) sum += it.Get()->value;
      }
      if (count > 0) chance -= static_cast<float>(sum / count);
    }
    if (faction && chance < 50.0f) return false;
    // The chance is halved, so an offer is certain only from 200 upward: a chance of 120 succeeds
    // on 60 draws in 100.
    if (static_cast<float>(vxagentrand() % 100) < chance / 2.0f)
      return OfferPeace(target, false, false, low);
    return false;
  }
  // A faction never sues for peace, however badly the war goes.
  if (faction) return false;
  float chance = 100.0f - cap;
  // The score is negative, so this adds half its size. With -60, a capacity of 70 and 5 months of
  // war: 30 + 30 + 50 = 110, which halved succeeds on 55 draws in 100.
  if (s < -50) chance = std::trunc(chance - 0.5f * static_cast<float>(s));
  chance += static_cast<float>(Round(10.0f * static_cast<float>(m)));
  if (PercOccupiedNational(self) >= 99) chance += 200.0f;
  if (chance / 2.0f > static_cast<float>(vxagentrand() % 100))
    return SueForPeace(target, false, false, false);
  return false;
}

// Lists the provinces that may change hands, the most valuable first. The caller owns both the
// list and its records and frees them with FreeRecords; the result may be empty but is never null.
CList<VLTProvinceFloat*>* CAIForeignMinister::GetPrioSortedEligibleProvs(
    CVXWar&, CVXPeaceOffer* offer, CVXPeaceSide* side, CList<int>* candidates, CList<int>* taken,
    bool loserGives, bool widen) {
  auto* list = new CList<VLTProvinceFloat*>;
  if (offer == nullptr || side == nullptr || candidates == nullptr) return list;
  const int self = m_Country.GetCountryID();
  for (auto it = candidates->Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    // The new owner depends on the province and need not be the country that makes the peace, so
    // values, distances and targets below are all taken from that country's view.
    const int newId = offer->GetPotentialNewOwner(*side, p->GetNumber());
    CVXCountry* newOwner = CVXCountry::Get(newId);
    if (newOwner == nullptr) continue;
    CVXCountry* owner = p->GetOwner();
    float value = 0.0f;
    if (widen && p->HasPort() && !loserGives) {
      // With widen set, a port can be had without a land connection. A province without a port
      // must touch the new owner's land in either mode.
      value = p->GetWarValue(newOwner);
    } else if (!widen || !p->HasPort()) {
      bool touches = false;
      // Provinces already taken in this offer count as the new owner's land. That is how a demand
      // can grow inland, one ring of neighbours with each pass.
      for (int n = 0; n < p->GetNeighborCount() && !touches; ++n) {
        const CProvince* next = p->GetNeighbor(n);
        touches = next != nullptr && (next->GetOwner() == newOwner ||
                                      (taken != nullptr && taken->Contains(next->GetNumber())));
      }
      if (!touches) continue;
      // When the loser gives, its own loss is subtracted, so what the winner values and the loser
      // can spare comes first.
      value =
          loserGives ? p->GetWarValue(newOwner) - p->GetWarValue(owner) : p->GetWarValue(newOwner);
    } else {
      value = p->GetWarValue(newOwner) - p->GetWarValue(owner);
    }
    // Far from the owner's home.
    if (owner != nullptr) {
      const CVXOwnerArea* home = owner->GetHomeArea();
      const CVXOwnerArea* area = p->GetOwnerArea();
      // Near means in the owner's home area or in one bordering on it. Anything else is worth 10
      // more, as it is the easier part to split off.
      bool near = area == home;
      if (!near && home != nullptr && area != nullptr)
        near = !const_cast<CVXOwnerArea*>(home)
                    ->GetNeighbors()
                    .Find(*const_cast<CVXOwnerArea*>(area))
                    .IsNone();
      if (!near) value += 10.0f;
    }
    if (gCountryControl[newId] == CONTROL_COMPUTER && newOwner->m_pPreferences != nullptr)
      for (auto t = newOwner->m_pPreferences->m_Targets.Head(); !t.IsNone(); t = t.Next())
        if (t.Get()->province == p->GetNumber()) value += static_cast<float>(t.Get()->value);
    if (widen) {
      // In the wider search distance weighs heavily: a value of 20 on an island 300 away comes to
      // 20 + 10 - 30 = 0.
      if (p->IsIsland()) value += 10.0f;
      value -= CVXCountry::GetDistance(p->GetNumber(), newOwner->GetCapital()) / 10.0f;
      const CVXCountry* me = CVXCountry::Get(self);
      // Refers to this minister's country in both directions. When it is the one giving, its own
      // national provinces move towards the end of the list and are given up last.
      if (me != nullptr && p->IsNational(*const_cast<CVXCountry*>(me))) value -= 15.0f;
    }
    // Inserts in falling order of value. The walk passes equal values, so provinces of the same
    // worth keep the order of the candidates.
    auto at = list->Head();
    while (!at.IsNone() && !(at.Get()->value < value)) at = at.Next();
    auto* record = new VLTProvinceFloat{p->GetNumber(), value};
    if (at.IsNone())
      list->AddTail(record);
    else
      list->InsertBefore(record, at);
  }
  return list;
}

namespace {

// The list holds bare pointers and the records are deleted one by one before it; deleting the list
// alone would not call delete on them.
void FreeRecords(CList<VLTProvinceFloat*>* list) {
  if (list == nullptr) return;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  delete list;
}

}  // namespace

// Tries the provinces connected by land first and turns to ports only when none is left. The
// switch goes through the reference, so it stays on for the caller's later passes. Null means
// nothing remains; otherwise the list belongs to the caller.
CList<VLTProvinceFloat*>* CAIForeignMinister::NextEligibleProvs(CVXWar& war, CVXPeaceOffer* offer,
                                                                CVXPeaceSide* side,
                                                                CList<int>* candidates,
                                                                CList<int>* taken, bool loserGives,
                                                                bool& widen) {
  CList<VLTProvinceFloat*>* list =
      GetPrioSortedEligibleProvs(war, offer, side, candidates, taken, loserGives, widen);
  if (list->IsEmpty() && !widen) {
    FreeRecords(list);
    widen = true;
    list = GetPrioSortedEligibleProvs(war, offer, side, candidates, taken, loserGives, widen);
  }
  if (!list->IsEmpty()) return list;
  FreeRecords(list);
  return nullptr;
}

namespace {

// A fresh offer of the war between the two countries, its sides read from the war.
std::unique_ptr<CVXPeaceOffer> NewOffer(CVXWar& war, int from, int to, int score, bool demanding) {
  // Both callers hand on only the bare pointer, so the offer is destroyed when they return.
  auto offer = std::make_unique<CVXPeaceOffer>();
  offer->m_War = war.GetID();
  offer->m_From = from;
  offer->m_To = to;
  offer->m_WarScore = score;
  offer->m_bDemanding = demanding;
  offer->m_bSeparateFrom = false;
  offer->m_bSeparateTo = false;
  return offer;
}

CVXPeaceSide SideOf(CVXWar& war, int country) {
  CVXPeaceSide side;
  side.m_Country = country;
  side.updateSideFromWar(&war);
  return side;
}

// d randomised: d ÷ 4 of chance on 90 % of it.
int Randomise(int d) {
  // 40 becomes 36 to 45, and 11 becomes 9 or 10. Values up to 10 stay as they are and use no draw,
  // which also keeps the divisor d / 4 from ever being 0.
  if (d > 10) return vxagentrand() % (d / 4) + d * 90 / 100;
  return d;
}

}  // namespace

// Demands a peace worth about the war score. That score is a budget d: one condition may be bought
// first, and provinces use up the rest. With a or b set, the score is asked for the own country or
// the target by id instead of 0.
bool CAIForeignMinister::OfferPeace(CVXCountryID target, bool a, bool b, bool whitePeace) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  CVXCountry* t = CVXCountry::Get(target);
  CVXWar* war = t != nullptr && Diplo(c) != nullptr ? Diplo(c)->GetWarWith(target) : nullptr;
  if (war == nullptr) return false;
  const int score = war->GetWarScore(self, a ? self : 0, b ? target : 0, false);
  std::unique_ptr<CVXPeaceOffer> offer = NewOffer(*war, self, target, score, true);
  if (whitePeace) {
    c.OfferPeace(offer.get());
    return true;
  }
  if (c.CanWeAnnexFromWar(target)) {
    // The annexation proposal of this pass is the one carried out.
    offer->m_bAnnexation = true;
    return true;
  }
  int d = std::abs(score);
  // If the target itself has offered to give more than the score is worth, the demand rises to
  // that offer.
  if (target == m_PeaceReceivedSender && !m_PeaceReceivedDemanding)
    d = std::max(d, static_cast<int>(m_PeaceReceivedValue));
  d = Randomise(d);
  // Without a lead in the war only a token demand of 1 to 3 is left, whatever the lines above have
  // found.
  if (score < 0) d = 1 + vxagentrand() % 3;
  // At most one condition is set, and each threshold is one above its price, so at least 1 remains
  // for provinces. The questions come before the tests of d, so their draws are made even when the
  // budget is too small.
  if (IsAccessGoodIdea(t) && d >= 21) {
    offer->m_bAccess = true;
    d -= 20;
  } else if (IsVassalGoodIdea(t) && d >= 71) {
    offer->m_bPuppet = true;
    d -= 70;
  } else if (IsDisarmGoodIdea(t) && d >= 51) {
    offer->m_bDisarm = true;
    d -= 50;
  }
  CVXPeaceSide own = SideOf(*war, self);
  CVXPeaceSide enemy = SideOf(*war, target);
  // This list belongs to the method and is deleted after the passes.
  CList<int>* candidates = offer->GetEligibleProvinces(own, enemy, false);
  CList<int> taken;
  bool widen = false;
  // Provinces taken in one pass make their neighbours eligible in the next, so the list is built
  // anew each time. The limit of 12 also ends the search when everything left costs more than the
  // budget.
  for (int pass = 0; d >= 1 && pass < 12; ++pass) {
    CList<VLTProvinceFloat*>* list =
        NextEligibleProvs(*war, offer.get(), &own, candidates, &taken, false, widen);
    if (list == nullptr) break;
    for (auto it = list->Head(); !it.IsNone() && d > 0; it = it.Next()) {
      const int id = it.Get()->province;
      const CProvince* p = CProvince::GetProvince(id);
      const int cost = Round(p->GetPeaceCost(p->GetOwner()));
      // Too dear is skipped, not the end: with 10 to spend and costs of 7, 5 and 3 in order, it
      // takes the 7, passes over the 5 and takes the 3.
      if (cost > d) continue;
      offer->AddProvince(id, offer->GetPotentialNewOwner(own, id));
      // Must leave the candidates, or the next pass would list it again; it goes into taken so
      // that its neighbours count as connected.
      candidates->Remove(id);
      taken.AddTail(id);
      d -= cost;
    }
    FreeRecords(list);
  }
  delete candidates;
  offer->CalculateScore();
  // Remembered for ShallWeAcceptPeaceOffer: if the target answers with terms at least as good,
  // they are accepted more readily or outright.
  m_PeaceSentValue = static_cast<float>(offer->m_Score);
  m_PeaceSentTarget = target;
  m_PeaceSentOffered = true;
  c.OfferPeace(offer.get());
  return true;
}

// The reverse of OfferPeace: works out how much to give up and fills the offer with own provinces.
// The last argument is not used.
bool CAIForeignMinister::SueForPeace(CVXCountryID target, bool a, bool b, bool) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  CVXCountry* t = CVXCountry::Get(target);
  CVXWar* war = t != nullptr && Diplo(c) != nullptr ? Diplo(c)->GetWarWith(target) : nullptr;
  if (war == nullptr) return false;
  const int score = war->GetWarScore(self, a ? self : 0, b ? target : 0, false);
  std::unique_ptr<CVXPeaceOffer> offer = NewOffer(*war, self, target, score, false);
  int d = std::abs(score);
  // Never offers more than the target has itself demanded.
  if (target == m_PeaceReceivedSender && m_PeaceReceivedDemanding)
    d = std::min(d, Round(m_PeaceReceivedValue));
  d = Randomise(d);
  const int capacity = c.CalcCapacityForWar();
  // Adds a quarter of the missing capacity for war and keeps three quarters of the sum. With d at
  // 40 and a capacity of 60: 40 + 10 = 50, of which 37 remain after rounding down.
  int g = static_cast<int>(std::floor(
      std::floor(static_cast<float>(d) + 0.25f * (100.0f - static_cast<float>(capacity))) * 0.75f));
  CVXPeaceSide own = SideOf(*war, self);
  CVXPeaceSide enemy = SideOf(*war, target);
  // The enemy side receives here, so new owners are asked of that side; the sides passed for the
  // eligible provinces are swapped against OfferPeace for the same reason.
  auto newOwnerOf = [&](CProvince& p) {
    return CVXCountry::Get(offer->GetPotentialNewOwner(enemy, p.GetNumber()));
  };
  float sigma = 0.0f;
  for (auto it = c.m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next())
    if (CProvince* p = CProvince::GetProvince(it.Get()))
      sigma += (p->GetPeaceCost(newOwnerOf(*p)) + p->GetPeaceCost(&c)) / 2.0f;
  // At most half of what all own provinces are worth is given away, each taken at the mean of its
  // cost to the new owner and to the own country.
  g = std::min(g, Round(0.5f * sigma));
  CList<int>* candidates = offer->GetEligibleProvinces(enemy, own, true);
  CList<int> taken;
  bool widen = false;
  for (int pass = 0; g >= 1 && pass < 12; ++pass) {
    CList<VLTProvinceFloat*>* list =
        NextEligibleProvs(*war, offer.get(), &enemy, candidates, &taken, true, widen);
    if (list == nullptr) break;
    for (auto it = list->Head(); !it.IsNone() && g > 0; it = it.Next()) {
      const int id = it.Get()->province;
      CProvince* p = CProvince::GetProvince(id);
      const int cost =
          Round((static_cast<float>(Round(p->GetPeaceCost(newOwnerOf(*p)))) + p->GetPeaceCost(&c)) /
                2.0f);
      // A province may cost up to half as much again as what is left: with 10 left, one of 15
      // still goes, as 15 - 5 = 10. The rest then falls to -5 and ends both loops.
      if (!(static_cast<float>(g) >= static_cast<float>(cost) - static_cast<float>(cost) / 3.0f))
        continue;
      offer->AddProvince(id, offer->GetPotentialNewOwner(enemy, id));
      candidates->Remove(id);
      taken.AddTail(id);
      g -= cost;
    }
    FreeRecords(list);
  }
  delete candidates;
  offer->CalculateScore();
  m_PeaceSentValue = static_cast<float>(offer->m_Score);
  m_PeaceSentTarget = target;
  m_PeaceSentOffered = false;
  c.OfferPeace(offer.get());
  return true;
}

// Tests the outright refusals first, then works out a chance by the kind of offer, white peace,
// demand or concession, and draws once against it at the end.
bool CAIForeignMinister::ShallWeAcceptPeaceOffer(CVXCountryID sender, const DynamicID& id) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  // The id may name an object of another kind or none at all; the cast gives null for both, and
  // the answer is no.
  auto* offer = dynamic_cast<CVXPeaceOffer*>(CVXDynamicObject::GetObjectFromID(id));
  CVXCountry* from = CVXCountry::Get(sender);
  if (offer == nullptr || from == nullptr) return false;
  if (CVXCheats::_isAcceptDiplo && gCountryControl[sender] != CONTROL_COMPUTER) return true;
  if (c.HasCivilWar(sender) || IsFaction(c.m_pAlliance)) return false;
  const int master = Master(c);
  if (master != 0 && CVXCountry::Get(master) != nullptr && CVXCountry::Get(master)->IsEnemy(sender))
    return false;
  auto* war = dynamic_cast<CVXWar*>(CVXDynamicObject::GetObjectFromID(offer->m_War));
  if (war == nullptr) return false;
  const int s = war->GetWarScore(self, offer->m_bSeparateTo ? self : 0,
                                 offer->m_bSeparateFrom ? sender : 0, false);
  const float cap = static_cast<float>(c.CalcCapacityForWar());
  const int m = MonthNumber(CVXGame::GetCurrentDate()) - MonthNumber(war->m_StartDate);
  // A winner with more than half the sender's land score refuses whatever is offered.
  if (s > 0 && LandScore(c) > 0.5f * LandScore(*from)) return false;
  const CProvince* senderCapital = from->GetCapitalProvince();
  if (senderCapital == nullptr || senderCapital->GetController() != from) return false;
  // Kept from here on even if the offer is refused below, so the next own offer can start from
  // these terms. Offers turned down earlier leave the previous record in place.
  m_PeaceReceivedValue = static_cast<float>(offer->m_Score);
  m_PeaceReceivedSender = sender;
  m_PeaceReceivedDemanding = offer->m_bDemanding;
  if (s >= -9 && s <= 9 && m < 6 + vxagentrand() % 4) return false;
  const float v = static_cast<float>(offer->m_Score);
  const bool border = c.m_Neighbours[sender];
  const CVXPreferences* prefs = c.m_pPreferences;
  float chance = 0.0f;
  if (v == 0.0f && !offer->m_bAnnexation) {
    float b = 0.0f;
    if (offer->m_bSeparateFrom && !border)
      b = 10.0f;
    else if (!offer->m_bSeparateFrom && offer->m_bSeparateTo && !border)
      b = 5.0f;
    // After half a year the length of the war speaks for peace, twice as strongly without a common
    // border: 12 months add 60, or 30 to a neighbour.
    if (m > 6) b += (border ? 2.5f : 5.0f) * static_cast<float>(m);
    chance = 100.0f - cap + b;
    // A country with nearly full strength also counts each war target the sender owns at its full
    // value, not at the average.
    if (cap > 90.0f && prefs != nullptr)
      for (auto it = prefs->m_Targets.Head(); !it.IsNone(); it = it.Next())
        if (from->IsOwning(it.Get()->province)) chance -= static_cast<float>(it.Get()->value);
    // The own side proposed the same thing before. This comes last and so overrides the deductions
    // above.
    if (sender == m_PeaceSentTarget && m_PeaceSentValue == 0.0f) chance = 100.0f;
  } else if (offer->m_bDemanding) {
    // Losing makes a demand acceptable, and its size and the strength left speak against it. With
    // a score of -80, a demand of 40 and a capacity of 30: 100 - 20 - 30 = 50.
    chance = 100.0f - (static_cast<float>(s) + v + 100.0f) / 3.0f - cap;
    // The own side had already offered the sender at least this much, so the demand is met.
    if (sender == m_PeaceSentTarget && !m_PeaceSentOffered && m_PeaceSentValue >= v)
      chance = 100.0f;
  } else {
    float sigma = 0.0f;
    for (auto it = from->m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next())
      if (CProvince* p = CProvince::GetProvince(it.Get()))
        sigma += (p->GetPeaceCost(p->GetOwner()) + p->GetPeaceCost(&c)) / 2.0f;
    float x = v;
    // An offer worth 45 percent or more of all the sender's provinces counts fourfold.
    if (v >= static_cast<float>(Round(0.45f * sigma))) x = 4.0f * v;
    float d = v - static_cast<float>(s);
    // Getting more than the war score earns counts double, getting less counts once. A score of
    // 30, an offer of 20 and a capacity of 60 give 20 - 10 + 20 = 30.
    if (d > 0.0f) d *= 2.0f;
    chance = x + d + (100.0f - cap) * 0.5f;
    if (sender == m_PeaceSentTarget && m_PeaceSentOffered && m_PeaceSentValue <= v) chance = 100.0f;
    // Comes after the line that sets 100, so even terms that match the own demand can be refused
    // when they leave out war targets the sender owns.
    if (prefs != nullptr) {
      int count = 0, sum = 0;
      for (auto it = prefs->m_Targets.Head(); !it.IsNone(); it = it.Next())
        if (from->IsOwning(it.Get()->province) && !offer->NamesProvince(it.Get()->province)) {
          ++count;
          sum += it.Get()->value;
        }
      if (count > 0) chance -= static_cast<float>(sum) / static_cast<float>(count);
    }
  }
  // 100 or more always accepts and 0 or less never does, since the draw runs from 0 to 99.
  return Round(chance) > vxagentrand() % 100;
}
