// Tests of the country object's initial state, its construction by control kind and its
// destruction.
#include <cmath>
#include <vector>

#include "CountryFixture.h"
#include "country/CountryDB.h"

namespace {

// The loops walk whole arrays, so a single entry the constructor leaves unset fails the test.
// Model 0 being known does not mean the type may be built: the lists of models and the allowed
// flags are checked apart.
TEST_F(CountryFixture, ANewCountryKnowsModelZeroAndBuildsOnlyMilitiaAndTransports) {
  CVXCountry& country = Make(2);
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
    // ASSERT ends the test on a wrong size, so Head() is not read from an empty list.
    ASSERT_EQ(country.m_DivisionModels[type].GetSize(), 1) << type;
    EXPECT_EQ(country.m_DivisionModels[type].Head().Get(), 0);
    EXPECT_EQ(country.m_AllowedDivisions[type], type == 11 || type == 29) << type;
  }
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind) {
    ASSERT_EQ(country.m_BrigadeModels[kind].GetSize(), 1);
    EXPECT_FALSE(country.m_AllowedBrigades[kind]);
  }
  EXPECT_FLOAT_EQ(country.GetManPower(), 10.0f);
  for (int resource = 0; resource < RESOURCE_COUNT; ++resource)
    EXPECT_EQ(country.GetResource(resource), 0.0f);
  // The five shares add up to one: 0.4 + 0.2 + 0.4 + 0 + 0.
  EXPECT_FLOAT_EQ(country.m_ConsumerShare, 0.4f);
  EXPECT_FLOAT_EQ(country.m_ProductionShare, 0.2f);
  EXPECT_FLOAT_EQ(country.m_SupplyShare, 0.4f);
  EXPECT_FLOAT_EQ(country.m_ReinforcementShare, 0.0f);
  EXPECT_FLOAT_EQ(country.m_UpgradeShare, 0.0f);
  EXPECT_STREQ(country.m_PreferenceFile, "minor_default.ai");
}

TEST_F(CountryFixture, ANewCountrysMissionEfficiencies) {
  const CVXCountry& country = Make(2);
  const std::vector<int> full = {0, 1, 2, 4, 5, 6, 7, 8, 20, 23, 24, 26, 27};
  for (int mission = 0; mission < MISSION_TYPE_COUNT; ++mission) {
    float expected = 0.5f;
    for (int f : full)
      if (f == mission) expected = 1.0f;
    // Mission 19 is not in the list above, so it would otherwise keep the 0.5 default.
    if (mission == 19) expected = 0.25f;
    EXPECT_FLOAT_EQ(country.m_MissionEfficiency[mission], expected) << mission;
  }
}

TEST_F(CountryFixture, ConstructionTiesTheObjectToItsIdTagAndName) {
  CVXCountry& country = Make(3);
  EXPECT_EQ(CVXCountry::Get(3), &country);
  EXPECT_EQ(country.GetID(), StaticID(ID_COUNTRY, 3));
  EXPECT_STREQ(country.GetTag(), "GER");
  EXPECT_EQ(CVXStaticObject::GetObjectFromID(StaticID(ID_COUNTRY, 3)), &country);
  EXPECT_TRUE(Queue().Contains(&country));
}

TEST_F(CountryFixture, AnIdOutsideTheArrayOrTakenMakesNoCountry) {
  CVXCountry::ConstructCountry(-1);
  CVXCountry::ConstructCountry(186);
  // An empty queue shows that no object was made at all, not merely that none was entered in the
  // array.
  EXPECT_EQ(Queue().GetSize(), 0);
  CVXCountry& first = Make(4);
  CVXCountry::ConstructCountry(4);
  EXPECT_EQ(CVXCountry::Get(4), &first);
  // A second object for id 4 would raise the size to 2 even if the array still named the first.
  EXPECT_EQ(Queue().GetSize(), 1);
}

TEST_F(CountryFixture, DestroyingACountryEmptiesItsEntry) {
  CVXCountry& country = Make(5);
  // The reference dangles from here on, so the checks below look the country up by its id.
  Queue().Delete(&country);
  EXPECT_EQ(CVXCountry::Get(5), nullptr);
  EXPECT_EQ(CVXStaticObject::GetObjectFromID(StaticID(ID_COUNTRY, 5)), nullptr);
}

}  // namespace
