// Base victory points: sources, the country's total and the list form.
#include "DiplomacyFixture.h"
#include "politics/BaseVP.h"

namespace {

using BaseVPTest = DiplomacyFixture;

TEST_F(BaseVPTest, AddingRaisesOrLowersTheSourceAndTheTotal) {
  CVXCountry& c = MakeCountry(1);
  c.m_VictoryPoints = 10;
  c.m_BaseVP.Add(VP_BATTLE, 2.5f);
  c.m_BaseVP.Add(VP_BATTLE, -4);
  // Source 9 lies outside the six that are kept, so this 100 goes nowhere: the source ends at 2.5
  // - 4 = -1.5 and the total at 10 - 1.5 = 8.5.
  c.m_BaseVP.Add(9, 100);
  EXPECT_FLOAT_EQ(c.m_BaseVP.Get(VP_BATTLE), -1.5f);
  EXPECT_FLOAT_EQ(c.m_VictoryPoints, 8.5f);
  AddText("BVPEVENTS", "Events");
  AddText("NONE", "None");
  EXPECT_STREQ(CVXBaseVP::GetName(VP_EVENTS), "Events");
  EXPECT_STREQ(CVXBaseVP::GetName(6), "None");
}

TEST_F(BaseVPTest, TheListReadsUpToSixNumbers) {
  struct Case {
    const char* list;
    float values[6];
  } cases[] = {
      {"{ 1 2 3 }", {1, 2, 3, 9, 9, 9}},
      {"{ 1, 2, 3, 4, 5, 6 }", {1, 2, 3, 4, 5, 6}},
      {"{ 1 2 3 4 5 6 }", {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    CVXBaseVP vp;
    // The 9s show which entries the read leaves alone: a list of three numbers sets the first
    // three and does not clear the rest.
    for (float& v : vp.m_Values) v = 9;
    BlockParser parser(c.list);
    vp.ParseFields(*parser);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(vp.m_Values[i], c.values[i]);
  }
  ExpectEachStops({{"{ 1 2 3 4 5 6 7 }", "Too many values for basevp"},
                   {"{ 1 two }", "basevp: Unexpected field"}},
                  [](CVXParser& parser) {
                    CVXBaseVP vp;
                    vp.ParseFields(parser);
                  });
}

TEST_F(BaseVPTest, TheListReadsBackAsWritten) {
  CVXBaseVP vp;
  for (int i = 0; i < 6; ++i) vp.m_Values[i] = 1.25f * static_cast<float>(i) - 2;
  const std::string bytes = BlockBytes(vp.GetScript());
  CVXBaseVP copy;
  BlockParser parser(bytes);
  copy.ParseFields(*parser);
  // The texts are compared and not the floats, so the check is that reading and writing again
  // changes nothing, whatever rounding the first writing does.
  EXPECT_EQ(BlockBytes(copy.GetScript()), bytes);
}

}  // namespace
