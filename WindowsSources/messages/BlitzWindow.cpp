// The blitz window.
#include "messages/BlitzWindow.h"

#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewRadioButton.h"
#include "graphics/SpriteList.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "messages/MessageFonts.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"

using namespace MessageFonts;

namespace {

// Offers the usable neighbours of one province as blitz targets and posts the chosen one to the
// selected units. The constructor adds one radio entry per neighbour, identified by its province
// number, and keeps the same numbers in _Neighbours, so Draw can print each name beside its
// button. Update passes events to the radio group first and then to OK, which runs Go and closes
// the window. Draw moves the controls to image coordinates and back to screen coordinates
// afterwards, where the mouse finds them.
constexpr const char* kRadio = "gfx\\settings\\btn_radio.bmp";
constexpr int kRowTop = 30;
constexpr int kRowStep = 18;
constexpr int kOKTop = 148;

}  // namespace

CBlitzWindow::CBlitzWindow(int province) : _Province(province) {
  CWindow::Init(nullptr, CPoint{kWidth, kHeight}, 16);
  if (!CVXGame::IsMultiPlayer()) {
    SetLocalForcedPause(true);
    // Remembered so that the destructor lifts only a pause this window raised.
    _RaisedPause = true;
  }
  _pRadio = new CNewRadioButton;
  _pRadio->SetDestinationImage(_pImage);
  if (const CProvince* here = CProvince::GetProvince(province)) {
    for (int i = 0; i < here->GetUsableNeighborCount(); ++i) {
      const int neighbour = here->GetNeighborRecord(i).neighbor;
      CVXMenuBtn* button = _pRadio->AddEntry(kRadio, neighbour, false);
      button->SetGroupOffset(0, kRowStep * i);
      button->SetWholeBox(true);
      _Neighbours.push_back(neighbour);
    }
  }
  // An entry is chosen from the start, so OK can be pressed at once; with no usable neighbour
  // there is nothing to select.
  if (!_Neighbours.empty()) _pRadio->SelectFirst();
  _pOK = new CVXGenericButton(TextStrings.GetString("OK"), FontOf(k14Bold), 64);
  _pOK->SetHotKey(13);
  _pOK->SetDestinationImage(_pImage);
  PlaceButtons(_X, _Y);
  if (gpInterface) gpInterface->AddWindow(this);
}

CBlitzWindow::~CBlitzWindow() {
  if (gpInterface) gpInterface->RemoveWindow(this);
  if (_RaisedPause && !CVXGame::IsMultiPlayer()) SetLocalForcedPause(false);
  if (gpPlayer) gpPlayer->BlitzWindowClosed(this);
  delete _pOK;
  delete _pRadio;
}

void CBlitzWindow::PlaceButtons(int dx, int dy) {
  _pRadio->MoveToAll(dx + 10, dy + kRowTop);
  _pOK->MoveTo(dx + kWidth / 2 - _pOK->GetWidth() / 2, dy + kOKTop);
}

int CBlitzWindow::Draw(CVXDrawType type) {
  Redraw();
  if (CFont* bold = FontOf(k14Bold)) {
    bold->PrintDropCenter(TextStrings.GetString("SELECT_BLITZ"), _Width / 2, 8, _pImage, White());
    for (size_t i = 0; i < _Neighbours.size(); ++i) {
      const CProvince* neighbour = CProvince::GetProvince(_Neighbours[i]);
      const char* name = neighbour ? neighbour->GetName() : nullptr;
      // Uses the same row step as the buttons: the third name (i = 2) is printed at y 30 + 36 =
      // 66.
      bold->PrintDrop(name ? name : "", 40, kRowTop + kRowStep * static_cast<int>(i), _pImage,
                      White());
    }
  }
  // The controls draw into the window's own image, so they need places relative to its corner.
  PlaceButtons(0, 0);
  _pRadio->Draw(type);
  _pOK->Draw(type);
  const int result = CWindow::Draw(type);
  PlaceButtons(_X, _Y);
  return result;
}

int CBlitzWindow::Update(CVXEvent* event) {
  CVXID first;
  // The window closes itself as soon as no unit is selected; room for one id is enough to find
  // that out.
  if (LocalSelectedUnits(&first, 1) == 0) return UPDATE_DELETE_ME;
  PlaceButtons(_X, _Y);
  if (const int result = _pRadio->Update(event)) return result;
  if (const int result = _pOK->Update(event)) {
    // Other answers from the button are passed on and leave the window open.
    if (!_pOK->IsPressed() && !_pOK->IsClicked()) return result;
    Go();
    return UPDATE_DELETE_ME;
  }
  return CWindow::Update(event);
}

void CBlitzWindow::Go() {
  CVXID units[kMaxUnits];
  const int count = LocalSelectedUnits(units, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    auto* event = new CVXIntEvent(_CVXEVT_UNIT_SET_BLITZ_DEST_, units[i]);
    event->GetBlock()->value = _pRadio->GetSelected();
    PostGlobalEvent(event);
  }
}
