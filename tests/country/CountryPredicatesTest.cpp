// Tests of the country's predicates and of its relations set-up, on a fixture of a few countries.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CountryFixture.h"
#include "country/CountryDB.h"
#include "politics/DomesticPolicy.h"
#include "politics/Technology.h"
#include "politics/Treaty.h"

namespace {

// Four countries: 1 and 2 on one side of a war against 3, 4 a puppet of 1, and the rebels. Every
// ideology is 4 but where a test sets one.
class CountryPredicatesTest : public CountryFixture {
 protected:
  // The ideology matrix is static and shared by every test, so it is copied before being
  // overwritten and TearDown puts it back. With 4 in each cell, a country's ideology is 4 wherever
  // its sliders point, until SetIdeology changes one cell.
  void SetUp() override {
    CountryFixture::SetUp();
    std::memcpy(savedMatrix_, CVXDomesticPolicy::_IdeologyMatrix, sizeof savedMatrix_);
    for (auto& row : CVXDomesticPolicy::_IdeologyMatrix)
      for (int32_t& cell : row) cell = 4;
    for (int id : {1, 2, 3, 4, REBEL_COUNTRY}) Make(id);
    // Each country keeps its own record of the other, so a mutual state has to be set in both
    // directions.
    Relation(1, 2).m_bSameSide = Relation(2, 1).m_bSameSide = true;
    Relation(1, 2).m_bAllied = Relation(2, 1).m_bAllied = true;
    for (int a : {1, 2}) {
      Relation(a, 3).m_bAtWar = Relation(3, a).m_bAtWar = true;
    }
    // The link is stored at the puppet alone: 4 names 1 as its master, and friendship is still
    // expected both ways.
    CVXCountry::Get(4)->m_pDiplomacy->m_Master = 1;
  }
  void TearDown() override {
    std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, savedMatrix_, sizeof savedMatrix_);
    CountryFixture::TearDown();
  }

  // The country's left slider points at a column of its own, whose cell holds the ideology.
  static void SetIdeology(int id, int ideology) {
    // SetIdeology(3, 5) moves the left slider of 3 to 3, then writes 5 in column 3 of the row its
    // democratic slider selects. Using the id as the column keeps countries from changing each
    // other's ideology. The matrix is 10 by 10, so the id must lie between 0 and 9.
    CVXCountry::Get(id)->m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, id);
    CVXDomesticPolicy::_IdeologyMatrix[CVXCountry::Get(id)->GetPolicy(POLICY_DEMOCRATIC)][id] =
        ideology;
  }

 private:
  int32_t savedMatrix_[10][10] = {};
};

TEST_F(CountryPredicatesTest, FriendsAndEnemies) {
  // A puppet shares neither friends nor enemies with its master: 4 is no friend of 2 and no enemy
  // of 3. The rebels are enemies of 1 and 2 with no war flag set, but friends to themselves. Ids
  // without a country, in range or not, are neither.
  const struct {
    int self, other;
    bool friendly, enemy;
  } cases[] = {
      {1, 1, true, false},
      {1, 2, true, false},
      {2, 1, true, false},
      {1, 3, false, true},
      {3, 1, false, true},
      {2, 3, false, true},
      {1, 4, true, false},
      {4, 1, true, false},
      {4, 2, false, false},
      {3, 4, false, false},
      {1, REBEL_COUNTRY, false, true},
      {REBEL_COUNTRY, 2, false, true},
      {REBEL_COUNTRY, REBEL_COUNTRY, true, false},
      {1, 99, false, false},
      {1, 0, false, false},
      {1, -1, false, false},
      {1, 500, false, false},
  };
  for (const auto& c : cases) {
    const CVXCountry* country = CVXCountry::Get(c.self);
    EXPECT_EQ(country->IsFriend(c.other), c.friendly) << c.self << " -> " << c.other;
    EXPECT_EQ(country->IsEnemy(c.other), c.enemy) << c.self << " -> " << c.other;
  }
}

TEST_F(CountryPredicatesTest, ANonAggressionPactEndsEnmityButNotTowardTheRebels) {
  // The war flags from SetUp are still on, so it is the pact in 1's record that ends the enmity.
  // The same flag toward the rebels has no effect.
  Relation(1, 3).m_bNonAggression = true;
  EXPECT_FALSE(CVXCountry::Get(1)->IsEnemy(3));
  Relation(1, REBEL_COUNTRY).m_bNonAggression = true;
  EXPECT_TRUE(CVXCountry::Get(1)->IsEnemy(REBEL_COUNTRY));
}

TEST_F(CountryPredicatesTest, AllyAndEnemyListsNeverHoldCountryZero) {
  // Both flags are set toward id 0, so a list that went by the flags alone would contain it.
  Relation(1, 0).m_bAllied = true;
  Relation(1, 0).m_bAtWar = true;
  const CVXCountryList& allies = CVXCountry::Get(1)->CalcAllies();
  EXPECT_EQ(allies.GetSize(), 1);
  EXPECT_TRUE(allies.Contains(2));
  const CVXCountryList& enemies = CVXCountry::Get(1)->CalcEnemies();
  EXPECT_FALSE(enemies.Contains(0));
  EXPECT_TRUE(enemies.Contains(3));
  EXPECT_TRUE(enemies.Contains(REBEL_COUNTRY));
  // The two are 3 and the rebels, who are listed without a war flag.
  EXPECT_EQ(enemies.GetSize(), 2);
  // This list is wider than CalcAllies: it also takes in the country itself and its puppet 4, in
  // ascending order here.
  CVXCountryList friends;
  CVXCountry::Get(1)->AppendAllies(friends);
  std::vector<int> listed;
  for (auto it = friends.Head(); !it.IsNone(); it = it.Next()) listed.push_back(it.Get());
  EXPECT_EQ(listed, (std::vector<int>{1, 2, 4}));
}

TEST_F(CountryPredicatesTest, IdeologyFamilies) {
  // The rows sit on the borders of the families: 0 to 2 fascist, 3 to 6 democratic, 7 to 9
  // communist.
  const struct {
    int ideology;
    bool fascist, democratic, communist;
  } cases[] = {{0, true, false, false}, {2, true, false, false}, {3, false, true, false},
               {6, false, true, false}, {7, false, false, true}, {9, false, false, true}};
  for (const auto& c : cases) {
    SetIdeology(1, c.ideology);
    const CVXCountry* country = CVXCountry::Get(1);
    EXPECT_EQ(country->IsFascist(), c.fascist) << c.ideology;
    EXPECT_EQ(country->IsDemocratic(), c.democratic) << c.ideology;
    EXPECT_EQ(country->IsCommunist(), c.communist) << c.ideology;
  }
  // Without a policy object no family is claimed.
  delete CVXCountry::Get(1)->m_pDomesticPolicy;
  // Cleared so that the predicates below find no policy instead of reading the freed object.
  CVXCountry::Get(1)->m_pDomesticPolicy = nullptr;
  EXPECT_FALSE(CVXCountry::Get(1)->IsFascist() || CVXCountry::Get(1)->IsDemocratic() ||
               CVXCountry::Get(1)->IsCommunist());
}

TEST_F(CountryPredicatesTest, LocalityFollowsTheControlTableAndTheSessionSlots) {
  gCountryControl[1] = CONTROL_LOCAL;
  EXPECT_TRUE(CVXCountry::Get(1)->IsLocal());
  EXPECT_FALSE(CVXCountry::Get(2)->IsLocal());
  // Single player: the local country is the primary one.
  EXPECT_TRUE(CVXCountry::Get(1)->IsPrimaryLocal());
  EXPECT_FALSE(CVXCountry::Get(2)->IsPrimaryLocal());
  // In a session two players share country 1: the first slot holding it is primary.
  static int localSlot;
  // The stubs capture nothing. They see localSlot because it is static, so assigning to it moves
  // the local player between the checks.
  gWorldLinks.SessionActive = [] { return true; };
  gWorldLinks.LocalSlot = [] { return localSlot; };
  // Slots 2 and 5 both hold country 1. From slot 2 the local player is the first holder; from slot
  // 5 an earlier slot already holds the country, so it is not primary.
  gWorldLinks.SlotCountry = [](int slot) {
    return slot == 2 || slot == 5 ? 1 : (slot == 0 ? 3 : -1);
  };
  localSlot = 2;
  EXPECT_TRUE(CVXCountry::Get(1)->IsPrimaryLocal());
  localSlot = 5;
  EXPECT_FALSE(CVXCountry::Get(1)->IsPrimaryLocal());
  // Military control by the local player's country (1, whose control kind is local).
  CVXCountry::Get(4)->m_MilitaryControl[1] = true;
  EXPECT_TRUE(CVXCountry::Get(4)->IsControlledByLocal());
  EXPECT_FALSE(CVXCountry::Get(3)->IsControlledByLocal());
}

TEST_F(CountryPredicatesTest, CountryColours) {
  // Several indexes may share a colour, as 7 and 9 do, and -1 gets the same colour as 23.
  const struct {
    int index;
    uint32_t colour;
  } cases[] = {{0, 0x000000},  {1, 0x40FF40},  {7, 0x00FFFF},  {9, 0x00FFFF}, {12, 0xFF0000},
               {16, 0x0000FF}, {22, 0x00A0FF}, {23, 0x60C0FF}, {-1, 0x60C0FF}};
  for (const auto& c : cases) {
    DBCountries[5].color = c.index;
    EXPECT_EQ(CVXCountry::GetCountryColor(5), c.colour) << c.index;
  }
  // The loop wrote to the shared country table, so it is reset here. The id 700 below then takes
  // the first colour, not the one an index of -1 gives.
  CCountryDB::ResetAttributes();
  EXPECT_EQ(CVXCountry::GetCountryColor(700), 0u) << "an id outside the table has the first colour";
}

TEST_F(CountryPredicatesTest, FlagAndShieldNames) {
  EXPECT_STREQ(CVXCountry::GetFlagName(3), "gfx\\map\\flags\\flag_GER.bmp");
  EXPECT_STREQ(CVXCountry::GetShieldName(3), "gfx\\map\\shields\\shield_GER.bmp");
  // Ids without a real country still give a usable file name: 0 has the tag ---, and 999 falls
  // back to MIN.
  EXPECT_STREQ(CVXCountry::GetFlagName(0), "gfx\\map\\flags\\flag_---.bmp");
  EXPECT_STREQ(CVXCountry::GetFlagName(999), "gfx\\map\\flags\\flag_MIN.bmp");
  // God mode changes the shield and leaves the flag alone.
  CVXCountry::Get(3)->m_bGodMode = true;
  EXPECT_STREQ(CVXCountry::GetShieldName(3), "gfx\\map\\shields\\shield_BAF.bmp");
  EXPECT_STREQ(CVXCountry::GetFlagName(3), "gfx\\map\\flags\\flag_GER.bmp");
}

TEST_F(CountryPredicatesTest, TechSlotsAndTheirNumber) {
  CVXCountry* country = CVXCountry::Get(1);
  // A slot index is clamped to 0 to 4 when read: 9 reads slot 4, and -3 reads slot 0.
  country->SetTechSlot(4, DynamicID(4712, 4));
  country->SetTechSlot(0, DynamicID(4712, 1));
  EXPECT_EQ(country->GetTechSlot(9), DynamicID(4712, 4));
  EXPECT_EQ(country->GetTechSlot(-3), DynamicID(4712, 1));
  const struct {
    // The number is 1 plus one for each full 20 of base IC, held between 1 and 5: 79 gives 1 + 3 =
    // 4, 80 gives 5, 500 would give 26 and is cut to 5, and -100 is raised to 1.
    int baseIC, slots;
  } cases[] = {{0, 1}, {19, 1}, {20, 2}, {79, 4}, {80, 5}, {500, 5}, {-100, 1}};
  for (const auto& c : cases) {
    country->m_BaseIC = c.baseIC;
    EXPECT_EQ(country->GetMaxTechSlots(), c.slots) << c.baseIC;
  }
}

TEST_F(CountryPredicatesTest, GivableTechnologies) {
  // Technology n requires the ones in kRequires[n]; 7 has the alternatives 5 or 6.
  auto tech = [](uint32_t n) { return CVXID(ID_TECHNOLOGY, n); };
  // The technologies 1-7 and 9-11 in a group of their own: 3 needs 1, 4 needs 2, 7 needs 5 or 6;
  // there is no 8.
  if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
  // The group table is static, so the group in entry 0 is set aside and put back at the end.
  CTechnology* const savedGroup = CTechnology::_TechGroups[0];
  auto* group = new CTechnology(0);
  CTechnology::_TechGroups[0] = group;
  auto app = [&](uint32_t n) {
    auto* made = new CTechnologyApp(0);
    made->Create(ID_TECHNOLOGY, n);
    group->m_Technologies.AddTail(made);
    return made;
  };
  for (uint32_t n : {1u, 2u, 5u, 6u, 9u, 10u, 11u}) app(n);
  app(3)->m_Required.AddTail(tech(1));
  app(4)->m_Required.AddTail(tech(2));
  CTechnologyApp* seven = app(7);
  seven->m_Alternatives.AddTail(tech(5));
  seven->m_Alternatives.AddTail(tech(6));
  CVXCountry* giver = CVXCountry::Get(1);
  CVXCountry* taker = CVXCountry::Get(2);
  // The list holds the id 8 although no such technology was created, which covers an id that leads
  // to no object.
  for (uint32_t n : {1u, 2u, 3u, 4u, 7u, 8u, 9u, 10u, 11u}) giver->m_KnownTechs.AddTail(tech(n));
  giver->m_DeactivatedTechs.AddTail(tech(10));  // deactivated at the giver
  giver->m_Blueprints.AddTail(tech(11));        // only a blueprint
  taker->m_KnownTechs.AddTail(tech(1));
  taker->m_KnownTechs.AddTail(tech(2));
  taker->m_DeactivatedTechs.AddTail(tech(2));  // 4 needs 2, deactivated at the taker
  taker->m_KnownTechs.AddTail(tech(6));        // an alternative for 7
  taker->m_KnownTechs.AddTail(tech(9));        // already known
  // Of the nine ids known to 1, country 2 already has 1, 2 and 9, and its deactivated 2 counts as
  // known but does not satisfy 4. 8 has no object, 10 is deactivated at the giver and 11 is a mere
  // blueprint. That leaves 3, whose requirement 1 is met, and 7, for which the single alternative
  // 6 is enough.
  CList<CVXID>* givable = giver->GetGivableTechs(2);
  std::vector<uint32_t> got;
  for (auto it = givable->Head(); !it.IsNone(); it = it.Next()) got.push_back(it.Get().number);
  // The list is made for the caller, who has to delete it, even when it is empty as in the next
  // call.
  delete givable;
  EXPECT_EQ(got, (std::vector<uint32_t>{3, 7}));
  // Nothing for a country that does not exist.
  givable = giver->GetGivableTechs(77);
  EXPECT_TRUE(givable->IsEmpty());
  delete givable;
  delete group;
  CTechnology::_TechGroups[0] = savedGroup;
}

// ---- Relations set-up, goodwill and belligerence ----

TEST_F(CountryPredicatesTest, FirstRelationsFollowTheIdeologies) {
  // Equal ideologies give 25 even in war, while 3 and 5 start at 0 in peace and -200 in war. The
  // order of the pair matters: 0 toward 7 gives -150, but 7 toward 0 gives -50.
  const struct {
    int a, b;
    bool atWar;
    float ab, ba;
  } cases[] = {
      {0, 7, false, -150, -150},  // the first to set up decides both directions
      {7, 0, false, -50, -50},   {4, 4, true, 25, 25},    {3, 5, true, -200, -200},
      {3, 5, false, 0, 0},       {3, 7, false, -25, -25}, {9, 3, false, -100, -100},
      {8, 8, false, 25, 25},
  };
  for (const auto& c : cases) {
    SetIdeology(1, c.a);
    SetIdeology(3, c.b);
    // Values go back to 0 before each row, because a value other than 0 counts as already set and
    // would survive from the row before.
    for (int from : {1, 3})
      for (int to : {1, 3}) {
        Relation(from, to).SetValue(0);
        Relation(from, to).m_bAtWar = c.atWar;
      }
    // This call writes both directions, and the second one then finds a value in place. That is
    // why the row 0, 7 expects -150 on both sides and not -50 on one.
    CVXCountry::Get(1)->InitRelationWith(CVXCountry::Get(3));
    CVXCountry::Get(3)->InitRelationWith(CVXCountry::Get(1));
    EXPECT_FLOAT_EQ(Relation(1, 3).GetValue(), c.ab) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(Relation(3, 1).GetValue(), c.ba) << c.a << " " << c.b;
  }
  // A value read from a scenario stays.
  Relation(1, 3).SetValue(77);
  CVXCountry::Get(1)->InitRelationWith(CVXCountry::Get(3));
  EXPECT_FLOAT_EQ(Relation(1, 3).GetValue(), 77);
}

class CountryTreatyTest : public CountryPredicatesTest {
 protected:
  void TearDown() override {
    // The lists hold plain pointers to treaties owned by treaties_, so the global list is emptied
    // before the treaties are destroyed.
    gGlobal.m_Treaties.RemoveAll();
    treaties_.clear();
    CountryPredicatesTest::TearDown();
  }
  // The fixture keeps ownership and returns a plain pointer for the lists. Amounts past the sixth
  // are ignored.
  CVXObj* Treaty(int kind, int first, int second, std::vector<float> amounts) {
    auto treaty = std::make_unique<CVXTreaty>();
    treaty->m_Kind = static_cast<VLTTreatyType>(kind);
    treaty->m_First = first;
    treaty->m_Second = second;
    for (size_t i = 0; i < amounts.size() && i < 6; ++i) treaty->m_Amounts[i] = amounts[i];
    treaties_.push_back(std::move(treaty));
    return treaties_.back().get();
  }
  std::vector<std::unique_ptr<CVXTreaty>> treaties_;
};

TEST_F(CountryTreatyTest, TradeBringsGoodwillUpToAThreshold) {
  CVXCountry* one = CVXCountry::Get(1);
  // The two treaties, one in each direction, together bring 0.1 for the day.
  one->m_Treaties.AddTail(Treaty(0, 1, 3, {1.9f, -1.9f}));
  one->m_Treaties.AddTail(Treaty(0, 3, 1, {0.5f}));
  Relation(1, 3).m_bTrade = true;
  // One fascist and one democratic country are not two democracies, so the limit of 50 applies:
  // 50.5 stays as it is. With 1 made democratic below, the same 0.1 is added again and gives 50.6.
  SetIdeology(1, 1);
  SetIdeology(3, 4);
  one->MakeJealousNeighbours();
  EXPECT_NEAR(Relation(1, 3).GetValue(), 0.1f, 1e-6f);
  EXPECT_NEAR(Relation(3, 1).GetValue(), 0.1f, 1e-6f) << "the other side takes the same value";
  Relation(1, 3).SetValue(50.5f);
  one->MakeJealousNeighbours();
  EXPECT_FLOAT_EQ(Relation(1, 3).GetValue(), 50.5f) << "above 50 the goodwill stops";
  // Between two democracies it goes on up to 200.
  SetIdeology(1, 3);
  one->MakeJealousNeighbours();
  EXPECT_NEAR(Relation(1, 3).GetValue(), 50.6f, 1e-4f);
  // The country must not keep pointers to treaties that the fixture destroys in TearDown before
  // the countries' own clean-up.
  one->m_Treaties.RemoveAll();
}

TEST_F(CountryTreatyTest, EveryOtherCountryTakesTheDaysValue) {
  // Country 1 trades 0.1 a day with 3 only; each other record starts apart from its mirror.
  CVXCountry* one = CVXCountry::Get(1);
  one->m_Treaties.AddTail(Treaty(0, 1, 3, {2.0f}));
  SetIdeology(1, 1);
  const struct {
    int other;
    bool trade;
    float own;     // held by 1 before
    float theirs;  // held by the other before
    float after;   // both after
  } cases[] = {
      {2, false, 30.0f, -10.0f, 30.0f},              // no trade: 1's value is copied
      {3, true, 20.0f, 5.0f, 20.1f},                 // trade and a treaty: the goodwill is added
      {4, true, -40.0f, 12.0f, -40.0f},              // trade without a treaty adds nothing
      {REBEL_COUNTRY, false, 250.0f, 0.0f, 200.0f},  // a value beyond the bounds is clamped
  };
  for (const auto& c : cases) {
    Relation(1, c.other).m_bTrade = c.trade;
    // Writing m_Value directly lets 250 stand above the upper bound of 200 until the call clamps
    // it.
    Relation(1, c.other).m_Value = c.own;
    Relation(c.other, 1).m_Value = c.theirs;
  }
  Relation(1, 1).m_Value = 7.0f;
  one->MakeJealousNeighbours();
  for (const auto& c : cases) {
    EXPECT_NEAR(Relation(1, c.other).GetValue(), c.after, 1e-5f) << c.other;
    // Compared exactly, since the other side receives a copy of the finished value and not a sum
    // of its own that could round differently.
    EXPECT_EQ(Relation(c.other, 1).m_Value, Relation(1, c.other).m_Value) << c.other;
  }
  EXPECT_FLOAT_EQ(Relation(1, 1).m_Value, 7.0f) << "its own record stays";
  one->m_Treaties.RemoveAll();
}

TEST_F(CountryTreatyTest, TheDaysValueGoesToTheDiplomacyTheOtherCountryHoldsNow) {
  // Written once, then 2's diplomacy made anew and 3 put under id 5: the next day's values go
  // to the records held then, and none to an id left empty.
  CVXCountry* one = CVXCountry::Get(1);
  // Both references are taken before the table is changed, so three still reaches its country when
  // entry 3 is empty.
  CVXCountry& two = *CVXCountry::Get(2);
  CVXCountry& three = *CVXCountry::Get(3);
  for (int other : {2, 3}) {
    Relation(1, other).m_bTrade = false;
    Relation(1, other).m_Value = 10.0f * static_cast<float>(other);
  }
  one->MakeJealousNeighbours();
  EXPECT_EQ(Relation(2, 1).m_Value, 20.0f);
  EXPECT_EQ(Relation(3, 1).m_Value, 30.0f);
  // The new object is in place before the old one is freed, and its records start at 0. The next
  // call has to write 25 there; a record pointer kept from the first call would lead into freed
  // memory.
  CVXDiplomacy* old = two.m_pDiplomacy;
  two.m_pDiplomacy = new CVXDiplomacy(&two);
  two.m_pDiplomacy->Init();
  delete old;
  EXPECT_EQ(Relation(2, 1).m_Value, 0.0f);
  CVXCountry::_pCountry[5] = &three;
  CVXCountry::_pCountry[3] = nullptr;
  Relation(1, 2).m_Value = 25.0f;
  // Country 3 is now found under 5, so its record of 1 takes the 35 held toward 5. The 45 toward 3
  // has no receiver and stays unchanged.
  Relation(1, 5).m_Value = 35.0f;
  Relation(1, 3).m_Value = 45.0f;
  one->MakeJealousNeighbours();
  EXPECT_EQ(Relation(2, 1).m_Value, 25.0f);
  EXPECT_EQ(three.m_pDiplomacy->m_Relations[1].m_Value, 35.0f) << "3's records, now under 5";
  EXPECT_EQ(Relation(1, 3).m_Value, 45.0f) << "no country at 3: its record stays";
  // Each country goes back to its own id, so the fixture does not meet the same country under two.
  CVXCountry::_pCountry[3] = &three;
  CVXCountry::_pCountry[5] = nullptr;
}

TEST_F(CountryTreatyTest, AValueWithoutTradeIsWrittenClampedAndPlusZero) {
  // Without trade the day adds 0 to the clamped value: -0 becomes +0, and each bound holds.
  CVXCountry* one = CVXCountry::Get(1);
  const struct {
    int other;
    float own;
    float after;
  } cases[] = {
      {2, -0.0f, 0.0f},
      {3, -300.0f, -200.0f},
      {4, 199.5f, 199.5f},
      {REBEL_COUNTRY, 1e30f, 200.0f},
  };
  for (const auto& c : cases) {
    Relation(1, c.other).m_bTrade = false;
    Relation(1, c.other).m_Value = c.own;
    Relation(c.other, 1).m_Value = 1.0f;
  }
  one->MakeJealousNeighbours();
  for (const auto& c : cases) {
    EXPECT_EQ(Relation(1, c.other).m_Value, c.after) << c.other;
    // The two zeros compare equal, so the check above cannot tell -0 from +0 and the sign bit is
    // tested. The second condition exempts -200, whose sign bit is rightly set.
    EXPECT_FALSE(std::signbit(Relation(1, c.other).m_Value) && c.after == 0.0f) << c.other;
    EXPECT_EQ(Relation(c.other, 1).m_Value, c.after) << c.other;
    EXPECT_FALSE(std::signbit(Relation(c.other, 1).m_Value) && c.after == 0.0f) << c.other;
  }
}

TEST_F(CountryTreatyTest, AValueThatIsNoNumberStaysSoOnBothSides) {
  CVXCountry* one = CVXCountry::Get(1);
  Relation(1, 2).m_bTrade = false;
  Relation(1, 2).m_Value = std::numeric_limits<float>::quiet_NaN();
  Relation(2, 1).m_Value = 1.0f;
  one->MakeJealousNeighbours();
  // A NaN is not equal even to itself, so isnan has to be used here. That 2 no longer holds 1
  // shows the value was copied across.
  EXPECT_TRUE(std::isnan(Relation(1, 2).m_Value));
  EXPECT_TRUE(std::isnan(Relation(2, 1).m_Value));
}

TEST_F(CountryTreatyTest, BelligerenceForAWar) {
  // A war on 4 costs 10 and one on the great power 3 costs 25, less the target's own belligerence
  // but not below 0: 10 - 4 = 6, and 25 - 30 gives 0. A broken pact adds 10 after that, so 30
  // against 25 still ends at 10.
  const struct {
    int ideology;
    int target;
    float targetBelligerence;
    bool peace;
    float gained;
  } cases[] = {{1, 4, 0, false, 10}, {1, 3, 0, false, 25}, {4, 3, 30, false, 0},
               {4, 3, 30, true, 10}, {4, 4, 4, false, 6},  {0, 4, 0, true, 20}};
  for (const auto& c : cases) {
    SetIdeology(1, c.ideology);
    CVXCountry* one = CVXCountry::Get(1);
    one->m_Belligerence = 0;
    CVXCountry::Get(c.target)->m_Belligerence = c.targetBelligerence;
    // Emptied in each round, or the pacts of an earlier row would count again. The treaties
    // themselves live on in the fixture until TearDown.
    gGlobal.m_Treaties.RemoveAll();
    if (c.peace) {
      // The pact is entered in both directions, yet it adds its 10 once.
      gGlobal.m_Treaties.AddTail(Treaty(2, c.target, 1, {}));
      gGlobal.m_Treaties.AddTail(Treaty(2, 1, c.target, {}));
    }
    one->AddBelligerenceForAgainst(CVXCountry::Get(c.target));
    EXPECT_FLOAT_EQ(one->m_Belligerence, c.gained) << c.ideology << " " << c.target;
  }
  gGlobal.m_Treaties.RemoveAll();
}

TEST_F(CountryPredicatesTest, GreatPowersAndRealCountries) {
  std::set<int> powers;
  // Scanning the whole range catches an id wrongly taken for a great power as well as a missing
  // one, and starts below the first valid id.
  for (int id = -1; id < 200; ++id)
    if (CVXCountry::IsGreatPower(id)) powers.insert(id);
  EXPECT_EQ(powers, (std::set<int>{1, 2, 3, 6, 7, 11, 49}));
  // 163 is a single gap: its neighbours 162 and 164 are real countries.
  for (int id : {0, 163, 185}) EXPECT_FALSE(CVXCountry::IsRealCountry(id));
  for (int id : {1, 162, 164, 184}) EXPECT_TRUE(CVXCountry::IsRealCountry(id));
}

TEST_F(CountryPredicatesTest, StocksAndCivilWars) {
  CVXCountry* one = CVXCountry::Get(1);
  one->AddOil(5);
  // 5 - 8 would leave -3, and the stock is held at 0 instead.
  one->AddOil(-8);
  EXPECT_EQ(one->GetResource(RESOURCE_OIL), 0.0f) << "stocks never go below 0";
  one->AddMoney(-8);
  EXPECT_EQ(one->GetResource(RESOURCE_MONEY), -8.0f) << "money may";
  EXPECT_EQ(one->GetResource(6), 0.0f);
  EXPECT_EQ(one->GetResource(-1), 0.0f);
  // The link is stored at 3 alone, but the question is answered the same from both sides. Once 4
  // carries the same regular id, 3 and 4 are opponents too, though neither names the other. A
  // country has no civil war with itself.
  CVXCountry::Get(3)->m_RegularID = 1;
  EXPECT_TRUE(one->HasCivilWar(3));
  EXPECT_TRUE(CVXCountry::Get(3)->HasCivilWar(1));
  CVXCountry::Get(4)->m_RegularID = 1;
  EXPECT_TRUE(CVXCountry::Get(3)->HasCivilWar(4)) << "both sides of one civil war";
  EXPECT_FALSE(one->HasCivilWar(1));
  EXPECT_FALSE(CVXCountry::Get(2)->HasCivilWar(3));
}

}  // namespace

#include "core/Identity.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"

namespace {

TEST_F(CountryPredicatesTest, AHistoricalEventIsPostedForEveryMachineWithItsSeed) {
  // Emptied first, so that whatever Peek finds was posted by this test.
  gEventScheduler.Erase();
  CVXCountry::Get(2)->ExecuteGameEvent(CVXID(ID_GAMEEVENT, 4242));
  EXPECT_EQ(gEventScheduler.Peek(), nullptr) << "an unknown historical event posts nothing";
  CIdentity::TotalInit(NOID, 0);
  CIdentity historical;
  // Once this identity exists, the id 4242 can be found, and the same call that did nothing above
  // now posts its event.
  ASSERT_TRUE(historical.Create(CVXID(ID_GAMEEVENT, 4242)));
  CVXCountry::Get(2)->ExecuteGameEvent(CVXID(ID_GAMEEVENT, 4242));
  // Peek leaves the event in the queue, which still owns it, so posted and block must not be used
  // after the Erase below.
  CVXEvent* posted = gEventScheduler.Peek();
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->GetType(), static_cast<unsigned>(_CVXEVT_EXECUTE_EVENT_));
  // The event goes to the event server, not to the country; the country concerned travels in the
  // block.
  EXPECT_EQ(posted->GetReceiver(), EVENT_SERVER);
  EXPECT_TRUE(posted->sendToNet && posted->processLocally)
      << "processed here and sent to the others";
  const auto* block = static_cast<CVXGameEventEvent*>(posted)->GetBlock();
  EXPECT_EQ(block->event, CVXID(ID_GAMEEVENT, 4242));
  EXPECT_EQ(block->country, CVXID(ID_COUNTRY, 2));
  gEventScheduler.Erase();
  // Destroyed by hand because historical goes out of scope only after TotalCleanup has run.
  historical.Destroy();
  CIdentity::TotalCleanup();
}

TEST_F(CountryPredicatesTest, TheEventArchiveKeepsDateAndIdInOrder) {
  CVXCountry* country = CVXCountry::Get(2);
  CDate first{}, second{};
  first.year = 1936;
  second.year = 1937;
  country->ArchiveGameEvent(first, CVXID(ID_GAMEEVENT, 1));
  country->ArchiveGameEvent(second, CVXID(ID_GAMEEVENT, 2));
  // Fatal, because reading the head and tail below needs a list that is not empty. New entries go
  // to the tail.
  ASSERT_EQ(country->m_pEventArchive->GetSize(), 2);
  EXPECT_EQ(country->m_pEventArchive->Head().Get().id, CVXID(ID_GAMEEVENT, 1));
  EXPECT_EQ(country->m_pEventArchive->Tail().Get().date.year, 1937);
}

}  // namespace
