// Every built subsystem registers its entry points, in tier order, lowest first.
#include "MacSource/GameLinks.h"

#include "combat/CombatInstall.h"
#include "country/CountryInstall.h"
#include "frontend/FrontEndInstall.h"
#include "graphics/GraphicsInstall.h"
#include "graphics/InterfaceInstall.h"
#include "graphics/SoundInstall.h"
#include "history/HistoryInstall.h"
#include "map/MapInstall.h"
#include "map/PathInstall.h"
#include "mapview/MapViewInstall.h"
#include "mapview/PlayerInstall.h"
#include "messages/MessagesInstall.h"
#include "military/MilitaryInstall.h"
#include "politics/PoliticsInstall.h"
#include "savefiles/SaveBlocks.h"
#include "session/DomainServers.h"
#include "session/Server.h"
#include "session/WorldLinks.h"

void InstallHeadlessGameLinks() {
  InstallMessageSettingsLinks();
  InstallCountryLinks();
  // The combat server first: the politics servers hand it the numbers they do not take.
  InstallDomainServers();
  InstallPoliticsLinks();
  InstallMapLinks();
  InstallPathLinks();
  InstallMilitaryLinks();
  InstallCombatLinks();
  InstallWorldLinks();
  InstallSaveLinks();
  InstallHistoryLinks();
  InstallServerLookup();
  InstallGraphicsLinks();
  InstallInterfaceLinks();
  InstallSoundLinks();
  InstallMapViewLinks();
  InstallFrontEndLinks();
}

void InstallGameLinks() {
  InstallHeadlessGameLinks();
  InstallMessagesLinks();
  InstallMapViewScreenLinks();
  InstallPlayerLinks();
}
