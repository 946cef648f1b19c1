// What a diplomatic action does once the host has decided it: influence, coups, military control,
// annexation, puppet regimes, territorial demands, trade, pacts and their cancellations; and the
// small handlers that set relations, send dates, belligerence and access from events.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "ai/Ministers.h"
#include "ai/TraderMinister.h"
#include "core/Identity.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryNews.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyServer.h"
#include "politics/DomesticPolicy.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

using CountryNews::Capital;
using CountryNews::Name;
using CountryNews::Show;

// Applies decided diplomatic events to the receiving country, which is the object the handlers run
// on, and to the acting country named in the event. handleDiplomaticEvent validates the event,
// branches on the action, charges the actor when the kind is 0, and refreshes both sides'
// knowledge; influence, coup, puppet and trade have their own Apply methods. Treaties live in the
// world's list and in both countries' lists, with flags in the relation records, and NewTreaty and
// DropTreaty keep the lists together. News that needs a name, capital or treaty is prepared before
// the change that would alter it.
constexpr int kTechnologyType = 17;

// Country 0 is excluded here, so an event without a real acting country is dropped. The small
// relation and send-date handlers below do their own range check and accept 0.
bool IsCountryID(int id) { return id > 0 && id < COUNTRY_COUNT; }
bool IsProvinceID(int id) { return id > 0 && id < PROVINCE_SLOTS; }

// Moves the year back and leaves the other fields as they are. ApplyPuppetRegime uses the result
// as a guarantee date that lies well in the past.
CDate TenYearsAgo() {
  CDate date = CVXGame::GetCurrentDate();
  date.year = static_cast<int16_t>(date.year - 10);
  return date;
}

// The treaty of a kind between two countries, in either order; null when there is none.
CVXTreaty* TreatyBetween(int a, int b, VLTTreatyType kind) {
  // The cast gives null for an entry that is not a CVXTreaty, and such entries are passed over.
  // The first match wins, so further treaties of the same kind between the pair stay unseen until
  // this one has been dropped.
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    if (treaty && treaty->m_Kind == kind &&
        ((treaty->m_First == a && treaty->m_Second == b) ||
         (treaty->m_First == b && treaty->m_Second == a)))
      return treaty;
  }
  return nullptr;
}

// Null when no treaty carries the id. The cancellations rely on that: an event naming a treaty
// that has already gone drops nothing.
CVXTreaty* TreatyByID(const CVXID& id) {
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    if (treaty && treaty->GetID() == id) return treaty;
  }
  return nullptr;
}

// Takes a treaty out of the world's list and its countries' lists and destroys it; the pair's
// flag of the kind goes too unless another treaty of that kind still binds them.
void DropTreaty(CVXTreaty* treaty) {
  // Both ids and the kind are copied first, because the Delete below destroys the treaty and they
  // are still needed afterwards. The countries' lists let go of the pointer before that, so
  // neither is left holding a dangling one.
  const int a = treaty->m_First, b = treaty->m_Second;
  const VLTTreatyType kind = treaty->m_Kind;
  CVXCountry* first = CVXCountry::Get(a);
  CVXCountry* second = CVXCountry::Get(b);
  if (first) first->m_Treaties.Remove(treaty);
  if (second) second->m_Treaties.Remove(treaty);
  gGlobal.m_Treaties.Delete(treaty);
  // Asked after the deletion, so a hit means a second treaty of the kind still binds the pair and
  // the flag has to stay. A peace treaty has no flag to clear here.
  if (TreatyBetween(a, b, kind) != nullptr || kind == TREATY_PEACE) return;
  // Each side keeps its own record of the other, so the flag is cleared twice: in the first
  // country's record of b and in the second's record of a. A country that no longer exists is
  // skipped.
  for (auto [x, y] : {std::pair{first, b}, std::pair{second, a}}) {
    if (x == nullptr || x->m_pDiplomacy == nullptr) continue;
    CVXDipRelation* relation = x->m_pDiplomacy->GetRelation(y);
    if (kind == TREATY_TRADE) relation->m_bTrade = false;
    if (kind == TREATY_NON_AGGRESSION) relation->m_bNonAggression = false;
  }
}

// A new treaty of the kind under the id given, between the two countries, in the world's list
// and both countries' lists.
CVXTreaty* NewTreaty(VLTTreatyType kind, const CVXID& id, CVXCountry& first, CVXCountry& second) {
  // The id comes from the caller, who takes it from the event, so that each machine handling the
  // event gives the treaty the same id and a later cancellation can find it with TreatyByID.
  auto* treaty = new CVXTreaty;
  treaty->Create(id);
  treaty->Init(kind);
  treaty->m_First = first.GetCountryID();
  treaty->m_Second = second.GetCountryID();
  gGlobal.m_Treaties.AddTail(treaty);
  // The Contains tests keep a country's list from holding the treaty twice; DropTreaty makes a
  // single Remove call per country.
  if (!first.m_Treaties.Contains(treaty)) first.m_Treaties.AddTail(treaty);
  if (!second.m_Treaties.Contains(treaty)) second.m_Treaties.AddTail(treaty);
  return treaty;
}

// Copies every slider and holds each value within 0 to 9. A receiving country without a domestic
// policy is left alone.
void CopyPolicy(CVXCountry& to, const CVXCountry& from) {
  if (to.m_pDomesticPolicy == nullptr) return;
  for (int slider = 0; slider < POLICY_SLIDER_COUNT; ++slider)
    to.m_pDomesticPolicy->SetSlider(slider, std::clamp(from.GetPolicy(slider), 0, 9));
}

// The usual three messages of an action: for the other country than the local one, or for R
// when neither is local; R's capital is the place. rFirst asks R before A.
void News(const CVXCountry& a, const CVXCountry& r, int whenA, int whenR, int neither,
          bool rFirst) {
  // The message numbers come in the order A, R, neither: a failed coup passes 53, 54, 55, so the
  // acting player reads 53, the target 54 and everybody else 55. rFirst changes the choice only
  // when both countries count as local.
  const int ida = a.GetCountryID(), idr = r.GetCountryID();
  const bool aLocal = a.IsLocal(), rLocal = r.IsLocal();
  if (rFirst && rLocal)
    Show(whenR, ida, Capital(idr), {"", Name(ida)});
  else if (aLocal)
    Show(whenA, idr, Capital(idr), {"", Name(idr)});
  else if (rLocal)
    Show(whenR, ida, Capital(idr), {"", Name(ida)});
  else
    Show(neither, idr, Capital(idr), {"", Name(ida), Name(idr)});
}

}  // namespace

// Builds an event addressed to the country `to`, with no object. Whoever calls it still has to
// post or process the event.
CVXDiplomaticEvent* CVXCountry::NewDiplomaticEvent(int action, int kind, int from, int to) {
  auto* event = new CVXDiplomaticEvent(_CVXEVT_DIPLOMATIC_EVENT_,
                                       CVXID(ID_COUNTRY, static_cast<uint32_t>(to)));
  CVXDiplomaticEventData* data = event->GetBlock();
  data->action = static_cast<uint32_t>(action);
  data->kind = static_cast<uint32_t>(kind);
  data->fromCountry = static_cast<uint32_t>(from);
  data->toCountry = static_cast<uint32_t>(to);
  data->object = NOID;
  // Filling with 0xff makes each list entry -1 once it is read as a signed 32-bit number, which
  // ApplyTrade takes for neither a province nor a technology. Zeroing the other fields is not done
  // here.
  std::memset(data->lists, 0xff, sizeof data->lists);
  return event;
}

// ---- The small handlers ----

int CVXCountry::handleExecRelation(CVXRelationEvent* event) {
  // The id is checked against the table's range before use, and an event with a bad one is
  // consumed without effect.
  const CVXRelationEventData* block = event->GetBlock();
  const int other = static_cast<int>(block->otherCountry);
  if (other >= 0 && other < COUNTRY_COUNT) InternalModifyRelation(other, block->change);
  return 3;
}

int CVXCountry::handleSetSendDate(CVXSetAllowedToSendDateEvent* event) {
  // The date stored is the one CanWeSendDiplomats compares with today: until it is reached, this
  // country can send no diplomats to the other.
  const CVXSetAllowedToSendDateEventData* block = event->GetBlock();
  const int other = static_cast<int>(block->country);
  if (other >= 0 && other < COUNTRY_COUNT) m_DiplomaticSendDates[other] = block->date;
  return 3;
}

int CVXCountry::handleBelligerence(CVXFloatEvent* event) {
  // The value is a change, not a new level, and the sum stops at zero: 1.5 with a change of -4
  // gives 0. Without the finite test an infinity would stay in the total for good, and a NaN would
  // come out of std::max as 0 and wipe it.
  const float value = event->GetBlock()->value;
  if (std::isfinite(value)) m_Belligerence = std::max(0.0f, m_Belligerence + value);
  return 3;
}

int CVXCountry::handleAccess(CVXAccessEvent* event) {
  // The flag goes into the named country's record of this one, not into our record of it. That is
  // the side CanRevokeMilitaryAccess asks about.
  const int other = static_cast<int>(event->GetBlock()->country);
  CVXCountry* country = Get(other);
  if (country && country->m_pDiplomacy)
    country->m_pDiplomacy->GetRelation(GetCountryID())->SetAccess(true);
  return 3;
}

// ---- The diplomatic event ----

int CVXCountry::handleDiplomaticEvent(CVXDiplomaticEvent* event) {
  // This country is the receiver (r) and fromCountry the actor (a). For actions that need an
  // answer, kind 2 carries out the deal and kind 1 records the refusal; kind 0 is what makes the
  // actor pay at the end. Influence and coup ignore the kind and go by the result instead.
  const CVXDiplomaticEventData* block = event->GetBlock();
  const unsigned action = block->action;
  const int kind = static_cast<int>(block->kind);
  const int ida = static_cast<int>(block->fromCountry);
  CVXCountry* a = IsCountryID(ida) ? Get(ida) : nullptr;
  // A kind of action the game does not have, or an acting country that is gone, is dropped
  // before anybody pays for it.
  if (action >= static_cast<unsigned>(DIPLOMACY_ACTION_COUNT) || a == nullptr ||
      a->m_pDiplomacy == nullptr || m_pDiplomacy == nullptr)
    return 3;
  CVXCountry& r = *this;
  const int idr = GetCountryID();
  // Despite its name the field carries the outcome: 0 is a failed coup, and ApplyInfluence reads
  // it as a degree of success from 0 to 5.
  const int result = static_cast<int>(block->zero);
  switch (action) {
    case DIPLO_INFLUENCE: ApplyInfluence(*a, result); break;
    case DIPLO_COUP:
      if (result == 0) {
        InternalModifyRelation(ida, -50.0f);
        InternalModifyFrustration(ida, 2.0f);
        News(*a, r, 53, 54, 55, false);
      } else {
        ApplyCoup(*a);
      }
      break;
    case DIPLO_ASSUME_MILITARY_CONTROL:
      if (kind == 2) {
        // Control is stored with the controlling country, indexed by the controlled one.
        // CanPerformDiplomaticAction reads both directions, so neither of the two can take control
        // while the other has it.
        a->m_MilitaryControl[idr] = true;
        InternalModifyRelation(ida, 20.0f);
        News(*a, r, 69, 71, 70, true);
      } else if (kind == 1) {
        InternalModifyFrustration(ida, 5.0f);
        News(*a, r, 72, 74, 73, true);
      }
      break;
    case DIPLO_CANCEL_MILITARY_CONTROL:
      // Both directions are cleared, so the event works whichever of the two countries sent it.
      a->m_MilitaryControl[idr] = false;
      m_MilitaryControl[ida] = false;
      News(*a, r, 75, 77, 76, true);
      break;
    case DIPLO_ANNEX_NATION:
      // Shown before the annexation, while the names and the capital can still be read from this
      // country. The return further down also skips the charge and the refreshes at the bottom,
      // which would touch it.
      if (a->IsLocal())
        Show(29, idr, Capital(idr), {Name(idr), Name(idr)});
      else
        Show(38, ida, Capital(idr), {Name(ida), Name(ida), Name(idr)});
      RemoveFromWar(a, false, false);
      a->RefreshKnowledge();
      // This object is gone once the annexation is done: nothing of it is touched after.
      a->Annex(idr, false, false);
      CVXDipRelation::SetFlags();
      return 3;
    case DIPLO_PUPPET_REGIME: ApplyPuppetRegime(*a, result); break;
    case DIPLO_DEMAND_TERRITORY:
      if (kind == 2) {
        // Taken before any province changes hands, because the text lists the claimed provinces
        // the other country owns at the moment of asking. The copy into a string is needed too:
        // GetNameOfClaim returns a buffer that its next call overwrites.
        const std::string claim = GetNameOfClaim(ida);
        if (a->IsLocal())
          Show(63, idr, Capital(idr), {"", Name(idr), claim.c_str()});
        else if (IsLocal())
          Show(65, ida, Capital(idr), {"", Name(ida), claim.c_str()});
        else
          Show(64, idr, Capital(idr), {"", Name(ida), Name(idr), claim.c_str()});
        InternalModifyRelation(ida, -100.0f);
        // Collects this country's national provinces owned by the acting country and transfers
        // them in a second pass, so that no ownership changes while the national list is being
        // walked.
        CList<int> ceded;
        for (auto it = m_NationalProvinces.Head(); !it.IsNone(); it = it.Next())
          if (a->IsOwning(it.Get())) ceded.AddTail(it.Get());
        for (auto it = ceded.Head(); !it.IsNone(); it = it.Next())
          if (CProvince* province = CProvince::GetProvince(it.Get()))
            province->Conquer(this, false);
      } else if (kind == 1) {
        InternalModifyFrustration(ida, 5.0f);
        InternalModifyRelation(ida, -20.0f);
        News(*a, r, 66, 68, 67, false);
      }
      break;
    case DIPLO_TRADE:
    case DIPLO_OFFER_TA:
      if (kind == 2) {
        ApplyTrade(*a, *block);
        if (IsLocal())
          Show(79, ida, Capital(idr), {Name(ida), Name(ida)});
        else if (a->IsLocal())
          Show(81, idr, Capital(idr), {Name(idr), Name(idr)});
        else
          Show(80, idr, Capital(idr), {"", Name(ida), Name(idr)});
      } else if (kind == 1) {
        // Only the host keeps the AI's memory of who declined; the news below is shown on every
        // machine the refusal concerns.
        if (CVXGame::IsHost() && a->IsAI())
          if (CAITraderMinister* trader = AIMinisters::TradeMinister(*a)) trader->AddDecliner(idr);
        News(*a, r, 84, 82, 83, false);
      }
      break;
    case DIPLO_OFFER_NON_AGGRESSION:
      if (kind == 2) {
        InternalModifyRelation(ida, 50.0f);
        // The pact exists in two forms, a treaty in the lists and a flag in each side's record.
        // Both have to be set together, since permissions read the flag and the cancellation looks
        // for the treaty.
        NewTreaty(TREATY_NON_AGGRESSION, block->object, r, *a);
        m_pDiplomacy->GetRelation(ida)->m_bNonAggression = true;
        a->m_pDiplomacy->GetRelation(idr)->m_bNonAggression = true;
        News(*a, r, 86, 88, 87, true);
      } else if (kind == 1) {
        News(*a, r, 89, 91, 90, false);
      }
      break;
    case DIPLO_CANCEL_NA:
      // Looked up by the pair and not by the event's object, because the cancellations posted by
      // ApplyPuppetRegime carry NOID there. Without a pact neither the relation nor the dissent
      // changes.
      if (CVXTreaty* treaty = TreatyBetween(idr, ida, TREATY_NON_AGGRESSION)) {
        InternalModifyRelation(ida, -50.0f);
        if (IsLocal()) Show(33, ida, Capital(ida), {"", Name(ida)});
        // The side that breaks the pact pays with 5 points of dissent, capped at 100: 97 becomes
        // 100.
        a->m_Dissent = std::clamp(a->m_Dissent + 5.0f, 0.0f, 100.0f);
        DropTreaty(treaty);
      }
      gGlobal.ValidateTreaties();
      break;
    case DIPLO_CANCEL_TA:
      if (CVXTreaty* treaty = TreatyByID(block->object)) {
        // Allies, and a master with its puppet, end a trade without souring relations. The null
        // test matters: two countries without an alliance would otherwise compare equal and pass
        // for partners.
        const bool partners = (m_pAlliance && m_pAlliance == a->m_pAlliance) ||
                              m_pDiplomacy->m_Master == ida || a->m_pDiplomacy->m_Master == idr;
        if (!partners) InternalModifyRelation(ida, -15.0f);
        if (IsLocal()) {
          // The resources are described before DropTreaty destroys the treaty that holds them.
          const std::string deal = treaty->GetTradeDeal().DescribeResources();
          Show(32, ida, Capital(ida), {"", Name(ida), deal.c_str()});
        }
        DropTreaty(treaty);
      }
      break;
    case DIPLO_CANCEL_PT:
      // The loss of relation does not depend on finding the treaty, unlike in the two
      // cancellations above.
      InternalModifyRelation(ida, -50.0f);
      if (IsLocal()) Show(31, idr, Capital(idr), {"", Name(idr)});
      if (CVXTreaty* treaty = TreatyByID(block->object)) DropTreaty(treaty);
      break;
    case DIPLO_RELEASE_PUPPET:
      // Letting a puppet go lowers the former master's belligerence by 5, but not below zero: 3
      // becomes 0.
      a->m_Belligerence = std::max(0.0f, a->m_Belligerence - 5.0f);
      if (IsLocal())
        Show(12, ida, Capital(ida), {"", Name(ida)});
      else
        News(*a, r, 13, 13, 13, false);
      break;
    default: break;
  }
  // Only kind 0 is charged, so the answers (1 and 2) and the kind 2 cancellations from
  // ApplyPuppetRegime cost nothing. The actor pays, at the price GetCost gives toward this
  // country.
  if (kind == 0)
    a->AddMoney(-static_cast<float>(
        a->m_pDiplomacy->GetCost(static_cast<VLTDiplomacyAction>(action), 0, idr)));
  CVXDipRelation::SetFlags();
  // The provinces' count of changes covers what the survey reads: most actions change nothing
  // of it, and the two surveys stay as they were.
  RefreshKnowledgeWhenChanged();
  a->RefreshKnowledgeWhenChanged();
  return 3;
}

void CVXCountry::ApplyInfluence(CVXCountry& a, int result) {
  static const char* const kSuccess[] = {"SUCC_HARDLY", "SUCC_BARELY", "SUCC_OK",
                                         "SUCC_GOOD",   "SUCC_VGOOD",  "SUCC_EXTREMELY"};
  // Clamped because it indexes two tables of six entries each, the success words and the first
  // sliders.
  const int r = std::clamp(result, 0, 5);
  const int ida = a.GetCountryID(), idr = GetCountryID();
  const std::string word = TextStrings.GetString(kSuccess[r]);
  // The gain grows by 5 with each degree: 5 at degree 0, 15 at degree 2 and 30 at degree 5.
  InternalModifyRelation(ida, static_cast<float>(5 + 5 * r));
  std::string policy;
  // A policy shift needs at least degree 2 and an actor whose industry reaches the set fraction of
  // ours. Otherwise the policy text stays empty and relations alone improve.
  if (r >= 2 && static_cast<float>(a.m_TotalIC) >=
                    static_cast<float>(m_TotalIC) * gGlobal.GetEconomyVar(20)) {
    // Freedom, free market, professional army, defense lobby, interventionism, then round.
    auto next = [](int slider) {
      return slider == POLICY_INTERVENTIONISM ? POLICY_FREEDOM : slider + 1;
    };
    // Where the search starts depends on the degree; the first two entries merely fill the table,
    // as degrees 0 and 1 do not get here.
    static const int kFirst[] = {
        0, 0, POLICY_FREE_MARKET, POLICY_FREEDOM, POLICY_PROFESSIONAL_ARMY, POLICY_DEFENSE_LOBBY};
    int slider = kFirst[r];
    // Skips sliders on which the two countries already agree. The limit on tries ends the search
    // when they agree on the whole ring, and the test below then leaves the policy as it is.
    for (int tries = 0; a.GetPolicy(slider) == GetPolicy(slider) && tries < 7; ++tries)
      slider = next(slider);
    int value = GetPolicy(slider);
    const int target = a.GetPolicy(slider);
    if (target != value) {
      // One step toward the actor's position, whatever the distance: with ours at 3 and theirs at
      // 7, ours becomes 4.
      value = std::clamp(value + (target > value ? 1 : -1), 0, 9);
      if (m_pDomesticPolicy) m_pDomesticPolicy->SetSlider(slider, value);
    }
    char text[512];
    FormatText(text, sizeof text, TextStrings.GetString("EE_SET_DOMESTIC"),
               CVXDomesticPolicy::GetLeftName(slider), value);
    policy = text;
  }
  if (a.IsLocal())
    Show(14, idr, Capital(idr), {Name(idr), word.c_str(), Name(idr), policy.c_str()});
  else if (IsLocal())
    Show(16, ida, Capital(ida), {Name(ida), word.c_str(), Name(ida), policy.c_str()});
  else
    Show(15, idr, Capital(idr), {"", Name(idr), word.c_str(), Name(ida), policy.c_str()});
}

void CVXCountry::ApplyCoup(CVXCountry& a) {
  const int ida = a.GetCountryID();
  // Name and capital are noted before the change of tag can alter them; the news at the end speaks
  // of the country as it was.
  const std::string oldName = Name(GetCountryID());
  const int oldCapital = m_Capital;
  const int government = a.GetGovernmentType();
  const bool democratic = a.IsDemocratic();
  int best = GetCountryID();
  // The present tag sets the distance to beat, and a candidate must be strictly nearer. With the
  // actor's government at 5 and ours at 8, a record at 6 wins with 1 against 3, while one at 2
  // ties and changes nothing.
  int bestDistance = std::abs(government - m_IntrinsicGovernment);
  for (int k = 1; k < COUNTRY_COUNT; ++k) {
    // A tag already in play cannot be taken over, so only countries absent from the game are
    // considered.
    if (Get(k) != nullptr) continue;
    const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[k];
    int distance = 0;
    // A non-democratic actor may bring in a variant whose regular id is this country. Failing
    // that, the sole candidate is this country's own regular tag: a democratic actor takes it
    // outright and ends the search, any other actor still weighs its distance.
    if (record.m_RegularID == GetCountryID() && !democratic) {
      distance = std::abs(government - record.m_IntrinsicGovType);
    } else {
      if (k != m_RegularID) continue;
      if (democratic && m_RegularID != 0) {
        best = k;
        break;
      }
      distance = std::abs(government - record.m_IntrinsicGovType);
    }
    if (distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  // Every machine runs this handler: the host alone issues the change of tag, so that each
  // machine applies it once.
  if (best != GetCountryID() && CVXGame::IsHost()) {
    auto* change = new CVXCountryEvent(_CVXEVT_CHANGE_TAG_,
                                       CVXID(ID_COUNTRY, static_cast<uint32_t>(GetCountryID())));
    change->GetBlock()->country = static_cast<uint32_t>(best);
    change->GetBlock()->flag = 0;
    ProcessGlobalEvent(change);
  }
  CopyPolicy(*this, a);
  UpdateGovernment(0.0f);
  // Asked after the policy copy and UpdateGovernment, so it concerns the new regime. Sharing the
  // actor's ideology counts, and so does being non-communist inside the Comintern.
  const bool alike = (IsCommunist() && a.IsCommunist()) || (IsDemocratic() && a.IsDemocratic()) ||
                     (IsFascist() && a.IsFascist()) ||
                     (!IsCommunist() && m_pAlliance && m_pAlliance == gGlobal.m_pComintern);
  // The country leaves its alliance without entering the actor's. The withdrawal from war happens
  // even when it had no alliance, as long as the actor has one.
  if (alike && m_pAlliance != a.m_pAlliance) {
    if (m_pAlliance) {
      m_pAlliance->Participants().Remove(GetCountryID());
      // No member of the alliance any more: it no longer is ours.
      m_pAlliance = nullptr;
    }
    RemoveFromWar(&a, true, false);
  }
  m_Dissent = 20.0f;
  InternalModifyRelation(ida, 400.0f);
  InternalModifyFrustration(ida, -1.0f);
  const int idr = GetCountryID();
  if (a.IsLocal())
    Show(50, idr, oldCapital, {"", oldName.c_str()});
  else if (!IsLocal())
    Show(52, idr, oldCapital, {"", Name(ida), oldName.c_str()});
  else
    Show(51, ida, oldCapital, {"", Name(ida)});
}

void CVXCountry::ApplyPuppetRegime(CVXCountry& a, int result) {
  const int ida = a.GetCountryID(), idr = GetCountryID();
  // Kept because m_pAlliance is replaced below, while the old alliance is still needed for our own
  // puppets' exit and for the far possessions.
  CVXAlliance* old = m_pAlliance;
  CList<int> taken;
  for (auto it = a.m_NationalProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const int id = it.Get();
    // The actor regains its national provinces from us, except the two capitals, so that the
    // puppet keeps a seat. They are gathered first and transferred afterwards.
    if (IsOwning(id) && id != m_Capital && id != GetActingCapital()) taken.AddTail(id);
  }
  for (auto it = taken.Head(); !it.IsNone(); it = it.Next())
    if (CProvince* province = CProvince::GetProvince(it.Get())) province->Conquer(&a, false);
  if (old) old->Participants().Remove(idr);
  m_pAlliance = nullptr;
  if (a.m_pAlliance) {
    AddToAlliance(a.m_pAlliance->GetID(), idr, false);
    m_pAlliance = a.m_pAlliance;
  }
  const CDate ended = TenYearsAgo();
  for (int k = 0; k < COUNTRY_COUNT; ++k) {
    m_MilitaryControl[k] = false;
    m_pDiplomacy->GetRelation(k)->SetAccess(false);
    CVXCountry* c = Get(k);
    if (c == nullptr || c->m_pDiplomacy == nullptr || c == this) continue;
    c->m_pDiplomacy->GetRelation(idr)->SetAccess(false);
    c->m_MilitaryControl[idr] = false;
    c->m_pDiplomacy->GetRelation(idr)->SetGuaranteeDate(ended);
    // The pacts end through ordinary events with the puppet as actor: the partner's relation to it
    // drops by 50 and the puppet's dissent rises by 5. Kind 2 keeps the event free of charge.
    if (m_pDiplomacy->HaveNonAggressionPact(k))
      PostLocalEvent(NewDiplomaticEvent(DIPLO_CANCEL_NA, 2, idr, k));
    // Countries that are puppets of this one and sat in its old alliance leave that alliance with
    // it.
    if (c->m_pDiplomacy->m_Master == idr && old && old->IsParticipant(k)) {
      auto* leave = new CVXAllianceEvent(_CVXEVT_EXEC_LEAVE_ALLIANCE_,
                                         CVXID(ID_COUNTRY, static_cast<uint32_t>(k)));
      leave->GetBlock()->alliance = old->GetID();
      leave->GetBlock()->otherCountry = static_cast<uint32_t>(k);
      leave->GetBlock()->country = static_cast<uint32_t>(k);
      leave->GetBlock()->flag = 0;
      ProcessLocalEvent(leave);
    }
  }
  // Has to follow the loop, which has just cleared every country's access to us, the new master's
  // included.
  a.m_pDiplomacy->GetRelation(idr)->SetAccess(true);
  m_pDiplomacy->m_Master = ida;
  if (result <= 0) a.m_Belligerence = std::max(0.0f, a.m_Belligerence + 2.5f);
  CopyPolicy(*this, a);
  UpdateGovernment(2.0f);
  if (!IsOwning(m_Capital)) SetCapital();
  if (old && !old->Participants().IsEmpty()) HandOverFarPossessions(a, *old);
  InternalModifyRelation(ida, 400.0f);
  RemoveFromWar(&a, true, false);
  if (IsLocal())
    Show(10, ida, Capital(ida), {"", Name(ida)});
  else
    News(a, *this, 11, 11, 11, false);
  // All remaining wars are left before the host enters the puppet into its master's wars. In the
  // other order this loop would pull it out of those again.
  for (int k = 0; k < COUNTRY_COUNT; ++k) {
    CVXCountry* c = Get(k);
    if (c && c != this && m_pDiplomacy->GetWarWith(k)) RemoveFromWar(c, false, true);
  }
  if (CVXGame::IsHost()) CVXDiplomacyServer::JoinAllWars(idr, ida, true);
  RefreshFogOfWar();
  a.RefreshFogOfWar();
}

// The puppet's possessions away from home go to the leader of the alliance it left. Every
// machine draws the same numbers: they come from the game date, the day and the units' ids.
void CVXCountry::HandOverFarPossessions(CVXCountry& master, CVXAlliance& old) {
  // Without a leader there is no one to receive anything. The caller has already taken this
  // country off the alliance's list.
  CVXCountry* leader = Get(old.GetLeader());
  if (leader == nullptr || leader == this) return;
  const CDate today = CVXGame::GetCurrentDate();
  const uint32_t day = static_cast<uint32_t>(today.day);
  // An hour count with months of 30 days (720 hours) and years of 360 (8640). The year 1936 alone
  // gives 16727040, whose last two digits, 40, are under 50 and mean a handover. Unsigned
  // arithmetic makes any overflow wrap the same way everywhere.
  uint32_t s = static_cast<uint32_t>(today.year) * 8640u +
               static_cast<uint32_t>(today.month) * 720u + day * 24u +
               static_cast<uint32_t>(today.hour);
  CVXOwnerArea* home = GetHomeArea();
  CList<int> noted;
  for (auto it = m_LandAreas.Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* area = it.Get();
    if (area == nullptr) continue;
    // The home area and its direct neighbours stay with the puppet and use up no draw, since the
    // loop moves on before s advances.
    if (area == home || (home && !area->GetNeighbors().Find(*home).IsNone())) continue;
    if (!area->IsAdjacent(this) && s != 0 && s % 100 < 50)
      for (auto p = area->GetProvinces().Head(); !p.IsNone(); p = p.Next())
        if (p.Get()) noted.AddTail(p.Get()->GetNumber());
    // Advances for each area that got this far, handed over or not. Changing the order or the
    // number of these steps shifts every later result, the units' included.
    s += day + s / 100;
  }
  for (auto it = noted.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* province = CProvince::GetProvince(it.Get());
    if (province == nullptr) continue;
    // A province the puppet owns passes to the leader; one that belongs to somebody else goes back
    // under its owner's control.
    if (province->GetOwner() == this)
      province->Conquer(leader, false);
    else if (province->GetOwner())
      province->SetController(province->GetOwner(), true);
  }
  if (m_Units.IsEmpty()) return;
  // Walked as a copy, because handing a unit over removes it from m_Units.
  CList<CVXUnit*> units;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) units.AddTail(it.Get());
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    const CProvince* where = CProvince::GetProvince(unit->GetLocation());
    const CVXCountry* owner = where ? where->GetOwner() : nullptr;
    // Units standing in the puppet's or the master's own land stay. A location that is no province
    // has no owner and so counts as away.
    if (owner != this && owner != &master) {
      const bool fleet = unit->isNavalUnit();
      // Land and air units go on an even draw, fleets regardless of it, provided the leader has at
      // least one port to base them.
      bool goes = (s != 0 && s % 100 < 50) || fleet;
      if (fleet && leader->m_PortCount < 1) goes = false;
      if (goes) {
        m_Units.Remove(unit);
        unit->SetCountry(leader);
        leader->m_Units.AddTail(unit);
        ListsGrew();
      }
    }
    s += day + unit->GetID().number + s / 100;
  }
}

void CVXCountry::ApplyTrade(CVXCountry& a, const CVXDiplomaticEventData& deal) {
  const int ida = a.GetCountryID(), idr = GetCountryID();
  // The average of both sides' trade effectivity scales what arrives, not what is sent.
  const float f = (m_TAEffectivity[ida] + a.m_TAEffectivity[idr]) / 2.0f;
  const float amounts[RESOURCE_COUNT] = {deal.oil,           deal.energy, deal.metal,
                                         deal.rareMaterials, deal.money,  deal.supplies};
  for (int resource = 0; resource < RESOURCE_COUNT; ++resource) {
    const float x = amounts[resource];
    if (!std::isfinite(x)) continue;
    // The sign gives the direction: negative flows from this country to the actor, positive the
    // other way. With -10 and f at 0.8 we lose 10 and the actor gains 8. Values that are not
    // finite are skipped, as they would spoil both stocks.
    if (x < 0.0f) {
      AddResource(resource, x);
      a.AddResource(resource, -x * f);
    } else if (x > 0.0f) {
      a.AddResource(resource, -x);
      AddResource(resource, x * f);
    }
  }
  // The amounts above have already moved once; this makes them recurring. standing1 covers what
  // the actor sends (positive) and standing2 what we send (negative), so a deal may repeat in one
  // direction alone. The signs are stored unchanged.
  if (deal.standing1 || deal.standing2) {
    CVXTreaty* treaty = NewTreaty(TREATY_TRADE, deal.object, *this, a);
    for (int resource = 0; resource < RESOURCE_COUNT; ++resource) {
      const float x = amounts[resource];
      if ((x > 0.0f && deal.standing1) || (x < 0.0f && deal.standing2))
        treaty->m_Amounts[resource] = x;
    }
    m_pDiplomacy->GetRelation(ida)->m_bTrade = true;
    a.m_pDiplomacy->GetRelation(idr)->m_bTrade = true;
  }
  // The four lists run side by side: provinces to this country, provinces to the actor,
  // technologies to this country, technologies to the actor. An unused place holds -1 and is
  // passed over.
  for (int place = 0; place < 5; ++place) {
    const int toR = static_cast<int32_t>(deal.lists[0][place]);
    const int toA = static_cast<int32_t>(deal.lists[1][place]);
    for (auto [province, receiver] : {std::pair{toR, idr}, std::pair{toA, ida}}) {
      if (!IsProvinceID(province)) continue;
      auto* change = new CVXProvEvent(_CVXEVT_PROVCHANGEOWNER_,
                                      CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
      change->GetBlock()->province = static_cast<uint32_t>(province);
      change->GetBlock()->flag = 0;
      ProcessLocalEvent(change);
    }
    const int techR = static_cast<int32_t>(deal.lists[2][place]);
    const int techA = static_cast<int32_t>(deal.lists[3][place]);
    if (techR > 0) m_TradedTechs.AddTail(CVXID(kTechnologyType, static_cast<uint32_t>(techR)));
    if (techA > 0) a.m_TradedTechs.AddTail(CVXID(kTechnologyType, static_cast<uint32_t>(techA)));
  }
}
