// The leader server: random leader names, new random leaders, killed leaders and arrivals.
#include "military/LeaderServer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ai/AIRouter.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Game.h"

// Turns requests and arrivals into leaders who hold a unit, on the host alone. Update checks that
// the unit and leader named in a request belong to the asking country, then passes on to the
// handle methods. A new leader is made and announced by CreateRandomLeader and tied to his unit by
// ActivateLeader, while another machine rebuilds him from the announcement with
// BuildAnnouncedLeader. An arriving leader gets his unit from GetUnit, which takes a standing one
// or orders a new one where GetFinalLocation allows. Random names come from these static lists,
// which have to be read first.
CVXNameBase CVXLeaderServer::_NameBase[CVXLeaderServer::NAME_LISTS];

namespace {

constexpr int kProvinceSlots = 2612;
constexpr int kMapWidth = 29952;
constexpr int kNotifyLeaderArrived = 35;

bool InRange(int country) { return country >= 0 && country < CVXLeaderServer::NAME_LISTS; }

bool IsKind(const CVXUnit* unit, int type) {
  switch (type) {
    case LEADER_ADMIRAL: return unit->isNavalUnit();
    case LEADER_AIR: return unit->isAirUnit();
    default: return unit->isLandUnit();
  }
}

bool Controls(const CVXCountry* country, const CProvince* province) {
  return province != nullptr && province->GetController() == country;
}

// A request acts for a country: the unit and the leader it names must be that country's.
bool BelongsTo(int country, const CVXUnit* unit) {
  return unit != nullptr && unit->GetCountry() != nullptr &&
         unit->GetCountry()->GetCountryID() == country;
}

}  // namespace

CVXLeaderServer::CVXLeaderServer() : CIdentity(LEADER_SERVER) {}

void CVXLeaderServer::ParseRandomLeaderNames() {
  // Without the file, random leaders take their country's name.
  ReadNameTable("db\\randomleaders.csv", 2, false, [](const SNameRow& row, int) {
    _NameBase[CCountryDB::TagToID(row.cells[0])].AddName(row.cells[1]);
  });
}

void CVXLeaderServer::ClearRandomLeaderNames() {
  for (auto& list : _NameBase) list.FreeNames();
}

// Index 0 draws a name at random, while another index picks the same entry each time: with 5
// names, -7 becomes 7 and 7 % 5 gives entry 2. The list may belong to another country than the one
// asked for, but the fallback is the asking country's own name.
const char* CVXLeaderServer::GetRandomLeaderName(int country, int index) {
  const int source = CCountryDB::GetLeaderNameCountry(country);
  const CVXNameBase* names = InRange(source) ? &_NameBase[source] : nullptr;
  if (names == nullptr || names->IsEmpty()) return CCountryDB::IDToName(country);
  const int count = names->GetSize();
  const int i = index != 0 ? (index < 0 ? -index : index) % count : vxrand() % count;
  return names->GetAt(i);
}

CVXLeader* CVXLeaderServer::CreateRandomLeader(int country, const DynamicID& unit, int type) {
  CVXCountry* object = CVXCountry::Get(country);
  if (object == nullptr) return nullptr;
  auto* leader = new CVXLeader;
  leader->SetName(GetRandomLeaderName(country, 0));
  leader->Create();
  // Type -1 derives the kind from the unit: a naval unit gets an admiral, and anything else,
  // including an id that finds no unit, gets a general.
  if (type == -1) {
    auto* target = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(unit));
    leader->SetType(target != nullptr && target->isNavalUnit() ? LEADER_ADMIRAL : LEADER_GENERAL);
  } else {
    leader->SetType(type);
  }
  leader->Randomize(country);
  leader->SetCountry(object);
  // The event copies rank, kind, id and name when it is constructed, so it has to come after
  // Create, SetType and Randomize.
  PostExternalEvent(new CVXCreateLeaderEvent(_CVXEVT_CREATE_LEADER_, object->GetID(), leader));
  return leader;
}

CVXLeader* BuildAnnouncedLeader(const CVXCreateLeaderEvent& event) {
  const CVXCreateLeaderEventData* block = event.GetBlock();
  CVXCountry* country = CVXCountry::Get(static_cast<int>(event.GetReceiver().number));
  if (country == nullptr || event.GetReceiver().type != ID_COUNTRY) return nullptr;
  if (CIdentity::GetObjectFromID(block->leader) != nullptr) return nullptr;
  // The buffer is one byte longer than the block's name and starts zeroed, so the copy is
  // terminated even when the name fills the whole field.
  char name[sizeof block->name + 1] = {};
  std::memcpy(name, block->name, sizeof block->name);
  auto* leader = new CVXLeader;
  leader->SetName(name);
  leader->Create(block->leader);
  leader->SetType(block->kind);
  leader->Randomize(country->GetCountryID());
  // Set after Randomize so that the announced rank replaces whatever rank that call left.
  leader->rank = block->rank;
  leader->SetCountry(country);
  return leader;
}

void CVXLeaderServer::ActivateLeader(CVXLeader* leader, const DynamicID& unit) {
  if (leader == nullptr || leader->GetCountry() == nullptr) return;
  auto* event = new CVXActivateLeaderEvent(_CVXEVT_ACTIVATE_LEADER_, leader->GetCountry()->GetID());
  event->GetBlock()->unit = unit;
  event->GetBlock()->leader = leader->GetID();
  ProcessGlobalEvent(event);
}

void CVXLeaderServer::handleRequestNew(int country, const DynamicID& unit, int type) {
  // CreateRandomLeader returns null when the country has no object, and ActivateLeader then does
  // nothing.
  ActivateLeader(CreateRandomLeader(country, unit, type), unit);
}

// Only sends the kill event for the leader to the country; the unit is not used and no successor
// is made here.
void CVXLeaderServer::handleRequestReplacement(int country, const DynamicID&, const CVXID& id) {
  if (CVXLeader::GetLeader(id) == nullptr) return;
  auto* event =
      new CVXLeaderEvent(_CVXEVT_KILL_LEADER_, CVXID(ID_COUNTRY, static_cast<uint32_t>(country)));
  event->GetBlock()->leader = id;
  ProcessGlobalEvent(event);
}

void CVXLeaderServer::handleArrive(const CVXID& id) {
  CVXLeader* leader = CVXLeader::GetLeader(id);
  if (leader == nullptr || leader->dormant) return;
  CVXCountry* country = CVXCountry::Get(leader->country);
  if (country == nullptr) return;
  // GetUnit and ActivateLeader both work through the leader's country object, so it is set first;
  // without it GetUnit would return NOID.
  leader->SetCountry(country);
  const DynamicID unit = GetUnit(leader);
  if (unit == NOID) return;
  ActivateLeader(leader, unit);
  CAIRouter::Notify(static_cast<CAINotificationType>(kNotifyLeaderArrived),
                    &CAISubscriber::NotifyLeaderArrived, *country, leader->GetType());
}

// Picks the country's largest unit of the leader's kind; empty units are passed over and a tie
// keeps the first, so sizes 0, 4, 7, 7 give the third. Without one, a new unit is ordered, and
// NOID comes back only when there is no country or no place for a fleet.
DynamicID CVXLeaderServer::GetUnit(CVXLeader* leader) {
  CVXCountry* country = leader->GetCountry();
  if (country == nullptr) return NOID;
  int place = leader->location != 0 ? GetFinalLocation(leader, leader->location)
                                    : country->GetActingCapital();
  CVXUnit* best = nullptr;
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit == nullptr || !IsKind(unit, leader->GetType())) continue;
    if (unit->GetTotalSize() > 0 &&
        (best == nullptr || unit->GetTotalSize() > best->GetTotalSize()))
      best = unit;
  }
  if (best != nullptr) return best->GetID();
  unsigned type = _CVXEVT_CREATE_ARMY_;
  if (leader->GetType() == LEADER_ADMIRAL) {
    CProvince* p = CProvince::GetProvince(place);
    // A fleet needs a port, so the capital or a place without one is swapped for the country's
    // good port. The result is tested again below, since that may fail too.
    if (place == country->GetCapital() || p == nullptr || p->GetPort() == nullptr)
      place = country->GetGoodPort();
    p = place >= 1 ? CProvince::GetProvince(place) : nullptr;
    if (p == nullptr || (p->GetPort() == nullptr && !p->IsWater())) return NOID;
    type = _CVXEVT_CREATE_FLEET_;
  } else if (leader->GetType() == LEADER_AIR) {
    type = _CVXEVT_CREATE_AIR_;
  }
  // The id is reserved before the build event goes out, so the caller can name the new unit in the
  // activation event.
  const DynamicID made = CVXDynamicObject::GetUniqueDynamicID();
  auto* event = new CVXBuildArmyEvent(type, country->GetID());
  event->GetBlock()->province = static_cast<uint32_t>(place);
  event->GetBlock()->agent = NOID;
  event->GetBlock()->unit = made;
  event->GetBlock()->leader = leader->GetID();
  ProcessGlobalEvent(event);
  return made;
}

// Tries ever wider choices and stops at the first that fits: the province itself if it is water or
// controlled, a controlled neighbour, the lowest numbered controlled province of the same area,
// then the nearest controlled province. A country that controls nothing falls back to its acting
// capital.
int CVXLeaderServer::GetFinalLocation(CVXLeader* leader, int province) {
  CVXCountry* country = leader->GetCountry();
  CProvince* here = CProvince::GetProvince(province);
  if (here == nullptr || country == nullptr) return province;
  if (here->IsWater() || Controls(country, here)) return province;
  for (int n = 0; n < here->GetNeighborCount(); ++n) {
    CProvince* next = here->GetNeighbor(n);
    if (Controls(country, next)) return next->GetNumber();
  }
  for (int id = 1; id < kProvinceSlots; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p != nullptr && p->GetArea() == here->GetArea() && Controls(country, p)) return id;
  }
  const CMapPoint from = here->GetCenter();
  int best = 0;
  long long bestDistance = -1;
  for (auto it = country->GetControlledProvinces().Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    const CMapPoint to = p->GetCenter();
    long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    // The map wraps from east to west, so the shorter way round counts: x 100 and x 29900 are
    // 29800 apart, more than 14976, and become 152.
    if (dx > kMapWidth / 2) dx = kMapWidth - dx;
    const long long dy = static_cast<long long>(to.y) - from.y;
    const auto distance = static_cast<long long>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = it.Get();
    }
  }
  return bestDistance < 0 ? country->GetActingCapital() : best;
}

int CVXLeaderServer::Update(CVXEvent* event) {
  if (event == nullptr || !CVXGame::IsHost()) return 0;
  switch (event->GetType()) {
    case _CVXEVT_REQUEST_NEW_LEADER_: {
      const auto* block = static_cast<CVXRequestLeaderEvent*>(event)->GetBlock();
      auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(block->id));
      // Only for a unit of the country that asks.
      if (BelongsTo(static_cast<int>(block->country), unit))
        handleRequestNew(static_cast<int>(block->country), unit->GetID(), -1);
      break;
    }
    case _CVXEVT_REQUEST_REPLACEMENT_LEADER_: {
      const auto* block = static_cast<CVXRequestReplacementLeaderEvent*>(event)->GetBlock();
      const int country = static_cast<int>(block->country);
      auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(block->unit));
      CVXLeader* leader = CVXLeader::GetLeader(block->leader);
      // The leader must carry the asking country's number. A unit id that finds nothing is
      // accepted, but a unit that exists must be that country's.
      if (leader != nullptr && leader->country == country &&
          (unit == nullptr || BelongsTo(country, unit)))
        handleRequestReplacement(country, block->unit, block->leader);
      break;
    }
    case _CVXEVT_ARRIVE_LEADER_:
      handleArrive(static_cast<CVXLeaderEvent*>(event)->GetBlock()->leader);
      break;
    default: break;
  }
  return 0;
}
