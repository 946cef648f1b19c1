#pragma once
// The country object: the state of one country id, its queries, its event handlers and the
// static array through which every other part of the game finds it.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/NotBuilt.h"
#include "core/Point.h"
#include "core/VXID.h"
#include "core/VXObj.h"
#include "core/VXObjectList.h"
#include "country/CountryTypes.h"
#include "country/IncomeHistory.h"
#include "country/StandingStamp.h"
#include "politics/BaseVP.h"
#include "politics/TradeDeal.h"
#include "savefiles/Script.h"
#include "script/Losses.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Global.h"

class CPalette;
class CSprite;
class CVXPreferences;
class CVXDomesticPolicy;
class CVXDiplomacy;
class CVXDiplomacySprites;
class CVXAlliance;
class CMinister;
struct CMinisterReplacement;
struct SMinisterFacts;
class CTechnologyProject;
class CTechnologyTeam;
class CConvoy;
class CDevelopment;
class CVXUnit;
class CDivision;
class CDivisionTemplate;
class CVXLandArea;
class CVXOwnerArea;
class CVXQuickConvoyPath;
class CVXLeaderTable;
class CBuilding;
class CVXLandUnit;
class CVXAirUnit;
class CTechnologyApp;
class CVXTreaty;
class CVXWar;
class CVXPeaceSide;
class CProvince;
class CAirAiSample;
struct SOwnDivisionDraws;
class CVXInputEvent;
class CVXLeader;
class CVXPeaceOffer;
class CVXPeaceSide;

// Country ids: 0 none, 1-162 the countries, 163 the aliens, 164 the marker of no country, 165-184
// the spare tags, 185 the rebels.
using CVXCountryID = int;
constexpr int ALIENS_COUNTRY = 163;
constexpr int NO_COUNTRY_MARKER = 164;
constexpr int REBEL_COUNTRY = 185;

constexpr int MISSION_TYPE_COUNT = 30;
constexpr int GOVERNMENT_POSITION_COUNT = 10;
constexpr int TECH_SLOT_COUNT = 5;
constexpr int RESOURCE_COUNT = 6;
constexpr int DAILY_ACCOUNT_COUNT = 10;
constexpr int PROVINCE_PROJECT_COUNT = 11;
constexpr int CONVOY_DEV_TYPE_COUNT = 2;
constexpr int COMBAT_EVENT_COUNT = 7;
constexpr int MODEL_SPRITE_COLUMNS = 11;
constexpr int MODEL_SPRITE_USED_COLUMNS = 10;

// The control kinds of gCountryControl.
enum ECountryControl : int32_t {
  CONTROL_COMPUTER = 0,
  CONTROL_LOCAL = 1,
  CONTROL_REMOTE = 2,
  CONTROL_REBELS = 4,
  CONTROL_ALIENS = 5,
};

// What a handler takes: the event as its class, or a fixed truth value.
template <class T>
struct VXHandlerArgOf {
  using type = T*;
};
template <>
struct VXHandlerArgOf<bool> {
  using type = bool;
};
template <class T>
using VXHandlerArg = typename VXHandlerArgOf<T>::type;

// A list of country ids.
class CVXCountryList : public CList<int> {};

class CVXCountry : public CVXStaticObject, public CLScripter, public CVXObj {
 public:
  CVXCountry();
  ~CVXCountry() override;
  CVXCountry(const CVXCountry&) = delete;
  CVXCountry& operator=(const CVXCountry&) = delete;

  // ---- The country array and the factory ----
  static CVXCountry* _pCountry[COUNTRY_COUNT];
  // Sets every entry to null; deletes nothing.
  static void InitCountryArray();
  // Every country's Shutdown, in id order, when a game goes.
  static void ShutDownAll();
  // Makes the object of the class the control kind of the id asks for, enters it in the array and
  // the game's object list and prepares its display. An id outside 0-185 is refused; an id whose
  // entry already holds a country is refused too, so that no two objects share an id.
  static void ConstructCountry(CVXCountryID id);
  // The country of an id, null for an empty entry or an id outside 0-185.
  static CVXCountry* Get(int id) { return id >= 0 && id < COUNTRY_COUNT ? _pCountry[id] : nullptr; }
  // While a whole world is freed, a country whose leaders sit with no other country skips the
  // hand-back walk. The note names every country a leader held by another country names (by
  // object or by id); a leader changing country adds its new one, and a unit or leader entering
  // a country's lists, a commander taken or a country made drops the note (every walk is made).
  static void NoteLeadersAbroad();
  static void ForgetLeadersAbroad();
  static bool LeadersAbroadNoted();
  static void LeaderChangedCountry(const CVXLeader& leader);
  static void ListsGrew() { ForgetLeadersAbroad(); }

  // ---- Life cycle and identity ----
  bool Create(const StaticID& id) override;
  int Update(CVXEvent* event) override;
  virtual void Cleanup() {}
  virtual int Init() { return 0; }
  virtual int Shutdown() { return 0; }

  // ---- Saved game (written and read by the saved-game code) ----
  CLScript* GetScript() const override;
  int ParseFields(CVXParser& parser) override;
  void SetScript(CLScript*) override {}

  // ---- Saved game: the unit tables (models, allowed kinds, factors and modifiers) ----
  virtual CLScript* GetUpgradeTemplateScript() const;
  virtual CLScript* GetModelsScript(bool obsolete) const;
  virtual CLScript* GetDivisionModelsScript(VLTDivisionType type, const CList<short>& models) const;
  virtual CLScript* GetBrigadeModelsScript(VLTDivisionExtra kind, const CList<short>& models) const;
  virtual CLScript* GetUnitModifiersScript(VLTDivisionType type) const;
  virtual CLScript* GetModifiersScript() const;
  virtual CLScript* GetAllowedDivisionScript() const;
  virtual CLScript* GetAllowedBrigadeScript() const;
  virtual CLScript* GetAllowedBuildingScript() const;
  virtual CLScript* GetBuildingProdModScript() const;
  virtual CLScript* GetConvoyProdModScript() const;
  virtual CLScript* GetMissionEfficiencyScript() const;
  virtual CLScript* GetMaxPositioningScript() const;
  virtual CLScript* GetMinPositioningScript() const;
  virtual int ParseUpgradeTemplates(CVXParser& parser);
  virtual int ParseAllowedDivisions(CVXParser& parser);
  virtual int ParseAllowedBrigades(CVXParser& parser);
  virtual int ParseModels(CVXParser& parser, bool obsolete);
  virtual int ParseUnitModifiers(CVXParser& parser, VLTDivisionType type);
  virtual int ParseModifiers(CVXParser& parser);
  virtual int ParseAllowedBuildings(CVXParser& parser);
  virtual int ParseBuildingProdMods(CVXParser& parser);
  virtual int ParseConvoyProdMods(CVXParser& parser);
  virtual int ParseMissionEfficiency(CVXParser& parser);
  virtual int ParseMaxPositioning(CVXParser& parser);
  virtual int ParseMinPositioning(CVXParser& parser);
  // The keyword of a unit modifier kind 0-44 (blizzard_attack for any other).
  static CVXTokenType GetToken(int modifier);

  // ---- Set-up and units ----
  virtual bool IsAI() const { return false; }
  virtual void InitGFX() {}
  virtual void intializeAI() {}
  virtual void AddManPower(float amount);
  // Removes the unit with everything it carries and posts its kill; nothing for an unknown id.
  virtual void DeleteUnit(const DynamicID& id);
  // A new unit of this country placed in the province (CountryUnits.cpp); leader and agent may
  // be NOID and the name empty (a name is then generated).
  CVXUnit* ConstructArmy(int province, const DynamicID& id, CDate date, const CVXID& leader,
                         const CVXID& agent, const char* name);
  CVXUnit* ConstructFleet(int province, const DynamicID& id, CDate date, const CVXID& leader,
                          const CVXID& agent, const char* name);
  CVXUnit* ConstructAir(int province, const DynamicID& id, CDate date, const CVXID& leader,
                        const CVXID& agent, const char* name);
  // A free leader is deleted from the list; a commanding one leaves its unit and is deleted.
  void DeleteLeader(const CVXID& id);
  static bool DelLeader(CVXObjectList& list, const CVXID& id);

  // ---- Land areas ----
  virtual void AddLandArea(CVXLandArea& area);
  virtual bool RemoveLandArea(CVXLandArea& area);

  // ---- Event handlers, one virtual slot each ----
#define VX_HANDLER(name, Class, state) virtual int name(VXHandlerArg<Class> event);
#include "country/CountryHandlers.def"
#undef VX_HANDLER

  // ---- Wars (CountryWars.cpp) ----
  // Both directions of the pair's relation value or frustration, kept within -200..200.
  void InternalModifyFrustration(CVXCountryID other, float delta);
  // Puts a country into the alliance or war side of the id; setFlags recomputes relation flags.
  void AddToAlliance(const DynamicID& alliance, CVXCountryID country, bool setFlags);
  void SetAtWar(CVXCountryID other);
  void SetAtPeace(CVXCountryID other);
  // Settles this country's units after a change of relations (CountryAnnex.cpp).
  void AfterWarPeace();
  // This country annexes the target; datePast backdates the control of its provinces, and
  // without keepOccupiers a province held by another alliance goes to its holder.
  void Annex(CVXCountryID target, bool datePast, bool keepOccupiers);
  // Removes this country from the game; the object is deleted.
  void Drop();
  // A queued event of the country being annexed, or sent on its behalf, is addressed to nobody.
  static void ReDirectEvents(CVXEvent* event);
  static void GiveBackOccupiedProvince(CVXCountryID occupier, CVXCountryID owner);
  static void SecedeOccupiedProvince(CVXCountryID owner, CVXCountryID occupier);
  // The leaving side's country makes peace with every country of the other side and leaves its
  // alliance.
  static void SeperatePeace(CVXPeaceSide* leaving, CVXPeaceSide* otherSide);
  static void RemoveFromAlliance(const DynamicID& alliance, CVXCountryID country);
  // Takes this country out of its war with the other; what it occupies and lost is settled.
  void RemoveFromWar(CVXCountry* other, bool giveBack, bool secede);

  // ---- Diplomatic permissions (CountryDiplomaticPermissions.cpp): pure reads ----
  virtual bool CanWeDeclareWar(CVXCountryID target, bool skipTreaties);
  bool CanPerformDiplomaticAction(VLTDiplomacyAction action, int type, CVXCountryID target,
                                  const DynamicID& object) const;
  bool CanWeSendDiplomats(CVXCountryID target) const;
  bool CanInviteToAlliance(const CVXAlliance* alliance, CVXCountryID target) const;
  bool CanInviteToAlliances(CVXCountryID target) const;
  bool CanInviteToOneOfOurAlliances(CVXCountryID target) const {
    return CanInviteToAlliances(target);
  }
  bool CanJoinAlliances() const;
  bool CanJoinAlliance(const CVXAlliance* alliance) const;
  bool CanLeaveAlliance(const CVXAlliance* alliance) const;
  bool CanBanFromAlliance(const CVXAlliance* alliance, CVXCountryID target) const;
  bool CanBreakMilitaryAlliance(CVXCountryID leader) const;
  bool CanWeOfferMilitary(CVXCountryID target) const;
  bool CanCreateNewAlliance(CVXCountryID target) const;
  bool CanWeHonorAlliance(CVXCountryID a, CVXCountryID b) const;
  bool CanSendExpForceTo(CVXCountryID target) const;
  int HowManyAlliancesDoILead() const;
  bool DoWeLeadAllianceWith(CVXCountryID target) const;
  bool AreWeLeadersOfAnAlliances() const;
  bool AmIAtWarWith(const CVXCountryList* list) const;
  bool AmIAtWarWith(CVXCountryID target) const;
  bool CanAskNonAggession(CVXCountryID target) const;
  bool CanAskForMilitaryAccess(CVXCountryID target) const;
  bool CanCancelMilitaryAccess(CVXCountryID target) const;
  bool CanRevokeMilitaryAccess(CVXCountryID target) const;
  bool CanAcceptMilitaryAccess(CVXCountryID) const { return true; }
  bool CanDeclineMilitaryAccess(CVXCountryID) const { return true; }
  bool CanClaimThrone(CVXCountryID target) const;
  bool CanInsult(CVXCountryID target) const;
  bool CanGuarantee(CVXCountryID target) const;
  bool HasWarpact(CVXCountryID target) const;
  bool DoWeHaveTruce(CVXCountryID target) const;
  bool IsMilitaryControlled() const;
  bool IsPeaceOfferBetween(CVXCountryID a, CVXCountryID b, const CVXAlliance* allianceA,
                           const CVXAlliance* allianceB, const DynamicID& war) const;
  bool CanOfferPeace(CVXCountryID a, CVXCountryID b, const CVXAlliance* allianceA,
                     const CVXAlliance* allianceB, const DynamicID& war) const;
  bool CanWeOfferPeace(CVXCountryID target) const;
  bool CanWeAnnex(CVXCountryID target) const;
  bool CanWeAnnexFromWar(CVXCountryID target) const;
  bool ControlEnoughToPuppet(CVXCountryID target) const;
  void BuildPossibleVassalList(CVXCountryList& list) const;
  bool CanLiberateVassals() const;
  // The provinces of ours the target owns, as one text; valid until the next call.
  const char* GetNameOfClaim(CVXCountryID target) const;
  float GetDissentCostFor(const CVXCountry* declarer) const;
  float GetDiplomaticSizeModifer(CVXCountryID) const { return 1.0f; }
  float GetClaimThroneCost(CVXCountryID) const { return 500.0f; }
  float GetInsultCost(CVXCountryID) const { return 100.0f; }
  float GetGuaranteeCost(CVXCountryID) const { return 100.0f; }
  float GetWarningCost(CVXCountryID) const { return 100.0f; }
  float GetStateGiftCost(CVXCountryID) const { return 250.0f; }
  float GetPersonalGiftCost(CVXCountryID) const { return 100.0f; }
  float GetIntroductionCost(CVXCountryID) const { return 25.0f; }
  virtual int GetProvincialLimitAlreadyUsed(int kind);

  // ---- Diplomatic outcomes (CountryDiplomaticOutcomes.cpp): this country is the second one ----
  void ApplyInfluence(CVXCountry& actor, int result);
  void ApplyCoup(CVXCountry& actor);
  void ApplyPuppetRegime(CVXCountry& master, int result);
  void HandOverFarPossessions(CVXCountry& master, CVXAlliance& oldAlliance);
  void ApplyTrade(CVXCountry& actor, const CVXDiplomaticEventData& deal);
  // A diplomatic event of a decided step, addressed to the second country, with no deal.
  static CVXDiplomaticEvent* NewDiplomaticEvent(int action, int kind, int from, int to);
  void PayForAllianceStep(const CVXAllianceEvent& event, VLTDiplomacyAction action);

  // ---- Creation, civil war and tag change (CountryCreation.cpp) ----
  // The countries that may arise from a province, as the revolt file names them.
  static const std::vector<int>& GetArisingCountries(int province);
  // The revolt file's block of a country: its creation record in the world state, and each
  // country that may arise from a province of it.
  static void ReadCreationInfo(int country, CVXParser& parser);
  static void AddArisingCountry(int province, int country);
  void ChooseFirstPolicy(const CVXCountry& from, bool liberation, bool second);
  // Whether the slider may move to the value under the country's ideology (once a year).
  bool CanChangePolicy(int slider, int value) const;

  // ---- Revolts (CountryRevolts.cpp): the deciding steps run on the host ----
  void RevoltServer();
  void DoRevoltCheck(int modifier);
  void CreateRevolt(int province);
  bool CreateCountriesFromRevolts(bool force);
  void BreakCountry();
  void PerformDefectionOfProvince(CVXCountry* receiver, CProvince& province);
  void DefectProvince(CProvince&) {}
  int GetRevoltRiskModifier();
  // A country made by a revolt declares war on the country it rose against.
  void DeclareWarOnRevolt(int target);

  // ---- Peace (CountryPeace.cpp) ----
  void MakePeace(CVXWar& war, CVXPeaceSide& losing, CVXPeaceSide& winning, int from, int to);
  // A unit of this country deleted on every machine: the host issues the deletion.
  void IssueUnitDelete(const CVXUnit& unit);
  // The map recoloured (in its colour mode 3 only, or whatever it shows) and the local player's
  // fog of war refreshed after a change of sides.
  static void RecolourMap(bool colourModeThreeOnly);
  static void RefreshLocalFog();

  // ---- Diplomacy and display ----
  // Locks further requests toward the other country for seven days, then publishes the event.
  virtual int SendDiplomaticEvent(CVXEvent* event, CVXCountryID other);
  virtual void DeselectUnit(CVXUnit*) {}
  virtual void RefreshFogOfWar() {}
  virtual void MergeAllRebels() {}

  // ---- Commands (CountryCommands.cpp and its siblings): each builds one event ----
  // Every command refuses (returns 0, sends nothing) when it names a unit, division, leader or
  // province of which this country is not the owner or the controller, or a country id out of
  // range; the host's servers check again.
  int AskForMilitaryAccess(CVXCountryID other);
  int AcceptMilitaryAccess(CVXCountryID other);
  int DeclineMilitaryAccess(CVXCountryID other);
  int CancelMilitaryAccess(CVXCountryID other);
  int RevokeMilitaryAccess(CVXCountryID other);
  int ClaimThrone(CVXCountryID other);
  int Guarantee(CVXCountryID other);
  int Warning(CVXCountryID other);
  int Insult(CVXCountryID other);
  int LiberateVassal(CVXCountryID other, bool first, bool second, bool third);
  int AllowToJoinAlliance(const DynamicID& alliance, CVXCountryID other);
  int JoinAlliance(const DynamicID& alliance, CVXCountryID other);
  int InviteToJoinAlliance(const DynamicID& alliance, CVXCountryID other);
  int AskToJoinAlliance(const DynamicID& alliance);
  int BanFromAlliance(const DynamicID& alliance, CVXCountryID other);
  int DeclineAlliance(const DynamicID& alliance, CVXCountryID other);
  int DeclineToJoinAlliance(const DynamicID& alliance, CVXCountryID other);
  int LeaveAlliance(const DynamicID& alliance, bool flag);
  int DissolveAlliance(const DynamicID& alliance, bool flag);
  int OfferAnnexation(CVXCountryID other);
  int AcceptAnnexation(CVXCountryID other);
  int DeclineAnnexation(CVXCountryID other);
  int DeclareWar(CVXCountryID other);
  int AcceptPeace(CVXCountryID other, const DynamicID& offer);
  int DeclinePeace(CVXCountryID other, const DynamicID& offer);
  int OfferPeace(const CVXPeaceOffer* offer);
  int PerformDiplomaticAction(VLTDiplomacyAction action, int kind, CVXCountryID other,
                              bool defensive, CVXCountryID exception, DynamicID id);
  int OfferDeal(const CVXCountry* to, const CTradeDeal& deal, VLTDiplomacyAction action);
  int AcceptTrade(CVXCountryID other, const CTradeDeal& deal);
  int DeclineTrade(CVXCountryID other, const CTradeDeal& deal);
  int AcceptNonAggressionPact(CVXCountryID other);
  int DeclineNonAggressionPact(CVXCountryID other);
  int AcceptClaims(const CVXCountry* other);
  int DeclineClaims(const CVXCountry* other);
  int AcceptMilitaryControl(CVXCountryID other);
  int DeclineMilitaryControl(CVXCountryID other);
  int CancelMilitaryControl(CVXCountryID other);
  int OfferAlliance(CVXCountryID other, bool defensive, CVXCountryID exception);
  int StartProvinceDevelopment(const CVXID& id, int project, int location, int size, int days,
                               float cost, float manpower);
  int StartDivisionDevelopment(const CVXID& id, VLTDivisionType type, VLTDivisionExtra extra,
                               int location, const char* name, int model, int extraModel, int size,
                               int days, float cost, float manpower);
  int StartBrigadeDevelopment(const CVXID& id, VLTDivisionExtra extra, int location,
                              const char* name, int model, int size, int days, float cost,
                              float manpower);
  int StartConvoyDevelopment(const CVXID& id, int kind, int size, int days, float cost,
                             float manpower);
  int CancelDevelopment(const CVXID& development);
  int PrioDevelopment(const CVXID& development, int priority);
  int DeployDevelopment(CDevelopment* development, int province, CVXUnit* unit, DynamicID id);
  int DeployToPool(CDevelopment* development);
  int StartProject(const CVXID& technology, const DynamicID& team);
  int PrioProject(const CVXID& project);
  int CancelProject(const CVXID& project);
  int ChangePolicy(int slider, int value);
  int ChangeProduction(float consumer, float supply, float production, float reinforcement,
                       float upgrading);
  int PrioConvoy(CConvoy* convoy);
  int ReplaceTeam(const DynamicID& team, int slot);
  // Posted, the unit is made when the queue reaches it, after the hour being played.
  int CreateArmy(const DynamicID& unit, int province, const CVXID& leader, const char* name,
                 bool post = false);
  int CreateAir(const DynamicID& unit, int province, const CVXID& leader, const char* name,
                bool post = false);
  int CreateFleet(const DynamicID& unit, int province, const CVXID& leader, const char* name);
  int CreateDivision(const DynamicID& division, VLTDivisionType type, VLTDivisionExtra extra,
                     int model, const char* name);
  int AddDivision(const DynamicID& unit, CDivision* division);
  int AddDivision(CVXUnit* unit, CDivision* division);
  int RemoveDivision(CDivision* division, int value);
  int AddBrigade(const DynamicID& division, CDivision* brigade);
  int RemoveBrigade(CDivision* division);
  int KillDivision(CDivision* division, CDivision* killer, bool disband);
  int SendToConvoys(CDivision* division);
  int LoadNuke(CDivision* wing);
  int UnLoadNuke(CDivision* wing);
  int DemobilizeUnit(CVXUnit* unit);
  int PrioritizeUnit(CVXUnit* unit);
  bool RedeployUnit(CVXUnit* unit, int province);
  void StartOffensive(CList<CVXUnit*>* units);
  void Merge(CList<CVXUnit*>* units);
  int TakeControl(CVXUnit* unit);
  int GiveControl(CVXUnit* unit, CVXCountry* to);
  int LoadOnShip(CVXUnit* fleet, CVXUnit* army);
  int LoadParatrooper(CVXUnit* air, CVXUnit* army);
  void UnLoadParatrooper(CVXUnit* air);
  CVXUnit* LoadUnitOnBestShip(CVXUnit* army);
  CVXUnit* LoadParatrooperOnBest(CVXUnit* army);
  int CreateConvoy(const DynamicID& convoy, CProvince& from, CProvince& to, int a, int b,
                   bool supply);
  int CancelConstruction(const CVXID& construction);
  // A construction on the map of this machine, in the province's list under the id; its expiry
  // is scheduled here for the due date. The action is the counter's (a UnitAction).
  int AddConstruction(int action, int province, CDate due, int flags, CPoint point, DynamicID id,
                      int level, bool success);
  int ChangeMinister(VLTGovernmentPosition position, const DynamicID& minister, bool flag);
  int AddMinister(VLTGovernmentPosition position, const DynamicID& minister);
  int PromoteLeader(CVXLeader* leader, bool flag);
  int ReplaceLeader(const DynamicID& unit, const CVXID& leader);
  int AddPastElection(int value);
  int SetGodMode(bool on);
  float AddVp(float amount);
  float SubVp(float amount);
  bool MoveAllUnitsToFriendlyProvinces(CVXCountryList*, CVXCountryList*);
  void RescheduleWarscoreDetoriation(CVXCountryID) {}
  void RefreshWindows() {}
  // Whether this country owns the unit or holds military control over its owner.
  bool CommandsUnit(const CVXUnit* unit) const;

  // ---- Supply and fuel draws (CountrySupply.cpp) ----
  // The hour's share (a 24th) of a daily amount for a unit in the province; true when its source
  // covers it. With take, the share is taken.
  bool DrawSupplies(float daily, CProvince& province, bool take);
  // The same for fuel; recorded is the least amount the day's record takes in.
  bool DrawOil(float daily, float recorded, CProvince& province, bool take);
  // How well the country reaches every other one by sea transport, 0-1, recomputed daily.
  void DetermineTAEffectivity();
  // The hour's share of the sea routes that reckoning may ask, found ahead of the day that asks
  // them: first those of countries that have just gone to war, then a few of all the others.
  static void PrepareSeaRoutes();
  // The country's routes are asked from its first day at war on: found first, in the hours left.
  static void PrepareSeaRoutesSoon(int id);

  // ---- Reinforcement, upgrades and the IC budget (CountryReinforce.cpp) ----
  // Computes the needs and, with apply, reinforces and upgrades the country's divisions.
  void PerformReinforceAndUpgrade(bool apply);
  // The host's daily step for pooled divisions with a return order (CountryReturns.cpp): each
  // goes to its return province, a neighbour or its fallback and joins its unit there.
  void ReturnDivisions(const CDate& today);
  float GetUsedIC() const;
  int GetAvailableIC() const;
  float GetReinforceManPowerBonus() const;
  float GetReinforceCostBonus() const;
  float GetReinforceTimeBonus() const;

  // ---- Forces and production (CountryForcePredicates.cpp): reads, except that a deployment
  // check forgets a pooled division's waiting place once it is out of reach ----
  static bool IsValidProvince(int province);
  float GetSurplus(int resource) const;
  int GetProvincialLimit(int) const { return 0; }
  bool IsBuildingTroops(int province);
  bool IsProvinceSupplyForUs(CProvince& province) const;
  bool CanLoadParatrooper(CVXAirUnit* air, CVXLandUnit* army) const;
  bool HasModel(VLTDivisionType type, short model) const;
  bool HasModel(VLTDivisionExtra kind, short model) const;
  bool IsObsoleteModel(short model, VLTDivisionType type) const;
  bool IsObsoleteModel(short model, VLTDivisionExtra kind) const;
  static bool CanAttach(VLTDivisionExtra kind, VLTDivisionType type);
  bool CanAttach(CDivision* division, CDivision* brigade) const;
  bool IsPossibleNuke(const CDivision* division) const;
  bool CanLoadNuke(const CDivision* division) const;
  bool CanMoveUnit(const CList<CVXUnit*>* units) const;
  bool CanAddDivision(const CVXUnit* unit, const CDivision* division) const;
  bool CanMerge(const CList<CVXUnit*>* units) const;
  bool CanDisband(const CList<CVXUnit*>* units) const;
  bool CanReOrganise(const CVXUnit* unit) const;
  bool CanRedeploy(const CVXUnit* unit) const;
  bool CanRedeployTo(const CVXUnit* unit, int province) const;
  bool CanSendToConvoys(const CDivision* division) const;
  bool HasAnythingInForcePool() const;
  bool IsLegalDeployment(CDivision* division, int province, CVXUnit* unit);
  bool IsLegalDeployment(CDevelopment* line, int province, CVXUnit* unit);
  // Province 0 asks whether the kind may be started anywhere.
  bool CanStartProvinceDevelopment(int kind, int province) const;
  bool CanStartConvoyDevelopment(int) const { return true; }
  bool CanTransferProvince(int) const { return true; }
  bool CanReinforce(const CDivision* division) const;
  bool CanUpgrade(const CDivision* division) const;
  float CalcOffensiveSupplyCost(const CList<CVXUnit*>* units) const;
  float CalcOffensiveFuelCost(const CList<CVXUnit*>* units) const;
  bool CanStartOffensive(const CList<CVXUnit*>* units) const;
  bool CanTradeForTech(const CTechnologyApp* technology) const;

  // ---- Dispatch ----
  // Offers the event to the units, then the diplomacy object.
  int UpdateSubObjects(CVXEvent* event);

  // ---- Identity, pictures and slots ----
  CVXCountryID GetCountryID() const { return static_cast<CVXCountryID>(_id.number); }
  CVXCountryID GetTerrainID() const { return GetCountryID(); }
  const char* GetTag() const { return m_Tag; }
  void SetTag(const char* tag);
  int GetUnitNationality() const;
  static uint32_t GetCountryColor(int id);
  static const char* GetFlagName(int id);
  static const char* GetShieldName(int id);
  void SetTechSlot(int slot, const DynamicID& id);
  const DynamicID& GetTechSlot(int slot) const;
  int GetMaxTechSlots() const;
  void CalculatePower();
  void CalcMaxManPower();
  int GetTotalIC() const { return m_TotalIC; }
  void CalcDivisionCount();

  // ---- Relations and alignment ----
  bool IsAllied(CVXCountryID other) const;
  bool IsMilitaryAllied(CVXCountryID other) const;
  bool AmIAtWar() const;
  bool IsFriend(CVXCountryID other) const;
  bool IsEnemy(CVXCountryID other) const;
  bool HasCivilWar(CVXCountryID other) const;
  int GetGovernmentType() const;
  const char* GetGovernmentTypeName() const;
  bool IsFascist() const;
  bool IsDemocratic() const;
  bool IsCommunist() const;
  int GetAlignmentType() const;
  int GetPolicy(int slider) const;
  // The minister in the position, null for none. The one found last is answered at once while
  // no object of its id's group entered or left the registry.
  CMinister* GetMinister(int position) const {
    if (position < 0 || position >= GOVERNMENT_POSITION_COUNT) return nullptr;
    const SMinisterLookup& kept = m_MinisterLookups[position];
    if (kept.id == m_Ministers[position] && kept.id != NOID &&
        kept.epoch == CVXDynamicObject::GetIdEpoch(kept.id))
      return kept.minister;
    return LookUpMinister(position);
  }
  void InternalModifyRelation(CVXCountryID other, float delta);
  static bool IsGreatPower(CVXCountryID id);
  static bool IsRealCountry(CVXCountryID id);

  // ---- Control and locality ----
  bool IsLocal() const;
  bool IsControlledByLocal() const;
  bool IsPrimaryLocal() const;
  // The country the player at this machine plays; 0 when there is none.
  static int GetLocalCountryID();

  // ---- Stocks ----
  void AddOil(float amount);
  void AddEnergy(float amount);
  void AddMetal(float amount);
  void AddRareMaterials(float amount);
  void AddSupplies(float amount);
  void AddMoney(float amount);
  float GetResource(int resource) const;
  float GetManPower() const { return m_ManPower; }

  // ---- Units and provinces ----
  bool IsControlling(int province) const;
  bool IsOwning(int province) const;
  bool HasTroopsIn(int province) const;
  int GetTotalArmies() const;
  int GetTotalFleets() const;
  CVXUnit* GetUnit(const DynamicID& id) const;
  bool HaveAccess(CProvince& province, bool strict) const;
  bool HaveAreaPath(int a, int b) const;
  int CalcSupplierProvince(CProvince& province, CList<CVXLandArea*>& visited,
                           CVXCountry* forCountry);
  // The air bases of the controlled provinces, gathered at most once per game hour.
  CList<CBuilding*>& GetAirbases();
  CList<CVXLandArea*>& GetLandAreas() { return m_LandAreas; }
  CList<int>& GetOwnedProvinces() { return m_OwnedProvinces; }
  CList<int>& GetControlledProvinces() { return m_ControlledProvinces; }
  CList<int>& GetNationalProvinces() { return m_NationalProvinces; }
  CList<CVXUnit*>& GetUnits() { return m_Units; }

  // ---- Technologies and historical events ----
  CList<CVXID>* GetGivableTechs(CVXCountryID other) const;
  void ArchiveGameEvent(const CDate& date, const CVXID& id);
  void ExecuteGameEvent(const CVXID& id);

  // ---- The computer player's preference file ----
  // Chooses the file by tag and year and loads it; on the deciding machine only.
  void SetAIPrefs();
  // Loads the named file of the "ai" folder over the preferences held (an empty name chooses);
  // a missing file stops the program. On the deciding machine only.
  void SetAIPrefs(const char* name);
  const char* GetPreferenceFile() const { return m_PreferenceFile; }

  // ---- Capital, distances and map knowledge ----
  void SetCapital();
  int GetCapital() const { return m_Capital; }
  int GetActingCapital() const;
  bool UpdateCapital();
  CProvince* GetCapitalProvince() const;
  CVXOwnerArea* GetHomeArea() const;
  bool IsHomeProvince(CProvince& province) const;
  static float GetDistance(int a, int b);
  void CalculateDistances();
  CDate GetMovementTime(int a, int b, int speed) const;
  int CalcRedepDays(CVXUnit* unit, int province) const;
  void RefreshKnowledge();
  // The survey again only when something it reads has changed since the last one (the
  // country's hourly step).
  void RefreshKnowledgeWhenChanged();
  int GetGoodPort() const;
  int GetNuclearCapacity() const;
  int GetRocketCapacity() const;
  CDate GetNextNuke() const;

  // ---- Unit models, upgrade templates and pictures ----
  CDivisionTemplate* FindTemplate(int type, int model) const;
  CDivisionTemplate* FindBestTemplate(int type) const;
  CDivisionTemplate* FindExtra(int kind, int model) const;
  CDivisionTemplate* FindUpgradeTemplate(int type) const;
  CDivisionTemplate* FindUpgradeExtra(int kind) const;
  int GetLatestDivisionModel(int type) const;
  int GetLatestBrigadeModel(int kind) const;
  void AddNewDivisionModel(int type, int model);
  void AddNewBrigadeModel(int kind, int model);
  const char* GetModelName(VLTDivisionType type, int model) const;
  const char* GetModelName(VLTDivisionExtra kind, int model) const;
  void BuildModelSprites();
  void BuildSpriteName(char* dst, size_t size, const char* prefix, int type, int model) const;
  // Inserts the division into a reinforcement or upgrade list kept in descending priority.
  void ReinfPrioAdd(CDivision* division, CList<CDivision*>* list) const;
  // Modifier indexes 0-44 of weather kinds and terrain types; 45 for none.
  static int FindWeatherModifier(int weather, bool attack);
  static int FindTerrainModifier(int terrain, bool attack);
  static int FindWeatherMoveModifier(int weather);
  static int FindTerrainMoveModifier(int terrain);

  // ---- Ministers and the government ----
  float GetWarBelligerenceRate() const;
  float GetPeaceBelligerenceRate() const;
  float GetMinisterDoWBellModifier() const;
  float GetMinisterMoraleModifier() const;
  float GetMinisterOrgModifier() const;
  float GetMinisterTCModifier() const;
  float GetMinisterDissentModifier() const;
  float GetMinisterModifier(VLTResource resource) const;
  float GetMinisterModifier(TechnologyGroup group) const;
  float GetMinisterModifier(VLTProductionCategory category) const;
  float GetMinisterModifier(VLTDivisionType type) const;
  float GetMinisterModifier(VLTDivisionExtra kind) const;
  float GetMinisterModifier(VLTDiplomacyAction action, CVXCountryID target) const;
  float GetMinisterDiploBonus(VLTDiplomacyAction action, bool first, bool second) const;
  bool CanHaveMinisterQuick(const SMinisterFacts& minister, int position) const;
  bool CanHaveMinister(const SMinisterFacts& minister, int position) const;
  void UpdateGovernment(float floor);
  // Each of the country's ministers of the world's minister table joins its pool through a
  // locally processed add-minister event; with load, a country the table holds none of first
  // has its minister file read.
  void InstallMinisters(bool load);
  // The personality of the minister holding a position; -1 when vacant or the id names none.
  int GetMinisterPersonality(int position) const;

  // ---- Relations set-up, trade goodwill, belligerence and ally lists ----
  void InitRelations();
  void InitRelationWith(CVXCountry* other);
  void MakeJealousNeighbours();
  void AddBelligerenceForAgainst(CVXCountry* target);
  CVXCountryList& CalcEnemies();
  CVXCountryList& CalcAllies();
  void AppendAllies(CVXCountryList& list) const;

  // ---- Economy: stocks, daily income, capacity, costs (CountryEconomy.cpp and its siblings) ----
  void AddResource(int resource, float amount);
  // The share of what a trade agreement with the country delivers; 1 for an id out of range.
  float GetTradeEfficiency(int toward) const;
  // Books what ic points of industry use today: 2 energy, 1 metal and 0.5 rare materials each.
  void TickResources(float ic);
  bool HasResourcesFor(float ic) const;
  float GetICFromResources() const;
  float GetSupplyProduction(float share, bool consume);
  float GetMoneyIncome(float share) const;
  float GetDailyIncome(int resource) const;
  float GetDailyExpense(int resource) const;
  float GetDailyNeed(int resource) const;
  float GetTotalSuppliesNeeded() const;
  float GetTotalOilNeeded() const;
  float GetAverageDailyIncome(int resource) const;
  float CalcDailyManpower() const;
  // The share of IC the population expects in consumer goods, 0.01-0.9.
  float GetConsumerGoodsNeeded() const;
  float GetDissentProgress(float cgShare) const;
  float GetDissentProgress() const;
  const char* GetDissentProgressText() const;
  const char* GetResourceBalanceText(int resource) const;
  void IncomeProcess();
  // The same, keeping the own divisions' draws (when not null) for CalculateTC.
  void IncomeProcess(SOwnDivisionDraws* ownDraws);
  void CalculateTotalIC();
  int CalculateTC();
  // The same with the draws IncomeProcess kept the same day, when they are complete.
  int CalculateTC(const SOwnDivisionDraws* ownDraws);
  float GetSupplyEff(int extra) const;
  const char* GetICRolloverText() const;
  const char* GetTCRolloverText() const;
  float& Account(int account, int resource);
  float Account(int account, int resource) const;
  float CalcDivisionDevCost(int type, int extra, int model, int extraModel) const;
  float CalcBrigadeDevCost(int kind, int model) const;
  // What a division of the model draws each day while it waits, the country's upgrade added.
  float CalcDivisionDevSupply(int type, int model) const;
  float CalcProvinceDevCost(int kind) const;
  float CalcConvoyDevCost(int kind) const;
  float CalcDivisionDevManpower(int type, int extra, int model, int extraModel) const;
  float CalcBrigadeDevManpower(int kind, int model) const;
  float CalcProvinceDevManpower(int kind) const;
  float CalcConvoyDevManpower(int kind) const;
  int CalcDivisionDevTime(int type, int extra, int model, int extraModel, int count) const;
  int CalcBrigadeDevTime(int kind, int model, int count) const;
  int CalcProvinceDevTime(int kind, int count) const;
  int CalcConvoyDevTime(int kind, int count) const;
  // The IC per day and the days of one item of a division or brigade line from one look at its
  // model and the ministers: what CalcDivisionDevCost and CalcDivisionDevTime(..., 1) give.
  void CalcDivisionDevPrice(int type, int model, float& cost, int& days) const;
  void CalcBrigadeDevPrice(int kind, int model, float& cost, int& days) const;
  float GetResourceValueMod(int resource) const;
  // The land units other countries at peace with this one hold for it, in country id order.
  void CalcOurExpForces(CList<CVXUnit*>& list) const;
  // Chance in percent, 0-100, of a coup against the target; 0 for no such country.
  int GetCoupChance(CVXCountryID target) const;
  // Land, naval and air scores of the country and its alliance, of its guarantors (unless
  // leaveOutGuarantors) and of the countries at war with the enemy given (may be null).
  float CalcAlliedMilitaryScore(bool leaveOutGuarantors, const CVXCountry* enemy) const;
  // The domestic policy's factor, neutral while the country has no policy object.
  float GetPolicyFactor(int factor) const;

  // ---- The computer's answers and its war evaluation (CountryAnswers.cpp): reads only ----
  // Willingness, 0-100, to accept the other country's proposal.
  int ShouldWeAcceptClaims(CVXCountryID claimant);
  int ShouldWeAcceptMilitaryAccess(CVXCountryID asker);
  int ShouldWeAcceptNonAggressionPact(CVXCountryID proposer);
  int ShouldWeAcceptJoinRequest(CVXCountryID requester);
  int ShouldWeAcceptAlliance(CVXCountryID offerer);
  // 164 when no existing country scores above -100000.
  CVXCountryID GetWorstEnemy();
  // How attractive a war against the target is; -1 for none. It draws on the game's stream.
  // ourEnemies, when given, is EnemiesOf(*this), read once by a caller that weighs every
  // country in turn. declarable: the caller has just found CanWeDeclareWar(target, false).
  float EvaluateWar(CVXCountryID target, const std::bitset<COUNTRY_COUNT>* ourEnemies = nullptr,
                    bool declarable = false);
  // What EvaluateWar reads of this country alone, whatever the target: its enemies, whom a
  // peace treaty binds it to, whether it has land forces, whom it guarantees, its own and its
  // alliance's strength; and every country's guarantors.
  // Its own standing: wars in season at its capital this month, its will to war, what it is,
  // whether it is at war, its master, whether it follows another's lead in its alliance, and the
  // computer's aggressiveness.
  struct SWarStanding {
    bool season = false;
    int warWill = 50;
    bool greatPower = false;
    bool democratic = false;
    int government = -1;
    int defenseLobby = 0;
    bool atWar = false;
    int master = 0;
    bool follower = false;
    int aggressiveness = 0;
  };
  struct SWarFacts : SWarStanding {
    std::bitset<COUNTRY_COUNT> enemies;
    std::bitset<COUNTRY_COUNT> peaceTreaties;
    bool landUnits = false;
    std::bitset<COUNTRY_COUNT> guaranteed;
    float ownAndAlliance = 0.0f;
    const std::bitset<COUNTRY_COUNT>* guarantorsOf = nullptr;
    // What CanWeDeclareWar reads of this country whatever the target: false when it declares on
    // nobody (no diplomacy, or a democracy without a policy); the belligerence a democracy's
    // target needs; and the date its diplomats' send dates are compared with.
    bool declares = false;
    float belligerenceNeeded = 0.0f;
    CDate now{};
    // Its preferences' first eradicate, protect and befriend value for every country (0 for a
    // country they do not list).
    int eradicate[COUNTRY_COUNT] = {};
    int protect[COUNTRY_COUNT] = {};
    int befriend[COUNTRY_COUNT] = {};
    // The sum of its positive protect values: the most the victims of a target's wars add.
    int64_t protectSum = 0;
    // The bound on a war's value, its own terms: the weight of a target's belligerence, the sum
    // of the terms that do not depend on the target and the size of those terms.
    double boundWeight = 0.0;
    double boundOwn = 0.0;
    double boundOwnSize = 0.0;
    // Read once for the round's targets: whether every war ends at its draws, whether it
    // guarantees anybody, and how large the drawn and belligerence terms may be while the bound's
    // terms surely stay small.
    bool endsAtDraws = false;
    bool guaranteesAny = false;
    double boundRoom = 0.0;
    // The bound's terms besides the draws and the belligerence, each target's at their most:
    // for a neighbour and for a country farther away.
    double boundNear = 0.0;
    double boundFar = 0.0;
  };
  SWarFacts GetWarFacts() const;
  // EvaluateWar with the facts read once by a caller that weighs every country in turn.
  float EvaluateWar(CVXCountryID target, const SWarFacts& facts, bool declarable = false);
  // EvaluateWar(target, facts, true) for a caller that does the same with every value at or
  // below floor (floor >= 0): a war that cannot score above it gives 0, its strengths unweighed.
  float EvaluateWarAbove(CVXCountryID target, const SWarFacts& facts, float floor);
  // CanWeDeclareWar(target, false) with the facts of the round.
  bool CanDeclareWarIn(CVXCountryID target, const SWarFacts& facts) const;
  // 0 at peace; the share of the home provinces' industry held by enemies.
  float CalcDesperation();
  int CalcCapacityForWar();

  // ---- The worth of a proposed deal (CountryDealValue.cpp): reads only ----
  // 0-100: how willing the evaluator is to accept the deal this country offers.
  int CalcDiploDealSweetness(CVXCountry* evaluator, CTradeDeal deal);

  // ---- Automated systems (CountryAutomation.cpp) ----
  // Once a game day at hour 0 and at the game's start: on the host for a computer country, for
  // the local player's own country each switch of the options record.
  void RunAutomatedSystems();
  void auto_RemoveDeadLeaders();
  void auto_SupplyConvoys();
  void auto_ResourceConvoys();
  void CreateResourceConvoyFrom(CVXOwnerArea* area);
  void auto_MaintainConvoys();
  void auto_AssignLeaders();
  void auto_PromoteLeaders();
  // Only the rank and the type are used.
  void PromoteTheBestLeaderTo(int rank, int, float, int, int type);
  void auto_CancelConvoys();

  // ---- Air mission scores (CountryAirEvaluations.cpp): the higher, the more attractive ----
  virtual float EvaluateAirSuperiorityCombat(CAirAiSample& own, CAirAiSample& enemy,
                                             CProvince& target);
  // The sum, from 0 and in turn, of as many EvaluateAirSuperiorityCombat of the same two sides
  // over the target as asked: each draws its own number. Whoever overrides the one overrides this.
  virtual float SumAirSuperiorityCombats(const CAirAiSample& own, const CAirAiSample& enemy,
                                         CProvince& target, int times);
  virtual float EvaluateGroundStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                           CProvince& target);
  virtual float EvaluateInterdictionCombat(CAirAiSample& own, CAirAiSample& enemy,
                                           CProvince& target);
  virtual float EvaluateLogisticalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                               CProvince& target);
  virtual float EvaluateRunwayCrateringCombat(CAirAiSample& own, CAirAiSample& enemy,
                                              CProvince& target);
  virtual float EvaluateStrategicStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                              CProvince& target);
  virtual float EvaluateInstallationStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                                 CProvince& target);
  // Each adds the enemy's ships it finds to the enemy sample.
  virtual float EvaluateNavalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                          CProvince& target);
  virtual float EvaluatePortStrikeCombat(CAirAiSample& own, CAirAiSample& enemy, CProvince& target);
  virtual float EvaluateBombConvoysCombat(CAirAiSample& own, CAirAiSample& enemy,
                                          CProvince& target);
  virtual float EvaluateAirSupplyCombat(CAirAiSample& own, CAirAiSample& enemy, CProvince& target);

  // ---- Fields ----
#define VX_FIELD(type, name, init) type name;
#define VX_FIELD_ARRAY(type, name, count, init) type name[count];
#define VX_FIELD_OBJECT(type, name) type name;
#define VX_FIELD_OBJECT_ARRAY(type, name, count) type name[count];
#include "country/CountryFields.def"
#undef VX_FIELD
#undef VX_FIELD_ARRAY
#undef VX_FIELD_OBJECT
#undef VX_FIELD_OBJECT_ARRAY

 private:
 protected:
  // Sets every field to its initial value.
  void InitFields();
  // What this class's EvaluateAirSuperiorityCombat works out before it draws: for many scores of
  // the same sides over the same target, once. Each score then draws its number.
  struct SAirSuperiorityTerms {
    bool valued = false;  // the country values the mission at all (else it scores 0, undrawn)
    float exchange = 0.0f;
    float guns = 0.0f;
  };
  SAirSuperiorityTerms AirSuperiorityTerms(const CAirAiSample& own, const CAirAiSample& enemy,
                                           const CProvince& target) const;
  static float AirSuperiorityScore(const SAirSuperiorityTerms& terms);

 private:
  // EvaluateWar with the facts read once (null: each read when it is needed). With the facts, a
  // floor of 0 or more gives 0 for a war that cannot score above it (none below 0).
  float EvaluateWarOf(CVXCountryID target, const std::bitset<COUNTRY_COUNT>* ourEnemies,
                      const SWarFacts* facts, bool declarable, float floor = -1.0f);
  // The standing part of the war facts.
  void ReadWarStanding(SWarStanding& standing) const;
  // The war value of a partner's wars to this country; false when they rule the partner out.
  bool PartnerWarValue(const CVXCountry& partner, float& w);
  // Ground strike and interdiction: the same score with their own values.
  float EvaluateGroundAttack(CAirAiSample& own, CAirAiSample& enemy, CProvince& target,
                             int mission);
  // The effectivity of the convoy route to a country's capital port.
  float SeaRouteEffectivity(int id, CProvince& from, CProvince& to, int lift);
  void ReinforceDivisions(const std::vector<CDivision*>& list, float transport, bool apply);
  void UpgradeDivisions(const std::vector<CDivision*>& list, float transport, bool apply);
  void SpendResources(float ic);
  // The upgrade-finished message and sound for the player here.
  void Finished(const char* division, const char* model);
  CVXUnit* ConstructUnit(int kind, int province, const DynamicID& id, CDate date,
                         const CVXID& leader, const CVXID& agent, const char* name);
  bool GetMinisterFacts(int position, SMinisterFacts& facts) const;
  static bool ResolveMinister(const CVXID& id, SMinisterFacts& facts);
  bool Has(int position, int personality) const;
  // Unit models: the upgrade templates and the models allowed at the start.
  void ReadUpgradeTemplates();
  // The first things the destructor releases.
  void ReleaseFlagAndArchive();
  // What the destructor releases after the flag, the archive and the array entry, in order.
  void ReleaseOwned();
  void HandBackLeaders();
  void DeleteUnits();
  static void DeleteTemplate(CDivisionTemplate*& templ);

  // The minister each position named when last looked up, kept while the object registry stays
  // as it was: every division's hourly routine asks for the same few ministers.
  struct SMinisterLookup {
    CVXID id;
    CMinister* minister = nullptr;
    uint32_t epoch = 0;  // 0: nothing kept
    // The object the registry gave and its type: the same object of the same type casts alike.
    const CVXDynamicObject* object = nullptr;
    const std::type_info* type = nullptr;
  };
  mutable SMinisterLookup m_MinisterLookups[GOVERNMENT_POSITION_COUNT];
  // GetMinister's lookup in the registry, which keeps what it found.
  CMinister* LookUpMinister(int position) const;

  // What the last survey of the provinces was made on: the provinces' count of changes and the
  // capitals (the acting one follows the capital's controller).
  struct SKeptSurvey {
    uint64_t stamp = 0;  // 0: none kept
    int32_t capital = 0;
    int32_t acting = 0;
  };
  SKeptSurvey m_KeptSurvey;
};

// The rebels' country: its own class so that later handlers can replace single slots.
class CVXRebels : public CVXCountry {
 public:
  int Init() override;
  int handleProvinceChangeControl(CVXProvEvent* event) override;
  int handleTimerMonth(CVXTimerEvent* event) override;
  void MergeAllRebels() override;
};

// How well the leader would command the unit; 0 when the unit is too big for him.
float GetCommanderScore(CVXLeader* leader, CVXUnit* unit);

// Re-addresses a queued event from one country to another on a change of tag: its receiver and
// the payload's country fields that hold the old country. RedirectQueuedEvents sets the two ids
// and walks every queued event.
namespace CountryRedirect {
extern CVXID _FromCountry;
extern CVXID _ToCountry;
}  // namespace CountryRedirect
void ReDirectEvents2(CVXEvent* event);
// Re-addresses every queued event, immediate or dated, from one country to another.
void RedirectQueuedEvents(int from, int to);
