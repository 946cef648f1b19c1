// Tests of the domestic policy: sliders, modifiers, the ideology matrix and the policy block.
#include <cstring>

#include "PoliticsTestSupport.h"
#include "politics/DomesticPolicy.h"
#include "session/Cheats.h"
#include "session/Global.h"

namespace {

// The ideology matrix and the cheats are static, so a change would outlast the test that made it.
// The matrix is copied before each test and put back afterwards, which lets a test overwrite it
// freely.
class DomesticPolicyTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    std::memcpy(savedMatrix_, CVXDomesticPolicy::_IdeologyMatrix, sizeof savedMatrix_);
  }
  void TearDown() override {
    std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, savedMatrix_, sizeof savedMatrix_);
    CVXCheats::ClearAll();
    PoliticsTest::TearDown();
  }
  static void ReadMatrix(const std::string& text) {
    // fmemopen reads from this buffer in place and takes a non-const pointer, so the text is
    // copied, and the copy has to live until Read is done.
    std::string copy = text;
    std::FILE* stream = ::fmemopen(copy.data(), copy.size(), "r");
    CExcelParse table(stream);
    CVXDomesticPolicy::Read(table);
  }
  CVXDomesticPolicy policy{nullptr};
  int32_t savedMatrix_[10][10];
};

TEST_F(DomesticPolicyTest, ANewPolicyAndTheYearlyLimit) {
  for (int s = 0; s < POLICY_SLIDER_COUNT; ++s) EXPECT_EQ(policy.GetSlider(s), 4);
  EXPECT_TRUE(policy.CanBoost());
  SetDate(1936, 3, 10);
  // What is stored is the first date on which the next change is allowed, not the date of this
  // one. A change in 1936 stores the same month and day in 1937, so the day before still refuses.
  policy.SetBoostedNow();
  EXPECT_EQ(policy.GetBoostDate().year, 1937);
  EXPECT_EQ(policy.GetBoostDate().month, 3);
  EXPECT_EQ(policy.GetBoostDate().day, 10);
  SetDate(1937, 3, 9);
  EXPECT_FALSE(policy.CanBoost());
  CVXCheats::_isFreePolicy = true;
  EXPECT_TRUE(policy.CanBoost()) << "the console's free policy";
  CVXCheats::_isFreePolicy = false;
  SetDate(1937, 3, 10);
  EXPECT_TRUE(policy.CanBoost()) << "the boost date itself allows the change";
}

TEST_F(DomesticPolicyTest, Modifiers) {
  EXPECT_FLOAT_EQ(policy.GetOrgMod(), 0.98f);
  policy.SetSlider(POLICY_PROFESSIONAL_ARMY, 5);
  EXPECT_FLOAT_EQ(policy.GetOrgMod(), 1.02f);
  EXPECT_FLOAT_EQ(policy.GetGearingBonusMod(), 0.98f);
  const float totalIC[] = {1.25f, 1.20f, 1.15f, 1, 1, 1, 1, 1, 1, 1};
  for (int s = 0; s < 10; ++s) {
    policy.SetSlider(POLICY_FREE_MARKET, s);
    EXPECT_FLOAT_EQ(policy.GetTotalICMod(), totalIC[s]) << s;
  }
  // The first seven numbers are the sliders in policy order. Where a name carries two numbers,
  // they are the two sliders at work: prod 9/9 has free market and defense lobby at 9, dow 0/9 has
  // democratic at 0 and interventionism at 9.
  struct Case {
    int dem, pol, fre, frm, pro, def, inter;
    float (CVXDomesticPolicy::*getter)() const;
    float value;
    const char* name;
  };
  const Case cases[] = {
      {4, 4, 4, 9, 4, 9, 4, &CVXDomesticPolicy::GetProdTimeAndCostMod, 0.60f, "prod 9/9"},
      {4, 4, 4, 6, 4, 5, 4, &CVXDomesticPolicy::GetProdTimeAndCostMod, 1.0f, "prod 6/5"},
      {0, 4, 4, 9, 4, 4, 3, &CVXDomesticPolicy::GetCGDemandMod, 1.7f, "cg demand"},
      {4, 4, 9, 4, 4, 0, 4, &CVXDomesticPolicy::GetDissentSpeedMod, 1.2f, "dissent speed"},
      {4, 4, 4, 0, 9, 4, 4, &CVXDomesticPolicy::GetUpgradeCostMod, 1.35f, "upgrade cost"},
      {4, 4, 9, 9, 4, 4, 4, &CVXDomesticPolicy::GetTechTeamSalariesMod, 1.45f, "salaries"},
      {4, 4, 4, 4, 4, 4, 4, &CVXDomesticPolicy::GetTechTeamSalariesMod, 0.91f, "salaries at 4"},
      {9, 4, 4, 4, 4, 4, 4, &CVXDomesticPolicy::GetPartisanRiskMod, 0.95f, "partisans"},
      {0, 4, 4, 4, 4, 4, 9, &CVXDomesticPolicy::GetDoWDissentCost, 0.0f, "dow 0/9"},
      {9, 4, 4, 4, 4, 4, 0, &CVXDomesticPolicy::GetDoWDissentCost, 20.0f, "dow 9/0"},
      {4, 4, 4, 9, 4, 0, 4, &CVXDomesticPolicy::GetCGToMoneyMod, 1.9f, "money 9/0"},
      {4, 4, 4, 9, 4, 5, 4, &CVXDomesticPolicy::GetCGToMoneyMod, 1.4f, "money 9/5"},
      {4, 4, 0, 4, 4, 4, 4, &CVXDomesticPolicy::GetNationalDissentMod, 0.5f, "national"},
      {4, 4, 0, 4, 4, 4, 4, &CVXDomesticPolicy::GetOccupiedDissentMod, 1.5f, "occupied"},
      {4, 4, 0, 4, 4, 4, 4, &CVXDomesticPolicy::GetCounterIntMod, 1.5f, "counter-int"},
      {4, 4, 4, 4, 9, 4, 4, &CVXDomesticPolicy::GetManpowerExpMod, 1.2f, "mp exp 9"},
      {4, 4, 4, 4, 5, 4, 4, &CVXDomesticPolicy::GetManpowerExpMod, 1.0f, "mp exp 5"},
      {4, 4, 4, 4, 4, 9, 4, &CVXDomesticPolicy::GetManpowerGrowthMod, 1.1f, "mp growth"},
      {4, 4, 4, 4, 4, 4, 9, &CVXDomesticPolicy::GetDiplomacyCostMod, 0.6f, "diplomacy"},
      {4, 4, 4, 4, 4, 4, 9, &CVXDomesticPolicy::GetRelNormalizationMod, 0.2f, "relations"},
      {4, 4, 4, 4, 4, 4, 4, &CVXDomesticPolicy::GetResourceProdMod, 1.0f, "resources"},
  };
  for (const Case& c : cases) {
    // The order must match the policy indices, since the position in this array is the index
    // passed to SetSlider.
    const int sliders[] = {c.dem, c.pol, c.fre, c.frm, c.pro, c.def, c.inter};
    for (int s = 0; s < POLICY_SLIDER_COUNT; ++s) policy.SetSlider(s, sliders[s]);
    EXPECT_FLOAT_EQ((policy.*c.getter)(), c.value) << c.name;
  }
}

TEST_F(DomesticPolicyTest, BelligerenceADemocracyNeedsForWar) {
  CVXCountry& country = Make(4);
  CVXDomesticPolicy& own = *country.m_pDomesticPolicy;
  EXPECT_FLOAT_EQ(own.GetBelligerenceNeeded(0), 0.0f) << "democratic 4";
  // At 4 no belligerence is asked for. At 5 it is, and then interventionism decides: 1 at its top,
  // 89 at its bottom.
  own.SetSlider(POLICY_DEMOCRATIC, 5);
  own.SetSlider(POLICY_INTERVENTIONISM, 9);
  EXPECT_FLOAT_EQ(own.GetBelligerenceNeeded(0), 1.0f);
  own.SetSlider(POLICY_INTERVENTIONISM, 0);
  EXPECT_FLOAT_EQ(own.GetBelligerenceNeeded(0), 89.0f);
}

TEST_F(DomesticPolicyTest, ConsumerGoodsThePopulationExpects) {
  CVXCountry& country = Make(4);
  // The variable is global, so it is put back at the end. The checks in between are EXPECT ones,
  // which do not leave the test early and so cannot skip the restore.
  const float saved = gGlobal.m_EconomyVars[2];
  gGlobal.m_EconomyVars[2] = 1.0f;
  // At peace, sliders 4: 0.2 × (1 - 0.04 - 0.04 + 0.6).
  EXPECT_FLOAT_EQ(country.GetConsumerGoodsNeeded(), 0.304f);
  // Five steps of interventionism take 0.5 off the bracket, from 1.52 to 1.02, and 0.2 of that is
  // 0.204.
  country.m_pDomesticPolicy->SetSlider(POLICY_INTERVENTIONISM, 9);
  EXPECT_FLOAT_EQ(country.GetConsumerGoodsNeeded(), 0.204f);
  gGlobal.m_EconomyVars[2] = 0.1f;
  EXPECT_FLOAT_EQ(country.GetConsumerGoodsNeeded(), 0.9f) << "at most 0.9";
  gGlobal.m_EconomyVars[2] = saved;
}

TEST_F(DomesticPolicyTest, TheMatrixFile) {
  // Rows fill the matrix from index 9 downwards, and cells from column 9 downwards. NS, the first
  // cell of the first data row, lands in [9][9] as 0, and ST, the tenth, in [9][0] as 9. In the
  // second row st is 9 in column 9, xx falls back to 4 in column 8, and the eleventh cell is
  // dropped. The comment row uses up no index.
  ReadMatrix(
      "#;a comment row;\r\n"
      "NS;FA;PA;SC;ML;SL;SD;LWR;LE;ST;\r\n"
      "st;xx;SD;SD;SD;SD;SD;SD;SD;SD;extra;\r\n"
      "EOF;\r\n"
      "SD;SD;SD;SD;SD;SD;SD;SD;SD;SD;\r\n");
  for (int column = 0; column < 10; ++column)
    EXPECT_EQ(CVXDomesticPolicy::GetIdeology(9, column), 9 - column) << column;
  EXPECT_EQ(CVXDomesticPolicy::GetIdeology(8, 9), 9) << "abbreviations in any case";
  EXPECT_EQ(CVXDomesticPolicy::GetIdeology(8, 8), 4) << "an unknown abbreviation is ML";
  EXPECT_EQ(CVXDomesticPolicy::GetIdeology(8, 0), 6);
  EXPECT_EQ(CVXDomesticPolicy::GetIdeology(7, 0), savedMatrix_[7][0]) << "EOF ends the reading";

  // Ten rows of FA fill the matrix with 1. The eleventh holds ST, which would show as a 9 if it
  // were stored.
  std::string eleven;
  for (int row = 0; row < 11; ++row)
    eleven +=
        row == 10 ? "ST;ST;ST;ST;ST;ST;ST;ST;ST;ST;\r\n" : "FA;FA;FA;FA;FA;FA;FA;FA;FA;FA;\r\n";
  ReadMatrix(eleven);
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 10; ++column)
      EXPECT_EQ(CVXDomesticPolicy::GetIdeology(row, column), 1) << "an eleventh row is not stored";

  CVXCountry& country = Make(4);
  country.m_pDomesticPolicy->SetSlider(POLICY_DEMOCRATIC, 9);
  country.m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, 2);
  // The first index is the democratic slider and the second the political left one, so sliders 9
  // and 2 pick this cell.
  CVXDomesticPolicy::_IdeologyMatrix[9][2] = 5;
  EXPECT_EQ(country.GetGovernmentType(), 5);
  EXPECT_TRUE(country.IsDemocratic());
}

TEST_F(DomesticPolicyTest, TheBlockReadsClampsAndWritesBack) {
  // ParseFields starts behind the opening brace, so the text has only the closing one. Script
  // values run from 1 to 10 and sliders from 0 to 9: 3 is stored as 2, 0 would be -1 and is raised
  // to 0, 11 would be 10 and is lowered to 9. A word in place of a number ends at 0.
  TextParser parser(
      "date = { year = 1937 month = march day = 4 hour = 0 } democratic = 10 political_left = 0 "
      "freedom = -4 free_market = 11 professional_army = 3 defense_lobby = 8 interventionism = "
      "seven }");
  policy.ParseFields(*parser);
  const int expected[] = {9, 0, 0, 9, 2, 7, 0};
  for (int s = 0; s < POLICY_SLIDER_COUNT; ++s) EXPECT_EQ(policy.GetSlider(s), expected[s]) << s;
  EXPECT_EQ(policy.GetBoostDate().year, 1937);
  EXPECT_EQ(policy.GetBoostDate().month, 2);
  // Writing adds the 1 back, so clamped values come out as the nearest legal ones: free_market
  // went in as 11 and is written as 10. From here on the text is stable, as the copy below shows.
  const std::string written = Written(policy.GetScript());
  EXPECT_EQ(Compact(written),
            "{ date = { year = 1937 month = march day = 4 hour = 0 } democratic = 10 "
            "political_left = 1 freedom = 1 free_market = 10 professional_army = 3 "
            "defense_lobby = 8 interventionism = 1 }");
  CVXDomesticPolicy copy(nullptr);
  TextParser again(Inside(written));
  copy.ParseFields(*again);
  EXPECT_EQ(Written(copy.GetScript()), written);
  EXPECT_NE(AssertionOf([] {
              TextParser bad("liberty = 3 }");
              CVXDomesticPolicy(nullptr).ParseFields(*bad);
            }).find("unknown lhs in policy"),
            std::string::npos);
  EXPECT_EQ(CVXDomesticPolicy::GetPolicyFromTag("interventionism"), 6);
  // A tag that names no slider gives 7, one past the last index, so the result must be checked
  // before it serves as an index.
  EXPECT_EQ(CVXDomesticPolicy::GetPolicyFromTag("date"), 7);
}

TEST_F(DomesticPolicyTest, EffectTexts) {
  // The plus sign has to come in through the %s, since %.0f prints none. For freedom the offset
  // counts times 10 and the step times 2 and 4: offset 4 and step 5 give N+40, G+10 and S+20,
  // while -1 and -1 give N-10, G-2 and S-4. O and C take the offset with the opposite sign.
  AddTexts({{"DOMESTIC_FRE_DISN", "N%s%.0f|"},
            {"DOMESTIC_FRE_DISO", "O%s%.0f|"},
            {"DOMESTIC_FRE_CINT", "C%s%.0f|"},
            {"DOMESTIC_DISSENT_GROWTH", "G%s%.0f|"},
            {"DOMESTIC_TEAM_SALARY", "S%s%.0f|"},
            {"DOMESTIC_DEM_DEM", "dem|"},
            {"DOMESTIC_DEM_ADEM", "adem|"},
            {"DOMESTIC_POL_GOV", "gov|"},
            {"DOMNAME_FRE_L", "Open"},
            {"DOMNAME_FRE_R", "Closed"}});
  // Freedom 4 moved by 5 to 9: offset 4, step 5.
  EXPECT_STREQ(policy.GetPolicyEffectsDesc(POLICY_FREEDOM, 5), "N+40|O-40|C-40|G+10|S+20|");
  // Freedom 4 itself: offset -1, step -1.
  EXPECT_STREQ(policy.GetPolicyEffectsDesc(POLICY_FREEDOM, 0), "N-10|O+10|C+10|G-2|S-4|");
  EXPECT_STREQ(policy.GetPolicyEffectsDesc(7, 0), "");
  // The text depends on the cell the move would lead to. Democratic stays at 4; left 4 moved by 2
  // reads [4][6], and left unmoved reads [4][4]. Type 3 gives the dem line and type 0 the adem
  // line.
  CVXDomesticPolicy::_IdeologyMatrix[4][6] = 3;
  CVXDomesticPolicy::_IdeologyMatrix[4][4] = 0;
  EXPECT_STREQ(policy.GetPolicyEffectsDesc(POLICY_POLITICAL_LEFT, 2), "dem|gov|");
  EXPECT_STREQ(policy.GetPolicyEffectsDesc(POLICY_POLITICAL_LEFT, 0), "adem|gov|");
  EXPECT_STREQ(policy.GetFullName(POLICY_FREEDOM), "Open / Closed");
}

}  // namespace
