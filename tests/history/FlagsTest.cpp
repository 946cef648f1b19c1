// The event flags: a block read and written back, names without case, asking creates, the
// comparisons, the 16-bit wrap, and the world's flags changed by their events and saved.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../script/ScriptTestSupport.h"
#include "history/Flags.h"
#include "script/Script.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"

namespace {

// Feeds CFlags from script text and through its setters and queries, then checks the values it
// holds or the text it writes back. Each test gets a fresh CFlags from the fixture, except the
// last, which works on the flags owned by gGlobal and so has to make and remove them itself.
// Asking about a flag can create it, so the order of calls inside a test matters.
class FlagsTest : public ::testing::Test {
 protected:
  void SetUp() override { CLexer::InitTokens(); }
  // A missing flag shows as -99, a value no test here stores, because 0 is a legal value and would
  // hide the difference.
  int Value(const char* name) { return flags.Get(name) ? flags.Get(name)->m_Value : -99; }
  CFlags flags;
};

}  // namespace

TEST_F(FlagsTest, ABlockOfYesNoAndNumbersIsWrittenBackAsIntegersInNameOrder) {
  // The text starts inside the block: ParseFields reads on from after the opening brace, so only
  // the closing one is given.
  MemoryParser parser("c = 7 a = yes b = no }");
  flags.ParseFields(*parser);
  EXPECT_EQ(Value("a"), 1);
  EXPECT_EQ(Value("b"), 0);
  EXPECT_EQ(Value("c"), 7);
  EXPECT_EQ(Written(flags.GetScript()), "{ a = 1 b = 0 c = 7 } ");
}

TEST_F(FlagsTest, NamesDifferingInCaseAreOneFlag) {
  MemoryParser parser("Rearm = 2 REARM = 5 }");
  flags.ParseFields(*parser);
  EXPECT_EQ(Value("rearm"), 5) << "one flag stays, with the last value";
  flags.SetFlag("rEaRm", 9);
  EXPECT_EQ(Value("REARM"), 9);
  EXPECT_EQ(flags.GetCount(), 1u);
}

TEST_F(FlagsTest, AskingAboutAMissingFlagMakesIt) {
  EXPECT_FALSE(flags.DoesFlagExist("x"));
  EXPECT_FALSE(flags.IsFlagSet("x"));
  ASSERT_TRUE(flags.DoesFlagExist("x"));
  EXPECT_EQ(Value("x"), 0);
  EXPECT_FALSE(flags.IsGreaterThan("y", 0)) << "a missing flag answers false even against 0";
  EXPECT_TRUE(flags.DoesFlagExist("y"));
  EXPECT_EQ(Written(flags.GetScript()), "{ x = 0 y = 0 } ");
}

TEST_F(FlagsTest, ComparisonsCountEqualAsGreater) {
  flags.NewFlag("f", 5);
  const struct {
    int16_t asked;
    bool greater;
  } cases[] = {{5, true}, {6, false}, {-3, true}};
  for (const auto& c : cases) EXPECT_EQ(flags.IsGreaterThan("f", c.asked), c.greater) << c.asked;
  EXPECT_TRUE(flags.IsFlagSet("f"));
  flags.ClearFlag("f");
  EXPECT_FALSE(flags.IsFlagSet("f"));
  // Clearing a flag that was never made leaves it at 0; if it were still missing, Value would
  // return -99.
  flags.ClearFlag("g");
  EXPECT_EQ(Value("g"), 0);
}

TEST_F(FlagsTest, IncrementsWrapAtSixteenBitsAndNegativeIsNotSet) {
  flags.IncFlag("n", 3);
  EXPECT_EQ(Value("n"), 3) << "a missing flag starts at the increment";
  flags.SetFlag("w", 32767);
  flags.IncFlag("w", 1);
  EXPECT_EQ(Value("w"), -32768);
  // At -32768 the flag is not zero and still counts as not set, so set means above zero.
  EXPECT_FALSE(flags.IsFlagSet("w"));
}

TEST_F(FlagsTest, TheWorldsFlagsFollowTheirEventsAndTheGlobalBlock) {
  gGlobal.InitFlags();
  ASSERT_NE(gGlobal.m_pFlags, nullptr);
  auto send = [](unsigned type, const char* name, int16_t value) {
    CVXFlagEvent event(type, ALLID);
    std::strncpy(event.GetBlock()->name, name, sizeof event.GetBlock()->name - 1);
    event.GetBlock()->value = value;
    // Update is called directly and not through the scheduler, so each change is in place before
    // the next one is sent.
    gGlobal.Update(&event);
  };
  send(_CVXEVT_SET_FLAG_, "treaty", 4);
  send(_CVXEVT_INC_FLAG_, "treaty", 3);
  send(_CVXEVT_INC_FLAG_, "new", 2);
  // 4 + 3 = 7: passing at 7 and failing at 8 pins the value exactly.
  EXPECT_TRUE(gGlobal.m_pFlags->IsGreaterThan("treaty", 7));
  EXPECT_FALSE(gGlobal.m_pFlags->IsGreaterThan("treaty", 8));
  EXPECT_TRUE(gGlobal.m_pFlags->IsGreaterThan("new", 2));
  // The globaldata block writes the flags under "flags", and reads them back.
  const std::string written = Written(gGlobal.GetScript());
  EXPECT_NE(written.find("flags = { new = 2 treaty = 7 }"), std::string::npos) << written;
  gGlobal.InitFlags();
  // A saved game's block: the world's ministers and leaders come with it, not from their files.
  CVXScenarioInformation header;
  header.m_Saved = true;
  gGlobal.m_pScenarioInformation = &header;
  // The flags stand here in the opposite order to the expected text, since writing sorts them by
  // name.
  MemoryParser parser("flags = { treaty = 7 new = 2 } }");
  gGlobal.ParseFields(*parser);
  // The header is a local of this test, so the global pointer has to be cleared before the
  // function returns and leaves it dangling.
  gGlobal.m_pScenarioInformation = nullptr;
  EXPECT_EQ(Written(gGlobal.m_pFlags->GetScript()), "{ new = 2 treaty = 7 } ");
  gGlobal.DeInitFlags();
}
