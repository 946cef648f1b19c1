// The unit object's queries over its divisions, its commander and its owner.
#include <initializer_list>
#include <vector>

#include "combat/Combat.h"
#include "map/Province.h"
#include "military/UnitList.h"
#include "tests/military/UnitsFixture.h"

namespace {

class UnitTest : public UnitsFixture {
 protected:
  // An army of the owner, registered and in the owner's list, that the test frees itself.
  TestArmy* FreeStanding(CVXCountry* owner) {
    auto* army = new TestArmy;
    army->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    army->SetCountry(owner);
    owner->GetUnits().AddTail(army);
    return army;
  }
};

struct SDivisionSpec {
  VLTDivisionType type;
  float strength;
  float organisation;
  float speed;
};

struct SQueryCase {
  const char* name;
  std::vector<SDivisionSpec> divisions;
  float strength;      // sum of strengths
  float organisation;  // mean organisation
  float speed;         // mean speed
  float strengthDamage;
  bool fast;
  int category;
};

TEST_F(UnitTest, ArmyQueriesByTable) {
  const SQueryCase cases[] = {
      {"empty", {}, 0.0f, 0.0f, 0.0f, 0.0f, false, 0},
      {"two armour, one infantry",
       {{DIV_ARMOR, 100, 30, 6}, {DIV_ARMOR, 80, 20, 6}, {DIV_INFANTRY, 50, 10, 3}},
       230.0f,
       20.0f,
       5.0f,
       70.0f / 3.0f,
       false,
       1},
      {"four armour, one infantry",
       {{DIV_ARMOR, 100, 30, 6},
        {DIV_ARMOR, 100, 30, 6},
        {DIV_ARMOR, 100, 30, 6},
        {DIV_ARMOR, 100, 30, 6},
        {DIV_INFANTRY, 100, 30, 1}},
       500.0f,
       30.0f,
       5.0f,
       0.0f,
       true,
       1},
      {"armour and garrison",
       {{DIV_ARMOR, 100, 30, 6}, {DIV_GARRISON, 40, 50, 2}},
       140.0f,
       40.0f,
       4.0f,
       30.0f,
       false,
       2},
      {"armour only",
       {{DIV_ARMOR, 90, 30, 6}, {DIV_LIGHT_ARMOR, 100, 10, 8}},
       190.0f,
       20.0f,
       7.0f,
       5.0f,
       true,
       0},
      {"infantry only", {{DIV_INFANTRY, 100, 30, 3}}, 100.0f, 30.0f, 3.0f, 0.0f, false, 1},
  };
  for (const SQueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& army = Unit<TestArmy>(own_);
    for (const SDivisionSpec& d : c.divisions)
      Add(army, d.type, d.strength, d.organisation, d.speed);
    EXPECT_FLOAT_EQ(army.GetTotalStrength(), c.strength);
    EXPECT_FLOAT_EQ(army.GetAverageOrganisation(), c.organisation);
    EXPECT_FLOAT_EQ(army.GetAverageSpeed(), c.speed);
    EXPECT_FLOAT_EQ(army.GetAverageStrengthDamage(), c.strengthDamage);
    EXPECT_EQ(army.IsFast(), c.fast);
    EXPECT_EQ(army.GetCategory(), c.category);
  }
}

TEST_F(UnitTest, OrganisationDamageAndTheMostDamagedDivision) {
  auto& army = Unit<TestArmy>(own_);
  EXPECT_EQ(army.GetMostDamagedDivision(), nullptr);
  Add(army, DIV_INFANTRY, 100, 45);                     // 25% damaged against the maximum of 60
  CDivision& worst = Add(army, DIV_INFANTRY, 100, 15);  // 75%
  Add(army, DIV_INFANTRY, 100, 15);                     // as damaged: the first keeps its place
  EXPECT_EQ(army.GetMostDamagedDivision(), &worst);
  EXPECT_FLOAT_EQ(army.GetAverageOrgDamage(), (25.0f + 75.0f + 75.0f) / 3.0f);
  EXPECT_FLOAT_EQ(army.GetAverageRelativeOrganisation(), (0.75f + 0.25f + 0.25f) / 3.0f);
}

TEST_F(UnitTest, FleetsGoodAtHuntingSubmarines) {
  struct {
    std::initializer_list<VLTDivisionType> ships;
    bool hunterOnFirst;
    bool good;
  } cases[] = {
      {{DIV_DESTROYER, DIV_DESTROYER, DIV_LIGHT_CRUISER}, true, true},
      {{DIV_DESTROYER, DIV_DESTROYER, DIV_LIGHT_CRUISER, DIV_CARRIER}, true, false},
      {{DIV_BATTLESHIP, DIV_BATTLESHIP, DIV_BATTLESHIP, DIV_DESTROYER, DIV_DESTROYER,
        DIV_DESTROYER},
       true,
       false},
      {{DIV_DESTROYER, DIV_DESTROYER}, false, false},
  };
  for (const auto& c : cases) {
    auto& fleet = Unit<TestFleet>(own_, kSea);
    for (VLTDivisionType type : c.ships) Add<CNavalDivision>(fleet, type);
    for (auto it = fleet.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->type != DIV_BATTLESHIP && c.hunterOnFirst)
        static_cast<CNavalDivision*>(it.Get())->subattack = 2.0f;
    EXPECT_EQ(fleet.IsGoodAtASW(), c.good);
  }
  // Armies never hunt submarines.
  EXPECT_FALSE(Unit<TestArmy>(own_).IsGoodAtASW());
}

TEST_F(UnitTest, KindsOfDivisionsAsked) {
  auto& army = Unit<TestArmy>(own_);
  EXPECT_FALSE(army.IsPureParatrooper());
  Add(army, DIV_PARATROOPER);
  EXPECT_TRUE(army.IsPureParatrooper());
  EXPECT_TRUE(army.HasParatroopers());
  CDivision& hq = Add(army, DIV_HQ);
  EXPECT_FALSE(army.IsPureParatrooper());
  EXPECT_TRUE(army.IsHQ());
  EXPECT_EQ(army.GetDivision(DIV_HQ), &hq);
  EXPECT_EQ(army.GetDivTypeCount(DIV_PARATROOPER), 1);
  EXPECT_FALSE(army.IsLockedForMovement());
  hq.locked = true;
  EXPECT_TRUE(army.IsLockedForMovement());
  EXPECT_FALSE(army.HasFuelProblems());
  hq.m_bNoFuel = true;
  EXPECT_TRUE(army.HasFuelProblems());
  auto& air = Unit<TestAir>(own_);
  EXPECT_FALSE(air.HasBombers());
  Add<CAirDivision>(air, DIV_NAVAL_BOMBER);
  EXPECT_TRUE(air.HasBombers());
}

TEST_F(UnitTest, ThePlaceholderCommanderStandsInForAMissingOne) {
  auto& army = Unit<TestArmy>(own_);
  Add(army, DIV_HQ);
  CVXLeader* placeholder = army.GetCommander();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder, &army.placeholderCommander);
  EXPECT_EQ(placeholder->rank, CVXLeader::RANDOM_RANK);
  EXPECT_EQ(placeholder->GetType(), LEADER_GENERAL);
  EXPECT_EQ(placeholder->GetCountry(), own_);
  EXPECT_FALSE(army.IsActiveHQ());
  CVXLeader general;
  general.Create(CVXID(6, 901));
  general.rank = 1;
  army.AddLeader(general.GetID());
  EXPECT_EQ(army.GetCommander(), &general);
  EXPECT_EQ(general.GetUnit(), &army);
  EXPECT_EQ(general.GetCountry(), own_);
  EXPECT_TRUE(army.IsActiveHQ());
  EXPECT_EQ(army.RemoveLeader(general.GetID()), &general);
  EXPECT_EQ(army.GetCommander(), placeholder);
  general.SetUnit(nullptr);
  // A fleet's and an air unit's placeholders are an admiral and an air commander.
  EXPECT_EQ(Unit<TestFleet>(own_, kSea).GetCommander()->GetType(), LEADER_ADMIRAL);
  EXPECT_EQ(Unit<TestAir>(own_).GetCommander()->GetType(), LEADER_AIR);
}

TEST_F(UnitTest, AnOriginalOwnerThatIsGoneCountsAsNone) {
  auto& army = Unit<TestArmy>(own_);
  EXPECT_EQ(army.GetOriginalOwner(), own_);
  army.SetOriginalOwner(2);
  EXPECT_EQ(army.GetOriginalOwner(), foe_);
  army.SetOriginalOwner(77);  // no such country object
  EXPECT_EQ(army.GetOriginalOwner(), own_);
  army.SetCountry(own_);
  EXPECT_EQ(army.originalOwner, CVXUnit::NO_COUNTRY);
  EXPECT_TRUE(army.CanAttackCountrysConvoys(2));
  EXPECT_FALSE(army.CanAttackCountrysConvoys(1));
}

TEST_F(UnitTest, TheStrengthSampleIsRebuiltOncePerHour) {
  SetDate(CDate{5, 3, 2, 1938});
  auto& army = Unit<TestArmy>(own_, kBorder);
  Add(army, DIV_INFANTRY);
  CAirAiSample& first = army.GetSample();
  EXPECT_EQ(first.location, kBorder);
  EXPECT_EQ(first.country, 1);
  first.totals[0] = 1234.0f;  // marks the cached sample
  EXPECT_FLOAT_EQ(army.GetSample().totals[0], 1234.0f);
  SetDate(CDate{6, 3, 2, 1938});
  EXPECT_NE(army.GetSample().totals[0], 1234.0f);
  EXPECT_EQ(army.GetSample().date.hour, 6);
}

TEST_F(UnitTest, DestroyingAUnitTakesItOutOfItsCountryAndProvinceAndDeletesItsDivisions) {
  const int before = CVXUnit::unit_counter;
  auto* army = new TestArmy;
  army->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  army->SetCountry(own_);
  own_->GetUnits().AddTail(army);
  P(kBorder).GetUnitList().AddTail(army);
  P(kEnemy).GetUnitList().AddTail(army);
  Add(*army, DIV_INFANTRY);
  EXPECT_EQ(CVXUnit::unit_counter, before + 1);
  delete army;
  EXPECT_EQ(CVXUnit::unit_counter, before);
  EXPECT_FALSE(own_->GetUnits().Contains(army));
  EXPECT_TRUE(P(kBorder).GetUnitList().IsEmpty());
  EXPECT_TRUE(P(kEnemy).GetUnitList().IsEmpty());
}

// A unit freed leaves every province list that holds it, the lists searched several at once:
// the map's first and last provinces, more lists than are searched at a time, lists where it
// stands among other units (which keep their order), and a list holding it twice, of which the
// first is taken as a removal takes the first node of the element.
TEST_F(UnitTest, AFreedUnitLeavesEveryProvinceListThatHoldsIt) {
  auto& other = Unit<TestArmy>(own_, kHome);
  auto& third = Unit<TestArmy>(foe_, kEnemy);
  std::vector<int> many;
  for (int id = 1; id <= 20; ++id) many.push_back(id);
  for (int id = 2590; id < 2608; ++id) many.push_back(id);
  struct Case {
    const char* name;
    std::vector<int> provinces;
    int before;  // other units listed before it in each
    int after;   // and after it
    bool twice;
  };
  const Case cases[] = {
      {"the first province alone", {1}, 0, 0, false},
      {"the last province", {2607}, 0, 0, false},
      {"more lists than searched at once", many, 0, 0, false},
      {"among others", {1, 9, 17, 2603}, 2, 1, false},
      {"others after it in many lists", many, 0, 3, false},
      {"twice in one list", {5}, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* army = FreeStanding(own_);
    std::vector<CVXUnit*> expected;
    for (int i = 0; i < c.before; ++i) expected.push_back(i % 2 ? &third : &other);
    const size_t kept = expected.size();
    for (int i = 0; i < c.after; ++i) expected.push_back(i % 2 ? &other : &third);
    for (int id : c.provinces) {
      CList<CVXUnit*>& list = P(id).GetUnitList();
      for (size_t i = 0; i < expected.size(); ++i) {
        if (i == kept) list.AddTail(army);
        list.AddTail(expected[i]);
      }
      if (kept == expected.size()) list.AddTail(army);
      if (c.twice) list.AddTail(army);
    }
    delete army;
    for (int id : c.provinces) {
      std::vector<CVXUnit*> left;
      for (auto it = P(id).GetUnitList().Head(); !it.IsNone(); it = it.Next())
        left.push_back(it.Get());
      std::vector<CVXUnit*> wanted = expected;
      if (c.twice) wanted.push_back(army);  // the second copy, a dangling address never read
      EXPECT_EQ(left, wanted) << "province " << id;
      P(id).GetUnitList().RemoveAll();
    }
  }
}

// A unit freed leaves the battles of every province that has one, on both sides, wherever they
// lie on the map, and the battles and its province's list keep their other units.
TEST_F(UnitTest, AFreedUnitLeavesTheBattlesOfEveryProvince) {
  auto& other = Unit<TestArmy>(foe_, kEnemy);
  struct Case {
    const char* name;
    std::vector<int> provinces;  // a battle in each
    bool attacker;               // the side the freed unit fights on
  };
  const Case cases[] = {
      {"one battle, attacking", {kEnemy}, true},
      {"the map's first and last provinces, defending", {1, 2607}, false},
      {"battles in provinces far apart", {kBorder, 640, 641, 1999}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* army = FreeStanding(own_);
    Add(*army, DIV_INFANTRY);
    P(kHome).AddUnit(army);
    P(kHome).AddUnit(&other);
    std::vector<CVXCombat*> battles;
    for (int id : c.provinces) {
      CVXCombat* battle = MakeCombat(P(id), COMBAT_LAND, CVXDynamicObject::GetUniqueDynamicID());
      ASSERT_NE(battle, nullptr);
      P(id).AddCombat(battle);
      battle->AddUnit(army, c.attacker);
      battle->AddUnit(&other, !c.attacker);
      battles.push_back(battle);
    }
    delete army;
    EXPECT_FALSE(P(kHome).GetUnitList().Contains(army));
    EXPECT_TRUE(P(kHome).GetUnitList().Contains(&other));
    P(kHome).RemoveUnit(&other);
    for (size_t i = 0; i < battles.size(); ++i) {
      EXPECT_FALSE(battles[i]->GetSideUnits(c.attacker)->Contains(army)) << c.provinces[i];
      EXPECT_TRUE(battles[i]->GetSideUnits(!c.attacker)->Contains(&other)) << c.provinces[i];
      battles[i]->GetSideUnits(!c.attacker)->Remove(&other);
      P(c.provinces[i]).DeleteCombat(battles[i]);
    }
  }
}

// A world's teardown notes once that no province holds a unit or a battle, and the units it
// frees then skip the search of the map. A unit stood or a battle begun after the note, or a note
// taken while one stood, must leave the search in force.
TEST_F(UnitTest, AFreedUnitIsInNoProvinceListOrBattleWhateverTheMapsNoteSays) {
  enum Step { kNote, kStand, kBattle };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool noted;  // the note holds when the unit is freed
  };
  const Case cases[] = {
      {"freed in a game, never noted", {kStand, kBattle}, false},
      {"noted while the unit stood", {kStand, kNote}, false},
      {"noted while a battle held it", {kBattle, kNote}, false},
      {"stood after the note", {kNote, kStand}, false},
      {"battle begun after the note", {kNote, kBattle}, false},
      {"stood and fought after the note", {kNote, kStand, kBattle}, false},
      {"noted on an empty map, the unit nowhere", {kNote}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* army = FreeStanding(own_);
    Add(*army, DIV_INFANTRY);
    CVXCombat* battle = nullptr;
    for (Step step : c.steps) {
      if (step == kNote) CProvince::NoteNoUnitsOrBattles();
      if (step == kStand) P(kBorder).AddUnit(army);
      if (step == kBattle) {
        battle = MakeCombat(P(kEnemy), COMBAT_LAND, CVXDynamicObject::GetUniqueDynamicID());
        ASSERT_NE(battle, nullptr);
        P(kEnemy).AddCombat(battle);
        battle->AddUnit(army, true);
        ASSERT_TRUE(battle->GetSideUnits(true)->Contains(army));
      }
    }
    EXPECT_EQ(CProvince::NoUnitsOrBattles(), c.noted);
    delete army;
    EXPECT_TRUE(P(kBorder).GetUnitList().IsEmpty());
    if (battle != nullptr) {
      EXPECT_FALSE(battle->GetSideUnits(true)->Contains(army));
      P(kEnemy).DeleteCombat(battle);
    }
    CProvince::ForgetNoUnitsOrBattles();
  }
}

}  // namespace

// The headquarters search is spared while no division holds the type: each way a division takes
// the type, or leaves it, keeps the count the search asks, so a headquarters next door is found.
TEST_F(UnitTest, AHeadquartersNextDoorIsFoundHoweverItsDivisionBecameOne) {
  auto* hqModel = AddModel<CLandDivisionTemplate>(DIV_HQ);
  auto* infantryModel = AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
  struct Case {
    const char* name;
    void (*make)(CDivision& d, CDivisionTemplate* hq, CDivisionTemplate* infantry);
    bool deleted;  // the division is gone at the end
    bool found;
    int counted;  // headquarters divisions counted more than before
  } const cases[] = {
      {"none", [](CDivision&, CDivisionTemplate*, CDivisionTemplate*) {}, false, false, 0},
      {"made from a headquarters model",
       [](CDivision& d, CDivisionTemplate* hq, CDivisionTemplate*) { d.Init(hq); }, false, true, 1},
      {"given the type",
       [](CDivision& d, CDivisionTemplate*, CDivisionTemplate*) { d.SetType(DIV_HQ); }, false, true,
       1},
      {"remade from an infantry model",
       [](CDivision& d, CDivisionTemplate* hq, CDivisionTemplate* infantry) {
         d.Init(hq);
         d.Init(infantry);
       },
       false, false, 0},
      {"made a free brigade",
       [](CDivision& d, CDivisionTemplate* hq, CDivisionTemplate*) {
         d.Init(hq);
         d.Init(hq, EXTRA_ARTILLERY, 0, true);
       },
       false, false, 0},
      {"deleted", [](CDivision& d, CDivisionTemplate*, CDivisionTemplate*) { d.SetType(DIV_HQ); },
       true, false, 0},
  };
  auto& army = Stand<TestArmy>(own_, kHome);
  auto& staff = Stand<TestArmy>(own_, kBorder);
  CVXLeader general;
  general.rank = 0;
  staff.SetCommander(&general);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = CDivision::GetHQCount();
    auto* d = new CLandDivision;
    d->SetType(DIV_INFANTRY);
    staff.AddTail(d);
    d->SetUnit(&staff);
    c.make(*d, hqModel, infantryModel);
    if (c.deleted) {
      staff.Remove(d);
      delete d;
    }
    EXPECT_EQ(army.HasHQSupply(), c.found);
    EXPECT_EQ(CDivision::GetHQCount() - before, c.counted);
    if (!c.deleted) {
      staff.Remove(d);
      delete d;
    }
    EXPECT_EQ(CDivision::GetHQCount(), before);
  }
  staff.SetCommander(nullptr);
}
