#pragma once
// The map definition block of scenarios and saved games: which provinces are switched off the
// playable map, and the rectangle the map view keeps its focus in.
#include "core/Point.h"

class CVXParser;
class CLScript;

class CMapDefine {
 public:
  CMapDefine() { ResetLimit(); }

  void ResetLimit() { top.x = top.y = bottom.x = bottom.y = -1; }
  bool IsLimited() const { return top.x != -1; }
  // Reads the statements up to the block's closing brace; 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const;

  CPoint top;
  CPoint bottom;

  // The one definition of the game (the map view's).
  static CMapDefine _Define;
};
