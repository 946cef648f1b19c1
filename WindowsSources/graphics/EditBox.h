#pragma once
// The one-line text field: a bounded text with a cursor, typed characters and editing keys from
// key events while active, horizontal scrolling that keeps the cursor in view, a blinking cursor,
// and an optional mask that shows every character as one sign (for passwords).
#include <cstdint>

#include "graphics/Drawable.h"

class CFont;
class CImage;

class CEditBox : public CDrawable, public CInputable {
 public:
  CEditBox(int x, int y, int width, int maxLength, CFont* font, CImage* dest, const char* text);
  ~CEditBox() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int HandleInput(CVXInputEvent* event) override;

  void MoveTo(int x, int y);
  void SetDestinationImage(CImage* image) { _pDest = image; }
  int GetHeight() const;
  // The text is cut to the maximum length.
  void StoreString(const char* text);
  void ClearString();
  // A code of exactly four characters ("%777"): blue, green, red from the low four bits of the
  // last three, times 32. Any other length leaves the colour.
  void SetColor(const char* code);
  void GetKeys(int key);

  // Shows every character as `mask` ('*' for passwords); 0 shows the text itself.
  void SetPasswordMask(char mask) { _Mask = mask; }

  const char* GetText() const { return _pText; }
  int GetCursor() const { return _Cursor; }
  int GetFirstShown() const { return _FirstShown; }
  int GetMaxLength() const { return _Capacity - 2; }
  bool IsActive() const { return _Active; }
  void SetActive(bool active) {
    _Active = active;
    _CursorShown = active;
  }
  bool IsCursorShown() const { return _CursorShown; }
  bool IsEntered() const { return _Entered; }
  void SetEntered(bool entered) { _Entered = entered; }
  void SetDigitsOnly(bool digits) { _DigitsOnly = digits; }
  void SetNoSeparators(bool no) { _NoSeparators = no; }
  void SetDropShadow(bool shadow) { _DropShadow = shadow; }
  void SetColour(uint16_t colour) { _Colour = colour; }
  uint16_t GetColour() const { return _Colour; }

 private:
  int Length() const;
  uint8_t Shown(int index) const;
  int AdvanceAt(int index) const;
  void ScrollToCursor();
  void Insert(uint8_t c);

  CImage* _pDest;
  CFont* _pFont;
  char* _pText = nullptr;
  int32_t _X, _Y, _Right, _Bottom;
  int32_t _Cursor = 0;
  int32_t _Capacity;
  int32_t _BlinkCounter = 0;
  bool _Active = true;
  bool _CursorShown = true;
  bool _Entered = false;
  int32_t _FirstShown = 0;
  int32_t _Width;
  bool _DigitsOnly = false;
  bool _DropShadow = false;
  bool _NoSeparators = false;
  uint16_t _Colour = 0xFFFF;
  char _Mask = 0;
};
