// The trigger conditions: every kind read from script text and evaluated for a country in a small
// world, the combining conditions, the reader's errors, and the description lines with their marks.
#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "country/Country.h"
#include "politics/Diplomacy.h"
#include "politics/Treaty.h"

namespace {

// Builds a small world of four countries before each test, has the inherited helpers turn short
// script texts into trigger trees, and checks what the trees answer for GER. The tests reach that
// world through the fixture's country pointers, the game's global lists and the server's event
// lists. The values set up and the table of cases depend on each other, so a number changed in one
// place can turn expected results in the other.
constexpr int ENG = 1, FRA = 2, GER = 3, HOL = 4;

// GER, whose triggers are asked, at war with FRA and allied with ENG on the 10th of May 1936;
// HOL a puppet of ENG, which guarantees it and has a pact with FRA; ENG and FRA trade.
class TriggerTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    eng = &Make(ENG);
    fra = &Make(FRA);
    // Made by Computer and not by Make, which the ai = yes case relies on.
    ger = &Computer(GER);
    hol = &Make(HOL);
    ger->m_ManPower = 100.0f;
    ger->m_Oil = 300.0f;
    ger->m_Dissent = 5.0f;
    ger->m_Transports = 10.9f;
    ger->m_Belligerence = 20.0f;
    // 20 / 1.1 is 18.18, and 50 less that leaves 31.82, so an intel_diff of 31 holds and 32 fails.
    ger->m_Intelligence = 50.0f;
    ger->m_EnemyIntelligence = 20.0f;
    // The range case from 10 to 10 holds on the cut value, so both of its ends are inclusive.
    ger->m_VictoryPoints = 10.7f;
    // Seen by infantry = 3 but not by army, which still fails at 1.
    ger->m_DivisionCount[DIV_INFANTRY] = 3;
    ger->m_KnownTechs.AddTail(CVXID(ID_TECHNOLOGY, 1010));
    ger->m_DeactivatedTechs.AddTail(CVXID(ID_TECHNOLOGY, 1020));
    // Lower than GER's 20, so asking FRA for 5 fails only if the named country is read, even when
    // it follows the value.
    fra->m_Belligerence = 4.0f;
    // War is recorded per pair of countries, in both directions, and once more as a flag on each
    // country.
    Relation(GER, FRA).m_bAtWar = Relation(FRA, GER).m_bAtWar = true;
    ger->m_pDiplomacy->m_bAtWar = fra->m_pDiplomacy->m_bAtWar = true;
    Relation(GER, ENG).m_bAllied = Relation(ENG, GER).m_bAllied = true;
    Relation(GER, ENG).m_bAccess = true;
    // Set in one direction only. The case naming FRA then ENG holds and the reverse fails, so the
    // second country's relation to the first is what counts; access reads the same way, while
    // guarantee goes from the first to the second.
    Relation(ENG, FRA).m_bNonAggression = true;
    Relation(ENG, HOL).SetGuaranteeDate(Day(1936, 4, 9));
    hol->m_pDiplomacy->m_Master = ENG;
    auto* treaty = new CVXTreaty;
    treaty->m_Kind = TREATY_TRADE;
    treaty->m_First = FRA;
    treaty->m_Second = ENG;
    gGlobal.m_Treaties.AddTail(treaty);
    gGlobal.m_pFlags->SetFlag("rearmament", 1);
    // Events 7 and 8 have both happened, so event = 8 can fail only because it is also among the
    // sleeping ones; 9 is in neither list.
    Server().GetHistory().AddTail(CVXID(ID_GAMEEVENT, 7));
    Server().GetHistory().AddTail(CVXID(ID_GAMEEVENT, 8));
    Server().GetSleeping().AddTail(CVXID(ID_GAMEEVENT, 8));
  }
  void TearDown() override {
    // The treaty list is global, so a treaty left here would still be there for the next test.
    while (!gGlobal.m_Treaties.IsEmpty())
      gGlobal.m_Treaties.Delete(gGlobal.m_Treaties.Head().Get());
    HistoryTest::TearDown();
  }
  CVXCountry *eng = nullptr, *fra = nullptr, *ger = nullptr, *hol = nullptr;
};

}  // namespace

TEST_F(TriggerTest, EachKindHoldsAsWorkedOutForTheWorld) {
  // Many rows pair the last value that holds with the first that fails, which pins down whether a
  // comparison is strict. The month is a lower bound: 0 and 4 both hold in May. The random rows
  // use 99 and -1, where the answer is the same whatever is drawn.
  const struct {
    const char* condition;
    bool holds;
  } cases[] = {
      // Time, chance, events and flags.
      {"year = 1936", true},
      {"year = 1937", false},
      {"month = 0", true},
      {"month = 4", true},
      {"month = 11", false},
      {"day = 9", true},
      {"day = 29", false},
      {"random = 99", true},
      {"random = -1", false},
      {"event = 7", true},
      {"event = 8", false},  // asleep
      {"event = 9", false},
      {"flag = rearmament", true},
      {"flag = peace", false},
      // The country itself.
      {"ai = yes", true},
      {"ai = no", false},
      {"ai = FRA", false},
      {"atwar = yes", true},
      {"atwar = no", false},
      {"atwar = FRA", true},
      {"atwar = ENG", false},
      {"major = yes", true},
      {"major = no", false},
      {"dissent = 5", true},
      {"dissent = 6", false},
      {"manpower = 99", true},
      {"manpower = 100", false},  // strictly more
      {"oil = 300", true},        // or more
      {"oil = 301", false},
      {"convoypool = 10", true},  // 10.9 cut to 10
      {"convoypool = 11", false},
      // 50 x (1 + 0) - 20 / 1.1: the policy's freedom slider one below the middle counts 10%.
      {"intel_diff = 31", true},
      {"intel_diff = 32", false},
      {"belligerence = { country = FRA value = 4 }", true},
      {"belligerence = { value = 5 country = FRA }", false},
      {"belligerence = { value = 20 }", true},  // no country: the evaluated one
      {"is_tech_active = 1010", true},
      {"is_tech_active = 1020", false},
      {"technology = 1010", true},
      {"technology = { country = FRA value = 1010 }", false},
      // Armies and victory points.
      {"army = 0", true},
      {"army = 1", false},
      {"infantry = 3", true},
      {"infantry = 4", false},
      {"infantry = { country = FRA size = 0 }", true},
      {"armor = { country = FRA value = 1 }", false},
      {"vp = 10", true},  // 10.7 cut to 10, no provinces
      {"vp = 11", false},
      {"range = { min = 10 max = 10 }", true},
      {"range = { min = 11 max = 20 }", false},
      {"lost_VP = { country = GER value = 0 }", false},  // nothing owned: 0 / 0
      // Between countries.
      {"exists = FRA", true},
      {"exists = POL", false},
      {"ispuppet = HOL", true},
      {"ispuppet = FRA", false},
      {"alliance = { country = ENG }", true},  // ENG with the evaluated country
      {"alliance = { country = ENG country = FRA }", false},
      {"war = { country = FRA }", true},
      {"war = { country = ENG country = FRA }", false},
      {"access = { country = ENG country = GER }", true},  // GER has access through ENG
      {"access = { country = GER }", false},               // no second country
      {"non_aggression = { country = FRA country = ENG }", true},
      {"non_aggression = { country = ENG country = FRA }", false},
      {"guarantee = { country = ENG country = HOL }", true},
      {"guarantee = { country = HOL country = ENG }", false},
      {"puppet = { country = HOL country = ENG }", true},
      {"puppet = { country = HOL country = GER }", false},
      {"trade = { country = ENG country = FRA }", true},  // either order
      {"trade = { country = GER country = ENG }", false},
      // Combining conditions.
      {"and = { }", true},
      {"or = { }", false},
      {"not = { }", true},
      {"not = { oil = 1000 dissent = 50 }", true},
      {"not = { oil = 1000 dissent = 5 }", false},
      {"or = { year = 1940 day = 9 }", true},
      {"and = { year = 1936 or = { flag = peace not = { atwar = yes } } }", false},
  };
  for (const auto& c : cases) {
    auto root = Trigger(c.condition);
    // An empty root evaluates to true, so without this check a condition lost in reading would
    // pass every row that expects true.
    ASSERT_EQ(root->GetSize(), 1) << c.condition;
    EXPECT_EQ(root->Evaluate(ger), c.holds) << c.condition;
  }
}

TEST_F(TriggerTest, AnEmptyRootHoldsAndBlocksOfTheRootAddUp) {
  EXPECT_TRUE(Trigger("")->Evaluate(ger));
  CVXGameEvent& event =
      Event("id = 20 trigger = { year = 1936 } trigger = { oil = 301 } country = GER");
  EXPECT_EQ(event.m_Triggers.GetSize(), 2) << "a second trigger block adds to the same root";
  // IsTriggersTrue takes no country, so the event must be given one first.
  event.m_pCurrentCountry = ger;
  // The year holds but GER's 300 oil is short of 301, so the result is false only if the second
  // block counts too.
  EXPECT_FALSE(event.IsTriggersTrue());
}

TEST_F(TriggerTest, AskingAFlagMakesItForTheNextSave) {
  // Evaluating has a side effect: the flag reads as unset, yet exists afterwards.
  EXPECT_FALSE(Trigger("flag = newly_asked")->Evaluate(ger));
  EXPECT_TRUE(gGlobal.m_pFlags->DoesFlagExist("newly_asked"));
}

TEST_F(TriggerTest, AnUnknownKeyIsFatalAndUnknownBlockKeysAreSkipped) {
  EXPECT_NE(AssertionOf([] { Trigger("yaer = 1936"); }).find("(Unknown Trigger Type)"),
            std::string::npos);
  // GER's belligerence is exactly 20, so the value after the skipped key must still have been
  // read.
  EXPECT_TRUE(Trigger("belligerence = { colour = red value = 20 }")->Evaluate(ger));
}

TEST_F(TriggerTest, DescriptionsMarkEachLineAndNotTurnsItsLeaves) {
  AddTexts({{"TC_OR", "Either"},
            {"TC_YEAR", "From %d"},
            {"TCNOT_YEAR", "Before %d"},
            {"TC_OIL", "Oil %d"},
            {"TCNOT_OIL", "No oil %d"},
            {"TC_MAJOR", "Great"},
            {"TC_NOT_MAJOR", "Small"}});
  std::string text;
  // GER has 300 oil, so under not the leaf takes its TCNOT_ text and a failed mark, while the
  // unmet year 1940 gets a fulfilled one. The not itself writes no line.
  Trigger("or = { year = 1936 year = 1940 } not = { oil = 300 year = 1940 } major = no")
      ->BuildDesc(ger, text, false, 0);
  // A hex escape takes in every hex digit that follows; G and R are not hex digits, so they stay
  // separate characters.
  EXPECT_EQ(text,
            "Either\n"
            "(\xA7G*\xA7\xA7) From 1936\n"
            "(\xA7R-\xA7\xA7) From 1940\n"
            "(\xA7R-\xA7\xA7) No oil 300\n"
            "(\xA7G*\xA7\xA7) Before 1940\n"
            "(\xA7R-\xA7\xA7) Small\n");
  // An and below the root has a line of its own, its conditions one level (four blanks) deeper.
  AddTexts({{"TC_AND", "All"}});
  std::string nested;
  // The root is itself an and: at level 0 it wrote no heading above, at level 1 it does.
  Trigger("oil = 300")->BuildDesc(ger, nested, false, 1);
  EXPECT_EQ(nested, "    All\n        (\xA7G*\xA7\xA7) Oil 300\n");
}

TEST_F(TriggerTest, AConditionOnAMissingObjectWritesNoLine) {
  // With both texts present, the empty result comes from the missing objects and not from missing
  // texts.
  AddTexts({{"TC_EVENT_OCCURRED", "%s happened"}, {"TC_TECH_ACTIVE", "%s in use"}});
  std::string text;
  Trigger("event = 55 is_tech_active = 9999")->BuildDesc(ger, text, false, 0);
  EXPECT_EQ(text, "");
}
