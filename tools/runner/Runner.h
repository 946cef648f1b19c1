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
  int speed = 7;  // the options record's game speed: 7 is the fastest
};

struct DayReport {
  int day;           // 1 for the first game day that passed
  std::string date;  // "1936-01-02"
  uint64_t digest;   // of the whole world: provinces, countries and the world-state block
};

// What the loaded scenario made.
struct Made {
  int countries = 0;
  int provincesOwned = 0;
  int units = 0;
};

struct Result {
  bool loaded = false;
  Made made;
  bool ended = false;   // the game's end date was reached before the days asked for
  std::string endDate;  // "1948-12-30" when ended
  int days = 0;
  int hours = 0;
  double seconds = 0;  // wall time of the run itself, loading excluded
  long peakKilobytes = 0;
  std::string finalDate;
  uint64_t finalDigest = 0;
};

// The digest of the whole world now: every province slot (owner, controller, weather, revolt
// risk, manpower, buildings, supply), every country (stocks, money, dissent, capacity, daily
// accounts) and the world-state block as a saved game writes it.
uint64_t WorldDigest();

// What the loaded world holds now.
Made CountWorld();

// Runs one game; onLoaded is called once the scenario is loaded, onDay after each game day.
Result Run(const Options& options, const std::function<void(const DayReport&)>& onDay,
           const std::function<void(const Made&)>& onLoaded = {});

}  // namespace runner
