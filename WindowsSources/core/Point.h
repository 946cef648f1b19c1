#pragma once
// An integer point with its script form { x = .. y = .. }.
#include <cstdint>

class CVXParser;
class CLScript;

class CPoint {
 public:
  int32_t x = 0;
  int32_t y = 0;

  // Lists of points find a point by both coordinates.
  bool operator==(const CPoint&) const = default;

  // Reads x and y up to the closing brace (other keys are skipped); consumes it, returns 0.
  int ParseFields(CVXParser& parser);
  // A new script list of the two statements x and y.
  CLScript* GetScript() const;
};
static_assert(sizeof(CPoint) == 8);
