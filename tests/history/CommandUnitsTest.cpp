// Command execution on the host for units and divisions: armies built around the run's current
// unit, divisions activated into units, damaged, disorganised, removed and locked.
#include <gtest/gtest.h>

#include <string>

#include "CommandWorld.h"
#include "country/Country.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Unit.h"

namespace {

using namespace fx;

class CommandUnitsTest : public CommandWorld {
 protected:
  void SetUp() override {
    CommandWorld::SetUp();
    // One model of infantry, of destroyers and of interceptors.
    AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
    AddModel<CNavalDivisionTemplate>(DIV_DESTROYER);
    AddModel<CAirDivisionTemplate>(DIV_INTERCEPTOR);
  }
  void TearDown() override {
    gEventScheduler.Erase();
    // The units and divisions the commands made go with their country.
    CommandWorld::TearDown();
    for (int type : {DIV_INFANTRY, DIV_DESTROYER, DIV_INTERCEPTOR}) {
      auto& models = gGlobal.m_DivisionTemplates[type];
      for (auto it = models.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
      models.RemoveAll();
    }
  }

  template <class Kind>
  static void AddModel(VLTDivisionType type) {
    auto* model = new Kind;
    model->type = type;
    gGlobal.m_DivisionTemplates[type].AddTail(model);
  }

  // The country's units, in the order made.
  static std::vector<CVXUnit*> Units(int country) {
    std::vector<CVXUnit*> units;
    for (auto it = C(country)->m_Units.Head(); !it.IsNone(); it = it.Next())
      units.push_back(it.Get());
    return units;
  }
  static std::vector<CDivision*> Pool(int country) {
    std::vector<CDivision*> pool;
    for (auto it = C(country)->m_ForcePool.Head(); !it.IsNone(); it = it.Next())
      pool.push_back(it.Get());
    return pool;
  }
  // The id pair of a division as a command names it.
  static std::string Pair(const CDivision& division) {
    return "which = " + std::to_string(division.GetID().type) +
           " value = " + std::to_string(division.GetID().number);
  }
};

}  // namespace

TEST_F(CommandUnitsTest, ACorpsTakesTheDivisionsThatFitIt) {
  Run(1, {"type = add_corps which = \"First Army\" value = 0 where = 1",
          "type = add_division which = \"A\" value = infantry",
          "type = add_division which = \"B\" value = infantry",
          "type = add_division which = \"N\" value = destroyer",
          "type = add_division which = \"C\" value = infantry"});
  const std::vector<CVXUnit*> units = Units(1);
  ASSERT_EQ(units.size(), 1u);
  CVXUnit& army = *units[0];
  EXPECT_TRUE(army.isLandUnit());
  EXPECT_STREQ(army.GetName(), "First Army");
  ASSERT_NE(army.GetProvince(), nullptr);
  EXPECT_EQ(army.GetProvince()->GetNumber(), A1);
  EXPECT_EQ(army.GetSize(), 3) << "the destroyer is made but stays outside";
  const std::vector<CDivision*> pool = Pool(1);
  ASSERT_EQ(pool.size(), 1u);
  EXPECT_TRUE(pool[0]->IsNaval());
  EXPECT_STREQ(pool[0]->GetName(), "N");
}

TEST_F(CommandUnitsTest, OnlyExactlyZeroAndOneChooseArmyAndFleet) {
  Run(1, {"type = add_corps which = \"Wing\" value = 0.5 where = 1",
          "type = add_corps which = \"Navy\" value = 1 where = 1"});
  const std::vector<CVXUnit*> units = Units(1);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_TRUE(units[0]->isAirUnit());
  EXPECT_TRUE(units[1]->isNavalUnit());
}

TEST_F(CommandUnitsTest, ActivatedDivisionsShareTheUnitOfTheirProvince) {
  // Three divisions in the pool, outside any unit: no corps was made in this run.
  Run(1, {"type = add_division which = \"A\" value = infantry",
          "type = add_division which = \"B\" value = infantry",
          "type = add_division which = \"C\" value = infantry"});
  std::vector<CDivision*> pool = Pool(1);
  ASSERT_EQ(pool.size(), 3u);
  ASSERT_TRUE(Units(1).empty());
  // The first makes an army in A2, the second joins it.
  Run(1, {"type = activate_division " + Pair(*pool[0]) + " where = 2",
          "type = activate_division " + Pair(*pool[1]) + " where = 2"});
  std::vector<CVXUnit*> units = Units(1);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]->GetSize(), 2);
  EXPECT_EQ(units[0]->GetProvince()->GetNumber(), A2);
  // Without a province and without a current unit no unit is made.
  Run(1, {"type = activate_division " + Pair(*pool[2]) + " where = 0"});
  EXPECT_EQ(Units(1).size(), 1u);
  EXPECT_EQ(pool[2]->GetUnit(), nullptr);
}

TEST_F(CommandUnitsTest, DamageDisorganiseAndLockADivision) {
  Run(1, {"type = add_division which = \"A\" value = infantry"});
  std::vector<CDivision*> pool = Pool(1);
  ASSERT_EQ(pool.size(), 1u);
  CDivision& division = *pool[0];
  division.strength = division.max_strength = 100.0f;
  const float organisation = division.GetDefaultOrganisation();
  division.organisation = organisation;
  Run(1, {"type = damage_division " + Pair(division) + " where = 30"});
  EXPECT_FLOAT_EQ(division.strength, 70.0f) << "30 per cent of the maximum strength";
  Run(1, {"type = disorg_division " + Pair(division) + " where = 50"});
  EXPECT_FLOAT_EQ(division.organisation, organisation * 0.5f);
  const bool locked = division.locked;
  Run(1, {"type = lock_division " + Pair(division)});
  EXPECT_NE(division.locked, locked);
  Run(1, {"type = unlock_division " + Pair(division)});
  EXPECT_EQ(division.locked, locked) << "both keywords toggle";
}

TEST_F(CommandUnitsTest, RemovingAUnitsLastDivisionRemovesTheUnitAfterIt) {
  Run(1, {"type = add_corps which = \"Lone\" value = 0 where = 1",
          "type = add_division which = \"A\" value = infantry"});
  ASSERT_EQ(Units(1).size(), 1u);
  CVXUnit& unit = *Units(1)[0];
  ASSERT_EQ(unit.GetSize(), 1);
  const std::string pair = Pair(*unit.Head().Get());
  Run(1, {"type = remove_division " + pair});
  EXPECT_TRUE(Units(1).empty());
}
