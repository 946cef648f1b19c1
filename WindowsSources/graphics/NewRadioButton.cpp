// The radio group: adding, placing, drawing and the exclusive selection.
#include "graphics/NewRadioButton.h"

#include "graphics/MenuBtn.h"
#include "graphics/SpriteList.h"

namespace {

// Keeps one button of a group pressed by comparing button ids with the selected one, while a
// sprite list holds the buttons and does their drawing and event handling. Update lets the list
// handle an event first and then reads the up and down states it left, so a press becomes the new
// selection. Placement goes through MoveButtons, which works from each button's group offset and,
// on request, the group's origin.
CVXMenuBtn* Button(CDrawable* member) { return static_cast<CVXMenuBtn*>(member); }

}  // namespace

CNewRadioButton::CNewRadioButton() : _pList(new CSpriteList()) {}

CNewRadioButton::~CNewRadioButton() { delete _pList; }

// The button sits at the bare origin until the next MoveToAll or Draw applies its group offset.
CVXMenuBtn* CNewRadioButton::AddEntry(const char* picture, int id, bool lighted) {
  CVXMenuBtn* button =
      lighted ? new CVXLightedMenuButton(picture, id, 0) : new CVXMenuBtn(picture, id, 0);
  button->SetDestinationImage(_pDest);
  button->MoveTo(_X, _Y);
  _pList->AddTail(button);
  return button;
}

// With origin (100, 50) and offset (10, 20) a button goes to (110, 70) for hit-testing, or to (10,
// 20) for drawing.
void CNewRadioButton::MoveButtons(bool withOrigin) {
  const int x = withOrigin ? _X : 0, y = withOrigin ? _Y : 0;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    CVXMenuBtn* b = Button(*it);
    b->MoveTo(x + b->GetGroupOffsetX(), y + b->GetGroupOffsetY());
  }
}

void CNewRadioButton::MoveToAll(int x, int y) {
  _X = x;
  _Y = y;
  MoveButtons(true);
}

int CNewRadioButton::Draw(CVXDrawType type) {
  // Drawn at their places in the destination, hit-tested at their places on the screen.
  MoveButtons(false);
  _pList->Draw(type);
  MoveButtons(true);
  return 0;
}

// The id is stored even when no button bears it; then all buttons end up raised.
void CNewRadioButton::SetSelected(int id) {
  _Selected = id;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    CVXMenuBtn* b = Button(*it);
    if (b->GetNumber() == id)
      b->Down();
    else
      b->Up();
  }
}

void CNewRadioButton::SelectFirst() {
  if (_pList->IsEmpty()) return;
  SetSelected(Button(*_pList->Head())->GetNumber());
  // Only the first is pressed, even when a later button shares its id.
  bool first = true;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next(), first = false)
    if (!first) Button(*it)->Up();
}

void CNewRadioButton::SetUpOthers() {
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    CVXMenuBtn* b = Button(*it);
    if (b->GetNumber() != _Selected) b->Up();
  }
}

int CNewRadioButton::Update(CVXEvent* event) {
  const int result = _pList->Update(event);
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
    CVXMenuBtn* b = Button(*it);
    // With 1 selected and 2 just pressed, _Selected becomes 2 before SetUpOthers runs, so button 1
    // is the one raised.
    if (b->isDown() && b->GetNumber() != _Selected) {
      _Selected = b->GetNumber();
      SetUpOthers();
    } else if (b->isUp() && b->GetNumber() == _Selected) {
      // Clicking the selected button cannot leave the group without a choice: it is pressed again.
      b->Down();
    }
  }
  return result;
}

void CNewRadioButton::SetDestinationImage(CImage* image) {
  _pDest = image;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    Button(*it)->SetDestinationImage(image);
}

int CNewRadioButton::GetSize() const { return _pList->GetSize(); }
