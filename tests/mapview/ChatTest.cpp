// The chat of a network session: which received lines are shown and how, their life, the
// recipient buttons, and the sending of a typed line to the marked players and the sender.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "country/CountryDB.h"
#include "graphics/Btn.h"
#include "mapview/Chat.h"
#include "mapview/ChatShowText.h"
#include "messages/HistoryLog.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "politics/Alliance.h"
#include "script/NewText.h"
#include "session/WorldLinks.h"
#include "tests/mapview/PlayerFixture.h"

namespace {

// The other machines as the event system sees them: the chat lines sent there.
class ChatNetwork : public CEventNetwork {
 public:
  // One entry per chat event handed to the network, written "from>to text"; a line from slot 0 to
  // slot 1 reads "0>1 hi".
  std::vector<std::string> sent;
  bool IsSessionActive() const override { return true; }
  bool IsSessionHost() const override { return true; }
  // Rebuilds the chat event from its network form, so the tests check what was packed for sending.
  // Events of another type are dropped without a trace, and 0 is returned either way.
  int SendEvent(CVXNetEvent* net) override {
    CVXChatEvent chat(net);
    if (chat.GetType() == APPMSG_CHATSTRING)
      sent.push_back(std::to_string(chat.GetBlock()->fromPlayer) + ">" +
                     std::to_string(chat.GetBlock()->toPlayer) + " " + chat.GetBlock()->text);
    return 0;
  }
  int Update(CVXEvent*) override { return 0; }
  void HandlePing(int) override {}
  bool SendData(unsigned long, void*) override { return true; }
  bool SendData(unsigned long, void*, unsigned long) override { return true; }
  void SendFailed(int, unsigned long) override {}
  bool IsHostPlayer(unsigned long) const override { return false; }
  int GetPlayerCountry(unsigned long) const override { return -1; }
};

// Returns a new[] block that the caller owns, with one byte more than strlen for the closing zero.
char* Copy(const char* text) {
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  return copy;
}

// Three players: the local one (slot 0, the player's country), Bob with the foreign country in
// slot 1 and Cleo, who shares the player's country, in slot 2.
class ChatTest : public PlayerTest {
 protected:
  // gWorldLinks is copied before the session is installed, because TearDown writes that copy back.
  void SetUp() override {
    PlayerTest::SetUp();
    savedSession_ = gWorldLinks;
    session_ = new CDirectPlay;
    CNetwork::pDP = session_;
    session_->_session = true;
    session_->_playerCount = 3;
    session_->_localSlot = 0;
    const char* names[3] = {"Ann", "Bob", "Cleo"};
    const int countries[3] = {kPlayer, kForeign, kPlayer};
    for (int slot = 0; slot < 3; ++slot) {
      session_->_players[slot].name.lpszShortNameA = Copy(names[slot]);
      session_->_players[slot].country = countries[slot];
      // Slots 0 and 1 are ready and slot 2 is not; the BUTTON_ALL case still expects slot 2 to be
      // marked.
      session_->_players[slot].ready = slot != 2;
    }
    gpEventNetwork = &network_;
    // The marks and the kind are static and outlive a CChat, so without this reset one test's
    // clicks would carry over into the next.
    for (bool& mark : CChat::_Recipients) mark = false;
    CChat::_Type = CHAT_ALL;
  }
  // The box is closed first, while the network and the session are still in place. Both global
  // pointers are cleared before their targets go: session_ is deleted here and network_ dies with
  // the fixture. Events still queued are erased before the base class tears down its own part.
  void TearDown() override {
    CloseChat();
    gpEventNetwork = nullptr;
    CNetwork::pDP = nullptr;
    delete session_;
    gWorldLinks = savedSession_;
    gEventScheduler.Erase();
    PlayerTest::TearDown();
  }
  // Puts the sender first, whereas the event's constructor takes the text first. Used as
  // Line(...).get(), the event lives just to the end of that statement.
  static std::unique_ptr<CVXChatEvent> Line(int from, int to, int kind, const char* text) {
    return std::make_unique<CVXChatEvent>(text, from, to, kind);
  }
  static std::vector<std::string> Shown(const CChatShowText& display) {
    std::vector<std::string> lines;
    for (auto it = display.Head(); !it.IsNone(); it = it.Next())
      lines.push_back(it.Get()->GetText());
    return lines;
  }
  // Presses and releases two pixels inside the button's top left corner. Both events go through
  // the chat's Update, so its routing to the button is tested as well.
  static void Click(CVXBtn* button, CChat& chat) {
    const int x = button->GetX() + 2, y = button->GetY() + 2;
    chat.Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    chat.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  }

  ChatNetwork network_;

 private:
  CDirectPlay* session_ = nullptr;
  CWorldLinks savedSession_;
};

struct ShownCase {
  const char* name;
  int from, to, kind;
  bool shown;
  // %KIND% stands for the kind's text, which the test looks up when it runs; a line without the
  // marker is compared as it stands.
  std::string line;  // with the name prefix the display gives it
  bool flag;
};

class ChatLines : public ChatTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ChatLines, AreShownWhenAddressedHere) {
  const ShownCase& c = GetParam();
  CChatShowText display;
  // The log may be absent, in which case its checks are skipped. Otherwise its size is compared
  // with this starting value, so earlier entries do not matter.
  const size_t logged = gpLogHistory ? gpLogHistory->GetSize() : 0;
  // The event is destroyed at the end of this statement, yet the text is read back afterwards, so
  // the display must not rely on the event staying alive.
  EXPECT_EQ(display.Update(Line(c.from, c.to, c.kind, "hello").get()), 0);
  std::string expected = c.line;
  const std::string marker = "%KIND%";
  if (const size_t at = expected.find(marker); at != std::string::npos)
    expected.replace(at, marker.size(), TextStrings.GetString(CChat::GetName(c.kind)));
  if (!c.shown) {
    EXPECT_TRUE(display.IsEmpty());
    if (gpLogHistory) {
      EXPECT_EQ(gpLogHistory->GetSize(), logged) << "not logged either";
    }
    return;
  }
  ASSERT_EQ(Shown(display), (std::vector<std::string>{expected}));
  EXPECT_EQ(display.Head().Get()->GetFlag() != nullptr, c.flag);
  if (gpLogHistory) {
    EXPECT_EQ(gpLogHistory->GetSize(), logged + 1);
  }
}

// The local slot is 0. A line from -1 is shown even though it is addressed to slot 5, while Bob's
// lines to 2 and to -1 are not. Sender 9 lies outside the three players, so its line appears
// without name or flag.
INSTANTIATE_TEST_SUITE_P(
    Table, ChatLines,
    ::testing::Values(ShownCase{"system", -1, 5, 0, true, "hello", false},
                      ShownCase{"fromBobToUs", 1, 0, CHAT_ALLIES, true, "Bob (%KIND%):hello", true},
                      ShownCase{"customKind", 1, 0, CHAT_CUSTOM, true, "Bob (%KIND%):hello", true},
                      ShownCase{"toCleo", 1, 2, CHAT_ALL, false, "", false},
                      ShownCase{"toEverybody", 1, -1, CHAT_ALL, false, "", false},
                      ShownCase{"unknownSender", 9, 0, CHAT_ALL, true, "hello", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The names are keys for TextStrings, not the text a player reads; numbers on either side of 0 to
// 4 give an empty string rather than a null pointer.
TEST_F(ChatTest, AnUnknownKindHasAnEmptyName) {
  EXPECT_STREQ(CChat::GetName(0), "TCHAT_ALL");
  EXPECT_STREQ(CChat::GetName(1), "TCHAT_COOP");
  EXPECT_STREQ(CChat::GetName(4), "TCHAT_CUSTOM");
  EXPECT_STREQ(CChat::GetName(5), "");
  EXPECT_STREQ(CChat::GetName(-1), "");
}

TEST_F(ChatTest, ALineLivesEighteenSeconds) {
  CChatShowText display;
  display.Update(Line(-1, 0, 0, "first").get());
  // At 70 ticks a second, half a life is 630 ticks. The second line arrives at 630, both still
  // stand at 1,259, and at 1,260 the first goes while the second is 630 ticks old.
  AdvanceTicks(CChatText::kLifeSeconds * 70 / 2);
  display.Update(Line(-1, 0, 0, "second").get());
  CVXAnimTickEvent tick(_CVXEVT_TICK_ANIMATIONS_, ALLID);
  AdvanceTicks(CChatText::kLifeSeconds * 70 / 2 - 1);
  display.Update(&tick);
  EXPECT_EQ(Shown(display), (std::vector<std::string>{"first", "second"}));
  AdvanceTicks(1);  // 1,260 ticks after the first line
  display.Update(&tick);
  EXPECT_EQ(Shown(display), (std::vector<std::string>{"second"}));
}

TEST_F(ChatTest, TheDisplayStandsBesideTheSideBarWhileTheMapShows) {
  player->SwitchState(PS_NONE);
  ASSERT_TRUE(player->IsMapShown());
  EXPECT_EQ(CChatShowText::GetXPos(), 264);
  player->SwitchState(PS_PRODUCTION);
  ASSERT_FALSE(player->IsMapShown());
  EXPECT_EQ(CChatShowText::GetXPos(), 0);
  player->SwitchState(PS_NONE);
}

struct RecipientCase {
  int button;
  std::vector<bool> marked;  // slots 1 and 2
  int kind;
};

class ChatRecipients : public ChatTest, public ::testing::WithParamInterface<RecipientCase> {};

// SetUp leaves nobody marked and the kind at CHAT_ALL. For BUTTON_ALL it is therefore the marks
// that show the click worked, and for the buttons that mark nobody it is the kind.
TEST_P(ChatRecipients, TheFiveButtonsMarkThePlayersTheyStandFor) {
  const RecipientCase& c = GetParam();
  CChat chat(264, 728);
  Click(chat.GetButton(c.button), chat);
  EXPECT_EQ(std::vector<bool>({CChat::_Recipients[1], CChat::_Recipients[2]}), c.marked);
  EXPECT_FALSE(CChat::_Recipients[0]) << "never the local player";
  EXPECT_EQ(CChat::_Type, c.kind);
  EXPECT_EQ(chat.GetPlayerButton(1)->isDown(), c.marked[0]);
}

// Cleo shares the player's country, so BUTTON_NEIGHBOR marks her and sets CHAT_COOP. Bob's country
// counts here as neither ally nor enemy, so those two buttons mark nobody but still change the
// kind.
INSTANTIATE_TEST_SUITE_P(
    Table, ChatRecipients,
    ::testing::Values(RecipientCase{CChat::BUTTON_ALL, {true, true}, CHAT_ALL},
                      RecipientCase{CChat::BUTTON_NONE, {false, false}, CHAT_CUSTOM},
                      RecipientCase{CChat::BUTTON_ALLIES, {false, false}, CHAT_ALLIES},
                      RecipientCase{CChat::BUTTON_ENEMY, {false, false}, CHAT_ENEMY},
                      RecipientCase{CChat::BUTTON_NEIGHBOR, {false, true}, CHAT_COOP}));

TEST_F(ChatTest, APlayerButtonMarksItsPlayer) {
  CChat chat(264, 728);
  ASSERT_NE(chat.GetPlayerButton(1), nullptr);
  EXPECT_TRUE(chat.GetPlayerButton(0)->IsDisabled()) << "the local player's own";
  Click(chat.GetPlayerButton(1), chat);
  EXPECT_TRUE(CChat::_Recipients[1]);
  EXPECT_EQ(CChat::_Type, CHAT_CUSTOM);
  // A second click takes the mark off again.
  Click(chat.GetPlayerButton(1), chat);
  EXPECT_FALSE(CChat::_Recipients[1]);
  // The names stack upwards from the line; the panel holds them and the five buttons.
  EXPECT_LT(chat.GetPlayerButton(1)->GetY(), chat.GetPlayerButton(0)->GetY());
  // Screen y grows downwards, so a smaller value means higher up.
  EXPECT_LT(chat.GetPanel().top, chat.GetButton(CChat::BUTTON_ALL)->GetY());
}

TEST_F(ChatTest, ReturnSendsTheLineToTheMarkedPlayersAndTheSender) {
  CChat::_Recipients[1] = true;
  CChat::_Type = CHAT_CUSTOM;
  OpenChat(264, 728);
  ASSERT_TRUE(ChatOpen());
  for (char c : std::string("hi")) gpInterface->UpdateChat(inputtest::Key(c).get());
  gpInterface->UpdateChat(inputtest::Key(13).get());
  gEventScheduler.EmptyExternalList();
  EXPECT_FALSE(ChatOpen()) << "the box goes once its line is sent";
  // One entry means that the sender's own copy did not go over the network.
  EXPECT_EQ(network_.sent, (std::vector<std::string>{"0>1 hi"}));
}

TEST_F(ChatTest, WithNobodyMarkedOnlyTheSenderSeesTheLine) {
  OpenChat(264, 728);
  for (char c : std::string("alone")) gpInterface->UpdateChat(inputtest::Key(c).get());
  gpInterface->UpdateChat(inputtest::Key(13).get());
  // The sender's copy outlasts this call: the loop below still pops it from the scheduler.
  gEventScheduler.EmptyExternalList();
  EXPECT_TRUE(network_.sent.empty());
  // The sender's own copy is a local event addressed to its own slot.
  CChatShowText display;
  int chats = 0;
  // Pop hands over ownership, so each event is deleted here, after the display has read it. The
  // loop empties the queue and counts just the chat lines.
  while (CVXEvent* posted = gEventScheduler.Pop()) {
    if (posted->GetType() == APPMSG_CHATSTRING) {
      display.Update(posted);
      ++chats;
    }
    delete posted;
  }
  EXPECT_EQ(chats, 1);
  // The prefix comes from the kind, still CHAT_ALL from SetUp, and not from the marks, of which
  // there are none.
  EXPECT_EQ(Shown(display),
            (std::vector<std::string>{"Ann (" + std::string(TextStrings.GetString("TCHAT_ALL")) +
                                      "):alone"}));
}

TEST_F(ChatTest, EscapeClosesTheBox) {
  OpenChat(264, 728);
  // Escape arrives as key code 14, not as ASCII 27, and UpdateChat answers it with 3.
  EXPECT_EQ(gpInterface->UpdateChat(inputtest::Key(14).get()), 3);
  gEventScheduler.EmptyExternalList();
  EXPECT_FALSE(ChatOpen());
  EXPECT_TRUE(network_.sent.empty());
}

}  // namespace
