#pragma once
// What lies under a screen point of the map, for the human player: the province hit codes, the
// side bar and top bar that cover the map, the drag box's threshold, the windows that hide the
// map and the stack of saved colour modes. The player's object owns one and gives it the
// selection.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Point.h"
#include "graphics/Rect.h"
#include "mapview/GameMapBase.h"

enum VXHitCode : int {
  HIT_NOTHING = 0,
  HIT_UNIT = 1,
  HIT_FOREIGN_UNIT = 2,
  HIT_FLAG = 3,
  HIT_FOREIGN_FLAG = 4,
  HIT_OWN_LAND = 6,
  HIT_LAND_WITHOUT_OWNER = 7,
  HIT_FOREIGN_LAND = 8,
  HIT_PORT = 9,
  HIT_AIR_BASE = 10,
  HIT_SEA = 11,
  HIT_CONSTRUCTION = 12,
  HIT_UNLOAD = 13,
};

class CVXUnit;
class CVXSelectedUnitList;

class CMapPicking {
 public:
  static constexpr int kSideBarRight = 255;  // the side bar is the left 256 pixels
  static constexpr int kTopBarBottom = 67;   // the top bar is 68 pixels high
  static constexpr int kDragThreshold = 17;  // 16 pixels is still a click

  explicit CMapPicking(int playerCountry) : _Player(playerCountry) {}

  // The hit code under a screen point; sets the hit province and the hit unit.
  int GetSelectionAt(int x, int y);
  // The unit hit codes (1 to 4, 13) under a screen point, 0 when no unit answers; sets the hit
  // unit to the last unit tested positive.
  int PickUnit(CPoint screen);
  // Whether the player may select the unit: never a land unit carried by air; every other one
  // under total control; else one the selection accepts or one of the player's own.
  bool CanSelectUnit(CVXUnit* unit) const;
  // Whether the picture the player sees of a unit (its counter strip or its figure) meets a
  // screen rectangle, edges included.
  static bool UnitIntersecting(CVXUnit* unit, const CRect& box);
  // The province hit code (0 or 6 to 12) under a screen point; sets the hit province.
  int GetWhichProvince(CPoint screen);
  // True when the point is over the interface rather than the map, for the player's window.
  bool IsOverSideBar(CPoint screen, int playerState) const;
  // Whether the press has become a drag box at this mouse position.
  bool IsTrulyDragBoxing(CPoint mouse) const;
  // False for the windows that cover the map: production, technology, summary, politics.
  static bool IsMapShown(int playerState);

  // A left-button release on the map: over the side bar it is only taken; in the diplomatic
  // mode the province's owner becomes the country seen; a drag box is released; else the
  // click acts on what lies under the point. The event's result (3 taken, 0 not).
  int OnLeftRelease(CPoint screen, bool shift, int playerState);
  // The country the diplomatic map is seen from.
  int nViewedCountry = -1;

  void PushCurrentMapMode();
  // Restores the last pushed mode and colours the map by it; nothing with an empty stack.
  void PopCurrentMapMode();
  size_t MapModeDepth() const { return _ModeStack.size(); }

  int nHitProvince = 0;
  CVXUnit* pHitUnit = nullptr;
  // The player's selection, and whether a selection is being added to (Shift held or a drag
  // box under way): given by the player.
  CVXSelectedUnitList* pSelection = nullptr;
  bool bAdding = false;
  void* pHitConstruction = nullptr;
  CPoint DragPress{0, 0};
  bool bDragging = false;
  bool bBoxConfirmed = false;

 private:
  int _Player;
  std::vector<CVXMapMode> _ModeStack;
};
