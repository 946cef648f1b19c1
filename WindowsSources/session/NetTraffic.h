#pragma once
// Sending events to the other machines, and the traffic they make: bytes and messages per type
// since the program started, never reset. Once the total passes a million bytes, the broadcast
// send writes them to "traffic.csv" in the data folder, once per run.
#include <cstdint>

#include "WindowsCompat/CriticalSection.h"
#include "session/event.h"

class CEventNetwork;

// Held while an event is packed, sent and counted, and while a received one is rebuilt. The
// start-up sequence creates it and shut-down deletes it; before that, entering it does nothing.
extern Windows::CRITICAL_SECTION _NetLogMutex;

class CNetLogLock {
 public:
  CNetLogLock() { Windows::EnterCriticalSection(&_NetLogMutex); }
  ~CNetLogLock() { Windows::LeaveCriticalSection(&_NetLogMutex); }
  CNetLogLock(const CNetLogLock&) = delete;
  CNetLogLock& operator=(const CNetLogLock&) = delete;
};

extern uint32_t tot_sent[EVENT_TYPE_COUNT];  // packed bytes sent, per type
extern uint32_t num_sent[EVENT_TYPE_COUNT];  // messages sent, per type
extern int32_t total_sent;                   // packed bytes sent of every type
extern uint8_t over100k;  // "traffic.csv" is written (the threshold is 1,000,000)
constexpr int32_t TRAFFIC_TABLE_BYTES = 1000000;

// Packs the network event and hands it to the session for every other player, or for the one
// player with the given session id, then counts it. 1 when the session took it. An event that
// cannot travel is not sent (0); a send the session refuses is reported to it (SendFailed) and
// not counted (0). The event stays the caller's.
int SendNetEvent(CEventNetwork& session, CVXNetEvent* event);
int SendNetEvent(CEventNetwork& session, CVXNetEvent* event, unsigned long player);

// "traffic.csv": one line per type, "name;bytes;messages". False when it cannot be created.
bool WriteTrafficTable();
