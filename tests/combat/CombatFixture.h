#pragma once
// A small world for the battles: the units' world of the military tests (countries 1 and 2 at
// war, three land provinces and a sea zone) with a rear province behind the enemy's, the host's
// router with the combat server and the battles' entry points. The move orders the battles give
// the unit server are recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "combat/AirCombat.h"
#include "combat/Bombardment.h"
#include "combat/Combat.h"
#include "combat/CombatInstall.h"
#include "combat/CombatKinds.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "combat/NavalCombat.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "military/Leader.h"
#include "military/UnitServer.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Server.h"
#include "session/WorldLinks.h"
#include "tests/military/UnitsFixture.h"
#include "tests/session/EventFixture.h"

struct MoveOrder {
  DynamicID unit;
  int province;
};

inline std::vector<MoveOrder>& MoveOrders() {
  static std::vector<MoveOrder> orders;
  return orders;
}

class CombatFixture : public UnitsFixture {
 protected:
  static constexpr int kRear = 5;

  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    savedCombat_ = gWorldLinks;
    InstallCombatLinks();
    delete gpServer;
    gpServer = new CVXServer;
    CreateDomainServers();
    delete gGlobal.m_pUnitServer;
    gGlobal.m_pUnitServer = new RecordingUnitServer;
    MoveOrders().clear();
    for (int p : {kHome, kBorder}) P(p).SetOwner(own_);
    for (int p : {kEnemy, kRear}) P(p).SetOwner(foe_);
    P(kRear).InitController(foe_);
    Link(kEnemy, kRear);
    // A first defence roll never blocks, and later shots get through too: every shot hits.
    gGlobal.m_CombatVars[52] = 0.0f;
    gGlobal.m_CombatVars[53] = 0.0f;
    gGlobal.m_CombatVars[54] = 0.0f;
    SetDate(kStart);
    vxsrand(11);
    ResetNotBuiltReports();
  }

  void TearDown() override {
    gEventScheduler.Erase();
    for (int p = 0; p <= kRear; ++p) {
      CProvince& province = P(p);
      while (province.GetCombats() != nullptr && !province.GetCombats()->IsEmpty())
        province.DeleteCombat(province.GetCombats()->Head().Get());
      province.GetUnitList().RemoveAll();
    }
    // A change of controller gives the taker a land area.
    CVXOwnerArea::CleanupAllOwnerAreas();
    DeleteDomainServers();
    delete gpServer;
    gpServer = nullptr;
    gpEventNetwork = nullptr;
    gWorldLinks = savedCombat_;
    UnitsFixture::TearDown();
    // The units let go of their commanders as they go.
    leaders_.clear();
  }

  // The unit server's move orders are recorded, not carried out; the combat server is the real
  // one.
  class RecordingUnitServer : public CVXUnitServer {
   public:
    int Update(CVXEvent* event) override {
      if (event->GetType() != _CVXEVT_UNITMOVE_ADD_DEST_) return 0;
      const auto* block = static_cast<CVXUnitMoveAddDestEvent*>(event)->GetBlock();
      MoveOrders().push_back({block->unit, block->province});
      return 3;
    }
  };

  // An army of the owner standing in the province, with infantry divisions of the given
  // organisation that fire twice a phase.
  template <class Kind = TestArmy>
  Kind& Army(CVXCountry* owner, int province, int divisions, float organisation) {
    Kind& army = Unit<Kind>(owner, province);
    P(province).GetUnitList().AddTail(&army);
    for (int i = 0; i < divisions; ++i) {
      CLandDivision& d = Add(army, DIV_INFANTRY, 100.0f, organisation);
      d.CVXDynamicObject::Create();
      d.SetCountry(owner);
      d.softness = 100.0f;
      d.softattack = 2.0f;
      d.defensiveness = 1.0f;
      d.toughness = 1.0f;
    }
    return army;
  }

  // A commander of the unit's owner with these values, kept by the fixture.
  CVXLeader& Commander(CVXUnit& unit, int rank, int skill, uint32_t traits = 0) {
    auto leader = std::make_unique<CVXLeader>();
    leader->country = unit.GetCountry()->GetCountryID();
    leader->rank = rank;
    leader->skill = skill;
    leader->traits = traits;
    unit.SetCommander(leader.get());
    leaders_.push_back(std::move(leader));
    return *leaders_.back();
  }

  // The clock moves on hour by hour, and what falls due is processed.
  static void RunHours(int hours) {
    CDate date = CVXGame::GetCurrentDate();
    for (int h = 0; h < hours; ++h) {
      date.AddHours(1);
      SetDate(date);
      gEventScheduler.ProcessAll();
      // A frame ends by sending what it gathered for the other machines.
      gEventScheduler.EmptyExternalList();
    }
  }

  static CVXCombat* BattleIn(int province) {
    CList<CVXCombat*>* combats = P(province).GetCombats();
    return combats && !combats->IsEmpty() ? combats->Head().Get() : nullptr;
  }

  static constexpr CDate kStart{0, 0, 0, 1938};
  CWorldLinks savedCombat_;
  std::vector<std::unique_ptr<CVXLeader>> leaders_;
};
