#pragma once
// The blocks the saved-game code writes and reads for objects of other folders, the country
// block's keys that such objects hold, and the links it fills when it starts.
#include <cstdint>

class CBuilding;
class CDivision;
class CVXCountry;
class CVXLeader;
class CVXUnit;
class CLScript;
class CLSList;
class CVXID;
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

// A block's first two statements, its id and its name (empty for none).
CLSList* IdentifiedBlock(const CVXID& id, const char* name);
// The answer of a reader run on a new object, which is freed again when the reader stops the
// load.
template <class Object, class Read>
int ReadNewObject(Object* object, Read read) {
  try {
    return read(*object);
  } catch (...) {
    delete object;
    throw;
  }
}

// A leader's block. The reader takes it after its "{" to its "}": the statements change the fresh
// leader until an id names a leader that exists, and from there that leader (given in updated);
// it answers 0, or -3 when it changed an existing leader (the fresh one is then the caller's to
// drop).
CLScript* LeaderScript(const CVXLeader& leader);
int ReadLeaderBlock(CVXLeader& fresh, CVXParser& parser, CVXLeader** updated);
// The country's leader table read from a script file of the data folder; false when it cannot be
// opened.
bool ReadLeaderTableFile(CVXCountry& country, CVXParser& parser, const char* name);
// The end of a country block: the leaders it named dormant retire, and a country without a
// table given reads its historical leader file when there is one.
void RetireDormantLeaders(CVXCountry& country);
void ForgetDormantLeaders();
void ReadHistoricalLeaders(CVXCountry& country, CVXParser& parser);

// A unit's block: UnitCommonScript writes the part every kind writes, UnitScript the whole block
// with the kind's statements and the units aboard. The reader takes the block after its "{" to
// its "}" into a unit made for its kind and country; 0, or -2 for a malformed path.
CLScript* UnitCommonScript(const CVXUnit& unit);
CLScript* UnitScript(const CVXUnit& unit);
int ReadUnitBlock(CVXUnit& unit, CVXParser& parser);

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

// One key of the country block whose statements objects of other folders hold. Read takes the
// parser's current statement (key, "=" and value read; a block value's "{" too) and reads its
// value into the country; Write appends the country's statements of the key to the block, in the
// order the block writes them. A key without a reader is kept as read and written back
// unchanged.
struct SCountryKey {
  uint32_t key;
  void (*Read)(CVXCountry& country, CVXParser& parser);
  void (*Write)(const CVXCountry& country, CLSList* block);
};
// The key's reader and writer, null for a key the country block reads itself.
const SCountryKey* CountryKeyEntry(uint32_t key);

// The readers and writers of the country block's keys, by the objects they make.
namespace countrykeys {
// Leaders: the free leaders, leaders taken over, the leaders retiring and the leader table.
void ReadLeader(CVXCountry& country, CVXParser& parser);
void WriteLeaders(const CVXCountry& country, CLSList* block);
void StealLeader(CVXCountry& country, CVXParser& parser);
void ReadDormantLeaders(CVXCountry& country, CVXParser& parser);
void ReadLeaderTable(CVXCountry& country, CVXParser& parser);
void WriteLeaderTable(const CVXCountry& country, CLSList* block);
// The policy, the relations and the standing free trade.
void ReadPolicy(CVXCountry& country, CVXParser& parser);
void WritePolicy(const CVXCountry& country, CLSList* block);
void ReadDiplomacy(CVXCountry& country, CVXParser& parser);
void WriteDiplomacy(const CVXCountry& country, CLSList* block);
void ReadFreeTrade(CVXCountry& country, CVXParser& parser);
void WriteFreeTrade(const CVXCountry& country, CLSList* block);
// Ministers, research teams and projects. A country block's reader begins by forgetting the
// count of ministers the last block left; CountedMinisters is the world's count of the
// country's ministers as ReadMinister bounds it (kept between the block's ministers).
void BeginCountryBlock();
int CountedMinisters(int country);
void ReadMinister(CVXCountry& country, CVXParser& parser);
void ReadTeam(CVXCountry& country, CVXParser& parser);
void WriteTeams(const CVXCountry& country, CLSList* block);
void ReadProject(CVXCountry& country, CVXParser& parser);
// Production lines of every kind (all written under the province line key) and convoys.
void ReadLine(CVXCountry& country, CVXParser& parser);
void WriteLines(const CVXCountry& country, CLSList* block);
void ReadConvoy(CVXCountry& country, CVXParser& parser);
void WriteConvoys(const CVXCountry& country, CLSList* block);
// Units of every kind (all written under the army key).
void ReadUnit(CVXCountry& country, CVXParser& parser);
void WriteUnits(const CVXCountry& country, CLSList* block);
// The force pool's divisions of every kind (all written under the land division key).
void ReadPoolDivision(CVXCountry& country, CVXParser& parser);
void WritePool(const CVXCountry& country, CLSList* block);
}  // namespace countrykeys

// Fills the script reader's and writer's entries for provinces and countries.
void InstallSaveLinks();
