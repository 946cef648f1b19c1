// The connection page, the local-network page and the TCP/IP page.
#include "frontend/FrontEndConnection.h"

#include <cstring>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/stubs.h"
#include "core/TextFormat.h"
#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/EditBox.h"
#include "graphics/MessageBox.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/event.h"
#include "session/timer.h"

namespace {

// Leads the player from a typed name to a network session and on to a room. A page reports its end
// with UPDATE_DELETE_ME, having put the page to follow in _Next or called SetForward(false) for
// Back. The local-network and TCP/IP pages work on the one session object in CNetwork::pDP: their
// constructors renew it through RecreateSession, and a failed Host renews it again. Fields and
// labels are placed relative to a box, so each constructor makes the box first.
constexpr const char* kBig = "GFX\\interface\\frontend\\btn_frontend_big.bmp";
constexpr const char* kSmall = "GFX\\interface\\frontend\\btn_frontend.bmp";
constexpr const char* kDoubleBox = "GFX\\interface\\frontend\\box_doublesize.bmp";
constexpr const char* kTripleBox = "GFX\\interface\\frontend\\box_triplesize.bmp";
constexpr int kEscape = 14;

// A box centred on x = 512 at y.
CSprite* MakeBox(const char* file, int y) {
  // The caller owns the box and deletes it. A picture 200 pixels wide is placed at x = 512 - 100 =
  // 412.
  auto* box = new CSprite(file);
  box->MoveTo(512 - box->GetWidth() / 2, y);
  return box;
}

// The box with its shadow 8 pixels to the left and its label centred at the label's height.
// The label goes onto the screen over the box: printed into the box's picture, its letters
// took the picture's see-through colour.
void DrawBox(CSprite* shadow, CSprite* box, const char* key, const char* font, int textY,
             uint16_t colour) {
  if (shadow) shadow->DrawAt(box->GetX() - 8, box->GetY());
  box->DrawAt(box->GetX(), box->GetY());
  if (CFont* face = CFrontEndPageBase::Font(font))
    face->PrintCenter(TextStrings.GetString(key), box->GetX() + box->GetWidth() / 2,
                      box->GetY() + textY, CVideo::pBackBuffer, colour);
}

// The name or address field inside a box.
CEditBox* MakeField(const CSprite* box, int length, const char* text) {
  // The position is worked out once from the box, so the box must already stand where it will
  // stay; moving it later leaves the field behind.
  auto* field = new CEditBox(box->GetX() + 30, box->GetY() + 38, 115, length,
                             CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond18bold.bmp"),
                             CVideo::pBackBuffer, text);
  field->SetColor("%000");
  return field;
}

const char* OptionsName() { return gpSettings ? gpSettings->Record().playerName : ""; }

void DrawShadowed(CSprite* shadow, CVXBtn* button, CVXDrawType type) {
  if (shadow) shadow->DrawAt(button->GetX() - 8, button->GetY());
  button->Draw(type);
}

// The first button of the list whose Update reports a click, or null.
CVXBtn* Clicked(std::initializer_list<CVXBtn*> buttons, CVXEvent* event) {
  // Buttons after the clicked one don't get the event, so the caller's order decides when two
  // would react to it.
  for (CVXBtn* button : buttons) {
    button->Update(event);
    if (button->IsClicked()) return button;
  }
  return nullptr;
}

}  // namespace

// The order matters: the connection is closed while the old object still exists, and the providers
// are listed on the new one before any connect. A pDP pointer kept from before the call must not
// be used afterwards. The pages pass false after a failed Host, which leaves a fresh object
// without a connection.
void RecreateSession(bool connect) {
  if (CNetwork::pDP) CNetwork::pDP->ShutdownConnection();
  CNetwork::ShutDown();
  CNetwork::CreateDirectPlay();
  CNetwork::GetServiceProviders();
  if (connect) CNetwork::ConnectSP(1, 0x10001, nullptr);
}

// ---- Connection page ----

namespace {
struct ConnectionButton {
  const char* key;
  int hotKey;
  int y;
  int next;  // -1: back
};
// A row's position is the button's index, which GetButton hands out, so reordering the rows
// changes what callers get. A new row needs kButtons raised and space on the page: the rows stand
// 40 pixels apart and the name box follows at 510.
const ConnectionButton kConnectionButtons[CFrontEndConnection::kButtons] = {
    {"FECONNBTN_IPX", 'l', 350, PAGE_IPX},
    {"FECONNBTN_VEXNET", 'e', 390, PAGE_VEXNET},
    {"FECONNBTN_TCPIP", 'i', 430, PAGE_TCPIP},
    {"FEBTN_BACK", kEscape, 470, -1},
};
}  // namespace

CFrontEndConnection::CFrontEndConnection(const char* background) : CFrontEndPageBase(background) {
  Kestrel::CopyText(_PlayerName, OptionsName());
  for (int i = 0; i < kButtons; ++i) {
    const ConnectionButton& entry = kConnectionButtons[i];
    _pButtons[i] = MakeCentredButton(kBig, entry.key, entry.hotKey, entry.y);
  }
  _pBox = MakeBox(kDoubleBox, 510);
  _pName = MakeField(_pBox, 16, _PlayerName);
  PostMouseMove();
  TickleFrontEnd();
}

CFrontEndConnection::~CFrontEndConnection() {
  for (CVXBtn* button : _pButtons) delete button;
  delete _pBox;
  delete _pName;
}

void CFrontEndConnection::TakeName() { Kestrel::CopyText(_PlayerName, _pName->GetText()); }

int CFrontEndConnection::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  // The name field is asked first: an event it takes does not reach the buttons, whose hot keys
  // include the letters l, e and i.
  if (const int result = _pName->Update(event)) {
    if (_pName->IsEntered() && _pName->GetText()[0] != '\0') {
      _pName->SetEntered(false);
      TakeName();
    }
    return result;
  }
  for (int i = 0; i < kButtons; ++i) {
    _pButtons[i]->Update(event);
    if (!_pButtons[i]->IsClicked()) continue;
    // For Back, _Next keeps its value; the direction alone tells the two kinds of exit apart.
    if (kConnectionButtons[i].next < 0)
      SetForward(false);
    else
      _Next = kConnectionButtons[i].next;
    // Every way out keeps the typed name, confirmed or not.
    TakeName();
    return UPDATE_DELETE_ME;
  }
  return 0;
}

int CFrontEndConnection::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  DrawBox(_pBoxShadow, _pBox, "FECONN_ENTERNAME", "gfx\\fonts\\eurostilecond14bold.bmp", 11,
          CVideo::TrueToHigh(0, 0, 0));
  _pName->Draw(type);
  for (CVXBtn* button : _pButtons) DrawShadowed(_pLargeShadow, button, type);
  return 0;
}

// ---- Local network ----

CFrontEndIpx::CFrontEndIpx(const char* background) : CFrontEndPageBase(background) {
  _pHost = MakeCentredButton(kBig, "FETCPIPXBTN_HOST", 'h', 350);
  _pJoin = MakeCentredButton(kSmall, "FETCPIPXBTN_JOIN", 'j', 454);
  DisableButton(_pJoin);
  _pBack = MakeCentredButton(kBig, "FEBTN_BACK", kEscape, 510);
  _pBox = MakeBox(kTripleBox, 390);
  _pGames = new CDropDown(150, 200, DROPDOWN_NORMAL);
  _pGames->MoveTo(_pBox->GetX() + 14, _pBox->GetY() + 26);
  if (gpTimer) gpTimer->SetRunning(false);
  // The page starts from a new session object that is already connected, because Update asks for
  // sessions from its first event on.
  RecreateSession(true);
  TickleFrontEnd();
}

CFrontEndIpx::~CFrontEndIpx() {
  for (CVXBtn* button : {_pHost, _pJoin, _pBack}) delete button;
  delete _pBox;
  delete _pGames;
}

// The index is the session's number: GetInt gives it back for the chosen row and Join passes it to
// the network. It must not be -1, which Update reads as no choice.
void CFrontEndIpx::AddGame(const char* name, int index) { _pGames->AddEntry(name, index, true); }

void CFrontEndIpx::AddDisabledGame(const char* name) { _pGames->AddDisabledEntry(name); }

void CFrontEndIpx::RemoveGame(int index) { _pGames->RemoveEntry(index); }

int CFrontEndIpx::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) {
    _pHost->Up();
    return settle;
  }
  // Every event asks: the first request searches, later ones hand on the answers since.
  if (CNetwork::pDP) CNetwork::GetSessions();
  // What the list takes goes no further, so the Join button is brought up to date only on events
  // the list leaves alone.
  if (const int result = _pGames->Update(event)) return result;
  if (_pGames->GetInt() != -1)
    _pJoin->Enable();
  else
    DisableButton(_pJoin);
  // An unfolded list covers the buttons.
  if (!_pGames->IsClosed()) return 0;
  CVXBtn* clicked = Clicked({_pHost, _pJoin, _pBack}, event);
  if (clicked == nullptr) return 0;
  if (clicked == _pBack) {
    SetForward(false);
    return UPDATE_DELETE_ME;
  }
  if (clicked == _pHost) {
    // Host reports success as true, while Join below reports it as 0. The player table is cleared
    // before the host's room opens.
    if (CNetwork::pDP && CNetwork::Host(OptionsName(), nullptr)) {
      CNetwork::ClearPlayers();
      _Next = PAGE_HOST;
      return UPDATE_DELETE_ME;
    }
    RecreateSession(false);
    return UPDATE_HANDLED;
  }
  if (CNetwork::pDP &&
      CNetwork::Join(OptionsName(), static_cast<unsigned long>(_pGames->GetInt())) == 0) {
    _Next = PAGE_CLIENT;
    return UPDATE_DELETE_ME;
  }
  RecreateSession(false);
  return UPDATE_HANDLED;
}

int CFrontEndIpx::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  DrawBox(_pLargeBoxShadow, _pBox, "FETCPIPX_CHOOSEGAME", "gfx\\fonts\\eurostilecond14bold.bmp", 10,
          CVideo::TrueToHigh(255, 255, 255));
  DrawShadowed(_pLargeShadow, _pHost, type);
  DrawShadowed(_pLargeShadow, _pBack, type);
  _pJoin->Draw(type);
  _pGames->Draw(type);
  return 0;
}

// ---- TCP/IP ----

CFrontEndTcpIp::CFrontEndTcpIp(const char* background) : CFrontEndPageBase(background) {
  _pHost = MakeCentredButton(kBig, "FETCPIPXBTN_HOST", 'h', 350);
  _pJoin = MakeCentredButton(kBig, "FETCPIPXBTN_JOIN", 'j', 390);
  _pBack = MakeCentredButton(kBig, "FEBTN_BACK", kEscape, 430);
  _pBox = MakeBox(kDoubleBox, 470);
  _pAddress = MakeField(_pBox, 32, gpSettings ? gpSettings->Record().lastIp : "");
  // Join needs an address; Update repeats this test as the text changes.
  if (_pAddress->GetText()[0] == '\0') DisableButton(_pJoin);
  RecreateSession(true);
  TickleFrontEnd();
}

CFrontEndTcpIp::~CFrontEndTcpIp() {
  for (CVXBtn* button : {_pHost, _pJoin, _pBack}) delete button;
  delete _pBox;
  delete _pAddress;
}

// Only hands the address to the settings; Join also has them saved. The failure text in Join reads
// the address back from there, so this has to run before it.
void CFrontEndTcpIp::KeepAddress() {
  if (gpSettings) gpSettings->SetLastIp(_pAddress->GetText());
}

int CFrontEndTcpIp::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  // Unlike on the connection page, the buttons come first here, and the field sees only events
  // that clicked none of them.
  CVXBtn* clicked = Clicked({_pHost, _pJoin, _pBack}, event);
  if (clicked == nullptr) {
    const int result = _pAddress->Update(event);
    if (result == 0) {
      if (_pAddress->GetText()[0] != '\0')
        _pJoin->Enable();
      else
        DisableButton(_pJoin);
      return 0;
    }
    if (_pAddress->IsEntered() && _pAddress->GetText()[0] != '\0') {
      _pAddress->SetEntered(false);
      KeepAddress();
    }
    return result;
  }
  if (clicked == _pBack) {
    KeepAddress();
    SetForward(false);
    return UPDATE_DELETE_ME;
  }
  if (clicked == _pHost) {
    if (CNetwork::pDP && CNetwork::Host(OptionsName(), nullptr)) {
      CNetwork::ClearPlayers();
      KeepAddress();
      _Next = PAGE_HOST;
      return UPDATE_DELETE_ME;
    }
    RecreateSession(false);
    return UPDATE_HANDLED;
  }
  return Join();
}

// Blocks until a session answers or the searches run out, then checks the version and joins. Each
// failure returns UPDATE_HANDLED, which keeps the page open; only a successful join sets _Next and
// leaves.
int CFrontEndTcpIp::Join() {
  Windows::WSADATA data{};
  // Only a test: the startup is undone at once, and if it fails, neither the settings nor the
  // session object have been touched.
  if (Windows::WSAStartup(257, &data) != 0) return UPDATE_HANDLED;
  Windows::WSACleanup();
  KeepAddress();
  if (gpSettings) gpSettings->SaveSettings();
  // The session object is renewed as in RecreateSession, but this time the connect carries the
  // typed address.
  CNetwork::ShutDown();
  CNetwork::CreateDirectPlay();
  CNetwork::GetServiceProviders();
  if (!CNetwork::ConnectSP(1, 0x10001, _pAddress->GetText())) return UPDATE_HANDLED;
  // The page waits on the main thread: about ten seconds at most.
  for (int attempt = 0; attempt < kSearches; ++attempt) {
    // Set to 0 before each search so that the count below belongs to this round. A host that
    // answers in the third round ends the wait after about 300 ms.
    CNetwork::SetNumOfSessions(0);
    CNetwork::GetSessions();
    Windows::Sleep(100);
    if (CNetwork::GetNumOfSessions() != 0) break;
  }
  const char* title = TextStrings.GetString("FETCP_FAIL");
  if (CNetwork::GetNumOfSessions() == 0) {
    CNetwork::pDP->ShutdownConnection();
    // Static, so the text passed to the box outlives this call; the next failure overwrites it.
    static char text[200];
    FormatText(text, sizeof text, TextStrings.GetString("FETCP_FAILTEXT"),
               gpSettings ? gpSettings->Record().lastIp : "");
    new CMessageBox(title, text, 4);
    return UPDATE_HANDLED;
  }
  // Only the first session found is looked at, and Join below takes the same index 0. Checksum and
  // build must both match: an equal build with another checksum is refused.
  const Windows::DPSESSIONDESC2 found = CNetwork::GetThisSession(0);
  if (found.dwUser1 != CVXGame::_Version.checksum || found.dwUser2 != CVXGame::_Version.build) {
    new CMessageBox(title, TextStrings.GetString("VN_WRONG_VERSION"), 4);
    return UPDATE_HANDLED;
  }
  if (CNetwork::Join(OptionsName(), 0) == 0) {
    _Next = PAGE_CLIENT;
    return UPDATE_DELETE_ME;
  }
  CNetwork::pDP->ShutdownConnection();
  return UPDATE_HANDLED;
}

int CFrontEndTcpIp::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  DrawBox(_pBoxShadow, _pBox, "FETCPIPX_IPADDRESS", "gfx\\fonts\\eurostilecond20bold.bmp", 11,
          CVideo::TrueToHigh(255, 255, 255));
  _pAddress->Draw(type);
  for (CVXBtn* button : {_pHost, _pJoin, _pBack}) DrawShadowed(_pLargeShadow, button, type);
  return 0;
}
