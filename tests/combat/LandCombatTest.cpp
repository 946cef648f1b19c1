// A land battle's modifier computation, step by step: each case changes one thing of a plain
// battle (our one infantry division attacking theirs from the border province, on open ground,
// in clear weather by day, under generals of capacity 12 without skill) and lists the modifiers
// the watched division records, in order, with the multipliers worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "combat/LandCombat.h"
#include "map/OwnerArea.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "politics/Building.h"
#include "politics/Minister.h"
#include "session/Difficulty.h"
#include "tests/combat/CombatFixture.h"

namespace {

// An army whose combined-arms level a case sets.
class CombinedArmy : public TestArmy {
 public:
  // Ignores the divisions passed in, so what a stack is made of has no effect: the case's level
  // alone decides the combined-arms step.
  float CalcCombinedArmsLevel(VLTDivisionType, CDivision*) override { return level; }
  // Zero leaves the step without an entry. 1 is recorded as BM_COMBINED_ARMS and 2 as
  // BM_BETTER_COMBINED_ARMS, both worth 0.1 in the cases below.
  float level = 0.0f;
};

// Rows of the unit-modifier table.
enum Row : int {
  // A row is an offset inside one division type's block of the country's table; Percent adds the
  // start of the block. Where both sides are listed, the defence row lies 17 past the attack row:
  // 3 and 20, 10 and 27, 13 and 30.
  SNOW_ATTACK = 1,
  RAIN_ATTACK = 3,
  NIGHT_ATTACK = 6,
  DESERT_ATTACK = 7,
  FOREST_ATTACK = 10,
  URBAN_ATTACK = 13,
  RIVER_ATTACK = 14,
  SHORE_ATTACK = 15,
  FORT_ATTACK = 16,
  RAIN_DEFENSE = 20,
  FOREST_DEFENSE = 27,
  URBAN_DEFENSE = 30,
};

// Also the last province that SetUp gives full infrastructure, so changing it changes how far that
// loop runs.
constexpr int kFar = 6;  // a land province beside the battle, for a third direction of attack

struct Recorded {
  BattleModifier modifier;
  // A signed fraction that multiplies by one plus itself: -0.3 gives a factor of 0.7, 0.1 a factor
  // of 1.1.
  float value;
};

// Declared ahead because the setups in StepCase take a reference to the fixture before its
// definition. LandModifiers, used throughout the table, is the same class under a second name.
class LandBattle;
using LandModifiers = LandBattle;

// One row of the table, filled by position, so the order of the fields matters to each case below.
struct StepCase {
  // Becomes the test's name in GoogleTest, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Runs before the battle is made, when battle_ is still null. Changes that need the battle go
  // into beforeCompute_ instead.
  std::function<void(LandBattle&)> setup;
  bool attacker;  // the watched division: the first of our army, else the first of theirs
  // The complete list in order: an entry too many, too few or out of place fails the case.
  std::vector<Recorded> recorded;
  // The two multipliers are separate because snow, rain and night change the attack and leave the
  // defence at 1.
  float attack;
  float defence;
  std::vector<BattleModifier> flags;           // flags the battle must have set
  // Defaults to empty so that a row may end with its flags.
  std::vector<BattleModifier> unflagged = {};  // recorded, but flagged by no step
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// The battle is built late. SetUp makes the neutral world and one stack per side, a case then
// alters them, and Compute turns whatever stacks exist into a battle. Cases therefore add armies
// through Stack, which also notes the side they fight on.
class LandBattle : public CombatFixture {
 public:
  // What the cases of the table reach.
  using CombatFixture::Add;
  using CombatFixture::Commander;
  using CombatFixture::foe_;
  using CombatFixture::kBorder;
  using CombatFixture::kEnemy;
  using CombatFixture::kRear;
  using CombatFixture::kSea;
  using CombatFixture::Link;
  using CombatFixture::own_;
  using CombatFixture::P;
  using CombatFixture::Relation;
  using CombatFixture::SetDate;
  using CombatFixture::Unit;

  void SetUp() override {
    CombatFixture::SetUp();
    // These tables are global to the process, so they are saved before anything is overwritten and
    // put back in TearDown; otherwise one test's numbers would leak into the next.
    for (int i = 0; i < COMBAT_VAR_COUNT; ++i) savedVars_[i] = gGlobal.m_CombatVars[i];
    std::memcpy(savedDifficulty_, CDifficulty::Mods, sizeof savedDifficulty_);
    // With zeros in the table a plain battle gets no difficulty entry.
    std::memset(CDifficulty::Mods, 0, sizeof CDifficulty::Mods);
    // Only the listed indexes are replaced. Entries 26 to 29 are the command capacities chosen by
    // the second argument of Commander, 0 to 3, so the generals made with 3 below lead 12
    // divisions.
    const std::pair<int, float> values[] = {{7, 0.01f},  {8, -0.1f},   {9, -0.2f},   {10, 0.1f},
                                            {11, 0.05f}, {12, -0.3f},  {13, -0.25f}, {16, -0.1f},
                                            {17, -0.3f}, {18, -0.15f}, {19, -0.1f},  {20, -0.002f},
                                            {21, -0.4f}, {26, 24.0f},  {27, 24.0f},  {28, 24.0f},
                                            {29, 12.0f}, {38, 1.5f},   {42, 0.5f}};
    for (auto [index, value] : values) gGlobal.m_CombatVars[index] = value;
    for (CVXCountry* c : {own_, foe_}) {
      c->m_TransportCapacity = 1;  // supply efficiency 1 ...
      // Leaves dropped troops a quarter of their strength: 0.25 - 1 is the -0.75 of the
      // paratrooper case.
      c->m_MissionEfficiency[MISSION_AIRBORNE_ASSAULT] = 0.25f;
      // Scales the landing penalty by 2 - 0.5 = 1.5.
      c->m_MissionEfficiency[MISSION_AMPHIBIOUS_ASSAULT] = 0.5f;
      c->m_MissionEfficiency[MISSION_SHORE_BOMBARDMENT] = 1.0f;
    }
    // ... and so is its average with full infrastructure.
    for (int p = 1; p <= kFar; ++p) Build(p, PROJECT_INFRASTRUCTURE, 1.0f);
    // Of the cases, only the envelopment one links this province to the battle.
    P(kFar).InitController(foe_);
    // Plain ground and clear weather leave no terrain or weather entry; cases that want one
    // override these two settings.
    P(kEnemy).SetTerrain(TERRAIN_PLAINS);
    P(kEnemy).SetWeather(WEATHER_CLEAR);
    // An hour of daylight and one of night in the battle province.
    bool day = false, night = false;
    // The map itself is asked which hours are dark, so the cases depend on no fixed hour. Later
    // hours overwrite earlier ones: each date ends up as the last hour of its kind.
    for (int hour = 0; hour < 24; ++hour) {
      CDate date = kStart;
      date.hour = static_cast<int8_t>(hour);
      (P(kEnemy).IsNight(date) ? night : day) = true;
      (P(kEnemy).IsNight(date) ? night_ : day_) = date;
    }
    // If the day had no light or no dark hour, one of the two dates would never be set. A fatal
    // failure here skips the test body, while TearDown still runs, with no battle made.
    ASSERT_TRUE(day && night);
    SetDate(day_);
    ours_ = &Stack(own_, kBorder, 1);
    theirs_ = &Stack(foe_, kEnemy, 1);
    // Skill 0 still produces a leader entry, with value 0, which is why nearly every expected list
    // contains BM_LEADER_BONUS.
    Commander(*ours_, 3, 0);
    Commander(*theirs_, 3, 0);
  }

  void TearDown() override {
    // Null when the test stopped before Compute made the battle.
    if (battle_ != nullptr) {
      battle_->HandleCombatEnded();
      // The battle is taken out of the armies' lists before the base fixture is torn down.
      for (CVXUnit* unit : attackers_) unit->combats.Remove(battle_);
      for (CVXUnit* unit : defenders_) unit->combats.Remove(battle_);
    }
    for (int i = 0; i < COMBAT_VAR_COUNT; ++i) gGlobal.m_CombatVars[i] = savedVars_[i];
    std::memcpy(CDifficulty::Mods, savedDifficulty_, sizeof savedDifficulty_);
    // The owner areas are static state which the two encirclement cases build; they must not
    // survive into another test.
    CVXOwnerArea::CleanupAllOwnerAreas();
    ministers_.clear();
    CombatFixture::TearDown();
  }

  // A minister of the personality in the country's position.
  void Appoint(CVXCountry* country, int position, int personality) {
    // The personality doubles as the number in the minister's id, so one test must not appoint two
    // ministers of the same personality.
    auto minister = std::make_unique<CMinister>();
    minister->CVXDynamicObject::Create(
        DynamicID(MINISTER_TYPE_ID, static_cast<uint32_t>(personality)));
    minister->SetPersonality(personality);
    // The country stores the id, not the object; ministers_ keeps the object alive until TearDown.
    country->m_Ministers[position] = minister->GetID();
    ministers_.push_back(std::move(minister));
  }

  // Makes an army without a commander; a caller that wants one led calls Commander on the result.
  // The order of calls is also the order in which armies of one side join the battle.
  CombinedArmy& Stack(CVXCountry* owner, int province, int divisions,
                      VLTDivisionType type = DIV_INFANTRY) {
    CombinedArmy& army = Unit<CombinedArmy>(owner, province);
    P(province).GetUnitList().AddTail(&army);
    for (int i = 0; i < divisions; ++i) {
      CLandDivision& d = Add(army, type, 100.0f, 30.0f);
      d.CVXDynamicObject::Create();
      d.SetCountry(owner);
      // Fully soft, so the extra urban penalty for hard attackers stays out unless a case sets 0.
      d.softness = 100.0f;
    }
    (owner == own_ ? attackers_ : defenders_).push_back(&army);
    return army;
  }

  // A building of the kind and level in the province (which owns it).
  static void Build(int province, VLTProvinceProject kind, float level) {
    // Works for a slot that is empty or already built, such as the infrastructure from SetUp. In
    // the second case both the size and the current size are set, so that the two agree.
    CBuilding* building = P(province).GetBuilding(kind);
    if (building->IsEmpty()) {
      P(province).SetBuilding(kind, new CBuilding(kind, province, level));
    } else {
      building->SetSize(level);
      building->SetCurrentSize(level);
    }
  }

  // Traits are bits of one word. The cases assign the result with =, which replaces the leader's
  // earlier traits; several traits would have to be joined with |.
  static uint32_t Trait(VLTLeaderTrait trait) { return 1u << trait; }
  // The table is flat, one block of rows for each division type. Values are whole percents: -30
  // ends up as -0.3. A case that changes a division's type afterwards leaves it reading another
  // block.
  static void Percent(CVXCountry* country, VLTDivisionType type, int row, int16_t value) {
    country->m_UnitModifiers[type * UNIT_MODIFIER_COUNT + row] = value;
  }
  static CDivision& First(CVXUnit& unit) { return *unit.Head().Get(); }
  // Changes only the record held by the first province, not the neighbour's record back. The river
  // cases pass the battle province first and the attacker's origin second. If the two are not
  // neighbours nothing changes and no error is raised.
  static void Crossing(int province, int neighbour, int crossing) {
    for (int i = 0; i < P(province).GetNeighborCount(); ++i)
      if (P(province).GetNeighborRecord(i).neighbor == neighbour)
        const_cast<Adjacent&>(P(province).GetNeighborRecord(i)).crossing = crossing;
  }

  // The battle with every army made, each on its side, and one modifier computation.
  void Compute() {
    // Must come after the case's setup, since only armies stacked by then are added.
    battle_ = MakeCombat(P(kEnemy), COMBAT_LAND, CVXDynamicObject::GetUniqueDynamicID());
    P(kEnemy).AddCombat(battle_);
    // Armies join in the order they were stacked; the test of one origin relies on this to know
    // which division is the 13th.
    for (CVXUnit* unit : attackers_) battle_->AddUnit(unit, true);
    for (CVXUnit* unit : defenders_) battle_->AddUnit(unit, false);
    // The hooks run between joining and computing: both sides exist by now, and their changes
    // still count in the computation.
    for (auto& before : beforeCompute_) before();
    battle_->CalculateModifiers();
  }

  // Copies the entries in the order the battle appended them, so that a test can compare by
  // position.
  static std::vector<Recorded> RecordedBy(const CDivision& d) {
    std::vector<Recorded> list;
    for (auto it = d.m_BattleModifiers.Head(); !it.IsNone(); it = it.Next())
      list.push_back({it.Get()->modifier, it.Get()->value});
    return list;
  }

  CombinedArmy* ours_ = nullptr;
  CombinedArmy* theirs_ = nullptr;
  // While null, the case's attacker field picks the division.
  CDivision* watched_ = nullptr;  // set by a case that reads another division
  CVXCombat* battle_ = nullptr;
  CDate day_{}, night_{};
  std::vector<CVXUnit*> attackers_, defenders_;
  // Filled by setups with lambdas that capture the fixture by reference; they read battle_ when
  // they run, not when they are stored.
  std::vector<std::function<void()>> beforeCompute_;
  std::vector<std::unique_ptr<CMinister>> ministers_;
  float savedVars_[COMBAT_VAR_COUNT];
  // Must have the same dimensions as CDifficulty::Mods, since SetUp and TearDown copy it whole by
  // its size.
  int16_t savedDifficulty_[DIFF_GROUP_COUNT][DIFF_CATEGORY_COUNT][DIFF_LEVEL_COUNT];
};

// Kept apart from LandBattle so that the plain TEST_F tests at the end can use the fixture without
// a parameter.
class LandSteps : public LandBattle, public testing::WithParamInterface<StepCase> {};

// An attacker standing in the battle province with no previous province came from the sea.
void Ashore(LandModifiers& f) {
  // Both changes are needed to make a landing, and they must precede Compute. Zero means no
  // province.
  f.ours_->SetLocation(LandModifiers::kEnemy);
  f.ours_->previousProvince = 0;
}

const StepCase kCases[] = {
    {"APlainBattleRecordsOnlyTheLeaderBonusOfNoSkill",
     [](LandModifiers&) {},
     true,
     {{BM_LEADER_BONUS, 0.0f}},
     1.0f,
     1.0f,
     {BM_LEADER_BONUS}},
    {"ARiverCrossingCostsTheRiverAttackPercentage",
     [](LandModifiers& f) {
       // The river step needs both the crossing on the way in and a percentage for it: 1 - 0.3 =
       // 0.7.
       LandModifiers::Crossing(LandModifiers::kEnemy, LandModifiers::kBorder, CROSSING_RIVER);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, RIVER_ATTACK, -30);
     },
     true,
     {{BM_RIVER_PENALTY, -0.3f}, {BM_LEADER_BONUS, 0.0f}},
     0.7f,
     0.7f,
     {BM_RIVER_PENALTY}},
    {"AnEngineerLeaderAndBrigadeTurnTheRiverPenaltyIntoNoneButNeverABonus",
     [](LandModifiers& f) {
       LandModifiers::Crossing(LandModifiers::kEnemy, LandModifiers::kBorder, CROSSING_RIVER);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, RIVER_ATTACK, -30);
       // Leader and brigade together lift the -0.3 to exactly 0. The step is still recorded and
       // flagged, and its zero must carry a plus sign.
       f.ours_->GetCommander()->traits = LandModifiers::Trait(TRAIT_ENGINEER);
       LandModifiers::First(*f.ours_).extra = static_cast<VLTDivisionExtra>(13);
     },
     true,
     {{BM_RIVER_PENALTY, 0.0f}, {BM_LEADER_BONUS, 0.0f}},
     1.0f,
     1.0f,
     {BM_RIVER_PENALTY}},
    {"ALandingPaysTheShorePercentageScaledByAmphibiousSkill",
     [](LandModifiers& f) {
       Ashore(f);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, SHORE_ATTACK, -40);  // 0.4 x (2 - 0.5)
     },
     true,
     {{BM_AMPH_PENALTY, -0.6f}, {BM_LEADER_BONUS, 0.0f}},
     0.4f,
     0.4f,
     {BM_AMPH_PENALTY}},
    {"ALandingPenaltyAboveNinetyNinePercentLeavesOnePercent",
     [](LandModifiers& f) {
       Ashore(f);
       // 0.8 x 1.5 = 1.2 would turn the multiplier negative; the penalty stops at 0.99 and leaves
       // 0.01.
       LandModifiers::Percent(f.own_, DIV_INFANTRY, SHORE_ATTACK, -80);  // 1.2
     },
     true,
     {{BM_AMPH_PENALTY, -0.99f}, {BM_LEADER_BONUS, 0.0f}},
     0.01f,
     0.01f,
     {BM_AMPH_PENALTY}},
    {"AGoodShorePercentageGivesNoLandingBonus",
     [](LandModifiers& f) {
       Ashore(f);
       // The 10 percent is cut to nothing, but the entry remains as negative zero. The test
       // compares sign bits, so this differs from the positive zero expected in the coastal fort
       // case.
       LandModifiers::Percent(f.own_, DIV_INFANTRY, SHORE_ATTACK, 10);
     },
     true,
     {{BM_AMPH_PENALTY, -0.0f}, {BM_LEADER_BONUS, 0.0f}},
     1.0f,
     1.0f,
     {BM_AMPH_PENALTY}},
    {"ParatroopersPayTheirDropButNoLandingFortOrSupplyPenalty",
     [](LandModifiers& f) {
       Ashore(f);
       // The drop takes precedence over the landing that Ashore sets up. The shore percentage,
       // fort and lack of supply below are there to show that none of them adds an entry.
       f.ours_->hasJustDropped = true;
       LandModifiers::Percent(f.own_, DIV_INFANTRY, SHORE_ATTACK, -40);
       f.Build(LandModifiers::kEnemy, PROJECT_COASTAL_FORT, 2.0f);
       LandModifiers::First(*f.ours_).m_bNoSupply = true;
     },
     true,
     {{BM_PARATROOP_PENALTY, -0.75f}, {BM_LEADER_BONUS, 0.0f}},
     0.25f,
     0.25f,
     {BM_PARATROOP_PENALTY}},
    {"ADefenderInTwoBattlesFightsWeaker",
     [](LandModifiers& f) {
       // Has to wait for the battle to exist. No second battle is built; this one is appended to
       // the army's list of combats.
       f.beforeCompute_.push_back([&f] { f.theirs_->combats.AddTail(f.battle_); });
     },
     false,
     {{BM_MULTIPLE, -0.2f}, {BM_LEADER_BONUS, 0.0f}},
     0.8f,
     0.8f,
     {},
     {BM_MULTIPLE}},
    {"OffensiveDoctrineAndCombinedArms",
     [](LandModifiers& f) {
       // Two steps of 0.1 multiply instead of adding: 1.1 x 1.1 = 1.21.
       f.ours_->GetCommander()->traits = LandModifiers::Trait(TRAIT_OFFENSIVE_DOCTRINE);
       f.ours_->level = 1.0f;
     },
     true,
     {{BM_OFFENSIVE_DOCTRINE, 0.1f}, {BM_COMBINED_ARMS, 0.1f}, {BM_LEADER_BONUS, 0.0f}},
     1.21f,
     1.21f,
     {},
     {BM_OFFENSIVE_DOCTRINE, BM_COMBINED_ARMS}},
    {"DefensiveDoctrineAndBetterCombinedArms",
     [](LandModifiers& f) {
       // Unlike the attacker's two entries above, these are not checked against the flags at all.
       f.theirs_->GetCommander()->traits = LandModifiers::Trait(TRAIT_DEFENSIVE_DOCTRINE);
       f.theirs_->level = 2.0f;
     },
     false,
     {{BM_DEFENSIVE_DOCTRINE, 0.1f}, {BM_BETTER_COMBINED_ARMS, 0.1f}, {BM_LEADER_BONUS, 0.0f}},
     1.21f,
     1.21f,
     {}},
    {"ASurprisedSide",
     [](LandModifiers& f) {
       // The attacking side is an object of the battle, so it can be marked only once the battle
       // is made.
       f.beforeCompute_.push_back([&f] { f.battle_->GetAttacker()->SetSurprised(true); });
     },
     true,
     {{BM_SURPRISE, -0.3f}, {BM_LEADER_BONUS, 0.0f}},
     0.7f,
     0.7f,
     {},
     {BM_SURPRISE}},
    {"ShipsOffTheCoastBombardTheDefenders",
     [](LandModifiers& f) {
       LandModifiers::Link(LandModifiers::kEnemy, LandModifiers::kSea);
       // Made with Unit, not Stack, so the fleet is not added to the battle as an attacker. It
       // acts through its mission and target from the linked sea province, and the entry lands on
       // the defending division as a loss.
       TestFleet& fleet = f.Unit<TestFleet>(f.own_, LandModifiers::kSea);
       LandModifiers::P(LandModifiers::kSea).GetUnitList().AddTail(&fleet);
       fleet.GetMission().type = MISSION_SHORE_BOMBARDMENT;
       fleet.GetMission().target = LandModifiers::kEnemy;
       auto& ship = LandModifiers::Add<CNavalDivision>(fleet, DIV_BATTLESHIP);
       ship.shorebombardment = 10.0f;  // 10 x 0.01 x 1.0
     },
     false,
     {{BM_SHORE_BOMBARD, -0.1f}, {BM_LEADER_BONUS, 0.0f}},
     0.9f,
     0.9f,
     {BM_SHORE_BOMBARD}},
    {"Experience",
     [](LandModifiers& f) { LandModifiers::First(*f.ours_).experience = 40.0f; },  // 0.5 x 0.4
     true,
     {{BM_EXPERIENCE, 0.2f}, {BM_LEADER_BONUS, 0.0f}},
     1.2f,
     1.2f,
     {BM_EXPERIENCE}},
    {"SupplyBelowFull",
     [](LandModifiers&) {
       // The average of 0.75 falls 0.25 short of full supply, and the recorded -0.125 is half of
       // that.
       LandModifiers::P(LandModifiers::kBorder).SetInfrastructure(0.5f);
     },  // (1 + .5) / 2
     true,
     {{BM_ESE, -0.125f}, {BM_LEADER_BONUS, 0.0f}},
     0.875f,
     0.875f,
     {BM_ESE}},
    {"ForestAgainstTheAttacker",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetTerrain(TERRAIN_FOREST);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, FOREST_ATTACK, -20);
     },
     true,
     {{BM_FOREST, -0.2f}, {BM_LEADER_BONUS, 0.0f}},
     0.8f,
     0.8f,
     {BM_FOREST}},
    {"ForestForTheDefender",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetTerrain(TERRAIN_FOREST);
       // The defender reads its own country's table and the defence row; the attacker's forest row
       // stays at its default here.
       LandModifiers::Percent(f.foe_, DIV_INFANTRY, FOREST_DEFENSE, 10);
     },
     false,
     {{BM_FOREST, 0.1f}, {BM_LEADER_BONUS, 0.0f}},
     1.1f,
     1.1f,
     {BM_FOREST}},
    {"DesertIsRecordedWithoutAFlag",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetTerrain(TERRAIN_DESERT);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, DESERT_ATTACK, -10);
     },
     true,
     {{BM_DESERT, -0.1f}, {BM_LEADER_BONUS, 0.0f}},
     0.9f,
     0.9f,
     {},
     {BM_DESERT}},
    {"UrbanCostsASoftAttackerOnlyItsPercentage",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetTerrain(TERRAIN_URBAN);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, URBAN_ATTACK, -10);
     },
     true,
     {{BM_URBAN, -0.1f}, {BM_LEADER_BONUS, 0.0f}},
     0.9f,
     0.9f,
     {BM_URBAN}},
    {"UrbanCostsAHardAttackerHalfMore",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetTerrain(TERRAIN_URBAN);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, URBAN_ATTACK, -10);
       // The hard attacker pays 0.5 on top of the row: -0.1 - 0.5 = -0.6.
       static_cast<CLandDivision&>(LandModifiers::First(*f.ours_)).softness = 0.0f;
     },
     true,
     {{BM_URBAN, -0.6f}, {BM_LEADER_BONUS, 0.0f}},
     0.4f,
     0.4f,
     {BM_URBAN}},
    {"UrbanGivesTheDefenderThirtyPercentMore",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetTerrain(TERRAIN_URBAN);
       // The fixed 0.3 is added to the row before multiplying: 0.2 + 0.3 = 0.5, a factor of 1.5.
       LandModifiers::Percent(f.foe_, DIV_INFANTRY, URBAN_DEFENSE, 20);
     },
     false,
     {{BM_URBAN, 0.5f}, {BM_LEADER_BONUS, 0.0f}},
     1.5f,
     1.5f,
     {BM_URBAN}},
    {"SnowWeakensOnlyTheDivisionsOwnFireAndAWinterSpecialistHelps",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetWeather(WEATHER_SNOWING);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, SNOW_ATTACK, -20);
       // The specialist is worth 0.25, which outweighs the snow: -0.2 + 0.25 = 0.05. One entry
       // holds the sum.
       f.ours_->GetCommander()->traits = LandModifiers::Trait(TRAIT_WINTER_SPECIALIST);
     },
     true,
     {{BM_SNOW, 0.05f}, {BM_LEADER_BONUS, 0.0f}},
     1.05f,
     1.0f,
     {BM_SNOW}},
    {"RainForTheDefender",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kEnemy).SetWeather(WEATHER_RAINING);
       // Even for a defender the rain touches only the attack multiplier; defence stays at 1.
       LandModifiers::Percent(f.foe_, DIV_INFANTRY, RAIN_DEFENSE, -10);
     },
     false,
     {{BM_RAIN, -0.1f}, {BM_LEADER_BONUS, 0.0f}},
     0.9f,
     1.0f,
     {BM_RAIN}},
    {"NightWeakensOnlyTheDivisionsOwnFire",
     [](LandModifiers& f) {
       // Moves the clock to the dark hour found in SetUp, before the battle is computed.
       LandModifiers::SetDate(f.night_);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, NIGHT_ATTACK, -50);
     },
     true,
     {{BM_NIGHT_MODIFIER, -0.5f}, {BM_LEADER_BONUS, 0.0f}},
     0.5f,
     1.0f,
     {BM_NIGHT_MODIFIER}},
    {"ASkilledLeaderWithinCommand",
     [](LandModifiers& f) { f.ours_->GetCommander()->skill = 4; },
     true,
     {{BM_LEADER_BONUS, 0.2f}},
     1.2f,
     1.2f,
     {BM_LEADER_BONUS}},
    {"ASkilledLeaderOverCommandGivesNoBonusAndTheDivisionsPastCapacityPayThePenalty",
     [](LandModifiers& f) {
       f.ours_->GetCommander()->skill = 4;
       // Added to the existing army, making 1 + 12 = 13 divisions under a single general of
       // capacity 12. The leader entry is then missing altogether, not recorded as 0.
       for (int i = 0; i < 12; ++i) {
         CLandDivision& d = LandModifiers::Add(*f.ours_, DIV_INFANTRY);
         d.CVXDynamicObject::Create();
         d.SetCountry(f.own_);
         d.softness = 100.0f;
       }
       f.watched_ = f.ours_->Tail().Get();  // the 13th of a capacity of 12
     },
     true,
     {{BM_DIVISION_PENALTY, -0.25f}},
     0.75f,
     0.75f,
     {BM_DIVISION_PENALTY}},
    {"AnAttackingChiefOfArmyOfDecisiveBattle",
     [](LandModifiers& f) { f.Appoint(f.own_, ChiefOfArmy, 40); },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_MINISTER_MODS, 0.05f}},
     1.05f,
     1.05f,
     {},
     {BM_MINISTER_MODS}},
    {"ADefendingSchoolOfDefenceAndStaticDefence",
     [](LandModifiers& f) {
       // Both ministers go into a single entry of 0.15, placed after the leader's.
       f.Appoint(f.foe_, ChiefOfStaff, 37);
       f.Appoint(f.foe_, ChiefOfArmy, 39);
     },
     false,
     {{BM_LEADER_BONUS, 0.0f}, {BM_MINISTER_MODS, 0.15f}},
     1.15f,
     1.15f,
     {}},
    {"APanzerLeaderLeadsArmour",
     [](LandModifiers& f) {
       // The type is changed once the stack is made, so the division keeps the softness that Stack
       // gave it.
       LandModifiers::First(*f.ours_).type = DIV_ARMOR;
       f.ours_->GetCommander()->traits = LandModifiers::Trait(TRAIT_PANZER_LEADER);
     },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_PANZER_LEADER, 0.1f}},
     1.1f,
     1.1f,
     {},
     {BM_PANZER_LEADER}},
    {"ACommandoLeaderSlowsOrdinaryInfantry",
     [](LandModifiers& f) {
       // The same trait that costs ordinary infantry 0.05 gives marines 0.1 in the next case.
       f.ours_->GetCommander()->traits = LandModifiers::Trait(TRAIT_COMMANDO);
     },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_COMMANDO, -0.05f}},
     0.95f,
     0.95f,
     {},
     {BM_COMMANDO}},
    {"ACommandoLeaderLeadsMarines",
     [](LandModifiers& f) {
       LandModifiers::First(*f.ours_).type = DIV_MARINE;
       f.ours_->GetCommander()->traits = LandModifiers::Trait(TRAIT_COMMANDO);
     },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_COMMANDO, 0.1f}},
     1.1f,
     1.1f,
     {}},
    {"ADefenderAttackedFromThreeProvincesIsEnveloped",
     [](LandModifiers& f) {
       // The border, the rear and this province make three origins. The added stacks get generals
       // of their own, as Stack gives none.
       LandModifiers::Link(LandModifiers::kEnemy, kFar);
       f.Commander(f.Stack(f.own_, LandModifiers::kRear, 1), 3, 0);
       f.Commander(f.Stack(f.own_, kFar, 1), 3, 0);
     },
     false,
     {{BM_LEADER_BONUS, 0.0f}, {BM_ENVELOPMENT_PENALTY, -0.1f}},
     0.9f,
     0.9f,
     {BM_ENVELOPMENT_PENALTY}},
    {"ADefenderCutOffFromItsOwnIsEncircled",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kRear).InitController(f.own_);
       // Areas are computed from who controls what, so they must be built after the rear province
       // changes hands.
       CVXOwnerArea::InitAllOwnerAreas();
     },
     false,
     {{BM_LEADER_BONUS, 0.0f}, {BM_ENCIRCLEMENT_PENALTY, -0.3f}},
     0.7f,
     0.7f,
     {BM_ENCIRCLEMENT_PENALTY}},
    {"AccessThroughANeighbourBreaksTheEncirclement",
     [](LandModifiers& f) {
       LandModifiers::P(LandModifiers::kRear).InitController(f.own_);
       // The rear is lost just as in the case before; the access alone removes the penalty. It too
       // must be set before the areas are built.
       f.Relation(2, 1).m_bAccess = true;
       CVXOwnerArea::InitAllOwnerAreas();
     },
     false,
     {{BM_LEADER_BONUS, 0.0f}},
     1.0f,
     1.0f,
     {}},
    {"ALandFortCostsTheAttacker",
     [](LandModifiers& f) {
       f.Build(LandModifiers::kEnemy, PROJECT_LAND_FORT, 2.0f);  // 2 x -0.15 x 1 x (1 - 0.2)
       // A positive fort percentage shrinks the fort's effect and is not added to it: -0.3 x 0.8 =
       // -0.24.
       LandModifiers::Percent(f.own_, DIV_INFANTRY, FORT_ATTACK, 20);
     },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_FORT_MODIFIER, -0.24f}},
     0.76f,
     0.76f,
     {BM_FORT_MODIFIER}},
    {"AFortressBusterTakesAQuarterOffTheFort",
     [](LandModifiers& f) {
       f.Build(LandModifiers::kEnemy, PROJECT_LAND_FORT, 2.0f);
       // 2 x -0.15 = -0.3, and three quarters of it is -0.225.
       f.ours_->GetCommander()->traits = LandModifiers::Trait(TRAIT_FORTRESS_BUSTER);
     },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_FORT_MODIFIER, -0.225f}},
     0.775f,
     0.775f,
     {BM_FORT_MODIFIER}},
    {"ALandingMeetsTheCoastalFort",
     [](LandModifiers& f) {
       Ashore(f);
       // The coastal fort counts here because the attacker lands; one level costs 0.1.
       f.Build(LandModifiers::kEnemy, PROJECT_COASTAL_FORT, 1.0f);
     },
     // No shore percentage: p is -0, not below 0, so -p is recorded.
     true,
     {{BM_AMPH_PENALTY, 0.0f}, {BM_LEADER_BONUS, 0.0f}, {BM_FORT_MODIFIER, -0.1f}},
     0.9f,
     0.9f,
     {BM_AMPH_PENALTY, BM_FORT_MODIFIER}},
    {"AFortBeyondNinetyNinePercentLeavesOnePercent",
     [](LandModifiers& f) {
       // 10 x -0.15 = -1.5 is held at -0.99, the same limit as for landings.
       f.Build(LandModifiers::kEnemy, PROJECT_LAND_FORT, 10.0f);  // -1.5
     },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_FORT_MODIFIER, -0.99f}},
     0.01f,
     0.01f,
     {BM_FORT_MODIFIER}},
    {"Dissent",
     [](LandModifiers& f) { f.foe_->m_Dissent = 50.0f; },  // -0.002 x 50
     false,
     {{BM_LEADER_BONUS, 0.0f}, {BM_DISSENT, -0.1f}},
     0.9f,
     0.9f,
     {BM_DISSENT}},
    {"Difficulty",
     [](LandModifiers&) {
       // Fills every group and level, so the case does not depend on which level is in force.
       // TearDown restores the table.
       for (auto& group : CDifficulty::Mods)
         for (int16_t& level : group[DIFF_COMBAT]) level = 5;  // two groups: 10 percent
     },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_DIFFICULTY, 0.1f}},
     1.1f,
     1.1f,
     {},
     {BM_DIFFICULTY}},
    {"OutOfSupply",
     [](LandModifiers& f) { LandModifiers::First(*f.ours_).m_bNoSupply = true; },
     true,
     {{BM_LEADER_BONUS, 0.0f}, {BM_LACK_OF_SUPPLIES, -0.4f}},
     0.6f,
     0.6f,
     {BM_LACK_OF_SUPPLIES}},
    // Several steps at once: multiplied, and recorded, in the order of the steps.
    {"RiverForestRainSkillAndSupplyInTheirOrder",
     [](LandModifiers& f) {
       // The rain factor enters the attack only: defence is 0.7 x 0.8 x 1.1 x 0.6 = 0.3696 and
       // attack 0.9 times that, 0.33264.
       LandModifiers::Crossing(LandModifiers::kEnemy, LandModifiers::kBorder, CROSSING_RIVER);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, RIVER_ATTACK, -30);
       LandModifiers::P(LandModifiers::kEnemy).SetTerrain(TERRAIN_FOREST);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, FOREST_ATTACK, -20);
       LandModifiers::P(LandModifiers::kEnemy).SetWeather(WEATHER_RAINING);
       LandModifiers::Percent(f.own_, DIV_INFANTRY, RAIN_ATTACK, -10);
       f.ours_->GetCommander()->skill = 2;
       LandModifiers::First(*f.ours_).m_bNoSupply = true;
     },
     true,
     {{BM_RIVER_PENALTY, -0.3f},
      {BM_FOREST, -0.2f},
      {BM_RAIN, -0.1f},
      {BM_LEADER_BONUS, 0.1f},
      {BM_LACK_OF_SUPPLIES, -0.4f}},
     0.7f * 0.8f * 1.1f * 0.6f * 0.9f,
     0.7f * 0.8f * 1.1f * 0.6f,
     {BM_RIVER_PENALTY, BM_FOREST, BM_RAIN, BM_LEADER_BONUS, BM_LACK_OF_SUPPLIES}},
};

TEST_P(LandSteps, RecordsEachStepAndMultipliesThemInOrder) {
  const StepCase& c = GetParam();
  c.setup(*this);
  Compute();
  const CDivision& d = watched_ ? *watched_ : First(c.attacker ? *ours_ : *theirs_);
  const std::vector<Recorded> got = RecordedBy(d);
  // The entries written out by name, so that a wrong count shows which step was added or lost.
  std::string list;
  for (const Recorded& r : got)
    list +=
        std::string(CVXCombat::GetModifierName(r.modifier)) + " " + std::to_string(r.value) + "; ";
  // Fatal, because the loop below indexes the expected list by the position in the recorded one.
  ASSERT_EQ(got.size(), c.recorded.size()) << list;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].modifier, c.recorded[i].modifier) << "entry " << i;
    EXPECT_NEAR(got[i].value, c.recorded[i].value, 1e-5) << "entry " << i;
    // The comparison above takes 0 and -0 as equal; this one tells them apart, as the landing
    // cases need.
    EXPECT_EQ(std::signbit(got[i].value), std::signbit(c.recorded[i].value)) << "entry " << i;
  }
  EXPECT_NEAR(d.m_AttackModifier, c.attack, 1e-5);
  EXPECT_NEAR(d.m_DefenceModifier, c.defence, 1e-5);
  // Only the flags a case lists are checked. An entry in neither list may be flagged or not
  // without failing.
  for (BattleModifier flag : c.flags) EXPECT_TRUE(battle_->HasModifierFlag(flag)) << flag;
  for (BattleModifier modifier : c.unflagged)
    EXPECT_FALSE(battle_->HasModifierFlag(modifier)) << modifier;
}

INSTANTIATE_TEST_SUITE_P(Steps, LandSteps, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StepCase>& info) {
                           // Uses the case's own name in place of a running index, so reordering
                           // the table does not rename tests.
                           return std::string(info.param.name);
                         });

// Commanders attacking from one province do not add up: stacks under capacities 6, 12 and 4
// give the province 12, and the 13th division from there pays the penalty.
TEST_F(LandBattle, CommandersOfOneOriginDoNotAddUp) {
  // Replaces the capacities from SetUp for commanders of rank 0, 1 and 2. TearDown still restores
  // the values saved before either change.
  gGlobal.m_CombatVars[26] = 6.0f;
  gGlobal.m_CombatVars[27] = 12.0f;
  gGlobal.m_CombatVars[28] = 4.0f;
  Commander(*ours_, 0, 0);  // capacity 6, with its one division
  // Together with the first division this makes 5; the next stacks bring 5 and 3, giving 13.
  for (int i = 0; i < 4; ++i) Add(*ours_, DIV_INFANTRY).SetCountry(own_);
  CombinedArmy& second = Stack(own_, kBorder, 5);
  Commander(second, 1, 0);
  CombinedArmy& third = Stack(own_, kBorder, 3);
  Commander(third, 2, 0);
  Compute();
  // The per-province counts belong to the land combatant; the cast holds because Compute makes a
  // COMBAT_LAND battle.
  auto* side = static_cast<CVXLandCombatant*>(battle_->GetAttacker());
  EXPECT_EQ(side->GetDivisionsFrom(kBorder), 13);
  // The largest of 6, 12 and 4, not their sum of 22.
  EXPECT_EQ(side->GetCommandCapacity(), 12);
  EXPECT_TRUE(battle_->HasModifierFlag(BM_DIVISION_PENALTY));
  auto penalised = [](const CDivision* d) {
    for (const Recorded& r : RecordedBy(*d))
      if (r.modifier == BM_DIVISION_PENALTY) return true;
    return false;
  };
  // The third army holds the 11th, 12th and 13th divisions, so the one after its head is the last
  // within capacity.
  EXPECT_FALSE(penalised(third.Head().Next().Get())) << "the 12th division is led";
  EXPECT_TRUE(penalised(third.Tail().Get())) << "the 13th is not";
  EXPECT_FALSE(penalised(&First(*theirs_)));
}

// Defending commanders add up: 12 and 24 make 36, and a headquarters anywhere in the stack
// scales the whole by combat value 38 (1.5): 54.
TEST_F(LandBattle, DefendingCommandersAddUpAndHeadquartersScaleThem) {
  // A second army beside theirs_, whose general already brings 12.
  CombinedArmy& staff = Stack(foe_, kEnemy, 1);
  Commander(staff, 1, 0);
  Add(staff, DIV_HQ).SetCountry(foe_);
  // Checked first, since without a working headquarters the capacity would miss its factor of 1.5
  // and the later figures would mislead.
  ASSERT_TRUE(staff.HasHQSupply());
  Compute();
  EXPECT_EQ(battle_->GetDefender()->GetCommandCapacity(), 54);
  auto* side = static_cast<CVXLandCombatant*>(battle_->GetDefender());
  // One division in the first army, and one plus the headquarters in the second.
  EXPECT_EQ(side->GetDivisionsFrom(kEnemy), 3);
  // 54 - 3 = 51; the headquarters takes a place like the others.
  EXPECT_EQ(side->GetCapacityFrom(kEnemy), 51) << "each division uses up one place";
}

}  // namespace
