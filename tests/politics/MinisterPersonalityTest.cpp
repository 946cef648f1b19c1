// Tests of the minister personalities: table names, the diplomatic bonus and the effect texts.
#include <fstream>
#include <memory>
#include <string>

#include "DataFolderTest.h"
#include "politics/Diplomacy.h"
#include "politics/Minister.h"

namespace {

// The text keys of the diplomatic actions, in action order.
const char* const kActionKeys[] = {"DIP_DECLARE_WAR",
                                   "DIP_OFFER_ALLIANCE",
                                   "DIP_BRING_TO_ALLIANCE",
                                   "DIP_JOIN_ALLIANCE",
                                   "DIP_LEAVE_ALLIANCE",
                                   "DIP_INFLUENCE_NATION",
                                   "DIP_COUP_NATION",
                                   "DIP_ASK_FOR_MILITARY_ACCESS",
                                   "DIP_CANCEL_MILITARY_ACCESS",
                                   "DIP_REVOKE_MILITARY_ACCESS",
                                   "DIP_ASSUME_MILITARY_CONTROL",
                                   "DIP_CANCEL_MILITARY_CONTROL",
                                   "DIP_SEND_EXPEDITIONARY_FORCE",
                                   "DIP_GUARANTEE_INDEPENDENCE",
                                   "DIP_ANNEX_NATION",
                                   "DIP_PUPPET_REGIME",
                                   "DIP_DEMAND_TERRITORY",
                                   "DIP_TRADE",
                                   "DIP_OFFER_NON_AGGRESSION",
                                   "DIP_CANCEL_NA",
                                   "DIP_OFFER_TA",
                                   "DIP_CANCEL_TA",
                                   "DIP_CANCEL_PT",
                                   "DIP_SUE_FOR_PEACE",
                                   "DIP_RELEASE_PUPPET",
                                   "LIBERATE_NATION"};

// Pins the numbers and texts that a minister's personality produces, from the table lookup to the
// modifiers of the country he serves. SetUp gives every action a name and a price that can be
// worked out from its number, so an expected line shows which action and bonus it came from.
// Effects builds a throwaway minister and returns his effect text, while the last test appoints
// ministers to a country and reads their combined effect through it.
class MinisterPersonalityTest : public PoliticsDataFolderTest {
 protected:
  void SetUp() override {
    PoliticsDataFolderTest::SetUp();
    AddTexts({{"T_IC", "Total IC"},
              {"TECH_ARMOR_NAME", "Armour"},
              {"RESEARCH", "research"},
              {"NAME_ARTILLERY", "Artillery"},
              {"NAME_SP_ARTILLERY", "SP Artillery"},
              {"NAME_ROCKET_ARTILLERY", "Rocket Artillery"},
              {"NAME_SP_ROCKET_ARTILLERY", "SP Rocket Artillery"},
              {"T_CONSTRUCTION", "construction"},
              {"WAR_BELLIGERENCE", "War %s%.1f|"},
              {"PEACE_BELLIGERENCE", "Peace %s%.1f|"},
              {"ALLIANCE_W_DICTATORSHIPS", "Dictators %s%d|"},
              {"COUP_VS_US", "Coups %s%d|"},
              {"DPERSONALITY_UNDISTINGUISHED_SUIT", "A grey suit"},
              {"EPERSONALITY_OTHER_GOV", "Others:"}});
    // Action a is named "Action a" and costs -10 (a + 1).
    std::ofstream costs("db/diplo_costs.txt");
    // The price list is positional: the first number belongs to action 0, so the loop must run in
    // action order.
    costs << "diplomacy = {";
    for (int action = 0; action < 26; ++action) {
      costs << " " << -10 * (action + 1);
      const std::string name = "Action " + std::to_string(action);
      // The key array follows action order too, so key a gets the name "Action a"; action 6, for
      // one, is "Action 6" and costs -70.
      AddTexts({{kActionKeys[action], name.c_str()}});
    }
    costs << " }\n";
    // This stream lives until SetUp returns, so without the explicit close the prices could still
    // sit in its buffer when the file is read.
    costs.close();
    CVXDiplomacy::ReadDiploCosts();
    Make(5);
  }
  // Prices and texts are global; they are emptied here so that the next test starts with its own,
  // since AddTexts keeps the old text of a key already there.
  void TearDown() override {
    CVXDiplomacy::ClearDiploCosts();
    TextStrings.DeleteAll();
    PoliticsDataFolderTest::TearDown();
  }
  // Country 5 is the one SetUp makes. A null text becomes "(null)", which keeps it apart from an
  // empty one, and the text is copied into a string before the minister is destroyed.
  std::string Effects(int personality, int country = 5) {
    CMinister minister;
    minister.SetCountry(country);
    minister.SetPersonality(personality);
    const char* text = minister.GetPersonalityEffects();
    return text ? text : "(null)";
  }
};

// Case does not matter, and a blank matches a hyphen. Both "NA" and "none" mean personality 0,
// while a name not in the table stops with an assertion instead of falling back to 0.
TEST_F(MinisterPersonalityTest, TableNamesInAnyCase) {
  EXPECT_EQ(CMinister::FindPersonality("IRON FISTED BRUTE"), 4);
  EXPECT_EQ(CMinister::FindPersonality("Iron-Fisted Brute"), 4);
  EXPECT_EQ(CMinister::FindPersonality("croocked plutocrat"), 56);
  EXPECT_EQ(CMinister::FindPersonality("NA"), 0);
  EXPECT_EQ(CMinister::FindPersonality("none"), 0);
  EXPECT_EQ(CMinister::FindPersonality("corporate suit"), 80);
  EXPECT_EQ(AssertionOf([] { CMinister::FindPersonality("jolly fellow"); }),
            "Unknown minister personality: jolly fellow");
}

TEST_F(MinisterPersonalityTest, DiplomaticBonus) {
  const struct {
    int personality, action;
    bool same, small;
    float bonus;
  } cases[] = {
      {64, 24, false, false, 0.1f}, {64, 25, true, true, 0.1f},     {69, 3, true, false, 0.2f},
      {5, 4, true, false, -0.4f},   {5, 13, true, false, -0.5f},    {1, 2, false, false, -0.5f},
      {1, 2, true, false, 0.0f},    {1, 17, false, false, -0.75f},  {1, 17, true, false, 0.0f},
      {2, 17, true, false, -0.75f}, {2, 20, false, false, 0.0f},    {3, 5, true, false, 0.333f},
      {2, 5, true, false, -0.333f}, {4, 5, true, false, -0.333f},   {7, 6, true, false, -0.333f},
      {73, 6, true, false, -0.1f},  {6, 7, true, false, -0.5f},     {3, 8, true, false, -1.0f},
      {3, 9, true, false, -1.0f},   {6, 10, true, false, -0.3333f}, {4, 14, true, false, 0.5f},
      {7, 15, true, false, 1.0f},   {4, 16, true, true, -0.3333f},  {4, 16, true, false, 0.0f},
      {3, 23, true, false, -1.0f},  {1, 23, false, false, -1.0f},   {5, 24, true, false, 0.0f},
      {10, 1, true, false, 0.0f}};
  // The comparison is exact, so -0.333f and -0.3333f are different answers and the table must keep
  // each one's digits.
  for (const auto& c : cases)
    EXPECT_EQ(CMinister::GetDiploBonus(c.personality, c.action, c.same, c.small), c.bonus)
        << c.personality << " " << c.action;
  // The condition is a separate answer from the bonus and depends on both numbers: personality 4
  // gives 2 for actions 5 and 16 but 3 for action 14.
  EXPECT_EQ(CMinister::GetSpecialCondition(1, 9), 1);
  EXPECT_EQ(CMinister::GetSpecialCondition(4, 5), 2);
  EXPECT_EQ(CMinister::GetSpecialCondition(4, 16), 2);
  EXPECT_EQ(CMinister::GetSpecialCondition(4, 14), 3);
  // 7 is the last foreign minister personality; 8 already belongs to another post.
  EXPECT_TRUE(CMinister::IsForeignMinisterPersonality(7));
  EXPECT_FALSE(CMinister::IsForeignMinisterPersonality(8));
}

// Personality 0 has an empty text, while 81 has none at all and gives null. The texts are compared
// whole, so the order of the lines, the blanks and the line breaks count as well.
TEST_F(MinisterPersonalityTest, EffectTexts) {
  EXPECT_EQ(Effects(0), "");
  EXPECT_EQ(Effects(8), "- Total IC:  +10\\%");
  EXPECT_EQ(Effects(34),
            "- Armour research:  +5\\%\n- Artillery construction:  -5\\%\n"
            "- SP Artillery construction:  -5\\%\n- Rocket Artillery construction:  -5\\%\n"
            "- SP Rocket Artillery construction:  -5\\%");
  // The three parts come straight from the formats in SetUp, with %s taking the plus sign or
  // nothing: "War %s%.1f|" with 0.2 gives "War +0.2|".
  EXPECT_EQ(Effects(57), "War +0.2|Peace -0.5|Dictators +50|");
  EXPECT_EQ(Effects(53), "A grey suit");
  EXPECT_EQ(Effects(81), "(null)");
  EXPECT_EQ(Effects(8, 7), "") << "a minister of a country that does not exist";
  // The cost of action a is -10 (a + 1); the bonus of personality 3 is +0.333 on 5 and -1 on
  // 8, 9 and 23.
  EXPECT_EQ(
      Effects(3),
      "Action 5:  -80 (-60)\nAction 8:  0 (-90)\nAction 9:  0 (-100)\nAction 23:  0 (-240)\n");
  // Personality 4 shows action 16 as if the target were small: -170 × 0.6667 = -113.3.
  EXPECT_EQ(Effects(4), "Action 5:  -40 (-60)\nAction 14:  -225 (-150)\nAction 16:  -113 (-170)\n");
  // Here the heading "Others:" stands before every line, not once at the top. Action 17 costs -180
  // x 0.25 = -45, and action 20 costs -210 x 0.25 = -52.5, which is shown as -53.
  EXPECT_EQ(
      Effects(1),
      "Others:\nAction 1:  -10 (-20)\nOthers:\nAction 2:  -15 (-30)\nOthers:\n"
      "Action 3:  -20 (-40)\nOthers:\nAction 13:  -70 (-140)\nOthers:\n"
      "Action 17:  -45 (-180)\nOthers:\nAction 20:  -53 (-210)\nOthers:\nAction 23:  0 (-240)\n");
  // The modifier, the coup value and the price line are joined in this order; the price is -70 x
  // 0.9 = -63.
  EXPECT_EQ(Effects(73), "- Total IC: -5\\%\nCoups -30|Action 6:  -63 (-70)\n");
}

// For personality 53 the description and the effect text are the same words, so they appear twice
// with a line holding one blank between them. Number 81 has a null name, yet both descriptions are
// empty strings, so callers must check only the name for null.
TEST_F(MinisterPersonalityTest, FullDescriptions) {
  CMinister minister;
  minister.SetCountry(5);
  minister.SetPersonality(53);
  EXPECT_STREQ(minister.GetPersonalityFullDesc(), "A grey suit\n \nA grey suit");
  minister.SetPersonality(0);
  EXPECT_STREQ(minister.GetPersonalityFullDesc(), "");
  minister.SetPersonality(81);
  EXPECT_EQ(minister.GetPersonalityName(), nullptr);
  EXPECT_STREQ(minister.GetPersonalityDesc(), "");
  EXPECT_STREQ(minister.GetPersonalityFullDesc(), "");
}

// The country's modifiers read the personalities of the ministers in office.
TEST_F(MinisterPersonalityTest, MinistersInOfficeChangeTheCountrysModifiers) {
  CVXCountry& country = *CVXCountry::Get(5);
  // The country stores just the minister's id, so the minister has to be created under that id and
  // stay alive while modifiers are read. The caller owns the returned object; the unique_ptrs
  // below hold it to the end of the test.
  auto appoint = [&](int position, int personality, uint32_t number) {
    auto* minister = new CMinister;
    minister->CVXDynamicObject::Create(DynamicID(9, number));
    minister->SetPersonality(personality);
    minister->SetCountry(5);
    minister->SetPosition(position);
    country.m_Ministers[position] = minister->GetID();
    return minister;
  };
  // With no minister in office the modifier is the neutral factor 1.
  EXPECT_FLOAT_EQ(country.GetMinisterModifier(PROD_TOTAL_IC), 1.0f);
  std::unique_ptr<CMinister> armament(appoint(ArmamentMinister, 8, 1));
  EXPECT_FLOAT_EQ(country.GetMinisterModifier(PROD_TOTAL_IC), 1.1f);
  std::unique_ptr<CMinister> foreign(appoint(ForeignMinister, 2, 2));
  std::unique_ptr<CMinister> head(appoint(HeadOfState, 64, 3));
  // Influence (5): -0.333 of the crusader and +0.1 of the stiff neck.
  EXPECT_FLOAT_EQ(country.GetMinisterDiploBonus(DIPLO_INFLUENCE, true, false), -0.333f + 0.1f);
  // None of the three ministers touches infantry research yet, so this is the baseline for the
  // change below.
  EXPECT_FLOAT_EQ(country.GetMinisterModifier(TECH_INFANTRY), 1.0f);
  // The personality changes while he stays in office. The next readings must follow at once:
  // infantry research drops to 0.9, and the 1.1 on total IC that came from personality 8 returns
  // to 1.
  armament->SetPersonality(16);
  EXPECT_FLOAT_EQ(country.GetMinisterModifier(TECH_INFANTRY), 0.9f);
  EXPECT_FLOAT_EQ(country.GetMinisterModifier(PROD_TOTAL_IC), 1.0f);
}

}  // namespace
