// The generated technology files, ministers, research teams, ideology matrix and politics texts
// read back by the game's own readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Identity.h"
#include "core/TextFormat.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyTeam.h"
#include "script/NewText.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/GameTables.h"
#include "tools/datagen/PoliticsData.h"

namespace {

// The readers reach this through gScriptLinks. The match is exact, and 0 stands for a tag outside
// the playable countries.
int TagToID(const char* tag) {
  for (const datagen::CountryTag& c : datagen::kPlayableCountries)
    if (std::strcmp(c.tag, tag) == 0) return c.id;
  return 0;
}

// The tests load into static groups and global lists, so TearDown has to free what each one left
// there; otherwise the next test's counts would include it. The links are reset as well, and the
// working directory is restored last.
class GeneratedPoliticsData : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    CLexer::InitTokens();
    CIdentity::TotalInit(NOID, 0);
    gScriptLinks.TagToID = &TagToID;
  }
  void TearDown() override {
    // Taken by reference so that the null is written into the static array itself. Deleting a null
    // group does nothing, so tests that load no technologies pass through here too.
    for (CTechnology*& group : CTechnology::_TechGroups) {
      delete group;
      group = nullptr;
    }
    // The list holds plain pointers: the ministers are deleted first, then RemoveAll drops the
    // entries that now dangle. The teams below follow the same order.
    for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_Ministers.RemoveAll();
    for (auto it = gGlobal.m_TechnologyTeams.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_TechnologyTeams.RemoveAll();
    gScriptLinks = CScriptLinks{};
    gWorldLinks = CWorldLinks{};
    InGeneratedDataFolder::TearDown();
  }
};

TEST_F(GeneratedPoliticsData, TheNineTechnologyFiles) {
  CTechnology::Init();
  int doubleTime = 0;
  for (int g = 0; g < TECH_GROUP_COUNT; ++g) {
    const CTechnology* group = CTechnology::GetGroup(g);
    ASSERT_NE(group, nullptr);
    // Group ids are spaced by 1000, which leaves room for the technologies: group 0 is 1000 and
    // group 1 is 2000.
    EXPECT_EQ(group->GetID(), CVXID(17, 1000 * (g + 1)));
    EXPECT_EQ(group->m_Category, g);
    EXPECT_EQ(group->m_Labels.GetSize(), 1);
    EXPECT_EQ(group->m_Events.GetSize(), 1);
    // The generator's own count is the expected value, so changing the number of technologies
    // there needs no edit here.
    ASSERT_EQ(group->m_Technologies.GetSize(), datagen::GeneratedTechCount(g)) << g;
    int n = 1;
    // n counts from 1 in step with the list, so the order of the technologies matters as well as
    // their ids: the third one of group 0 must be 1000 + 30 = 1030.
    for (auto it = group->m_Technologies.Head(); !it.IsNone(); it = it.Next(), ++n) {
      CTechnologyApp* app = it.Get();
      EXPECT_EQ(app->GetID().number, static_cast<uint32_t>(1000 * (g + 1) + 10 * n));
      EXPECT_EQ(app->GetComponentCount(), datagen::GeneratedComponentCount(g, n));
      EXPECT_GE(app->m_Year, 1934);
      EXPECT_LE(app->m_Year, 1946);
      EXPECT_STRNE(app->GetName(), "") << "the name's text";
      // Every prerequisite must resolve to a loaded technology; a dangling id gives null here.
      for (auto r = app->m_Required.Head(); !r.IsNone(); r = r.Next())
        EXPECT_NE(CTechnology::FindApp(r.Get()), nullptr);
      for (int k = 0; k < app->GetComponentCount(); ++k)
        doubleTime += app->GetComponent(k)->m_bDoubleTime ? 1 : 0;
    }
  }
  // The counter runs across all groups, so exactly one component in the whole set may carry the
  // flag.
  EXPECT_EQ(doubleTime, 1);
  // 1020 is the second technology of group 0.
  EXPECT_EQ(CTechnology::FindApp(1020)->GetRequiredBy().GetSize(), 3)
      << "the third technology, and the two that name it among their alternatives";
  CTechnology::Shutdown();
  // Shutdown empties the groups but leaves the group objects in place, which is why GetGroup(0)
  // can still be dereferenced; TearDown deletes them.
  EXPECT_EQ(CTechnology::GetGroup(0)->m_Technologies.GetSize(), 0);
}

TEST_F(GeneratedPoliticsData, TheIdeologyMatrix) {
  ASSERT_TRUE(CVXDomesticPolicy::Read());
  // The generator's rule: democratic 6-9 democracies, 3-5 the middle, 0-2 the extremes.
  const int cells[][3] = {{9, 9, 6}, {9, 3, 5}, {6, 0, 3}, {5, 7, 7}, {4, 5, 4},
                          {3, 0, 2}, {2, 6, 9}, {1, 3, 8}, {0, 1, 1}, {0, 0, 0}};
  // Each row holds the two arguments and the ideology expected: {9, 3, 5} means that
  // GetIdeology(9, 3) answers 5.
  for (const auto& c : cells)
    EXPECT_EQ(CVXDomesticPolicy::GetIdeology(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST_F(GeneratedPoliticsData, MinistersAndResearchTeams) {
  gGlobal.LoadMinisters();
  EXPECT_EQ(gGlobal.m_Ministers.GetSize(), 150) << "ten ruling and five replacements each";
  const datagen::CountryTag& first = datagen::kPlayableCountries[0];
  // A minister's number is the country id times 1000 plus his place, so a country with id 3 has
  // its first at 3001. The cast gives null both for a missing object and for one of another type.
  const CMinister* head = dynamic_cast<CMinister*>(
      CVXDynamicObject::GetObjectFromID(DynamicID(9, static_cast<uint32_t>(first.id * 1000 + 1))));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->GetCountry(), first.id);
  EXPECT_EQ(head->GetPosition(), HeadOfState);
  EXPECT_EQ(head->GetPersonality(), 68) << "popular figurehead";
  EXPECT_LE(head->GetLoyalty(), 4);
  EXPECT_EQ(head->GetStartYear(), 1930);

  gGlobal.LoadTechTeams();
  // Three teams for each of the ten countries.
  EXPECT_EQ(gGlobal.m_TechnologyTeams.GetSize(), 30);
  for (auto it = gGlobal.m_TechnologyTeams.Head(); !it.IsNone(); it = it.Next()) {
    const CTechnologyTeam* team = it.Get();
    EXPECT_GE(team->GetSkill(), 1.0f);
    EXPECT_EQ(team->m_EndYear, 1950);
    int specialities = 0;
    for (bool on : team->m_Specialities) specialities += on ? 1 : 0;
    EXPECT_GE(specialities, 1);
  }
}

TEST_F(GeneratedPoliticsData, PolicyAndPersonalityTextsTakeTheirValues) {
  // The texts have to be loaded before any GetString below.
  ASSERT_TRUE(TextStrings.Init(0));
  // The signature lists the arguments a text takes, in order: "sf" is a string followed by a
  // floating-point number. A text whose placeholders differ would misread the values formatted
  // into it.
  const char* signAndNumber[] = {"DOMESTIC_DOW_COST", "DOMESTIC_FRE_DISN", "DOMESTIC_UPG_COST",
                                 "DOMESTIC_INT_REL",  "WAR_BELLIGERENCE",  "PEACE_BELLIGERENCE"};
  for (const char* key : signAndNumber)
    EXPECT_TRUE(FormatMatches(TextStrings.GetString(key), "sf")) << key;
  const char* signAndInteger[] = {"UNIT_COST",     "DISSENT_GROWTH", "MONEY_PRODUCTION",
                                  "COUP_VS_US",    "DIPLO_COST",     "LEADER_SKILL_EFF",
                                  "ALLIANCE_W_ALL"};
  for (const char* key : signAndInteger)
    EXPECT_TRUE(FormatMatches(TextStrings.GetString(key), "sd")) << key;
  EXPECT_TRUE(FormatMatches(TextStrings.GetString("DOMESTIC_REQ_BELLIGERENCE"), "d"));
  // An empty signature means that the text takes no values at all.
  EXPECT_TRUE(FormatMatches(TextStrings.GetString("DOMESTIC_CAN_ALLY"), ""));
  CMinister minister;
  // The bound is inclusive, so the last personality is checked too. A personality without a name
  // of its own shows up as UNKNOWN_STRING.
  for (int p = 0; p <= LAST_PERSONALITY; ++p) {
    minister.SetPersonality(p);
    EXPECT_STRNE(minister.GetPersonalityName(), UNKNOWN_STRING) << p;
  }
  EXPECT_STREQ(CMinister::GetCategoryName(6), "Social Democrat");
  EXPECT_STREQ(GetResearchTypeName(33), "Piloting");
}

}  // namespace
