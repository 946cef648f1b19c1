// The start, end and information boxes: texts, goals, layout, scores and closing.
#include "messages/ScenarioBoxes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/Date.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/NewListBox.h"
#include "graphics/NiceMsgBoxBase.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "mapview/Player.h"
#include "messages/Hints.h"
#include "messages/MessageFonts.h"
#include "messages/MessageHandler.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "session/StartUp.h"

using namespace MessageFonts;

namespace {

// Builds message boxes from a semicolon-separated text whose pieces fill eight stacked text parts.
// SetText must come before Init, because Init works out the window height from the lines the parts
// already hold, and Layout then creates the window and places everything. InitBox runs Init and
// adds the button afterwards. The start and information boxes draw their fixed parts once, save
// those pixels and restore them on each Draw, so that only the changing pieces are painted again.
// Children keep window coordinates for drawing and are shifted to screen coordinates when they
// take the mouse.
constexpr const char* kLedgers[3] = {"gfx\\interface\\axis_ledg.bmp",
                                     "gfx\\interface\\alied_ledg.bmp",
                                     "gfx\\interface\\comun_ledg.bmp"};
constexpr int kReturn = 13;
constexpr int kSideBar = 256;
// The ranking list: nothing fills its country list, so it has no row.
constexpr int kRankedCountries = 0;

using Style = CScenarioBox::PartStyle;
// Row n of a style table belongs to part n, which receives piece n of the semicolon text, so
// reordering the rows restyles the wrong pieces.
constexpr Style kStartStyles[8] = {
    {k14, false, false}, {k18Bold, true, false}, {k14, false, false}, {k14Bold, true, true},
    {k14, false, false}, {k14, false, false},    {k14, false, false}, {k14, false, false}};
constexpr Style kEndStyles[8] = {
    {k14, false, false}, {k18Bold, true, false}, {k14Bold, false, true}, {k14Bold, true, false},
    {k14, false, false}, {k14Bold, true, false}, {k14, false, false},    {k14, false, false}};
constexpr Style kInfoStyles[8] = {
    {k14, false, false}, {k18Bold, true, false}, {k14, false, false}, {k14Bold, true, true},
    {k14, false, false}, {k14Bold, true, true},  {k14, false, false}, {k14, false, false}};

std::string Text(const char* key) { return TextStrings.GetString(key); }
std::string KeyText(const char* format, const char* key) { return MessageKeyText(format, key); }

bool ScenarioHasGoals() {
  const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
  return header != nullptr && header->m_Combat;
}

// The last day of the game: the end date less one day, as a time text.
std::string LastDayText() {
  CDate last = CVXGame::GetEndDate();
  last.AddHours(-24);
  char text[1024];
  ConvertToLocaleTime(text, last);
  return text;
}

void ToUpper(std::string& text) {
  for (char& c : text) {
    // The cast keeps bytes above 127 from reaching toupper as negative values, which is undefined.
    // Those bytes stay as they are, so accented letters keep their case.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128) c = static_cast<char>(std::toupper(byte));
  }
}

}  // namespace

// With last = 4 the result is the header and pieces 1 to 4, five in all, for parts 0 to 4. An
// empty piece from number 2 on stops the chain and returns false, but text keeps what was joined
// before it: if piece 3 is empty, it ends after piece 2.
bool ChainBoxText(const char* key, int last, std::string& text) {
  text = KeyText("%s_HEADER", key) + ";" + KeyText("%s_1", key);
  for (int n = 2; n <= last; ++n) {
    const std::string part = KeyText(("%s_" + std::to_string(n)).c_str(), key);
    if (part.empty()) return false;
    text += ";" + part;
  }
  return true;
}

// ---- The shared frame ----

CScenarioBox::CScenarioBox(int country, const PartStyle (&styles)[kParts], bool ledgers)
    : _Country(country) {
  // Parts 0 to 4 are narrow and 5 to 7 wide; Layout uses the same split at 5 for their positions,
  // so the two must change together.
  for (int n = 0; n < kParts; ++n) {
    auto* part = new CNewListBox(n < 5 ? 160 : 288, kPartHeight, LISTBOX_DEFAULT, 0);
    part->_Centred = true;
    part->_DropShadow = true;
    part->_pFont = FontOf(styles[n].font);
    part->_TextColour = styles[n].white ? White() : LightBlue();
    _Parts[n] = part;
    _Upper[n] = styles[n].upper;
  }
  if (ledgers)
    for (int i = 0; i < 3; ++i) _pLedgers[i] = new CSprite(kLedgers[i]);
}

CScenarioBox::~CScenarioBox() {
  // The interface lets go of the window before its children are deleted. Pieces that were never
  // made are null, which delete accepts.
  if (gpInterface) gpInterface->RemoveWindow(this);
  delete _pButton;
  delete _pShield;
  for (CNewListBox* part : _Parts) delete part;
  for (CSprite* ledger : _pLedgers) delete ledger;
  delete _pRanking;
}

// Empty pieces still use up a part: "AB;;C" puts AB in part 0, nothing in part 1 and C in part 2.
// Parts beyond the last piece are left alone, and pieces after the eighth are dropped.
void CScenarioBox::InsertText(const char* text) {
  const std::string all = text ? text : "";
  size_t start = 0;
  for (int n = 0; n < kParts; ++n) {
    const size_t semicolon = all.find(';', start);
    std::string piece =
        all.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
    if (_Upper[n]) ToUpper(piece);
    _Parts[n]->AddText(piece.c_str());
    if (semicolon == std::string::npos) return;
    start = semicolon + 1;
  }
}

void CScenarioBox::InitBox() {
  // Init comes first because Layout sets up the image and size that the button needs here.
  Init();
  _pButton = new CVXGenericButton(TextStrings.GetString(ButtonKey()), FontOf(k14Bold), 0);
  _pButton->SetHotKey(kReturn);
  _pButton->SetDestinationImage(_pImage);
  const CPoint at = ButtonPlace();
  _pButton->MoveTo(_X + at.x, _Y + at.y);
}

CPoint CScenarioBox::ButtonPlace() const {
  if (_pButton == nullptr) return CPoint{0, 0};
  // Centred, with its lower edge 16 pixels above the window's bottom. The button's own size is
  // needed, hence the zero point while there is no button.
  return CPoint{_Width / 2 - _pButton->GetWidth() / 2, _Height - 16 - _pButton->GetHeight()};
}

void CScenarioBox::InitShield(int country) {
  // Deleting the earlier shield lets this be called again. The new one is made for _pImage, so the
  // window must be set up before.
  delete _pShield;
  _pShield = CNiceMsgBoxBase::MakeShield(country, _pImage);
}

int CScenarioBox::LineHeight(int n) const {
  return _Parts[n]->_pFont ? _Parts[n]->_pFont->GetHeight() : 0;
}

// Text height in pixels: three lines in a font 14 high give 42. A part without a font counts as 0.
int CScenarioBox::PartLines(int n) const { return _Parts[n]->GetSize() * LineHeight(n); }

int CScenarioBox::LedgerHeights() const {
  int sum = 0;
  for (CSprite* ledger : _pLedgers)
    if (ledger) sum += ledger->GetHeight();
  return sum;
}

int CScenarioBox::Score(int alliance) { return CVXPlayer::GetAllianceScore(alliance); }

void CScenarioBox::Layout(int height, bool ranking) {
  // Centres the box in the area left of the side bar: on a back buffer 1024 wide that area is 768,
  // so the middle lies at x = 384.
  CPoint at{(GetBackBufferWidth() - kSideBar) / 2 - kWidth / 2,
            GetBackBufferHeight() / 2 - height / 2};
  CWindow::Init(&at, CPoint{kWidth, height}, 16);
  if (ranking) {
    _pRanking = new CNewListBox(kWidth, kRankedCountries * 31, LISTBOX_DEFAULT, 0);
    _pRanking->MoveTo(0, height - kRankedCountries * 30 - 46);
    const int axis = _pLedgers[0] ? _pLedgers[0]->GetHeight() : 0;
    // The three ledgers are stacked to end 46 pixels above the bottom. With no ranking rows, a
    // height of 500 and ledgers 60 high, the top is 500 - 180 - 46 = 274.
    _LedgerTop = height - kRankedCountries * 30 - 3 * axis - 46;
    _pRanking->SetDestinationImage(_pImage);
  }
  for (CSprite* ledger : _pLedgers)
    if (ledger) ledger->SetDestinationImage(_pImage);
  for (CNewListBox* part : _Parts) part->SetDestinationImage(_pImage);
  InitShield(_Country);
  int y = 17;
  for (int n = 0; n < kParts; ++n) {
    _Parts[n]->MoveTo(n < 5 ? 80 : 16, y);
    y += PartLines(n) + 5;
  }
}

// Fills part 6 and must run before the height is summed, since its lines count there. Events whose
// country can't be found are skipped and don't count as shown, so the text for no possible end
// also appears when they are the only ones.
void CScenarioBox::FillGoals() {
  CNewListBox* goals = _Parts[6];
  goals->_Centred = false;
  int shown = 0;
  // The events that hold an endgame command, in the server's order.
  if (gGlobal.m_pEventServer != nullptr) {
    const CList<CVXGameEvent*>& events = gGlobal.m_pEventServer->GetEvents();
    for (auto it = events.Head(); !it.IsNone(); it = it.Next()) {
      CVXGameEvent* event = it.Get();
      if (!event->HasEndgame()) continue;
      CVXCountry* country = CVXCountry::Get(event->m_Country);
      if (country == nullptr) continue;
      ++shown;
      const char* name = CCountryDB::IDToName(event->m_Country);
      // The literal is split after the escape because a hex escape takes every hex digit that
      // follows; joined, 067 would become part of the character code.
      const std::string title =
          "\xA7"
          "067" +
          std::string(event->m_Title) + " - \xA7W" + std::string(name ? name : "") + "\n";
      goals->AddString(title.c_str(), 0, true, NOID);
      const CDate date = event->m_ScriptDate;
      // An event whose script date has no positive year gets no date line at all.
      if (date.year > 0) {
        const CDate last = event->GetLastDate();
        char first[1024], second[1024];
        ConvertToLocaleDate(first, date);
        std::string line;
        // If first and last date agree down to the hour, a single date is shown, otherwise the
        // range from first to last.
        if (last.year == date.year && last.month == date.month && last.day == date.day &&
            last.hour == date.hour) {
          line = InsertTexts(Text("AT_DATE"), {first});
        } else {
          ConvertToLocaleDate(second, last);
          line = InsertTexts(Text("BETWEEN_DATE"), {first, second});
        }
        goals->AddString(line.c_str(), 0, true, NOID);
      }
      const std::string description = event->DescribeTriggers(country);
      // The temporary from Text lives until the whole call ends, so its pointer stays valid while
      // AddText runs.
      goals->AddText(description.empty() ? Text("NO_TRIGGERS_IN_GAME").c_str()
                                         : description.c_str());
      goals->AddEntry(new CNewListBoxDivider(2, 280, 0xFFFF));
    }
  }
  if (shown == 0) goals->AddText(Text("NO_END_POSSIBLE").c_str());
}

void CScenarioBox::DrawButton(CVXDrawType type) {
  if (_pButton == nullptr) return;
  const CPoint at = ButtonPlace();
  _pButton->SetDestinationImage(_pImage);
  // Window coordinates are right only while drawing into the window's image. The button must be
  // back at its screen place afterwards, or clicks would miss it.
  _pButton->MoveTo(at.x, at.y);
  _pButton->Draw(type);
  _pButton->MoveTo(_X + at.x, _Y + at.y);
}

void CScenarioBox::DrawLedgers() {
  // The first ledger's height is the step for all three rows: at 60 they start at _LedgerTop, then
  // 60 and 120 below it. Layout uses the same step to reserve the room.
  const int axis = _pLedgers[0] ? _pLedgers[0]->GetHeight() : 0;
  CFont* font = FontOf(k24Bold);
  for (int i = 0; i < 3; ++i) {
    if (_pLedgers[i]) {
      _pLedgers[i]->MoveTo(_Width / 2 - _pLedgers[i]->GetWidth() / 2, _LedgerTop + i * axis);
      _pLedgers[i]->Draw(DRAW_NORMAL);
    }
    char score[32];
    std::snprintf(score, sizeof score, "%d", Score(i));
    if (font)
      font->PrintDropCenter(score, _Width / 2 - 20, _LedgerTop + i * axis + 10, _pImage, White());
  }
}

void CScenarioBox::SaveBackground() {
  if (_pImage == nullptr) return;
  const uint8_t* pixels = _pImage->Lock();
  // Pitch times height covers any padding at the row ends too. RestoreBackground writes back this
  // same number of bytes, so the image must keep its pitch and height after the save.
  const size_t bytes = static_cast<size_t>(_pImage->GetPitch()) * _pImage->GetHeight();
  if (pixels) _Background.assign(pixels, pixels + bytes);
  _pImage->Unlock();
}

// Does nothing until SaveBackground has stored some pixels.
void CScenarioBox::RestoreBackground() {
  if (_pImage == nullptr || _Background.empty()) return;
  uint8_t* pixels = _pImage->Lock();
  if (pixels) std::memcpy(pixels, _Background.data(), _Background.size());
  _pImage->Unlock();
}

// ---- The start box ----

CStartupBox::CStartupBox(int country) : CScenarioBox(country, kStartStyles, false) {}

void CStartupBox::SetText(const char* key) {
  std::string text;
  ChainBoxText(key, 4, text);
  // After a full chain of five pieces this is the sixth and lands in part 5, leaving part 6 to the
  // goals. The last day is filled in over the joined text, before it is split.
  text += ";" + Text("SCENARIO_STANDSUP_INFO1");
  const std::string filled = InsertTexts(text, {LastDayText().c_str()});
  InsertText(filled.c_str());
}

void CStartupBox::Init() {
  if (ScenarioHasGoals()) FillGoals();
  int height = 100;
  // The fixed 100 stands for everything but parts 2 to 7. Even an empty part adds its gap of 5, so
  // six empty ones give 130. A long part counts for at most kPartHeight.
  for (int n = 2; n < kParts; ++n) height += std::min(PartLines(n), kPartHeight) + 5;
  Layout(height, false);
  // Part 6 stays out of the saved background because Draw paints it anew each time; saved with the
  // rest, its old lines would show through.
  for (int n = 0; n < kParts; ++n)
    if (n != 6) _Parts[n]->Draw(DRAW_NORMAL);
  SaveBackground();
  if (gpInterface) gpInterface->AddWindow(this);
}

int CStartupBox::Draw(CVXDrawType type) {
  // Restoring first wipes the goals and button of the previous frame.
  RestoreBackground();
  _Parts[6]->Draw(type);
  DrawButton(type);
  return CWindow::Draw(type);
}

namespace {

// Part 6 takes the mouse at its place on the screen.
int UpdateGoals(CNewListBox* goals, int x, int y, CVXEvent* event) {
  const int px = goals->GetX(), py = goals->GetY();
  // A part at 16, 200 in a window at 224, 100 is moved to 240, 300 for the update and then put
  // back, since drawing expects window coordinates.
  goals->MoveTo(px + x, py + y);
  const int result = goals->Update(event);
  goals->MoveTo(px, py);
  return result;
}

}  // namespace

int CStartupBox::Update(CVXEvent* event) {
  if (_pButton) {
    if (const int result = _pButton->Update(event)) {
      // The button can report a result without having been clicked; that result is passed on and
      // the box stays open.
      if (!_pButton->IsClicked()) return result;
      // In single player the click starts the game timer. In multiplayer it reports the local slot
      // as started, through a local event on the host and a global one elsewhere.
      if (!CVXGame::IsMultiPlayer()) {
        PostLocalEvent(new CVXGenericEvent(_CVXEVT_START_GAME_TIMER_, ALLID));
      } else {
        auto* started = new CVXBootUpEvent(_CVXEVT_PLAYER_START_, ALLID);
        started->GetBlock()->player = static_cast<uint32_t>(CNetwork::LocalSlot());
        started->GetBlock()->value = 0;
        if (CVXGame::IsHost())
          PostLocalEvent(started);
        else
          PostGlobalEvent(started);
      }
      if (gpSettings && gpSettings->Record().showHints) new CHints;
      return UPDATE_DELETE_ME;
    }
  }
  if (const int result = UpdateGoals(_Parts[6], _X, _Y, event)) return result;
  return CWindow::Update(event);
}

// ---- The end box ----

CEndBox::CEndBox(int player, int winner)
    : CScenarioBox(player, kEndStyles, true), _Winner(winner) {}

const char* CEndBox::EndingKey() const {
  if (_Country == _Winner) return "END_GOOD";
  const CVXCountry* player = CVXCountry::Get(_Country);
  const CVXCountry* winner = CVXCountry::Get(_Winner);
  // The null check matters: two countries without an alliance would otherwise compare equal and
  // count as allies.
  if (player && winner && player->m_pAlliance != nullptr &&
      player->m_pAlliance == winner->m_pAlliance)
    return "END_GOOD";
  return "END_BAD";
}

void CEndBox::SetText() {
  const char* key = EndingKey();
  // Three pieces fill parts 0 to 2. InsertTitle works on the joined text, so it has to run before
  // the split.
  std::string text =
      KeyText("%s_HEADER", key) + ";" + KeyText("%s_1", key) + ";" + KeyText("%s_2", key);
  CMessageHandler::InsertTitle(text);
  InsertText(text.c_str());
}

void CEndBox::Init() {
  int height = 100;
  for (int n = 2; n < kParts; ++n) height += PartLines(n) + 5;
  // The ledgers' room is added here because Layout places them upwards from the bottom; without it
  // they would cover the text.
  height += LedgerHeights();
  Layout(height, true);
  for (CNewListBox* part : _Parts) part->Draw(DRAW_NORMAL);
  _pRanking->ResetPos();
  _pRanking->Draw(DRAW_NORMAL);
  if (gpInterface) gpInterface->AddWindow(this);
}

int CEndBox::Draw(CVXDrawType type) {
  DrawButton(type);
  DrawLedgers();
  return CWindow::Draw(type);
}

int CEndBox::Update(CVXEvent* event) {
  if (_pButton) {
    if (const int result = _pButton->Update(event)) {
      if (!_pButton->IsClicked()) return result;
      // Closing the box is what announces the winner, as a local event; the country sent is
      // _Winner, not the player.
      auto* winner = new CVXWinnerEvent(_CVXEVT_GAME_WINNER_, ALLID);
      winner->GetBlock()->country = static_cast<uint32_t>(_Winner);
      PostLocalEvent(winner);
      return UPDATE_DELETE_ME;
    }
  }
  if (const int result = UpdateGoals(_pRanking, _X, _Y, event)) return result;
  return CWindow::Update(event);
}

// ---- The information box ----

CInfoBox::CInfoBox(int country) : CScenarioBox(country, kInfoStyles, true) {}

void CInfoBox::SetText(const char* key) {
  std::string text;
  // A full chain has six pieces, for parts 0 to 5. The last day is filled in only then; a chain
  // cut short is shown as it was joined.
  if (ChainBoxText(key, 5, text)) text = InsertTexts(text, {LastDayText().c_str()});
  InsertText(text.c_str());
}

void CInfoBox::Init() {
  const bool goals = ScenarioHasGoals();
  if (goals) FillGoals();
  int height = 100;
  for (int n = 2; n < kParts; ++n) height += std::min(PartLines(n), kPartHeight) + 5;
  height += 30 * kRankedCountries;
  // The ledgers get room only in a scenario without goals. Draw makes the same test before
  // painting them, so the two conditions must stay alike.
  if (!goals) height += LedgerHeights();
  Layout(height, true);
  for (int n = 0; n < kParts; ++n)
    if (n != 6) _Parts[n]->Draw(DRAW_NORMAL);
  SaveBackground();
  // Layout creates the ranking list only when its second argument is true, so this may not move
  // above that call.
  _pRanking->ResetPos();
  _pRanking->Draw(DRAW_NORMAL);
  if (gpInterface) gpInterface->AddWindow(this);
}

int CInfoBox::Draw(CVXDrawType type) {
  RestoreBackground();
  _Parts[6]->Draw(type);
  DrawButton(type);
  _pRanking->Draw(type);
  if (!ScenarioHasGoals()) DrawLedgers();
  return CWindow::Draw(type);
}

int CInfoBox::Update(CVXEvent* event) {
  if (_pButton) {
    // A click here only closes the box and posts no event.
    if (const int result = _pButton->Update(event))
      return _pButton->IsClicked() ? UPDATE_DELETE_ME : result;
  }
  if (const int result = UpdateGoals(_Parts[6], _X, _Y, event)) return result;
  if (const int result = UpdateGoals(_pRanking, _X, _Y, event)) return result;
  return CWindow::Update(event);
}
