// The paged event message window.
#include "messages/EventMessage.h"

#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/NewListBox.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/GameMap.h"
#include "messages/MessageFonts.h"
#include "script/NewText.h"

using namespace MessageFonts;

namespace {

// Shows a message in two states: first a short text with a scroll button, then, once that is
// pressed, the long text page by page. All text is painted straight into the window's image, so a
// change of page repaints the background before printing again. _Closed, _Page and _LastPage
// decide which buttons Draw shows and which ones Update listens to. List boxes serve here to wrap
// text into lines, which ForEachLine hands to the printing code. The button places used by Draw
// are relative to the image, those used by Update are on the screen.
constexpr int kCentre = 180;
constexpr int kButtonRow = 294;

// The lines a list box wrapped a text into.
template <class Each>
void ForEachLine(CNewListBox* list, Each each) {
  // The index counts only string entries; an entry of another kind is skipped and leaves no gap in
  // the numbering.
  int i = 0;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (auto* line = dynamic_cast<CNewListBoxString*>(*it)) each(i++, line->GetFullText());
}

}  // namespace

CEventMessage::CEventMessage(const char* title, const char* text, const char* longText,
                             int province)
    : _Province(province), _Title(title ? title : "") {
  _pNext = new CVXBtn("gfx\\interface\\btn_eventpage_right.bmp", 0, 0);
  _pPrevious = new CVXBtn("gfx\\interface\\btn_eventpage_left.bmp", 0, 0);
  _pClose = new CVXGenericButton(TextStrings.GetString("EVENTWINDOW_CLOSE"), FontOf(k14Bold), 0);
  _pClose->SetHotKey(13);
  _pScroll = new CVXBtn("gfx\\interface\\btn_scroll.bmp", 0, 0);
  _pBackground = new CSprite("gfx\\interface\\bgbox_event.bmp");
  _pOpenScroll = new CSprite("gfx\\interface\\scroll_open.bmp");
  _pPageBox = new CSprite("gfx\\interface\\box_pagenumber.bmp");
  _Closed = true;

  const int width = _pBackground->GetWidth(), height = _pBackground->GetHeight();
  CWindow::Init(nullptr, CPoint{width, height}, 8);
  // The window is exactly as large as its background, not a whole number of tiles.
  delete _pImage;
  _pImage = new CImage(width, height, 16);
  _Width = width;
  _Height = height;
  // The sprites may take the image as destination only now, after CWindow::Init's image has been
  // replaced by the one of exact size.
  _pBackground->SetDestinationImage(_pImage);
  _pBackground->MoveTo(0, 0);
  _pBackground->Draw(DRAW_NORMAL);
  _pOpenScroll->SetDestinationImage(_pImage);
  _pOpenScroll->MoveTo(0, 0);
  PrintTitle(24);

  CFont* font = FontOf(k14);
  // A temporary box that only wraps the short text to its width. The lines go into the image once,
  // so the first RedrawPage paints over them for good.
  CNewListBox shortText(200, 60, LISTBOX_DEFAULT, 0);
  shortText._pFont = font;
  shortText.AddText(text ? text : "");
  if (font)
    ForEachLine(&shortText, [&](int i, const char* line) {
      font->PrintDropCenter(line, kCentre, 68 + i * font->GetHeight(), _pImage, White());
    });

  _pText = new CNewListBox(161, 189, LISTBOX_DEFAULT, 0);
  _pText->_pFont = font;
  _pText->MoveTo(80, 68);
  _pText->AddText(longText ? longText : "");
  // Pages count from 0: 10 lines give last page 0, 11 lines give 1 and 25 lines give 2.
  _LastPage = (_pText->GetSize() - 1) / kPageLines;
  _Page = 0;
  // Without a positive province number _pGoto stays null, and the other methods test for that.
  if (_Province > 0)
    _pGoto = new CVXGenericButton(TextStrings.GetString("EVENTWINDOW_GOTO"), FontOf(k14Bold), 0);
  for (CVXBtn* button : {static_cast<CVXBtn*>(_pNext), static_cast<CVXBtn*>(_pPrevious),
                         static_cast<CVXBtn*>(_pClose), static_cast<CVXBtn*>(_pGoto),
                         static_cast<CVXBtn*>(_pScroll)})
    if (button) button->SetDestinationImage(_pImage);
  _pPageBox->SetDestinationImage(_pImage);
  _pPageBox->MoveTo(172, 229);
  PlaceButtons(_X, _Y);
  if (gpInterface) gpInterface->AddWindow(this);
}

CEventMessage::~CEventMessage() {
  if (gpInterface) gpInterface->RemoveWindow(this);
  delete _pNext;
  delete _pPrevious;
  delete _pClose;
  delete _pGoto;
  delete _pScroll;
  delete _pBackground;
  delete _pOpenScroll;
  delete _pPageBox;
  delete _pText;
}

CPoint CEventMessage::ClosePlace() const {
  // With a go-to button the pair stands around the centre line at 180: go-to ends at x 170 and
  // close begins at 190. Alone, the close button is centred.
  return _pGoto ? CPoint{190, kButtonRow} : CPoint{kCentre - _pClose->GetWidth() / 2, kButtonRow};
}

void CEventMessage::PrintTitle(int y) {
  if (CFont* title = FontOf(k24Bold))
    title->PrintDropCenter(_Title.c_str(), kCentre, y, _pImage, LightBlue());
}

void CEventMessage::DrawTextA() {
  CFont* font = FontOf(k14);
  if (font == nullptr) return;
  const int first = _Page * kPageLines;
  ForEachLine(_pText, [&](int i, const char* line) {
    if (i < first || i >= first + kPageLines) return;
    font->PrintCenter(line, kCentre, 86 + (i - first) * font->GetHeight(), _pImage, 0);
  });
}

void CEventMessage::PlaceButtons(int dx, int dy) {
  _pNext->MoveTo(dx + 204, dy + 229);
  _pPrevious->MoveTo(dx + 142, dy + 229);
  _pScroll->MoveTo(dx + 42, dy + 123);
  const CPoint close = ClosePlace();
  _pClose->MoveTo(dx + close.x, dy + close.y);
  if (_pGoto) _pGoto->MoveTo(dx + 170 - _pGoto->GetWidth(), dy + kButtonRow);
}

void CEventMessage::RedrawPage() {
  // The background must come first, since it wipes the title and text painted before; the open
  // scroll then goes under the new lines.
  _pBackground->Draw(DRAW_NORMAL);
  _pOpenScroll->Draw(DRAW_NORMAL);
  PrintTitle(22);
  DrawTextA();
}

int CEventMessage::Draw(CVXDrawType type) {
  // Drawn at their places in the window's image, then back where they take the mouse.
  PlaceButtons(0, 0);
  // Exactly one case applies: the scroll button before opening, the page arrows and number box for
  // an opened text of several pages, or neither for an opened text of one page.
  if (_Closed) {
    _pScroll->Draw(type);
  } else if (_LastPage > 0) {
    _pNext->Draw(type);
    _pPrevious->Draw(type);
    _pPageBox->Draw(type);
  }
  _pClose->Draw(type);
  if (_pGoto) _pGoto->Draw(type);
  PlaceButtons(_X, _Y);
  return CWindow::Draw(type);
}

int CEventMessage::Update(CVXEvent* event) {
  const CPoint close = ClosePlace();
  // Each button is put at its screen place just before it gets the event, so its hit test follows
  // a window that has been moved.
  _pClose->MoveTo(_X + close.x, _Y + close.y);
  if (const int result = _pClose->Update(event))
    return _pClose->IsPressed() || _pClose->IsClicked() ? UPDATE_DELETE_ME : result;
  if (_pGoto) {
    _pGoto->MoveTo(_X + 170 - _pGoto->GetWidth(), _Y + kButtonRow);
    // Anything short of a press falls through, so the remaining buttons still see the event.
    if (_pGoto->Update(event) && _pGoto->IsPressed()) {
      CGameMap::CentreOn(_Province);
      return UPDATE_HANDLED;
    }
  }
  // An opened text of several pages is dealt with entirely in this block, which ends in the base
  // class and never reaches the scroll button.
  if (!_Closed && _LastPage >= 1) {
    _pNext->MoveTo(_X + 204, _Y + 229);
    if (const int result = _pNext->Update(event); result && _pNext->IsPressed()) {
      // Clamped at the last page, so a further press just repaints it; the previous button does
      // the same at page 0.
      _Page = std::min(_Page + 1, _LastPage);
      RedrawPage();
      return result;
    }
    _pPrevious->MoveTo(_X + 142, _Y + 229);
    if (const int result = _pPrevious->Update(event); result && _pPrevious->IsPressed()) {
      _Page = std::max(_Page - 1, 0);
      RedrawPage();
      return result;
    }
    return CWindow::Update(event);
  }
  _pScroll->MoveTo(_X + 42, _Y + 123);
  if (const int result = _pScroll->Update(event); result && _pScroll->IsPressed()) {
    // Opening is one-way: no method sets _Closed again.
    _Closed = false;
    RedrawPage();
    return result;
  }
  return CWindow::Update(event);
}
