// The game program: the application shell around the game's own start-up, frame, window
// procedure and shut-down.
#include <getopt.h>

#include <cstdio>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "GameWrapper/GameEntryPoints.h"
#include "MacSource/GameLinks.h"
#include "core/File.h"
#include "session/StartUp.h"

namespace {

constexpr const char* kUsage =
    "usage: Veltara2 [--help]\n"
    "Starts the game on the data folder \"Veltara2 Data Files\" beside the program. The launch\n"
    "settings (language, music, mod folder, window) are chosen in its start-up dialog, shown\n"
    "when \"settings.cfg\" asks for it or Alt is held.\n";

// The game takes no arguments of its own: --help shows what it does, anything else is refused
// with status 2 rather than ignored.
int ReadCommandLine(int argc, char** argv) {
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, "h", kOptions, nullptr)) != -1;) {
    if (c == 'h') {
      std::fputs(kUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "Veltara2: unknown option \"%s\"\n%s", argv[optind - 1], kUsage);
    return 2;
  }
  if (optind < argc) {
    std::fprintf(stderr, "Veltara2: unexpected argument \"%s\"\n%s", argv[optind], kUsage);
    return 2;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = ReadCommandLine(argc, argv); status >= 0) return status;
  // Every built subsystem registers its parts of start-up before the shell runs it.
  InstallGameLinks();
  Kestrel::GameEntryPoints game;
  game.winMain = &WinMain;
  game.mainTick = &gameMainTick;
  game.mainShutdown = &gameMainShutdown;
  game.windowProcedure = &MessageHandlingProcedure;
  game.settings.language = &gLanguage;
  game.settings.noMusic = &nomusic;
  game.settings.showSettingsDialog = &gShowSettingsDialog;
  game.settings.serverHost = SkaldName;
  game.settings.serverHostSize = sizeof SkaldName;
  game.settings.modDir = szModDir;
  game.settings.modDirSize = sizeof szModDir;
  game.settings.windowedMode = &gWindowedMode;
  return Kestrel::RunApplication(game, argc, argv);
}
