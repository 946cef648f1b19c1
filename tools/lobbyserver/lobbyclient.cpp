// A test harness: one lobby client, connected with the lobby host of the launch settings, driven
// by one command per line on its standard input and printing, one line each, what it learns:
// the queued lobby messages, chat lines and its copy of the users and games. "lobbyclient
// --help" lists the options and commands.
#include <getopt.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>

#include "core/File.h"
#include "multiplayer/lobby/ClientLobby.h"
#include "multiplayer/lobby/VNIdentity.h"
#include "multiplayer/lobby/rpc.h"
#include "script/NewText.h"
#include "session/StartUp.h"

namespace {

// Runs one lobby client as a line-driven program. main reads the options and launch settings,
// starts the identity and RPC layers, picks a channel and connects; then a loop alternates between
// running the commands that came in on standard input and printing what the client has received.
// Run carries out a command, Drain prints messages and chat, and both share the one ClientLobby.
// Its users, games and chat line are read under the game provider's mutex. The client must be gone
// before the two layers are cleaned up.
bool ParseNumber(const char* text, long long low, long long high, long long* value) {
  // strtoll would turn an empty text into 0 without an error, so it is refused beforehand.
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  // errno catches overflow and *end a tail, as in "80x". The target is written only after all
  // checks, so a refused text leaves the caller's value alone.
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "usage: lobbyclient [options]\n"
               "Connects to the lobby host of settings.cfg and reads commands, one a line:\n"
               "  login NAME | host NAME LIMIT INFO | join NAME | leave | remove | launch\n"
               "  chat TEXT | users | games | quit\n"
               "  --port N         the channel directory's port (default: the game's, 3943 "
               "when it has none)\n"
               "  --channel NAME   the channel (default: the first the directory lists)\n"
               "  --game NAME      the game name at the directory (default: the text "
               "VN_GAME_NAME)\n"
               "  --help           this text\n");
}

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments from the second on against the format.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stdout, format, arguments);
  va_end(arguments);
  std::fputc('\n', stdout);
  // Output to a pipe is buffered in blocks; without the flush a reading program would get the
  // lines late.
  std::fflush(stdout);
}

// Prints every queued message and the waiting chat line.
void Drain(ClientLobby& client) {
  // kNoMessage marks the empty queue, so one call prints however many messages have piled up.
  for (;;) {
    const ClientLobby::ClientLobbyMessage message = client.popMessage();
    if (message.type == ClientLobby::kNoMessage) break;
    Say("message %u %u", message.type, message.value);
  }
  // Flag and text are handled under one lock, so a waiting line is printed once and not while it
  // is being replaced by code holding the same mutex.
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  if (client.chatWaiting) {
    client.chatWaiting = false;
    Say("chat %s", client.chatText.c_str());
  }
}

// Prints a single line such as "users 3:Ann 7:Bob", or just "users" when there are none.
void PrintUsers(ClientLobby& client) {
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  std::string line = "users";
  for (const auto& [id, user] : client.gameProvider.users())
    line += " " + std::to_string(id) + ":" + user->getName();
  Say("%s", line.c_str());
}

void PrintGames(ClientLobby& client) {
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  for (const auto& [id, game] : client.gameProvider.games()) {
    std::string players;
    for (const auto& [userID, user] : game.getJoined())
      players += (players.empty() ? "" : ",") + user->getName();
    Say("game %u %s host=%s limit=%u players=%s", id, game.getName().c_str(),
        game.getHost().getName().c_str(), game.getMaxPlayers(), players.c_str());
  }
  // Closes the list, so a reader knows where it stops, even when there are no games.
  Say("games end");
}

// Returns the first game with exactly this name, or 0 when none matches; join is then called with
// that 0.
unsigned int GameNumber(ClientLobby& client, const std::string& name) {
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  for (const auto& [id, game] : client.gameProvider.games())
    if (game.getName() == name) return id;
  return 0;
}

// One command; false for quit.
bool Run(ClientLobby& client, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  std::string rest;
  // Skips the blanks after the command and keeps those inside the rest: "chat hello there" sends
  // "hello there".
  std::getline(words >> std::ws, rest);
  if (command == "login") {
    client.login(rest.c_str());
  } else if (command == "host") {
    std::istringstream parts(rest);
    std::string name;
    unsigned int limit = 0;
    // "host Duel 4 open to all" gives the name "Duel", limit 4 and info "open to all", so a hosted
    // name is one word. If the limit is not a number it becomes 0 and the info stays empty, as the
    // stream has failed.
    parts >> name >> limit;
    std::string info;
    std::getline(parts >> std::ws, info);
    client.host(name.c_str(), info.c_str(), limit, info.c_str());
  } else if (command == "join") {
    client.join(GameNumber(client, rest));
  } else if (command == "leave") {
    client.leave();
  } else if (command == "remove") {
    client.remove();
  } else if (command == "launch") {
    client.launch();
  } else if (command == "chat") {
    client.sendChatMessage(rest, 0, "", "");
  } else if (command == "users") {
    PrintUsers(client);
  } else if (command == "games") {
    PrintGames(client);
  } else if (command == "quit") {
    return false;
  } else if (!command.empty()) {
    // Neither an unknown command nor an empty line ends the program; the empty one prints nothing.
    Say("unknown command %s", command.c_str());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // kPort is 0, which is no clash: with a null flag getopt_long returns the entry's own value, and
  // its end mark is -1.
  enum { kPort, kChannel, kGame, kHelp };
  const option table[] = {{"port", required_argument, nullptr, kPort},
                          {"channel", required_argument, nullptr, kChannel},
                          {"game", required_argument, nullptr, kGame},
                          {"help", no_argument, nullptr, kHelp},
                          {nullptr, 0, nullptr, 0}};
  long long port = -1;
  std::string channel;
  std::string game;
  opterr = 0;
  for (;;) {
    const int found = getopt_long(argc, argv, "", table, nullptr);
    if (found == -1) break;
    if (found == kHelp) {
      PrintHelp(stdout);
      return 0;
    }
    // A good value continues the loop; a bad one falls through to the error below, as unknown
    // options do.
    if (found == kPort && ParseNumber(optarg, 1, 65535, &port)) continue;
    if ((found == kChannel || found == kGame) && optarg != nullptr && *optarg != '\0') {
      (found == kChannel ? channel : game) = optarg;
      continue;
    }
    std::fprintf(stderr, "lobbyclient: unknown option or bad value: %s\n",
                 optind > 0 && optind <= argc ? argv[optind - 1] : "?");
    PrintHelp(stderr);
    return 2;
  }
  if (optind < argc) {
    std::fprintf(stderr, "lobbyclient: unexpected argument: %s\n", argv[optind]);
    return 2;
  }

  // The lobby host as the game knows it: its default, then the launch settings'.
  SetDataPath();
  SetLobbyServiceDefaults();
  ReadLaunchSettings("settings.cfg");
  TextStrings.Init(0);
  if (game.empty()) game = TextStrings.GetString("VN_GAME_NAME");
  // The option wins, then the settings' port, then 3943. ParseNumber accepts 1 to 65535, so -1
  // still means that no option was given.
  const unsigned int directoryPort =
      port > 0 ? static_cast<unsigned int>(port) : (SkaldPort != 0 ? SkaldPort : 3943);

  CVNIdentity::TotalInit(VNNOID);
  CRPC::TotalInit();
  int status = 0;
  {
    // The enclosing block destroys the client before the cleanup calls that follow it.
    ClientLobby client(10000);
    // The directory is asked for its list only when no channel was named; if the list is empty,
    // channel stays empty.
    if (channel.empty()) {
      const int listed = client.getChannelList(SkaldName, directoryPort, game.c_str());
      std::string names;
      for (const std::string& name : client.returnChannelList()) names += " " + name;
      Say("channels %d%s", listed, names.c_str());
      if (!client.returnChannelList().empty()) channel = client.returnChannelList().front();
    }
    const int connected = client.connect(SkaldName, directoryPort, game.c_str(), channel.c_str());
    Say("connect %d %s port %u", connected, SkaldName, client.channelInfo.getPort());
    // connect reports success as 0, and rpc.start is tried only after that. On failure no command
    // is read and the exit code is 1.
    if (connected != 0 || !client.rpc.start()) {
      status = 1;
    } else {
      client.waitForID();
      Say("ready %u", client.lobbyIdentity.GetID().counter);
      bool going = true;
      bool ended = false;
      std::string pending;
      while (going) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // Waits at most 20 ms for input, so messages are still printed while no commands arrive.
        if (::poll(&input, 1, 20) > 0) {
          char bytes[4096];
          const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
          // End of input or a read error leaves the loop like quit, but without a last Drain; an
          // unfinished line is dropped.
          if (got <= 0) break;
          pending.append(bytes, static_cast<size_t>(got));
          // One read may bring several lines or part of one: "users\ngam" runs users and keeps
          // "gam" for the next read. Lines after quit are not run.
          for (size_t end; going && (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            going = Run(client, line);
          }
        }
        Drain(client);
        // The flag makes this print once; commands are still accepted afterwards.
        if (!ended && !client.rpc.isRunning()) {
          ended = true;
          Say("connection ended");
        }
      }
    }
  }
  // Shut down in the reverse order of the start.
  CRPC::TotalCleanup();
  CVNIdentity::TotalCleanup();
  return status;
}
