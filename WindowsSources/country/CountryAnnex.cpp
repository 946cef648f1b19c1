// A country leaving the game: annexed by another or dropped. Both untangle it from provinces,
// units, leaders, relations, treaties, alliances, wars and queued events; then every country
// settles the units that now stand in the wrong place.
#include <algorithm>

#include "WindowsCompat/Logging.h"
#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Alliance.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {

constinit Kestrel::Logging gLog("ai", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kInfo);

// Shared by annexation and dropping: a second one started meanwhile does nothing.
bool gInAnnexation = false;
// The country whose queued events are being cancelled.
int gCancelledCountry = 0;

constexpr int CIVIL_WAR_EXCEPTION = 47;

const DynamicID& IdOf(const CVXUnit* unit) {
  return static_cast<const CVXDynamicObject*>(unit)->GetID();
}

// A division of another country now: re-made from the global model, strength and organisation
// kept (strength no more than the new maximum).
void Reinit(CDivision* division, CVXCountry* country) {
  division->SetCountry(country);
  CDivisionTemplate* model = gGlobal.FindDivisionTemplate(division->type, division->model);
  if (model == nullptr) return;
  const float strength = division->strength;
  const float organisation = division->organisation;
  division->Init(model, division->extra, division->brigade_model, false);
  division->strength = std::min(division->max_strength, strength);
  division->organisation = organisation;
}

// Every attacker makes peace with a defender that leaves, and the other way round; a war left
// without a side is deleted.
void LeaveWars(int target) {
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone();) {
    auto* war = dynamic_cast<CVXWar*>(it.Get());
    it = it.Next();
    if (war == nullptr) continue;
    for (CVXAlliance* side : {war->m_pAttackers, war->m_pDefenders}) {
      if (side == nullptr || !side->IsParticipant(target)) continue;
      side->Participants().Remove(target);
      CVXAlliance* other = side == war->m_pAttackers ? war->m_pDefenders : war->m_pAttackers;
      if (other == nullptr) continue;
      for (auto p = other->Participants().Head(); !p.IsNone(); p = p.Next())
        if (CVXCountry* enemy = CVXCountry::Get(p.Get())) enemy->SetAtPeace(target);
    }
    const bool attackers = war->m_pAttackers && !war->m_pAttackers->Participants().IsEmpty();
    const bool defenders = war->m_pDefenders && !war->m_pDefenders->Participants().IsEmpty();
    if (!attackers || !defenders) gGlobal.m_Wars.Delete(war);
  }
}

// The country's provinces, copied: conquest changes the lists walked.
void Copy(const CList<int>& list, CList<int>& copy) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) copy.AddTail(it.Get());
}

// Every province the country holds goes back under its owner's control.
void ReturnControl(const CList<int>& controlled) {
  CList<int> provinces;
  Copy(controlled, provinces);
  for (auto it = provinces.Head(); !it.IsNone(); it = it.Next())
    if (CProvince* p = CProvince::GetProvince(it.Get())) p->SetController(p->GetOwner(), true);
}

// Every treaty of the country is removed and deleted, the trade and pact flags of both parties
// cleared.
void RemoveTreatiesOf(int target) {
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone();) {
    auto* treaty = dynamic_cast<CVXTreaty*>(it.Get());
    it = it.Next();
    if (treaty == nullptr || (treaty->m_First != target && treaty->m_Second != target)) continue;
    CVXCountry* a = CVXCountry::Get(treaty->m_First);
    CVXCountry* b = CVXCountry::Get(treaty->m_Second);
    if (a && b && a->m_pDiplomacy && b->m_pDiplomacy) {
      for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        CVXDipRelation* relation = x->m_pDiplomacy->GetRelation(y->GetCountryID());
        if (treaty->m_Kind == TREATY_TRADE) relation->m_bTrade = false;
        if (treaty->m_Kind == TREATY_NON_AGGRESSION) relation->m_bNonAggression = false;
      }
    }
    if (a) a->m_Treaties.Remove(treaty);
    if (b) b->m_Treaties.Remove(treaty);
    gGlobal.m_Treaties.Delete(treaty);
  }
}

void RemoveFromAlliances(int target) {
  for (auto it = gGlobal.m_Alliances.Head(); !it.IsNone(); it = it.Next())
    if (auto* a = dynamic_cast<CVXAlliance*>(it.Get())) a->Participants().Remove(target);
}

// No country keeps the target as its master.
void FreePuppets(int target) {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* c = CVXCountry::Get(id);
        c && c->m_pDiplomacy && c->m_pDiplomacy->m_Master == target)
      c->m_pDiplomacy->m_Master = 0;
}

void AllAfterWarPeace(int except) {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* country = CVXCountry::Get(id); country && id != except)
      country->AfterWarPeace();
}

}  // namespace

// ---- Queued events of a country that goes ----

void CVXCountry::ReDirectEvents(CVXEvent* event) {
  const CVXID gone(ID_COUNTRY, static_cast<uint32_t>(gCancelledCountry));
  if (event->GetReceiver() == gone || event->GetSender() == gone) event->SetReceiver(NOID);
}

void RedirectQueuedEvents(int from, int to) {
  CountryRedirect::_FromCountry = CVXID(ID_COUNTRY, static_cast<uint32_t>(from));
  CountryRedirect::_ToCountry = CVXID(ID_COUNTRY, static_cast<uint32_t>(to));
  // Both the immediate queue and the dated events: nothing waiting for the old tag is lost.
  gEventScheduler.ForEach(&ReDirectEvents2);
}

// ---- Annexation ----

void CVXCountry::Annex(CVXCountryID target, bool datePast, bool keepOccupiers) {
  if (target == REBEL_COUNTRY || gInAnnexation) return;
  if (gGlobal.m_pScenarioInformation) gGlobal.m_pScenarioInformation->m_Selectable.Remove(target);
  CVXCountry* annexed = Get(target);
  const int self = GetCountryID();
  if (annexed == nullptr) {
    AllAfterWarPeace(target);
    return;
  }
  const bool civilWar = HasCivilWar(target);
  gInAnnexation = true;

  // Every country's ties to the annexed one.
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* c = Get(id);
    if (c == nullptr) continue;
    if (c->m_pDiplomacy) {
      c->m_pDiplomacy->GetRelation(target)->m_bRefuseTrade = false;
      if (c->m_pDiplomacy->m_Master == target) c->m_pDiplomacy->m_Master = 0;
    }
    for (auto it = c->m_Units.Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      if (unit->originalOwner == target) unit->originalOwner = NO_COUNTRY_MARKER;
      if (CVXLeader* commander = unit->GetOwnCommander();
          commander && c != annexed &&
          (commander->GetCountry() == annexed || commander->country == target)) {
        commander->SetCountry(c);
        commander->SetUnit(nullptr);
        unit->SetCommander(nullptr);
      }
      for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) Reinit(d.Get(), c);
    }
    if (c != annexed)
      for (auto it = c->m_Leaders.Head(); !it.IsNone(); it = it.Next())
        if (auto* leader = dynamic_cast<CVXLeader*>(it.Get());
            leader && (leader->GetCountry() == annexed || leader->country == target))
          leader->SetCountry(c);
  }

  // The annexed country's units: to the annexer in a civil war, fleets to an ally, else off the
  // map.
  CList<CVXUnit*> units;
  for (auto it = annexed->m_Units.Head(); !it.IsNone(); it = it.Next()) units.AddTail(it.Get());
  const CVXAlliance* alliance = annexed->m_pAlliance;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    const bool switching = civilWar && target != CIVIL_WAR_EXCEPTION;
    if (CVXLeader* commander = unit->GetOwnCommander()) {
      if (switching) commander->SetCountry(this);
      commander->SetUnit(nullptr);
      unit->SetCommander(nullptr);
    }
    int receiver = 0;
    bool first = false;
    if (switching) {
      receiver = self;
      first = true;
      gLog.info("Allegiance changed at annexation... (civil war)");
    } else if (unit->isNavalUnit() && alliance && alliance->Participants().GetSize() >= 2) {
      for (auto p = alliance->Participants().Head(); !p.IsNone() && receiver == 0; p = p.Next())
        if (p.Get() != target) receiver = p.Get();
    }
    if (receiver != 0) {
      auto* move = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_,
                                    CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
      move->GetBlock()->unit = IdOf(unit);
      move->GetBlock()->flag1 = first ? 0 : 1;
      move->GetBlock()->flag2 = first ? 1 : 0;
      ProcessLocalEvent(move);
      continue;
    }
    if (CProvince* where = unit->GetProvince()) {
      where->RemoveUnit(unit);
      RemoveFromBattles(*where, unit);
    }
    unit->SetCountry(nullptr);
  }

  if (!civilWar)
    m_Belligerence = std::max(
        0.0f, m_Belligerence + 0.5f * static_cast<float>(annexed->m_OwnedProvinces.GetSize()));

  // The provinces.
  CList<int> owned;
  Copy(annexed->m_OwnedProvinces, owned);
  for (auto it = owned.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    CVXCountry* holder = p->GetController();
    CVXCountry* heir =
        holder && holder != annexed && holder->GetCountryID() != REBEL_COUNTRY ? holder : this;
    if (m_pAlliance)
      for (auto m = m_pAlliance->Participants().Head(); !m.IsNone(); m = m.Next()) {
        CVXCountry* member = Get(m.Get());
        if (member && member != annexed && member->m_NationalProvinces.Contains(it.Get())) {
          heir = member;
          break;
        }
      }
    const bool holderReal = holder && holder != annexed && IsRealCountry(holder->GetCountryID());
    if (!keepOccupiers && holderReal && holder->m_pAlliance != m_pAlliance) {
      p->Conquer(holder, false);
    } else {
      if (holder && holder->m_pAlliance && holder->m_pAlliance == m_pAlliance)
        p->SetController(heir, true);
      p->Conquer(heir, false);
    }
    CVXCountry* now = p->GetController();
    if (now != this && p->GetOwner() == annexed && !(now && IsEnemy(now->GetCountryID())))
      p->SetController(this, true);
    if (p->GetOwner() == this && datePast) {
      CDate back = CVXGame::GetCurrentDate();
      back.year = static_cast<int16_t>(back.year - 3);
      p->SetControlDate(back);
    }
  }
  ReturnControl(annexed->m_ControlledProvinces);

  annexed->Cleanup();
  if (annexed->m_pLeaderTable) annexed->m_pLeaderTable->RemoveAll();
  // The free leaders go with the country: out of the world's list first, so none is left behind.
  for (auto it = annexed->m_Leaders.Head(); !it.IsNone(); it = it.Next())
    if (auto* leader = dynamic_cast<CVXLeader*>(it.Get())) gGlobal.m_Leaders.Remove(leader);
  while (!annexed->m_Leaders.IsEmpty()) annexed->m_Leaders.Delete(annexed->m_Leaders.Head().Get());

  if (civilWar) {
    for (auto it = annexed->m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
      CDivision* division = it.Get();
      if (division->type != DIV_NONE) {
        Reinit(division, this);
      } else {
        division->SetCountry(this);
      }
      division->redep_target = 0;
      division->redep_unit_leader = NOID;
      division->redep_unit_name.SetName("");
      m_ForcePool.AddTail(division);
    }
    annexed->m_ForcePool.RemoveAll();
    for (auto it = annexed->m_Developments.Head(); !it.IsNone(); it = it.Next()) {
      it.Get()->m_pOwner = this;
      m_Developments.AddTail(it.Get());
    }
    annexed->m_Developments.RemoveAll();
  }
  AddOil(annexed->m_Oil);
  AddRareMaterials(annexed->m_RareMaterials);
  AddMetal(annexed->m_Metal);
  AddEnergy(annexed->m_Energy);
  AddSupplies(annexed->m_Supplies);
  AddMoney(annexed->m_Money);
  if (civilWar) {
    // The convoys are broken up: their ships go to the annexed country's pools first.
    while (!annexed->m_Convoys.IsEmpty()) {
      CConvoy* convoy = annexed->m_Convoys.Head().Get();
      annexed->m_Convoys.Remove(annexed->m_Convoys.Head());
      annexed->m_Escorts += static_cast<float>(convoy->m_Escorts);
      annexed->m_Transports += static_cast<float>(convoy->m_Transports);
      delete convoy;
    }
    m_Transports += static_cast<float>(static_cast<int>(annexed->m_Transports));
    m_Escorts += static_cast<float>(static_cast<int>(annexed->m_Escorts));
    AddManPower(annexed->m_ManPower);
  }
  for (auto it = m_Leaders.Head(); !it.IsNone(); it = it.Next())
    if (auto* leader = dynamic_cast<CVXLeader*>(it.Get())) leader->SetCountry(this);

  // Treaties, alliances and wars. Peace made in leaving the wars writes treaties with the
  // annexed country: they go too, so none outlives it.
  RemoveTreatiesOf(target);
  RemoveFromAlliances(target);
  LeaveWars(target);
  RemoveTreatiesOf(target);

  const int local = GetLocalCountryID();
  if (target != local) {
    gCancelledCountry = target;
    gEventScheduler.ForEach(&CVXCountry::ReDirectEvents);
  }
  WORLD_SHOW(RefreshPlayerWindows);
  FreePuppets(target);
  if (annexed != this) {
    for (int id = 0; id < PROVINCE_ROWS; ++id) {
      const CProvince* province = CProvince::GetProvince(id);
      if (province == nullptr || province->GetCombats() == nullptr) continue;
      for (auto it = province->GetCombats()->Head(); !it.IsNone(); it = it.Next())
        for (CVXCombatant* side : {it.Get()->GetAttacker(), it.Get()->GetDefender()})
          if (side != nullptr && side->GetLeaderCountryID() == target) side->SetLeaderCountry(self);
    }
  }
  annexed->m_bDropped = true;
  if (target == local) {
    auto* winner = new CVXWinnerEvent(_CVXEVT_GAME_WINNER_, ALLID);
    winner->GetBlock()->country = static_cast<uint32_t>(self);
    ProcessLocalEvent(winner);
  } else if (annexed != this) {
    if (gpGameQ) gpGameQ->Remove(annexed);
    delete annexed;
  }
  AllAfterWarPeace(target);
  gInAnnexation = false;
  if (gWorldLinks.InvalidateMap) gWorldLinks.InvalidateMap();
  if (annexed != this) {
    RefreshKnowledge();
    CVXDipRelation::SetFlags();
    RefreshFogOfWar();
  }
}

// ---- Dropping ----

void CVXCountry::Drop() {
  const int self = GetCountryID();
  if (self == REBEL_COUNTRY) return;
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* c = Get(id); c && c->m_pDiplomacy)
      c->m_pDiplomacy->GetRelation(self)->m_bRefuseTrade = false;
  CList<int> owned;
  Copy(m_OwnedProvinces, owned);
  for (auto it = owned.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    CVXCountry* holder = p->GetController();
    if (holder && holder != this && IsRealCountry(holder->GetCountryID())) {
      p->Conquer(holder, false);
    } else {
      p->SetOwner(nullptr);
      p->SetController(nullptr, true);
    }
  }
  ReturnControl(m_ControlledProvinces);
  Cleanup();
  if (m_pLeaderTable) {
    for (auto it = m_pLeaderTable->Head(); !it.IsNone(); it = it.Next()) {
      gGlobal.m_Leaders.Remove(it.Get());
      m_Leaders.Remove(it.Get());
      delete it.Get();
    }
    m_pLeaderTable->RemoveAll();
  }
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next())
    if (CProvince* where = it.Get()->GetProvince()) where->RemoveUnit(it.Get());
  m_Units.RemoveAll();
  LeaveWars(self);
  // Nothing may name the dropped country afterwards: its treaties and memberships go as well.
  RemoveTreatiesOf(self);
  RemoveFromAlliances(self);
  FreePuppets(self);
  m_bDropped = true;
  if (gpGameQ) gpGameQ->Remove(this);
  delete this;
  AllAfterWarPeace(self);
  gInAnnexation = false;
}

// ---- Settling units after a change of relations ----

void CVXCountry::AfterWarPeace() {
  CVXCombatServer::DiplomaticRelationChanged(this);
  // Units standing on the map are no longer exiled; a copy list asks the unit list's own rule.
  CVXUnitList standing;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) standing.AddTail(it.Get());
  standing.UpdateExiled();
  standing.RemoveAll();
  CList<CVXUnit*> units;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) units.AddTail(it.Get());
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    const bool idle = !unit->IsMoving() && !unit->InCombat();
    if (unit->isExiled && idle && !unit->isRetreating) {
      unit->isDisbanded = true;
      if (CVXGame::IsHost()) {
        CVXCountry* original = unit->GetOriginalOwner();
        for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
          if (original) original->RemoveDivision(d.Get(), 0);
        auto* remove = new CVXUnitEvent(_CVXEVT_UNITDELETE_, GetID());
        remove->GetBlock()->unit = IdOf(unit);
        remove->GetBlock()->flag1 = 1;
        remove->GetBlock()->flag2 = 0;
        ProcessGlobalEvent(remove);
      }
    } else if (idle && CVXGame::IsHost()) {
      CVXCombatServer::NewUnitArrived(unit, unit->GetLocation());
    }
    CVXCountry* original = unit->GetOriginalOwner();
    if (original && original != this && IsEnemy(original->GetCountryID()))
      original->GiveControl(unit, original);
  }
}
