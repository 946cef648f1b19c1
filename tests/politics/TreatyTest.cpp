// Treaties: durations, expiry on the frame after the date, the daily trade through the world's
// bookkeeping, and the treaty block.
#include "DiplomacyFixture.h"
#include "politics/Treaty.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

namespace {

// Runs the treaties against a timer set to the start of 1938. Expiry and trade are driven through
// gGlobal.Update, as events, so the tests cover the world's bookkeeping as well as the treaty.
class TreatyTest : public DiplomacyFixture {
 protected:
  void SetUp() override {
    DiplomacyFixture::SetUp();
    InitTimer(15);
    // A date is given as hour, day, month and year, the first three counted from 0. Init takes the
    // start of a treaty from this timer, so the timer must be set first.
    gpTimer->SetDate(CDate{0, 0, 0, 1938});
  }
  void TearDown() override {
    KillTimer();
    DiplomacyFixture::TearDown();
  }
  // The treaty goes into the world's list because validation and updates work on what is listed
  // there. The two countries are not checked, so a test may name one that does not exist.
  CVXTreaty* Make(VLTTreatyType kind, int first, int second) {
    CVXTreaty* treaty = new CVXTreaty;
    treaty->Create();
    treaty->Init(kind);
    treaty->m_First = first;
    treaty->m_Second = second;
    gGlobal.m_Treaties.AddTail(treaty);
    return treaty;
  }
  // One tick of the main loop, which is where treaties past their date are ended.
  static void Frame() {
    CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
    gGlobal.Update(&tick);
  }
};

TEST_F(TreatyTest, EachKindRunsItsOwnTime) {
  // Counted from the start of 1938, a trade lasts 100 years, a non-aggression pact two years and a
  // peace one year and six months.
  struct Case {
    VLTTreatyType kind;
    CDate expiry;
  } cases[] = {
      {TREATY_TRADE, CDate{0, 0, 0, 2038}},
      {TREATY_NON_AGGRESSION, CDate{0, 0, 0, 1940}},
      {TREATY_PEACE, CDate{0, 0, 6, 1939}},
  };
  for (const Case& c : cases) {
    CVXTreaty treaty;
    treaty.Init(c.kind);
    EXPECT_EQ(treaty.m_ExpiryDate.GetHours(), c.expiry.GetHours()) << c.kind;
    EXPECT_EQ(treaty.m_StartDate.GetHours(), (CDate{0, 0, 0, 1938}).GetHours());
    EXPECT_FLOAT_EQ(treaty.m_Efficiency, 1);
    EXPECT_TRUE(treaty.m_bActive && treaty.m_bCancel);
  }
  EXPECT_EQ(CVXTreaty::FindType("non_aggression"), TREATY_NON_AGGRESSION);
  // An unknown keyword is read as peace, and a number outside the kinds is written as peace.
  EXPECT_EQ(CVXTreaty::FindType("whatever"), TREATY_PEACE);
  EXPECT_STREQ(CVXTreaty::GetToken(7), "peace");
  EXPECT_EQ(CVXTreaty::GetMessageType(TREATY_TRADE), 36);
  EXPECT_STREQ(CVXTreaty::GetName(5), "");
}

TEST_F(TreatyTest, APactHoldsAtItsExpiryHourAndEndsOnTheNextFrameAfter) {
  MakeCountry(1);
  MakeCountry(2);
  CVXTreaty* pact = Make(TREATY_NON_AGGRESSION, 1, 2);
  Make(TREATY_NON_AGGRESSION, 1, 3);  // with a country that does not exist: gone on validation
  gGlobal.ValidateTreaties();
  EXPECT_EQ(gGlobal.m_Treaties.GetSize(), 1);
  // The flag is set in both directions, though the treaty names country 1 first.
  EXPECT_TRUE(Relation(2, 1).m_bNonAggression);
  gpTimer->SetDate(CDate{0, 0, 0, 1940});
  Frame();
  EXPECT_TRUE(gGlobal.m_Treaties.Contains(pact));
  // One hour past the expiry is enough: the frame removes the pact and clears the flags of the
  // pair.
  gpTimer->SetDate(CDate{1, 0, 0, 1940});
  Frame();
  EXPECT_TRUE(gGlobal.m_Treaties.IsEmpty());
  EXPECT_FALSE(Relation(1, 2).m_bNonAggression);
}

TEST_F(TreatyTest, TheValidationSetsEachPairsFlagsByItsTreatiesAndChangesNoOther) {
  MakeCountry(1);
  MakeCountry(2);
  MakeCountry(3);
  Make(TREATY_TRADE, 1, 2);
  Make(TREATY_NON_AGGRESSION, 3, 2);
  // Flags that no treaty holds, and one toward a country that does not exist.
  Relation(1, 3).m_bTrade = true;
  Relation(3, 1).m_bNonAggression = true;
  // This pair does have a treaty, but a trade. The pact flag must go while the trade flag stays.
  Relation(2, 1).m_bNonAggression = true;
  Relation(1, 5).m_bTrade = true;
  gGlobal.ValidateTreaties();
  // The row for 1 and 5 keeps its flag, since validation leaves relations toward a country that
  // does not exist as they are.
  struct Case {
    int from, to;
    bool trade, pact;
  } cases[] = {
      {1, 2, true, false},  {2, 1, true, false},  {2, 3, false, true}, {3, 2, false, true},
      {1, 3, false, false}, {3, 1, false, false}, {1, 5, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Relation(c.from, c.to).m_bTrade, c.trade) << c.from << " " << c.to;
    EXPECT_EQ(static_cast<bool>(Relation(c.from, c.to).m_bNonAggression), c.pact)
        << c.from << " " << c.to;
  }
  // Once more with the same treaties: no pact reads as changed.
  const uint64_t changes = CEnemyFlag::Changes();
  gGlobal.ValidateTreaties();
  EXPECT_EQ(CEnemyFlag::Changes(), changes);
  EXPECT_TRUE(Relation(3, 2).m_bNonAggression);
}

TEST_F(TreatyTest, FlagsTurnedOnBetweenTwoValidationsAreClearedAsAWholePassWould) {
  MakeCountry(1);
  MakeCountry(2);
  MakeCountry(3);
  Make(TREATY_TRADE, 1, 2);
  Make(TREATY_NON_AGGRESSION, 3, 2);
  gGlobal.ValidateTreaties();
  // The second validation finds nothing new. What follows therefore tests flags turned on after a
  // settled state.
  gGlobal.ValidateTreaties();
  // The same table is used after both rounds, because the treaties do not change: whatever was
  // turned on by hand has to end in the same result.
  const auto expect = [&](const char* when) {
    struct Case {
      int from, to;
      bool trade, pact;
    } cases[] = {
        {1, 2, true, false},  {2, 1, true, false},  {2, 3, false, true}, {3, 2, false, true},
        {1, 3, false, false}, {3, 1, false, false}, {1, 5, true, false},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(Relation(c.from, c.to).m_bTrade, c.trade) << when << c.from << " " << c.to;
      EXPECT_EQ(static_cast<bool>(Relation(c.from, c.to).m_bNonAggression), c.pact)
          << when << c.from << " " << c.to;
    }
  };
  // Set one by one, copied with a record, and toward a country that does not exist (left on).
  Relation(1, 3).m_bTrade = true;
  Relation(3, 1).m_bNonAggression = true;
  Relation(1, 5).m_bTrade = true;
  // The assignment replaces the whole record: it drops the pact flag set above and brings in the
  // trade flag of 2 toward 1. A flag that arrives by copying has to be noticed like one that is
  // set.
  Relation(3, 1) = Relation(2, 1);
  gGlobal.ValidateTreaties();
  expect("set: ");
  // More turned on than the log holds.
  for (int i = 0; i < 600; ++i) {
    // Each turn switches the flag on and off again, so it uses up the log but leaves nothing to
    // clear. The two flags set after the loop stay on and must still be found.
    Relation(1, 3).m_bTrade = true;
    Relation(1, 3).m_bTrade = false;
  }
  Relation(1, 3).m_bNonAggression = true;
  Relation(3, 1).m_bTrade = true;
  gGlobal.ValidateTreaties();
  expect("many: ");
}

TEST_F(TreatyTest, TheExpiryShowsThePlayerTheOtherParty) {
  MakeCountry(1);
  MakeCountry(2);
  gCountryControl[2] = CONTROL_LOCAL;  // the player here plays 2
  // The variables are static because the link is filled with a lambda that captures nothing.
  static int shownType = 0;
  static int shownCountry = 0;
  gWorldLinks.ShowCountryListMessage = [](int type, const int* countries, int count) {
    shownType = type;
    shownCountry = count == 1 ? countries[0] : -1;
  };
  Make(TREATY_PEACE, 1, 2);
  Make(TREATY_TRADE, 1, 2);
  // One day after the peace has run out, while the trade lasts until 2038. So one treaty ends and
  // one stays.
  gpTimer->SetDate(CDate{0, 1, 6, 1939});
  Frame();
  EXPECT_EQ(shownType, 35);
  // The message names country 1: the player is 2 and is shown the other side.
  EXPECT_EQ(shownCountry, 1);
  EXPECT_EQ(gGlobal.m_Treaties.GetSize(), 1);
  EXPECT_TRUE(Relation(1, 2).m_bTrade);  // the validation ran with what is left
}

TEST_F(TreatyTest, AnAgreementMovesItsGoodsDailyOrNothingAtAll) {
  CVXCountry& a = MakeCountry(1);
  CVXCountry& b = MakeCountry(2);
  a.m_Money = 100;
  b.m_Oil = 50;
  b.m_Metal = 1;
  CVXTreaty* deal = Make(TREATY_TRADE, 1, 2);
  deal->m_Amounts[RESOURCE_OIL] = 10;     // from GER... from the second to the first
  deal->m_Amounts[RESOURCE_MONEY] = -20;  // from the first to the second
  // The giver loses the full amount and the receiver gets it times the efficiency. Of 10 oil, 50
  // falls to 40 and 10 × 0.5 = 5 arrive; of 20 money, 100 falls to 80 and 10 arrive.
  a.m_TradeEfficiency[2] = 0.5f;
  b.m_TradeEfficiency[1] = 0.5f;
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, ALLID);
  gGlobal.Update(&day);  // the world's daily validation and trade
  EXPECT_TRUE(deal->m_bActive);
  EXPECT_FLOAT_EQ(a.m_Oil, 5);
  EXPECT_FLOAT_EQ(b.m_Oil, 40);
  EXPECT_FLOAT_EQ(a.m_Money, 80);
  EXPECT_FLOAT_EQ(b.m_Money, 10);
  EXPECT_TRUE(Relation(1, 2).m_bTrade);
  // The second country lacks 2 metal: nothing at all moves that day.
  deal->m_Amounts[RESOURCE_METAL] = 2;
  gGlobal.Update(&day);
  // The deal turns inactive but keeps its amounts, so its goods can still be asked for below.
  EXPECT_FALSE(deal->m_bActive);
  EXPECT_FLOAT_EQ(b.m_Oil, 40);
  EXPECT_FLOAT_EQ(a.m_Money, 80);
  const CTradeDeal goods = deal->GetTradeDeal();
  EXPECT_TRUE(goods.m_bFlag);
  EXPECT_FLOAT_EQ(goods.GetResource(RESOURCE_METAL), 2);
  EXPECT_FLOAT_EQ(goods.m_Amounts[CTradeDeal::OIL], 10);
}

TEST_F(TreatyTest, APeaceEndsWhenTheTwoGoToWarAgain) {
  MakeCountry(1);
  MakeCountry(2);
  Make(TREATY_PEACE, 1, 2);
  gGlobal.ValidateTreaties();
  EXPECT_EQ(gGlobal.m_Treaties.GetSize(), 1);
  // War is set in one direction only, and that is enough for validation to drop the peace.
  Relation(1, 2).m_bAtWar = true;
  gGlobal.ValidateTreaties();
  EXPECT_TRUE(gGlobal.m_Treaties.IsEmpty());
}

TEST_F(TreatyTest, TheBlockReadsBackAndOmitsWhatIsDefault) {
  CVXTreaty* treaty = Make(TREATY_TRADE, 3, 2);
  treaty->m_Amounts[RESOURCE_OIL] = 4.5f;
  treaty->m_Amounts[RESOURCE_MONEY] = -12;
  treaty->m_bCancel = false;
  const std::string bytes = BlockBytes(treaty->GetScript());
  // An efficiency of 1 and an amount of 0 are defaults, so their keys are missing from the text,
  // and reading has to restore them.
  EXPECT_EQ(bytes.find("efficiency"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("energy"), std::string::npos);
  const CVXID id = treaty->GetID();
  // The treaty must be gone before its text is read, because the copy takes the same id.
  gGlobal.m_Treaties.Delete(treaty);
  BlockParser parser(bytes);
  CVXObj* read = ReadTreaty(*parser);
  CVXTreaty* copy = dynamic_cast<CVXTreaty*>(read);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetID(), id);
  EXPECT_EQ(copy->m_First, 3);
  EXPECT_EQ(copy->m_Second, 2);
  EXPECT_FLOAT_EQ(copy->m_Efficiency, 1);
  EXPECT_EQ(BlockBytes(copy->GetScript()), bytes);
  delete read;

  // The first country becomes the first party and each later one replaces the second, so the third
  // entry wins: 1 and 3.
  BlockParser three("{ country = \"ENG\" country = \"FRA\" country = \"GER\" efficiency = 0.5 }");
  read = ReadTreaty(*three);
  copy = dynamic_cast<CVXTreaty*>(read);
  EXPECT_EQ(copy->m_First, 1);
  EXPECT_EQ(copy->m_Second, 3);
  EXPECT_NE(BlockBytes(copy->GetScript()).find("efficiency"), std::string::npos);
  delete read;

  // An unknown key and a date that is not a block each stop the reading with their own message.
  ExpectEachStops(
      {{"{ colour = red }", "Illegal thingie"}, {"{ startdate = 1938 }", "No Left Curly"}},
      [](CVXParser& parser) { delete ReadTreaty(parser); });
}

}  // namespace
