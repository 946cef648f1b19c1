// Leaders: experience, skill and promotion, rank years, the leader files and the leader server.
#include <cstring>
#include <string>

#include "country/CountryDB.h"
#include "military/LeaderServer.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Covers the life of a leader: gaining experience and rank, being read from semicolon-separated
// files, and being made on request by the leader server. The first tests work on local leaders and
// check the arithmetic directly. The file tests write rows into a scratch folder, load them into
// the global leader list and compare the fields. The last ones pass events to the server or to
// BuildAnnouncedLeader and look leaders up by id, so the order in which ids are taken and freed
// matters there.
class LeaderTest : public UnitsFixture {};

TEST_F(LeaderTest, ExperienceGainedByRankAndSkillGap) {
  // With d the gap between maximum skill and skill, a point of experience is worth d x d x 0.2 +
  // 1, then scaled by rank: 0.1 at rank 0, 0.33 at 1, 0.66 at 2 and full at 3. A gap of 10 gives
  // 21 a point; a gap of 0 gives 1, of which a third is kept, so 300 points add 100.
  const struct {
    int skill, maxSkill, rank;
    float amount;
    float experienceAfter;  // from the table value of the skill
    int skillAfter;
  } cases[] = {
      // d = 3: 3 x 3 x 0.2 + 1 = 2.8 a point.
      {2, 5, 3, 1.0f, 20.0f + 2.8f, 2},
      {2, 5, 0, 1.0f, 20.0f + 0.28f, 2},
      {2, 5, 1, 10.0f, 20.0f + 2.8f * 0.33f * 10.0f, 2},
      {2, 5, 2, 10.0f, 20.0f + 2.8f * 0.66f * 10.0f, 2},
      // Past the next threshold (40) a level is gained.
      {2, 5, 3, 10.0f, 20.0f + 28.0f, 3},
      // At the max skill a third as much, and never a further level.
      {4, 4, 3, 300.0f, 80.0f + 100.0f, 4},
      // One level at most per call.
      {0, 10, 3, 100.0f, 0.0f + 21.0f * 100.0f, 1},
  };
  for (const auto& c : cases) {
    CVXLeader leader;
    leader.max_skill = c.maxSkill;
    // SetSkill also loads the table experience of that skill, which is the base the expected
    // values start from, so it must come before AddExperience.
    leader.SetSkill(c.skill);
    leader.rank = c.rank;
    leader.AddExperience(c.amount);
    EXPECT_NEAR(leader.experience, c.experienceAfter, 1e-3f) << c.skill << " " << c.rank;
    EXPECT_EQ(leader.skill, c.skillAfter);
  }
}

TEST_F(LeaderTest, PromotionProgressAndSkillBounds) {
  CVXLeader leader;
  EXPECT_EQ(leader.rank, 3);
  leader.max_skill = 6;
  leader.SetSkill(3);
  leader.experience = 45.0f;
  // Skill 3 starts at 40 and skill 4 at 80, so 45 is (45 - 40) / (80 - 40) = 0.125 of the way.
  EXPECT_FLOAT_EQ(leader.GetExperienceProgress(), 0.125f);
  // Passing false makes the promotion cost a skill level and resets experience to the table value
  // of the lower skill; passing true, further down, raises the rank and leaves the skill alone.
  leader.Promote(false);
  EXPECT_EQ(leader.rank, 2);
  EXPECT_EQ(leader.skill, 2);
  EXPECT_FLOAT_EQ(leader.experience, 20.0f);
  leader.Promote(true);
  EXPECT_EQ(leader.rank, 1);
  EXPECT_EQ(leader.skill, 2);
  // Rank 0 is the highest. Promoting from there changes nothing, so no skill is lost either.
  leader.rank = 0;
  leader.Promote(false);
  EXPECT_EQ(leader.rank, 0);
  EXPECT_EQ(leader.skill, 2);
  CVXLeader novice;
  novice.experience = 7.0f;
  // Skill cannot fall below 0, but the 7 points gathered towards the next level are still lost.
  novice.Promote(false);
  EXPECT_EQ(novice.skill, 0);
  EXPECT_FLOAT_EQ(novice.experience, 0.0f);
  EXPECT_FALSE(novice.CanPromote());
  // SetSkill clamps to 0 to 10. At 10 there is no next threshold to measure against, so progress
  // reads 0.
  novice.SetSkill(14);
  EXPECT_EQ(novice.skill, 10);
  EXPECT_FLOAT_EQ(novice.experience, 600.0f);
  EXPECT_FLOAT_EQ(novice.GetExperienceProgress(), 0.0f);
  novice.SetSkill(-2);
  EXPECT_EQ(novice.skill, 0);
  // The maximum skill is set from construction on.
  EXPECT_EQ(CVXLeader().max_skill, CVXLeader::DEFAULT_MAX_SKILL);
}

TEST_F(LeaderTest, RankFollowsTheRankYearsAndServiceTheYears) {
  SetDate(CDate{0, 0, 0, 1937});
  CVXLeader leader;
  const int years[4] = {1940, 1938, 1936, 1930};  // ranks 0 to 3
  for (int r = 0; r < 4; ++r) leader.rank_year[r] = years[r];
  // Takes the highest rank whose year has come: in 1937 the years 1940 and 1938 are still ahead,
  // so rank 2 with 1936 is chosen.
  leader.SetToYearRank();
  EXPECT_EQ(leader.rank, 2);
  leader.startyear = 1938;
  EXPECT_FALSE(leader.IsActive());
  leader.startyear = 1936;
  // The end year is exclusive: a leader ending in 1937 is already out of service during 1937.
  leader.endyear = 1937;
  EXPECT_FALSE(leader.IsActive());
  leader.endyear = 1945;
  EXPECT_TRUE(leader.IsActive());
  leader.dormant = true;
  EXPECT_FALSE(leader.IsActive());
  auto& army = Unit<TestArmy>(own_);
  // Holding a unit outweighs the dormant flag, so a commander in the field counts as active.
  leader.SetUnit(&army);
  EXPECT_TRUE(leader.IsActive());
  leader.SetUnit(nullptr);
}

TEST_F(LeaderTest, TypesTraitsAndCommandLimits) {
  CVXLeader leader;
  // An unknown type number falls back to general.
  leader.SetType(7);
  EXPECT_EQ(leader.GetType(), LEADER_GENERAL);
  leader.SetType(LEADER_AIR);
  EXPECT_EQ(leader.GetType(), LEADER_AIR);
  EXPECT_EQ(CVXLeader::FindTrait(CToken(static_cast<CVXTokenType>(KW_SEAWOLF), "seawolf")),
            TRAIT_SEAWOLF);
  // Lookups that fail have fixed results: a token that is no trait gives TRAIT_SPOTTER, a trait
  // number out of range gives KW_ENGINEER, and the name of an invalid trait is an empty string.
  EXPECT_EQ(CVXLeader::FindTrait(CToken(static_cast<CVXTokenType>(KW_YES), "yes")), TRAIT_SPOTTER);
  EXPECT_EQ(CVXLeader::FindToken(static_cast<VLTLeaderTrait>(40)), uint32_t{KW_ENGINEER});
  EXPECT_STREQ(CVXLeader::GetTraitName(static_cast<VLTLeaderTrait>(-1)), "");
  // Each type has four slots, one per rank: generals from 26, air from 30, admirals from 34. Ranks
  // above 3 use the last slot, so rank 25 gives 29 or 37. The added 0.7 shows that limits are cut
  // down to whole numbers, not rounded.
  for (int i = 26; i <= 37; ++i) gGlobal.m_CombatVars[i] = static_cast<float>(i) + 0.7f;
  const struct {
    int type, rank, limit;
  } cases[] = {{LEADER_GENERAL, 0, 26}, {LEADER_GENERAL, 2, 28}, {LEADER_GENERAL, 25, 29},
               {LEADER_AIR, 1, 31},     {LEADER_AIR, 3, 33},     {LEADER_ADMIRAL, 0, 34},
               {LEADER_ADMIRAL, 25, 37}};
  for (const auto& c : cases) {
    leader.SetType(c.type);
    leader.rank = c.rank;
    EXPECT_EQ(leader.GetCommandMax(), c.limit) << c.type << " " << c.rank;
  }
  // The table is global, so it is zeroed again to keep these limits out of later tests.
  for (int i = 26; i <= 37; ++i) gGlobal.m_CombatVars[i] = 0.0f;
  leader.SetType(LEADER_ADMIRAL);
  EXPECT_TRUE(leader.CanCommand(&Unit<TestFleet>(own_, kSea)));
  EXPECT_FALSE(leader.CanCommand(&Unit<TestArmy>(own_)));
}

TEST_F(LeaderTest, TheInformationText) {
  Text("RANKNAME_N2", "Admiral");
  Text("CANCOMMANDN", "Commands %d ships");
  Text("LEADER_SKILL", "Skill %d. ");
  Text("LEADER_EXP", "Experience %.0f%%. ");
  Text("TRAIT_SEAWOL", "Seawolf");
  Text("TRAIT_SPOTTE", "Spotter");
  // Slot 35 is the admirals' first slot, 34, plus rank 1; it supplies the 6 in the expected text.
  gGlobal.m_CombatVars[35] = 6.0f;
  CVXLeader leader;
  leader.SetName("Ada Moss");
  leader.SetType(LEADER_ADMIRAL);
  leader.rank = 1;
  leader.max_skill = 5;
  leader.SetSkill(3);
  // Halfway between 40 and 80, which the text shows as 50%.
  leader.experience = 60.0f;
  leader.traits = (1u << TRAIT_SEAWOLF) | (1u << TRAIT_SPOTTER);
  auto& fleet = Unit<TestFleet>(own_, kSea);
  leader.SetUnit(&fleet);
  EXPECT_STREQ(leader.GetInfo(),
               "Admiral Ada Moss\nCommands 6 ships\nSkill 3. Experience 50%. Seawolf\nSpotter\n");
  leader.SetUnit(nullptr);
  gGlobal.m_CombatVars[35] = 0.0f;
}

class LeaderFileTest : public LeaderTest {
 protected:
  void SetUp() override {
    LeaderTest::SetUp();
    folder_.SetUp();
    SetDate(CDate{0, 0, 0, 1939});
  }
  void TearDown() override {
    // The list holds plain pointers, so each loaded leader is deleted before the list is emptied;
    // the name lists are static and need clearing too.
    for (auto it = gGlobal.m_Leaders.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_Leaders.RemoveAll();
    CVXLeaderServer::ClearRandomLeaderNames();
    folder_.TearDown();
    LeaderTest::TearDown();
  }
  ScratchFolder folder_;
};

TEST_F(LeaderFileTest, ColumnsAreReadAsTheFileFixesThem) {
  const std::string header =
      "name;id;country;r3;r2;r1;r0;x;max;traits;skill;exp;loyalty;type;pic;start;end;\r\n";
  ScratchFolder::WriteFile(
      "db/leaders/b.csv",
      header +
          "Anna Berg;12;ENG;1930;1936;1938;1941;9;6;5;2;3;80;1;anna;1935;1950;more\r\n"
          "Carl Dorn;13;ENG;1930;1990;1990;1990;0;3;0;12;-4;70;7;carl;1930;1945;\r\n");
  ScratchFolder::WriteFile(
      "db/leaders/a.csv",
      header + "Erik Falk;12;GER;1930;1930;1930;1930;0;4;0;1;0;50;2;erik;1930;1945;\r\n");
  gGlobal.LoadLeaders();
  // Three rows but two leaders, because the id 12 occurs twice and a later duplicate is dropped.
  ASSERT_EQ(gGlobal.m_Leaders.GetSize(), 2);
  // Files are taken in sorted order: a.csv's leader 12 wins over b.csv's.
  CVXLeader* erik = gGlobal.m_Leaders.Head().Get();
  EXPECT_STREQ(erik->GetName(), "Erik Falk");
  EXPECT_EQ(erik->GetID(), CVXID(6, 12));
  EXPECT_EQ(erik->GetType(), LEADER_AIR);
  CVXLeader* carl = gGlobal.m_Leaders.Head().Next().Get();
  EXPECT_STREQ(carl->GetName(), "Carl Dorn");
  EXPECT_EQ(carl->country, 1);
  // Its other rank years are 1990, after the current 1939, so rank 3 is what remains.
  EXPECT_EQ(carl->rank, 3);
  EXPECT_EQ(carl->max_skill, 3);
  // The file's 12 is clamped to 10 and not to this leader's maximum of 3. Experience then comes
  // from the skill table, 600, whatever the -4 in its column says.
  EXPECT_EQ(carl->skill, 10);
  EXPECT_FLOAT_EQ(carl->experience, 600.0f);
  EXPECT_EQ(carl->loyalty, 70);
  EXPECT_EQ(carl->GetType(), LEADER_GENERAL);
  EXPECT_STREQ(carl->GetPictureName(), "gfx\\interface\\pics\\carl.bmp");
  EXPECT_EQ(carl->startyear, 1930);
  EXPECT_EQ(carl->endyear, 1945);
  EXPECT_EQ(carl->rank_year[3], 1930);
  EXPECT_EQ(carl->rank_year[0], 1990);
}

TEST_F(LeaderFileTest, RankYearsAndTraitsOfARow) {
  const std::string header =
      "name;id;country;r3;r2;r1;r0;x;max;traits;skill;exp;loyalty;type;pic;start;end;\r\n";
  ScratchFolder::WriteFile(
      "db/leaders/eng.csv",
      header + "Anna Berg;12;ENG;1930;1936;1938;1941;9;6;5;2;3;80;1;anna;1935;1950;\r\n");
  gGlobal.LoadLeaders();
  ASSERT_EQ(gGlobal.m_Leaders.GetSize(), 1);
  CVXLeader* anna = gGlobal.m_Leaders.Head().Get();
  EXPECT_EQ(anna->rank_year[0], 1941);
  EXPECT_EQ(anna->rank_year[2], 1936);
  EXPECT_EQ(anna->rank, 1);  // 1938 is the first rank year not after 1939
  // The column is a bit mask: 5 sets bits 0 and 2, the two traits checked below.
  EXPECT_EQ(anna->traits, 5u);
  EXPECT_TRUE(anna->HasTrait(TRAIT_LOGISTICS_WIZARD));
  EXPECT_TRUE(anna->HasTrait(TRAIT_OFFENSIVE_DOCTRINE));
  EXPECT_EQ(anna->max_skill, 6);
  EXPECT_EQ(anna->skill, 2);
  EXPECT_FLOAT_EQ(anna->experience, 20.0f);
  EXPECT_EQ(anna->GetType(), LEADER_ADMIRAL);
}

TEST_F(LeaderFileTest, RandomLeaderNamesComeFromTheLeaderNameCountry) {
  ScratchFolder::WriteFile("db/randomleaders.csv",
                           "ENG;Adams\r\nENG;Baker\r\nENG;Clark\r\nGER;Too;Many\r\nGER;Weber\r\n");
  CVXLeaderServer::ParseRandomLeaderNames();
  EXPECT_EQ(CVXLeaderServer::_NameBase[1].GetSize(), 3);
  // The row with three fields is skipped, which leaves Weber alone.
  EXPECT_EQ(CVXLeaderServer::_NameBase[3].GetSize(), 1);
  DBCountries[1].leaderNames = 1;
  // Asking twice with the same number gives the same name, so a call uses nothing up: 4 modulo 3
  // is 1, the second name.
  EXPECT_STREQ(CVXLeaderServer::GetRandomLeaderName(1, 4), "Baker");
  EXPECT_STREQ(CVXLeaderServer::GetRandomLeaderName(1, 4), "Baker");
  EXPECT_STREQ(CVXLeaderServer::GetRandomLeaderName(1, 3), "Adams");
  // A country whose leader-name country has no names takes its own display name.
  DBCountries[2].leaderNames = 5;
  Text("FRA", "France");
  EXPECT_STREQ(CVXLeaderServer::GetRandomLeaderName(2, 1), "France");
  // The country attributes are shared by all tests, so the changed leaderNames entries are reset.
  CCountryDB::ResetAttributes();
}

TEST_F(LeaderFileTest, ANameIsChosenByItsNumberAndTheOwnerRenamesAUnit) {
  ScratchFolder::WriteFile("db/randomleaders.csv", "ENG;Adams\r\nENG;Baker\r\nENG;Clark\r\n");
  CVXLeaderServer::ParseRandomLeaderNames();
  DBCountries[1].leaderNames = 1;
  // The number modulo the three names: 7 is the second, 9 the first.
  EXPECT_STREQ(CVXLeaderServer::GetRandomLeaderName(1, 7), "Baker");
  EXPECT_STREQ(CVXLeaderServer::GetRandomLeaderName(1, 9), "Adams");
  EXPECT_STREQ(CVXLeaderServer::GetRandomLeaderName(1, 5), "Clark");
  CCountryDB::ResetAttributes();
  auto& army = Unit<TestArmy>(own_);
  CVXRenameObjectEvent rename(_CVXEVT_RENAME_OBJECT_, own_->GetID());
  rename.GetBlock()->object = army.CVXDynamicObject::GetID();
  std::strcpy(rename.GetBlock()->name, "Home Guard");
  EXPECT_EQ(own_->Update(&rename), 3);
  EXPECT_STREQ(army.GetName(), "Home Guard");
}

TEST_F(LeaderTest, AnAnnouncedRandomLeaderIsBuiltOnEveryMachine) {
  CVXLeader made;
  made.SetName("Colonel Abel");
  made.Create(CIdentity::GetRandomID());
  made.SetType(LEADER_ADMIRAL);
  made.Randomize(1);
  // The event has to copy what it needs while the leader still has its id, so it is built before
  // Destroy; the id is noted separately for the same reason.
  CVXCreateLeaderEvent event(_CVXEVT_CREATE_LEADER_, own_->GetID(), &made);
  const CVXID id = made.GetID();
  made.Destroy();  // as on a machine that did not make it
  CVXLeader* built = BuildAnnouncedLeader(event);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetID(), id);
  EXPECT_STREQ(built->GetName(), "Colonel Abel");
  EXPECT_EQ(built->GetType(), LEADER_ADMIRAL);
  EXPECT_EQ(built->rank, CVXLeader::RANDOM_RANK);
  EXPECT_EQ(built->GetCountry(), own_);
  EXPECT_EQ(BuildAnnouncedLeader(event), nullptr);  // the id is taken now
  // The leader that BuildAnnouncedLeader returns belongs to the caller.
  delete built;
}

TEST_F(LeaderTest, ServerRequestsActOnlyForTheCountryThatOwnsLeaderAndUnit) {
  CVXLeaderServer server;
  auto& foreign = Unit<TestArmy>(foe_);
  const int before = CVXLeader::GetLiveCount();
  CVXRequestLeaderEvent request(_CVXEVT_REQUEST_NEW_LEADER_, LEADER_SERVER);
  request.GetBlock()->country = 1;
  request.GetBlock()->id = foreign.GetID();
  server.Update(&request);
  EXPECT_EQ(CVXLeader::GetLiveCount(), before);  // not England's unit: nothing made
  CVXLeader general;
  // This leader belongs to country 2, as the requesting country is 1: neither leader nor unit is
  // the requester's, and the refusal must leave the leader alive.
  general.Create(CVXID(6, 77));
  general.country = 2;
  CVXRequestReplacementLeaderEvent replace(_CVXEVT_REQUEST_REPLACEMENT_LEADER_, LEADER_SERVER);
  replace.GetBlock()->country = 1;
  replace.GetBlock()->unit = foreign.GetID();
  replace.GetBlock()->leader = general.GetID();
  EXPECT_EQ(server.Update(&replace), 0);
  EXPECT_NE(CVXLeader::GetLeader(general.GetID()), nullptr);
  // For its own unit the country gets a random general of its own.
  auto& own = Unit<TestArmy>(own_);
  const int live = CVXLeader::GetLiveCount();
  // Drawing an id here reveals the counter, so the server's leader must get the next number. Any
  // other draw before the request would break the lookup below.
  const CVXID last = CIdentity::GetRandomID();
  request.GetBlock()->id = own.GetID();
  server.Update(&request);
  EXPECT_EQ(CVXLeader::GetLiveCount(), live + 1);
  CVXLeader* made = CVXLeader::GetLeader(CVXID(last.type, last.number + 1));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetCountry(), own_);
  EXPECT_EQ(made->GetType(), LEADER_GENERAL);
  EXPECT_EQ(made->rank, CVXLeader::RANDOM_RANK);
  // The country's replace-leader handler gave it the unit.
  EXPECT_EQ(own.GetOwnCommander(), made);
  // The unit lets go of its commander first, so that it does not keep a pointer to a deleted
  // leader.
  own.SetCommander(nullptr);
  delete made;
}

}  // namespace
