// The list box: layout of the scroll bar, the view and its scrolling, word wrap, drawing, events,
// and the entry classes.
#include "graphics/NewListBox.h"

#include "core/Point.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/InputData.h"
#include "graphics/Interface.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"

namespace {

// Shows a column of entries through a view of fixed height that scrolls by whole entries, never by
// pixels. _FirstShown marks the entry at the top; Draw and Update both lay the entries out
// downwards from there, and the knob's place is worked out from the height above it. Text is
// wrapped into one entry per line, by AddText from the top or by AppendText with the view
// following. Update offers an event to the prioritized entry first, then to the scroll bar, then
// to the entries in view, and stops at the first that returns non-zero. Nodes marked as removed
// are skipped when walking the list.
const char* const kScrollPictures[5][3] = {
    {"gfx\\interface\\btn_pil_up.bmp", "gfx\\interface\\btn_pil_down.bmp",
     "gfx\\interface\\btn_slider.bmp"},
    {"GFX\\interface\\menu\\scrollbar_top.bmp", "GFX\\interface\\menu\\scrollbar_bottom.bmp",
     "GFX\\interface\\menu\\scrollbar_bar.bmp"},
    {"GFX\\interface\\frontend\\scrollbar_top.bmp",
     "GFX\\interface\\frontend\\scrollbar_bottom.bmp",
     "GFX\\interface\\frontend\\scrollbar_bar.bmp"},
    {"gfx\\interface\\eyr\\scrollbar_dark_pilupp.bmp",
     "gfx\\interface\\eyr\\scrollbar_dark_pilner.bmp",
     "gfx\\interface\\eyr\\scrollbar_dark_knapp.bmp"},
    {"gfx\\empty.bmp", "gfx\\empty.bmp", "gfx\\empty.bmp"},
};

// Keeps the table index in range: a type outside 1 to 4 takes the first row of pictures.
int PictureSet(ListBoxType type) { return type >= 1 && type <= 4 ? type : 0; }

}  // namespace

// ---- Track ---------------------------------------------------------------------------------

CNewListBoxBar::CNewListBoxBar(ListBoxType type) {
  const uint16_t clear = CVideo::TransparentColour();
  // Draw skips a column that holds the transparent colour, so the menu and dark kinds paint a
  // single column and the invisible kind none.
  for (uint16_t& c : colours) c = clear;
  switch (type) {
    case LISTBOX_MENU: colours[1] = CVideo::TrueToHigh(255, 255, 222); break;
    case LISTBOX_DARK: colours[0] = CVideo::TrueToHigh(247, 251, 255); break;
    case LISTBOX_INVISIBLE: break;
    default: {
      // The first row is a placeholder: the loop starts at 1, so column 0 stays transparent.
      const int rgb[10][3] = {{-1, 0, 0},      {0, 0, 0},       {230, 210, 157}, {0, 0, 0},
                              {241, 232, 205}, {181, 166, 127}, {181, 166, 127}, {0, 0, 0},
                              {230, 210, 157}, {0, 0, 0}};
      for (int i = 1; i < 10; ++i) colours[i] = CVideo::TrueToHigh(rgb[i][0], rgb[i][1], rgb[i][2]);
    }
  }
}

// ---- Entries -------------------------------------------------------------------------------

CNewListBoxEntry::CNewListBoxEntry() = default;

// Looked up on every call, so an entry without an image of its own follows pBackBuffer when that
// changes.
CImage* CNewListBoxEntry::GetDestinationImage() const { return _pDest ? _pDest : pBackBuffer; }

CNewListBoxString::CNewListBoxString(CFont* font, const char* text, int width, uint16_t colour,
                                     bool centred, bool dropShadow)
    : _DropShadow(dropShadow),
      _pFont(font),
      _Height(font ? font->GetHeight() : 0),
      _Full(text ? text : ""),
      _Width(width),
      _Centred(centred) {
  _Colour = colour;
  // Without a font nothing can be measured, so the text is kept whole; Draw then prints nothing.
  if (font == nullptr || font->Length(_Full.c_str()) <= width) {
    _Shown = _Full;
    return;
  }
  // The dots' width is set aside first: a width of 100 with dots 4 wide leaves 88 for the text.
  // The cut is made once, here, and _Full keeps the whole text.
  int room = width - 3 * font->Advance('.');
  if (room < 1) {
    _Shown = "...";
    return;
  }
  for (char c : _Full) {
    _Shown += c;
    // The cast keeps characters above 127 from turning negative where char is signed.
    room -= font->Advance(static_cast<uint8_t>(c));
    if (room < 1) break;
  }
  _Shown += "...";
}

int CNewListBoxString::Draw(CVXDrawType) {
  if (_pFont == nullptr) return 0;
  CImage* dest = GetDestinationImage();
  // Centring takes effect only together with the drop shadow; a plain line starts at _X.
  if (!_DropShadow)
    _pFont->Print(_Shown.c_str(), _X, _Y, dest, _Colour);
  else if (_Centred)
    _pFont->PrintDropCenter(_Shown.c_str(), _X + _Width / 2, _Y, dest, _Colour);
  else
    _pFont->PrintDrop(_Shown.c_str(), _X, _Y, dest, _Colour);
  return 0;
}

CSelectableListBoxString::CSelectableListBoxString(CFont* font, const char* text, int width,
                                                   int value, CVXID id)
    : CNewListBoxString(font, text, width, 0, false, true),
      _Value(value),
      _ID(id),
      _HighlightColour(TrueToHigh(255, 255, 255)) {}

int CSelectableListBoxString::Draw(CVXDrawType) {
  if (_pFont == nullptr) return 0;
  uint16_t colour = IsHighlighted() ? _HighlightColour : _Colour;
  // Tested after the highlight, so a disabled entry stays grey under the mouse too.
  if (!_Enabled) colour = TrueToHigh(127, 127, 127);
  CImage* dest = GetDestinationImage();
  if (_DropShadow)
    _pFont->PrintDrop(_Shown.c_str(), _X, _Y, dest, colour);
  else
    _pFont->Print(_Shown.c_str(), _X, _Y, dest, colour);
  return 0;
}

CNewListBoxDivider::CNewListBoxDivider(int height, int width, uint16_t colour)
    : _Height(height), _Width(width) {
  _Colour = colour;
}

int CNewListBoxDivider::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  if (dest == nullptr) return 0;
  dest->SetLineColor(_Colour);
  dest->DrawLine16(CPoint{_X, _Y + GetHeight() / 2}, CPoint{_X + GetWidth(), _Y + GetHeight() / 2});
  return 0;
}

CNewListBoxAdaptableDivider::CNewListBoxAdaptableDivider(int height, CNewListBox* list,
                                                         uint16_t colour)
    : _Height(height), _pList(list) {
  _Colour = colour;
}

int CNewListBoxAdaptableDivider::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  // The width is asked of the list at each Draw instead of being stored, so the line follows the
  // list's current width. The pointer is borrowed, and the list must outlive the entry.
  if (dest == nullptr || _pList == nullptr) return 0;
  dest->SetLineColor(_Colour);
  dest->DrawLine16(CPoint{_X, _Y + _Height / 2},
                   CPoint{_X + _pList->GetListWidth(), _Y + _Height / 2});
  return 0;
}

// ---- Construction and layout -----------------------------------------------------------------

CNewListBox::CNewListBox(int width, int height, ListBoxType type, int lineCount)
    : _Height(height), _Width(width), _LineCount(lineCount) {
  _pTrack = new CNewListBoxBar(type);
  const auto& pictures = kScrollPictures[PictureSet(type)];
  _pUp = new CVXBtn(pictures[0], 0, 0);
  _pDown = new CVXBtn(pictures[1], 0, 0);
  _pKnob = new CVXBtn(pictures[2], 0, 0);
  // The track and the three buttons must exist by now, since this call and the next use them
  // without a check.
  SetDestinationImage(pBackBuffer);
  SetScrollBarPos(width + _pUp->GetWidth());
  _FirstShown = Head();
  _pFont = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14.bmp") : nullptr;
}

CNewListBox::~CNewListBox() {
  // Deletes the entries still in the list; one taken out earlier with Remove is not deleted here.
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) delete *it;
  CList::RemoveAll();
  delete _pUp;
  delete _pDown;
  delete _pKnob;
  delete _pTrack;
}

bool CNewListBox::Remove(Iterator it) {
  if (it.IsNone()) return false;
  CNewListBoxEntry* entry = *it;
  // Every pointer to the entry is dropped before its node goes, or Draw and Update would go on
  // using it. With _FirstShown empty, the next Update starts the view again from the head.
  if (!_FirstShown.IsNone() && _FirstShown.GetNode() == it.GetNode()) _FirstShown = Iterator();
  if (_pSelected == entry) _pSelected = nullptr;
  if (_pPrioritized == entry) _pPrioritized = nullptr;
  return CList::Remove(it);
}

void CNewListBox::RemoveAll() {
  _FirstShown = Iterator();
  _pSelected = _pPrioritized = nullptr;
  CList::RemoveAll();
}

void CNewListBox::MoveTo(int x, int y) {
  _X = x;
  _Y = y;
  // _ScrollBarX is the right edge of the bar: with x 10, a width of 200 and an up button 16 wide
  // it is 226, which puts the button at 210, right beside the list. A place given earlier through
  // SetScrollBarPos is lost by the move.
  _ScrollBarX = x + _Width + _pUp->GetWidth();
  LayOutScrollBar();
}

void CNewListBox::SetScrollBarPos(int x) {
  _ScrollBarX = x;
  LayOutScrollBar();
}

void CNewListBox::SetScrollBarPosRelative(int dx) {
  _ScrollBarX += dx;
  LayOutScrollBar();
}

// The order matters: the track is measured between the placed buttons, and the knob is placed on
// the finished track. A list at y 100, 200 high, with buttons 16 high has its down button at 284
// and a track from 116 that is 168 high.
void CNewListBox::LayOutScrollBar() {
  _pUp->MoveTo(_ScrollBarX - _pUp->GetWidth(), _Y);
  _pDown->MoveTo(_ScrollBarX - _pDown->GetWidth(), _Y + _Height - _pDown->GetHeight());
  _pTrack->x = _pUp->GetX() + _pUp->GetWidth() / 2 - 2;
  _pTrack->y = _pUp->GetY() + _pUp->GetHeight();
  _pTrack->height = _pDown->GetY() - _pTrack->y;
  _pKnob->MoveTo(_ScrollBarX - _pKnob->GetWidth(), _pKnob->GetY());
  PlaceKnob();
}

void CNewListBox::PlaceKnob() {
  // The knob's top can travel the track's height less its own: on a track from 116, 168 high, a
  // knob 20 high has a range of 148, and position 0.5 puts it at 190.
  const float range = static_cast<float>(_pTrack->height - _pKnob->GetHeight());
  _pKnob->MoveTo(_pKnob->GetX(), static_cast<int>(_pTrack->y + range * GetCurrentPos()));
}

CImage* CNewListBox::GetDestinationImage() const { return _pDest ? _pDest : pBackBuffer; }

void CNewListBox::SetDestinationImage(CImage* image) {
  _pDest = image;
  _pUp->SetDestinationImage(image);
  _pDown->SetDestinationImage(image);
  _pKnob->SetDestinationImage(image);
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) (*it)->SetDestinationImage(image);
}

// Reaches only the entries now in the list; lines added later start with their own height.
void CNewListBox::ModifyTextHeight(int delta) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) (*it)->SetHeight((*it)->GetHeight() + delta);
}

// ---- Entries and text ----------------------------------------------------------------------

void CNewListBox::AddEntry(CNewListBoxEntry* entry) {
  // An entry takes the list's image on joining; later changes reach it through
  // SetDestinationImage.
  entry->SetDestinationImage(_pDest);
  AddTail(entry);
}

CSelectableListBoxString* CNewListBox::AddString(const char* text, int value, bool enabled,
                                                 const CVXID& id) {
  auto* entry = new CSelectableListBoxString(_pFont, text, _Width, value, id);
  entry->_Enabled = enabled;
  AddEntry(entry);
  return entry;
}

void CNewListBox::InsertLine(std::string& line) {
  // An empty line adds no entry, so callers may flush without testing first.
  if (line.empty()) return;
  AddEntry(new CNewListBoxString(_pFont, line.c_str(), _Width, _TextColour, _Centred, _DropShadow));
  line.clear();
}

// Adds the line with a drop shadow whatever _DropShadow says, then moves the view on towards it.
// Once nothing lies below the view, SetCurrentPos places it by the total height instead.
void CNewListBox::InsertAppendLine(std::string& line) {
  if (line.empty()) return;
  AddEntry(new CNewListBoxString(_pFont, line.c_str(), _Width, _TextColour, _Centred, true));
  line.clear();
  if (!_FirstShown.IsNone()) _FirstShown = _FirstShown.Next();
  if (CanScrollDown())
    _FirstShown = _FirstShown.Next();
  else
    SetCurrentPos(1.0f);
  PlaceKnob();
}

// Joins the word to the line while both together stay narrower than the list, else stores the line
// and starts the next one with the word: in a width of 100, a line of 70 and a word of 30 already
// wrap. A word too wide for any line gets one to itself, which the entry then cuts with dots.
// Without a font everything measures 0, so in a list of positive width only line breaks split the
// text.
bool CNewListBox::AddWord(std::string& word, std::string& line) {
  const int width = _pFont ? _pFont->Length(word.c_str()) + _pFont->Length(line.c_str()) : 0;
  if (width < _Width) {
    line += word;
    return false;
  }
  InsertLine(line);
  line = word;
  return true;
}

// Wraps by the same rule as AddWord, but a full line goes through InsertAppendLine, so the view
// moves along with each line stored.
bool CNewListBox::AddAppendWord(std::string& word, std::string& line) {
  const int width = _pFont ? _pFont->Length(word.c_str()) + _pFont->Length(line.c_str()) : 0;
  if (width < _Width) {
    line += word;
    return false;
  }
  InsertAppendLine(line);
  line = word;
  return true;
}

void CNewListBox::AddText(const char* text, uint16_t colour) {
  // The colour is kept, so later AddText and AppendText calls that give none use it again.
  _TextColour = colour;
  AddText(text);
}

void CNewListBox::AddText(const char* text) {
  std::string word, line;
  for (const char* p = text ? text : ""; *p != 0; ++p) {
    // Either character ends the line. As InsertLine ignores an empty one, a CR LF pair counts as
    // one break and a blank line leaves no entry.
    if (*p == 10 || *p == 13) {
      AddWord(word, line);
      InsertLine(line);
      word.clear();
    } else if (*p == ' ') {
      // The space stays with the word before it, so its width counts when that word is fitted.
      word += ' ';
      AddWord(word, line);
      word.clear();
    } else {
      word += *p;
    }
  }
  // The text may end without a space or break, so the last word and line are flushed here.
  AddWord(word, line);
  InsertLine(line);
  _FirstShown = Head();
  _pPrioritized = nullptr;
}

void CNewListBox::AppendText(const char* text, uint16_t colour) {
  _TextColour = colour;
  AppendText(text);
}

void CNewListBox::AppendText(const char* text) {
  std::string word, line;
  for (const char* p = text ? text : ""; *p != 0; ++p) {
    if (*p == 10 || *p == 13) {
      AddAppendWord(word, line);
      InsertAppendLine(line);
      word.clear();
    } else if (*p == ' ') {
      word += ' ';
      AddAppendWord(word, line);
      word.clear();
    } else {
      word += *p;
    }
  }
  AddAppendWord(word, line);
  InsertAppendLine(line);
  // While the list holds no more than _LineCount entries the view goes back to the head, undoing
  // the moves made by InsertAppendLine.
  if (GetSize() <= _LineCount) {
    _FirstShown = Head();
    _pPrioritized = nullptr;
  }
}

// ---- Selection -----------------------------------------------------------------------------

void CNewListBox::SetSelection(CNewListBoxEntry* entry) {
  // The old flag is cleared before the new one is set, so choosing the same entry again leaves it
  // selected. A null entry just clears the selection.
  if (_pSelected) _pSelected->_Selected = false;
  _pSelected = entry;
  if (entry) entry->_Selected = true;
}

void CNewListBox::DePrioritize() {
  // The entry is told before it is let go, whereas ResetPos and AddText only drop the pointer.
  if (_pPrioritized) _pPrioritized->OnDePrioritize();
  _pPrioritized = nullptr;
}

// ---- The view ------------------------------------------------------------------------------

int CNewListBox::GetTotalHeight() {
  int total = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) total += (*it)->GetHeight();
  return total;
}

int CNewListBox::HeightBefore(Node node) {
  int sum = 0;
  for (auto it = Head(); !it.IsNone() && it != node; it = it.Next())
    if (!it.IsRemoved()) sum += (*it)->GetHeight();
  return sum;
}

// The height above the view as a share of the height that does not fit: ten entries of 20 in a
// view of 100 with the third on top give 40 / 100 = 0.4. It is 0 when everything fits, which also
// avoids a division by zero.
float CNewListBox::GetCurrentPos() {
  const int range = GetTotalHeight() - _Height;
  if (range <= 0 || _FirstShown.IsNone()) return 0.0f;
  return static_cast<float>(HeightBefore(_FirstShown)) / static_cast<float>(range);
}

void CNewListBox::SetCurrentPos(float position) {
  // Finds the entry that covers the wanted height. For ten entries of 20 in a view of 100,
  // position 1 gives a target of 100; five entries bring it to 0 and the sixth below 0, so the
  // sixth goes on top and the last five fill the view. When all entries fit, the view stays as it
  // is.
  int target = static_cast<int>(static_cast<float>(GetTotalHeight() - _Height) * position);
  if (target <= 0) return;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    target -= (*it)->GetHeight();
    if (target < 0) {
      _FirstShown = it;
      return;
    }
  }
}

bool CNewListBox::CanScrollUp() { return !_FirstShown.IsNone() && _FirstShown != Head(); }

// True only when an entry starts at or below the bottom edge; a last entry that is merely cut off
// by the edge does not count.
bool CNewListBox::CanScrollDown() {
  int y = _Y;
  for (auto it = _FirstShown; !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    if (y >= _Y + _Height) return true;
    y += (*it)->GetHeight();
  }
  return false;
}

void CNewListBox::ScrollUp() {
  if (!_FirstShown.IsNone() && !_FirstShown.Previous().IsNone())
    _FirstShown = _FirstShown.Previous();
  PlaceKnob();
}

void CNewListBox::ScrollDown() {
  // At the end the view is set by height instead of stepping past the last entry.
  if (CanScrollDown())
    _FirstShown = _FirstShown.Next();
  else
    SetCurrentPos(1.0f);
  PlaceKnob();
}

void CNewListBox::ResetPos() {
  _FirstShown = Head();
  _pPrioritized = nullptr;
}

// Closes a gap under the last entry by going up until something lies below the view, then one step
// back down. With ten entries of 20 in a view of 100 and the ninth on top, it climbs to the fifth
// and returns to the sixth.
void CNewListBox::ForceAlign() {
  if (CanScrollDown() || _FirstShown.IsNone() || _FirstShown == Head()) return;
  while (!CanScrollDown() && _FirstShown != Head()) {
    const Node before = _FirstShown;
    ScrollUp();
    // A step that did not move the view would otherwise repeat for ever.
    if (_FirstShown == before) break;
  }
  if (CanScrollDown()) ScrollDown();
}

// Paging on the track: a view's height of entries at a time, ending early when the view no
// longer moves (at either end, or past entries without height).
void CNewListBox::PageTrack(bool up) {
  int h = _Height;
  while (h > 0) {
    const Node before = _FirstShown;
    if (up)
      ScrollUp();
    else
      ScrollDown();
    if (_FirstShown == before || _FirstShown.IsNone()) break;
    // Entries of 20 use up a view of 100 after five steps.
    h -= (*_FirstShown)->GetHeight();
  }
}

bool CNewListBox::Within(int x, int y) const {
  // The right and bottom edges lie outside: a list at x 10 with a width of 200 takes 10 to 209.
  return x - _X >= 0 && x - _X < _Width && y - _Y >= 0 && y - _Y < _Height;
}

// True only over an entry, not over the empty rest of the box. It relies on the places given by
// the last Draw or Update.
bool CNewListBox::WithinTrue(int x, int y) {
  if (!Within(x, y)) return false;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && (*it)->Within(x, y)) return true;
  return false;
}

const char* CNewListBox::GetInstantRollover(int x, int y) {
  if (_pPrioritized)
    if (const char* text = _pPrioritized->GetInstantRollover(x, y)) return text;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    CNewListBoxEntry* entry = *it;
    // Entries below the view also have places, so their y is checked against the box first. The
    // first entry under the point decides, even if its answer is null.
    if (entry->GetY() >= _Y && entry->GetY() < _Y + _Height && entry->Within(x, y))
      return entry->GetInstantRollover(x, y);
  }
  return nullptr;
}

const char* CNewListBox::GetDelayedRollover(int x, int y) {
  if (_pPrioritized)
    if (const char* text = _pPrioritized->GetDelayedRollover(x, y)) return text;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    CNewListBoxEntry* entry = *it;
    if (entry->GetY() >= _Y && entry->GetY() < _Y + _Height && entry->Within(x, y))
      return entry->GetDelayedRollover(x, y);
  }
  return nullptr;
}

// ---- Drawing -------------------------------------------------------------------------------

int CNewListBox::Draw(CVXDrawType type) {
  CImage* dest = GetDestinationImage();
  if (CanScrollUp() || CanScrollDown()) {
    _pUp->Draw(type);
    _pDown->Draw(type);
    // The track is written as 16-bit pixels, so it is left out on an image of another depth.
    if (dest != nullptr && dest->GetBytesPerPixel() == 2) {
      const uint16_t clear = TransparentColour();
      int bottom = _pTrack->y + _pTrack->height;
      // The rows are clipped to the image and to the back buffer, as a list may reach past the
      // bottom of the screen.
      if (bottom > dest->GetHeight()) bottom = dest->GetHeight();
      if (GetBackBufferHeight() > 0 && bottom > GetBackBufferHeight())
        bottom = GetBackBufferHeight();
      for (int row = _pTrack->y < 0 ? 0 : _pTrack->y; row < bottom; ++row)
        for (int i = 0; i < 10; ++i)
          if (_pTrack->colours[i] != clear)
            dest->SetPixel16(_pTrack->x - 4 + i, row, _pTrack->colours[i]);
    }
    _pKnob->Draw(type);
  }
  // The loop below starts at _FirstShown, so entries above the view would keep their old places
  // and still answer to the mouse; they are parked far outside first.
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) (*it)->MoveTo(-1000, -1000);
  int y = _Y;
  for (auto it = _FirstShown; !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    CNewListBoxEntry* entry = *it;
    entry->MoveTo(_X, y + _EntryYOffset);
    entry->SetVisibleRect(_X, _Y, _X + _Width, _Y + _Height);
    // Entries below the box are placed but not drawn.
    if (y < _Y + _Height) entry->Draw(type);
    y += entry->GetHeight();
  }
  // Drawn last, so that it lies over its neighbours.
  if (_pPrioritized) _pPrioritized->Draw(type);
  return 0;
}

// ---- Events --------------------------------------------------------------------------------

int CNewListBox::HandleInput(CVXInputEvent* event) { return Update(static_cast<CVXEvent*>(event)); }

int CNewListBox::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  // Covers a list that was empty and one whose top entry was removed.
  if (_FirstShown.IsNone()) {
    _FirstShown = Head();
    _pPrioritized = nullptr;
  }
  int r = 0;
  if (_pPrioritized) {
    r = _pPrioritized->Update(event);
    // The pointer is tested again because the entry's own Update may have led to its being
    // dropped.
    if (_pPrioritized && in.type == _CVXEVT_MOUSELBUP_ && _pPrioritized->Within(in.x, in.y)) {
      OnSelected(_pPrioritized);
      return 3;
    }
  }
  if (in.type == _CVXEVT_MOUSELBUP_) {
    if (_DeselectOnRelease) SetSelection(nullptr);
    // Done before the test for a shown scroll bar, so the knob is let go even when the list no
    // longer scrolls.
    _pKnob->Up();
  }
  if (!CanScrollUp() && !CanScrollDown()) {
    if (r != 0) return r;
  } else {
    if (r != 0) return r;
    r = _pKnob->Update(event);
    const int range = _pTrack->height - _pKnob->GetHeight();
    if (_pKnob->isDown() && in.type == _CVXEVT_MOUSELBDOWN_) {
      // Remembers where the knob was gripped, so it does not jump to the mouse: a knob at 190
      // gripped at 195 gives -5.
      _DragOffset = _pKnob->GetY() - in.y;
      r = 3;
    }
    if (_pKnob->isDown() && in.type == _CVXEVT_MOUSELBHELD_) {
      // A track no taller than the knob leaves nothing to drag along.
      if (range > 0) {
        // With that -5, a track from 116 and a range of 148, a mouse at 215 gives 94 and a
        // position of about 0.64.
        int p = in.y + _DragOffset - _pTrack->y;
        if (p < 0) p = 0;
        if (p > range) p = range;
        const float position = static_cast<float>(p) / static_cast<float>(range);
        SetCurrentPos(position);
        // Placed by the mouse and not by PlaceKnob, as the view moves in whole entries and the
        // knob would jerk along with it.
        _pKnob->MoveTo(_pKnob->GetX(), static_cast<int>(_pTrack->y + range * position));
        _Dragging = true;
      }
      r = 3;
    }
    // The release that ends a drag is used up here, so it neither pages the track nor selects the
    // entry under the mouse.
    if (_Dragging && in.type == _CVXEVT_MOUSELBUP_) {
      _Dragging = false;
      return 3;
    }
    if (r != 0) return r;
    r = _pUp->Update(event);
    // Scrolls before r is returned, so a press that the button reports as handled still moves the
    // view.
    if (_pUp->IsPressed()) ScrollUp();
    if (r != 0) return r;
    r = _pDown->Update(event);
    if (_pDown->IsPressed()) ScrollDown();
    if (r != 0) return r;
    if (in.type == _CVXEVT_MOUSEWHEEL_ && Within(in.x, in.y)) {
      if (in.param > 0)
        ScrollUp();
      else
        ScrollDown();
      return 3;
    }
    if (in.type == _CVXEVT_MOUSELBUP_) {
      const int dx = in.x - _pTrack->x, dy = in.y - _pTrack->y;
      // The area that takes the click runs from 4 left of the track's x to 13 right of it, wider
      // than the ten columns painted.
      if (dx >= -4 && dx <= 13 && dy >= 0 && dy < _pTrack->height) {
        if (in.y < _pKnob->GetY())
          PageTrack(true);
        else if (in.y >= _pKnob->GetY() + _pKnob->GetHeight())
          PageTrack(false);
      }
    }
  }
  // The entries are placed again because the steps above may have scrolled the view; with the
  // places of the last Draw a click could hit the wrong entry. Entries outside the view get no
  // events.
  int y = _Y;
  for (auto it = _FirstShown; !it.IsNone() && y < _Y + _Height; it = it.Next()) {
    if (it.IsRemoved()) continue;
    CNewListBoxEntry* entry = *it;
    entry->MoveTo(_X, y + _EntryYOffset);
    r = entry->Update(event);
    if (r != 0) return r;
    // The entry's own Update has had its chance by now; only a release it left unhandled selects
    // it.
    if (in.type == _CVXEVT_MOUSELBUP_ && entry->Within(in.x, in.y)) {
      OnSelected(entry);
      return 3;
    }
    if (in.type == _CVXEVT_TIMER_TICK_LOOP_) {
      // Cleared on every tick, so the highlight goes when the mouse leaves. Hover permission is
      // asked for only when the mouse is on the entry.
      entry->HighlightOff();
      const CPoint mouse = CInput::MousePosition();
      if (entry->Within(mouse.x, mouse.y) && TakeHoverPermission()) entry->HighlightOn(_Width);
    }
    y += entry->GetHeight();
  }
  return 0;
}
