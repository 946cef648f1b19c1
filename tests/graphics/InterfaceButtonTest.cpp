// Script-defined interface buttons: the name table, the button file and its errors, groups of
// buttons, hold repetition, the tutorial's blocked buttons, disabled, lighted and generic
// buttons, and the table's operations.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/NotBuilt.h"
#include "graphics/ButtonDB.h"
#include "graphics/ButtonHandler.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "script/lexer.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "tests/graphics/WindowFixture.h"
#include "tools/datagen/SkinPictures.h"

using namespace inputtest;

namespace {

// Keeps the pressed ids in call order, so a test sees both which button called its handler and how
// often.
struct Recorder : CButtonHandler {
  std::vector<int> ids;
  int HandleButtonPressed(int id) override {
    ids.push_back(id);
    return 0;
  }
};

// Button pictures of four frames, 20 x 10 each, index 5 everywhere.
std::string Picture() { return bmptest::Bmp(80, 10, 8, 0, std::string(800, '\5')); }

class InterfaceButtonTest : public WidgetTest {
 protected:
  // The token table is set up before any script is loaded. The pictures go to two folders because
  // lighted buttons find their background under piw/buildings, while the others use the button
  // area.
  void SetUp() override {
    WidgetTest::SetUp();
    CLexer::InitTokens();
    WriteFile("gfx/interface/button area/btn.bmp", Picture());
    WriteFile("gfx/interface/button area/icon.bmp",
              bmptest::Bmp(8, 8, 8, 0, std::string(64, '\7')));
    WriteFile("gfx/interface/piw/buildings/fort.bmp", Picture());
    AddText("BTN_LABEL", "ab");
    AddText("TIP_UP", "Upper %d");
    AddText("TIP_LOW", "Lower");
  }
  // The table goes first, while everything the base fixture set up still stands. The scenario
  // pointer is cleared because the tutorial test aims it at a local object.
  void TearDown() override {
    table.reset();
    gGlobal.m_pScenarioInformation = nullptr;
    TextStrings.DeleteAll();
    WidgetTest::TearDown();
  }

  // The text is copied to the heap and handed to TextStrings; nothing here frees it, and TearDown
  // empties the table with DeleteAll.
  static void AddText(const char* key, const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    TextStrings.Add(key, copy);
  }

  // The new table is fully built before the assignment deletes the old one, so on a second Load
  // both exist for a moment. If the constructor throws, the old table stays in place.
  void Load(const std::string& script) {
    WriteFile("config/buttons.txt", script);
    table = std::make_unique<CVXButtonDB>("config\\buttons.txt");
  }

  // The parse error a script gives; empty when it loads.
  std::string ErrorOf(const std::string& script) {
    // Only CReleaseAssertion is turned into text; another exception type would escape and fail the
    // test.
    try {
      Load(script);
    } catch (const CReleaseAssertion& error) {
      return error.what();
    }
    return "";
  }

  // Shows the button at (100, 100) with the recorder as its handler.
  CVXInterfaceBaseBtn* Place(int id) {
    // A 20 x 10 button shown at (100, 100) covers x 100 to 119 and y 100 to 109, which is why the
    // tests click at (105, 105). The null check is an EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    CVXInterfaceBaseBtn* button = table->GetButton(id);
    EXPECT_NE(button, nullptr);
    button->SetHandler(&handler);
    button->SetShowPos(CPoint{100, 100});
    table->Show(id);
    return button;
  }

  // The events go straight to the button's Update, past the input queue and the interface.
  // CInput's own state does not change, so a test that depends on the held mouse button sets it
  // through FakeInput.
  static void Click(CVXInterfaceBaseBtn* button) {
    button->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 105, 105).get());
    button->Update(Mouse(_CVXEVT_MOUSELBUP_, 105, 105).get());
  }

  std::unique_ptr<CVXButtonDB> table;
  Recorder handler;
};

// Row index and id are different things: they agree at row 0 but row 37 has id 26, so a row must
// be looked up by name or by its id field, not by position.
TEST(ButtonDefsTest, SixtyOneRowsInTheirOrderFoundWithoutCase) {
  EXPECT_EQ(ButtonDefs[0].id, 0);
  EXPECT_STREQ(ButtonDefs[0].name, "BUTTON_LOCATE_ARMIES");
  EXPECT_STREQ(ButtonDefs[36].name, "BUTTON_VP");
  EXPECT_EQ(ButtonDefs[37].id, 26);  // the view buttons follow the map modes
  EXPECT_STREQ(ButtonDefs[60].name, "BUTTON_EDITOR_AA");
  std::set<int> ids;
  // The set drops duplicates, so a size of 61 proves that no two rows share an id.
  for (const ButtonDef& row : ButtonDefs) {
    ids.insert(row.id);
    EXPECT_EQ(FindButtonDef(row.name), row.id) << row.name;
  }
  EXPECT_EQ(ids.size(), 61u);
  // The ids run from 0 to 62 with 9 and 10 left out: 63 - 2 = 61.
  EXPECT_EQ(ids.count(9) + ids.count(10), 0u);
  EXPECT_EQ(*ids.rbegin(), 62);
  EXPECT_EQ(FindButtonDef("button_pause"), BUTTON_PAUSE);
  EXPECT_EQ(BUTTON_PAUSE, 56);
  EXPECT_EQ(FindButtonDef("Button_MapMode_L"), 43);
  // Not found is -1 because 0 is a real button. The whole name has to match: "PAUSE" without its
  // prefix finds nothing, and empty and null names are accepted as not found.
  EXPECT_EQ(FindButtonDef("BUTTON_NOPE"), -1);
  EXPECT_EQ(FindButtonDef("PAUSE"), -1);
  EXPECT_EQ(FindButtonDef(""), -1);
  EXPECT_EQ(FindButtonDef(nullptr), -1);
}

TEST(ButtonDefsTest, ShortcutNamesAndCharacters) {
  struct Case {
    const char* value;
    int key;
  };
  // Key names match in either case, but single characters keep theirs: x is 120 and X is 88. A
  // text that is no known name counts by its first character, so "f11" gives 'f'. The last row
  // checks that a character above 127 comes out as 233 and not as a negative number.
  for (Case c : {Case{"F1", 255},
                 {"f1", 255},
                 {"f2", 354},
                 {"F9", 347},
                 {"f10", 346},
                 {"x", 120},
                 {"X", 88},
                 {"Enter", 13},
                 {"esc", 14},
                 {"ESC", 14},
                 {"del", 7},
                 {"f11", 'f'},
                 {"", 0},
                 {"\xE9", 0xE9}})
    EXPECT_EQ(CVXInterfaceBaseBtn::GetShortcut(c.value), c.key) << c.value;
}

TEST_F(InterfaceButtonTest, BlockKeysFillTheButton) {
  // One block is spread over lines and the other written on a single line, since any white space
  // separates the statements. A line starting with # is skipped.
  Load(
      "# the map screen\n"
      "press = {\n id = BUTTON_ZOOM_IN\n background = btn.bmp\n bitmap = icon.bmp\n"
      " shortcut = F1\n upper = TIP_UP\n lower = TIP_LOW\n shadow = yes\n}\n"
      "generic = { id = button_pause upper = \"\" shortcut = x }\n");
  CVXInterfaceBaseBtn* zoom = table->GetButton(BUTTON_ZOOM_IN);
  ASSERT_NE(zoom, nullptr);
  EXPECT_FALSE(zoom->IsGeneric());
  EXPECT_FALSE(zoom->IsLighted());
  EXPECT_EQ(zoom->GetNumber(), 5);
  EXPECT_EQ(zoom->GetHotKey(), 255);
  // The %d is still there: the text is stored as looked up, without being formatted.
  EXPECT_STREQ(zoom->GetUpperText(), "Upper %d");
  EXPECT_STREQ(zoom->GetLowerText(), "Lower");
  EXPECT_TRUE(zoom->HasShadow());
  EXPECT_FALSE(zoom->IsMomentary());
  // No frame count stands in the script; the 80 pixel wide picture is split into 4 frames of 20.
  EXPECT_EQ(zoom->GetTotalFrames(), 4);
  EXPECT_EQ(zoom->GetWidth(), 20);
  EXPECT_EQ(zoom->GetIcon().GetWidth(), 8);
  // Made off the screen, icon and all.
  EXPECT_EQ(zoom->GetX(), -1000);
  EXPECT_EQ(zoom->GetIcon().GetY(), -1000);

  CVXInterfaceBaseBtn* pause = table->GetButton(BUTTON_PAUSE);
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->IsGeneric());
  // An empty quoted value gives an empty string, not a null pointer.
  EXPECT_STREQ(pause->GetUpperText(), "");
  EXPECT_EQ(pause->GetHotKey(), 120);
  EXPECT_FALSE(pause->HasShadow());
  // The two ids named in the script are the only filled slots. Below, ids on either side of the
  // table's range give null instead of reading past it.
  for (int id = 0; id < CVXButtonDB::SLOTS; ++id)
    if (id != BUTTON_ZOOM_IN && id != BUTTON_PAUSE) {
      EXPECT_EQ(table->GetButton(id), nullptr) << id;
    }
  EXPECT_EQ(table->GetButton(-1), nullptr);
  EXPECT_EQ(table->GetButton(63), nullptr);
}

TEST_F(InterfaceButtonTest, BlockWithoutIdLandsInSlotZeroAndLaterBlocksReplace) {
  // Without an id key the first block keeps id 0, which is BUTTON_LOCATE_ARMIES. The next two
  // blocks name the same id, and the later one wins with both its type and its shortcut.
  Load(
      "hold = { shortcut = enter }\n"
      "press = { id = BUTTON_VP }\n"
      "lighted = { id = BUTTON_VP shortcut = del }\n");
  ASSERT_NE(table->GetButton(BUTTON_LOCATE_ARMIES), nullptr);
  EXPECT_EQ(table->GetButton(0)->GetHotKey(), 13);
  // The first BUTTON_VP was deleted with its replacement (the leak checker watches).
  ASSERT_NE(table->GetButton(BUTTON_VP), nullptr);
  EXPECT_TRUE(table->GetButton(BUTTON_VP)->IsLighted());
  EXPECT_EQ(table->GetButton(BUTTON_VP)->GetHotKey(), 7);
}

TEST_F(InterfaceButtonTest, FaultsStopWithTheirTexts) {
  struct Case {
    const char* script;
    const char* reason;
  };
  // Each script holds one fault. Several put it behind a valid block or key, so what was read
  // before does not hide it. Note that "up" requires a braced list, even for one name, while "id"
  // refuses one.
  for (Case c : {
           Case{"button = { id = BUTTON_VP }\n", "(Unexpected field)"},
           {"press = BUTTON_VP\n", "(No Left Curly)"},
           {"press = { id = BUTTON_VP shadow = maybe }\n", "(Illegal Argument)"},
           {"press = { id = BUTTON_VP colour = red }\n", "(InterfaceButton : Unexpected Field)"},
           {"press = { id = BUTTON_VP }\nhold = { id = BUTTON_NOPE }\n",
            "(Unknown Button BUTTON_NOPE)"},
           {"press = { id = BUTTON_VP up = { BUTTON_ZOOM_IN BUTTON_ZOOMIN } }\n",
            "(Unknown Button BUTTON_ZOOMIN)"},
           {"press = { up = BUTTON_VP }\n", "(No Left Curly)"},
           {"press = { id = { BUTTON_VP } }\n", "(Illegal Argument)"},
           {"press = { id = BUTTON_VP }\n}\n", "(Unexpected Right Curly)"},
           {"press = { id = BUTTON_VP\n", "(Unterminated Block)"},
           {"press = { up = { BUTTON_VP\n", "(Unterminated Block)"},
           {"press = { id BUTTON_VP }\n", "(Malformed Statement)"},
       }) {
    // The reason alone is not enough: the message also has to name the file, so that whoever edits
    // the script can find it.
    const std::string error = ErrorOf(c.script);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.script << " gave: " << error;
    EXPECT_NE(error.find("buttons.txt"), std::string::npos) << error;
  }
}

// A table without a single button would leave the map screen without any: refused like a file
// that ends too early.
TEST_F(InterfaceButtonTest, EmptyAndMissingFiles) {
  // No bytes, only a comment, and only blank lines are the same case: none of them yields a
  // button.
  for (const char* empty : {"", "# nothing yet\n", "\n\n"}) {
    const std::string error = ErrorOf(empty);
    EXPECT_NE(error.find("(Unexpected End Of File)"), std::string::npos) << error;
    EXPECT_NE(error.find("buttons.txt"), std::string::npos) << error;
  }
  // A single block is enough, which shows that the refusal above comes from the missing buttons
  // and not from the short file.
  EXPECT_EQ(ErrorOf("press = { id = BUTTON_VP }\n"), "");
  try {
    CVXButtonDB missing("config\\nothere.txt");
    ADD_FAILURE() << "a missing file must stop the program";
  } catch (const CReleaseAssertion& error) {
    EXPECT_NE(std::string(error.what()).find("nothere.txt"), std::string::npos);
  }
}

TEST_F(InterfaceButtonTest, AFolderOrAPipeForTheTableIsAMissingFile) {
  for (const char* what : {"folder", "pipe"}) {
    // The folder is cleared on each pass, because the directory made in the first pass would block
    // the creation of the pipe under the same name.
    std::filesystem::remove_all("config");
    std::filesystem::create_directories("config");
    if (std::string(what) == "folder")
      std::filesystem::create_directory("config/buttons.txt");
    else
      ASSERT_EQ(::mkfifo("config/buttons.txt", 0644), 0);
    // Nobody writes to the pipe, and an ordinary blocking open for reading waits for a writer. The
    // table therefore has to turn the path down before such an open, or the test would hang here.
    try {
      CVXButtonDB table("config\\buttons.txt");
      ADD_FAILURE() << "a " << what << " was read as a button table";
    } catch (const CReleaseAssertion& error) {
      // The whole text is compared, including the final line break and the path with the backslash
      // it was passed with.
      EXPECT_STREQ(error.what(), "Couldn't open file:config\\buttons.txt\n") << what;
    }
  }
}

TEST_F(InterfaceButtonTest, AMissingButtonPictureIsNamedWithTheTablesLine) {
  ::testing::internal::CaptureStderr();
  Load(
      "press = {\n id = BUTTON_ZOOM_IN\n background = btn.bmp\n}\n"
      "press = {\n id = BUTTON_VP\n background = gone.bmp\n bitmap = nothere.bmp\n}\n");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("config\\buttons.txt line 7: the button picture \"gone.bmp\" is missing; "
                      "\"gfx\\dummy.bmp\" stands in"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("config\\buttons.txt line 8: the button picture \"nothere.bmp\" is missing"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("btn.bmp"), std::string::npos) << "a picture that is there is not named";
  // The dummy stands in, as for any picture.
  ASSERT_NE(table->GetButton(BUTTON_VP), nullptr);
  EXPECT_STREQ(table->GetButton(BUTTON_VP)->GetFileName(), "gfx\\dummy.bmp");
}

TEST_F(InterfaceButtonTest, GroupKeepsOneDownAndTheSecondPressCallsNoHandler) {
  // Commas in the list are optional and one may trail, as the two blocks show. Each button lists
  // itself along with the other.
  Load(
      "press = { id = BUTTON_MAPMODE_WEATHER background = btn.bmp\n"
      "  up = { BUTTON_MAPMODE_WEATHER, BUTTON_MAPMODE_POLITICAL } }\n"
      "press = { id = BUTTON_MAPMODE_POLITICAL background = btn.bmp\n"
      "  up = { BUTTON_MAPMODE_WEATHER BUTTON_MAPMODE_POLITICAL, } }\n");
  CVXInterfaceBaseBtn* weather = Place(BUTTON_MAPMODE_WEATHER);
  CVXInterfaceBaseBtn* political = table->GetButton(BUTTON_MAPMODE_POLITICAL);
  political->SetHandler(&handler);
  political->SetShowPos(CPoint{200, 100});
  table->Show(BUTTON_MAPMODE_POLITICAL);
  // The button's own name counts as a member, and the comma does not.
  EXPECT_EQ(weather->GetUpList().GetSize(), 2);

  // The click leaves weather down because it has an up list; a button without one springs back, as
  // the next test shows.
  Click(weather);
  EXPECT_TRUE(weather->isDown());
  EXPECT_TRUE(political->isUp());
  EXPECT_EQ(handler.ids, (std::vector<int>{32}));

  // Click is fixed at (105, 105), where weather lies, so the events for political are written out
  // with its own position.
  political->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 205, 105).get());
  political->Update(Mouse(_CVXEVT_MOUSELBUP_, 205, 105).get());
  EXPECT_TRUE(political->isDown());
  EXPECT_TRUE(weather->isUp());
  EXPECT_EQ(handler.ids, (std::vector<int>{32, 33}));

  // Pressing the pressed one releases it and tells no one.
  political->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 205, 105).get());
  political->Update(Mouse(_CVXEVT_MOUSELBUP_, 205, 105).get());
  EXPECT_TRUE(political->isUp());
  EXPECT_TRUE(weather->isUp());
  EXPECT_EQ(handler.ids, (std::vector<int>{32, 33}));
}

TEST_F(InterfaceButtonTest, PushButtonAndHotKeyComeBackUp) {
  // Without an up list the button is a push button: it calls its handler and comes back up on
  // release.
  Load("press = { id = BUTTON_SELECT_ALL background = btn.bmp shortcut = f10 }\n");
  CVXInterfaceBaseBtn* button = Place(BUTTON_SELECT_ALL);
  Click(button);
  EXPECT_TRUE(button->isUp());
  // 346 is the code GetShortcut gives for f10. The result 3 says the event was taken and 0 that it
  // was not. The key counts as a full press, hence the second 48 in the record.
  EXPECT_EQ(button->Update(Key(346).get()), 3);
  EXPECT_TRUE(button->isUp());
  EXPECT_EQ(handler.ids, (std::vector<int>{48, 48}));
  // Hidden, it takes nothing.
  table->Hide(BUTTON_SELECT_ALL);
  EXPECT_EQ(button->Update(Key(346).get()), 0);
  EXPECT_EQ(handler.ids.size(), 2u);
}

TEST_F(InterfaceButtonTest, HoldButtonRepeatsFasterTheLongerItIsHeld) {
  Load("hold = { id = BUTTON_ZOOM_OUT background = btn.bmp }\n");
  CVXInterfaceBaseBtn* button = Place(BUTTON_ZOOM_OUT);
  // The cast holds because a "hold" block creates this type.
  auto* hold = static_cast<CVXInterfaceHoldButton*>(button);
  // The tick asks CInput whether the mouse button is still held, not the events the button has
  // seen. Without this line the first tick would release the button, as happens further down after
  // Hold(false).
  FakeInput::Hold(true);
  FakeInput::MoveTo(105, 105);
  button->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 105, 105).get());
  ASSERT_TRUE(button->isDown());
  std::vector<int> perTick;
  // Each tick raises the counter by one and calls the handler counter / 7 times: ticks 1 to 6 give
  // 0, ticks 7 to 13 give 1 and ticks 14 to 20 give 2. perTick starts at index 0, so perTick[6] is
  // tick 7.
  for (int t = 1; t <= 20; ++t) {
    const size_t before = handler.ids.size();
    FakeClock::Advance(1);
    EXPECT_EQ(button->Update(Tick().get()), 0);
    perTick.push_back(static_cast<int>(handler.ids.size() - before));
  }
  EXPECT_EQ(handler.ids.size(), 21u);  // 0 x 6 + 1 x 7 + 2 x 7
  EXPECT_EQ(perTick[5], 0);
  EXPECT_EQ(perTick[6], 1);
  EXPECT_EQ(perTick[13], 2);
  EXPECT_EQ(hold->GetHoldCounter(), 20);
  // Released over it: one more press, and the counter starts again.
  button->Update(Mouse(_CVXEVT_MOUSELBUP_, 105, 105).get());
  EXPECT_EQ(handler.ids.size(), 22u);
  EXPECT_TRUE(button->isUp());
  // The release itself leaves the counter alone; the first tick that finds the button up sets it
  // back to 0.
  button->Update(Tick().get());
  EXPECT_EQ(hold->GetHoldCounter(), 0);

  // Let go away from the button: released on the next tick instead of repeating on.
  button->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 105, 105).get());
  // The clock stands still in this loop and the button repeats all the same, so the counter
  // follows tick events and not elapsed time. Ticks 7 and 8 add one call each: 22 + 2 = 24.
  for (int t = 0; t < 8; ++t) button->Update(Tick().get());
  EXPECT_EQ(handler.ids.size(), 24u);
  FakeInput::Hold(false);
  // At (300, 300) the event is not the button's, so it returns 0 and changes nothing by itself;
  // the tick that follows notices that the mouse button is up.
  EXPECT_EQ(button->Update(Mouse(_CVXEVT_MOUSELBUP_, 300, 300).get()), 0);
  button->Update(Tick().get());
  EXPECT_TRUE(button->isUp());
  EXPECT_EQ(hold->GetHoldCounter(), 0);
  for (int t = 0; t < 8; ++t) button->Update(Tick().get());
  EXPECT_EQ(handler.ids.size(), 24u);

  // Disabled while down: released on the next tick, nothing called.
  FakeInput::Hold(true);
  // The mouse is still held and over the button here, so being disabled is the only reason for the
  // release.
  button->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 105, 105).get());
  button->Disable();
  button->Update(Tick().get());
  EXPECT_TRUE(button->isUp());
  EXPECT_EQ(handler.ids.size(), 24u);
}

// The tutorial player keeps the blocked buttons and the last button pressed; it is not built yet,
// so a tutorial game's buttons say once that it is missing and work as in any game.
TEST_F(InterfaceButtonTest, TutorialGamesAskTheTutorialPlayer) {
  Load(
      "press = { id = BUTTON_ZOOM_IN background = btn.bmp }\n"
      "press = { id = BUTTON_ZOOM_OUT background = btn.bmp }\n");
  // The header is a local object, so the global has to be cleared again before the test returns.
  CVXScenarioInformation header;
  header.m_Tutorial = false;
  gGlobal.m_pScenarioInformation = &header;
  // Brings the count of reports to 0, so that the checks below see only what this test causes.
  ResetNotBuiltReports();
  // Outside a tutorial game the tutorial is not asked.
  table->Disable(BUTTON_ZOOM_IN);
  table->Enable(BUTTON_ZOOM_IN);
  CVXInterfaceBaseBtn* out = table->GetButton(BUTTON_ZOOM_OUT);
  out->SetShowPos(CPoint{100, 100});
  table->Show(BUTTON_ZOOM_OUT);
  Click(out);
  EXPECT_FALSE(table->GetButton(BUTTON_ZOOM_IN)->IsDisabled());
  EXPECT_EQ(NotBuiltEntryCount(), 0);
  // In one without a tutorial player (none leads it here) nothing is blocked either.
  header.m_Tutorial = true;
  table->Disable(BUTTON_ZOOM_IN);
  table->Enable(BUTTON_ZOOM_IN);
  EXPECT_FALSE(table->GetButton(BUTTON_ZOOM_IN)->IsDisabled());
  Click(out);
  // The count stays at 0 with m_Tutorial set too, after a disable, an enable and a click.
  EXPECT_EQ(NotBuiltEntryCount(), 0);
  gGlobal.m_pScenarioInformation = nullptr;
  ResetNotBuiltReports();
}

TEST_F(InterfaceButtonTest, DisabledButtonSwallowsClicksAndCallsNoHandler) {
  Load("press = { id = BUTTON_DECLARE_WAR background = btn.bmp shortcut = w }\n");
  CVXInterfaceBaseBtn* button = Place(BUTTON_DECLARE_WAR);
  table->Disable(BUTTON_DECLARE_WAR);
  EXPECT_EQ(button->GetFrame(), CVXBtn::FRAME_DISABLED);
  // Inside its area a disabled button still takes both mouse events and returns 3, so the click
  // does not count as unhandled. At x = 150, right of its last column 119, and for its hot key it
  // returns 0 and leaves the event to others.
  EXPECT_EQ(button->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 105, 105).get()), 3);
  EXPECT_EQ(button->Update(Mouse(_CVXEVT_MOUSELBUP_, 105, 105).get()), 3);
  EXPECT_EQ(button->Update(Mouse(_CVXEVT_MOUSELBUP_, 150, 105).get()), 0);
  EXPECT_EQ(button->Update(Key('w').get()), 0);
  EXPECT_TRUE(handler.ids.empty());
  EXPECT_TRUE(button->isUp());
}

TEST_F(InterfaceButtonTest, DisableReleasesOnlyMomentaryButtons) {
  // The up list keeps the button down after a click, which gives Disable something to release or
  // to leave.
  Load("press = { id = BUTTON_SHOW_ALL background = btn.bmp up = { BUTTON_SHOW_OWN } }\n");
  CVXInterfaceBaseBtn* button = Place(BUTTON_SHOW_ALL);
  Click(button);
  ASSERT_TRUE(button->isDown());
  table->Disable(BUTTON_SHOW_ALL);
  EXPECT_TRUE(button->isDown()) << "the interface buttons are not momentary";
  table->Enable(BUTTON_SHOW_ALL);
  // With this set, the same call to Disable releases the button. It was enabled again first, so
  // the second Disable starts from the same state as the first.
  button->SetRepeatNeedsHold(true);
  table->Disable(BUTTON_SHOW_ALL);
  EXPECT_TRUE(button->isUp());
  EXPECT_TRUE(button->IsDisabled());
}

TEST_F(InterfaceButtonTest, LightedButtonShadesInsteadOfChangingFrames) {
  Load(
      "lighted = { id = BUTTON_EDITOR_FORT }\n"
      "lighted = { id = BUTTON_EDITOR_CITY background = fort.bmp }\n");
  // A lighted block without a background gets a picture of a single frame; with fort.bmp the four
  // frames are read, though the checks below stay on frame 0.
  CVXInterfaceBaseBtn* plain = table->GetButton(BUTTON_EDITOR_FORT);
  EXPECT_EQ(plain->GetTotalFrames(), 1);
  CVXInterfaceBaseBtn* button = Place(BUTTON_EDITOR_CITY);
  EXPECT_EQ(button->GetTotalFrames(), 4);
  EXPECT_EQ(button->GetWidth(), 20);
  FakeInput::MoveTo(105, 105);
  button->Update(Mouse(_CVXEVT_MOUSEMOVE_, 105, 105).get());
  // The light values tell the states apart in place of frames: 0 is normal, 1 disabled, and 2
  // covers both mouse over and pressed.
  EXPECT_EQ(button->GetLight(), 2) << "over";
  button->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 105, 105).get());
  EXPECT_EQ(button->GetLight(), 2) << "down";
  button->Update(Mouse(_CVXEVT_MOUSELBUP_, 105, 105).get());
  // The release puts the light back to 0 although the mouse has not left the button.
  EXPECT_EQ(button->GetLight(), 0) << "up";
  table->Disable(BUTTON_EDITOR_CITY);
  EXPECT_EQ(button->GetLight(), 1) << "disabled";
  EXPECT_EQ(button->GetFrame(), 0);
  table->Enable(BUTTON_EDITOR_CITY);
  EXPECT_EQ(button->GetLight(), 0);
  EXPECT_EQ(button->GetFrame(), 0);
  EXPECT_EQ(handler.ids, (std::vector<int>{BUTTON_EDITOR_CITY}));
}

TEST_F(InterfaceButtonTest, GenericButtonPrintsItsTextOnEveryFrame) {
  // For a generic button "bitmap" is the key of a text and not a file name: BTN_LABEL is looked up
  // and gives "ab".
  Load("generic = { id = BUTTON_SAVE_GAME background = btn.bmp bitmap = BTN_LABEL }\n");
  CVXInterfaceBaseBtn* button = table->GetButton(BUTTON_SAVE_GAME);
  CImage* image = button->GetImage();
  ASSERT_NE(image, nullptr);
  // The file has 8 bits per pixel, so 16 shows that the label is printed on a converted copy.
  ASSERT_EQ(image->GetBitsPerPixel(), 16) << "made private to the button";
  const uint16_t black = CVideo::TrueToHigh(0, 0, 0), white = CVideo::TrueToHigh(255, 255, 255),
                 grey = CVideo::TrueToHigh(128, 128, 128);
  // The text colour for each frame: black on frame 0, white on 1 and 2, grey on 3, the disabled
  // one.
  const uint16_t expected[4] = {black, white, white, grey};
  int counts[4][3] = {};
  for (int frame = 0; frame < 4; ++frame)
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const uint16_t p = image->GetPixel16(frame * 20 + x, y);
        counts[frame][0] += p == black;
        counts[frame][1] += p == white;
        counts[frame][2] += p == grey;
      }
  // "ab": 2 + 3 columns of ink, 3 rows.
  const int ink = (W('a') + W('b')) * kHeight;
  // The label covers (2 + 3) x 3 = 15 pixels. The first check wants all of them in the frame's own
  // colour, the second none in the other two. This works because the picture's own colour is none
  // of the three; otherwise its pixels would be counted too.
  for (int frame = 0; frame < 4; ++frame) {
    const int k = expected[frame] == black ? 0 : expected[frame] == white ? 1 : 2;
    EXPECT_EQ(counts[frame][k], ink) << "frame " << frame;
    EXPECT_EQ(counts[frame][0] + counts[frame][1] + counts[frame][2], ink) << "frame " << frame;
  }
  // The shared picture itself is untouched.
  CSprite shared("gfx\\interface\\button area\\btn.bmp");
  // Opening the same file again must still give 8 bits: text printed into a shared picture would
  // show up on every button that uses it.
  EXPECT_EQ(shared.GetImage()->GetBitsPerPixel(), 8);
}

TEST_F(InterfaceButtonTest, TableMovesShowsHidesAndKeepsData) {
  Load(
      "press = { id = BUTTON_BUILD_ARMY background = btn.bmp bitmap = icon.bmp }\n"
      "press = { id = BUTTON_BUILD_NAVY background = btn.bmp }\n");
  CVXInterfaceBaseBtn* army = Place(BUTTON_BUILD_ARMY);
  // Show places the button and its icon at the show position, and Hide sends both to -1000. The
  // position itself survives, so a later Show needs no new SetShowPos.
  EXPECT_EQ(army->GetX(), 100);
  EXPECT_EQ(army->GetIcon().GetX(), 100);
  table->Hide(BUTTON_BUILD_ARMY);
  EXPECT_EQ(army->GetX(), -1000);
  EXPECT_EQ(army->GetIcon().GetY(), -1000);
  table->Show(BUTTON_BUILD_ARMY);
  table->Show(BUTTON_BUILD_NAVY);  // its show position is (0, 0)
  EXPECT_EQ(table->GetButton(BUTTON_BUILD_NAVY)->GetX(), 0);
  table->HideAll();
  EXPECT_EQ(army->GetX(), -1000);
  EXPECT_EQ(table->GetButton(BUTTON_BUILD_NAVY)->GetY(), -1000);
  table->SetData(BUTTON_BUILD_ARMY, 42);
  EXPECT_EQ(army->GetData(), 42);
  army->SetTexts("one", std::string(400, 'x').c_str());
  EXPECT_STREQ(army->GetUpperText(), "one");
  // Texts are cut at 255 characters, so 400 come back as 255.
  EXPECT_EQ(std::strlen(army->GetLowerText()), 255u);
  army->Down();
  table->Up(BUTTON_BUILD_ARMY);
  EXPECT_TRUE(army->isUp());
  // Empty slots and ids outside the table are ignored.
  for (int id : {-1, 0, 9, 63, 1000}) {
    // Of these ids, 0 is a valid slot this script leaves empty, 9 belongs to no button name, and
    // -1, 63 and 1000 lie outside the table.
    table->Enable(id);
    table->Disable(id);
    table->Show(id);
    table->Hide(id);
    table->Up(id);
    table->SetData(id, 1);
  }
}

TEST_F(InterfaceButtonTest, ShadowDarkensDisabledButtonsThatAskForIt) {
  Load(
      "press = { id = BUTTON_QUICK_SAVE background = btn.bmp shadow = yes }\n"
      "press = { id = BUTTON_QUICK_LOAD background = btn.bmp shadow = no }\n");
  CVXInterfaceBaseBtn* save = Place(BUTTON_QUICK_SAVE);
  CVXInterfaceBaseBtn* load = table->GetButton(BUTTON_QUICK_LOAD);
  load->SetShowPos(CPoint{200, 100});
  table->Show(BUTTON_QUICK_LOAD);
  const uint16_t background = CVideo::TrueToHigh(200, 200, 200);
  // A plain known colour lets the next check tell a drawn button from an untouched background.
  back->Fill16Bit(background);
  save->Draw(DRAW_NORMAL);
  load->Draw(DRAW_NORMAL);
  const uint16_t saveEnabled = back->GetPixel16(105, 105);
  ASSERT_NE(saveEnabled, background);
  table->Disable(BUTTON_QUICK_SAVE);
  table->Disable(BUTTON_QUICK_LOAD);
  // The buffer is filled again so that the disabled buttons are not drawn over the enabled ones.
  back->Fill16Bit(background);
  save->Draw(DRAW_NORMAL);
  load->Draw(DRAW_NORMAL);
  // The shadow halves each colour channel. Shifting a 16 bit pixel right by one moves the low bit
  // of a channel into the one below, and the mask 0x7BEF clears those bits: 0xFFFF becomes 0x7FFF
  // and then 0x7BEF.
  const uint16_t saveDisabled = back->GetPixel16(105, 105);
  const uint16_t loadDisabled = back->GetPixel16(205, 105);
  // The disabled frame is the same picture here; only the shadow tells them apart.
  EXPECT_EQ(saveDisabled, static_cast<uint16_t>((loadDisabled >> 1) & 0x7BEF));
  // The button ends at x = 119, so at 130 a shadow reaching past its edge would show.
  EXPECT_EQ(back->GetPixel16(130, 105), background) << "beside the button";
}

// The same buttons with the interface manager running.
class InterfaceButtonListTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    CLexer::InitTokens();
    std::string error;
    // If the pictures cannot be written, this leaves SetUp before the interface is made; gtest
    // then skips the test body but still runs TearDown.
    ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
    WriteFile("gfx/interface/button area/btn.bmp", Picture());
    ResetNotBuiltReports();
    gpInterface = new CInterface;
  }
  void TearDown() override {
    // The table goes first, so its buttons leave the list while the interface still exists. The
    // last test covers the opposite order.
    table.reset();
    delete gpInterface;
    gpInterface = nullptr;
    WindowTest::TearDown();
  }

  void Load(const std::string& script) {
    WriteFile("config/buttons.txt", script);
    table = std::make_unique<CVXButtonDB>("config\\buttons.txt");
  }
  int Listed() const { return gpInterface->GetButtonList().GetSize(); }

  std::unique_ptr<CVXButtonDB> table;
};

TEST_F(InterfaceButtonListTest, ButtonsJoinTheListAndTheTableTakesThemOut) {
  Load(
      "press = { id = BUTTON_ZOOM_IN background = btn.bmp }\n"
      "hold = { id = BUTTON_ZOOM_OUT background = btn.bmp }\n"
      "press = { id = BUTTON_ZOOM_OUT background = btn.bmp }\n");
  // The replaced ZOOM_OUT left the list with its deletion.
  EXPECT_EQ(Listed(), 2);
  CVXInterfaceBaseBtn* in = table->GetButton(BUTTON_ZOOM_IN);
  EXPECT_TRUE(gpInterface->GetButtonList().Contains(static_cast<CDrawable*>(in)));
  in->SetShowPos(CPoint{100, 100});
  table->Show(BUTTON_ZOOM_IN);
  // The interface finds a button by its current position, so one moved away by Hide is no longer
  // hit and the answer is -1.
  EXPECT_EQ(gpInterface->GetButtonIDAt(105, 105), BUTTON_ZOOM_IN);
  table->Hide(BUTTON_ZOOM_IN);
  EXPECT_EQ(gpInterface->GetButtonIDAt(105, 105), -1);
  // A button the interface deletes leaves its slot.
  gpInterface->DeleteButton(table->GetButton(BUTTON_ZOOM_OUT));
  EXPECT_EQ(table->GetButton(BUTTON_ZOOM_OUT), nullptr);
  EXPECT_EQ(Listed(), 1);
  table.reset();
  EXPECT_EQ(Listed(), 0);
}

TEST_F(InterfaceButtonListTest, AFaultyFileLeavesNoButtonBehind) {
  // Two good blocks come before the fault, so buttons already exist when the unknown name is met.
  WriteFile("config/buttons.txt",
            "press = { id = BUTTON_ZOOM_IN }\npress = { id = BUTTON_VP }\n"
            "press = { id = BUTTON_SHOW_ALL up = { BUTTON_WHAT } }\n");
  // When a constructor throws, the object's own destructor does not run, so the buttons made so
  // far have to be taken out of the list while the failed construction unwinds.
  EXPECT_THROW(CVXButtonDB("config\\buttons.txt"), CReleaseAssertion);
  EXPECT_EQ(Listed(), 0);
}

TEST_F(InterfaceButtonListTest, TheInterfaceEndingFirstDeletesTheButtonsAndEmptiesTheSlots) {
  Load("press = { id = BUTTON_ZOOM_IN }\ngeneric = { id = BUTTON_VP }\n");
  // Here the interface owns the end of the buttons: deleting it deletes them, and the table's
  // slots must read null afterwards. TearDown then deletes a null pointer, which does nothing.
  delete gpInterface;
  gpInterface = nullptr;
  EXPECT_EQ(table->GetButton(BUTTON_ZOOM_IN), nullptr);
  EXPECT_EQ(table->GetButton(BUTTON_VP), nullptr);
  table.reset();  // nothing left to delete twice
}

}  // namespace
