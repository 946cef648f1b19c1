// The main menu, the movie page and the credits.
#include "frontend/FrontEndMain.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/WindowMessages.h"
#include "core/Debug.h"
#include "core/File.h"
#include "graphics/Btn.h"
#include "graphics/Interface.h"
#include "graphics/NewListBox.h"
#include "graphics/Sound.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "multiplayer/Network.h"
#include "session/EventClasses.h"
#include "session/StartUp.h"
#include "session/timer.h"

namespace {

// Holds three pages that all lead back to the main menu's flow. The menu turns a clicked button
// into the next page's number and ends itself with UPDATE_DELETE_ME. The movie page gives up timer
// and sound when built, and its first Update takes the display back and ends. The credits read a
// text file into list entries once, then scroll them through a window of slots: Update moves the
// window on timer ticks, and Draw places the slots from the bottom upwards.
constinit Kestrel::Logging gLog("frontend", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr unsigned kDestroyMessage = 2;
constexpr int kEscapeKey = 14;

// One menu button: text key, hot key, top edge and the page it opens.
struct MainButton {
  const char* key;
  int hotKey;
  int y;
  int next;
};
const MainButton kMainButtons[CFrontEndMain::kButtons] = {
    {"FEMAINBTN_TUTORIAL", 't', 350, PAGE_TUTORIAL},
    {"FEMAINBTN_SINGLE", 's', 390, PAGE_SINGLE},
    {"FEMAINBTN_MULTIPLAYER", 'm', 430, PAGE_CONNECTION},
    {"FEMAINBTN_CREDITS", 'c', 470, PAGE_CREDITS},
    {"FEMAINBTN_EXIT", kEscapeKey, 510, -1},
};
// Index of the exit row in kMainButtons; the two must change together. That row's next of -1 is
// never used, since Update handles this index before it reads next.
constexpr int kExitButton = 4;

// Indexed by the digit after '#' in a credits line: "#6Title" shows "Title" in the 18 bold font.
const char* const kCreditFonts[9] = {"gfx\\fonts\\arial8.bmp",
                                     "gfx\\fonts\\eurostilecond10.bmp",
                                     "gfx\\fonts\\eurostilecond14.bmp",
                                     "gfx\\fonts\\eurostilecond14bold.bmp",
                                     "gfx\\fonts\\eurostilecond14.bmp",
                                     "gfx\\fonts\\eurostilecond14bold.bmp",
                                     "gfx\\fonts\\eurostilecond18bold.bmp",
                                     "gfx\\fonts\\eurostilecond20bold.bmp",
                                     "gfx\\fonts\\eurostilecond24bold.bmp"};

// The text a shown credits line holds ("" for entries without text).
const char* LineText(CNewListBoxEntry* entry) {
  // An entry of another type gives an empty text, so Draw can look at the first character without
  // a null test.
  auto* line = dynamic_cast<CNewListBoxString*>(entry);
  return line ? line->GetFullText() : "";
}

}  // namespace

// ---- Main menu ----

CFrontEndMain::CFrontEndMain(const char* background) : CFrontEndPageBase(background) {
  for (int i = 0; i < kButtons; ++i) {
    const MainButton& entry = kMainButtons[i];
    auto* button = new CVXBtn("GFX\\interface\\frontend\\btn_frontend_big.bmp", 0,
                              static_cast<char>(entry.hotKey));
    button->Individualize();
    DrawTextOnButton(entry.key, button);
    // Centres the button on x 512, the middle of the 1024 wide screen: a width of 200 gives x 412.
    button->MoveTo(512 - button->GetWidth() / 2, entry.y);
    _pButtons[i] = button;
  }
  CNetwork::ClearPlayers();
}

CFrontEndMain::~CFrontEndMain() {
  for (CVXBtn* button : _pButtons) delete button;
}

int CFrontEndMain::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  for (int i = 0; i < kButtons; ++i) {
    const int result = _pButtons[i]->Update(event);
    // A button may take an event without being clicked, for example a press; the loop then goes on
    // and the page stays.
    if (result == 0 || !_pButtons[i]->IsClicked()) continue;
    if (i == kExitButton) {
      // Exit posts a message to the main window and does not end the page, so the menu remains
      // until the window reacts.
      Windows::PostMessageA(MainWindowsHwnd, kDestroyMessage, 0, 0);
      return result;
    }
    _Next = kMainButtons[i].next;
    return UPDATE_DELETE_ME;
  }
  return 0;
}

int CFrontEndMain::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  TickleFrontEnd();
  for (CVXBtn* button : _pButtons) {
    if (_pLargeShadow) _pLargeShadow->DrawAt(button->GetX() - 8, button->GetY());
    button->Draw(type);
  }
  return 0;
}

// ---- Movie page ----

CFrontEndMovie::CFrontEndMovie(const char* background) : CFrontEndPageBase(background) {
  SetMode(640, 480, 16, debuggame ? 1 : 0);
  TickleFrontEnd();
  KillTimer();
  delete gpSound;
  // The pointer is cleared so that code testing gpSound does not reach the deleted object.
  gpSound = nullptr;
  TickleFrontEnd();
  for (int i = 0; i < 2; ++i) {
    if (pBackBuffer) pBackBuffer->Fill16Bit(0);
    CVideo::Update();
  }
}

int CFrontEndMovie::Update(CVXEvent*) {
  // The timer stopped by the constructor must run again before the game goes on; failure is fatal.
  // The display mode is set back before the pictures are restored for it.
  if (!InitTimer(15) || gpTimer == nullptr)
    _AssertRelease("Fatal error: Could not initialize timer! ");
  SetMode(1024, 768, 16, debuggame ? 1 : 0);
  RestoreAll();
  if (gpInterface) gpInterface->RefreshSide();
  SetForward(false);
  Init();
  return UPDATE_DELETE_ME;
}

// ---- Credits ----

CFrontCredits::CFrontCredits(const char* background) : CFrontEndPageBase(background) {
  _pListFont = Font("gfx\\fonts\\eurostilecond14.bmp");
  _pList = new CNewListBox(620, 460, LISTBOX_DEFAULT, 0);
  _pList->_TextColour = TrueToHigh(kAccentRed, kAccentGreen, kAccentBlue);
  _pList->_pFont = _pListFont;
  _pBackdrop = new CSprite("gfx\\interface\\frontend\\credits.bmp");
  _pTop = new CSprite("gfx\\interface\\frontend\\credits_top.bmp");
  _pBottom = new CSprite("gfx\\interface\\frontend\\credits_bottom.bmp");
  ReadCredits();
  // _Lines only borrows the entries; _pList owns them and frees them in the destructor.
  for (CNewListBox::Iterator it = _pList->Head(); !it.IsNone(); it = it.Next())
    _Lines.push_back(*it);
  _Countdown = 0;
  _NextLine = 0;
  _pBlank = new CNewListBoxString(_pListFont, " ", 620, _pList->_TextColour, false, true);
  // Every slot starts on the one shared blank, so neither Update nor Draw meets a null entry.
  for (CNewListBoxEntry*& slot : _Shown) slot = _pBlank;
}

void CFrontCredits::ReadCredits() {
  // Only a regular file is read: a folder or a pipe of that name gives empty credits.
  const std::string path = DataFilePath("db/credits.txt");
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    gLog.warn("db/credits.txt cannot be read: the credits are empty");
    return;
  }
  std::FILE* file = fopen_fixed("db/credits.txt", "rb");
  if (file == nullptr) return;
  char line[kLineSize];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    line[std::strcspn(line, "\r\n")] = '\0';
    // The end mark is tested before the general '-' case below, which would only skip the line and
    // read on.
    if (std::strncmp(line, "-END", 4) == 0) break;
    const char* text = line;
    // Only 0 to 8 count as a font digit; "#9" stays as ordinary text.
    if (line[0] == '#' && line[1] >= '0' && line[1] <= '8') {
      if (CFont* font = Font(kCreditFonts[line[1] - '0'])) _pList->_pFont = font;
      text = line + 2;
    }
    if (text[0] == '-') continue;  // adds nothing; a font it chose stays for the next line
    _pList->AddText(text);
    // A font digit holds for one added line; the next falls back to the list's font.
    _pList->_pFont = _pListFont;
  }
  std::fclose(file);
}

CFrontCredits::~CFrontCredits() {
  delete _pList;
  // _pBlank was never added to the list and needs its own delete. _Shown holds borrowed pointers
  // only.
  delete _pBlank;
  delete _pBackdrop;
  delete _pTop;
  delete _pBottom;
  RestoreAll();
  if (gpInterface) gpInterface->RefreshSide();
  Init();
}

int CFrontCredits::Update(CVXEvent* event) {
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  if (event == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_KEYUP_:
    case _CVXEVT_MOUSELBUP_: SetForward(false); return UPDATE_DELETE_ME;
    case _CVXEVT_TIMER_TICK_LOOP_:
      if (_Countdown == 0) {
        std::memmove(_Shown, _Shown + 1, sizeof(_Shown[0]) * (kShown - 1));
        if (_NextLine >= 0 && _NextLine < GetLineCount()) {
          _Shown[kShown - 1] = _Lines[static_cast<size_t>(_NextLine)];
        } else {
          _Shown[kShown - 1] = _pBlank;
          // After the last line one blank enters, and the increment below turns -1 into 0, so the
          // credits start again. With no lines read, only blanks follow.
          _NextLine = -1;
        }
        _Countdown = _Shown[kShown - 1]->GetHeight();
        ++_NextLine;
      }
      --_Countdown;
      return 0;
    default: return 0;
  }
}

int CFrontCredits::Draw(CVXDrawType type) {
  if (pBackBuffer == nullptr) return 0;
  pBackBuffer->Fill16Bit(0);
  _pBackdrop->DrawAt(0, 0);
  int y = _Countdown + 758;
  for (int slot = kShown - 1; slot >= 1; --slot) {
    CNewListBoxEntry* line = _Shown[slot];
    // A line starting with '!' is not drawn but still takes up its height.
    if (LineText(line)[0] != '!') {
      line->MoveTo(480, y);
      line->Draw(type);
    }
    y -= line->GetHeight();
  }
  _pTop->DrawAt(440, 0);
  _pBottom->DrawAt(440, 767 - _pBottom->GetHeight());
  return 0;
}
