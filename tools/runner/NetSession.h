#pragma once
// The runner's session harness: a host that waits for its joiners, hands out the countries they
// ask for and sends the load order, and joiners that follow it; both play the same days through
// the game's session, and every machine prints the digest of each day at the same point of the
// host's stream of events.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/runner/Runner.h"

namespace runner::net {

// True when the build holds the multiplayer session.
bool Available();

// The world's saved-game text without what only the host's game fills (the computer players'
// preference blocks and the end date it sets): what every machine of a session holds alike.
std::string SharedWorldText(const std::string& text);
// The digest each machine of a session prints: of that shared text.
uint64_t SharedDigest();
// A joiner at the host's day marker: runs what this machine queued itself (what the host's
// earlier events made it queue) and the dated events now due; the host's events queued behind
// the marker stay queued, in their order.
void CatchUpWithHost();

// Opens the session and runs the hand-shake up to the load order. False with the reason when
// the session cannot be opened or the others do not come in time.
bool Start(const Options& options, const std::function<void(const DayReport&)>& onDay,
           std::string* error);
// After the load: the hand-shake's start reports.
void AfterLoad();
// Before each step: what the network brought.
void Receive();
// The host's day: its digest has been printed; the marker goes to the joiners.
void HostDay(const DayReport& report);
bool IsJoiner();
int JoinerDays();  // the days the host has marked so far
bool HostLost();   // a joiner's host has gone
// The host waits for its joiners to leave (a bounded time); the session is closed.
void Finish();

}  // namespace runner::net
