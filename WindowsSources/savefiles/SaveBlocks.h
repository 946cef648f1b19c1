#pragma once
// The blocks the saved-game code writes and reads for objects of other folders, and the links it
// fills when it starts.
#include <cstdint>

class CBuilding;
class CDivision;
class CLScript;
class CVXParser;

// True while the file being read is a saved game (its header says "saved"), false for a
// scenario.
bool ReadingSavedGame();

// A province building's own block: type, location, size and current size.
CLScript* BuildingScript(const CBuilding& building);
int ReadBuildingBlock(CBuilding& building, CVXParser& parser);
// A division's own block: the part every kind writes, then the kind's values. The reader takes
// the block after its "{" to its "}"; a scenario's division is built from its model.
CLScript* DivisionScript(const CDivision& division);
int ReadDivisionBlock(CDivision& division, CVXParser& parser);

// The building kind 1-10 of a production keyword (0 for any other word), and back.
int ProductionKindOf(uint32_t keyword);
uint32_t ProductionKeyword(int kind);

// The keyword of a division type 0-29, a brigade kind 0-14, a mission type 0-29 and a unit
// modifier kind 0-44; and back (the unknown index of each table for other words).
uint32_t DivisionTypeKeyword(int type);
uint32_t BrigadeKindKeyword(int kind);
uint32_t MissionKeyword(int mission);
uint32_t ModifierKeyword(int modifier);
int DivisionTypeOf(uint32_t keyword);  // 30 for none; "transports" names the transport
int BrigadeKindOf(uint32_t keyword);   // 15 for none
int MissionOf(uint32_t keyword);       // 0 for none
int ModifierOf(uint32_t keyword);      // -1 for none

// Fills the script reader's and writer's entries for provinces and countries.
void InstallSaveLinks();
