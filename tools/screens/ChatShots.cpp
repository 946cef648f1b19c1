// The session tour of the screens tool: hosting as the host page would, the runner as the joiner,
// the game started from the single-player page and the chat used by its keys.
#include "tools/screens/ChatShots.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "country/CountryDB.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontEndMain.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontendScenario.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "mapview/Chat.h"
#include "mapview/ChatShowText.h"
#include "mapview/Player.h"
#include "messages/Hints.h"
#include "messages/ScenarioBoxes.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "session/Game.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

namespace {

// Walks a hosted session from the main menu to a picture of the chat box, with a second process as
// the joiner. DriveChat is a state machine: each call looks at the step held in gStep, acts or
// waits, and returns false while the tour goes on and true once it has ended, by the final shot or
// by a failure. The step, the wait count and the joiner's process id live in file-level variables
// between calls. SetChatJoiner must give the runner's path and log folder before the session step
// starts the joiner, and StopChatJoiner ends that process.
constexpr int kSettle = 12;
constexpr int kTab = 9;
// The limit for one step: TimedOut fails on the 3001st waiting call, and Next starts the count
// again.
constexpr int kWaitFrames = 3000;
int gStep = 0;
int gWaited = 0;
int gPort = 0;
int gHostCountry = 0;
// The joiner's process id, or -1 while there is none to stop.
pid_t gJoiner = -1;
std::string gRunner, gLogFolder;
// Set at the start of every DriveChat call, before any helper uses it; the tool belongs to the
// caller.
const SScreensTool* gTool = nullptr;

// Returns true so that a step can end the tour with "return Fail(...)".
bool Fail(const char* what) {
  gTool->fail(what);
  return true;
}

// Returns false so that the tour goes on; the next call to DriveChat enters the new step.
bool Next(int frames) {
  gTool->wait(frames);
  gWaited = 0;
  ++gStep;
  return false;
}

bool TimedOut(const char* what) { return ++gWaited > kWaitFrames ? Fail(what) : false; }

// Clicks the middle of the sprite: at x 100 with a width of 40 the click lands on 120. The sprite
// must not be null.
void ClickSprite(CSprite* sprite) {
  const int x = sprite->GetX() + sprite->GetWidth() / 2,
            y = sprite->GetY() + sprite->GetHeight() / 2;
  gTool->pointAt(x, y);
  gTool->click(x, y);
}

void TypeText(const char* text) {
  for (const char* c = text; *c; ++c) gTool->type(*c);
}

// Gives -1 when the front end is inactive or has no page, so a comparison with a page kind simply
// fails.
int PageKind() {
  CFrontEndPageBase* page = gFrontEnd.GetPage();
  return gFrontEnd.IsActive() && page ? page->GetThis() : -1;
}

// Finds the first window in the list whose dynamic type is Kind or derives from it. Entries marked
// as removed are passed over, so a window on its way out is not clicked again.
template <class Kind>
Kind* OpenWindow() {
  if (gpInterface == nullptr) return nullptr;
  CWindowList& list = gpInterface->GetWindowList();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved())
      if (auto* window = dynamic_cast<Kind*>(*it)) return window;
  return nullptr;
}

// The joiner: the runner joins the session for the country and plays on until the host goes.
bool StartJoiner(const char* tag) {
  const std::string address = "127.0.0.1:" + std::to_string(gPort);
  const std::string log = gLogFolder + "/joiner.log";
  gJoiner = fork();
  if (gJoiner < 0) return false;
  if (gJoiner == 0) {
    FILE* out = std::freopen(log.c_str(), "w", stdout);
    (void)out;
    // Errors go to the same log as the day lines, so a refusal by the runner can be read in
    // joiner.log.
    dup2(fileno(stdout), 2);
    execl(gRunner.c_str(), gRunner.c_str(), "--join", address.c_str(), "--country", tag, "--days",
          "60", static_cast<char*>(nullptr));
    // Reached only if the exec failed. _exit leaves without running the exit handlers or flushing
    // the buffers copied from the parent. The parent has already had true from StartJoiner, so
    // this failure shows up as the timeout of step 2.
    _exit(127);
  }
  return true;
}

CDirectPlay* Session() { return CNetwork::pDP; }

}  // namespace

void SetChatJoiner(const std::string& runner, const std::string& logFolder) {
  gRunner = runner;
  gLogFolder = logFolder;
}

void StopChatJoiner() {
  // Also guards the call below: kill with -1 would signal every process the user may signal, and
  // with 0 the whole process group.
  if (gJoiner <= 0) return;
  kill(gJoiner, SIGTERM);
  // Waits until the joiner has gone and collects its exit status, so no zombie stays behind.
  waitpid(gJoiner, nullptr, 0);
  gJoiner = -1;
}

bool DriveChat(const SScreensTool& tool) {
  gTool = &tool;
  CDirectPlay* session = Session();
  switch (gStep) {
    case 0:  // the main menu, settled
      if (PageKind() != PAGE_MAIN) return false;
      return Next(kSettle);
    case 1: {  // the session, hosted as the host page does
      if (gWorldLinks.InitNetwork) gWorldLinks.InitNetwork();
      // The pointer was read at the top of the call, before InitNetwork could make the session, so
      // it is read again.
      session = Session();
      if (session == nullptr) return Fail("the session cannot be made");
      session->GetServiceProviders();
      // Derived from the process id, so that tours running side by side seldom choose the same
      // port: process 45123 gives 35123, and the range is 30000 to 49999.
      gPort = 30000 + static_cast<int>(getpid() % 20000);
      const std::string port = ":" + std::to_string(gPort);
      session->ConnectSP(1, 0x10001, port.c_str());
      if (!session->Host("screens", nullptr)) return Fail("the session cannot be hosted");
      session->ClearPlayers();
      session->EnumPlayer(nullptr);
      gHostCountry = CCountryDB::TagToID("GER");
      // Slot 0 is treated as the host's and slot 1 as the joiner's in the steps that follow.
      session->_players[0].country = gHostCountry;
      if (!StartJoiner("ENG")) return Fail("the runner cannot be started as the joiner");
      return Next(1);
    }
    case 2:  // the joiner comes in and asks for its country
      session->EnumPlayer(nullptr);
      if (session->_playerCount < 2) return TimedOut("the runner did not join");
      for (int slot = 0; slot < session->_playerCount; ++slot) session->AddPlayer(slot);
      gEventScheduler.EmptyExternalList();
      return Next(60);
    case 3:
      // Used when no country has been recorded for the joiner yet; it must match the tag given to
      // StartJoiner. The confirmations below then go out with both slots filled.
      if (session->_players[1].country < 0)
        session->_players[1].country = CCountryDB::TagToID("ENG");
      for (int slot = 0; slot < session->_playerCount; ++slot)
        session->SendConfirmedCountry(session->_players[slot].id);
      gEventScheduler.EmptyExternalList();
      ClickSprite(static_cast<CFrontEndMain*>(gFrontEnd.GetPage())->GetButton(1));
      return Next(1);
    case 4:  // the single-player page: the 1936 scenario and the host's country
      if (PageKind() != PAGE_SINGLE) return false;
      return Next(kSettle);
    case 5: {
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      for (auto it = page->GetScenarioList()->Head(); !it.IsNone(); it = it.Next())
        if (auto* entry = dynamic_cast<CFrontEndEntry*>(*it);
            entry && std::strcmp(entry->GetText(), "1936") == 0) {
          gTool->click(entry->GetX() + 20, entry->GetY() + 4);
          return Next(4);
        }
      return Fail("the scenario list has no 1936");
    }
    case 6: {
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      if (page->GetPanel() == nullptr) return Fail("choosing 1936 made no scenario panel");
      for (int i = 0; i < 32; ++i) {
        CFEShieldButton* shield = page->GetPanel()->GetShield(i);
        // The shield's index is also the index into the header's nation order, which is how the
        // host's country is found. Positions without a shield are skipped.
        if (shield && page->GetPanel()->GetHeader()->m_NationOrder[i] == gHostCountry) {
          ClickSprite(shield);
          return Next(4);
        }
      }
      return Fail("the 1936 scenario has no shield of the host's country");
    }
    case 7: {
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      if (page->GetCountry() < 0) return Fail("pressing the shield chose no country");
      // The load order goes out as the host starts: the joiner's report of its loaded game then
      // finds the host's game loaded.
      session->CountryControl();
      session->SendStartGame();
      gEventScheduler.EmptyExternalList();
      ClickSprite(page->GetStartButton());
      return Next(1);
    }
    case 8:  // the game starts once every machine has reported
      if (gFrontEnd.IsActive() || gpPlayer == nullptr)
        return TimedOut("the session game did not load");
      // This box and the hints below are closed one per call. Returning false without Next keeps
      // the tour in this step, and the later calls go on until neither is open.
      if (CStartupBox* box = OpenWindow<CStartupBox>(); box && box->GetButton()) {
        ClickSprite(box->GetButton());
        gTool->wait(4);
        return false;
      }
      if (CHints* hints = OpenWindow<CHints>()) {
        ClickSprite(hints->GetButton(0));
        gTool->wait(4);
        return false;
      }
      if (gpPlayer->GetChatShowText() == nullptr)
        return Fail("the session game shows no chat lines");
      // Every machine reported its start: the game runs.
      if (!CVXGame::HasStarted()) return TimedOut("the session game did not start");
      gTool->pointAt(1012, 762);
      return Next(20);
    case 9:  // Tab opens the chat box; a line to everybody
      gTool->key(kTab);
      return Next(3);
    case 10:
      if (!ChatOpen()) return Fail("Tab opened no chat box");
      ClickSprite(OpenChatBox()->GetButton(CChat::BUTTON_ALL));
      return Next(3);
    case 11:
      if (!CChat::_Recipients[1]) return Fail("the All button marked nobody");
      TypeText("Good morning from Berlin");
      // Character 13 is the carriage return that submits the line; the next step expects the box
      // closed and the line shown.
      gTool->type(13);
      return Next(6);
    case 12: {
      CChatShowText* shown = gpPlayer->GetChatShowText();
      if (ChatOpen() || shown->IsEmpty()) return Fail("the line was not sent and shown");
      gTool->key(kTab);
      return Next(3);
    }
    case 13:
      if (!ChatOpen()) return Fail("Tab opened no chat box again");
      // No carriage return follows, so the box stays open with this text in it for the picture,
      // above the line sent earlier.
      TypeText("Who takes the north?");
      gTool->pointAt(1012, 762);
      return Next(6);
    case 14: gTool->shoot("chat.bmp"); return true;
    default: return true;
  }
}
