// The country's handlers of its leaders' loyalty, skill, promotion and death, and the leaders'
// half of a purge.
#include <algorithm>

#include "country/Country.h"
#include "country/CountryLinks.h"
#include "country/LeaderLinks.h"
#include "military/Leader.h"
#include "session/Global.h"

CLeaderLinks gLeaderLinks;

namespace {

// Whether the leaders answer; reported as not built when they do not.
bool LeadersReady() {
  const CLeaderLinks& l = gLeaderLinks;
  if (l.Find && l.AsObject && l.Loyalty && l.SetLoyalty && l.SetSkill && l.Promote && l.Unit &&
      l.SetLastActiveYear && l.ClearCommander && l.DropFromCombats && l.RemoveFromTable &&
      gCountryLinks.AsLeader && gCountryLinks.UnitCommander)
    return true;
  ReportNotBuilt("CVXLeader (the country's leader handlers)");
  return false;
}

// The leader leaves its unit and the unit's battles, the leader table, the country's free
// leaders and the world's leader list, and is deleted.
void Retire(CVXCountry& country, CVXLeader* leader) {
  if (CVXUnit* unit = gLeaderLinks.Unit(leader)) {
    gLeaderLinks.ClearCommander(unit);
    gLeaderLinks.DropFromCombats(unit, leader);
  }
  if (country.m_pLeaderTable) gLeaderLinks.RemoveFromTable(country.m_pLeaderTable, leader);
  country.m_Leaders.Remove(gLeaderLinks.AsObject(leader));
  gGlobal.m_Leaders.Remove(leader);
  delete leader;
}

// The least loyal of the free leaders, then of the commanders of the country's units; the
// earliest of equal loyalty.
CVXLeader* LeastLoyal(CVXCountry& country) {
  CVXLeader* best = nullptr;
  auto consider = [&](CVXLeader* leader) {
    if (leader && (!best || gLeaderLinks.Loyalty(leader) < gLeaderLinks.Loyalty(best)))
      best = leader;
  };
  for (auto it = country.m_Leaders.Head(); !it.IsNone(); it = it.Next())
    consider(gCountryLinks.AsLeader(it.Get()));
  for (auto it = country.m_Units.Head(); !it.IsNone(); it = it.Next())
    consider(gCountryLinks.UnitCommander(it.Get()));
  return best;
}

}  // namespace

int CVXCountry::handleSetLeaderLoyalty(CVXSetLeaderLoyaltyEvent* event) {
  if (!LeadersReady()) return 3;
  if (CVXLeader* leader = gLeaderLinks.Find(event->GetBlock()->leader))
    gLeaderLinks.SetLoyalty(leader,
                            std::max(0, gLeaderLinks.Loyalty(leader) + event->GetBlock()->value));
  return 3;
}

int CVXCountry::handleSetLeaderSkill(CVXSetLeaderSkillEvent* event) {
  if (!LeadersReady()) return 3;
  if (CVXLeader* leader = gLeaderLinks.Find(event->GetBlock()->leader))
    gLeaderLinks.SetSkill(leader, event->GetBlock()->value);
  return 3;
}

int CVXCountry::handlePromoteLeader(CVXPromoteLeaderEvent* event) {
  if (!LeadersReady()) return 3;
  if (CVXLeader* leader = gLeaderLinks.Find(event->GetBlock()->leader))
    gLeaderLinks.Promote(leader, event->GetBlock()->flag != 0);
  return 3;
}

int CVXCountry::handleLeaderKilled(CVXLeaderEvent* event) {
  if (!LeadersReady()) return 0;
  CVXLeader* leader = gLeaderLinks.Find(event->GetBlock()->leader);
  if (leader == nullptr) return 0;
  gLeaderLinks.SetLastActiveYear(leader, 0);
  Retire(*this, leader);
  return 0;
}

void PurgeLeaders(CVXCountry& country, int count) {
  if (count <= 0 || !LeadersReady()) return;
  for (int n = 0; n < count; ++n) {
    CVXLeader* leader = LeastLoyal(country);
    if (leader == nullptr) return;
    Retire(country, leader);
  }
}
