// The leader block: what it writes, reading it into a fresh leader or an existing one, and the
// country block's leader keys.
#include "country/CountryDB.h"
#include "tests/savefiles/SavedObjectsFixture.h"

namespace {

using LeaderBlocks = SavedObjects;

// A leader registered under a table id, owned by the world's leader list.
CVXLeader& TableLeader(uint32_t number, const char* name) {
  auto* leader = new CVXLeader;
  leader->Create(CVXID(ID_LEADER, number));
  leader->SetName(name);
  gGlobal.m_Leaders.AddTail(leader);
  return *leader;
}

}  // namespace

TEST_F(LeaderBlocks, ALeaderWritesEveryStatementInOrder) {
  CVXLeader& leader = TableLeader(350, "Ramos");
  leader.SetPictureName("gfx\\ramos.bmp");
  leader.SetType(LEADER_ADMIRAL);
  leader.location = 37;
  leader.rank = 2;
  // Rank 0 in 1941, rank 1 in 1938, rank 2 in 1936, rank 3 in 1930: written rank 3 first.
  leader.rank_year[0] = 1941;
  leader.rank_year[1] = 1938;
  leader.rank_year[2] = 1936;
  leader.rank_year[3] = 1930;
  leader.max_skill = 4;
  leader.dormant = true;
  leader.startyear = 1930;
  leader.endyear = 1970;
  leader.skill = 3;
  leader.experience = 55.5f;
  leader.traits = (1u << TRAIT_LOGISTICS_WIZARD) | (1u << TRAIT_SPOTTER);
  EXPECT_EQ(Written(LeaderScript(leader)),
            "{ id = { type = 6 id = 350 } name = \"Ramos\" picture = \"gfx\\ramos.bmp\" "
            "category = admiral location = 37 rank = 2 rank_year = 1930 rank_year = 1936 "
            "rank_year = 1938 rank_year = 1941 max_skill = 4 dormant = yes startyear = 1930 "
            "endyear = 1970 skill = 3 experience = 55.5000 trait = logistics_wizard "
            "trait = spotter }");
  // No picture, no experience, no traits, no location: none of them written.
  leader.SetPictureName("");
  leader.experience = 0.0f;
  leader.traits = 0;
  leader.location = 0;
  leader.SetType(LEADER_AIR);
  const std::string bare = Written(LeaderScript(leader));
  for (const char* absent : {"picture", "experience", "trait", "location"})
    EXPECT_EQ(bare.find(absent), std::string::npos) << absent;
  EXPECT_NE(bare.find("category = commander"), std::string::npos);
}

// Hand-written blocks of every category read and written back give the same text.
TEST_F(LeaderBlocks, HandWrittenBlocksReadBackToTheSameText) {
  const char* blocks[] = {
      "{ id = { type = 6 id = 701 } name = \"Ayala\" picture = \"gfx\\a.bmp\" category = general "
      "location = 12 rank = 3 rank_year = 1920 rank_year = 1938 rank_year = 1990 "
      "rank_year = 1990 max_skill = 5 startyear = 1930 endyear = 1950 skill = 2 "
      "experience = 20.0000 }",
      "{ id = { type = 6 id = 702 } name = \"Cervera\" picture = \"gfx\\c.bmp\" category = admiral "
      "rank = 1 "
      "rank_year = 1920 rank_year = 1930 rank_year = 1936 rank_year = 1990 max_skill = 7 "
      "dormant = yes startyear = 1925 endyear = 1944 skill = 6 experience = 190.0000 "
      "trait = seawolf trait = fleet_destroyer }",
      "{ id = { type = 4712 id = 88 } name = \"Random\" picture = \"gfx\\r.bmp\" "
      "category = commander rank = 25 "
      "rank_year = 1990 rank_year = 1990 rank_year = 1990 rank_year = 1930 max_skill = 0 "
      "startyear = 1930 endyear = 1973 skill = 0 }",
  };
  for (const char* text : blocks) {
    SCOPED_TRACE(text);
    auto* leader = new CVXLeader;
    gGlobal.m_Leaders.AddTail(leader);
    ASSERT_EQ(ReadLeaderBlock(*leader, Parser(Body(text)), nullptr), 0);
    EXPECT_EQ(Written(LeaderScript(*leader)), text);
    EXPECT_EQ(leader->GetCountry(), owner_) << "the country whose block is read";
  }
}

// A picture a saved game names is checked as the header's pictures are: inside the data folder,
// or ignored (and then never written back).
TEST_F(LeaderBlocks, APictureOutsideTheDataFolderIsIgnored) {
  const struct {
    const char* picture;
    bool inside;
  } cases[] = {
      {"gfx\\leaders\\ramos.bmp", true}, {"..\\..\\etc\\passwd", false},
      {"../../etc/passwd", false},       {"/etc/passwd", false},
      {"gfx\\..\\..\\x.bmp", false},
  };
  for (const auto& c : cases) {
    auto* leader = new CVXLeader;
    gGlobal.m_Leaders.AddTail(leader);
    const std::string before = leader->GetPictureName() ? leader->GetPictureName() : "";
    ::testing::internal::CaptureStderr();
    ReadLeaderBlock(*leader, Parser(std::string("picture = \"") + c.picture + "\" }"), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const char* held = leader->GetPictureName();
    // An ignored picture leaves the leader's own (a fresh leader's default) as it was.
    EXPECT_EQ(held ? held : "", c.inside ? c.picture : before) << c.picture;
    const std::string written = Written(LeaderScript(*leader));
    EXPECT_EQ(written.find(c.picture) != std::string::npos, c.inside) << written;
    EXPECT_EQ(said.find("outside the data folder") != std::string::npos, !c.inside) << said;
  }
}

TEST_F(LeaderBlocks, ExperienceIsRaisedToTheSkillsThreshold) {
  const struct {
    const char* body;
    float experience;
  } cases[] = {
      {"skill = 5 }", 120.0f},                   // the table's value for skill 5
      {"skill = 5 experience = 300 }", 300.0f},  // above it: kept
      {"experience = 300 skill = 5 }", 300.0f},  // in either order
      {"experience = -9 }", 0.0f},               // negative taken as 0
      {"skill = 14 }", 600.0f},                  // skill kept to 10
  };
  for (const auto& c : cases) {
    auto* leader = new CVXLeader;
    gGlobal.m_Leaders.AddTail(leader);
    ReadLeaderBlock(*leader, Parser(c.body), nullptr);
    EXPECT_EQ(leader->experience, c.experience) << c.body;
    EXPECT_NE(leader->GetID(), NOID) << "a leader read without id takes a new one";
  }
}

TEST_F(LeaderBlocks, ABlockNamingAnExistingLeaderUpdatesHim) {
  CVXLeader& old = TableLeader(500, "Old Name");
  CVXLeader fresh;
  CVXLeader* updated = nullptr;
  const int answer = ReadLeaderBlock(
      fresh,
      Parser("name = \"Before\" id = { type = 6 id = 500 } name = \"After\" skill = 2 "
             "rank_year = 1937 }"),
      &updated);
  EXPECT_EQ(answer, -3);
  EXPECT_EQ(updated, &old);
  EXPECT_STREQ(old.GetName(), "After");
  EXPECT_EQ(old.skill, 2);
  EXPECT_EQ(old.rank_year[3], 1937);
  EXPECT_STREQ(fresh.GetName(), "Before") << "what precedes the id changes the fresh leader";
  EXPECT_EQ(CVXLeader::GetLeader(CVXID(ID_LEADER, 500)), &old);
}

TEST_F(LeaderBlocks, BadBlocksAreRefusedWithAClearError) {
  CVXLeader leader;
  EXPECT_NE(RefusalOf([&] {
              ReadLeaderBlock(leader, Parser("category = marshal }"), nullptr);
            }).find("unknown leader type"),
            std::string::npos);
  EXPECT_NE(RefusalOf([&] {
              ReadLeaderBlock(leader, Parser("charisma = 3 }"), nullptr);
            }).find("Leader : unexpected field"),
            std::string::npos);
  // Not a number, or no province: ignored. A fifth rank year: ignored. Accepted keys that mean
  // nothing here pass.
  CVXLeader other;
  ReadLeaderBlock(other,
                  Parser("location = \"x\" rank = \"y\" location = 99999 rank_year = 1 "
                         "rank_year = 2 rank_year = 3 rank_year = 4 rank_year = 5 "
                         "special = { a = 1 } remark = \"r\" loyalty = 7 }"),
                  nullptr);
  EXPECT_EQ(other.location, 0);
  EXPECT_EQ(other.rank, 3);
  EXPECT_EQ(other.rank_year[3], 1);
  EXPECT_EQ(other.rank_year[0], 4);
  EXPECT_EQ(other.loyalty, 7);
}

TEST_F(LeaderBlocks, TheCountrysLeadersAreReadAndWrittenInOrder) {
  TableLeader(600, "Existing").SetCountry(owner_);
  ASSERT_STREQ(CCountryDB::IDToTag(kSpain), "SPA");
  SetDate(1940);
  ReadCountryStatements(
      "leader = { id = { type = 6 id = 601 } name = \"First\" endyear = 1945 } "
      "leader = { id = { type = 6 id = 600 } location = 9 } "
      "leader = { id = { type = 6 id = 602 } name = \"Retired\" endyear = 1939 } "
      "leader = { id = { type = 6 id = 603 } name = \"Last\" endyear = 1940 } ",
      *owner_);
  // The block naming leader 600 changed him and made no new leader.
  ASSERT_EQ(owner_->m_Leaders.GetSize(), 3);
  EXPECT_EQ(CVXLeader::GetLeader(CVXID(ID_LEADER, 600))->location, 9);
  for (auto it = owner_->m_Leaders.Head(); !it.IsNone(); it = it.Next())
    EXPECT_EQ(static_cast<CVXLeader*>(it.Get())->GetCountry(), owner_);
  // A leader whose service ended before this year is not written.
  const std::string text = WrittenKeys(*owner_, {KW_LEADER});
  EXPECT_NE(text.find("name = \"First\""), std::string::npos);
  EXPECT_EQ(text.find("Retired"), std::string::npos);
  EXPECT_LT(text.find("First"), text.find("Last"));
}

TEST_F(LeaderBlocks, AStolenLeaderChangesCountryUnlessHeCommands) {
  CVXCountry& spain = Make(kSpain);
  CVXLeader& free = TableLeader(610, "Free");
  free.SetCountry(&spain);
  free.dormant = true;
  spain.m_Leaders.AddTail(&free);
  CVXLeader& commanding = TableLeader(611, "Commanding");
  commanding.SetCountry(&spain);
  CVXLandUnit army;
  army.SetCountry(&spain);
  army.AddLeader(commanding.GetID());
  ReadCountryStatements("steal_leader = 610 steal_leader = 611 steal_leader = 999 ", *owner_);
  EXPECT_EQ(free.GetCountry(), owner_);
  EXPECT_FALSE(free.dormant);
  EXPECT_TRUE(owner_->m_Leaders.Contains(&free));
  EXPECT_FALSE(spain.m_Leaders.Contains(&free));
  EXPECT_EQ(commanding.GetCountry(), &spain) << "a leader who commands a unit stays";
  army.isBeingDeleted = true;
}

TEST_F(LeaderBlocks, DormantLeadersRetireWhenTheBlockEnds) {
  CVXLeader& sleeping = TableLeader(620, "Sleeping");
  sleeping.SetCountry(owner_);
  owner_->m_Leaders.AddTail(&sleeping);
  ReadCountryStatements("dormant_leaders = { 620 999 } ", *owner_);
  EXPECT_NE(CVXLeader::GetLeader(CVXID(ID_LEADER, 620)), nullptr) << "not before the end";
  RetireDormantLeaders(*owner_);
  EXPECT_EQ(CVXLeader::GetLeader(CVXID(ID_LEADER, 620)), nullptr);
  EXPECT_TRUE(owner_->m_Leaders.IsEmpty());
  EXPECT_TRUE(gGlobal.m_Leaders.IsEmpty());
}

TEST_F(LeaderBlocks, TheLeaderTableIsReadFromItsBlockAndWrittenWhole) {
  ASSERT_NE(owner_->m_pLeaderTable, nullptr);
  ReadCountryStatements(
      "leadertable = { historicalleader = { id = { type = 6 id = 630 } name = \"Hist\" } } ",
      *owner_);
  // A table block naming a leader that exists changes him and adds no unregistered leader.
  CVXLeader& existing = TableLeader(631, "Before");
  ReadCountryStatements(
      "leadertable = { historicalleader = { id = { type = 6 id = 631 } name = \"After\" } } ",
      *owner_);
  EXPECT_STREQ(existing.GetName(), "After");
  ASSERT_EQ(owner_->m_pLeaderTable->GetSize(), 1);
  const std::string text = WrittenKeys(*owner_, {KW_LEADERTABLE});
  EXPECT_EQ(text.rfind("{ leadertable = { historicalleader = { id = { type = 6 id = 630 } "
                       "name = \"Hist\"",
                       0),
            0u)
      << text;
}

// After a load the world's leaders go to their countries: only those that neither a country
// block nor a unit took, and each once.
TEST_F(LeaderBlocks, TheWorldsLeadersAreHandedOutOnceAndNotWhenTheyCommand) {
  CVXLeader& free = TableLeader(640, "Free");
  free.country = kPortugal;
  CVXLeader& commanding = TableLeader(641, "Commanding");
  commanding.country = kPortugal;
  CVXLandUnit army;
  army.SetCountry(nullptr);
  army.SetCommander(&commanding);
  commanding.SetUnit(&army);
  ReadCountryStatements("leader = { id = { type = 6 id = 642 } name = \"Read\" } ", *owner_);
  gGlobal.GiveOutLeaders();
  gGlobal.GiveOutLeaders();
  ASSERT_EQ(owner_->m_Leaders.GetSize(), 2);
  EXPECT_STREQ(static_cast<CVXLeader*>(owner_->m_Leaders.Head().Get())->GetName(), "Read");
  EXPECT_TRUE(owner_->m_Leaders.Contains(&free));
  EXPECT_FALSE(owner_->m_Leaders.Contains(&commanding));
  commanding.SetUnit(nullptr);
  army.SetCommander(nullptr);
}
