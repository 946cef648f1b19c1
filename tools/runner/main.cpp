// The headless runner's command line: loads a scenario, prints what it made, one line per game
// day (date and world digest) and a closing summary. "runner --help" lists the options.
#include <getopt.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "WindowsCompat/HeapPages.h"
#include "tools/runner/Runner.h"
#include "tools/runner/SaveLoad.h"

namespace {

// A whole number in [low, high]; false for anything else (trailing text, overflow, empty).
bool ParseNumber(const char* text, long long low, long long high, long long* value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // refuse a good number.
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  // The end pointer catches trailing text: "30x" stops at the x. The value is written only after
  // every check has passed.
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

// One option of the command line: its name, what it takes, its help line, and how it is set.
struct Option {
  const char* name;
  // This also decides how main registers the option: with text here getopt_long demands a value,
  // with null it takes none and apply receives a null value.
  const char* argument;  // shown in the help; null for an option without a value
  const char* help;
  // Returning false makes main report a bad value and exit with 2.
  bool (*apply)(runner::Options& options, const char* value);
};

// An entry's position is the number getopt_long returns for it, and main indexes this table with
// that number. The help text and the parser's table are both built from here, so a new entry needs
// no other registration.
const Option kOptions[] = {
    {"days", "N", "game days to run (0 to 100000; default 30)",
     [](runner::Options& o, const char* v) {
       long long n = 0;
       // The upper bound keeps Run's loop arithmetic within int: 100000 days give an hour limit of
       // 2400048 and at most 9600192 steps.
       if (!ParseNumber(v, 0, 100000, &n)) return false;
       o.days = static_cast<int>(n);
       return true;
     }},
    {"seed", "S",
     "seed of the world's random stream (0 to 4294967295; default 1); a loaded game "
     "whose stream was saved beside it goes on with that stream",
     [](runner::Options& o, const char* v) {
       long long n = 0;
       // Parsed in 64 bits, so 4294967295 fits before the cast and -1 is refused instead of
       // wrapping round to it.
       if (!ParseNumber(v, 0, UINT32_MAX, &n)) return false;
       o.seed = static_cast<uint32_t>(n);
       return true;
     }},
    {"speed", "0-7", "game speed of the options record (default 7, the fastest)",
     [](runner::Options& o, const char* v) {
       long long n = 0;
       if (!ParseNumber(v, 0, 7, &n)) return false;
       o.speed = static_cast<int>(n);
       return true;
     }},
    {"scenario", "FILE", "scenario in the data folder (default scenarios\\1936.vxg)",
     [](runner::Options& o, const char* v) {
       if (v == nullptr || *v == '\0') return false;
       // Kept as given, because it names a file in the data folder; the paths of --load and --save
       // are made absolute instead.
       o.scenario = v;
       return true;
     }},
    {"data", "FOLDER",
     "the data folder to play in (default: \"Veltara2 Data Files\" beside the program)",
     [](runner::Options& o, const char* v) {
       if (v == nullptr || *v == '\0') return false;
       // Resolved while the options are read, before Run sets the data folder, so a relative path
       // counts from the folder the runner was started in.
       o.dataFolder = runner::AbsolutePath(v);
       return true;
     }},
    {"load", "FILE", "a saved game to start from instead of the scenario",
     [](runner::Options& o, const char* v) {
       if (v == nullptr || *v == '\0') return false;
       o.load = runner::AbsolutePath(v);
       return true;
     }},
    {"exact", nullptr,
     "write every fraction of the world (its digest, the saved game) with the decimals it needs "
     "to read back the same, not four, so that a game continued from a save can equal the "
     "unbroken one",
     [](runner::Options& o, const char*) {
       o.exactFractions = true;
       return true;
     }},
    {"without-computer-players", nullptr,
     "the computer-run countries run without their computer player",
     [](runner::Options& o, const char*) {
       o.computerPlayers = false;
       return true;
     }},
    {"save", "FILE",
     "where to save the game at the end of the run (its random stream beside it, in FILE.rng)",
     [](runner::Options& o, const char* v) {
       if (v == nullptr || *v == '\0') return false;
       o.save = runner::AbsolutePath(v);
       return true;
     }},
    {"host", "PORT", "host a session on this ENet port and wait for the players (a test harness)",
     [](runner::Options& o, const char* v) {
       long long n = 0;
       // Port 0 is refused because Run takes a hostPort of 0 to mean that this machine does not
       // host.
       if (!ParseNumber(v, 1, 65535, &n)) return false;
       o.hostPort = static_cast<int>(n);
       return true;
     }},
    {"join", "HOST:PORT", "join the session of the host at that address (a test harness)",
     [](runner::Options& o, const char* v) {
       // Only the colon is checked here. It also keeps the stored text from being empty, which Run
       // would read as not joining.
       if (v == nullptr || std::strchr(v, ':') == nullptr) return false;
       o.join = v;
       return true;
     }},
    {"players", "N", "machines the host waits for, itself included (2 to 32; default 2)",
     [](runner::Options& o, const char* v) {
       long long n = 0;
       if (!ParseNumber(v, 2, 32, &n)) return false;
       o.players = static_cast<int>(n);
       return true;
     }},
    {"digest-every", "N", "take the world's digest every N days (1 to 3650; default 1)",
     [](runner::Options& o, const char* v) {
       long long n = 0;
       // At least 1, because Run takes the day number modulo this value. With 7, days 7 and 14
       // carry a digest and the days between are reported without one.
       if (!ParseNumber(v, 1, 3650, &n)) return false;
       o.digestEvery = static_cast<int>(n);
       return true;
     }},
    {"country", "TAG", "the country this machine's player leads in a session",
     [](runner::Options& o, const char* v) {
       if (v == nullptr || *v == '\0') return false;
       o.country = v;
       return true;
     }},
};
constexpr int kOptionCount = sizeof kOptions / sizeof kOptions[0];
// One past the last option's index, so --help cannot be mistaken for an entry of the table.
constexpr int kHelp = kOptionCount;

void PrintHelp(std::FILE* out) {
  std::fprintf(out, "usage: runner [options]\n");
  for (const Option& option : kOptions) {
    const std::string left = std::string("--") + option.name +
                             (option.argument ? std::string(" ") + option.argument : "");
    // The width pads but does not cut: "--without-computer-players" has 26 characters and pushes
    // its help text to the right.
    std::fprintf(out, "  %-18s %s\n", left.c_str(), option.help);
  }
  std::fprintf(out, "  %-18s %s\n", "--help", "this text");
}

}  // namespace

int main(int argc, char** argv) {
  // As the game's shell does: the world is made on large pages from its first byte.
  Kestrel::ReserveHeapOnLargePages();
  // Two entries more than the options: one for --help, and the zeroed one at the end by which
  // getopt_long finds the end of the table.
  option table[kOptionCount + 2] = {};
  for (int i = 0; i < kOptionCount; ++i)
    table[i] = {kOptions[i].name, kOptions[i].argument ? required_argument : no_argument, nullptr,
                i};
  table[kHelp] = {"help", no_argument, nullptr, kHelp};
  runner::Options options;
  // Silences getopt_long's own message; the runner prints its own below.
  opterr = 0;
  for (;;) {
    const int found = getopt_long(argc, argv, "", table, nullptr);
    if (found == -1) break;
    if (found == kHelp) {
      PrintHelp(stdout);
      return 0;
    }
    // An unknown option or a missing value comes back as '?', which is 63. That lies outside the
    // table's 14 entries, so the range check catches it; a table of 64 or more entries would need
    // a separate test.
    if (found < 0 || found >= kOptionCount) {
      std::fprintf(stderr, "runner: unknown option or missing value: %s\n",
                   optind > 0 && optind <= argc ? argv[optind - 1] : "?");
      PrintHelp(stderr);
      return 2;
    }
    // Options are applied in command-line order, so the last of a repeated option wins: "--days 5
    // --days 9" runs 9 days.
    if (!kOptions[found].apply(options, optarg)) {
      std::fprintf(stderr, "runner: bad value for --%s: %s\n", kOptions[found].name,
                   optarg ? optarg : "");
      return 2;
    }
  }
  // Checked after the loop, since the two can come in either order.
  if (options.hostPort != 0 && !options.join.empty()) {
    std::fprintf(stderr, "runner: --host and --join exclude each other\n");
    return 2;
  }
  // Words that are not options are left from optind on once getopt_long has finished.
  if (optind < argc) {
    std::fprintf(stderr, "runner: unexpected argument: %s\n", argv[optind]);
    return 2;
  }
  try {
    const runner::Result result = runner::Run(
        options,
        [](const runner::DayReport& report) {
          if (report.digested)
            std::printf("day %d %s %016" PRIx64 "\n", report.day, report.date.c_str(),
                        report.digest);
          else
            std::printf("day %d %s\n", report.day, report.date.c_str());
          // Each day as it passes: a run watched from outside sees it at once.
          std::fflush(stdout);
        },
        [](const runner::Result& loaded) {
          std::printf("loaded %s: %d countries, %d provinces owned, %d units\n",
                      loaded.loadedFrom.c_str(), loaded.countries, loaded.provincesOwned,
                      loaded.units);
        });
    // Run reports a refused data folder, a damaged stream, a failed session or a failed load this
    // way, with the reason in loadError. The world's digest and dates are not filled then, so
    // nothing below may run.
    if (!result.loaded) {
      std::fprintf(stderr, "runner: %s\n", result.loadError.c_str());
      return 1;
    }
    if (result.ended)
      std::printf("the game ended on %s, after %d of %d days\n", result.endDate.c_str(),
                  result.days, options.days);
    if (!options.save.empty()) {
      // Saved is true only when both the game and its stream were written. On failure the summary
      // is left out and the exit code is 1.
      if (!result.saved) {
        std::fprintf(stderr, "runner: %s could not be saved: %s\n", options.save.c_str(),
                     result.saveError.c_str());
        return 1;
      }
      std::printf("saved %s\n", options.save.c_str());
    }
    std::printf("final %s %016" PRIx64 "\n", result.finalDate.c_str(), result.finalDigest);
    std::printf("game hours %d in %.3f s: %.0f game hours per second; peak memory %ld KiB\n",
                result.hours, result.seconds,
                result.seconds > 0 ? result.hours / result.seconds : 0.0, result.peakKilobytes);
    // Empty when no step was measured, as with --days 0.
    if (!result.slowestStepDate.empty())
      std::printf("slowest step %.1f ms at %s\n", result.slowestStepMilliseconds,
                  result.slowestStepDate.c_str());
    // Success means that all the days were played or the game itself ended. A session cut short by
    // its time limit or by a lost host gives 1: 12 days of 30, for example.
    return result.days == options.days || result.ended ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "runner: %s\n", failure.what());
    return 1;
  }
}
