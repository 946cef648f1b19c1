// The country's production lines as the host's decisions move them: started, re-ordered and
// cancelled; and the production shares.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "session/EventData.h"
#include "session/Game.h"

namespace {

// Constant initialisation makes the logger ready before any dynamic initialiser of the program
// runs.
constinit Kestrel::Logging gLog("country", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Kinds of series a start event names.
enum { SERIES_DIVISION = 0, SERIES_BRIGADE = 1, SERIES_PROVINCE = 2 };

// Building kinds whose time depends on the province's infrastructure.
bool SlowedByInfrastructure(int kind) {
  return kind == PROJECT_INDUSTRY || kind == PROJECT_COASTAL_FORT || kind == PROJECT_LAND_FORT ||
         kind == PROJECT_INFRASTRUCTURE;
}

// 1.0 at full infrastructure up to 1.9 at none.
float InfrastructureFactor(const CProvince& province) {
  // Infrastructure 0.5 gives f = 5, m = 0.2 and a factor of about 1.1. Below 0.1 m stays at 1,
  // which also avoids a division by zero, and above 1.0 it stays at 0.1.
  const float f = province.GetInfrastructure() * 10.0f;
  const float m = f < 1.0f ? 1.0f : (f <= 10.0f ? 1.0f / f : 0.1f);
  return m + 0.9f;
}

CProvinceDevelopment* FindProvinceLine(CList<CDevelopment*>& lines, int kind, int province) {
  for (auto it = lines.Head(); !it.IsNone(); it = it.Next()) {
    CDevelopment* line = it.Get();
    // The test for a province line must come first, as it is what makes the cast below valid.
    if (!line->IsProvinceDev() || line->m_Location != province) continue;
    auto* project = static_cast<CProvinceDevelopment*>(line);
    if (project->m_Type == kind) return project;
  }
  return nullptr;
}

CDevelopment* FindLine(CList<CDevelopment*>& lines, const DynamicID& id) {
  for (auto it = lines.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetID() == id) return it.Get();
  return nullptr;
}

}  // namespace

int CVXCountry::handleStartDevelopment(CVXDevelopmentEvent* event) {
  const CVXDevelopmentEventData* block = event->GetBlock();
  // The id is checked before anything is allocated or charged, so a start event that arrives twice
  // has no second effect.
  if (CVXDynamicObject::GetObjectFromID(block->series) != nullptr) {
    gLog.warn("production line %u:%u already exists: start dropped", block->series.type,
              block->series.number);
    return 3;
  }
  // Days arrive unsigned; a value past the signed range counts as none.
  int d = std::max(0, static_cast<int32_t>(block->days));
  const int province = block->province;
  // The buffer is zeroed and at most its size less one is copied, so the name ends properly even
  // if the event fills its whole field.
  char name[sizeof block->name] = {};
  std::memcpy(name, block->name, strnlen(block->name, sizeof block->name - 1));
  CDevelopment* line = nullptr;
  switch (block->seriesKind) {
    case SERIES_DIVISION: {
      auto* division = new CDivisionDevelopment(name);
      division->m_Type = block->itemType;
      division->m_Extra = block->brigade;
      division->m_Model = block->model;
      division->m_BrigadeModel = block->brigadeModel;
      line = division;
      break;
    }
    case SERIES_BRIGADE: {
      auto* brigade = new CBrigadeDevelopment(name);
      brigade->m_Type = block->brigade;
      brigade->m_Model = block->model;
      line = brigade;
      break;
    }
    case SERIES_PROVINCE: {
      const int kind = block->itemType;
      // The kind indexes the building sizes further down, so it is checked here. Province 0 is
      // allowed and means no site yet: such a project is neither slowed nor merged.
      if (kind <= PROJECT_NONE || kind >= PROVINCE_PROJECT_COUNT ||
          (province != 0 && CProvince::GetProvince(province) == nullptr)) {
        gLog.warn("province project of kind %d in province %d dropped", kind, province);
        return 3;
      }
      float t = static_cast<float>(CalcProvinceDevTime(kind, 1));
      CProvince* site = province != 0 ? CProvince::GetProvince(province) : nullptr;
      if (site != nullptr) {
        if (SlowedByInfrastructure(kind)) {
          const float m = InfrastructureFactor(*site);
          // The days for the whole order and the days for the first item are stretched by the same
          // factor and cut to whole days.
          d = static_cast<int>(static_cast<float>(d) * m);
          t = std::trunc(t * m);
        }
        // A province keeps one line for each kind in this country's list: a second order enlarges
        // the first. With 2 items running and 3 ordered, the line grows to 5, unless 5 times the
        // building's size exceeds its maximum, when the order is dropped.
        if (CProvinceDevelopment* same = FindProvinceLine(m_Developments, kind, province)) {
          const int items = same->m_Size + block->items;
          if (static_cast<float>(items) * CBuilding::_BuildSizes[kind] >
              CBuilding::GetMaxSize(static_cast<VLTProvinceProject>(kind)))
            return 3;
          same->m_Size = items;
          same->m_Days = std::max(0, CalcProvinceDevTime(kind, items));
          same->m_EndDate.AddDays(d);
          return 3;
        }
      }
      auto* project = new CProvinceDevelopment(name);
      project->m_Type = kind;
      line = project;
      line->m_pOwner = this;
      line->m_DaysForFirst = static_cast<int>(t);
      // The project is now in two lists, the province's and the country's, and must leave both
      // when it is deleted.
      if (site != nullptr) site->GetProductionLines().AddTail(project);
      break;
    }
    // Any other series kind becomes a convoy line, so the pointer is set whenever the switch is
    // left.
    default: {
      auto* convoy = new CConvoyDevelopment(name);
      convoy->m_Type = block->itemType;
      line = convoy;
      break;
    }
  }
  line->m_pOwner = this;
  // A province project has had this value set above, with infrastructure counted in; the other
  // kinds work it out from their type and model, which must be filled in by now.
  if (!line->IsProvinceDev()) line->m_DaysForFirst = line->FirstItemDays();
  line->m_Manpower = block->manpower;
  line->m_Size = block->items;
  line->m_EndDate = CVXGame::GetCurrentDate();
  line->m_EndDate.AddDays(d);
  line->m_Days = std::max(0, static_cast<int32_t>(block->days));
  line->m_Cost = block->cost;
  line->m_Location = province;
  // The line takes the id sent in the event, by which later priority and cancel events find it.
  line->CVXDynamicObject::Create(block->series);
  m_Developments.AddTail(line);
  // Manpower is taken in full or not at all. With 10 available, a line needing 12 starts halted
  // and takes nothing, while one needing 8 leaves 2.
  if (line->m_Manpower > GetManPower())
    line->m_bHalted = true;
  else
    AddManPower(-line->m_Manpower);
  return 3;
}

int CVXCountry::handleChangeProduction(CVXInvestmentEvent* event) {
  // The position in the array is the only thing that tells the shares apart, so the sender must
  // keep this order.
  const float* shares = event->GetBlock()->shares;
  m_ConsumerShare = shares[0];
  m_ProductionShare = shares[1];
  m_SupplyShare = shares[2];
  m_ReinforcementShare = shares[3];
  m_UpgradeShare = shares[4];
  return 3;
}

int CVXCountry::handlePrioDevelopment(CVXPrioDevelopmentEvent* event) {
  const auto* block = event->GetBlock();
  CDevelopment* line = FindLine(m_Developments, block->development);
  if (line == nullptr) return 3;
  // The list as an array: the line moves, every other keeps its order.
  std::vector<CDevelopment*> order;
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) order.push_back(it.Get());
  const auto at = std::find(order.begin(), order.end(), line);
  const size_t index = static_cast<size_t>(at - order.begin());
  switch (block->priority) {
    // For A, B, C, D with C chosen, 999 gives C, A, B, D and -999 gives A, B, D, C. The values 1
    // and -1 swap it with one neighbour and do nothing at the end of the list; other values leave
    // the list as it was.
    case 999: std::rotate(order.begin(), at, at + 1); break;
    case -999: std::rotate(at, at + 1, order.end()); break;
    case 1:
      if (index > 0) std::swap(order[index], order[index - 1]);
      break;
    case -1:
      if (index + 1 < order.size()) std::swap(order[index], order[index + 1]);
      break;
    default: return 3;
  }
  // Only the list is emptied; the lines themselves live on in the array and are added back in the
  // new order.
  m_Developments.RemoveAll();
  for (CDevelopment* each : order) m_Developments.AddTail(each);
  return 3;
}

int CVXCountry::handleCancelDevelopment(CVXIdentityEvent* event) {
  CDevelopment* line = FindLine(m_Developments, event->GetBlock()->object);
  if (line == nullptr) return 3;
  // A halted line holds no manpower, so only a running one gives it back; otherwise cancelling
  // would create men.
  if (!line->m_bHalted) AddManPower(line->m_Manpower);
  // A province project leaves its province's list as it is deleted.
  m_Developments.Remove(line);
  delete line;
  return 3;
}
