// The leader pages of the report: their rows, traits and the double click.
#include "reports/LeaderTables.h"

#include <string>

#include "country/Country.h"
#include "infowindows/LeaderWindow.h"
#include "mapview/Player.h"
#include "military/Unit.h"
#include "reports/Cells.h"
#include "reports/EndOfYearReport.h"
#include "reports/TableEntry.h"

using namespace eyr;

namespace {

// The unit a leader commands among the country's units; null for a free leader.
CVXUnit* CommandedUnit(const CVXCountry* country, const CVXLeader* leader) {
  // With either argument missing there is nothing to search, so callers may pass the report
  // country without testing it first.
  if (country == nullptr || leader == nullptr) return nullptr;
  for (auto it = const_cast<CVXCountry*>(country)->GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (*it != nullptr && (*it)->GetOwnCommander() == leader) return *it;
  return nullptr;
}

}  // namespace

// The order of the titles is the order in which AddLeader adds its cells, so a column added,
// dropped or moved here needs the same change there. A width of 0 fits the column to its title.
CVXEYRLeadersTable::CVXEYRLeadersTable(const char* title, CVXLeaderType type, int page)
    : CVXTable(Text(title), 540), _Type(type) {
  AddTitle("EYRLNAME", false, 120);
  AddTitle("EYRLRANK", false, 120);
  AddTitle("EYRLSKILL", true, 0);
  AddTitle("EYRLEXP", true, 0);
  AddTitle("EYRLCOMMISION", false, 180);
  AddTitle("EYRLTRAITS", false, 300);
  SetPageNumber(page);
}

// The unit may be null, which leaves its cell without a name. Traits are joined in enum order with
// a comma before each one but the first.
void CVXEYRLeadersTable::AddLeader(CVXLeader* leader) {
  const CVXUnit* unit = CommandedUnit(CVXEndOfYearReport::_pCountry, leader);
  std::string traits;
  for (int t = 0; t < TRAIT_COUNT; ++t) {
    if (!leader->HasTrait(static_cast<VLTLeaderTrait>(t))) continue;
    if (!traits.empty()) traits += ", ";
    const char* name = CVXLeader::GetTraitName(static_cast<VLTLeaderTrait>(t));
    traits += name ? name : "";
  }
  // The row carries the leader's ID, from which OnDoubleClick finds him again.
  CVXTableEntry* row = NewRow(leader->GetID());
  row->AddTail(Name(leader->GetName()));
  row->AddTail(Name(leader->GetRankName()));
  row->AddTail(Integer(static_cast<float>(leader->skill)));
  // The progress is scaled by 100 for display: 0.25 goes in as 25.
  row->AddTail(Integer(leader->GetExperienceProgress() * 100.0f));
  row->AddTail(Name(unit ? unit->GetName() : nullptr));
  row->AddTail(Name(traits.c_str()));
  AppendRow(row);
}

// Commanders are reached through their units and listed whether or not they are active; only the
// leaders from the country's own list must pass IsActive. The base Show comes last because it
// sorts the rows added here, and it runs even without a country, on a list that got no rows.
void CVXEYRLeadersTable::Show() {
  CVXCountry* country = CVXEndOfYearReport::_pCountry;
  if (country != nullptr) {
    for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      CVXLeader* commander = *it ? (*it)->GetOwnCommander() : nullptr;
      if (commander != nullptr && commander->GetType() == _Type) AddLeader(commander);
    }
    for (auto it = country->m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
      auto* leader = dynamic_cast<CVXLeader*>(*it);
      if (leader != nullptr && leader->GetType() == _Type && leader->IsActive()) AddLeader(leader);
    }
  }
  CVXTable::Show();
}

void CVXEYRLeadersTable::OnDoubleClick(CVXTableEntry* row) {
  CVXLeader* leader = CVXLeader::GetLeader(row->GetID());
  if (leader == nullptr || gpPlayer == nullptr) return;
  // The command is looked up again at the click, so a leader who has lost his unit since the page
  // was filled counts as free.
  if (CommandedUnit(CVXEndOfYearReport::_pCountry, leader) == nullptr) return;
  // The leader is handed to the window before the switch to its state; if the window is of another
  // class, the state still changes.
  if (auto* window = dynamic_cast<CLeaderWindow*>(gpPlayer->GetWindow(PS_LEADER)))
    window->SetLeader(leader->GetID());
  gpPlayer->SwitchState(PS_LEADER);
}

CVXEYRArmyLeadersTable::CVXEYRArmyLeadersTable()
    : CVXEYRLeadersTable("EYRARMYLEADERS", LEADER_GENERAL, EYR_ARMY_LEADERS) {}

CVXEYRNavyLeadersTable::CVXEYRNavyLeadersTable()
    : CVXEYRLeadersTable("EYRNAVYLEADERS", LEADER_ADMIRAL, EYR_NAVY_LEADERS) {}

CVXEYRAirLeadersTable::CVXEYRAirLeadersTable()
    : CVXEYRLeadersTable("EYRAIRLEADERS", LEADER_AIR, EYR_AIR_LEADERS) {}
