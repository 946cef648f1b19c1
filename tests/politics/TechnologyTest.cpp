// Tests of the technology model: the technology blocks and what a country may research.
#include <functional>
#include <vector>

#include "PoliticsTestSupport.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"

namespace {

// Three technologies: 1010 needs nothing, 1020 requires 1010, and 1030 is open to a country that
// knows either of the two. 1020 also carries a double-time component and one of an unknown type,
// and 1030 lists six components where a technology keeps five.
const char* const kGroup =
    "id = 1000 category = armor name = GROUP_NAME desc = GROUP_DESC "
    "label = { tag = LABEL_ONE position = { x = 1 y = 2 } colour = 5 } "
    "event = { id = 3 technology = 1010 position = { x = 4 y = 5 } } "
    "application = { id = 1010 name = APP_ONE year = 1934 position = { x = 7 y = 8 } "
    "  position = { x = 9 y = 10 } component = { id = 1011 name = CMP_ONE type = artillery "
    "  difficulty = 3 } } "
    "application = { id = 1020 name = APP_TWO year = 1941 required = { 1010 } "
    "  component = { id = 1021 double_time = yes } "
    "  component = { id = 1022 type = sorcery difficulty = 2 } } "
    "application = { id = 1030 OR_required = { 1010 1020 } "
    "  component = { id = 1031 } component = { id = 1032 } component = { id = 1033 } "
    "  component = { id = 1034 } component = { id = 1035 } component = { id = 1036 } } "
    "}";

// Holds the group above in slot 1 together with a country 3 that knows no technology yet. The
// tests reach technologies through FindApp, which searches the global slots, so the group has to
// stay in its slot while they run.
class TechnologyTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    // The short name is found under the name's key with SHORT_ in front. The other names of the
    // group get no text here, which shows what happens to a key without one.
    AddTexts({{"APP_ONE", "Rifles"}, {"SHORT_APP_ONE", "Rf"}});
    // The group is made with 5, while its text says armor. TheGroupBlock expects category 1
    // afterwards, so the keyword in the text wins over the constructor's argument.
    CTechnology::_TechGroups[1] = new CTechnology(5);
    TextParser parser(kGroup);
    CTechnology::_TechGroups[1]->ParseFields(*parser);
    // This is a second pointer to what the slot owns. It must not be used once a test has deleted
    // or replaced the group.
    group = CTechnology::_TechGroups[1];
    country = &Make(3);
  }
  void TearDown() override {
    // The slots are taken by reference so that they are null for the next test and hold no pointer
    // to a deleted group.
    for (CTechnology*& g : CTechnology::_TechGroups) {
      delete g;
      g = nullptr;
    }
    PoliticsTest::TearDown();
  }
  CTechnologyApp* App(uint32_t n) { return CTechnology::FindApp(n); }
  CTechnology* group = nullptr;
  CVXCountry* country = nullptr;
};

TEST_F(TechnologyTest, TheGroupBlock) {
  EXPECT_EQ(group->GetID(), CVXID(17, 1000));
  EXPECT_EQ(group->m_Category, 1) << "the category keyword names the group";
  EXPECT_STREQ(group->GetName(), "GROUP_NAME") << "a key without a text keeps the key";
  ASSERT_EQ(group->m_Labels.GetSize(), 1);
  EXPECT_EQ((*group->m_Labels.Head())->m_Tag, "LABEL_ONE");
  EXPECT_EQ((*group->m_Labels.Head())->m_Position.y, 2);
  ASSERT_EQ(group->m_Events.GetSize(), 1);
  EXPECT_EQ((*group->m_Events.Head())->m_Technology, 1010);
  EXPECT_EQ(group->m_Technologies.GetSize(), 3);

  CTechnologyApp* one = App(1010);
  ASSERT_NE(one, nullptr);
  EXPECT_STREQ(one->GetName(), "Rifles");
  EXPECT_EQ(one->m_ShortName, "Rf");
  EXPECT_EQ(one->m_Group, 1);
  EXPECT_EQ(one->m_Positions.GetSize(), 2);
  // Artillery is research type 0. The number of a type is its place among the specialities, so a
  // team's speciality 0 fits this component.
  EXPECT_EQ(one->GetComponent(0)->m_ResearchType, 0);
  EXPECT_EQ(one->GetComponent(0)->m_Difficulty, 3);
  // A component is given the id of the technology around it, though its own block does not name
  // it.
  EXPECT_EQ(one->GetComponent(0)->m_Technology, CVXID(17, 1010));

  CTechnologyApp* two = App(1020);
  EXPECT_TRUE(two->GetComponent(0)->m_bDoubleTime);
  // Double time raises the target from 100 to 200.
  EXPECT_EQ(two->GetComponent(0)->GetTarget(), 200);
  EXPECT_EQ(two->GetComponent(0)->m_ResearchType, 5) << "no type: general equipment";
  // A block without a difficulty gets 1.
  EXPECT_EQ(two->GetComponent(0)->m_Difficulty, 1);
  EXPECT_EQ(two->GetComponent(1)->m_ResearchType, 5) << "an unknown type: general equipment";
  EXPECT_EQ(two->GetComponent(1)->GetTarget(), 100);

  CTechnologyApp* three = App(1030);
  EXPECT_EQ(three->GetComponentCount(), 5) << "a sixth component is left out";
  // An index outside the list is brought to the nearest end: -3 gives the first component and 9
  // the fifth, 1035, because 1036 was not kept.
  EXPECT_EQ(three->GetComponent(-3), three->GetComponent(0));
  EXPECT_EQ(three->GetComponent(9)->GetID(), CVXID(17, 1035));
}

// The status is a number: 0 may be researched, 1 known, 2 deactivated, 5 a requirement is missing,
// 6 a project is at work on it. The steps build on each other, each adding to the country's lists.
TEST_F(TechnologyTest, StatusForACountry) {
  CTechnologyApp* one = App(1010);
  CTechnologyApp* two = App(1020);
  CTechnologyApp* three = App(1030);
  EXPECT_EQ(one->GetStatus(*country), 0);
  EXPECT_EQ(two->GetStatus(*country), 5) << "a required technology is not known";
  EXPECT_EQ(three->GetStatus(*country), 5) << "none of the alternatives is known";
  // One known technology opens both others: it is the sole requirement of 1020 and one of the two
  // alternatives of 1030.
  country->m_KnownTechs.AddTail(CVXID(17, 1010));
  EXPECT_EQ(one->GetStatus(*country), 1);
  EXPECT_EQ(two->GetStatus(*country), 0);
  EXPECT_EQ(three->GetStatus(*country), 0);
  country->m_DeactivatedTechs.AddTail(CVXID(17, 1010));
  EXPECT_EQ(one->GetStatus(*country), 1) << "known and deactivated reports known";
  country->m_DeactivatedTechs.AddTail(CVXID(17, 1020));
  EXPECT_EQ(two->GetStatus(*country), 2);
  // A project in the country's list is enough for status 6, even with no team and no progress.
  auto* project = new CTechnologyProject(country);
  project->SetTechnology(three);
  country->m_Projects.AddTail(project);
  EXPECT_EQ(three->GetStatus(*country), 6);
  // The list is newly made for the caller, who deletes it; the technologies in it still belong to
  // the group. It is empty here because 1010 is known, 1020 deactivated and 1030 in work.
  CList<CTechnologyApp*>* available = group->GetAvailableApps(*country);
  EXPECT_EQ(available->GetSize(), 0);
  delete available;
  // RemoveAll takes the pointer out without deleting the project, so the delete must follow. With
  // the project gone, 1030 is free again and is the one technology on offer.
  country->m_Projects.RemoveAll();
  delete project;
  available = group->GetAvailableApps(*country);
  ASSERT_EQ(available->GetSize(), 1);
  EXPECT_EQ(*available->Head(), three);
  delete available;
}

// The index answers as the lists do, for ids of the technologies' type only, and reads the
// projects live.
TEST_F(TechnologyTest, StatusThroughAnIndex) {
  // The last three numbers are the statuses expected for 1010, 1020 and 1030, in that order.
  struct Case {
    const char* what;
    std::vector<CVXID> known;
    std::vector<CVXID> deactivated;
    int one, two, three;
  };
  // Type 18 shares the numbers but must not count as a technology. In the last case 66546 is 65536
  // + 1010 and 66556 is 65536 + 1020, so an index that kept just the low 16 bits would take them
  // for 1010 and 1020.
  const Case cases[] = {
      {"nothing known", {}, {}, 0, 5, 5},
      {"another type's id", {CVXID(18, 1010)}, {CVXID(18, 1020)}, 0, 5, 5},
      {"the first known", {CVXID(17, 1010)}, {}, 1, 0, 0},
      {"the second known alone: an alternative", {CVXID(17, 1020)}, {}, 0, 1, 0},
      {"known before deactivated", {CVXID(17, 1010)}, {CVXID(17, 1010), CVXID(17, 1020)}, 1, 2, 0},
      {"both known, listed out of order", {CVXID(17, 1020), CVXID(17, 1010)}, {}, 1, 1, 0},
      {"the same numbers past 65535", {CVXID(17, 66546)}, {CVXID(17, 66556)}, 0, 5, 5},
  };
  for (const Case& c : cases) {
    country->m_KnownTechs.RemoveAll();
    country->m_DeactivatedTechs.RemoveAll();
    for (const CVXID& id : c.known) country->m_KnownTechs.AddTail(id);
    for (const CVXID& id : c.deactivated) country->m_DeactivatedTechs.AddTail(id);
    // The index is built anew in each round, after the lists are filled, since it is the projects
    // that are read live.
    const CTechStatusIndex index(*country);
    EXPECT_EQ(App(1010)->GetStatus(*country, index), c.one) << c.what;
    EXPECT_EQ(App(1020)->GetStatus(*country, index), c.two) << c.what;
    EXPECT_EQ(App(1030)->GetStatus(*country, index), c.three) << c.what;
  }
  // The ids themselves, small and large numbers and other types alike.
  country->m_KnownTechs.RemoveAll();
  country->m_DeactivatedTechs.RemoveAll();
  // The ids are added out of order and with two types, so the answers cannot depend on a sorted
  // list.
  for (const CVXID& id : {CVXID(17, 70000), CVXID(17, 3), CVXID(18, 5), CVXID(17, 4095)})
    country->m_KnownTechs.AddTail(id);
  const CTechStatusIndex ids(*country);
  // The misses lie close to the hits: 70001 beside 70000, 4096 beside 4095. Number 5 is known for
  // type 18 alone and 3 for type 17 alone, so both parts of an id have to match.
  const struct {
    CVXID id;
    bool known;
  } asked[] = {{CVXID(17, 70000), true}, {CVXID(17, 70001), false}, {CVXID(17, 3), true},
               {CVXID(17, 2), false},    {CVXID(18, 5), true},      {CVXID(17, 5), false},
               {CVXID(18, 3), false},    {CVXID(17, 4095), true},   {CVXID(17, 4096), false},
               {CVXID(17, 64), false}};
  for (const auto& a : asked) {
    EXPECT_EQ(ids.Known(a.id), a.known) << a.id.type << " " << a.id.number;
    // Nothing is deactivated, so an id from the known list must not show up on this side.
    EXPECT_FALSE(ids.Deactivated(a.id)) << a.id.type << " " << a.id.number;
  }
  country->m_KnownTechs.RemoveAll();
  country->m_DeactivatedTechs.RemoveAll();
  country->m_KnownTechs.AddTail(CVXID(17, 1010));
  // Built before the project exists, to show that a later change of the projects reaches the
  // status without a new index.
  const CTechStatusIndex index(*country);
  auto* project = new CTechnologyProject(country);
  project->SetTechnology(App(1030));
  country->m_Projects.AddTail(project);
  EXPECT_EQ(App(1030)->GetStatus(*country, index), 6) << "a project started after the index";
  CList<CTechnologyApp*>* available = group->GetAvailableApps(*country, index);
  // 1010 is known and 1030 is in work. That leaves 1020, whose requirement is met.
  ASSERT_EQ(available->GetSize(), 1);
  EXPECT_EQ(*available->Head(), App(1020));
  delete available;
  country->m_Projects.RemoveAll();
  delete project;
}

TEST_F(TechnologyTest, RequiredByAndTheFilesReader) {
  // The look-up runs backwards through the requirements, and an alternative counts as much as a
  // strict requirement: 1020 and 1030 both name 1010.
  const CList<CVXID>& byOne = App(1010)->GetRequiredBy();
  ASSERT_EQ(byOne.GetSize(), 2);
  EXPECT_EQ(*byOne.Head(), CVXID(17, 1020));
  EXPECT_EQ(App(1030)->GetRequiredBy().GetSize(), 0);
  // Two calls return the same list object, so the reference does not point to a temporary.
  EXPECT_EQ(&App(1030)->GetRequiredBy(), &App(1030)->GetRequiredBy());
  EXPECT_NE(AssertionOf([] {
              TextParser parser("application = { id = 1040 cost = 3 } }");
              CTechnology(0).ParseFields(*parser);
            }).find("unknown lhs in tech file"),
            std::string::npos);
  // Number 1010 already belongs to the technology of the fixture, so a component that claims it is
  // stopped.
  EXPECT_NE(AssertionOf([] {
              TextParser parser("id = 1010 }");
              CTechnologyComponent().ParseFields(*parser);
            }).find("already used"),
            std::string::npos)
      << "groups, technologies and components share one id space";
}

// FindApp keeps an index by id: every way the groups change, as the game and the tests change
// them, is seen by the next look-up. The steps run in order, each on what the last left.
TEST_F(TechnologyTest, FindingATechnologyFollowsEveryChangeOfTheGroups) {
  CTechnologyApp* const rifles = App(1010);
  ASSERT_NE(rifles, nullptr);
  CTechnology* kept = nullptr;
  CTechnologyApp* later = nullptr;
  // Makes a technology with its id already set and appends it to a group's list. The group in the
  // slot owns it from then on.
  auto listed = [](int g, uint32_t n) {
    auto* app = new CTechnologyApp(g);
    app->Create(CVXID(17, n));
    CTechnology::_TechGroups[g]->m_Technologies.AddTail(app);
    return app;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    uint32_t id;
    // The expected value is a function because many answers exist only after the change has run:
    // the lambdas capture by reference, and each step may give later a new value.
    std::function<CTechnologyApp*()> expected;
  } steps[] = {
      {"nothing changed", [] {}, 1010, [&] { return rifles; }},
      {"an unknown id", [] {}, 1099, [] { return nullptr; }},
      {"a technology added to a group's list", [&] { later = listed(1, 1040); }, 1040,
       [&] { return later; }},
      {"the others stay where they were", [] {}, 1020,
       [] { return *CTechnology::_TechGroups[1]->m_Technologies.Head().Next(); }},
      {"a group put into an empty slot",
       [&] {
         CTechnology::_TechGroups[3] = new CTechnology(3);
         later = listed(3, 1050);
       },
       1050, [&] { return later; }},
      {"a group taken out of its slot",
       [&] {
         // The group is taken out without being deleted, so when it is put back the look-up must
         // return the very same object as before.
         kept = CTechnology::_TechGroups[1];
         CTechnology::_TechGroups[1] = nullptr;
       },
       1010, [] { return nullptr; }},
      {"the group put back", [&] { CTechnology::_TechGroups[1] = kept; }, 1010,
       [&] { return rifles; }},
      {"an id given after the technology was listed",
       [&] {
         // The technology is listed while it has no id yet. The look-up in between lets the index
         // see the list in that state, and the id given afterwards must still be noticed although
         // the list itself did not change.
         later = new CTechnologyApp(1);
         CTechnology::_TechGroups[1]->m_Technologies.AddTail(later);
         App(1060);
         later->Create(CVXID(17, 1060));
       },
       1060, [&] { return later; }},
      {"the last one deleted and another listed in its place, the size the same",
       [&] {
         // One goes and one comes, so the length of the list is the same as before and cannot show
         // the change. Remove only unlinks the entry, which is why the technology is deleted
         // separately.
         CList<CTechnologyApp*>& list = CTechnology::_TechGroups[1]->m_Technologies;
         CTechnologyApp* last = *list.Tail();
         list.Remove(list.Tail());
         delete last;
         later = listed(1, 1070);
       },
       1070, [&] { return later; }},
      {"the deleted one is gone", [] {}, 1060, [] { return nullptr; }},
      {"the group deleted and read again",
       [] {
         // The old group has to go first: its ids would still be in use, and reading the same text
         // again would stop on them.
         delete CTechnology::_TechGroups[1];
         CTechnology::_TechGroups[1] = new CTechnology(5);
         TextParser parser(kGroup);
         CTechnology::_TechGroups[1]->ParseFields(*parser);
       },
       1010, [] { return *CTechnology::_TechGroups[1]->m_Technologies.Head(); }},
      {"what only the old group had is gone", [] {}, 1040, [] { return nullptr; }},
      {"the other group stays", [] {}, 1050,
       [] { return *CTechnology::_TechGroups[3]->m_Technologies.Head(); }},
  };
  for (const auto& step : steps) {
    step.change();
    // Asked for after the change and before the look-up, so it describes the state that FindApp
    // has to see.
    CTechnologyApp* const expected = step.expected();
    EXPECT_EQ(App(step.id), expected) << step.what;
    if (expected != nullptr) {
      // Comparing the id as well makes sure that the technology found is the one asked for, not
      // just an object at the expected address.
      EXPECT_EQ(App(step.id)->GetID(), CVXID(17, step.id)) << step.what;
    }
  }
}

}  // namespace
