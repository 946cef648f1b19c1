// The researcher: the end-goal path, the candidates weighed by group, blueprint, year and the
// preference lists, and the teams put into the free slots.
#include "ai/Researcher.h"

#include <algorithm>
#include <typeinfo>

#include "ai/AI.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/Game.h"
#include "session/Rules.h"
#include "session/event.h"

namespace {

bool IsBusy(const CTechnologyTeam& team) { return team.m_pProject != nullptr; }

CTechnologyTeam* TeamIn(const CVXCountry& country, int slot) {
  // No class derives from the team: its exact type says what dynamic_cast would, without the
  // walk over its bases.
  CVXDynamicObject* object = CVXDynamicObject::GetObjectFromID(country.GetTechSlot(slot));
  return object != nullptr && typeid(*object) == typeid(CTechnologyTeam)
             ? static_cast<CTechnologyTeam*>(object)
             : nullptr;
}

}  // namespace

void CAIResearcher::SNoCandidates::SKeptIds::Clear() {
  narrow = true;
  type = 0;
  numbers.clear();
  ids.clear();
}

void CAIResearcher::SNoCandidates::SKeptIds::Take(const CList<CVXID>& list) {
  Clear();
  if (!list.IsEmpty()) type = list.Head().Get().type;
  for (auto it = list.Head(); !it.IsNone() && narrow; it = it.Next())
    narrow = it.Get().type == type && it.Get().number <= UINT16_MAX;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (narrow)
      numbers.push_back(static_cast<uint16_t>(it.Get().number));
    else
      ids.push_back(it.Get());
}

bool CAIResearcher::SNoCandidates::SKeptIds::Same(const CList<CVXID>& list) const {
  if (list.GetSize() != static_cast<int>(narrow ? numbers.size() : ids.size())) return false;
  if (!narrow) {
    auto kept = ids.begin();
    for (auto it = list.Head(); !it.IsNone(); it = it.Next(), ++kept)
      if (!(it.Get() == *kept)) return false;
    return true;
  }
  auto kept = numbers.begin();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next(), ++kept)
    if (it.Get().type != type || it.Get().number != *kept) return false;
  return true;
}

void CAIResearcher::SNoCandidates::Take(const CVXCountry& country) {
  known.Take(country.m_KnownTechs);
  deactivated.Take(country.m_DeactivatedTechs);
  preferences = country.m_pPreferences;
  if (preferences != nullptr)
    ignored.Take(preferences->m_Ignored);
  else
    ignored.Clear();
  projects.clear();
  for (auto it = country.m_Projects.Head(); !it.IsNone(); it = it.Next())
    projects.push_back(it.Get() != nullptr ? it.Get()->GetTechnology() : nullptr);
  technologyChanges = CTechnology::GetChanges();
  groups.clear();
  sizes.clear();
  for (int g = 0; g < TECH_GROUP_COUNT; ++g) {
    const CTechnology* group = CTechnology::GetGroup(g);
    groups.push_back(group);
    sizes.push_back(group != nullptr ? group->m_Technologies.GetSize() : 0);
  }
  valid = true;
}

bool CAIResearcher::SNoCandidates::Holds(const CVXCountry& country) const {
  if (!valid || preferences != country.m_pPreferences ||
      technologyChanges != CTechnology::GetChanges() ||
      country.m_Projects.GetSize() != static_cast<int>(projects.size()))
    return false;
  for (int g = 0; g < TECH_GROUP_COUNT; ++g) {
    const CTechnology* group = CTechnology::GetGroup(g);
    if (group != groups[g] || (group != nullptr ? group->m_Technologies.GetSize() : 0) != sizes[g])
      return false;
  }
  auto project = projects.begin();
  for (auto it = country.m_Projects.Head(); !it.IsNone(); it = it.Next(), ++project)
    if ((it.Get() != nullptr ? it.Get()->GetTechnology() : nullptr) != *project) return false;
  if (preferences != nullptr && !ignored.Same(preferences->m_Ignored)) return false;
  return deactivated.Same(country.m_DeactivatedTechs) && known.Same(country.m_KnownTechs);
}

void CAIResearcher::Start() {
  CAIAgent::Start();
  MaintainProjects();
  Tick(1, 0);
}

void CAIResearcher::NotifyTick(int) {
  if (isSuperDebug) superdebug(" tick for 'researcher' in %s.\n", m_Country.GetName());
  if (!CVXRules::_TechnologyOn) return;
  MaintainProjects();
  Tick(1, 0);
}

void CAIResearcher::CalculateEndGoalPaths() {
  m_EndGoalPath.RemoveAll();
  if (m_Country.m_pPreferences == nullptr) return;
  for (auto it = m_Country.m_pPreferences->m_EndGoals.Head(); !it.IsNone(); it = it.Next())
    CalculateEndGoalPath(it.Get());
}

void CAIResearcher::CalculateEndGoalPath(const CVXID& id) {
  CTechnologyApp* technology = CTechnology::FindApp(id);
  // A technology that does not exist ends its branch.
  if (technology == nullptr) return;
  const int status = technology->GetStatus(m_Country);
  if (status == TECHSTATUS_RESEARCHED || status == TECHSTATUS_DEACTIVATED) return;
  if (m_EndGoalPath.Contains(technology->GetID())) return;
  m_EndGoalPath.AddTail(technology->GetID());
  for (auto it = technology->m_Required.Head(); !it.IsNone(); it = it.Next())
    CalculateEndGoalPath(it.Get());
  for (auto it = technology->m_Alternatives.Head(); !it.IsNone(); it = it.Next())
    CalculateEndGoalPath(it.Get());
}

float CAIResearcher::Score(CTechnologyApp& technology, const int* done, const int* total) const {
  const int g = technology.m_Group;
  const CVXPreferences* prefs = m_Country.m_pPreferences;
  float w =
      prefs != nullptr && g >= 0 && g < CVXPreferences::AREA_COUNT ? prefs->m_AreaWeights[g] : 0.0f;
  // A group with nothing done divides by zero: unbounded for a positive weight, not a number for
  // a weight of 0, as the division gives.
  if (g >= 0 && g < TECH_GROUP_COUNT && total[g] > 0)
    w = w / (static_cast<float>(done[g]) / static_cast<float>(total[g]));
  if (m_Country.m_Blueprints.Contains(technology.GetID())) w *= 5.0f;
  const int y = technology.m_Year - CVXGame::GetCurrentDate().year;
  if (y > 2)
    w /= static_cast<float>(30 * y + 5);
  else if (y > 0)
    w /= static_cast<float>(10 * y + 2);
  if (prefs != nullptr && prefs->m_Preferred.Contains(technology.GetID())) w *= 2.0f;
  if (m_EndGoalPath.Contains(technology.GetID())) w *= 2.0f;
  return w;
}

CTechnologyTeam* CAIResearcher::ChooseTeam(CTechnologyApp& technology,
                                           const CList<CTechnologyTeam*>& used) const {
  CTechnologyTeam* best = nullptr;
  float bestScore = 0.0f;
  for (auto it = m_Country.m_Teams.Head(); !it.IsNone(); it = it.Next()) {
    CTechnologyTeam* team = it.Get();
    if (team == nullptr || IsBusy(*team) || !team->IsAvailable() || used.Contains(team)) continue;
    float score = team->GetSkill();
    for (int c = 0; c < technology.GetComponentCount(); ++c)
      if (const CTechnologyComponent* component = technology.GetComponent(c))
        if (team->HasSpeciality(component->m_ResearchType)) score += 10.0f;
    if (best == nullptr || score > bestScore) {
      best = team;
      bestScore = score;
    }
  }
  return best;
}

void CAIResearcher::MaintainProjects() {
  // A round on what the last one found without candidates ends as that one did, whatever the
  // slots and teams: it is told before their records are read. The end-goal path weighs
  // candidates only: a round that has none to weigh leaves it as it was.
  if (m_NoCandidates.Holds(m_Country)) return;
  // 1. The free slots, and a team to put into them. The slots are taken from the first; at
  // most five, they are kept without a list's nodes.
  constexpr int kSlotLimit = 5;
  const int slots = std::min(m_Country.GetMaxTechSlots(), kSlotLimit);
  int free[kSlotLimit] = {};
  int freeCount = 0;
  for (int s = 0; s < slots; ++s) {
    const CTechnologyTeam* team = TeamIn(m_Country, s);
    if (team == nullptr || !IsBusy(*team)) free[freeCount++] = s;
  }
  int nextFree = 0;
  bool anyTeam = false;
  for (auto it = m_Country.m_Teams.Head(); !it.IsNone() && !anyTeam; it = it.Next())
    anyTeam = it.Get() != nullptr && !IsBusy(*it.Get()) && it.Get()->IsAvailable();
  if (freeCount == 0 || !anyTeam) return;

  // 2.-4. The end goals, the candidates group after group, and what each group has done.
  CalculateEndGoalPaths();
  int total[TECH_GROUP_COUNT] = {};
  int done[TECH_GROUP_COUNT] = {};
  CList<CTechnologyApp*> candidates;
  const CVXPreferences* prefs = m_Country.m_pPreferences;
  // Starting a project can switch technologies off: the index is made again after each start.
  CTechStatusIndex index(m_Country);
  for (int g = 0; g < TECH_GROUP_COUNT; ++g) {
    CTechnology* group = CTechnology::GetGroup(g);
    if (group == nullptr) continue;
    total[g] = group->m_Technologies.GetSize() + 1;
    CList<CTechnologyApp*>* available = group->GetAvailableApps(m_Country, index);
    for (auto it = available->Head(); !it.IsNone(); it = it.Next())
      if (prefs == nullptr || !prefs->m_Ignored.Contains(it.Get()->GetID()))
        candidates.AddTail(it.Get());
    delete available;
  }
  if (candidates.IsEmpty())
    m_NoCandidates.Take(m_Country);
  else
    m_NoCandidates.valid = false;
  // What each group has done weighs the candidates only: without one it is not counted.
  if (!candidates.IsEmpty())
    for (auto it = m_Country.m_KnownTechs.Head(); !it.IsNone(); it = it.Next())
      if (const CTechnologyApp* known = CTechnology::FindApp(it.Get()))
        if (known->m_Group >= 0 && known->m_Group < TECH_GROUP_COUNT) ++done[known->m_Group];
  LogAI("%s have %d potential projects to research.", m_Country.GetName(), candidates.GetSize());

  // 6. One project per free slot while candidates and teams last.
  CList<CTechnologyTeam*> used;
  while (!candidates.IsEmpty() && nextFree < freeCount) {
    CTechnologyApp* choice = nullptr;
    float best = 0.0f;
    for (auto it = candidates.Head(); !it.IsNone();) {
      auto next = it.Next();
      CTechnologyApp* candidate = it.Get();
      if (candidate->GetStatus(m_Country, index) != TECHSTATUS_AVAILABLE) {
        candidates.Remove(it);
      } else {
        const float w = Score(*candidate, done, total);
        if (w > best) {
          best = w;
          choice = candidate;
        }
      }
      it = next;
    }
    if (choice == nullptr) return;
    CTechnologyTeam* team = ChooseTeam(*choice, used);
    if (team == nullptr) return;
    used.AddTail(team);
    const int slot = free[nextFree++];
    m_Country.ReplaceTeam(team->GetID(), slot);
    m_Country.StartProject(choice->GetID(), team->GetID());
    index = CTechStatusIndex(m_Country);
    LogAI(">>>> starts researching %s with team %s.", choice->GetName(), team->GetName());
    candidates.Remove(choice);
    if (choice->m_Group >= 0 && choice->m_Group < TECH_GROUP_COUNT) done[choice->m_Group] *= 2;
  }
}
