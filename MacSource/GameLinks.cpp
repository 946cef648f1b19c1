// Registration of the parts above the session (interface, sound, map view, front end and
// messages) with the lower parts of the game.
#include "MacSource/GameLinks.h"

#include "frontend/FrontEndInstall.h"
#include "graphics/GraphicsLinks.h"
#include "graphics/InterfaceInstall.h"
#include "graphics/SoundInstall.h"
#include "mapview/MapViewInstall.h"
#include "messages/MessagesInstall.h"

void InstallGameLinks() {
  InstallGraphicsLinks();
  InstallInterfaceLinks();
  InstallSoundLinks();
  InstallMapViewLinks();
  InstallFrontEndLinks();
  InstallMessagesLinks();
}
