// Registration of the interface, sound, map view and front end with the lower parts of the game.
#include "MacSource/GameLinks.h"

#include "frontend/FrontEndInstall.h"
#include "graphics/GraphicsLinks.h"
#include "graphics/InterfaceInstall.h"
#include "graphics/SoundInstall.h"
#include "mapview/MapViewInstall.h"

void InstallGameLinks() {
  InstallGraphicsLinks();
  InstallInterfaceLinks();
  InstallSoundLinks();
  InstallMapViewLinks();
  InstallFrontEndLinks();
}
