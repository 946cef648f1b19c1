// The order panels: the mission, target and detail pages, their rows, and the target lists of
// armies, fleets and air units.
#include "infowindows/UnitOrder.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/ConfirmDialog.h"
#include "graphics/ImageNode.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/MenuBtn.h"
#include "graphics/MessageBox.h"
#include "graphics/NewRadioButton.h"
#include "graphics/Slider.h"
#include "graphics/Video.h"
#include "infowindows/WindowKit.h"
#include "map/AreaDB.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/MapDecode.h"
#include "mapview/Player.h"
#include "military/AirUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

// These bounds are inclusive, since the loops below run with <=. Area 441 falls between the two
// area ranges and belongs to neither, so the air sweep from 1 to kLastArea has to step over it.
// areaRows indexes the area lists without a check, so kLastArea must stay below AREA_COUNT.
constexpr int kLastProvince = 2607;
constexpr int kLastLandArea = 440;
constexpr int kFirstSeaArea = 442;
constexpr int kLastArea = 592;

// The cast is unchecked, so call this just for events that IsMouseEvent accepts; a timer tick or a
// null event must not get here.
CPoint MousePoint(CVXEvent* event) {
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  return CPoint{block->x, block->y};
}

bool IsMouseEvent(int type) {
  return type == _CVXEVT_MOUSEWHEEL_ || type == _CVXEVT_MOUSEMOVE_ || type == _CVXEVT_MOUSELBUP_ ||
         type == _CVXEVT_MOUSELBDOWN_ || type == _CVXEVT_MOUSELBDOUBLECLICK_;
}

CVXCountry* Player() { return gpPlayer; }

// False when the province has no controller or there is no player. A true result therefore also
// guarantees a non-null controller, which the amphibious check in the fleet target list relies on.
bool IsEnemyControlled(const CProvince& p) {
  const CVXCountry* controller = p.GetController();
  return controller && Player() && Player()->IsEnemy(controller->GetCountryID());
}

// Yields an empty string for an unknown or nameless province, never null, so the result can go
// straight to strcasecmp and the text printer.
const char* ProvinceName(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  return p && p->GetName() ? p->GetName() : "";
}

// The swatch colour of a map colour set: a middle shade of its row.
uint16_t SwatchColour(uint32_t colourSet) {
  // The table is read as 128 rows of 64 shades, and larger set numbers wrap round. Set 130 becomes
  // row 2, so the entry read is 2 * 64 + 32 = 160.
  uint16_t* table = MapDecode::ShadeTable();
  if (table == nullptr) return 0;
  return table[(colourSet % 128) * 64 + 32];
}

}  // namespace

// ---- Detail ----

COrderDetail::COrderDetail()
    : CSprite("gfx\\interface\\image_air_mission_detail.bmp"),
      _pTimeOfDay(new CNewRadioButton),
      _pOK(new CVXOKButton(iw::Text("OK"), iw::Font(iw::kFont14Bold), 64)),
      _pCancel(new CVXCancelButton(iw::Text("CANCEL"), iw::Font(iw::kFont14Bold), 64)),
      _pSlider(new CSlider(0.0f, 100.0f, 50.0f, 1.0f, "gfx\\empty.bmp", "gfx\\empty.bmp",
                           "gfx\\interface\\button area\\btn_slider.bmp",
                           "gfx\\interface\\sprite_slider.bmp")) {
  // The values 1, 2 and 3 are decoded into day and night flags in Update. The offsets of 0, 16 and
  // 32 line the buttons up with the three captions that Draw prints at y + 40, 56 and 72.
  for (int value = 1; value <= 3; ++value) {
    CVXMenuBtn* button = _pTimeOfDay->AddEntry("gfx\\interface\\btn_radio.bmp", value, false);
    button->SetWholeBox(true);
    button->SetGroupOffset(0, (value - 1) * 16);
  }
  _pTimeOfDay->SelectFirst();
  // Six pairs serve two dates of three fields: index d * 3 + field, where d is 0 for the start and
  // 1 for the end, and field is 0 for hour, 1 for day and 2 for month. The month of the end date
  // is pair 5.
  for (int i = 0; i < 6; ++i) {
    _pPlus[i] = new CVXBtn("gfx\\interface\\button area\\btn_plus.bmp", 0, 0);
    _pMinus[i] = new CVXBtn("gfx\\interface\\button area\\btn_minus.bmp", 0, 0);
  }
}

COrderDetail::~COrderDetail() {
  delete _pTimeOfDay;
  delete _pOK;
  delete _pCancel;
  delete _pSlider;
  for (int i = 0; i < 6; ++i) {
    delete _pPlus[i];
    delete _pMinus[i];
  }
}

// The page stores the unit's ID and looks it up on each call, so a unit that disappears while the
// page is open shows up as null instead of a dangling pointer. Callers have to test the result.
CVXUnit* COrderDetail::GetUnit() const {
  if (_Unit == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(_Unit));
}

// Resets both dates to a period of one month from now. The time-of-day choice and the slider are
// not touched, so they keep the values they had.
void COrderDetail::Init(CVXUnit* unit, VLTMissionType mission, int target) {
  _Unit = unit ? unit->GetID() : NOID;
  _Mission = mission;
  _Target = target;
  _Start = CVXGame::GetCurrentDate();
  _End = CVXGame::GetCurrentDate();
  _End.AddMonths(1);
}

// Returns 1 when OK or Cancel ends the page, 3 when the event is used up here, and otherwise what
// the controls report. Once a control has returned something other than 0, the ones after it no
// longer receive the event.
int COrderDetail::Update(CVXEvent* event) {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return 0;
  const bool army = unit->isLandUnit();
  int result = _pOK->Update(event);
  if (result == 0) result = _pCancel->Update(event);
  if (!army) {
    if (result == 0) result = _pTimeOfDay->Update(event);
    if (result == 0) result = _pSlider->Update(event);
  }
  if (_pOK->IsClicked()) {
    const int time = _pTimeOfDay->GetSelected();
    // Value 3 sets both flags, 1 sets day alone and 2 sets night alone. For an army the radio
    // buttons and slider get no events and are not drawn, so their starting values are passed on.
    const bool day = time == 1 || time == 3;
    const bool night = time == 2 || time == 3;
    // The slider works in percent and the mission takes a fraction, so 75 is handed over as 0.75.
    CMission::AssignMission(*unit, _Mission, _Target, _pSlider->GetValue() / 100.0f, day, night,
                            _Start, _End, true);
    return 1;
  }
  if (_pCancel->IsClicked()) return 1;
  // An army has just a start date to edit; its end date stays as Init set it.
  const int dates = army ? 1 : 2;
  for (int d = 0; d < dates; ++d) {
    CDate& date = d == 0 ? _Start : _End;
    for (int field = 0; field < 3; ++field) {
      CVXBtn* plus = _pPlus[d * 3 + field];
      CVXBtn* minus = _pMinus[d * 3 + field];
      if (result == 0) result = plus->Update(event);
      if (result == 0) result = minus->Update(event);
      // Plus is tested first, so it wins if both report a click. The step is one hour, day or
      // month, depending on the field.
      const int step = plus->IsClicked() ? 1 : minus->IsClicked() ? -1 : 0;
      if (step == 0) continue;
      if (field == 0) date.AddHours(step);
      if (field == 1) date.AddDays(step);
      if (field == 2) date.AddMonths(step);
    }
    // This runs on each update, not just after a click, so a date that the game clock has
    // overtaken while the page is open is pulled forward to the present.
    if (!(date >= CVXGame::GetCurrentDate())) date = CVXGame::GetCurrentDate();
  }
  const int type = event ? event->GetType() : 0;
  if (event && (IsMouseEvent(type) || type == _CVXEVT_TIMER_TICK_LOOP_)) {
    // A timer tick is not a mouse event and cannot go through MousePoint, so the cursor position
    // is read from the input system instead.
    const CPoint mouse =
        type == _CVXEVT_TIMER_TICK_LOOP_ ? CInput::GetMousePosition() : MousePoint(event);
    const bool over = WithinBox(mouse.x, mouse.y);
    if (type == _CVXEVT_TIMER_TICK_LOOP_ && over && gpInterface) gpInterface->TakeHoverFlag();
    // A left press or release on the page's background counts as used, even though no control took
    // it. Other mouse events over the page keep their result.
    if (result == 0 && over && (type == _CVXEVT_MOUSELBDOWN_ || type == _CVXEVT_MOUSELBUP_))
      result = 3;
  }
  // While the knob is held the page claims whatever event arrives, even with the cursor outside
  // its box, so a drag is not cut short by leaving the page.
  if (_pSlider->GetKnob() && _pSlider->GetKnob()->isDown()) result = 3;
  return result;
}

int COrderDetail::Draw(CVXDrawType type) {
  const int x = GetX(), y = GetY();
  CSprite::Draw(type);
  CVXUnit* unit = GetUnit();
  if (unit != nullptr) {
    // A temporary mission, filled with just type and target, supplies the title text; nothing is
    // assigned to the unit here.
    CMission shown;
    shown.type = _Mission;
    shown.target = _Target;
    iw::PrintCenter(iw::kFont14Bold, shown.GetShortInfo(*unit), x + 112, y + 16, iw::kBlack);
  }
  _pTimeOfDay->MoveToAll(x + 16, y + 40);
  const bool army = unit && unit->isLandUnit();
  if (!army) {
    _pTimeOfDay->Draw(type);
    iw::Print(iw::kFont14, iw::Text("DAY_MISSION"), x + 36, y + 40, iw::kBlack);
    iw::Print(iw::kFont14, iw::Text("NIGHT_MISSION"), x + 36, y + 56, iw::kBlack);
    iw::Print(iw::kFont14, iw::Text("BOTH_MISSION"), x + 36, y + 72, iw::kBlack);
    _pSlider->MoveTo(x + 80, y + 56);
    _pSlider->Draw(type);
    char share[128];
    iw::Format(share, sizeof share, iw::Text("FREQ_MISSION"),
               static_cast<int>(_pSlider->GetValue()));
    iw::Print(iw::kFont14, share, x + 80, y + 44, iw::kBlack);
  }
  // The start date is centred on x + 72 and the end date on x + 168. An army gets the first column
  // alone, matching the loop in Update.
  for (int d = 0; d < (army ? 1 : 2); ++d) {
    const CDate& date = d == 0 ? _Start : _End;
    const int column = x + 72 + 96 * d;
    char text[64];
    // Single-digit hours get a leading zero through the choice of format: 7 prints as 07:00 and 14
    // as 14:00.
    std::snprintf(text, sizeof text, date.hour < 10 ? "0%d:00" : "%d:00", int(date.hour));
    iw::PrintCenter(iw::kFont14, text, column, y + 136, iw::kBlack);
    std::snprintf(text, sizeof text, "%d", date.GetJulianDays() + 1);
    iw::PrintCenter(iw::kFont14, text, column, y + 152, iw::kBlack);
    std::snprintf(text, sizeof text, "%s %d", date.GetMonthName(), int(date.year));
    iw::PrintCenter(iw::kFont14, text, column, y + 168, iw::kBlack);
    // The button rows follow the printed order of hour, day and month, which has to agree with the
    // field numbers in Update, or a click would change a different line from the one beside it.
    for (int field = 0; field < 3; ++field) {
      _pPlus[d * 3 + field]->DrawAt(column + 24, y + 128 + 16 * field);
      _pMinus[d * 3 + field]->DrawAt(column - 50, y + 128 + 16 * field);
    }
  }
  _pOK->DrawAt(x + 120, y + 200);
  _pCancel->DrawAt(x + 40, y + 200);
  return 0;
}

// ---- Rows ----

COrderMissionSlot::COrderMissionSlot(VLTMissionType type, bool naval)
    : _pPlate(new CVXBtn("gfx\\interface\\plate_task.bmp", 0, 0)), _Naval(naval), _Type(type) {
  SetSelectable(true);
}

COrderMissionSlot::~COrderMissionSlot() { delete _pPlate; }
int COrderMissionSlot::GetHeight() { return _pPlate->GetHeight(); }
int COrderMissionSlot::GetWidth() { return _pPlate->GetWidth(); }

// The plate is moved first so that it tests the mouse against the row's present position, which
// changes as the list scrolls. Its result is dropped: the panel learns of a choice through the
// list's selection.
int COrderMissionSlot::Update(CVXEvent* event) {
  _pPlate->MoveTo(GetX(), GetY());
  _pPlate->Update(event);
  return 0;
}

int COrderMissionSlot::Draw(CVXDrawType type) {
  _pPlate->MoveTo(GetX(), GetY());
  _pPlate->Draw(type);
  // For a fleet the attack mission is labelled as a move; the mission type that gets assigned is
  // still MISSION_ATTACK.
  const char* name = _Naval && _Type == MISSION_ATTACK ? iw::Text("MISSION_MOVE")
                                                       : CMission::GetMissionName(_Type);
  iw::Print(iw::kFont14, name, GetX() + 4, GetY() + 3, iw::kBlack);
  return 0;
}

const char* COrderMissionSlot::GetInstantRollover(int, int) {
  return CMission::GetTypeDesc(_Type, _Naval);
}

COrderTargetSlot::COrderTargetSlot(int province)
    : _pPlate(new CVXBtn("gfx\\interface\\plate_task.bmp", 0, 0)),
      _pSwatch(new CSprite("gfx\\interface\\color.bmp")),
      _Province(province) {
  // Draw paints a colour into this sprite's image, so it is individualized before any row-specific
  // colour goes in.
  _pSwatch->Individualize();
  SetSelectable(true);
}

// The sign of _Province tells the kinds of row apart: positive is a single province, 0 means that
// _Area counts, and negative means that _Region counts. The other methods branch on this, so the 0
// passed here must not change on its own.
COrderTargetSlot* COrderTargetSlot::ForArea(int area) {
  auto* row = new COrderTargetSlot(0);
  row->_Area = area;
  return row;
}

COrderTargetSlot* COrderTargetSlot::ForRegion(int region) {
  auto* row = new COrderTargetSlot(-1);
  row->_Region = region;
  return row;
}

COrderTargetSlot::~COrderTargetSlot() {
  delete _pPlate;
  delete _pSwatch;
}

int COrderTargetSlot::GetHeight() { return _pPlate->GetHeight(); }
int COrderTargetSlot::GetWidth() { return _pPlate->GetWidth(); }

int COrderTargetSlot::Update(CVXEvent* event) {
  _pPlate->MoveTo(GetX(), GetY());
  _pPlate->Update(event);
  return 0;
}

// Orders take a province number, so an area or region is represented by the first province in its
// list. Returns 0, which the panel treats as no target, when the index is out of range or the list
// is empty. Area 0 is refused, while region 0 is accepted.
int COrderTargetSlot::GetTarget() const {
  if (_Province > 0) return _Province;
  const CList<CProvince*>* list = nullptr;
  if (_Province == 0 && _Area > 0 && _Area < AREA_COUNT) list = &CVXAreaDB::_Areas[_Area];
  if (_Province < 0 && _Region >= 0 && _Region < REGION_COUNT) list = &CVXAreaDB::_Region[_Region];
  if (list == nullptr || list->IsEmpty()) return 0;
  return list->Head().Get()->GetNumber();
}

// Unlike GetTarget, this accepts any province inside the row's area or region. If an area holds
// provinces 12 and 15, GetTarget gives whichever is listed first, but both match here.
bool COrderTargetSlot::IsTarget(int province) const {
  if (_Province > 0) return province == _Province;
  const CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr || province <= 0) return false;
  return _Province == 0 ? p->GetArea() == _Area : p->GetRegion() == _Region;
}

int COrderTargetSlot::Draw(CVXDrawType type) {
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x, y);
  _pPlate->Draw(type);
  if (_Province > 0) {
    iw::Print(iw::kFont14, ProvinceName(_Province), x + 4, y + 3, iw::kBlack);
    return 0;
  }
  const bool area = _Province == 0;
  // An index past the end of its table falls back to colour set 0.
  const uint32_t colourSet =
      area ? (_Area < AREA_COUNT ? CVXAreaDB::_AreaColorTable[_Area] : 0)
           : (_Region < REGION_COUNT ? CVXAreaDB::_RegionColorTable[_Region] : 0);
  // The fill starts at the middle of the swatch, so a sprite without an image or with no size is
  // left alone. It is repeated on each draw.
  if (CImageNode* image = _pSwatch->GetImage())
    if (_pSwatch->GetWidth() > 0 && _pSwatch->GetHeight() > 0)
      image->FloodFill(_pSwatch->GetWidth() / 2, _pSwatch->GetHeight() / 2,
                       SwatchColour(colourSet));
  _pSwatch->MoveTo(x + 4, y + 5);
  _pSwatch->Draw(type);
  iw::Print(iw::kFont14, area ? CVXAreaDB::GetAreaName(_Area) : CVXAreaDB::GetRegionName(_Region),
            x + 14, y + 3, iw::kBlack);
  return 0;
}

// ---- The panel ----

CIWUnitOrder::CIWUnitOrder(CVXUnit* unit, OrderMode mode, int target)
    : _pTop(new CSprite("gfx\\interface\\bg_mission_top.bmp")),
      _pMiddle(new CSprite("gfx\\interface\\bg_mission_middle.bmp")),
      _pBottom(new CSprite("gfx\\interface\\bg_mission_bottom.bmp")),
      _pList(new CNewListBox(174, 500, LISTBOX_DEFAULT, 0)),
      _Target(target),
      _Page(mode),
      _Unit(unit ? unit->GetID() : NOID) {
  // The view flags are static and shared with the map, so marks left by an earlier panel are wiped
  // before this one sets its own through MarkArea and MarkRegion.
  std::fill(std::begin(CGameMap::AreasView), std::end(CGameMap::AreasView), 0);
  std::fill(std::begin(CGameMap::RegionView), std::end(CGameMap::RegionView), 0);
}

CIWUnitOrder::~CIWUnitOrder() {
  delete _pTop;
  delete _pMiddle;
  delete _pBottom;
  delete _pList;
}

// As on the detail page, the unit is held by ID and looked up afresh, so the result may be null at
// any call.
CVXUnit* CIWUnitOrder::GetUnit() const {
  if (_Unit == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(_Unit));
}

// Runs on the first Update or Draw instead of in the constructor, where virtual calls would not
// yet reach the army, fleet or air versions. The flag is set first, so the page is filled once.
void CIWUnitOrder::Init() {
  _Initialised = true;
  if (_Page == ORDER_MISSION) InitMission();
  if (_Page == ORDER_TARGET) InitTarget();
  if (_Page == ORDER_DETAIL) InitDetail();
}

// The list pages are tested against the list itself, without the frame around it; the detail page
// uses its whole box.
bool CIWUnitOrder::Within(int x, int y) {
  if (_Page == ORDER_MISSION || _Page == ORDER_TARGET) return _pList->Within(x, y);
  if (_Page == ORDER_DETAIL) return _Detail.WithinBox(x, y);
  return false;
}

// Drives the panel from mission to target to detail. A choice on one page fills the next and
// returns at once, so one event never acts on two pages. A result of 0 means unhandled, 3 handled
// with the panel still in use, and 1 finished, by an order, a cancel, an empty target list or a
// click elsewhere.
int CIWUnitOrder::Update(CVXEvent* event) {
  if (!_Initialised) Init();
  if (GetUnit() == nullptr) return 0;
  int result = 0;
  if (_Page == ORDER_MISSION) {
    result = _pList->Update(event);
    if (auto* row = dynamic_cast<COrderMissionSlot*>(_pList->GetSelection())) {
      // The mission is copied before the next page is set up, because InitTarget empties the list
      // this row lives in. A target that is already known skips the target page.
      _Mission = row->GetMission();
      return _Target != 0 ? InitDetail() : InitTarget();
    }
  } else if (_Page == ORDER_TARGET) {
    result = _pList->Update(event);
    if (auto* row = dynamic_cast<COrderTargetSlot*>(_pList->GetSelection())) {
      _Target = row->GetTarget();
      return InitDetail();
    }
    // Without a reachable target there is nothing to choose, so a message appears near the cursor,
    // shifted to stay on the screen, and the panel ends.
    if (_pList->IsEmpty()) {
      const CPoint mouse = CInput::GetMousePosition();
      auto* box = new CMessageBox(iw::Text("NOTARGETSRANGE"), 666);
      box->MoveTo(mouse.x - 128, mouse.y - 32);
      box->SetWithinScreen();
      return 1;
    }
  } else if (_Page == ORDER_DETAIL) {
    result = _Detail.Update(event);
  }
  const int type = event ? event->GetType() : 0;
  // On the list pages, mouse events inside the frame are claimed, including its border, so they do
  // not count as clicks elsewhere. On the detail page it is the events outside that are claimed,
  // as the page has already judged those inside.
  if (result == 0 && IsMouseEvent(type)) {
    const CPoint mouse = MousePoint(event);
    if (_Page == ORDER_MISSION || _Page == ORDER_TARGET) {
      const bool inside = mouse.x >= _pTop->GetX() && mouse.x < _pTop->GetX() + _pTop->GetWidth() &&
                          mouse.y >= _pTop->GetY() &&
                          mouse.y < _pBottom->GetY() + _pBottom->GetHeight();
      if (inside) result = 3;
    } else if (_Page == ORDER_DETAIL && !_Detail.WithinBox(mouse.x, mouse.y)) {
      result = 3;
    }
  }
  // On the list pages, a release that gets this far fell outside the frame. If it hit the map on a
  // province covered by a listed row, that very province becomes the target, not the row's first
  // one. Otherwise the release ends the panel.
  if (result == 0 && type == _CVXEVT_MOUSELBUP_) {
    const CPoint mouse = MousePoint(event);
    if (_Page == ORDER_TARGET && gpPlayer && !gpPlayer->IsOverSideBar(mouse) && gpMap) {
      const CPoint world = CGameMapBase::ScreenToWorld(mouse);
      const int province = gpMap->GetId(world.x, world.y);
      for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
        auto* row = dynamic_cast<COrderTargetSlot*>(it.Get());
        if (row && row->IsTarget(province)) {
          _Target = province;
          return InitDetail();
        }
      }
    }
    if (_Page == ORDER_MISSION || _Page == ORDER_TARGET) result = 1;
  }
  return result;
}

int CIWUnitOrder::Draw(CVXDrawType) {
  if (!_Initialised) Init();
  const int px = GetX(), py = GetY();
  if (_Page == ORDER_MISSION || _Page == ORDER_TARGET) {
    const int total = _pList->GetTotalHeight();
    int x = px + 64;
    // The list is centred on the row and then kept above 660. The top limit comes last and so wins
    // for a tall list. With py = 600 and a total of 200, y starts at 514 and becomes 660 - 200 =
    // 460.
    int y = py - total / 2 + 14;
    if (y > 660 - total) y = 660 - total;
    if (y <= 131) y = 132;
    if (x > CVideo::GetBackBufferWidth() - _pList->GetListWidth())
      x = CVideo::GetBackBufferWidth() - _pList->GetListWidth();
    _pList->MoveTo(x, y);
    // The background takes its position from the list, so it must follow MoveTo, and it must
    // precede the list's own drawing or it would cover the rows.
    DrawBackground();
    _pList->Draw(DRAW_NORMAL);
  } else if (_Page == ORDER_DETAIL) {
    const int height = _Detail.GetHeight();
    int x = px + 64;
    int y = py - height / 2;
    if (y > 660 - height) y = 660 - height;
    if (y <= 131) y = 132;
    if (x > CVideo::GetBackBufferWidth() - _Detail.GetWidth())
      x = CVideo::GetBackBufferWidth() - _Detail.GetWidth();
    _Detail.MoveTo(x, y);
    _Detail.Draw(DRAW_NORMAL);
  }
  return 0;
}

// Builds the frame from a top piece, repeated middle pieces and a bottom piece, set 16 pixels up
// and left of the list. The positions set here are also what Update uses to decide whether the
// mouse is inside.
void CIWUnitOrder::DrawBackground() {
  const int x = _pList->GetX() - 16, y = _pList->GetY() - 16;
  _pTop->DrawAt(x, y);
  const int edge = y + _pTop->GetHeight();
  int rows = 0;
  // Rows whose y is not positive are left out of the height, and the sum is then capped at the
  // list's own height.
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetY() > 0) rows += it.Get()->GetHeight();
  const int limit = std::min(edge + _pList->GetListHeight(), edge + rows);
  int at = edge;
  // The minimum of 1 keeps the loop below from running forever if the middle sprite reports no
  // height.
  const int step = std::max(1, _pMiddle->GetHeight());
  while (at < limit) {
    _pMiddle->DrawAt(x, at);
    at += step;
  }
  // The bottom piece goes where the tiling stopped, not at the limit, so no gap or overlap
  // appears. With 50 pixels of rows and a step of 16, tiles start at 0, 16, 32 and 48, and the
  // bottom at 64.
  _pBottom->DrawAt(x, at);
}

// Inserts before the first row with a greater name, ignoring case, so equal names stay in the
// order they were added. The unchecked cast requires that the list holds nothing but target rows,
// which is why it is cleared before filling.
void CIWUnitOrder::InsertSortedOnName(COrderTargetSlot* row) {
  const char* name = ProvinceName(row->GetTarget());
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    auto* other = static_cast<COrderTargetSlot*>(it.Get());
    if (strcasecmp(ProvinceName(other->GetTarget()), name) > 0) {
      _pList->InsertBefore(row, it);
      return;
    }
  }
  _pList->AddTail(row);
}

// Null means the point is not over the panel, while an empty string means it is, but there is
// nothing to show.
const char* CIWUnitOrder::GetInstantRollover(int x, int y) {
  if (_Page == ORDER_DETAIL) return _Detail.WithinBox(x, y) ? "" : nullptr;
  if (!_pList->Within(x, y)) return nullptr;
  const char* text = _pList->GetInstantRollover(x, y);
  return text ? text : "";
}

const char* CIWUnitOrder::GetDelayedRollover(int x, int y) {
  if (_Page == ORDER_DETAIL) return _Detail.WithinBox(x, y) ? "" : nullptr;
  if (!_pList->Within(x, y)) return nullptr;
  return _pList->GetDelayedRollover(x, y);
}

// Offers the mission types that the unit may take, given the current target, which may be 0. With
// no unit the list is left empty.
int CIWUnitOrder::FillMissions(bool naval, bool skipStratRedeploy) {
  iw::ClearList(_pList);
  CVXUnit* unit = GetUnit();
  if (unit != nullptr)
    for (int type = 0; type < MISSION_COUNT; ++type) {
      if (skipStratRedeploy && type == MISSION_STRAT_REDEPLOY) continue;
      if (CMission::IsMissionForUnitType(*unit, static_cast<VLTMissionType>(type), _Target))
        _pList->AddTail(new COrderMissionSlot(static_cast<VLTMissionType>(type), naval));
    }
  _pList->ResetPos();
  // Update acts on whatever is selected, so a selection left over from before would be taken as a
  // choice on the next event.
  _pList->ClearSelection();
  _Page = ORDER_MISSION;
  return 3;
}

// Skips the detail page: the order goes out with a full share, for day and night, and with default
// dates. Returns 1 even if the unit has gone, so the panel ends either way.
int CIWUnitOrder::GiveAtOnce(int target) {
  if (CVXUnit* unit = GetUnit())
    CMission::AssignMission(*unit, _Mission, target, 1.0f, true, true, CDate{}, CDate{}, true);
  return 1;
}

int CIWUnitOrder::OpenDetail() {
  _Detail.Init(GetUnit(), _Mission, _Target);
  _Page = ORDER_DETAIL;
  return 3;
}

// Missions and targets share one list, so scroll position and selection are reset before the page
// changes.
int CIWUnitOrder::ShowTargets() {
  _pList->ResetPos();
  _pList->ClearSelection();
  _Page = ORDER_TARGET;
  return 3;
}

// Adds the row and flags the area for the map. The row is added even when the index does not fit
// the view array; just the flag is bounds-checked.
void CIWUnitOrder::MarkArea(int area) {
  _pList->AddTail(COrderTargetSlot::ForArea(area));
  if (area >= 0 && area < static_cast<int>(std::size(CGameMap::AreasView)))
    CGameMap::AreasView[area] = 1;
}

void CIWUnitOrder::MarkRegion(int region) {
  _pList->AddTail(COrderTargetSlot::ForRegion(region));
  if (region >= 0 && region < static_cast<int>(std::size(CGameMap::RegionView)))
    CGameMap::RegionView[region] = 1;
}

// ---- Armies ----

int CIWArmyUnitOrder::InitMission() {
  CVXUnit* unit = GetUnit();
  return FillMissions(unit && unit->isNavalUnit(), true);
}

int CIWArmyUnitOrder::InitTarget() {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return 3;
  // These missions need no choice of target, so they are ordered on the spot for the province
  // where the army stands.
  if (_Mission == MISSION_NONE || _Mission == MISSION_RESERVES ||
      _Mission == MISSION_ANTI_PARTISAN_DUTY)
    return GiveAtOnce(unit->GetLocation());
  iw::ClearList(_pList);
  // An army can be sent to its own province or a direct neighbour. Water, off-map and unnumbered
  // neighbours are passed over.
  if (CProvince* here = unit->GetProvince()) {
    InsertSortedOnName(new COrderTargetSlot(here->GetNumber()));
    for (int i = 0; i < here->GetNeighborCount(); ++i) {
      CProvince* n = here->GetNeighbor(i);
      if (n == nullptr || n->GetNumber() <= 0 || n->IsWater() || n->IsOffMap()) continue;
      InsertSortedOnName(new COrderTargetSlot(n->GetNumber()));
    }
  }
  return ShowTargets();
}

int CIWArmyUnitOrder::InitDetail() {
  if (GetUnit() == nullptr) return 1;
  if (_Mission == MISSION_REBASE) return GiveAtOnce(_Target);
  return OpenDetail();
}

// ---- Fleets ----

CIWNavyUnitOrder::CIWNavyUnitOrder(CVXUnit* unit, OrderMode mode, int target)
    : CIWUnitOrder(unit, mode, target) {
  // Building the target list may recolour the map, so the current mode is saved here and restored
  // by the destructor. The panel has to be destroyed for the player's map mode to come back.
  if (gpPlayer) gpPlayer->GetPicking().PushCurrentMapMode();
}

CIWNavyUnitOrder::~CIWNavyUnitOrder() {
  if (gpPlayer) gpPlayer->GetPicking().PopCurrentMapMode();
}

// Prefers the fleet's home base to its present position; 0 means the unit is gone or is not a
// fleet.
int CIWNavyUnitOrder::BaseOrLocation() const {
  auto* fleet = dynamic_cast<CVXNavalUnit*>(GetUnit());
  if (fleet == nullptr) return 0;
  CBuilding* base = fleet->GetNavalBase();
  return base ? base->GetLocation() : fleet->GetLocation();
}

int CIWNavyUnitOrder::InitMission() {
  CVXUnit* unit = GetUnit();
  return FillMissions(unit && unit->isNavalUnit(), false);
}

int CIWNavyUnitOrder::InitTarget() {
  auto* fleet = dynamic_cast<CVXNavalUnit*>(GetUnit());
  if (fleet == nullptr) return 3;
  if (_Mission == MISSION_NONE) return GiveAtOnce(BaseOrLocation());
  iw::ClearList(_pList);
  CVXCountry* player = Player();
  auto reachable = [&](CProvince& p) { return fleet->WithinRange(p, _Mission); };
  // Both ends of the range are included. An area or region gets a row as soon as one on-map
  // province in it is reachable, and the search stops there. Colour coding is switched after the
  // marks have been set.
  auto areaRows = [&](int from, int to, bool regions) {
    for (int index = from; index <= to; ++index) {
      const CList<CProvince*>& list =
          regions ? CVXAreaDB::_Region[index] : CVXAreaDB::_Areas[index];
      bool any = false;
      for (auto it = list.Head(); !it.IsNone() && !any; it = it.Next())
        any = !it.Get()->IsOffMap() && reachable(*it.Get());
      if (!any) continue;
      if (regions)
        MarkRegion(index);
      else
        MarkArea(index);
    }
    if (gpMap && player)
      gpMap->SetColorCoding(player->GetCountryID(),
                            regions ? COLORCODE_MARKED_REGIONS : COLORCODE_MARKED_AREAS);
  };
  const CProvince* baseProvince =
      CProvince::GetProvince(fleet->GetNavalBase() ? fleet->GetNavalBase()->GetLocation() : 0);
  // A fleet may be based in another country's province. That country's controller is used for the
  // assault check below; without a base, the player stands in.
  const CVXCountry* baseController =
      fleet->GetNavalBase() && baseProvince ? baseProvince->GetController() : player;
  switch (_Mission) {
    case MISSION_CONVOY_RAIDING:
    case MISSION_ASW:
    case MISSION_NAVAL_INTERDICTION: areaRows(kFirstSeaArea, kLastArea, false); break;
    case MISSION_NAVAL_COMBAT_PATROL: areaRows(95, REGION_COUNT - 1, true); break;
    default:
      // The remaining missions aim at single provinces, so the whole range is scanned. A mission
      // without a case of its own takes none, and the empty list then leads to the message in
      // Update.
      for (int id = 0; id <= kLastProvince; ++id) {
        CProvince* p = CProvince::GetProvince(id);
        if (p == nullptr || p->IsOffMap()) continue;
        bool take = false;
        switch (_Mission) {
          case MISSION_REBASE:
            take = p->GetNavalBase() != nullptr && player && player->HaveAccess(*p, false);
            break;
          case MISSION_SHORE_BOMBARDMENT:
          case MISSION_AMPHIBIOUS_ASSAULT:
            take = IsEnemyControlled(*p) && p->GetTableInt(0) != 0 && reachable(*p);
            // An assault needs more than a bombardment: the country controlling the fleet's base
            // must also be an enemy of the target's controller, not just the player.
            if (take && _Mission == MISSION_AMPHIBIOUS_ASSAULT)
              take = baseController && baseController->IsEnemy(p->GetController()->GetCountryID());
            break;
          case MISSION_SEA_TRANSPORT:
            take = p->HasPort() && p->GetController() && player &&
                   player->IsFriend(p->GetController()->GetCountryID()) && reachable(*p);
            break;
          case MISSION_NAVAL_PORT_STRIKE:
            take = p->HasPort() && reachable(*p) && IsEnemyControlled(*p);
            break;
          case MISSION_NAVAL_AIRBASE_STRIKE:
            take = p->IsCoastal() && p->GetAirBase() != nullptr && reachable(*p) &&
                   IsEnemyControlled(*p);
            break;
          default: break;
        }
        if (take) InsertSortedOnName(new COrderTargetSlot(id));
      }
      break;
  }
  return ShowTargets();
}

int CIWNavyUnitOrder::InitDetail() {
  if (GetUnit() == nullptr) return 1;
  // Tested here as well as in InitTarget, because a panel opened with a known target goes straight
  // from the mission to this method. The given target is then ignored in favour of the base.
  if (_Mission == MISSION_NONE) return GiveAtOnce(BaseOrLocation());
  if (_Mission == MISSION_REBASE) return GiveAtOnce(_Target);
  return OpenDetail();
}

// ---- Air units ----

CIWAirUnitOrder::CIWAirUnitOrder(CVXUnit* unit, OrderMode mode, int target)
    : CIWUnitOrder(unit, mode, target) {
  // Paired with the pop in the destructor, as for fleets, because area missions recolour the map.
  if (gpPlayer) gpPlayer->GetPicking().PushCurrentMapMode();
}

CIWAirUnitOrder::~CIWAirUnitOrder() {
  if (gpPlayer) gpPlayer->GetPicking().PopCurrentMapMode();
}

// Same rule as for fleets, with the air base: home first, then the present location, and 0 if the
// unit is not an air unit.
int CIWAirUnitOrder::BaseOrLocation() const {
  auto* air = dynamic_cast<CVXAirUnit*>(GetUnit());
  if (air == nullptr) return 0;
  CBuilding* base = air->GetAirBase();
  return base ? base->GetLocation() : air->GetLocation();
}

int CIWAirUnitOrder::InitMission() { return FillMissions(false, false); }

int CIWAirUnitOrder::InitTarget() {
  auto* air = dynamic_cast<CVXAirUnit*>(GetUnit());
  if (air == nullptr) return 3;
  if (_Mission == MISSION_NONE) return GiveAtOnce(BaseOrLocation());
  iw::ClearList(_pList);
  CVXCountry* player = Player();
  // Range for an air unit does not depend on the mission, unlike the fleet version.
  auto reachable = [&](CProvince& p) { return air->WithinRange(p); };
  auto areaRows = [&](int from, int to) {
    for (int area = from; area <= to; ++area) {
      // This matters just for the sweep over both ranges; the separate land and sea ranges already
      // leave 441 out.
      if (area == 441) continue;
      bool any = false;
      for (auto it = CVXAreaDB::_Areas[area].Head(); !it.IsNone() && !any; it = it.Next())
        any = !it.Get()->IsOffMap() && reachable(*it.Get());
      if (any) MarkArea(area);
    }
    if (gpMap && player) gpMap->SetColorCoding(player->GetCountryID(), COLORCODE_MARKED_AREAS);
  };
  switch (_Mission) {
    case MISSION_AIR_SUPERIORITY: areaRows(1, kLastArea); break;
    case MISSION_GROUND_ATTACK:
    case MISSION_INTERDICTION:
    case MISSION_STRATEGIC_BOMBARDMENT:
    case MISSION_LOGISTICAL_STRIKE:
    case MISSION_INSTALLATION_STRIKE:
    case MISSION_AIR_SUPPLY: areaRows(1, kLastLandArea); break;
    case MISSION_NAVAL_STRIKE:
    case MISSION_CONVOY_AIR_RAIDING: areaRows(kFirstSeaArea, kLastArea); break;
    default:
      for (int id = 1; id <= kLastProvince; ++id) {
        CProvince* p = CProvince::GetProvince(id);
        if (p == nullptr || p->IsOffMap()) continue;
        bool take = false;
        switch (_Mission) {
          case MISSION_REBASE:
            take = p->GetAirBase() != nullptr && player && player->HaveAccess(*p, false);
            break;
          case MISSION_RUNWAY_CRATERING:
            take = p->GetAirBase() != nullptr && reachable(*p) && IsEnemyControlled(*p);
            break;
          case MISSION_PORT_STRIKE:
            take = p->HasPort() && reachable(*p) && IsEnemyControlled(*p);
            break;
          case MISSION_AIRBORNE_ASSAULT:
            take = !p->IsWater() && reachable(*p) && IsEnemyControlled(*p);
            break;
          case MISSION_NUKE:
            take = p->GetController() != nullptr && reachable(*p) && IsEnemyControlled(*p);
            break;
          default: break;
        }
        if (take) InsertSortedOnName(new COrderTargetSlot(id));
      }
      break;
  }
  return ShowTargets();
}

int CIWAirUnitOrder::InitDetail() {
  if (GetUnit() == nullptr) return 1;
  if (_Mission == MISSION_NONE) return GiveAtOnce(BaseOrLocation());
  // Both moves need nothing beyond a destination, so the order is given without the detail page.
  if (_Mission == MISSION_REBASE || _Mission == MISSION_STRAT_REDEPLOY) return GiveAtOnce(_Target);
  return OpenDetail();
}

// Picks the panel by unit type, with the army version for whatever is neither air nor naval. The
// caller owns the result, which is null when there is no unit. The panel fills itself on its first
// Update or Draw.
CIWUnitOrder* NewUnitOrder(CVXUnit* unit, OrderMode mode, int target) {
  if (unit == nullptr) return nullptr;
  if (unit->isAirUnit()) return new CIWAirUnitOrder(unit, mode, target);
  if (unit->isNavalUnit()) return new CIWNavyUnitOrder(unit, mode, target);
  return new CIWArmyUnitOrder(unit, mode, target);
}
