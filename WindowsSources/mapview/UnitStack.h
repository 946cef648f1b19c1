#pragma once
// How a province's units are drawn for the local player, stack by stack: the best unit's
// counter, the fan of flags, the strength bars or the counter mode, the size label worded by how
// well the player detects the owners, the hit tests on the bars, and the text that describes a
// province's units to a country.
#include <string>

#include "core/List.h"
#include "core/Point.h"
#include "graphics/Drawable.h"
#include "military/Unit.h"

class CVXUnitList;
class CVXSelectedUnitList;
class CVXCountry;
class CSpriteWorld;

class CUnitStack {
 public:
  // A province's units, a port's fleets, the selection: any list of units.
  using Units = CList<CVXUnit*>;

  // The counter option off: the sprite mode for the stack types 0, 2, 1 and 4; on: counters.
  static void Draw(Units& list, CVXDrawType type, bool selectedOnly);
  static CVXUnit* GetBest(const Units& list, UnitStackType type);
  static void DrawFlags(Units& list, UnitStackType type, bool highlight, bool low);
  static void DrawStack(Units& list, UnitStackType type, bool highlight, bool low);
  static void DrawStackCounters(Units& list, UnitStackType type, bool unused, bool selectedOnly);
  // Land and air divisions of the stack (in sea provinces only of units the player sees).
  static void GetGraphicalSize(const Units& list, UnitStackType type, int* land, int* air);
  // The label's text for a detection level (0 to 5) and the two counts; empty for none.
  static std::string SizeLabel(int level, int land, int air);
  // The detection level 0 to 5 of the local player towards the stack's owners.
  static int DetectionLevel(const Units& list);
  static void DrawDetectInfo(Units& list, UnitStackType type, CPoint world);
  static void DrawSelected(Units& list, CVXDrawType type, CVXSelectedUnitList& selection,
                           CSpriteWorld* frame);
  static CVXUnit* GetStatusBarAt(Units& list, CPoint screen);
  static CVXUnit* CheckUnloadPlupps(Units& list, CPoint screen);
  // The selection's hit tests search the province (and port) lists of the selected units.
  static CVXUnit* SelectionStatusBarAt(CVXSelectedUnitList& selection, CPoint screen);
  static CVXUnit* SelectionUnloadPlupps(CVXSelectedUnitList& selection, CPoint screen);
  static void DrawSelection(CVXSelectedUnitList& selection, CVXDrawType type, CSpriteWorld* frame);

  // How well an observing country sees a country's units.
  static float DetectionValue(const CVXCountry& observer, const CVXCountry& observed);
  // The description of the list's units for the country; empty for an empty list.
  static std::string GetDetectedInfo(const Units& list, const CVXCountry* observer);

  // The offset of the n-th flag of a fan, counted down from the stack size.
  static int FlagOffset(int n) { return n % 2 == 0 ? 6 + 6 * (n / 2) : 6 - 6 * (n / 2); }
  // Where a unit's bar is placed: the unit's counter position below by an offset.
  static CPoint BarPlace(const CVXUnit& unit, int offset);

  // The player's pictures for stacks: the selection frame and the two aboard icons.
  static void ReleasePictures();
};
