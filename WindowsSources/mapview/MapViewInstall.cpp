// The map view's entries for the lower interface.
#include "mapview/MapViewInstall.h"

#include "graphics/GraphicsLinks.h"
#include "mapview/StatusBar.h"

void InstallMapViewLinks() {
  if (!gGraphicsLinks.InitStatusBarColors) gGraphicsLinks.InitStatusBarColors = &CVXStatusBar::InitColors;
}
