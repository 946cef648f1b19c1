#pragma once
// What the human player uses of parts of the game built later: the cancelling of trade
// agreements. Its owner fills the entry when it starts; until then the player reports the call
// once as missing and does without it.
#include "core/NotBuilt.h"
#include "core/Point.h"
#include "core/VXID.h"

class CInformationWindow;
class CVXPlayer;
class CVXCountry;

struct CPlayerLinks {
  // --- Country commands (requests to the host) not built yet ---
  void (*CancelTradeAgreement)(CVXCountry* country, const DynamicID& agreement) = nullptr;
};

extern CPlayerLinks gPlayerLinks;

// Reports the entry once as missing; true when the entry is filled.
template <class F>
bool PlayerLinkReady(F* entry, const char* name) {
  if (entry != nullptr) return true;
  ReportNotBuilt(name);
  return false;
}
