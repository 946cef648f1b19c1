// The in-game menu and its options box.
#include "messages/InGameMenu.h"

#include <cstdio>

#include "core/Date.h"
#include "country/CountryDB.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/Btn.h"
#include "graphics/DisplayList.h"
#include "graphics/FileDialog.h"
#include "graphics/GenericButton.h"
#include "graphics/InputData.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewListBox.h"
#include "graphics/NewRadioButton.h"
#include "graphics/QuestionBox.h"
#include "graphics/Slider.h"
#include "graphics/Song.h"
#include "graphics/Sound.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/Player.h"
#include "messages/Hints.h"
#include "messages/MessageFonts.h"
#include "messages/MessageHandler.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

using namespace MessageFonts;

// Runs a centred menu over the game, with the timer halted in single-player sessions for as long
// as the menu object exists. An event goes to the file dialog while a save is being named, to the
// options box while that is open, and otherwise to the menu's own buttons. The options box works
// on copies and writes the shared record only on OK, although volume changes are heard at once.
// Children report that they are done through a flag and are deleted by the menu, while the menu
// itself answers 1 when it is finished.
COptMain* gpOptions = nullptr;
int COptMain::_nXPos = 0;
int COptMain::_nYPos = 0;

namespace {

constexpr const char* k20Bold = "gfx\\fonts\\eurostilecond20bold.bmp";
// An ID handed to the row and compared in its Update, not a position: the counters row is at index
// 1 for RowValue.
constexpr int kCountersRow = 2;
// The stored setting is the index into this table, so the order carries meaning and the length
// must agree with the count of 8 passed when the row is built.
constexpr const char* kSpeedText[] = {"FEOPT_GAMESPEED0", "FEOPT_GAMESPEED1", "FEOPT_GAMESPEED2",
                                      "FEOPT_GAMESPEED3", "FEOPT_GAMESPEED4", "FEOPT_GAMESPEED5",
                                      "FEOPT_GAMESPEED6", "FEOPT_GAMESPEED7"};
constexpr const char* kOnOffText[] = {"FEOPT_OFF", "FEOPT_ON"};
constexpr const char* kAutoSaveText[] = {"FEOPT_AUTOSAVE1", "FEOPT_AUTOSAVE2", "FEOPT_AUTOSAVE3",
                                         "FEOPT_AUTOSAVE4", "FEOPT_AUTOSAVE5"};
constexpr const char* kButtonKeys[COptMain::BUTTONS] = {
    "OPTBTN_SAVE", "OPTBTN_OPTIONS", "OPTBTN_HINTS", "OPTBTN_QUIT", "OPTBTN_BACK"};
// Distances from the top of the background, in the same order as kButtonKeys, since the
// constructor uses one index for both.
constexpr int kButtonY[COptMain::BUTTONS] = {110, 156, 203, 250, 351};

uint16_t Black() { return CVideo::TrueToHigh(0, 0, 0); }

// The menu takes every input and every event addressed to all while it is the open one.
void SetOpenMenu(COptMain* menu) {
  // The hook reads gpOptions each time it is called, so closing the menu only needs the pointer
  // cleared; the hook can stay installed.
  gpOptions = menu;
  if (menu != nullptr) InstallInGameMenuHook();
}

// Either handler may be absent, in which case its volume is simply skipped.
void SetVolumes(int sound, int music) {
  if (gpSound) gpSound->Volume(sound);
  if (gpSongHandler) gpSongHandler->Volume(music);
}

void PrintRight(CFont* font, const char* text, int right, int y) {
  if (font) font->PrintRight(text, right, y, CVideo::pBackBuffer, Black());
}

}  // namespace

// ---- Rows ---------------------------------------------------------------------------------

CSettingBtnEntry::CSettingBtnEntry(CFont* font, const char* label, int* setting, int count,
                                   const char* const* keys, const CPoint& origin, int id)
    : COptionEntry(font, label, *setting, count, keys, id), _pSetting(setting) {
  // The offsets are full screen positions, which is why the group is then moved to 0, 0. Choices
  // stand 17 apart, so the eighth lies at origin.y + 202 + 119 = origin.y + 321. The setting
  // pointer is read at construction and written later, so it must be valid and outlive the row.
  for (int i = 0; i < GetCount(); ++i)
    GetChoice(i)->SetGroupOffset(origin.x + 128, origin.y + 202 + 17 * i);
  Group()->MoveToAll(0, 0);
}

int CSettingBtnEntry::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  if (in.type == _CVXEVT_MOUSELBUP_ && in.hasInput && IsWithin(in.x, in.y)) SetChosen(true);
  // The choices of all such rows share one area of the box, so a row that is not chosen must
  // ignore the event or it would react to clicks meant for another.
  if (!IsChosen()) return 0;
  // During a game played with others only the counters may change.
  if (CVXGame::IsMultiPlayer() && !CVXGame::InFrontEnd() && GetID() != kCountersRow)
    for (int i = 0; i < GetCount(); ++i) CFrontEndPageBase::DisableButton(GetChoice(i));
  // The group takes the event first, so that the value copied out next already includes this
  // click.
  Group()->Update(event);
  *_pSetting = GetValue();
  return 0;
}

int CSettingBtnEntry::Draw(CVXDrawType type) {
  CFrontEndEntry::Draw(type);
  CFont* font = FontOf(k14);
  const int current = GetValue();
  // The current value is shown in the row at all times; the column of choices below appears only
  // for the chosen row.
  PrintRight(font, TextStrings.GetString(ChoiceKey(current)), _X + 228, _Y);
  if (!IsChosen() || font == nullptr) return 0;
  Group()->Draw(type);
  const uint16_t grey = CVideo::TrueToHigh(128, 128, 128);
  for (int i = 0; i < GetCount(); ++i)
    font->Print(TextStrings.GetString(ChoiceKey(i)), GetChoice(i)->GetX() + 22,
                GetChoice(i)->GetY() + 2, CVideo::pBackBuffer, i == current ? Black() : grey);
  return 0;
}

CSettingSliderEntry::CSettingSliderEntry(CFont* font, const char* label, int* setting, int max,
                                         const CPoint& origin, const CPoint& size, int id)
    : CFrontEndEntry(font, label, " ", id),
      _pSlider(new CSlider(
          0.0f, float(max), float(*setting), 1.0f, "gfx\\interface\\button area\\btn_minus.bmp",
          "gfx\\interface\\button area\\btn_plus.bmp",
          "gfx\\interface\\button area\\btn_slider.bmp", "gfx\\interface\\sprite_slider.bmp")),
      _Label(label ? label : "") {
  // Centres the slider on the background: with a background 400 wide and a slider 200 wide it
  // starts at origin.x + 100. Unlike the button rows, this one reads its setting once and does not
  // write it back, so the new value has to be fetched with GetValue.
  _pSlider->MoveTo(origin.x + size.x / 2 - _pSlider->GetWidth() / 2, origin.y + 320);
}

CSettingSliderEntry::~CSettingSliderEntry() { delete _pSlider; }

int CSettingSliderEntry::GetValue() const { return int(_pSlider->GetValue()); }

int CSettingSliderEntry::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  if (in.type == _CVXEVT_MOUSELBUP_ && in.hasInput && IsWithin(in.x, in.y)) SetChosen(true);
  // Both volume sliders lie at the same spot, so only the chosen one may see the event.
  if (IsChosen()) _pSlider->Update(event);
  return 0;
}

int CSettingSliderEntry::Draw(CVXDrawType type) {
  CFrontEndEntry::Draw(type);
  char value[16];
  std::snprintf(value, sizeof value, "%d", GetValue());
  PrintRight(FontOf(k14), value, _X + 228, _Y);
  if (!IsChosen()) return 0;
  _pSlider->Draw(type);
  const int middle = _pSlider->GetX() + _pSlider->GetWidth() / 2;
  if (CFont* font = FontOf(k18Bold))
    font->PrintCenter(_Label.c_str(), middle, _pSlider->GetY() - 23, CVideo::pBackBuffer, Black());
  if (CFont* font = FontOf(k20Bold))
    font->PrintCenter(value, middle, _pSlider->GetY() + 19, CVideo::pBackBuffer, Black());
  return 0;
}

// ---- The options box ----------------------------------------------------------------------

CGameSettings::CGameSettings(CSprite* background) : _pBackground(background) {
  // The rows and buttons are placed from the background's current position, so it must have been
  // moved to its final place before this constructor runs. The sprite is borrowed and is not
  // deleted here.
  const int x = background->GetX(), y = background->GetY();
  const CPoint origin{x, y}, size{background->GetWidth(), background->GetHeight()};
  _pRows = new CNewListBox(228, 188, LISTBOX_DEFAULT, 0);
  _pRows->MoveTo(x + 62, y + 72);
  CFont* font = FontOf(k14);
  _pOK = new CVXGenericButton(TextStrings.GetString("OK"), font, 80);
  _pOK->MoveTo(x + 196, y + 403);
  _pCancel = new CVXGenericButton(TextStrings.GetString("CANCEL"), font, 80);
  _pCancel->MoveTo(x + 88, y + 403);
  _pMessages = new CVXGenericButton(TextStrings.GetString("INGAME_MESSAGES"), font, 176);
  _pMessages->MoveTo(x + 88, y + 374);
  // The copies must be filled before the rows are built, because each row takes its starting value
  // through the pointer it is given. Editing them leaves the record untouched until OK.
  const SOptionsRecord& r = gpSettings->Record();
  _GameSpeed = r.gameSpeed;
  _Counters = r.unitCounters;
  _SoundVolume = r.soundVolume;
  _MusicVolume = r.musicVolume;
  _Autosave = r.autosave;
  auto label = [](const char* key) { return TextStrings.GetString(key); };
  // The order of these calls fixes the indexes used with RowValue: 0 speed, 1 counters, 2
  // autosave, 3 sound, 4 music. A row inserted in between would shift what OK saves and what the
  // volume preview plays.
  _pRows->AddEntry(
      new CSettingBtnEntry(font, label("FEOPT_GAMESPEED"), &_GameSpeed, 8, kSpeedText, origin, 0));
  _pRows->AddEntry(new CSettingBtnEntry(font, label("FEOPT_COUNTERS"), &_Counters, 2, kOnOffText,
                                        origin, kCountersRow));
  _pRows->AddEntry(
      new CSettingBtnEntry(font, label("FEOPT_AUTOSAVE"), &_Autosave, 5, kAutoSaveText, origin, 3));
  _pRows->AddEntry(new CSettingSliderEntry(font, label("OPTION_SFXVOLUME"), &_SoundVolume, 100,
                                           origin, size, 0));
  _pRows->AddEntry(new CSettingSliderEntry(font, label("OPTION_MUSICVOLUME"), &_MusicVolume, 100,
                                           origin, size, 0));
}

CGameSettings::~CGameSettings() {
  // Covers the case where the box is destroyed while the message screen is still open.
  if (_MessageScreen) gMessageHandler.RemoveSetup();
  delete _pRows;
  delete _pOK;
  delete _pCancel;
  delete _pMessages;
}

// Walks to the nth entry and asks it for its value according to its kind. An index past the end,
// or an entry of another kind, gives 0.
int CGameSettings::RowValue(int n) const {
  int i = 0;
  for (auto it = _pRows->Head(); !it.IsNone(); it = it.Next(), ++i) {
    if (i != n) continue;
    if (auto* choice = dynamic_cast<CSettingBtnEntry*>(it.Get())) return choice->GetValue();
    if (auto* slider = dynamic_cast<CSettingSliderEntry*>(it.Get())) return slider->GetValue();
  }
  return 0;
}

int CGameSettings::Update(CVXEvent* event) {
  // The message screen takes every event while it is open. Its answer 1 means it has finished, and
  // the rows, with any unsaved changes, are back in use from the next event.
  if (_MessageScreen) {
    const int result = gMessageHandler.Update(event);
    if (result != 1) return result;
    gMessageHandler.RemoveSetup();
    _MessageScreen = false;
    return 1;
  }
  // A moved slider is heard at once.
  SetVolumes(RowValue(3), RowValue(4));
  if (const int result = _pRows->Update(event)) {
    // A row marks itself as chosen when clicked but does not clear the others, so all are cleared
    // before the new one is set. Otherwise two rows would draw their controls over each other.
    auto* selected = dynamic_cast<CFrontEndEntry*>(_pRows->GetSelection());
    if (selected != nullptr && selected != _pActive) {
      for (auto it = _pRows->Head(); !it.IsNone(); it = it.Next())
        if (auto* row = dynamic_cast<CFrontEndEntry*>(it.Get())) row->SetChosen(false);
      _pActive = selected;
      _pActive->SetChosen(true);
    }
    return result;
  }
  SOptionsRecord& r = gpSettings->Record();
  // Only here do the rows' values reach the record and get saved. The box then just raises its
  // flag, and the menu deletes it once Update has returned.
  if (const int result = _pOK->Update(event)) {
    r.gameSpeed = RowValue(0);
    r.unitCounters = RowValue(1);
    r.autosave = RowValue(2);
    r.soundVolume = RowValue(3);
    r.musicVolume = RowValue(4);
    gpSettings->SaveSettings();
    _Done = true;
    SetVolumes(r.soundVolume, r.musicVolume);
    return result;
  }
  // The record still holds the old volumes, so applying them again undoes what the sliders have
  // changed by ear.
  if (const int result = _pCancel->Update(event)) {
    SetVolumes(r.soundVolume, r.musicVolume);
    _Done = true;
    return result;
  }
  if (const int result = _pMessages->Update(event)) {
    // Uses the same background, so the message screen takes the place of the options box, whose
    // own drawing stops meanwhile.
    gMessageHandler.InitSetup(_pBackground);
    _MessageScreen = true;
    return result;
  }
  return 0;
}

int CGameSettings::Draw(CVXDrawType type) {
  if (_MessageScreen) return gMessageHandler.Draw(type);
  const int x = _pBackground->GetX(), y = _pBackground->GetY(), w = _pBackground->GetWidth();
  if (CFont* font = FontOf(k20Bold))
    font->PrintCenter(TextStrings.GetString("OPTIONHEADER"), x + w / 2, y + 31, CVideo::pBackBuffer,
                      Black());
  if (CImage* back = CVideo::pBackBuffer) {
    // The line colour belongs to the shared back buffer, so it is put back after the two rules are
    // drawn.
    const uint16_t previous = back->GetLineColor();
    back->SetLineColor(CVideo::TrueToHigh(208, 232, 248));
    for (int line : {62, 189})
      back->DrawLine16(CPoint{x + 62, y + line}, CPoint{x + 290, y + line});
    back->SetLineColor(previous);
  }
  _pRows->Draw(type);
  _pOK->Draw(type);
  _pCancel->Draw(type);
  _pMessages->Draw(type);
  return 0;
}

// ---- The menu -----------------------------------------------------------------------------

COptMain::COptMain() : _pBackground(new CSprite("gfx\\settings\\setupscreen_bg.bmp")) {
  // Half of what the background leaves free goes on each side: a screen 768 high and a background
  // 480 high give 144. The sprite is moved before any button or child box is placed from it.
  _nYPos = (CVideo::GetBackBufferHeight() - _pBackground->GetHeight()) / 2;
  _nXPos = (CVideo::GetBackBufferWidth() - _pBackground->GetWidth()) / 2;
  _pBackground->MoveTo(_nXPos, _nYPos);
  for (int i = 0; i < BUTTONS; ++i) {
    auto* button = new CVXBtn("GFX\\interface\\frontend\\btn_frontend_big.bmp", 0, 0);
    // Every button loads the same bitmap file but gets its own caption, so each is individualised
    // before the text is drawn on it.
    button->Individualize();
    CFrontEndPageBase::DrawTextOnButton(kButtonKeys[i], button, FontOf(k14Bold));
    button->MoveTo(_nXPos + _pBackground->GetWidth() / 2 - button->GetWidth() / 2,
                   _nYPos + kButtonY[i]);
    _pButtons[i] = button;
  }
  // The display list holds a plain pointer to this menu, which the destructor takes out again.
  if (gpDisplayList) gpDisplayList->Add(this, kPriority, DRAW_NORMAL);
  SetOpenMenu(this);
  // A game with other players keeps running behind the menu; the destructor applies the same test
  // before it restarts the timer.
  if (!CVXGame::IsMultiPlayer() && gpTimer) gpTimer->SetRunning(false);
}

COptMain::~COptMain() {
  delete _pBackground;
  delete _pFileDialog;
  delete _pSettings;
  for (CVXBtn* button : _pButtons) delete button;
  if (gpDisplayList) gpDisplayList->RemoveThis(this);
  // Clears the pointer only if it still names this menu, so that another menu opened in the
  // meantime keeps its place.
  if (gpOptions == this) SetOpenMenu(nullptr);
  if (!CVXGame::IsMultiPlayer() && gpTimer) gpTimer->RestartTimer();
}

// Direct input and events sent to everybody share one path, so both obey the same open-child and
// closing states.
int COptMain::HandleInput(CVXInputEvent* event) { return Update(event); }

bool COptMain::IsOver(const CPoint& point) const {
  const int x = _pBackground->GetX(), y = _pBackground->GetY();
  // The border itself does not count: with x at 100 and a width of 400, points from 101 to 499 are
  // inside.
  return point.x > x && point.x < x + _pBackground->GetWidth() && point.y > y &&
         point.y < y + _pBackground->GetHeight();
}

std::string COptMain::ProposedSaveName(int country, const CDate& date) {
  const char* name = CCountryDB::IDToName(country);
  char text[256];
  // The day is stored from 0, so 1 is added. Year 1936, month 0 and day 0 for a country named
  // Sweden give "Sweden_1936_", the first month's text and "_1". A country without a name leaves
  // that part empty, and longer results are cut at 255 characters.
  std::snprintf(text, sizeof text, "%s_%d_%s_%d", name ? name : "", int(date.year),
                TextStrings.GetString(pMonthIDs[date.month % 12]), int(date.day) + 1);
  return text;
}

int COptMain::Update(CVXEvent* event) {
  if (CVXGame::IsTutorial()) {
    // Repeated at each event, so saving stays blocked for the whole tutorial.
    CVXBtn* save = _pButtons[SAVE];
    save->Up();
    save->Disable();
  }
  // Reached on the event after a choice that set the flag without answering 1 itself, as a
  // confirmed save does.
  if (_Closing) {
    if (gpOptions == this) SetOpenMenu(nullptr);
    return 1;
  }
  if (_SaveOpen) {
    const int result = _pFileDialog->Update(event);
    // Until the dialog is done, the menu answers 0 and keeps it open.
    if (result == 0 || !_pFileDialog->IsDone()) return 0;
    if (_pFileDialog->IsConfirmed() && gpGame != nullptr) {
      char file[512];
      // The returned text is an array this function has to free, which it does as soon as the name
      // with its ending has been built.
      char* selected = _pFileDialog->GetSelected();
      std::snprintf(file, sizeof file, "%s.vxg", selected);
      delete[] selected;
      gpGame->SetFileName(file);
      // Only marks the save as due; nothing is written to disk here. A cancelled dialog skips this
      // block, leaves the closing flag unset and so leads back to the buttons.
      gpGame->m_SavePending = true;
      _Closing = true;
    }
    delete _pFileDialog;
    _pFileDialog = nullptr;
    _SaveOpen = false;
    return result;
  }
  if (_OptionsOpen) {
    const int result = _pSettings->Update(event);
    // Closing the options box, by OK or Cancel, returns to the menu's buttons rather than to the
    // game.
    if (!_pSettings->IsDone()) return 0;
    delete _pSettings;
    _pSettings = nullptr;
    _OptionsOpen = false;
    return result;
  }
  for (int i = 0; i < BUTTONS; ++i) {
    const int result = _pButtons[i]->Update(event);
    // A button can take an event without having been clicked, so both answers are needed before
    // anything is opened.
    if (result == 0 || !_pButtons[i]->IsClicked()) continue;
    switch (i) {
      case SAVE: {
        // The proposed name has no ending; ".vxg" is added once the dialog is confirmed.
        const std::string name = ProposedSaveName(LocalPlayerCountry(), CVXGame::GetCurrentDate());
        _pFileDialog = new CFileDialog(TextStrings.GetString("SAVEGAME"), _pBackground,
                                       name.c_str(), "scenarios\\save games", "vxg");
        _SaveOpen = true;
        return result;
      }
      case OPTIONS:
        _pSettings = new CGameSettings(_pBackground);
        _OptionsOpen = true;
        return result;
      case HINTS:
        new CHints;
        _Closing = true;
        return 1;
      case QUIT: {
        // The question depends on the player's role: alone, as host or as client.
        const char* key = !CVXGame::IsMultiPlayer() ? "QUIT"
                          : CVXGame::IsHost()       ? "QUITHOST"
                                                    : "QUITCLIENT";
        (new CQuestionBox(key, 0))->InitBox();
        _Closing = true;
        // The menu gives up its place before the question is answered, so events sent to everybody
        // no longer reach it.
        SetOpenMenu(nullptr);
        return 1;
      }
      default: _Closing = true; return 1;
    }
  }
  return 0;
}

int COptMain::Draw(CVXDrawType type) {
  // The background is drawn first in every state; an open dialog or options box then replaces the
  // heading and the buttons on top of it.
  _pBackground->Draw(type);
  if (_SaveOpen) return _pFileDialog->Draw(type);
  if (_OptionsOpen) return _pSettings->Draw(type);
  if (CFont* font = FontOf(k18Bold))
    font->PrintCenter(
        TextStrings.GetString("OPTHEADER"), _pBackground->GetX() + _pBackground->GetWidth() / 2,
        _pBackground->GetY() + 32, CVideo::pBackBuffer, CVideo::TrueToHigh(255, 255, 255));
  for (CVXBtn* button : _pButtons) button->Draw(type);
  return 0;
}

// The open menu's turn among the receivers of events for everybody; 0 while none is open.
void InstallInGameMenuHook() {
  // The lambda captures nothing and looks up gpOptions at each call, so installing it again for
  // every new menu does no harm.
  gWorldLinks.InGameMenuUpdate = [](CVXEvent* event) {
    return gpOptions ? gpOptions->Update(event) : 0;
  };
}
