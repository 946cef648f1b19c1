// The multiplayer rooms' shared parts: buttons, chat, players, chooser, settings lines.
#include "frontend/FrontEndRoom.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/TextFormat.h"
#include "country/CountryDB.h"
#include "frontend/FrontEndVexnet.h"
#include "frontend/FrontendOptions.h"
#include "frontend/FrontendScenario.h"
#include "frontend/PlayerEntry.h"
#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/NewListBox.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "session/event.h"

namespace {

// Builds and runs what the multiplayer rooms share: buttons, chat, player list, country chooser,
// info panel and options. A scenario name goes to NewChooser, which replaces the chooser and looks
// for nations saved under the local player's name. A click in the chooser passes through
// UpdateChooser, which opens the info panel and announces the country to the session. _Country and
// the chooser's selection are positions in m_NationOrder, while the session stores country ids, so
// the two must not be mixed. Without a session the room still works, but nothing is announced.
constexpr const char* kButtonPicture = "GFX\\interface\\frontend\\btn_frontend.bmp";
constexpr const char* kFont14 = "gfx\\fonts\\eurostilecond14.bmp";
// Indexed like _pButtons, so the order must follow the button indices.
const char* const kButtonKeys[CFrontEndRoom::kButtons] = {
    "FEBTN_OPTIONS", "FEBTN_START", "FEBTN_ACCEPT", "FEBTN_BACK",
    "FEBTN_BACK",    "FEBTN_BACK",  "FEBTN_CANCEL"};

CDirectPlay* Session() { return CNetwork::pDP; }

const char* LocalName() { return gpSettings ? gpSettings->Record().playerName : ""; }

}  // namespace

CFrontEndRoom::CFrontEndRoom(const char* background, CFrontEndVexnet* lobby)
    : CFrontEndPageBase(background), _pLobby(lobby) {
  for (int i = 0; i < kButtons; ++i) _pButtons[i] = MakeButton(kButtonPicture, kButtonKeys[i]);
  _pButtons[OPTIONS]->MoveTo(544, 704);
  _pButtons[BACK]->MoveTo(704, 704);
  _pButtons[START]->MoveTo(864, 704);
  _pButtons[OPTIONS]->SetRepeatNeedsHold(false);
  CFont* font = Font(kFont14);
  _pChat = new CNewListBox(680, 160, LISTBOX_DEFAULT, 0);
  _pChat->MoveTo(290, 473);
  _pChat->_pFont = font;
  _pChatInput = new CEditBox(290, 648, 540, 256, font, CVideo::pBackBuffer, "");
  _pChatInput->SetColour(CVideo::TrueToHigh(255, 255, 255));
  // Room for 16 rows and one pixel; without a font a height of 14 is assumed, which gives 16 * 14
  // + 1 = 225.
  _pPlayers = new CNewListBox(130, 16 * (font ? font->GetHeight() : 14) + 1, LISTBOX_DEFAULT, 0);
  _pPlayers->MoveTo(40, 504);
  _pPlayers->_pFont = font;
  PostMouseMove();
  // The options page is given two of the room's buttons, which the room goes on owning and deletes
  // itself.
  _pOptions = new CFrontendOptions(_pButtons[OPTIONS_BACK], _pButtons[ACCEPT]);
}

CFrontEndRoom::~CFrontEndRoom() {
  // The lobby is told first, while the room's parts still exist. The buttons go before _pInfo and
  // _pOptions, so the destructors of those two must not use the buttons they were given.
  RemoveFromVexnet();
  for (CVXBtn* button : _pButtons) delete button;
  delete _pInfo;
  delete _pOptions;
  delete _pChooser;
  delete _pChat;
  delete _pChatInput;
  delete _pPlayers;
}

void CFrontEndRoom::RemoveFromVexnet() {
  if (_pLobby == nullptr) return;
  CFrontEndVexnet* lobby = _pLobby;
  // Cleared before the call, so that the lobby is told once even if RemoveFromVexnet runs again.
  _pLobby = nullptr;
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, ALLID);
  lobby->Update(&started);
}

void CFrontEndRoom::ButtonUp() {
  // The button's state and _OptionsOpen are changed together; the page code reads both.
  _pButtons[OPTIONS]->Up();
  _OptionsOpen = false;
}

void CFrontEndRoom::AddChat(const char* text, uint16_t colour) {
  auto* line = new CNewListBoxString(Font(kFont14), text, 346, colour, false, true);
  _pChat->AddEntry(line);
  _pChat->ScrollDown();
}

void CFrontEndRoom::AddChatEvent(CVXChatEvent* chat) {
  const CVXChatEventData* block = chat->GetBlock();
  // The text ends at its first zero or at the block's length, whichever comes first, so it needs
  // no end mark.
  const std::string text(block->text, strnlen(block->text, block->length));
  const int local = Session() ? Session()->_localSlot : 0;
  // Yellow is for other players, green for sender 0xFFFFFFFF, which is no player slot, and white
  // for the local player's own lines.
  uint16_t colour = CVideo::TrueToHigh(255, 255, 0);
  if (block->fromPlayer == 0xFFFFFFFFu)
    colour = CVideo::TrueToHigh(0, 255, 0);
  else if (block->fromPlayer == static_cast<uint32_t>(local))
    colour = CVideo::TrueToHigh(255, 255, 255);
  AddChat(text.c_str(), colour);
}

void CFrontEndRoom::UpdateSettings(int newValue, int oldValue, const char* const* texts, int count,
                                   const char* labelKey) {
  if (newValue == oldValue) return;
  char format[512], line[512];
  // The two strings together form the format, into which the option's name and its new value are
  // set.
  std::snprintf(format, sizeof format, "%s%s", TextStrings.GetString("FECLI_HOSTSET1"),
                TextStrings.GetString("FECLI_HOSTSET2"));
  // A value outside the texts gives an empty text and does not read past the array. With 5 texts,
  // 4 is the last one shown.
  const char* value =
      newValue >= 0 && newValue < count ? TextStrings.GetString(texts[newValue]) : "";
  FormatText(line, sizeof line, format, TextStrings.GetString(labelKey), value);
  AddChat(line, CVideo::TrueToHigh(0, 255, 0));
}

// Ties the room to the nation whose saved player text belongs to the local player. All other
// nations are disabled, so a saved game can only be continued with the same country. An id of 0
// means no match and leaves the chooser as it is.
void CFrontEndRoom::IsThisTheRightGuy(const char* text, bool take) {
  if (_pChooser == nullptr) return;
  const int id = PlayerTextCountry(text);
  if (id == 0) return;
  CVXScenarioInformation* header = _pChooser->GetHeader();
  for (int i = 0; header && i < _pChooser->GetCount(); ++i) {
    if (header->m_NationOrder[i] != id) continue;
    for (int j = 0; j < _pChooser->GetCount(); ++j) _pChooser->SetDisabled(j, true);
    _pChooser->SetDisabled(i, false);
    // SetSelected takes the country id, while GetSelected gives back the position that NewInfo
    // needs.
    _pChooser->SetSelected(id);
    NewInfo(_pChooser->GetSelected());
    if (take) TakeLocalCountry(id);
  }
}

void CFrontEndRoom::RebuildPlayers() {
  // The selection is dropped before the rows are deleted, and the list is emptied after, so it
  // never keeps a chosen row that is gone. Callers with their own pointers to rows must clear them
  // first.
  _pPlayers->SetNoSelection();
  for (auto it = _pPlayers->Head(); !it.IsNone(); it = it.Next()) delete *it;
  _pPlayers->RemoveAll();
  CDirectPlay* session = Session();
  if (session == nullptr) return;
  for (int slot = 0; slot < session->_playerCount && slot < DP_MAX_PLAYERS; ++slot)
    if (const char* name = session->_players[slot].name.lpszShortNameA)
      _pPlayers->AddEntry(new CPlayerEntry(Font(kFont14), name, slot, this));
}

void CFrontEndRoom::NewChooser(const char* name, bool take) {
  delete _pChooser;
  // Cleared before NewInfo and before the new chooser is built, so nothing uses the deleted one
  // meanwhile.
  _pChooser = nullptr;
  NewInfo(-1);
  _pChooser = new CFrontendScenario(name);
  _Country = -1;
  CVXScenarioInformation* header = _pChooser->GetHeader();
  for (int i = 0; header && i < _pChooser->GetCount(); ++i) {
    CVXSelectableNation* nation = header->GetNation(header->m_NationOrder[i]);
    if (nation == nullptr || nation->m_PlayerName[0] == '\0') continue;
    // Each nation with a saved player name is tried and also listed in the chat, so the room sees
    // who played what.
    IsThisTheRightGuy(nation->m_PlayerName, take);
    AddChat(nation->m_PlayerName, CVideo::TrueToHigh(0, 255, 0));
  }
  if (header && header->m_OptionFile[0] != '\0' && gpSettings)
    gpSettings->GetOptions(header->m_OptionFile);
  _OptionsOpen = false;
}

// Replaces the info panel; -1 only closes it. _Country is set in both cases, so that UpdateChooser
// can tell a new choice from a repeated one.
void CFrontEndRoom::NewInfo(int index) {
  delete _pInfo;
  _pInfo = nullptr;
  _Country = index;
  if (_pChooser && index >= 0)
    _pInfo = new CFrontendInfo(_pChooser->GetHeader(), index, _pButtons[INFO_BACK]);
}

void CFrontEndRoom::ResetLocalCountry() {
  CDirectPlay* session = Session();
  if (session == nullptr) return;
  DPPLAYER& local = session->_players[session->_localSlot];
  // Sent only on a real change, which keeps repeated resets off the network. SendCountry is given
  // no country, so the record must be set before the call.
  if (local.country != -1) {
    local.country = -1;
    session->SendCountry();
  }
}

void CFrontEndRoom::TakeLocalCountry(int country) {
  CDirectPlay* session = Session();
  if (session == nullptr) return;
  DPPLAYER& local = session->_players[session->_localSlot];
  if (local.country != country) {
    local.country = country;
    session->SendCountry();
  }
}

int CFrontEndRoom::UpdateChooser(CVXEvent* event, bool host) {
  if (_pChooser == nullptr) return 0;
  if (const int result = _pChooser->Update(event)) {
    const int selected = _pChooser->GetSelected();
    CVXScenarioInformation* header = _pChooser->GetHeader();
    // The choice was taken back: the panel closes and the others learn that the country is free.
    if (selected == -1) {
      NewInfo(-1);
      ResetLocalCountry();
    } else if (selected != _Country) {
      NewInfo(selected);
      // A host alone in the room cannot start.
      if (host && Session() && Session()->_playerCount > 1) {
        _pButtons[START]->Enable();
        _pButtons[START]->Up();
      }
      // Turns the position into a country id: with position 2 and m_NationOrder[2] = 30, country
      // 30 is taken.
      if (header) TakeLocalCountry(header->m_NationOrder[selected]);
    }
    return result;
  }
  // The panel gets only events the chooser left, and none while the options cover it.
  if (_pInfo && !_OptionsOpen) return _pInfo->Update(event);
  return 0;
}

int CFrontEndRoom::UpdateChatInput(CVXEvent* event) {
  const int result = _pChatInput->Update(event);
  if (result == 0) return 0;
  if (_pChatInput->IsEntered()) {
    // The flag is cleared at once so that one press of Enter sends one line.
    _pChatInput->SetEntered(false);
    if (_pChatInput->GetText()[0] != '\0') {
      char line[400];
      // A line too long for the buffer is cut at 399 characters.
      std::snprintf(line, sizeof line, "<%s> : %s", LocalName(), _pChatInput->GetText());
      const int local = Session() ? Session()->_localSlot : 0;
      // The line is posted as an event and not added to _pChat here; AddChatEvent shows chat lines
      // when their event arrives.
      PostGlobalEvent(new CVXChatEvent(line, local, 0, 0));
    }
    _pChatInput->ClearString();
  }
  return result;
}

void CFrontEndRoom::DrawRoom(CVXDrawType type, const char* noScenarioKey, bool changeNote) {
  CFont* font = Font("gfx\\fonts\\eurostilecond20bold.bmp");
  const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
  auto heading = [&](const char* text, int x, int y) {
    if (font) font->PrintCenter(text, x, y, CVideo::pBackBuffer, white);
  };
  // The shadows are drawn first so that the buttons, drawn further down, lie on top of them.
  for (int i : {OPTIONS, START, BACK})
    if (_pSmallShadow) _pSmallShadow->DrawAt(_pButtons[i]->GetX() - 8, _pButtons[i]->GetY());
  heading(TextStrings.GetString("FESTR_SCENARIOS"), 132, 40);
  char players[128];
  std::snprintf(players, sizeof players, "%d %s", Session() ? Session()->_playerCount : 0,
                TextStrings.GetString("FESTR_PLAYERS"));
  heading(players, 132, 474);
  if (_OptionsOpen) _pOptions->Draw(type);
  _pChatInput->Draw(type);
  _pChat->Draw(type);
  for (int i : {OPTIONS, START, BACK}) _pButtons[i]->Draw(type);
  if (_pChooser) {
    // The middle of the screen shows one thing at a time: the options, the info panel or a hint to
    // choose a country.
    if (_pInfo && !_OptionsOpen) {
      _pInfo->Draw(type);
    } else if (!_OptionsOpen) {
      heading(TextStrings.GetString("FESTR_NOCOUNTRY"), 618, 280);
      CVXScenarioInformation* header = _pChooser->GetHeader();
      if (changeNote && header && header->m_Free)
        heading(TextStrings.GetString("FESTR_CHANGECOUNTRY"), 618, 300);
    }
    _pChooser->Draw(type);
  } else {
    // Without a chooser there is nothing to start, so each draw disables the button again.
    DisableButton(_pButtons[START]);
    if (!_OptionsOpen) heading(TextStrings.GetString(noScenarioKey), 618, 286);
  }
  _pPlayers->Draw(type);
}
