// The page manager: pages made by number, the back stack, the hand-over to a game; and the page
// base with its shared shadows, version line and button labels.
#include "frontend/NewFrontEnd.h"

#include <cstdio>
#include <cstring>

#include "GameWrapper/SimpleSound.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/Time.h"
#include "core/File.h"
#include "frontend/FrontEndClient.h"
#include "frontend/FrontEndConnection.h"
#include "frontend/FrontEndHost.h"
#include "frontend/FrontEndMain.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontEndVexnet.h"
#include "frontend/FrontEndWinner.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/MessageBox.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/event.h"

// Runs the front end one page at a time: Activate makes a page from its number, Update feeds it
// events, and once the page answers UPDATE_DELETE_ME the manager reads its direction and next
// number, deletes it and makes the one that follows. Leaving forwards pushes the page's number on
// the back stack and leaving backwards pops one, while PAGE_START keeps the scenario name and
// leaves the front end inactive. What is needed from a finished page must be read before its
// delete. A room opened from the lobby keeps the lobby alive until the room ends.
CNewFrontEnd gFrontEnd;

// Shared by the pages and not deleted with them. The page constructor loads all four when this
// first one is null, and Destroy sets them back to null, so a later page loads them again.
CSprite* CFrontEndPageBase::_pSmallShadow = nullptr;
CSprite* CFrontEndPageBase::_pLargeShadow = nullptr;
CSprite* CFrontEndPageBase::_pBoxShadow = nullptr;
CSprite* CFrontEndPageBase::_pLargeBoxShadow = nullptr;

namespace {

constinit Kestrel::Logging gLog("frontend", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Does nothing while there is no settings record, so the page changes below can call it without a
// test.
void SaveOptions() {
  if (gpSettings) gpSettings->SaveSettings();
}

// The caller owns the sprite. It is returned even when it has no image; only the multiply type is
// then left unset.
CSprite* MakeShadow(const char* file) {
  CSprite* shadow = new CSprite(file);
  shadow->RLEEncond();
  if (CImageNode* image = shadow->GetImage()) image->SetImageType(kImageMultiply);
  return shadow;
}

const char* const kStart = "GFX\\interface\\frontend\\bg_start.bmp";
const char* const kFrontEnd = "GFX\\interface\\frontend\\bg_frontend.bmp";
const char* const kTutorial = "GFX\\interface\\frontend\\bg_tutorial.bmp";
const char* const kLobby = "GFX\\interface\\frontend\\bg_skaldnet.bmp";

// The page of a number, or null for a number without a page (or one not built yet).
CFrontEndPageBase* MakePage(int page) {
  // The caller owns the page. PAGE_START ends in the default too, because it is a request and not
  // a page.
  switch (page) {
    case PAGE_MAIN: return new CFrontEndMain(kStart);
    case PAGE_TUTORIAL: return new CFrontEndTutorial(kTutorial);
    case PAGE_SINGLE: return new CFrontEndSinglePlayer(kFrontEnd);
    case PAGE_WINNER: return new CFrontEndWinner(kStart);
    case PAGE_LOSER: return new CFrontEndLoser(kStart);
    // Without a background name the base constructor makes no image, so the base Draw paints only
    // its text lines.
    case PAGE_MOVIE: return new CFrontEndMovie(nullptr);
    case PAGE_CREDITS: return new CFrontCredits(kStart);
    case PAGE_CONNECTION: return new CFrontEndConnection(kStart);
    case PAGE_IPX: return new CFrontEndIpx(kStart);
    case PAGE_TCPIP: return new CFrontEndTcpIp(kStart);
    // The rooms made here have no lobby behind them; ActivateFromVexnet makes the ones that do.
    case PAGE_CLIENT: return new CFrontEndClient(kFrontEnd, nullptr);
    case PAGE_HOST: return new CFrontEndHost(kFrontEnd, nullptr);
    case PAGE_VEXNET: return new CFrontEndVexnet(kLobby);
    default: return nullptr;
  }
}

}  // namespace

void TickleFrontEnd() { TickleQTSoundtrack(); }

// The extra byte is the terminator, copied along with the text; a null text becomes a single zero
// byte. The caller frees the copy with delete[].
char* NewTextCopy(const char* text) {
  const size_t length = std::strlen(text ? text : "");
  char* copy = new char[length + 1];
  std::memcpy(copy, text ? text : "", length + 1);
  return copy;
}

// ---- The page base ----

CFrontEndPageBase::CFrontEndPageBase(const char* background) {
  // One pointer is enough for the test because Init sets all four together.
  if (_pSmallShadow == nullptr) Init();
  if (background != nullptr) {
    _pBackground = new CImage(background);
    _pBackground->SetImageType(kImageSystemMemory);
  }
  _Forward = true;
  _Settle = 5;
}

CFrontEndPageBase::~CFrontEndPageBase() { delete _pBackground; }

int CFrontEndPageBase::Update(CVXEvent*) {
  // Counts calls, not time: _Settle goes from 5 down to 0, and the sixth call is the first to
  // return UPDATE_NOT_HANDLED.
  if (_Settle != 0) {
    --_Settle;
    return UPDATE_HANDLED;
  }
  return UPDATE_NOT_HANDLED;
}

int CFrontEndPageBase::Draw(CVXDrawType) {
  CImage* back = pBackBuffer;
  if (back == nullptr) return 0;
  if (_pBackground != nullptr && _pBackground->HasPixels())
    _pBackground->Draw(0, 0, CRect(0, 0, 1024, 768), nullptr, back, nullptr);
  CFont* font = Font("gfx\\fonts\\eurostilecond14.bmp");
  if (font == nullptr) return 0;
  const int right = GetBackBufferWidth() - 2;
  font->PrintRight(CVXGame::_Version.text, right, 1, back, 0);
  const uint16_t accent = TrueToHigh(kAccentRed, kAccentGreen, kAccentBlue);
  // The notes share the lines at 16 and 32: with debugging on, the mod folder moves down to 32;
  // with it off, it takes 16 itself.
  int y = 16;
  if (isSuperDebug) {
    font->PrintRight("*** DEBUG ENABLED ****", right, y, back, accent);
    y = 32;
  }
  if (szModDir[0] != '\0') font->PrintRight(szModDir, right, y, back, accent);
  return 0;
}

void CFrontEndPageBase::Init() {
  // Frees the present sprites first, so that calling Init again replaces them instead of leaking
  // them.
  Destroy();
  _pSmallShadow = MakeShadow("gfx\\interface\\frontend\\btn_frontend_shadow.bmp");
  _pLargeShadow = MakeShadow("gfx\\interface\\frontend\\btn_frontend_big_shadow.bmp");
  _pBoxShadow = MakeShadow("gfx\\interface\\frontend\\box_doublesize_shadow.bmp");
  _pLargeBoxShadow = MakeShadow("gfx\\interface\\frontend\\box_triplesize_shadow.bmp");
}

void CFrontEndPageBase::Destroy() {
  for (CSprite** shadow : {&_pSmallShadow, &_pLargeShadow, &_pBoxShadow, &_pLargeBoxShadow}) {
    delete *shadow;
    *shadow = nullptr;
  }
}

void CFrontEndPageBase::DisableButton(CVXBtn* button) {
  if (button == nullptr) return;
  if (button->isDown()) button->Up();
  button->Disable();
}

CVXBtn* CFrontEndPageBase::MakeButton(const char* picture, const char* key, int hotKey) {
  auto* button = new CVXBtn(picture, 0, static_cast<char>(hotKey));
  // The label is written into the picture's pixels, so the button needs its own copy before
  // DrawTextOnButton runs; otherwise the text could show on other buttons that share the picture.
  button->Individualize();
  button->MoveTo(-100, -100);
  DrawTextOnButton(key, button);
  return button;
}

CVXBtn* CFrontEndPageBase::MakeCentredButton(const char* picture, const char* key, int hotKey,
                                             int y) {
  CVXBtn* button = MakeButton(picture, key, hotKey);
  // Half the width is taken off the centre of a 1024 pixel page: a button 200 pixels wide starts
  // at x = 412.
  button->MoveTo(512 - button->GetWidth() / 2, y);
  return button;
}

void CFrontEndPageBase::PostMouseMove() {
  const CPoint mouse = CInput::MousePosition();
  auto* move = new CVXInputEvent(_CVXEVT_MOUSEMOVE_, ALLID);
  // The position is filled in before the post, because the event is out of this method's hands
  // afterwards; nothing here deletes it.
  move->GetBlock()->x = mouse.x;
  move->GetBlock()->y = mouse.y;
  PostLocalEvent(move);
}

CFont* CFrontEndPageBase::Font(const char* file) {
  CFont* font = gpFontDB ? gpFontDB->GetFont(file) : nullptr;
  if (font == nullptr) {
    // One flag serves all file names, so only the first missing font is logged; without it each
    // Draw call would log again.
    static bool reported = false;
    if (!reported) gLog.warn("font %s is not loaded: the front end draws no text with it", file);
    reported = true;
  }
  return font;
}

void CFrontEndPageBase::DrawTextOnButton(const char* key, CVXBtn* button, CFont* font) {
  if (button == nullptr) return;
  if (font == nullptr) font = Font("gfx\\fonts\\eurostilecond14bold.bmp");
  CImageNode* picture = button->GetImage();
  if (font == nullptr || picture == nullptr) return;
  const char* text = TextStrings.GetString(key);
  // The picture holds four frames side by side. At 400 pixels wide a frame is 100, and the texts
  // are centred on 50, 150, 250 and 350.
  const int frameWidth = picture->GetWidth() / 4;
  const int y = (picture->GetHeight() - font->GetHeight()) / 2;
  const uint16_t colours[4] = {TrueToHigh(0, 0, 0), TrueToHigh(128, 128, 128),
                               TrueToHigh(128, 128, 128), TrueToHigh(255, 255, 255)};
  for (int k = 0; k < 4; ++k)
    font->PrintCenter(text, frameWidth / 2 + k * frameWidth, y, picture, colours[k]);
}

// ---- The manager ----

CNewFrontEnd::~CNewFrontEnd() {
  // The page goes first, since a room opened from the lobby was given a pointer to it.
  delete _pPage;
  _pPage = nullptr;
  DropKeptLobby();
}

void CNewFrontEnd::DropKeptLobby() {
  // A lobby that is still the current page is left alone here, as it is then owned through _pPage.
  if (_pKeptLobby == nullptr || _pKeptLobby == _pPage) return;
  delete _pKeptLobby;
  _pKeptLobby = nullptr;
}

void CNewFrontEnd::ActivateFromVexnet(int page, CFrontEndVexnet* lobby) {
  if (page != PAGE_CLIENT && page != PAGE_HOST) return;
  TickleFrontEnd();
  if (page == PAGE_HOST) _Seed = SeedFromTime();
  // The old _pPage is replaced without a delete, because the lobby is to live on; from here it is
  // owned through _pKeptLobby. Nothing is pushed either: with 0 and 3 stacked, leaving the room
  // backwards leads to page 3, not to the lobby.
  _pKeptLobby = lobby;
  if (page == PAGE_HOST)
    _pPage = new CFrontEndHost(kFrontEnd, lobby);
  else
    _pPage = new CFrontEndClient(kFrontEnd, lobby);
  _Active = true;
}

int32_t CNewFrontEnd::SeedFromTime() {
  Windows::SYSTEMTIME time{};
  Windows::GetSystemTime(&time);
  const uint32_t words[8] = {time.wYear, time.wMonth,  time.wDayOfWeek, time.wDay,
                             time.wHour, time.wMinute, time.wSecond,    time.wMilliseconds};
  uint32_t product = 1;
  for (uint32_t word : words) product *= word;
  return static_cast<int32_t>(product);
}

void CNewFrontEnd::Push(int page) {
  // The page graph never stacks more than three numbers; a deeper chain keeps the newest ones.
  if (_StackCount == kStackSize) {
    // With ten numbers stored, entries 1 to 9 move to 0 to 8, the oldest is lost and the new one
    // goes in at 9.
    std::memmove(_Stack, _Stack + 1, sizeof(int32_t) * (kStackSize - 1));
    --_StackCount;
  }
  _Stack[_StackCount++] = page;
}

int CNewFrontEnd::Pop() {
  // An empty stack goes back to the main menu.
  if (_StackCount == 0) return PAGE_MAIN;
  return _Stack[--_StackCount];
}

void CNewFrontEnd::Activate(int page) {
  TickleFrontEnd();
  // Only these two pages get a new seed here; the others leave _Seed as it was.
  if (page == PAGE_SINGLE || page == PAGE_HOST) _Seed = SeedFromTime();
  // The main menu is the root: pages visited before it can no longer be reached by going back.
  if (page == PAGE_MAIN) _StackCount = 0;
  CFrontEndPageBase* made = MakePage(page);
  if (made != nullptr) {
    // The old pointer is overwritten, not deleted, so the former page must be gone by now; Update
    // deletes it before it calls Activate.
    _pPage = made;
    _Active = true;
  } else if (page == PAGE_VEXNET) {
    // The lobby page could not be made: say so and show the main menu instead.
    char first[512], second[512];
    Kestrel::CopyText(first, TextStrings.GetString("VN_NO_NAME_SERVER"));
    Kestrel::CopyText(second, TextStrings.GetString("VN_NAME"));
    new CMessageBox(first, second, 666);
    _pPage = new CFrontEndMain(kStart);
    _Active = true;
  }
  TickleFrontEnd();
}

void CNewFrontEnd::Deactivate() {
  // Drops the page whatever its state; the back stack, the seed and the scenario name stay as they
  // are.
  _Active = false;
  delete _pPage;
  _pPage = nullptr;
  DropKeptLobby();
}

int CNewFrontEnd::Update(CVXEvent* event) {
  if (_pPage == nullptr) return 0;
  const int result = _pPage->Update(event);
  if (result != UPDATE_DELETE_ME) return result;
  CFrontEndPageBase* page = _pPage;
  // Done before the direction is looked at, so the name is kept whether the player goes on or
  // back.
  if (page->GetThis() == PAGE_CONNECTION) {
    if (const char* name = page->GetPlayerName(); name != nullptr && gpSettings)
      gpSettings->SetPlayerName(name);
    SaveOptions();
  }
  if (!page->IsForward()) {
    _Active = false;
    // Cleared before the delete, so that the member does not point at a dying page and
    // DropKeptLobby compares with null.
    _pPage = nullptr;
    delete page;
    DropKeptLobby();
    const int previous = Pop();
    Activate(previous);
    SaveOptions();
    return UPDATE_HANDLED;
  }
  const int next = page->GetNext();
  if (next != PAGE_START) {
    // GetThis is asked while the page still exists. Going from page 2 to 7 leaves 2 on top of the
    // stack, and that is where the way back leads.
    Push(page->GetThis());
    _Active = false;
    _pPage = nullptr;
    delete page;
    DropKeptLobby();
    Activate(next);
    return UPDATE_HANDLED;
  }
  // Copied before the delete, since the text may belong to the page. Afterwards GetScenarioName
  // still returns it, although there is no page any more.
  Kestrel::CopyText(_ScenarioName, page->GetScenario());
  _StackCount = 0;
  _Active = false;
  _pPage = nullptr;
  delete page;
  DropKeptLobby();
  SaveOptions();
  return UPDATE_HANDLED;
}

int CNewFrontEnd::Draw(CVXDrawType type) {
  if (_pPage != nullptr) _pPage->Draw(type);
  return 0;
}
