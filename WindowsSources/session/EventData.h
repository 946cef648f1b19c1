/*
 * Lays out raw memory and proves the layout at compile time; nothing here runs. Every block holds
 * the header at offset 0, so a handler can read a block's type through CVXEventData before
 * treating it as the full structure, and the payload starts at byte 16. VX_AT pins field offsets,
 * and the table included at the end pins whole sizes, so a shifted field stops the build instead
 * of garbling data between machines. Blocks of variable length end in a short array with a 16-bit
 * count or length ahead of it, and their sizeof does not cover the real data. A deliberate layout
 * change must update the structure, its offsets and its table size together, and every machine in
 * a session needs the same layout.
 */
#pragma once
// The data blocks of the events: the header every block starts with, then one plain structure per
// payload. A block travels byte for byte to the other machines and is rebuilt there, so each
// structure is fixed-width with its offsets checked at compile time; fill bytes are explicit where
// a field sits past its natural alignment. Fields called val carry a 32-bit number that the code
// raising the event and the handler agree on; the block itself does not interpret it.
#include <cstddef>
#include <cstdint>

#include "core/Date.h"
#include "core/VXID.h"

// The 16-byte header: type, game date (zero for an undated event) and receiver.
struct CVXEventData {
  // The type is the only thing in a block that tells which structure follows. Several structures
  // have identical shapes, so a wrong type is not noticed from the payload: it is simply read as
  // something else.
  uint16_t type;
  CDate date;
  // Blocks whose payload names no object, such as CVXDivisionLossesEventData, have this as their
  // only id.
  CVXID receiver;
};

// Both the condition and the message come from the arguments: VX_AT(CVXEventData, date, 2) fails
// with the text CVXEventData::date when date is not at byte 2. It relies on offsetof, so the
// structures must stay plain: a virtual function, or fields split between a base and a derived
// structure, would take them out of standard layout.
#define VX_AT(S, field, offset) static_assert(offsetof(S, field) == (offset), #S "::" #field)

// The date follows the type directly because it needs only 2-byte alignment: 2 + 6 = 8, which is
// where the receiver starts with no gap. A date aligned to 4 would start at 4 and push the
// receiver and every payload field along.
VX_AT(CVXEventData, date, 2);
VX_AT(CVXEventData, receiver, 8);
// Payload offsets in the checks below all count from this 16, so a larger header would break them
// everywhere at once.
static_assert(sizeof(CVXEventData) == 16);
static_assert(sizeof(CDate) == 6 && alignof(CDate) == 2, "date: hour, day, month, fill, year");
// The alignment matters as much as the size. Many blocks put an id straight after one 32-bit
// field, at offset 20; with 8-byte alignment that id would move to 24.
static_assert(sizeof(CVXID) == 8 && alignof(CVXID) == 4, "id: type, fill, number");
// Both id kinds take the same 8 bytes as CVXID, so swapping one id type for another in a block
// moves nothing, and the offset checks will not notice such a change either.
static_assert(sizeof(DynamicID) == 8 && sizeof(StaticID) == 8);

// ---- Multiplayer set-up and general-purpose blocks ----

struct CVXChatEventData {
  CVXEventData header;
  uint32_t fromPlayer;
  // The field is unsigned, so -1 is stored as 4294967295 and a test for a negative value can never
  // be true.
  uint32_t toPlayer;  // -1 for all players
  uint32_t chatType;
  // The text starts at byte 30, right after this field. "hello" has length 6 with its zero and
  // fills bytes 30 to 35, so that block is 36 bytes long although sizeof gives 32. Being 16 bits
  // wide, the length cannot exceed 65535.
  uint16_t length;  // of the text, its terminating zero included
  char text[2];     // the text runs on past the structure
};
VX_AT(CVXChatEventData, fromPlayer, 16);
VX_AT(CVXChatEventData, toPlayer, 20);
VX_AT(CVXChatEventData, chatType, 24);
VX_AT(CVXChatEventData, length, 28);
VX_AT(CVXChatEventData, text, 30);

struct CVXSetScenarioEventData {
  CVXEventData header;
  int32_t checksumStart;
  // The name has a fixed place of 128 bytes, 20 to 147, whatever its real length. A
  // zero-terminated name can therefore have at most 127 characters.
  char fileName[128];
  int32_t fileSize;
  int32_t checksum;
};
VX_AT(CVXSetScenarioEventData, checksumStart, 16);
VX_AT(CVXSetScenarioEventData, fileName, 20);
VX_AT(CVXSetScenarioEventData, fileSize, 148);
VX_AT(CVXSetScenarioEventData, checksum, 152);

struct CVXSetCountryEventData {
  CVXEventData header;
  uint32_t player;
  uint32_t country;
  // A single byte at 24 leaves three unnamed padding bytes, as the size is rounded up to a
  // multiple of 4: 25 becomes 28. Padding travels with the block too, so comparing raw bytes
  // compares it as well. The same holds for the other blocks that end in one lone byte.
  uint8_t setByHost;
};
VX_AT(CVXSetCountryEventData, player, 16);
VX_AT(CVXSetCountryEventData, country, 20);
VX_AT(CVXSetCountryEventData, setByHost, 24);

struct CVXSpeechEventData {
  CVXEventData header;
  int32_t value;
  uint16_t count;
  // The data starts at byte 22 and needs no alignment. The declared two bytes only fill the
  // structure up to 24, so 100 bytes of data reach to byte 121 and need memory well beyond sizeof.
  uint8_t bytes[2];  // run on past the structure
};
VX_AT(CVXSpeechEventData, value, 16);
VX_AT(CVXSpeechEventData, count, 20);
VX_AT(CVXSpeechEventData, bytes, 22);

struct CVXSetVictoryEventData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXSetVictoryEventData, val, 16);

// The last 60 bytes of the host's options record.
struct CVXSetOptionsEventData {
  CVXEventData header;
  // Fifteen words of 4 bytes make the 60, so the block ends at 76. The words are copied without
  // meaning here, so a change to the tail of the options record changes what they hold without any
  // check failing.
  uint32_t options[15];
};
VX_AT(CVXSetOptionsEventData, options, 16);

// The slot's own offset has no check, but it follows from the others: the header ends at 16 and
// player is pinned at 20, which leaves just its four bytes.
struct CVXSendPlayerEventData {
  CVXEventData header;
  uint32_t slot;
  uint32_t player;
  uint32_t slotValue;
  // Bytes 28 to 91, so a terminated name has room for 63 characters. The two slot values behind it
  // stay at 92 and 96 however short the name is.
  char name[64];
  uint32_t slotValue2;
  uint32_t slotValue3;
  uint32_t playerCount;
};
VX_AT(CVXSendPlayerEventData, player, 20);
VX_AT(CVXSendPlayerEventData, slotValue, 24);
VX_AT(CVXSendPlayerEventData, name, 28);
VX_AT(CVXSendPlayerEventData, slotValue2, 92);
VX_AT(CVXSendPlayerEventData, slotValue3, 96);
VX_AT(CVXSendPlayerEventData, playerCount, 100);

struct CVXRemovePlayerEventData {
  CVXEventData header;
  uint32_t player;
};
VX_AT(CVXRemovePlayerEventData, player, 16);

struct CVXBootUpEventData {
  CVXEventData header;
  uint32_t player;
  uint32_t value;
};
VX_AT(CVXBootUpEventData, player, 16);
VX_AT(CVXBootUpEventData, value, 20);

struct CVXInitPacketData {
  CVXEventData header;
  uint32_t toPlayer;
  uint32_t fileSize;
};
VX_AT(CVXInitPacketData, toPlayer, 16);
VX_AT(CVXInitPacketData, fileSize, 20);

// Unlike the open-ended blocks, this one has its full buffer inside the structure. It is 16 + 2048
// + 8 = 2072 bytes even when little of the content is in use, and both trailing fields are found
// at fixed offsets.
struct CVXPacketData {
  CVXEventData header;
  uint8_t content[2048];
  uint32_t toPlayer;
  uint32_t used;
};
VX_AT(CVXPacketData, content, 16);
VX_AT(CVXPacketData, toPlayer, 2064);
VX_AT(CVXPacketData, used, 2068);

struct CVXOptionsEventData {
  CVXEventData header;
  uint16_t count;
  // The bytes start at 18. Five options fill 18 to 22, so the block needs 23 bytes while sizeof
  // gives 20; with a single option it needs only 19. The real end comes from the offset of this
  // array, not from sizeof.
  uint8_t on[2];  // one byte per option, run on past the structure
};
VX_AT(CVXOptionsEventData, count, 16);
VX_AT(CVXOptionsEventData, on, 18);

struct CVXVictoryEventData {
  CVXEventData header;
  int32_t value;
  uint32_t victory;
  CVXID object;
};
VX_AT(CVXVictoryEventData, value, 16);
VX_AT(CVXVictoryEventData, victory, 20);
VX_AT(CVXVictoryEventData, object, 24);

struct CVXWinnerEventData {
  CVXEventData header;
  uint32_t country;
};
VX_AT(CVXWinnerEventData, country, 16);

struct CVXQuestionData {
  CVXEventData header;
  uint32_t value;
};
VX_AT(CVXQuestionData, value, 16);

struct CVXPauseEventData {
  CVXEventData header;
  uint32_t player;
};
VX_AT(CVXPauseEventData, player, 16);

struct CVXIntData {
  CVXEventData header;
  int32_t value;
};
VX_AT(CVXIntData, value, 16);

struct CVXFloatEventData {
  CVXEventData header;
  float value;
};
VX_AT(CVXFloatEventData, value, 16);

struct CVXIntFloatEventData {
  CVXEventData header;
  // The key and the value have the same width but different types. Reading this block as one with
  // two integers would give the float's bit pattern instead of its number.
  int32_t key;
  float value;
};
VX_AT(CVXIntFloatEventData, key, 16);
VX_AT(CVXIntFloatEventData, value, 20);

// ---- Clock and input ----

struct CVXTimeData {
  CVXEventData header;
  int32_t hours;
  // The seed is part of the block, so handlers on different machines that seed from it start from
  // the same number.
  int32_t seed;
};
VX_AT(CVXTimeData, hours, 16);
VX_AT(CVXTimeData, seed, 20);

struct CVXTimerEventData {
  CVXEventData header;
  // This date is separate from the one in the header, which has its own place at byte 2 and may be
  // zero. The payload ends at 22 and the structure is rounded up to 24.
  CDate date;
};
VX_AT(CVXTimerEventData, date, 16);

struct CVXAnimTickEventData {
  CVXEventData header;
  uint32_t ticks;
};
VX_AT(CVXAnimTickEventData, ticks, 16);

struct CVXInputEventData {
  CVXEventData header;
  uint32_t key;
  uint32_t param;
  int32_t x;
  int32_t y;
};
VX_AT(CVXInputEventData, key, 16);
VX_AT(CVXInputEventData, param, 20);
VX_AT(CVXInputEventData, x, 24);
VX_AT(CVXInputEventData, y, 28);

// ---- Combat ----

struct CVXCombatEventData {
  CVXEventData header;
  uint32_t kind;
  CVXID combat;
  // Six bytes from 28 end at 34, and two padding bytes bring the block to 36. Another 2-byte field
  // added here would fit into that padding without changing any checked offset or size.
  CDate date;
};
VX_AT(CVXCombatEventData, kind, 16);
VX_AT(CVXCombatEventData, combat, 20);
VX_AT(CVXCombatEventData, date, 28);

struct CVXCombatUnitEventData {
  CVXEventData header;
  CVXID combat;
  DynamicID unit;
  uint8_t attacker;
};
VX_AT(CVXCombatUnitEventData, combat, 16);
VX_AT(CVXCombatUnitEventData, unit, 24);
VX_AT(CVXCombatUnitEventData, attacker, 32);

struct CVXRetreatEventData {
  CVXEventData header;
  DynamicID unit;
  int32_t value;
  uint8_t flag;
};
VX_AT(CVXRetreatEventData, unit, 16);
VX_AT(CVXRetreatEventData, value, 24);
VX_AT(CVXRetreatEventData, flag, 28);

struct CVXSiegeResultEventData {
  CVXEventData header;
  CVXID id;
  int32_t val1;
  int32_t val2;
};
VX_AT(CVXSiegeResultEventData, id, 16);
VX_AT(CVXSiegeResultEventData, val1, 24);
VX_AT(CVXSiegeResultEventData, val2, 28);

struct CVXCreateFortressUnitEventData {
  CVXEventData header;
  CVXID id1;
  int32_t val1;
  // Ids align to 4, so this one follows val1 directly: 24 + 4 = 28. The three ids and four values
  // are packed without a gap, which gives 56 bytes in all.
  CVXID id2;
  CVXID id3;
  int32_t val2;
  int32_t val3;
  int32_t val4;
};
VX_AT(CVXCreateFortressUnitEventData, id1, 16);
VX_AT(CVXCreateFortressUnitEventData, val1, 24);
VX_AT(CVXCreateFortressUnitEventData, id2, 28);
VX_AT(CVXCreateFortressUnitEventData, id3, 36);
VX_AT(CVXCreateFortressUnitEventData, val2, 44);
VX_AT(CVXCreateFortressUnitEventData, val3, 48);
VX_AT(CVXCreateFortressUnitEventData, val4, 52);

struct CVXFortressEventData {
  CVXEventData header;
  int32_t landLevels;
  int32_t coastalLevels;
};
VX_AT(CVXFortressEventData, coastalLevels, 20);

struct CVXLevelEventData {
  CVXEventData header;
  int32_t level;
};
VX_AT(CVXLevelEventData, level, 16);

struct CVXBattleWonEventData {
  CVXEventData header;
  uint32_t province;
  uint8_t unset;
  // Named so that byte 21 is not anonymous padding. It brings kindIs3 to its even offset, 22.
  uint8_t fill1;
  uint16_t kindIs3;
  CVXID combat;
  uint8_t flag;
  // Bytes 33 to 35 are named, but the two bytes after count are not: count ends at 38, and the
  // 4-byte losers must start at 40.
  uint8_t fill2[3];
  uint16_t count;
  // With three losers the entries fill bytes 40 to 51 and the block is 52 bytes long, against a
  // sizeof of 44 that already contains one entry. With none, the declared entry is still part of
  // the structure but holds no country, so the count has to be read first.
  uint32_t losers[1];  // one country per entry, run on past the structure
};
VX_AT(CVXBattleWonEventData, province, 16);
VX_AT(CVXBattleWonEventData, unset, 20);
VX_AT(CVXBattleWonEventData, kindIs3, 22);
VX_AT(CVXBattleWonEventData, combat, 24);
VX_AT(CVXBattleWonEventData, flag, 32);
VX_AT(CVXBattleWonEventData, count, 36);
VX_AT(CVXBattleWonEventData, losers, 40);

// Province and combat sit at the same offsets as in CVXBattleWonEventData, 16 and 24, but this
// block stops at 32. The flag, count and losers of the other one do not exist here, so the two can
// share code only for the first 32 bytes.
struct CVXBattleLostEventData {
  CVXEventData header;
  uint32_t province;
  uint8_t unset;
  uint16_t value;
  CVXID combat;
};
VX_AT(CVXBattleLostEventData, province, 16);
VX_AT(CVXBattleLostEventData, unset, 20);
VX_AT(CVXBattleLostEventData, value, 22);
VX_AT(CVXBattleLostEventData, combat, 24);

struct CVXBombardData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
  float f;
  int32_t val3;
  int32_t val4;
  // Eleven entries of 4 bytes run from 36 to 79 and put atEnd at 80. Another building kind needs a
  // larger array, which moves atEnd to 84 and changes the block's size, so the check on atEnd
  // fails until both are updated.
  int32_t buildings[11];  // one per building kind
  uint8_t atEnd;
};
VX_AT(CVXBombardData, val1, 16);
VX_AT(CVXBombardData, val2, 20);
VX_AT(CVXBombardData, f, 24);
VX_AT(CVXBombardData, val3, 28);
VX_AT(CVXBombardData, val4, 32);
VX_AT(CVXBombardData, buildings, 36);
VX_AT(CVXBombardData, atEnd, 80);

struct CVXNavalCombatStatEventData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
  int32_t val3;
};
VX_AT(CVXNavalCombatStatEventData, val1, 16);
VX_AT(CVXNavalCombatStatEventData, val2, 20);
VX_AT(CVXNavalCombatStatEventData, val3, 24);

struct CVXRetreatMoraleEventData {
  CVXEventData header;
  int32_t morale;
};
VX_AT(CVXRetreatMoraleEventData, morale, 16);

struct CVXPhantomZoneEventData {
  CVXEventData header;
  DynamicID unit;
};
VX_AT(CVXPhantomZoneEventData, unit, 16);

// ---- Unit movement and orders ----

struct CVXUnitMoveEventData {
  CVXEventData header;
  // Two bytes stay empty after this field because the id needs 4-byte alignment: 18 is rounded up
  // to 20. CVXRedeployUnitEventData holds the same two items in the opposite order, so the two
  // blocks cannot be read through each other.
  uint16_t province;
  DynamicID unit;
};
VX_AT(CVXUnitMoveEventData, province, 16);
VX_AT(CVXUnitMoveEventData, unit, 20);

struct CVXUnitMoveDateEventData {
  CVXEventData header;
  CDate date1;
  // Dates need only 2-byte alignment, so the second follows the first at 16 + 6 = 22. The pair
  // ends at 28, already a multiple of 4.
  CDate date2;
};
VX_AT(CVXUnitMoveDateEventData, date1, 16);
VX_AT(CVXUnitMoveDateEventData, date2, 22);

// The unit path and the convoy path share this layout.
struct CVXUnitMovePathEventData {
  CVXEventData header;
  // The eight bytes hold the place that puts flag at 24 and the steps at 28. Removing the field
  // would shift everything behind it.
  CVXID unused;
  uint8_t flag;
  uint8_t fill;
  uint16_t count;
  // The path ends at 28 + 2 * count, so four steps end at 36. Adding three steps to sizeof would
  // give 32 + 6 = 38, because sizeof includes two bytes of padding after the first step. Steps are
  // 16 bits wide while many other blocks store a province in 32 bits: 70000 would be cut to 4464
  // here.
  uint16_t steps[1];  // one province id per step, run on past the structure
};
VX_AT(CVXUnitMovePathEventData, unused, 16);
VX_AT(CVXUnitMovePathEventData, flag, 24);
VX_AT(CVXUnitMovePathEventData, count, 26);
VX_AT(CVXUnitMovePathEventData, steps, 28);

// The derived structure adds no field, which keeps it in standard layout and lets offsetof reach
// the inherited ones. A field of its own would end that; it belongs in the base, or this type
// needs its own full list.
struct CVXConvoyPathEventData : CVXUnitMovePathEventData {};
VX_AT(CVXConvoyPathEventData, flag, 24);
VX_AT(CVXConvoyPathEventData, count, 26);
VX_AT(CVXConvoyPathEventData, steps, 28);

struct CVXUnitMoveAddDestEventData {
  CVXEventData header;
  DynamicID unit;
  uint16_t province;
  uint8_t flag;
  // The date starts at 28 because byte 27, after the flag, is padding. The year alone marks a
  // missing date, so the hour, day and month say nothing when it is 0.
  CDate date;  // year 0: none
};
VX_AT(CVXUnitMoveAddDestEventData, unit, 16);
VX_AT(CVXUnitMoveAddDestEventData, province, 24);
VX_AT(CVXUnitMoveAddDestEventData, flag, 26);
VX_AT(CVXUnitMoveAddDestEventData, date, 28);

struct CVXPatrolEventData {
  CVXEventData header;
  DynamicID unit;
  uint8_t flag;
};
VX_AT(CVXPatrolEventData, unit, 16);
VX_AT(CVXPatrolEventData, flag, 24);

struct CVXUnitEventData {
  CVXEventData header;
  DynamicID unit;
  uint8_t flag1;
  uint8_t flag2;
};
VX_AT(CVXUnitEventData, unit, 16);
VX_AT(CVXUnitEventData, flag1, 24);
VX_AT(CVXUnitEventData, flag2, 25);

struct CVXRedeployUnitEventData {
  CVXEventData header;
  DynamicID unit;
  uint16_t province;
};
VX_AT(CVXRedeployUnitEventData, unit, 16);
VX_AT(CVXRedeployUnitEventData, province, 24);

struct CVXRenameObjectEventData {
  CVXEventData header;
  CVXID object;
  // Room for 63 characters and the terminating zero, in bytes 24 to 87. The object is named by a
  // CVXID, which carries a type beside its number, so the block is not tied to one kind of object.
  char name[64];
};
VX_AT(CVXRenameObjectEventData, object, 16);
VX_AT(CVXRenameObjectEventData, name, 24);

// Same fields at the same offsets as CVXRedeployUnitEventData. Nothing in the payload separates
// the two; only the type in the header does.
struct CVXUnitServerMoveUpdateEventData {
  CVXEventData header;
  DynamicID unit;
  uint16_t province;
};
VX_AT(CVXUnitServerMoveUpdateEventData, unit, 16);
VX_AT(CVXUnitServerMoveUpdateEventData, province, 24);

struct CVXUnitFinishedEventData {
  CVXEventData header;
  uint8_t finished;
};
VX_AT(CVXUnitFinishedEventData, finished, 16);

// Both ids have the same type, so the compiler would accept them in either order. The named
// offsets catch a swap in this declaration, since stays would then be at 24 instead of 16, but not
// a swap where the block is filled in.
struct CVXUnitMergeEventData {
  CVXEventData header;
  DynamicID stays;
  DynamicID merged;
};
VX_AT(CVXUnitMergeEventData, stays, 16);
VX_AT(CVXUnitMergeEventData, merged, 24);

struct CVXTaskEventData {
  CVXEventData header;
  uint16_t subTask;
  uint16_t province;
};
VX_AT(CVXTaskEventData, subTask, 16);
VX_AT(CVXTaskEventData, province, 18);

// The order of the fields leaves no gap inside: two 16-bit fields fill 16 to 19, and the two flags
// end at 34, which is even and so fits a date. Only the tail is padded, from 46 to 48.
struct CVXMissionEventData {
  CVXEventData header;
  uint16_t mission;
  uint16_t province;
  CVXID id;
  float number;
  uint8_t flag1;
  uint8_t flag2;
  CDate start;
  CDate end;
};
VX_AT(CVXMissionEventData, mission, 16);
VX_AT(CVXMissionEventData, province, 18);
VX_AT(CVXMissionEventData, id, 20);
VX_AT(CVXMissionEventData, number, 28);
VX_AT(CVXMissionEventData, flag1, 32);
VX_AT(CVXMissionEventData, flag2, 33);
VX_AT(CVXMissionEventData, start, 34);
VX_AT(CVXMissionEventData, end, 40);

struct CVXUnitControlEventData {
  CVXEventData header;
  DynamicID unit;
  uint32_t country;
  uint8_t flag;
};
VX_AT(CVXUnitControlEventData, unit, 16);
VX_AT(CVXUnitControlEventData, country, 24);
VX_AT(CVXUnitControlEventData, flag, 28);

struct CVXParatroopEventData {
  CVXEventData header;
  DynamicID unit;
  DynamicID carrier;
};
VX_AT(CVXParatroopEventData, unit, 16);
VX_AT(CVXParatroopEventData, carrier, 24);

// ---- Units, divisions and leaders ----

// Army, air unit and fleet builds share this layout.
struct CVXBuildArmyEventData {
  CVXEventData header;
  uint32_t province;
  CVXID agent;  // NOID: none
  DynamicID unit;
  DynamicID leader;  // NOID: none
  // An empty name means a zero in the first byte, at 44; the other 63 bytes are sent all the same.
  // The block is 108 bytes long in each case.
  char name[64];     // empty: a name is generated
};
VX_AT(CVXBuildArmyEventData, province, 16);
VX_AT(CVXBuildArmyEventData, agent, 20);
VX_AT(CVXBuildArmyEventData, unit, 28);
VX_AT(CVXBuildArmyEventData, leader, 36);
VX_AT(CVXBuildArmyEventData, name, 44);
// The two derived types add nothing, so the checks on the army block hold for them as well, and a
// field added to the army block reaches all three.
struct CVXBuildAirEventData : CVXBuildArmyEventData {};
struct CVXBuildFleetEventData : CVXBuildArmyEventData {};

struct CVXCreateArmyOnFleetEventData {
  CVXEventData header;
  int32_t val;
  CVXID id;
  DynamicID army;
  DynamicID fleet;
};
VX_AT(CVXCreateArmyOnFleetEventData, val, 16);
VX_AT(CVXCreateArmyOnFleetEventData, id, 20);
VX_AT(CVXCreateArmyOnFleetEventData, army, 28);
VX_AT(CVXCreateArmyOnFleetEventData, fleet, 36);

struct CVXDivisionEventData {
  CVXEventData header;
  DynamicID division;
  // The three numbers are single bytes at 24, 25 and 26, so each one holds 0 to 255. Other blocks,
  // such as CVXNewModelData, keep the division type in 32 bits, and a larger number from there
  // would lose its upper bits here.
  uint8_t divisionType;
  uint8_t extra;
  uint8_t model;
  // Characters need no alignment, so the name starts at the odd offset 27 and ends at 27 + 64 =
  // 91.
  char name[64];  // empty: a name is generated
  // Takes the last byte up to 92. The compiler would pad to the same size without it, but a named
  // byte can be set by whoever fills the block.
  uint8_t fill;
};
VX_AT(CVXDivisionEventData, division, 16);
VX_AT(CVXDivisionEventData, divisionType, 24);
VX_AT(CVXDivisionEventData, extra, 25);
VX_AT(CVXDivisionEventData, model, 26);
VX_AT(CVXDivisionEventData, name, 27);
VX_AT(CVXDivisionEventData, fill, 91);

struct CVXAddDivisionEventData {
  CVXEventData header;
  DynamicID unit;
  DynamicID division;
  uint16_t value;
  // Starts at 36, not 34: two padding bytes follow the 16-bit value.
  int32_t minusOne;
};
VX_AT(CVXAddDivisionEventData, unit, 16);
VX_AT(CVXAddDivisionEventData, division, 24);
VX_AT(CVXAddDivisionEventData, value, 32);
VX_AT(CVXAddDivisionEventData, minusOne, 36);

struct CVXKillDivisionEventData {
  CVXEventData header;
  DynamicID division;
  // A CVXID has a type beside its number, so causes of different kinds fit into the same eight
  // bytes.
  CVXID cause;
  uint8_t disbanded;
};
VX_AT(CVXKillDivisionEventData, division, 16);
VX_AT(CVXKillDivisionEventData, cause, 24);
VX_AT(CVXKillDivisionEventData, disbanded, 32);

struct CVXUpgradeDivisionEventData {
  CVXEventData header;
  DynamicID division;
  int32_t val;
};
VX_AT(CVXUpgradeDivisionEventData, division, 16);
VX_AT(CVXUpgradeDivisionEventData, val, 24);

struct CVXReinforceDivisionEventData {
  CVXEventData header;
  DynamicID division;
  int32_t val;
};
VX_AT(CVXReinforceDivisionEventData, division, 16);
VX_AT(CVXReinforceDivisionEventData, val, 24);

struct CVXTransferTroopsEventData {
  CVXEventData header;
  DynamicID from;
  DynamicID to;
  uint32_t zero;
};
VX_AT(CVXTransferTroopsEventData, from, 16);
VX_AT(CVXTransferTroopsEventData, to, 24);
VX_AT(CVXTransferTroopsEventData, zero, 32);

// All three ids have one type, so mixing them up compiles without a warning where the block is
// filled. The offsets 16, 24 and 32 fix only what each name stands for.
struct CVXTransferLeaderEventData {
  CVXEventData header;
  DynamicID from;
  DynamicID to;
  DynamicID leader;
};
VX_AT(CVXTransferLeaderEventData, from, 16);
VX_AT(CVXTransferLeaderEventData, to, 24);
VX_AT(CVXTransferLeaderEventData, leader, 32);

struct CVXTransferDivisionEventData {
  CVXEventData header;
  DynamicID division;
  uint32_t country;
};
VX_AT(CVXTransferDivisionEventData, division, 16);
VX_AT(CVXTransferDivisionEventData, country, 24);

struct CVXUnitSizeLossesData {
  CVXEventData header;
  CVXID id;
  uint8_t flag1;
  uint8_t flag2;
  // The two flags end at 26, so the values start at 28 after two padding bytes.
  int32_t val1;
  int32_t val2;
  int32_t val3;
  int32_t val4;
};
VX_AT(CVXUnitSizeLossesData, id, 16);
VX_AT(CVXUnitSizeLossesData, flag1, 24);
VX_AT(CVXUnitSizeLossesData, flag2, 25);
VX_AT(CVXUnitSizeLossesData, val1, 28);
VX_AT(CVXUnitSizeLossesData, val2, 32);
VX_AT(CVXUnitSizeLossesData, val3, 36);
VX_AT(CVXUnitSizeLossesData, val4, 40);

// The payload holds two floats and no id, so only the header's receiver can tell which object the
// losses concern. The floats travel as raw bytes, not as text, and are not rounded on the way.
struct CVXDivisionLossesEventData {
  CVXEventData header;
  float strength;
  float organisation;
};
VX_AT(CVXDivisionLossesEventData, strength, 16);
VX_AT(CVXDivisionLossesEventData, organisation, 20);

// As with the losses block, the receiver in the header is the only id here.
struct CVXUpdateDivisionData {
  CVXEventData header;
  float value;
  int32_t val1;
  int32_t val2;
  int32_t val3;
  uint8_t flag;
};
VX_AT(CVXUpdateDivisionData, value, 16);
VX_AT(CVXUpdateDivisionData, val1, 20);
VX_AT(CVXUpdateDivisionData, val2, 24);
VX_AT(CVXUpdateDivisionData, val3, 28);
VX_AT(CVXUpdateDivisionData, flag, 32);

struct CVXSetDivisionCarrierData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXSetDivisionCarrierData, val, 16);

struct CVXUnitModifierData {
  CVXEventData header;
  float change;
  uint32_t index1;
  uint32_t index2;
};
VX_AT(CVXUnitModifierData, change, 16);
VX_AT(CVXUnitModifierData, index1, 20);
VX_AT(CVXUnitModifierData, index2, 24);

struct CVXCreateLeaderEventData {
  CVXEventData header;
  int32_t rank;
  // The six words keep bytes 20 to 43 whether or not they were filled, which holds kind at 44.
  // Nothing in the block tells a reader which case it has, so a handler cannot count on their
  // contents.
  int32_t vals[6];  // not written when the leader server builds the block
  int32_t kind;
  DynamicID leader;
  char name[64];
  CDate date1;
  // Follows date1 directly, at 120 + 6 = 126, and ends the block at 132 without padding.
  CDate date2;
};
VX_AT(CVXCreateLeaderEventData, rank, 16);
VX_AT(CVXCreateLeaderEventData, vals, 20);
VX_AT(CVXCreateLeaderEventData, kind, 44);
VX_AT(CVXCreateLeaderEventData, leader, 48);
VX_AT(CVXCreateLeaderEventData, name, 56);
VX_AT(CVXCreateLeaderEventData, date1, 120);
VX_AT(CVXCreateLeaderEventData, date2, 126);

struct CVXActivateLeaderEventData {
  CVXEventData header;
  DynamicID unit;
  DynamicID leader;
};
VX_AT(CVXActivateLeaderEventData, unit, 16);
VX_AT(CVXActivateLeaderEventData, leader, 24);

struct CVXRequestReplacementLeaderEventData {
  CVXEventData header;
  uint32_t country;
  DynamicID unit;
  DynamicID leader;
};
VX_AT(CVXRequestReplacementLeaderEventData, country, 16);
VX_AT(CVXRequestReplacementLeaderEventData, unit, 20);
VX_AT(CVXRequestReplacementLeaderEventData, leader, 28);

struct CVXRequestLeaderEventData {
  CVXEventData header;
  uint32_t country;
  CVXID id;
};
VX_AT(CVXRequestLeaderEventData, country, 16);
VX_AT(CVXRequestLeaderEventData, id, 20);

struct CVXLeaderEventData {
  CVXEventData header;
  DynamicID leader;
};
VX_AT(CVXLeaderEventData, leader, 16);

struct CVXPromoteLeaderEventData {
  CVXEventData header;
  DynamicID leader;
  uint8_t flag;
};
VX_AT(CVXPromoteLeaderEventData, leader, 16);
VX_AT(CVXPromoteLeaderEventData, flag, 24);

// The leader is a CVXID here and a DynamicID in the neighbouring blocks. Both are 8 bytes, so the
// offsets agree, but the types differ in code that handles both.
struct CVXLeaderValueEventData {
  CVXEventData header;
  CVXID leader;
  int32_t value;
};
VX_AT(CVXLeaderValueEventData, leader, 16);
VX_AT(CVXLeaderValueEventData, value, 24);

// ---- Convoys and transport ----

struct CVXCreateConvoyEventData {
  CVXEventData header;
  DynamicID convoy;
  int32_t number1;
  int32_t number2;
  // Both ends of the route are 32-bit numbers, whereas the steps of a convoy path are 16-bit.
  // Moving an id from here into a path narrows it.
  uint32_t startProvince;
  uint32_t endProvince;
  uint8_t supply;
};
VX_AT(CVXCreateConvoyEventData, convoy, 16);
VX_AT(CVXCreateConvoyEventData, number1, 24);
VX_AT(CVXCreateConvoyEventData, number2, 28);
VX_AT(CVXCreateConvoyEventData, startProvince, 32);
VX_AT(CVXCreateConvoyEventData, endProvince, 36);
VX_AT(CVXCreateConvoyEventData, supply, 40);

struct CVXConvoyEventData {
  CVXEventData header;
  DynamicID convoy;
  uint32_t value;
};
VX_AT(CVXConvoyEventData, convoy, 16);
VX_AT(CVXConvoyEventData, value, 24);

struct CVXConvoyLossesEventData {
  CVXEventData header;
  DynamicID convoy;
  int32_t val1;
  int32_t val2;
  int32_t val3;
  // The id can start at 36 because it aligns to 4. The block ends at 44.
  DynamicID attacker;
};
VX_AT(CVXConvoyLossesEventData, convoy, 16);
VX_AT(CVXConvoyLossesEventData, val1, 24);
VX_AT(CVXConvoyLossesEventData, val2, 28);
VX_AT(CVXConvoyLossesEventData, val3, 32);
VX_AT(CVXConvoyLossesEventData, attacker, 36);

struct CVXSendToConvoysEventData {
  CVXEventData header;
  DynamicID division;
};
VX_AT(CVXSendToConvoysEventData, division, 16);

// ---- Countries and provinces ----

struct CVXProvEventData {
  CVXEventData header;
  uint32_t province;
  uint8_t flag;
};
VX_AT(CVXProvEventData, province, 16);
VX_AT(CVXProvEventData, flag, 20);

struct CVXCountryEventData {
  CVXEventData header;
  uint32_t country;
  uint8_t flag;
};
VX_AT(CVXCountryEventData, country, 16);
VX_AT(CVXCountryEventData, flag, 20);

struct CVXCountryIDEventData {
  CVXEventData header;
  uint32_t country;
  uint8_t flag;
};
VX_AT(CVXCountryIDEventData, country, 16);
VX_AT(CVXCountryIDEventData, flag, 20);

struct CVXCreateCountryEventData {
  CVXEventData header;
  uint32_t country;
  uint32_t country2;
  uint8_t flag1;
  uint8_t flag2;
  uint8_t flag3;
  uint16_t count;
  // One byte of padding follows the three flags and two follow the count, which puts the list at
  // 32. Three provinces fill bytes 32 to 43, so that block takes 44 bytes where sizeof gives 36.
  uint32_t provinces[1];  // run on past the structure
};
VX_AT(CVXCreateCountryEventData, country, 16);
VX_AT(CVXCreateCountryEventData, country2, 20);
VX_AT(CVXCreateCountryEventData, flag1, 24);
VX_AT(CVXCreateCountryEventData, flag2, 25);
VX_AT(CVXCreateCountryEventData, flag3, 26);
VX_AT(CVXCreateCountryEventData, count, 28);
VX_AT(CVXCreateCountryEventData, provinces, 32);

struct CVXCivilWarEventData {
  CVXEventData header;
  uint32_t country;
};
VX_AT(CVXCivilWarEventData, country, 16);

struct CVXCivilWarSplitEventData {
  CVXEventData header;
  uint32_t country;
};
VX_AT(CVXCivilWarSplitEventData, country, 16);

struct CVXSetAllowedToSendDateEventData {
  CVXEventData header;
  uint32_t country;
  // A payload date beside the one in the header. It ends at 26, and the block is padded to 28.
  CDate date;
};
VX_AT(CVXSetAllowedToSendDateEventData, country, 16);
VX_AT(CVXSetAllowedToSendDateEventData, date, 20);

struct CVXAddProvResourceEventData {
  CVXEventData header;
  int32_t kind;
  uint32_t province;
  int32_t amount;
};
VX_AT(CVXAddProvResourceEventData, kind, 16);
VX_AT(CVXAddProvResourceEventData, province, 20);
VX_AT(CVXAddProvResourceEventData, amount, 24);

struct CVXProvinceIncomeData {
  CVXEventData header;
  float change;
};
VX_AT(CVXProvinceIncomeData, change, 16);

struct CVXProvinceKeypointsData {
  CVXEventData header;
  uint32_t province;
  int32_t change;
};
VX_AT(CVXProvinceKeypointsData, province, 16);
VX_AT(CVXProvinceKeypointsData, change, 20);

struct CVXAddBuildingEvenData {
  CVXEventData header;
  uint32_t kind;
  float amount;
  uint32_t province;
};
VX_AT(CVXAddBuildingEvenData, kind, 16);
VX_AT(CVXAddBuildingEvenData, amount, 20);
VX_AT(CVXAddBuildingEvenData, province, 24);

struct CVXPortTakeoverEventData {
  CVXEventData header;
  uint32_t province;
  uint32_t value;
  uint8_t zero;
};
VX_AT(CVXPortTakeoverEventData, province, 16);
VX_AT(CVXPortTakeoverEventData, value, 20);
VX_AT(CVXPortTakeoverEventData, zero, 24);

struct CVXVpData {
  CVXEventData header;
  float points;
  uint32_t source;
};
VX_AT(CVXVpData, points, 16);
VX_AT(CVXVpData, source, 20);

struct CVXGameEventEventData {
  CVXEventData header;
  CVXID event;
  // A full id with its type, where most blocks of this group store a country as a plain 32-bit
  // number. Copying one form into the other needs a conversion, not a byte copy: the sizes are 8
  // and 4.
  CVXID country;
  // Travels with the event, so machines that draw their random choices from it start alike.
  int32_t seed;
};
VX_AT(CVXGameEventEventData, event, 16);
VX_AT(CVXGameEventEventData, country, 24);
VX_AT(CVXGameEventEventData, seed, 32);

// ---- Diplomacy, wars, alliances and peace ----

struct CVXDiplomaticEventData {
  CVXEventData header;
  uint32_t action;
  uint32_t kind;
  uint32_t fromCountry;
  uint32_t toCountry;
  uint32_t zero;
  CVXID object;
  // Four lists of five places take 80 bytes, 44 to 123. lists[2][3] is word 2 * 5 + 3 = 13 and so
  // lies at 44 + 52 = 96. The places are unsigned, so an empty one reads as 4294967295 and has to
  // be tested against that value before it is used as a number.
  uint32_t lists[4][5];  // the trade deal's four lists, -1 for an empty place
  float supplies;
  float oil;
  float energy;
  float rareMaterials;
  float metal;
  float money;
  // The two bytes at 148 and 149 are followed by two of padding, which makes 152 in all.
  uint8_t standing1;
  uint8_t standing2;
};
VX_AT(CVXDiplomaticEventData, action, 16);
VX_AT(CVXDiplomaticEventData, kind, 20);
VX_AT(CVXDiplomaticEventData, fromCountry, 24);
VX_AT(CVXDiplomaticEventData, toCountry, 28);
VX_AT(CVXDiplomaticEventData, zero, 32);
VX_AT(CVXDiplomaticEventData, object, 36);
VX_AT(CVXDiplomaticEventData, lists, 44);
VX_AT(CVXDiplomaticEventData, supplies, 124);
VX_AT(CVXDiplomaticEventData, oil, 128);
VX_AT(CVXDiplomaticEventData, energy, 132);
VX_AT(CVXDiplomaticEventData, rareMaterials, 136);
VX_AT(CVXDiplomaticEventData, metal, 140);
VX_AT(CVXDiplomaticEventData, money, 144);
VX_AT(CVXDiplomaticEventData, standing1, 148);
VX_AT(CVXDiplomaticEventData, standing2, 149);

// The two sides have ids of their own beside the war's, so a machine handling the block can use
// the same three ids as the sender instead of making up new ones.
struct CVXWarEventData {
  CVXEventData header;
  DynamicID war;
  DynamicID attackers;
  DynamicID defenders;
  uint32_t fromCountry;  // the sender
  uint32_t toCountry;
  uint8_t zero;
};
VX_AT(CVXWarEventData, war, 16);
VX_AT(CVXWarEventData, attackers, 24);
VX_AT(CVXWarEventData, defenders, 32);
VX_AT(CVXWarEventData, fromCountry, 40);
VX_AT(CVXWarEventData, toCountry, 44);
VX_AT(CVXWarEventData, zero, 48);

struct CVXLeaveWarEventData {
  CVXEventData header;
  DynamicID war;
};
VX_AT(CVXLeaveWarEventData, war, 16);

struct CVXRequestSplitWarEventData {
  CVXEventData header;
  DynamicID war;
  uint32_t country1;
  uint32_t country2;
};
VX_AT(CVXRequestSplitWarEventData, war, 16);
VX_AT(CVXRequestSplitWarEventData, country1, 24);
VX_AT(CVXRequestSplitWarEventData, country2, 28);

struct CVXSplitWarEventData {
  CVXEventData header;
  // Seven ids take 56 bytes and put country1 at 72. The array gives the ids no names, so their
  // order is an agreement between the code that fills it and the code that reads it; a mix-up
  // changes no offset and compiles cleanly.
  DynamicID ids[7];  // the war and the alliances before and after the split
  uint32_t country1;
  uint32_t country2;
};
VX_AT(CVXSplitWarEventData, ids, 16);
VX_AT(CVXSplitWarEventData, country1, 72);
VX_AT(CVXSplitWarEventData, country2, 76);

struct CVXWhitePeaceEventData {
  CVXEventData header;
  DynamicID war;
};
VX_AT(CVXWhitePeaceEventData, war, 16);

struct CVXAllianceEventData {
  CVXEventData header;
  uint32_t otherCountry;
  DynamicID alliance;
  uint32_t country;  // the sender
  uint8_t flag;
};
VX_AT(CVXAllianceEventData, otherCountry, 16);
VX_AT(CVXAllianceEventData, alliance, 20);
VX_AT(CVXAllianceEventData, country, 28);
VX_AT(CVXAllianceEventData, flag, 32);

struct CVXCreateAllianceEventData {
  CVXEventData header;
  int32_t val;
  DynamicID alliance;
  uint32_t founder;
  uint8_t flag1;
  // Starts at 34 because a date needs an even offset and flag1 ends at 33. It ends at 40, where
  // offerFlag follows directly; three padding bytes then bring offerCountry to 44.
  CDate founded;
  uint8_t offerFlag;
  uint32_t offerCountry;
};
VX_AT(CVXCreateAllianceEventData, val, 16);
VX_AT(CVXCreateAllianceEventData, alliance, 20);
VX_AT(CVXCreateAllianceEventData, founder, 28);
VX_AT(CVXCreateAllianceEventData, flag1, 32);
VX_AT(CVXCreateAllianceEventData, founded, 34);
VX_AT(CVXCreateAllianceEventData, offerFlag, 40);
VX_AT(CVXCreateAllianceEventData, offerCountry, 44);

// Both countries are plain 32-bit numbers, so exchanging them when filling the block would reverse
// the annexation without any error.
struct CVXAnnexationEventData {
  CVXEventData header;
  uint32_t annexing;  // the sender
  uint32_t annexed;
  uint8_t flag1;
  uint8_t flag2;
};
VX_AT(CVXAnnexationEventData, annexing, 16);
VX_AT(CVXAnnexationEventData, annexed, 20);
VX_AT(CVXAnnexationEventData, flag1, 24);
VX_AT(CVXAnnexationEventData, flag2, 25);

struct CVXTwoCountryEventData {
  CVXEventData header;
  // The other country comes first and the country second, the same order as in
  // CVXAllianceEventData, where the sender is the later field. The first field of the payload is
  // therefore not the sender.
  uint32_t otherCountry;
  uint32_t country;
  uint8_t flag1;
  uint8_t flag2;
  uint8_t flag3;
};
VX_AT(CVXTwoCountryEventData, otherCountry, 16);
VX_AT(CVXTwoCountryEventData, country, 20);
VX_AT(CVXTwoCountryEventData, flag1, 24);
VX_AT(CVXTwoCountryEventData, flag2, 25);
VX_AT(CVXTwoCountryEventData, flag3, 26);

struct CVXPeaceOfferEventData {
  CVXEventData header;
  uint32_t otherCountry;
  DynamicID offer;
  uint32_t country;  // the sender
};
VX_AT(CVXPeaceOfferEventData, otherCountry, 16);
VX_AT(CVXPeaceOfferEventData, offer, 20);
VX_AT(CVXPeaceOfferEventData, country, 28);

struct CVXCreatePeaceOfferEventData {
  CVXEventData header;
  int32_t offeringCountry;
  DynamicID offer;
  DynamicID war;
  uint32_t fromCountry;
  uint32_t toCountry;
  int32_t kind;
  int32_t val1;
  uint8_t separateOffering;
  uint8_t separateOther;
  uint8_t demands;
  // Completes the group of four single bytes, 52 to 55, so that val2 starts at 56. The four flags
  // at 68 to 71 need no fill.
  uint8_t fill1;
  int32_t val2;
  float value;
  int32_t val3;
  uint8_t flag;
  uint8_t puppet;
  uint8_t militaryAccess;
  uint8_t flag2;
  uint16_t count;
  // Count ends at 74 and the pairs need 4-byte alignment, so these two bytes bring them to 76.
  uint8_t fill2[2];
  // The two declared words are one pair. Pair i starts at 76 + 8 * i, with the province in pairs[2
  // * i] and the country in pairs[2 * i + 1]; the third pair, i = 2, is at 92 and beyond the 84
  // bytes of sizeof.
  uint32_t pairs[2];  // province id and the country that gets it, run on past the structure
};
VX_AT(CVXCreatePeaceOfferEventData, offeringCountry, 16);
VX_AT(CVXCreatePeaceOfferEventData, offer, 20);
VX_AT(CVXCreatePeaceOfferEventData, war, 28);
VX_AT(CVXCreatePeaceOfferEventData, fromCountry, 36);
VX_AT(CVXCreatePeaceOfferEventData, toCountry, 40);
VX_AT(CVXCreatePeaceOfferEventData, kind, 44);
VX_AT(CVXCreatePeaceOfferEventData, val1, 48);
VX_AT(CVXCreatePeaceOfferEventData, separateOffering, 52);
VX_AT(CVXCreatePeaceOfferEventData, separateOther, 53);
VX_AT(CVXCreatePeaceOfferEventData, demands, 54);
VX_AT(CVXCreatePeaceOfferEventData, val2, 56);
VX_AT(CVXCreatePeaceOfferEventData, value, 60);
VX_AT(CVXCreatePeaceOfferEventData, val3, 64);
VX_AT(CVXCreatePeaceOfferEventData, flag, 68);
VX_AT(CVXCreatePeaceOfferEventData, puppet, 69);
VX_AT(CVXCreatePeaceOfferEventData, militaryAccess, 70);
VX_AT(CVXCreatePeaceOfferEventData, flag2, 71);
VX_AT(CVXCreatePeaceOfferEventData, count, 72);
VX_AT(CVXCreatePeaceOfferEventData, pairs, 76);

struct CVXRelationEventData {
  CVXEventData header;
  float change;
  int32_t val1;
  int32_t val2;
  uint32_t otherCountry;
};
VX_AT(CVXRelationEventData, change, 16);
VX_AT(CVXRelationEventData, val1, 20);
VX_AT(CVXRelationEventData, val2, 24);
VX_AT(CVXRelationEventData, otherCountry, 28);

struct CVXGetTechEventData {
  CVXEventData header;
  CVXID technology;
  uint32_t otherCountry;
  uint32_t value;
};
VX_AT(CVXGetTechEventData, technology, 16);
VX_AT(CVXGetTechEventData, otherCountry, 24);
VX_AT(CVXGetTechEventData, value, 28);

struct CVXGiftEventData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
};
VX_AT(CVXGiftEventData, val1, 16);
VX_AT(CVXGiftEventData, val2, 20);

// ---- Production, research, projects and constructions ----

struct CVXInvestmentEventData {
  CVXEventData header;
  uint32_t country;
  // Five floats in bytes 20 to 39, found by position alone. A sixth share would change no checked
  // offset, only the size, so it is the size table that would stop the build.
  float shares[5];
};
VX_AT(CVXInvestmentEventData, country, 16);
VX_AT(CVXInvestmentEventData, shares, 20);

struct CVXPolicyEventData {
  CVXEventData header;
  uint32_t slider;
  int32_t position;
  uint32_t country;
  uint8_t byEvent;
};
VX_AT(CVXPolicyEventData, slider, 16);
VX_AT(CVXPolicyEventData, position, 20);
VX_AT(CVXPolicyEventData, country, 24);
VX_AT(CVXPolicyEventData, byEvent, 28);

struct CVXDevelopmentEventData {
  CVXEventData header;
  CVXID country;
  DynamicID series;
  // Type, brigade, models and item count are single bytes in this block, which keeps it at 96
  // bytes. Each holds at most 255: an item count of 300 would arrive as 44.
  uint8_t itemType;
  uint8_t brigade;
  uint16_t province;
  // Shorter than the 64-byte names of most other blocks. A terminated name has 39 characters at
  // most, so a longer one has to be cut before it is copied in, or it would run into model at 76.
  char name[40];
  uint8_t model;
  uint8_t brigadeModel;
  uint8_t items;
  uint8_t fill;
  uint32_t days;
  float cost;
  float manpower;
  uint32_t seriesKind;
};
VX_AT(CVXDevelopmentEventData, country, 16);
VX_AT(CVXDevelopmentEventData, series, 24);
VX_AT(CVXDevelopmentEventData, itemType, 32);
VX_AT(CVXDevelopmentEventData, brigade, 33);
VX_AT(CVXDevelopmentEventData, province, 34);
VX_AT(CVXDevelopmentEventData, name, 36);
VX_AT(CVXDevelopmentEventData, model, 76);
VX_AT(CVXDevelopmentEventData, brigadeModel, 77);
VX_AT(CVXDevelopmentEventData, items, 78);
VX_AT(CVXDevelopmentEventData, days, 80);
VX_AT(CVXDevelopmentEventData, cost, 84);
VX_AT(CVXDevelopmentEventData, manpower, 88);
VX_AT(CVXDevelopmentEventData, seriesKind, 92);

struct CVXDeployDevelopmentEventData {
  CVXEventData header;
  // Four ids in bytes 16 to 47, told apart only by their index. Filler and handler must keep the
  // same order.
  CVXID ids[4];
  uint32_t value;
};
VX_AT(CVXDeployDevelopmentEventData, ids, 16);
VX_AT(CVXDeployDevelopmentEventData, value, 48);

struct CVXPrioDevelopmentEventData {
  CVXEventData header;
  DynamicID development;
  int32_t priority;
};
VX_AT(CVXPrioDevelopmentEventData, development, 16);
VX_AT(CVXPrioDevelopmentEventData, priority, 24);

struct CVXProjectEventData {
  CVXEventData header;
  CVXID id;
  DynamicID project;
};
VX_AT(CVXProjectEventData, id, 16);
VX_AT(CVXProjectEventData, project, 24);

// The technology is a CVXID, while project and team are DynamicIDs. All four ids are 8 bytes,
// which puts them at 16, 24, 32 and 40.
struct CVXStartProjectEventData {
  CVXEventData header;
  CVXID id;
  CVXID technology;
  DynamicID project;
  DynamicID team;
};
VX_AT(CVXStartProjectEventData, id, 16);
VX_AT(CVXStartProjectEventData, technology, 24);
VX_AT(CVXStartProjectEventData, project, 32);
VX_AT(CVXStartProjectEventData, team, 40);

struct CVXProvinceProjectEventData {
  CVXEventData header;
  int32_t val1;
  CVXID id;
  int32_t val2;
};
VX_AT(CVXProvinceProjectEventData, val1, 16);
VX_AT(CVXProvinceProjectEventData, id, 20);
VX_AT(CVXProvinceProjectEventData, val2, 28);

struct CVXConstructionSpriteEventData {
  CVXEventData header;
  DynamicID construction;
  uint32_t province;
};
VX_AT(CVXConstructionSpriteEventData, construction, 16);
VX_AT(CVXConstructionSpriteEventData, province, 24);

struct CVXIdentityEventData {
  CVXEventData header;
  CVXID object;
  uint32_t value;
};
VX_AT(CVXIdentityEventData, object, 16);
VX_AT(CVXIdentityEventData, value, 24);

struct CVXDynamicIDEventData {
  CVXEventData header;
  DynamicID object;
};
VX_AT(CVXDynamicIDEventData, object, 16);

struct CVXMaintenanceEventData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
  float f;
};
VX_AT(CVXMaintenanceEventData, val1, 16);
VX_AT(CVXMaintenanceEventData, val2, 20);
VX_AT(CVXMaintenanceEventData, f, 24);

struct CVXBoostEventData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
  int32_t val3;
};
VX_AT(CVXBoostEventData, val1, 16);
VX_AT(CVXBoostEventData, val2, 20);
VX_AT(CVXBoostEventData, val3, 24);

struct CVXBuildEventData {
  CVXEventData header;
  int32_t val;
  CVXID id;
};
VX_AT(CVXBuildEventData, val, 16);
VX_AT(CVXBuildEventData, id, 20);

struct CVXNewModelData {
  CVXEventData header;
  int32_t model;
  uint32_t divisionType;
  uint8_t brigade;
};
VX_AT(CVXNewModelData, model, 16);
VX_AT(CVXNewModelData, divisionType, 20);
VX_AT(CVXNewModelData, brigade, 24);

// The brigade byte is at 21 here and at 24 in CVXNewModelData, although both blocks give a
// division type. Their payloads cannot be read through each other.
struct CVXActivateDivisionTypeData {
  CVXEventData header;
  uint32_t divisionType;
  uint8_t value;
  uint8_t brigade;
};
VX_AT(CVXActivateDivisionTypeData, divisionType, 16);
VX_AT(CVXActivateDivisionTypeData, value, 20);
VX_AT(CVXActivateDivisionTypeData, brigade, 21);

struct CVXDeactivateTechData {
  CVXEventData header;
  uint32_t technology;
};
VX_AT(CVXDeactivateTechData, technology, 16);

struct CVXTickResourceEventData {
  CVXEventData header;
  uint32_t resource;
};
VX_AT(CVXTickResourceEventData, resource, 16);

struct CVXResourceData {
  CVXEventData header;
  float amount;
  // Signed, so that -1 can be tested directly, unlike the unsigned province fields in other
  // blocks. The test has to come before the number is used to look up a province.
  int32_t province;  // -1: the country's own stock
};
VX_AT(CVXResourceData, amount, 16);
VX_AT(CVXResourceData, province, 20);

// ---- Government and ministers ----

struct CVXChangeMinisterEventData {
  CVXEventData header;
  uint32_t position;
  DynamicID minister;
  uint8_t flag;
};
VX_AT(CVXChangeMinisterEventData, position, 16);
VX_AT(CVXChangeMinisterEventData, minister, 20);
VX_AT(CVXChangeMinisterEventData, flag, 28);

// The minister is at 20 as in CVXChangeMinisterEventData, but the position moves from 16 to 28 and
// another value stands at 16. Code shared between the two would take that value for the position.
struct CVXShadowMinisterEventData {
  CVXEventData header;
  uint32_t value;
  DynamicID minister;
  uint32_t position;
};
VX_AT(CVXShadowMinisterEventData, value, 16);
VX_AT(CVXShadowMinisterEventData, minister, 20);
VX_AT(CVXShadowMinisterEventData, position, 28);

struct CVXMinisterValueEventData {
  CVXEventData header;
  CVXID minister;
  int32_t value;
};
VX_AT(CVXMinisterValueEventData, minister, 16);
VX_AT(CVXMinisterValueEventData, value, 24);

struct CVXDissentEventData {
  CVXEventData header;
  float change;
};
VX_AT(CVXDissentEventData, change, 16);

struct CVXPurgeEventData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
};
VX_AT(CVXPurgeEventData, val1, 16);
VX_AT(CVXPurgeEventData, val2, 20);

struct CVXRegimeFallsEventData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXRegimeFallsEventData, val, 16);

// The flag events carry the flag's name itself, so the block means the same on every machine.
// The first word stays zero where a reference to the name would sit; the value keeps offset 20.
struct CVXFlagEventData {
  CVXEventData header;
  uint32_t zero;
  // A flag's value has 16 bits and so ranges from -32768 to 32767. The two fill bytes behind it
  // bring the name to 24.
  int16_t value;
  uint8_t fill[2];
  // Sending the text costs 64 bytes per event but needs no agreement on numbering between
  // machines. A longer name has to be cut, and names that agree in their first 63 characters would
  // then become the same flag.
  char name[64];  // at most 63 characters and the terminating zero
};
VX_AT(CVXFlagEventData, zero, 16);
VX_AT(CVXFlagEventData, value, 20);
VX_AT(CVXFlagEventData, name, 24);

// ---- Modifiers set by historical-event commands ----

struct CVXChangeModifierEventData {
  CVXEventData header;
  int32_t amount;
  CDate duration;
};
VX_AT(CVXChangeModifierEventData, amount, 16);
VX_AT(CVXChangeModifierEventData, duration, 20);

struct CVXResearchModifierData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
};
VX_AT(CVXResearchModifierData, val1, 16);
VX_AT(CVXResearchModifierData, val2, 20);

// Same shape as CVXChanceModifierData: a float at 16 and a selector at 20. The selector means
// something different in each, so the type in the header has to be right.
struct CVXIndustrialModifierData {
  CVXEventData header;
  float value;
  uint32_t which;
};
VX_AT(CVXIndustrialModifierData, value, 16);
VX_AT(CVXIndustrialModifierData, which, 20);

struct CVXChanceModifierData {
  CVXEventData header;
  float value;
  uint32_t which;
};
VX_AT(CVXChanceModifierData, value, 16);
VX_AT(CVXChanceModifierData, which, 20);

struct CVXEfficiencyModifierData {
  CVXEventData header;
  float value;
  // Signed here and unsigned in the two blocks above. A negative number keeps its sign in this
  // one, while there -1 would read as 4294967295.
  int32_t which;
};
VX_AT(CVXEfficiencyModifierData, value, 16);
VX_AT(CVXEfficiencyModifierData, which, 20);

struct CVXAAModifierData {
  CVXEventData header;
  float percent;
};
VX_AT(CVXAAModifierData, percent, 16);

struct CVXCarrierLevelData {
  CVXEventData header;
  uint32_t level;
};
VX_AT(CVXCarrierLevelData, level, 16);

struct CVXMinisubBonusData {
  CVXEventData header;
  float value;
};
VX_AT(CVXMinisubBonusData, value, 16);

struct CVXDetectUnitsEventData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
};
VX_AT(CVXDetectUnitsEventData, val1, 16);
VX_AT(CVXDetectUnitsEventData, val2, 20);

struct CVXWeatherPatternData {
  CVXEventData header;
  DynamicID pattern;
  int32_t value1;
  int32_t value2;
};
VX_AT(CVXWeatherPatternData, pattern, 16);
VX_AT(CVXWeatherPatternData, value1, 24);
VX_AT(CVXWeatherPatternData, value2, 28);

// No payload: the type, date and receiver in the 16 header bytes are all it carries. The empty
// structure still gives the class table a type and a size to check.
struct CVXDoubleNukeProdEventData {
  CVXEventData header;
};

struct CVXSabotageEventData {
  CVXEventData header;
};

// ---- Further economy and ruler blocks ----

struct CVXCOTData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXCOTData, val, 16);

struct CVXInflationEventData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXInflationEventData, val, 16);

struct CVXEconomicBoomEventData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXEconomicBoomEventData, val, 16);

struct CVXEfficiencyData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXEfficiencyData, val, 16);

struct CVXMoneyEventData {
  CVXEventData header;
  int32_t val1;
  int32_t val2;
};
VX_AT(CVXMoneyEventData, val1, 16);
VX_AT(CVXMoneyEventData, val2, 20);

struct CVXDetoriateWarscoreEventData {
  CVXEventData header;
  int32_t val;
};
VX_AT(CVXDetoriateWarscoreEventData, val, 16);

struct CVXMonarchEventData {
  CVXEventData header;
  CVXID id;
  int32_t val;
};
VX_AT(CVXMonarchEventData, id, 16);
VX_AT(CVXMonarchEventData, val, 24);

struct CVXCreateMonarchEventData {
  CVXEventData header;
  // Seven single bytes, 16 to 22, each from 0 to 255. The fill byte at 23 completes the second
  // group of four, so that val is at 24.
  uint8_t values[7];
  uint8_t fill;
  int32_t val;
  CVXID id;
  // Half the length of the name in CVXMonarchNameEventData: 31 characters and the zero here, 63
  // there. A name from that block may not fit into this one.
  char name[32];
  CDate date1;
  // The two dates fill 68 to 79 without a gap, and the three single bytes follow at 80, 81 and 82.
  // One byte of padding makes 84.
  CDate date2;
  uint8_t value1;
  uint8_t value2;
  uint8_t value3;
};
VX_AT(CVXCreateMonarchEventData, values, 16);
VX_AT(CVXCreateMonarchEventData, val, 24);
VX_AT(CVXCreateMonarchEventData, id, 28);
VX_AT(CVXCreateMonarchEventData, name, 36);
VX_AT(CVXCreateMonarchEventData, date1, 68);
VX_AT(CVXCreateMonarchEventData, date2, 74);
VX_AT(CVXCreateMonarchEventData, value1, 80);
VX_AT(CVXCreateMonarchEventData, value2, 81);
VX_AT(CVXCreateMonarchEventData, value3, 82);

struct CVXMonarchNameEventData {
  CVXEventData header;
  char name[64];
};
VX_AT(CVXMonarchNameEventData, name, 16);

// Every block's size, as the class table gives it.
#define VX_EVENT_CLASS(Class, Data, Size) static_assert(sizeof(Data) == (Size), #Data);
// The included table expands each of its entries through one of the two macros, here into a size
// check that ignores the class name; both are removed afterwards so the table can be included
// elsewhere with other meanings. Sizes catch what offsets miss: a 32-bit field appended to
// CVXIntData leaves value at 16 but makes the block 24 bytes instead of 20. A byte appended to
// CVXSetCountryEventData disappears into its tail padding, so neither check reports it.
#define VX_EVENT_OWN_CLASS(Class, Data, Size) static_assert(sizeof(Data) == (Size), #Data);
#include "session/EventClasses.def"
#undef VX_EVENT_CLASS
#undef VX_EVENT_OWN_CLASS
