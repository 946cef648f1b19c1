// The boxes' entry points into the overlays' countdown, the local player and the message table.
#include "graphics/BoxLinks.h"

#include "graphics/GraphicsLinks.h"

// Sends each request of the boxes through a function pointer in one shared table whose entries all
// start null. A helper tests its pointer at every call, so an owner can fill its entry at any
// time; while the entry is null, the helper reports the part by name and returns null, false, 0 or
// NOID where a result is due.
CBoxLinks gBoxLinks;

CPlayerInfoTimer* NewBoxTimer(int seconds) {
  if (gBoxLinks.NewPlayerInfoTimer) return gBoxLinks.NewPlayerInfoTimer(seconds, nullptr);
  ReportNotBuilt("the countdown (CPlayerInfoTimer)");
  return nullptr;
}

bool BoxTimerExpired(CPlayerInfoTimer* timer, CVXEvent* event) {
  // Tested before the link, so a box that has no countdown causes no report.
  if (timer == nullptr) return false;
  // Only 1 means run out; any other result keeps the box waiting.
  if (gBoxLinks.UpdatePlayerInfoTimer) return gBoxLinks.UpdatePlayerInfoTimer(timer, event) == 1;
  ReportNotBuilt("the countdown (CPlayerInfoTimer::Update)");
  return false;
}

void DeleteBoxTimer(CPlayerInfoTimer* timer) {
  if (timer == nullptr) return;
  if (gBoxLinks.DeletePlayerInfoTimer)
    gBoxLinks.DeletePlayerInfoTimer(timer);
  else
    ReportNotBuilt("the countdown (deleting a CPlayerInfoTimer)");
}

bool BoxLocalPlayerExists() {
  if (gBoxLinks.HasLocalPlayer) return gBoxLinks.HasLocalPlayer();
  ReportNotBuilt("the local player (gpPlayer)");
  return false;
}

void BoxSetForcedPause(bool on) {
  if (gBoxLinks.SetForcedPause)
    gBoxLinks.SetForcedPause(on);
  else
    ReportNotBuilt("the forced pause (CVXPlayer::SetForcedPause)");
}

CVXID BoxLocalPlayerID() {
  if (gBoxLinks.LocalPlayerID) return gBoxLinks.LocalPlayerID();
  ReportNotBuilt("the local player's id (gpPlayer)");
  return NOID;
}

int BoxLocalPlayerCountry() {
  if (gBoxLinks.LocalPlayerCountry) return gBoxLinks.LocalPlayerCountry();
  ReportNotBuilt("the local player's country (gpPlayer)");
  return 0;
}

bool BoxMessageTypePaused(int messageType) {
  if (gBoxLinks.IsMessageTypePaused) return gBoxLinks.IsMessageTypePaused(messageType);
  ReportNotBuilt("the message table's pause settings (CMessageHandler)");
  return false;
}
