// The password box: the masked field, its modal input and its drawing at the screen's middle.
#include "graphics/PasswordBox.h"

#include "graphics/EditBox.h"
#include "graphics/InputData.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "session/EventClasses.h"

namespace {

// Runs a masked text entry as a modal panel: Update hands each event to the field first and then
// looks for what ends the entry, while Draw places panel, field and title round the middle of the
// back buffer. The password has to be read before the box is destroyed, because the field that
// holds it is deleted with the box.
constexpr const char* kPanel = "gfx\\interface\\searchpanel.bmp";
constexpr const char* kFont = "gfx\\fonts\\eurostilecond14bold.bmp";
constexpr int kFieldWidth = 550;
constexpr int kEscape = 14;

}  // namespace

CVXPasswordBox::CVXPasswordBox() {
  _pPanel = new CSprite(kPanel);
  _pFont = gpFontDB ? gpFontDB->GetFont(kFont) : nullptr;
  _pField = new CEditBox(0, 0, kFieldWidth, kMaxLength, _pFont, CVideo::pBackBuffer, "");
  _pField->SetColor("%777");
  _pField->SetPasswordMask('*');
  _pField->ClearString();
  const char* title = TextStrings.GetString("PASSWORDBOX");
  _Title = title ? title : "";
}

CVXPasswordBox::~CVXPasswordBox() {
  delete _pField;
  delete _pPanel;
}

const char* CVXPasswordBox::GetPassword() const { return _pField->GetText(); }

int CVXPasswordBox::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  _pField->Update(event);
  // The field has already seen this event, so an entry it completes ends the box here, before the
  // key checks.
  if (_pField->IsEntered()) return 1;
  const CInputInfo in = ReadInput(event);
  switch (in.type) {
    // The panel is modal: no click reaches what lies behind it.
    case _CVXEVT_MOUSELBDOWN_:
    case _CVXEVT_MOUSELBUP_: return 3;
    case _CVXEVT_KEYUP_:
      if (in.key == kEscape) {
        _pField->ClearString();
        return 1;
      }
      if (in.key == 13 || in.key == 10) return 1;
      return 3;
    default: return 0;
  }
}

int CVXPasswordBox::Draw(CVXDrawType type) {
  CImage* back = CVideo::pBackBuffer;
  if (back == nullptr) return 0;
  const int cx = back->GetWidth() / 2, cy = back->GetHeight() / 2;
  // Places are worked out at each draw, so they follow the screen size: at 1024 x 768 the panel
  // goes to (212, 352) and the field to (262, 384).
  _pPanel->MoveTo(cx - 300, cy - 32);
  _pPanel->Draw(type);
  _pField->SetDestinationImage(back);
  _pField->MoveTo(cx - 250, cy);
  _pField->Draw(type);
  if (_pFont)
    _pFont->PrintDrop(_Title.c_str(), cx - 290, cy - 21, back, CVideo::TrueToHigh(208, 232, 248));
  return 0;
}
