// The country's handlers of its leaders' loyalty, skill, promotion and death, and the leaders'
// half of a purge.
#include <algorithm>

#include "combat/Combat.h"
#include "country/Country.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "session/Global.h"

namespace {

// The leader leaves its unit and the unit's battles, the leader table, the country's free
// leaders and the world's leader list, and is deleted.
void Retire(CVXCountry& country, CVXLeader* leader) {
  if (CVXUnit* unit = leader->GetUnit()) {
    if (CVXLeader* commander = unit->GetOwnCommander()) commander->SetUnit(nullptr);
    unit->SetCommander(nullptr);
    for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next())
      it.Get()->RemoveOldLeader(leader);
  }
  if (country.m_pLeaderTable) country.m_pLeaderTable->Remove(leader);
  country.m_Leaders.Remove(leader);
  gGlobal.m_Leaders.Remove(leader);
  delete leader;
}

// The least loyal of the free leaders, then of the commanders of the country's units; the
// earliest of equal loyalty.
CVXLeader* LeastLoyal(CVXCountry& country) {
  CVXLeader* best = nullptr;
  auto consider = [&](CVXLeader* leader) {
    if (leader && (!best || leader->loyalty < best->loyalty)) best = leader;
  };
  for (auto it = country.m_Leaders.Head(); !it.IsNone(); it = it.Next())
    consider(dynamic_cast<CVXLeader*>(it.Get()));
  for (auto it = country.m_Units.Head(); !it.IsNone(); it = it.Next())
    consider(it.Get()->GetOwnCommander());
  return best;
}

}  // namespace

int CVXCountry::handleSetLeaderLoyalty(CVXSetLeaderLoyaltyEvent* event) {
  if (CVXLeader* leader = CVXLeader::GetLeader(event->GetBlock()->leader))
    leader->loyalty = std::max(0, static_cast<int>(leader->loyalty) + event->GetBlock()->value);
  return 3;
}

int CVXCountry::handleSetLeaderSkill(CVXSetLeaderSkillEvent* event) {
  if (CVXLeader* leader = CVXLeader::GetLeader(event->GetBlock()->leader))
    leader->SetSkill(event->GetBlock()->value);
  return 3;
}

int CVXCountry::handlePromoteLeader(CVXPromoteLeaderEvent* event) {
  if (CVXLeader* leader = CVXLeader::GetLeader(event->GetBlock()->leader))
    leader->Promote(event->GetBlock()->flag != 0);
  return 3;
}

int CVXCountry::handleLeaderKilled(CVXLeaderEvent* event) {
  CVXLeader* leader = CVXLeader::GetLeader(event->GetBlock()->leader);
  if (leader == nullptr) return 0;
  leader->endyear = 0;
  Retire(*this, leader);
  return 0;
}

void PurgeLeaders(CVXCountry& country, int count) {
  if (count <= 0) return;
  for (int n = 0; n < count; ++n) {
    CVXLeader* leader = LeastLoyal(country);
    if (leader == nullptr) return;
    Retire(country, leader);
  }
}
