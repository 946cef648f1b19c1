#pragma once
// What the game's spine (start-up, the frame, the game object, the world state and the host
// router) asks of subsystems that sit above the session or are built elsewhere: the front end,
// the screen, sound, the session over the network, the map and its view, the countries, units,
// politics and the historical events. Each owner fills its entries when it starts. An empty entry
// means that subsystem is not running: the caller reports the missing entry once (a log line)
// and goes on without it, never with a made-up result.
#include <cstdint>

#include "core/NotBuilt.h"

class CVXEvent;
class CVXNetEvent;
class CVXObj;
class CVXParser;
class CLScript;
class CDivision;
class CMinister;
class CTechnologyTeam;
class CVXLeader;
class CDivisionTemplate;
class CVXID;
template <class T>
class CList;
struct SOptionsRecord;

// What the host router needs to know of a unit, a convoy or a construction.
struct SUnitFacts {
  int32_t owner = -1;   // country id
  int32_t battles = 0;  // battles the unit is in
  bool beingDeleted = false;
};

struct SConvoyFacts {
  int32_t owner = -1;
  int32_t transports = 0;  // held by the convoy
  int32_t escorts = 0;
  float freeTransports = 0;  // the owner's pools
  float freeEscorts = 0;
};

// One trade treaty's terms, as the daily bookkeeping reads them.
struct STreatyTerms {
  int32_t kind = 0;  // 0 trade agreement, 1 non-aggression pact, 2 peace
  int32_t first = 0;
  int32_t second = 0;
  float amounts[6] = {};  // negative: given by the first country
};

// The country's five daily flow accounts per resource that trade touches.
enum ETradeAccount : int { TRADE_OUT = 0, TRADE_IN = 1, TRADE_VOLUME = 2 };
// Relation flags of the daily validation.
enum ERelationFlag : int { RELATION_TRADE = 0, RELATION_NON_AGGRESSION = 1 };

// One domain server of the host: its owner makes it when a game is set up, deletes it with the
// game, and decides the requests the host router hands it (the result as the dispatcher's).
struct SDomainServerLinks {
  void (*Create)() = nullptr;
  void (*Delete)() = nullptr;
  int (*Update)(CVXEvent* event) = nullptr;
};

// One row of a person table, as the databases read it; the owners make their objects from it.
struct SMinisterRow {
  int32_t id = 0;
  int32_t country = 0;
  int32_t position = 10;
  int32_t section = 0;
  int32_t startYear = 0;
  const char* name = "";
  const char* category = "";
  const char* personality = "";
  const char* loyalty = "";
  const char* picture = "";
};

struct STechTeamRow {
  int32_t id = 0;
  int32_t country = 0;
  float skill = 0;
  int32_t startYear = 0;
  int32_t endYear = 0;
  const char* name = "";
  const char* picture = "";
  const char* specialities[5] = {};
  int32_t specialityCount = 0;
};

struct SLeaderRow {
  int32_t id = 0;
  int32_t country = 0;
  int32_t rankYears[4] = {};  // ranks 3, 2, 1, 0 in file order
  int32_t maxSkill = 0;
  int32_t traits = 0;
  int32_t skill = 0;
  int32_t experience = 0;
  int32_t loyalty = 0;
  int32_t type = 0;
  int32_t startYear = 0;
  int32_t endYear = 0;
  bool dormant = false;
  const char* name = "";
  const char* picture = "";  // "gfx\interface\pics\%s.bmp" already formed
};

struct CSessionLinks {
  // --- Messages and dialogs ---------------------------------------------------------------
  // CMessageHandler::UpdateSettings / InitMessages: the three per-message flag arrays.
  void (*UpdateMessageSettings)(SOptionsRecord& record) = nullptr;
  void (*InitMessages)(const SOptionsRecord& record) = nullptr;
  void (*NewMessageHistory)() = nullptr;  // gpLogHistory made afresh
  void (*DeleteMessageHistory)() = nullptr;
  void (*OpenStartupBox)(int country, const char* textKey) = nullptr;
  void (*ClearTimeMenuDate)() = nullptr;

  // --- Front end --------------------------------------------------------------------------
  bool (*FrontEndActive)() = nullptr;
  void (*ActivateFrontEnd)(int page) = nullptr;
  void (*DeactivateFrontEnd)() = nullptr;
  void (*DrawFrontEnd)() = nullptr;
  int (*FrontEndPageKind)() = nullptr;        // -1 when no page is shown
  const char* (*ChosenScenario)() = nullptr;  // without extension
  uint32_t (*GameIdentifier)() = nullptr;
  int (*CurrentCountry)(int position) = nullptr;  // CurrentCountries, 0 where unchanged
  void (*DestroyFrontEndPages)() = nullptr;

  // --- Screen, input, fonts, sound ----------------------------------------------------------
  // The long-lived objects of start-up and their release at shut-down, in one call each.
  bool (*InitVideo)(int width, int height) = nullptr;  // false: the mode could not be set
  void (*ShutDownVideo)() = nullptr;
  void (*InitInput)() = nullptr;
  void (*UpdateInput)() = nullptr;
  void (*ShutDownInput)() = nullptr;
  void (*InitAlpha)() = nullptr;  // CImageBase::InitAlpha: the blend tables
  void (*InitFonts)() = nullptr;
  void (*ShutDownFonts)() = nullptr;
  void (*InitSound)(int volume) = nullptr;
  void (*ShutDownSound)() = nullptr;
  void (*UpdateMusic)() = nullptr;
  void (*InitInterface)() = nullptr;  // palettes, buttons, window classes, tiles, draw list
  void (*ShutDownInterface)() = nullptr;
  void (*DrawDisplayList)() = nullptr;
  void (*Present)() = nullptr;
  // The full-screen loading picture for the back buffer's width, drawn and presented `draws`
  // times and kept until DropLoadPicture.
  void (*ShowLoadPicture)(int draws) = nullptr;
  void (*DropLoadPicture)() = nullptr;
  bool (*LoadPictureShown)() = nullptr;  // pLoadImage exists: a game is being built
  void (*ShowLoading)(int percent, const char* textKey) = nullptr;
  void (*HideLoading)() = nullptr;
  void (*Tickle)() = nullptr;  // TickleQTSoundtrack

  // Post-frame game upkeep of the map view: fog of war, the end of a game (true: it ended).
  bool (*PlayerWon)() = nullptr;
  void (*RefreshFogOfWar)() = nullptr;
  void (*DrawConsole)() = nullptr;
  void (*SetVideoWindowRect)() = nullptr;
  void (*RestoreFront)() = nullptr;
  void (*KeyDown)(uintptr_t wParam, intptr_t lParam, bool up) = nullptr;
  void (*Character)(uintptr_t wParam, intptr_t lParam) = nullptr;
  bool (*MiddleButton)() = nullptr;  // CInput::_isMiddle
  void (*ClearMiddleButton)() = nullptr;
  void (*SetButton)(bool left, bool down) = nullptr;
  int (*FrontClipperLeft)() = nullptr;
  int (*FrontClipperTop)() = nullptr;

  // --- Multiplayer session ------------------------------------------------------------------
  void (*InitNetwork)() = nullptr;
  void (*ShutDownNetwork)() = nullptr;
  void (*ReceiveNetwork)() = nullptr;
  bool (*SessionOpen)() = nullptr;
  int (*SessionPlayerCount)() = nullptr;
  int (*LocalPlayerIndex)() = nullptr;
  void (*CheckForPlayers)() = nullptr;
  void (*EnableCheckForPlayers)(bool on) = nullptr;
  // Sends a network event to the player in the first slot of the session's player table.
  void (*SendToFirstPlayer)(CVXNetEvent* event) = nullptr;
  // CNetwork::CheckLag: true when another player has been silent too long.
  bool (*CheckLag)(int lastPolledTicks, int currentTicks) = nullptr;
  void (*ShowLagWindow)(bool shown) = nullptr;
  // The country of the player who asked for the request now being decided; -1 when unknown.
  int (*RequesterCountry)(const CVXEvent* request) = nullptr;

  // --- Map and map view ---------------------------------------------------------------------
  void (*InitTerrain)() = nullptr;
  bool (*InitMapView)() = nullptr;
  void (*ShutDownMapView)() = nullptr;
  void (*InitProvinces)() = nullptr;
  void (*ShutDownProvinces)() = nullptr;
  void (*CleanupProvince)(int id) = nullptr;
  // Terrain kind of a province slot (-1 when the map has none), owner and controller (-1: none),
  // and whether the map definition switches it off.
  int (*ProvinceTerrain)(int id) = nullptr;
  int (*ProvinceOwner)(int id) = nullptr;
  int (*ProvinceController)(int id) = nullptr;
  bool (*ProvinceExcluded)(int id) = nullptr;
  void (*AddCreatableCountry)(int province, int country) = nullptr;
  void (*AfterLoadProvince)(int id) = nullptr;  // supplier province and revolt risk
  void (*ResetMapLimits)() = nullptr;
  void (*InitOwnerAreas)() = nullptr;
  void (*CleanupOwnerAreas)() = nullptr;
  void (*UpdateConvoys)() = nullptr;  // the convoy lists of provinces and areas
  void (*ClearDevelopments)(int province) = nullptr;
  void (*UpdateCombatEvents)(int province) = nullptr;
  bool (*FindConvoyRoute)(const CVXID& convoy, CList<int>& provinces) = nullptr;
  int (*ReadWeather)(CVXParser& parser) = nullptr;
  CLScript* (*WeatherScript)() = nullptr;
  void (*UpdateWeather)(int seed) = nullptr;
  void (*CleanupWeather)() = nullptr;
  void (*RecolourMap)() = nullptr;  // colour mode 2 again, when it is the mode
  // The map view leaves the display list when its game is cleaned up: nothing of that game is
  // drawn behind the pages that follow.
  void (*RemoveMapView)() = nullptr;

  // --- Countries ----------------------------------------------------------------------------
  void (*InitCountryTable)() = nullptr;  // CCountryDB::Init
  bool (*CountryExists)(int id) = nullptr;
  void (*ConstructCountry)(int id) = nullptr;
  void (*ShutDownCountries)() = nullptr;
  void (*ClearCountries)() = nullptr;  // CVXCountry::InitCountryArray
  const char* (*CountryName)(int id) = nullptr;
  void (*ReadCreationInfo)(int country, CVXParser& parser) = nullptr;
  // 1 axis, 2 allies, 3 comintern, 0 none: the faction of the country's alliance.
  int (*CountryFaction)(int id) = nullptr;
  void (*SetCountryAlliances)() = nullptr;
  float (*GetResource)(int country, int resource) = nullptr;
  void (*AddResource)(int country, int resource, float amount) = nullptr;
  void (*AddTradeFlow)(int country, int resource, int account, float amount) = nullptr;
  void (*ResetDailyFlows)(int country) = nullptr;
  float (*TradeEfficiency)(int country, int toward) = nullptr;
  void (*SetRelationFlag)(int country, int toward, int flag, bool on) = nullptr;
  bool (*AtWar)(int country, int toward) = nullptr;
  float (*RelationValue)(int country, int toward) = nullptr;
  void (*SetRelationValue)(int country, int toward, float value) = nullptr;
  void (*ClearTradeTreaties)(int country) = nullptr;
  void (*AddTradeTreaty)(int country, CVXObj* treaty) = nullptr;

  // --- Units, leaders, convoys, constructions -------------------------------------------------
  bool (*UnitFacts)(const CVXID& unit, SUnitFacts* facts) = nullptr;
  // Whether the country's player may order the unit: its owner, the holder of its military
  // control or its original owner.
  bool (*MayOrderUnit)(const CVXID& unit, int country) = nullptr;
  bool (*ConvoyFacts)(const CVXID& convoy, SConvoyFacts* facts) = nullptr;
  int (*ConstructionCountry)(const CVXID& construction) = nullptr;  // -1: none
  void (*MoveDivisions)(const CVXID& from, const CVXID& to) = nullptr;
  // A unit model read from a "model" block of a division (brigade false) or brigade file.
  CDivisionTemplate* (*ReadModel)(CVXParser& parser, int type, bool brigade) = nullptr;
  void (*DeleteModel)(CDivisionTemplate* model) = nullptr;
  void (*InitUnitNames)() = nullptr;  // random leader and unit names
  void (*DeleteUnitNames)() = nullptr;
  CDivision* (*ReadSunkShip)(CVXParser& parser) = nullptr;
  CLScript* (*DivisionScript)(CDivision* ship) = nullptr;
  void (*DeleteDivision)(CDivision* ship) = nullptr;
  CVXLeader* (*MakeLeader)(const SLeaderRow& row) = nullptr;  // null: id known already
  void (*DeleteLeader)(CVXLeader* leader) = nullptr;
  // Hands an unassigned leader (team) to its country; true when it was handed out now.
  bool (*GiveOutLeader)(CVXLeader* leader) = nullptr;
  bool (*GiveOutTechTeam)(CTechnologyTeam* team) = nullptr;
  int (*LeaderCountry)(CVXLeader* leader) = nullptr;
  int (*TechTeamCountry)(CTechnologyTeam* team) = nullptr;

  // --- Politics -------------------------------------------------------------------------------
  void (*CreateFactions)() = nullptr;                            // axis, comintern, allies
  int (*ReadFaction)(int faction, CVXParser& parser) = nullptr;  // and appends it
  CVXObj* (*ReadTreaty)(CVXParser& parser) = nullptr;
  CVXObj* (*ReadAlliance)(CVXParser& parser) = nullptr;
  CVXObj* (*ReadWar)(CVXParser& parser) = nullptr;
  int (*AllianceFaction)(CVXObj* alliance) = nullptr;  // 1 axis, 2 allies, 3 comintern, 0 none
  bool (*TreatyTerms)(CVXObj* treaty, STreatyTerms* terms) = nullptr;
  void (*SetTreatyDelivered)(CVXObj* treaty, bool delivered, float efficiency) = nullptr;
  CMinister* (*ReadMinisterBlock)(CVXParser& parser) = nullptr;
  // The person of a row: the existing one with the id, updated (ministers), or a new one.
  CMinister* (*MakeMinister)(const SMinisterRow& row, bool* isNew) = nullptr;
  CTechnologyTeam* (*MakeTechTeam)(const STechTeamRow& row) = nullptr;  // null: id known
  int (*MinisterCountry)(CMinister* minister) = nullptr;
  void (*DeleteMinister)(CMinister* minister) = nullptr;
  void (*DeleteTechTeam)(CTechnologyTeam* team) = nullptr;
  void (*InitTechnology)() = nullptr;
  void (*ShutDownTechnology)() = nullptr;
  void (*ReadPolicyTables)() = nullptr;    // domestic policy, building and convoy costs
  void (*ReadDiploCosts)() = nullptr;      // CVXDiplomacy::ReadDiploCosts
  void (*SetDiplomaticFlags)() = nullptr;  // CVXDipRelation::SetFlags

  // --- Combat and computer players --------------------------------------------------------------
  void (*InitCombat)() = nullptr;
  void (*CleanupCombat)() = nullptr;
  void (*ShutDownAI)() = nullptr;
  void (*UpdateAirPlots)() = nullptr;  // age the samples, collect new ones

  // --- The host's domain servers, by server number 2, 3, 6, 5 and 9 ---------------------------
  SDomainServerLinks CombatServer;      // 2
  SDomainServerLinks UnitServer;        // 3
  SDomainServerLinks InvestmentServer;  // 6
  SDomainServerLinks LeaderServer;      // 5
  SDomainServerLinks DiplomacyServer;   // 9
};

extern CSessionLinks gSessionLinks;
