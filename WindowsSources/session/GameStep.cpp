// The in-game step of a frame, which the headless runner runs as the game does, and the
// session's keep-alive.
#include "session/GameStep.h"

#include "core/NotBuilt.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/NetTraffic.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// Runs one frame of a game in progress and pings the first player of an open session at intervals.
// InGameStep goes from timer and input through the queued events to drawing, then handles a
// finished game, the keep-alive, the tick loop and pending saves and loads. Screen, input and
// network are reached through gWorldLinks, whose entries are tested before each use, so a runner
// without them can take the same step.
bool gWait = false;
bool bInMainLoop = false;
bool NO_GFX = false;
int last = 0;

namespace {

bool FrontEndActive() { return gWorldLinks.FrontEndActive && gWorldLinks.FrontEndActive(); }

bool SessionOpen() { return gWorldLinks.SessionOpen && gWorldLinks.SessionOpen(); }

// Without a link this gives -1, which InGameStep takes as no page showing, so the keep-alive still
// runs.
int FrontEndPageKind() {
  return gWorldLinks.FrontEndPageKind ? gWorldLinks.FrontEndPageKind() : -1;
}

}  // namespace

void RaiseTickLoop() { ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_TIMER_TICK_LOOP_, ALLID)); }

bool InGameStep() {
  const CWorldLinks& links = gWorldLinks;
  // A call made while a step is already running, for example from an event handler, returns here,
  // so the queue is not worked through twice at once.
  if (bInMainLoop) {
    gWait = true;
    return true;
  }
  bInMainLoop = true;
  if (gpTimer) gpTimer->Poll();
  if (links.CheckForPlayers) links.CheckForPlayers();
  if (links.UpdateInput) links.UpdateInput();
  gEventScheduler.ProcessInput();
  const int32_t start = gpTimer ? gpTimer->GetAnimTicks() : 0;
  // At least one waiting event is handled per step. After each one the loop stops if more than 2
  // ticks have gone by, leaving the rest for the next step; without a timer it empties the queue.
  while (gEventScheduler.ProcessNext()) {
    if (gpTimer && gpTimer->GetAnimTicks() - start > 2) break;
  }
  if (links.CheckForPlayers) links.CheckForPlayers();
  if (links.RefreshFogOfWar) links.RefreshFogOfWar();
  if (!NO_GFX && !FrontEndActive() && gpGame && gpGame->m_Started && !gpGame->m_Quitting) {
    if (links.DrawDisplayList) links.DrawDisplayList();
    if (links.DrawConsole) links.DrawConsole();
  }
  if (gpGame && gpGame->m_EndCountry != 0) {
    if (gpGame->IsTutorial()) {
      if (links.ActivateFrontEnd) links.ActivateFrontEnd(1);
    } else if (links.PlayerWon) {
      links.PlayerWon();
    }
    delete gpGame;
    // Cleared so that the PollSaveLoad test below does not reach the deleted game.
    gpGame = nullptr;
  }
  if (!NO_GFX && links.Present) links.Present();
  if (SessionOpen() && FrontEndPageKind() < 0) {
    KeepAlive();
    if (CVXGame::IsHost() && links.CheckLag && gpTimer) {
      const bool lag = links.CheckLag(gpTimer->GetLastAnimTicks(), gpTimer->GetAnimTicks());
      if (links.ShowLagWindow) links.ShowLagWindow(lag);
    }
  }
  gEventScheduler.EmptyExternalList();
  RaiseTickLoop();
  if (gpGame) gpGame->PollSaveLoad();
  bInMainLoop = false;
  gWait = true;
  return true;
}

bool KeepAlive() {
  const CWorldLinks& links = gWorldLinks;
  const int32_t now = gpTimer ? gpTimer->GetAnimTicks() : 0;
  const int32_t passed = now - last;
  // The clock reads lower than at the last ping, so counting starts again from 0 and nothing is
  // sent this time.
  if (passed < 0) {
    last = 0;
    return false;
  }
  // With last at 500, a reading of 600 is still too early and 601 goes on.
  if (passed <= 100) return false;
  if (links.SessionPlayerCount && links.SessionPlayerCount() >= 1) {
    if (links.SendToFirstPlayer) {
      CVXIntEvent ping(_CVXEVT_PING_, BASIC_CLIENT);
      ping.GetBlock()->value = links.LocalPlayerIndex ? links.LocalPlayerIndex() : 0;
      CVXNetEvent copy;
      copy.ConvertFrom(&ping);
      links.SendToFirstPlayer(&copy);
    } else {
      ReportNotBuilt("CNetwork::SendEvent to a player");
    }
  }
  // Moved on even when no player was there to ping, so the next attempt also waits its full
  // interval.
  last = now;
  return true;
}
