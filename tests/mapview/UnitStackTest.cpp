// Stacks of units for the local player: the best counter, the fan of flags, the size label by
// detection level, and the description of a province's units by how well a country sees them.
#include <string>

#include "mapview/MapPicking.h"
#include "mapview/Player.h"
#include "mapview/UnitFigure.h"
#include "mapview/UnitQueries.h"
#include "mapview/UnitStack.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "script/lexer.h"
#include "session/Cheats.h"
#include "session/Difficulty.h"
#include "session/WorldLinks.h"
#include "tests/mapview/LocalPlayerFixture.h"
#include "tests/military/UnitsFixture.h"
#include "tools/datagen/UnitMapPictures.h"

namespace {

class UnitStackTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    // The generator's words, as the game reads them.
    for (const datagen::TextKey& key : datagen::UnitMapKeys())
      Text(key.key.c_str(), key.english.c_str());
  }
  void TearDown() override {
    CVXCheats::_isNoFOW = false;
    UnitsFixture::TearDown();
    folder_.TearDown();
  }
  // Country 1 is the local player, made by the country factory in a data folder of the test's
  // own that holds what the player reads.
  CVXCountry& MakeOwn() override {
    folder_.SetUp();
    LocalPlayer::WriteData();
    CLexer::InitTokens();
    gCountryControl[1] = CONTROL_LOCAL;
    gWorldLinks.NewPlayer = []() -> CVXCountry* { return new CVXPlayer; };
    CVXCountry::ConstructCountry(1);
    EXPECT_EQ(CVXCountry::Get(1), gpPlayer);
    return *CVXCountry::Get(1);
  }

  // The observer's detection of the foe made exactly d: the foe protects fully, so only the
  // observer's own detection counts.
  void Detection(float d) {
    ASSERT_EQ(CDifficulty::GetDiffMod(1, DIFF_INTELLIGENCE), 0.0f);
    foe_->m_EnemyArmyDetection = 100.0f;
    own_->m_ArmyDetection = d;
  }

  std::string Heading(const CVXCountry* country) {
    std::string name = country->GetName() ? country->GetName() : "";
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    return name + ":\n";
  }

  ScratchFolder folder_;
};

TEST_F(UnitStackTest, FlagsFanOutRightAndLeft) {
  const int offsets[] = {6, 12, 0, 18, -6};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(CUnitStack::FlagOffset(n), offsets[n - 1]) << n;
}

TEST_F(UnitStackTest, SizeLabelsByDetectionLevel) {
  const struct {
    int level, land, air;
    const char* label;
  } cases[] = {{4, 7, 0, "6?"}, {3, 7, 0, "5?"}, {3, 2, 0, "1?"},  {5, 4, 3, "3/4"},
               {5, 0, 2, "2"},  {4, 1, 0, "1?"}, {2, 4, 3, "?/?"}, {0, 0, 0, "?/?"},
               {5, 0, 0, ""},   {4, 0, 9, "9?"}};
  for (const auto& c : cases)
    EXPECT_EQ(CUnitStack::SizeLabel(c.level, c.land, c.air), c.label)
        << c.level << " " << c.land << " " << c.air;
}

TEST_F(UnitStackTest, TheBestCounterIsTheSelectedOneElseTheLast) {
  auto& a = Unit<TestArmy>(own_, kHome);
  auto& b = Unit<TestArmy>(own_, kHome);
  auto& c = Unit<TestArmy>(own_, kHome);
  CVXUnitList list;
  for (CVXUnit* u :
       {static_cast<CVXUnit*>(&a), static_cast<CVXUnit*>(&b), static_cast<CVXUnit*>(&c)})
    list.AddTail(u);
  EXPECT_EQ(CUnitStack::GetBest(list, STACK_ORDINARY), &c);
  b.isSelected = true;
  EXPECT_EQ(CUnitStack::GetBest(list, STACK_ORDINARY), &b);
  a.isSelected = true;
  EXPECT_EQ(CUnitStack::GetBest(list, STACK_ORDINARY), &b);
  EXPECT_EQ(CUnitStack::GetBest(list, STACK_ATTACKER), nullptr);
  // An enemy fleet at sea is no counter of the player's.
  auto& fleet = Unit<TestFleet>(foe_, kSea);
  CVXUnitList sea;
  sea.AddTail(&fleet);
  EXPECT_EQ(CUnitStack::GetBest(sea, STACK_ORDINARY), nullptr);
  int land = -1, air = -1;
  Add(fleet, DIV_DESTROYER);
  CUnitStack::GetGraphicalSize(sea, STACK_ORDINARY, &land, &air);
  EXPECT_EQ(land, 0);
  EXPECT_EQ(air, 0);
}

TEST_F(UnitStackTest, GraphicalSizeCountsLandAndAirDivisions) {
  auto& army = Unit<TestArmy>(foe_, kEnemy);
  Add(army, DIV_INFANTRY);
  Add(army, DIV_ARMOR);
  auto& air = Unit<TestAir>(foe_, kEnemy);
  Add(air, DIV_INTERCEPTOR);
  CVXUnitList list;
  list.AddTail(&army);
  list.AddTail(&air);
  int land = 0, planes = 0;
  CUnitStack::GetGraphicalSize(list, STACK_ORDINARY, &land, &planes);
  EXPECT_EQ(land, 2);
  EXPECT_EQ(planes, 1);
  const struct {
    float d;
    int level;
  } levels[] = {{25, 5}, {20.5f, 5}, {20, 4},  {15, 4},  {10, 3},
                {5, 3},  {0, 2},     {-10, 2}, {-20, 0}, {-50, 0}};
  for (const auto& l : levels) {
    Detection(l.d);
    EXPECT_EQ(CUnitStack::DetectionLevel(list), l.level) << l.d;
  }
  // The player's own units are always seen in full, whatever else stands with them.
  auto& own = Unit<TestArmy>(own_, kEnemy);
  list.AddTail(&own);
  EXPECT_EQ(CUnitStack::DetectionLevel(list), 5);
}

TEST_F(UnitStackTest, TheDescriptionFollowsDetection) {
  auto& army = Unit<TestArmy>(foe_, kEnemy);
  Add(army, DIV_INFANTRY);
  Add(army, DIV_MOTORIZED);
  Add(army, DIV_ARMOR);
  Add(army, DIV_GARRISON);  // not counted
  CVXUnitList list;
  list.AddTail(&army);
  const std::string h = Heading(foe_);
  const struct {
    float d;
    std::string text;
  } cases[] = {
      {-21.0f, h},
      {-20.0f, h + "- 1-3 divisions\n"},
      {0.0f, h + "- 1-3 divisions\n"},
      {5.0f, h + "- 1 army corps\n"},  // 3 / 5 rounds to 1
      {15.0f, h + "- 1 army corps\n"},
      {40.0f, h + "- 3 divisions\n"},
      {41.0f, h + "- 2 infantry divisions\n- 1 armour division\n"},
  };
  for (const auto& c : cases) {
    Detection(c.d);
    EXPECT_EQ(CUnitStack::GetDetectedInfo(list, own_), c.text) << c.d;
  }
  // Corps: 2 land divisions give 1 (0.4 is at least 1), 8 give 2; more than 3 is "> 3".
  for (int i = 0; i < 5; ++i) Add(army, DIV_CAVALRY);
  Detection(5.0f);
  EXPECT_EQ(CUnitStack::GetDetectedInfo(list, own_), h + "- 2 army corps\n");
  Detection(-5.0f);
  EXPECT_EQ(CUnitStack::GetDetectedInfo(list, own_), h + "- > 3 divisions\n");
}

TEST_F(UnitStackTest, ShipsAreReportedExactlyWhateverTheDetection) {
  auto& fleet = Unit<TestFleet>(foe_, kSea);
  Add(fleet, DIV_BATTLESHIP);
  Add(fleet, DIV_DESTROYER);
  Add(fleet, DIV_SUBMARINE);
  auto& army = Unit<TestArmy>(foe_, kSea);
  Add(army, DIV_INFANTRY);
  CVXUnitList list;
  list.AddTail(&fleet);
  list.AddTail(&army);
  Detection(-30.0f);
  // At rest the enemy fleet is hidden: only the army is described, and at -30 not at all.
  EXPECT_EQ(CUnitStack::GetDetectedInfo(list, own_), Heading(foe_));
  fleet.isRetreating = true;
  EXPECT_EQ(CUnitStack::GetDetectedInfo(list, own_),
            Heading(foe_) + "- 1 capital ship\n- 2 squadrons\n");
}

TEST_F(UnitStackTest, OwnUnitsAreDescribedInFullWithoutHeading) {
  auto& army = Unit<TestArmy>(own_, kHome);
  army.SetName("First Army");
  auto& d = Add(army, DIV_INFANTRY, 90.0f, 30.0f);
  d.SetName("1st Rifles");
  CVXUnitList list;
  list.AddTail(&army);
  const std::string text = CUnitStack::GetDetectedInfo(list, own_);
  EXPECT_EQ(text, std::string("First Army       (90/30)\n- 1st Rifles (90/30)  ") +
                      CDivision::GetShortName(DIV_INFANTRY));
  CVXUnitList empty;
  EXPECT_EQ(CUnitStack::GetDetectedInfo(empty, own_), "");
}

TEST_F(UnitStackTest, ALongListIsDescribedWhole) {
  // The description grows with the list; nothing is cut.
  auto& army = Unit<TestArmy>(own_, kHome);
  army.SetName("Long");
  for (int i = 0; i < 400; ++i) Add(army, DIV_INFANTRY).SetName("A division with a long name");
  CVXUnitList list;
  list.AddTail(&army);
  const std::string text = CUnitStack::GetDetectedInfo(list, own_);
  size_t lines = 0;
  for (size_t at = text.find("\n- "); at != std::string::npos; at = text.find("\n- ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 400u);
  EXPECT_GT(text.size(), 400u * 30u);
}

struct SubmarineFleet : TestFleet {
  bool IsPureSubmarine() const override { return true; }
};

TEST_F(UnitStackTest, TheMapAsksTheUnitsWhereTheyStand) {
  auto& army = Unit<TestArmy>(own_, kHome);
  auto& subs = Unit<SubmarineFleet>(own_, kSea);
  auto& air = Unit<TestAir>(own_, kBorder);
  auto& enemy = Unit<TestArmy>(foe_, kEnemy);
  P(kHome).GetUnitList().AddTail(&army);
  P(kEnemy).GetUnitList().AddTail(&enemy);
  int where[8] = {};
  uint8_t looks[8] = {};
  ASSERT_EQ(UnitPositions(1, where, looks, 8), 3);
  EXPECT_EQ(where[0], kHome);
  EXPECT_EQ(looks[0], 1);
  EXPECT_EQ(where[1], kSea);
  EXPECT_EQ(looks[1], 0);  // a submarine fleet does not look around
  EXPECT_EQ(UnitPositions(1, where, looks, 2), 2);
  ASSERT_EQ(UnitLocations(1, 2, where, 8), 1);
  EXPECT_EQ(where[0], kSea);
  ASSERT_EQ(UnitLocations(1, 3, where, 8), 1);
  EXPECT_EQ(where[0], kBorder);
  EXPECT_TRUE(ProvinceHasViewingUnit(kHome, 1));
  EXPECT_FALSE(ProvinceHasViewingUnit(kEnemy, 1));
  foe_->m_MilitaryControl[1] = true;
  EXPECT_TRUE(ProvinceHasViewingUnit(kEnemy, 1));
  foe_->m_MilitaryControl[1] = false;
  P(kHome).GetUnitList().RemoveAll();
  P(kEnemy).GetUnitList().RemoveAll();
  (void)subs;
  (void)air;
}

TEST_F(UnitStackTest, WhichUnitsThePlayerMaySelect) {
  CMapPicking picking(1);
  CVXSelectedUnitList selection;
  picking.pSelection = &selection;
  auto& own = Unit<TestArmy>(own_, kHome);
  auto& enemy = Unit<TestArmy>(foe_, kEnemy);
  auto& plane = Unit<CVXAirUnit>(own_, kHome);
  auto& carried = Unit<CVXLandUnit>(own_, kHome);
  EXPECT_TRUE(picking.CanSelectUnit(&own));
  EXPECT_FALSE(picking.CanSelectUnit(&enemy));
  // A country that handed its military control to the player.
  foe_->m_MilitaryControl[1] = true;
  EXPECT_TRUE(picking.CanSelectUnit(&enemy));
  foe_->m_MilitaryControl[1] = false;
  // Land units in a transport plane never; the console's total control takes every other one.
  carried.carryingAir = &plane;
  EXPECT_FALSE(picking.CanSelectUnit(&carried));
  CVXCheats::_isTotalControl = true;
  EXPECT_FALSE(picking.CanSelectUnit(&carried));
  EXPECT_TRUE(picking.CanSelectUnit(&enemy));
  CVXCheats::_isTotalControl = false;
  carried.carryingAir = nullptr;
  // Units without pictures are never under the mouse.
  EXPECT_EQ(picking.PickUnit(CPoint{300, 300}), 0);
  selection.RemoveAll();
}

TEST(UnitFigureFrames, DirectionArrowsTurnByTheTable) {
  const int frames[] = {6, 7, 0, 1, 2, 3, 4, 5};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(CUnitFigure::ArrowFrame(d), frames[d]) << d;
}

}  // namespace
