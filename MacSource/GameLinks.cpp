// Every built subsystem registers its entry points, in tier order, lowest first.
#include "MacSource/GameLinks.h"

#include "frontend/FrontEndInstall.h"
#include "graphics/GraphicsInstall.h"
#include "graphics/InterfaceInstall.h"
#include "graphics/SoundInstall.h"
#include "mapview/MapViewInstall.h"
#include "mapview/PlayerInstall.h"
#include "messages/MessagesInstall.h"
#include "multiplayer/MultiplayerInstall.h"
#include "reports/ReportsInstall.h"
#include "session/WorldInstall.h"

// Runs each subsystem's install function once, in a fixed sequence; the full install below calls
// this first and then adds the message and map-view screen entries.
void InstallHeadlessGameLinks() {
  InstallMessageSettingsLinks();
  InstallWorld();
  InstallGraphicsLinks();
  InstallInterfaceLinks();
  InstallSoundLinks();
  InstallMapViewLinks();
  InstallPlayerLinks();
  InstallFrontEndLinks();
  InstallReportsLinks();
  InstallMultiplayerLinks();
}

// Starts from the headless list instead of repeating it, so an entry added there is installed in
// both cases.
void InstallGameLinks() {
  InstallHeadlessGameLinks();
  InstallMessagesLinks();
  InstallMapViewScreenLinks();
}
