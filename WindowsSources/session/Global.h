#pragma once
// The world state: one object, alive from before the program's entry to its end. Its constructor
// leaves a defined empty state on which the loaders, the game set-up and the handlers rely.
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"
#include "core/VXID.h"
#include "core/VXObjectList.h"
#include "session/CountryCreationInfo.h"

class CUnitSprite;
class CVXInvestmentServer;
class CVXCombatServer;
class CVXUnitServer;
class CVXLeaderServer;
class CVXGameEventServer;
class CVXDiplomacyServer;
class CVXAlliance;
class CVXScenarioInformation;
class CDivisionTemplate;
class CMinister;
class CTechnologyTeam;
class CVXLeader;
class CFlags;
class CDivision;
class CAirAiPlotMap;
class CVXServer;
class CVXUnit;
class CVXEvent;

constexpr int COUNTRY_COUNT = 186;
constexpr int DIVISION_TYPE_COUNT = 30;
constexpr int BRIGADE_TYPE_COUNT = 15;
constexpr int UNIT_MODIFIER_COUNT = 45;

constexpr int RESOURCE_VALUE_COUNT = 6;
constexpr int ECONOMY_VAR_COUNT = 29;
constexpr int COMBAT_VAR_COUNT = 55;
constexpr int RESEARCH_VAR_COUNT = 4;

class CVXGlobal {
 public:
  CVXGlobal();
  CVXGlobal(const CVXGlobal&) = delete;
  CVXGlobal& operator=(const CVXGlobal&) = delete;

  CUnitSprite* m_pUnitSprite = nullptr;
  CDate m_StartDate{};
  CDate m_EndDate{};
  CVXID m_WinnerID = NOID;
  char m_ScenarioName[256];
  char m_PanelText[256];
  int32_t m_SavedCountry;
  CVXInvestmentServer* m_pInvestmentServer;
  CVXCombatServer* m_pCombatServer = nullptr;
  CVXUnitServer* m_pUnitServer = nullptr;
  CVXLeaderServer* m_pLeaderServer;
  CVXGameEventServer* m_pEventServer;
  CVXDiplomacyServer* m_pDiplomacyServer;
  CVXAlliance* m_pAxis;
  CVXAlliance* m_pAllies;
  CVXAlliance* m_pComintern;
  CVXObjectList m_Alliances;
  CVXObjectList m_Wars;
  CVXObjectList m_Treaties;
  CVXObjectList m_PeaceOffers;
  uint16_t m_UnitModifiers[DIVISION_TYPE_COUNT][UNIT_MODIFIER_COUNT];
  CVXScenarioInformation* m_pScenarioInformation = nullptr;
  CVXCountryCreationInfo m_CountryCreation[COUNTRY_COUNT];
  CList<CDivisionTemplate*> m_DivisionTemplates[DIVISION_TYPE_COUNT];
  CList<CDivisionTemplate*> m_BrigadeTemplates[BRIGADE_TYPE_COUNT];
  CList<CMinister*> m_Ministers;
  CList<CTechnologyTeam*> m_TechnologyTeams;
  CList<CVXLeader*> m_Leaders;
  CFlags* m_pFlags = nullptr;
  bool m_DormantLeaders = false;
  CList<CDivision*> m_SunkShips;
  // Read from "db\resource_values.csv" and "db\misc.txt" by index; the capacities are the
  // tables' own (6 resources; 29 economy, 55 combat and 4 research values).
  float m_ResourceValueMods[RESOURCE_VALUE_COUNT];
  float m_EconomyVars[ECONOMY_VAR_COUNT];
  float m_CombatVars[COMBAT_VAR_COUNT];
  float m_ResearchVars[RESEARCH_VAR_COUNT];
  CAirAiPlotMap* m_pAirPlotMap = nullptr;
};

// Fields the constructor leaves unset are zero all the same: the object is static.
extern CVXGlobal gGlobal;

// Puts the world state's scenario name, panel text and saved country into the script layer's
// links (done as the program starts; tests that empty the links call it again).
void LinkWorldStateToScript();

// The control kind of each country: 0 computer, 1 local player, 2 remote player, 4 rebels,
// 5 aliens.
extern int32_t gCountryControl[COUNTRY_COUNT];

// The host router, while a game exists.
extern CVXServer* gpServer;

// Offers the event to each element of the list from head to tail until one takes it; that
// result, or 0.
template <class T>
int UpdateList(CList<T>& list, CVXEvent* event) {
  for (auto it = list.Head(); !it.IsNone();) {
    auto next = it.Next();
    const int result = it.Get()->Update(event);
    if (result != 0) return result;
    it = next;
  }
  return 0;
}
