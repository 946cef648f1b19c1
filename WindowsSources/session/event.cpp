// The event object and its data block.
#include "session/event.h"

#include <cstdio>
#include <cstring>

#include "ai/AI.h"
#include "core/Debug.h"
#include "core/Identity.h"
#include "core/VXObjectList.h"
#include "history/GameEvent.h"
#include "session/Client.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/Server.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// Carries an event from the code that made it to its receiver. The routing helpers set two flags,
// one for sending and one for local delivery, then either process and delete the event at once or
// push it to the scheduler. The dispatcher queues the network copy, then runs the broadcast chain
// or looks up a single receiver by id, whose own Update does the work. The network form holds the
// same block as one flat byte buffer. The clock, game, server, client and session pointers are
// shared globals and are tested for null before use.
CEventNetwork* gpEventNetwork = nullptr;
bool isSuperDebug = false;

// The empty parentheses zero every byte. The block must be released with delete[] as uint8_t.
uint8_t* NewEventBlockArray(size_t bytes) { return new uint8_t[bytes](); }

// ---- Names ----

namespace {

// Indexed by type number, so the .def has to list its entries in number order without gaps; an
// unnamed type holds its place with nullptr.
const char* const kNames[EVENT_TYPE_COUNT] = {
#define VX_EVENT(number, name, Class, network) #name,
#define VX_UNNAMED_EVENT(number, Class, network) nullptr,
#include "session/EventTypes.def"
#undef VX_EVENT
#undef VX_UNNAMED_EVENT
};

// The next unknown number overwrites this text, so use or copy it before asking again.
char sUnknownName[32];

}  // namespace

const char* CVXEvent::GetName(int type) {
  if (type >= 0 && type < EVENT_TYPE_COUNT && kNames[type] != nullptr) return kNames[type];
  std::snprintf(sUnknownName, sizeof(sUnknownName), "Uknown event %d", type);
  return sUnknownName;
}

// Needs room for 2 * count + 1 characters: the byte 0x4F becomes "4F", and the terminator follows
// the last pair.
void CVXEvent::BinToStr(char* text, const char* bytes, int count) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int i = 0; i < count; ++i) {
    // Unsigned first, because a negative char shifted right would give a negative index into the
    // digits.
    const uint8_t byte = static_cast<uint8_t>(bytes[i]);
    *text++ = kDigits[byte >> 4];
    *text++ = kDigits[byte & 15];
  }
  *text = '\0';
}

// Reads digits and upper-case letters, as BinToStr writes them: "4F" gives 4 * 16 + 15 = 79. A
// single digit left at the end is ignored, and no terminator is written.
void CVXEvent::StrToBin(char* bytes, const char* text) {
  auto digit = [](char c) { return c >= 'A' ? c - 'A' + 10 : c - '0'; };
  for (; text[0] != '\0' && text[1] != '\0'; text += 2)
    *bytes++ = static_cast<char>(digit(text[0]) * 16 + digit(text[1]));
}

// ---- Double dispatch ----

int CVXEvent::UpdateObject(CIdentity* target) { return target->Update(this); }
int CVXEvent::UpdateObject(CVXStaticObject* target) { return target->Update(this); }
int CVXEvent::UpdateObject(CVXDynamicObject* target) { return target->Update(this); }

// ---- The network form ----

namespace {
size_t RoundToWords(size_t bytes) { return (bytes + 3) & ~static_cast<size_t>(3); }
}  // namespace

// Frees any earlier buffer, so one event can be converted again. pData points inside the buffer
// and must never be freed by itself.
void CVXNetEvent::Take(uint8_t* buffer) {
  delete[] _pBuffer;
  _pBuffer = buffer;
  pData = reinterpret_cast<CVXEventData*>(_pBuffer + sizeof(CVXNetEventData));
}

int CVXNetEvent::GetDataSize() const {
  if (_pBuffer == nullptr) return 0;
  // The length word counts two bytes more than the payload.
  return static_cast<uint16_t>(GetBuffer()->length - 2);
}

// A 30-byte block gives a length word of 32 and a buffer of 36 bytes (34 rounded up), with the
// payload starting at byte 4.
int CVXNetEvent::ConvertFrom(CVXEvent* event) {
  const uint16_t size = static_cast<uint16_t>(event->GetDataSize());
  uint8_t* buffer = NewEventBlockArray(RoundToWords(size + sizeof(CVXNetEventData)));
  const uint16_t length = static_cast<uint16_t>(size + 2);
  std::memcpy(buffer, &length, sizeof(length));
  std::memcpy(buffer + sizeof(CVXNetEventData), event->pData, size);
  Take(buffer);
  return 1;
}

int CVXNetEvent::ConvertFrom(const CVXNetEventData* received, size_t bytes) {
  // Without these four bytes the length word itself could not be read.
  if (bytes < sizeof(CVXNetEventData)) return 0;
  const size_t length = received->length;
  // The whole payload must be there and hold at least a header.
  const size_t content = length + 2;
  if (length < 2 + sizeof(CVXEventData) || content > bytes) return 0;
  // The length rounded to words, as the sender's buffer is laid out, and never less than the
  // payload itself.
  size_t copy = RoundToWords(length);
  // A length of 32 is already a whole number of words, but header and payload take 34 bytes, so 34
  // are copied. A length of 29 rounds to 32, which covers its 31.
  if (copy < content) copy = content;
  // The rounding may reach past what was received; the bytes not copied stay zero.
  if (copy > bytes) copy = bytes;
  uint8_t* buffer = NewEventBlockArray(RoundToWords(copy));
  std::memcpy(buffer, received, copy);
  Take(buffer);
  return 1;
}

int CVXNetEvent::Process() {
  // With no active session the copy is dropped silently, and the result is 0 either way.
  if (CEventNetwork::IsActive()) gpEventNetwork->SendEvent(this);
  return 0;
}

// ---- The dispatcher ----

namespace {

// The opening and closing lines name the event as it came in, whatever its receiver did to it.
void SuperDebugLine(const char* format, unsigned type, const CVXID& receiver) {
  if (!isSuperDebug) return;
  char line[256];
  std::snprintf(line, sizeof(line), format, static_cast<int>(type),
                CVXEvent::GetName(static_cast<int>(type)), static_cast<int>(receiver.type),
                static_cast<int>(receiver.number));
  superdebug("%s", line);
}

// Both halves must match; any other number under ID_ALL goes through Deliver.
bool IsAll(const CVXID& id) { return id.type == ID_ALL && id.number == 0xFFFFFFFF; }

// The chain of receivers of an event addressed to everybody. Sets finished when the chain
// returns early and the dispatcher's closing steps are skipped.
int Broadcast(CVXEvent* event, bool& finished) {
  const CWorldLinks& hooks = gWorldLinks;
  // Set ahead of the early returns, so an event taken by the in-game menu or a winner event skips
  // the closing steps.
  finished = true;
  if (hooks.InGameMenuUpdate) {
    const int result = hooks.InGameMenuUpdate(event);
    if (result != 0) return result;
  }
  if (event->GetType() == _CVXEVT_GAME_WINNER_)
    return hooks.PlayerUpdate ? hooks.PlayerUpdate(event) : 0;
  finished = false;
  int result = 0;
  // Until a game is loaded, only the front end sees the event.
  if (!CVXGame::IsLoaded()) {
    if (hooks.FrontEndUpdate) result = hooks.FrontEndUpdate(event);
    return result;
  }
  if (gpTimer) gpTimer->Update(event);
  if (gpGame) gpGame->Update(event);
  if (gpServer) gpServer->Update(event);
  // A result of 3 from the session ends the chain before the map view, the world state and the
  // interface.
  if (gpEventNetwork && gpEventNetwork->Update(event) == 3) {
    finished = true;
    return 3;
  }
  if (CVXGame::HasStarted()) {
    if (hooks.MapViewUpdate) hooks.MapViewUpdate(event);
    // The world state and the game's object list are the session's own: called directly.
    gGlobal.Update(event);
    if (hooks.InterfaceUpdate) result = hooks.InterfaceUpdate(event);
    // The game's object list gets the event only if the interface returned 0.
    if (result == 0 && gpGameQ) result = gpGameQ->Update(event);
  }
  // Comes last, so every receiver above has seen the event before game ticks may count again.
  if (event->GetType() == _CVXEVT_START_GAME_TIMER_ && gpTimer && gpTimer->IsInstalled()) {
    if (gpGame) gpGame->m_ClockHeld = false;
    gpTimer->RestartTimer();
    finished = true;
    return 3;
  }
  return result;
}

// Finds the receiver by its id and delivers. Sets finished when nothing more is to be done.
int Deliver(CVXEvent* event, bool& finished) {
  const CVXID receiver = event->GetReceiver();
  finished = true;
  if (receiver.type > ID_CREATOR_BASE - 1) {
    if (CVXDynamicObject* object = CVXDynamicObject::GetObjectFromID(DynamicID(receiver))) {
      // A kill event is never passed to the object's Update: the object is deleted, and finished
      // stays true.
      if (event->GetType() == _CVXEVT_KILL_) {
        delete object;
        return 3;
      }
      finished = false;
      return event->UpdateObject(object);
    }
    if (CIdentity* identity = CIdentity::GetObjectFromID(receiver)) {
      if (event->GetType() == _CVXEVT_KILL_) {
        delete identity;
        return 3;
      }
      finished = false;
      return event->UpdateObject(identity);
    }
    return 0;
  }
  if (receiver.type == ID_CLIENT || receiver == EVENT_SERVER) {
    if (gpClient == nullptr) return 0;
    finished = false;
    return event->UpdateObject(static_cast<CIdentity*>(gpClient));
  }
  if (receiver.type == ID_PROVINCE) {
    CIdentity* province = CIdentity::GetObjectFromID(receiver);
    if (province == nullptr) return 0;
    finished = false;
    return event->UpdateObject(province);
  }
  if (receiver.type == ID_GAMEEVENT) {
    // The cast also gives null when the id belongs to an object of another class.
    auto* historical = dynamic_cast<CVXGameEvent*>(CIdentity::GetObjectFromID(receiver));
    if (historical == nullptr) return 0;
    finished = false;
    return historical->Update(event);
  }
  CVXStaticObject* object = CVXStaticObject::GetObjectFromID(StaticID(receiver));
  if (object == nullptr) return 0;
  finished = false;
  return event->UpdateObject(object);
}

uint32_t gProcessedEvents = 0;

}  // namespace

uint32_t ProcessedEventCount() { return gProcessedEvents; }

int CVXEvent::Process() {
  ++gProcessedEvents;
  // Read before delivery: a receiver may change the block.
  const unsigned type = GetType();
  const CVXID receiver = GetReceiver();
  SuperDebugLine("Processing an %d (%s) to %d.%d\n", type, receiver);
  // An event without a receiver is counted but neither sent nor delivered.
  if (receiver == NOID) return 0;
  if (type == _CVXEVT_TIMER_TICK_LOOP_ && gWorldLinks.SetInterfaceTickFlag)
    gWorldLinks.SetInterfaceTickFlag();
  // Must precede the next test, or an event meant only for other machines would never leave.
  if (sendToNet) gEventScheduler.AddExternalCopy(*this);
  if (!processLocally) return 0;
  bool finished = false;
  const int result = IsAll(receiver) ? Broadcast(this, finished) : Deliver(this, finished);
  if (finished) return result;
  // Runs after the receivers have handled the start, and only on the host.
  if (type == _CVXEVT_GAME_STARTED_ && CEventNetwork::IsHost()) CVXAI::OnGameStarted();
  SuperDebugLine("  >>>< Finished %d (%s) to %d.%d\n", type, receiver);
  return result;
}

// ---- Routing helpers ----

namespace {

int ProcessAndDelete(CVXEvent* event) {
  // The result is saved because the event is gone after the delete.
  const int result = event->Process();
  delete event;
  return result;
}

void SetFlags(CVXEvent* event, bool send, bool local) {
  event->sendToNet = send ? 1 : 0;
  event->processLocally = local ? 1 : 0;
}

// Requests go to the host: handled here on the host, only sent from a client.
void SetToHostFlags(CVXEvent* event) {
  // On the host sendToNet keeps its value, whereas PostToHostEvent clears it.
  if (CEventNetwork::IsHost())
    event->processLocally = 1;
  else
    SetFlags(event, true, false);
}

}  // namespace

int ProcessLocalEvent(CVXEvent* event) { return ProcessAndDelete(event); }

// Leaves both flags as the caller set them; a new event defaults to local delivery only.
int PostLocalEvent(CVXEvent* event) { return gEventScheduler.Push(event, true); }

int ScheduleLocalEvent(CVXEvent* event) {
  SetFlags(event, false, true);
  return gEventScheduler.Push(event, false);
}

int ScheduleLocalEvent(CVXEvent* event, const CDate& date) {
  SetFlags(event, false, true);
  // The date must be in the block before Push hands the event over.
  event->SetDate(date);
  return gEventScheduler.Push(event, false);
}

int ProcessGlobalEvent(CVXEvent* event) {
  SetFlags(event, true, true);
  return ProcessAndDelete(event);
}

int PostGlobalEvent(CVXEvent* event) {
  SetFlags(event, true, true);
  return gEventScheduler.Push(event, true);
}

int ScheduleGlobalEvent(CVXEvent* event, const CDate& date) {
  SetFlags(event, true, true);
  event->SetDate(date);
  return gEventScheduler.Push(event, false);
}

int ProcessToHostEvent(CVXEvent* event) {
  SetToHostFlags(event);
  return ProcessAndDelete(event);
}

int PostToHostEvent(CVXEvent* event) {
  if (CEventNetwork::IsHost())
    SetFlags(event, false, true);
  else
    SetFlags(event, true, false);
  return gEventScheduler.Push(event, true);
}

int ScheduleToHostEvent(CVXEvent* event, CDate& date) {
  SetToHostFlags(event);
  event->SetDate(date);
  return gEventScheduler.Push(event, false);
}

void PostExternalEvent(CVXEvent* event) {
  SetFlags(event, true, false);
  // Process queues the copy and returns without delivering here, so the original can be deleted at
  // once.
  ProcessAndDelete(event);
}

int SendEvent(CVXNetEvent* event) {
  // Writes through pData into the wire buffer, so the event must have been converted first.
  // Without a clock the date is zero.
  event->SetDate(gpTimer ? gpTimer->GetDate() : CDate{});
  return event->Process();
}
