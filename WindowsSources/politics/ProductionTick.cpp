// The production lines' daily steps: each line funded in list order from the day's IC, advanced,
// and its finished items sent where they go; finished province projects placed.
#include "politics/ProductionTick.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/NotBuilt.h"
#include "country/Country.h"
#include "map/Province.h"
#include "politics/Development.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/Game.h"
#include "session/WorldLinks.h"

namespace {

bool IsComputer(const CVXCountry& c) {
  const int id = c.GetCountryID();
  return id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] == CONTROL_COMPUTER;
}

CDevelopment* FindLine(CList<CDevelopment*>& lines, const DynamicID& id) {
  for (auto it = lines.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetID() == id) return it.Get();
  return nullptr;
}

const char* NameOf(const CDevelopment& line) {
  const char* name = line.GetName();
  return name != nullptr ? name : "";
}

void Message(int type, const CVXCountry& c, const char* text, int province) {
  if (gWorldLinks.ShowMapMessage == nullptr) {
    return;
  }
  gWorldLinks.ShowMapMessage(type, c.GetCountryID(), "", text, "", nullptr, province);
}

void DeployToPool(CVXCountry& c, CDevelopment* line) { c.DeployToPool(line); }

void Deploy(CVXCountry& c, CDevelopment* line, int province) {
  c.DeployDevelopment(line, province, nullptr, NOID);
}

bool IsLegal(CVXCountry& c, CDevelopment* line, int province) {
  return c.IsLegalDeployment(line, province, nullptr);
}

// The first controlled province where the line's item may be placed; 0 for none.
int FirstLegalProvince(CVXCountry& c, CDevelopment* line) {
  for (auto it = c.m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    if (IsLegal(c, line, it.Get())) return it.Get();
  return 0;
}

// A computer player's division line follows its newest models; a model only goes up.
void RaiseModels(CVXCountry& c, CDevelopment* line) {
  if (!line->IsDivisionDev()) return;
  auto* division = static_cast<CDivisionDevelopment*>(line);
  division->m_Model = std::max(division->m_Model, c.GetLatestDivisionModel(division->m_Type));
  if (division->m_Extra != 0)
    division->m_BrigadeModel =
        std::max(division->m_BrigadeModel, c.GetLatestBrigadeModel(division->m_Extra));
}

// A player's series with items already out starts again from its remaining items, so its gearing
// starts again.
void Replan(CDevelopment* line) {
  const int remaining = std::max(0, line->m_Size - line->m_Done);
  const int days = line->SeriesDays(remaining);
  line->m_EndDate = CVXGame::GetCurrentDate();
  line->m_EndDate.AddDays(days);
  line->m_Days = std::max(0, days);
  line->m_TotalProgress = line->m_LastProgress;
  line->m_Size = remaining;
  line->m_Done = 0;
}

// Sends the line's finished item where it goes. The line may be gone afterwards.
void DeployFinished(CVXCountry& c, CDevelopment* line, bool progressed) {
  const bool host = CVXGame::IsHost();
  if (line->IsDivisionDev() || line->IsBrigadeDev()) {
    if (host) DeployToPool(c, line);
  } else if (line->IsConvoyDev()) {
    if (c.IsLocal() && gpGame != nullptr && gpGame->m_Started && progressed) {
      char text[64];
      const int kind = static_cast<CConvoyDevelopment*>(line)->m_Type;
      const int size = kind == CONVOY_DEV_ESCORTS ? CConvoyDevelopment::_BuildSizes[1]
                                                  : CConvoyDevelopment::_BuildSizes[0];
      std::snprintf(text, sizeof text, "%d %s", size, NameOf(*line));
      Message(6, c, text, 0);
    }
    if (host) Deploy(c, line, -1);
  } else if (line->m_Location == 0) {
    ++line->m_State;
    ++line->m_Done;
    if (c.IsLocal()) {
      // The waiting item is named after its kind until it is placed.
      char text[64];
      std::snprintf(
          text, sizeof text, "1 %s",
          CProvinceDevelopment::GetName(static_cast<CProvinceDevelopment*>(line)->m_Type));
      line->SetName(text);
      Message(4, c, text, 0);
    }
  }
  // A project with a site waits for tomorrow's placing.
}

}  // namespace

void ProductionProgress(CVXCountry* country, float available) {
  CVXCountry& c = *country;
  const bool computer = IsComputer(c);
  // A deployment on the host may end, add or reorder lines at once (a computer player's
  // armament minister acts when a series ends): the pass walks the lines of its start, by id.
  std::vector<DynamicID> ids;
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next())
    ids.push_back(it.Get()->GetID());
  for (const DynamicID& id : ids) {
    CDevelopment* line = FindLine(c.m_Developments, id);
    if (line == nullptr) continue;
    line->CalculateCurrentEndDate();
    if (computer) RaiseModels(c, line);
    if (line->m_bHalted) {
      if (c.GetManPower() < line->m_Manpower) {
        line->AddProgress(0.0f);
        line->m_bUnderfunded = true;
        line->m_EndDate.AddDays(1);
        continue;
      }
      c.AddManPower(-line->m_Manpower);
      line->m_bHalted = false;
    }
    line->m_bUnderfunded = false;
    bool progressed = false;
    if (!line->IsFullyFinished()) {
      float share = 1.0f;
      if (line->m_Cost > 0.0f) {
        share = std::clamp(available / line->m_Cost, 0.0f, 1.0f);
        const float use = line->m_Cost * share;
        if (c.HasResourcesFor(use)) {
          c.TickResources(use);
          available -= use;
        }
      }
      progressed = share > 0.0f;
      if (!line->AddProgress(share)) {
        if (!computer && line->m_Done > 0) Replan(line);
        line->m_EndDate.AddDays(1);
      }
      if (share < 1.0f) line->m_bUnderfunded = true;
    }
    if (line->IsProvinceDev() && line->m_Location != 0) {
      CProvince* site = CProvince::GetProvince(line->m_Location);
      auto* project = static_cast<CProvinceDevelopment*>(line);
      if (site != nullptr && !site->GetProductionLines().Contains(project))
        site->GetProductionLines().AddTail(project);
    }
    if (line->IsPartFinished() && line->CanDeployNext()) DeployFinished(c, line, progressed);
  }
}

void FinishProvinceProjects(CVXCountry* country) {
  CVXCountry& c = *country;
  const bool host = CVXGame::IsHost();
  const bool computer = IsComputer(c);
  for (auto it = c.m_Developments.Head(); !it.IsNone();) {
    CDevelopment* line = it.Get();
    it = it.Next();
    if (!line->IsProvinceDev()) continue;
    if (line->IsPartFinished() && line->CanDeployNext()) {
      if (IsLegal(c, line, line->m_Location)) {
        if (c.IsLocal()) {
          char text[64];
          std::snprintf(text, sizeof text, "1 %s", NameOf(*line));
          Message(5, c, text, line->m_Location);
          if (gWorldLinks.PlaySound != nullptr) gWorldLinks.PlaySound(33);
        }
        if (host) Deploy(c, line, line->m_Location);
      } else if (computer && host) {
        if (const int province = FirstLegalProvince(c, line)) Deploy(c, line, province);
      }
    } else if (line->m_State >= 1 && computer && host) {
      if (const int province = FirstLegalProvince(c, line)) Deploy(c, line, province);
    }
  }
}

void RepriceProduction(CVXCountry* country) {
  CVXCountry& c = *country;
  // Lines of one kind mostly build one model: the price of the last model of each kind is kept
  // for the next line of that kind (nothing a price reads changes meanwhile).
  struct SPrice {
    int model = -1;
    float cost = 0.0f;
    int days = 0;
  };
  SPrice divisions[DIVISION_TYPE_COUNT];
  SPrice brigades[BRIGADE_TYPE_COUNT];
  const auto price = [](SPrice* kept, int count, int kind, int model, auto work) {
    if (kind < 0 || kind >= count || model < 0) {
      SPrice fresh;
      work(fresh.cost, fresh.days);
      return fresh;
    }
    SPrice& entry = kept[kind];
    if (entry.model != model) {
      entry.model = model;
      work(entry.cost, entry.days);
    }
    return entry;
  };
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    CDevelopment* line = it.Get();
    if (line->IsDivisionDev()) {
      const auto* d = static_cast<const CDivisionDevelopment*>(line);
      const SPrice p =
          price(divisions, DIVISION_TYPE_COUNT, d->m_Type, d->m_Model, [&](float& cost, int& days) {
            c.CalcDivisionDevPrice(d->m_Type, d->m_Model, cost, days);
          });
      line->m_Days = p.days;
      line->m_Cost = p.cost;
    } else if (line->IsBrigadeDev()) {
      const auto* b = static_cast<const CBrigadeDevelopment*>(line);
      const SPrice p =
          price(brigades, BRIGADE_TYPE_COUNT, b->m_Type, b->m_Model, [&](float& cost, int& days) {
            c.CalcBrigadeDevPrice(b->m_Type, b->m_Model, cost, days);
          });
      line->m_Days = p.days;
      line->m_Cost = p.cost;
    } else if (line->IsProvinceDev()) {
      line->m_Days = line->SeriesDays(1);
      line->m_Cost = c.CalcProvinceDevCost(static_cast<const CProvinceDevelopment*>(line)->m_Type);
    } else if (line->IsConvoyDev()) {
      line->m_Days = line->SeriesDays(1);
      line->m_Cost = c.CalcConvoyDevCost(static_cast<const CConvoyDevelopment*>(line)->m_Type);
    } else {
      line->m_Days = 999999;
      line->m_Cost = 99999.0f;
    }
  }
}

void ClearResearchSlots(CVXCountry* country, int fromSlot) {
  CVXCountry& c = *country;
  for (int slot = std::max(0, fromSlot); slot < TECH_SLOT_COUNT; ++slot) {
    auto* team =
        dynamic_cast<CTechnologyTeam*>(CVXDynamicObject::GetObjectFromID(c.m_TechSlots[slot]));
    if (team == nullptr || team->m_pProject == nullptr) continue;
    CTechnologyProject* project = team->m_pProject;
    project->SetTeam(nullptr);
    c.m_Projects.Remove(project);
    delete project;
  }
}
