// The kept index of who guarantees a country: it equals the guarantors read afresh from every
// country's records after each kind of change, and the guarantors worked by hand.
#include <bitset>
#include <set>

#include "DiplomacyFixture.h"
#include "session/timer.h"

namespace {

class GuarantorsTest : public DatedDiplomacyFixture {
 protected:
  // The guarantors read from every country's records now.
  static std::set<int> Fresh(int country) {
    std::set<int> ids;
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      const CVXCountry* c = CVXCountry::Get(id);
      if (c != nullptr && c->m_pDiplomacy != nullptr && c->m_pDiplomacy->AmIGuaranteeing(country))
        ids.insert(id);
    }
    return ids;
  }
  // The kept index, checked against the fresh reading.
  static std::set<int> Kept(int country) {
    const std::bitset<COUNTRY_COUNT>& bits = CVXDiplomacy::GuarantorsOf(country);
    std::set<int> ids;
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (bits.test(static_cast<size_t>(id))) ids.insert(id);
    EXPECT_EQ(ids, Fresh(country));
    EXPECT_EQ(CVXDiplomacy::GuarantorsTable()[country], bits) << "the table of all countries";
    return ids;
  }
};

TEST_F(GuarantorsTest, TheIndexFollowsEveryKindOfChange) {
  using Ids = std::set<int>;
  EXPECT_EQ(Kept(2), Ids{});

  // A guarantee given: seven months old, it holds.
  Relation(1, 2).SetGuaranteeDate(CDate{0, 0, 5, 1937});
  EXPECT_EQ(Kept(2), Ids{1});
  // Sixty-one months old: it lapsed long ago.
  Relation(3, 2).SetGuaranteeDate(CDate{0, 0, 11, 1932});
  EXPECT_EQ(Kept(2), Ids{1});
  // Fifty-nine months.
  Relation(3, 2).SetGuaranteeDate(CDate{0, 0, 1, 1933});
  EXPECT_EQ(Kept(2), (Ids{1, 3}));
  EXPECT_EQ(Kept(1), Ids{});

  // The clock runs on: at 1938-02-01 the guarantee of 1933-02-01 is sixty months old.
  gpTimer->SetDate(CDate{23, 29, 0, 1938});
  EXPECT_EQ(Kept(2), (Ids{1, 3}));
  gpTimer->SetDate(CDate{0, 0, 1, 1938});
  EXPECT_EQ(Kept(2), Ids{1});

  // War lapses the guarantees between the two.
  CVXCountry::Get(1)->SetAtWar(2);
  EXPECT_EQ(Kept(2), Ids{});

  // A new country's records hold no guarantee until it gives one.
  Relation(4, 2).SetGuaranteeDate(CDate{0, 0, 0, 1938});
  EXPECT_EQ(Kept(2), Ids{4});
  MakeCountry(5);
  EXPECT_EQ(Kept(2), Ids{4});
  Relation(5, 2).SetGuaranteeDate(CDate{0, 0, 0, 1938});
  EXPECT_EQ(Kept(2), (Ids{4, 5}));

  // A guarantor put under another id, and a table entry emptied by hand.
  CVXCountry* four = CVXCountry::_pCountry[4];
  CVXCountry::_pCountry[7] = four;
  CVXCountry::_pCountry[4] = nullptr;
  EXPECT_EQ(Kept(2), (Ids{5, 7}));
  CVXCountry::_pCountry[4] = four;
  CVXCountry::_pCountry[7] = nullptr;
  EXPECT_EQ(Kept(2), (Ids{4, 5}));

  // Records read from a saved block: a guarantee of thirteen months ago (FRA is country 2).
  MakeCountry(6);
  BlockParser parser(
      "{ relation = { tag = FRA value = 10 guaranteed = { year = 1937 month = january day = 0 "
      "hour = 0 } } }");
  EXPECT_EQ(CVXCountry::Get(6)->m_pDiplomacy->ParseFields(*parser), 0);
  EXPECT_EQ(Kept(2), (Ids{4, 5, 6}));

  // Ids outside the table have no guarantors.
  EXPECT_TRUE(CVXDiplomacy::GuarantorsOf(-1).none());
  EXPECT_TRUE(CVXDiplomacy::GuarantorsOf(COUNTRY_COUNT).none());
}

TEST_F(GuarantorsTest, TheDatesAreReadFromEveryFieldOfTheRecord) {
  using Ids = std::set<int>;
  MakeCountry(5);
  // Now is 1938-01-01 0:00, 16,727,040 hours.
  // 1932-12-30 23:00: 43,201 hours old, five years and an hour: lapsed.
  Relation(1, 2).SetGuaranteeDate(CDate{23, 29, 11, 1932});
  // 1933-01-01 1:00: 43,199 hours old, four years and eleven months: it holds.
  Relation(3, 2).SetGuaranteeDate(CDate{1, 0, 0, 1933});
  // Fields that are not all 0 but come to 0 hours: no date, long lapsed.
  Relation(4, 2).SetGuaranteeDate(CDate{-24, 1, 0, 0});
  // A month below 0: 1933-12-01, four years and a month old: it holds.
  Relation(5, 2).SetGuaranteeDate(CDate{0, 0, -1, 1934});
  EXPECT_EQ(Kept(2), (Ids{3, 5}));
  // A date set back to all 0 holds no more.
  Relation(3, 2).SetGuaranteeDate(CDate{});
  EXPECT_EQ(Kept(2), Ids{5});
}

TEST_F(GuarantorsTest, EveryWriterOfADateIsFollowed) {
  using Ids = std::set<int>;
  // The setter.
  Relation(1, 2).SetGuaranteeDate(CDate{0, 0, 5, 1937});
  EXPECT_EQ(Kept(2), Ids{1});
  // A record copied over another brings its date.
  Relation(3, 2) = Relation(1, 2);
  EXPECT_EQ(Kept(2), (Ids{1, 3}));
  // A record read from its block in place.
  BlockParser parser("{ tag = FRA guaranteed = { year = 1937 month = march day = 0 hour = 0 } }");
  EXPECT_EQ(Relation(4, 2).ParseFields(*parser), 0);
  EXPECT_EQ(Kept(2), (Ids{1, 3, 4}));
  // A diplomacy made anew where one was deleted holds no date, wherever it is made.
  CVXCountry* three = CVXCountry::Get(3);
  delete three->m_pDiplomacy;
  three->m_pDiplomacy = new CVXDiplomacy(three);
  three->m_pDiplomacy->Init();
  EXPECT_EQ(Kept(2), (Ids{1, 4}));
  // The same records dated again and again, and set back to 0 in the end.
  for (int month = 0; month < 300; ++month) {
    Relation(1, 2).SetGuaranteeDate(CDate{0, 0, month % 12, 1937});
    Relation(1, 3).SetGuaranteeDate(CDate{0, 0, month % 12, 1937});
  }
  EXPECT_EQ(Kept(2), (Ids{1, 4}));
  EXPECT_EQ(Kept(3), Ids{1});
  Relation(1, 3).SetGuaranteeDate(CDate{});
  EXPECT_EQ(Kept(3), Ids{});
}

}  // namespace
