// The edit box: keys, scrolling to the cursor, the blink and drawing.
#include "graphics/EditBox.h"

#include <cstring>
#include <string>

#include "graphics/InputData.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"

// Holds a text in a fixed buffer and edits it at _Cursor, while _FirstShown marks the first
// character in view. Update passes keys to GetKeys while the box is active, and GetKeys either
// moves the cursor, deletes, or hands the character to Insert. Draw shows what fits from
// _FirstShown on, and ScrollToCursor moves that mark right until the cursor fits. Editing keeps a
// zero at _Capacity - 2, the maximum length.
CEditBox::CEditBox(int x, int y, int width, int maxLength, CFont* font, CImage* dest,
                   const char* text)
    : _pDest(dest),
      _pFont(font),
      _X(x),
      _Y(y),
      _Right(x + width),
      _Bottom(y + (font ? font->GetHeight() : 0)),
      _Capacity((maxLength < 0 ? 0 : maxLength) + 2),
      _Width(width) {
  // For a maximum of 128 characters _Capacity is 130 and the buffer 132 zeroed bytes, so the
  // terminator at index 128 has room to spare.
  _pText = new char[_Capacity + 2]();
  StoreString(text);
}

CEditBox::~CEditBox() { delete[] _pText; }

int CEditBox::GetHeight() const { return _pFont ? _pFont->GetHeight() : 0; }

void CEditBox::MoveTo(int x, int y) {
  // The right and bottom edges move by the difference, so they must be changed before _X and _Y
  // are overwritten.
  _Right += x - _X;
  _Bottom += y - _Y;
  _X = x;
  _Y = y;
}

// The buffer is cleared before the copy, so `text` must not point into it. Null leaves the box
// empty.
void CEditBox::StoreString(const char* text) {
  std::memset(_pText, 0, _Capacity);
  if (text == nullptr) return;
  const size_t most = static_cast<size_t>(_Capacity - 2);
  std::strncpy(_pText, text, most);
  // strncpy writes no terminator when the text fills the whole length.
  _pText[most] = 0;
}

void CEditBox::ClearString() {
  std::memset(_pText, 0, _Capacity);
  _Cursor = _FirstShown = 0;
  _Entered = false;
}

void CEditBox::SetColor(const char* code) {
  if (code == nullptr || std::strlen(code) != 4) return;
  // The character '7' is 0x37, so its low four bits are 7 and the component becomes 224.
  const int blue = (code[1] & 15) * 32, green = (code[2] & 15) * 32, red = (code[3] & 15) * 32;
  _Colour = TrueToHigh(red, green, blue);
}

int CEditBox::Length() const { return static_cast<int>(strnlen(_pText, _Capacity)); }

// Widths are measured through this too, so a masked text scrolls and places its cursor by the
// width of the mask sign.
uint8_t CEditBox::Shown(int index) const {
  return _Mask != 0 ? static_cast<uint8_t>(_Mask) : static_cast<uint8_t>(_pText[index]);
}

int CEditBox::AdvanceAt(int index) const { return _pFont ? _pFont->Advance(Shown(index)) : 0; }

// Only scrolls to the right; callers that move the cursor back set _FirstShown themselves. Each
// character counts one pixel extra: with width 50, advances of 9 and the cursor at 6, the sum 60
// is too wide, so _FirstShown goes from 0 to 1, where 50 fits.
void CEditBox::ScrollToCursor() {
  while (_FirstShown < _Cursor) {
    int sum = 0;
    for (int i = _FirstShown; i < _Cursor; ++i) sum += AdvanceAt(i) + 1;
    if (sum <= _Width) break;
    ++_FirstShown;
  }
}

void CEditBox::Insert(uint8_t c) {
  // Zero would end the text, and strchr would also find it as the terminator of its list.
  if (c == 0) return;
  if (_NoSeparators && std::strchr(",./:;\\", c) != nullptr) return;
  if (_DigitsOnly && (c < '0' || c > '9')) return;
  const int limit = _Capacity - 2;
  if (Length() >= limit || _Cursor >= limit) return;
  // With limit 4, text "ab" and the cursor at 1, three bytes move up by one and typing 'x' gives
  // "axb".
  std::memmove(_pText + _Cursor + 1, _pText + _Cursor, static_cast<size_t>(limit - _Cursor));
  _pText[_Cursor] = static_cast<char>(c);
  _pText[limit] = 0;
  ++_Cursor;
  ScrollToCursor();
}

void CEditBox::GetKeys(int key) {
  const int limit = _Capacity - 2;
  switch (key) {
    case 13:
    case 10:
      // Enter looks at the cursor, not the text: with the cursor at the start it is ignored.
      if (_Cursor != 0) _Entered = true;
      return;
    case 3:
      if (_Cursor > 0) --_Cursor;
      if (_Cursor < _FirstShown) _FirstShown = _Cursor;
      return;
    case 4:
      // Starting again from 0 lets ScrollToCursor find the leftmost start that still shows the
      // cursor.
      _FirstShown = 0;
      if (_Cursor < Length()) ++_Cursor;
      ScrollToCursor();
      return;
    case 16: _Cursor = _FirstShown = 0; return;
    case 17:
      _Cursor = Length();
      _FirstShown = 0;
      ScrollToCursor();
      return;
    case 8:
      if (_Cursor == 0) return;
      --_Cursor;
      std::memmove(_pText + _Cursor, _pText + _Cursor + 1, static_cast<size_t>(limit - _Cursor));
      _pText[limit] = 0;
      if (_Cursor <= _FirstShown) _FirstShown = _Cursor;
      return;
    case 7:
      if (_Cursor < limit) {
        std::memmove(_pText + _Cursor, _pText + _Cursor + 1, static_cast<size_t>(limit - _Cursor));
        _pText[limit] = 0;
      }
      return;
    // These codes are swallowed instead of being typed. Among them are '%', '\\' and 167, the
    // markup signs Draw escapes; -89 is the same byte as 167 when read as a signed char.
    case 1:
    case 2:
    case 5:
    case 9:
    case 14:
    case 18:
    case 27:
    case 267:
    case 34:
    case 37:
    case 92:
    case 124:
    case 167:
    case -89: return;
    default: Insert(static_cast<uint8_t>(key & 0xFF));
  }
}

int CEditBox::HandleInput(CVXInputEvent* event) { return Update(static_cast<CVXEvent*>(event)); }

int CEditBox::Update(CVXEvent* event) {
  if (_pText == nullptr || event == nullptr) return 0;
  const CInputInfo in = ReadInput(event);
  switch (in.type) {
    case _CVXEVT_KEYUP_:
      if (!_Active) return 0;
      GetKeys(in.key);
      return 3;
    case _CVXEVT_TICK_ANIMATIONS_:
      // The cursor changes between shown and hidden every tenth tick, and the tick is never
      // claimed, so others get it too.
      if (_Active && ++_BlinkCounter >= 10) {
        _CursorShown = !_CursorShown;
        _BlinkCounter = 0;
      }
      return 0;
    case _CVXEVT_MOUSELBUP_:
      if (_X < in.x && in.x < _Right && _Y < in.y && in.y < _Bottom) {
        _Active = true;
        _CursorShown = true;
        _BlinkCounter = 0;
        return 3;
      }
      // A release outside takes the focus away but returns 0, so another field can claim the same
      // click.
      _Active = false;
      _CursorShown = false;
      return 0;
    default: return 0;
  }
}

int CEditBox::Draw(CVXDrawType) {
  CImage* dest = _pDest ? _pDest : pBackBuffer;
  if (dest == nullptr || _pFont == nullptr) return 0;
  dest->Lock();
  // The visible characters, at most 127.
  std::string visible;
  int sum = 0;
  const int length = Length();
  for (int i = _FirstShown; i < length && i < _Capacity && visible.size() < 127; ++i) {
    const int advance = AdvanceAt(i);
    if (sum + advance >= _Width) break;
    sum += advance;
    visible += static_cast<char>(Shown(i));
  }
  // Texts are shown as typed: markup signs in a stored text are escaped, so they draw as signs.
  std::string printable;
  for (char c : visible) {
    if (c == '%' || c == '\\' || c == static_cast<char>(167)) printable += '\\';
    printable += c;
  }
  if (_DropShadow)
    _pFont->PrintDrop(printable.c_str(), _X, _Y, dest, _Colour);
  else
    _pFont->Print(printable.c_str(), _X, _Y, dest, _Colour);
  // Measured over the characters themselves, not `printable`, so the added backslashes do not push
  // the cursor to the right.
  int offset = 0;
  if (_Cursor > _FirstShown && !visible.empty())
    for (int i = _FirstShown; i < _Cursor && i - _FirstShown < static_cast<int>(visible.size());
         ++i)
      offset += AdvanceAt(i);
  if (_Active && _CursorShown)
    for (int row = _Y; row < _Bottom - 2; ++row) {
      dest->SetPixel16(_X + offset, row, 0xFFFF);
      dest->SetPixel16(_X + offset + 1, row, 0xFFFF);
    }
  dest->Unlock();
  return 0;
}
