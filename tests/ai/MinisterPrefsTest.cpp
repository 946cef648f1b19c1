// The air-marshal, admiral, military, leader-ratio and bomber blocks of the preferences: their
// defaults, what a reading replaces, the keys each refuses or passes over, and their writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../script/ScriptTestSupport.h"
#include "ai/Preferences.h"
#include "country/CountryTypes.h"
#include "map/AreaDB.h"
#include "script/Keywords.h"
#include "session/timer.h"

namespace {

// Feeds script text to the ParseFields of a CVXPreferences and checks the fields, lists and
// written script that result. Most tests go through Read on the fixture's own preferences, so
// several readings in one test build on each other, while tests of a stopped reading or of several
// cases parse into a new object each time. The fixture also puts a clock set to hour 5 of a day in
// 1938 into the global gpTimer, because a reading that names a task force kind stamps that date on
// the air marshal's block.
class MinisterPrefsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CLexer::InitTokens(); }
  void SetUp() override {
    timer_ = new CVXTimer(15);
    gpTimer = timer_;
    gpTimer->SetDate(CDate{5, 4, 3, 1938});
  }
  void TearDown() override {
    // The global is cleared before the timer is deleted, so it never points at a freed clock.
    gpTimer = nullptr;
    delete timer_;
  }
  void Read(const std::string& text) {
    MemoryParser parser(text);
    EXPECT_EQ(prefs.ParseFields(*parser), 0);
  }
  std::vector<std::string> TypeNames() const {
    std::vector<std::string> names;
    for (auto it = prefs.m_AirMarshal.m_TaskForceTypes.Head(); !it.IsNone(); it = it.Next())
      names.push_back(it.Get()->GetName());
    return names;
  }
  // Counts from the head without looking for the end, so the index must be below the number of
  // kinds held. The reference is to the list's own element: fetch it again after a Read that
  // replaces the kinds.
  const CAirTaskForceType& Type(int index) const {
    auto it = prefs.m_AirMarshal.m_TaskForceTypes.Head();
    for (int i = 0; i < index; ++i) it = it.Next();
    return *it.Get();
  }
  CVXTimer* timer_ = nullptr;
  CVXPreferences prefs;
};

TEST_F(MinisterPrefsTest, TheAirMarshalStartsWithItsSixTaskForceKinds) {
  EXPECT_EQ(TypeNames(),
            (std::vector<std::string>{"Air Superiority", "Soft Bombing", "Hard Bombing",
                                      "Strategic Bombing", "Naval Bombing", "Airlift"}));
  const CAirTaskForceType& fighters = Type(0);
  EXPECT_FLOAT_EQ(fighters.GetDesiredRatio(), 0.4f);
  EXPECT_FLOAT_EQ(fighters.m_RangeWeight, 10.0f);
  EXPECT_FLOAT_EQ(fighters.m_AirKillWeight, 2000.0f);
  EXPECT_FLOAT_EQ(fighters.m_TransportWeight, -1000000.0f);
  EXPECT_FLOAT_EQ(fighters.m_AirVulnerabilityWeight, -1.0f);
  EXPECT_TRUE(fighters.Allows(68) && fighters.Allows(70) && fighters.Allows(71));
  EXPECT_FALSE(fighters.Allows(69) || fighters.Allows(72) || fighters.Allows(81));
  const CAirTaskForceType& strategic = Type(3);
  EXPECT_FLOAT_EQ(strategic.m_AirVulnerabilityWeight, -0.5f);
  EXPECT_FLOAT_EQ(strategic.m_SurfaceVulnerabilityWeight, -0.5f);
  for (int plan : {74, 75, 76, 77}) EXPECT_TRUE(strategic.Allows(plan)) << plan;
  const CAirTaskForceType& airlift = Type(5);
  EXPECT_FLOAT_EQ(airlift.m_TransportWeight, 1000000.0f);
  EXPECT_FLOAT_EQ(airlift.m_SoftKillWeight, -2000.0f);
  EXPECT_TRUE(airlift.Allows(81) && airlift.Allows(82));
  EXPECT_FLOAT_EQ(prefs.m_AirMarshal.m_ICxDaysCostFactor, 10.0f);
  EXPECT_FLOAT_EQ(prefs.m_AirMarshal.m_PortStrikeDesirability, 9.0f);
  // The year is still 0 although the clock says 1938: the defaults carry no date, and only a
  // reading sets one.
  EXPECT_EQ(prefs.m_AirMarshal.m_TaskForceDate.year, 0);
}

// The list is emptied once per reading, at its first taskforcetype, and not at each one. The
// single kind of the first reading drives out all six defaults; in the last reading A drives out
// Fighters, and B is then added behind A.
TEST_F(MinisterPrefsTest, TheFirstTaskForceKindOfAReadingReplacesTheKindsHeld) {
  Read(
      "air_marshal = { taskforcetype = { name = \"Fighters\" airkillpowerweight = 5 idle = yes "
      "rebase = no } }");
  EXPECT_EQ(TypeNames(), std::vector<std::string>{"Fighters"});
  EXPECT_FLOAT_EQ(Type(0).m_AirKillWeight, 5.0f);
  EXPECT_TRUE(Type(0).Allows(68));
  EXPECT_FALSE(Type(0).Allows(69)) << "any value but yes clears a flag";
  EXPECT_EQ(prefs.m_AirMarshal.m_TaskForceDate.year, 1938);
  EXPECT_EQ(prefs.m_AirMarshal.m_TaskForceDate.hour, 5);
  Read("air_marshal = { icxdayscostfactor = 3 }");
  EXPECT_EQ(TypeNames(), std::vector<std::string>{"Fighters"}) << "a block naming none keeps them";
  EXPECT_FLOAT_EQ(prefs.m_AirMarshal.m_ICxDaysCostFactor, 3.0f);
  Read("air_marshal = { taskforcetype = { name = A } taskforcetype = { name = B } }");
  EXPECT_EQ(TypeNames(), (std::vector<std::string>{"A", "B"}));
}

// Too long a text, a keyword and a number are each refused as a name only. The reading still ends
// with 0 and the kind is still added, under the placeholder name, so three kinds are held.
TEST_F(MinisterPrefsTest, ATaskForceNameMustBeAWordOrTextThatFits) {
  const std::string longName(80, 'x');
  Read("air_marshal = { taskforcetype = { name = \"" + longName +
       "\" } taskforcetype = { name = yes } "
       "taskforcetype = { name = 12 } }");
  EXPECT_EQ(TypeNames(),
            (std::vector<std::string>{"Unnamed type", "Unnamed type", "Unnamed type"}));
}

TEST_F(MinisterPrefsTest, UnknownKeysOfTheAirAndNavalBlocksStopTheReading) {
  for (const char* text :
       {"air_marshal = { hurry = 1 }", "air_marshal = { taskforcetype = { speedweight = 1 } }",
        "admiral = { hurry = 1 }", "bomber = { strength = 1.0 }"}) {
    SCOPED_TRACE(text);
    // New preferences for each text, since the reading breaks off at the assertion and would leave
    // a shared object half read.
    CVXPreferences fresh;
    MemoryParser parser(text);
    EXPECT_NE(AssertionOf([&] { fresh.ParseFields(*parser); }).find("ai-prefs : Unexpected field"),
              std::string::npos);
  }
}

TEST_F(MinisterPrefsTest, TheMilitaryAndLeaderBlocksPassUnknownKeysOver) {
  Read(
      "military = { hurry = 1 max_batch_war = 300 } leader_ratio = { land_mj_general = 1 "
      "sea_admiral = 0.5 }");
  // The unknown key stands before max_batch_war, so the 300 shows that the reading went on behind
  // it.
  EXPECT_EQ(prefs.m_Military.m_MaxBatchWar, 300);
  EXPECT_FLOAT_EQ(prefs.m_LeaderRatio.m_Ratio[1][1], 0.5f);
  EXPECT_FLOAT_EQ(prefs.m_LeaderRatio.m_Ratio[0][0], 0.03f);
  EXPECT_FLOAT_EQ(prefs.m_LeaderRatio.m_Ratio[2][2], 0.2f);
}

// The default weights add up to 100, so each case is off by just what its block changes. In the
// last case infantry's 0.5 is the only weight left; although below 1, it receives the missing
// 99.5.
TEST_F(MinisterPrefsTest, TheDivisionTypeWeightsAreBroughtToOneHundred) {
  const struct {
    const char* block;
    float infantry;
  } cases[] = {
      // 120 over: 20 taken from the first type of at least 1, infantry, again.
      {"military = { infantry = 50 }", 30.0f},
      // 90: infantry gets the missing 10.
      {"military = { armor = 0 }", 40.0f},
      {"military = { infantry = 0.5 cavalry = 0 motorized = 0 mechanized = 0 armor = 0 escort = 0 "
       "multi_role = 0 interceptor = 0 tactical_bomber = 0 light_cruiser = 0 destroyer = 0 "
       "submarine = 0 transport = 0 }",
       100.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    CVXPreferences fresh;
    MemoryParser parser(c.block);
    fresh.ParseFields(*parser);
    EXPECT_FLOAT_EQ(fresh.m_Military.m_DivisionWeights[DIV_INFANTRY], c.infantry);
    // The sum shows that the whole difference was settled, whichever types the block had changed.
    float sum = 0.0f;
    for (float weight : fresh.m_Military.m_DivisionWeights) sum += weight;
    EXPECT_FLOAT_EQ(sum, 100.0f);
  }
  // Brigade weights are not brought to a total: the defaults of these two alone make 115.
  EXPECT_FLOAT_EQ(prefs.m_Military.m_BrigadeWeights[EXTRA_CAG], 100.0f);
  EXPECT_FLOAT_EQ(prefs.m_Military.m_BrigadeWeights[EXTRA_ARTILLERY], 15.0f);
}

TEST_F(MinisterPrefsTest, TheAdmiralsListsTakeOnlyWhatTheyKnow) {
  Read(
      "admiral = { return_org = 30 target = { 0 = 5 2608 = 1 19 = 20 } base = { 4 7 } "
      "core = { 9 } ignore = { Nowhere \"Adriatic Sea\" } }");
  const CVXAdmiralPrefs& admiral = prefs.m_Admiral;
  EXPECT_FLOAT_EQ(admiral.m_ReturnOrg, 30.0f);
  EXPECT_FLOAT_EQ(admiral.m_ReturnDmg, 25.0f);
  // Ids 0 and 2608 lie just outside the range at either end, so only 19 stays. The size is
  // asserted because the next lines read the head of the list.
  ASSERT_EQ(admiral.m_Targets.GetSize(), 1) << "ids 1 to 2607 only";
  EXPECT_EQ(admiral.m_Targets.Head().Get()->province, 19);
  EXPECT_EQ(admiral.m_Targets.Head().Get()->value, 20);
  EXPECT_EQ(admiral.m_Bases.GetSize(), 2);
  EXPECT_EQ(admiral.m_Core.Head().Get(), 9);
  ASSERT_EQ(admiral.m_Ignore.GetSize(), 1) << "an unknown area name is passed over";
  EXPECT_TRUE(admiral.Ignores(CVXAreaDB::WhichArea("Adriatic Sea")));
  Read("admiral = { base = { } }");
  EXPECT_TRUE(admiral.m_Bases.IsEmpty()) << "a list named is emptied first";
  // Only the list that is named gets emptied; core was not in this reading and keeps its 9.
  EXPECT_EQ(admiral.m_Core.GetSize(), 1);
}

TEST_F(MinisterPrefsTest, EveryBlockIsWrittenInItsPlaceAndReadsBackAlike) {
  // Armour at 12 instead of 10 makes the types' total 102, so infantry drops from 30 to 28 on
  // reading. The written weights then add up to 100, and reading them back corrects nothing a
  // second time.
  Read(
      "admiral = { target = { 19 = 20 } ignore = { \"Black Sea\" } } military = { armor = 12 } "
      "air_marshal = { taskforcetype = { name = \"Fighters\" air_superiority = yes } } "
      "leader_ratio = { air_general = 0.25 }");
  const std::string first = Written(prefs.GetScript());
  const std::vector<std::string> keys = TopLevelKeys(first);
  // The position of a key among the top-level keys, or -1 when it was not written, as the bomber
  // block is expected to be here.
  const auto at = [&](const char* key) {
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at("max_redeploying"), at("admiral"));
  EXPECT_LT(at("admiral"), at("air_marshal"));
  EXPECT_LT(at("air_marshal"), at("military"));
  EXPECT_LT(at("military"), at("technology"));
  EXPECT_EQ(keys.back(), "leader_ratio");
  EXPECT_EQ(at("bomber"), -1);
  EXPECT_NE(first.find("ignore = { \"Black Sea\" }"), std::string::npos) << first;
  EXPECT_NE(first.find("core = { }"), std::string::npos) << "empty lists are written too";
  CVXPreferences again;
  // ParseFields starts inside a block, as the texts given to Read do, so the written script is
  // passed on from just behind its first brace.
  MemoryParser parser(first.substr(first.find('{') + 1));
  again.ParseFields(*parser);
  // Comparing the two written texts covers every written field at once, the defaults included.
  EXPECT_EQ(Written(again.GetScript()), first);
}

TEST_F(MinisterPrefsTest, TheMilitaryBlockWritesEveryTypeAndBrigade) {
  CLScript* block = prefs.m_Military.GetScript();
  const std::string text = Written(block);
  const std::vector<std::string> keys = TopLevelKeys(text);
  // Four settings come first, at 0 to 3, then 30 division types at 4 to 33 and 14 brigades at 34
  // to 47. Asserted, since the fixed positions below rely on it.
  ASSERT_EQ(keys.size(), 4u + 30u + 14u) << text;
  EXPECT_EQ(keys[0], "relative_build_scheme");
  EXPECT_EQ(keys[4], "infantry");
  EXPECT_EQ(keys[33], "transport");
  EXPECT_EQ(keys[34], "artillery");
  EXPECT_EQ(keys.back(), "cag");
  EXPECT_NE(text.find("relative_build_scheme = yes"), std::string::npos);
  EXPECT_NE(text.find("infantry = 30.0000"), std::string::npos);
}

}  // namespace
