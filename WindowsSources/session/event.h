#pragma once
// The event object. Every change of game state, every input and every clock step is an event: a
// heap object that owns one data block (header first, then the payload of its type). Code that
// wants a change makes an event, fills its block and hands it to exactly one routing helper;
// from then on the event system owns it and deletes it after processing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/Date.h"
#include "core/VXID.h"
#include "session/EventData.h"
#include "session/EventPool.h"

class CIdentity;
class CVXStaticObject;
class CVXDynamicObject;

// The 431 event types, numbered as the type table says.
enum CVXEvtType : uint16_t {
#define VX_EVENT(number, name, Class, network) name = number,
#define VX_UNNAMED_EVENT(number, Class, network)
#include "session/EventTypes.def"
#undef VX_EVENT
#undef VX_UNNAMED_EVENT
};
constexpr int EVENT_TYPE_COUNT = 431;

// Writes a date into a data block field by field: the fill byte of a date made elsewhere may
// hold anything, and blocks travel byte for byte.
inline void PutDate(CDate& field, const CDate& date) {
  std::memset(static_cast<void*>(&field), 0, sizeof(field));
  field.hour = date.hour;
  field.day = date.day;
  field.month = date.month;
  field.year = date.year;
}

class CVXEvent {
 public:
  CVXEvent() = default;
  virtual ~CVXEvent() = default;
  CVXEvent(const CVXEvent&) = delete;
  CVXEvent& operator=(const CVXEvent&) = delete;

  // Events are made and dropped by the thousand each game hour.
  static void* operator new(std::size_t bytes) { return EventPool::Take(bytes); }
  static void operator delete(void* event, std::size_t bytes) noexcept {
    EventPool::Give(event, bytes);
  }

  // Size of the data block in bytes; the header alone here.
  virtual int GetDataSize() const { return sizeof(CVXEventData); }
  virtual unsigned int GetType() const { return pData->type; }
  // The object on whose behalf the event was made, where the class knows one.
  virtual CVXID GetSender() const { return NOID; }
  // The second half of the dispatch: the receiver's own Update, its result unchanged.
  virtual int UpdateObject(CIdentity* target);
  virtual int UpdateObject(CVXStaticObject* target);
  virtual int UpdateObject(CVXDynamicObject* target);
  // Hands the event on: the dispatcher. Never deletes the event.
  virtual int Process();

  // The type's name for logs; "Uknown event %d" in one shared buffer for numbers without one.
  const char* GetName() const { return GetName(static_cast<int>(GetType())); }
  static const char* GetName(int type);
  static void BinToStr(char* text, const char* bytes, int count);
  static void StrToBin(char* bytes, const char* text);

  CVXEventData* GetHeader() const { return pData; }
  const CVXID& GetReceiver() const { return pData->receiver; }
  void SetReceiver(const CVXID& receiver) { pData->receiver = receiver; }
  const CDate& GetDate() const { return pData->date; }
  void SetDate(const CDate& date) { PutDate(pData->date, date); }

  CVXEventData* pData = nullptr;  // owned
  uint8_t sendToNet = 0;          // queue a copy for the other machines when processed
  uint8_t processLocally = 1;     // deliver to the receiver here when processed
  uint8_t dataIsArray = 0;        // the block was allocated as bytes and is released as bytes
  // The session id of the player whose message brought the event; 0 for one made here.
  unsigned long fromPlayer = 0;
};

// Zero-filled storage for a data block. One object of the structure, or a byte array of at least
// the given size.
template <class Data>
Data* NewEventBlock() {
  void* raw = EventPool::Take(sizeof(Data));
  std::memset(raw, 0, sizeof(Data));
  return new (raw) Data;
}
uint8_t* NewEventBlockArray(size_t bytes);

// The network form: the buffer in which an event is queued for sending and in which a received
// message enters. u16 length (payload size + 2), two fill bytes, then the payload.
struct CVXNetEventData {
  uint16_t length;
  uint8_t fill[2];
};
static_assert(sizeof(CVXNetEventData) == 4);

class CVXNetEvent : public CVXEvent {
 public:
  CVXNetEvent() = default;
  ~CVXNetEvent() override { delete[] _pBuffer; }

  int GetDataSize() const override;
  // Hands the copy to the session when one is active; deletes nothing.
  int Process() override;

  // Wraps a typed event's block for sending; 1.
  int ConvertFrom(CVXEvent* event);
  // Takes a received buffer of the given number of bytes; 1, or 0 when its length word claims
  // more than the buffer holds or less than a header. The caller keeps its buffer.
  int ConvertFrom(const CVXNetEventData* buffer, size_t bytes);

  const CVXNetEventData* GetBuffer() const {
    return reinterpret_cast<const CVXNetEventData*>(_pBuffer);
  }
  // The payload as received, GetDataSize bytes.
  const uint8_t* GetPayload() const {
    return _pBuffer ? _pBuffer + sizeof(CVXNetEventData) : nullptr;
  }
  // The wire buffer itself, which packing changes (the last byte of each text).
  CVXNetEventData* GetWireBuffer() { return reinterpret_cast<CVXNetEventData*>(_pBuffer); }

  // The session id of the player whose message this is; 0 for a copy made here.
  unsigned long GetFromPlayer() const { return _fromPlayer; }
  void SetFromPlayer(unsigned long player) { _fromPlayer = player; }

 private:
  void Take(uint8_t* buffer);
  uint8_t* _pBuffer = nullptr;
  unsigned long _fromPlayer = 0;
};

// The base of the typed events: one data structure per instance.
template <class Data>
class CVXEventTemplate : public CVXEvent {
 public:
  using DataType = Data;

  CVXEventTemplate(unsigned type, const CVXID& receiver) {
    pData = reinterpret_cast<CVXEventData*>(NewEventBlock<Data>());
    Stamp(type, receiver);
  }
  // A received event: a byte copy of the payload, never smaller than the structure (what the
  // message lacks stays zero).
  explicit CVXEventTemplate(const CVXNetEvent* net) : CVXEventTemplate(net, sizeof(Data)) {}

  ~CVXEventTemplate() override {
    if (dataIsArray)
      delete[] reinterpret_cast<uint8_t*>(pData);
    else if (pData != nullptr) {
      reinterpret_cast<Data*>(pData)->~Data();
      EventPool::Give(pData, sizeof(Data));
    }
  }

  int GetDataSize() const override { return sizeof(Data); }

  Data* GetBlock() const { return reinterpret_cast<Data*>(pData); }

 protected:
  // A variable-size block: bytes, at least the structure and at least the given size.
  CVXEventTemplate(unsigned type, const CVXID& receiver, size_t bytes) {
    pData = reinterpret_cast<CVXEventData*>(
        NewEventBlockArray(bytes < sizeof(Data) ? sizeof(Data) : bytes));
    dataIsArray = 1;
    Stamp(type, receiver);
  }
  CVXEventTemplate(const CVXNetEvent* net, size_t atLeast) {
    const size_t payload = static_cast<size_t>(net->GetDataSize());
    size_t bytes = payload > atLeast ? payload : atLeast;
    if (bytes < sizeof(Data)) bytes = sizeof(Data);
    uint8_t* block = NewEventBlockArray(bytes);
    if (payload > 0) std::memcpy(block, net->GetPayload(), payload);
    pData = reinterpret_cast<CVXEventData*>(block);
    dataIsArray = 1;
  }

 private:
  void Stamp(unsigned type, const CVXID& receiver) {
    pData->type = static_cast<uint16_t>(type);
    pData->receiver = receiver;
    PutDate(pData->date, CDate{});
  }
};

// ---- Routing helpers: the one way to hand over an event. Each takes ownership. ----

int ProcessLocalEvent(CVXEvent* event);
int PostLocalEvent(CVXEvent* event);
int ScheduleLocalEvent(CVXEvent* event);
int ScheduleLocalEvent(CVXEvent* event, const CDate& date);
int ProcessGlobalEvent(CVXEvent* event);
int PostGlobalEvent(CVXEvent* event);
int ScheduleGlobalEvent(CVXEvent* event, const CDate& date);
int ProcessToHostEvent(CVXEvent* event);

// How many events have been processed so far (counting on past the largest value): what holds
// between two reads of an unchanged count was changed by no event.
uint32_t ProcessedEventCount();
int PostToHostEvent(CVXEvent* event);
int ScheduleToHostEvent(CVXEvent* event, CDate& date);
void PostExternalEvent(CVXEvent* event);
// Stamps the current game date into a queued network copy and sends it; deletes nothing.
int SendEvent(CVXNetEvent* event);

// Set from the command line: the dispatcher logs every event it processes.
extern bool isSuperDebug;
