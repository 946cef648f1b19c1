// Peace: offers made, put to countries, answered and carried out (provinces, belligerence, access,
// puppets, disarmament, annexation, whole or separate peace), scripted peace and white peace.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ai/AIRouter.h"
#include "core/Identity.h"
#include "core/NotBuilt.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryNews.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "script/ScriptLinks.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {

using CountryNews::Capital;
using CountryNews::Name;
using CountryNews::Show;

// Null is an ordinary result here: an offer is dropped once it is settled, and the answer handlers
// then ignore a late event for it.
CVXPeaceOffer* FindOffer(const DynamicID& id) {
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next()) {
    auto* offer = dynamic_cast<CVXPeaceOffer*>(it.Get());
    if (offer && offer->GetID() == id) return offer;
  }
  return nullptr;
}

CVXWar* FindWar(const DynamicID& id) {
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    auto* war = dynamic_cast<CVXWar*>(it.Get());
    if (war && war->GetID() == id) return war;
  }
  return nullptr;
}

// The pointer is dead after this call, so callers copy what they still need from the offer first.
void DropOffer(CVXPeaceOffer* offer) { gGlobal.m_PeaceOffers.Delete(offer); }

// A snapshot of the ids lets a loop go on while the peace calls inside it change the participants,
// and it stays valid after the war and its alliances are deleted.
std::vector<int> Copy(const CVXCountryList& list) {
  std::vector<int> copy;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) copy.push_back(it.Get());
  return copy;
}

// The notification takes references, so nothing is sent unless both countries exist.
void NotifyPeace(int a, int b) {
  CVXCountry* first = CVXCountry::Get(a);
  CVXCountry* second = CVXCountry::Get(b);
  if (first != nullptr && second != nullptr)
    CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, *first, *second);
}

// The representative of a side: its country when it makes a separate peace, else its leader.
int Representative(const CVXPeaceSide& side) {
  if (side.m_bSeparate || side.m_pAlliance == nullptr) return side.m_Country;
  return side.m_pAlliance->GetLeader();
}

// The list of provinces of an offer as the news tells it, from the last listed to the first.
std::string ProvinceTerms(const CVXPeaceOffer& offer, const CVXPeaceSide& losing, int winner) {
  const char* format = TextStrings.GetString("PEACETERM_PROV");
  const int loserLeader = losing.m_pAlliance ? losing.m_pAlliance->GetLeader() : 0;
  std::string text;
  // The count comes from the offer, so it is held within the arrays before it is used as an index.
  const int count = std::clamp(offer.m_ProvinceCount, 0, static_cast<int>(PROVINCE_SLOTS));
  // The separator follows from the index still to come: three provinces listed as A, B, C read "C,
  // B & A. ", with ", " after index 2, " & " after index 1 and nothing after index 0.
  for (int i = count - 1; i >= 0; --i) {
    const CProvince* province = CProvince::GetProvince(offer.m_Provinces[i]);
    // A new owner of 0 stands for the winner; the handler that carries out the offer resolves it
    // the same way, so text and result agree.
    const int newOwner = offer.m_NewOwners[i] != 0 ? offer.m_NewOwners[i] : winner;
    std::string name = province && province->GetName() ? province->GetName() : "";
    const CVXCountry* owner = province ? province->GetOwner() : nullptr;
    // When a whole alliance makes peace, a province may belong to a member other than its leader;
    // that owner is then added in brackets. In a separate peace the bracket is left out.
    if (owner && owner->GetCountryID() != loserLeader && !losing.m_bSeparate) {
      char both[600];
      FormatText(both, sizeof both, "%s (%s)", name.c_str(), Name(owner->GetCountryID()));
      name = both;
    }
    char entry[1200];
    FormatText(entry, sizeof entry, format, name.c_str(), Name(newOwner));
    text += entry;
    if (i >= 2)
      text += ", ";
    else if (i == 1)
      text += " & ";
  }
  return text + ". ";
}

std::string Terms(const CVXPeaceOffer& offer, const CVXPeaceSide& losing, int winnerCountry,
                  int winnerRep) {
  char piece[1200];
  // Annexation replaces every other term in the text, so provinces, access, puppet and disarmament
  // are not listed beside it.
  if (offer.m_bAnnexation) {
    FormatText(piece, sizeof piece, TextStrings.GetString("PEACETERM_ANNEX"),
               Name(losing.m_Country), Name(winnerCountry));
    return piece;
  }
  std::string text = offer.m_ProvinceCount <= 0 ? TextStrings.GetString("PEACETERM_QUO")
                                                : ProvinceTerms(offer, losing, winnerCountry);
  // These terms can apply together and are appended in this fixed order. They name the losing
  // country itself but the winner's representative, who is the alliance leader unless the winner
  // makes a separate peace.
  for (auto [set, key] : {std::pair{offer.m_bAccess, "PEACETERM_ACCESS"},
                          std::pair{offer.m_bPuppet, "PEACETERM_PUPPET"},
                          std::pair{offer.m_bDisarm, "PEACETERM_DISARM"}}) {
    if (!set) continue;
    FormatText(piece, sizeof piece, TextStrings.GetString(key), Name(losing.m_Country),
               Name(winnerRep));
    text += piece;
  }
  return text;
}

}  // namespace

// ---- The map and the local player's view after a peace ----

void CVXCountry::RecolourMap(bool colourModeThreeOnly) {
  WORLD_SHOW(RecolourMap, colourModeThreeOnly ? 3 : -1);
}

void CVXCountry::RefreshLocalFog() {
  if (CVXCountry* local = Get(GetLocalCountryID())) local->RefreshFogOfWar();
}

// ---- Offers ----

int CVXCountry::handleCreatePeaceOffer(CVXCreatePeaceOfferEvent* event) {
  const CVXCreatePeaceOfferEventData* block = event->GetBlock();
  // A repeated create event leaves the existing offer and its counted answers untouched.
  if (FindOffer(block->offer) != nullptr) return 3;
  auto* offer = new CVXPeaceOffer;
  offer->Create(block->offer);
  gGlobal.m_PeaceOffers.AddTail(offer);
  offer->SetFromEvent(*block, event->GetDataSize());
  offer->m_bAnnexation = block->flag != 0;
  offer->m_bDisarm = block->flag2 != 0;
  // The counters start at zero because each country asked adds itself later, through its own offer
  // event.
  offer->m_AnswersExpected = offer->m_Acceptances = offer->m_Refusals = 0;
  CVXDipRelation::SetFlags();
  return 3;
}

int CVXCountry::handleOfferPeace(CVXPeaceOfferEvent* event) {
  // Each country asked raises the number of answers needed by one. The count has to be complete
  // before the first answer arrives, since every answer is compared with it at once.
  if (CVXPeaceOffer* offer = FindOffer(event->GetBlock()->offer)) ++offer->m_AnswersExpected;
  return 3;
}

int CVXCountry::handleDeclinePeace(CVXPeaceOfferEvent* event) {
  CVXPeaceOffer* offer = FindOffer(event->GetBlock()->offer);
  if (offer == nullptr) return 3;
  if (IsLocal())
    Show(20, offer->m_To, Capital(offer->m_To), {Name(offer->m_To), Name(offer->m_To)});
  ++offer->m_Refusals;
  // A refusal does not end the offer at once; it waits until all have answered, so later answers
  // still find it. With three asked, one refusal and one acceptance keep it alive, and the third
  // answer drops it.
  if (offer->m_AnswersExpected <= offer->m_Refusals + offer->m_Acceptances) DropOffer(offer);
  return 3;
}

int CVXCountry::handleAcceptPeace(CVXPeaceOfferEvent* event) {
  CVXPeaceOffer* offer = FindOffer(event->GetBlock()->offer);
  if (offer == nullptr) return 3;
  ++offer->m_Acceptances;
  // Only unanimous acceptance carries the offer out. With three asked and one refusal, the second
  // acceptance makes 2 + 1 = 3 answers, and the offer is dropped without effect.
  if (offer->m_Acceptances != offer->m_AnswersExpected) {
    if (offer->m_AnswersExpected <= offer->m_Acceptances + offer->m_Refusals) DropOffer(offer);
    return 3;
  }
  const int self = GetCountryID();
  const int to = offer->m_To;
  const int from = offer->m_From;
  // The ids are gathered before the peace is made, because the war and its participant lists may
  // be gone when they are needed at the end.
  CList<int> concerned;
  // Without a war against the addressed country the terms inside this block are skipped;
  // annexation and the refreshes after it still run.
  CVXWar* war = m_pDiplomacy ? m_pDiplomacy->GetWarWith(to) : nullptr;
  if (war != nullptr) {
    auto sideOf = [&](int country) -> CVXAlliance* {
      return war->IsAttacker(country)   ? war->m_pAttackers
             : war->IsDefender(country) ? war->m_pDefenders
                                        : nullptr;
    };
    CVXAlliance* fromAlliance = sideOf(from);
    CVXAlliance* toAlliance = sideOf(to);
    // If either country has left the war since the offer was made, there are no two sides to
    // reconcile and the offer lapses.
    if (fromAlliance == nullptr || toAlliance == nullptr) {
      DropOffer(offer);
      return 3;
    }
    // A side of one country cannot make a separate peace: its peace ends the whole war.
    if (fromAlliance->Participants().GetSize() < 2) offer->m_bSeparateFrom = false;
    if (toAlliance->Participants().GetSize() < 2) offer->m_bSeparateTo = false;
    CVXPeaceSide fromSide, toSide;
    fromSide.m_Country = from;
    fromSide.m_bSeparate = offer->m_bSeparateFrom;
    fromSide.updateSideFromWar(war);
    toSide.m_Country = to;
    toSide.m_bSeparate = offer->m_bSeparateTo;
    toSide.updateSideFromWar(war);
    // A side making a separate peace concerns its one country; otherwise every participant of its
    // alliance is concerned.
    for (const CVXPeaceSide* side : {&fromSide, &toSide}) {
      if (side->m_bSeparate)
        concerned.AddTail(side->m_Country);
      else
        for (auto it = side->m_pAlliance->Participants().Head(); !it.IsNone(); it = it.Next())
          concerned.AddTail(it.Get());
    }
    // The flag decides who gives: when the sender demands, the addressed side loses; when it does
    // not, the sender is the one conceding and the addressed side wins.
    CVXPeaceSide& losing = offer->m_bDemanding ? toSide : fromSide;
    CVXPeaceSide& winning = offer->m_bDemanding ? fromSide : toSide;
    const int lr = Representative(losing);
    const int wr = Representative(winning);

    if (IsLocal()) {
      Show(19, to, Capital(to), {Name(to), Name(to), Name(to)});
      WORLD_SHOW(ShowNothingSoon);
    } else {
      // The text has to be built before any province changes hands, because it reads the present
      // owners to name them in brackets.
      const std::string terms = Terms(*offer, losing, winning.m_Country, wr);
      Show(42, to, Capital(to), {Name(to), Name(to), Name(from), terms.c_str()});
    }
    if (offer->m_bAnnexation)
      if (CVXCountry* annexed = Get(to)) annexed->m_bAnnexationPending = true;
    if (offer->m_Type == 1) {
      CVXCountry* addressed = Get(to);
      // The provinces to return are collected first, so that the conquests below cannot disturb
      // the list being walked or the ownership test.
      CList<int> back;
      if (addressed)
        for (auto it = addressed->m_NationalProvinces.Head(); !it.IsNone(); it = it.Next())
          if (IsOwning(it.Get())) back.AddTail(it.Get());
      for (auto it = back.Head(); !it.IsNone(); it = it.Next())
        if (CProvince* province = CProvince::GetProvince(it.Get()))
          province->Conquer(addressed, false);
    }
    const int count = std::clamp(offer->m_ProvinceCount, 0, static_cast<int>(PROVINCE_SLOTS));
    // Entries are skipped one by one when the province or its new owner does not exist; the rest
    // of the offer still takes effect.
    for (int i = 0; i < count; ++i) {
      const int id = offer->m_Provinces[i];
      CProvince* province = id > 0 && id < PROVINCE_SLOTS ? CProvince::GetProvince(id) : nullptr;
      if (province == nullptr) continue;
      const int listed = offer->m_NewOwners[i];
      CVXCountry* owner = Get(listed != 0 ? listed : winning.m_Country);
      if (owner == nullptr) continue;
      // Taking a province that is not national to the new owner costs it 0.5 belligerence, or 1.5
      // if it is an attacker in this war. An attacker at 2.0 gaining two such provinces ends at
      // 5.0; national provinces cost nothing.
      if (!province->IsNational(*owner)) {
        if (war->IsAttacker(owner->GetCountryID())) owner->m_Belligerence += 1.0f;
        owner->m_Belligerence = std::max(0.0f, owner->m_Belligerence + 0.5f);
      }
      // The loss lowers the old owner's belligerence by 1, never below zero, so 0.5 becomes 0.
      // This must precede the conquest, after which the province would report its new owner.
      if (CVXCountry* old = province->GetOwner())
        old->m_Belligerence = std::max(0.0f, old->m_Belligerence - 1.0f);
      province->Conquer(owner, false);
    }
    CVXCountry* loser = Get(lr);
    CVXCountry* winner = Get(wr);
    // Access is recorded on the winner's relation with the loser, between the two representatives
    // and not for every ally.
    if (offer->m_bAccess && loser && winner && winner->m_pDiplomacy)
      winner->m_pDiplomacy->GetRelation(lr)->SetAccess(true);
    // Every machine runs this handler, so only the host may post these events; otherwise each
    // machine would add its own copy.
    if (CVXGame::IsHost() && loser) {
      if (offer->m_bPuppet) {
        auto* puppet = NewDiplomaticEvent(DIPLO_PUPPET_REGIME, 2, self, lr);
        PostGlobalEvent(puppet);
      }
      // Every machine deletes the same units: the host tells them which.
      if (offer->m_bDisarm)
        for (auto it = loser->m_Units.Head(); !it.IsNone(); it = it.Next())
          if (const CVXUnit* unit = it.Get()) loser->IssueUnitDelete(*unit);
    }
    // A peace between whole sides deletes the war, so neither the war nor the alliances held by
    // the two sides may be used after this call.
    MakePeace(*war, losing, winning, from, to);
  }
  // Both values are saved because dropping the offer destroys it, while the annexation has to wait
  // until the peace is made.
  const bool annex = offer->m_bAnnexation;
  const int annexed = offer->m_To;
  DropOffer(offer);
  if (annex && Get(annexed) && annexed != self) Annex(annexed, false, false);
  RecolourMap(true);
  RefreshLocalFog();
  if (gWorldLinks.InvalidateMap)
    gWorldLinks.InvalidateMap();
  else
    ReportNotBuilt("CGameMap::InvalidateMap");
  CVXDipRelation::SetFlags();
  // The follow-up comes last, when owners, wars and relation flags are settled. Each id is looked
  // up again, since a country may no longer be there after an annexation.
  for (auto it = concerned.Head(); !it.IsNone(); it = it.Next())
    if (CVXCountry* country = Get(it.Get())) country->AfterWarPeace();
  return 3;
}

// The peace of an accepted offer: the whole war, one side's country alone, or both.
void CVXCountry::MakePeace(CVXWar& war, CVXPeaceSide& losing, CVXPeaceSide& winning, int from,
                           int to) {
  if (!losing.m_bSeparate && !winning.m_bSeparate) {
    // Every loser makes peace with every winner, in both directions: two against three gives six
    // pairs and twelve calls to SetAtPeace. The inner list is copied again for each loser.
    for (int l : Copy(losing.m_pAlliance->Participants())) {
      CVXCountry* loser = Get(l);
      for (int w : Copy(winning.m_pAlliance->Participants())) {
        CVXCountry* winner = Get(w);
        if (loser == nullptr || winner == nullptr) continue;
        loser->SetAtPeace(w);
        winner->SetAtPeace(l);
        GiveBackOccupiedProvince(l, w);
        GiveBackOccupiedProvince(w, l);
        NotifyPeace(l, w);
      }
    }
    gGlobal.m_Wars.Delete(&war);
    return;
  }
  // With exactly one separate side, that side is passed first, whether it is losing or winning.
  if (losing.m_bSeparate != winning.m_bSeparate) {
    if (losing.m_bSeparate)
      SeperatePeace(&losing, &winning);
    else
      SeperatePeace(&winning, &losing);
    return;
  }
  // Both sides are separate here, so only these two countries stop fighting. They are ordered
  // attacker first, and the split request carries them in that order.
  int a = from, b = to;
  if (!war.IsAttacker(a)) std::swap(a, b);
  GiveBackOccupiedProvince(a, b);
  GiveBackOccupiedProvince(b, a);
  if (CVXCountry* first = Get(a)) first->SetAtPeace(b);
  if (CVXCountry* second = Get(b)) second->SetAtPeace(a);
  // The split is requested by the host alone, which processes the request itself; the other
  // machines only make the two countries' peace here.
  if (CVXGame::IsHost()) {
    auto* split = new CVXRequestSplitWarEvent(_CVXEVT_REQUEST_SPLIT_WAR_, DIPLOMACY_SERVER);
    split->GetBlock()->war = war.GetID();
    split->GetBlock()->country1 = static_cast<uint32_t>(a);
    split->GetBlock()->country2 = static_cast<uint32_t>(b);
    ProcessLocalEvent(split);
  }
  NotifyPeace(b, a);
}

// The unit is named by its id in an event addressed to this country, so nothing is deleted here
// and the caller can go on walking its unit list.
void CVXCountry::IssueUnitDelete(const CVXUnit& unit) {
  auto* event = new CVXUnitEvent(_CVXEVT_UNITDELETE_,
                                 CVXID(ID_COUNTRY, static_cast<uint32_t>(GetCountryID())));
  event->GetBlock()->unit = unit.GetID();
  event->GetBlock()->flag1 = 1;
  event->GetBlock()->flag2 = 0;
  PostGlobalEvent(event);
}

// ---- Scripted and white peace ----

int CVXCountry::handlePeace(CVXPeaceEvent* event) {
  const CVXCountryIDEventData* block = event->GetBlock();
  // The id arrives unsigned; after the cast a huge value turns negative and fails the range check,
  // as 0 does.
  const int e = static_cast<int>(block->country);
  CVXCountry* enemy = e > 0 && e < COUNTRY_COUNT ? Get(e) : nullptr;
  CVXWar* war = m_pDiplomacy && enemy ? m_pDiplomacy->GetWarWith(e) : nullptr;
  if (war == nullptr) return 3;
  const int self = GetCountryID();
  CVXAlliance* side = war->IsAttacker(self) ? war->m_pAttackers : war->m_pDefenders;
  if (IsLocal()) Show(19, e, Capital(e), {Name(e), Name(e), Name(e)});
  if (enemy->IsLocal())
    Show(19, self, Capital(self), {Name(self), Name(self), Name(self)});
  else
    Show(42, e, Capital(e), {Name(e), Name(e), Name(self), TextStrings.GetString("PEACETERM_QUO")});
  // With the flag set only this country leaves the war with the enemy; without it, every member of
  // its side does.
  if (block->flag) {
    RemoveFromWar(enemy, true, false);
    RefreshKnowledge();
    enemy->RefreshKnowledge();
    return 3;
  }
  // From the last participant to the first, each leaving in turn.
  std::vector<int> members;
  // The members are copied before the first one leaves, because leaving changes the list, and the
  // side itself is not touched again afterwards.
  if (side)
    for (auto it = side->Participants().Head(); !it.IsNone(); it = it.Next())
      members.push_back(it.Get());
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    CVXCountry* member = Get(*it);
    if (member == nullptr) continue;
    member->RemoveFromWar(enemy, true, false);
    member->RefreshKnowledge();
    enemy->RefreshKnowledge();
  }
  return 3;
}

int CVXCountry::handleWhitePeace(CVXWhitePeaceEvent* event) {
  CVXWar* war = FindWar(event->GetBlock()->war);
  if (war == nullptr) return 3;
  const int local = GetLocalCountryID();
  const bool localAttacks = war->m_pAttackers && war->m_pAttackers->Participants().Contains(local);
  const bool localDefends = war->m_pDefenders && war->m_pDefenders->Participants().Contains(local);
  // An empty list stands in for a missing side, so the references below are always valid and the
  // loops over that side simply do nothing.
  static const CVXCountryList none;
  const CVXCountryList& attackers = war->m_pAttackers ? war->m_pAttackers->Participants() : none;
  const CVXCountryList& defenders = war->m_pDefenders ? war->m_pDefenders->Participants() : none;
  // A local attacker sees the attackers as its own side; a local defender, and a player outside
  // the war, gets the defenders first. The message type then separates participants (45) from
  // onlookers (46).
  const std::string ours = CountryNews::Names(localAttacks ? attackers : defenders);
  const std::string theirs = CountryNews::Names(localAttacks ? defenders : attackers);
  Show(localAttacks || localDefends ? 45 : 46, GetCountryID(), Capital(GetCountryID()),
       {"", ours.c_str(), theirs.c_str()});
  // The references point into the war's alliances, so these copies are what the follow-up loop
  // uses once the war is deleted.
  const std::vector<int> a = Copy(attackers);
  const std::vector<int> d = Copy(defenders);
  for (int x : a) {
    for (int y : d) {
      CVXCountry* attacker = Get(x);
      CVXCountry* defender = Get(y);
      if (attacker == nullptr || defender == nullptr) continue;
      attacker->SetAtPeace(y);
      defender->SetAtPeace(x);
      GiveBackOccupiedProvince(x, y);
      GiveBackOccupiedProvince(y, x);
      NotifyPeace(x, y);
    }
  }
  // The war goes only after every pair is at peace, and the flags are set again before the
  // countries do their follow-up.
  gGlobal.m_Wars.Delete(war);
  CVXDipRelation::SetFlags();
  for (const std::vector<int>* side : {&a, &d})
    for (int id : *side)
      if (CVXCountry* country = Get(id)) country->AfterWarPeace();
  return 3;
}
