// The machine's one event queue.
#include "session/Scheduler.h"

#include <algorithm>
#include <cstring>

#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/timer.h"

CScheduler gEventScheduler;

CVXEvtType CScheduler::_RemoveType = APPMSG_CHATSTRING;
CVXID* CScheduler::_pRemoveReceiver = nullptr;
bool (*CScheduler::_pDataCallbackFunction)(CVXEvent*) = nullptr;
int CScheduler::_RemoveCounter = 0;
bool (*CScheduler::sAlwaysCallback)(CVXEvent*) = &CScheduler::Always;

CScheduler::CScheduler() {
  if (_pRemoveReceiver == nullptr) _pRemoveReceiver = new CVXID(NOID);
}

CScheduler::~CScheduler() {
  EmptyInputList();
  delete _pRemoveReceiver;
  _pRemoveReceiver = nullptr;
}

bool CScheduler::IsDated(const CVXEvent* event) {
  const CDate& date = event->GetDate();
  return date.day + 30 * date.month + 360 * date.year > 0;
}

int CScheduler::Push(CVXEvent* event, bool immediate) {
  if (!immediate && IsDated(event)) {
    Insert(event);
    return static_cast<int>(_Count);
  }
  _Queue.push_back(event);
  return static_cast<int>(_Queue.size() - _QueueHead) - 1;
}

CVXEvent* CScheduler::Pop() {
  if (_QueueHead < _Queue.size()) {
    CVXEvent* event = _Queue[_QueueHead++];
    if (_QueueHead == _Queue.size()) {
      _Queue.clear();
      _QueueHead = 0;
    } else if (_QueueHead >= 256 && 2 * _QueueHead >= _Queue.size()) {
      // A queue that never runs dry gives back the places already taken.
      _Queue.erase(_Queue.begin(), _Queue.begin() + static_cast<std::ptrdiff_t>(_QueueHead));
      _QueueHead = 0;
    }
    return event;
  }
  // Without a clock there is no game date for dated events to reach.
  if (_Count == 0 || !IsTopDue()) return nullptr;
  return PopTop();
}

CVXEvent* CScheduler::PopDue() {
  if (_Count == 0 || !IsTopDue()) return nullptr;
  return PopTop();
}

bool CScheduler::IsTopDue() const {
  // The keys rank as the dates do, so the waiting event itself is not read.
  return gpTimer != nullptr && CHeapOrder<CVXEvent>::KeyOfDate(gpTimer->GetDate()) >= TopKey();
}

CVXEvent* CScheduler::PopTop() {
  CVXEvent* event = CDynamicHeap<CVXEvent>::Pop();
  // While this event is processed, the next one's block comes into the cache (the next one
  // itself most often came as a child of the root at the last pop), and so do the children,
  // one of which follows it.
  if (_Count > 0) {
    __builtin_prefetch(Top()->GetHeader());
    for (uint32_t child = 2; child <= 3 && child <= _Count; ++child)
      __builtin_prefetch(ItemAt(child));
  }
  return event;
}

CVXEvent* CScheduler::Peek() {
  if (_QueueHead < _Queue.size()) return _Queue[_QueueHead];
  return PeekHeap();
}

CVXEvent* CScheduler::PeekHeap() { return _Count == 0 ? nullptr : Top(); }

int CScheduler::GetSize() { return static_cast<int>(_Queue.size() - _QueueHead + _Count); }
bool CScheduler::IsEmpty() { return IsQueueEmpty() && _Count == 0; }
bool CScheduler::IsQueueEmpty() { return _QueueHead == _Queue.size(); }

int CScheduler::ProcessNext() {
  CVXEvent* event = Pop();
  if (event == nullptr) return 0;
  ProcessLocalEvent(event);
  return 1;
}

void CScheduler::ProcessAll() {
  while (CVXEvent* event = Pop()) ProcessLocalEvent(event);
}

void CScheduler::AddInputEvent(CVXInputEvent* event) { _Input.AddTail(event); }

void PostInputEvent(CVXInputEvent* event) { gEventScheduler.AddInputEvent(event); }

void CScheduler::ProcessInput() {
  // The next node is taken after each event, so input a handler posts is processed in this pass.
  for (auto it = _Input.Head(); !it.IsNone(); it = it.Next()) ProcessLocalEvent(it.Get());
  _Input.RemoveAll();
}

void CScheduler::EmptyInputList() {
  for (auto it = _Input.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  _Input.RemoveAll();
}

namespace {

// A kept block seen as an event of its size, for the network event to wrap as it wraps any.
class CKeptBlock : public CVXEvent {
 public:
  CKeptBlock(uint64_t* words, uint16_t bytes) : _Bytes(bytes) {
    pData = reinterpret_cast<CVXEventData*>(words);
  }
  int GetDataSize() const override { return _Bytes; }

 private:
  uint16_t _Bytes;
};

}  // namespace

void CScheduler::AddExternalCopy(const CVXEvent& event) {
  // The wrapping keeps the size's low 16 bits, as the wire's length word does.
  const uint16_t bytes = static_cast<uint16_t>(event.GetDataSize());
  const size_t word = _ExternalWordsUsed;
  _ExternalWordsUsed += (bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t);
  // The words grow only past what the fullest frame used: the bytes after a block are never read.
  if (_ExternalWordsUsed > _ExternalWords.size())
    _ExternalWords.resize(std::max(_ExternalWordsUsed, 2 * _ExternalWords.size()));
  if (bytes > 0) std::memcpy(_ExternalWords.data() + word, event.pData, bytes);
  _External.push_back(SExternalCopy{static_cast<uint32_t>(word), bytes});
}

void CScheduler::EmptyExternalList() {
  const bool active = CEventNetwork::IsActive();
  // Copies kept while one is sent are sent in the same pass.
  for (size_t i = 0; active && i < _External.size(); ++i) {
    const SExternalCopy copy = _External[i];
    CKeptBlock block(_ExternalWords.data() + copy.word, copy.bytes);
    CVXNetEvent* event = new CVXNetEvent;
    event->ConvertFrom(&block);
    SendEvent(event);
    delete event;
  }
  _External.clear();
  _ExternalWordsUsed = 0;
}

void CScheduler::Erase() {
  for (size_t i = _QueueHead; i < _Queue.size(); ++i) delete _Queue[i];
  _Queue.clear();
  _QueueHead = 0;
  while (CVXEvent* event = PopTail()) delete event;
  _External.clear();
  _ExternalWordsUsed = 0;
}

void CScheduler::ForEach(void (*function)(CVXEvent*)) {
  for (size_t i = _QueueHead; i < _Queue.size(); ++i) function(_Queue[i]);
  CDynamicHeap<CVXEvent>::ForEach(function);
}

bool CScheduler::Always(CVXEvent*) { return true; }

void CScheduler::RemoveEventCallback(CVXEvent* event) {
  if (event->GetType() == static_cast<unsigned>(_RemoveType) &&
      event->GetReceiver() == *_pRemoveReceiver && _pDataCallbackFunction(event)) {
    event->SetReceiver(NOID);
    ++_RemoveCounter;
  }
}

int CScheduler::RemoveEvents(CVXEvtType type, const CVXID& receiver, bool (*test)(CVXEvent*)) {
  _RemoveType = type;
  *_pRemoveReceiver = receiver;
  _pDataCallbackFunction = test;
  _RemoveCounter = 0;
  ForEach(&RemoveEventCallback);
  return _RemoveCounter;
}
