// Command execution on the host for stocks, pools and provinces, for technologies' modifiers,
// and the local execution of a scenario's technologies. Each case is a world before, the
// commands, and the world after, worked out by hand.
#include <gtest/gtest.h>

#include <functional>

#include "CommandWorld.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/Province.h"
#include "politics/TradeDeal.h"

namespace {

using namespace fx;

// A row of a test table. The name labels failures, and the commands are script text, parsed one by
// one. The before step may be null when the fixture's values will do; the after step is called
// without a check and must be set.
struct Case {
  const char* name;
  std::function<void()> before;
  std::vector<std::string> commands;
  std::function<void()> after;
};

class CommandEconomyTest : public CommandWorld {
 protected:
  // Runs the cases in order against one world, which is not reset between them, so a value set by
  // one case is still there for the next. A case that relies on a starting value has to set it in
  // its before step.
  void RunCases(int country, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.before) c.before();
      CVXCommandList list;
      for (const std::string& s : c.commands) list.AddTail(Command(s));
      list.Execute(C(country), nullptr, nullptr);
      // Some commands only post their change as an event. Without this step the after checks would
      // read the old values.
      gEventScheduler.ProcessAll();
      c.after();
    }
  }
};

}  // namespace

// Limits and rounding are covered along with plain additions: a value of 2.9 for free_ic counts as
// 2, and -500 per cent on the peacetime modifier stops at 0.01 and does not turn it negative.
TEST_F(CommandEconomyTest, StocksAndPools) {
  CVXCountry& c = *C(1);
  RunCases(1, {
                  {"money",
                   [&] { c.m_Money = 1000.0f; },
                   {"type = money value = 50"},
                   [&] { EXPECT_FLOAT_EQ(c.m_Money, 1050.0f); }},
                  {"supplies with where 0: the national stock",
                   [&] { c.m_Supplies = 10.0f; },
                   {"type = supplies value = 12 where = 0"},
                   [&] { EXPECT_FLOAT_EQ(c.m_Supplies, 22.0f); }},
                  {"energy, metal and rare materials",
                   [&] {
                     c.m_Energy = 1.0f;
                     c.m_Metal = 2.0f;
                     c.m_RareMaterials = 3.0f;
                   },
                   {"type = energypool value = 10", "type = metalpool value = 20",
                    "type = rarematerialspool value = 30"},
                   [&] {
                     // Three different starts and amounts, so that a command reaching the wrong
                     // stock would show: 1 + 10, 2 + 20 and 3 + 30.
                     EXPECT_FLOAT_EQ(c.m_Energy, 11.0f);
                     EXPECT_FLOAT_EQ(c.m_Metal, 22.0f);
                     EXPECT_FLOAT_EQ(c.m_RareMaterials, 33.0f);
                   }},
                  {"resource supplies: 0.1 x 100 x 0.5 x 1.2 x 1",
                   [&] {
                     // Starts from zero, so the stock afterwards is the amount added: 10 per cent
                     // of 100 IC is 10, times the economy variable 0.5 is 5, times 1.2 for the
                     // modifier of 20 per cent is 6.
                     c.m_Supplies = 0.0f;
                     c.m_TotalIC = 100;
                     c.m_SupplyModifier = 20.0f;
                     gGlobal.m_EconomyVars[1] = 0.5f;
                   },
                   {"type = resource which = supplies value = 10"},
                   [&] { EXPECT_FLOAT_EQ(c.m_Supplies, 6.0f); }},
                  {"resource oil without production yesterday adds 0",
                   [&] {
                     // The stock starts at 5 and not at 0, which tells adding nothing apart from
                     // overwriting the stock with nothing.
                     c.m_Oil = 5.0f;
                     c.Account(ACC_PRODUCED, RESOURCE_OIL) = 0.0f;
                   },
                   {"type = resource which = oil value = 50"},
                   [&] { EXPECT_FLOAT_EQ(c.m_Oil, 5.0f); }},
                  {"resource metal: half of yesterday's 8",
                   [&] {
                     // The value is a percentage of the produced account, not an amount: 50 per
                     // cent of 8 adds 4, where a plain addition would give 50.
                     c.m_Metal = 0.0f;
                     c.Account(ACC_PRODUCED, RESOURCE_METAL) = 8.0f;
                   },
                   {"type = resource which = metal value = 50"},
                   [&] { EXPECT_FLOAT_EQ(c.m_Metal, 4.0f); }},
                  {"free_ic 2.9 adds 2",
                   nullptr,
                   {"type = free_ic value = 2.9"},
                   [&] { EXPECT_FLOAT_EQ(c.m_FreeProduction.m_Amounts[CTradeDeal::IC], 2.0f); }},
                  {"free_manpower and free_money",
                   nullptr,
                   {"type = free_manpower value = 3", "type = free_money value = -4.5"},
                   [&] {
                     EXPECT_FLOAT_EQ(c.m_FreeProduction.m_Amounts[CTradeDeal::MANPOWER], 3.0f);
                     // Truncation goes towards zero: -4.5 becomes -4, where rounding down would
                     // give -5.
                     EXPECT_FLOAT_EQ(c.m_FreeProduction.m_Amounts[CTradeDeal::MONEY], -4.0f);
                   }},
                  {"peacetime IC modifier never below 0.01",
                   nullptr,
                   {"type = peacetime_ic_mod value = -500"},
                   [&] { EXPECT_FLOAT_EQ(c.m_PeacetimeICMod, 0.01f); }},
              });
}

// In both commands which names the receiving country and value the province. The control command
// moves the controller and leaves the owner, while secedeprovince moves the two together.
TEST_F(CommandEconomyTest, ProvincesChangeHands) {
  ASSERT_EQ(P(A1).GetOwner(), C(1));
  Run(1, {"type = control which = 2 value = 1"});
  EXPECT_EQ(P(A1).GetController(), C(2));
  EXPECT_EQ(P(A1).GetOwner(), C(1)) << "control alone";
  Run(1, {"type = secedeprovince which = 2 value = 2"});
  EXPECT_EQ(P(A2).GetController(), C(2));
  EXPECT_EQ(P(A2).GetOwner(), C(2));
}

// The cargo value 5 is 101 in binary, lowest bit first: oil on, metal off, energy on, and nothing
// set for rare materials and supplies.
TEST_F(CommandEconomyTest, AConvoyTogglesItsCargoByTheBits) {
  // Execute leaves the posted events in the queue, where they can be inspected; processing them
  // would take them out.
  Execute(1, {"type = convoy which = 1 value = 5 when = 5"});
  std::vector<std::pair<unsigned, uint32_t>> toggles;
  for (CVXEvent* e : Queued()) {
    const unsigned t = e->GetType();
    // Relies on the toggle types being numbered in one unbroken run from oil to supplies. The
    // range check also has to come before the cast below, which holds for convoy events and not
    // for whatever else is queued.
    if (t >= _CVXEVT_CONVOY_TOGGLE_OIL_ && t <= _CVXEVT_CONVOY_TOGGLE_SUPPLIES_)
      toggles.emplace_back(t, static_cast<CVXConvoyEvent*>(e)->GetBlock()->value);
  }
  // The comparison covers number and order too: one event per cargo, sent for those switched off
  // as well as for those switched on.
  const std::vector<std::pair<unsigned, uint32_t>> expected = {
      {_CVXEVT_CONVOY_TOGGLE_OIL_, 1},      {_CVXEVT_CONVOY_TOGGLE_METAL_, 0},
      {_CVXEVT_CONVOY_TOGGLE_ENERGY_, 1},   {_CVXEVT_CONVOY_TOGGLE_RARE_MATERIALS_, 0},
      {_CVXEVT_CONVOY_TOGGLE_SUPPLIES_, 0},
  };
  EXPECT_EQ(toggles, expected);
}

// The units differ from command to command. For tc_mod and research_mod 5 means 0.05, and an
// ambush value of 10 is stored as 0.1, but land_fort_eff adds its 0.5 as it stands and the
// supplies modifier is kept as 20.
TEST_F(CommandEconomyTest, TechnologyModifiers) {
  CVXCountry& c = *C(1);
  // The floors differ as well: tc_mod would reach 1 - 2 = -1 and is held at 0.01, while
  // building_prod_mod, where a positive value lowers the modifier, would reach 0.05 and is held at
  // 0.1. Note that extra_tc adds its whole part and carrier_level replaces the old level.
  RunCases(1, {
                  {"tc_mod -200 on 1 leaves 0.01",
                   [&] { c.m_TCMod = 1.0f; },
                   {"type = tc_mod value = -200"},
                   [&] { EXPECT_FLOAT_EQ(c.m_TCMod, 0.01f); }},
                  {"research_mod 5",
                   [&] { c.m_ResearchMod = 1.0f; },
                   {"type = research_mod value = 5"},
                   [&] { EXPECT_FLOAT_EQ(c.m_ResearchMod, 1.05f); }},
                  {"building_prod_mod 95 on 1 leaves 0.1",
                   nullptr,
                   {"type = building_prod_mod which = 3 value = 95"},
                   [&] { EXPECT_FLOAT_EQ(c.m_BuildingProdMods[3], 0.1f); }},
                  {"extra_tc 2.9 adds 2",
                   [&] { c.m_ExtraTC = 1; },
                   {"type = extra_tc value = 2.9"},
                   [&] { EXPECT_EQ(c.m_ExtraTC, 3); }},
                  {"carrier_level sets",
                   nullptr,
                   {"type = carrier_level value = 3.7"},
                   [&] { EXPECT_EQ(c.m_CarrierLevel, 3); }},
                  {"land_fort_eff adds",
                   [&] { c.m_LandFortEff = 1.0f; },
                   {"type = land_fort_eff value = 0.5"},
                   [&] { EXPECT_FLOAT_EQ(c.m_LandFortEff, 1.5f); }},
                  {"the supplies modifier counts in per cent",
                   [&] { c.m_SupplyModifier = 0.0f; },
                   {"type = industrial_modifier which = supplies value = 20"},
                   [&] { EXPECT_FLOAT_EQ(c.m_SupplyModifier, 20.0f); }},
                  {"a combat event chance is posted",
                   [&] { c.m_CombatEventChance[3] = 0.0f; },
                   {"type = ambush value = 10"},
                   [&] { EXPECT_FLOAT_EQ(c.m_CombatEventChance[3], 0.1f); }},
              });
}

TEST_F(CommandEconomyTest, GainTechWithoutATechnologySendsNothing) {
  Execute(1, {"type = gain_tech which = -1", "type = sleepteam which = 12",
              "type = transport_pool which = 9 value = 3"});
  // The queue is checked without processing it first, since an event sent by mistake would
  // otherwise be gone by now.
  EXPECT_TRUE(Queued().empty());
}

// A scenario's technologies: only the commands of modifiers, models and some few others apply,
// at once and on this machine alone.
TEST_F(CommandEconomyTest, LocalExecutionAppliesOnlyTheLocalCommandsAtOnce) {
  CVXCountry& c = *C(1);
  // Money starts well away from zero and the other values are fixed too, so that a command applied
  // by mistake, such as the 50 money, would be seen.
  c.m_Money = 1000.0f;
  c.m_TCMod = 1.0f;
  Rel(1, 2).SetValue(0.0f);
  CVXCommandList list;
  for (const char* s : {"type = setflag which = local_test", "type = money value = 50",
                        "type = war which = 3", "type = tc_mod value = 10",
                        "type = relation which = 2 value = 15", "type = dissent value = 5"})
    list.AddTail(Command(s));
  c.m_Dissent = 0.0f;
  // No ProcessAll follows, so whatever changed was changed directly by this call.
  list.ExecuteLocal(&c);
  EXPECT_TRUE(Queued().empty()) << "nothing is queued or sent";
  // Ten per cent on 1 gives 1.1. Of the six commands this one and relation take effect; the flag,
  // the money, the war and the dissent are passed over.
  EXPECT_FLOAT_EQ(c.m_TCMod, 1.1f);
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 15.0f) << "relation applies at once, not after the list";
  EXPECT_FLOAT_EQ(c.m_Money, 1000.0f);
  EXPECT_FLOAT_EQ(c.m_Dissent, 0.0f);
  EXPECT_FALSE(Rel(1, 3).m_bAtWar);
  EXPECT_FALSE(gGlobal.m_pFlags->DoesFlagExist("local_test"));
}
