#pragma once
// A country's computer-player preferences: what its preference file or saved game says of its
// attitudes, its research weights and each minister's settings.
#include <cstdint>

#include "ai/AdmiralPrefs.h"
#include "ai/AirMarshalPrefs.h"
#include "ai/ConstructionPrefs.h"
#include "ai/FrontPrefs.h"
#include "ai/GarrisonPrefs.h"
#include "ai/InvasionPrefs.h"
#include "ai/MilitaryPrefs.h"
#include "ai/TechSharePrefs.h"
#include "ai/TradePrefs.h"
#include "core/List.h"
#include "core/VXID.h"
#include "history/Flags.h"
#include "script/Script.h"
#include "script/lexer.h"
#include "session/Global.h"

class CVXParser;

class CVXPreferences : public CLScripter {
 public:
  // The technology areas in the order of their weights.
  static constexpr int AREA_COUNT = 9;
  // The blocks of the file that the ministers read, in the order they are written (bomber last:
  // read, never kept).
  enum Block : int {
    BLOCK_ADMIRAL,
    BLOCK_TRADE,
    BLOCK_TECH_SHARING,
    BLOCK_INVASION,
    BLOCK_AIR_MARSHAL,
    BLOCK_GARRISON,
    BLOCK_MILITARY,
    BLOCK_FRONT,
    BLOCK_CONSTRUCTION,
    BLOCK_LEADER_RATIO,
    BLOCK_BOMBER,
    BLOCK_COUNT,
  };

  CVXPreferences();
  CVXPreferences(const CVXPreferences&) = delete;
  CVXPreferences& operator=(const CVXPreferences&) = delete;
  ~CVXPreferences() override;

  // Frees every record of the lists and blocks; only the destructor calls it.
  void Cleanup();

  // Statements up to a "}" (taken) or the end of the file, over the values held: what the text
  // names is replaced, the rest stays. Always 0.
  int ParseFields(CVXParser& parser);
  // The technology block, its "{" read.
  int ParseTechStuff(CVXParser& parser);
  // One entry of a country value list, its "{" read: 1 while entries follow, 0 at its end.
  int ParseCountryList(CVXParser& parser, CList<VLTCountryValue*>& list);

  // The first entry's value for the country in each list; 0 when it has none.
  int GetProtectVal(int country) const { return Lookup(m_Protect, country); }
  int GetBefriendVal(int country) const { return Lookup(m_Befriend, country); }
  int GetEradicateVal(int country) const { return Lookup(m_Eradicate, country); }
  int GetResistVal(int country) const { return Lookup(m_Resistance, country); }
  // The country's own maximum front ratio, else the general one.
  float GetMaxFrontRatio(int country) const;

  // The word of a construction mode and back.
  static CVXTokenType GetCMToken(VLTConstructionMode mode);
  static VLTConstructionMode FindCMType(const CToken& token);

  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  virtual CLScript* GetTechScript() const;

  // The block held as read: a block whose reader belongs to a minister not built yet is kept
  // whole and written back in its place. Null when none was read, and for the blocks read.
  const CLScript* GetKeptBlock(Block block) const { return m_KeptBlocks[block]; }

  // --- What the file sets ------------------------------------------------------------------
  float m_AreaWeights[AREA_COUNT];
  CList<int> m_Liberate;
  CFlags m_Flags;
  float m_Reinforcement = 0.1f;
  float m_Upgrading = 0.1f;
  float m_Desperation = 0.3f;
  CList<CVXID> m_EndGoals;
  CList<CVXID> m_Preferred;
  CList<CVXID> m_Ignored;
  bool m_Ferocity = false;
  CList<int> m_NoExpForcesTo;
  bool m_Switch = false;
  int32_t m_War = 50;
  int32_t m_StratRedeployThreshold = 5;
  float m_MaxRedeploying = 0.25f;
  float m_Neutrality = 0.0f;
  float m_MaxFrontRatio = 4.0f;
  float m_MaxGarrisonProp = 0.2f;
  float m_MinGarrisonProp = 0.1f;
  CList<VLTProvinceValue*> m_Targets;
  CList<VLTCountryValue*> m_Eradicate;
  CList<VLTCountryValue*> m_Resistance;
  CList<VLTCountryValue*> m_Befriend;
  CList<VLTCountryValue*> m_Protect;
  CList<int> m_DemandClaims;
  int32_t m_ClaimAcceptance = 0;
  float m_ExpForceRatio = 0.66f;
  CVXTradePrefs m_Trade;
  CVXTechSharePrefs m_TechSharing;
  CVXLeaderRatio m_LeaderRatio;
  CList<VLTCountryFloat*> m_ExpForceRatios;
  CList<VLTCountryFloat*> m_MaxFrontRatios;
  CVXGarrisonPrefs m_Garrison;
  VLTConstructionPrefs m_Construction;
  CVXAdmiralPrefs m_Admiral;
  CVXAirMarshalPrefs m_AirMarshal;
  CVXMilitaryPrefs m_Military;
  CVXInvasionPrefs m_Invasion;
  VLTFrontPrefs m_Front;

 private:
  // The block's own object, or null for a block kept as read.
  CLScripter* OwnBlock(Block block);
  const CLScripter* OwnBlock(Block block) const;

  static int Lookup(const CList<VLTCountryValue*>& list, int country);
  void ReadBlock(CVXParser& parser, Block block);

  CLScript* m_KeptBlocks[BLOCK_COUNT] = {};
};
