// A country's side of war: the war set up from the host's decision, the declarer's and the
// target's sides of it, partners joining, a country leaving, and the way out of a war that peace
// takes; with the primitives that put two countries at war or at peace.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "ai/AIRouter.h"
#include "core/Identity.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryNews.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/PeaceOffer.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

// Zero is not a country here: it stands for "no master" in m_Master, and SplitOff uses it as a
// placeholder. Valid ids run from 1 to COUNTRY_COUNT - 1.
bool IsCountryID(int id) { return id > 0 && id < COUNTRY_COUNT; }

// A linear walk of the global war list. Null means no war carries the id, and the handlers that
// call this then leave the war alone.
CVXWar* FindWar(const DynamicID& id) {
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    CVXWar* war = dynamic_cast<CVXWar*>(it.Get());
    if (war && war->GetID() == id) return war;
  }
  return nullptr;
}

// Only the two sides of this war are compared, so an id belonging to another war's side gives
// null, as does a null war. Either side may be absent.
CVXAlliance* FindSide(const CVXWar* war, const DynamicID& id) {
  if (war == nullptr) return nullptr;
  if (war->m_pAttackers && war->m_pAttackers->GetID() == id) return war->m_pAttackers;
  if (war->m_pDefenders && war->m_pDefenders->GetID() == id) return war->m_pDefenders;
  return nullptr;
}

// A join event for a partner: the war, the side joined, the partner and the enemy.
void PostJoin(const DynamicID& war, const DynamicID& side, int partner, int enemy) {
  auto* event =
      new CVXWarEvent(_CVXEVT_JOIN_WAR_, CVXID(ID_COUNTRY, static_cast<uint32_t>(partner)));
  CVXWarEventData* block = event->GetBlock();
  block->war = war;
  // The attackers field carries the side being joined even when that side is defending:
  // handleJoinWar looks the side up from this field alone and then compares pointers to learn
  // whether it attacks. That is why defenders can stay NOID.
  block->attackers = side;
  block->defenders = NOID;
  block->fromCountry = static_cast<uint32_t>(partner);
  block->toCountry = static_cast<uint32_t>(enemy);
  PostLocalEvent(event);
}

void RemoveWar(CVXWar* war) { gGlobal.m_Wars.Delete(war); }

}  // namespace

// ---- Primitives ----

void CVXCountry::InternalModifyFrustration(CVXCountryID other, float delta) {
  // Unlike IsCountryID, this range check lets zero through.
  if (other < 0 || other >= COUNTRY_COUNT || m_pDiplomacy == nullptr) return;
  CVXDipRelation* relation = m_pDiplomacy->GetRelation(other);
  // The change is applied to this country's relation and the result is then copied to the other's,
  // not added there. Values of 10 and 4 with a delta of 3 both become 13 if 13 is stored as given,
  // so the two sides end equal even where they had drifted apart.
  relation->SetFrustration(relation->GetFrustration() + delta);
  CVXCountry* country = Get(other);
  if (country && country->m_pDiplomacy)
    country->m_pDiplomacy->GetRelation(GetCountryID())->SetFrustration(relation->GetFrustration());
}

// Does nothing but the optional flag refresh when the id is not an alliance or the country already
// takes part. handleJoinWar passes false for setFlags because it refreshes the flags itself at its
// end.
void CVXCountry::AddToAlliance(const DynamicID& id, CVXCountryID country, bool setFlags) {
  CVXAlliance* alliance = dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(id));
  CVXCountry* member = Get(country);
  if (alliance && !alliance->IsParticipant(country)) {
    // The country points at this alliance without being on its list, so the pointer is cleared
    // before AddParticipant runs.
    if (member && member->m_pAlliance == alliance) member->m_pAlliance = nullptr;
    const bool elsewhere = member && member->m_pAlliance && member->m_pAlliance != alliance;
    // A war side takes a country whatever alliance it belongs to, so a partner can fight on a side
    // and keep its own alliance. An ordinary alliance takes only a country that is not in another
    // one.
    if (alliance->m_bWarSide || !elsewhere) alliance->AddParticipant(country);
  }
  if (setFlags) CVXDipRelation::SetFlags();
}

// Sets the war flag on this country's relation only, although access, guarantees and trade are
// ended in both directions. A full state of war therefore needs the call on both countries:
// handleJoinWar makes both itself, while a declaration makes one in each of its two handlers.
void CVXCountry::SetAtWar(CVXCountryID other) {
  if (m_pDiplomacy == nullptr || !IsCountryID(other)) return;
  const int self = GetCountryID();
  // The day's reckoning asks both their sea routes from now on.
  PrepareSeaRoutesSoon(self);
  PrepareSeaRoutesSoon(other);
  // Ten years back: the guarantee no longer counts.
  CDate lapsed = CVXGame::GetCurrentDate();
  // Only the year moves: a war begun in 1940 leaves a guarantee dated 1930.
  lapsed.year = static_cast<int16_t>(lapsed.year - 10);
  CVXDipRelation* relation = m_pDiplomacy->GetRelation(other);
  relation->SetAccess(false);
  relation->SetGuaranteeDate(lapsed);
  CVXCountry* country = Get(other);
  CVXDipRelation* back =
      country && country->m_pDiplomacy ? country->m_pDiplomacy->GetRelation(self) : nullptr;
  if (back) {
    back->SetAccess(false);
    back->SetGuaranteeDate(lapsed);
  }
  // Only the first treaty of the pair is looked at; a non-aggression pact stays.
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    CVXTreaty* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    if (treaty == nullptr || !((treaty->m_First == self && treaty->m_Second == other) ||
                               (treaty->m_First == other && treaty->m_Second == self)))
      continue;
    // The trade flags mirror the treaty, so they are cleared on both relations before the treaty
    // goes.
    if (back && treaty->m_Kind == TREATY_TRADE) relation->m_bTrade = back->m_bTrade = false;
    if (treaty->m_Kind != TREATY_NON_AGGRESSION) {
      // Both countries' lists drop the treaty before the global list deletes it, so neither is
      // left pointing at a treaty that is gone.
      m_Treaties.Remove(treaty);
      if (country) country->m_Treaties.Remove(treaty);
      gGlobal.m_Treaties.Delete(treaty);
    }
    // Besides limiting the search to one treaty, this keeps the loop from stepping on from an
    // entry that may just have been deleted.
    break;
  }
  // Two countries at war cannot go on sharing a military alliance. Only the host dissolves it.
  if (CVXGame::IsHost())
    if (const CVXAlliance* shared = m_pDiplomacy->GetMilitaryAllianceWith(other))
      DissolveAlliance(shared->GetID(), true);
  if (country && !HasCivilWar(other)) {
    // The units are gathered first and dealt with afterwards, because GiveControl may change the
    // unit lists being walked.
    CList<CVXUnit*> caught;
    // A location of zero or less is not a province, so such a unit is never caught. Otherwise what
    // counts is who controls the province, not who owns it.
    auto heldByOther = [&](const CVXUnit* unit) {
      const CProvince* where = unit->GetLocation() > 0 ? unit->GetProvince() : nullptr;
      return where && where->GetController() == country;
    };
    // Units that began as this country's but now stand in the other's list, on land the other
    // controls. They are looked for only if the other country is not run by the computer.
    if (gCountryControl[other] != CONTROL_COMPUTER)
      for (auto it = country->m_Units.Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->GetOriginalOwner() == this && heldByOther(it.Get())) caught.AddTail(it.Get());
    // This country's own units standing on land the new enemy controls, looked for only if this
    // country is not run by the computer.
    if (gCountryControl[self] != CONTROL_COMPUTER)
      for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->GetCountry() == this && heldByOther(it.Get())) caught.AddTail(it.Get());
    for (auto it = caught.Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      // Every caught unit loses all organisation, on every machine that runs this. Only the host
      // then hands back those that another country was commanding; units already under this
      // country need no change of control.
      for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) d.Get()->SetOrganisation(0.0f);
      if (CVXGame::IsHost() && unit->GetCountry() != this) GiveControl(unit, this);
    }
  }
  // The flag is set before Validate, so that the check of the diplomacy already sees the war.
  relation->m_bAtWar = true;
  m_pDiplomacy->Validate();
  // A country cannot stay the puppet of one it fights. Only this country's master is cleared here;
  // the call on the other country clears the reverse case.
  if (m_pDiplomacy->m_Master == other) m_pDiplomacy->m_Master = 0;
  m_MilitaryControl[other] = false;
}

// Clears the flag on this country's relation only, so callers make the call on both countries. The
// peace treaty is still made once: the first call adds it, and the second finds it because the
// pair is matched in either order.
void CVXCountry::SetAtPeace(CVXCountryID other) {
  if (m_pDiplomacy == nullptr || !IsCountryID(other)) return;
  const int self = GetCountryID();
  m_pDiplomacy->GetRelation(other)->m_bAtWar = false;
  // The date of the peace is kept per opponent and overwritten by each later peace with the same
  // country.
  m_WarDates[other] = CVXGame::GetCurrentDate();
  // No treaty binds a country that no longer exists.
  bool found = Get(other) == nullptr;
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone() && !found; it = it.Next()) {
    const CVXTreaty* treaty = dynamic_cast<const CVXTreaty*>(it.Get());
    found = treaty && treaty->m_Kind == TREATY_PEACE &&
            ((treaty->m_First == self && treaty->m_Second == other) ||
             (treaty->m_First == other && treaty->m_Second == self));
  }
  if (!found) {
    auto* treaty = new CVXTreaty;
    treaty->Create();
    treaty->Init(TREATY_PEACE);
    treaty->m_First = self;
    treaty->m_Second = other;
    gGlobal.m_Treaties.AddTail(treaty);
  }
  m_pDiplomacy->Validate();
}

// Returns control of the provinces that the occupier controls and the owner owns; provinces it
// holds of third countries stay as they are. The owner's m_bKeepOccupied stops the whole return,
// as does either country being absent.
void CVXCountry::GiveBackOccupiedProvince(CVXCountryID occupier, CVXCountryID owner) {
  CVXCountry* holder = Get(occupier);
  CVXCountry* to = Get(owner);
  if (holder == nullptr || to == nullptr || to->m_bKeepOccupied) return;
  // The list changes as provinces go back: walked over a copy.
  CList<int> provinces;
  for (auto it = holder->m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    provinces.AddTail(it.Get());
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* province = CProvince::GetProvince(it.Get());
    if (province && province->GetOwner() == to) province->SetController(to, true);
  }
}

// The opposite outcome to GiveBackOccupiedProvince: the occupier takes the provinces for itself
// through Conquer. Note the order of the arguments, owner first here and occupier first there. The
// owner's m_bKeepOccupied stops this too.
void CVXCountry::SecedeOccupiedProvince(CVXCountryID owner, CVXCountryID occupier) {
  CVXCountry* from = Get(owner);
  CVXCountry* to = Get(occupier);
  if (from == nullptr || to == nullptr || from->m_bKeepOccupied) return;
  // Copied for the same reason as above: conquering changes the list of controlled provinces.
  CList<int> provinces;
  for (auto it = to->m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    provinces.AddTail(it.Get());
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* province = CProvince::GetProvince(it.Get());
    if (province && province->GetOwner() == from) province->Conquer(to, false);
  }
}

// One country makes peace with every member of the other side, each pair handing back what it
// occupies of the other, and then leaves its own side. Its former partners stay at war.
void CVXCountry::SeperatePeace(CVXPeaceSide* leaving, CVXPeaceSide* otherSide) {
  if (leaving == nullptr || otherSide == nullptr || otherSide->m_pAlliance == nullptr) return;
  const int c = leaving->m_Country;
  CVXCountry* first = Get(c);
  // The ids are copied before any peace is made, so the walk does not depend on the side's list
  // staying unchanged.
  CList<int> others;
  for (auto it = otherSide->m_pAlliance->Participants().Head(); !it.IsNone(); it = it.Next())
    others.AddTail(it.Get());
  for (auto it = others.Head(); !it.IsNone(); it = it.Next()) {
    const int x = it.Get();
    CVXCountry* second = Get(x);
    if (first == nullptr || second == nullptr) continue;
    first->SetAtPeace(x);
    second->SetAtPeace(c);
    GiveBackOccupiedProvince(c, x);
    GiveBackOccupiedProvince(x, c);
    CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, *first, *second);
  }
  if (CVXAlliance* side = leaving->m_pAlliance) {
    // The leader is read before the removal, while the leaving country is still on the list. Read
    // afterwards, it might already name someone else and no new leader would be worked out.
    const int leader = side->GetLeader();
    side->Participants().Remove(c);
    if (leader == c) side->CalculateNewLeader();
  }
}

void CVXCountry::RemoveFromAlliance(const DynamicID& id, CVXCountryID country) {
  auto* alliance = dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(id));
  if (alliance == nullptr) return;
  alliance->Participants().Remove(country);
  CVXDipRelation::SetFlags();
}

// ---- Declaring war ----

int CVXCountry::handleSetUpWar(CVXWarEvent* event) {
  const CVXWarEventData* block = event->GetBlock();
  const int declarer = static_cast<int>(block->fromCountry);
  const int target = static_cast<int>(block->toCountry);
  if (!IsCountryID(declarer) || !IsCountryID(target) || declarer != GetCountryID()) return 3;
  if (AmIAtWarWith(target)) return 3;
  auto* war = new CVXWar;
  war->Setup(block->war, block->attackers, block->defenders, declarer, target,
             CVXGame::GetCurrentDate());
  // The war has to be on the global list before the two steps go out, because handleTheyDeclareWar
  // looks it up by id and gives up if it is not found.
  gGlobal.m_Wars.AddTail(war);
  // The declarer's event goes first, the target's second. Each handler sets the war flag of its
  // own country, so both are needed for the two to be fully at war.
  for (unsigned type : {_CVXEVT_WE_DECLARE_WAR_, _CVXEVT_THEY_DECLARE_WAR_}) {
    const int receiver = type == _CVXEVT_WE_DECLARE_WAR_ ? declarer : target;
    auto* step = new CVXWarEvent(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
    CVXWarEventData* data = step->GetBlock();
    data->war = block->war;
    data->attackers = block->attackers;
    data->defenders = block->defenders;
    data->fromCountry = static_cast<uint32_t>(declarer);
    data->toCountry = static_cast<uint32_t>(target);
    ProcessLocalEvent(step);
  }
  return 3;
}

// The declarer's half: its standing with the world falls, its partners are called in, and it goes
// to war. The money and dissent it pays are charged in handleTheyDeclareWar.
int CVXCountry::handleWeDeclareWar(CVXWarEvent* event) {
  const CVXWarEventData* block = event->GetBlock();
  const int target = static_cast<int>(block->toCountry);
  const int self = GetCountryID();
  if (!IsCountryID(target) || m_pDiplomacy == nullptr) return 3;
  InternalModifyRelation(target, -400.0f);
  AddBelligerenceForAgainst(Get(target));
  const int government = GetGovernmentType();
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* other = Get(id);
    if (other == nullptr || id == self || id == target) continue;
    // Other countries resent the declaration by how far their government type lies from the
    // declarer's: types 1 and 4 give 3 * 3 = 9, doubled to 18 for a neighbour. A country of the
    // same type gives no penalty, neighbour or not.
    float penalty = 3.0f * static_cast<float>(std::abs(government - other->GetGovernmentType()));
    if (m_Neighbours[id]) penalty *= 2.0f;
    InternalModifyRelation(id, -std::round(penalty));
  }
  if (m_pDiplomacy->m_Master == target) m_pDiplomacy->m_Master = 0;
  m_pDiplomacy->GetRelation(target)->m_bDeclaringWar = false;
  RecolourMap(true);
  if (m_pAlliance) {
    CList<int> partners;
    for (auto it = m_pAlliance->Participants().Head(); !it.IsNone(); it = it.Next())
      partners.AddTail(it.Get());
    const CVXCountry* enemy = Get(target);
    for (auto it = partners.Head(); !it.IsNone(); it = it.Next()) {
      const int partner = it.Get();
      if (partner == self) continue;
      // A partner already fighting the target gets no join event, which would enter it in this
      // second war against the same enemy.
      if (enemy && enemy->AmIAtWarWith(partner)) continue;
      PostJoin(block->war, block->attackers, partner, target);
    }
  }
  // Going to war comes after the partners are read, since on the host SetAtWar can dissolve a
  // military alliance shared with the target.
  SetAtWar(target);
  return 3;
}

// The target's half: it charges the declarer, puts the target at war, calls in its partners and
// master, and shows the news. Without the war or the declarer it stops before anything is charged.
int CVXCountry::handleTheyDeclareWar(CVXWarEvent* event) {
  const CVXWarEventData* block = event->GetBlock();
  const int declarerID = static_cast<int>(block->fromCountry);
  const int self = GetCountryID();
  CVXCountry* declarer = Get(declarerID);
  CVXWar* war = FindWar(block->war);
  if (war == nullptr || declarer == nullptr || !IsCountryID(declarerID)) return 3;
  if (declarer->m_pDiplomacy)
    declarer->AddMoney(
        -static_cast<float>(declarer->m_pDiplomacy->GetCost(DIPLO_DECLARE_WAR, 0, self)));
  // Dissent stays within 0 to 100: 95 with a cost of 10 ends at 100.
  declarer->m_Dissent = std::clamp(declarer->m_Dissent + GetDissentCostFor(declarer), 0.0f, 100.0f);
  if (!HasCivilWar(declarerID)) {
    // Being attacked lowers the target's own belligerence, more so when a great power attacks, and
    // never below zero: 8 falls to 0 against a great power and to 3 against another country. A
    // civil war brings no such fall.
    const float fall = IsGreatPower(declarerID) ? 12.5f : 5.0f;
    m_Belligerence = std::max(0.0f, m_Belligerence - fall);
  }
  // With NOID for the attackers no sides came with the event, so the war flags, the notices and
  // the call to partners are all skipped. The guarantors, the master and the news below are still
  // handled.
  if (!(block->attackers == NOID)) {
    SetAtWar(declarerID);
    m_pDiplomacy->GetRelation(declarerID)->m_bDeclaringWar = false;
    RecolourMap(true);
    CAIRouter::Notify(AI_NOTIFY_WAR, &CAISubscriber::NotifyWar, *declarer, *this);
    // Both countries are settled after the target's war flag is set, so AfterWarPeace works from
    // the new state.
    AfterWarPeace();
    declarer->AfterWarPeace();
    if (m_pAlliance) {
      for (auto it = m_pAlliance->Participants().Head(); !it.IsNone(); it = it.Next())
        if (it.Get() != self) PostJoin(block->war, block->defenders, it.Get(), declarerID);
    }
  }
  // A guarantor on the same continent grows readier to intervene.
  const CProvince* capital = CProvince::GetProvince(m_Capital);
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* guarantor = Get(id);
    if (guarantor == nullptr || id == self || id == declarerID ||
        guarantor->m_pDiplomacy == nullptr)
      continue;
    // A guarantor already at war with the target is passed over, its promise being void in
    // practice.
    if (guarantor->AmIAtWarWith(self) || !guarantor->m_pDiplomacy->AmIGuaranteeing(self)) continue;
    const CProvince* theirs = CProvince::GetProvince(guarantor->m_Capital);
    if (capital == nullptr || theirs == nullptr ||
        capital->GetContinent() != theirs->GetContinent())
      continue;
    // Two steps on the slider, which ends at 9: a guarantor at 8 moves to 9, one at 3 to 5.
    if (guarantor->m_pDomesticPolicy)
      guarantor->m_pDomesticPolicy->SetSlider(
          POLICY_INTERVENTIONISM,
          std::clamp(guarantor->GetPolicy(POLICY_INTERVENTIONISM) + 2, 0, 9));
  }
  // The link to a master who is himself the attacker is cut first. Otherwise the lines below could
  // ask the declarer to defend the country it has just attacked.
  if (m_pDiplomacy->m_Master == declarerID) m_pDiplomacy->m_Master = 0;
  const int master = m_pDiplomacy->m_Master;
  if (master != 0 && !declarer->AmIAtWarWith(master))
    PostJoin(block->war, block->defenders, master, declarerID);

  // The news: the two sides' names, as long as the sides are.
  std::string attackers, defenders;
  // Without side ids the declarer's side is found by where it stands in the war, and the target is
  // named alone.
  if (block->attackers == NOID) {
    const CVXAlliance* side = war->IsAttacker(declarerID) ? war->m_pAttackers : war->m_pDefenders;
    if (side) attackers = CountryNews::Names(side->Participants());
    defenders = CountryNews::Name(self);
  } else {
    if (war->m_pAttackers) attackers = CountryNews::Names(war->m_pAttackers->Participants());
    if (war->m_pDefenders) defenders = CountryNews::Names(war->m_pDefenders->Participants());
  }
  const int place = CountryNews::Capital(declarerID);
  if (!IsLocal()) {
    CountryNews::Show(41, declarerID, place,
                      {CountryNews::Name(declarerID), attackers.c_str(), defenders.c_str()});
  } else {
    // The message is this machine's alone: its words come from the cosmetic stream, which
    // never shifts the game's.
    const int words = 1 + vxcosmeticrand() % 4;
    char key[32];
    std::snprintf(key, sizeof key, "MESS_BADWORDS%d", words);
    CountryNews::Show(17, declarerID, place, {TextStrings.GetString(key), attackers.c_str()});
  }
  return 3;
}

// Enters this country on the side named in the attackers field, whichever side that is, then puts
// it at war with everyone opposite. If the war or side is gone, only the flags and the map are
// refreshed.
int CVXCountry::handleJoinWar(CVXWarEvent* event) {
  const CVXWarEventData* block = event->GetBlock();
  const int self = GetCountryID();
  AddToAlliance(block->attackers, self, false);
  CVXWar* war = FindWar(block->war);
  CVXAlliance* side = FindSide(war, block->attackers);
  if (war && side) {
    if (m_pAlliance && m_pDiplomacy) {
      const int leader = side->GetLeader();
      const CVXAlliance* shared = m_pDiplomacy->GetMilitaryAllianceWith(leader);
      // When the side is led by a junior partner in an alliance that this country leads, this
      // country moves to the head of the side's list.
      if (shared && shared->GetLeader() == self && leader != self) {
        side->Participants().Remove(self);
        side->Participants().AddHead(self);
      }
    }
    {
      static const CVXCountryList none;
      const CVXCountryList& a = war->m_pAttackers ? war->m_pAttackers->Participants() : none;
      const CVXCountryList& d = war->m_pDefenders ? war->m_pDefenders->Participants() : none;
      // A country found on neither list is treated as attacking, so the news always has a side to
      // name.
      const bool ours = a.Contains(self) || !d.Contains(self);
      const std::string mine = CountryNews::Names(ours ? a : d, self);
      const std::string theirs = CountryNews::Names(ours ? d : a, self);
      CountryNews::Show(
          43, self, CountryNews::Capital(self),
          {CountryNews::Name(self), CountryNews::Name(self), mine.c_str(), theirs.c_str()});
    }
    const bool attacking = side == war->m_pAttackers;
    CVXAlliance* other = attacking ? war->m_pDefenders : war->m_pAttackers;
    // Only a country that joins the attack no later than the war's start date shares the blame for
    // it. Later joiners and defenders gain no belligerence, nor does joining against an empty
    // side.
    if (!(CVXGame::GetCurrentDate() > war->m_StartDate) && attacking && other &&
        !other->Participants().IsEmpty())
      AddBelligerenceForAgainst(Get(other->GetLeader()));
    CVXWarScoreDB& table = attacking ? war->m_AttackerScores : war->m_DefenderScores;
    // This country's row, and then its column in every row, are cleared in its own side's table,
    // so figures from an earlier spell in the war do not carry on there.
    table.m_Rows[self] = CVXWarScore{};
    for (CVXWarScore& row : table.m_Rows) row.m_Values[self] = 0;
    // The check keeps a country that leaves and joins again from being listed twice.
    if (!war->m_Involved.Contains(self)) war->m_Involved.AddTail(self);
    if (other) {
      for (auto it = other->Participants().Head(); !it.IsNone(); it = it.Next()) {
        CVXCountry* enemy = Get(it.Get());
        if (enemy == nullptr) continue;
        // SetAtWar leaves a non-aggression pact standing, so it has to be cancelled separately.
        // The host alone posts the cancellation, so it goes out once and not once per machine.
        if (CVXGame::IsHost() && m_pDiplomacy && m_pDiplomacy->HaveNonAggressionPact(it.Get())) {
          auto* cancel = NewDiplomaticEvent(DIPLO_CANCEL_NA, 2, self, it.Get());
          PostGlobalEvent(cancel);
        }
        enemy->SetAtWar(self);
        SetAtWar(it.Get());
        // The attacking country is passed first in both cases, so subscribers can tell the
        // aggressor by position.
        if (attacking)
          CAIRouter::Notify(AI_NOTIFY_WAR, &CAISubscriber::NotifyWar, *this, *enemy);
        else
          CAIRouter::Notify(AI_NOTIFY_WAR, &CAISubscriber::NotifyWar, *enemy, *this);
      }
    }
    // Done in a second walk, when the war flags against every enemy have been set.
    for (auto it = side->Participants().Head(); !it.IsNone(); it = it.Next())
      if (CVXCountry* member = Get(it.Get())) member->AfterWarPeace();
  }
  CVXDipRelation::SetFlags();
  RecolourMap(true);
  return 3;
}

// A war made by a split: its sides new and empty, its start the old war's, the first country
// alone on the attacking side and the old war's countries of the side given defending it; the
// scores between them carried over, at most 95.
namespace {
CVXWar* SplitOff(const CVXWar& old, const DynamicID& id, const DynamicID& first,
                 const DynamicID& second, int attacker, const CVXAlliance* enemies,
                 bool attackerWasAttacking) {
  auto* war = new CVXWar;
  // Setup needs a target, but the real enemies are only added below. Zero fills the place and is
  // taken off the defenders at once, or it would remain as a member that is no country.
  war->Setup(id, first, second, attacker, 0, CVXGame::GetCurrentDate());
  war->m_pDefenders->Participants().Remove(0);
  // Setup dated the war today. The old date keeps a split from making it look newly begun, which
  // matters to the belligerence test in handleJoinWar.
  war->m_StartDate = old.m_StartDate;
  gGlobal.m_Wars.AddTail(war);
  // The attacker of the new war may have been defending in the old one, so its scores are taken
  // from whichever table its former side used.
  const CVXWarScoreDB& ours = attackerWasAttacking ? old.m_AttackerScores : old.m_DefenderScores;
  const CVXWarScoreDB& theirs = attackerWasAttacking ? old.m_DefenderScores : old.m_AttackerScores;
  if (enemies == nullptr) return war;
  for (auto it = enemies->Participants().Head(); !it.IsNone(); it = it.Next()) {
    const int enemy = it.Get();
    if (enemy <= 0 || enemy >= COUNTRY_COUNT) continue;
    war->Join(enemy, false);
    // Each table is read by its own side's country first and the enemy second. With attacker 5 and
    // enemy 9, these lines fill row 5, value 9 for the attackers and row 9, value 5 for the
    // defenders. A score of 120 would be stored as 95.
    war->m_AttackerScores.m_Rows[attacker].m_Values[enemy] =
        static_cast<uint8_t>(std::min(ours.Get(attacker, enemy), WAR_SCORE_ENTRY_MAX));
    war->m_DefenderScores.m_Rows[enemy].m_Values[attacker] =
        static_cast<uint8_t>(std::min(theirs.Get(enemy, attacker), WAR_SCORE_ENTRY_MAX));
  }
  return war;
}
}  // namespace

// Two enemies make peace while each fights on against the rest. With 1 and 2 attacking 3 and 4, a
// peace between 1 and 3 leaves 2 against 4 in the old war and makes two new ones: 1 against 4, and
// 3 against 2.
int CVXCountry::handleSplitWar(CVXSplitWarEvent* event) {
  const CVXSplitWarEventData* block = event->GetBlock();
  CVXWar* war = FindWar(block->ids[0]);
  int a = static_cast<int>(block->country1);
  int b = static_cast<int>(block->country2);
  if (war && IsCountryID(a) && IsCountryID(b)) {
    // From here on a is the one attacking in the old war and b the one defending, which the two
    // SplitOff calls rely on.
    if (!war->IsAttacker(a)) std::swap(a, b);
    CVXCountry* first = Get(a);
    CVXCountry* second = Get(b);
    if (first && second) {
      first->SetAtPeace(b);
      second->SetAtPeace(a);
      CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, *first, *second);
    }
    // Both must be off the old sides before the split, since SplitOff copies those sides as
    // enemies; otherwise the two that just made peace would face each other again.
    war->Leave(a);
    war->Leave(b);
    // The event's ids are the old war, the two new wars, their two attacking sides and their two
    // defending sides, in that order. In the second war b becomes the attacker although it was
    // defending before.
    SplitOff(*war, block->ids[1], block->ids[3], block->ids[5], a, war->m_pDefenders, true);
    SplitOff(*war, block->ids[2], block->ids[4], block->ids[6], b, war->m_pAttackers, false);
  }
  CVXDipRelation::SetFlags();
  return 3;
}

// Peace with every enemy in the war and an exit from the side. Occupied provinces are not touched
// here.
int CVXCountry::handleLeaveWar(CVXLeaveWarEvent* event) {
  CVXWar* war = FindWar(event->GetBlock()->war);
  const int self = GetCountryID();
  if (war == nullptr) return 3;
  CVXAlliance* side = war->IsAttacker(self)   ? war->m_pAttackers
                      : war->IsDefender(self) ? war->m_pDefenders
                                              : nullptr;
  if (side == nullptr) return 3;
  CVXAlliance* other = side == war->m_pAttackers ? war->m_pDefenders : war->m_pAttackers;
  if (other) {
    for (auto it = other->Participants().Head(); !it.IsNone(); it = it.Next()) {
      SetAtPeace(it.Get());
      if (CVXCountry* enemy = Get(it.Get())) enemy->SetAtPeace(self);
    }
  }
  // The last country on a side takes the whole war with it, so no war is left with an empty side.
  if (side->Participants().GetSize() == 1)
    RemoveWar(war);
  else
    side->Participants().Remove(self);
  return 3;
}

// Takes this country out of the whole war it shares with the other, making peace with all the
// enemies in it and not just the one given. If secede is set, giveBack is ignored; with neither
// set, occupied land stays as it is.
void CVXCountry::RemoveFromWar(CVXCountry* other, bool giveBack, bool secede) {
  if (other == nullptr || m_pDiplomacy == nullptr) return;
  const int self = GetCountryID();
  CList<int> touched;
  touched.AddTail(self);
  touched.AddTail(other->GetCountryID());
  // The war is looked up while the two are still at war, before any peace below clears the flags.
  CVXWar* war = m_pDiplomacy->GetWarWith(other->GetCountryID());
  if (war == nullptr) return;
  CVXAlliance* side = war->IsAttacker(self) ? war->m_pAttackers : war->m_pDefenders;
  CVXAlliance* enemies = side == war->m_pAttackers ? war->m_pDefenders : war->m_pAttackers;
  // Under secede this country returns what it holds of x, while x keeps what it took and becomes
  // its owner. Under giveBack both return what they hold.
  auto settle = [&](int x) {
    if (secede) {
      GiveBackOccupiedProvince(self, x);
      SecedeOccupiedProvince(self, x);
    } else if (giveBack) {
      GiveBackOccupiedProvince(self, x);
      GiveBackOccupiedProvince(x, self);
    }
  };
  if (side) {
    // Copied so that the settlements cannot disturb the walk.
    CList<int> foes;
    if (enemies)
      for (auto it = enemies->Participants().Head(); !it.IsNone(); it = it.Next())
        foes.AddTail(it.Get());
    for (auto it = foes.Head(); !it.IsNone(); it = it.Next()) {
      const int x = it.Get();
      SetAtPeace(x);
      CVXCountry* foe = Get(x);
      if (foe) foe->SetAtPeace(self);
      settle(x);
      if (foe) CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, *this, *foe);
      if (!touched.Contains(x)) touched.AddTail(x);
    }
    war->Leave(self);
    // Checked after leaving: if this country was the last on its side, the war ends for everyone.
    if (side->Participants().IsEmpty()) RemoveWar(war);
  } else {
    // Without a side to walk, the war is settled as one between these two countries alone and
    // removed.
    settle(other->GetCountryID());
    CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, *this, *other);
    RemoveWar(war);
    other->SetAtPeace(self);
    SetAtPeace(other->GetCountryID());
  }
  // Comes last, when the flags are clear and the war has been left or removed, so AfterWarPeace
  // sees the finished state. The touched list holds each country once.
  for (auto it = touched.Head(); !it.IsNone(); it = it.Next())
    if (CVXCountry* country = Get(it.Get())) country->AfterWarPeace();
}
