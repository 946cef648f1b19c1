#pragma once
// The headless runner: loads a scenario through the game object's own load path and runs the
// real clock and event queue for a number of game days, with no window and no sound.
#include <cstdint>
#include <functional>
#include <string>

namespace runner {

struct Options {
  std::string scenario = "scenarios\\1936.vxg";
  int days = 30;
  uint32_t seed = 1;
  int speed = 7;     // the options record's game speed: 7 is the fastest
  std::string load;  // a saved game to start from (a path on disk), instead of the scenario
  std::string save;  // where to save the game at the end of the run (a path on disk)
  // Fractions written so that they read back the same (four decimals otherwise).
  bool exactFractions = false;
  // With false the computer-run countries lose their computer player once the game stands: they
  // run on as countries without one (for measuring what the computer players cost).
  bool computerPlayers = true;
  // A session of several runners (a test harness): host on this ENet port, or join the host at
  // "host:port"; the host waits for players (itself included); the country each one leads.
  int hostPort = 0;
  std::string join;
  int players = 2;
  std::string country;
  // The world's digest is taken every this many days (and at the end): writing and hashing the
  // whole saved-game text each day costs more than the day itself on a large world.
  int digestEvery = 1;
  // Called after each game hour, before the day's report (a test harness's look at what lasts
  // only hours, such as a bombardment).
  std::function<void()> onHour;
  // The data folder to play in (a path on disk); empty: the one beside the program.
  std::string dataFolder;
};

struct DayReport {
  int day;               // 1 for the first game day that passed
  std::string date;      // "1936-01-02"
  uint64_t digest;       // of the whole world's saved-game text
  bool digested = true;  // false on the days between two digests: no digest was taken
};

struct Result {
  bool loaded = false;
  std::string loadedFrom;
  std::string loadError;   // the game's message when the file could not be loaded
  int countries = 0;       // made by the load
  int provincesOwned = 0;  // owned after the load
  int units = 0;
  bool saved = false;
  std::string saveError;
  bool ended = false;   // the game's end date came before the days asked for
  std::string endDate;  // "1948-12-30" when it did
  int days = 0;
  int hours = 0;
  double seconds = 0;  // wall time of the run itself, loading excluded
  long peakKilobytes = 0;
  // The longest single step of the game's loop (one frame of the running game), and the game
  // hour it ran in ("1936-03-02 14:00").
  double slowestStepMilliseconds = 0;
  std::string slowestStepDate;
  std::string finalDate;
  uint64_t finalDigest = 0;
};

// Fills the entry points as the runner's start does: what the game fills, except what draws, plays
// sound or reads input; in the headless build, what the world fills.
void InstallLinks();

// The digest of the whole world's saved-game text now.
uint64_t WorldDigest();

// Runs one game; onDay is called after each game day.
// onLoaded is called once the game stands, with the counts of what the load made.
Result Run(const Options& options, const std::function<void(const DayReport&)>& onDay,
           const std::function<void(const Result&)>& onLoaded = {});

}  // namespace runner
