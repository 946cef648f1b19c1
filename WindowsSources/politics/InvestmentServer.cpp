// The investment server's checks and the events it issues. The host trusts nothing of a request
// but what it names: the sender must play the country, and the cost, days and manpower of a new
// production line come from the host's own tables.
#include "politics/InvestmentServer.h"

#include <cmath>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/DomesticPolicy.h"
#include "politics/ServerRequest.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Server.h"

namespace {

constinit Kestrel::Logging gLog("politics", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

using ServerRequest::Block;
using ServerRequest::CountryID;

// The country a request speaks for, when it exists and the sender plays it.
CVXCountry* Sender(CVXEvent* request, const CVXID& id) {
  // The range is checked on the unsigned number, before it is narrowed to int and used as an
  // index.
  if (id.type != ID_COUNTRY || id.number >= static_cast<uint32_t>(COUNTRY_COUNT)) return nullptr;
  CVXCountry* country = CVXCountry::Get(static_cast<int>(id.number));
  if (country == nullptr) return nullptr;
  return CVXServer::RequestedByOwner(request, static_cast<int>(id.number)) ? country : nullptr;
}

// Looks through the lines of all countries and reports whose list holds the match. On failure the
// owner is left untouched, so callers test the returned line before using it.
CDevelopment* FindLine(const CVXID& id, CVXCountry** owner) {
  for (int c = 0; c < COUNTRY_COUNT; ++c) {
    CVXCountry* country = CVXCountry::Get(c);
    if (country == nullptr) continue;
    for (auto it = country->m_Developments.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetID() == id) {
        *owner = country;
        return it.Get();
      }
  }
  return nullptr;
}

// An id that names an object of another class gives null just like an unknown one, so a request
// cannot pass off a team as a project.
template <class Object>
Object* Find(const CVXID& id) {
  return dynamic_cast<Object*>(CVXDynamicObject::GetObjectFromID(id));
}

// The production shares: each a share of the whole, together not more than the whole.
bool ValidShares(const float* shares) {
  float sum = 0.0f;
  for (int i = 0; i < 5; ++i) {
    // The finite test is needed for NaN, which would pass both comparisons because each of them is
    // false for it.
    if (!std::isfinite(shares[i]) || shares[i] < 0.0f || shares[i] > 1.0f) return false;
    sum += shares[i];
  }
  // The small margin allows for rounding when five floats are added; 0.2 five times may not come
  // to exactly 1.
  return sum <= 1.001f;
}

// A start request made whole from the host's tables; false for a series that cannot be.
bool PriceSeries(const CVXCountry& country, CVXDevelopmentEventData& block) {
  // Fills in cost, manpower and days for one of four kinds of series, and overwrites whatever the
  // request carried in those fields. Type numbers are checked before they reach the country's
  // calculations. Cost and manpower are worked out without the item count; the days take it into
  // account.
  if (block.items == 0) return false;
  const int items = block.items;
  switch (block.seriesKind) {
    // A division may have brigade 0; a series of brigades, the next kind, refuses it.
    case 0:
      if (block.itemType >= DIVISION_TYPE_COUNT || block.brigade >= BRIGADE_TYPE_COUNT)
        return false;
      block.cost = country.CalcDivisionDevCost(block.itemType, block.brigade, block.model,
                                               block.brigadeModel);
      block.manpower = country.CalcDivisionDevManpower(block.itemType, block.brigade, block.model,
                                                       block.brigadeModel);
      block.days = static_cast<uint32_t>(country.CalcDivisionDevTime(
          block.itemType, block.brigade, block.model, block.brigadeModel, items));
      return true;
    case 1:
      if (block.brigade == 0 || block.brigade >= BRIGADE_TYPE_COUNT) return false;
      block.cost = country.CalcBrigadeDevCost(block.brigade, block.model);
      block.manpower = country.CalcBrigadeDevManpower(block.brigade, block.model);
      block.days =
          static_cast<uint32_t>(country.CalcBrigadeDevTime(block.brigade, block.model, items));
      return true;
    case 2:
      if (block.itemType == 0 || block.itemType >= PROVINCE_PROJECT_COUNT) return false;
      // Province 0 passes here as a line without a place yet. Deploy refuses 0, so a province has
      // to be named by the time the building goes up.
      if (block.province != 0 && !country.IsControlling(block.province)) return false;
      block.cost = country.CalcProvinceDevCost(block.itemType);
      block.manpower = country.CalcProvinceDevManpower(block.itemType);
      block.days = static_cast<uint32_t>(country.CalcProvinceDevTime(block.itemType, items));
      return true;
    // Any kind other than 0, 1 and 2 lands here, and only the item type is checked.
    default:
      if (block.itemType > CONVOY_DEV_ESCORTS) return false;
      block.cost = country.CalcConvoyDevCost(block.itemType);
      block.manpower = country.CalcConvoyDevManpower(block.itemType);
      block.days = static_cast<uint32_t>(country.CalcConvoyDevTime(block.itemType, items));
      return true;
  }
}

// Whether the line has an item ready to go where the request sends it.
bool HasItemReady(const CDevelopment& line, unsigned type) {
  // The pool takes only divisions and brigades. For the other request, a province line also counts
  // as ready when its m_State is above zero.
  if (type == _CVXEVT_DEPLOY_TO_POOL_)
    return (line.IsDivisionDev() || line.IsBrigadeDev()) && line.CanDeployNext();
  return line.CanDeployNext() || (line.IsProvinceDev() && line.m_State > 0);
}

void Investment(CVXEvent* event) {
  const auto* request = Block<CVXInvestmentEventData>(event);
  if (request == nullptr) return;
  // Only the check matters here; the country itself is not needed, as the issued event carries
  // just its number.
  if (Sender(event, CountryID(static_cast<int>(request->country))) == nullptr) return;
  if (!ValidShares(request->shares)) {
    gLog.warn("production shares of country %u refused", request->country);
    return;
  }
  // The issued event is a new one, filled field by field from checked values, rather than the
  // request passed on. The other handlers work the same way.
  auto* issued = new CVXInvestmentEvent(_CVXEVT_INVESTMENT_CHANGE_,
                                        CountryID(static_cast<int>(request->country)));
  issued->GetBlock()->country = request->country;
  std::memcpy(issued->GetBlock()->shares, request->shares, sizeof request->shares);
  ProcessGlobalEvent(issued);
}

// The slider is checked first because CanChangePolicy is handed it as a number. The byEvent flag
// is reduced to 0 or 1 before it goes out.
void Policy(CVXEvent* event) {
  const auto* request = Block<CVXPolicyEventData>(event);
  if (request == nullptr || request->slider >= static_cast<uint32_t>(POLICY_SLIDER_COUNT)) return;
  CVXCountry* country = Sender(event, CountryID(static_cast<int>(request->country)));
  if (country == nullptr) return;
  // A forced move (a scripted event's; a peer cannot send one) passes what the rules refuse.
  if (request->byEvent == 0 &&
      !country->CanChangePolicy(static_cast<int>(request->slider), request->position))
    return;
  auto* issued = new CVXPolicyEvent(_CVXEVT_EXEC_CHANGE_POLICY_, country->GetID());
  issued->GetBlock()->slider = request->slider;
  issued->GetBlock()->position = request->position;
  issued->GetBlock()->country = request->country;
  issued->GetBlock()->byEvent = request->byEvent != 0 ? 1 : 0;
  ProcessGlobalEvent(issued);
}

void StartDevelopment(CVXEvent* event) {
  const auto* request = Block<CVXDevelopmentEventData>(event);
  if (request == nullptr) return;
  CVXCountry* country = Sender(event, request->country);
  if (country == nullptr) return;
  // The sender chooses the id of the new series. It must be set and still free, or two objects
  // would claim the same one.
  if (request->series == NOID || CVXDynamicObject::GetObjectFromID(request->series) != nullptr)
    return;
  auto* issued = new CVXDevelopmentEvent(_CVXEVT_START_DEVELOPMENT_, request->country);
  CVXDevelopmentEventData& block = *issued->GetBlock();
  // Assigning the whole request would also overwrite the header the constructor gave the new
  // event, so that header is set aside and put back.
  const CVXEventData header = block.header;
  block = *request;
  block.header = header;
  // The name arrives as 40 bytes: at most 39 of them are kept, then the end.
  const size_t length = strnlen(request->name, sizeof block.name - 1);
  // The whole field is cleared first, so the bytes after a short name are zero and not leftovers
  // of the request.
  std::memset(block.name, 0, sizeof block.name);
  std::memcpy(block.name, request->name, length);
  // Pricing works on the copy, after the assignment, so that the host's figures replace those
  // sent.
  if (!PriceSeries(*country, block)) {
    gLog.warn("production line of kind %u for country %u refused", request->seriesKind,
              request->country.number);
    // The event was not handed to ProcessGlobalEvent, so it has to be freed here.
    delete issued;
    return;
  }
  ProcessGlobalEvent(issued);
}

void Deploy(CVXEvent* event) {
  const auto* request = Block<CVXDeployDevelopmentEventData>(event);
  if (request == nullptr) return;
  // The first id names the country and the second the line. Both are checked, because a sender may
  // play its own country and still name a line of another.
  CVXCountry* country = Sender(event, request->ids[0]);
  if (country == nullptr) return;
  CVXCountry* owner = nullptr;
  CDevelopment* line = FindLine(request->ids[1], &owner);
  if (line == nullptr || owner != country || !HasItemReady(*line, event->GetType())) return;
  // A building goes up only in a province the country holds.
  if (line->IsProvinceDev() && event->GetType() == _CVXEVT_DEPLOY_DEVELOPMENT_) {
    const uint32_t province = request->value;
    // Zero and numbers past the last slot are sorted out before the number is narrowed to int and
    // given to IsControlling.
    if (province == 0 || province >= static_cast<uint32_t>(PROVINCE_SLOTS) ||
        !country->IsControlling(static_cast<int>(province))) {
      gLog.warn("building of country %u refused in province %u", request->ids[0].number, province);
      return;
    }
  }
  // The request's own type is used again, so this one handler serves deployment on the map and to
  // the pool.
  auto* issued = new CVXDeployDevelopmentEvent(event->GetType(), request->ids[0]);
  std::memcpy(issued->GetBlock()->ids, request->ids, sizeof request->ids);
  issued->GetBlock()->value = request->value;
  ProcessGlobalEvent(issued);
}

// The request names just the line, so the country is found from it and the sender is then checked
// against that owner. A line that does not exist ends the request before owner is used.
void CancelDevelopment(CVXEvent* event) {
  const auto* request = Block<CVXIdentityEventData>(event);
  if (request == nullptr) return;
  CVXCountry* owner = nullptr;
  if (FindLine(request->object, &owner) == nullptr) return;
  if (!CVXServer::RequestedByOwner(event, owner->GetCountryID())) return;
  auto* issued = new CVXIdentityEvent(_CVXEVT_CANCEL_DEVELOPMENT_, owner->GetID());
  issued->GetBlock()->object = request->object;
  issued->GetBlock()->value = 0;
  ProcessGlobalEvent(issued);
}

// Ownership is established as in CancelDevelopment; the priority is passed on as sent.
void PrioDevelopment(CVXEvent* event) {
  const auto* request = Block<CVXPrioDevelopmentEventData>(event);
  if (request == nullptr) return;
  CVXCountry* owner = nullptr;
  if (FindLine(request->development, &owner) == nullptr) return;
  if (!CVXServer::RequestedByOwner(event, owner->GetCountryID())) return;
  auto* issued = new CVXPrioDevelopmentEvent(_CVXEVT_PRIO_DEVELOPMENT_, owner->GetID());
  issued->GetBlock()->development = request->development;
  issued->GetBlock()->priority = request->priority;
  ProcessGlobalEvent(issued);
}

// Beyond the sender's right to the country, the technology and the team must exist, the team must
// have no project, and the technology must be available to this country at this moment.
void StartProject(CVXEvent* event) {
  const auto* request = Block<CVXStartProjectEventData>(event);
  if (request == nullptr) return;
  CVXCountry* country = Sender(event, request->id);
  if (country == nullptr) return;
  CTechnologyApp* technology = CTechnology::FindApp(request->technology);
  auto* team = Find<CTechnologyTeam>(request->team);
  if (technology == nullptr || team == nullptr || team->m_pProject != nullptr) return;
  if (technology->GetStatus(*country) != TECHSTATUS_AVAILABLE) return;
  // As for a production series, the project id comes from the sender and must be set and unused.
  if (request->project == NOID || CVXDynamicObject::GetObjectFromID(request->project) != nullptr)
    return;
  auto* issued = new CVXStartProjectEvent(_CVXEVT_START_PROJECT_, request->id);
  issued->GetBlock()->id = request->id;
  issued->GetBlock()->technology = request->technology;
  issued->GetBlock()->project = request->project;
  issued->GetBlock()->team = request->team;
  ProcessGlobalEvent(issued);
}

void CancelProject(CVXEvent* event) {
  const auto* request = Block<CVXIdentityEventData>(event);
  if (request == nullptr) return;
  auto* project = Find<CTechnologyProject>(request->object);
  // A project without a country has no owner to check against, so the request is dropped.
  if (project == nullptr || project->GetCountry() == nullptr) return;
  if (!CVXServer::RequestedByOwner(event, project->GetCountry()->GetCountryID())) return;
  auto* issued = new CVXIdentityEvent(_CVXEVT_CANCEL_PROJECT_, project->GetCountry()->GetID());
  issued->GetBlock()->object = request->object;
  issued->GetBlock()->value = 0;
  ProcessGlobalEvent(issued);
}

void PrioProject(CVXEvent* event) {
  const auto* request = Block<CVXProjectEventData>(event);
  if (request == nullptr) return;
  // The country comes from the request here, so two checks are needed: the sender plays that
  // country, and the project belongs to it.
  CVXCountry* country = Sender(event, request->id);
  if (country == nullptr) return;
  // Only a project of the country's own moves up its list.
  auto* project = Find<CTechnologyProject>(request->project);
  if (project == nullptr || project->GetCountry() != country) return;
  auto* issued = new CVXProjectEvent(_CVXEVT_PRIO_PROJECT_, request->id);
  issued->GetBlock()->id = request->id;
  issued->GetBlock()->project = request->project;
  ProcessGlobalEvent(issued);
}

void PrioConvoy(CVXEvent* event) {
  const auto* request = Block<CVXIdentityEventData>(event);
  if (request == nullptr) return;
  auto* convoy = Find<CConvoy>(request->object);
  if (convoy == nullptr || convoy->m_pOwner == nullptr) return;
  if (!CVXServer::RequestedByOwner(event, convoy->m_pOwner->GetCountryID())) return;
  // This event is made out to the convoy's own id, whereas the other handlers use the country's.
  auto* issued = new CVXIdentityEvent(_CVXEVT_PRIO_CONVOY_, request->object);
  issued->GetBlock()->object = request->object;
  issued->GetBlock()->value = 0;
  ProcessGlobalEvent(issued);
}

}  // namespace

// Only the host acts on requests; elsewhere the call does nothing. The result is 0 in each case,
// so a refusal cannot be told from a success by it. Investment and policy requests are answered by
// an event of another type, the others by one of the same type as the request.
int CVXInvestmentServer::Update(CVXEvent* request) {
  if (!CVXGame::IsHost() || request == nullptr) return 0;
  switch (request->GetType()) {
    case _CVXEVT_REQUEST_INVESTMENT_CHANGE_: Investment(request); break;
    case _CVXEVT_REQ_CHANGE_POLICY_: Policy(request); break;
    case _CVXEVT_START_DEVELOPMENT_: StartDevelopment(request); break;
    case _CVXEVT_DEPLOY_DEVELOPMENT_:
    case _CVXEVT_DEPLOY_TO_POOL_: Deploy(request); break;
    case _CVXEVT_CANCEL_DEVELOPMENT_: CancelDevelopment(request); break;
    case _CVXEVT_PRIO_DEVELOPMENT_: PrioDevelopment(request); break;
    case _CVXEVT_START_PROJECT_: StartProject(request); break;
    case _CVXEVT_CANCEL_PROJECT_: CancelProject(request); break;
    case _CVXEVT_PRIO_PROJECT_: PrioProject(request); break;
    case _CVXEVT_PRIO_CONVOY_: PrioConvoy(request); break;
    default: break;
  }
  return 0;
}

// The server is made on the first call and shared by all later ones.
CVXInvestmentServer& InvestmentServer() {
  static CVXInvestmentServer server;
  return server;
}
