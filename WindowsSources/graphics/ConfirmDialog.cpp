// The confirm dialog: the panel composed once, and the two buttons.
#include "graphics/ConfirmDialog.h"

#include "graphics/NewListBox.h"
#include "graphics/Window.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/Player.h"
#include "script/NewText.h"

// Lays out a question box around its text, draws the fixed parts into one panel image, and
// afterwards only blits that panel and runs two live buttons. The constructor measures the wrapped
// text first, since panel height, vertical position and button row all follow from it. Update
// gives OK the event before CANCEL and returns 1 on a click, and the owner then deletes the
// dialog.
CConfirmDialog::CConfirmDialog(const char* text, int action, CVXPlayer* player)
    : _Action(action), _pPlayer(player) {
  const int W = CVideo::GetBackBufferWidth(), H = CVideo::GetBackBufferHeight();
  _X = W / 2 - 160;
  const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
  auto* list = new CNewListBox(288, H, LISTBOX_DEFAULT, 0);
  list->AddText(text, white);
  // With T = 40 on an 800 by 600 screen the panel is 160 high at (240, 220), and the buttons sit
  // at y 350, centred on x 480 and 320.
  const int T = list->GetTotalHeight();
  _pPanel = MakeWindowPanel(320, T + 120, 16);
  if (_pPanel) {
    list->MoveTo(16, 50);
    list->SetDestinationImage(_pPanel);
    list->Draw(DRAW_NORMAL);
  }
  // The text is already drawn into the panel, so the list is no longer needed.
  delete list;
  _Y = H / 2 - (T + 120) / 2;
  CFont* large = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond24bold.bmp") : nullptr;
  CFont* bold = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14bold.bmp") : nullptr;
  if (_pPanel && large)
    large->PrintDropCenter(TextStrings.GetString("DWMLORD"), 160, 18, _pPanel, white);
  if (_pPanel && bold) {
    bold->PrintDropCenter(TextStrings.GetString("DWAREYOUSURE1"), 160, T + 70, _pPanel, white);
    bold->PrintDropCenter(TextStrings.GetString("DWAREYOUSURE2"), 160, T + 84, _pPanel, white);
  }
  _pOK = new CVXOKButton(TextStrings.GetString("OK"), bold, 64);
  _pCancel = new CVXCancelButton(TextStrings.GetString("CANCEL"), bold, 64);
  _pOK->MoveTo(_X + 240 - _pOK->GetWidth() / 2, _Y + T + 90);
  _pCancel->MoveTo(_X + 80 - _pCancel->GetWidth() / 2, _Y + T + 90);
}

// The player is only borrowed and stays alive.
CConfirmDialog::~CConfirmDialog() {
  delete _pPanel;
  delete _pOK;
  delete _pCancel;
}

int CConfirmDialog::Update(CVXEvent* event) {
  int r = _pOK->Update(event);
  if (_pOK->IsClicked()) {
    if (_pPlayer) _pPlayer->PerformConfirmedAction(static_cast<VXConfirmedPlayerAction>(_Action));
    return 1;
  }
  // An event that OK has handled does not reach CANCEL.
  if (r != 0) return r;
  r = _pCancel->Update(event);
  return _pCancel->IsClicked() ? 1 : r;
}

int CConfirmDialog::Draw(CVXDrawType type) {
  if (_pPanel && CVideo::pBackBuffer) _pPanel->Draw(_X, _Y, CVideo::pBackBuffer);
  _pOK->Draw(type);
  _pCancel->Draw(type);
  return 0;
}
