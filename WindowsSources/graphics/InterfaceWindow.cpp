// The formatted box with buttons: routing events to its buttons, drawing them and their tips.
#include "graphics/InterfaceWindow.h"

#include "graphics/Btn.h"
#include "graphics/SpriteList.h"

// Keeps a list of buttons in a message box and turns a click into a call of HandleButtonPressed
// with the button's number, which a subclass can answer. The buttons' offsets are shared state:
// Update and the rollover lookup set them to the window's position, while Draw sets them to zero
// to paint into the box's image, so each sets its own before using a button.
CInterfaceWindow::CInterfaceWindow(bool flag, CVXCountryID country)
    : CNiceMsgBoxBase(country), _pButtons(new CSpriteList), _Flag(flag) {}

CInterfaceWindow::~CInterfaceWindow() { delete _pButtons; }

void CInterfaceWindow::AddButton(CVXBtn* button) {
  if (button == nullptr) return;
  button->SetWholeBox(true);
  _pButtons->AddTail(button);
}

void CInterfaceWindow::Init() { CNiceMsgBoxBase::Init(); }

int CInterfaceWindow::Update(CVXEvent* event) {
  int result = 0;
  for (auto it = _pButtons->Head(); !it.IsNone() && result == 0; it = it.Next()) {
    if (it.IsRemoved()) continue;
    auto* button = static_cast<CVXBtn*>(*it);
    button->SetOffset(_X, _Y);
    // The state is worked out anew on each event, so a changed answer of IsDisabled takes effect
    // at the next one.
    button->Enable();
    if (IsDisabled(button->GetNumber())) {
      if (button->isDown()) button->Up();
      button->Disable();
    }
    result = button->Update(event);
    if (button->IsClicked()) return HandleButtonPressed(button->GetNumber());
  }
  if (result != 0) return result;
  return CWindow::Update(event);
}

int CInterfaceWindow::Draw(CVXDrawType type) {
  for (auto it = _pButtons->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    auto* button = static_cast<CVXBtn*>(*it);
    button->SetOffset(0, 0);
    button->SetDestinationImage(_pImage);
  }
  // The buttons are painted into _pImage before CWindow::Draw handles the window.
  _pButtons->Draw(type);
  return CWindow::Draw(type);
}

const char* CInterfaceWindow::GetWindowInstantRollover(CPoint& point) {
  for (auto it = _pButtons->Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    auto* button = static_cast<CVXBtn*>(*it);
    // The point is on the screen; the buttons lie in the window.
    button->SetOffset(_X, _Y);
    if (button->WithinBox(point.x, point.y)) return GetButtonRollover(button->GetNumber());
  }
  return "";
}

int CInterfaceWindow::GetExtraSize() {
  // Buttons 20 and 24 pixels high give 24 + 28 = 52.
  int sum = 0;
  for (auto it = _pButtons->Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) sum += static_cast<CVXBtn*>(*it)->GetHeight() + 4;
  return sum;
}
