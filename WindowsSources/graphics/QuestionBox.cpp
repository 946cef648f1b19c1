// The question box: its text from keys, its two buttons and the answer event.
#include "graphics/QuestionBox.h"

#include "graphics/GenericButton.h"
#include "graphics/font.h"
#include "mapview/Player.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/event.h"

namespace {

// Builds a two-button question from texts that share a base key and posts the choice as a local
// event carrying the question's id. InitBox must run after construction to make the buttons; until
// then Draw paints just the window and Update passes events straight to it. A forced pause raised
// by the constructor lasts until the destructor.
constexpr const char* kButtonFont = "gfx\\fonts\\eurostilecond14bold.bmp";

}  // namespace

CQuestionBox::CQuestionBox(const char* key, int id)
    : CNiceMsgBoxBase(LocalPlayerCountry()),
      _Key(key ? key : ""),
      _Receiver(LocalPlayerID()),
      _QuestionId(id) {
  if (BoxMayForcePause()) {
    SetLocalForcedPause(true);
    _RaisedPause = true;
  }
}

CQuestionBox::~CQuestionBox() {
  // The condition is tested again because the game may have ended while the box was open.
  if (_RaisedPause && BoxMayForcePause()) SetLocalForcedPause(false);
  delete _pButton1;
  delete _pButton2;
}

// A missing text comes back as "", never null, so callers can join it or read its first character
// unchecked.
const char* CQuestionBox::Text(const char* suffix) const {
  const std::string key = _Key + suffix;
  const char* text = TextStrings.GetString(key.c_str());
  return text ? text : "";
}

void CQuestionBox::InitBox() {
  // The header and "_1" are joined even when empty, which keeps the later texts in their parts.
  // With "_2" filled and "_3" empty the result is "header;one;two", and "_4" is not looked up.
  std::string joined = std::string(Text("_HEADER")) + ";" + Text("_1");
  // The first empty text ends the list.
  for (const char* suffix : {"_2", "_3", "_4", "_5", "_6"}) {
    const char* text = Text(suffix);
    if (*text == 0) break;
    joined += ";";
    joined += text;
  }
  InsertText(joined.c_str());
  Init();

  CFont* font = gpFontDB ? gpFontDB->GetFont(kButtonFont) : nullptr;
  // Deleting the old buttons first lets InitBox run again without leaking them.
  delete _pButton1;
  delete _pButton2;
  _pButton1 = new CVXGenericButton(Text("_BTN1"), font, 0);
  _pButton1->SetHotKey(13);
  _pButton2 = new CVXGenericButton(Text("_BTN2"), font, 0);
  _pButton1->MoveTo(_X + Button1X(), _Y + ButtonY(_pButton1));
  _pButton2->MoveTo(_X + Button2X(), _Y + ButtonY(_pButton2));
}

int CQuestionBox::Button1X() const {
  // Centres the button on the first quarter of the width: in a window 320 wide, a button of 80
  // starts at 160 - 80 - 40 = 40, and its counterpart on the third quarter at 200.
  return _Width / 2 - _Width / 4 - (_pButton1 ? _pButton1->GetWidth() : 0) / 2;
}

int CQuestionBox::Button2X() const {
  return _Width / 2 + _Width / 4 - (_pButton2 ? _pButton2->GetWidth() : 0) / 2;
}

int CQuestionBox::ButtonY(const CVXGenericButton* button) const {
  return _Height - button->GetHeight() - 16;
}

int CQuestionBox::Draw(CVXDrawType type) {
  CWindow::Draw(type);
  if (_pButton1 == nullptr || _pButton2 == nullptr) return 0;
  const int x1 = Button1X(), x2 = Button2X();
  const int y1 = ButtonY(_pButton1), y2 = ButtonY(_pButton2);
  for (CVXGenericButton* button : {_pButton1, _pButton2}) button->SetDestinationImage(_pImage);
  // The buttons paint into the window's own image and need window coordinates for that; afterwards
  // they go back to screen coordinates, where InitBox first put them.
  _pButton1->MoveTo(x1, y1);
  _pButton2->MoveTo(x2, y2);
  _pButton1->Draw(type);
  _pButton2->Draw(type);
  _pButton1->MoveTo(_X + x1, _Y + y1);
  _pButton2->MoveTo(_X + x2, _Y + y2);
  return 0;
}

void CQuestionBox::Answer(unsigned type) {
  auto* answer = new CVXQuestionEvent(type, _Receiver);
  answer->GetBlock()->value = static_cast<uint32_t>(_QuestionId);
  PostLocalEvent(answer);
}

int CQuestionBox::Update(CVXEvent* event) {
  if (_pButton1) {
    const int result = _pButton1->Update(event);
    // The click is tested before the result, so an answer closes the box whatever Update returned.
    if (_pButton1->IsClicked()) {
      Answer(_CVXEVT_QUESTIONBOX_OK_);
      return UPDATE_DELETE_ME;
    }
    if (result != 0) return result;
  }
  if (_pButton2) {
    const int result = _pButton2->Update(event);
    if (_pButton2->IsClicked()) {
      Answer(_CVXEVT_QUESTIONBOX_CANCEL_);
      return UPDATE_DELETE_ME;
    }
    if (result != 0) return result;
  }
  return CWindow::Update(event);
}
