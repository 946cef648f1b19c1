// The message handler: the table's defaults, the routing of every form to the log, the box or
// both by the type's settings, the box and log texts, the forms of address, placeholders
// without a text, and the flags' way through the options record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/MessageBoxes.h"
#include "tests/messages/MessagesFixture.h"

namespace {

// Checks what one ShowMessage call leaves behind: lines in the log history, a window in the
// interface, sounds played and the game's pause. Most tests first set a type's mode in the shared
// table CMessageHandler::_MessType or put texts into TextStrings, then send the message and read
// those traces. Some set no mode and count on the table standing at its defaults when the test
// begins. The rest call the static helpers directly, for text building, titles, tabs and the
// options record.
class HandlerTest : public MessagesTest {};

int CountKind(int kind) {
  int n = 0;
  // The comparison adds 0 or 1 per row; the cast matches the unsigned m_BoxType.
  for (const SMessageDefine& row : CMessageHandler::_MessType) n += row.m_BoxType == uint32_t(kind);
  return n;
}
int CountMode(int mode) {
  int n = 0;
  for (const SMessageDefine& row : CMessageHandler::_MessType) n += row.GetMode() == mode;
  return n;
}

TEST_F(HandlerTest, TableHoldsTheKindsAndModesTypesStartWith) {
  // The kind counts and the mode counts below both add up to 150, so a type moved to another kind
  // or mode changes two numbers here.
  EXPECT_EQ(CountKind(BOX_NORMAL), 36);
  EXPECT_EQ(CountKind(BOX_GOTO), 88);
  EXPECT_EQ(CountKind(BOX_DETAIL), 17);
  EXPECT_EQ(CountKind(BOX_EVENT), 0);
  EXPECT_EQ(CountKind(BOX_TAB), 9);
  EXPECT_EQ(CountMode(MODE_HIDDEN), 15);
  EXPECT_EQ(CountMode(MODE_LOG), 58);
  EXPECT_EQ(CountMode(MODE_BOX), 73);
  EXPECT_EQ(CountMode(MODE_PAUSE), 4);
  struct Row {
    MessageType type;
    const char* key;
    int kind, mode;
  };
  // Kinds and modes are plain numbers here, so a renumbered enumerator fails in this table even
  // where the counts by name still pass.
  for (const Row& r : {Row{MT_TUTORIAL, "TUTORIAL", 0, 4}, Row{MT_THEYINFL, "THEYINFL", 1, 1},
                       Row{MT_DECLWAR, "DECLWAR", 1, 4}, Row{MT_PEACEPROP, "PEACEPROP", 4, 3},
                       Row{MT_BPFIN, "BPFIN", 2, 3}, Row{MT_EVENTOTHER, "EVENTOTHER", 0, 2},
                       Row{MT_CONVOYLOSS, "CONVOYLOSS", 1, 2}, Row{MT_NUKE, "NUKE", 1, 4}}) {
    const SMessageDefine& row = CMessageHandler::_MessType[r.type];
    // The table is indexed by type, so each row must carry its own index; a misplaced row would
    // give a type another one's settings.
    EXPECT_EQ(row.m_Type, uint32_t(r.type));
    EXPECT_STREQ(row.m_Key, r.key);
    EXPECT_EQ(int(row.m_BoxType), r.kind) << r.key;
    EXPECT_EQ(row.GetMode(), r.mode) << r.key;
  }
}

// Every form, with the type's mode: how many log lines, which box, which sounds.
TEST_F(HandlerTest, FormsRouteByTheTypesSettings) {
  struct Case {
    MessageType type;
    int mode;
    int lines;        // history records
    const char* box;  // the box class, or null
    std::vector<int> sounds;
  };
  // Hidden leaves nothing, log only a line; box and pause add a window and sound 23. A tab in box
  // mode has the line and the sound but no window.
  const std::vector<Case> cases = {
      {MT_THEYINFL, MODE_HIDDEN, 0, nullptr, {}},
      {MT_EVENTOTHER, MODE_LOG, 1, nullptr, {}},
      {MT_CFIN, MODE_BOX, 1, "normal", {23}},
      {MT_DECLWAR, MODE_PAUSE, 1, "goto", {23}},
      {MT_BPFIN, MODE_BOX, 1, "detail", {23}},
      {MT_PEACEPROP, MODE_BOX, 1, nullptr, {23}},  // a tab: the popup answers it
      {MT_PEACEPROP, MODE_LOG, 1, nullptr, {}},
      {MT_DECLWAR, MODE_HIDDEN, 0, nullptr, {}},
  };
  using Form = void (*)(MessageType, int);
  // The lambdas capture nothing, so they convert to the plain pointer Form. The argument types
  // pick the overload: a lone number at the end is a province, a number after NOID is a state.
  const std::vector<std::pair<const char*, Form>> forms = {
      {"a,b,c,d,id,state",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", "c", "d", NOID, 3); }},
      {"a,b,c,id,state",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", "c", NOID, 3); }},
      {"a,b,id,state",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", NOID, 3); }},
      {"a,b,c,d,e,province",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", "c", "d", "e", 12); }},
      {"a,b,c,d,province",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", "c", "d", 12); }},
      {"a,b,c,province",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", "c", 12); }},
      {"a,b,province",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", 12); }},
      {"a,b,c,d",
       [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", "c", "d"); }},
      {"a,b,c", [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b", "c"); }},
      {"a,b", [](MessageType t, int c) { gMessageHandler.ShowMessage(t, c, "", "b"); }},
  };
  for (const Case& c : cases) {
    for (const auto& [name, show] : forms) {
      SCOPED_TRACE(std::string(CMessageHandler::_MessType[c.type].m_Key) + " mode " +
                   std::to_string(c.mode) + " form " + name);
      CMessageHandler::_MessType[c.type].SetMode(c.mode);
      // The history keeps growing over all cases and forms, so lines and windows are compared as
      // differences, while the sounds are cleared before each call.
      const int before = gpLogHistory->GetSize();
      const int windows = Windows();
      sound.plays.clear();
      show(c.type, 18);
      EXPECT_EQ(gpLogHistory->GetSize() - before, c.lines);
      EXPECT_EQ(Sounds(), c.sounds);
      // This has to stop the test on failure: with a wrong window count, the box taken from the
      // front below could be missing or belong to an earlier call.
      ASSERT_EQ(Windows() - windows, c.box ? 1 : 0);
      if (c.box) {
        const std::string kind = c.box;
        CWindow* box = Front<CMessageBoxBase>();
        ASSERT_NE(box, nullptr);
        // Each cast is checked both ways: for "goto" the goto cast must succeed and the other two
        // must fail, so a box matching two classes is caught.
        EXPECT_EQ(dynamic_cast<CMessageBoxNormal*>(box) != nullptr, kind == "normal");
        EXPECT_EQ(dynamic_cast<CMessageBoxGoto*>(box) != nullptr, kind == "goto");
        EXPECT_EQ(dynamic_cast<CMessageBoxDetail*>(box) != nullptr, kind == "detail");
        // Remove only takes the box off the list and does not free it. Deleting first would leave
        // the list with a dangling pointer, and a box left open would disturb the next round.
        ui->GetWindowList().Remove(box);
        delete box;
      }
      // The box flag is as it was before the call.
      EXPECT_EQ(CMessageHandler::_MessType[c.type].GetMode(), c.mode);
    }
  }
}

TEST_F(HandlerTest, ConvoyLossesSoundTheirOwnSounds) {
  // Either of two sounds may play, so the message is repeated to give a wrong id or a second sound
  // more chances to show.
  for (int i = 0; i < 20; ++i) {
    CMessageHandler::_MessType[MT_CONVOYLOSS].SetMode(MODE_BOX);
    sound.plays.clear();
    gMessageHandler.ShowMessage(MT_CONVOYLOSS, 18, "", "b", "c", 7);
    ASSERT_EQ(sound.plays.size(), 1u);
    EXPECT_TRUE(sound.plays[0].id == 12 || sound.plays[0].id == 13) << sound.plays[0].id;
  }
}

TEST_F(HandlerTest, BoxTextStopsAtTheFirstEmptyPart) {
  Put("CFIN_HEADER", "Head");
  Put("CFIN_1", "one");
  Put("CFIN_2", "");
  Put("CFIN_3", "three");
  std::string text;
  ASSERT_TRUE(CMessageHandler::FormatMessageA(MT_CFIN, text));
  // The empty CFIN_2 ends the text, so "three" is never reached.
  EXPECT_EQ(text, "Head;one");
  Put("CFIN_1", "");
  Put("CFIN_2", "two");
  Put("CFIN_3", "");
  ASSERT_TRUE(CMessageHandler::FormatMessageA(MT_CFIN, text));
  // An empty CFIN_1 does not end the text: it leaves nothing between two semicolons, and the text
  // ends at the empty CFIN_3.
  EXPECT_EQ(text, "Head;;two");
  // A missing key reads as the database's placeholder, which is not empty.
  TextStrings.DeleteAll();
  ASSERT_TRUE(CMessageHandler::FormatMessageA(MT_CFIN, text));
  const std::string unknown = "UNKNOWN STRING WANTED\n";
  // With no part empty the text runs to its full length: seven parts joined by six semicolons,
  // each keeping the placeholder's line break.
  EXPECT_EQ(text, unknown + ";" + unknown + ";" + unknown + ";" + unknown + ";" + unknown + ";" +
                      unknown + ";" + unknown);
  // Switched off: false, and the text is left alone.
  CMessageHandler::_MessType[MT_CFIN].SetMode(MODE_HIDDEN);
  text = "kept";
  EXPECT_FALSE(CMessageHandler::FormatMessageA(MT_CFIN, text));
  EXPECT_EQ(text, "kept");
}

TEST_F(HandlerTest, LogAndBoxTakeTheirTexts) {
  // The brackets and the bar make the order of the texts visible in the finished line.
  Put("THEYSNCOM_LOG", "[%s|%s]");
  Put("THEYSNCOM_HEADER", "H%s");
  Put("THEYSNCOM_1", "%s");
  Put("THEYSNCOM_2", "%s");
  Put("THEYSNCOM_3", "");
  CMessageHandler::_MessType[MT_THEYSNCOM].SetMode(MODE_BOX);
  gMessageHandler.ShowMessage(MT_THEYSNCOM, 18, "a", "b", "c", 4);
  // The log takes c before b for this type; the box takes a, b, c in order.
  ASSERT_EQ(gpLogHistory->GetSize(), 1);
  const std::string line = HistoryTexts()[0];
  // The tail " : [c|b]" is eight characters long; comparing only that keeps the date's length out
  // of the test.
  EXPECT_EQ(line.substr(line.size() - 8), " : [c|b]");
  auto* box = Front<CMessageBoxDetail>();
  ASSERT_NE(box, nullptr);
  std::vector<std::string> parts;
  for (int n = 0; n < 3; ++n) {
    auto* first = dynamic_cast<CNewListBoxString*>(*box->GetPart(n)->Head());
    // A first entry that is no string gives "-", which shows up as a mismatch below instead of a
    // null access.
    parts.push_back(first ? first->GetFullText() : "-");
  }
  // The texts are used up across the parts in order: "H%s" takes a, and the next two parts take b
  // and c.
  EXPECT_EQ(parts, (std::vector<std::string>{"Ha", "b", "c"}));
  // Another type with the same form keeps the order.
  Put("PFIN_LOG", "[%s|%s]");
  CMessageHandler::_MessType[MT_PFIN].SetMode(MODE_LOG);
  gMessageHandler.ShowMessage(MT_PFIN, 18, "a", "b", "c", 4);
  EXPECT_EQ(HistoryTexts()[1].substr(HistoryTexts()[1].size() - 8), " : [b|c]");
}

TEST_F(HandlerTest, LogLineIsTheDateAndTheText) {
  Put("EVENTOTHER_LOG", "News of %s");
  // No mode is set: this type logs by default, which is also why no sound is expected. The single
  // place takes the first text after the empty one, and "x" goes unused.
  gMessageHandler.ShowMessage(MT_EVENTOTHER, 18, "", "Ruritania", "x");
  char date[256];
  ConvertToLocaleTime(date, CVXGame::GetCurrentDate());
  EXPECT_EQ(HistoryTexts(), std::vector<std::string>{std::string(date) + " : News of Ruritania"});
  EXPECT_TRUE(sound.plays.empty());
}

TEST_F(HandlerTest, PlaceholdersWithoutTextsStayAsWritten) {
  struct Case {
    const char* format;
    std::vector<const char*> texts;
    const char* out;
  };
  // Only %s takes a text. In "%s%%%d" the a goes in, %% shrinks to one percent sign and %d stays,
  // giving "a%%d" with b unused. A null text goes in as nothing, and a lone percent sign at the
  // end is kept.
  for (const Case& c :
       {Case{"%s and %s", {"a"}, "a and %s"}, Case{"%s%%%d", {"a", "b"}, "a%%d"},
        Case{"%s", {nullptr}, ""}, Case{"50%", {}, "50%"}, Case{"%n%x%s", {"z"}, "%n%xz"}}) {
    std::string out;
    // A braced list has its length fixed in the source, so each count needs its own call. The
    // default branch passes exactly two texts; a case with three would lose its last.
    switch (c.texts.size()) {
      case 0: out = InsertTexts(c.format, {}); break;
      case 1: out = InsertTexts(c.format, {c.texts[0]}); break;
      default: out = InsertTexts(c.format, {c.texts[0], c.texts[1]}); break;
    }
    EXPECT_EQ(out, c.out) << c.format;
  }
  // Through the handler: a log text with more places than the form gives.
  Put("EVENTOTHER_LOG", "%s %s %s %s");
  gMessageHandler.ShowMessage(MT_EVENTOTHER, 18, "", "b");
  const std::string line = HistoryTexts().back();
  EXPECT_EQ(line.substr(line.find(" : ") + 3), "b %s %s %s");
}

TEST_F(HandlerTest, TitleFollowsTheVictoryPoints) {
  for (int i = 1; i <= 6; ++i) Put("MESS_MASTERCALL" + std::to_string(i), "T" + std::to_string(i));
  struct Case {
    float points;
    const char* title;
  };
  // Titles step every 100 points and are held between 1 and 6: 99.5 is still T1, 250 gives T3, 399
  // gives T4, and -250 and 9000 fall to the two ends.
  for (const Case& c : {Case{-250.0f, "T1"}, Case{0.0f, "T1"}, Case{99.5f, "T1"},
                        Case{100.0f, "T2"}, Case{250.0f, "T3"}, Case{399.0f, "T4"},
                        Case{400.0f, "T5"}, Case{500.0f, "T6"}, Case{9000.0f, "T6"}}) {
    (*player)->m_VictoryPoints = c.points;
    std::string text = "Yes, %t. At once, %t!";
    CMessageHandler::InsertTitle(text);
    EXPECT_EQ(text, std::string("Yes, ") + c.title + ". At once, " + c.title + "!") << c.points;
  }
  // A title holding the placeholder is put in once, and a bounded text is cut.
  Put("MESS_MASTERCALL1", "my %t");
  (*player)->m_VictoryPoints = 0;
  std::string text = "%t";
  CMessageHandler::InsertTitle(text);
  // The inserted title is not searched again; otherwise this one would keep inserting itself
  // without end.
  EXPECT_EQ(text, "my %t");
  char small[6] = "a%tb";
  CMessageHandler::InsertTitle(small, sizeof small);
  // The whole result, "amy %tb", needs eight bytes with its terminator. Six bytes hold five
  // characters and the terminator, so it is cut after the percent sign.
  EXPECT_STREQ(small, "amy %");
}

TEST_F(HandlerTest, TabsOpenAtOnceOnlyInABoxMode) {
  CMessageHandler::_MessType[MT_PEACEPROP].SetMode(MODE_BOX);
  // The answer needs both the tab kind and a box mode: the same type in log mode, or a normal type
  // in box mode, gives false.
  EXPECT_TRUE(CMessageHandler::IsTab(MT_PEACEPROP));
  CMessageHandler::_MessType[MT_PEACEPROP].SetMode(MODE_LOG);
  EXPECT_FALSE(CMessageHandler::IsTab(MT_PEACEPROP));
  CMessageHandler::_MessType[MT_CFIN].SetMode(MODE_BOX);
  EXPECT_FALSE(CMessageHandler::IsTab(MT_CFIN));
  // The counts in the first test add up to 150 types numbered from 0, so 150 is past the last one
  // and must be answered with false.
  EXPECT_FALSE(CMessageHandler::IsTab(static_cast<MessageType>(150)));
}

TEST_F(HandlerTest, FlagsGoThroughTheOptionsRecord) {
  CMessageHandler::_MessType[MT_DECLWAR].SetMode(MODE_LOG);
  CMessageHandler::_MessType[MT_THEYINFL].SetMode(MODE_PAUSE);
  SOptionsRecord record{};
  CMessageHandler::UpdateSettings(record);
  // The flag arrays are indexed by type number: 17 is the type just set to log mode, 15 the one
  // set to pause.
  EXPECT_EQ(record.logFlags[17], 1);
  EXPECT_EQ(record.boxFlags[17], 0);
  EXPECT_EQ(record.pauseFlags[15], 1);
  EXPECT_EQ(record.boxFlags[0], 1);
  // Every row goes back to its default first, so the modes checked afterwards can only have come
  // from the record.
  for (SMessageDefine& row : CMessageHandler::_MessType) row.SetDefault();
  CMessageHandler::InitMessages(record);
  EXPECT_EQ(CMessageHandler::_MessType[MT_DECLWAR].GetMode(), MODE_LOG);
  EXPECT_EQ(CMessageHandler::_MessType[MT_THEYINFL].GetMode(), MODE_PAUSE);
  SOptionsRecord again{};
  CMessageHandler::UpdateSettings(again);
  // Both records start zeroed, so fields that UpdateSettings leaves alone compare equal, and a
  // flag lost on the way shows as a difference.
  EXPECT_EQ(std::memcmp(&record, &again, sizeof record), 0);
}

TEST_F(HandlerTest, PausingTypesHoldASinglePlayerGameWhileTheBoxIsOpen) {
  // The box base asks the table for its pause setting: war declarations pause by default.
  gMessageHandler.ShowMessage(MT_DECLWAR, 18, "insult", "us", "them", 3);
  EXPECT_EQ(Pause(), 1);
  auto* box = Front<CMessageBoxGoto>();
  ASSERT_NE(box, nullptr);
  // Enter closes the box, and closing it must give the pause back, or the game would stay stopped.
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Front<CMessageBoxGoto>(), nullptr);
  EXPECT_EQ(Pause(), 0);
  players = 2;  // a session: nothing pauses
  gMessageHandler.ShowMessage(MT_DECLWAR, 18, "insult", "us", "them", 3);
  EXPECT_EQ(Pause(), 0);
  // The box still opens in a session; only the pause is left out.
  EXPECT_NE(Front<CMessageBoxGoto>(), nullptr);
}

}  // namespace
