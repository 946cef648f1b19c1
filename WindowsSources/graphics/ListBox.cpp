// The text list box: lines, wrapping, the scroll bar, drawing and mouse input.
#include "graphics/ListBox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/Btn.h"
#include "graphics/DisplayList.h"
#include "graphics/Input.h"
#include "graphics/InputData.h"
#include "graphics/Sound.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"

namespace {

// Holds text lines and shows a window of them that starts at _FirstShown, with a scroll bar once
// they no longer fit. AddText, AddString and AddStringAndScale fill the same list, and the first
// of these also switches the whole box to left-aligned text without highlighting. Update places
// the bar's parts for the mouse, measures the track and changes the scroll position, selection and
// hover; Draw places the parts again for the target image and relies on that measured track.
constexpr const char* kDefaultKnob = "gfx\\interface\\menu\\scrollbar_bar.bmp";
// The codes are put in front of a line when it is drawn. Each is four characters long, a length
// Draw counts on when it cuts off a line's own code.
constexpr const char* kNormalCode = "%333";
constexpr const char* kSelectableCode = "%057";
constexpr const char* kLitCode = "%777";
constexpr const char* kHeaderCode = "%000";
constexpr int kSelectSound = 25;

}  // namespace

CListBox::CListBox(int x, int y, int width, int lines, const char* title, CFont* font1,
                   CFont* font2, const char* downImage, const char* upImage, bool displayList) {
  Init(x, y, width, lines, title, font1, font2, downImage, upImage, nullptr, displayList);
}

CListBox::CListBox(int x, int y, int width, int lines, const char* title, CFont* font1,
                   CFont* font2, const char* downImage, const char* upImage,
                   const char* knobImage) {
  Init(x, y, width, lines, title, font1, font2, downImage, upImage, knobImage, false);
}

CListBox::~CListBox() {
  // The flag records that Init really added the box, so a box drawn by its owner leaves the
  // display list alone.
  if (_OnDisplayList && gpDisplayList) gpDisplayList->RemoveThis(this);
  DestroyParts();
}

void CListBox::DestroyParts() {
  delete _pUp;
  delete _pDown;
  delete _pKnob;
  _pUp = _pDown = _pKnob = nullptr;
}

void CListBox::Init(int x, int y, int width, int lines, const char* title, CFont* font1,
                    CFont* font2, const char* downImage, const char* upImage, const char* knobImage,
                    bool displayList) {
  _X = x;
  _Y = y;
  _Width = width;
  _VisibleLines = lines < 0 ? 0 : lines;
  _pFont1 = font1;
  _pFont2 = font2 ? font2 : font1;
  _LineHeight = _pFont1 ? _pFont1->GetHeight() : 0;
  _Left = x;
  _Top = y + _LineHeight;
  _Right = x + width;
  _Bottom = y + 10 + _VisibleLines * _LineHeight;
  _OffsetX = _OffsetY = 0;
  _pDest = nullptr;  // the back buffer of the moment, which a mode change replaces
  _HasHeader = title != nullptr;
  _Header = _HasHeader ? std::string(kLitCode) + title : std::string();
  _CenteredLines = true;
  _Highlight = true;
  _CenterOnImage = false;
  _CenterHeader = false;
  _HeadUnused = true;
  _Lines.clear();
  _FirstShown = 0;
  _Selected = _Hovered = -1;
  _ScrollBarShown = _Dragging = _DoubleClicked = false;
  _DragY = _GrabOffset = _TrackLength = 0;

  // Init may run on a box already in use, so the old parts are freed before new ones are made. The
  // knob is always created, which is why later code uses _pKnob without a null check, unlike _pUp
  // and _pDown.
  DestroyParts();
  if (upImage) _pUp = new CVXBtn(upImage, 0, 0);
  if (downImage) _pDown = new CVXBtn(downImage, 0, 0);
  _pKnob = new CVXBtn(knobImage ? knobImage : kDefaultKnob, 0, 0);
  // This has to follow the creation of the parts, since it passes the destination on to them.
  SetDestinationImage(_pDest);

  // A box set up again leaves the display list first, so it is not entered twice.
  if (_OnDisplayList && gpDisplayList) gpDisplayList->RemoveThis(this);
  _OnDisplayList = false;
  if (displayList && gpDisplayList) {
    gpDisplayList->Add(this, kDisplayPriority, DRAW_NORMAL);
    _OnDisplayList = true;
  }
}

CImage* CListBox::Dest() const { return _pDest ? _pDest : pBackBuffer; }

void CListBox::SetDestinationImage(CImage* image) {
  _pDest = image;
  for (CVXBtn* part : {_pUp, _pDown, _pKnob})
    if (part) part->SetDestinationImage(image);
}

void CListBox::SetHeight(int height) {
  _LineHeight = height;
  _Top = _Y + height;
  _Bottom = _Top + _VisibleLines * height + 10;
}

void CListBox::Reposition(int x, int y) {
  _X = x;
  _Y = y;
  _Left = x;
  _Right = x + _Width;
  // SetHeight derives the top and bottom from _Y, so it has to come after the new position is
  // stored.
  SetHeight(_LineHeight);
}

int CListBox::GetDir(char*, char*) {
  std::fputs("CListBox::GetDir needs implementing\n", stderr);
  return 0;
}

// ---- Lines ----

void CListBox::AddString(const char* text, int id, bool selectable, const CVXID& objectId,
                         const char* original) {
  Line line;
  line.shown = text ? text : "";
  line.original = original ? original : line.shown;
  line.id = id;
  line.objectId = objectId;
  line.selectable = selectable;
  // The first line goes in without touching the scroll state.
  if (_HeadUnused) {
    _HeadUnused = false;
    _Lines.push_back(std::move(line));
    return;
  }
  _Lines.push_back(std::move(line));
  const int count = GetCount();
  // Lines arrive one at a time, so the count passes this value on the way up. With 5 visible
  // lines, the 6th turns the bar on and sets _FirstShown to 1; the 8th sets it to 3, keeping the
  // newest line in view.
  if (count == _VisibleLines + 1) _ScrollBarShown = true;
  if (count > _VisibleLines) _FirstShown = count - _VisibleLines;
}

// Wraps text at spaces to the box width. "line" holds the finished words, "word" the one being
// read, and "width" the measure of both; the prefix opens every line but is not counted in the
// width. The two flags apply to the whole box, including lines added earlier.
void CListBox::AddText(const char* text, const char* prefix, bool keepScroll) {
  _CenteredLines = false;
  _Highlight = false;
  const std::string start = prefix ? prefix : "";
  std::string line = start, word;
  int width = 0;
  const int space = _pFont2 ? _pFont2->Length(" ") : 0;
  auto addLine = [&](const std::string& l) { AddString(l.c_str(), 0, true, NOID, nullptr); };
  const auto* t = reinterpret_cast<const uint8_t*>(text ? text : "");
  const size_t n = std::strlen(reinterpret_cast<const char*>(t));
  for (size_t i = 0; i < n; ++i) {
    const uint8_t c = t[i];
    // At the last character t[i + 1] is the closing zero, so a lone backslash there falls through
    // and is kept as an ordinary character.
    if (c == 10 || c == 13 || (c == '\\' && t[i + 1] == 'n')) {
      if (c == '\\') ++i;
      line += word;
      addLine(line);
      word.clear();
      line = start;
      width = 0;
    } else if (c == ' ') {
      line += word;
      line += ' ';
      word.clear();
      width += space;
    } else if (c == '%' || c == 167) {
      // A colour code: the sign and its three digits take no width.
      const size_t end = std::min(n, i + 4);
      // The code is appended to the word, so it moves along when the word wraps. A code cut short
      // by the end of the text is taken as far as it goes, and i stops one short because the loop
      // advances it.
      word.append(reinterpret_cast<const char*>(t + i), end - i);
      i = end - 1;
    } else if (c == '\\' && i + 1 < n) {
      // An escaped code: the character after the backslash and the next three.
      const size_t end = std::min(n, i + 5);
      word.append(reinterpret_cast<const char*>(t + i + 1), end - i - 1);
      i = end - 1;
    } else {
      const int advance = _pFont2 ? _pFont2->Advance(c) : 0;
      width += advance;
      if (width > _Width) {
        // With finished words on the line, that line is sent off and the unfinished word opens the
        // next, so its width is measured again.
        if (line.size() > start.size()) {
          addLine(line);
          line = start;
          word += static_cast<char>(c);
          width = _pFont2 ? _pFont2->Length(word.c_str()) : 0;
          continue;
        }
        // A single word wider than the box is cut. At width 100 and 10 per character, the 11th
        // makes 110, so ten go out and the 11th starts the next line. The test on an empty word
        // avoids a blank line when one character alone is too wide.
        if (!word.empty()) {
          addLine(start + word);
          word.clear();
          width = advance;
        }
      }
      word += static_cast<char>(c);
    }
  }
  if (!word.empty()) {
    line += word;
    line += ' ';
  }
  // Empty text without a prefix adds nothing, and neither does the end of a text that closes with
  // a line break; with a prefix, a line holding just the prefix is added.
  if (!line.empty()) addLine(line);
  // AddString has moved the view to the last lines, so without keepScroll it goes back to the top;
  // with it, the view stays at the end.
  if (!keepScroll) _FirstShown = 0;
}

void CListBox::AddStringAndScale(const char* text, int id, const CVXID& objectId) {
  const std::string full = text ? text : "";
  std::string cut;
  int sum = 0;
  bool shortened = false;
  for (char c : full) {
    sum += _pFont2 ? _pFont2->Advance(static_cast<uint8_t>(c)) : 0;
    // With width 130 and 10 per character the limit is 100: the 10th character reaches it, so nine
    // are kept and the dots follow. The full text is stored as the original, which
    // GetSelectedString returns.
    if (sum >= _Width - 30) {
      shortened = true;
      break;
    }
    cut += c;
  }
  if (shortened) cut += "...";
  AddString(cut.c_str(), id, true, objectId, full.c_str());
}

void CListBox::ForgetLine(int index) {
  _Lines.erase(_Lines.begin() + index);
  // The selection and the hover keep pointing at the same lines.
  if (_Selected == index)
    _Selected = -1;
  else if (_Selected > index)
    --_Selected;
  if (_Hovered == index)
    _Hovered = -1;
  else if (_Hovered > index)
    --_Hovered;
}

// Removes the first line with this id; further lines with the same id stay.
void CListBox::RemoveString(int id) {
  for (size_t i = 0; i < _Lines.size(); ++i)
    if (_Lines[i].id == id) {
      ForgetLine(static_cast<int>(i));
      return;
    }
}

void CListBox::RemoveString(CVXID objectId) {
  for (size_t i = 0; i < _Lines.size(); ++i)
    if (_Lines[i].objectId == objectId) {
      ForgetLine(static_cast<int>(i));
      return;
    }
}

const char* CListBox::GetString(int n) const {
  // Lines are counted from 1 here and in SetId: 3 means index 2, and 0 or less means the first
  // line. GetShownText counts from 0 instead.
  const int index = n <= 1 ? 0 : n - 1;
  if (index >= GetCount()) return nullptr;
  return _Lines[static_cast<size_t>(index)].original.c_str();
}

const char* CListBox::GetShownText(int n) const {
  if (n < 0 || n >= GetCount()) return nullptr;
  return _Lines[static_cast<size_t>(n)].shown.c_str();
}

void CListBox::SetId(int n, int id) {
  const int index = n <= 1 ? 0 : n - 1;
  if (index < GetCount()) _Lines[static_cast<size_t>(index)].id = id;
}

int CListBox::GetSelected() const {
  // The index is checked against the current count as well, so an index beyond the list reads as
  // no selection.
  if (_Selected < 0 || _Selected >= GetCount()) return -1;
  return _Lines[static_cast<size_t>(_Selected)].id;
}

const char* CListBox::GetSelectedString() const {
  if (_Selected < 0 || _Selected >= GetCount()) return nullptr;
  return _Lines[static_cast<size_t>(_Selected)].original.c_str();
}

CVXID CListBox::GetSelectedCVXID() const {
  if (_Selected < 0 || _Selected >= GetCount()) return NOID;
  return _Lines[static_cast<size_t>(_Selected)].objectId;
}

const char* CListBox::GetOverOriginalString() const {
  if (_Hovered < 0 || _Hovered >= GetCount()) return nullptr;
  return _Lines[static_cast<size_t>(_Hovered)].original.c_str();
}

// ---- Geometry of the scroll bar ----

int CListBox::MaxFirst() const { return std::max(0, GetCount() - _VisibleLines); }

// MaxFirst is at least 0, so the limits are always in the order std::clamp requires.
void CListBox::ClampFirst() { _FirstShown = std::clamp(_FirstShown, 0, MaxFirst()); }

int CListBox::UpX() const { return _pUp ? _pUp->GetX() : _OffsetX + _Right; }
int CListBox::UpY() const { return _pUp ? _pUp->GetY() : _OffsetY + _Top + _LineHeight; }
int CListBox::UpWidth() const { return _pUp ? _pUp->GetWidth() : 0; }
int CListBox::UpHeight() const { return _pUp ? _pUp->GetHeight() : 0; }
int CListBox::DownY() const { return _pDown ? _pDown->GetY() : _OffsetY + _Bottom + 8; }

// Gives the knob's travel per line in whole pixels, rounded down: a track of 100 with 30 lines, 10
// of them visible, gives 100 / 20 = 5. A list that fits gives 0, which also keeps the division
// away from zero.
int CListBox::KnobStep() const {
  const int range = GetCount() - _VisibleLines;
  if (range <= 0) return 0;
  // 16.16 fixed point, as the knob has always moved.
  return static_cast<int>((static_cast<int64_t>(_TrackLength) * 65536 / range) / 65536);
}

// Rows start one font height and 10 pixels below _Top, in coordinates without the offset. With
// _Top 112 and both heights 12, row 0 is at 134 and row 2 at 158.
int CListBox::RowY(int i) const {
  return _Top + (_pFont1 ? _pFont1->GetHeight() : 0) + 10 + i * _LineHeight;
}

// Returns an index into _Lines, not a row on the screen, and expects the offset already taken off.
// A row includes its top pixel but not its bottom one, so neighbouring rows don't both match.
int CListBox::RowAt(int x, int y, bool selectableOnly) const {
  if (x < _Left || x > _Right) return -1;
  for (int i = 0; i < _VisibleLines; ++i) {
    const int index = _FirstShown + i;
    if (index < 0 || index >= GetCount()) break;
    const int top = RowY(i);
    if (y < top || y >= top + _LineHeight) continue;
    if (selectableOnly && !_Lines[static_cast<size_t>(index)].selectable) return -1;
    return index;
  }
  return -1;
}

// ---- Drawing ----

int CListBox::Draw(CVXDrawType type) {
  CImage* dest = Dest();
  if (dest == nullptr) return 0;
  const int font1Height = _pFont1 ? _pFont1->GetHeight() : 0;
  if (_ScrollBarShown) {
    // Here the parts are placed without _OffsetX and _OffsetY, in the target image's own
    // coordinates; Update places them with the offset to match the mouse.
    if (_pUp) _pUp->MoveTo(_Right, _Top + font1Height);
    if (_pDown) _pDown->MoveTo(_Right, _Bottom + 8);
    const int upX = _pUp ? _pUp->GetX() : _Right, upY = _pUp ? _pUp->GetY() : _Top + font1Height;
    const int downY = _pDown ? _pDown->GetY() : _Bottom + 8;
    const int x = upX + UpWidth() / 2;
    const int from = upY + UpHeight() + (_Top - _Y);
    // The track's pixels are written directly, so the rows are kept inside the image height.
    const int to = std::min(downY, dest->GetHeight() - 1);
    const uint16_t columns[4] = {TrueToHigh(255, 255, 255), TrueToHigh(78, 78, 78),
                                 TrueToHigh(162, 162, 162), TrueToHigh(35, 35, 35)};
    dest->Lock();
    for (int row = from; row < to; ++row)
      for (int c = 0; c < 4; ++c) dest->SetPixel16(x + c, row, columns[c]);
    dest->Unlock();
    // _TrackLength is measured in Update; until that has run with the bar showing, the step is 0
    // and the knob stands at its top place.
    _pKnob->MoveTo(_Right, upY + UpHeight() / 2 + KnobStep() * _FirstShown);
    if (_pUp) _pUp->Draw(type);
    if (_pDown) _pDown->Draw(type);
    _pKnob->Draw(type);
  }

  const uint16_t white = TrueToHigh(255, 255, 255);
  const int imageMiddle = dest->GetWidth() / 2;
  const int areaMiddle = (_Left + _Right) / 2;
  if (_HasHeader && _pFont1) {
    const std::string header = kHeaderCode + _Header;
    if (_CenterOnImage)
      _pFont1->PrintCenter(header.c_str(), imageMiddle, _Top, dest, white);
    else if (_CenterHeader)
      _pFont1->PrintCenter(header.c_str(), areaMiddle, _Top, dest, white);
    else
      _pFont1->Print(header.c_str(), _Left, _Top, dest, white);
  }

  for (int i = 0; i < _VisibleLines; ++i) {
    const int index = _FirstShown + i;
    if (index < 0 || index >= GetCount()) break;
    const Line& line = _Lines[static_cast<size_t>(index)];
    std::string composed;
    if (!_Highlight) {
      composed = kNormalCode + line.shown;
    } else if (index == _Selected || index == _Hovered) {
      // A line's own leading code is replaced by the lit one: "%333Paris" is drawn as "%777Paris".
      // The min keeps substr within a string shorter than four characters.
      if (!line.shown.empty() && line.shown[0] == '%')
        composed = kLitCode + line.shown.substr(std::min<size_t>(4, line.shown.size()));
      else
        composed = kLitCode + line.shown;
    } else {
      composed = (line.selectable ? kSelectableCode : kNormalCode) + line.shown;
    }
    const int y = RowY(i);
    // Centred lines use the first font and left-aligned ones the second, which is also the font
    // AddText measures with; changing one alone would upset the wrapping.
    if (_CenteredLines) {
      if (_pFont1)
        _pFont1->PrintCenter(composed.c_str(), _CenterOnImage ? imageMiddle : areaMiddle, y, dest,
                             white);
    } else if (_pFont2) {
      _pFont2->Print(composed.c_str(), _Left, y, dest, white);
    }
  }
  return 0;
}

// ---- Input ----

int CListBox::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const CInputInfo in = ReadInput(event);
  const int font1Height = _pFont1 ? _pFont1->GetHeight() : 0;

  if (_ScrollBarShown) {
    if (_pUp) _pUp->MoveTo(_OffsetX + _Right, _OffsetY + _Top + font1Height);
    if (_pDown) _pDown->MoveTo(_OffsetX + _Right, _OffsetY + _Bottom + 8);
    // The parts must already be in place, because the track is measured from their positions.
    _TrackLength = DownY() - UpY() - UpHeight();
    const int knobBase = UpY() + UpHeight() / 2;
    if (_Dragging) {
      // The view follows the dragged knob: the last line whose knob place is not below it.
      const int step = KnobStep();
      int first = 0;
      for (int i = 0; i <= MaxFirst(); ++i)
        if (knobBase + i * step <= _DragY) first = i;
      _FirstShown = first;
    }
    _pKnob->MoveTo(_OffsetX + _Right, knobBase + KnobStep() * _FirstShown);

    if (_pUp) _pUp->Update(event);
    if (_pDown) _pDown->Update(event);
    _pKnob->Update(event);

    const int trackTop = UpY() + UpHeight(), trackBottom = DownY();
    switch (in.type) {
      case _CVXEVT_MOUSELBDOWN_:
        if (_pKnob->WithinBox(in.x, in.y)) {
          // Remembers where on the knob the mouse took hold, so the knob does not jump to the
          // pointer when the drag begins.
          _GrabOffset = in.y - _pKnob->GetY();
          return 3;
        }
        // The middle half of the up button's width counts as the track: at x 200 and width 16,
        // that is 204 to 212.
        if (in.x >= UpX() + UpWidth() / 4 && in.x <= UpX() + UpWidth() * 3 / 4 &&
            in.y >= trackTop && in.y <= trackBottom) {
          // The view is not moved here; the drag block above does it at the next event and goes on
          // until a release clears _Dragging.
          _DragY = in.y;
          _Dragging = true;
          return 3;
        }
        break;
      case _CVXEVT_MOUSEWHEEL_:
        if (_OffsetX + _Left < in.x && in.x < _OffsetX + _Right && _OffsetY + _Top < in.y &&
            in.y < _OffsetY + _Bottom) {
          // A positive wheel value moves towards the first line: from 5, a value of 2 gives 3, and
          // a value of 8 is clamped to 0.
          _FirstShown -= in.param;
          ClampFirst();
          return 3;
        }
        break;
      case _CVXEVT_MOUSELBHELD_:
        if (_pKnob->isDown()) {
          if (_pUp) _pUp->Up();
          if (_pDown) _pDown->Up();
          // The inner max keeps the upper limit from falling below the lower one when the track
          // has no length, as std::clamp requires.
          _DragY = std::clamp(in.y - _GrabOffset, trackTop, std::max(trackTop, trackBottom));
          _Dragging = true;
          return 3;
        }
        break;
      default: break;
    }
  }

  _DoubleClicked = false;
  if (in.type == _CVXEVT_MOUSELBUP_ || in.type == _CVXEVT_KEYUP_) {
    _Dragging = false;
    _pKnob->Up();
  }
  if (_ScrollBarShown) {
    // The clicks are read after the buttons' own Update has seen this event; each moves the view
    // by one line and stops at either end.
    if (_pUp && _pUp->IsClicked() && _FirstShown > 0) --_FirstShown;
    if (_pDown && _pDown->IsClicked() && _FirstShown < MaxFirst()) ++_FirstShown;
  }

  if (_Highlight && GetCount() > 0) {
    // A line is selected on release, not on press. A release that hits no selectable line leaves
    // the old selection standing.
    if (in.type == _CVXEVT_MOUSELBUP_ || in.type == _CVXEVT_MOUSELBDOUBLECLICK_) {
      const int row = RowAt(in.x - _OffsetX, in.y - _OffsetY, true);
      if (row >= 0) {
        _Selected = row;
        PlayInterfaceSound(kSelectSound);
        if (in.type == _CVXEVT_MOUSELBDOUBLECLICK_) _DoubleClicked = true;
        return 3;
      }
    } else {
      // Other events refresh the hover from the current mouse position, not from the event.
      // Unselectable lines count too, and a mouse away from the rows clears the hover to -1.
      const CPoint mouse = CInput::MousePosition();
      _Hovered = RowAt(mouse.x - _OffsetX, mouse.y - _OffsetY, false);
    }
  }
  return 0;
}
