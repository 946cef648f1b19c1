#pragma once
// What the units and divisions use of the parts of the game above them (the map view and the
// player's windows) and of those not built yet (the computer players). Each owner fills its
// entries when it starts; an empty entry is reported once as missing (ReportNotBuilt) and the
// unit goes on with the short answer its rules give, never a made-up value.
class CVXUnit;
class CAIAgent;
class CAIAirPlan;
class CUnitSprite;

struct CMilitaryLinks {
  // --- The map view ---------------------------------------------------------------------
  // CVXLandUnit::CreateArrows: the movement arrow along the unit's path (the movement).
  void (*CreateArrows)(CVXUnit* unit, bool redraw) = nullptr;
  // A longer path: the arrow takes the path's provinces from the index on (a selected unit's).
  void (*AddArrows)(CVXUnit* unit, int firstIndex, bool show) = nullptr;
  // A step taken: the arrow drops its first point.
  void (*HideCurrentArrow)(CVXUnit* unit) = nullptr;
  // Whether the local player's selection holds the unit (the human player).
  bool (*InLocalSelection)(const CVXUnit* unit) = nullptr;

  // --- Computer players -------------------------------------------------------------------

  // --- Messages and the map view ------------------------------------------------------------
  // The unit's map pictures (the counter, its strip, flag, bar, direction arrows and movement
  // arrow). A unit without a counter (no map view) has none and asks nothing.
  // Moves the counter to a world point and the counter strip to another.
  void (*PlaceUnitPictures)(CVXUnit* unit, int x, int y, int stripX, int stripY) = nullptr;
  // The counter shows an action facing a direction (10 for none; below 0 keeps its facing); the
  // counter's type (UnitType).
  void (*ShowUnitAction)(CVXUnit* unit, int action, int direction) = nullptr;
  int (*CounterType)(const CVXUnit* unit) = nullptr;
  // Whether the counter pictures hold one for these properties (a UnitType, a nationality, an
  // action, a direction, a level); an action or a direction below 0 is the unit counter's own.
  bool (*HasCounterPicture)(const CVXUnit* unit, int country, int type, int action, int direction,
                            int level) = nullptr;
  // The counter takes these properties and the counter strip the frame; a value below 0 keeps
  // what the counter or the strip has.
  void (*ShowCounterPicture)(CVXUnit* unit, int country, int type, int action, int direction,
                             int level, int stripFrame) = nullptr;
  // The counter walks from one world point towards another; both direction arrows face from the
  // first strip point towards the second.
  void (*FaceUnit)(CVXUnit* unit, int fromX, int fromY, int toX, int toY, int stripFromX,
                   int stripFromY, int stripToX, int stripToY) = nullptr;
  // The flag sprite shows a flag picture (25 frames, the flag palette, its animation restarted).
  void (*ShowUnitFlag)(CVXUnit* unit, const char* bitmap) = nullptr;
  // The strength bar drawn again with a value (0 to 100) and a colour class (0 to 4).
  void (*RedrawUnitBar)(CVXUnit* unit, int value, int colour) = nullptr;
  // The movement arrow hidden and emptied.
  void (*ClearMovementArrow)(CVXUnit* unit) = nullptr;
  // AMISFIN (103) or NMISFIN (104) for the unit whose mission ended.
  void (*MissionFinished)(int messageType, CVXUnit* unit) = nullptr;
  // The port marker's picture: its level (2 empty, 1 a fleet in it), action and drawing.
  void (*SetSpriteLevel)(CUnitSprite* sprite, int level) = nullptr;
  void (*SetSpriteAction)(CUnitSprite* sprite, int action) = nullptr;
  void (*DrawPortSprite)(CUnitSprite* sprite, bool highlighted) = nullptr;
  // The flak burst played once over the province; a machine without a map shows nothing.
  void (*ShowFlak)(int province) = nullptr;
  // Whether the local player shows the unit, selected, in its multi-unit or army-list window;
  // that window built again for the state the player is in. Without a player nothing is asked.
  bool (*ShownInUnitWindows)(const CVXUnit* unit) = nullptr;
  void (*RebuildUnitWindows)() = nullptr;
};

extern CMilitaryLinks gMilitaryLinks;
