// Movement arrows: the curve through a path's points, its growth and progress, and its drawing
// as shaded triangles with a shadow and a head.
#include "mapview/Arrow2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "country/Country.h"
#include "graphics/DisplayList.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMapBase.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/timer.h"

namespace {

// Points added one by one carry tangents, from which Calc builds twelve ribbon segments per leg.
// Drawing reads two counters into that curve: how many segments have grown so far, and how many
// the unit has already covered, taken from the game clock. Animation ticks push the first counter
// on, and every drawing pass refreshes the second. Calc has to run after the points change and
// before Show, because Show without growth takes the curve's size at that moment. The colour
// tables are shared by all arrows and filled once by Startup.
constexpr int W = CGameMapBase::WORLD_WIDTH;
constexpr int kHalfWorld = 14976;
constexpr float kPi = 3.14159265f;

// The unit's current step in clock ticks from the game's start: its start (not before the game's
// start date), its arrival and the present; false without a clock.
bool StepTicks(const CVXUnit* unit, double* start, double* arrival, double* now) {
  // The outputs stay untouched on false, so callers must test the result before using them.
  if (unit == nullptr || gpTimer == nullptr) return false;
  const CDate& first = CVXGame::GetStartDate();
  const CDate& from =
      unit->stepStartDate.GetHours() < first.GetHours() ? first : unit->stepStartDate;
  const int perHour = gpTimer->GetTicksPerHour();
  *start = from.ConvertToTicks(first, perHour);
  *arrival = unit->stepArrivalDate.ConvertToTicks(first, perHour);
  *now = gpTimer->GetGameTicks();
  return true;
}

// The shorter way round the world.
int Wrap(int dx) {
  // A gap wider than half the world is shorter across the seam, so one world width is taken off or
  // added and the sign flips.
  if (dx > kHalfWorld) return dx - W;
  if (dx < -kHalfWorld) return dx + W;
  return dx;
}

}  // namespace

CSprite* CVXArrow2::_pPointer = nullptr;
uint16_t CVXArrow2::_ColorTable[4][256];
uint16_t CVXArrow2::_ColorTable2[4][256];

void CVXArrowPoint::CalcPointerFrame(float dx, float dy) {
  // With y downwards, straight up is -pi/2 and falls in frame 0, east is 0 and gives frame 2,
  // south gives 4. West lies where the angle jumps from pi to -pi, so frame 6 needs both the first
  // and the last branch.
  const float a = std::atan2(dy, dx);
  if (a < -7 * kPi / 8)
    frame = 6;
  else if (a < -5 * kPi / 8)
    frame = 7;
  else if (a < -3 * kPi / 8)
    frame = 0;
  else if (a < -kPi / 8)
    frame = 1;
  else if (a < kPi / 8)
    frame = 2;
  else if (a < 3 * kPi / 8)
    frame = 3;
  else if (a < 5 * kPi / 8)
    frame = 4;
  else if (a < 7 * kPi / 8)
    frame = 5;
  else
    frame = 6;
}

void CVXArrow2::Startup() {
  delete _pPointer;
  _pPointer = new CSprite("gfx\\map\\T-MAP_ARROWS.bmp");
  _pPointer->SetTotalFrames(8);
  _pPointer->SetLocalPalette(CPalette::FindPalette("arrow.bmp"));
  // The order must match the numbers Kind returns, since they index both colour tables.
  static constexpr const char* kKinds[] = {"move", "attack", "retreat", "support"};
  for (int k = 0; k < 4; ++k) {
    char name[64];
    for (int light = 0; light < 2; ++light) {
      std::snprintf(name, sizeof name, light ? "%s_light.bmp" : "%s_dark.bmp", kKinds[k]);
      const CPalette* palette = CPalette::FindPalette(name);
      const uint16_t* table = palette ? palette->Table16(CPalette::kNormal) : nullptr;
      uint16_t* into = light ? _ColorTable2[k] : _ColorTable[k];
      // A palette that is not found leaves its table as it was.
      if (table) std::memcpy(into, table, sizeof _ColorTable[k]);
    }
  }
}

void CVXArrow2::Shutdown() {
  delete _pPointer;
  _pPointer = nullptr;
}

// The display list holds a plain pointer to the arrow, so it has to be taken off before the memory
// goes.
CVXArrow2::~CVXArrow2() { Hide(); }

void CVXArrow2::AddPoint(const CPoint& p, bool flag) {
  CVXArrowPoint point;
  point.x = p.x, point.y = p.y, point.flag = flag;
  if (!_Points.empty()) {
    // The former last point now has a successor, so its provisional tangent is replaced. With
    // points (0,0), (100,0), (100,100) the middle one first gets (100,0), then half the way
    // between its neighbours, (50,50). The reference must not be used after the push_back below,
    // which may move the points.
    CVXArrowPoint& a = _Points.back();
    const float dx = float(Wrap(p.x - a.x)), dy = float(p.y - a.y);
    if (_Points.size() >= 2) {
      const CVXArrowPoint& before = _Points[_Points.size() - 2];
      a.tx = float(Wrap(p.x - before.x)) / 2, a.ty = float(p.y - before.y) / 2;
    } else {
      a.tx = dx, a.ty = dy;
    }
    a.CalcPointerFrame(dx, dy);
    point.tx = dx, point.ty = dy;
  }
  _Points.push_back(point);
}

void CVXArrow2::Calc() {
  // Only the first Calc after a Clear with at least two points fixes the leg count; later calls
  // from RemoveFirstPoint keep it, and it bounds the progress.
  if (_LegsAtReset == 0) {
    _LegsAtReset = std::max(0, GetNumPoints() - 1);
    _LegsRemoved = 0;
  }
  _Curve.clear();
  if (_Points.size() < 2) return;
  for (size_t leg = 0; leg + 1 < _Points.size(); ++leg) {
    const CVXArrowPoint& a = _Points[leg];
    const CVXArrowPoint& b = _Points[leg + 1];
    const float dx = float(Wrap(b.x - a.x)), dy = float(b.y - a.y);
    float qx = float(a.x), qy = float(a.y);
    for (int i = 0; i < kSegmentsPerLeg; ++i) {
      // A cubic Hermite curve: h1 and h2 vanish at t = 0 and t = 1, so it passes through both
      // points, and it leaves and arrives along their tangents. With both tangents equal to (dx,
      // dy) it is a straight line.
      const float t = 0.1f + float(i) / 12.0f;
      const float h1 = t * (t - 1), h2 = t * t * (t - 1);
      const float px = float(a.x) + t * dx + h1 * (dx - a.tx) + h2 * (a.tx + b.tx - 2 * dx);
      const float py = float(a.y) + t * dy + h1 * (dy - a.ty) + h2 * (a.ty + b.ty - 2 * dy);
      const float vx = px - qx, vy = py - qy;
      const float length = std::sqrt(vx * vx + vy * vy);
      // Scales the step's perpendicular to the half width. A step of (24,0) gives f = 0.5 and
      // edges 12 below and 12 above its start. A step of no length puts both edges on the curve
      // instead of dividing by zero.
      const float f = length > 0 ? float(kHalfWidth) / length : 0.0f;
      _Curve.push_back(Segment{int(qx - f * vy), int(qy + f * vx), int(qx + f * vy),
                               int(qy - f * vx), int(px), int(py)});
      qx = px, qy = py;
    }
  }
}

void CVXArrow2::RemoveFirstPoint() {
  if (_Points.empty()) return;
  _Points.erase(_Points.begin());
  // The dropped leg's segments no longer count as shown: 30 become 18. The other points keep their
  // tangents, so the rest of the curve keeps its shape.
  _Shown = std::max(1, _Shown - kSegmentsPerLeg);
  ++_LegsRemoved;
  Calc();
}

void CVXArrow2::Show(bool grow) {
  if (_IsShown) return;
  _Shown = grow ? 1 : static_cast<int>(_Curve.size());
  _IsShown = true;
  if (gpDisplayList) gpDisplayList->Add(this, kPriority, DRAW_NORMAL);
}

void CVXArrow2::Hide() {
  if (!_IsShown) return;
  _IsShown = false;
  if (gpDisplayList) gpDisplayList->RemoveThis(this, DRAW_NORMAL);
}

void CVXArrow2::Clear() {
  _Points.clear();
  _Curve.clear();
  _Shown = _Progress = _LegsRemoved = _LegsAtReset = 0;
}

void CVXArrow2::FastForward(int n) {
  // Also pulls the count back when the curve has become shorter, which keeps the indices in
  // DrawArrow within it.
  _Shown = std::min(_Shown + n, static_cast<int>(_Curve.size()));
  double start = 0, arrival = 0, now = 0;
  if (!StepTicks(_Unit, &start, &arrival, &now)) return;
  if (arrival < start) arrival = start;
  const double span = arrival - start;
  // Progress is the elapsed share of the current step in twelfths: 60 of 240 ticks give 3. A step
  // without duration gives 0.
  const int progress = span > 0 ? int(12.0 * (gpTimer->GetGameTicks() - start) / span) : 0;
  _Progress = std::clamp(progress, 0, kSegmentsPerLeg * _LegsAtReset);
}

int CVXArrow2::Kind() const {
  if (_Unit == nullptr) return 0;
  // Retreat outranks support, and support outranks attack, so the destination's controller matters
  // only for the remaining moves.
  if (_Unit->isRetreating) return 2;
  if (_Unit->GetMission().type == MISSION_SUPPORT_ATTACK) return 3;
  const CProvince* end =
      _Unit->path.IsEmpty() ? nullptr : CProvince::GetProvince(*_Unit->path.Tail());
  const CVXCountry* controller = end ? end->GetController() : nullptr;
  const CVXCountry* owner = _Unit->GetCountry();
  if (controller && owner && owner->IsEnemy(controller->GetCountryID())) return 1;
  return 0;
}

int CVXArrow2::Update(CVXEvent* event) {
  if (event != nullptr && event->GetType() == _CVXEVT_TICK_ANIMATIONS_)
    FastForward(static_cast<int>(static_cast<CVXAnimTickEvent*>(event)->GetBlock()->ticks));
  return 0;
}

int CVXArrow2::Draw(CVXDrawType) {
  if (_Curve.empty() || _Shown < 2) return 0;
  const int zoom = CGameMapBase::nZoomLevel;
  // Drawn first so that the arrow covers it. The shift shrinks with the zoom level: (4,6), then
  // (2,3), then (1,1).
  DrawArrow(CPoint{4 >> zoom, 6 >> zoom});  // the shadow
  DrawArrow(CPoint{0, 0});
  return 0;
}

void CVXArrow2::DrawArrow(CPoint offset) {
  CImage* back = pBackBuffer;
  if (back == nullptr) return;
  FastForward(0);
  const int kind = Kind();
  auto screen = [](int x, int y) { return CGameMapBase::WorldToScreen(CPoint{x, y}); };
  const int count = static_cast<int>(_Curve.size());
  CPoint l0 = screen(_Curve[0].lx, _Curve[0].ly), r0 = screen(_Curve[0].rx, _Curve[0].ry);
  // Segment 0 only supplies the starting edge; each later one closes a strip from the edge before
  // it.
  int i = 1;
  for (size_t leg = 0; leg + 1 < _Points.size() && i < count; ++leg) {
    // A leg with neither end flagged is left out, and the ribbon resumes at the next leg's
    // starting edge. If it is the last leg, i passes count and the head is left out too.
    if (!_Points[leg].flag && !_Points[leg + 1].flag) {
      i += kSegmentsPerLeg;
      if (i > count) return;
      l0 = screen(_Curve[size_t(i - 1)].lx, _Curve[size_t(i - 1)].ly);
      r0 = screen(_Curve[size_t(i - 1)].rx, _Curve[size_t(i - 1)].ry);
      continue;
    }
    for (int s = 0; s < kSegmentsPerLeg && i < _Shown && i < count; ++s, ++i) {
      const Segment& seg = _Curve[size_t(i)];
      const CPoint l1 = screen(seg.lx, seg.ly), r1 = screen(seg.rx, seg.ry);
      const uint16_t* table = i < _Progress ? _ColorTable2[kind] : _ColorTable[kind];
      // Two triangles fill the strip, with the shade running from 0 on the left edge to 255 on the
      // right.
      back->DrawGouraudTriangle(l0, l1, r0, 0, 0, 255, table, offset);
      back->DrawGouraudTriangle(r1, r0, l1, 255, 255, 0, table, offset);
      l0 = l1, r0 = r1;
    }
  }
  const Segment& b = _Curve[size_t(std::max(0, _Shown - 2))];
  const Segment& t = _Curve[size_t(std::max(0, _Shown - 1))];
  const CPoint bp = screen(b.ex, b.ey), tp = screen(t.ex, t.ey);
  // The last edge is doubled about the curve, making the head twice as wide as the ribbon, and the
  // tip goes one segment length past the end. With bp at x = 100 and tp at 110, the tip is at 120.
  const CPoint leftWing{l0.x + (l0.x - bp.x), l0.y + (l0.y - bp.y)};
  const CPoint rightWing{r0.x + (r0.x - bp.x), r0.y + (r0.y - bp.y)};
  const CPoint tip{tp.x + (tp.x - bp.x), tp.y + (tp.y - bp.y)};
  back->DrawGouraudTriangle(leftWing, tip, bp, 0, 0, 128, _ColorTable[kind], offset);
  back->DrawGouraudTriangle(rightWing, bp, tip, 0, 128, 0, _ColorTable[kind], offset);
}
