// The right-click menu: its entries, its window and the choice handed to the player.
#include "messages/RightClickMenu.h"

#include <algorithm>

#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/Player.h"
#include "messages/MessageFonts.h"
#include "session/EventClasses.h"

using namespace MessageFonts;

namespace {

// Keeps a list box of commands inside a small window of its own. Init measures the entries and
// opens the window, so entries must be added before it runs. Update follows the window's position
// and asks to be deleted once the mouse leaves it, and OnSelected hands the choice to the player.
// The list is drawn in window coordinates but takes the mouse in screen coordinates, so Update and
// Draw both move it.
constexpr int kEntryWidth = 200;
constexpr int kListX = 10;
constexpr int kListY = 12;

}  // namespace

CRightClickAction::CRightClickAction(RCDMType command, const char* text, bool enabled, int argument)
    : CSelectableListBoxString(FontOf(k14), text ? text : "", kEntryWidth, command, NOID),
      _Argument(argument) {
  CFont* font = FontOf(k14);
  _TextWidth = font ? font->Length(text ? text : "") : 0;
  _Enabled = enabled;
  _Selectable = enabled;
  _Colour = White();
  _HighlightColour = LightBlue();
}

int CRightClickWindow::Update(CVXEvent* event) {
  // The menu sees the release of a click on its entries.
  if (event && event->GetType() == _CVXEVT_MOUSELBUP_) return 0;
  return CWindow::Update(event);
}

CRightClickMenu::CRightClickMenu() : CNewListBox(200, 200, LISTBOX_DEFAULT, 0) {}

CRightClickMenu::~CRightClickMenu() {
  if (_pWindow) {
    if (gpInterface) gpInterface->RemoveWindow(_pWindow);
    delete _pWindow;
  }
  // The list base deletes the entries.
}

void CRightClickMenu::Init() {
  int height = 0, width = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    height += (*it)->GetHeight();
    width = std::max(width, (*it)->GetWidth());
  }
  // The window adds 20 and 24 pixels around the list: five entries of 12 with a widest text of 120
  // give a list of 120 by 60 in a window of 140 by 84.
  if (height > kMaxHeight) height = kMaxHeight;
  SetListSize(width, height);
  _pWindow = new CRightClickWindow;
  _pWindow->Init(nullptr, CPoint{width + 20, height + 24}, 8);
  const CPoint mouse = CInput::MousePosition();
  // The corner lies up and left of the pointer so that the mouse starts inside; otherwise the
  // first Update would end the menu.
  _pWindow->MoveTo(mouse.x - 14, mouse.y - 16);
  if (gpInterface) gpInterface->AddWindow(_pWindow);
  SetDestinationImage(_pWindow->GetImage());
  _pWindow->SetWithinScreen();
}

int CRightClickMenu::Update(CVXEvent* event) {
  const CPoint mouse = CInput::MousePosition();
  if (_pWindow == nullptr || !_pWindow->isWithin(mouse.x, mouse.y)) return UPDATE_DELETE_ME;
  MoveTo(_pWindow->GetX() + kListX, _pWindow->GetY() + kListY);
  if (const int result = CNewListBox::Update(event)) return result;
  if (event && event->GetType() == _CVXEVT_MOUSELBUP_) {
    const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
    if (_pWindow->isWithin(block->x, block->y)) return UPDATE_HANDLED;
  }
  return 0;
}

void CRightClickMenu::OnSelected(CNewListBoxEntry* entry) {
  auto* action = dynamic_cast<CRightClickAction*>(entry);
  // A grey entry returns before the window is moved away, so clicking it leaves the menu open.
  if (action == nullptr || !action->IsEnabled()) return;
  if (gpPlayer) gpPlayer->PerformRCMD(action->GetCommand(), action->GetArgument());
  // The next event finds the mouse outside and ends the menu.
  if (_pWindow) _pWindow->MoveTo(-10000, -10000);
}

int CRightClickMenu::Draw(CVXDrawType type) {
  if (_pWindow == nullptr) return 0;
  _pWindow->Redraw();
  // The entries go into the window's own image, so the list sits at its local offset while drawing
  // and then returns to its screen place for the mouse.
  MoveTo(kListX, kListY);
  CNewListBox::Draw(type);
  MoveTo(_pWindow->GetX() + kListX, _pWindow->GetY() + kListY);
  if (CImage* image = _pWindow->GetImage(); image && pBackBuffer)
    image->Draw(_pWindow->GetX(), _pWindow->GetY(), pBackBuffer);
  return 0;
}
