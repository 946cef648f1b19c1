// The message settings screen of the in-game options box: its lines, its radio buttons and its
// DEFAULT, OK and CANCEL buttons.
#include "messages/MessageSetup.h"

#include "graphics/GenericButton.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewRadioButton.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteList.h"
#include "graphics/font.h"
#include "messages/HistoryLog.h"
#include "messages/MessageFonts.h"
#include "messages/MessageHandler.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Settings.h"

using namespace MessageFonts;

namespace {

constexpr const char* kRadio = "gfx\\settings\\btn_radio.bmp";
constexpr const char* kBackground = "gfx\\settings\\bg_settings_listbox.bmp";
// Indexed by mode - 1 for the radio buttons and by label number in Draw, so button and label share
// a row: mode 3 uses kRadioY[2], 371.
constexpr int kRadioY[4] = {337, 354, 371, 388};
// This order is also the index into _pButtons: the centres in InitSetup and the names in Update
// rely on 0 being OK, 1 CANCEL and 2 DEFAULT.
constexpr const char* kButtonKeys[3] = {"OK", "CANCEL", "DEFAULT"};
constexpr int kButtonHotKeys[3] = {13, 14, 'd'};

// Builds the lines in display order. Kind 1 is a heading without a type, kind 0 a message type and
// kind 2 the end mark. Types 0, 45 and 46 get no line, and the economical block shows 8 and 9
// ahead of 3 to 7.
std::vector<CMessageHandler::SSetupRow> BuildSetupList() {
  std::vector<CMessageHandler::SSetupRow> rows;
  auto heading = [&](const char* key) { rows.push_back({-1, 1, key, k14Bold}); };
  auto types = [&](int from, int to) {
    for (int t = from; t <= to; ++t) rows.push_back({t, 0, nullptr, k14});
  };
  heading("HEADER_MISSIONS_AND_MONARCHS");
  types(1, 2);
  heading("HEADER_ECONOMICAL");
  for (int t : {8, 9, 3, 4, 5, 6, 7}) types(t, t);
  heading("HEADER_DIPLOMATIC");
  types(10, 44);
  types(47, 102);
  heading("HEADER_BATTLES_AND_MILITARY");
  types(103, 149);
  // InitSetup walks the rows by pointer with no count, so this end mark is what stops it.
  rows.push_back({-1, 2, nullptr, nullptr});
  return rows;
}

// Skips entries marked as removed and returns null when none is left, which ShowSelectedMode tests
// for.
CVXBtn* FirstRadio(CNewRadioButton* radio) {
  CSpriteList* list = radio->GetList();
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) return static_cast<CVXBtn*>(*it);
  return nullptr;
}

}  // namespace

// ---- One type's line ----

CMessageHandEntry::CMessageHandEntry(CFont* font, const char* text, const char* picture, int width,
                                     int type)
    : _Type(type), _TextWidth(width - 20), _pFont(font) {
  if (picture) _pPicture = new CSprite(picture);
  // The left 20 pixels belong to the mode picture, so the text wraps at width - 20: the 242 passed
  // by InitSetup leaves 222.
  _Lines = WrapLogText(font, text, _TextWidth);
  _Selectable = true;
}

CMessageHandEntry::~CMessageHandEntry() { delete _pPicture; }

const char* CMessageHandEntry::ModePicture(int mode) {
  switch (mode) {
    case MODE_LOG: return "gfx\\settings\\msg_setting_log.bmp";
    case MODE_BOX: return "gfx\\settings\\msg_setting_box.bmp";
    case MODE_PAUSE: return "gfx\\settings\\msg_setting_pause.bmp";
    default: return nullptr;
  }
}

// The old picture is deleted and the pointer cleared first, because a mode without a picture
// leaves it null and Draw then shows text alone.
void CMessageHandEntry::SetModePicture(int mode) {
  delete _pPicture;
  _pPicture = nullptr;
  if (const char* picture = ModePicture(mode)) _pPicture = new CSprite(picture);
}

// Uses the same step of font height plus 1 as Draw, so clicks and painting agree: three lines of a
// font 14 high take 45 pixels.
int CMessageHandEntry::GetHeight() {
  return static_cast<int>(_Lines.size()) * ((_pFont ? _pFont->GetHeight() : 0) + 1);
}

int CMessageHandEntry::Update(CVXEvent* event) {
  if (event && event->GetType() == _CVXEVT_MOUSELBUP_) {
    // The test covers the picture as well as the text, since _TextWidth + 20 is the full width.
    // This only switches the mark on; CMessageHandler::Update takes it off the line selected
    // before.
    const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
    if (block->x >= _X && block->x < _X + _TextWidth + 20 && block->y >= _Y &&
        block->y < _Y + GetHeight())
      _SelectedLine = true;
  }
  // The list goes on to select the line.
  return 0;
}

int CMessageHandEntry::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  // The picture is painted only while the top of the entry lies within the visible band, from
  // _Visible[1] up to but not including _Visible[3].
  if (_pPicture && _Y >= _Visible[1] && _Y < _Visible[3]) {
    _pPicture->SetDestinationImage(dest);
    _pPicture->MoveTo(_X, _Y);
    _pPicture->Draw(DRAW_NORMAL);
  }
  if (_pFont == nullptr) return 0;
  uint16_t colour = LightBlue();
  if (_SelectedLine)
    colour = White();
  else if (IsHighlighted())
    colour = TrueToHigh(255, 255, 0);
  int y = _Y;
  for (const std::string& line : _Lines) {
    _pFont->Print(line.c_str(), _X + 20, y, dest, colour);
    y += _pFont->GetHeight() + 1;
  }
  return 0;
}

// ---- The screen ----

const CMessageHandler::SSetupRow* CMessageHandler::_SetupList() {
  // Built on the first call and never changed afterwards, so the returned pointer stays good for
  // the rest of the run.
  static const std::vector<SSetupRow> rows = BuildSetupList();
  return rows.data();
}

CMessageHandler::~CMessageHandler() { RemoveSetup(); }

// Starts by removing an earlier screen, so it can be called again without losing the old objects.
// A null page gives a position and size of zero.
void CMessageHandler::InitSetup(CSprite* page) {
  RemoveSetup();
  _SX = page ? page->GetX() : 0;
  _SY = page ? page->GetY() : 0;
  _SW = page ? page->GetWidth() : 0;
  _SH = page ? page->GetHeight() : 0;
  // With a page at x 100 and 400 wide, CANCEL is centred on 200, DEFAULT on 300 and OK on 400.
  const int centres[3] = {_SX + 3 * _SW / 4, _SX + _SW / 4, _SX + _SW / 2};  // OK, CANCEL, DEFAULT
  for (int n = 0; n < 3; ++n) {
    _pButtons[n] = new CVXGenericButton(TextStrings.GetString(kButtonKeys[n]), FontOf(k14Bold), 0);
    _pButtons[n]->SetHotKey(kButtonHotKeys[n]);
    _pButtons[n]->MoveTo(centres[n] - _pButtons[n]->GetWidth() / 2, _SY + _SH - 48);
  }
  // The buttons draw into the back buffer at their offsets: the offsets are screen places.
  _pRadio = new CNewRadioButton;
  for (int mode = MODE_HIDDEN; mode <= MODE_PAUSE; ++mode) {
    CVXMenuBtn* button = _pRadio->AddEntry(kRadio, mode, false);
    button->SetGroupOffset(_SX + 30, _SY + kRadioY[mode - 1]);
  }
  _pRadio->MoveToAll(0, 0);
  _pList = new CNewListBox(254, 254, LISTBOX_DEFAULT, 0);
  _pList->_pFont = FontOf(k14);
  _pList->MoveTo(_SX + 48, _SY + 60);
  _pList->SetScrollBarPosRelative(8);
  // Every row is backed up, not just those edited later, because DEFAULT changes the whole table
  // and CANCEL has to undo that too.
  for (SMessageDefine& row : _MessType) row.Backup();
  _pBackground = new CSprite(kBackground);
  _pBackground->MoveTo(_SX + 30, _SY + 50);
  for (const SSetupRow* row = _SetupList(); row->kind != 2; ++row) {
    if (row->kind == 1) {
      _pList->AddEntry(new CNewListBoxString(FontOf(row->font), TextStrings.GetString(row->key),
                                             250, White(), false, true));
    } else {
      const SMessageDefine& type = _MessType[row->type];
      _pList->AddEntry(
          new CMessageHandEntry(FontOf(row->font), MessageKeyText("%s_SETUP", type.m_Key).c_str(),
                                CMessageHandEntry::ModePicture(type.GetMode()), 242, row->type));
    }
  }
  _Active = true;
  _pSelectedLine = nullptr;
  _SelectedType = -1;
}

// Every pointer is cleared after its delete, so a second call does no harm; both InitSetup and the
// destructor count on this. _pSelectedLine only borrows an entry of the list and is cleared
// without a delete.
void CMessageHandler::RemoveSetup() {
  delete _pList;
  _pList = nullptr;
  delete _pRadio;
  _pRadio = nullptr;
  for (CVXGenericButton*& button : _pButtons) {
    delete button;
    button = nullptr;
  }
  delete _pBackground;
  _pBackground = nullptr;
  _pSelectedLine = nullptr;
  _SelectedType = -1;
  _Active = false;
}

void CMessageHandler::UpdateButtons() {
  if (_pRadio && IsValid(_SelectedType)) _pRadio->SetSelected(_MessType[_SelectedType].GetMode());
}

// Brings the radio group and the line's picture into step with the selected row. For a tab message
// the first radio button is disabled, because such a message cannot be hidden; for other types it
// is enabled again.
void CMessageHandler::ShowSelectedMode() {
  if (!IsValid(_SelectedType)) return;
  const SMessageDefine& row = _MessType[_SelectedType];
  UpdateButtons();
  if (_pSelectedLine) _pSelectedLine->SetModePicture(row.GetMode());
  if (CVXBtn* first = FirstRadio(_pRadio)) {
    if (row.m_BoxType == BOX_TAB)
      first->Disable();
    else
      first->Enable();
  }
}

int CMessageHandler::Update(CVXEvent* event) {
  // Without a screen the list, radio and button pointers are null, so nothing below may run.
  if (!_Active) return 0;
  // A heading is not a CMessageHandEntry, so the cast gives null and the line chosen earlier stays
  // current.
  if (auto* line = dynamic_cast<CMessageHandEntry*>(_pList->GetSelection())) {
    if (line != _pSelectedLine && _pSelectedLine) _pSelectedLine->SetSelectedLine(false);
    _pSelectedLine = line;
  }
  CVXGenericButton* ok = _pButtons[0];
  CVXGenericButton* cancel = _pButtons[1];
  CVXGenericButton* defaults = _pButtons[2];
  if (const int result = defaults->Update(event)) {
    if (defaults->IsClicked()) {
      if (IsValid(_SelectedType)) {
        _MessType[_SelectedType].SetDefault();
        ShowSelectedMode();
      }
      // The reset covers the whole table, whether or not a type is selected.
      for (SMessageDefine& row : _MessType) row.SetDefault();
    }
    return result;
  }
  const int before = _pRadio->GetSelected();
  const int radio = _pRadio->Update(event);
  if (_pSelectedLine) {
    if (radio != 0 && _pRadio->GetSelected() != before) {
      const int mode = _pRadio->GetSelected();
      _pSelectedLine->SetModePicture(mode);
      if (IsValid(_SelectedType)) {
        _MessType[_SelectedType].SetMode(mode);
        ShowSelectedMode();
      }
      return UPDATE_HANDLED;
    }
    // The type follows the line only when it differs, so the radio group is not reloaded on every
    // event.
    if (_pSelectedLine->GetType() != _SelectedType) {
      _SelectedType = _pSelectedLine->GetType();
      ShowSelectedMode();
    }
  }
  if (const int result = _pList->Update(event)) return result;
  if (ok->Update(event) && ok->IsClicked()) {
    if (IsValid(_SelectedType)) {
      UpdateButtons();
      if (gpSettings) UpdateSettings(gpSettings->Record());
    }
    return UPDATE_DELETE_ME;
  }
  const int result = cancel->Update(event);
  if (result && cancel->IsClicked()) {
    // Undoes all edits since InitSetup, including those made by DEFAULT, because each one went
    // straight into the table.
    for (SMessageDefine& row : _MessType) row.Restore();
    return UPDATE_DELETE_ME;
  }
  return result;
}

int CMessageHandler::Draw(CVXDrawType type) {
  if (!_Active) return 0;
  _pBackground->Draw(DRAW_NORMAL);
  _pList->Draw(type);
  // Title, radio buttons and labels wait until a type is selected; background, list and buttons
  // are drawn from the start.
  if (IsValid(_SelectedType)) {
    const uint16_t white = White();
    if (CFont* title = FontOf(k24Bold))
      title->PrintDropCenter(TextStrings.GetString("MESSAGE_HEADER"), _SX + _SW / 2, _SY + 24,
                             pBackBuffer, white);
    _pRadio->Draw(type);
    if (CFont* font = FontOf(k14)) {
      const bool tab = _MessType[_SelectedType].m_BoxType == BOX_TAB;
      const char* labels[4] = {"DO_NOT_DISPLAY", tab ? "DISPLAY_TAB" : "DISPLAY_IN_LOG",
                               "DISPLAY_IN_BOX", "DISPLAY_PAUSE"};
      for (int i = 0; i < 4; ++i)
        font->PrintDrop(TextStrings.GetString(labels[i]), _SX + 48, _SY + kRadioY[i], pBackBuffer,
                        white);
    }
  }
  for (CVXGenericButton* button : _pButtons) button->Draw(type);
  return 0;
}
