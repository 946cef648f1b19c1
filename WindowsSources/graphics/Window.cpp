// The window base: size and placement, the frame composed from tiles, the copy through the
// S-buffer, and dragging and clicks.
#include "graphics/Window.h"

#include <algorithm>

#include "WindowsCompat/Logging.h"
#include "core/NotBuilt.h"
#include "graphics/Input.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteList.h"
#include "graphics/WindowsTiles.h"
#include "graphics/imagebase.h"
#include "session/Game.h"
#include "session/event.h"

// Composes a window's frame once and then copies the finished image. Init rounds the size to whole
// tiles, makes the image and calls Redraw, which paints it from a tile set shared between windows.
// Draw copies it through the single static S-buffer and goes on to the children only if the copy
// reports something shown. Update lets the children take an event first, then turns what is left
// into dragging or a request to come to the front.
CSBufferRows CWindow::_SBuffer;
CPoint CWindow::_CenterPos = kWindowCascadeStart;
CWindow* CWindow::_pLastWindow = nullptr;

namespace {

static constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

}  // namespace

void CWindow::InitClass() {
  _SBuffer.Shutdown();
  _SBuffer.ClearSBuffer();
}

void CWindow::ClearSBuffer() { _SBuffer.ClearSBuffer(); }

void CWindow::ShutdownClass() { _SBuffer.Shutdown(); }

CWindow::CWindow(CPoint* position, CPoint size, int tileSize) {
  if (position == nullptr) {
    Init(nullptr, size, tileSize);
    return;
  }
  // Works on a copy, so the caller's point keeps its value. On a back buffer 1024 wide, a window
  // 300 wide asked for at 900 is first pulled to 768 and then to 724.
  CPoint at = *position;
  const int backWidth = GetBackBufferWidth(), backHeight = GetBackBufferHeight();
  if (at.x > backWidth - 256) at.x = backWidth - 256;
  if (at.x + size.x > backWidth) at.x = backWidth - size.x;
  if (at.y < 32) at.y = 32;
  if (at.y + size.y > backHeight) at.y = backHeight - size.y;
  Init(&at, size, tileSize);
}

CWindow::~CWindow() {
  delete _pChildList;
  _pChildList = nullptr;
  delete _pImage;
  _pImage = nullptr;
  // The tutorial reads the last window; it must never see one that is gone.
  if (_pLastWindow == this) _pLastWindow = nullptr;
}

void CWindow::Init(CPoint* position, CPoint size, int tileSize) {
  _Dragging = false;
  switch (tileSize) {
    case 8:
      _pTiles = gpWindowsTiles8;
      _TileSize = 8;
      break;
    case 7:
      _pTiles = gpWindowsTiles7;
      _TileSize = 8;
      break;
    default:
      if (tileSize != 16) gLog.warn("window tile size %d is not 16, 8 or 7: 16 is used", tileSize);
      _pTiles = gpWindowsTiles16;
      _TileSize = 16;
      break;
  }
  // A second Init (a subclass setting itself up again) replaces the first one's parts.
  delete _pChildList;
  _pChildList = new CSpriteList;
  const int T = _TileSize;
  // Rounded down to whole tiles, with three as the least so that an edge tile fits between the
  // corners: with 16-pixel tiles 100 becomes 96 and 40 becomes 48.
  _Width = std::max(3 * T, size.x) / T * T;
  _Height = std::max(3 * T, size.y) / T * T;
  delete _pImage;
  _pImage = new CImage(_Width, _Height, 16);
  if (position != nullptr) {
    _X = position->x;
    _Y = position->y;
  } else {
    // Taken before the step, so the cascade's first window opens at the start itself. x goes 300,
    // 308 and so on up to 700; the step to 708 puts the next window back at the start.
    CPoint at = CVXGame::IsTutorial() ? CPoint{8, 50} : _CenterPos;
    _CenterPos.x += 8;
    _CenterPos.y += 8;
    if (_CenterPos.x > 700) _CenterPos = kWindowCascadeStart;
    if (at.y + size.y > 700) at.y = 700 - size.y;
    _X = at.x;
    _Y = at.y;
  }
  // Called from the CWindow constructor this runs CWindow::Redraw even for a subclass, whose part
  // does not exist yet; a subclass that calls Init in its own constructor body gets its own
  // override.
  Redraw();
  _pLastWindow = this;
}

void CWindow::Redraw() {
  _ClipRect = CRect(0, 0, GetBackBufferWidth() - 1, GetBackBufferHeight() - 1);
  if (_pImage == nullptr) return;
  if (_pTiles == nullptr) {
    ReportNotBuilt("the window tile sets (gpWindowsTiles16/8/7)");
    return;
  }
  const int T = _TileSize, C = _Width / T, R = _Height / T;
  auto put = [&](int slot, int x, int y) {
    CSprite* tile = _pTiles->GetTile(slot);
    if (tile == nullptr) return;
    tile->SetDestinationImage(_pImage);
    tile->DrawAt(x, y);
    tile->SetDestinationImage(nullptr);  // the tiles are shared by every window
  };
  // The corners take the first and last index, the rest runs between them: 96 by 64 in 16-pixel
  // tiles is 4 corners, 12 edge tiles and 8 centre tiles.
  put(CWindowsTiles::TOP_LEFT, 0, 0);
  put(CWindowsTiles::TOP_RIGHT, _Width - T, 0);
  for (int i = 1; i <= C - 2; ++i) put(CWindowsTiles::TOP, i * T, 0);
  put(CWindowsTiles::BOTTOM_LEFT, 0, _Height - T);
  put(CWindowsTiles::BOTTOM_RIGHT, _Width - T, _Height - T);
  for (int i = 1; i <= C - 2; ++i) put(CWindowsTiles::BOTTOM, i * T, _Height - T);
  for (int j = 1; j <= R - 2; ++j) {
    put(CWindowsTiles::LEFT, 0, j * T);
    put(CWindowsTiles::RIGHT, _Width - T, j * T);
    for (int i = 1; i <= C - 2; ++i) put(CWindowsTiles::CENTRE, i * T, j * T);
  }
}

int CWindow::Draw(CVXDrawType type) {
  // Wholly above or below the screen: nothing, not even the children.
  if (!_SBuffer.DrawThrough(_pImage, _X, _Y)) return 0;
  if (_pChildList) _pChildList->Draw(type);
  return 0;
}

int CWindow::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const unsigned type = event->GetType();
  if (type == _CVXEVT_CLOSEALLWINDOWS_) return UPDATE_DELETE_ME;
  if (_pChildList) {
    const int taken = _pChildList->Update(event);
    if (taken != 0) {
      if (!CInput::LeftButtonHold()) _Dragging = false;
      return taken;
    }
  }
  int result = UPDATE_NOT_HANDLED;
  const bool held = CInput::LeftButtonHold();
  const int mx = CInput::MousePosition().x, my = CInput::MousePosition().y;
  // Tested before isWithin, because a fast mouse can be outside the window when the event comes.
  if (_Dragging && type == _CVXEVT_MOUSELBHELD_ && held) {
    _X = mx - _GrabX;
    _Y = my - _GrabY;
    SetWithinScreen();
    result = UPDATE_HANDLED;
  }
  if (isWithin(mx, my)) {
    switch (type) {
      case _CVXEVT_MOUSEMOVE_:
      case _CVXEVT_MOUSELBDOUBLECLICK_: result = UPDATE_HANDLED; break;
      case _CVXEVT_MOUSELBUP_:
        _Dragging = false;
        result = UPDATE_HANDLED;
        break;
      case _CVXEVT_MOUSELBDOWN_:
        if (held) {
          _Dragging = true;
          // Grabbed at 350, 120 on a window at 300, 100, the offset is 50, 20; a mouse at 400, 200
          // then moves the window to 350, 180.
          _GrabX = mx - _X;
          _GrabY = my - _Y;
          result = UPDATE_TO_FRONT;
        }
        break;
      default: break;
    }
  }
  // Also ends a drag whose release happened outside the window.
  if (!held) _Dragging = false;
  return result;
}

bool CWindow::isWithin(int x, int y) const {
  return x >= _X && x <= _X + _Width && y >= _Y && y <= _Y + _Height;
}

void CWindow::SetWithinScreen() {
  if (_X < 0) _X = 0;
  if (_Y < 0) _Y = 0;
  // The extra 1 matches isWithin, which counts the far edge: 96 wide on 1024 stops at 927, and 927
  // + 96 is the last column, 1023.
  if (_X > GetBackBufferWidth() - _Width - 1) _X = GetBackBufferWidth() - _Width - 1;
  if (_Y > GetBackBufferHeight() - _Height - 1) _Y = GetBackBufferHeight() - _Height - 1;
}

CImage* CWindow::ReleaseImage() {
  CImage* image = _pImage;
  _pImage = nullptr;
  return image;
}

CImage* MakeWindowPanel(int width, int height, int tileSize) {
  // The panel's window lives only to compose the frame: the last real window stays the one the
  // tutorial looks at.
  CWindow* const last = CWindow::_pLastWindow;
  CImage* image = nullptr;
  {
    CWindow panel(nullptr, CPoint{width, height}, tileSize);
    image = panel.ReleaseImage();
  }
  CWindow::_pLastWindow = last;
  return image;
}
