// The scenario panel: shields of the playable countries, the selection, the country change menu
// and its rows; and the information panel of the chosen country.
#include "frontend/FrontendScenario.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "country/CountryDB.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/InputData.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "session/event.h"

// Loading a scenario's header gives the panel its nations, from which it builds a row of shields
// and tracks the one selected. CFrontendScenario::Update hands events to an open country menu
// first, then handles country changes, then passes the rest to the shields. The menu does not
// alter the panel itself: it posts an event, and ChangeCountry does the work when that event
// reaches Update. CurrentCountries is cleared when a panel is built and afterwards records the new
// country of each changed slot. The information panel reads the same header to show a nation's
// picture, history and strategy.
int32_t CurrentCountries[kCurrentCountrySlots];

// Splits text such as "Sweden : Bob" into "Sweden" and "Bob", dropping one character on each side
// of the colon. It returns the country's id only if the player is the local one, compared without
// regard to case; otherwise it returns 0.
int PlayerTextCountry(const char* text) {
  if (text == nullptr || text[0] == '\0' || gpSettings == nullptr) return 0;
  std::string country, player;
  // Here the colon follows a single character, so there is no country name to cut out. The length
  // check keeps the player's part from starting beyond the end of the text.
  if (text[1] == ':') {
    player = std::strlen(text) > 3 ? text + 3 : "";
  } else {
    // The search starts at the third character, so the length computed below, colon - 1 - text, is
    // at least 1.
    const char* colon = std::strlen(text) > 2 ? std::strchr(text + 2, ':') : nullptr;
    // Without a colon the text names nobody.
    if (colon == nullptr) return 0;
    country.assign(text, static_cast<size_t>(colon - 1 - text));
    player = colon[1] != '\0' ? colon + 2 : "";
  }
  if (Windows::stricmp(player.c_str(), gpSettings->Record().playerName) != 0) return 0;
  // Ids are tried from 1 upward, which leaves 0 free to mean that nothing matched.
  for (int c = 1; c <= 185; ++c)
    if (Windows::stricmp(CCountryDB::IDToName(c), country.c_str()) == 0) return c;
  return 0;
}

namespace {

constinit Kestrel::Logging gLog("frontend", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Compared in full by TextOrKey, so the trailing newline is part of the match.
constexpr const char* kUnknownText = "UNKNOWN STRING WANTED\n";
constexpr int kFullStep = 72, kHalfStep = 36, kRowY = 80;

bool SessionOpen() { return CNetwork::SessionOpen(); }

// The text of a key, or the key itself when the text table does not know it.
const char* TextOrKey(const char* key) {
  const char* text = TextStrings.GetString(key);
  return std::strcmp(text, kUnknownText) == 0 ? key : text;
}

std::string ShieldPicture(int country) {
  return std::string("gfx\\map\\shields\\shield_") + CCountryDB::IDToTag(country) + ".bmp";
}

// The other players of the session, one call per slot with a player.
template <class Visit>
void ForOtherPlayers(Visit visit) {
  // Without an open session nothing is visited, so callers need no check of their own. The local
  // player's slot and slots without a player are skipped.
  if (!SessionOpen()) return;
  const CDirectPlay* session = CNetwork::pDP;
  if (session == nullptr) return;
  for (int slot = 0; slot < session->_playerCount && slot < DP_MAX_PLAYERS; ++slot)
    if (slot != session->_localSlot && session->_players[slot].present)
      visit(session->_players[slot].country, session->_players[slot].lag);
}

}  // namespace

// ---- Shields ----

CFEShieldButton::CFEShieldButton(const char* picture, int country, const CFrontendScenario* panel)
    : CVXBtn(picture, 0, 0), _Country(country), _pPanel(panel) {
  _pDots = new CSprite("gfx\\interface\\prickar.bmp");
  _pDots->SetTotalFrames(5);
}

CFEShieldButton::~CFEShieldButton() { delete _pDots; }

// The enabled state is rebuilt at each draw: first from the greyed flag, then disabled if another
// player holds this country. With country sharing on, UpdateButtons enables the shield again
// before it looks at clicks, so it can still be chosen.
int CFEShieldButton::Draw(CVXDrawType type) {
  if (!_Greyed)
    Enable();
  else
    CFrontEndPageBase::DisableButton(this);
  ForOtherPlayers([&](int country, int lag) {
    if (country != _Country) return;
    CFrontEndPageBase::DisableButton(this);
    const bool host = CVXGame::IsHost();
    int frame = -1, dots = 0;
    // Fewer dots mean more lag: 1300 gives frame 1 and two dots. The host sees five dots for any
    // lag up to 2000.
    if (lag <= 200 || (host && lag <= 2000)) {
      frame = 4, dots = 5;
    } else if (lag <= 1000) {
      frame = 3, dots = 4;
    } else if (lag <= 1200) {
      frame = 2, dots = 3;
    } else if (lag <= 1400) {
      frame = 1, dots = 2;
    } else if (lag <= 1800) {
      frame = 0, dots = 1;
    }
    const int centre = GetX() + GetWidth() / 2;
    if (frame >= 0) {
      _pDots->SetFrame(frame);
      // The dots are centred as one strip: five dots 8 wide take 40, so the first starts 20 left
      // of the shield's centre.
      const int width = _pDots->GetWidth() * dots;
      for (int i = 0; i < dots; ++i)
        _pDots->DrawAt(centre - width / 2 + i * _pDots->GetWidth(), GetY() - 12);
    } else if (lag > 2000) {
      if (CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp"))
        font->PrintDropCenter("Lagging", centre, GetY() - 12, CVideo::pBackBuffer,
                              CVideo::TrueToHigh(255, 0, 0));
    }
  });
  CSprite::Draw(type);
  CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp");
  if (font == nullptr) return 0;
  const int centre = GetX() + GetWidth() / 2;
  int y = GetY() + GetHeight() + 3;
  // Crowded shields stand 36 apart, too close for names on one line, so every other name drops 12
  // lower. With shields 32 wide the centres are 304 and 340; modulo 72 these give 16, which is
  // lowered, and 52, which is not.
  if (_pPanel && _pPanel->IsCrowded() && centre % kFullStep <= 35) y = GetY() + GetHeight() + 15;
  const uint16_t colour =
      isDown() ? CVideo::TrueToHigh(255, 255, 0) : CVideo::TrueToHigh(255, 255, 255);
  font->PrintDropCenter(CCountryDB::IDToName(_Country), centre, y, CVideo::pBackBuffer, colour);
  return 0;
}

// ---- Country change menu ----

CVXNewCountryEntry::CVXNewCountryEntry(int country)
    : _Country(country), _pName(CCountryDB::IDToName(country)), _pFlag(MakeFlagSprite(country)) {}

CVXNewCountryEntry::~CVXNewCountryEntry() { delete _pFlag; }

// Choosing a row is left to the list box; the menu reads the list's selection afterwards.
int CVXNewCountryEntry::Update(CVXEvent* event) {
  _pFlag->Update(event);
  return 0;
}

int CVXNewCountryEntry::Draw(CVXDrawType) {
  _pFlag->DrawAt(_X, _Y);
  CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp");
  if (font == nullptr) return 0;
  const uint16_t colour = IsHighlighted()
                              ? CVideo::TrueToHigh(kAccentRed, kAccentGreen, kAccentBlue)
                              : CVideo::TrueToHigh(255, 255, 255);
  font->PrintDrop(_pName, _X + _pFlag->GetWidth() + 10, _Y + 4, GetDestinationImage(), colour);
  return 0;
}

CVXCountryChangeMenu::CVXCountryChangeMenu(int current, CList<int>& selectable,
                                           CFrontendScenario* panel)
    : _Country(current), _pPanel(panel) {
  _pPlate = new CSprite("gfx\\interface\\frontend\\plate.bmp");
  _pList = new CNewListBox(_pPlate->GetWidth() - 24, _pPlate->GetHeight() - 32, LISTBOX_DEFAULT, 0);
  // The current country comes first, so the menu can be left without a real change. Countries that
  // already have a shield are left out, which also keeps the current one from being listed twice.
  _pList->AddEntry(new CVXNewCountryEntry(current));
  for (auto it = selectable.Head(); !it.IsNone(); it = it.Next()) {
    const int country = it.Get();
    bool shown = false;
    for (int i = 0; i < kShieldSlots; ++i)
      if (CFEShieldButton* shield = panel->GetShield(i); shield && shield->GetCountry() == country)
        shown = true;
    if (!shown) _pList->AddEntry(new CVXNewCountryEntry(country));
  }
}

CVXCountryChangeMenu::~CVXCountryChangeMenu() {
  delete _pList;
  delete _pPlate;
}

// A selected row ends the menu at once. The event carries the old country in country and the new
// one in otherCountry, the order that CFrontendScenario::Update relies on.
int CVXCountryChangeMenu::Update(CVXEvent* event) {
  const int result = _pList->Update(event);
  if (auto* chosen = dynamic_cast<CVXNewCountryEntry*>(_pList->GetSelection())) {
    auto* change = new CVXTwoCountryEvent(_CVXEVT_FRONTEND_COUNTRY_CHANGE_, ALLID);
    change->GetBlock()->otherCountry = static_cast<uint32_t>(chosen->GetCountry());
    change->GetBlock()->country = static_cast<uint32_t>(_Country);
    change->GetBlock()->flag1 = 1;
    change->GetBlock()->flag2 = 0;
    change->GetBlock()->flag3 = 0;
    PostGlobalEvent(change);
    return UPDATE_DELETE_ME;
  }
  const CInputInfo in = ReadInput(event);
  // A right-button release outside the plate does not close the menu; a left one does. The test
  // uses the plate's position from the last Draw.
  if (in.type == _CVXEVT_MOUSELBUP_ && in.hasInput && !_pPlate->WithinBox(in.x, in.y))
    return UPDATE_DELETE_ME;
  return result;
}

int CVXCountryChangeMenu::Draw(CVXDrawType type) {
  // Keeps the plate's right edge within 1020: a plate 200 wide opened at 900 moves to 820. The
  // plate and list are placed here, after the correction, so they stay together.
  if (_X + _pPlate->GetWidth() > 1020) _X = 1020 - _pPlate->GetWidth();
  _pPlate->MoveTo(_X, _Y);
  _pList->MoveTo(_X + 8, _Y + 8);
  _pPlate->Draw(type);
  _pList->Draw(type);
  return 0;
}

// ---- Scenario panel ----

CFrontendScenario::CFrontendScenario(const char* path) {
  std::fill(std::begin(CurrentCountries), std::end(CurrentCountries), 0);
  _pPath = NewTextCopy(path);
  const std::string file = std::string(_pPath) + ".vxg";
  // A file that cannot be read leaves no header of its own: an earlier file's is not shown.
  _pHeader = CheckForCountries(file.c_str()) ? gGlobal.m_pScenarioInformation : nullptr;
  // Without a readable header the count is 0, and the loops over the shields do nothing. The cap
  // keeps a long nation list inside the shield slots.
  _Count = _pHeader ? std::min<int>(_pHeader->m_NationCount, kShieldSlots) : 0;

  int firstX = 288, secondX = 944;
  const bool half = IsCrowded();
  for (int i = 0; i < _Count; ++i) {
    const int country = _pHeader->m_NationOrder[i];
    CVXSelectableNation* nation = _pHeader->GetNation(country);
    // Nations marked m_Bottom fill the row from the right edge leftward, the others from the left
    // edge rightward, and the first marked one brings in the "vs" picture between the sides.
    if (nation != nullptr && nation->m_Bottom) {
      _pShields[i] = MakeShield(country, secondX, false);
      if (_pVersus == nullptr) _pVersus = new CSprite("gfx\\interface\\frontend\\vs.bmp");
      secondX -= kFullStep;
    } else {
      _pShields[i] = MakeShield(country, firstX, half);
      firstX += half ? kHalfStep : kFullStep;
    }
    CurrentCountries[i] = 0;
  }
  // Centres the picture in the gap between the sides. With three shields on the left and two on
  // the right, firstX is 504 and secondX 800, so a picture 40 wide goes to 504 + (296 - 40) / 2 =
  // 632. If the sides meet, the gap counts as 0.
  if (_pVersus != nullptr)
    _pVersus->MoveTo(firstX + (std::max(0, secondX - firstX) - _pVersus->GetWidth()) / 2, kRowY);
  _Selected = -1;
  _pBorder = new CSprite("gfx\\interface\\shield_border.bmp");
  if (_pHeader && _pHeader->m_Saved) InitSettings();
}

// The panel owns its menu, shields, sprites, parser and path copy. The header was taken from
// gGlobal and is not deleted here.
CFrontendScenario::~CFrontendScenario() {
  delete _pMenu;
  for (CFEShieldButton* shield : _pShields) delete shield;
  delete _pBorder;
  delete _pVersus;
  delete _pParser;
  delete[] _pPath;
}

CFEShieldButton* CFrontendScenario::MakeShield(int country, int x, bool half) {
  auto* shield = new CFEShieldButton(ShieldPicture(country).c_str(), country, this);
  if (half) shield->SetScale(1);
  shield->MoveTo(x, kRowY);
  shield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
  shield->SetRepeatNeedsHold(false);  // a toggle: it stays down after a press
  return shield;
}

// Old globals and parse options are cleared before reading, so nothing of an earlier scenario
// mixes with the new header. This happens even when the read then fails.
bool CFrontendScenario::CheckForCountries(const char* file) {
  CVXGame::ClearGlobalGameVariables();
  delete _pParser;
  // The pointer must be null before the new parser is built: if its constructor throws, the
  // destructor would otherwise delete the old parser a second time.
  _pParser = nullptr;
  if (gpSettings) gpSettings->ClearParseOptions();
  try {
    _pParser = new CVXParser(file, "r");
    _pParser->ParseOnlyHeader();
  } catch (const CReleaseAssertion& failure) {
    // A damaged scenario shows no countries; the page goes on.
    gLog.warn("the header of %s cannot be read: %s", file, failure.what());
    return false;
  }
  return true;
}

void CFrontendScenario::InitSettings() {
  if (gpSettings == nullptr || _pHeader == nullptr) return;
  SOptionsRecord& record = gpSettings->Record();
  // A value of -1 in the header leaves the player's own setting in place.
  if (_pHeader->m_AiAggressiveness != -1) record.aiAggressiveness = _pHeader->m_AiAggressiveness;
  if (_pHeader->m_Difficulty != -1) record.difficulty = _pHeader->m_Difficulty;
  if (_pHeader->m_ShareCountry != -1) record.shareCountry = _pHeader->m_ShareCountry;
  if (_pHeader->m_GameSpeed != -1) record.gameSpeed = _pHeader->m_GameSpeed;
}

void CFrontendScenario::SetSelected(int country) {
  if (_Count == 0) {
    _Selected = -1;
    return;
  }
  for (int i = 0; i < _Count; ++i) {
    if (_pShields[i] && _pShields[i]->GetCountry() == country) {
      _pShields[i]->Down();
      _Selected = i;
      return;
    }
  }
  // No shield shows the wanted country, so the selection is cleared and the shields that are not
  // disabled are raised to match.
  for (int i = 0; i < _Count; ++i)
    if (_pShields[i] && !_pShields[i]->IsDisabled()) _pShields[i]->Up();
  _Selected = -1;
}

void CFrontendScenario::SetDisabled(int index, bool greyed) {
  if (CFEShieldButton* shield = GetShield(index)) shield->SetGreyed(greyed);
}

void CFrontendScenario::ChangeCountry(int newCountry, int oldCountry) {
  // The header is changed along with the shields, because CFrontendInfo looks up its nation there.
  if (_pHeader) _pHeader->ChangeCountry(newCountry, oldCountry);
  const bool half = IsCrowded();
  for (int i = 0; i < _Count; ++i) {
    if (_pShields[i] == nullptr || _pShields[i]->GetCountry() != oldCountry) continue;
    // The replacement shield starts unpressed, so a selection on this slot has to be dropped with
    // the old shield.
    if (_Selected == i) _Selected = -1;
    delete _pShields[i];
    _pShields[i] = MakeShield(newCountry, 288 + i * (half ? kHalfStep : kFullStep), half);
    CurrentCountries[i] = newCountry;
  }
}

// While the menu is open it takes all events and the shields see none. The closing event is
// reported as handled, so the click that ends the menu does not also press a shield beneath it.
int CFrontendScenario::Update(CVXEvent* event) {
  if (_pMenu != nullptr) {
    const int result = _pMenu->Update(event);
    if (result != UPDATE_DELETE_ME) return result;
    delete _pMenu;
    _pMenu = nullptr;
    return UPDATE_HANDLED;
  }
  if (event && event->GetType() == _CVXEVT_FRONTEND_COUNTRY_CHANGE_) {
    if (auto* change = dynamic_cast<CVXTwoCountryEvent*>(event)) {
      ChangeCountry(static_cast<int>(change->GetBlock()->otherCountry),
                    static_cast<int>(change->GetBlock()->country));
    }
    return UPDATE_HANDLED;
  }
  return UpdateButtons(event);
}

int CFrontendScenario::UpdateButtons(CVXEvent* event) {
  // Countries held by other players are blocked only while sharing is off. This runs before the
  // click loop below, which skips disabled shields.
  if (SessionOpen()) {
    const int share = gpSettings ? gpSettings->Record().shareCountry : 0;
    for (int i = 0; i < _Count; ++i) {
      CFEShieldButton* shield = _pShields[i];
      if (shield == nullptr) continue;
      bool taken = false;
      ForOtherPlayers([&](int country, int) {
        if (!taken && country == shield->GetCountry() && share == 0) taken = true;
      });
      if (taken)
        CFrontEndPageBase::DisableButton(shield);
      else
        shield->Enable();
    }
  }
  const CInputInfo in = ReadInput(event);
  for (int i = 0; i < _Count; ++i) {
    CFEShieldButton* shield = _pShields[i];
    if (shield == nullptr || shield->IsDisabled()) continue;
    // Only the host may swap a country, and only in a scenario whose header allows it. An older
    // menu is deleted first, so at most one exists.
    if (in.type == _CVXEVT_MOUSERBUP_ && CVXGame::IsHost() && _pHeader && _pHeader->m_Free &&
        in.hasInput && shield->Within(in.x, in.y)) {
      delete _pMenu;
      _pMenu = new CVXCountryChangeMenu(shield->GetCountry(), _pHeader->m_Selectable, this);
      _pMenu->MoveTo(shield->GetX() + 24, shield->GetY() + 24);
      return UPDATE_HANDLED;
    }
    if (shield->Update(event) == 0) continue;
    if (shield->isDown()) {
      // Raising the other shields leaves one pressed at most. If the click released this shield
      // instead, nothing is selected.
      for (int j = 0; j < _Count; ++j)
        if (j != i && _pShields[j] && !_pShields[j]->IsDisabled()) _pShields[j]->Up();
      _Selected = i;
    } else {
      _Selected = -1;
    }
    return UPDATE_HANDLED;
  }
  return 0;
}

int CFrontendScenario::Draw(CVXDrawType type) {
  // The selected shield is held back and drawn after the others with its border, so that
  // overlapping neighbours do not cover it. The menu comes last, on top of everything.
  for (int i = 0; i < _Count; ++i)
    if (i != _Selected && _pShields[i]) _pShields[i]->Draw(type);
  if (_pVersus) _pVersus->Draw(type);
  CFont* big = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond24bold.bmp");
  const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
  if (big) big->PrintDrop(gGlobal.m_ScenarioName, 288, 32, CVideo::pBackBuffer, white);
  if (_pHeader && _pHeader->m_Saved) {
    char date[256], text[300];
    ConvertToLocaleDate(date, _pHeader->m_StartDate);
    std::snprintf(text, sizeof text, "(%s)", date);
    if (CFont* small = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp"))
      small->PrintDrop(text, 308 + (big ? big->Length(gGlobal.m_ScenarioName) : 0), 40,
                       CVideo::pBackBuffer, white);
  }
  if (CFEShieldButton* selected = GetShield(_Selected)) {
    _pBorder->SetScale(selected->GetScale());
    _pBorder->MoveTo(selected->GetX() - 2, selected->GetY() - 2);
    _pBorder->Draw(type);
    selected->Draw(type);
  }
  if (_pMenu) _pMenu->Draw(type);
  return 0;
}

// ---- Information panel ----

CFrontendInfo::CFrontendInfo(CVXScenarioInformation* header, int position, CVXBtn* switchButton)
    : _pSwitch(switchButton), _pHeader(header), _Position(position) {
  _pHistory = new CNewListBox(384, 211, LISTBOX_DEFAULT, 0);
  _pHistory->MoveTo(576, 216);
  _pStrategy = new CNewListBox(384, 211, LISTBOX_DEFAULT, 0);
  _pStrategy->MoveTo(576, 216);
  CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp");
  _pHistory->_pFont = font;
  _pStrategy->_pFont = font;
  // A position outside the nation order gives country 0 instead of reading past the list.
  const int country = header && position >= 0 && position < header->m_NationCount
                          ? header->m_NationOrder[position]
                          : 0;
  CVXSelectableNation* nation = header ? header->GetNation(country) : nullptr;
  if (nation != nullptr) {
    _pHistory->AddText(TextOrKey(nation->m_DescKey));
    _pStrategy->AddText(TextOrKey(nation->m_TacticsKey));
    _pPicture = new CSprite(nation->m_Picture);
  } else {
    // An empty sprite stands in when there is no nation, so Draw can use _pPicture without a null
    // check.
    _pPicture = new CSprite();
  }
  _pPicture->MoveTo(296, 184);
  // The button's x position is also the panel's state: at -1000 the history is shown, anywhere
  // else the strategy. Update and Draw both test this value, so the button must be parked at
  // exactly this x.
  if (_pSwitch) _pSwitch->MoveTo(-1000, -1000);
}

// The switch button and the header are borrowed and stay undeleted.
CFrontendInfo::~CFrontendInfo() {
  delete _pHistory;
  delete _pStrategy;
  delete _pPicture;
}

// The switch button gets the event first, and the visible list sees it only if the button did not
// react. A click parks the button off screen, which brings the history back.
int CFrontendInfo::Update(CVXEvent* event) {
  const int result = _pSwitch ? _pSwitch->Update(event) : 0;
  if (result == 0) {
    (_pSwitch == nullptr || _pSwitch->GetX() == -1000 ? _pHistory : _pStrategy)->Update(event);
    return 0;
  }
  if (_pSwitch->IsClicked()) _pSwitch->MoveTo(-1000, -1000);
  return result;
}

int CFrontendInfo::Draw(CVXDrawType type) {
  _pPicture->Draw(type);
  if (_pSwitch) _pSwitch->Draw(type);
  const bool history = _pSwitch == nullptr || _pSwitch->GetX() == -1000;
  const int country = _pHeader && _Position >= 0 && _Position < _pHeader->m_NationCount
                          ? _pHeader->m_NationOrder[_Position]
                          : 0;
  std::string title = CCountryDB::IDToName(country);
  title += history ? " " : " - ";
  title += TextStrings.GetString(history ? "FESTR_HISTORICALINFO" : "FESTR_STRATEGY");
  // The cast to unsigned char is needed because toupper is undefined for the negative values that
  // accented letters can have in a plain char.
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14bold.bmp"))
    font->PrintDrop(title.c_str(), 576, 184, CVideo::pBackBuffer,
                    CVideo::TrueToHigh(255, 255, 255));
  (history ? _pHistory : _pStrategy)->Draw(type);
  return 0;
}
