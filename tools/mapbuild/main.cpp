// The map-building tool's command line.
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/File.h"
#include "map/GameMapCodec.h"
#include "map/GameMapCreate.h"
#include "tools/mapbuild/DataFolderFacts.h"

namespace {

constexpr const char* kUsage =
    "usage: mapbuild fill <border bitmap> <id map out>\n"
    "       mapbuild compress <raw light file> <lightmap out> <scale 1|2|4|8>\n"
    "       mapbuild shades\n"
    "Files of the data folder (\"db\\province.csv\", \"map\\id.tbl\", ...) are read from the\n"
    "folder beside the program.\n";

// Code 2 marks a wrong command line, while 1 is kept for work that failed.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// The scale of a compressed level: exactly one of 1, 2, 4 or 8; 0 for any other text.
int Scale(const char* text) {
  // The whole text must match, so "02" and "4x" give 0 and atoi only ever sees a known digit.
  for (const char* allowed : {"1", "2", "4", "8"})
    if (std::strcmp(text, allowed) == 0) return std::atoi(text);
  return 0;
}

// Resolves against the current directory, so the commands call it before SetDataPath, and a
// relative path means what the user typed.
std::string Absolute(const char* path) { return std::filesystem::absolute(path).string(); }

}  // namespace

int main(int argc, char** argv) {
  // Returning 'h' for the long form lets --help and -h share one branch.
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
  opterr = 0;
  // Options stop at the command: what follows it is the command's own.
  for (int c; (c = getopt_long(argc, argv, "+h", kOptions, nullptr)) != -1;) {
    if (c != 'h') {
      std::fprintf(stderr, "mapbuild: unknown option \"%s\"\n", argv[optind - 1]);
      return Usage();
    }
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Moves the command to argv[1] whatever came before it. For "mapbuild -- fill a b" optind is 2,
  // so everything shifts by one and argc drops from 5 to 4.
  argc -= optind - 1;
  argv += optind - 1;
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "fill" && argc == 4) {
    const std::string bitmap = Absolute(argv[2]), out = Absolute(argv[3]);
    SetDataPath();
    CGameMapCreate create;
    return create.FillMap(bitmap.c_str(), out.c_str()) ? 0 : 1;
  }
  if (command == "compress" && argc == 5) {
    const std::string light = Absolute(argv[2]), out = Absolute(argv[3]);
    // Checked before the tables are loaded, so a mistyped scale is reported without touching the
    // data folder.
    const int scale = Scale(argv[4]);
    if (scale == 0) {
      std::fprintf(stderr, "mapbuild: the scale is 1, 2, 4 or 8, not \"%s\"\n", argv[4]);
      return 2;
    }
    SetDataPath();
    CDataFolderFacts facts;
    std::string error;
    if (!facts.Load(error)) {
      std::fprintf(stderr, "mapbuild: %s\n", error.c_str());
      return 1;
    }
    // The codec is given a pointer to a local object, so facts must outlive CompressMap and the
    // pointer is taken back before this block ends.
    CGameMapCodec::SetProvinceFacts(&facts);
    const int ok = CGameMapCodec::CompressMap(light.c_str(), out.c_str(), scale);
    CGameMapCodec::SetProvinceFacts(nullptr);
    return ok ? 0 : 1;
  }
  if (command == "shades" && argc == 2) {
    SetDataPath();
    ColorSet sets[CGameMapCreate::kColorSets];
    CGameMapCreate create;
    if (!create.BuildShades("palette.act", sets)) return 1;
    // One line is printed per entry, led by the number of its set.
    for (int s = 0; s < CGameMapCreate::kColorSets; ++s)
      for (const ColorEntry& e : sets[s].entries)
        std::printf("%d: %.3f %.3f %.3f at row %d\n", s, e.red, e.green, e.blue, e.level);
    return 0;
  }
  // A known command with the wrong number of arguments ends here too.
  return Usage();
}
