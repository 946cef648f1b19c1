#pragma once
// The pictures a unit shows on the map besides its counter: the flag, the strength bar, the
// counter strip with its size mark, the two direction arrows, the defence picture and the
// movement arrow. They ride on the unit's own counter sprite, which the map view makes for every
// unit, and follow the unit's state through the military's picture entries.
#include <cstdint>
#include <memory>

#include "core/Point.h"
#include "mapview/UnitSprite.h"

class CSpriteWorld;
class CVXArrow2;
class CVXUnit;
class CVXUnitStatusBar;

class CUnitFigure : public CUnitSprite {
 public:
  static constexpr int kFlagFrames = 25;
  static constexpr int kStripFrames = 30;
  static constexpr int kArrowFrames = 8;

  CUnitFigure();
  ~CUnitFigure() override;

  // The figure of a unit; null for a unit without a counter (no map view).
  static CUnitFigure* Of(const CVXUnit* unit);

  CSpriteWorld& Flag() { return *_Flag; }
  CSpriteWorld& Strip() { return *_Strip; }
  CSpriteWorld& CounterSize() { return *_CounterSize; }
  CSpriteWorld& DirectionArrow() { return *_Arrow; }
  CSpriteWorld& BattleArrow() { return *_BattleArrow; }
  CSpriteWorld& Defence() { return *_Defence; }
  // Made for the unit the first time they are asked for.
  CVXUnitStatusBar& Bar(CVXUnit* unit);
  CVXArrow2& Movement(CVXUnit* unit);
  bool HasMovement() const { return _Movement != nullptr; }

  // Where the strip stands when the counter mode has not shifted it.
  CPoint stripHome{};

  // The facing frame of both direction arrows for a direction 0..7.
  static int ArrowFrame(int direction);
  // The colour of the unit's battle morale (retreatMorale / 7 in five steps, green to red).
  static uint16_t GetMoraleRGB(const CVXUnit& unit);

 private:
  std::unique_ptr<CSpriteWorld> _Flag, _Strip, _CounterSize, _Arrow, _BattleArrow, _Defence;
  std::unique_ptr<CVXUnitStatusBar> _Bar;
  std::unique_ptr<CVXArrow2> _Movement;
};

// Fills the military's entries for the unit pictures, the counter maker and the port marker.
void InstallUnitFigureLinks();
