// Wars: sides, leaving, battle scores by hand, their texts, the war score without provinces,
// and the war block.
#include "DiplomacyFixture.h"
#include "country/CountryDB.h"
#include "politics/War.h"

namespace {

// Each test calls MakeWar itself, so a test can fill the score tables of a new war before it asks
// for anything. Score rows are indexed by the country's own number first and the enemy's second,
// in both tables.
class WarTest : public DiplomacyFixture {
 protected:
  // ENG (1) and GER (3) attack FRA (2), HOL (4) and ITA (6).
  CVXWar& MakeWar() {
    // The countries are made before Setup and Join name them by number. The war then has two
    // attackers and three defenders, which are the divisors in the averages below.
    for (int id : {1, 2, 3, 4, 6}) MakeCountry(id);
    war_ = new CVXWar;
    war_->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
                CVXDynamicObject::GetUniqueDynamicID(), 1, 2, CDate{0, 0, 0, 1939});
    // The flag picks the side: true joins the attackers, false the defenders.
    war_->Join(3, true);
    war_->Join(4, false);
    war_->Join(6, false);
    gGlobal.m_Wars.AddTail(war_);
    return *war_;
  }
  CVXWar* war_ = nullptr;
};

TEST_F(WarTest, SidesAndLeaving) {
  CVXWar& war = MakeWar();
  EXPECT_TRUE(war.IsAttacker(3));
  EXPECT_TRUE(war.IsDefender(6));
  EXPECT_TRUE(war.m_pAttackers->m_bWarSide);
  EXPECT_EQ(war.m_pAttackers->GetLeader(), 1);
  gCountryControl[3] = CONTROL_LOCAL;
  war.Leave(1);
  EXPECT_FALSE(war.IsAttacker(1));
  // GER is the only attacker left once ENG has gone, so the lead passes to it.
  EXPECT_EQ(war.m_pAttackers->GetLeader(), 3);
  EXPECT_FALSE(war.m_Involved.Contains(1));
  EXPECT_TRUE(war.m_Involved.Contains(4));
  // The addresses are compared, not the values: GetMyScore must hand back the row itself, from the
  // table of the side the country fights on.
  EXPECT_EQ(&war.GetMyScore(4), &war.m_DefenderScores.m_Rows[4]);
  EXPECT_EQ(&war.GetMyScore(3), &war.m_AttackerScores.m_Rows[3]);
}

TEST_F(WarTest, BattleScoresByHand) {
  CVXWar& war = MakeWar();
  // Attackers: ENG 10 against FRA, 5 against HOL; GER 7 against FRA. Defenders: FRA 9 vs GER.
  war.m_AttackerScores.m_Rows[1].m_Values[2] = 10;
  war.m_AttackerScores.m_Rows[1].m_Values[4] = 5;
  war.m_AttackerScores.m_Rows[3].m_Values[2] = 7;
  war.m_DefenderScores.m_Rows[2].m_Values[3] = 9;
  // A 0 stands for the whole side. A sum is divided by the size of the opposing side only when
  // that side is the 0: ENG against all is 15 / 3 = 5, while all against FRA stays 10 + 7 = 17.
  // Division drops the fraction, so 22 / 3 gives 7 and 9 / 2 gives 4.
  struct Case {
    int attacker, defender, attackerScore, defenderScore;
  } cases[] = {
      {1, 2, 10, 0},  // entries
      {3, 2, 7, 9},
      {1, 0, 5, 0},   // ENG's 15 over three defenders; nothing of the defenders against ENG
      {0, 2, 17, 4},  // the column of FRA; FRA's 9 over two attackers is 4
      {0, 0, 7, 4},   // 22 over three; 9 over two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attacker << " " << c.defender);
    EXPECT_EQ(war.GetBattleScoreAttacker(c.attacker, c.defender), c.attackerScore);
    EXPECT_EQ(war.GetBattleScoreDefender(c.attacker, c.defender), c.defenderScore);
  }
  // GER is named here, so the defenders' points against it are summed and not averaged.
  EXPECT_EQ(war.GetBattleScoreDefender(3, 0), 9);
  EXPECT_EQ(war.m_AttackerScores.m_Rows[1].GetOurTotal(), 15);
}

TEST_F(WarTest, AveragesOverAnEmptySideAreZero) {
  CVXWar& war = MakeWar();
  war.m_AttackerScores.m_Rows[1].m_Values[2] = 10;
  // Only the list of participants is emptied. ENG's row still holds its 10, so the zeros below
  // come from the empty side, which must not become a divisor.
  for (int id : {2, 4, 6}) war.m_pDefenders->Participants().Remove(id);
  EXPECT_EQ(war.GetBattleScoreAttacker(0, 0), 0);
  EXPECT_EQ(war.GetBattleScoreAttacker(1, 0), 0);
  EXPECT_EQ(war.GetBattleScoreAttackerDescription(1, 0, 1), "");
}

TEST_F(WarTest, TheScoreTextsUseTheCheckedFormat) {
  CVXWar& war = MakeWar();
  AddText("WARDESC_BATTLE", "%d against %s;");
  AddText("WARDESC_ALLIANCE", "%d on average;");
  war.m_AttackerScores.m_Rows[1].m_Values[2] = 10;
  war.m_AttackerScores.m_Rows[3].m_Values[2] = 7;
  const std::string france = CCountryDB::IDToName(2);
  EXPECT_EQ(war.GetBattleScoreAttackerDescription(1, 2, 1), "+10 against " + france + ";");
  // With the whole side asked for, each attacker that scored adds its own piece, ENG before GER. A
  // last argument of -1 puts two hyphens before the number, where 1 puts a single plus.
  EXPECT_EQ(war.GetBattleScoreAttackerDescription(0, 2, -1),
            "--10 against " + france + ";--7 against " + france + ";");
  // 17 points over three defenders are 5 after truncation.
  EXPECT_EQ(war.GetBattleScoreAttackerDescription(0, 0, 1), "+5 on average;");
  // No defender has scored yet, and a score of zero gives no text at all.
  EXPECT_EQ(war.GetBattleScoreDefenderDescription(0, 0, 1), "");
  war.m_DefenderScores.m_Rows[4].m_Values[1] = 6;
  EXPECT_EQ(war.GetBattleScoreDefenderDescription(1, 4, 1),
            "6 against " + std::string(CCountryDB::IDToName(1)) + ";");
}

TEST_F(WarTest, AScoreTextThatAsksForOtherValuesIsShownAsItStands) {
  CVXWar& war = MakeWar();
  // The caller has one number to offer, while %s and %n would each take a pointer in a printf
  // call. The text must therefore come out unformatted, with only the sign in front.
  AddText("WARDESC_ALLIANCE", "%s %s %n");
  war.m_AttackerScores.m_Rows[1].m_Values[2] = 10;
  EXPECT_EQ(war.GetBattleScoreAttackerDescription(0, 0, 1), "+%s %s %n");
}

TEST_F(WarTest, AWarScoreOfSidesThatHoldNothingIsZero) {
  CVXWar& war = MakeWar();
  AddText("WS_1", "%d/%d=%d");
  AddText("WS_2", "%d/%d=%d");
  AddText("WS_3", "%d:%d");
  AddText("WS_4", "%d:%d");
  AddText("WS_SUM", "sum %d");
  EXPECT_EQ(war.GetWarScore(1, 0, 0, true), 0);
  EXPECT_EQ(war.GetWarScore(2, 2, 1, false), 0);
  // The total is 1 although nobody owns a province: it serves as a divisor, so 100 x 0 / 1 gives
  // 0.
  EXPECT_FLOAT_EQ(war.m_LastParts.theirTotal, 1);
  EXPECT_EQ(war.GetWarScoreDescription(1, 0, 0), "0/1=0\n0/1=0\n0:0\n0:0\nsum 0");
}

TEST_F(WarTest, TakingOverATagKeepsRowAndColumnAtMost95) {
  CVXWarScoreDB table;
  table.m_Rows[5].m_Values[2] = 40;
  table.m_Rows[1].m_Values[5] = 200;  // beyond the cap
  // Country 7 takes over both the row and the column of country 5. The 40 passes unchanged, the
  // 200 is cut to 95.
  table.SetFrom(7, 5);
  EXPECT_EQ(table.Get(7, 2), 40);
  EXPECT_EQ(table.Get(1, 7), 95);
}

TEST_F(WarTest, TheBlockReadsBackAsItWasWritten) {
  CVXWar& war = MakeWar();
  war.m_AttackerScores.m_Rows[1].m_Values[2] = 10;
  war.m_DefenderScores.m_Rows[6].m_Values[3] = 95;
  war.m_LastActionDate = CDate{3, 2, 1, 1940};
  const std::string bytes = BlockBytes(war.GetScript());
  // A row with nothing in it is an empty block.
  EXPECT_NE(bytes.find("GER = { }"), std::string::npos) << bytes;
  // The id is copied out first, because the war is not touched again after the list's Delete.
  const CVXID id = war.GetID();
  gGlobal.m_Wars.Delete(&war);
  BlockParser parser(bytes);
  CVXObj* read = ReadWar(*parser);
  CVXWar* copy = dynamic_cast<CVXWar*>(read);
  ASSERT_NE(copy, nullptr);
  gGlobal.m_Wars.AddTail(copy);
  EXPECT_EQ(copy->GetID(), id);
  EXPECT_EQ(copy->m_DefenderScores.Get(6, 3), 95);
  EXPECT_TRUE(copy->m_pDefenders->m_bWarSide);
  // The table's alliance pointer has to lead to the side that was just read.
  EXPECT_EQ(copy->m_DefenderScores.m_pAlliance, copy->m_pDefenders);
  // Writing the copy again also covers what is not compared singly, such as the date of the last
  // action.
  EXPECT_EQ(BlockBytes(copy->GetScript()), bytes);
}

TEST_F(WarTest, BadBlocksStopWithTheirMessages) {
  ExpectEachStops(
      {
          {"{ defenders = { participant = { FRA } } }",
           "War specified without both attacker and defender "},
          {"{ attackers = GER }", "no left curly"},
          {"{ attackerscore = { XYZ = { } } }", "illegal tag"},
          {"{ attackerscore = { GER = { XYZ = 3 } } }", "illegal tag"},
          {"{ winner = GER }", "WAR : Unexpected field"},
      },
      [](CVXParser& parser) { delete ReadWar(parser); });
  BlockParser noId(
      "{ attackers = { participant = { GER } } defenders = { participant = { FRA } } }");
  CVXObj* war = ReadWar(*noId);
  // A block without an id still gives a war, whose id has the base type.
  EXPECT_EQ(dynamic_cast<CVXWar*>(war)->GetID().type, ID_CREATOR_BASE);
  delete war;
}

}  // namespace
