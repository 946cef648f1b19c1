// The air mission scores: the gates that rule a mission out over a province, the air supply of a
// cut-off area and the convoy raid, worked by hand; and the computer's naval strike over land.
#include <gtest/gtest.h>

#include "DiplomacyWorld.h"
#include "ai/AI.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "military/Division.h"
#include "politics/Convoy.h"
#include "session/Rules.h"

using namespace fx;

namespace {

class AirEvaluationsTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    C(1)->m_Capital = C(1)->m_ActingCapital = A1;
    own_.country = 1;
    enemy_.country = 2;
    CVXOwnerArea::InitAllOwnerAreas();
  }
  static float& Total(CAirAiSample& sample, int k) { return sample.totals[k - 1]; }

  CAirAiSample own_, enemy_;
};

TEST_F(AirEvaluationsTest, GroundMissionsWithoutEnemyPowerAreRuledOut) {
  Total(own_, 2) = Total(own_, 3) = 100.0f;
  EXPECT_EQ(C(1)->EvaluateGroundStrikeCombat(own_, enemy_, P(B3)), -1000000.0f);
  EXPECT_EQ(C(1)->EvaluateInterdictionCombat(own_, enemy_, P(B3)), -1000000.0f);
}

TEST_F(AirEvaluationsTest, NoNavalStrikeOverLandNorPortStrikeWithoutAPort) {
  Total(own_, 5) = 100.0f;
  EXPECT_EQ(C(1)->EvaluateNavalStrikeCombat(own_, enemy_, P(B3)), 0.0f);
  EXPECT_EQ(C(1)->EvaluatePortStrikeCombat(own_, enemy_, P(B3)), 0.0f);
}

TEST_F(AirEvaluationsTest, NoStrategicStrikeWhileProductionIsNotInPlay) {
  const bool production = CVXRules::_ProductionOn;
  CVXRules::_ProductionOn = false;
  Total(own_, 4) = 100.0f;
  EXPECT_EQ(C(1)->EvaluateStrategicStrikeCombat(own_, enemy_, P(B3)), 0.0f);
  CVXRules::_ProductionOn = production;
}

// The island is country 1's own area away from its home: 3 divisions stand there and its
// supplier holds 50 supplies. A lift of 2: (100 x 2 + 1000 - 50) x 10.
TEST_F(AirEvaluationsTest, AirSupplyGoesToACutOffAreaShortOfSupplies) {
  CVXLandUnit& army = Army(1, 3);
  army.CVXWorldBase::SetLocation(ISLAND);
  P(ISLAND).AddUnit(&army);
  P(ISLAND).SetSupplier(ISLAND);
  P(ISLAND).SetPool(CProvince::POOL_SUPPLIES, 50.0f);
  EXPECT_EQ(C(1)->EvaluateAirSupplyCombat(own_, enemy_, P(ISLAND)), 0.0f) << "nothing to lift";
  Total(own_, 12) = 2.0f;
  EXPECT_FLOAT_EQ(C(1)->EvaluateAirSupplyCombat(own_, enemy_, P(ISLAND)), 11500.0f);
  EXPECT_EQ(C(1)->EvaluateAirSupplyCombat(own_, enemy_, P(A1)), 0.0f) << "the home area";
  EXPECT_EQ(C(1)->EvaluateAirSupplyCombat(own_, enemy_, P(B3)), 0.0f) << "another's province";
  EXPECT_EQ(C(1)->EvaluateAirSupplyCombat(own_, enemy_, P(SEA_ATL1)), 0.0f) << "the sea";
  // More than thirty days of the need (3) held: 91 supplies.
  P(ISLAND).SetPool(CProvince::POOL_SUPPLIES, 91.0f);
  EXPECT_EQ(C(1)->EvaluateAirSupplyCombat(own_, enemy_, P(ISLAND)), 0.0f);
  P(ISLAND).RemoveUnit(&army);
}

// Two enemy convoys pass: 4 and 2 transports, 2 and 0 escorts, so 3 and 1 on average; without
// aircraft of either side: (100 x 3 + 50 x 1) x 10000.
TEST_F(AirEvaluationsTest, ConvoysOfEnemiesAreRaidedByTheirAverageShips) {
  SetWar(1, 2, true);
  CConvoy first(C(2)), second(C(2)), own(C(1));
  first.m_Transports = 4;
  first.m_Escorts = 2;
  second.m_Transports = 2;
  for (CConvoy* convoy : {&first, &second, &own}) {
    convoy->m_Path.AddTail(SEA_ATL1);
    convoy->m_Path.AddTail(SEA_ATL2);
  }
  own.m_Transports = 40;
  CList<CConvoy*>& passing = P(SEA_ATL1).GetConvoys();
  EXPECT_EQ(C(1)->EvaluateBombConvoysCombat(own_, enemy_, P(SEA_ATL1)), 0.0f);
  for (CConvoy* convoy : {&first, &second, &own}) passing.AddTail(convoy);
  EXPECT_FLOAT_EQ(C(1)->EvaluateBombConvoysCombat(own_, enemy_, P(SEA_ATL1)), 3500000.0f);
  passing.RemoveAll();
}

TEST_F(AirEvaluationsTest, TheComputersNavalStrikeOverLandIsMinusAThousand) {
  auto* computer = new CVXAI;
  computer->Create(StaticID(ID_COUNTRY, 5));
  computer->m_pDiplomacy->Init();
  delete C(5);
  CVXCountry::_pCountry[5] = computer;
  own_.country = 5;
  Total(own_, 1) = Total(own_, 5) = 100.0f;
  EXPECT_EQ(computer->EvaluateNavalStrikeCombat(own_, enemy_, P(B3)), -1000.0f);
  EXPECT_NE(computer->EvaluateNavalStrikeCombat(own_, enemy_, P(SEA_ATL1)), -1000.0f);
}

// Many air superiority scores of the same sides over one province, summed in one go, are the
// scores in turn, each with its own draw. The exchange is 3 x 4 - 1 x 2 / 0.8 = 9.5, valued at
// 3: each score is 28.5 and a hundredth of a draw below 100, so ten lie within 285 and 294.9. A
// country that values no mission scores 0 and draws nothing.
TEST_F(AirEvaluationsTest, SummedAirSuperiorityScoresAreTheScoresInTurn) {
  CVXAirMarshalPrefs& prefs = C(1)->m_pPreferences->m_AirMarshal;
  prefs.m_AirSuperiorityDesirability = 3.0f;
  prefs.m_AirSuperiorityLossTolerance = 0.8f;
  Total(own_, 1) = 3.0f;
  Total(own_, 7) = 2.0f;
  Total(enemy_, 1) = 1.0f;
  Total(enemy_, 7) = 4.0f;
  for (const int times : {0, 1, 10}) {
    vxagentsrand(5);
    float inTurn = 0.0f;
    for (int i = 0; i < times; ++i)
      inTurn += C(1)->EvaluateAirSuperiorityCombat(own_, enemy_, P(B3));
    const int next = vxagentrand();
    vxagentsrand(5);
    const float sum = C(1)->SumAirSuperiorityCombats(own_, enemy_, P(B3), times);
    EXPECT_EQ(sum, inTurn) << times;
    EXPECT_EQ(vxagentrand(), next) << times;
    if (times == 10) {
      EXPECT_GE(sum, 285.0f);
      EXPECT_LE(sum, 294.91f);
    }
  }
  CVXPreferences* const kept = C(1)->m_pPreferences;
  C(1)->m_pPreferences = nullptr;
  vxagentsrand(5);
  const int first = vxagentrand();
  vxagentsrand(5);
  EXPECT_EQ(C(1)->SumAirSuperiorityCombats(own_, enemy_, P(B3), 10), 0.0f);
  EXPECT_EQ(vxagentrand(), first) << "nothing drawn";
  C(1)->m_pPreferences = kept;
}

}  // namespace
