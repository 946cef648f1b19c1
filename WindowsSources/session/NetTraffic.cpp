// Sending events to the other machines and counting the traffic.
#include "session/NetTraffic.h"

#include <cstdio>

#include "WindowsCompat/Logging.h"
#include "core/Debug.h"
#include "core/File.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/MessageBuffer.h"
#include "session/WireForm.h"
#include "session/timer.h"

// Both SendNetEvent overloads end in Send, which logs, packs, sends and counts one event as a
// single sequence under the lock. The packed bytes live in a MessageBuffer that is freed when Send
// returns. The counters change only after the session has taken the message, and a broadcast may
// then also write the traffic table.
Windows::CRITICAL_SECTION _NetLogMutex{};
uint32_t tot_sent[EVENT_TYPE_COUNT];
uint32_t num_sent[EVENT_TYPE_COUNT];
int32_t total_sent = 0;
uint8_t over100k = 0;

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// CDate counts months and days from 0, so a stored month 0 and day 0 are logged as 1.1. Without a
// loaded game or a timer the line goes out undated.
void LogSend(int type) {
  if (CVXGame::IsLoaded() && gpTimer) {
    const CDate& now = gpTimer->GetDate();
    netlog("%d.%d.%d %d: send %d %s\n", now.year, now.month + 1, now.day + 1, now.hour, type,
           CVXEvent::GetName(type));
  } else {
    netlog("send %d %s\n", type, CVXEvent::GetName(type));
  }
}

int Send(CEventNetwork& session, CVXNetEvent* event, bool toAll, unsigned long player) {
  // The destructor releases the lock, so the early returns below need no unlocking of their own.
  CNetLogLock lock;
  if (event->GetWireBuffer() == nullptr) return 0;  // an empty network event has no type
  const int type = static_cast<int>(event->GetType());
  LogSend(type);
  MessageBuffer buffer;
  if (!PackNetEvent(buffer, event->GetWireBuffer())) return 0;
  // The packer only advances mpCurrent, so the length is the distance it has moved from the start.
  buffer.mSize = static_cast<uint32_t>(buffer.mpCurrent - buffer.mpStart);
  if (buffer.mSize > BIG_ENOUGH) KW_assert_failed("mSize <= BIG_ENOUGH", __FILE__, __LINE__);
  const bool taken = toAll ? session.SendData(buffer.mSize, buffer.mpStart)
                           : session.SendData(buffer.mSize, buffer.mpStart, player);
  if (!taken) {
    gLog.error("Event %d (%s) could not be sent", type, CVXEvent::GetName(type));
    session.SendFailed(type, toAll ? 0 : player);
    return 0;
  }
  // Added as unsigned because overflow of a signed sum would be undefined behaviour.
  total_sent = static_cast<int32_t>(static_cast<uint32_t>(total_sent) + buffer.mSize);
  tot_sent[type] += buffer.mSize;
  num_sent[type] += 1;
  // A table that cannot be written now is tried again on the next send.
  if (toAll && total_sent > TRAFFIC_TABLE_BYTES && !over100k && WriteTrafficTable()) over100k = 1;
  return 1;
}

}  // namespace

int SendNetEvent(CEventNetwork& session, CVXNetEvent* event) {
  return Send(session, event, true, 0);
}

int SendNetEvent(CEventNetwork& session, CVXNetEvent* event, unsigned long player) {
  return Send(session, event, false, player);
}

// Takes no lock itself; Send calls it while holding one, so the counters stand still during the
// writing. Types never sent get a row with zeros.
bool WriteTrafficTable() {
  std::FILE* file = fopen_fixed("traffic.csv", "wb");
  if (file == nullptr) return false;
  for (int type = 0; type < EVENT_TYPE_COUNT; ++type)
    std::fprintf(file, "%s;%d;%d\n", CVXEvent::GetName(type), static_cast<int>(tot_sent[type]),
                 static_cast<int>(num_sent[type]));
  std::fclose(file);
  return true;
}
