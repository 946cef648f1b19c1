#pragma once
// What the countries use of subsystems that own the objects a country holds or asks about: the
// interface (sprites, palettes, the human player's classes), the computer players, the military
// units and leaders, and the parts of politics and the game object that are not built yet. Each
// owner fills its entries when it starts; an empty entry means that subsystem is not running, and
// the country reports the call as missing (one line naming it) instead of making up a result.
#include <cstdint>

#include "core/VXID.h"

class CVXCountry;
class CVXEvent;
class CPalette;
class CSprite;
class CVXPreferences;
class CVXDomesticPolicy;
class CVXDiplomacySprites;
class CVXLeaderTable;
class CVXUnit;
class CDivision;
class CDivisionTemplate;
class CMinister;
class CConvoy;
class CDevelopment;
class CTechnologyProject;
class CTechnologyTeam;
class CVXLeader;
class CProvince;
class CVXOwnerArea;
class CAirBase;
template <class T>
class CList;

// What the country reads of a minister.
struct SMinisterFacts {
  CVXID id;
  int personality = 0;  // 0-80, 0 none
  int category = 0;     // the minister's ideology, 0-9
  int startYear = 0;
  int position = 0;  // the government position the minister is for
  bool rulingCabinet = false;
};

struct CCountryLinks {
  // --- The classes made by control kind -------------------------------------------------
  // The computer player's country (CVXAI), the aliens' (CVXAliens), the human player's
  // (CVXPlayer) and the tutorial's (CVXTutorial), each new and not yet tied to an id.
  CVXCountry* (*NewAI)() = nullptr;
  CVXCountry* (*NewAliens)() = nullptr;
  CVXCountry* (*NewPlayer)() = nullptr;
  CVXCountry* (*NewTutorial)() = nullptr;
  // CVXTutorial::ParseTutorial with the file the scenario header names under "tutorialfile".
  void (*ParseTutorial)(CVXCountry* tutorial) = nullptr;

  // --- Graphics ---------------------------------------------------------------------------
  CPalette* (*FindPalette)(const char* name) = nullptr;
  CSprite* (*NewSprite)() = nullptr;
  // SetBitmap, SetTotalFrames and SetLocalPalette on a sprite.
  void (*SetupSprite)(CSprite* sprite, const char* bitmap, int frames, CPalette* palette) = nullptr;
  void (*DeleteSprite)(CSprite* sprite) = nullptr;
  // A sprite of a bitmap file.
  CSprite* (*NewSpriteFromFile)(const char* file) = nullptr;

  // --- Computer players -----------------------------------------------------------------
  CVXPreferences* (*NewPreferences)() = nullptr;
  void (*DeletePreferences)(CVXPreferences* preferences) = nullptr;

  // --- Politics ---------------------------------------------------------------------------
  CVXDomesticPolicy* (*NewDomesticPolicy)(CVXCountry* country) = nullptr;
  void (*DeleteDomesticPolicy)(CVXDomesticPolicy* policy) = nullptr;
  // CVXDomesticPolicy::GetCurrentIdeology (0-9) and the value 0-9 of a slider.
  int (*CurrentIdeology)(const CVXDomesticPolicy* policy) = nullptr;
  int (*PolicySlider)(const CVXDomesticPolicy* policy, int slider) = nullptr;
  // CMinister::GetCategoryName and CMinister::GetAlignmentType of an ideology.
  const char* (*CategoryName)(int category) = nullptr;
  int (*AlignmentType)(int category) = nullptr;
  // CVXDomesticPolicy::GetBelligerenceNeeded(offset) and GetDoWDissentCost().
  float (*BelligerenceNeeded)(const CVXDomesticPolicy* policy, int offset) = nullptr;
  float (*DoWDissentCost)(const CVXDomesticPolicy* policy) = nullptr;
  CVXDiplomacySprites* (*NewDiplomacySprites)() = nullptr;
  void (*InitDiplomacySprites)(CVXDiplomacySprites* sprites, int country) = nullptr;
  void (*DeleteDiplomacySprites)(CVXDiplomacySprites* sprites) = nullptr;
  void (*DeleteConvoy)(CConvoy* convoy) = nullptr;
  void (*DeleteDevelopment)(CDevelopment* development) = nullptr;
  void (*DeleteProject)(CTechnologyProject* project) = nullptr;
  void (*DeleteTeam)(CTechnologyTeam* team) = nullptr;
  // The minister registered under an id; false when the id names none.
  bool (*MinisterFacts)(const CVXID& id, SMinisterFacts* facts) = nullptr;
  // CMinister::GetDiploBonus of a personality for a diplomatic action.
  float (*MinisterDiploBonus)(int personality, int action, bool first, bool second) = nullptr;
  // A technology's object exists, and its lists of required and alternative technologies.
  bool (*TechExists)(uint32_t tech) = nullptr;
  const CList<uint32_t>* (*TechRequirements)(uint32_t tech) = nullptr;
  const CList<uint32_t>* (*TechAlternatives)(uint32_t tech) = nullptr;

  // --- Military units and leaders -------------------------------------------------------
  // CVXUnit::Update: an event offered to a unit of the country.
  int (*UpdateUnit)(CVXUnit* unit, CVXEvent* event) = nullptr;
  CVXLeaderTable* (*NewLeaderTable)() = nullptr;
  void (*DeleteLeaderTable)(CVXLeaderTable* table) = nullptr;
  bool (*IsLandUnit)(const CVXUnit* unit) = nullptr;
  bool (*IsAirUnit)(const CVXUnit* unit) = nullptr;
  bool (*IsNavalUnit)(const CVXUnit* unit) = nullptr;
  int (*UnitProvince)(const CVXUnit* unit) = nullptr;
  int (*UnitDivisionCount)(const CVXUnit* unit) = nullptr;
  // CVXUnitList::GetTotalLandSize(false) over the country's units.
  int (*TotalLandSize)(const CVXCountry* country) = nullptr;
  // Sets the flag that keeps a unit out of battles and its own events, then deletes it.
  void (*DeleteUnit)(CVXUnit* unit) = nullptr;
  void (*DeleteDivision)(CDivision* division) = nullptr;
  // The commander of a unit, null when none; the leader's country object and country id.
  CVXLeader* (*UnitCommander)(CVXUnit* unit) = nullptr;
  CVXCountry* (*LeaderCountry)(CVXLeader* leader) = nullptr;
  int (*LeaderCountryID)(CVXLeader* leader) = nullptr;
  // The leader that an entry of a country's leader list is.
  CVXLeader* (*AsLeader)(class CVXObj* entry) = nullptr;
  // CVXLeader::SetCountry, and the leader's country id set directly.
  void (*SetLeaderCountry)(CVXLeader* leader, CVXCountry* country) = nullptr;
  void (*SetLeaderCountryID)(CVXLeader* leader, int country) = nullptr;
  // A new upgrade template of a kind (0 land, 1 air, 2 naval) with its division type set, or
  // with no type (-1) for a brigade kind's.
  CDivisionTemplate* (*NewUpgradeTemplate)(int kind, int divisionType) = nullptr;
  void (*DeleteTemplate)(CDivisionTemplate* templ) = nullptr;

  // --- The multiplayer session ----------------------------------------------------------
  // The session exists and is active; the local player's slot; the country of a slot (32 slots),
  // -1 for an empty one.
  bool (*SessionActive)() = nullptr;
  int (*LocalSlot)() = nullptr;
  int (*SlotCountry)(int slot) = nullptr;
  // The local player's country (gpPlayer), 0 when none.
  int (*LocalCountry)() = nullptr;

  // --- Music --------------------------------------------------------------------------------
  // CSong::LoadPlayList of the custom list with a play-list file of the music folder, then
  // CSong::SwitchSong: the country's own music on the machine where it is played.
  void (*ChangeSongs)(const char* file) = nullptr;

  // --- Messages ---------------------------------------------------------------------------
  // CMessageHandler::ShowMessage of a message type for a country: up to five texts, the first
  // null one ending them, and the province the message leads to.
  void (*ShowMessage)(int type, int country, const char* a, const char* b, const char* c,
                      const char* d, const char* e, int province) = nullptr;
};

extern CCountryLinks gCountryLinks;
