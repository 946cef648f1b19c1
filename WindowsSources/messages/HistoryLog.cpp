// The history band: records, wrapped lines, the list with its two buttons, and "history.txt".
#include "messages/HistoryLog.h"

#include <cstdio>
#include <deque>

#include "WindowsCompat/UserFiles.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/Point.h"
#include "graphics/Btn.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "messages/MessageBoxes.h"
#include "messages/MessageFonts.h"
#include "messages/MessageProp.h"
#include "reports/EndOfYearReport.h"
#include "session/EventClasses.h"
#include "session/Game.h"

using namespace MessageFonts;

// Sends each logged record to three places: the history file, the player's end-of-year report and
// a word-wrapped line in a scrolling list box. The band owns the records and the list box owns the
// lines. Each line keeps a bare pointer to its record, so the two are added and removed as pairs.
// Events reach the lines through the list box only while the band is expanded, and a line then
// acts on its record's province, state and ID. One flag, flipped by the two buttons, steers both
// Update and Draw.
CMessageHistoryList* gpLogHistory = nullptr;

namespace {

constexpr const char* kMinimise = "GFX\\interface\\button_historylog_min.bmp";
constexpr const char* kMaximise = "GFX\\interface\\button_historylog_max.bmp";
constexpr int kSideBar = 256;
constexpr int kButtonKey = 60;
constexpr int kDeploymentState = 18;

// A missing font counts as height 0, so the layout code needs no test of its own.
int LineHeight(const char* name) {
  CFont* font = FontOf(name);
  return font ? font->GetHeight() : 0;
}
int Length(CFont* font, const std::string& text) { return font ? font->Length(text.c_str()) : 0; }

}  // namespace

// ---- "history.txt" ----

namespace HistoryFile {

// Appended line by line through the game's log, which puts the game date in front.
void Append(const std::string& text) { history("%s", text.c_str()); }

std::string Path() {
  const Kestrel::UserFile user = Kestrel::UserFilePath("history.txt");
  return user.path.empty() ? DataFilePath("history.txt") : user.path;
}

}  // namespace HistoryFile

// ---- Word wrap ----

std::vector<std::string> WrapLogText(CFont* font, const char* text, int width) {
  // With one unit per letter and width 10, "aaaa bbbb cccc" gives "aaaa ", then "    bbbb ", then
  // "    cccc": 5 + 5 already reaches 10, so equality wraps too. Words are not split, however long
  // they are.
  std::vector<std::string> lines;
  std::string line, word;
  // True when the word wrapped the line.
  auto addWord = [&]() {
    bool wrapped = false;
    if (Length(font, line) + Length(font, word) >= width) {
      lines.push_back(line);
      line = "    ";
      wrapped = true;
    }
    line += word;
    word.clear();
    return wrapped;
  };
  for (const char* p = text ? text : ""; *p; ++p) {
    const char c = *p;
    if (c == ' ') {
      word += c;
      addWord();
    } else if (c == '\n' || c == '\r') {
      // If the last word has just wrapped, the break is used up: the indented line stays open and
      // the following text continues on it.
      if (!addWord()) {
        lines.push_back(line);
        line.clear();
      }
    } else {
      word += c;
    }
  }
  // Brings in the last word, which has no space or break behind it. A text that ends in a break
  // gets no extra empty line, and a null text yields no lines.
  addWord();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// ---- One line of the band ----

CGameLogEntry::CGameLogEntry(CFont* font, const char* text, const char* picture, int width, int)
    : _pFont(font), _TextWidth(width - 20) {
  // The 20 taken off the width is the indent at which Draw prints; Inside adds it back, so the
  // indent can be clicked as well.
  if (picture) _pPicture = new CSprite(picture);
  _Lines = WrapLogText(font, text, _TextWidth);
  _Selectable = true;
}

// The record is left alone here, because the band owns it.
CGameLogEntry::~CGameLogEntry() { delete _pPicture; }

// Must match the step Draw takes per line, font height plus 1: three lines of a font 14 high make
// 45.
int CGameLogEntry::GetHeight() {
  return static_cast<int>(_Lines.size()) * ((_pFont ? _pFont->GetHeight() : 0) + 1);
}

bool CGameLogEntry::Inside(int x, int y) {
  return x >= _X && x < _X + _TextWidth + 20 && y >= _Y && y < _Y + GetHeight();
}

int CGameLogEntry::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const unsigned type = event->GetType();
  if (type != _CVXEVT_MOUSERBUP_ && type != _CVXEVT_MOUSELBUP_ &&
      type != _CVXEVT_MOUSELBDOUBLECLICK_)
    return 0;
  // The cast relies on the test above, which lets only mouse events through.
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  if (!Inside(block->x, block->y)) return 0;
  if (type == _CVXEVT_MOUSERBUP_) {
    // Lines logged as plain text carry type -1, so the type is checked before it is used.
    if (CMessageHandler::IsValid(m_MessageType)) {
      CPoint at{block->x, block->y};
      new CMessageProp(static_cast<MessageType>(m_MessageType), &at);
    }
    return UPDATE_HANDLED;
  }
  if (type == _CVXEVT_MOUSELBDOUBLECLICK_ && m_pRecord) {
    const CHistoryLog& record = *m_pRecord;
    // The province wins over everything else. Without one, a record lacking an ID switches by its
    // state alone, and one with an ID passes type, state and ID on together.
    if (record.m_Province != -1) {
      CGameMap::CentreOn(record.m_Province);
    } else if (record.m_ID == NOID) {
      if (record.m_State != -1) SwitchLocalPlayerState(record.m_State);
    } else if (record.m_State != kDeploymentState) {
      CMessageBoxDetail::SwitchFromId(static_cast<MessageType>(m_MessageType), record.m_State,
                                      record.m_ID);
    }
  }
  return UPDATE_HANDLED;
}

int CGameLogEntry::Draw(CVXDrawType) {
  if (_pFont == nullptr) return 0;
  // A record with neither province nor state has nowhere to lead, so its line stays light blue
  // even when highlighted.
  const bool leads = m_pRecord && (m_pRecord->m_Province != -1 || m_pRecord->m_State != -1);
  const uint16_t colour = IsHighlighted() && leads ? White() : LightBlue();
  CImage* dest = GetDestinationImage();
  int y = _Y;
  for (const std::string& line : _Lines) {
    _pFont->Print(line.c_str(), _X + 20, y, dest, colour);
    y += _pFont->GetHeight() + 1;
  }
  return 0;
}

// ---- The band ----

CMessageHistoryList::CMessageHistoryList() {
  const int W = GetBackBufferWidth(), H = GetBackBufferHeight();
  const int h = LineHeight(k14);
  // If both fonts are 14 high, the band is 84 high, its top rule lies 100 above the screen's
  // bottom edge and the 70-high list starts 91 above it.
  _BandHeight = 5 * h + LineHeight(k14Bold);
  _pListBox = new CNewListBox((W <= 1024 ? W - kSideBar : W) - 40, 5 * h, LISTBOX_DEFAULT, 0);
  _pListBox->_pFont = FontOf(k14);
  _pListBox->MoveTo(kSideBar + 8, H - (7 * h - h / 2));
  _pMinimise = new CVXBtn(kMinimise, 0, static_cast<char>(kButtonKey));
  _pMaximise = new CVXBtn(kMaximise, 0, static_cast<char>(kButtonKey));
  _pMinimise->MoveTo(kSideBar, H - _BandHeight - 15);
  _pMaximise->MoveTo(kSideBar, H - _BandHeight - 15);
  _Expanded = true;
  _SavedExpanded = true;
}

CMessageHistoryList::~CMessageHistoryList() {
  delete _pListBox;  // deletes every line
  delete _pMinimise;
  delete _pMaximise;
  // Goes after the list box, whose lines point at these records. Entries marked as removed are
  // skipped because RemoveTop has already deleted their records.
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) delete *it;
  CList<CHistoryLog*>::RemoveAll();
}

void CMessageHistoryList::LogText(CHistoryLog* record, int type) {
  if (record == nullptr) return;
  AddTail(record);
  HistoryFile::Append(record->m_Text);
  if (CVXEndOfYearReport* report = PlayerReport()) report->AddHistory(record->m_Text.c_str());
  // The 296 is the side bar's 256 plus the 40 the constructor subtracts, so on a screen 1024 wide
  // the line gets 728, the same as the list box.
  auto* line = new CGameLogEntry(FontOf(k14), record->m_Text.c_str(), nullptr,
                                 GetBackBufferWidth() - 296, 0);
  line->m_MessageType = type;
  line->m_pRecord = record;
  _pListBox->AddEntry(line);
  for (int i = 0; i < 5; ++i) _pListBox->ScrollDown();
}

void CMessageHistoryList::LogText(const char* text) { LogText(new CHistoryLog(text), -1); }

void CMessageHistoryList::RemoveTop() {
  if (IsEmpty() || _pListBox->IsEmpty()) return;
  auto first = Head();
  while (!first.IsNone() && first.IsRemoved()) first = first.Next();
  // Both lists are filled together in LogText, so their first live entries belong to the same
  // message. If either has none, nothing is removed.
  auto firstLine = _pListBox->Head();
  while (!firstLine.IsNone() && firstLine.IsRemoved()) firstLine = firstLine.Next();
  if (first.IsNone() || firstLine.IsNone()) return;
  CHistoryLog* record = *first;
  CNewListBoxEntry* line = *firstLine;
  Remove(first);
  _pListBox->Remove(firstLine);
  delete record;
  delete line;
}

// Tests the height alone, so the strip left of the band counts as well; the 16 is the same margin
// Draw uses for its top rule.
bool CMessageHistoryList::IsOver(CPoint& point) const {
  return _Expanded && point.y >= GetBackBufferHeight() - _BandHeight - 16;
}

int CMessageHistoryList::Update(CVXEvent* event) {
  const bool was = _Expanded;
  CVXBtn* button = _Expanded ? _pMinimise : _pMaximise;
  const int result = button->Update(event);
  if (button->IsClicked()) _Expanded = !_Expanded;
  // The list gets the event only if the band was open before and the button neither took the event
  // nor closed it.
  if (_Expanded && was && result == 0) {
    if (const int taken = _pListBox->Update(event)) return taken;
  }
  if (_Expanded != was) return UPDATE_HANDLED;
  return result;
}

int CMessageHistoryList::Draw(CVXDrawType type) {
  if (type != DRAW_NORMAL) return 0;
  CImage* back = CVideo::pBackBuffer;
  const int W = GetBackBufferWidth(), H = GetBackBufferHeight();
  if (!_Expanded) {
    // Set at every draw: collapsed, the button rests on the bottom edge instead of at the top of
    // the band.
    _pMaximise->MoveTo(kSideBar, H - _pMaximise->GetHeight());
    _pMaximise->Draw(type);
    return 0;
  }
  const int top = H - _BandHeight - 16;
  // Darkens the map before the list is drawn, so that the text itself keeps its full brightness.
  if (back) back->HalfIntensity(CRect(kSideBar, top, W, H));
  _pListBox->Draw(type);
  if (back) {
    back->_DrawColor16 = TrueToHigh(128, 128, 128);
    back->DrawLine16(CPoint{kSideBar, top}, CPoint{W - 1, top});
  }
  _pMinimise->MoveTo(kSideBar, H - _BandHeight - 15);
  _pMinimise->Draw(type);
  return 0;
}

void CMessageHistoryList::SaveAndCollapse() {
  // Must be paired with RestoreShown: a second call in between would store the collapsed state and
  // lose the player's choice.
  _SavedExpanded = _Expanded;
  _Expanded = false;
}

void CMessageHistoryList::RestoreShown() { _Expanded = _SavedExpanded; }
