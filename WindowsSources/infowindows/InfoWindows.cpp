// The window of each player state.
#include "infowindows/InfoWindows.h"

#include "infowindows/BattleWindow.h"
#include "infowindows/CombatListWindow.h"
#include "infowindows/DeploymentWindow.h"
#include "infowindows/DivisionWindow.h"
#include "infowindows/ForceListWindows.h"
#include "infowindows/ForcePoolWindow.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/KillsWindow.h"
#include "infowindows/LeaderWindow.h"
#include "infowindows/MultiUnitWindow.h"
#include "infowindows/PoliticsWindow.h"
#include "infowindows/ProductionWindow.h"
#include "infowindows/ProvinceListWindow.h"
#include "infowindows/ProvinceWindow.h"
#include "infowindows/ReorgWindow.h"
#include "infowindows/SeaWindow.h"
#include "infowindows/SummaryWindow.h"
#include "infowindows/TechnologyWindow.h"
#include "infowindows/UnitWindow.h"
#include "mapview/Player.h"

// Turns a player state into a newly allocated window for the given player, which the window
// receives through its constructor. Nothing is cached, so asking twice for the same state gives
// two separate windows with their own lists, buttons and selection. The function neither opens nor
// draws the window; it just picks the class, and the caller works with the result through the
// CInformationWindow base. A new state needs a case here as well as its window class.
CInformationWindow* NewInformationWindow(int state, CVXPlayer* player) {
  switch (state) {
    case PS_BOMBARDMENT: return new CBombardmentWindow(player);
    case PS_BATTLE: return new CBattleWindow(player);
    case PS_UNIT: return new CUnitWindow(player);
    case PS_MULTI_UNIT: return new CMultiUnitWindow(player);
    case PS_REORG: return new CReorgWindow(player);
    case PS_COMBAT_LIST: return new CCombatListWindow(player);
    case PS_KILLS: return new CKillsWindow(player);
    case PS_SEA: return new CSeaWindow(player);
    case PS_PROVINCE: return new CHProvinceWindow(player);
    case PS_LEADER: return new CLeaderWindow(player);
    case PS_PROVINCE_LIST: return new CProvinceListWindow(player);
    case PS_ARMY_LIST: return new CArmyListWindow(player);
    case PS_NAVY_LIST: return new CNavyListWindow(player);
    case PS_AIR_LIST: return new CAirListWindow(player);
    case PS_FORCE_POOL: return new CForcePoolWindow(player);
    case PS_DEPLOYMENT: return new CDeploymentWindow(player);
    case PS_SUMMARY: return new CSummaryWindow(player);
    case PS_DIVISION: return new CDivisionWindow(player);
    case PS_PRODUCTION: return new CProductionWindow(player);
    case PS_POLITICS: return new CPoliticsWindow(player);
    case PS_TECHNOLOGY: return new CTechnologyWindow(player);
    // A state without a case still gets a usable window: the plain base, which draws the side bar
    // and passes most button presses on to the player. The caller therefore needs no null check
    // for an unknown state.
    default: return new CInformationWindow(player);
  }
}
