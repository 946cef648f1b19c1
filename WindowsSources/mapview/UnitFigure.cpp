// A unit's map pictures and the entries through which the unit sets them.
#include "mapview/UnitFigure.h"

#include "graphics/Palette.h"
#include "graphics/Video.h"
#include "map/Province.h"
#include "mapview/Arrow2.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitStatusBar.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"

namespace {

// Keeps a unit's map pictures in step with its state, through functions that
// InstallUnitFigureLinks puts into gWorldLinks. The entries that take a unit find its CUnitFigure
// through Of and change nothing when there is none. The strength bar and the movement arrow are
// made on first request, so code that only clears or shortens an arrow asks HasMovement first.
// CreateArrows builds the arrow from the unit's path, AddArrows lengthens it and HideCurrentArrow
// takes its first point away.
constexpr int kActionWalk = 1;

std::unique_ptr<CSpriteWorld> Picture(const char* file, int frames, int frame) {
  auto sprite = std::make_unique<CSpriteWorld>(file);
  if (frames > 1) sprite->SetTotalFrames(frames);
  sprite->SetFrame(frame);
  return sprite;
}

void PlaceUnitPictures(CVXUnit* unit, int x, int y, int stripX, int stripY) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr) return;
  figure->MoveTo(x, y);
  figure->Strip().MoveTo(stripX, stripY);
  // The strip's place is kept beside the move, so it is still known after CreateArrows or another
  // caller has moved the strip.
  figure->stripHome = CPoint{stripX, stripY};
}

void ShowUnitAction(CVXUnit* unit, int action, int direction) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr) return;
  figure->SetAction(action);
  // A negative direction leaves the facing as it is; the action is set in either case.
  if (direction >= 0) figure->SetDirection(direction);
}

int CounterType(const CVXUnit* unit) {
  const CUnitFigure* figure = CUnitFigure::Of(unit);
  return figure ? figure->GetID().type : -1;
}

// The descriptor with the given properties; a value below 0 keeps the counter's own.
UnitSpriteDescriptor Wanted(const CUnitSprite& counter, int country, int type, int action,
                            int direction, int level) {
  UnitSpriteDescriptor d = counter.GetID();
  if (country >= 0) d.country = country;
  if (type >= 0) d.type = type;
  if (action >= 0) d.action = action;
  if (direction >= 0) d.direction = direction;
  if (level >= 0) d.level = level;
  return d;
}

// Looks the wanted descriptor up without touching the counter, so a caller can test a combination
// before ShowCounterPicture applies it. Both build it through Wanted, so the same arguments mean
// the same picture. Without a figure or a picture table the answer is false.
bool HasCounterPicture(const CVXUnit* unit, int country, int type, int action, int direction,
                       int level) {
  const CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr || CUnitSprite::_pHashTable == nullptr) return false;
  return CUnitSprite::_pHashTable->Find(Wanted(*figure, country, type, action, direction, level)) !=
         nullptr;
}

void ShowCounterPicture(CVXUnit* unit, int country, int type, int action, int direction, int level,
                        int stripFrame) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr) return;
  const UnitSpriteDescriptor d = Wanted(*figure, country, type, action, direction, level);
  // All five properties go in together, including those Wanted took over unchanged from the
  // counter.
  figure->SetAll(d.country, d.type, d.action, d.direction, d.level);
  if (stripFrame >= 0) figure->Strip().SetFrame(stripFrame);
}

void FaceUnit(CVXUnit* unit, int fromX, int fromY, int toX, int toY, int stripFromX, int stripFromY,
              int stripToX, int stripToY) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr) return;
  figure->SetAction(kActionWalk);
  // The counter turns by the unit's own two points, while the arrows below turn by the strip's
  // points, so the two facings can differ.
  figure->SetDirection(CUnitSprite::GetDirection(CPoint{fromX, fromY}, CPoint{toX, toY}));
  const int frame = CUnitFigure::ArrowFrame(
      CUnitSprite::GetDirection(CPoint{stripFromX, stripFromY}, CPoint{stripToX, stripToY}));
  figure->BattleArrow().SetFrame(frame);
  figure->DirectionArrow().SetFrame(frame);
}

void ShowUnitFlag(CVXUnit* unit, const char* bitmap) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr) return;
  CSpriteWorld& flag = figure->Flag();
  flag.SetBitmap(bitmap);
  flag.SetTotalFrames(CUnitFigure::kFlagFrames);
  // Restarts the animation at 0, so a changed flag does not go on from the old one's count.
  flag.SetFrameCounter(0);
  flag.SetFrameDelay(10);
  flag.SetStopAtEnd(false);
  flag.SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
}

void RedrawUnitBar(CVXUnit* unit, int value, int colour) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr) return;
  // A colour below 0 becomes 0 and one at or above kColors becomes 4, so the cast below does not
  // receive an index outside the colour range.
  const int clamped = colour < 0 ? 0 : (colour >= CVXStatusBar::kColors ? 4 : colour);
  figure->Bar(unit).ReDraw(value, static_cast<StatusBarColor>(clamped));
}

void ClearMovementArrow(CVXUnit* unit) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  // Movement would create an arrow just to empty it, so a unit that never had one is left alone.
  if (figure == nullptr || !figure->HasMovement()) return;
  figure->Movement(unit).Hide();
  figure->Movement(unit).Clear();
}

bool CountersOn() { return gpSettings != nullptr && gpSettings->Record().unitCounters != 0; }

CPoint At(const CMapPoint& p) { return CPoint{p.x, p.y}; }

// Where a path province puts the arrow: a fleet heads for the port of a land province, other
// units for the counter point with counters shown, else the unit point.
void AddPathPoint(CVXArrow2& arrow, const CVXUnit* unit, int province, bool counters) {
  const CProvince* p = CProvince::GetProvince(province);
  // An unknown province adds no point, and the arrow then joins its neighbours on the path
  // directly.
  if (p == nullptr) return;
  if (unit->isNavalUnit() && p->IsLand())
    arrow.AddPoint(At(p->GetPortPoint()), true);
  else
    arrow.AddPoint(At(counters ? p->GetSecondUnitPoint() : p->GetUnitPoint()), true);
}

// The movement arrow of a selected moving unit: from where its picture stands through every
// province of its path. Its points are shown: a leg between two hidden points is not drawn.
void CreateArrows(CVXUnit* unit, bool show) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr || !unit->isSelected || !unit->IsMoving()) return;
  CVXArrow2& arrow = figure->Movement(unit);
  // The old points go first; otherwise the new path would be appended to the previous one.
  arrow.Hide();
  arrow.Clear();
  const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
  // A land unit aboard a fleet is moved to the fleet's picture first, since the arrow starts from
  // where the figure or strip stands. With the fleet at (100, 50) both go to (116, 44).
  if (army != nullptr && army->carryingFleet != nullptr) {
    if (const CUnitFigure* fleet = CUnitFigure::Of(army->carryingFleet)) {
      const CPoint at = fleet->GetPosition();
      figure->MoveTo(at.x + 16, at.y - 6);
      figure->Strip().MoveTo(at.x + 16, at.y - 6);
    }
  }
  const bool counters = CountersOn();
  CPoint first = figure->GetPosition();
  // With counters shown the arrow starts at the strip instead of the figure, matching the counter
  // points AddPathPoint then uses for units on land.
  if (counters) figure->Strip().GetPosition(&first.x, &first.y);
  arrow.AddPoint(first, true);
  for (auto it = unit->path.Head(); !it.IsNone(); it = it.Next())
    AddPathPoint(arrow, unit, it.Get(), counters);
  arrow.Calc();
  arrow.Show(show);
}

// A path made longer: the provinces from the index on join the arrow.
void AddArrows(CVXUnit* unit, int firstIndex, bool show) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr || !unit->isSelected) return;
  CVXArrow2& arrow = figure->Movement(unit);
  const bool counters = CountersOn();
  int index = 0;
  // The index counts from the head of the path: with firstIndex 2, entries 0 and 1 are passed over
  // because the arrow already has them. Nothing is cleared here, so a firstIndex that is too low
  // would add points twice.
  for (auto it = unit->path.Head(); !it.IsNone(); it = it.Next(), ++index)
    if (index >= firstIndex) AddPathPoint(arrow, unit, it.Get(), counters);
  arrow.Calc();
  arrow.Show(show);
}

// A step taken: the leg behind the unit goes.
void HideCurrentArrow(CVXUnit* unit) {
  CUnitFigure* figure = CUnitFigure::Of(unit);
  if (figure == nullptr || !figure->HasMovement()) return;
  figure->Movement(unit).RemoveFirstPoint();
}

// The port marker: its level and action pick its picture; a highlighted marker is lit for the
// one drawing.
void DrawPortSprite(CUnitSprite* sprite, bool highlighted) {
  if (sprite == nullptr || sprite->GetSprite() == nullptr) return;
  CSpriteWorld* picture = sprite->GetSprite();
  const int light = picture->GetLight();
  // A marker that already has a light keeps it; 2 is set only over 0. The former value is put back
  // after drawing, so the highlight does not stay on the shared picture.
  if (highlighted && light == 0) picture->SetLight(2);
  sprite->Draw(DRAW_NORMAL);
  picture->SetLight(light);
}

}  // namespace

// The flag starts without a bitmap and gets one from ShowUnitFlag; the other pictures are loaded
// here. The bar and movement arrow stay null because they need the unit, which is not known yet.
CUnitFigure::CUnitFigure()
    : _Flag(std::make_unique<CSpriteWorld>()),
      _Strip(Picture("gfx\\map\\vlt_counter_strip.bmp", kStripFrames, 0)),
      _CounterSize(Picture("gfx\\map\\vlt_counter_size.bmp", 4, 1)),
      _Arrow(Picture("gfx\\map\\direction_counter.bmp", kArrowFrames, 0)),
      _BattleArrow(Picture("gfx\\map\\direction_counter_battle.bmp", kArrowFrames, 0)),
      _Defence(Picture("gfx\\map\\defense.bmp", 1, 0)) {
  _CounterSize->SetLocalPalette(CPalette::FindPalette("counter.bmp"));
}

// Defined here, where the picture classes are complete, because the header only declares them and
// unique_ptr needs the full type to delete. The arrow is hidden and emptied while it still exists.
CUnitFigure::~CUnitFigure() {
  if (_Movement) {
    _Movement->Hide();
    _Movement->Clear();
  }
}

CUnitFigure* CUnitFigure::Of(const CVXUnit* unit) {
  // Every counter of a unit is made by the maker below.
  return unit ? static_cast<CUnitFigure*>(unit->GetSprite()) : nullptr;
}

CVXUnitStatusBar& CUnitFigure::Bar(CVXUnit* unit) {
  // The unit counts only on the first call; later calls return the same bar whatever unit is
  // passed.
  if (!_Bar) _Bar = std::make_unique<CVXUnitStatusBar>(unit);
  return *_Bar;
}

CVXArrow2& CUnitFigure::Movement(CVXUnit* unit) {
  if (!_Movement) _Movement = std::make_unique<CVXArrow2>(unit);
  return *_Movement;
}

int CUnitFigure::ArrowFrame(int direction) {
  // The frames run two steps behind the directions: direction 2 is frame 0, direction 7 is frame
  // 5, and 0 and 1 wrap round to 6 and 7. A direction outside 0 to 7 gives frame 0.
  constexpr int kFrames[kArrowFrames] = {6, 7, 0, 1, 2, 3, 4, 5};
  return direction >= 0 && direction < kArrowFrames ? kFrames[direction] : 0;
}

uint16_t CUnitFigure::GetMoraleRGB(const CVXUnit& unit) {
  // The bounds are strict and tested from the top down: morale 5 gives about 0.71 and the
  // yellow-green of the second step, morale 3 about 0.43 and yellow. Zero or less falls through to
  // red.
  const double x = unit.retreatMorale / 7.0f;
  if (x > 0.8) return CVideo::TrueToHigh(0, 255, 0);
  if (x > 0.6) return CVideo::TrueToHigh(128, 255, 0);
  if (x > 0.4) return CVideo::TrueToHigh(255, 255, 0);
  if (x > 0.2) return CVideo::TrueToHigh(255, 128, 0);
  return CVideo::TrueToHigh(255, 0, 0);
}

void InstallUnitFigureLinks() {
  gWorldLinks.MakeUnitSprite = []() -> CUnitSprite* { return new CUnitFigure; };
  // Deleting through the base pointer still runs the figure's destructor, because that destructor
  // is virtual.
  gWorldLinks.DeleteUnitSprite = [](CUnitSprite* sprite) { delete sprite; };
  gWorldLinks.PlaceUnitPictures = &PlaceUnitPictures;
  gWorldLinks.ShowUnitAction = &ShowUnitAction;
  gWorldLinks.CounterType = &CounterType;
  gWorldLinks.HasCounterPicture = &HasCounterPicture;
  gWorldLinks.ShowCounterPicture = &ShowCounterPicture;
  gWorldLinks.FaceUnit = &FaceUnit;
  gWorldLinks.ShowUnitFlag = &ShowUnitFlag;
  gWorldLinks.RedrawUnitBar = &RedrawUnitBar;
  gWorldLinks.ClearMovementArrow = &ClearMovementArrow;
  gWorldLinks.CreateArrows = &CreateArrows;
  gWorldLinks.AddArrows = &AddArrows;
  gWorldLinks.HideCurrentArrow = &HideCurrentArrow;
  gWorldLinks.SetSpriteLevel = [](CUnitSprite* sprite, int level) { sprite->SetLevel(level); };
  gWorldLinks.SetSpriteAction = [](CUnitSprite* sprite, int action) { sprite->SetAction(action); };
  gWorldLinks.DrawPortSprite = &DrawPortSprite;
  // An entry set earlier is kept, so this plain move serves only as the default; it ignores the
  // two middle numbers and uses the last two as the position.
  if (gWorldLinks.PlacePort == nullptr)
    gWorldLinks.PlacePort = [](CVXPort* port, int, int x, int y) {
      if (port != nullptr && port->GetSprite() != nullptr) port->GetSprite()->MoveTo(x, y);
    };
}
