// The online lobby page against a lobby server on the loopback: the channel list, a channel
// chosen by clicks, the players and games of the channel, a game's information and the chat.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "WindowsCompat/Threads.h"
#include "frontend/FrontEndVexnet.h"
#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/EditBox.h"
#include "graphics/Interface.h"
#include "graphics/Window.h"
#include "multiplayer/lobby/LobbyServer.h"
#include "multiplayer/lobby/rpc.h"
#include "session/Game.h"
#include "session/StartUp.h"
#include "tests/frontend/FrontEndFixture.h"
#include "tests/multiplayer/ChildProgram.h"

namespace {

class LobbyPage : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    ui = std::make_unique<CInterface>();
    gpInterface = ui.get();
    LobbyServerSettings settings;
    settings.bindAddress = "127.0.0.1";
    settings.port = 0;
    settings.game = TextStrings.GetString("VN_GAME_NAME");
    server = std::make_unique<LobbyServer>(settings);
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;
    std::snprintf(SkaldName, sizeof SkaldName, "%s", "127.0.0.1");
    SkaldPort = server->directoryPort();
    std::snprintf(gpSettings->Record().playerName, 64, "%s", "Anna");
  }
  void TearDown() override {
    gFrontEnd.Deactivate();
    if (other) {
      other->say("quit");
      other->wait();
    }
    other.reset();
    server->stop();
    server.reset();
    SkaldPort = 0;
    gpInterface = nullptr;
    ui.reset();
    FrontEndTest::TearDown();
  }
  // Ticks the page until the condition holds (10 seconds at most).
  static bool TickUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  CFrontEndVexnet* Lobby() { return static_cast<CFrontEndVexnet*>(gFrontEnd.GetPage()); }
  // The channel chosen as a player does: the arrow, then the row.
  void ChooseChannel(const char* shown) {
    CDropDown* channels = Lobby()->GetChannels();
    CVXBtn* arrow = channels->GetClosedArrow();
    // The arrow is placed where the closed box is drawn.
    gFrontEnd.Draw(DRAW_NORMAL);
    Click(arrow->GetX() + 3, arrow->GetY() + 3);
    gFrontEnd.Draw(DRAW_NORMAL);
    for (auto it = channels->GetList()->Head(); !it.IsNone(); it = it.Next())
      if (auto* row = dynamic_cast<CNewListBoxString*>(*it);
          row && std::strcmp(row->GetFullText(), shown) == 0) {
        Click(row->GetX() + 5, row->GetY() + row->GetHeight() / 2);
        return;
      }
    ADD_FAILURE() << "no channel " << shown;
  }
  // Another player in the channel: the lobby client harness, a process of its own (one process
  // holds one lobby client), with the loopback as the lobby host of its launch settings.
  void OtherPlayer(const char* name) {
    // The test's own folder, not the data folder the fixture stands in.
    const std::string config = (_previous / "other").string();
    std::filesystem::create_directories(config + "/Veltara2");
    {
      std::ofstream settings(config + "/Veltara2/settings.cfg", std::ios::binary);
      settings << "0\r\n1\r\n127.0.0.1\r\nN\r\n\r\nN\r\nW\r\n";
    }
    other = std::make_unique<lobbytest::Program>(
        std::vector<std::string>{VELTARA_LOBBYCLIENT, "--port", std::to_string(SkaldPort),
                                 "--channel", "Main"},
        std::vector<std::string>{"XDG_CONFIG_HOME=" + config}, (_previous / "other.err").string());
    ASSERT_FALSE(other->until("ready").empty());
    other->say(std::string("login ") + name);
    ASSERT_TRUE(other->expect("message 13 0"));
  }

  std::unique_ptr<CInterface> ui;
  std::unique_ptr<LobbyServer> server;
  std::unique_ptr<lobbytest::Program> other;
};

TEST_F(LobbyPage, AChannelChosenByClicksShowsItsPlayersGamesAndChat) {
  gFrontEnd.Activate(PAGE_VEXNET);
  ASSERT_EQ(Page(), PAGE_TCPIP);
  ASSERT_TRUE(TickUntil([&] { return !Lobby()->IsConnecting(); }));
  Settle();
  EXPECT_EQ(Lobby()->GetChannels()->GetSize(), 2) << "the no-channel entry and Main";
  EXPECT_TRUE(Lobby()->GetHostButton()->IsDisabled()) << "no channel yet";

  // Outside a channel a chat line is refused with a box.
  const int boxes = CWindow::GetCount();
  Send(inputtest::Key(13));
  EXPECT_EQ(CWindow::GetCount(), boxes + 1);

  ChooseChannel("MAIN");
  ASSERT_TRUE(TickUntil([&] { return !Lobby()->IsChanging(); }));
  EXPECT_EQ(Lobby()->GetCurrentChannel(), "MAIN");

  ASSERT_TRUE(
      TickUntil([&] { return Lobby()->GetPlayers() && Lobby()->GetPlayers()->GetSize() == 1; }));
  EXPECT_FALSE(Lobby()->GetHostButton()->IsDisabled()) << "logged in";

  OtherPlayer("Bertil");
  ASSERT_TRUE(TickUntil([&] { return Lobby()->GetPlayers()->GetSize() == 2; }));
  other->say("host Bertils_game 32 N:" + std::string(CVXGame::_Version.text) + " P:");
  ASSERT_TRUE(TickUntil([&] { return Lobby()->GetGames()->GetSize() == 1; }));

  // The game chosen in the list: its information, and Join goes on.
  CNewListBoxEntry* row = *Lobby()->GetGames()->Head();
  gFrontEnd.Draw(DRAW_NORMAL);
  Click(row->GetX() + 5, row->GetY() + 3);
  EXPECT_NE(Lobby()->GetSelectedEntry(), nullptr);
  EXPECT_FALSE(Lobby()->GetJoinButton()->IsDisabled());
  std::vector<std::string> lines;
  for (auto it = Lobby()->GetGameInfo()->Head(); !it.IsNone(); it = it.Next())
    if (auto* line = dynamic_cast<CNewListBoxString*>(*it)) lines.push_back(line->GetFullText());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], std::string(TextStrings.GetString("VN_GAME_INFO_HOSTED_BY")) + "Bertil");
  EXPECT_EQ(lines[2], TextStrings.GetString("VN_GAME_INFO_PLAYERS"));
  EXPECT_EQ(lines[3], "Bertil");

  // A chat line typed into the field (clicked first) goes to the channel; the other player's
  // lines arrive.
  Click(70, 672);
  for (char c : std::string("hello")) Send(inputtest::Key(c));
  Send(inputtest::Key(13));
  EXPECT_STREQ(Lobby()->GetChatInput()->GetText(), "") << "sent and emptied";
  EXPECT_FALSE(other->until("chat <Anna>: hello").empty()) << testing::PrintToString(other->seen);
  other->say("chat good luck");
  ASSERT_TRUE(TickUntil([&] {
    for (auto it = Lobby()->GetChat()->Head(); !it.IsNone(); it = it.Next())
      if (auto* shown = dynamic_cast<CNewListBoxString*>(*it);
          shown && std::string(shown->GetFullText()).find("good luck") != std::string::npos)
        return true;
    return false;
  }));
}

TEST_F(LobbyPage, TheNoChannelEntryDropsTheConnectionAndHosting) {
  gFrontEnd.Activate(PAGE_VEXNET);
  ASSERT_TRUE(TickUntil([&] { return !Lobby()->IsConnecting(); }));
  Settle();
  ChooseChannel("MAIN");
  ASSERT_TRUE(TickUntil([&] { return !Lobby()->IsChanging(); }));
  ASSERT_TRUE(TickUntil([&] { return !Lobby()->GetHostButton()->IsDisabled(); }));
  ChooseChannel(Lobby()->GetChannels()->GetList()->GetSize() > 0
                    ? static_cast<CNewListBoxString*>(*Lobby()->GetChannels()->GetList()->Head())
                          ->GetFullText()
                    : "");
  EXPECT_EQ(Lobby()->GetClient(), nullptr);
  EXPECT_EQ(Lobby()->GetPlayers(), nullptr);
  EXPECT_TRUE(Lobby()->GetHostButton()->IsDisabled());
}

}  // namespace
