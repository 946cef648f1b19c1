// The single-player page and the tutorial page.
#include "frontend/FrontEndSinglePlayer.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/NotBuilt.h"
#include "core/TextFormat.h"
#include "country/CountryDB.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontendOptions.h"
#include "frontend/FrontendScenario.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/NewListBox.h"
#include "graphics/Song.h"
#include "graphics/font.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "session/event.h"

namespace {

constexpr const char* kButtonPicture = "GFX\\interface\\frontend\\btn_frontend.bmp";
constexpr const char* kBigButtonPicture = "GFX\\interface\\frontend\\btn_frontend_big.bmp";

// The button starts at (-100, -100), outside the picture, so one that the caller does not place,
// such as _pAccept, stays out of view until something else moves it. The caller owns the result
// and must delete it.
CVXBtn* MakePageButton(const char* picture, const char* key, int hotKey = 0) {
  auto* button = new CVXBtn(picture, 0, static_cast<char>(hotKey));
  button->Individualize();
  button->MoveTo(-100, -100);
  CFrontEndPageBase::DrawTextOnButton(key, button);
  return button;
}

}  // namespace

// Flags are cleared first, so one country at most is under local control afterwards. An id of 0 or
// less, or of COUNTRY_COUNT or more, sets no flag, yet it still reaches the local player's slot
// when a session exists.
void TakeCountry(int country) {
  ClearCountryControl();
  if (country > 0 && country < COUNTRY_COUNT) gCountryControl[country] = 1;
  CDirectPlay* session = CNetwork::pDP;
  if (session == nullptr) return;
  DPPLAYER& local = session->_players[session->_localSlot];
  // The slot is compared before it is written, so choosing the same country twice sends it only
  // once.
  if (local.country != country) {
    local.country = country;
    session->SendCountry();
  }
}

// ---- Single player ----

CFrontEndSinglePlayer::CFrontEndSinglePlayer(const char* background)
    : CFrontEndPageBase(background) {
  _pOptionsButton = MakePageButton(kButtonPicture, "FEBTN_OPTIONS");
  _pStart = MakePageButton(kButtonPicture, "FEBTN_START");
  _pAccept = MakePageButton(kButtonPicture, "FEBTN_ACCEPT");
  _pBack = MakePageButton(kButtonPicture, "FEBTN_BACK");
  _pInfoSwitch = MakePageButton(kButtonPicture, "FEBTN_BACK");
  _pOptionsBack = MakePageButton(kButtonPicture, "FEBTN_BACK");
  _pOptionsButton->MoveTo(544, 704);
  _pStart->MoveTo(864, 704);
  _pBack->MoveTo(704, 704);
  _pOptionsButton->SetRepeatNeedsHold(false);

  _pScenarios = new CFEListBox(200, 350);
  _pScenarios->MoveTo(40, 80);
  _pScenarios->GetDir("scenarios", "vxg", true);
  TickleFrontEnd();
  _pSaved = new CFEListBox(200, 214);
  _pSaved->MoveTo(40, 504);
  _pSaved->GetDir("scenarios\\save games", "vxg", false);
  // Update reads GetSelection when the mouse button is released, so a row has to be still selected
  // at that moment.
  _pScenarios->_DeselectOnRelease = false;
  _pSaved->_DeselectOnRelease = false;

  // A page that opens under a resting mouse would get no move event. This posted one carries the
  // current position, so the new controls can react to where the pointer already is.
  const CPoint mouse = CInput::MousePosition();
  auto* move = new CVXInputEvent(_CVXEVT_MOUSEMOVE_, ALLID);
  move->GetBlock()->x = mouse.x;
  move->GetBlock()->y = mouse.y;
  PostLocalEvent(move);

  // The options panel only borrows these two buttons. They remain the page's own, and the
  // destructor deletes them after the panel.
  _pOptions = new CFrontendOptions(_pOptionsBack, _pAccept);
  _pMessages = new CNewListBox(680, 160, LISTBOX_DEFAULT, 0);
  _pMessages->MoveTo(290, 475);
  _pMessages->_pFont = Font("gfx\\fonts\\eurostilecond14.bmp");
  // The trailing parentheses zero the words. They hold real settings only once UpdateButtons has
  // copied the record on opening the options panel.
  _pBackup = new int32_t[kBackupWords]();
}

CFrontEndSinglePlayer::~CFrontEndSinglePlayer() {
  delete _pInfo;
  delete _pPanel;
  delete _pOptions;
  delete _pMessages;
  delete _pScenarios;
  delete _pSaved;
  for (CVXBtn* button : {_pOptionsButton, _pStart, _pAccept, _pBack, _pInfoSwitch, _pOptionsBack})
    delete button;
  delete[] _pBackup;
}

void CFrontEndSinglePlayer::AddMessage(const char* text, uint16_t colour) {
  auto* line = new CNewListBoxString(Font("gfx\\fonts\\eurostilecond14.bmp"), text, 346, colour,
                                     false, true);
  _pMessages->AddEntry(line);
  _pMessages->ScrollDown();
}

// The index is a position in the header's m_NationOrder, not a country id, and _Country keeps it
// in that form until the start turns it back into an id. Without a scenario panel only _Country
// changes and no information panel is made.
void CFrontEndSinglePlayer::NewInfo(int index) {
  delete _pInfo;
  _pInfo = nullptr;
  _Country = index;
  if (_pPanel) _pInfo = new CFrontendInfo(_pPanel->GetHeader(), index, _pInfoSwitch);
}

void CFrontEndSinglePlayer::ChooseFile(CFrontEndEntry* entry) {
  entry->SetChosen(true);
  delete _pPanel;
  _pPanel = nullptr;
  // A long folder or file name is cut to the path's room, never written past it.
  std::snprintf(_Path, sizeof _Path, "%s\\%s", entry->GetSecond(), entry->GetText());
  _pPanel = new CFrontendScenario(_Path);
  // This reset has to come before the loop below. A value other than -1 after the loop means that
  // a player name has picked a country, and the saved game's own country is then left alone.
  _Country = -1;
  delete _pInfo;
  _pInfo = nullptr;
  _OptionsOpen = false;
  CVXScenarioInformation* header = _pPanel->GetHeader();
  // Each named nation puts its text into the message list, whether or not it matches the local
  // player. Nations that are missing or have an empty name are skipped.
  for (int i = 0; header && i < _pPanel->GetCount(); ++i) {
    CVXSelectableNation* nation = header->GetNation(header->m_NationOrder[i]);
    if (nation == nullptr || nation->m_PlayerName[0] == '\0') continue;
    IsThisTheRightGuy(nation->m_PlayerName);
    AddMessage(nation->m_PlayerName, TrueToHigh(255, 255, 224));
  }
  // A saved game goes on with the country it was saved for, unless a "playername" chose one.
  if (_Country == -1 && header && header->m_Saved) ChooseCountry(entry->GetCountry(), false);
  if (header && header->m_OptionFile[0] != '\0' && gpSettings)
    gpSettings->GetOptions(header->m_OptionFile);
  _pOptionsButton->Up();
  // This lasts only until an Update gets past the base class. That call enables the start again
  // and switches it off once more only if no country is chosen or the options are open.
  CFrontEndPageBase::DisableButton(_pStart);
}

void CFrontEndSinglePlayer::IsThisTheRightGuy(const char* text) {
  if (_pPanel == nullptr) return;
  // A result of 0 means that the text names no country for this player, and nothing changes.
  // Otherwise the choice is exclusive, and the other shields are disabled.
  if (const int id = PlayerTextCountry(text)) ChooseCountry(id, true);
}

// Looks the id up in the header's order and works with its position. With an order of 3, 11, 7 and
// id 11, i is 1: with only set, positions 0 and 2 end up disabled, then shield 11 is selected and
// NewInfo(1) makes _Country 1. An id of 0 or less, or one that is not in the list, changes
// nothing.
void CFrontEndSinglePlayer::ChooseCountry(int id, bool only) {
  CVXScenarioInformation* header = _pPanel ? _pPanel->GetHeader() : nullptr;
  for (int i = 0; header && id > 0 && i < _pPanel->GetCount(); ++i) {
    if (header->m_NationOrder[i] != id) continue;
    if (only) {
      for (int j = 0; j < _pPanel->GetCount(); ++j) _pPanel->SetDisabled(j, true);
      _pPanel->SetDisabled(i, false);
    }
    // SetSelected is given the country id, while SetDisabled and NewInfo are given the position in
    // the list.
    _pPanel->SetSelected(id);
    NewInfo(i);
    return;
  }
}

void CFrontEndSinglePlayer::UpdateSettings(int newValue, int oldValue, const char* const* keys,
                                           const char* option) {
  // Only a real change is announced, so closing the options without an edit adds no lines.
  if (newValue == oldValue) return;
  static char format[512], line[512];
  std::snprintf(format, sizeof format, "%s%s", TextStrings.GetString("FECLI_HOSTSET1"),
                TextStrings.GetString("FECLI_HOSTSET2"));
  // A negative value, or one above 4, is shown as an empty text.
  const char* value = newValue >= 0 && newValue <= 4 ? TextStrings.GetString(keys[newValue]) : "";
  FormatText(line, sizeof line, format, TextStrings.GetString(option), value);
  AddMessage(line, TrueToHigh(0, 255, 0));
}

// The event is offered to one part after another: base class, messages, file lists, options,
// country panel, information panel, buttons. The first part that returns a result other than 0
// usually ends the call, so the order decides who gets an event first. UPDATE_DELETE_ME means that
// the page is finished.
int CFrontEndSinglePlayer::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  // Button states are worked out anew on each pass rather than remembered: everything is enabled
  // here, and the checks further down switch the start off again.
  if (!_OptionsOpen) {
    _pOptionsButton->Enable();
    _pStart->Enable();
  } else {
    DisableButton(_pStart);
  }
  if (const int result = _pMessages->Update(event)) return result;

  const bool release = event && event->GetType() == _CVXEVT_MOUSELBUP_;
  for (CFEListBox* list : {_pScenarios, _pSaved}) {
    if (list->Update(event) == 0) continue;
    // The two lists share one choice, so the marks in both are cleared. Otherwise a scenario would
    // stay marked after a saved game was picked.
    for (CFEListBox* each : {_pScenarios, _pSaved})
      for (auto it = each->Head(); !it.IsNone(); it = it.Next())
        if (auto* row = dynamic_cast<CFrontEndEntry*>(*it)) row->SetChosen(false);
    auto* chosen = dynamic_cast<CFrontEndEntry*>(list->GetSelection());
    _pChosen = chosen;
    if (chosen == nullptr) return UPDATE_HANDLED;
    // The file is loaded only when the mouse button is released. On other events the row is
    // remembered in _pChosen and the event goes on to the rest of the page.
    if (release) {
      ChooseFile(chosen);
      return UPDATE_HANDLED;
    }
  }

  if (_OptionsOpen) {
    DisableButton(_pStart);
    const int result = _pOptions->Update(event);
    // The panel asks to be closed, but the object is kept for the next opening and only the flag
    // falls. The result is turned into UPDATE_HANDLED, because passing it on would end the whole
    // page.
    if (result == UPDATE_DELETE_ME) {
      _OptionsOpen = false;
      if (gpSettings) {
        SOptionsRecord& record = gpSettings->Record();
        // _pBackup[n] is word 141 + n of the options record as it was when the panel opened. The
        // indices therefore depend on the order of the fields in SOptionsRecord and must change
        // with it.
        UpdateSettings(record.aiAggressiveness, _pBackup[0], AiText, "FEOPT_AIAGGRE");
        UpdateSettings(record.difficulty, _pBackup[1], DiffText, "FEOPT_DIFFICULTY");
        // Both speeds are lowered by 2 to index the texts, so speeds 2 to 6 use entries 0 to 4. A
        // speed of 4 shows SpeedText[2].
        UpdateSettings(record.gameSpeed - 2, _pBackup[2] - 2, SpeedText, "FEOPT_GAMESPEED");
        UpdateSettings(record.shareCountry, _pBackup[3], OnOffText, "FEOPT_MULTI");
        UpdateSettings(record.unitCounters, _pBackup[9], OnOffText, "FEOPT_COUNTERS");
      }
      _pOptions->SetNewSettings();
      _pOptionsButton->Up();
      _pStart->Enable();
      return UPDATE_HANDLED;
    }
    if (result != 0) return result;
  }
  // This comes before UpdateButtons, so the start is already disabled when it gets the event.
  if (_Country == -1) DisableButton(_pStart);

  if (_pPanel) {
    if (const int result = _pPanel->Update(event)) {
      // The panel has used the event, so its selection may have moved. -1 means that the country
      // was given up, and the information goes with it. An unchanged selection keeps the existing
      // information panel.
      const int selected = _pPanel->GetSelected();
      if (selected == -1) {
        _Country = -1;
        _pPanel->SetSelected(-1);
        delete _pInfo;
        _pInfo = nullptr;
      } else if (selected != _Country) {
        NewInfo(selected);
      }
      return result;
    }
    if (_pInfo && !_OptionsOpen)
      if (const int result = _pInfo->Update(event)) return result;
  }
  return UpdateButtons(event);
}

int CFrontEndSinglePlayer::UpdateButtons(CVXEvent* event) {
  // While the options are open, the page's own buttons get no events, so neither the start nor the
  // way back works until that panel closes.
  if (_OptionsOpen) return 0;
  CVXBtn* clicked = nullptr;
  for (CVXBtn* button : {_pOptionsButton, _pStart, _pBack}) {
    button->Update(event);
    if (button->IsClicked()) {
      clicked = button;
      break;
    }
  }
  if (clicked == nullptr) return 0;
  if (clicked->isDown() && clicked != _pOptionsButton) {
    _pOptionsButton->Up();
    _OptionsOpen = false;
    clicked->Down();
  }
  if (clicked == _pOptionsButton) {
    if (_pOptionsButton->isDown() && gpSettings) {
      _OptionsOpen = true;
      // The 15 words are copied before the panel is initialised and edited, so that Update can
      // compare old and new values when it closes.
      std::memcpy(_pBackup, &OptionWord(gpSettings->Record(), 141), sizeof(int32_t) * kBackupWords);
      _pOptions->Init();
    }
    return UPDATE_HANDLED;
  }
  if (clicked == _pBack) {
    SetForward(false);
    return UPDATE_DELETE_ME;
  }
  // Only the start button gets this far, since the other two have returned above.
  CVXScenarioInformation* header = _pPanel ? _pPanel->GetHeader() : nullptr;
  // Without a valid country the click is used up and the page stays open.
  if (header == nullptr || _Country < 0 || _Country >= _pPanel->GetCount()) return UPDATE_HANDLED;
  const int country = header->m_NationOrder[_Country];
  TakeCountry(country);
  CVXSelectableNation* nation = header->GetNation(country);
  // A nation without songs of its own clears the custom list, so that songs loaded for an earlier
  // choice do not carry over.
  if (gpSongHandler) {
    if (nation && nation->m_Songs[0] != '\0')
      gpSongHandler->LoadPlayList(PLAYLIST_CUSTOM, nation->m_Songs);
    else
      gpSongHandler->ClearPlayList(PLAYLIST_CUSTOM);
  }
  SetForward(true);
  return UPDATE_DELETE_ME;
}

int CFrontEndSinglePlayer::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  // All shadows are drawn before anything else of the page, and the buttons come last, so no
  // shadow can cover a button.
  for (CVXBtn* button : {_pOptionsButton, _pStart, _pBack})
    if (_pSmallShadow) _pSmallShadow->DrawAt(button->GetX() - 8, button->GetY());
  _pMessages->Draw(type);
  CFont* font = Font("gfx\\fonts\\eurostilecond20bold.bmp");
  const uint16_t white = TrueToHigh(255, 255, 255);
  auto heading = [&](const char* key, int x, int y) {
    if (font) font->PrintDropCenter(TextStrings.GetString(key), x, y, pBackBuffer, white);
  };
  heading("FESTR_SCENARIOS", 132, 40);
  heading("FESTR_SAVEDGAMES", 132, 474);
  // The middle of the page shows one thing at a time: the open options, the chosen country's
  // information, a note that no country is chosen, or a note that no scenario is.
  if (_OptionsOpen) _pOptions->Draw(type);
  if (_pPanel) {
    if (_pInfo && !_OptionsOpen) {
      _pInfo->Draw(type);
    } else if (!_OptionsOpen) {
      heading("FESTR_NOCOUNTRY", 618, 280);
      CVXScenarioInformation* header = _pPanel->GetHeader();
      if (header && header->m_Free) heading("FESTR_CHANGECOUNTRY", 618, 300);
    }
    _pPanel->Draw(type);
  } else if (!_OptionsOpen) {
    heading("FESTR_NOSCENARIO", 618, 286);
  }
  _pScenarios->Draw(type);
  _pSaved->Draw(type);
  for (CVXBtn* button : {_pOptionsButton, _pStart, _pBack}) button->Draw(type);
  return 0;
}

// ---- Tutorial ----

namespace {

// The number is the chapter's, counted from 1, and so one more than its index in _pChapters. A
// null description means that no text is drawn below the button.
struct ChapterPlace {
  int number;
  int x, y;
  const char* description;
};
// The rows follow the layout on screen, not the chapter numbers. The row for chapter 5 draws
// _pChapters[4] at (536, 160) and its text 40 lower, at y 200.
const ChapterPlace kChapterPlaces[CFrontEndTutorial::kChapters] = {
    {1, 536, 72, "TUTORIAL_DESC_1"},  {5, 536, 160, "TUTORIAL_DESC_5"},
    {3, 536, 248, "TUTORIAL_DESC_3"}, {4, 536, 336, "TUTORIAL_DESC_4"},
    {2, 536, 424, "TUTORIAL_DESC_2"}, {6, 536, 512, "TUTORIAL_DESC_6"},
    {7, 424, 704, nullptr},
};
constexpr int kJapan = 11, kGermany = 3;

// A word-wrapped description in a list made for one frame.
void DrawWrapped(const char* key, int width, int x, int y) {
  CNewListBox list(width, 500, LISTBOX_DEFAULT, 0);
  list._pFont = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp");
  list.MoveTo(x, y);
  list.AddText(TextStrings.GetString(key), CVideo::TrueToHigh(255, 189, 0));
  list.Draw(DRAW_NORMAL);
}

}  // namespace

CFrontEndTutorial::CFrontEndTutorial(const char* background) : CFrontEndPageBase(background) {
  for (int n = 1; n <= kChapters; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, "FETUTORIAL_%d", n);
    CVXBtn* button = MakePageButton(kBigButtonPicture, key);
    // Centres each button on x 512, in rows 40 apart: a button 200 wide goes to x 412, chapter 1
    // to y 210 and the seventh to y 450.
    button->MoveTo(512 - button->GetWidth() / 2, 210 + 40 * (n - 1));
    _pChapters[n - 1] = button;
  }
  CNetwork::ClearPlayers();
  _pCheck = new CVXBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
  _pCheck->SetRepeatNeedsHold(false);
  _pCheck->SetWholeBox(true);
}

CFrontEndTutorial::~CFrontEndTutorial() {
  for (CVXBtn* button : _pChapters) delete button;
  delete _pCheck;
}

int CFrontEndTutorial::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  _pCheck->Update(event);
  for (int n = 1; n <= kChapters; ++n) {
    CVXBtn* button = _pChapters[n - 1];
    // Each button is enabled before the box is looked at, so clearing the box brings chapters 2 to
    // 4 back at the next event.
    button->Enable();
    if (_pCheck->isDown() && n >= 2 && n <= 4) DisableButton(button);
    button->Update(event);
    if (!button->IsClicked()) continue;
    // The seventh button is no chapter but the way back to the main page. It returns before a
    // country or a scenario is set.
    if (n == kChapters) {
      _Next = PAGE_MAIN;
      return UPDATE_DELETE_ME;
    }
    _Next = PAGE_START;
    // Chapter 6 is played as Japan and the other five as Germany.
    TakeCountry(n == 6 ? kJapan : kGermany);
    // The end year is a static member of the game, so it outlives this page.
    CVXGame::_nEndYear = 1948;
    // Chapter 3 gives Tutorial\Chapter3, without an extension. GetScenario hands out this buffer,
    // so the text is valid only as long as the page exists.
    std::snprintf(_Scenario, sizeof _Scenario, "Tutorial\\Chapter%d", n);
    return UPDATE_DELETE_ME;
  }
  return 0;
}

int CFrontEndTutorial::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  const uint16_t white = TrueToHigh(255, 255, 255);
  if (CFont* title = Font("gfx\\fonts\\eurostilecond14bold.bmp"))
    title->Print(TextStrings.GetString("TUTORIAL_MAIN_TITLE"), 96, 72, pBackBuffer, white);
  _pCheck->DrawAt(96, 296);
  if (CFont* font = Font("gfx\\fonts\\eurostilecond14.bmp"))
    font->Print(TextStrings.GetString("TUTORIAL_BATTLESCENARIOS"), 120, 300, pBackBuffer, white);
  DrawWrapped("TUTORIAL_MAIN_DESC", 320, 96, 104);
  for (const ChapterPlace& place : kChapterPlaces) {
    _pChapters[place.number - 1]->DrawAt(place.x, place.y);
    if (place.description) DrawWrapped(place.description, 380, place.x, place.y + 40);
  }
  return 0;
}
