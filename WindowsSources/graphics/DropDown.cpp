// The drop-down list: construction in its two looks, layout, drawing, events and its choices.
#include "graphics/DropDown.h"

#include <vector>

#include "WindowsCompat/stubs.h"
#include "core/Point.h"
#include "core/Text.h"
#include "graphics/Btn.h"
#include "graphics/Frames.h"
#include "graphics/InputData.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "session/event.h"

namespace {

// Builds a choice box from two frames, two arrow buttons and a list box, and switches between them
// with the single flag _Closed. Update changes that flag and _pSelected; the next Draw calls
// MoveTo, which brings the parts of the current state into place and parks the others off the
// screen. Texts are upper-cased on entry and a text already in the list is not added again.
// _pSelected points into the list's entries, so whatever deletes an entry must clear it as well.
std::string Upper(const char* text) {
  std::string source(text ? text : "");
  std::vector<char> out(source.size() + 1);
  toupperstring(source.c_str(), out.data(), out.size());
  return std::string(out.data());
}

struct Look {
  const char* arrow;
  int outline[3];
  int fill;  // -1 the normal fill
  int choice[3];
};

Look LookOf(DropDownMode mode) {
  if (mode == DROPDOWN_DARK)
    return {"gfx\\interface\\btn_dropdown_dark.bmp", {192, 168, 0}, 0, {160, 160, 160}};
  return {"gfx\\interface\\btn_dropdown.bmp", {116, 101, 94}, -1, {0, 0, 0}};
}

}  // namespace

// Characters are taken while the sum of their advances stays below width - 16. With width 100 and
// advances of 10, eight characters reach 80, the ninth would make 90 against a limit of 84, so
// eight and "..." are shown. Without a font each advance counts as 0.
CDropDownEntry::CDropDownEntry(CFont* font, const char* text, int value, int width)
    : CSelectableListBoxString(font, text, width, 0, NOID),
      _Text(text ? text : ""),
      _OwnValue(value),
      _pEntryFont(font) {
  std::string shown;
  int sum = 0;
  for (size_t i = 0; i < _Text.size(); ++i) {
    sum += font ? font->Advance(static_cast<uint8_t>(_Text[i])) : 0;
    if (sum >= width - 16) {
      shown += "...";
      break;
    }
    shown += _Text[i];
  }
  _Shown = shown;
}

// The box frame has to exist before MakeListFrame, which reads its size, and SetDestinationImage
// comes last because it touches every part.
CDropDown::CDropDown(int width, int height, DropDownMode mode) : _Mode(mode) {
  _pFont = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14.bmp") : nullptr;
  const int f = _pFont ? _pFont->GetHeight() : 14;
  const int b = f + 4;
  const Look look = LookOf(mode);
  const int outline =
      mode == DROPDOWN_DARK ? TrueToHigh(look.outline[0], look.outline[1], look.outline[2]) : -1;
  _pBoxFrame = new CVXSolidFrame(width, b, nullptr, outline, look.fill);
  MakeListFrame(height, TrueToHigh(look.outline[0], look.outline[1], look.outline[2]), look.fill,
                TrueToHigh(look.outline[0], look.outline[1], look.outline[2]));
  _pClosedArrow = new CVXBtn(look.arrow, 0, 0);
  _pOpenArrow = new CVXBtn(look.arrow, 0, 0);
  // The list gets a whole number of text rows less the header and a margin. With f = 14 and height
  // 100, b is 18 and the list is 14 * 7 - 18 - 10 = 70 high.
  _pList = new CNewListBox(width - 24, f * (height / f) - b - 10, LISTBOX_DEFAULT, 0);
  _pList->_TextColour = 0;
  _pList->_DropShadow = false;
  _pNoSelection = TextStrings.GetString("DROPDOWN_NO_SELECTION");
  SetDestinationImage(pBackBuffer);
}

// The font and the destination image are only borrowed and stay alive.
CDropDown::~CDropDown() {
  delete _pClosedArrow;
  delete _pOpenArrow;
  delete _pBoxFrame;
  delete _pListFrame;
  delete _pList;
}

// Replaces the list frame, so it serves both the constructor and Resize. The separator is drawn
// into the frame's own image on the last row of the header, b - 1, and therefore moves with the
// frame.
void CDropDown::MakeListFrame(int height, uint16_t outline, int fill, uint16_t separator) {
  const int width = _pBoxFrame->GetWidth();
  delete _pListFrame;
  _pListFrame =
      new CVXSolidFrame(width, height, nullptr, _Mode == DROPDOWN_DARK ? outline : -1, fill);
  const int b = _pBoxFrame->GetHeight();
  CImage* image = _pListFrame->GetImage();
  image->SetLineColor(separator);
  image->DrawLine16(CPoint{0, b - 1}, CPoint{width - 1, b - 1});
  // A new frame knows nothing of the destination set earlier, so it is handed on here; during
  // construction it is still null.
  _pListFrame->SetDestinationImage(_pDest);
}

void CDropDown::SetDestinationImage(CImage* image) {
  _pDest = image;
  _pClosedArrow->SetDestinationImage(image);
  _pOpenArrow->SetDestinationImage(image);
  _pBoxFrame->SetDestinationImage(image);
  _pListFrame->SetDestinationImage(image);
  _pList->SetDestinationImage(image);
}

// Update offers events to the parts without asking whether they are shown, so the position -1000
// is what keeps the mouse away from the hidden ones.
void CDropDown::MoveTo(int x, int y) {
  _X = x;
  _Y = y;
  const int arrowX = x + _pBoxFrame->GetWidth() - _pClosedArrow->GetWidth();
  if (_Closed) {
    _pClosedArrow->MoveTo(arrowX, y);
    _pBoxFrame->MoveTo(x, y);
    _pOpenArrow->MoveTo(-1000, -1000);
    _pListFrame->MoveTo(-1000, -1000);
    _pList->MoveTo(-1000, -1000);
  } else {
    _pClosedArrow->MoveTo(-1000, -1000);
    _pBoxFrame->MoveTo(-1000, -1000);
    _pOpenArrow->MoveTo(x + _pBoxFrame->GetWidth() - _pOpenArrow->GetWidth(), y);
    _pListFrame->MoveTo(x, y);
    _pList->MoveTo(x + 4, y + 23);
  }
}

int CDropDown::Draw(CVXDrawType type) {
  // Update only flips _Closed; the parts change places here, at the next drawing.
  MoveTo(_X, _Y);
  if (!_Closed) {
    _pListFrame->Draw(type);
    _pOpenArrow->Draw(type);
    _pList->Draw(type);
  } else {
    _pBoxFrame->Draw(type);
    _pClosedArrow->Draw(type);
  }
  CImage* dest = _pDest ? _pDest : pBackBuffer;
  if (_pFont && dest) {
    if (_pSelected)
      _pFont->Print(_pSelected->GetShownText(), _X + 4, _Y + 2, dest, TrueToHigh(128, 128, 128));
    else
      _pFont->Print(_pNoSelection, _X + 4, _Y + 2, dest, TrueToHigh(255, 0, 0));
  }
  return 0;
}

int CDropDown::Update(CVXEvent* event) {
  // The list is asked before the arrows, and the first part that returns non-zero ends the
  // handling. A selection equal to the present choice leaves the list open.
  int r = _pList->Update(event);
  if (r != 0) {
    CNewListBoxEntry* chosen = _pList->GetSelection();
    // The list also holds plain CNewListBoxString lines from AddDisabledEntry, for which the cast
    // below would be wrong, so IsSelectable must be tested first.
    if (chosen != nullptr && chosen != _pSelected && chosen->IsSelectable()) {
      _pSelected = static_cast<CSelectableListBoxString*>(chosen);
      _Closed = true;
    }
    return r;
  }
  r = _pClosedArrow->Update(event);
  if (r != 0) {
    if (_pClosedArrow->IsClicked()) _Closed = false;
    return r;
  }
  r = _pOpenArrow->Update(event);
  if (r != 0) {
    if (_pOpenArrow->IsClicked()) _Closed = true;
    return r;
  }
  if (!_Closed) {
    const CInputInfo in = ReadInput(event);
    switch (in.type) {
      case _CVXEVT_MOUSEMOVE_:
      case _CVXEVT_MOUSELBUP_:
      case _CVXEVT_MOUSERBUP_:
      case _CVXEVT_MOUSEMBUP_:
      case _CVXEVT_MOUSELBDOWN_:
      case _CVXEVT_MOUSELBHELD_:
      case _CVXEVT_MOUSELBDOUBLECLICK_: {
        const int fx = _pListFrame->GetX(), fy = _pListFrame->GetY();
        // The right and bottom edges are outside: a frame at x 100 with width 50 covers 100 to
        // 149. Merely moving the mouse out of the frame closes the list, and the event still
        // counts as not handled.
        const bool inside = in.x >= fx && in.x < fx + _pListFrame->GetWidth() && in.y >= fy &&
                            in.y < fy + _pListFrame->GetHeight();
        if (!inside) _Closed = true;
        break;
      }
      default: break;
    }
  }
  return 0;
}

bool CDropDown::HasLine(const char* upperText) const {
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    auto* line = dynamic_cast<CNewListBoxString*>(*it);
    if (line && Windows::stricmp(line->GetShownText(), upperText) == 0) return true;
  }
  return false;
}

// A text that is already listed, whatever its case, is dropped without notice, even if its value
// differs.
void CDropDown::AddEntry(const char* text, int value, bool selectable) {
  const std::string upper = Upper(text);
  if (HasLine(upper.c_str())) return;
  const Look look = LookOf(_Mode);
  auto* choice =
      new CSelectableListBoxString(_pFont, upper.c_str(), _pBoxFrame->GetWidth() - 20, value, NOID);
  choice->SetDropShadow(false);
  choice->_Enabled = true;
  choice->SetSelectable(selectable);
  choice->_Colour = TrueToHigh(look.choice[0], look.choice[1], look.choice[2]);
  // Must be tested before the entry is added. The first line of an empty list becomes the choice
  // even when it is not selectable; if a disabled line came first, nothing is chosen
  // automatically.
  if (_pList->IsEmpty()) _pSelected = choice;
  _pList->AddEntry(choice);
  _pList->SetSelection(choice);
}

// The line is not a CSelectableListBoxString and has no value, so RemoveEntry and SetSelection
// pass over it; RemoveAndDeleteAll does take it.
void CDropDown::AddDisabledEntry(const char* text) {
  const std::string upper = Upper(text);
  if (HasLine(upper.c_str())) return;
  _pList->AddEntry(new CNewListBoxString(_pFont, upper.c_str(), _pBoxFrame->GetWidth() - 20,
                                         TrueToHigh(128, 128, 128), false, false));
}

void CDropDown::ForgetRemoved(CNewListBoxEntry* entry) {
  if (entry == _pSelected) _pSelected = nullptr;
}

// Removes every choice with this value. If the current choice was among them, the box is left
// without one and GetInt gives -1.
void CDropDown::RemoveEntry(int value) {
  for (auto it = _pList->Head(); !it.IsNone();) {
    // Fetched first, since the node is gone after Remove.
    auto next = it.Next();
    auto* choice = dynamic_cast<CSelectableListBoxString*>(*it);
    if (choice && choice->_Value == value) {
      ForgetRemoved(choice);
      _pList->Remove(it);
      delete choice;
    }
    it = next;
  }
  _pList->ResetPos();
}

void CDropDown::RemoveAndDeleteAll() {
  // The entries are deleted while the nodes still lead to them; RemoveAll then drops the nodes.
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) delete *it;
  _pList->RemoveAll();
  _pSelected = nullptr;
  _pList->ResetPos();
}

// With several choices of the same value the last one wins, and an unknown value clears the
// choice. The box is neither opened nor closed.
void CDropDown::SetSelection(int value) {
  _pSelected = nullptr;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    auto* choice = dynamic_cast<CSelectableListBoxString*>(*it);
    if (choice && choice->_Value == value) _pSelected = choice;
  }
}

// A choice whose own value is -1 cannot be told from no choice.
int CDropDown::GetInt() const { return _pSelected ? _pSelected->_Value : -1; }

const char* CDropDown::GetSelectedString() const {
  return _pSelected ? _pSelected->GetShownText() : nullptr;
}

int CDropDown::GetSize() const { return _pList->GetSize(); }

// Sizes the frame, not the list box. The height asked for can only raise the minimum of list
// height + 16, and the content caps the result: with list height 70, total height 42 and b = 18,
// asking for 200 gives min(42 + 8 + 18, 200) = 68.
void CDropDown::Resize(int height) {
  const int b = _pBoxFrame->GetHeight();
  int wanted = _pList->GetListHeight() + 16;
  if (height > wanted) wanted = height;
  const int fit = _pList->GetTotalHeight() + 8 + b;
  const int newHeight = fit < wanted ? fit : wanted;
  const uint16_t normal = TrueToHigh(116, 101, 94);
  const DropDownMode mode = _Mode;
  _Mode = DROPDOWN_NORMAL;  // made again in the normal look's colours
  MakeListFrame(newHeight, normal, -1, normal);
  // AddEntry takes its text colour from _Mode, so the real look has to be put back.
  _Mode = mode;
}
