// The technology window on the player's generated world: the research slots and the teams that
// fill them, the tree pages with one pressed node, the detail panels and their figures, and the
// start and cancel requests its buttons send.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/GenericButton.h"
#include "infowindows/TechDetail.h"
#include "infowindows/TechOverview.h"
#include "infowindows/TechTeamSlot.h"
#include "infowindows/TechTree.h"
#include "infowindows/TechnologyWindow.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "script/NewText.h"
#include "tests/infowindows/GovernmentFixture.h"

namespace {

class TechnologyTest : public GovernmentTest {
 protected:
  void SetUp() override {
    GovernmentTest::SetUp();
    CTechnology::Init();
    player->m_BaseIC = 45;  // three research slots
  }
  void TearDown() override {
    if (player) {
      player->SwitchState(PS_NONE);
      for (int slot = 0; slot < TECH_SLOT_COUNT; ++slot) player->SetTechSlot(slot, NOID);
      for (auto it = player->m_Teams.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
      player->m_Teams.RemoveAll();
    }
    CTechnology::Shutdown();
    GovernmentTest::TearDown();
  }
  CTechnologyTeam& Team(int start = 1930) {
    auto* team = new CTechnologyTeam;
    team->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    team->m_Country = kPlayer;
    team->m_StartYear = start;
    team->m_EndYear = 1950;
    team->SetSkill(4.0f);
    team->SetSpeciality(1);
    player->m_Teams.AddTail(team);
    return *team;
  }
  CTechnologyWindow* Open() {
    player->SwitchState(PS_TECHNOLOGY);
    auto* window = static_cast<CTechnologyWindow*>(player->GetWindow(PS_TECHNOLOGY));
    window->Draw(DRAW_NORMAL);
    return window;
  }
  CIWTechTeamSlot* Slot(CTechnologyWindow* window, int n) {
    auto it = window->GetTechTeams()->Head();
    for (int i = 0; i < n; ++i) it = it.Next();
    return static_cast<CIWTechTeamSlot*>(it.Get());
  }
};

TEST_F(TechnologyTest, TheSlotsAreTheCountrysAtMostFive) {
  player->HandleButtonPressed(2);
  ASSERT_EQ(player->GetState(), PS_TECHNOLOGY);
  CTechnologyWindow* window = Open();
  EXPECT_EQ(window->GetTechTeams()->GetSize(), 3);
  player->m_BaseIC = 500;
  Tick(window);
  EXPECT_EQ(window->GetTechTeams()->GetSize(), 5);
  player->m_BaseIC = 0;
  Tick(window);
  EXPECT_EQ(window->GetTechTeams()->GetSize(), 1);
}

TEST_F(TechnologyTest, AnEmptySlotIsFilledFromTheTeamsOnOffer) {
  CTechnologyTeam& kept = Team();
  CTechnologyTeam& idle = Team();
  Team(1940);  // not yet working: never offered
  player->SetTechSlot(1, kept.GetID());
  CTechnologyWindow* window = Open();
  CIWTechTeamSlot* empty = Slot(window, 0);
  ASSERT_EQ(empty->GetTechTeam(), nullptr);
  Click(window, empty->GetNoTeamButton());
  ASSERT_TRUE(window->IsReplacementOpen());
  // Teams in a slot or outside their years are not offered; the empty slot offers no team first.
  ASSERT_EQ(window->GetReplacementList()->GetSize(), 1);
  auto* offered = static_cast<CIWReplaceTechTeamSlot*>(window->GetReplacementList()->Head().Get());
  EXPECT_EQ(offered->GetTechTeam(), &idle);
  window->Draw(DRAW_NORMAL);
  ClickRow(window, offered);
  // The replacement takes effect at once; the slot rows follow at the next event.
  EXPECT_EQ(player->GetTechSlot(0), idle.GetID());
  EXPECT_FALSE(window->IsReplacementOpen());
  Tick(window);
  EXPECT_EQ(Slot(window, 0)->GetTechTeam(), &idle);
  // The slot's own team is offered first when its replace button opens the list.
  window->Draw(DRAW_NORMAL);
  Click(window, Slot(window, 1)->GetReplaceButton());
  ASSERT_TRUE(window->IsReplacementOpen());
  EXPECT_EQ(static_cast<CIWReplaceTechTeamSlot*>(window->GetReplacementList()->Head().Get())
                ->GetTechTeam(),
            &kept);
}

TEST_F(TechnologyTest, APressedNodeShowsItsDetailAndStartSendsTheProject) {
  CTechnologyTeam& team = Team();
  player->SetTechSlot(0, team.GetID());
  CTechnologyWindow* window = Open();
  // A slot chosen, then the first group's page.
  ClickAt(window, Slot(window, 0)->GetX() + 40, Slot(window, 0)->GetY() + 40);
  ASSERT_NE(window->GetTechTeams()->GetSelection(), nullptr);
  Click(window, window->GetGroupButton(0));
  CTechTree* tree = window->GetTreePage();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(window->GetSelectedGroup(), 0);
  // A node for every position: the group's third technology stands twice.
  int positions = 0;
  for (auto it = CTechnology::GetGroup(0)->m_Technologies.Head(); !it.IsNone(); it = it.Next())
    positions += it.Get()->m_Positions.GetSize();
  EXPECT_EQ(tree->GetNodes().GetSize(), positions);
  window->Draw(DRAW_NORMAL);
  CIWTechTreeSlot* first = tree->GetNodes().Head().Get();
  CIWTechTreeSlot* second = tree->GetNodes().Head().Next().Get();
  auto press = [&](CIWTechTreeSlot* node) {
    ClickAt(window, tree->GetX() + node->GetRelX() + 10, tree->GetY() + node->GetRelY() + 5);
  };
  press(first);
  ASSERT_NE(window->GetTechDetail(), nullptr);
  EXPECT_EQ(window->GetTechDetail()->GetApp(), first->GetApp());
  EXPECT_EQ(tree->GetCurrentTech(), first->GetApp());
  // Another node goes down alone; the detail follows.
  press(second);
  EXPECT_FALSE(first->isDown());
  EXPECT_EQ(window->GetTechDetail()->GetApp(), second->GetApp());
  // Pressing it again releases it; the detail stays.
  press(second);
  EXPECT_EQ(tree->GetCurrentTech(), nullptr);
  EXPECT_NE(window->GetTechDetail(), nullptr);
  // The first technology may be researched: START asks for the project with the slot's team.
  press(first);
  ASSERT_EQ(first->GetApp()->GetStatus(*player), 0);
  window->Draw(DRAW_NORMAL);
  Sent();
  Click(window, window->GetStartButton());
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_START_PROJECT_}));
  // With no slot chosen the start button takes no click.
  window->GetTechTeams()->SetSelection(nullptr);
  Tick(window);
  EXPECT_TRUE(window->GetStartButton()->IsDisabled());
}

TEST_F(TechnologyTest, ARunningProjectShowsItsDetailWithACancelButton) {
  CTechnologyTeam& team = Team();
  player->SetTechSlot(0, team.GetID());
  CTechnologyApp* technology = CTechnology::GetGroup(6)->m_Technologies.Head().Next().Get();
  auto* project = new CTechnologyProject(player);
  project->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  project->SetTechnology(technology);
  project->SetTeam(&team);
  player->m_Projects.AddTail(project);
  CTechnologyWindow* window = Open();
  Click(window, window->GetOverviewButton());
  EXPECT_NE(window->GetOverview(), nullptr);
  ClickAt(window, Slot(window, 0)->GetX() + 40, Slot(window, 0)->GetY() + 40);
  Tick(window);
  ASSERT_NE(window->GetProjectDetail(), nullptr);
  EXPECT_EQ(window->GetOverview(), nullptr) << "the panels of the main area exclude each other";
  // The group's second technology has a double-time component of difficulty 3: effort 6, full
  // at progress 200.
  const CTechnologyComponent* c = technology->GetComponent(0);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->m_bDoubleTime);
  EXPECT_EQ(c->m_Difficulty, 4);
  EXPECT_EQ(ComponentEffort(*technology, 0), 8);
  project->SetProgress(0, 100.0f);
  window->Draw(DRAW_NORMAL);
  EXPECT_EQ(window->GetProjectDetail()->GetComponentFill(0), 50);
  Sent();
  Click(window, window->GetCancelButton());
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_CANCEL_PROJECT_}));
  EXPECT_EQ(window->GetProjectDetail(), nullptr);
  project->SetTeam(nullptr);
  player->m_Projects.Remove(project);
  delete project;
}

// A project moved to the head of the research list marks the open window, which builds its slot
// rows afresh at its next event.
TEST_F(TechnologyTest, APrioritisedProjectMarksTheWindowForItsNextEvent) {
  CTechnologyApp* technology = CTechnology::GetGroup(6)->m_Technologies.Head().Get();
  CTechnologyProject* projects[2];
  for (CTechnologyProject*& project : projects) {
    project = new CTechnologyProject(player);
    project->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    project->SetTechnology(technology);
    player->m_Projects.AddTail(project);
  }
  CTechnologyWindow* window = Open();
  EXPECT_FALSE(window->IsMarkedForRefresh());
  CVXProjectEvent prio(_CVXEVT_PRIO_PROJECT_, player->GetID());
  prio.GetBlock()->project = projects[1]->GetID();
  player->handlePrioProject(&prio);
  EXPECT_EQ(player->m_Projects.Head().Get(), projects[1]);
  EXPECT_TRUE(window->IsMarkedForRefresh());
  Tick(window);
  EXPECT_FALSE(window->IsMarkedForRefresh());
  for (CTechnologyProject* project : projects) {
    player->m_Projects.Remove(project);
    delete project;
  }
}

TEST_F(TechnologyTest, ResearchTypeIconsNameTheirType) {
  CTechIcon icon(7, false);
  EXPECT_STREQ(icon.GetInstantRollover(0, 0), CTechnologyTeam::GetResearchTypeName(7));
  EXPECT_FALSE(icon.Matches()) << "icons of the detail panels never light up";
}

}  // namespace
