// Guidance overlays: expiry by game ticks, date or animation ticks, the arrows' placement and
// drawing, the marked province, the message overlay, the minimap blip and the global list.
#include "mapview/PlayerInfo.h"

#include <cmath>
#include <cstring>

#include "core/Math.h"
#include "graphics/Btn.h"
#include "graphics/ButtonDB.h"
#include "graphics/DisplayList.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/MessageBox.h"
#include "graphics/Palette.h"
#include "graphics/Sound.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MiniMap.h"
#include "mapview/Player.h"
#include "mapview/ShowDots.h"
#include "session/timer.h"

// Keeps the guidance overlays that point the player to provinces, buttons and messages. The static
// Add methods create an overlay and hand it to this list, which then owns it; while the list is
// missing they do nothing, so CPlayerInfoList::Init has to come first. On each update the list
// asks its overlays whether they are done, and a result of 1 has the overlay removed and deleted.
// Overlays end by the base's timer in game ticks, by the game date, by animation ticks or by a
// click, depending on their type.
CPlayerInfoList* gpPlayerInfo = nullptr;

namespace {

// Used for game ticks and animation ticks alike, so 3 seconds are 210 ticks on either clock.
constexpr int kTicksPerSecond = 70;
constexpr int kBlipSound = 24;

// Without a timer the tick helpers give 0, so time simply stands still for the overlays.
int GameTicks() { return gpTimer ? gpTimer->GetGameTicks() : 0; }
int AnimTicks() { return gpTimer ? gpTimer->GetAnimTicks() : 0; }
CDate Now() { return gpTimer ? gpTimer->GetDate() : CDate{}; }

CDate Months(int months) {
  CDate duration{};
  // Only the month is filled in. The day stays as CDate leaves it, which matters because
  // CPlayerInfo's constructor looks at the day.
  duration.month = static_cast<int8_t>(months);
  return duration;
}

CFont* TextFont() {
  return gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14.bmp") : nullptr;
}

int BackWidth() { return CVideo::pBackBuffer ? CVideo::pBackBuffer->GetWidth() : 1024; }

}  // namespace

// ---- The base ----

CPlayerInfo::CPlayerInfo(const CDate& duration) {
  if (duration.day != 0) {
    _Expiry = CDate{};
    _Expiry.day = 19;
    _Expiry.month = 10;
    _Expiry.year = 1971;
  } else {
    // Worked out once, from the date on which the overlay is made.
    _Expiry = Now() + duration;
  }
}

void CPlayerInfo::SetTimer(int seconds) {
  // A later call replaces the earlier deadline. With 0 seconds the timer has run out at once, so
  // callers who want no limit must not call this.
  _TimerEnd = GameTicks() + seconds * kTicksPerSecond;
  _NoTimer = false;
}

// An overlay whose timer was not set does not run out here, whatever the tick count.
bool CPlayerInfo::TimerRunOut() const { return !_NoTimer && GameTicks() >= _TimerEnd; }

// Strictly later: on the expiry date itself the overlay is still alive.
bool CPlayerInfo::DatePassed() const { return Now() > _Expiry; }

// ---- Countdown ----

CPlayerInfoTimer::CPlayerInfoTimer(int seconds, const char* text) : CPlayerInfo(CDate{}) {
  // Keeps a copy of its own, which the destructor frees, so the caller may drop its string.
  if (text) {
    _pText = new char[std::strlen(text) + 1];
    std::strcpy(_pText, text);
  }
  // This overlay counts in animation ticks with an end of its own and does not use the base's
  // timer or date.
  _EndTick = AnimTicks() + seconds * kTicksPerSecond;
}

CPlayerInfoTimer::~CPlayerInfoTimer() { delete[] _pText; }

int CPlayerInfoTimer::Update(CVXEvent*) { return AnimTicks() >= _EndTick ? 1 : 0; }

// Whole seconds, with the rest cut off: 139 ticks left give 1, and 69 give 0.
int CPlayerInfoTimer::GetSecondsLeft() const { return (_EndTick - AnimTicks()) / kTicksPerSecond; }

void CPlayerInfoTimer::AddLog(int seconds, const char* text) {
  if (gpPlayerInfo) gpPlayerInfo->Add(new CPlayerInfoTimer(seconds, text));
}

// ---- Marked province ----

CPlayerInfoMiniMap::CPlayerInfoMiniMap(int province, const CDate& duration)
    : CPlayerInfo(duration) {
  CShowDots* dots = gpInterface ? gpInterface->_pShowDots : nullptr;
  if (dots == nullptr) return;
  // The mode is saved before it is changed, so the destructor can put it back.
  _SavedMode = dots->GetMode();
  dots->SetMode(SHOWDOTS_ADDED);
  dots->AddProvinceID(province, SHOWDOTS_RED);
}

CPlayerInfoMiniMap::~CPlayerInfoMiniMap() {
  CShowDots* dots = gpInterface ? gpInterface->_pShowDots : nullptr;
  // If the dots were already in the added mode, the destructor leaves them so. With two overlays
  // at once, the second saved that mode and therefore does not switch it off.
  if (dots && _SavedMode != SHOWDOTS_ADDED) dots->SetMode(static_cast<CVXShowDotsMode>(_SavedMode));
}

int CPlayerInfoMiniMap::Update(CVXEvent*) { return TimerRunOut() || DatePassed() ? 1 : 0; }

void CPlayerInfoMiniMap::AddProvince(int province) {
  // Adds one more red dot and leaves the mode alone; the constructor has set it.
  if (CShowDots* dots = gpInterface ? gpInterface->_pShowDots : nullptr)
    dots->AddProvinceID(province, SHOWDOTS_RED);
}

// ---- Message ----

CPlayerInfoMessage::CPlayerInfoMessage(const char* text, int value, const CDate& duration)
    : CPlayerInfo(duration), _Value(value) {
  _pBox = new CMessageBox(text ? text : "", 666);
  // The box is taken off the interface's window list because this overlay updates, draws and
  // deletes it. AreYouTheWinner deletes the windows on that list, so a box left there could be
  // deleted twice.
  if (gpInterface) gpInterface->RemoveWindow(_pBox);
}

CPlayerInfoMessage::~CPlayerInfoMessage() { delete _pBox; }

int CPlayerInfoMessage::Update(CVXEvent* event) {
  // The date is tested before the box sees the event, so an expired message no longer reacts to
  // it. Otherwise the box itself ends the overlay by returning 1.
  if (DatePassed() || _pBox == nullptr) return 1;
  return _pBox->Update(event) == 1 ? 1 : 0;
}

int CPlayerInfoMessage::Draw(CVXDrawType type) { return _pBox ? _pBox->Draw(type) : 0; }

void CPlayerInfoMessage::AddMessageBox(const char* text, int months, int value) {
  if (gpPlayerInfo)
    gpPlayerInfo->Add(new CPlayerInfoMessage(text, value, value != 0 ? CDate{} : Months(months)));
}

// ---- Minimap blip ----

CPlayerInfoBlip::CPlayerInfoBlip(int province, int seconds) : CPlayerInfo(CDate{}) {
  const CPoint centre = CGameMapBase::GetCenterPoint(province);
  // Converted once, when the blip is made; without a minimap the point keeps its default.
  if (CGameMap::MiniMap) _Point = CGameMap::MiniMap->WorldToMinimap(centre.x, centre.y);
  // Spreads the ten rings evenly over one cycle: 255, 229, 204 and so on down to 25.
  for (int i = 0; i < 10; ++i) _Intensity[i] = static_cast<int32_t>((10 - i) * 25.5);
  // With 0 seconds no timer is set, and as Update tests nothing else, the blip stays until the
  // list is destroyed.
  if (seconds != 0) SetTimer(seconds);
  _LastTicks = GameTicks();
}

int CPlayerInfoBlip::Update(CVXEvent*) { return TimerRunOut() ? 1 : 0; }

int CPlayerInfoBlip::Draw(CVXDrawType) {
  const int now = GameTicks();
  // The brightness moves by 4 for each game tick since the last drawing, so the speed does not
  // depend on the frame rate: 3 ticks give 12.
  const int step = (now - _LastTicks) * 4;
  _LastTicks = now;
  CImage* back = CVideo::pBackBuffer;
  for (int i = 0; i < 10; ++i) {
    const int x = _Point.x, y = _Point.y;
    const float v = static_cast<float>(_Intensity[i]) / 255.0f;
    if (back) {
      // Four strips, 2 pixels thick, form a square frame around the point. Ring 0 is 11 pixels
      // wide and each further ring 2 more, up to 29.
      back->ColorRect(CRect(x - i - 5, y - i - 5, x + i + 6, y - i - 3), 1.0f, v, v);
      back->ColorRect(CRect(x - i - 5, y + i + 4, x + i + 6, y + i + 6), 1.0f, v, v);
      back->ColorRect(CRect(x - i - 5, y - i - 5, x - i - 3, y + i + 6), 1.0f, v, v);
      back->ColorRect(CRect(x + i + 4, y - i - 5, x + i + 6, y + i + 6), 1.0f, v, v);
    }
    _Intensity[i] += step;
    // Subtracting 255 keeps the remainder, so the rings stay in step: 250 + 12 = 262 goes on at 7.
    // Only the innermost ring plays the sound, which gives one sound per cycle and not ten.
    if (_Intensity[i] > 255) {
      _Intensity[i] -= 255;
      if (i == 0 && gpSound) gpSound->Play(kBlipSound);
    }
  }
  return 0;
}

void CPlayerInfoBlip::AddBlip(int province, int seconds) {
  if (gpPlayerInfo) gpPlayerInfo->Add(new CPlayerInfoBlip(province, seconds));
}

// ---- Arrows ----

int CPlayerInfoArrow::AngleTo(CPoint from, CPoint to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // With both points the same there is no direction, and the division below would be by zero.
  if (d == 0) return 90;
  // The arcsine cannot tell left from right, so the left half is mirrored. In the result 0 is up,
  // 90 right, 180 down and 270 left, with y growing downwards; a target up and to the left gives
  // 225 + 90 = 315.
  const double a = std::asin(dy / d) / (M_PI / 2);
  const int angle = to.x < from.x ? static_cast<int>(a * -90 + 180) : static_cast<int>(a * 90);
  return angle + 90;
}

void CPlayerInfoArrow::MakeSprite() {
  _pSprite = new CSprite(64, 64, 8);
  // The origin is the image's centre, the same point DrawArrow turns the shape around, so the
  // arrow can turn without shifting.
  _pSprite->SetOrgin(32, 32);
  _pSprite->SetLocalPalette(CPalette::FindPalette("arrow.bmp"));
}

void CPlayerInfoArrow::MakeText(const char* text) {
  if (text == nullptr) return;
  CFont* font = TextFont();
  // The 32 extra pixels leave 16 on either side of the centred text: a text 100 long gets a window
  // of 132.
  const int width = (font ? font->Length(text) : 0) + 32;
  const int height = font ? font->GetHeight() : 16;
  CPoint origin{0, 0};
  _pText = new CWindow(&origin, CPoint{width, height}, 16);
  if (font && _pText->GetImage())
    font->PrintCenter(text, width / 2, height / 2 - height / 2, _pText->GetImage(), 0xFFFF);
  // Off the interface's list, since the arrow draws and deletes this window itself.
  if (gpInterface) gpInterface->RemoveWindow(_pText);
}

CPlayerInfoArrow::CPlayerInfoArrow(int province, int mode, const CDate& duration)
    : CPlayerInfo(duration), _Province(province), _Mode(mode) {
  MakeSprite();
  // For a province _Arrow holds a position on the map, which Update turns into one in the view.
  // For buttons and points it holds a screen position.
  _Arrow = CGameMapBase::GetCenterPoint(province);
  _Target = _Arrow;
}

CPlayerInfoArrow::CPlayerInfoArrow(CPoint point, const char* text) : CPlayerInfo(CDate{}) {
  MakeSprite();
  // Keeping the point makes Update place the arrow by it on each pass. The pair -1, -1 means that
  // no point is set.
  _Fixed = point;
  PlaceByPoint(point);
  MakeText(text);
  if (_pText) _pText->MoveTo(_Arrow.x + 32, _Arrow.y - 64);
}

CPlayerInfoArrow::CPlayerInfoArrow(int buttonId, const char* text)
    : CPlayerInfo(CDate{}), _ButtonId(buttonId) {
  MakeSprite();
  PlaceByButton();
  MakeText(text);
  if (_pText) _pText->MoveTo(_Arrow.x + 32, _Arrow.y - 64);
}

// The button is borrowed: the destructor does not delete it, so it must outlive the arrow.
CPlayerInfoArrow::CPlayerInfoArrow(CVXBtn* button, const char* text)
    : CPlayerInfo(CDate{}), _pButton(button) {
  MakeSprite();
  PlaceByButton();
  MakeText(text);
  if (_pText) _pText->MoveTo(_Arrow.x + 32, _Arrow.y - 64);
}

CPlayerInfoArrow::CPlayerInfoArrow(int province, const char* text, int mode, bool atPort,
                                   const CDate& duration)
    : CPlayerInfo(duration), _Province(province), _Mode(mode) {
  MakeSprite();
  MakeText(text);
  // The text needs no place yet, because Update moves it together with the arrow.
  if (atPort)
    SetPortPos(province);
  else
    _Arrow = CGameMapBase::GetCenterPoint(province);
  _Target = _Arrow;
}

CPlayerInfoArrow::~CPlayerInfoArrow() {
  delete _pSprite;
  delete _pText;
}

void CPlayerInfoArrow::SetPortPos(int province) {
  const CProvince* p = CProvince::GetProvince(province);
  if (p) _Arrow = CPoint{p->GetPortPoint().x, p->GetPortPoint().y};
}

CVXBtn* CPlayerInfoArrow::Button() const {
  // A direct pointer wins over an id. An id is looked up anew on each call, and 0 stands for none.
  if (_pButton) return _pButton;
  CVXButtonDB* buttons = gpPlayer ? gpPlayer->GetButtonDB() : nullptr;
  return buttons && _ButtonId != 0 ? buttons->GetButton(_ButtonId) : nullptr;
}

void CPlayerInfoArrow::PlaceByButton() {
  CVXBtn* button = Button();
  if (button == nullptr) return;
  const int w = button->GetWidth(), h = button->GetHeight();
  _Target = CPoint{button->GetX() + w / 2, button->GetY() + h / 2};
  // The arrow goes up and to the right of the button, or to the other side where the screen ends.
  // A button at 100, 10 of 40 by 20 gives y -10, which becomes 30, and x 140; the target is its
  // middle at 120, 20.
  int y = button->GetY() - h;
  if (y < 0) y += 2 * h;
  int x = button->GetX() + w;
  if (x > BackWidth() - 1) x -= 2 * w;
  _Arrow = CPoint{x, y};
}

void CPlayerInfoArrow::PlaceByPoint(CPoint point) {
  _Target = point;
  // Keeps 32 pixels away from the point and changes sides at the top and right edges: on a screen
  // 1024 wide, 1010, 20 puts the arrow at 978, 52.
  const int y = point.y - 32 < 0 ? point.y + 32 : point.y - 32;
  const int x = point.x + 32 > BackWidth() - 1 ? point.x - 32 : point.x + 32;
  _Arrow = CPoint{x, y};
}

int CPlayerInfoArrow::Update(CVXEvent* event) {
  if (TimerRunOut() || DatePassed() || _pSprite == nullptr) return 1;
  // Sorts the arrows into three kinds: by button, by province on the map, and by fixed point. A
  // fixed point takes priority over a button.
  const bool isButton = _ButtonId != 0 || _pButton != nullptr;
  const bool noFixed = _Fixed.x == -1 && _Fixed.y == -1;
  if (isButton && noFixed) {
    PlaceByButton();
  } else if (!isButton && noFixed) {
    const int z = CGameMapBase::nZoomLevel;
    CImage* surface = CGameMapBase::MapSurface;
    const int w = (surface ? surface->GetWidth() : 800) << z;
    const int h = (surface ? surface->GetHeight() : 768) << z;
    const CPoint corner = CGameMapBase::GetTopLeft();
    const CPoint centre{corner.x + w / 2, corner.y + h / 2};
    const CPoint d{_Arrow.x - centre.x, _Arrow.y - centre.y};
    const double distance = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    _Angle = AngleTo(centre, _Arrow);
    // The province's offset from the view's top left corner: with the corner at x 1000 and the
    // province at 1300, s.x is 300.
    const CPoint s{w / 2 + d.x, h / 2 + d.y};
    CPoint arrow = s;
    CPoint text = s;
    // Near the view the arrow backs off 32 pixels towards the centre, so that its tip, 24 from its
    // middle, stops short of the province; the text backs off 132. Further away there is no
    // offset, and the limits below hold the arrow at the edge, pointing outwards.
    if (distance < w / 2 + 100) {
      int rx = 0, ry = 0;
      CMath::Calc2DRotation(&rx, &ry, 0, -32, static_cast<short>(_Angle + 180), 0, 0);
      arrow = CPoint{s.x + rx, s.y + ry};
      if (_pText) {
        CMath::Calc2DRotation(&rx, &ry, 0, -132, static_cast<short>(_Angle + 180), 0, 0);
        text = CPoint{s.x + rx - _pText->GetWidth() / 2, s.y + ry - _pText->GetHeight() / 2};
      }
    }
    arrow.x = arrow.x < 32 ? 32 : (arrow.x > w - 48 ? w - 48 : arrow.x);
    arrow.y = arrow.y < 32 ? 32 : (arrow.y > h - 112 ? h - 112 : arrow.y);
    // On wide screens the arrow also keeps out of the right 256 columns above y 600.
    if (BackWidth() > 800 && arrow.x > BackWidth() - 256 && arrow.y < 600)
      arrow.x = BackWidth() - 256;
    _pSprite->MoveTo(arrow.x, arrow.y);
    if (_pText) {
      // The right and lower limits are applied last, so they win if the text is too large for
      // both.
      int tx = text.x <= 47 ? 48 : text.x;
      if (tx > w - _pText->GetWidth() - 48) tx = w - _pText->GetWidth() - 48;
      int ty = text.y > 47 ? text.y : 64;
      if (ty > h - _pText->GetHeight() - 112) ty = h - _pText->GetHeight() - 112;
      _pText->MoveTo(tx, ty);
    }
    // Province arrows leave here; the lines below place the text and the angle for buttons and
    // fixed points.
    return _pSprite->Update(event);
  } else {
    PlaceByPoint(_Fixed);
  }
  if (_pText) _pText->MoveTo(_Arrow.x + 32, _Arrow.y - 32);
  _pSprite->MoveTo(_Arrow.x, _Arrow.y);
  _Angle = AngleTo(_Arrow, _Target);
  const int result = _pSprite->Update(event);
  // Pressing the button ends an arrow that was given an id. One made from a button pointer is not
  // ended by the press.
  CVXBtn* button = _ButtonId != 0 ? Button() : nullptr;
  if (button && button->isDown()) return 1;
  return result;
}

void CPlayerInfoArrow::DrawArrow(int16_t angle) {
  CImageNode* image = _pSprite ? _pSprite->GetImage() : nullptr;
  if (image == nullptr) return;
  const int cx = image->GetWidth() / 2, cy = image->GetHeight() / 2;
  int x[4], y[4];
  // Tip, left foot, right foot and the notch between the feet, measured from the centre. At angle
  // 0 the tip lies at 32, 8 in the 64 by 64 image.
  const int px[4] = {0, -16, 16, 0}, py[4] = {-24, 24, 24, 12};
  for (int i = 0; i < 4; ++i) CMath::Calc2DRotation(&x[i], &y[i], px[i], py[i], angle, cx, cy);
  image->Clear();
  // The first pass draws the shadow, shifted by 5, and the second the arrow over it; the other
  // order would put the shadow on top. Two triangles sharing the line from tip to notch make up
  // the shape.
  for (int shift : {5, 0}) {
    const uint8_t colour = shift ? 1 : 5;
    image->FlatTriangle(x[0] + shift, y[0] + shift, x[1] + shift, y[1] + shift, x[3] + shift,
                        y[3] + shift, colour);
    image->FlatTriangle(x[0] + shift, y[0] + shift, x[3] + shift, y[3] + shift, x[2] + shift,
                        y[2] + shift, colour);
  }
}

int CPlayerInfoArrow::Draw(CVXDrawType type) {
  if (_pSprite) {
    // The image is redrawn for the present angle before the sprite shows it.
    DrawArrow(static_cast<int16_t>(_Angle));
    _pSprite->Draw(type);
  }
  if (_pText) _pText->Draw(type);
  return 0;
}

void CPlayerInfoArrow::AddArrow(int province, int months, int mode) {
  if (gpPlayerInfo)
    gpPlayerInfo->Add(new CPlayerInfoArrow(province, mode, mode != 0 ? CDate{} : Months(months)));
}

void CPlayerInfoArrow::AddArrowMessage(int province, const char* text, int months, int mode) {
  if (gpPlayerInfo)
    gpPlayerInfo->Add(
        new CPlayerInfoArrow(province, text, mode, false, mode != 0 ? CDate{} : Months(months)));
}

void CPlayerInfoArrow::AssignArrowToButton(int buttonId) {
  if (gpPlayerInfo) gpPlayerInfo->Add(new CPlayerInfoArrow(buttonId, nullptr));
}

// ---- The list ----

CPlayerInfoList::CPlayerInfoList() {
  if (gpDisplayList) gpDisplayList->Add(this, kPriority, DRAW_NORMAL);
}

CPlayerInfoList::~CPlayerInfoList() {
  // Leaves the display list first, so that it holds no pointer to a list being taken apart.
  if (gpDisplayList) gpDisplayList->RemoveThis(this);
  while (!IsEmpty()) {
    CPlayerInfo* info = *Head();
    Remove(Head());
    delete info;
  }
}

void CPlayerInfoList::Init() {
  // A second call keeps the existing list and its overlays.
  if (gpPlayerInfo == nullptr) gpPlayerInfo = new CPlayerInfoList;
}

void CPlayerInfoList::Kill() {
  delete gpPlayerInfo;
  // Set to null so that the Add methods stop adding and Init can make a new list.
  gpPlayerInfo = nullptr;
}

int CPlayerInfoList::Update(CVXEvent* event) {
  for (auto it = Head(); !it.IsNone();) {
    // The next position is taken before the update, because removing the entry would leave no way
    // on from it.
    auto next = it.Next();
    CPlayerInfo* info = *it;
    if (info && info->Update(event) == 1) {
      Remove(it);
      delete info;
    }
    it = next;
  }
  return 0;
}

int CPlayerInfoList::Draw(CVXDrawType type) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (*it) (*it)->Draw(type);
  return 0;
}
