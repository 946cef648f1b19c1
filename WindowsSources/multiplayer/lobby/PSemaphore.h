#pragma once
// The lobby library's counting semaphore, which polls instead of blocking, and the guarded list
// whose every item is matched by one post of such a semaphore.
#include <atomic>
#include <cstdint>
#include <string>

#include "WindowsCompat/CriticalSection.h"
#include "multiplayer/lobby/Mutex.h"

class PSemaphore {
 public:
  PSemaphore();
  virtual ~PSemaphore();
  PSemaphore(const PSemaphore&) = delete;
  PSemaphore& operator=(const PSemaphore&) = delete;

  void post();
  // Waits without time limit: sleeps 1 ms at a time while the count reads 0.
  void wait();
  // Takes one when the count is above 0; false otherwise. Does not wait.
  bool tryTake();
  int32_t value() const { return _semaphoreValue.load(); }

 private:
  // Read outside the critical section only to decide whether to sleep.
  std::atomic<int32_t> _semaphoreValue{0};
  std::string _name;
  Windows::CRITICAL_SECTION _section{};
};

template <class T>
class PSemaphoreList : public ThreadSafeList<T>, public PSemaphore {
 public:
  void push(const T& item) {
    this->lock();
    this->push_back(item);
    this->unlock();
    post();
  }
  // Waits for a post, then takes the front item; false when another waiter took it first.
  bool pop(T* item) {
    wait();
    this->lock();
    const bool found = !this->empty();
    if (found) {
      *item = this->front();
      this->pop_front();
    }
    this->unlock();
    return found;
  }
};
