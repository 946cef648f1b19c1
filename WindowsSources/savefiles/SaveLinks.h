#pragma once
// Entries of the subsystems whose objects a country or province block holds (preferences,
// policy, leaders, ministers, research, units, divisions, production lines, convoys, diplomacy,
// constructions). Each owner fills its entries when it starts; while an entry is empty its
// statements are kept as read and written back unchanged.
#include <cstdint>

class CLSList;
class CProvince;
class CVXCountry;
class CVXParser;
class CVXUnit;
template <class T>
class CList;

struct CSaveLinks {
  // One key of the country block. Read takes the parser's current statement (key, "=" and
  // value read; a block value's "{" too) and reads its value into the country; Write appends
  // the country's statements of the key to the block, in the order the block writes them.
  struct CountryKey {
    uint32_t key;
    void (*Read)(CVXCountry& country, CVXParser& parser);
    void (*Write)(const CVXCountry& country, CLSList* block);
  };
  CountryKey country[23];
  // The kinds of unit (0 army, 1 fleet, 2 air unit) and what their blocks need of them. While
  // New is empty a country's unit statements are kept as read; while another entry is empty the
  // statements it would take are kept as read in the unit's block, or its step is reported.
  struct UnitKinds {
    // A new unit of the kind, with no id and no country.
    CVXUnit* (*New)(int kind) = nullptr;
    // Takes a statement of the unit's own kind (the parser holds its key and value; a block's
    // "{" is read): dig_in, attack, invasion, target, staging_province, infantry, cavalry,
    // artillery, paratrooper (armies), transports (fleets), morale (every kind). False for a key
    // the unit does not hold, which is then kept.
    bool (*ReadStatement)(CVXUnit& unit, CVXParser& parser) = nullptr;
    // Appends the unit's statements of one such key, as its block writes them.
    void (*Scripts)(const CVXUnit& unit, uint32_t key, CLSList* block) = nullptr;
    // A carried unit taken aboard: an army or air unit by a fleet (LoadArmy, LoadAir), a
    // paratrooper army by an air unit (AddParatrooper).
    void (*Load)(CVXUnit& carrier, CVXUnit& cargo) = nullptr;
    // The units aboard in the order written: a fleet's armies then its air units, an air unit's
    // paratroopers.
    void (*Cargo)(const CVXUnit& carrier, CList<CVXUnit*>& aboard) = nullptr;
    // True for a unit aboard a fleet or an air unit.
    bool (*IsAboard)(const CVXUnit& unit) = nullptr;
    // The unit put in the province after its block (SetInProvince of its kind; a fleet by its
    // own placement).
    void (*Place)(CVXUnit& unit, int province) = nullptr;
    // The path read installed as the unit's movement: a retreat started first toward its first
    // province when retreating, then the move path; on the host the unit server's update is
    // scheduled at the move time and kept as the unit's pending move event.
    void (*StartPath)(CVXUnit& unit, bool retreat) = nullptr;
    // On the host, the wings of an air unit beyond the most one unit may hold moved to a new air
    // unit in its province.
    void (*SplitAir)(CVXUnit& unit, int limit) = nullptr;
  } unitKinds;
  // The constructions under way in a province (its "construction" statements).
  void (*ReadConstruction)(CProvince& province, CVXParser& parser) = nullptr;
  void (*ConstructionScripts)(const CProvince& province, CLSList* block) = nullptr;
  bool (*HasConstruction)(const CProvince& province) = nullptr;
};

extern CSaveLinks gSaveLinks;

// The entry of a country block key, null for a key this folder reads itself.
CSaveLinks::CountryKey* CountryKeyEntry(uint32_t key);
