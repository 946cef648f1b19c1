#pragma once
// The lobby library's thread objects: a thread that runs a member function of a target object,
// joined by polling, and the count of live thread objects.
#include <atomic>
#include <functional>
#include <string>

#include "WindowsCompat/Threads.h"
#include "multiplayer/lobby/LobbyErr.h"

class PThreadBase {
 public:
  PThreadBase() { ++_objects; }
  virtual ~PThreadBase() { --_objects; }
  PThreadBase(const PThreadBase&) = delete;
  PThreadBase& operator=(const PThreadBase&) = delete;

  // Thread objects alive, whether their threads run or not.
  static inline std::atomic<int> _objects{0};
};

template <class T>
class PThread : public PThreadBase {
 public:
  using Method = void (T::*)();
  enum State { kCreated = 1, kStarted = 4, kJoined = 8 };

  PThread(T* object, Method method, const std::string& name = "Noname Thread",
          bool priority = false)
      : _object(object), _name(name), _priority(priority), _method(method) {}
  // The thread is not stopped here: its owner joins it first.
  ~PThread() override {
    if (_state != kCreated && _state != 2 && _created != nullptr) Windows::CloseHandle(_created);
    _created = nullptr;
    _handle = nullptr;
  }

  virtual void run() {
    _Err("void* PThread::run() was called. Should not happen!", "Unknown method", __FILE__,
         __LINE__);
  }

  bool start() {
    const int earlier = _state;
    _state = kStarted;
    // The running flag is up before the thread exists, so a join never misses a short body.
    _handle = this;
    Windows::HANDLE handle =
        Windows::CreateThread(nullptr, 0, &PThread::threadDispatcher, this, 0, &_threadId);
    if (handle == nullptr) {
      _handle = nullptr;
      _state = earlier;
      return false;
    }
    _created = handle;
    if (_priority) Windows::SetThreadPriority(handle, 0);
    return true;
  }

  // Waits (10 ms at a time) until the body has returned: true; false at once for a thread
  // object that is not running.
  bool join() {
    if (_state != kStarted || _handle.load() == nullptr) return false;
    while (_handle.load() != nullptr) Windows::Sleep(10);
    _state = kJoined;
    return true;
  }

  int state() const { return _state; }
  const std::string& name() const { return _name; }

 private:
  static Windows::DWORD threadDispatcher(void* argument) {
    auto* self = static_cast<PThread*>(argument);
    T* object = self->_object;
    const Method method = self->_method;
    if (object != nullptr)
      std::invoke(method, object);
    else
      self->run();
    // Last: the owner may destroy this object as soon as it sees the flag down.
    self->_handle = nullptr;
    return 1;
  }

  T* _object;
  std::string _name;
  bool _priority;
  Windows::DWORD _threadId = 0;
  Method _method;
  // Set while the body runs; the platform handle is kept apart so it can be given up later.
  std::atomic<void*> _handle{nullptr};
  Windows::HANDLE _created = nullptr;
  int _state = kCreated;
};
