#pragma once
// The port marker of a province with a naval base: its map picture and the fleets lying there,
// the player's own fleets first.
#include <bitset>
#include <cstdint>

#include "map/MapTypes.h"
#include "military/UnitList.h"

class CUnitSprite;

class CVXPort {
 public:
  static constexpr int LEVEL_EMPTY = 2;
  static constexpr int LEVEL_OCCUPIED = 1;
  static constexpr int ACTION_PORT = 4;

  CVXPort();
  virtual ~CVXPort();
  CVXPort(const CVXPort&) = delete;
  CVXPort& operator=(const CVXPort&) = delete;

  void Enter(CVXUnit* unit);
  void Leave(CVXUnit* unit);
  void Draw();
  void SetHighlight() { highlight = 1; }
  int GetLevel() const { return level; }
  CVXUnitList& GetUnits() { return units; }
  CUnitSprite* GetSprite() const { return sprite; }
  // The countries of the ships in the list, as a walk of it finds them (a ship left while the
  // list is locked still counts), or null when a ship's country has no place in the set. They are
  // gathered at the first asking after a ship came or went, or any unit changed country: fleets
  // come and go through Enter and Leave.
  const std::bitset<MAP_COUNTRY_COUNT>* GetShipCountries();
  // Every change of a unit's country counts here.
  static void NoteOwnerChange() { ++s_OwnerChanges; }

  CVXUnitList units;
  int32_t portValue = 0;
  uint8_t highlight = 0;
  uint8_t visible = 1;

 private:
  void SetLevel(int value);
  static uint64_t s_OwnerChanges;

  CUnitSprite* sprite = nullptr;
  int level = LEVEL_EMPTY;
  int action = 0;
  // The countries of the ships, gathered with the list's size and the count of owner changes of
  // that time; a size of -1, none gathered since a ship came or went. A ship of a country out of
  // the set's range makes the walk answer.
  std::bitset<MAP_COUNTRY_COUNT> owners;
  int32_t ownersSize = -1;
  bool ownersOutOfRange = false;
  uint64_t ownersAt = 0;
};
