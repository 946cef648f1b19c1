#pragma once
// What the battles use of parts of the game above them or not built yet: the sounds, the
// messages and the map's pictures, and the computer players. Each owner fills its entries when it
// starts; an empty entry is reported once as missing (ReportNotBuilt) and the battle goes on with
// the short answer its rules give.
class CVXUnit;
class CVXCombat;
class CAIAgent;
class CPattern;
class CVXID;
class CVXCountry;

struct CCombatLinks {
  // --- Sound ----------------------------------------------------------------------------------
  // A silent sound pattern of the battle kind's script at the map position (null for a kind
  // without one); started again, stopped, and deleted.
  CPattern* (*NewSoundPattern)(int kind, int x, int y) = nullptr;
  void (*SoundPatternOn)(CPattern* pattern) = nullptr;
  void (*SoundPatternOff)(CPattern* pattern) = nullptr;
  void (*DeleteSoundPattern)(CPattern* pattern) = nullptr;

  // --- Messages -------------------------------------------------------------------------------
  // A message about a battle: its texts, the battle's id and the player state that clicking it
  // opens (3, the battle window).
  void (*ShowBattleMessage)(int type, int country, const char* a, const char* b, const char* c,
                            const CVXID& battle, int state) = nullptr;

  // --- The map ------------------------------------------------------------------------------
  // A nuclear blast played once over the province, with its sound.
  void (*ShowNukeBlast)(int province) = nullptr;
};

extern CCombatLinks gCombatLinks;
