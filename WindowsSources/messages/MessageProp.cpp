// The display settings window of one message type.
#include "messages/MessageProp.h"

#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewListBox.h"
#include "graphics/NewRadioButton.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "messages/MessageFonts.h"
#include "script/NewText.h"

using namespace MessageFonts;

namespace {

constexpr const char* kRadio = "gfx\\settings\\btn_radio.bmp";
// Horizontal middles inside the window. ButtonPlace takes off half a button's own width, so a
// button 60 wide around 150 starts at x 120, whatever the length of its translated label.
constexpr int kButtonCentres[3] = {66, 150, 222};  // DEFAULT, CANCEL, OK
constexpr int kButtonTop = 127;
constexpr const char* kButtonKeys[3] = {"DEFAULT", "CANCEL", "OK"};
constexpr int kButtonHotKeys[3] = {0, 14, 13};

}  // namespace

// An invalid type falls back to row 0 of the shared table, while _Type keeps the value given. _Row
// is a reference into that table, so each edit reaches the live settings at once.
CMessageProp::CMessageProp(MessageType type, CPoint* at)
    : CWindow(at, CPoint{kWidth, kHeight}, 16),
      _Type(type),
      _Row(CMessageHandler::_MessType[CMessageHandler::IsValid(type) ? type : 0]) {
  // Must come before any change to the row, since CANCEL calls Restore to return to this state.
  _Row.Backup();
  _pRadio = new CNewRadioButton;
  _pRadio->SetDestinationImage(_pImage);
  const bool tab = _Row.m_BoxType == BOX_TAB;
  // Tab messages get no MODE_HIDDEN entry, and Draw leaves out its label to match.
  for (int mode = tab ? MODE_LOG : MODE_HIDDEN; mode <= MODE_PAUSE; ++mode) {
    CVXMenuBtn* button = _pRadio->AddEntry(kRadio, mode, false);
    // Rows are 17 apart and counted from mode 1: mode 3 stands at 56 + 17 * 2 = 90. Starting at a
    // later mode leaves the other rows where they were.
    button->SetGroupOffset(16, 56 + 17 * (mode - 1));
  }
  _pRadio->MoveToAll(_X, _Y);
  for (int n = 0; n < 3; ++n) {
    _pButtons[n] = new CVXGenericButton(TextStrings.GetString(kButtonKeys[n]), FontOf(k14), 64);
    _pButtons[n]->SetHotKey(kButtonHotKeys[n]);
  }
  PlaceButtons(true);
  if (gpInterface) gpInterface->AddWindow(this);
  _pRadio->SetSelected(_Row.GetMode());

  _pText = new CNewListBox(284, 56, LISTBOX_INVISIBLE, 0);
  _pText->_pFont = FontOf(k14);
  _pText->_TextColour = LightBlue();
  _pText->SetDestinationImage(_pImage);
  _pText->AddText(MessageKeyText("%s_SETUP", _Row.m_Key).c_str());
  // A text of at most one line starts lower, at 34 instead of 27.
  _pText->MoveTo(8, _pText->GetSize() <= 1 ? 34 : 27);
}

CMessageProp::~CMessageProp() {
  if (gpInterface) gpInterface->RemoveWindow(this);
  delete _pRadio;
  for (CVXGenericButton* button : _pButtons) delete button;
  delete _pText;
}

CPoint CMessageProp::ButtonPlace(int n) const {
  return CPoint{kButtonCentres[n] - _pButtons[n]->GetWidth() / 2, kButtonTop};
}

// The buttons need two sets of coordinates: screen places while Update tests the mouse, and places
// relative to the window while Draw paints them into _pImage.
void CMessageProp::PlaceButtons(bool onScreen) {
  for (int n = 0; n < 3; ++n) {
    const CPoint at = ButtonPlace(n);
    _pButtons[n]->MoveTo(onScreen ? _X + at.x : at.x, onScreen ? _Y + at.y : at.y);
  }
}

int CMessageProp::Update(CVXEvent* event) {
  // The window may have been dragged since the last frame.
  _pRadio->MoveToAll(_X, _Y);
  PlaceButtons(true);
  // The radio group can return a result without a new choice, so the old selection is kept to tell
  // the two apart.
  const int before = _pRadio->GetSelected();
  if (const int result = _pRadio->Update(event)) {
    if (_pRadio->GetSelected() != before) {
      _Row.SetMode(_pRadio->GetSelected());
      return UPDATE_HANDLED;
    }
    return result;
  }
  CVXGenericButton* defaults = _pButtons[0];
  CVXGenericButton* cancel = _pButtons[1];
  CVXGenericButton* ok = _pButtons[2];
  if (const int result = defaults->Update(event)) {
    if (defaults->IsClicked()) {
      _Row.SetDefault();
      // SetDefault changes only the row, so the radio buttons have to be told the new mode.
      _pRadio->SetSelected(_Row.GetMode());
    }
    return result;
  }
  // OK has nothing to store, because every choice was already written to the row.
  if (const int result = ok->Update(event)) return ok->IsClicked() ? UPDATE_DELETE_ME : result;
  if (const int result = cancel->Update(event)) {
    if (!cancel->IsClicked()) return result;
    _Row.Restore();
    return UPDATE_DELETE_ME;
  }
  return CWindow::Update(event);
}

int CMessageProp::Draw(CVXDrawType type) {
  Redraw();
  CFont* font = FontOf(k14);
  CFont* bold = FontOf(k14Bold);
  const uint16_t blue = LightBlue();
  if (bold)
    bold->PrintCenter(TextStrings.GetString("MESSAGE_HEADER_PROPERTIES"), 140, 12, _pImage, blue);
  if (font) {
    if (_Row.m_BoxType == BOX_TAB) {
      font->Print(TextStrings.GetString("DISPLAY_TAB"), 32, 76, _pImage, blue);
    } else {
      font->Print(TextStrings.GetString("DO_NOT_DISPLAY"), 32, 59, _pImage, blue);
      font->Print(TextStrings.GetString("DISPLAY_IN_LOG"), 32, 76, _pImage, blue);
    }
    font->Print(TextStrings.GetString("DISPLAY_IN_BOX"), 32, 93, _pImage, blue);
    font->Print(TextStrings.GetString("DISPLAY_PAUSE"), 32, 107, _pImage, blue);
  }
  _pText->Draw(type);
  _pRadio->MoveToAll(_X, _Y);
  _pRadio->Draw(type);
  PlaceButtons(false);
  for (CVXGenericButton* button : _pButtons) {
    button->SetDestinationImage(_pImage);
    button->Draw(type);
  }
  // Back to screen places, so that the buttons are not left at their image offsets after drawing.
  PlaceButtons(true);
  return CWindow::Draw(type);
}
