// Command execution on the host for unit models: statistics of a division type, a brigade kind
// or a whole category, models added and scrapped, types allowed, and the combat modifiers of
// terrain and weather; each worked out by hand from the country's records before and after.
#include <gtest/gtest.h>

#include <vector>

#include "CommandWorld.h"
#include "country/Country.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"

namespace {

class CommandModelsTest : public CommandWorld {
 protected:
  static std::vector<float> Manpower(CVXCountry& c) {
    std::vector<float> values;
    for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
      values.push_back(c.FindUpgradeTemplate(type)->manpower);
    return values;
  }
};

}  // namespace

TEST_F(CommandModelsTest, ACategoryChangesEveryTypeOfItAndNoOther) {
  CVXCountry& c = *C(1);
  std::vector<float> expected = Manpower(c);
  // The land types are 0 to 11.
  for (int type = 0; type < 12; ++type) expected[type] += 2.0f;
  Run(1, {"type = manpower which = land value = 2"});
  EXPECT_EQ(Manpower(c), expected);
}

TEST_F(CommandModelsTest, StatisticsGoToTheIndexOfTheirKeyword) {
  CVXCountry& c = *C(1);
  CDivisionTemplate& infantry = *c.FindUpgradeTemplate(DIV_INFANTRY);
  const int time = infantry.buildtime;
  const float cost = infantry.cost;
  const float manpower = infantry.manpower;
  Run(1, {"type = build_time which = infantry value = 3"});
  EXPECT_EQ(infantry.buildtime, time + 3);
  EXPECT_FLOAT_EQ(infantry.cost, cost);
  Run(1, {"type = build_cost which = infantry value = 2.5"});
  EXPECT_FLOAT_EQ(infantry.cost, cost + 2.5f);
  EXPECT_EQ(infantry.buildtime, time + 3);
  // A brigade kind changes its own record and no division type's.
  CDivisionTemplate& artillery = *c.FindUpgradeExtra(EXTRA_ARTILLERY);
  const float brigade = artillery.manpower;
  Run(1, {"type = manpower which = artillery value = 1"});
  EXPECT_FLOAT_EQ(artillery.manpower, brigade + 1.0f);
  EXPECT_FLOAT_EQ(infantry.manpower, manpower);
}

TEST_F(CommandModelsTest, ModelsTypesAndCombatModifiers) {
  CVXCountry& c = *C(1);
  const int stored = c.m_UnitModifiers[DIV_INFANTRY * UNIT_MODIFIER_COUNT + 13];
  c.m_AllowedDivisions[DIV_CAVALRY] = true;
  c.m_AllowedDivisions[DIV_ARMOR] = false;
  Run(1, {"type = new_model which = infantry value = 4.6",
          "type = activate_unit_type which = armor", "type = deactivate_unit_type which = cavalry",
          "type = scrap_model which = infantry value = 3.7",
          "type = urban_attack which = infantry value = 10.9",
          "type = paradrop_attack which = infantry value = 10"});
  EXPECT_EQ(c.GetLatestDivisionModel(DIV_INFANTRY), 4);
  EXPECT_TRUE(c.m_AllowedDivisions[DIV_ARMOR]);
  EXPECT_FALSE(c.m_AllowedDivisions[DIV_CAVALRY]);
  EXPECT_TRUE(c.m_ObsoleteDivisionModels[DIV_INFANTRY].Contains(3));
  // urban_attack is index 13: whole(old + 10.9).
  EXPECT_EQ(c.m_UnitModifiers[DIV_INFANTRY * UNIT_MODIFIER_COUNT + 13], stored + 10);
}
