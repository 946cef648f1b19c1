// The randomising pass of an action with a fixed seed: the working fields restored, a near
// country drawn and read back by -3, the least loyal leaders, the technology search that finds
// nothing, the own country for belligerence, and the pass that ends where a unit is missing.
#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "country/Country.h"
#include "military/Leader.h"

namespace {

constexpr int ENG = 1, FRA = 2, GER = 3, HOL = 4, ITA = 6;

class RandomDataTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    for (int id : {ENG, FRA, HOL, ITA}) Make(id);
    ger = &Make(GER);
    event.m_pCurrentCountry = ger;
  }
  void TearDown() override {
    event.m_Actions[0].DeleteCommands();
    HistoryTest::TearDown();
  }
  CVXCommand& Add(VXCommandType type, int which, float value = 0.0f) {
    auto* command = new CVXCommand(type, which, value);
    event.m_Actions[0].AddTail(command);
    return *command;
  }
  CVXCountry* ger = nullptr;
  CVXGameEvent event;
};

}  // namespace

TEST_F(RandomDataTest, ARelationGoesToANearCountryAndMinusThreeReadsItBack) {
  // FRA borders GER, HOL's capital lies 5 away, ENG's exactly 6 and ITA's 9: two candidates.
  ger->m_Neighbours[FRA] = true;
  ger->m_CapitalDistances[HOL] = 5.0f;
  ger->m_CapitalDistances[ENG] = 6.0f;
  ger->m_CapitalDistances[ITA] = 9.0f;
  ger->m_CapitalDistances[FRA] = 9.0f;
  CVXCommand& relation = Add(CMD_RELATION, -1, 10.0f);
  CVXCommand& capital = Add(CMD_CAPITAL, -3);
  relation.which = 77;  // a working field left from an earlier pass
  relation.value = 1.0f;
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(relation.which, FRA) << "16838 % 2 = 0: the first of FRA and HOL";
  EXPECT_FLOAT_EQ(relation.value, 10.0f);
  EXPECT_EQ(LastRandomProv, FRA);
  EXPECT_EQ(capital.which, FRA);
  // The next pass starts from the script copies and draws again: 5758 % 2 = 0.
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(relation.which, FRA);
  EXPECT_EQ(vxrand(), 10113) << "one draw per pass";
}

TEST_F(RandomDataTest, TwoLeadersOfLeastLoyaltyGoToSleepInOneAction) {
  CVXLeader* leaders[3];
  const int loyalty[3] = {50, 20, 20};
  for (int i = 0; i < 3; ++i) {
    leaders[i] = new CVXLeader;
    leaders[i]->Create(CVXID(ID_LEADER, static_cast<uint32_t>(61 + i)));
    leaders[i]->loyalty = loyalty[i];
    ger->m_Leaders.AddTail(leaders[i]);
  }
  CVXCommand& first = Add(CMD_SLEEPLEADER, -2);
  CVXCommand& second = Add(CMD_SLEEPLEADER, -2);
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(first.which, 62) << "the tie keeps the earlier leader";
  EXPECT_EQ(second.which, 63);
  EXPECT_EQ(LastRandomProv, 63);
  EXPECT_TRUE(event.m_PickList.IsEmpty()) << "emptied at the end of the pass";
  EXPECT_EQ(vxrand(), 16838) << "no draw";
  // Another action picks again from all of them.
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(first.which, 62);
  ger->m_Leaders.RemoveAll();
  for (CVXLeader* leader : leaders) delete leader;
}

TEST_F(RandomDataTest, ATechnologyUnderResearchIsSearchedInAllNineGroups) {
  CVXCommand& researching = Add(CMD_GAIN_TECH, -2);
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(researching.which, -1);
  EXPECT_EQ(vxrand(), 4086) << "nine draws, one per group tried";
  researching.scriptWhich = -3;
  LastRandomProv = 12;
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(researching.which, -1) << "any other marker finds nothing";
}

TEST_F(RandomDataTest, OwnCountryAndActingCapitalFillTheOpenFields) {
  CVXCommand& belligerence = Add(CMD_BELLIGERENCE, 0, 5.0f);
  CVXCommand& division = Add(CMD_ACTIVATE_DIVISION, 4712, 3.0f);
  CVXCommand& capital = Add(CMD_CAPITAL, -2);
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(belligerence.which, GER);
  EXPECT_EQ(division.where, ger->GetActingCapital());
  EXPECT_EQ(capital.which, ger->GetActingCapital());
}

TEST_F(RandomDataTest, ACountryWithoutUnitsEndsThePassAtTheUnitDraw) {
  ger->m_Neighbours[FRA] = true;
  Add(CMD_DELETE_UNIT, -1);
  CVXCommand& relation = Add(CMD_RELATION, -1, 10.0f);
  relation.which = 77;
  event.RandomizeData(event.m_Actions[0]);
  EXPECT_EQ(relation.which, 77) << "neither reset nor drawn";
  EXPECT_EQ(vxrand(), 16838);
}
