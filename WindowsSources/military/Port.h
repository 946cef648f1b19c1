#pragma once
// The port marker of a province with a naval base: its map picture and the fleets lying there,
// the player's own fleets first.
#include <cstdint>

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

  CVXUnitList units;
  int32_t portValue = 0;
  uint8_t highlight = 0;
  uint8_t visible = 1;

 private:
  void SetLevel(int value);

  CUnitSprite* sprite = nullptr;
  int level = LEVEL_EMPTY;
  int action = 0;
};
