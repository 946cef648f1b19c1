// The simple message box: its layout, its button and countdown, drawing and events.
#include "graphics/MessageBox.h"

#include "graphics/Interface.h"
#include "graphics/ListBox.h"
#include "graphics/OKButton.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/PlayerInfo.h"
#include "script/NewText.h"

namespace {

constexpr const char* kTextFont = "gfx\\fonts\\eurostilecond14.bmp";
constexpr const char* kButtonFont = "gfx\\fonts\\eurostilecond14bold.bmp";

CFont* FontOf(const char* name) { return gpFontDB ? gpFontDB->GetFont(name) : nullptr; }

}  // namespace

CMessageBox::CMessageBox(const char* title, const char* text, int seconds) {
  Layout(title, text, true);
  InitMsgBox(seconds);
  AddCount(1);
}

CMessageBox::CMessageBox(const char* text, int seconds) {
  Layout(nullptr, text, false);
  InitMsgBox(seconds);
  AddCount(1);
}

CMessageBox::CMessageBox(CPoint size, CPoint* position) : CWindow(position, size, 8) {
  InitMsgBox(666);
  AddCount(1);
}

CMessageBox::~CMessageBox() {
  // The interface normally deleted the box itself; an owner that deletes it must not leave the
  // interface holding it.
  if (gpInterface) gpInterface->RemoveWindow(this);
  AddCount(-1);
  delete _pOK;
  delete _pTimer;
}

void CMessageBox::Layout(const char* title, const char* text, bool titled) {
  if (text == nullptr) text = "";
  CFont* font = FontOf(kTextFont);
  const int lines = font ? font->GetLineBreaks(text, kTextWidth) : 0;
  const int lineHeight = font ? font->GetHeight() : 0;
  const uint16_t white = TrueToHigh(255, 255, 255);
  if (!titled && lines == 0) {
    CWindow::Init(nullptr, CPoint{(font ? font->Length(text) : 0) + 64, 64}, 16);
    if (font) font->PrintDropCenter(text, _Width / 2, 16, _pImage, white);
    return;
  }
  CWindow::Init(nullptr, CPoint{364, (lines + 1) * lineHeight + 80}, 16);
  // The text is painted into the window's image once; the list box is only the painter.
  CListBox painter(16, 0, kTextWidth, lines + 2, title ? title : "", font, font, nullptr, nullptr,
                   false);
  painter.AddText(text, "%777", false);
  painter.SetCenterOnImage(true);
  painter.SetDestinationImage(_pImage);
  painter.Draw(DRAW_NORMAL);
}

void CMessageBox::InitMsgBox(int seconds) {
  delete _pOK;
  _pOK = new CVXOKButton(TextStrings.GetString("OK"), FontOf(kButtonFont), 64);
  _pOK->SetHotKey(13);
  _pOK->SetDestinationImage(_pImage);
  // Where Draw will keep it, so that it takes the mouse before the first frame as well.
  _pOK->MoveTo(_X + _Width / 2 - _pOK->GetWidth() / 2, _Y + _Height - _pOK->GetHeight() - 8);
  delete _pTimer;
  _pTimer = new CPlayerInfoTimer(seconds, nullptr);
  if (gpInterface) gpInterface->AddWindow(this);
}

int CMessageBox::Draw(CVXDrawType type) {
  if (_pOK) {
    const int x = _Width / 2 - _pOK->GetWidth() / 2;
    const int y = _Height - _pOK->GetHeight() - 8;
    _pOK->SetDestinationImage(_pImage);
    _pOK->MoveTo(x, y);
    _pOK->Draw(type);
    // Back to the screen, where it takes the mouse.
    _pOK->MoveTo(_X + x, _Y + y);
  }
  return CWindow::Draw(type);
}

int CMessageBox::Update(CVXEvent* event) {
  if (_pOK) {
    _pOK->Update(event);
    if (_pOK->IsClicked()) return UPDATE_DELETE_ME;
  }
  if (_pTimer && _pTimer->Update(event) == 1) return UPDATE_DELETE_ME;
  return CWindow::Update(event);
}
