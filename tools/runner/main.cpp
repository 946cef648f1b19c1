// The headless runner's command line: runner [--days N] [--seed S] [--speed 0-7] [--scenario F]
// [--load FILE] [--save FILE]
// prints one line per game day (date and world-state digest) and a closing summary.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "tools/runner/Runner.h"
#include "tools/runner/SaveLoad.h"

int main(int argc, char** argv) {
  runner::Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--days") == 0)
      options.days = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0)
      options.seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (std::strcmp(argv[i], "--speed") == 0)
      options.speed = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--scenario") == 0)
      options.scenario = argv[i + 1];
    else if (std::strcmp(argv[i], "--load") == 0)
      options.load = runner::AbsolutePath(argv[i + 1]);
    else if (std::strcmp(argv[i], "--save") == 0)
      options.save = runner::AbsolutePath(argv[i + 1]);
    else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  try {
    const runner::Result result = runner::Run(options, [](const runner::DayReport& report) {
      std::printf("day %d %s %016" PRIx64 "\n", report.day, report.date.c_str(), report.digest);
    });
    if (!result.loaded) {
      std::fprintf(stderr, "runner: %s\n", result.loadError.c_str());
      return 1;
    }
    std::printf("loaded %s: %d countries, %d provinces owned, %d units\n",
                result.loadedFrom.c_str(), result.countries, result.provincesOwned, result.units);
    if (!options.save.empty()) {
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
    return result.days == options.days ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "runner: %s\n", failure.what());
    return 1;
  }
}
