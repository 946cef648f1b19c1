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
  // The constructions under way in a province (its "construction" statements).
  void (*ReadConstruction)(CProvince& province, CVXParser& parser) = nullptr;
  void (*ConstructionScripts)(const CProvince& province, CLSList* block) = nullptr;
  bool (*HasConstruction)(const CProvince& province) = nullptr;
};

extern CSaveLinks gSaveLinks;

// The entry of a country block key, null for a key this folder reads itself.
CSaveLinks::CountryKey* CountryKeyEntry(uint32_t key);
