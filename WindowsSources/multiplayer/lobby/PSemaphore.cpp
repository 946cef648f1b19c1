// The lobby library's polling semaphore.
#include "multiplayer/lobby/PSemaphore.h"

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"

// Counts posts under a critical section and lets a waiter sleep in 1 ms steps until the count is
// no longer 0. Takes happen only inside the section, so two waiters cannot use up the same post.
PSemaphore::PSemaphore() : _name("Noname semaphore") {
  Windows::InitializeCriticalSection(&_section);
}

PSemaphore::~PSemaphore() { Windows::DeleteCriticalSection(&_section); }

void PSemaphore::post() {
  Windows::EnterCriticalSection(&_section);
  if (_semaphoreValue.load() < 0) KW_assert_failed("_semaphoreValue >= 0", __FILE__, __LINE__);
  ++_semaphoreValue;
  Windows::LeaveCriticalSection(&_section);
}

bool PSemaphore::tryTake() {
  Windows::EnterCriticalSection(&_section);
  const bool taken = _semaphoreValue.load() > 0;
  if (taken) --_semaphoreValue;
  Windows::LeaveCriticalSection(&_section);
  return taken;
}

void PSemaphore::wait() {
  for (;;) {
    while (_semaphoreValue.load() == 0) Windows::Sleep(1);
    // Another waiter may have taken the last post since the unlocked read; the loop then sleeps
    // again.
    if (tryTake()) return;
  }
}
