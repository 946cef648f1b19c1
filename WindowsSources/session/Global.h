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
class CVXParser;
class CLScript;
class CVXWar;
class CVXObj;

constexpr int COUNTRY_COUNT = 186;
constexpr int DIVISION_TYPE_COUNT = 30;
constexpr int BRIGADE_TYPE_COUNT = 15;
constexpr int UNIT_MODIFIER_COUNT = 45;

constexpr int RESOURCE_VALUE_COUNT = 6;
constexpr int ECONOMY_VAR_COUNT = 29;
constexpr int COMBAT_VAR_COUNT = 55;
constexpr int RESEARCH_VAR_COUNT = 4;

constexpr int PROVINCE_SLOTS = 2608;  // province ids 0 to 2607

// Resources, in every table of the world state.
enum VLTResource : int {
  RESOURCE_OIL = 0,
  RESOURCE_ENERGY = 1,
  RESOURCE_METAL = 2,
  RESOURCE_RARE_MATERIALS = 3,
  RESOURCE_MONEY = 4,
  RESOURCE_SUPPLIES = 5,
};

// Keywords of the division types 0 to 29 and brigade kinds 0 to 14: their model files' names.
extern const char* const DivisionTypeNames[DIVISION_TYPE_COUNT];
extern const char* const BrigadeTypeNames[BRIGADE_TYPE_COUNT];

class CVXGlobal {
 public:
  CVXGlobal();
  CVXGlobal(const CVXGlobal&) = delete;
  CVXGlobal& operator=(const CVXGlobal&) = delete;

  // Program start: the unit modifiers, the scenario information, the country-creation records
  // and the unit models. Program end: their release.
  virtual void Init();
  virtual void DeInit();
  // The "globaldata" block of scenarios and saved games.
  virtual CLScript* GetScript() const;
  virtual void SetScript(CLScript*) {}
  virtual int ParseFields(CVXParser& parser);
  // Hourly, daily and game-start bookkeeping; the flag events; then the treaties and alliances.
  virtual int Update(CVXEvent* event);

  void InitFlags();
  void DeInitFlags();
  void InitModifiers() {}
  void HandleUpdate() {}
  void SetModifier(int, float, float, float) {}

  void UpdateTradeAgreements();
  void ValidateTreaties();
  void UpdateConvoys();

  CDivisionTemplate* FindDivisionTemplate(int type, int n) const;
  CDivisionTemplate* FindBrigadeTemplate(int kind, int n) const;
  float GetEconomyVar(int index) const;
  float GetCombatVar(int index) const;
  float GetResearchVar(int index) const;
  float GetResourceValueMod(int resource) const;
  // True when a province owned by a country of the first list is controlled by another country
  // that is in the second list.
  bool OccupiedBy(const CList<int>& owners, const CList<int>& occupiers) const;
  CAirAiPlotMap* GetAiAirPlotMap() const { return m_pAirPlotMap; }

  // --- The world databases ---
  void ReadResourceValues();
  void ReadMisc();
  void LoadMinisters() { LoadMinistersFor(-1); }
  void LoadTechTeams() { LoadTechTeamsFor(-1); }
  void LoadLeaders() { LoadLeadersFor(-1); }
  void LoadMinistersFor(int country);
  void LoadTechTeamsFor(int country);
  void LoadLeadersFor(int country);
  void LoadMinisterDB(const char* file, int country);
  void LoadTechTeamDB(const char* file, int country);
  void LoadLeadersDB(const char* file, int country);
  void GiveOutLeaders() { GiveOutLeadersFor(-1); }
  void GiveOutTechTeams() { GiveOutTechTeamsFor(-1); }
  void GiveOutLeadersFor(int country);
  void GiveOutTechTeamsFor(int country);
  void GetMinistersForCountry(int country, CList<CMinister*>* out);
  void DeleteMinistersForCountry(int country);
  void DeleteTechTeamsForCountry(int country);
  void CleanupDB();

  // The unit modifiers read at start-up; a missing or short table leaves zeros.
  void ReadUnitModifiers();
  // "db\revolt.txt" into the creation records.
  void ReadRevoltFile();
  void ReadUnitModels();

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
  CVXLeaderServer* m_pLeaderServer = nullptr;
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
  // [division type][brigade kind]: the brigade kinds a division type may carry.
  bool m_AllowedBrigades[DIVISION_TYPE_COUNT][BRIGADE_TYPE_COUNT];
};

// Fields the constructor leaves unset are zero all the same: the object is static.
extern CVXGlobal gGlobal;

// Puts the world state's scenario name, panel text and saved country into the script layer's
// links (done as the program starts; tests that empty the links call it again).
void LinkWorldStateToScript();

// The control kind of each country: 0 computer, 1 local player, 2 remote player, 4 rebels,
// 5 aliens.
extern int32_t gCountryControl[COUNTRY_COUNT];

// Zeroes the table, then the rebels (185) get 4 and the aliens (163) 5.
void ClearCountryControl();

// Take the amount from the values in order (evenly); what could not be taken.
float SubstractOrdered(float* values, int n, float amount);
float SubstractEvenly(float* values, int n, float amount);
void ToLowerString(char* text);

// Plain pairs that the computer players keep lists of.
struct VLTCountryValue {
  int32_t country = 0;
  int32_t value = 0;
};
struct VLTCountryFloat {
  int32_t country = 0;
  float value = 0;
};
struct VLTProvinceValue {
  int32_t province = 0;
  int32_t value = 0;
};
struct VLTProvinceFloat {
  int32_t province = 0;
  float value = 0;
};

// One trade agreement's daily delivery between its first country A and second B: affordable in
// full or not at all. Each resource's amount is checked and moved as the same figure.
// Returns whether it was delivered.
bool DeliverTradeAgreement(int a, int b, const float amounts[6], float efficiency);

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
