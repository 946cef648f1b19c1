// A research project: daily progress, completion and the project block.
#include "politics/TechnologyProject.h"

#include <algorithm>
#include <cmath>

#include "WindowsCompat/Logging.h"
#include "core/Text.h"
#include "country/Country.h"
#include "politics/DynamicIDs.h"
#include "politics/TechnologyTeam.h"
#include "script/Parser.h"
#include "session/Difficulty.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Moves a research project forward one tick at a time and reads and writes its script block.
// TickProgress charges the country for the team's salary, picks the first component still below
// its target and adds that tick's points to m_Progress; IsFinished and GetProgressPercent read the
// same array. Finishing is a separate step: TickProgress never calls CompleteTechnology, so the
// caller has to test the project and do that. Project and team point at each other, and SetTeam
// keeps both ends in step.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// Keeps a component number inside the array: -1 gives slot 0 and 7 gives slot 4.
int Slot(int n) { return std::clamp(n, 0, TECH_COMPONENT_COUNT - 1); }

// Whole days from now to the start of the year; 0 once it has come.
int EarlyDays(int year) {
  CDate start{};
  start.year = static_cast<int16_t>(year);
  const CDate& now = CVXGame::GetCurrentDate();
  // Returning here keeps the subtraction below from being asked for a negative gap.
  if (start.GetHours() <= now.GetHours()) return 0;
  const CDate gap = start - now;
  // Counts a year as 360 days and a month as 30, so a gap of 1 year, 2 months and 5 days gives 360
  // + 60 + 5 = 425.
  return gap.year * 360 + gap.month * 30 + gap.day;
}

}  // namespace

// Unlinks the team, which would otherwise keep a pointer to a deleted project.
CTechnologyProject::~CTechnologyProject() { SetTeam(nullptr); }

void CTechnologyProject::SetTeam(CTechnologyTeam* team) {
  // The old team may already belong to another project, so its link is cleared only while it still
  // points here.
  if (m_pTeam != nullptr && m_pTeam->m_pProject == this) m_pTeam->m_pProject = nullptr;
  m_pTeam = team;
  if (team != nullptr) team->m_pProject = this;
}

int CTechnologyProject::GetProgress(int n) const {
  // Fractions are dropped, so 99.9 reads as 99 and a component counts as done only at its full
  // target.
  return static_cast<int>(std::trunc(m_Progress[Slot(n)]));
}

float CTechnologyProject::GetRawProgress(int n) const { return m_Progress[Slot(n)]; }

void CTechnologyProject::SetProgress(int n, float value) {
  // Without a technology there is no target to clamp against, so the call changes nothing.
  if (m_pTechnology == nullptr) return;
  const CTechnologyComponent* component = m_pTechnology->GetComponent(n);
  const float target = static_cast<float>(component ? component->GetTarget() : 100);
  m_Progress[Slot(n)] = std::clamp(value, 0.0f, target);
}

bool CTechnologyProject::IsFinished() const {
  if (m_pTechnology == nullptr) return false;
  // A technology without components is finished at once, since the loop finds nothing below
  // target.
  for (int n = 0; n < m_pTechnology->GetComponentCount(); ++n)
    if (GetProgress(n) < m_pTechnology->GetComponent(n)->GetTarget()) return false;
  return true;
}

// The mean of the components' shares, as a fraction rather than out of 100: 100 of 100 and 50 of
// 200 give (1 + 0.25) / 2 = 0.625.
float CTechnologyProject::GetProgressPercent() const {
  if (m_pTechnology == nullptr || m_pTechnology->GetComponentCount() == 0) return 0.0f;
  float sum = 0.0f;
  const int count = m_pTechnology->GetComponentCount();
  for (int n = 0; n < count; ++n)
    sum += static_cast<float>(GetProgress(n)) /
           static_cast<float>(m_pTechnology->GetComponent(n)->GetTarget());
  return sum / static_cast<float>(count);
}

void CTechnologyProject::TickProgress(int number) {
  if (m_pTechnology == nullptr) return;
  const int early = EarlyDays(m_pTechnology->m_Year);
  const bool blueprint =
      m_pCountry != nullptr && m_pCountry->m_Blueprints.Contains(m_pTechnology->GetID());
  float factor = 1.0f;
  if (m_pCountry != nullptr) {
    // Scales the time needed, so a larger modifier means faster work: a difficulty modifier of
    // 0.25 and an m_ResearchMod of 2 give 0.8 * 0.5 = 0.4.
    factor = (1.0f / (1.0f + CDifficulty::GetDiffMod(m_pCountry->GetCountryID(), DIFF_RESEARCH))) *
             (1.0f / m_pCountry->m_ResearchMod);
  }
  // Leaves before any money is touched: a project without a team costs nothing and makes no
  // progress.
  if (m_pTeam == nullptr) return;
  int skill = static_cast<int>(std::round(m_pTeam->GetSkill()));
  const float salary = m_pTeam->GetSalary();
  // A country run by the computer counts as paid without being charged.
  if (m_pCountry != nullptr && gCountryControl[m_pCountry->GetCountryID()] == CONTROL_COMPUTER) {
    m_bPaid = true;
  } else if (m_pCountry != nullptr) {
    // When the money is short nothing is charged, but work goes on as if the skill were 0, at a
    // base speed of 0.6.
    if (salary > m_pCountry->m_Money) {
      m_bPaid = false;
      skill = 0;
    } else {
      m_bPaid = true;
      m_pCountry->m_ResearchCost += salary;
      m_pCountry->AddMoney(-salary);
    }
  }
  // Only the first unfinished component advances in a tick; points beyond its target are not
  // carried to the next one.
  int current = -1;
  for (int n = 0; n < m_pTechnology->GetComponentCount() && current < 0; ++n)
    if (m_Progress[n] < static_cast<float>(m_pTechnology->GetComponent(n)->GetTarget()))
      current = n;
  if (current < 0) return;
  const CTechnologyComponent& component = *m_pTechnology->GetComponent(current);

  // Difficulty 3 with a factor of 1 gives 3 * 0.2 + 0.4 = 1.0. The lower clamp of 0.1 further down
  // also keeps the division by time away from zero.
  float time = static_cast<float>((component.m_Difficulty * 0.2 + 0.4) * factor);
  if (m_pCountry != nullptr)
    time *= m_pCountry->GetMinisterModifier(static_cast<TechnologyGroup>(m_pTechnology->m_Group));
  time = std::clamp(time, 0.1f, 20.0f);

  // Skill 5 gives 1.1, or 2.2 with the matching speciality. The country's capacities are added
  // after the doubling, so they count once.
  float speed = 0.1f * static_cast<float>(skill) + 0.6f;
  if (m_pTeam->HasSpeciality(component.m_ResearchType)) speed *= 2.0f;
  if (m_pCountry != nullptr) {
    if (component.m_ResearchType == 9 || component.m_ResearchType == 10)
      speed += static_cast<float>(m_pCountry->GetNuclearCapacity());
    if (component.m_ResearchType == 6) speed += static_cast<float>(m_pCountry->GetRocketCapacity());
  }
  // The caller's number adds 0 to 0.04 to the speed: 7 % 5 = 2 adds 0.02. With speed 1.1 and time
  // 1.0 the rate is 1.12, and 3.36 after the final tripling.
  float rate = (speed + static_cast<float>(number % 5) * 0.01f) / time;
  // Starting before the technology's year scales the rate by the days left, but never below a
  // tenth. If the variable were -0.01, 50 days early would halve the rate.
  if (early > 0)
    rate *= std::max(0.1f, static_cast<float>(early) * gGlobal.GetResearchVar(1) + 1.0f);
  if (blueprint) rate *= gGlobal.GetResearchVar(0);
  rate *= 3.0f;
  const float target = static_cast<float>(component.GetTarget());
  if (rate > 0.0f) m_Progress[current] += rate;
  if (m_Progress[current] > target) m_Progress[current] = target;
}

// The list changes happen on whichever machine calls this; only the effects depend on host. The
// Contains test keeps the id from being listed twice when the call is repeated.
void CompleteTechnology(CVXCountry& country, CTechnologyApp& technology, bool host) {
  const CVXID id = technology.GetID();
  if (!country.m_KnownTechs.Contains(id)) country.m_KnownTechs.AddTail(id);
  country.m_Blueprints.Remove(id);
  if (host) technology.ExecuteEffects(country);
}

// ---- The project block ----

CLScript* CTechnologyProject::GetScript() const {
  // The progress values carry no component number, so their order is what ties each one to its
  // component when the block is read back.
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_ID, GetID().GetScript()));
  if (m_pTechnology != nullptr)
    list->Append(new CLSymbol(KW_PROJECT, m_pTechnology->GetID().GetScript()));
  if (m_pTeam != nullptr) list->Append(new CLSymbol(KW_TECH_TEAM, m_pTeam->GetID().GetScript()));
  const int count = m_pTechnology ? m_pTechnology->GetComponentCount() : 0;
  for (int n = 0; n < count; ++n)
    list->Append(new CLSymbol(KW_PROGRESS, new CLFloat(m_Progress[n])));
  list->Append(new CLSymbol(KW_STATUS, new CLIdentifier(m_bOngoing ? "ongoing" : "halted")));
  return list;
}

int CTechnologyProject::ParseFields(CVXParser& parser) {
  int progress = 0;
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) break;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_ID: ReadDynamicID(parser, *this); break;
      case KW_PROJECT: {
        CVXID id = NOID;
        if (value.type == TOK_LBRACE) id.ParseFields(parser);
        // Components belong to the technology, so this result decides how many of the progress
        // values are used.
        m_pTechnology = CTechnology::FindApp(id);
        break;
      }
      case KW_TECH_TEAM: {
        DynamicID id = NOID;
        if (value.type == TOK_LBRACE) id.ParseFields(parser);
        // The cast gives null for an object that is not a team, and the project then keeps its
        // present link. The team must already exist when this block is read.
        auto* team = dynamic_cast<CTechnologyTeam*>(CVXDynamicObject::GetObjectFromID(id));
        if (team != nullptr) {
          m_pTeam = team;
          team->m_pProject = this;
        }
        break;
      }
      case KW_PROGRESS:
        if (progress < TECH_COMPONENT_COUNT) {
          // The first progress line fills component 0, the second component 1, and so on.
          m_Progress[progress++] = parser.ValueFloat();
        } else {
          // Five components at most: a further progress value is reported and left out.
          gLog.error("tech project: progress value beyond the fifth ignored");
        }
        break;
      case KW_STATUS: m_bOngoing = value.type == KW_ONGOING; break;
      default: parser.ParseError("unknown lhs in scenario file (tech project)");
    }
  }
  // Done after all fields, so that an id given anywhere in the block is kept and only a project
  // without one gets a new id.
  if (GetID() == NOID) {
    CVXDynamicObject::Create(NewDynamicIDOfType(PROJECT_TYPE_ID));
  }
  return 0;
}
