// The country's handlers of its cabinet, its pool of ministers, its domestic policy, its past
// elections and the renaming of provinces and units.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "country/Country.h"
#include "map/Province.h"
#include "military/LeaderServer.h"
#include "military/Unit.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/MinisterReplacement.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

// Number of shadow lists that handleAddShadowMinisterEvent accepts: indexes 0 to 4 of
// m_ShadowMinisters.
constexpr int kShadowLists = 5;
// Highest province number a rename accepts; the lowest is 1.
constexpr int kLastProvince = 2607;

// Null if the id resolves to nothing or to an object of another class, so callers test the result.
CMinister* FindMinister(const CVXID& id) {
  return dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(id));
}

// Compares ids alone, so a minister counts as pooled whatever position the record gives him.
bool InPool(const CList<CMinisterReplacement*>& pool, const CVXID& minister) {
  for (auto it = pool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->minister == minister) return true;
  return false;
}

// Takes every record of the minister out of the pool.
void RemoveFromPool(CList<CMinisterReplacement*>& pool, const CVXID& minister) {
  for (auto it = pool.Head(); !it.IsNone();) {
    // Fetched before the node is removed, since the iterator cannot be advanced afterwards. The
    // pool owns its records, so each is deleted as it leaves.
    auto next = it.Next();
    if (it.Get()->minister == minister) {
      delete it.Get();
      pool.Remove(it);
    }
    it = next;
  }
}

// The minister leaves the world's list and is deleted.
void DeleteMinister(CMinister* minister) {
  // Taken off the list first, so that it never holds a pointer to a deleted minister. Posts and
  // pool records hold ids and must be cleared by the caller.
  gGlobal.m_Ministers.Remove(minister);
  delete minister;
}

// The global request that a minister takes a position, paid in dissent like any change.
void RequestMinisterChange(CVXCountry& country, int position, const CVXID& minister) {
  auto* event = new CVXChangeMinisterEvent(_CVXEVT_CHANGE_MINISTER_, country.GetID());
  event->GetBlock()->position = static_cast<uint32_t>(position);
  event->GetBlock()->minister = minister;
  // A flag other than 0 is what makes handleChangeMinisterEvent charge dissent.
  event->GetBlock()->flag = 1;
  ProcessGlobalEvent(event);
}

// The position is unsigned, so a negative number cast into it becomes very large and fails here
// too.
bool ValidPosition(uint32_t position) { return position < GOVERNMENT_POSITION_COUNT; }

}  // namespace

// The leaders' half of a purge (CountryLeaders.cpp): leaders go first.
void PurgeLeaders(CVXCountry& country, int count);

int CVXCountry::handleChangeMinisterEvent(CVXChangeMinisterEvent* event) {
  const auto* block = event->GetBlock();
  if (!ValidPosition(block->position)) return 3;
  const int position = static_cast<int>(block->position);
  const DynamicID holder = m_Ministers[position];
  // The outgoing minister returns to the pool under the post he held, unless he has a record
  // already. The newcomer's own record is not taken out, so a minister in office can be in the
  // pool as well.
  if (holder != NOID && !InPool(m_MinisterReplacements, holder))
    m_MinisterReplacements.AddTail(new CMinisterReplacement{holder, position});
  m_Ministers[position] = block->minister;
  // A democracy pays one point of dissent for a flagged change in posts up to
  // MinisterOfIntelligence. The result is held between 0 and 100: 99.5 becomes 100.
  if (IsDemocratic() && block->flag != 0 && position <= MinisterOfIntelligence)
    m_Dissent = std::clamp(m_Dissent + 1.0f, 0.0f, 100.0f);
  return 3;
}

void CVXCountry::InstallMinisters(bool load) {
  const int self = GetCountryID();
  CList<CMinister*> ministers;
  gGlobal.GetMinistersForCountry(self, &ministers);
  // Loading is a fallback: it happens only if the world's list has nobody for this country and the
  // caller allows it. The list is then read again.
  if (ministers.IsEmpty() && load) {
    gGlobal.LoadMinistersFor(self);
    gGlobal.GetMinistersForCountry(self, &ministers);
  }
  for (auto it = ministers.Head(); !it.IsNone(); it = it.Next()) {
    // Sent as an add event, not a change, so handleAddMinisterEvent puts the minister in the pool
    // and no post is filled here.
    auto* event = new CVXChangeMinisterEvent(_CVXEVT_ADD_MINISTER_, GetID());
    event->GetBlock()->position = static_cast<uint32_t>(it.Get()->GetPosition());
    event->GetBlock()->minister = it.Get()->GetID();
    event->GetBlock()->flag = 1;
    ProcessLocalEvent(event);
  }
}

int CVXCountry::handleAddMinisterEvent(CVXChangeMinisterEvent* event) {
  const auto* block = event->GetBlock();
  // Makes the event repeatable: a minister already pooled is not added again, and his old record
  // keeps its position.
  if (!InPool(m_MinisterReplacements, block->minister))
    m_MinisterReplacements.AddTail(
        new CMinisterReplacement{block->minister, static_cast<int32_t>(block->position)});
  return 3;
}

int CVXCountry::handleAddShadowMinisterEvent(CVXShadowMinisterEvent* event) {
  const auto* block = event->GetBlock();
  // The list index comes from outside: one that names no list is dropped.
  if (block->position >= static_cast<uint32_t>(kShadowLists)) return 3;
  // The event's position picks the list, while its value becomes the position stored in the
  // record. Duplicates are not filtered here.
  m_ShadowMinisters[block->position].AddTail(
      new CMinisterReplacement{block->minister, static_cast<int32_t>(block->value)});
  return 3;
}

int CVXCountry::handleInitMinisterEvent(CVXChangeMinisterEvent* event) {
  const auto* block = event->GetBlock();
  if (!ValidPosition(block->position) || m_DormantMinisters.Contains(block->minister)) return 3;
  const CMinister* minister = FindMinister(block->minister);
  // A minister whose start year is still ahead does not take office: 1941 is not due in 1939. An
  // id that resolves to no minister counts as due.
  const bool due =
      minister == nullptr || minister->GetStartYear() <= CVXGame::GetCurrentDate().year;
  // Fills a vacant post only, so the first due minister to arrive keeps it.
  if (due && m_Ministers[block->position] == NOID) m_Ministers[block->position] = block->minister;
  return 3;
}

int CVXCountry::handlePurge(CVXPurgeEvent* event) {
  const auto* block = event->GetBlock();
  // val2 is the number of leaders to purge, val1 the number of ministers.
  PurgeLeaders(*this, block->val2);
  // Each round finds and removes the least loyal minister left, searching the posts and then the
  // pool.
  for (int n = 0; n < block->val1; ++n) {
    CMinister* target = nullptr;
    int targetPosition = -1;
    // Posts before ForeignMinister are not scanned, so nobody is picked through holding one of
    // them.
    for (int p = ForeignMinister; p <= ChiefOfAir; ++p) {
      CMinister* minister = m_Ministers[p] == NOID ? nullptr : FindMinister(m_Ministers[p]);
      if (minister && (target == nullptr || minister->GetLoyalty() < target->GetLoyalty())) {
        target = minister;
        targetPosition = p;
      }
    }
    for (auto it = m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next()) {
      CMinister* minister = FindMinister(it.Get()->minister);
      // The strict comparison leaves a tie with whoever was found first. A minister who has both a
      // post and a pool record is therefore still known by his post.
      if (minister && (target == nullptr || minister->GetLoyalty() < target->GetLoyalty())) {
        target = minister;
        targetPosition = -1;
      }
    }
    // Fewer ministers than asked for: the purge ends early.
    if (target == nullptr) break;
    // Copied now because the pool is cleaned by id.
    const DynamicID id = target->GetID();
    if (targetPosition >= 0) {
      if (m_MinisterReplacements.IsEmpty()) {
        // No one to name: the post stays vacant rather than naming nobody.
        m_Ministers[targetPosition] = NOID;
      } else {
        RequestMinisterChange(*this, targetPosition, m_MinisterReplacements.Head().Get()->minister);
        // Cleared only if the post still names the purged minister, so a successor already
        // installed by the request is not wiped out.
        if (m_Ministers[targetPosition] == id) m_Ministers[targetPosition] = NOID;
      }
    }
    // Records go before the minister does, so none is left naming a deleted object.
    RemoveFromPool(m_MinisterReplacements, id);
    DeleteMinister(target);
  }
  return 3;
}

int CVXCountry::handleKillMinister(CVXDynamicIDEvent* event) {
  CMinister* dead = FindMinister(event->GetBlock()->object);
  if (dead == nullptr) return 3;
  // The same person can exist as several minister objects, one per post he could hold, so the rest
  // of the handler matches by name, ignoring case. The copy does not depend on any of those
  // objects staying alive.
  const std::string name = dead->GetName();
  // Everyone to be deleted is gathered here and freed at the end, since names and ids are still
  // read meanwhile. The Contains tests put each object in once, so none is deleted twice.
  CList<CMinister*> kill;
  kill.AddTail(dead);
  gGlobal.m_Ministers.Remove(dead);
  for (auto it = m_MinisterReplacements.Head(); !it.IsNone();) {
    auto next = it.Next();
    CMinister* minister = FindMinister(it.Get()->minister);
    if (minister && strcasecmp(minister->GetName(), name.c_str()) == 0) {
      if (!kill.Contains(minister)) kill.AddTail(minister);
      gGlobal.m_Ministers.Remove(minister);
      delete it.Get();
      m_MinisterReplacements.Remove(it);
    }
    it = next;
  }
  for (int p = HeadOfState; p <= ChiefOfAir; ++p) {
    CMinister* holder = m_Ministers[p] == NOID ? nullptr : FindMinister(m_Ministers[p]);
    if (holder == nullptr || strcasecmp(holder->GetName(), name.c_str()) != 0) continue;
    DynamicID successor = NOID;
    // Takes the first pool record made for this post. Records of the dead minister were removed
    // above, so he cannot succeed himself.
    for (auto it = m_MinisterReplacements.Head(); successor == NOID && !it.IsNone(); it = it.Next())
      if (it.Get()->position == p) successor = it.Get()->minister;
    if (successor == NOID) {
      // Nobody in the pool fits the post, so a new minister is created with a random name, the
      // current government type and fixed values for the rest.
      auto* stand = new CMinister;
      DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
      stand->CVXDynamicObject::Create(id);
      stand->SetCountry(GetCountryID());
      stand->SetName(
          CVXLeaderServer::GetRandomLeaderName(GetCountryID(), static_cast<int>(id.number)));
      stand->SetPosition(p);
      stand->SetLoyalty(3);
      stand->SetPersonality(53);
      stand->AddAcceptedCategory(0);
      stand->SetStartYear(1900);
      stand->AddCabinet(CABINET_RULING);
      stand->SetCategory(GetGovernmentType());
      stand->SetPicName("unknown");
      // He is entered in the pool and in the world's list, like any other minister, before the
      // request names him.
      m_MinisterReplacements.AddTail(new CMinisterReplacement{id, p});
      gGlobal.m_Ministers.AddTail(stand);
      successor = id;
    }
    RequestMinisterChange(*this, p, successor);
    // Every machine runs this handler: the post is handed over here as well, so that no post
    // keeps naming a deleted minister while the request travels.
    m_Ministers[p] = successor;
    gGlobal.m_Ministers.Remove(holder);
    if (!kill.Contains(holder)) kill.AddTail(holder);
  }
  // Runs after all posts have been handed over. Remaining pool records are cleared by id before
  // each object is deleted.
  for (auto it = kill.Head(); !it.IsNone(); it = it.Next()) {
    RemoveFromPool(m_MinisterReplacements, it.Get()->GetID());
    delete it.Get();
  }
  return 3;
}

int CVXCountry::handleSetMinisterSkill(CVXSetMinisterSkillEvent* event) {
  FindMinister(event->GetBlock()->minister);
  return 3;
}

int CVXCountry::handleSetMinisterLoyalty(CVXSetMinisterLoyaltyEvent* event) {
  if (CMinister* minister = FindMinister(event->GetBlock()->minister))
    minister->SetLoyalty(std::max(0, minister->GetLoyalty() + event->GetBlock()->value));
  return 3;
}

int CVXCountry::handleRegimeFalls(CVXRegimeFallsEvent*) {
  UpdateGovernment(0.0f);
  return 3;
}

int CVXCountry::handleChangePolicy(CVXPolicyEvent* event) {
  const auto* block = event->GetBlock();
  // Both the policy object and the slider index are checked before anything is set.
  if (m_pDomesticPolicy == nullptr || block->slider >= static_cast<uint32_t>(POLICY_SLIDER_COUNT))
    return 3;
  m_pDomesticPolicy->SetSlider(static_cast<int>(block->slider), block->position);
  // A move made by an event does not mark the policy as boosted; any other move does.
  if (block->byEvent == 0) m_pDomesticPolicy->SetBoostedNow();
  // These two sliders are the ones that have the government worked out again after a move.
  if (block->slider == POLICY_DEMOCRATIC || block->slider == POLICY_POLITICAL_LEFT)
    UpdateGovernment(2.0f);
  return 3;
}

int CVXCountry::handlePastElection(CVXIntEvent* event) {
  // Each past election is recorded once, so a repeated event has no effect.
  if (!m_PastElections.Contains(event->GetBlock()->value))
    m_PastElections.AddTail(event->GetBlock()->value);
  return 3;
}

int CVXCountry::handleRenameObject(CVXRenameObjectEvent* event) {
  const auto* block = event->GetBlock();
  // The name travels in a fixed field: it is taken up to its end, terminated or not.
  const std::string name(block->name, strnlen(block->name, sizeof block->name));
  if (block->object.type == ID_PROVINCE) {
    // The number is checked against its range before the lookup.
    if (block->object.number < 1 || block->object.number > kLastProvince) return 3;
    if (CProvince* province = CProvince::GetProvince(block->object.number))
      province->SetName(name.c_str());
    return 3;
  }
  // Any other id is looked up as one of this country's units, and ignored if GetUnit finds none.
  if (CVXUnit* unit = GetUnit(block->object)) unit->SetName(name.c_str());
  return 3;
}

// These four events are answered with the usual 3 and change nothing.
int CVXCountry::handleCreateLeader(CVXCreateLeaderEvent*) { return 3; }
int CVXCountry::handleRevealLeaderLoyalty(CVXRevealLeaderLoyaltyEvent*) { return 3; }
int CVXCountry::handleRevealMinisterLoyalty(CVXRevealMinisterLoyaltyEvent*) { return 3; }
int CVXCountry::handleElection(CVXGenericEvent*) { return 3; }
