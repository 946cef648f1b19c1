// Relations: the six-daily drift, the derived flags, prices and the relation block.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "DiplomacyFixture.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"
#include "session/EventClasses.h"
#include "session/timer.h"

namespace {

class DiplomacyTest : public DiplomacyFixture {
 protected:
  void SetUp() override {
    DiplomacyFixture::SetUp();
    InitTimer(15);
  }
  void TearDown() override {
    KillTimer();
    DiplomacyFixture::TearDown();
  }
  // The fields run hour, day, month, year, with day and month counted from 0, so day 0 is the
  // first of the month and counts as a sixth day.
  void SetDay(int day) { gpTimer->SetDate(CDate{0, static_cast<int8_t>(day), 0, 1938}); }
  void Drift(CVXCountry& c) {
    CVXGenericEvent day(_CVXEVT_TIMER_DAY_, CVXID(ID_COUNTRY, 1));
    EXPECT_EQ(c.m_pDiplomacy->Update(&day), 0);
  }
};

// The base follows from the two governments: 3 with 3 gives 80, so 150 falls by 1 and 20 rises by
// the mean step of 0.8 to 20.8. Frustration above 0 falls by a full 3 and may cross zero, as from
// 1.5 to -1.5. In the last row 250 is first read as 200 and then lowered to 199.
TEST_F(DiplomacyTest, RelationsDriftOnEverySixthDayTowardTheirBase) {
  struct Case {
    const char* what;
    int govA, govB;
    int interventionismA, interventionismB;
    int day;
    float value, frustration;
    float valueAfter, frustrationAfter;
  } cases[] = {
      {"above an equal base: minus 1", 3, 3, 5, 5, 0, 150, 0, 149, 0},
      // Steps of 1 and 0.6 average to 0.8.
      {"below the base: the averaged step", 3, 3, 5, 7, 6, 20, 0, 20.8f, 0},
      {"frustration falls by 3", 3, 3, 5, 5, 12, 100, 1.5f, 99, -1.5f},
      {"negative value raises frustration", 0, 4, 5, 5, 18, -10, -1.5f, -9, 1.5f},
      {"at the base nothing moves", 1, 3, 5, 5, 24, 40, 0, 40, 0},
      {"not on a sixth day", 3, 3, 5, 5, 5, 150, 1.5f, 150, 1.5f},
      {"clamped at 200", 3, 3, 5, 5, 0, 250, 0, 199, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVXCountry& a = MakeCountry(1, c.govA);
    MakeCountry(2, c.govB);
    Interventionism(1, c.interventionismA);
    Interventionism(2, c.interventionismB);
    CVXDipRelation& r = Relation(1, 2);
    r.m_Value = c.value;
    r.m_Frustration = c.frustration;
    SetDay(c.day);
    Drift(a);
    EXPECT_FLOAT_EQ(r.GetValue(), c.valueAfter);
    EXPECT_FLOAT_EQ(r.GetFrustration(), c.frustrationAfter);
    // Rebuilds the world for the next row, which makes countries 1 and 2 anew. The references a
    // and r must not be used after this call.
    TearDown();
    SetUp();
  }
}

// The drift of one record as written first: every write and read clamped.
void PlainDrift(float& value, float& frustration, float base, float step) {
  const float read = CVXDipRelation::Clamp200(value);
  // A value equal to the base takes neither branch. The step is not cut off at the base: 80.5
  // falls to 79.5, and 79.5 with a step of 0.8 rises to 80.3.
  if (read > base)
    value = CVXDipRelation::Clamp200(read - 1.0f);
  else if (read < base)
    value = CVXDipRelation::Clamp200(read + step);
  // The value is tested after its own step. With -0.5, a base of 80 and a step of 0.8 it has
  // become 0.3, so a frustration of 0 stays; -10 would still be negative at -9.2 and raise it to
  // 3.
  const float f = CVXDipRelation::Clamp200(frustration);
  if (f > 0.0f)
    frustration = CVXDipRelation::Clamp200(f - 3.0f);
  else if (CVXDipRelation::Clamp200(value) < 0.0f)
    frustration = CVXDipRelation::Clamp200(f + 3.0f);
}

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN match an identical NaN, neither of
// which a float comparison does.
TEST_F(DiplomacyTest, TheDriftOfEveryRecordEqualsThePlainOneToTheBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The values sit on and beside the edges where a branch changes: at and beyond the clamp of 200,
  // around zero, within one step of the base of 80, and NaN.
  const float values[] = {-250.0f, -200.0f, -199.5f, -0.5f,  -0.0f,  0.0f,   0.3f, 79.5f,
                          80.0f,   80.5f,   199.5f,  200.0f, 201.0f, 250.0f, nan};
  const float frustrations[] = {-250.0f, -200.0f, -2.0f,  -0.0f,  0.0f,   1.5f,
                                2.9f,    3.0f,    199.0f, 200.0f, 250.0f, nan};
  // Governments 3 and 3: a base of 80; interventionism 5 and 7: steps of 1 and 0.6.
  CVXCountry& a = MakeCountry(1, 3);
  CVXCountry& b = MakeCountry(2, 3);
  Interventionism(2, 7);
  ASSERT_EQ(a.m_pDiplomacy->CalcBaseRelationWith(2), 80);
  // Computed from the getters rather than written as 0.8, since the literal may differ from the
  // computed mean in its last bit and the comparison below allows no such difference.
  const float step = (a.m_pDomesticPolicy->GetRelNormalizationMod() +
                      b.m_pDomesticPolicy->GetRelNormalizationMod()) *
                     0.5f;
  ASSERT_NEAR(step, 0.8f, 1e-6f);
  SetDay(6);
  CVXDipRelation& r = Relation(1, 2);
  for (float value : values)
    for (float frustration : frustrations) {
      r.m_Value = value;
      r.m_Frustration = frustration;
      float expectedValue = value, expectedFrustration = frustration;
      PlainDrift(expectedValue, expectedFrustration, 80.0f, step);
      Drift(a);
      EXPECT_EQ(std::bit_cast<uint32_t>(float{r.m_Value}), std::bit_cast<uint32_t>(expectedValue))
          << value << " " << frustration;
      EXPECT_EQ(std::bit_cast<uint32_t>(r.m_Frustration),
                std::bit_cast<uint32_t>(expectedFrustration))
          << value << " " << frustration;
    }
}

// Here the event goes through the country instead of straight to its diplomacy. Day 12 is a sixth
// day and 150 lies above the base, so one delivery shows as 149; a second would show as 148.
TEST_F(DiplomacyTest, TheCountryOffersItsDayEventsToItsDiplomacy) {
  CVXCountry& a = MakeCountry(1, 3);
  MakeCountry(2, 3);
  Relation(1, 2).m_Value = 150;
  SetDay(12);
  CVXGenericEvent day(_CVXEVT_TIMER_DAY_, CVXID(ID_COUNTRY, 1));
  a.UpdateSubObjects(&day);
  EXPECT_FLOAT_EQ(Relation(1, 2).GetValue(), 149);
}

TEST_F(DiplomacyTest, DriftLeavesNoCountriesAloneAndUsesTheOwnStepForMissingOnes) {
  CVXCountry& a = MakeCountry(1, 2);
  Interventionism(1, 7);  // a step of 0.6
  for (int id : {0, 163, 185}) Relation(1, id).m_Value = -50;
  Relation(1, 40).m_Value = -50;  // no such country: base 0, the owner's step alone
  SetDay(0);
  Drift(a);
  for (int id : {0, 163, 185}) EXPECT_FLOAT_EQ(Relation(1, id).GetValue(), -50);
  // This is -50 plus the single step of 0.6; no mean is taken with a second country. The value is
  // still negative afterwards, so frustration goes from 0 to 3.
  EXPECT_FLOAT_EQ(Relation(1, 40).GetValue(), -49.4f);
  EXPECT_FLOAT_EQ(Relation(1, 40).GetFrustration(), 3);
}

TEST_F(DiplomacyTest, GameStartValidatesTheWarFlagBeforeDrifting) {
  CVXCountry& a = MakeCountry(1);
  MakeCountry(2);
  Relation(1, 2).m_bAtWar = true;
  Relation(1, 50).m_bAtWar = true;
  SetDay(3);
  CVXGenericEvent start(_CVXEVT_GAME_STARTED_, CVXID(ID_COUNTRY, 1));
  a.m_pDiplomacy->Update(&start);
  EXPECT_TRUE(a.m_pDiplomacy->m_bAtWar);
  Relation(1, 2).m_bAtWar = false;
  a.m_pDiplomacy->Validate();
  EXPECT_FALSE(a.m_pDiplomacy->m_bAtWar);  // country 50 does not exist
}

TEST_F(DiplomacyTest, AllianceFlagsIncludeTheMemberItselfAndNoneOfADestroyedAlliance) {
  MakeCountry(1);
  MakeCountry(2);
  MakeCountry(3);
  CVXAlliance* alliance = Alliance({1});
  CVXDipRelation::SetFlags();
  EXPECT_TRUE(Relation(1, 1).m_bAllied);
  EXPECT_FALSE(Relation(1, 2).m_bAllied);
  alliance->AddParticipant(2);
  CVXCountry::Get(2)->m_pAlliance = alliance;
  CVXDipRelation::SetFlags();
  EXPECT_TRUE(Relation(1, 2).m_bAllied);
  EXPECT_TRUE(Relation(2, 1).m_bAllied);
  EXPECT_FALSE(Relation(3, 1).m_bAllied);
  // The alliance object stays, yet the next SetFlags takes the flags away again, the member's own
  // included: the pass clears this flag as well as setting it.
  alliance->m_bDestroyed = true;
  CVXDipRelation::SetFlags();
  EXPECT_FALSE(Relation(1, 2).m_bAllied);
  EXPECT_FALSE(Relation(1, 1).m_bAllied);
}

TEST_F(DiplomacyTest, AllianceFlagsPairOnlyTheMembersOfTheSameAlliance) {
  for (int id : {1, 2, 3, 4, 5, 7}) MakeCountry(id);
  // Members of two alliances between each other by id, one alliance destroyed, 5 in none.
  Alliance({1, 4});
  Alliance({3, 2});
  Alliance({7})->m_bDestroyed = true;
  CVXDipRelation::SetFlags();
  // Members are paired with themselves too, so two alliances of two give 8 of the 36 pairs.
  // Countries 5 and 7 appear in none, not even with themselves.
  const std::set<std::pair<int, int>> allied = {{1, 1}, {1, 4}, {4, 1}, {4, 4},
                                                {2, 2}, {2, 3}, {3, 2}, {3, 3}};
  for (int from : {1, 2, 3, 4, 5, 7})
    for (int to : {1, 2, 3, 4, 5, 7})
      EXPECT_EQ(static_cast<bool>(Relation(from, to).m_bAllied), allied.count({from, to}) == 1)
          << from << " " << to;
}

TEST_F(DiplomacyTest, AWarSetsBothRecordsAndDropsASideThatLostItsMembers) {
  for (int id : {1, 2, 3, 4}) MakeCountry(id);
  CVXWar* war = new CVXWar;
  // Country 1 opens the attacking side and country 3 the defending one; the second argument of
  // Join picks the side, true for that of country 1.
  war->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
             CVXDynamicObject::GetUniqueDynamicID(), 1, 3, CDate{0, 0, 0, 1939});
  war->Join(2, true);
  war->Join(4, false);
  gGlobal.m_Wars.AddTail(war);
  CVXDipRelation::SetFlags();
  EXPECT_TRUE(Relation(1, 3).m_bAtWar);
  EXPECT_TRUE(Relation(3, 1).m_bAtWar);
  EXPECT_TRUE(Relation(2, 4).m_bAtWar);
  EXPECT_TRUE(Relation(1, 2).m_bSameSide);
  EXPECT_TRUE(Relation(4, 3).m_bSameSide);
  EXPECT_FALSE(Relation(1, 3).m_bSameSide);
  // The lookup works from either side and for countries that joined later, but finds nothing
  // between two on the same side.
  EXPECT_EQ(CVXCountry::Get(1)->m_pDiplomacy->GetWarWith(3), war);
  EXPECT_EQ(CVXCountry::Get(4)->m_pDiplomacy->GetWarWith(2), war);
  EXPECT_EQ(CVXCountry::Get(1)->m_pDiplomacy->GetWarWith(2), nullptr);

  // The defenders are gone: the war leaves the list; the flag stays until peace is made.
  Queue().Delete(CVXCountry::Get(3));
  Queue().Delete(CVXCountry::Get(4));
  // Unlike the alliance flag, m_bAtWar is not cleared by this pass when its war has gone, so a
  // record can say war with no war in the list. The war pointer must not be used beyond this
  // point.
  CVXDipRelation::SetFlags();
  EXPECT_TRUE(gGlobal.m_Wars.IsEmpty());
  EXPECT_TRUE(Relation(1, 3).m_bAtWar);
}

TEST_F(DiplomacyTest, APendingPeaceOfferMarksBothCountries) {
  MakeCountry(1);
  MakeCountry(2);
  CVXPeaceOffer* offer = new CVXPeaceOffer;
  offer->m_From = 1;
  offer->m_To = 2;
  gGlobal.m_PeaceOffers.AddTail(offer);
  // One offer in one direction is enough; the pass sets the flag in the records of both sender and
  // receiver.
  CVXDipRelation::SetFlags();
  EXPECT_TRUE(Relation(1, 2).m_bPeaceOffer);
  EXPECT_TRUE(Relation(2, 1).m_bPeaceOffer);
}

// Given in the first hour of 1936, the guarantee covers five years of twelve months. The last hour
// of 1940 is still inside; the first hour of 1941 is 60 months on and already outside.
TEST_F(DiplomacyTest, AGuaranteeHoldsForSixtyMonths) {
  CVXCountry& a = MakeCountry(1);
  Relation(1, 2).SetGuaranteeDate(CDate{0, 0, 0, 1936});
  gpTimer->SetDate(CDate{23, 29, 11, 1940});
  EXPECT_TRUE(a.m_pDiplomacy->AmIGuaranteeing(2));
  gpTimer->SetDate(CDate{0, 0, 0, 1941});
  EXPECT_FALSE(a.m_pDiplomacy->AmIGuaranteeing(2));
  EXPECT_FALSE(a.m_pDiplomacy->AmIGuaranteeing(3));  // never given: year 0
}

TEST_F(DiplomacyTest, TheRelationBlockKeepsWhatItSaysAndSkipsEmptyRecords) {
  CVXCountry& a = MakeCountry(1);
  MakeCountry(2);
  MakeCountry(3);
  MakeCountry(4);
  MakeCountry(6);
  MakeCountry(7);
  CVXDipRelation& r = Relation(1, 2);
  r.m_Value = 12.5f;
  r.m_Frustration = -3;
  r.m_bTrade = true;
  r.m_bRefuseTrade = true;
  r.m_bAccess = true;
  r.m_WarnedDate = CDate{0, 4, 2, 1937};
  r.SetGuaranteeDate(CDate{5, 1, 0, 1938});
  Relation(1, 3).SetGuaranteeDate(CDate{0, 0, 0, 1936});  // a date alone is kept
  Relation(1, 6).m_WarnedDate = CDate{0, 0, 3, 1939};
  Relation(1, 7).m_WarnedDate = CDate{0, 0, 3, 0};  // year 0: never warned
  Relation(1, 4).m_Value = std::nanf("");           // a NaN is not 0
  {
    TreeHolder block(a.m_pDiplomacy->GetScript());
    // Countries 2, 3, 4 and 6 have something to keep, which makes four entries; 7 has a date
    // without a year and adds none.
    EXPECT_EQ(block.root->GetSList()->GetSize(), 4);
  }
  Relation(1, 4).m_Value = 0;
  {
    TreeHolder block(a.m_pDiplomacy->GetScript());
    EXPECT_EQ(block.root->GetSList()->GetSize(), 3) << "an empty record is skipped";
  }

  CVXCountry& b = MakeCountry(5);
  BlockParser parser(BlockBytes(a.m_pDiplomacy->GetScript()));
  EXPECT_EQ(b.m_pDiplomacy->ParseFields(*parser), 0);
  const CVXDipRelation& read = Relation(5, 2);
  EXPECT_FLOAT_EQ(read.m_Value, 12.5f);
  EXPECT_FLOAT_EQ(read.m_Frustration, -3);
  EXPECT_TRUE(read.m_bTrade && read.m_bRefuseTrade && read.m_bAccess);
  EXPECT_EQ(read.m_WarnedDate.GetHours(), (CDate{0, 4, 2, 1937}).GetHours());
  EXPECT_EQ(read.GetGuaranteeDate().GetHours(), (CDate{5, 1, 0, 1938}).GetHours());
  // The owner is not carried over with the text: the record must belong to the country that read
  // it.
  EXPECT_EQ(read.m_pOwner, &b);
  // The guarantee given without any other tie still holds after the load.
  gpTimer->SetDate(CDate{0, 0, 0, 1937});
  EXPECT_TRUE(b.m_pDiplomacy->AmIGuaranteeing(3));
  EXPECT_EQ(Relation(5, 3).GetGuaranteeDate().GetHours(), (CDate{0, 0, 0, 1936}).GetHours());
  EXPECT_EQ(Relation(5, 6).m_WarnedDate.GetHours(), (CDate{0, 0, 3, 1939}).GetHours());
  // Written again, the block is the same.
  EXPECT_EQ(BlockBytes(b.m_pDiplomacy->GetScript()), BlockBytes(a.m_pDiplomacy->GetScript()));
}

TEST_F(DiplomacyTest, BadRelationBlocksStopWithTheirMessages) {
  CVXCountry& a = MakeCountry(1);
  // Each row pairs a block with a piece of the message that has to stop the reading: a value where
  // a block belongs, a word that is no yes or no, an unknown field, and a text cut off in the
  // middle.
  ExpectEachStops(
      {
          {"{ relation = GER }", "No left curly"},
          {"{ relation = { tag = GER refusetrade = maybe } }", "Illegal argument"},
          {"{ relation = { tag = GER colour = red } }", "Relation : Unexpected field"},
          {"{ relation = { tag = GER value = 3", "the file ends"},
      },
      [&](CVXParser& parser) { a.m_pDiplomacy->ParseFields(parser); });
  // Outside a relation an unknown statement is passed over, while inside one an unknown field
  // stops the reading. The non_aggression field is accepted, and a value that is no number leaves
  // the relation at 0.
  BlockParser ignored(
      "{ other = { x = 1 } relation = { tag = GER non_aggression = yes value = x } }");
  EXPECT_EQ(a.m_pDiplomacy->ParseFields(*ignored), 0);
  EXPECT_FLOAT_EQ(Relation(1, 3).m_Value, 0);
}

TEST_F(DiplomacyTest, ActionNamesComeFromTheTextDatabase) {
  AddText("DIP_SUE_FOR_PEACE", "Sue for peace");
  EXPECT_STREQ(CVXDiplomacy::GetActionName(DIPLO_SUE_FOR_PEACE, 0), "Sue for peace");
  // Numbers outside the actions, here 26 and -1, give a null pointer, so a caller has to check
  // before using the name.
  EXPECT_EQ(CVXDiplomacy::GetActionName(26, 0), nullptr);
  EXPECT_EQ(CVXDiplomacy::GetActionName(-1, 0), nullptr);
}

}  // namespace
