// The log of what changed in the relation records: values, trade flags, whole rows, and when
// it is lost.
#include <cmath>
#include <limits>

#include "DiplomacyFixture.h"
#include "session/EventClasses.h"
#include "session/timer.h"

namespace {

// Each test writes to relation records and then reads what the static CRelationLog holds. Making a
// CVXDiplomacy marks the log as lost, so SetUp clears it only after both countries exist.
class RelationLogTest : public DiplomacyFixture {
 protected:
  void SetUp() override {
    DiplomacyFixture::SetUp();
    MakeCountry(1, 3);
    MakeCountry(2, 3);
    CRelationLog::Clear();
  }
};

// The steps run in order on one record, so each result depends on the value left by the step
// before. Ordinary float comparison would fail twice here: +0 equals -0 yet must be noted, and a
// NaN never equals itself yet must not be noted again.
TEST_F(RelationLogTest, AValueIsNotedWhenItsBitsChange) {
  CVXDipRelation& r = Relation(1, 2);
  const struct {
    const char* what;
    float value;
    int noted;  // entries after the write
  } steps[] = {
      {"0 to 12.5", 12.5f, 1},
      {"12.5 again", 12.5f, 1},
      {"to +0", 0.0f, 2},
      {"+0 to -0: other bits", -0.0f, 3},
      {"-0 again", -0.0f, 3},
      {"to a NaN", std::numeric_limits<float>::quiet_NaN(), 4},
      {"the same NaN", std::numeric_limits<float>::quiet_NaN(), 4},
  };
  for (const auto& step : steps) {
    r.m_Value = step.value;
    EXPECT_EQ(CRelationLog::ValueCount(), step.noted) << step.what;
    // An entry is the address of the changed field, not its value. The first step already adds an
    // entry, so the index never falls below 0.
    EXPECT_EQ(CRelationLog::Value(CRelationLog::ValueCount() - 1), &r.m_Value) << step.what;
  }
  EXPECT_FALSE(CRelationLog::Lost());
}

TEST_F(RelationLogTest, EveryWayOfWritingAValueIsNotedButTheQuietOne) {
  Relation(1, 2).SetValue(300.0f);  // kept at 200
  EXPECT_FLOAT_EQ(Relation(1, 2).m_Value, 200.0f);
  // Assigning a whole record notes the target's own field, so entry 1 points into Relation(2, 1)
  // and not into the source.
  Relation(2, 1) = Relation(1, 2);  // a record copied over another
  Relation(1, 3).m_Value = Relation(1, 2).m_Value;
  ASSERT_EQ(CRelationLog::ValueCount(), 3);
  EXPECT_EQ(CRelationLog::Value(0), &Relation(1, 2).m_Value);
  EXPECT_EQ(CRelationLog::Value(1), &Relation(2, 1).m_Value);
  EXPECT_EQ(CRelationLog::Value(2), &Relation(1, 3).m_Value);
  CVXCountry::Get(1)->m_pDiplomacy->SetValueQuietly(4, -7.0f);
  EXPECT_FLOAT_EQ(Relation(1, 4).m_Value, -7.0f);
  EXPECT_EQ(CRelationLog::ValueCount(), 3) << "a quiet write is not noted";
}

// Only the first write adds an entry: the second repeats true, the next two touch flags that are
// not logged, and the last writes false over false.
TEST_F(RelationLogTest, TradeFlagsAreNotedWhenTheyChangeAndOtherFlagsNot) {
  Relation(1, 2).m_bTrade = true;
  Relation(1, 2).m_bTrade = true;
  Relation(1, 2).m_bNonAggression = true;
  Relation(1, 2).m_bAllied = true;
  Relation(2, 1).m_bTrade = false;
  ASSERT_EQ(CRelationLog::TradeCount(), 1);
  EXPECT_EQ(CRelationLog::Trade(0), &Relation(1, 2).m_bTrade);
  Relation(1, 2).m_bTrade = false;
  EXPECT_EQ(CRelationLog::TradeCount(), 2);
  EXPECT_EQ(CRelationLog::ValueCount(), 0);
}

TEST_F(RelationLogTest, TheDriftNotesItsRowOnce) {
  InitTimer(15);
  gpTimer->SetDate(CDate{0, 12, 0, 1938});
  Relation(1, 2).m_Value = 150.0f;
  Relation(1, 5).m_Value = -30.0f;
  // Drops the two entries made by the writes above, so the counts below come from the daily update
  // alone.
  CRelationLog::Clear();
  CVXGenericEvent day(_CVXEVT_TIMER_DAY_, CVXID(ID_COUNTRY, 1));
  CVXCountry::Get(1)->m_pDiplomacy->Update(&day);
  // Runs before the checks because a failed ASSERT leaves the test at once and would leave the
  // timer behind.
  KillTimer();
  // Both moved: 150 above the base of 80 goes to 149; -30 below the base of 0 (no country 5)
  // goes up by the owner's step of 1.
  EXPECT_FLOAT_EQ(Relation(1, 2).GetValue(), 149.0f);
  EXPECT_FLOAT_EQ(Relation(1, 5).GetValue(), -29.0f);
  EXPECT_EQ(CRelationLog::ValueCount(), 0);
  ASSERT_EQ(CRelationLog::RowCount(), 1);
  // A row is noted by the address of the value in its first record, here the one towards country
  // 0, although only records 2 and 5 were set up to move.
  EXPECT_EQ(CRelationLog::Row(0), &Relation(1, 0).m_Value);
}

TEST_F(RelationLogTest, TooManyChangesOrARecordMadeLoseTheLog) {
  // Every value differs from the one before, so the same field is entered 512 times; repeated
  // changes to one field are not merged.
  for (int i = 1; i <= 512; ++i) Relation(1, 2).m_Value = static_cast<float>(i);
  EXPECT_EQ(CRelationLog::ValueCount(), 512);
  EXPECT_FALSE(CRelationLog::Lost());
  Relation(1, 2).m_Value = 0.5f;
  EXPECT_TRUE(CRelationLog::Lost()) << "the 513th change";
  CRelationLog::Clear();
  EXPECT_FALSE(CRelationLog::Lost());
  EXPECT_EQ(CRelationLog::ValueCount(), 0);
  // Entries point into records, so making or deleting records loses the log even though no value
  // was written. Clear makes it usable again, as the last write shows.
  auto* made = new CVXDiplomacy(CVXCountry::Get(1));
  EXPECT_TRUE(CRelationLog::Lost()) << "records made";
  CRelationLog::Clear();
  delete made;
  EXPECT_TRUE(CRelationLog::Lost()) << "records deleted";
  CRelationLog::Clear();
  Relation(1, 2).m_Value = 9.0f;
  EXPECT_EQ(CRelationLog::ValueCount(), 1);
}

}  // namespace
