// The foreign ministers' effect lists read the diplomatic action names and the price table once the
// politics entries are installed.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "DataFolderTest.h"
#include "PoliticsTestSupport.h"
#include "core/File.h"
#include "politics/Diplomacy.h"
#include "politics/Minister.h"

namespace {

// Checks the two function pointers in gMinisterDiplomacyLinks against a small price file and text
// table that each test loads itself. SetUp fills both tables, the tests then ask for names and
// prices by action number or through a minister's effect text, and TearDown empties them because
// they are shared by the whole program.
class MinisterDiplomacyLinksTest : public PoliticsDataFolderTest {
 protected:
  void SetUp() override {
    PoliticsDataFolderTest::SetUp();
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next line reads it. It has eight prices, for actions 0 to 7.
    std::ofstream("db/diplo_costs.txt") << "diplomacy = { -100 -20 -30 -40 -50 -60 -70 -5 }\n";
    CVXDiplomacy::ReadDiploCosts();
    AddTexts({{"DIP_DECLARE_WAR", "Declare War"},
              {"DIP_COUP_NATION", "Coup"},
              {"LIBERATE_NATION", "Liberate"},
              {"T_IC", "Total IC"},
              {"COUP_VS_US", "Coups %s%d|"}});
  }
  void TearDown() override {
    CVXDiplomacy::ClearDiploCosts();
    TextStrings.DeleteAll();
    PoliticsDataFolderTest::TearDown();
  }
};

TEST_F(MinisterDiplomacyLinksTest, NamesAndCostsComeFromTheDiplomacyTables) {
  ASSERT_NE(gMinisterDiplomacyLinks.ActionName, nullptr);
  ASSERT_NE(gMinisterDiplomacyLinks.ActionCost, nullptr);
  const struct {
    int action;
    const char* name;
    float cost;
  } cases[] = {{0, "Declare War", -100.0f}, {6, "Coup", -70.0f}, {7, nullptr, -5.0f},
               {25, "Liberate", 0.0f},      {26, nullptr, 0.0f}, {-1, nullptr, 0.0f}};
  // Action 25 has a name but lies past the eight prices, so it costs 0; 26 and -1 are no actions
  // and give a null name.
  for (const auto& c : cases) {
    const char* name = gMinisterDiplomacyLinks.ActionName(c.action);
    if (c.name == nullptr && c.action >= 0 && c.action < 26) {
      // A key missing from the text table still gives a text, not null.
      EXPECT_NE(name, nullptr) << c.action;
    } else if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << c.action;
    } else {
      ASSERT_NE(name, nullptr) << c.action;
      EXPECT_STREQ(name, c.name) << c.action;
    }
    EXPECT_FLOAT_EQ(gMinisterDiplomacyLinks.ActionCost(c.action), c.cost) << c.action;
  }
}

TEST_F(MinisterDiplomacyLinksTest, TheCoupCostLineOfAMinisterShowsTheTablesPrice) {
  // The minister's country must exist, or the effect text comes out empty.
  Make(5);
  CMinister minister;
  minister.SetCountry(5);
  minister.SetPersonality(73);
  const char* text = minister.GetPersonalityEffects();
  ASSERT_NE(text, nullptr);
  // -70 x 0.9 = -63.
  EXPECT_NE(std::string(text).find("Coup:  -63 (-70)\n"), std::string::npos) << text;
}

}  // namespace
