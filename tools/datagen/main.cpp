// datagen [--world small|full] [--with-music] [--with-movies] <folder>: writes the synthetic
// data folder.
#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/Sounds.h"
#include "tools/datagen/World.h"

namespace {

// Reads the command line, picks the world and the optional media, and has the data folder
// generated. Options are handled first, because the world must be selected before the first file
// is drawn from it; then exactly one folder argument is required. The exit code is 0 for success
// or help, 1 when generating fails and 2 for a wrong command line.
constexpr const char* kUsage =
    "usage: datagen [--world small|full] [--with-music] [--with-movies] <data folder>\n"
    "Writes the synthetic data folder \"Veltara2 Data Files\" into the folder given.\n"
    "  --world full    the world of the game's real size (every country, 2,607 provinces,\n"
    "                  scenario \"scenarios\\1936full.vxg\"); small (the default) is the test "
    "world\n"
    "  --with-music    also a music track (\"music\" folder)\n"
    "  --with-movies   also the logo movies (\"avi\" folder)\n"
    "  --help          this text\n";

int Refuse(const char* what, const char* text) {
  std::fprintf(stderr, "datagen: %s \"%s\"\n%s", what, text, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The all-zero last entry ends the table for getopt_long.
  static const option kOptions[] = {{"world", required_argument, nullptr, 'w'},
                                    {"with-music", no_argument, nullptr, 'm'},
                                    {"with-movies", no_argument, nullptr, 'v'},
                                    {"help", no_argument, nullptr, 'h'},
                                    {nullptr, 0, nullptr, 0}};
  bool withMusic = false, withMovies = false;
  // Silences getopt's own messages, so that Refuse alone reports a bad option.
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, "h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'w':
        if (std::strcmp(optarg, "full") == 0)
          datagen::SelectWorld(datagen::WorldSize::kFull);
        else if (std::strcmp(optarg, "small") != 0)
          return Refuse("unknown world", optarg);
        break;
      case 'm': withMusic = true; break;
      case 'v': withMovies = true; break;
      case 'h': std::fputs(kUsage, stdout); return 0;
      // A --world without its value ends up here too.
      default: return Refuse("unknown option", argv[optind - 1]);
    }
  }
  if (optind >= argc) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // A second folder is refused before anything is written.
  if (optind + 1 < argc) return Refuse("unexpected argument", argv[optind + 1]);
  datagen::SetMediaOptions(withMusic, withMovies);
  std::string error;
  if (!datagen::GenerateDataFolder(argv[optind], error)) {
    std::fprintf(stderr, "datagen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
