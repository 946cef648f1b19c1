// The client object and its clock events.
#include "session/Client.h"

#include "history/GameEventServer.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// Handles the events addressed to the client. Historical events go to the event server, the host's
// clock event steps gpTimer and raises an hour event, and ping values go to gpEventNetwork. A
// finished game stores its outcome in the client and gGlobal, then takes one of two endings.
// Outside objects and hooks are tested for null first, so an absent one skips its own step and the
// rest still runs.
CVXClient* gpClient = nullptr;

CVXClient::CVXClient() { CIdentity::Create(BASIC_CLIENT); }

int CVXClient::Update(CVXEvent* event) {
  switch (event->GetType()) {
    case _CVXEVT_EXECUTE_EVENT_:
      if (gGlobal.m_pEventServer) gGlobal.m_pEventServer->Update(event);
      break;
    case _CVXEVT_TIMER_DATE_: {
      const CVXTimeData* block = static_cast<CVXTimeEvent*>(event)->GetBlock();
      // The host sends one hour at a time; a larger count from a peer is not trusted.
      const int hours = block->hours < 1 ? block->hours : 1;
      const int seed = block->seed;
      // A block with 5 hours is cut to 1 and makes one pass; 0 or a negative count makes none.
      for (int i = 0; i < hours; ++i) {
        // The timer steps before the hour event is processed, so that event's handlers run after
        // the step.
        if (gpTimer) gpTimer->HandleAddHours(1);
        CVXTimeEvent* hour = new CVXTimeEvent(_CVXEVT_TIMER_HOUR_, ALLID);
        hour->GetBlock()->hours = hours;
        hour->GetBlock()->seed = seed;
        ProcessLocalEvent(hour);
      }
      break;
    }
    case _CVXEVT_WE_HAVE_A_WINNER_: {
      const CVXVictoryEventData* block = static_cast<CVXVictoryEvent*>(event)->GetBlock();
      _VictoryKind = static_cast<int32_t>(block->victory);
      gGlobal.m_WinnerID = block->object;
      const int playerCountry = gWorldLinks.PlayerCountry ? gWorldLinks.PlayerCountry() : 0;
      if (block->object == NOID) {
        if (gpTimer) gpTimer->SetRunning(false);
        if (gWorldLinks.OpenEndBox) gWorldLinks.OpenEndBox(playerCountry, block->value);
      } else {
        CVXWinnerEvent* winner = new CVXWinnerEvent(_CVXEVT_GAME_WINNER_, ALLID);
        winner->GetBlock()->country = static_cast<uint32_t>(playerCountry);
        PostLocalEvent(winner);
      }
      break;
    }
    case _CVXEVT_PING_:
      if (gpEventNetwork)
        gpEventNetwork->HandlePing(static_cast<CVXIntEvent*>(event)->GetBlock()->value);
      break;
    default: break;
  }
  return 0;
}
