// The commands on a country's stocks, production and transport pools, and those on a province:
// its owner and controller, cores, capital, manpower, revolt risk, resources, buildings and
// weather.
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "history/CommandExecution.h"
#include "map/Province.h"
#include "politics/DomesticPolicy.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

// Stands in the province field of a resource event when the amount is meant for the national stock
// and not for a province pool.
constexpr int kNationalStock = -1;

// Addresses an event to a province itself. Other events here go to a country and name the province
// only in their block.
CVXID ProvinceReceiver(int province) { return CVXID(ID_PROVINCE, static_cast<uint32_t>(province)); }

void SendResource(CCommandRun& run, unsigned type, float amount, int province, CommandRoute route) {
  auto* resource = new CVXResourceEvent(type, run.CountryID());
  resource->GetBlock()->amount = amount;
  resource->GetBlock()->province = province;
  run.Send(resource, route);
}

// The receiver is passed separately from the province because it differs by command: the new
// controller or owner, the executing country, or the province itself.
void SendProvEvent(CCommandRun& run, unsigned type, const CVXID& receiver, int province,
                   CommandRoute route) {
  auto* event = new CVXProvEvent(type, receiver);
  event->GetBlock()->province = static_cast<uint32_t>(province);
  event->GetBlock()->flag = 1;
  run.Send(event, route);
}

}  // namespace

// Here value is a percentage of a computed base, not an amount. For oil, energy, metal and rare
// materials the base is what the accounts show as produced, so a value of 50 with 200 produced
// sends 100.
void RunResource(CCommandRun& run, CVXCommand& command, int) {
  const CVXCountry& c = *run.country;
  const float x = command.value / 100.0f;
  float amount = 0.0f;
  unsigned type = 0;
  switch (command.which) {
    case RESOURCE_OIL:
    case RESOURCE_ENERGY:
    case RESOURCE_METAL:
    case RESOURCE_RARE_MATERIALS: {
      // Indexed by which, so the order must match the resource numbers: oil 0, energy 1, metal 2
      // and rare materials 3, as GetWhich gives them.
      static constexpr unsigned kTypes[] = {_CVXEVT_OIL_, _CVXEVT_ENERGY_, _CVXEVT_METAL_,
                                            _CVXEVT_RARE_MATERIALS_};
      amount = x * c.Account(ACC_PRODUCED, command.which);
      type = kTypes[command.which];
      break;
    }
    case RESOURCE_MONEY: {
      // Without a domestic policy object the factor is 0, so the event is still sent but with an
      // amount of 0.
      const float toMoney = c.m_pDomesticPolicy ? c.m_pDomesticPolicy->GetCGToMoneyMod() : 0.0f;
      amount = x * static_cast<float>(c.GetTotalIC()) * gGlobal.GetEconomyVar(3) * toMoney;
      type = _CVXEVT_MONEY_;
      break;
    }
    case RESOURCE_SUPPLIES:
      // m_SupplyModifier is in percent: 20 gives a factor of 1.2, and 0 leaves the amount
      // unchanged.
      amount = x * static_cast<float>(c.GetTotalIC()) * gGlobal.GetEconomyVar(1) *
               (1.0f + 0.01f * c.m_SupplyModifier) * c.GetMinisterModifier(PROD_SUPPLIES);
      type = _CVXEVT_SUPPLIES_;
      break;
    default: run.Problem(command, "no such resource"); return;
  }
  SendResource(run, type, amount, kNationalStock, CommandRoute::Post);
}

// supplies and oilpool: the province's pool, or the national stock.
void RunResourceAt(CCommandRun& run, CVXCommand& command, int type) {
  // where picks the pool. The event type comes in as the handler's last argument, which lets
  // several commands share one function; RunStock does the same but ignores where.
  SendResource(run, static_cast<unsigned>(type), command.value, command.where, CommandRoute::Post);
}

void RunStock(CCommandRun& run, CVXCommand& command, int type) {
  SendResource(run, static_cast<unsigned>(type), command.value, kNationalStock, CommandRoute::Post);
}

void RunFloatPost(CCommandRun& run, CVXCommand& command, int type) {
  auto* event = new CVXFloatEvent(static_cast<unsigned>(type), run.CountryID());
  event->GetBlock()->value = command.value;
  run.Send(event, CommandRoute::Post);
}

// The pool that changes belongs to which, not to the executing country, so that country must exist
// before an event is addressed to it.
void RunCountryPool(CCommandRun& run, CVXCommand& command, int type) {
  if (ExistingCountry(command.which) == nullptr) {
    run.Problem(command, "no such country");
    return;
  }
  auto* pool = new CVXIntEvent(static_cast<unsigned>(type), CountryReceiver(command.which));
  pool->GetBlock()->value = Whole(command.value);
  run.Send(pool, CommandRoute::Post);
}

void RunKeypoints(CCommandRun& run, CVXCommand& command, int) {
  auto* points = new CVXProvinceKeypointsEvent(_CVXEVT_PROVINCE_KEYPOINTS_, run.CountryID());
  points->GetBlock()->province = static_cast<uint32_t>(command.which);
  // Uses Round, unlike most whole amounts here, which go through Whole and lose their fraction.
  points->GetBlock()->change = Round(command.value);
  run.Send(points, CommandRoute::Post);
}

// Off-map production belongs to no province, so the province field is -1. The last argument is the
// kind to change, not an event type as in many other handlers.
void RunOffMap(CCommandRun& run, CVXCommand& command, int code) {
  auto* offMap = new CVXAddProvResourceEvent(_CVXEVT_CHANGE_OFFMAP_PRODUCTION_, run.CountryID());
  offMap->GetBlock()->kind = code;
  offMap->GetBlock()->province = static_cast<uint32_t>(-1);
  offMap->GetBlock()->amount = Whole(command.value);
  run.Send(offMap, CommandRoute::Process);
}

// Three fields carry the convoy: which is the start province, value the destination and when the
// set of cargo bits. Both provinces must be found before an id is drawn.
void RunConvoy(CCommandRun& run, CVXCommand& command, int) {
  CProvince* from = CProvince::GetProvince(command.which);
  CProvince* to = CProvince::GetProvince(Whole(command.value));
  if (from == nullptr || to == nullptr) {
    run.Problem(command, "no such province");
    return;
  }
  // The id is drawn here so that the toggle events below can name the convoy. CreateConvoy comes
  // before them because they refer to it.
  const CVXID convoy = CVXDynamicObject::GetUniqueDynamicID();
  run.country->CreateConvoy(convoy, *from, *to, 0, 0, false);
  // The cargo bits in the order the toggles go: oil, metal, energy, rare materials, supplies.
  static constexpr struct {
    unsigned type;
    int bit;
  } kToggles[] = {{_CVXEVT_CONVOY_TOGGLE_OIL_, 1},
                  {_CVXEVT_CONVOY_TOGGLE_METAL_, 2},
                  {_CVXEVT_CONVOY_TOGGLE_ENERGY_, 4},
                  {_CVXEVT_CONVOY_TOGGLE_RARE_MATERIALS_, 8},
                  {_CVXEVT_CONVOY_TOGGLE_SUPPLIES_, 16}};
  for (const auto& toggle : kToggles) {
    auto* event = new CVXConvoyEvent(toggle.type, ALLSERVER);
    event->GetBlock()->convoy = convoy;
    // An event goes out for each cargo, also for those switched off, so no default is relied on.
    // With when 5, which is 1 + 4, oil and energy get 1 and the other three get 0.
    event->GetBlock()->value = (command.when & toggle.bit) != 0 ? 1u : 0u;
    run.Send(event, CommandRoute::HostQueued);
  }
}

// which is the country that gains control and also receives the event; the province is in value.
void RunControl(CCommandRun& run, CVXCommand& command, int) {
  SendProvEvent(run, _CVXEVT_PROVCHANGECONTROL_, CountryReceiver(command.which),
                Whole(command.value), CommandRoute::Process);
}

// Control first, then ownership.
void RunSecede(CCommandRun& run, CVXCommand& command, int) {
  RunControl(run, command, 0);
  SendProvEvent(run, _CVXEVT_PROVCHANGEOWNER_, CountryReceiver(command.which), Whole(command.value),
                CommandRoute::Process);
}

// Here which is the province and the executing country is the receiver, the reverse of RunControl.
void RunCore(CCommandRun& run, CVXCommand& command, int type) {
  SendProvEvent(run, static_cast<unsigned>(type), run.CountryID(), command.which,
                CommandRoute::Process);
}

// The province is both the receiver and the content of the event; the executing country is not
// named in it.
void RunCapital(CCommandRun& run, CVXCommand& command, int) {
  SendProvEvent(run, _CVXEVT_SET_CAPITAL_, ProvinceReceiver(command.which), command.which,
                CommandRoute::Post);
}

void RunProvinceChange(CCommandRun& run, CVXCommand& command, int type) {
  auto* change =
      new CVXProvinceIncomeEvent(static_cast<unsigned>(type), ProvinceReceiver(command.which));
  change->GetBlock()->change = command.value;
  run.Send(change, CommandRoute::Post);
}

void RunAddProvResource(CCommandRun& run, CVXCommand& command, int) {
  // Province numbers start at 1 for this command, so 0, which is also what an omitted which leaves
  // behind, is turned away.
  if (command.which < 1) {
    run.Problem(command, "no province");
    return;
  }
  auto* resource = new CVXAddProvResourceEvent(_CVXEVT_ADD_PROV_RESOURCE_, run.CountryID());
  resource->GetBlock()->kind = command.where;
  resource->GetBlock()->province = static_cast<uint32_t>(command.which);
  resource->GetBlock()->amount = Whole(command.value);
  run.Send(resource, CommandRoute::Process);
}

// The roles differ from RunAddProvResource: which is the kind of building and where the province.
// The amount keeps its fraction.
void RunConstruct(CCommandRun& run, CVXCommand& command, int) {
  auto* building = new CVXAddBuildingEvent(_CVXEVT_ADD_BUILDING_, run.CountryID());
  building->GetBlock()->kind = static_cast<uint32_t>(command.which);
  building->GetBlock()->amount = command.value;
  building->GetBlock()->province = static_cast<uint32_t>(command.where);
  run.Send(building, CommandRoute::Post);
}

void RunSetGround(CCommandRun& run, CVXCommand& command, int) {
  auto* ground = new CVXIntFloatEvent(_CVXEVT_SET_GROUND_, ProvinceReceiver(command.which));
  ground->GetBlock()->key = command.which;
  // The event field is a float, but the value is cut to a whole number first: 3.8 is sent as 3.
  ground->GetBlock()->value = static_cast<float>(Whole(command.value));
  run.Send(ground, CommandRoute::Post);
}

void RunPattern(CCommandRun& run, CVXCommand& command, int type) {
  auto* pattern =
      new CVXWeatherPatternEvent(static_cast<unsigned>(type), ProvinceReceiver(command.where));
  // The pattern's id is put together from two script numbers, its type from the low 16 bits of
  // which and its number from value: which 1 and value 42 give CVXID(1, 42).
  pattern->GetBlock()->pattern = CVXID(static_cast<uint16_t>(command.which & 0xFFFF),
                                       static_cast<uint32_t>(Whole(command.value)));
  // Ending a pattern ignores where and when as content and sends fixed numbers instead, though
  // where still chooses the province that receives the event.
  const bool ends = type == _CVXEVT_END_PATTERN_;
  pattern->GetBlock()->value1 = ends ? -1 : command.where;
  pattern->GetBlock()->value2 = ends ? 7 : command.when;
  // Only a start goes by the Process route; the other pattern events are posted.
  run.Send(pattern, type == _CVXEVT_START_PATTERN_ ? CommandRoute::Process : CommandRoute::Post);
}
