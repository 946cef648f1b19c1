// The machine's one event queue.
#include "session/Scheduler.h"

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
  _Queue.AddTail(event);
  return _Queue.GetSize() - 1;
}

CVXEvent* CScheduler::Pop() {
  if (!_Queue.IsEmpty()) {
    CVXEvent* event = _Queue.Head().Get();
    _Queue.Remove(_Queue.Head());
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
  if (!_Queue.IsEmpty()) return _Queue.Head().Get();
  return PeekHeap();
}

CVXEvent* CScheduler::PeekHeap() { return _Count == 0 ? nullptr : Top(); }

int CScheduler::GetSize() { return _Queue.GetSize() + static_cast<int>(_Count); }
bool CScheduler::IsEmpty() { return _Queue.IsEmpty() && _Count == 0; }
bool CScheduler::IsQueueEmpty() { return _Queue.IsEmpty(); }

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

void CScheduler::AddExternalEvent(CVXNetEvent* event) { _External.AddTail(event); }

void CScheduler::EmptyExternalList() {
  const bool active = CEventNetwork::IsActive();
  for (auto it = _External.Head(); !it.IsNone(); it = it.Next()) {
    if (active) SendEvent(it.Get());
    delete it.Get();
  }
  _External.RemoveAll();
}

void CScheduler::Erase() {
  for (auto it = _Queue.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  _Queue.RemoveAll();
  while (CVXEvent* event = PopTail()) delete event;
  for (auto it = _External.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  _External.RemoveAll();
}

void CScheduler::ForEach(void (*function)(CVXEvent*)) {
  for (auto it = _Queue.Head(); !it.IsNone(); it = it.Next()) function(it.Get());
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
