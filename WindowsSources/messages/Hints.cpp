// The hints box and the go-to box.
#include "messages/Hints.h"

#include <strings.h>

#include <cstdlib>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "messages/MessageFonts.h"
#include "messages/MessageHandler.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Settings.h"

using namespace MessageFonts;

namespace {

// Holds two small windows. The hints box shows numbered texts and keeps its position in the
// settings record, so browsing continues there the next time; InitHintBox steps forward,
// PreviousHintBox steps back, and _Forward tells each which way the last step went. The go-to box
// stays hidden until one of its keys is released, then takes a typed province number, province
// name or country name and centres the map on what FindTarget returns. While it is open in single
// player the game is paused, and Close lifts the pause.
constexpr const char* kCheckBox = "gfx\\interface\\btn_kryssruta_small.bmp";
constexpr const char* kPanel = "gfx\\interface\\searchpanel.bmp";
constexpr const char* kMissing = "UNKNOWN STRING WANTED\n";
constexpr int kLastHint = 100;
constexpr int kButtonTop = 136;
constexpr int kCheckTop = 162;
constexpr int kButtonCentres[3] = {200, 346, 54};  // close, next, previous
constexpr int kReturn = 13;
constexpr int kEscape = 14;
constexpr int kGotoKey = -89;
constexpr int kGotoKeyAlt = 63;
constexpr int kLastProvince = 2607;

std::string HintText(int n) {
  char key[32];
  std::snprintf(key, sizeof key, "HINT_%d", n);
  return TextStrings.GetString(key);
}
bool HintMissing(const std::string& text) {
  // A text counts as missing when it is empty or equals the placeholder, compared without regard
  // to case.
  return text.empty() || strcasecmp(text.c_str(), kMissing) == 0;
}

// A pointer into the settings record, so callers both read and advance the stored number through
// it; null without settings.
int32_t* NextHint() { return gpSettings ? &gpSettings->Record().lastHint : nullptr; }

}  // namespace

// ---- The hints box ----

CHints::CHints() {
  CWindow::Init(nullptr, CPoint{kWidth, kHeight}, 16);
  _pCheck = new CVXBtn(kCheckBox, 0, 0);
  _pCheck->SetDestinationImage(_pImage);
  _pCheck->SetRepeatNeedsHold(false);
  if (gpSettings && gpSettings->Record().showHints) _pCheck->Down();
  const char* keys[3] = {"HINT_BTN_CLOSE", "HINT_BTN_NEXT", "HINT_BTN_PREVIOUS"};
  for (int n = 0; n < 3; ++n) {
    _pButtons[n] = new CVXGenericButton(TextStrings.GetString(keys[n]), FontOf(k14), 0);
    _pButtons[n]->SetDestinationImage(_pImage);
  }
  _pButtons[0]->SetHotKey(kReturn);
  // Must be set before InitHintBox, which would otherwise take the last step as a backward one and
  // skip ahead by two.
  _Forward = true;
  InitHintBox();
  PlaceButtons(_X, _Y);
  if (gpInterface) gpInterface->AddWindow(this);
}

CHints::~CHints() {
  if (gpInterface) gpInterface->RemoveWindow(this);
  if (gpSettings) {
    // The check box is written back only here, so ticking it takes effect when the box closes.
    gpSettings->Record().showHints = _pCheck->isDown() ? 1 : 0;
    gpSettings->SaveSettings();
  }
  delete _pCheck;
  for (CVXGenericButton* button : _pButtons) delete button;
  delete _pText;
}

void CHints::NewText() {
  delete _pText;
  _pText = new CNewListBox(364, 94, LISTBOX_DEFAULT, 0);
  _pText->SetDestinationImage(_pImage);
  _pText->_pFont = FontOf(k14);
  _pText->_TextColour = 0xFFFF;
  _pText->MoveTo(18, 36);
}

void CHints::InitHintBox() {
  NewText();
  int32_t* next = NextHint();
  int n = next ? *next : 1;
  // The stored number already points past the hint shown, in the direction of the last step. After
  // going back to hint 4 it holds 3, so going forward needs 3 + 2 = 5.
  if (!_Forward) n += 2;
  std::string text = HintText(n);
  // Running past the last hint wraps round to the first.
  if (HintMissing(text)) {
    n = 1;
    text = HintText(1);
  }
  _Hint = n;
  if (next) *next = n + 1;
  _pText->AddText(text.c_str());
  // Centres the text on y 83, the middle of the area from 36 to 130: a text 40 high starts at 63.
  _pText->MoveTo(18, 83 - _pText->GetTotalHeight() / 2);
  _Forward = true;
}

void CHints::PreviousHintBox() {
  NewText();
  int32_t* next = NextHint();
  int n = next ? *next : 1;
  // The mirror case: after hint 5 was reached going forward, 6 is stored and the hint before it is
  // 6 - 2 = 4. After a backward step the stored number is already the right one.
  if (_Forward) n -= 2;
  if (n < 1) n = kLastHint;
  // Going back from the first hint leads to the highest one that exists.
  while (n > 0 && HintMissing(HintText(n))) --n;
  // Reached only when no hint text was found on the way down.
  if (n < 1) n = 1;
  _Hint = n;
  if (next) *next = n - 1;
  _pText->AddText(HintText(n).c_str());
  _Forward = false;
}

void CHints::PlaceButtons(int dx, int dy) {
  for (int n = 0; n < 3; ++n)
    _pButtons[n]->MoveTo(dx + kButtonCentres[n] - _pButtons[n]->GetWidth() / 2, dy + kButtonTop);
  _pCheck->MoveTo(dx + 18 - _pCheck->GetWidth() / 2, dy + kCheckTop);
}

int CHints::Update(CVXEvent* event) {
  PlaceButtons(_X, _Y);
  CVXGenericButton* close = _pButtons[0];
  CVXGenericButton* next = _pButtons[1];
  CVXGenericButton* previous = _pButtons[2];
  if (const int result = next->Update(event)) {
    // Only a click changes the hint; any other answer falls through, so the remaining controls
    // still get the event.
    if (next->IsClicked()) InitHintBox();
    if (next->IsClicked()) return result;
  }
  if (const int result = previous->Update(event)) {
    if (previous->IsClicked()) PreviousHintBox();
    if (previous->IsClicked()) return result;
  }
  if (close->Update(event) && close->IsClicked()) return UPDATE_DELETE_ME;
  _pCheck->Update(event);
  return CWindow::Update(event);
}

int CHints::Draw(CVXDrawType type) {
  Redraw();
  PlaceButtons(0, 0);
  for (CVXGenericButton* button : _pButtons) button->Draw(type);
  _pCheck->Draw(type);
  // Read while the controls stand at their image places, because the label beside the check box is
  // printed into the image; after the next line it would include the window's screen position.
  const int checkX = _pCheck->GetX();
  PlaceButtons(_X, _Y);
  _pText->Draw(type);
  const uint16_t blue = LightBlue();
  if (CFont* bold = FontOf(k14Bold)) {
    char heading[256];
    FormatText(heading, sizeof heading, TextStrings.GetString("HINT_HEADER"), _Hint);
    bold->PrintDropCenter(heading, kWidth / 2, 12, _pImage, blue);
  }
  if (CFont* font = FontOf(k14))
    font->PrintDrop(TextStrings.GetString("HINT_SHOWHINTS"), checkX + 24, 164, _pImage, blue);
  return CWindow::Draw(type);
}

// ---- The go-to box ----

CVXGotoBox::CVXGotoBox() {
  _pPanel = new CSprite(kPanel);
  _pEdit = new CEditBox(0, 0, 550, 100, FontOf(k14Bold), nullptr, "");
  _pEdit->SetColor("%777");
}

CVXGotoBox::~CVXGotoBox() {
  delete _pEdit;
  delete _pPanel;
}

// Tries the text as a number, then as a province name, then as a country name that stands for its
// capital. 0 means nothing was found.
int CVXGotoBox::FindTarget(const char* text) {
  if (text == nullptr) return 0;
  // Digits at the start are enough: "12abc" gives 12. A text without leading digits gives 0 and
  // goes on to the name searches.
  const long n = std::strtol(text, nullptr, 10);
  if (n >= 1 && n <= kLastProvince) return static_cast<int>(n);
  for (int id = 0; id <= kLastProvince; ++id) {
    const CProvince* province = CProvince::GetProvince(id);
    const char* name = province ? province->GetName() : nullptr;
    if (name && strcasecmp(name, text) == 0) return id;
  }
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr) continue;
    const char* name = static_cast<const CVXObj*>(country)->GetName();
    if (name && strcasecmp(name, text) == 0) {
      const CProvince* capital = country->GetCapitalProvince();
      // A country without a capital ends the search with 0.
      return capital ? capital->GetNumber() : 0;
    }
  }
  return 0;
}

void CVXGotoBox::Close() {
  _Open = false;
  if (!CVXGame::IsMultiPlayer()) SetLocalForcedPause(false);
}

int CVXGotoBox::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const bool keyUp = event->GetType() == _CVXEVT_KEYUP_;
  // The event is cast to an input event only for a key release; for other types the key stays 0,
  // which matches none of the keys tested here.
  const int key = keyUp ? static_cast<int>(static_cast<CVXInputEvent*>(event)->GetBlock()->key) : 0;
  if (!_Open) {
    if (!keyUp || (key != kGotoKey && key != kGotoKeyAlt)) return 0;
    // Clears what the last use left behind; an entered flag still set would start a search on the
    // next event.
    _pEdit->SetEntered(false);
    _pEdit->ClearString();
    _Message = TextStrings.GetString("GOTOBOX");
    _HasMessage = true;
    _Open = true;
    if (!CVXGame::IsMultiPlayer()) SetLocalForcedPause(true);
    return UPDATE_HANDLED;
  }
  const int result = _pEdit->Update(event);
  if (_pEdit->IsEntered()) {
    // A hit moves the map and closes the box. A miss leaves it open with the failure text, and the
    // flag is reset so the same entry is not searched again on every event.
    if (const int province = FindTarget(_pEdit->GetText())) {
      CGameMap::CentreOn(province);
      Close();
      return result;
    }
    _pEdit->SetEntered(false);
    _Message = TextStrings.GetString("GOTOBOX_FAIL");
  }
  if (keyUp && key == kEscape) {
    Close();
    return UPDATE_HANDLED;
  }
  return result;
}

int CVXGotoBox::Draw(CVXDrawType) {
  if (!_Open) return 0;
  const int W = GetBackBufferWidth(), H = GetBackBufferHeight();
  // Placed anew on each draw from the back buffer's size: at 1024 by 768 the panel goes to (212,
  // 352) and the edit field to (262, 384).
  _pPanel->MoveTo(W / 2 - 300, H / 2 - 32);
  _pPanel->Draw(DRAW_NORMAL);
  _pEdit->MoveTo(W / 2 - 250, H / 2);
  _pEdit->Draw(DRAW_NORMAL);
  if (_HasMessage)
    if (CFont* bold = FontOf(k14Bold))
      bold->Print(_Message.c_str(), W / 2 - 290, H / 2 - 21, pBackBuffer, 0);
  return 0;
}
