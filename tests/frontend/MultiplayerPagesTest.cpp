// The way into a network game: the page transitions from the main menu as a table (Back from two
// pages deep included), the connection page's name, the local-network page's list of sessions
// found over the loopback, and the host's and the joiner's rooms against a real session of
// another machine in this process.
#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/Time.h"
#include "core/File.h"
#include "frontend/FrontEndClient.h"
#include "frontend/FrontEndConnection.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontEndHost.h"
#include "frontend/FrontEndMain.h"
#include "frontend/FrontendScenario.h"
#include "frontend/PlayerEntry.h"
#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/EditBox.h"
#include "graphics/Interface.h"
#include "graphics/Window.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "session/EventClasses.h"
#include "session/EventFactory.h"
#include "session/Game.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "tests/DirectXCompat/FreePorts.h"
#include "tests/frontend/FrontEndFixture.h"

namespace {

class MultiplayerPages : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    sessiontest::UseFreeSessionPorts();
    // The local network's search stays on this machine.
    Kestrel::gDiscoveryBroadcast = htonl(INADDR_LOOPBACK);
    Kestrel::SetGameName("VLT2");
    CVXGame::_Version.checksum = 0x1234;
    CVXGame::_Version.build = 77;
    std::snprintf(gpSettings->Record().playerName, 64, "%s", "Anna");
    ui = std::make_unique<CInterface>();
    gpInterface = ui.get();
  }
  void TearDown() override {
    gFrontEnd.Deactivate();
    remote.reset();
    CNetwork::ShutDown();
    Kestrel::gDiscoveryBroadcast = 0xFFFFFFFFu;
    gpInterface = nullptr;
    ui.reset();
    FrontEndTest::TearDown();
  }

  // Opens the main menu and walks the clicks of the list, each a page's button.
  static CVXBtn* Button(int which) {
    CFrontEndPageBase* page = gFrontEnd.GetPage();
    switch (page ? page->GetThis() : -1) {
      case PAGE_MAIN: return static_cast<CFrontEndMain*>(page)->GetButton(which);
      case PAGE_CONNECTION: return static_cast<CFrontEndConnection*>(page)->GetButton(which);
      case PAGE_IPX: {
        auto* lan = static_cast<CFrontEndIpx*>(page);
        return which == 0   ? lan->GetHostButton()
               : which == 1 ? lan->GetJoinButton()
                            : lan->GetBackButton();
      }
      case PAGE_TCPIP: {
        auto* tcp = static_cast<CFrontEndTcpIp*>(page);
        return which == 0   ? tcp->GetHostButton()
               : which == 1 ? tcp->GetJoinButton()
                            : tcp->GetBackButton();
      }
      default: return nullptr;
    }
  }
  static void Press(int which) {
    CVXBtn* button = Button(which);
    ASSERT_NE(button, nullptr);
    Click(button->GetX() + 10, button->GetY() + 10);
    Settle();
  }
  std::vector<int> Stack() const {
    std::vector<int> stack;
    for (int i = 0; i < gFrontEnd.GetStackCount(); ++i) stack.push_back(gFrontEnd.GetStack(i));
    return stack;
  }

  // What this machine's session and the other machine bring, for a while.
  void Pump(int ms) {
    const Windows::DWORD start = Windows::GetTickCount();
    while (Windows::GetTickCount() - start < static_cast<Windows::DWORD>(ms)) {
      if (CNetwork::pDP) CNetwork::pDP->Receive();
      if (remote && remote->_dp) {
        remote->_dp->Tick();
        DrainRemote();
      }
      Tick();
      gEventScheduler.ProcessAll();
      gEventScheduler.EmptyExternalList();
      Windows::Sleep(2);
    }
  }
  // The events the other machine received, by type.
  void DrainRemote() {
    for (;;) {
      Windows::DPID from = 0, to = 0;
      uint8_t buffer[70000];
      Windows::DWORD size = sizeof buffer;
      if (remote->_dp->Receive(&from, &to, Windows::DPRECEIVE_ALL, buffer, &size) != 0) return;
      if (from == 0) continue;
      if (CVXEvent* event = ReceiveNetMessage(*remote, from, buffer, size)) {
        received.push_back(static_cast<int>(event->GetType()));
        if (event->GetType() == APPMSG_COUNTRY)
          askedCountry =
              static_cast<int>(static_cast<CVXSetCountryEvent*>(event)->GetBlock()->country);
        delete event;
      }
    }
  }
  // An event of the other machine's, sent on its own session.
  void RemoteSend(CVXEvent* event) {
    CVXNetEvent net;
    net.ConvertFrom(event);
    remote->SendEvent(&net);
    delete event;
  }
  bool Received(int type) const {
    return std::find(received.begin(), received.end(), type) != received.end();
  }
  // The other machine hosts a session of this version, or of another.
  void RemoteHosts(const char* name, bool sameVersion) {
    remote = std::make_unique<CDirectPlay>();
    remote->GetServiceProviders();
    remote->ConnectSP(1, 0x10001, nullptr);
    const uint32_t checksum = CVXGame::_Version.checksum;
    if (!sameVersion) CVXGame::_Version.checksum = checksum + 1;
    ASSERT_TRUE(remote->Host(name, nullptr));
    CVXGame::_Version.checksum = checksum;
  }
  // While this machine blocks (joining), the other one is served from a thread of its own.
  template <class Blocking>
  void WhileRemoteServed(Blocking blocking) {
    std::atomic<bool> done{false};
    std::thread served([&] {
      while (!done) {
        remote->_dp->Tick();
        Windows::Sleep(2);
      }
    });
    blocking();
    done = true;
    served.join();
  }

  std::unique_ptr<CInterface> ui;
  std::unique_ptr<CDirectPlay> remote;
  std::vector<int> received;
  int askedCountry = -2;
};

TEST_F(MultiplayerPages, ClicksFromTheMainMenuLeadWhereTheTableSays) {
  struct Step {
    int button;  // of the page shown
    int page;    // shown after the click
    std::vector<int> stack;
  };
  // Main 2 multiplayer; connection 0 local network, 2 TCP/IP, 3 back; LAN and TCP/IP 2 back.
  const Step steps[] = {
      {2, PAGE_CONNECTION, {PAGE_MAIN}},
      {0, PAGE_IPX, {PAGE_MAIN, PAGE_CONNECTION}},
      {2, PAGE_CONNECTION, {PAGE_MAIN}},  // two deep, Back returns one page
      {2, PAGE_TCPIP, {PAGE_MAIN, PAGE_CONNECTION}},
      {2, PAGE_CONNECTION, {PAGE_MAIN}},
      {3, PAGE_MAIN, {}},
  };
  gFrontEnd.Activate(PAGE_MAIN);
  Settle();
  for (const Step& step : steps) {
    Press(step.button);
    EXPECT_EQ(Page(), step.page) << "button " << step.button;
    EXPECT_EQ(Stack(), step.stack) << "button " << step.button;
  }
}

TEST_F(MultiplayerPages, TheConnectionPageKeepsTheTypedNameOnEveryWayOut) {
  struct Case {
    bool escape;  // leave with the Escape key, else with the local-network button
    int page;
  };
  for (const Case& c : {Case{true, PAGE_MAIN}, Case{false, PAGE_IPX}}) {
    gFrontEnd.Deactivate();
    std::snprintf(gpSettings->Record().playerName, 64, "%s", "Anna");
    gFrontEnd.Activate(PAGE_MAIN);
    Settle();
    Press(2);
    auto* page = static_cast<CFrontEndConnection*>(gFrontEnd.GetPage());
    EXPECT_STREQ(page->GetNameBox()->GetText(), "Anna");
    // The end of the field (the End key), then two letters, never confirmed.
    for (int key : {int{17}, int{'x'}, int{'y'}}) Send(inputtest::Key(key));
    // A click beside the field leaves it, so that keys reach the buttons.
    Click(5, 5);
    if (c.escape)
      Send(inputtest::Key(14));
    else
      Press(0);
    EXPECT_EQ(Page(), c.page);
    EXPECT_STREQ(gpSettings->Record().playerName, "Annaxy");
  }
}

TEST_F(MultiplayerPages, TheTcpIpPageJoinsOnlyWithAnAddressAndKeepsIt) {
  gpSettings->Record().lastIp[0] = '\0';
  gFrontEnd.Activate(PAGE_MAIN);
  Settle();
  Press(2);
  Press(2);
  ASSERT_EQ(Page(), PAGE_TCPIP);
  auto* tcp = static_cast<CFrontEndTcpIp*>(gFrontEnd.GetPage());
  Tick();
  EXPECT_TRUE(tcp->GetJoinButton()->IsDisabled()) << "no address";
  for (int key : {int{'1'}, int{'0'}}) Send(inputtest::Key(key));
  Tick();
  EXPECT_STREQ(tcp->GetAddressBox()->GetText(), "10");
  EXPECT_FALSE(tcp->GetJoinButton()->IsDisabled());
  // Escape presses Back, which keeps the typed address.
  Send(inputtest::Key(14));
  EXPECT_EQ(Page(), PAGE_CONNECTION);
  EXPECT_STREQ(gpSettings->Record().lastIp, "10");
}

TEST_F(MultiplayerPages, TheLocalNetworkPageListsTheSessionsFoundAndJoinsOnlyAChosenOne) {
  RemoteHosts("Bertil", true);
  gFrontEnd.Activate(PAGE_IPX);
  Settle();
  auto* lan = static_cast<CFrontEndIpx*>(gFrontEnd.GetPage());
  EXPECT_TRUE(lan->GetJoinButton()->IsDisabled()) << "nothing chosen yet";
  Pump(400);
  ASSERT_EQ(lan->GetGames()->GetSize(), 1) << "the host answering three requests is one game";
  EXPECT_EQ(CNetwork::GetNumOfSessions(), 1);
  // The game chosen in the drop-down: Join goes on, into the joiner's room.
  CDropDown* games = lan->GetGames();
  games->SetSelection(0);
  Tick();
  EXPECT_FALSE(lan->GetJoinButton()->IsDisabled());
  CVXBtn* join = lan->GetJoinButton();
  WhileRemoteServed([&] { Click(join->GetX() + 10, join->GetY() + 10); });
  EXPECT_EQ(Page(), PAGE_CLIENT);
  EXPECT_TRUE(CNetwork::pDP->_session);
  EXPECT_FALSE(CNetwork::pDP->_host);
}

TEST_F(MultiplayerPages, ASessionOfAnotherVersionIsListedGreyedAndCannotBeChosen) {
  RemoteHosts("Other", false);
  gFrontEnd.Activate(PAGE_IPX);
  Settle();
  auto* lan = static_cast<CFrontEndIpx*>(gFrontEnd.GetPage());
  Pump(400);
  ASSERT_EQ(lan->GetGames()->GetSize(), 1);
  lan->GetGames()->SetSelection(0);
  Tick();
  EXPECT_EQ(lan->GetGames()->GetInt(), -1) << "a greyed entry has no value";
  EXPECT_TRUE(lan->GetJoinButton()->IsDisabled());
}

TEST_F(MultiplayerPages, TheHostsRoomTakesAJoinerAnnouncesTheScenarioAndStartsWithTwo) {
  gFrontEnd.Activate(PAGE_MAIN);
  Settle();
  Press(2);
  Press(0);
  ASSERT_EQ(Page(), PAGE_IPX);
  Press(0);  // host
  ASSERT_EQ(Page(), PAGE_HOST);
  EXPECT_EQ(Stack(), (std::vector<int>{PAGE_MAIN, PAGE_CONNECTION, PAGE_IPX}));
  auto* host = static_cast<CFrontEndHost*>(gFrontEnd.GetPage());
  Pump(50);
  EXPECT_EQ(CNetwork::pDP->_playerCount, 1);
  CVXBtn* start = host->GetButton(CFrontEndRoom::START);
  EXPECT_TRUE(start->IsDisabled()) << "no scenario, nobody else";

  // The other machine joins at this machine's ENet port.
  remote = std::make_unique<CDirectPlay>();
  remote->GetServiceProviders();
  remote->AddSessionAt(htonl(INADDR_LOOPBACK), Kestrel::gServerPort);
  std::atomic<bool> joined{false};
  std::thread joiner([&] { joined = remote->Join("Bertil", 0) == 0; });
  const Windows::DWORD begin = Windows::GetTickCount();
  while (!joined && Windows::GetTickCount() - begin < 5000) {
    CNetwork::pDP->Receive();
    Windows::Sleep(2);
  }
  joiner.join();
  ASSERT_TRUE(joined);
  Pump(200);
  EXPECT_EQ(CNetwork::pDP->_playerCount, 2);
  EXPECT_EQ(host->GetPlayers()->GetSize(), 2) << "one row per named player";

  // The 1936 scenario chosen in the file list goes to the other machine.
  CFEListBox* files = host->GetFiles();
  CFrontEndEntry* row = nullptr;
  for (auto it = files->Head(); !it.IsNone() && row == nullptr; it = it.Next())
    if (auto* entry = dynamic_cast<CFrontEndEntry*>(*it);
        entry && std::strcmp(entry->GetText(), "1936") == 0)
      row = entry;
  ASSERT_NE(row, nullptr);
  Click(row->GetX() + 20, row->GetY() + 4);
  ASSERT_NE(host->GetChooser(), nullptr);
  EXPECT_STREQ(host->GetScenario(), "scenarios\\1936");
  Pump(200);
  EXPECT_TRUE(Received(APPMSG_SCENARIO));
  EXPECT_TRUE(Received(APPSET_OPTIONS));

  // The host picks a shield; the joiner has none yet: no start.
  CFEShieldButton* shield = host->GetChooser()->GetShield(0);
  ASSERT_NE(shield, nullptr);
  Click(shield->GetX() + 5, shield->GetY() + 5);
  Pump(50);
  const int hostCountry = CNetwork::pDP->_players[0].country;
  EXPECT_GT(hostCountry, 0);
  EXPECT_TRUE(start->IsDisabled()) << "the second player has no country";
  // The joiner asks for the host's country: refused; then another: confirmed.
  CVXScenarioInformation* header = host->GetChooser()->GetHeader();
  ASSERT_GE(header->m_NationCount, 2);
  auto ask = [&](int country) {
    auto* request = new CVXSetCountryEvent(APPMSG_COUNTRY, ALLID);
    request->GetBlock()->player = remote->_localId;
    request->GetBlock()->country = static_cast<uint32_t>(country);
    RemoteSend(request);
    Pump(200);
  };
  ask(hostCountry);
  EXPECT_EQ(CNetwork::pDP->_players[1].country, -1) << "a country held by the host is refused";
  const int other = header->m_NationOrder[1];
  ask(other);
  EXPECT_EQ(CNetwork::pDP->_players[1].country, other);
  EXPECT_EQ(askedCountry, other) << "the confirmation reached the joiner";
  EXPECT_FALSE(start->IsDisabled()) << "two players, each with a country";
  // The ban button is off while the host's own row is chosen, on for the joiner's; a ban goes to
  // the other machines.
  CVXBtn* ban = host->GetBanButton();
  CNewListBoxEntry* own = *host->GetPlayers()->Head();
  CNewListBoxEntry* joinerRow = *host->GetPlayers()->Head().Next();
  Click(own->GetX() + 3, own->GetY() + 4);
  Tick();
  EXPECT_TRUE(ban->IsDisabled()) << "the host's own row";
  Click(joinerRow->GetX() + 3, joinerRow->GetY() + 4);
  Tick();
  EXPECT_FALSE(ban->IsDisabled());
  Click(ban->GetX() + 10, ban->GetY() + 10);
  Pump(100);
  EXPECT_TRUE(Received(_CVXEVT_KICKOUT_PLAYER_));
  received.clear();
  Click(start->GetX() + 10, start->GetY() + 10);
  EXPECT_FALSE(gFrontEnd.IsActive()) << "the game starts";
  EXPECT_STREQ(gFrontEnd.GetScenarioName(), "scenarios\\1936");
  Pump(100);
  EXPECT_TRUE(Received(APPMSG_LOADGAME));
}

TEST_F(MultiplayerPages, TheJoinersRoomJoinsByAddressShowsTheHostsScenarioAndAsksForACountry) {
  RemoteHosts("Bertil", true);
  std::snprintf(gpSettings->Record().lastIp, 32, "%s", "127.0.0.1");
  gFrontEnd.Activate(PAGE_TCPIP);
  Settle();
  auto* tcp = static_cast<CFrontEndTcpIp*>(gFrontEnd.GetPage());
  Tick();
  CVXBtn* join = tcp->GetJoinButton();
  ASSERT_FALSE(join->IsDisabled());
  WhileRemoteServed([&] { Click(join->GetX() + 10, join->GetY() + 10); });
  ASSERT_EQ(Page(), PAGE_CLIENT);
  Settle();
  auto* client = static_cast<CFrontEndClient*>(gFrontEnd.GetPage());
  Pump(100);
  // The host announces both players as its platform knows them, then the scenario this
  // machine has.
  std::vector<const Kestrel::PlayerData*> players;
  for (int slot = 0; slot < Kestrel::ENET_MAX_PLAYERS; ++slot)
    if (const Kestrel::PlayerData* player = remote->_dp->Player(slot)) players.push_back(player);
  ASSERT_EQ(players.size(), 2u);
  for (size_t slot = 0; slot < players.size(); ++slot) {
    auto* data = new CVXSendPlayerEvent(_CVXEVT_PLAYER_DATA_, ALLID);
    CVXSendPlayerEventData* block = data->GetBlock();
    block->slot = static_cast<uint32_t>(slot);
    block->player = players[slot]->id;
    std::snprintf(block->name, sizeof block->name, "%s", players[slot]->name.lpszShortNameA);
    block->slotValue3 = 0xFFFFFFFFu;
    block->playerCount = static_cast<uint32_t>(players.size());
    RemoteSend(data);
  }
  Pump(200);
  EXPECT_EQ(CNetwork::pDP->_playerCount, 2);
  EXPECT_EQ(client->GetPlayers()->GetSize(), 2);
  EXPECT_EQ(client->GetChooser(), nullptr) << "waiting for the scenario";
  // The announcement: the seed, the name, the size and the checksum of the host's copy.
  std::FILE* in = fopen_fixed("scenarios\\1936.vxg", "rb");
  ASSERT_NE(in, nullptr);
  uint32_t checksum = 4711;
  int32_t size = 0;
  for (int c; (c = std::fgetc(in)) != EOF; ++size)
    checksum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
  std::fclose(in);
  // A copy that differs from the host's (here: by its checksum) is asked for.
  RemoteSend(
      new CVXSetScenarioEvent(4711, "scenarios\\1936", size, static_cast<int>(checksum + 1)));
  Pump(300);
  EXPECT_TRUE(Received(_CVXEVT_I_WANT_SCENARIO_));
  EXPECT_EQ(client->GetChooser(), nullptr);
  received.clear();
  auto* scenario =
      new CVXSetScenarioEvent(4711, "scenarios\\1936", size, static_cast<int>(checksum));
  RemoteSend(scenario);
  Pump(300);
  ASSERT_NE(client->GetChooser(), nullptr) << "the file is here: the countries show at once";
  EXPECT_EQ(gFrontEnd.GetSeed(), 4711);
  EXPECT_STREQ(client->GetScenario(), "scenarios\\1936");
  EXPECT_FALSE(Received(_CVXEVT_I_WANT_SCENARIO_)) << "the same file needs no transfer";
  CFEShieldButton* shield = client->GetChooser()->GetShield(0);
  Click(shield->GetX() + 5, shield->GetY() + 5);
  Pump(200);
  EXPECT_EQ(askedCountry, client->GetChooser()->GetHeader()->m_NationOrder[0]);

  // A ban of another player leaves this one in the room; a ban of this one sends it back with
  // the ban box.
  auto kick = [&](int slot) {
    auto* event = new CVXIntEvent(_CVXEVT_KICKOUT_PLAYER_, ALLID);
    event->GetBlock()->value = slot;
    RemoteSend(event);
    Pump(200);
  };
  const int local = CNetwork::pDP->_localSlot;
  kick(local == 0 ? 1 : 0);
  EXPECT_EQ(Page(), PAGE_CLIENT);
  const int windows = CWindow::GetCount();
  kick(local);
  EXPECT_EQ(Page(), PAGE_TCPIP);
  EXPECT_EQ(CWindow::GetCount(), windows + 1) << "the ban box";
}

}  // namespace
