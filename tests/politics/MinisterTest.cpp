// Tests of ministers: the vocabulary of government and the minister block.
#include <memory>

#include "PoliticsTestSupport.h"
#include "politics/Minister.h"

namespace {

// Covers the words and numbers a minister is described with, the limits his setters enforce, and
// the block he is read from and written to. Read parses a block into a new minister and hands over
// ownership; the identity registry is fresh for each test, so ids may repeat between tests but not
// among ministers alive in one. Out-of-range values are treated in two ways: setters and loyalty
// bring them into range, while a bad trait, post or field name in a block stops with an assertion.
class MinisterTest : public PoliticsTest {
 protected:
  // A minister read from the inside of a block.
  std::unique_ptr<CMinister> Read(const std::string& block) {
    // The text begins after the opening brace, which a block reader expects to be consumed
    // already, but it must still carry the closing one.
    TextParser parser(block);
    auto minister = std::make_unique<CMinister>();
    minister->ParseFields(*parser);
    return minister;
  }
};

// Positions run from 0 to 9, and any other number tested gives the word "tag", which in turn is
// found as 10. Unknown category words and abbreviations fall back to 4.
TEST_F(MinisterTest, PositionsIdeologiesAndAlignments) {
  EXPECT_STREQ(CMinister::GetToken(0), "HeadOfState");
  EXPECT_STREQ(CMinister::GetToken(9), "ChiefOfAir");
  EXPECT_STREQ(CMinister::GetToken(10), "tag");
  EXPECT_STREQ(CMinister::GetToken(-1), "tag");
  EXPECT_EQ(CMinister::FindType("ChiefOfNavy"), 8);
  EXPECT_EQ(CMinister::FindType("tag"), 10);
  EXPECT_STREQ(CMinister::GetCategoryToken(0), "nazi");
  EXPECT_STREQ(CMinister::GetCategoryToken(12), "market_liberal");
  EXPECT_EQ(CMinister::FindCategoryType("stalinist"), 9);
  EXPECT_EQ(CMinister::FindCategoryType("monarchist"), 4);
  EXPECT_EQ(CMinister::FindCategory("lwr"), 7);
  EXPECT_EQ(CMinister::FindCategory("ST"), 9);
  EXPECT_EQ(CMinister::FindCategory("XY"), 4);
  // The rows sit on the borders of the groups: 0 to 2 fascist, 3 to 6 democratic, 7 to 9
  // communist. Outside them the two answers part: -1 and 10 both have alignment 2, yet -1 counts
  // as fascist and 10 as communist.
  const struct {
    int category, alignment;
    bool fascist, democratic, communist;
  } cases[] = {{-1, 2, true, false, false}, {0, 1, true, false, false}, {2, 1, true, false, false},
               {3, 2, false, true, false},  {6, 2, false, true, false}, {7, 0, false, false, true},
               {9, 0, false, false, true},  {10, 2, false, false, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(CMinister::GetAlignmentType(c.category), c.alignment) << c.category;
    EXPECT_EQ(CMinister::IsFascist(c.category), c.fascist) << c.category;
    EXPECT_EQ(CMinister::IsDemocratic(c.category), c.democratic) << c.category;
    EXPECT_EQ(CMinister::IsCommunist(c.category), c.communist) << c.category;
  }
  EXPECT_EQ(CMinister::GetCategoryName(10), nullptr);
  EXPECT_EQ(CMinister::GetGovernmentName(-1), nullptr);
  // Each pair is an input and its expected cabinet; 5 and -1, just outside the range 0 to 4, give
  // 0.
  const int shadows[][2] = {{0, 3}, {1, 4}, {2, 7}, {3, 6}, {4, 5}, {5, 0}, {-1, 0}};
  for (const auto& s : shadows) EXPECT_EQ(CMinister::GetShadowCabinetType(s[0]), s[1]);
}

// There are six loyalty words, 0 to 5, but a set loyalty is held within 0 to 4, so a 5 can come
// only from the constructor.
TEST_F(MinisterTest, LoyaltyWordsAndSetters) {
  EXPECT_EQ(CMinister::FindLoyalty("Very Low"), 0);
  EXPECT_EQ(CMinister::FindLoyalty("high"), 3);
  EXPECT_EQ(CMinister::FindLoyalty("Undying"), 5);
  EXPECT_EQ(CMinister::FindLoyalty("na"), 0);
  EXPECT_EQ(AssertionOf([] { CMinister::FindLoyalty("Fickle"); }),
            "Unknown minister loyalty: Fickle");
  CMinister minister;
  EXPECT_EQ(minister.GetLoyalty(), 5) << "the constructor's value, until set";
  EXPECT_EQ(minister.GetCategory(), 4);
  EXPECT_EQ(minister.GetCountry(), 164);
  minister.SetLoyalty(CMinister::FindLoyalty("Undying"));
  EXPECT_EQ(minister.GetLoyalty(), 4) << "undying is stored as very high";
  minister.SetLoyalty(-2);
  EXPECT_EQ(minister.GetLoyalty(), 0);
  // A number too large is stored as 81, the value that has no name and no effect text.
  minister.SetPersonality(200);
  EXPECT_EQ(minister.GetPersonality(), 81);
  // A picture name may have at most 63 characters. One of 64 is not cut short but leaves the name
  // empty.
  minister.SetPicName(std::string(64, 'p').c_str());
  EXPECT_STREQ(minister.GetPicName(), "");
  minister.SetPicName(std::string(63, 'p').c_str());
  EXPECT_EQ(std::string(minister.GetPicName()), std::string(63, 'p'));
  minister.AddAcceptedCategory(8);
  minister.AddAcceptedCategory(9);
  EXPECT_EQ(minister.GetCategory(), 8) << "the first accepted category becomes the minister's";
  EXPECT_TRUE(minister.AcceptsCategory(9));
  EXPECT_FALSE(minister.AcceptsCategory(7));
}

// What comes back is the cleaned content, not the same text: the repeated fascist is dropped,
// loyalty 9 becomes 4, and b_years is read but not written. Category and cabinet order is kept,
// which matters because the first category is the minister's own.
TEST_F(MinisterTest, ABlockReadsAndIsWrittenBackTheSame) {
  CVXCountry& country = Make(5);
  const std::string block =
      "id = { type = 9 id = 77 } name = \"Anna Kell\" picture = \"M77\" position = ForeignMinister "
      "category = fascist category = nazi category = fascist cabinet = cabinet_a cabinet = "
      "replacement cabinet = shadow_CE trait = 80 loyalty = 9 year = 1936 a_years = { 1938 1940 } "
      "b_years = { 1941 } }";
  TextParser parser(block);
  (*parser).SetCurrentCountry(&country);
  CMinister minister;
  minister.ParseFields(*parser);
  EXPECT_EQ(minister.GetID(), DynamicID(9, 77));
  EXPECT_STREQ(minister.GetName(), "Anna Kell");
  EXPECT_EQ(minister.GetPosition(), 2);
  EXPECT_EQ(minister.GetCategory(), 1);
  EXPECT_EQ(minister.GetAcceptedCategories().GetSize(), 2);
  EXPECT_EQ(minister.GetCabinets().GetSize(), 3);
  EXPECT_EQ(minister.GetPersonality(), 80);
  EXPECT_EQ(minister.GetLoyalty(), 4);
  EXPECT_EQ(minister.GetStartYear(), 1936);
  EXPECT_EQ(minister.GetCountry(), 5) << "the country of the block being read";

  const std::string written = Written(minister.GetScript());
  EXPECT_EQ(Compact(written),
            "{ id = { type = 9 id = 77 } name = \"Anna Kell\" picture = \"M77\" "
            "position = ForeignMinister category = fascist category = nazi cabinet = cabinet_a "
            "cabinet = replacement cabinet = shadow_CE trait = 80 loyalty = 4 year = 1936 "
            "a_years = { 1938 1940 } }");
  // The first minister is still alive and holds id 9/77. Without clearing the registry, reading
  // the copy would stop because the id is already used.
  CIdentity::TotalInit(NOID, 0);
  TextParser again(Inside(written));
  CMinister copy;
  copy.ParseFields(*again);
  // The second writing is compared without Compact, so the layout must match too.
  EXPECT_EQ(Written(copy.GetScript()), written);
}

TEST_F(MinisterTest, BlockEdgeCases) {
  // One block gathers several limits: a category given twice, a loyalty below 0, the lowest trait,
  // and a picture name one character too long.
  auto plain = Read(
      "id = { type = 9 id = 1 } category = leninist category = leninist "
      "loyalty = -3 trait = 0 picture = \"" +
      std::string(64, 'x') + "\" }");
  EXPECT_EQ(plain->GetAcceptedCategories().GetSize(), 1);
  EXPECT_EQ(plain->GetLoyalty(), 0);
  EXPECT_STREQ(plain->GetPicName(), "");
  EXPECT_EQ(Written(plain->GetScript()).find("a_years"), std::string::npos);

  // The first minister still holds 9/1 here, so the new id has to avoid it.
  auto unnamed = Read("name = \"Nobody\" }");
  EXPECT_EQ(unnamed->GetID().type, 9) << "a block without an id gets a new one of type 9";
  EXPECT_NE(unnamed->GetID(), DynamicID(9, 1)) << "never one a minister of the tables holds";
  // A minister of no post writes no post, so that his block reads back.
  EXPECT_EQ(Written(unnamed->GetScript()).find("position"), std::string::npos);
  // Nor a loyalty never set (the constructor's 5, which no reader can set).
  EXPECT_EQ(Written(unnamed->GetScript()).find("loyalty"), std::string::npos);

  // A block accepts traits 0 to 80 only. The 81 that SetPersonality stores for a number too large
  // is refused here, as is -1.
  EXPECT_NE(AssertionOf([&] {
              Read("trait = 81 }");
            }).find("unknown personality type in scenario file (minister)"),
            std::string::npos);
  EXPECT_NE(AssertionOf([&] {
              Read("trait = -1 }");
            }).find("unknown personality type in scenario file (minister)"),
            std::string::npos);
  // FindType knows the word "tag" as 10, so the reader has to refuse it by range, not because the
  // word is unknown.
  EXPECT_NE(AssertionOf([&] {
              Read("position = tag }");
            }).find("unknown government position in scenario file (minister)"),
            std::string::npos);
  EXPECT_NE(
      AssertionOf([&] { Read("salary = 3 }"); }).find("unknown lhs in scenario file (minister)"),
      std::string::npos);
  // The first minister is kept in a variable so that his id stays taken while the second block is
  // read.
  auto first = Read("id = { type = 9 id = 50 } }");
  EXPECT_NE(AssertionOf([&] { Read("id = { type = 9 id = 50 } }"); }).find("already used"),
            std::string::npos);
}

}  // namespace
