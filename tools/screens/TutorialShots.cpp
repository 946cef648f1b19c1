// The in-game helpers' tour of the screens tool: each step presses the keys or clicks the buttons
// the player would and checks what they did before the next picture.
#include "tools/screens/TutorialShots.h"

#include <cstring>

#include "frontend/FrontEndMain.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontEndWinner.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/ButtonDB.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/QuestionBox.h"
#include "mapview/Console.h"
#include "mapview/Player.h"
#include "mapview/Tutorial.h"
#include "messages/InGameMenu.h"
#include "session/Game.h"

namespace {

constexpr int kF12 = 123;
constexpr int kSettle = 12;  // a new page takes its first events without acting on them
int gStep = 0;
int gWaited = 0;
const SScreensTool* gTool = nullptr;

bool Fail(const char* what) {
  gTool->fail(what);
  return true;
}

bool Next(int frames) {
  gTool->wait(frames);
  ++gStep;
  return false;
}

void ClickButton(CVXBtn* button) {
  const int x = button->GetX() + button->GetWidth() / 2;
  const int y = button->GetY() + button->GetHeight() / 2;
  gTool->pointAt(x, y);
  gTool->click(x, y);
}

void TypeLine(const char* text) {
  for (const char* c = text; *c; ++c) gTool->type(*c);
  gTool->type(13);
}

int PageKind() {
  CFrontEndPageBase* page = gFrontEnd.GetPage();
  return gFrontEnd.IsActive() && page ? page->GetThis() : -1;
}

template <class Kind>
Kind* OpenWindow() {
  if (gpInterface == nullptr) return nullptr;
  CWindowList& list = gpInterface->GetWindowList();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved())
      if (auto* window = dynamic_cast<Kind*>(*it)) return window;
  return nullptr;
}

bool ConsoleSays(const char* line) {
  for (int i = 0; gpConsole && i < gpConsole->GetLineCount(); ++i)
    if (std::strcmp(gpConsole->GetLine(i), line) == 0) return true;
  return false;
}

}  // namespace

bool DriveTutorial(const SScreensTool& tool) {
  gTool = &tool;
  switch (gStep) {
    case 0:  // back to the map from the last window
      if (gpPlayer == nullptr || !ConsoleExists()) return Fail("the game has no console");
      if (!gpPlayer->IsMapShown()) {
        ClickButton(gpPlayer->GetButtonDB()->GetButton(BUTTON_VP));
        gTool->wait(4);
        return false;
      }
      return Next(1);
    case 1:  // the console's key opens it over the running game
      gTool->pointAt(1012, 762);
      gTool->key(kF12);
      return Next(3);
    case 2:
      if (!gpConsole->IsOpen()) return Fail("F12 did not open the console");
      TypeLine("help");
      TypeLine("money");
      TypeLine("showid");
      return Next(4);
    case 3:
      if (!ConsoleSays("[CHEAT] Thanks for the dough!\n") ||
          !ConsoleSays("[CHEAT ON] Province ID's now shown!\n"))
        return Fail("the console did not answer its commands");
      gTool->shoot("console.bmp");
      TypeLine("showid");
      gTool->key(kF12);
      return Next(3);
    case 4:  // the console is closed; the game is left through the menu
      if (gpConsole->IsOpen()) return Fail("F12 did not close the console");
      ClickButton(gpPlayer->GetButtonDB()->GetButton(BUTTON_GAME_SETTING));
      return Next(4);
    case 5:
      if (gpOptions == nullptr) return Fail("the menu did not open");
      ClickButton(gpOptions->GetButton(COptMain::QUIT));
      return Next(4);
    case 6:
      if (OpenWindow<CQuestionBox>() == nullptr) return Fail("quit asks no question");
      gTool->type(13);
      return Next(1);
    case 7:  // the end page, then the main menu
      if (PageKind() != PAGE_LOSER && PageKind() != PAGE_WINNER) return false;
      return Next(kSettle);
    case 8:
      ClickButton(static_cast<CFrontEndEndPage*>(gFrontEnd.GetPage())->GetOK());
      return Next(1);
    case 9:
      if (PageKind() != PAGE_MAIN) return false;
      return Next(kSettle);
    case 10:  // the main menu's Tutorial button
      ClickButton(static_cast<CFrontEndMain*>(gFrontEnd.GetPage())->GetButton(0));
      return Next(1);
    case 11:
      if (PageKind() != PAGE_TUTORIAL) return false;
      return Next(kSettle);
    case 12:
      ClickButton(static_cast<CFrontEndTutorial*>(gFrontEnd.GetPage())->GetChapter(1));
      gWaited = 0;
      return Next(1);
    case 13: {  // the chapter's first steps darken the screen and wait for Enter
      CVXTutorial* tutorial = CurrentTutorial();
      if (gFrontEnd.IsActive() || tutorial == nullptr || !tutorial->IsWaitingForEnter()) {
        if (++gWaited > 3000) return Fail("the first chapter did not start");
        return false;
      }
      gTool->pointAt(1012, 762);
      return Next(4);
    }
    case 14: {
      CVXTutorial* tutorial = CurrentTutorial();
      if (tutorial == nullptr || !tutorial->IsDark())
        return Fail("the chapter shows no dark screen");
      gTool->shoot("tutorial.bmp");
      gTool->type(13);
      return Next(4);
    }
    case 15:  // Enter went on to the chapter's message
      if (CurrentTutorial() == nullptr || CurrentTutorial()->IsDark())
        return Fail("Enter did not go on with the chapter");
      return true;
    default: return true;
  }
}
