// The admiral: fleets put into roles, its bases and needs, the areas it guards, the ship chosen to
// move and the mix of a fleet, filling a fleet from its base, worn ships, the retreat decision of
// its naval battles, and the anti-submarine plan's first tick.
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/Admiral.h"
#include "ai/NavalASWPlan.h"
#include "ai/Preferences.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "map/AreaDB.h"
#include "map/OwnerArea.h"
#include "military/NavalUnit.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "tests/military/UnitsFixture.h"

namespace {

constexpr int kSeaArea = 450;

class AdmiralTest : public UnitsFixture {
 protected:
  // The first country is computer-run: it has a king.
  CVXCountry& MakeOwn() override {
    gCountryControl[1] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(1);
    return *CVXCountry::Get(1);
  }
  void SetUp() override {
    UnitsFixture::SetUp();
    king_ = dynamic_cast<CVXAI*>(own_)->GetKing();
    SetDate(CDate{0, 10, 5, 1939});
    P(kHome).SetPortData(true, kSea);
    P(kHome).SetBuilding(PROJECT_NAVAL_BASE, CBuilding::Make(PROJECT_NAVAL_BASE, kHome));
    own_->m_PortCount = 1;
    own_->m_NavalBaseCount = 1;
    own_->m_pPreferences->m_Admiral.m_Bases.AddTail(kHome);
    P(kSea).SetGeography(kSeaArea, 0, 0, 0);
    CVXAreaDB::_Areas[kSeaArea].AddTail(&P(kSea));
    // The capital's land area is the country's home area.
    own_->m_Capital = own_->m_ActingCapital = kHome;
    P(kHome).SetOwnerArea(&home_);
  }
  void TearDown() override {
    if (admiral_ != nullptr) {
      // Its plans leave the notification lists before they go with it.
      for (auto it = admiral_->GetSubAgents().Head(); !it.IsNone(); it = it.Next())
        it.Get()->Cleanup();
      king_->RemoveAgent(*admiral_);
      delete admiral_;
    }
    for (int p = 0; p <= kSea; ++p) {
      for (auto it = P(p).GetUnitList().Head(); !it.IsNone(); it = it.Next())
        it.Get()->combats.RemoveAll();
      while (P(p).GetCombats() != nullptr) P(p).DeleteCombat(P(p).GetCombats()->Head().Get());
      P(p).GetUnitList().RemoveAll();
      P(p).GetConvoyCountries().RemoveAll();
    }
    CVXAreaDB::Reset();
    P(kHome).SetOwnerArea(nullptr);
    UnitsFixture::TearDown();
  }
  CAIAdmiral& Admiral() {
    admiral_ = CAIAdmiral::CreateFor(*king_);
    return *admiral_;
  }
  // A fleet of the ships' types standing in the province.
  CVXNavalUnit& Fleet(CVXCountry* owner, int province,
                      std::initializer_list<VLTDivisionType> ships) {
    auto& fleet = Stand<CVXNavalUnit>(owner, province);
    for (VLTDivisionType type : ships) {
      auto& ship = Add<CNavalDivision>(fleet, type, 100.0f, 60.0f);
      ship.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
      ship.SetCountry(owner);
    }
    return fleet;
  }
  // Two submarines with the range to reach every sea of the map, based at home and handed to
  // the admiral, who files them as a wolf pack.
  CVXNavalUnit& WolfPack(CAIAdmiral& admiral) {
    auto& pack = Fleet(own_, kHome, {DIV_SUBMARINE, DIV_SUBMARINE});
    for (auto it = pack.Head(); !it.IsNone(); it = it.Next())
      static_cast<CNavalDivision*>(it.Get())->range = 1000.0f;
    pack.SetBase(kHome);
    admiral.AssignFleet(pack);
    return pack;
  }
  static std::vector<VLTDivisionType> Types(const CVXUnit& fleet) {
    std::vector<VLTDivisionType> types;
    for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) types.push_back(it.Get()->type);
    return types;
  }
  CAIKing* king_ = nullptr;
  CAIAdmiral* admiral_ = nullptr;
  CVXLandArea home_;
};

TEST_F(AdmiralTest, FleetsGoIntoTheirRoles) {
  CAIAdmiral& admiral = Admiral();
  EXPECT_EQ(admiral.GetBases().GetSize(), 1);
  auto& first = Fleet(own_, kHome, {});
  admiral.AssignFleet(first);
  auto& second = Fleet(own_, kHome, {});
  admiral.AssignFleet(second);
  EXPECT_TRUE(admiral.GetBaseFleets().Contains(&first)) << "an empty fleet in a base without one";
  EXPECT_TRUE(admiral.GetAttackFleets().Contains(&second));
  auto& mixed = Fleet(own_, kSea, {DIV_SUBMARINE, DIV_SUBMARINE, DIV_SUBMARINE, DIV_DESTROYER});
  admiral.AssignFleet(mixed);
  EXPECT_TRUE(admiral.GetAttackFleets().Contains(&mixed)) << "not a wolf pack";
  auto& pack = Fleet(own_, kSea, {DIV_SUBMARINE, DIV_SUBMARINE});
  admiral.AssignFleet(pack);
  EXPECT_TRUE(admiral.GetSubFleets().Contains(&pack));
  auto& escort = Fleet(own_, kSea, {DIV_DESTROYER, DIV_TRANSPORT});
  escort.GetMission().type = MISSION_ASW;
  admiral.AssignFleet(escort);
  EXPECT_TRUE(admiral.GetTransportFleets().Contains(&escort));
  auto& hunters = Fleet(own_, kSea, {DIV_DESTROYER});
  hunters.GetMission().type = MISSION_ASW;
  admiral.AssignFleet(hunters);
  EXPECT_TRUE(admiral.GetASWFleets().Contains(&hunters));
  EXPECT_EQ(admiral.GetFleetList()->GetSize(), 6);
  admiral.DetachFleet(hunters);
  EXPECT_FALSE(admiral.GetASWFleets().Contains(&hunters));
  EXPECT_EQ(admiral.GetFleetList()->GetSize(), 5);
}

TEST_F(AdmiralTest, WithoutABaseTheClosestBaseIsProvinceOne) {
  own_->m_pPreferences->m_Admiral.m_Bases.RemoveAll();
  delete P(kHome).GetNavalBase();
  P(kHome).SetBuilding(PROJECT_NAVAL_BASE, nullptr);
  CAIAdmiral& admiral = Admiral();
  // Country 1 lies at anchor provinces it does not hold, and has no other naval base.
  EXPECT_TRUE(admiral.GetBases().IsEmpty());
  EXPECT_EQ(admiral.GetClosestBase(nullptr), 1);
}

// Country 1 wants three attack fleets: 40 capital ships give 2 x (40 / 3) = 26; an enemy fleet of
// 28 ships raises it to 28; one of 45 to the cap of 30.
TEST_F(AdmiralTest, TheLargestAttackFleetFollowsTheCapitalShipsAndTheEnemy) {
  CAIAdmiral& admiral = Admiral();
  auto& battleships = Fleet(own_, kSea, {});
  for (int i = 0; i < 40; ++i) Add<CNavalDivision>(battleships, DIV_BATTLESHIP);
  admiral.AssignFleet(battleships);
  admiral.DetermineNeeds();
  EXPECT_EQ(admiral.GetWantedAttackFleets(), 3);
  EXPECT_EQ(admiral.GetWantedASWFleets(), 1) << "an empty protect list";
  EXPECT_EQ(admiral.GetMaxFleetSize(), 26);
  auto& enemy = Fleet(foe_, kSea, {});
  for (int i = 0; i < 28; ++i) Add<CNavalDivision>(enemy, DIV_DESTROYER);
  admiral.DetermineNeeds();
  EXPECT_EQ(admiral.GetMaxFleetSize(), 28);
  for (int i = 0; i < 17; ++i) Add<CNavalDivision>(enemy, DIV_DESTROYER);
  admiral.DetermineNeeds();
  EXPECT_EQ(admiral.GetMaxFleetSize(), 30);
}

TEST_F(AdmiralTest, ASeaAreaMattersByTheConvoysOfTheCountryAndItsAllies) {
  CAIAdmiral& admiral = Admiral();
  Make(3);
  Relation(1, 3).m_bAllied = true;
  P(kSea).GetConvoyCountries().AddTail(3);
  EXPECT_FLOAT_EQ(admiral.GetDefensiveImportance(kSeaArea), 1.0f);
  P(kSea).GetConvoyCountries().AddTail(1);
  auto& raider = Fleet(foe_, kSea, {DIV_SUBMARINE, DIV_SUBMARINE});
  raider.GetMission().type = MISSION_CONVOY_RAIDING;
  // 1 for the ally, 5 for the country's own, 2 for the raiders' ships.
  EXPECT_FLOAT_EQ(admiral.GetDefensiveImportance(kSeaArea), 8.0f);
  admiral.BuildProtectList();
  ASSERT_EQ(admiral.GetProtectList().GetSize(), 1);
  EXPECT_EQ(admiral.GetProtectList().Head().Get().area, kSeaArea);
  P(kSea).GetConvoyCountries().RemoveAll();
  P(kSea).GetConvoyCountries().AddTail(4);  // a neutral's convoys only
  Make(4);
  EXPECT_FLOAT_EQ(admiral.GetDefensiveImportance(kSeaArea), 0.0f);
}

TEST_F(AdmiralTest, TheMixOfAFleet) {
  CAIAdmiral& admiral = Admiral();
  const struct {
    std::initializer_list<VLTDivisionType> ships;
    float value;
  } cases[] = {
      {{DIV_BATTLESHIP, DIV_BATTLESHIP, DIV_CARRIER, DIV_DESTROYER}, 1.0f / 3.0f},
      {{DIV_BATTLESHIP, DIV_HEAVY_CRUISER, DIV_DESTROYER, DIV_LIGHT_CRUISER, DIV_DESTROYER}, 1.0f},
      {{DIV_BATTLESHIP, DIV_DESTROYER, DIV_DESTROYER, DIV_DESTROYER, DIV_DESTROYER, DIV_DESTROYER},
       0.6f},
      {{DIV_TRANSPORT, DIV_SUBMARINE}, 0.0f},
  };
  for (const auto& c : cases) {
    auto& fleet = Fleet(own_, kSea, c.ships);
    EXPECT_FLOAT_EQ(admiral.GetWellFormedValue(&fleet), c.value);
  }
}

TEST_F(AdmiralTest, TheShipToMoveIsSearchedFromTheEnd) {
  CAIAdmiral& admiral = Admiral();
  auto& fleet = Fleet(own_, kSea, {DIV_SUBMARINE, DIV_DESTROYER, DIV_CARRIER, DIV_TRANSPORT});
  EXPECT_EQ(admiral.GetBestToTransferFrom(&fleet, true, true, false)->type, DIV_SUBMARINE);
  EXPECT_EQ(admiral.GetBestToTransferFrom(&fleet, false, false, false)->type, DIV_CARRIER)
      << "transports stay while no troops are aboard";
  EXPECT_EQ(admiral.GetBestToTransferFrom(&fleet, false, false, true)->type, DIV_DESTROYER);
  EXPECT_EQ(admiral.GetBestToTransferFrom(&fleet, false, true, false)->type, DIV_DESTROYER);
  auto& subs = Fleet(own_, kSea, {DIV_SUBMARINE});
  EXPECT_EQ(admiral.GetBestToTransferFrom(&subs, false, false, false), nullptr);
}

// A base fleet of 2 battleships and 4 destroyers fills an attack fleet of 1 battleship: 2
// destroyers while capital ships are at least as many, then the rest from the end; with a largest
// fleet of 5, a destroyer and then a battleship go back.
TEST_F(AdmiralTest, AnAttackFleetIsFilledFromItsBaseAndTrimmed) {
  CAIAdmiral& admiral = Admiral();
  admiral.SetMaxFleetSize(5);
  auto& attack = Fleet(own_, kHome, {DIV_BATTLESHIP});
  auto& base = Fleet(
      own_, kHome,
      {DIV_BATTLESHIP, DIV_BATTLESHIP, DIV_DESTROYER, DIV_DESTROYER, DIV_DESTROYER, DIV_DESTROYER});
  admiral.ReinforceAttackFleetFromBase(&attack, &base);
  EXPECT_EQ(Types(attack),
            (std::vector<VLTDivisionType>{DIV_BATTLESHIP, DIV_DESTROYER, DIV_DESTROYER,
                                          DIV_DESTROYER, DIV_BATTLESHIP}));
  EXPECT_EQ(Types(base), (std::vector<VLTDivisionType>{DIV_DESTROYER, DIV_BATTLESHIP}));
}

TEST_F(AdmiralTest, AShipBelowAQuarterOfItsStrengthIsWorn) {
  CAIAdmiral& admiral = Admiral();
  auto& fleet = Fleet(own_, kSea, {DIV_DESTROYER});
  CDivision& ship = *fleet.Head().Get();
  ship.defaultorganisation = 60.0f;
  ship.strength = 30.0f;
  EXPECT_FALSE(admiral.HasWeakShips(&fleet));
  ship.strength = 20.0f;
  EXPECT_TRUE(admiral.HasWeakShips(&fleet));
  ship.strength = 100.0f;
  ship.organisation = 14.0f;  // below 25 % of 60
  EXPECT_TRUE(admiral.HasWeakShips(&fleet));
}

class RetreatTest : public AdmiralTest {
 protected:
  struct SSide {
    std::initializer_list<float> seaAttack;  // per ship
    float strength;                          // of each ship
    bool carrier;
  };
  // A naval battle at firing distance 5 in which every ship can fire (its distance is 10).
  bool Decide(bool attacking, const SSide& own, const SSide& enemy) {
    auto make = [&](CVXCountry* owner, const SSide& side) -> CVXNavalUnit& {
      auto& fleet = Fleet(owner, kSea, {});
      for (float attack : side.seaAttack) {
        auto& ship = Add<CNavalDivision>(fleet, side.carrier ? DIV_CARRIER : DIV_BATTLESHIP,
                                         side.strength, 10.0f);
        ship.seaattack = attack;
        ship.distance = 10.0f;
      }
      return fleet;
    };
    CVXNavalUnit& mine = make(own_, own);
    CVXNavalUnit& theirs = make(foe_, enemy);
    CVXCombat* battle = MakeCombat(P(kSea), COMBAT_NAVAL, CVXDynamicObject::GetUniqueDynamicID());
    P(kSea).AddCombat(battle);
    battle->AddUnit(attacking ? &mine : &theirs, true);
    battle->AddUnit(attacking ? &theirs : &mine, false);
    battle->SetNavalState(5.0f, 0.0f, 0.0f);
    return admiral_->CheckRetreat(battle);
  }
};

TEST_F(RetreatTest, TheAdmiralsSideRetreatsWhenOutgunned) {
  Admiral();
  const struct {
    const char* name;
    bool attacking;
    SSide own, enemy;
    bool retreat;
  } cases[] = {
      {"an enemy of submarines without sea attack",
       true,
       {{0.5f}, 50, false},
       {{0.0f}, 50, false},
       false},
      {"own total 0.5 against 0.1", true, {{0.5f}, 50, false}, {{0.1f}, 50, false}, true},
      // Progress 30 / (30 + 70) = 0.3; 10 < 1.3 x 8.
      {"losing the attack while barely outgunning",
       true,
       {{10.0f}, 30, false},
       {{8.0f}, 70, false},
       true},
      {"winning the attack at the same odds",
       true,
       {{10.0f}, 70, false},
       {{8.0f}, 30, false},
       false},
      // As defender the own progress is the negative of the attacker's share.
      {"defending against 0.2", false, {{10.0f}, 80, false}, {{8.0f}, 20, false}, true},
      {"100 against 140", true, {{100.0f}, 70, false}, {{140.0f}, 30, false}, true},
      {"100 against 130", true, {{100.0f}, 70, false}, {{130.0f}, 30, false}, false},
      {"only the enemy has a carrier and outguns by 1",
       true,
       {{10.0f}, 70, false},
       {{11.0f}, 30, true},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The units of the last case leave their battle with it.
    for (auto it = P(kSea).GetUnitList().Head(); !it.IsNone(); it = it.Next())
      it.Get()->combats.RemoveAll();
    while (P(kSea).GetCombats() != nullptr)
      P(kSea).DeleteCombat(P(kSea).GetCombats()->Head().Get());
    P(kSea).GetUnitList().RemoveAll();
    EXPECT_EQ(Decide(c.attacking, c.own, c.enemy), c.retreat);
  }
}

TEST_F(AdmiralTest, AnAntiSubmarinePlanStartedAtPeaceEndsAtItsFirstTick) {
  CAIAdmiral& admiral = Admiral();
  own_->m_pDiplomacy->m_bAtWar = false;
  auto& hunters = Fleet(own_, kSea, {DIV_DESTROYER, DIV_DESTROYER});
  admiral.AssignFleet(hunters);
  auto* plan = new CAINavalASWPlan(*king_);
  plan->Create(admiral);
  plan->Evaluate(P(kSea), nullptr);
  plan->Start();
  admiral.AddAgent(*plan);
  plan->AssignFleet(hunters);
  EXPECT_EQ(hunters.GetMission().type, MISSION_ASW);
  EXPECT_EQ(hunters.GetMission().target, kSea);
  EXPECT_FLOAT_EQ(hunters.GetMission().percentage, 0.25f) << "return_org / 100";
  EXPECT_EQ(hunters.GetMission().endDate.year, 1999);
  EXPECT_EQ(hunters.agent, plan);
  plan->NotifyTick(0);
  EXPECT_TRUE(plan->IsCanceled());
  EXPECT_EQ(hunters.agent, &admiral) << "the fleet went back to the admiral";
  EXPECT_TRUE(admiral.GetASWFleets().Contains(&hunters)) << "filed by its anti-submarine mission";
  gEventScheduler.ProcessAll();  // the plan's end: it is deleted
  EXPECT_TRUE(admiral.GetSubAgents().IsEmpty());
}

}  // namespace

namespace {

TEST_F(AdmiralTest, AFreeWolfPackRaidsWhereEnemyConvoysPassByNight) {
  CAIAdmiral& admiral = Admiral();
  auto& pack = WolfPack(admiral);
  ASSERT_TRUE(admiral.GetSubFleets().Contains(&pack));
  // Two passages of enemy convoys: 4, and a boost of rand() % 5 on top.
  P(kSea).GetConvoyCountries().AddTail(2);
  P(kSea).GetConvoyCountries().AddTail(2);
  admiral.UpdateWolfpack();
  const CMission& mission = pack.GetMission();
  EXPECT_EQ(mission.type, MISSION_CONVOY_RAIDING);
  EXPECT_EQ(mission.target, kSea);
  EXPECT_FALSE(mission.day);
  EXPECT_TRUE(mission.night) << "raiders sail by night";
  EXPECT_FLOAT_EQ(mission.percentage, 0.2f);
  EXPECT_EQ(mission.endDate.year, 9999);
  // At peace the packs keep what they have and get nothing new.
  CMission::ClearMission(pack);
  own_->m_pDiplomacy->m_bAtWar = false;
  admiral.UpdateWolfpack();
  EXPECT_EQ(pack.GetMission().type, MISSION_NONE);
}

// The packs weigh a sea area by its provinces as the map has them at each look: a province
// entered in the area by hand counts from then on, and one taken off the map no more. A pack
// raids in the area's first province.
TEST_F(AdmiralTest, AWolfPackWeighsTheSeaAreasAsTheyStandNow) {
  constexpr int kFarSea = 5;
  CAIAdmiral& admiral = Admiral();
  auto& pack = WolfPack(admiral);
  P(kFarSea).SetTerrain(TERRAIN_OCEAN);
  P(kFarSea).SetGeography(kSeaArea, 0, 0, 0);
  P(kFarSea).GetConvoyCountries().AddTail(2);
  P(kFarSea).GetConvoyCountries().AddTail(2);
  // Outside every area's list the convoys count for none.
  admiral.UpdateWolfpack();
  EXPECT_EQ(pack.GetMission().type, MISSION_NONE);
  CVXAreaDB::_Areas[kSeaArea].AddTail(&P(kFarSea));
  admiral.UpdateWolfpack();
  EXPECT_EQ(pack.GetMission().type, MISSION_CONVOY_RAIDING);
  EXPECT_EQ(pack.GetMission().target, kSea);
  CMission::ClearMission(pack);
  P(kFarSea).SetOffMap(true);
  admiral.UpdateWolfpack();
  EXPECT_EQ(pack.GetMission().type, MISSION_NONE);
  P(kFarSea).SetOffMap(false);
  P(kFarSea).GetConvoyCountries().RemoveAll();
}

// Two free packs and one area worth raiding: the first takes it, and it is gone for the second in
// both of its passes. An area whose value enemy escorts bring to nothing, or one the admiral
// leaves alone, is given to no pack.
enum WolfPackArea { kOpenArea, kEscortedArea, kIgnoredArea };

class WolfPackAreaTest : public AdmiralTest, public ::testing::WithParamInterface<WolfPackArea> {};

TEST_P(WolfPackAreaTest, AnAreaGoesToOnePackAndAnAreaWithoutValueToNone) {
  const WolfPackArea c = GetParam();
  CAIAdmiral& admiral = Admiral();
  CVXNavalUnit* packs[2];
  for (CVXNavalUnit*& pack : packs) pack = &WolfPack(admiral);
  // Two passages of enemy convoys: 4, and rand() % 5 on top; six escorts take 4.8 off.
  P(kSea).GetConvoyCountries().AddTail(2);
  P(kSea).GetConvoyCountries().AddTail(2);
  if (c == kEscortedArea) {
    const VLTDivisionType d = DIV_DESTROYER;
    Fleet(foe_, kSea, {d, d, d, d, d, d}).GetMission().type = MISSION_ASW;
  }
  CList<int>& ignored = own_->m_pPreferences->m_Admiral.m_Ignore;
  if (c == kIgnoredArea) ignored.AddTail(kSeaArea);
  admiral.UpdateWolfpack();
  if (c == kIgnoredArea) ignored.Remove(kSeaArea);
  EXPECT_EQ(packs[0]->GetMission().type, c == kOpenArea ? MISSION_CONVOY_RAIDING : MISSION_NONE);
  if (c == kOpenArea) {
    EXPECT_EQ(packs[0]->GetMission().target, kSea);
  }
  EXPECT_EQ(packs[1]->GetMission().type, MISSION_NONE);
}

INSTANTIATE_TEST_SUITE_P(Areas, WolfPackAreaTest,
                         ::testing::Values(kOpenArea, kEscortedArea, kIgnoredArea));

TEST_F(AdmiralTest, ReadyEscortsGoToTheMostImportantAreasOnePlanEach) {
  CAIAdmiral& admiral = Admiral();
  constexpr int kOtherArea = 451;
  P(kEnemy).SetGeography(kOtherArea, 0, 0, 0);
  CVXAreaDB::_Areas[kOtherArea].AddTail(&P(kEnemy));
  std::vector<CVXNavalUnit*> escorts;
  for (int i = 0; i < 4; ++i) {
    auto& fleet = Fleet(own_, kSea, {DIV_DESTROYER, DIV_DESTROYER, DIV_DESTROYER});
    fleet.GetMission().type = MISSION_ASW;
    admiral.AssignFleet(fleet);
    escorts.push_back(&fleet);
  }
  ASSERT_EQ(admiral.GetASWFleets().GetSize(), 4);
  admiral.GetProtectList().AddTail(CAIProtectArea{kSeaArea, 8.0f});
  admiral.GetProtectList().AddTail(CAIProtectArea{kOtherArea, 3.0f});
  const int wanted = admiral.GetWantedASWFleets();
  admiral.UpdateASW();
  EXPECT_EQ(admiral.GetSubAgents().GetSize(), 2) << "one plan for each area";
  EXPECT_EQ(admiral.GetWantedASWFleets(), wanted - 2);
  EXPECT_TRUE(admiral.GetProtectList().IsEmpty());
  // Of the two left over, the first becomes an attack fleet.
  EXPECT_EQ(admiral.GetASWFleets().GetSize(), 1);
  EXPECT_TRUE(admiral.GetAttackFleets().Contains(escorts[2]));
  EXPECT_TRUE(admiral.GetASWFleets().Contains(escorts[3]));
  EXPECT_EQ(escorts[0]->GetMission().type, MISSION_ASW);
  EXPECT_EQ(escorts[0]->GetMission().target, kSea) << "the nearest fleet to the first area";
}

}  // namespace
