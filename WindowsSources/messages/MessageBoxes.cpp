// The message boxes: their buttons, their input and what their second buttons show.
#include "messages/MessageBoxes.h"

#include "core/Identity.h"
#include "graphics/GenericButton.h"
#include "graphics/font.h"
#include "mapview/Chat.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "messages/MessageFonts.h"
#include "messages/MessageProp.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

// Three kinds of message box share a base that makes and places the buttons and splits input
// handling around the second one. The constructors leave both button pointers null, so InitBox has
// to run before a box can be answered. Each Update asks button 1 first, then takes the kind's own
// step for button 2, and last handles the right click and the window itself; the step that handles
// the event ends the turn. The go-to box centres the map and stays open, while the object box
// switches the player's view and closes.
constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;
constexpr int kNoKey = -1;

CVXGenericButton* MakeButton(const char* text) {
  return new CVXGenericButton(text ? text : "", MessageFonts::FontOf(MessageFonts::k14Bold), 0);
}

// In a session the chat line takes the keys while it is open.
bool ChatLineOpen() { return CVXGame::IsMultiPlayer() && ChatOpen(); }

}  // namespace

CMessageBoxBase::CMessageBoxBase(CVXCountryID country, MessageType type)
    : CNiceMsgBoxBasePause(type, country) {}

CMessageBoxBase::~CMessageBoxBase() {
  delete _pButton1;
  delete _pButton2;
}

// In a box 400 wide and 200 high with buttons of 80 by 20, a lone button gets left 200 - 40 = 160.
// Two buttons get 100 - 40 = 60 and 300 - 40 = 260. The top is 200 - 16 - 20 = 164 in both cases.
CPoint CMessageBoxBase::ButtonPlace(int n) const {
  const CVXGenericButton* button = GetButton(n);
  if (button == nullptr) return CPoint{0, 0};
  // One button stands in the middle; two at a quarter and three quarters of the width.
  const int centre = _pButton2 == nullptr ? _Width / 2 : (n == 1 ? _Width / 4 : _Width * 3 / 4);
  return CPoint{centre - button->GetWidth() / 2, _Height - 16 - button->GetHeight()};
}

void CMessageBoxBase::InitButtons(const char* text1, const char* text2) {
  CNiceMsgBoxBase::Init();
  _pButton1 = MakeButton(text1);
  if (text2) _pButton2 = MakeButton(text2);
  // Placing waits until both buttons exist: ButtonPlace takes a null _pButton2 to mean a
  // one-button box, so placing button 1 any earlier would put it in the middle.
  for (int n = 1; n <= 2; ++n) {
    CVXGenericButton* button = GetButton(n);
    if (button == nullptr) continue;
    const CPoint at = ButtonPlace(n);
    button->MoveTo(_X + at.x, _Y + at.y);
  }
}

int CMessageBoxBase::Draw(CVXDrawType type) {
  CWindow::Draw(type);
  for (int n = 1; n <= 2; ++n) {
    CVXGenericButton* button = GetButton(n);
    if (button == nullptr) continue;
    const CPoint at = ButtonPlace(n);
    button->SetDestinationImage(_pImage);
    // Drawing into the window's image needs the place inside the window, input needs the place on
    // the screen. Without the move back after Draw, clicks would be tested near the screen's
    // corner.
    button->MoveTo(at.x, at.y);
    button->Draw(type);
    button->MoveTo(_X + at.x, _Y + at.y);
  }
  return 0;
}

int CMessageBoxBase::UpdateFirst(CVXEvent* event) {
  const bool keys = !ChatLineOpen();
  // Set again on each call, because the chat line can open or close while the box stands.
  if (_pButton1) _pButton1->SetHotKey(keys ? kKeyEnter : kNoKey);
  if (_pButton2) _pButton2->SetHotKey(keys ? kKeySpace : kNoKey);
  if (_pButton1) {
    if (const int result = _pButton1->Update(event))
      return _pButton1->IsClicked() ? UPDATE_DELETE_ME : result;
  }
  return -1;
}

int CMessageBoxBase::AskButton2(CVXEvent* event, bool* clicked) {
  *clicked = false;
  // A result of 0 means no second button or an event it did not take, and the caller goes on to
  // UpdateLast.
  if (_pButton2 == nullptr) return 0;
  const int result = _pButton2->Update(event);
  *clicked = result != 0 && _pButton2->IsClicked();
  return result;
}

int CMessageBoxBase::UpdateLast(CVXEvent* event) {
  // The cast below relies on this type test; a null event goes straight to the window.
  if (event && event->GetType() == _CVXEVT_MOUSERBUP_) {
    const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
    if (isWithin(block->x, block->y)) {
      CPoint at{block->x, block->y};
      new CMessageProp(static_cast<MessageType>(_MessageType), &at);
      return UPDATE_HANDLED;
    }
  }
  return CWindow::Update(event);
}

// ---- The plain box ----

CMessageBoxNormal::CMessageBoxNormal(CVXCountryID country, MessageType type)
    : CMessageBoxBase(country, type) {}

void CMessageBoxNormal::InitBox(const char* button) { InitButtons(button, nullptr); }

int CMessageBoxNormal::Update(CVXEvent* event) {
  const int first = UpdateFirst(event);
  return first >= 0 ? first : UpdateLast(event);
}

// ---- The go-to box ----

CMessageBoxGoto::CMessageBoxGoto(CVXCountryID country, MessageType type)
    : CMessageBoxBase(country, type) {}

void CMessageBoxGoto::InitBox(const char* button1, const char* button2, int province) {
  // A null caption still makes a second button, since InitButtons leaves it out only for null.
  InitButtons(button1, button2 ? button2 : "");
  _Province = province;
}

int CMessageBoxGoto::Update(CVXEvent* event) {
  const int first = UpdateFirst(event);
  if (first >= 0) return first;
  bool clicked = false;
  if (const int result = AskButton2(event, &clicked)) {
    if (!clicked) return result;
    // The box stays open: the player may look again.
    if (_Province > 0) CGameMap::CentreOn(_Province);
    return UPDATE_HANDLED;
  }
  return UpdateLast(event);
}

// ---- The object box ----

CMessageBoxDetail::CMessageBoxDetail(CVXCountryID country, CVXID id, MessageType type)
    : CMessageBoxBase(country, type), _ID(id) {}

void CMessageBoxDetail::InitBox(const char* button1, const char* button2, int state) {
  InitButtons(button1, button2 ? button2 : "");
  _State = state;
}

int CMessageBoxDetail::Update(CVXEvent* event) {
  const int first = UpdateFirst(event);
  if (first >= 0) return first;
  bool clicked = false;
  if (const int result = AskButton2(event, &clicked)) {
    if (!clicked) return result;
    if (_ID == NOID)
      SwitchLocalPlayerState(_State);
    else
      SwitchFromId(static_cast<MessageType>(_MessageType), _State, _ID);
    return UPDATE_DELETE_ME;
  }
  return UpdateLast(event);
}

void CMessageBoxDetail::SwitchFromId(MessageType type, int state, CVXID id) {
  // Looked up at the click, not when the box opened, because the object may be gone by then. The
  // type ranges below compare enum numbers, so renumbering MessageTypes.def can move a type to
  // another view.
  CVXDynamicObject* object = CVXDynamicObject::GetObjectFromID(DynamicID(id));
  if (object == nullptr || gpPlayer == nullptr) return;
  if (type == MT_BPFIN) {
    gpPlayer->ShowProductionLine(object, state);
  } else if ((type >= MT_WESNCOM && type <= MT_THEYSACOM) ||
             (type >= MT_WTACBOMB && type <= MT_WNAVBOMBUS)) {
    gpPlayer->ShowBattle(object, state);
  } else if (type == MT_AMISFIN || type == MT_NMISFIN || type == MT_LEADERDIES) {
    gpPlayer->ShowUnit(object, state);
  } else {
    gpPlayer->ShowDivision(object, state);
  }
}
