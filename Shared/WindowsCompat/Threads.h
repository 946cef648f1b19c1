#pragma once
// Windows threads, mutexes and events over the C++ standard library, and the queue of deferred
// member-function calls that only the main thread runs.
#include <chrono>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <type_traits>

#include "WindowsCompat/WindowsTypes.h"

namespace Windows {

using LPTHREAD_START_ROUTINE = DWORD (*)(void*);

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

// A new thread running function(argument); null when none can be started. Stack size, flags
// and security are ignored. The id, when asked for, is a number of this process's own.
HANDLE CreateThread(SECURITY_ATTRIBUTES* security, size_t stackSize,
                    LPTHREAD_START_ROUTINE function, void* argument, DWORD flags, DWORD* id);
// Both give up the handle: the thread object lives on until its thread has ended. A running
// thread cannot be stopped from outside; it is given a moment to finish first.
BOOL GetExitCodeThread(HANDLE thread, DWORD* code);   // writes 0; returns 1
BOOL TerminateThread(HANDLE thread, DWORD code);      // returns 1
BOOL SetThreadPriority(HANDLE thread, int priority);  // 0
int liveThreadObjects();                              // thread objects not yet freed

// A mutex owned by one thread at a time (recursively), taken by WaitForSingleObject.
HANDLE CreateMutexA(SECURITY_ATTRIBUTES* security, BOOL initialOwner, const char* name);
BOOL ReleaseMutex(HANDLE mutex);  // 0 when the caller does not own it
// An event, reset by hand or by the wait it releases.
HANDLE CreateEventA(SECURITY_ATTRIBUTES* security, BOOL manualReset, BOOL initialState,
                    const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Waits for a thread to end, a mutex to be free or an event to be set: WAIT_OBJECT_0, or
// WAIT_TIMEOUT after ms milliseconds, or WAIT_FAILED for a handle that is none of these.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// Gives up a thread, mutex or event handle; anything else is left alone. Returns 0.
BOOL CloseHandle(HANDLE handle);

void Sleep(DWORD ms);
DWORD SleepEx(DWORD ms, BOOL alertable);

struct STARTUPINFOA;
struct PROCESS_INFORMATION;
BOOL CreateProcessA(const char* application, char* commandLine,
                    SECURITY_ATTRIBUTES* processSecurity, SECURITY_ATTRIBUTES* threadSecurity,
                    BOOL inheritHandles, DWORD flags, void* environment, const char* directory,
                    STARTUPINFOA* startup, PROCESS_INFORMATION* information);
BOOL GetExitCodeProcess(HANDLE process, DWORD* code);

}  // namespace Windows

namespace Kestrel {

// One deferred call: a member function of the target with one argument, and the function that
// knows how to make that call.
struct CommandEntry {
  static constexpr size_t kFunctionSize = 2 * sizeof(void*);
  alignas(void*) unsigned char function[kFunctionSize];  // the member-function pointer's bytes
  void* target;
  bool (*call)(const CommandEntry& entry, void* argument);
  void* argument;
};

// Calls the entry's member function F (of class T, result R, argument A) on its target.
template <class R, class A, class T, class F>
struct MemberTranslator1 {
  static_assert(sizeof(F) <= CommandEntry::kFunctionSize && std::is_pointer_v<A>);
  static bool UpgradeAndCall(const CommandEntry& entry, void* argument) {
    F function;
    std::memcpy(&function, entry.function, sizeof function);
    T* target = static_cast<T*>(entry.target);
    if constexpr (std::is_void_v<R>) {
      (target->*function)(static_cast<A>(argument));
      return true;
    } else {
      return static_cast<bool>((target->*function)(static_cast<A>(argument)));
    }
  }
};

class CommandQueue {
 public:
  virtual ~CommandQueue() = default;
  virtual bool isEmpty();
  virtual bool run();  // the plain queue runs nothing: false

 protected:
  std::deque<CommandEntry> mEntries;
};

// Filled from any thread; the calls run outside the lock, so a call may post again.
class CommandQueue_Lockable : public CommandQueue {
 public:
  bool isEmpty() override;
  bool run() override;  // drains the queue, entries posted meanwhile included; true if any ran
  void add(const CommandEntry& entry);

  template <class R, class A, class T>
  void post(T* target, R (T::*function)(A), A argument) {
    using F = R (T::*)(A);
    CommandEntry entry{};
    std::memcpy(entry.function, &function, sizeof(F));
    entry.target = target;
    entry.call = &MemberTranslator1<R, A, T, F>::UpgradeAndCall;
    entry.argument = argument;
    add(entry);
  }

 private:
  std::mutex mMutex;
};

// The queue the main thread drains on a repeating timer of its main loop.
class CommandQueue_MainThread {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~CommandQueue_MainThread() = default;
  virtual void idle() {}

  // Makes sure the timer exists (once the main loop is known) and records the flag. The flag
  // does not stop the timer.
  void setActive(bool active);
  bool isActive() const { return mActive; }
  bool hasTimer();

  template <class R, class A, class T>
  void post(T* target, R (T::*function)(A), A argument) {
    mQueue.post(target, function, argument);
    setActive(true);
  }

  // The timer's callback: runs the queue given as info, then its idle().
  static void TimerProc(void* timer, void* info);
  // The main loop calls this on every pass; the timer fires once its interval has passed.
  void fireTimerIfDue(Clock::time_point now);

  CommandQueue_Lockable& queue() { return mQueue; }

 private:
  CommandQueue_Lockable mQueue;
  std::mutex mTimerMutex;
  bool mHasTimer = false;
  Clock::time_point mNextFire{};
  float mInterval = 2.0f;  // seconds
  bool mActive = false;
};

extern CommandQueue_MainThread gDefaultQueue;

// The shell tells when its main loop runs (and so can carry timers).
void setMainRunLoopKnown(bool known);
bool mainRunLoopKnown();

}  // namespace Kestrel
