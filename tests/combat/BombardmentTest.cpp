// Bombardments: the damage to installations and resources by mission, the province applying it,
// its anti-aircraft guns answering, the summary, the strategic bombardment's three phases and
// the nuclear strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "combat/Bombardment.h"
#include "military/Port.h"
#include "politics/Building.h"
#include "session/WorldLinks.h"
#include "tests/combat/CombatFixture.h"
#include "tests/combat/SeededDraws.h"

namespace {

// Keeps the type and the receiving country of a shown message; its texts are dropped, since the
// tests check just who was told what.
struct Message {
  int type;
  int country;
};

// Held in a function rather than the fixture because the hook installed in SetUp captures nothing
// and so has no fixture to write to. The list outlives each test, so SetUp empties it.
std::vector<Message>& Messages() {
  static std::vector<Message> messages;
  return messages;
}

// The provinces the map was asked to show a nuclear blast over.
std::vector<int>& Blasts() {
  static std::vector<int> blasts;
  return blasts;
}

// The nuclear strike's messages among those shown.
std::vector<Message> Strikes() {
  std::vector<Message> strikes;
  for (const Message& m : Messages())
    if (m.type == 149) strikes.push_back(m);
  return strikes;
}

// Gives each test zeroed combat variables, recording hooks in place of the message and blast
// displays, and battles built directly rather than started by the game. Whatever global state
// SetUp changes is put back in TearDown, so the tests do not depend on their order.
class Bombing : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // The variables are saved and then zeroed, so a test names just the ones its arithmetic uses,
    // and a factor it did not set cannot add damage of its own.
    std::copy(std::begin(gGlobal.m_CombatVars), std::end(gGlobal.m_CombatVars), savedVars_);
    std::fill(std::begin(gGlobal.m_CombatVars), std::end(gGlobal.m_CombatVars), 0.0f);
    // Despite its name this is a copy of the whole link table. It must be taken before the hooks
    // below are replaced, or TearDown would restore the recorders.
    savedCountry_ = gWorldLinks;
    gWorldLinks.ShowMessage = [](int type, int country, const char*, const char*, const char*,
                                 const char*, const char*, int) {
      Messages().push_back({type, country});
    };
    Messages().clear();
    gWorldLinks.ShowNukeBlast = [](int province) { Blasts().push_back(province); };
    Blasts().clear();
    P(kEnemy).SetOwner(foe_);
  }

  void TearDown() override {
    // Battles refer to units the base fixture owns, so they are ended and destroyed first, while
    // those units still exist. The base TearDown therefore has to come last.
    for (auto& battle : battles_) battle->HandleCombatEnded();
    battles_.clear();
    gWorldLinks = savedCountry_;
    std::copy(std::begin(savedVars_), std::end(savedVars_), gGlobal.m_CombatVars);
    // Tests point this at a FakeNetwork of their own, which does not outlive the test, so the next
    // test must not inherit the pointer.
    gpEventNetwork = nullptr;
    CombatFixture::TearDown();
  }

  // A building of the province, which owns it from then on.
  static void Build(int province, VLTProvinceProject kind, float size) {
    P(province).SetBuilding(kind, new CBuilding(kind, province, size));
  }

  // Bombers of our country over the province on the mission, with wings of that strength.
  TestAir& Bombers(int province, VLTMissionType mission, std::initializer_list<float> strengths) {
    // The strengths given are strategic attack values, one per wing. The strength that losses are
    // taken from is 100 for each wing, so two wings start at 200 whatever is passed here.
    TestAir& unit = Unit<TestAir>(own_, province);
    P(province).GetUnitList().AddTail(&unit);
    for (float strength : strengths) {
      CAirDivision& wing = Add<CAirDivision>(unit, DIV_STRATEGIC_BOMBER, 100.0f, 30.0f);
      wing.CVXDynamicObject::Create();
      wing.SetCountry(own_);
      wing.strategicattack = strength;
    }
    unit.GetMission().type = mission;
    return unit;
  }

  // Builds a battle of the wanted class and hands it to battles_, so the returned reference stays
  // good until TearDown. A null unit leaves its side empty.
  template <class Kind>
  Kind& Bare(int province, int kind, CVXUnit* attacker, CVXUnit* defender) {
    // The constructors differ: the strategic bombardment takes its kind first, land and air combat
    // take none, and the others take it last. The choice has to be if constexpr, because a plain
    // if would compile all three calls for each class. For land and air combat the kind argument
    // is ignored.
    std::unique_ptr<Kind> battle;
    if constexpr (std::is_same_v<Kind, CVXStrategicBombardment>)
      battle = std::make_unique<Kind>(kind, P(province), CVXDynamicObject::GetUniqueDynamicID());
    else if constexpr (std::is_same_v<Kind, CVXLandCombat> || std::is_same_v<Kind, CVXAirCombat>)
      battle = std::make_unique<Kind>(P(province), CVXDynamicObject::GetUniqueDynamicID());
    else
      battle = std::make_unique<Kind>(P(province), CVXDynamicObject::GetUniqueDynamicID(), kind);
    if (attacker) battle->AddUnit(attacker, true);
    if (defender) battle->AddUnit(defender, false);
    // The reference is taken before the pointer is moved away. The battle itself stays where it is
    // on the heap, so later growth of the vector does not disturb it.
    Kind& made = *battle;
    battles_.push_back(std::move(battle));
    return made;
  }

  // A unit the game deletes is no longer the fixture's to delete.
  void Forget(CVXUnit* unit) {
    // release gives up ownership without destroying the unit and leaves a null entry behind, so
    // the list keeps its size and the loop can go on.
    for (auto& owned : units_)
      if (owned.get() == unit) owned.release();
  }

  float savedVars_[COMBAT_VAR_COUNT] = {};
  CWorldLinks savedCountry_;
  std::vector<std::unique_ptr<CVXCombat>> battles_;
};

// One row of the damage table: what stands in the province, which draws the generator must give,
// and the totals that follow from them.
struct DamageCase {
  const char* name;
  VLTMissionType mission;
  float strength;
  std::function<void()> province;  // the province kEnemy's installations and resources
  // Judges a seed by its first draws. Rows whose result is the same for any draw accept them all.
  std::function<bool(const std::vector<int>&)> want;
  // Fills in a fresh SBombardDamage, so whatever a row leaves out is expected to keep its initial
  // value.
  std::function<void(SBombardDamage&)> expected;
};

TEST_F(Bombing, EachMissionDamagesItsInstallationsWithinWhatIsThere) {
  gGlobal.m_CombatVars[43] = 10.0f;                 // naval base
  gGlobal.m_CombatVars[44] = 10.0f;                 // air base
  gGlobal.m_CombatVars[45] = 100.0f;                // anti-aircraft
  gGlobal.m_CombatVars[48] = 10.0f;                 // radar
  gGlobal.m_CombatVars[49] = 10.0f;                 // infrastructure
  gGlobal.m_CombatVars[50] = 10.0f;                 // industry
  gGlobal.m_CombatVars[51] = 250.0f;                // resources
  // The first draw modulo 3 sets the share: remainder 2 gives 0.03, while the resources row uses
  // remainder 0 for 0.01.
  auto p3 = [](auto& d) { return d[0] % 3 == 2; };  // p = 0.03
  // In a strategic bombardment the second draw modulo 100 picks the target: above 50 the industry
  // is hit, at 50 or below the resources. Infrastructure is damaged down to 0.01, so a size of
  // 0.05 can lose at most 0.04, and a size of 0.005, already under that floor, loses nothing.
  const DamageCase cases[] = {
      {"industry: 10 × 0.03", MISSION_STRATEGIC_BOMBARDMENT, 1.0f,
       [] { Build(kEnemy, PROJECT_INDUSTRY, 5.0f); },
       [](auto& d) { return d[0] % 3 == 2 && d[1] % 100 > 50; },
       [](SBombardDamage& e) { e.buildings[PROJECT_INDUSTRY] = 0.3f; }},
      // d = 250 × 0.01 = 2.5: oil's 1.5 goes whole (d drops by its whole part 1), the rest 1.5
      // falls on rare materials, whose 10 absorb it.
      {"resources in order", MISSION_STRATEGIC_BOMBARDMENT, 1.0f,
       [] {
         P(kEnemy).SetOutput(0, 1.5f, 1.5f);
         // The last two resources are stocked as well, so damage running on past rare materials
         // would show up in the totals.
         for (int r : {1, 2, 3}) P(kEnemy).SetOutput(r, 10.0f, 10.0f);
       },
       [](auto& d) { return d[0] % 3 == 0 && d[1] % 100 <= 50; },
       [](SBombardDamage& e) {
         e.oil = 1.5f;
         e.rare = 1.5f;
       }},
      {"infrastructure: 10 × 0.03 × 0.5", MISSION_LOGISTICAL_STRIKE, 1.0f,
       [] { Build(kEnemy, PROJECT_INFRASTRUCTURE, 0.5f); }, p3,
       [](SBombardDamage& e) { e.buildings[PROJECT_INFRASTRUCTURE] = 0.15f; }},
      {"infrastructure keeps 0.01", MISSION_LOGISTICAL_STRIKE, 10.0f,
       [] { Build(kEnemy, PROJECT_INFRASTRUCTURE, 0.05f); }, [](auto&) { return true; },
       [](SBombardDamage& e) { e.buildings[PROJECT_INFRASTRUCTURE] = 0.04f; }},
      {"infrastructure of 0.005 is left alone", MISSION_LOGISTICAL_STRIKE, 10.0f,
       [] { Build(kEnemy, PROJECT_INFRASTRUCTURE, 0.005f); }, [](auto&) { return true; },
       [](SBombardDamage&) {}},
      // Anti-aircraft 100 × 0.03 cut to its size 2; radar 10 × 0.03; no rocket site, no reactor.
      {"installations", MISSION_INSTALLATION_STRIKE, 1.0f,
       [] {
         Build(kEnemy, PROJECT_ANTI_AIR, 2.0f);
         Build(kEnemy, PROJECT_RADAR, 1.0f);
       },
       p3,
       [](SBombardDamage& e) {
         e.buildings[PROJECT_ANTI_AIR] = 2.0f;
         e.buildings[PROJECT_RADAR] = 0.3f;
       }},
      {"runways", MISSION_RUNWAY_CRATERING, 1.0f, [] { Build(kEnemy, PROJECT_AIR_BASE, 4.0f); }, p3,
       [](SBombardDamage& e) { e.buildings[PROJECT_AIR_BASE] = 0.3f; }},
      {"a port strike without a naval base", MISSION_PORT_STRIKE, 10.0f,
       [] { Build(kEnemy, PROJECT_AIR_BASE, 4.0f); }, [](auto&) { return true; },
       [](SBombardDamage&) {}},
      // Strength 0.9 × multiplier 1 rolls no damage at all.
      {"too weak to roll", MISSION_STRATEGIC_BOMBARDMENT, 0.9f,
       [] { Build(kEnemy, PROJECT_INDUSTRY, 5.0f); }, [](auto&) { return true; },
       [](SBombardDamage&) {}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int kind = PROJECT_INDUSTRY; kind < PROJECT_COUNT; ++kind) {
      // An absent building comes back as an empty object rather than null, and that object is not
      // deleted. The pointer is fetched before the slot is cleared, and the slot is cleared before
      // the delete, so the province does not hold a destroyed building.
      CBuilding* building = P(kEnemy).GetBuilding(kind);
      P(kEnemy).SetBuilding(static_cast<VLTProvinceProject>(kind), nullptr);
      if (!building->IsEmpty()) delete building;
    }
    // Without this the stocks of the resources row would still be there for the rows after it.
    for (int r = 0; r < 4; ++r) P(kEnemy).SetOutput(r, 0.0f, 0.0f);
    c.province();
    TestAir& bombers = Bombers(kEnemy, c.mission, {c.strength});
    auto& battle =
        Bare<CVXStrategicBombardment>(kEnemy, COMBAT_STRATEGIC_BOMBER, &bombers, nullptr);
    // Searches for a seed whose first two draws suit the row; 0 means none was found.
    const uint32_t seed = SeedWithDraws(2, c.want);
    ASSERT_NE(seed, 0u);
    // Seeded after the battle is built and right before the damage, so the draws the row asked for
    // are the ones DamageBuildings takes.
    vxsrand(seed);
    battle.DamageBuildings();
    SBombardDamage expected;
    c.expected(expected);
    const SBombardDamage& got = battle.GetTotals();
    // Every kind is compared, not just the one the row expects, so damage landing on the wrong
    // installation fails too.
    for (int kind = 0; kind < PROJECT_COUNT; ++kind)
      EXPECT_NEAR(got.buildings[kind], expected.buildings[kind], 1e-6f) << kind;
    EXPECT_FLOAT_EQ(got.oil, expected.oil);
    EXPECT_FLOAT_EQ(got.rare, expected.rare);
    EXPECT_FLOAT_EQ(got.metal, expected.metal);
    EXPECT_FLOAT_EQ(got.energy, expected.energy);
    // The province is shared by all rows, so each row takes its bombers out of the unit list
    // again.
    P(kEnemy).GetUnitList().Remove(&bombers);
  }
}

TEST_F(Bombing, TheProvinceTakesEachPhasesDamageToItsResourcesAndBuildings) {
  gGlobal.m_CombatVars[51] = 250.0f;
  P(kEnemy).SetOutput(0, 1.5f, 1.5f);
  P(kEnemy).SetOutput(1, 10.0f, 10.0f);
  Build(kEnemy, PROJECT_INDUSTRY, 5.0f);
  TestAir& bombers = Bombers(kEnemy, MISSION_STRATEGIC_BOMBARDMENT, {1.0f});
  auto& battle = Bare<CVXStrategicBombardment>(kEnemy, COMBAT_STRATEGIC_BOMBER, &bombers, nullptr);
  // The same draws as the resources row above: share 0.01, aimed at resources, so 250 × 0.01 = 2.5
  // is spread over oil and rare materials.
  vxsrand(SeedWithDraws(2, [](auto& d) { return d[0] % 3 == 0 && d[1] % 100 <= 50; }));
  battle.DamageBuildings();
  // The outputs are read after the scheduler has run, since the province takes its damage from
  // events.
  gEventScheduler.ProcessAll();
  // Oil 1.5 − 1.5, rare materials 10 − 1.5; the factories untouched.
  EXPECT_FLOAT_EQ(P(kEnemy).GetOutput(0), 0.0f);
  EXPECT_FLOAT_EQ(P(kEnemy).GetOutput(1), 8.5f);
  EXPECT_FLOAT_EQ(P(kEnemy).GetCurrentIC(), 5.0f);
}

TEST_F(Bombing, TheProvincesGunsAnswerTheBombers) {
  // The row without guns must come first, because the guns built for the second row stay in the
  // province.
  struct Case {
    float guns;
    bool loses;
  } const cases[] = {{0.0f, false}, {4.0f, true}};
  FakeNetwork host;
  gpEventNetwork = &host;
  foe_->m_AAEfficiency = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guns);
    if (c.guns > 0.0f) Build(kEnemy, PROJECT_ANTI_AIR, c.guns);
    TestAir& bombers = Bombers(kEnemy, MISSION_GROUND_ATTACK, {1.0f, 1.0f});
    TestArmy& army = Army(foe_, kEnemy, 1, 30.0f);
    // The defending divisions get no soft attack, so any loss among the bombers comes from the
    // province's guns.
    for (auto it = army.Head(); !it.IsNone(); it = it.Next())
      static_cast<CLandDivision*>(it.Get())->softattack = 0.0f;
    auto& battle = Bare<CVXBombardment>(kEnemy, COMBAT_TACTICAL_BOMBER, &bombers, &army);
    battle.ExecuteCombatPhase();
    gEventScheduler.ProcessAll();
    float strength = 0.0f;
    for (auto it = bombers.Head(); !it.IsNone(); it = it.Next()) strength += it.Get()->strength;
    // Two wings of 100 start at 200, so anything less is a loss.
    EXPECT_EQ(strength < 200.0f, c.loses);
  }
}

TEST_F(Bombing, APortStrikeOnAProvinceWithoutANavalBaseSendsNoSummary) {
  FakeNetwork host;
  gpEventNetwork = &host;
  struct Case {
    bool navalBase;
    int summaries;
  } const cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.navalBase);
    if (c.navalBase) Build(kEnemy, PROJECT_NAVAL_BASE, 3.0f);
    TestAir& bombers = Bombers(kEnemy, MISSION_PORT_STRIKE, {1.0f});
    auto& battle = Bare<CVXBombardment>(kEnemy, COMBAT_NAVAL_BOMBER, &bombers, nullptr);
    // Drops whatever was sent while the battle was set up or by the row before, leaving what
    // EndCombat causes.
    host.sent.clear();
    battle.EndCombat();
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    int summaries = 0;
    // Damage events of this type carry a flag in byte 80, and 1 marks the summary. The size is
    // tested first so that a shorter event is not read past its end.
    for (size_t i = 0; i < host.sent.size(); ++i)
      if (host.SentHeader(i).type == _CVXEVT_BOMBARD_DAMAGE_ && host.sent[i].size() > 80 &&
          host.sent[i][80] == 1)
        ++summaries;
    EXPECT_EQ(summaries, c.summaries);
  }
}

TEST_F(Bombing, AStrategicBombardmentEndsAfterItsThirdPhase) {
  TestAir& bombers = Bombers(kEnemy, MISSION_STRATEGIC_BOMBARDMENT, {1.0f});
  auto& battle = Bare<CVXStrategicBombardment>(kEnemy, COMBAT_STRATEGIC_BOMBER, &bombers, nullptr);
  for (int phase = 1; phase <= 3; ++phase) {
    battle.ExecuteCombatPhase();
    EXPECT_FALSE(battle.IsEnded()) << phase;
  }
  // The three phases leave the battle running; it is the fourth call that ends it.
  battle.ExecuteCombatPhase();
  EXPECT_TRUE(battle.IsEnded());
}

// Adds a province with something to lose in each respect the strike is checked for, and two wings
// with a weapon each, so that spending one can be told from spending both.
class NuclearStrike : public Bombing {
 protected:
  void SetUp() override {
    Bombing::SetUp();
    // The network is a member rather than a local, so it still exists while TearDown ends the
    // battles.
    gpEventNetwork = &host_;
    Build(kEnemy, PROJECT_INDUSTRY, 5.0f);
    Build(kEnemy, PROJECT_INFRASTRUCTURE, 0.8f);
    Build(kEnemy, PROJECT_LAND_FORT, 3.0f);
    P(kEnemy).SetOutput(0, 4.0f, 4.0f);
    P(kEnemy).SetVictoryPoints(5);
    bombers_ = &Bombers(kEnemy, MISSION_NUKE, {1.0f, 1.0f});
    for (auto it = bombers_->Head(); !it.IsNone(); it = it.Next())
      static_cast<CAirDivision*>(it.Get())->nuke = 1;
  }

  // Counts the wings still carrying a weapon, each adding 1 or 0.
  int Weapons() const {
    int count = 0;
    for (auto it = bombers_->Head(); !it.IsNone(); it = it.Next()) count += it.Get()->HasNuke();
    return count;
  }

  FakeNetwork host_;
  TestAir* bombers_ = nullptr;
};

TEST_F(NuclearStrike, OneWeaponLaysTheProvinceWasteUnitsInBattleOnlyLeaveTheirBattles) {
  // The expectations below rest on this army being struck before the other one in the battle. In
  // the opposite order theirs would be spared and ours deleted.
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  TestArmy& idle = Army(foe_, kEnemy, 1, 30.0f);
  auto& land = Bare<CVXLandCombat>(kEnemy, COMBAT_LAND, nullptr, nullptr);
  land.AddUnit(&ours, true);
  land.AddUnit(&theirs, false);
  auto& strike = Bare<CVXStrategicBombardment>(kEnemy, COMBAT_STRATEGIC_BOMBER, bombers_, nullptr);
  strike.ExecuteCombatPhase();

  EXPECT_EQ(Weapons(), 1) << "one strike, one weapon";
  EXPECT_TRUE(strike.IsEnded());
  EXPECT_FALSE(bombers_->isBeingDeleted) << "the bombers survive their own strike";
  // Each victim in its turn: ours is in battle and only leaves it, which ends the battle; theirs
  // is then in none and goes like the idle army.
  EXPECT_FALSE(ours.isBeingDeleted) << "a unit in battle is not deleted";
  EXPECT_TRUE(ours.combats.IsEmpty()) << "it leaves its battles";
  EXPECT_TRUE(land.IsEnded());
  // The fixture lets go of both armies before the scheduler runs below; otherwise they would be
  // deleted twice, by the game and by units_.
  for (TestArmy* army : {&theirs, &idle}) {
    EXPECT_TRUE(army->isBeingDeleted) << "a unit in no battle is deleted";
    Forget(army);
  }
  ASSERT_EQ(Strikes().size(), 1u);
  EXPECT_EQ(Strikes()[0].country, 2) << "the province's controller is told";
  EXPECT_EQ(Blasts(), std::vector<int>{kEnemy}) << "one blast, over the struck province";
  gEventScheduler.ProcessAll();
  gEventScheduler.EmptyExternalList();
  EXPECT_FLOAT_EQ(P(kEnemy).GetCurrentIC(), 0.0f);
  EXPECT_FLOAT_EQ(P(kEnemy).GetInfrastructure(), 0.0f);
  EXPECT_FLOAT_EQ(P(kEnemy).GetLandFortressLevel(), 0.0f);
  EXPECT_FLOAT_EQ(P(kEnemy).GetOutput(0), 0.0f);
  // Unlike the buildings and the oil, the victory points do not fall to zero: 5 becomes 1.
  EXPECT_EQ(P(kEnemy).GetVictoryPoints(), 1);
  // Two deletions; the weapon's event is a wing's own and never carries a strike.
  int deletions = 0;
  for (size_t i = 0; i < host_.sent.size(); ++i) {
    EXPECT_NE(host_.SentHeader(i).type, _CVXEVT_UNLOAD_NUKE_);
    deletions += host_.SentHeader(i).type == _CVXEVT_UNITDELETE_;
  }
  EXPECT_EQ(deletions, 2);
}

TEST_F(NuclearStrike, AWingsWeaponEventAddressedToTheStrikeIsNoStrike) {
  auto& strike = Bare<CVXStrategicBombardment>(kEnemy, COMBAT_STRATEGIC_BOMBER, bombers_, nullptr);
  FakeNetwork client;
  // Makes this machine a client, which takes the event as if it came from the host. The event
  // bears the strike's id instead of a wing's, so both weapons must stay aboard and nothing may be
  // shown.
  client.host = false;
  gpEventNetwork = &client;
  ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_UNLOAD_NUKE_, strike.CVXDynamicObject::GetID()));
  EXPECT_EQ(Weapons(), 2);
  EXPECT_TRUE(Strikes().empty());
  EXPECT_TRUE(Blasts().empty());
}

TEST_F(NuclearStrike, WithoutAControllerTheBombersOnlyBombAndSendNoSummary) {
  // The sea province stands for one without a controller. Its oil output is set to zero before the
  // raid.
  P(kSea).SetOutput(0, 0.0f, 0.0f);
  TestAir& bombers = Bombers(kSea, MISSION_NUKE, {1.0f});
  static_cast<CAirDivision*>(bombers.Head().Get())->nuke = 1;
  auto& strike = Bare<CVXStrategicBombardment>(kSea, COMBAT_STRATEGIC_BOMBER, &bombers, nullptr);
  // Three phases and the fourth call that ends the battle, as for an ordinary strategic
  // bombardment.
  for (int phase = 0; phase < 4; ++phase) strike.ExecuteCombatPhase();
  gEventScheduler.ProcessAll();
  gEventScheduler.EmptyExternalList();
  EXPECT_TRUE(strike.IsEnded());
  EXPECT_TRUE(bombers.Head().Get()->HasNuke());
  EXPECT_TRUE(Strikes().empty());
  EXPECT_TRUE(Blasts().empty());
  for (size_t i = 0; i < host_.sent.size(); ++i) {
    EXPECT_NE(host_.SentHeader(i).type, _CVXEVT_UNLOAD_NUKE_);
    if (host_.SentHeader(i).type == _CVXEVT_BOMBARD_DAMAGE_) {
      EXPECT_EQ(host_.sent[i][80], 0) << "no summary while the weapon is aboard";
    }
  }
}

}  // namespace

namespace {

// Finds the first modifier of that kind on the division, or null if there is none. The pointer
// leads into the division's own list, so look it up again after each CalculateModifiers.
const sBattleModInfo* Recorded(const CDivision& d, BattleModifier modifier) {
  for (auto it = d.m_BattleModifiers.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->modifier == modifier) return it.Get();
  return nullptr;
}

TEST_F(Bombing, BombersCaughtInAnAirBattleBombLess) {
  TestAir& bombers = Bombers(kEnemy, MISSION_STRATEGIC_BOMBARDMENT, {1.0f});
  auto& raid = Bare<CVXStrategicBombardment>(kEnemy, COMBAT_STRATEGIC_BOMBER, &bombers, nullptr);
  // A first calculation outside any air battle shows that the penalty recorded later comes from
  // the dogfight.
  raid.CalculateModifiers();
  EXPECT_EQ(Recorded(*bombers.Head().Get(), BM_AIRCOMBAT), nullptr) << "in no battle";

  // Interceptors of strength 150 attack the bombers' 100: a = 0.01 + 0.1 × 150 / 100.
  TestAir& fighters = Unit<TestAir>(foe_, kEnemy);
  Add<CAirDivision>(fighters, DIV_INTERCEPTOR, 100.0f);
  Add<CAirDivision>(fighters, DIV_INTERCEPTOR, 50.0f);
  // The fighters attack and the bombers defend. AddUnit enters the battle in the bombers' own
  // list, so they now belong to the raid and the dogfight at once.
  auto& dogfight = Bare<CVXAirCombat>(kEnemy, COMBAT_AIR, &fighters, &bombers);
  ASSERT_TRUE(bombers.combats.Contains(&dogfight));
  // Modifiers are worked out on request, so the raid has to calculate again to notice the
  // dogfight.
  raid.CalculateModifiers();
  const sBattleModInfo* penalty = Recorded(*bombers.Head().Get(), BM_AIRCOMBAT);
  ASSERT_NE(penalty, nullptr);
  // With 100 + 50 = 150 against 100 this is 0.01 + 0.15 = 0.16, recorded as a negative value,
  // -0.16.
  EXPECT_FLOAT_EQ(penalty->value, -(0.01f + 0.1f * 150.0f / 100.0f));
}

}  // namespace
