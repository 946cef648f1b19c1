#pragma once
// What the message and question boxes use of parts of the game built elsewhere: the countdown
// of the guidance overlays, the local player (its id, its country and its forced pause) and the
// message table's pause setting. Each owner fills its entries when it starts; until then the
// helpers below say once in the log that the part is missing and do nothing.
#include "core/VXID.h"

class CPlayerInfoTimer;
class CVXEvent;

struct CBoxLinks {
  // new CPlayerInfoTimer(seconds, text): a countdown of seconds x 70 animation ticks.
  CPlayerInfoTimer* (*NewPlayerInfoTimer)(int seconds, const char* text) = nullptr;
  // CPlayerInfoTimer::Update: 1 once the countdown has run out.
  int (*UpdatePlayerInfoTimer)(CPlayerInfoTimer* timer, CVXEvent* event) = nullptr;
  void (*DeletePlayerInfoTimer)(CPlayerInfoTimer* timer) = nullptr;
  // gpPlayer is not null.
  bool (*HasLocalPlayer)() = nullptr;
  // CVXPlayer::SetForcedPause on gpPlayer: raises or lowers the nested forced pause.
  void (*SetForcedPause)(bool on) = nullptr;
  // The id and the country of gpPlayer.
  CVXID (*LocalPlayerID)() = nullptr;
  int (*LocalPlayerCountry)() = nullptr;
  // CMessageHandler::_MessType[type]: the current pause setting of a message type.
  bool (*IsMessageTypePaused)(int messageType) = nullptr;
};

extern CBoxLinks gBoxLinks;

// Null without the countdown's owner.
CPlayerInfoTimer* NewBoxTimer(int seconds);
// False for a null timer: a box without a countdown waits for its button.
bool BoxTimerExpired(CPlayerInfoTimer* timer, CVXEvent* event);
void DeleteBoxTimer(CPlayerInfoTimer* timer);
bool BoxLocalPlayerExists();
void BoxSetForcedPause(bool on);
// NOID and 0 without a local player's owner.
CVXID BoxLocalPlayerID();
int BoxLocalPlayerCountry();
bool BoxMessageTypePaused(int messageType);
