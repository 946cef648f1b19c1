// The automated systems that take a country's routine decisions: resource and supply convoys
// opened and closed, the transport and escort pools spread over the convoys, commanders given
// to units, leaders promoted and old leaders lost in battle. They change nothing themselves:
// they call the country's commands or post convoy requests to the host.
#include <algorithm>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Convoy.h"
#include "politics/Diplomacy.h"
#include "session/Game.h"
#include "session/Rules.h"
#include "session/Settings.h"
#include "session/event.h"

namespace {

// Terrain codes compared with CProvince::GetTerrain(). Both count as water in IsWater, so a
// province of either kind can't be the receiving end of a supply convoy opened here.
constexpr int kTerrainOcean = 8;
constexpr int kTerrainRiver = 9;
constexpr int kEngineerBrigade = 13;

// Null while there are no settings. Switch then answers false, so the optional systems stay off
// for the local player instead of reading through a null pointer.
const SOptionsRecord* Options() { return gpSettings ? &gpSettings->Record() : nullptr; }
bool Switch(int32_t SOptionsRecord::*word) {
  const SOptionsRecord* options = Options();
  return options != nullptr && options->*word != 0;
}

bool IsWater(const CProvince& p) {
  return p.GetTerrain() == kTerrainOcean || p.GetTerrain() == kTerrainRiver;
}

// A null province and a province without an area both give null, so two such results compare
// equal. Callers that compare areas test the provinces first or compare with a home area known to
// be non-null.
CVXOwnerArea* AreaOf(const CProvince* p) { return p ? p->GetOwnerArea() : nullptr; }

CProvince* SupplyProvinceOf(const CVXOwnerArea& area) {
  return CProvince::GetProvince(area.GetPortProvince());
}

// The supply need of the area a province lies in.
float SupplyNeedAt(const CProvince& p) {
  // An owner area that is no land area has a need of 0. For the supply convoys that means none is
  // opened to it and a running one is cancelled.
  CVXOwnerArea* area = p.GetOwnerArea();
  CVXLandArea* land = area ? area->GetLandArea() : nullptr;
  return land ? land->GetFriendlySupplyNeed() : 0.0f;
}

// Only the convoy's id and an amount travel in the event, so the convoy's own counts are not
// touched here. A caller that hands out ships must therefore keep its own running totals, as
// auto_MaintainConvoys does.
void PostConvoyRequest(unsigned type, const CConvoy& convoy, int amount) {
  auto* event = new CVXConvoyEvent(type, ALLSERVER);
  event->GetBlock()->convoy = convoy.GetID();
  event->GetBlock()->value = static_cast<uint32_t>(amount);
  PostToHostEvent(event);
}

void CancelConvoy(const CConvoy& convoy) { PostConvoyRequest(_CVXEVT_CONVOY_CANCEL_, convoy, 0); }

// A day number of the game's calendar: 30 days a month, 360 a year.
int DayNumber(const CDate& date) { return date.year * 360 + date.month * 30 + date.day; }

// Stops a second convoy of the same kind from being opened. Convoys of other owners in the list
// don't count, and neither does an own convoy of the other kind.
bool HasOwnConvoyOf(const CList<CConvoy*>& convoys, const CVXCountry& country, bool supply) {
  for (auto it = convoys.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->m_pOwner == &country &&
        it.Get()->IsSupplyConvoy() == supply)
      return true;
  return false;
}

// The share of the leader-ratio block for a rank of a leader type; none without preferences.
bool LeaderShare(const CVXCountry& c, CVXLeaderType type, int rank, float& share) {
  // The bounds guard the table index below: three ranks for each type up to LEADER_AIR. When the
  // answer is false, share is left unset and must not be read.
  if (c.m_pPreferences == nullptr || type < 0 || type > LEADER_AIR || rank < 0 || rank > 2)
    return false;
  share = c.m_pPreferences->m_LeaderRatio.m_Ratio[type][rank];
  return true;
}

CAirDivision* AsAir(CDivision* division) { return dynamic_cast<CAirDivision*>(division); }

// An object of the country's leader list as a leader. The list holds leaders: the exact type is
// compared first, and only another type is searched for through its bases.
template <class Object>
auto* AsLeader(Object* object) {
  using Leader = std::conditional_t<std::is_const_v<Object>, const CVXLeader, CVXLeader>;
  // The null test must come before typeid, which throws on a dereferenced null pointer. A null
  // object falls through to dynamic_cast, which gives null.
  if (object != nullptr && typeid(*object) == typeid(CVXLeader))
    return static_cast<Leader*>(object);
  return dynamic_cast<Leader*>(object);
}

}  // namespace

// Works in two steps: s collects skill and traits over the divisions of the unit, then r weighs s
// by how well the unit's size or HQ role fits the leader. Scores only have meaning against each
// other for the same unit; a missing leader or unit scores 0.
float GetCommanderScore(CVXLeader* leader, CVXUnit* unit) {
  if (leader == nullptr || unit == nullptr) return 0.0f;
  float s = static_cast<float>(leader->skill);
  const CProvince* province = unit->GetProvince();
  // Doubles the bare skill only, because the division bonuses are added afterwards. Skill 3 starts
  // the walk at 6, and a later +2 makes 8, not 10.
  if (leader->HasTrait(TRAIT_WINTER_SPECIALIST) && province != nullptr &&
      (province->GetClimate() == 1 || province->GetClimate() == 2))
    s *= 2.0f;
  // Bonuses are added while one doctrine case divides the running sum, so the order of divisions
  // in the unit can change the result.
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = it.Get();
    if (d == nullptr) continue;
    const float model = static_cast<float>(d->model);
    if (d->type == DIV_SUBMARINE && leader->HasTrait(TRAIT_SEAWOLF)) s += model + 4.0f;
    // A panzer leader gains on armour and loses 2 for each other division. With skill 3, one
    // armour division of model 2 and two infantry divisions, none locked and no other trait: 3 + 6
    // - 2 - 2 = 5.
    if (d->type == DIV_LIGHT_ARMOR || d->type == DIV_ARMOR) {
      if (leader->HasTrait(TRAIT_PANZER_LEADER)) s += model + 4.0f;
      if (leader->HasTrait(TRAIT_OFFENSIVE_DOCTRINE)) s += 2.0f;
    } else if (leader->HasTrait(TRAIT_PANZER_LEADER)) {
      s -= 2.0f;
    }
    if (d->extra == kEngineerBrigade && leader->HasTrait(TRAIT_ENGINEER)) s += 2.0f;
    // The three attack tests are independent, so one air division can earn several bonuses. An
    // attack value of exactly 1 earns nothing.
    if (CAirDivision* air = AsAir(d)) {
      if (air->GetHardAttack() > 1.0f && leader->HasTrait(TRAIT_TANK_BUSTER)) s += 2.0f;
      if (air->GetStrategicAttack() > 1.0f && leader->HasTrait(TRAIT_CARPET_BOMBER)) s += 2.0f;
      if (air->GetNavalAttack() > 1.0f && leader->HasTrait(TRAIT_FLEET_DESTROYER)) s += 2.0f;
    }
    // The offensive doctrine is tested first, so a leader with both doctrines only gets the
    // division. It cuts the whole sum so far: skill 4 over two locked infantry divisions goes 4,
    // 0.4, 0.04.
    if (d->locked || d->type == DIV_GARRISON) {
      if (leader->HasTrait(TRAIT_OFFENSIVE_DOCTRINE))
        s /= 10.0f;
      else if (leader->HasTrait(TRAIT_DEFENSIVE_DOCTRINE))
        s += 5.0f;
    }
    // The range test relies on the order of the division type values from DIV_PARATROOPER to
    // DIV_BERGSJAEGER; a type inserted between them would earn the bonus too. The -1 for each
    // other division can push s below zero.
    if (leader->HasTrait(TRAIT_COMMANDO))
      s += d->type >= DIV_PARATROOPER && d->type <= DIV_BERGSJAEGER ? 4.0f : -1.0f;
  }
  // These factors come after the walk and so scale the division bonuses as well, unlike the
  // climate factor above.
  if (unit->isNavalUnit() && leader->HasTrait(TRAIT_SUPERIOR_TACTICIAN)) s *= 3.0f;
  if (leader->HasTrait(TRAIT_OLD_GUARD)) s *= 0.5f;

  float r;
  const bool senior = leader->rank == 0 || leader->rank == 1;
  // An active HQ rates its own commander with the large factor, whatever the size of the unit. An
  // inactive HQ gives the same factor to any leader of rank 0 or 1, which draws senior leaders to
  // it.
  if (unit->GetOwnCommander() == leader && unit->IsActiveHQ()) {
    r = 50.0f * s + 2.0f;
  } else if (senior && unit->IsHQ() && !unit->IsActiveHQ()) {
    r = 50.0f * s + 2.0f;
  } else {
    // An exact fit is worth far more than spare command. With s = 4, a limit equal to the size
    // gives 42, one more gives 4 / 2 + 1 = 3, three more gives 4 / 4 + 1 = 2. A limit below the
    // size gives 0, which can't win in auto_AssignLeaders because a winner must beat a bar of at
    // least 0 there.
    const int c = leader->GetCommandMax();
    const int n = unit->GetSize();
    if (c == n)
      r = 10.0f * s + 2.0f;
    else if (c > n)
      r = s / static_cast<float>(c - n + 1) + 1.0f;
    else
      r = 0.0f;
  }
  // Halves senior leaders on ordinary land units, so that a junior with the same fit is preferred
  // and the senior stays available for an HQ: 42 becomes 21.
  if (unit->isLandUnit() && !unit->IsHQ() && senior) r *= 0.5f;
  return r;
}

// The host alone rolls for leader deaths. After that the local player's country follows the option
// switches and a computer country runs everything; any other country does nothing more.
void CVXCountry::RunAutomatedSystems() {
  if (CVXGame::IsHost()) auto_RemoveDeadLeaders();
  if (IsPrimaryLocal()) {
    // Each system needs both the player's switch and the matching rule. Resource convoys hang on
    // the production rule, not on the convoy rule.
    if (Switch(&SOptionsRecord::autoSupplyConvoys) && CVXRules::_ConvoysOn) auto_SupplyConvoys();
    if (Switch(&SOptionsRecord::autoResourceConvoys) && CVXRules::_ProductionOn)
      auto_ResourceConvoys();
    if (Switch(&SOptionsRecord::autoConvoyMaintenance) && CVXRules::_ConvoysOn)
      auto_MaintainConvoys();
    if (Switch(&SOptionsRecord::autoLeaderAssignment)) auto_AssignLeaders();
    if (Switch(&SOptionsRecord::autoLeaderPromotion)) auto_PromoteLeaders();
    // Has no switch: convoys with a hostile end are cancelled for the player even with all
    // automation off.
    auto_CancelConvoys();
    return;
  }
  // Computer countries have their computer player on the host only.
  if (!IsAI()) return;
  if (CVXRules::_ConvoysOn) auto_SupplyConvoys();
  if (CVXRules::_ProductionOn) auto_ResourceConvoys();
  if (CVXRules::_ConvoysOn) auto_MaintainConvoys();
  auto_AssignLeaders();
  auto_PromoteLeaders();
  auto_CancelConvoys();
}

void CVXCountry::auto_RemoveDeadLeaders() {
  const int year = CVXGame::GetCurrentDate().year;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CVXLeader* commander = unit ? unit->GetOwnCommander() : nullptr;
    // A leader is at risk from the start of his end year: with endyear 1943 he is spared through
    // 1942 and can be lost from 1943 on. Leaders without a unit are never reached by this walk.
    if (commander == nullptr || commander->endyear > year) continue;
    if (!unit->InCombat() && unit->bombardment == nullptr) continue;
    // The remainder runs from 0 to 364 and 32 of those values pass, so the chance is about 8.8
    // percent for each call that finds the unit in combat or under bombardment.
    if (vxrand() % 365 >= 32) continue;
    auto* kill = new CVXLeaderEvent(_CVXEVT_KILL_LEADER_,
                                    CVXID(ID_COUNTRY, static_cast<uint32_t>(GetCountryID())));
    kill->GetBlock()->leader = commander->GetID();
    ProcessGlobalEvent(kill);
  }
}

// First opens convoys from the home area to overseas areas in need, then goes through the running
// supply convoys and cancels those that no longer serve. The second walk asks much the same
// questions as the first; if they drift apart, convoys are opened and cancelled in turn.
void CVXCountry::auto_SupplyConvoys() {
  CVXOwnerArea* home = GetHomeArea();
  // With one land area there is nowhere to ship to, but the walk still runs while convoys exist,
  // so that those left from a larger territory get cancelled.
  if ((m_LandAreas.GetSize() == 1 && m_Convoys.IsEmpty()) || home == nullptr) return;
  for (auto it = m_LandAreas.Head(); !it.IsNone(); it = it.Next()) {
    CVXLandArea* area = it.Get();
    if (area == nullptr || area == home || area->GetProvinces().IsEmpty()) continue;
    // The first province stands for the whole area: its controller's supplier province becomes the
    // destination. The empty areas were skipped above, so Head() has an element.
    const CProvince* first = area->GetProvinces().Head().Get();
    CProvince* s = CProvince::GetProvince(first->GetControllersOwnSupplierProvince());
    if (s == nullptr || IsWater(*s) || !s->HasPort()) continue;
    if (SupplyNeedAt(*s) <= 0.0f) continue;
    if (HasOwnConvoyOf(area->GetEndingConvoys(), *this, true)) continue;
    // The start is the home port closest to the destination, so s must be settled first.
    CProvince* p = CProvince::GetProvince(home->GetClosestPort(this, s->GetNumber()));
    if (p != nullptr && s->IsCoastal() && p->IsCoastal())
      CreateConvoy(CVXDynamicObject::GetUniqueDynamicID(), *p, *s, 0, 0, true);
  }
  for (auto it = m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
    const CConvoy* convoy = it.Get();
    if (convoy == nullptr || !convoy->IsSupplyConvoy()) continue;
    const CProvince* start = convoy->GetStartProvince();
    const CProvince* end = convoy->GetEndProvince();
    // All conditions must hold to keep the convoy. The missing ends are tested first because the
    // block below reads through both pointers.
    bool keep = start != nullptr && end != nullptr && AreaOf(start) == home;
    if (keep) {
      const CVXCountry* controller = end->GetController();
      const CProvince* supplier = CProvince::GetProvince(end->GetControllersOwnSupplierProvince());
      if (controller == nullptr || !IsFriend(controller->GetCountryID())) keep = false;
      // The need is read at the supplier of the end province, not at the end itself, which is also
      // where the opening walk measures it.
      if (supplier == nullptr || SupplyNeedAt(*supplier) < 0.00001f) keep = false;
      // An end supplied from the home area needs no shipping, for instance after two areas have
      // joined.
      if (supplier != nullptr && AreaOf(supplier) == home) keep = false;
      if (AreaOf(start) == AreaOf(end)) keep = false;
    }
    if (!keep) CancelConvoy(*convoy);
  }
}

// Opens a convoy from the given area to the closest home port, provided there is something to
// ship. It doesn't look for an existing convoy: both callers in auto_ResourceConvoys do that
// before the call.
void CVXCountry::CreateResourceConvoyFrom(CVXOwnerArea* area) {
  CVXOwnerArea* home = GetHomeArea();
  if (area == nullptr || home == nullptr) return;
  float total = 0.0f;
  for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = it.Get();
    if (p == nullptr) continue;
    // Current production and stored pools both count, so an area that produces nothing still gets
    // a convoy while stock is left in it.
    const CProvince::SProducedResources out = p->GetProducedResources();
    total += out.oil + out.energy + out.metal + out.rare;
    total += p->GetPool(CProvince::POOL_OIL) + p->GetPool(CProvince::POOL_ENERGY) +
             p->GetPool(CProvince::POOL_METAL) + p->GetPool(CProvince::POOL_RARE);
  }
  if (total <= 0.0f) return;
  const CProvince* supply = SupplyProvinceOf(*area);
  // The start is the supplier province of whoever controls the area's port, which need not be the
  // port itself. Without one nothing is opened.
  CProvince* start =
      supply ? CProvince::GetProvince(supply->GetControllersOwnSupplierProvince()) : nullptr;
  if (start == nullptr) return;
  CProvince* end = CProvince::GetProvince(home->GetClosestPort(this, start->GetNumber()));
  if (end == nullptr) return;
  CreateConvoy(CVXDynamicObject::GetUniqueDynamicID(), *start, *end, 0, 0, false);
}

// Three walks: own overseas areas, then the home areas of puppets, then the running resource
// convoys, of which the unfit are cancelled.
void CVXCountry::auto_ResourceConvoys() {
  CVXOwnerArea* home = GetHomeArea();
  if ((m_LandAreas.GetSize() == 1 && m_Convoys.IsEmpty()) || home == nullptr) return;
  for (auto it = m_LandAreas.Head(); !it.IsNone(); it = it.Next()) {
    CVXLandArea* area = it.Get();
    if (area == nullptr || area == home) continue;
    const CProvince* supply = SupplyProvinceOf(*area);
    if (supply == nullptr || !supply->HasPort()) continue;
    if (!HasOwnConvoyOf(area->GetConvoys(), *this, false)) CreateResourceConvoyFrom(area);
  }
  const int self = GetCountryID();
  // Most countries have no puppet: no diplomacy names them its master.
  const int lastCandidate = CMasterId::Holders(self) > 0 ? COUNTRY_COUNT : 0;
  // The limit is 0 when this country is nobody's master, so the loop over all countries is
  // skipped.
  for (int id = 0; id < lastCandidate; ++id) {
    CVXCountry* puppet = Get(id);
    if (puppet == nullptr || puppet == this || puppet->m_pDiplomacy == nullptr ||
        puppet->m_pDiplomacy->m_Master != self)
      continue;
    CVXOwnerArea* puppetHome = puppet->GetHomeArea();
    // Any convoy in the puppet's home area blocks a new one, whoever owns it. This is stricter
    // than the test for own areas, which looks only for an own resource convoy.
    if (puppetHome == nullptr || !puppetHome->GetConvoys().IsEmpty()) continue;
    // A puppet whose home area borders an area of this country gets no convoy. The search ends at
    // the first such neighbour.
    bool touchesUs = false;
    for (auto n = puppetHome->GetNeighbors().Head(); !n.IsNone() && !touchesUs; n = n.Next())
      touchesUs =
          n.Get() != nullptr && n.Get()->area != nullptr && n.Get()->area->GetOwner() == this;
    if (!touchesUs) CreateResourceConvoyFrom(puppetHome);
  }
  for (auto it = m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
    const CConvoy* convoy = it.Get();
    if (convoy == nullptr || convoy->IsSupplyConvoy()) continue;
    const CProvince* start = convoy->GetStartProvince();
    const CProvince* end = convoy->GetEndProvince();
    // A resource convoy must start exactly at the port province of its area and end in another
    // area. One whose area has since moved its port is cancelled here.
    bool keep = start != nullptr && end != nullptr && AreaOf(start) != nullptr &&
                AreaOf(start)->GetPortProvince() == start->GetNumber() &&
                AreaOf(start) != AreaOf(end);
    if (keep) {
      const CVXCountry* a = start->GetController();
      const CVXCountry* b = end->GetController();
      keep = a != nullptr && b != nullptr && IsFriend(a->GetCountryID()) &&
             IsFriend(b->GetCountryID());
    }
    if (!keep) CancelConvoy(*convoy);
  }
}

// Covers both convoy kinds and tests only for hostile control. A missing province or one without a
// controller is not hostile here, although the two systems above would cancel such a convoy.
void CVXCountry::auto_CancelConvoys() {
  for (auto it = m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
    const CConvoy* convoy = it.Get();
    if (convoy == nullptr) continue;
    const CProvince* start = convoy->GetStartProvince();
    const CProvince* end = convoy->GetEndProvince();
    const auto hostile = [this](const CProvince* p) {
      const CVXCountry* holder = p ? p->GetController() : nullptr;
      return holder != nullptr && !IsFriend(holder->GetCountryID());
    };
    if (hostile(start) || hostile(end)) CancelConvoy(*convoy);
  }
}

// Sorts the convoys into useless, wanted and low, takes ships back from the useless and low ones,
// then hands the pool out in order of urgency. The counts t and e are local copies of the pools,
// kept in step with each request so that no more ships are promised than there are.
void CVXCountry::auto_MaintainConvoys() {
  int t = static_cast<int>(m_Transports);
  int e = static_cast<int>(m_Escorts);
  m_ConvoyTransportTotal = 0;
  // The transports that supply convoys lack. Surplus on one convoy isn't set against another's
  // lack, and resource convoys don't add to it.
  int m = 0;
  // The lists keep their room from one day to the next; a walk started by a request below would
  // find none kept and make its own.
  static std::vector<CConvoy*> kept[4];
  std::vector<CConvoy*> useless = std::move(kept[0]), wanted = std::move(kept[1]),
                        low = std::move(kept[2]), escort = std::move(kept[3]);
  // The lists come back holding the previous run's pointers, which may no longer be valid.
  // Clearing drops them but keeps the room.
  for (auto* list : {&useless, &wanted, &low, &escort}) list->clear();
  for (auto it = m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
    CConvoy* convoy = it.Get();
    if (convoy == nullptr) continue;
    // A path needs at least a start and an end; a shorter one leads nowhere, and its ships go back
    // to the pool.
    if (convoy->m_Path.GetSize() < 2) {
      useless.push_back(convoy);
      continue;
    }
    if (convoy->IsSupplyConvoy()) {
      if (!convoy->NeedToShipOilToDepot() && !convoy->NeedToShipSuppliedToDepot()) {
        useless.push_back(convoy);
        continue;
      }
      convoy->CalcDesiredTransports();
      convoy->CalcDesiredEscorts();
      // Put at the front, so supply convoys are served ahead of ordinary resource convoys, the
      // last one met first. Supply A, resource B with need 50, then supply C gives the order C, A,
      // B.
      wanted.insert(wanted.begin(), convoy);
      const int missing = convoy->m_DesiredTransports - convoy->m_Transports;
      if (missing >= 1) m += missing;
      continue;
    }
    convoy->BuildProducedInArea();
    const CTradeDeal& produced = convoy->m_Produced;
    if (produced.GetResource(RESOURCE_OIL) <= 0.0f &&
        produced.GetResource(RESOURCE_ENERGY) <= 0.0f &&
        produced.GetResource(RESOURCE_METAL) <= 0.0f &&
        produced.GetResource(RESOURCE_RARE_MATERIALS) <= 0.0f) {
      useless.push_back(convoy);
      continue;
    }
    // The desired counts of a resource convoy are what the hand-out below gives it.
    convoy->CalcDesiredTransports();
    convoy->CalcDesiredEscorts();
    // A need of 100 or more joins the front with the supply convoys, above 1 waits at the back,
    // and the rest is low and may lose its transports below.
    const float need = convoy->DetermineNeedForResources();
    if (need >= 100.0f)
      wanted.insert(wanted.begin(), convoy);
    else if (need > 1.0f)
      wanted.push_back(convoy);
    else
      low.push_back(convoy);
  }
  for (CConvoy* convoy : wanted)
    if (convoy->m_DesiredEscorts >= 1) escort.push_back(convoy);
  for (CConvoy* convoy : low)
    if (convoy->m_DesiredEscorts >= 1) escort.push_back(convoy);

  // Must run before any handing out: the ships freed here raise t and e and can go to other
  // convoys in the same run.
  for (CConvoy* convoy : useless) {
    if (convoy->m_Transports != 0) {
      t += convoy->m_Transports;
      PostConvoyRequest(_CVXEVT_REM_TRANSPORTS_, *convoy, convoy->m_Transports);
    }
    if (convoy->m_Escorts != 0) {
      e += convoy->m_Escorts;
      PostConvoyRequest(_CVXEVT_REM_ESCORTS_, *convoy, convoy->m_Escorts);
    }
  }
  // What the supply convoys still lack once the pool is used up. Lacking 12 with 5 in the pool
  // leaves 7; zero or less means the pool covers them.
  m -= t;
  const int today = DayNumber(CVXGame::GetCurrentDate());
  // While a lack remains, a low convoy gives up all its transports, otherwise only those above its
  // need. With m = 7, convoys holding 4 and 5 give all and m falls to 3, then -2; the next,
  // holding 3 and needing 2, gives just 1. A convoy below its need makes x negative: nothing is
  // posted, but its lack is added to m.
  for (CConvoy* convoy : low) {
    const int x =
        m > 0 ? convoy->m_Transports : convoy->m_Transports - convoy->GetNeededTransports();
    m -= x;
    if (x > 0) {
      t += x;
      PostConvoyRequest(_CVXEVT_REM_TRANSPORTS_, *convoy, x);
    }
    // Escorts stay for 14 days after the last attack. Attacked on 20 May (day 170 of the year's
    // count), a convoy keeps them on 4 June (184) and releases them on 5 June (185).
    if (today - DayNumber(convoy->m_LastAttacked) > 14) {
      e += convoy->m_Escorts;
      PostConvoyRequest(_CVXEVT_REM_ESCORTS_, *convoy, convoy->m_Escorts);
    }
  }
  // Gives a convoy what it lacks, as far as the pool reaches: wanting 10, holding 4, with 3 left,
  // it gets 3. The total adds the full 10 regardless, so it shows the demand and not the ships
  // handed out.
  const auto give = [&](CConvoy* convoy) {
    m_ConvoyTransportTotal += convoy->m_DesiredTransports;
    const int y = std::min(convoy->m_DesiredTransports - convoy->m_Transports, t);
    if (y > 0) {
      t -= y;
      PostConvoyRequest(_CVXEVT_ADD_TRANSPORTS_, *convoy, y);
    }
  };
  // Wanted convoys come before low ones, since whoever is served first may empty the pool.
  for (CConvoy* convoy : wanted) give(convoy);
  for (CConvoy* convoy : low) give(convoy);
  // The list was filled from wanted and then low, so escorts follow the same order of urgency.
  for (CConvoy* convoy : escort) {
    const int z = std::min(convoy->m_DesiredEscorts - convoy->m_Escorts, e);
    if (z > 0) {
      e -= z;
      PostConvoyRequest(_CVXEVT_ADD_ESCORTS_, *convoy, z);
    }
  }
  kept[0] = std::move(useless);
  kept[1] = std::move(wanted);
  kept[2] = std::move(low);
  kept[3] = std::move(escort);
}

namespace {

struct SNeedy {
  CVXUnit* unit;
  float priority;
};

// The country's own units that want a commander, by priority, their commander scores and
// priorities set as the walk meets them. Every computer country walks its units here each day:
// the small questions asked of each are made inline.
[[gnu::flatten]] void FindNeedy(const CVXCountry& c, bool computer, std::vector<SNeedy>& needy) {
  needy.clear();
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    // Units that originally belong to another country are left alone, as are empty ones.
    if (unit == nullptr || unit->GetOriginalOwner() != &c || unit->IsEmpty()) continue;
    // The score is the bar a new leader must beat in auto_AssignLeaders. The reset matters: a unit
    // without a commander would otherwise keep the bar of an earlier day.
    unit->commanderScore = 0.0f;
    CVXLeader* commander = unit->GetOwnCommander();
    bool isNeedy = commander == nullptr;
    // Only a computer country replaces a sitting commander: one whose command limit is below the
    // unit's size, or one who leaves an HQ inactive.
    if (commander != nullptr && computer &&
        (commander->GetCommandMax() < unit->GetSize() || (unit->IsHQ() && !unit->IsActiveHQ()))) {
      isNeedy = true;
      // The extra 2 keeps leaders from being swapped for little gain. A commander too small for an
      // ordinary unit scores 0, so the bar is 2: a newcomer scoring 3 replaces him, one scoring
      // exactly 2 doesn't.
      unit->commanderScore = GetCommanderScore(commander, unit) + 2.0f;
    }
    if (!isNeedy) continue;
    unit->commanderPriority = unit->IsEmpty() ? 0.0f : 32.0f;
    // Finds the first entry of strictly lower priority, so units of equal priority keep the order
    // of the unit list.
    auto at = std::find_if(needy.begin(), needy.end(),
                           [&](const SNeedy& n) { return n.priority < unit->commanderPriority; });
    needy.insert(at, SNeedy{unit, unit->commanderPriority});
  }
}

}  // namespace

// Gives free leaders to the needy units first. A computer country then fills land HQs that are
// still inactive with senior commanders taken from ordinary units.
void CVXCountry::auto_AssignLeaders() {
  const bool computer = IsAI();
  // The lists of the walk keep their room from one day to the next: nothing the commands below
  // start runs this walk again before it ends.
  static std::vector<SNeedy> needy;
  FindNeedy(*this, computer, needy);
  static std::vector<CVXLeader*> candidates;
  candidates.clear();
  for (auto it = m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* leader = AsLeader(it.Get());
    if (leader != nullptr && leader->GetUnit() == nullptr && leader->IsActive() && !leader->dormant)
      candidates.push_back(leader);
  }
  // Each unit in turn takes the best leader still free, so an earlier unit can take one that would
  // suit a later unit better. On equal scores the leader met first stays.
  for (const SNeedy& n : needy) {
    auto best = candidates.end();
    float bestScore = n.unit->commanderScore;
    for (auto c = candidates.begin(); c != candidates.end(); ++c) {
      if (!(*c)->CanCommand(n.unit)) continue;
      const float score = GetCommanderScore(*c, n.unit);
      if (score > bestScore) {
        bestScore = score;
        best = c;
      }
    }
    if (best == candidates.end()) continue;
    // The id must be read before the erase, which ends the iterator. The erase keeps the same
    // leader from going to a second unit in this run.
    ReplaceLeader(n.unit->GetID(), (*best)->GetID());
    candidates.erase(best);
  }
  if (!computer) return;
  static std::vector<CVXLeader*> moved;
  moved.clear();
  for (const SNeedy& n : needy) {
    CVXUnit* hq = n.unit;
    // Asked again because the first round may have given this HQ a fitting leader.
    if (!hq->isLandUnit() || !hq->IsHQ() || hq->IsActiveHQ()) continue;
    CVXLeader* best = nullptr;
    float bestScore = 0.0f;
    for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* other = it.Get();
      if (other == nullptr || other == hq || !other->isLandUnit() || other->IsHQ() ||
          other->GetOriginalOwner() != this)
        continue;
      CVXLeader* commander = other->GetOwnCommander();
      // Only ranks 0 and 1 qualify. The moved list keeps a leader just given to one HQ from being
      // pulled on to the next.
      if (commander == nullptr || commander->rank > 1 ||
          std::find(moved.begin(), moved.end(), commander) != moved.end())
        continue;
      const float score = GetCommanderScore(commander, hq);
      if (score > bestScore) {
        bestScore = score;
        best = commander;
      }
    }
    if (best == nullptr) continue;
    // The unit that loses its commander here isn't looked at again in this run, since the needy
    // list was built before.
    ReplaceLeader(hq->GetID(), best->GetID());
    moved.push_back(best);
  }
}

namespace {

// The leader PromoteTheBestLeaderTo promotes to a rank: the best commander or free leader of the
// rank below, null when none is there or the best may not be promoted.
CVXLeader* BestToPromote(const CVXCountry& c, int rank, int type) {
  const int year = CVXGame::GetCurrentDate().year;
  // The range test guards the index into rank_year. A rank outside 0 to 3 counts as not yet due.
  const auto came = [&](const CVXLeader& l) {
    return rank >= 0 && rank < 4 && l.rank_year[rank] <= year;
  };
  CVXLeader* best = nullptr;
  int bestScore = 0;
  const auto consider = [&](CVXLeader* leader, int score) {
    // Among equal scores the later candidate wins.
    if (best == nullptr || score >= bestScore) {
      best = leader;
      bestScore = score;
    }
  };
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CVXLeader* leader = unit && unit->isLandUnit() ? unit->GetOwnCommander() : nullptr;
    // Lower numbers are higher ranks: a candidate for rank 1 now holds rank 2.
    if (leader == nullptr || leader->rank != rank + 1 || leader->type != type) continue;
    // Being due outweighs skill. A due commander of skill 1 scores 2001, a due free leader of
    // skill 5 scores 1005, a commander of skill 3 who isn't due scores 13. Among those not due, a
    // free leader of skill 14 would still beat that last one.
    consider(leader, leader->skill + (came(*leader) ? 2000 : 10));
  }
  for (auto it = c.m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* leader = AsLeader(it.Get());
    if (leader == nullptr || leader->GetUnit() != nullptr || !leader->IsActive() ||
        leader->rank != rank + 1 || leader->type != type)
      continue;
    consider(leader, leader->skill + (came(*leader) ? 1000 : 0));
  }
  // Only the winner is asked. If he can't be promoted, nobody is; the second best is not tried.
  return best != nullptr && best->CanPromote() ? best : nullptr;
}

// The leader BestToPromote gives for each kind and each rank 0-2, all found in one walk over the
// units and the leaders instead of one walk for each rank asked: each leader is weighed for the
// rank above its own, in the walks' order.
struct SPromotions {
  // Indexed by leader type and by the rank to be filled, not the rank the leader holds.
  CVXLeader* best[LEADER_AIR + 1][3] = {};
};

class CPromotionSearch {
 public:
  CPromotionSearch() : m_Year(CVXGame::GetCurrentDate().year) {}
  // A land unit's commander, or a free active leader.
  void Consider(CVXLeader* leader, bool commander) {
    const int rank = leader->rank - 1;
    // Guards both tables. Leaders of rank 0 drop out here, as there is no rank above theirs.
    if (leader->type < LEADER_GENERAL || leader->type > LEADER_AIR || rank < 0 || rank > 2) return;
    const bool came = leader->rank_year[rank] <= m_Year;
    const int score = leader->skill + (commander ? (came ? 2000 : 10) : (came ? 1000 : 0));
    CVXLeader*& best = m_Found.best[leader->type][rank];
    // Among equal scores the later candidate wins.
    if (best == nullptr || score >= m_BestScore[leader->type][rank]) {
      best = leader;
      m_BestScore[leader->type][rank] = score;
    }
  }
  // The check waits until all leaders are weighed, so a winner who can't be promoted blocks his
  // place, just as in BestToPromote. It works on a copy, leaving the search as it was.
  SPromotions Result() const {
    SPromotions found = m_Found;
    for (auto& kind : found.best)
      for (CVXLeader*& best : kind)
        if (best != nullptr && !best->CanPromote()) best = nullptr;
    return found;
  }

 private:
  const int m_Year;
  SPromotions m_Found;
  int m_BestScore[LEADER_AIR + 1][3] = {};
};

SPromotions BestToPromoteAll(const CVXCountry& c) {
  CPromotionSearch search;
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    CVXLeader* leader = unit && unit->isLandUnit() ? unit->GetOwnCommander() : nullptr;
    if (leader != nullptr) search.Consider(leader, true);
  }
  for (auto it = c.m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* leader = AsLeader(it.Get());
    if (leader != nullptr && leader->GetUnit() == nullptr && leader->IsActive())
      search.Consider(leader, false);
  }
  return search.Result();
}

// The country's free active leaders and its units' active commanders by kind and rank (ranks
// 0-2), the units' total size, and BestToPromoteAll, all in one walk over the units and one
// over the leaders: the counts add up in any order, and the units are weighed before the
// leaders as BestToPromoteAll weighs them.
// Asked of every computer country each day: the small questions asked of each unit and leader
// are made inline.
[[gnu::flatten]] SPromotions CountAndFindPromotions(const CVXCountry& c,
                                                    int (&counts)[LEADER_AIR + 1][3], int& total) {
  for (auto& kind : counts)
    for (int& n : kind) n = 0;
  const auto count = [&](const CVXLeader& leader) {
    if (leader.type >= LEADER_GENERAL && leader.type <= LEADER_AIR && leader.rank >= 0 &&
        leader.rank < 3)
      ++counts[leader.type][leader.rank];
  };
  CPromotionSearch search;
  total = 0;
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit == nullptr) continue;
    // Units without a commander still add to the total size, because the wanted number of leaders
    // is measured against all units.
    total += unit->GetUnitSize();
    CVXLeader* commander = unit->GetOwnCommander();
    if (commander == nullptr) continue;
    // Counting asks for an active commander, weighing doesn't. Commanders of units other than land
    // units are counted but not weighed, so such a leader is considered only while free.
    if (commander->IsActive()) count(*commander);
    if (unit->isLandUnit()) search.Consider(commander, true);
  }
  for (auto it = c.m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* leader = AsLeader(it.Get());
    // Leaders with a unit are skipped, so that a commander already counted with his unit isn't
    // counted twice.
    if (leader == nullptr || leader->GetUnit() != nullptr || !leader->IsActive()) continue;
    count(*leader);
    search.Consider(leader, false);
  }
  return search.Result();
}

}  // namespace

// The unnamed parameters have no effect; rank and type alone decide. Nothing happens when no
// candidate is found.
void CVXCountry::PromoteTheBestLeaderTo(int rank, int, float, int, int type) {
  if (CVXLeader* best = BestToPromote(*this, rank, type)) PromoteLeader(best, true);
}

// Promotes at most one leader for each kind and rank in a run, and only where the number of
// leaders falls short of the preferred share.
void CVXCountry::auto_PromoteLeaders() {
  // The free leaders and the commanders of the three kinds are counted by rank, and the leaders
  // to promote looked for, in one walk, and again only after a promotion: counting and looking
  // change nothing. After a promotion the kind's counts stay those of the walk before it.
  int counts[LEADER_AIR + 1][3];
  int total = 0;
  bool counted = false;
  SPromotions promotions;
  bool found = false;
  for (CVXLeaderType type : {LEADER_GENERAL, LEADER_ADMIRAL, LEADER_AIR}) {
    float share[3];
    bool known = true;
    for (int k = 0; k < 3 && known; ++k) known = LeaderShare(*this, type, k, share[k]);
    // A missing share ends the whole run, not just this kind. LeaderShare fails here only when the
    // country has no preferences.
    if (!known) return;
    if (!counted) {
      promotions = CountAndFindPromotions(*this, counts, total);
      counted = found = true;
    }
    const int* n = counts[type];
    // The wanted number is rounded down. A share of 0.25 with a total size of 50 gives 12.5, so
    // 12: with 11 leaders one is promoted, with 12 none.
    for (int k = 0; k < 3; ++k)
      if (n[k] < static_cast<int>(share[k] * static_cast<float>(total))) {
        // After a promotion the earlier result is stale, as it may still name the leader just
        // promoted, so the candidates are searched again before the next rank is filled.
        if (!found) {
          promotions = BestToPromoteAll(*this);
          found = true;
        }
        if (CVXLeader* best = promotions.best[type][k]) {
          PromoteLeader(best, true);
          counted = found = false;
        }
      }
  }
}
