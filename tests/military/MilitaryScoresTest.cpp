// A country's military scores: each kind starts at 0.1 and every
// division adds its type's value, its brigade's, a third of its model and a sixth of its
// brigade's model.
#include "military/MilitaryInstall.h"
#include "military/MilitaryScores.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Checks the strength scores of a country's land, naval and air forces. CalcMilitaryScores walks a
// country's units and writes three scores on the country, while MilitaryScoreOf values a single
// division; the first test checks the sums and the second the table behind them. The links are
// installed before each country test; the table test needs no world at all.
class MilitaryScoresTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
  }
};

TEST_F(MilitaryScoresTest, EachKindAddsItsDivisionsToItsOwnScore) {
  auto& army = Unit<TestArmy>(own_);
  Add(army, DIV_INFANTRY);  // 1.0
  // Worth 3.0 + 0.5 + 1 + 0.333 = 4.833; with the start value and the infantry the land score is
  // 5.933.
  CLandDivision& armor = Add(army, DIV_ARMOR);
  armor.model = 3;
  armor.extra = EXTRA_ARTILLERY;
  armor.brigade_model = 2;  // 3.0 + 0.5 + 3/3 + 2/6
  auto& fleet = Unit<TestFleet>(own_, kSea);
  Add<CNavalDivision>(fleet, DIV_BATTLESHIP).model = 1;       // 5.0 + 1/3
  Add<CNavalDivision>(fleet, DIV_CARRIER).extra = EXTRA_CAG;  // 4.0 + 2.0 + 0 + 0/6
  auto& air = Unit<TestAir>(own_);
  Add<CAirDivision>(air, DIV_TRANSPORT_PLANE);  // 0.01
  auto& theirs = Unit<TestArmy>(foe_, kEnemy);
  Add(theirs, DIV_MILITIA);

  // Stale scores of 50 prove that the calculation starts afresh at 0.1 and does not add to what
  // was there.
  own_->m_LandScore = own_->m_NavalScore = own_->m_AirScore = 50.0f;
  CalcMilitaryScores(own_);
  EXPECT_FLOAT_EQ(own_->m_LandScore, 0.1f + 1.0f + 3.0f + 0.5f + 1.0f + 2.0f / 6.0f);
  EXPECT_FLOAT_EQ(own_->m_NavalScore, 0.1f + 5.0f + 1.0f / 3.0f + 6.0f);
  EXPECT_FLOAT_EQ(own_->m_AirScore, 0.11f);
  CalcMilitaryScores(foe_);
  // The start value 0.1 plus 0.2 for the militia.
  EXPECT_FLOAT_EQ(foe_->m_LandScore, 0.3f);
  EXPECT_FLOAT_EQ(foe_->m_NavalScore, 0.1f) << "no fleet: the start value";
}

TEST(MilitaryScoreValues, TypesAndBrigadesByTable) {
  // Each expected value is written as type + brigade + model / 3 + brigade model / 6. The
  // headquarters row, with model 6, gives 1.0 + 0.3 + 2.0 = 3.3; the garrison's brigade model 3
  // adds 0.5.
  const struct {
    VLTDivisionType type;
    VLTDivisionExtra extra;
    int model;
    int brigadeModel;
    float value;
  } cases[] = {
      {DIV_CAVALRY, EXTRA_NONE, 0, 5, 0.8f},  // no brigade: its model counts for nothing
      {DIV_MOTORIZED, static_cast<VLTDivisionExtra>(8), 0, 0, 1.3f + 0.75f},  // heavy_armor
      {DIV_MECHANIZED, static_cast<VLTDivisionExtra>(4), 0, 0, 1.7f + 1.2f},  // sp_rct_artillery
      {DIV_GARRISON, static_cast<VLTDivisionExtra>(12), 0, 3, 0.5f + 0.3f + 0.5f},  // police
      {DIV_HQ, EXTRA_ANTI_AIR, 6, 0, 1.0f + 0.3f + 2.0f},
      {DIV_LIGHT_CRUISER, EXTRA_NONE, 0, 0, 2.0f},
      {DIV_BATTLECRUISER, EXTRA_NONE, 0, 0, 4.0f},
      {DIV_SUBMARINE, EXTRA_NONE, 0, 0, 1.0f},
      {DIV_FLYING_ROCKET, EXTRA_NONE, 0, 0, 0.5f},
      {DIV_STRATEGIC_BOMBER, EXTRA_NONE, 0, 0, 2.0f},
      {DIV_CAS, EXTRA_NONE, 0, 0, 1.5f},
      {DIV_TRANSPORT, EXTRA_NONE, 0, 0, 0.01f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A land division stands in for ships and aircraft as well, because the value follows from the
    // type field and not from the class.
    CLandDivision d;
    d.type = c.type;
    d.extra = c.extra;
    d.model = c.model;
    d.brigade_model = c.brigadeModel;
    EXPECT_FLOAT_EQ(MilitaryScoreOf(d), c.value);
  }
}

}  // namespace
