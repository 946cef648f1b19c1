// The boxes' entry points into the overlays' countdown, the local player and the message table.
#include "graphics/BoxLinks.h"

#include "graphics/GraphicsLinks.h"

CBoxLinks gBoxLinks;

CPlayerInfoTimer* NewBoxTimer(int seconds) {
  static bool reported = false;
  if (gBoxLinks.NewPlayerInfoTimer) return gBoxLinks.NewPlayerInfoTimer(seconds, nullptr);
  ReportMissingService(reported, "the countdown (CPlayerInfoTimer)");
  return nullptr;
}

bool BoxTimerExpired(CPlayerInfoTimer* timer, CVXEvent* event) {
  static bool reported = false;
  if (timer == nullptr) return false;
  if (gBoxLinks.UpdatePlayerInfoTimer) return gBoxLinks.UpdatePlayerInfoTimer(timer, event) == 1;
  ReportMissingService(reported, "the countdown (CPlayerInfoTimer::Update)");
  return false;
}

void DeleteBoxTimer(CPlayerInfoTimer* timer) {
  static bool reported = false;
  if (timer == nullptr) return;
  if (gBoxLinks.DeletePlayerInfoTimer)
    gBoxLinks.DeletePlayerInfoTimer(timer);
  else
    ReportMissingService(reported, "the countdown (deleting a CPlayerInfoTimer)");
}

bool BoxLocalPlayerExists() {
  static bool reported = false;
  if (gBoxLinks.HasLocalPlayer) return gBoxLinks.HasLocalPlayer();
  ReportMissingService(reported, "the local player (gpPlayer)");
  return false;
}

void BoxSetForcedPause(bool on) {
  static bool reported = false;
  if (gBoxLinks.SetForcedPause)
    gBoxLinks.SetForcedPause(on);
  else
    ReportMissingService(reported, "the forced pause (CVXPlayer::SetForcedPause)");
}

CVXID BoxLocalPlayerID() {
  static bool reported = false;
  if (gBoxLinks.LocalPlayerID) return gBoxLinks.LocalPlayerID();
  ReportMissingService(reported, "the local player's id (gpPlayer)");
  return NOID;
}

int BoxLocalPlayerCountry() {
  static bool reported = false;
  if (gBoxLinks.LocalPlayerCountry) return gBoxLinks.LocalPlayerCountry();
  ReportMissingService(reported, "the local player's country (gpPlayer)");
  return 0;
}

bool BoxMessageTypePaused(int messageType) {
  static bool reported = false;
  if (gBoxLinks.IsMessageTypePaused) return gBoxLinks.IsMessageTypePaused(messageType);
  ReportMissingService(reported, "the message table's pause settings (CMessageHandler)");
  return false;
}
