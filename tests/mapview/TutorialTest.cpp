// The tutorial player: reading its script, the saved progress, the steps that run at once, the
// waits, the hot spots, Escape, the arrows, and the generated first chapter played to its end by
// keys and clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/ButtonDB.h"
#include "graphics/InterfaceButton.h"
#include "mapview/Tutorial.h"
#include "mapview/TutorialWindow.h"
#include "script/NewText.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "tests/mapview/PlayerFixture.h"

namespace {

// Drives the tutorial player with small scripts and checks how steps start, wait and finish.
// Script writes rows to a file, empties the step list and parses the file; Frame then sends one
// tick, which runs steps until one has to wait. The step in hand has already left the list and is
// the current part, so an empty list does not mean the script is over. Mouse and key events go
// through UpdateTutorial, which returns 3 when the tutorial keeps the event and 0 when it lets it
// pass.
std::vector<int> Values(const SPart& part) {
  std::vector<int> out;
  for (auto it = part.values.Head(); !it.IsNone(); it = it.Next()) out.push_back(it.Get());
  return out;
}

// A list row: the kind, then 19 fields.
std::string ListRow(const std::string& kind, const std::vector<std::string>& fields) {
  std::string row = kind + ";0;0;0";
  // Fields not given stay empty but keep their separators, so a row with two tags still ends in 17
  // empty fields.
  for (int i = 0; i < 19; ++i) row += ";" + (i < int(fields.size()) ? fields[size_t(i)] : "");
  return row + "\r\n";
}

class TutorialTest : public PlayerTest {
 protected:
  void BeforePlayer() override {
    // The game deletes its header when it goes.
    auto* header = new CVXScenarioInformation;
    // The player becomes a CVXTutorial only in a game marked this way, and the cast in SetUp
    // depends on it.
    header->m_Tutorial = true;
    gGlobal.m_pScenarioInformation = header;
  }
  void SetUp() override {
    PlayerTest::SetUp();
    tutorial = dynamic_cast<CVXTutorial*>(player);
    // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
    // without checking it again.
    ASSERT_NE(tutorial, nullptr) << "a tutorial game's player is the tutorial player";
  }
  void TearDown() override {
    // Runs after a failed test too, so no script is left behind. A test that called Script twice
    // lists the same name twice; the second remove finds nothing and its result is ignored.
    for (const std::string& file : files_) std::remove(file.c_str());
    PlayerTest::TearDown();
  }
  // A script of the rows (after a header row) in a file of the test's own, read in place of the
  // steps the player had.
  void Script(const std::string& rows) {
    // The process id keeps test programs running side by side from overwriting each other's
    // script. Within one process the name repeats, and opening the stream truncates the earlier
    // script.
    const std::string name = "tutorial-test-" + std::to_string(::getpid()) + ".csv";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // ParseTutorial opens the file.
    std::ofstream(name, std::ios::binary) << "Kind;Flag;N;Y;\r\n" << rows;
    files_.push_back(name);
    ClearScript();
    tutorial->ParseTutorial(name.c_str());
  }
  // Takes every step off unrun.
  void ClearScript() {
    // SetRemoved(n) drops n - 1 steps, so one more than the number left drops them all: with 8
    // left, 9 drops 8. The second call sets the count back to 0, so that GetRemoved counts the
    // next script from its own start.
    tutorial->SetRemoved(tutorial->GetPartsLeft() + 1);
    tutorial->SetRemoved(0);
  }
  static void Frame() { gpPlayer->UpdateTutorial(inputtest::Tick().get()); }

  CVXTutorial* tutorial = nullptr;

 private:
  std::vector<std::string> files_;
};

TEST_F(TutorialTest, KindNamesMatchInAnyCase) {
  Script("stoptime;0;0;0;\r\nStopTme;0;0;0;\r\nDARKSCREEN;1;0;42;\r\n");
  ASSERT_EQ(tutorial->GetPartsLeft(), 3);
  EXPECT_EQ(tutorial->GetPart(0)->kind, TP_StopTime);
  // A misspelt kind does not lose the row: it stays a step with kind -1, and the steps after it
  // keep their places.
  EXPECT_EQ(tutorial->GetPart(1)->kind, -1);
  EXPECT_EQ(tutorial->GetPart(2)->kind, TP_DarkScreen);
  EXPECT_TRUE(tutorial->GetPart(2)->flag);
  EXPECT_EQ(tutorial->GetPart(2)->y, 42);
  EXPECT_EQ(CVXTutorial::FindPart("waitforenter"), 51);
  EXPECT_EQ(CVXTutorial::FindPart(""), -1);
  EXPECT_EQ(CVXTutorial::FindButton("button_pause"), BUTTON_PAUSE);
  EXPECT_EQ(CVXTutorial::FindButton("BUTTON_NOTHING"), -1);
}

TEST_F(TutorialTest, ListRowsKeepTheirValuesInOrder) {
  const std::string tagA = player->GetTag(), tagB = foreign->GetTag();
  Script(ListRow("DeclareWar", {tagA, "QQQ", tagB}) +
         ListRow("AddArrowsPos", {"100", "200", "300", "0", "500", "600"}) +
         ListRow("AddArrows", {"BUTTON_PAUSE", "BUTTON_NOTHING", "BUTTON_LOCATE_ARMIES"}) +
         ListRow("AddArrowsPid", {"12", "0", "14"}) +
         "ShowMessage;0;7;0;TUTORIAL1_WELCOME;40;50;\r\n" +
         "AddMessage;0;0;0;9;TUTORIAL1_DONE;\r\n" + "ScreenBox;0;0;0;1;2;3;4;\r\n" +
         "CenterMap;0;12;0;anything;here;\r\n");
  ASSERT_EQ(tutorial->GetPartsLeft(), 8);
  // An unknown tag is dropped and shifts the pairing after it.
  EXPECT_EQ(Values(*tutorial->GetPart(0)),
            (std::vector<int>{player->GetCountryID(), foreign->GetCountryID()}));
  // The zero in the second pair ends the list, so the complete third pair (500, 600) is lost as
  // well.
  EXPECT_EQ(Values(*tutorial->GetPart(1)), (std::vector<int>{100, 200}));
  // An unknown button name is left out without ending the list; the name after it is still read.
  EXPECT_EQ(Values(*tutorial->GetPart(2)), (std::vector<int>{BUTTON_PAUSE, BUTTON_LOCATE_ARMIES}));
  // Unlike in the position list, a zero here is only skipped, and 14 after it is kept.
  EXPECT_EQ(Values(*tutorial->GetPart(3)), (std::vector<int>{12, 14}));
  const SPart* message = tutorial->GetPart(4);
  EXPECT_EQ(message->n, -1) << "field 3 of a message is ignored";
  EXPECT_EQ(message->rect[0], 40);
  EXPECT_EQ(message->rect[1], 50);
  // One key in the script gives two texts, the heading under the key with _NAME and the body under
  // it with _DESC.
  ASSERT_EQ(message->texts.GetSize(), 2);
  EXPECT_STREQ(message->texts.Head().Get(), "TUTORIAL1_WELCOME_NAME");
  EXPECT_STREQ(message->texts.Tail().Get(), "TUTORIAL1_WELCOME_DESC");
  EXPECT_STREQ(message->Text(0), TextStrings.GetString("TUTORIAL1_WELCOME_NAME"));
  // This kind takes its number from the field after the three common ones, where the row has 9.
  EXPECT_EQ(tutorial->GetPart(5)->n, 9);
  EXPECT_EQ(std::vector<int>(tutorial->GetPart(6)->rect, tutorial->GetPart(6)->rect + 4),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(tutorial->GetPart(7)->n, 12) << "the rest of a free row is skipped";
}

TEST_F(TutorialTest, ASavedGameResumesAtItsStep) {
  std::string rows;
  // Each step carries its own place in the file as its number, so n tells which step is at the
  // front of the list.
  for (int i = 1; i <= 8; ++i) rows += "GameSpeed;0;" + std::to_string(i) + ";0;\r\n";
  Script(rows);
  // The saved count includes the step that was under way, which has to run again. So 5 drops only
  // four steps, and 8 - 4 = 4 are left.
  tutorial->SetRemoved(5);
  EXPECT_EQ(tutorial->GetRemoved(), 5);
  ASSERT_EQ(tutorial->GetPartsLeft(), 4);
  EXPECT_EQ(tutorial->GetPart(0)->n, 5) << "the fifth step of the file runs next";
}

TEST_F(TutorialTest, StepsThatCompleteAtOnceRunInOneFrame) {
  Script("StopTime;0;0;0;\r\nCenterMap;0;" + std::to_string(home) + ";0;\r\n" +
         "AddHotSpot;0;0;0;10;10;20;20;\r\nLockScroll;0;0;0;\r\nPassiveAI;0;0;0;\r\n" +
         "GameSpeed;0;3;0;\r\n" + ListRow("AlwaysSuccess", {}) + "ClearHotSpots;0;0;0;\r\n" +
         "StopTime;0;0;0;\r\n" + ListRow("EnableCavalry", {}));
  ASSERT_EQ(tutorial->GetPartsLeft(), 10);
  // One tick is enough for all ten, because the player goes on to the next step as long as the
  // last one completed.
  Frame();
  EXPECT_EQ(tutorial->GetPartsLeft(), 0);
  EXPECT_EQ(tutorial->GetCurrentPart(), nullptr);
  EXPECT_EQ(tutorial->GetRemoved(), 10);
  EXPECT_TRUE(tutorial->IsScrollLocked());
  EXPECT_TRUE(TutorialScrollLocked());
  EXPECT_TRUE(TutorialPassiveAI());
  EXPECT_EQ(gpSettings->Record().gameSpeed, 3);
  // The script added one hot spot and cleared it again within the same frame.
  EXPECT_TRUE(tutorial->GetHotSpots().IsEmpty());
  // Two raised pauses need two lowered.
  EXPECT_EQ(tutorial->GetForcedPauseCount(), 2);
  Script("StartTime;0;0;0;\r\n");
  Frame();
  // The script held two StopTime steps, so the first StartTime brings the count from 2 to 1 and
  // the game stays paused.
  EXPECT_TRUE(tutorial->IsForcedPause());
  Script("StartTime;0;0;0;\r\n");
  Frame();
  EXPECT_FALSE(tutorial->IsForcedPause());
}

TEST_F(TutorialTest, AHotSpotSwallowsClicksOutsideIt) {
  Script("AddHotSpot;0;0;0;300;300;400;400;\r\nWaitForHotSpotClick;0;0;0;\r\n");
  Frame();
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  EXPECT_TRUE(tutorial->IsWithinAHotSpot(CPoint{400, 300})) << "edges included";
  // The faked pointer is moved along with each event, so that the pointer's position and the
  // event's own point agree.
  inputtest::FakeInput::MoveTo(100, 100);
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 100, 100).get()), 3);
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Mouse(_CVXEVT_MOUSERBUP_, 100, 100).get()), 3);
  // Only button releases are kept back; a mouse move outside the hot spot still passes.
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 100, 100).get()), 0);
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  inputtest::FakeInput::MoveTo(350, 350);
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 350, 350).get()), 0);
  EXPECT_EQ(tutorial->GetCurrentPart(), nullptr) << "the click inside ended the wait";
}

TEST_F(TutorialTest, WithoutHotSpotsAnyReleaseEndsTheWaitForAClick) {
  Script("WaitForHotSpotClick;0;0;0;\r\n");
  Frame();
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  inputtest::FakeInput::MoveTo(900, 700);
  // The click is not swallowed here: with no hot spot there is no outside, so it both ends the
  // wait and passes on.
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 900, 700).get()), 0);
  EXPECT_EQ(tutorial->GetCurrentPart(), nullptr);
}

TEST_F(TutorialTest, EscapeEndsTheTutorialOnlyWhileAStepRuns) {
  Script("DisableSelections;0;0;0;\r\n");
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Key(14).get()), 0) << "no step begun yet";
  EXPECT_EQ(gpGame->m_EndCountry, 0u);
  // The first tick begins the step; the second shows that it is still running a frame later.
  Frame();
  Frame();
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr) << "the step never completes";
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Key(14).get()), 3);
  // The game's end is recorded against the player's own country.
  EXPECT_EQ(gpGame->m_EndCountry, static_cast<uint32_t>(kPlayer));
  EXPECT_EQ(tutorial->GetCurrentPart(), nullptr);
}

TEST_F(TutorialTest, AButtonPressCheckSeesTheLastPressedButton) {
  // Nothing pressed yet counts as button 0, the first of the table.
  Script(ListRow("IsButtonPress", {"BUTTON_LOCATE_ARMIES"}) +
         ListRow("IsButtonPress", {"BUTTON_PAUSE", "BUTTON_VIEW_ARMY"}));
  Frame();
  // The first check passed at once and the second has been taken off the list too, but it is still
  // waiting as the current part.
  ASSERT_EQ(tutorial->GetPartsLeft(), 0);
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  // The waiting step names two buttons, and pressing either of them is enough.
  TutorialRecordPress(BUTTON_VIEW_ARMY);
  Frame();
  EXPECT_EQ(tutorial->GetCurrentPart(), nullptr);
}

TEST_F(TutorialTest, DisabledButtonsStayDisabledUntilEnabled) {
  Script(ListRow("DisableButtons", {"BUTTON_VIEW_ARMY"}));
  Frame();
  CVXInterfaceBaseBtn* button = tutorial->GetButtonDB()->GetButton(BUTTON_VIEW_ARMY);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsDisabled());
  // An ordinary Enable from elsewhere must not undo the tutorial's block; only an EnableButtons
  // step lifts it.
  button->Enable();
  EXPECT_TRUE(button->IsDisabled()) << "the tutorial blocks it";
  Script(ListRow("EnableButtons", {"BUTTON_VIEW_ARMY"}));
  Frame();
  EXPECT_FALSE(button->IsDisabled());
  EXPECT_FALSE(TutorialBlocksButton(BUTTON_VIEW_ARMY));
}

TEST_F(TutorialTest, ProvinceArrowsAppearAtTheNextDrawAndGoWithTheirStep) {
  Script(ListRow("AddArrowsPid", {std::to_string(home)}) + ListRow("RemoveArrows", {}));
  Frame();
  // The tick only begins the step. The arrow is made while drawing, so until then the step stays
  // current and RemoveArrows cannot run.
  EXPECT_TRUE(tutorial->GetArrows().IsEmpty());
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  // This draw both makes the arrow and completes the step, which frees the next tick to run
  // RemoveArrows.
  tutorial->Draw(DRAW_LAYER2);
  EXPECT_EQ(tutorial->GetArrows().GetSize(), 1);
  EXPECT_EQ(tutorial->GetCurrentPart(), nullptr);
  Frame();
  EXPECT_TRUE(tutorial->GetArrows().IsEmpty());
}

TEST_F(TutorialTest, UnitChecksAndSelection) {
  CVXUnit& army = Army(player, target);
  Script("ArmyIn;0;" + std::to_string(target) + ";0;\r\nSelectArmy;0;" + std::to_string(target) +
         ";0;\r\nArmySelected;0;1;0;\r\nFleetSelected;0;1;0;\r\n");
  // One tick passes three steps: the army is found in the province, is selected, and then
  // satisfies the check for one selected army. The fleet check after them has to wait.
  Frame();
  EXPECT_TRUE(player->GetSelection()->Contains(&army));
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  EXPECT_EQ(tutorial->GetCurrentPart()->kind, TP_FleetSelected) << "no fleet is selected";
}

TEST_F(TutorialTest, ATutorialWindowShowsItsTexts) {
  Script("AddMessage;0;0;0;0;TUTORIAL1_DONE;\r\nWaitForEnter;0;0;0;\r\n");
  Frame();
  ASSERT_EQ(tutorial->GetTutorialWindows().GetSize(), 1);
  auto* window = static_cast<CTutorialWindow*>(tutorial->GetTutorialWindows().Head().Get());
  EXPECT_EQ(window->GetWidth(), CTutorialWindow::kWindowWidth);
  EXPECT_EQ(window->GetWindowHeight() % 16, 0);
  EXPECT_TRUE(tutorial->IsWaitingForEnter());
  // The wait keeps the key for itself, so nothing behind the tutorial sees it.
  EXPECT_EQ(tutorial->UpdateTutorial(inputtest::Key(13).get()), 3) << "the Enter button's key";
  EXPECT_FALSE(tutorial->IsWaitingForEnter());
  EXPECT_EQ(tutorial->GetCurrentPart(), nullptr);
}

// The generated first chapter, played as a player would: Return for the dark screen's text and
// for the message, a click on the button the arrow points at, a click anywhere, and the end.
TEST_F(TutorialTest, TheFirstChapterPlaysToItsEnd) {
  player->SwitchState(PS_NONE);  // the map and its side-bar buttons, as at the start
  // Steps the player already holds are dropped first, so the chapter is read into an empty list.
  ClearScript();
  tutorial->ParseTutorial("");
  ASSERT_GT(tutorial->GetPartsLeft(), 10);
  // Runs the opening steps up to the first one that waits, here for Enter with the screen dark and
  // the game paused.
  Frame();
  ASSERT_TRUE(tutorial->IsWaitingForEnter());
  EXPECT_TRUE(tutorial->IsDark());
  EXPECT_STREQ(tutorial->GetBoxHeading(), TextStrings.GetString("TUTORIAL1_MAP_NAME"));
  EXPECT_TRUE(tutorial->IsForcedPause());
  EXPECT_EQ(Key(13), 3);
  Frame();
  EXPECT_FALSE(tutorial->IsDark());
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  EXPECT_EQ(tutorial->GetCurrentPart()->kind, TP_ShowMessage);
  CWindow* box = tutorial->GetMessageWindow();
  ASSERT_NE(box, nullptr) << "the message opened a box";
  Key(13);  // Return closes the box
  Frame();
  ASSERT_NE(tutorial->GetCurrentPart(), nullptr);
  EXPECT_EQ(tutorial->GetCurrentPart()->kind, TP_AddArrows);
  // Without this draw AddArrows would not complete, and the next tick would not reach the button
  // check.
  tutorial->Draw(DRAW_LAYER2);
  EXPECT_EQ(tutorial->GetArrows().GetSize(), 1);
  Frame();
  EXPECT_EQ(tutorial->GetCurrentPart()->kind, TP_IsButtonPress);
  CVXInterfaceBaseBtn* button = tutorial->GetButtonDB()->GetButton(BUTTON_VIEW_PROVINCES);
  ASSERT_NE(button, nullptr);
  // The click goes to the middle of the button, worked out from its present place and size, so the
  // test does not depend on the side-bar's layout.
  LeftClick(
      CPoint{button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2});
  EXPECT_EQ(tutorial->GetLastPressed(), BUTTON_VIEW_PROVINCES);
  // The press lets this tick run on: the arrow goes, a tutorial window opens, and the script stops
  // at the wait for a click.
  Frame();
  EXPECT_TRUE(tutorial->GetArrows().IsEmpty());
  EXPECT_EQ(tutorial->GetTutorialWindows().GetSize(), 1);
  EXPECT_EQ(tutorial->GetCurrentPart()->kind, TP_WaitForHotSpotClick);
  LeftClick(CPoint{600, 400});
  // The click only ends the wait. The steps behind it, which close the window, lift the pause and
  // end the game, run at the next tick.
  EXPECT_EQ(gpGame->m_EndCountry, 0u);
  Frame();
  EXPECT_TRUE(tutorial->GetTutorialWindows().IsEmpty());
  EXPECT_FALSE(tutorial->IsForcedPause());
  EXPECT_EQ(gpGame->m_EndCountry, static_cast<uint32_t>(kPlayer)) << "the chapter ended the game";
  EXPECT_EQ(tutorial->GetPartsLeft(), 0);
}

}  // namespace
