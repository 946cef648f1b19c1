#pragma once
// A unit's movement arrow: a shaded ribbon along a smooth curve through the points of its path,
// light where the unit has already gone and dark ahead, with a drop shadow and an arrow head.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Point.h"
#include "graphics/Drawable.h"

class CSprite;
class CVXUnit;

struct CVXArrowPoint {
  int x = 0, y = 0;
  int frame = 0;  // facing 0..7, 0 north, 2 east
  bool flag = false;
  float tx = 0, ty = 0;
  // The facing of a direction (screen y downwards).
  void CalcPointerFrame(float dx, float dy);
};

class CVXArrow2 : public CDrawable {
 public:
  static constexpr int kSegmentsPerLeg = 12;
  static constexpr int kHalfWidth = 12;  // world pixels either side of the curve
  static constexpr int kPriority = 350;
  struct Segment {
    int lx, ly, rx, ry, ex, ey;
  };

  static void Startup();
  static void Shutdown();

  explicit CVXArrow2(CVXUnit* unit) : _Unit(unit) {}
  ~CVXArrow2() override;

  void AddPoint(const CPoint& world, bool flag);
  void Calc();
  void RemoveFirstPoint();
  void Show(bool grow);
  void Hide();
  void Clear();
  bool IsEmpty() const { return _Points.empty(); }
  int GetNumPoints() const { return static_cast<int>(_Points.size()); }
  void FastForward(int n);
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int DrawPointers(CVXDrawType) { return 0; }

  const std::vector<Segment>& Curve() const { return _Curve; }
  const CVXArrowPoint& Point(int i) const { return _Points[size_t(i)]; }
  int ShownSegments() const { return _Shown; }
  int Progress() const { return _Progress; }
  // The kind of move the unit makes: 0 move, 1 attack (its path ends where an enemy rules),
  // 2 retreat, 3 support; 0 without a unit.
  int Kind() const;
  bool IsShown() const { return _IsShown; }

  static CSprite* _pPointer;
  static uint16_t _ColorTable[4][256];
  static uint16_t _ColorTable2[4][256];

 private:
  void DrawArrow(CPoint offset);

  std::vector<CVXArrowPoint> _Points;
  std::vector<Segment> _Curve;
  int _Shown = 0;
  int _Progress = 0;
  int _LegsRemoved = 0;
  int _LegsAtReset = 0;
  bool _IsShown = false;
  CVXUnit* _Unit;
};
