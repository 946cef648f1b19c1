// Alliances as the host decides them: created, offers counted, invitations and requests paid
// for, refusals, joining with the puppets and their wars, leaving, bans and the end of an
// alliance (a faction is replaced by an empty one under an id the host gives).
#include <vector>

#include "ai/AIRouter.h"
#include "core/Identity.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "country/CountryNews.h"
#include "map/Province.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/War.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

using CountryNews::Capital;
using CountryNews::Name;
using CountryNews::Show;

// The faction kinds a replacement names in the creation event: 1 Axis, 2 Allies, 3 Comintern.
constexpr int kNoFaction = 0;

bool IsCountryID(int id) { return id > 0 && id < COUNTRY_COUNT; }

CVXAlliance* FindAlliance(const DynamicID& id) {
  return dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(id));
}

std::vector<int> Members(const CVXAlliance& alliance) {
  std::vector<int> members;
  for (auto it = alliance.Participants().Head(); !it.IsNone(); it = it.Next())
    members.push_back(it.Get());
  return members;
}

// Supply and revolt risk of every province the countries control follow the alliance's change.
void RecomputeProvinces(const std::vector<int>& countries) {
  for (int id : countries) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    std::vector<int> provinces;
    for (auto it = country->GetControlledProvinces().Head(); !it.IsNone(); it = it.Next())
      provinces.push_back(it.Get());
    for (int p : provinces)
      if (CProvince* province = CProvince::GetProvince(p)) {
        province->UpdateSupplierProvince();
        province->CalcRevoltRisk();
      }
  }
}

int LocalCountry() { return CVXCountry::GetLocalCountryID(); }

void PayFor(CVXCountry* payer, VLTDiplomacyAction action, int against) {
  if (payer && payer->m_pDiplomacy)
    payer->AddMoney(-static_cast<float>(payer->m_pDiplomacy->GetCost(action, 0, against)));
}

CVXAllianceEvent* AllianceEvent(unsigned type, int receiver, const DynamicID& alliance,
                                int country) {
  auto* event = new CVXAllianceEvent(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
  event->GetBlock()->otherCountry = static_cast<uint32_t>(receiver);
  event->GetBlock()->alliance = alliance;
  event->GetBlock()->country = static_cast<uint32_t>(country);
  event->GetBlock()->flag = 0;
  return event;
}

}  // namespace

int CVXCountry::handleCreateAlliance(CVXCreateAllianceEvent* event) {
  const CVXCreateAllianceEventData* block = event->GetBlock();
  if (FindAlliance(block->alliance) != nullptr) return 3;
  const int faction = block->val;
  CVXAlliance* alliance = faction == 1   ? new CAxis
                          : faction == 2 ? new CAllies
                          : faction == 3 ? new CComintern
                                         : new CVXAlliance;
  alliance->Create(block->alliance);
  alliance->Init();
  alliance->m_bWarSide = false;
  gGlobal.m_Alliances.AddTail(alliance);
  if (faction != kNoFaction) {
    // The replacement of a destroyed faction: empty, under the id the host chose.
    CVXAlliance*& slot = faction == 1   ? gGlobal.m_pAxis
                         : faction == 2 ? gGlobal.m_pAllies
                                        : gGlobal.m_pComintern;
    slot = alliance;
    CVXDipRelation::SetFlags();
    return 3;
  }
  alliance->m_bDefensive = block->offerFlag != 0;
  alliance->m_Exception = static_cast<int32_t>(block->offerCountry);
  const int founder = static_cast<int>(block->founder);
  if (IsCountryID(founder)) AddToAlliance(block->alliance, founder, false);
  alliance->m_PendingOffers = 1;
  CVXDipRelation::SetFlags();
  return 3;
}

int CVXCountry::handleAllianceAddOffer(CVXAllianceEvent* event) {
  if (CVXAlliance* alliance = FindAlliance(event->GetBlock()->alliance))
    ++alliance->m_PendingOffers;
  return 3;
}

int CVXCountry::handleAllianceSubOffer(CVXAllianceEvent* event) {
  if (CVXAlliance* alliance = FindAlliance(event->GetBlock()->alliance))
    --alliance->m_PendingOffers;
  return 3;
}

// The country that invited or asked is no longer offering, and pays for the step it took.
void CVXCountry::PayForAllianceStep(const CVXAllianceEvent& event, VLTDiplomacyAction action) {
  const int s = static_cast<int>(event.GetBlock()->country);
  CVXCountry* sender = IsCountryID(s) ? Get(s) : nullptr;
  if (sender == nullptr || sender->m_pDiplomacy == nullptr) return;
  sender->m_pDiplomacy->GetRelation(GetCountryID())->m_bOfferingAlliance = false;
  PayFor(sender, action, GetCountryID());
}

int CVXCountry::handleInviteAlliance(CVXAllianceEvent* event) {
  PayForAllianceStep(*event, DIPLO_BRING_TO_ALLIANCE);
  return 3;
}

int CVXCountry::handleAskJoinAlliance(CVXAllianceEvent* event) {
  PayForAllianceStep(*event, DIPLO_JOIN_ALLIANCE);
  return 3;
}

int CVXCountry::handleDeclineAllianceOffer(CVXAllianceEvent* event) {
  const int s = static_cast<int>(event->GetBlock()->country);
  if (!IsCountryID(s) || Get(s) == nullptr) return 3;
  InternalModifyRelation(s, -10.0f);
  if (IsLocal()) Show(23, s, Capital(s), {Name(s), Name(s)});
  return 3;
}

int CVXCountry::handleDeclineAllianceJoin(CVXAllianceEvent* event) {
  const int s = static_cast<int>(event->GetBlock()->country);
  if (IsCountryID(s) && Get(s) && IsLocal()) Show(23, s, Capital(s), {Name(s), Name(s)});
  return 3;
}

int CVXCountry::handleJoinAlliance(CVXAllianceEvent* event) {
  const CVXAllianceEventData* block = event->GetBlock();
  const int self = GetCountryID();
  const int j = static_cast<int>(block->country);
  CVXCountry* joining = IsCountryID(j) ? Get(j) : nullptr;
  if (joining == nullptr) return 3;
  AddToAlliance(block->alliance, j, false);
  CVXAlliance* alliance = FindAlliance(block->alliance);
  if (alliance == nullptr) {
    CVXDipRelation::SetFlags();
    return 3;
  }
  m_pAlliance = alliance;
  joining->m_pAlliance = alliance;
  if (!IsLocal()) {
    const std::string others = CountryNews::Names(alliance->Participants(), j);
    Show(39, self, Capital(self), {Name(self), Name(j), others.c_str()});
  } else if (block->flag == 0) {
    if (alliance->Participants().GetSize() == 2) {
      Show(22, j, Capital(j), {Name(j), Name(j)});
    } else {
      const std::string others = CountryNews::Names(alliance->Participants(), self, j);
      Show(25, j, Capital(j), {Name(j), Name(j), others.c_str()});
    }
  }
  InternalModifyRelation(j, 20.0f);
  CAIRouter::Notify(AI_NOTIFY_JOIN_ALLIANCE, &CAISubscriber::NotifyJoinAlliance, *joining,
                    *alliance);
  RecolourMap(true);
  if (alliance->Participants().Contains(LocalCountry())) RefreshLocalFog();

  // The joining country's puppets follow it, into the alliance and into its wars.
  for (int p = 0; p < COUNTRY_COUNT; ++p) {
    CVXCountry* puppet = Get(p);
    if (puppet == nullptr || puppet->m_pDiplomacy == nullptr || puppet == joining) continue;
    if (puppet->m_pDiplomacy->m_Master != j || puppet->m_pAlliance == m_pAlliance) continue;
    ProcessLocalEvent(AllianceEvent(_CVXEVT_EXEC_JOIN_ALLIANCE_, self, block->alliance, p));
    for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
      auto* war = dynamic_cast<CVXWar*>(it.Get());
      if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
      if (war->m_pAttackers->Participants().IsEmpty() ||
          war->m_pDefenders->Participants().IsEmpty())
        continue;
      if (war->IsAttacker(p) || war->IsDefender(p)) continue;
      if (puppet->AmIAtWarWith(&war->m_pAttackers->Participants()) ||
          puppet->AmIAtWarWith(&war->m_pDefenders->Participants()))
        continue;
      const bool attacking = war->IsAttacker(self);
      if (!attacking && !war->IsDefender(self)) continue;
      CVXAlliance* side = attacking ? war->m_pAttackers : war->m_pDefenders;
      CVXAlliance* enemies = attacking ? war->m_pDefenders : war->m_pAttackers;
      auto* join = new CVXWarEvent(_CVXEVT_JOIN_WAR_, CVXID(ID_COUNTRY, static_cast<uint32_t>(p)));
      join->GetBlock()->war = war->GetID();
      join->GetBlock()->attackers = side->GetID();
      join->GetBlock()->defenders = NOID;
      join->GetBlock()->fromCountry = static_cast<uint32_t>(p);
      join->GetBlock()->toCountry = static_cast<uint32_t>(enemies->GetLeader());
      join->GetBlock()->zero = 0;
      PostLocalEvent(join);
    }
  }
  RecomputeProvinces(Members(*alliance));
  return 3;
}

int CVXCountry::handleLeaveAlliance(CVXAllianceEvent* event) {
  const CVXAllianceEventData* block = event->GetBlock();
  const int self = GetCountryID();
  CVXAlliance* alliance = FindAlliance(block->alliance);
  std::vector<int> touched{self};
  bool localWasIn = false;
  int leader = 0;
  if (alliance != nullptr) {
    localWasIn = alliance->Participants().Contains(LocalCountry());
    const bool led = alliance->GetLeader() == self;
    alliance->Participants().Remove(self);
    if (m_pAlliance == alliance) m_pAlliance = nullptr;
    for (bool& controlled : m_MilitaryControl) controlled = false;
    for (int p = 0; p < COUNTRY_COUNT; ++p) {
      CVXCountry* puppet = Get(p);
      if (puppet && puppet != this && puppet->m_pDiplomacy &&
          puppet->m_pDiplomacy->m_Master == self && puppet->m_pAlliance == alliance)
        ProcessLocalEvent(AllianceEvent(_CVXEVT_EXEC_LEAVE_ALLIANCE_, p, block->alliance, p));
    }
    if (!alliance->Participants().IsEmpty()) {
      if (led) alliance->CalculateNewLeader();
      leader = alliance->GetLeader();
      InternalModifyRelation(leader, -100.0f);
      const std::string rest = CountryNews::Names(alliance->Participants());
      Show(44, self, Capital(self), {Name(self), Name(self), rest.c_str()});
      PayFor(this, DIPLO_LEAVE_ALLIANCE, self);
    }
    for (int id : Members(*alliance)) touched.push_back(id);
  }
  CVXDipRelation::SetFlags();
  if (alliance != nullptr)
    CAIRouter::Notify(AI_NOTIFY_LEFT_ALLIANCE, &CAISubscriber::NotifyLeftAlliance, *this,
                      *alliance);
  if (AmIAtWar() && block->flag && leader != 0) {
    std::vector<int> enemies;
    for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
      auto* war = dynamic_cast<CVXWar*>(it.Get());
      if (war == nullptr) continue;
      const bool attackers = war->IsAttacker(self) && war->IsAttacker(leader);
      const bool defenders = war->IsDefender(self) && war->IsDefender(leader);
      if (!attackers && !defenders) continue;
      const CVXAlliance* other = attackers ? war->m_pDefenders : war->m_pAttackers;
      const int enemy = other ? other->GetLeader() : 0;
      if (enemy != 0) enemies.push_back(enemy);
    }
    for (int enemy : enemies) {
      auto* peace =
          new CVXPeaceEvent(_CVXEVT_PEACE_, CVXID(ID_COUNTRY, static_cast<uint32_t>(self)));
      peace->GetBlock()->country = static_cast<uint32_t>(enemy);
      peace->GetBlock()->flag = 1;
      ProcessLocalEvent(peace);
    }
  }
  RecomputeProvinces(touched);
  RecolourMap(true);
  if (localWasIn) RefreshLocalFog();
  return 3;
}

int CVXCountry::handleBannedFromAlliance(CVXAllianceEvent* event) {
  const CVXAllianceEventData* block = event->GetBlock();
  const int self = GetCountryID();
  const int k = static_cast<int>(block->country);
  CVXAlliance* alliance = FindAlliance(block->alliance);
  std::vector<int> touched{self};
  // An alliance of two is left as it is: a ban would leave it with a single member.
  if (alliance && alliance->Participants().GetSize() > 2 && IsCountryID(k) && Get(k)) {
    InternalModifyRelation(k, -50.0f);
    const int leader = alliance->GetLeader();
    Show(40, leader, Capital(leader), {Name(leader), Name(k), Name(leader)});
    alliance->Participants().Remove(self);
    // A country belongs to the alliances whose lists hold it, and to no other.
    if (m_pAlliance == alliance) m_pAlliance = nullptr;
    for (int p : Members(*alliance))
      if (p != k) Get(k)->InternalModifyRelation(p, -10.0f);
  }
  if (alliance)
    for (int id : Members(*alliance)) touched.push_back(id);
  CVXDipRelation::SetFlags();
  RecomputeProvinces(touched);
  RecolourMap(true);
  return 3;
}

int CVXCountry::handleDestroyAlliance(CVXAllianceEvent* event) {
  CVXAlliance* alliance = FindAlliance(event->GetBlock()->alliance);
  if (alliance == nullptr) {
    RecolourMap(true);
    return 3;
  }
  for (int id : Members(*alliance))
    if (CVXCountry* member = Get(id); member && member->m_pAlliance == alliance)
      member->m_pAlliance = nullptr;
  const int faction = alliance->IsAxis()        ? 1
                      : alliance->IsAllies()    ? 2
                      : alliance->IsComintern() ? 3
                                                : 0;
  gGlobal.m_Alliances.Delete(alliance);
  // Every machine must know the new faction by one id: the host draws it and tells them all.
  if (faction != kNoFaction && CVXGame::IsHost()) {
    auto* create = new CVXCreateAllianceEvent(
        _CVXEVT_CREATE_ALLIANCE_, CVXID(ID_COUNTRY, static_cast<uint32_t>(GetCountryID())));
    create->GetBlock()->val = faction;
    create->GetBlock()->alliance = CVXDynamicObject::GetUniqueDynamicID();
    create->GetBlock()->founder = 0;
    create->GetBlock()->founded = CVXGame::GetCurrentDate();
    ProcessGlobalEvent(create);
  }
  CVXDipRelation::SetFlags();
  RecolourMap(true);
  return 3;
}
