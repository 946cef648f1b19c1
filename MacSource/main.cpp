// The game program: the application shell around the game's own start-up, frame, window
// procedure and shut-down.
#include "DirectXCompat/dx7/DirectDraw.h"
#include "GameWrapper/GameEntryPoints.h"
#include "MacSource/GameLinks.h"
#include "core/File.h"
#include "session/StartUp.h"

int main(int argc, char** argv) {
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
