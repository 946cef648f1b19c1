#pragma once
// What the script reader and writer use of the other subsystems. The script layer sits below
// every subsystem whose blocks it reads, so each of them puts its entry points here when it
// starts (the countries their tag table and block reader, the world state its blocks, the map
// view its interface state, ...). An entry left empty means that subsystem is not running: the
// reader then passes over its blocks whole, and the writer writes an empty list for a block that
// a saved game always holds.
#include <cstdint>

class CVXParser;
class CLScript;
class CVXID;
class CPoint;
template <class T>
class CList;

struct CScriptLinks {
  // --- Platform -------------------------------------------------------------------------
  // TickleQTSoundtrack: keeps music and the session going during long loads. Empty: nothing.
  void (*Tickle)() = nullptr;

  // --- Options record ---------------------------------------------------------------------
  // CSettings::IsParseOption on gpSettings. Empty: every option is off.
  bool (*IsParseOption)(const char* name) = nullptr;

  // --- Countries --------------------------------------------------------------------------
  // CCountryDB::TagToID (0 for an unknown tag) and CCountryDB::IDToTag ("MIN" for no tag).
  // Empty: every tag is unknown, and writing a country id stops the program.
  int (*TagToID)(const char* tag) = nullptr;
  const char* (*IDToTag)(int id) = nullptr;
  // The rest of a country block after its tag: makes the country when it does not exist,
  // makes it the parser's current country, reads the block to its "}" (CVXCountry::ParseFields),
  // then sets up its diplomacy sprites and merges rebels.
  void (*ReadCountry)(CVXParser& parser, int id) = nullptr;
  // The script of a country for the saved game, null when it has nothing to write.
  CLScript* (*CountryScript)(int id) = nullptr;

  // --- World map --------------------------------------------------------------------------
  // CProvince::ParseFields of the province with that id (0 to 2607).
  void (*ReadProvince)(CVXParser& parser, int id) = nullptr;
  bool (*ShouldSaveProvince)(int id) = nullptr;
  CLScript* (*ProvinceScript)(int id) = nullptr;
  // CMapDefine::ParseFields / GetScript on CGameMap::_Define.
  int (*ReadMap)(CVXParser& parser) = nullptr;
  CLScript* (*MapScript)() = nullptr;

  // --- World state, game and session ------------------------------------------------------
  // The world state's scenario name, panel text and saved country (CVXGlobal::m_ScenarioName,
  // m_PanelText, m_SavedCountry): set by a file's top-level "name", "panel" and "saved", and the
  // name written first in a saved game. The world state fills these as it starts (the world sits
  // above the script layer). Empty: what is read is dropped and the name is written empty.
  void (*SetScenarioName)(const char* name) = nullptr;
  void (*SetPanelText)(const char* text) = nullptr;
  void (*SetSavedCountry)(int country) = nullptr;
  const char* (*ScenarioName)() = nullptr;
  int (*ReadGlobalData)(CVXParser& parser) = nullptr;  // CVXGlobal::ParseFields
  CLScript* (*GlobalScript)() = nullptr;               // CVXGlobal::GetScript
  // Replaces the world state's scenario information by a new one that reads the block.
  int (*ReadHeader)(CVXParser& parser) = nullptr;
  CLScript* (*HeaderScript)() = nullptr;
  // The game's loading bar: one step (at most to 95) with the text of "INIT_SCENARIO".
  void (*StepLoadingBar)() = nullptr;
  bool (*IsMultiPlayer)() = nullptr;
  bool (*IsTutorial)() = nullptr;

  // --- Combat -----------------------------------------------------------------------------
  // CVXCombat::ParseCombat: non-zero when the battle was read.
  int (*ReadCombat)(CVXParser& parser) = nullptr;
  int (*CombatCount)(int province) = nullptr;
  CLScript* (*CombatScript)(int province, int index) = nullptr;

  // --- Historical events ------------------------------------------------------------------
  void (*ReadEventFile)(const char* file) = nullptr;  // CVXGameEventServer::ReadDatabase
  int (*EventFileCount)() = nullptr;
  const char* (*EventFile)(int index) = nullptr;
  // The server's list of events that have happened (false) or of sleeping events (true).
  CList<CVXID>* (*EventList)(bool sleeping) = nullptr;

  // --- The human player -------------------------------------------------------------------
  // Null when there is no human player (gpPlayer).
  bool (*HasPlayer)() = nullptr;
  int (*PlayerCountry)() = nullptr;
  // End-of-year report: made afresh, its history page read or written, a graph page read.
  void (*InitEYR)() = nullptr;
  int (*ReadEYRHistory)(CVXParser& parser) = nullptr;
  void (*ReadEYRGraph)(CVXParser& parser) = nullptr;
  CLScript* (*EYRHistoryScript)() = nullptr;
  // Interface state. The numbers come from the saved game as they stand: the receivers check
  // that a map mode, zoom level or tutorial part is one they have.
  CPoint* (*MousePosition)() = nullptr;
  void (*GetMapFocus)(int32_t* x, int32_t* y) = nullptr;
  void (*SetMapFocus)(int32_t x, int32_t y) = nullptr;
  int (*GetMapMode)() = nullptr;
  void (*SetColorCoding)(int mode) = nullptr;
  int (*GetZoomLevel)() = nullptr;
  void (*SetZoomLevel)(int level) = nullptr;
  int (*GetTutorialPart)() = nullptr;
  void (*SetTutorialPart)(int part) = nullptr;
  CList<CVXID>* (*UnitGroup)(int group) = nullptr;  // groups 0 to 9
  bool (*ObjectExists)(const CVXID& id) = nullptr;  // CVXDynamicObject::GetObjectFromID
  // The player's units file: the world's flags, the player's computer-player flags and the
  // units in unit-list order. UnitKind answers 0 air, 1 naval, 2 land and tells whether the
  // unit rides on a carrier, on a fleet or as paratroopers.
  CLScript* (*GlobalFlagsScript)() = nullptr;
  CLScript* (*PlayerAIFlagsScript)() = nullptr;
  int (*PlayerUnitCount)() = nullptr;
  int (*PlayerUnitKind)(int index, bool* aboard) = nullptr;
  CLScript* (*PlayerUnitScript)(int index) = nullptr;
};

extern CScriptLinks gScriptLinks;
