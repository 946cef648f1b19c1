// The country's research handlers: projects started, finished a day at a time and cancelled,
// technologies traded, stolen and gained, teams asleep and awake, sabotage, models, unit types and
// buildings.
#include "PoliticsTestSupport.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Diplomacy.h"
#include "politics/ProductionTick.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

// The text starts inside the group: it has a closing brace but no opening one, as ParseFields is
// handed the fields only. Each application has a single component, so finishing that component
// finishes the whole project.
const char* const kGroup =
    "id = 1000 category = infantry "
    "application = { id = 1010 year = 1934 component = { id = 1011 type = artillery difficulty = 3 "
    "} } "
    "application = { id = 1020 year = 1934 component = { id = 1021 type = artillery difficulty = 3 "
    "} } "
    "}";

// Runs country 3 through its event handler with one technology group, one team and a second
// country, 4, that gives technologies. The helpers fill in an event and pass it to Update, and the
// tests then check the lists, the team and the objects that can still be found by ID.
class ResearchHandlersTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    CGameMapProvince::AllocateProvinces();
    CTechnology::_TechGroups[0] = new CTechnology(0);
    TextParser parser(kGroup);
    CTechnology::_TechGroups[0]->ParseFields(*parser);
    // A blueprint speeds research up by half.
    savedBlueprintVar_ = gGlobal.m_ResearchVars[0];
    // This is a global that outlives the test, so the old value is kept and TearDown puts it back.
    gGlobal.m_ResearchVars[0] = 1.5f;
    country_ = &Make(3);
    giver_ = &Make(4);
    team_ = new CTechnologyTeam;
    team_->CVXDynamicObject::Create(DynamicID(10, 1));
    team_->m_Country = 3;
    team_->SetSkill(5.0f);
    SetDate(1936, 0, 0);
  }
  void TearDown() override {
    // Clears projects that a test left running, before the team and technologies they refer to are
    // deleted. The head is read afresh each time because Remove changes the list.
    while (!country_->m_Projects.IsEmpty()) {
      CTechnologyProject* project = country_->m_Projects.Head().Get();
      country_->m_Projects.Remove(project);
      delete project;
    }
    delete team_;
    // The loop variable is a reference, so the slot itself is reset and the next test does not
    // find a dangling pointer. Unused slots are null, which delete accepts.
    for (CTechnology*& g : CTechnology::_TechGroups) {
      delete g;
      g = nullptr;
    }
    CGameMapProvince::FreeProvinces();
    gGlobal.m_ResearchVars[0] = savedBlueprintVar_;
    PoliticsTest::TearDown();
  }
  // The caller picks the project number, and Project() finds the object again under the same
  // number. The event may be refused, so tests look the project up to see whether it was made.
  void StartProject(uint32_t tech, uint32_t project) {
    CVXStartProjectEvent start(_CVXEVT_START_PROJECT_, country_->GetID());
    start.GetBlock()->id = country_->GetID();
    start.GetBlock()->technology = CVXID(17, tech);
    start.GetBlock()->project = DynamicID(17, project);
    start.GetBlock()->team = team_->GetID();
    country_->Update(&start);
  }
  CTechnologyProject* Project(uint32_t n) {
    // A null result means that no such project exists, because dynamic_cast passes null through.
    // Tests use this to check that a project is gone without touching a pointer that may have been
    // deleted.
    return dynamic_cast<CTechnologyProject*>(CVXDynamicObject::GetObjectFromID(DynamicID(17, n)));
  }
  void Tick(int seed) {
    CVXIntEvent tick(_CVXEVT_TICK_PROGRESS_, country_->GetID());
    tick.GetBlock()->value = seed;
    EXPECT_EQ(country_->Update(&tick), 0);
  }
  void IntEvent(unsigned type, int value) {
    CVXIntEvent event(type, country_->GetID());
    event.GetBlock()->value = value;
    country_->Update(&event);
  }
  // A negative amount shrinks the building. Province 12 is fixed here, and the building test reads
  // the same province.
  void AddBuilding(int kind, float amount) {
    CVXAddBuildingEvent add(_CVXEVT_ADD_BUILDING_, country_->GetID());
    add.GetBlock()->kind = static_cast<uint32_t>(kind);
    add.GetBlock()->amount = amount;
    add.GetBlock()->province = 12;
    country_->Update(&add);
  }

  CVXCountry* country_ = nullptr;
  CVXCountry* giver_ = nullptr;
  CTechnologyTeam* team_ = nullptr;
  float savedBlueprintVar_ = 0.0f;
};

TEST_F(ResearchHandlersTest, AProjectRunsToItsEndAndTheBlueprintGoes) {
  // Gaining a technology by this event gives only a blueprint; it counts as known once its project
  // is finished.
  IntEvent(_CVXEVT_GAIN_TECH_, 1010);
  EXPECT_TRUE(country_->m_Blueprints.Contains(CVXID(17, 1010)));
  EXPECT_FALSE(country_->m_KnownTechs.Contains(CVXID(17, 1010)));
  StartProject(1010, 5);
  CTechnologyProject* project = Project(5);
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(team_->m_pProject, project);
  EXPECT_FLOAT_EQ(country_->m_ResearchSalary, team_->GetSalary());
  // A team that has a project starts no second one.
  StartProject(1020, 6);
  EXPECT_EQ(Project(6), nullptr);

  const int target = project->GetTechnology()->GetComponent(0)->GetTarget();
  // Leaves the only component 0.01 short of its target, so a single tick is enough to finish it.
  project->SetProgress(0, static_cast<float>(target) - 0.01f);
  Tick(1);
  // Finishing deletes the project, so the local pointer must not be used after the tick; the
  // checks go through the ID instead.
  EXPECT_EQ(Project(5), nullptr);
  EXPECT_TRUE(country_->m_KnownTechs.Contains(CVXID(17, 1010)));
  EXPECT_FALSE(country_->m_Blueprints.Contains(CVXID(17, 1010)));
  EXPECT_EQ(team_->m_pProject, nullptr);
  EXPECT_TRUE(country_->m_Projects.IsEmpty());
}

TEST_F(ResearchHandlersTest, SlotsBeyondTheLimitLoseTheirProjects) {
  StartProject(1010, 5);
  // The slot is filled by hand because ClearResearchSlots goes from the slot to the team and from
  // there to its project. Slots count from 0, so a limit of 4 keeps slots 0 to 3, while a limit of
  // 3 drops slot 3.
  country_->m_TechSlots[3] = team_->GetID();
  ClearResearchSlots(country_, 4);
  EXPECT_NE(Project(5), nullptr) << "slot 3 is within 4 slots";
  ClearResearchSlots(country_, 3);
  EXPECT_EQ(Project(5), nullptr);
  EXPECT_EQ(team_->m_pProject, nullptr);
  EXPECT_TRUE(country_->m_Projects.IsEmpty());
}

// Cancelling must both delete the project and clear the team's pointer to it, since a team that
// still has a project cannot start another.
TEST_F(ResearchHandlersTest, CancellingFreesTheTeam) {
  StartProject(1010, 5);
  CVXIdentityEvent cancel(_CVXEVT_CANCEL_PROJECT_, country_->GetID());
  cancel.GetBlock()->object = DynamicID(17, 5);
  country_->Update(&cancel);
  EXPECT_EQ(Project(5), nullptr);
  EXPECT_EQ(team_->m_pProject, nullptr);
}

TEST_F(ResearchHandlersTest, ATradedTechnologyCostsTheGiverEvenWhenKnown) {
  country_->m_KnownTechs.AddTail(CVXID(17, 1010));
  giver_->m_Money = 1000.0f;
  // The price is read from the giver's side, towards country 3, and before the event, so that it
  // can be compared with the money taken.
  const int price = giver_->m_pDiplomacy->GetCost(static_cast<VLTDiplomacyAction>(17),
                                                  static_cast<VLTDiplomacyType>(0), 3);
  CVXGetTechEvent trade(_CVXEVT_GET_TECH_, country_->GetID());
  trade.GetBlock()->technology = CVXID(17, 1010);
  trade.GetBlock()->otherCountry = 4;
  country_->Update(&trade);
  EXPECT_FLOAT_EQ(giver_->m_Money, 1000.0f - static_cast<float>(price));
  // The technology was already known: the giver still pays, but the list gets no second entry.
  EXPECT_EQ(country_->m_KnownTechs.GetSize(), 1);
  // A new one is learnt and its project dropped.
  StartProject(1020, 5);
  trade.GetBlock()->technology = CVXID(17, 1020);
  country_->Update(&trade);
  EXPECT_TRUE(country_->m_KnownTechs.Contains(CVXID(17, 1020)));
  EXPECT_EQ(Project(5), nullptr);
}

TEST_F(ResearchHandlersTest, TeamsSleepAndWake) {
  CVXDynamicIDEvent sleep(_CVXEVT_SLEEP_TEAM_, country_->GetID());
  sleep.GetBlock()->object = team_->GetID();
  country_->Update(&sleep);
  // Sleep works through the team's years: a start in 2001 lies after the test date of 1936, so the
  // team is unavailable. Waking sets 1935 to 2002, which takes in 1936 again.
  EXPECT_EQ(team_->m_StartYear, 2001);
  EXPECT_FALSE(team_->IsAvailable());
  CVXDynamicIDEvent wake(_CVXEVT_WAKE_TEAM_, country_->GetID());
  wake.GetBlock()->object = team_->GetID();
  country_->Update(&wake);
  EXPECT_EQ(team_->m_StartYear, 1935);
  EXPECT_EQ(team_->m_EndYear, 2002);
  EXPECT_TRUE(team_->IsAvailable());
}

TEST_F(ResearchHandlersTest, SabotageAndSwitchingTechnologies) {
  CVXSabotageResearchEvent sabotage(_CVXEVT_RESEARCH_SABOTAGED_, country_->GetID());
  EXPECT_EQ(country_->Update(&sabotage), 0) << "no projects: nothing happens";
  StartProject(1010, 5);
  Project(5)->SetProgress(0, 2.0f);
  // With a single project there is no doubt which one is hit. Its progress falls from 2 to 0, and
  // the result is no longer 0 as it was without projects.
  EXPECT_EQ(country_->Update(&sabotage), 3);
  EXPECT_FLOAT_EQ(Project(5)->GetRawProgress(0), 0.0f);

  CVXDeactivateTechEvent off(_CVXEVT_DEACTIVATE_TECH_, country_->GetID());
  off.GetBlock()->technology = 1020;
  country_->Update(&off);
  // Sent twice on purpose: a technology already switched off must not be listed again, or one
  // activation would not be enough to empty the list.
  country_->Update(&off);
  EXPECT_EQ(country_->m_DeactivatedTechs.GetSize(), 1);
  // A switched-off technology is no blueprint.
  IntEvent(_CVXEVT_GAIN_TECH_, 1020);
  EXPECT_TRUE(country_->m_Blueprints.IsEmpty());
  IntEvent(_CVXEVT_ACTIVATE_TECH_, 1020);
  EXPECT_TRUE(country_->m_DeactivatedTechs.IsEmpty());
}

TEST_F(ResearchHandlersTest, BuildingsGrowAndShrink) {
  // The rows build on each other in one province. Infrastructure counts in hundredths, so 50 gives
  // 0.5, and taking 100 away stops at 0 with the building still there. A land fort of 4 plus 9
  // would be 13 but stops at 10; taking 20 away empties the slot. Shrinking a coastal fort that
  // was never built creates nothing.
  const struct {
    int kind;
    float amount;
    float size;    // afterwards
    bool present;  // the slot holds a building of the kind
  } cases[] = {
      {PROJECT_INFRASTRUCTURE, 50.0f, 0.5f, true}, {PROJECT_INFRASTRUCTURE, -100.0f, 0.0f, true},
      {PROJECT_LAND_FORT, 4.0f, 4.0f, true},       {PROJECT_LAND_FORT, 9.0f, 10.0f, true},
      {PROJECT_LAND_FORT, -20.0f, 0.0f, false},    {PROJECT_COASTAL_FORT, -3.0f, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.amount);
    AddBuilding(c.kind, c.amount);
    const CBuilding* building = CProvince::GetProvince(12)->GetBuilding(c.kind);
    // GetBuilding returns an object even for an empty slot, so presence is judged by whether its
    // kind matches.
    EXPECT_EQ(building->GetKind() == c.kind, c.present);
    EXPECT_FLOAT_EQ(building->GetSize(), c.size);
    EXPECT_FLOAT_EQ(building->GetCurrentSize(), c.size);
  }
}

TEST_F(ResearchHandlersTest, ModelsAndUnitTypes) {
  CVXNewModelEvent model(_CVXEVT_NEW_UNIT_MODEL_, country_->GetID());
  model.GetBlock()->model = 3;
  model.GetBlock()->divisionType = 2;
  // The country may already have models in this list, so the test compares growth. The same model
  // sent twice adds one entry.
  const int before = country_->m_DivisionModels[2].GetSize();
  country_->Update(&model);
  country_->Update(&model);
  EXPECT_TRUE(country_->m_DivisionModels[2].Contains(3));
  EXPECT_EQ(country_->m_DivisionModels[2].GetSize(), before + 1);
  CVXActivateDivisionTypeEvent allow(_CVXEVT_ACTIVATE_UNIT_TYPE_, country_->GetID());
  allow.GetBlock()->divisionType = 4;
  allow.GetBlock()->value = 1;
  // This flag sends the change to the brigade table; the division entry with the same index, 4,
  // must stay false.
  allow.GetBlock()->brigade = 1;
  country_->Update(&allow);
  EXPECT_TRUE(country_->m_AllowedBrigades[4]);
  EXPECT_FALSE(country_->m_AllowedDivisions[4]);
}

}  // namespace
