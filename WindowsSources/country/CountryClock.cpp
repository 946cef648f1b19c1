// The country's clock: its hourly housekeeping, the daily economy and checks, the monthly
// belligerence and rank, the yearly review, the tick loop and the set-up when the game starts.
// Steps owned by subsystems not built yet go through their entry points (CountryEconomy.h).
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "ai/Preferences.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountrySupplyDraws.h"
#include "history/Command.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/MilitaryScores.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "military/UnitUpkeep.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/ProductionTick.h"
#include "politics/Technology.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {

bool IsComputer(const CVXCountry& c) {
  const int id = c.GetCountryID();
  return id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] == CONTROL_COMPUTER;
}

// Calls an entry point of another subsystem, or reports it missing.
template <class Fn, class... Args>
void Step(Fn fn, const char* what, Args... args) {
  if (fn != nullptr)
    fn(args...);
  else
    ReportNotBuilt(what);
}

// The bytes of a unit of the largest kind: the hourly update reads the unit's first lines and
// its kind's fields at the object's end.
constexpr size_t kUnitBytes =
    std::max({sizeof(CVXLandUnit), sizeof(CVXAirUnit), sizeof(CVXNavalUnit)});

// The bytes of a province the routine reads first: its units, battles, neighbours and controller.
constexpr size_t kProvinceBytes = std::min<size_t>(sizeof(CProvince), 640);

// Offers an event to every unit not marked destroyed, the list locked meanwhile.
void OfferToUnits(CVXCountry& c, CVXEvent* event) {
  if (c.m_Units.IsEmpty()) return;
  c.m_Units.Lock();
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    // Each unit is read once an hour: the next one comes into the cache while this one works.
    it.PrefetchNext(kUnitBytes);
    if (it.Get() != nullptr) it.Get()->Update(event);
  }
  c.m_Units.Unlock();
}

// The hour's pass: each unit's routine first reads its divisions, which lie apart from it behind
// list nodes of their own. The pass runs ahead in steps, each reading only what an earlier step
// fetched: the unit three ahead comes into the cache with the list node after it, the first
// division node, commander and province of the one two ahead, and the first division of the
// next one with the node after it. Hints only.
void OfferHourToUnits(CVXCountry& c, CVXEvent* event) {
  if (c.m_Units.IsEmpty()) return;
  using Units = CList<CVXUnit*>;
  // A unit marked removed during the pass may be gone: nothing of it is read ahead.
  auto unitAt = [](Units::Iterator at) -> const CVXUnit* {
    return at.IsNone() || at.IsRemoved() ? nullptr : at.Get();
  };
  // What the first unit's regain asks of the country lies apart from both: its policy, the
  // ministers whose personalities count and its supply figures come in while the first units
  // are read.
  __builtin_prefetch(c.m_pDomesticPolicy);
  __builtin_prefetch(&c.m_TransportCapacity);
  __builtin_prefetch(&c.m_HQSupplyEff);
  __builtin_prefetch(&c.m_SupplyDistMod);
  for (int position : {HeadOfState, ChiefOfStaff, ChiefOfArmy})
    __builtin_prefetch(c.GetMinister(position));
  c.m_Units.Lock();
  // Closed however the pass ends.
  struct SPass {
    SPass() { CVXUnit::BeginHourPass(); }
    ~SPass() { CVXUnit::EndHourPass(); }
  } pass;
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    const auto one = it.Next();
    const auto two = one.IsNone() ? one : one.Next();
    if (!two.IsNone()) {
      two.PrefetchNext(kUnitBytes);
      if (const CVXUnit* unit = unitAt(two)) {
        if (const auto first = unit->Head(); !first.IsNone()) __builtin_prefetch(first.GetNode());
        if (unit->commander != nullptr && unit->commanderLogistics == 0)
          __builtin_prefetch(&unit->commander->traits);
        if (const CProvince* here = unit->GetProvince()) {
          const char* bytes = reinterpret_cast<const char*>(here);
          for (size_t offset = 0; offset < kProvinceBytes; offset += 64)
            __builtin_prefetch(bytes + offset);
        }
      }
    }
    if (const CVXUnit* unit = unitAt(one)) {
      if (const auto first = unit->Head(); !first.IsNone()) {
        // The regain reads the one line from the division's country to its kept kind.
        __builtin_prefetch(&first.Get()->m_pCountry);
        __builtin_prefetch(first.GetNode()->next);
      }
    }
    if (it.Get() != nullptr) it.Get()->Update(event);
  }
  c.m_Units.Unlock();
}

// The forces waiting to serve draw their supplies at the acting capital: the pooled divisions
// that stand in no unit their current use, and each division line the use of the model it builds
// (halved for ships). The amounts are gathered in order and drawn in one go.
void DrawWaitingSupplies(CVXCountry& c) {
  CProvince* capital = CProvince::GetProvince(c.m_ActingCapital);
  if (capital == nullptr) return;
  static std::vector<float> amounts;
  amounts.clear();
  for (auto it = c.m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
    it.PrefetchNext(std::min<size_t>(sizeof(CDivision), 192));
    const CDivision* division = it.Get();
    if (division == nullptr || division->GetUnit() != nullptr) continue;
    amounts.push_back(division->GetCurrentSupplyConsumption());
  }
  // Lines of one kind mostly build one model: the use of the last model of each kind is kept
  // for the next line of that kind (the draws change no model).
  int lastModel[DIVISION_TYPE_COUNT];
  float lastSupply[DIVISION_TYPE_COUNT];
  std::fill(std::begin(lastModel), std::end(lastModel), -1);
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    it.PrefetchNext(std::min<size_t>(sizeof(CDivisionDevelopment), 128));
    if (it.Get() == nullptr || !it.Get()->IsDivisionDev()) continue;
    const auto* line = static_cast<const CDivisionDevelopment*>(it.Get());
    const int type = line->m_Type;
    float supply;
    if (type < 0 || type >= DIVISION_TYPE_COUNT || line->m_Model < 0) {
      supply = c.CalcDivisionDevSupply(type, line->m_Model);
    } else {
      if (lastModel[type] != line->m_Model) {
        lastModel[type] = line->m_Model;
        lastSupply[type] = c.CalcDivisionDevSupply(type, line->m_Model);
      }
      supply = lastSupply[type];
    }
    if (CDivision::IsNaval(static_cast<VLTDivisionType>(line->m_Type))) supply *= 0.5f;
    amounts.push_back(supply);
  }
  DrawSuppliesEach(c, amounts.data(), amounts.size(), *capital);
}

// A new game starts with the secret weapons switched off: each one the country does not know
// joins its deactivated technologies, and each technology an invention event of the country
// would activate leaves them again.
void DeactivateSecretWeapons(CVXCountry& c) {
  constexpr int kSecretWeapons = 6;  // the seventh technology group
  if (const CTechnology* group = CTechnology::GetGroup(kSecretWeapons)) {
    for (auto it = group->m_Technologies.Head(); !it.IsNone(); it = it.Next()) {
      const CVXID id = it.Get()->GetID();
      if (!c.m_KnownTechs.Contains(id) && !c.m_DeactivatedTechs.Contains(id))
        c.m_DeactivatedTechs.AddTail(id);
    }
  }
  for (auto it = c.m_Inventions.Head(); !it.IsNone(); it = it.Next()) {
    const CVXGameEvent* event = CVXGameEvent::Find(static_cast<int>(it.Get().number));
    if (event == nullptr) continue;
    for (const CVXCommandList& action : event->m_Actions)
      for (auto command = action.Head(); !command.IsNone(); command = command.Next())
        if (command.Get() != nullptr && command.Get()->type == CMD_ACTIVATE)
          c.m_DeactivatedTechs.Remove(CVXID(17, static_cast<uint32_t>(command.Get()->which)));
  }
}

// A computer country's leaders and its units' commanders take the rank of the new year; its
// preference file is chosen again when its preferences ask for it.
void YearlyReview(CVXCountry& c) {
  for (auto it = c.m_Leaders.Head(); !it.IsNone(); it = it.Next())
    if (auto* leader = dynamic_cast<CVXLeader*>(it.Get())) leader->SetToYearRank();
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next())
    if (CVXLeader* commander = it.Get() ? it.Get()->GetOwnCommander() : nullptr)
      commander->SetToYearRank();
  if (c.m_pPreferences != nullptr && c.m_pPreferences->m_Switch) c.SetAIPrefs();
}

}  // namespace

int CVXCountry::handleTimerHour(CVXTimeEvent* event) {
  if (m_bConvoyMaintenance) {
    // The computer's countries keep their convoys; the local player's when its options ask so.
    const bool primary = IsPrimaryLocal();
    if ((!primary && IsAI()) ||
        (primary && gpSettings != nullptr && gpSettings->Record().autoConvoyMaintenance != 0))
      auto_MaintainConvoys();
    m_bConvoyMaintenance = false;
  }
  const int slots = std::clamp(GetMaxTechSlots(), 0, TECH_SLOT_COUNT);
  for (int slot = slots; slot < TECH_SLOT_COUNT; ++slot) {
    if (m_TechSlots[slot] == NOID) continue;
    ClearResearchSlots(this, slots);
    break;
  }
  // Most countries control no other's forces: the flags are searched at once first.
  if (std::memchr(m_MilitaryControl, 1, sizeof m_MilitaryControl) != nullptr)
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (m_MilitaryControl[id] && IsEnemy(id)) m_MilitaryControl[id] = false;
  OfferHourToUnits(*this, event);
  if (!m_ForcePool.IsEmpty() || !m_Developments.IsEmpty()) DrawWaitingSupplies(*this);
  if (IsComputer(*this) && !m_Developments.IsEmpty()) RepriceProduction(this);
  if (m_Supplies < 0.0f) m_Supplies = 0.0f;
  RefreshKnowledgeWhenChanged();
  if (CVXGame::GetCurrentDate().hour == 0) {
    PerformReinforceAndUpgrade(true);
    RunAutomatedSystems();
  }
  return 0;
}

int CVXCountry::handleTimerDay(CVXTimerEvent* event) {
  const CDate today = event->GetBlock()->date;
  const int id = GetCountryID();
  CalcDivisionCount();
  m_EnergyUse = m_RareMaterialsUse = m_MetalUse = 0.0f;
  MakeJealousNeighbours();
  if (CVXGame::IsHost() && (today.day + id) % 14 == 0) RevoltServer();
  if (today.day % 7 == 0) CalcMilitaryScores(this);
  // The transport load reads the own divisions' draws the income walk read: the total IC
  // between them moves no unit.
  static SOwnDivisionDraws ownDraws;
  IncomeProcess(&ownDraws);
  CalculateTotalIC();
  CalculateTC(&ownDraws);
  TickResources(static_cast<float>(m_TotalIC) * m_ConsumerShare);
  m_Dissent = std::clamp(m_Dissent + GetDissentProgress(), 0.0f, 100.0f);
  RepairInPort(*this);
  if (CVXGame::IsHost() && !m_ForcePool.IsEmpty()) ReturnDivisions(today);
  if (!m_Developments.IsEmpty()) FinishProvinceProjects(this);
  const CDate next = GetNextNuke();
  if (next.year > 0 && today >= next) {
    ++m_Nukes;
    // The next bomb is counted from this one.
    m_NextNuke = today;
  }
  if (CVXRules::_ProductionOn && !m_Developments.IsEmpty()) {
    const float available =
        std::min(static_cast<float>(m_TotalIC) * m_ProductionShare, GetICFromResources());
    ProductionProgress(this, available);
  }
  if (CVXRules::_TechnologyOn) {
    m_ResearchCost = 0.0f;
    if (!m_Projects.IsEmpty()) {
      auto* tick =
          new CVXIntEvent(_CVXEVT_TICK_PROGRESS_, CVXID(ID_COUNTRY, static_cast<uint32_t>(id)));
      tick->GetBlock()->value = today.GetHours() + m_Units.GetSize() + id;
      // Served at once, on today's date: a joiner may take the host's next hours before its
      // queue comes round, and research would run on another day's terms there.
      ProcessLocalEvent(tick);
    }
  }
  DetermineTAEffectivity();
  for (int r = 0; r < RESOURCE_COUNT; ++r)
    Account(ACC_CONVOY_IN, r) = Account(ACC_CONVOY_OUT, r) = 0.0f;
  for (auto it = m_Convoys.Head(); !it.IsNone(); it = it.Next()) it.Get()->RunDay();
  m_SupplyExpense = GetDailyExpense(RESOURCE_SUPPLIES);
  if (CVXGame::IsHost() && gGlobal.m_pEventServer)
    gGlobal.m_pEventServer->GoInventionEvent(GetCountryID());
  // The day event has its handler, so it never takes the default path: the relations' drift
  // is offered the day here (the units take no day event).
  if (m_pDiplomacy != nullptr) m_pDiplomacy->Update(event);
  return 0;
}

int CVXCountry::handleTimerMonth(CVXTimerEvent* event) {
  const float rate = AmIAtWar() ? GetWarBelligerenceRate() : GetPeaceBelligerenceRate();
  m_Belligerence = std::max(0.0f, m_Belligerence + rate);
  CalcMaxManPower();
  CalculatePower();
  UpdateSubObjects(event);
  int rank = 1;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* other = Get(id);
    if (other != nullptr && other != this && other->m_VictoryPoints > m_VictoryPoints) ++rank;
  }
  m_VPRank = rank;
  return 0;
}

int CVXCountry::handleTimerYear(CVXTimerEvent* event) {
  if (IsComputer(*this)) YearlyReview(*this);
  UpdateSubObjects(event);
  return 0;
}

int CVXCountry::handleTimerTickLoop(CVXGenericEvent* event) {
  UpdateCapital();
  if (AmIAtWar())
    m_LastWar = CVXGame::GetCurrentDate();
  else
    m_LastPeace = CVXGame::GetCurrentDate();
  const int slots = std::clamp(GetMaxTechSlots(), 0, TECH_SLOT_COUNT);
  for (int slot = slots; slot < TECH_SLOT_COUNT; ++slot) m_TechSlots[slot] = NOID;
  const CVXCountry* master = m_pDiplomacy ? Get(m_pDiplomacy->m_Master) : nullptr;
  if (master != nullptr && master != this) m_Belligerence = std::max(0.0f, master->m_Belligerence);
  const int id = GetCountryID();
  if (IsRealCountry(id)) {
    if (m_OwnedProvinces.IsEmpty()) {
      Annex(id, false, false);
      return 0;
    }
    if (!IsOwning(m_Capital)) {
      int best = 0, bestScore = -1;
      for (auto it = m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
        const CProvince* p = CProvince::GetProvince(it.Get());
        if (p == nullptr || !IsControlling(it.Get())) continue;
        const int score =
            static_cast<int>(p->GetMaximumIC() + static_cast<float>(p->GetManpower()) +
                             p->GetInfrastructure() / 10.0f);
        if (score > bestScore) {
          bestScore = score;
          best = it.Get();
        }
      }
      if (best > 0) m_Capital = m_ActingCapital = best;
    }
  }
  OfferToUnits(*this, event);
  return 0;
}

int CVXCountry::handleGameStarted(CVXGenericEvent* event) {
  SetCapital();
  if (IsLocal()) RefreshFogOfWar();
  InstallMinisters(false);
  UpdateGovernment(4.0f);
  // A saved game brings its relations with it.
  if (!CVXGame::IsLoadedFromSave()) InitRelations();
  CalculateDistances();
  RefreshKnowledge();
  if (gWorldLinks.SessionOpen && gWorldLinks.SessionOpen())
    Step(gWorldLinks.DisableCheckForPlayers, "CNetwork::DisableCheckForPlayers");
  CalcMaxManPower();
  // A saved game brings the total IC of its last day's step (and that step's turning of energy
  // into oil); one saved without it has it worked out here.
  if (!CVXGame::IsLoadedFromSave() || m_TotalIC == 0) CalculateTotalIC();
  CalculateTC();
  CalcMilitaryScores(this);
  // The units' first draw of fuel and supplies is what the expense below counts.
  PrepareUnitsAtStart(*this);
  m_SupplyExpense = 24.0f * m_SuppliesDrawn;
  UpdateExiled(m_Units);
  PerformReinforceAndUpgrade(false);
  UpdateSubObjects(event);
  CalculatePower();
  Init();
  if (CVXGame::IsHost() && gGlobal.m_pEventServer)
    gGlobal.m_pEventServer->ScheduleNextRandomEvent(GetCountryID());
  gGlobal.UpdateConvoys();
  // The day's automated systems ran before the game was saved; run again on the day's empty
  // accounts they would take the transports off convoys the day still needs.
  if (!CVXGame::IsLoadedFromSave()) RunAutomatedSystems();
  DetermineTAEffectivity();
  if (!CVXGame::IsLoadedFromSave()) DeactivateSecretWeapons(*this);
  return 0;
}
