// The lobby server's command line: the channel directory on one port, a lobby per channel on
// the ports after it, served until the process is told to stop. "lobbyserver --help" lists
// the options.
#include <getopt.h>
#include <signal.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "multiplayer/lobby/LobbyServer.h"
#include "multiplayer/lobby/VNIdentity.h"
#include "multiplayer/lobby/rpc.h"

namespace {

// A whole number in [low, high]; false for anything else (trailing text, overflow, empty).
bool ParseNumber(const char* text, long long low, long long high, long long* value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an error left by an earlier call would
  // refuse a good number.
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  // With "12x" end stops at the x, so the text is refused. Overflow shows in errno, since the
  // clamped result could otherwise pass for a real number. The caller's value is untouched on
  // failure.
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

struct Options {
  LobbyServerSettings settings;
  // Set by the first --channel, so that only that one empties the preset channel list.
  bool channelsGiven = false;
};

// One row of the option table. The row's index is also the code getopt_long returns for it, so
// main finds the row without searching.
struct Option {
  const char* name;
  const char* argument;
  const char* help;
  // Stores the value in options, or returns false to have main refuse it with exit code 2.
  // Captureless lambdas convert to this plain pointer.
  bool (*apply)(Options& options, const char* value);
};

// Both the getopt table in main and the help text are built from these rows, so a new option needs
// only a new row.
const Option kOptions[] = {
    {"port", "N",
     "the channel directory's TCP port (0 to 65535; default 33943; 0: a free one); the "
     "channels listen on the ports after it, or on free ones with 0",
     [](Options& o, const char* v) {
       long long n = 0;
       if (!ParseNumber(v, 0, 65535, &n)) return false;
       o.settings.port = static_cast<int>(n);
       return true;
     }},
    {"bind", "ADDRESS", "listen on this address only (default: every address of the machine)",
     [](Options& o, const char* v) {
       if (v == nullptr || *v == '\0') return false;
       o.settings.bindAddress = v;
       return true;
     }},
    {"game", "NAME", "the game name the directory answers for (default Veltara2)",
     [](Options& o, const char* v) {
       if (v == nullptr || *v == '\0') return false;
       o.settings.game = v;
       return true;
     }},
    {"channel", "NAME", "a channel (1 to 99 characters); repeat for more (default: Main)",
     [](Options& o, const char* v) {
       // The length is counted in bytes, so a name with multi-byte characters reaches the limit
       // with fewer than 99 of them.
       if (v == nullptr || *v == '\0' || std::string(v).size() > 99) return false;
       // The first name replaces the preset list and later ones add to it: "--channel A --channel
       // B" serves A and B. A repeated name is added again.
       if (!o.channelsGiven) o.settings.channels.clear();
       o.channelsGiven = true;
       o.settings.channels.push_back(v);
       return true;
     }},
    {"max-games", "N", "open games per channel (0 to 100000; default 0: no limit)",
     [](Options& o, const char* v) {
       long long n = 0;
       if (!ParseNumber(v, 0, 100000, &n)) return false;
       o.settings.maxGames = static_cast<uint32_t>(n);
       return true;
     }},
    {"max-clients", "N", "connections at once, all channels together (1 to 10000; default 256)",
     [](Options& o, const char* v) {
       long long n = 0;
       if (!ParseNumber(v, 1, 10000, &n)) return false;
       o.settings.maxClients = static_cast<int>(n);
       return true;
     }},
    {"max-per-address", "N",
     "connections at once from one address (0 to 10000; default 64; 0: no limit)",
     [](Options& o, const char* v) {
       long long n = 0;
       if (!ParseNumber(v, 0, 10000, &n)) return false;
       o.settings.maxPerAddress = static_cast<int>(n);
       return true;
     }},
};
constexpr int kOptionCount = sizeof kOptions / sizeof kOptions[0];
// One past the last row: the seven rows use codes 0 to 6 and help gets 7, so the two cannot clash.
constexpr int kHelp = kOptionCount;

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "usage: lobbyserver [options]\n"
               "Serves the online lobby until it is interrupted or terminated.\n");
  for (const Option& option : kOptions) {
    // Name and argument are joined before padding so the help column lines up. The longest option,
    // "--max-per-address N", takes 19 of the 22 places.
    const std::string left = std::string("--") + option.name +
                             (option.argument ? std::string(" ") + option.argument : "");
    std::fprintf(out, "  %-22s %s\n", left.c_str(), option.help);
  }
  std::fprintf(out, "  %-22s %s\n", "--help", "this text");
}

}  // namespace

int main(int argc, char** argv) {
  // The two extra entries are --help and the all-zero one that getopt_long needs to find the end
  // of the table.
  option table[kOptionCount + 2] = {};
  // With a null flag pointer getopt_long returns the last field, here the row's index.
  for (int i = 0; i < kOptionCount; ++i)
    table[i] = {kOptions[i].name, kOptions[i].argument ? required_argument : no_argument, nullptr,
                i};
  table[kHelp] = {"help", no_argument, nullptr, kHelp};
  Options options;
  // Silences getopt's own messages, as the ones below are printed instead.
  opterr = 0;
  for (;;) {
    const int found = getopt_long(argc, argv, "", table, nullptr);
    if (found == -1) break;
    if (found == kHelp) {
      PrintHelp(stdout);
      return 0;
    }
    // getopt_long answers '?' (63) for an unknown option or a missing value. That counts as an
    // error only while the table has fewer than 64 rows.
    if (found < 0 || found >= kOptionCount) {
      std::fprintf(stderr, "lobbyserver: unknown option or missing value: %s\n",
                   optind > 0 && optind <= argc ? argv[optind - 1] : "?");
      PrintHelp(stderr);
      return 2;
    }
    if (!kOptions[found].apply(options, optarg)) {
      std::fprintf(stderr, "lobbyserver: bad value for --%s: %s\n", kOptions[found].name,
                   optarg ? optarg : "");
      return 2;
    }
  }
  // getopt_long moves plain arguments behind the options, so whatever is left from optind on was
  // never an option.
  if (optind < argc) {
    std::fprintf(stderr, "lobbyserver: unexpected argument: %s\n", argv[optind]);
    return 2;
  }

  // The stop signals are taken by this thread alone, the serving threads never see them.
  sigset_t stops;
  // The mask must be set before the server starts its threads, because a new thread inherits it.
  // An unblocked stop signal would end the process by its default action instead of waiting for
  // sigwait.
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  CVNIdentity::TotalInit(VNNOID);
  CRPC::TotalInit();
  int status = 0;
  {
    // The inner block destroys the server before the two TotalCleanup calls, which undo the setup
    // in reverse order.
    LobbyServer server(options.settings);
    std::string error;
    if (!server.start(&error)) {
      std::fprintf(stderr, "lobbyserver: %s\n", error.c_str());
      status = 1;
    } else {
      // The ports are asked of the server and not read from the settings, since with port 0 the
      // real ones are known only after start.
      std::printf("directory %s port %d game %s\n",
                  options.settings.bindAddress.empty() ? "*" : options.settings.bindAddress.c_str(),
                  server.directoryPort(), options.settings.game.c_str());
      for (const auto& channel : server.channels())
        std::printf("channel %s port %d\n", channel->name().c_str(), channel->port());
      std::printf("ready\n");
      // Output to a pipe or file is buffered in blocks, so without the flush a program waiting for
      // "ready" would see nothing while this one sits in sigwait.
      std::fflush(stdout);
      int signal = 0;
      // A stop signal that came during start is still pending and makes this return at once.
      sigwait(&stops, &signal);
      server.stop();
      std::printf("stopped\n");
    }
  }
  CRPC::TotalCleanup();
  CVNIdentity::TotalCleanup();
  // 0 after an ordered stop, 1 when the server could not start; a bad command line has already
  // returned 2.
  return status;
}
