// The multiplayer pages' tour of the screens tool. Another machine is played in this process: a
// session of its own that hosts on free loopback ports, and a lobby server with a second lobby
// player; the game's pages reach them by clicks, and nothing leaves this machine.
#include "tools/screens/MultiplayerShots.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Threads.h"
#include "core/File.h"
#include "frontend/FrontEndClient.h"
#include "frontend/FrontEndConnection.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontEndHost.h"
#include "frontend/FrontEndMain.h"
#include "frontend/FrontEndVexnet.h"
#include "frontend/FrontendScenario.h"
#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/NewListBox.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/lobby/LobbyServer.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/EventFactory.h"
#include "session/Game.h"
#include "session/StartUp.h"
#include "session/event.h"

// Walks the game's multiplayer pages one step per call. DriveMultiplayer first lets the in-process
// host handle its network, then runs the case for gTourStep, which either waits for a page or
// result, or clicks and moves on through Next. The first step brings up gOther and gServer, and
// the later steps depend on both. ServeOther looks after gOther on the caller's thread;
// ServeInThread takes over while a join blocks that thread. EndMultiplayerTour takes everything
// down again.
extern char** environ;

namespace {

// Counted in calls of Arrived, so a page that the tour stops asking about does not settle.
constexpr int kSettle = 12;
constexpr int kPatience = 1500;  // frames a step may wait for the other machine

const SScreensTool* gTool = nullptr;
// Moved only by Next; EndMultiplayerTour leaves it alone, so the tour runs once per process.
int gTourStep = 0;
// The calls of Patient since the last Next, shared by all steps.
int gWaited = 0;
std::unique_ptr<CDirectPlay> gOther;   // the other machine's session
std::unique_ptr<LobbyServer> gServer;  // the lobby
// The other lobby player: the lobby client harness, a process of its own (one process holds one
// lobby client), fed commands on its standard input.
pid_t gLobbyPlayer = -1;
int gLobbyPlayerInput = -1;
// True while the thread ticks gOther. ServeOther then leaves the session alone, so the two do not
// work on it at once.
std::atomic<bool> gServing{false};
std::thread gServer_thread;
// Stays -1 until ServeOther reads a country request; step 13 waits for it to become positive.
int gAsked = -1;  // the country this machine asked the other for

// Gives -1 when the front end is inactive or has no page.
int Kind() {
  CFrontEndPageBase* page = gFrontEnd.GetPage();
  return gFrontEnd.IsActive() && page ? page->GetThis() : -1;
}

void ClickButton(CVXBtn* button) {
  gTool->click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
  gTool->wait(4);
}

// Clearing gWaited gives the next step the full kPatience, whatever this one used up.
void Next(int frames) {
  gTool->wait(frames);
  gWaited = 0;
  ++gTourStep;
}

// The page of the kind is shown and has taken its first events (a new page settles first).
bool Arrived(int kind) {
  // The first 12 calls that find the page return false and the 13th returns true. Seeing another
  // kind in between starts the count again.
  static int frames = 0;
  static const CFrontEndPageBase* seen = nullptr;
  if (Kind() != kind) {
    frames = 0;
    return false;
  }
  // The page object is compared as well as its kind, so a second page of the same kind has to
  // settle anew.
  if (gFrontEnd.GetPage() != seen) {
    seen = gFrontEnd.GetPage();
    frames = 0;
  }
  return ++frames > kSettle;
}

// Steps return !Patient(...): false keeps the tour waiting, and after the failure is reported true
// ends it. With kPatience at 1500, the 1500th waiting call of a step is the one that fails.
bool Patient(const char* what) {
  if (++gWaited < kPatience) return true;
  gTool->fail(what);
  return false;
}

// Binding to port 0 makes the system pick a free UDP port, which getsockname reads back. The
// socket is closed again so that the session can bind the port itself. Returns 0 if a call fails.
uint16_t FreePort() {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (s >= 0) ::close(s);
  return port;
}

// The other machine's share of a frame: its network, and what it was sent.
void ServeOther() {
  if (!gOther || !gOther->_dp || gServing) return;
  gOther->_dp->Tick();
  // Empties the queue: a result other than 0 from Receive, as when no message is left, ends the
  // frame's share.
  for (;;) {
    Windows::DPID from = 0, to = 0;
    // Static, which keeps 70000 bytes off the stack; only one thread reads messages, as
    // ServeInThread's thread just ticks.
    static uint8_t buffer[70000];
    // Set anew for each message, because Receive takes the buffer's room in it and leaves the
    // message's length there.
    Windows::DWORD size = sizeof buffer;
    if (gOther->_dp->Receive(&from, &to, Windows::DPRECEIVE_ALL, buffer, &size) != 0) return;
    // Sender 0 is DirectPlay itself, reporting things like players coming and going; those
    // messages are no game events.
    if (from == 0) continue;
    if (CVXEvent* event = ReceiveNetMessage(*gOther, from, buffer, size)) {
      if (event->GetType() == APPMSG_COUNTRY) {
        auto* block = static_cast<CVXSetCountryEvent*>(event)->GetBlock();
        gAsked = static_cast<int>(block->country);
        // The host's confirmation.
        auto* confirmed = new CVXSetCountryEvent(APPMSG_COUNTRY, ALLID);
        // Echoes the asker's player and country, so the answer names the same pair as the request.
        confirmed->GetBlock()->player = block->player;
        confirmed->GetBlock()->country = block->country;
        confirmed->GetBlock()->setByHost = 1;
        CVXNetEvent net;
        net.ConvertFrom(confirmed);
        gOther->SendEvent(&net);
        delete confirmed;
      }
      delete event;
    }
  }
}

// While this machine blocks in a join, the other machine is served from a thread.
void ServeInThread(bool on) {
  if (on) {
    // Set before the thread starts, or its loop could find the flag false and end at once.
    gServing = true;
    gServer_thread = std::thread([] {
      while (gServing) {
        // Only ticks. Messages that arrive meanwhile are read by ServeOther after the thread has
        // ended.
        gOther->_dp->Tick();
        Windows::Sleep(2);
      }
    });
  } else if (gServer_thread.joinable()) {
    // Cleared before the join, since the loop ends only on this flag. With no thread running this
    // branch is skipped, so switching off twice does no harm.
    gServing = false;
    gServer_thread.join();
  }
}

// Takes over the event: it is converted, sent and deleted here, so callers pass a fresh one and
// must not use it afterwards.
void Send(CVXEvent* event) {
  CVXNetEvent net;
  net.ConvertFrom(event);
  gOther->SendEvent(&net);
  delete event;
}

// Starts the lobby client harness beside this program, with the loopback as the lobby host of
// its launch settings, in the channel Main of the lobby's directory.
bool StartLobbyPlayer() {
  // Zeroed and read one byte short, because readlink writes no terminating null.
  char self[4096] = {};
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return false;
  const std::filesystem::path folder = std::filesystem::path(self).parent_path();
  const std::string program = (folder / "lobbyclient").string();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A folder beside this program's own configuration, so the two do not share settings. With
  // XDG_CONFIG_HOME at /tmp/run/config it is /tmp/run/lobby player; with the variable unset it is
  // "lobby player" in the current folder.
  const std::filesystem::path home =
      std::filesystem::path(config ? config : ".").parent_path() / "lobby player";
  std::error_code error;
  std::filesystem::create_directories(home / "Veltara2", error);
  // The stream is a temporary, so the file is written and closed before the harness is started.
  std::ofstream(home / "Veltara2" / "settings.cfg", std::ios::binary)
      << "0\r\n1\r\n127.0.0.1\r\nN\r\n\r\nN\r\nW\r\n";
  int input[2];
  // Close-on-exec keeps both pipe ends out of the harness; only the copy made on descriptor 0
  // survives. Were the write end inherited too, the harness would never see its input end.
  if (::pipe2(input, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  const std::string log = (home / "lobby player.log").string();
  // Output must be opened before descriptor 2 is copied from it, so that errors land in the same
  // log.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // SkaldPort has to hold the running server's port by now; step 0 sets it.
  const std::string port = std::to_string(SkaldPort);
  const std::string variable = "XDG_CONFIG_HOME=" + home.string();
  std::vector<std::string> environment = {variable};
  // The old entry is dropped, as a second XDG_CONFIG_HOME beside the new one would leave it open
  // which one the harness reads.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) environment.push_back(*e);
  std::vector<char*> envp;
  // Pointers are taken only once the vector is complete; a later push_back could move the strings
  // and leave them dangling.
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = {program, "--port", port, "--channel", "Main"};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  // posix_spawn returns an error number rather than -1, and the process id means nothing after a
  // failure, hence the reset below.
  const int spawned =
      posix_spawn(&gLobbyPlayer, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  if (spawned != 0) {
    gLobbyPlayer = -1;
    ::close(input[1]);
    return false;
  }
  gLobbyPlayerInput = input[1];
  return true;
}

void TellLobbyPlayer(const std::string& command) {
  if (gLobbyPlayerInput < 0) return;
  const std::string line = command + "\n";
  if (::write(gLobbyPlayerInput, line.data(), line.size()) < 0) return;
}

void StopLobbyPlayer() {
  // Nothing was started, or it has been stopped already.
  if (gLobbyPlayer <= 0) return;
  // The command goes out before the pipe closes; waitpid then blocks until the harness has ended,
  // and reaps it.
  TellLobbyPlayer("quit");
  ::close(gLobbyPlayerInput);
  gLobbyPlayerInput = -1;
  ::waitpid(gLobbyPlayer, nullptr, 0);
  gLobbyPlayer = -1;
}

// The other machine announces its players and the 1936 scenario, as a host's room does.
void AnnounceToJoiner() {
  // The players as the other machine's platform knows them (its own first).
  std::vector<const Kestrel::PlayerData*> players;
  // Empty places are skipped and the rest numbered without gaps: players in places 0 and 3 are
  // announced as slots 0 and 1.
  for (int slot = 0; slot < Kestrel::ENET_MAX_PLAYERS; ++slot)
    if (const Kestrel::PlayerData* player = gOther->_dp->Player(slot)) players.push_back(player);
  for (size_t slot = 0; slot < players.size(); ++slot) {
    auto* data = new CVXSendPlayerEvent(_CVXEVT_PLAYER_DATA_, ALLID);
    CVXSendPlayerEventData* block = data->GetBlock();
    block->slot = static_cast<uint32_t>(slot);
    block->player = players[slot]->id;
    const char* name = players[slot]->name.lpszShortNameA;
    std::snprintf(block->name, sizeof block->name, "%s", name ? name : "");
    block->slotValue3 = 0xFFFFFFFFu;
    block->playerCount = static_cast<uint32_t>(players.size());
    Send(data);
  }
  const int seed = 4711;
  std::FILE* in = fopen_fixed("scenarios\\1936.vxg", "rb");
  // Starts at the seed and adds each byte as a signed value: the bytes 01 and FF add 1 and -1,
  // leaving 4711. If the file does not open, size stays 0 and the checksum stays the seed.
  uint32_t checksum = seed;
  int32_t size = 0;
  for (int c; in && (c = std::fgetc(in)) != EOF; ++size)
    checksum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
  if (in) std::fclose(in);
  Send(new CVXSetScenarioEvent(seed, "scenarios\\1936", size, static_cast<int>(checksum)));
  Send(new CVXChatEvent("<Bertil> : Welcome to the game", 0, -1, 0));
}

CFEListBox* FileList() {
  auto* host = dynamic_cast<CFrontEndHost*>(gFrontEnd.GetPage());
  return host ? host->GetFiles() : nullptr;
}

// Rows come in two unrelated classes, each with its own text getter, so both are tried. The match
// is exact, including case, and the first one wins; null if there is none.
CNewListBoxEntry* RowWithText(CNewListBox* list, const char* text) {
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    if (auto* row = dynamic_cast<CNewListBoxString*>(*it);
        row && std::strcmp(row->GetFullText(), text) == 0)
      return row;
    if (auto* row = dynamic_cast<CFrontEndEntry*>(*it);
        row && std::strcmp(row->GetText(), text) == 0)
      return row;
  }
  return nullptr;
}

void ClickRow(CNewListBoxEntry* row) {
  gTool->click(row->GetX() + 6, row->GetY() + 4);
  gTool->wait(4);
}

}  // namespace

// The thread must end before gOther is destroyed, because it ticks that session. Each part copes
// with never having been started, so this can be called after any step. Failed steps return
// without calling it.
void EndMultiplayerTour() {
  ServeInThread(false);
  StopLobbyPlayer();
  if (gServer) gServer->stop();
  gServer.reset();
  gOther.reset();
  SkaldPort = 0;
}

bool DriveMultiplayer(const SScreensTool& tool) {
  gTool = &tool;
  ServeOther();
  // Fetched anew on each call, since clicks replace the page. The static casts below rely on an
  // earlier step having waited for the right kind.
  CFrontEndPageBase* page = gFrontEnd.GetPage();
  switch (gTourStep) {
    case 0: {  // the main menu; the other machine hosts, the lobby opens
      // Waits without a limit, as Patient is not asked here.
      if (Kind() != PAGE_MAIN) return false;
      Kestrel::gServerPort = FreePort();
      Kestrel::gEnumerationTargetPort = FreePort();
      Kestrel::gEnumerationPort = FreePort();
      Kestrel::gDiscoveryBroadcast = htonl(INADDR_LOOPBACK);
      Kestrel::SetGameName("VLT2");
      gOther = std::make_unique<CDirectPlay>();
      gOther->GetServiceProviders();
      gOther->ConnectSP(1, 0x10001, nullptr);
      if (!gOther->Host("Bertil", nullptr)) {
        tool.fail("the other machine cannot host");
        return true;
      }
      LobbyServerSettings settings;
      settings.bindAddress = "127.0.0.1";
      // Port 0 lets the system choose, so the real port is known only after start and is read from
      // directoryPort below.
      settings.port = 0;
      settings.game = TextStrings.GetString("VN_GAME_NAME");
      gServer = std::make_unique<LobbyServer>(settings);
      std::string error;
      if (!gServer->start(&error)) {
        tool.fail("the lobby server does not start");
        return true;
      }
      std::snprintf(SkaldName, sizeof SkaldName, "%s", "127.0.0.1");
      SkaldPort = gServer->directoryPort();
      Next(kSettle);
      return false;
    }
    case 1:
      ClickButton(static_cast<CFrontEndMain*>(page)->GetButton(2));
      Next(0);
      return false;
    case 2:
      if (!Arrived(PAGE_CONNECTION)) return !Patient("Multiplayer opened no connection page");
      Next(0);
      return false;
    case 3:
      tool.shoot("connection.bmp");
      ClickButton(static_cast<CFrontEndConnection*>(page)->GetButton(0));
      Next(0);
      return false;
    case 4: {  // the local network: the other machine's session is found
      if (!Arrived(PAGE_IPX)) return !Patient("the local-network button opened no page");
      auto* lan = static_cast<CFrontEndIpx*>(page);
      // Finding a session takes some frames, so an empty list is waited on rather than failed at
      // once.
      if (lan->GetGames()->GetSize() < 1) return !Patient("the local network shows no game");
      ClickButton(lan->GetGames()->GetClosedArrow());
      Next(4);
      return false;
    }
    case 5: {  // the first game found is the chosen one; a click beside the list folds it
      tool.click(900, 300);
      Next(6);
      return false;
    }
    case 6: {
      auto* lan = static_cast<CFrontEndIpx*>(page);
      // Reported without ending the tour, so the picture is still taken.
      if (lan->GetGames()->GetInt() == -1 || lan->GetJoinButton()->IsDisabled())
        tool.fail("the found game cannot be chosen");
      tool.shoot("lan.bmp");
      ClickButton(lan->GetBackButton());
      Next(0);
      return false;
    }
    case 7:
      if (!Arrived(PAGE_CONNECTION)) return !Patient("Back left no connection page");
      ClickButton(static_cast<CFrontEndConnection*>(page)->GetButton(2));
      Next(0);
      return false;
    case 8:
      if (!Arrived(PAGE_TCPIP)) return !Patient("the TCP/IP button opened no page");
      for (char c : std::string("127.0.0.1")) tool.type(c);
      Next(4);
      return false;
    case 9:
      // Must come before the click: the join blocks this thread, and without the other one ticking
      // the host could not answer.
      ServeInThread(true);
      ClickButton(static_cast<CFrontEndTcpIp*>(page)->GetJoinButton());
      Next(0);
      return false;
    case 10:
      if (!Arrived(PAGE_CLIENT)) {
        // Still being on the address page after about 400 waiting calls counts as a refused join,
        // well before kPatience runs out.
        if (Kind() == PAGE_TCPIP && gWaited > 400) {
          ServeInThread(false);
          tool.fail("joining the address failed");
          return true;
        }
        return !Patient("joining opened no room");
      }
      // From the next call on ServeOther reads messages again, which step 13 needs to see the
      // country request.
      ServeInThread(false);
      Next(0);
      return false;
    case 11:
      AnnounceToJoiner();
      Next(20);
      return false;
    case 12: {
      auto* client = static_cast<CFrontEndClient*>(page);
      // The chooser appears once the scenario announced in the step before has been taken in.
      if (client->GetChooser() == nullptr) return !Patient("the room shows no scenario");
      ClickButton(client->GetChooser()->GetShield(0));
      Next(4);
      return false;
    }
    case 13:
      if (gAsked <= 0) return !Patient("choosing a country asked the host nothing");
      Next(10);
      return false;
    case 14:
      tool.shoot("client.bmp");
      ClickButton(static_cast<CFrontEndClient*>(page)->GetButton(CFrontEndRoom::BACK));
      Next(0);
      return false;
    case 15:
      if (!Arrived(PAGE_TCPIP)) return !Patient("the room's Back left no TCP/IP page");
      // The other machine's session ends here, before this machine hosts one of its own.
      gOther.reset();
      Next(0);
      return false;
    case 16:
      ClickButton(static_cast<CFrontEndTcpIp*>(page)->GetHostButton());
      Next(0);
      return false;
    case 17: {
      if (!Arrived(PAGE_HOST)) return !Patient("Host opened no host's room");
      Next(0);
      return false;
    }
    case 18: {
      CNewListBoxEntry* row = RowWithText(FileList(), "1936");
      if (row == nullptr) {
        tool.fail("the host's room lists no 1936");
        return true;
      }
      ClickRow(row);
      Next(6);
      return false;
    }
    case 19: {
      auto* host = static_cast<CFrontEndHost*>(page);
      if (host->GetChooser() == nullptr) {
        tool.fail("choosing 1936 made no chooser");
        return true;
      }
      ClickButton(host->GetChooser()->GetShield(0));
      Next(6);
      return false;
    }
    case 20:
      tool.shoot("host.bmp");
      ClickButton(static_cast<CFrontEndHost*>(page)->GetButton(CFrontEndRoom::BACK));
      Next(0);
      return false;
    case 21:
      if (!Arrived(PAGE_TCPIP)) return !Patient("the host's Back left no TCP/IP page");
      ClickButton(static_cast<CFrontEndTcpIp*>(page)->GetBackButton());
      Next(0);
      return false;
    case 22:
      if (!Arrived(PAGE_CONNECTION)) return !Patient("Back left no connection page");
      ClickButton(static_cast<CFrontEndConnection*>(page)->GetButton(1));
      Next(0);
      return false;
    case 23: {  // the lobby: its channels fetched, the other player hosting a game in Main
      auto* lobby = dynamic_cast<CFrontEndVexnet*>(page);
      // The lobby page reports the same kind as the TCP/IP page, so the cast tells them apart.
      // Arrived is asked last, so the settling frames count only once connecting is over.
      if (lobby == nullptr || lobby->IsConnecting() || !Arrived(PAGE_TCPIP))
        return !Patient("the lobby page did not open");
      if (!StartLobbyPlayer()) {
        tool.fail("the other lobby player cannot start");
        return true;
      }
      TellLobbyPlayer("login Bertil");
      // Uses this program's own version text, so the offered game carries the same version as the
      // one looking at it.
      TellLobbyPlayer("host Bertils_game 32 N:" + std::string(CVXGame::_Version.text) + " P:");
      ClickButton(lobby->GetChannels()->GetClosedArrow());
      Next(6);
      return false;
    }
    case 24: {
      auto* lobby = static_cast<CFrontEndVexnet*>(page);
      CNewListBoxEntry* row = RowWithText(lobby->GetChannels()->GetList(), "MAIN");
      if (row == nullptr) {
        tool.fail("the lobby lists no channel Main");
        return true;
      }
      ClickRow(row);
      Next(6);
      return false;
    }
    case 25: {
      auto* lobby = static_cast<CFrontEndVexnet*>(page);
      // Two players are needed: this machine and the harness, whose login and game take a while to
      // come through.
      if (lobby->IsChanging() || lobby->GetGames()->GetSize() < 1 ||
          lobby->GetPlayers() == nullptr || lobby->GetPlayers()->GetSize() < 2)
        return !Patient("the channel shows no game or players");
      TellLobbyPlayer("chat Anyone for 1936?");
      ClickRow(*lobby->GetGames()->Head());
      Next(20);
      return false;
    }
    case 26: {
      auto* lobby = static_cast<CFrontEndVexnet*>(page);
      if (lobby->GetSelectedEntry() == nullptr) tool.fail("the lobby's game cannot be chosen");
      tool.shoot("lobby.bmp");
      ClickButton(lobby->GetBackButton());
      Next(0);
      return false;
    }
    case 27:
      if (!Arrived(PAGE_CONNECTION)) return !Patient("the lobby's Back left no connection page");
      ClickButton(static_cast<CFrontEndConnection*>(page)->GetButton(3));
      Next(0);
      return false;
    case 28:
      // The kind alone is enough here, since no click follows that would need a settled page.
      if (Kind() != PAGE_MAIN) return !Patient("Back left no main menu");
      EndMultiplayerTour();
      return true;
    default: return true;
  }
}
