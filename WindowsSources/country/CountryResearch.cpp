// The country's research as every machine applies it: projects started, moved, cancelled and
// advanced a day; teams placed, put to sleep and woken; technologies gained, traded, stolen,
// switched off and on; models and unit types made available; buildings grown and shrunk.
#include <algorithm>

#include "ai/Ministers.h"
#include "ai/Researcher.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/Country.h"
#include "history/Command.h"
#include "map/Province.h"
#include "military/Division.h"
#include "politics/Building.h"
#include "politics/Diplomacy.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/WorldLinks.h"

namespace {

// The bound is shared by the code that starts a project and the code that cancels one, so both
// work from the same targets; deactivate commands past the 32nd are ignored.
constexpr int kMaxTargets = 32;
constexpr int kTechnologyWindow = 15;

// Gives null both for an id that finds nothing and for an object of another class, so one null
// test covers a stale id and a wrong one.
template <class Object>
Object* Find(const CVXID& id) {
  return dynamic_cast<Object*>(CVXDynamicObject::GetObjectFromID(id));
}

// The technologies a technology's deactivate commands name.
int DeactivateTargets(const CTechnologyApp& technology, int (&out)[kMaxTargets]) {
  if (technology.m_pEffects == nullptr) return 0;
  int count = 0;
  for (auto it = technology.m_pEffects->Head(); !it.IsNone() && count < kMaxTargets; it = it.Next())
    if (it.Get()->type == CMD_DEACTIVATE) out[count++] = it.Get()->which;
  return count;
}

// The salary is summed afresh from the list instead of being adjusted, so call it after the
// projects and their teams have been changed. A project without a team adds nothing.
void RecomputeSalary(CVXCountry& c) {
  float salary = 0.0f;
  for (auto it = c.m_Projects.Head(); !it.IsNone(); it = it.Next())
    if (const CTechnologyTeam* team = it.Get()->GetTeam()) salary += team->GetSalary();
  c.m_ResearchSalary = salary;
}

void TechnologyWindow(CVXCountry& c, bool rebuild) {
  if (gWorldLinks.RefreshTechnologyWindow == nullptr)
    ReportNotBuilt("the player's technology window");
  else
    gWorldLinks.RefreshTechnologyWindow(&c, rebuild);
}

// The project leaves the research list and goes; its team is free again.
void DropProject(CVXCountry& c, CTechnologyProject* project) {
  project->SetTeam(nullptr);
  // Out of the list before the delete, so that the list is not left holding a pointer to a dead
  // project.
  c.m_Projects.Remove(project);
  delete project;
}

// Every project on the technology is dropped.
void DropProjectsOn(CVXCountry& c, const CVXID& technology) {
  for (auto it = c.m_Projects.Head(); !it.IsNone();) {
    CTechnologyProject* project = it.Get();
    // The iterator moves on before the drop, because DropProject removes and deletes the project
    // it stood on.
    it = it.Next();
    if (project->GetTechnology() != nullptr && project->GetTechnology()->GetID() == technology)
      DropProject(c, project);
  }
}

void Show(int type, int country, const char* b, const char* c) {
  if (gWorldLinks.ShowMapMessage == nullptr) {
    return;
  }
  gWorldLinks.ShowMapMessage(type, country, "", b, c, nullptr, 0);
}

}  // namespace

// The id of the new project comes with the event instead of being drawn here, so the machines that
// apply the event know the project by the same id. A busy team, an unknown technology or an id
// already in use leaves the country unchanged.
int CVXCountry::handleStartProject(CVXStartProjectEvent* event) {
  const CVXStartProjectEventData* block = event->GetBlock();
  auto* team = Find<CTechnologyTeam>(block->team);
  CTechnologyApp* technology = CTechnology::FindApp(block->technology);
  if (team == nullptr || team->m_pProject != nullptr || technology == nullptr) return 3;
  if (CVXDynamicObject::GetObjectFromID(block->project) != nullptr) return 3;
  auto* project = new CTechnologyProject(this);
  project->CVXDynamicObject::Create(block->project);
  project->m_bOngoing = true;
  project->SetTechnology(technology);
  project->SetTeam(team);
  m_Projects.AddTail(project);
  int targets[kMaxTargets];
  const int count = DeactivateTargets(*technology, targets);
  // One event goes out for each technology switched off: effects with deactivate commands for 5
  // and 9 send two, and handleDeactivateTech puts both ids on the list. handleCancelProject takes
  // the same ids off again.
  for (int i = 0; i < count; ++i) {
    auto* off = new CVXDeactivateTechEvent(_CVXEVT_DEACTIVATE_TECH_, GetID());
    off->GetBlock()->technology = static_cast<uint32_t>(targets[i]);
    ProcessLocalEvent(off);
  }
  RecomputeSalary(*this);
  return 3;
}

// The result of Remove doubles as the membership test, so a project that is not on this country's
// list is not added to it. With A, B, C in the list, choosing C gives C, A, B. The order matters
// beyond display: handleTickProgress derives each project's seed from its place.
int CVXCountry::handlePrioProject(CVXProjectEvent* event) {
  auto* project = Find<CTechnologyProject>(event->GetBlock()->project);
  if (project == nullptr || !m_Projects.Remove(project)) return 3;
  m_Projects.AddHead(project);
  if (IsLocal()) TechnologyWindow(*this, false);
  return 3;
}

int CVXCountry::handleCancelProject(CVXIdentityEvent* event) {
  auto* project = Find<CTechnologyProject>(event->GetBlock()->object);
  if (project == nullptr || !m_Projects.Contains(project)) return 3;
  // The targets have to be read while the project still exists, since the technology is reached
  // through it and DropProject deletes it.
  if (const CTechnologyApp* technology = project->GetTechnology()) {
    int targets[kMaxTargets];
    const int count = DeactivateTargets(*technology, targets);
    for (int i = 0; i < count; ++i)
      m_DeactivatedTechs.Remove(CVXID(17, static_cast<uint32_t>(targets[i])));
  }
  DropProject(*this, project);
  return 3;
}

int CVXCountry::handleReplaceTeam(CVXIdentityEvent* event) {
  const CVXIdentityEventData* block = event->GetBlock();
  const int slot = static_cast<int32_t>(block->value);
  if (slot < 0 || slot >= TECH_SLOT_COUNT) return 0;
  // The old team is found through the slot, so its project must be dealt with before the slot is
  // overwritten. Going through the cancel event also lifts the deactivations that the project
  // brought with it.
  if (auto* old = Find<CTechnologyTeam>(m_TechSlots[slot]); old && old->m_pProject) {
    auto* cancel = new CVXIdentityEvent(_CVXEVT_CANCEL_PROJECT_, GetID());
    cancel->GetBlock()->object = old->m_pProject->GetID();
    ProcessLocalEvent(cancel);
  }
  m_TechSlots[slot] = DynamicID(block->object);
  RecomputeSalary(*this);
  return 0;
}

int CVXCountry::handleSleepTeam(CVXDynamicIDEvent* event) {
  if (auto* team = Find<CTechnologyTeam>(event->GetBlock()->object)) {
    // Sleep is kept in the team's years alone, with no separate flag; the years it had before are
    // overwritten.
    team->m_StartYear = 2001;
    team->m_EndYear = 2002;
  }
  return 0;
}

int CVXCountry::handleWakeTeam(CVXDynamicIDEvent* event) {
  if (auto* team = Find<CTechnologyTeam>(event->GetBlock()->object)) {
    // Starting a year back puts the current year inside the span: woken in 1940, the team runs
    // from 1939 to 2002.
    team->m_StartYear = CVXGame::GetCurrentDate().year - 1;
    team->m_EndYear = 2002;
  }
  return 0;
}

// The day's seed arrives in the event, and each project ticks with that seed plus its place in the
// list as the walk began: seed 100 gives three projects 100, 101 and 102. The count goes on past a
// finished project, so the third still gets 102 when the second is removed. The list must
// therefore stand in the same order on the machines for their results to agree.
int CVXCountry::handleTickProgress(CVXIntEvent* event) {
  const int seed = event->GetBlock()->value;
  const bool host = CVXGame::IsHost();
  bool finished = false;
  int k = 0;
  for (auto it = m_Projects.Head(); !it.IsNone(); ++k) {
    CTechnologyProject* project = it.Get();
    it = it.Next();
    project->m_bOngoing = true;
    project->TickProgress(seed + k);
    if (!project->IsFinished()) continue;
    finished = true;
    CTechnologyApp* technology = project->GetTechnology();
    CompleteTechnology(*this, *technology, host);
    // The researcher is asked on the host alone, and for a country the computer plays. The
    // finished project is still in the list with its team at this point.
    if (host && gCountryControl[GetCountryID()] == CONTROL_COMPUTER) {
      if (CAIResearcher* researcher = AIMinisters::Researcher(*this))
        researcher->MaintainProjects();
    }
    // Taken before the project lets go of the team, as the message and the slot test below still
    // need it.
    CTechnologyTeam* team = project->GetTeam();
    if (IsLocal() && team != nullptr) {
      if (gWorldLinks.PlaySound != nullptr) gWorldLinks.PlaySound(32);
      Show(8, GetCountryID(), team->GetName(), technology->GetName());
    }
    project->SetTeam(nullptr);
    // A team that is no longer available gives up its slot once its project is done; one still
    // available keeps its slot for the next project.
    if (team != nullptr && !team->IsAvailable())
      for (DynamicID& slot : m_TechSlots)
        if (slot == team->GetID()) slot = NOID;
    m_Projects.Remove(project);
    delete project;
  }
  // Rebuilt once after the walk, however many projects finished that day.
  if (finished && IsLocal()) TechnologyWindow(*this, true);
  return 0;
}

int CVXCountry::handleGetTech(CVXGetTechEvent* event) {
  const CVXGetTechEventData* block = event->GetBlock();
  CTechnologyApp* technology = CTechnology::FindApp(block->technology);
  CVXCountry* giver = Get(static_cast<int32_t>(block->otherCountry));
  if (technology == nullptr || giver == nullptr) return 0;
  if (giver->m_pDiplomacy != nullptr)
    giver->AddMoney(-static_cast<float>(giver->m_pDiplomacy->GetCost(
        static_cast<VLTDiplomacyAction>(17), static_cast<VLTDiplomacyType>(0), GetCountryID())));
  const CVXID id = technology->GetID();
  // A technology that is switched off is refused like one already known, so the trade does not
  // bring it back.
  if (m_KnownTechs.Contains(id) || m_DeactivatedTechs.Contains(id)) return 0;
  m_KnownTechs.AddTail(id);
  // The list of known technologies changes wherever the event is applied, but the effects are run
  // by the host alone.
  if (CVXGame::IsHost()) technology->ExecuteEffects(*this);
  if (IsLocal()) Show(9, giver->GetCountryID(), giver->GetName(), technology->GetName());
  // Research on a technology now in hand has no purpose, so its projects go and their teams are
  // freed.
  DropProjectsOn(*this, id);
  return 0;
}

int CVXCountry::handleStealTech(CVXIntEvent* event) {
  CTechnologyApp* technology =
      CTechnology::FindApp(static_cast<uint32_t>(event->GetBlock()->value));
  // Only a known technology is refused here; unlike in handleGetTech, one that is switched off can
  // still be taken.
  if (technology == nullptr || m_KnownTechs.Contains(technology->GetID())) return 3;
  if (CVXGame::IsHost()) technology->ExecuteEffects(*this);
  m_KnownTechs.AddTail(technology->GetID());
  DropProjectsOn(*this, technology->GetID());
  return 3;
}

int CVXCountry::handleGainTech(CVXIntEvent* event) {
  CTechnologyApp* technology =
      CTechnology::FindApp(static_cast<uint32_t>(event->GetBlock()->value));
  if (technology == nullptr) return 3;
  const CVXID id = technology->GetID();
  // The country gains a blueprint, not the technology itself: m_KnownTechs stays as it is and no
  // effects run.
  if (!m_DeactivatedTechs.Contains(id) && !m_Blueprints.Contains(id)) m_Blueprints.AddTail(id);
  return 3;
}

int CVXCountry::handleDeactivateTech(CVXDeactivateTechEvent* event) {
  const CVXID id(17, event->GetBlock()->technology);
  // The list holds an id once at most through this path, so a single Remove in handleActivateTech
  // or handleCancelProject is enough to switch it on again.
  if (!m_DeactivatedTechs.Contains(id)) m_DeactivatedTechs.AddTail(id);
  return 3;
}

int CVXCountry::handleActivateTech(CVXIntEvent* event) {
  m_DeactivatedTechs.Remove(CVXID(17, static_cast<uint32_t>(event->GetBlock()->value)));
  return 3;
}

int CVXCountry::handleSabotageResearch(CVXSabotageResearchEvent*) {
  // Tested before the draw: an empty list would make the remainder a division by zero, and leaving
  // here takes no number from the shared stream.
  if (m_Projects.IsEmpty()) return 0;
  // Drawn from the game's own stream, which every machine holds seeded alike: each picks the
  // same project.
  const int pick = vxrand() % m_Projects.GetSize();
  auto it = m_Projects.Head();
  for (int i = 0; i < pick; ++i) it = it.Next();
  CTechnologyProject* project = it.Get();
  // Every component goes back to zero, while the project keeps its team and its place in the list.
  // A draw of 7 with three projects picks index 1, the second.
  if (const CTechnologyApp* technology = project->GetTechnology())
    for (int n = 0; n < technology->GetComponentCount(); ++n) project->SetProgress(n, 0.0f);
  return 3;
}

int CVXCountry::handleNewModel(CVXNewModelEvent* event) {
  const CVXNewModelData* block = event->GetBlock();
  const int type = static_cast<int32_t>(block->divisionType);
  // The flag chooses which set of models the type indexes. The range test must stand before
  // Contains, since the type comes from the event and is used as an array index; a model already
  // there is not added twice.
  if (block->brigade != 0) {
    if (type >= 0 && type < BRIGADE_TYPE_COUNT && !m_BrigadeModels[type].Contains(block->model))
      AddNewBrigadeModel(type, block->model);
  } else if (type >= 0 && type < DIVISION_TYPE_COUNT &&
             !m_DivisionModels[type].Contains(block->model)) {
    AddNewDivisionModel(type, block->model);
  }
  return 3;
}

int CVXCountry::handleActivateDivisionType(CVXActivateDivisionTypeEvent* event) {
  const CVXActivateDivisionTypeData* block = event->GetBlock();
  const int type = static_cast<int32_t>(block->divisionType);
  // The same event opens and closes a type: a nonzero value allows it, zero forbids it.
  if (block->brigade != 0) {
    if (type >= 0 && type < BRIGADE_TYPE_COUNT) m_AllowedBrigades[type] = block->value != 0;
  } else if (type >= 0 && type < DIVISION_TYPE_COUNT) {
    m_AllowedDivisions[type] = block->value != 0;
  }
  return 3;
}

// A positive amount builds and a negative one tears down, in the same steps. The building is made
// when the first growth needs it and deleted when its size reaches zero.
int CVXCountry::handleAddBuilding(CVXAddBuildingEvent* event) {
  const CVXAddBuildingEvenData* block = event->GetBlock();
  const int kind = static_cast<int32_t>(block->kind);
  CProvince* province = CProvince::GetProvince(block->province);
  if (province == nullptr || kind <= PROJECT_NONE || kind >= PROJECT_COUNT) return 3;
  float amount = block->amount;
  // Infrastructure arrives in hundredths of its size: 20 becomes 0.2.
  if (kind == PROJECT_INFRASTRUCTURE) amount /= 100.0f;
  CBuilding* building = province->GetBuilding(kind);
  // An answer of another kind means that the province has no building of this kind yet.
  if (building->GetKind() != kind) {
    // Nothing stands here to shrink, so no building is made for a zero or negative amount; written
    // this way round, the test turns a NaN away too.
    if (!(amount > 0.0f)) return 3;
    building = CBuilding::Make(kind, province->GetNumber());
    province->SetBuilding(static_cast<VLTProvinceProject>(kind), building);
  }
  const float most = CBuilding::GetMaxSize(static_cast<VLTProvinceProject>(kind));
  // Full and current size take the same amount but are clamped apart, each between zero and the
  // most. Size 3 with current size 1 and an amount of -2 gives 1 and 0.
  building->SetSize(std::max(0.0f, std::min(building->GetSize() + amount, most)));
  building->SetCurrentSize(std::max(0.0f, std::min(building->GetCurrentSize() + amount, most)));
  // Infrastructure stays in place at size zero; other buildings are unhooked from the province
  // first and then deleted, so it keeps no pointer to them.
  if (building->GetSize() <= 0.0f && kind != PROJECT_INFRASTRUCTURE) {
    province->SetBuilding(static_cast<VLTProvinceProject>(kind), nullptr);
    delete building;
  }
  return 3;
}
