#pragma once
// The machine's one event queue: immediate events first in, first out; dated events in a heap,
// released when the game clock reaches their date; the input gathered from the window
// procedure; and the network copies to send at the end of the frame. It owns every event it
// holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/DynamicHeap.h"
#include "core/List.h"
#include "session/event.h"

class CVXInputEvent;

// Dated events are ordered by the date in their header; equal dates keep the heap's own order.
// The key packs the fields from the year down, each lifted to be non-negative, so keys rank as the
// date comparison does (field by field) and the heap compares them in place. A dated event's date
// does not change while it waits.
template <>
struct CHeapOrder<CVXEvent> {
  static bool IsBefore(const CVXEvent& a, const CVXEvent& b) { return b.GetDate() > a.GetDate(); }
  static int64_t KeyOf(const CVXEvent& event) { return KeyOfDate(event.GetDate()); }
  static int64_t KeyOfDate(const CDate& date) {
    return (int64_t{date.year} << 24) | (int64_t{date.month + 128} << 16) |
           (int64_t{date.day + 128} << 8) | int64_t{date.hour + 128};
  }
};

class CScheduler : public CDynamicHeap<CVXEvent> {
 public:
  CScheduler();
  ~CScheduler() override;
  using CDynamicHeap<CVXEvent>::Peek;
  using CDynamicHeap<CVXEvent>::GetSize;
  using CDynamicHeap<CVXEvent>::IsEmpty;

  // The next event to process, or null: the head of the immediate queue, else the earliest dated
  // event once the clock's date has reached it. The caller owns it.
  CVXEvent* Pop() override;
  // Deletes every queued and dated event and every unsent network copy; input is kept.
  void Erase() override;
  // Every immediate event from head to tail, then every dated event in heap pre-order.
  void ForEach(void (*function)(CVXEvent*)) override;
  // What Pop would consider first, whatever its date.
  virtual CVXEvent* Peek();
  // The earliest dated event, or null.
  virtual CVXEvent* PeekHeap();
  // The earliest dated event once the clock's date has reached it, whatever the immediate queue
  // holds; null when none is due. The caller owns it.
  CVXEvent* PopDue();
  // Immediate and dated events together.
  virtual int GetSize();
  virtual bool IsEmpty();
  virtual bool IsQueueEmpty();
  // Dated (a day, month or year set) and not immediate: into the heap; otherwise the queue.
  virtual int Push(CVXEvent* event, bool immediate);

  // Pops and processes one event; 1, or 0 when nothing is due.
  int ProcessNext();
  // Processes until nothing is due, including what handlers queue meanwhile.
  void ProcessAll();

  void AddInputEvent(CVXInputEvent* event);
  void ProcessInput();
  void EmptyInputList();

  // Keeps the event's block as it is now, to be sent as a network copy.
  void AddExternalCopy(const CVXEvent& event);
  // Sends every network copy when a session is active and drops them all.
  void EmptyExternalList();

  // Gives every queued or dated event of the type for the receiver that the test accepts the
  // receiver NOID, so it does nothing when it comes out; returns how many.
  int RemoveEvents(CVXEvtType type, const CVXID& receiver, bool (*test)(CVXEvent*));
  static bool Always(CVXEvent*);

  static CVXEvtType _RemoveType;
  static CVXID* _pRemoveReceiver;
  static bool (*_pDataCallbackFunction)(CVXEvent*);
  static int _RemoveCounter;
  static bool (*sAlwaysCallback)(CVXEvent*);

  // True when the header's date names a day (day + 30 × month + 360 × year above 0).
  static bool IsDated(const CVXEvent* event);

 private:
  static void RemoveEventCallback(CVXEvent* event);
  // The earliest dated event's date is reached by the clock's; the heap must not be empty.
  bool IsTopDue() const;
  // Pops the earliest dated event and starts fetching the one after it, which the loop of
  // events most often takes next.
  CVXEvent* PopTop();

  // The immediate events from the head on; the places before it are already taken.
  std::vector<CVXEvent*> _Queue;
  size_t _QueueHead = 0;
  // The blocks of the network copies, each starting on a word, in the order they were kept: the
  // network event is made when one is sent, and nothing is made outside a session.
  struct SExternalCopy {
    uint32_t word;
    uint16_t bytes;
  };
  std::vector<SExternalCopy> _External;
  std::vector<uint64_t> _ExternalWords;
  size_t _ExternalWordsUsed = 0;
  CList<CVXInputEvent*> _Input;
};

extern CScheduler gEventScheduler;

// Appends input from the window procedure and the input layer.
void PostInputEvent(CVXInputEvent* event);
