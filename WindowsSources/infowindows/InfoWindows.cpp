// The window of each player state.
#include "infowindows/InfoWindows.h"

#include "core/NotBuilt.h"
#include "infowindows/BattleWindow.h"
#include "infowindows/CombatListWindow.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/KillsWindow.h"
#include "infowindows/MultiUnitWindow.h"
#include "infowindows/PoliticsWindow.h"
#include "infowindows/ProductionWindow.h"
#include "infowindows/ReorgWindow.h"
#include "infowindows/TechnologyWindow.h"
#include "infowindows/UnitWindow.h"
#include "mapview/Player.h"

namespace {

// The windows of the states still to come, by state.
const char* MissingWindow(int state) {
  switch (state) {
    case PS_SEA: return "CSeaWindow (the sea window)";
    case PS_PROVINCE: return "CHProvinceWindow (the province window)";
    case PS_LEADER: return "CLeaderWindow (the leader window)";
    case PS_PROVINCE_LIST: return "CProvinceListWindow (the province list)";
    case PS_ARMY_LIST: return "CArmyListWindow (the army list)";
    case PS_NAVY_LIST: return "CNavyListWindow (the fleet list)";
    case PS_AIR_LIST: return "CAirListWindow (the air list)";
    case PS_FORCE_POOL: return "CForcePoolWindow (the force pool)";
    case PS_DEPLOYMENT: return "CDeploymentWindow (the deployment window)";
    case PS_SUMMARY: return "CSummaryWindow (the summary window)";
    case PS_DIVISION: return "CDivisionWindow (the division window)";
    default: return nullptr;
  }
}

}  // namespace

CInformationWindow* NewInformationWindow(int state, CVXPlayer* player) {
  switch (state) {
    case PS_BOMBARDMENT: return new CBombardmentWindow(player);
    case PS_BATTLE: return new CBattleWindow(player);
    case PS_UNIT: return new CUnitWindow(player);
    case PS_MULTI_UNIT: return new CMultiUnitWindow(player);
    case PS_REORG: return new CReorgWindow(player);
    case PS_COMBAT_LIST: return new CCombatListWindow(player);
    case PS_KILLS: return new CKillsWindow(player);
    case PS_PRODUCTION: return new CProductionWindow(player);
    case PS_POLITICS: return new CPoliticsWindow(player);
    case PS_TECHNOLOGY: return new CTechnologyWindow(player);
    default: break;
  }
  if (const char* missing = MissingWindow(state)) ReportNotBuilt(missing);
  return new CInformationWindow(player);
}
